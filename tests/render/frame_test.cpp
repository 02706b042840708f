// The dome render's environment, the view cone, the camera and its orientation, and the
// frame's order of drawing-hook phases and GL state, on a flat world at KSBD.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "graphics2d/draw2d.h"
#include "io/io_services.h"
#include "render/clouds.h"
#include "render/rain.h"
#include "render/view.h"
#include "render/world_frame.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/gl_state.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "shell/window.h"
#include "tests/graphics2d/unseen.h"
#include "tests/render/frame_fixture.h"
#include "tests/render/unseen_world.h"
#include "tests/sim/shared_start.h"
#include "world/world_lists.h"

static constexpr double d2r = 0.017453292519943295;

// The flying frame over one start of the shell that the cases of a whole run share, as
// the program's window and records; each sets the world up afresh on it. No case looks
// at pixels: the world's textures are only marked loaded and nothing is rasterised.
class SharedFrame : public ::testing::Test {
protected:
    const UnseenWorld unseen_world;
    AppFolder& folder = SIM_shared_shell_start();
    const Unseen unseen;   // after the start: it needs the window
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        plot_init_lights = 0;   // no start-up screen over what the cases draw
        mnw.win_x = mnw.win_y = 0;
        OGL_viewport(2, 0, 0, 1, 1, 0, 0, 0, 0, -1, 1, 1);
        glReadBuffer(GL_BACK);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        FRAME_set_up();
    }
    static void place_aircraft(double lat, double lon, double agl_m) { FRAME_place_aircraft(lat, lon, agl_m); }
};

// The terrain layer, counted: the frame must skip it when phase 2 answers 0.
static int terrain_calls;
void terrain_grid_2d_3d(float (*)[401][3], int, int, int) { terrain_calls++; }
// The mask alone, counted: a refused terrain still leaves it for the layers on the ground.
static int inrange_calls;
void TERRAIN_set_inrange(int) { inrange_calls++; }

namespace {

void at_elevation(float e, float agl)
{
    ren.view_xyz[1] = e;
    ren.view_ele = e;
    ren.local_y_vp = e - agl;
}

void overcast(int layer, float base, float tops)
{
    atm.cld_type[layer] = 5;
    atm.base_h_MSL[layer] = base;
    atm.tops_h_MSL[layer] = tops;
}

}  // namespace

// ---- stages 2 and 3 ----

// Overcast 1000-2000 m, 10 km reported: the bands of 182.88 m either side ramp to 100 m.
TEST_F(SharedFrame, VisibilityThroughAnOvercast)
{
    struct row { float e, ground, sky; int stars; };
    const float D = 1000.0f - 182.88f, A = 2182.88f;
    const float sky_below = 10000.0f + 36300.0f * (908.56f - D) / (A - D);
    const float sky_above = 10000.0f + 36300.0f * (2091.44f - D) / (A - D);
    const row rows[] = {
        {500.0f, 10000.0f, 10000.0f, 0},
        {908.56f, 5050.0f, 0.5f * (sky_below + 100.0f), 0},   // halfway through the band below
        {1000.0f, 100.0f, 100.0f, 0},
        {1500.0f, 100.0f, 100.0f, 0},
        {1999.0f, 100.0f, 100.0f, 0},
        {2091.44f, 5050.0f, 0.5f * (sky_above + 100.0f), 1},  // halfway through the band above
        {5000.0f, 10000.0f, 46300.0f, 1},
    };
    for (const row& r : rows) {
        overcast(0, 1000.0f, 2000.0f);
        atm.vis_rep = 10000.0f;
        at_elevation(r.e, 100.0f);
        dome_env_struct d;
        WORLD_dome_environment(&d);
        EXPECT_NEAR(atm.vis_ground, r.ground, 1.0f) << r.e;
        EXPECT_NEAR(atm.vis_sky, r.sky, 2.0f) << r.e;
        EXPECT_EQ(ren.stars_are_vis, r.stars) << r.e;
        EXPECT_EQ(atm.prim_layer, 0);
    }
    // the training-device edition's band is 25 ft
    mnw.is_tarnwell = 1;
    at_elevation(1000.0f - 3.81f, 100.0f);
    dome_env_struct d;
    WORLD_dome_environment(&d);
    EXPECT_NEAR(d.margin, 7.62f, 1e-3f);
    EXPECT_NEAR(atm.vis_ground, 5050.0f, 1.0f);
}

TEST_F(SharedFrame, PrimaryLayerAndCloudOrder)
{
    struct row { int t0, t1, prim; };
    for (const row& r : {row{3, 3, 1}, row{4, 3, 0}, row{3, 4, 1}, row{0, 0, 1}}) {
        atm.cld_type[0] = r.t0;
        atm.cld_type[1] = r.t1;
        dome_env_struct d;
        WORLD_dome_environment(&d);
        EXPECT_EQ(atm.prim_layer, r.prim) << r.t0 << r.t1;
    }
    // overcast 1000-2000 below cumulus 4000-5000: below both the far layer hides, between
    // them both show, above both the cumulus is near and nothing hides
    struct order { float e; int near_layer, hide; };
    for (const order& o : {order{500, 0, 1}, order{2900, 0, 0}, order{8000, 1, 0}}) {
        overcast(0, 1000.0f, 2000.0f);
        atm.cld_type[1] = 3;
        atm.base_h_MSL[1] = 4000.0f;
        atm.tops_h_MSL[1] = 5000.0f;
        at_elevation(o.e, 100.0f);
        dome_env_struct d;
        WORLD_dome_environment(&d);
        WORLD_cloud_order(&d);
        EXPECT_EQ(d.near_layer, o.near_layer) << o.e;
        EXPECT_EQ(d.far_layer, 1 - o.near_layer) << o.e;
        EXPECT_EQ(d.hide_far, o.hide) << o.e;
    }
}

