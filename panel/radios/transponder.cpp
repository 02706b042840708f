/*
 * Runs four transponder heads that edit one shared squawk code, nav.transponder, and one shared
 * mode, set.tran_mode. A pass first works the mode switch, which turns even without power, then
 * stops unless there is power and a mode above 0. After that come the ident button, the reply lamp
 * and the head's own code entry: a click box per digit, a double knob with a cursor, or a keypad.
 * Entry precedes the readouts, so a pass draws the code it has just changed.
 */
#include "panel/radios/transponder.h"

#include "graphics2d/draw2d.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/radios/freq_step.h"
#include "panel/radios/radio_heads.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

namespace {

// Kept for the run, not saved.
int knob_digit = 0;     // 240's cursor: 0 thousands .. 3 units
int keypad_digit = 0;   // the digit the next keypad entry fills, shared by 241 and 475
int which_tran = 0;     // 240's two-position selector: its picture only

// Centres are in unscaled instrument pixels; top_mode is the highest mode the switch reaches, and
// cells the number of pictures in the head's overlay strip.
struct xpndr_geom {
    float ident[2], lamp[2], mode[2];
    int top_mode;
    float cells;
};
const xpndr_geom geoms[4] = {
    {{-68, 8}, {-66, -6}, {62, -2}, 3, 4},     // 239
    {{0, -13}, {-34, -31}, {-19, -20}, 3, 8},  // 240
    {{17, -15}, {-16, 21}, {50, -17}, 4, 4},   // 241
    {{4, -9}, {4, 8}, {27, -5}, 3, 4},         // 475
};

const xpndr_geom& geom_of(int type)
{
    switch (type) {
    case 240: return geoms[1];
    case 241: return geoms[2];
    case 475: return geoms[3];
    default: return geoms[0];
    }
}

bool powered() { return set.avionics && tot_volt_avail() > 0.1f; }

// A held button calls this on every powered pass, so tran_wink_time keeps moving ahead until
// release.
void start_ident()
{
    set.tran_wink_dur = 2.41f;
    set.tran_wink_time = mnw.totl_time + 2.4f;
    set.tran_ID = 1;
}

// The code's four digits, thousands first, held to an octal code.
void split(int d[4])
{
    // Digits 8 and 9 drop to 7, so 1289 splits into 1, 2, 7, 7.
    int v = intlim(nav.transponder, 0, 7777);
    for (int k = 3; k >= 0; k--, v /= 10) d[k] = intlim(v % 10, 0, 7);
}

void reply_lamp(const xpndr_geom& g)
{
    const int tex = PAN_layer_tex(2, ins_index);
    // The quad is drawn directly, so the slot scale is applied here; it moves the centre only, and
    // the lamp stays 8 units wide.
    const float x = g.lamp[0] * ins_size, y = g.lamp[1] * ins_size;
    OGL_2dquad(tex, 44, set.tran_alpha, x - 4, y - 4, 0, 0, x - 4, y + 4, 0, 1, x + 4, y + 4, 0.5f, 1, x + 4, y - 4, 0.5f, 0, 1, 5);
}

void windows_head()
{
    static const float box_x[4] = {-37, -14, 9, 32}, dig_x[4] = {-38, -15, 8, 31};
    for (int k = 0; k < 4; k++) {
        const int d = (int)but_scroll(0, box_x[k], -11, 10.0f, 1.0f, 0.0f, 0);
        if (d) XPNinc(&nav.transponder, d, k + 1);
    }
    int d[4];
    split(d);
    for (int k = 0; k < 4; k++) RAD_plot_readout(dig_x[k], 10, (float)d[k], 1, 0);
}

void knob_head()
{
    knob_digit = intlim(knob_digit, 0, 3);
    int d = (int)but_scroll(0, 16, -21, 5.0f, 2.0f, 0.0f, 0);
    // The outer box covers the inner one, so it is asked only when the inner gave no step.
    if (!d) d = (int)but_scroll(0, 16, -21, 15.0f, 1.0f, 0.0f, 0);
    if (d == 1 || d == -1) knob_digit = intwrap(knob_digit + d, 0, 3);
    // XPNinc counts digits from 1, the cursor from 0.
    if (d == 2 || d == -2) XPNinc(&nav.transponder, d / 2, knob_digit + 1);
    int c[4];
    split(c);
    for (int k = 0; k < 4; k++) RAD_plot_readout(-25.0f + 10.0f * (float)k, 17, (float)c[k], 1, 0);
    NUM_plot_string(-25.0f + 10.0f * (float)knob_digit, 15, "_");
}

void keypad_head(bool large)
{
    static const float col_241[3] = {-30, -16, -2}, row_241[3] = {11, -4, -19};
    static const float col_475[3] = {-41, -27, -13}, row_475[3] = {10, 0, -10};
    static const float dig_241[4] = {27, 35, 43, 51}, dig_475[4] = {14, 22, 30, 38};
    static const int keys[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 0, -1}};   // -1: CLR
    const float* col = large ? col_241 : col_475;
    const float* row = large ? row_241 : row_475;
    const float s = large ? 7.0f : 5.0f;
    int d[4];
    split(d);
    keypad_digit = intlim(keypad_digit, 0, 3);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) {
            if (!but_bool(col[c], row[r], s, 0)) continue;
            if (keys[r][c] < 0) {
                // CLR only returns the cursor to the thousands; the digits stay until overtyped.
                keypad_digit = 0;
            } else {
                d[keypad_digit] = keys[r][c];
                keypad_digit = intwrap(keypad_digit + 1, 0, 3);
            }
        }
    // Written back every pass, key or no key, so a code with an 8 or 9 is stored as split held it.
    // With 1200 and the cursor at 0, key 4 gives 4200.
    nav.transponder = d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3];
    const float* dx = large ? dig_241 : dig_475;
    const float dy = large ? 12.0f : 8.0f;
    for (int k = 0; k < 4; k++) RAD_plot_readout(dx[k], dy, (float)d[k], 1, 0);
}

}  // namespace

