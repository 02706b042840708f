// The console's radio stack, knobs and autopilot keys: tuning steps and swaps, the
// wrap of courses and the ADF, the selections' rounding, and the report counter an
// outside owner of the autopilot reads.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "io/console_link.h"
#include "shell/HL_TYPES.h"
#include "tests/shell/input_callbacks.h"

static std::vector<std::string> reached;
void update_dashbool(int type, int en) { reached.push_back("d" + std::to_string(type) + "." + std::to_string(en)); }
void update_XPNDR(int press) { reached.push_back("x" + std::to_string(press)); }
// The GPS's own keys are linked in with the FMS that calls them: its calls are heard
// through the linker's wrapper (tests/io/CMakeLists.txt).
void wrap_update_GPS(int code) __asm__("__wrap__Z10update_GPSi");
void wrap_update_GPS(int code) { reached.push_back("g" + std::to_string(code)); }

namespace {

class Radios : public ::testing::Test {
protected:
    void SetUp() override
    {
        memset(&mnw, 0, sizeof mnw);
        memset(&set, 0, sizeof set);
        memset(&net, 0, sizeof net);
        memset(&nav, 0, sizeof nav);
        for (int k = 0; k < MNW_KEYS; k++) mnw.key[k] = (char)(33 + k);
        reached.clear();
        test_keys.clear();
        PFC_radio_channel(0xE6, 0x09);   // the test button up, as at start
        reached.clear();
        net.last_PFC_auto_button_input = 0;
    }
};

TEST_F(Radios, TuningStepsSwapsAndTheAdfWrap)
{
    nav.NfreqSTDBY[0] = 11170;
    nav.Nfreq[0] = 10800;
    PFC_radio_channel(0xE1, 0x03);
    EXPECT_EQ(nav.NfreqSTDBY[0], 11270);
    PFC_radio_channel(0xE1, 0x01);   // only the down byte swaps
    EXPECT_EQ(nav.Nfreq[0], 10800);
    PFC_radio_channel(0xF1, 0x01);
    EXPECT_EQ(nav.Nfreq[0], 11270);
    EXPECT_EQ(nav.NfreqSTDBY[0], 10800);
    PFC_radio_channel(0xE2, 0x02);
    EXPECT_EQ(nav.audio_sel, 11);

    nav.NfreqSTDBY[2] = 990;
    PFC_radio_channel(0xE5, 0x03);
    EXPECT_EQ(nav.NfreqSTDBY[2], 10);
    nav.NfreqSTDBY[2] = 5;
    PFC_radio_channel(0xF5, 0x04);
    PFC_radio_channel(0xF5, 0x04);
    EXPECT_EQ(nav.NfreqSTDBY[2], 3);
    nav.NfreqSTDBY[2] = 0;
    PFC_radio_channel(0xF5, 0x04);
    EXPECT_EQ(nav.NfreqSTDBY[2], 999);

    nav.transponder = 1200;
    PFC_radio_channel(0xE7, 0x05);   // thousands digit up
    EXPECT_EQ(nav.transponder, 2200);
    PFC_radio_channel(0xF7, 0x09);
    EXPECT_EQ(reached, (std::vector<std::string>{"x1"}));
}

TEST_F(Radios, HeadingCoursesAndSelectionsWrapAndRound)
{
    struct { float from; int c, v; float want; } hdg[] = {
        {359.0f, 0xE8, 0x12, 2.0f}, {360.0f, 0xE8, 0x02, 1.0f}, {0.0f, 0xF8, 0x02, 359.0f},
        {359.5f, 0xE8, 0x02, 0.5f}, {359.0f, 0xE8, 0x02, 360.0f},
    };
    for (auto& h : hdg) {
        nav.hdg_hold_mag = h.from;
        PFC_radio_channel(h.c, h.v);
        EXPECT_FLOAT_EQ(nav.hdg_hold_mag, h.want) << h.from;
    }
    nav.HSIsel = 2;                  // the HSI course knob follows the GPS
    PFC_radio_channel(0xE8, 0x14);
    EXPECT_EQ(nav.OBS_mag[4], 3.0f);
    EXPECT_EQ(nav.OBS_mag[0], 0.0f);
    nav.card_psi_mag[2] = 10.0f;     // the ADF card knob turns the other way
    PFC_radio_channel(0xF8, 0x00);
    EXPECT_EQ(nav.card_psi_mag[2], 11.0f);

    struct { float from; int c; float want; } alt[] = {{3550.0f, 0xE9, 3700.0f}, {-150.0f, 0xF9, -300.0f}};
    for (auto& a : alt) {
        nav.alt_hold_ft_dial = a.from;
        PFC_radio_channel(a.c, 0x0F);
        EXPECT_EQ(nav.alt_hold_ft_dial, a.want) << a.from;
    }
    PFC_radio_channel(0xE9, 0x0A);   // passes a code the GPS selector ignores
    EXPECT_EQ(reached, (std::vector<std::string>{"g-3"}));
}

TEST_F(Radios, AutopilotKeysActOnlyWithoutAnOutsideOwnerButAlwaysReport)
{
    PFC_radio_channel(0xF6, 0x00);
    EXPECT_EQ(nav.mode_fdir, 1);
    EXPECT_EQ(net.last_PFC_auto_button_input, 101);
    nav.mode_fdir = 2;
    PFC_radio_channel(0xF6, 0x00);   // 2 -> 0 also switches the autopilot off
    EXPECT_EQ(nav.mode_fdir, 0);
    EXPECT_EQ(test_keys, (std::vector<std::pair<int, int>>{{2, 33 + 9}}));
    EXPECT_EQ(net.last_PFC_auto_button_input, 201);

    net.extern_PFC_auto_mode_display = 1;
    net.last_PFC_auto_button_input = 412;
    PFC_radio_channel(0xF6, 0x00);
    EXPECT_EQ(nav.mode_fdir, 0);
    EXPECT_EQ(net.last_PFC_auto_button_input, 501);
    net.last_PFC_auto_button_input = 905;
    PFC_radio_channel(0xF6, 0x05);   // past 900 the hundreds start again at 0
    EXPECT_EQ(net.last_PFC_auto_button_input, 8);

    // The test button is worked even with an owner, and runs the test on every message.
    PFC_radio_channel(0xF6, 0x09);
    PFC_radio_channel(0x10, 0x10);
    EXPECT_EQ(reached, (std::vector<std::string>{"d455.0", "d455.0"}));
    PFC_radio_channel(0xE6, 0x09);
    reached.clear();
    PFC_radio_channel(0x10, 0x10);
    EXPECT_TRUE(reached.empty());
}

TEST_F(Radios, CentreConsoleSwitchBits)
{
    mnw.eq_pfc_center_con = 1;
    struct { int arm_before; int want; } cases[] = {{0, 23}, {1, 15}};
    for (auto& c : cases) {
        nav.mode_thro = 10;
        set.yaw_damper_on = 0;
        set.ice_all = 1;
        net.last_PFC_auto_button_input = 0;
        PFC_radio_channel(0x9C, c.arm_before ? 0x01 : 0x00);   // sets the arm state
        nav.mode_thro = 10;
        net.last_PFC_auto_button_input = 0;
        PFC_radio_channel(0x9C, 0x0C);
        EXPECT_EQ(set.yaw_damper_on, 1);
        EXPECT_EQ(nav.mode_thro, 9);
        EXPECT_EQ(set.ice_all, 0);
        EXPECT_EQ(net.last_PFC_auto_button_input, 100 + c.want) << c.arm_before;
    }
}

}  // namespace
