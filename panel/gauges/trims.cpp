/*
 * Steps the trims of flt[0], draws their wheels and indicators, and records which rocket button is
 * pressed. update_trims has two ways in: a code that decode knows picks the axis, steps it and
 * returns undrawn, while any other code takes the axis from ins_type, hit-tests, steps and then
 * draws. Both leave a step and an end time in wheels, so a trim moved by a key can turn the
 * panel's wheel in a later acting pass.
 */
#include "panel/gauges/trims.h"

#include <cmath>

#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

namespace {

// The values index wheels and wheel_type, so their order must match that table; NO_AXIS lies
// outside both and has to be tested for first.
enum trim_axis { ELEV, ROTR, RUDD, AILN, NO_AXIS };

// The wheel's turning: its frame phase 0..9.99, the step a frame while trimmed and the
// moment the turning stops. One per wheel kind for the whole program.
struct wheel_struct {
    float phase_rot, del_rot, time_rot;
};
wheel_struct wheels[4];

constexpr int wheel_type[4] = {66, 72, 68, 70};

trim_axis axis_of_wheel(int type)
{
    switch (type) {
    case 66: return ELEV;
    case 72: return ROTR;
    case 68: return RUDD;
    case 70: return AILN;
    default: return NO_AXIS;
    }
}

// On false, axis and dir are left untouched: update_trims relies on its own dir of 0 and takes the
// axis from the type instead.
bool decode(int code, trim_axis& axis, float& dir)
{
    switch (code) {
    case 24: axis = ELEV, dir = 1.0f; return true;
    case 26: axis = ELEV, dir = -1.0f; return true;
    case 27: axis = ROTR, dir = 1.0f; return true;
    case 28: axis = ROTR, dir = -1.0f; return true;
    case 29: axis = RUDD, dir = -1.0f; return true;
    case 31: axis = RUDD, dir = 1.0f; return true;
    case 32: axis = AILN, dir = -1.0f; return true;
    case 34: axis = AILN, dir = 1.0f; return true;
    default: return false;
    }
}

// A trim's indicator offset: the trim over its limit on the side in use, centred
// where that limit is 0.
float over_limit(float trim, float lo, float hi)
{
    // A trim of 0.1 against a limit of 0.2 gives 0.5, which type 67 draws 12.5 pixels from centre
    // and type 69 7.5.
    const float lim = trim > 0.0f ? hi : lo;
    return lim == 0.0f || !std::isfinite(trim) ? 0.0f : trim / lim;
}

void draw_indicator(int type)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    switch (type) {
    case 67: plot_ins_overlay(0.0f, -over_limit(f.elev_trim, v.min_trim_elev, v.max_trim_elev) * 25.0f, 0, 0, 1, 0, 0, 1); break;
    case 69: plot_ins_overlay(over_limit(f.rudd_trim, v.min_trim_rudd, v.max_trim_rudd) * 15.0f, 0.0f, 0, 0, 1, 0, 0, 1); break;
    case 71: plot_ins_overlay(over_limit(f.ailn_trim, v.min_trim_ailn, v.max_trim_ailn) * 15.0f, 0.0f, 0, 0, 1, 0, 0, 1); break;
    case 73: plot_ins_overlay(0.0f, 20.0f - f.rotr_trim * 40.0f, 0, 0, 1, 0, 0, 1); break;
    default: break;
    }
}

}  // namespace

void update_trims(int code, int held)
{
    trim_axis axis;
    float dir = 0.0f;
    const bool is_panel = !decode(code, axis, dir);
    if (!is_panel) ins_type = wheel_type[axis];
    const int type = ins_type;
    axis = axis_of_wheel(type);

    if (is_panel && axis != NO_AXIS) {
        const int c = mnw.delay_dragging;
        const bool pitch = axis == ELEV || axis == ROTR;   // wheels turned up and down
        if (but_bool(pitch ? 0.0f : -15.0f, pitch ? 15.0f : 0.0f, 10.0f, c)) dir = -1.0f;
        if (but_bool(pitch ? 0.0f : 15.0f, pitch ? -15.0f : 0.0f, 10.0f, c)) dir = 1.0f;
    }
    // keys and buttons act in the frame they come; the panel acts in its acting pass
    const float dt = is_panel ? pan_dt : mnw.prd_FM;
    // A held control moves with time, so a 0.02 s frame gives 0.001, while a tap is a fixed
    // 0.0005. The rotor case works from dt alone and ignores held.
    const float del = held ? dt * 0.05f : 0.0005f;
    if (dir != 0.0f && axis != NO_AXIS) {
        flt_struct& f = flt[0];
        const veh_struct& v = veh[0];
        switch (axis) {
        case ELEV: f.elev_trim += dir * del * v.elev_trim_speedrat; break;
        case RUDD: f.rudd_trim += dir * del * v.rudd_trim_speedrat; break;
        case AILN: f.ailn_trim += dir * del * v.ailn_trim_speedrat; break;
        case ROTR: f.rotr_trim = fltlim(f.rotr_trim + dir * dt * 0.2f, 0.0f, 1.0f); break;
        case NO_AXIS: break;
        }
        // The end lies a frame ahead because the test before drawing is a strict less-than: with
        // totl_time alone the wheel would not turn in the frame of the step.
        wheels[axis].time_rot = mnw.totl_time + mnw.prd_FM;
        wheels[axis].del_rot = -dir * 20.0f * dt;
    }
    if (!is_panel) return;
    if (axis != NO_AXIS) {
        wheel_struct& w = wheels[axis];
        if (pan_acting && mnw.totl_time < w.time_rot) {
            // Wrapping at 9.99 instead of 10 keeps the truncated frame within 0-9: a phase of 0.1
            // stepped by -0.4 becomes -0.3, then 9.69, and shows frame 9.
            w.phase_rot += w.del_rot;
            while (w.phase_rot < 0.0f) w.phase_rot += 9.99f;
            while (w.phase_rot > 9.99f) w.phase_rot -= 9.99f;
        }
        plot_ins_overlay(0.0f, 0.0f, 0.0f, (int)w.phase_rot, 10.0f, 0, 0, 1);
    } else {
        draw_indicator(type);
    }
}

void update_rocket(int p, int joy_sel, float dt)
{
    if (joy_sel > 0) ins_type = joy_sel;
    const int type = ins_type;
    if (type < 380 || type > 385) return;
    p = intlim(p, 0, ACF_SLOTS - 1);
    const int pressed = but_mouse_region(-12.0f, -12.0f, 12.0f, 12.0f, 1);
    if ((pressed || joy_sel > 0) && pan_acting) {
        flt[p].rocket_mode = type;
        // Renewed while the button stays pressed, so a release needs no call of its own: the time
        // simply runs out.
        flt[p].rocket_timeout = mnw.totl_time + dt;
    }
    if (joy_sel <= 0) plot_ins_overlay(0.0f, 0.0f, 0.0f, pressed ? 1 : 0, 2.0f, 0, 0, 1);
}
