// Engine controls (limits, lever detents, FADEC predicates) and the engine automation
// stage of the autopilot step. Floating-point traps are on in every case.
#include <gtest/gtest.h>

#include <cmath>
#include "flightmodel/engine_controls.h"
#include "shell/HL_TYPES.h"
#include "tests/flightmodel/fm_fixture.h"
#include "tests/flightmodel/prop_fixture.h"

class Controls : public ::testing::Test {
protected:
    void SetUp() override
    {
        FM_setup(0.0);
        mnw.prd_FM = 0.02f;
        nav.mode_thro = 9;
        FM_traps_on();
    }
    void TearDown() override { FM_traps_off(); }
};

TEST_F(Controls, RequestsAreHeldInTheAircraftsLimits)
{
    PF_turboprop();
    veh[0].throt_max_REV = 0.5f;
    flt_struct& f = flt[0];
    f.CONT_prop_mode[0] = 1;
    set_thro(0, 1.2f);
    EXPECT_EQ(f.CONT_thro_ref[0], 1.0f);
    set_thro(0, -0.3f);
    EXPECT_EQ(f.CONT_thro_ref[0], 0.0f);
    set_thro(0, 0.7f);
    set_thro(0, std::nanf(""));   // a NaN from outside closes the throttle, never stored
    EXPECT_EQ(f.CONT_thro_ref[0], 0.0f);
    f.CONT_prop_mode[0] = 3;
    set_thro(0, 1.2f);
    EXPECT_EQ(f.CONT_thro_ref[0], 0.5f);
    set_prop(0, 0.0f);
    EXPECT_EQ(f.CONT_prop_rsc[0], veh[0].RSC_mingreen_PROP);
    set_prop(0, 1e6f);
    EXPECT_EQ(f.CONT_prop_rsc[0], veh[0].RSC_redline_PROP);
    set_mixt(0, 1.7f);
    EXPECT_EQ(f.CONT_mixt[0], 1.0f);

    // Pitch ranges per mode; governed kinds move at 45 deg/s, fixed pitch jumps.
    struct Case { int mode, prop_type; float start, ask, want; };
    const Case cases[] = {
        {0, 1, 20.0f, 0.0f, 20.0f + 45.0f * 0.02f},   // toward feather (85) at 45 deg/s
        {0, 0, 20.0f, 0.0f, 85.0f},                   // a fixed-pitch kind takes it at once
        {2, 0, 20.0f, 30.0f, 0.0f},                   // beta: always flat
        {1, 0, 20.0f, 60.0f, 45.0f},                  // forward: min 5 .. max 45
        {3, 0, 20.0f, -120.0f, -90.0f},               // reverse: -90 .. min pitch
    };
    for (const Case& c : cases) {
        f.CONT_prop_mode[0] = c.mode;
        veh[0].prop_type[0] = c.prop_type;
        f.POINT_pitch_deg_ref[0] = c.start;
        set_ptch(0, c.ask);
        EXPECT_NEAR(f.POINT_pitch_deg_ref[0], c.want, 1e-4f) << "mode " << c.mode << " type " << c.prop_type;
    }
}

// The combined power lever: detents 0.3/0.2 (0.21/0.17 in the training edition), the
// band without beta, the lever without reversers, and the position it reports back.
TEST_F(Controls, PowerLeverDetents)
{
    veh_struct& v = veh[0];
    v.throt_max_FWD = 1.0f;
    v.throt_max_REV = 0.6f;
    struct Case { int tarnwell, beta, rev; float lever; int mode; float thro; };
    const Case cases[] = {
        {0, 1, 1, 0.30f, 1, 0.0f},   {0, 1, 1, 0.20f, 2, 0.0f},  {0, 1, 1, 0.19f, 3, 0.05f * 0.6f},
        {0, 1, 1, 1.00f, 1, 1.0f},   {0, 1, 1, 0.00f, 3, 0.6f},  {1, 1, 1, 0.22f, 1, 0.01f / 0.79f},
        {1, 1, 1, 0.18f, 2, 0.0f},   {1, 1, 1, 0.16f, 3, 0.6f / 17.0f},
        {0, 0, 1, 0.24f, 2, 0.0f},   {0, 0, 1, 0.25f, 1, 0.0f},  // no beta: the band is 0.2 .. 0.25
        {0, 1, 0, 0.50f, 1, 0.5f},   // no reversers: the whole lever is forward
    };
    for (const Case& c : cases) {
        mnw.is_tarnwell = c.tarnwell;
        v.beta_prop_EQ = c.beta;
        v.rev_thrust_EQ = c.rev;
        const float back = set_thro_prop(c.lever, 0, 1);
        EXPECT_EQ(flt[0].CONT_prop_mode[0], c.mode) << "lever " << c.lever << " edition " << c.tarnwell;
        EXPECT_NEAR(flt[0].CONT_thro_ref[0], c.thro, 1e-5f) << "lever " << c.lever;
        if (c.mode != 2) {
            EXPECT_NEAR(back, c.lever, 1e-5f) << "lever " << c.lever;
        }
        else EXPECT_NEAR(back, c.tarnwell ? 0.17f : 0.2f, 1e-6f);   // beta at idle draws at the lower detent
    }
    // Regression: a reverse lever on an aircraft with no reverse throttle once divided by 0.
    v.throt_max_REV = 0.0f;
    v.rev_thrust_EQ = v.beta_prop_EQ = 1;
    mnw.is_tarnwell = 0;
    EXPECT_NEAR(set_thro_prop(0.1f, 0, 1), 0.2f, 1e-6f);
    EXPECT_EQ(flt[0].CONT_thro_ref[0], 0.0f);
}

