// The flight start's reset of the flight model's own memories.
#pragma once

void FM_reset_for_flight();
// clears what no flight may inherit from the last: the autopilot's integrators and
// modes, touchdown memories and gyro errors; the gear's contacts, flat-tyre wheel
// angles and held brakes; the force build-up's last angles and rates; the tanks'
// left-over burns; the winch's run-up and the sling's last length. The anchor drops
// where the aircraft now is, so call it once the aircraft is placed.
