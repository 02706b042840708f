// Stability augmentation and control mixing. Sections: the memories, stability
// augmentation, trims, mixing with hydraulic authority and jams, touchdown automation,
// brakes from the yoke, schedules.
#include "flightmodel/control_mixing.h"

#include <cmath>
#include "aircraft/acf_parts.h"
#include "flightmodel/autopilot.h"
#include "flightmodel/fm_services.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/in_line.h"

// ---- memories: one set for the program, cleared by the reset ----

static struct {
    int primed;         // 0: the next call takes the present state as the previous one
    int old_any;        // onground_any of the previous cycle
    int old_all;        // onground_all of the previous cycle
    int armed;          // airborne since the last all-wheels touchdown
    int old_atidle;     // every throttle below 0.1 in the previous cycle
} mxm;

void FM_reset_control_mixing() { mxm = {}; }

// The throttle nearest idle, 1 without engines.
static float idle_thro(const flt_struct& f, const veh_struct& v)
{
    float idle = 1.0f;
    for (int e = 0; e < intlim(v.num_engines, 0, VEH_ENGINES); e++) idle = fltmin2(f.CONT_thro_ref[e], idle);
    return idle;
}

static void issue_key(int kind, int command)
{
    APPLICATION_handlekey(kind, (unsigned char)mnw.key[command]);
}

// ---- stability augmentation ----

// Low- and high-speed weights of an axis with speed band lo..hi (knots); the high-speed
// terms fade out below 5 kt. A band of zero width blends both halves.
static void speed_weights(float lo, float hi, float v_kts, float* w_lo, float* w_hi)
{
    const float fade = fltlim(0.2f * v_kts, 0.0f, 1.0f);
    if (lo == hi) {
        *w_lo = 0.5f;
        *w_hi = 0.5f * fade;
        return;
    }
    const float r = (v_kts - lo) / (hi - lo);
    *w_lo = fltlim(1.0f - r, 0.0f, 1.0f);
    *w_hi = fltlim(r, 0.0f, 1.0f) * fade;
}

static void stability_augmentation(const flt_struct& f, const veh_struct& v)
{
    if (net.getting_astab) return;
    float lo_p, hi_p, lo_h, hi_h, lo_r, hi_r;
    speed_weights(v.ASlo_the_V, v.AShi_the_V, f.v_ind_kts, &lo_p, &hi_p);
    speed_weights(v.ASlo_psi_V, v.AShi_psi_V, f.v_ind_kts, &lo_h, &hi_h);
    speed_weights(v.ASlo_phi_V, v.AShi_phi_V, f.v_ind_kts, &lo_r, &hi_r);

    // What the pilot and the autopilot ask for, with the previous cycle's trims.
    const float cmd_p = mnw.YK_ptch + ott.AP_ptch + f.elev_trim;
    const float cmd_h = mnw.YK_hdng + ott.AP_hdng + f.rudd_trim;
    const float cmd_r = mnw.YK_roll + ott.AP_roll + f.ailn_trim;

    // Low speed: rate command, with attitude hold on request.
    float pitch_lo = (cmd_p * v.ASlo_max_thedot - f.Q) * v.ASlo_thedot_k;
    float yaw_lo = (cmd_h * v.ASlo_max_psidot - f.R) * v.ASlo_psidot_k;
    float roll_lo = (cmd_r * v.ASlo_max_phidot - f.P) * v.ASlo_phidot_k;
    if (v.lo_speed_is_position) {
        pitch_lo += v.ASlo_the_k * fltwrap(cmd_p * v.ASlo_max_the - f.the, -180.0f, 180.0f);
        roll_lo += v.ASlo_phi_k * fltwrap(cmd_r * v.ASlo_max_phi - f.phi, -180.0f, 180.0f);
    }
    // High speed: load factor and alpha, sideslip, roll rate.
    float pitch_hi = (cmd_p * v.AShi_max_G - f.g_nrml) * v.AShi_G_k - ott.g_nrml_dot * v.AShi_Gdot_k +
                     (cmd_p * v.AShi_max_alpha - ott.alph_use) * v.AShi_alpha_k - ott.alph_use_dot * v.AShi_alphadot_k;
    float yaw_hi = (cmd_h * v.AShi_max_beta - ott.beta_use) * v.AShi_beta_k - f.R * v.AShi_betadot_k;
    float roll_hi = (cmd_r * v.AShi_max_phidot - f.P) * v.AShi_phidot_k;
    if (!set.yaw_damper_on) yaw_lo = yaw_hi = 0.0f;
    if (!set.art_stab_on) pitch_lo = yaw_lo = roll_lo = pitch_hi = yaw_hi = roll_hi = 0.0f;

    const float gain = f.fail_stat[46] == FLT_FAILED ? 0.0f : ott.c_rat_artstab;
    mnw.AS_ptch = (pitch_lo * lo_p + pitch_hi * hi_p) * gain;
    mnw.AS_roll = (roll_lo * lo_r + roll_hi * hi_r) * gain;
    mnw.AS_hdng = (yaw_lo * lo_h + yaw_hi * hi_h) * (f.onground_all ? 0.0f : gain);
}

