// Sections: the fields; the limits; the plot's geometry; the grid; the frame.
#include "apps/wingcaster/wc_screen.h"

#include <GL/gl.h>
#include <cmath>
#include <cstddef>

#include "aircraft/airfoil.h"
#include "apps/wingcaster/wc_files.h"
#include "graphics2d/btn_editor.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"

wc_plot_struct wcp;

airfoil_struct& WC_foil() { return veh[0].afl[0]; }

// ---- the fields ----

namespace {

enum { UNSIGNED, SIGNED, RANGE };

struct field_row {
    size_t off;         // of the bound float in airfoil_struct ([0][0] of the arrays)
    float i, j;         // grid column and row
    int dig, dec, kind;
    float lo, hi;       // RANGE fields only
    int group;          // the grid a click shows, -1 none
};

#define AF(m) offsetof(airfoil_struct, m)
// Field k is labelled with UI text k.
const field_row fields[27] = {
    {AF(re_num), 2, 13.5f, 3, 1, UNSIGNED, 0, 0, -1},
    {AF(t_rat), 2, 12.5f, 4, 3, UNSIGNED, 0, 0, -1},
    {AF(mach_div), 2, 11.5f, 4, 3, UNSIGNED, 0, 0, -1},
    {AF(clB), 0, 9.5f, 5, 4, SIGNED, 0, 0, WC_LIFT},
    {AF(clM), 1, 9.5f, 5, 4, UNSIGNED, 0, 0, WC_LIFT},
    {AF(Llinrange), 2, 9.5f, 5, 3, UNSIGNED, 0, 0, WC_LIFT},
    {AF(Lpow), 3, 9.5f, 5, 4, UNSIGNED, 0, 0, WC_LIFT},
    {AF(Lstall), 0, 8.5f, 5, 4, UNSIGNED, 0, 0, WC_LIFT},
    {AF(Ldrop1), 1, 8.5f, 5, 4, UNSIGNED, 0, 0, WC_LIFT},
    {AF(Lpowstl), 2, 8.5f, 5, 4, UNSIGNED, 0, 0, WC_LIFT},
    {AF(Ldrop2), 3, 8.5f, 5, 4, UNSIGNED, 0, 0, WC_LIFT},
    {AF(Dmin), 0, 6.5f, 5, 4, UNSIGNED, 0, 0, WC_DRAG},
    {AF(DminCL), 1, 6.5f, 5, 4, SIGNED, 0, 0, WC_DRAG},
    {AF(Dal10), 2, 6.5f, 5, 4, UNSIGNED, 0, 0, WC_DRAG},
    {AF(Dpow), 3, 6.5f, 5, 4, UNSIGNED, 0, 0, WC_DRAG},
    {AF(Bloc), 0, 5.5f, 5, 4, SIGNED, 0, 0, WC_DRAG},
    {AF(Bwidth), 1, 5.5f, 5, 4, UNSIGNED, 0, 0, WC_DRAG},
    {AF(Bdepth), 2, 5.5f, 5, 4, UNSIGNED, 0, 0, WC_DRAG},
    {AF(Bpower), 3, 5.5f, 5, 4, UNSIGNED, 0, 0, WC_DRAG},
    {AF(cmal2), 1, 3.5f, 5, 3, SIGNED, 0, 0, WC_MOMENT},
    {AF(cmal3), 2, 3.5f, 5, 3, SIGNED, 0, 0, WC_MOMENT},
    {AF(cm1), 0, 2.5f, 5, 4, SIGNED, 0, 0, WC_MOMENT},
    {AF(cm2), 1, 2.5f, 5, 4, SIGNED, 0, 0, WC_MOMENT},
    {AF(cm3), 2, 2.5f, 5, 4, SIGNED, 0, 0, WC_MOMENT},
    {AF(cm4), 3, 2.5f, 5, 4, SIGNED, 0, 0, WC_MOMENT},
    {AF(almin), 0, 1.5f, 5, 3, RANGE, -19.999f, -10.001f, -1},
    {AF(almax), 3, 1.5f, 5, 3, RANGE, 10.001f, 19.999f, -1},
};
#undef AF

float* bound(airfoil_struct& a, const field_row& f)
{
    return reinterpret_cast<float*>(reinterpret_cast<unsigned char*>(&a) + f.off);
}

bool field_at(float i, float j)
{
    for (const field_row& f : fields)
        if (f.i == i && f.j == j) return true;
    return false;
}

// A label over a field would lie on the arrows of a field just above it: it goes under
// its own field then, or, with a field below too (or the readout box), beside it where
// the row is free.
int label_place(const field_row& f)
{
    if (f.dig != 5 || !field_at(f.i, f.j + 1)) return BTN_LABEL_RULE;
    if (f.j - 1 >= 1 && !field_at(f.i, f.j - 1)) return BTN_LABEL_BELOW;
    return f.i > 0 && !field_at(f.i - 1, f.j) ? BTN_LABEL_LEFT : BTN_LABEL_RIGHT;
}

// 1 when a field took a click this frame
int draw_fields(airfoil_struct& a)
{
    int clicked = 0;
    for (int k = 0; k < 27; k++) {
        const field_row& f = fields[k];
        float* v = bound(a, f);
        BTN_next_label_place(label_place(f));
        const int acted = f.kind == RANGE ? BTN_flt_rangeij(f.i, f.j, v, f.dig, f.dec, f.lo, f.hi, mnw.text[k])
                                          : BTN_fltij(f.i, f.j, v, f.dig, f.dec, f.kind == SIGNED, mnw.text[k]);
        if (!acted) continue;
        clicked = 1;
        if (f.group >= 0) wcp.scale_type = f.group;
    }
    return clicked;
}

}  // namespace

