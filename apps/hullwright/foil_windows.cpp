// Sections: window 900; window 902; window 903; window 905; window 907.
#include "apps/hullwright/foil_windows.h"

#include <cstring>

#include "aircraft/acf_parts.h"
#include "aircraft/airfoil.h"
#include "aircraft/weapon_file.h"
#include "apps/hullwright/hw_general.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_list.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/font.h"
#include "scene/scene_geo.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/text_helpers.h"

// Draws the Expert menu windows and edits the aircraft in veh slot 0 through them. Each frame
// HW_expert_windows runs one window's function, whose widgets hold pointers straight into that
// aircraft, so an edit is in the data as soon as the widget returns and there is no apply step.
// Code after a widget already sees the new value, which is why an old value is copied first
// wherever a change must be noticed. The open tab of a window is read from set, while the
// variable-geometry choice of window 900 is kept here from frame to frame.
static const char* ui(int n) { return mnw.text[n]; }

// ---- window 900 ----

static int dis = 0;

// One choice serves the whole window, not one per row: ticking dihedral on one wing switches the
// other rows to their dihedral field too.
int HW_geometry_shown() { return dis; }

// The chooser of one airfoil name of part p: a picked file is loaded into its own slot;
// one that does not load keeps both the name and the airfoil that were there.
static int foil_chooser(float x, float y, char name[40], const char* label, int p, int RT, int Re)
{
    // The chooser edits this copy, so name stays as it was until a load has succeeded. The
    // precision of 39 leaves room for the terminator in name[40].
    char file[500], path[500] = "";
    snprintf(file, sizeof file, "%.*s", 39, name);
    if (!BTN_select_file(x, y, file, path, 2, 998, label)) return 0;
    if (!path[0]) return 1;   // cancelled
    // The whole airfoil of the part is saved before the load, because a load that fails midway
    // could leave it half changed. Being static, the copy stays off the stack; each pick
    // overwrites it.
    static airfoil_struct kept;
    kept = veh[0].afl[p];
    if (load_foil_for_part(file, 0, p, RT, Re)) {
        snprintf(name, 40, "%.39s", file);
    } else {
        veh[0].afl[p] = kept;
    }
    // 1 means that the chooser was used in this frame, also after a cancel or a failed load.
    // foil_row goes by it to skip the chooser below.
    return 1;
}

static void foil_row(veh_struct& v, int tab, int k, int p, const char* title)
{
    // Rows run downward from the top edge: in a window 700 high, row 0 lies at 584 and row 7 at
    // 59.
    const float y = mnw.win_dy - 116.0f - 75.0f * (float)k;
    BTN_subwin(34, 13, 10, y - 12, -1, 66, title, nullptr, nullptr);
    // A part that fails this test keeps its titled frame but gets no widgets, so the rows below do
    // not move up.
    if (!have_this_part(0, p, 6)) return;
    // The left pair edits the RT 0 names and the right pair the RT 1 names, with Re 0 above Re 1.
    // The lower chooser of a pair is not run in a frame in which the upper one was used, so a pair
    // loads at most one file a frame.
    if (!foil_chooser(66, y + 25, v.Rafl0[p], ui(397), p, 0, 0)) foil_chooser(66, y, v.Rafl1[p], ui(398), p, 0, 1);
    if (!foil_chooser(405, y + 25, v.Tafl0[p], ui(399), p, 1, 0)) foil_chooser(405, y, v.Tafl1[p], ui(433), p, 1, 1);
    if (tab == 0) return;
    // The boxes flip these flags in place, so the old states are needed to tell ticking on from
    // ticking off. Going from 0 to 1 moves dis to that box; going from 1 to 0 leaves dis alone.
    const int sweep = v.varsweep[p], dihed = v.vardihed[p], inc = v.varinc[p];
    if (BTN_bool(835, y + 34, &v.varsweep[p], ui(212), 0) && !sweep) dis = 0;
    if (BTN_bool(835, y + 16, &v.vardihed[p], ui(213), 0) && !dihed) dis = 1;
    if (BTN_bool(835, y - 2, &v.varinc[p], ui(583), 0) && !inc) dis = 2;
    // The three fields share one place at 920, so at most one may be drawn. Each needs its own box
    // ticked and dis pointing at it: with only sweep ticked while dis is 1, the row shows no
    // field.
    if (v.varsweep[p] && dis == 0) BTN_flt_range(920, y + 16, &v.sweep2[p], 3, 1, -90, 90, ui(214));
    if (v.vardihed[p] && dis == 1) BTN_flt_range(920, y + 16, &v.dihed2[p], 4, 1, -180, 180, ui(215));
    if (v.varinc[p] && dis == 2) BTN_flt_range(920, y + 16, &v.inc2[p], 3, 1, -90, 90, ui(582));
}

