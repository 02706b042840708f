// A balloon under Xvfb: its envelope and its basket where they project, seen from the
// side over a flat region.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstring>

#include "render/world_frame.h"
#include "scene/balloons.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "graphics2d/texture.h"
#include "sim/gen_setup.h"
#include "tests/flightmodel/ground_fixture.h"
#include "tests/graphics2d/g2d_fixture.h"

namespace {

struct BalloonDrawn : Drawn {
    void SetUp() override
    {
        Drawn::SetUp();
        CON_set_defaults();
        CON_set_planet(0);
        FIX_tables();
        init_gen();                // the balloon's display list
        // the envelopes, the wicker and the person, loaded here: the world's loads are
        // made once a run, and every case has a context of its own
        static const char* const names[5] = {"world:balloons:balloon1.bmp", "world:balloons:balloon2.bmp",
                                             "world:balloons:balloon3.bmp", "world:balloons:balloon4.bmp",
                                             "world:person.bmp"};
        for (int k = 0; k < 5; k++) ASSERT_EQ(OGL_texbmp(TEX_UPLOAD, k < 4 ? 199 + k : 195, k < 4 ? -108 : -107, names[k]), 1);
        GRID_plane(0.0f, 0.0f, 0.0f);
        memset(&scn, 0, sizeof scn);
        flt[0] = flt_struct{};
        atm.wind_X_msc = atm.wind_Z_msc = 0.0f;
        dome_dt = 0.0f;
        // one balloon 60 m north of the camera, the others well off to the sides
        const float xs[SCN_BALLOONS] = {0.0f, 3000.0f, -3000.0f, 0.0f}, zs[SCN_BALLOONS] = {-60.0f, 0.0f, 0.0f, 3000.0f};
        for (int b = 0; b < SCN_BALLOONS; b++) scn.balloon_x[b] = xs[b], scn.balloon_z[b] = zs[b];
    }
};

TEST_F(BalloonDrawn, EnvelopeAndBasketWhereTheyProject)
{
    const int W = 200;
    const float eye_y = 95.0f, k = 0.5f;   // tan of half the field of view
    glViewport(0, 0, W, W);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-k, k, -k, k, 1.0, 10000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, -eye_y, 0.0f);
    const float amb[4] = {0.5f, 0.5f, 0.5f, 1}, dif[4] = {0.5f, 0.5f, 0.5f, 1}, pos[4] = {0, 0, 1, 0};
    glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    glEnable(GL_LIGHT0);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 5000);
    glFogf(GL_FOG_END, 10000);
    glDepthMask(GL_TRUE);
    clear_black();
    SCN_plot_balloons();
    glFinish();
    ASSERT_NEAR(scn.balloon_y[0], 100.0f, 0.01f);
    const auto at = [&](float y) {
        const float r = (y - eye_y) / 60.0f;
        return pixel(W / 2, (int)((r / k * 0.5f + 0.5f) * W));
    };
    const px_struct envelope = at(100.0f), basket = at(100.0f - 16.4f), above = at(100.0f + 9.0f);
    EXPECT_GT(envelope.r + envelope.g + envelope.b, 100);
    EXPECT_GT(basket.r + basket.g + basket.b, 60);
    EXPECT_GT(basket.r, basket.b) << "wicker brown";
    EXPECT_EQ(above.r + above.g + above.b, 0) << "nothing over the crown";
}

}  // namespace
