#include "panel/legacy/legacy.h"

#include <cmath>

#include "graphics2d/draw2d.h"
#include "graphics2d/panel_font.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/legacy/sheet_parts.h"
#include "shell/HL_TYPES.h"

static constexpr float PIX = 1.0f / OLD_SHEET_PIX;

static float part_alpha() { return ren.trans_panel ? 0.4f : 1.0f; }

// Turning is done here rather than on the matrix stack: one quad needs no push and pop.
void OLD_plot_INS_needle(float x, float y, float angle, int kind)
{
    if (pan_acting || kind < 0 || kind >= OLD_NEEDLE_KINDS) return;
    const old_needle_struct& n = OLD_needles[kind];
    const float len = n.t2 - n.t1;
    const float l1 = -len * n.pivot * ins_size, l2 = len * (1.0f - n.pivot) * ins_size;
    const float w = (n.s2 - n.s1) * 0.5f * ins_size;
    const float a = angle * (float)(M_PI / 180.0), c = std::cos(a), s = std::sin(a);
    const float px = x * ins_size, py = y * ins_size;
    auto X = [&](float u, float v) { return px + u * c + v * s; };
    auto Y = [&](float u, float v) { return py - u * s + v * c; };
    OGL_2dquad(lin_tex(), n.glass ? 45 : 0, part_alpha(),
               X(-w, l1), Y(-w, l1), n.s1 * PIX, n.t1 * PIX,
               X(-w, l2), Y(-w, l2), n.s1 * PIX, n.t2 * PIX,
               X(w, l2), Y(w, l2), n.s2 * PIX, n.t2 * PIX,
               X(w, l1), Y(w, l1), n.s2 * PIX, n.t1 * PIX, 1, 5);
}

void OLD_plot_solid_tape(int kind, float x, float y, float val)
{
    if (pan_acting || kind < 0 || kind >= OLD_TAPE_KINDS) return;
    const old_tape_struct& k = OLD_tapes[kind];
    const float mid = k.at0 + k.per_unit * val;
    float s1 = k.lo, s2 = k.hi, t1 = mid - k.half, t2 = mid + k.half;
    if (k.horizontal) s1 = mid - k.half, s2 = mid + k.half, t1 = k.lo, t2 = k.hi;
    const float X1 = (x + k.x1) * ins_size + 0.5f, X2 = (x + k.x2) * ins_size + 0.5f;
    const float Y1 = (y + k.y1) * ins_size + 0.5f, Y2 = (y + k.y2) * ins_size + 0.5f;
    OGL_2dquad(lin_tex(), 0, 1.0f,
               X1, Y1, s1 * PIX, t1 * PIX, X1, Y2, s1 * PIX, t2 * PIX,
               X2, Y2, s2 * PIX, t2 * PIX, X2, Y1, s2 * PIX, t1 * PIX, 1, 5);
}

void OLD_plot_solid_tape_group(float x, float y, float fnum, int dig)
{
    if (pan_acting) return;
    // held before truncating: a larger value would overflow the integer drums
    double v = std::isnan(fnum) ? 0.0 : std::fmax(-999999.5, std::fmin(999999.5, (double)fnum));
    const bool negative = v < 0.0;
    const double a = std::fabs(v);
    double f[6];
    double left = a;
    static const double place[5] = {100000, 10000, 1000, 100, 10};
    for (int k = 0; k < 5; k++) {
        f[k] = (double)((long)left / (long)place[k]);
        left -= f[k] * place[k];
    }
    f[5] = left;
    for (int k = 5; k > 0; k--)
        if (f[k] > 9.0) f[k - 1] += f[k] - 9.0;
    for (int k = 0; k < 6; k++) {
        const int from_right = 6 - k;   // f1 is the sixth drum from the right
        if (dig >= from_right) OLD_plot_solid_tape(0, x + (float)(dig - from_right) * 7.0f, y, (float)f[k]);
    }
    if (negative) {
        const float X1 = (x - 4) * ins_size, X2 = (x - 1) * ins_size;
        const float Y1 = (y - 3) * ins_size, Y2 = (y + 2) * ins_size;
        OGL_2dquad(lin_tex(), 0, 1.0f,
                   X1, Y1, OLD_minus_s1 * PIX, OLD_minus_t1 * PIX, X1, Y2, OLD_minus_s1 * PIX, OLD_minus_t2 * PIX,
                   X2, Y2, OLD_minus_s2 * PIX, OLD_minus_t2 * PIX, X2, Y1, OLD_minus_s2 * PIX, OLD_minus_t1 * PIX, 1, 5);
    }
}

float OLD_plot_DG(float angle, int kind, int glass)
{
    const old_rose_struct r = OLD_rose(kind);
    const int tex = r.tex == OLD_LIN_TEX ? lin_tex() : r.tex;
    const float half = (r.s2 - r.s1) * ren.tex_dx_tot[tex] * 0.5f * ins_size;
    if (pan_acting) return half;
    const float a = angle * (float)(M_PI / 180.0), c = std::cos(a), s = std::sin(a);
    auto X = [&](float u, float v) { return u * c - v * s; };
    auto Y = [&](float u, float v) { return u * s + v * c; };
    const float h = half;
    OGL_2dquad(tex, glass ? 45 : 0, 1.0f,
               X(-h, -h), Y(-h, -h), r.s1, r.t1, X(-h, h), Y(-h, h), r.s1, r.t2,
               X(h, h), Y(h, h), r.s2, r.t2, X(h, -h), Y(h, -h), r.s2, r.t1, 1, 5);
    return half;
}

int OLD_in_ins_box(float x1, float y1, float x2, float y2) { return in_ins_box(x1, y1, x2, y2); }

void OLD_plot_INS_handle(float x, float y, int state)
{
    if (pan_acting) return;
    old_handle_struct h;
    if (!OLD_handle(ins_type, state, &h)) return;
    y += h.shift;
    const float k = h.scaled ? ins_size : 1.0f;
    const float dx = h.ds * k, dy = h.dt * k;
    const float s1 = (h.s - h.ds) * PIX, s2 = (h.s + h.ds) * PIX, t1 = (h.t - h.dt) * PIX, t2 = (h.t + h.dt) * PIX;
    OGL_2dquad(h.linear ? lin_tex() : near_tex(), h.col, part_alpha(),
               x - dx, y - dy, s1, t1, x - dx, y + dy, s1, t2,
               x + dx, y + dy, s2, t2, x + dx, y - dy, s2, t1, 1, 5);
}
