// The ships' frame pass on a cleared sea grid with land set by the cases: steering away
// from land and the region's edge, sea state, navaids, the decks the surface query then
// finds, the carrier's wire and catapult, the landing aid, and the wakes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "flightmodel/ground_query.h"
#include "scene/ships.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "tests/world/tile_fixture.h"
#include "world/world_lists.h"

namespace {

constexpr float D2R = 0.017453292519943295f;

struct Ships : ::testing::Test {
    TileFolder* folder = nullptr;
    void SetUp() override
    {
        folder = new TileFolder(0, 33, -119);   // all sea
        memset(&env.boat_x, 0, sizeof env.boat_x);
        for (int b = 0; b < 6; b++) {
            env.boat_psi[b] = env.boat_the[b] = env.boat_phi[b] = 0.0f;
            env.boat_vpsi[b] = env.boat_vthe[b] = env.boat_vphi[b] = 0.0f;
            SHIP_cell(b)[0] = SHIP_cell(b)[1] = 0;
        }
        memset(&scn, 0, sizeof scn);
        set.drawboats = 1;
        set.wired = set.cat_waiting = set.cat_inprog = 0;
        set.arrest_gear = 0;
        set.trap_accel = 0.0f;
        mnw.paused = mnw.replay_mode = 0;
        mnw.prd_FM = 0.05f;
        mnw.inet_time = 0.0f;
        atm.wave_amp = 0.0f;
        flt[0] = flt_struct{};
        vec_nav.clear();
    }
    void TearDown() override { delete folder; }

    // ship b on grid node (i, j) with that cell cached
    void at_node(int b, int i, int j, float psi)
    {
        env.boat_x[b] = planexyz[i][j][0];
        env.boat_y[b] = planexyz[i][j][1];
        env.boat_z[b] = planexyz[i][j][2];
        env.boat_psi[b] = psi;
        SHIP_cell(b)[0] = i;
        SHIP_cell(b)[1] = j;
    }
    // cell (i, j) without water at any corner
    static void dry(int i, int j)
    {
        landuse[i][j] = landuse[i + 1][j] = landuse[i][j + 1] = landuse[i + 1][j + 1] = 5;
    }
    // the user's aircraft at ship-frame (x, z) of slot b
    static void aircraft_on(int b, float x, float z)
    {
        const float s = sinf(env.boat_psi[b] * D2R), c = cosf(env.boat_psi[b] * D2R);
        flt[0].dob_x = env.boat_x[b] + (x * c - z * s);
        flt[0].dob_z = env.boat_z[b] + (x * s + z * c);
        flt[0].dob_y = env.boat_y[b] + 30.0;
    }
    static void frame()
    {
        env.over_carr = env.over_frig = env.over_obs = 0;
        env.surf_tex = 49;
        SHIP_update_per_frame();
    }
    static void steer_for(int b, float seconds)
    {
        for (int k = 0; k < (int)lroundf(seconds / 0.05f); k++) SHIP_steer(b, 0.05f);
    }
};

}  // namespace

// A carrier heading 45 with land in the next two cells east turns to starboard at 3 deg/s
// until its heading passes 180, then holds it.
TEST_F(Ships, TheCarrierTurnsAwayFromLandEastAndHolds)
{
    at_node(0, 200, 200, 45.0f);
    dry(201, 200);
    steer_for(0, 1.0f);
    EXPECT_NEAR(env.boat_psi[0], 48.0f, 1e-3f);
    EXPECT_FLOAT_EQ(env.boat_vpsi[0], 3.0f);
    steer_for(0, 60.0f);
    EXPECT_GT(env.boat_psi[0], 180.0f);
    EXPECT_LE(env.boat_psi[0], 180.0f + 3.0f * 0.05f + 1e-3f);
    EXPECT_EQ(env.boat_vpsi[0], 0.0f);
}

