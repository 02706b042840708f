// The button command table. Most commands act on the user's aircraft (slot 0); the
// rest run the key command, view menu item or panel switch they stand for, so a button
// does exactly what that key, item or switch does (and is refused where it is).
#include "io/joy_commands.h"

#include <cmath>

#include "flightmodel/engine_controls.h"
#include "panel/gauges/dashbool.h"
#include "panel/gauges/trims.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/in_line.h"

static const float RADPS_TO_RPM = 60.0f / (2.0f * 3.14159265f);

static float flap_old;        // the rotor's flapping magnitude at the last automatic pitch pass
static int   flap_old_set;    // 0 until that pass first ran

// The time step by which the held commands multiply their rates, so that travel does not depend on
// the frame rate.
static float frame() { return mnw.prd_FM; }
// Held within VEH_ENGINES so that the loops over engines stay inside the per-engine arrays.
static int   engines() { return intlim(veh[0].num_engines, 0, VEH_ENGINES); }

// The key command's bound character, as the keyboard would send it.
static void key_command(int n)
{
    if (n < 0 || n >= MNW_KEYS) return;
    // The cast keeps a character above 127 from turning negative where char is signed.
    APPLICATION_handlekey(2, (unsigned char)mnw.key[n]);
}

static void view(int item) { APPLICATION_handlemenu(item); }

// In these views commands 41 to 44 send their keys from on_hold for as long as the button is down;
// in other views on_press sends them once.
static int in_pan_view()
{
    const int v = ren.view_type_act;
    return v == 1519 || v == 1520 || v == 1538;
}

// Moves x towards target by at most max_step and without overshooting: with a step of 1 and a
// target of 5, 0 becomes 1 and 4.5 becomes 5.
static void step_toward(float* x, float target, float max_step)
{
    *x += fltlim(target - *x, -max_step, max_step);
}

// Engine 0 moves, the others are brought to it: a split lever pair rejoins.
static void thro_all(float delta)
{
    set_thro(0, flt[0].CONT_thro_ref[0] + delta);
    // Reads engine 0's lever back after set_thro, so the others receive the value it really ended
    // with and not the one requested.
    for (int e = 1; e < engines(); e++) set_thro(e, flt[0].CONT_thro_ref[0]);
}

static void prop_all(float delta)
{
    set_prop(0, flt[0].CONT_prop_rsc[0] + delta);
    for (int e = 1; e < engines(); e++) set_prop(e, flt[0].CONT_prop_rsc[0]);
}

static void mixt_all(float delta)
{
    set_mixt(0, flt[0].CONT_mixt[0] + delta);
    for (int e = 1; e < engines(); e++) set_mixt(e, flt[0].CONT_mixt[0]);
}

static void starter(int e)
{
    // Checked against both limits because start_time has its own size, SET_ENGINES, apart from the
    // aircraft's engine count.
    if (e < 0 || e >= engines() || e >= SET_ENGINES) return;
    // The stored time lies two frames ahead of the present, so a held button has to keep renewing
    // it; on_release has no case that clears it.
    set.start_time[e] = mnw.totl_time + 2.0f * frame();
}

static void vector_sweep(float dir)
{
    flt_struct& f = flt[0];
    if (veh[0].vect_EQ) f.vect_rqst = fltlim(f.vect_rqst + dir * veh[0].vect_rate * frame(), 0.0f, 1.0f);
    // At 0.5 per second the full travel from 0 to 1 takes two seconds.
    if (veh[0].varsweepEQ) f.swdi_rqst = fltlim(f.swdi_rqst + dir * 0.5f * frame(), 0.0f, 1.0f);
}

static void displacement(float dir)
{
    if (veh[0].disp_rat <= 0.0f) return;
    flt[0].disp_rat = fltlim(flt[0].disp_rat + dir * 0.05f * frame(), 0.0f, 1.0f);
}

static void ecam(int dir)
{
    // While a warning is up, a press only sets the suppress time 30 ahead; the page stays where it
    // is.
    if (set.ecam_warning) {
        set.warning_suppress_timeout = mnw.totl_time + 30.0f;
        return;
    }
    // The remainder of a negative number is negative in C++, hence the added 5: from page 0 with
    // dir -1 it gives (-1 + 5) % 5 = 4.
    nav.mode_ecam = ((nav.mode_ecam + dir) % 5 + 5) % 5;
}

