// What hangs from or trails behind the user's aircraft: the tow or winch line, the sling
// line and its load, the drag chute, and the refuelling line to the tanker in slot 1 with
// the fuel that flows through it. The drawing entries are in scene_layers.h; they read
// the line ends and the chute state the flight model keeps and write nothing.
#pragma once

void TRAIL_chute_sizes(float area_m2, float deploy, float* line_m, float* canopy_m);
// the chute's riser length 4 R x clamp(2 deploy) and canopy radius R x clamp(2 deploy - 1)
// for R = sqrt(area / pi); both 0 for an area that is not above 0 or not a number

int TRAIL_refuel_points(float* a, float* b);
// the refuelling points of slot 0 and of the tanker in slot 1 in local metres into a[3]
// and b[3]; 0 (a, b untouched) unless both have one and slot 1 is a handled aircraft

float TRAIL_fuel_rate_kgs();
// kg/s: the refuelling flow, 7,370 lb a minute

void TRAIL_refuel_update();
// once a frame, not while paused or replaying: with the two points closer than 5 m the
// flow fills the user's tanks (num_tanks held to 0..3) by one frame period, each up to
// its share of m_fuel_tot and never below 0. Drawing plays no part: the tanker may be
// out of view.
