#include "world/world_lists.h"
#include <cstring>
#include "shell/math_helpers.h"
#include "shell/mem_zero.h"
#include "shell/shared_records.h"

std::vector<vec_awy_struct>     vec_awy;
std::vector<vec_fix_struct>     vec_fix;
std::vector<vec_nav_struct>     vec_nav;
std::vector<vec_apt_struct>     vec_apt;
std::vector<vec_rwy_geo_struct> vec_rwy_geo;
std::vector<vec_puf_struct>     vec_puf;
std::vector<vec_bro_struct>     vec_bro;
std::vector<vec_mod_struct>     vec_mod;
// The grid is never destroyed: it lives until the process ends, and a destructor would
// walk all 35 MB of it at exit, touching pages that were never used.
union buc_grid_union {
    buc_struct cells[WORLD_GRID_I][WORLD_GRID_J];
    constexpr buc_grid_union() : cells{} {}
    ~buc_grid_union() {}
};
constinit static buc_grid_union buc_grid;
buc_struct (*buc)[WORLD_GRID_J] = buc_grid.cells;
uint16_t landuse[WORLD_GRID_I][WORLD_GRID_J];
float planexyz[WORLD_GRID_I][WORLD_GRID_J][3];
float planest[WORLD_GRID_I][WORLD_GRID_J][4][2];
int8_t is_apt[WORLD_GRID_I][WORLD_GRID_J];
int8_t ter_body_id[WORLD_GRID_I][WORLD_GRID_J];
int8_t tex_use_is_other_quadrant[WORLD_GRID_I][WORLD_GRID_J];
std::string cus_tex_path[CUS_TEX_SLOTS];
float planet_xyz[361][181][3];
const vec_lin_struct zero_lin{};

int poly_is_wet(int i, int j)
{
    if (i < 0 || j < 0 || i >= WORLD_GRID_I || j >= WORLD_GRID_J) return 0;
    // The last row and column of nodes stand in for the corners beyond them.
    const int i1 = i + 1 < WORLD_GRID_I ? i + 1 : i, j1 = j + 1 < WORLD_GRID_J ? j + 1 : j;
    auto wet = [](int a, int b) { return landuse[a][b] == 14 || landuse[a][b] == 15; };
    return wet(i, j) || wet(i, j1) || wet(i1, j1) || wet(i1, j);
}

void WORLD_flat_ground()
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

void WORLD_empty_lists()
{
    // A bucket on pages never touched holds empty lists: no need to read 35 MB to see it.
    std::vector<uint8_t> fresh;
    MEM_untouched(buc, sizeof(buc_grid.cells), fresh);
    const uintptr_t first = (uintptr_t)buc / 4096;
    for (int i = 0; i < 450; i++)
        for (int j = 0; j < 400; j++) {
            buc_struct& b = buc[i][j];
            const uintptr_t lo = (uintptr_t)&b / 4096 - first, hi = ((uintptr_t)(&b + 1) - 1) / 4096 - first;
            if (fresh[lo] && fresh[hi]) continue;
            for (auto* v : {&b.vec_roads, &b.vec_trail, &b.vec_rails, &b.vec_power, &b.vec_taxis, &b.vec_river})
                v->clear();
            b.vec_hwy_car.clear();
            b.vec_ins.clear();
        }
    vec_awy.clear(); vec_fix.clear(); vec_nav.clear(); vec_apt.clear();
    vec_rwy_geo.clear(); vec_puf.clear(); vec_bro.clear(); vec_mod.clear();
    MEM_zero(landuse, sizeof(landuse));
}
