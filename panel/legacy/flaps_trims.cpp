// The legacy panel's flap handle with its detents, the flap indicators, the trim wheels
// and the trim indicators.
#include <cmath>

#include "aircraft/acf_parts.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/control_legends.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

namespace {

enum wheel_kind { ELEV, ROTR, RUDD, AILN, NO_WHEEL };

// A wheel's turning, shared by every slot of its type: the phase 0..3 (two looks and a
// blank), its step a frame, the moment it stops, and the acting pass that last stepped it.
struct wheel_struct {
    float phase_rot, del_rot, time_rot;
    unsigned stepped;
};
wheel_struct wheels[4];

constexpr int wheel_type[4] = {66, 72, 68, 70};

wheel_kind wheel_of(int type)
{
    switch (type) {
    case 66: return ELEV;
    case 72: return ROTR;
    case 68: return RUDD;
    case 70: return AILN;
    default: return NO_WHEEL;
    }
}

bool code_direction(int code, wheel_kind* k, int* dir)
{
    switch (code) {
    case 24: *k = ELEV, *dir = 1; return true;
    case 26: *k = ELEV, *dir = -1; return true;
    case 27: *k = ROTR, *dir = 1; return true;
    case 28: *k = ROTR, *dir = -1; return true;
    case 29: *k = RUDD, *dir = -1; return true;
    case 31: *k = RUDD, *dir = 1; return true;
    case 32: *k = AILN, *dir = -1; return true;
    case 34: *k = AILN, *dir = 1; return true;
    default: return false;
    }
}

// A press acts at once, then every frame once held past the auto-repeat delay.
int wheel_box(float x1, float y1, float x2, float y2)
{
    if (!OLD_in_ins_box(x1, y1, x2, y2)) return 0;
    mnw.cursor_type = 10;
    if (!pan_acting) return 0;
    return mnw.delay_dragging ? mnw.now_dragging != 0 : mnw.mouse_clicked != 0;
}

// The trim over its limit on the side in use; centred where that limit is 0.
float over_limit(float trim, float lo, float hi)
{
    const float lim = trim > 0.0f ? hi : lo;
    return lim == 0.0f || !std::isfinite(trim) ? 0.0f : trim / lim;
}

void flap_handle()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float s = ins_size;
    const float sdim = fltmax2(OLD_FLAP_TRAVEL * s, 0.0f);
    if (pan_acting && std::isnan(f.flap_rqst)) f.flap_rqst = 0.0f;
    if (OLD_but_mouse_region(-12, -OLD_FLAP_TRAVEL, 12, OLD_FLAP_TRAVEL, 1) && pan_acting)
        f.flap_rqst = sdim == 0.0f ? 0.5f : fltlim(1.0f - (mnw.my - mnw.win_y + sdim) / (2.0f * sdim), 0.0f, 1.0f);
    if (pan_acting) {   // the request always rests on a detent, the lower of two as near
        const int last = flap_full_detent(v);
        const float dn0 = v.flap_dn[0], span = v.flap_dn[last] - dn0;
        float req = 0.0f, del_min = 9.9f;
        for (int e = 0; e <= last; e++) {
            const float rat = span == 0.0f ? 0.5f : (v.flap_dn[e] - dn0) / span;
            const float del = std::fabs(rat - f.flap_rqst);
            if (del < del_min) req = rat, del_min = del;
        }
        f.flap_rqst = req;
    }
    OLD_plot_INS_handle(0, fltlim(sdim - 2.0f * sdim * f.flap_rqst, -sdim, sdim), 0);
}

void flap_dial()
{
    const veh_struct& v = veh[0];
    float lo_val = 0, lo_ang = 0, hi_val = 1, hi_ang = 135;
    if (v.cus_rnd_use[22]) {
        lo_val = v.cus_rnd_lo_val[22], hi_val = v.cus_rnd_hi_val[22];
        lo_ang = v.cus_rnd_lo_ang[22], hi_ang = v.cus_rnd_hi_ang[22];
    }
    const float r = flt[0].flap_rat;
    float ang = (lo_ang + hi_ang) * 0.5f;
    if (lo_val != hi_val) {
        ang = lo_ang + (r - lo_val) * (hi_ang - lo_ang) / (hi_val - lo_val);
        ang = std::isnan(ang) ? lo_ang : fltlim(ang, fltmin2(lo_ang, hi_ang), fltmax2(lo_ang, hi_ang));
    }
    OLD_plot_INS_needle(0, 0, ang, 51);
}