// Holds the rotor speed a gyroplane wants for its airspeed through the rotor trim.
static void rotor_speed_hold()
{
    flt_struct& f = flt[0];
    const float v = f.v_ind_kts;
    // The target falls from 244 rpm at 80 knots to 100 at 200, then climbs again to 150 at 300.
    // Both formulas give 100 at 200 knots, so there is no jump between them.
    const float target = v < 200.0f ? fltlim(244.0f - 1.2f * (v - 80.0f), 100.0f, 244.0f)
                                    : fltlim(100.0f + 0.5f * (v - 200.0f), 100.0f, 150.0f);
    // The speed expected five seconds ahead at the present acceleration; steering by it eases the
    // trim off before the rotor overshoots.
    const float predicted = (f.POINT_omega_dot[1] * 5.0f + f.POINT_tac_rad[1]) * RADPS_TO_RPM;
    // An error of 10 rpm already asks for the whole trim range, so in practice the limit of 0.1
    // per second sets the pace.
    step_toward(&f.rotr_trim, f.rotr_trim + (target - predicted) / 10.0f, 0.1f * frame());
    f.rotr_trim = fltlim(f.rotr_trim, 0.0f, 1.0f);
}

// Collective that keeps the rotor's flapping near what the airspeed allows.
static void auto_blade_pitch()
{
    flt_struct& f = flt[0];
    const float v = f.v_ind_kts, dt = frame();
    const float m = sqrtf(f.cyclic_elev_blad_alph[1] * f.cyclic_elev_blad_alph[1] +
                          f.cyclic_ailn_blad_alph[1] * f.cyclic_ailn_blad_alph[1]);
    // The first pass takes the present flapping as the old value; otherwise a rise from 0 within
    // one frame would look like a huge rate.
    if (!flap_old_set) {
        flap_old = m;
        flap_old_set = 1;
    }
    const float rate = dt > 0.0f ? (m - flap_old) / dt : 0.0f;   // no frame yet: no rate
    flap_old = m;
    float target;
    if (v < 50.0f) {
        // At low speed the rotor's rpm decides: 7 degrees at 260 rpm and above, 3.5 at 190 and
        // below.
        target = fltlim(7.0f + 0.05f * (f.POINT_tac_rad[1] * RADPS_TO_RPM - 260.0f), 3.5f, 7.0f);
    } else {
        // The flapping allowed shrinks with airspeed, from 4.0 at 50 knots to 3.0 at 150 and
        // beyond.
        const float a = fltlim(4.5f - 0.01f * v, 3.0f, 4.5f);
        // Pitch rises while flapping is under the allowance, and a growing flap is subtracted as
        // damping: 4.0 allowed, 3.5 present and a rate of 0.2 give 0.3 degrees per second. The
        // change is held to 1 degree per second either way.
        target = f.POINT_pitch_deg_ref[1] + dt * fltlim(a - m - rate, -1.0f, 1.0f);
    }
    // This limit matters for the low-speed target, which can lie far off; the other one is never
    // more than 1 * dt away.
    step_toward(&f.POINT_pitch_deg_ref[1], target, 6.0f * dt);
    f.POINT_pitch_deg_ref[1] = fltlim(f.POINT_pitch_deg_ref[1], veh[0].min_pitch[1], veh[0].max_pitch[1]);
}

