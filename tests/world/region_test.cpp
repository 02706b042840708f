// The region around the aircraft: when it shifts, what a load does in which order,
// the moving things carried into the new frame, and the job failures.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include "flightmodel/ground_query.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/math_helpers.h"
#include "shell/thread_pool.h"
#include "shell/frame.h"
#include "shell/platform/platform.h"
#include "render/world_init.h"
#include "shell/xexception.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/alert_test_log.h"
#include "tests/graphics2d/unseen.h"
#include "tests/render/unseen_world.h"
#include "tests/shell/pushed_input.h"
#include "tests/sim/sim_fixture.h"
#include "tests/world/region_calls.h"
#include "world/apt_file.h"
#include "world/planet_nav.h"
#include "world/region.h"

// The load mode a call left behind, read from which tiles got weather: 0 no load.
static int load_mode()
{
    // Counts depend on the list having been cleared just before the call under test.
    if (REGION_count("wx") == 0) return 0;
    const int pl = env.planet == 1 ? 1 : 0;
    // A full load gives weather to the whole grid: on Earth 2 rows x 3 columns = 6 records.
    if (REGION_count("wx") == lat_secs[pl] * lon_secs[pl]) return 1;
    for (const std::string& s : region_calls) {
        int j, i;
        if (sscanf(s.c_str(), "wx %d %d", &j, &i) != 2) continue;
        // One column of records (2 on Earth) means a shift in longitude, one row (3 on Earth) a
        // shift in latitude. The first record then tells the side: column 0 is the west edge, mode
        // 2, and row 0 the south edge, mode 5. This works only while a planet's row and column
        // counts differ, since a row as long as a column would be read as a column.
        if (REGION_count("wx") == lat_secs[pl]) return j == 0 ? 2 : 3;
        return i == 0 ? 5 : 4;
    }
    // Reached only when weather lines exist but none can be parsed; no case expects -1, so the
    // test fails.
    return -1;
}

TEST(Region, ShiftBandsOnEarthAndMars)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // the case never draws the world
    UNSEEN_start(init_sim);
    // Each case gives the region's south-west corner before the call, the aircraft's position, and
    // the load mode and corner expected afterwards.
    struct Case { int planet; float lat_sou, lon_wes; double lat, lon; int mode; float to_lat, to_lon; };
    // The offset from the corner decides. At 34.6, -116.9 with the corner at 33, -119 the aircraft
    // is 1.6 degrees up and 2.1 across, beyond both bands, but one call makes one shift: latitude
    // first, and the next case starts from that result. At the date line the offset is taken round
    // the circle: -179.9 is 180.1, which is 1.1 from 179. A corner moved from 180 to 181 is stored
    // as -179.
    const Case cases[] = {
        {0, 33, -119, 34.0, -117.5, 0, 33, -119},    // the middle: nothing
        {0, 33, -119, 33.4, -117.5, 5, 32, -119},    // dlat 0.4: one degree south
        {0, 33, -119, 32.4, -117.5, 1, 31, -119},    // dlat -0.6: re-centred on the aircraft
        {0, 33, -119, 34.6, -116.9, 4, 34, -119},    // north-east: north first
        {0, 34, -119, 34.6, -116.9, 3, 34, -118},    // ... east on the next call
        {0, 10, 177, 10.9, 179.9, 3, 10, 178},
        {0, 10, 179, 10.9, -179.9, 0, 10, 179},      // across the date line, still central
        {0, 10, 180, 10.9, -177.9, 3, 10, -179},     // east past 180 wraps
        {0, 10, -180, 10.9, -179.9, 2, 10, 179},     // west past -180 wraps
        {0, 88, 0, 89.9, 1.5, 0, 88, 0},             // no shift past the north pole
        {0, -90, 0, -89.9, 1.5, 0, -90, 0},          // nor the south pole
        {0, 88, 0, 89.9, 0.5, 2, 88, -1},            // the longitude still shifts there
        {1, 0, 0, 2.5, 3.0, 0, 0, 0},                // Mars: the middle
        {1, 0, 0, 1.8, 3.0, 5, -1, 0},               // below 1.9: south
        {1, 0, 0, 0.8, 3.0, 1, -2, 0},               // below 0.9: re-centred
        {1, 0, 0, 2.5, 4.7, 1, 0, 2},                // beyond 4.625: re-centred
    };
    for (const Case& c : cases) {
        // Region size and shift bands differ by planet, so the planet has to be set before the
        // corner is judged.
        if (env.planet != c.planet) set_planet_specs(c.planet);
        env.lat_sou = c.lat_sou;
        env.lon_wes = c.lon_wes;
        REGION_clear_calls();
        check_for_shift(c.lat, c.lon);
        SCOPED_TRACE(testing::Message() << "planet " << c.planet << " at " << c.lat << ", " << c.lon);
        EXPECT_EQ(load_mode(), c.mode);
        EXPECT_EQ(env.lat_sou, c.to_lat);
        EXPECT_EQ(env.lon_wes, c.to_lon);
        // The position is stored in any case, also when no load follows.
        EXPECT_EQ(flt[0].dob_lat, c.lat);
        EXPECT_EQ(flt[0].dob_lon, c.lon);
        // Plug-ins get one event per load and none when the region stays.
        EXPECT_EQ(REGION_count("event 6"), c.mode ? 1 : 0);
    }
}

