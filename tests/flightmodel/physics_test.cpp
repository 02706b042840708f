// The physics step: the fall under gravity, attitude from body rates, clocks, air data,
// instruments, callouts and the state check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>
#include "aircraft/acf_parts.h"
#include "flightmodel/physics_step.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "tests/flightmodel/fm_fixture.h"

// With only gravity the two sub-steps are semi-implicit Euler: velocity first, then the
// position with the new velocity, so after n sub-steps of dt the drop is
// g dt^2 n (n + 1) / 2. The frame period is exactly what it was afterwards.
TEST(PhysicsStep, GravityOnlyFallIsSemiImplicitEuler)
{
    FM_setup(1000.0);
    FM_traps_on();
    const double g = con.lcl_g, dt = 0.01;
    for (int frame = 1; frame <= 50; frame++) {
        update_with_fullsim2(0);
        EXPECT_EQ(mnw.prd_FM, 0.02f);
        const int n = 2 * frame;
        ASSERT_NEAR(flt[0].vy, -g * dt * n, 1e-4) << "frame " << frame;
        ASSERT_NEAR(flt[0].dob_y, 1000.0 - g * dt * dt * n * (n + 1) / 2.0, 1e-4) << "frame " << frame;
    }
    EXPECT_NEAR(flt[0].v_path, atanf(flt[0].vy / 0.01f) * con.radtodeg, 1e-3);   // no horizontal speed: 0.01
    EXPECT_NEAR(flt[0].alpha, 90.0f, 0.01f);       // the relative wind comes from below
    EXPECT_EQ(flt[0].dob_x, 0.0);
    EXPECT_NEAR(mnw.totl_time, 101.0f, 1e-3);
    EXPECT_NEAR(mnw.dis_travelled, [] { double s = 0; for (int f = 1; f <= 50; f++) s += con.lcl_g * 0.02 * f * 0.02; return s; }(), 1e-2);
}

// A pure yaw rate turns the heading by R dt per sub-step; positive R is nose right
// (psi grows) and the heading wraps through north. Zero rates leave the attitude alone.
TEST(PhysicsStep, BodyRatesTurnTheAttitude)
{
    FM_setup(1000.0);
    con.lcl_g = 0.0f;
    FM_traps_on();
    flt_struct& f = flt[0];
    update_with_fullsim2(0);
    EXPECT_NEAR(f.psi, 0.0f, 1e-5);
    EXPECT_NEAR(f.the, 0.0f, 1e-5);
    EXPECT_NEAR(f.phi, 0.0f, 1e-5);

    f.R = 3.0f;
    f.Rrad = f.R * con.degtorad;
    mnw.prd_FM = 0.01f;     // one sub-step of 0.005 s each: 0.015 deg each
    update_with_fullsim2(0);
    EXPECT_NEAR(f.psi, 0.03f, 1e-4);
    update_with_fullsim2(0);
    EXPECT_NEAR(f.psi, 0.06f, 1e-4);

    init_quaternion(359.99f, 0.0f, 0.0f, f.q);
    f.psi = 359.99f;
    mnw.prd_FM = 0.02f;      // two sub-steps of 0.01 s: +0.03 deg each
    update_with_fullsim2(0);
    EXPECT_NEAR(f.psi, 0.05f, 2e-3);
    EXPECT_NEAR(f.the, 0.0f, 1e-4);
    EXPECT_NEAR(f.phi, 0.0f, 1e-4);

    // roll and pitch rates: right wing down and nose up
    FM_setup(1000.0);
    con.lcl_g = 0.0f;
    flt[0].P = 10.0f;
    flt[0].Prad = 10.0f * con.degtorad;
    update_with_fullsim2(0);
    EXPECT_NEAR(flt[0].phi, 0.2f, 1e-4);
    FM_setup(1000.0);
    con.lcl_g = 0.0f;
    flt[0].Q = 10.0f;
    flt[0].Qrad = 10.0f * con.degtorad;
    update_with_fullsim2(0);
    EXPECT_NEAR(flt[0].the, 0.2f, 1e-4);
}

// One 0.01 s sub-step at 3 deg/s turns 0.03 deg: 359.99 reads 0.02. The gyro call
// inside each sub-step, after the attitude update, shows the sub-step's heading. This
// test stands in for the whole gyro module (the flight start's reset reaches it too).
static std::vector<float> psi_seen;
void manage_gyro(int gyro_sys)
{
    if (gyro_sys == 0) psi_seen.push_back(flt[0].psi);
}
void FM_reset_gyros() {}

