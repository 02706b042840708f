// The aircraft lights under Xvfb, read back through feedback mode: the lights and their
// colours and sizes, the user's electrical supply for every aircraft, the strobe, the
// choice of wing pair and fins for the tip lights, and the beacons' phase per slot.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstring>
#include "scene/plane_lights.h"
#include "graphics2d/texture.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/scene/geo_fixture.h"
#include "tests/scene/gl_feedback.h"

namespace {

constexpr float AHEAD = 30.0f;   // m from the camera to the aircraft

struct lit { float x, y, z, r, g, b, a, half; bool strobe; };

struct PlaneLights : Drawn {
    void SetUp() override
    {
        Drawn::SetUp();
        GEO_fix_plane();
        ren.zoom_act = 1.0f;
        ren.current_alpha = 1.0f;
        ren.night_vision_on = 0;
        ren.final_psi = ren.final_the = 0.0f;
        for (float& c : ren.view_xyz) c = 0.0f;
        set.battery = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        veh[0].has_navlites = 1;
    }
    static void copy_slot(int p)
    {
        memcpy(&veh[p], &veh[0], sizeof veh[0]);
        memcpy(&flt[p], &flt[0], sizeof flt[0]);
    }
    static void part(int k, float x, float semi, float y = 0.0f, bool fin = false)
    {
        veh_struct& v = veh[0];
        v.part_eq[k] = 1;
        v.els[k] = 2;
        v.element_len[k] = semi / 2.0f;
        v.Xarm[k] = x;
        v.Yarm[k] = y;
        v.Zarm[k] = fin ? 4.0f : 1.0f;
        v.lat_sign[k] = !fin && k % 2 == 0 ? -1.0f : 1.0f;
        flt[0].cos_act_sweep[k] = 1.0f;
        flt[0].cos_act_dihed[k] = fin ? 0.0f : 1.0f;
        flt[0].sin_act_dihed[k] = fin ? 1.0f : 0.0f;
    }
    // the lights of slot p, placed AHEAD m in front of the camera at zero attitude
    static std::vector<lit> lights(int p, int ren_type = 1)
    {
        flt[p].dob_x = flt[p].dob_y = 0.0;
        flt[p].dob_z = -AHEAD;
        const auto prims = FB_capture([&] {
            glTranslatef(0.0f, 0.0f, -AHEAD);
            plot_plane_lites(p, ren_type);
        });
        std::vector<lit> out;
        for (const fb_prim& q : prims) {
            if (q.kind != 3) continue;
            float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f}, s_min = 1.0f;
            for (const fb_vertex& v : q.v) {
                s_min = fminf(s_min, v.s);
                const float c[3] = {v.x, v.y, v.z};
                for (int i = 0; i < 3; i++) lo[i] = fminf(lo[i], c[i]), hi[i] = fmaxf(hi[i], c[i]);
            }
            lit l{0.5f * (lo[0] + hi[0]), 0.5f * (lo[1] + hi[1]), 0.5f * (lo[2] + hi[2]), q.v[0].r, q.v[0].g, q.v[0].b,
                  q.v[0].a, 0.5f * (hi[0] - lo[0]), s_min >= 0.25f - 1e-4f};
            l.z += AHEAD;   // back into the aircraft frame
            // a quad may come back as two triangles: one light each
            bool dup = false;
            for (const lit& o : out) dup |= fabsf(o.x - l.x) < 1e-3f && fabsf(o.y - l.y) < 1e-3f && fabsf(o.z - l.z) < 1e-3f;
            if (!dup) out.push_back(l);
        }
        return out;
    }
    static const lit* at(const std::vector<lit>& ls, float x, float y, float z)
    {
        for (const lit& l : ls)
            if (fabsf(l.x - x) < 0.02f && fabsf(l.y - y) < 0.02f && fabsf(l.z - z) < 0.02f) return &l;
        return nullptr;
    }
};

float half_size(float size, float x, float y, float z)
{
    return size * 0.02f * powf(x * x + y * y + (z - AHEAD) * (z - AHEAD), 0.35f);
}

