// The drive train: engines to discs through one linked shaft or each disc's own clutch,
// lift fans and pre-rotators fed from the jets, the disc speeds integrated with the
// drive's reaction on the airframe, then each disc's blade elements.
#include <cmath>
#include "aircraft/acf_parts.h"
#include "flightmodel/cycle_dump.h"
#include "flightmodel/propulsion.h"
#include "shell/in_line.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"

enum { FAIL_TAIL_ROTOR = 48, FAIL_PROP_SHAFT = 66 };

// Gear ratios from a file can be 0: they keep their sign and at least 0.01. An inertia
// that is missing (0 or less) counts as 1 kg m^2, about a light propeller's, and any
// other at least 0.01: with less, the explicit speed step against a disc's drag or the
// clutch's stiffness runs away within a few sub-steps.
static float gear(int e) { return fltfloor(veh[0].prop_gear_rat[e], 0.01f); }
static float inertia_floor(float mi) { return mi > 0.0f ? (mi > 0.01f ? mi : 0.01f) : 1.0f; }
static float disc_mi(int e) { return inertia_floor(veh[0].mi_prop_rpm[e]); }

static int is_lift_fan(int e) { return veh[0].prop_type[e] == 6; }
static int is_prerotated(int e)
{
    const int pt = veh[0].prop_type[e];
    return veh[0].has_prerotate && (pt == 3 || pt == 7);
}

float get_clutch_trq(int e, float shaft)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const int t = v.engn_type[e];
    const float dt = mnw.prd_FM;
    const float tmax = v.trq_max_eng;

    // 1.
    int engaged = set.clutch_trq_engag;
    if (v.prop_clutch_EQ[e] && !v.has_clutchswitch) {
        if (t == 0 || t == 1) engaged = f.ENGN_tacrad[e] > 2.0f * v.RSC_idlespeed_ENGN;
        else if (t == 2 || t == 8) engaged = f.ENGN_N1_[e] > 1.0f;
    }

    // 2-3. The clutch switch of a piston engine slips its clutch in over 50 s.
    float hi = 1.5f * tmax, lo = -1.5f * tmax;
    if (!engaged && !v.has_prerotate) hi = lo = 0.0f;
    if (v.props_linked && !v.has_prerotate) lo = 0.0f;   // drives the shaft, is never driven by it
    if ((t == 0 || t == 1) && v.prop_clutch_EQ[e] && v.has_clutchswitch) {
        set.clutch_rat[e] = fltlim(set.clutch_rat[e] + (set.clutch_trq_engag ? 0.02f : -0.02f) * dt, 0.0f, 1.0f);
        hi = 1.5f * set.clutch_rat[e] * tmax;
        if (!v.props_linked) lo = -1.5f * set.clutch_rat[e] * tmax;
    }
    // A broken shaft passes nothing, whatever the clutch allows: this rule comes last.
    if (f.fail_stat[FAIL_PROP_SHAFT + e] == FLT_FAILED) hi = lo = 0.0f;

    // 4-5.
    const float redline = fltfloor(v.RSC_redline_ENGN, 0.01f);
    const float c = fltlim(f.ENGN_TRQ_nm[e] + 10.0f * tmax * (f.ENGN_tacrad[e] - shaft) / redline, lo, hi);
    const float inertia = inertia_floor(v.mi_engn_rpm[e] * (v.inertia_rat_prop != 0.0f ? v.inertia_rat_prop : 1.0f));
    f.ENGN_omegadot[e] = (f.ENGN_TRQ_nm[e] - c) / inertia;
    f.ENGN_tacrad[e] += f.ENGN_omegadot[e] * dt;

    // 6. A fully engaged clutch locks the engine to the shaft rather than let the stiff
    //    coupling overshoot it.
    if (set.clutch_rat[e] > 0.99f) {
        const int past_up = f.ENGN_omegadot[e] > 0.0f && f.ENGN_tacrad[e] > shaft && hi > 0.0f;
        const int past_down = f.ENGN_omegadot[e] < 0.0f && f.ENGN_tacrad[e] < shaft && lo < 0.0f;
        if (past_up || past_down) f.ENGN_tacrad[e] = shaft;
    }

    // 7.
    const float sign = f.POINT_tac_rad[e] < 0.0f ? -1.0f : 1.0f;
    return c - v.trans_loss * tmax * sign;
}

static void dump_engine(int e)
{
    const flt_struct& f = flt[0];
    CYC_banner();
    cyc << "\xA5\xA5\xA5" "ENGINE #" << e + 1 << "\n";
    CYC_banner();
    cyc.width(0);
    cyc << "   throttle=";
    cyc.width(7);
    cyc.precision(4);
    cyc << f.CONT_thro_use[e] << " ratio.\n";
    cyc << "   omega   =";
    cyc.width(7);
    cyc.precision(2);
    cyc << f.ENGN_tacrad[e] << " rad/sec.\n";
    cyc << "   torque  =";
    cyc.width(10);
    cyc << f.ENGN_TRQ_nm[e] << " N-m.\n";
    cyc << "   power   =";
    cyc.width(10);
    cyc << f.ENGN_power[e] << " W.\n";
}