// ---- trims ----

static void trims(flt_struct& f, const veh_struct& v)
{
    if (v.auto_trim_EQ) f.elev_trim += 0.1f * mnw.YK_ptch * mnw.prd_FM;   // a held pitch input is trimmed away
    if (ott.ptch_servo_on) f.elev_trim += 0.1f * ott.AP_ptch * mnw.prd_FM;
    f.elev_trim = f.fail_stat[24] == FLT_FAILED ? 0.0f : fltlim(f.elev_trim, -v.min_trim_elev, v.max_trim_elev);
    f.ailn_trim = f.fail_stat[23] == FLT_FAILED ? 0.0f : fltlim(f.ailn_trim, -v.min_trim_ailn, v.max_trim_ailn);
    f.rudd_trim = f.fail_stat[25] == FLT_FAILED ? 0.0f : fltlim(f.rudd_trim, -v.min_trim_rudd, v.max_trim_rudd);
}

// ---- mixing ----

static void mix(flt_struct& f, const veh_struct& v)
{
    if (net.getting_flightcons) return;
    // Without hydraulics only the manual reversion is left.
    const float authority = fltmax2(v.manual_reversion_rat, fltlim(1.5f * rel.hyd_rat, 0.0f, 1.0f));
    f.FC_ptch = (mnw.YK_ptch + ott.AP_ptch + mnw.AS_ptch) * authority;
    f.FC_hdng = (mnw.YK_hdng + ott.AP_hdng + mnw.AS_hdng) * authority;
    f.FC_roll = (mnw.YK_roll + ott.AP_roll + mnw.AS_roll) * authority;
    if (fabsf(v.rudd_with_ailn) > 0.01f) f.FC_hdng += mnw.YK_roll * v.rudd_with_ailn;
    if (!v.is_flying_stab) f.FC_ptch = fltlim(f.FC_ptch + f.elev_trim, -1.0f, 1.0f);   // a flying stabiliser trims by incidence
    f.FC_hdng = fltlim(f.FC_hdng + f.rudd_trim, -1.0f, 1.0f);
    f.FC_roll = fltlim(f.FC_roll + f.ailn_trim, -1.0f, 1.0f);

    // A jammed surface still moves away from its stop, never past it.
    static const struct { int slot; float flt_struct::*req; float lo, hi; } jams[] = {
        {17, &flt_struct::FC_roll, 0.0f, 1.0f},  {18, &flt_struct::FC_roll, -1.0f, 0.0f},
        {19, &flt_struct::FC_ptch, -1.0f, 0.0f}, {20, &flt_struct::FC_ptch, 0.0f, 1.0f},
        {21, &flt_struct::FC_hdng, 0.0f, 1.0f},  {22, &flt_struct::FC_hdng, -1.0f, 0.0f}};
    for (const auto& j : jams)
        if (f.fail_stat[j.slot] == FLT_FAILED) f.*j.req = fltlim(f.*j.req, j.lo, j.hi);
}

// ---- touchdown automation ----

