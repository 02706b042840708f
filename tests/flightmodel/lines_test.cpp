// Tow rope, winch, slung load, arresting wire, catapult, carried launch and tow wake,
// each phase run on its own with the state a flight would give it.
#include <gtest/gtest.h>

#include <cmath>
#include "flightmodel/force_phases.h"
#include "shell/HL_TYPES.h"
#include "shell/random.h"
#include "tests/flightmodel/fm_fixture.h"
#include "tests/flightmodel/ground_fixture.h"

namespace {

struct Lines : testing::Test {
    void SetUp() override
    {
        FM_setup(0.0);
        FIX_tables();
        FIX_tricycle();
        FIX_rest_on_ground(FIX_tricycle_rest_height());
        flt[0].m_total = 1000.0f;
        mnw.prd_FM = 0.01f;
        FM_traps_on();
    }
    void TearDown() override { FM_traps_off(); }
    static void rope_to(float x, float y, float z)
    {
        for (int c = 0; c < 3; c++) env.tow_line[0][c] = 0.0f;
        env.tow_line[1][0] = x;
        env.tow_line[1][1] = y;
        env.tow_line[1][2] = z;
    }
    float pull() const
    {
        const flt_struct& f = flt[0];
        return sqrtf(f.faxil_prop_acf * f.faxil_prop_acf + f.fside_prop_acf * f.fside_prop_acf +
                     f.fnrml_prop_acf * f.fnrml_prop_acf);
    }
};

}  // namespace

// With no wind the winch runs up over 5 s and then reels in at 45 knots.
TEST_F(Lines, WinchReelsInAt45KnotsAfterItsRunUp)
{
    set.win_inprog = 1;
    set.win_len = 2000.0f;
    rope_to(0.0f, 0.0f, -1000.0f);
    for (int n = 0; n < 249; n++) update_line_forces();
    float len = set.win_len;
    update_line_forces();
    EXPECT_NEAR((len - set.win_len) / 0.01f, 0.5f * 45.0f * con.ktstomsc, 0.05f);
    for (int n = 0; n < 260; n++) update_line_forces();
    len = set.win_len;
    update_line_forces();
    EXPECT_NEAR((len - set.win_len) / 0.01f, 45.0f * con.ktstomsc, 1e-2f);

    // a 10 m/s headwind takes its part off
    atm.wind_spd_msc = 10.0f;
    atm.wind_dir_true = 0.0f;
    len = set.win_len;
    update_line_forces();
    EXPECT_NEAR((len - set.win_len) / 0.01f, 45.0f * con.ktstomsc - 10.0f, 1e-2f);

    // a flight that ends mid-launch leaves no run-up behind: the next launch runs up afresh
    FM_reset_lines();
    len = set.win_len;
    update_line_forces();
    EXPECT_LT((len - set.win_len) / 0.01f, 0.01f * 45.0f * con.ktstomsc);
}

// Past a 45 deg rope angle the winch reels at half speed; past 60 deg it lets go; the run-up
// starts again after the release.
TEST_F(Lines, WinchHalvesAt45AndReleasesAt60)
{
    struct row { float deg, share; int still; } rows[] = {{30, 1.0f, 1}, {50, 0.5f, 1}, {59, 0.5f, 1}, {61, 0.5f, 0}};
    for (const row& r : rows) {
        SetUp();
        set.win_inprog = 1;
        set.win_len = 2000.0f;
        rope_to(0.0f, 0.0f, -1000.0f);
        for (int n = 0; n < 600; n++) update_line_forces();   // run up with the rope level
        const float a = r.deg * con.degtorad;
        rope_to(0.0f, -1000.0f * sinf(a), -1000.0f * cosf(a));
        const float len = set.win_len;
        update_line_forces();
        EXPECT_NEAR((len - set.win_len) / 0.01f, r.share * 45.0f * con.ktstomsc, 1e-2f) << r.deg;
        EXPECT_EQ(set.win_inprog, r.still) << r.deg;
        TearDown();
    }
}

