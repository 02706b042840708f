// Autogen placement on a grid built in code (flat 500 m cells, one tilted cell), the
// cars it queues and drives, the airport-edge people, the recorded path's strips and
// the person's boxes: the drawing's choices, without OpenGL.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "render/terrain.h"
#include "render/world_init.h"
#include "scene/autogen.h"
#include "scene/cars.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "sim/path_struct.h"
#include "world/world_lists.h"

namespace {

// The tests fill ag[T] and expect AG_cell_tex to return T, so this value must match both
// PLOT_planetex and ren.tex_of_use[80] as set in SetUp.
constexpr int T = 4;      // the land texture of the grid's land use 80
constexpr float CELL = 500.0f;

// The code under test reads and writes global records, and the tests change them in place. Each
// test therefore depends on SetUp restoring every field it relies on; a test that alters another
// global must restore it here too.
class Autogen : public ::testing::Test {
protected:
    void SetUp() override
    {
        RAND_fill_table(0);
        // The tests append to the ag[T] lists and expect entry numbers to count from 0, so the
        // lists have to be empty after this call.
        init_tex_specs();
        env.planet = 0;
        for (int i = 0; i < WORLD_GRID_I; i++)
            for (int j = 0; j < WORLD_GRID_J; j++) {
                // Node (i, j) is the south-west corner of cell (i, j): node (100, 100) lies at x =
                // 50000, z = -50000, and its cell reaches to x = 50500, z = -50500.
                planexyz[i][j][0] = CELL * (float)i;
                planexyz[i][j][1] = 0.0f;
                planexyz[i][j][2] = -CELL * (float)j;   // j runs north
                landuse[i][j] = 80;
                is_apt[i][j] = 0;
                ter_inrange[i][j] = 1;
                PLOT_planetex[i][j] = T;
            }
        ren.tex_of_use[80] = T;
        ren.i1_plot = ren.j1_plot = 0;
        ren.i2_plot = 449;
        ren.j2_plot = 399;
        ren.ic_plot = 100;
        ren.jc_plot = 100;
        ren.aglevel = 5;
        ren.agdist = 6;
        // The viewer hangs 300 m over the middle of cell (100, 100), the same cell the plot centre
        // names.
        ren.view_xyz[0] = CELL * 100.5f;
        ren.view_xyz[1] = 300.0f;
        ren.view_xyz[2] = -CELL * 100.5f;
        ren.car_size = 0;
        vec_any_car.clear();
        // A limit of 1000 km, squared. The grid is far smaller, so no car drops out by distance
        // unless a test sets a nearer limit.
        scn.sqr_max_dis_parked = scn.sqr_max_dis_moving = 1e12f;
    }
    static ag_obj_struct entry(float x, float z, float ran, float chance)
    {
        // The braces zero every field not set here, so an entry starts with no alternatives,
        // heading 0 and a ratio of 0 along its road.
        ag_obj_struct e{};
        e.rat_x = x, e.rat_z = z, e.ran_xz = ran, e.chance = chance;
        return e;
    }
    // every entry's placement in every cell of the autogen box, thinned as the drawing thins
    static std::vector<std::vector<float>> placed(int a)
    {
        std::vector<std::vector<float>> out;
        const ag_box_struct b = AG_box();
        for (int i = b.i1; i <= b.i2; i++)
            for (int j = b.j1; j <= b.j2; j++) {
                // Cells that grow nothing or carry another texture are passed over, since ag[T]
                // says nothing about them.
                if (AG_cell_tex(i, j) != T) continue;
                const std::vector<ag_obj_struct>& l = ag[T][a].obj;
                // The index k handed to AG_place is the place in the full list, not a count of the
                // entries kept. Thinning thus leaves the surviving elements on the spots they have
                // at full level.
                for (size_t k = 0; k < l.size(); k += (size_t)b.step) {
                    float p[3];
                    // A row is {i, j, k, x, y, z}: the tests read p[0] to p[2] as cell and entry,
                    // and p[3] to p[5] as the position.
                    if (AG_place(l[k], i, j, (int)k, p)) out.push_back({(float)i, (float)j, (float)k, p[0], p[1], p[2]});
                }
            }
        return out;
    }
};

TEST_F(Autogen, TheSameCellGrowsTheSameElementsEveryTime)
{
    // An offset of 0.3 either way from the middle keeps x between 0.2 and 0.8 of the cell, for
    // cell 100 between 50100 and 50400, so the bounds below can't fail by a tree near the border.
    for (int k = 0; k < 10; k++) ag[T][AG_TRE].obj.push_back(entry(0.5f, 0.5f, 0.3f, 0.6f));
    const auto first = placed(AG_TRE);
    // The floats are compared exactly: placement may depend on cell and entry alone, not on how
    // often it was asked for.
    EXPECT_EQ(placed(AG_TRE), first);
    ASSERT_FALSE(first.empty());
    for (const auto& p : first) {   // inside its own cell, on the ground
        EXPECT_GE(p[3], CELL * p[0]);
        EXPECT_LE(p[3], CELL * (p[0] + 1));
        // z falls as j grows, so the cell's south edge is the upper bound and its north edge the
        // lower.
        EXPECT_LE(p[5], -CELL * p[1]);
        EXPECT_GE(p[5], -CELL * (p[1] + 1));
        EXPECT_EQ(p[4], 0.0f);
    }
}

TEST_F(Autogen, TheLevelThinsEveryListAndIsHeldToItsRange)
{
    // With chance 1 and no offset nothing is left to the random table, so only the step decides
    // which entries appear.
    for (int k = 0; k < 12; k++) ag[T][AG_TRE].obj.push_back(entry(0.5f, 0.5f, 0.0f, 1.0f));
    struct level_struct { int aglevel, level, step; std::set<float> entries; };
    const level_struct cases[] = {
        {5, 5, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {1, 1, 5, {0, 5, 10}},
        {2, 2, 4, {0, 4, 8}},
        {9, 5, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {-3, 0, 5, {}},
    };
    for (const level_struct& c : cases) {
        ren.aglevel = c.aglevel;
        const ag_box_struct b = AG_box();
        EXPECT_EQ(b.level, c.level) << c.aglevel;
        EXPECT_EQ(b.step, c.step) << c.aglevel;
        // At level 0 the step is still 5 and placed() looks at the step alone, so it would return
        // entries. A caller has to test the level itself before it draws.
        if (!b.level) continue;
        std::set<float> used;
        // The set joins the entry numbers of all cells in the box; it shows which entries are
        // used, not how many are placed.
        for (const auto& p : placed(AG_TRE)) used.insert(p[2]);
        EXPECT_EQ(used, c.entries) << c.aglevel;
    }
}

TEST_F(Autogen, TheBoxFollowsTheCentreAndTheDistance)
{
    struct box_struct { int agdist, ic, i1_plot, i2_plot; int i1, i2; };
    // The expected edges are the centre less and plus the distance, then cut to the plot box and
    // the grid. For centre 448 and distance 6 that gives 442 and 454, the latter cut to 449.
    const box_struct cases[] = {
        {6, 100, 0, 449, 94, 106},
        {6, 100, 98, 449, 98, 106},   // the plot box's own edge
        {50, 100, 0, 449, 80, 120},   // held to 20 cells
        {6, 2, 0, 449, 0, 8},         // the grid's west edge
        {6, 448, 0, 449, 442, 449},   // its east edge: the last cell
    };
    for (const box_struct& c : cases) {
        ren.agdist = c.agdist, ren.ic_plot = c.ic, ren.i1_plot = c.i1_plot, ren.i2_plot = c.i2_plot;
        const ag_box_struct b = AG_box();
        EXPECT_EQ(b.i1, c.i1) << c.agdist << " " << c.ic;
        EXPECT_EQ(b.i2, c.i2) << c.agdist << " " << c.ic;
    }
}

TEST_F(Autogen, OnlyLandCellsInRangeGrowAutogen)
{
    ter_inrange[10][11] = 0;
    is_apt[12][11] = 1;
    PLOT_planetex[13][11] = 7000;
    PLOT_planetex[14][11] = 1200;   // a custom texture over land use 80 still grows
    landuse[15][11] = 97;
    landuse[16][11] = 14;
    ren.tex_of_use[14] = 0;
    // For i = 10 to 16: out of range, plain land, airport, texture 7000, texture 1200, land use
    // 97, land use 14. The last gives 0 although its PLOT_planetex is still T, so the land use
    // picks the list. Texture 0 is a valid answer; only -1 means no autogen.
    const int want[] = {-1, T, -1, -1, T, -1, 0};
    for (int k = 0; k < 7; k++) EXPECT_EQ(AG_cell_tex(10 + k, 11), want[k]) << 10 + k;
    // A cell needs the node east of it as well, so the last cell is one less than the last node.
    EXPECT_EQ(AG_cell_tex(450, 11), -1) << "no cell east of the last node";
}

TEST_F(Autogen, ChanceAndAlternativesComeFromTheCellsSeed)
{
    ag[T][AG_OBJ].alt = {41, 42};
    ag_obj_struct always = entry(0.5f, 0.5f, 0.1f, 1.0f), never = entry(0.5f, 0.5f, 0.1f, 0.0f);
    ag_obj_struct half = entry(0.5f, 0.5f, 0.0f, 0.5f);
    // alt_at and alt_n name a run in the category's alt list, here both of its models. The chance
    // test and the choice of model share one random value: whatever passes a chance of 0.5 is
    // below 0.5 and so lands on 41, never on 42.
    half.index1 = 41, half.index2 = 42, half.alt_at = 0, half.alt_n = 2;
    int placed_half = 0;
    for (int i = 90; i < 110; i++)
        for (int j = 90; j < 110; j++) {
            float p[3];
            EXPECT_EQ(AG_place(always, i, j, 3, p), 1);
            EXPECT_EQ(AG_place(never, i, j, 3, p), 0);
            if (!AG_place(half, i, j, 1, p)) continue;
            placed_half++;
            EXPECT_EQ(AG_pick_model(T, half, i, j, 1), 41) << "a choice below 0.5 is the first of two";
        }
    // There are 20 x 20 = 400 cells, so a chance of 0.5 should place about 200; the bounds leave
    // wide room for the table's unevenness.
    EXPECT_GT(placed_half, 100);
    EXPECT_LT(placed_half, 300);
    // At i = 0 the chance seed is the entry index alone, and so are the offsets' at j = 0.
    for (int k : {0, 7, 123}) {
        float p[3];
        // This pair pins the comparison as strict: a chance just above the random value places the
        // element, an equal one does not. That is also why chance 0 can never place anything.
        EXPECT_EQ(AG_place(entry(0.5f, 0.5f, 0.0f, randrat[k] + 1e-4f), 0, 37, k, p), 1) << k;
        EXPECT_EQ(AG_place(entry(0.5f, 0.5f, 0.0f, randrat[k]), 0, 37, k, p), 0) << k;
        ASSERT_EQ(AG_place(entry(0.5f, 0.5f, 0.4f, 1.0f), 9, 0, k, p), 1);
        // The random value 0..1 is stretched to -1..1 and scaled by ran_xz: 0 gives 4550 m, 0.5
        // the middle at 4750 m and 1 gives 4950 m.
        EXPECT_NEAR(p[0], CELL * (9.5f + 0.4f * (2.0f * randrat[9 + k] - 1.0f)), 1e-2f) << k;
    }
}

TEST_F(Autogen, GroundHeightIsThePlaneOfEachTriangleOfATiltedCell)
{
    // The cell is split along the line from its south-east to its north-west node. At (0.8, 0.1)
    // the south-west plane gives 10 + 0.8 * 30 - 0.1 * 30 = 31 m.
    const int i = 50, j = 60;
    planexyz[i][j][1] = 10.0f;
    planexyz[i + 1][j][1] = 40.0f;
    planexyz[i][j + 1][1] = -20.0f;
    planexyz[i + 1][j + 1][1] = 90.0f;
    // Moving the north-east node leaves the dividing line alone, as that runs between the other
    // two corners, but it changes the slope of the north-east triangle. A height worked out from
    // cell fractions alone would miss it.
    planexyz[i + 1][j + 1][0] += 30.0f;   // not a square either
    // the plane through three nodes, by its normal
    auto plane = [](const float* a, const float* b, const float* c, float x, float z) {
        // The cross product of two sides is the normal; the height then follows from the normal
        // being at right angles to any line in the plane. The division needs n[1] not to be 0,
        // which holds while the triangle has area seen from above.
        const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        return a[1] - (n[0] * (x - a[0]) + n[2] * (z - a[2])) / n[1];
    };
    const float x0 = planexyz[i][j][0], z0 = planexyz[i][j][2];
    struct pt_struct { float fx, fz; bool south_west; };
    // A point is in the south-west triangle while fx + fz is below 1: 0.8 + 0.1 is, 0.2 + 0.95 is
    // not.
    const pt_struct pts[] = {{0.1f, 0.1f, true}, {0.45f, 0.45f, true}, {0.8f, 0.1f, true},
                             {0.9f, 0.9f, false}, {0.55f, 0.6f, false}, {0.2f, 0.95f, false}};
    for (const pt_struct& p : pts) {
        const float x = x0 + CELL * p.fx, z = z0 - CELL * p.fz;
        const float want = p.south_west ? plane(planexyz[i][j], planexyz[i + 1][j], planexyz[i][j + 1], x, z)
                                        : plane(planexyz[i + 1][j + 1], planexyz[i][j + 1], planexyz[i + 1][j], x, z);
        EXPECT_NEAR(hs_h(i, j, x, z), want, 1e-2f) << p.fx << " " << p.fz;
    }
    // At the nodes the height must be the node's own. The two nodes on the dividing line belong to
    // both triangles, so rounding to either side gives the same answer there.
    for (int di = 0; di < 2; di++)
        for (int dj = 0; dj < 2; dj++)
            EXPECT_NEAR(hs_h(i, j, planexyz[i + di][j + dj][0], planexyz[i + di][j + dj][2]), planexyz[i + di][j + dj][1],
                        1e-2f);
}

TEST(AutogenSheets, TreePicturesAndForestQuarters)
{
    struct tree_struct { int type; float s0, t0; };
    // The sheet is 8 x 8 pictures, each 0.125 wide. Type 9 is column 1, row 1; type 70 wraps past
    // 64 to type 6, column 6, row 0.
    const tree_struct trees[] = {{0, 0, 0}, {6, 0.75f, 0}, {70, 0.75f, 0}, {9, 0.125f, 0.125f}, {63, 0.875f, 0.875f}};
    for (const tree_struct& c : trees) {
        float st[4][2];
        AG_tree_st(c.type, st);
        // The corners go round the picture from (s0, t0). The t side is 0.12, just short of the
        // 0.125 row, so the quad stops before the next row's picture.
        const float want[4][2] = {{c.s0, c.t0}, {c.s0, c.t0 + 0.12f}, {c.s0 + 0.125f, c.t0 + 0.12f}, {c.s0 + 0.125f, c.t0}};
        for (int k = 0; k < 4; k++) {
            EXPECT_FLOAT_EQ(st[k][0], want[k][0]) << c.type << " corner " << k;
            EXPECT_FLOAT_EQ(st[k][1], want[k][1]) << c.type << " corner " << k;
        }
    }
    struct forest_struct { int type; float s0, t0; };
    // The type's low bit picks the half in s and the next bit the half in t.
    const forest_struct forests[] = {{0, 0, 0}, {1, 0.5f, 0}, {2, 0, 0.5f}, {3, 0.5f, 0.5f}};
    for (const forest_struct& c : forests) {
        float s0, t0;
        AG_forest_st(c.type, &s0, &t0);
        EXPECT_EQ(s0, c.s0) << c.type;
        EXPECT_EQ(t0, c.t0) << c.type;
    }
}

TEST_F(Autogen, PoliceCarsAndFireEnginesOnlyForALowRatio)
{
    // Seed 18 ends in 8, so it stays model 8 for a low ratio and otherwise falls back to 18 % 8 =
    // 2.
    const int want18 = randrat[18] <= 0.4f ? 8 : 2;
    EXPECT_EQ(AG_car_model(18), want18);
    int count[10] = {};
    for (int s = 0; s < 10000; s++) {
        const int m = AG_car_model(s);
        ASSERT_TRUE(m >= 0 && m <= 9) << s;
        const int want = s % 10 < 8 || randrat[s] <= 0.4f ? s % 10 : s % 8;
        EXPECT_EQ(m, want) << s;
        count[m]++;
    }
    // 1000 of the 10000 seeds end in 8 and about 0.4 of them keep that model, hence 400.
    EXPECT_NEAR(count[8], 400, 80);
    // 1000 seeds end in 0. Another 250 end in 8 and divide by 8, and about 0.6 of those fall back
    // to model 0: 1000 + 150 = 1150.
    EXPECT_NEAR(count[0], 1150, 120);
}

// Each road entry is both a point and a car: nex_road links the points, while act_road tells which
// segment the car is on, named by its starting point.
class RoadCars : public Autogen {
protected:
    // points A (0.2, 0.5) -> B (0.5, 0.5) -> C (next) -> back to A
    void loop(float cx, float cz)
    {
        std::vector<ag_obj_struct>& r = ag[T][AG_ROA].obj;
        // Assigning whole new entries also resets every car's ratio, heading and signals, so a
        // test can call loop() again for each case.
        r = {entry(0.2f, 0.5f, 0.0f, 1.0f), entry(0.5f, 0.5f, 0.0f, 1.0f), entry(cx, cz, 0.0f, 1.0f)};
        for (int k = 0; k < 3; k++) r[k].nex_road = (k + 1) % 3, r[k].act_road = k;
    }
    ag_obj_struct& car() { return ag[T][AG_ROA].obj[0]; }
};

TEST_F(RoadCars, SpeedBrakesAndBlinkersAlongASegment)
{
    // The segment A to B is 150 m, so 15 m/s over 0.1 s is 1.5 m, a step of 0.01 in ratio. At 0.1
    // and 0.9 alike the factor is 0.46, which makes the step 0.0046.
    const float dt = 0.1f, len = 500.0f * 0.3f, full = 15.0f * dt / len;
    struct step_struct { float cx, cz, ratio, dratio; int brake, blink; const char* what; };
    // In the blink column 0 is left and 1 is off; the other cases near the end of the segment give
    // 2.
    const step_struct cases[] = {
        {0.8f, 0.5f, 0.5f, full, 0, 1, "mid-segment: 15 m/s, no blinker"},
        {0.8f, 0.5f, 0.9f, full * 0.46f, 1, 2, "slowing into a point that goes straight on"},
        {0.5f, 0.2f, 0.9f, full * 0.46f, 1, 2, "a right turn (south) ahead"},
        {0.5f, 0.8f, 0.9f, full * 0.46f, 1, 0, "a left turn (north) ahead"},
        {0.8f, 0.5f, 0.1f, full * (1.0f + 3.6f * -0.15f), 0, 1, "pulling away"},
    };
    for (const step_struct& c : cases) {
        loop(c.cx, c.cz);
        car().act_ratio = c.ratio;
        car().psi = 90.0f;
        AG_move_road_cars(dt);
        EXPECT_NEAR(car().act_ratio, c.ratio + c.dratio, 1e-5f) << c.what;
        EXPECT_EQ(car().act_brake, c.brake) << c.what;
        EXPECT_EQ(car().act_blink, c.blink) << c.what;
        // The position comes from the ratio before the step: 0.35 for a car at 0.5, even though
        // act_ratio has already moved on.
        EXPECT_NEAR(car().act_rat_x, 0.2f + 0.3f * c.ratio, 1e-5f) << c.what << ": placed where it was";
        EXPECT_EQ(car().act_road, 0) << c.what;
    }
}

TEST_F(RoadCars, TheHeadingTurnsAtMost45DegreesASecondAndCarsGoRoundTheLoop)
{
    loop(0.5f, 0.2f);
    car().psi = 0.0f;   // facing north on a segment running east
    float prev = car().psi;
    std::set<int> roads;
    for (int f = 0; f < 2000; f++) {
        AG_move_road_cars(0.05f);
        // Adding 540 and taking off 180 folds the difference into -180..180, so a turn across
        // north counts as small: from 359 to 1 gives 2, not 358.
        const float d = fabsf(fmodf(car().psi - prev + 540.0f, 360.0f) - 180.0f);
        ASSERT_LE(d, 45.0f * 0.05f + 1e-3f) << f;
        prev = car().psi;
        ASSERT_TRUE(car().act_ratio >= 0.0f && car().act_ratio <= 1.0f);
        roads.insert(car().act_road);
        // After 20 calls of 0.05 s one second has passed. The segment heads 90 and the car began
        // at 0, so at 45 degrees a second it is halfway there.
        if (f == 19) {
            EXPECT_NEAR(car().psi, 45.0f, 1e-2f) << "a second of turning towards the segment";
        }
    }
    // The 100 s of driving are enough to take the car over each of the three segments.
    EXPECT_EQ(roads, (std::set<int>{0, 1, 2}));
}

TEST_F(RoadCars, CoincidentPointsMoveTheCarOnWithoutAnInfiniteSpeed)
{
    loop(0.5f, 0.5f);   // B and C on one spot
    // Segment 1 runs from B to C and has no length here, so a ratio step of speed over length
    // would divide by 0. The car has to pass on to segment 2 instead.
    car().act_road = 1;
    car().act_ratio = 0.5f;
    AG_move_road_cars(0.1f);
    EXPECT_EQ(car().act_road, 2);
    for (int f = 0; f < 100; f++) AG_move_road_cars(0.1f);
    EXPECT_TRUE(std::isfinite(car().act_ratio) && std::isfinite(car().psi));
    // The first call with no time passing still brings the position up to the ratio of the last
    // step, so the copy is taken after it; from then on nothing may change.
    AG_move_road_cars(0.0f);
    const ag_obj_struct still = car();
    AG_move_road_cars(0.0f);
    EXPECT_EQ(memcmp(&still, &car(), sizeof still), 0) << "a later dome render moves nothing";
}

TEST_F(RoadCars, ParkedAndRoadCarsAreQueuedWithinTheirLimits)
{
    loop(0.8f, 0.5f);
    ag_obj_struct parked = entry(0.5f, 0.5f, 0.0f, 1.0f);
    parked.psi = 33.0f;
    ag[T][AG_CAR].obj = {parked};
    // These fields are set by hand because AG_move_road_cars, which would fill them, isn't called
    // in this test.
    car().act_rat_x = 0.25f, car().act_rat_z = 0.5f, car().act_brake = 1, car().act_blink = 2, car().psi = 80.0f;
    scn.sqr_max_dis_parked = 1852.0f * 1852.0f;
    scn.sqr_max_dis_moving = 1852.0f * 1852.0f;
    AG_queue_cell_cars(T, 100, 100, 1);   // the viewer's cell
    AG_queue_cell_cars(T, 110, 100, 1);   // 5 km east: out of reach
    // One parked car and the three cars of the loop, all from the near cell. The parked one comes
    // first, so the car of road entry 0 is at index 1.
    ASSERT_EQ(ren.car_size, 4);
    const vec_any_car_struct& p = vec_any_car[0];
    // The seed is i + j + k = 100 + 100 + 0.
    EXPECT_EQ(p.type, AG_car_model(200));
    EXPECT_FLOAT_EQ(p.xyzpsidissqr[0], CELL * 100.5f);
    EXPECT_FLOAT_EQ(p.xyzpsidissqr[3], 33.0f);
    // The parked car stands right below the viewer, who is 300 m up. A squared distance of 0 shows
    // that height isn't counted.
    EXPECT_FLOAT_EQ(p.xyzpsidissqr[4], 0.0f);
    EXPECT_EQ(p.lites + p.brakes + p.blinker, 0);
    const vec_any_car_struct& r = vec_any_car[1];
    EXPECT_FLOAT_EQ(r.xyzpsidissqr[0], CELL * 100.25f);
    EXPECT_FLOAT_EQ(r.xyzpsidissqr[3], 80.0f);
    EXPECT_EQ(r.lites, 1);
    EXPECT_EQ(r.brakes, 1);
    EXPECT_EQ(r.blinker, 2);
}

TEST_F(Autogen, TheCarQueueGrowsAndNeverShrinks)
{
    for (int k = 0; k < 1000000; k++) CAR_queue(k % 12, 1, 2, 3, 4, 5, 0, 0, 1);
    EXPECT_EQ(ren.car_size, 1000000);
    EXPECT_EQ(vec_any_car.size(), 1000000u);
    EXPECT_EQ(vec_any_car[999999].type, 999999 % 12);
    // Setting car_size to 0 is how a new round begins. The vector keeps its old entries, so a
    // reader must stop at car_size and not at the vector's size.
    ren.car_size = 0;
    CAR_queue(3, 7, 8, 9, 10, 11, 1, 1, 0);
    EXPECT_EQ(ren.car_size, 1);
    EXPECT_EQ(vec_any_car.size(), 1000000u);
    EXPECT_EQ(vec_any_car[0].type, 3);
    EXPECT_FLOAT_EQ(vec_any_car[0].xyzpsidissqr[4], 11.0f);
}

class Edges : public Autogen {
protected:
    // SetUp doesn't clear this list, so the test that runs several cases also checks that
    // AG_airport_edges starts it afresh.
    std::vector<ag_person_struct> people;
    void SetUp() override
    {
        Autogen::SetUp();
        scn.sqr_max_dis_parked = 1852.0f * 1852.0f;
    }
};

TEST_F(Edges, EachLandSideOfAnAirportCellGetsACarAndAPerson)
{
    // Two cells have eight sides; the one they share drops out for both, which leaves six.
    is_apt[100][100] = is_apt[101][100] = 1;   // two cells: their shared side has no edge
    AG_airport_edges(1, people);
    ASSERT_EQ(people.size(), 6u);
    ASSERT_EQ(ren.car_size, 6);
    std::multiset<float> psis;
    for (size_t k = 0; k < people.size(); k++) {
        const ag_person_struct& p = people[k];
        const vec_any_car_struct& c = vec_any_car[k];
        psis.insert(p.psi);
        EXPECT_EQ(c.xyzpsidissqr[3], p.psi);
        // Person and car are matched by index and stand on one line out from the edge, so 5 - 1 =
        // 4 m lies between them.
        EXPECT_NEAR(hypotf(c.xyzpsidissqr[0] - p.x, c.xyzpsidissqr[2] - p.z), 4.0f, 1e-3f) << "1 m out, the car 5 m";
        EXPECT_EQ(c.blinker, 1);
        EXPECT_EQ(c.lites, 0);
    }
    EXPECT_EQ(psis, (std::multiset<float>{0, 0, 90, 180, 180, 270}));
    // side 0 of cell (100, 100): the north edge, from node (100, 101) by the cell's ratio
    const float rat = randrat[(100 * 451 + 100) % 10000];
    EXPECT_NEAR(people[0].x, CELL * (100 + rat), 1e-2f);
    EXPECT_NEAR(people[0].z, -CELL * 101 - 1.0f, 1e-2f);
}

TEST_F(Edges, NoneByWaterOffEarthWithoutObjectsOrOutsideTheGrid)
{
    struct case_struct { const char* what; int draw_objects, planet, water_i, water_j, ai, aj; size_t people; };
    // Node (101, 101) is a corner of cell (100, 100) and water there empties the whole cell. Node
    // (102, 100) touches no corner, so all four sides stay. On the west edge the side without a
    // neighbour is left out.
    const case_struct cases[] = {
        {"water at a corner", 1, 0, 101, 101, 100, 100, 0},
        {"water beside it only", 1, 0, 102, 100, 100, 100, 4},
        {"objects off", 0, 0, -1, -1, 100, 100, 0},
        {"on Mars", 1, 1, -1, -1, 100, 100, 0},
        {"on the west edge of the grid", 1, 0, -1, -1, 0, 100, 3},
    };
    for (const case_struct& c : cases) {
        // Without this, the airport cell and the water of one case would still stand in the next.
        SetUp();
        env.planet = c.planet;
        is_apt[c.ai][c.aj] = 1;
        // The box and the viewer must go along with the cell: cell 0 is 50 km from the usual
        // viewpoint, far beyond the 1852 m limit.
        ren.ic_plot = c.ai, ren.jc_plot = c.aj;
        if (c.water_i >= 0) landuse[c.water_i][c.water_j] = 15;
        ren.view_xyz[0] = CELL * ((float)c.ai + 0.5f), ren.view_xyz[2] = -CELL * ((float)c.aj + 0.5f);
        AG_airport_edges(c.draw_objects, people);
        EXPECT_EQ(people.size(), c.people) << c.what;
        EXPECT_EQ((size_t)ren.car_size, c.people) << c.what;
    }
}

class Path : public ::testing::Test {
protected:
    void SetUp() override { memset(&pat, 0, sizeof pat); }
    static void valid(std::initializer_list<int> slots)
    {
        // A non-zero first byte marks a slot as holding a sample. Calls add up, so slots stay
        // valid until SetUp zeroes the ring.
        for (int s : slots) pat.snap[s].chr_dat[0] = 1;
    }
    static std::vector<std::vector<int>> drawn()
    {
        std::vector<std::vector<int>> s, out;
        PATH_strips(pat, s);
        // Empty strips are dropped because they draw nothing, so the tests don't depend on how
        // many PATH_strips leaves.
        for (auto& v : s)
            if (!v.empty()) out.push_back(v);
        return out;
    }
};

TEST_F(Path, StripsSplitAtGapsAndNeverJoinTheNewestToTheOldest)
{
    using V = std::vector<std::vector<int>>;
    EXPECT_EQ(drawn(), V{}) << "an empty ring";
    valid({20});
    EXPECT_EQ(drawn(), V{}) << "one sample";
    valid({21});
    // A slot gives a vertex only if the slot before it is valid too, so the first sample of a run
    // is left out: 20 to 23 gives 21, 22, 23.
    EXPECT_EQ(drawn(), (V{{21}})) << "two in a row: one vertex";
    valid({22, 23, 30, 31, 32});
    EXPECT_EQ(drawn(), (V{{21, 22, 23}, {31, 32}}));
    SetUp();
    valid({8997, 8998, 8999, 0, 1, 2});
    // Slot 0 is kept because 8999, the slot before it round the ring, is valid; 8997 is dropped
    // because 8996 is not.
    EXPECT_EQ(drawn(), (V{{0, 1, 2}, {8998, 8999}})) << "slot 0 follows 8999 in a strip of its own";
}

TEST(Person, StandsOnePointNineMetresAndWavesFrom15To75Degrees)
{
    float box[7][11];
    // The pose is read off this clock, so the test sets it before asking for the boxes.
    mnw.totl_time = 0.0f;
    AG_person_boxes(0.0f, box);
    float lo = 1e9f, hi = -1e9f;
    // Element 10 is the box's tilt in degrees, element 1 its lower edge and element 4 its height.
    for (const float* b : box)   // the upright boxes; the arms hang and wave from the shoulders
        if (b[10] == 0.0f) lo = fminf(lo, b[1]), hi = fmaxf(hi, b[1] + b[4]);
    EXPECT_FLOAT_EQ(lo, 0.0f);
    EXPECT_FLOAT_EQ(hi, 1.9f);
    EXPECT_FLOAT_EQ(box[4][10], 45.0f);
    EXPECT_FLOAT_EQ(box[3][10], 190.0f);
    // The arm's angle is 45 + 30 * sin(6 * t). At t = pi / 12 the sine's argument is pi / 2, which
    // gives the full 75 degrees.
    mnw.totl_time = (float)(M_PI / 12.0);   // a quarter period: the top of the swing
    AG_person_boxes(0.0f, box);
    EXPECT_NEAR(box[4][10], 75.0f, 1e-3f);
    AG_person_boxes(1.0f, box);   // 2 s later in its swing
    // The wave argument shifts the clock by two seconds for each 1.0, so people given different
    // values don't swing in step. Here the angle is about 70 degrees.
    EXPECT_NEAR(box[4][10], 45.0f + 30.0f * sinf(6.0f * (float)(M_PI / 12.0 + 2.0)), 1e-3f);
}

}  // namespace
