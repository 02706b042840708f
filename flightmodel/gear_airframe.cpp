// The airframe's ground-contact points, gathered once per frame while the physics step
// holds them.
#include "flightmodel/gear_airframe.h"

#include <cmath>
#include "aircraft/acf_parts.h"
#include "flightmodel/body_grid.h"
#include "shell/shared_records.h"

static airframe_struct held;
static bool is_held, made;

// Both edges clear made, so the points are gathered at the first GEAR_airframe call of a hold, not
// here; a repeated call with on set also drops the held set.
void GEAR_hold_airframe(int on)
{
    is_held = on != 0;
    made = false;
}

static void gather(const flt_struct& f, const veh_struct& v, airframe_struct& out)
{
    airframe_point* pts = out.pts;
    int n = 0;
    float mx = 0.0f, my = 0.0f, mz = 0.0f;
    auto grow = [](float& m, float c) {
        if (!(fabsf(c) <= m)) m = fabsf(c);
    };
    for (int k = 8; k <= 27; k++) {
        if (!have_this_part(0, k, 6)) continue;
        // the tip: the element base location at the part's last element edge
        const float t = (float)v.els[k] * v.element_len[k];
        // With 4 elements of 0.5 m, no sweep or dihedral, lat_sign -1 and Xarm -1, the tip lies at
        // -2 - 1 = -3 m. Only x takes lat_sign.
        const float x = t * f.cos_act_sweep[k] * f.cos_act_dihed[k] * v.lat_sign[k] + v.Xarm[k];
        const float y = t * f.cos_act_sweep[k] * f.sin_act_dihed[k] + v.Yarm[k];
        const float z = t * f.sin_act_sweep[k] + v.Zarm[k];
        pts[n++] = {k, x, y, z, false};
        grow(mx, x), grow(my, y), grow(mz, z);
    }
    for (int k = 44; k <= 60; k++) {
        if (!have_this_part(0, k, 6)) continue;
        int ns, nr;
        FM_body_grid_size(k, &ns, &nr);
        // Taking every other station and stopping before the last keeps a body within its share of
        // pts: 20 stations give a = 0 to 18, so ten stations and twenty points.
        for (int a = 0; a < ns - 1; a += 2) {
            const int radial[2] = {nr / 2, 0};
            for (int rd : radial) {
                const float x = v.Xarm[k] + v.body_X[k][a][rd];
                const float y = v.Yarm[k] + v.body_Y[k][a][rd];
                const float z = v.Zarm[k] + v.body_Z[k][a][rd];
                pts[n++] = {k, x, y, z, true};
                grow(mx, x), grow(my, y), grow(mz, z);
            }
        }
    }
    out.n = n;
    out.mx = mx, out.my = my, out.mz = mz;
}

const airframe_struct& GEAR_airframe()
{
    // Refilled on every call outside a hold, so a reference kept from an earlier call sees the new
    // points.
    static airframe_struct now;
    if (!is_held) {
        gather(flt[0], veh[0], now);
        return now;
    }
    if (!made) gather(flt[0], veh[0], held);
    made = true;
    return held;
}
