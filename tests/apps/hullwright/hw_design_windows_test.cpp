// The body, control, weight, gear, airfoil, special control, stability, weapon mount
// and weapon builder windows on the shipped Larkspur: their rows found by their labels,
// stepped by their digits, and the rules that hold their values together; drawn frame
// after frame on every shipped aircraft, they change nothing they only show.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "aircraft/acf.h"
#include "aircraft/airfoil.h"
#include "aircraft/weapon_file.h"
#include "apps/hullwright/body_windows.h"
#include "apps/hullwright/control_windows.h"
#include "apps/hullwright/foil_windows.h"
#include "apps/hullwright/gear_windows.h"
#include "apps/hullwright/hw_commands.h"
#include "apps/hullwright/hw_defaults.h"
#include "apps/hullwright/hw_files.h"
#include "apps/hullwright/hw_frame.h"
#include "apps/hullwright/hw_general.h"
#include "apps/hullwright/weapon_windows.h"
#include "flightmodel/gear_nodes.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_record.h"
#include "graphics2d/draw2d.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/opensave.h"
#include "shell/window.h"
#include "tests/apps/hullwright/dialog_row.h"
#include "tests/apps/hullwright/hw_window_fixture.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/unseen.h"
#include <GL/gl.h>

namespace fs = std::filesystem;

namespace {

class HwDesign : public HwWindow {
protected:
    // a click on cell `cell` of a number field, its upper (up) or lower half
    static void step(const btn_rec_struct& r, int cell, bool up)
    {
        press(r.x1 - mnw.win_x + 10.0f * (float)cell + 5, r.y1 - mnw.win_y + (up ? 26.0f : 10.0f));
        frame(-100, -100, 0, 1);
    }
    static void click(const btn_rec_struct& r)
    {
        press(0.5f * (r.x1 + r.x2) - mnw.win_x, 0.5f * (r.y1 + r.y2) - mnw.win_y);
        frame(-100, -100, 0, 1);
    }
    static btn_rec_struct box(const char* label, int n = 0)
    {
        btn_rec_struct r{};
        EXPECT_TRUE(BTN_rec_find_nth(label, n, &r)) << "no widget labelled " << label << " (" << n << ")";
        return r;
    }
    static btn_rec_struct box(int text, int n = 0) { return box(mnw.text[text], n); }
    // the widget whose box starts at window point (x, y - 18), as a number field's does
    static bool field_at(float x, float y, btn_rec_struct* out)
    {
        btn_rec_struct r;
        for (int i = 0; BTN_rec_get(i, &r); i++)
            if (r.x1 == mnw.win_x + x && r.y1 == mnw.win_y + y - 18) {
                *out = r;
                return true;
            }
        return false;
    }
};

// the help part of a label
std::string help_of(const char* label)
{
    char l[500], r[500], h[500];
    label0to12h(label, l, r, h);
    return h;
}

// How many recorded widgets carry a label with the help of this one.
int rows_of_label(const char* label)
{
    const std::string help = help_of(label);
    int count = 0;
    btn_rec_struct r;
    for (int i = 0; BTN_rec_get(i, &r); i++)
        if (help.empty() ? strcmp(r.label, label) == 0 : help_of(r.label) == help) count++;
    return count;
}
int rows_of(int n) { return rows_of_label(mnw.text[n]); }

// the n-th recorded widget of a column row: its label keeps the row's help
btn_rec_struct by_help(int text, int n)
{
    const std::string help = help_of(mnw.text[text]);
    btn_rec_struct r;
    for (int i = 0; BTN_rec_get(i, &r); i++)
        if (help_of(r.label) == help && n-- == 0) return r;
    ADD_FAILURE() << "no widget " << n << " with the help of " << mnw.text[text];
    return btn_rec_struct{};
}
int labelled(const char* label)
{
    int count = 0;
    btn_rec_struct r;
    for (int i = 0; BTN_rec_get(i, &r); i++)
        if (strcmp(r.label, label) == 0) count++;
    return count;
}

}  // namespace

// ---- the control window ----

TEST_F(HwDesign, TheSecondSpoilersTipChordShowsTheHelpOfItsRow)
{
    open(HW_LARKSPUR);
    HW_menu(616);
    frame();
    btn_rec_struct root{}, tip{};
    ASSERT_TRUE(field_at(120, 415, &root));
    ASSERT_TRUE(field_at(170, 415, &tip));
    EXPECT_STREQ(root.label, mnw.text[401]);
    ASSERT_FALSE(help_of(mnw.text[401]).empty());
    EXPECT_EQ(help_of(tip.label), help_of(mnw.text[401]));
    char l[500], r[500], h[500];
    label0to12h(tip.label, l, r, h);
    EXPECT_STREQ(l, "") << "the tip column shows the help only";
    EXPECT_STREQ(r, "");
}

