// Sections: labels; window 600; window 601.
#include "apps/hullwright/hw_general.h"

#include <cstring>

#include "apps/hullwright/hw_defaults.h"
#include "apps/hullwright/plane_specs.h"
#include "graphics2d/btn_editor.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_list.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/font.h"
#include "shell/HL_TYPES.h"
#include "shell/language.h"
#include "shell/text_helpers.h"

// ---- labels ----

const char* xyz_name(const char* label, char axis)
{
    char left[500], right[500], help[500];
    label0to12h(label, left, right, help);
    const char* sentence = axis == 'x'   ? "This is how far to the side of the reference point the "
                           : axis == 'y' ? "This is how far above the reference point the "
                           : axis == 'z' ? "This is how far behind the reference point the "
                                         : "";
    C_s[0] = 0;
    for (const char* piece : {(const char*)left, "|", (const char*)right, " { ", sentence, (const char*)help,
                              " is. The reference point may be any point on the aircraft, but you have to use the "
                              "SAME reference point for ALL the data you enter on the aircraft. The nose of the "
                              "aircraft is a typical reference point."})
        app_C(C_s, piece);
    return C_s;
}

void label_part(const char* label, char out[500], int keep_left, int keep_right)
{
    char left[500], right[500], help[500];
    label0to12h(label, left, right, help);
    out[0] = 0;
    if (keep_left) app_C(out, left);
    app_C(out, "|");
    if (keep_right) app_C(out, right);
    app_C(out, " { ");
    app_C(out, help);
}

// An instance the recompute took off with its thrust point stays unticked when the count
// comes back: its box's help and a line under the boxes say so until it is ticked again.
static bool gone(int part) { return HW_lost_with_point(part) && !veh[0].part_eq[part]; }

void HW_lost_label(const char* label, int part, int gone_text, char out[500])
{
    C_to_C(label, out);
    if (!gone(part)) return;
    char left[500], right[500], help[500], l2[500], r2[500], lost[500];
    label0to12h(label, left, right, help);
    label0to12h(mnw.text[gone_text], l2, r2, lost);
    C_printf(out, 500, "%s|%s{ %s", left, right, lost);
}

void HW_lost_line(int first, float x, float y)
{
    char note[500];
    C_to_C(mnw.text[750], note);
    bool any = false;
    for (int k = 0; k < 8; k++)
        if (gone(first + k)) {
            const size_t n = strlen(note);
            C_printf(note + n, sizeof note - n, " %d", k + 1);
            any = true;
        }
    if (any) BTN_util_draw_label(x, y, 2, note);
}

static const char* ui(int n) { return mnw.text[n]; }

// ---- window 600 ----

static const char* const cockpit_label[3] = {
    "cockpit object|feet, positive aft { Look in the -SAMPLE CUSTOM PLANES- folder and you will see a King Air with "
    "a custom cockpit object associated with it. This has NO effect on the flight model! Enter the location here if "
    "you want a custom cockpit.",
    "cockpit object|feet, positive right { Look in the -SAMPLE CUSTOM PLANES- folder and you will see a King Air with "
    "a custom cockpit object associated with it. This has NO effect on the flight model! Enter the location here if "
    "you want a custom cockpit.",
    "cockpit object|feet, positive up { Look in the -SAMPLE CUSTOM PLANES- folder and you will see a King Air with "
    "a custom cockpit object associated with it. This has NO effect on the flight model! Enter the location here if "
    "you want a custom cockpit.",
};

// One column of positions: z, x and y at rows 545, 495, 445.
static void xyz_column(float x, float* xyz, int label_z, int label_x, int label_y)
{
    BTN_flt(x, 545, &xyz[2], 4, 1, 1, xyz_name(ui(label_z), 'z'));
    BTN_flt(x, 495, &xyz[0], 4, 1, 1, xyz_name(ui(label_x), 'x'));
    BTN_flt(x, 445, &xyz[1], 4, 1, 1, xyz_name(ui(label_y), 'y'));
}