// Effective height, fog, clip and the near plane from low to very high.
TEST_F(SharedFrame, HeightFogClipAndNearPlane)
{
    const double R = con.planet_rad;
    struct row { float e, agl, H, Ffog, N; int ground, high; };
    const float Fc_high = (float)sqrt((R + 200000.0) * (R + 200000.0) + R * R);
    const row rows[] = {
        {500, 400, 400, 20000, 50, 1, 0},          // 0.25 H held to 50 m low down
        {10, 8, 8, 20000, 2, 1, 0},
        {3, 2, 2, 20000, 1, 1, 0},                 // never below 1 m
        {20000, 20000, 20000, 0, 50 + 450 * (20000 - 13890) / 125010.0f, 0, 1},   // fog by the formula
        {200000, 199000, 200000, Fc_high, 500, 0, 1},   // above the high end: the sphere, 500 m
    };
    for (row r : rows) {
        at_elevation(r.e, r.agl);
        dome_env_struct d;
        WORLD_dome_environment(&d);
        if (r.Ffog == 0) {   // a little way up the blend: the fog grows with the squared ratio
            const double a = (20000.0 - 13890.0) / (138900.0 - 13890.0), Fc = sqrt((R + 20000.0) * (R + 20000.0) + R * R);
            r.Ffog = (float)(20000.0 + (Fc - 20000.0) * a * a);
        }
        EXPECT_NEAR(d.H, r.H, 1e-3f * r.H) << r.e;
        EXPECT_NEAR(d.Ffog, r.Ffog, 1e-4f * r.Ffog) << r.e;
        EXPECT_NEAR(d.N, r.N, 0.01f * r.N) << r.e;
        EXPECT_EQ(ren.ground_is_vis, r.ground) << r.e;
        EXPECT_EQ(d.high, r.high) << r.e;
        EXPECT_FLOAT_EQ(d.Fclip, fmaxf(d.Ffog, fmaxf(atm.vis_ground, atm.vis_sky)));
        EXPECT_FLOAT_EQ(d.Fproj, fmaxf(1.7320508f * d.Fclip, 1852.0f));
    }
    // halfway up the blend the height mixes above-ground and above-sphere
    at_elevation(76395.0f, 75395.0f);
    dome_env_struct d;
    WORLD_dome_environment(&d);
    EXPECT_NEAR(d.H, 75895.0f, 1.0f);
}

// Another aircraft or a followed weapon closer than the near plane pulls it in.
TEST_F(SharedFrame, NearPlaneYieldsToCloseTraffic)
{
    at_elevation(500.0f, 400.0f);
    ren.view_xyz[0] = ren.view_xyz[2] = 0.0f;
    set.numacf = 2;
    flt[1].dob_x = 30.0;
    flt[1].dob_y = 500.0;
    veh[1].size_x = veh[1].size_z = 2.0f;
    dome_env_struct d;
    WORLD_dome_environment(&d);
    EXPECT_NEAR(d.N, 30.0f - 1.25f * sqrtf(8.0f), 1e-3f);
    // the user's own aircraft counts only from outside
    flt[0].dob_x = 5.0;
    flt[0].dob_y = 500.0;
    flt[0].dob_z = 0.0;
    veh[0].size_x = veh[0].size_z = 2.0f;
    WORLD_dome_environment(&d);
    EXPECT_NEAR(d.N, 30.0f - 1.25f * sqrtf(8.0f), 1e-3f);
    ren.view_is_external = 1;
    WORLD_dome_environment(&d);
    EXPECT_NEAR(d.N, 5.0f - 1.25f * sqrtf(8.0f), 1e-3f);
    ren.view_is_external = 0;
    ren.wpn_to_track = 3;
    veh[0].wpn[3].x = 15.0f;
    veh[0].wpn[3].y = 500.0f;
    WORLD_dome_environment(&d);
    EXPECT_NEAR(d.N, 5.0f, 1e-3f);
}

// ---- stage 4: the view cone and terrain window ----

TEST_F(SharedFrame, ViewConeCorners)
{
    mnw.x_res_now = 1024;
    mnw.y_res_now = 768;
    dis_fog_avail = 0;
    ren.view_xyz[0] = 100.0f;
    ren.view_xyz[1] = 1000.0f;
    ren.view_xyz[2] = -200.0f;
    const float s = 0.70710678f * 1000.0f;
    const float sL = sinf(-37.5f * (float)d2r), cL = cosf(-37.5f * (float)d2r);
    const float X = 5000.0f / cosf(37.5f * (float)d2r);
    struct row { float the, vis, H, x0, z0, x1, z1; };
    // k 1.25 and a diagonal field of 75 degrees put the level corners on these rays
    const float w = 1.25f * tanf(37.5f * (float)d2r) * 1100.0f, h = 0.75f * w;
    const row rows[] = {
        {0.0f, 5000.0f, 1000.0f, sL - s, -cL + s, X * sL - s, -X * cL - s},            // the level wedge
        {-90.0f, 5000.0f, 1000.0f, -w - s, h + s, -w - s, -h - s},                      // straight down
        {0.0f, 0.0f, 1000.0f, sL - s, -cL + s, -s, -s},                                 // no visibility
    };
    for (const row& r : rows) {
        ren.final_psi = 0.0f;
        ren.final_the = r.the;
        atm.vis_ground = r.vis;
        WORLD_view_cone(r.H);
        EXPECT_NEAR(ren.x0_cone_ground - 100.0f, r.x0, 2.0f) << r.the << " " << r.vis;
        EXPECT_NEAR(ren.z0_cone_ground + 200.0f, r.z0, 2.0f) << r.the << " " << r.vis;
        EXPECT_NEAR(ren.x1_cone_ground - 100.0f, r.x1, 2.0f) << r.the << " " << r.vis;
        EXPECT_NEAR(ren.z1_cone_ground + 200.0f, r.z1, 2.0f) << r.the << " " << r.vis;
        // the right corners mirror the left ones about the heading
        EXPECT_NEAR(ren.x3_cone_ground - 100.0f, -r.x0, 2.0f);
        EXPECT_NEAR(ren.x2_cone_ground - 100.0f, -r.x1, 2.0f);
    }
    // with eye-radial fog the corners stay within vis + 1000 of the viewpoint
    dis_fog_avail = 1;
    ren.final_the = 0.0f;
    atm.vis_ground = 5000.0f;
    WORLD_view_cone(1000.0f);
    EXPECT_NEAR(ren.z1_cone_ground + 200.0f, -5707.1f, 1.0f);
    atm.vis_ground = 3000.0f;
    ren.final_psi = 45.0f;   // the front-left corner reaches past vis + 1000 northward
    WORLD_view_cone(1000.0f);
    EXPECT_NEAR(ren.z1_cone_ground + 200.0f, -4000.0f, 1e-2f);
}

