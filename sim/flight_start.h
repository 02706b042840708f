// Flight starts of the user's aircraft and of the other aircraft.
#pragma once

void init_flt_0(int start_type, int start_location);
// 608 normal start (location 600 the ramp, else the runway); 1200 with 0 the custom position
void init_systems_at_start(int start_type, int start_location);
// engines, electrics, fuel, lights, parking brake, gear handle, propellers and autopilot
// of the user's placed aircraft: running when set.start_running or faster than 1 m/s,
// else cold and dark; the brake is set at a standstill on land, for a catapult and for
// a normal start other than an approach (602, 603)
