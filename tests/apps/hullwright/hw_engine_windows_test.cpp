// The engine windows as the designer meets them: window 605 opened from its menu item,
// its fields found by their labels, stepped by their digits and saved; its widgets,
// drawn frame after frame, change nothing of an aircraft they only show.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "aircraft/acf.h"
#include "apps/hullwright/engine_windows.h"
#include "apps/hullwright/hw_commands.h"
#include "apps/hullwright/hw_files.h"
#include "apps/hullwright/hw_frame.h"
#include "apps/hullwright/hw_general.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_record.h"
#include "graphics2d/draw2d.h"
#include "shell/HL_TYPES.h"
#include "shell/window.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/apps/hullwright/hw_window_fixture.h"
#include "tests/graphics2d/unseen.h"

namespace fs = std::filesystem;

namespace {

class HwEngines : public HwWindow {
protected:
    static btn_rec_struct box(int text)
    {
        btn_rec_struct r{};
        EXPECT_TRUE(BTN_rec_find(mnw.text[text], &r)) << "no field labelled " << mnw.text[text];
        return r;
    }
};

// How many recorded widgets carry the help of UI text n: the same row in every column,
// whatever part of its name the column shows.
int rows_of_label(const char* label)
{
    const char* brace = strchr(label, '{');
    const std::string help = brace ? brace + 1 : label;
    int count = 0;
    btn_rec_struct r;
    for (int i = 0; BTN_rec_get(i, &r); i++)
        if (strstr(r.label, help.c_str())) count++;
    return count;
}
int rows_of(int n) { return rows_of_label(mnw.text[n]); }

// the widgets recorded outside the window's tabs
int widgets_below_tabs()
{
    int count = 0;
    btn_rec_struct r;
    for (int i = 0; BTN_rec_get(i, &r); i++)
        if (strcmp(r.label, mnw.text[702]) && strcmp(r.label, mnw.text[703]) && strcmp(r.label, mnw.text[704])) count++;
    return count;
}


}  // namespace

TEST_F(HwEngines, TheSystemsWindowStepsItsFieldsByTheirLabelsAndSavesThem)
{
    open(HW_LARKSPUR);
    HW_menu(605);
    ASSERT_EQ(mnw.top_win, 605);
    frame();
    for (int text : {529, 530, 37, 38, 100, 324}) box(text);
    veh_struct& v = veh[0];
    const float battery = v.battery_rat, pressure = v.max_press_diff;
    const int hydraulic = v.ff_hydraulic;

    btn_rec_struct r = box(530);   // 3.2: the tenths are the second cell
    frame(r.x1 - mnw.win_x + 15, r.y1 - mnw.win_y + 18 + 8, 1);
    EXPECT_FLOAT_EQ(v.battery_rat, battery + 0.1f);
    r = box(324);                  // 4.2: the tens are the first cell, stepped down at 0
    frame(r.x1 - mnw.win_x + 5, r.y1 - mnw.win_y + 18 - 8, 1);
    EXPECT_EQ(v.max_press_diff, 0.0f) << "held at the field's least";
    frame(r.x1 - mnw.win_x + 15, r.y1 - mnw.win_y + 18 + 8, 1);
    EXPECT_FLOAT_EQ(v.max_press_diff, pressure + 1.0f);
    r = box(37);
    frame(0.5f * (r.x1 + r.x2) - mnw.win_x, 0.5f * (r.y1 + r.y2) - mnw.win_y, 1);
    EXPECT_EQ(v.ff_hydraulic, !hydraulic);
    EXPECT_EQ(set.acf_mod, 1);
    frame();
    HW_keep_picture("hullwright_605");

    HW_menu(302);
    snprintf(veh[1].path, sizeof veh[1].path, "%s", v.path);
    ASSERT_EQ(IO_acf(0, 1, 0), 1);
    EXPECT_FLOAT_EQ(veh[1].battery_rat, battery + 0.1f);
    EXPECT_FLOAT_EQ(veh[1].max_press_diff, pressure + 1.0f);
    EXPECT_EQ(veh[1].ff_hydraulic, !hydraulic);
}

// The widgets of a window that only shows an aircraft write nothing into it: each frame
// the window's widgets are drawn once more over the frame's own, and the record must
// come out of them as it went in.
TEST_F(HwEngines, TheEngineWidgetsDrawnAThousandTimesChangeNoByte)
{
    const std::vector<std::string> all = shipped();
    ASSERT_GE(all.size(), 5u);
    KeptImage before;
    for (const std::string& rel : all) {
        for (int tab : {0, 1, 2, -1}) {
            const int win = tab < 0 ? 605 : 604;
            open(rel);
            HW_menu(win);
            set.engnW_tab = tab < 0 ? 0 : tab;
            const int frames = rel == HW_LARKSPUR ? 1000 : 100;
            const Unseen unseen;   // the record is what is read, not the pixels
            for (int f = 0; f < frames; f++) {
                frame();
                before.keep();
                HW_engine_windows(win);
                if (before.changed()) {
                    ADD_FAILURE() << rel << ": window " << win << " changed the record in frame " << f;
                    break;
                }
            }
        }
    }
}

