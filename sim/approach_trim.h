// The approach starts' trim: an aircraft placed on a final approach starts in steady
// flight down the glide path rather than level at whatever attitude the start left.
#pragma once

void trim_for_approach(float gamma_deg);
// flt[0], placed in the air at its approach speed V_msc on its heading psi with its
// approach systems set, gets the pitch, elevator and aileron trim, throttle and engine
// speeds of steady wings-level flight at that speed down a path gamma_deg below the
// horizon, and its velocity along that path. Found by flying the aircraft for 20 s
// in place (its position, the air and the ground stay those of the start); the flight's
// clocks and the flight model's memories are left as a start leaves them. Main thread,
// inside the flight start only.
