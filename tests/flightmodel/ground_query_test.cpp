// The ground height query: terrain triangles and their planes, the cell search from a
// cached, stale or missing cell, the grid's border, degenerate triangles, object tops,
// ship decks, network terrain and the bumps of rough ground.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include "flightmodel/ground_query.h"
#include "shell/HL_TYPES.h"
#include "tests/flightmodel/fm_fixture.h"
#include "tests/flightmodel/ground_fixture.h"
#include "world/world_lists.h"

namespace {

struct GroundQuery : testing::Test {
    float vx = 9, vy = 9, vz = 9;
    int i = 0, j = 0;
    void SetUp() override
    {
        FM_setup(0.0);
        GRID_plane(0.0f, 0.0f, 0.0f);
        FM_traps_on();
    }
    void TearDown() override { FM_traps_off(); }
    float bare(float x, float z) { return find_local_y(x, z, &vx, &vy, &vz, &i, &j, 0); }
    float full(float x, float z) { return find_local_y(x, z, &vx, &vy, &vz, &i, &j, 1); }
};

// The surface the bound tests run over: an object top or not, its roughness and code.
struct surface_setting {
    int over_obs;
    float top, roughness;
    int surf;
    void apply() const
    {
        env.over_obs = over_obs;
        env.obj_y_top = top;
        env.roughness = roughness;
        env.surf_tex = surf;
    }
};
// Bare ground, rough ground with its bumps, and an object top.
const surface_setting BOUND_SETTINGS[3] = {{0, 0.0f, 0.0f, 49}, {0, 0.0f, 2.5f, 49}, {1, 120.0f, 0.0f, 162}};

}  // namespace

// On a tilted plane every triangle gives the plane itself, from any cached cell, and the
// cell left behind holds the point.
TEST_F(GroundQuery, PlaneHeightNormalAndCellFromAnyStart)
{
    GRID_plane(100.0f, 0.01f, -0.02f);
    struct row { float x, z; int i0, j0; } rows[] = {
        {0.0f, 0.0f, 0, 0},          // none cached
        {1234.5f, -8765.25f, 0, 0},
        {1234.5f, -8765.25f, 227, 217},   // cached, right
        {1234.5f, -8765.25f, 10, 390},    // stale: far off
        {1234.5f, -8765.25f, 9999, -5},   // out of the grid
        {-112000.0f, 99800.0f, 449, 399},
        {-112300.0f, 99900.0f, 0, 0},     // the true cell is (0, 0): recomputed, same answer
        {112400.0f, -99900.0f, 3, 3},
    };
    for (const row& r : rows) {
        i = r.i0;
        j = r.j0;
        vx = vy = vz = 9;
        const float y = bare(r.x, r.z);
        EXPECT_NEAR(y, 100.0f + 0.01f * r.x - 0.02f * r.z, 2e-3f) << r.x << " " << r.z << " from " << r.i0;
        EXPECT_EQ(vx, 0.0f);
        EXPECT_EQ(vy, 0.0f);
        EXPECT_EQ(vz, 0.0f);
        ASSERT_GE(i, 0);
        ASSERT_LE(i, 449);
        ASSERT_GE(j, 0);
        ASSERT_LE(j, 399);
        EXPECT_LE(GRID_x(i), r.x + 1.0f);
        EXPECT_GE(GRID_x(i + 1), r.x - 1.0f);
        EXPECT_GE(GRID_z(j), r.z - 1.0f);
        EXPECT_LE(GRID_z(j + 1), r.z + 1.0f);
        EXPECT_NEAR(env.terrain_nrm[0], -0.01f, 1e-5f);
        EXPECT_NEAR(env.terrain_nrm[2], 0.02f, 1e-5f);
        EXPECT_NEAR(env.terrain_nrm[1], sqrtf(1.0f - 0.0001f - 0.0004f), 1e-6f);
    }
}

