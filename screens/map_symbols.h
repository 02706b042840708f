// The small symbols of the moving map, cut from the interface atlas (texture 468) and
// tinted with a palette colour, and the navaids with their label boxes. The map, the
// airport chart and the weather screen's radar box call them with window positions.
#pragma once

void plot_icon(float x, float y, int color, int obj_type, int I);
// symbol obj_type centred at window position (x, y) in palette colour color: 2 building,
// 3 obstacle (a mast), 5 cooling tower, 6 smoke stack, 8 modelled object,
// 97 fix, 98 airport seen from far, 99 aircraft slot I (its top view turned to its
// heading, 900 square pixels in its proportions; on screen 19 slot 0 gets range rings),
// 100 ship slot 1, 101 ship slot 0, 102 ship slot 3, 103 ship slot 4, 104 forest fire.
// A slot I outside the aircraft slots draws nothing; any other type is a fatal alert.

void plot_nav(float x, float y, int color, int obj_type, int I, int with_label = 1);
// navaid I of vec_nav, whose type is obj_type, at window position (x, y): 2 NDB, 3 VOR
// (the compass rose turned to magnetic north, the small symbol on screen 23), 4 and 5 a
// localizer feather along the approach, 6 glide slope, 7-9 markers turned to the
// course, 12 DME; NDBs, VORs and DMEs (on screen 23 localizers too) with their label
// box of name, identifier and frequency. I outside vec_nav draws nothing; another
// type is a fatal alert: callers pass only these.

void MAP_labels_begin();
void MAP_labels_end();
// between the two (one draw of the map), a label that would overlap one already placed
// is left out: the map draws its airports first, then its navaids by rank
bool MAP_label_room(float x1, float y1, float x2, float y2);
// whether the label box fits among those placed in this draw, placing it when it does;
// outside a map draw always true
// with_label 0: the symbol alone

void plot_nav_label(float bx, float by, int I);
// the label box of navaid I in dark text on an opaque light box, 63 x 20 from
// (bx - 13, by - 10): the world editor's map places these itself