TEST(Region, LoadRunsItsStepsInOrder)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // the case never draws the world
    UNSEEN_start(init_sim);
    // The airport lies inside the box from 47 to 49 north and 123 to 120 west, so the load must
    // pick it up.
    vec_apt.assign(1, REGION_airport("TST1", 47.5, -122.0, 100.0f));
    // Asks for default buildings, the source of the four hangars expected below.
    vec_apt[0].def_bld = 1;
    env.lat_sou = 47;
    env.lon_wes = -123;
    REGION_clear_calls();
    load_region(1);
    // The numbers are the tile's latitude and row, its longitude and column, and a last flag that
    // is 1 in a full load. Rows run south to north, and each row west to east.
    const std::vector<std::string> tiles = {"tile 47 0 -123 0 1", "tile 47 0 -122 1 1", "tile 47 0 -121 2 1",
                                            "tile 48 1 -123 0 1", "tile 48 1 -122 1 1", "tile 48 1 -121 2 1"};
    std::vector<std::string> seen;
    for (const std::string& s : region_calls)
        if (s.rfind("tile", 0) == 0) seen.push_back(s);
    EXPECT_EQ(seen, tiles);
    // Position of the first line equal to the whole text, or -1 if there is none.
    auto at = [&](const std::string& what) {
        for (size_t i = 0; i < region_calls.size(); i++)
            if (region_calls[i] == what) return (long)i;
        return -1L;
    };
    // Position of the last line with this prefix. Comparing it with a first position proves that a
    // whole group of calls came earlier, not just one of them.
    auto last = [&](const std::string& prefix) {
        long k = -1;
        for (size_t i = 0; i < region_calls.size(); i++)
            if (region_calls[i].rfind(prefix, 0) == 0) k = (long)i;
        return k;
    };
    // The first tile marks the border between the load's two phases, so the checks below measure
    // against it.
    const long first_tile = at(tiles[0]);
    EXPECT_EQ(REGION_count("wx"), 6);
    EXPECT_LT(last("wx"), first_tile) << "weather in the first phase";
    EXPECT_LT(at("geo 0 0 0"), first_tile) << "runway geometry in the first phase";
    // The lights of a strip come after its geometry and carry the same strip index.
    EXPECT_LT(at("geo 0 0 0"), at("lit 0 0 0"));
    EXPECT_GT(at("radar"), last("tile")) << "the planet after the tiles";
    EXPECT_EQ(REGION_count("obs hangar"), 4);
    EXPECT_GT(at("obs hangar"), at("radar")) << "objects built after the second phase";
    EXPECT_EQ(region_calls.back(), "event 6") << "plug-ins hear of it last";
    EXPECT_EQ(REGION_count("event"), 1);
    EXPECT_EQ(mnw.map_zoom, 1.0f);
    // The map starts again at the region's south-west corner: x grows to the east and z to the
    // south, so that corner is the lowest x and the highest z.
    EXPECT_EQ(mnw.map_os_x, env.lo_x);
    EXPECT_EQ(mnw.map_os_z, env.hi_z);
    // The bounds: 1.01 x half the region, the x extent at the latitude nearer the equator.
    const double m = 60.0 * con.nmtomtrs;
    // With 1,852 m to the nautical mile a degree is 111,120 m, so hi_x is about 114,800 m and hi_z
    // about 112,200 m. The north bound lies 2.6 % farther out than the south one, by the sine of
    // 1.5 degrees, at about -115,200 m.
    EXPECT_NEAR(env.hi_x, 1.01 * 1.5 * m * cos(47.0 * M_PI / 180.0), 1.0);
    EXPECT_NEAR(env.hi_z, 1.01 * m, 1.0);
    EXPECT_NEAR(env.lo_z, -1.01 * (1.0 + sin(1.5 * M_PI / 180.0)) * m, 1.0);

    // A shift reads every tile again, but gives weather only to the new column.
    REGION_clear_calls();
    // The caller moves the corner and then names the matching mode; load_region takes the corner
    // as it finds it.
    env.lon_wes = -124;
    load_region(2);
    EXPECT_EQ(REGION_count("tile"), 6);
    // The blank after the 0 ends the column number. Two lines for column 0 and two in total prove
    // that no other column got weather.
    EXPECT_EQ(REGION_count("wx 0 "), 2);
    EXPECT_EQ(REGION_count("wx"), 2);
    // The last flag is 0 now, and column 0 stands for the new degree, -124.
    EXPECT_EQ(REGION_count("tile 47 0 -124 0 0"), 1);
}

static void expect_same_ground(const char* what, const double before[3], float x, float y, float z)
{
    // Turns the point back into latitude, longitude and elevation in the frame that holds now and
    // compares it with what was taken before the load. The tolerance of 2e-5 degrees is about 2.2
    // m north to south, room for the rounding of float coordinates.
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, x, y, z);
    EXPECT_NEAR(lat, before[0], 2e-5) << what;
    EXPECT_NEAR(lon, before[1], 2e-5) << what;
    EXPECT_NEAR(ele, before[2], 2.0) << what;
}

TEST(Region, ShiftCarriesMovingThingsOverTheSameGround)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // the case never draws the world
    UNSEEN_start(init_sim);
    env.lat_sou = 33;
    env.lon_wes = -119;
    load_region(1);
    struct Step { int mode; float dlat, dlon; };
    // The steps come in pairs that undo each other: west then east, north then south. The corner
    // therefore goes to -120, back to -119, up to 34 and back to 33, without a full load in
    // between.
    for (const Step s : {Step{2, 0, -1}, Step{3, 0, 1}, Step{4, 1, 0}, Step{5, -1, 0}}) {
        SCOPED_TRACE(testing::Message() << "mode " << s.mode);
        flt_struct& a = flt[0];
        // The same local coordinates are set afresh in each step, so an error in one shift does
        // not carry into the next.
        a.dob_x = 30000.0;
        a.dob_y = 1500.0;
        a.dob_z = -20000.0;
        a.vx = 50.0f;
        a.vy = 0.0f;
        a.vz = 0.0f;
        // Attitude and velocity are directions: they have to be turned, not moved, wherever the
        // new frame's axes are turned against the old ones.
        init_quaternion(90.0f, 5.0f, 10.0f, a.q);
        // One entry stands for each array. Ship 2 is used because a load may park ships 0, 1, 3
        // and 4, which would hide whether it was carried along.
        env.boat_x[2] = -40000.0f; env.boat_y[2] = 0.0f; env.boat_z[2] = 30000.0f;
        scn.firexyz[3][0] = 10000.0f; scn.firexyz[3][1] = 200.0f; scn.firexyz[3][2] = 10000.0f;
        ren.view_xyz[0] = 30010.0f; ren.view_xyz[1] = 1510.0f; ren.view_xyz[2] = -20010.0f;
        vec_puf_struct puf{};
        puf.in_play = 1;
        // The floor lies 10 m under the puff, and that gap must survive the shift.
        puf.s_x = -5000.0f, puf.s_y = 800.0f, puf.s_z = 7000.0f, puf.s_miny = 790.0f;
        vec_puf.assign(1, puf);
        // These positions have to be taken before the load, while the old frame still holds;
        // afterwards the same x, y and z would name other ground.
        double ll[5][3];
        xdob_latlonel_with_xyz(&ll[0][0], &ll[0][1], &ll[0][2], a.dob_x, a.dob_y, a.dob_z);
        xdob_latlonel_with_xyz(&ll[1][0], &ll[1][1], &ll[1][2], env.boat_x[2], env.boat_y[2], env.boat_z[2]);
        xdob_latlonel_with_xyz(&ll[2][0], &ll[2][1], &ll[2][2], scn.firexyz[3][0], scn.firexyz[3][1], scn.firexyz[3][2]);
        xdob_latlonel_with_xyz(&ll[3][0], &ll[3][1], &ll[3][2], ren.view_xyz[0], ren.view_xyz[1], ren.view_xyz[2]);
        xdob_latlonel_with_xyz(&ll[4][0], &ll[4][1], &ll[4][2], vec_puf[0].s_x, vec_puf[0].s_y, vec_puf[0].s_z);
        // A point fixed to the aircraft's body, 100 m out along a skew axis, keeps its ground too.
        float bx, by, bz;
        // The length is the root of 3600 + 2500 + 3844, or 99.7 m. A point with parts along all
        // three axes shows a wrong turn about any of them.
        rot_quat(a.q, 60.0f, 50.0f, 62.0f, &bx, &by, &bz);
        double body[3];
        xdob_latlonel_with_xyz(&body[0], &body[1], &body[2], a.dob_x + bx, a.dob_y + by, a.dob_z + bz);
        // The ground speed east stays east: one aircraft-length ahead lands where it should.
        double ahead[3];
        // One second of flight at 50 m/s turns the velocity into a point 50 m east of the
        // aircraft, which the same ground check can then handle.
        xdob_latlonel_with_xyz(&ahead[0], &ahead[1], &ahead[2], a.dob_x + a.vx, a.dob_y + a.vy, a.dob_z + a.vz);

        env.lat_sou += s.dlat;
        env.lon_wes += s.dlon;
        load_region(s.mode);
        expect_same_ground("aircraft", ll[0], (float)a.dob_x, (float)a.dob_y, (float)a.dob_z);
        expect_same_ground("ship", ll[1], env.boat_x[2], env.boat_y[2], env.boat_z[2]);
        expect_same_ground("fire", ll[2], scn.firexyz[3][0], scn.firexyz[3][1], scn.firexyz[3][2]);
        expect_same_ground("camera", ll[3], ren.view_xyz[0], ren.view_xyz[1], ren.view_xyz[2]);
        expect_same_ground("puff", ll[4], vec_puf[0].s_x, vec_puf[0].s_y, vec_puf[0].s_z);
        expect_same_ground("velocity", ahead, (float)(a.dob_x + a.vx), (float)(a.dob_y + a.vy), (float)(a.dob_z + a.vz));
        EXPECT_NEAR(vec_puf[0].s_y - vec_puf[0].s_miny, 10.0f, 0.01f) << "the floor moves with the puff";
        // The same body offset goes through the new quaternion. It lands on the old ground only if
        // position and attitude were changed together.
        rot_quat(a.q, 60.0f, 50.0f, 62.0f, &bx, &by, &bz);
        expect_same_ground("body axis", body, (float)(a.dob_x + bx), (float)(a.dob_y + by), (float)(a.dob_z + bz));
        float q_psi, q_the, q_phi;
        // The conversion works on a copy, so the check cannot alter the aircraft's own quaternion.
        float q[4] = {a.q[0], a.q[1], a.q[2], a.q[3]};
        quat_to_euler(q, &q_psi, &q_the, &q_phi);
        EXPECT_NEAR(a.psi, q_psi, 1e-3) << "the angles follow the new attitude";
        EXPECT_NEAR(a.phi, q_phi, 1e-3);
    }
}

