// Sections: window 604's shared values and thrust points; its exhaust, sound and temperature tab; window 605.
#include "apps/hullwright/engine_windows.h"

#include "aircraft/acf_parts.h"
#include "apps/hullwright/hw_general.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_list.h"
#include "graphics2d/btn_value.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/text_helpers.h"

static const char* ui(int n) { return mnw.text[n]; }

// ---- window 604: what every engine shares ----

static void shared_tab()
{
    veh_struct& v = veh[0];
    float ax2, ay2, cy2, dy2;
    // The frames stack upwards, each starting at the edge the one before hands back. The fields
    // have fixed positions of their own and must be moved by hand if a frame's size changes.
    BTN_subwin(34, 13, 10, 10, 300, 523, ui(405), &ax2, &ay2);
    BTN_subwin(34, 13, 10, ay2, 300, -1, ui(404), nullptr, nullptr);
    BTN_subwin(34, 13, ax2, 10, -1, 156, ui(408), nullptr, &cy2);
    BTN_subwin(34, 13, ax2, cy2, -1, 190, ui(407), nullptr, &dy2);
    BTN_subwin(34, 13, ax2, dy2, -1, -1, ui(406), nullptr, nullptr);

    BTN_flt(130, 615, &v.throt_max_FWD, 3, 2, 0, ui(42));
    BTN_flt(260, 615, &v.throt_max_REV, 3, 2, 0, ui(43));
    BTN_flt(130, 565, &v.idle_rat[0], 3, 2, 0, ui(345));
    BTN_flt(260, 565, &v.idle_rat[1], 3, 2, 0, ui(346));

    BTN_bool(145, 500, &v.props_linked, ui(90), 0);
    BTN_bool(145, 470, &v.beta_prop_EQ, ui(146), 0);
    BTN_bool(145, 440, &v.auto_feather_EQ, ui(44), 0);
    BTN_bool(145, 410, &v.rev_thrust_EQ, ui(88), 0);
    BTN_bool(145, 380, &v.drive_by_wire_EQ, ui(45), 0);
    BTN_bool(145, 350, &v.feather_with_prop_EQ,
             "all engines|feather when prop control at minimum { Check this to have the prop go to it's feathered "
             "pith when the prop control is pulled back to minimum.",
             0);
    BTN_flt(150, 315, &v.feathered_pitch, 3, 1, 1, ui(322));
    BTN_flt(150, 265, &v.reversed_pitch, 3, 1, 1, ui(46));
    BTN_flt_range(150, 215, &v.rotor_mi_rat, 3, 2, 0.01f, 9.99f, ui(47));
    BTN_flt(150, 165, &v.tip_weight, 3, 0, 0, ui(48));
    BTN_flt(150, 115, &v.tip_mach_des_100, 3, 2, 0, ui(49));
    BTN_flt(150, 65, &v.tip_mach_des_50, 3, 2, 0, ui(50));

    BTN_flt_range(400, 615, &v.power_max, 7, 2, 0, 100000, ui(53));
    BTN_flt_range(440, 565, &v.trans_loss, 3, 2, 0, 0.99f, ui(576));
    BTN_flt(620, 615, &v.crit_alt, 5, 0, 0, ui(55));
    BTN_flt(630, 565, &v.MP_max, 4, 2, 0, ui(56));
    BTN_flt(420, 515, &v.RSC_redline_ENGN, 5, 0, 0, ui(57));
    BTN_flt(620, 515, &v.RSC_maxgreen_ENGN, 5, 0, 0, ui(59));
    BTN_flt(420, 465, &v.RSC_idlespeed_ENGN, 5, 0, 0, ui(58));
    BTN_flt(620, 465, &v.RSC_mingreen_ENGN, 5, 0, 0, ui(60));

    BTN_flt(410, 315, &v.thrust_max, 6, 0, 0, ui(62));
    BTN_flt(410, 265, &v.burner_inc, 6, 0, 0, ui(63));
    BTN_flt(430, 215, &v.max_mach_eff, 4, 2, 0, ui(66));
    BTN_flt(620, 315, &v.face_jet, 5, 2, 0, ui(64));
    BTN_flt(640, 265, &v.lift_fan_rat, 3, 2, 0, ui(95));

    BTN_flt_range(400, 115, &v.rock_max_sl, 8, 1, 0, 10000000, ui(67));
    BTN_flt(510, 115, &v.rock_max_opt, 8, 1, 0, ui(54));
    BTN_flt(620, 115, &v.rock_max_vac, 8, 1, 0, ui(68));
    BTN_flt(400, 65, &v.rock_h_opt, 6, 0, 0, ui(69));
    BTN_flt(620, 65, &v.face_rocket, 4, 1, 0, ui(70));

    // One text serves both the propeller and the jet field. Both have a lower limit of 0.1 s, so a
    // ramp time of 0 cannot be entered.
    static const char* const fuel_intro =
        "fuel intro time|(sec) { This is how long fuel introduction takes to ramp from none to idle during the "
        "engine-start process.";
    BTN_flt_range(920, 615, &v.fuel_intro_time_prop, 3, 1, 0.1f, 99.9f, fuel_intro);
    BTN_flt_range(920, 565, &v.throt_time_prop, 3, 1, 0.1f, 99.9f, ui(61));
    BTN_flt_range(920, 515, &v.inertia_rat_prop, 3, 1, 0.1f, 99.9f, ui(65));
    BTN_flt_range(920, 315, &v.fuel_intro_time_jet, 3, 1, 0.1f, 99.9f, fuel_intro);
    BTN_flt_range(920, 265, &v.throt_time_jet, 3, 1, 0.1f, 99.9f, ui(61));
    BTN_flt_range(920, 215, &v.spool_time_jet, 3, 1, 0.1f, 99.9f, ui(348));
}

