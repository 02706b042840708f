// The editor's menu and key commands. Main thread only.
#pragma once

void HW_menu(int code);
// carries out menu command code (menu x 300 + item) and then the recompute, except
// after a quit that went ahead. Refused (nothing happens) while the batch re-save or a
// modal screen (996-999) runs frames inside a command.

void HW_key(int kind, int code);
// a key as the shell passes it (kind 0 character, 1 special, 4 function key): the
// panel editor's keys while window 602 is open, else the command the key stands for

int HW_body_views();
// 1 while one of the windows that show the body shaper's views is open (611-614, 908)

void HW_quit_request();
// the window's close: the quit command with its questions; while a command runs frames
// (a dialog, the question, the batch) or an alert shows, the program just ends, as it
// did before