// Whether (x, z) lies in cell (i, j) of the grid, a metre to spare at its edges.
static bool in_cell(int i, int j, double x, double z)
{
    // The cell's far corners are at i + 1 and j + 1, so both must still be inside the grid before
    // any corner is read.
    if (!(i >= 0 && j >= 0 && i + 1 < WORLD_GRID_I && j + 1 < WORLD_GRID_J)) return false;
    // i counts to the east and j to the north.
    const float *sw = planexyz[i][j], *nw = planexyz[i][j + 1], *ne = planexyz[i + 1][j + 1], *se = planexyz[i + 1][j];
    // The cell is not an exact rectangle, so the test uses the box round its four corners. z grows
    // to the south, which is why the southern corners give the upper limit of z and the northern
    // ones the lower.
    return x >= fminf(sw[0], nw[0]) - 1 && x <= fmaxf(se[0], ne[0]) + 1 && z <= fmaxf(sw[2], se[2]) + 1 &&
           z >= fminf(nw[2], ne[2]) - 1;
}

TEST(Region, ALoadLeavesEachAircraftOnItsCellOfTheNewGrid)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // the case never draws the world
    UNSEEN_start(init_sim);
    env.over_obs = 0;
    // the user toward the side the region moves to, a second aircraft elsewhere, both
    // inside the region before and after
    struct Step { int mode; float dlat, dlon; double at[2][2]; };
    // Each step holds the mode, the corner's move and the latitude and longitude of two aircraft.
    // The last is a full load with a moved corner, which must place the aircraft just as the
    // shifts do.
    const Step steps[] = {
        {2, 0, -1, {{34.2, -118.6}, {33.6, -117.2}}}, {3, 0, 1, {{33.8, -116.4}, {34.5, -117.6}}},
        {4, 1, 0, {{34.6, -117.8}, {34.3, -116.6}}},  {5, -1, 0, {{33.4, -118.2}, {33.7, -116.8}}},
        {1, 0, -1, {{34.2, -118.6}, {33.6, -117.2}}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "mode " << s.mode);
        // Each step starts from the same full load, so none depends on where the step before it
        // left the region.
        env.lat_sou = 33;
        env.lon_wes = -119;
        load_region(1);
        for (int p = 0; p < 2; p++) {
            const auto& at = s.at;
            flt_struct& a = flt[p];
            xdob_xyz_with_latlonel(&a.dob_x, &a.dob_y, &a.dob_z, at[p][0], at[p][1], 600.0);
            float vx, vy, vz;
            // The search gets cell (0, 0) to begin with, so nothing left from the step before can
            // help it.
            a.i = a.j = 0;
            const float y = find_local_y((float)a.dob_x, (float)a.dob_z, &vx, &vy, &vz, &a.i, &a.j, 1);
            // Only the user's ground height is checked after the load, so only that one is set up
            // here.
            if (p == 0) a.terrain_y_cg = y;
            // If the aircraft were off its cell before the load, the check after it would prove
            // nothing, so the test stops here.
            ASSERT_TRUE(in_cell(a.i, a.j, a.dob_x, a.dob_z));
        }
        env.lat_sou += s.dlat;
        env.lon_wes += s.dlon;
        load_region(s.mode);
        for (int p = 0; p < 2; p++) {
            const flt_struct& a = flt[p];
            // An index kept from the old grid would fail: 450 cells span 3 degrees, so a shift of
            // one degree to the west puts the same ground about 150 cells higher in i.
            EXPECT_TRUE(in_cell(a.i, a.j, a.dob_x, a.dob_z)) << "aircraft " << p << " on cell " << a.i << " " << a.j;
        }
        // the user's ground: the sea-level grid's height under it in the new frame
        const flt_struct& u = flt[0];
        double lat, lon, ele, gx, gy, gz;
        // Going to latitude and longitude and back with elevation 0 gives the local y of sea level
        // under the aircraft. That need not be 0 away from the middle of the region, as the frame
        // is flat and the planet is not.
        xdob_latlonel_with_xyz(&lat, &lon, &ele, u.dob_x, u.dob_y, u.dob_z);
        xdob_xyz_with_latlonel(&gx, &gy, &gz, lat, lon, 0.0);
        EXPECT_NEAR(u.terrain_y_cg, gy, 1.0);
    }
}

