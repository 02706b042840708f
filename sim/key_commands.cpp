// The simulator's key commands: the one entry for keys from the keyboard and for the
// commands of joystick buttons, consoles, panel buttons, the autopilot, the map screen,
// peers and plug-ins. Sections: function keys, Control keys, special keys, bound keys.
#include <cmath>
#include <cstring>

#include "flightmodel/engine_controls.h"
#include "flightmodel/fm_services.h"
#include "io/joystick.h"
#include "io/net.h"
#include "io/plugin_host.h"
#include "panel/gauges/gauge_services.h"
#include "panel/radios/freq_step.h"
#include "panel/radios/gps_select.h"
#include "panel/radios/transponder.h"
#include "render/world_frame.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/in_line.h"
#include "shell/movie.h"
#include "shell/winproc.h"

enum {
    KEY_TAB = 12288, KEY_LEFT = 31488, KEY_RIGHT = 31744, KEY_DOWN = 32000, KEY_UP = 32256,
    KEY_SH_UP = 50000, KEY_SH_LEFT = 50001, KEY_SH_DOWN = 50002, KEY_SH_RIGHT = 50003,
    KEY_PAD1 = 21248, KEY_PAD2 = 21504, KEY_PAD3 = 21760, KEY_PAD4 = 22016, KEY_PAD5 = 22272,
    KEY_PAD6 = 22528, KEY_PAD8 = 23296
};

static int engines() { return intlim(veh[0].num_engines, 0, VEH_ENGINES); }

static int engine_present(int e)
{
    const veh_struct& v = veh[0];
    if (e < 0 || e >= engines() || flt[0].fail_stat[58 + e] == FLT_FAILED) return 0;
    return !(v.hide_prop_at_90_vect && flt[0].vert_disc_cant_vector[e] >= 90.0f);
}

static float prop_step() { return 0.05f * (veh[0].RSC_redline_PROP - veh[0].RSC_mingreen_PROP); }

// ---- function keys ----

static void function_key(int code)
{
    flt_struct& f = flt[0];
    if (mnw.eq_FLthroquad) {   // one lever of one engine slot per key, present or not
        struct { int lo, hi; } groups[3] = {{'2', '>'}, {'6', 'B'}, {':', 'F'}};
        for (int g = 0; g < 3; g++)
            for (int e = 0; e < 4; e++) {
                const float dir = code == groups[g].lo + e ? -1.0f : code == groups[g].hi + e ? 1.0f : 0.0f;
                if (dir == 0.0f) continue;
                if (g == 0) set_thro(e, f.CONT_thro_ref[e] + dir * 0.05f);
                if (g == 1) set_prop(e, f.CONT_prop_rsc[e] + dir * prop_step());
                if (g == 2) set_mixt(e, f.CONT_mixt[e] + dir * 0.05f);
            }
        return;
    }
    const int n = intlim(veh[0].num_thrustpoints, 0, VEH_ENGINES);
    for (int e = 0; e < n; e++) {
        const int pt = veh[0].prop_type[e];
        switch (code) {
        case '2': if (engine_present(e)) set_thro(e, f.CONT_thro_ref[e] - 0.05f); break;
        case '3': if (engine_present(e)) set_thro(e, f.CONT_thro_ref[e] + 0.05f); break;
        case '6': case '7': {
            const float dir = code == '6' ? -1.0f : 1.0f;
            if (pt == 1 || pt == 7) set_prop(e, f.CONT_prop_rsc[e] + dir * prop_step());
            if (pt == 2 || pt == 3) set_ptch(e, f.POINT_pitch_deg_ref[e] + dir);
            break;
        }
        case ':': if (engine_present(e)) set_mixt(e, f.CONT_mixt[e] - 0.05f); break;
        case ';': if (engine_present(e)) set_mixt(e, f.CONT_mixt[e] + 0.05f); break;
        default: break;
        }
    }
}

// ---- Control keys ----

static int index_in(const char* list, int c)
{
    const char* hit = c ? strchr(list, c) : nullptr;
    return hit ? (int)(hit - list) : -1;
}

static void swap_ints(int32_t& a, int32_t& b)
{
    const int32_t t = a;
    a = b;
    b = t;
}