// The tow rope pulls with the stretch past 55 m and the speed difference, times the mass;
// a short, slack rope still pulls with 1 N.
TEST_F(Lines, TowRopePull)
{
    set.tow_inprog = 1;
    flt[0].V_msc = flt[1].V_msc = 30.0f;
    struct row { float len, v1, pull; } rows[] = {{30.0f, 30.0f, 1.0f}, {57.0f, 30.0f, 2000.0f}, {55.0f, 31.5f, 1500.0f}};
    for (const row& r : rows) {
        flt[1].V_msc = r.v1;
        rope_to(0.0f, 0.0f, -r.len);
        FIX_clear_totals();
        update_line_forces();
        EXPECT_NEAR(pull(), r.pull, 1e-2f * r.pull) << r.len;
        EXPECT_LT(flt[0].faxil_prop_acf, 0.0f);   // forward, toward the tow aircraft
    }
    EXPECT_NEAR(env.tow_line_alph, 0.0f, 1e-3f);
    rope_to(0.0f, 10.0f, -55.0f);    // the tow aircraft above and ahead
    update_line_forces();
    EXPECT_NEAR(env.tow_line_alph, -atanf(10.0f / 55.0f) * con.radtodeg, 0.1f);
    rope_to(30.0f, 0.0f, 0.0f);      // straight across: no axial pull, the angles stay finite
    update_line_forces();
    EXPECT_TRUE(std::isfinite(env.tow_line_beta));
    EXPECT_GT(fabsf(env.tow_line_beta), 80.0f);
}

// A 2,000 lb load is sqrt(1.5) m across; a slack sling pulls with exactly 1 N and no rate
// term; the line holds at most five weights; a sling of zero length stays finite.
TEST_F(Lines, SlungLoad)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.jett_is_slung = 1;
    f.m_jettison = 2000.0f * con.lbstokgs;
    f.jett_len = 10.0f;
    f.terrain_y_cg = -100.0f;
    for (int c = 0; c < 3; c++) env.jet_line[0][c] = env.jet_vel[c] = 0.0f;
    env.jet_line[1][1] = -8.0f;   // 2 m slack
    FIX_clear_totals();
    update_line_forces();
    EXPECT_NEAR(f.jett_size, sqrtf(1.5f), 1e-5f);
    EXPECT_FLOAT_EQ(pull(), 1.0f);
    EXPECT_NEAR(env.jet_vel[1], (1.0f / f.m_jettison - con.lcl_g) * 0.01f, 1e-6f);   // the 1 N up, gravity down

    env.jet_line[1][1] = -30.0f;  // stretched far: five weights at most
    FIX_clear_totals();
    update_line_forces();
    EXPECT_NEAR(pull(), 5.0f * f.m_jettison * con.g, 1.0f);

    f.jett_len = 0.0f;            // a zero-length sling with the load at the carry point
    env.jet_line[1][1] = 0.0f;
    env.jet_vel[1] = 0.0f;
    FIX_clear_totals();
    update_line_forces();
    EXPECT_TRUE(std::isfinite(env.jet_vel[0]) && std::isfinite(env.jet_vel[1]) && std::isfinite(env.jet_vel[2]));
    EXPECT_TRUE(std::isfinite(f.faxil_prop_acf));
}

// A load resting on the ground slides with up to 1 g against its motion, in proportion
// to its speed below 1 m/s.
TEST_F(Lines, SlungLoadSlidesToAStopOnTheGround)
{
    veh[0].jett_is_slung = 1;
    flt_struct& f = flt[0];
    f.m_jettison = 500.0f;
    f.jett_len = 20.0f;
    f.terrain_y_cg = 0.0f;
    env.jet_line[0][1] = 10.0f;
    for (float vx : {3.0f, 0.5f, -0.25f}) {
        env.jet_line[1][1] = 0.0f;    // on the ground, the sling slack
        env.jet_vel[0] = vx;
        env.jet_vel[1] = env.jet_vel[2] = 0.0f;
        update_line_forces();
        const float a = (env.jet_vel[0] - vx) / 0.01f;
        EXPECT_NEAR(a, -con.lcl_g * fminf(fabsf(vx), 1.0f) * (vx > 0 ? 1.0f : -1.0f), 0.05f) << vx;
        EXPECT_NEAR(env.jet_vel[1], 0.0f, 1e-3f);
    }
}

