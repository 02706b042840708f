// The wash rings' records without OpenGL: the emitter's gap and its refusals, the roll
// rates, the update's ageing, wind drift, floor and region edge, pause, and that the
// flight's random sequence never moves with the wash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "scene/scene_layers.h"
#include "scene/vis_wash.h"
#include "shell/HL_TYPES.h"
#include "shell/random.h"
#include "world/world_lists.h"

namespace {

// Tests emit particles into the rings of scn with spawn_vis_wash, step them with WASH_update and
// read the record arrays directly. A ring has a write index, cont_index, and a cont_inited flag
// per slot; the count here is of the slots whose flag is set. The fixture clears the records and
// refills the random table before a test, then chooses surroundings that leave particles alone: no
// wind, a distant region edge and a floor far below. A test changes just the condition it is
// about.
int live(int e)
{
    int n = 0;
    for (int i = 0; i < SCN_RING_PTS; i++) n += scn.cont_inited[e][i] != 0;
    return n;
}

class VisWash : public ::testing::Test {
protected:
    void SetUp() override
    {
        RAND_fill_table(0);
        memset(&scn, 0, sizeof scn);
        veh[0] = veh_struct{};
        flt[0] = flt_struct{};
        veh[0].num_engines = veh[0].num_thrustpoints = 2;
        veh[0].engn_type[0] = veh[0].engn_type[1] = 4;   // jets: no swirl
        env.lo_x = env.lo_z = -5000.0f;
        env.hi_x = env.hi_z = 5000.0f;
        atm.wind_X_msc = atm.wind_Y_msc = atm.wind_Z_msc = 0.0f;
        mnw.paused = 0;
        flt[0].terrain_y_cg = -1000.0f;
    }
    // n emissions at 40 a second of a source moving 1 m north each
    static void emit(int e, int n, float size = 1.0f, float agemax = 1.0e6f)
    {
        // The default life of 1.0e6 s keeps age from ending a particle, so the counts depend on
        // the ring alone.
        for (int k = 0; k < n; k++)
            spawn_vis_wash(0.0f, 100.0f, -(float)k, 0.0f, 0.0f, 0.0f, size, size, agemax, e);
    }
};

TEST_F(VisWash, FullRingKeepsAGapAheadOfTheWritePoint)
{
    // The ring has 1000 slots, so 1500 emissions wrap once and leave the write index at 500. One
    // slot stays empty between the newest at 499 and the oldest at 501; without it the newest
    // would have a live next slot and be linked to the oldest when drawn.
    emit(0, 1500);
    EXPECT_EQ(live(0), 999);
    EXPECT_EQ(scn.cont_index[0], 500);
    EXPECT_EQ(scn.cont_inited[0][500], 0);   // the slot about to be written
    EXPECT_EQ(scn.cont_inited[0][499], 1);   // the newest
    EXPECT_EQ(live(1), 0);
}

TEST_F(VisWash, TinySizesAndBadRingsEmitNothing)
{
    // 0.0099 lies just under the smallest accepted size, and rings -1 and 8 just outside the valid
    // range. A refused emission must not advance the index.
    struct { float size; int en; } cases[] = {{0.0099f, 0}, {0.0f, 1}, {-1.0f, 0}, {NAN, 0}, {1.0f, -1}, {1.0f, 8}};
    for (const auto& c : cases) {
        spawn_vis_wash(0, 0, 0, 0, 0, 0, c.size, c.size, 1.0f, c.en);
        EXPECT_EQ(scn.cont_index[0] + scn.cont_index[1], 0) << c.size << " ring " << c.en;
    }
    // The limit itself is accepted: exactly 0.01 emits.
    emit(1, 1, 0.01f);
    EXPECT_EQ(live(1), 1);
}

TEST_F(VisWash, FirstParticleHasNoHeadingAndTheNextFacesTheStep)
{
    spawn_vis_wash(10, 5, 20, 0, 0, 0, 1, 1, 9, 0);
    EXPECT_FLOAT_EQ(scn.cont_sinpsi[0][0], 0.0f);
    EXPECT_FLOAT_EQ(scn.cont_costhe[0][0], 1.0f);
    spawn_vis_wash(13, 9, 20, 0, 0, 0, 1, 1, 9, 0);   // 3 m east and 4 m up
    // East is a heading of -90 degrees in this sign convention, and a climb is a negative pitch: 4
    // m up over 3 m along gives atan(-4/3), about -53 degrees.
    EXPECT_NEAR(atan2f(scn.cont_sinpsi[0][1], scn.cont_cospsi[0][1]), -1.5707963f, 1e-5f);
    EXPECT_NEAR(atan2f(scn.cont_sinthe[0][1], scn.cont_costhe[0][1]), atanf(-4.0f / 3.0f), 1e-5f);
    spawn_vis_wash(13, 9, 20, 0, 0, 0, 1, 1, 9, 0);   // on the same spot: no NaN
    EXPECT_FLOAT_EQ(scn.cont_costhe[0][2], 1.0f);
}

TEST_F(VisWash, RollRateFollowsTheSwirlOrTheSide)
{
    // Types 1, 3 and 8 take their rate from the side wash over the blade length, 12 / 2 = 6, and a
    // length of 0 gives 0 instead of a division. Types 4 to 6 ignore the swirl: the sign of Xarm
    // picks -1.5 or 1.5, and an arm of 0.005 counts as central.
    struct { int type; float side_wash, semilen, dir, xarm, want; } cases[] = {
        {1, 12.0f, 2.0f, 1.0f, 5.0f, 6.0f},   {1, -12.0f, 2.0f, -1.0f, 5.0f, -6.0f},
        {3, 4.0f, 1.0f, 1.0f, 0.0f, 4.0f},    {8, 4.0f, 0.0f, 1.0f, 5.0f, 0.0f},   // no blade length
        {4, 9.0f, 2.0f, 1.0f, 5.0f, -1.5f},   {5, 9.0f, 2.0f, 1.0f, -5.0f, 1.5f},
        {6, 9.0f, 2.0f, 1.0f, 0.005f, 0.0f},
    };
    for (const auto& c : cases) {
        veh[0].engn_type[1] = c.type;
        flt[0].POINT_side_wash[1] = c.side_wash;
        veh[0].semilen_SEG[1] = c.semilen;
        veh[0].prop_dir[1] = c.dir;
        veh[0].Xarm[1] = c.xarm;
        EXPECT_FLOAT_EQ(WASH_roll_rate(1), c.want) << "type " << c.type;
        // The emitter must store the same rate. The ring is not cleared between cases, so the
        // newest record is the one before the write index.
        spawn_vis_wash(0, 0, 0, 0, 0, 0, 1, 1, 9, 1);
        EXPECT_FLOAT_EQ(scn.cont_rot_rate[1][scn.cont_index[1] - 1], c.want);
    }
    EXPECT_FLOAT_EQ(WASH_roll_rate(8), 0.0f);
}

TEST_F(VisWash, UpdateAgesDriftsWithTheWindAndEndsOldParticles)
{
    atm.wind_X_msc = 10.0f;
    // The life of 1.05 s falls midway between two steps of 0.1 s, so rounding in the summed age
    // cannot change which step ends the particle: the tenth leaves it alive, the eleventh does
    // not.
    spawn_vis_wash(0, 100, 0, 0, 0, -20, 1, 1, 1.05f, 0);
    WASH_update(0.1f);
    EXPECT_FLOAT_EQ(scn.cont_age[0][0], 0.1f);
    EXPECT_NEAR(scn.cont_xyz[0][0][0], 1.0f, 1e-5f);
    // The position moves by the speed from before the slowing: -20 x 0.1 = -2, while the stored
    // speed drops to -14.
    EXPECT_NEAR(scn.cont_xyz[0][0][2], -2.0f, 1e-5f);
    EXPECT_NEAR(scn.cont_vxyz[0][0][2], -20.0f * 0.7f, 1e-4f);   // slowed by 1 - 3 dt
    EXPECT_GT(scn.cont_size[0][0], 0.0f);
    EXPECT_GE(scn.cont_phirad[0][0], 0.0f);
    EXPECT_LT(scn.cont_phirad[0][0], 6.2831853f);
    for (int k = 0; k < 9; k++) WASH_update(0.1f);
    EXPECT_EQ(scn.cont_inited[0][0], 1);   // age 1.0 is within the life span
    WASH_update(0.1f);
    EXPECT_EQ(scn.cont_inited[0][0], 0);
}

TEST_F(VisWash, FloorIsTheSurfaceUnderTheAircraftPlusTheSize)
{
    flt[0].terrain_y_cg = 50.0f;
    spawn_vis_wash(0, 10, 0, 0, -30, 0, 2, 0, 9, 0);   // sizeinc 0: the size stays
    WASH_update(0.05f);
    // Compares with the recorded size, not with the 2 passed to the emitter.
    EXPECT_FLOAT_EQ(scn.cont_xyz[0][0][1], 50.0f + scn.cont_size[0][0]);
}

TEST_F(VisWash, ACornerOffTheRegionEndsTheParticle)
{
    // centre 0.5 m inside the east edge, half-size at least 0.5 m: a corner is outside
    spawn_vis_wash(4999.5f, 100, 0, 0, 0, 0, 1.0f, 0.0f, 9, 0);
    // A second particle far from the edges shows that the step itself ends nothing.
    spawn_vis_wash(0, 100, 0, 0, 0, 0, 1.0f, 0.0f, 9, 1);
    WASH_update(0.05f);
    EXPECT_EQ(scn.cont_inited[0][0], 0);
    EXPECT_EQ(scn.cont_inited[1][0], 1);
}

TEST_F(VisWash, PausedOrZeroStepChangesNothing)
{
    emit(0, 50, 1.0f, 2.0f);
    WASH_update(0.05f);
    static scn_struct before;
    before = scn;
    // Pause and a zero step are tried separately, with pause lifted before the second, so each has
    // to stop the update by itself.
    mnw.paused = 1;
    WASH_update(0.05f);
    mnw.paused = 0;
    WASH_update(0.0f);   // a frame's later dome renders
    EXPECT_EQ(memcmp(&before, &scn, sizeof scn), 0);
}

TEST_F(VisWash, OnlyTheRingsOfThrustPointsAge)
{
    // The emitter still accepts ring 1, but the update steps as many rings as there are thrust
    // points, so that particle keeps age 0.
    veh[0].num_thrustpoints = 1;
    spawn_vis_wash(0, 100, 0, 0, 0, 0, 1, 1, 9, 0);
    spawn_vis_wash(0, 100, 0, 0, 0, 0, 1, 1, 9, 1);
    WASH_update(0.05f);
    EXPECT_FLOAT_EQ(scn.cont_age[0][0], 0.05f);
    EXPECT_FLOAT_EQ(scn.cont_age[1][0], 0.0f);
    // A count beyond the arrays is held to SCN_RINGS.
    veh[0].num_thrustpoints = 99;
    EXPECT_EQ(WASH_rings(), SCN_RINGS);
}

TEST_F(VisWash, TheFlightsGeneratorIsUntouched)
{
    RAND_fill_table(0);
    const int untouched = RAND_next();
    // Refilling with the same argument restarts the sequence. If emitting or updating drew from
    // it, the next value would no longer be the first one.
    RAND_fill_table(0);
    emit(0, 100);
    WASH_update(0.05f);
    EXPECT_EQ(RAND_next(), untouched);
}

}  // namespace
