// Pan and zoom commands on records the cases set: the map screens, the flight-path
// screen and the views while flying. Built for the simulator and for the world editor,
// whose map grows upward and which has the map case alone.
#include <gtest/gtest.h>

#include <cmath>

#include "render/world_frame.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"

namespace {

constexpr int LEFT = 0x7b00, RIGHT = 0x7c00, DOWN = 0x7d00, UP = 0x7e00;
constexpr int SH_UP = 50000, SH_LEFT = 50001, SH_DOWN = 50002, SH_RIGHT = 50003;
constexpr int ZIN = 0x7c01, ZOUT = 0x7c02;
constexpr float pi = 3.14159265f;
constexpr bool editor = APP_KIND == PROG_TERRAMOLD;

// A region 100 km east-west by 50 km north-south under a 800 x 400 map area: 0.008 px/m
// at zoom 1.
void map_screen()
{
    mnw.top_win = 16;
    env.lo_x = -50000.0f, env.hi_x = 50000.0f;
    env.lo_z = -25000.0f, env.hi_z = 25000.0f;
    mnw.map_x1_pix = 100.0f, mnw.map_x2_pix = 900.0f;
    mnw.map_y1_pix = 200.0f, mnw.map_y2_pix = 600.0f;   // bottom and top edges, y upward
    mnw.map_zoom = 1.0f;
    mnw.map_pix_per_meter = 0.008f;
    mnw.map_os_x = env.lo_x;
    mnw.map_os_z = editor ? env.lo_z : env.hi_z;
    mnw.prd_FM = 0.1f;
}

[[maybe_unused]] void flying(int view)
{
    mnw.top_win = 0;
    ren.view_type_act = view;
    mnw.prd_FM = 0.1f;
    ren.zoom_req = 1.0f;
    ren.final_psi = 30.0f, ren.final_the = 10.0f;
    ren.sin_final_psi = sinf(30.0f * pi / 180), ren.cos_final_psi = cosf(30.0f * pi / 180);
    ren.sin_final_the = sinf(10.0f * pi / 180), ren.cos_final_the = cosf(10.0f * pi / 180);
    ren.spot_x = 100.0f, ren.spot_y = 20.0f, ren.spot_z = -300.0f;
    ren.circ_dist = 4.0f, ren.circ_psi_rad = 1.0f, ren.circ_the_rad = 0.5f;
    mnw.look_up_mode = 1;
}

}  // namespace

TEST(PanZoom, MapZoomLimitsAndTheResetToTheWholeRegion)
{
    struct row { float from; int code; float to; };
    const row rows[] = {
        {5000.0f, ZIN, 5500.0f},        // at the limit it still steps once
        {5000.5f, ZIN, 5000.5f},        // above it nothing
        {1.0f, ZOUT, 1.0f},             // 1 / 1.1 resets to the whole region
        {1.05f, ZOUT, 1.0f},
        {NAN, RIGHT, 1.0f},             // a broken zoom comes back whole
    };
    for (const row& r : rows) {
        map_screen();
        mnw.map_zoom = r.from;
        mnw.map_os_x = 1234.0f;
        handle_pan_zoom(r.code);
        EXPECT_FLOAT_EQ(mnw.map_zoom, r.to) << r.from;
        if (r.to == 1.0f && r.code == ZOUT) {
            EXPECT_EQ(mnw.map_os_x, env.lo_x) << r.from;   // the west edge
            EXPECT_EQ(mnw.map_os_z, editor ? env.lo_z : env.hi_z) << r.from;   // the south edge
        }
    }
}

TEST(PanZoom, MapZoomKeepsTheCentreAndPansByTheZoomedStep)
{
    map_screen();
    mnw.map_os_x = -20000.0f;
    mnw.map_os_z = editor ? -10000.0f : 10000.0f;
    const float ppm = mnw.map_pix_per_meter;
    // the map's centre: half the area right of the left edge and half of it north of the bottom
    const float cx = mnw.map_os_x + 400.0f / ppm, cz = mnw.map_os_z + (editor ? 1 : -1) * 200.0f / ppm;
    handle_pan_zoom(ZIN);
    EXPECT_FLOAT_EQ(mnw.map_zoom, 1.1f);
    EXPECT_NEAR(mnw.map_pix_per_meter, 1.1f * 0.008f, 1e-7f);   // min(800 / 100 km, 400 / 50 km)
    EXPECT_NEAR(mnw.map_os_x + 400.0f / mnw.map_pix_per_meter, cx, 0.5f);
    EXPECT_NEAR(mnw.map_os_z + (editor ? 1 : -1) * 200.0f / mnw.map_pix_per_meter, cz, 0.5f);

    // del = 0.1 x the north-south extent, divided by the zoom; Shift takes a tenth of it
    struct row { int code; float dx, dz; };
    const float del = 5000.0f / 1.1f, s = editor ? 1.0f : -1.0f;
    const row rows[] = {{LEFT, -del, 0}, {RIGHT, del, 0}, {UP, 0, s * del}, {DOWN, 0, -s * del},
                        {SH_LEFT, -del / 10, 0}, {SH_RIGHT, del / 10, 0}, {SH_UP, 0, s * del / 10},
                        {SH_DOWN, 0, -s * del / 10}, {12345, 0, 0}};
    for (const row& r : rows) {
        const float x0 = mnw.map_os_x, z0 = mnw.map_os_z;
        handle_pan_zoom(r.code);
        EXPECT_NEAR(mnw.map_os_x - x0, r.dx, 0.05f) << r.code;
        EXPECT_NEAR(mnw.map_os_z - z0, r.dz, 0.05f) << r.code;
        EXPECT_FLOAT_EQ(mnw.map_zoom, 1.1f) << r.code;
    }
}

