// The legacy autopilot panel: the sheet prints the unlit buttons and lamps, this adds the
// lit parts, the readouts and the mouse. The mode buttons hand their command keys to the
// key handler, so a button and its key follow one rule.
#include "graphics2d/panel_number.h"
#include "panel/gauges/autopilot_panel.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/in_line.h"

namespace {

enum cond_enum { C_THRO, C_HDG, C_WINGLEV, C_ASI, C_VVI, C_ALT, C_LCA, C_SYN, C_HNAV, C_VNAV, C_BC, C_NONE };
enum var_enum { V_SPEED = OTTO_SPEED, V_HDG = OTTO_HDG, V_ALT = OTTO_ALT, V_VVI = OTTO_VVI };

struct button_struct {
    int cond, command;   // command -1: the back-course flag, no key
};

bool button_of(int t, button_struct* b)
{
    static const struct { int first; button_struct b; } rows[] = {
        {242, {C_THRO, 10}}, {245, {C_HDG, 11}},  {399, {C_WINGLEV, 12}}, {441, {C_ASI, 13}},
        {257, {C_VVI, 14}},  {254, {C_ALT, 15}},  {266, {C_LCA, 16}},     {269, {C_SYN, 17}},
        {251, {C_HNAV, 18}}, {260, {C_VNAV, 20}}, {263, {C_BC, -1}},
    };
    for (const auto& r : rows)
        if (t >= r.first && t < r.first + 3) return *b = r.b, true;
    return false;
}

int annunciator_of(int t)
{
    switch (t) {
    case 272: return C_THRO;
    case 273: return C_HDG;
    case 402: return C_WINGLEV;
    case 444: return C_ASI;
    case 277: return C_VVI;
    case 276: return C_ALT;
    case 280: return C_LCA;
    case 281: return C_SYN;
    case 275: return C_HNAV;
    case 278: return C_VNAV;
    case 279: return C_BC;
    default: return C_NONE;
    }
}

bool engaged(int c)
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
    case C_HNAV: return nav.mode_hnav == 18 || nav.mode_hnav == 19;
    case C_VNAV: return nav.mode_vnav == 20 || nav.mode_vnav == 21;
    case C_BC: return nav.loc_is_back != 0;
    default: return false;
    }
}

bool armed(int c) { return (c == C_HNAV && nav.mode_hnav == 18) || (c == C_VNAV && nav.mode_vnav == 20); }

void engage_button(const button_struct& b, bool test)
{
    if (OLD_but_mouse_region(-12, -12, 12, 12, 0) && pan_acting) {
        if (b.command < 0) {
            nav.loc_is_back = nav.loc_is_back ? 0 : 1;
        } else {
            // an unbound command holds character 0, which every unbound entry shares
            const int key = (unsigned char)mnw.key[b.command];
            if (key) APPLICATION_handlekey(2, key);
        }
    }
    if (!engaged(b.cond) && !test) return;
    OLD_plot_INS_handle(0, 0, 0);
    OLD_plot_INS_handle(0, 0, armed(b.cond) ? 1 : 2);
}

// the Mach target drags at half the current panel's rate
otto_target_struct target_of(int v) { return OTTO_target(v, 0.05f); }

void knob(int v, float cx)
{
    const otto_target_struct g = target_of(v);
    float change = 0.0f;
    if (OLD_in_ins_box(cx - 10, -12, cx + 10, 8)) {
        float step = 0.0f;
        if (mnw.mouse_clicked) step = g.click;
        if (mnw.delay_dragging) step = g.drag_per_s * pan_dt;
        const float dx = mnw.mx - (mnw.win_x + cx * ins_size), dy = mnw.my - (mnw.win_y - 2.0f * ins_size);
        if (dx < -dy) mnw.cursor_type = 2, change = -step;
        else if (dx > -dy) mnw.cursor_type = 3, change = step;
    }
    if (pan_acting) *g.var = OTTO_held(g, *g.var + change);
}

void digital(int v)
{
    const float val = *target_of(v).var;
    switch (v) {
    case V_SPEED:
        if (nav.km_is_mach) OLD_OGL_number(45, -10, -3, val, 3, 2, 0, 112);
        else OLD_OGL_number(45, -14, -3, val, 4, 0, 0, 112);
        break;
    case V_HDG: OLD_OGL_number(45, -8, -3, val, 3, 0, 0, 112); break;
    case V_ALT: OLD_OGL_number(45, -20, -3, val, 5, 0, 0, 112); break;
    default: OLD_OGL_number(45, -14, -3, val, 4, 0, 1, 112); break;
    }
}

void drums(int v)
{
    const float val = *target_of(v).var;
    switch (v) {
    case V_SPEED:
        if (nav.km_is_mach) OLD_plot_solid_tape_group(-15, -4, val * 100.0f, 3);
        else OLD_plot_solid_tape_group(-15, -4, val, 4);
        break;
    case V_HDG: OLD_plot_solid_tape_group(-12, -4, (float)intround(val), 3); break;
    case V_ALT: OLD_plot_solid_tape_group(-18, -4, val, 5); break;
    default: OLD_plot_solid_tape_group(-13, -4, val, 4); break;
    }
}

}  // namespace

void OLD_update_otto()
{
    if (!(tot_volt_avail() > 0.1f)) return;
    const int t = ins_type;
    const bool test = nav.auto_test_timeout > mnw.totl_time;
    button_struct b;
    if (button_of(t, &b)) engage_button(b, test);
    if (const int c = annunciator_of(t); c != C_NONE && engaged(c)) OLD_plot_INS_handle(0, 0, 1);
    if (t >= 282 && t <= 285) knob(t - 282, -2);
    if (t >= 290 && t <= 293) knob(t - 290, 26);
    if (pan_acting && !mnw.now_dragging) OTTO_snap_targets();
    if (pan_acting) return;
    if (t >= 290 && t <= 293) digital(t - 290);
    if (t >= 286 && t <= 289) drums(t - 286);
}
