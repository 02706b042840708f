// The terrain window ahead of a point: the heading's quadrant, the reach from the
// region's size per planet, the two cells kept behind, the clamps at each edge of the
// grid (the box unclamped) and the empty window with no region loaded.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "panel/glass/terrain_window.h"
#include "shell/shared_records.h"

namespace {

struct window {
    int i1, j1, i2, j2;
    float x1, z1, x2, z2;
};

window dims(int ir, int jr, int xr, int zr, float psi, float dis)
{
    window w{};
    HUD_view_dims(ir, jr, xr, zr, &w.i1, &w.j1, &w.i2, &w.j2, &w.x1, &w.z1, &w.x2, &w.z2, psi, dis);
    return w;
}

class TerrainWindow : public ::testing::Test {
protected:
    void SetUp() override { region(0, 100000.0f, 80000.0f); }
    void TearDown() override { env = env_struct{}; }
    static void region(int planet, float ext_x, float ext_z)
    {
        env.planet = planet;
        env.lo_x = -ext_x / 2.0f;
        env.hi_x = ext_x / 2.0f;
        env.lo_z = -ext_z / 2.0f;
        env.hi_z = ext_z / 2.0f;
    }
};

// The quadrant shows as the one side that keeps two cells behind the centre and is cut
// at the point: 0 north keeps j1, 1 east i1, 2 south j2, 3 west i2.
int quadrant_of(const window& w, int ir, int jr, int xr, int zr)
{
    int q = -1, sides = 0;
    if (w.j1 == jr - 2 && w.z2 == static_cast<float>(zr)) { q = 0; ++sides; }
    if (w.i1 == ir - 2 && w.x1 == static_cast<float>(xr)) { q = 1; ++sides; }
    if (w.j2 == jr + 2 && w.z1 == static_cast<float>(zr)) { q = 2; ++sides; }
    if (w.i2 == ir + 2 && w.x2 == static_cast<float>(xr)) { q = 3; ++sides; }
    return sides == 1 ? q : -1;
}

TEST_F(TerrainWindow, HeadingPicksTheQuadrantBehind)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct { float psi; int q; } cases[] = {
        {44.9f, 0}, {45.0f, 1}, {134.9f, 1}, {135.0f, 2}, {224.9f, 2}, {225.0f, 3},
        {314.9f, 3}, {315.0f, 0}, {359.9f, 0}, {-10.0f, 0}, {nan, 0}, {1e9f, 0}, {-1e9f, 0},
    };
    for (const auto& c : cases) {
        const window w = dims(200, 180, 1500, -2500, c.psi, 10000.0f);
        EXPECT_EQ(quadrant_of(w, 200, 180, 1500, -2500), c.q) << "heading " << c.psi;
    }
}

TEST_F(TerrainWindow, EastKeepsTwoCellsWestAndCutsTheBoxAtThePoint)
{
    // 450 cells over 100 km: 10 km is 45 cells, and two more
    const window w = dims(200, 180, 1500, -2500, 90.0f, 10000.0f);
    EXPECT_EQ(w.i1, 198);
    EXPECT_EQ(w.i2, 247);
    EXPECT_EQ(w.j1, 180 - 52);   // 400 cells over 80 km: 50 cells, and two more
    EXPECT_EQ(w.j2, 180 + 52);
    EXPECT_EQ(w.x1, 1500.0f);
    EXPECT_EQ(w.x2, 11500.0f);
    EXPECT_EQ(w.z1, -12500.0f);
    EXPECT_EQ(w.z2, 7500.0f);
}

TEST_F(TerrainWindow, ReachComesFromTheRegionsSizeOnEachPlanet)
{
    const struct { int planet; float ext_x, ext_z, dis; int di, dj; } cases[] = {
        {0, 100000.0f, 80000.0f, 18520.0f, 85, 94},   // 83.3 + 2, 92.6 + 2, truncated
        {1, 300000.0f, 250000.0f, 18520.0f, 25, 25},  // 23.7 + 2, 23.7 + 2
        {0, 100000.0f, 80000.0f, 0.0f, 2, 2},
    };
    for (const auto& c : cases) {
        region(c.planet, c.ext_x, c.ext_z);
        const window w = dims(150, 150, 0, 0, 0.0f, c.dis);   // north: i both ways, j2 ahead
        EXPECT_EQ(w.i1, 150 - c.di) << "planet " << c.planet;
        EXPECT_EQ(w.i2, 150 + c.di) << "planet " << c.planet;
        EXPECT_EQ(w.j2, 150 + c.dj) << "planet " << c.planet;
    }
}

TEST_F(TerrainWindow, WindowIsHeldToThePlanetsGridAndTheBoxIsNot)
{
    const struct { int planet, ir, jr; float psi; int i1, i2, j1, j2; } cases[] = {
        // 10 km on the fixture region: 47 cells along i, 52 along j
        {0, 10, 200, 0.0f, 0, 57, 198, 252},        // west edge
        {0, 440, 200, 0.0f, 393, 450, 198, 252},    // east edge
        {0, 200, 390, 180.0f, 153, 247, 338, 392},  // south-facing, north edge above
        {0, 200, 395, 0.0f, 153, 247, 393, 400},    // north edge
        {0, 200, 10, 90.0f, 198, 247, 0, 62},       // south edge
        {0, -500, 200, 0.0f, 0, 0, 198, 252},       // far west: collapsed
        {0, 200, 1000, 90.0f, 198, 247, 400, 400},  // far north: collapsed
        {1, 380, 318, 0.0f, 58, 384, 316, 320},     // Mars: 322 by 268 cells on a 12-km region
    };
    for (const auto& c : cases) {
        if (c.planet == 1) region(1, 12000.0f, 12000.0f);
        const window w = dims(c.ir, c.jr, 5000, -5000, c.psi, 10000.0f);
        EXPECT_EQ(w.i1, c.i1) << c.ir << "," << c.jr;
        EXPECT_EQ(w.i2, c.i2) << c.ir << "," << c.jr;
        EXPECT_EQ(w.j1, c.j1) << c.ir << "," << c.jr;
        EXPECT_EQ(w.j2, c.j2) << c.ir << "," << c.jr;
        EXPECT_EQ(w.x2 - w.x1, c.psi == 90.0f ? 10000.0f : 20000.0f) << "the box is not clamped";
    }
}

TEST_F(TerrainWindow, NoRegionLoadedGivesAnEmptyWindow)
{
    for (float ext : {0.0f, -100.0f}) {
        region(0, ext, ext);
        const window w = dims(200, 180, 300, 400, 30.0f, 18520.0f);
        EXPECT_EQ(w.i1, w.i2);
        EXPECT_EQ(w.j1, w.j2);
        EXPECT_EQ(w.x1, 300.0f - 18520.0f);   // the box is formed as usual
        EXPECT_EQ(w.x2, 300.0f + 18520.0f);
        EXPECT_EQ(w.z1, 400.0f - 18520.0f);
        EXPECT_EQ(w.z2, 400.0f);
    }
    region(0, 100000.0f, 0.0f);
    const window w = dims(200, 180, 0, 0, 30.0f, 18520.0f);
    EXPECT_EQ(w.i1, w.i2);
    EXPECT_EQ(w.j1, w.j2);
}

}  // namespace
