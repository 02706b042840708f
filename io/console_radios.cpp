// The console's radio stack, knobs and autopilot keys, for every console type. 0xFn
// steps down and 0xEn up on the same device. Autopilot keys report a code that an
// outside owner of the autopilot reads; only without one do they act.
#include "io/console_link.h"

#include <cmath>

#include "flightmodel/engine_controls.h"
#include "panel/gauges/dashbool.h"
#include "panel/radios/freq_step.h"
#include "panel/radios/gps_select.h"
#include "panel/radios/transponder.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/in_line.h"

// Decodes radio and autopilot messages. PFC_radio_channel picks the device from the code's low
// four bits and hands the pair to the radios, the knobs or the autopilot keys, which change nav
// directly. The key handlers also return a report code, which it publishes in
// net.last_PFC_auto_button_input. The two statics carry the test button and the arm switch from
// one message to the next, since both work on changes.
static int button_TES;       // the autopilot test button is held
static int old_auto_throt;   // the arm switch at the previous 0x9C message

static void key_command(int n) { APPLICATION_handlekey(2, (unsigned char)mnw.key[n]); }

// Corrects by one turn at most, enough for knob steps of up to 3 degrees: 359 + 3 becomes 2.
// Exactly 0 and exactly 360 both stay as they are.
static float wrap360(float d)
{
    if (d < 0.0f) d += 360.0f;
    if (d > 360.0f) d -= 360.0f;
    return d;
}

// The remainder of a negative number is negative in C++, hence the second step: 10 - 20 gives 990.
static int wrap1000(int f) { return ((f % 1000) + 1000) % 1000; }

static void swap(int* a, int* b)
{
    const int t = *a;
    *a = *b;
    *b = t;
}

// Tuning changes the standby frequency; the active one changes by the swap alone. The swap answers
// to the down code only, so the same value under the up code does not swap back.
static void nav_com(int rx, int dir, int v, bool com, int audio)
{
    if (v == 0x00 || v == 0x02) nav.audio_sel = audio;
    if (v == 0x01 && dir < 0) {
        if (com) swap(&nav.Cfreq[rx], &nav.CfreqSTDBY[rx]);
        else swap(&nav.Nfreq[rx], &nav.NfreqSTDBY[rx]);
    }
    if (v == 0x03 || v == 0x04) {
        int* f = com ? &nav.CfreqSTDBY[rx] : &nav.NfreqSTDBY[rx];
        const int inc = dir * (v == 0x03 ? 1 : 5), part = v == 0x03 ? 1 : 2;
        if (com) COMinc(f, inc, part);
        else NAVinc(f, inc, part);
    }
}

static void radio_stack(int c, int v)
{
    const int dir = (c & 0xF0) == 0xF0 ? -1 : 1;
    switch (c & 0x0F) {
    case 1: nav_com(0, dir, v, false, 0); break;
    case 0: nav_com(0, dir, v, true, 10); break;
    case 3: nav_com(1, dir, v, false, 1); break;
    case 2: nav_com(1, dir, v, true, 11); break;
    case 4:
        if (dir < 0 && v == 0x07) nav.DME_mode = 0;
        if (dir < 0 && v == 0x08) nav.DME_mode = 1;
        if (dir < 0 && v == 0x01) nav.DME_mode = 2;
        // Nfreq[5] has no standby in this decoder, so it is tuned directly.
        if (v == 0x03) NAVinc(&nav.Nfreq[5], dir, 1);
        if (v == 0x04) NAVinc(&nav.Nfreq[5], dir * 5, 2);
        if (dir < 0 && (v == 0x05 || v == 0x06)) nav.DME_01 = v - 0x05;
        // A two-way switch: here the pair of codes means on and off, not a step.
        if (v == 0x09) nav.RMIsel = dir < 0 ? 1 : 0;
        break;
    case 5:
        if (dir < 0 && v == 0x01) swap(&nav.Nfreq[2], &nav.NfreqSTDBY[2]);
        // Steps of 20 and of 1, kept within 0..999: 990 stepped up by 20 gives 10.
        if (v == 0x03) nav.NfreqSTDBY[2] = wrap1000(nav.NfreqSTDBY[2] + dir * 20);
        if (v == 0x04) nav.NfreqSTDBY[2] = wrap1000(nav.NfreqSTDBY[2] + dir);
        break;
    case 7:
        if (dir < 0 && (v == 0x04 || v == 0x09)) update_XPNDR(1);
        // Values 5 to 8 select part 1 to 4 of the transponder code.
        if (v >= 0x05 && v <= 0x08) XPNinc(&nav.transponder, dir, v - 0x04);
        break;
    default: break;
    }
}

