// One frame of the editor: the changed flags, the open design window with its frame
// and tabs, the recompute, and the main view when no window is open.
#pragma once

void HW_frame();
// the whole of APPLICATION_update

void HW_tabs(int win, int** tab_var, int* count, const int** labels);
// the tab bar of design window win: its tab variable in set, the number of tabs and
// their UI texts; count 0 for a window without tabs

void HW_status_text(const char* templ, float the_eqlbm, float h_eqlbm, char out[500]);
// UI text 314 filled in: "$1" becomes the resting pitch and "$2" the resting height,
// each with two decimals; nothing else of the text is read as a format

void HW_spin(float prd_s);
// one frame of the main view's spin: 60 degrees a second until rotate_max