static void airfoil_window(veh_struct& v)
{
    // The part numbers have gaps, so they cannot be computed from the row: row 2 is part 13, row 5
    // is part 18. The seven entries must match the seven rows of tab 1 below.
    static const int wings[7] = {9, 11, 13, 15, 17, 18, 19};
    const int tab = intlim(set.foilW_tab, 0, 2);
    const int rows = tab == 1 ? 7 : 8;
    for (int k = 0; k < rows; k++) {
        // Tab 0 covers parts 0 to 7 and tab 2 parts 20 to 27, each tab with one title for all its
        // rows. Tab 1 goes through the table and has a title for each row, texts 438 to 444.
        const int p = tab == 0 ? k : tab == 1 ? wings[k] : 20 + k;
        const int title = tab == 0 ? 432 : tab == 1 ? 438 + k : 122;
        foil_row(v, tab, k, p, ui(title));
    }
}

// ---- window 902 ----

static const char* const tilt_warning =
    " { NO AIRCRAFT IS EVER KNOWN TO HAVE SUCESSFULLY USED THIS TECHNIQUE BEFORE! THE FORCES REQUIRED ARE HUGE, AND "
    "THERE IS NO COMPENSATION FOR THE ADVANCING BLADE CREATING TOO MUCH LIFT! THIS IS HERE FOR EDUCATIONAL PURPOSES "
    "ONLY, AND IS NOT RECOMENDED FOR DESIGN!";

// True only if the widget reported an action and the number really differs, so a click that leaves
// the value alone clears nothing. The value comes by pointer because it must be read after the
// widget has run; passed by value in the same call, it might be fetched before.
static bool stepped(int acted, float before, const float* now) { return acted && before != *now; }

