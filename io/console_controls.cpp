// The console's flight controls and switches. Every byte reaches both decoders, so
// each acts only on the values it knows. A channel not received keeps its last value.
#include "io/console_link.h"

#include <cmath>

#include "flightmodel/engine_controls.h"
#include "io/joystick.h"
#include "panel/gauges/dashbool.h"
#include "panel/gauges/trims.h"
#include "panel/radios/transponder.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/in_line.h"

// Turns console bytes into flight controls. UTIL_cirrus_read calls PFC_pass_start once, then
// passes each byte with its successor to PFC_2_channel and afterwards alone to PFC_1_channel. A
// control pair goes through analogue, which scales the reading into flt_dat and lets levers or the
// yoke axes write the result, with console_type choosing the lever layout. Trim, brake and starter
// states live in the statics below, so a switch stays held across passes until its release byte
// arrives.
enum { CHANS = 9, TRIM_STEPS_MAX = 199 };

// Kept because twin_jet judges reverse from two levers at once, while a message carries just one
// of them.
static float flt_dat[CHANS];        // the channels' scaled values, kept across passes
static int   trimming_dn, trimming_up;
// Far in the past, so that the first press passes the interval tests.
static float prev_press_time = -1.0e9f, toggle_time = -1.0e9f, off_time = -1.0e9f;
static int   brake_held;            // a 0xD5 has set off_time: every byte drives the brakes
static int   start_switch_engaged[2];
static int   trim_pass_steps;       // trim steps on this pass: cleared by PFC_pass_start

static int console_type() { return mnw.eq_cirrusII_fun ? mnw.eq_cirrusII_fun : mnw.eq_cirrusII_app; }
static int engines() { return intlim(veh[0].num_engines, 0, VEH_ENGINES); }

static void key_command(int n) { APPLICATION_handlekey(2, (unsigned char)mnw.key[n]); }

// Sets the time until which the starter runs: 1 s ahead for engine types 0 and 1, 10 s for the
// others. Calling it again pushes the end forward, which is how a held switch keeps cranking.
static void start_engine(int e)
{
    if (e < 0 || e >= SET_ENGINES) return;
    const int t = veh[0].engn_type[e];
    set.start_time[e] = mnw.totl_time + (t == 0 || t == 1 ? 1.0f : 10.0f);
}

// The trim switch steps once per byte on a 20-per-second pass, as the console expects,
// but a backlog after a stall is held to what one 200-byte read would have decoded.
static void trim_switch()
{
    if (!mnw.puff20 || (!trimming_dn && !trimming_up)) return;
    if (trim_pass_steps >= TRIM_STEPS_MAX) return;
    trim_pass_steps++;
    if (trimming_dn) update_trims(26, mnw.any_key_is_down);
    if (trimming_up) update_trims(24, mnw.any_key_is_down);
}

static void switch_panel(int b)
{
    switch (b) {
    case 0xB0: mnw.timr_time = 0.0f; break;
    case 0xB1: mnw.timer_running = !mnw.timer_running; break;
    case 0xB2: case 0xB4: APPLICATION_handlemenu(7); break;
    case 0xB3: APPLICATION_handlemenu(1200); break;
    case 0xB5:
        // prev_press_time moves even when the press is ignored, so a steady stream of 0xB5 less
        // than 0.1 s apart counts as one press.
        if (mnw.totl_time - prev_press_time > 0.1f) key_command(0);
        prev_press_time = mnw.totl_time;
        break;
    case 0xD4: case 0xC4:
        for (int e = 0; e < engines(); e++) flt[0].CONT_heat[e] = b == 0xD4 ? 1.0f : 0.0f;
        break;
    case 0xD5:
        if (mnw.eq_pfc_brake_tog) {
            // Timed from the last toggle that acted, unlike 0xB5: bytes that keep coming flip the
            // brake again after half a second.
            if (mnw.totl_time - toggle_time > 0.5f) {
                flt[0].parkbrake = flt[0].parkbrake > 0.5f ? 0.0f : 1.0f;
                toggle_time = mnw.totl_time;
            }
        } else {
            // Each 0xD5 extends the brake to one second from now.
            off_time = mnw.totl_time + 1.0f;
            brake_held = 1;
        }
        break;
    case 0xD6: case 0xC6: set.fuel_pump[0] = b == 0xD6; break;
    case 0xD7: case 0xC7: set.ice_pitot_heat = b == 0xD7; break;
    case 0xD9: case 0xC9: set.fuel_pump[1] = b == 0xD9; break;
    case 0xDB: case 0xCB: set.battery = b == 0xDB; break;
    case 0xDC: case 0xCC: set.avionics = b == 0xDC; break;
    case 0xDD: case 0xCD: set.generator[0] = b == 0xDD; break;
    case 0xDE: case 0xCE: set.generator[1] = b == 0xDE; break;
    default: break;
    }
    // Outside the switch, because the release is found by time on whatever byte comes after
    // off_time.
    if (brake_held && !mnw.eq_pfc_brake_tog) flt[0].parkbrake = mnw.totl_time < off_time ? 1.0f : 0.0f;
}