static void knob(int c, int v)
{
    const int dir = c == 0xF8 ? -1 : 1;
    // The value's low four bits name the knob, and 0x10 or more means a fast turn: 0xF8 with 0x12
    // turns the heading bug down 3 degrees.
    const int big = v >= 0x10;
    const float deg = dir * (big ? 3.0f : 1.0f);
    // Set by the course knobs, which share the step at the end; the other cases return before it.
    float* course = nullptr;
    switch (v & 0x0F) {
    case 0:
        if (mnw.eq_pfc_center_con)
            nav.radalt_bug_ft = fltlim(nav.radalt_bug_ft + dir * (big ? 25.0f : 1.0f), 0.0f, 2500.0f);
        else
            nav.card_psi_mag[2] = wrap360(nav.card_psi_mag[2] - deg);   // this knob turns the other way
        return;
    case 1: course = &nav.OBS_mag[0]; break;
    case 2: nav.hdg_hold_mag = wrap360(nav.hdg_hold_mag + deg); return;
    case 3:
        nav.baro_setting_HG = fltlim(nav.baro_setting_HG + dir * (big ? 0.01f : 0.005f), 0.0f, 35.0f);
        return;
    // With HSIsel at 2, this knob and the next both turn course 4.
    case 4: course = &nav.OBS_mag[nav.HSIsel == 2 ? 4 : 0]; break;
    case 5: course = &nav.OBS_mag[nav.HSIsel == 2 ? 4 : 1]; break;
    default: return;
    }
    *course = wrap360(*course + deg);
}

// Moves by a hundred, then rounds to a whole one, halves going up for positive values: 1250
// becomes 1400 upwards and 1200 downwards.
static float round_hundreds(float x, int dir) { return roundf((x + dir * 100.0f) / 100.0f) * 100.0f; }

// The same values mean GPS keys without the centre console and speed or altimeter settings with
// it. Only the centre console's 0xF9 messages return a report code, and they do so in addition to
// the action: 0x0D presses key 14 and reports 21.
static int gps_speed_keys(int c, int v)
{
    const int dir = c == 0xF9 ? -1 : 1;
    const int cc = mnw.eq_pfc_center_con;
    if (!cc) {
        if (c == 0xF9 && v == 0x07) nav.OBS_mag[4] = wrap360(nav.gps_crnt_course_true + env.mag_var);
        if (v == 0x0A) update_GPS(dir < 0 ? 3 : -3);
        if (v == 0x0B) update_GPS(dir < 0 ? -2 : 2);
        if (v == 0x0C) update_GPS(dir < 0 ? -1 : 1);
    } else {
        // A Mach target moves by 0.1 or 0.01, a speed in knots by 10 or 1.
        if (v == 0x0B) nav.asi_hold_kts_mac += dir * (nav.km_is_mach ? 0.1f : 10.0f);
        if (v == 0x0C) nav.asi_hold_kts_mac += dir * (nav.km_is_mach ? 0.01f : 1.0f);
        if (c == 0xF9 && v == 0x0A) nav.baro_setting_HG = 29.92f;
    }
    if (c == 0xF9 && v == 0x0D) key_command(14);
    if (c == 0xF9 && v == 0x0E) key_command(15);
    if (v == 0x0F) nav.alt_hold_ft_dial = round_hundreds(nav.alt_hold_ft_dial, dir);
    if (v == 0x10) nav.vvi_hold_fpm = round_hundreds(nav.vvi_hold_fpm, dir);
    if (!cc || c != 0xF9) return 0;
    static const int codes[][2] = {{0x01, 16}, {0x00, 17}, {0x07, 18}, {0x09, 19}, {0x08, 20}, {0x0D, 21}, {0x0E, 22}};
    for (const auto& k : codes)
        if (v == k[0]) return k[1];
    return 0;
}