static void special_window(veh_struct& v)
{
    // Each panel hands back the edges from which the next one starts, so the calls must stay in
    // this order. y grows upward: the first call makes the lowest panel on the left.
    float ax2, ay2, by2, cy2, ey2;
    BTN_subwin(0, 13, 10, 10, 420, 100, ui(453), &ax2, &ay2);
    BTN_subwin(0, 13, 10, ay2, 420, 190, ui(452), nullptr, &by2);
    BTN_subwin(0, 13, 10, by2, 420, 190, ui(451), nullptr, &cy2);
    BTN_subwin(0, 13, 10, cy2, -1, -1, ui(450), nullptr, nullptr);
    BTN_subwin(0, 13, ax2, 10, -1, 150, ui(456), nullptr, &ey2);
    // The height is worked out from cy2 so that this panel ends 10 below the wide one that starts
    // there, whatever the heights of the panels under it.
    BTN_subwin(0, 13, ax2, ey2, -1, (cy2 - 10) - ey2, ui(455), nullptr, nullptr);

    BTN_bool(30, 665, &v.vect_EQ, ui(248), 0);
    BTN_bool(30, 615, &v.auto_rpm_with_tvec, ui(265), 0);
    BTN_bool(30, 565, &v.hide_prop_at_90_vect, ui(342), 0);
    // The two fields of a pair share one label: the first carries the text, the second only the
    // unit.
    BTN_flt(650, 665, &v.vect_min_nace, 3, 1, 1, "vector minimum and maximum angles that the nacelle (vector arm) tilts");
    BTN_flt(700, 665, &v.vect_max_nace, 4, 1, 1, "|(deg)");
    BTN_flt(650, 615, &v.vect_min_disc, 3, 1, 1, "vector minimum and maximum angles that the thrust vector itself tilts");
    BTN_flt(700, 615, &v.vect_max_disc, 4, 1, 1, "|(deg)");
    BTN_flt(650, 565, &v.vectarmZ, 3, 1, 1, ui(249));
    BTN_flt(700, 565, &v.vectarmY, 3, 1, 1, ui(341));
    BTN_flt(860, 665, &v.vect_rate, 2, 0, 0, ui(508));

    // Cyclic and a fixed disc tilt exclude each other: changing one clears the other.
    bool cyclic = false, tilt = false;
    // Copied before the widget runs, since the widget overwrites the field. It is refreshed for
    // each of the four fields; a stale copy would report a change that never happened.
    float was = v.cyclic_def_elev;
    // The |= always evaluates its right side, so both fields are drawn even when the first has
    // changed. A short-circuit || would make the second one vanish for that frame.
    cyclic |= stepped(BTN_flt(180, 465, &v.cyclic_def_elev, 3, 1, 0, ui(250)), was, &v.cyclic_def_elev);
    was = v.cyclic_def_ailn;
    cyclic |= stepped(BTN_flt(230, 465, &v.cyclic_def_ailn, 3, 1, 0, ui(251)), was, &v.cyclic_def_ailn);
    // Both labels end in the same warning of under 300 characters, so 500 is enough for either
    // prefix with it. Allow for that when lengthening the texts.
    char l1[500], l2[500];
    C_plus_C("PITCH then ROLL disc tilt WITHOUT cyclic input ", tilt_warning, l1);
    C_plus_C("|(deg, manually applied to the rotate the disc)", tilt_warning, l2);
    was = v.disc_tilt_elev;
    tilt |= stepped(BTN_flt(180, 415, &v.disc_tilt_elev, 3, 1, 0, l1), was, &v.disc_tilt_elev);
    was = v.disc_tilt_ailn;
    tilt |= stepped(BTN_flt(230, 415, &v.disc_tilt_ailn, 3, 1, 0, l2), was, &v.disc_tilt_ailn);
    // A change on one axis clears both axes of the other pair: setting cyclic_def_elev to 5 while
    // disc_tilt_ailn is 2 leaves both tilts at 0. This waits until all four fields have run, so
    // that no comparison above sees a value cleared here.
    if (cyclic) v.disc_tilt_elev = v.disc_tilt_ailn = 0;
    if (tilt) v.cyclic_def_elev = v.cyclic_def_ailn = 0;

    BTN_flt(100, 365, &v.flap_arm, 3, 1, 0, ui(252));
    BTN_flt(270, 365, &v.delta3, 3, 1, 0, ui(253));
    // The rows do not follow the array order: downward they edit elements 1, 0, 2 here, and 2, 0,
    // 1 of puff_xyz beside them.
    BTN_flt(120, 265, &v.puff_LMN[1], 7, 0, 0, ui(254));
    BTN_flt(120, 215, &v.puff_LMN[0], 7, 0, 0, ui(255));
    BTN_flt(120, 165, &v.puff_LMN[2], 7, 0, 0, ui(256));
    BTN_flt(320, 265, &v.puff_xyz[2], 6, 0, 0, ui(257));
    BTN_flt(320, 215, &v.puff_xyz[0], 6, 0, 0, ui(258));
    BTN_flt(320, 165, &v.puff_xyz[1], 6, 0, 0, ui(259));
    BTN_flt(230, 65, &v.stab_delinc_to_Vne, 3, 1, 1, ui(260));
    BTN_flt(630, 465, &v.tail_with_coll, 3, 1, 0, ui(261));
    BTN_flt(630, 415, &v.diff_coll_with_roll, 3, 1, 0, ui(262));
    BTN_flt(630, 365, &v.diff_coll_with_hdng, 3, 1, 0, ui(263));
    BTN_flt(630, 315, &v.diff_coll_with_ptch, 3, 1, 0, ui(330));
    BTN_flt(630, 265, &v.diff_cycl_with_hdng_lon, 3, 1, 0, ui(264));
    BTN_flt(630, 215, &v.diff_cycl_with_hdng_lat, 3, 1, 0, ui(331));
    BTN_flt(630, 115, &v.rotor_trim_max_fwd, 3, 1, 1, ui(266));
    BTN_flt(630, 65, &v.rotor_trim_max_aft, 3, 1, 1, ui(267));
}

