// The pilot-input mover on records set up in code, its axes from a virtual controller:
// who owns the throttle axis, the yoke limits, and the computer pilot's set-ups.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include "io/joystick.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/platform/joystick.h"
#include "sim/sim_services.h"
#include "world/planet_nav.h"
#include "world/world_lists.h"

// Cases plant values in the program's global flight, aircraft, navigation and network records, run
// the mover with update_with_fullsim1(0), and read the results back from the same records. SetUp
// rebuilds that shared state before each case and plugs in a three-axis virtual controller. Cases
// about levers go through axis(), which moves one raw axis and then runs a frame; the others write
// the records and call the mover directly. ComputerPilot builds on the same fixture with the
// computer pilot switched on and one airport with one runway, so its cases need no controller
// input.
class PilotInput : public ::testing::Test {
protected:
    int stick = -1;
    float raw[3] = {};
    void SetUp() override
    {
        // The records are globals that outlive a case, so they are zeroed first; defaults and
        // planet specs are filled in only afterwards, or the clearing could wipe them.
        memset(&mnw, 0, sizeof mnw);
        memset(&set, 0, sizeof set);
        memset(&net, 0, sizeof net);
        memset(&nav, 0, sizeof nav);
        memset(&msc, 0, sizeof msc);
        memset(veh, 0, sizeof veh);
        memset(flt, 0, sizeof flt);
        CON_set_defaults();
        set_planet_specs(0);
        mnw.prd_FM = 0.02f;
        // 9 is the mode the cases start from; the engaged modes they set or expect are 10, 11 and
        // 15.
        nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
        veh_struct& v = veh[0];
        v.num_engines = v.num_thrustpoints = 2;
        v.throt_max_FWD = 1.0f;
        v.throt_max_REV = 0.5f;
        for (int e = 0; e < 2; e++) flt[0].CONT_prop_mode[e] = 1;
        for (int i = 0; i < MNW_AXES; i++) {
            mnw.lo_raw_dat[i] = -100.0f;
            mnw.hi_raw_dat[i] = 100.0f;
            // The index wraps at three while the loop runs over MNW_AXES, so the same three
            // entries are rewritten with 1.
            mnw.joy_power_rat[i % 3] = 1.0f;
        }
        mnw.joy_AXIS_use[0] = 4;   // the throttle lever
        JOY_init();
        stick = PLAT_joy_virtual_add(3, 0, 0);
        ASSERT_GE(stick, 0);
    }
    // Each case plugs in its own controller: the last one's must not take slot 0.
    void TearDown() override
    {
        // A failed SetUp can leave stick negative, with nothing to unplug.
        if (stick >= 0) PLAT_joy_virtual_remove(stick);
        JOY_close();
    }
    // Moves raw axis i to ratio r of its range and runs one frame of the mover.
    void axis(int i, float r)
    {
        // Ratio 0 becomes -32767, 0.5 becomes 0 and 1 becomes 32767. Rounding to whole steps (0.25
        // gives -16384) is one reason the lever checks allow a small tolerance.
        PLAT_joy_virtual_axis(stick, i, (int)lroundf((-1.0f + 2.0f * r) * 32767.0f));
        update_with_fullsim1(0);
    }
};

TEST_F(PilotInput, TheYokeLeavesWithinItsLimitsFromAnySource)
{
    struct { float in, out; } cases[] = {{1.4f, 1.0f}, {-2.0f, -1.0f}, {0.3f, 0.3f}};
    for (auto& c : cases) {
        mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = c.in;
        update_with_fullsim1(0);
        EXPECT_EQ(mnw.YK_ptch, c.out);
        EXPECT_EQ(mnw.YK_roll, c.out);
        EXPECT_EQ(mnw.YK_hdng, c.out);
    }
    msc.ai_flys = 1;
    flt[0].y_agl_mtr = 500.0f;
    flt[0].m_fuel[0] = 50.0f;   // with empty tanks it would refuel and restart the flight
    mnw.YK_ptch = 1.4f;   // the computer pilot only decays it
    update_with_fullsim1(0);
    EXPECT_EQ(mnw.YK_ptch, 1.0f);
}

TEST_F(PilotInput, AnEngagedPoweredAutothrottleIgnoresTheLeverUntilThePowerFails)
{
    // Battery, bus voltage and inverter supply the power, and the first lever move shows that the
    // lever works before the autothrottle is engaged.
    set.battery = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    set.inverter[0] = 1;
    nav.mode_fdir = 1;
    axis(0, 0.3f);
    ASSERT_NEAR(flt[0].CONT_thro_ref[0], 0.3f, 1e-3f);
    nav.mode_thro = 10;
    axis(0, 1.0f);
    // The lever jumps from 0.3 to 1.0. A limit of 0.5 leaves room for a small step by the
    // autothrottle but fails if the lever gets through.
    EXPECT_LT(flt[0].CONT_thro_ref[0], 0.5f);   // the autothrottle's own step at most
    flt[0].fail_stat[44] = 6;                   // the electrical system
    axis(0, 0.9f);
    EXPECT_NEAR(flt[0].CONT_thro_ref[0], 0.9f, 1e-3f);
    EXPECT_NEAR(flt[0].CONT_thro_ref[1], 0.9f, 1e-3f);
}

