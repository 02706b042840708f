// The wing windows: 607 (the wings and stabilisers), 608 (the additional surfaces) and
// 609 (the two pylon families), one layout: a part's planform and place, its elements'
// controls, the aircraft beside them.
#pragma once

void HW_wing_windows(int win);
// the widgets of window win (607, 608 or 609) for veh slot 0, drawn and edited this frame

int HW_wing_window_part(int win, int tab);
// the part the window's tab edits: 607 tabs 0-3 the wings 9, 11, 13, 15 and 4-6 parts
// 17-19; 608 tabs 0-7 parts 20-27; 609 tabs 0-1 the pylon families 28 and 36
