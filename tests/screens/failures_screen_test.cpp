// The equipment failures screen (7) in a started simulator, driven through real input at
// the widgets found by their labels: the per-engine groups, the rows, the time field of
// a new mode, the repair button, values no choice names, and a set-time failure flown.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "graphics2d/btn_record.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/shared_records.h"
#include "shell/window.h"
#include "sim/failures.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/render/unseen_world.h"
#include "tests/screens/screens_fixture.h"

namespace {

constexpr int popup = MNW_MENUS - 1;

class FailuresScreen : public Screens {
protected:
    const UnseenWorld unseen_world;   // no case draws the world
    void SetUp() override
    {
        Screens::SetUp();
        memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
        memset(flt[0].fail_tm_v, 0, sizeof flt[0].fail_tm_v);
    }
    static bool shown(int item)
    {
        btn_rec_struct r{};
        return BTN_rec_find(mnw.text[1200 + item], &r) != 0;
    }
    static btn_rec_struct find(const char* label)
    {
        btn_rec_struct r{};
        EXPECT_TRUE(BTN_rec_find(label, &r)) << label;
        return r;
    }
    static void tab(int t)
    {
        set.relW_tab = t;
        BTN_rec_start();
        frames(1);
    }
    // Opens item's choice box and picks mode in its list.
    static void pick(int item, int mode)
    {
        const btn_rec_struct box = find(mnw.text[1200 + item]);
        click(TIN_cx(box) - mnw.win_x, TIN_cy(box) - mnw.win_y);
        ASSERT_EQ(mnw.menu_up, popup);
        const float x = 0.5f * (mnw.itemx1[popup][mode] + mnw.itemx2[popup][mode]);
        const float y = 0.5f * (mnw.itemy1[popup][mode] + mnw.itemy2[popup][mode]);
        click(x, y);
    }
};

TEST_F(FailuresScreen, PerEngineGroupsShowOneItemPerEngine)
{
    open(7);
    const int starts[] = {50, 58, 66, 74, 98, 106, 114, 122, 130};
    struct Case { int engines, per_group; };
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{8, 8}, Case{12, 8}, Case{0, 0}, Case{-3, 0}}) {
        veh[0].num_engines = c.engines;
        std::set<int> seen;
        for (int t : {3, 4}) {
            tab(t);
            for (int i = 50; i <= 137; i++)
                if (shown(i)) seen.insert(i);
        }
        std::set<int> want;
        for (int s : starts)
            for (int e = 0; e < c.per_group; e++) want.insert(s + e);
        EXPECT_EQ(seen, want) << c.engines << " engines";
        EXPECT_EQ((int)seen.size(), 9 * c.per_group);
    }
    veh[0].num_engines = 2;
    tab(3);
    flt[0].fail_stat[51] = 3;
    flt[0].fail_tm_v[51] = 180.0f;
    flt[0].fail_stat[58] = 6;
    frames(1);
    screen_pixels_struct s = SCR_draw(manage_rel);
    PICT_save("failures_engines_twin", s.w, s.h, s.px);
}

TEST_F(FailuresScreen, RowsStandInTheirColumnsAndTabZeroHoldsTheMeanTimeAlone)
{
    open(7);
    EXPECT_EQ(mnw.win_dy, 756.0f);
    tab(2);
    // Item 20: column 1, row 3 (the choice box's hit box is centred on x + 10).
    btn_rec_struct r = find(mnw.text[1220]);
    EXPECT_FLOAT_EQ(0.5f * (r.x1 + r.x2), mnw.win_x + 170);
    EXPECT_FLOAT_EQ(r.y1, mnw.win_y + 756 - 90 - 120 - 2);
    r = find(mnw.text[1200 + 45]);   // item 45: column 3, row 3
    EXPECT_FLOAT_EQ(0.5f * (r.x1 + r.x2), mnw.win_x + 810);
    tab(5);
    r = find(mnw.text[1200 + 173]);   // the last row of column 3
    EXPECT_FLOAT_EQ(r.y1, mnw.win_y + 756 - 90 - 600 - 2);
    for (int i = 0; i < 174; i++) EXPECT_EQ(shown(i), i >= 138) << i;

    tab(0);
    EXPECT_EQ(BTN_rec_count(), 6 + 2) << "six tabs, the mean time and the repair button";
    r = find(mnw.text[190]);
    EXPECT_FLOAT_EQ(r.x1, mnw.win_x + 1009.0f / 2 - 100);
    for (int i = 0; i < 174; i++) EXPECT_FALSE(shown(i)) << i;
    // The mean time is stepped in its cells: the thousands up.
    rel.real_MTBF_hours = 1000.0f;
    click(r.x1 + 15 - mnw.win_x, r.y2 - 6 - mnw.win_y);
    EXPECT_EQ(rel.real_MTBF_hours, 2000.0f);
}

