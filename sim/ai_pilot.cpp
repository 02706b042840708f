#include "sim/ai_pilot.h"

#include <cmath>
#include "flightmodel/ground_query.h"
#include "io/plugin_host.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "sim/traffic_setup.h"
#include "world/world_lists.h"

int ai_tow_dir;

static float wrap180(float a) { return fltwrap(a, -180.0f, 180.0f); }
static float sind(float a) { return sinf(a * con.degtorad); }
static float cosd(float a) { return cosf(a * con.degtorad); }

namespace {
struct targets {
    float psi_des, the_des, phi_des, psi_dot;
    bool rolling_out;   // landed: held on the runway, braking to a stop
};
}

static void tow_plane(flt_struct& f, float ymin)
{
    float V = f.V_msc;
    const float fly_rat = fltlim(V - 25.0f, 0.0f, 1.0f);   // the wind carries it once it flies
    if (set.tow_inprog) V += mnw.prd_FM * fltlim((35.0f - V) * 0.4f, 0.0f, 2.0f);
    f.V_msc = V;
    f.vx = V * sind(f.psi) + fly_rat * atm.wind_X_msc;
    f.vz = -V * cosd(f.psi) + fly_rat * atm.wind_Z_msc;
    if (V < 25.0f) {
        f.dob_y = ymin + veh[1].h_eqlbm;   // on its wheels
        f.vy = 0.0f;
    } else {
        f.vy = (V - 25.0f) * 0.5f;
    }
    if (V <= 34.9f) {
        ai_tow_dir = RAND_next() / 32767.0f < 0.5f;   // the side it will turn to, drawn until it flies
        return;
    }
    if (set.tow_inprog) {
        if (fabsf(f.phi) < 15.0f) f.phi += mnw.prd_FM * (ai_tow_dir ? 1.0f : -1.0f);
    } else if (f.phi > -45.0f) {
        f.phi -= 10.0f * mnw.prd_FM;   // released: away to the left
    }
    f.psi = fltwrap(f.psi + mnw.prd_FM * con.g * sind(f.phi) * 360.0f / (2.0f * con.pi * V), 0.0f, 360.0f);
}

