// The legacy panel pass: slots 0-199 of aircraft 0, each handed to its family with the
// instance it serves, and the small instruments the pass draws itself. It runs in the
// acting pass and in every drawing pass (panel/gauges/panel_pass.h): only the acting
// pass acts, only the drawing passes draw.
#include <cmath>
#include <cstring>

#include "graphics2d/draw2d.h"
#include "graphics2d/panel_font.h"
#include "graphics2d/panel_number.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/random.h"

namespace {

constexpr int LEGACY_SLOTS = 200;   // the older aircraft files' panel: the upper 100 slots are not its own

// Counters that hand out one engine per copy in slot order, each from 0 every pass.
enum {
    C_FADEC, C_GEN, C_INV, C_PUMP, C_IGNITION, C_IGNITER, C_SHOWVOLT, C_IDLE,
    C_THRO, C_PROP, C_MIXT, C_HEAT, C_COWL,
    C_EGT, C_OIL_QUAN, C_OIL_PRESS, C_OIL_TEMP, C_BATT_AMPS, C_BATT_VOLT,
    C_ANN_FUEL_PRESS, C_ANN_OIL_PRESS, C_ANN_OIL_TEMP, C_ANN_INV, C_ANN_GEN, C_ANN_CHIP, C_ANN_FIRE, C_ANN_IGNITE,
    NUM_CTR
};

struct pass_struct {
    int ctr[NUM_CTR] = {};
    int gear = 67;       // the gear legs are entries 67-72 of the gear arrays
    int hits = 0;        // two highway views, then the first again
    int eng[8];          // get_next_eng's, one per quantity: PRP, N1, MP, EPR, torque, FF, ITT, engine RPM
    int dig_eng[8];      // the same for the digital engine elements
    int eng_fuel = 0;    // stepped by the fuel gauges themselves
    pass_struct()
    {
        for (int& c : eng) c = -1;
        for (int& c : dig_eng) c = -1;
    }
};

// The copy's engine, then the counter steps on over the engines; without engines every
// copy gets 0, which every engine array can take.
int take(int* c)
{
    const int n = intlim(veh[0].num_engines, 0, 8);
    const int en = n > 0 ? intlim(*c, 0, n - 1) : 0;
    *c = n > 0 ? (en + 1) % n : 0;
    return en;
}

bool in(int t, int lo, int hi) { return t >= lo && t <= hi; }

bool dashbool_plain(int t)
{
    if (in(t, 1, 8) || in(t, 10, 21) || in(t, 24, 30) || t == 37 || t == 38) return true;
    if (t == 369 || t == 370 || in(t, 387, 389) || in(t, 393, 396) || t == 398 || t == 403 || in(t, 414, 417))
        return true;
    if (in(t, 422, 433) || t == 436 || t == 438 || t == 439 || t == 446 || t == 450) return true;
    return in(t, 455, 457) || t == 459 || in(t, 466, 473);
}

// The switches of one engine each; -1 for the others.
int dashbool_counter(int t)
{
    switch (t) {
    case 9: return C_FADEC;
    case 31: return C_GEN;
    case 32: return C_INV;
    case 33: return C_PUMP;
    case 34: case 35: return C_IGNITION;
    case 411: return C_IDLE;
    case 413: return C_SHOWVOLT;
    case 447: return C_IGNITER;
    default: return -1;
    }
}

int mini_eng_counter(int t)
{
    switch (t) {
    case 324: return C_EGT;
    case 325: return C_OIL_QUAN;
    case 326: return C_OIL_PRESS;
    case 327: return C_OIL_TEMP;
    case 328: return C_BATT_AMPS;
    default: return C_BATT_VOLT;   // 412
    }
}

int annunciator_counter(int t)
{
    if (t == 386) return C_ANN_IGNITE;
    return C_ANN_FUEL_PRESS + (t - 360);   // 360-366 in counter order
}

// ---- the inline instruments ----

bool drawing() { return !pan_acting; }

void tail_number()
{
    if (!drawing()) return;
    char text[sizeof veh[0].tailnum + 1];
    const size_t n = strnlen(veh[0].tailnum, sizeof veh[0].tailnum);
    memcpy(text, veh[0].tailnum, n);
    text[n] = 0;
    OLD_OGL_string(6, -16, -4, text, 9999, 100);
}

// A box that reacts as the panel's buttons do, drawing nothing of its own.
bool pressed(int constant_drag) { return OLD_but_mouse_region(-10, -10, 10, 10, constant_drag) && pan_acting; }

void starter_button(pass_struct& p)
{
    const int en = take(&p.ctr[C_IGNITION]);
    if (pressed(1)) set.start_time[en] = mnw.totl_time + 2.0f * mnw.prd_FM;   // two more frames of cranking
}

void mute_button(int32_t* working)
{
    if (pressed(0)) *working = 0;
}

// One speed a frame however many trend slots: the acting pass steps it, the drawing
// passes show what it found.
float old_v_ind = 0.0f, v_trend = 0.0f;
bool v_seen = false;
unsigned v_frame = 0;

void airspeed_trend()
{
    const float v = flt[0].v_ind_kts;
    if (pan_acting) {
        if (v_frame != pan_frame || !v_seen) {
            if (!v_seen || !std::isfinite(old_v_ind)) old_v_ind = v;
            const float a = mnw.prd_FM > 0.0f ? (v - old_v_ind) / mnw.prd_FM : 0.0f;
            v_trend = std::isfinite(a) ? a : 0.0f;
            old_v_ind = v;
            v_seen = true;
            v_frame = pan_frame;
        }
        return;
    }
    const float s = ins_size;
    const float y = fltlim(4.0f * v_trend * s, -62.0f * s, 62.0f * s);
    OGL_line(54, 1.0f, 0, 0, 0, y);
    OGL_line(54, 1.0f, -4, y, 4, y);
}

// Local time of day, held to one day.
float day_seconds()
{
    const float t = mnw.locl_time;
    if (!std::isfinite(t)) return 0.0f;
    const float d = std::fmod(t, 86400.0f);
    return d < 0.0f ? d + 86400.0f : d;
}

void clock(int type)
{
    if (!drawing()) return;
    const float t = day_seconds();
    const float h = t / 3600.0f;
    const float m = t / 60.0f - 60.0f * std::trunc(h);
    const float sec = t - 3600.0f * std::trunc(h) - 60.0f * std::trunc(m);
    if (type == 342) {
        // twelve months of thirty days, as the world clock counts its year
        const int day = intlim(mnw.locl_date_jan1, 0, 359);
        OLD_OGL_number(45, -12, 11, (float)(day / 30 + 1), 2, 0, 0, 114);
        // whole numbers: the renderer rounds, and the hour and minute show their whole part
        OLD_OGL_number(45, 2, 11, (float)(day % 30 + 1), 2, 0, 0, 114);
        OLD_OGL_number(45, -12, -22, std::trunc(h), 2, 0, 0, 114);
        OLD_OGL_number(45, 2, -22, std::trunc(m), 2, 0, 0, 114);
    }
    OLD_plot_INS_needle(0, 0, h * 30.0f, 35);
    OLD_plot_INS_needle(0, 0, m * 6.0f, 36);
    OLD_plot_INS_needle(0, 0, sec * 6.0f, 37);
}

void hour_meter()
{
    const int len = (int)strnlen(veh[0].path, sizeof veh[0].path);
    OLD_plot_solid_tape_group(-15, -6, flt_seedrand(0, 1000, len) + mnw.totl_time / 360.0f, 4);
}

void marker_lamps()
{
    const float s = ins_size;
    if (nav.OM_lit) OLD_plot_INS_handle(-11.0f * s, 0, 0);
    if (nav.MM_lit) OLD_plot_INS_handle(0, 0, 1);
    if (nav.IM_lit) OLD_plot_INS_handle(11.0f * s, 0, 2);
}

bool inline_instrument(int t, pass_struct& p)
{
    const flt_struct& f = flt[0];
    switch (t) {
    case 0: tail_number(); return true;
    case 36: starter_button(p); return true;
    case 101: OLD_plot_INS_needle(0, 0, f.TR_roll_ind_deg + 90.0f, 9); return true;
    case 102: OLD_plot_INS_needle(0, 0, f.TR_hdng_ind_deg, 10); return true;
    case 103: case 104: case 105: OLD_plot_INS_handle(-f.slip_ind_deg * ins_size, 0, 0); return true;
    case 213: case 214: marker_lamps(); return true;
    case 329: OLD_plot_INS_needle(0, 0, f.g_nrml * 17.0f - 90.0f, 59); return true;
    case 330: OLD_plot_clear_tape(0, 1, -13, 9, 0, 57, -999, f.g_nrml, 0.5f, 1, 20, 2, 0, 110); return true;
    case 338: OLD_plot_INS_needle(0, 0, f.vacuum * 225.0f - 180.0f, 52); return true;
    case 339:
        if (tot_volt_avail() > 0.1f && f.stall_warning) OLD_plot_INS_handle(0, 0, 0);
        return true;
    case 340: case 341: case 342: clock(t); return true;
    case 354: hour_meter(); return true;
    case 377: mute_button(&nav.marker_audio_working); return true;
    case 379: mute_button(&nav.gear_audio_working); return true;
    case 445: airspeed_trend(); return true;
    default: return false;
    }
}

// ---- the dispatch ----

void radio_head(int t)
{
    const int ff = t % 2 == 0 ? 1 : 0;   // the second code of each pair is the flip-flop art
    switch (t) {
    case 215: case 216: OLD_update_navcomadf(0, 1, 0, 0, ff); break;
    case 217: case 218: OLD_update_navcomadf(1, 1, 0, 0, ff); break;
    case 219: case 220: OLD_update_navcomadf(0, 0, 1, 0, ff); break;
    case 221: case 222: OLD_update_navcomadf(1, 0, 1, 0, ff); break;
    case 223: case 224: OLD_update_navcomadf(0, 1, 1, 0, ff); break;
    case 225: case 226: OLD_update_navcomadf(1, 1, 1, 0, ff); break;
    case 227: case 228: OLD_update_navcomadf(2, 0, 0, 1, ff); break;
    case 229: case 230: OLD_update_navcomadf(3, 0, 0, 1, ff); break;
    default: OLD_update_navcomadf(0, 1, 1, 1, 1); break;   // 231, 474
    }
}

void dispatch(int t, pass_struct& p)
{
    if (inline_instrument(t, p)) return;
    if (dashbool_plain(t)) {
        OLD_update_dashbool(-1, 0);
    } else if (t == 22 || t == 23) {
        const int leg = p.gear;
        p.gear = leg >= 72 || leg < 67 ? 67 : leg + 1;
        OLD_update_dashbool(-1, leg);
    } else if (const int c = dashbool_counter(t); c >= 0) {
        OLD_update_dashbool(-1, take(&p.ctr[c]));
    } else if (in(t, 39, 46) || t == 375) {
        OLD_update_rhe();
    } else if (in(t, 47, 61) || t == 458) {
        static const int family[9] = {C_THRO, C_THRO, C_PROP, C_PROP, C_MIXT, C_MIXT, C_HEAT, C_HEAT, C_COWL};
        const int en = in(t, 47, 55) ? take(&p.ctr[family[t - 47]]) : 0;
        OLD_update_econs(en, t == 55 ? 49 : 76);
    } else if (in(t, 62, 65) || t == 453) {
        OLD_update_flaps();
    } else if (in(t, 66, 73)) {
        OLD_update_trims(-1, mnw.delay_dragging);
    } else if (in(t, 74, 88)) {
        OLD_update_airspeed();
    } else if (t == 89 || t == 378 || t == 437) {
        OLD_update_AOA();
    } else if (in(t, 90, 93) || t == 448 || t == 460) {
        OLD_update_arthoriz();
    } else if (in(t, 94, 100)) {
        OLD_update_altitude();
    } else if (in(t, 106, 108)) {
        OLD_update_compass();
    } else if (in(t, 109, 121) || t == 479) {
        OLD_update_DG_HSI();
    } else if (in(t, 122, 130) || t == 440) {
        OLD_update_VVI();
    } else if (t == 131 || t == 480 || t == 482) {
        OLD_update_VOR_GS(0);
    } else if (t == 132 || t == 481 || t == 483) {
        OLD_update_VOR_GS(1);
    } else if (in(t, 133, 156)) {
        OLD_update_RMI_ADF();
    } else if (in(t, 166, 184) || t == 451 || t == 452 || t == 484) {
        OLD_update_EFIS_element();
    } else if (in(t, 185, 187) || in(t, 371, 373) || t == 331 || t == 333) {
        OLD_update_EFIS_map();
    } else if (t == 188) {
        OLD_update_orb_prim();
    } else if (t == 189) {
        OLD_update_orb_horz();
    } else if (t == 190) {
        OLD_update_orb_vert();
    } else if (t == 191) {
        const int view = p.hits;
        p.hits = view == 0 ? 1 : 0;
        OLD_update_HITS(view);
    } else if (t == 192) {
        OLD_update_EFIS_mode();
    } else if (in(t, 193, 205)) {
        OLD_update_ECAM_display();
    } else if (in(t, 206, 210)) {
        OLD_update_ECAM_mode();
    } else if (t == 211 || t == 212) {
        OLD_update_rad_audiopanel();
    } else if (in(t, 215, 231) || t == 474) {
        radio_head(t);
    } else if (in(t, 232, 234)) {
        OLD_update_GPS(0);
    } else if (in(t, 235, 238) || t == 454) {
        OLD_update_DME();
    } else if (in(t, 239, 241) || t == 475) {
        OLD_update_xpndr(0);
    } else if (in(t, 242, 293) || in(t, 399, 402) || in(t, 441, 444)) {
        OLD_update_otto();
    } else if (in(t, 294, 321) || in(t, 461, 464)) {
        // one counter per quantity: its four codes lie 7 apart (294, 301, 308, 315 ...)
        const int q = in(t, 461, 464) ? 7 : (t - 294) % 7;
        OLD_update_eng_asi(t, 0, 0, get_next_eng(&p.eng[q]), 0);
    } else if (t == 322 || t == 323) {
        OLD_update_eng_asi(t, 0, 0, 0, 0);
    } else if (in(t, 324, 328) || t == 412) {
        OLD_update_mini_eng(take(&p.ctr[mini_eng_counter(t)]));
    } else if (in(t, 404, 410) || t == 465) {
        OLD_update_mini_eng(get_next_eng(&p.dig_eng[t == 465 ? 7 : t - 404]));
    } else if (t == 332) {
        OLD_update_stormscope();
    } else if (in(t, 334, 336)) {
        OLD_update_radalt();
    } else if (t == 337 || t == 397) {
        OLD_update_totenergy();
    } else if (in(t, 343, 346)) {
        OLD_update_timer();
    } else if (in(t, 347, 350)) {
        OLD_update_fuel(&p.eng_fuel);
    } else if (in(t, 351, 353)) {
        OLD_update_thermo();
    } else if (in(t, 355, 359) || t == 367 || t == 376) {
        OLD_update_annunciator(0);
    } else if (in(t, 360, 366) || t == 386) {
        OLD_update_annunciator(take(&p.ctr[annunciator_counter(t)]));
    } else if (t == 368) {
        OLD_update_annunciator(-1);
    } else if (t == 374 || t == 390) {
        OLD_update_FMS();
    } else if (in(t, 380, 385)) {
        OLD_update_rocket(0, -1, 2.0f * mnw.prd_FM);
    } else if (in(t, 418, 421)) {
        OLD_update_cabin_press();
    } else if (t == 435) {
        OLD_update_HITS(0);
    } else if (t == 449) {
        OLD_update_water_quan();
    } else if (t == 476) {
        OLD_update_but_knots_mach(0);
    } else if (t == 477) {
        OLD_update_planet();
    } else if (t == 478) {
        OLD_update_heading_bug();
    }
    // every other code (the blank bezels, the handle ends, the weapon console, 485 up)
    // leaves its slot blank
}

}  // namespace

