// The editor's menu commands and start-up. Main thread only.
#pragma once

void WC_start_up();
// the shell, its start-up screen, then WC_start_files

void WC_start_files();
// the defaults, the preferences, then the airfoil they name (a missing or damaged file,
// or one outside the application folder, leaves the defaults); airfoil_mod as the
// preferences hold it

void WC_menu(int code);
// menu command code (menu x 300 + item): 0 about, 300 new, 301 open, 302 save,
// 303 save as, 305 re-save every older airfoil, 307 quit, 600 narrow or full range.
// New, open and quit ask about unsaved work first. Refused (nothing happens) while a
// command runs frames (a dialog, the question, the batch) or a modal screen is up.

void WC_quit_request();
// the window's close: the quit command with its question; while a command runs frames
// or an alert shows, the program just ends
