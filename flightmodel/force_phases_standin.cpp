// Stand-ins for the force phases and the flight-model services that land later. Each is
// weak. Delete a stand-in in the same change that adds its real definition: the linker
// takes an archive member only for a symbol still undefined, so a real definition in a
// file that nothing else needs would never be linked while the stand-in is here.
// They add no force: an aircraft still falls, rests on nothing and keeps its mass.
#include "flightmodel/force_phases.h"

#include <cmath>
#include "shell/shared_records.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void update_line_forces() {}
SV_STANDIN void update_gear_forces() {}
SV_STANDIN void update_water_forces() {}
SV_STANDIN void update_launch_forces() {}
SV_STANDIN void update_car_launch() {}
SV_STANDIN void update_tow_wake() {}

// Flat ground at height 0, standing still: the terrain grid and decks come later.
SV_STANDIN float find_local_y(float, float, float* vx, float* vy, float* vz, int*, int*, int)
{
    *vx = *vy = *vz = 0.0f;
    return 0.0f;
}