TEST(Region, RadarImageAndShipsAcrossLoads)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // the case never draws the world
    UNSEEN_start(init_sim);
    // Each value spells its own indices, so a value read later tells where it came from: 170255
    // was at column 170, row 255. The largest, 255255, is still exact in a float.
    for (int i = 0; i < 256; i++)
        for (int j = 0; j < 256; j++) raw_wxr[i][j] = (float)(i * 1000 + j);
    env.lon_wes -= 1;
    load_region(2);
    // The image's 256 columns cover 3 degrees, so one degree is 85 whole columns. Column 85 now
    // holds what column 0 held, and column 255 what column 170 held.
    EXPECT_EQ(raw_wxr[85][7], 7.0f) << "a west shift moves the image 85 columns east";
    EXPECT_EQ(raw_wxr[255][255], 170255.0f);
    EXPECT_EQ(raw_wxr[84][3], 84003.0f) << "the vacated columns keep their values";
    // The shift has moved the pattern, so it is written again before the second one.
    for (int i = 0; i < 256; i++)
        for (int j = 0; j < 256; j++) raw_wxr[i][j] = (float)(i * 1000 + j);
    env.lat_sou += 1;
    load_region(4);
    // 256 rows cover 2 degrees, so one degree is 128 rows: row 0 now holds the old row 128, and
    // the column is unchanged.
    EXPECT_EQ(raw_wxr[10][0], 10128.0f) << "a north shift moves it 128 rows south";

    // Ship b starts at b x 1000 m, so a ship the load leaves alone is known by its number.
    for (int b = 0; b < 6; b++) env.boat_x[b] = env.boat_z[b] = 1000.0f * b;
    load_region(1);   // the stand-in's tiles hold no water: nowhere to sail
    for (int b : {0, 1, 3, 4}) {
        // Ships that find no water are parked at this value, far outside any region.
        EXPECT_EQ(env.boat_x[b], -9.9e9f) << "ship " << b;
        EXPECT_EQ(env.boat_z[b], -9.9e9f);
    }
    // Ships 2 and 5 are not placed by this step of the load and keep their positions.
    EXPECT_EQ(env.boat_x[2], 2000.0f);
    EXPECT_EQ(env.boat_z[5], 5000.0f);
}

static void sleep_in_first_job(int phase)
{
    // Runs on the job's own thread, so the job itself is late while the main thread waits for it.
    if (phase == 1) std::this_thread::sleep_for(std::chrono::seconds(3));
}

static void alert_in_second_job(int phase)
{
    // Raises the alert from a pool thread in the second phase, when the first has already
    // finished.
    if (phase == 2) MACIBM_alert(0, "Broken tile package", "", "", "", ALERT_MESSAGE);
}

TEST(RegionDeathTest, JobPastItsTimeOutIsFatalAndAJobsAlertReachesTheMainThread)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // the case never draws the world
    UNSEEN_start(init_sim);
    REGION_set_test_job_hook(alert_in_second_job);
    // The alert is raised in the job, but the exception has to come out of load_region on the
    // calling thread, where it can be caught.
    EXPECT_THROW(load_region(1), XException);
    // The hook stays set until it is cleared; left in place it would make the next load throw too.
    REGION_set_test_job_hook(nullptr);
    REGION_clear_calls();
    load_region(1);
    EXPECT_EQ(region_calls.back(), "event 6") << "the pool is whole after the failed load";

    // A plain fork copies only the calling thread, and the pool's threads would be gone in the
    // child. In this style the child starts the test program anew and runs this test from its
    // beginning, so the first half above runs there as well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TIN_dump_error_log_at_exit();
            THREAD_set_test_hooks(-1, 0.2f);
            REGION_set_test_job_hook(sleep_in_first_job);
            load_region(1);
        },
        testing::ExitedWithCode(1), "Timed out MP_shift_and_clear_call thread after 60 seconds\\.");
}

