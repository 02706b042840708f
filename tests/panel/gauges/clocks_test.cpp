// The clocks, chronometer and timers on fixture times: hand angles, the date of the
// 30-day calendar, the stopwatch's buttons in the acting pass, the timers' shared mode,
// and what goes dark without power.
#include <gtest/gtest.h>

#include <cmath>

#include "panel/gauges/clocks.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/panel/gauges/instrument_draws.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/gauges/readout_calls.h"

namespace {

// One slot number serves ins_index, the layer textures and the overlay lookup; if they differed,
// the textures sized in SetUp would not belong to the instrument being drawn.
constexpr int SLOT = 9;

struct fields {
    int left, right;   // the two numbers of one row, -1 when not drawn
};

// Tests set times and switches straight in the globals, work the buttons with press() and look
// with draw(). The two are separate passes: press() runs the instrument as acting with a mouse,
// draw() runs it as drawing and returns its overlays, so the effect of a click is seen in the next
// draw().
class Clocks : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        ins_index = SLOT;
        ins_size = 1.0f;
        mnw.win_x = 400.0f;
        mnw.win_y = 300.0f;
        PAN_tex_size(PAN_layer_tex(1, SLOT), 256, 32, 256, 32);   // 8 buttons of 32
        // The first pair is the picture, the second the texture that holds it: three hands of 128
        // fill 384 of a texture 512 wide, so hand 2 starts at 256. The frame numbers in the tests
        // count these strips from 0.
        PAN_tex_size(PAN_layer_tex(2, SLOT), 384, 128, 512, 128); // 3 hands of 128
        PAN_tex_size(PAN_layer_tex(3, SLOT), 64, 16, 64, 16);     // 4 lamps of 16
        PAN_tex_size(PAN_layer_tex(4, SLOT), 128, 128, 128, 128);
        CLK_reset();
        // The battery switch alone is enough to darken the readouts, as the test without power
        // shows; voltage and failure flag are set too, so each test starts from a powered panel
        // whatever ran before it.
        set.battery = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        flt[0].fail_stat[44] = 0;
        mnw.locl_time = mnw.zulu_time = 0.0f;
        mnw.locl_date_jan1 = 0;
        // The chronometer's date hold is timed on this clock, which stands still here unless a
        // test moves it.
        mnw.totl_time = 100.0f;
        mnw.timr_time = 0.0f;
        mnw.timer_running = 0;
    }
    // These globals outlive a test, so a running stopwatch, a chosen mode or a recorder left on
    // would leak into the next one. The base class goes last, in the reverse order of SetUp.
    void TearDown() override
    {
        readouts_on = false;
        mnw.win_x = mnw.win_y = 0.0f;
        mnw.timer_running = 0;
        mnw.timr_time = 0.0f;
        CLK_reset();
        Panel::TearDown();
    }
    // one drawing pass of the instrument; its readouts land in `readouts`
    static std::vector<overlay_rec> draw(int type, void (*fn)())
    {
        ins_type = type;
        // The drawing mode is set before either recorder starts, so only what fn itself issues is
        // kept. The readouts are cleared for each pass, and row_at() and colon_at() therefore see
        // just the latest one.
        PAN_drawing_mode();
        o_tex[0] = -1;
        readouts.clear();
        readouts_on = true;
        GLR_start();
        fn();
        const std::vector<std::string> calls = GLR_stop();
        readouts_on = false;
        // The pass flags outlive the call, so they go back to acting without a mouse, the same
        // state press() leaves behind.
        pan_acting = 1;
        pan_mouse = 0;
        return INS_overlays(calls, SLOT);
    }
    // one acting pass with the mouse at (dx, dy) of the slot: clicked this frame, or held
    static void press(int type, void (*fn)(), float dx, float dy, bool held = false)
    {
        ins_type = type;
        pan_acting = 1;
        pan_mouse = 1;
        pan_dt = mnw.prd_FM;
        // The offsets count from the point SetUp chose, (400, 300): a press at (-34, -40) puts the
        // mouse at (366, 260).
        mnw.mx = mnw.win_x + dx;
        mnw.my = mnw.win_y + dy;
        // A click sets both flags, since the button is also down in the frame it is clicked. A
        // hold is dragging without a new click, which separates buttons that act once from those
        // that act in every frame.
        mnw.mouse_clicked = held ? 0 : 1;
        mnw.now_dragging = 1;
        fn();
        // The mouse is let go and moved far off, so the next draw() shows the buttons up. A test
        // that wants the held look has to set mx, my and now_dragging again itself.
        mnw.mouse_clicked = mnw.now_dragging = 0;
        mnw.mx = mnw.my = -10000.0f;
        pan_mouse = 0;
        pan_dt = 0;
    }
    // the row of two-digit fields drawn at height y in the last drawing pass
    static fields row_at(float y)
    {
        fields f{-1, -1};
        // The recorded arguments are x, y, value, digits and decimals. The sign of x picks the
        // side, so 10 left of the centre and 5 right of it give {10, 5}; a later number on the
        // same side replaces an earlier one.
        for (const readout_rec& r : RD_of("NUM_plot_number")) {
            if (r.arg[1] != y) continue;
            EXPECT_EQ(r.arg[3], 2) << "two digits";
            EXPECT_EQ(r.arg[4], 0) << "no decimals";
            (r.arg[0] < 0 ? f.left : f.right) = (int)r.arg[2];
        }
        return f;
    }
    static bool colon_at(float x, float y)
    {
        for (const readout_rec& r : RD_of("NUM_plot_string"))
            if (r.arg[0] == x && r.arg[1] == y && r.text == ":") return true;
        return false;
    }
};

