// The callbacks that each program supplies to the shell.
#pragma once

void APPLICATION_update();
// once per frame, unless a modal window (996..999) is up

void APPLICATION_handlekey(int kind, int code);
// kind 0 a character, 1 a special key, 3 a character with Control, 4 a function key

void APPLICATION_handlemenu(int item_code);
// item code menu x 300 + item; 0 opens the about box

void APPLICATION_quit_request();
// the window manager's close (or SIGTERM): the shell's default sets g_done; an editor
// asks about unsaved work first, as its own quit command does

const char* APPLICATION_recover();
// before a fatal alert ends the program: keeps the program's unsaved work where it can
// be found again and returns a line naming where (null when there was none). The shell
// has a default that keeps nothing; the editors supply their own.

int WinMain(void* instance, void* prev_instance, char* cmd_line, int show);
// the program's entry: start-up, the main loop until g_done, shut-down; returns the
// process status

// ---- the simulator's scene content and panel, called by the dome render ----
void APPLICATION_cover_terrain();
// the scenery cover: linear features (phases 6/7), airports (4/5), the rest (8/9)
void APPLICATION_fill_sky();
// the other aircraft (phases 10/11), weapons, flight path, head-up display hoops
void APPLICATION_fill_screen();
// the user's own aircraft in the cockpit views
void APPLICATION_update_panel();
// the instrument panel of the user's aircraft
