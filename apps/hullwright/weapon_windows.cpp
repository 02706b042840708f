// Sections: the file buttons; the type and its values; the fins; tabs 1 and 2.
#include "apps/hullwright/weapon_windows.h"

#include <cmath>
#include <cstdio>

#include "aircraft/airfoil.h"
#include "apps/hullwright/hw_defaults.h"
#include "apps/hullwright/hw_files.h"
#include "apps/hullwright/hw_general.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_list.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"
#include "shell/text_helpers.h"
#include "shell/window.h"

static const char* ui(int n) { return mnw.text[n]; }

// The text lives in one static buffer and lasts until the next call, so a statement can use one
// result at a time.
static const char* part_of(const char* label, int first, int last)
{
    static char out[500];
    label_part(label, out, first, last);
    return out;
}

// ---- the file buttons ----

// The save question of unsaved work; it leaves for the main view, so the builder comes back.
static int weapon_may_go()
{
    // The question can leave another window on top. The builder is reopened whatever the answer,
    // which is then passed on for the button to act on.
    const int go = check_wpn_save();
    if (mnw.top_win != 908) MACIBM_startwind(908, "from the weapon builder");
    return go;
}

static void file_buttons()
{
    BTN_frame1(9, 150, 680, 220, 0);
    // A long name stays inside its bar.
    OGL_scissors(40, 670, 220, 22);
    OGL_string(40, 50, 677, set.weapn_name, 9999, 100);
    // Ends the clipping before the buttons, which lie outside the bar and would be cut away.
    OGL_scissors_end();
    // The order of the tests matters: the save question comes up after a press, not on every pass,
    // and the weapon is replaced only once it is answered with nonzero.
    if (BTN_action(100, 655, 0, 1, ui(615)) && weapon_may_go()) setup_base_wpn(HW_BUILD_WPN);
    if (BTN_action(100, 630, 0, 1, ui(616))) HW_wpn_save(1);
    // Without a name the first test stops the call, so this button is neither drawn nor handled.
    if (set.weapn_name[0] && BTN_action(100, 605, 0, 1, ui(617))) HW_wpn_save(0);
    if (BTN_action(100, 580, 0, 1, ui(618)) && weapon_may_go()) HW_wpn_open();
}

// ---- the type and its values ----

struct type_button { int type; float y; int label; };
// One table serves both the buttons and HW_weapon_type_offered, so a new row extends both. Which
// values the new type shows is decided apart from it, by the type tests in type_tab and gun_rows.
static const type_button types[] = {
    {1, 545, 542},  {2, 525, 543},  {3, 485, 589},  {4, 445, 590},  {8, 405, 591},
    {9, 385, 592},  {10, 365, 593}, {14, 325, 594}, {15, 305, 595}, {19, 265, 596},
    {20, 245, 597}, {21, 225, 598}, {22, 205, 619}, {23, 165, 368},
};

int HW_weapon_type_offered(int type)
{
    for (const type_button& b : types)
        if (b.type == type) return 1;
    return 0;
}

// Types 3 and 4 edit the same fields under different labels, so a value entered for one is still
// there after switching to the other.
static void gun_rows(wpn_struct& w)
{
    if (w.type == 3) {
        BTN_flt_range(420, 515, &w.bul_rounds_per_sec, 3, 0, 1, 999, ui(623));
        BTN_flt(400, 465, &w.bul_rounds, 5, 0, 1, ui(624));
        BTN_flt(410, 415, &w.bul_muzzle_speed, 4, 0, 1, ui(625));
        BTN_flt(410, 365, &w.total_weapon_mass_max, 4, 3, 1, ui(626));
        BTN_flt(400, 315, &w.bul_area, 5, 3, 1, ui(627));
        BTN_flt(410, 265, &w.conv_range, 4, 0, 1, ui(628));
        BTN_flt(420, 215, &w.gun_del_psi_deg_max, 3, 0, 1, ui(629));
        BTN_flt(420, 165, &w.gun_del_the_deg_max, 3, 0, 1, ui(630));
    }
    if (w.type == 4) {
        BTN_flt_range(420, 515, &w.bul_rounds_per_sec, 3, 0, 1, 999, ui(631));
        BTN_flt(400, 465, &w.bul_rounds, 5, 0, 1, ui(632));
        BTN_flt(400, 415, &w.total_weapon_mass_max, 5, 2, 1, ui(633));
        BTN_flt(410, 365, &w.bul_area, 5, 1, 1, ui(634));
        BTN_flt(410, 315, &w.conv_range, 4, 0, 1, ui(635));
    }
}

