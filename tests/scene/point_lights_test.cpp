// The point lights under Xvfb: halo sizes by distance and zoom, the atlas cells and the
// glare pool, halos facing the camera under a tilted reference, and GL points keeping
// their pixel size at every distance.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include "scene/point_lights.h"
#include "shell/HL_TYPES.h"
#include "shell/random.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/scene/gl_feedback.h"

namespace {

// Puts the camera at the origin with no rotation, zoom 1 and full alpha, so a light's distance is
// the length of the coordinates a test gives it. Setting drawtexlites to 1 selects the textured
// halos; the last test sets it to 0 and gets GL points instead.
struct Lights : Drawn {
    void SetUp() override
    {
        Drawn::SetUp();
        ren.zoom_act = 1.0f;
        ren.current_alpha = 1.0f;
        ren.final_psi = ren.final_the = 0.0f;
        for (float& c : ren.view_xyz) c = 0.0f;
        set.drawtexlites = 1;
    }
};

std::vector<fb_prim> polygons(const std::vector<fb_prim>& all)
{
    std::vector<fb_prim> out;
    for (const fb_prim& p : all)
        if (p.kind == 3) out.push_back(p);
    return out;
}

TEST_F(Lights, HalfSizeGrowsWithDistanceAsPower07AndShrinksWithZoom)
{
    // Ten times the distance gives 10 to the power 0.7, about 5.01 times the half width: 0.7536
    // becomes 3.777. Zoom 2 halves both, to 0.3768 and 1.8884.
    struct Case { float dist, zoom; bool via_ref; float half; } cases[] = {
        {100.0f, 1.0f, false, 0.7536f}, {1000.0f, 1.0f, false, 3.777f}, {100.0f, 2.0f, false, 0.3768f},
        {1000.0f, 2.0f, false, 1.8884f},
        {1000.0f, 1.0f, true, 3.777f},   // the distance counts from the reference point too
    };
    for (const Case& c : cases) {
        ren.zoom_act = c.zoom;
        const auto q = polygons(FB_capture([&] {
            util_point_lite_init(0);
            // With via_ref the reference carries the 1000 m and the light sits at 0. A size worked
            // out from the light's own position would then see no distance and miss 3.777.
            util_point_lite_setref(0.0f, 0.0f, c.via_ref ? -c.dist : 0.0f, 0.0f, 0.0f, 0.0f);
            util_point_lite_draw(0.0f, 0.0f, c.via_ref ? 0.0f : -c.dist, 1, 1, 1, 1, 1.5f, 0, 0, LITE_REGULAR);
            util_point_lite_close();
        }));
        // Without this stop an empty capture would pass, since the loop below would have nothing
        // to check.
        ASSERT_FALSE(q.empty()) << c.dist;
        for (const fb_prim& p : q) EXPECT_NEAR(FB_half_width(p), c.half, 0.002f) << c.dist << " zoom " << c.zoom;
    }
}

TEST_F(Lights, EachKindUsesItsCellAndOnlyNearPoolLightsAddTheGlarePool)
{
    // The cells are a quarter wide in s and half high in t. A LITE_POOL light draws its halo from
    // the same cell as LITE_REGULAR, and the last column tells whether the extra pool polygons are
    // expected. The 390 m row lies just past the cut-off.
    struct Case { int type; float dist; float s_lo, s_hi, t_lo, t_hi; bool pool; } cases[] = {
        {LITE_REGULAR, 100.0f, 0.0f, 0.25f, 0.0f, 0.5f, false},
        {LITE_STROBE, 100.0f, 0.25f, 0.5f, 0.5f, 1.0f, false},
        {LITE_POOL, 100.0f, 0.0f, 0.25f, 0.0f, 0.5f, true},
        {LITE_POOL, 390.0f, 0.0f, 0.25f, 0.0f, 0.5f, false},   // beyond about 387 m
    };
    for (const Case& c : cases) {
        const auto q = polygons(FB_capture([&] {
            util_point_lite_init(1);
            util_point_lite_draw(0.0f, 0.0f, -c.dist, 1, 1, 1, 1, 2.0f, 0, 0, c.type);
            util_point_lite_close();
        }));
        bool pool = false, halo = false;
        for (const fb_prim& p : q) {
            // The lights are drawn at y 0, so a polygon with every vertex at y -1 is the pool. A
            // halo facing the level camera spans a range of y and can't pass this test.
            const bool flat = std::all_of(p.v.begin(), p.v.end(), [](const fb_vertex& v) { return fabsf(v.y + 1.0f) < 1e-3f; });
            for (const fb_vertex& v : p.v) {
                if (flat) {   // the pool, 1 m below in the sha_st cell
                    EXPECT_GE(v.s, 0.25f - 1e-4f);
                    EXPECT_LE(v.s, 0.5f + 1e-4f);
                    EXPECT_LE(v.t, 0.5f + 1e-4f);
                    EXPECT_NEAR(fabsf(v.x), 2.0f, 1e-3f);
                    continue;
                }
                EXPECT_GE(v.s, c.s_lo - 1e-4f) << c.type;
                EXPECT_LE(v.s, c.s_hi + 1e-4f) << c.type;
                EXPECT_GE(v.t, c.t_lo - 1e-4f) << c.type;
                EXPECT_LE(v.t, c.t_hi + 1e-4f) << c.type;
            }
            (flat ? pool : halo) = true;
        }
        EXPECT_TRUE(halo) << c.type;
        // Comparing for equality also fails a pool that appears where none is wanted, as for the
        // strobe or the light at 390 m.
        EXPECT_EQ(pool, c.pool) << c.type << " at " << c.dist;
    }
}

TEST_F(Lights, HalosOfATiltedReferenceStillFaceTheCamera)
{
    // Three different non-zero angles, so that a swapped axis or a wrong sign in the halo's
    // counter-rotation leaves it visibly tilted.
    const float the = 25.0f, psi = 140.0f, phi = -35.0f;
    const auto q = polygons(FB_capture([&] {
        // an aircraft's placement at 200 m ahead, then lights given in its frame
        glTranslatef(0.0f, 0.0f, -200.0f);
        glRotatef(-psi, 0.0f, 1.0f, 0.0f);
        // Turning by -the about the negative x axis equals turning by +25 degrees about the
        // positive one. The matrix and the setref call below must describe the same placement.
        glRotatef(-the, -1.0f, 0.0f, 0.0f);
        glRotatef(-phi, 0.0f, 0.0f, 1.0f);
        util_point_lite_init(1);
        util_point_lite_setref(0.0f, 0.0f, -200.0f, the, psi, phi);
        util_point_lite_draw(5.0f, 1.0f, -3.0f, 1, 0, 0, 1, 2.0f, 0, 0, LITE_REGULAR);
        util_point_lite_close();
    }));
    ASSERT_FALSE(q.empty());
    // A polygon square to the view has one depth for all its vertices. One a metre across and
    // tilted 25 degrees would spread by about 0.4 m, far over the 0.01 allowed.
    for (const fb_prim& p : q)
        for (const fb_vertex& v : p.v) EXPECT_NEAR(v.z, q[0].v[0].z, 1e-2f) << "the halo is not square to the view";
}

// Halos of one pass go to GL together: each must still carry its own colour and cell,
// sit where the model-view of its own draw put it (callers push and pop between lights),
// and leave GL as a light drawn on its own did.
TEST_F(Lights, OnePassKeepsEachHalosColourCellAndModelView)
{
    struct Case { float x, shift, r, g, b; int type; bool strobe_cell, pool; } cases[] = {
        {0.0f, 0.0f, 1, 0, 0, LITE_STROBE, true, false},
        {-20.0f, 50.0f, 0, 1, 0, LITE_REGULAR, false, false},   // drawn inside a push and a translate
        {-50.0f, 0.0f, 0, 0, 1, LITE_POOL, false, true},
    };
    // The draws below pass 3 where the other tests pass 0, and the expected alpha is the given 0.5
    // times this value, drawn here with the same seed.
    const float bright = flt_seedrand(0.35f, 1.0f, 3);
    // The start values are the opposite of what is expected, so a capture that never ran its body
    // fails the checks at the end.
    GLboolean arrays_after = GL_TRUE, depth_after = GL_FALSE;
    GLfloat colour_after[4] = {}, mv_after[16] = {};
    const auto q = polygons(FB_capture([&] {
        glTranslatef(10.0f, 0.0f, 0.0f);
        util_point_lite_init(1);
        for (const Case& c : cases) {
            glPushMatrix();
            glTranslatef(c.shift, 0.0f, 0.0f);
            util_point_lite_draw(c.x, 0.0f, -100.0f, c.r, c.g, c.b, 0.5f, 2.0f, 3, 0, c.type);
            glPopMatrix();
        }
        util_point_lite_close();
        arrays_after = glIsEnabled(GL_VERTEX_ARRAY) || glIsEnabled(GL_COLOR_ARRAY) || glIsEnabled(GL_TEXTURE_COORD_ARRAY);
        depth_after = glIsEnabled(GL_DEPTH_TEST);
        glGetFloatv(GL_CURRENT_COLOR, colour_after);
        glGetFloatv(GL_MODELVIEW_MATRIX, mv_after);
    }));
    for (const Case& c : cases) {
        // The centres come to 10, 40 and -40, for example -20 + 50 + 10 = 40. They are at least 30
        // m apart, so the 2.5 m window below can't pick up a neighbour's polygon.
        const float cx = c.x + c.shift + 10.0f;
        bool halo = false, pool = false;
        for (const fb_prim& p : q) {
            // The mean t tells the cell row: about 0.25 in the lower half and 0.75 in the upper.
            // Single vertices may lie right on the 0.5 border and would not decide it.
            float lo = 1e9f, hi = -1e9f, t = 0.0f;
            for (const fb_vertex& v : p.v) lo = fminf(lo, v.x), hi = fmaxf(hi, v.x), t += v.t / (float)p.v.size();
            if (fabsf(0.5f * (lo + hi) - cx) > 2.5f) continue;
            const bool flat = std::all_of(p.v.begin(), p.v.end(), [](const fb_vertex& v) { return fabsf(v.y + 1.0f) < 1e-3f; });
            (flat ? pool : halo) = true;
            for (const fb_vertex& v : p.v) {
                EXPECT_NEAR(v.r, c.r, 1e-3f) << cx;
                EXPECT_NEAR(v.g, c.g, 1e-3f) << cx;
                EXPECT_NEAR(v.b, c.b, 1e-3f) << cx;
                EXPECT_NEAR(v.a, 0.5f * bright, 1e-3f) << cx;
                EXPECT_NEAR(v.z, -100.0f, 2.5f) << cx;
            }
            if (!flat) {
                EXPECT_EQ(t > 0.5f, c.strobe_cell) << cx;
            }
        }
        EXPECT_TRUE(halo) << "no halo at x " << cx;
        EXPECT_EQ(pool, c.pool) << cx;
    }
    EXPECT_FALSE(arrays_after) << "the lights left a client array on";
    EXPECT_TRUE(depth_after);
    EXPECT_NEAR(colour_after[2], 1.0f, 1e-3f) << "GL's colour is the last light's";
    EXPECT_NEAR(colour_after[3], 0.5f * bright, 1e-3f);
    // Element 12 of GL's column-major matrix is the x translation. The second light was drawn
    // under 60 and an identity would give 0, so 10 can only be the caller's own.
    EXPECT_NEAR(mv_after[12], 10.0f, 1e-3f) << "the caller's model-view is back";
}

// lit pixels of the back buffer inside [x0, x1)
int red_pixels(int x0, int x1, int h)
{
    std::vector<unsigned char> px((size_t)(x1 - x0) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, 0, x1 - x0, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    int n = 0;
    // Steps of four bytes land on the red of each RGBA pixel, and the comparison adds 1 for each
    // one above 40.
    for (size_t i = 0; i < px.size(); i += 4) n += px[i] > 40;
    return n;
}

TEST_F(Lights, PointsKeepTheirPixelSizeAtEveryDistance)
{
    set.drawtexlites = 0;
    glViewport(0, 0, 200, 200);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The frustum opens 90 degrees, so x over distance maps straight to the 200 pixels: -0.7 lands
    // at 30, -0.4 at 60, 0.3 at 130 and 0.7 at 170. Each half of the picture gets two separate
    // lights.
    glFrustum(-0.1, 0.1, -0.1, 0.1, 0.1, 5000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glFogi(GL_FOG_MODE, GL_LINEAR);   // no fog in the way of the far point
    glFogf(GL_FOG_START, 1e6f);
    glFogf(GL_FOG_END, 2e6f);
    // A point of size n covers n by n pixels, hence 16 for size 4 and 36 for size 6.
    struct Case { float size; float dist_near, dist_far; int pixels; } cases[] = {{4.0f, 10.0f, 1000.0f, 16}, {6.0f, 20.0f, 3000.0f, 36}};
    for (const Case& c : cases) {
        glDepthMask(GL_TRUE);   // the lights leave depth writes off, and a clear obeys them
        clear_black();
        util_point_lite_init(0);
        // A size-2 light, 4 pixels, opens the pass, so the others come out wrong if the first size
        // is kept for the whole pass.
        util_point_lite_draw(-0.4f * c.dist_near, 0.0f, -c.dist_near, 1, 0, 0, 1, 2.0f, 0, 0, LITE_REGULAR);
        util_point_lite_draw(-0.7f * c.dist_far, 0.0f, -c.dist_far, 1, 0, 0, 1, c.size, 0, 0, LITE_REGULAR);
        util_point_lite_draw(0.3f * c.dist_near, 0.0f, -c.dist_near, 1, 0, 0, 1, c.size, 0, 0, LITE_REGULAR);
        util_point_lite_draw(0.7f * c.dist_far, 0.0f, -c.dist_far, 1, 0, 0, 1, c.size, 0, 0, LITE_REGULAR);
        util_point_lite_close();
        EXPECT_EQ(red_pixels(0, 100, 200), 4 + c.pixels) << "the size-2 light and a far one";
        EXPECT_EQ(red_pixels(100, 200, 200), 2 * c.pixels) << "a near and a far light of one size";
        GLfloat size = 0.0f;
        glGetFloatv(GL_POINT_SIZE, &size);
        EXPECT_EQ(size, 1.0f);
    }
}

}  // namespace
