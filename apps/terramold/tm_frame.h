// One frame of the world editor, its menu commands and keys, and the commands that act
// on the whole grid. Main thread only.
#pragma once

void TM_frame();
// the whole of APPLICATION_update: nothing while a modal screen is open

void TM_menu(int code);
void TM_key(int kind, int code);
// APPLICATION_handlemenu and APPLICATION_handlekey

void TM_quit_request();
// the quit command: the terrain, airport and navaid questions in turn, each with cancel

void TM_pick_land_use(float x, float y);
// the land use of the last cell under window point (x, y) (window origin included)
// becomes the list's first row and its selection

void TM_lower_wet();
// every wet cell's corners down to its lowest corner, in the four parity passes

void TM_next_tool();
// terrain tools 1 to 6 in turn (6 goes to 1); tool 0 only by its button