// The values every engine shares, found by their labels: the power raised by 20 hp on
// its tens digit, props linked ticked, both kept in the saved file.
TEST_F(HwEngines, TheSharedTabStepsThePowerByItsLabelAndSavesIt)
{
    open(HW_LARKSPUR);
    HW_menu(604);
    set.engnW_tab = 0;
    frame();
    for (int text : {404, 405, 406, 407, 408}) EXPECT_STRNE(mnw.text[text], "") << "panel title " << text;
    for (int text : {42, 43, 345, 346, 90, 146, 44, 88, 45, 322, 46, 47, 48, 49, 50, 53, 576, 55, 56, 57, 59, 58, 60,
                     62, 63, 66, 64, 95, 67, 54, 68, 69, 70, 61, 65, 348})
        box(text);
    veh_struct& v = veh[0];
    const float power = v.power_max;
    const int linked = v.props_linked;
    btn_rec_struct r = box(53);   // 7.2: the tens are the fourth cell
    frame(r.x1 - mnw.win_x + 35, r.y1 - mnw.win_y + 18 + 8, 1);
    frame(r.x1 - mnw.win_x + 35, r.y1 - mnw.win_y + 18 + 8, 1);
    EXPECT_FLOAT_EQ(v.power_max, power + 20.0f);
    r = box(90);
    frame(0.5f * (r.x1 + r.x2) - mnw.win_x, 0.5f * (r.y1 + r.y2) - mnw.win_y, 1);
    EXPECT_EQ(v.props_linked, !linked);
    frame();
    HW_keep_picture("hullwright_604_shared");

    HW_menu(302);
    snprintf(veh[1].path, sizeof veh[1].path, "%s", v.path);
    ASSERT_EQ(IO_acf(0, 1, 0), 1);
    EXPECT_FLOAT_EQ(veh[1].power_max, power + 20.0f);
    EXPECT_EQ(veh[1].props_linked, !linked);
}

TEST_F(HwEngines, ThrustPointColumnsShowTheRowsEachPointHas)
{
    open(HW_LARKSPUR);
    HW_menu(604);
    set.engnW_tab = 1;
    veh_struct& v = veh[0];
    v.num_thrustpoints = 0;
    frame();
    EXPECT_EQ(widgets_below_tabs(), 2) << "the two counts only";
    EXPECT_EQ(rows_of(39), 1);
    EXPECT_EQ(rows_of(52), 1);
    EXPECT_STRNE(mnw.text[703], "") << "the tab has its label";

    // a piston engine, a point past the engines, a jet, an electric motor
    v.num_engines = 3;
    v.num_thrustpoints = 4;
    v.engn_type[0] = 1, v.engn_type[1] = 4, v.engn_type[2] = 3, v.engn_type[3] = 1;
    v.prop_type[0] = -3, v.prop_type[1] = 2, v.prop_type[3] = 12;
    v.prop_dir[0] = 0.0f, v.prop_dir[3] = -1.0f;
    v.SFC[2] = 0.3f;
    frame();
    EXPECT_EQ(rows_of(527), 3) << "an engine type on each engine, none past them";
    EXPECT_EQ(rows_of(72), 2) << "fuel for the piston and the jet: not the electric motor nor the point past the engines";
    EXPECT_EQ(rows_of(78), 3) << "a radius on every disc, none on the jet";
    EXPECT_EQ(rows_of_label(xyz_name(mnw.text[73], 'z')), 4) << "every point has a place";
    EXPECT_EQ(v.prop_type[0], 0) << "held to the kinds";
    EXPECT_EQ(v.prop_type[1], 9) << "a jet has no propeller";
    EXPECT_EQ(v.prop_type[3], 8);
    EXPECT_EQ(v.prop_dir[0], 1.0f) << "no direction is the first";
    EXPECT_EQ(v.prop_dir[3], -1.0f);
    EXPECT_EQ(v.SFC[2], 0.3f) << "hidden, untouched";

    // the names on the first column that has the row, the units on the last
    btn_rec_struct first{}, last{};
    int seen = 0;
    btn_rec_struct r;
    for (int i = 0; BTN_rec_get(i, &r); i++) {
        if (!strstr(r.label, strchr(mnw.text[78], '{') + 1)) continue;
        if (seen == 0) first = r;
        last = r;
        seen++;
    }
    char left[500], right[500], help[500], l2[500], r2[500], h2[500];
    label0to12h(first.label, left, right, help);
    label0to12h(last.label, l2, r2, h2);
    EXPECT_STRNE(left, "") << first.label;
    EXPECT_STREQ(right, "") << first.label;
    EXPECT_STREQ(l2, "") << last.label;
    EXPECT_STREQ(r2, "ft") << last.label;
}