TEST(RegionLists, CapsOrderAndMenus)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // the case never draws the world
    UNSEEN_start(init_sim);
    env.lat_sou = 33;
    env.lon_wes = -119;
    vec_apt.clear();
    // 301 airports between 33.5 and 33.8 north, all inside the box, are one more than the local
    // list takes.
    for (int k = 0; k < 301; k++) vec_apt.push_back(REGION_airport("A", 33.5 + k * 0.001, -118.0, 10.0f));
    vec_apt[0].apt_name = std::string(500, 'N');
    vec_apt[0].sta.push_back(vec_sta_struct{33.5f, -118.0f, 90.0f, std::string(500, 'S')});
    // The second runway of airport 1 is a helipad, told by the H in its number; the menu text
    // drops the trailing x.
    vec_rwy_struct heli = vec_apt[1].rwy[0];
    snprintf(heli.num_str, sizeof heli.num_str, "H1x");
    vec_apt[1].rwy.push_back(heli);
    snprintf(vec_apt[2].rwy[0].num_str, sizeof vec_apt[2].rwy[0].num_str, "xxx");   // taxiways only
    vec_apt.push_back(REGION_airport("OUT", 40.0, -118.0, 10.0f));   // outside the box
    // A value no fresh build would give these two, so that the reset to -1 can be seen.
    vec_apt[300].rwy[0].geo_ind = vec_apt[301].rwy[0].geo_ind = 5;    // as an earlier load left them
    // 300 more than the list's limit of 1,200.
    vec_fix.assign(1500, vec_fix_struct{34.0f, -117.0f, "FIX", 0});
    vec_nav.clear();
    for (int k = 0; k < 4; k++) {
        vec_nav_struct n{};
        // Types alternate 2, 3, 2, 3, and only the fourth lies outside the box at -100. That
        // leaves two NDBs and one VOR to be listed.
        n.type = k % 2 ? 3 : 2;
        n.lat = 34.0f;
        n.lon = k < 3 ? -117.0f : -100.0f;
        n.nav_name = std::string(60, 'V');
        vec_nav.push_back(n);
    }
    // The first pair holds latitudes, the second longitudes: one end at 20 north is outside, the
    // other at 34 is inside.
    vec_awy.assign(1, vec_awy_struct{{20.0f, 34.0f}, {-117.0f, -117.0f}, "V1", 1, 0});
    msc.radio_busy_fac = 0.5f;
    REGION_clear_calls();
    // Called directly, without the rest of a load, so what is recorded comes from this step alone.
    MP_make_airports_and_menus(1);

    // These _max values are the highest index in use, not a count, so 299 means 300 airports.
    EXPECT_EQ(apt_lcl_max, 299) << "the first 300 airports";
    EXPECT_EQ(apt_lcl_to_wrl[299], 299);
    EXPECT_FALSE(vec_apt[301].inreg);
    // 300 listed airports with one runway each, plus the helipad of airport 1. The taxiway entry
    // of airport 2 is built as well.
    EXPECT_EQ(REGION_count("geo"), 301) << "runway geometry only for the listed airports";
    // Strip 0 belongs to airport 0, strip 1 to the first runway of airport 1, strip 2 to its
    // helipad.
    EXPECT_EQ(vec_apt[1].rwy[1].geo_ind, 2) << "numbered in the order built";
    // Runways left out of the region kept the strip index of an earlier load.
    EXPECT_EQ(vec_apt[300].rwy[0].geo_ind, -1) << "the 301st airport gets no strip";
    EXPECT_EQ(vec_apt[301].rwy[0].geo_ind, -1) << "nor one outside the region";
    EXPECT_STREQ(mnw.item_name[8][0], std::string(39, 'N').c_str()) << "a long name cut to what a menu holds";
    // An item's code is its menu number times 300 plus its row: 7 x 300 + 5 = 2105, and 11 x 300 +
    // 299 = 3599. With 300 rows to a menu no two items share a code.
    EXPECT_EQ(mnw.item_code[7][5], 2105);
    EXPECT_EQ(mnw.item_code[11][299], 3599);
    // Airport n has its start locations in menu 20 + n under menu 8, and its runway ends in menu
    // 320 + n under menu 9.
    EXPECT_EQ(mnw.menu_prnt[20], 8);
    EXPECT_STREQ(mnw.item_name[20][0], std::string(39, 'S').c_str());
    EXPECT_EQ(mnw.item_code[20][0], 6000);
    EXPECT_STREQ(mnw.item_name[320][0], "RWY 06");
    // The far end is 18 tens of degrees round: 06 + 18 = 24.
    EXPECT_STREQ(mnw.item_name[320][1], "RWY 24");
    EXPECT_EQ(mnw.item_code[620][1], 620 * 300 + 1);
    // Helipad items lost the blank before their direction ("PAD H1to North").
    EXPECT_STREQ(mnw.item_name[321][2], "PAD H1 to North");
    EXPECT_STREQ(mnw.item_name[321][3], "PAD H1 to South");
    EXPECT_EQ(mnw.item_name[322][0][0], 0) << "taxiways get no runway-end items";
    EXPECT_EQ(mnw.menu_prnt[322], 9) << "but the airport its menus";
    // The 300 runways alone add more than 4 to the starting 0.5.
    EXPECT_EQ(msc.radio_busy_fac, 1.0f) << "held to 1";
    EXPECT_EQ(fix_lcl_max, 1199);
    EXPECT_EQ(ndb_lcl_max, 1);
    EXPECT_EQ(vor_lcl_max, 0) << "the VOR outside the box is not listed";
    EXPECT_EQ(mnw.item_code[13][1], 3901);
    // The 60 letters are cut to 39 and the closing null.
    EXPECT_EQ(strlen(mnw.item_name[12][0]), 39u);
    EXPECT_TRUE(vec_awy[0].inreg) << "one end in the box is enough";

    // A smaller region resets what the big one left.
    vec_apt.resize(2);
    MP_make_airports_and_menus(1);
    EXPECT_EQ(apt_lcl_max, 1);
    EXPECT_EQ(mnw.item_name[8][2][0], 0);
    EXPECT_EQ(mnw.menu_prnt[22], -1);
    EXPECT_EQ(mnw.menux1[22], -9999.0f);
    // What it had (1), 1 per airport, and the length of every runway but the taxiways
    EXPECT_NEAR(msc.radio_busy_fac, (1.0 + 2 + 3 * 3048.0) / 200000.0, 1e-6);

    // Queued objects: built once each, in order, each under its own package.
    MPSP_manage_obs_lis(0, 0, 0, 0, "", 0, 0);
    REGION_clear_calls();
    MPSP_manage_obs_lis(0, 0, 0, 0, "", 0, 2);
    // Building an empty queue calls nothing.
    EXPECT_TRUE(region_calls.empty());
    for (const char* p : {"one", "two", "three"}) MPSP_manage_obs_lis(1, 2, 3, 4, p, 8, 1);
    // A path longer than its field is cut to 499 characters; the recorder adds the 4 of its "obs "
    // prefix.
    MPSP_manage_obs_lis(0, 0, 0, 0, std::string(700, 'p').c_str(), 8, 1);
    MPSP_manage_obs_lis(0, 0, 0, 0, "", 0, 2);
    ASSERT_EQ(region_calls.size(), 4u);
    EXPECT_EQ(region_calls[0], "obs one");
    EXPECT_EQ(region_calls[2], "obs three");
    EXPECT_EQ(region_calls[3].size(), 4u + 499u);
}

TEST(RegionLists, StartAirportIsTheLastMatch)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // the case never draws the world
    UNSEEN_start(init_sim);
    // Two airports share the name KAAA, at index 0 and 2, so the result shows which match wins.
    vec_apt.clear();
    vec_apt.push_back(REGION_airport("KAAA", 10.2, 20.2, 0.0f));
    vec_apt.push_back(REGION_airport("KBBB", 40.2, -100.7, 0.0f));
    vec_apt.push_back(REGION_airport("KAAA", 50.9, 8.5, 0.0f));
    vec_apt.push_back(vec_apt_struct{});   // no runways
    snprintf(msc.apt_id_str, sizeof msc.apt_id_str, "KAAA");
    get_basic_specs_with_apt_ID();
    EXPECT_EQ(msc.loc_apt_wrl, 2);
    EXPECT_EQ(apt_wrl, 4);
    // A region of 2 by 3 degrees centred on 50.9, 8.5 would begin at 49.9 and 7.0, in whole
    // degrees 50 and 7.
    EXPECT_EQ(env.lat_sou, 50.0f);
    EXPECT_EQ(env.lon_wes, 7.0f);
    // The runway keeps its latitude as a float, so the expected value must pass through float too;
    // a plain 50.9 would differ in its last digits.
    EXPECT_EQ(flt[0].dob_lat, (double)50.9f);
    snprintf(msc.apt_id_str, sizeof msc.apt_id_str, "NONE");
    get_basic_specs_with_apt_ID();
    EXPECT_EQ(msc.loc_apt_wrl, 2) << "nothing matched: the airport stays";
    // The name still matches nothing, so the index set by hand is the one used. Airport 3 has no
    // runway to take a position from.
    msc.loc_apt_wrl = 3;
    get_basic_specs_with_apt_ID();
    EXPECT_EQ(env.lat_sou, 50.0f) << "an airport without runways moves nothing";
    // An index past the end of the four airports must be caught before it is used.
    msc.loc_apt_wrl = 99;
    get_basic_specs_with_apt_ID();
    EXPECT_EQ(env.lon_wes, 7.0f);
    vec_apt.clear();
    get_basic_specs_with_apt_ID();
    // With an empty list there is nothing to start from, and the call says so in the log instead
    // of failing.
    EXPECT_NE(f.read("Error.out").find("no start airport with a runway"), std::string::npos);
}