TEST_F(Clocks, HandsFollowLocalTime)
{
    const struct {
        // The hour hand moves a degree in 120 s and the minute hand a degree in 10 s. Only the
        // hour angle may pass 360: 13.5 h gives 405 for the hour hand but 180 for the minute hand.
        // 1e9 s leaves 6400 s after whole days, so the hands stand at 53.3, 280 and 240.
        float t;
        float hour, minute, second;   // degrees
    } cases[] = {
        {0, 0, 0, 0},
        {3 * 3600, 90, 0, 0},
        {7 * 3600 + 45 * 60 + 30, (7 + 45.5f / 60) * 30, 45.5f * 6, 180},
        {13.5f * 3600, 405, 180, 0},     // the hour hand turns twice a day
        {NAN, 0, 0, 0},                  // no time reads midnight
        {1e9f, 6400.0f / 120, 6400.0f / 10 - 360, 240},   // wrapped into the day: 01:46:40
    };
    for (const auto& c : cases) {
        mnw.locl_time = c.t;
        const auto v = draw(340, update_clock);
        ASSERT_EQ(v.size(), 3u);
        // In the hands' layer frame 2 is the hour hand, frame 1 the minute hand and frame 0 the
        // second hand.
        const overlay_rec *h = INS_find(v, 2, 2), *m = INS_find(v, 2, 1), *s = INS_find(v, 2, 0);
        ASSERT_TRUE(h && m && s) << c.t;
        EXPECT_TRUE(h->rotated && m->rotated && s->rotated);
        EXPECT_NEAR(h->ang, c.hour, 0.01) << c.t;
        EXPECT_NEAR(m->ang, c.minute, 0.01) << c.t;
        EXPECT_NEAR(s->ang, c.second, 0.01) << c.t;
        EXPECT_EQ(h->x, 0);
        EXPECT_EQ(h->y, 0);
    }
}