TEST(PhysicsStep, HeadingWrapsThroughNorth)
{
    FM_setup(1000.0);
    con.lcl_g = 0.0f;
    flt_struct& f = flt[0];
    f.R = 3.0f;
    f.Rrad = f.R * con.degtorad;
    init_quaternion(359.99f, 0.0f, 0.0f, f.q);
    psi_seen.clear();
    update_with_fullsim2(0);
    ASSERT_EQ(psi_seen.size(), 2u);
    EXPECT_NEAR(psi_seen[0], 0.02f, 1e-3);
    EXPECT_NEAR(psi_seen[1], 0.05f, 1e-3);
}

// The clocks: the timer wraps above an hour, local time follows the nearest whole
// zone of the longitude with halves away from zero.
TEST(PhysicsStep, ClockRules)
{
    struct row { double lon; float zulu; float want_local; };
    const row rows[] = {
        {-7.5, 36000.0f, 36000.0f - 3600.0f},   // -0.5 zones goes to -1
        {7.5, 36000.0f, 36000.0f + 3600.0f},
        {7.4, 36000.0f, 36000.0f},
        {-120.0, 3600.0f, 3600.0f - 8 * 3600.0f + 86400.0f},   // wraps into the day
        {179.0, 86000.0f, 86000.0f + 12 * 3600.0f - 86400.0f},
    };
    for (const row& r : rows) {
        FM_setup(1000.0);
        flt[0].dob_lon = r.lon;
        mnw.zulu_time = r.zulu;
        update_with_fullsim2(0);
        EXPECT_NEAR(mnw.zulu_time, r.zulu + 0.02f, 0.01f);
        EXPECT_NEAR(mnw.locl_time, r.want_local + 0.02f, 0.01f) << "longitude " << r.lon;
    }

    FM_setup(1000.0);
    mnw.timer_running = 1;
    mnw.timr_time = 3599.995f;
    mnw.prd_FM = 0.02f;
    update_with_fullsim2(0);
    EXPECT_NEAR(mnw.timr_time, 0.015f, 1e-3);   // 3599.995 + 0.01 is 0.005 after the first sub-step
    mnw.timer_running = 0;
    update_with_fullsim2(0);
    EXPECT_NEAR(mnw.timr_time, 0.015f, 1e-3);   // stopped
    EXPECT_NEAR(mnw.miss_time, 10.04f, 1e-4);
    EXPECT_NEAR(mnw.inet_time, 0.04f, 1e-5);
}

// Calibrated airspeed equals true airspeed at sea level on a standard day below Mach 1,
// and falls below it with altitude; above Mach 1 it is the equivalent airspeed.
TEST(PhysicsStep, CalibratedAirspeed)
{
    FM_setup(0.0);
    con.lcl_g = 0.0f;
    con.lcl_P_pas = 101325.0f;
    con.lcl_a = sqrtf(1.4f * con.R * 288.15f);
    flt[0].vz = -0.5f * con.lcl_a;           // northward at Mach 0.5
    update_with_fullsim2(0);
    EXPECT_NEAR(flt[0].Mach, 0.5f, 1e-5);
    EXPECT_NEAR(flt[0].AV_sig_kts / (flt[0].AV_msc * con.msctokts), 1.0f, 2e-5);
    EXPECT_NEAR(flt[0].alpha, 0.0f, 1e-4);
    EXPECT_NEAR(flt[0].vz_air_on_acf, 0.5f * con.lcl_a, 1e-3);   // relative wind aft
    EXPECT_NEAR(flt[0].v_ind_kts, flt[0].AV_sig_kts, 1e-3);

    FM_setup(6000.0);
    con.lcl_g = 0.0f;
    flt[0].vz = -150.0f;
    update_with_fullsim2(0);
    const float eas = 150.0f * sqrtf(con.lcl_sig) * con.msctokts;
    EXPECT_LT(flt[0].AV_sig_kts, 150.0f * con.msctokts);
    EXPECT_NEAR(flt[0].AV_sig_kts / eas, 1.0f, 0.03f);   // at Mach 0.47 calibrated is near equivalent

    FM_setup(11000.0);
    con.lcl_g = 0.0f;
    flt[0].vz = -2.0f * con.lcl_a;
    update_with_fullsim2(0);
    EXPECT_NEAR(flt[0].AV_sig_kts, 2.0f * con.lcl_a * sqrtf(con.lcl_sig) * con.msctokts, 0.05f);
}