void HW_general_window()
{
    veh_struct& v = veh[0];
    float ax2, ay2, cx2, cy2;
    BTN_subwin(0, 13, 10, 10, 180, 606, ui(400), &ax2, &ay2);
    BTN_subwin(0, 13, 10, ay2, -1, -1, "", nullptr, nullptr);
    BTN_subwin(0, 13, ax2, 10, -1, 256, ui(402), &cx2, &cy2);
    BTN_subwin(0, 13, ax2, cy2, -1, (ay2 - 10) - (cy2 - 10) - 10, "", nullptr, nullptr);

    BTN_chars(35, 666, v.tailnum, 6, ui(511));
    BTN_enterstring(120, 691, v.author, 113, 0, ui(287));
    BTN_enterstring(120, 666, v.descrip, 113, 1, ui(288));
    BTN_enterstring(120, 641, v.ICAO, 40, 2, ui(372));
    // The heading of the eye and light columns; Korean glyphs stand taller and lower.
    OGL_string(39, 275, mnw.lang == LANG_KOREAN ? 575.0f : 572.0f, ui(286), 9999, 100);

    // Speeds and loads; the engine-out speeds need a second engine, Vle a retracting gear.
    if (v.num_thrustpoints > 1) BTN_flt(88, 565, &v.Vmca_kts, 3, 0, 0, ui(0));
    BTN_flt(88, 515, &v.Vso_kts, 3, 0, 0, ui(1));
    BTN_flt(88, 465, &v.Vs_kts, 3, 0, 0, ui(2));
    if (v.num_thrustpoints > 1) BTN_flt(88, 415, &v.Vyse_kts, 3, 0, 0, ui(3));
    BTN_flt(88, 365, &v.Vfe_kts, 3, 0, 0, ui(4));
    if (v.gear_retract != 0) BTN_flt(88, 315, &v.Vle_kts, 3, 0, 0, ui(5));
    BTN_flt(88, 265, &v.Vno_kts, 3, 0, 0, ui(6));
    BTN_flt(88, 215, &v.Vne_kts, 3, 0, 0, ui(7));
    BTN_flt(78, 165, &v.Mmo, 4, 2, 0, ui(8));
    BTN_flt(88, 115, &v.Gpos, 3, 1, 0, ui(9));
    BTN_flt(88, 65, &v.Gneg, 3, 1, 0, ui(10));

    int* const lights[8] = {&v.has_lanlite1, &v.has_lanlite2, &v.has_taxilite, &v.has_fuserb1,
                            &v.has_fuserb2,  &v.has_taillite, &v.has_refuel,   &v.has_navlites};
    const int light_labels[8] = {512, 513, 514, 515, 516, 517, 518, 31};
    for (int k = 0; k < 8; k++) BTN_bool(360.0f + 60.0f * k, 590, lights[k], ui(light_labels[k]), 0);

    xyz_column(280, v.pe_xyz, 11, 12, 13);
    xyz_column(340, v.lanlite1_xyz, 519, 519, 519);
    xyz_column(400, v.lanlite2_xyz, 519, 519, 519);
    xyz_column(460, v.lanlite3_xyz, 519, 519, 519);
    xyz_column(520, v.fuserb1_xyz, 520, 520, 520);
    xyz_column(580, v.fuserb2_xyz, 520, 520, 520);
    xyz_column(640, v.taillite_xyz, 521, 521, 521);
    xyz_column(700, v.refuel_xyz, 14, 15, 16);
    BTN_flt(890, 545, &v.cockpit_xyz[2], 4, 1, 1, cockpit_label[0]);
    BTN_flt(890, 495, &v.cockpit_xyz[0], 4, 1, 1, cockpit_label[1]);
    BTN_flt(890, 445, &v.cockpit_xyz[1], 4, 1, 1, cockpit_label[2]);

    BTN_flt(340, 395, &v.yawstring_x, 3, 0, 0, ui(17));
    BTN_flt(340, 345, &v.yawstring_y, 3, 0, 0, ui(18));
    BTN_flt(520, 395, &v.HUD_ctr_x, 3, 0, 0, ui(19));
    BTN_flt(520, 345, &v.HUD_ctr_y[0], 3, 0, 0, ui(20));
    BTN_flt(700, 395, &v.HUD_del_x, 3, 0, 0, ui(21));
    BTN_flt(700, 345, &v.HUD_del_y, 3, 0, 0, ui(22));
    // The view centres as a picture of the view directions: left side, aft, right side.
    BTN_flt(320, 295, &v.HUD_ctr_y[7], 3, 0, 0, "view center Y of left side views, pixels");
    BTN_flt(370, 295, &v.HUD_ctr_y[6], 3, 0, 0, "");
    BTN_flt(420, 295, &v.HUD_ctr_y[5], 3, 0, 0, "");
    BTN_flt(520, 295, &v.HUD_ctr_y[4], 3, 0, 0, "view center Y|aft view, pixels");
    BTN_flt(620, 295, &v.HUD_ctr_y[1], 3, 0, 0, "");
    BTN_flt(670, 295, &v.HUD_ctr_y[2], 3, 0, 0, "");
    BTN_flt(720, 295, &v.HUD_ctr_y[3], 3, 0, 0, "|view center Y of right side views, pixels");
    BTN_flt(900, 395, &v.big_panel_pix_default, 3, 0, 1, ui(391));
    BTN_flt(900, 345, &v.stall_warn_aoa, 3, 1, 1, ui(321));

    BTN_flt(300, 215, &v.lan_lite_power, 3, 2, 0, ui(96));
    BTN_flt(300, 165, &v.lan_lite_width, 3, 1, 1, ui(97));
    BTN_flt(460, 215, &v.lan_lite_psi_ref, 3, 1, 1, ui(377));
    BTN_flt(460, 165, &v.lan_lite_the_ref, 3, 1, 1, ui(23));
    BTN_flt(390, 115, &v.tow_hook_Z, 4, 1, 1, xyz_name(ui(337), 'z'));
    BTN_flt(390, 65, &v.tow_hook_Y, 4, 1, 1, xyz_name(ui(338), 'y'));
    BTN_flt(450, 115, &v.win_hook_Z, 4, 1, 1, xyz_name(ui(339), 'z'));
    BTN_flt(450, 65, &v.win_hook_Y, 4, 1, 1, xyz_name(ui(340), 'y'));

    BTN_textlist(650, 215, &v.lan_lite_steers, ui(99), ui(98));
    BTN_textlist(650, 165, &v.has_HOOPS_HUD, ui(25), ui(28));
    BTN_textlist(650, 65, &v.asi_is_kts, ui(24), ui(27));
    // The panel background follows the type at once, also when the same type is picked.
    if (BTN_textlist(650, 115, &v.cockpit_type, ui(26), ui(29))) setup_base_panel();

    if (BTN_bool(750, 230, &v.warn1_EQ, ui(240), 0)) v.warn2_EQ = 0;
    if (BTN_bool(750, 200, &v.warn2_EQ, ui(327), 0)) v.warn1_EQ = 0;
    BTN_bool(750, 140, &v.draw_geo_frnt_views, ui(32), 0);
    BTN_bool(750, 110, &v.draw_geo_side_views, ui(33), 0);
    BTN_bool(750, 50, &v.is_glossy, ui(30), 0);
    BTN_bool(750, 20, &v.beaconEQ, ui(384), 0);
}