// A point on a cell's diagonal belongs to its south-west triangle (tested first); a
// point just north-east of it to the north-east triangle.
TEST_F(GroundQuery, DiagonalTieGoesToTheSouthWestTriangle)
{
    planexyz[226][201][1] = 50.0f;   // raise the north-east corner of cell (225, 200)
    const float x0 = GRID_x(225), z0 = GRID_z(200);
    i = 225;
    j = 200;
    const float y = bare(x0 + 250.0f, z0 - 250.0f);   // the diagonal's midpoint
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(i, 225);
    EXPECT_EQ(j, 200);
    EXPECT_EQ(env.terrain_ctr[0], x0);   // corner A of the south-west triangle
    EXPECT_EQ(env.terrain_ctr[2], z0);
    EXPECT_EQ(env.terrain_nrm[0], 0.0f);
    EXPECT_EQ(env.terrain_nrm[1], 1.0f);

    const float y_ne = bare(x0 + 400.0f, z0 - 400.0f);   // well inside the north-east triangle
    EXPECT_NEAR(y_ne, 50.0f * 0.6f, 1e-3f);
    EXPECT_EQ(env.terrain_ctr[0], x0 + 500.0f);
    EXPECT_EQ(env.terrain_ctr[2], z0 - 500.0f);
}

// Outside the grid the nearest border triangle's plane is extended, on every side.
TEST_F(GroundQuery, OutsideTheGridTheBorderPlaneExtends)
{
    GRID_plane(10.0f, 0.002f, 0.001f);
    const float pts[][2] = {{-150000.0f, 0.0f}, {150000.0f, 0.0f}, {0.0f, 130000.0f},
                            {0.0f, -130000.0f}, {-150000.0f, -150000.0f}, {150000.0f, 150000.0f}};
    for (const auto& p : pts) {
        i = j = 0;
        EXPECT_NEAR(bare(p[0], p[1]), 10.0f + 0.002f * p[0] + 0.001f * p[1], 0.05f) << p[0] << " " << p[1];
        EXPECT_TRUE(i >= 0 && i <= 449 && j >= 0 && j <= 399) << i << " " << j;
    }
}

// Bounds that coincide put the start in the middle column; the search still finds the cell.
TEST_F(GroundQuery, EqualBoundsStartInTheMiddle)
{
    GRID_plane(5.0f, 0.001f, 0.0f);
    env.hi_x = env.lo_x;
    EXPECT_NEAR(bare(2100.0f, 0.0f), 7.1f, 1e-3f);
    EXPECT_EQ(i, 229);
}

// A grid not loaded yet, every vertex in one spot: each triangle is degenerate, so the
// query gives the corner's height and leaves the last plane alone.
TEST_F(GroundQuery, DegenerateTriangleGivesItsCorner)
{
    for (auto& col : planexyz)
        for (auto& p : col) {
            p[0] = p[2] = 0.0f;
            p[1] = 7.0f;
        }
    env.terrain_ctr[1] = 123.0f;
    env.terrain_nrm[1] = 0.5f;
    env.surf_tex = 49;
    const int starts[][2] = {{0, 0}, {100, 100}, {449, 399}};
    for (const auto& st : starts) {
        i = st[0];
        j = st[1];
        EXPECT_EQ(full(250.0f, -300.0f), 7.0f);   // no bumps either
        EXPECT_EQ(env.terrain_ctr[1], 123.0f);
        EXPECT_EQ(env.terrain_nrm[1], 0.5f);
    }
}

// A slope past 45 degrees keeps a real, signed normal instead of a square root of a
// negative number.
TEST_F(GroundQuery, SteepSlopeHasASignedNormal)
{
    GRID_plane(0.0f, 1.2f, 0.0f);
    EXPECT_NEAR(bare(0.0f, 0.0f), 0.0f, 1e-2f);
    EXPECT_NEAR(env.terrain_nrm[1], -sqrtf(1.44f - 1.0f), 1e-5f);
}

// Object and runway tops, the decks and the network plane count only with fullcheck.
TEST_F(GroundQuery, ObjectTopNeedsFullcheckAndHasNoBumps)
{
    GRID_plane(3.0f, 0.0f, 0.0f);
    env.over_obs = 1;
    env.obj_y_top = 41.25f;
    env.surf_tex = 49;
    env.roughness = 1.0f;
    EXPECT_EQ(full(123.4f, -56.7f), 41.25f);
    EXPECT_EQ(env.terrain_nrm[1], 1.0f);
    EXPECT_EQ(bare(123.4f, -56.7f), 3.0f);
}