// Wind makes the air data; the ground track follows the world velocity.
TEST(PhysicsStep, WindAndPathAngles)
{
    FM_setup(1000.0);
    con.lcl_g = 0.0f;
    atm.wind_X_msc = 10.0f;                  // air moving east
    flt[0].vz = -50.0f;                      // flying north
    update_with_fullsim2(0);
    EXPECT_NEAR(flt[0].AV_msc, sqrtf(2600.0f), 1e-3);
    EXPECT_NEAR(flt[0].V_msc, 50.0f, 1e-4);
    EXPECT_NEAR(flt[0].beta, atan2f(10.0f, 50.0f) * con.radtodeg, 1e-3);   // wind from the left: nose right of it
    EXPECT_NEAR(flt[0].h_path, 0.0f, 1e-3);

    FM_setup(1000.0);
    con.lcl_g = 0.0f;
    flt[0].vy = 1.0f;                        // straight up at 1 m/s
    update_with_fullsim2(0);
    EXPECT_NEAR(flt[0].v_path, 89.43f, 0.01f);
    EXPECT_NEAR(flt[0].Vh_fpm, 1.0f * con.msctofpm, 0.5f);
    EXPECT_NEAR(flt[0].y_agl_mtr, 1000.02f, 1e-3);
}

// A start placed in the ground rises onto its gear during the first half second only.
TEST(PhysicsStep, EarlyStartSettlesOntoTheGear)
{
    FM_setup(-2.0);
    veh[0].h_eqlbm = 1.5f;
    mnw.miss_time = 0.0f;
    update_with_fullsim2(0);
    EXPECT_NEAR(flt[0].dob_y, 1.5, 1e-5);
    EXPECT_NEAR(flt[0].y_agl_mtr, 0.0f, 1e-5);

    FM_setup(-2.0);
    veh[0].h_eqlbm = 1.5f;
    mnw.miss_time = 0.6f;
    update_with_fullsim2(0);
    EXPECT_LT(flt[0].dob_y, -2.0);
}

// Instruments hold their reading when failed or blocked; the ball always moves.
TEST(PhysicsStep, FailedInstrumentsHold)
{
    FM_setup(1000.0);
    con.lcl_g = 0.0f;
    flt_struct& f = flt[0];
    f.vz = -60.0f;
    f.pitot_ice = 0.2f;
    f.v_ind_kts = 42.0f;
    f.fail_stat[3] = 6;
    f.h_ind_ft = 5.0f;
    f.fail_stat[6] = 5;                      // armed, not failed: still working
    f.vy = 5.0f;
    update_with_fullsim2(0);
    EXPECT_EQ(f.v_ind_kts, 42.0f);
    EXPECT_EQ(f.h_ind_ft, 5.0f);
    EXPECT_GT(f.vvi_ind_fpm, 0.0f);
    f.pitot_ice = 0.0f;
    f.fail_stat[3] = 0;
    f.dob_ele = 1000.0;
    update_with_fullsim2(0);
    EXPECT_NEAR(f.v_ind_kts, f.AV_sig_kts * f.cos_alph, 0.2f);
    EXPECT_NEAR(f.h_ind_ft, 1000.0f * con.mtrstoft, 2.0f);   // 29.92 inHg against 29.921 at sea level
}

