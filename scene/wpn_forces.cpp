// Store forces and guidance: the second pass of the weapons step. Every free-flying store,
// carried or released, gets its body, fin and chute forces in its own wind frame; carried
// ones hand them to the user's aircraft, released ones keep them (with the motor) for the
// frame's store motion. Guided kinds in flight also get their aim figures.
#include "scene/weapons.h"

#include <cmath>
#include "flightmodel/body_coeffs.h"
#include "flightmodel/force_accum.h"
#include "flightmodel/ground_query.h"
#include "render/atmosphere.h"
#include "render/puffs.h"
#include "scene/wpn_private.h"
#include "shell/math_helpers.h"

int WPN_carried(const wpn_struct& w) { return w.type != 0 && !(w.free_flyer && w.action_mode); }
int WPN_in_flight(const wpn_struct& w) { return w.type != 0 && w.free_flyer && w.action_mode == 1; }

static void turn(float sphi, float cphi, float sthe, float cthe, float spsi, float cpsi, float x, float y, float z,
                 float* X, float* Y, float* Z)
{
    const float u = x * cphi + y * sphi, v = y * cphi - x * sphi;
    const float w = z * cthe + v * sthe;
    *Y = v * cthe - z * sthe;
    *X = u * cpsi - w * spsi;
    *Z = w * cpsi + u * spsi;
}

void WPN_body_to_wrl(const wpn_struct& a, float x, float y, float z, float* X, float* Y, float* Z)
{
    turn(a.sin_phi, a.cos_phi, a.sin_the, a.cos_the, a.sin_psi, a.cos_psi, x, y, z, X, Y, Z);
}

void WPN_acf_to_wrl(int p, float x, float y, float z, float* X, float* Y, float* Z)
{
    const flt_struct& f = flt[p];
    turn(f.sin_phi, f.cos_phi, f.sin_the, f.cos_the, f.sin_psi, f.cos_psi, x, y, z, X, Y, Z);
}

static int is_guided(int type) { return (type >= 8 && type <= 10) || type == 15 || type == 19 || type == 20; }

static void aim(wpn_struct& w, int targ, int planes)
{
    // These kinds fly on their fins alone: the figures are for display and data output.
    w.elev_rat = 0.0f;
    w.rudd_rat = 0.0f;
    if (!intrange(targ, 0, planes - 1)) return;
    const flt_struct& t = flt[targ];
    const float dx = (float)(t.dob_x - w.x) + t.vx * w.time_point;
    const float dy = (float)(t.dob_y - w.y) + t.vy * w.time_point;
    const float dz = (float)(t.dob_z - w.z) + t.vz * w.time_point;
    w.dist_point = sqrtf(dx * dx + dy * dy + dz * dz);
    w.time_point = fltlim(w.dist_point / (w.V_msc > 1.0f ? w.V_msc : 1.0f), 0.0f, 10.0f);
    const float psi_t = atan2f(dx, -dz) * con.radtodeg;
    const float the_t = atan2f(dy, sqrtf(dx * dx + dz * dz)) * con.radtodeg;
    w.del_psi = fltwrap(psi_t - w.psi, -180.0f, 180.0f);
    w.del_the = fltwrap(the_t - w.the, -180.0f, 180.0f);
    const float ex = (float)(t.dob_x - w.x), ey = (float)(t.dob_y - w.y), ez = (float)(t.dob_z - w.z);
    w.dist_targ = sqrtf(ex * ex + ey * ey + ez * ez);
}

static void spend(wpn_struct& w) { w.action_mode = 2; }