TEST_F(GroundQuery, CarrierDeckAndItsMotion)
{
    env.over_carr = 1;
    env.boat_x[0] = 1000.0f;
    env.boat_y[0] = 0.0f;
    env.boat_z[0] = -2000.0f;
    env.boat_psi[0] = 90.0f;   // sailing east

    // level deck, 21 m up; velocity 15 m/s east everywhere without rates
    EXPECT_NEAR(full(1010.0f, -2005.0f), 21.0f, 1e-4f);
    EXPECT_NEAR(vx, 15.0f, 1e-4f);
    EXPECT_NEAR(vz, 0.0f, 1e-4f);
    EXPECT_EQ(vy, 0.0f);

    // with fullcheck 0 the same point is the sea below, standing still
    EXPECT_EQ(bare(1010.0f, -2005.0f), 0.0f);
    EXPECT_EQ(vx, 0.0f);

    // at the deck point itself (d = 0): forward speed plus roll and pitch; no yaw term, no vy
    env.boat_vpsi[0] = 2.0f;
    env.boat_vphi[0] = 1.0f;
    env.boat_vthe[0] = 0.5f;
    const float d2r = con.degtorad;
    full(1000.0f, -2000.0f);
    EXPECT_NEAR(vx, 15.0f + 21.0f * (1.0f * d2r * 0.0f - 0.5f * d2r * 1.0f), 1e-4f);
    EXPECT_NEAR(vz, 0.0f + 21.0f * (0.5f * d2r * 0.0f + 1.0f * d2r * 1.0f), 1e-4f);
    EXPECT_EQ(vy, 0.0f);

    // a rolled frigate deck is tilted: the height follows the deck plane, 7 m up
    env.over_carr = 0;
    env.over_frig = 1;
    env.boat_x[1] = 0.0f;
    env.boat_z[1] = 0.0f;
    env.boat_psi[1] = 0.0f;
    env.boat_phi[1] = 5.0f;
    const float n0 = sinf(5.0f * d2r), ny = cosf(5.0f * d2r);
    const float y = full(10.0f, 0.0f);
    EXPECT_NEAR(y, 7.0f * ny - (10.0f - 7.0f * n0) * n0, 1e-3f);
}

TEST_F(GroundQuery, NetworkTerrainUsesTheReceivedPlane)
{
    net.getting_terrain = 1;
    env.surf_tex = 200;   // no bumps
    env.terrain_ctr[0] = 10.0f;
    env.terrain_ctr[1] = 300.0f;
    env.terrain_ctr[2] = 20.0f;
    env.terrain_nrm[0] = -0.1f;
    env.terrain_nrm[1] = 0.99f;
    env.terrain_nrm[2] = 0.0f;
    EXPECT_NEAR(full(30.0f, 20.0f), 302.0f, 1e-4f);
    EXPECT_EQ(bare(30.0f, 20.0f), 0.0f);   // bare queries still see the grid
}

// The bumps by surface, at their bounds: terrain 0.1 m, grass 0.04 m, none when paved.
TEST_F(GroundQuery, BumpsBySurface)
{
    struct row { int tex; float rough, bound; } rows[] = {
        {49, 0.0f, 0.1f}, {12, 0.0f, 0.1f}, {164, 0.0f, 0.04f}, {170, 0.0f, 0.04f}, {165, 0.0f, 0.08f},
        {166, 0.0f, 0.04f}, {167, 0.0f, 0.01f}, {162, 0.0f, 0.0f}, {156, 0.0f, 0.0f}, {162, 1.0f, 0.08f},
    };
    for (const row& r : rows) {
        env.surf_tex = r.tex;
        env.roughness = r.rough;
        float lo = 0.0f, hi = 0.0f;
        for (int k = 0; k < 400; k++) {
            const float y = full(0.37f * k, -0.53f * k);
            lo = fminf(lo, y);
            hi = fmaxf(hi, y);
        }
        EXPECT_LE(hi, r.bound + 1e-6f) << r.tex;
        EXPECT_GE(lo, -r.bound - 1e-6f) << r.tex;
        if (r.bound > 0.0f) {
            EXPECT_GT(hi - lo, 0.5f * r.bound) << r.tex;
        }
    }
    // the terrain row at one point, as written
    env.surf_tex = 49;
    env.roughness = 0.0f;
    const float x = 1.0f, z = 2.0f;
    EXPECT_NEAR(full(x, z), 0.025f * (cosf(z) + sinf(x) + sinf(4 * x) + cosf(4 * z)), 1e-6f);
}