TEST_F(SharedFrame, ViewOctantAndFieldLimits)
{
    struct row { float psi; int oct; };
    for (const row& r : {row{0, 1}, row{44.9f, 1}, row{45, 2}, row{90, 3}, row{180, 5}, row{314.9f, 7}, row{359, 8}}) {
        ren.final_psi = r.psi;
        WORLD_view_cone(100.0f);
        EXPECT_EQ(ren.view_oct, r.oct) << r.psi;
    }
    // a field of view past the limits, or not a number, still gives finite corners
    for (float fov : {0.0f, 180.0f, 1e9f, NAN}) {
        ren.FOV = fov;
        ren.final_psi = 10.0f;
        atm.vis_ground = 5000.0f;
        WORLD_view_cone(100.0f);
        EXPECT_TRUE(std::isfinite(ren.x1_cone_ground) && std::isfinite(ren.z2_cone_ground)) << fov;
    }
    mnw.x_res_now = mnw.y_res_now = 1;   // a 1 x 1 window
    ren.FOV = 60.0f;
    WORLD_view_cone(100.0f);
    EXPECT_TRUE(std::isfinite(ren.x1_cone_ground));
}

// Inside the region, at its edge and far outside it the plot box holds the viewpoint's
// cell and stays within the grid.
TEST_F(SharedFrame, PlotBoxHoldsTheViewpoint)
{
    struct row { float x, z; };
    for (const row& r : {row{0, 0}, row{env.hi_x - 10, 0}, row{env.hi_x + 50000, env.lo_z - 50000},
                         row{env.lo_x - 1e6f, env.hi_z + 1e6f}}) {
        ren.view_xyz[0] = r.x;
        ren.view_xyz[1] = 500.0f;
        ren.view_xyz[2] = r.z;
        ren.final_psi = 30.0f;
        atm.vis_ground = 20000.0f;
        WORLD_view_cone(500.0f);
        EXPECT_GE(ren.i1_plot, 0);
        EXPECT_LE(ren.i2_plot, 449);
        EXPECT_GE(ren.j1_plot, 0);
        EXPECT_LE(ren.j2_plot, 399);
        EXPECT_LE(ren.i1_plot, ren.ic_plot);
        EXPECT_GE(ren.i2_plot, ren.ic_plot);
        EXPECT_LE(ren.j1_plot, ren.jc_plot);
        EXPECT_GE(ren.j2_plot, ren.jc_plot);
        EXPECT_NEAR(ren.local_y_vp, 0.0f, 0.5f);
    }
    ren.view_xyz[0] = env.hi_x - 10;
    ren.view_xyz[2] = 0.0f;
    WORLD_view_cone(500.0f);
    EXPECT_GE(ren.ic_plot, 440);   // the east edge
    EXPECT_NEAR(ren.view_lat, 34.0f, 0.2f);
}

// ---- the orientation step ----

namespace {

// R(psi, the, phi) as a matrix: heading after pitch after roll, written out here.
void rot(double psi, double the, double phi, double M[3][3])
{
    const double sp = sin(psi * d2r), cp = cos(psi * d2r), st = sin(the * d2r), ct = cos(the * d2r),
                 sr = sin(phi * d2r), cr = cos(phi * d2r);
    const double Rroll[3][3] = {{cr, sr, 0}, {-sr, cr, 0}, {0, 0, 1}};
    const double Rpitch[3][3] = {{1, 0, 0}, {0, ct, -st}, {0, st, ct}};
    const double Rhead[3][3] = {{cp, 0, -sp}, {0, 1, 0}, {sp, 0, cp}};
    double T[3][3];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            T[i][j] = 0;
            for (int k = 0; k < 3; k++) T[i][j] += Rpitch[i][k] * Rroll[k][j];
        }
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            M[i][j] = 0;
            for (int k = 0; k < 3; k++) M[i][j] += Rhead[i][k] * T[k][j];
        }
}

void mul(const double A[3][3], const double B[3][3], double C[3][3])
{
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            C[i][j] = 0;
            for (int k = 0; k < 3; k++) C[i][j] += A[i][k] * B[k][j];
        }
}

}  // namespace

// Three attitudes composed into one equal the product of their rotation matrices.
TEST(ViewOrientation, EulersFromEulersMatchMatrixProducts)
{
    const float cases[][9] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0},       {30, 0, 0, 45, 0, 0, 0, 0, 0},     {0, 10, 0, 0, 20, 0, 0, 0, 0},
        {-45, 30, 0, 120, -10, 15, 0, 0, 0}, {180, 0, 0, 270, 5, -30, 10, 2, 3}, {12, -60, 45, 300, 40, -80, -20, 15, 170},
        {90, 0, 0, 0, 85, 0, 0, 0, 0},     {5, 3, -170, 355, -45, 100, 200, -30, 60},
    };
    for (const auto& c : cases) {
        float psi, the, phi;
        get_euler_from_eulers(c[0], c[3], c[6], &psi, c[1], c[4], c[7], &the, c[2], c[5], c[8], &phi);
        double M1[3][3], M2[3][3], M3[3][3], T[3][3], want[3][3], got[3][3];
        rot(c[0], c[1], c[2], M1);
        rot(c[3], c[4], c[5], M2);
        rot(c[6], c[7], c[8], M3);
        mul(M2, M1, T);
        mul(M3, T, want);
        rot(psi, the, phi, got);
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++) EXPECT_NEAR(got[i][j], want[i][j], 4e-6) << c[0] << " " << c[3];
        EXPECT_GE(psi, 0.0f);
        EXPECT_LE(psi, 360.0f);
    }
}