// ---- window 903 ----

static void effects_window(veh_struct& v)
{
    // As in window 902 the panels are chained by their returned edges: by2 is the height at which
    // the upper row starts, and ax2, cx2 and dx2 are the left edges of the next columns.
    float ax2, ay2, by2, cx2, dx2, fy2, gy2;
    BTN_subwin(0, 13, 10, 10, 490, 160, ui(448), &ax2, &ay2);
    BTN_subwin(0, 13, 10, ay2, 490, 190, ui(447), nullptr, &by2);
    BTN_subwin(0, 13, 10, by2, 300, -1, ui(445), &cx2, nullptr);
    // Taken from by2 rather than fixed, so that this column stops below the upper row even if the
    // two panels on the left change height.
    BTN_subwin(0, 13, ax2, 10, 285, by2 - 20 - 10, ui(449), &dx2, nullptr);
    BTN_subwin(0, 13, cx2, by2, 475, -1, ui(446), nullptr, nullptr);
    BTN_subwin(0, 13, dx2, 10, -1, by2 - 20 - 10, ui(494), nullptr, &fy2);
    BTN_subwin(0, 13, dx2, fy2, -1, 140, ui(493), nullptr, &gy2);
    BTN_subwin(0, 13, dx2, gy2, -1, -1, ui(649), nullptr, nullptr);

    BTN_flt(905, 665, &v.mass_shift, 6, 1, 1, ui(436));
    BTN_flt(915, 615, &v.mass_shift_dx, 5, 2, 1, ui(437));
    BTN_flt(915, 565, &v.mass_shift_dz, 5, 2, 1, ui(454));
    BTN_flt(915, 465, &v.wing_tilt_roll, 5, 2, 1, ui(499));
    BTN_flt(915, 415, &v.wing_tilt_ptch, 5, 2, 1, ui(522));
    BTN_flt(135, 665, &v.jato_Z, 4, 1, 1, xyz_name(ui(216), 'z'));
    BTN_flt(135, 615, &v.jato_Y, 4, 1, 1, xyz_name(ui(217), 'y'));
    BTN_flt(135, 565, &v.jato_theta, 3, 0, 0, ui(218));
    BTN_flt(135, 515, &v.jato_thrust, 7, 0, 0, ui(219));
    BTN_flt(135, 465, &v.jato_dur, 3, 0, 0, ui(220));
    BTN_flt(135, 415, &v.jato_sfc, 4, 2, 0, ui(221));
    BTN_flt(460, 665, &v.stab_roll, 3, 1, 1, ui(222));
    BTN_flt(670, 665, &v.rudd_with_ailn, 3, 2, 1, ui(464));
    BTN_flt(460, 615, &v.stab_hdng, 3, 1, 1, ui(223));
    BTN_flt(670, 615, &v.elev_with_flap, 3, 1, 1, ui(228));
    BTN_flt(460, 565, &v.ail1_pitch, 3, 1, 1, ui(224));
    // The lower bound of 1 keeps zero and negative speeds out of the four vmax fields.
    BTN_flt_range(670, 565, &v.ail1_vmax, 3, 0, 1, 999, ui(393));
    BTN_flt(460, 515, &v.ail2_pitch, 3, 1, 1, ui(226));
    BTN_flt_range(670, 515, &v.ail2_vmax, 3, 0, 1, 999, ui(229));
    BTN_flt(460, 465, &v.ail1_flaps, 3, 1, 1, ui(225));
    BTN_flt_range(670, 465, &v.spo1_vmax, 3, 0, 1, 999, ui(371));
    BTN_flt(460, 415, &v.ail2_flaps, 3, 1, 1, ui(227));
    BTN_flt_range(670, 415, &v.spo2_vmax, 3, 0, 1, 999, ui(648));
    BTN_flt(610, 315, &v.tvec_ptch, 3, 1, 0, ui(230));
    BTN_flt(610, 265, &v.tvec_roll, 3, 1, 0, ui(231));
    BTN_flt(610, 215, &v.tvec_hdng, 3, 1, 0, ui(232));
    BTN_flt(610, 165, &v.diff_thro_ptch, 3, 2, 0, ui(366));
    BTN_flt(610, 115, &v.diff_thro_roll, 3, 2, 0, ui(367));
    BTN_flt(610, 65, &v.diff_thro_hdng, 3, 2, 0, ui(233));
    // Each pair of boxes straddles the row of its field, 10 above and 10 below: 325 and 305 belong
    // to the pitch field at 315. Move them together with that row.
    BTN_bool(690, 325, &v.phase_ptch_tvect_in_at_00, ui(332), 0);
    BTN_bool(690, 305, &v.phase_ptch_tvect_in_at_90, ui(318), 0);
    BTN_bool(690, 275, &v.phase_roll_tvect_in_at_00, ui(332), 0);
    BTN_bool(690, 255, &v.phase_roll_tvect_in_at_90, ui(318), 0);
    BTN_bool(690, 225, &v.phase_hdng_tvect_in_at_00, ui(332), 0);
    BTN_bool(690, 205, &v.phase_hdng_tvect_in_at_90, ui(318), 0);
    BTN_flt(900, 315, &v.flap_roll, 3, 1, 0, ui(434));
    BTN_flt(900, 265, &v.flap_ptch, 3, 1, 0, ui(435));
    BTN_bool(45, 330, &v.sbrk_on_td_EQ, ui(234), 0);
    BTN_bool(45, 300, &v.fbrk_on_td_EQ, ui(235), 0);
    BTN_bool(45, 270, &v.revt_on_td_EQ, ui(326), 0);
    BTN_bool(215, 330, &v.sweep_with_flaps_EQ, ui(236), 0);
    BTN_bool(215, 300, &v.sweep_with_vect_EQ, "|auto wing-sweep with vector", 0);
    BTN_bool(215, 270, &v.flaps_with_gear_EQ, ui(325), 0);
    BTN_bool(215, 240, &v.flaps_with_vec_EQ, ui(329), 0);
    BTN_bool(215, 210, &v.slat_with_stall_EQ, ui(237), 0);
    BTN_bool(385, 330, &v.auto_trim_EQ, ui(319), 0);
    BTN_bool(385, 300, &v.anti_ice_EQ, ui(238), 0);
    BTN_bool(385, 270, &v.arresting_EQ, ui(239), 0);
    BTN_bool(385, 240, &v.warn_gear_EQ, ui(241), 0);
    BTN_bool(385, 210, &v.warn_lorot_EQ, ui(295), 0);
    BTN_flt(160, 115, &v.brake_Z, 4, 1, 1, xyz_name(ui(242), 'z'));
    BTN_flt(160, 65, &v.chute_Z, 4, 1, 1, xyz_name(ui(243), 'z'));
    BTN_flt(220, 115, &v.brake_Y, 4, 1, 1, xyz_name(ui(244), 'y'));
    BTN_flt(220, 65, &v.chute_Y, 4, 1, 1, xyz_name(ui(245), 'y'));
    BTN_flt(400, 115, &v.brake_area, 3, 0, 0, ui(246));
    BTN_flt(380, 65, &v.chute_area, 5, 0, 0, ui(247));
}

