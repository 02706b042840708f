// Sections: push button; check box and radio button; number fields; vertical
// scroll bar; slide scale; pan/zoom control.
#include "graphics2d/btn_value.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_private.h"
#include "graphics2d/btn_record.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "render/world_frame.h"
#include "shell/in_line.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"

int slider_grabbed;
static const float* held_slider;   // the slider a drag holds, by its value

// The linear map of v from v1..v2 onto r1..r2, limited to r1..r2 (either order);
// `flat` when v1 equals v2. A NaN gives r1.
static float map_lim(float v, float v1, float v2, float r1, float r2, float flat)
{
    if (v1 == v2) return flat;
    const float r = r1 + (v - v1) / (v2 - v1) * (r2 - r1);
    const float lo = fminf(r1, r2), hi = fmaxf(r1, r2);
    if (!(r >= lo)) return r != r ? r1 : lo;
    return r > hi ? hi : r;
}

// ---- push button ----

int BTN_action(float x_center, float y_center, int pressed, int show_press, const char* label0)
{
    char left[500], right[500], help[500], whole[500];
    label0to12h(label0, left, right, help);
    C_to_C(label0 ? label0 : "", whole);
    const float whole_dx = OGL_str_dx(whole);   // the bar, right part and help count too
    const float dx = whole_dx + 21;
    BTN_rec_add(x_center - dx / 2, y_center - 10, x_center + dx / 2, y_center + 10, whole);

    BTN_frame1(2, x_center, y_center, dx, 0);
    if (pressed) BTN_frame1(3, x_center, y_center, dx, 0);
    BTN_util_draw_label(x_center - whole_dx / 2, y_center - 4, 1, left);

    if (mnw.menu_up != -1 || !mnw.mouse_clicked ||
        !btn_mouse_in(x_center - dx / 2, y_center - 10, x_center + dx / 2, y_center + 10))
        return 0;
    if (!pressed && show_press) {
        BTN_frame1(3, x_center, y_center, dx, 0);
        BTN_util_draw_label(x_center - whole_dx / 2, y_center - 4, 1, whole);
        OGL_sbuf();
    }
    return 1;
}

// ---- check box and radio button ----

int BTN_bool(float x, float y, int* var, const char* label0, int is_radio)
{
    char left[500], right[500], help[500];
    label0to12h(label0, left, right, help);
    BTN_rec_add(x - 8, y - 4, x + 8, y + 12, label0);

    const float s = is_radio ? 92 : 148;
    BTN_util_element(x, y + 4, s, is_radio ? 132 : 187, 9, 9, 0);
    if (*var) BTN_util_element(x, y + 4, s, is_radio ? 151 : 206, 9, 9, 45);
    BTN_util_draw_label(x - 12, y, 0, left);
    BTN_util_draw_label(x + 12, y, 2, right);

    if (mnw.menu_up != -1 || !btn_mouse_in(x - 8, y - 4, x + 8, y + 12)) return 0;
    btn_show_help(help);
    if (!mnw.mouse_clicked) return 0;
    *var = *var == 0 ? 1 : 0;
    return 1;
}

int BTN_is_int(float x, float y, int* var, int target, const char* label0)
{
    int on = *var == target;
    const int r = BTN_bool(x, y, &on, label0, 1);
    if (on == 1) *var = target;
    return r;
}

// ---- number fields ----

static int next_label_place = BTN_LABEL_RULE;

void BTN_next_label_place(int place) { next_label_place = place; }

int BTN_flt_range(float x, float y, float* var, int dig, int dec, float lo, float hi, const char* label0)
{
    char left[500], right[500], help[500];
    label0to12h(label0, left, right, help);
    const float x2 = x + 10.0f * dig;
    BTN_rec_add(x, y - 18, x2, y + 24, label0);

    int acted = 0;
    if (mnw.menu_up == -1 && btn_mouse_in(x, y - 18, x2, y + 24)) {
        if (btn_mouse_in(x, y - 2, x2, y + 8)) btn_show_help(help);
        if (mnw.mouse_clicked) {
            // Cells beyond the tenth cannot be stepped; a click on a shared edge steps both.
            for (int i = 0; i < 10 && i < dig; i++) {
                if (mnw.mx < x + 10.0f * i || mnw.mx > x + 10.0f * (i + 1)) continue;
                const float place = (float)pow(10.0, dig - 1 - dec - i);
                *var += mnw.my >= y + 3 ? place : -place;
            }
            acted = 1;
        }
    }
    if (!(*var >= lo)) *var = lo;   // a NaN is pulled to lo as well
    if (*var > hi) *var = hi;

    BTN_util_draw_boxed_button(x + 5.0f * dig - 1, y + 3, 10.0f * dig + 15, 2, dig);
    int place = next_label_place;
    next_label_place = BTN_LABEL_RULE;
    if (place == BTN_LABEL_RULE) {
        place = BTN_LABEL_LEFT;
        if constexpr (APP_KIND == PROG_WINGCASTER)
            if (dig == 5) place = BTN_LABEL_ABOVE;
    }
    const float centred = x + 25 + OGL_str_dx(left) / 2;
    if (place == BTN_LABEL_ABOVE) BTN_util_draw_label(centred, y + 29, 0, left);
    else if (place == BTN_LABEL_BELOW) BTN_util_draw_label(centred, y - 29, 0, left);
    else if (place == BTN_LABEL_RIGHT) BTN_util_draw_label(x2 + 12, y, 2, left);
    else BTN_util_draw_label(x - 12, y, 0, left);
    if (place != BTN_LABEL_RIGHT) BTN_util_draw_label(x2 + 12, y, 2, right);
    OGL_number(40, x + 4, y, *var, dig, dec, 102);
    return acted;
}

