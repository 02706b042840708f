// The legacy panel's clear tape: ticks and labels in a legacy panel font over whatever
// lies behind, clipped to the tape's window, with an optional ground/sky background and
// index line.
#include "panel/legacy/legacy.h"

#include <cmath>

#include "graphics2d/draw2d.h"
#include "graphics2d/im_draw.h"
#include "graphics2d/panel_font.h"
#include "panel/gauges/panel_pass.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"

namespace {

constexpr int MAX_TICKS = 2000;
constexpr int GROUND_COLOR = 56, SKY_COLOR = 66;

// The shown value of a tick: a heading brought into 0-360 (360 stays 360), else its size.
double label_value(double v, bool heading)
{
    if (!heading) return std::fabs(v);
    if (v > 360.0) {
        const double r = std::fmod(v, 360.0);
        return r == 0.0 ? 360.0 : r;
    }
    if (v < 0.0) {
        const double r = std::fmod(v, 360.0) + 360.0;
        return r >= 360.0 ? 0.0 : r;
    }
    return v;
}

void digit(float x, float y, long d, int font) { OLD_OGL_char(x, y, '0' + (int)(d % 10), font); }

// Three zero-padded digits below 1000, "1.5k" to 9,999, whole thousands ("12k") above,
// held to 999k.
void label(float x, float y, double value, int font)
{
    long k = (long)std::fmin(value + 0.5, 999999.0);
    if (k < 1000) {
        digit(x, y, k / 100, font);
        digit(x + 6, y, k / 10, font);
        digit(x + 12, y, k, font);
        return;
    }
    if (k < 10000) {
        k /= 100;
        digit(x, y, k / 10, font);
        OLD_OGL_char(x + 3, y, '.', font);
        digit(x + 6, y, k, font);
        OLD_OGL_char(x + 12, y, 'k', font);
        return;
    }
    k /= 1000;
    float at = x;
    for (long place = k >= 100 ? 100 : 10; place >= 1; place /= 10, at += 6) digit(at, y, k / place, font);
    OLD_OGL_char(at, y, 'k', font);
}

}  // namespace

void OLD_plot_clear_tape(int disp_color, int pointer_color, float x_num, float x_tic, float yctr, float dely,
                         float delyexc, float input, float step, int modnum, float pix_per_unit, int dir,
                         int colorcode, int font)
{
    if (pan_acting) return;
    if (!(step > 0.0f) || !(pix_per_unit > 0.0f) || modnum < 1) return;
    if (!std::isfinite(step) || !std::isfinite(pix_per_unit) || !std::isfinite(input) || !std::isfinite(dely) ||
        !std::isfinite(yctr))
        return;
    const float ox = mnw.win_x, oy = mnw.win_y;
    const bool heading = dir == 0;

    if (colorcode == 2) {
        const float g = std::fmax(-dely, std::fmin(dely, -flt[0].y_agl_mtr * con.mtrstoft * 0.01f * pix_per_unit));
        if (g > -dely) OGL_fillrect(GROUND_COLOR, 1.0f, x_num - 1, yctr - dely, 19, dely + g);
        OGL_fillrect(SKY_COLOR, 1.0f, x_num - 1, yctr + g, 19, dely - g);
    }

    const double m = ((double)dely + 15.0) / pix_per_unit;
    double lo = step * std::round(((double)input - m) / step);
    const double hi = step * std::round(((double)input + m) / step);
    if (dir == 1 && lo < 0.0) lo = 0.0;
    // every tick of the window and its margin, and never an unbounded loop
    const double fit = 2.0 * ((double)dely + 15.0) / ((double)step * pix_per_unit) + 4.0;
    const int ticks = (int)std::fmin(fit, (double)MAX_TICKS);

    if (heading) OGL_scissors(yctr - dely, x_tic - 100, 2 * dely, 200);
    else OGL_scissors(x_tic - 100, yctr - dely, 200, 2 * dely);
    OGL_setstate(1, 1, 3, 5, 9, 11);
    OGL_setcolorINDEX(disp_color, 1.0f);
    OGL_bind(near_tex(), 0);

    const int zone_lo = (int)(yctr - delyexc - 3), zone_hi = (int)(yctr + delyexc + 3);
    IM_begin_quads();
    for (int i = 0; i < ticks; i++) {
        // stepped by index: a sum drifts, and stops moving on a huge value
        const double v = lo + (double)i * step;
        if (v > hi) break;
        const double pd = yctr + (v - input) * pix_per_unit + 0.5;
        if (!(std::fabs(pd) < 2e9)) continue;
        const float p = (float)(int)pd;
        if (heading) OLD_OGL_char(ox + p - 3, oy + x_tic - 4, '|', font);
        else OLD_OGL_char(ox + x_tic - 3, oy + p - 2, '_', font);

        if (p >= zone_lo && p <= zone_hi) continue;
        const double n = std::floor(std::fabs(v) + 0.5);
        if (std::fabs(std::fabs(v) - n) > 0.01 || std::fmod(n, (double)modnum) != 0.0) continue;
        if (heading) label(ox + p - 9, oy + x_num, label_value(v, true), font);
        else label(ox + x_num, oy + p - 5, label_value(v, false), font);
    }
    IM_end();
    OGL_scissors_end();

    if (pointer_color >= 0) OGL_line(pointer_color, 1.0f, -12, 0, 12, 0);
}
