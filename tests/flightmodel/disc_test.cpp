// The drive train (clutches, linked shafts, lift fans, pre-rotators, the drive's
// reaction) and the blade-element discs (washes, sense of rotation, dirty air and
// settling with power, blade strike, efficiency). Floating-point traps are on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include "flightmodel/propulsion.h"
#include "shell/HL_TYPES.h"
#include "world/world_lists.h"
#include "tests/flightmodel/fm_fixture.h"
#include "tests/flightmodel/prop_fixture.h"
#include "tests/flightmodel/section_ref.h"

class Disc : public ::testing::Test {
protected:
    void SetUp() override
    {
        FM_setup(0.0);
        mnw.prd_FM = 0.01f;
        FM_traps_on();
    }
    void TearDown() override { FM_traps_off(); }
    static void clear_totals()
    {
        flt_struct& f = flt[0];
        f.faxil_prop_acf = f.fside_prop_acf = f.fnrml_prop_acf = f.L = f.M = f.N = 0.0f;
    }
};

// A number after a label in the cycle dump.
static float dumped(const std::string& text, const std::string& label)
{
    const size_t at = text.find(label);
    if (at == std::string::npos) return NAN;
    return strtof(text.c_str() + at + label.size(), nullptr);
}

TEST_F(Disc, AtRestInStillAirNothingAndWashesDecay)
{
    PF_piston();
    flt_struct& f = flt[0];
    do_a_prop(0);
    EXPECT_EQ(f.POINT_thrust[0], 0.0f);
    EXPECT_EQ(f.POINT_drag_TRQ[0], 0.0f);
    // A leftover wash blows through the stopped blades: it decays at about prd_FM (the
    // blades' drag in it holds back a little of a ring's, against the air through the
    // disc at half the wash's gain).
    f.POINT_DVinc[0] = 10.0f;
    f.RING_DVinc[0][2] = 8.0f;
    do_a_prop(0);
    EXPECT_NEAR(f.POINT_DVinc[0] / (10.0f * (1.0f - mnw.prd_FM)), 1.0f, 1e-3f);
    EXPECT_NEAR(f.RING_DVinc[0][2] / (8.0f * (1.0f - mnw.prd_FM)), 1.0f, 2e-3f);
}

// Equal discs turning opposite ways make equal thrust and drag torque, and the drive's
// reactions on the airframe are equal and opposite; the in-plane force goes with the
// crosswind either way.
TEST_F(Disc, ClockwiseAndCounterClockwiseMirror)
{
    float thrust[2], drag[2], roll[2], side[2];
    for (int k = 0; k < 2; k++) {
        FM_traps_off();
        FM_setup(0.0);
        mnw.prd_FM = 0.01f;
        FM_traps_on();
        PF_piston();
        PF_running(0);
        veh[0].prop_dir[0] = k == 0 ? 1.0f : -1.0f;
        flt[0].vz_air_on_acf = 20.0f;
        flt[0].vx_air_on_acf = 3.0f;   // a crosswind: the in-plane forces mirror too
        PF_step(200);
        thrust[k] = flt[0].POINT_thrust[0];
        drag[k] = flt[0].POINT_drag_TRQ[0];
        roll[k] = flt[0].L;
        side[k] = flt[0].fside_prop_acf;
    }
    EXPECT_GT(thrust[0], 500.0f);
    EXPECT_NEAR(thrust[1] / thrust[0], 1.0f, 1e-4f);
    EXPECT_NEAR(drag[1] / drag[0], 1.0f, 1e-4f);
    EXPECT_GT(fabsf(roll[0]), 100.0f);
    EXPECT_NEAR(roll[1] / roll[0], -1.0f, 1e-3f);
    EXPECT_GT(side[0], 0.0f);
    EXPECT_NEAR(side[1] / side[0], 1.0f, 1e-3f);
}

