// The radio heads read their knobs, buttons and selectors every pass: only the acting
// pass sees a click, so every tuning step and swap happens there once a frame, and the
// drawing passes show the result.
#include "panel/radios/radio_heads.h"

#include <cmath>
#include <cstdlib>

#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_prims.h"
#include "panel/radios/freq_step.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

namespace {

// Kept for the run, shared by every head of the panel (not saved with the flight).
int rad_mode = 0;        // the combined head's radio: NAV 1, NAV 2, COM 1, COM 2, ADF 1, ADF 2
int comb_digit = 1;      // the combined head's ADF digit: 1 hundreds .. 3 units
int ff_adf_digit = 1;    // the same for every flip-flop ADF head
int rad_power = 1;       // the flip-flop heads' mode switch, 0 off; one for every head

bool powered() { return set.avionics && tot_volt_avail() > 0.1f; }
bool shows() { return powered() && rad_power > 0; }

// A concentric double knob: +-2 from the inner square (next channel, digit step), +-1
// from the outer one (whole MHz, digit cursor); clicks only.
int knob(float x, float y)
{
    const int before = mnw.cursor_type;
    mnw.cursor_type = -1;
    const int fine = (int)but_scroll(0, x, y, 5.0f, 2.0f, 0.0f, 0);
    const int inner_cursor = mnw.cursor_type;
    if (inner_cursor == -1) mnw.cursor_type = before;
    if (fine) return fine;
    const int coarse = (int)but_scroll(0, x, y, 15.0f, 1.0f, 0.0f, 0);
    if (!coarse && (inner_cursor == 2 || inner_cursor == 3)) mnw.cursor_type = inner_cursor;
    return coarse;
}

void tune_nav(int* f, int d) { if (d) NAVinc(f, d, std::abs(d)); }
void tune_com(int* f, int d) { if (d) COMinc(f, d, std::abs(d)); }

// The ADF's double knob: the outer ring moves the digit cursor, the inner steps the digit.
void tune_adf(int* f, int d, int& digit)
{
    digit = intlim(digit, 1, 3);
    if (d == 1 || d == -1) digit = intwrap(digit + d, 1, 3);
    if (d == 2 || d == -2) ADFinc(f, d / 2, digit);
}

void swap(int& a, int& b)
{
    const int t = a;
    a = b;
    b = t;
}

void freq_readout(float x, float y, int f) { RAD_plot_readout(x, y, (float)f / 100.0f, 5, 2); }
void adf_readout(float x, float y, int f) { RAD_plot_readout(x, y, (float)f, 3, 0); }

// ---- the combined NAV/COM/ADF head ----

struct combined_geom {
    float btn_s, col_x[3], row_y[2];
    float act_x, stby_x, read_y;
    float knob_x, knob_y;
    float xfr_x, xfr_y, xfr_s;
};
const combined_geom combined_231 = {10, {-45, -18, 9}, {-6, -26}, -54, 24, 19, 54, -18, 0, 18, 8};
const combined_geom combined_474 = {7, {-35, -13, 9}, {1, -11}, -46, 10, 13, 37, 0, 0, 14, 6};

void combined_head()
{
    const bool large = ins_type != 474;
    const combined_geom& g = large ? combined_231 : combined_474;
    rad_mode = intlim(rad_mode, 0, 5);
    for (int k = 0; k < 6; k++)
        if (but_bool(g.col_x[k / 2], g.row_y[k % 2], g.btn_s, 0)) rad_mode = k;
    const bool on = powered();
    for (int k = 0; k < 6; k++) {
        const float x = g.col_x[k / 2], y = g.row_y[k % 2];
        if (large) plot_ins_overlay(x, y, 0, rad_mode == k ? 2 * k + 1 : 2 * k, 14, 0, 0, 1);
        if (on && rad_mode == k) plot_ins_overlay(x, y, 0, 0, 1, 1, 0, 2);
    }

    const int m = rad_mode;
    const int d = knob(g.knob_x, g.knob_y);
    if (on) {
        if (m <= 1) tune_nav(&nav.NfreqSTDBY[m], d);
        else if (m <= 3) tune_com(&nav.CfreqSTDBY[m - 2], d);
        else tune_adf(&nav.NfreqSTDBY[m - 2], d, comb_digit);
    }

    const bool held = but_bool(g.xfr_x, g.xfr_y, g.xfr_s, 1);
    if (large) plot_ins_overlay(g.xfr_x, g.xfr_y, 0, held ? 13 : 12, 14, 0, 0, 1);
    if (but_bool(g.xfr_x, g.xfr_y, g.xfr_s, 0)) {
        if (m <= 1 || m >= 4) swap(nav.Nfreq[m <= 1 ? m : m - 2], nav.NfreqSTDBY[m <= 1 ? m : m - 2]);
        else swap(nav.Cfreq[m - 2], nav.CfreqSTDBY[m - 2]);
    }

    if (!on) return;
    if (m <= 1) {
        freq_readout(g.act_x, g.read_y, nav.Nfreq[m]);
        freq_readout(g.stby_x, g.read_y, nav.NfreqSTDBY[m]);
    } else if (m <= 3) {
        freq_readout(g.act_x, g.read_y, nav.Cfreq[m - 2]);
        freq_readout(g.stby_x, g.read_y, nav.CfreqSTDBY[m - 2]);
    } else {
        adf_readout(g.act_x, g.read_y, nav.Nfreq[m - 2]);
        adf_readout(g.stby_x, g.read_y, nav.NfreqSTDBY[m - 2]);
        NUM_plot_string(g.stby_x + 6.0f * (float)(intlim(comb_digit, 1, 3) - 1), g.read_y - 2.0f, "_");
    }
}

// ---- the flip-flop controls about a section's knob ----

// The mode switch, store and test buttons and the transfer of one section; returns
// whether the transfer was clicked. adf: the 8-cell strip of the ADF heads.
bool flip_flop_controls(float x, float y, bool adf)
{
    const float cells = adf ? 8.0f : 7.0f;
    const int d = (int)but_scroll(0, x - 35.0f, y, 10.0f, 1.0f, 0.0f, 0);
    const int hi = adf ? 3 : 2;
    // one switch for every head: an ADF head may have left it at 3, past this head's top
    if (d < 0) rad_power = intlim(rad_power - 1, 0, hi);
    if (d > 0) rad_power = intlim(rad_power + 1, 0, hi);
    plot_ins_overlay(x - 35.0f, y, 0, intlim(rad_power, 0, hi), cells, 0, 0, 1);
    const int held_cell = adf ? 7 : 6;
    for (float by : {y + 9.0f, y - 7.0f})
        plot_ins_overlay(x - 16.0f, by, 0, but_bool(x - 16.0f, by, 6.0f, 1) ? held_cell : held_cell - 1, cells, 0, 0, 1);

    const float tx = x + 11.0f, ty = y + 41.0f;
    const bool held = but_bool(tx, ty, 6.0f, 1) != 0;
    int cell;
    if (ins_type == 236) cell = nav.DME_mode == 2 ? 3 : 4;
    else if (ins_type == 238) cell = nav.DME_01 == 0 ? 4 : 3;
    else if (adf) cell = held ? 4 : 5;
    else cell = held ? 3 : 4;
    plot_ins_overlay(tx, ty, 0, cell, cells, 0, 0, 1);
    return but_bool(tx, ty, 6.0f, 0) != 0;
}

// ---- the single-radio heads ----

void single_head(int w, int is_nav, int is_com, int is_adf, int is_dme, int is_ff)
{
    const bool ff = is_ff != 0;
    const int c = intlim(w, 0, 1);   // the COM radios
    const float both = is_nav && is_com ? 1.0f : 0.0f;

    if (is_nav) {
        const float kx = (ff ? 15.0f : 9.0f) + 40.0f * both, ky = ff ? -22.0f : -14.0f;
        tune_nav(ff ? &nav.NfreqSTDBY[w] : &nav.Nfreq[w], knob(kx, ky));
        if (ff && flip_flop_controls(kx, ky, false)) swap(nav.Nfreq[w], nav.NfreqSTDBY[w]);
        if (shows()) {
            const float rx = (ff ? -23.0f : -13.0f) + 40.0f * both, ry = ff ? 26.0f : 14.0f;
            freq_readout(rx, ry, nav.Nfreq[w]);
            if (ff) freq_readout(rx, ry - 10.0f, nav.NfreqSTDBY[w]);
        }
    }
    if (is_com) {
        const float kx = (ff ? 15.0f : 9.0f) - 39.0f * both, ky = ff ? -22.0f : -14.0f;
        tune_com(ff ? &nav.CfreqSTDBY[c] : &nav.Cfreq[c], knob(kx, ky));
        if (ff && flip_flop_controls(kx, ky, false)) swap(nav.Cfreq[c], nav.CfreqSTDBY[c]);
        if (shows()) {
            const float rx = (ff ? -23.0f : -13.0f) - 39.0f * both, ry = ff ? 26.0f : 14.0f;
            freq_readout(rx, ry, nav.Cfreq[c]);
            if (ff) freq_readout(rx, ry - 10.0f, nav.CfreqSTDBY[c]);
        }
    }
    if (is_dme && ff) {
        tune_nav(&nav.Nfreq[w], knob(15.0f, -22.0f));
        if (flip_flop_controls(15.0f, -22.0f, false)) {
            if (ins_type == 236) nav.DME_mode = nav.DME_mode == 1 ? 2 : 1;
            else nav.DME_01 = nav.DME_01 == 0 ? 1 : 0;
        }
    }
    if (is_adf) {
        const float rx = ff ? -10.0f : -6.0f, ry = ff ? 25.0f : 8.0f;
        if (ff) {
            tune_adf(&nav.NfreqSTDBY[w], knob(15.0f, -22.0f), ff_adf_digit);
            if (flip_flop_controls(15.0f, -22.0f, true)) swap(nav.Nfreq[w], nav.NfreqSTDBY[w]);
        } else {
            for (int part = 1; part <= 3; part++) {
                const int d = (int)but_scroll(0, 18.0f * (float)(part - 2), -10.0f, 8.0f, 1.0f, 0.0f, 0);
                if (d) ADFinc(&nav.Nfreq[w], d, part);
            }
        }
        if (shows()) {
            adf_readout(rx, ry, nav.Nfreq[w]);
            if (ff) {
                adf_readout(rx, ry - 10.0f, nav.NfreqSTDBY[w]);
                NUM_plot_string(rx + 6.0f * (float)(intlim(ff_adf_digit, 1, 3) - 1), ry - 12.0f, "_");
            }
        }
    }
}

// ---- the direct DME heads ----

void set_by_box(float x1, float y1, float x2, float y2, int* field, int value)
{
    if (but_mouse_region(x1, y1, x2, y2, 0)) *field = value;
}

void direct_dme_head()
{
    switch (ins_type) {
    case 235:
        tune_nav(&nav.Nfreq[5], knob(64.0f, -7.0f));
        set_by_box(26, -7, 38, 5, &nav.DME_mode, 1);
        set_by_box(38, -7, 50, 5, &nav.DME_mode, 2);
        plot_ins_overlay(38, 1, 0, intlim(nav.DME_mode - 1, 0, 1), 2, 0, 0, 1);
        break;
    case 237:
        set_by_box(46, -8, 62, 8, &nav.DME_01, 0);
        set_by_box(62, -8, 78, 8, &nav.DME_01, 1);
        plot_ins_overlay(62, 0, 0, intlim(nav.DME_01, 0, 1), 2, 0, 0, 1);
        break;
    default:   // 454
        tune_nav(&nav.Nfreq[5], knob(64.0f, -5.0f));
        for (int k = 0; k < 3; k++) set_by_box(12.0f + 12.0f * (float)k, -2, 24.0f + 12.0f * (float)k, 10, &nav.DME_mode, k);
        set_by_box(18, -12, 30, 0, &nav.DME_01, 0);
        set_by_box(30, -12, 42, 0, &nav.DME_01, 1);
        plot_ins_overlay(30, 8, 0, intlim(nav.DME_mode, 0, 2), 5, 0, 0, 1);
        plot_ins_overlay(30, -3, 0, intlim(nav.DME_01, 0, 1) + 3, 5, 0, 0, 1);
        break;
    }
}

// ---- the DME readouts ----

struct at { float x, y; bool used; };
const at none = {0, 0, false};

void dme_readouts(int w)
{
    if (!shows()) return;
    at freq = none, dist = none, sped = none, time = none;
    const int m = nav.DME_mode;
    switch (ins_type) {
    case 235:
        if (m == 1) freq = {-76, 4, true}, dist = {-22, 4, true};
        if (m == 2) sped = {-76, 4, true}, time = {-22, 4, true};
        break;
    case 236:
        if (m == 1) freq = {-32, 24, true}, dist = {-32, 12, true};
        if (m == 2) sped = {-32, 24, true}, time = {-32, 12, true};
        break;
    case 237: dist = {-76, 4, true}, sped = {-28, 4, true}, time = {2, 4, true}; break;
    case 238: dist = {-32, 24, true}, time = {-32, 12, true}; break;
    default:   // 454
        if (m == 1) freq = {-76, 10, true}, dist = {-76, -4, true}, time = {-22, 10, true};
        else dist = {-76, -4, true}, sped = {-76, 10, true}, time = {-22, 10, true};
        break;
    }
    const bool dme = nav.has_dme[w] != 0;
    if (freq.used) {
        freq_readout(freq.x, freq.y, nav.Nfreq[w]);
        plot_ins_overlay(freq.x + 42, freq.y - 1, 0, 5, 6, 1, 0, 2);
    }
    if (dist.used) {
        if (dme) RAD_plot_readout(dist.x, dist.y, nav.dme_dist_nm[w], 5, 1);
        plot_ins_overlay(dist.x + 40, dist.y - 1, 0, 3, 6, 1, 0, 2);
    }
    if (sped.used) {
        if (dme) RAD_plot_readout(sped.x, sped.y, nav.dme_sped[w], 3, 0);
        plot_ins_overlay(sped.x + 22, sped.y - 1, 0, 2, 6, 1, 0, 2);
    }
    if (time.used) {
        if (dme) RAD_plot_readout(time.x, time.y, nav.dme_time[w], 3, 0);
        plot_ins_overlay(time.x + 24, time.y - 1, 0, 4, 6, 1, 0, 2);
    }
}

}  // namespace

