// The time group in a started simulator: the date and clock read-outs from the shipped
// English texts, the zulu time from the longitude and offset, the sliders' ends, and
// the quick-flight screen's copy without the date.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "graphics2d/btn_record.h"
#include "screens/readouts.h"
#include "screens/screens.h"
#include "shell/frame.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/render/unseen_world.h"
#include "tests/screens/screens_fixture.h"

class TimeScreen : public Screens {
    const UnseenWorld unseen_world;   // no case draws the world
};

TEST_F(TimeScreen, DatesHaveMonthsOfThirtyDaysAndShortNamesArePadded)
{
    struct Case { int day; const char* shown; };
    const Case cases[] = {{0, "Jan 1"}, {29, "Jan 30"}, {30, "Feb 1"}, {200, "Jul 21"}, {359, "Dec 30"},
                          {-5, "Jan 1"}, {400, "Dec 30"}};
    char s[500];
    for (const Case& c : cases) {
        RDO_date(c.day, s);
        EXPECT_STREQ(s, c.shown) << c.day;
    }
    C_to_C("Ja", mnw.text[710]);
    RDO_date(4, s);
    EXPECT_STREQ(s, "Ja  5") << "the day still starts at the fifth character";
}

TEST_F(TimeScreen, ClockReadOutTakesOnlyAFormatForOneInteger)
{
    char s[500];
    RDO_clock(215, 14.5f * 3600.0f + 59.0f, s);
    EXPECT_STREQ(s, "Local 1430");
    RDO_clock(216, 5.0f * 60.0f, s);
    EXPECT_STREQ(s, "Zulu 0005");
    for (const char* bad : {"%s", "%n", "%d%d"}) {
        C_to_C(bad, mnw.text[215]);
        RDO_clock(215, 14.5f * 3600.0f, s);
        EXPECT_STREQ(s, "1430") << bad << ": the bare number";
    }
}

TEST_F(TimeScreen, ZuluFollowsTheLongitudeAndOffsetWithinTheDay)
{
    struct Case { double lon; float offset_h, local_h, zulu_h; };
    const Case cases[] = {
        {7.5, 0, 12, 11},      // 0.5 hours of longitude goes to a whole hour
        {-7.5, 0, 12, 13},
        {-120, 0, 20, 4},      // past midnight: wrapped
        {0, 24, 23, 23},       // a whole day ahead
        {0, -24, 1, 1},
        {179, -24, 0, 12},
    };
    open(5);
    for (const Case& c : cases) {
        flt[0].dob_lon = c.lon;
        mnw.sys_offset_hours = c.offset_h;
        mnw.locl_time = c.local_h * 3600.0f;
        manage_tim();
        EXPECT_GE(mnw.zulu_time, 0.0f);
        EXPECT_LE(mnw.zulu_time, 86400.0f);
        EXPECT_FLOAT_EQ(fmodf(mnw.zulu_time, 86400.0f), c.zulu_h * 3600.0f) << c.lon << " " << c.offset_h;
    }

    // Values from files or peers are held to the fields' ranges.
    flt[0].dob_lon = 0.0;
    mnw.sys_offset_hours = 99.0f;
    mnw.locl_time = -5.0f;
    manage_tim();
    EXPECT_EQ(mnw.sys_offset_hours, 24.0f);
    EXPECT_EQ(mnw.locl_time, 0.0f);
    mnw.locl_time = 90000.0f;
    manage_tim();
    EXPECT_EQ(mnw.locl_time, 86400.0f);
}

TEST_F(TimeScreen, TheTimeSliderRunsFromMidnightToMidnight)
{
    mnw.locl_time = 12 * 3600.0f;
    open(5);
    const float y = mnw.win_y + 200;
    TIN_down(mnw.win_x + 36, y);
    frames(2);
    EXPECT_EQ(mnw.locl_time, 0.0f) << "the left end";
    TIN_move(mnw.win_x + 536, y);
    frames(2);
    EXPECT_EQ(mnw.locl_time, 86400.0f) << "the right end";
    TIN_up(mnw.win_x + 536, y);
    frames(1);

    // The date slider on the same screen: its right end is day 359.
    TIN_down(mnw.win_x + 536, mnw.win_y + 80);
    frames(2);
    TIN_up(mnw.win_x + 536, mnw.win_y + 80);
    frames(1);
    EXPECT_EQ(mnw.locl_date_jan1, 359);
}

// The time slider moved only under a slow drag: a click on its track, or a press, move
// and release that all came within one frame, left no frame with the button held, and a
// drag's last move before the release was lost.
TEST_F(TimeScreen, AClickOnTheTrackOrADragOfAnySpeedMovesTheTime)
{
    open(5);
    const float y = mnw.win_y + 200, x0 = mnw.win_x + 36, len = 500;
    auto at = [&](float r) { return x0 + r * len; };
    const float hour = 3600.0f;

    mnw.locl_time = 12 * hour;
    TIN_down(at(0.75f), y);
    TIN_up(at(0.75f), y);
    frames(2);
    EXPECT_NEAR(mnw.locl_time, 18 * hour, 0.1f * hour) << "a click on the track";

    TIN_down(at(0.25f), y);
    TIN_move(at(0.4f), y);
    TIN_up(at(0.5f), y);
    frames(2);
    EXPECT_NEAR(mnw.locl_time, 12 * hour, 0.1f * hour) << "a drag within one frame ends where it was released";

    TIN_down(at(0.1f), y);
    frames(1);
    TIN_move(at(0.6f), y);
    frames(1);
    TIN_up(at(0.9f), y);
    frames(1);
    EXPECT_NEAR(mnw.locl_time, 0.9f * 24 * hour, 0.1f * hour) << "a three-frame drag ends at the release";

    TIN_down(at(0.5f), y);
    frames(1);
    TIN_move(at(-2.0f), y);
    TIN_move(at(1.01f), y);
    TIN_up(at(1.01f), y);
    frames(2);
    EXPECT_EQ(mnw.locl_time, 24 * hour) << "past both ends in one frame, released just past one: held to it";
}

TEST_F(TimeScreen, QuickFlightShowsTheClockButNeverTouchesTheDate)
{
    open(9);
    mnw.locl_date_jan1 = 400;   // the world update wraps it; the screen alone must not write it
    manage_qfl();
    EXPECT_EQ(mnw.locl_date_jan1, 400);
    btn_rec_struct b;
    EXPECT_TRUE(BTN_rec_find(mnw.text[95], &b)) << "the computer-clock switch";
    EXPECT_NEAR(b.x1 + 8, mnw.win_x + 800, 0.5f) << "moved 370 right";
    EXPECT_NEAR(b.y1 + 4, mnw.win_y + 35, 0.5f) << "and 120 down";
    EXPECT_FALSE(BTN_rec_find(mnw.text[169], &b)) << "no date switch";
}