// ---- the limits ----

void WC_limits(airfoil_struct* a)
{
    if (!(a->Dmin >= 0.0001f)) a->Dmin = 0.0001f;
    if (!(a->Dal10 >= 0.0002f)) a->Dal10 = 0.0002f;
    // The linear-range bound is applied last so that it wins once it passes 20 deg.
    const float lin = a->Llinrange + 1;
    float& lo = a->almin[0][0];
    float& hi = a->almax[0][0];
    if (!(lo >= -20)) lo = -20;
    if (lo > -lin) lo = -lin;
    if (!(hi <= 20)) hi = 20;
    if (hi < lin) hi = lin;
}

// ---- the plot's geometry ----

void WC_set_scales(int full_range)
{
    wcp.cls = 0.5f;
    wcp.cds = full_range ? 0.5f : 50.0f;
    wcp.cms = 1.0f;
}

// x of row i in the full range: three linear pieces, each held within itself
static float full_x(int i)
{
    if (i <= 160) return WC_X1 + fltlim(i / 160.0f, 0, 1) * (WC_X_N160 - WC_X1);
    if (i <= 560) return WC_X_N160 + (i - 160) / 400.0f * (WC_X_P160 - WC_X_N160);
    return WC_X_P160 + fltlim((i - 560) / 160.0f, 0, 1) * (WC_X2 - WC_X_P160);
}

int WC_plot_xy(int full_range, int i, float v, float* x, float* y)
{
    *x = full_range ? full_x(i) : WC_X1 + (i - 160) / 400.0f * (WC_X2 - WC_X1);
    *y = WC_Y1 + (v + 1) / 2 * (WC_Y2 - WC_Y1);
    return *x >= WC_X1 && *x <= WC_X2 && *y >= WC_Y1 && *y <= WC_Y2;   // false for a NaN too
}

int WC_row_at(int full_range, float x)
{
    x = fltlim(x, WC_X1, WC_X2);
    float row;
    if (!full_range) row = 160 + (x - WC_X1) / (WC_X2 - WC_X1) * 400;
    else if (x <= WC_X_N160) row = (x - WC_X1) / (WC_X_N160 - WC_X1) * 160;
    else if (x <= WC_X_P160) row = 160 + (x - WC_X_N160) / (WC_X_P160 - WC_X_N160) * 400;
    else row = 560 + (x - WC_X_P160) / (WC_X2 - WC_X_P160) * 160;
    return intlim((int)row, full_range ? 0 : 160, full_range ? 720 : 560);
}

float WC_angle_at(int full_range, float x)
{
    const float span = full_range ? 180.0f : 20.0f;
    return -span + fltlim((x - WC_X1) / (WC_X2 - WC_X1), 0, 1) * 2 * span;
}

// ---- the grid ----

static float group_scale(int scale_type)
{
    return scale_type == WC_DRAG ? wcp.cds : scale_type == WC_MOMENT ? wcp.cms : wcp.cls;
}