// ---- window 604: the thrust points ----

// The usual fuel consumption of each engine type, set when a type is picked.
static const float type_sfc[9] = {0.44f, 0.40f, 0.702f, 0.0f, 0.85f, 0.55f, 9.97f, 13.5f, 0.604f};

// A row's name shows on the first column that has the row, its unit on the last column.
struct first_flags { int general = 1, fuel = 1, prop = 1, clutch = 1; };

// The result lives in one static buffer that the next call overwrites, so each widget call may use
// it only once and must take it straight away. That is why the fields below ask for their label
// inside their own call.
static const char* part_label(const char* label, int first, int last)
{
    static char out[500];
    label_part(label, out, first, last);
    return out;
}

// The full label is put together in a local buffer first and then cut down by part_label. The
// pointer returned is to part_label's static buffer, not to the local one, and the same rule of
// immediate use holds.
static const char* xyz_part(int text, char axis, int first, int last)
{
    char full[500];
    C_to_C(xyz_name(ui(text), axis), full);
    return part_label(full, first, last);
}

// The chord in inches from a copy: the record changes only when the field is stepped.
static void chord_inches(float x, float y, float* feet, const char* label)
{
    // The record is in feet, the field and its limits in inches: 0.5 ft shows as 6.0, and a step
    // to 6.1 stores 6.1 / 12 = 0.508 ft. A chord from the file outside 0.1..99.9 inches stays as
    // it is until the field is stepped.
    float in = *feet * 12.0f;
    if (BTN_flt_range(x, y, &in, 3, 1, 0.1f, 99.9f, label)) *feet = fltlim(in, 0.1f, 99.9f) / 12.0f;
}

