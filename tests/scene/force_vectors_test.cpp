// The force display of the user's aircraft, read back through feedback mode: what each
// level draws and in which palette colours, the thrust line's place and length, and the
// wing elements' scale by their count.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include "scene/force_vectors.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/scene/geo_fixture.h"
#include "tests/scene/gl_feedback.h"

namespace {

struct Forces : Drawn {
    void SetUp() override
    {
        Drawn::SetUp();
        GEO_fix_plane();   // wings 8, 9 of two elements, fin 18 of one, a jet
        ren.current_alpha = 1.0f;
        ren.night_vision_on = 0;
        scn.vis_scale = 0.001f;
        veh_struct& v = veh[0];
        flt_struct& f = flt[0];
        v.num_engines = 1;
        v.engn_type[0] = 0;   // a propeller: its blades carry airflow
        v.num_thrustpoints = 2;
        v.els[0] = 3;
        v.element_len[0] = 0.4f;
        const float pt[2][3] = {{1, 0, -2}, {-1, 0.5f, -2}};
        for (int e = 0; e < 2; e++)
            for (int i = 0; i < 3; i++) f.POINT_XYZ[e][i] = pt[e][i];
        f.force_XYZ[0][0][2] = -1000.0f;
        f.force_XYZ[1][0][2] = -500.0f;
        for (int part : {8, 9, 18})
            for (int el = 0; el < 2; el++) {
                f.force_XYZ[part][el][0] = 100.0f;
                f.force_XYZ[part][el][1] = 1000.0f;
                f.force_XYZ[part][el][2] = 200.0f;
            }
        for (int el = 0; el < 3; el++)
            for (int d = 0; d < 4; d++) f.v_el[0][el][d] = 50.0f;
    }
    static std::vector<fb_prim> drawn(int p) { return FB_capture([&] { plot_force_vectors(p); }); }
};

enum Colour { GREEN, GREY, RED, YELLOW, OTHER };

Colour colour_of(const fb_vertex& v)
{
    auto is = [&](float r, float g, float b) { return fabsf(v.r - r) < 0.01f && fabsf(v.g - g) < 0.01f && fabsf(v.b - b) < 0.01f; };
    if (is(0.1f, 1, 0.1f)) return GREEN;
    if (is(0.8f, 0.8f, 0.8f)) return GREY;
    if (is(1, 0.2f, 0.2f)) return RED;
    if (is(1, 1, 0)) return YELLOW;
    return OTHER;
}

TEST_F(Forces, EachLevelDrawsItsLinesInThePaletteColours)
{
    struct Case { int level; int green, grey, red, yellow, points; } cases[] = {
        {0, 0, 0, 0, 0, 0},
        {1, 2, 0, 0, 0, 0},                 // a line per thrust point
        {2, 2 + 5, 0, 5, 5, 0},             // and lift, drag and side of the five wing elements
        {3, 2 + 5, 0, 5, 5, 0},
        {4, 2 + 5, 12, 5, 5, 12},           // and the airflow over 3 elements at 4 stations
        {5, 2 + 5, 12, 5, 5, 12},
        {9, 2 + 5, 12, 5, 5, 12},           // a plug-in's level beyond the last is the last
    };
    for (const Case& c : cases) {
        scn.vis_math_level = c.level;
        int n[5] = {0, 0, 0, 0, 0}, points = 0;
        for (const fb_prim& q : drawn(0)) {
            if (q.kind == 1) {
                points++;
                EXPECT_EQ(colour_of(q.v[0]), GREY);
                continue;
            }
            ASSERT_EQ(q.kind, 2);
            n[colour_of(q.v[0])]++;
        }
        EXPECT_EQ(n[GREEN], c.green) << "level " << c.level;
        EXPECT_EQ(n[GREY], c.grey) << "level " << c.level;
        EXPECT_EQ(n[RED], c.red) << "level " << c.level;
        EXPECT_EQ(n[YELLOW], c.yellow) << "level " << c.level;
        EXPECT_EQ(n[OTHER], 0) << "level " << c.level;
        EXPECT_EQ(points, c.points) << "level " << c.level;
        EXPECT_TRUE(drawn(1).empty()) << "other aircraft show no forces";
    }
}

TEST_F(Forces, TheThrustLineStartsAtItsPointScaledByTheForceScale)
{
    scn.vis_math_level = 1;
    const auto q = drawn(0);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_NEAR(q[0].v[0].x, 1.0f, 1e-3f);
    EXPECT_NEAR(q[0].v[0].z, -2.0f, 1e-3f);
    EXPECT_NEAR(q[0].v[1].z, -3.0f, 1e-3f);   // 1,000 N at 1 mm per newton
    EXPECT_NEAR(q[1].v[1].z, -2.5f, 1e-3f);
}

TEST_F(Forces, WingElementLinesScaleWithTheElementCountOverFour)
{
    struct Case { int els; float lift_m; } cases[] = {{4, 1.0f}, {5, 1.25f}, {2, 0.5f}};
    for (const Case& c : cases) {
        const auto q = FB_capture([&] {
            OGL_setstate(0, 0, 3, 4, 8, 10);
            veh[0].els[8] = c.els;
            draw_force(2.0f, 0.0f, 1.0f, 0.0f, 1000.0f, 0.0f, 8, 0, 0);
        });
        ASSERT_EQ(q.size(), 3u);
        EXPECT_EQ(colour_of(q[0].v[0]), GREEN);
        EXPECT_NEAR(q[0].v[1].y - q[0].v[0].y, c.lift_m, 1e-3f) << c.els;
        // zero drag and side: both start and end at the lift line's tip
        for (int i = 1; i < 3; i++) EXPECT_NEAR(q[i].v[0].y, c.lift_m, 1e-3f);
    }
}

TEST_F(Forces, CountsAndIndexesFromTheFileAreHeldToTheArrays)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    scn.vis_math_level = 2;
    struct Case { int thrustpoints, wing_els; int green, red; } cases[] = {
        {9, 2, 8 + 5, 5},     // nine thrust points: the eight there are
        {-1, 2, 0 + 5, 5},
        {2, 12, 2 + 10 + 2 + 1, 10 + 2 + 1},   // twelve elements: the ten there are
        {2, 0, 2 + 2 + 1, 2 + 1},   // no elements: nothing for that wing
    };
    for (const Case& c : cases) {
        v.num_thrustpoints = c.thrustpoints;
        v.els[8] = c.wing_els;
        for (int e = 0; e < 8; e++) f.force_XYZ[e][0][2] = -1000.0f;
        for (int el = 0; el < 10; el++) f.force_XYZ[8][el][1] = f.force_XYZ[8][el][2] = 500.0f;
        int green = 0, red = 0;
        for (const fb_prim& q : drawn(0)) {
            green += q.kind == 2 && colour_of(q.v[0]) == GREEN;
            red += q.kind == 2 && colour_of(q.v[0]) == RED;
        }
        EXPECT_EQ(green, c.green) << c.thrustpoints << " " << c.wing_els;
        EXPECT_EQ(red, c.red) << c.thrustpoints << " " << c.wing_els;
    }
    // a part or element outside the arrays draws nothing
    for (int en : {-1, 73, 5000})
        EXPECT_TRUE(FB_capture([&] { draw_force(0, 0, 0, 0, 1000.0f, 0, en, 0, 0); }).empty()) << en;
    EXPECT_TRUE(FB_capture([] { draw_force(0, 0, 0, 0, 1000.0f, 0, 8, 10, 0); }).empty());
}

}  // namespace