// The turn set by the blocked directions, case by case: land on every side or a dry own
// cell circles at the full rate; land east and north settles strictly in 180..270.
TEST_F(Ships, BlockedDirectionsSetTheTurn)
{
    struct { const char* what; std::vector<std::pair<int, int>> dry; float psi0; float lo, hi; bool circles; } cases[] = {
        {"land all round", {{202, 200}, {198, 200}, {200, 202}, {200, 198}}, 10.0f, 0, 360, true},
        {"dry own cell", {{200, 200}}, 100.0f, 0, 360, true},
        {"land east and north", {{202, 200}, {200, 202}}, 0.0f, 180.0f, 270.0f, false},
        {"open sea", {}, 123.0f, 123.0f, 123.0f, false},
    };
    for (const auto& c : cases) {
        TileFolder::clear_region();
        for (const auto& d : c.dry) dry(d.first, d.second);
        at_node(0, 200, 200, c.psi0);
        for (int k = 0; k < 2400; k++) {   // two minutes
            SHIP_steer(0, 0.05f);
            SHIP_cell(0)[0] = 200, SHIP_cell(0)[1] = 200;
            if (c.circles) {
                ASSERT_FLOAT_EQ(env.boat_vpsi[0], 3.0f) << c.what << " at " << env.boat_psi[0];
            }
        }
        if (!c.circles) {
            EXPECT_GT(env.boat_psi[0] + (c.lo == c.hi ? 1e-3f : 0.0f), c.lo) << c.what;
            EXPECT_LT(env.boat_psi[0] - (c.lo == c.hi ? 1e-3f : 0.0f), c.hi) << c.what;
            EXPECT_EQ(env.boat_vpsi[0], 0.0f) << c.what;
        }
    }
}

// Headings and speeds: at 90 the carrier moves east at 15 m/s, at 180 south, the
// frigate at 10 m/s and turns at 2 deg/s; 360 stays 360.
TEST_F(Ships, MotionAlongTheHeading)
{
    struct { int b; float psi; float vx, vz; } cases[] = {
        {0, 90.0f, 15.0f, 0.0f}, {0, 180.0f, 0.0f, 15.0f}, {1, 270.0f, -10.0f, 0.0f}, {1, 360.0f, 0.0f, -10.0f}};
    for (const auto& c : cases) {
        at_node(c.b, 200, 200, c.psi);
        const float x0 = env.boat_x[c.b], z0 = env.boat_z[c.b];
        SHIP_steer(c.b, 2.0f);
        EXPECT_NEAR(env.boat_x[c.b] - x0, 2.0f * c.vx, 0.01f) << c.b << " " << c.psi;
        EXPECT_NEAR(env.boat_z[c.b] - z0, 2.0f * c.vz, 0.01f) << c.b << " " << c.psi;
        EXPECT_EQ(env.boat_psi[c.b], c.psi) << "no land: no turn, 360 not wrapped";
    }
    at_node(1, 200, 200, 45.0f);
    dry(201, 200);
    SHIP_steer(1, 1.0f);
    EXPECT_FLOAT_EQ(env.boat_vpsi[1], 2.0f);
}

// The grid's edges: a ship in the last cell east and north turns by the guards alone,
// one still at cell (0, 0) counts west and south blocked; none reads past the grid.
TEST_F(Ships, EdgeCellsTurnByTheGuards)
{
    at_node(0, regn_imax[0] - 1, regn_jmax[0] - 1, 45.0f);
    SHIP_steer(0, 0.05f);
    EXPECT_FLOAT_EQ(env.boat_vpsi[0], 3.0f) << "east and north blocked at 45";
    at_node(1, 0, 0, 200.0f);
    SHIP_steer(1, 0.05f);
    EXPECT_FLOAT_EQ(env.boat_vpsi[1], 2.0f) << "west and south blocked at 200";
    at_node(1, 0, 0, 45.0f);
    SHIP_steer(1, 0.05f);
    EXPECT_EQ(env.boat_vpsi[1], 0.0f) << "east and north open";
}

// Outside the region or with a position that is not a number a ship stays as it is, and
// the frame pass makes nothing of it.
TEST_F(Ships, ShipsOutsideTheRegionOrNotFiniteStay)
{
    at_node(0, 200, 200, 90.0f);
    env.boat_x[0] = env.hi_x + 10.0f;
    SHIP_steer(0, 1.0f);
    EXPECT_EQ(env.boat_x[0], env.hi_x + 10.0f);
    at_node(1, 200, 200, 90.0f);
    env.boat_x[1] = NAN;
    const float z = env.boat_z[1];
    aircraft_on(0, 0, 0);
    flt[0].dob_x = NAN;
    frame();
    EXPECT_TRUE(std::isnan(env.boat_x[1]));
    EXPECT_EQ(env.boat_z[1], z);
    EXPECT_EQ(env.over_frig, 0);
}