TEST_F(FailuresScreen, ANewModeShowsItsTimeFieldFromTheNextFrame)
{
    open(7);
    tab(2);
    btn_rec_struct r{};
    EXPECT_EQ(BTN_rec_find(mnw.text[90], &r), 0);
    pick(20, 2);
    EXPECT_EQ(flt[0].fail_stat[20], 2);
    BTN_rec_start();
    frames(1);
    ASSERT_TRUE(BTN_rec_find(mnw.text[90], &r)) << "the field labelled 90 on the frame after the pick";
    EXPECT_FLOAT_EQ(r.x1, mnw.win_x + 238);
    EXPECT_FLOAT_EQ(r.y1, mnw.win_y + 756 - 90 - 120 - 18);

    // One minute in the field: the ones cell up once, then fly past 60 s.
    click(r.x1 + 35 - mnw.win_x, r.y2 - 6 - mnw.win_y);
    EXPECT_FLOAT_EQ(flt[0].fail_tm_v[20], 1.0f);
    MACIBM_startwind(0, "test");
    const float rpm[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    mnw.prd_FM = 0.02f;
    auto fly = [&](float seconds) {
        for (int i = 0; i < (int)lroundf(seconds / mnw.prd_FM); i++) {
            const float before = mnw.totl_time;
            mnw.totl_time += mnw.prd_FM;
            mnw.puff1 = floorf(mnw.totl_time) != floorf(before);
            fail_update(rpm);
        }
    };
    fly(59.0f);
    EXPECT_EQ(flt[0].fail_stat[20], 2) << "still counting down";
    fly(2.0f);
    EXPECT_EQ(flt[0].fail_stat[20], 6) << "failed a minute after";
}

TEST_F(FailuresScreen, RepairClearsEveryModeAndTheOverspeedFlags)
{
    open(7);
    tab(1);
    memset(flt[0].fail_stat, 6, sizeof flt[0].fail_stat);
    flt[0].over_vne = flt[0].over_vfe = flt[0].over_vle = 1;
    frames(1);
    const btn_rec_struct b = find(mnw.text[283]);
    EXPECT_NEAR(0.5f * (b.y1 + b.y2), mnw.win_y + 756 - 35, 8.0f);
    EXPECT_NEAR(0.5f * (b.x1 + b.x2), mnw.win_x + 918, 8.0f);
    click(TIN_cx(b) - mnw.win_x, TIN_cy(b) - mnw.win_y);
    for (int i = 0; i < 174; i++) EXPECT_EQ(flt[0].fail_stat[i], 0) << i;
    EXPECT_EQ(flt[0].over_vne + flt[0].over_vfe + flt[0].over_vle, 0);
}

TEST_F(FailuresScreen, ValuesNoChoiceNamesAreShownAndKeptAsWorking)
{
    open(7);
    veh[0].num_engines = 1;
    set.relW_tab = 9;
    flt[0].fail_stat[140] = -7;
    flt[0].fail_stat[141] = 100;
    flt[0].fail_stat[142] = 2;
    flt[0].fail_tm_v[142] = NAN;
    flt[0].fail_stat[143] = 4;
    flt[0].fail_tm_v[143] = -5.0f;
    flt[0].fail_stat[10] = 100;   // on a tab not shown: left alone
    BTN_rec_start();
    frames(1);
    EXPECT_EQ(set.relW_tab, 5);
    EXPECT_EQ(flt[0].fail_stat[140], 0);
    EXPECT_EQ(flt[0].fail_stat[141], 0);
    EXPECT_EQ(flt[0].fail_tm_v[142], 0.0f);
    EXPECT_EQ(flt[0].fail_tm_v[143], 0.0f);
    EXPECT_EQ(flt[0].fail_stat[10], 100);
    set.relW_tab = -4;
    frames(1);
    EXPECT_EQ(set.relW_tab, 0);

    // A mode list that lost its separators (as a broken translation would) names one mode:
    // showing it must not turn the items back to that one.
    snprintf(mnw.text[93], sizeof mnw.text[93], "%s", "Working");
    set.relW_tab = 2;
    flt[0].fail_stat[20] = 4;
    flt[0].fail_stat[21] = 6;
    frames(2);
    EXPECT_EQ(flt[0].fail_stat[20], 4);
    EXPECT_EQ(flt[0].fail_stat[21], 6);
}

}  // namespace
