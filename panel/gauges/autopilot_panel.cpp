// The autopilot panel. Sections: the type table, the selectors' displays, the targets
// (shared with the legacy panel), update_otto.
#include <cmath>

#include "panel/gauges/autopilot_panel.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/gauges/tapes.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/in_line.h"

namespace {

// ---- the type table ----

enum kind_enum { K_NONE, K_BUTTON, K_ANNUN, K_KNOB, K_DRUM, K_SELDISP };
enum var_enum { V_SPEED = OTTO_SPEED, V_HDG = OTTO_HDG, V_ALT = OTTO_ALT, V_VVI = OTTO_VVI };
enum cond_enum { C_THRO, C_HDG, C_WINGLEV, C_ASI, C_VVI, C_ALT, C_LCA, C_SYN, C_HNAV, C_VNAV, C_BC };

struct otto_type {
    int kind;
    int what;   // buttons and annunciators: a cond_enum; knobs and displays: a var_enum
    int key;    // buttons: the key-table command, -1 for the back course
};

otto_type type_of(int t)
{
    auto button = [](int c, int key) { return otto_type{K_BUTTON, c, key}; };
    switch (t) {
    case 242: case 243: case 244: return button(C_THRO, 10);
    case 245: case 246: case 247: return button(C_HDG, 11);
    case 399: case 400: case 401: return button(C_WINGLEV, 12);
    case 441: case 442: case 443: return button(C_ASI, 13);
    case 257: case 258: case 259: return button(C_VVI, 14);
    case 254: case 255: case 256: return button(C_ALT, 15);
    case 266: case 267: case 268: return button(C_LCA, 16);
    case 269: case 270: case 271: return button(C_SYN, 17);
    case 251: case 252: case 253: return button(C_HNAV, 18);
    case 260: case 261: case 262: return button(C_VNAV, 20);
    case 263: case 264: case 265: return button(C_BC, -1);
    case 272: return {K_ANNUN, C_THRO, 0};
    case 273: return {K_ANNUN, C_HDG, 0};
    case 402: return {K_ANNUN, C_WINGLEV, 0};
    case 444: return {K_ANNUN, C_ASI, 0};
    case 277: return {K_ANNUN, C_VVI, 0};
    case 276: return {K_ANNUN, C_ALT, 0};
    case 280: return {K_ANNUN, C_LCA, 0};
    case 281: return {K_ANNUN, C_SYN, 0};
    case 275: return {K_ANNUN, C_HNAV, 0};
    case 278: return {K_ANNUN, C_VNAV, 0};
    case 279: return {K_ANNUN, C_BC, 0};
    case 282: case 494: return {K_KNOB, V_SPEED, 0};
    case 283: case 495: return {K_KNOB, V_HDG, 0};
    case 284: case 496: return {K_KNOB, V_ALT, 0};
    case 285: case 497: return {K_KNOB, V_VVI, 0};
    case 286: return {K_DRUM, V_SPEED, 0};
    case 287: return {K_DRUM, V_HDG, 0};
    case 288: return {K_DRUM, V_ALT, 0};
    case 289: return {K_DRUM, V_VVI, 0};
    case 290: return {K_SELDISP, V_SPEED, 0};
    case 291: return {K_SELDISP, V_HDG, 0};
    case 292: return {K_SELDISP, V_ALT, 0};
    case 293: return {K_SELDISP, V_VVI, 0};
    default: return {K_NONE, 0, 0};
    }
}

// The lamp condition; the HN and VN annunciators light only when captured.
bool condition(int c, bool annunciator)
{
    switch (c) {
    case C_THRO: return nav.mode_thro == 10;
    case C_HDG: return nav.mode_hdng == 11;
    case C_WINGLEV: return nav.mode_hdng == 12;
    case C_ASI: return nav.mode_alt_ == 13;
    case C_VVI: return nav.mode_alt_ == 14;
    case C_ALT: return nav.mode_alt_ == 15;
    case C_LCA: return nav.mode_alt_ == 16;
    case C_SYN: return nav.mode_alt_ == 17;
    case C_HNAV: return annunciator ? nav.mode_hnav == 19 : nav.mode_hnav == 18;
    case C_VNAV: return annunciator ? nav.mode_vnav == 21 : nav.mode_vnav == 20;
    case C_BC: return nav.loc_is_back != 0;
    default: return false;
    }
}

bool captured(int c)
{
    return (c == C_HNAV && nav.mode_hnav == 19) || (c == C_VNAV && nav.mode_vnav == 21);
}

// ---- the selectors' displays ----

void readout(int v)
{
    switch (v) {
    case V_SPEED:
        if (nav.km_is_mach) NUM_plot_number(-10, 1, nav.asi_hold_kts_mac, 3, 2, 0);
        else NUM_plot_number(-10, 1, nav.asi_hold_kts_mac, 3, 0, 0);
        break;
    case V_HDG: NUM_plot_number(-10, 1, nav.hdg_hold_mag, 3, 0, 0); break;
    case V_ALT: NUM_plot_number(-20, 1, NUM_held(nav.alt_hold_ft_dial, 5, 0), 5, 0, 0); break;
    default: NUM_plot_number(-15, 1, NUM_held(nav.vvi_hold_fpm, 4, 0), 4, 0, 0); break;
    }
}

void drums(int v)
{
    float val;
    int n;
    switch (v) {
    case V_SPEED:
        val = nav.asi_hold_kts_mac * (nav.km_is_mach ? 100.0f : 1.0f), n = 4;
        break;
    case V_HDG: val = (float)intround(nav.hdg_hold_mag), n = 3; break;
    case V_ALT: val = nav.alt_hold_ft_dial * 0.01f, n = 3; break;
    default: {
        // the first drum shows 1 for a descent, the other three tens of ft/min
        const float tens = std::fabs(std::trunc(nav.vvi_hold_fpm * 0.1f));
        val = nav.vvi_hold_fpm < 0.0f ? tens + 1000.0f : tens, n = 4;
        break;
    }
    }
    plot_solid_0_10_vert(0, 0, val, n, 0, 1, 0);
}

}  // namespace

