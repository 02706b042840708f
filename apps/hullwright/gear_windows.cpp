// Sections: tab 0, the legs; the skid preset; tab 1, the doors.
#include "apps/hullwright/gear_windows.h"

#include <cmath>

#include "apps/hullwright/hw_general.h"
#include "flightmodel/gear_nodes.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_list.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/draw2d.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/text_helpers.h"

// Draws the two tabs of the landing gear window and edits the gear of veh slot 0 in place. The
// first tab has a column for each leg, gear indices 67 to 72, and the second a small board for
// each door on which its corners are dragged with the mouse. A drag spans many frames, so the
// grabbed door and corner are remembered between them. A leg and its body part are tied by a fixed
// offset of 6, on which both the leg columns and the skid preset rely.
static const char* ui(int n) { return mnw.text[n]; }

// ---- tab 0: the legs ----

static const char* part_of(const char* label, int first, int last)
{
    // One buffer serves all calls, so a result lasts only until the next call. Use it at most once
    // in an argument list.
    static char out[500];
    label_part(label, out, first, last);
    return out;
}

static const char* xyz_part(int text, char axis, int first, int last)
{
    // The named label is copied here first; only the piece cut from it, which lives in the static
    // buffer, outlasts this function.
    char full[500];
    C_to_C(xyz_name(ui(text), axis), full);
    return part_of(full, first, last);
}

static void leg_column(veh_struct& v, int g, int L)
{
    const float x = 90.0f + 94.0f * (float)(g - 67);
    // A label is spread over the columns: F marks the one that begins it and U the one that ends
    // it. The type list is drawn in all six columns, so its label ends at 72 instead of L.
    const int F = g == 67, U = g == L;
    BTN_textlist(x + 8, 665, &v.gear_type[g], ui(166), part_of(ui(167), F, g == 72));
    // A leg without a type keeps only its type list, from which it can be switched on again.
    if (!(v.gear_type[g] > 0)) return;
    BTN_flt(x, 615, &v.Zarm[g], 5, 2, 1, xyz_part(169, 'z', F, U));
    BTN_flt(x, 565, &v.Xarm[g], 5, 2, 1, xyz_part(170, 'x', F, U));
    BTN_flt(x, 515, &v.Yarm[g], 5, 2, 1, xyz_part(171, 'y', F, U));
    BTN_flt(x + 20, 465, &v.gear_lonE[g], 3, 0, 1, part_of(ui(172), F, U));
    BTN_flt(x + 20, 415, &v.gear_latE[g], 3, 0, 1, part_of(ui(173), F, U));
    BTN_flt(x + 20, 365, &v.gear_lonR[g], 3, 0, 1, part_of(ui(174), F, U));
    BTN_flt(x + 20, 315, &v.gear_latR[g], 3, 0, 1, part_of(ui(175), F, U));
    BTN_flt(x + 10, 265, &v.gear_leglen[g], 4, 2, 0, part_of(ui(176), F, U));
    BTN_flt_range(x + 10, 215, &v.tire_radius[g], 4, 2, 0.01f, 99.99f, part_of(ui(177), F, U));
    BTN_flt_range(x + 10, 165, &v.tire_swidth[g], 4, 2, 0.01f, 99.99f, part_of(ui(93), F, U));
    BTN_flt(x + 20, 115, &v.gear_axiR[g], 3, 0, 1, part_of(ui(178), F, U));
    BTN_flt(x + 70, 115, &v.strut_comp[g], 2, 1, 1, part_of(ui(465), F, U));
    BTN_flt_range(x + 30, 65, &v.gear_cyctim[g], 3, 1, 0.1f, 99.9f, part_of(ui(179), F, U));
    // Leg g owns body part g - 6, so legs 67 to 72 switch parts 61 to 66.
    BTN_bool(x + 45, 30, &v.part_eq[g - 6], part_of(ui(168), F, U), 0);
    BTN_bool(x + 45, 15, &v.gear_steers[g], part_of(ui(51), F, U), 0);
}