// A NaN or a huge latitude reached an int conversion that no int holds.
TEST(RegionLists, WholeDegreesOfAnyValue)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // Halves round away from zero, NaN becomes 0, and anything beyond a million either way is held
    // there. The bounds have to be applied before the conversion, since turning a double that no
    // int can hold into an int is undefined in C++.
    const struct { double x; int want; } cases[] = {
        {2.5, 3}, {-2.5, -3}, {2.49, 2}, {-0.4, 0}, {nan, 0}, {inf, 1000000}, {-inf, -1000000}, {1e300, 1000000},
        {-3e9, -1000000}};
    for (const auto& c : cases) EXPECT_EQ(REGION_whole(c.x), c.want) << c.x;
}

TEST(PlanetFinish, HangarsTowersAndNavaidObjects)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // the case never draws the world
    UNSEEN_start(init_sim);
    env.lat_sou = 33;
    env.lon_wes = -119;
    vec_apt.clear();
    vec_apt.push_back(REGION_airport("A", 34.0, -117.5, 300.0f));
    vec_apt[0].def_bld = 1;
    vec_apt[0].rwy[0].width = 10.0f;   // 42 m: the hangars keep 80 m away
    vec_apt[0].twr_vis = 1;
    vec_apt[0].twr_lat = 34.01f;
    vec_apt[0].twr_lon = -117.49f;
    vec_apt[0].twr_hgt = 30.0f;
    vec_apt.push_back(REGION_airport("B", 33.004, -117.5, 0.0f));   // its hangar side within 0.01 deg of the edge
    vec_apt[1].def_bld = 1;
    vec_apt.push_back(REGION_airport("C", 33.5, -118.0, 0.0f));
    // The visible flag alone is not enough, as the tower's position was never set.
    vec_apt[2].twr_vis = 1;   // a tower at (0, 0) is no tower
    vec_nav.clear();
    // Seven entries of type 2 come first because the first six places in the list get no object;
    // the seventh shows that type 2 otherwise does.
    for (int type : {2, 2, 2, 2, 2, 2, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13}) {
        vec_nav_struct n{};
        n.type = type;
        n.lat = 33.8f;
        n.lon = -118.2f;
        // All entries carry a heading, but only ILS and LOC objects are expected to take it over.
        n.psi_true = 123.0f;
        vec_nav.push_back(n);
    }
    // The airport lists and an empty queue must be ready first, as MP_finish_planet adds its
    // objects to that queue.
    MP_make_airports_and_menus(1);
    MPSP_manage_obs_lis(0, 0, 0, 0, "", 0, 0);
    MP_finish_planet(1);

    std::vector<obs_lis_struct> hangars, others;
    // Splits the queue by path and keeps the order inside each group, which the checks below rely
    // on.
    for (const obs_lis_struct& o : obs_lis) (strcmp(o.basic_path, "hangar") == 0 ? hangars : others).push_back(o);
    ASSERT_EQ(hangars.size(), 4u) << "four at A, none at B";
    double cx, cy, cz;
    xdob_xyz_with_latlonel(&cx, &cy, &cz, 34.0, -117.5, 300.0);
    const double s = sin(70.0 * M_PI / 180.0), c = cos(70.0 * M_PI / 180.0);
    for (size_t k = 0; k < 4; k++) {
        EXPECT_EQ(hangars[k].typ, 94);
        const double dx = hangars[k].x_cent - cx, dz = hangars[k].z_cent - cz;
        // For a heading of 70 degrees, right of the runway is (cos 70, sin 70) in x and z, because
        // z grows to the south. The sum projects the hangar's offset on that direction: 27.4 m in
        // x and 75.2 m in z give 80 m.
        EXPECT_NEAR(dx * c + dz * s, 80.0, 0.5) << "beside the runway, to its right";
        if (k) {
            // The hangars stand in a row, 45 m from centre to centre.
            EXPECT_NEAR(std::hypot(hangars[k].x_cent - hangars[k - 1].x_cent, hangars[k].z_cent - hangars[k - 1].z_cent),
                        45.0, 0.1);
        }
    }
    struct Want { const char* path; int typ; float psi, dh; };
    // The tower comes first and has its height of 30 as dh; then come the navaids in list order.
    const Want want[] = {{"Airport A", 1, 0, 30},         {"NAVAID: NDB", 9, 0, 0}, {"NAVAID: VOR", 10, 0, 0},
                         {"NAVAID: ILS", 11, 123, 0},     {"NAVAID: LOC", 11, 123, 0}, {"NAVAID: SLO", 12, 0, 0},
                         {"NAVAID: MAR", 13, 0, 0},       {"NAVAID: MAR", 13, 0, 0}, {"NAVAID: MAR", 13, 0, 0},
                         {"NAVAID: NDB", 9, 0, 0}};
    ASSERT_EQ(others.size(), std::size(want)) << "the six carrier entries and type 13 get none";
    for (size_t k = 0; k < std::size(want); k++) {
        EXPECT_STREQ(others[k].basic_path, want[k].path);
        EXPECT_EQ(others[k].typ, want[k].typ);
        EXPECT_EQ(others[k].psi, want[k].psi);
        EXPECT_EQ(others[k].dh, want[k].dh);
    }

    // Hangars standing on a runway are skipped one by one.
    region_in_runway = [&](int, float x, float z) { return std::hypot(x - hangars[1].x_cent, z - hangars[1].z_cent) < 1.0; };
    // Without emptying the queue the four hangars of the first pass would be counted again.
    MPSP_manage_obs_lis(0, 0, 0, 0, "", 0, 0);
    MP_finish_planet(1);
    region_in_runway = nullptr;
    int n = 0;
    for (const obs_lis_struct& o : obs_lis) n += strcmp(o.basic_path, "hangar") == 0;
    EXPECT_EQ(n, 3);
}

