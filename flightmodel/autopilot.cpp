// The autopilot stage of the automatic flight-control step. Sections: the memories,
// mode entry, captures and the knots/Mach switch, derived values and rates, the
// autothrottle, the lateral and the vertical channel, and the step itself.
//
// Mode codes of nav (9 off everywhere but mode_fdir):
//   mode_fdir  0 off, 1 director, 2 director and servos
//   mode_thro  10 speed by throttle
//   mode_hdng  11 heading hold, 12 wing leveller
//   mode_alt_  13 speed by pitch, 14 vertical speed, 15 altitude, 16 level change, 17 pitch
//   mode_hnav  18 armed, 19 captured          mode_vnav  20 armed, 21 captured
#include "flightmodel/autopilot.h"

#include <cmath>
#include "flightmodel/control_mixing.h"
#include "flightmodel/engine_controls.h"
#include "flightmodel/fm_services.h"
#include "flightmodel/gyro.h"
#include "panel/gauges/electrics.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

ott_struct ott;

// ---- memories: one set for the program (a single caller), cleared by the reset ----

static struct {
    int   primed;                                   // 0: the next call takes today's values as previous
    int   old_mode_thro, old_mode_hdng, old_mode_alt_;
    float old_v_ind_kts, old_hdef_dot, old_psi_ind, old_the_ind, old_g_nrml, old_alph_use;
    float hdng_tune;                                // degrees, +-30: course integrator
    float roll_tune;                                // +-0.5: roll servo integrator
    float ptch_tune;                                // degrees, +-10: flight-path integrator
    float trim_tune;                                // +-0.5: pitch servo integrator
} apm;

void FM_reset_autopilot()
{
    apm = {};
    ott = {};
    FM_reset_control_mixing();
    FM_reset_gyros();
}

// A tuning divisor of a custom autopilot may be 0: keep its sign, at least 0.01.
static float divisor(float d)
{
    if (d >= 0.0f && d < 0.01f) return 0.01f;
    if (d < 0.0f && d > -0.01f) return -0.01f;
    return d;
}

static float sgn(float x) { return x < 0.0f ? -1.0f : 1.0f; }

// The navigation receiver the autopilot follows: NAV 1 or 2, or the GPS (receiver 4).
// A source outside 0..2 from a panel, plug-in or packet falls back to NAV 1.
static int nav_source()
{
    if (nav.HSIsel == 2) return 4;
    return nav.HSIsel == 1 ? 1 : 0;
}

// ---- mode entry ----

static void throttle_step(flt_struct& f, const veh_struct& v, float d)
{
    for (int e = 0; e < intlim(v.num_engines, 0, VEH_ENGINES); e++)
        f.CONT_thro_ref[e] = fltlim(f.CONT_thro_ref[e] + d, 0.0f, v.throt_max_FWD);
}

// Holds are taken from the instruments when a mode engages, unless the aircraft has its
// own selector for them; modes that fight over the speed or over the vertical path
// knock each other out. Armed captures (18, 20) survive.
static void enter_modes(flt_struct& f, const veh_struct& v, int ah)
{
    const int thro = nav.mode_thro, hdng = nav.mode_hdng, alt = nav.mode_alt_;
    const bool thro_new = thro != apm.old_mode_thro, hdng_new = hdng != apm.old_mode_hdng, alt_new = alt != apm.old_mode_alt_;
    bool copy_dial = false, take_spd = false, take_hdg = false, take_vvi = false, cap_rate = false, take_alt = false,
         take_syn = false, spd_by_thro = false, spd_by_ptch = false, lc_step = false, lc_undo = false,
         cancel_lnav = false, cancel_gs = false;
    if (thro_new && thro == 10) {
        take_spd = !v.has_asi_set;
        spd_by_thro = true;
    }
    if (hdng_new && hdng == 11) {
        take_hdg = !v.has_hdg_set;
        cancel_lnav = true;
    }
    if (alt_new && alt >= 13 && alt <= 17) {
        cancel_gs = true;
        switch (alt) {
        case 13: take_spd = take_spd || !v.has_asi_set; spd_by_ptch = true; break;
        case 14: take_vvi = true; break;
        case 15:
            take_alt = !v.has_alt_set;
            cap_rate = copy_dial = true;
            lc_undo = apm.old_mode_alt_ == 16;
            break;
        case 16:
            take_spd = spd_by_ptch = copy_dial = true;
            lc_step = apm.old_mode_alt_ == 15;
            break;
        case 17: take_syn = true; break;
        }
    }
    apm.old_mode_thro = thro;
    apm.old_mode_hdng = hdng;
    apm.old_mode_alt_ = alt;

    if (copy_dial) nav.alt_hold_ft_use = nav.alt_hold_ft_dial;
    if (take_spd) nav.asi_hold_kts_mac = nav.km_is_mach ? f.Mach : f.v_ind_kts;
    if (take_hdg) nav.hdg_hold_mag = f.psi_ind_mag[ah];
    if (take_vvi) nav.vvi_hold_fpm = f.vvi_ind_fpm;
    if (cap_rate) nav.vvi_hold_fpm = fltmax2(fabsf(f.vvi_ind_fpm), 500.0f);
    if (take_alt) nav.alt_hold_ft_use = f.h_ind_ft;
    if (take_syn) nav.syn_hold_deg = f.the_ind[ah];
    if (spd_by_thro && (nav.mode_alt_ == 13 || nav.mode_alt_ == 16)) nav.mode_alt_ = 9;
    if (spd_by_ptch && nav.mode_thro == 10) nav.mode_thro = 9;
    // Level change opens the throttles a notch toward the new altitude; the capture
    // takes the notch back.
    const float toward = 0.05f * sgn(nav.alt_hold_ft_use - f.h_ind_ft);
    if (lc_step) throttle_step(f, v, toward);
    if (lc_undo) throttle_step(f, v, -toward);
    if (cancel_lnav && nav.mode_hnav == 19) nav.mode_hnav = 9;
    if (cancel_gs && nav.mode_vnav == 21) nav.mode_vnav = 9;
}

