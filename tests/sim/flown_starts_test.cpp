// Flights flown through the simulator's frame at KSBD, without drawing: the approach
// starts left alone for 10 s.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include "render/world_frame.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "sim/flight_start.h"
#include "sim/plane_cycle.h"
#include "sim/sim_services.h"
#include "sim/sim_startup.h"
#include "tests/sim/sim_fixture.h"

struct Flown : testing::Test {
    SimFolder folder;
    int n = 0;
    void SetUp() override
    {
        init_sim();
        ASSERT_STREQ(msc.apt_id_str, "KSBD");
        set.numacf = 1;
    }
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