static void control_key(int c)
{
    flt_struct& f = flt[0];
    int i;
    if ((i = index_in("12345678", c)) >= 0) set.start_time[i] = mnw.totl_time + 0.2f;
    if ((i = index_in("QWERTYUI", c)) >= 0) f.CONT_ignition[i] = intlim(f.CONT_ignition[i] - 1, 0, 3);
    if ((i = index_in("ASDFGHJK", c)) >= 0) f.CONT_ignition[i] = intlim(f.CONT_ignition[i] + 1, 0, 3);
    if ((i = index_in("ZXCVBNM,", c)) >= 0) set.fuel_pump[i] = !set.fuel_pump[i];
    if (c == 'O') set.battery = !set.battery;
    if (c == 'P') set.avionics = !set.avionics;
    if (c == 'L')
        for (int e = 0; e < SET_ENGINES; e++) set.generator[e] = !set.generator[e];
    if (c == 'u' && f.gear_handle != 0) update_dashbool(20, 0);
    if (c == 'd' && f.gear_handle == 0) update_dashbool(20, 0);
    static const int menu_of[6] = {1803, 1819, 1818, 1805, 1512, 1513};
    if ((i = index_in("/nm.qe", c)) >= 0) APPLICATION_handlemenu(menu_of[i]);
    if (c == 'f') rel.fail_key_hit = 1;
    if (c == 'c') update_dashbool(446, 0);
    if (c == '\'')
        for (int e = 0; e < engines(); e++)
            if (eng_has_fadec(0, e)) set.fadec_on[e] = !set.fadec_on[e];
    if (c == '?') f.lan_lite = !f.lan_lite;
    if ((i = index_in("wrtyio", c)) >= 0) {
        set.mapW_tab = i;
        APPLICATION_handlemenu(1200);
    }
    if ((i = index_in("pasg", c)) >= 0) update_GPS(10 + i);
    // "z" would pass -3, which the GPS has no action for: it does nothing.
    static const int gps_of[6] = {-1, 1, -2, 2, 0, 3};
    if ((i = index_in("hjklzx", c)) >= 0 && gps_of[i] != 0) update_GPS(gps_of[i]);
    if (c == 'v') nav.baro_setting_HG = fltlim(nav.baro_setting_HG - 0.01f, 0.0f, 35.0f);
    if (c == 'b') nav.baro_setting_HG = fltlim(nav.baro_setting_HG + 0.01f, 0.0f, 35.0f);
    if (c == '9') swap_ints(nav.Nfreq[0], nav.NfreqSTDBY[0]);
    if (c == '0') swap_ints(nav.Nfreq[1], nav.NfreqSTDBY[1]);
    if (c == '-') swap_ints(nav.Cfreq[0], nav.CfreqSTDBY[0]);
    if (c == '=') swap_ints(nav.Cfreq[1], nav.CfreqSTDBY[1]);
    if (c == ' ') MOV_toggle();
    if ((i = index_in("{}[]", c)) >= 0) nav.audio_sel = i;
    if (c == '<') ren.pan_brt = fltlim(ren.pan_brt - 0.1f, 0.0f, 1.0f);
    if (c == '>') ren.pan_brt = fltlim(ren.pan_brt + 0.1f, 0.0f, 1.0f);
}

// ---- special keys ----

static void special_key(int code)
{
    const int flying = mnw.top_win == 0;
    if (code == KEY_TAB) {
        msc.show_text_disp = !msc.show_text_disp;
        msc.show_checklist = !msc.show_checklist;
        return;
    }
    if (flying) {
        switch (code) {
        case KEY_PAD5: mnw.YK_hdng = mnw.YK_roll = 0.0f; return;
        case KEY_PAD2: mnw.YK_ptch = fltlim(mnw.YK_ptch + 0.05f, -1.0f, 1.0f); return;
        case KEY_PAD8: mnw.YK_ptch = fltlim(mnw.YK_ptch - 0.05f, -1.0f, 1.0f); return;
        case KEY_PAD4: mnw.YK_roll = fltlim(mnw.YK_roll - 0.05f, -1.0f, 1.0f); return;
        case KEY_PAD6: mnw.YK_roll = fltlim(mnw.YK_roll + 0.05f, -1.0f, 1.0f); return;
        case KEY_PAD1: mnw.YK_hdng = fltlim(mnw.YK_hdng - 0.05f, -1.0f, 1.0f); return;
        case KEY_PAD3: mnw.YK_hdng = fltlim(mnw.YK_hdng + 0.05f, -1.0f, 1.0f); return;
        default: break;
        }
        if (atc.menu_up) {   // the arrows move the ATC selection; Shift + arrow does nothing
            if (code == KEY_UP) atc.sel_j--;
            if (code == KEY_DOWN) atc.sel_j++;
            if (code == KEY_LEFT) atc.sel_i--;
            if (code == KEY_RIGHT) atc.sel_i++;
            return;
        }
    }
    switch (code) {
    case KEY_LEFT: case KEY_RIGHT: case KEY_DOWN: case KEY_UP:
    case KEY_SH_UP: case KEY_SH_LEFT: case KEY_SH_DOWN: case KEY_SH_RIGHT: handle_pan_zoom(code); break;
    default: break;
    }
}

