// The transponder heads through the panel pass, with the world update's wink step: the
// code by windows, knob and keypad, the mode switch, the ident in each mode and without a
// head, the reply lamp's brightness over an ident, power, and codes from outside.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "panel/gauges/panel_prims.h"
#include "panel/radios/transponder.h"
#include "shell/HL_TYPES.h"
#include "sim/world_in_flight.h"
#include "tests/panel/radios/radio_panel.h"

namespace {

class Xpndr : public RadioPanel {
protected:
    void SetUp() override
    {
        RadioPanel::SetUp();
        world_in_flight_forget();
        nav.transponder = 1200;
        set.tran_mode = 3;
        set.tran_ID = set.tran_lite = 0;
        set.tran_alpha = set.tran_wink_dur = 0.0f;
        mnw.totl_time = 100.0f;
        set.tran_wink_time = 100.0f;
        mnw.prd_FM = 0.0f;   // no random reply winks: only the ident's
    }
    // one frame dt on: the world's wink step, then the panel's acting pass
    static void frame(float dt = 0.01f)
    {
        mnw.totl_time += dt;
        update_world_in_flight();
        act();
    }
    // the four code digits as lettered on the slot, left to right
    static std::string code(const std::vector<std::string>& calls, std::initializer_list<float> xs, float y)
    {
        std::string s;
        for (float x : xs) s += text_at(calls, 0, x, y);
        return s;
    }
    // the reply lamp's alpha as drawn, -1 when not drawn
    static float lamp_alpha(const std::vector<std::string>& calls)
    {
        float r, g, b, a = 1.0f, lamp = -1.0f;
        const std::string bind = "bind " + std::to_string(PAN_layer_tex(2, 0));
        bool mine = false;
        for (const std::string& c : calls) {
            if (c.rfind("bind ", 0) == 0) mine = c == bind;
            if (sscanf(c.c_str(), "color4 %f %f %f %f", &r, &g, &b, &a) == 4) continue;
            if (sscanf(c.c_str(), "color3 %f %f %f", &r, &g, &b) == 3) a = 1.0f;
            if (mine && c.rfind("begin", 0) == 0) lamp = a;
        }
        return lamp;
    }
    // the panel's primitives leave blending on: the lamp must not turn it off
    static bool lamp_blended(const std::vector<std::string>& calls)
    {
        bool blend = true;
        const std::string bind = "bind " + std::to_string(PAN_layer_tex(2, 0));
        for (const std::string& c : calls) {
            if (c == "enable 0BE2") blend = true;
            if (c == "disable 0BE2") blend = false;
            if (c == bind) return blend;
        }
        return false;
    }
};

const std::initializer_list<float> windows_x = {-38, -15, 8, 31};

}  // namespace

TEST_F(Xpndr, TheWindowsStepTheirDigitWithinOctal)
{
    panel({239});
    nav.transponder = 1277;
    click(0, 32 + 4, -11 + 4);   // the units window's upper half
    EXPECT_EQ(nav.transponder, 1270);
    click(0, -37 - 4, -11 - 4);
    EXPECT_EQ(nav.transponder, 270);
    click(0, -37 - 4, -11 - 4);
    EXPECT_EQ(nav.transponder, 7270) << "0 down wraps to 7";
    EXPECT_EQ(code(draw(), windows_x, 10), "7270") << "a zero digit shows";
}

TEST_F(Xpndr, TheKnobHeadsCursorWrapsAndItsInnerKnobStepsTheDigit)
{
    panel({240});
    for (int k = 0; k < 3; k++) click(0, 16 + 10, -21 + 10);
    auto calls = draw();
    EXPECT_EQ(text_at(calls, 0, 5, 15), "_") << "on the units";
    click(0, 16 + 10, -21 + 10);
    EXPECT_EQ(text_at(draw(), 0, -25, 15), "_") << "wrapped to the thousands";
    click(0, 16 - 3, -21 - 3);
    EXPECT_EQ(nav.transponder, 200);
    EXPECT_EQ(code(draw(), {-25, -15, -5, 5}, 17), "0200");
}