// ---- captures and the knots/Mach switch ----

static void capture_modes(const flt_struct& f, int w_nav)
{
    if (net.getting_auto_mode) return;
    if (nav.mode_hnav == 18 && (fabsf(nav.hdef_dot[w_nav]) < 2.25f || w_nav == 4)) {
        nav.mode_hnav = 19;
        nav.mode_hdng = 9;
    }
    if (nav.mode_vnav == 20 && fabsf(nav.vdef_dot[w_nav]) < 0.05f) {
        nav.mode_vnav = 21;
        nav.mode_alt_ = 9;
    }
    if (nav.mode_alt_ == 16 && fabsf(nav.alt_hold_ft_use - f.h_ind_ft) < 150.0f) {
        nav.mode_alt_ = 15;
        nav.mode_thro = 10;
    }
}

// Without a selector the speed hold is in Mach above 28,000 ft and in knots below.
static void switch_knots_mach(const flt_struct& f, const veh_struct& v)
{
    if (v.has_knots_mach) return;
    const double line_m = 28000.0 * con.fttomtrs;
    if ((f.dob_y > line_m && !nav.km_is_mach) || (f.dob_y < line_m && nav.km_is_mach)) update_dashbool(476, 0);
}

// ---- derived values ----

struct ap_frame_struct {
    float dt;
    int   w_nav, ah, dg;            // receiver, attitude and heading gyro systems
    float spd_trend, def_rate, hdg_rate, ptch_rate;
    float c_rat_antitrq, c_rat_hdng, c_rat_ptch;
    float del_v_kts;                // predicted speed error, knots
    bool  auto_on, servo_on, lateral;
};

static void derive(ap_frame_struct& a, const flt_struct& f, const veh_struct& v)
{
    const float fade = fltlim(0.1f * f.v_ind_kts, 0.0f, 1.0f);
    ott.alph_use = f.alpha * fade;
    ott.beta_use = f.beta * fade;
    const float target_kts = nav.km_is_mach ? kias_with_mach(nav.asi_hold_kts_mac) : nav.asi_hold_kts_mac;

    const float psi = f.psi_ind_mag[a.ah], the = f.the_ind[a.ah], def = nav.hdef_dot[a.w_nav];
    const auto remember = [&] {
        apm.old_v_ind_kts = f.v_ind_kts;
        apm.old_hdef_dot = def;
        apm.old_psi_ind = psi;
        apm.old_the_ind = the;
        apm.old_g_nrml = f.g_nrml;
        apm.old_alph_use = ott.alph_use;
    };
    if (!apm.primed) {   // after a reset: no rates yet rather than a jump from zero
        remember();
        apm.primed = 1;
    }
    const float dt = fltmax2(a.dt, 1e-4f);
    a.spd_trend = (f.v_ind_kts - apm.old_v_ind_kts) / dt;
    a.def_rate = (def - apm.old_hdef_dot) / dt;
    // Through north the heading jumps by a whole turn: the rate is the short way round.
    a.hdg_rate = fltwrap(psi - apm.old_psi_ind, -180.0f, 180.0f) / dt;
    a.ptch_rate = (the - apm.old_the_ind) / dt;
    ott.g_nrml_dot = (f.g_nrml - apm.old_g_nrml) / dt;
    ott.alph_use_dot = (ott.alph_use - apm.old_alph_use) / dt;
    remember();

    // Gains fall with dynamic pressure above that of twice the stall speed.
    const float v_rat = con.ktstomsc * f.v_ind_kts / (2.0f * divisor(v.est_Vs_msc));
    const float q_rat = v.has_collective ? 1.0f : fltlim(v_rat * v_rat, 1.0f, 100.0f);
    a.c_rat_antitrq = 0.5f / q_rat + 0.5f;
    a.c_rat_hdng = v.ott_phi_ratio / q_rat;
    a.c_rat_ptch = v.ott_the_ratio / q_rat;
    ott.c_rat_artstab = 1.0f / q_rat;
    a.del_v_kts = a.spd_trend * v.ott_asi_sec_into_future + f.v_ind_kts - target_kts;
}

