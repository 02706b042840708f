// The joystick and equipment screen (14): axis roles, reversal and calibration, the
// commands of the 96 buttons (tab 0); sensitivity, damping, null zones and every control
// live (tab 1); the cockpit hardware and the multi-projection display (tab 2).
#include <cmath>
#include <cstdio>

#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_list.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "io/console_link.h"
#include "io/joystick.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"

enum { JOY_COMMANDS = 118, CONSOLE_TYPES = 13 };

int button_sel;             // the selected button cell, kept while the program runs
static float axis[JOY_ROLES];   // the response tab's role values

// A preference from an older or foreign run can hold anything: outside its range it is none.
static void hold_or_none(int* v, int n)
{
    if (*v < 0 || *v >= n) *v = 0;
}

static void hold_joy_settings()
{
    hold_or_none(&button_sel, MNW_BUTTONS);
    for (int i = 0; i < MNW_AXES; i++) hold_or_none(&mnw.joy_AXIS_use[i], JOY_ROLES);
    for (int i = 0; i < MNW_BUTTONS; i++) hold_or_none(&mnw.joy_BUTN_use[i], JOY_COMMANDS);
    hold_or_none(&mnw.eq_cirrusII_fun, CONSOLE_TYPES);
    hold_or_none(&mnw.eq_cirrusII_app, CONSOLE_TYPES);
    hold_or_none(&net.ser_com, 2);
}

static int console_set() { return mnw.eq_cirrusII_fun != 0 || mnw.eq_cirrusII_app != 0; }

static void empty_calibration(int i)
{
    mnw.lo_raw_dat[i] = 9.9e9f;
    mnw.hi_raw_dat[i] = -9.9e9f;
}

// ---- tab 0: assignment ----

// The list position of each command: a blank line before the first of each group.
static int command_pos(int n)
{
    static const int firsts[] = {1, 24, 38, 57, 66, 74, 85, 90, 96, 106, 109, 115};
    int p = n;
    for (int f : firsts)
        if (n >= f) p++;
    return p;
}

static void axis_row(int i)
{
    const float y = mnw.win_dy - 133.0f - 40.0f * i;
    const int role = mnw.joy_AXIS_use[i];
    BTN_textlist(50, y, &mnw.joy_AXIS_use[i], mnw.text[3], "");
    // A new role starts its travel afresh: the old ends belonged to another use.
    if (mnw.joy_AXIS_use[i] != role) empty_calibration(i);
    BTN_bool(275, y, &mnw.joy_rev_axis[i], mnw.text[6], 0);

    float lo = mnw.lo_raw_dat[i], hi = mnw.hi_raw_dat[i], raw = mnw.joy_raw_dat[i];
    int col = mnw.joy_AXIS_use[i] == 0 ? 58 : 46;
    if (!(lo < hi)) {   // no travel seen yet: an empty bar
        lo = 0.0f;
        hi = 1.0f;
        raw = 0.0f;
        col = 15;
    }
    BTN_slide_scale(110, y, 156, col, lo, hi, &raw, 0, mnw.text[572], "");

    const int r = mnw.joy_AXIS_use[i];
    if (r == 3) mnw.eq_ped_nobrk = 1;
    if (r == 6 || r == 7) mnw.eq_ped_wibrk = 1;
}

void JOY_assign_axis()
{
    const int fun = mnw.eq_cirrusII_fun, app = mnw.eq_cirrusII_app;
    const bool calibrate = (fun == 0 || fun == 12) && (app == 0 || app == 12);

    if (calibrate && BTN_action(188, mnw.win_dy - 78.0f, 0, 0, mnw.text[589])) {
        for (int i = 0; i < MNW_AXES; i++) empty_calibration(i);
        MACIBM_alert(14, mnw.text[590], mnw.text[591], mnw.text[592], mnw.text[593], ALERT_MESSAGE);
    }

    float axes[JOY_ROLES] = {};
    int moved[JOY_ROLES] = {};
    JOY_get(axes, moved, 0);   // reads only: a bound command must not run while assigning

    if (calibrate) {
        mnw.eq_ped_nobrk = mnw.eq_ped_wibrk = 0;
        for (int i = 0; i < MNW_AXES; i++) axis_row(i);
        if (mnw.eq_ped_wibrk) mnw.eq_ped_nobrk = 0;   // pedals with toe brakes
    }

    for (int i = 0; i < MNW_BUTTONS; i++) {
        const float x = 350.0f + 40.0f * (i / 32), y = mnw.win_dy - 100.0f - 20.0f * (i % 32);
        if (BTN_action(x, y, i == button_sel, 0, "Joy")) button_sel = i;
        if (mnw.n_button_pressed[i] && !mnw.o_button_pressed[i]) button_sel = i;
    }

    // Names to the right of their radio boxes, clear of the button cells on the left.
    int* command = &mnw.joy_BUTN_use[button_sel];
    for (int n = 0; n < JOY_COMMANDS; n++) {
        const int p = command_pos(n);
        char label[sizeof mnw.text[0] + 1];
        snprintf(label, sizeof label, "|%s", mnw.text[1000 + n]);
        BTN_is_int(462.0f + 150.0f * (p / 37), mnw.win_dy - 72.0f - 19.0f * (p % 37), command, n, label);
    }
}

