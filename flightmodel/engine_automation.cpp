// The engine and propeller stage of the autopilot step: the aircraft's automatic
// engine controls, run once a frame before the engine and disc models read the
// requests. Order: per engine (reversers, idle, afterburner), FADEC governing, then
// per disc (speed targets, governor, linked pitch), and the throttle failure last so it
// overrides everything before it.
#include "flightmodel/engine_controls.h"

#include <cmath>
#include "aircraft/acf_parts.h"
#include "shell/in_line.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"

enum { FAIL_THROTTLE = 31, FAIL_AUTOFEATHER = 49, FAIL_REVERSER = 74 };

static void engine_switches(int p, int e)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    const int t = v.engn_type[e];

    if (f.fail_stat[FAIL_REVERSER + e] == FLT_FAILED) f.CONT_prop_mode[e] = 3;

    // A fixed-speed reverser needs the propeller near its top speed: below 3/4 of the
    // redline it comes out of reverse with the throttle closed.
    if (en_is_prop(p, e) && v.prop_type[e] == 1 && f.CONT_prop_mode[e] == 3 &&
        f.CONT_prop_rsc[e] < 0.75f * v.RSC_redline_PROP) {
        f.CONT_prop_mode[e] = 1;
        f.CONT_thro_ref[e] = 0.0f;
    }

    if (!v.has_idlespeed && (t == 2 || t == 8)) set.idle_speed[e] = f.CONT_mixt[e] > 0.25f ? 1 : 0;

    const int burner = (t == 4 || t == 5) && v.burner_inc > 1.0f && f.ENGN_burning_fuel[e] &&
                       f.CONT_thro_use[e] > 0.99f && f.ENGN_N1_[e] > 95.0f && f.CONT_prop_mode[e] != 3 &&
                       nav.mode_thro != 10 && !(f.vect_rat > 0.01f && v.lift_fan_rat > 0.01f);
    f.ENGN_burner_on[e] = burner ? 1 : 0;
}

static void fadec_governing(int p)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    int counted[VEH_ENGINES] = {};
    int n = 0;
    float mean = 0.0f;
    for (int e = 0; e < v.num_engines && e < VEH_ENGINES; e++) {
        if (eng_has_fadec(p, e) && fadec_is_running(p, e) && f.ENGN_burning_fuel[e]) {
            counted[e] = 1;
            mean += f.CONT_thro_ref[e];
            n++;
        }
    }
    if (n == 0) return;
    mean /= (float)n;   // taken before any change: every engine moves toward the same setting
    const float dt = mnw.prd_FM;
    for (int e = 0; e < v.num_engines && e < VEH_ENGINES; e++) {
        if (!counted[e]) continue;
        const int tip = v.engn_type[e] == 7;
        const float redline = tip ? v.RSC_redline_PROP : v.RSC_redline_ENGN;
        const float speed = tip ? f.POINT_tac_rad[e] : f.ENGN_tacrad[e];
        const float accel = tip ? f.POINT_omega_dot[e] : f.ENGN_omegadot[e];
        float thro = fltlim(f.CONT_thro_ref[e] + ((redline - speed) * 0.1f - accel * 0.2f) * dt, 0.0f, v.throt_max_FWD);
        f.CONT_thro_ref[e] = (1.0f - dt) * thro + mean * dt;
    }
}

// The requested disc speed from the throttle, the tip Mach number or the vectoring.
static void speed_targets(int p, int e)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    const float lo = v.RSC_mingreen_PROP, hi = v.RSC_redline_PROP;
    const int pt = v.prop_type[e];
    const int reverse = f.CONT_prop_mode[e] == 3;
    if (pt == 8 && !reverse)
        f.CONT_prop_rsc[e] = fltlim(lo + (hi - lo) * f.CONT_thro_use[e], fltmin2(lo, hi), fltmax2(lo, hi));
    if (pt == 4 && !reverse) {
        const float m_tip = v.power_max != 0.0f
                                ? interp(0.5f * v.power_max, v.tip_mach_des_50, v.power_max, v.tip_mach_des_100,
                                         f.ENGN_power[e], 0)
                                : 0.5f * (v.tip_mach_des_50 + v.tip_mach_des_100);
        const float a = m_tip * con.lcl_a;
        const float tip_speed = sqrtf(fltmax2(0.0f, a * a - f.AV_msc * f.AV_msc));
        const float radius = v.semilen_SEG[e];
        const float target = radius != 0.0f ? tip_speed / radius : hi;   // a rotor without radius runs at redline
        const float want = fltlim(target, 1.05f * lo, hi);
        const float k = 0.1f * mnw.prd_FM;
        f.CONT_prop_rsc[e] = (1.0f - k) * f.CONT_prop_rsc[e] + k * want;
    }
    if (v.auto_rpm_with_tvec)
        f.CONT_prop_rsc[e] = fltlim(lo + (hi - lo) * f.vect_rat, fltmin2(lo, hi), fltmax2(lo, hi));
}