TEST_F(PilotInput, TheCollectiveTakesTheThrottleAxisUntilAnAxisIsAssignedToIt)
{
    veh_struct& v = veh[0];
    v.has_collective = 1;
    v.collective_en = 0;
    v.prop_type[0] = 3;
    v.min_pitch[0] = 2.0f;
    v.max_pitch[0] = 12.0f;
    // 0.42 matches no lever position used here, so an unchanged value proves the lever left the
    // throttles alone.
    flt[0].CONT_thro_ref[0] = flt[0].CONT_thro_ref[1] = 0.42f;
    axis(0, 0.0f);
    axis(0, 0.25f);
    // The pitch runs against the lever, from 12 degrees at 0 to 2 at full: a quarter of the 10
    // degree range takes it to 9.5.
    EXPECT_NEAR(flt[0].POINT_pitch_deg_ref[0], 12.0f - 0.25f * 10.0f, 1e-3f);
    EXPECT_NEAR(flt[0].CONT_thro_ref[0], 0.42f, 1e-3f);
    EXPECT_NEAR(flt[0].CONT_thro_ref[1], 0.42f, 1e-3f);

    mnw.joy_AXIS_use[2] = 5;   // a collective axis of its own
    axis(0, 0.6f);
    EXPECT_NEAR(flt[0].CONT_thro_ref[0], 0.6f, 1e-3f);
    EXPECT_NEAR(flt[0].POINT_pitch_deg_ref[0], 9.5f, 1e-3f);
    axis(2, 1.0f);
    EXPECT_NEAR(flt[0].POINT_pitch_deg_ref[0], 2.0f, 1e-3f);
}

TEST_F(PilotInput, AGlidersThrottleAxisFliesItsSpeedBrakesReversed)
{
    veh[0].num_engines = 0;
    veh[0].num_thrustpoints = 0;
    struct { float lever, sbrk; } cases[] = {{1.0f, 0.0f}, {0.25f, 0.75f}, {0.0f, 1.0f}};
    for (auto& c : cases) {
        axis(0, c.lever);
        EXPECT_NEAR(flt[0].sbrk_rqst, c.sbrk, 1e-5f) << c.lever;
    }
    mnw.joy_AXIS_use[1] = 13;   // a speed-brake axis: the lever is nobody's now
    axis(0, 0.5f);
    // The 1.0 is left from the last case above; a lever still in charge would have given 0.5.
    EXPECT_NEAR(flt[0].sbrk_rqst, 1.0f, 1e-5f);
    axis(1, 0.2f);
    EXPECT_NEAR(flt[0].sbrk_rqst, 0.8f, 1e-5f);
}

TEST_F(PilotInput, ARunningFadecIgnoresTheCommonLeverButNotItsOwn)
{
    veh[0].has_FADECswitch = 1;
    // Only the first engine's FADEC is on, so the second shows what the common lever does in the
    // same frame.
    set.fadec_on[0] = 1;
    flt[0].CONT_thro_ref[0] = 0.2f;
    axis(0, 0.7f);
    EXPECT_NEAR(flt[0].CONT_thro_ref[0], 0.2f, 1e-3f);
    EXPECT_NEAR(flt[0].CONT_thro_ref[1], 0.7f, 1e-3f);
    mnw.joy_AXIS_use[1] = 15;   // engine 1's own lever
    axis(1, 0.8f);
    EXPECT_NEAR(flt[0].CONT_thro_ref[0], 0.8f, 1e-3f);
    flt[0].fail_stat[130] = 6;  // its FADEC failed: the common lever again
    axis(0, 0.1f);
    EXPECT_NEAR(flt[0].CONT_thro_ref[0], 0.1f, 1e-3f);
}

TEST_F(PilotInput, APeerOwnsTheYokeAxesItSupplies)
{
    mnw.joy_AXIS_use[1] = 1;
    mnw.joy_AXIS_use[2] = 2;
    net.getting_ptch = 1;
    mnw.YK_ptch = 0.1f;
    axis(1, 1.0f);
    axis(2, 1.0f);
    // Pitch keeps its planted 0.1 exactly, while roll, which the peer does not supply, still
    // follows its axis.
    EXPECT_EQ(mnw.YK_ptch, 0.1f);
    EXPECT_NEAR(mnw.YK_roll, 1.0f, 1e-3f);
    net.getting_rawjoy = 1;
    axis(2, 0.5f);
    // Centring the axis would bring roll to 0; it stays at 1 once the peer supplies the raw
    // joystick.
    EXPECT_NEAR(mnw.YK_roll, 1.0f, 1e-3f);
}

class ComputerPilot : public PilotInput {
protected:
    void SetUp() override
    {
        // The base set-up must come first, since it zeroes msc and flt, which are filled in below.
        PilotInput::SetUp();
        msc.ai_flys = 1;
        vec_apt.clear();
        vec_apt.emplace_back();
        vec_apt[0].rwy.emplace_back();
        vec_apt[0].rwy[0].psi_true = 5.0f;   // across north from 355
        msc.ai_apt_wrl_use = 0;
        flt[0].terrain_y_cg = 300.0f;
        flt[0].m_fuel[0] = 100.0f;
    }
};

