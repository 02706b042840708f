// The wing, surface and pylon windows as the designer meets them: each tab on its part,
// the rows a part has, the controls an element may carry, the pylons placed from the
// first engine; the fields stepped by their labels and saved; and their widgets, drawn
// frame after frame, change nothing of an aircraft they only show.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "apps/hullwright/hw_commands.h"
#include "apps/hullwright/hw_general.h"
#include "apps/hullwright/wing_windows.h"
#include "graphics2d/btn_frame.h"
#include "shell/HL_TYPES.h"
#include "tests/apps/hullwright/hw_window_fixture.h"
#include "tests/graphics2d/unseen.h"

namespace {

class HwWings : public HwWindow {
protected:
    // the first widget carrying the help of UI text n (its name shows on one column only)
    static btn_rec_struct row(int n, int column = 0)
    {
        const char* brace = strchr(mnw.text[n], '{');
        const char* help = brace ? brace + 1 : mnw.text[n];
        btn_rec_struct r{};
        int seen = 0;
        for (int i = 0; BTN_rec_get(i, &r); i++)
            if (strstr(r.label, help) && seen++ == column) return r;
        ADD_FAILURE() << "no widget labelled " << mnw.text[n] << " in column " << column;
        return btn_rec_struct{};
    }
    static int rows_of(int n)
    {
        const char* brace = strchr(mnw.text[n], '{');
        const char* help = brace ? brace + 1 : mnw.text[n];
        int count = 0;
        btn_rec_struct r;
        for (int i = 0; BTN_rec_get(i, &r); i++)
            if (strstr(r.label, help)) count++;
        return count;
    }
    // a click on cell k of a number field, its upper half adding the place value
    static void step(const btn_rec_struct& r, int cell, bool up)
    {
        frame(r.x1 - mnw.win_x + 10.0f * (float)cell + 5, r.y1 - mnw.win_y + 18 + (up ? 8 : -8), 1);
    }
    static void tick(const btn_rec_struct& r)
    {
        frame(0.5f * (r.x1 + r.x2) - mnw.win_x, 0.5f * (r.y1 + r.y2) - mnw.win_y, 1);
    }
};

}  // namespace

TEST(WingWindowParts, EachTabEditsItsPart)
{
    const struct { int win, tab, part; } cases[] = {
        {607, 0, 9},  {607, 1, 11}, {607, 3, 15}, {607, 4, 17}, {607, 5, 18}, {607, 6, 19},
        {608, 0, 20}, {608, 7, 27}, {609, 0, 28}, {609, 1, 36}, {607, 9, 19},  {609, -2, 28},
    };
    for (const auto& c : cases) EXPECT_EQ(HW_wing_window_part(c.win, c.tab), c.part) << c.win << " tab " << c.tab;
}

// The wing lengthened by a foot on its semi-length's units digit: the recompute mirrors
// it onto the left wing, and the saved file holds both.
TEST_F(HwWings, TheWingLengthenedByItsLabelIsMirroredAndSaved)
{
    open(HW_LARKSPUR);
    HW_menu(607);
    ASSERT_EQ(mnw.top_win, 607);
    set.wingW_tab = 0;
    frame();
    for (int text : {101, 102, 103, 104, 105, 109, 110, 113, 111, 296}) row(text);
    veh_struct& v = veh[0];
    const float semi = v.semilen_SEG[9];
    step(row(101), 2, true);   // 5.2: the units are the third cell
    frame();
    EXPECT_FLOAT_EQ(v.semilen_SEG[9], semi + 1.0f);
    EXPECT_FLOAT_EQ(v.semilen_SEG[8], v.semilen_SEG[9]) << "the left wing follows";
    HW_keep_picture("hullwright_607");

    HW_menu(302);
    snprintf(veh[1].path, sizeof veh[1].path, "%s", v.path);
    ASSERT_EQ(IO_acf(0, 1, 0), 1);
    EXPECT_FLOAT_EQ(veh[1].semilen_SEG[9], semi + 1.0f);
    EXPECT_FLOAT_EQ(veh[1].semilen_SEG[8], semi + 1.0f);
}