TEST_F(PlaneLights, EachSwitchedFittedLightHasItsColourSizeAndCell)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.has_lanlite1 = v.has_lanlite2 = v.has_taxilite = v.has_fuserb1 = v.has_fuserb2 = v.has_taillite = 1;
    const float lan1[3] = {-2, -0.5f, 1}, lan2[3] = {2, -0.5f, 1}, taxi[3] = {0, -1, -1}, rb1[3] = {0, 1.7f, 2},
                rb2[3] = {0, 0.3f, 2}, tail[3] = {0, 1, 6};
    memcpy(v.lanlite1_xyz, lan1, sizeof lan1);
    memcpy(v.lanlite2_xyz, lan2, sizeof lan2);
    memcpy(v.lanlite3_xyz, taxi, sizeof taxi);
    memcpy(v.fuserb1_xyz, rb1, sizeof rb1);
    memcpy(v.fuserb2_xyz, rb2, sizeof rb2);
    memcpy(v.taillite_xyz, tail, sizeof tail);
    f.nav_lite = f.bea_lite = f.lan_lite = f.tax_lite = f.str_lite = 1;
    f.bea_alpha = 0.6f;
    mnw.totl_time = 0.3f;
    const float k = flt_seedrand(0.35f, 1.0f, 0);   // every aircraft light's brightness
    const float pulse0 = 0.5f + 0.5f * sinf(4.0f * 0.3f);
    struct Want { float x, y, z, r, g, b, a, size; bool strobe; } want[] = {
        {-2, -0.5f, 1, 1, 1, 1, 1, 4, true}, {2, -0.5f, 1, 1, 1, 1, 1, 4, true}, {0, -1, -1, 1, 1, 1, 1, 4, true},
        {0, 1.7f, 2, 1, 0, 0, pulse0, 2, false}, {0, 0.3f, 2, 1, 0, 0, pulse0, 2, false}, {0, 1, 6, 1, 1, 1, 1, 1.5f, false},
        {-5.55f, 0, 0, 1, 0, 0, 1, 1.5f, false},   // left wing tip, 1 % beyond it
        {5.55f, 0, 0, 0, 1, 0, 1, 1.5f, false},
        {0, 0.5f + 1.515f, 4, 1, 0, 0, 0.6f, 2.5f, false},   // fin tip
    };
    const auto ls = lights(0);
    EXPECT_EQ(ls.size(), std::size(want));
    for (const Want& w : want) {
        const lit* l = at(ls, w.x, w.y, w.z);
        ASSERT_TRUE(l) << "no light at " << w.x << " " << w.y << " " << w.z;
        EXPECT_NEAR(l->r, w.r, 1e-3f);
        EXPECT_NEAR(l->g, w.g, 1e-3f);
        EXPECT_NEAR(l->b, w.b, 1e-3f);
        EXPECT_NEAR(l->a, w.a * k, 2e-3f) << w.x << " " << w.y << " " << w.z;
        EXPECT_NEAR(l->half, half_size(w.size, w.x, w.y, w.z), 2e-3f) << w.x << " " << w.y << " " << w.z;
        EXPECT_EQ(l->strobe, w.strobe);
    }
}

