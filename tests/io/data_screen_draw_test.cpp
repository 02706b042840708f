// The Data Input & Output screen under Xvfb, clicked through real SDL events at the
// widgets found by their labels.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <string>
#include "graphics2d/btn_record.h"
#include "io/data_sets.h"
#include "io/net.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/shared_records.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/shell/app_fixture.h"
#include "tests/shell/test_callbacks.h"

namespace {

int boxes;   // check boxes recorded in the last frame of the grid

void frame_of_screen()
{
    if (mnw.top_win != 3) return;
    BTN_rec_start();
    manage_dat();
    boxes = BTN_rec_count();
}

class DataScreenDrawn : public ::testing::Test {
protected:
    AppFolder folder;
    void SetUp() override
    {
        MACIBM_init();
        set.datW_tab = 0;
        MACIBM_startwind(3, "test");
        test_update_hook = frame_of_screen;
        TIN_settle();
        alarm(120);
    }
    void TearDown() override
    {
        test_update_hook = nullptr;
        BTN_rec_stop();
        alarm(0);
    }
    static void click(float x, float y)
    {
        TIN_down(x, y);
        MACIBM_event_proc();
        TIN_up(x, y);
        MACIBM_event_proc();
    }
};

TEST_F(DataScreenDrawn, TheGridHoldsFourBoxesPerSetAndASixthGraphedSetDropsTheLowest)
{
    memset(mnw.Bgraf, 0, sizeof mnw.Bgraf);
    MACIBM_event_proc();
    // 448 set boxes, 3 report boxes and the 4 tabs
    EXPECT_EQ(boxes, 4 * 112 + 3 + 4);
    for (int s : {10, 20, 30, 40, 50}) mnw.Bgraf[s] = 1;
    MACIBM_event_proc();
    // the last graph box drawn is set 111's: column 4, line 16 + 4 gaps
    btn_rec_struct r{};
    ASSERT_TRUE(BTN_rec_find(mnw.text[535], &r));
    EXPECT_NEAR(r.y1, mnw.win_y + 680 - 18 * 20, 20.0f);
    EXPECT_NEAR(r.x1, mnw.win_x + 780 + 36, 20.0f);
    click(TIN_cx(r), TIN_cy(r));
    EXPECT_EQ(mnw.Bgraf[111], 1);
    EXPECT_EQ(mnw.Bgraf[10], 0) << "the lowest goes on the same frame";
    int n = 0;
    for (int s = 0; s < 200; s++) n += mnw.Bgraf[s];
    EXPECT_EQ(n, 5);
}

TEST_F(DataScreenDrawn, SlotBoxesKeepMasterAndDisplayApartAndAddressesAreCleanedEachFrame)
{
    // Where a check box's hit box stands against the point it is drawn at, from the grid.
    MACIBM_event_proc();
    btn_rec_struct r{};
    ASSERT_TRUE(BTN_rec_find(mnw.text[535], &r));
    const float ox = r.x1 - (mnw.win_x + 780 + 36), oy = r.y1 - (mnw.win_y + 680 - 18 * 20);
    const float w = r.x2 - r.x1, h = r.y2 - r.y1;
    const auto box = [&](float x, float y) { click(mnw.win_x + x + ox + w / 2, mnw.win_y + y + oy + h / 2); };

    set.datW_tab = 3;
    for (int s = 9; s <= 18; s++) net.use_ip[s] = s != 14;
    snprintf(net.their_ip_str[9], 16, "10.0.0.x5");
    MACIBM_event_proc();
    EXPECT_STREQ(net.their_ip_str[9], "10.0.0..5");
    box(185, 480);   // slot 14: 600 less 5 rows of 20 and one of 40
    for (int s = 9; s <= 18; s++) EXPECT_EQ(net.use_ip[s], s == 14) << "slot " << s;
    box(185, 600);   // slot 9
    EXPECT_EQ(net.use_ip[9], 1);
    EXPECT_EQ(net.use_ip[14], 0);
}

} // namespace