static void governed_pitch(int p, int e)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];

    float want = f.CONT_prop_rsc[e];
    if (set.prop_sync_on && e > 0) want = f.POINT_tac_rad[0];
    if (mnw.totl_time < f.prop_ospeed_test_timeout) want *= 0.875f;

    const int manual_feather = v.feather_with_prop_EQ && v.RSC_maxgreen_PROP != 0.0f &&
                               fabsf(f.CONT_prop_rsc[e] - v.RSC_mingreen_PROP) / v.RSC_maxgreen_PROP < 0.025f;
    const int auto_feather = e < v.num_engines && !f.ENGN_burning_fuel[e] && v.auto_feather_EQ &&
                             set.feather_mode == 1 && f.fail_stat[FAIL_AUTOFEATHER] != FLT_FAILED &&
                             set.start_time[e] < mnw.totl_time;
    if (manual_feather || auto_feather) f.CONT_prop_mode[e] = 0;
    else if (f.CONT_prop_mode[e] == 0 && con.rsctorpm * f.POINT_tac_rad[e] > 120.0f) f.CONT_prop_mode[e] = 1;
    if (f.CONT_prop_mode[e] == 2 && f.CONT_thro_ref[e] > 0.0f) f.CONT_prop_mode[e] = 1;

    switch (f.CONT_prop_mode[e]) {
    case 0: set_ptch(e, v.feathered_pitch); break;
    case 1: {
        const int turbine = v.engn_type[e] == 2 || v.engn_type[e] == 8;
        const float lead_s = turbine ? 2.0f : 1.5f;
        const float predicted = f.POINT_tac_rad[e] + lead_s * f.POINT_omega_dot[e];
        const float redline = v.RSC_redline_PROP != 0.0f ? v.RSC_redline_PROP : 1.0f;
        const float rate = fltlim((predicted - want) / redline * 100.0f, -30.0f, 30.0f);   // overspeed coarsens
        set_ptch(e, f.POINT_pitch_deg_ref[e] + mnw.prd_FM * rate);
        break;
    }
    case 2: set_ptch(e, 0.0f); break;
    case 3: set_ptch(e, v.throt_max_REV != 0.0f ? v.reversed_pitch * f.CONT_thro_ref[e] / v.throt_max_REV : 0.0f); break;
    default: break;
    }
}

void update_engine_automation(int p)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    const int engines = intlim(v.num_engines, 0, VEH_ENGINES);
    const int points = intlim(v.num_thrustpoints, 0, VEH_ENGINES);

    for (int e = 0; e < engines; e++) engine_switches(p, e);
    fadec_governing(p);

    float mean_pitch = 0.0f;
    int discs = 0;
    for (int e = 0; e < points; e++) {
        if (!have_this_part(p, e, 6)) continue;
        mean_pitch += f.POINT_pitch_deg_ref[e];
        discs++;
    }
    if (discs) mean_pitch /= (float)discs;

    for (int e = 0; e < points; e++) {
        if (!have_this_part(p, e, 6)) continue;
        speed_targets(p, e);
        const int pt = v.prop_type[e];
        if (pt == 0) {
            f.CONT_prop_mode[e] = 1;
            set_ptch(e, 0.0f);
        } else if (pt == 2) {
            f.CONT_prop_mode[e] = 1;
            set_ptch(e, interp(v.RSC_redline_PROP, v.min_pitch[e], v.RSC_mingreen_PROP, v.max_pitch[e],
                               f.CONT_prop_rsc[e], 1));
        } else if (pt == 1 || pt == 7 || pt == 4 || pt == 8) {
            governed_pitch(p, e);
            if (v.props_linked) {
                const float k = 0.1f * mnw.prd_FM;
                set_ptch(e, (1.0f - k) * f.POINT_pitch_deg_ref[e] + k * mean_pitch);
            }
        }
    }

    if (f.fail_stat[FAIL_THROTTLE] == FLT_FAILED)
        for (int e = 0; e < engines; e++) f.CONT_thro_ref[e] = 0.0f;
}