TEST_F(SharedFrame, ZoomLimitsAndRate)
{
    dome_dt = 0.05f;
    ren.view_type_act = 1519;
    ren.view_is_external = 1;
    ren.zoom_req = 0.2f;
    WORLD_view_per_frame();
    EXPECT_FLOAT_EQ(ren.zoom_req, 1.0f);
    ren.zoom_req = 1e9f;
    ren.zoom_act = 1.0f;
    WORLD_view_per_frame();
    EXPECT_FLOAT_EQ(ren.zoom_req, 5000.0f);
    EXPECT_NEAR(ren.zoom_act, 1.3f, 1e-5f);   // 6 per second of its own value
    const float before = ren.zoom_act;
    WORLD_view_per_frame();
    EXPECT_NEAR(ren.zoom_act, before * 1.3f, 1e-4f);
    ren.zoom_req = 0.0f;
    WORLD_view_per_frame();
    EXPECT_NEAR(ren.zoom_act, before * 1.3f * 0.7f, 1e-4f);
    ren.zoom_req = NAN;
    WORLD_view_per_frame();
    EXPECT_FLOAT_EQ(ren.zoom_req, 1.0f);
    // during the first half second of a flight the zoom is 1
    mnw.miss_time = 0.2f;
    ren.zoom_req = 50.0f;
    WORLD_view_per_frame();
    EXPECT_FLOAT_EQ(ren.zoom_act, 1.0f);
}

TEST_F(SharedFrame, OrbitMinimumAndProjectionWindow)
{
    veh[0].size_x = veh[0].size_z = 2.0f;
    ren.circ_dist = 1.0f;
    WORLD_view_per_frame();
    EXPECT_NEAR(ren.circ_dist, 1.5f * sqrtf(8.0f), 1e-4f);   // 4.24 m
    veh[0].size_x = veh[0].size_z = 0.0f;
    ren.circ_dist = -3.0f;
    WORLD_view_per_frame();
    EXPECT_FLOAT_EQ(ren.circ_dist, 0.01f);

    // the scenery view centres its window
    ren.FOV = 60.0f;
    WORLD_view_per_frame();
    EXPECT_NEAR(mnw.x1_rat, -60.0f / 90.0f, 1e-5f);
    EXPECT_NEAR(mnw.x2_rat, 60.0f / 90.0f, 1e-5f);
    EXPECT_NEAR(mnw.y1_rat + mnw.y2_rat, 0.0f, 1e-4f);

    // dome renders keep the window of a single one: the field of view, and in the forward
    // cockpit view the HUD centre's row, above the screen's middle here
    ren.view_menu_TYPE = 1500;
    for (float& y : veh[0].HUD_ctr_y) y = 590.0f;
    ren.FOV = 100.0f;
    for (int n : {0, 1, 3, 1000000, -5}) {
        ren.elum_renders = n;
        WORLD_view_per_frame();
        EXPECT_EQ(ren.view_type_act, 1500);
        EXPECT_NEAR(mnw.x1_rat, -100.0f / 90.0f, 1e-5f) << n;
        EXPECT_NEAR(mnw.x2_rat, 100.0f / 90.0f, 1e-5f) << n;
        const float cy = mnw.y1_pix + (mnw.y2_pix - mnw.y1_pix) * mnw.y1_rat / (mnw.y1_rat - mnw.y2_rat);
        EXPECT_NEAR(cy, 590.0f - mnw.look_up, 1e-2f) << n << ": the row the view's axis meets";
        EXPECT_NEAR(mnw.y2_rat - mnw.y1_rat, 2.0f * 100.0f / 90.0f, 1e-4f) << n;
    }
}

// Level forward views give the camera's attitude; the look views add their offsets; the
// sky box of a camera looking down reaches the sky visibility below it.
TEST_F(SharedFrame, FinalAnglesAndSkyBox)
{
    flt[0].psi = 350.0f;
    ren.view_type_act = 1525;
    WORLD_view_per_frame();
    EXPECT_NEAR(ren.final_psi, 350.0f, 1e-3f);
    EXPECT_NEAR(ren.final_the, 0.0f, 1e-3f);
    ren.view_type_act = 1512;   // up and left
    WORLD_view_per_frame();
    EXPECT_NEAR(ren.final_psi, 305.0f, 1e-3f);
    EXPECT_NEAR(ren.final_the, 30.0f, 1e-3f);
    ren.view_type_act = 1525;
    flt[0].the = -90.0f;
    atm.vis_sky = 8000.0f;
    WORLD_view_per_frame();
    WORLD_view_per_frame();   // the box uses the previous call's angles
    EXPECT_NEAR(ren.xyz_lo_cone_sky[1], ren.view_xyz[1] - 8000.0f, 1.0f);
}

// ---- the camera and view types ----

namespace {

vec_apt_struct& airport_at(double lat, double lon)
{
    vec_apt.push_back(vec_apt_struct{});
    vec_apt_struct& a = vec_apt.back();
    a.h = 0.0f;
    vec_rwy_struct r{};
    r.lat = (float)lat;
    r.lon = (float)lon;
    r.psi_true = 0.0f;
    r.len = 1000.0f;
    snprintf(r.num_str, sizeof r.num_str, "36");
    a.rwy.push_back(r);
    return a;
}

void local(double lat, double lon, double ele, float* p)
{
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, ele);
    p[0] = (float)x, p[1] = (float)y, p[2] = (float)z;
}

float dist(const float* a, const float* b) { return sqrtf((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2])); }

void run(int calls, float dt)
{
    dome_dt = dt;
    for (int n = 0; n < calls; n++) WORLD_view_per_frame();
}

}  // namespace

TEST_F(SharedFrame, TowerGlidesAndIslandJumps)
{
    vec_apt_struct& a = airport_at(34.0956, -117.2348);
    a.twr_lat = 34.10f;
    a.twr_lon = -117.24f;
    a.twr_hgt = 30.0f;
    env.boat_x[0] = 1e7f;   // the carrier far away
    ren.local_y_vp = -1000.0f;   // no ground under the glide
    float T[3];
    local(34.10, -117.24, 30.0, T);
    ren.view_menu_TYPE = 1515;
    run(1, 0.0f);
    EXPECT_EQ(ren.view_type_act, 1515);
    EXPECT_EQ(ren.view_is_external, 1);
    const float start[3] = {ren.view_xyz[0], ren.view_xyz[1], ren.view_xyz[2]};
    run(100, 0.01f);   // one second
    EXPECT_NEAR(dist(ren.view_xyz, T) / dist(start, T), 0.366f, 0.01f);

    env.boat_x[0] = (float)flt[0].dob_x + 50.0f;   // the carrier nearer: its island at once
    env.boat_z[0] = (float)flt[0].dob_z;
    env.boat_psi[0] = 90.0f;
    run(1, 0.01f);
    EXPECT_NEAR(ren.view_xyz[0], env.boat_x[0] - 11.0f, 1e-2f);
    EXPECT_NEAR(ren.view_xyz[1], 35.0f, 1e-2f);
    EXPECT_NEAR(ren.view_xyz[2], env.boat_z[0] + 28.0f, 1e-2f);
}

