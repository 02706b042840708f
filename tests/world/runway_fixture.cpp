/*
 * Fills the global airport and strip lists that the runway tests inspect. A test resets them along
 * with the region, appends an airport, appends runways to it by the returned index, then builds
 * strips and lights from those records. The shipped route reads an airport file instead and ends
 * in the same build step.
 */
#include "tests/world/runway_fixture.h"

#include <cstdio>
#include <cstring>

#include "shell/constants.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "world/apt_file.h"
#include "world/runway_geo.h"

void RWY_region()
{
    CON_set_defaults();
    CON_set_planet(0);
    env.planet = 0;
    env.lat_sou = 33.0954f;    // the reference point at (34.0954, -117.2349)
    env.lon_wes = -118.7349f;
    vec_apt.clear();
    vec_rwy_geo.clear();
}

int RWY_airport(float h_m)
{
    vec_apt.emplace_back();
    vec_apt.back().h = h_m;
    vec_apt.back().inreg = 1;
    snprintf(vec_apt.back().apt_id, sizeof vec_apt.back().apt_id, "%s", "TEST");
    return (int)vec_apt.size() - 1;
}

int RWY_add(int apt, const rwy_spec& s)
{
    vec_rwy_struct r{};
    r.lat = s.lat;
    r.lon = s.lon;
    // strncpy writes no terminator when the designator fills all three characters, so the zeroed
    // record has to supply it.
    strncpy(r.num_str, s.des.c_str(), 3);
    r.psi_true = s.psi;
    r.len = s.len_m;
    r.width = s.width_m;
    r.disp = s.disp_ft;
    r.blast = s.blast_ft;
    r.code = s.code;
    r.surf_tex = s.surf;
    r.markings = s.markings;
    vec_apt[apt].rwy.push_back(r);
    return (int)vec_apt[apt].rwy.size() - 1;
}

void RWY_build(int apt)
{
    std::vector<vec_rwy_struct>& rw = vec_apt[apt].rwy;
    for (size_t r = 0; r < rw.size(); r++) {
        // The list's size before the call is the index of the entry the call appends, so a runway
        // without a strip must still append one.
        rw[r].geo_ind = (int)vec_rwy_geo.size();
        set_up_runway_geo(apt, (int)r, rw[r].geo_ind);
    }
    for (size_t r = 0; r < rw.size(); r++) set_up_runway_lit(apt, (int)r, rw[r].geo_ind);
}

v3 RWY_local(double lat, double lon, double ele)
{
    v3 p;
    xdob_xyz_with_latlonel(&p.x, &p.y, &p.z, lat, lon, ele);
    return p;
}

int RWY_load_ksbd()
{
    char p[500];
    snprintf(p, sizeof p, "%s/Resources/Earth nav data/apt.dat", SV_APP_DIR);
    if (IO_apt(0, p) != 1) return -1;
    const int a = APT_find("KSBD");
    if (a < 0) return -1;
    vec_rwy_geo.clear();
    RWY_build(a);
    return a;
}
