// The FMS unit's page and the plan's progress: once a second the plan is measured from
// the aircraft, passed waypoints are sequenced, the active entry's altitude reaches the
// autopilot and the time en route is worked out; every drawing pass letters the page.
#pragma once

struct fms_leg_struct {
    float nm;    // length: flat below a mean of 10 nm, great circle from 20, blended between
    float crs;   // true course, 0..360
};
fms_leg_struct FMS_leg(float lat1, float lon1, float lat2, float lon2);

struct fms_ahead_struct {   // the active entry and where it stood once it stood ahead
    int e = -1;
    float lat = 0, lon = 0;
};
bool FMS_passes(fms_ahead_struct& seen, int e, const fms_leg_struct& leg, bool from_aircraft);
// for the active entry e (0..99) and its leg: true once it lies behind within 10 nm after
// standing ahead, which seen records; an entry moved since must stand ahead anew. Only a
// leg from the aircraft counts: an entry made active in this pass is judged next pass. A
// leg turning back more than 90 degrees is so flown, not passed the moment the one before
// it passes.

void FMS_progress();
// one progress pass over the plan (the unit runs it once a second of its slot's acting time)

void FMS_page_hold();
// the shown entry's list index held to its list, stored back (acting pass)

void FMS_draw_page(float txt_y_os);
// the page's rows from the last pass's figures, in the slot's text font

void FMS_page_forget();
// no distance or time yet, and the first pass shows the active entry
