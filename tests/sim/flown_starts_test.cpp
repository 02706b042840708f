// Flights flown through the simulator's frame at KSBD, without drawing: the approach
// starts left alone for 10 s, and the computer pilot for five minutes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include "render/world_frame.h"
#include "render/world_math.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "sim/flight_start.h"
#include "sim/plane_cycle.h"
#include "sim/sim_services.h"
#include "sim/sim_startup.h"
#include "sim/world_in_flight.h"
#include "tests/graphics2d/unseen.h"
#include "tests/render/unseen_world.h"
#include "tests/sim/sim_fixture.h"

struct Flown : testing::Test {
    SimFolder folder;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    int n = 0;
    void SetUp() override
    {
        UNSEEN_start(init_sim);
        ASSERT_STREQ(msc.apt_id_str, "KSBD");
        set.numacf = 1;
        calm_air();
    }
    // Still air: these flights test the start's trim and the pilot, not the weather.
    static void calm_air()
    {
        for (int i = 0; i < 3; i++)
            atm.set_wind_spd_kts[i] = atm.set_shear_spd_kts[i] = atm.set_turb_inc[i] = 0.0f;
        atm.therm_prt = atm.burst_prob = atm.rate_change = 0.0f;
    }
    void TearDown() override { msc.ai_flys = 0; }
    // The frame's flying steps in the simulator's order, without the scene: the air, the
    // in-flight systems, the aircraft cycle.
    void fly(float seconds, const std::function<void()>& each)
    {
        for (int k = 0, N = (int)lroundf(seconds / 0.02f); k < N; k++) {
            mnw.puff1 = ++n % 50 == 0;
            WORLD_math_per_frame();
            update_world_in_flight();
            update_plane_cycle(0);
            mnw.first_miss_cycle = 0;
            each();
        }
    }
};

// An approach start reared up to 35 deg and 41 kt within 5 s: it started level at the
// approach speed with the approach's flap and power, far from any balance.
TEST_F(Flown, AnApproachStartFliesSteadilyDownThePath)
{
    const flt_struct& f = flt[0];
    for (int loc : {602, 603}) {
        msc.lcl_rwy_ram = 0;   // runway 06
        msc.backwards = 0;
        init_flt_0(608, loc);
        const float the0 = f.the, kt0 = f.V_msc * con.msctokts;
        const double y0 = f.dob_y;
        float d_the = 0.0f, d_kt = 0.0f;
        fly(10.0f, [&] {
            d_the = fmaxf(d_the, fabsf(f.the - the0));
            d_kt = fmaxf(d_kt, fabsf(f.V_msc * con.msctokts - kt0));
        });
        const float path = asinf(f.vy / f.V_msc) * con.radtodeg;
        printf("approach %d: pitch %.1f deg at the start, off it by up to %.1f; %.1f kt, off by up to %.1f; "
               "path %.1f deg, %.0f m down\n", loc, the0, d_the, kt0, d_kt, path, y0 - f.dob_y);
        EXPECT_LT(d_the, 5.0f) << loc;
        EXPECT_LT(d_kt, 10.0f) << loc;
        EXPECT_NEAR(path, -3.0f, 1.5f) << loc;
        EXPECT_EQ(f.onground_any, 0) << loc;
    }
}

// The computer pilot spiralled and dived inverted a minute or two into a flight: it
// flies on the vacuum horizon, which nothing drove, so the horizon ran down and tilted.
// From the runway it raised the nose from a standstill, staggered off below the stall
// speed and banked into the stall, and the restart that followed said nothing.
static void five_minutes(Flown& t, bool in_climb)
{
    flt_struct& f = flt[0];
    {
        if (in_climb) {   // 1,000 m above the field at 1.4 times the stall speed
            set.cus_lat = (float)f.dob_lat;
            set.cus_lon = (float)f.dob_lon;
            set.cus_alt = (float)f.dob_ele + 1000.0f;
            set.cus_psi = 250.0f;   // out over the basin: the computer pilot keeps no watch on the ranges ahead
            set.cus_v = 1.4f * veh[0].est_Vs_msc;
            init_flt_0(1200, 0);
            // Flown by hand for a minute and a half first, in a slow climb at full throttle.
            for (float& thr : f.CONT_thro_ref) thr = veh[0].throt_max_FWD;
            t.fly(90.0f, [&] {
                mnw.YK_roll = fltlim(-0.05f * f.phi - 0.02f * f.P, -1.0f, 1.0f);
                mnw.YK_ptch = fltlim(0.05f * (6.0f - f.the) - 0.03f * f.Q, -1.0f, 1.0f);
            });
            mnw.YK_roll = mnw.YK_ptch = 0.0f;
        } else {
            init_flt_0(608, 601);
        }
        msc.ai_flys = 1;
        const std::string log0 = t.folder.read("Error.out");
        double x = f.dob_x, z = f.dob_z;
        int jumps = 0;
        bool up = false;
        float phi_max = 0.0f, agl_min_after_up = 1e9f;
        t.fly(300.0f, [&] {
            if (fabs(f.dob_x - x) > 100.0 || fabs(f.dob_z - z) > 100.0) jumps++;   // a restart
            x = f.dob_x, z = f.dob_z;
            phi_max = fmaxf(phi_max, fabsf(f.phi));
            up = up || f.y_agl_mtr > 100.0f;
            if (up) agl_min_after_up = fminf(agl_min_after_up, f.y_agl_mtr);
        });
        printf("%s: banked up to %.0f deg, %d restarts, at least %.0f m up once 100 m up; now %.0f m up at %.0f kt\n",
               in_climb ? "engaged in a slow climb" : "from the runway", phi_max, jumps, agl_min_after_up,
               f.y_agl_mtr, f.v_ind_kts);
        EXPECT_EQ(jumps, 0);
        EXPECT_LT(phi_max, 45.0f);
        EXPECT_TRUE(up);
        EXPECT_GT(agl_min_after_up, 50.0f);
        EXPECT_EQ(t.folder.read("Error.out").substr(log0.size()).find("computer pilot"), std::string::npos);
    }
}

TEST_F(Flown, TheComputerPilotFliesFiveMinutesEngagedInASlowClimb) { five_minutes(*this, true); }
TEST_F(Flown, TheComputerPilotFliesFiveMinutesFromTheRunway) { five_minutes(*this, false); }

// A restart by the computer pilot says why in the log.
TEST_F(Flown, TheComputerPilotLogsItsRestarts)
{
    msc.ai_flys = 1;
    flt[0].fail_stat[100] = 6;
    update_with_fullsim1(0);
    EXPECT_NE(folder.read("Error.out").find("computer pilot: a failure (failure slot 100)"), std::string::npos);
}