// The frame pass: paused or in replay nothing moves; in replay pitch and roll still follow
// the network time; a wave amplitude of 2 gives the carrier 1 deg of pitch and 3 of roll
// at 0.7 rad/s, 0 leaves both ships level.
TEST_F(Ships, SeaStateAndPausedAndReplayFrames)
{
    at_node(0, 200, 200, 90.0f);
    at_node(1, 220, 200, 90.0f);
    const float x0 = env.boat_x[0], x1 = env.boat_x[1];
    SHIP_cell(0)[0] = SHIP_cell(0)[1] = 0;   // before its first height query
    atm.wave_amp = 2.0f;
    mnw.paused = 1;
    frame();
    EXPECT_EQ(env.boat_x[0], x0);
    mnw.paused = 0;
    mnw.replay_mode = 1;
    const float t = 0.5f * 3.14159265f / 0.7f;   // the crest
    mnw.inet_time = t;
    frame();
    EXPECT_EQ(env.boat_x[0], x0);
    EXPECT_EQ(env.boat_x[1], x1);
    EXPECT_NEAR(env.boat_the[0], 1.0f, 1e-4f);
    EXPECT_NEAR(env.boat_phi[0], 3.0f, 1e-4f);
    EXPECT_NEAR(env.boat_vthe[0], 0.0f, 1e-4f);
    mnw.inet_time = 0.0f;
    frame();
    EXPECT_NEAR(env.boat_vthe[0], 0.7f, 1e-5f);
    EXPECT_NEAR(env.boat_vphi[0], 2.1f, 1e-5f);
    EXPECT_NEAR(env.boat_vthe[1], 1.5f * 3.0f, 1e-5f);
    EXPECT_NEAR(env.boat_vphi[1], 1.5f * 6.0f, 1e-5f);
    float vx, vy, vz;
    int i = 0, j = 0;
    EXPECT_FLOAT_EQ(env.boat_y[0], find_local_y(x0, env.boat_z[0], &vx, &vy, &vz, &i, &j, 0)) << "on the water";
    EXPECT_NEAR(SHIP_cell(0)[0], 200, 1) << "the height query refreshed its cell";
    EXPECT_NEAR(SHIP_cell(0)[1], 200, 1);
    mnw.replay_mode = 0;
    frame();
    EXPECT_NEAR(env.boat_x[0] - x0, 15.0f * 0.05f, 1e-2f);
    atm.wave_amp = 0.0f;
    mnw.inet_time = 12.3f;
    frame();
    for (int b = 0; b < 2; b++) {
        EXPECT_EQ(env.boat_the[b], 0.0f);
        EXPECT_EQ(env.boat_phi[b], 0.0f);
        EXPECT_EQ(env.boat_vthe[b], 0.0f);
        EXPECT_EQ(env.boat_vphi[b], 0.0f);
    }
}