TEST_F(Clocks, ChronometerShowsTheDateWhileHeldAndThreeSecondsAfter)
{
    // Months have 30 days: day 359 is 11 whole months and 29 days, so 12 and 30. Days outside 0 to
    // 359 are held to the ends, which makes -1 the first day and 400 the last.
    const struct {
        int day;
        int month, dom;
    } cases[] = {{0, 1, 1}, {359, 12, 30}, {30, 2, 1}, {-1, 1, 1}, {400, 12, 30}};
    for (const auto& c : cases) {
        // Without this the date hold of the previous case would still be on, because totl_time
        // does not move inside the loop.
        CLK_reset();
        mnw.locl_date_jan1 = c.day;
        mnw.locl_time = 10 * 3600 + 5 * 60;
        press(342, update_HM_chrono, 37, 34, true);
        draw(342, update_HM_chrono);
        const fields f = row_at(15);
        EXPECT_EQ(f.left, c.month) << c.day;
        EXPECT_EQ(f.right, c.dom) << c.day;
        EXPECT_TRUE(colon_at(-1, 15));
    }
    // The last hold happened at totl_time 100, so this looks at 102.99 and the next step at
    // 103.01, either side of the three seconds. The date shown is still that of the last case,
    // month 12.
    mnw.totl_time += 2.99f;
    draw(342, update_HM_chrono);
    EXPECT_EQ(row_at(15).left, 12) << "still the date 2.99 s after release";
    mnw.totl_time += 0.02f;
    draw(342, update_HM_chrono);
    EXPECT_EQ(row_at(15).left, 10) << "then local time";
    EXPECT_EQ(row_at(15).right, 5);
}

TEST_F(Clocks, ChronometerButtons)
{
    // The two hours differ so that the left field alone tells which time base is shown.
    mnw.locl_time = 14 * 3600 + 20 * 60;
    mnw.zulu_time = 19 * 3600 + 20 * 60;
    draw(342, update_HM_chrono);
    EXPECT_EQ(row_at(15).left, 14) << "local time at start";

    press(342, update_HM_chrono, 34, -40);   // time base
    auto v = draw(342, update_HM_chrono);
    EXPECT_EQ(row_at(15).left, 19) << "universal time";
    EXPECT_TRUE(INS_find(v, 1, 3)) << "the time-base button shows universal time";

    press(342, update_HM_chrono, -34, -40);   // start
    EXPECT_EQ(mnw.timer_running, 1);
    mnw.timr_time = 754.6f;
    v = draw(342, update_HM_chrono);
    EXPECT_EQ(row_at(-18).left, 12);
    EXPECT_EQ(row_at(-18).right, 34);
    EXPECT_TRUE(colon_at(-1, -18));
    EXPECT_TRUE(INS_find(v, 1, 1)) << "start/stop shows running";
    ASSERT_TRUE(INS_find(v, 2, 0));
    // The angle is not reduced to one turn: 754.6 s gives 4527.6 degrees, twelve full turns and
    // 207.6. The fields for the same reading are 12 and 34, with the fraction dropped.
    EXPECT_NEAR(INS_find(v, 2, 0)->ang, 754.6f / 60 * 360, 0.05) << "one turn per stopwatch minute";

    press(342, update_HM_chrono, -34, -40);   // stop: the reading stays
    EXPECT_EQ(mnw.timer_running, 0);
    EXPECT_FLOAT_EQ(mnw.timr_time, 754.6f);

    // reset held while running: 0 each frame, the sweep hand up, the count resumes after
    mnw.timer_running = 1;
    for (int k = 0; k < 3; k++) {
        // The count is advanced before the press, so a reset that acted only on the first frame
        // would leave 0.05 here on the second. The stopwatch stays running throughout; holding the
        // button clears the reading and nothing else.
        mnw.timr_time += 0.05f;   // the flight model's step
        press(342, update_HM_chrono, -37, 34, true);
        EXPECT_EQ(mnw.timr_time, 0.0f);
        EXPECT_EQ(mnw.timer_running, 1);
    }
    mnw.mx = mnw.win_x - 37, mnw.my = mnw.win_y + 34, mnw.now_dragging = 1;
    v = draw(342, update_HM_chrono);
    mnw.now_dragging = 0;
    EXPECT_TRUE(INS_find(v, 1, 5)) << "reset drawn down while held";
    EXPECT_EQ(INS_find(v, 2, 0)->ang, 0);
    EXPECT_EQ(mnw.timr_time, 0.0f) << "a drawing pass never writes";
}

