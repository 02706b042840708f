// The editor's one screen: the 27 shape fields on the left, the lift, drag and moment
// curves of the edited airfoil (veh[0].afl[0], variant [0][0]) on a grid on the right,
// and the read-out under the mouse. Main thread only.
#pragma once
#include "aircraft/airfoil_struct.h"

// The plot box, window units, y up. Rows 160 and 560 (-20 and +20 deg) sit at x_n160 and
// x_p160 in the full range: 160, 40 and 160 deg take 4/9, 1/9 and 4/9 of the width.
constexpr float WC_X1 = 370, WC_Y1 = 20, WC_X2 = 1004, WC_Y2 = 730;
constexpr float WC_X_N160 = WC_X1 + (WC_X2 - WC_X1) * 4 / 9;
constexpr float WC_X_P160 = WC_X2 - (WC_X2 - WC_X1) * 4 / 9;

enum { WC_LIFT = 0, WC_DRAG = 1, WC_MOMENT = 2 };

struct wc_plot_struct {
    int   scale_type;       // grid group shown: WC_LIFT (at start), WC_DRAG, WC_MOMENT; set by a clicked field
    float scan_x;           // x of the read-out line; follows the mouse inside the box
    int   scan_set;         // 0 until the first frame has put scan_x in the middle of the box
    float cls, cds, cms;    // curve scales, set at the start of every frame from the range
};
extern wc_plot_struct wcp;  // lives for the whole run; written by WC_frame, tests read it

airfoil_struct& WC_foil();
// the edited airfoil: the first airfoil record of aircraft slot 0

void WC_frame();
// the whole of APPLICATION_update: fields, limits, regeneration and airfoil_mod on a
// click, then grid, curves and read-out. While the batch re-save runs, clicks are ignored.

void WC_set_scales(int full_range);
// cls 0.5, cds 50 (narrow) or 0.5 (full), cms 1

int WC_plot_xy(int full_range, int i, float v, float* x, float* y);
// the plot point of table row i (0..720) at scaled value v: 1 when it lies in the box
// (edges included) and is drawn, 0 when the curve skips it

int WC_row_at(int full_range, float x);
// the table row under window x, held in the range and truncated toward zero

float WC_angle_at(int full_range, float x);
// deg: the angle of attack at window x, linear over the range and held in it

void WC_limits(airfoil_struct* a);
// the rules the fields cannot express, applied after them every frame: Dmin at least
// 0.0001, Dal10 at least 0.0002, almin in [-20, -(Llinrange + 1)] and almax in
// [Llinrange + 1, 20], the linear-range bound winning when the two cross

int WC_grid_lines(int scale_type, int full_range, float values[64]);
// the labelled values of the horizontal grid of the group (40 of them)
