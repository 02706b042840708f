/*
 * Builds a flat test region by putting its own tile filler in region_tile_fill and then loading
 * the region over it. Both starts set that hook before the simulator comes up, then share
 * flat_region, which fills the airports before it loads. The hook is a global and stays set until
 * FLAT_end clears it.
 */
#include "tests/sim/flat_region.h"

#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/unseen.h"
#include "tests/sim/shared_start.h"
#include "tests/world/region_calls.h"
#include "world/region.h"
#include "world/world_lists.h"

static void flat_tiles(int lat_sec, int lon_sec)
{
    const int pl = env.planet == 1 ? 1 : 0;
    const int i0 = lon_sec * file_imax[pl], j0 = lat_sec * file_jmax[pl];
    // Both bounds are inclusive, so neighbouring tiles write their common edge twice: the same
    // positions, but landuse from whichever was filled last.
    for (int i = i0; i <= i0 + file_imax[pl]; i++)
        for (int j = j0; j <= j0 + file_jmax[pl]; j++) {
            double x, y, z;
            xdob_xyz_with_latlonel(&x, &y, &z, env.lat_sou + (double)j / file_jmax[pl],
                                   env.lon_wes + (double)i / file_imax[pl], FLAT_H);
            planexyz[i][j][0] = (float)x;
            planexyz[i][j][1] = (float)y;
            planexyz[i][j][2] = (float)z;
            landuse[i][j] = lat_sec == 0 && lon_sec == 0 ? 14 : 0;
        }
}

static void flat_region(void (*airports)())
{
    vec_apt.clear();
    if (airports) airports();
    env.lat_sou = 33;
    env.lon_wes = -119;
    load_region(1);
}

void FLAT_start(void (*airports)())
{
    region_tile_fill = flat_tiles;
    UNSEEN_start(init_sim);
    flat_region(airports);
}

SimFolder& FLAT_shared_start(void (*airports)())
{
    region_tile_fill = flat_tiles;
    SimFolder& f = SIM_shared_start();
    flat_region(airports);
    return f;
}

void FLAT_end() { region_tile_fill = nullptr; }

RefRand::RefRand()
{
    for (int i = 0; i < 10000; i++) next();   // the ratio table's draws
}

int RefRand::next()
{
    // The unsigned product wraps by design; from state 1 the step gives 1103527590, whose upper
    // half yields 16838.
    state = state * 1103515245u + 12345u;
    return (int)((state >> 16) & 0x7FFF);
}