TEST_F(ComputerPilot, OnTheGroundItSetsUpTheTakeOffEveryFrameAndSteersTheShortWay)
{
    flt_struct& f = flt[0];
    // The expected rudder fits half the degrees from true heading to runway, taken the short way
    // and clipped to 1 either side. From 355 to 5 is +10, so 1; from 4 it is +1, so 0.5. Magnetic
    // 0 with variation -8 is true 8, so -3 and full left. Airport indices 7 and -1 lie outside the
    // one-entry list and give no rudder.
    struct { float psi_mag, mag_var; int apt; float rudder; } cases[] = {
        {355.0f, 0.0f, 0, 1.0f}, {15.0f, 0.0f, 0, -1.0f}, {4.0f, 0.0f, 0, 0.5f},
        {0.0f, -8.0f, 0, -1.0f}, {123.0f, 0.0f, 7, 0.0f}, {123.0f, 0.0f, -1, 0.0f}};
    for (auto& c : cases) {
        f.y_agl_mtr = 0.0f;
        f.psi_act_mag = c.psi_mag;
        env.mag_var = c.mag_var;
        msc.ai_apt_wrl_use = c.apt;
        // Each pass undoes the take-off settings, so the checks hold only if that very frame makes
        // them again.
        f.flap_rqst = 0.0f;
        f.gear_handle = 0;
        f.parkbrake = 1.0f;
        nav.mode_hdng = 9;
        update_with_fullsim1(0);
        EXPECT_FLOAT_EQ(mnw.YK_hdng, c.rudder) << c.psi_mag << " " << c.mag_var << " " << c.apt;
        EXPECT_EQ(nav.mode_hdng, 11);
        EXPECT_EQ(nav.mode_alt_, 9);
        EXPECT_EQ(nav.mode_thro, 9);
        EXPECT_FLOAT_EQ(mnw.YK_ptch, 0.2f);
        EXPECT_FLOAT_EQ(f.flap_rqst, 0.33f);
        EXPECT_EQ(f.gear_handle, 1);
        EXPECT_EQ(f.parkbrake, 0.0f);
        EXPECT_FLOAT_EQ(f.CONT_thro_ref[1], 1.0f);
        EXPECT_NEAR(nav.alt_hold_ft_use, 300.0f * con.mtrstoft + 1000.0f, 0.01f);
    }
}

TEST_F(ComputerPilot, AirborneItHoldsAtLeast3000FeetAboveTheGround)
{
    flt_struct& f = flt[0];
    f.y_agl_mtr = 400.0f;
    // About 984 ft, which puts the permitted altitudes between roughly 3,984 and 5,984 ft.
    const float ground_ft = 300.0f * con.mtrstoft;
    mnw.totl_time = 40.0f;
    update_with_fullsim1(0);   // engaging the altitude mode takes the dial once
    for (int i = 0; i < 30; i++) {   // a draw every 30-120 s
        mnw.totl_time = 100.0f + i * 60.0f;
        update_with_fullsim1(0);
        EXPECT_GE(nav.alt_hold_ft_use, ground_ft + 3000.0f - 0.01f);
        EXPECT_LE(nav.alt_hold_ft_use, ground_ft + 5000.0f + 0.01f);
        EXPECT_GE(nav.hdg_hold_mag, 0.0f);
        EXPECT_LE(nav.hdg_hold_mag, 360.0f);
    }
    // About 3,484 ft, below the floor, must be raised to 3,984 in a single frame.
    nav.alt_hold_ft_use = ground_ft + 2500.0f;   // as a low draw would give
    mnw.totl_time += 1.0f;
    update_with_fullsim1(0);
    EXPECT_NEAR(nav.alt_hold_ft_use, ground_ft + 3000.0f, 0.01f);
    EXPECT_EQ(nav.mode_alt_, 15);
    EXPECT_EQ(f.gear_handle, 0);
    EXPECT_EQ(f.flap_rqst, 0.0f);
}

TEST_F(ComputerPilot, TheThrottleHoldsTheCruiseSpeed)
{
    flt_struct& f = flt[0];
    f.y_agl_mtr = 400.0f;
    veh[0].Vno_kts = 150.0f;
    f.AV_sig_kts = 170.0f;
    for (int i = 0; i < 10; i++) update_with_fullsim1(0);
    const float fast = f.CONT_thro_ref[0];
    // At 20 kt too fast the throttle loses 0.2 % a frame from full: 0.998 to the tenth power is
    // about 0.980.
    EXPECT_NEAR(fast, powf(1.0f - 0.002f, 10.0f), 1e-4f);
    f.AV_sig_kts = 120.0f;
    // Now 30 kt too slow, the throttle must climb back and stop at exactly 1.
    for (int i = 0; i < 50; i++) update_with_fullsim1(0);
    EXPECT_FLOAT_EQ(f.CONT_thro_ref[0], 1.0f);
}