static void touchdown(flt_struct& f, const veh_struct& v)
{
    const int any = f.onground_any != 0, all = f.onground_all != 0;
    const int atidle = idle_thro(f, v) < 0.1f;
    if (!mxm.primed) {   // a flight that starts on the ground has not just touched down
        mxm.old_any = any;
        mxm.old_all = all;
        mxm.armed = !any;
        mxm.old_atidle = atidle;
        mxm.primed = 1;
    }
    const bool first_contact = any && !mxm.old_any;
    if (first_contact && v.sbrk_on_td_EQ && f.sbrk_rqst < 0.0f) f.sbrk_rqst = 1.0f;   // armed speed brakes deploy
    if (all && !mxm.old_all && mxm.armed) {
        static const float brake_of_level[4] = {0.3f, 0.5f, 0.7f, 1.0f};
        if (v.fbrk_on_td_EQ && set.auto_brake_lvl >= 2 && set.auto_brake_lvl <= 5)
            f.parkbrake = brake_of_level[set.auto_brake_lvl - 2];
        if (otto_running()) issue_key(2, 9);   // autopilot off
    }
    // Rejected take-off: the throttles coming back to idle while rolling on all wheels.
    // In flight, or standing, closing the throttles leaves the brake alone.
    const bool rolling = all && f.V_msc * con.msctokts > 5.0f;
    if (atidle && !mxm.old_atidle && set.auto_brake_lvl == 0 && rolling) f.parkbrake = 1.0f;
    mxm.old_atidle = atidle;
    // Reversers from half the stall speed: above it they still stop the roll-out.
    if (first_contact && v.revt_on_td_EQ && f.v_ind_kts > 0.5f * con.msctokts * v.est_Vs_msc) issue_key(0, 1);
    if (all) mxm.armed = 0;
    if (!any) mxm.armed = 1;
    mxm.old_any = any;
    mxm.old_all = all;
}

// ---- brakes from the yoke ----

static void yoke_brakes(flt_struct& f, const veh_struct& v)
{
    if (v.nw_steerdeg1 < 0.01f && !mnw.eq_ped_wibrk) {   // no steering, no toe brakes: steer by braking
        const float in = mnw.eq_ped_nobrk ? mnw.YK_hdng : mnw.YK_roll;
        f.l_brake_add = fltlim(-in, 0.0f, 1.0f);
        f.r_brake_add = fltlim(in, 0.0f, 1.0f);
    } else if (f.l_brake_add > 0.9f || f.r_brake_add > 0.9f) {
        f.parkbrake = 0.0f;   // standing on the toe brakes releases the parking brake
    }
}

// ---- schedules ----

static void schedules(int p, flt_struct& f, const veh_struct& v)
{
    if (v.flaps_with_gear_EQ) f.flap_rqst = (float)f.gear_handle;
    if (v.flaps_with_vec_EQ) f.flap_rqst = f.vect_rat * f.vect_rat;
    if (v.sweep_with_vect_EQ) f.swdi_rqst = 1.0f - f.vect_rat;
    if (v.sweep_with_flaps_EQ) f.swdi_rqst = 1.0f - sqrtf(fltmax2(f.flap_rat, 0.0f));
    f.slat_rqst = f.flap_rqst > 0.01f ? 1.0f : 0.0f;
    if (!v.slatEQ || f.fail_stat[30] == FLT_FAILED || !v.slat_with_stall_EQ) return;
    if (f.v_ind_kts <= 0.25f * con.msctokts * v.est_Vs_msc) return;
    for (int part = 8; part <= 27; part++)   // wings near their stall, not fins
        if (have_this_part(p, part, 0) && fabsf(v.dihednow[part]) < 45.0f &&
            f.alpha_el[part][0][0] > v.alpha_max[part] - 5.0f)
            f.slat_rqst = 1.0f;
}

void FM_mix_controls(int p)
{
    if (p < 0 || p >= ACF_SLOTS) return;
    flt_struct& f = flt[p];
    const veh_struct& v = veh[p];
    stability_augmentation(f, v);
    trims(f, v);
    mix(f, v);
    touchdown(f, v);
    yoke_brakes(f, v);
    schedules(p, f, v);
}