// Beacon, start, runway centre in turn stand in for a missing tower; a bad airport index
// is airport 0; an airport with nothing leaves the camera where it is.
TEST_F(SharedFrame, TowerFallbacks)
{
    env.boat_x[0] = 1e7f;
    ren.local_y_vp = -1000.0f;
    struct row { int tower, beacon, start, index; double lat, lon, ele; };
    const row rows[] = {
        {0, 1, 1, 0, 34.12, -117.20, 20.0}, {0, 0, 1, 0, 34.13, -117.21, 1.8},
        {0, 0, 0, 0, 34.0956, -117.2348, 1.8}, {1, 0, 0, -1, 34.11, -117.22, 30.0},
        {1, 0, 0, 7, 34.11, -117.22, 30.0},
    };
    for (const row& r : rows) {
        vec_apt.clear();
        vec_apt_struct& a = airport_at(34.0956, -117.2348);
        if (r.tower) a.twr_lat = 34.11f, a.twr_lon = -117.22f, a.twr_hgt = 30.0f;
        if (r.beacon) a.bcn_lat = 34.12f, a.bcn_lon = -117.20f;
        if (r.start) a.sta.push_back({34.13f, -117.21f, 0.0f, "start"});
        msc.loc_apt_wrl = r.index;
        ren.view_type_act = 1515;
        ren.view_is_external = 1;
        run(400, 0.05f);
        float T[3];
        local(r.lat, r.lon, r.ele, T);
        EXPECT_LT(dist(ren.view_xyz, T), 1.0f) << r.tower << r.beacon << r.start << " " << r.index;
    }
    // The bad index went to standard error, past the error log every other message reaches.
    xer.flush();
    const std::string log = folder.read("Error.out");
    EXPECT_NE(log.find("The current airport -1 is not in the list: the views use airport 0."), std::string::npos) << log;
    vec_apt.clear();
    vec_apt.push_back(vec_apt_struct{});
    ren.view_xyz[0] = 123.0f;
    run(10, 0.05f);
    EXPECT_FLOAT_EQ(ren.view_xyz[0], 123.0f);
    vec_apt.clear();
    run(10, 0.05f);
    EXPECT_FLOAT_EQ(ren.view_xyz[0], 123.0f);
}

// The runway view takes the nearer end of the nearest runway, 5 m inside it; taxiways
// do not count; without a runway the spot stays.
TEST_F(SharedFrame, RunwayViewSpot)
{
    vec_apt_struct& a = airport_at(34.0, -117.5);   // the region's centre, heading north, 1000 m
    vec_rwy_struct taxi = a.rwy[0];
    snprintf(taxi.num_str, sizeof taxi.num_str, "xxx");
    taxi.lat = 33.99f;
    a.rwy.push_back(taxi);
    msc.loc_apt_wrl = 0;
    float c[3];
    local(34.0, -117.5, 0.0, c);
    flt[0].dob_x = c[0];
    flt[0].dob_z = c[2] + 3000.0;   // south of the runway
    ren.view_menu_TYPE = 1516;
    run(1, 0.05f);
    EXPECT_NEAR(ren.spot_x, c[0], 0.01f);
    EXPECT_NEAR(ren.spot_z, c[2] + 495.0f, 0.01f);
    flt[0].dob_z = c[2] - 3000.0;   // north: the other end
    ren.view_menu_TYPE = 1516;
    run(1, 0.05f);
    EXPECT_NEAR(ren.spot_z, c[2] - 495.0f, 0.01f);
    run(200, 0.05f);
    EXPECT_NEAR(ren.view_xyz[2], ren.spot_z, 0.5f);

    a.rwy.erase(a.rwy.begin());
    ren.spot_z = 77.0f;
    ren.view_menu_TYPE = 1516;
    run(1, 0.05f);
    EXPECT_FLOAT_EQ(ren.spot_z, 77.0f);
}

// Behind the heading at 10 m/s or less, behind the path at 20 m/s or more, blended between.
TEST_F(SharedFrame, ChaseBlendsHeadingAndPath)
{
    struct row { float V, bearing; };
    for (const row& r : {row{5, 180}, row{10, 180}, row{15, 225}, row{25, 270}}) {
        WORLD_reset_view();
        ren.local_y_vp = -1000.0f;
        flt[0].psi = 0.0f;
        flt[0].h_path = 90.0f;
        flt[0].V_msc = r.V;
        ren.circ_dist = 40.0f;
        ren.view_menu_TYPE = 1518;
        run(400, 0.05f);
        const float dx = ren.view_xyz[0] - (float)flt[0].dob_x, dz = ren.view_xyz[2] - (float)flt[0].dob_z;
        const float bearing = fmodf(atan2f(dx, -dz) / (float)d2r + 360.0f, 360.0f);
        EXPECT_NEAR(bearing, r.bearing, 0.1f) << r.V;
        EXPECT_NEAR(hypotf(dx, dz), 40.0f, 0.1f) << r.V;
        EXPECT_NEAR(ren.basic_psi, fmodf(r.bearing + 180.0f, 360.0f), 0.5f) << r.V;   // looks at it
    }
}

TEST_F(SharedFrame, OutsideCameraStaysAboveGroundAndRollsHigh)
{
    ren.view_menu_TYPE = 1519;
    ren.circ_the_rad = -1.0f;   // below the aircraft
    ren.local_y_vp = 50.0f;
    run(300, 0.05f);
    EXPECT_GE(ren.view_xyz[1], 51.7f - 1e-3f);
    ren.view_ele = 60000.0f;
    flt[0].dob_lat = 34.0;
    run(300, 0.05f);
    EXPECT_NEAR(ren.basic_phi, -34.0f, 0.05f);
}

// Pitch past the vertical folds: mirrored pitch, heading turned 180, roll 180 - roll.
TEST_F(SharedFrame, PitchBeyondVerticalFolds)
{
    struct row { float the, psi, phi, want_the, want_psi, want_phi; };
    for (const row& r : {row{120, 10, 20, 60, 190, 160}, row{-120, 200, -30, -60, 20, 210}}) {
        flt[0].the = r.the;
        flt[0].psi = r.psi;
        flt[0].phi = r.phi;
        ren.view_type_act = 1525;
        run(1, 0.05f);
        EXPECT_NEAR(ren.basic_the, r.want_the, 1e-3f);
        EXPECT_NEAR(ren.basic_psi, r.want_psi, 1e-3f);
        EXPECT_NEAR(ren.basic_phi, r.want_phi, 1e-3f);
    }
}