TEST(PlanetFinish, FireAndShipsOnACoastNoneOnMars)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // the case never draws the world
    UNSEEN_start(init_sim);
    env.lat_sou = 33;
    env.lon_wes = -119;
    vec_apt.clear();
    vec_nav.clear();
    MP_make_airports_and_menus(1);
    MP_shift_and_clear(1);   // parks ships 0, 1, 3, 4
    // Ships 2 and 5 are not parked by the step above, so they are put far outside the region by
    // hand and have to be placed anew.
    env.boat_x[2] = env.boat_x[5] = 1e8f;
    // A grid of 450 x 400 cells has one more node than cells each way, hence the <= in both loops.
    for (int i = 0; i <= 450; i++)
        for (int j = 0; j <= 400; j++) {
            landuse[i][j] = i < 200 ? 15 : 0;   // sea to the west, land to the east
            // The normal has a length of about 1 and leans, so all the ground is an even slope and
            // only land or sea tells places apart.
            planenrml[i][j][0] = 0.3f;
            planenrml[i][j][1] = 0.95f;
            planenrml[i][j][2] = 0.1f;
        }
    MP_finish_planet(1);
    ASSERT_EQ(scn.fire_avail, 1);
    bool on_land = false;
    for (int i = 0; i < 450 && !on_land; i++)
        for (int j = 0; j < 400; j++)
            if (planexyz[i][j][0] == scn.firexyz[0][0] && planexyz[i][j][2] == scn.firexyz[0][2]) {
                on_land = !poly_is_wet(i, j);
                break;
            }
    EXPECT_TRUE(on_land);
    EXPECT_EQ(scn.fire_on[9], 1);
    for (int b = 0; b < 6; b++) {
        SCOPED_TRACE(testing::Message() << "ship " << b);
        EXPECT_TRUE(ret_xz_inreg(env.boat_x[b], env.boat_z[b]));
        // The distance from the west edge divided by the width of one cell gives the column. The
        // coast is at 200, so 185 to 199 is sea within 15 columns of land.
        const int i = (int)std::lround((env.boat_x[b] - planexyz[0][0][0]) / (planexyz[1][0][0] - planexyz[0][0][0]));
        EXPECT_GE(i, 185);
        EXPECT_LT(i, 200) << "at sea near the coast";
    }
    // The four ships placed at sea must be more than 10 km apart in each of their six pairs; ships
    // 2 and 5 are left out of this check.
    const int sea[4] = {0, 1, 3, 4};
    for (int a = 0; a < 4; a++)
        for (int b = a + 1; b < 4; b++)
            EXPECT_GT(std::hypot(env.boat_x[sea[a]] - env.boat_x[sea[b]], env.boat_z[sea[a]] - env.boat_z[sea[b]]), 10000.0);

    // A shift keeps a fire still inside the inner box: one in the middle (the placed one
    // may lie on the box's curved edge, where the two corners' box leaves it out).
    for (int k = 0; k < 10; k++) {
        scn.firexyz[k][0] = planexyz[225][200][0];
        scn.firexyz[k][2] = planexyz[225][200][2];
    }
    const float fx = scn.firexyz[0][0];
    // Only this last step runs here, and it does not move fires into a new frame, so a fire that
    // is kept has exactly the same x.
    MP_finish_planet(3);
    EXPECT_EQ(scn.firexyz[0][0], fx);
    EXPECT_EQ(scn.fire_avail, 1);

    set_planet_specs(1);
    // Odd values for both, so that any write to them on Mars would show.
    scn.fire_avail = 7;
    const float boat = env.boat_x[0] = -5.0e9f;
    MP_finish_planet(1);
    EXPECT_EQ(scn.fire_avail, 7) << "Mars has no fires";
    EXPECT_EQ(env.boat_x[0], boat) << "nor ships";
}

// A plain one-texel texture as texture number n.
static void plain_texture(int n, unsigned char r, unsigned char g, unsigned char b)
{
    const unsigned char px[4] = {r, g, b, 255};
    glBindTexture(GL_TEXTURE_2D, (GLuint)n);
    // The default minifying filter wants mipmaps, and a texture with only one level would then
    // count as incomplete and not be drawn.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
}

