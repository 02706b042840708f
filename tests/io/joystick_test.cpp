// The joystick pass over SDL's virtual controllers: calibration, reversal, the response
// curve, the first frame, hats and buttons, unplugging, and the mouse yoke.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>
#include "io/joystick.h"
#include "shell/HL_TYPES.h"
#include "shell/platform/joystick.h"

// The button commands record what they are given (the stand-ins do nothing).
static std::vector<int> pressed, released;
void JOY_press_one(int cmd) { pressed.push_back(cmd); }
void JOY_release_one(int cmd) { released.push_back(cmd); }

class Joy : public ::testing::Test {
protected:
    float axes[JOY_ROLES] = {};
    int moved[JOY_ROLES] = {};
    void SetUp() override
    {
        memset(&mnw, 0, sizeof mnw);
        memset(&set, 0, sizeof set);
        memset(&net, 0, sizeof net);
        memset(&ren, 0, sizeof ren);
        memset(veh, 0, sizeof veh);
        mnw.xy_scale = 1.0f;
        mnw.y_res_now = 768;
        ren.view_type_act = 1517;   // no panel reference: the screen centre (512, 384)
        for (int i = 0; i < MNW_AXES; i++) {
            mnw.lo_raw_dat[i] = 9.9e9f;
            mnw.hi_raw_dat[i] = -9.9e9f;
            mnw.joy_power_rat[i % 3] = 1.0f;
        }
        JOY_init();
        pressed.clear();
        released.clear();
    }
    void pass() { JOY_get(axes, moved, 1); }
};

TEST_F(Joy, CalibrationReversalAndTheFirstFrame)
{
    const int id = PLAT_joy_virtual_add(4, 4, 1);
    ASSERT_GE(id, 0);
    mnw.joy_AXIS_use[0] = 1;   // pitch
    mnw.joy_AXIS_use[1] = 4;   // throttle
    mnw.joy_AXIS_use[2] = 13;  // speed brake, reversed
    mnw.joy_rev_axis[2] = 1;

    mnw.first_totl_cycle = 1;
    PLAT_joy_virtual_axis(id, 1, 32767);
    pass();
    for (int r = 0; r < JOY_ROLES; r++) EXPECT_EQ(moved[r], 0) << "role " << r;
    EXPECT_EQ(mnw.joy_raw_dat[1], 100.0f);
    EXPECT_EQ(mnw.has_joy, 0);
    mnw.first_totl_cycle = 0;

    // One reading only: low and high calibration equal, the axis reads as centred.
    PLAT_joy_virtual_axis(id, 1, -32768);
    pass();
    EXPECT_EQ(moved[4], 1);
    EXPECT_FLOAT_EQ(axes[4], 0.5f);
    EXPECT_EQ(mnw.has_joy, 1);

    // The same value on the next pass: not moved, the caller keeps its own value.
    axes[4] = -7.0f;
    pass();
    EXPECT_EQ(moved[4], 0);
    EXPECT_EQ(axes[4], -7.0f);

    // A reversed axis at its calibrated low end gives 1.
    mnw.lo_raw_dat[2] = -100.0f;
    mnw.hi_raw_dat[2] = 100.0f;
    PLAT_joy_virtual_axis(id, 2, -32768);
    pass();
    EXPECT_EQ(moved[13], 1);
    EXPECT_FLOAT_EQ(axes[13], 1.0f);

    // Pitch three quarters up its range, sensitivity 1, no null zone: 0.5^1.5.
    mnw.lo_raw_dat[0] = -100.0f;
    mnw.hi_raw_dat[0] = 100.0f;
    PLAT_joy_virtual_axis(id, 0, 16384);
    pass();
    EXPECT_EQ(moved[1], 1);
    EXPECT_NEAR(axes[1], 0.354f, 5e-4f);
}

