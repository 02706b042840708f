// The GPS destination selector: the kind (airport, VOR, NDB, fix) and entry the GPS
// receiver navigates to, chosen on the panel's GPS units or by keys and consoles, with
// its course, distance, time and deviation shown. An FMS leg can be made the destination.
#pragma once
#include <cstdint>

void update_GPS(int input);
// 0: the panel's call for the current slot (types 232-234). Otherwise an input, drawing
// nothing: 10-13 choose airport, VOR, NDB, fix; 3 the next kind (VOR, airport, fix,
// NDB, VOR); -1 / +1 step the selection (VOR and NDB to the previous or next entry of
// their kind) or the edited character; -2 / +2 move the edit position; -3 nothing.
// Without avionics power nothing happens.

void get_targ_for_index(int index);
// makes FMS leg index the GPS destination: its identifier, kind and list index. Only a
// leg 0-99 of kind 1, 2, 3, 11 or 13, its identifier without trailing blanks or '_';
// otherwise the destination stays.

int32_t* GPS_remembered(int kind);
// the entry last chosen of a kind (1 airport, 3 VOR, 2 NDB, 11 fix) in nav; none of others

void GPS_id_from_entry(int kind, int i);
// the identifier of entry i of the kind's list into nav.nav_id[4], when i is in the list

void GPS_step_selection(int step);
// the destination stepped by step entries: airports and fixes wrapping in their lists, VOR
// and NDB to the previous or next entry of their kind; an empty list leaves it

// A GPS unit's buttons by their centres in the slot: the kinds airport, VOR, NDB and
// fix, the steps back and forward, the edit position left and right.
struct gps_buttons {
    const float (*kind)[2];
    const float *back, *fwd, *left, *right;
};
struct gps_step_press {
    bool back, fwd;
};

gps_step_press GPS_press_buttons(int input, const gps_buttons& b, int (*region)(float, float, float, float, int));
// The unit's presses this pass (input 0: its buttons through region, a kind's 16-px box
// on the press, the others' 12-px boxes also while held past the drag delay) or an
// input of update_GPS. In the acting pass or for an input, a kind pressed (the later of
// airport, VOR, NDB, fix) becomes the destination at its remembered entry, and the edit
// position moves. The step presses come back, for the unit to step at its own rate.

extern int gps_scroll_mode;
// the edit position shared by every GPS unit and the keys: 0 the selection, 1-5 the
// identifier's characters
