// Engine-control requests and the FADEC predicates.
#include "flightmodel/engine_controls.h"

#include <cmath>
#include "aircraft/acf_parts.h"
#include "shell/in_line.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"

int eng_has_fadec(int p, int e)
{
    const veh_struct& v = veh[p];
    int governed = 0;
    if (v.has_collective) governed = 1;
    if (v.has_prerotate) governed = 0;
    if (v.has_FADECswitch) governed = 1;   // a FADEC switch wins over a pre-rotator
    if (!have_this_part(p, e, 0)) governed = 0;
    const int t = v.engn_type[e];
    if (!(en_is_prop(p, e) || t == 7)) governed = 0;
    return governed;
}

int fadec_is_running(int p, int e)
{
    return set.fadec_on[e] != 0 && flt[p].fail_stat[130 + e] != FLT_FAILED;
}

void set_thro(int e, float value)
{
    const veh_struct& v = veh[0];
    const float ceiling = flt[0].CONT_prop_mode[e] == 3 ? v.throt_max_REV : v.throt_max_FWD;
    if (std::isnan(value)) value = 0.0f;   // from an outside path (network, hardware): closed
    if (value < 0.0f) value = 0.0f;
    if (value > ceiling) value = ceiling;
    flt[0].CONT_thro_ref[e] = value;
}

void set_prop(int e, float value)
{
    const veh_struct& v = veh[0];
    if (value < v.RSC_mingreen_PROP) value = v.RSC_mingreen_PROP;
    else if (value > v.RSC_redline_PROP) value = v.RSC_redline_PROP;
    flt[0].CONT_prop_rsc[e] = value;
}

void set_mixt(int e, float value) { flt[0].CONT_mixt[e] = fltlim(value, 0.0f, 1.0f); }

void set_ptch(int e, float value)
{
    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    float lo = 0.0f, hi = 0.0f;
    switch (f.CONT_prop_mode[e]) {
    case 0: lo = hi = v.feathered_pitch; break;
    case 1: lo = v.min_pitch[e]; hi = v.max_pitch[e]; break;
    case 3: lo = -90.0f; hi = v.min_pitch[e]; break;
    default: break;   // beta and unknown modes: flat pitch
    }
    if (value < lo) value = lo;
    else if (value > hi) value = hi;
    const int pt = v.prop_type[e];
    if (pt == 1 || pt == 4 || pt == 7 || pt == 8) {
        const float step = 45.0f * mnw.prd_FM;   // a governor's pitch-change motor
        f.POINT_pitch_deg_ref[e] = fltlim(value, f.POINT_pitch_deg_ref[e] - step, f.POINT_pitch_deg_ref[e] + step);
    } else {
        f.POINT_pitch_deg_ref[e] = value;
    }
}

void thro_gates(int beta_prop, int rev_thrust, float* upper, float* lower)
{
    *upper = mnw.is_tarnwell ? 0.21f : 0.3f;
    *lower = mnw.is_tarnwell ? 0.17f : 0.2f;
    if (!beta_prop) *upper = 0.25f;
    if (!rev_thrust) *upper = *lower = 0.0f;   // the whole lever is forward
}

float set_thro_prop(float lever, int e, int apply)
{
    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    float upper, lower;
    thro_gates(v.beta_prop_EQ, v.rev_thrust_EQ, &upper, &lower);

    if (apply) {
        if (lever >= upper) {
            f.CONT_prop_mode[e] = 1;
            f.CONT_thro_ref[e] = interp(upper, 0.0f, 1.0f, v.throt_max_FWD, lever, 0);
        } else if (lever >= lower) {
            f.CONT_prop_mode[e] = 2;
            f.CONT_thro_ref[e] = 0.0f;
        } else if (v.rev_thrust_EQ) {
            f.CONT_prop_mode[e] = 3;
            f.CONT_thro_ref[e] = interp(lower, 0.0f, 0.0f, v.throt_max_REV, lever, 0);
        }
    }

    // Ratios of a zero ceiling count as 0: an aircraft without reverse throttle keeps
    // its request at 0 there anyway.
    const float t = f.CONT_thro_ref[e];
    const float t_fwd = v.throt_max_FWD != 0.0f ? t / v.throt_max_FWD : 0.0f;
    const float t_rev = v.throt_max_REV != 0.0f ? t / v.throt_max_REV : 0.0f;
    switch (f.CONT_prop_mode[e]) {
    case 0:
    case 1: return upper + t_fwd * (1.0f - upper);
    case 2: return lower + t_rev * (upper - lower);
    case 3: return lower - t_rev * lower;
    default: return 0.0f;
    }
}