TEST_F(Clocks, StopwatchFieldsHoldToTheHour)
{
    // Unlike the clock, the stopwatch does not wrap: too long a reading stays at 59:59, while a
    // negative one or NAN reads 0. Fractions are cut, not rounded, so 59.9 s shows 59.
    const struct {
        float t;
        int m, s;
    } cases[] = {{0, 0, 0}, {59.9f, 0, 59}, {3599.9f, 59, 59}, {-5, 0, 0}, {NAN, 0, 0}, {1e9f, 59, 59}};
    for (const auto& c : cases) {
        mnw.timr_time = c.t;
        draw(342, update_HM_chrono);
        EXPECT_EQ(row_at(-18).left, c.m) << c.t;
        EXPECT_EQ(row_at(-18).right, c.s) << c.t;
    }
}

TEST_F(Clocks, WithoutPowerOnlyTheHandsAndButtons)
{
    set.battery = 0;
    // The sweep hand follows the reading without power and without the stopwatch running: 15 s is
    // a quarter turn.
    mnw.timr_time = 15;
    auto v = draw(342, update_HM_chrono);
    EXPECT_TRUE(readouts.empty());
    ASSERT_TRUE(INS_find(v, 2, 0));
    EXPECT_NEAR(INS_find(v, 2, 0)->ang, 90, 1e-3);
    press(342, update_HM_chrono, -34, -40);
    EXPECT_EQ(mnw.timer_running, 1) << "buttons still work";

    v = draw(346, update_timer);
    EXPECT_TRUE(readouts.empty());
    EXPECT_FALSE(INS_find(v, 3, 1)) << "no mode lamp";
    EXPECT_TRUE(INS_find(v, 1, 0) && INS_find(v, 1, 2)) << "the buttons still draw";
    // The stopwatch is shared between instruments. The chronometer's button started it above, so
    // this click on the timer's right button stops it.
    press(346, update_timer, 12, -22);
    EXPECT_EQ(mnw.timer_running, 0) << "and act";
}

TEST_F(Clocks, TimerModeButtonCyclesItsVariant)
{
    const struct {
        int type;
        float dx, y;
        // Only the 346 passes through mode 0; the others go from 3 straight back to 1. CLK_reset()
        // puts the mode at 1, which is why each first click gives 2.
        int seq[5];   // the modes after each click from the start
    } cases[] = {
        {343, 16, -15, {2, 3, 1, 2, 3}},
        {344, 13, -11, {2, 3, 1, 2, 3}},
        {345, 15, -22, {2, 3, 1, 2, 3}},
        {346, 12, -22, {2, 3, 0, 1, 2}},
    };
    mnw.locl_time = 8 * 3600 + 7 * 60;
    mnw.zulu_time = 13 * 3600 + 7 * 60;
    mnw.locl_date_jan1 = 45;
    mnw.timr_time = 125;
    // Indexed by mode: 0 universal time, 1 local time, 2 the date, 3 the stopwatch. Day 45 is one
    // month and 15 days, so 2 and 16; 125 s is 2:05. The date and the stopwatch share the left 2
    // and differ on the right.
    const fields shown[4] = {{13, 7}, {8, 7}, {2, 16}, {2, 5}};
    for (const auto& c : cases) {
        CLK_reset();
        draw(c.type, update_timer);
        EXPECT_EQ(row_at(c.type == 345 ? 9 : (c.type == 346 ? 5 : 6)).left, 8) << c.type << ": local time at start";
        for (int k = 0; k < 5; k++) {
            press(c.type, update_timer, -c.dx, c.y);
            const auto v = draw(c.type, update_timer);
            const float y_text = c.type == 345 ? 9 : (c.type == 346 ? 5 : 6);
            const fields f = row_at(y_text);
            EXPECT_EQ(f.left, shown[c.seq[k]].left) << c.type << " click " << k;
            EXPECT_EQ(f.right, shown[c.seq[k]].right) << c.type << " click " << k;
            EXPECT_TRUE(colon_at(-2, y_text));
            // The 345 has no mode 0, so its lamp frames start at mode 1 and the frame is the mode
            // less one. The 346 has a lamp for all four modes and uses the mode itself.
            if (c.type == 345) {
                EXPECT_TRUE(INS_find(v, 3, c.seq[k] - 1)) << "lamp frame mode - 1";
            }
            if (c.type == 346) {
                ASSERT_TRUE(INS_find(v, 3, c.seq[k]));
                EXPECT_EQ(INS_find(v, 3, c.seq[k])->y, -5);
            }
            if (c.type < 345) {
                EXPECT_EQ(INS_find(v, 3, 0), nullptr) << "no mode lamp";
            }
        }
    }
}

