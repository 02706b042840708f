// The fire line's records without OpenGL: where the fires lie across the wind, their
// animation frames, and the smoke that rises once a frame from any of the ten.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "render/world_frame.h"
#include "scene/fires.h"
#include "shell/HL_TYPES.h"
#include "shell/random.h"
#include "world/world_lists.h"

namespace {

const float kBase[SCN_FIRES] = {0, 50, 150, 200, 250, 300, 350, 400, 450, 500};   // m along the line

class Fires : public ::testing::Test {
protected:
    void SetUp() override
    {
        RAND_fill_table(0);
        memset(&scn, 0, sizeof scn);
        scn.fire_avail = 1;
        for (int i = 0; i < SCN_FIRES; i++) {
            scn.fire_on[i] = 1;
            scn.firexyz[i][0] = 1000.0f, scn.firexyz[i][2] = -2000.0f;
        }
        atm.set_wind_dir_mag[0] = 0.0f;
        vec_puf.clear();
        mnw.puff10 = 0;
        mnw.totl_time = 0.0f;
        dome_dt = 0.0f;
    }
};

TEST_F(Fires, TheLineRunsAcrossTheWindWithItsSpreads)
{
    FIRE_place();
    float along[SCN_FIRES], across[SCN_FIRES];
    for (int i = 1; i < SCN_FIRES; i++) {
        // wind from the north: the line heads east
        along[i] = scn.firexyz[i][0] - 1000.0f;
        across[i] = scn.firexyz[i][2] + 2000.0f;
        EXPECT_NEAR(along[i], kBase[i], 40.0f) << i;
        EXPECT_LE(fabsf(across[i]), 40.0f) << i;
        EXPECT_TRUE(std::isfinite(scn.firexyz[i][1])) << i;
    }
    EXPECT_FLOAT_EQ(scn.firexyz[0][0], 1000.0f);   // the site stays
    // wind from the east: the line heads south, the same distances turned with it
    atm.set_wind_dir_mag[0] = 90.0f;
    FIRE_place();
    for (int i = 1; i < SCN_FIRES; i++) {
        EXPECT_NEAR(scn.firexyz[i][2] + 2000.0f, along[i], 0.01f) << i;
        EXPECT_NEAR(scn.firexyz[i][0] - 1000.0f, across[i], 0.01f) << i;
    }
}

TEST_F(Fires, FlamesRunAtTenFramesASecond)
{
    int f0[SCN_FIRES];
    for (int i = 0; i < SCN_FIRES; i++) f0[i] = FIRE_frame(i);
    struct { float t; int step; } cases[] = {{0.05f, 0}, {0.1f, 1}, {0.55f, 5}, {1.2f, 0}, {1.35f, 1}, {3600.05f, 0}};
    for (const auto& c : cases) {
        mnw.totl_time = c.t;
        for (int i = 0; i < SCN_FIRES; i++) EXPECT_EQ(FIRE_frame(i), (f0[i] + c.step) % 12) << c.t << " fire " << i;
    }
    mnw.totl_time = NAN;
    EXPECT_GE(FIRE_frame(3), 0);
    EXPECT_LT(FIRE_frame(3), 12);
    EXPECT_EQ(FIRE_frame(10), 0);
}

TEST_F(Fires, SmokeRisesOnceAFrameOnTheTenthSecondTick)
{
    FIRE_place();
    struct { int puff10; float dt; size_t puffs; } cases[] = {{1, 0.02f, 1}, {1, 0.0f, 0}, {0, 0.02f, 0}};
    for (const auto& c : cases) {
        vec_puf.clear();
        mnw.puff10 = c.puff10;
        dome_dt = c.dt;
        FIRE_smoke();
        ASSERT_EQ(vec_puf.size(), c.puffs) << c.puff10 << " " << c.dt;
    }
    // every fire out: smoke still rises from one of the ten places, 20 m above it
    for (int& on : scn.fire_on) on = 0;
    mnw.puff10 = 1;
    dome_dt = 0.02f;
    bool seen[SCN_FIRES] = {};
    for (int k = 0; k < 200; k++) {
        vec_puf.clear();
        FIRE_smoke();
        ASSERT_EQ(vec_puf.size(), 1u);
        int hit = -1;
        for (int i = 0; i < SCN_FIRES; i++)
            if (fabsf(vec_puf[0].s_x - scn.firexyz[i][0]) < 0.01f && fabsf(vec_puf[0].s_z - scn.firexyz[i][2]) < 0.01f)
                hit = i;
        ASSERT_GE(hit, 0);
        EXPECT_NEAR(vec_puf[0].s_y, scn.firexyz[hit][1] + 20.0f, 0.01f);
        EXPECT_GT(vec_puf[0].s_vy, 0.0f);
        seen[hit] = true;
    }
    for (int i = 0; i < SCN_FIRES; i++) EXPECT_TRUE(seen[i]) << i;
    for (int on : scn.fire_on) EXPECT_EQ(on, 0);   // put out stays out
}

TEST_F(Fires, SiteAtTheRegionsEdgeAndTheFlightsGenerator)
{
    RAND_fill_table(0);
    const int untouched = RAND_next();
    RAND_fill_table(0);
    for (float* f : scn.firexyz) f[0] = env.hi_x, f[2] = env.lo_z;
    mnw.puff10 = 1;
    dome_dt = 0.02f;
    FIRE_place();
    FIRE_smoke();
    for (int i = 0; i < SCN_FIRES; i++) EXPECT_TRUE(std::isfinite(scn.firexyz[i][1])) << i;
    EXPECT_EQ(RAND_next(), untouched);
}

}  // namespace
