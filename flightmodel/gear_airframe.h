// The airframe's ground-contact points of the user's aircraft for the gear phase: the
// tip of every wing part 8-27 and two points (top and bottom) of every other station of
// every body 44-60, in body axes from the reference point, m.
#pragma once

// Wing tips at full stiffness, body stations at a quarter.
struct airframe_point { int k; float x, y, z; bool body; };
enum { MAX_AIRFRAME_POINTS = 20 + 17 * 20 };   // 20 tips; at most 10 stations of 2 points per body

struct airframe_struct {
    airframe_point pts[MAX_AIRFRAME_POINTS];
    int n;
    float mx, my, mz;   // the largest size of any point's coordinates on each axis; a non-number stays
};

void GEAR_hold_airframe(int on);
// from on to off (the sub-steps of one frame) the points are gathered once: nothing may
// turn or remove a part in between

const airframe_struct& GEAR_airframe();
// the points of the parts that are there, from the turned part geometry of flt[0]
