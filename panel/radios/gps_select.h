// The GPS destination selector: the kind (airport, VOR, NDB, fix) and entry the GPS
// receiver navigates to, chosen on the panel's GPS units or by keys and consoles, with
// its course, distance, time and deviation shown. An FMS leg can be made the destination.
#pragma once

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

extern int gps_scroll_mode;
// the edit position shared by every GPS unit and the keys: 0 the selection, 1-5 the
// identifier's characters