TEST(PanZoom, MapPansStayWithinOneRegionBeyondItsEdges)
{
    map_screen();
    for (int k = 0; k < 100; k++) handle_pan_zoom(LEFT), handle_pan_zoom(UP);
    EXPECT_EQ(mnw.map_os_x, env.lo_x - 100000.0f);
    EXPECT_EQ(mnw.map_os_z, editor ? env.hi_z + 50000.0f : env.lo_z - 50000.0f);
    for (int k = 0; k < 100; k++) handle_pan_zoom(RIGHT), handle_pan_zoom(DOWN);
    EXPECT_EQ(mnw.map_os_x, env.hi_x + 100000.0f);
    EXPECT_EQ(mnw.map_os_z, editor ? env.lo_z - 50000.0f : env.hi_z + 50000.0f);
}

// Before the first map draw the scale is 0: the zoom centres on the region, never divides by it.
TEST(PanZoom, MapZoomBeforeTheFirstDraw)
{
    map_screen();
    mnw.map_pix_per_meter = 0.0f;
    mnw.map_os_x = 7777.0f;
    handle_pan_zoom(ZIN);
    ASSERT_TRUE(std::isfinite(mnw.map_os_x));
    ASSERT_TRUE(std::isfinite(mnw.map_os_z));
    EXPECT_NEAR(mnw.map_os_x + 400.0f / mnw.map_pix_per_meter, 0.0f, 0.5f);
    EXPECT_NEAR(mnw.map_os_z + (editor ? 1 : -1) * 200.0f / mnw.map_pix_per_meter, 0.0f, 0.5f);
}

#if SV_PROGRAM == 0   // the simulator: the screens and views besides the map

TEST(PanZoom, OrbitAnglesHoldTheElevationAndWrapTheAzimuth)
{
    struct row { int top, view; float dist, the0, psi0; int code; float the1, psi1; };
    const float two_pi = 2 * pi;
    const row rows[] = {
        {0, 1518, 4.0f, 0.44f * pi, 1.0f, UP, 0.45f * pi, 1.0f},              // 0.4 rad/s x 0.1 s stops at 81 degrees
        {0, 1538, 4.0f, -0.44f * pi, 1.0f, SH_DOWN, -0.45f * pi, 1.0f},
        {0, 1519, 4.0f, 0.0f, two_pi - 0.01f, LEFT, 0.0f, 0.03f},             // wraps past 2 pi
        {0, 1520, 4.0f, 0.0f, 0.01f, RIGHT, 0.0f, two_pi - 0.03f},
        {0, 1518, 4.0f, 0.0f, 1.0f, SH_LEFT, 0.0f, 1.4f},                     // Shift turns ten times faster
        {0, 1518, 0.0f, 0.0f, 1.0f, LEFT, 0.0f, 1.4f},                        // no distance: the fast 4 rad/s
        {17, 1500, 4.0f, 0.0f, 1.0f, DOWN, -0.04f, 1.0f},                     // the flight-path screen
        {2, 1518, 4.0f, 0.0f, 1.0f, LEFT, 0.0f, 1.0f},                        // another screen: nothing
    };
    for (const row& r : rows) {
        flying(r.view);
        mnw.top_win = r.top;
        ren.circ_dist = r.dist, ren.circ_the_rad = r.the0, ren.circ_psi_rad = r.psi0;
        handle_pan_zoom(r.code);
        EXPECT_NEAR(ren.circ_the_rad, r.the1, 1e-5f) << r.view << " " << r.code;
        EXPECT_NEAR(ren.circ_psi_rad, r.psi1, 1e-5f) << r.view << " " << r.code;
    }
}