static bool autopilot_powered(const flt_struct& f, const veh_struct& v)
{
    return inverter_working(f, v) && tot_volt_avail() > 0.1f && f.fail_stat[47] != FLT_FAILED;
}

// ---- autothrottle ----

static void autothrottle(flt_struct& f, const veh_struct& v, const ap_frame_struct& a)
{
    const float step = a.dt * v.ott_asi_ratio;
    const float target = fltlim(0.5f - a.del_v_kts / divisor(v.ott_asi_kts_off_for_full_def), 0.0f, v.throt_max_FWD);
    const float now = f.CONT_thro_ref[0] + fltlim(target - f.CONT_thro_ref[0], -step, step);
    for (float& t : f.CONT_thro_ref) t = now;
}

// ---- lateral channel ----

static void lateral_channel(const flt_struct& f, const veh_struct& v, const ap_frame_struct& a)
{
    if (!a.auto_on || !a.lateral) {
        apm.hdng_tune = apm.roll_tune = 0.0f;
        return;
    }
    const float level = fltlim(1.0f - 0.1f * fabsf(f.phi), 0.0f, 1.0f);
    const float trim_wash = 1.0f - level;
    const float heading = f.psi_ind_mag[a.dg];
    const bool back = nav.loc_is_back != 0;

    float des_psi_mag = nav.hdg_hold_mag;
    if (nav.mode_hdng == 12) des_psi_mag = heading - f.phi_ind[a.dg] - f.P;
    if (nav.mode_hnav == 19) {
        const float s = back ? -1.0f : 1.0f;
        const float nav_error = fltlim((a.def_rate * v.ott_def_sec_into_future + nav.hdef_dot[a.w_nav]) *
                                           v.ott_def_dot_off_for_full_def * s, -30.0f, 30.0f);
        apm.hdng_tune = fltlim(apm.hdng_tune + nav_error * a.dt * level / divisor(v.ott_def_sec_to_tune), -30.0f, 30.0f);
        des_psi_mag = fltwrap(nav.course_true[a.w_nav] + env.mag_var + fltlim(nav_error + apm.hdng_tune, -30.0f, 30.0f) +
                                  (back ? 180.0f : 0.0f), 0.0f, 360.0f);
    }

    // The bank of a standard-rate turn (3 deg/s), or the selected limit.
    const float psi_dot_des_rad = 3.0f * con.degtorad;
    float phi_max = fltlim(con.radtodeg * atanf(f.V_msc / con.g * psi_dot_des_rad), 0.0f, 30.0f);
    if (nav.hdg_roll_mode >= 1 && nav.hdg_roll_mode <= 6) phi_max = 5.0f * (float)nav.hdg_roll_mode;

    const float del_psi = fltwrap(des_psi_mag - heading - a.hdg_rate, -180.0f, 180.0f);
    if (!net.getting_FD) nav.fd_roll = fltlim(del_psi, -phi_max, phi_max);   // a degree of bank per degree off
    if (!a.servo_on) return;
    apm.roll_tune += (nav.fd_roll - f.phi) * a.dt * level / divisor(v.ott_phi_sec_to_tune);
    apm.roll_tune *= 1.0f - a.dt * trim_wash;   // bled off in a bank
    apm.roll_tune = fltlim(apm.roll_tune, -0.5f, 0.5f);
    ott.AP_roll = ((nav.fd_roll - f.phi) - v.ott_phi_sec_into_future * f.P + apm.roll_tune) /
                  divisor(v.ott_phi_deg_off_for_full_def) * a.c_rat_hdng;
}