// Draws one column of the table for thrust point i. The parts present and their types decide which
// rows it has: position and cant are always there, the rest depend on the flags worked out at the
// top. Those flags are read before the type lists, so a newly picked type changes the rows on the
// next call.
static void thrust_point_column(int i, first_flags& first)
{
    veh_struct& v = veh[0];
    const int points = intlim(v.num_thrustpoints, 0, 8);
    const bool P = have_this_part(0, i, 6);
    // Without a propeller the type is set to 9, outside the 0..8 of real types. With one, it is
    // limited so that the list below gets a valid entry.
    v.prop_type[i] = P ? intlim(v.prop_type[i], 0, 8) : 9;
    const bool E = have_this_part(0, i, 0);
    const bool known = v.engn_type[i] >= 0 && v.engn_type[i] <= 8;
    // Consumption is shown only for an engine of a known type other than 3, whose usual value in
    // type_sfc is 0.
    const bool F = E && known && v.engn_type[i] != 3;
    const bool R = v.prop_type[i] == 6;
    const bool clutch = P && !R;
    const int last = i == points - 1;
    // The lower limit for the propeller's design speed is 1.1 times the aircraft's, but at least
    // 400: an aircraft speed of 300 gives 400, one of 500 gives 550.
    const float lowest_design = fltmax2(400.0f, 1.1f * v.des_kts_acf[i]);
    // The record keeps the direction as a sign, while the list needs an index: negative becomes 1,
    // zero or positive becomes 0. The last line of the function turns the index back into a sign.
    int dir = v.prop_dir[i] < 0.0f ? 1 : 0;
    const float x = 126.0f + 112.0f * (float)i;

    if (P) BTN_textlist(x + 6, 615, &v.prop_type[i], ui(294), ui(526));
    // Picking a type replaces the consumption with that type's usual value, such as 0.702 for type
    // 2, and so discards one entered by hand. The index is limited to the nine entries of the
    // table.
    if (E && BTN_textlist(x + 6, 665, &v.engn_type[i], ui(86), ui(527)))
        v.SFC[i] = type_sfc[intlim(v.engn_type[i], 0, 8)];
    if (P) {
        BTN_flt_range(x - 52, 565, &v.num_blades[i], 1, 0, 2, 9, part_label(ui(71), first.prop, last));
        BTN_textlist(x - 22, 565, &dir, ui(87), part_label(ui(40), first.prop, last));
        BTN_bool(x + 20, 555, &v.is_ducted[i], part_label(ui(92), first.prop, last), 0);
    }
    if (clutch) {
        BTN_bool(x + 20, 575, &v.prop_clutch_EQ[i], part_label(ui(89), first.clutch, last), 0);
        BTN_flt_range(x + 10, 515, &v.prop_gear_rat[i], 3, 2, 0.01f, 9.99f, part_label(ui(91), first.clutch, last));
    }
    if (F) BTN_flt(x - 50, 515, &v.SFC[i], 5, 3, 0, part_label(ui(72), first.fuel, last));
    BTN_flt(x - 10, 465, &v.Zarm[i], 5, 2, 1, xyz_part(73, 'z', first.general, last));
    BTN_flt(x - 10, 415, &v.Xarm[i], 5, 2, 1, xyz_part(74, 'x', first.general, last));
    BTN_flt(x - 10, 365, &v.Yarm[i], 5, 2, 1, xyz_part(75, 'y', first.general, last));
    BTN_flt(x - 40, 315, &v.vert_cant_init[i], 4, 1, 1, part_label(ui(76), first.general, last));
    BTN_flt(x + 10, 315, &v.side_cant_init[i], 3, 1, 1, part_label(ui(77), first.general, last));
    BTN_bool(x + 35, 265, &v.inc_vect[i][0], part_label(ui(647), first.general, last), 0);
    if (P) {
        BTN_flt_range(x - 20, 265, &v.semilen_SEG[i], 4, 1, 0.1f, 999.9f, part_label(ui(78), first.prop, last));
        chord_inches(x - 30, 215, &v.Croot[i], part_label(ui(79), first.prop, last));
        chord_inches(x + 10, 215, &v.Ctip[i], part_label(ui(80), first.prop, last));
        BTN_flt_range(x - 30, 165, &v.min_pitch[i], 3, 1, -90, 90, part_label(ui(81), first.prop, last));
        BTN_flt_range(x + 10, 165, &v.max_pitch[i], 3, 1, 0, 90, part_label(ui(82), first.prop, last));
        BTN_flt_range(x - 10, 115, &v.des_rpm_prp[i], 5, 0, 100, 99999, part_label(ui(83), first.prop, last));
        BTN_flt(x - 40, 65, &v.des_kts_acf[i], 3, 0, 1, part_label(ui(84), first.prop, last));
        BTN_flt_range(x, 65, &v.des_kts_prp[i], 4, 0, lowest_design, 9999, part_label(ui(85), first.prop, last));
    }

    // Cleared only after the whole column is drawn, because several rows share a flag. A flag is
    // cleared only by a column that has those rows: if column 0 has no propeller and column 1 has
    // one, the propeller names appear on column 1.
    first.general = 0;
    if (F) first.fuel = 0;
    if (P) first.prop = 0;
    if (clutch) first.clutch = 0;
    // Runs for every column drawn, with or without a propeller, and leaves exactly 1 or -1: a
    // stored 0 becomes 1.
    v.prop_dir[i] = dir == 0 ? 1.0f : -1.0f;
}

