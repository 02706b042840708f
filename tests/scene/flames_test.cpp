// Flames and deflected panels drawn into the GL recorder: the flame's flicker range, its
// rings, its state and its place at a rotor's blade tips; the panels' hinges, spans and
// turn, the slat's leading-edge hinge and a hinge line of no length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include "scene/flames.h"
#include "shell/HL_TYPES.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/scene/parts_fixture.h"

namespace {

using Flame = Parts;
using Panel = Parts;

// the alphas of the flame colours recorded (the last colour call of each flame)
std::vector<float> alphas(const std::vector<std::string>& calls)
{
    std::vector<float> out;
    for (const std::string& c : calls) {
        float r, g, b, a;
        if (sscanf(c.c_str(), "color4 %f %f %f %f", &r, &g, &b, &a) == 4) out.push_back(a);
    }
    return out;
}

float radius_xy(const float* v) { return sqrtf(v[0] * v[0] + v[1] * v[1]); }

bool has(const std::vector<std::string>& calls, const std::string& c)
{
    return std::find(calls.begin(), calls.end(), c) != calls.end();
}

}  // namespace

// The flicker keeps a flame's alpha within 80-120 % of its brightness, limited to 1,
// with a new value on every call.
TEST_F(Flame, AlphaFlickersWithinTheBrightnessBand)
{
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    struct { float brt, lo, hi; } cases[] = {{1.0f, 0.8f, 1.0f}, {0.5f, 0.4f, 0.6f}, {0.0f, 0.0f, 0.0f}};
    for (auto c : cases) {
        SCOPED_TRACE(c.brt);
        record([&] {
            for (int i = 0; i < 2000; i++) draw_flame(210, 0, -1, 0, 0, 0, 0, 0, 0, 3.0f, 0.5f, c.brt);
        });
        const std::vector<float> a = alphas(calls);
        ASSERT_EQ(a.size(), 2000u);
        const auto [mn, mx] = std::minmax_element(a.begin(), a.end());
        EXPECT_GE(*mn, c.lo - 1e-3f);
        EXPECT_LE(*mx, c.hi + 1e-3f);
        if (c.brt > 0.0f) {
            EXPECT_LT(*mn, c.lo + 0.02f);                     // the whole band is used
            EXPECT_GT(*mx, c.hi - 0.02f);
        }
    }
}

