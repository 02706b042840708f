// Traffic in the started simulator at KSBD: where it appears over the real terrain, and
// the arrivals it makes at the field, over the program's own frames and over an hour
// of the traffic's own moves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include "flightmodel/ground_query.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/in_line.h"
#include "world/world_lists.h"
#include "sim/ai_pilot.h"
#include "sim/flight_start.h"
#include "sim/sim_startup.h"
#include "sim/traffic_setup.h"
#include "tests/graphics2d/unseen.h"
#include "tests/render/unseen_world.h"
#include "tests/shell/stepped_clock.h"
#include "tests/sim/shared_start.h"
#include "tests/sim/sim_fixture.h"
#include "world/planet_nav.h"

static float ground_at(double x, double z)
{
    float nx, ny, nz;
    int i = 0, j = 0;
    return find_local_y((float)x, (float)z, &nx, &ny, &nz, &i, &j, 0);
}

// The cases share one start in a whole run.
class TrafficFlown : public ::testing::Test {
protected:
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    void SetUp() override
    {
        SIM_shared_start();
        ASSERT_STREQ(msc.apt_id_str, "KSBD");
    }
    void TearDown() override { set.numacf = 1; }
};

// With the user on the ground at the field, the separation rule pulled 40 % of the
// placements to within 500 m of the user's height, down to 2 km inside the mountains.
TEST_F(TrafficFlown, EveryPlacementStartsWellAboveTheGround)
{
    init_flt_0(608, 601);
    const double x0 = flt[0].dob_x, z0 = flt[0].dob_z;
    double peak_z = z0;   // the highest ground north of the field
    for (double z = z0; z > z0 - 40000.0; z -= 100.0)
        if (ground_at(x0, z) > ground_at(x0, peak_z)) peak_z = z;
    ASSERT_GT(ground_at(x0, peak_z), ground_at(x0, z0) + 1000.0f) << "no mountains north of the field";

    struct { const char* where; double z, above_ground; } users[] = {
        {"on the runway", z0, 0.0}, {"over the mountains", peak_z, 300.0}};
    for (auto& u : users) {
        flt[0].dob_x = x0;
        flt[0].dob_z = u.z;
        if (u.above_ground > 0.0) flt[0].dob_y = ground_at(x0, u.z) + u.above_ground;
        int below = 0, low = 0;
        const int N = 1000;
        for (int k = 0; k < N; k++) {
            const int p = 1 + k % 9;
            veh[p].engn_type[0] = k % 2 ? 0 : 4;
            init_flt_p_other_ai(p);
            const float g = ground_at(flt[p].dob_x, flt[p].dob_z);
            if (flt[p].dob_y < g) below++;
            if (flt[p].dob_y < g + 150.0f - 0.5f) low++;
        }
        printf("user %s: %d of %d placements below the ground, %d within 150 m of it\n", u.where, below, N, low);
        EXPECT_EQ(low, 0) << u.where;
    }
}

// Arrivals at the field: a traffic aircraft that rolled out on the runway and, stopped,
// was placed anew.
struct arrivals {
    bool rolling[ACF_SLOTS] = {};
    double x[ACF_SLOTS] = {}, z[ACF_SLOTS] = {};
    int count = 0;
    float first = -1.0f;   // s
    void look(float t)
    {
        for (int p = 1; p < ACF_SLOTS; p++) {
            const flt_struct& f = flt[p];
            const bool placed = std::hypot(f.dob_x - x[p], f.dob_z - z[p]) > 1000.0;
            if (rolling[p] && placed) {
                count++;
                if (first < 0.0f) first = t;
            }
            rolling[p] = f.onground_any;
            x[p] = f.dob_x;
            z[p] = f.dob_z;
        }
    }
};

// Nine traffic slots with the shipped aircraft, the user on the ramp: three minutes of
// whole frames, never into the ground, then an hour of the traffic's own moves for the
// arrivals. In 40 minutes of nine slots seven touched down, each going round at once.
TEST_F(TrafficFlown, TheFieldSeesTrafficLandToAStop)
{
    set.numacf = 10;
    init_flt_0(608, 600);
    for (int p = 1; p < ACF_SLOTS; p++) {
        get_random_plane(p);
        init_flt_p_other_ai(p);
    }
    arrivals a;
    a.look(0.0f);
    float inside = 0.0f;   // m: the deepest any traffic went into the ground
    {
        const Unseen unseen;   // traffic, not a picture
        SteppedClock clock(SteppedClock::SLOWEST_STEADY_S);
        const float t0 = mnw.totl_time;
        while (mnw.totl_time - t0 < 3.0f * 60.0f) {
            MACIBM_event_proc();
            clock.tick();
            a.look(mnw.totl_time - t0);
            for (int p = 1; p < ACF_SLOTS; p++)
                inside = fmaxf(inside, ground_at(flt[p].dob_x, flt[p].dob_z) - (float)flt[p].dob_y);
        }
    }
    printf("three minutes of frames: traffic at most %.1f m into the ground\n", inside);
    EXPECT_LE(inside, 0.0f);
    const int a_apt = msc.ai_apt_wrl_use;
    ASSERT_GE(a_apt, 0);
    EXPECT_STREQ(vec_apt[a_apt].apt_id, "KSBD") << "the traffic's field";

    // The rate over an hour, the traffic's own moves at the frame's period.
    a.count = 0;
    a.first = -1.0f;
    mnw.prd_FM = 0.05f;
    for (int k = 1; k <= 20 * 3600; k++) {
        for (int p = 1; p < ACF_SLOTS; p++) update_with_AI(p);
        a.look(k * 0.05f);
    }
    printf("%d arrivals in an hour of nine traffic slots, the first after %.1f min\n", a.count, a.first / 60.0f);
    EXPECT_GE(a.count, 5);
}

// The default start with nine traffic slots and the user on the ramp: the field sees an
// arrival within the first five minutes of frames. Placed 23 to 46 km out, the first
// traffic landed after twelve.
TEST(TrafficStart, TheFieldSeesAnArrivalInTheFirstFiveMinutes)
{
    SimFolder folder;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    SIM_write_general_prefs(folder, [] {
        set_planet_specs(0);   // the planet's figures, as the program saves them
        set.numacf = 10;
        set.start_ramp = 1;
    });
    UNSEEN_start(init_sim);
    ASSERT_EQ(set.numacf, 10);
    arrivals a;
    a.look(0.0f);
    {
        const Unseen unseen;   // traffic, not a picture
        SteppedClock clock(SteppedClock::SLOWEST_STEADY_S);
        const float t0 = mnw.totl_time;
        while (a.count == 0 && mnw.totl_time - t0 < 5.0f * 60.0f) {
            MACIBM_event_proc();
            clock.tick();
            a.look(mnw.totl_time - t0);
        }
    }
    printf("first arrival after %.1f min\n", a.first / 60.0f);
    EXPECT_GE(a.first, 0.0f) << "none in five minutes";
    set.numacf = 1;
    SIM_shared_start_end();
}