TEST_F(HwWings, AMissingSurfaceShowsOnlyItsPlanformUntilItIsThere)
{
    open(HW_LARKSPUR);
    HW_menu(608);
    set.addiW_tab = 2;   // part 22: not on the Larkspur
    veh_struct& v = veh[0];
    ASSERT_EQ(v.part_eq[22], 0);
    frame();
    for (int text : {101, 102, 103, 104, 105, 358}) EXPECT_EQ(rows_of(text), 1) << text;
    EXPECT_EQ(rows_of(109), 0) << "no element count";
    EXPECT_EQ(rows_of(113), 0) << "no element columns";
    v.part_eq[22] = 1;
    v.semilen_SEG[22] = 3.0f;
    v.els[22] = 4;
    frame();
    frame();
    EXPECT_EQ(rows_of(109), 1);
    EXPECT_EQ(rows_of(113), 4) << "a column an element";
}

TEST_F(HwWings, AnElementCarriesAFlapOrAnAileronAndCountsStayInRange)
{
    open(HW_LARKSPUR);
    HW_menu(607);
    set.wingW_tab = 0;
    veh_struct& v = veh[0];
    v.flap[9][1] = 1, v.ail1[9][1] = 0, v.ail2[9][1] = 0;
    frame();
    tick(row(113, 1));
    EXPECT_EQ(v.ail1[9][1], 1);
    EXPECT_EQ(v.flap[9][1], 0) << "the aileron clears the flap";
    v.ail2[9][1] = 1;
    frame();
    tick(row(111, 1));
    EXPECT_EQ(v.flap[9][1], 1);
    EXPECT_EQ(v.ail1[9][1], 0) << "the flap clears both ailerons";
    EXPECT_EQ(v.ail2[9][1], 0);

    v.els[9] = 2;
    frame();
    step(row(109), 1, false);
    EXPECT_EQ(v.els[9], 2) << "a wing keeps two elements";
    v.els[9] = 10;
    frame();
    step(row(109), 1, true);
    EXPECT_EQ(v.els[9], 10) << "and at most ten";
}

// A file's odd values: twelve elements show as ten columns, a chord that is not a number
// and a negative semi-length come out of the fields as numbers the window can hold.
TEST_F(HwWings, OddValuesFromAFileStayInsideTheWindow)
{
    open(HW_LARKSPUR);
    HW_menu(607);
    set.wingW_tab = 0;
    veh_struct& v = veh[0];
    v.els[9] = 12;
    v.Croot[9] = NAN;
    v.semilen_SEG[9] = -3.0f;
    frame();
    EXPECT_EQ(rows_of(113), 10) << "no column past the tenth element";
    EXPECT_TRUE(std::isfinite(v.Croot[9]));
    EXPECT_GE(v.semilen_SEG[9], 0.0f);
}

// The pylons are placed from thrust point 0: at (10, 0, 5) with the pylon at (12, -1, 5)
// the side field shows 2, and stepping it to 3 stores 13; a box for each thrust point.
TEST_F(HwWings, PylonsArePlacedFromTheFirstEngine)
{
    open(HW_LARKSPUR);
    HW_menu(609);
    set.pylnW_tab = 0;
    veh_struct& v = veh[0];
    v.num_engines = 4;
    v.num_thrustpoints = 4;
    v.Xarm[0] = 10.0f, v.Yarm[0] = 0.0f, v.Zarm[0] = 5.0f;
    v.Xarm[28] = 12.0f, v.Yarm[28] = -1.0f, v.Zarm[28] = 5.0f;
    v.semilen_SEG[28] = 2.0f;
    frame();
    EXPECT_EQ(v.Xarm[28], 12.0f) << "shown, not moved";
    btn_rec_struct side{};
    ASSERT_TRUE(BTN_rec_find(xyz_name(mnw.text[107], 'x'), &side));
    step(side, 2, true);   // the units of 2
    EXPECT_FLOAT_EQ(v.Xarm[28], 13.0f);
    EXPECT_EQ(v.Yarm[28], -1.0f);
    EXPECT_EQ(v.Zarm[28], 5.0f);
    // far out on the side the field still holds the offset: an absolute 1007 would not fit
    v.Xarm[0] = 995.0f, v.Xarm[28] = 997.0f;
    frame();
    step(side, 1, true);
    EXPECT_FLOAT_EQ(v.Xarm[28], 1007.0f);

    std::vector<float> boxes;
    btn_rec_struct r;
    const btn_rec_struct first = row(385);
    for (int i = 0; BTN_rec_get(i, &r); i++)
        if ((r.label[0] == '\0' || !strcmp(r.label, mnw.text[385])) && r.y1 == first.y1) boxes.push_back(r.x1 - mnw.win_x);
    ASSERT_EQ(boxes.size(), 4u) << "a box a thrust point";
    for (size_t i = 1; i < boxes.size(); i++) EXPECT_FLOAT_EQ(boxes[i] - boxes[i - 1], 20.0f);
    EXPECT_EQ(rows_of(109), 0) << "a pylon family has no element rows";
    HW_keep_picture("hullwright_609");
}