int BTN_flt(float x, float y, float* var, int dig, int dec, int sign, const char* label0)
{
    // The largest value each width shows: P x 9.99..9 with dig nines.
    static const double nines[10] = {9, 9.9, 9.99, 9.999, 9.9999, 9.99999, 9.999999, 9.9999999, 9.99999999,
                                     9.999999999};
    double hi = 0;
    if (dig >= 1 && dig <= 10) hi = pow(10.0, dig - 1) / pow(10.0, dec) * nines[dig - 1];
    return BTN_flt_range(x, y, var, dig, dec, sign ? (float)-hi : 0.0f, (float)hi, label0);
}

int BTN_int_range(float x, float y, int* var, int dig, float lo, float hi, const char* label0)
{
    const int was = *var;
    float f = (float)was;
    const int r = BTN_flt_range(x, y, &f, dig, 0, lo, hi, label0);
    // Written back only when the field changed it: a float cannot hold every int, and
    // an untouched field must not alter its variable.
    if (f != (float)was) {
        if (f >= 2147483648.0f) *var = INT_MAX;
        else if (f <= -2147483648.0f) *var = INT_MIN;
        else *var = (int)f;
    }
    return r;
}

void BTN_display_number(float x, float y, float var, int dig, int dec, const char* label0)
{
    char left[500], right[500], help[500];
    label0to12h(label0, left, right, help);
    BTN_util_draw_boxed_button(x + 5.0f * dig - 1, y + 3, 10.0f * dig + 15, 0, 0);
    BTN_util_draw_label(x - 12, y, 0, left);
    BTN_util_draw_label(x + 10.0f * dig + 12, y, 2, right);
    OGL_number(40, x + 4, y, var, dig, dec, 101);
}

// ---- vertical scroll bar ----

int BTN_vert_slider(float x_center, float lo_y, float hi_y, int lo_ind, int hi_ind, int* center_index)
{
    BTN_frame0(6, x_center, (lo_y + hi_y) / 2, hi_y - lo_y);
    if (hi_ind <= lo_ind) return 0;
    BTN_rec_add(x_center - 11, lo_y - 20, x_center + 11, hi_y + 20, "");

    // The thumb shows the index as it came in; the lowest index sits at the top.
    const float thumb_y = map_lim((float)*center_index, (float)lo_ind, (float)hi_ind, hi_y - 10, lo_y + 9, hi_y - 10);

    if (mnw.mouse_clicked && btn_mouse_in(x_center - 11, hi_y, x_center + 11, hi_y + 20)) (*center_index)--;
    if (mnw.mouse_clicked && btn_mouse_in(x_center - 11, lo_y - 20, x_center + 11, lo_y)) (*center_index)++;

    int grabbed = 0;
    if (mnw.now_dragging && btn_mouse_in(x_center - 11, lo_y, x_center + 11, hi_y)) {
        const float f = map_lim(mnw.my, hi_y - 11, lo_y + 11, (float)lo_ind, (float)hi_ind, (float)lo_ind);
        *center_index = (int)f;
        grabbed = 1;
    }
    *center_index = intlim(*center_index, lo_ind, hi_ind);

    const int col = grabbed ? 42 : 0;
    BTN_util_element(x_center, hi_y + 8, 92, 277, 9, 11, col);
    BTN_util_element(x_center, thumb_y, 92, 252, 9, 13, col);
    BTN_util_element(x_center, lo_y - 10, 92, 227, 9, 11, col);
    return grabbed;
}

// ---- slide scale ----

