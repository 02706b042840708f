// Beams, round sprites and blast marks under Xvfb: where they land and in which colours
// (read back through feedback mode), and the pixels they leave in a view from above; the
// blast smoke goes up once a frame.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include "render/world_frame.h"
#include "scene/scene_layers.h"
#include "scene/weapons.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/scene/gl_feedback.h"
#include "world/world_lists.h"

namespace {

constexpr float kPi = 3.14159265f;

struct WeaponsDrawn : Drawn {
    void SetUp() override
    {
        Drawn::SetUp();
        set.numacf = 2;
        ren.current_alpha = 1.0f;
        ren.night_vision_on = 0;
        vec_bro.clear();
        vec_puf.clear();
        for (flt_struct& f : flt) f.cos_psi = f.cos_the = f.cos_phi = 1.0f;
    }
    static void attitude(int p, float psi, float the)
    {
        flt[p].sin_psi = sinf(psi * kPi / 180), flt[p].cos_psi = cosf(psi * kPi / 180);
        flt[p].sin_the = sinf(the * kPi / 180), flt[p].cos_the = cosf(the * kPi / 180);
    }
    static wpn_struct& put(int p, int w, int type, int mode, float x, float y, float z)
    {
        wpn_struct& s = veh[p].wpn[w];
        s.type = type;
        s.action_mode = mode;
        s.free_flyer = type > 4;
        s.x = x, s.y = y, s.z = z;
        return s;
    }
    static vec_bro_struct round_at(float x, float y, float z, int type = 3)
    {
        vec_bro_struct b{};
        b.type = type;
        b.mass = 0.05f;
        b.x = x, b.y = y, b.z = z;
        return b;
    }
    // A view straight down on 40 m by 40 m around the origin, 200 by 200 pixels: north up.
    static void from_above()
    {
        glViewport(0, 0, 200, 200);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-20, 20, -20, 20, -1000, 1000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(90, 1, 0, 0);
        glDisable(GL_CULL_FACE);
        // the layers turn fog on: keep it far beyond this view
        glFogi(GL_FOG_MODE, GL_LINEAR);
        glFogf(GL_FOG_START, 5000);
        glFogf(GL_FOG_END, 10000);
    }
    static px_struct at(float x, float z) { return pixel((int)((x + 20) * 5), (int)((-z + 20) * 5)); }
    static std::vector<fb_prim> of_kind(const std::vector<fb_prim>& all, int kind)
    {
        std::vector<fb_prim> out;
        for (const fb_prim& q : all)
            if (q.kind == kind) out.push_back(q);
        return out;
    }
    // The quads drawn: feedback hands each back as two triangles, joined again here.
    static std::vector<fb_prim> quads(const std::vector<fb_prim>& all)
    {
        const std::vector<fb_prim> tris = of_kind(all, 3);
        std::vector<fb_prim> out;
        for (size_t k = 0; k + 1 < tris.size(); k += 2) {
            fb_prim q{3, tris[k].v};
            q.v.insert(q.v.end(), tris[k + 1].v.begin(), tris[k + 1].v.end());
            out.push_back(q);
        }
        return out;
    }
    static bool has_corner(const fb_prim& q, float x, float y, float z, float s, float t)
    {
        for (const fb_vertex& v : q.v)
            if (fabsf(v.x - x) < 0.01f && fabsf(v.y - y) < 0.01f && fabsf(v.z - z) < 0.01f && fabsf(v.s - s) < 1e-4f &&
                fabsf(v.t - t) < 1e-4f)
                return true;
        return false;
    }
};

TEST_F(WeaponsDrawn, BeamsRunRedAlongTheAircraftsHeadingAndPitch)
{
    attitude(0, 90, 30);
    put(0, 2, 1, 0, 10, 5, -20).las_range = 50;
    veh[0].wpn[2].gun_del_psi_deg_now = 40;   // the bore does not steer the beam
    put(1, 7, 2, 1, -30, 0, 10).las_range = 20;   // another aircraft's, trigger held
    put(0, 3, 3, 1, 0, 0, 0).las_range = 50;   // a gun: no beam
    const auto lines = of_kind(FB_capture([] { plot_weapons(); }), 2);
    ASSERT_EQ(lines.size(), 2u);
    const fb_vertex &a = lines[0].v[0], &b = lines[0].v[1];
    EXPECT_NEAR(a.x, 10, 0.01f);
    EXPECT_NEAR(a.y, 5, 0.01f);
    EXPECT_NEAR(a.z, -20, 0.01f);
    EXPECT_NEAR(b.x, 10 + 50 * cosf(30 * kPi / 180), 0.01f);
    EXPECT_NEAR(b.y, 5 + 25, 0.01f);
    EXPECT_NEAR(b.z, -20, 0.01f);
    EXPECT_NEAR(lines[1].v[1].z, 10 - 20, 0.01f);   // heading north
    EXPECT_NEAR(a.r, 1.0f, 0.01f);
    EXPECT_NEAR(a.g, 0.2f, 0.01f);
    EXPECT_NEAR(a.b, 0.2f, 0.01f);
    EXPECT_NEAR(a.a, 0.5f, 0.01f);
    ren.night_vision_on = 1;
    const auto green = of_kind(FB_capture([] { plot_weapons(); }), 2);
    ASSERT_EQ(green.size(), 2u);
    EXPECT_NEAR(green[0].v[0].r, 0.0f, 0.01f);
    EXPECT_NEAR(green[0].v[0].g, 1.0f, 0.01f);   // 1.4 held to 1
    EXPECT_NEAR(green[0].v[0].b, 0.0f, 0.01f);
}

TEST_F(WeaponsDrawn, EveryLiveRoundIsASpriteFacingTheCamera)
{
    vec_bro = {round_at(5, 2, -30), round_at(0, 0, 0), round_at(-8, 1, -40, 4)};
    vec_bro[1].type = 0;   // free
    const auto sprites = quads(FB_capture([] { plot_weapons(); }));
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(o_tex[0], 225);
    const float corner[4][4] = {{-1.5f, -1.5f, 0, 0}, {-1.5f, 1.5f, 0, 0.5f}, {1.5f, 1.5f, 0.25f, 0.5f}, {1.5f, -1.5f, 0.25f, 0}};
    for (int k = 0; k < 4; k++)
        EXPECT_TRUE(has_corner(sprites[0], 5 + corner[k][0], 2 + corner[k][1], -30, corner[k][2], corner[k][3])) << k;
    // looking east and 20 deg down, the square stands across that line of sight
    ren.final_psi = 90;
    ren.final_the = -20;
    const auto turned = quads(FB_capture([] { plot_weapons(); }));
    ASSERT_EQ(turned.size(), 2u);
    const float look[3] = {cosf(20 * kPi / 180), -sinf(20 * kPi / 180), 0};
    for (const fb_vertex& v : turned[1].v) {
        const float d[3] = {v.x + 8, v.y - 1, v.z + 40};
        EXPECT_NEAR(d[0] * look[0] + d[1] * look[1] + d[2] * look[2], 0.0f, 0.01f);
        EXPECT_NEAR(sqrtf(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]), 1.5f * sqrtf(2), 0.01f);
    }
    vec_bro.clear();
    o_tex[0] = -1;
    FB_capture([] { plot_weapons(); });
    EXPECT_EQ(o_tex[0], 225);   // the sprite state is set with no rounds at all
}