// ---- tab 1: response ----

static void frame_rect(int col, float x1, float y1, float x2, float y2)
{
    OGL_framerect(col, 1.0f, x1, y1, x2 - x1, y2 - y1);
}

static void fill_rect(int col, float x1, float y1, float x2, float y2)
{
    OGL_fillrect(col, 0.4f, x1, y1, x2 - x1, y2 - y1);
}

// the requests as the console's levers set them, back to lever ratios for the bars
static float ratio(float v, float lo, float hi)
{
    return hi > lo && std::isfinite(v) ? fltlim((v - lo) / (hi - lo), 0.0f, 1.0f) : 0.0f;
}

static void live_controls()
{
    // The null zones shrink by the frame's share of a second, then grow to the deflection.
    const float decay = fltlim(mnw.prd_UI, 0.0f, 1.0f);
    for (int k = 0; k < 3; k++) {
        if (!std::isfinite(mnw.joy_null_rat[k])) mnw.joy_null_rat[k] = 0.0f;
        mnw.joy_null_rat[k] *= 1.0f - decay;
    }
    int moved[JOY_ROLES] = {};
    JOY_get(axis, moved, 1);
    for (int k = 0; k < 3; k++)
        mnw.joy_null_rat[k] = fltlim(fmaxf(mnw.joy_null_rat[k], fabsf(axis[k + 1])), 0.0f, 1.0f);

    const float cx = 126, cy = 334;
    frame_rect(42, cx - 50.5f, cy - 50.5f, cx + 50.5f, cy + 50.5f);
    fill_rect(42, cx - 50 * mnw.joy_null_rat[1], cy - 50 * mnw.joy_null_rat[0],
                  cx + 50 * mnw.joy_null_rat[1], cy + 50 * mnw.joy_null_rat[0]);
    const float hy = cy - 70;
    frame_rect(42, cx - 50.5f, hy - 10.5f, cx + 50.5f, hy + 10.5f);
    fill_rect(42, cx - 50 * mnw.joy_null_rat[2], hy - 10, cx + 50 * mnw.joy_null_rat[2], hy + 10);

    if (console_set()) {
        const flt_struct& f = flt[0];
        const veh_struct& a = veh[0];
        axis[1] = mnw.YK_ptch;
        axis[2] = mnw.YK_roll;
        axis[3] = mnw.YK_hdng;
        axis[6] = f.l_brake_add;
        axis[7] = f.r_brake_add;
        for (int e = 0; e < 4; e++) {
            axis[15 + e] = ratio(f.CONT_thro_ref[e], 0.0f, a.throt_max_FWD);
            axis[19 + e] = ratio(f.CONT_prop_rsc[e], a.RSC_mingreen_PROP, a.RSC_redline_PROP);
            axis[23 + e] = f.CONT_mixt[e];
        }
        axis[10] = f.CONT_heat[0];
    }

    const float sx = cx + 50 * axis[2], sy = cy - 50 * axis[1];
    frame_rect(42, sx - 1.5f, sy - 1.5f, sx + 1.5f, sy + 1.5f);
    const float rx = cx + 50 * axis[3];
    frame_rect(42, rx - 1.5f, hy - 1.5f, rx + 1.5f, hy + 1.5f);

    static const int bars[] = {4, 15, 16, 17, 18, 8, 19, 20, 21, 22, 5, 9, 23, 24, 25, 26, 10, 11, 12, 13, 14};
    auto bar = [&](float x, int role) {
        const float y0 = cy - 50;
        const float v = fltlim(std::isfinite(axis[role]) ? axis[role] : 0.0f, 0.0f, 1.0f);
        frame_rect(42, x - 10.5f, y0 - 0.5f, x + 10.5f, y0 + 100.5f);
        fill_rect(42, x - 10, y0, x + 10, y0 + 100 * v);
    };
    bar(56, 6);
    bar(196, 7);
    for (int k = 0; k < (int)(sizeof bars / sizeof bars[0]); k++) bar(226.0f + 30.0f * k, bars[k]);
}