void PFC_pass_start() { trim_pass_steps = 0; }

void PFC_1_channel(int b)
{
    if (console_type() == 12) return;   // a radio stack alone sends no switch bytes
    if (b == 0xD0) trimming_dn = 1;
    if (b == 0xC0) trimming_dn = 0;
    if (b == 0xD1) trimming_up = 1;
    if (b == 0xC1) trimming_up = 0;
    // After the flags are updated, so a release byte already stops the trim.
    trim_switch();
    // Both bytes make the same call, so the test on the handle is what keeps a repeated byte from
    // acting again once the handle has moved.
    if (b == 0xD2 && flt[0].gear_handle == 1) update_dashbool(20, 0);
    if (b == 0xC2 && flt[0].gear_handle == 0) update_dashbool(20, 0);
    if (mnw.eq_pfc_cirrus) switch_panel(b);
}

static float lever(int ch, float raw)
{
    if (mnw.is_tarnwell) return fltlim((127.0f - raw) / 127.0f, 0.0f, 1.0f);
    const float lo = mnw.PFC_thro_min[ch], hi = mnw.PFC_thro_max[ch];
    // No calibrated range yet: half travel, and no division by zero.
    if (lo == hi) return 0.5f;
    return fltlim(fltlim((raw - hi) * 1.1f / (lo - hi) - 0.05f, -0.05f, 1.05f), 0.0f, 1.0f);
}

// Runs the other way from lever: lowest reading -1, highest +1, and centred when there is no
// range.
static float yoke(int ch, float raw)
{
    const float lo = mnw.PFC_thro_min[ch], hi = mnw.PFC_thro_max[ch];
    if (lo == hi) return 0.0f;
    return fltlim((raw - lo) * 2.0f / (hi - lo) - 1.0f, -1.0f, 1.0f);
}

static void throttle(int e, float v)
{
    if (e < engines()) flt[0].CONT_thro_ref[e] = v * veh[0].throt_max_FWD;
}
static void propeller(int e, float v)
{
    const veh_struct& a = veh[0];
    if (e < engines()) flt[0].CONT_prop_rsc[e] = a.RSC_mingreen_PROP + (a.RSC_redline_PROP - a.RSC_mingreen_PROP) * v;
}
static void mixture(int e, float v)
{
    if (e < engines()) flt[0].CONT_mixt[e] = v;
}
static void power(int e, float v)
{
    if (e < engines()) set_thro_prop(v, e, 1);
}

static void twin_jet(const int* got)
{
    flt_struct& f = flt[0];
    const float* d = flt_dat;
    // A reverser counts as pulled when its forward lever is below 0.1 and its own lever has left
    // the top, below 0.9.
    const int rev1 = d[1] < 0.1f && d[2] < 0.9f, rev2 = d[4] < 0.1f && d[3] < 0.9f;
    // In this mode pair the levers leave thrust and propeller mode alone; flt_dat has already
    // taken the new reading.
    if (nav.mode_thro == 10 && nav.mode_fdir == 2) return;
    if (got[1] && !rev1) throttle(0, d[1]);
    if (got[2] && rev1) f.CONT_thro_ref[0] = 1.0f - d[2] * veh[0].throt_max_REV;
    if (got[3] && rev2 && engines() > 1) f.CONT_thro_ref[1] = 1.0f - d[3] * veh[0].throt_max_REV;
    if (got[4] && !rev2) throttle(1, d[4]);
    f.CONT_prop_mode[0] = rev1 ? 3 : 1;
    f.CONT_prop_mode[1] = rev2 ? 3 : 1;
}