TEST_F(WeaponsDrawn, BlastMarksUnderTheUsersSpentStoresSizedByTheirWarheads)
{
    struct { int p, mode; float warhead; int drawn; float half; } cases[] = {
        {0, 2, 1, 1, 1}, {0, 2, 27, 1, 2.9672f}, {0, 2, 0, 1, 0}, {0, 1, 27, 0, 0}, {1, 2, 27, 0, 0},
    };
    for (int k = 0; k < 5; k++)
        put(cases[k].p, k, 22, cases[k].mode, 30.0f * (k + 1), 0, -10).fuel_warhead_mass_max = cases[k].warhead;
    put(0, 10, 22, 2, NAN, 0, 0).fuel_warhead_mass_max = 5;   // never drawn
    // Seen from above, so that the polygon offset leaves the depths alone: eye x east, y north, z up.
    const auto marks = quads(FB_capture([] {
        glRotatef(90, 1, 0, 0);
        plot_explosions();
    }));
    ASSERT_EQ(marks.size(), 3u);   // the user's three spent stores, one of size 0
    for (int k = 0; k < 3; k++) {
        const float h = cases[k].half, x = 30.0f * (k + 1);
        EXPECT_NEAR(FB_half_width(marks[k]), h, 1e-3f) << k;
        if (h == 0) continue;
        // flat on the ground, the image's corners at the square's
        EXPECT_TRUE(has_corner(marks[k], x - h, 10 - h, 0, 0, 0)) << k;
        EXPECT_TRUE(has_corner(marks[k], x - h, 10 + h, 0, 0, 1)) << k;
        EXPECT_TRUE(has_corner(marks[k], x + h, 10 + h, 0, 1, 1)) << k;
        EXPECT_TRUE(has_corner(marks[k], x + h, 10 - h, 0, 1, 0)) << k;
    }
}

