// The balloons' places without OpenGL, over a sloping synthetic region: placed on the
// 3 nm ring and placed again only once left beyond it, drifting with the wind once a
// frame, 100 m above the bare surface, and never moving the flight's generator.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "scene/balloons.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/random.h"
#include "tests/flightmodel/ground_fixture.h"

namespace {

class Balloons : public ::testing::Test {
protected:
    float ring = 0;
    void SetUp() override
    {
        CON_set_defaults();
        CON_set_planet(0);
        FIX_tables();
        GRID_plane(200.0f, 0.01f, -0.02f);   // a slope, so every place has its own height
        memset(&scn, 0, sizeof scn);
        flt[0] = flt_struct{};
        atm.wind_X_msc = atm.wind_Y_msc = atm.wind_Z_msc = 0.0f;
        env.over_carr = env.over_frig = env.over_obs = 0;
        ring = con.nmtomtrs * 3.0f;
    }
    static float ground(float x, float z) { return 200.0f + 0.01f * x - 0.02f * z; }
    static float from_user(int b)
    {
        return hypotf(scn.balloon_x[b] - (float)flt[0].dob_x, scn.balloon_z[b] - (float)flt[0].dob_z);
    }
};

TEST_F(Balloons, PlacedOnTheRingAHundredMetresUp)
{
    flt[0].dob_x = 1000.0;
    flt[0].dob_z = -3000.0;
    BALLOON_update(0.0f);
    for (int b = 0; b < SCN_BALLOONS; b++) {
        EXPECT_NEAR(from_user(b), ring, 0.05f) << b;
        EXPECT_NEAR(scn.balloon_y[b], ground(scn.balloon_x[b], scn.balloon_z[b]) + 100.0f, 0.05f) << b;
        EXPECT_FALSE(scn.balloon_i[b] == 0 && scn.balloon_j[b] == 0) << b << ": the cell is cached";
    }
    EXPECT_NE(scn.balloon_x[0], scn.balloon_x[1]) << "each on its own bearing";
}

TEST_F(Balloons, PlacedAgainOnlyBeyondTheRing)
{
    struct { float dx, dz; bool moved; } cases[] = {
        {0.0f, 0.0f, true},          // never placed
        {ring, 0.0f, false},         // exactly 3 nm: stays
        {0.0f, -ring, false},
        {100.0f, 200.0f, false},
        {ring + 1.0f, 0.0f, true},   // left behind
        {-3000.0f, 5000.0f, true},
        {NAN, 0.0f, true},           // a place that is not a number
    };
    for (const auto& c : cases) {
        for (int b = 0; b < SCN_BALLOONS; b++) scn.balloon_x[b] = c.dx, scn.balloon_z[b] = c.dz;
        BALLOON_update(0.0f);
        for (int b = 0; b < SCN_BALLOONS; b++) {
            if (c.moved) {
                EXPECT_NEAR(from_user(b), ring, 0.05f) << c.dx << " " << c.dz;
            } else {
                EXPECT_EQ(scn.balloon_x[b], c.dx);
                EXPECT_EQ(scn.balloon_z[b], c.dz);
            }
        }
    }
}

TEST_F(Balloons, DriftWithTheWindOncePerFrame)
{
    atm.wind_X_msc = 3.0f;
    atm.wind_Z_msc = -2.0f;
    atm.wind_Y_msc = 50.0f;   // no climb: the height follows the surface
    BALLOON_update(0.0f);
    float x0[SCN_BALLOONS], z0[SCN_BALLOONS];
    for (int b = 0; b < SCN_BALLOONS; b++) {
        x0[b] = scn.balloon_x[b], z0[b] = scn.balloon_z[b];
        // placed where the wind brings it in: downwind it would leave the ring at once
        // and jump to a new place every frame
        EXPECT_LE(x0[b] * 3.0f + z0[b] * -2.0f, 0.0f) << b;
    }
    BALLOON_update(0.5f);
    BALLOON_update(0.0f);     // a later dome render of the frame
    for (int b = 0; b < SCN_BALLOONS; b++) {
        EXPECT_NEAR(scn.balloon_x[b] - x0[b], 1.5f, 1e-3f) << b;
        EXPECT_NEAR(scn.balloon_z[b] - z0[b], -1.0f, 1e-3f) << b;
        EXPECT_NEAR(scn.balloon_y[b], ground(scn.balloon_x[b], scn.balloon_z[b]) + 100.0f, 0.05f) << b;
    }
    // flying into calm air at 60 m/s north: new balloons come in ahead of the aircraft
    memset(&scn, 0, sizeof scn);
    atm.wind_X_msc = atm.wind_Z_msc = 0.0f;
    flt[0].vz = -60.0f;
    BALLOON_update(0.0f);
    for (int b = 0; b < SCN_BALLOONS; b++) EXPECT_LE(scn.balloon_z[b], 0.0f) << b;
    flt[0].vz = 0.0f;
    // calm: they hang where they are
    atm.wind_X_msc = atm.wind_Z_msc = 0.0f;
    const float x1 = scn.balloon_x[2];
    BALLOON_update(0.02f);
    EXPECT_EQ(scn.balloon_x[2], x1);
}

TEST_F(Balloons, OverWaterAndBesideADeckTheBareSurfaceCounts)
{
    GRID_plane(0.0f, 0.0f, 0.0f);
    GRID_water(14);
    BALLOON_update(0.0f);
    for (int b = 0; b < SCN_BALLOONS; b++) EXPECT_NEAR(scn.balloon_y[b], 100.0f, 0.01f) << b;
    // The user over the carrier: the deck's plane is the user's, not a balloon's 3 nm off.
    env.over_carr = 1;
    env.boat_y[0] = 0.0f;
    BALLOON_update(0.0f);
    for (int b = 0; b < SCN_BALLOONS; b++) EXPECT_NEAR(scn.balloon_y[b], 100.0f, 0.01f) << b;
}

TEST_F(Balloons, TheFlightsGeneratorIsUntouched)
{
    RAND_fill_table(0);
    const int next = RAND_next();
    RAND_fill_table(0);
    BALLOON_update(0.02f);
    EXPECT_EQ(RAND_next(), next);
}

}  // namespace
