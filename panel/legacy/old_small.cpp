// The legacy panel's small gauges: engine readouts and square engine gauges, fuel gauges,
// clocks and timers, radio altimeters and thermometers. Buttons, the knob and the
// minimums latch act in the acting pass; the drawing passes only draw.
#include <cmath>
#include <cstdio>

#include "graphics2d/draw2d.h"
#include "graphics2d/panel_font.h"
#include "graphics2d/panel_number.h"
#include "io/sound.h"
#include "panel/gauges/dial_laws.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/vario_energy.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/text_helpers.h"

namespace {

constexpr int SND_MINIMUMS = 49;
constexpr int CAL_SLOTS = 50;

bool drawing() { return !pan_acting; }
bool powered() { return tot_volt_avail() > 0.1f; }
bool press(float x1, float y1, float x2, float y2) { return OLD_but_mouse_region(x1, y1, x2, y2, 0) && pan_acting; }

// A counter's engine, held to the arrays and to the engines the aircraft has.
int held_engine(int en)
{
    const int n = intlim(veh[0].num_engines, 0, 8);
    en = intlim(en, 0, 7);
    return n > 0 ? intlim(en, 0, n - 1) : en;
}

// The needle law with the aircraft's calibration at index cal, when it has one.
struct needle_law {
    float lo_val, lo_ang, hi_val, hi_ang;
};
bool calibrated(int cal) { return cal >= 0 && cal < CAL_SLOTS && veh[0].cus_rnd_use[cal]; }
needle_law law_of(int cal, needle_law d)
{
    if (!calibrated(cal)) return d;
    const veh_struct& v = veh[0];
    return {v.cus_rnd_lo_val[cal], v.cus_rnd_lo_ang[cal], v.cus_rnd_hi_val[cal], v.cus_rnd_hi_ang[cal]};
}
float angle_of(const needle_law& l, float val)
{
    // a lost reading rests on the low stop rather than turning the needle to nowhere
    if (!std::isfinite(val)) val = l.lo_val;
    return dial_lin(l.lo_val, l.lo_ang, l.hi_val, l.hi_ang, val);
}

// A window gauge: its needle pivots below the window it is seen through.
void window_needle(float ang)
{
    const float s = ins_size;
    OGL_scissors(-33 * s, -15 * s, 66 * s, 30 * s);
    OLD_plot_INS_needle(0, -40, ang, 55);
    OGL_scissors_end();
}

// A square engine or fuel gauge: a round dial when the aircraft calibrates it, else a window.
void square_gauge(int cal, float val, float lo_val, float hi_val, int en)
{
    if (!powered()) val = lo_val;
    if (!calibrated(cal)) {
        window_needle(angle_of({lo_val, -30, hi_val, 30}, val));
        return;
    }
    needle_law l = law_of(cal, {lo_val, -30, hi_val, 30});
    if (veh[0].cus_rnd_mirror[cal] && en % 2 == 1) {
        l.lo_ang = 360.0f - l.lo_ang;
        l.hi_ang = 360.0f - l.hi_ang;
    }
    OLD_plot_INS_needle(0, 0, angle_of(l, val), 55);
}

// The outside air, in Celsius or Fahrenheit.
float outside_air(bool fahrenheit)
{
    const float t = con.lcl_T_cel;
    return fahrenheit ? (t + 273.15f) * con.dgktodgr - 459.67f : t;
}

void readout(int type, int en)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const char* label;
    float val;
    int dig, dec = 0;
    switch (type) {
    case 404: label = "RPM:", val = f.POINT_tac_rad[en] * con.rsctorpm, dig = 4; break;
    case 465: label = "RPM:", val = f.ENGN_tacrad[en] * con.rsctorpm, dig = 4; break;
    case 405: label = " N1:", val = f.ENGN_N1_[en], dig = 3; break;
    case 406: label = "MPR:", val = f.ENGN_MPR[en], dig = 4, dec = 2; break;
    case 407: label = "EPR:", val = f.ENGN_EPR[en], dig = 3, dec = 2; break;
    case 408:
        label = "TRQ:", dig = 3;
        val = v.trq_max_eng > 0.0f ? f.ENGN_TRQ_nm[en] / v.trq_max_eng * 100.0f : 0.0f;
        break;
    case 409: label = " FF:", val = f.ENGN_FF_kgs[en] * con.kgstolbs * 3600.0f, dig = 4; break;
    case 410: label = "ITT:", val = f.ENGN_ITT_cel[en], dig = 4; break;
    default: return;
    }
    OLD_OGL_string(46, -24, -4, label, 9999, 110);
    OLD_OGL_number(46, 0, -4, val, dig, dec, 0, 110);
}