static void on_press(int cmd)
{
    flt_struct& f = flt[0];
    veh_struct& v = veh[0];
    static const int views_45[8] = {1525, 1524, 1515, 1516, 1518, 1519, 1520, 1521};
    static const int views_53[4] = {1532, 1530, 1527, 1528};
    // Runs of consecutive numbers are handled before the switch, and each range test keeps its
    // table index in bounds.
    if (cmd >= 45 && cmd <= 52) return view(views_45[cmd - 45]);
    if (cmd >= 53 && cmd <= 56) return view(views_53[cmd - 53]);
    if (cmd >= 76 && cmd <= 79) return key_command(13 + cmd - 76);
    switch (cmd) {
    case 1:
        // Each press moves every engine one notch up and stops at 3; it does not wrap.
        for (int e = 0; e < engines(); e++) f.CONT_ignition[e] = intlim(f.CONT_ignition[e] + 1, 0, 3);
        break;
    case 11: for (int e = 0; e < engines(); e++) update_dashbool(411, e); break;
    case 12: for (int e = 0; e < engines(); e++) set_thro(e, v.throt_max_FWD); break;
    case 19: for (int e = 0; e < engines(); e++) f.CONT_heat[e] = 1.0f; break;
    case 20: for (int e = 0; e < engines(); e++) f.CONT_heat[e] = 0.0f; break;
    case 21:
        for (int e = 0; e < engines(); e++) f.CONT_heat[e] = f.CONT_heat[e] > 0.5f ? 0.0f : 1.0f;
        break;
    case 22: key_command(1); break;
    case 23: for (int e = 0; e < engines(); e++) set_mixt(e, 0.0f); break;
    case 25: {
        // Maps takeoff_trim from -1..1 onto the trim range. With a minimum of 0.5 and a maximum of
        // 1, a setting of 0 gives -0.5 + 0.5 * 1.5 = 0.25, the middle.
        const float lo = -v.min_trim_elev, hi = v.max_trim_elev;
        f.elev_trim = fltlim(lo + (v.takeoff_trim + 1.0f) * 0.5f * (hi - lo), lo, hi);
        break;
    }
    case 30: f.rudd_trim = 0.0f; break;
    case 33: f.ailn_trim = 0.0f; break;
    case 36: mnw.YK_hdng = 0.0f; break;
    case 38: view(1500); break;
    case 39: view(1507); break;
    case 40: view(1508); break;
    case 41: if (!in_pan_view()) key_command(76); break;
    case 42: if (!in_pan_view()) key_command(77); break;
    case 43:
        view(1502);
        // The test follows view(1502), so it reads the view type as that call left it.
        if (!in_pan_view()) APPLICATION_handlekey(1, 0x7E00);
        break;
    case 44:
        view(1503);
        if (!in_pan_view()) APPLICATION_handlekey(1, 0x7D00);
        break;
    case 57: key_command(62); break;
    case 58: key_command(63); break;
    case 59: f.sbrk_rqst = 0.0f; break;
    case 60: f.sbrk_rqst = 1.0f; break;
    case 61: f.sbrk_rqst = f.sbrk_rqst > 0.0f ? 0.0f : 1.0f; break;
    // Key command 5 serves both directions, so 66 and 67 test the handle first and do nothing when
    // it is already where they would put it.
    case 66: if (f.gear_handle == 1) key_command(5); break;
    case 67: if (f.gear_handle == 0) key_command(5); break;
    case 68: key_command(5); break;
    // Commands 69 and 70 brake only while held: on_release sets the brake to 0 for both.
    case 69: f.parkbrake = 0.5f; break;
    case 70: f.parkbrake = 1.0f; break;
    case 71: key_command(4); break;
    case 72: f.l_brake_add = 0.5f; break;
    case 73: f.r_brake_add = 0.5f; break;
    case 74: key_command(9); break;
    case 75: key_command(10); break;
    case 80: key_command(11); break;
    case 81: key_command(12); break;
    case 82: key_command(18); break;
    case 83: key_command(20); break;
    case 84: nav.mode_alt_ = 9; break;
    case 85: f.lan_lite = !f.lan_lite; break;
    case 96: update_dashbool(459, 0); break;
    case 97: update_dashbool(11, 0); break;
    case 98: update_dashbool(12, 0); break;
    case 99: update_dashbool(473, 0); break;
    case 100: mnw.fire_key_is_down = 1; break;
    case 101: update_dashbool(14, 0); break;
    case 102: mnw.timer_running = !mnw.timer_running; break;
    case 103: mnw.timr_time = 0.0f; break;
    case 104: ecam(1); break;
    case 105: ecam(-1); break;
    case 106: for (int e = 0; e < engines(); e++) update_dashbool(9, e); break;
    case 107: update_dashbool(7, 0); break;
    case 108: update_dashbool(389, 0); break;
    case 109: view(1531); break;
    case 110: update_dashbool(10, 0); break;
    case 111: update_dashbool(13, 0); break;
    case 112:
        update_dashbool(15, 0);
        // Copied after update_dashbool, so that it takes the state which that call leaves.
        set.pre_rotate_level = set.pre_rotating;
        break;
    case 113:
        // Command 113 spans three moments: the press ends pre-rotation and frees the brake,
        // holding runs rotor_speed_hold, and on_up sets the brake again.
        set.pre_rotating = set.pre_rotate_level = 0;
        f.parkbrake = 0.0f;
        break;
    case 115: key_command(0); break;
    case 116: rel.fail_key_hit = 1; break;
    case 117: APPLICATION_handlekey(2, 13); break;
    default: break;
    }
}