// The ground-proximity callouts, with the thresholds of each option.
TEST(PhysicsStep, GroundProximityCallouts)
{
    struct row { int warn1, warn2; float h_ft, vvi_fpm; int gear; float kias; int pull, sink, gear_flag; };
    const row rows[] = {
        {1, 0, 1000, -3000, 1, 100, 0, 1, 0},   // beyond -2600
        {1, 0, 1000, -5000, 1, 100, 1, 0, 0},   // beyond -3700
        {1, 0, 1000, -2500, 1, 100, 0, 0, 0},
        {0, 1, 1000, -4990, 1, 100, 0, 0, 0},   // option 2: -5000 and -7000
        {0, 1, 1000, -5010, 1, 100, 0, 1, 0},
        {1, 1, 1000, -7010, 1, 100, 1, 0, 0},   // option 2 wins when both are set
        {1, 1, 1000, -6990, 1, 100, 0, 1, 0},
        {1, 0, 400, -500, 0, 60, 0, 0, 1},      // gear up, below 500 ft, descending, slow
        {1, 0, 400, -500, 0, 90, 0, 0, 0},      // faster than the flap speed
        {1, 0, 400, -500, 1, 60, 0, 0, 0},      // gear down
        {1, 0, 2600, -9000, 1, 60, 0, 0, 0},    // too high to call
        {0, 0, 1000, -9000, 1, 60, 1, 1, 1},    // no option: not evaluated, the flags stay
    };
    float clock = 5000.0f;
    for (const row& r : rows) {
        FM_setup(r.h_ft * 0.3048);
        mnw.totl_time = clock += 10.0f;      // past the 2 s between evaluations
        con.lcl_g = 0.0f;
        net.getting_loc[0] = 1;              // hold the position: the height is the row's
        veh[0].warn1_EQ = r.warn1;
        veh[0].warn2_EQ = r.warn2;
        veh[0].Vfe_kts = 85.0f;
        set.warn_bb = 1;
        mnw.puff1 = 1;
        flt[0].gear_handle = r.gear;
        flt[0].vy = r.vvi_fpm * con.fpmtomsc;
        flt[0].v_ind_kts = r.kias;
        flt[0].pitot_ice = 1.0f;             // the airspeed reading stays the row's
        set.BB_pullup = set.BB_sinkrate = set.BB_gear = 1;
        update_with_fullsim2(0);
        EXPECT_EQ(set.BB_pullup, r.pull) << r.h_ft << " ft " << r.vvi_fpm << " fpm";
        EXPECT_EQ(set.BB_sinkrate, r.sink) << r.h_ft << " ft " << r.vvi_fpm << " fpm";
        EXPECT_EQ(set.BB_gear, r.gear_flag) << r.h_ft << " ft " << r.vvi_fpm << " fpm";
    }
}

// One evaluation at most every 2 s: a flag set now lives until the next tick clears it.
TEST(PhysicsStep, CalloutsAreRateLimited)
{
    FM_setup(300.0);
    con.lcl_g = 0.0f;
    net.getting_loc[0] = 1;
    veh[0].warn1_EQ = 1;
    set.warn_bb = 1;
    flt[0].gear_handle = 1;
    flt[0].vy = -5000.0f * con.fpmtomsc;
    mnw.puff1 = 1;
    mnw.totl_time = 9000.0f;
    update_with_fullsim2(0);
    EXPECT_EQ(set.BB_pullup, 1);
    update_with_fullsim2(0);                 // the next tick within 2 s: cleared, not evaluated
    EXPECT_EQ(set.BB_pullup, 0);
    mnw.puff1 = 0;
    mnw.totl_time += 3.0f;
    update_with_fullsim2(0);                 // no tick: flags untouched
    EXPECT_EQ(set.BB_pullup, 0);
    mnw.puff1 = 1;
    update_with_fullsim2(0);
    EXPECT_EQ(set.BB_pullup, 1);
}

// The stall warning needs both the angle of attack and a third of the stall speed.
TEST(PhysicsStep, StallWarning)
{
    FM_setup(1000.0);
    con.lcl_g = 0.0f;
    veh[0].est_Vs_msc = 25.0f;
    veh[0].stall_warn_aoa = 12.0f;
    flt[0].vz = -30.0f;
    flt[0].vy = -30.0f * tanf(15.0f * con.degtorad);   // 15 deg nose-up to the path
    update_with_fullsim2(0);
    update_with_fullsim2(0);
    EXPECT_NEAR(flt[0].alpha, 15.0f, 0.01f);
    EXPECT_EQ(flt[0].stall_warning, 1);
    veh[0].stall_warn_aoa = 16.0f;
    update_with_fullsim2(0);
    EXPECT_EQ(flt[0].stall_warning, 0);
}

