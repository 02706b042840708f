#include "panel/gauges/tapes.h"

#include <GL/gl.h>
#include <cmath>

#include "aircraft/ins_path.h"
#include "flightmodel/fm_services.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/im_draw.h"
#include "panel/gauges/ins_specs.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"

float TAPE_value(float v)
{
    if (!(v == v)) return 0.0f;
    return fltlim(v, -999999.99f, 999999.99f);
}

namespace {

// A texel position as a texture coordinate; a texture that never loaded gives 0.
float frac(float a, float tot) { return tot > 0.0f ? a / tot : 0.0f; }

float round_away(float v) { return (float)intround(v); }

// The quad of texels (s1..s2, t1..t2) of tex over window corners (x1, y1)..(x2, y2),
// inside an open batch: corners from the bottom left, turning clockwise.
void batch_quad(int tex, float x1, float y1, float x2, float y2, float s1, float t1, float s2, float t2)
{
    const float S1 = frac(s1, ren.tex_dx_tot[tex]), S2 = frac(s2, ren.tex_dx_tot[tex]);
    const float T1 = frac(t1, ren.tex_dy_tot[tex]), T2 = frac(t2, ren.tex_dy_tot[tex]);
    IM_texcoord2f(S1, T1); IM_vertex2f(x1, y1);
    IM_texcoord2f(S1, T2); IM_vertex2f(x1, y2);
    IM_texcoord2f(S2, T2); IM_vertex2f(x2, y2);
    IM_texcoord2f(S2, T1); IM_vertex2f(x2, y1);
}

// One textured quad relative to the slot origin, through the 2-D quad primitive.
void slot_quad(int tex, int col, float x1, float y1, float x2, float y2, float s1, float t1, float s2, float t2)
{
    const float S1 = frac(s1, ren.tex_dx_tot[tex]), S2 = frac(s2, ren.tex_dx_tot[tex]);
    const float T1 = frac(t1, ren.tex_dy_tot[tex]), T2 = frac(t2, ren.tex_dy_tot[tex]);
    OGL_2dquad(tex, col, 1.0f, x1, y1, S1, T1, x1, y2, S1, T2, x2, y2, S2, T2, x2, y1, S2, T1, 1, 5);
}

int tape_row(int type)
{
    switch (type) {
    case 89: return 0;
    case 87: return 1;
    case 330: return 2;
    case 88: return 3;
    case 335: return 4;
    case 130: return 5;
    case 94: return 6;
    default: return -1;
    }
}

int drum_set(int type)
{
    switch (type) {
    case 100: return 0;
    case 97: return 1;
    case 98: return 2;
    case 99: return 3;
    case 526: return 4;
    case 137: return 5;
    case 286: return 6;
    case 287: return 7;
    case 289: return 8;
    case 288: return 9;
    case 171: return 10;
    case 170: return 11;
    case 556: return 12;
    case 555: return 13;
    case 418: return 14;
    default: return -1;
    }
}

// Texel rows held inside the strip's visible height.
float strip_row(float t, float H) { return fltlim(t, 0.0f, fltmax2(H, 0.0f)); }

}  // namespace

// ---- solid tapes ----

void plot_solid_tape_horz(float x, float y, float val, int mask_num, int num_masks, int lit)
{
    if (pan_acting) return;
    val = TAPE_value(val);
    const int tex = PAN_layer_tex(1, ins_index), win = PAN_layer_tex(3, ins_index);
    const float W = ren.tex_dx_vis[tex], H = ren.tex_dy_vis[tex];
    const float w = truncf(ren.tex_dx_vis[win] * 0.5f), h = truncf(H * 0.5f);
    float sc = ins_type == 167 || ins_type == 558 ? W + (val - 395.0f) * W / 430.0f : W - (val + 60.0f) * W / 480.0f;
    sc = fltlim(sc, 0.0f, W);
    const float s = ins_size;
    slot_quad(tex, lit ? 44 : 0, (x - w) * s, (y - h) * s, (x + w) * s, (y - h + H) * s, sc - w, 0.0f, sc + w, H);
    if (mask_num >= 0) plot_ins_overlay(x, y, 0.0f, mask_num, (float)num_masks, 0, 0, 3);
}