// The dirty-air factor: 1.5 hovering out of ground effect, 1.0 at 55 kt through the disc,
// and tripled with a random wash of amplitude 2 in full settling with power.
TEST_F(Disc, DirtyAirAndSettlingWithPower)
{
    struct Case { int rotor; float dv, vy_air, vz_air; float D, A; };
    const Case cases[] = {
        {1, 10.0f, 0.0f, 0.0f, 1.5f, 0.0f},                     // hover, no ground in reach
        {1, 10.0f, 1.5f * 0.6f * 10.0f, 0.0f, 4.5f, 2.0f},       // descending at 1.5 x 0.6 x wash
        {1, 10.0f, 2.0f * 0.6f * 10.0f, 0.0f, 1.5f * 2.0f, 1.0f}, // half way down the far slope
        {0, 0.0f, 0.0f, 55.0f / 1.9438445f, 1.0f, 0.0f},         // 55 kt through a propeller
    };
    for (const Case& c : cases) {
        FM_traps_off();
        FM_setup(0.0);
        mnw.prd_FM = 0.01f;
        FM_traps_on();
        if (c.rotor) {
            PF_helicopter();
            veh[0].cyclic_def_elev = veh[0].cyclic_def_ailn = 10.0f;
        } else {
            PF_piston();
        }
        flt[0].POINT_DVinc[0] = c.dv;
        flt[0].vy_air_on_acf = c.vy_air;
        flt[0].vz_air_on_acf = c.vz_air;
        FM_capture cap;
        mnw.cyc_out = 1;
        do_a_prop(0);
        mnw.cyc_out = 0;
        const std::string text = cap.cyc_text();
        if (c.rotor == 1 && c.D > 4.0f) {
            EXPECT_GT(c.vy_air, 0.0f);
        }
        EXPECT_NEAR(dumped(text, "Dirty air factor                                    :"), c.D, 2e-4f) << c.vy_air;
        EXPECT_NEAR(dumped(text, "Randomization in propwash from settling with power  :"), c.A, 2e-4f) << c.vy_air;
    }
}