// ---- fuel ----

struct tank_struct {
    float cap, now;
    int cal;
};

tank_struct internal_tank(int i)
{
    return {veh[0].m_fuel_tot * veh[0].tank_rat[i], flt[0].m_fuel[i], 18 + i};
}

float fraction(const tank_struct& t) { return t.cap != 0.0f ? t.now / t.cap : 0.0f; }

// The tank the counter names: an internal tank, else a drop tank by station order.
tank_struct tank_of(int* counter)
{
    const veh_struct& v = veh[0];
    const int n = intlim(v.num_tanks, 0, VEH_TANKS);
    const int c = *counter < 0 ? 0 : *counter;
    if (c < n) return internal_tank(c);
    int drops = 0;
    tank_struct drop = {1, 0, 21};
    for (int i = 0; i < 24; i++) {
        const wpn_struct& w = v.wpn[i];
        if (w.type != 23) continue;
        if (drops++ == c - n) {
            const bool released = w.free_flyer && w.action_mode;
            drop = {w.fuel_warhead_mass_max, released ? 0.0f : w.fuel_warhead_mass_now, 21};
        }
    }
    if (drops == 0) {
        *counter = 0;
        return internal_tank(0);
    }
    return drop;
}

void twin_fuel()
{
    const float s = ins_size;
    const tank_struct l = internal_tank(0), r = internal_tank(1);
    const float fl = fraction(l), fr = fraction(r);
    const float al = l.cap != 0.0f && std::isfinite(fl) ? fltlim(135.0f - 90.0f * fl, 45, 135) : 90.0f;
    const float ar = r.cap != 0.0f && std::isfinite(fr) ? fltlim(-135.0f + 90.0f * fr, -135, -45) : -90.0f;
    OGL_scissors(-20 * s, -40 * s, 42 * s, 80 * s);
    OLD_plot_INS_needle(-34, 0, al, 36);
    OLD_plot_INS_needle(34, 0, ar, 36);
    OGL_scissors_end();
}

// ---- clocks ----

int clock_mode = 0;   // 0 the elapsed timer, 1 local time; one for every clock of the panel

// Whole seconds of a time, NaN and negative as 0, within one day.
int whole_seconds(float t) { return std::isfinite(t) && t > 0.0f ? (int)std::fmod(t, 86400.0f) : 0; }

void clock_text(char* out, size_t n, int a, int b)
{
    char x[16], y[16];
    int_to_str(a, x, 2);
    int_to_str(b, y, 2);
    snprintf(out, n, "%s:%s", x, y);
}

// ---- radio altimeters ----

int below = 1;   // under the decision height at the last acting check

float held_ft(float ft) { return std::isfinite(ft) ? fltlim(ft, 0.0f, 2500.0f) : 0.0f; }

void bug_knob()
{
    float& bug = nav.radalt_bug_ft;
    const float rate = held_ft(bug) < 500.0f ? 100.0f : 500.0f;
    // a stalled frame turns the knob by a tenth of a second's worth at most
    const float step = fltlim(OLD_but_scroll(0, 44, -47, 10, 10, rate, 1), -0.1f * rate, 0.1f * rate);
    if (pan_acting) bug = held_ft(bug + step);
}

