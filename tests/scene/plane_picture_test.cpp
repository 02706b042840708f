// The default aircraft drawn whole under Xvfb on a flat ground, seen from a still spot
// 25 m to its left: its paint by day, the ailerons, the gear, the blades and the disc,
// its lights at night with the strobe, the thrust line of the visible math, and its nose
// in the cockpit pass. AERODECK_PICTURES=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/acf.h"
#include "aircraft/plane_build.h"
#include "aircraft/plane_load.h"
#include "flightmodel/def_angles.h"
#include "render/world_frame.h"
#include "scene/plane_scene.h"
#include "scene/scene.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/gl_state.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/picture_save.h"
#include "shell/text_helpers.h"

namespace fs = std::filesystem;

namespace {
constexpr double d2r = M_PI / 180.0;
const char* const LARKSPUR = "Aircraft/Rizuz Izize/Larkspur 160/Larkspur 160";
const unsigned char SKY[3] = {90, 140, 210};

class Larkspur : public Drawn {
protected:
    int w = 0, h = 0;
    float cg_y = 0;
    double mv[16], pj[16];
    std::vector<unsigned char> px;

    void SetUp() override
    {
        Drawn::SetUp();
        CON_set_defaults();
        CON_set_planet(0);
        fs::copy(fs::path(SV_APP_DIR) / "Airfoils", fs::path(folder.app) / "Airfoils", fs::copy_options::recursive);
        for (const char* ext : {".acf", "_paint.bmp", "_paint2.bmp", "_paint_LIT.bmp"}) {
            fs::create_directories(fs::path(folder.app + LARKSPUR).parent_path());
            fs::copy_file(fs::path(SV_APP_DIR) / (std::string(LARKSPUR) + ext), folder.app + LARKSPUR + ext);
        }
        init_world_rendering(2);   // the disc, flame and light pictures
        const std::string path = std::string(app_path) + ACF_DEF_PLN_PATH;
        ASSERT_LT(path.size(), sizeof veh[0].path);
        C_to_C(path.c_str(), veh[0].path);
        load_plane(0);
        set.numacf = 1;
        flt_struct& f = flt[0];
        f.the = f.phi = f.psi = 0.0f;
        f.sin_the = f.sin_phi = f.sin_psi = 0.0f;
        f.cos_the = f.cos_phi = f.cos_psi = 1.0f;
        update_def_angles(0);
        // stand on the wheels: the lowest tyre touches y 0
        float low = 0.0f;
        for (int g = 67; g <= 72; g++)
            if (veh[0].part_eq[g]) low = std::min(low, veh[0].gear_ynodef[g] - veh[0].tire_radius[g]);
        cg_y = -low;
        f.dob_x = 0.0;
        f.dob_y = cg_y;
        f.dob_z = 0.0;
        f.dat_y = cg_y;
        set.battery = 1;
        f.ENGN_bat_volt[0] = 1.0f;
        ren.zoom_act = 1.0f;
        ren.current_alpha = 1.0f;
        ren.view_is_external = 1;
        scn.vis_math_level = 0;
        glGetIntegerv(GL_VIEWPORT, vp);
        w = vp[2];
        h = vp[3];
    }
    GLint vp[4];

    // Aircraft-frame point of slot 0 in world axes.
    void world(float x, float y, float z, float* out) const
    {
        float a, b, c;
        veh_to_wrl(x, y, z, &a, &b, &c, 0);
        out[0] = (float)flt[0].dob_x + a;
        out[1] = (float)flt[0].dob_y + b;
        out[2] = (float)flt[0].dob_z + c;
    }