void RAD_plot_readout(float x, float y, float value, int num_dig, int dec)
{
    num_dig = intlim(num_dig, 1, 6);
    dec = intlim(dec, 0, num_dig - 1);
    const double unit = std::pow(10.0, dec);
    // A float of 111.32 holds 111.3199...: its last digit is taken within a thousandth,
    // then handed over half a step up so that the readout's truncation keeps it.
    double scaled = std::fabs((double)value) * unit;
    if (!(scaled >= 0.0)) scaled = 0.0;
    const double q = std::fmin(std::floor(scaled + 1e-3), std::pow(10.0, num_dig) - 1.0);
    const float shown = (float)((q + 0.5) / unit) * (value < 0.0f && q > 0.0 ? -1.0f : 1.0f);
    NUM_plot_number(x, y, shown, num_dig, dec, 0);
    // Below 1 the units digit and the decimals it leads fall on lead-zero cells: a
    // reading of 0.05 shows its "0.05", a reading of 0 its "0".
    if (q < unit) {
        char tail[10] = "0";
        int n = 1;
        if (dec > 0) tail[n++] = '.';
        for (int k = dec - 1; k >= 0; k--) tail[n++] = (char)('0' + (int)std::fmod(std::floor(q / std::pow(10.0, k)), 10.0));
        tail[n] = 0;
        const float cell = ren.tex_dx_vis[PAN_layer_tex(4, ins_index)] / (float)NUM_DIM;
        NUM_plot_string(x + cell * (float)(num_dig - 1 - dec), y, tail);
    }
}

void update_NAV_COM_ADF(int w, int is_nav, int is_com, int is_adf, int is_dme, int is_ff)
{
    w = intlim(w, 0, 5);
    if (is_nav && is_com && is_adf) combined_head();
    else if (ins_type == 235 || ins_type == 237 || ins_type == 454) direct_dme_head();
    else single_head(w, is_nav, is_com, is_adf, is_dme, is_ff);
    if (is_dme) dme_readouts(w);
}

void radio_heads_forget()
{
    rad_mode = 0;
    comb_digit = ff_adf_digit = 1;
    rad_power = 1;
}