TEST_F(WeaponsDrawn, TheMarkIsBlackFromAboveAndItsSmokeRisesOnceAFrame)
{
    put(0, 4, 22, 2, 5, 0, -5).fuel_warhead_mass_max = 125;   // 4.9 m across each way
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    from_above();
    mnw.puff1 = 1;
    dome_dt = 0.0f;   // a later render of the frame
    plot_explosions();
    EXPECT_TRUE(vec_puf.empty());
    const px_struct in = at(5, -5), edge_in = at(9.5f, -9.5f), out = at(-5, 5), past = at(5, 5);
    EXPECT_LT(in.r + in.g + in.b, 30);
    EXPECT_LT(edge_in.r + edge_in.g + edge_in.b, 30);
    EXPECT_GT(out.r + out.g + out.b, 700);
    EXPECT_GT(past.r + past.g + past.b, 700);
    dome_dt = 0.02f;   // the frame's first render
    plot_explosions();
    ASSERT_EQ(vec_puf.size(), 1u);
    EXPECT_EQ(vec_puf[0].s_color, 14);
    EXPECT_GT(vec_puf[0].s_vy, 0.0f);
    mnw.puff1 = 0;
    plot_explosions();
    EXPECT_EQ(vec_puf.size(), 1u);
}

TEST_F(WeaponsDrawn, RoundsAndBeamsShowFromAbove)
{
    vec_bro = {round_at(-10, 0, 10)};
    put(0, 1, 1, 0, -15, 0, -15.1f).las_range = 30;   // east along a row of pixel centres
    attitude(0, 90, 0);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);   // the layers leave depth writes off, and a clear obeys the mask
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    from_above();
    ren.final_the = -90;   // the camera looks down: the sprites lie flat
    plot_weapons();
    const px_struct beam = at(0, -15.1f), off_beam = at(0, -12);
    EXPECT_GT(beam.r, 100);
    EXPECT_LT(beam.g, beam.r / 2);
    EXPECT_EQ(off_beam.r + off_beam.g + off_beam.b, 0);
    // The light texture is not loaded here: the sprite shows as a plain white square.
    const px_struct round = at(-10, 10), beside = at(-13, 10);
    EXPECT_GT(round.r + round.g + round.b, 600);
    EXPECT_EQ(beside.r + beside.g + beside.b, 0);
}

}   // namespace