TEST_F(SharedFrame, NetworkRolesForceTheirViews)
{
    net.use_ip[14] = 1;
    ren.view_menu_TYPE = 1519;   // the user's pick holds for one call
    run(1, 0.05f);
    EXPECT_EQ(ren.view_type_act, 1519);
    run(1, 0.05f);
    EXPECT_EQ(ren.view_type_act, 1525);
    net.use_ip[14] = 0;
    net.use_ip[15] = 1;
    run(1, 0.05f);
    EXPECT_EQ(ren.view_type_act, 1500);
}

TEST_F(SharedFrame, ViewActions)
{
    // the replay toggle puts aircraft 0 back where the replay began
    mnw.replay_mode = 0;
    const double lat = flt[0].dob_lat, lon = flt[0].dob_lon, y = flt[0].dob_y;
    ren.view_menu_ACTION = 1533;
    run(1, 0.05f);
    EXPECT_EQ(mnw.replay_mode, 5);
    flt[0].dob_lat += 0.5;
    flt[0].dob_y += 300.0;
    ren.view_menu_ACTION = 1533;
    run(1, 0.05f);
    EXPECT_EQ(mnw.replay_mode, 0);
    EXPECT_NEAR(flt[0].dob_lat, lat, 1e-9);
    EXPECT_NEAR(flt[0].dob_lon, lon, 1e-9);
    EXPECT_NEAR(flt[0].dob_y, y, 0.01);

    // clearing the flight path clears the replay ring
    pat.cntr_record = 17;
    pat.snap[4000].chr_dat[0] = 1;
    ren.view_menu_ACTION = 1536;
    run(1, 0.05f);
    EXPECT_EQ(pat.cntr_record, 0);
    EXPECT_EQ(pat.snap[4000].chr_dat[0], 0);

    // a type and an action picked together both act, and both commands are spent
    ren.view_type_act = 1500;
    ren.trans_panel = 0;
    ren.view_menu_TYPE = 1519;
    ren.view_menu_ACTION = 1530;
    run(1, 0.05f);
    EXPECT_EQ(ren.view_type_act, 1519);
    EXPECT_EQ(ren.trans_panel, 1);
    EXPECT_EQ(ren.view_menu_TYPE, -1);
    EXPECT_EQ(ren.view_menu_ACTION, -1);

    // the look-down toggle works in the cockpit views only
    ren.view_menu_ACTION = 1501;
    run(1, 0.05f);
    EXPECT_EQ(mnw.look_down_deg_req, 0.0f);
    ren.view_menu_TYPE = 1500;
    run(1, 0.05f);
    ren.view_menu_ACTION = 1501;
    run(1, 0.05f);
    EXPECT_EQ(mnw.look_down_deg_req, -10.0f);
    ren.view_menu_ACTION = 1501;
    run(1, 0.05f);
    EXPECT_EQ(mnw.look_down_deg_req, 0.0f);

    // flying, the view menu's zoom in and out reach the 3-D view's zoom request
    mnw.top_win = 0;
    ren.zoom_req = 2.0f;
    ren.view_menu_ACTION = 1527;
    run(1, 0.05f);
    EXPECT_FLOAT_EQ(ren.zoom_req, 3.0f);
    ren.view_menu_ACTION = 1528;
    run(1, 0.05f);
    EXPECT_FLOAT_EQ(ren.zoom_req, 2.25f);
}

// The weapon view follows the last released free flyer, else the aircraft; a view type
// written from outside the range becomes the forward view; a NaN camera is ignored.
TEST_F(SharedFrame, WeaponViewBadTypesAndNaNCamera)
{
    ren.view_menu_TYPE = 1538;
    run(1, 0.05f);
    EXPECT_EQ(ren.wpn_to_track, -1);
    for (int s : {3, 9}) {
        wpn_struct& w = veh[0].wpn[s];
        w.type = 1;
        w.free_flyer = 1;
        w.action_mode = 1;
        w.x = 500.0f;
        w.y = 100.0f;
    }
    veh[0].wpn[9].action_mode = 0;   // still on its station
    run(1, 0.05f);
    EXPECT_EQ(ren.wpn_to_track, 3);

    for (int t : {1499, 1600, 0}) {
        ren.view_type_act = t;
        run(1, 0.05f);
        EXPECT_EQ(ren.view_type_act, 1500) << t;
        EXPECT_EQ(ren.view_is_external, 0);
    }

    run(1, 0.05f);
    const float keep[3] = {ren.view_xyz[0], ren.view_xyz[1], ren.view_xyz[2]};
    camera_owned = 1;
    for (float& v : cam_values) v = NAN;
    run(1, 0.05f);
    for (int k = 0; k < 3; k++) EXPECT_EQ(ren.view_xyz[k], keep[k]);
    EXPECT_TRUE(std::isfinite(ren.final_psi) && std::isfinite(ren.zoom_act));
    const float owned[7] = {1, 2, 3, 4, 5, 6, 2};
    memcpy(cam_values, owned, sizeof owned);
    run(1, 0.0f);
    EXPECT_EQ(ren.view_xyz[0], 1.0f);
    EXPECT_EQ(ren.basic_psi, 5.0f);
    EXPECT_EQ(ren.zoom_act, 2.0f);
}

// ---- the frame ----

// Roads off in this world: the linear features' closing phase 7 still comes, their
// opening 6 not.
static const std::vector<int> all_phases = {1, 2, 3, 7, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};

