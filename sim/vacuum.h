// The suction that drives the user's vacuum gyros.
#pragma once

void update_vacuum();
// once a frame while flying, before the aircraft cycle: flt[0].vacuum (0..1) from the
// propeller engines' speeds and the air's density; 1 for an aircraft whose engine 0 is
// a jet or rocket, 0 while the vacuum system has failed. Without it the vacuum horizon
// and the autopilot that flies on it run down a minute into every flight.