void plot_solid_tape_vert(float x, float y, float val, int mask_num, int num_masks)
{
    const int row = tape_row(ins_type);
    if (row < 0) {
        MACIBM_alert(0, "Bad plot_solid_tape_vert type!", "", "", ins_row(ins_type), ALERT_FATAL);
        return;
    }
    if (pan_acting) return;
    val = TAPE_value(val);
    const int tex = PAN_layer_tex(1, ins_index), win = PAN_layer_tex(3, ins_index);
    const float W = ren.tex_dx_vis[tex], H = ren.tex_dy_vis[tex];
    const int half = ins_type == 94 ? intlim(mask_num, 0, 1) : 0;
    const float s1 = ins_type == 94 ? W * 0.5f * (float)half : 0.0f;
    const float s2 = ins_type == 94 ? W * 0.5f * (float)(half + 1) : W;
    const float ds = s2 - s1;

    const int col = intlim(mask_num, 0, 1);
    const float tb = t_bot_tape[row][col], tt = t_top_tape[row][col];
    const float vb = v_bot_tape[row][col], vt = v_top_tape[row][col];
    float tc;
    if (vb == vt) tc = (tb + tt) * 0.5f;
    else tc = fltlim(tb + (val - vb) * (tt - tb) / (vt - vb), fltmin2(tb, tt), fltmax2(tb, tt));

    const float h = truncf(ren.tex_dy_vis[win] * 0.5f), w = truncf(ds * 0.5f);
    const float sz = ins_size;
    slot_quad(tex, 0, (x - w) * sz, (y - h) * sz, (x - w + ds) * sz, (y + h) * sz, s1, strip_row(tc - h, H), s2,
              strip_row(tc + h, H));

    if (ins_type == 335) {
        OGL_scissors((x - w) * sz, (y - h) * sz, ds * sz, 2.0f * h * sz);
        const float range = fltmax2(v_top_tape[row][0] - v_bot_tape[row][0], 0.01f);
        const float off = round_away((TAPE_value(nav.radalt_bug_ft) - val) * (t_top_tape[row][0] - t_bot_tape[row][0]) / range);
        plot_ins_overlay(-16.0f, off, 0.0f, 1, 2.0f, 0, 0, 2);
        OGL_scissors_end();
    }
    plot_ins_overlay(x, y, 0.0f, mask_num, (float)num_masks, 0, 0, 3);
}

// ---- the rolling counter ----