TEST_F(SharedFrame, ThreeRendersScrollTheRainAndMarkHailAsOneDoes)
{
    ren.view_type_act = 1500;
    atm.rain_rat_amb = 1.0f;
    atm.hail_rat_amb = 1.0f;
    flt[0].vx = 40.0f;
    static ren_struct ren0;
    static atm_struct atm0;
    static mnw_struct mnw0;
    ren0 = ren, atm0 = atm, mnw0 = mnw;
    struct result_struct { float os[3]; shield_struct marks; int draw, next; };
    auto run = [&](int renders) {
        ren = ren0, atm = atm0, mnw = mnw0;
        rain = rain_struct();
        shield = shield_struct();
        RAND_fill_table(0);
        ren.elum_renders = renders;
        for (int f = 0; f < 40; f++) WORLD_scene_per_frame();
        result_struct r;
        memcpy(r.os, rain.os, sizeof r.os);
        r.marks = shield;
        r.draw = RAND_draw();
        r.next = RAND_next();
        return r;
    };
    const result_struct one = run(1), three = run(3);
    EXPECT_NEAR(one.os[0], 40.0f * 0.05f * 40 - 80.0f, 1e-3f);   // 80 m east, wrapped
    EXPECT_EQ(memcmp(one.os, three.os, sizeof one.os), 0);
    ASSERT_GT(one.marks.next, 0);
    EXPECT_EQ(memcmp(&one.marks, &three.marks, sizeof one.marks), 0);
    EXPECT_EQ(one.draw, three.draw);
    RAND_fill_table(0);
    EXPECT_EQ(one.next, RAND_next()) << "the flight's generator is left alone";

    // phase 17 answered 0: no data list or element reports, and phase 18 still comes
    ren = ren0, atm = atm0, mnw = mnw0;
    atm.rain_rat_amb = atm.hail_rat_amb = 0.0f;
    mnw.Breal[3] = 1;
    mnw.Psumm[1] = 1;
    for (int refuse : {17, 0}) {
        hook_refuse = refuse;
        hook_phases.clear();
        io_calls.clear();
        const int before = dset_drawn;
        WORLD_scene_per_frame();
        EXPECT_EQ(dset_drawn - before, refuse ? 0 : 3) << refuse;   // the block's labels, its values, one report
        EXPECT_EQ(std::count(hook_phases.begin(), hook_phases.end(), 18), 1) << refuse;
    }
}

TEST_F(SharedFrame, PhasesInOrderPerRender)
{
    ren.view_type_act = 1500;
    for (int n : {0, 1, 3, -5}) {
        ren.elum_renders = n;
        hook_phases.clear();
        WORLD_scene_per_frame();
        std::vector<int> want;
        for (int r = 0; r < (n > 1 ? n : 1); r++) want.insert(want.end(), all_phases.begin(), all_phases.end());
        EXPECT_EQ(hook_phases, want) << n;
    }
    ren.elum_renders = 1000000;   // held at 16
    hook_phases.clear();
    WORLD_scene_per_frame();
    EXPECT_EQ(hook_phases.size(), 16u * all_phases.size());
}

TEST_F(SharedFrame, RefusedTerrainAndTrackedWeapon)
{
    ren.view_type_act = 1500;
    terrain_calls = 0;
    inrange_calls = 0;
    WORLD_scene_per_frame();
    EXPECT_EQ(terrain_calls, 1);
    EXPECT_EQ(inrange_calls, 0) << "the terrain drawing makes the mask itself";
    hook_refuse = 2;
    hook_phases.clear();
    WORLD_scene_per_frame();
    EXPECT_EQ(terrain_calls, 1);
    EXPECT_EQ(inrange_calls, 1);
    EXPECT_EQ(hook_phases, all_phases);   // phase 3 and the rest still come

    hook_refuse = 0;
    ren.view_menu_TYPE = 1538;
    wpn_struct& w = veh[0].wpn[0];
    w.type = w.free_flyer = w.action_mode = 1;
    w.x = (float)flt[0].dob_x + 100.0f;
    w.y = 50.0f;
    hook_phases.clear();
    WORLD_scene_per_frame();
    EXPECT_EQ(hook_phases, (std::vector<int>{1, 2, 3, 7, 4, 5, 8, 9, 10, 11, 12, 17, 18}));
}

// The planet's far-view list binds its textures behind the bind cache; the cache went on
// naming the texture bound before it, so the next bind of that texture was skipped.
TEST_F(SharedFrame, TheBindCacheIsTrueAfterThePlanetList)
{
    ren.view_type_act = 1500;
    place_aircraft(34.0956, -117.2348, 30000.0);   // high: the planet list is drawn
    GLuint tex[2];
    glGenTextures(2, tex);
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);   // stands in for the planet's list: its halves' binds
    glBindTexture(GL_TEXTURE_2D, tex[0]);
    glBindTexture(GL_TEXTURE_2D, tex[1]);
    glEndList();
    const int saved = ren.DL_planet_real;
    ren.DL_planet_real = (int)list;
    OGL_bind((int)tex[0], 0);
    int checked = 0;
    hook_watch = [&](int phase) {
        if (phase != 2) return;
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_TRUE(o_tex[0] == -1 || o_tex[0] == bound) << "the cache names " << o_tex[0] << ", " << bound << " is bound";
        checked++;
    };
    WORLD_scene_per_frame();
    WORLD_scene_per_frame();   // the second with the camera's height from the first
    hook_watch = nullptr;
    EXPECT_GE(checked, 1);
    EXPECT_EQ(dome.high, 1);
    ren.DL_planet_real = saved;
    glDeleteLists(list, 1);
    glDeleteTextures(2, tex);
}

// The projection and fog in force while the world is drawn, read back from GL.
TEST_F(SharedFrame, ProjectionAndFogReadBack)
{
    GLfloat P[16] = {0}, fog_start = 0, fog_end = 0;
    hook_watch = [&](int phase) {
        if (phase != 2) return;
        glGetFloatv(GL_PROJECTION_MATRIX, P);
        glGetFloatv(GL_FOG_START, &fog_start);
        glGetFloatv(GL_FOG_END, &fog_end);
    };
    atm.vis_rep = 12000.0f;
    ren.zoom_req = ren.zoom_act = 1.0f;
    WORLD_scene_per_frame();
    const float n = P[14] / (P[10] - 1.0f), f = P[14] / (P[10] + 1.0f);
    EXPECT_NEAR(n / dome.N, 1.0f, 1e-3f);
    EXPECT_GE(dome.N, 1.0f);
    EXPECT_NEAR(f / (1.05f * dome.Fproj), 1.0f, 5e-3f);   // the float matrix holds far loosely
    const float l = n * (P[8] - 1.0f) / P[0], r = n * (P[8] + 1.0f) / P[0];
    const float b = n * (P[9] - 1.0f) / P[5], t = n * (P[9] + 1.0f) / P[5];
    EXPECT_NEAR(l / n, mnw.x1_rat, 1e-4f);
    EXPECT_NEAR(r / n, mnw.x2_rat, 1e-4f);
    const float aspect = (float)mnw.y_res_now / (float)mnw.x_res_now;
    EXPECT_NEAR(b / n, mnw.y1_rat * aspect, 1e-3f);
    EXPECT_NEAR(t / n, mnw.y2_rat * aspect, 1e-3f);
    EXPECT_NEAR(fog_start, 0.1f * dome.Ffog, 1e-2f);
    EXPECT_NEAR(fog_end, dome.Ffog, 1e-1f);
    EXPECT_NEAR(dome.Ffog, 12000.0f, 1.0f);
}