TEST_F(Xpndr, AKeypadEntersSevenSevenZeroZeroAndComesBackToTheThousands)
{
    panel({241, 475});
    const float seven[2] = {-30, -19}, zero[2] = {-16, -19};
    click(0, -2, -19);   // CLR
    for (const float* k : {seven, seven, zero, zero}) click(0, k[0], k[1]);
    EXPECT_EQ(nav.transponder, 7700);
    auto calls = draw();
    EXPECT_EQ(code(calls, {27, 35, 43, 51}, 12), "7700");
    click(1, -41, 10);   // a 1 on the small keypad: the shared cursor is on the thousands
    EXPECT_EQ(nav.transponder, 1700);
    nav.transponder = 99999;   // from a console
    act();
    EXPECT_EQ(nav.transponder, 7777) << "held to an octal code";
    nav.transponder = -1;
    act();
    EXPECT_EQ(nav.transponder, 0);
}

TEST_F(Xpndr, TheModeSwitchMovesWithinItsHeadsModesAndStaysWithoutPower)
{
    panel({239});
    set.avionics = 0;
    click(0, 62 + 4, -2 + 4);
    click(0, 62 + 4, -2 + 4);
    EXPECT_EQ(set.tran_mode, 3) << "239's highest mode";
    auto calls = draw();
    EXPECT_EQ(code(calls, windows_x, 10), "") << "no code without power";
    set.tran_mode = 12;   // from outside
    calls = draw();
    const auto ov = overlays(calls);
    ASSERT_EQ(ov.size(), 1u);
    EXPECT_EQ(ov[0].frame, 3);
    click(0, 62 - 4, -2 - 4);
    EXPECT_EQ(set.tran_mode, 3);
    set.avionics = 1;
    set.tran_mode = 0;
    click(0, 32 + 4, -11 + 4);
    EXPECT_EQ(nav.transponder, 1200) << "off: the windows do nothing";
}

TEST_F(Xpndr, InStandbyAnIdentEndsAtOnceAndInTestItStays)
{
    panel({239});
    set.tran_mode = 1;
    hold(0, -68, 8);
    act();
    EXPECT_EQ(set.tran_ID, 0) << "the lamp cannot light: cleared in the same call";
    release();
    update_XPNDR(1);
    EXPECT_EQ(set.tran_ID, 1);
    act();
    EXPECT_EQ(set.tran_ID, 0) << "a key ident cleared by the next head call";

    set.tran_mode = 4;
    hold(0, -68, 8);
    frame();
    release();
    for (int k = 0; k < 1000; k++) frame();
    EXPECT_EQ(set.tran_lite, 1);
    EXPECT_EQ(set.tran_ID, 1) << "held lit, the ident stays";
}

TEST_F(Xpndr, AKeyIdentNeedsAvionicsAndEndsWithItsWinkWithoutAHead)
{
    set.avionics = 0;
    update_XPNDR(1);
    EXPECT_EQ(set.tran_ID, 0);
    EXPECT_FLOAT_EQ(set.tran_wink_time, 100.0f);
    set.avionics = 1;
    update_XPNDR(1);
    EXPECT_EQ(set.tran_ID, 1);
    float ended = 0;
    for (int k = 0; k < 600 && !ended; k++) {
        frame();
        if (!set.tran_ID) ended = mnw.totl_time - 100.0f;
    }
    EXPECT_NEAR(ended, 4.81f, 0.02f) << "the world update ends it with the lamp";
}

TEST_F(Xpndr, TheReplyLampIsDimWhileHeldThenFullThenOut)
{
    panel({239});
    hold(0, -68, 8);
    for (int k = 0; k < 50; k++) frame();
    // 0.04 at the instant of the press; the frame's wink step runs before the panel
    // refreshes the ident, one frame period earlier
    const auto held = draw();
    EXPECT_NEAR(lamp_alpha(held), 0.04f + 4 * 0.01f, 1e-3f) << "held";
    EXPECT_TRUE(lamp_blended(held));
    release();
    const float t0 = mnw.totl_time;
    float full = -1, out = -1;
    while (mnw.totl_time - t0 < 6.0f) {
        frame();
        const float a = lamp_alpha(draw());
        if (full < 0 && a >= 1.0f) full = mnw.totl_time - t0;
        if (out < 0 && a < 0.0f) out = mnw.totl_time - t0;
    }
    EXPECT_GT(full, 0.0f);
    EXPECT_LE(full, 0.24f + 0.011f);
    EXPECT_NEAR(out, 4.81f, 0.02f);
    EXPECT_EQ(set.tran_ID, 0);
}
