// Stand-ins until the world loader lands: the planet set-up is whole; no navigation
// data or tiles are read yet, so the region stays at its origin.
#include "world/region.h"

#include "shell/constants.h"
#include "shell/shared_records.h"

void set_planet_specs(int planet)
{
    env.planet = planet == 1 ? 1 : 0;
    CON_set_planet(env.planet);
}

void read_planet_nav() {}
void check_for_shift(float, float) {}
void load_region(int) {}