void plot_solid_0_10_vert(float x, float y, float val, int num_dig, int mask_num, int num_masks, int lit)
{
    if (pan_acting) return;
    num_dig = intlim(num_dig, 1, 6);
    // in double: 999,999.99 has no float of its own
    const double v = val == val ? std::fmin(std::fabs((double)val), 999999.99) : 0.0;
    const long n = (long)v;
    float d[6];
    d[0] = (float)((n / 100000) % 10);
    d[1] = (float)((n / 10000) % 10);
    d[2] = (float)((n / 1000) % 10);
    d[3] = (float)((n / 100) % 10);
    d[4] = (float)((n / 10) % 10);
    d[5] = (float)(v - (double)(n / 10 * 10 % 1000000));
    for (int k = 5; k >= 1; k--)
        if (d[k] > 9.0f) d[k - 1] += d[k] - 9.0f;
    for (int k = 1; k <= 5; k++)
        if (d[k] == 0.0f && d[k - 1] > 0.0f) d[k] = 10.0f;

    const int tex = PAN_layer_tex(ins_type == 335 ? 4 : 1, ins_index);
    const int win = PAN_layer_tex(ins_type == 170 || ins_type == 171 ? 2 : 3, ins_index);
    const float W = ren.tex_dx_vis[tex], H = ren.tex_dy_vis[tex];
    const int set = drum_set(ins_type);
    int base = 0;
    if (set >= 0 && set <= 5) {
        if (y > 5.0f || ins_type == 100) base = 0;
        if (y < -5.0f && x < -5.0f) base = 4;
        if (y < -5.0f && x > 5.0f) base = 8;
    }
    float s1[6], s2[6], t1[6], t2[6];
    for (int i = 0; i < num_dig; i++) {
        if (set < 0) {
            s1[i] = (float)i * W / (float)num_dig;
            s2[i] = (float)(i + 1) * W / (float)num_dig;
            t1[i] = 0.0f;
            t2[i] = H;
        } else {
            const int r = intlim(set <= 5 ? base + i : i, 0, 12);
            s1[i] = s_lft_scroll[set][r];
            s2[i] = s_rgt_scroll[set][r];
            t1[i] = t_bot_scroll[set][r];
            t2[i] = t_top_scroll[set][r];
        }
    }
    const float sz = ins_size;
    const float X = round_away((x - s1[0] - (s2[num_dig - 1] - s1[0]) * 0.5f) * sz + mnw.win_x);
    const float Y = round_away(y * sz + mnw.win_y);
    const float r = round_away(ren.tex_dy_vis[win] * 0.5f) - 1.0f;

    PAN_state_and_bind(tex, lit ? 44 : 0);
    IM_begin(GL_QUADS);
    for (int i = 0; i < num_dig; i++) {
        const float dv = d[6 - num_dig + i];
        const float tc = t1[i] + (dv + 1.5f) * (t2[i] - t1[i]) / 14.0f;
        batch_quad(tex, X + s1[i] * sz, Y - r * sz, X + s2[i] * sz, Y + r * sz, s1[i], strip_row(tc - r, H), s2[i],
                   strip_row(tc + r, H));
    }
    IM_end();
    if (mask_num >= 0) plot_ins_overlay(x, y, 0.0f, mask_num, (float)num_masks, lit, 0, 3);
}

// ---- the clear tape ----

namespace {

struct clear_tape {
    float input, p, y_ctr;
    float pos(float v) const { return (v - input) * p + y_ctr; }   // along-tape position of value v
};

// A frame of layer 2 at along-tape position P (window pixels from the slot origin,
// scaled), its centre moved by shift frame heights; lit, unsnapped.
void tape_bug(float P, float shift, int frame, int frames)
{
    const int tex = PAN_layer_tex(2, ins_index);
    const float s = ins_size > 0.0f ? ins_size : 1.0f;
    plot_ins_overlay(0.0f, P / s + shift * ren.tex_dy_vis[tex], 0.0f, frame, (float)frames, 1, 1, 2);
}

void speed_marks(const clear_tape& ct)
{
    const veh_struct& v = veh[0];
    float ap = TAPE_value(nav.asi_hold_kts_mac);
    if (nav.km_is_mach) ap = TAPE_value(kias_with_mach(ap));
    const int et = v.engn_type[0];
    const bool banded = ins_type == 170 && (et == 0 || et == 1 || et == 2 || et == 8 || et == 3);
    if (banded) {
        const float s = ins_size;
        auto band = [&](int col, float w, float lo, float hi) {
            const float a = ct.pos(TAPE_value(lo)), b = ct.pos(TAPE_value(hi));
            OGL_fillrect(col, 1.0f, 9.0f, a, w * s, b - a);
        };
        band(59, 4.0f, 20.0f, v.Vso_kts);
        band(52, 4.0f, v.Vs_kts, v.Vno_kts);
        band(54, 4.0f, v.Vno_kts, v.Vne_kts);
        band(45, 2.0f, v.Vso_kts, v.Vfe_kts);
        band(59, 4.0f, v.Vne_kts, 999.0f);
    } else {
        tape_bug(ct.pos(TAPE_value(v.Vso_kts)), -0.5f, 4, 5);
        tape_bug(ct.pos(TAPE_value(v.Vne_kts)), 0.5f, 3, 5);
    }
    tape_bug(ct.pos(ap), 0.0f, 2, 5);
}

void altitude_marks(const clear_tape& ct)
{
    const float ground = ct.y_ctr - TAPE_value(flt[0].y_agl_mtr * con.mtrstoft) * ct.p;
    const float s = ins_size > 0.0f ? ins_size : 1.0f;
    plot_ins_overlay(0.0f, ground / s, 0.0f, 3, 6.0f, 1, 0, 2);
    plot_ins_overlay(0.0f, ct.pos(TAPE_value(nav.alt_hold_ft_dial)) / s, 0.0f, 2, 6.0f, 1, 0, 2);
}

}  // namespace