void trim_indicator(int type)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float s = ins_size;
    switch (type) {
    case 67: OLD_plot_INS_handle(7, -over_limit(f.elev_trim, v.min_trim_elev, v.max_trim_elev) * OLD_TRIM_PITCH_SPAN * s, 0); break;
    case 69: OLD_plot_INS_handle(over_limit(f.rudd_trim, v.min_trim_rudd, v.max_trim_rudd) * OLD_TRIM_SIDE_SPAN * s, -6, 0); break;
    case 71: OLD_plot_INS_handle(over_limit(f.ailn_trim, v.min_trim_ailn, v.max_trim_ailn) * OLD_TRIM_SIDE_SPAN * s, -6, 0); break;
    case 73: {
        const float r = std::isfinite(f.rotr_trim) ? f.rotr_trim : 0.0f;
        OLD_plot_INS_handle(6, 20.0f - 40.0f * r * s, 0);
        break;
    }
    default: break;
    }
}

}  // namespace

void OLD_update_flaps()
{
    switch (ins_type) {
    case 65: {
        const float s = ins_size;
        OLD_plot_INS_handle(0, 30.0f * s + flt[0].flap_rat * (-26.0f * s - 30.0f * s), 0);
        break;
    }
    case 453: flap_dial(); break;
    case 62: case 63: case 64: flap_handle(); break;
    default: break;
    }
}

void OLD_update_trims(int joy_button, int continuous_press)
{
    wheel_kind k = NO_WHEEL;
    int dir = 0;
    const bool by_code = code_direction(joy_button, &k, &dir);
    if (by_code) ins_type = wheel_type[k];
    k = wheel_of(ins_type);
    if (k == NO_WHEEL) {
        if (joy_button < 0) trim_indicator(ins_type);
        return;
    }
    // keys and buttons act in the frame they come; the panel in its acting pass
    const float dt = by_code ? mnw.prd_FM : pan_dt;
    const float del = continuous_press ? 0.05f * dt : 0.0005f;
    wheel_struct& w = wheels[k];
    if (pan_acting && w.stepped != pan_frame && mnw.totl_time < w.time_rot) {   // once a frame, whatever the slots
        w.stepped = pan_frame;
        w.phase_rot += w.del_rot;
        while (w.phase_rot < 0.0f) w.phase_rot += 3.0f;
        while (w.phase_rot > 3.0f) w.phase_rot -= 3.0f;
    }
    if (!by_code) {
        const bool pitch = k == ELEV || k == ROTR;
        if (pitch ? wheel_box(-10, 5, 10, 25) : wheel_box(-25, -10, -5, 10)) dir = -1;
        else if (pitch ? wheel_box(-10, -25, 10, -5) : wheel_box(5, -10, 25, 10)) dir = 1;
    }
    if (dir != 0 && pan_acting) {
        flt_struct& f = flt[0];
        const veh_struct& v = veh[0];
        switch (k) {
        case ELEV: f.elev_trim += (float)dir * del * v.elev_trim_speedrat; break;
        case RUDD: f.rudd_trim += (float)dir * del * v.rudd_trim_speedrat; break;
        case AILN: f.ailn_trim += (float)dir * del * v.ailn_trim_speedrat; break;
        case ROTR: {
            const float r = f.rotr_trim + (float)dir * 0.2f * dt;
            f.rotr_trim = std::isnan(r) ? 0.0f : fltlim(r, 0.0f, 1.0f);
            break;
        }
        case NO_WHEEL: break;
        }
        w.time_rot = mnw.totl_time + 0.5f;
        const float down_rot = (k == ELEV || k == ROTR ? 5.0f : -5.0f) * dt;
        w.del_rot = dir < 0 ? down_rot : -down_rot;
    }
    if (joy_button < 0 && w.phase_rot < 2.0f) {
        const bool pitch = k == ELEV || k == ROTR;
        OLD_plot_INS_handle(pitch ? -2.0f : 0.0f, pitch ? 0.0f : 2.0f, (int)w.phase_rot);
    }
}