// Mars has its own grid extent: the search stays within 384 x 320 cells.
TEST_F(GroundQuery, MarsGridExtent)
{
    env.planet = 1;
    i = 9999;
    j = 9999;
    bare(1e6f, -1e6f);
    EXPECT_EQ(i, 383);
    EXPECT_EQ(j, 319);
}

// 0..1 from the C library's sample generator step, so each grid is the same every run.
static float unit_rand(uint32_t& seed)
{
    seed = seed * 1103515245u + 12345u;
    return (float)((seed >> 8) & 0xFFFF) / 65535.0f;
}

// Held for a sub-step, the bound of the cached cell answers as the search does: over a
// rough, sheared and partly degenerate grid, for points just above, at and below the
// surface, near and across the cell's edges, with the bumps, an object top and stale
// starts, the answer and the cell left behind are the same as without it.
TEST_F(GroundQuery, HeldCellBoundAnswersAsTheSearch)
{
    uint32_t seed = 12345;
    auto rnd = [&seed]() { return unit_rand(seed); };
    GRID_plane(0.0f, 0.0f, 0.0f);
    for (int a = 200; a <= 240; a++)
        for (int b = 180; b <= 220; b++) {
            planexyz[a][b][0] += 60.0f * (rnd() - 0.5f) + 0.2f * (float)(b - 200) * 10.0f;   // sheared, uneven
            planexyz[a][b][1] = 300.0f * rnd() - 50.0f;
            planexyz[a][b][2] += 60.0f * (rnd() - 0.5f);
        }
    for (int a = 230; a <= 231; a++)   // one cell squeezed flat: degenerate triangles
        for (int b = 210; b <= 211; b++) planexyz[a][b][0] = planexyz[230][210][0], planexyz[a][b][2] = planexyz[230][210][2];
    const surface_setting settings[] = {
        {0, 0.0f, 0.0f, 49}, {0, 0.0f, 2.5f, 49}, {0, 0.0f, 0.0f, 162}, {1, 120.0f, 0.0f, 162}};
    int answered = 0, cases = 0;
    for (const surface_setting& st : settings) {
        st.apply();
        for (int n = 0; n < 4000; n++) {
            const int ci = 201 + (int)(rnd() * 37.0f), cj = 181 + (int)(rnd() * 37.0f);
            const float* c = planexyz[ci][cj];
            const float x = c[0] + 560.0f * rnd() - 30.0f, z = c[2] - 560.0f * rnd() + 30.0f;
            const float y = -60.0f + 420.0f * rnd() * rnd();
            int i0 = ci, j0 = cj;
            if (n % 7 == 0) i0 = ci + 1;   // a neighbour's start
            int ia = i0, ja = j0, ib = i0, jb = j0;
            GQ_hold_cell_bound(0);
            const int plain = find_local_y_clear(x, z, y, &ia, &ja);
            const int plain2 = find_local_y_clear(x, z + 3.0f, y, &ia, &ja);
            GQ_hold_cell_bound(1);
            const int held = find_local_y_clear(x, z, y, &ib, &jb);
            const int held2 = find_local_y_clear(x, z + 3.0f, y, &ib, &jb);   // the bound made, now used
            GQ_hold_cell_bound(0);
            ASSERT_EQ(plain, held) << x << " " << z << " " << y << " from " << i0 << " " << j0;
            ASSERT_EQ(plain2, held2);
            ASSERT_EQ(ia, ib);
            ASSERT_EQ(ja, jb);
            answered += plain;
            cases++;
        }
    }
    EXPECT_GT(answered, cases / 4);   // both answers well represented
    EXPECT_LT(answered, cases * 3 / 4);
}

