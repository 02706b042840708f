// Fuzz target: a scenery tile read into the region grid (a Mars tile, the small kind),
// with one airport in the region so the runway levelling runs too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "render/ren_struct.h"
#include "shell/constants.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "tests/fuzz/fuzz_support.h"
#include "world/tile_reader.h"

// Runs before each input because the grid, the cell lists and the texture paths are globals: what
// one tile left there would otherwise carry into the next, and a failure could not be repeated
// from its input alone.
static void clear_region()
{
    // The bounds start inside out, so the first vertex sets both ends.
    env.lo_x = env.lo_z = 1e10f, env.hi_x = env.hi_z = -1e10f;
    for (int i = 0; i <= regn_imax[1]; i++)
        for (int j = 0; j <= regn_jmax[1]; j++) {
            double x, y, z;
            // i steps east and j north, 64 to the degree: i = 32, j = 16 is longitude 0.5,
            // latitude 0.25 from the corner.
            xdob_xyz_with_latlonel(&x, &y, &z, env.lat_sou + j / 64.0, env.lon_wes + i / 64.0, 0);
            planexyz[i][j][0] = (float)x, planexyz[i][j][1] = (float)y, planexyz[i][j][2] = (float)z;
            env.lo_x = env.lo_x < x ? env.lo_x : (float)x, env.hi_x = env.hi_x > x ? env.hi_x : (float)x;
            env.lo_z = env.lo_z < z ? env.lo_z : (float)z, env.hi_z = env.hi_z > z ? env.hi_z : (float)z;
            landuse[i][j] = 15;
            is_apt[i][j] = tex_use_is_other_quadrant[i][j] = 0;
            for (int g = 0; g < ENV_GROUPS; g++) TILE_cell_list(i, j, g).clear();
            TILE_cell_cars(i, j).clear();
        }
    for (auto& s : cus_tex_path) s.clear();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The planet, region corner and airport are set for the first input only and kept for later
    // ones.
    static bool once = false;
    if (!once) {
        FUZZ_setup();
        env.planet = 1;
        CON_set_planet(1);
        env.lat_sou = 0, env.lon_wes = 0;
        ren.ground_is_vis = 1;
        vec_apt.assign(1, vec_apt_struct{});
        vec_apt[0].apt_type = 1;
        vec_apt[0].h = 50;
        vec_apt[0].rwy.resize(1);
        // Half a degree each way from the corner puts the runway mid-tile, at vertex 32, 32.
        vec_apt[0].rwy[0].lat = 0.5f, vec_apt[0].rwy[0].lon = 0.5f;
        vec_apt[0].rwy[0].len = 1500, vec_apt[0].rwy[0].width = 45, vec_apt[0].rwy[0].psi_true = 30;
        apt_lcl_to_wrl[0] = 0, apt_lcl_max = 0;
        once = true;
    }
    clear_region();
    FUZZ_put("Resources/Mars nav data/+00+000/+00+000.env", data, size);
    read_a_quadrant(0, 0, 0, 0, 1);
    // Values from 1000 up carry a texture slot, so 1003 means slot 3.
    for (int i = 0; i <= 64; i++)
        for (int j = 0; j <= 64; j++)
            if (landuse[i][j] >= 1000 && landuse[i][j] - 1000 >= TILE_TEX_SLOTS) abort();
    return 0;
}