// A fin airfoil is a plain name the weapon file holds in 40 bytes.
static void fin_foil(float x, float y, char name[40])
{
    char file[500], path[500] = "";
    // At most 39 characters are read, so a name filling its 40 bytes without a terminator is not
    // overrun. Working on a copy keeps the old name until the new one has passed the check.
    snprintf(file, sizeof file, "%.*s", 39, name);
    if (!BTN_select_file(x, y, file, path, 2, 998, ui(642)) || !path[0]) return;
    if (AFL_plain_name(file)) snprintf(name, 40, "%.39s", file);
    else MACIBM_alert(0, "This airfoil name cannot be kept:", file, "it must be a plain name of 1 to 39 characters.",
                      "", ALERT_MESSAGE);
}

static void fins(wpn_struct& w)
{
    for (int i = 0; i < 4; i++) {
        // The fins stand in columns at x = 390, 535, 680 and 825. F and U mark the first and last,
        // so that one label can be shared out over the row.
        const float x = 390.0f + 145.0f * (float)i;
        const int F = i == 0, U = i == 3;
        BTN_flt(x, 415, &w.mis_fin_z[i], 4, 1, 1, part_of(ui(549), F, U));
        BTN_flt(x, 365, &w.mis_fin_cr[i], 4, 1, 0, part_of(ui(550), F, U));
        BTN_flt(x + 60, 365, &w.mis_fin_ct[i], 4, 1, 0, part_of(ui(551), F, U));
        BTN_flt(x, 315, &w.mis_fin_semilen[i], 4, 1, 0, part_of(ui(552), F, U));
        BTN_flt(x + 10, 265, &w.mis_fin_sweep[i], 3, 1, 1, part_of(ui(553), F, U));
        BTN_flt(x + 10, 215, &w.mis_fin_conrat[i], 3, 2, 0, part_of(ui(554), F, U));
        BTN_flt(x + 60, 215, &w.mis_fin_steer[i], 3, 1, 0, part_of(ui(555), F, U));
        // Kept to tell a real change from a mere touch of the field: a pair loaded with unlike
        // angles stays as it is until the first angle is given a new value.
        const float was = w.mis_fin_dihed[i][0];
        if (BTN_flt(x + 10, 165, &w.mis_fin_dihed[i][0], 3, 1, 1, part_of(ui(556), F, U)) &&
            w.mis_fin_dihed[i][0] != was) {
            // A vertical fin gets its mirror pointing down; any other its twin.
            const float d = w.mis_fin_dihed[i][0];
            // 90 gives -90 and 89.6 gives -89.6, while 89 gives 89.
            w.mis_fin_dihed[i][1] = fabsf(d - 90.0f) <= 0.5f ? -d : d;
        }
        // The names step down and to the right, from (413, 130) to (488, 55), which gives each a
        // line of its own.
        fin_foil(413.0f + 25.0f * (float)i, 130.0f - 25.0f * (float)i, w.mis_afl[i]);
    }
}