int BTN_slide_scale(float x, float y, float dx_max, int col, float data1, float data2, float* data,
                    int allow_change, const char* label0, const char* overwrite)
{
    char left[500], right[500], help[500], over[500];
    label0to12h(label0, left, right, help);
    C_to_C(overwrite ? overwrite : "", over);
    BTN_rec_add(x - 10, y - 10, x + dx_max + 10, y + 10, label0);

    // Ends at least 0.01 apart (local copies).
    if (data1 < data2) {
        if (data2 < data1 + 0.01f) data2 = data1 + 0.01f;
    } else if (data1 < data2 + 0.01f) {
        data1 = data2 + 0.01f;
    }

    BTN_frame1(7, x + dx_max / 2, y, allow_change ? dx_max + 18 : dx_max, 0);
    BTN_util_draw_label(x - 9, y, 0, left);
    BTN_util_draw_label(x + dx_max + 11, y, 2, right);
    if (btn_mouse_in(x, y - 7, x + dx_max, y + 7)) btn_show_help(help);

    const float over_dx = OGL_str_dx(over);
    if (str_is_int(over)) OGL_string(39, x + dx_max - over_dx, y + 10, over, 9999, 100);
    else OGL_string(39, x + dx_max / 2 - over_dx / 2 + 5, y + 10, over, 9999, 100);

    float bar = map_lim(*data, data1, data2, 0, dx_max, dx_max / 2);
    const float small = fminf(data1, data2), large = fmaxf(data1, data2);

    int acted = 0;
    if (allow_change) {
        const float k = map_lim(*data, small, large, x, x + dx_max, x + dx_max / 2);
        BTN_util_element(k, y + 2, 272, 278, 10, 11, 0);
        const int was_grabbed = slider_grabbed;
        const bool mine = held_slider == data;   // this slider, not another, was being dragged
        if (!mnw.now_dragging) slider_grabbed = 0;
        const float zone = was_grabbed ? 20.0f : 10.0f;
        // A press and release within one frame (a click on the track, a quick drag) leave
        // no frame with the button held: the press acts, and the release of the slider
        // being dragged, where they are.
        const int pressed = mnw.now_dragging || mnw.mouse_clicked || (mnw.mouse_lifted && mine);
        if (!mnw.now_dragging && mine) held_slider = nullptr;
        if (pressed && btn_mouse_in(x - 10, y - zone, x + dx_max + 10, y + zone)) {
            *data = map_lim(mnw.mx, x, x + dx_max, small, large, (small + large) / 2);
            slider_grabbed = 1;
            if (mnw.now_dragging) held_slider = data;
            acted = 1;
        }
    }

    if (col != 15 && bar > 0) {
        const float w = 2.0f * (float)intround(truncf(bar) / 2.0f);
        if (allow_change) BTN_frame1(8, x - 5 + w / 2, y + 5, w + 10, col);
        else BTN_frame1(8, x + 1 + w / 2, y + 5, w, col);
    }
    return acted;
}

// ---- pan/zoom control ----

void BTN_pan_zoom(float x, float y)
{
    BTN_rec_add(x - 30, y - 55, x + 30, y + 30, "pan zoom");
    BTN_util_element(x, y, 206, 189, 28, 28, 0);
    BTN_util_element(x - 15, y - 45, 225, 115, 15, 9, 0);
    BTN_util_element(x + 15, y - 45, 256, 115, 15, 9, 0);
    if (!mnw.mouse_clicked) return;

    if (btn_mouse_in(x - 30, y - 55, x, y - 35)) handle_pan_zoom(31746);
    if (btn_mouse_in(x, y - 55, x + 30, y - 35)) handle_pan_zoom(31745);
    if (btn_mouse_in(x - 30, y - 30, x + 30, y + 30)) {
        const float ddx = mnw.mx - x, ddy = mnw.my - y;
        float psi = atan2f(ddx, ddy) * 180.0f / (float)M_PI;   // from straight up, turning right
        if (psi < 0) psi += 360.0f;
        const float d = sqrtf(ddx * ddx + ddy * ddy);
        const float S = env.hi_z - env.lo_z;
        // The zoom starts at 0 until the map is set up: no step may divide by it then.
        const float zoom = mnw.map_zoom > 0 ? mnw.map_zoom : 1.0f;
        const float step = S * d * 0.004f / zoom;
        const float r = psi * (float)M_PI / 180.0f;
        mnw.map_os_x += sinf(r) * step;
        // The world editor's map runs north-south the other way.
        if constexpr (APP_KIND == PROG_TERRAMOLD) mnw.map_os_z += cosf(r) * step;
        else mnw.map_os_z -= cosf(r) * step;
    }
}
