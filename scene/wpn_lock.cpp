// A carried store on its mount: position, velocity, rates, attitude and terrain cell follow
// the aircraft, and an armed gun's bore swings with the yoke. Its own file: the snapshot
// tests supply their own.
#include "scene/stores.h"
#include "scene/weapons.h"

#include <cmath>
#include "render/view.h"
#include "scene/wpn_private.h"
#include "shell/math_helpers.h"

void lock_wpn_to_acf(int p, int en)
{
    if (!intrange(p, 0, ACF_SLOTS - 1) || !intrange(en, 0, WPN_STATIONS - 1)) return;
    wpn_struct& w = veh[p].wpn[en];
    const veh_struct& a = veh[p];
    const flt_struct& f = flt[p];
    const float d2r = con.degtorad;

    // The position uses the bore of the previous call: a moving bore puts it one frame behind.
    const float tg = w.gun_del_the_deg_now * d2r, pg = w.gun_del_psi_deg_now * d2r;
    const float ox = -w.x_wpn_att, oy = -w.y_wpn_att, oz = -w.z_wpn_att;
    const float t = oz * cosf(tg) + oy * sinf(tg);
    const float xb = ox * cosf(pg) - t * sinf(pg) + a.x_wpn_att[en];
    const float yb = oy * cosf(tg) - oz * sinf(tg) + a.y_wpn_att[en];
    const float zb = t * cosf(pg) + ox * sinf(pg) + a.z_wpn_att[en];
    float X, Y, Z;
    WPN_acf_to_wrl(p, xb, yb, zb, &X, &Y, &Z);
    w.x = (float)(f.dob_x + X);
    w.y = (float)(f.dob_y + Y);
    w.z = (float)(f.dob_z + Z);

    w.gun_del_psi_deg_now = a.psi_wpn_att[en];
    w.gun_del_the_deg_now = a.the_wpn_att[en];
    if (w.type == 3 && WPN_switches().gun_armed) {
        // The aircraft still answers the yoke as well.
        w.gun_del_psi_deg_now += mnw.YK_roll * w.gun_del_psi_deg_max;
        w.gun_del_the_deg_now += mnw.YK_ptch * w.gun_del_the_deg_max;
    }

    w.vx = f.vx, w.vy = f.vy, w.vz = f.vz;
    w.Prad = f.Prad, w.Qrad = f.Qrad, w.Rrad = f.Rrad;
    get_euler_from_eulers(w.gun_del_psi_deg_now, f.psi, 0.0f, &w.psi, w.gun_del_the_deg_now, f.the, 0.0f, &w.the,
                          0.0f, f.phi, 0.0f, &w.phi);
    init_quaternion(w.psi, w.the, w.phi, w.q);
    w.i = f.i;
    w.j = f.j;
}