TEST(PanZoom, ZoomsByCase)
{
    struct row { int top, view, code; float zoom_req, circ_dist, plan_zoom; };
    const row rows[] = {
        {0, 1515, ZIN, 1.5f, 4.0f, 20.0f},       // tower: the view zoom
        {0, 1515, ZOUT, 0.75f, 4.0f, 20.0f},     // 0.75, not 1 / 1.5
        {0, 1518, ZIN, 1.0f, 2.4f, 20.0f},       // orbit: the distance by 1 - 4 dt
        {0, 1518, ZOUT, 1.0f, 5.6f, 20.0f},
        {18, 1500, ZIN, 1.0f, 4.0f, 21.0f},      // world screen: the plan zoom
        {17, 1500, ZOUT, 1.0f, 4.0f, 20.0f / 1.05f},
        {2, 1500, ZIN, 1.0f, 4.0f, 20.0f},       // another screen: nothing
    };
    for (const row& r : rows) {
        flying(r.view);
        mnw.top_win = r.top;
        ren.plan_zoom = 20.0f;
        handle_pan_zoom(r.code);
        EXPECT_FLOAT_EQ(ren.zoom_req, r.zoom_req) << r.top << " " << r.view << " " << r.code;
        EXPECT_FLOAT_EQ(ren.circ_dist, r.circ_dist) << r.top << " " << r.view << " " << r.code;
        EXPECT_FLOAT_EQ(ren.plan_zoom, r.plan_zoom) << r.top << " " << r.view << " " << r.code;
    }
    // in then out in the tower leaves 1.125; the plan zoom stays in 7..70
    flying(1515);
    handle_pan_zoom(ZIN), handle_pan_zoom(ZOUT);
    EXPECT_FLOAT_EQ(ren.zoom_req, 1.125f);
    mnw.top_win = 17;
    ren.plan_zoom = 69.0f;
    handle_pan_zoom(ZIN);
    EXPECT_EQ(ren.plan_zoom, 70.0f);
    ren.plan_zoom = 7.1f;
    handle_pan_zoom(ZOUT);
    EXPECT_EQ(ren.plan_zoom, 7.0f);
}

TEST(PanZoom, SpotPointsAndLookUp)
{
    const float c = cosf(30 * pi / 180), s = sinf(30 * pi / 180), ct = cosf(10 * pi / 180);
    struct row { int view, code; float dx, dy, dz; int look; };
    const row rows[] = {
        // still spot: 50 m/s along the view's right and up, scaled by cos(pitch)
        {1521, LEFT, -5 * ct * c, 0, -5 * ct * s, 1},
        {1521, RIGHT, 5 * ct * c, 0, 5 * ct * s, 1},
        {1521, UP, 0, 5 * ct, 0, 1},
        {1521, DOWN, 0, -5 * ct, 0, 1},
        {1521, SH_LEFT, 0, 0, 0, 1},             // Shift does nothing here
        // runway spot: 4 and 2 m/s, Shift 10 and 8 m/s; height unchanged
        {1516, LEFT, -0.4f * c, 0, -0.2f * s, 1},
        {1516, UP, 0.4f * s, 0, -0.2f * c, 1},
        {1516, SH_RIGHT, 1.0f * c, 0, 0.8f * s, 1},
        {1516, SH_DOWN, -1.0f * s, 0, 0.8f * c, 1},
        // the forward and fixed cockpit views scroll the picture; left and right do nothing
        {1500, UP, 0, 0, 0, 0},
        {1508, DOWN, 0, 0, 0, 2},
        {1500, LEFT, 0, 0, 0, 1},
        {1522, UP, 0, 0, 0, 1},                  // linear spot: arrows ignored
    };
    for (const row& r : rows) {
        flying(r.view);
        mnw.mouse_is_joy = 1;
        handle_pan_zoom(r.code);
        EXPECT_NEAR(ren.spot_x - 100.0f, r.dx, 1e-4f) << r.view << " " << r.code;
        EXPECT_NEAR(ren.spot_y - 20.0f, r.dy, 1e-4f) << r.view << " " << r.code;
        EXPECT_NEAR(ren.spot_z + 300.0f, r.dz, 1e-4f) << r.view << " " << r.code;
        EXPECT_EQ(mnw.look_up_mode, r.look) << r.view << " " << r.code;
        EXPECT_EQ(mnw.mouse_is_joy, r.look == 1 ? 1 : 0) << r.view << " " << r.code;
    }
    flying(1500);
    mnw.look_up_mode = 0;
    handle_pan_zoom(UP);
    EXPECT_EQ(mnw.look_up_mode, 0);   // held at the top
}

#else   // the world editor: its map on every screen, nothing else

TEST(PanZoom, TheEditorActsOnItsMapWhateverIsOpen)
{
    map_screen();
    mnw.top_win = 2;
    ren.view_type_act = 1515;
    ren.zoom_req = 1.0f;
    const float z0 = mnw.map_os_z;
    handle_pan_zoom(UP);
    EXPECT_NEAR(mnw.map_os_z - z0, 5000.0f, 0.01f);   // up adds
    handle_pan_zoom(50004);
    EXPECT_FLOAT_EQ(mnw.map_zoom, 1.01f);
    handle_pan_zoom(50005);
    handle_pan_zoom(50005);
    EXPECT_EQ(mnw.map_zoom, 1.0f);
    EXPECT_EQ(mnw.map_os_z, env.lo_z);
    EXPECT_EQ(ren.zoom_req, 1.0f);
}

#endif