TEST(PlanetFinish, PlanetFromAfarIsADiscOfBothHalves)
{
    SimFolder f;
    UNSEEN_start(init_sim);
    env.lat_sou = -1;   // centred on (0, 0): both halves face the viewer
    env.lon_wes = -2;
    ASSERT_EQ(env.planet, 0);
    // Red and blue replace the pictures of the two halves, so a pixel's colour tells which half it
    // belongs to.
    plain_texture(386, 230, 40, 40);
    plain_texture(387, 40, 40, 230);
    SP_finish_planet();
    ASSERT_NE(ren.DL_planet_real, 0);
    const int W = 256;
    glViewport(0, 0, W, W);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // In the scaled units below, the ground is 200 away, between the near plane at 1 and the far
    // one at 1000. Earth's radius is about 64 of these units, so the whole disc fits into the view
    // with a margin.
    glFrustum(-0.3, 0.3, -0.3, 0.3, 1.0, 1000.0);   // 20,000 km up, looking down at the region
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A vertex meets these calls from last to first: it is moved 20,000 km down, turned so that
    // down becomes straight ahead and north is up, then scaled by 1e-5. West is therefore on the
    // left.
    glScalef(1e-5f, 1e-5f, 1e-5f);
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    glTranslatef(0.0f, -2.0e7f, 0.0f);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glColor4f(1, 1, 1, 1);
    // The texture's colour goes to the screen unchanged, so the colour limits below hold.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    EXPECT_EQ(ren.DL_planet_real_due, ren.DL_planet_real) << "named, compiled at its first call";
    SP_call_planet();
    EXPECT_EQ(ren.DL_planet_real_due, 0);
    std::vector<unsigned char> px(W * W * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, W, W, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    if (FILE* out = fopen((f.root + "/planet.ppm").c_str(), "wb")) {
        fprintf(out, "P6 %d %d 255\n", W, W);
        // OpenGL returns the bottom row first, while a PPM file begins with the top one.
        for (int y = W - 1; y >= 0; y--) fwrite(&px[(size_t)y * W * 3], 1, W * 3, out);
        fclose(out);
        // The test's folder holds the picture; this setting names a place to keep a copy for
        // looking at.
        if (const char* keep = getenv("SV_KEEP_PICTURES")) {
            const std::string cmd = "cp '" + f.root + "/planet.ppm' '" + keep + "/planet.ppm'";
            EXPECT_EQ(system(cmd.c_str()), 0);
        }
    }
    int red = 0, blue = 0, clear = 0;
    for (int k = 0; k < W * W; k++) {
        const unsigned char* p = &px[(size_t)k * 3];
        // Pixels that are neither clearly one colour nor black count for nothing.
        if (p[0] > 200 && p[2] < 80) red++;
        else if (p[2] > 200 && p[0] < 80) blue++;
        else if (p[0] < 10 && p[1] < 10 && p[2] < 10) clear++;
    }
    EXPECT_GT(red, 5000) << "the western half";
    EXPECT_GT(blue, 5000) << "the eastern half";
    EXPECT_NEAR(red, blue, 0.1 * (red + blue)) << "split down the middle at longitude 0";
    const unsigned char* corner = &px[0];
    EXPECT_LT(corner[0] + corner[1] + corner[2], 10) << "a clear background round the disc";
    EXPECT_GT(clear, 5000);
}

// A click at interface position (mx, my), pumped through one frame.
static void click(float mx, float my)
{
    TEST_filter_real_input();
    // Interface y grows upward and the pushed click's y downward, so y is taken from the window's
    // height; x only needs the offset of the interface. The 1 and the 0 are press and release, and
    // one frame handles both.
    PLAT_push_click(1, (int)(mx + mnw.x_off), (int)(mnw.y_res_now - my));
    PLAT_push_click(0, (int)(mx + mnw.x_off), (int)(mnw.y_res_now - my));
    MACIBM_event_proc();
}

// Reads the box when called, so the menu must have been laid out by an earlier frame.
static void click_box(int m) { click(0.5f * (mnw.menux1[m] + mnw.menux2[m]), 0.5f * (mnw.menuy1[m] + mnw.menuy2[m])); }

TEST(RegionLists, TakeOffMenuOpensTheFixtureAirportsRunwayEnds)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // the case never draws the world
    UNSEEN_start(init_sim);
    env.lat_sou = 33;
    env.lon_wes = -119;
    vec_apt.assign(1, REGION_airport("FIX", 34.0, -117.5, 100.0f));
    vec_apt[0].apt_name = "Fixture Field";
    vec_rwy_struct r2 = vec_apt[0].rwy[0];
    snprintf(r2.num_str, sizeof r2.num_str, "12L");
    vec_apt[0].rwy.push_back(r2);
    MP_make_airports_and_menus(1);
    mnw.menu_up = -1;
    // Runs a frame with no menu open, before the first click reads the box it aims at.
    MACIBM_event_proc();
    click_box(2);   // Location
    ASSERT_EQ(mnw.menu_up, 2);
    click_box(9);   // Take Off
    ASSERT_EQ(mnw.menu_up, 9);
    // 320 plus airport index 0. Each click opens the menu the next one needs, which is why the
    // steps assert and do not merely expect.
    click_box(320);   // the fixture airport
    ASSERT_EQ(mnw.menu_up, 320);
    // Row 3 is the far end of the second runway: 12 + 18 = 30, and left becomes right.
    EXPECT_STREQ(mnw.item_name[320][3], "RWY 30R");
    // One more frame draws the menu that the last click opened, so that the pixels read below show
    // it.
    MACIBM_event_proc();
    glFinish();
    std::vector<unsigned char> px(1024 * 768 * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1024, 768, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    if (const char* keep = getenv("SV_KEEP_PICTURES"))
        if (FILE* out = fopen((std::string(keep) + "/takeoff_menu.ppm").c_str(), "wb")) {
            fprintf(out, "P6 1024 768 255\n");
            for (int y = 767; y >= 0; y--) fwrite(&px[(size_t)y * 1024 * 3], 1, 1024 * 3, out);
            fclose(out);
        }
    // Every runway-end row shows text: pixels of two colours at least inside its box.
    for (int i = 0; i < 4; i++) {
        // Only x needs the offset. Menu y and OpenGL's rows both count from the bottom, so y needs
        // no turning.
        const int x1 = (int)(mnw.itemx1[320][i] + mnw.x_off), x2 = (int)(mnw.itemx2[320][i] + mnw.x_off);
        const int y1 = (int)mnw.itemy1[320][i], y2 = (int)mnw.itemy2[320][i];
        int bright = 0, dark = 0;
        // The limits keep a box that reaches past the window from reading outside the pixel
        // buffer.
        for (int y = std::max(0, y1); y < std::min(768, y2); y++)
            for (int x = std::max(0, x1); x < std::min(1024, x2); x++) {
                const unsigned char* p = &px[3 * ((size_t)y * 1024 + x)];
                (p[0] + p[1] + p[2] > 384 ? bright : dark)++;
            }
        // The smaller of the two counts must pass 20: a blank row has almost all of its pixels on
        // one side of the middle brightness, 384 of 765.
        EXPECT_GT(std::min(bright, dark), 20) << "row " << i << " " << mnw.item_name[320][i];
    }
}

TEST(Region, CustomTexturesPastTheLimitDrawAsLand)
{
    SimFolder f;
    UNSEEN_start(init_sim);
    // The tiles ask for 3,001 new textures, none of them on disk, and leave one slot unused.
    region_tile_fill = [](int lat_sec, int lon_sec) {
        // One tile is enough; without this the same nodes would be written again for each of the
        // six.
        if (lat_sec != 0 || lon_sec != 0) return;
        for (int k = 0; k <= 3000; k++) {
            // A land use of 1000 + k stands for custom texture k. The nodes fill 150 to a row, so
            // k = 2999 is at [149][19] and k = 3000 at [0][20].
            landuse[k % 150][k / 150] = (uint16_t)(1000 + k);
            cus_tex_path[k] = "Custom Scenery:pkg:tex" + std::to_string(k) + ".png";
        }
    };
    // This slot has a path and texture memory, but no node refers to it. Its entry in tex_vram is
    // at 1000 + 5000 = 6000.
    cus_tex_path[5000] = "Custom Scenery:pkg:old.png";
    ren.tex_vram[1000 + 5000] = 4096;
    load_region(1);
    // The callback is global and would fill the tiles of later tests too.
    region_tile_fill = nullptr;
    EXPECT_EQ(cus_tex_path[5000], "") << "a slot no node uses is freed";
    EXPECT_EQ(ren.tex_vram[6000], 0);
    EXPECT_EQ(cus_tex_path[2999].substr(0, 14), "Custom Scenery") << "the first 3,000 are kept";
    EXPECT_EQ(landuse[2999 % 150][2999 / 150], 1000 + 2999);
    EXPECT_EQ(cus_tex_path[3000], "") << "the 3,001st is let go";
    // A node must not keep the number of a texture that was let go, so it falls back to land use
    // 0.
    EXPECT_EQ(landuse[3000 % 150][3000 / 150], 0) << "and its ground drawn as plain land";
}