static void multi_engine(int type, const int* got)
{
    flt_struct& f = flt[0];
    // Channel 5 is a common reverse switch, skipping engines whose failure is set. Thrust is not
    // rescaled here: an engine takes the new limit at its lever's next message.
    if (got[5])
        for (int e = 0; e < VEH_ENGINES; e++)
            if (f.fail_stat[74 + e] != FLT_FAILED) f.CONT_prop_mode[e] = flt_dat[5] < 0.5f ? 3 : 1;
    // First and last throttle channel by type: type 10 uses 1..4, so channel 3 drives engine 2.
    // Other types get last 0, and the loop does not run.
    const int first = type == 8 ? 2 : 1, last = type == 8 ? 3 : type == 9 ? 3 : type == 10 ? 4 : 0;
    for (int ch = first; ch <= last; ch++) {
        const int e = ch - first;
        if (!got[ch] || e >= engines()) continue;
        f.CONT_thro_ref[e] = flt_dat[ch] * (f.CONT_prop_mode[e] == 3 ? veh[0].throt_max_REV : veh[0].throt_max_FWD);
    }
}

static void levers(int type, const int* got)
{
    const float* d = flt_dat;
    flt_struct& f = flt[0];
    switch (type) {
    case 1: if (got[0]) throttle(0, d[0]); if (got[4]) mixture(0, d[4]); break;
    case 2: if (got[0]) throttle(0, d[0]); if (got[2]) propeller(0, d[2]); if (got[4]) mixture(0, d[4]); break;
    case 3:
        if (got[0] && engines() > 0) f.CONT_heat[0] = 1.0f - d[0];
        if (got[2]) throttle(0, d[2]);
        if (got[4]) mixture(0, d[4]);
        break;
    case 4: case 5: case 6: case 7: {
        // Types 4 and 5 have power on channels 0 and 1 and propellers on 2 and 3; types 6 and 7
        // have them exchanged. Mixture is on 4 and 5 for all four.
        const int pw = type <= 5 ? 0 : 2, pr = type <= 5 ? 2 : 0;
        for (int k = 0; k < 2; k++) {
            if (got[pw + k]) power(k, d[pw + k]);
            if (got[pr + k]) propeller(k, d[pr + k]);
            if (got[4 + k]) mixture(k, d[4 + k]);
        }
        break;
    }
    case 11:
        if (got[0]) f.sbrk_rqst = 1.0f - d[0];
        twin_jet(got);
        break;
    default:
        if (got[0]) f.sbrk_rqst = 1.0f - d[0];
        multi_engine(type, got);
        break;
    }
}

static void analogue(int ch, int value, int type)
{
    if (ch == 4 && value == 0x7B) return;
    // UTIL_cirrus_read copies this flag from eq_pfc_pedals before decoding a pass.
    if (ch == 8 && !mnw.eq_ped_wibrk) return;
    const float raw = (float)value;
    // While this window's tab is open each reading can widen the channel's range, never narrow it.
    // It comes before the scaling, so the reading is measured against a range that contains it.
    if (mnw.top_win == 14 && set.joyW_tab == 1) {
        mnw.PFC_thro_min[ch] = fminf(mnw.PFC_thro_min[ch], raw);
        mnw.PFC_thro_max[ch] = fmaxf(mnw.PFC_thro_max[ch], raw);
    }
    // Just the received channel is marked; otherwise one lever's message would write the others'
    // old values over settings made elsewhere.
    int got[CHANS] = {};
    got[ch] = 1;
    if (ch <= 5) {
        flt_dat[ch] = lever(ch, raw);
        levers(type, got);
        return;
    }
    flt_dat[ch] = yoke(ch, raw);
    if (ch == 6 && !net.getting_roll) mnw.YK_roll = JOY_curve(flt_dat[6], 1);
    if (ch == 7 && !net.getting_ptch) mnw.YK_ptch = JOY_curve(flt_dat[7], 0);
    if (ch == 8 && !net.getting_hdng) mnw.YK_hdng = JOY_curve(flt_dat[8], 2);
}

