// Sections: the part a tab edits; its planform and place; the pylon boxes; the element
// columns; the frame.
#include "apps/hullwright/wing_windows.h"

#include "aircraft/acf_parts.h"
#include "apps/hullwright/hw_general.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_value.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/text_helpers.h"

static const char* ui(int n) { return mnw.text[n]; }

// ---- the part a tab edits ----

int HW_wing_window_part(int win, int tab)
{
    if (win == 607) {
        const int t = intlim(tab, 0, 6);
        return t <= 3 ? 9 + 2 * t : 13 + t;
    }
    if (win == 608) return 20 + intlim(tab, 0, 7);
    return 28 + 8 * intlim(tab, 0, 1);
}

// ---- planform and place ----

static const char* xyz_label(int text, char axis)
{
    static char out[3][500];
    char* o = out[axis - 'x'];
    C_to_C(xyz_name(ui(text), axis), o);
    return o;
}

// A pylon's place is shown from thrust point 0 through a copy: the record takes the
// sum only when the field changed it, so showing it never moves it by an ulp.
static void place_field(float x, float y, float* arm, float origin, int text, char axis)
{
    float shown = *arm - origin;
    if (BTN_flt(x, y, &shown, 5, 2, 1, xyz_label(text, axis))) *arm = shown + origin;
}

static void planform(int win, int p)
{
    veh_struct& v = veh[0];
    BTN_flt(100, 615, &v.semilen_SEG[p], 5, 2, 0, ui(101));
    BTN_flt(100, 565, &v.Croot[p], 5, 2, 0, ui(102));
    BTN_flt(100, 515, &v.Ctip[p], 5, 2, 0, ui(103));
    BTN_flt_range(290, 565, &v.sweep1[p], 5, 2, -90, 90, ui(104));
    BTN_flt_range(290, 515, &v.dihed1[p], 5, 2, -180, 180, ui(105));
    const bool pylon = win == 609;
    place_field(480, 615, &v.Zarm[p], pylon ? v.Zarm[0] : 0.0f, 106, 'z');
    place_field(480, 565, &v.Xarm[p], pylon ? v.Xarm[0] : 0.0f, 107, 'x');
    place_field(480, 515, &v.Yarm[p], pylon ? v.Yarm[0] : 0.0f, 108, 'y');
    if (win == 608) BTN_bool(80, 465, &v.is_left[p], ui(358), 0);
}

// ---- the pylon boxes: which thrust points carry the family ----

static void pylon_boxes(int p)
{
    veh_struct& v = veh[0];
    const int points = intlim(v.num_thrustpoints, 0, 8);
    for (int i = 0; i < points; i++) {
        char label[500];
        HW_lost_label(i == 0 ? ui(385) : "", p + i, 749, label);
        BTN_bool(170.0f + 20.0f * (float)i, 50, &v.part_eq[p + i], label, 0);
    }
    HW_lost_line(p, 162, 30);
}

// ---- the element columns ----

static const char* first_only(int text, int j)
{
    static char out[500];
    label_part(ui(text), out, j == 0, 0);
    return out;
}

static void element_column(int p, int j)
{
    veh_struct& v = veh[0];
    const float x = 130.0f + 46.0f * (float)j;
    BTN_flt(x, 365, &v.incidence[p][j], 3, 1, 1, first_only(110, j));
    // an element carries a flap or an aileron, never both
    if (BTN_bool(x + 16, 330, &v.ail1[p][j], first_only(113, j), 0)) v.flap[p][j] = 0;
    if (BTN_bool(x + 16, 310, &v.ail2[p][j], first_only(114, j), 0)) v.flap[p][j] = 0;
    BTN_bool(x + 16, 290, &v.spo1[p][j], first_only(115, j), 0);
    BTN_bool(x + 16, 270, &v.spo2[p][j], first_only(392, j), 0);
    BTN_bool(x + 16, 250, &v.yawb[p][j], first_only(119, j), 0);
    BTN_bool(x + 16, 230, &v.elev[p][j], first_only(117, j), 0);
    BTN_bool(x + 16, 210, &v.rudd[p][j], first_only(118, j), 0);
    if (BTN_bool(x + 16, 190, &v.flap[p][j], first_only(111, j), 0)) v.ail1[p][j] = v.ail2[p][j] = 0;
    BTN_bool(x + 16, 170, &v.slat[p][j], first_only(112, j), 0);
    BTN_bool(x + 16, 150, &v.sbrk[p][j], first_only(116, j), 0);
    BTN_bool(x + 16, 130, &v.inc_ail1[p][j], first_only(335, j), 0);
    BTN_bool(x + 16, 110, &v.inc_ail2[p][j], first_only(147, j), 0);
    BTN_bool(x + 16, 90, &v.inc_elev[p][j], first_only(142, j), 0);
    BTN_bool(x + 16, 70, &v.inc_rudd[p][j], first_only(143, j), 0);
    BTN_bool(x + 16, 50, &v.inc_vect[p][j], first_only(336, j), 0);
    BTN_bool(x + 16, 30, &v.inc_trim[p][j], first_only(296, j), 0);
}

static void elements(int win, int p)
{
    veh_struct& v = veh[0];
    if (!have_this_part(0, p, 0)) return;
    BTN_int_range(40, 365, &v.els[p], 2, win == 609 ? 1 : 2, 10, ui(109));
    const int els = intlim(v.els[p], 0, 10);
    for (int j = 0; j < els; j++) element_column(p, j);
}

// ---- the frame ----

void HW_wing_windows(int win)
{
    if (win != 607 && win != 608 && win != 609) return;
    const int tab = win == 607 ? set.wingW_tab : win == 608 ? set.addiW_tab : set.pylnW_tab;
    const int p = HW_wing_window_part(win, tab);
    float ax2, ay2;
    BTN_subwin(34, 13, 10, 10, 580, 406, ui(411), &ax2, &ay2);
    BTN_subwin(34, 13, 10, ay2, 580, -1, ui(410), nullptr, nullptr);
    BTN_subwin(34, 15, ax2, 10, -1, -1, "", nullptr, nullptr);

    planform(win, p);
    if (p == 28 || p == 36) pylon_boxes(p);
    else elements(win, p);
    plot_plane_2D(ax2, 10, mnw.win_dx - 10, mnw.win_dy - 28 - 34);
}