// Four pylons on four thrust points, the count stepped down to two and up again on its
// digit in the engine window: the two pylons that went stay off, their boxes' help says
// so and a line under the boxes names their points until they are ticked again.
TEST_F(HwWings, APylonGoneWithItsThrustPointIsSaidSoUntilTickedAgain)
{
    open(HW_LARKSPUR);
    veh_struct& v = veh[0];
    v.num_engines = v.num_thrustpoints = 4;
    for (int k = 0; k < 4; k++) v.part_eq[28 + k] = 1, v.semilen_SEG[28 + k] = 2.0f;
    // the strip under the boxes, where the line stands
    auto strip = [] {
        std::vector<unsigned char> px(420 * 16 * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels((int)mnw.win_x + 160, (int)mnw.win_y + 24, 420, 16, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    HW_menu(609);
    set.pylnW_tab = 0;
    frame();
    const std::vector<unsigned char> bare = strip();

    thrust_points_down_and_up({30, 31});

    HW_menu(609);
    frame();
    EXPECT_EQ(v.part_eq[30] + v.part_eq[31], 0) << "not back by themselves";
    auto box = [](int i) {
        btn_rec_struct r;
        for (int n = 0; BTN_rec_get(n, &r); n++)
            if (r.x1 == mnw.win_x + 170 + 20 * i - 8 && r.y1 == mnw.win_y + 46) return r;
        ADD_FAILURE() << "no box for thrust point " << i;
        return btn_rec_struct{};
    };
    auto help = [](const char* label) {
        char l[500], r[500], h[500];
        label0to12h(label, l, r, h);
        return std::string(h);
    };
    const std::string gone = help(mnw.text[749]);
    ASSERT_FALSE(gone.empty());
    for (int i = 0; i < 4; i++) EXPECT_EQ(help(box(i).label) == gone, i >= 2) << "box " << i;
    const std::vector<unsigned char> said = strip();
    EXPECT_TRUE(said != bare) << "a line under the boxes";
    HW_keep_picture("hullwright_609_pylons_gone");

    tick(box(2));
    frame();
    EXPECT_EQ(v.part_eq[30], 1);
    const std::vector<unsigned char> one_left = strip();
    EXPECT_TRUE(one_left != said) << "the line names one point less";
    EXPECT_TRUE(one_left != bare);
    tick(box(3));
    frame();
    EXPECT_EQ(v.part_eq[31], 1);
    for (int i = 0; i < 4; i++) EXPECT_NE(help(box(i).label), gone) << "box " << i;
    EXPECT_TRUE(strip() == bare) << "no line once every pylon is back";
}

// Shown only, every shipped aircraft comes out of each tab as it went in.
TEST_F(HwWings, TheWingWidgetsDrawnAThousandTimesChangeNoByte)
{
    const std::vector<std::string> all = shipped();
    ASSERT_GE(all.size(), 5u);
    const struct { int win, tabs; int* tab; } windows[] = {
        {607, 7, &set.wingW_tab}, {608, 8, &set.addiW_tab}, {609, 2, &set.pylnW_tab}};
    KeptImage before;
    for (const std::string& rel : all) {
        open(rel);   // once: a tab that changed the record fails where it did
        for (const auto& w : windows)
            for (int tab = 0; tab < w.tabs; tab++) {
                HW_menu(w.win);
                *w.tab = tab;
                const int frames = rel == HW_LARKSPUR && tab == 0 ? 1000 : 20;
                const Unseen unseen;   // the record is what is read, not the pixels
                for (int f = 0; f < frames; f++) {
                    frame();
                    before.keep();
                    HW_wing_windows(w.win);
                    if (before.changed()) {
                        ADD_FAILURE() << rel << ": window " << w.win << " tab " << tab << " changed the record in frame " << f;
                        break;
                    }
                }
            }
    }
}
