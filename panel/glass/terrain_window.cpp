// The terrain window ahead of a point.
#include "panel/glass/terrain_window.h"

#include <algorithm>
#include <cmath>

#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "world/region.h"
#include "world/world_lists.h"

namespace {

int heading_quadrant(float psi)
{
    if (psi < 45.0f) return 0;   // negative headings too; NaN fails every test below
    if (psi < 135.0f) return 1;
    if (psi < 225.0f) return 2;
    if (psi < 315.0f) return 3;
    return 0;
}

// cells of the grid's n that the reach covers over an extent, plus two; held far inside
// int so a huge reach or a tiny extent cannot overflow the truncation
int index_reach(int n, float dis, float extent)
{
    const float d = static_cast<float>(n) * dis / extent + 2.0f;
    const float lim = 4.0f * static_cast<float>(n);
    return static_cast<int>(std::fmax(-lim, std::fmin(lim, d)));
}

}  // namespace

void HUD_view_dims(int ir, int jr, int xr, int zr, int* i1, int* j1, int* i2, int* j2,
                   float* x1, float* z1, float* x2, float* z2, float psi, float dis)
{
    const int p = env.planet == 1 ? 1 : 0;
    const int imax = regn_imax[p], jmax = regn_jmax[p];
    const float ext_x = env.hi_x - env.lo_x, ext_z = env.hi_z - env.lo_z;
    const int q = heading_quadrant(psi);
    const float fx = static_cast<float>(xr), fz = static_cast<float>(zr);
    *x1 = q == 1 ? fx : fx - dis;
    *x2 = q == 3 ? fx : fx + dis;
    *z1 = q == 2 ? fz : fz - dis;
    *z2 = q == 0 ? fz : fz + dis;

    if (!(ext_x > 0.0f) || !(ext_z > 0.0f)) {   // nothing loaded: no cells, and no division
        *i1 = *i2 = std::clamp(ir, 0, imax);
        *j1 = *j2 = std::clamp(jr, 0, jmax);
        return;
    }
    const int di = index_reach(imax, dis, ext_x), dj = index_reach(jmax, dis, ext_z);
    const long lir = ir, ljr = jr;   // a centre far outside the grid must not overflow
    const long a = q == 1 ? lir - 2 : lir - di;
    const long b = q == 3 ? lir + 2 : lir + di;
    const long c = q == 0 ? ljr - 2 : ljr - dj;
    const long d = q == 2 ? ljr + 2 : ljr + dj;
    *i1 = static_cast<int>(std::clamp(a, 0L, static_cast<long>(imax)));
    *i2 = static_cast<int>(std::clamp(b, 0L, static_cast<long>(imax)));
    *j1 = static_cast<int>(std::clamp(c, 0L, static_cast<long>(jmax)));
    *j2 = static_cast<int>(std::clamp(d, 0L, static_cast<long>(jmax)));
}

int HUD_airport_of(int lcl)
{
    if (lcl < 0 || lcl > apt_lcl_max || lcl >= static_cast<int>(REGION_APTS)) return -1;
    const int a = apt_lcl_to_wrl[lcl];
    return a >= 0 && a < static_cast<int>(vec_apt.size()) ? a : -1;
}

const vec_rwy_pol_struct* HUD_runway_near(const vec_rwy_struct& r, float x1, float z1, float x2, float z2,
                                          const vec_rwy_pol_struct** last)
{
    if (r.num_str[0] == 'x') return nullptr;
    if (r.geo_ind < 0 || r.geo_ind >= static_cast<int>(vec_rwy_geo.size())) return nullptr;
    const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[r.geo_ind].vec_rwy_pol;
    if (pol.empty()) return nullptr;   // no cross-section: no ends to place
    auto near = [&](const float* p) {
        return p[0] >= x1 - 2000.0f && p[0] <= x2 + 2000.0f && p[2] >= z1 - 2000.0f && p[2] <= z2 + 2000.0f;
    };
    if (!near(pol.front().xyz[0]) && !near(pol.back().xyz[1])) return nullptr;
    *last = &pol.back();
    return &pol.front();
}

float HUD_runway_psi(const vec_rwy_struct& r) { return r.psi_true + z_north_os(r.lat, r.lon); }
