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

// Cells of 500 m centred on the origin; a grid left all zero would make every triangle
// degenerate and the ground would hold nothing up.
static void flat_region()
{
    const int pl = env.planet == 1 ? 1 : 0;
    const float cell = 500.0f, x0 = -0.5f * cell * regn_imax[pl], z0 = 0.5f * cell * regn_jmax[pl];
    env.lo_x = x0;
    env.hi_x = -x0;
    env.hi_z = z0;
    env.lo_z = -z0;
    for (int i = 0; i < WORLD_GRID_I; i++)
        for (int j = 0; j < WORLD_GRID_J; j++) {
            planexyz[i][j][0] = x0 + cell * (float)i;
            planexyz[i][j][1] = 0.0f;
            planexyz[i][j][2] = z0 - cell * (float)j;
            landuse[i][j] = 0;
        }
}

void read_planet_nav() { flat_region(); }
void check_for_shift(float, float) {}
void load_region(int) { flat_region(); }