// The approach of modes 1 and 2 to the traffic runway; false when the airport or the
// runway the sweep published is not in the lists.
static bool approach(int p, flt_struct& f, const veh_struct& v, float ymin, float acf_v, targets& t)
{
    const int a = msc.ai_apt_wrl_use, r = msc.ai_rwy_wrl_use;
    if (a < 0 || a >= (int)vec_apt.size() || r < 0 || r >= (int)vec_apt[a].rwy.size()) return false;
    const vec_apt_struct& apt = vec_apt[a];
    const vec_rwy_struct& rwy = apt.rwy[r];
    const int mode = f.ai_app_mode;
    const float Vs = v.est_Vs_msc;
    const float final_len = 6.0f * con.nmtomtrs;

    double ax, ay, az;
    xdob_xyz_with_latlonel(&ax, &ay, &az, rwy.lat, rwy.lon, apt.h);
    // The user on that runway keeps it clear: the traffic goes round beside it.
    const bool do_low_app = r == env.rwy_wrl_over && flt[0].onground_any;
    const bool in_takeoff = mode == 1 && f.dob_ele - apt.h < 200.0;
    const float rwy_psi = rwy.psi_true + (msc.ai_directn_use < 0 ? 180.0f : 0.0f);

    const float dis_from_r = 0.45f * rwy.len + (mode == 1 ? final_len : 0.0f);
    const float sh = sind(rwy_psi), ch = cosd(rwy_psi);
    double aim_x = ax - dis_from_r * sh, aim_z = az + dis_from_r * ch;
    if (do_low_app) {
        aim_x += 100.0f * ch;   // beside the runway, not onto the aircraft on it
        aim_z += 100.0f * sh;
    }
    const float dx = (float)(aim_x - f.dob_x), dz = (float)(f.dob_z - aim_z);
    const float dis_to_targ = sqrtf(dx * dx + dz * dz);
    const float psi_to_targ = wrap180(atan2f(dx, dz) * con.radtodeg);
    // Along the landing direction from the aim point, and across it to the right.
    const float along = -dx * sh - dz * ch, across = -dx * ch + dz * sh;

    // Down on the runway on the final: the landing rolls out to a stop on the centre line.
    const bool on_runway = along > -0.05f * rwy.len - 100.0f && along < 0.95f * rwy.len && fabsf(across) < fltmax2(rwy.width, 30.0f);
    if (mode == 2 && !do_low_app && f.dob_y <= ymin + v.h_eqlbm + 0.1f && on_runway &&
        fabsf(wrap180(f.psi - rwy_psi)) < 30.0f) {
        t.rolling_out = true;
        t.psi_des = rwy_psi;
        f.V_msc = fltmax2(f.V_msc - 2.5f * mnw.prd_FM, 0.0f);
        t.psi_dot = fltlim(wrap180(rwy_psi - f.psi), -3.0f, 3.0f);
        f.alpha = 0.0f;
        f.gear_handle = 1;
        f.flap_rqst = 1.0f;
        return true;
    }

    float target_h = fltlim(dis_to_targ * 0.052f, 0.0f, 3000.0f);
    if (mode == 1) target_h = fltmax2(target_h, 400.0f);
    if (do_low_app && target_h < 50.0f) target_h = 100.0f;
    // The final's path meets the field a little before the aim point: it lands there
    // instead of levelling off over the runway into a go-around.
    if (mode == 2 && !do_low_app) target_h -= 3.0f;
    target_h += apt.h;
    if (dis_to_targ > 3.5f * con.nmtomtrs) target_h = fltmax2(target_h, ymin + 300.0f);
    if (dis_to_targ > 1.0f * con.nmtomtrs) target_h = fltmax2(target_h, ymin);

    if (mode == 1) {
        t.psi_des = psi_to_targ;
    } else if (along > 0.0f || fabsf(wrap180(f.psi - rwy_psi)) > 90.0f) {
        // Past the field or turned away from the final: back to the approach fix on the
        // extended centre line first; the intercept could never bring it round.
        const float fx = (float)(aim_x - final_len * sh - f.dob_x), fz = (float)(f.dob_z - (aim_z + final_len * ch));
        t.psi_des = wrap180(atan2f(fx, fz) * con.radtodeg);
    } else {
        t.psi_des = wrap180(rwy_psi + fltlim(2.0f * wrap180(psi_to_targ - rwy_psi), -90.0f, 90.0f));
    }

    const float v_des = mode == 1 ? 1.7f * Vs : (dis_to_targ <= 0.1f * final_len ? Vs : 1.3f * Vs);
    const float delta_v = fltlim(fabsf(f.V_msc - v_des) * 0.1f, 0.0f, 0.5f);
    if (f.V_msc < v_des) f.V_msc += delta_v * mnw.prd_FM;
    if (f.V_msc > v_des) f.V_msc -= delta_v * mnw.prd_FM;

    f.alpha = 18.0f * Vs * Vs / (acf_v * acf_v) - 2.5f;

    float phi_e = f.phi;
    if (fabsf(phi_e) <= 0.01f) phi_e = phi_e < 0.0f ? -0.01f : 0.01f;
    const float turn_rad = fltmax2(acf_v * acf_v / (con.g * tanf(fabsf(phi_e) * con.degtorad)), 500.0f);
    t.psi_dot = (phi_e < 0.0f ? -1.0f : 1.0f) * 360.0f * acf_v / (2.0f * con.pi * turn_rad);
    const float fast = 1.7f * Vs;
    const float ave_turn_rad = fltmax2(fast * fast / (con.g * tanf(30.0f * con.degtorad)), 1500.0f);

    t.the_des = f.alpha + fltlim((target_h - (float)f.dob_ele) / acf_v * 100.0f, -7.0f, 7.0f);
    t.phi_des = in_takeoff ? 0.0f : fltlim(2.0f * wrap180(t.psi_des - f.psi), -30.0f, 30.0f);

    f.gear_handle = mode == 2 || in_takeoff || !v.gear_retract;
    f.flap_rqst = mode == 2 ? 1.0f : 0.0f;

    // The aim point passed: the fix begins the final, the touchdown point ends it.
    if (fabsf(wrap180(psi_to_targ - f.psi)) > 90.0f && dis_to_targ < ave_turn_rad)
        f.ai_app_mode = f.ai_app_mode == 1 ? 2 : 1;
    if (f.ai_app_mode == 2 && fabsf(wrap180(f.psi - rwy_psi)) > 135.0f) f.ai_app_mode = 1;
    const bool jet = v.engn_type[0] == 4 || v.engn_type[0] == 5;
    if (f.ai_app_mode == 2 && v.num_engines > 1 && jet && rwy.len < 2000.0f) f.ai_app_mode = 1;

    const int n = intlim(SVPGetNumberPlanesToHandle(set.numacf, 0), 0, ACF_SLOTS);
    for (int i = 0; i < n; i++) {
        if (i == p) continue;
        const flt_struct& o = flt[i];
        const double ox = o.dob_x - f.dob_x, oy = o.dob_y - f.dob_y, oz = o.dob_z - f.dob_z;
        if (ox * ox + oy * oy + oz * oz >= 500.0 * 500.0) continue;
        if (i == 0) {
            const float to_user = atan2f((float)(o.dob_x - f.dob_x), (float)(f.dob_z - o.dob_z)) * con.radtodeg;
            if (fabsf(wrap180(f.psi - to_user)) <= 45.0f && !o.onground_all) f.ai_app_mode = 1;
        } else {
            flt[i < p ? i : p].ai_app_mode = 1;
        }
    }
    return true;
}

