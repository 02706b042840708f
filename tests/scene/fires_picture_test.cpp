// The fire line under Xvfb, read back through feedback mode: one upright sprite per
// burning fire inside the ground cone, its animation frame, and the smoke once a frame.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "graphics2d/texture.h"
#include "render/world_frame.h"
#include "scene/fires.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/scene/gl_feedback.h"
#include "world/world_lists.h"

namespace {

struct FiresDrawn : Drawn {
    void SetUp() override
    {
        Drawn::SetUp();
        memset(&scn, 0, sizeof scn);
        scn.fire_avail = 1;
        for (int i = 0; i < SCN_FIRES; i++) {
            scn.fire_on[i] = 1;
            scn.firexyz[i][0] = 0.0f, scn.firexyz[i][2] = -100.0f;   // the site ahead of the camera
        }
        atm.set_wind_dir_mag[0] = 270.0f;   // the line heads north, away from the camera
        atm.vis_ground = 20000.0f;
        env.lo_x = env.lo_z = -50000.0f;
        env.hi_x = env.hi_z = 50000.0f;
        dis_fog_avail = 0;
        ren.final_psi = 0.0f;
        ren.view_xyz[0] = ren.view_xyz[1] = ren.view_xyz[2] = 0.0f;
        cone_to(-5000.0f);
        mnw.totl_time = 0.0f;
        mnw.puff10 = 0;
        dome_dt = 0.0f;
        vec_puf.clear();
    }
    // a ground cone from the camera's line reaching north to z far
    static void cone_to(float far)
    {
        ren.x0_cone_ground = -1000.0f, ren.z0_cone_ground = 0.0f;
        ren.x1_cone_ground = -1000.0f, ren.z1_cone_ground = far;
        ren.x2_cone_ground = 1000.0f, ren.z2_cone_ground = far;
        ren.x3_cone_ground = 1000.0f, ren.z3_cone_ground = 0.0f;
    }
    // the sprites drawn: two triangles each
    static std::vector<fb_prim> sprites()
    {
        std::vector<fb_prim> tris;
        for (const fb_prim& p : FB_capture([] { plot_fires(); }))
            if (p.kind == 3) tris.push_back(p);
        return tris;
    }
};

TEST_F(FiresDrawn, EachBurningFireInViewIsOneUprightSprite)
{
    const auto all = sprites();
    ASSERT_EQ(all.size(), 20u);
    for (const fb_prim& t : all)
        for (const fb_vertex& v : t.v) {
            EXPECT_TRUE(fabsf(v.y) < 0.01f || fabsf(v.y - 52.5f) < 0.01f) << v.y;   // 52.5 m tall on the surface
            EXPECT_LE(fabsf(v.x), 40.0f + 35.0f + 0.01f);
        }
    scn.fire_on[3] = scn.fire_on[7] = 0;
    EXPECT_EQ(sprites().size(), 16u);
    EXPECT_EQ(scn.fire_on[3], 0);   // put out stays out
    // the cone ending 300 m out (100 m buffer): only the fires within 400 m of the camera
    FIRE_place();
    int near = 0;
    for (int i = 0; i < SCN_FIRES; i++) near += scn.fire_on[i] && scn.firexyz[i][2] >= -400.0f;
    cone_to(-300.0f);
    EXPECT_EQ(sprites().size(), 2u * (size_t)near);
    EXPECT_LT(near, 8);
}

TEST_F(FiresDrawn, SpritesShowTheirFrameAndFaceTheCameraHeading)
{
    for (int i = 1; i < SCN_FIRES; i++) scn.fire_on[i] = 0;   // the site alone
    mnw.totl_time = 0.35f;
    const auto s = sprites();
    ASSERT_EQ(s.size(), 2u);
    float tmin = 1, tmax = 0, xmin = 1e9f, xmax = -1e9f;
    for (const fb_prim& t : s)
        for (const fb_vertex& v : t.v) {
            tmin = fminf(tmin, v.t), tmax = fmaxf(tmax, v.t);
            xmin = fminf(xmin, v.x), xmax = fmaxf(xmax, v.x);
        }
    EXPECT_NEAR(tmin, (float)FIRE_frame(0) / 12.0f, 1e-4f);
    EXPECT_NEAR(tmax - tmin, 1.0f / 12.0f, 1e-3f);
    EXPECT_NEAR(xmax - xmin, 70.0f, 0.01f);
    // camera heading east: in the unturned frame the sprite now spans z, not x
    ren.final_psi = 90.0f;
    float zmin = 1e9f, zmax = -1e9f;
    for (const fb_prim& t : sprites())
        for (const fb_vertex& v : t.v) zmin = fminf(zmin, v.z), zmax = fmaxf(zmax, v.z);
    EXPECT_NEAR(zmax - zmin, 70.0f, 0.01f);
}

TEST_F(FiresDrawn, SmokeOnlyInTheFramesFirstRender)
{
    mnw.puff10 = 1;
    sprites();
    EXPECT_TRUE(vec_puf.empty());
    dome_dt = 0.02f;
    sprites();
    EXPECT_EQ(vec_puf.size(), 1u);
}

// By day from 100 m south of the site at its foot: the flames' pixels where the line
// stands, black above it, and black where it stood once every fire is out.
TEST_F(FiresDrawn, TheLineByDayInPixels)
{
    ASSERT_EQ(OGL_texbmp(TEX_UPLOAD, 207, -110, "world:fire:fire.bmp"), 1);
    const int W = 200;
    const float k = 0.5f, eye_z = 100.0f;
    auto frame = [&] {
        glViewport(0, 0, W, W);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-k, k, -k, k, 1.0, 10000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0.0f, 0.0f, -eye_z);
        glFogi(GL_FOG_MODE, GL_LINEAR);
        glFogf(GL_FOG_START, 5000);
        glFogf(GL_FOG_END, 10000);
        glDepthMask(GL_TRUE);
        clear_black();
        plot_fires();
        glFinish();
        // the brightest pixel over the site fire's sprite, 70 m wide and 52.5 m tall at 200 m
        int best = 0;
        for (int y = W / 2; y < (int)((0.5f + 0.5f * 52.5f / 200.0f / k) * W); y++)
            for (int x = (int)((0.5f - 0.5f * 35.0f / 200.0f / k) * W); x < (int)((0.5f + 0.5f * 35.0f / 200.0f / k) * W); x++) {
                const px_struct p = pixel(x, y);
                best = std::max(best, p.r + p.g + p.b);
            }
        return best;
    };
    EXPECT_GT(frame(), 300) << "flames";
    std::vector<unsigned char> shot((size_t)W * W * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, W, W, GL_RGB, GL_UNSIGNED_BYTE, shot.data());
    PICT_save("fires_by_day", W, W, shot);
    for (int x = 0; x < W; x += 10) {
        const px_struct p = pixel(x, (int)(0.85f * W));   // 70 m up at 200 m: above every flame
        EXPECT_EQ(p.r + p.g + p.b, 0) << x;
    }
    for (int& on : scn.fire_on) on = 0;
    EXPECT_EQ(frame(), 0) << "put out";
}

}  // namespace