// A blade tip touching dry ground stops and fails the engine; over water it does not,
// over the carrier's deck it does; a tail rotor fails its own slot. The tips sweep a
// circle of 0.95 m about the hub: its lowest point strikes, in a bank too.
TEST_F(Disc, BladeStrike)
{
    struct Case { double h; float phi; int water, carrier, tail; int struck; };
    const Case cases[] = {
        {0.5, 0.0f, 0, 0, 0, 1}, {0.5, 0.0f, 1, 0, 0, 0}, {0.5, 0.0f, 1, 1, 0, 1}, {0.5, 0.0f, 0, 0, 1, 1},
        {0.9, 0.0f, 0, 0, 0, 1},    // the tip, not the middle of the outer element
        {0.9, 30.0f, 0, 0, 0, 1},   // banked: the lowest tip lies between the blades' four azimuths
        {0.9, 90.0f, 0, 0, 0, 1},
        {1.0, 30.0f, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        FM_traps_off();
        FM_setup(c.h);
        mnw.prd_FM = 0.01f;
        FM_traps_on();
        PF_piston();
        PF_running(0);
        if (c.tail) veh[0].prop_type[0] = 5;
        flt[0].sin_phi = sinf(c.phi * con.degtorad);
        flt[0].cos_phi = cosf(c.phi * con.degtorad);
        flt[0].terrain_y_cg = 0.0f;
        flt[0].i = flt[0].j = 10;
        landuse[10][11] = c.water ? 14 : 1;
        env.over_carr = c.carrier;
        do_a_prop(0);
        const int slot = c.tail ? 48 : 50;
        const std::string what = "h " + std::to_string(c.h) + " bank " + std::to_string(c.phi) + " water " +
                                 std::to_string(c.water) + " carrier " + std::to_string(c.carrier);
        EXPECT_EQ(flt[0].fail_stat[slot] == FLT_FAILED, c.struck == 1) << what;
        EXPECT_EQ(flt[0].POINT_tac_rad[0] == 0.0f, c.struck == 1) << what;
    }
    landuse[10][11] = 0;
}

// The efficiency of a disc whose engine makes 0.05 W is taken with 0.1 W.
TEST_F(Disc, EfficiencyDivisorFloor)
{
    PF_piston();
    PF_running(0);
    flt[0].vz_air_on_acf = flt[0].AV_msc = 20.0f;
    flt[0].ENGN_power[0] = 0.05f;
    do_a_prop(0);
    EXPECT_NEAR(flt[0].POINT_prop_eff[0], flt[0].POINT_thrust[0] * 20.0f / 0.1f, 1.0f);
}

// A piston engine's clutch switch slips the clutch in at 0.02 per second: 50 s.
TEST_F(Disc, ClutchEngagesInFiftySeconds)
{
    PF_piston();
    PF_running(0);
    veh[0].prop_clutch_EQ[0] = 1;
    veh[0].has_clutchswitch = 1;
    set.clutch_rat[0] = 0.0f;
    set.clutch_trq_engag = 1;
    for (int n = 0; n < 4900; n++) get_clutch_trq(0, flt[0].ENGN_tacrad[0]);
    EXPECT_NEAR(set.clutch_rat[0], 0.98f, 1e-3f);
    for (int n = 0; n < 200; n++) get_clutch_trq(0, flt[0].ENGN_tacrad[0]);
    EXPECT_EQ(set.clutch_rat[0], 1.0f);
}

// Regression: the clutch-switch rule once set the torque limits afresh after the
// failed-shaft rule, so a broken shaft still drove the disc.
TEST_F(Disc, FailedShaftPassesNothing)
{
    PF_piston();
    PF_running(0);
    veh[0].prop_clutch_EQ[0] = 1;
    veh[0].has_clutchswitch = 1;
    flt[0].ENGN_TRQ_nm[0] = 300.0f;
    flt[0].fail_stat[66] = FLT_FAILED;
    const float c = get_clutch_trq(0, 0.5f * flt[0].ENGN_tacrad[0]);
    EXPECT_NEAR(c, -veh[0].trans_loss * veh[0].trq_max_eng, 1e-4f);   // only the loss term
    EXPECT_GT(flt[0].ENGN_omegadot[0], 0.0f);   // the unloaded engine races
}

// Two linked engines each pass torque by their own speed difference from the shaft, an
// engine slower than the shaft passes no negative torque, and the discs keep the ratio of
// their gear ratios.
TEST_F(Disc, LinkedShaft)
{
    PF_helicopter();
    veh_struct& v = veh[0];
    v.num_engines = 2;
    v.engn_type[1] = 8;
    PF_running(0);
    PF_running(1);
    v.prop_gear_rat[1] = v.prop_gear_rat[0] / 4.0f;   // the second disc turns four times as fast
    flt[0].POINT_tac_rad[1] = 4.0f * flt[0].POINT_tac_rad[0];
    const float w0 = flt[0].POINT_tac_rad[0] * v.prop_gear_rat[0];
    flt[0].ENGN_TRQ_nm[0] = flt[0].ENGN_TRQ_nm[1] = 0.0f;
    flt[0].ENGN_tacrad[0] = w0 + 10.0f;
    flt[0].ENGN_tacrad[1] = w0 - 10.0f;
    const float fast = get_clutch_trq(0, w0), slow = get_clutch_trq(1, w0);
    EXPECT_NEAR(fast + v.trans_loss * v.trq_max_eng, 10.0f * v.trq_max_eng * 10.0f / v.RSC_redline_ENGN, 1e-2f);
    EXPECT_NEAR(slow, -v.trans_loss * v.trq_max_eng, 1e-4f);   // no negative torque, only the loss

    for (int n = 0; n < 100; n++) {
        clear_totals();
        do_all_props();
    }
    EXPECT_NEAR(flt[0].POINT_tac_rad[1] / flt[0].POINT_tac_rad[0], 4.0f, 1e-3f);
}

// Lift fans and pre-rotators: a disc at 0.5 rad/s divides by 1; pre-rotation pushes with
// at most 0.5 times the engine's torque at the low level, and at the high level with the
// 0.85 its own shaft speed asks of it (below the 1.5 limit).
TEST_F(Disc, LiftFansAndPreRotators)
{
    veh_struct& v = veh[0];
    PF_jet(0);
    v.num_thrustpoints = 2;
    v.prop_type[1] = 6;
    v.lift_fan_rat = 0.3f;
    v.RSC_redline_ENGN = 1000.0f;
    PF_disc(1, 0.6f, 3, 0.1f, 8.0f, 10.0f, 0.0f);
    flt[0].POINT_tac_rad[1] = 0.5f;
    flt[0].lift_fan_total_power = 200.0f;
    do_all_props();
    EXPECT_NEAR(flt[0].ENGN_TRQ_nm[1], 200.0f, 1e-3f);
    EXPECT_NEAR(flt[0].ENGN_N1_[1], 100.0f * 0.5f / 1000.0f, 1e-5f);

    for (int level = 0; level < 2; level++) {
        FM_traps_off();
        FM_setup(0.0);
        mnw.prd_FM = 0.01f;
        FM_traps_on();
        PF_helicopter();
        veh[0].has_prerotate = 1;
        veh[0].prop_type[0] = 7;
        set.pre_rotating = 1;
        set.pre_rotate_level = level;
        flt[0].POINT_tac_rad[0] = 0.0f;   // the rotor at rest, the engine shaft at redline
        PF_running(0);
        flt[0].POINT_tac_rad[0] = 0.0f;
        do_all_props();
        const float want = (level ? 0.85f : 0.5f) * veh[0].trq_max_eng * veh[0].prop_gear_rat[0];
        EXPECT_NEAR(flt[0].POINT_driv_TRQ[0], want, 1e-2f * want) << "level " << level;
    }
}

// The drive's reaction: uncanted into roll, canted fully vertical into yaw.
TEST_F(Disc, DriveReactionFollowsTheCant)
{
    for (int cant = 0; cant < 2; cant++) {
        PF_piston();
        PF_running(0);
        flt[0].vert_disc_cant_cyclic[0] = cant ? 90.0f : 0.0f;
        flt[0].ENGN_TRQ_nm[0] = 300.0f;
        clear_totals();
        flt[0].L = flt[0].M = flt[0].N = 0.0f;
        veh[0].els[0] = 0;   // no blades: the reaction alone
        do_all_props();
        const float T = flt[0].POINT_driv_TRQ[0];
        EXPECT_GT(fabsf(T), 1.0f);
        if (cant) {
            EXPECT_NEAR(flt[0].N, T, 1e-3f * fabsf(T));
            EXPECT_NEAR(flt[0].L, 0.0f, 1e-3f * fabsf(T));
        } else {
            EXPECT_NEAR(flt[0].L, -T, 1e-3f * fabsf(T));
            EXPECT_NEAR(flt[0].N, 0.0f, 1e-3f * fabsf(T));
        }
    }
}

// Regression: zero inertias from a file once made the speed steps run away to
// infinity within a few sub-steps; with a zero gear ratio too, the engine now settles.
TEST_F(Disc, ZeroGearRatioAndInertia)
{
    for (int linked = 0; linked < 2; linked++) {
        PF_piston();
        PF_running(0);
        veh[0].props_linked = linked;
        veh[0].prop_gear_rat[0] = 0.0f;
        veh[0].mi_prop_rpm[0] = 0.0f;
        veh[0].mi_engn_rpm[0] = 0.0f;
        veh[0].inertia_rat_prop = 0.0f;
        PF_step(500);
        EXPECT_TRUE(std::isfinite(flt[0].POINT_tac_rad[0]));
        EXPECT_GT(flt[0].ENGN_tacrad[0], 0.0f);
        EXPECT_LT(flt[0].ENGN_tacrad[0], 2.0f * veh[0].RSC_redline_ENGN) << "linked " << linked;
    }
}

// A failed tail rotor on a linked shaft stops and stays stopped.
TEST_F(Disc, FailedTailRotorStops)
{
    PF_helicopter();
    PF_running(0);
    flt[0].fail_stat[48] = FLT_FAILED;
    for (int n = 0; n < 5; n++) {
        clear_totals();
        do_all_props();
    }
    EXPECT_EQ(flt[0].POINT_driv_TRQ[1], 0.0f);
    EXPECT_NEAR(flt[0].POINT_tac_rad[1], 0.0f, 1e-3f);
}

// The drive train's engine block in the cycle dump.
TEST_F(Disc, CycleDumpEngineBlock)
{
    PF_piston();
    PF_running(0);
    FM_capture cap;
    mnw.cyc_out = 1;
    do_all_props();
    mnw.cyc_out = 0;
    const std::string text = cap.cyc_text(), banner(100, '\xA5');
    EXPECT_NE(text.find(banner + "\n\xA5\xA5\xA5" "ENGINE #1\n" + banner + "\n   throttle= 1.0000 ratio.\n   omega   ="),
              std::string::npos);
    EXPECT_NE(text.find("   The prop is turning clockwise at "), std::string::npos);
    EXPECT_NE(text.find(" BLADES ALL 4 LOCATIONS (12/3/6/9 O-CLOCK), RADIAL ELEMENT  5 of  5"), std::string::npos);
}

// A pitch rate on a spinning propeller yaws the aircraft, one way or the other by the
// sense of rotation, and damps the pitch itself.
TEST_F(Disc, GyroscopicMomentsFollowTheSenseOfRotation)
{
    float yaw[2], pitch[2];
    for (int k = 0; k < 2; k++) {
        PF_piston();
        PF_running(0);
        veh[0].prop_dir[0] = k ? -1.0f : 1.0f;
        veh[0].els[0] = 0;   // no blade forces: the gyroscopic terms alone
        flt[0].Qrad = 0.5f;
        clear_totals();
        do_a_prop(0);
        yaw[k] = flt[0].N;
        pitch[k] = flt[0].M;
    }
    const float G = 0.5f * veh[0].mi_prop_rpm[0] * flt[0].POINT_tac_rad[0];
    EXPECT_NEAR(yaw[0], G, 1e-3f * G);
    EXPECT_NEAR(yaw[1], -G, 1e-3f * G);
    EXPECT_NEAR(pitch[0], -G, 1e-3f * G);
    EXPECT_NEAR(pitch[1], -G, 1e-3f * G);
}

// Full aft cyclic tilts a flapping rotor's disc by at most twice its cyclic range, and
// everything stays finite.
TEST_F(Disc, CyclicTiltIsHeldWithinTwiceTheRange)
{
    PF_helicopter();
    PF_running(0);
    veh[0].cyclic_def_elev = veh[0].cyclic_def_ailn = 8.0f;
    veh[0].flap_arm = 0.2f;
    flt[0].FC_ptch = 1.0f;
    flt[0].FC_roll = -1.0f;
    for (int n = 0; n < 300; n++) {
        clear_totals();
        do_a_prop(0);
        ASSERT_LE(fabsf(flt[0].cyclic_elev_disc_tilt[0]), 16.0f + 1e-4f);
        ASSERT_LE(fabsf(flt[0].cyclic_ailn_disc_tilt[0]), 16.0f + 1e-4f);
    }
    EXPECT_GT(fabsf(flt[0].cyclic_elev_disc_tilt[0]), 0.1f);   // the disc did follow the stick
    EXPECT_TRUE(std::isfinite(flt[0].M) && std::isfinite(flt[0].L) && std::isfinite(flt[0].N));
}

// Each blade position's flow goes to the lane of its own blade: the disc's thrust is the
// sum, element by element and blade by blade, of the plain reference's forces at the
// flows the disc wrote, for a propeller in a crosswind and a helicopter's two rotors.
TEST_F(Disc, ThrustIsTheSumOfTheReferencesBladeForces)
{
    for (const bool heli : {false, true}) {
        FM_traps_off();
        FM_setup(0.0);
        mnw.prd_FM = 0.01f;
        FM_traps_on();
        if (heli) PF_helicopter();
        else PF_piston();
        PF_running(0);
        flt_struct& f = flt[0];
        f.vz_air_on_acf = heli ? 8.0f : 40.0f;
        f.vx_air_on_acf = 3.0f;
        f.vy_air_on_acf = -1.0f;
        f.Prad = 0.2f;
        PF_step(20);
        for (int e = 0; e < (heli ? 2 : 1); e++) {
            clear_totals();
            do_a_prop(e);
            const float b4 = veh[0].num_blades[e] / 4.0f;
            float thrust = 0.0f;
            for (int i = 0; i < veh[0].els[e]; i++)
                for (int j = 0; j < 4; j++) thrust -= -REF_el_force(0.0f, 0.0f, 0.0f, e, i, j).lift * b4;
            EXPECT_GT(fabsf(thrust), 10.0f) << (heli ? "rotor " : "propeller ") << e;
            EXPECT_EQ(memcmp(&f.POINT_thrust[e], &thrust, sizeof thrust), 0)
                << (heli ? "rotor " : "propeller ") << e << ": " << f.POINT_thrust[e] << " against " << thrust;
        }
    }
}