static void ai_targets(int p, flt_struct& f, const veh_struct& v, float ymin, float acf_v)
{
    targets t{f.psi, 0.0f, 0.0f, 0.0f, false};
    if (f.dob_y < ymin + v.h_eqlbm) {
        f.dob_y = ymin + v.h_eqlbm;
        f.vy = 0.0f;
    }
    // An airport or runway the lists do not hold keeps it en route this frame.
    const bool approaching = (f.ai_app_mode == 1 || f.ai_app_mode == 2) && approach(p, f, v, ymin, acf_v, t);
    if (!approaching) {
        const float dy = (ymin + 500.0f) - (float)f.dob_y;
        if (dy > 0.0f) t.the_des = fltlim(dy / acf_v * 50.0f, -7.0f, 7.0f);
    }

    const float dt = mnw.prd_FM;
    const float P_des = fltlim(2.0f * (t.phi_des - f.phi), -15.0f, 15.0f);
    const float Q_des = fltlim(2.0f * (t.the_des - f.the), -15.0f, 15.0f);
    f.P = (1.0f - dt) * f.P + dt * P_des;
    f.Q = (1.0f - 5.0f * dt) * f.Q + 5.0f * dt * Q_des;
    f.phi += dt * f.P;
    f.the += dt * f.Q;
    f.psi = fltwrap(f.psi + dt * t.psi_dot, 0.0f, 360.0f);
    const float gamma = f.the - f.alpha;
    const float V = f.V_msc;
    f.vx = V * sind(f.psi) * cosd(gamma);
    f.vy = V * sind(gamma);
    f.vz = -V * cosd(f.psi) * cosd(gamma);
    f.onground_any = t.rolling_out;
    if (t.rolling_out) {
        f.dob_y = ymin + v.h_eqlbm;
        f.vy = 0.0f;
    }
}

void update_with_AI(int p)
{
    if (p == 0) __MACIBM_alert(0, "I cannot do aupdate_with_AI with p==0!", "", "", "", ALERT_FATAL, "integ_acf", 74);
    if (p < 1 || p >= ACF_SLOTS) return;
    flt_struct& f = flt[p];
    const veh_struct& v = veh[p];
    const bool special = p == 1 && (set.pln1_is_tow || set.pln1_is_set);

    if (!special) {
        const double far = max_dis_traff;
        if (fabs(f.dob_x - flt[0].dob_x) > far || fabs(f.dob_z - flt[0].dob_z) > far || f.V_msc < 0.01f)
            init_flt_p_other_ai(p);
    }
    float ymin = 1000.0f;
    if (ret_xz_inreg((float)f.dob_x, (float)f.dob_z)) {
        float nx, ny, nz;
        ymin = find_local_y((float)f.dob_x, (float)f.dob_z, &nx, &ny, &nz, &f.i, &f.j, 0);
    }

    if (p == 1 && set.pln1_is_tow) tow_plane(f, ymin);
    else if (!(p == 1 && set.pln1_is_set)) ai_targets(p, f, v, ymin, fltlim(f.V_msc, 1.0f, 9999.9f));

    const float dt = mnw.prd_FM;
    f.dob_x += dt * f.vx;
    f.dob_y += dt * f.vy;
    f.dob_z += dt * f.vz;
    xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, f.dob_x, f.dob_y, f.dob_z);
    f.dob_lon = dobwrap(f.dob_lon, -180.0, 180.0);
    init_quaternion(f.psi, f.the, f.phi, f.q);
    f.sin_psi = sind(f.psi);
    f.cos_psi = cosd(f.psi);

    const bool jet = v.engn_type[0] == 4 || v.engn_type[0] == 5;
    const int on = ren.lite_rat_on > 0.25f || (f.dob_y < 3000.0 && jet);
    f.nav_lite = f.bea_lite = f.str_lite = f.lan_lite = f.tax_lite = on;
}