// ---- window 601 ----

void HW_calibration_row(int i, float* x0, float* y0, int* digits, int* decimals)
{
    static const int D[26] = {4, 4, 5, 5, 5, 3, 3, 4, 4, 5, 5, 4, 4, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 5, 3, 3};
    static const int P[26] = {0, 2, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 2, 2};
    const int c = i / 13, r = i % 13;
    *x0 = 52.0f + 510.0f * c;
    *y0 = 660.0f - 50.0f * r;
    *digits = D[i];
    *decimals = P[i];
}

static const char* const halve_help =
    "{ Many airspeed indicators (on the really fast planes) have the high-end of the airspeed indicator at a "
    "compressed scale to fit more speed indication into the dial. If you like, do that here by indicating above "
    "what speed the scale should be halved.";

void HW_calibration_window()
{
    veh_struct& v = veh[0];
    float lx2;
    BTN_subwin(34, 13, 10, 10, mnw.win_dx / 2 - 16, -1, "", &lx2, nullptr);
    BTN_subwin(34, 13, lx2, 10, -1, -1, "", nullptr, nullptr);
    for (int i = 0; i < 26; i++) {
        float x0, y0;
        int D, P;
        HW_calibration_row(i, &x0, &y0, &D, &P);
        char name[500];
        C_plus_C(ui(467 + i), ui(94), name);
        if (set.limsW_tab == 0) {
            BTN_bool(x0 + 5, y0, &v.cus_rnd_use[i], name, 0);
            if (!v.cus_rnd_use[i]) continue;
            BTN_flt(x0 + 90 - 10 * D, y0, &v.cus_rnd_lo_val[i], D, P, 1, ui(284));
            BTN_flt(x0 + 160 - 10 * D, y0, &v.cus_rnd_hi_val[i], D, P, 1, ui(285));
            BTN_flt(x0 + 205, y0, &v.cus_rnd_lo_ang[i], 3, 0, 1, ui(292));
            BTN_flt(x0 + 255, y0, &v.cus_rnd_hi_ang[i], 4, 0, 1, ui(293));
            BTN_bool(x0 + 315, y0 + 15, &v.cus_rnd_mirror[i], ui(297), 0);
            BTN_bool(x0 + 315, y0, &v.cus_non_lin[i], "|-halve over", 0);
            BTN_bool(x0 + 315, y0 - 15, &v.cus_rnd_label[i], ui(298), 0);
            if (v.cus_non_lin[i]) BTN_flt(x0 + 440 - 10 * D, y0, &v.cus_doub_val[i], D, P, 1, halve_help);
        } else {
            BTN_bool(x0 + 5, y0, &v.cus_dig_use[i], name, 0);
            if (!v.cus_dig_use[i]) continue;
            BTN_flt(x0 + 70, y0, &v.cus_dig_offset[i], 6, 3, 1, ui(347));
            BTN_flt(x0 + 190, y0, &v.cus_dig_scale[i], 6, 3, 1, ui(394));
            BTN_int_range(x0 + 320, y0, &v.cus_dig_dig[i], 1, 1, 6, ui(395));
            BTN_int_range(x0 + 345, y0, &v.cus_dig_dec[i], 1, 0, 6, ui(396));
        }
    }
}
