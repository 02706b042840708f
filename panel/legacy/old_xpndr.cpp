// The legacy transponder heads: the squawk code by digit buttons, a dual knob or a keypad,
// the mode knob, IDENT and the reply lamp the reception lights. Presses and knob steps
// happen in the acting pass; the drawing passes show the code, knob and lamp.
#include <cmath>

#include "graphics2d/draw2d.h"
#include "graphics2d/panel_font.h"
#include "graphics2d/panel_number.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "panel/legacy/sheet_parts.h"
#include "panel/radios/freq_step.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

namespace {

// the code digit the next knob step (240) or key (241, 475) changes: 0 thousands .. 3 units
int knob_digit = 0;
int key_digit = 0;

struct xpndr_face {
    float ident[2], lamp[2], knob[2];
    int font;
};
xpndr_face face_of(int type)
{
    switch (type) {
    case 239: return {{-68, 8}, {-66, -6}, {62, -2}, 'p'};
    case 240: return {{-3, -12}, {-34, -31}, {-19, -20}, 'q'};
    case 241: return {{17, -15}, {-16, 21}, {50, -17}, 'r'};
    default: return {{4, -9}, {4, 8}, {27, -5}, 'r'};
    }
}

float S(float v) { return v * ins_size; }

bool press(const float* c, float s) { return OLD_but_mouse_region(c[0] - s, c[1] - s, c[0] + s, c[1] + s, 0) && pan_acting; }

// -1, 0 or +1 from a click on the box's halves either side of its falling diagonal
int halves_step(float cx, float cy, float s)
{
    if (!OLD_in_ins_box(cx - s, cy - s, cx + s, cy + s)) return 0;
    const int click = mnw.mouse_clicked && pan_acting ? 1 : 0;
    const float dx = mnw.mx - (mnw.win_x + S(cx)), dy = mnw.my - (mnw.win_y + S(cy));
    if (dx < -dy) {
        mnw.cursor_type = 2;
        return -click;
    }
    if (dx > -dy) {
        mnw.cursor_type = 3;
        return click;
    }
    return 0;
}

void digit(float x, float y, int d, int font) { OLD_OGL_number(45, S(x), S(y), (float)d, 1, 0, 0, font); }

// ---- code entry ----

void digit_buttons(const int* d, int font)
{
    static const float left[4] = {-47, -24, -1, 22};
    static const float at[4] = {-38, -15, 8, 31};
    for (int k = 0; k < 4; k++) {
        const int step = halves_step(left[k] + 10, -11, 10);
        // only a stepped digit is made octal: a code from elsewhere keeps its others
        if (step) XPNinc(&nav.transponder, step, k + 1);
    }
    if (!pan_acting)
        for (int k = 0; k < 4; k++) digit(at[k], 5, d[k], font);
}

void digit_knob(const int* d, int font)
{
    static const float at[4] = {-25, -15, -5, 5};
    const int delta = OLD_dual_knob(16, -21);
    if (pan_acting) {
        knob_digit = intlim(knob_digit, 0, 3);
        if (delta == 1 || delta == -1) knob_digit = intwrap(knob_digit + delta, 0, 3);
        if (delta == 2 || delta == -2) XPNinc(&nav.transponder, delta / 2, knob_digit + 1);
    }
    if (pan_acting) return;
    for (int k = 0; k < 4; k++) digit(at[k], 17, d[k], font);
    OLD_OGL_string(45, S(at[intlim(knob_digit, 0, 3)]), S(15), "_", 9999, font);
}

void keypad(int* d, int font, bool large)
{
    static const int key_digit_of[9] = {1, 2, 3, 4, 5, 6, 7, 0, -1};   // -1 the restart key
    const float s = large ? 7.0f : 5.0f;
    for (int k = 0; k < 9; k++) {
        const float c[2] = {large ? -30.0f + 14.0f * (float)(k % 3) : -41.0f + 14.0f * (float)(k % 3),
                            large ? 11.0f - 15.0f * (float)(k / 3) : 10.0f - 10.0f * (float)(k / 3)};
        if (!press(c, s)) continue;
        if (key_digit_of[k] < 0) {
            key_digit = 0;
            continue;
        }
        key_digit = intlim(key_digit, 0, 3);
        d[key_digit] = key_digit_of[k];
        key_digit = (key_digit + 1) % 4;
    }
    if (pan_acting) {
        nav.transponder = d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3];
        return;
    }
    const float x0 = large ? 27.0f : 14.0f, y = large ? 8.0f : 4.0f;
    for (int k = 0; k < 4; k++) digit(x0 + 8.0f * (float)k, y, d[k], font);
}

void reply_lamp(const float* c)
{
    constexpr float P = 1.0f / OLD_SHEET_PIX;
    const float x = S(c[0]), y = S(c[1]);
    const float s1 = OLD_reply_lamp_s1 * P, s2 = OLD_reply_lamp_s2 * P;
    const float t1 = OLD_reply_lamp_t1 * P, t2 = OLD_reply_lamp_t2 * P;
    OGL_2dquad(near_tex(), 45, fltlim(set.tran_alpha, 0.0f, 1.0f), x - 4, y - 4, s1, t1, x - 4, y + 4, s1, t2, x + 4,
               y + 4, s2, t2, x + 4, y - 4, s2, t1, 1, 5);
}

}  // namespace

void OLD_update_xpndr(int manual_press)
{
    const int type = ins_type;
    if (manual_press == 0 && type != 475 && (type < 239 || type > 241)) return;
    const xpndr_face F = face_of(type);

    // IDENT and the mode knob work without power
    if (manual_press || press(F.ident, 8)) {
        set.tran_wink_dur = 2.41f;
        set.tran_wink_time = mnw.totl_time + 2.4f;
        set.tran_ID = 1;
    }
    if (manual_press) return;
    const int turn = halves_step(F.knob[0], F.knob[1], 10);
    if (pan_acting) set.tran_mode = intlim(set.tran_mode + turn, 0, 4);
    if (!pan_acting) OLD_plot_INS_handle(S(F.knob[0]), S(F.knob[1]), intlim(set.tran_mode, 0, 4));

    if (!(set.avionics && tot_volt_avail() > 0.1f) || set.tran_mode <= 0) return;

    // a code from elsewhere outside 0-9999 is read as its nearest
    int d[4];
    const int code = intlim(nav.transponder, 0, 9999);
    for (int k = 0, p = 1000; k < 4; k++, p /= 10) d[k] = code / p % 10;
    if (type == 239) digit_buttons(d, F.font);
    else if (type == 240) digit_knob(d, F.font);
    else keypad(d, F.font, type == 241);

    if (pan_acting) {
        // not before the ident's own wink has come round, or a press would end at once
        if (!set.tran_lite && mnw.totl_time > set.tran_wink_time) set.tran_ID = 0;
        return;
    }
    if (set.tran_lite) reply_lamp(F.lamp);
}
