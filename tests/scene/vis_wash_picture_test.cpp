// The wash tube under Xvfb: which frames and links are drawn (read back through feedback
// mode), their colour by age, the paused tube drawn and unchanged, and its pixels from
// above.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstring>
#include <vector>

#include "render/world_frame.h"
#include "scene/scene_layers.h"
#include "scene/vis_wash.h"
#include "shell/HL_TYPES.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/scene/gl_feedback.h"
#include "world/world_lists.h"

namespace {

struct WashDrawn : Drawn {
    void SetUp() override
    {
        Drawn::SetUp();
        memset(&scn, 0, sizeof scn);
        scn.vis_math_level = 5;
        veh[0].num_engines = veh[0].num_thrustpoints = 1;
        veh[0].engn_type[0] = 4;
        veh[0].Xarm[0] = 0.0f;   // no roll: the frames stay square to the axes
        env.lo_x = env.lo_z = -5000.0f;
        env.hi_x = env.hi_z = 5000.0f;
        atm.wind_X_msc = atm.wind_Y_msc = atm.wind_Z_msc = 0.0f;
        flt[0].terrain_y_cg = -1000.0f;
        ren.current_alpha = 1.0f;
        ren.night_vision_on = 0;
        mnw.paused = 0;
        dome_dt = 0.0f;
    }
    // n particles of half-size s heading north from (0, y, z0), every 8 m, all aged to
    // the given share of their 2 s life
    static void tube(int n, float s, float y, float z0, float q)
    {
        for (int k = 0; k < n; k++) spawn_vis_wash(0.0f, y, z0 - 8.0f * (float)k, 0, 0, 0, s, 0.0f, 2.0f, 0);
        for (int k = 0; k < n; k++) {
            scn.cont_size[0][k] = s;
            scn.cont_phirad[0][k] = 0.0f;
        }
        WASH_update(1e-4f);   // corners rebuilt square
        for (int k = 0; k < n; k++) scn.cont_age[0][k] = q * 2.01f;
    }
    static std::vector<fb_prim> lines(const std::vector<fb_prim>& all)
    {
        std::vector<fb_prim> out;
        for (const fb_prim& p : all)
            if (p.kind == 2) out.push_back(p);
        return out;
    }
};

TEST_F(WashDrawn, EachParticleLinkedToALiveNextIsAFrameAndFourLinks)
{
    tube(3, 2.0f, 0.0f, -20.0f, 0.5f);
    const auto l = lines(FB_capture([] { plot_vis_wash(); }));
    ASSERT_EQ(l.size(), 16u);   // two linked particles: 4 frame edges and 4 links each; the newest none
    for (const fb_prim& p : l)
        for (const fb_vertex& v : p.v) {
            EXPECT_NEAR(fabsf(v.x), 2.0f, 1e-3f);
            EXPECT_NEAR(fabsf(v.y), 2.0f, 1e-3f);
            EXPECT_NEAR(v.r, 1.0f, 0.01f);
            EXPECT_NEAR(v.g, 1.0f - 0.5f, 0.01f);
            EXPECT_NEAR(v.b, 0.0f, 0.01f);
            EXPECT_NEAR(v.a, 0.25f * (1.04f - 0.5f), 0.01f);
        }
    ren.night_vision_on = 1;
    const auto g = lines(FB_capture([] { plot_vis_wash(); }));
    ASSERT_FALSE(g.empty());
    EXPECT_NEAR(g[0].v[0].r, 0.0f, 0.01f);
    EXPECT_NEAR(g[0].v[0].g, 1.0f, 0.01f);
}

TEST_F(WashDrawn, YoungParticlesFadeIn)
{
    tube(2, 2.0f, 0.0f, -20.0f, 0.02f);
    const auto l = lines(FB_capture([] { plot_vis_wash(); }));
    ASSERT_EQ(l.size(), 8u);
    EXPECT_NEAR(l[0].v[0].a, 0.25f * 25.0f * 0.02f, 0.01f);
}

TEST_F(WashDrawn, PausedTubeIsDrawnAndUnchanged)
{
    tube(4, 2.0f, 0.0f, -20.0f, 0.3f);
    mnw.paused = 1;
    dome_dt = 0.05f;
    static scn_struct before;
    before = scn;
    const auto l = lines(FB_capture([] { plot_vis_wash(); }));
    EXPECT_EQ(l.size(), 24u);
    EXPECT_EQ(memcmp(&before, &scn, sizeof scn), 0);
    mnw.paused = 0;
    FB_capture([] { plot_vis_wash(); });
    EXPECT_NE(memcmp(&before, &scn, sizeof scn), 0);   // the frame's first render steps it
}

TEST_F(WashDrawn, TubeSeenFromAbove)
{
    tube(3, 5.0f, -10.0f, 4.0f, 0.04f);   // frames at z 4, -4, -12; brightest age
    glViewport(0, 0, 200, 200);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-20, 20, -20, 20, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(90, 1, 0, 0);
    glFogi(GL_FOG_MODE, GL_LINEAR);   // the layers may turn fog on: keep it far beyond this view
    glFogf(GL_FOG_START, 5000);
    glFogf(GL_FOG_END, 10000);
    glDepthMask(GL_TRUE);   // so the clear reaches the depth buffer too
    clear_black();
    plot_vis_wash();
    const auto brightest = [](float x, float z) {
        int best = 0;
        for (int dx = -2; dx <= 2; dx++)
            for (int dz = -2; dz <= 2; dz++) {
                const px_struct p = pixel((int)((x + 20) * 5) + dx, (int)((-z + 20) * 5) + dz);
                if (p.b < 20 && p.r > best) best = p.r;
            }
        return best;
    };
    EXPECT_GT(brightest(5.0f, -8.0f), 40);    // a link along the east side
    EXPECT_GT(brightest(-5.0f, -8.0f), 40);   // and the west
    EXPECT_GT(brightest(0.0f, 4.0f), 40);     // the first frame, edge-on from above
    // The first particle after the gap has heading 0, the next faces its step north
    // (180): the first links cross over the tube's middle.
    EXPECT_GT(brightest(0.0f, 0.0f), 40);
    EXPECT_EQ(brightest(0.0f, -8.0f), 0);     // inside the tube
    EXPECT_EQ(brightest(0.0f, -16.0f), 0);    // past the newest frame
}

}  // namespace