int WC_grid_lines(int scale_type, int full_range, float values[64])
{
    WC_set_scales(full_range);
    const float s = group_scale(scale_type);
    int n = 0;
    // Stepped by count, not by adding: 40 additions of 0.001 drift past the end.
    for (int k = 0; k <= 40 && n < 64; k++) {
        const float v = (-1 + k * 0.05f) / s;
        if (fabsf(v) < 0.0001f) continue;
        values[n++] = v;
    }
    return n;
}

static void draw_grid(int full_range)
{
    static const int colours[3] = {52, 47, 54};
    const int st = intlim(wcp.scale_type, 0, 2);
    const float s = group_scale(st);
    float values[64];
    const int n = WC_grid_lines(st, full_range, values);
    for (int k = 0; k < n; k++) {
        const float y = WC_Y1 + (values[k] * s + 1) / 2 * (WC_Y2 - WC_Y1);
        OGL_number(colours[st], 336, y - 3, values[k], 5, 3, 101);
        OGL_line(colours[st], 0.4f, WC_X1, y, WC_X2, y);
    }
}

static void draw_axis(int full_range)
{
    const float ym = (WC_Y1 + WC_Y2) / 2;
    OGL_line(45, 1, WC_X1, ym, WC_X2, ym);
    const int first = full_range ? -180 : -20, last = -first;
    for (int a = first; a <= last; a++) {
        const float x = WC_X1 + (float)(a - first) / (last - first) * (WC_X2 - WC_X1);
        OGL_line(45, (a == -10 || a == 0 || a == 10) ? 1.0f : 0.25f, x, ym - 5, x, ym + 5);
    }
}

static void draw_curves(const airfoil_struct& a, int full_range)
{
    const int i1 = full_range ? 0 : 160, i2 = full_range ? 720 : 560;
    const float* tables[3] = {a.cl[0][0], a.cd[0][0], a.cm[0][0]};
    const float scales[3] = {wcp.cls, wcp.cds, wcp.cms};
    static const int colours[3] = {52, 47, 54};
    OGL_setstate(1, 0, 3, 5, 9, 11);
    for (int c = 0; c < 3; c++) {
        OGL_setcolorINDEX(colours[c], 1);
        glBegin(GL_LINE_STRIP);
        for (int i = i1; i <= i2; i++) {
            float x, y;
            // A point outside the box is left out: the strip joins its neighbours inside.
            if (WC_plot_xy(full_range, i, tables[c][i] * scales[c], &x, &y))
                glVertex2f(x + mnw.win_x + 0.5f, y + mnw.win_y + 0.5f);
        }
        glEnd();
    }
}

static void draw_readout(const airfoil_struct& a, int full_range)
{
    const int row = WC_row_at(full_range, wcp.scan_x);
    OGL_number(42, 20, 55, WC_angle_at(full_range, wcp.scan_x), 5, 2, 101);
    OGL_string(42, 20, 35, set.C_file, 9999, 100);
    OGL_number(52, 270, 55, a.cl[0][0][row], 5, 4, 101);
    OGL_number(47, 270, 45, a.cd[0][0][row], 5, 4, 101);
    OGL_number(54, 270, 35, a.cm[0][0][row], 5, 4, 101);
}

// ---- the frame ----

void WC_frame()
{
    airfoil_struct& a = WC_foil();
    const int full = set.full_range == 1;
    WC_set_scales(full);
    if (!wcp.scan_set) {
        wcp.scan_x = (WC_X1 + WC_X2) / 2;
        wcp.scan_set = 1;
    }
    // The batch shows each file it re-saves: nothing of it may be edited meanwhile.
    if (WC_batch_running()) mnw.mouse_clicked = 0;

    BTN_fillwin(0, 19);
    BTN_frame2(15, 10, 10, 306, 66, "");
    BTN_frame2(15, WC_X1 - 44, WC_Y1 - 10, WC_X2 - WC_X1 + 54, WC_Y2 - WC_Y1 + 20, "");

    const int clicked = draw_fields(a);
    WC_limits(&a);
    if (clicked) {
        gen_cl_cd_cm(&a, 0, 0);
        set.airfoil_mod = 1;
    }

    if (mnw.mx >= WC_X1 && mnw.mx <= WC_X2 && mnw.my >= WC_Y1 && mnw.my <= WC_Y2) wcp.scan_x = mnw.mx;
    OGL_line(45, 1, wcp.scan_x, WC_Y1, wcp.scan_x, WC_Y2);
    draw_grid(full);
    draw_axis(full);
    draw_curves(a, full);
    draw_readout(a, full);
}