// A disc of radius rad at the nozzle and a plume from 0.1 m behind it to len (±2 %)
// aft, narrowing to 0.4 x rad; the image runs 0 -> 1 -> 0 around; blended, no depth
// writes, culling off while drawing and on afterwards.
TEST_F(Flame, DiscAndPlumeRings)
{
    const float rad = 0.5f, len = 3.0f;
    const auto all = record([&] { draw_flame(209, 0, -1, 1.0f, 2.0f, 3.0f, 0, 0, 0, len, rad, 1.0f); });
    const auto q = PF_mode(all, GL_QUAD_STRIP);
    ASSERT_EQ(q.size(), 2u);
    ASSERT_EQ(q[0].v.size(), 26u);
    ASSERT_EQ(q[1].v.size(), 26u);
    for (size_t i = 0; i < 26; i += 2) {
        const float t = (float)(i / 2) * 30.0f / 180.0f, tt = t > 1 ? 2 - t : t;
        const vtx &rim = q[0].v[i], &hub = q[0].v[i + 1], &near = q[1].v[i], &far = q[1].v[i + 1];
        EXPECT_NEAR(radius_xy(rim.raw), rad, 1e-3f);
        EXPECT_NEAR(rim.raw[2], 0.0f, 1e-4f);
        EXPECT_NEAR(radius_xy(hub.raw), 0.0f, 1e-4f);
        EXPECT_NEAR(radius_xy(near.raw), rad, 1e-3f);
        EXPECT_NEAR(near.raw[2], 0.1f, 1e-4f);
        EXPECT_NEAR(radius_xy(far.raw), 0.4f * rad, 1e-3f);
        EXPECT_GE(far.raw[2], 0.98f * len - 1e-3f);
        EXPECT_LE(far.raw[2], 1.02f * len + 1e-3f);
        EXPECT_NEAR(rim.st[1], tt, 1e-3f);
        EXPECT_NEAR(far.st[0], 1.0f, 1e-4f);
        EXPECT_NEAR(hub.st[0], 0.0f, 1e-4f);
        EXPECT_NEAR(near.st[0], 0.1f, 1e-4f);
        // placed at the nozzle
        EXPECT_NEAR(hub.at[0], 1.0f, 1e-4f);
        EXPECT_NEAR(hub.at[2], 3.0f, 1e-4f);
    }
    EXPECT_TRUE(has(calls, "bind 209"));
    EXPECT_TRUE(has(calls, "depth_mask 0"));
    EXPECT_TRUE(has(calls, "disable 0B44"));
    EXPECT_EQ(calls.back(), "enable 0B44");
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

// A rotor-tip rocket sits at the tip of the blade at azimuth proprot: out along the swept
// blade by the sum of its element lengths, coned with the blade. Other engines' flames
// stay at the nozzle.
TEST_F(Flame, TipFlamesOfATwoBladeRotorAtTheTips)
{
    veh_struct& v = veh[0];
    v.engn_type[0] = 7;
    v.els[0] = 2;
    v.element_len[0] = 1.5f;
    v.bladesweep[0][1] = 60.0f;
    v.prop_dir[0] = 1;
    flt[0].POINT_pitch_deg_use[0] = 10.0f;
    const float tip = 1.5f + 1.5f * 0.5f;
    struct { int type; float cone, proprot, x, z; } cases[] = {
        {7, 0.0f, 0.0f, tip, 0.0f},
        {7, 0.0f, 180.0f, -tip, 0.0f},
        {7, 0.1f, 0.0f, tip * cosf(0.1f), -tip * sinf(0.1f)},
        {7, 0.1f, 180.0f, -tip * cosf(0.1f), -tip * sinf(0.1f)},
        {6, 0.1f, 180.0f, 0.0f, 0.0f},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " proprot " << c.proprot);
        v.engn_type[0] = c.type;
        flt[0].POINT_cone_rad[0] = c.cone;
        const auto q = PF_mode(record([&] { draw_flame(210, 0, 0, 0.5f, 3.0f, 0.0f, 0, 0, c.proprot, 1, 0.1f, 1); }),
                               GL_QUAD_STRIP);
        ASSERT_EQ(q.size(), 2u);
        const float* hub = q[0].v[1].at;
        EXPECT_NEAR(hub[0], 0.5f + c.x, 2e-3f);
        EXPECT_NEAR(hub[1], 3.0f, 2e-3f);
        EXPECT_NEAR(hub[2], c.z, 2e-3f);
    }
}

// Panels on an element of the hand-made wing: the hinge vertex, the span of points, the
// turn about the hinge line (the aft edge down on either side for a positive angle).
TEST_F(Panel, HingeSpanAndTurn)
{
    struct { float side, fr_1; int dir; std::vector<int> pts; } cases[] = {
        {-1, 5.0f, 1, {5, 6, 5}}, {1, 5.0f, 1, {5, 6, 5}}, {-1, 8.0f, -1, {8, 7, 8}}, {1, 4.6f, 1, {4, 5, 4}},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " hinge " << c.fr_1);
        const int en = c.side < 0 ? 8 : 9;
        make_wing(en, 2, c.side);
        const auto strips = PF_mode(record([&] { draw_sbrk(0, en, 2, c.fr_1, c.dir, 30.0f); }), GL_TRIANGLE_STRIP);
        ASSERT_EQ(strips.size(), 1u);
        const prim& p = strips[0];
        ASSERT_EQ(p.v.size(), 6u);
        const int r1 = (int)c.fr_1;
        const float rat_2 = c.fr_1 - (float)r1;
        float h0[2], h1[2];
        section_point(r1, h0);
        section_point(r1 + c.dir, h1);
        const float hz = (1 - rat_2) * h0[1] + rat_2 * h1[1], hy = (1 - rat_2) * h0[0] + rat_2 * h1[0];
        for (int i = 0; i < 6; i++) {
            const vtx& v = p.v[i];
            const int step = i / 2, station = i % 2 == 0 ? 3 : 2;
            EXPECT_NEAR(v.raw[0], c.side * (1.0f + 0.5f * (float)station), 1e-3f);
            if (step != 1) {
                // the hinge: interpolated, and on the hinge line so it does not move
                EXPECT_NEAR(v.raw[2], hz, 1e-3f);
                EXPECT_NEAR(v.raw[1], hy, 1e-3f);
                for (int k = 0; k < 3; k++) EXPECT_NEAR(v.at[k], v.raw[k], 1e-3f);
            } else {
                int s, r;
                ASSERT_TRUE(which(en, v.raw, &s, &r));
                EXPECT_EQ(r, c.pts[1]);
                const float H[3] = {v.raw[0], hy, hz};
                const float axis[3] = {c.side, 0.0f, 0.0f};
                float want[3];
                PF_turn(v.raw, H, axis, 30.0f * c.side, want);
                for (int k = 0; k < 3; k++) EXPECT_NEAR(v.at[k], want[k], 2e-3f);
                if (c.dir > 0) {
                    EXPECT_LT(v.at[1], v.raw[1]);   // aft edge down
                }
            }
        }
        // the texture follows the vertex: the hinge's s interpolated between its points
        EXPECT_NEAR(p.v[0].st[0], 0.01f * c.fr_1, 1e-3f);
    }
}