// ---- window 905 ----

void HW_stability_line(int line, char out[500])
{
    const veh_struct& v = veh[0];
    struct piece { int text; float value; };
    // Each piece is a text and the number printed after it. The last piece of a line only closes
    // the sentence, so its 0 is a filler that never gets printed.
    const piece l1[] = {{531, v.ASlo_the_V}, {559, v.ASlo_max_thedot}, {560, 100 * v.ASlo_thedot_k}, {561, 0}};
    const piece l2[] = {{562, v.AShi_the_V}, {563, v.AShi_max_alpha}, {564, 100 * v.AShi_alpha_k},
                        {565, 100 * v.AShi_alphadot_k}, {566, 0}};
    const piece l3[] = {{567, v.AShi_the_V}, {568, v.AShi_max_G}, {569, 100 * v.AShi_G_k},
                        {570, 100 * v.AShi_Gdot_k}, {571, 0}};
    // Any line number other than 1 or 2 gives the third line, and n has to match the length of the
    // array chosen here.
    const piece* p = line == 1 ? l1 : line == 2 ? l2 : l3;
    const int n = line == 1 ? 4 : 5;
    // The text is built by appending, so the buffer must start empty; the caller may pass one that
    // was never set.
    out[0] = 0;
    for (int i = 0; i < n; i++) {
        app_C(out, ui(p[i].text));
        if (i == n - 1) break;
        char num[32];
        // Shows whole numbers only: a gain of 0.0456 arrives as 4.56 and is written as 4. Nothing
        // is rounded up.
        int_to_str(inttrunc(p[i].value), num, 0);
        app_C(out, num);
        app_C(out, " ");
    }
}

