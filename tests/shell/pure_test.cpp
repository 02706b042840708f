// Rules of the shell that need no window.
#include <gtest/gtest.h>

#include "shell/HL_TYPES.h"
#include "shell/pacing.h"
#include "shell/startup.h"
#include "shell/window.h"

TEST(InterfaceArea, MapsTheLogicalAreaOntoTheScreen)
{
    struct Case { int w, h; float scale, x_off, y_off; };
    const Case cases[] = {
        {1024, 768, 1.0f, 0.0f, 0.0f},
        {1280, 1024, 1.25f, 0.0f, 51.2f},
        {1920, 1080, 1.40625f, 170.6667f, 0.0f},
        {2048, 1536, 2.0f, 0.0f, 0.0f},
        {1024, 600, 1.0f, 0.0f, -168.0f},   // smaller than the area: never below one pixel per unit
    };
    for (const Case& c : cases) {
        mnw.x_res_now = c.w;
        mnw.y_res_now = c.h;
        MACIBM_set_interface_area();
        EXPECT_NEAR(mnw.xy_scale, c.scale, 1e-5) << c.w << "x" << c.h;
        EXPECT_NEAR(mnw.x_off, c.x_off, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(mnw.y_off, c.y_off, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(mnw.x1_pix, -c.x_off, 1e-3);
        EXPECT_NEAR(mnw.x2_pix, c.x_off + 1024, 1e-3);
        EXPECT_EQ(mnw.y1_pix, 0.0f);
        EXPECT_NEAR(mnw.y2_pix, c.y_off + 768, 1e-3);
    }
}

// The version by its number (Mesa's 4.5 context was once taken for older than 1.2),
// the extensions by substring.
TEST(OpenGLProbe, FindsTheVersionByNumberAndExtensionsBySubstring)
{
    struct Case { const char* version; const char* ext; gl_caps_struct want; };
    const Case cases[] = {
        {"1.3.0", "", {1, 0, 0, 0, 0, 0, 0, 0}},
        {"2.1 Mesa", "", {1, 0, 0, 0, 0, 0, 0, 0}},
        {"4.5 (Compatibility Profile) Mesa 22.3.6", "", {1, 0, 0, 0, 0, 0, 0, 0}},
        {"1.2", "", {1, 0, 0, 0, 0, 0, 0, 0}},
        {"1.0", "", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"", "", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"Mesa 4.5", "", {0, 0, 0, 0, 0, 0, 0, 0}},           // no number first: not known to be 1.2
        {"1.1", "GL_ARB_multitexture GL_EXT_texture_env_add", {0, 0, 0, 1, 1, 0, 0, 0}},
        {"4.5", "GL_A GL_SGIS_texture_edge_clamp GL_NV_fog_distance", {1, 1, 0, 0, 0, 1, 0, 0}},
        {"4.5", "GL_EXT_texture_compression_s3tc", {1, 0, 0, 0, 0, 0, 0, 1}},  // at the very end
        {"4.5", "GL_ARB_texture_compression_bptc", {1, 0, 0, 0, 0, 0, 1, 0}},  // a plain substring test
        {"1.5", "GL_EXT_texture_edge_clamp", {1, 0, 1, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const gl_caps_struct f = MACIBM_gl_findings(c.version, c.ext);
        EXPECT_EQ(f.opengl_12, c.want.opengl_12) << c.version << " " << c.ext;
        EXPECT_EQ(f.clamp_SGI, c.want.clamp_SGI) << c.ext;
        EXPECT_EQ(f.clamp_ARB, c.want.clamp_ARB) << c.ext;
        EXPECT_EQ(f.mul_tex, c.want.mul_tex) << c.ext;
        EXPECT_EQ(f.env_add, c.want.env_add) << c.ext;
        EXPECT_EQ(f.dis_fog, c.want.dis_fog) << c.ext;
        EXPECT_EQ(f.comp_ARB, c.want.comp_ARB) << c.ext;
        EXPECT_EQ(f.comp_S3TC, c.want.comp_S3TC) << c.ext;
    }
}

TEST(CockpitImage, FollowsTheView)
{
    struct Case { int view, lit, lit_avail, want; };
    const Case cases[] = {
        {1500, 0, 1, 0}, {1500, 1, 1, 8}, {1520, 1, 0, 0}, {1506, 0, 0, 1}, {1513, 0, 0, 1},
        {1508, 0, 0, 2}, {1510, 0, 0, 3}, {1511, 0, 0, 4}, {1509, 0, 0, 5}, {1507, 0, 0, 6},
        {1505, 0, 0, 7}, {1512, 0, 0, 7}, {1530, 1, 1, 0},
    };
    for (const Case& c : cases) {
        ren.view_type_act = c.view;
        ren.cockpit_lite_on = c.lit;
        ren.view_bmp_avail[8] = c.lit_avail;
        EXPECT_EQ(return_cockpit_array(), c.want) << c.view;
    }
}

// Nothing paced the frames: a static dialog drew some 370 a second and every window burnt
// its cores. Over ten seconds of a stand-in clock, frames of each cost come at most 60 a
// second (a few while hidden), and frames slower than that are never held back.
TEST(Pacing, HoldsFramesToSixtyASecondAndAFewWhileHidden)
{
    struct Case { const char* what; double cost_a, cost_b; int hidden; int lo, hi; };
    const Case cases[] = {
        {"a static dialog", 0.0005, 0.0005, 0, 599, 601},
        {"a busy frame", 0.012, 0.012, 0, 599, 601},
        {"uneven frames, 15 ms on average", 0.005, 0.025, 0, 598, 601},
        {"slow frames", 0.030, 0.030, 0, 333, 334},
        {"hidden", 0.0005, 0.0005, 1, 39, 41},
    };
    for (const Case& c : cases) {
        pace_struct p{};
        double now = 100.0;
        const double end = now + 10.0;
        int frames = 0;
        while (now < end) {
            now += frames % 2 ? c.cost_b : c.cost_a;   // the frame's own work
            frames++;
            const double wait = PACE_wait(&p, now, c.hidden);
            EXPECT_GE(wait, 0.0) << c.what;
            now += wait;
        }
        EXPECT_GE(frames, c.lo) << c.what;
        EXPECT_LE(frames, c.hi) << c.what;
    }

    // A long frame (a load) is followed by one paced frame, not a burst of catching up;
    // shown again, the window waits one short frame, not the rest of a hidden one.
    pace_struct p{};
    EXPECT_EQ(PACE_wait(&p, 1.0, 0), 0.0);
    EXPECT_NEAR(PACE_wait(&p, 1.001, 0), 1.0 / 60 - 0.001, 1e-9);
    EXPECT_EQ(PACE_wait(&p, 3.0, 0), 0.0);
    EXPECT_NEAR(PACE_wait(&p, 3.001, 0), 1.0 / 60 - 0.001, 1e-9);
    EXPECT_NEAR(PACE_wait(&p, 4.0, 1), 0.0, 1e-9);
    EXPECT_NEAR(PACE_wait(&p, 4.001, 1), 0.25 - 0.001, 1e-9);
    EXPECT_LE(PACE_wait(&p, 4.002, 0), 1.0 / 60);
}
