// The legacy radio heads and audio panel. The sheet prints their faces; these add the
// readouts, lit buttons and cursor, and tune nav through the shared steppers. Knob steps,
// swaps and selections happen in the acting pass; the drawing passes show nav.
#include <cmath>
#include <cstdlib>

#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/legacy/legacy.h"
#include "panel/legacy/sheet_parts.h"
#include "panel/radios/freq_step.h"
#include "graphics2d/panel_font.h"
#include "graphics2d/panel_number.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

float OLD_but_scroll(int but_typ, float x, float y, float s, float rate1, float rate2, int keep_going)
{
    return but_scroll(but_typ, x, y, s, rate1, rate2, keep_going);
}

namespace {

// Kept for the run and shared by every head of a kind, as their art shares one face.
int mode = 0;              // six-radio heads: NAV 1, NAV 2, COM 1, COM 2, ADF 1, ADF 2
int ff_adf_digit = 1;      // flip-flop ADF heads' standby digit: 1 hundreds .. 3 units
int six_adf_digit = 1;     // the same on the six-radio heads' ADF pages

// A swap shows from the next frame on, as the head draws its readouts before its swap
// button: the frame of a slot's swap draws that pair as it was.
struct swap_struct {
    unsigned frame;
    int* a;
};
swap_struct swapped[200];

void swap(int* a, int* b)
{
    const int t = *a;
    *a = *b;
    *b = t;
    if (ins_index >= 0 && ins_index < 200) swapped[ins_index] = {pan_frame, a};
}

bool swapped_now(const int* a) { return ins_index >= 0 && ins_index < 200 && swapped[ins_index].frame == pan_frame && swapped[ins_index].a == a; }

bool powered() { return set.avionics && tot_volt_avail() > 0.1f; }

float S(float v) { return v * ins_size; }

bool press(float x, float y, float s) { return OLD_but_mouse_region(x - s, y - s, x + s, y + s, 0) && pan_acting; }

// The concentric knob: +-2 from the inner knob (fine), +-1 from the ring (coarse); the
// inner knob's small arrows show over it. Clicks only.
int dual_knob(float x, float y)
{
    // the inner knob's own cursor, not one an earlier slot left
    const int before = mnw.cursor_type;
    mnw.cursor_type = -1;
    const int fine = (int)OLD_but_scroll(0, x, y, 5, 2, 2, 0);
    const int inner_cursor = mnw.cursor_type;
    if (inner_cursor == -1) mnw.cursor_type = before;
    if (fine) return pan_acting ? fine : 0;
    const int coarse = (int)OLD_but_scroll(0, x, y, 15, 1, 1, 0);
    if (!coarse && (inner_cursor == 2 || inner_cursor == 3)) mnw.cursor_type = inner_cursor;
    return pan_acting ? coarse : 0;
}

void tune_nav(int* f, int d) { if (d) NAVinc(f, d, std::abs(d)); }
void tune_com(int* f, int d) { if (d) COMinc(f, d, std::abs(d)); }
void tune_adf(int* f, int d, int* digit)
{
    *digit = intlim(*digit, 1, 3);
    if (d == 1 || d == -1) *digit = intwrap(*digit + d, 1, 3);
    if (d == 2 || d == -2) ADFinc(f, d / 2, *digit);
}

// A situation's or a plug-in's frequency outside the band is brought into it, as the knob
// would leave it.
void into_band(int* f, void (*step)(int*, int, int))
{
    if (*f < 0) *f = -*f;
    step(f, 0, 1);
}
void bands_nav(int* f) { into_band(f, NAVinc); }
void bands_com(int* f) { into_band(f, COMinc); }
void bands_adf(int* f) { into_band(f, ADFinc); }

int font_of(int is_ff)
{
    if (ins_type == 231 || ins_type == 474) return 'r';
    return is_ff ? 'q' : 'p';
}

// The pair a slot swapped this frame shows as it was.
int shown(const int* f, const int* other) { return swapped_now(f) || swapped_now(other) ? *other : *f; }

void mhz_readout(float x, float y, int f, int font) { OLD_OGL_number(45, S(x), S(y), (float)f / 100.0f, 5, 2, 0, font); }
void khz_readout(float x, float y, int f, int font) { OLD_OGL_number(45, S(x), S(y), (float)f, 3, 0, 0, font); }

// ---- ADF heads ----

void adf_flip_flop(int w, int font)
{
    int* act = &nav.Nfreq[w];
    int* stby = &nav.NfreqSTDBY[w];
    const int d = dual_knob(OLD_adf_ff_knob[0], OLD_adf_ff_knob[1]);
    if (pan_acting) {
        bands_adf(act);
        bands_adf(stby);
        tune_adf(stby, d, &ff_adf_digit);
    }
    if (!pan_acting) {
        khz_readout(OLD_adf_ff_read[0], OLD_adf_ff_read[1], shown(act, stby), font);
        khz_readout(OLD_adf_ff_read[0], OLD_adf_ff_read[1] - 10, shown(stby, act), font);
        OLD_OGL_string(45, S(6.0f * (float)intlim(ff_adf_digit, 1, 3) - 21.0f), S(10), "_", 9999, font);
    }
    const float* b = OLD_adf_ff_swap;
    if (OLD_but_mouse_region(b[0], b[1], b[2], b[3], 0) && pan_acting) swap(act, stby);
}

void adf_direct(int w, int font)
{
    int* act = &nav.Nfreq[w];
    for (int k = 0; k < 3; k++) {
        const float cx = -18.0f + 18.0f * (float)k, cy = OLD_adf_digit_y;
        int step = 0;
        if (OLD_in_ins_box(cx - 8, cy - 8, cx + 8, cy + 8)) {
            const int click = mnw.mouse_clicked ? 1 : 0;
            const float dx = mnw.mx - (mnw.win_x + S(cx)), dy = mnw.my - (mnw.win_y + S(cy));
            if (dx < -dy) mnw.cursor_type = 2, step = -click;
            else if (dx > -dy) mnw.cursor_type = 3, step = click;
        }
        // every frame, so the active frequency always keeps three digits
        if (pan_acting) ADFinc(act, step, k + 1);
    }
    if (!pan_acting) khz_readout(OLD_adf_read[0], OLD_adf_read[1], *act, font);
}

// ---- the six-radio heads ----

void six_radio(int font)
{
    const bool large = ins_type == 231;
    const old_six_geom& g = large ? OLD_six_231 : OLD_six_474;
    // NAV 1, NAV 2 in the first column, COM in the second, ADF in the third; the lower
    // row is tested last, so where the rows meet the lower radio wins
    for (int k = 0; k < 6; k++) {
        const float x = g.col_x[k / 2], y = g.row_y[k % 2];
        if (press(x, y, g.btn_s)) mode = k;
    }
    const int m = intlim(mode, 0, 5);
    OLD_plot_INS_handle(S(g.col_x[m / 2]), S(g.row_y[m % 2]), m);
    if (large) OLD_plot_INS_handle(S(g.col_x[m / 2]), S(g.row_y[m % 2] + 9), 10 + m);

    int* act = m <= 1 ? &nav.Nfreq[m] : m <= 3 ? &nav.Cfreq[m - 2] : &nav.Nfreq[m - 2];
    int* stby = m <= 1 ? &nav.NfreqSTDBY[m] : m <= 3 ? &nav.CfreqSTDBY[m - 2] : &nav.NfreqSTDBY[m - 2];
    void (*bands)(int*) = m <= 1 ? bands_nav : m <= 3 ? bands_com : bands_adf;
    const int d = dual_knob(g.knob_x, g.knob_y);
    if (pan_acting) {
        bands(act);
        bands(stby);
        if (m <= 1) tune_nav(stby, d);
        else if (m <= 3) tune_com(stby, d);
        else tune_adf(stby, d, &six_adf_digit);
    }
    if (!pan_acting) {
        const int a = shown(act, stby), b = shown(stby, act);
        if (m <= 3) {
            mhz_readout(g.act_x, g.act_y, a, font);
            mhz_readout(g.stby_x, g.stby_y, b, font);
        } else {
            khz_readout(g.act_x, g.act_y, a, font);
            khz_readout(g.stby_x, g.stby_y, b, font);
            const float x = g.stby_x + 6.0f * (float)(intlim(six_adf_digit, 1, 3) - 1);
            OLD_OGL_string(45, S(x), S(g.stby_y - 2), "_", 9999, font);
        }
    }
    if (press(g.swap_x, g.swap_y, g.swap_s)) swap(act, stby);
}

// ---- NAV, COM and NAV/COM heads ----

void nav_com(int w, int is_nav, int is_com, int is_ff, int font)
{
    const old_navcom_geom g = OLD_navcom_geom(is_nav && is_com, is_ff);
    const float knob_y = g.knob_y, read_y = g.read_y;
    const float nav_knob_x = g.nav_knob_x, com_knob_x = g.com_knob_x, nav_read_x = g.nav_read_x, com_read_x = g.com_read_x;
    int* nav_act = &nav.Nfreq[w];
    int* nav_stby = &nav.NfreqSTDBY[w];
    int* com_act = &nav.Cfreq[w];
    int* com_stby = &nav.CfreqSTDBY[w];

    if (is_nav) {
        const int d = dual_knob(nav_knob_x, knob_y);
        if (pan_acting) {
            bands_nav(nav_act);
            if (is_ff) bands_nav(nav_stby);
            tune_nav(is_ff ? nav_stby : nav_act, d);
        }
    }
    if (is_com) {
        const int d = dual_knob(com_knob_x, knob_y);
        if (pan_acting) {
            bands_com(com_act);
            if (is_ff) bands_com(com_stby);
            tune_com(is_ff ? com_stby : com_act, d);
        }
    }
    if (!pan_acting) {
        if (is_nav) mhz_readout(nav_read_x, read_y, shown(nav_act, nav_stby), font);
        if (is_com) mhz_readout(com_read_x, read_y, shown(com_act, com_stby), font);
        if (is_ff && is_nav) mhz_readout(nav_read_x, read_y - 10, shown(nav_stby, nav_act), font);
        if (is_ff && is_com) mhz_readout(com_read_x, read_y - 10, shown(com_stby, com_act), font);
    }
    if (!is_ff) return;
    if (is_com && press(com_knob_x + 9, knob_y + 42, 6)) swap(com_act, com_stby);
    if (is_nav && press(nav_knob_x + 9, knob_y + 42, 6)) swap(nav_act, nav_stby);
}

}  // namespace