static void starters(int v)
{
    // Here the starter codes latch until 0x15 releases both. The return matters: below, 0x15 would
    // start engine 0, and 0x21 and 0x24 would cut ignitions.
    if (mnw.eq_pfc_center_con) {
        if (v == 0x16) start_switch_engaged[0] = 1;
        if (v == 0x19) start_switch_engaged[1] = 1;
        if (v == 0x15) start_switch_engaged[0] = start_switch_engaged[1] = 0;
        if (v == 0x20 || v == 0x21 || v == 0x24 || v == 0x25) {
            // Bit 0 is engine 0's mixture and bit 2 engine 1's: 0x24 gives 0 and 1, 0x25 gives
            // both full.
            if (engines() > 0) flt[0].CONT_mixt[0] = (v & 1) ? 1.0f : 0.0f;
            if (engines() > 1) flt[0].CONT_mixt[1] = (v & 4) ? 1.0f : 0.0f;
        }
        return;
    }
    if (v == 0x01 || v == 0x15) start_engine(0);
    if (v == 0x02 || v == 0x19) start_engine(1);
    if (v == 0x26) start_engine(2);
    if (v == 0x29) start_engine(3);
    // Indexed by engine: 0x24 switches off engine 2's ignition.
    static const int ign_off[4] = {0x14, 0x11, 0x24, 0x21};
    for (int e = 0; e < 4; e++)
        if (v == ign_off[e]) flt[0].CONT_ignition[e] = 0;
}

static void switch_panel_pair(int c, int v)
{
    flt_struct& f = flt[0];
    // One bit per switch, the lowest driving two lights: value 5 lights bea_lite, str_lite and
    // lan_lite and puts out the other two.
    if (c == 0x9A) {
        f.bea_lite = f.str_lite = v & 1;
        f.nav_lite = (v >> 1) & 1;
        f.lan_lite = (v >> 2) & 1;
        f.tax_lite = (v >> 3) & 1;
    }
    if ((c == 0x91 || c == 0x96) && (v == 1 || v == 2)) f.CONT_cowl[c == 0x91 ? 0 : 1] = v == 2 ? 1.0f : 0.0f;
    // Switch position to tank code: position 2 selects 4 and position 3 selects 2.
    static const int tank[4] = {0, 1, 4, 2};
    if ((c == 0x93 || c == 0x97) && v >= 0 && v <= 3) set.fuel_tank_sel = tank[v];
    if (c == 0x97 && v >= 0x10 && v <= 0x12) set.fuel_tank_xfr = v == 0x10 ? 0 : v == 0x11 ? 1 : 3;
    // Positions 1 and 2 are exchanged: 0x99 with value 1 stores 2 for engine 1.
    static const int mag[4] = {0, 2, 1, 3};
    if ((c == 0x98 || c == 0x99) && v >= 0 && v <= 3) f.CONT_ignition[c - 0x98] = mag[v];
}

// Pairs overlap, so a value byte is offered next as a code itself; the range test turns away
// values below 0x80.
void PFC_2_channel(int c, int v)
{
    const int type = console_type();
    if (type != 12 && c >= 0x80 && c <= 0x9C) {   // every control and switch message lies here
        // The place in the table is the button number: 0x0B presses button 2. Buttons are only set
        // here, not cleared.
        static const int yoke_values[9] = {0x0A, 0x0C, 0x0B, 0x02, 0x00, 0x03, 0x01, 0x05, 0x07};
        if (c == 0x9B)
            for (int k = 0; k < 9; k++)
                if (v == yoke_values[k]) mnw.n_button_pressed[k] = 1;
        // 0x86 has no channel because it is the left pedal's brake, handled below.
        static const int chan_of[10] = {6, 7, 8, 4, 2, 0, -1, 5, 3, 1};   // codes 0x80-0x89
        if (c <= 0x89 && chan_of[c - 0x80] >= 0) analogue(chan_of[c - 0x80], v, type);
        if (mnw.eq_pfc_pedals && (c == 0x86 || c == 0x8A)) {
            // Low readings brake: 0 to 14 give full, 64 gives 0.5, and from 114 up none.
            const float r = fltlim(1.15f - 1.3f * (float)v / 128.0f, 0.0f, 1.0f);
            (c == 0x86 ? flt[0].l_brake_add : flt[0].r_brake_add) = r;
        }
        if (c == 0x90 && v == 1) key_command(62);
        if (c == 0x90 && v == 2) key_command(63);
        if (c == 0x94 && v == 4) update_XPNDR(1);
        if (c == 0x92) starters(v);
        if (mnw.eq_pfc_center_con && c == 0x96 && v >= 0x10 && v <= 0x15) set.auto_brake_lvl = v - 0x10;
        if (mnw.eq_pfc_cirrus) switch_panel_pair(c, v);
    }
    if (type != 12 && mnw.eq_pfc_center_con)   // a held starter cranks on every message
        for (int e = 0; e < 2; e++)
            if (start_switch_engaged[e]) start_engine(e);
    PFC_radio_channel(c, v);
}
