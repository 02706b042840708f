/*
 * Writes airports, runways, strips and lights straight into the shared world lists, so that scene
 * tests need no scenery files. Records start in the runway fixture's helpers and get their
 * remaining fields here; a strip then comes from AFX_build or is laid out by hand in AFX_strip. A
 * runway finds its strip and lights through geo_ind, an index into vec_rwy_geo. AFX_region comes
 * first, then airport, runway and strip, and only then lights or end points.
 */
#include "tests/scene/airport_fixture.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "world/region.h"
#include "world/runway_geo.h"

void AFX_region()
{
    RWY_region();
    WORLD_flat_ground();
    // The value is the last used index, not a count, so -1 means empty.
    apt_lcl_max = -1;
}

void AFX_local(int apt)
{
    // A full list leaves the airport out without a word; it still exists in vec_apt.
    if (apt_lcl_max < REGION_APTS - 1) apt_lcl_to_wrl[++apt_lcl_max] = apt;
}

int AFX_airport(const char* id, float h_m, int type)
{
    const int a = RWY_airport(h_m);
    snprintf(vec_apt[a].apt_id, sizeof vec_apt[a].apt_id, "%s", id);
    vec_apt[a].apt_type = type;
    AFX_local(a);
    return a;
}

int AFX_runway(int apt, const afx_rwy& s)
{
    const int r = RWY_add(apt, s);
    // Taken after RWY_add, since growing the list may move its records; a later add can make the
    // reference stale.
    vec_rwy_struct& w = vec_apt[apt].rwy[r];
    w.shoulder = s.shoulder;
    w.roughness = s.roughness;
    w.dis_left = (int8_t)s.dis_left;
    // No strip yet.
    w.geo_ind = -1;
    return r;
}

void AFX_build(int apt) { RWY_build(apt); }

int AFX_strip(int apt, const char* des, const std::vector<int>& tex, float x0, float z0, float psi_deg, float len_m,
              float width_m, int surf)
{
    vec_rwy_struct r{};
    snprintf(r.num_str, sizeof r.num_str, "%s", des);
    r.psi_true = psi_deg;
    r.len = len_m;
    r.width = width_m;
    r.surf_tex = surf;
    // The index of the entry pushed two lines down, so nothing may be added to vec_rwy_geo in
    // between.
    r.geo_ind = (int)vec_rwy_geo.size();
    vec_apt[apt].rwy.push_back(r);
    vec_rwy_geo.push_back(zero_rwy_geo);
    const float h = (float)(psi_deg * M_PI / 180.0);
    // North is -z. Heading 90 gives (1, 0) along the strip and (0, 1), south, to its right.
    const float ux = sinf(h), uz = -cosf(h), rx = cosf(h), rz = sinf(h);
    const int n = (int)tex.size();
    for (int c = 0; c < n; c++) {
        // Three sections on 2000 m stand at 0, 1000 and 2000; a single one stays at the start and
        // avoids dividing by zero.
        const float f = n > 1 ? len_m * c / (n - 1) : 0.0f;
        vec_rwy_pol_struct p{};
        p.tex = tex[c];
        for (int k = 0; k < 2; k++) {
            // Point 0 is the left edge, point 1 the right.
            const float side = (k == 0 ? -0.5f : 0.5f) * width_m;
            p.xyz[k][0] = x0 + f * ux + side * rx;
            p.xyz[k][1] = vec_apt[apt].h;
            p.xyz[k][2] = z0 + f * uz + side * rz;
        }
        vec_rwy_geo.back().vec_rwy_pol.push_back(p);
    }
    const int k = (int)vec_apt[apt].rwy.size() - 1;
    if (n > 0) {
        // the record's centre, as the airport file gives it
        double lat, lon, ele;
        const float mx = x0 + 0.5f * len_m * ux, mz = z0 + 0.5f * len_m * uz;
        xdob_latlonel_with_xyz(&lat, &lon, &ele, mx, vec_apt[apt].h, mz);
        vec_apt[apt].rwy[k].lat = (float)lat;
        vec_apt[apt].rwy[k].lon = (float)lon;
    }
    return k;
}

void AFX_light(int apt, int rwy, int color, float x, float y, float z)
{
    // The runway must already have its strip, as an index of -1 leads outside the list.
    const int g = vec_apt[apt].rwy[rwy].geo_ind;
    vec_apt_lit_struct l{};
    l.color = color;
    l.xyz[0] = x;
    l.xyz[1] = y;
    l.xyz[2] = z;
    vec_rwy_geo[g].vec_apt_lit.push_back(l);
}

int AFX_09L(float h_m)
{
    const int a = AFX_airport("TEST", h_m, 1);
    afx_rwy s;
    s.des = "09L";
    s.psi = 90.0f;
    s.len_m = 2000.0f;
    s.width_m = 45.0f;
    s.blast_ft = 197.0 + 0.0197;    // 60 m at both ends
    s.surf = 162;
    s.markings = 3;
    s.code = 358243;
    s.shoulder = 1;
    s.roughness = 0.1f;
    s.dis_left = 1;
    AFX_runway(a, s);
    AFX_build(a);
    // A degree of latitude is about 111 km, so this is 400 m north.
    vec_apt[a].bcn_lat = s.lat + 0.0036f;
    vec_apt[a].bcn_lon = s.lon;
    vec_apt[a].bcn_typ = 1;
    vec_apt[a].has_bcn = 1;
    vec_soc_struct sock{};
    sock.lat = s.lat + 0.0005f;
    sock.lon = s.lon - 0.009f;
    vec_apt[a].soc.push_back(sock);
    return a;
}

// Averages the left and right edge points of a section; the strip must have at least one.
float AFX_rwy_end(int apt, int rwy, int end, int axis)
{
    const std::vector<vec_rwy_pol_struct>& p = vec_rwy_geo[vec_apt[apt].rwy[rwy].geo_ind].vec_rwy_pol;
    const vec_rwy_pol_struct& c = end == 0 ? p.front() : p.back();
    return 0.5f * (c.xyz[0][axis] + c.xyz[1][axis]);
}