// ---- bound keys ----

static void flap_detent(int dir)
{
    const int n = intlim(veh[0].flap_detents, 0, 7);
    const float* dn = veh[0].flap_dn;
    auto ratio = [&](int i) { return dn[0] == dn[n] ? 0.5f : (dn[i] - dn[0]) / (dn[n] - dn[0]); };
    int now = 0;
    float best = 9.9f;
    for (int i = 0; i <= n; i++) {
        const float d = fabsf(ratio(i) - flt[0].flap_rqst);
        if (d < best) {   // strictly nearer: a tie keeps the lower detent
            best = d;
            now = i;
        }
    }
    flt[0].flap_rqst = ratio(intlim(now + dir, 0, n));
}

static void view_ring(int forward)
{
    static const int ring[8] = {1500, 1505, 1507, 1509, 1511, 1510, 1508, 1506};
    int at = -1;
    for (int i = 0; i < 8; i++)
        if (ring[i] == ren.view_type_act) at = i;
    const int to = at < 0 ? (forward ? 1505 : 1506) : ring[(at + (forward ? 1 : 7)) % 8];
    APPLICATION_handlemenu(to);
}

static void toggle_mode(int32_t& mode, int on)
{
    mode = mode == on ? 9 : on;
}

static void bound_keys(int c)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    auto hit = [c](int i) { return (unsigned char)mnw.key[i] == c; };

    if (hit(1) && v.rev_thrust_EQ) {
        const int mode = f.CONT_prop_mode[0] == 3 ? 1 : 3;
        for (int e = 0; e < engines(); e++)
            if (f.fail_stat[74 + e] != FLT_FAILED) {
                f.CONT_thro_ref[e] = 0.01f;
                f.CONT_prop_mode[e] = mode;
            }
    }
    if (hit(6)) update_XPNDR(1);
    if (hit(2)) update_dashbool(11, 0);
    if (hit(5)) update_dashbool(20, 0);
    if (hit(3)) f.parkbrake = f.parkbrake < 0.01f ? 0.5f : 0.0f;
    if (hit(4)) f.parkbrake = f.parkbrake < 0.01f ? 1.0f : 0.0f;
    if (hit(7)) mnw.zulu_time = fltwrap(mnw.zulu_time - 240.0f, 0.0f, 86400.0f);
    if (hit(8)) mnw.zulu_time = fltwrap(mnw.zulu_time + 240.0f, 0.0f, 86400.0f);
    if (hit(22) || hit(23)) {
        const int n = SVPGetNumberPlanesToHandle(set.numacf, 0);
        // Without traffic there is nothing to target: 0 marks no target.
        if (n - 1 < 1) set.p_targ = 0;
        else {
            if (hit(22)) set.p_targ = intwrap(set.p_targ - 1, 1, n - 1);
            if (hit(23)) set.p_targ = intwrap(set.p_targ + 1, 1, n - 1);
        }
    }
    if (hit(24)) nav.hdg_hold_mag = fltwrap(nav.hdg_hold_mag - 1.0f, 0.0f, 360.0f);
    if (hit(25)) nav.hdg_hold_mag = fltwrap(nav.hdg_hold_mag + 1.0f, 0.0f, 360.0f);
    for (int r = 0; r < 2; r++) {
        if (hit(28 + 2 * r)) nav.OBS_mag[r] = fltwrap(nav.OBS_mag[r] - 1.0f, 0.0f, 360.0f);
        if (hit(29 + 2 * r)) nav.OBS_mag[r] = fltwrap(nav.OBS_mag[r] + 1.0f, 0.0f, 360.0f);
    }
    static const int four[4][2] = {{-1, 1}, {1, 1}, {-5, 2}, {5, 2}};
    // COM 1, NAV 1, COM 2, NAV 2: four bindings each, in that order
    for (int r = 0; r < 4; r++)
        for (int k = 0; k < 4; k++) {
            if (!hit(32 + 4 * r + k)) continue;
            int32_t* freq = r % 2 ? &nav.Nfreq[r / 2] : &nav.Cfreq[r / 2];
            if (r % 2) NAVinc(freq, four[k][0], four[k][1]);
            else COMinc(freq, four[k][0], four[k][1]);
        }
    for (int k = 0; k < 6; k++)
        if (hit(48 + k)) ADFinc(&nav.Nfreq[2], k % 2 ? 1 : -1, 1 + k / 2);
    for (int k = 0; k < 8; k++)
        if (hit(54 + k)) XPNinc(&nav.transponder, k % 2 ? 1 : -1, 1 + k / 2);
    if (hit(62)) flap_detent(-1);
    if (hit(63)) flap_detent(1);
    if (hit(64) || hit(65))
        for (int e = 0; e < engines(); e++) f.CONT_heat[e] = hit(65) ? 1.0f : 0.0f;
    const float sbrk_lo = v.sbrk_on_td_EQ ? -0.5f : 0.0f;   // -0.5 arms them for touchdown
    if (hit(66)) f.sbrk_rqst = fltlim(f.sbrk_rqst - 0.5f, sbrk_lo, 1.0f);
    if (hit(67)) f.sbrk_rqst = fltlim(f.sbrk_rqst + 0.5f, sbrk_lo, 1.0f);
    static const int trim_of[6] = {32, 34, 29, 31, 26, 24};
    for (int k = 0; k < 6; k++)
        if (hit(68 + k)) update_trims(trim_of[k], mnw.any_key_is_down);
    if (hit(76)) view_ring(1);
    if (hit(77)) view_ring(0);
    static const int menu_bind[18][2] = {
        {74, 1500}, {75, 1501}, {78, 1511}, {79, 1515}, {80, 1516}, {81, 1518}, {82, 1519}, {83, 1520}, {84, 1521},
        {93, 1522}, {86, 1524}, {85, 1525}, {87, 1530}, {88, 1531}, {26, 1532}, {92, 1533}, {27, 1534}, {91, 1802}};
    for (auto& m : menu_bind)
        if (hit(m[0])) APPLICATION_handlemenu(m[1]);
    if (hit(94)) ren.hud_brt = ren.hud_brt < 0.75f ? 1.0f : 0.5f;
    if (hit(95)) set.tran_mode = intlim(set.tran_mode - 1, 0, 4);
    if (hit(96)) set.tran_mode = intlim(set.tran_mode + 1, 0, 4);
    if (hit(9)) {
        nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
        nav.loc_is_back = 0;
    }
    if (hit(10)) toggle_mode(nav.mode_thro, 10);
    if (hit(11)) toggle_mode(nav.mode_hdng, 11);
    if (hit(12)) toggle_mode(nav.mode_hdng, 12);
    for (int m = 13; m <= 17; m++)
        if (hit(m)) toggle_mode(nav.mode_alt_, m);
    if (hit(18)) nav.mode_hnav = nav.mode_hnav == 18 || nav.mode_hnav == 19 ? 9 : 18;
    if (hit(20)) nav.mode_vnav = nav.mode_vnav == 20 || nav.mode_vnav == 21 ? 9 : 20;
}