// The airframe's single test stands for its points' own: wherever it answers that a ball
// of points is clear, every point of the ball (its poles, its equator, random points
// inside) is answered clear at once from the same cell, which stays. Over the same rough
// grid with bumps and an object top; and never without a held bound.
TEST_F(GroundQuery, ClearAroundHoldsForEveryPointOfTheBall)
{
    uint32_t seed = 777;
    auto rnd = [&seed]() { return unit_rand(seed); };
    GRID_plane(0.0f, 0.0f, 0.0f);
    for (int a = 200; a <= 240; a++)
        for (int b = 180; b <= 220; b++) {
            planexyz[a][b][0] += 60.0f * (rnd() - 0.5f);
            planexyz[a][b][1] = 300.0f * rnd() - 50.0f;
            planexyz[a][b][2] += 60.0f * (rnd() - 0.5f);
        }
    int answered = 0, cases = 0;
    for (const surface_setting& st : BOUND_SETTINGS) {
        st.apply();
        for (int n = 0; n < 3000; n++) {
            const int ci = 201 + (int)(rnd() * 37.0f), cj = 181 + (int)(rnd() * 37.0f);
            const float* c = planexyz[ci][cj];
            const float x = c[0] + 500.0f * rnd(), z = c[2] - 500.0f * rnd();
            const float y = -60.0f + 500.0f * rnd();
            const float r = 0.5f + 60.0f * rnd() * rnd();
            GQ_hold_cell_bound(0);
            ASSERT_EQ(GQ_clear_around(x, y, z, r, ci, cj), 0) << "no bound held";
            GQ_hold_cell_bound(1);
            const int clear = GQ_clear_around(x, y, z, r, ci, cj);
            cases++;
            if (!clear) continue;
            answered++;
            const float poles[6][3] = {{r, 0, 0}, {-r, 0, 0}, {0, r, 0}, {0, -r, 0}, {0, 0, r}, {0, 0, -r}};
            for (int k = 0; k < 40; k++) {
                float d[3];
                if (k < 6) {
                    for (int a = 0; a < 3; a++) d[a] = poles[k][a];
                } else {
                    float len;
                    do {
                        for (float& e : d) e = 2.0f * rnd() - 1.0f;
                        len = sqrtf(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
                    } while (!(len > 0.01f && len <= 1.0f));
                    const float k_r = k < 20 ? r / len : r;   // half on the sphere, half inside
                    for (float& e : d) e *= k_r;
                }
                int pi = ci, pj = cj;
                ASSERT_EQ(find_local_y_clear(x + d[0], z + d[2], y + d[1], &pi, &pj), 1)
                    << x << " " << y << " " << z << " r " << r << " point " << k;
                ASSERT_EQ(pi, ci);
                ASSERT_EQ(pj, cj);
            }
        }
    }
    GQ_hold_cell_bound(0);
    EXPECT_GT(answered, cases / 10);   // the ball test does answer over open cells
    EXPECT_LT(answered, cases * 9 / 10);
}

// The neighbourhood test for an aircraft astride cell edges: wherever it answers that a
// ball is clear, every point of the ball is answered clear by the search from any cell of
// the neighbourhood or from far off, over a rough sheared grid with bumps and an object
// top; it answers a ball over a cell corner that the cell's own test cannot; it never
// answers without a held bound, and a node moved under a bound kept from an earlier
// hold (the neighbourhood's or a cell's) is seen.
TEST_F(GroundQuery, ClearNearHoldsForEveryPointFromAnyStart)
{
    uint32_t seed = 991;
    auto rnd = [&seed]() { return unit_rand(seed); };
    GRID_plane(0.0f, 0.0f, 0.0f);
    for (int a = 200; a <= 240; a++)   // low rolling ground with steep spikes, sheared
        for (int b = 180; b <= 220; b++) {
            planexyz[a][b][0] += 8.0f * (rnd() - 0.5f);
            planexyz[a][b][1] = rnd() < 0.06f ? 200.0f + 600.0f * rnd() : 30.0f * rnd() - 10.0f;
            planexyz[a][b][2] += 8.0f * (rnd() - 0.5f);
        }
    int answered = 0, cases = 0;
    for (const surface_setting& st : BOUND_SETTINGS) {
        st.apply();
        for (int n = 0; n < 3000; n++) {
            const int ci = 204 + (int)(rnd() * 31.0f), cj = 184 + (int)(rnd() * 31.0f);
            // Just over a node of the cell's neighbourhood or the ring outside it.
            const float* c = planexyz[ci - 2 + (int)(rnd() * 4.999f)][cj - 2 + (int)(rnd() * 4.999f)];
            const float r = 0.5f + 10.0f * rnd();
            const float x = c[0] + 160.0f * (rnd() - 0.5f), z = c[2] + 160.0f * (rnd() - 0.5f);
            const float y = (st.over_obs ? st.top : c[1]) + r + 60.0f * rnd() - 15.0f;
            GQ_hold_cell_bound(0);
            ASSERT_EQ(GQ_clear_near(x, y, z, r, ci, cj), 0) << "no bound held";
            GQ_hold_cell_bound(1);
            const int clear = GQ_clear_near(x, y, z, r, ci, cj);
            cases++;
            if (!clear) continue;
            answered++;
            for (int k = 0; k < 30; k++) {
                float d[3] = {0.0f, -1.0f, 0.0f}, len = 1.0f;   // the lowest point first
                while (k > 0) {
                    for (float& e : d) e = 2.0f * rnd() - 1.0f;
                    len = sqrtf(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
                    if (len > 0.01f && len <= 1.0f) break;
                }
                const float k_r = k < 15 ? r / len : r;   // half on the sphere, half inside
                int pi = ci - 1 + (int)(rnd() * 2.999f), pj = cj - 1 + (int)(rnd() * 2.999f);
                if (k % 10 == 9) pi = 230, pj = 185;   // a stale start
                GQ_hold_cell_bound(0);   // the search itself, no bound
                ASSERT_EQ(find_local_y_clear(x + d[0] * k_r, z + d[2] * k_r, y + d[1] * k_r, &pi, &pj), 1)
                    << x << " " << y << " " << z << " r " << r << " point " << k;
                GQ_hold_cell_bound(1);
            }
        }
    }
    EXPECT_GT(answered, cases / 20);   // both answers well represented
    EXPECT_LT(answered, cases * 9 / 10);

    // Flat neighbourhood, walls or trenches beyond it: balls across its outer edges, low
    // over the ground, are answered clear only where the search agrees, from inside and
    // from across the edge.
    int edge_answers = 0;
    for (float wall : {2000.0f, -2000.0f}) {
        GRID_plane(0.0f, 0.0f, 0.0f);
        env.over_obs = 0;
        env.roughness = 0.0f;
        for (int a = 216; a <= 224; a++)
            for (int b = 196; b <= 204; b++)
                if (a < 219 || a > 222 || b < 199 || b > 202) planexyz[a][b][1] = wall;
        const int across[4][2] = {{218, 200}, {222, 200}, {220, 198}, {220, 202}};
        for (int side = 0; side < 4; side++)
            for (float off = -8.0f; off <= 8.0f; off += 0.25f) {
                const float* w = planexyz[side < 2 ? 219 + 3 * side : 220][side < 2 ? 200 : 199 + 3 * (side - 2)];
                const float x = w[0] + (side == 0 ? off : side == 1 ? -off : 100.0f);
                const float z = w[2] + (side == 2 ? -off : side == 3 ? off : -100.0f);   // off > 0: inside
                GQ_hold_cell_bound(1);
                if (!GQ_clear_near(x, 2.0f, z, 1.0f, 220, 200)) continue;
                edge_answers++;
                GQ_hold_cell_bound(0);
                for (int k = 0; k < 10; k++) {
                    const float d[5][3] = {{0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
                    int pi = k < 5 ? 220 : across[side][0], pj = k < 5 ? 200 : across[side][1];
                    EXPECT_EQ(find_local_y_clear(x + d[k % 5][0], z + d[k % 5][2], 2.0f + d[k % 5][1], &pi, &pj), 1)
                        << "wall " << wall << " side " << side << " offset " << off << " point " << k;
                }
            }
    }
    EXPECT_GT(edge_answers, 2 * 4 * 16);   // well inside, it does answer

    // High over a corner of four cells: only the neighbourhood answers.
    GQ_hold_cell_bound(1);
    const float* corner = planexyz[220][200];
    EXPECT_EQ(GQ_clear_around(corner[0], 900.0f, corner[2], 10.0f, 220, 200), 0);
    EXPECT_EQ(GQ_clear_near(corner[0], 900.0f, corner[2], 10.0f, 220, 200), 1);
    // The kept bound outlives the hold, but not a node raised under it.
    GQ_hold_cell_bound(1);
    planexyz[221][201][1] = 1000.0f;
    EXPECT_EQ(GQ_clear_near(corner[0], 900.0f, corner[2], 10.0f, 220, 200), 0);
    // So does a cell's own bound.
    const float* sw = planexyz[210][200];
    int ci = 210, cj = 200;
    EXPECT_EQ(find_local_y_clear(sw[0] + 250.0f, sw[2] - 250.0f, 100.0f, &ci, &cj), 1);
    GQ_hold_cell_bound(1);
    planexyz[210][201][1] = 400.0f;   // a corner of the triangle under the point
    EXPECT_EQ(find_local_y_clear(sw[0] + 250.0f, sw[2] - 250.0f, 100.0f, &ci, &cj), 0);
    // A cached cell a plug-in wrote off the grid answers nothing: the full query finds it.
    GQ_hold_cell_bound(1);
    for (const int off : {INT32_MAX, INT32_MIN, -1, 450}) {
        EXPECT_EQ(GQ_clear_near(corner[0], 900.0f, corner[2], 10.0f, off, 200), 0) << off;
        EXPECT_EQ(GQ_clear_near(corner[0], 900.0f, corner[2], 10.0f, 220, off), 0) << off;
    }
    GQ_hold_cell_bound(0);
}

// Bounds kept from earlier cells (more cells than are kept, visited in turn, with the
// roughness changing under them) answer as the search does, and leave the same cell.
TEST_F(GroundQuery, KeptCellBoundsAnswerAsTheSearch)
{
    uint32_t seed = 4242;
    auto rnd = [&seed]() { return unit_rand(seed); };
    GRID_plane(0.0f, 0.0f, 0.0f);
    for (int a = 200; a <= 240; a++)
        for (int b = 180; b <= 220; b++) planexyz[a][b][1] = 200.0f * rnd() - 50.0f;
    env.over_obs = 0;
    env.surf_tex = 49;
    const int cells[6][2] = {{210, 200}, {211, 200}, {210, 201}, {211, 201}, {215, 205}, {209, 199}};
    int answered = 0;
    GQ_hold_cell_bound(1);
    for (int n = 0; n < 6000; n++) {
        env.roughness = n % 500 < 250 ? 0.0f : 1.5f;
        const int* c = cells[(int)(rnd() * 5.999f)];
        const float* sw = planexyz[c[0]][c[1]];
        // mostly in the start cell, some in its neighbours
        const float x = sw[0] - 150.0f + 800.0f * rnd(), z = sw[2] + 150.0f - 800.0f * rnd();
        const float y = -60.0f + 320.0f * rnd();
        int ia = c[0], ja = c[1], ib = c[0], jb = c[1];
        const int held = find_local_y_clear(x, z, y, &ib, &jb);
        GQ_hold_cell_bound(0);
        const int plain = find_local_y_clear(x, z, y, &ia, &ja);
        GQ_hold_cell_bound(1);
        // the unheld query above dropped the kept bounds: make them again in another order
        for (int k = 5; k >= 0; k--) {
            int i = cells[k][0], j = cells[k][1];
            find_local_y_clear(planexyz[i][j][0] + 250.0f, planexyz[i][j][2] - 250.0f, 1e6f, &i, &j);
        }
        ASSERT_EQ(plain, held) << x << " " << z << " " << y << " from " << c[0] << " " << c[1];
        ASSERT_EQ(ia, ib);
        ASSERT_EQ(ja, jb);
        answered += plain;
    }
    GQ_hold_cell_bound(0);
    EXPECT_GT(answered, 1000);
    EXPECT_LT(answered, 5000);
}
