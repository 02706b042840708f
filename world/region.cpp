// Stand-ins until the world loader lands: the planet set-up is whole; no navigation
// data or tiles are read yet, so the region stays at its origin, flat dry land at sea
// level, for the ground contact to stand on.
#include "world/region.h"

#include "shell/constants.h"
#include "shell/shared_records.h"
#include "world/world_lists.h"

void set_planet_specs(int planet)
{
    env.planet = planet == 1 ? 1 : 0;
    CON_set_planet(env.planet);
}

void read_planet_nav() { WORLD_flat_ground(); }
void check_for_shift(float, float) {}
void load_region(int) { WORLD_flat_ground(); }