TEST_F(Controls, FadecPredicates)
{
    veh_struct& v = veh[0];
    v.num_engines = v.num_thrustpoints = 2;
    v.has_FADECswitch = 1;
    v.engn_type[0] = 2;
    v.engn_type[1] = 4;
    EXPECT_EQ(eng_has_fadec(0, 0), 1);
    EXPECT_EQ(eng_has_fadec(0, 1), 0);   // a jet, even with the switch
    flt[0].fail_stat[58] = FLT_FAILED;   // separated
    EXPECT_EQ(eng_has_fadec(0, 0), 0);
    v.has_FADECswitch = 0;
    v.has_collective = 1;
    v.has_prerotate = 1;                  // a pre-rotator makes it manual again
    flt[0].fail_stat[58] = 0;
    EXPECT_EQ(eng_has_fadec(0, 0), 0);
    set.fadec_on[0] = 1;
    EXPECT_EQ(fadec_is_running(0, 0), 1);
    flt[0].fail_stat[130] = FLT_FAILED;
    EXPECT_EQ(fadec_is_running(0, 0), 0);
}

// Afterburner on at full throttle and N1 96; not with the autothrottle engaged.
TEST_F(Controls, AutomaticAfterburner)
{
    PF_jet(1);
    PF_running(0);
    flt[0].ENGN_burning_fuel[0] = 1;
    flt[0].ENGN_N1_[0] = 96.0f;
    update_engine_automation(0);
    EXPECT_EQ(flt[0].ENGN_burner_on[0], 1);
    nav.mode_thro = 10;
    update_engine_automation(0);
    EXPECT_EQ(flt[0].ENGN_burner_on[0], 0);
    nav.mode_thro = 9;
    flt[0].ENGN_N1_[0] = 94.0f;
    update_engine_automation(0);
    EXPECT_EQ(flt[0].ENGN_burner_on[0], 0);
}

// Two FADEC engines at 0.4 and 0.8 each close prd_FM of their gap to 0.6 per call, on top
// of their speed correction (both at redline here, so none).
TEST_F(Controls, FadecEnginesShareTheLoad)
{
    veh_struct& v = veh[0];
    PF_turboprop();
    v.num_engines = v.num_thrustpoints = 2;
    v.engn_type[1] = 2;
    v.prop_type[0] = v.prop_type[1] = 0;
    v.has_FADECswitch = 1;
    for (int e = 0; e < 2; e++) {
        PF_running(e);
        set.fadec_on[e] = 1;
        flt[0].ENGN_burning_fuel[e] = 1;
        flt[0].ENGN_tacrad[e] = v.RSC_redline_ENGN;
    }
    flt[0].CONT_thro_ref[0] = 0.4f;
    flt[0].CONT_thro_ref[1] = 0.8f;
    const float k = mnw.prd_FM;
    update_engine_automation(0);
    EXPECT_NEAR(flt[0].CONT_thro_ref[0], 0.4f + (0.6f - 0.4f) * k, 1e-6f);
    EXPECT_NEAR(flt[0].CONT_thro_ref[1], 0.8f + (0.6f - 0.8f) * k, 1e-6f);
    for (int n = 0; n < 49; n++) update_engine_automation(0);   // one second: 1/e of the gap left
    EXPECT_NEAR(flt[0].CONT_thro_ref[1] - flt[0].CONT_thro_ref[0], 0.4f * powf(1.0f - k, 50), 1e-4f);
}