// Over which part of each structure the aircraft is on a deck, its heading turning the
// ships' outlines; an edge is outside.
TEST_F(Ships, DeckOutlines)
{
    struct { int b; float psi, dx, dz; int over; } cases[] = {
        {SHIP_CARR, 0, 0, 0, 1},        {SHIP_CARR, 0, -30, 0, 1},     {SHIP_CARR, 0, 30, 50, 1},
        {SHIP_CARR, 0, -34, 100, 0},    {SHIP_CARR, 0, 0, 170, 0},     {SHIP_CARR, 0, 150, 0, 0},
        {SHIP_CARR, 90, 150, 0, 1},     {SHIP_CARR, 90, 0, -150, 0},   {SHIP_CARR, 0, -19, 0, 0},
        {SHIP_FRIG, 0, 0, 55, 1},       {SHIP_FRIG, 0, 14.9f, 41, 1},  {SHIP_FRIG, 0, 15, 55, 0},
        {SHIP_FRIG, 0, 0, 75, 0},       {SHIP_FRIG, 0, 0, 30, 0},      {SHIP_FRIG, 180, 0, -55, 1},
        {SHIP_OPLA, 0, 0, 65, 1},       {SHIP_OPLA, 0, 12, 65, 0},     {SHIP_OPLA, 0, 0, 52.9f, 0},
        {SHIP_OPLA, 0, -11.9f, 76.9f, 1}, {SHIP_ORIG, 0, 0, 90, 1},    {SHIP_ORIG, 0, 14, 90, 0},
        {SHIP_ORIG, 0, 0, 104, 0},      {SHIP_ORIG, 0, 0, 76.1f, 1},   {SHIP_ORIG, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        env.boat_psi[c.b] = c.psi;
        EXPECT_EQ(SHIP_over_deck(c.b, c.dx, c.dz), c.over) << c.b << " psi " << c.psi << " at " << c.dx << ", " << c.dz;
    }
}

// The next frame's surface query over each deck: the carrier's at +21 along its up axis,
// the frigate's at +7, the structures' pads level at +60 and +97, whatever the height;
// with ships off there is no deck.
TEST_F(Ships, TheSurfaceQueryFindsTheDecks)
{
    at_node(SHIP_CARR, 150, 150, 30.0f);
    at_node(SHIP_FRIG, 250, 150, 200.0f);
    at_node(SHIP_OPLA, 150, 250, 0.0f);
    at_node(SHIP_ORIG, 250, 250, 0.0f);
    struct { int b; float x, z, above; int* flag; } cases[] = {
        {SHIP_CARR, -5, 60, 21, &env.over_carr}, {SHIP_FRIG, 3, 50, 7, &env.over_frig},
        {SHIP_OPLA, 0, 60, 60, &env.over_obs},   {SHIP_ORIG, 5, 100, 97, &env.over_obs},
    };
    for (const auto& c : cases)
        for (const double h : {5.0, 3000.0}) {
            aircraft_on(c.b, c.x, c.z);
            flt[0].dob_y = env.boat_y[c.b] + h;
            frame();
            EXPECT_EQ(*c.flag, 1) << c.b;
            EXPECT_EQ(env.surf_tex, 156);
            float vx, vy, vz;
            int i = 0, j = 0;
            const float y = find_local_y((float)flt[0].dob_x, (float)flt[0].dob_z, &vx, &vy, &vz, &i, &j, 1);
            EXPECT_NEAR(y, env.boat_y[c.b] + c.above, 1e-2f) << c.b;
        }
    set.drawboats = 0;
    aircraft_on(SHIP_CARR, -5, 60);
    frame();
    EXPECT_EQ(env.over_carr, 0) << "no ships, no deck";
}

// An aircraft parked on the moving, turning carrier and carried by the deck's velocity
// for 60 s stays on its deck at its height.
TEST_F(Ships, AnAircraftParkedOnTheMovingCarrierStaysOnItsDeck)
{
    at_node(SHIP_CARR, 200, 200, 45.0f);
    dry(201, 200);
    dry(202, 200);
    aircraft_on(SHIP_CARR, 10, 100);
    const float dt = 0.02f;
    mnw.prd_FM = dt;
    for (int k = 0; k < 3000; k++) {
        frame();
        SHIP_cell(0)[0] = 200, SHIP_cell(0)[1] = 200;   // the turn keeps on for the whole minute
        ASSERT_EQ(env.over_carr, 1) << k * dt << " s";
        float vx, vy, vz;
        int i = 0, j = 0;
        const float y = find_local_y((float)flt[0].dob_x, (float)flt[0].dob_z, &vx, &vy, &vz, &i, &j, 1);
        ASSERT_NEAR(y, env.boat_y[0] + 21.0f, 0.05f);
        flt[0].dob_x += vx * dt;
        flt[0].dob_z += vz * dt;
    }
    EXPECT_GT(env.boat_psi[0], 150.0f) << "the carrier turned";
    const float s = sinf(env.boat_psi[0] * D2R), c = cosf(env.boat_psi[0] * D2R);
    const float dx = (float)(flt[0].dob_x - env.boat_x[0]), dz = (float)(flt[0].dob_z - env.boat_z[0]);
    EXPECT_NEAR(dx * c + dz * s, 10.0f, 1.0f) << "where it was parked, in the ship's frame";
    EXPECT_NEAR(-dx * s + dz * c, 100.0f, 1.0f);
}

// The wire: 10 m/s over the deck's speed does not catch, 30 does with the deceleration
// that stops the aircraft in 100 m; it lets go below -2 m/s; the catapult spot holds an
// aircraft with all wheels down; leaving the deck ends a launch.
TEST_F(Ships, WireAndCatapult)
{
    at_node(SHIP_CARR, 200, 200, 0.0f);
    set.arrest_gear = 1;
    flt[0].onground_any = 1;
    struct { float v, beta, x, z; int arrest; int wired; } cases[] = {
        {25, 0, -5, 110, 1, 0}, {45, 0, -5, 110, 1, 1},  {45, 95, -5, 110, 1, 0},
        {45, 0, -5, 140, 1, 0}, {45, 0, -5, 110, 0, 0},  {25.01f, 0, -5, 110, 1, 1},
    };
    for (const auto& c : cases) {
        set.wired = 0;
        set.arrest_gear = c.arrest;
        flt[0].V_msc = c.v;
        flt[0].beta = c.beta;
        aircraft_on(SHIP_CARR, c.x, c.z);
        frame();
        EXPECT_EQ(set.wired, c.wired) << c.v << " beta " << c.beta << " at " << c.z;
    }
    set.wired = 0;
    set.arrest_gear = 1;
    flt[0].V_msc = 45.0f;
    flt[0].beta = 0.0f;
    aircraft_on(SHIP_CARR, -5, 110);
    frame();
    ASSERT_EQ(set.wired, 1);
    EXPECT_FLOAT_EQ(set.trap_accel, 4.5f);
    EXPECT_NEAR(30.0f * 30.0f / (2.0f * set.trap_accel), 100.0f, 1e-3f) << "v^2 = 2as";
    flt[0].V_msc = 14.0f;
    frame();
    EXPECT_EQ(set.wired, 1) << "1 m/s slower than the deck still held";
    flt[0].V_msc = 12.9f;
    frame();
    EXPECT_EQ(set.wired, 0);
    set.wired = 1;   // an airport's wire, away from the carrier: the carrier's rule leaves it
    aircraft_on(SHIP_CARR, 0, 2000);
    frame();
    EXPECT_EQ(set.wired, 1);
    set.wired = 0;
    // caught on the deck, then off its edge at 30 m/s over the deck's speed: the carrier's
    // wire held it until nearly stopped
    flt[0].V_msc = 45.0f;
    aircraft_on(SHIP_CARR, -5, 110);
    frame();
    ASSERT_EQ(set.wired, 1);
    aircraft_on(SHIP_CARR, -80, 110);
    frame();
    EXPECT_EQ(set.wired, 0) << "off the deck";

    flt[0].onground_all = 1;
    flt[0].V_msc = 15.0f;
    flt[0].parkbrake = 0.0f;
    aircraft_on(SHIP_CARR, -12.5f, -55);
    set.cat_inprog = 1;
    frame();
    EXPECT_EQ(set.cat_waiting, 0) << "not while launching";
    set.cat_inprog = 0;
    frame();
    EXPECT_EQ(set.cat_waiting, 1);
    EXPECT_EQ(flt[0].parkbrake, 1.0f);
    set.cat_waiting = 0;
    set.cat_inprog = 1;
    aircraft_on(SHIP_CARR, -12.5f, -200);
    frame();
    EXPECT_EQ(set.cat_inprog, 0) << "off the deck";
}

// The landing aid from the camera's angle above the point 17 m over the origin.
TEST_F(Ships, TheBallAgainstTheDatum)
{
    // red below -2 m: more than a degree low (3 itself lies on the rule, so 3.001 stands for it)
    struct { float deg, ball; bool red; } cases[] = {{4.0f, 0.0f, false},  {3.001f, -1.998f, false}, {3.0f, -2.0f, false},
                                                     {2.9f, -2.2f, true},  {5.5f, 3.0f, false},      {90.0f, 4.0f, false},
                                                     {-10.0f, -4.0f, true}};
    for (const auto& c : cases) {
        const float d[3] = {800.0f * cosf(c.deg * D2R) * 0.6f, 800.0f * sinf(c.deg * D2R), 800.0f * cosf(c.deg * D2R) * 0.8f};
        EXPECT_NEAR(SHIP_ball_offset(d), c.ball, 1e-3f) << c.deg;
        if (c.deg != 3.0f) {
            EXPECT_EQ(SHIP_ball_offset(d) < -2.0f, c.red) << c.deg;
        }
    }
    const float above[3] = {0.0f, 300.0f, 0.0f};
    EXPECT_FLOAT_EQ(SHIP_ball_offset(above), 4.0f);
    at_node(SHIP_CARR, 200, 200, 0.0f);
    ren.view_xyz[0] = env.boat_x[0] + 3.0f;
    ren.view_xyz[1] = env.boat_y[0] + 17.0f + 4.0f;
    ren.view_xyz[2] = env.boat_z[0] - 5.0f;
    frame();   // the carrier sails on 0.75 m first
    EXPECT_NEAR(atc.carr_dxyz[0], 3.0f, 1e-3f);
    EXPECT_NEAR(atc.carr_dxyz[1], ren.view_xyz[1] - env.boat_y[0] - 17.0f, 1e-3f);
    EXPECT_NEAR(atc.carr_dxyz[2], -5.0f + 0.75f, 1e-3f);
}

// The ships' navaids on Earth follow the landing points with their course words; on Mars
// and with fewer than six entries nothing is written.
TEST_F(Ships, NavaidsRideOnTheShips)
{
    static const char* names[6] = {"USS Enterprise", "USS Enterprise", "USS Enterprise",
                                   "USS Quellmont",  "USS Quellmont",  "USS Quellmont"};
    for (int k = 0; k < 7; k++) {
        vec_nav_struct n{};
        snprintf(n.nav_id, sizeof n.nav_id, "%s", k < 6 ? "----" : "SLI");
        n.nav_name = k < 6 ? names[k] : "Los Alamitos";
        vec_nav.push_back(n);
    }
    at_node(SHIP_CARR, 200, 200, 5.0f);
    at_node(SHIP_FRIG, 230, 210, 100.0f);
    SHIP_navaids();
    const float s0 = sinf(5.0f * D2R), c0 = cosf(5.0f * D2R);
    const float lx = -12.057f, lz = 54.295f;   // entry 30 of the centre row
    const double cx = env.boat_x[0] + lx * c0 - lz * s0, cz = env.boat_z[0] + lx * s0 + lz * c0;
    const float s1 = sinf(100.0f * D2R), c1 = cosf(100.0f * D2R);
    const double fx = env.boat_x[1] - 55.0 * s1, fz = env.boat_z[1] + 55.0 * c1;
    struct { double x, y, z; float course; } want[6] = {
        {cx, env.boat_y[0] + 21.0, cz, 357.0f}, {cx, env.boat_y[0] + 21.0, cz, 400357.0f}, {cx, env.boat_y[0] + 21.0, cz, 0.0f},
        {fx, env.boat_y[1] + 7.0, fz, 100.0f},  {fx, env.boat_y[1] + 7.0, fz, 400100.0f},  {fx, env.boat_y[1] + 7.0, fz, 0.0f},
    };
    for (int k = 0; k < 6; k++) {
        double lat, lon, ele;
        xdob_latlonel_with_xyz(&lat, &lon, &ele, want[k].x, want[k].y, want[k].z);
        EXPECT_NEAR(vec_nav[k].lat, lat, 1e-5) << k;
        EXPECT_NEAR(vec_nav[k].lon, lon, 1e-5) << k;
        EXPECT_NEAR(vec_nav[k].h, ele, 0.05) << k;
        EXPECT_NEAR(vec_nav[k].psi_true, want[k].course, 0.05f) << k;
        EXPECT_EQ(vec_nav[k].inreg, 1) << k;
    }
    EXPECT_EQ(vec_nav[6].lat, 0.0f) << "a database navaid untouched";

    const std::vector<vec_nav_struct> before = vec_nav;
    env.boat_psi[0] = 200.0f;
    env.planet = 1;
    SHIP_navaids();
    env.planet = 0;
    EXPECT_EQ(vec_nav[0].psi_true, before[0].psi_true) << "Mars";
    vec_nav.resize(5);
    SHIP_navaids();
    EXPECT_EQ(vec_nav[0].psi_true, before[0].psi_true) << "a short list";
    vec_nav = before;
    vec_nav[0].nav_name = "Santa Monica";
    SHIP_navaids();
    EXPECT_EQ(vec_nav[0].psi_true, before[0].psi_true) << "not the ship entries";
}

// orig's boom tips: 106 m from their pivots at their elevations.
TEST(ShipTables, CraneTips)
{
    const float want[3][3] = {{116.2007f, 185.1355f, 5}, {137.3881f, 142.4348f, 35}, {-109.9533f, 189.9533f, 0}};
    const float got[3][3] = {{crane1_tip_x, crane1_tip_y, crane1_tip_z},
                             {crane2_tip_x, crane2_tip_y, crane2_tip_z},
                             {crane3_tip_x, crane3_tip_y, crane3_tip_z}};
    for (int c = 0; c < 3; c++)
        for (int k = 0; k < 3; k++) EXPECT_NEAR(got[c][k], want[c][k], 1e-3f) << c << " " << k;
    EXPECT_NEAR(carr_lxyz[30][0], -12.06f, 0.01f);
    EXPECT_NEAR(carr_lxyz[30][2], 54.30f, 0.01f);
    EXPECT_FLOAT_EQ(carr_lxyz[66][0], -35.0f);
}

// Wakes: a point each spacing, gone after 30 spacings at the vessel's speed (150 s for
// the carrier); a jump of more than ten spacings joins none of the old wake; a
// seaplane's wake stops when it leaves the water.
TEST_F(Ships, Wakes)
{
    mnw.prd_FM = 1.0f;
    SHIP_wake_lay(0, 1000, 0, 15, 90);   // dropped and aged one frame
    const int e = scn.e_base[0];
    ASSERT_EQ(scn.connect[0][e], 1);
    for (int k = 0; k < 148; k++) SHIP_wake_lay(0, 1000, 0, 15, 90);   // lying still: ages only
    EXPECT_EQ(scn.e_base[0], e);
    EXPECT_NEAR(SHIP_wake_alpha(0, e, 1, 15), 1.0f - sqrtf(149.0f / 150.0f), 1e-4f);
    SHIP_wake_lay(0, 1000, 0, 15, 90);
    EXPECT_EQ(SHIP_wake_alpha(0, e, 1, 15), 0.0f) << "150 s";
    // side points start 0.3 spacings out and drift across at a quarter of the speed
    EXPECT_NEAR(scn.cp[0][e][0][0], 1000.0f, 1e-3f);
    EXPECT_NEAR(scn.cp[0][e][0][1], 22.5f - 150.0f * 3.75f, 1e-2f);
    EXPECT_NEAR(scn.cp[0][e][1][1], 0.0f, 1e-6f) << "the centre stays";

    for (int k = 1; k <= 5; k++) SHIP_wake_lay(0, 1000.0f + 75.0f * k, 0, 15, 90);
    int joined = 0;
    for (int k = 0; k < SCN_WAKE_PTS; k++) joined += scn.connect[0][k];
    EXPECT_EQ(joined, 6);
    SHIP_wake_lay(0, 1375.0f + 751.0f, 0, 15, 90);
    joined = 0;
    for (int k = 0; k < SCN_WAKE_PTS; k++) joined += scn.connect[0][k];
    EXPECT_EQ(joined, 1) << "only the new point";

    flt[0].onground_any = 1;
    flt[0].i = flt[0].j = 100;
    for (int k = 0; k < 3; k++) SHIP_wake_lay(2, 100.0f + 4.0f * k, 0, 4, 90);
    const int last = scn.e_base[2];
    EXPECT_EQ(scn.connect[2][last], 1);
    flt[0].onground_any = 0;
    SHIP_wake_lay(2, 120.0f, 0, 4, 90);
    EXPECT_EQ(scn.e_base[2], last) << "in the air: no point";
    EXPECT_EQ(scn.connect[2][last], 0) << "the wake ends at the last point on water";
    flt[0].onground_any = 1;
    dry(100, 100);
    SHIP_wake_lay(2, 140.0f, 0, 4, 90);
    EXPECT_EQ(scn.e_base[2], last) << "on land: no point";
}