void update_XPNDR(int manual_press)
{
    if (manual_press) {
        // An outside press meets the same conditions as the button and draws nothing.
        if (powered() && set.tran_mode != 0) start_ident();
        return;
    }
    const int type = ins_type;
    const xpndr_geom& g = geom_of(type);
    const bool pressed = but_bool(g.ident[0], g.ident[1], 8.0f, 1) != 0;

    if (type == 240) {
        plot_ins_overlay(g.ident[0], g.ident[1], 0, pressed ? 7 : 6, 8, 0, 0, 1);
        plot_ins_overlay(0, -29, 0, but_bool(0, -29, 8.0f, 1) ? 7 : 6, 8, 0, 0, 1);
        const int s = (int)but_scroll(0, 28, 22, 10.0f, 1.0f, 0.0f, 0);
        which_tran = intlim(intlim(which_tran, 0, 1) + s, 0, 1);
        plot_ins_overlay(28, 22, 0, 4 + which_tran, 8, 0, 0, 1);
    }

    const int m = (int)but_scroll(0, g.mode[0], g.mode[1], 10.0f, 1.0f, 0.0f, 0);
    // The mode is shared, so a 4 set on the 241 can exceed another head's top; a step back on the
    // 239 then leaves 3.
    if (m) set.tran_mode = intlim(set.tran_mode + m, 0, g.top_mode);
    plot_ins_overlay(g.mode[0], g.mode[1], 0, intlim(set.tran_mode, 0, (int)g.cells - 1), g.cells, 0, 0, 1);

    if (!powered() || set.tran_mode == 0) return;
    if (pressed) start_ident();
    if (set.tran_lite) {
        if (!pan_acting) reply_lamp(g);
    } else {
        // The ident flag lasts until a powered pass finds the lamp dark.
        set.tran_ID = 0;
    }

    if (type == 240) knob_head();
    else if (type == 241 || type == 475) keypad_head(type == 241);
    else windows_head();
}

void transponder_forget()
{
    // Code and mode live in nav and set, and are left alone.
    knob_digit = keypad_digit = 0;
    which_tran = 0;
}