// A NaN from outside never reaches the state: the sub-step is undone and the user is
// told once.
TEST(PhysicsStep, NaNInTheStateIsUndone)
{
    FM_capture cap;
    FM_setup(1000.0);
    flt_struct& f = flt[0];
    update_with_fullsim2(0);
    const double y = f.dob_y;
    const float vy = f.vy;
    f.FC_roll = NAN;                         // a plug-in wrote a NaN control input
    update_with_fullsim2(0);
    update_with_fullsim2(0);
    EXPECT_EQ(f.dob_y, y);
    EXPECT_EQ(f.vy, vy);
    EXPECT_TRUE(std::isfinite(f.L) && std::isfinite(f.P) && std::isfinite(f.psi));
    const std::string log = cap.xer_text();
    const std::string line = "The flight model met a value that is not a number";
    ASSERT_NE(log.find(line), std::string::npos);
    EXPECT_EQ(log.find(line), log.rfind(line));  // once, though it happened four times

    f.FC_roll = 0.0f;                        // the bad input gone, the aircraft flies on
    update_with_fullsim2(0);
    EXPECT_LT(f.dob_y, y);
}

// A frame whose second sub-step goes bad leaves the aircraft where the frame found it:
// the state after the first sub-step is one nobody outside the flight model saw.
TEST(PhysicsStep, ABadSecondSubStepUndoesTheWholeFrame)
{
    FM_capture cap;
    FM_setup(1000.0);
    flt_struct& f = flt[0];
    update_with_fullsim2(0);
    // 100 m/s east, 1.5 m short of the largest position the state check allows: the
    // first 0.01-s sub-step ends 0.5 m short of it, the second 0.5 m past it.
    f.vx = 100.0f;
    f.dob_x = 1e10 - 1.5;
    static flt_struct before;
    before = f;
    const float t0 = mnw.totl_time;
    mnw.prd_FM = 0.02f;
    update_with_fullsim2(0);
    EXPECT_FLOAT_EQ(mnw.totl_time, t0 + 0.02f) << "the frame ran";
    EXPECT_EQ(f.dob_x, before.dob_x);
    EXPECT_EQ(f.dob_y, before.dob_y);
    EXPECT_EQ(f.vx, before.vx);
    EXPECT_EQ(memcmp(f.q, before.q, sizeof f.q), 0);
    EXPECT_EQ(f.P, before.P);
}

// A position supplied from outside is neither moved nor turned, but still read.
TEST(PhysicsStep, OutsidePositionIsHeld)
{
    FM_setup(1000.0);
    net.getting_loc[0] = 1;
    flt[0].vz = -40.0f;
    flt[0].R = 5.0f;
    flt[0].Rrad = 5.0f * con.degtorad;
    update_with_fullsim2(0);
    EXPECT_EQ(flt[0].dob_y, 1000.0);
    EXPECT_EQ(flt[0].dob_z, 0.0);
    EXPECT_EQ(flt[0].psi, 0.0f);
    EXPECT_NEAR(flt[0].V_msc, 40.0f, 0.5f);
}

// The slung load hangs below the aircraft on its line length when nothing is slung.
TEST(PhysicsStep, LinesFollowTheAircraft)
{
    FM_setup(500.0);
    flt[0].jett_len = 20.0f;
    flt[0].vx = 3.0f;
    update_with_fullsim2(0);
    EXPECT_NEAR(env.jet_line[1][1], flt[0].dob_y - 20.0, 1e-3);
    EXPECT_NEAR(env.jet_vel[0], 3.0f, 1e-6);

    FM_setup(500.0);
    set.win_inprog = 1;
    set.winxyz[0] = 100.0f;
    veh[0].win_hook_Z = -1.0f;
    update_with_fullsim2(0);
    EXPECT_NEAR(env.tow_line[0][2], flt[0].dob_z - 1.0, 1e-4);
    EXPECT_NEAR(env.tow_line[0][1], flt[0].dob_y, 1e-3);
    EXPECT_EQ(env.tow_line[1][0], 100.0f);
}

// Only the user's slot may be flown by the full model.
TEST(PhysicsStepDeath, OtherSlotIsFatal)
{
    FM_setup(1000.0);
    EXPECT_EXIT(update_with_fullsim2(1), testing::ExitedWithCode(1), "");
}