// After a dark frame the manual lighting is 0.75 a channel; a brighter one stays.
TEST_F(SharedFrame, ManualLightingFloor)
{
    float during = 0.0f;
    hook_watch = [&](int phase) {
        if (phase == 12) during = r_manual_lighting;
    };
    mnw.zulu_time = 8.0f * 3600.0f;   // midnight at KSBD
    mnw.locl_time = 0.0f;
    WORLD_scene_per_frame();
    EXPECT_LT(during, 0.75f);
    EXPECT_FLOAT_EQ(r_manual_lighting, 0.75f);
    EXPECT_FLOAT_EQ(g_manual_lighting, 0.75f);
    EXPECT_FLOAT_EQ(b_manual_lighting, 0.75f);
    mnw.zulu_time = 20.0f * 3600.0f;
    mnw.locl_time = 12.0f * 3600.0f;
    WORLD_scene_per_frame();
    EXPECT_GT(during, 0.75f);
    EXPECT_FLOAT_EQ(r_manual_lighting, during);
}

// One moment a frame: the camera's followers move by the frame period once, however
// many dome renders draw it, and the surface reset runs in the first render only.
TEST_F(SharedFrame, SeveralRendersDrawOneMoment)
{
    vec_apt_struct& a = airport_at(34.0956, -117.2348);
    a.twr_lat = 34.10f, a.twr_lon = -117.24f, a.twr_hgt = 30.0f;
    env.boat_x[0] = 1e7f;
    ren.view_menu_TYPE = 1515;
    mnw.prd_FM = 0.0f;
    WORLD_scene_per_frame();
    mnw.prd_FM = 0.1f;
    float one[3];
    ren.elum_renders = 1;
    static ren_struct start;
    start = ren;
    WORLD_scene_per_frame();
    memcpy(one, ren.view_xyz, sizeof one);
    ren = start;
    ren.elum_renders = 4;
    int resets = 0;
    hook_watch = [&](int phase) {
        if (phase == 2 && env.rwy_wrl_over == -999) resets++;
        env.rwy_wrl_over = 5;   // the cover found a runway under the aircraft
    };
    WORLD_scene_per_frame();
    for (int k = 0; k < 3; k++) EXPECT_NEAR(ren.view_xyz[k], one[k], 1e-3f);
    EXPECT_EQ(resets, 1);
}

// The clouds and lightning advance once a frame: three dome renders leave the cloud
// field, its drift, the lighting stage, the strike and the drawing's generator as one
// render leaves them (they once advanced in every render).
TEST_F(SharedFrame, ThreeRendersLeaveCloudsAndStrikesAsOneDoes)
{
    ren.sel_cld_num_rat = ren.sel_cld_rad_rat = 1.0f;
    ren.sel_plot_shadows = 1;
    atm.cld_type[0] = 3;
    atm.base_h_MSL[0] = 1500.0f;
    atm.tops_h_MSL[0] = 2100.0f;
    for (int k = 0; k < 3; k++) atm.set_wind_spd_kts[k] = 25.0f, atm.set_wind_dir_mag[k] = 250.0f;
    atm.tstm_set = 1.0f;
    for (auto& row : raw_wxr)
        for (float& v : row) v = 1.0f;
    con.sl_T_cel = 15.0f;
    mnw.totl_time = 100.0f;
    ren.view_type_act = 1500;
    static ren_struct ren0;
    static atm_struct atm0;
    static mnw_struct mnw0;
    ren0 = ren, atm0 = atm, mnw0 = mnw;
    struct result_struct {
        std::vector<float> field;   // every puff's place, size and colour, in lighting order
        int stage;
        float centre[3], strike[4][20][3], stop;
        int draw;
    };
    auto run = [&](int renders) {
        ren = ren0, atm = atm0, mnw = mnw0;
        cloud_forget();
        RAND_fill_table(0);
        ren.elum_renders = renders;
        for (int f = 0; f < 3; f++) {
            mnw.puff1 = 1;   // a new second every frame: a strike roll in each
            mnw.totl_time += 1.0f;
            WORLD_scene_per_frame();
        }
        result_struct r;
        for (auto& c : puff_buck)
            for (auto& b : c)
                for (int i : b.shad_index) {
                    const puff_struct& p = b.puff[i];
                    r.field.insert(r.field.end(), {p.xyzr[0], p.xyzr[1], p.xyzr[2], p.xyzr[3], p.rgba[0], p.rgba[1], p.rgba[2]});
                }
        r.stage = cloud_stage();
        memcpy(r.centre, ren.cld_buc00_centerxyz, sizeof r.centre);
        memcpy(r.strike, atm.strike_xyz, sizeof r.strike);
        r.stop = atm.strike_stop_time;
        r.draw = RAND_draw();
        return r;
    };
    const result_struct one = run(1), three = run(3);
    ASSERT_GT(one.field.size(), 7000u);
    EXPECT_TRUE(one.field == three.field);
    EXPECT_EQ(one.stage, 2);
    EXPECT_EQ(three.stage, 2);
    EXPECT_NE(one.centre[0], 0.0f);   // the field drifted
    for (int k = 0; k < 3; k++) EXPECT_EQ(one.centre[k], three.centre[k]) << k;
    EXPECT_EQ(memcmp(one.strike, three.strike, sizeof one.strike), 0);
    EXPECT_GT(one.stop, 100.0f);
    EXPECT_EQ(one.stop, three.stop);
    EXPECT_EQ(one.draw, three.draw);
}