static void type_tab(wpn_struct& w)
{
    // Filled by the first frame and used as the left edge of the second, so the two calls must
    // keep this order.
    float ax2;
    BTN_subwin(34, 13, 10, 10, 270, -1, ui(613), &ax2, nullptr);
    BTN_subwin(34, 13, ax2, 10, -1, -1, ui(614), nullptr, nullptr);
    file_buttons();
    // These come before the tests of w.type, so the rows below already follow a type picked in
    // this pass.
    for (const type_button& b : types) BTN_is_int(45, b.y, &w.type, b.type, ui(b.label));

    // Type 23 is left out because its mass fields take the area of the cg fields; it still gets
    // the fins, by the wider range at the end.
    const bool guided = w.type >= 8 && w.type <= 22;
    BTN_flt(190, 65, &w.added_mass, 5, 1, 0, ui(620));
    BTN_flt(400, 665, &w.z_wpn_att, 5, 2, 1, xyz_name(ui(544), 'z'));
    BTN_flt(400, 615, &w.x_wpn_att, 5, 2, 1, xyz_name(ui(545), 'x'));
    BTN_flt(400, 565, &w.y_wpn_att, 5, 2, 1, xyz_name(ui(546), 'y'));
    if (guided) {
        BTN_flt(610, 665, &w.cgZ, 5, 2, 1, xyz_name(ui(547), 'z'));
        BTN_flt(610, 615, &w.cgY, 5, 2, 1, xyz_name(ui(548), 'y'));
    }
    if (w.type == 1 || w.type == 2) {
        BTN_flt(400, 515, &w.las_range, 5, 0, 1, ui(621));
        BTN_flt(410, 465, &w.conv_range, 4, 0, 1, ui(622));
    }
    gun_rows(w);
    if (guided) {
        BTN_flt(390, 515, &w.total_weapon_mass_max, 6, 0, 0, ui(636));
        BTN_flt(600, 515, &w.fuel_warhead_mass_max, 6, 0, 0, ui(637));
        BTN_textlist(860, 515, &w.warhead_type, ui(638), ui(639));
        BTN_flt(410, 465, &w.mis_drag_co, 4, 3, 0, ui(640));
        BTN_flt(600, 465, &w.mis_drag_chute_S, 6, 0, 0, ui(641));
    }
    if (w.type == 23) {
        BTN_flt(650, 665, &w.total_weapon_mass_max, 6, 0, 0, ui(369));
        BTN_flt(650, 615, &w.fuel_warhead_mass_max, 6, 0, 0, ui(370));
    }
    if (w.type >= 8 && w.type <= 23) fins(w);
}

// ---- tabs 1 and 2 ----

static void stages_tab(wpn_struct& w)
{
    BTN_subwin(34, 13, 10, 10, -1, -1, ui(643), nullptr, nullptr);
    for (int k = 0; k < 3; k++) {
        // The three columns share one label, with k == 0 and k == 2 marking its ends; the fields
        // stand at x = 140, 220 and 300.
        BTN_flt(140.0f + 80.0f * (float)k, 115, &w.mis_thrust[k], 6, 0, 0, part_of(ui(557), k == 0, k == 2));
        BTN_flt(150.0f + 80.0f * (float)k, 65, &w.mis_duration[k], 5, 1, 0, part_of(ui(558), k == 0, k == 2));
    }
}

static void seeker_tab(wpn_struct& w)
{
    BTN_subwin(34, 13, 10, 10, -1, -1, ui(644), nullptr, nullptr);
    BTN_flt_range(320, 215, &w.mis_cone_width, 3, 0, 0, 180, ui(572));
    BTN_flt(260, 165, &w.mis_crat_per_deg_bore, 5, 4, 0, ui(573));
    BTN_flt(260, 115, &w.mis_crat_per_degpersec_bore, 5, 4, 0, ui(574));
    BTN_flt(260, 65, &w.mis_crat_per_degpersec, 5, 4, 0, ui(575));
}

void HW_weapon_builder()
{
    // The tabs edit this weapon in place, and undo does not cover their values: its snapshots hold
    // panel slots and body nodes. Tab 3 has no case here; for that tab get_edit_body names part 24
    // as the edited body.
    wpn_struct& w = veh[0].wpn[HW_BUILD_WPN];
    switch (set.wbldW_tab) {
    case 0: type_tab(w); break;
    case 1: stages_tab(w); break;
    case 2: seeker_tab(w); break;
    default: break;
    }
}
