// The small screens over the simulator: the special-start aircraft (8), the warnings and
// start options (15), the 3-D flight path (17) and the instructions (21). Their managers
// are declared in screens/screens.h; these are the parts other code and tests reach.
#pragma once

void SSC_shown_name(const char* path, char* out);
// the part of path after its last '\', ':' or '/' (the whole path without one) into out,
// a 500-byte buffer

int SSC_take_aircraft(const char* picked, char* path);
// stores picked in path (a 500-byte buffer) and returns 1 when picked is an existing file
// inside the application's "Aircraft" folder; anything else leaves path as it was (0)

int SSC_path_planes(float* near_m, float* far_m);
// the 3-D path view's clip planes from the loaded region's diagonal d: far 1.5 d, near
// far / 10,000. 0 (both 0) for a region under 1 m across, which draws the sky alone.