static const char* const position_label =
    "|low-speed artificial stability tracks pitch and roll, not pitch and roll rates { If you check this box, the "
    "artificial stability system will command a pitch and roll with joystick input, not a pitch and roll RATE. In "
    "the case that you are tracking pitch and roll, not pitch and roll RATE, simply center your joystick to level "
    "the craft! This is an easier system to fly in the aircraft.";

static void stability_tab(veh_struct& v)
{
    float ay2, by2;
    BTN_subwin(34, 13, 10, 10, -1, 190, "", nullptr, &ay2);
    BTN_subwin(34, 13, 10, ay2, -1, 220, ui(459), nullptr, &by2);
    BTN_subwin(34, 13, 10, by2, -1, -1, ui(458), nullptr, nullptr);
    BTN_frame2(15, 20, 20, mnw.win_dx - 40, 170, "");

    // Read before the box below can flip it, so a click changes which fields appear from the next
    // frame on.
    const int pos = v.lo_speed_is_position != 0;
    BTN_bool(80, 615, &v.lo_speed_is_position, position_label, 0);
    if (pos) {
        // In position mode the angle limit and its own gain replace the rate limit. The replaced
        // values stay stored and return when the box is cleared. The rate gain further on is shown
        // in both modes.
        BTN_flt(80, 565, &v.ASlo_max_the, 3, 0, 0, ui(387));
        BTN_flt(230, 565, &v.ASlo_the_k, 5, 4, 0, ui(389));
    } else {
        BTN_flt(80, 565, &v.ASlo_max_thedot, 3, 0, 0, ui(270));
    }
    BTN_flt(440, 565, &v.ASlo_thedot_k, 5, 4, 0, ui(276));
    BTN_flt(800, 565, &v.ASlo_the_V, 4, 0, 0, ui(268));
    BTN_flt(80, 515, &v.ASlo_max_psidot, 3, 0, 0, ui(271));
    BTN_flt(440, 515, &v.ASlo_psidot_k, 5, 4, 0, ui(277));
    BTN_flt(800, 515, &v.ASlo_psi_V, 4, 0, 0, ui(268));
    if (pos) {
        BTN_flt(80, 465, &v.ASlo_max_phi, 3, 0, 0, ui(388));
        BTN_flt(230, 465, &v.ASlo_phi_k, 5, 4, 0, ui(390));
    } else {
        BTN_flt(80, 465, &v.ASlo_max_phidot, 3, 0, 0, ui(272));
    }
    BTN_flt(440, 465, &v.ASlo_phidot_k, 5, 4, 0, ui(278));
    BTN_flt(800, 465, &v.ASlo_phi_V, 4, 0, 0, ui(268));
    BTN_flt(80, 385, &v.AShi_max_G, 3, 1, 0, ui(524));
    BTN_flt(230, 385, &v.AShi_G_k, 5, 4, 0, ui(525));
    BTN_flt(440, 385, &v.AShi_Gdot_k, 5, 4, 0, ui(354));
    BTN_flt(80, 335, &v.AShi_max_alpha, 3, 0, 0, ui(273));
    BTN_flt(230, 335, &v.AShi_alpha_k, 5, 4, 0, ui(279));
    BTN_flt(440, 335, &v.AShi_alphadot_k, 5, 4, 0, ui(281));
    BTN_flt(800, 335, &v.AShi_the_V, 4, 0, 0, ui(269));
    BTN_flt(80, 285, &v.AShi_max_beta, 3, 0, 0, ui(274));
    BTN_flt(230, 285, &v.AShi_beta_k, 5, 4, 0, ui(280));
    BTN_flt(440, 285, &v.AShi_betadot_k, 5, 4, 0, ui(282));
    BTN_flt(800, 285, &v.AShi_psi_V, 4, 0, 0, ui(269));
    BTN_flt(80, 235, &v.AShi_max_phidot, 3, 0, 0, ui(275));
    BTN_flt(440, 235, &v.AShi_phidot_k, 5, 4, 0, ui(283));
    BTN_flt(800, 235, &v.AShi_phi_V, 4, 0, 0, ui(269));

    // Each high-speed limit begins at least a knot above its low-speed one.
    if (v.AShi_the_V < v.ASlo_the_V + 1) v.AShi_the_V = v.ASlo_the_V + 1;
    // The high speed gives way, never the low one: with a low speed of 80, a high speed of 60
    // becomes 81. This runs on every frame of the tab, edited or not, and before the summary
    // lines, so they print the corrected speeds.
    if (v.AShi_psi_V < v.ASlo_psi_V + 1) v.AShi_psi_V = v.ASlo_psi_V + 1;
    if (v.AShi_phi_V < v.ASlo_phi_V + 1) v.AShi_phi_V = v.ASlo_phi_V + 1;

    const float ys[3] = {170, 130, 80};
    for (int l = 1; l <= 3; l++) {
        char line[500];
        // Lines count from 1 but ys from 0, hence the l - 1 below. The text is rebuilt each frame
        // and so follows the edits made above.
        HW_stability_line(l, line);
        OGL_string(42, 30, ys[l - 1], line, 652, 100);
    }
}