TEST_F(HwDesign, FlapCoefficientsFollowTheTypeAndTheChord)
{
    open(HW_LARKSPUR);
    struct row { int type; float R, T, cl, cd, cm; };
    const row rows[] = {
        {4, 0.35f, 0.35f, 1.9f, 0.14f, -0.5f},   {0, 0.5f, 0.3f, 0.83f, 0.14f, -0.25f},
        {0, 0.175f, 0.175f, 0.415f, 0.07f, -0.125f}, {3, 0.1f, 0.25f, 0.8f, 0.05f, -0.23f},
        {5, 0, 0, 0, 0, 0},                       {9, 0.35f, 0.35f, 1.0f, 0.14f, -0.29f},   // held to the last type
    };
    veh_struct& v = veh[0];
    for (const row& r : rows) {
        v.flap_type = r.type, v.flap_cratR = r.R, v.flap_cratT = r.T;
        HW_flap_coefficients();
        EXPECT_NEAR(v.flap_cl, r.cl, 1e-5) << r.type << " " << r.R;
        EXPECT_NEAR(v.flap_cd, r.cd, 1e-5) << r.type << " " << r.R;
        EXPECT_NEAR(v.flap_cm, r.cm, 1e-5) << r.type << " " << r.R;
    }

    // drawn, the coefficients stay as typed; a step of a chord recomputes them
    HW_menu(616);
    v.flap_type = 4, v.flap_cratR = 0.25f, v.flap_cratT = 0.35f;
    v.flap_cl = 7.0f;
    frame();
    EXPECT_EQ(v.flap_cl, 7.0f);
    step(box(156), 1, true);   // 0.25 + 0.1
    EXPECT_FLOAT_EQ(v.flap_cratR, 0.35f);
    EXPECT_NEAR(v.flap_cl, 1.9f, 1e-5);
    EXPECT_NEAR(v.flap_cm, -0.5f, 1e-5);
}

TEST_F(HwDesign, EachFlapDetentHasItsFieldBeyondThePrevious)
{
    open(HW_LARKSPUR);
    HW_menu(616);
    veh_struct& v = veh[0];
    v.flap_detents = 3;
    const float dn[4] = {0, 10, 20, 30};
    for (int i = 0; i < 4; i++) v.flap_dn[i] = dn[i];
    frame();
    EXPECT_EQ(rows_of(537), 4) << "one more field than detents";
    char l[500], r[500], h[500];
    label0to12h(by_help(537, 3).label, l, r, h);
    EXPECT_STREQ(r, "deg") << "the unit after the last";
    for (int i = 0; i < 4; i++) EXPECT_EQ(v.flap_dn[i], dn[i]) << "in range, untouched";
    v.flap_dn[1] = 25;
    frame();
    frame();
    EXPECT_EQ(v.flap_dn[2], 26.0f) << "a degree beyond the raised detent";
    EXPECT_EQ(v.flap_dn[3], 30.0f);

    v.flap_detents = 9;   // as a damaged file may hold
    frame();
    EXPECT_EQ(v.flap_detents, 7);
    EXPECT_EQ(rows_of(537), 8);
}

TEST_F(HwDesign, TheBlownFlapSpeedComesFromTheBlownSpan)
{
    open(HW_LARKSPUR);
    veh_struct& v = veh[0];
    for (int p = 8; p <= 27; p++)
        for (int j = 0; j < 10; j++) v.flap[p][j] = v.ail1[p][j] = v.ail2[p][j] = v.elev[p][j] = v.rudd[p][j] = 0;
    v.blow_all_controls = 0;
    v.thrust_max = 2000, v.num_engines = 2, v.blown_flap_throt_red = 0.5f;
    HW_menu(616);
    frame();
    EXPECT_EQ(HW_blown_area(), 0.0f);
    EXPECT_EQ(v.blown_flap_add_speed, 0.0f) << "nothing blown adds nothing";

    ASSERT_TRUE(v.part_eq[8]);
    const int els = v.els[8];
    ASSERT_GT(els, 1);
    v.flap[8][0] = 1;
    v.ail1[8][1] = 1;
    const float span = v.semilen_SEG[8] / (float)els * 0.3048f;
    EXPECT_NEAR(HW_blown_area(), 0.05f * span * span, 1e-5);
    v.blow_all_controls = 1;   // the aileron is blown as well
    EXPECT_NEAR(HW_blown_area(), 0.05f * 4 * span * span, 1e-5);
    const float T = 2000 * 4.448222f * 2 * 0.5f;
    frame();
    EXPECT_NEAR(v.blown_flap_add_speed, sqrtf(T / (1.225f * 0.05f * 4 * span * span)) * 1.943844f, 0.5f);
    v.part_eq[8] = 0;
    EXPECT_EQ(HW_blown_area(), 0.0f) << "a wing that is not there blows nothing";
}

// ---- the weight window ----

TEST_F(HwDesign, TheCentreOfGravityPushesItsLimits)
{
    open(HW_LARKSPUR);
    HW_menu(620);
    veh_struct& v = veh[0];
    struct row { float fwd, cg, aft, want_fwd, want_aft; };
    for (const row& r : {row{5, 6, 7, 5, 7}, row{5, 8, 7, 5, 8}, row{5, 4, 7, 4, 7}}) {
        v.cgZ_fwd = r.fwd, v.cgZ = r.cg, v.cgZ_aft = r.aft;
        frame();
        EXPECT_EQ(v.cgZ_fwd, r.want_fwd) << r.cg;
        EXPECT_EQ(v.cgZ_aft, r.want_aft) << r.cg;
    }
}

TEST_F(HwDesign, TheJettisonBoxesAreOneChoiceOfThreeOrNone)
{
    open(HW_LARKSPUR);
    HW_menu(620);
    veh_struct& v = veh[0];
    v.jett_is_slung = v.jett_is_water = v.jett_is_acf = 0;
    frame();
    struct row { int label; int slung, water, acf; };
    for (const row& r : {row{201, 1, 0, 0}, row{343, 0, 1, 0}, row{646, 0, 0, 1}, row{646, 0, 0, 0}, row{343, 0, 1, 0}}) {
        click(box(r.label));
        EXPECT_EQ(v.jett_is_slung, r.slung) << r.label;
        EXPECT_EQ(v.jett_is_water, r.water) << r.label;
        EXPECT_EQ(v.jett_is_acf, r.acf) << r.label;
    }
    v.jett_is_water = 0, v.jett_is_slung = 1;
    frame();
    EXPECT_EQ(rows_of(344), 1) << "a sling has its length";
    EXPECT_EQ(rows_of_label(xyz_name(mnw.text[209], 'z')), 1);
}

