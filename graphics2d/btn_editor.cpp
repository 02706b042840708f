#include "graphics2d/btn_editor.h"

#include <cmath>
#include <cstring>

#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_private.h"
#include "graphics2d/btn_record.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/font.h"
#include "shell/text_helpers.h"

static void (*undo_begin)(const char* name);
void BTN_set_undo_begin(void (*begin)(const char* name)) { undo_begin = begin; }

void BTN_chars(float x, float y, char* string, int dim, const char* label0)
{
    char left[500], right[500], help[500];
    label0to12h(label0, left, right, help);
    BTN_rec_add(x, y - 18, x + 10.0f * dim, y + 24, label0);
    BTN_util_draw_boxed_button(x + 5.0f * dim + 1, y + 3, 10.0f * dim + 11, 0, dim);
    BTN_util_draw_label(x - 6, y, 0, left);
    for (int k = 0; k < dim; k++) {
        const float cx = x + 10.0f * k;
        const char one[2] = {string[k], 0};
        OGL_string(40, cx + 3, y, one, 9999, 100);
        if (btn_mouse_in(cx, y - 2, cx + 10, y + 8)) btn_show_help(help);
        if (mnw.mouse_clicked && btn_mouse_in(cx, y - 18, cx + 10, y + 24)) {
            xchr_to_upper(&string[k]);
            int code = char_to_code(string[k]) + (mnw.my < y + 3 ? 1 : -1);
            if (code > 37) code = 0;
            if (code < 0) code = 37;
            string[k] = code_to_char(code);
        }
    }
}

int BTN_xchr(float x, float y, char* var, const char* label0)
{
    int v = (unsigned char)*var;
    const int r = BTN_bool(x, y, &v, label0, 0);
    *var = (char)v;
    return r;
}

int BTN_icon(float x_center, float y_center, float sc_off, float tc_off, float sc_on, float tc_on, float sdx,
             float sdy, int color, int var, const char* label0)
{
    BTN_rec_add(x_center - sdx, y_center - sdy, x_center + sdx, y_center + sdy, label0);
    BTN_util_element(x_center, y_center, var ? sc_on : sc_off, var ? tc_on : tc_off, sdx, sdy, color);
    if (mnw.menu_up != -1 || !btn_mouse_in(x_center - sdx, y_center - sdy, x_center + sdx, y_center + sdy)) return 0;
    char left[500], right[500], help[500];
    label0to12h(label0, left, right, help);
    btn_show_help(help);
    return mnw.mouse_clicked ? 1 : 0;
}

int BTN_flt_range_undo(float x, float y, float* var, int dig, int dec, float lo, float hi, const char* label0,
                       const char* undo)
{
    char left[500], right[500], help[500];
    label0to12h(label0, left, right, help);
    const float x2 = x + 10.0f * dig;
    BTN_rec_add(x, y - 18, x2, y + 24, label0);

    int acted = 0;
    if (mnw.menu_up == -1 && btn_mouse_in(x, y - 18, x2, y + 24)) {
        if (btn_mouse_in(x, y - 2, x2, y + 8)) btn_show_help(help);
        if (mnw.mouse_clicked) {
            // A mouse on the border of two cells steps both.
            for (int k = 0; k < 10 && k < dig; k++) {
                if (mnw.mx < x + 10.0f * k || mnw.mx > x + 10.0f * (k + 1)) continue;
                if (undo && undo_begin) undo_begin(undo);
                const float place = (float)pow(10.0, dig - 1 - k - dec);
                *var += mnw.my >= y + 3 ? place : -place;
                acted = 1;
            }
        }
    }
    if (!(*var >= lo)) *var = lo;   // a NaN is pulled to lo as well
    if (*var > hi) *var = hi;

    BTN_util_draw_boxed_button(x + 5.0f * dig - 1, y + 3, 10.0f * dig + 15, 2, dig);
    BTN_util_draw_label(x - 12, y, 0, left);
    BTN_util_draw_label(x2 + 12, y, 2, right);
    OGL_number(40, x + 4, y, *var, dig, dec, 102);
    return acted;
}

// The largest value dig digits with dec decimals show.
static float digits_max(int dig, int dec)
{
    static const double nines[10] = {9, 9.9, 9.99, 9.999, 9.9999, 9.99999, 9.999999, 9.9999999, 9.99999999,
                                     9.999999999};
    if (dig < 1 || dig > 10) return 0;
    return (float)(pow(10.0, dig - 1) / pow(10.0, dec) * nines[dig - 1]);
}

int BTN_flt_undo(float x, float y, float* var, int dig, int dec, int sign, const char* label0, const char* undo)
{
    const float hi = digits_max(dig, dec);
    return BTN_flt_range_undo(x, y, var, dig, dec, sign ? -hi : 0.0f, hi, label0, undo);
}

static float grid_x(float i, int dig) { return 75.0f + 75.0f * i - 10.0f * dig; }
static float grid_y(float j) { return 25.0f + 50.0f * j; }

int BTN_fltij(float i, float j, float* var, int dig, int dec, int sign, const char* label0)
{
    return BTN_flt(grid_x(i, dig), grid_y(j), var, dig, dec, sign, label0);
}

int BTN_flt_rangeij(float i, float j, float* var, int dig, int dec, float lo, float hi, const char* label0)
{
    return BTN_flt_range(grid_x(i, dig), grid_y(j), var, dig, dec, lo, hi, label0);
}