static void autopilot_tab(veh_struct& v)
{
    float ay2, by2;
    BTN_subwin(34, 13, 10, 10, -1, 186, "", nullptr, &ay2);
    BTN_subwin(34, 13, 10, ay2, -1, 240, "", nullptr, &by2);
    BTN_subwin(34, 13, 10, by2, -1, 140, "", nullptr, nullptr);
    BTN_bool(40, 615, &v.custom_autopilot, "|use custom autopilot constants", 0);
    // Clearing the box only hides the fields; the constants keep their values. The flag is tested
    // after the box has run, so here the fields come and go in the same frame as the click.
    if (!v.custom_autopilot) return;
    BTN_flt(150, 565, &v.ott_asi_ratio, 3, 2, 0,
            "throttle control to apply per second|(ratio, where 1.0 applies full authority per second... smaller "
            "numbers apply throttle slower)");
    BTN_flt(550, 565, &v.ott_asi_sec_into_future, 3, 0, 0,
            "speed prediction|(how far in advance to predict the speed to start adjusting the throttle, seconds)");
    // Here and for the other errors that give full deflection the lowest entry is 1, so full
    // control can never be asked for at no error at all.
    BTN_flt_range(550, 515, &v.ott_asi_kts_off_for_full_def, 3, 0, 1, 999,
                  "speed error for full throttle|(how many knots off speed you have to be to apply full throttle "
                  "difference, knots)");
    BTN_flt(150, 415, &v.ott_phi_ratio, 3, 2, 0, "roll authority to Skyvale default|(ratio)");
    BTN_flt(450, 415, &v.ott_phi_sec_into_future, 3, 0, 0,
            "roll prediction|(how far into the future to look to anticipate reaction, seconds)");
    BTN_flt_range(450, 365, &v.ott_phi_sec_to_tune, 3, 0, 1, 999,
                  "roll tune-time|(how long to take to apply fine-tuning, seconds)");
    BTN_flt_range(800, 415, &v.ott_phi_deg_off_for_full_def, 3, 0, 1, 999,
                  "roll error for full aileron|(how much error will result in full deflection, degrees)");
    // The localizer group has look-ahead, tune time and full-deflection error like roll and pitch,
    // but no authority ratio of its own.
    BTN_flt(450, 315, &v.ott_def_sec_into_future, 3, 0, 0, "localizer CDI deflection prediction|(seconds)");
    BTN_flt_range(450, 265, &v.ott_def_sec_to_tune, 3, 0, 1, 999,
                  "localizer CDI deflection tune-time|(how long to take to apply fine-tuning, seconds)");
    BTN_flt_range(800, 315, &v.ott_def_dot_off_for_full_def, 3, 0, 1, 999,
                  "localizer CDI deflection for full aileron|(how much error will result in full deflection, "
                  "degrees)");
    BTN_flt(150, 165, &v.ott_the_ratio, 3, 2, 0, "pitch authority to Skyvale default|(ratio)");
    BTN_flt(450, 165, &v.ott_the_sec_into_future, 3, 0, 0,
            "pitch prediction|(how far into the future to look to anticipate reaction, seconds)");
    BTN_flt_range(450, 115, &v.ott_the_sec_to_tune, 3, 0, 1, 999,
                  "pitch tune-time|(how long to take to apply fine-tuning, seconds)");
    BTN_flt_range(800, 165, &v.ott_the_deg_off_for_full_def, 3, 0, 1, 999,
                  "pitch error for full elevator|(how much error will result in full deflection, degrees)");
    // The bounds fit the three digits with two decimals and keep the slope above zero.
    BTN_flt_range(450, 65, &v.ott_the_deg_per_kt, 3, 2, 0.01f, 9.99f,
                  "pitch degrees per knot|(how many degress to change pitch per knot offset for "
                  "speed-hold-with-pitch operations)");
}