static void on_hold(int cmd)
{
    veh_struct& v = veh[0];
    const float dt = frame();
    if (cmd >= 2 && cmd <= 10) {
        // Command 2 works all engines, 3 to 10 engines 0 to 7; starter ignores engines the
        // aircraft lacks.
        if (cmd == 2) for (int e = 0; e < engines(); e++) starter(e);
        else starter(cmd - 3);
        return;
    }
    static const int rockets[6] = {384, 385, 383, 382, 380, 381};
    if (cmd >= 90 && cmd <= 95) return update_rocket(0, rockets[cmd - 90], 2.0f * dt);
    switch (cmd) {
    case 13: thro_all(0.25f * dt); break;
    case 14: thro_all(-0.25f * dt); break;
    // A quarter of the span from mingreen to redline per second, so the full span takes four
    // seconds.
    case 15: prop_all(0.25f * (v.RSC_redline_PROP - v.RSC_mingreen_PROP) * dt); break;
    case 16: prop_all(-0.25f * (v.RSC_redline_PROP - v.RSC_mingreen_PROP) * dt); break;
    case 17: mixt_all(0.25f * dt); break;
    case 18: mixt_all(-0.25f * dt); break;
    case 24: case 26: case 27: case 28: case 29: case 31: case 32: case 34: update_trims(cmd, 1); break;
    case 35: mnw.YK_hdng = fltlim(mnw.YK_hdng - 0.3f * dt, -1.0f, 1.0f); break;
    case 37: mnw.YK_hdng = fltlim(mnw.YK_hdng + 0.3f * dt, -1.0f, 1.0f); break;
    case 41: if (in_pan_view()) APPLICATION_handlekey(1, 0x7B00); break;
    case 42: if (in_pan_view()) APPLICATION_handlekey(1, 0x7C00); break;
    case 43: if (in_pan_view()) APPLICATION_handlekey(1, 0x7E00); break;
    case 44: if (in_pan_view()) APPLICATION_handlekey(1, 0x7D00); break;
    case 62: vector_sweep(-1.0f); break;
    case 63: vector_sweep(1.0f); break;
    case 64: displacement(1.0f); break;
    case 65: displacement(-1.0f); break;
    // The light turns 10 degrees per second, up to 90 either way. The offset is kept in the
    // aircraft's veh record, not in flt.
    case 86: v.lan_lite_psi_off = fltlim(v.lan_lite_psi_off - 10.0f * dt, -90.0f, 90.0f); break;
    case 87: v.lan_lite_psi_off = fltlim(v.lan_lite_psi_off + 10.0f * dt, -90.0f, 90.0f); break;
    case 88: v.lan_lite_the_off = fltlim(v.lan_lite_the_off + 10.0f * dt, -90.0f, 90.0f); break;
    case 89: v.lan_lite_the_off = fltlim(v.lan_lite_the_off - 10.0f * dt, -90.0f, 90.0f); break;
    case 113: rotor_speed_hold(); break;
    default: break;
    }
}

// Undoes the presses that last only while the button is down; other commands need nothing here.
static void on_release(int cmd)
{
    flt_struct& f = flt[0];
    switch (cmd) {
    case 39: case 40: view(1500); break;
    case 69: case 70: f.parkbrake = 0.0f; break;
    case 72: f.l_brake_add = 0.0f; break;
    case 73: f.r_brake_add = 0.0f; break;
    case 84: nav.mode_alt_ = 17; break;
    case 100: mnw.fire_key_is_down = 0; break;
    default: break;
    }
}

static void on_up(int cmd)
{
    if (cmd == 113) flt[0].parkbrake = 1.0f;
    // auto_blade_pitch works out a rate from the frame time, so it counts on one call per frame.
    // It is skipped while paused.
    if (cmd == 114 && !mnw.paused) auto_blade_pitch();
}

void JOY_command(int moment, int cmd)
{
    // Numbers outside 1..JOY_CMDS - 1 are dropped here for all four moments; a valid number
    // without a case in a handler does nothing there.
    if (cmd < 1 || cmd >= JOY_CMDS) return;
    switch (moment) {
    case JOY_ON_PRESS: on_press(cmd); break;
    case JOY_ON_HOLD: on_hold(cmd); break;
    case JOY_ON_RELEASE: on_release(cmd); break;
    case JOY_ON_UP: on_up(cmd); break;
    default: break;
    }
}
