// The drag chute's sizes and the refuelling flow without OpenGL: how far the lines pay
// out and the canopy opens, and the fuel that flows through the tanker's line only
// while the points are close, slot 1 is flown and the frame runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "scene/trailing.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"

namespace {

constexpr float PI = 3.14159265f;

TEST(Chute, LinesPayOutThenTheCanopyOpens)
{
    struct { float area, deploy, line, canopy; } cases[] = {
        {PI, 0.0f, 0.0f, 0.0f}, {PI, 0.25f, 2.0f, 0.0f}, {PI, 0.5f, 4.0f, 0.0f}, {PI, 0.75f, 4.0f, 0.5f},
        {PI, 1.0f, 4.0f, 1.0f}, {4.0f * PI, 1.0f, 8.0f, 2.0f}, {PI, 1.5f, 4.0f, 1.0f}, {PI, -1.0f, 0.0f, 0.0f},
        {0.0f, 1.0f, 0.0f, 0.0f}, {-3.0f, 1.0f, 0.0f, 0.0f}, {NAN, 1.0f, 0.0f, 0.0f}, {PI, NAN, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        float L = -1, R = -1;
        TRAIL_chute_sizes(c.area, c.deploy, &L, &R);
        EXPECT_NEAR(L, c.line, 1e-5f) << c.area << " " << c.deploy;
        EXPECT_NEAR(R, c.canopy, 1e-5f) << c.area << " " << c.deploy;
    }
}

class Refuel : public ::testing::Test {
protected:
    void SetUp() override
    {
        CON_set_defaults();
        for (int p = 0; p < 2; p++) {
            veh[p] = veh_struct{};
            flt[p] = flt_struct{};
            veh[p].has_refuel = 1;
            flt_struct& f = flt[p];
            f.sin_psi = f.sin_the = f.sin_phi = 0.0f;
            f.cos_psi = f.cos_the = f.cos_phi = 1.0f;
        }
        set.numacf = 2;
        mnw.paused = mnw.replay_mode = 0;
        mnw.prd_FM = 0.02f;
        veh[0].num_tanks = 1;
        veh[0].m_fuel_tot = 10000.0f;
        veh[0].tank_rat[0] = 1.0f;
        veh[0].refuel_xyz[2] = -4.0f;   // the probe 4 m ahead of the user's reference point
        veh[1].refuel_xyz[1] = -2.0f;   // the drogue 2 m below the tanker's
        gap(3.0f);
    }
    // the tanker placed so that its drogue lies d m straight ahead of the probe
    static void gap(float d)
    {
        flt[1].dob_x = 100.0;
        flt[1].dob_y = 50.0 + 2.0;
        flt[1].dob_z = -4.0 - d;
        flt[0].dob_x = 100.0;
        flt[0].dob_y = 50.0;
        flt[0].dob_z = 0.0;
    }
    static float fuel() { return flt[0].m_fuel[0] + flt[0].m_fuel[1] + flt[0].m_fuel[2]; }
    static void second()
    {
        for (int k = 0; k < 50; k++) TRAIL_refuel_update();
    }
};

TEST_F(Refuel, OneSecondOfFramesAddsSevenThousandThreeHundredSeventyPoundsAMinute)
{
    EXPECT_NEAR(TRAIL_fuel_rate_kgs(), 55.716, 0.001);   // 7,370 lb x 0.45359237 kg / 60 s
    float a[3], b[3];
    ASSERT_EQ(TRAIL_refuel_points(a, b), 1);
    EXPECT_NEAR(b[2] - a[2], -3.0f, 1e-4f);
    EXPECT_NEAR(a[1], 50.0f, 1e-4f);
    EXPECT_NEAR(b[1], 50.0f, 1e-4f);
    second();
    EXPECT_NEAR(fuel(), 55.716f, 0.01f);
    // the tanker turned a quarter: its drogue swings with it, out of reach
    flt[1].sin_psi = 1.0f, flt[1].cos_psi = 0.0f;
    veh[1].refuel_xyz[2] = 10.0f;
    const float before = fuel();
    second();
    EXPECT_EQ(fuel(), before);
}

TEST_F(Refuel, FlowsOnlyCloserThanFiveMetres)
{
    struct { float d; bool flows; } cases[] = {{0.0f, true}, {4.99f, true}, {5.0f, false}, {5.01f, false}, {249.0f, false}};
    for (const auto& c : cases) {
        flt[0].m_fuel[0] = 0.0f;
        gap(c.d);
        TRAIL_refuel_update();
        EXPECT_EQ(fuel() > 0.0f, c.flows) << c.d;
    }
}

TEST_F(Refuel, EachTankUpToItsShareAndNeverBelowNothing)
{
    veh[0].num_tanks = 3;
    veh[0].m_fuel_tot = 100.0f;
    const float share[3] = {0.5f, 0.3f, 0.2f};
    for (int i = 0; i < 3; i++) veh[0].tank_rat[i] = share[i];
    flt[0].m_fuel[0] = 49.9f;
    flt[0].m_fuel[1] = -20.0f;   // a value written from outside
    flt[0].m_fuel[2] = 0.0f;
    TRAIL_refuel_update();
    EXPECT_FLOAT_EQ(flt[0].m_fuel[0], 50.0f);
    EXPECT_NEAR(flt[0].m_fuel[1], 0.0f, 1e-5f);
    EXPECT_NEAR(flt[0].m_fuel[2], 55.716f / 3.0f * 0.02f, 1e-4f);
    for (int k = 0; k < 3; k++) second();   // 18.6 kg a tank each second
    for (int i = 0; i < 3; i++) EXPECT_FLOAT_EQ(flt[0].m_fuel[i], 100.0f * share[i]) << i;
}

TEST_F(Refuel, NothingFlowsWhenTheFrameOrTheTankerIsNotThere)
{
    struct { const char* what; void (*make)(); } cases[] = {
        {"paused", [] { mnw.paused = 1; }},
        {"replaying", [] { mnw.replay_mode = 1; }},
        {"slot 1 not flown", [] { set.numacf = 1; }},
        {"no probe", [] { veh[0].has_refuel = 0; }},
        {"tanker without a drogue", [] { veh[1].has_refuel = 0; }},
        {"no tanks", [] { veh[0].num_tanks = 0; }},
        {"tanks below none", [] { veh[0].num_tanks = -2; }},
    };
    for (const auto& c : cases) {
        SetUp();
        c.make();
        second();
        EXPECT_EQ(fuel(), 0.0f) << c.what;
    }
    // five tanks asked for: the three there are share the flow
    SetUp();
    veh[0].num_tanks = 5;
    for (float& r : veh[0].tank_rat) r = 1.0f / 3.0f;
    TRAIL_refuel_update();
    for (int i = 0; i < 3; i++) EXPECT_NEAR(flt[0].m_fuel[i], 55.716f / 3.0f * 0.02f, 1e-4f) << i;
}

}  // namespace