// The frame turns: a nose pointed east at heading 90, up at pitch 90, the right wing
// down at roll 90; world-to-body undoes body-to-world at any attitude.
TEST(PhysicsStep, FrameTurns)
{
    FM_setup(0.0);
    struct row { float psi, the, phi, x, y, z, X, Y, Z; };
    const row rows[] = {
        {90, 0, 0, 0, 0, -1, 1, 0, 0},      // nose east
        {0, 90, 0, 0, 0, -1, 0, 1, 0},      // nose up
        {0, 0, 90, 1, 0, 0, 0, -1, 0},      // right wing down
        {180, 0, 0, 1, 0, 0, -1, 0, 0},     // heading south: the right wing points west
    };
    for (const row& r : rows) {
        flt[3].psi = r.psi;
        flt[3].the = r.the;
        flt[3].phi = r.phi;
        float X, Y, Z;
        FM_body_to_wrl(3, r.x, r.y, r.z, &X, &Y, &Z);
        EXPECT_NEAR(X, r.X, 1e-6) << r.psi << " " << r.the << " " << r.phi;
        EXPECT_NEAR(Y, r.Y, 1e-6) << r.psi << " " << r.the << " " << r.phi;
        EXPECT_NEAR(Z, r.Z, 1e-6) << r.psi << " " << r.the << " " << r.phi;
    }
    flt[3].psi = 123.0f;
    flt[3].the = -37.0f;
    flt[3].phi = 61.0f;
    float X, Y, Z, x, y, z;
    FM_body_to_wrl(3, 1.5f, -2.0f, 0.25f, &X, &Y, &Z);
    FM_wrl_to_body(3, X, Y, Z, &x, &y, &z);
    EXPECT_NEAR(x, 1.5f, 1e-5);
    EXPECT_NEAR(y, -2.0f, 1e-5);
    EXPECT_NEAR(z, 0.25f, 1e-5);
}

// Turns asked in turn for two aircraft at different attitudes each follow their own, and
// a roll of negative zero turns as itself (the sign of a zero reaches the result).
TEST(PhysicsStep, FrameTurnsFollowEachAttitudeAsked)
{
    FM_setup(0.0);
    flt[3].psi = 90.0f, flt[3].the = 0.0f, flt[3].phi = 0.0f;
    flt[4].psi = 0.0f, flt[4].the = 90.0f, flt[4].phi = 0.0f;
    for (int n = 0; n < 3; n++) {
        float X, Y, Z;
        FM_body_to_wrl(3, 0.0f, 0.0f, -1.0f, &X, &Y, &Z);
        EXPECT_NEAR(X, 1.0f, 1e-6) << "nose east, pass " << n;
        FM_body_to_wrl(4, 0.0f, 0.0f, -1.0f, &X, &Y, &Z);
        EXPECT_NEAR(Y, 1.0f, 1e-6) << "nose up, pass " << n;
    }
    flt[3].psi = flt[3].the = 0.0f;
    for (float phi : {0.0f, -0.0f, 0.0f}) {
        flt[3].phi = phi;
        float X, Y, Z;
        FM_body_to_wrl(3, -0.0f, 1.0f, 0.0f, &X, &Y, &Z);   // X is then -0 plus the roll's sine
        EXPECT_EQ(std::signbit(X), std::signbit(phi)) << phi;
    }
}

// The frame's presence table answers every part and kind as the direct question does,
// with a failed wing, a separated engine (its nacelle goes with it) and a vectored prop
// hidden at 90 degrees.
TEST(PhysicsStep, PresenceTableAnswersAsTheDirectQuestion)
{
    FM_setup(1000.0);
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    for (int i = 8; i < VEH_PARTS; i++) v.part_eq[i] = i % 3 != 0;
    v.num_engines = 3;
    v.num_thrustpoints = 4;
    struct row { int fail; float cant; int hide; } rows[] = {
        {-1, 0.0f, 0}, {130 + 20, 0.0f, 0}, {130 + 43, 0.0f, 0}, {58 + 2, 0.0f, 0}, {58 + 0, 0.0f, 0},
        {-1, 95.0f, 1}, {-1, 95.0f, 0},
    };
    for (const row& r : rows) {
        for (auto& s : f.fail_stat) s = 0;
        if (r.fail >= 0) f.fail_stat[r.fail] = 6;
        for (float& c : f.vert_disc_cant_vector) c = r.cant;
        v.hide_prop_at_90_vect = r.hide;
        PART_presence_begin(0);
        for (int part = 0; part < VEH_PARTS; part++)
            for (int kind = 0; kind < PART_KINDS; kind++)
                ASSERT_EQ(have_this_part(0, part, kind), have_this_part_now(0, part, kind))
                    << "part " << part << " kind " << kind << " failure " << r.fail;
        PART_presence_end();
    }
}