static void legs_tab(veh_struct& v)
{
    const int gear = v.has_gear != 0;
    float ax2, by2, cy2, dy2;
    BTN_subwin(34, 13, 10, 10, 700, -1, "", &ax2, nullptr);
    BTN_subwin(34, 13, ax2, 10, -1, 100, gear ? ui(497) : "", nullptr, &by2);
    BTN_subwin(34, 13, ax2, by2, -1, 190, ui(426), nullptr, &cy2);
    BTN_subwin(34, 13, ax2, cy2, -1, 240, gear ? ui(425) : "", nullptr, &dy2);
    BTN_subwin(34, 13, ax2, dy2, -1, -1, gear ? ui(424) : "GROUND ATTITUDE", nullptr, nullptr);

    // Ends up as the highest leg present, or 67 if there is none, and so tells the columns where
    // their labels end.
    int L = 67;
    for (int g = 67; g <= 72; g++)
        if (v.part_eq[g]) L = g;
    for (int g = 67; g <= 72; g++) leg_column(v, g, L);

    // Without gear the ground attitude takes the place at 820, 615 that the door size has
    // otherwise.
    if (!gear) BTN_flt(820, 615, &v.the_eqlbm, 3, 1, 1, "-ground attitude|(deg)");
    if (gear) {
        BTN_bool(835, 665, &v.gear_retract, ui(180), 0);
        BTN_flt_range(820, 615, &v.gear_door_size, 3, 1, 1, 99.9f, ui(181));
        BTN_flt(820, 515, &v.nw_steerdeg1, 3, 1, 0, ui(182));
        BTN_flt(820, 465, &v.nw_cutoff_omega, 3, 0, 0, ui(183));
        BTN_flt(820, 415, &v.nw_steerdeg2, 3, 1, 0, ui(184));
        BTN_flt(820, 365, &v.nw_side_k, 3, 0, 0, ui(498));
    }
    BTN_flt(820, 265, &v.water_rud_longarm, 4, 1, 0, ui(185));
    BTN_flt(820, 215, &v.water_rud_area, 4, 1, 0, ui(186));
    BTN_flt(830, 165, &v.water_rud_maxdef, 3, 1, 0, ui(187));
    if (gear) {
        BTN_flt(800, 65, &v.roll_co, 4, 3, 0, ui(495));
        BTN_flt(860, 65, &v.brake_co, 3, 2, 0, ui(496));
    }
    if (BTN_action(870, 25, 0, 1, "set to default skids")) HW_skid_preset();
}

// ---- the skid preset ----

void HW_skid_preset()
{
    veh_struct& v = veh[0];
    // Legs 67 to 70 get type 1 and the last two none; of the body parts only 61 and 62 stay on,
    // one for each skid.
    for (int g = 67; g <= 72; g++) v.gear_type[g] = g <= 70 ? 1 : 0;
    for (int f = 61; f <= 66; f++) v.part_eq[f] = f <= 62;
    // The distance along z between legs 67 and 69 scales the skid. With D = 2 the stations run
    // from -1.2 to 2.4, and the front tip is raised by 0.096.
    const float D = ret_gear_znodef(0, 69) - ret_gear_znodef(0, 67);
    static const float z[8] = {-0.6f, -0.58f, -0.55f, -0.52f, -0.48f, 0.5f, 1.18f, 1.2f};
    static const float h[8] = {0.048f, 0.03f, 0.013f, 0.005f, 0, 0, 0, 0};
    for (int part = 61; part <= 62; part++)
        for (int s = 0; s < 8; s++) {
            // A radius of zero shrinks the first and last ring to a point, which closes the tube.
            // The others take the tire radius of leg 67 or 68.
            const float rho = s == 0 || s == 7 ? 0.0f : v.tire_radius[part + 6];
            for (int r = 0; r < 10; r++) {
                // Dividing by 9 puts point 9 back on point 0, so the ring closes: nine distinct
                // points, 40 degrees apart.
                const float a = 2.0f * (float)M_PI * (float)r / 9.0f;
                v.body_Z[part][s][r] = z[s] * D;
                v.body_X[part][s][r] = rho * sinf(a);
                v.body_Y[part][s][r] = rho * cosf(a) + h[s] * D;
            }
        }
}

// ---- tab 1: the doors ----

static int b_sel = -9, c_sel = -9;

// Both numbers are -9 while no corner is held. corner is written without a test, so it must point
// to an int.
int HW_door_grabbed(int* corner)
{
    *corner = c_sel;
    return b_sel;
}