// The constant-speed governor: 30 deg/s at most, the overspeed test, sync, feathering,
// beta and the reverse lock-out.
TEST_F(Controls, GovernorFeatherBetaAndReverse)
{
    PF_turboprop();
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    PF_running(0);
    f.POINT_pitch_deg_ref[0] = 20.0f;
    f.CONT_prop_rsc[0] = v.RSC_redline_PROP;
    f.POINT_tac_rad[0] = 2.0f * v.RSC_redline_PROP;   // far overspeed: coarsen at the 30 deg/s cap
    update_engine_automation(0);
    EXPECT_NEAR(f.POINT_pitch_deg_ref[0], 20.0f + 30.0f * mnw.prd_FM, 1e-4f);
    f.POINT_tac_rad[0] = 0.95f * v.RSC_redline_PROP;   // slow: fine pitch, 5 % of redline -> 5 deg/s
    update_engine_automation(0);
    EXPECT_NEAR(f.POINT_pitch_deg_ref[0], 20.6f - 5.0f * mnw.prd_FM, 1e-3f);
    f.prop_ospeed_test_timeout = mnw.totl_time + 10.0f;   // the test governs to 87.5 %
    f.POINT_tac_rad[0] = 0.875f * v.RSC_redline_PROP;
    const float before = f.POINT_pitch_deg_ref[0];
    update_engine_automation(0);
    EXPECT_NEAR(f.POINT_pitch_deg_ref[0], before, 1e-3f);
    f.prop_ospeed_test_timeout = 0.0f;

    // Feathering by the lever at the bottom of the green, and back past 120 rpm.
    v.feather_with_prop_EQ = 1;
    f.CONT_prop_rsc[0] = v.RSC_mingreen_PROP;
    update_engine_automation(0);
    EXPECT_EQ(f.CONT_prop_mode[0], 0);
    f.CONT_prop_rsc[0] = v.RSC_redline_PROP;
    f.POINT_tac_rad[0] = 100.0f * con.rpmtorsc;
    update_engine_automation(0);
    EXPECT_EQ(f.CONT_prop_mode[0], 0);
    f.POINT_tac_rad[0] = 130.0f * con.rpmtorsc;
    update_engine_automation(0);
    EXPECT_EQ(f.CONT_prop_mode[0], 1);

    // Beta returns to forward with any throttle.
    f.CONT_prop_mode[0] = 2;
    f.CONT_thro_ref[0] = 0.0f;
    update_engine_automation(0);
    EXPECT_EQ(f.CONT_prop_mode[0], 2);
    f.CONT_thro_ref[0] = 0.01f;
    update_engine_automation(0);
    EXPECT_EQ(f.CONT_prop_mode[0], 1);

    // Reverse below 3/4 of the redline lever comes out with the throttle closed.
    f.CONT_prop_mode[0] = 3;
    f.CONT_thro_ref[0] = 0.3f;
    f.CONT_prop_rsc[0] = 0.7f * v.RSC_redline_PROP;
    update_engine_automation(0);
    EXPECT_EQ(f.CONT_prop_mode[0], 1);
    EXPECT_EQ(f.CONT_thro_ref[0], 0.0f);

    // Regression: a reverser failure on an aircraft without reverse throttle once
    // divided the reverse pitch by a zero throt_max_REV.
    v.throt_max_REV = 0.0f;
    v.reversed_pitch = -15.0f;
    f.fail_stat[74] = FLT_FAILED;
    f.CONT_prop_rsc[0] = v.RSC_redline_PROP;
    update_engine_automation(0);
    EXPECT_EQ(f.CONT_prop_mode[0], 3);
    EXPECT_TRUE(std::isfinite(f.POINT_pitch_deg_ref[0]));

    // The throttle failure closes every throttle after all the rest.
    f.fail_stat[74] = 0;
    f.CONT_prop_mode[0] = 1;
    f.CONT_thro_ref[0] = 0.8f;
    f.fail_stat[31] = FLT_FAILED;
    update_engine_automation(0);
    EXPECT_EQ(f.CONT_thro_ref[0], 0.0f);
}

// With propeller sync the second disc governs to the first disc's actual speed.
TEST_F(Controls, SyncGovernsToTheFirstDisc)
{
    PF_turboprop();
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.num_engines = v.num_thrustpoints = 2;
    v.engn_type[1] = 2;
    v.prop_type[1] = 1;
    v.min_pitch[1] = 5.0f;
    v.max_pitch[1] = 45.0f;
    PF_running(0);
    PF_running(1);
    set.prop_sync_on = 1;
    f.CONT_prop_rsc[1] = v.RSC_redline_PROP;
    f.POINT_tac_rad[0] = 0.9f * v.RSC_redline_PROP;
    f.POINT_tac_rad[1] = 0.9f * v.RSC_redline_PROP;   // on the lever it would fine off
    f.POINT_pitch_deg_ref[1] = 20.0f;
    update_engine_automation(0);
    EXPECT_NEAR(f.POINT_pitch_deg_ref[1], 20.0f, 1e-4f);
}