TEST_F(Joy, TheNullZoneCutsAndDoesNotStretch)
{
    struct { float null_rat, power, in, out; } cases[] = {
        {0.1f, 1.0f, 0.05f, 0.0f},
        {0.1f, 1.0f, -0.05f, 0.0f},
        {0.1f, 1.0f, 1.0f, powf(0.9f, 1.5f)},
        {0.1f, 1.0f, -1.0f, -powf(0.9f, 1.5f)},
        {0.0f, 0.0f, 0.5f, powf(0.5f, 4.5f)},    // sensitivity 0: exponent 4.5
        {0.0f, 2.0f, 0.5f, powf(0.5f, 1.5f)},    // the exponent stops at 1.5
    };
    mnw.has_joy = 1;
    for (auto& c : cases) {
        mnw.joy_null_rat[1] = c.null_rat;
        mnw.joy_power_rat[1] = c.power;
        EXPECT_NEAR(JOY_curve(c.in, 1), c.out, 1e-6f) << c.null_rat << " " << c.power << " " << c.in;
    }
    // Without a joystick (nor console) the null zone does not apply.
    mnw.has_joy = 0;
    mnw.joy_null_rat[1] = 0.1f;
    mnw.joy_power_rat[1] = 1.0f;
    EXPECT_NEAR(JOY_curve(0.05f, 1), powf(0.05f, 1.5f), 1e-6f);
}

TEST_F(Joy, HatsAreEightExactButtonsAheadOfTheButtonsAndCommandsRunOnChange)
{
    const int id = PLAT_joy_virtual_add(2, 3, 1);
    ASSERT_GE(id, 0);
    mnw.has_joy = 1;
    for (int b = 0; b < MNW_BUTTONS; b++) mnw.joy_BUTN_use[b] = 1000 + b;
    struct { int bits, button; } hats[] = {{1, 0}, {3, 1}, {2, 2}, {6, 3}, {4, 4}, {12, 5}, {8, 6}, {9, 7}};
    for (auto& h : hats) {
        PLAT_joy_virtual_hat(id, 0, h.bits);
        pass();
        for (int b = 0; b < 8; b++) EXPECT_EQ(mnw.n_button_pressed[b], b == h.button ? 1 : 0) << h.bits << " " << b;
    }
    PLAT_joy_virtual_hat(id, 0, 0);
    PLAT_joy_virtual_button(id, 2, 1);
    pressed.clear();
    released.clear();
    pass();
    EXPECT_EQ(mnw.n_button_pressed[10], 128);           // after the hat's eight
    EXPECT_EQ(pressed, std::vector<int>{1010});
    EXPECT_EQ(released, std::vector<int>{1007});        // the hat left up-left
    pressed.clear();
    pass();                                             // held: no second press
    EXPECT_TRUE(pressed.empty());
}

TEST_F(Joy, NoButtonCommandsBeforeAStickHasMovedOrWhenOnlyReading)
{
    const int id = PLAT_joy_virtual_add(2, 2, 0);
    ASSERT_GE(id, 0);
    mnw.joy_BUTN_use[0] = 5;
    PLAT_joy_virtual_button(id, 0, 1);
    pass();
    EXPECT_TRUE(pressed.empty());
    mnw.has_joy = 1;
    PLAT_joy_virtual_button(id, 0, 0);
    JOY_get(axes, moved, 0);
    PLAT_joy_virtual_button(id, 0, 1);
    JOY_get(axes, moved, 0);
    EXPECT_TRUE(pressed.empty());
    PLAT_joy_virtual_button(id, 0, 0);
    pass();
    PLAT_joy_virtual_button(id, 0, 1);
    pass();
    EXPECT_EQ(pressed, std::vector<int>{5});
}

TEST_F(Joy, RawAxesFollowSlotOrderAndAnUnpluggedControllerFreesItsSlot)
{
    const int a = PLAT_joy_virtual_add(2, 0, 0), b = PLAT_joy_virtual_add(3, 0, 0);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    PLAT_joy_virtual_axis(a, 1, 32767);
    PLAT_joy_virtual_axis(b, 0, -32768);
    pass();
    EXPECT_EQ(mnw.joy_raw_dat[1], 100.0f);
    EXPECT_EQ(mnw.joy_raw_dat[2], -100.0f);   // the second controller's first axis

    PLAT_joy_virtual_remove(a);
    pass();
    EXPECT_EQ(mnw.joy_raw_dat[0], -100.0f);   // the first controller present now
    const int c = PLAT_joy_virtual_add(1, 0, 0);
    ASSERT_GE(c, 0);
    PLAT_joy_virtual_axis(c, 0, 32767);
    pass();
    EXPECT_EQ(mnw.joy_raw_dat[0], 100.0f);    // the new one took the free first slot
    EXPECT_EQ(mnw.joy_raw_dat[1], -100.0f);
}