TEST_F(HwEngines, DesignSpeedsAndChordsAreHeldWhereTheyWork)
{
    open(HW_LARKSPUR);
    HW_menu(604);
    set.engnW_tab = 1;
    veh_struct& v = veh[0];
    v.des_kts_acf[0] = 100.0f;
    v.des_kts_prp[0] = 300.0f;
    v.Croot[0] = 99.5f / 12.0f;
    v.Ctip[0] = 0.02f / 12.0f;
    frame();
    EXPECT_EQ(v.des_kts_prp[0], 400.0f) << "at least 400";
    v.des_kts_acf[0] = 500.0f;
    frame();
    EXPECT_FLOAT_EQ(v.des_kts_prp[0], 550.0f) << "above the aircraft's design speed";
    EXPECT_FLOAT_EQ(v.Ctip[0], 0.02f / 12.0f) << "a chord only shown stays as it is";

    ASSERT_EQ(rows_of(79), 1);
    btn_rec_struct r;
    for (int i = 0; BTN_rec_get(i, &r); i++)
        if (strstr(r.label, strchr(mnw.text[79], '{') + 1)) break;
    frame(r.x1 - mnw.win_x + 5, r.y1 - mnw.win_y + 18 + 8, 1);   // the tens up: 109.5 in
    EXPECT_FLOAT_EQ(v.Croot[0], 99.9f / 12.0f) << "cut to 99.9 in";
    for (int i = 0; BTN_rec_get(i, &r); i++)
        if (strstr(r.label, strchr(mnw.text[80], '{') + 1)) break;
    frame(r.x1 - mnw.win_x + 25, r.y1 - mnw.win_y + 18 - 8, 1);   // the tenths down
    EXPECT_FLOAT_EQ(v.Ctip[0], 0.1f / 12.0f) << "raised to 0.1 in";
    HW_keep_picture("hullwright_604_thrust_points");
}

// The engine type picked from its list, as the designer picks it: the fuel consumption
// follows the type, again when the same type is picked once more.
TEST_F(HwEngines, PickingAnEngineTypeSetsItsFuelConsumption)
{
    open(HW_LARKSPUR);
    HW_menu(604);
    set.engnW_tab = 1;
    veh_struct& v = veh[0];
    TIN_settle();
    auto pick = [&](int type) {
        BTN_rec_start();
        TIN_frames(1);
        BTN_rec_stop();
        btn_rec_struct r{};
        for (int i = 0; BTN_rec_get(i, &r); i++)
            if (strstr(r.label, strchr(mnw.text[527], '{') + 1)) break;
        const int now = v.engn_type[0];
        TIN_click_at(TIN_cx(r), TIN_cy(r));   // the list drops, the type now over the box
        TIN_click_at(TIN_cx(r), r.y1 + 2 + 12.0f * (float)(now - type) + 6);
        TIN_frames(2);
    };
    pick(3);
    EXPECT_EQ(v.engn_type[0], 3);
    EXPECT_EQ(v.SFC[0], 0.0f) << "an electric motor burns nothing";
    BTN_rec_start();
    TIN_frames(1);
    BTN_rec_stop();
    EXPECT_EQ(rows_of(72), 0) << "and shows no fuel row";
    pick(1);
    EXPECT_EQ(v.engn_type[0], 1);
    EXPECT_FLOAT_EQ(v.SFC[0], 0.40f);
    v.SFC[0] = 0.55f;
    pick(1);
    EXPECT_FLOAT_EQ(v.SFC[0], 0.40f) << "the same type picked again sets it afresh";
}

TEST_F(HwEngines, TheExhaustTabStepsItsSoundSpeedsAndSavesThem)
{
    open(HW_LARKSPUR);
    HW_menu(604);
    set.engnW_tab = 2;
    veh_struct& v = veh[0];
    frame();
    for (int text : {578, 579, 580, 581}) box(text);
    const float rpm = v.snd_rpm_eng;
    btn_rec_struct r = box(580);   // 5.0: the thousands are the second cell
    frame(r.x1 - mnw.win_x + 15, r.y1 - mnw.win_y + 18 + 8, 1);
    EXPECT_EQ(v.snd_rpm_eng, fminf(rpm + 1000.0f, 99999.0f));
    frame();
    HW_keep_picture("hullwright_604_exhaust");
    HW_menu(302);
    snprintf(veh[1].path, sizeof veh[1].path, "%s", v.path);
    ASSERT_EQ(IO_acf(0, 1, 0), 1);
    EXPECT_EQ(veh[1].snd_rpm_eng, v.snd_rpm_eng);
}