void plot_clear_tape(float x_num, float x_tic, float y_ctr, float y_siz, float input, int dig, float sma_tic_mod,
                     int big_tic_mod, int num_mod, float pix_per_unit, int dir)
{
    if (pan_acting) return;
    if (!(sma_tic_mod > 0.0f)) return;   // a spacing of 0 or less has no ticks to step through
    const float s = ins_size;
    x_num *= s;
    x_tic *= s;
    y_ctr *= s;
    y_siz *= s;
    input = TAPE_value(input);
    float p = pix_per_unit * s;
    if (!(p >= 0.01f)) p = 0.01f;
    const double sma = sma_tic_mod;
    const double reach = (y_siz + 12.0f) / p;
    double lo = std::round(((double)input - reach) / sma) * sma;
    const double hi = std::round(((double)input + reach) / sma) * sma;
    if (dir == 1 && lo < 0.0) lo = 0.0;

    const int tex = PAN_layer_tex(4, ins_index);
    const float c = ren.tex_dx_vis[tex] * inv_num_NUM * s;
    const bool horz = dir == 0;
    if (horz) OGL_scissors(y_ctr - y_siz + 1.0f, x_tic - 100.0f * s, 2.0f * y_siz - 2.0f, 200.0f * s);
    else OGL_scissors(x_tic - 100.0f * s, y_ctr - y_siz + 1.0f, 200.0f * s, 2.0f * y_siz - 2.0f);

    PAN_state_and_bind(tex, 44);
    static const long tens[6] = {1, 10, 100, 1000, 10000, 100000};
    const clear_tape ct{input, p, y_ctr};
    const float ox = mnw.win_x, oy = mnw.win_y;
    IM_begin_quads();
    for (int k = 0; k < 1000; k++) {
        const double v = lo + sma * k;
        if (v > hi + sma * 1e-6) break;
        const float P = ct.pos((float)v);
        const long iv = std::lround(std::fabs(v));
        const int row = big_tic_mod > 0 && iv % big_tic_mod == 0 ? 0 : 1;
        if (horz) NUM_plot_dig_INLOOP(ox + P, oy + x_tic, NUM_tick, row, tex);
        else NUM_plot_dig_INLOOP(ox + x_tic, oy + P, NUM_tick, row, tex);

        if (num_mod <= 0 || iv % num_mod != 0 || std::fabs(v - std::round(v)) > 0.01) continue;
        double shown = std::fabs(v);
        if (horz) {
            shown = v;
            shown = dobwrap(shown, 0.0, 360.0);
        }
        const long m = std::min(std::lround(shown), 999999L);
        float X = truncf((horz ? ox + P : ox + x_num) - c);
        const float Yb = horz ? oy + x_num : oy + P;
        for (int d = 5; d >= 1; d--) {
            if (m >= tens[d]) NUM_plot_dig_INLOOP(X, Yb, (int)((m / tens[d]) % 10), d, tex);
            if (dig > d) X += c;
        }
        NUM_plot_dig_INLOOP(X, Yb, (int)(m % 10), 0, tex);
    }
    IM_end();

    if (ins_type == 170 || ins_type == 555) speed_marks(ct);
    if (ins_type == 171 || ins_type == 556) altitude_marks(ct);
    OGL_scissors_end();
}
