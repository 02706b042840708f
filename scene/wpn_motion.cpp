// Store motion, once a frame: carried stores ride on their mounts (a gun's bore swinging
// with the yoke while armed), stores in flight move under the forces the sub-steps left.
#include "scene/stores.h"
#include "scene/weapons.h"

#include <cmath>
#include "scene/wpn_private.h"
#include "shell/math_helpers.h"

static void fly(wpn_struct& w)
{
    const float m = w.total_weapon_mass_now, dt = mnw.prd_FM;
    if (!(m > 0.0f) || !WPN_finite(w.fx_axis, w.fy_axis, w.fz_axis)) {
        w.action_mode = 2;   // nothing to move it by: it ends where it is
        return;
    }
    float Fx, Fy, Fz;
    WPN_body_to_wrl(w, w.fx_axis, w.fy_axis, w.fz_axis, &Fx, &Fy, &Fz);
    w.vx += Fx / m * dt;
    w.x += w.vx * dt;
    w.vy += (Fy / m - con.g) * dt;
    w.y += w.vy * dt;
    w.vz += Fz / m * dt;
    w.z += w.vz * dt;

    // The long axis is z: pitch turns about x, yaw about y. No inertia, no turn.
    const float jx = w.Jxx_unitmass * m, jy = w.Jyy_unitmass * m;
    if (jx > 0.0f && std::isfinite(w.M)) w.Qrad += w.M / jx * dt;
    if (jy > 0.0f && std::isfinite(w.N)) w.Rrad += w.N / jy * dt;
    // Rolls back towards wings level at up to 0.3 rad/s; the roll moment does not act.
    w.Prad = -0.01f * fltlim(w.phi, -30.0f, 30.0f);

    float inc[4];
    const float r2d = con.radtodeg;
    init_quaternion(w.Rrad * dt * r2d, w.Qrad * dt * r2d, w.Prad * dt * r2d, inc);
    mul_quat(w.q, inc, w.q);
    quat_to_euler(w.q, &w.psi, &w.the, &w.phi);
}

void WPN_seat_stores(int p)
{
    if (!intrange(p, 0, ACF_SLOTS - 1)) return;
    for (int en = 0; en < WPN_STATIONS; en++)
        if (WPN_carried(veh[p].wpn[en])) lock_wpn_to_acf(p, en);
}

void integ_weapons(int p)
{
    if (!intrange(p, 0, ACF_SLOTS - 1)) return;
    for (int en = 0; en < WPN_STATIONS; en++) {
        wpn_struct& w = veh[p].wpn[en];
        if (WPN_carried(w)) lock_wpn_to_acf(p, en);
        else if (WPN_in_flight(w)) fly(w);
    }
}
