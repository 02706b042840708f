// The legacy panel's single-value gauges: angle-of-attack tape, dial and approach cue,
// the reaction-rocket buttons, the cabin pressurisation selectors and gauges, the water
// lamp column and the autopilot's knots/Mach button. Selections change in the acting
// pass only; the drawing passes draw from them.
#include <cmath>

#include "panel/gauges/electrics.h"
#include "panel/gauges/fuel_cabin_gauges.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

namespace {

// The angle of attack as the gauges show it: faded out below 1 m/s, so a parked
// aircraft's vane reads zero.
float shown_aoa()
{
    const float v = flt[0].V_msc;
    return flt[0].alpha * fltlim(v * v, 0.0f, 1.0f);
}

// Lends one field of the flight record to a gauge and gives it back on every path.
class borrowed {
public:
    borrowed(float* field, float value) : field_(field), kept_(*field) { *field = value; }
    ~borrowed() { *field_ = kept_; }
    borrowed(const borrowed&) = delete;
    borrowed& operator=(const borrowed&) = delete;

private:
    float* field_;
    float kept_;
};

void approach_cue(float a)
{
    const float vso = veh[0].Vso_kts, ias = flt[0].v_ind_kts;
    if (!(ias >= 0.2f * vso && ias <= 2.0f * vso)) return;
    const float opt = 0.6f * veh[0].stall_warn_aoa;
    if (a > opt + 1.0f) OLD_plot_INS_handle(0, 19.0f * ins_size, 0);
    if (a >= opt - 2.0f && a <= opt + 2.0f) OLD_plot_INS_handle(0, 0, 1);
    if (a < opt - 1.0f) OLD_plot_INS_handle(0, -19.0f * ins_size, 2);
}

// A selector knob's step this acting pass: `click` on a click, `rate` per second while
// held past the drag delay, signed by the side of the falling diagonal the mouse is on.
float knob_step(float y, float half, float click, float rate)
{
    const float step = OLD_but_scroll(0, 0, y, half, click, rate, 1);
    return pan_acting ? step : 0.0f;
}

void cabin_alt_selector()
{
    if (pan_acting) {
        const float v = set.cabin_alt_set_ft + knob_step(-19, 15, 10, 250);
        set.cabin_alt_set_ft = std::isfinite(v) ? fltlim(v, 0.0f, 12500.0f) : 0.0f;
        relax_max_alt();
        return;
    }
    knob_step(-19, 15, 0, 0);   // the cursor and hot-spot outline
    OLD_plot_solid_tape_group(-15, 19, set.cabin_alt_set_ft * 0.01f, 3);
    OLD_plot_solid_tape_group(-15, 1, set.max_allowable_alt_ft * 0.01f, 3);
}

void cabin_rate_selector()
{
    const float v = set.cabin_vvi_set_fpm + knob_step(0, 20, 0.1f, 2.5f);
    if (pan_acting) {
        set.cabin_vvi_set_fpm = std::isfinite(v) ? fltlim(v, 250.0f, 2500.0f) : 250.0f;
        return;
    }
    OLD_plot_INS_needle(0, 0, (set.cabin_vvi_set_fpm - 250.0f) * 0.12f - 135.0f, 52);
}

}  // namespace

void OLD_update_AOA()
{
    if (pan_acting) return;
    const float a = shown_aoa();
    switch (ins_type) {
    case 89:
        OLD_plot_clear_tape(0, 1, -13, 9, 0, 58, 0, a * fltlim(flt[0].V_msc, 0.0f, 1.0f), 1, 5, 10, 2, 0, 110);
        return;
    case 378: OLD_plot_INS_needle(0, 0, 90.0f - 6.0f * fltlim(a, -30.0f, 30.0f), 35); return;
    case 437: approach_cue(a); return;
    default: return;
    }
}

void OLD_update_rocket(int p, int /*joy_sel*/, float dt)
{
    if (p < 0 || p >= ACF_SLOTS) return;
    if (ins_type < 380 || ins_type > 385) return;
    // held buttons are seen by every pass; the acting pass alone fires
    if (OLD_but_mouse_region(-12, -12, 12, 12, 1) && pan_acting) {
        flt[p].rocket_mode = ins_type;
        flt[p].rocket_timeout = mnw.totl_time + dt;
    }
}

void OLD_update_cabin_press()
{
    switch (ins_type) {
    case 418: return cabin_alt_selector();
    case 419: return cabin_rate_selector();
    case 420: {
        const borrowed h(&flt[0].h_ind_ft, set.cabin_alt_act_ft);
        OLD_update_altitude();
        return;
    }
    case 421: {
        const borrowed vvi(&flt[0].vvi_ind_fpm, set.cabin_vvi_act_fpm);
        OLD_update_VVI();
        return;
    }
    default: return;
    }
}

void OLD_update_water_quan()
{
    if (pan_acting || !(tot_volt_avail() > 0.1f)) return;
    const float cap = veh[0].m_jettison;
    if (!(cap > 0.0f)) return;
    // well past full the column would leave the panel: a few rows above it are shown
    const float rows = fltlim(9.0f * flt[0].m_jettison / cap, 0.0f, 99.0f);
    const int n = intround(std::isfinite(rows) ? rows : 0.0f);
    const int type = ins_type;
    ins_type = 22;   // the gear lamp's picture
    for (int k = 0; k < n; k++) OLD_plot_INS_handle(0, (-30.0f + 7.5f * (float)k) * ins_size, 1);
    ins_type = type;
}

void OLD_update_but_knots_mach(int auto_call)
{
    if (auto_call == 0 && !(OLD_but_mouse_region(-10, -10, 10, 10, 0) && pan_acting)) return;
    const float k = con.lcl_a * con.msctokts * fltlim(std::sqrt(con.lcl_sig), 0.01f, 1.0f);
    if (!(k > 0.0f) || !std::isfinite(k)) return;   // no speed of sound: the hold as it was
    nav.km_is_mach = !nav.km_is_mach;
    if (nav.km_is_mach) nav.asi_hold_kts_mac /= k;
    else nav.asi_hold_kts_mac *= k;
}