static int autopilot_key(int c, int v, int owned)
{
    // The up code matters for three values: 1 and 2 report 3 and 5, the numbers code_of leaves
    // out, and 9 ends the test.
    if (c == 0xE6) {
        if (v == 0x01) return 3;
        if (v == 0x02) return 5;
        if (v == 0x09) {
            button_TES = 0;
            return 13;
        }
        return 0;
    }
    static const int code_of[10] = {1, 2, 4, 6, 7, 8, 9, 10, 11, 12};
    if (v < 0 || v > 9) return 0;
    // Before the owned test, so the test button is held and reported with or without an outside
    // owner.
    if (v == 0x09) {
        button_TES = 1;
        return 12;
    }
    if (owned) return code_of[v];
    switch (v) {
    case 0x00:
        // Steps 0, 1, 2 and back to 0; key 9 goes with the return to 0.
        nav.mode_fdir = nav.mode_fdir >= 2 ? 0 : nav.mode_fdir + 1;
        if (nav.mode_fdir == 0) key_command(9);
        break;
    case 0x01: nav.vvi_hold_fpm = fltlim(nav.vvi_hold_fpm - 100.0f, -9900.0f, 9900.0f); break;
    case 0x02: nav.vvi_hold_fpm = fltlim(nav.vvi_hold_fpm + 100.0f, -9900.0f, 9900.0f); break;
    // Limited first, so a mode outside 0..2 still ends in range: 5 counts as 2 and goes to 0.
    case 0x03: nav.mode_fdir = (intlim(nav.mode_fdir, 0, 2) + 1) % 3; break;
    case 0x04: key_command(15); break;
    case 0x05: key_command(11); break;
    case 0x06: key_command(18); break;
    case 0x07: key_command(18); key_command(20); break;
    case 0x08: nav.loc_is_back = !nav.loc_is_back; break;
    default: break;
    }
    return code_of[v];
}

// Takes the switches off the value from the highest down, so the order of the tests matters. With
// 13, 8 reports 23, 4 flips the yaw damper, the remaining 1 leaves ice_all at 0 and counts as
// armed. One code is returned, and a change of the arm switch replaces 23.
static int centre_switches(int v, int owned)
{
    int code = 0;
    v &= 0xFF;
    if (v > 7) {
        v -= 8;
        if (nav.mode_thro == 10 && !owned) nav.mode_thro = 9;
        code = 23;
    }
    if (v > 3) {
        v -= 4;
        set.yaw_damper_on = !set.yaw_damper_on;
    }
    if (v > 1) {
        v -= 2;
        set.ice_all = 1;
    } else {
        set.ice_all = 0;
    }
    const int arm = v != 0;
    // Acts on the change alone: a later message with the switch still on does not set mode 10
    // again after the 8 bit has dropped it to 9.
    if (arm && !old_auto_throt) {
        if (!owned) nav.mode_thro = 10;
        code = 14;
    }
    if (!arm && old_auto_throt) code = 15;
    old_auto_throt = arm;
    return code;
}

void PFC_radio_channel(int c, int v)
{
    const int owned = net.extern_PFC_auto_mode_display != 0;
    int code = 0;
    if ((c & 0xF0) == 0xF0 || (c & 0xF0) == 0xE0) {
        const int dev = c & 0x0F;
        if (dev <= 5 || dev == 7) radio_stack(c, v);
        if (dev == 8) knob(c, v);
        if (dev == 9) code = gps_speed_keys(c, v);
        if (dev == 6) code = autopilot_key(c, v, owned);
        if (c == 0xF9 && v == 0x01 && mnw.eq_pfc_center_con && !owned) {
            // Engine 0 is set first because the others copy the reference it ends up with.
            set_thro(0, 1.0f);
            for (int e = 1; e < intlim(veh[0].num_engines, 0, VEH_ENGINES); e++) set_thro(e, flt[0].CONT_thro_ref[0]);
        }
    }
    if (c == 0x9C && mnw.eq_pfc_center_con) code = centre_switches(v, owned);
    // Repeated on each message pair until the release clears the flag.
    if (button_TES) update_dashbool(455, 0);
    if (code) {
        // The hundreds advance at each report, so the same key pressed twice still changes the
        // number: code 16 after 0 gives 116, then 216. After the nine hundreds they restart at 0,
        // giving 16.
        int r = (net.last_PFC_auto_button_input / 100) * 100 + 100;
        if (r > 999) r = 0;
        net.last_PFC_auto_button_input = r + code;
    }
}