// ---- the targets ----

otto_target_struct OTTO_target(int which, float mach_drag_per_s)
{
    switch (which) {
    case OTTO_SPEED:
        if (nav.km_is_mach) return {&nav.asi_hold_kts_mac, 0.01f, mach_drag_per_s, 0.0f, 9.99f, 0.01f, false};
        return {&nav.asi_hold_kts_mac, 1.0f, 50.0f, 0.0f, 999.0f, 1.0f, false};
    case OTTO_HDG: return {&nav.hdg_hold_mag, 1.0f, 30.0f, 0.0f, 360.0f, 1.0f, true};
    case OTTO_ALT: return {&nav.alt_hold_ft_dial, 100.0f, 2000.0f, 0.0f, 99900.0f, 100.0f, false};
    // the snap at rest must stay inside: -9,900 rather than a limit the grid rounds past
    default: return {&nav.vvi_hold_fpm, 100.0f, 1000.0f, -9900.0f, 9900.0f, 100.0f, false};
    }
}

float OTTO_held(const otto_target_struct& t, float v)
{
    if (!std::isfinite(v)) return t.lo;
    if (t.wraps) {   // into 0-360, 360 itself kept
        if (v < 0.0f) v = std::fmod(v, 360.0f) + 360.0f;
        if (v > 360.0f) v = std::fmod(v, 360.0f);
        return v;
    }
    return fltlim(v, t.lo, t.hi);
}

void OTTO_snap_targets()
{
    for (int w = OTTO_SPEED; w <= OTTO_VVI; w++) {
        const otto_target_struct t = OTTO_target(w, 0.0f);   // the drag plays no part at rest
        *t.var = OTTO_held(t, (float)intround(*t.var / t.grid) * t.grid);
    }
}

// ---- update_otto ----

void update_otto()
{
    if (!set.avionics || !(tot_volt_avail() > 0.1f)) return;
    const int type = ins_type;
    const otto_type k = type_of(type);
    if (k.kind == K_NONE) return;
    const bool is_test = nav.auto_test_timeout > mnw.totl_time;

    int val = 0, val_max = -1;
    if (k.kind == K_BUTTON) {
        if (but_mouse_region(-12, -12, 12, 12, 0) && pan_acting) {
            if (k.key < 0) {
                nav.loc_is_back = nav.loc_is_back ? 0 : 1;
            } else {
                // an unbound command would pass character 0, which matches every unbound entry
                const int c = (unsigned char)mnw.key[k.key];
                if (c) APPLICATION_handlekey(2, c);
            }
        }
        val_max = 2;
        val = condition(k.what, false) || is_test ? 1 : 0;
        if (captured(k.what)) val = 2;
    } else if (k.kind == K_ANNUN) {
        val_max = 1;
        val = condition(k.what, true) || is_test ? 1 : 0;
    }
    if (val_max >= 0) plot_ins_overlay(0, 0, 0, val, (float)(val_max + 1), val > 0, 0, 1);

    float knob_step = 0.0f;
    if (k.kind == K_KNOB || k.kind == K_SELDISP) {
        const otto_target_struct s = OTTO_target(k.what, 0.1f);
        const float kx = k.kind == K_SELDISP ? 26.0f : -2.0f;
        knob_step = but_scroll(0, kx, 0, 10, s.click, s.drag_per_s, 1);
        if (pan_acting && knob_step != 0.0f) *s.var = OTTO_held(s, *s.var + knob_step);
    }
    if (type == 495) {   // the ring round the heading knob: a step on the knob itself is the heading's
        int mode = intlim(nav.hdg_roll_mode, 0, 6);
        if (knob_step == 0.0f) {
            const float step = but_scroll(0, -2, 0, 20, 1, 0, 0);
            if (pan_acting && step != 0.0f) nav.hdg_roll_mode = mode = intlim(mode + (step > 0.0f ? 1 : -1), 0, 6);
        }
        plot_ins_overlay(0, 0, 0, mode, 7, 0, 0, 1);
    }
    if (pan_acting && !mnw.now_dragging) OTTO_snap_targets();

    if (k.kind == K_SELDISP) readout(k.what);
    if (k.kind == K_DRUM) drums(k.what);
}