// ---- vertical channel ----

static void vertical_channel(const flt_struct& f, const veh_struct& v, const ap_frame_struct& a)
{
    const int alt = nav.mode_alt_;
    const float pitch = f.the_ind[a.ah];
    if (!a.auto_on || !((alt >= 13 && alt <= 17) || nav.mode_vnav == 21)) {
        apm.ptch_tune = pitch;   // engagement starts from the present state
        apm.trim_tune = f.elev_trim;
        return;
    }
    const bool own_fd = !net.getting_FD;
    if (alt == 17) {
        if (own_fd) nav.fd_ptch = nav.syn_hold_deg;
    } else if (alt == 13 || alt == 16) {
        if (own_fd) nav.fd_ptch = a.del_v_kts * v.ott_the_deg_per_kt;   // too fast: nose up
    } else {
        float des_vvi = 0.0f;   // m/s
        if (alt == 14) des_vvi = nav.vvi_hold_fpm * con.fpmtomsc;
        if (alt == 15) {
            const float cap = fabsf(nav.vvi_hold_fpm * con.fpmtomsc);
            des_vvi = fltlim((nav.alt_hold_ft_use - f.h_ind_ft) * con.fttomtrs * 0.05f, -cap, cap);
        }
        if (nav.mode_vnav == 21) {
            const float s = nav.loc_is_back ? -1.0f : 1.0f;
            des_vvi = -f.V_msc * sinf((s * nav.slope[a.w_nav] + nav.vdef_dot[a.w_nav]) * con.degtorad);
        }
        const float err_vvi = des_vvi - f.vvi_ind_fpm * con.fpmtomsc - f.ay * v.ott_the_sec_into_future;
        const float D = fltmax4(fabsf(1.1f * err_vvi), 1.0f, fabsf(1.1f * des_vvi), f.V_msc);
        const float des_ang = asinf(des_vvi / D) * con.radtodeg;
        const float err_ang = asinf(err_vvi / D) * con.radtodeg;
        apm.ptch_tune = fltlim(apm.ptch_tune + err_ang * a.dt / divisor(v.ott_the_sec_to_tune), -10.0f, 10.0f);
        if (own_fd) nav.fd_ptch = apm.ptch_tune + err_ang + des_ang;
    }
    if (own_fd) nav.fd_ptch = fltlim(nav.fd_ptch, -20.0f, 20.0f);
    if (nav.mode_fdir != 2) return;
    apm.trim_tune = fltlim(apm.trim_tune + (nav.fd_ptch - pitch) / divisor(v.ott_the_sec_to_tune) * a.dt, -0.5f, 0.5f);
    ott.AP_ptch = ((nav.fd_ptch - pitch - a.ptch_rate * v.ott_the_sec_into_future) / divisor(v.ott_the_deg_off_for_full_def) +
                   apm.trim_tune) * a.c_rat_ptch;
    ott.ptch_servo_on = 1;
}

// ---- the step ----

static void autopilot_stage(int p)
{
    flt_struct& f = flt[p];
    const veh_struct& v = veh[p];
    ap_frame_struct a = {};
    a.dt = mnw.prd_FM;
    a.w_nav = nav_source();
    a.ah = nav.otto_ah_vac_ele ? 1 : 0;
    a.dg = nav.otto_dg_vac_ele ? 1 : 0;

    enter_modes(f, v, a.ah);
    capture_modes(f, a.w_nav);
    switch_knots_mach(f, v);
    derive(a, f, v);

    a.auto_on = nav.mode_fdir > 0 && autopilot_powered(f, v);
    a.servo_on = a.auto_on && nav.mode_fdir == 2;
    a.lateral = nav.mode_hdng == 11 || nav.mode_hdng == 12 || nav.mode_hnav == 19;
    ott.AP_ptch = ott.AP_hdng = ott.AP_roll = 0.0f;
    ott.ptch_servo_on = 0;
    if (!net.getting_FD) nav.fd_ptch = nav.fd_roll = 0.0f;

    if (a.auto_on && nav.mode_thro == 10) autothrottle(f, v, a);   // also with the director alone
    if (v.has_tailrotor && (set.auto_coord_helos || (a.servo_on && a.lateral)))
        ott.AP_hdng = -(0.05f * f.R + 0.1f * ott.beta_use) * a.c_rat_antitrq;
    lateral_channel(f, v, a);
    vertical_channel(f, v, a);
}

void update_autopilot(int p)
{
    if (p < 0 || p >= ACF_SLOTS) return;
    autopilot_stage(p);
    FM_mix_controls(p);
    update_engine_automation(p);
}