void do_all_props()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const int points = intlim(v.num_thrustpoints, 0, VEH_ENGINES);
    const float dt = mnw.prd_FM;
    int exists[VEH_ENGINES] = {};
    for (int e = 0; e < points; e++) exists[e] = have_this_part(0, e, 6);

    // 1-2. Lift fans and pre-rotators run on the power the jets set aside.
    int fans = 0, prerot = 0;
    for (int e = 0; e < points; e++) {
        if (is_lift_fan(e)) fans++;
        else if (is_prerotated(e)) prerot++;
    }
    const float redline = fltfloor(v.RSC_redline_ENGN, 0.01f);
    const float ceiling = fabsf(1.5f * v.thrust_max * v.lift_fan_rat * 340.0f / redline);
    for (int e = 0; e < points; e++) {
        const int fan = is_lift_fan(e);
        if (!fan && !is_prerotated(e)) continue;
        f.ENGN_power[e] = fan ? f.lift_fan_total_power / (float)fans : f.pre_rot_total_power / (float)prerot;
        f.ENGN_tacrad[e] = f.POINT_tac_rad[e];
        const float w = f.ENGN_tacrad[e] > 1.0f ? f.ENGN_tacrad[e] : 1.0f;   // 1 or less counts as 1
        f.ENGN_TRQ_nm[e] = fltlim(f.ENGN_power[e] / w, -ceiling, ceiling);
        f.ENGN_N1_[e] = 100.0f * f.ENGN_tacrad[e] / redline;
    }

    // 3.
    for (int e = 0; e < points; e++)
        if (have_this_part(0, e, 1)) f.ENGN_power[e] = f.ENGN_TRQ_nm[e] * f.ENGN_tacrad[e];

    if (v.props_linked) {
        // 4. One shaft: the drive of every engine against the drag and inertia of every
        //    disc, seen from the engine side.
        const float w0 = f.POINT_tac_rad[0] * gear(0);
        float drive = 0.0f, drag = 0.0f, inertia = 0.01f;
        for (int e = 0; e < points; e++)
            if (have_this_part(0, e, 1) && v.engn_type[e] != 7) drive += get_clutch_trq(e, w0);
        for (int e = 0; e < points; e++) {
            if (!exists[e] || is_lift_fan(e) || is_prerotated(e)) continue;
            drag += f.POINT_drag_TRQ[e] / gear(e);
            inertia += disc_mi(e) / (gear(e) * gear(e));
        }
        for (int e = 0; e < points; e++) {
            if (!exists[e] || !is_prerotated(e)) continue;
            float frac = 0.0f;
            if (set.pre_rotating) {
                const float lim = set.pre_rotate_level ? 1.5f : 0.5f;
                frac = fltlim(w0 / gear(e) + 0.85f - f.POINT_tac_rad[e], -lim, lim);
            }
            const float trq = v.trq_max_eng * frac;
            drive -= trq;
            f.POINT_driv_TRQ[e] = trq * gear(e);
        }
        const float step = (drive - drag) / inertia * dt;
        for (int e = 0; e < points; e++) {
            if (!exists[e] || is_lift_fan(e) || is_prerotated(e)) continue;
            if (v.prop_type[e] == 5 && f.fail_stat[FAIL_TAIL_ROTOR] == FLT_FAILED) {
                f.POINT_tac_rad[e] = 0.0f;
                f.POINT_driv_TRQ[e] = 0.0f;
                continue;
            }
            f.POINT_driv_TRQ[e] = ((w0 + step) / gear(e) - f.POINT_tac_rad[e]) / dt * disc_mi(e) + f.POINT_drag_TRQ[e];
        }
    } else {
        // 5. Each disc on its own clutch; tip rockets drive their rotor themselves.
        for (int e = 0; e < points; e++) {
            if (!exists[e] || is_lift_fan(e)) continue;
            f.POINT_driv_TRQ[e] = v.engn_type[e] == 7 || e >= v.num_engines
                                      ? 0.0f
                                      : get_clutch_trq(e, f.POINT_tac_rad[e] * gear(e)) * gear(e);
        }
    }

    // 6.
    for (int e = 0; e < points; e++)
        if (exists[e] && is_lift_fan(e)) f.POINT_driv_TRQ[e] = f.ENGN_TRQ_nm[e];

    // 7. Disc speeds, and the drive's reaction on the airframe through the disc's cants.
    for (int e = 0; e < points; e++) {
        if (!exists[e]) continue;
        f.POINT_omega_dot[e] = (f.POINT_driv_TRQ[e] - f.POINT_drag_TRQ[e]) / disc_mi(e);
        f.POINT_tac_rad[e] += f.POINT_omega_dot[e] * dt;
        const float T = f.POINT_driv_TRQ[e] * v.prop_dir[e];
        const float cv = f.vert_disc_cant_cyclic[e] * con.degtorad, cs = f.side_disc_cant_cyclic[e] * con.degtorad;
        f.L -= T * cosf(cv) * cosf(cs);
        f.N += T * sinf(cv) * cosf(cs);
        f.M += T * sinf(cs);
    }

    // 8-9.
    if (mnw.cyc_out)
        for (int e = 0; e < points; e++)
            if (have_this_part(0, e, 1)) dump_engine(e);
    for (int e = 0; e < points; e++)
        if (exists[e]) do_a_prop(e);
}