TEST_F(HwDesign, TankRowsGoUpToTheCount)
{
    open(HW_LARKSPUR);
    HW_menu(620);
    veh_struct& v = veh[0];
    for (int n : {0, 1, 2, 3, 12}) {
        v.num_tanks = n;
        frame();
        const int shown = n > 3 ? 3 : n;
        EXPECT_EQ(v.num_tanks, shown);
        EXPECT_EQ(rows_of(317), shown) << n;
        EXPECT_EQ(rows_of_label(xyz_name(mnw.text[203], 'z')), shown > 0 ? 1 : 0) << n;
        EXPECT_EQ(rows_of_label(xyz_name(mnw.text[206], 'z')), shown > 1 ? shown - 1 : 0) << "tanks 2 and 3 share it";
        EXPECT_EQ(rows_of_label(xyz_name(mnw.text[208], 'y')), shown > 1 ? shown - 1 : 0);
    }
}

// ---- the nacelle window ----

// Three nacelles on three thrust points, the count stepped down to one and up again on its
// digit in the engine window: the two nacelles that went stay off, the box of each says so
// and a line under it names their points until they are ticked again.
TEST_F(HwDesign, ANacelleGoneWithItsThrustPointIsSaidSoUntilTickedAgain)
{
    open(HW_LARKSPUR);
    veh_struct& v = veh[0];
    v.num_engines = v.num_thrustpoints = 3;
    for (int k = 0; k < 3; k++) v.part_eq[53 + k] = 1;
    // the band under the box, where the line stands
    auto band = [] {
        std::vector<unsigned char> px(470 * 20 * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels((int)mnw.win_x + 20, (int)mnw.win_y + 604, 470, 20, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    auto nacelle_box = [] {
        btn_rec_struct r;
        for (int n = 0; BTN_rec_get(n, &r); n++)
            if (r.x1 == mnw.win_x + 255 - 8 && r.y1 == mnw.win_y + 638 - 4) return r;
        ADD_FAILURE() << "no nacelle box";
        return btn_rec_struct{};
    };
    auto on_tab = [&](int k) {
        click(box(730 + k));
        EXPECT_EQ(set.naceW_tab, k);
    };
    HW_menu(613);
    frame();
    on_tab(2);
    const std::vector<unsigned char> bare = band();

    thrust_points_down_and_up({54, 55});

    HW_menu(613);
    frame();
    on_tab(2);
    EXPECT_EQ(v.part_eq[54] + v.part_eq[55], 0) << "not back by themselves";
    const std::string gone = help_of(mnw.text[751]);
    ASSERT_FALSE(gone.empty());
    EXPECT_EQ(help_of(nacelle_box().label), gone);
    const std::vector<unsigned char> said = band();
    EXPECT_TRUE(said != bare) << "a line under the box";
    HW_keep_picture("hullwright_613_nacelles_gone");
    on_tab(0);
    EXPECT_EQ(help_of(nacelle_box().label), help_of(mnw.text[121])) << "the nacelle that kept its point";

    on_tab(2);
    click(nacelle_box());
    EXPECT_EQ(v.part_eq[55], 1);
    EXPECT_EQ(help_of(nacelle_box().label), help_of(mnw.text[121]));
    const std::vector<unsigned char> one_left = band();
    EXPECT_TRUE(one_left != said) << "the line names one point less";
    EXPECT_TRUE(one_left != bare);
    on_tab(1);
    EXPECT_EQ(help_of(nacelle_box().label), gone);
    click(nacelle_box());
    EXPECT_EQ(v.part_eq[54], 1);
    on_tab(2);
    EXPECT_TRUE(band() == bare) << "no line once every nacelle is back";
}

// ---- the gear window ----

TEST_F(HwDesign, LegColumnsShowWhatEachLegHasWhereItStands)
{
    open(HW_LARKSPUR);
    HW_menu(618);
    set.gearW_tab = 0;
    veh_struct& v = veh[0];
    for (int g = 67; g <= 72; g++) v.gear_type[g] = g <= 69 ? 2 : 0;
    frame();
    frame();   // the recompute has set which legs exist
    ASSERT_EQ(rows_of(167), 6) << "every leg has its type";
    EXPECT_EQ(rows_of(176), 3) << "the legs of type 0 show only their type";
    const btn_rec_struct third = by_help(176, 2);
    EXPECT_EQ(third.x1, mnw.win_x + 90 + 2 * 94 + 10) << "the third leg's column";

    v.gear_type[68] = 0;
    frame();
    frame();
    EXPECT_EQ(rows_of(176), 2);
    EXPECT_EQ(by_help(176, 1).x1, third.x1) << "the other legs stay put";

    v.gear_type[70] = 14;   // no such kind: held to the last
    frame();
    EXPECT_EQ(v.gear_type[70], 8);
    EXPECT_EQ(rows_of(176), 3);
}

TEST_F(HwDesign, LabelUnitsStandOnTheLastExistingLeg)
{
    open(HW_LARKSPUR);
    HW_menu(618);
    set.gearW_tab = 0;
    veh_struct& v = veh[0];
    for (int g = 67; g <= 72; g++) v.gear_type[g] = g <= 68 ? 2 : 0;
    frame();
    frame();
    ASSERT_TRUE(v.part_eq[67] && v.part_eq[68] && !v.part_eq[69]);
    char l[500], r[500], h[500];
    label0to12h(by_help(176, 0).label, l, r, h);
    EXPECT_STRNE(l, "");
    EXPECT_STREQ(r, "");
    label0to12h(by_help(176, 1).label, l, r, h);
    EXPECT_STREQ(l, "");
    EXPECT_STREQ(r, "ft") << "the unit on column 68";
    // the type row's unit on column 72 whatever exists
    for (int g = 0; g < 6; g++) {
        label0to12h(by_help(167, g).label, l, r, h);
        EXPECT_EQ(r[0] != 0, g == 5) << "column " << 67 + g;
    }
}

TEST_F(HwDesign, WithoutGearTheRightColumnShowsTheGroundAttitude)
{
    open(HW_LARKSPUR);
    HW_menu(618);
    set.gearW_tab = 0;
    veh_struct& v = veh[0];
    for (int g = 67; g <= 72; g++) v.gear_type[g] = 0;
    frame();
    frame();
    ASSERT_EQ(v.has_gear, 0);
    EXPECT_EQ(labelled("-ground attitude|(deg)"), 1);
    for (int text : {185, 186, 187}) EXPECT_EQ(rows_of(text), 1) << text;
    EXPECT_EQ(labelled("set to default skids"), 1);
    for (int text : {180, 181, 182, 183, 184, 498, 495, 496}) EXPECT_EQ(rows_of(text), 0) << text;
}

TEST_F(HwDesign, TheSkidPresetShapesTubesOverTheWheelBase)
{
    open(HW_LARKSPUR);
    HW_menu(618);
    set.gearW_tab = 0;
    frame();
    click(box("set to default skids"));
    const veh_struct& v = veh[0];
    for (int g = 67; g <= 72; g++) EXPECT_EQ(v.gear_type[g], g <= 70 ? 1 : 0) << g;
    for (int f = 61; f <= 66; f++) EXPECT_EQ(v.part_eq[f], f <= 62 ? 1 : 0) << f;
    const float D = ret_gear_znodef(0, 69) - ret_gear_znodef(0, 67);
    ASSERT_NE(D, 0.0f);
    struct row { int part, s, r; float X, Y, Z; };
    const float t = v.tire_radius[67];
    const row rows[] = {
        {61, 0, 3, 0, 0.048f * D, -0.6f * D},
        {61, 7, 0, 0, 0, 1.2f * D},
        {61, 3, 0, 0, t + 0.005f * D, -0.52f * D},
        {62, 5, 9, t * sinf(2 * (float)M_PI), v.tire_radius[68] * cosf(2 * (float)M_PI), 0.5f * D},
        {62, 2, 2, v.tire_radius[68] * sinf(4 * (float)M_PI / 9), v.tire_radius[68] * cosf(4 * (float)M_PI / 9) + 0.013f * D,
         -0.55f * D},
    };
    for (const row& r : rows) {
        EXPECT_NEAR(v.body_X[r.part][r.s][r.r], r.X, 1e-4) << r.part << " " << r.s << " " << r.r;
        EXPECT_NEAR(v.body_Y[r.part][r.s][r.r], r.Y, 1e-4) << r.part << " " << r.s << " " << r.r;
        EXPECT_NEAR(v.body_Z[r.part][r.s][r.r], r.Z, 1e-4) << r.part << " " << r.s << " " << r.r;
    }
}

TEST_F(HwDesign, DoorsStandInTwoRowsAndTheirCornersStayOnTheBoard)
{
    open(HW_LARKSPUR);
    HW_menu(618);
    set.gearW_tab = 1;
    veh_struct& v = veh[0];
    for (int d = 0; d < 10; d++) v.gear_door_typ[d] = 0;
    v.gear_door_typ[5] = 1;
    v.gear_door_size = 0.4f;
    frame();
    EXPECT_EQ(v.gear_door_size, 1.0f) << "raised when the doors show";
    ASSERT_EQ(rows_of(540), 10);
    const btn_rec_struct d0 = box(540, 0), d1 = box(540, 1), d5 = box(540, 5);
    EXPECT_EQ(d1.x1 - d0.x1, 202.0f);
    EXPECT_EQ(d5.x1, d0.x1) << "door 5 starts the second row";
    EXPECT_EQ(d5.y1 - d0.y1, 350.0f);
    EXPECT_EQ(rows_of(191), 1) << "doors of type 0 show their type only";

    v.gear_door_size = 2;
    float (*g)[3] = v.gear_door_geo[5];
    g[0][1] = -1, g[0][2] = 0.5f;
    g[1][1] = -1.5f, g[1][2] = -0.5f;
    // a band of the frame's pixels across a board, three rows round window height y
    auto board_row = [&](float y) {
        std::vector<unsigned char> band(170 * 3 * 3);
        glReadPixels((int)(mnw.win_x + 20), (int)(mnw.win_y + y) - 1, 170, 3, GL_RGB, GL_UNSIGNED_BYTE, band.data());
        return band;
    };
    frame();
    // the board of door 5: left 10 + 16, top 360 + 16 + 110, 55 px a foot
    const float xm = 26 + 80, top = 486, k = 55;
    const auto before = board_row(top);
    const auto other_before = board_row(top - 350);   // door 0's board, below it
    press(xm + k * 0.5f + 1, top - k * 1.0f + 1);
    int corner = -1;
    EXPECT_EQ(HW_door_grabbed(&corner), 5);
    EXPECT_EQ(corner, 0);
    frame(xm + 400, top + 300);   // dragged far off the board, up and right
    frame(xm + 400, top + 300, 0, 1);
    frame();
    EXPECT_NE(board_row(top), before) << "the outline drawn to the corner at the hinge line";
    EXPECT_EQ(board_row(top - 350), other_before) << "the other boards as they were";
    EXPECT_EQ(g[0][2], 1.5f) << "within 0.75 x size";
    EXPECT_EQ(g[0][1], 0.0f) << "up to the hinge line";
    press(xm - k * 0.5f, top - k * 1.5f);
    frame(xm - 400, top - 400);
    frame(xm - 400, top - 400, 0, 1);
    EXPECT_EQ(g[1][2], -1.5f);
    EXPECT_EQ(g[1][1], -2.0f) << "down to the size";

    v.gear_door_size = NAN;
    frame();
    EXPECT_EQ(v.gear_door_size, 1.0f);
}

// ---- the airfoil window ----

TEST_F(HwDesign, AMissingWingShowsItsPanelOnly)
{
    open(HW_LARKSPUR);
    HW_menu(900);
    set.foilW_tab = 1;
    veh_struct& v = veh[0];
    const int wings[7] = {9, 11, 13, 15, 17, 18, 19};
    frame();
    int there = 0;
    for (int p : wings) there += v.part_eq[p] ? 1 : 0;
    ASSERT_GT(there, 0);
    frame();
    ASSERT_LT(there, 7) << "the Larkspur lacks some of the wings";
    EXPECT_EQ(rows_of(397), there);
    EXPECT_EQ(rows_of(433), there);
    EXPECT_EQ(rows_of(212), there);
}

TEST_F(HwDesign, TheSharedGeometryFieldShowsTheLastBoxTickedOn)
{
    open(HW_LARKSPUR);
    HW_menu(900);
    set.foilW_tab = 1;
    veh_struct& v = veh[0];
    const int p = 9;
    ASSERT_TRUE(v.part_eq[p]);
    v.varsweep[p] = v.vardihed[p] = v.varinc[p] = 0;
    frame();
    click(box(212, 0));
    EXPECT_EQ(HW_geometry_shown(), 0);
    frame();
    EXPECT_EQ(rows_of(214), 1);
    click(box(213, 0));
    frame();
    EXPECT_EQ(HW_geometry_shown(), 1);
    EXPECT_EQ(rows_of(215), 1);
    EXPECT_EQ(rows_of(214), 0);
    click(box(213, 0));   // unticked: the field stays empty
    frame();
    EXPECT_EQ(HW_geometry_shown(), 1);
    EXPECT_EQ(rows_of(214) + rows_of(215) + rows_of(582), 0);
    click(box(212, 0));   // sweep off, then on again
    click(box(212, 0));
    frame();
    EXPECT_EQ(HW_geometry_shown(), 0);
    EXPECT_EQ(rows_of(214), 1);
}

namespace {

int alerts;
void note_alert(const char* const[4], int, const char*, int) { alerts++; }

// The open dialog's row of the file named pick, clicked.
std::string pick;
void pick_step()
{
    if (pick.empty()) return;
    if (!HW_click_dialog_row(pick)) ADD_FAILURE() << "the dialog does not list " << pick << " in " << wrk_path;
    pick.clear();
}

}  // namespace

// The high-Reynolds chooser loads the picked file into its own table; a file that does
// not read is said so and leaves the name and the airfoil as they were.
TEST_F(HwDesign, AnAirfoilPickedLoadsThatFileOrKeepsThePrevious)
{
    open(HW_LARKSPUR);
    HW_menu(900);
    set.foilW_tab = 1;
    veh_struct& v = veh[0];
    const int p = 9;
    ASSERT_TRUE(v.part_eq[p]);
    const std::string other = "Tail thin 9 Re3M.afl";
    ASSERT_NE(std::string(v.Rafl1[p]), other);
    ALERT_set_hook(note_alert);
    OPENSAVE_set_frame_hook(pick_step);
    frame();
    pick = other;
    click(by_help(398, 0));
    OPENSAVE_set_frame_hook(nullptr);
    EXPECT_STREQ(v.Rafl1[p], other.c_str());
    auto read = std::make_unique<airfoil_struct>();
    char path[500];
    snprintf(path, sizeof path, "%sAirfoils/%s", app_path, other.c_str());
    ASSERT_GT(IO_afl(0, read.get(), 0, 1, path), 0);
    EXPECT_EQ(memcmp(v.afl[p].cl[0][1], read->cl[0][1], sizeof read->cl[0][1]), 0) << "the picked file's table";
    EXPECT_EQ(memcmp(v.afl[p].cd[0][1], read->cd[0][1], sizeof read->cd[0][1]), 0);
    EXPECT_EQ(v.afl[p].clM[0][1], read->clM[0][1]);

    // a file cut short, picked for the root
    std::ifstream in(path, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(std::string(app_path) + "Airfoils/Cut short.afl", std::ios::binary) << whole.substr(0, whole.size() / 3);
    const std::string name(v.Rafl0[p]);
    const auto kept = std::make_unique<airfoil_struct>(v.afl[p]);
    alerts = 0;
    OPENSAVE_set_frame_hook(pick_step);
    frame();
    pick = "Cut short.afl";
    click(by_help(397, 0));
    OPENSAVE_set_frame_hook(nullptr);
    ALERT_set_hook(nullptr);
    EXPECT_GE(alerts, 1) << "said so";
    EXPECT_EQ(std::string(v.Rafl0[p]), name) << "the name kept";
    EXPECT_EQ(memcmp(&v.afl[p], kept.get(), sizeof *kept), 0) << "the airfoil kept";
}

// ---- special controls and stability ----

TEST_F(HwDesign, CyclicAndDiscTiltClearEachOther)
{
    open(HW_LARKSPUR);
    HW_menu(902);
    veh_struct& v = veh[0];
    struct row { int label; float* stepped; float* cleared[2]; float* kept[2]; };
    const row rows[] = {
        {250, &v.cyclic_def_elev, {&v.disc_tilt_elev, &v.disc_tilt_ailn}, {&v.cyclic_def_elev, &v.cyclic_def_ailn}},
        {251, &v.cyclic_def_ailn, {&v.disc_tilt_elev, &v.disc_tilt_ailn}, {&v.cyclic_def_elev, &v.cyclic_def_ailn}},
    };
    for (const row& r : rows) {
        v.cyclic_def_elev = v.cyclic_def_ailn = v.disc_tilt_elev = v.disc_tilt_ailn = 3;
        frame();
        step(box(r.label), 1, true);
        EXPECT_EQ(*r.stepped, 4.0f) << r.label;
        EXPECT_EQ(*r.cleared[0], 0.0f) << r.label;
        EXPECT_EQ(*r.cleared[1], 0.0f) << r.label;
    }
    // the tilt's labels carry the warning: the first row's field is found by its place
    v.cyclic_def_elev = v.cyclic_def_ailn = v.disc_tilt_elev = v.disc_tilt_ailn = 3;
    frame();
    btn_rec_struct tilt{};
    ASSERT_TRUE(field_at(230, 415, &tilt));
    step(tilt, 1, false);
    EXPECT_EQ(v.disc_tilt_ailn, 2.0f);
    EXPECT_EQ(v.disc_tilt_elev, 3.0f);
    EXPECT_EQ(v.cyclic_def_elev, 0.0f);
    EXPECT_EQ(v.cyclic_def_ailn, 0.0f);
    // drawn without a click, nothing is cleared
    v.cyclic_def_elev = 3;
    frame();
    EXPECT_EQ(v.disc_tilt_ailn, 2.0f);
}

TEST_F(HwDesign, HighSpeedLimitsStayAboveTheLowAndTheLinesSumUpTheGains)
{
    open(HW_LARKSPUR);
    HW_menu(905);
    set.astbW_tab = 0;
    veh_struct& v = veh[0];
    v.ASlo_the_V = 100, v.AShi_the_V = 50;
    v.ASlo_psi_V = 80, v.AShi_psi_V = 80.5f;
    v.ASlo_phi_V = 60, v.AShi_phi_V = 200;
    frame();
    EXPECT_EQ(v.AShi_the_V, 101.0f);
    EXPECT_EQ(v.AShi_psi_V, 81.0f);
    EXPECT_EQ(v.AShi_phi_V, 200.0f);

    v.ASlo_max_thedot = 12.9f, v.ASlo_thedot_k = 0.0125f;
    char line[500];
    HW_stability_line(1, line);
    const std::string want = std::string(mnw.text[531]) + "100 " + mnw.text[559] + "12 " + mnw.text[560] + "1 " +
                             mnw.text[561];
    EXPECT_EQ(std::string(line), want);
    v.AShi_G_k = -0.029f, v.AShi_Gdot_k = 1.5f, v.AShi_max_G = 7.99f;
    HW_stability_line(3, line);
    EXPECT_EQ(std::string(line), std::string(mnw.text[567]) + "101 " + mnw.text[568] + "7 " + mnw.text[569] + "-2 " +
                                     mnw.text[570] + "150 " + mnw.text[571]);
}

// ---- the weapon mounts ----

TEST_F(HwDesign, RemovingAWeaponKeepsItsAngles)
{
    open(HW_LARKSPUR);
    HW_menu(907);
    set.wdefW_tab = 1;
    veh_struct& v = veh[0];
    const int w = 15;
    snprintf(v.wpn_name[w], sizeof v.wpn_name[w], "aam.wpn");
    v.z_wpn_att[w] = 1, v.x_wpn_att[w] = 2, v.y_wpn_att[w] = -1, v.the_wpn_att[w] = 5, v.psi_wpn_att[w] = -7;
    v.wpn[w].type = 8;
    frame();
    ASSERT_EQ(rows_of(612), 12);
    click(box(612, w - 12));
    EXPECT_STREQ(v.wpn_name[w], "");
    EXPECT_EQ(v.z_wpn_att[w], 0.0f);
    EXPECT_EQ(v.x_wpn_att[w], 0.0f);
    EXPECT_EQ(v.y_wpn_att[w], 0.0f);
    EXPECT_EQ(v.wpn[w].type, 0);
    EXPECT_EQ(v.the_wpn_att[w], 5.0f);
    EXPECT_EQ(v.psi_wpn_att[w], -7.0f);
}

// ---- the weapon builder ----

TEST_F(HwDesign, WeaponRowsFollowTheType)
{
    open(HW_LARKSPUR);
    HW_menu(908);
    set.wbldW_tab = 0;
    setup_base_wpn(HW_BUILD_WPN);
    wpn_struct& w = veh[0].wpn[HW_BUILD_WPN];
    struct row { int type; int cg, mass8, fins, gun3, laser, own23; };
    const row rows[] = {
        {0, 0, 0, 0, 0, 0, 0},  {1, 0, 0, 0, 0, 1, 0},  {3, 0, 0, 0, 1, 0, 0},  {6, 0, 0, 0, 0, 0, 0},
        {8, 1, 1, 4, 0, 0, 0},  {12, 1, 1, 4, 0, 0, 0}, {17, 1, 1, 4, 0, 0, 0}, {22, 1, 1, 4, 0, 0, 0},
        {23, 0, 0, 4, 0, 0, 1}, {24, 0, 0, 0, 0, 0, 0},
    };
    for (const row& r : rows) {
        w.type = r.type;
        frame();
        EXPECT_EQ(rows_of(620), 1) << r.type;
        EXPECT_EQ(rows_of_label(xyz_name(mnw.text[544], 'z')), 1) << r.type;
        EXPECT_EQ(rows_of_label(xyz_name(mnw.text[547], 'z')), r.cg) << r.type;
        EXPECT_EQ(rows_of(636), r.mass8) << r.type;
        EXPECT_EQ(rows_of(639), r.mass8) << r.type;
        EXPECT_EQ(rows_of(549), r.fins) << r.type;
        EXPECT_EQ(rows_of(624), r.gun3) << r.type;
        EXPECT_EQ(rows_of(621), r.laser) << r.type;
        EXPECT_EQ(rows_of(369), r.own23) << r.type;
        EXPECT_EQ(w.type, r.type) << "a type without a button is kept";
    }
    for (int t = 0; t <= 24; t++) {
        const bool offered = t == 1 || t == 2 || t == 3 || t == 4 || t == 8 || t == 9 || t == 10 || t == 14 ||
                             t == 15 || (t >= 19 && t <= 23);
        EXPECT_EQ(HW_weapon_type_offered(t), offered ? 1 : 0) << t;
    }
    frame();
    EXPECT_EQ(rows_of(591) + rows_of(542) + rows_of(368), 3) << "the radio buttons of the offered types";
}

TEST_F(HwDesign, ANewWeaponShowsItsMassAndMountOnlyAndCannotBeSavedUnnamed)
{
    open(HW_LARKSPUR);
    HW_menu(908);
    set.wbldW_tab = 0;
    setup_base_wpn(HW_BUILD_WPN);
    frame();
    EXPECT_EQ(veh[0].wpn[HW_BUILD_WPN].type, 0);
    EXPECT_EQ(labelled(mnw.text[617]), 0) << "no Save before the weapon has a name";
    EXPECT_EQ(labelled(mnw.text[616]), 1);
    int fields = 0;
    btn_rec_struct r;
    for (int i = 0; BTN_rec_get(i, &r); i++) fields += r.x2 - r.x1 > 30 && r.y2 - r.y1 == 42 ? 1 : 0;
    EXPECT_EQ(fields, 4) << "added mass and the mount's place";
    snprintf(set.weapn_name, sizeof set.weapn_name, "x.wpn");
    frame();
    EXPECT_EQ(labelled(mnw.text[617]), 1);
}

TEST_F(HwDesign, AFinsSecondDihedralFollowsItsFirst)
{
    open(HW_LARKSPUR);
    HW_menu(908);
    set.wbldW_tab = 0;
    setup_base_wpn(HW_BUILD_WPN);
    wpn_struct& w = veh[0].wpn[HW_BUILD_WPN];
    w.type = 8;
    struct row { int fin; float from; int cell; bool up; float first, second; };
    const row rows[] = {
        {0, 89, 1, true, 90, -90},  {1, 44, 1, true, 45, 45},   {2, 91, 1, false, 90, -90},
        {3, -80, 0, true, -70, -70},  {0, 90, 2, false, 89.9f, -89.9f},
    };
    for (const row& r : rows) {
        w.mis_fin_dihed[r.fin][0] = r.from;
        w.mis_fin_dihed[r.fin][1] = 7;
        frame();
        step(by_help(556, r.fin), r.cell, r.up);
        EXPECT_NEAR(w.mis_fin_dihed[r.fin][0], r.first, 1e-4) << r.fin << " " << r.from;
        EXPECT_NEAR(w.mis_fin_dihed[r.fin][1], r.second, 1e-4) << r.fin << " " << r.from;
    }
    w.mis_fin_dihed[1][1] = 7;
    frame();
    EXPECT_EQ(w.mis_fin_dihed[1][1], 7.0f) << "drawn, the partner is left alone";
}

TEST_F(HwDesign, WeaponFilesOfTypesWithoutAButtonKeepTheirType)
{
    open(HW_LARKSPUR);
    HW_menu(908);
    set.wbldW_tab = 0;
    for (int type : {6, 17}) {
        setup_base_wpn(HW_BUILD_WPN);
        veh[0].wpn[HW_BUILD_WPN].type = type;
        veh[0].wpn[HW_BUILD_WPN].total_weapon_mass_max = 300;
        char name[500], path[500];
        snprintf(name, sizeof name, "type %d.wpn", type);
        snprintf(path, sizeof path, "%sWeapons/%s", app_path, name);
        IO_wpn(1, 0, HW_BUILD_WPN, name, path, 1);
        ASSERT_TRUE(fs::exists(path));
        setup_base_wpn(HW_BUILD_WPN);
        IO_wpn(0, 0, HW_BUILD_WPN, name, path, 1);
        ASSERT_EQ(veh[0].wpn[HW_BUILD_WPN].type, type);
        frame();
        EXPECT_EQ(rows_of(636), type == 17 ? 1 : 0) << type;
        EXPECT_EQ(rows_of(549), type == 17 ? 4 : 0) << type;
        EXPECT_EQ(veh[0].wpn[HW_BUILD_WPN].type, type);
        IO_wpn(1, 0, HW_BUILD_WPN, name, path, 1);
        setup_base_wpn(HW_BUILD_WPN);
        IO_wpn(0, 0, HW_BUILD_WPN, name, path, 1);
        EXPECT_EQ(veh[0].wpn[HW_BUILD_WPN].type, type) << "saved as read";
        fs::remove(path);
    }
    // a name as long as the field holds stays inside its bar
    memset(set.weapn_name, 'w', 499);
    set.weapn_name[499] = 0;
    frame();
    EXPECT_EQ(labelled(mnw.text[617]), 1) << "named: it can be saved";
}

TEST_F(HwDesign, TheBodyTabShapesTheWeaponsBody)
{
    open(HW_LARKSPUR);
    HW_menu(908);
    setup_base_wpn(HW_BUILD_WPN);
    set.wbldW_tab = 3;
    set.fuse_osx = set.fuse_osy = 0;
    set.fuse_zoom = 1;
    set.body_edit_view = 0;
    frame();
    EXPECT_GT(BTN_rec_count(), 10) << "the shaper's widgets";
    veh_struct& v = veh[0];
    const float x = v.body_X[24][5][4], y = v.body_Y[24][5][4];
    ASSERT_GT(x, 0.0f);
    // the station strip: cell k from x 37 + 80 k, 35 units a foot from the centre 237
    const float sx = 37.0f + 80.0f * 5 + 2, sy = 237.0f - 2;
    const float scale = 35;
    // pressed just inside the node, as the cell ends at its edge
    press(sx + (x - 0.1f) * scale, sy + y * scale);
    for (int i = 2; i <= 5; i++) frame(sx + (x - 0.1f * (float)i) * scale, sy + y * scale);
    frame(sx + (x - 0.5f) * scale, sy + y * scale, 0, 1);
    EXPECT_NEAR(v.body_X[24][5][4], x - 0.5f, 1e-3) << "the weapon's node moved";
    EXPECT_NEAR(v.body_X[24][5][13], -(x - 0.5f), 1e-3) << "and its mirror";
}

// ---- where they draw ----

// Every widget of every tab lies inside its window, on the shipped Larkspur with each
// row shown that its tab can show; the frames are kept for a person to look at.
TEST_F(HwDesign, EveryWidgetLiesInsideItsWindow)
{
    open(HW_LARKSPUR);
    veh_struct& v = veh[0];
    v.num_tanks = 3, v.jett_is_slung = 1, v.manual_rad_gyr = 1, v.flap_detents = 7, v.custom_autopilot = 1;
    for (int d = 0; d < 10; d++) v.gear_door_typ[d] = 1;
    struct view { int win, tab; int* var; int type; };
    const view views[] = {
        {616, 0, nullptr, 0},        {620, 0, nullptr, 0},        {618, 0, &set.gearW_tab, 0},
        {618, 1, &set.gearW_tab, 0}, {900, 0, &set.foilW_tab, 0}, {900, 1, &set.foilW_tab, 0},
        {900, 2, &set.foilW_tab, 0}, {902, 0, nullptr, 0},        {903, 0, nullptr, 0},
        {905, 0, &set.astbW_tab, 0}, {905, 1, &set.astbW_tab, 0}, {907, 0, &set.wdefW_tab, 0},
        {908, 0, &set.wbldW_tab, 8}, {908, 0, &set.wbldW_tab, 3},  {908, 0, &set.wbldW_tab, 23},
        {908, 1, &set.wbldW_tab, 8}, {908, 2, &set.wbldW_tab, 8},
    };
    for (const view& w : views) {
        HW_menu(w.win);
        if (w.var) *w.var = w.tab;
        veh[0].wpn[HW_BUILD_WPN].type = w.type;
        frame();
        frame();
        char name[64];
        snprintf(name, sizeof name, "hullwright_%d_tab%d_type%d", w.win, w.tab, w.type);
        btn_rec_struct r;
        int inside = 0, all = 0;
        for (int i = 0; BTN_rec_get(i, &r); i++, all++)
            inside += r.x1 >= mnw.win_x && r.x2 <= mnw.win_x + mnw.win_dx && r.y1 >= mnw.win_y &&
                      r.y2 <= mnw.win_y + mnw.win_dy;
        EXPECT_EQ(inside, all) << name;
        EXPECT_GT(all, 3) << name;
        HW_keep_picture(name);
    }
}

// ---- drawn, they change nothing ----

// After a few whole frames the window's widgets are drawn again and again (a thousand
// times on the Larkspur, a hundred on the others), and the record must come out of each
// drawing as it went in.
TEST_F(HwDesign, TheWindowsDrawnAThousandTimesChangeNoByte)
{
    const std::vector<std::string> all = shipped();
    ASSERT_GE(all.size(), 5u);
    struct view { int win, tab; int* var; };
    const view views[] = {
        {616, 0, nullptr},         {620, 0, nullptr},         {618, 0, &set.gearW_tab}, {618, 1, &set.gearW_tab},
        {900, 0, &set.foilW_tab},  {900, 1, &set.foilW_tab},  {900, 2, &set.foilW_tab}, {902, 0, nullptr},
        {903, 0, nullptr},         {905, 0, &set.astbW_tab},  {905, 1, &set.astbW_tab}, {907, 0, &set.wdefW_tab},
        {907, 1, &set.wdefW_tab},  {908, 0, &set.wbldW_tab},  {908, 1, &set.wbldW_tab}, {908, 2, &set.wbldW_tab},
    };
    const Unseen unseen;   // the record is what is read, not the pixels
    KeptImage before;
    for (const std::string& rel : all) {
        open(rel);   // once: a view that changed the record fails where it did
        for (const view& w : views) {
            HW_menu(w.win);
            if (w.var) *w.var = w.tab;
            // whole frames first, so that the recompute has settled what it derives
            for (int f = 0; f < 5; f++) frame();
            const int draws = rel == HW_LARKSPUR ? 1000 : 100;
            before.keep();
            const wpn_struct weapon = veh[0].wpn[HW_BUILD_WPN];
            for (int f = 0; f < draws; f++) {
                if (w.win == 616 || w.win == 620) HW_body_windows(w.win);
                if (w.win == 618) HW_gear_window();
                if (w.win >= 900 && w.win <= 907) HW_expert_windows(w.win);
                if (w.win == 908) HW_weapon_builder();
                if (before.changed() || memcmp(&weapon, &veh[0].wpn[HW_BUILD_WPN], sizeof weapon) != 0) {
                    ADD_FAILURE() << rel << ": window " << w.win << " tab " << w.tab << " changed the record in frame " << f;
                    break;
                }
            }
        }
    }
}