// ---- stormscope ----

constexpr int STRIKES = 30;
float strike_X[STRIKES], strike_Z[STRIKES], strike_t_exp[STRIKES];   // m, m, s
int next_strike = 0;
int o_inprog = 0;   // a strike was in progress at the last powered stormscope call: a second
                    // stormscope of the frame sees the same strike going on

void record_strike()
{
    const int inprog = atm.strike_stop_time > mnw.totl_time;
    if (inprog && !o_inprog) {
        next_strike = (next_strike + 1) % STRIKES;
        strike_X[next_strike] = atm.strike_xyz[0][0][0];
        strike_Z[next_strike] = atm.strike_xyz[0][0][2];
        strike_t_exp[next_strike] = mnw.totl_time + 60.0f;
    }
    o_inprog = inprog;
}

// ---- thermometers ----

int metric_units = 0;   // the digital thermometer in Celsius

}  // namespace

void OLD_update_mini_eng(int en)
{
    if (!drawing()) return;
    en = held_engine(en);
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const int type = ins_type;
    switch (type) {
    case 324: square_gauge(12, f.ENGN_EGT_cel[en], 0, v.max_EGT_C, en); break;
    case 325: square_gauge(13, f.ENGN_oil_quan[en], 0, 1, en); break;
    case 326: square_gauge(14, f.ENGN_oil_press[en], 0, 1, en); break;
    case 327: square_gauge(15, f.ENGN_oil_temp[en], 0, 1, en); break;
    case 328: {
        const bool volts = set.amm_is_volt_timeout[en] > mnw.totl_time;
        square_gauge(24, volts ? f.ENGN_bat_volt[en] : f.ENGN_bat_amp[en], -1, 1, en);
        break;
    }
    case 412: square_gauge(25, f.ENGN_bat_volt[en], 0, 1, en); break;
    // the window thermometers: both scales run from -40 to +80
    case 352: case 353: window_needle(angle_of({-40, -30, 80, 30}, outside_air(type == 353))); break;
    default: readout(type, en); break;
    }
}

void OLD_update_fuel(int* fen)
{
    const int type = ins_type;
    const tank_struct t = tank_of(fen);
    *fen += type == 349 ? 2 : 1;
    if (!drawing()) return;
    const float rat = fraction(t);
    switch (type) {
    case 347: square_gauge(t.cal, rat, 0, 1, 0); break;
    case 348: OLD_plot_INS_needle(0, 0, angle_of(law_of(t.cal, {0, -135, 1, 135}), rat), 51); break;
    case 349: twin_fuel(); break;
    case 350:
        if (powered()) OLD_OGL_number(45, -19, 0, t.now * con.kgstolbs, 6, 0, 0, 112);
        break;
    default: break;
    }
}

void OLD_update_timer()
{
    if (!powered()) return;
    const int type = ins_type;
    if (type < 343 || type > 346) return;
    const float yb = type <= 344 ? -10.0f : -25.0f;
    if (press(-23, yb - 8, -7, yb + 8)) clock_mode = !clock_mode;
    if (press(7, yb - 8, 23, yb + 8) && clock_mode == 0) {
        if (mnw.timer_running) mnw.timer_running = 0;
        else if (mnw.timr_time == 0.0f) mnw.timer_running = 1;
        else mnw.timr_time = 0.0f;
    }
    if (!drawing()) return;
    char text[40];
    if (clock_mode == 0) {
        const int t = whole_seconds(mnw.timr_time);
        clock_text(text, sizeof text, t / 60, t % 60);
    } else {
        const int t = whole_seconds(mnw.locl_time);
        clock_text(text, sizeof text, t / 3600, t / 60 % 60);
    }
    const bool first_art = type == 343 || type == 345;
    OLD_OGL_string(first_art ? 0 : 45, -15 * ins_size, 4 * ins_size, text, 9999, first_art ? 115 : 113);
}