TEST_F(Clocks, TimerRightButtonStartsStopsResetsAndShowsTheStopwatch)
{
    for (int type : {343, 344, 345, 346}) {
        CLK_reset();
        mnw.timr_time = 0;
        mnw.timer_running = 0;
        const float dx = type == 343 ? 16 : type == 344 ? 13 : type == 345 ? 15 : 12;
        const float y = type == 343 ? -15 : type == 344 ? -11 : -22;
        press(type, update_timer, dx, y);
        EXPECT_EQ(mnw.timer_running, 1) << type << ": start";
        // A reading above 0 matters for the later clicks: stopped at 0, the button starts the
        // count, but stopped at 61.5 s the same button resets it.
        mnw.timr_time = 61.5f;
        press(type, update_timer, dx, y);
        EXPECT_EQ(mnw.timer_running, 0) << type << ": stop";
        EXPECT_FLOAT_EQ(mnw.timr_time, 61.5f);
        draw(type, update_timer);
        EXPECT_EQ(row_at(type == 345 ? 9 : (type == 346 ? 5 : 6)).left, 1) << "stopwatch shown";
        // The left button steps on from mode 3, to 1 or on the 346 to 0, so the reset is asked for
        // while the stopwatch is not on show.
        press(type, update_timer, -dx, y);   // away to local time
        press(type, update_timer, dx, y);
        EXPECT_EQ(mnw.timr_time, 0.0f) << type << ": reset";
        EXPECT_EQ(mnw.timer_running, 0);
        draw(type, update_timer);
        EXPECT_EQ(row_at(type == 345 ? 9 : (type == 346 ? 5 : 6)).right, 0) << "a reset also shows the stopwatch";
        // held look: right button frame 3 while held, and holding acts on nothing
        mnw.mx = mnw.win_x + dx, mnw.my = mnw.win_y + y, mnw.now_dragging = 1;
        const auto v = draw(type, update_timer);
        mnw.now_dragging = 0;
        EXPECT_TRUE(INS_find(v, 1, 3)) << type;
        EXPECT_TRUE(INS_find(v, 1, 0)) << type;
        EXPECT_EQ(mnw.timer_running, 0);
    }
}

TEST_F(Clocks, TimersShareOneMode)
{
    mnw.zulu_time = 22 * 3600;
    mnw.locl_time = 17 * 3600;
    for (int k = 0; k < 3; k++) press(346, update_timer, -12, -22);   // 1 -> 2 -> 3 -> 0
    draw(343, update_timer);
    EXPECT_EQ(row_at(6).left, 22) << "the 343 shows universal time too";
    // The 343 never steps into mode 0 itself, but when another timer has left it there its button
    // goes on to 1 and rejoins its own cycle.
    press(343, update_timer, -16, -15);
    draw(343, update_timer);
    EXPECT_EQ(row_at(6).left, 17) << "until its own button steps to local time";
}

}  // namespace