// Speed targets: by throttle (prop type 8), by tip Mach (type 4, lagging), by vectoring
// (overriding both); lever pitch (type 2) from the speed lever; high idle by the mixture.
TEST_F(Controls, SpeedTargetsLeverPitchAndHighIdle)
{
    PF_turboprop();
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    PF_running(0);
    const float lo = v.RSC_mingreen_PROP, hi = v.RSC_redline_PROP;

    v.prop_type[0] = 8;
    f.CONT_thro_use[0] = 0.5f;
    update_engine_automation(0);
    EXPECT_NEAR(f.CONT_prop_rsc[0], lo + 0.5f * (hi - lo), 1e-3f);

    v.prop_type[0] = 4;   // tip Mach 0.6 at half power and 0.7 at full, on a 1.3 m disc
    v.tip_mach_des_50 = 0.6f;
    v.tip_mach_des_100 = 0.7f;
    f.ENGN_power[0] = 0.75f * v.power_max;
    f.AV_msc = 0.0f;
    f.CONT_prop_rsc[0] = hi;
    const float target = fminf(fmaxf(0.65f * con.lcl_a / v.semilen_SEG[0], 1.05f * lo), hi);
    update_engine_automation(0);
    const float k = 0.1f * mnw.prd_FM;
    EXPECT_NEAR(f.CONT_prop_rsc[0], (1.0f - k) * hi + k * target, 1e-3f);
    f.AV_msc = 2.0f * con.lcl_a;   // faster than the tip speed asks: no root of a negative
    update_engine_automation(0);
    EXPECT_TRUE(std::isfinite(f.CONT_prop_rsc[0]));

    v.auto_rpm_with_tvec = 1;
    f.vect_rat = 0.25f;
    update_engine_automation(0);
    EXPECT_NEAR(f.CONT_prop_rsc[0], lo + 0.25f * (hi - lo), 1e-3f);
    v.auto_rpm_with_tvec = 0;

    v.prop_type[0] = 2;   // min pitch at the redline lever, max pitch at the green low end
    f.CONT_prop_rsc[0] = 0.5f * (lo + hi);
    update_engine_automation(0);
    EXPECT_EQ(f.CONT_prop_mode[0], 1);
    EXPECT_NEAR(f.POINT_pitch_deg_ref[0], 0.5f * (v.min_pitch[0] + v.max_pitch[0]), 1e-3f);

    v.engn_type[0] = 2;
    v.has_idlespeed = 0;
    f.CONT_mixt[0] = 0.3f;
    update_engine_automation(0);
    EXPECT_EQ(set.idle_speed[0], 1);
    f.CONT_mixt[0] = 0.2f;
    update_engine_automation(0);
    EXPECT_EQ(set.idle_speed[0], 0);
}

// Automatic feathering needs a stopped engine, the system armed and working, and the
// start over; linked propellers draw their pitches together.
TEST_F(Controls, AutoFeatherAndLinkedPitch)
{
    PF_turboprop();
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    PF_running(0);
    v.auto_feather_EQ = 1;
    set.feather_mode = 1;
    f.CONT_prop_rsc[0] = v.RSC_redline_PROP;
    f.POINT_tac_rad[0] = 0.0f;
    struct Case { int burning, failed; float start_in; int mode; };
    const Case cases[] = {{1, 0, -1.0f, 1}, {0, 0, -1.0f, 0}, {0, 1, -1.0f, 1}, {0, 0, 5.0f, 1}};
    for (const Case& c : cases) {
        f.CONT_prop_mode[0] = 1;
        f.ENGN_burning_fuel[0] = c.burning;
        f.fail_stat[49] = c.failed ? FLT_FAILED : 0;
        set.start_time[0] = mnw.totl_time + c.start_in;
        update_engine_automation(0);
        EXPECT_EQ(f.CONT_prop_mode[0], c.mode) << c.burning << c.failed << c.start_in;
    }

    FM_traps_off();
    FM_setup(0.0);
    mnw.prd_FM = 0.02f;
    FM_traps_on();
    PF_turboprop();
    v.num_engines = v.num_thrustpoints = 2;
    v.engn_type[1] = 2;
    v.prop_type[1] = 1;
    v.min_pitch[1] = 5.0f;
    v.max_pitch[1] = 45.0f;
    v.props_linked = 1;
    PF_running(0);
    PF_running(1);
    for (int e = 0; e < 2; e++) {
        f.CONT_prop_rsc[e] = f.POINT_tac_rad[e] = v.RSC_redline_PROP;   // on speed: no governing
        f.POINT_pitch_deg_ref[e] = e ? 30.0f : 10.0f;
    }
    for (int n = 0; n < 200; n++) update_engine_automation(0);
    EXPECT_LT(f.POINT_pitch_deg_ref[1] - f.POINT_pitch_deg_ref[0], 20.0f * 0.75f);
    EXPECT_GT(f.POINT_pitch_deg_ref[1], f.POINT_pitch_deg_ref[0]);
}