void OLD_ins_loop()
{
    const veh_struct& v = veh[0];
    pass_struct p;
    if (pan_acting)
        for (int i = 0; i < LEGACY_SLOTS; i++)
            if (v.ins_type[i] == 189 && v.ins_size[i] > 0.0f && std::isfinite(v.ins_size[i])) {
                OLD_orb_horz_step();   // this frame's range before any display reads it
                break;
            }
    for (int i = 0; i < LEGACY_SLOTS; i++) {
        const int type = v.ins_type[i];
        if (type == -1) continue;
        // a slot no one could see or reach (a file's or a plug-in's size of 0 or NaN)
        if (!(v.ins_size[i] > 0.0f) || !std::isfinite(v.ins_size[i])) continue;
        ins_index = i;
        ins_type = type;
        ins_size = v.ins_size[i];
        const float x0 = mnw.win_x, y0 = mnw.win_y;
        mnw.win_x += v.ins_x[i];
        mnw.win_y += v.ins_y[i] - mnw.look_up;
        dispatch(type, p);
        mnw.win_x = x0;
        mnw.win_y = y0;
    }
    ins_size = 1.0f;
}

void OLD_ins_loop_forget()
{
    old_v_ind = v_trend = 0.0f;
    v_seen = false;
    v_frame = 0;
}