static void door_board(veh_struct& v, int d, float X, float Y)
{
    const float x1 = X + 16, y1 = Y + 16, x2 = x1 + 160, y2 = y1 + 110;
    // Board units per unit of length: a door size of 2 gives k = 55. The origin is the middle of
    // the top edge, so heights on the door are zero or negative.
    const float size = v.gear_door_size, k = 110.0f / size, xm = 0.5f * (x1 + x2);
    BTN_frame2(15, x1 - 6, y1 - 6, 172, 122, "");
    BTN_flt(X + 100, Y + 252, &v.gear_door_axi_rot[d], 3, 1, 1, ui(189));
    BTN_flt(X + 45, Y + 202, &v.gear_door_loc[d][2], 4, 1, 1, xyz_name(ui(190), 'z'));
    BTN_flt(X + 100, Y + 202, &v.gear_door_loc[d][0], 3, 1, 1, xyz_name(ui(538), 'x'));
    BTN_flt(X + 145, Y + 202, &v.gear_door_loc[d][1], 3, 1, 1, xyz_name(ui(538), 'y'));
    BTN_flt(X + 80, Y + 152, &v.gear_door_ext_ang[d], 4, 1, 1, ui(191));
    BTN_flt(X + 135, Y + 152, &v.gear_door_ret_ang[d], 4, 1, 1, ui(539));
    if (mnw.mouse_lifted) b_sel = c_sel = -9;
    for (int i = 0; i <= 10; i++) {
        OGL_line(57, 0.5f, x1 + 16.0f * (float)i, y1, x1 + 16.0f * (float)i, y2);
        OGL_line(57, 0.5f, x1, y1 + 11.0f * (float)i, x2, y1 + 11.0f * (float)i);
    }
    // Only a click inside this board can grab, and then the nearest of the four corners is taken,
    // however far away it is.
    const bool click_in = mnw.mouse_clicked && fltrange(mnw.mx, x1, x2) && fltrange(mnw.my, y1, y2);
    float nearest = 1e10f;
    for (int c = 0; c < 4; c++) {
        float* P = v.gear_door_geo[d][c];
        const float* N = v.gear_door_geo[d][(c + 1) % 4];
        const float px = xm + k * P[2], py = y2 + k * P[1];
        OGL_line(42, 1, px, py, xm + k * N[2], y2 + k * N[1]);
        OGL_framerect(42, 1, px - 2, py - 2, 4, 4);
        if (click_in) {
            const float dist = hypotf(mnw.mx - px, mnw.my - py);
            if (dist < nearest) {
                nearest = dist;
                b_sel = d;
                c_sel = c;
            }
        }
        // A corner dragged off the board, or read so, comes back onto it.
        P[2] = fltlim(P[2], -0.75f * size, 0.75f * size);
        // The limits are written into the stored corner, so a smaller door size pulls the corners
        // in for good.
        P[1] = fltlim(P[1], -size, 0);
    }
    // Only the door that was grabbed follows the mouse, even over another board. This inverts the
    // mapping used for drawing: with k = 55, a mouse 55 right of the middle gives 1.0.
    if (mnw.now_dragging && b_sel == d && c_sel >= 0 && c_sel < 4) {
        v.gear_door_geo[d][c_sel][2] = (mnw.mx - xm) / k;
        v.gear_door_geo[d][c_sel][1] = (mnw.my - y2) / k;
    }
}

static void doors_tab(veh_struct& v)
{
    // NaN fails the test as well: the board divides by the size.
    if (!(v.gear_door_size >= 1)) v.gear_door_size = 1;
    for (int d = 0; d < 10; d++) {
        // Five doors to a row: door 7 goes to column 2 of the second row, at X = 414 and Y = 360.
        float X = 10.0f + 202.0f * (float)(d % 5), Y = 10.0f + 350.0f * (float)(d / 5);
        BTN_subwin(34, 13, X, Y, 192, 340, "", nullptr, nullptr);
        BTN_textlist(X + 92, Y + 302, &v.gear_door_typ[d], ui(188), ui(540));
        if (v.gear_door_typ[d] != 0) door_board(v, d, X, Y);
    }
}

void HW_gear_window()
{
    veh_struct& v = veh[0];
    // Any tab other than 0 or 1 draws nothing.
    if (set.gearW_tab == 0) legs_tab(v);
    if (set.gearW_tab == 1) doors_tab(v);
}
