#include "world/world_lists.h"
#include <cstring>
#include "shell/math_helpers.h"
#include "shell/shared_records.h"

std::vector<vec_awy_struct>     vec_awy;
std::vector<vec_fix_struct>     vec_fix;
std::vector<vec_nav_struct>     vec_nav;
std::vector<vec_apt_struct>     vec_apt;
std::vector<vec_any_car_struct> vec_any_car;
std::vector<vec_rwy_geo_struct> vec_rwy_geo;
std::vector<vec_puf_struct>     vec_puf;
std::vector<vec_bro_struct>     vec_bro;
std::vector<vec_mod_struct>     vec_mod;
static buc_struct buc_cells[WORLD_GRID_I][WORLD_GRID_J];
buc_struct (*buc)[WORLD_GRID_J] = buc_cells;
uint16_t landuse[WORLD_GRID_I][WORLD_GRID_J];
float planexyz[WORLD_GRID_I][WORLD_GRID_J][3];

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
    for (int i = 0; i < 450; i++)
        for (int j = 0; j < 400; j++) {
            for (auto& v : buc[i][j].lin) v.clear();
            buc[i][j].cars.clear();
            buc[i][j].obs.clear();
        }
    vec_awy.clear(); vec_fix.clear(); vec_nav.clear(); vec_apt.clear(); vec_any_car.clear();
    vec_rwy_geo.clear(); vec_puf.clear(); vec_bro.clear(); vec_mod.clear();
    memset(landuse, 0, sizeof(landuse));
}