static void enter_key()
{
    if (has_multiplayer()) {
        if (mnw.typing_message) {
            mnw.typing_message = 0;
            net.str_mess_snd[sizeof net.str_mess_snd - 1] = 0;
            const int len = (int)strlen(net.str_mess_snd);
            if (g_NET_inited)
                for (int slot = 0; slot <= 8; slot++) NET_send("MESS", net.str_mess_snd, len + 1, slot);
        } else {
            mnw.typing_message = 1;
        }
        net.str_mess_snd[0] = 0;
        g_cs_input[0] = 0;
        return;
    }
    if (!atc.menu_up) {
        atc.menu_up = 1;
        atc.menu_level = 0;
    } else {
        plot_atc_options(1);
        return_hit = 0;   // the shell must not also take this Enter as a confirming click
    }
}

static void plain_key(int code)
{
    const int c = code & 0xFF;
    if (mnw.typing_message && c != 13) return;
    if ((unsigned char)mnw.key[89] == c) handle_pan_zoom(31745);
    if ((unsigned char)mnw.key[90] == c) handle_pan_zoom(31746);
    if ((unsigned char)mnw.key[0] == c && (mnw.top_win == 0 || mnw.top_win == 19)) mnw.paused = !mnw.paused;
    if (mnw.top_win != 0) return;
    if (c == ' ') {
        if (set.car_inprog) set.car_inprog = 0;
        else if (set.tow_inprog) set.tow_inprog = 0;
        else if (set.win_inprog) set.win_inprog = 0;
        else start_fire();
    }
    if (c == 13) enter_key();
    bound_keys(c);
}

void APPLICATION_handlekey(int kind, int code)
{
    switch (kind) {
    case 4: function_key(code); break;
    case 3: control_key(code & 0xFF); break;
    case 1: special_key(code); break;
    case 0: case 2: plain_key(code); break;
    default: break;
    }
}