TEST_F(PlaneLights, EveryAircraftFollowsTheUsersSupplyAboveATenth)
{
    struct Case { int battery; float volt; int generator, type; float n1; int failed; bool lit; } cases[] = {
        {1, 1.0f, 0, 4, 0.0f, 0, true},
        {1, 0.1f, 0, 4, 0.0f, 0, false},     // exactly a tenth
        {1, 0.0f, 1, 4, 90.0f, 0, false},    // the battery switch wins over the generators
        {0, 0.0f, 1, 4, 1.5f, 0, false},     // N1 / 15 exactly a tenth
        {0, 0.0f, 1, 4, 3.0f, 0, true},
        {0, 0.0f, 1, 2, 3.0f, 0, true},
        {0, 0.0f, 1, 0, 90.0f, 0, false},    // a piston engine's generator does not count
        {0, 0.0f, 0, 4, 90.0f, 0, false},
        {1, 1.0f, 0, 4, 0.0f, 1, false},     // electrical system failed
    };
    for (const Case& c : cases) {
        set.battery = c.battery;
        set.generator[0] = c.generator;
        veh[0].engn_type[0] = c.type;
        flt[0].ENGN_bat_volt[0] = c.volt;
        flt[0].ENGN_N1_[0] = c.n1;
        flt[0].fail_stat[44] = c.failed ? FLT_FAILED : 0;
        flt[0].nav_lite = 0;   // the user's own lights off: slot 1 shows the supply rule
        copy_slot(1);
        flt[1].nav_lite = 1;
        flt[1].fail_stat[44] = 0;
        flt[1].ENGN_bat_volt[0] = 1.0f;
        EXPECT_EQ(lights(1).size(), c.lit ? 2u : 0u) << c.battery << " " << c.volt << " " << c.type << " " << c.n1;
    }
    flt[0].fail_stat[44] = 0;
    set.battery = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    flt[0].nav_lite = 1;
    EXPECT_EQ(lights(0, 3).size(), 0u) << "the wire frame has no lights";
    EXPECT_EQ(lights(0, 0).size(), 2u) << "a far aircraft has its lights";
}

TEST_F(PlaneLights, TheStrobeFlashesOnBothTipsOnlyWithTheNavigationLights)
{
    flt[0].str_lite = 1;
    flt[0].str_inflash = 1;
    flt[0].nav_lite = 1;
    auto ls = lights(0);
    ASSERT_EQ(ls.size(), 2u);
    for (const lit& l : ls) {
        EXPECT_TRUE(l.strobe);
        EXPECT_NEAR(l.g, 1.0f, 1e-3f);
        EXPECT_NEAR(l.b, 1.0f, 1e-3f);
        EXPECT_NEAR(fabsf(l.x), 5.55f, 0.02f);
        EXPECT_NEAR(l.half, half_size(4.0f, l.x, l.y, l.z), 2e-3f);
    }
    flt[0].nav_lite = 0;
    EXPECT_EQ(lights(0).size(), 0u);
}

TEST_F(PlaneLights, NavigationLightsGoOnTheWingPairThatBeatsThePairBeforeIt)
{
    struct Case { float semi2, semi3; float tip; } cases[] = {
        {0.0f, 0.0f, 5.55f},    // wing 1 alone
        {7.0f, 0.0f, 7.57f},    // wing 2 reaches farther
        {3.0f, 0.0f, 5.55f},    // wing 2 shorter
        {7.0f, 9.0f, 9.59f},    // wing 3 beats wing 2
        {7.0f, 6.0f, 7.57f},    // wing 3 shorter than wing 2
    };
    for (const Case& c : cases) {
        GEO_fix_plane();
        veh[0].has_navlites = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        flt[0].nav_lite = 1;
        if (c.semi2 > 0) part(10, -0.5f, c.semi2), part(11, 0.5f, c.semi2);
        if (c.semi3 > 0) part(12, -0.5f, c.semi3), part(13, 0.5f, c.semi3);
        const auto ls = lights(0);
        ASSERT_EQ(ls.size(), 2u) << c.semi2 << " " << c.semi3;
        const lit* green = at(ls, c.tip, 0, 1);
        const lit* red = at(ls, -c.tip, 0, 1);
        if (c.tip == 5.55f) green = at(ls, c.tip, 0, 0), red = at(ls, -c.tip, 0, 0);
        ASSERT_TRUE(green && red) << c.semi2 << " " << c.semi3;
        EXPECT_NEAR(green->g, 1.0f, 1e-3f);
        EXPECT_NEAR(red->r, 1.0f, 1e-3f);
        EXPECT_NEAR(red->g, 0.0f, 1e-3f);
    }
}

