// The world screen's globe: its sphere mapping, the easing of its angles, the point under
// the mouse, the start a click picks on airports built in code, and the screen itself
// under Xvfb with a recorded path, clicked through real SDL events.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <unistd.h>

#include <cmath>
#include <vector>

#include "graphics2d/draw2d.h"
#include "render/ren_struct.h"
#include "render/world_frame.h"
#include "screens/globe_screen.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/gl_state.h"
#include "shell/random.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/shell/app_fixture.h"
#include "tests/shell/test_callbacks.h"
#include "world/planet_nav.h"
#include "world/world_lists.h"

namespace {

constexpr float D2R = 0.017453292519943f;

vec_apt_struct airport(float lat, float lon, bool runway = true)
{
    vec_apt_struct a{};
    if (runway) {
        vec_rwy_struct r{};
        r.lat = lat;
        r.lon = lon;
        a.rwy.push_back(r);
    }
    return a;
}

TEST(Globe, TheSphereMapsTheEquatorAndThePoles)
{
    struct Case { float lat, lon, x, y, z; };
    const Case cases[] = {
        {0, 0, 1, 0, 0},   {90, 37, 0, 1, 0}, {-90, 0, 0, -1, 0},
        {0, 180, -1, 0, 0}, {0, 90, 0, 0, -1}, {0, -90, 0, 0, 1},
    };
    for (const Case& c : cases) {
        float p[3];
        GLB_sphere(c.lat, c.lon, 2.0f, p);
        EXPECT_NEAR(p[0], 2 * c.x, 1e-5f) << c.lat << " " << c.lon;
        EXPECT_NEAR(p[1], 2 * c.y, 1e-5f) << c.lat << " " << c.lon;
        EXPECT_NEAR(p[2], 2 * c.z, 1e-5f) << c.lat << " " << c.lon;
    }
}

TEST(Globe, TheAnglesEaseToTheirTargetsWrapAndLandOnSlowFrames)
{
    struct Case { float lon, lat, lon_to, lat_to, prd, lon_want, lat_want; };
    const Case cases[] = {
        {0, 0, 40, 20, 0.05f, 20, 10},             // half-way at 20 frames a second
        {170, 0, -170, 0, 0.05f, -180, 0},         // the short way over the date line
        {170, 10, -170, -30, 0.5f, -170, -30},     // a slow frame lands on the target
        {170, 10, -170, -30, 0.2f, -170, -30},     // so does one of 5 frames a second
        {0, 80, 0, 120, 0.5f, 0, 90},              // the tilt is held to the pole
        {10, 20, NAN, NAN, 0.05f, 10, 20},         // no targets: it stays
    };
    for (const Case& c : cases) {
        float lon = c.lon, lat = c.lat;
        GLB_ease(&lon, &lat, c.lon_to, c.lat_to, c.prd);
        EXPECT_NEAR(std::remainder(lon - c.lon_want, 360.0f), 0.0f, 1e-3f) << c.lon << " -> " << c.lon_to;
        EXPECT_GE(lon, -180.0f);
        EXPECT_LE(lon, 180.0f);
        EXPECT_NEAR(lat, c.lat_want, 1e-3f) << c.lat << " -> " << c.lat_to;
    }
    // Frame after frame at 5 a second it stays on the target, never swinging about it.
    float lon = 0, lat = 0;
    for (int i = 0; i < 20; i++) GLB_ease(&lon, &lat, 100, 45, 0.2f);
    EXPECT_NEAR(lon, 100, 1e-3f);
    EXPECT_NEAR(lat, 45, 1e-3f);
}

TEST(Globe, TheBoxCentreReadsThePointFacingTheViewer)
{
    mnw.win_dx = 1004;
    mnw.win_dy = 708;
    const float cx = (10 + mnw.win_dx - 10) / 2, cy = (10 + mnw.win_dy - 30) / 2;
    struct Case { float lon_angle, lat_angle; };
    const Case cases[] = {{0, 0}, {35, 20}, {-150, -60}, {179, 89}};
    for (const Case& c : cases) {
        float lat, lon;
        GLB_mouse_point(cx, cy, c.lon_angle, c.lat_angle, &lat, &lon);
        // turned as the model is: about y by lon_angle, then about x by lat_angle
        float p[3];
        GLB_sphere(lat, lon, 1, p);
        const float b = c.lon_angle * D2R, a = c.lat_angle * D2R;
        const float x1 = p[0] * cosf(b) + p[2] * sinf(b), z1 = -p[0] * sinf(b) + p[2] * cosf(b);
        const float y2 = p[1] * cosf(a) - z1 * sinf(a), z2 = p[1] * sinf(a) + z1 * cosf(a);
        EXPECT_NEAR(x1, 0, sinf(D2R)) << c.lon_angle << " " << c.lat_angle;
        EXPECT_NEAR(y2, 0, sinf(D2R)) << c.lon_angle << " " << c.lat_angle;
        EXPECT_GT(z2, cosf(D2R)) << c.lon_angle << " " << c.lat_angle;
    }
    // The box's edges hold the mapping; a box with no width reads its middle.
    float lat, lon;
    GLB_mouse_point(-500, 5000, 0, 0, &lat, &lon);
    EXPECT_NEAR(lon, -180, 1e-3f);
    EXPECT_NEAR(lat, 90, 1e-3f);
    mnw.win_dx = 20;
    GLB_mouse_point(7, cy, 0, 0, &lat, &lon);
    EXPECT_NEAR(lon, -90, 1e-3f);
}

// The mapping ignored the zoom the globe is drawn at: zoomed in, a click landed as far
// round the sphere as at the least zoom, far from the pointer.
TEST(Globe, AZoomedGlobeMapsThePointerThroughTheZoom)
{
    mnw.win_dx = 1004;
    mnw.win_dy = 708;
    const float cx = (10 + mnw.win_dx - 10) / 2, cy = (10 + mnw.win_dy - 30) / 2;
    struct Case { float zoom, dx, dy; };
    // The view is scaled about the box's centre: an offset at zoom z covers what an
    // offset z / 7 times smaller does at the least zoom, 7.
    for (const Case c : {Case{7, 200, 100}, Case{14, 200, 100}, Case{70, 300, -250}, Case{35, -400, 300}}) {
        ren.plan_zoom = c.zoom;
        float lat, lon;
        GLB_mouse_point(cx + c.dx, cy + c.dy, 30, 10, &lat, &lon);
        ren.plan_zoom = 7.0f;
        float lat7, lon7;
        GLB_mouse_point(cx + c.dx * 7 / c.zoom, cy + c.dy * 7 / c.zoom, 30, 10, &lat7, &lon7);
        EXPECT_NEAR(lat, lat7, 1e-3f) << c.zoom;
        EXPECT_NEAR(lon, lon7, 1e-3f) << c.zoom;
    }
    // A zoom from outside its range is held to it; a NaN is the least zoom.
    for (float bad : {NAN, 0.0f, 500.0f}) {
        ren.plan_zoom = bad;
        float lat, lon, lat_held, lon_held;
        GLB_mouse_point(cx + 200, cy + 100, 30, 10, &lat, &lon);
        ren.plan_zoom = bad > 70.0f ? 70.0f : 7.0f;
        GLB_mouse_point(cx + 200, cy + 100, 30, 10, &lat_held, &lon_held);
        EXPECT_EQ(lat, lat_held) << bad;
        EXPECT_EQ(lon, lon_held) << bad;
    }
    ren.plan_zoom = 7.0f;
}

TEST(Globe, AClickStartsAtANearAirportElseHighOverThePoint)
{
    con.fttomtrs = 0.3048f;
    veh[0].est_Vs_msc = 30.0f;
    struct Case { int planet; std::vector<vec_apt_struct> apts; float lat, lon; int want, apt; };
    const Case cases[] = {
        {0, {airport(40, 0), airport(10, 10)}, 11.5f, 10, 1, 1},   // 1.5 deg away
        {0, {airport(40, 0), airport(10, 10)}, 12.0f, 10, 2, 1},   // 2 deg: beyond 1.80
        {1, {airport(40, 0), airport(10, 10)}, 12.0f, 10, 1, 1},   // Mars' regions are wider: 3.91
        {1, {airport(10, 10)}, 10, 13.95f, 2, 0},
        {0, {airport(10, 10, false), airport(11, 11)}, 10, 10, 1, 1},   // no runway, no start
        {0, {}, 10, 10, 2, -1},
    };
    for (const Case& c : cases) {
        env.planet = c.planet;
        vec_apt = c.apts;
        msc.loc_apt_wrl = -1;
        set.cus_lat = set.cus_lon = set.cus_alt = set.cus_psi = -1;
        EXPECT_EQ(GLB_pick(c.lat, c.lon), c.want) << c.planet << " " << c.lat << " " << c.lon;
        EXPECT_EQ(msc.loc_apt_wrl, c.apt);
        if (c.want == 2) {
            EXPECT_EQ(set.cus_lat, c.lat);
            EXPECT_EQ(set.cus_lon, c.lon);
            EXPECT_NEAR(set.cus_alt, 9144.0f, 0.01f);
            EXPECT_EQ(set.cus_psi, 0.0f) << "heading north";
        } else {
            EXPECT_EQ(set.cus_lat, -1.0f) << "an airport start leaves the custom start alone";
        }
    }
    vec_apt.clear();
}

TEST(Globe, TheInAirSpeedFollowsTheAirDensity)
{
    vec_apt.clear();
    struct Case { float rho, vs, want; };
    const Case cases[] = {
        {1.225f, 30, 120},
        {0.01505f, 30, 120 * 9.0218f},   // Mars: sqrt(1.225 / 0.01505)
        {0, 30, 120},                    // no density: sea level's
        {1.225f, 0, 0},
        {1.225f, NAN, 0},
    };
    for (const Case& c : cases) {
        con.sl_r_met = c.rho;
        veh[0].est_Vs_msc = c.vs;
        GLB_pick(0, 0);
        EXPECT_NEAR(set.cus_v, c.want, c.want * 1e-4f + 1e-4f) << c.rho << " " << c.vs;
    }
}

bool grab_picture;
std::vector<unsigned char> picture;

void frame_of_globe()
{
    if (mnw.top_win != 18) return;
    OGL_plot_background();
    manage_wrl();
    if (grab_picture) {
        picture.assign((size_t)mnw.x_res_now * mnw.y_res_now * 3, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, mnw.x_res_now, mnw.y_res_now, GL_RGB, GL_UNSIGNED_BYTE, picture.data());
    }
}

class GlobeScreen : public ::testing::Test {
protected:
    AppFolder folder;
    void SetUp() override
    {
        MACIBM_init();
        MACIBM_startwind(18, "test");
        test_update_hook = frame_of_globe;
        TIN_settle();
        alarm(120);
    }
    void TearDown() override
    {
        test_update_hook = nullptr;
        alarm(0);
    }
    // window units of the open screen
    static void click_at(float x, float y) { TIN_click_at(mnw.win_x + x, mnw.win_y + y); }
};

TEST_F(GlobeScreen, TheGlobeDrawsAndAClickInItsBoxStarts)
{
    ASSERT_EQ(mnw.top_win, 18);
    // a path round the world at 10,000 m, as the recorder leaves it
    for (int i = 0; i < PAT_SNAPS; i += 3) {
        pat.snap[i].chr_dat[0] = 1;
        pat.snap[i].lat_lon_ele[0] = 40.0 * sin(i * 0.002);
        pat.snap[i].lat_lon_ele[1] = -180.0 + 360.0 * i / (double)PAT_SNAPS;
        pat.snap[i].lat_lon_ele[2] = 10000.0;
    }
    ren.circ_psi_rad = 60.0f * D2R;
    ren.circ_the_rad = 20.0f * D2R;
    mnw.prd_UI = 0.5f;
    set_planet_specs(0);
    read_planet_nav();             // the shipped airports and the globe's list
    init_world_rendering(2);       // the planet's textures
    init_world_rendering(3);       // the sky colours the fog takes
    PLANET_build_globe();
    o_tex[0] = -1;   // the list binds behind the cache
    ASSERT_GT(vec_apt.size(), 10u);
    TIN_frames(2);
    grab_picture = true;
    TIN_frames(1);
    grab_picture = false;
    PICT_save("globe_screen", mnw.x_res_now, mnw.y_res_now, picture);

    click_at(5, 5);   // on the frame, outside the globe box
    EXPECT_EQ(mnw.top_win, 18);

    // The point under the box's centre, with an airport put 1.5 degrees from it.
    const float cx = mnw.win_dx / 2.0f, cy = (mnw.win_dy - 20.0f) / 2.0f;
    float lat, lon;
    GLB_mouse_point(cx, cy, 60, 20, &lat, &lon);
    vec_apt = {airport(0, 0, true), airport(lat + 1.5f, lon)};
    click_at(cx, cy);
    EXPECT_NE(mnw.top_win, 18) << "the click closes the screen";
    EXPECT_EQ(msc.loc_apt_wrl, 1);
    vec_apt.clear();
}

}  // namespace