void OLD_update_navcomadf(int w, int is_nav, int is_com, int is_adf, int is_ff)
{
    if (!powered()) return;
    const int font = font_of(is_ff);
    if (is_adf && !is_nav && !is_com) {
        const int r = intlim(w, 2, 3);   // the ADF receivers
        if (is_ff) adf_flip_flop(r, font);
        else adf_direct(r, font);
    } else if (is_adf && is_nav && is_com) {
        six_radio(font);
    } else {
        nav_com(intlim(w, 0, 1), is_nav, is_com, is_ff, font);
    }
}

void OLD_radios_forget()
{
    mode = 0;
    ff_adf_digit = six_adf_digit = 1;
    for (swap_struct& s : swapped) s = {0, nullptr};
}

// ---- the audio panel ----

void OLD_update_rad_audiopanel()
{
    if (!(tot_volt_avail() > 0.1f)) return;   // the bus alone: the avionics switch is not its
    const bool row = ins_type == 212;
    for (int k = 0; k < 8; k++) {
        const old_audio_button& b = OLD_audio_buttons[k];
        const float x = row ? b.x212 : b.x211, y = row ? 2.0f : b.y211;
        if (press(x, y, 8)) {
            if (b.sel >= 0) nav.audio_sel = b.sel;
            else nav.marker_vol = nav.marker_vol ? 0 : 1;
        }
        const bool lit = b.sel >= 0 ? nav.audio_sel == b.sel : nav.marker_vol != 0;
        if (lit) OLD_plot_INS_handle(S(x), S(y), k);
    }
}

// ---- the dual knob, for the other heads that tune ----

int OLD_dual_knob(float x, float y) { return dual_knob(x, y); }