TEST_F(Joy, OnlyThreeControllersArePolled)
{
    int ids[4];
    for (int i = 0; i < 4; i++) {
        ids[i] = PLAT_joy_virtual_add(1, 0, 0);
        ASSERT_GE(ids[i], 0);
        PLAT_joy_virtual_axis(ids[i], 0, 3276 * (i + 1));
    }
    pass();
    for (int i = 0; i < 3; i++) EXPECT_NEAR(mnw.joy_raw_dat[i], 10.0f * (i + 1), 0.01f) << i;
    EXPECT_EQ(mnw.joy_raw_dat[3], 0.0f);
}

TEST_F(Joy, TheMouseYokeTogglesNearItsReferenceAndAMovingStickEndsIt)
{
    mnw.mx = 512.0f + 150.0f;
    mnw.my = 384.0f;
    mnw.mouse_clicked = 1;
    pass();
    EXPECT_EQ(mnw.mouse_is_joy, 0);             // 150 units away: no toggle
    mnw.mx = 512.0f + 100.0f;
    mnw.my = 384.0f - 100.0f;                   // edges included
    pass();
    EXPECT_EQ(mnw.mouse_is_joy, 1);
    mnw.mouse_clicked = 0;

    mnw.mx = 512.0f + 50.0f;
    mnw.my = 384.0f + 30.0f;
    pass();
    EXPECT_EQ(moved[2], 1);
    EXPECT_FLOAT_EQ(axes[2], 0.5f);
    EXPECT_EQ(moved[1], 1);
    EXPECT_FLOAT_EQ(axes[1], -0.3f);
    mnw.mx = 512.0f + 400.0f;                   // far right, even outside the window
    pass();
    EXPECT_FLOAT_EQ(axes[2], 1.0f);

    // In the forward cockpit view the head-up display centre is the reference.
    ren.view_type_act = 1500;
    veh[0].HUD_ctr_x = 300.0f;
    veh[0].HUD_ctr_y[0] = 500.0f;
    mnw.look_up = 100.0f;
    mnw.mx = 320.0f;
    mnw.my = 400.0f;
    pass();
    EXPECT_FLOAT_EQ(axes[2], 0.2f);
    EXPECT_FLOAT_EQ(axes[1], 0.0f);

    mnw.top_win = 8;                            // a screen: the mouse is the mouse
    moved[1] = moved[2] = 1;
    pass();
    EXPECT_EQ(moved[2], 0);
    mnw.top_win = 0;

    const int id = PLAT_joy_virtual_add(1, 0, 0);
    ASSERT_GE(id, 0);
    mnw.joy_AXIS_use[0] = 3;
    pass();
    PLAT_joy_virtual_axis(id, 0, 5000);
    pass();
    EXPECT_EQ(mnw.has_joy, 1);
    EXPECT_EQ(mnw.mouse_is_joy, 0);
    mnw.mouse_clicked = 1;
    mnw.mx = 300.0f;
    mnw.my = 400.0f;
    pass();
    EXPECT_EQ(mnw.mouse_is_joy, 0);             // for good
}

TEST(Fire, SingleFireOncePerPress)
{
    stop_fire();
    EXPECT_EQ(in_single_fire(), 0);
    start_fire();
    EXPECT_EQ(in_contin_fire(), 1);
    EXPECT_EQ(in_single_fire(), 1);
    EXPECT_EQ(in_single_fire(), 0);
    stop_fire();
    EXPECT_EQ(in_single_fire(), 0);
    start_fire();
    EXPECT_EQ(in_single_fire(), 1);
}