int WPN_store_forces(int p, int en, int planes)
{
    wpn_struct& w = veh[p].wpn[en];
    const int flying = WPN_in_flight(w);
    // Only the user's own carried stores add to the user's aircraft (addFaero acts on
    // slot 0); another aircraft's carried stores are never re-seated here, so their
    // stale positions must not touch the ground either.
    if (!flying && p != 0) return 0;
    if (!WPN_finite(w.x, w.y, w.z) || !WPN_finite(w.vx, w.vy, w.vz) || !WPN_finite(w.psi, w.the, w.phi)) {
        if (flying) spend(w);
        return flying;
    }
    if (flying && !(w.total_weapon_mass_now > 0.0f)) {
        spend(w);
        return 1;
    }

    double lat, lon, el;
    xdob_latlonel_with_xyz(&lat, &lon, &el, w.x, w.y, w.z);
    if (flying && is_guided(w.type)) aim(w, WPN_switches().p_targ, planes);

    if (w.x < env.lo_x || w.x > env.hi_x || w.z < env.lo_z || w.z > env.hi_z) {
        spend(w);   // left the region: no blast time
        return 1;
    }
    float svx, svy, svz;
    const float h = find_local_y(w.x, w.z, &svx, &svy, &svz, &w.i, &w.j, 0);
    if (w.y < h) {
        spend(w);
        w.y = h;
        w.impact_time = mnw.totl_time;
        return 1;
    }

    const float d2r = con.degtorad;
    w.sin_the = sinf(w.the * d2r), w.cos_the = cosf(w.the * d2r);
    w.sin_psi = sinf(w.psi * d2r), w.cos_psi = cosf(w.psi * d2r);
    w.sin_phi = sinf(w.phi * d2r), w.cos_phi = cosf(w.phi * d2r);
    float sum_D = 0.0f, sum_S = 0.0f, sum_L = 0.0f;
    w.L = w.M = w.N = 0.0f;

    // The relative wind into the store's axes: (E, F, D) is minus the body velocity, so D
    // is the flow along the nose, positive when moving forward.
    const float u = w.vx - atm.wind_X_msc, v = w.vy - atm.wind_Y_msc, ww = w.vz - atm.wind_Z_msc;
    const float A = -(u * w.cos_psi + ww * w.sin_psi), B = u * w.sin_psi - ww * w.cos_psi;
    const float C = B * w.sin_the - v * w.cos_the, D = B * w.cos_the + v * w.sin_the;
    const float E = A * w.cos_phi - C * w.sin_phi, F = C * w.cos_phi + A * w.sin_phi;
    const float alph = atan2f(F, D), beta = atan2f(E, D);
    const float angl = atan2f(sqrtf(E * E + F * F), fabsf(D));
    w.V_msc = sqrtf(w.vx * w.vx + w.vy * w.vy + w.vz * w.vz);
    w.AV_msc = sqrtf(u * u + v * v + ww * ww);
    const float sa = sinf(alph), ca = cosf(alph), sb = sinf(beta), cb = cosf(beta);

    const float rho = find_current_rho_rat() * find_standard_rho(env.planet, (float)el);

    float lift = 0.0f, side = 0.0f, drag = 0.0f;
    get_body_coeffs(w.s_frn, w.s_sid, w.s_top, w.mis_drag_co, w.AV_msc, alph, &lift, beta, &side, angl, &drag);
    if (flying) drag += w.mis_drag_chute_S * w.AV_msc * w.AV_msc * con.lcl_r_met * 0.5f;
    addFaero_BOMB(sa, ca, sb, cb, drag, w.X_body_aero, side, w.Y_body_aero, lift, w.Z_body_aero, &sum_D, &w.L,
                  &sum_S, &w.M, &sum_L, &w.N);

    for (int f = 0; f < 4; f++) {
        if (!(w.mis_fin_semilen[f] > 0.01f && (w.mis_fin_cr[f] > 0.01f || w.mis_fin_ct[f] > 0.01f))) continue;
        const float c_sweep = cosf(w.mis_fin_sweep[f] * d2r);
        const float q = 0.5f * rho * (D * c_sweep) * (D * c_sweep);
        const float area = (w.mis_fin_cr[f] + w.mis_fin_ct[f]) * 0.5f * w.mis_fin_semilen[f] * c_sweep;
        const float z = w.mis_fin_semilen[f] * 0.5f * c_sweep + w.mis_fin_z[f];
        const float Dc = fabsf(D) > 1.0f ? D : (D < 0.0f ? -1.0f : 1.0f);
        const float alph_d = atanf(z * w.Qrad / Dc), beta_d = atanf(z * w.Rrad / Dc);
        const float sz = z < 0.0f ? -1.0f : 1.0f;
        for (int s = 0; s < 2; s++) {
            // The first half reaches to the left (-x) and the second to the right, each
            // raised by its own dihedral: their normals are (sin, cos) and (-sin, cos) of
            // it. Sideslip then loads only the side terms and angle of attack only the
            // normal ones, so a finned store weathercocks in yaw and pitch alike.
            const float k = s == 0 ? 1.0f : -1.0f;
            const float sd = sinf(w.mis_fin_dihed[f][s] * d2r), cd = cosf(w.mis_fin_dihed[f][s] * d2r);
            const float alph_deg = ((beta + beta_d) * sd * k + (alph + alph_d) * cd) * con.radtodeg;
            const float con_def = (-w.rudd_rat * sd * k * sz - w.elev_rat * cd * sz) * w.mis_fin_steer[f];
            const float cl = 0.05f * alph_deg + 0.025f * con_def;
            const float cdf = 0.001f * alph_deg * alph_deg;
            const float fin_lift = cl * area * q, fin_drag = cdf * area * q;
            addFaero_BOMB(sa, ca, sb, cb, fin_drag, 0.0f, fin_lift * sd * k, 0.0f, fin_lift * cd, z, &sum_D, &w.L,
                          &sum_S, &w.M, &sum_L, &w.N);
        }
    }

    if (!flying) {
        const veh_struct& a = veh[p];
        addFaero(sum_D, sum_S, sum_L, a.x_wpn_att[en] - w.x_wpn_att, a.y_wpn_att[en] - w.y_wpn_att,
                 a.z_wpn_att[en] - w.z_wpn_att, -1, -1);
        return 0;
    }
    const float n = sum_D * ca - sum_L * sa;
    w.fx_axis = sum_S * cb + n * sb;
    w.fy_axis = sum_L * ca + sum_D * sa;
    w.fz_axis = n * cb - sum_S * sb;
    for (int k = 0; k < 3; k++)
        if (w.mis_duration[k] > 0.0f) {
            w.mis_duration[k] -= mnw.prd_FM;
            w.fz_axis -= w.mis_thrust[k];   // the motor pushes along the nose, -z
            spawn_puff(w.x, w.y, w.z, w.vx, w.vy, w.vz, 0.04f * sqrtf(fltmax2(w.total_weapon_mass_max, 0.0f)), 0, 2.0f);
            break;
        }
    return 0;
}