TEST_F(PlaneLights, EqualFinsCarryABeaconEachATallerSecondFinTheOnlyOne)
{
    struct Case { float fin2; int beacons; float y; } cases[] = {
        {1.505f, 2, 2.015f},   // equal within 0.01 m: one on each
        {2.0f, 1, 2.52f},      // the taller second fin alone
        {1.0f, 1, 2.015f},     // a shorter second fin: the first keeps it
    };
    for (const Case& c : cases) {
        GEO_fix_plane();
        flt[0].ENGN_bat_volt[0] = 1.0f;
        veh[0].has_navlites = 1;
        flt[0].bea_lite = 1;
        flt[0].bea_alpha = 1.0f;
        part(18, 0.0f, 1.5f, 0.5f, true);
        part(19, 1.0f, c.fin2, 0.5f, true);
        const auto ls = lights(0);
        EXPECT_EQ((int)ls.size(), c.beacons) << c.fin2;
        for (const lit& l : ls) {
            EXPECT_NEAR(l.r, 1.0f, 1e-3f);
            EXPECT_NEAR(l.g, 0.0f, 1e-3f);
            EXPECT_NEAR(l.half, half_size(2.5f, l.x, l.y, l.z), 2e-3f);
        }
        if (c.beacons == 1) {
            ASSERT_EQ(ls.size(), 1u);
            EXPECT_NEAR(ls[0].y, c.y, 0.02f) << c.fin2;
        }
    }
}

TEST_F(PlaneLights, FuselageBeaconsOfNeighbouringSlotsAre15SecondsApart)
{
    veh[0].has_fuserb1 = 1;
    veh[0].fuserb1_xyz[1] = 2.0f;
    flt[0].bea_lite = 1;
    veh[0].has_navlites = 0;
    copy_slot(1);
    copy_slot(2);
    for (float t : {0.1f, 0.7f, 2.3f}) {
        mnw.totl_time = t + 1.5f;
        const auto a0 = lights(0), a1 = lights(1);
        mnw.totl_time = t;
        const auto b1 = lights(1), b2 = lights(2);
        ASSERT_TRUE(a0.size() == 1 && a1.size() == 1 && b1.size() == 1 && b2.size() == 1);
        EXPECT_NEAR(b1[0].a, a0[0].a, 2e-3f) << t;
        EXPECT_NEAR(b2[0].a, a1[0].a, 2e-3f) << t;
    }
}

TEST_F(PlaneLights, AtNightTheTipsGlowRedOnTheLeftGreenOnTheRight)
{
    ASSERT_TRUE(OGL_texbmp(TEX_UPLOAD, 225, -110, "world:lites:lights.bmp"));
    veh[0].has_taillite = 1;
    veh[0].taillite_xyz[1] = 1.0f;
    veh[0].taillite_xyz[2] = 6.0f;
    flt[0].nav_lite = 1;
    flt[0].dob_z = -10.0;   // 10 m ahead of a camera behind it
    const int W = 400, H = 300;
    glViewport(0, 0, W, H);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.1333, 0.1333, -0.1, 0.1, 0.1, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 1e5f);
    glFogf(GL_FOG_END, 2e5f);
    glDepthMask(GL_TRUE);
    clear_black();
    glTranslatef(0.0f, 0.0f, -10.0f);
    plot_plane_lites(0, 1);
    std::vector<unsigned char> px((size_t)W * H * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    int red_left = 0, green_right = 0, white_middle = 0, wrong_side = 0;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            const unsigned char* c = &px[((size_t)y * W + x) * 4];
            const bool red = c[0] > 60 && c[0] > 2 * c[1] && c[0] > 2 * c[2];
            const bool green = c[1] > 60 && c[1] > 2 * c[0] && c[1] > 2 * c[2];
            const bool white = c[0] > 60 && c[1] > 60 && c[2] > 60;
            if (red && x < W / 3) red_left++;
            if (green && x > 2 * W / 3) green_right++;
            if (white && x > W / 3 && x < 2 * W / 3) white_middle++;
            if ((red && x > W / 3) || (green && x < 2 * W / 3) || (white && (x < W / 3 || x > 2 * W / 3))) wrong_side++;
        }
    EXPECT_GT(red_left, 0);   // small halos this near: 0.15 m across at 10 m
    EXPECT_GT(green_right, 0);
    EXPECT_GT(white_middle, 0);
    EXPECT_EQ(wrong_side, 0);
}

}  // namespace
