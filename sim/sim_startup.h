// The simulator's start-up: from nothing to the first frame.
#pragma once

void init_sim();
// clears the flight, scene, reliability and ATC records, runs the shell start-up, the
// general set-up, the rendering set-up (which reads the general preference file over
// the defaults), hardware, logbook, the user's aircraft, the navigation data, the first
// flight, the traffic, the network when a slot is configured, the ship display lists,
// the first-run notice (once, while the agreement marker file is missing) and the
// quick-flight screen when asked for; each step is announced on the start-up screen