static void response_tab()
{
    BTN_subwin(30, 15, 10, 500, -1, -1, "", nullptr, nullptr);
    // the stick box and the levers side by side, the note below them
    BTN_subwin(0, 15, 10, 240, 200, 250, mnw.text[403], nullptr, nullptr);
    BTN_subwin(0, 15, 220, 240, -1, 250, mnw.text[403], nullptr, nullptr);

    static const int power_lbl[3] = {164, 165, 166}, damp_lbl[3] = {163, 117, 198};
    for (int k = 0; k < 3; k++) {
        const float y = 620.0f - 40.0f * k;
        float& p = mnw.joy_power_rat[k];
        if (!std::isfinite(p)) p = 0.0f;
        BTN_slide_scale(30, y, 160, 46, 0.0f, 1.0f, &p, 1, mnw.text[power_lbl[k]], "");
        // The slider shows how little is damped: the flight model takes 1 minus it.
        float& d = mnw.damp_rat[k];
        d = 1.0f - fltlim(std::isfinite(d) ? d : 0.0f, 0.0f, 1.0f);
        BTN_slide_scale(330, y, 160, 46, 0.0f, 1.0f, &d, 1, mnw.text[damp_lbl[k]], "");
        d = 1.0f - d;
    }
    BTN_bool(800, 660, &set.auto_coord_helos, mnw.text[162], 0);

    if (mnw.has_joy || console_set()) live_controls();

    OGL_string(42, 20, 220, mnw.text[mnw.framerateOK ? 279 : 280], 300, 100);
}

// ---- tab 2: equipment ----

static void equipment_tab()
{
    BTN_subwin(30, 15, 10, 130, -1, -1, "", nullptr, nullptr);
    BTN_subwin(0, 15, 10, 10, -1, 110, "", nullptr, nullptr);

    if (mnw.puff1) close_hardware_out(0);

    float y = 660;
    BTN_bool(150, y, &mnw.eq_FLcollec, mnw.text[150], 0);
    BTN_bool(150, y -= 30, &mnw.eq_FLradios, mnw.text[151], 0);
    BTN_bool(150, y -= 30, &mnw.eq_FLthroquad, mnw.text[152], 0);
    BTN_bool(150, y -= 30, &mnw.eq_VRFseat, mnw.text[153], 0);
    BTN_bool(150, y -= 30, &mnw.eq_rcjoy, mnw.text[155], 0);
    BTN_bool(150, y -= 30, &mnw.eq_eDimensional, mnw.text[156], 0);
    BTN_bool(150, y -= 38, &mnw.eq_pfc_pedals, mnw.text[160], 0);
    BTN_bool(150, y -= 38, &mnw.eq_pfc_cirrus, mnw.text[161], 0);
    BTN_textlist(250, y - 19, &net.ser_com, mnw.text[168], mnw.text[167]);
    BTN_bool(150, y -= 38, &mnw.eq_pfc_center_con, mnw.text[620], 0);
    BTN_bool(150, y -= 38, &mnw.eq_pfc_brake_tog, mnw.text[612], 0);

    // At most one console type: a pick in one list clears the other.
    const int fun = mnw.eq_cirrusII_fun, app = mnw.eq_cirrusII_app;
    BTN_textlist(150, y - 50, &mnw.eq_cirrusII_fun, mnw.text[159], mnw.text[157]);
    BTN_textlist(150, y - 100, &mnw.eq_cirrusII_app, mnw.text[159], mnw.text[158]);
    if (mnw.eq_cirrusII_app != app) mnw.eq_cirrusII_fun = 0;
    else if (mnw.eq_cirrusII_fun != fun) mnw.eq_cirrusII_app = 0;

    // The port opens again within a second of a change of port or console type.
    if (mnw.puff1) init_hardware_out();

    // The integer fields write back only on a click: a preference out of range is held here.
    ren.elum_renders = intlim(ren.elum_renders, 0, 4);
    ren.elum_dx = intlim(ren.elum_dx, 1, 1024);
    ren.elum_dy = intlim(ren.elum_dy, 1, 1024);
    BTN_int_range(180, 85, &ren.elum_renders, 1, 0, 4, mnw.text[621]);
    BTN_int_range(300, 85, &ren.elum_dx, 4, 1, 1024, mnw.text[622]);
    BTN_int_range(355, 85, &ren.elum_dy, 4, 1, 1024, mnw.text[623]);
    BTN_flt_range(150, 35, &ren.elum_ref_psi, 3, 0, -180, 180, mnw.text[624]);
    BTN_flt_range(200, 35, &ren.elum_ref_the, 3, 0, -180, 180, "");
    BTN_flt_range(250, 35, &ren.elum_ref_phi, 3, 0, -180, 180, mnw.text[625]);
}

void manage_joy()
{
    hold_joy_settings();
    BTN_fillwin(1, 1);
    set.joyW_tab = intlim(set.joyW_tab, 0, 2);
    BTN_tab(0, 0, &set.joyW_tab, mnw.text[374]);
    BTN_tab(1, 0, &set.joyW_tab, mnw.text[375]);
    BTN_tab(2, 0, &set.joyW_tab, mnw.text[376]);
    if (set.joyW_tab == 0) JOY_assign_axis();
    else if (set.joyW_tab == 1) response_tab();
    else equipment_tab();
}