// The catapult stroke lasts 2 x 92.06 m / (1.5 Vso): 2.39 s for 100 kt, then the launch
// ends; with Vso 0 it still ends. Its pull is never upward.
TEST_F(Lines, CatapultStroke)
{
    struct row { float vso; float t_expect, tol; } rows[] = {{100.0f, 2.39f, 0.01f}, {40.0f, 5.97f, 0.02f}, {0.0f, 23.86f, 0.05f}};
    for (const row& r : rows) {
        SetUp();
        veh[0].Vso_kts = r.vso;
        set.cat_inprog = 1;
        set.cat_start_time = mnw.totl_time;
        float t = 0.0f, max_up = -1e9f;
        while (set.cat_inprog && t < 60.0f) {
            FIX_clear_totals();
            update_launch_forces();
            max_up = fmaxf(max_up, flt[0].fnrml_gear_acf);
            mnw.totl_time += 0.01f;
            t += 0.01f;
        }
        EXPECT_NEAR(t, r.t_expect, r.tol) << r.vso;
        EXPECT_LE(max_up, 0.0f);
        TearDown();
    }
    // waiting on the catapult: the start time follows the clock
    set.cat_waiting = 1;
    mnw.totl_time = 500.0f;
    update_launch_forces();
    EXPECT_EQ(set.cat_start_time, 500.0f);
}

// On the wire the axial aero total is the wire's aft pull, with its moments.
TEST_F(Lines, ArrestingWireHolds)
{
    flt_struct& f = flt[0];
    set.wired = 1;
    set.trap_accel = 20.0f;
    f.sin_alph = 0.1f;
    FIX_clear_totals();
    f.faxil_aero_acf = -777.0f;
    f.faxil_prop_acf = -500.0f;
    update_launch_forces();
    EXPECT_EQ(f.faxil_aero_acf, 1000.0f * 20.0f);
    EXPECT_EQ(f.faxil_prop_acf, -500.0f);
    EXPECT_NEAR(f.M, -1000.0f * 20.0f * 3.0f * 0.1f, 1e-2f);
}

// Carried: the accelerations and rates are zero and the velocity is the carrier's.
TEST_F(Lines, CarriedLaunch)
{
    flt_struct& f = flt[0];
    set.car_inprog = 1;
    f.ax = f.ay = f.az = 3.0f;
    f.P = f.Q = f.R = f.Pdot = f.Qdot = f.Rdot = f.Prad = f.Qrad = f.Rrad = 2.0f;
    flt[1].vx = 1.0f;
    flt[1].vy = 2.0f;
    flt[1].vz = -90.0f;
    update_car_launch();
    const float zeros[] = {f.ax, f.ay, f.az, f.P, f.Q, f.R, f.Pdot, f.Qdot, f.Rdot, f.Prad, f.Qrad, f.Rrad};
    for (float z : zeros) EXPECT_EQ(z, 0.0f);
    EXPECT_EQ(f.vz, -90.0f);
    EXPECT_EQ(f.vy, 2.0f);
}

// In the tow aircraft's wake each sub-step draws six random numbers and bumps all three
// rates; 4 deg out of line in pitch or heading, nothing and no draw.
TEST_F(Lines, TowWakeBumps)
{
    flt_struct& f = flt[0];
    set.tow_inprog = 1;
    f.onground_all = 0;
    f.the = 3.0f;
    flt[1].the = 1.0f;
    RAND_fill_table(0);
    for (int k = 0; k < 6; k++) RAND_next();
    const int seventh = RAND_next();

    RAND_fill_table(0);
    env.tow_line_alph = 6.0f;   // 6 - 3 + 1 = 4: out of line
    update_tow_wake();
    EXPECT_EQ(f.Pdot, 0.0f);
    EXPECT_EQ(f.Qdot, 0.0f);
    EXPECT_EQ(f.Rdot, 0.0f);
    env.tow_line_alph = 1.0f;   // in line
    update_tow_wake();
    EXPECT_NE(f.Pdot, 0.0f);
    EXPECT_NE(f.Qdot, 0.0f);
    EXPECT_NE(f.Rdot, 0.0f);
    EXPECT_LE(fabsf(f.Pdot), 100.0f);
    EXPECT_EQ(RAND_next(), seventh);

    // the glider a degree left of north behind a tow aircraft a degree right of it
    f.Pdot = 0.0f;
    f.psi = 359.0f;
    flt[1].psi = 1.0f;
    env.tow_line_beta = -1.0f;
    update_tow_wake();
    EXPECT_NE(f.Pdot, 0.0f);

    f.Pdot = 0.0f;
    f.onground_all = 1;         // on the ground: no wake
    update_tow_wake();
    EXPECT_EQ(f.Pdot, 0.0f);
}
