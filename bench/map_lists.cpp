#include "bench/map_lists.h"

#include <cstdio>

#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "world/region.h"
#include "world/world_lists.h"

void BENCH_map_start()
{
    CON_set_defaults();
    CON_set_planet(0);
    env.planet = 0;
    env.lat_sou = 33.0f, env.lon_wes = -118.5f;
    set.battery = set.avionics = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    flt[0].V_msc = 60.0f;
    flt[0].dob_x = flt[0].dob_z = 0.0, flt[0].psi = 30.0f;
    mnw.mx = mnw.my = -10000.0f;
    mnw.menu_up = -1;
}

static void at(const bench_grid_struct& g, int i, float* lat, float* lon)
{
    *lat = g.lat0 + g.dlat * (float)(i % g.cols) / (float)g.cols;
    *lon = g.lon0 + g.dlon * (float)(i / g.cols) / (float)g.rows;
}

void BENCH_map_lists(int airports, const bench_grid_struct& apt, int navaids, const bench_grid_struct& nav,
                     int fixes, const bench_grid_struct& fix)
{
    vec_apt.clear(), vec_nav.clear(), vec_fix.clear();
    for (int i = 0; i < airports; i++) {
        vec_apt_struct a{};
        a.apt_type = 1;
        snprintf(a.apt_id, sizeof a.apt_id, "K%03d", i);
        vec_rwy_struct r{};
        at(apt, i, &r.lat, &r.lon);
        a.rwy.push_back(r);
        vec_apt.push_back(a);
        apt_lcl_to_wrl[i] = i;
    }
    const int vors = navaids / 2;
    for (int i = 0; i < navaids; i++) {
        vec_nav_struct v{};
        v.type = i < vors ? 3 : 2;
        at(nav, i, &v.lat, &v.lon);
        snprintf(v.nav_id, sizeof v.nav_id, "N%02d", i % 100);
        vec_nav.push_back(v);
        (i < vors ? vor_lcl_to_wrl[i] : ndb_lcl_to_wrl[i - vors]) = i;
    }
    for (int i = 0; i < fixes; i++) {
        vec_fix_struct f{};
        at(fix, i, &f.lat, &f.lon);
        snprintf(f.fix_name, sizeof f.fix_name, "F%04d", i);
        vec_fix.push_back(f);
        fix_lcl_to_wrl[i] = i;
    }
    apt_lcl_max = airports - 1;
    vor_lcl_max = vors - 1;
    ndb_lcl_max = navaids - vors - 1;
    fix_lcl_max = fixes - 1;
}
