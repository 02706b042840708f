// The console's flight controls and switches, decoded byte by byte: lever and yoke
// scaling, toe brakes, the trim switch's rate, reverse levers, starters and switches.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "io/console_link.h"
#include "shell/HL_TYPES.h"
#include "tests/shell/input_callbacks.h"

static std::vector<std::string> reached;
void update_trims(int code, int) { reached.push_back("t" + std::to_string(code)); }
void update_dashbool(int type, int en) { reached.push_back("d" + std::to_string(type) + "." + std::to_string(en)); }
void update_XPNDR(int press) { reached.push_back("x" + std::to_string(press)); }
void PFC_radio_channel(int, int) {}
void update_rocket(int, int, float) {}   // with update_trims: the one object they share

namespace {

class Controls : public ::testing::Test {
protected:
    void SetUp() override
    {
        memset(&mnw, 0, sizeof mnw);
        memset(&set, 0, sizeof set);
        memset(&net, 0, sizeof net);
        memset(&nav, 0, sizeof nav);
        memset(&flt[0], 0, sizeof flt[0]);
        memset(&veh[0], 0, sizeof veh[0]);
        for (int k = 0; k < MNW_KEYS; k++) mnw.key[k] = (char)(33 + k);
        for (int a = 0; a < 3; a++) mnw.joy_power_rat[a] = 1.0f;   // the linear response
        mnw.eq_cirrusII_fun = 1;
        veh[0].num_engines = 2;
        veh[0].throt_max_FWD = 1.0f;
        veh[0].throt_max_REV = 0.6f;
        mnw.totl_time = 100.0f;
        reached.clear();
        test_keys.clear();
        test_menu_picks.clear();
        PFC_pass_start();
    }
    void calibrate(int ch, float lo, float hi)
    {
        mnw.PFC_thro_min[ch] = lo;
        mnw.PFC_thro_max[ch] = hi;
    }
    // One pass's bytes as the reader hands them on: each pair, then the byte alone.
    void bytes(const std::vector<int>& b)
    {
        PFC_pass_start();
        for (size_t i = 0; i < b.size(); i++) {
            if (i + 1 < b.size()) PFC_2_channel(b[i], b[i + 1]);
            PFC_1_channel(b[i]);
        }
    }
};

TEST_F(Controls, LeverScalingWithCalibrationAndInTheTrainingEdition)
{
    calibrate(0, 20.0f, 230.0f);
    struct { int raw; float want; } cal[] = {{230, 0.0f}, {20, 1.0f}, {125, 0.5f}, {225, 0.0f}, {0, 1.0f}, {255, 0.0f}};
    for (auto& c : cal) {
        PFC_2_channel(0x85, c.raw);   // type 1: channel 0 is throttle 1
        EXPECT_NEAR(flt[0].CONT_thro_ref[0], c.want, 1e-5f) << c.raw;
    }
    mnw.is_tarnwell = 1;
    struct { int raw; float want; } trn[] = {{0, 1.0f}, {63, 64.0f / 127.0f}, {127, 0.0f}, {200, 0.0f}};
    for (auto& c : trn) {
        PFC_2_channel(0x85, c.raw);
        EXPECT_NEAR(flt[0].CONT_thro_ref[0], c.want, 1e-5f) << c.raw;
    }
    mnw.is_tarnwell = 0;
    calibrate(0, 50.0f, 50.0f);       // never calibrated: the middle
    PFC_2_channel(0x85, 200);
    EXPECT_EQ(flt[0].CONT_thro_ref[0], 0.5f);
    calibrate(0, 230.0f, 20.0f);      // minimum above maximum: still within 0..1
    PFC_2_channel(0x85, 100);
    EXPECT_GE(flt[0].CONT_thro_ref[0], 0.0f);
    EXPECT_LE(flt[0].CONT_thro_ref[0], 1.0f);
}

TEST_F(Controls, CalibrationGrowsOnlyOnTheResponseTab)
{
    mnw.PFC_thro_min[4] = 9999.9f;
    mnw.PFC_thro_max[4] = -9999.9f;
    PFC_2_channel(0x83, 40);
    EXPECT_EQ(mnw.PFC_thro_min[4], 9999.9f);
    mnw.top_win = 14;
    set.joyW_tab = 1;
    for (int v : {40, 200, 0x7B, 90}) PFC_2_channel(0x83, v);   // 0x7B is no reading on channel 4
    EXPECT_EQ(mnw.PFC_thro_min[4], 40.0f);
    EXPECT_EQ(mnw.PFC_thro_max[4], 200.0f);
}

TEST_F(Controls, YokeRudderAndToeBrakes)
{
    calibrate(7, 0.0f, 254.0f);
    struct { int raw; float want; } pitch[] = {{127, 0.0f}, {254, 1.0f}, {0, -1.0f}};
    for (auto& c : pitch) {
        PFC_2_channel(0x81, c.raw);
        EXPECT_NEAR(mnw.YK_ptch, c.want, 1e-5f) << c.raw;
    }
    net.getting_ptch = 1;             // a peer flies the pitch
    PFC_2_channel(0x81, 127);
    EXPECT_NEAR(mnw.YK_ptch, -1.0f, 1e-5f);

    calibrate(8, 0.0f, 254.0f);
    PFC_2_channel(0x82, 254);         // rudder without pedals fitted: ignored
    EXPECT_EQ(mnw.YK_hdng, 0.0f);
    mnw.eq_ped_wibrk = mnw.eq_pfc_pedals = 1;
    PFC_2_channel(0x82, 254);
    EXPECT_NEAR(mnw.YK_hdng, 1.0f, 1e-5f);
    struct { int raw; float want; } toe[] = {{0, 1.0f}, {128, 0.0f}, {64, 0.5f}, {255, 0.0f}};
    for (auto& c : toe) {
        PFC_2_channel(0x86, c.raw);
        PFC_2_channel(0x8A, c.raw);
        EXPECT_NEAR(flt[0].l_brake_add, c.want, 1e-5f) << c.raw;
        EXPECT_NEAR(flt[0].r_brake_add, c.want, 1e-5f) << c.raw;
    }
}

TEST_F(Controls, AValueEqualToAChannelCodeIsAlsoAChannelByte)
{
    calibrate(0, 0.0f, 200.0f);
    calibrate(1, 0.0f, 200.0f);
    bytes({0x89, 0x85, 0x64});        // channel 1 = 0x85, then channel 0 = 0x64 (100)
    EXPECT_NEAR(flt[0].CONT_thro_ref[0], 0.5f, 1e-5f);
}

TEST_F(Controls, TrimSwitchStepsPerByteUpTo199APass)
{
    mnw.puff20 = 1;
    bytes({0xD1, 0x00, 0x00});
    EXPECT_EQ(reached, (std::vector<std::string>(3, "t24")));
    reached.clear();
    bytes(std::vector<int>(1000, 0x00));   // still held: a backlog after a stall
    EXPECT_EQ(reached.size(), 199u);
    reached.clear();
    mnw.puff20 = 0;
    bytes({0x00, 0x00});
    EXPECT_TRUE(reached.empty());
    mnw.puff20 = 1;
    bytes({0xC1, 0x00});
    EXPECT_TRUE(reached.empty());
}

TEST_F(Controls, TwinJetReverseLever)
{
    mnw.eq_cirrusII_fun = 11;
    for (int ch = 0; ch < 6; ch++) calibrate(ch, 0.0f, 200.0f);
    PFC_2_channel(0x89, 190);         // throttle 1 at 0.05
    PFC_2_channel(0x84, 100);         // reverse lever 1 at 0.5
    EXPECT_EQ(flt[0].CONT_prop_mode[0], 3);
    EXPECT_NEAR(flt[0].CONT_thro_ref[0], 1.0f - 0.5f * 0.6f, 1e-5f);
    PFC_2_channel(0x84, 200);         // reverse lever stowed: forward again
    PFC_2_channel(0x89, 100);
    EXPECT_EQ(flt[0].CONT_prop_mode[0], 1);
    EXPECT_NEAR(flt[0].CONT_thro_ref[0], 0.5f, 1e-5f);
}

TEST_F(Controls, StartersSwitchesAndTheRadioOnlyConsole)
{
    mnw.eq_pfc_center_con = 1;
    PFC_2_channel(0x92, 0x19);        // engine 2's starter switch held
    mnw.totl_time = 105.0f;
    PFC_2_channel(0x10, 0x10);        // any later message keeps it cranking
    EXPECT_EQ(set.start_time[1], 106.0f);
    PFC_2_channel(0x92, 0x15);
    mnw.totl_time = 110.0f;
    PFC_2_channel(0x10, 0x10);
    EXPECT_EQ(set.start_time[1], 106.0f);

    mnw.eq_pfc_center_con = 0;
    veh[0].engn_type[0] = 2;          // a turbine: ten seconds of starter
    PFC_2_channel(0x92, 0x01);
    EXPECT_EQ(set.start_time[0], 120.0f);

    flt[0].gear_handle = 1;
    bytes({0xD2, 0xC2});              // the switch down with the handle down: it acts once
    EXPECT_EQ(reached, (std::vector<std::string>{"d20.0"}));

    mnw.eq_pfc_cirrus = 1;
    bytes({0xB5, 0xB5, 0xB5, 0xDC, 0x9A, 0x05});   // a steady pause stream toggles once
    EXPECT_EQ(test_keys, (std::vector<std::pair<int, int>>{{2, 33}}));
    EXPECT_EQ(set.avionics, 1);
    EXPECT_EQ(flt[0].bea_lite, 1);
    EXPECT_EQ(flt[0].lan_lite, 1);
    EXPECT_EQ(flt[0].nav_lite, 0);

    bytes({0xD5});                    // the brake button holds the brakes a second
    EXPECT_EQ(flt[0].parkbrake, 1.0f);
    mnw.totl_time += 1.5f;
    bytes({0x00});
    EXPECT_EQ(flt[0].parkbrake, 0.0f);

    mnw.eq_cirrusII_fun = 12;         // radio stack only: no flight controls
    calibrate(0, 0.0f, 200.0f);
    flt[0].CONT_thro_ref[0] = 0.3f;
    PFC_2_channel(0x85, 0);
    EXPECT_EQ(flt[0].CONT_thro_ref[0], 0.3f);
    // nor switches: its one-byte messages are no gear, brake, pause or trim
    reached.clear();
    test_keys.clear();
    flt[0].parkbrake = 0.0f;
    bytes({0xD2, 0xC2, 0xB5, 0xD5, 0xD0});
    EXPECT_EQ(reached, std::vector<std::string>{});
    EXPECT_EQ(test_keys, (std::vector<std::pair<int, int>>{}));
    EXPECT_EQ(flt[0].parkbrake, 0.0f);
}

}  // namespace
