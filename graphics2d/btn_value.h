// Buttons and value widgets: push button, check box and radio button, number fields
// with per-digit stepping, the read-only number display, the vertical scroll bar,
// the horizontal slide scale and the pan/zoom control of the map screens.
// Immediate mode (see graphics2d/btn_frame.h): each call draws, tests this frame's
// mouse, edits the bound variable in place and returns 1 when it acted.
// Main thread only.
#pragma once

extern int slider_grabbed;
// 1 while a slide-scale drag is in progress: set by the scale the drag moves, cleared
// by any changeable scale in a frame without a drag; widens every scale's grab zone

int BTN_action(float x_center, float y_center, int pressed, int show_press, const char* label0);
// push button sized to its label: 1 in the frame of a click on it (only while no menu
// is dropped). show_press flashes the pressed look at once (it swaps the buffers).

int BTN_bool(float x, float y, int* var, const char* label0, int is_radio);
// check box (or radio look): a click toggles *var between 0 and 1 and returns 1

int BTN_is_int(float x, float y, int* var, int target, const char* label0);
// radio button for *var == target: a click sets *var = target and returns 1 (also
// when it was selected already)

enum { BTN_LABEL_RULE, BTN_LABEL_ABOVE, BTN_LABEL_BELOW, BTN_LABEL_LEFT, BTN_LABEL_RIGHT };
void BTN_next_label_place(int place);
// where the next number field draws the left part of its label (once; then the rule
// again): its program's rule, centred above or below the field, before it or after it

int BTN_flt_range(float x, float y, float* var, int dig, int dec, float lo, float hi, const char* label0);
// number field of dig cells, dec of them decimals: a click on a cell's upper part adds
// its place value, on its lower part subtracts it (returns 1). Every frame *var is
// pulled into lo..hi (a NaN becomes lo).

int BTN_flt(float x, float y, float* var, int dig, int dec, int sign, const char* label0);
// BTN_flt_range over the largest value the field shows, signed when sign is set

int BTN_int_range(float x, float y, int* var, int dig, float lo, float hi, const char* label0);
// BTN_flt_range without decimals on an int; the result is truncated toward zero and
// written back only when the field changed it

void BTN_display_number(float x, float y, float var, int dig, int dec, const char* label0);
// the read-only twin of the number field

int BTN_vert_slider(float x_center, float lo_y, float hi_y, int lo_ind, int hi_ind, int* center_index);
// vertical scroll bar for an index lo_ind (top) .. hi_ind (bottom): the arrows step
// it by one on a click, a drag on the track sets it (returns 1 in every such frame).
// x_center and (lo_y + hi_y) / 2 must be whole numbers.

int BTN_slide_scale(float x, float y, float dx_max, int col, float data1, float data2, float* data,
                    int allow_change, const char* label0, const char* overwrite);
// horizontal scale of length dx_max from data1 to data2 showing *data as a bar of
// colour col (15: no bar) and the text overwrite; with allow_change a drag sets *data
// and returns 1 in every frame it does

void BTN_pan_zoom(float x, float y);
// the map's pan disc and zoom buttons: a click pans map_os_x / map_os_z of mnw or
// zooms through handle_pan_zoom