    // The camera 25 m left of the centre of gravity and 4 m above it, looking at it.
    void draw(bool night, bool plane = true, void (*after)() = nullptr)
    {
        const float ex = -25.0f, ey = cg_y + 4.0f, ez = 0.0f;
        const float pitch = -(float)(atan2(4.0, 25.0) / d2r);
        ren.view_xyz[0] = ex;
        ren.view_xyz[1] = ey;
        ren.view_xyz[2] = ez;
        ren.final_psi = 90.0f;
        ren.final_the = pitch;
        ren.lite_rat_on = night ? 1.0f : 0.0f;
        r_manual_lighting = g_manual_lighting = b_manual_lighting = night ? 0.05f : 1.0f;
        glViewport(0, 0, w, h);
        const float k = night ? 0.08f : 1.0f;
        glClearColor(SKY[0] / 255.0f * k, SKY[1] / 255.0f * k, SKY[2] / 255.0f * k, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const double n = 0.5, t = n * tan(20.0 * d2r) * h / w;   // 40 degrees across
        glFrustum(-n * tan(20.0 * d2r), n * tan(20.0 * d2r), -t, t, n, 5000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(-pitch, 1, 0, 0);
        glRotatef(90.0f, 0, 1, 0);
        glTranslatef(-ex, -ey, -ez);
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glGetDoublev(GL_PROJECTION_MATRIX, pj);

        const float amb = night ? 0.03f : 0.45f, dif = night ? 0.02f : 0.6f;
        const float la[4] = {amb, amb, amb, 1}, ld[4] = {dif, dif, dif, 1}, pos[4] = {-0.4f, 1.0f, 0.3f, 0.0f};
        glLightfv(GL_LIGHT0, GL_AMBIENT, la);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, ld);
        glLightfv(GL_LIGHT0, GL_POSITION, pos);
        glEnable(GL_COLOR_MATERIAL);
        glFogi(GL_FOG_MODE, GL_LINEAR);
        glFogf(GL_FOG_START, 4000.0f);
        glFogf(GL_FOG_END, 5000.0f);

        // a ground far below the view's horizon band: the sky stays behind the aircraft
        OGL_setstate(0, 0, 2, 4, 8, 10);
        glColor3f(0.45f * k, 0.5f * k, 0.3f * k);
        glNormal3f(0, 1, 0);
        glBegin(GL_QUADS);
        const float R = 3000.0f;
        glVertex3f(-R, 0.0f, -R);
        glVertex3f(R, 0.0f, -R);
        glVertex3f(R, 0.0f, R);
        glVertex3f(-R, 0.0f, R);
        glEnd();
        if (plane) plot_plane_3D(0, 1);
        if (after) after();
        glFinish();
        px.assign((size_t)w * h * 3, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    }

    bool project(const float* p, int* x, int* y) const
    {
        double v[4] = {p[0], p[1], p[2], 1}, e[4], c[4];
        for (int i = 0; i < 4; i++) e[i] = mv[i] * v[0] + mv[4 + i] * v[1] + mv[8 + i] * v[2] + mv[12 + i] * v[3];
        for (int i = 0; i < 4; i++) c[i] = pj[i] * e[0] + pj[4 + i] * e[1] + pj[8 + i] * e[2] + pj[12 + i] * e[3];
        if (c[3] <= 0) return false;
        *x = (int)lround((c[0] / c[3] * 0.5 + 0.5) * w);
        *y = (int)lround((c[1] / c[3] * 0.5 + 0.5) * h);
        return *x >= 3 && *y >= 3 && *x < w - 3 && *y < h - 3;
    }
    // the pixel at the aircraft-frame point
    const unsigned char* at_acf(float x, float y, float z) const
    {
        float q[3];
        world(x, y, z, q);
        int i, j;
        if (!project(q, &i, &j)) return nullptr;
        return at(i, j);
    }
    const unsigned char* at(int x, int y) const { return &px[((size_t)y * w + x) * 3]; }
    // the pixel at the same place of another picture
    const unsigned char* same(const std::vector<unsigned char>& other, const unsigned char* c) const
    {
        return &other[(size_t)(c - px.data())];
    }
    static bool equal(const unsigned char* a, const unsigned char* b)
    {
        return abs(a[0] - b[0]) < 4 && abs(a[1] - b[1]) < 4 && abs(a[2] - b[2]) < 4;
    }
    // the brightest pixel within r of the aircraft-frame point, for lights and lines
    std::vector<int> brightest_near(float x, float y, float z, int r, int channel = -1) const
    {
        float q[3];
        world(x, y, z, q);
        int i0, j0;
        if (!project(q, &i0, &j0)) return {};
        std::vector<int> best = {0, 0, 0};
        int score = -1;
        for (int j = std::max(0, j0 - r); j <= std::min(h - 1, j0 + r); j++)
            for (int i = std::max(0, i0 - r); i <= std::min(w - 1, i0 + r); i++) {
                const unsigned char* c = at(i, j);
                const int s = channel < 0 ? c[0] + c[1] + c[2] : 2 * c[channel] - c[(channel + 1) % 3] - c[(channel + 2) % 3];
                if (s > score) {
                    score = s;
                    best = {c[0], c[1], c[2]};
                }
            }
        return best;
    }
    void save(const char* name) const
    {
        PICT_save(name, w, h, px);
    }
    static float tip(int part, char axis) { return get_el_base_loc(0, part, veh[0].els[part] * 1.01f, axis); }
};

// By day: paint where the fuselage and the wing project, sky well above them; the
// ailerons at 20 degrees change pixels at the wing's trailing edge and none on the
// fuselage; the gear legs and wheels stand under the aircraft.
TEST_F(Larkspur, ByDayPaintAileronsAndGear)
{
    const veh_struct& v = veh[0];
    draw(false, false);
    const std::vector<unsigned char> ground = px;
    draw(false);
    save("larkspur_day");
    const std::vector<unsigned char> plain = px;
    const float wing_z = v.Zarm[8] + 0.25f * v.Croot[8];
    struct spot { const char* what; float x, y, z; bool painted; };
    const spot spots[] = {
        {"the fuselage's side", -0.6f, 0.0f, 0.0f, true},
        {"the tail cone", -0.3f, 0.0f, 4.0f, true},
        {"the left wing's top", 0.5f * tip(8, 'X'), 0.5f * (v.Yarm[8] + tip(8, 'Y')) + 0.05f, wing_z, true},
        {"3 m above the wing", 0.0f, v.Yarm[8] + 3.0f, 0.0f, false},
        {"ahead of the nose", 0.0f, 0.0f, -7.0f, false},
    };
    for (const spot& k : spots) {
        const unsigned char* c = at_acf(k.x, k.y, k.z);
        ASSERT_NE(c, nullptr) << k.what;
        EXPECT_EQ(!equal(c, same(ground, c)), k.painted) << k.what;
    }

    // ailerons
    for (int part : {8, 9}) flt[0].ail1_def[part] = 20.0f;
    draw(false);
    save("larkspur_ailerons");
    long changed = 0;
    for (size_t i = 0; i < px.size(); i += 3)
        if (abs(px[i] - plain[i]) + abs(px[i + 1] - plain[i + 1]) + abs(px[i + 2] - plain[i + 2]) > 12) changed++;
    EXPECT_GT(changed, 30) << "the ailerons' trailing edges moved";
    for (float z : {-1.0f, 0.5f, 2.0f, 4.0f})
        for (float y : {-0.4f, -0.2f}) {
            float q[3];
            world(-0.6f, y, z, q);
            int i, j;
            if (!project(q, &i, &j)) continue;
            const size_t k = ((size_t)j * w + i) * 3;
            EXPECT_EQ(px[k] + px[k + 1] + px[k + 2], plain[k] + plain[k + 1] + plain[k + 2]) << "fuselage at z " << z;
        }
    for (int part : {8, 9}) flt[0].ail1_def[part] = 0.0f;

    // the gear: remove it and the pixels under the aircraft change
    for (int g : {67, 68}) {
        const float x = v.gear_xnodef[g], y = v.gear_ynodef[g], z = v.gear_znodef[g];
        const unsigned char* wheel = at_acf(x, y, z);
        ASSERT_NE(wheel, nullptr);
        const int before = wheel[0] + 2 * wheel[1] + 3 * wheel[2];
        veh[0].part_eq[g] = 0;
        draw(false);
        const unsigned char* bare = at_acf(x, y, z);
        EXPECT_GT(abs(bare[0] + 2 * bare[1] + 3 * bare[2] - before), 30) << "wheel of leg " << g;
        veh[0].part_eq[g] = 1;
    }
}

// The drag chute out behind the tail: its open canopy covers the sky where it projects,
// and its riser runs back from the attachment point.
TEST_F(Larkspur, OpenChuteBehindTheAircraft)
{
    draw(false);
    const std::vector<unsigned char> plain = px;
    veh[0].chute_area = 0.5f;   // R 0.4 m: lines of 1.6 m, the canopy's centre 2.4 m beyond the point
    veh[0].chute_Y = 0.0f;
    veh[0].chute_Z = 5.0f;
    set.chute_on = 1;
    set.chute_deploy_rat = 1.0f;
    set.chute_vector_wrl[0] = set.chute_vector_wrl[1] = 0.0f;
    set.chute_vector_wrl[2] = 1.0f;   // streaming straight aft
    draw(false, true, SCN_plot_chute);
    save("larkspur_chute");
    for (const float y : {-0.2f, 0.0f, 0.2f}) {
        const unsigned char* c = at_acf(0.0f, y, 7.6f);
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(equal(c, same(plain, c))) << "the canopy at " << y;
    }
    const unsigned char* beyond = at_acf(0.0f, 0.0f, 8.4f);
    ASSERT_NE(beyond, nullptr);
    EXPECT_TRUE(equal(beyond, same(plain, beyond))) << "nothing past the crown";
    set.chute_on = 0;
    veh[0].chute_area = 0.0f;
}

// The propeller, turned toward the camera: the blades while slow, then one darker
// translucent disc over the sky at 200 rad/s.
TEST_F(Larkspur, BladesThenADisc)
{
    flt_struct& f = flt[0];
    veh_struct& v = veh[0];
    f.psi = 300.0f;
    f.sin_psi = sinf(300.0f * (float)d2r);
    f.cos_psi = cosf(300.0f * (float)d2r);
    const float R = 0.8f * fabsf(v.element_len[0]) * (float)v.els[0];
    std::vector<const unsigned char*> ring;
    // the same picture without blades or disc: fast, and no thrust point to draw a disc at
    f.POINT_tac_rad[0] = 200.0f;
    v.num_thrustpoints = 0;
    draw(false);
    const std::vector<unsigned char> bare = px;
    v.num_thrustpoints = 1;
    for (int a = 0; a < 360; a += 10) {
        const float s = sinf(a * (float)d2r), c = cosf(a * (float)d2r);
        ring.push_back(at_acf(v.Xarm[0] + R * s, v.Yarm[0] + R * c, v.Zarm[0]));
        ASSERT_NE(ring.back(), nullptr);
    }

    f.POINT_tac_rad[0] = 10.0f;
    draw(false);
    save("larkspur_blades");
    int blade = 0, clear = 0;
    for (const unsigned char* c : ring) (equal(c, same(bare, c)) ? clear : blade)++;
    EXPECT_GT(blade, 0) << "the blades show";
    EXPECT_GT(clear, 18) << "and what lies behind shows between them";

    f.POINT_tac_rad[0] = 200.0f;
    draw(false);
    save("larkspur_disc");
    for (const unsigned char* c : ring) {
        const unsigned char* b = same(bare, c);
        const int lit = c[0] + c[1] + c[2], behind = b[0] + b[1] + b[2];
        EXPECT_LT(lit, behind * 0.97f) << "darker over the whole disc";
        EXPECT_GT(lit, behind * 0.7f) << "yet what lies behind shows through";
    }
}

// At night with the navigation lights on: red at the left tip, green at the right,
// white at the tail; on a strobe frame white at both tips.
TEST_F(Larkspur, NightLightsAndTheStrobe)
{
    flt_struct& f = flt[0];
    f.nav_lite = 1;
    draw(true);
    save("larkspur_night");
    const std::vector<int> red = brightest_near(tip(8, 'X'), tip(8, 'Y'), tip(8, 'Z'), 6, 0);
    const std::vector<int> green = brightest_near(tip(9, 'X'), tip(9, 'Y'), tip(9, 'Z'), 6, 1);
    const std::vector<float> tl(veh[0].taillite_xyz, veh[0].taillite_xyz + 3);
    const std::vector<int> tail = brightest_near(tl[0], tl[1], tl[2], 6);
    ASSERT_EQ(red.size(), 3u);
    ASSERT_EQ(green.size(), 3u);
    ASSERT_EQ(tail.size(), 3u);
    EXPECT_GT(red[0], red[1] + 60);
    EXPECT_GT(red[0], red[2] + 60);
    EXPECT_GT(green[1], green[0] + 60);
    EXPECT_GT(green[1], green[2] + 60);
    EXPECT_GT(std::min({tail[0], tail[1], tail[2]}), 150) << "white tail light";

    f.str_lite = 1;
    f.str_inflash = 1;
    draw(true);
    save("larkspur_strobe");
    for (int part : {8, 9}) {
        const std::vector<int> c = brightest_near(tip(part, 'X'), tip(part, 'Y'), tip(part, 'Z'), 6);
        ASSERT_EQ(c.size(), 3u);
        EXPECT_GT(std::min({c[0], c[1], c[2]}), 170) << "white flash at tip " << part;
    }
}

// The visible math at level 1: a green line forward from the thrust point.
TEST_F(Larkspur, ThrustLine)
{
    flt_struct& f = flt[0];
    scn.vis_math_level = 1;
    scn.vis_scale = 0.002f;
    f.force_XYZ[0][0][0] = 0.0f;
    f.force_XYZ[0][0][1] = 0.0f;
    f.force_XYZ[0][0][2] = -2000.0f;   // 4 m ahead
    draw(false);
    save("larkspur_thrust");
    const float* t = f.POINT_XYZ[0];
    const std::vector<int> g = brightest_near(t[0], t[1], t[2] - 3.0f, 4, 1);
    ASSERT_EQ(g.size(), 3u);
    EXPECT_GT(g[1], 200);
    EXPECT_LT(g[0], 100);
    EXPECT_LT(g[2], 100);
    scn.vis_math_level = 0;
    draw(false);
    const std::vector<int> none = brightest_near(t[0], t[1], t[2] - 3.0f, 4, 1);
    EXPECT_FALSE(none[1] > 200 && none[0] < 100) << "no line at level 0";
}

// The cockpit pass in the forward view of an aircraft that asks for its geometry there:
// the nose is drawn over whatever the scene left nearer in the depth buffer.
TEST_F(Larkspur, CockpitPassDrawsTheNose)
{
    veh[0].draw_geo_frnt_views = 1;
    ren.view_type_act = 1500;
    ren.view_is_external = 0;
    ren.cock_the = -20.0f;   // looking down over the nose
    ren.cock_psi = 0.0f;
    const float la[4] = {0.45f, 0.45f, 0.45f, 1}, ld[4] = {0.6f, 0.6f, 0.6f, 1}, pos[4] = {-0.4f, 1.0f, 0.3f, 0.0f};
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_AMBIENT, la);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, ld);
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    glEnable(GL_COLOR_MATERIAL);
    ren.off_lat_deg = ren.off_lat_rat = 0.0f;
    mnw.x1_rat = -0.5f;
    mnw.x2_rat = 0.5f;
    mnw.y1_rat = -0.375f;
    mnw.y2_rat = 0.375f;
    mnw.x1_pix = mnw.y1_pix = 0.0f;
    mnw.x_off = 0;
    mnw.xy_scale = 1.0f;
    mnw.x2_pix = (float)w;
    mnw.y2_pix = (float)h;
    // a red wall right in front of the eye, nearest in the depth buffer
    glViewport(0, 0, w, h);
    glClearColor(1, 0, 0, 1);
    glClearDepth(0.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
    APPLICATION_fill_screen();
    glFinish();
    px.assign((size_t)w * h * 3, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    save("larkspur_cockpit");
    long drawn = 0;
    for (int j = 0; j < h / 2; j++)
        for (int i = w / 4; i < 3 * w / 4; i++) {
            const unsigned char* c = at(i, j);
            if (!(c[0] == 255 && c[1] == 0 && c[2] == 0)) drawn++;
        }
    EXPECT_GT(drawn, (long)w * h / 40) << "the nose and the aircraft's shadow below the view's middle";
}
}  // namespace
