// The FMS unit's page and the plan's progress: once a second the plan is measured from
// the aircraft, passed waypoints are sequenced, the active entry's altitude reaches the
// autopilot and the time en route is worked out; every drawing pass letters the page.
#pragma once

struct fms_leg_struct {
    float nm;    // length: flat below a mean of 10 nm, great circle from 20, blended between
    float crs;   // true course, 0..360
};
fms_leg_struct FMS_leg(float lat1, float lon1, float lat2, float lon2);

void FMS_progress();
// one progress pass over the plan (the unit runs it in an acting pass with puff1 set)

void FMS_page_hold();
// the shown entry's list index held to its list, stored back (acting pass)

void FMS_draw_page(float txt_y_os);
// the page's rows from the last pass's figures, in the slot's text font

void FMS_page_forget();
// no distance or time yet, and the first pass shows the active entry
