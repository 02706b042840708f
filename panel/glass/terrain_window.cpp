// The terrain window ahead of a point.
#include "panel/glass/terrain_window.h"

#include <algorithm>
#include <cmath>

#include "shell/math_helpers.h"
#include "shell/shared_records.h"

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
