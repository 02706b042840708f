// The moving maps' symbols and labels: one object's offset from the user's aircraft
// turned into a map position and drawn as its symbol cell of the slot's layer-3 sheet,
// with its label in the sheet's own small font. Both routines emit quads into the batch
// their caller opened with MAP_batch_begin, the sheet bound and the colour set, and
// draw nothing in the panel's acting pass. Sizes are fixed pixels, whatever the slot's
// scale.
#pragma once

enum {
    MAP_APT = 1,
    MAP_NDB = 2,
    MAP_VOR = 3,
    MAP_FIX = 11,
    MAP_TFC_ABOVE = 21,        // on the argus display: the user's own aircraft
    MAP_TFC_CLOSE_ABOVE = 22,
    MAP_TFC_BELOW = 23,        // at or below
    MAP_TFC_CLOSE_BELOW = 24,
    MAP_SHIP = 25
};

void MAP_batch_begin();
// opens a batch of quads
void MAP_batch_end();
// draws the batch's quads, each vertex lower-left, upper-left, upper-right, lower-right,
// with the texture bound and the colour set, and closes it

void HS_plot_ico(int ico_typ, int n, float dx_mtr, float dz_mtr, float mapx1, float mapy1, float mapx2, float mapy2,
                 float map_ran, float pix_per_meter, float psi_map);
// dx_mtr east and dz_mtr south of the aircraft, which stands at the window origin; psi_map
// points straight up. Outside the window (its edges inside) or not a number: nothing. n
// is the object's index into vec_apt, vec_nav or vec_fix (an index outside its list
// draws nothing), or for traffic its height above the aircraft in feet, labelled in
// hundreds. Labels: fixes below a range of 40 nm, VORs and NDBs below 80, airports
// always; every label on the argus display (type 331). A code outside the layout's table
// is the fatal alert "Bad nav type for map!".

void HS_plot_str(float x, float y, const char* input, float row);
// input from the window point (x, y), its first glyph's lower-left corner, 4 px a
// glyph: space, digits, capitals and %()-_+=|:<.>,/`* ; anything else a blank cell