static void thrust_points_tab()
{
    veh_struct& v = veh[0];
    BTN_subwin(34, 13, 10, 10, -1, -1, ui(409), nullptr, nullptr);
    BTN_int_range(50, 665, &v.num_engines, 1, 0, 8, ui(39));
    BTN_int_range(50, 615, &v.num_thrustpoints, 1, 0, 8, ui(52));
    // The flags start afresh on each call, so the row names are placed anew when parts change. The
    // number of columns follows the thrust points, not the engines, and is read after its field,
    // so an added point shows at once.
    first_flags first;
    const int points = intlim(v.num_thrustpoints, 0, 8);
    for (int i = 0; i < points; i++) thrust_point_column(i, first);
}

// ---- window 604: exhaust, sound and temperatures ----

static const char* const red_line_units =
    "(degrees C by default, but you may enter values here in any units you like... just be sure to set the "
    "custom limits to the same units!)";

static void exhaust_tab()
{
    veh_struct& v = veh[0];
    float ay2, by2;
    BTN_subwin(34, 13, 10, 10, -1, 150, "EXHAUST SMOKINESS", nullptr, &ay2);
    BTN_subwin(34, 13, 10, ay2, -1, 350, "RECORDING SPEEDS", nullptr, &by2);
    BTN_subwin(34, 13, 10, by2, -1, -1, "ENGINE TEMPERATURES", nullptr, nullptr);

    char itt[500], egt[500];
    // The unit text is shared, so each full label is joined here: name, bar, then unit and
    // explanation. Both arrays stay alive until the fields below have used them.
    C_plus_C("redline ITT|", red_line_units, itt);
    C_plus_C("redline EGT|", red_line_units, egt);
    BTN_flt(500, 615, &v.max_ITT_C, 4, 0, 0, itt);
    BTN_flt(500, 565, &v.max_EGT_C, 4, 0, 0, egt);
    BTN_flt(500, 415, &v.snd_kias, 3, 0, 0, ui(578));
    BTN_flt(480, 365, &v.snd_rpm_prp, 5, 0, 0, ui(579));
    BTN_flt(480, 315, &v.snd_rpm_eng, 5, 0, 0, ui(580));
    BTN_flt(480, 265, &v.snd_n1, 5, 2, 0, ui(581));
    BTN_flt_range(500, 65, &v.exhaust_rat, 3, 2, 0.01f, 9.99f, "exhaust dirtiness|(ratio to default)");
}

// ---- window 605 ----

static void systems_window()
{
    veh_struct& v = veh[0];
    float ay2, by2;
    // The three frames are stacked upwards from the bottom, so the pressure field at 65 lies in
    // the first and the starter and battery fields in the last.
    BTN_subwin(0, 13, 10, 10, -1, 106, ui(461), nullptr, &ay2);
    BTN_subwin(0, 13, 10, ay2, -1, 146, ui(403), nullptr, &by2);
    BTN_subwin(0, 13, 10, by2, -1, -1, ui(373), nullptr, nullptr);

    BTN_flt(175, 365, &v.starter_rat, 3, 2, 0, ui(529));
    BTN_flt(175, 315, &v.battery_rat, 3, 2, 0, ui(530));
    BTN_bool(48, 225, &v.ff_hydraulic, ui(37), 0);
    BTN_bool(48, 195, &v.ff_stickshaker, ui(38), 0);
    BTN_flt(175, 155, &v.manual_reversion_rat, 3, 2, 0, ui(100));
    BTN_flt(165, 65, &v.max_press_diff, 4, 2, 0, ui(324));
}

// Window 604 draws just the tab that set.engnW_tab names; a value outside 0..2 draws nothing.
// Window 605 has no tabs, and other window numbers pass through without effect.
void HW_engine_windows(int win)
{
    if (win == 604 && set.engnW_tab == 0) shared_tab();
    if (win == 604 && set.engnW_tab == 1) thrust_points_tab();
    if (win == 604 && set.engnW_tab == 2) exhaust_tab();
    if (win == 605) systems_window();
}