// A slat turns about the leading-edge line and spans points 11 and 12.
TEST_F(Panel, SlatTurnsAboutTheLeadingEdge)
{
    make_wing(8, 1, -1);
    const auto strips = PF_mode(record([&] { draw_sbrk(0, 8, 0, 11.0f, 1, 24.0f); }), GL_TRIANGLE_STRIP);
    ASSERT_EQ(strips.size(), 1u);
    const int want_pts[6] = {11, 11, 12, 12, 11, 11};
    const float* le0 = veh[0].a_xyz[8][0][0];
    const float axis[3] = {veh[0].a_xyz[8][1][0][0] - le0[0], 0.0f, 0.0f};
    for (int i = 0; i < 6; i++) {
        const vtx& v = strips[0].v[i];
        int s, r;
        ASSERT_TRUE(which(8, v.raw, &s, &r));
        EXPECT_EQ(r, want_pts[i]);
        float want[3];
        PF_turn(v.raw, le0, axis, -24.0f, want);
        for (int k = 0; k < 3; k++) EXPECT_NEAR(v.at[k], want[k], 2e-3f);
    }
}

// An element with no span (both stations in one place) has no hinge line: the panel is
// drawn where it lies, with no turn and no division by a zero length.
TEST_F(Panel, ZeroHingeLineTurnsNothing)
{
    make_wing(8, 1, -1);
    for (int r = 0; r < 14; r++)
        for (int k = 0; k < 3; k++) veh[0].a_xyz[8][1][r][k] = veh[0].a_xyz[8][0][r][k];
    for (float semi : {0.5f, 0.0f}) {
        veh[0].semilen_SEG[8] = semi;
        const auto strips = PF_mode(record([&] { draw_sbrk(0, 8, 0, 5.0f, 1, 40.0f); }), GL_TRIANGLE_STRIP);
        ASSERT_EQ(strips.size(), 1u);
        for (const std::string& c : calls) EXPECT_NE(c.rfind("rotate", 0), 0u) << c;
        for (const vtx& v : strips[0].v)
            for (int k = 0; k < 3; k++) EXPECT_NEAR(v.at[k], v.raw[k], 1e-4f);
    }
    veh[0].els[8] = 0;   // no elements: nothing to divide the span by
    EXPECT_EQ(PF_mode(record([&] { draw_sbrk(0, 8, 0, 5.0f, 1, 40.0f); }), GL_TRIANGLE_STRIP).size(), 1u);
}

// Out-of-range parts, stations and hinge positions draw nothing.
TEST_F(Panel, OutOfRangeDrawsNothing)
{
    make_wing(8, 1, -1);
    struct { int p, en, s; float fr_1; int dir; } cases[] = {
        {0, 44, 0, 5, 1}, {0, -1, 0, 5, 1}, {10, 8, 0, 5, 1}, {0, 8, 19, 5, 1}, {0, 8, -1, 5, 1},
        {0, 8, 0, 13, 1}, {0, 8, 0, 12, 1}, {0, 8, 0, 1, -1}, {0, 8, 0, -0.5f, 1}, {0, 8, 0, NAN, 1},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << c.en << " " << c.s << " " << c.fr_1 << " " << c.dir);
        record([&] { draw_sbrk(c.p, c.en, c.s, c.fr_1, c.dir, 10.0f); });
        EXPECT_TRUE(calls.empty());
    }
}