// ---- window 907 ----

static void mounts_window(veh_struct& v)
{
    BTN_subwin(34, 13, 10, 10, -1, -1, "", nullptr, nullptr);
    OGL_string(39, 40, 585, ui(541), 9999, 100);
    OGL_string(39, 715, 585, "pitch and heading offset", 9999, 100);
    // Each tab shows 12 of the 24 mounts: tab 0 has 0 to 11, tab 1 has 12 to 23. w stays the index
    // into the arrays, and only the row position is counted from first.
    const int first = intlim(set.wdefW_tab, 0, 1) * 12;
    for (int w = first; w < first + 12; w++) {
        const float y = 550.0f - 45.0f * (float)(w - first);
        // The columns run z, x, y, not x, y, z. The labels are empty because the headings above
        // are drawn once for all rows.
        BTN_flt(50, y, &v.z_wpn_att[w], 5, 2, 1, "");
        BTN_flt(120, y, &v.x_wpn_att[w], 5, 2, 1, "");
        BTN_flt(190, y, &v.y_wpn_att[w], 5, 2, 1, "");
        BTN_flt(725, y, &v.the_wpn_att[w], 4, 1, 1, "");
        BTN_flt(785, y, &v.psi_wpn_att[w], 4, 1, 1, "");
        char path[500] = "";
        // A cancelled pick leaves path empty, so neither the weapon nor the geometry is loaded
        // again for it.
        if (BTN_select_file(290, y, v.wpn_name[w], path, 3, 998, ui(645)) && path[0]) {
            IO_wpn(0, 0, w, v.wpn_name[w], path, 0);
            load_plane_geo(1, 0, 0, 0);
        }
        // Removing a weapon keeps its pitch and heading offsets for the next one.
        if (BTN_action(650, y + 4, 0, 1, ui(612))) {
            // The name, the position and the type are cleared together, so no old type is left
            // behind an empty name.
            v.wpn_name[w][0] = 0;
            v.z_wpn_att[w] = v.x_wpn_att[w] = v.y_wpn_att[w] = 0;
            v.wpn[w].type = 0;
        }
    }
}

// A window number not listed draws nothing, and so does window 905 while its tab is neither 0 nor
// 1.
void HW_expert_windows(int win)
{
    veh_struct& v = veh[0];
    switch (win) {
    case 900: airfoil_window(v); break;
    case 902: special_window(v); break;
    case 903: effects_window(v); break;
    case 905:
        if (set.astbW_tab == 0) stability_tab(v);
        if (set.astbW_tab == 1) autopilot_tab(v);
        break;
    case 907: mounts_window(v); break;
    default: break;
    }
}