void OLD_update_radalt()
{
    const int type = ins_type;
    if (type < 334 || type > 336) return;
    const bool live = set.avionics && powered();
    const float h = live ? held_ft(flt[0].y_agl_mtr * con.mtrstoft) : 0.0f;
    if (type == 334) bug_knob();
    const float bug = held_ft(nav.radalt_bug_ft);
    if (pan_acting) {
        nav.radalt_bug_ft = bug;
        // one callout per descent through the setting, however many altimeters
        if (live && h < bug && !below) SOUND_play_buffer(SND_MINIMUMS, 1.0f, 1.0f);
        below = h < bug;
        return;
    }
    const float s = ins_size;
    if (type == 334) {
        OLD_plot_INS_needle(0, 0, radalt_deg(bug), 57);
        OLD_plot_INS_needle(0, 0, radalt_deg(h), 56);
    } else if (type == 335) {
        OLD_plot_clear_tape(0, 1, -13, 9, 0, 58, -999, h, 20, 100, 0.25f * s, 1, 0, 110);
        const float off = (bug - h) * 0.25f;
        if (off >= -54.0f && off <= 54.0f) OGL_fillrect(1, 1.0f, -13 * s, (off - 3.0f) * s, 4 * s, 5 * s);
    } else if (live) {
        if (h < 2500.0f) OLD_OGL_number(45, -26 * s, -4 * s, h, 4, 0, 0, 112);
        OLD_OGL_number(45, 24 * s, -4 * s, bug, 4, 0, 0, 112);
    }
}

void OLD_update_thermo()
{
    const int type = ins_type;
    if (type == 352 || type == 353) {
        OLD_update_mini_eng(0);
        return;
    }
    if (type != 351 || !powered()) return;
    if (press(17, -8, 33, 8)) metric_units = !metric_units;
    if (!drawing()) return;
    OLD_OGL_number(0, -10, -3, outside_air(!metric_units), 3, 0, 1, 115);
    OLD_OGL_string(0, 10, -3, metric_units ? "C" : "F", 9999, 115);
}

void OLD_update_totenergy()
{
    // one audio switch for both panels' variometers; off stops a tone in this frame
    if (press(34, -55, 54, -35)) {
        set.tot_ener_audio = !set.tot_ener_audio;
        if (!set.tot_ener_audio) VARIO_silence();
    }
    const float fpm = VARIO_rate();
    if (!drawing()) return;
    OLD_plot_INS_needle(0, 0, angle_of(law_of(23, {VARIO_LO_FPM, VARIO_LO_DEG, VARIO_HI_FPM, VARIO_HI_DEG}), fpm), 58);
    if (set.tot_ener_audio) OLD_plot_INS_handle(44 * ins_size, -45 * ins_size, 0);
}

void OLD_update_stormscope()
{
    if (!powered()) return;
    if (pan_acting) record_strike();
    if (!drawing()) return;
    const flt_struct& f = flt[0];
    const float psi = f.psi * (float)(M_PI / 180.0);
    for (int i = 0; i < STRIKES; i++) {
        if (!(strike_t_exp[i] > mnw.totl_time)) continue;
        const float dx = strike_X[i] - f.dob_x, dn = f.dob_z - strike_Z[i];
        // a quarter pixel a nautical mile, heading up; NaN fails the range test
        const float r = std::sqrt(dx * dx + dn * dn) * con.mtrstonm * 0.25f * ins_size;
        if (!(r < 44.0f)) continue;
        const float b = std::atan2(dx, dn) - psi;
        OLD_OGL_string(46, r * std::sin(b) - 2.0f, r * std::cos(b) - 2.0f, "+", 9999, 110);
    }
}

void OLD_small_forget()
{
    for (int i = 0; i < STRIKES; i++) strike_X[i] = strike_Z[i] = strike_t_exp[i] = 0.0f;
    next_strike = o_inprog = 0;
    clock_mode = 0;
    below = 1;
    metric_units = 0;
}
