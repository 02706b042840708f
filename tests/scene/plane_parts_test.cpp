// One aircraft part drawn into the GL recorder: wing strips and their moving surfaces,
// lost flaps, the deflected panels, blades, bodies, gear struts and wheels, the front
// faces, the texture units, and parts or counts that must draw nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include "scene/plane_parts.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/scene/parts_fixture.h"

namespace {

using Part = Parts;

// the radial points a strip's vertices use at station s, in order
std::vector<int> points_at(int en, const prim& p, int s)
{
    std::vector<int> out;
    for (const vtx& v : p.v) {
        int ss, r;
        if (Parts::which(en, v.raw, &ss, &r) && ss == s) out.push_back(r);
    }
    return out;
}

// the closed strips over the surface behind the hinge (points 5, 6, 7, 8, 5 twice each)
std::vector<prim> hinge_surfaces(const std::vector<prim>& all)
{
    std::vector<prim> out;
    for (const prim& p : PF_mode(all, GL_TRIANGLE_STRIP))
        if (p.v.size() == 10) out.push_back(p);
    return out;
}

float dist(const float* a, const float* b)
{
    return sqrtf((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

}  // namespace

// At zero deflection the main strip runs through the trailing edge (6, 7) and there is
// no surface of its own; any deflection cuts the strip at the hinge (5, 8) and turns the
// surface about the hinge line, on both sides alike: flaps put the trailing edge down.
TEST_F(Part, MainStripAndTurnedSurfaceFollowTheDeflection)
{
    struct { int en; float side, flap; } cases[] = {{8, -1, 0}, {8, -1, 30}, {9, 1, 0}, {9, 1, 30}};
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "part " << c.en << " flap " << c.flap);
        make_wing(c.en, 1, c.side);
        veh[0].flap[c.en][0] = 1;
        flt[0].flap_def[c.en] = c.flap;
        const auto all = record([&] { plot_plane_part(0, c.en); });
        const auto strips = PF_mode(all, GL_TRIANGLE_STRIP);
        ASSERT_FALSE(strips.empty());
        const std::vector<int> main = points_at(c.en, strips[0], 0);
        const std::vector<int> still = {0, 1, 2, 3, 4, 6, 7, 9, 10, 11, 12, 13};
        const std::vector<int> cut = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13};
        EXPECT_EQ(main, c.flap == 0 ? still : cut);
        const auto surf = hinge_surfaces(all);
        if (c.flap == 0) {
            EXPECT_TRUE(surf.empty());
            continue;
        }
        ASSERT_EQ(surf.size(), 1u);
        EXPECT_EQ(points_at(c.en, surf[0], 0), (std::vector<int>{5, 6, 7, 8, 5}));
        // the trailing edge turned 30 degrees down about the hinge line at (y 0, z 1)
        for (const vtx& v : surf[0].v) {
            int s, r;
            ASSERT_TRUE(which(c.en, v.raw, &s, &r));
            if (r != 6) continue;
            const float c0[3] = {v.raw[0], 0.0f, 1.0f};
            EXPECT_NEAR(dist(v.at, c0), dist(v.raw, c0), 1e-3f);
            EXPECT_NEAR(v.at[0], v.raw[0], 1e-4f);
            const float drop = atan2f(v.raw[1], 0.5f) - atan2f(v.at[1], v.at[2] - 1.0f);
            EXPECT_NEAR(drop * 57.29578f, 30.0f, 0.2f);
        }
    }
}

// The last flag present picks the deflection; elements without a flag stay whole.
TEST_F(Part, LastSurfaceFlagWinsPerElement)
{
    make_wing(8, 3, -1);
    veh[0].ail1[8][0] = veh[0].flap[8][0] = 1;   // flap at 0 wins over the aileron
    veh[0].ail1[8][1] = 1;
    flt[0].ail1_def[8] = 20;
    const auto surf = hinge_surfaces(record([&] { plot_plane_part(0, 8); }));
    ASSERT_EQ(surf.size(), 1u);
    int s, r;
    ASSERT_TRUE(which(8, surf[0].v[0].raw, &s, &r));
    EXPECT_EQ(s / 2, 1);
}

// A failed left flap leaves its gap even at zero deflection (the strip cut at the
// hinge, no surface), with the surface's end triangles still drawn; the right wing,
// on its own failure slot, is whole.
TEST_F(Part, LeftFlapFailureLeavesAGapInTheSimulator)
{
    make_wing(8, 1, -1);
    make_wing(9, 1, 1);
    veh[0].flap[8][0] = veh[0].flap[9][0] = 1;
    flt[0].flap_def[8] = flt[0].flap_def[9] = 20;
    flt[0].fail_stat[28] = FLT_FAILED;
    const auto left = record([&] { plot_plane_part(0, 8); });
    EXPECT_TRUE(hinge_surfaces(left).empty());
    EXPECT_EQ(points_at(8, PF_mode(left, GL_TRIANGLE_STRIP)[0], 0), (std::vector<int>{0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(PF_mode(left, GL_TRIANGLES).size(), 2u);
    flt[0].flap_def[8] = 0;
    EXPECT_TRUE(hinge_surfaces(record([&] { plot_plane_part(0, 8); })).empty());
    EXPECT_EQ(hinge_surfaces(record([&] { plot_plane_part(0, 9); })).size(), 1u);
}

// Flap type 5 draws its deflected flap turned and once more in place.
TEST_F(Part, FlapType5DrawsTheFlapTwice)
{
    make_wing(8, 1, -1);
    veh[0].flap[8][0] = 1;
    veh[0].flap_type = 5;
    flt[0].flap_def[8] = 25;
    const auto surf = hinge_surfaces(record([&] { plot_plane_part(0, 8); }));
    ASSERT_EQ(surf.size(), 2u);
    const vtx& te0 = surf[0].v[2];   // point 6 of the tip station
    const vtx& te1 = surf[1].v[2];
    EXPECT_GT(dist(te0.at, te0.raw), 0.1f);
    EXPECT_LT(dist(te1.at, te1.raw), 1e-4f);
}

// The deflected panels of a wing element, by flag: yaw brakes and fin speed brakes split
// into two, a wing's speed brake and the spoilers open one panel ahead of the hinge, a
// slat one at the leading edge; spoilers are drawn even closed.
TEST_F(Part, DeflectedPanelsByFlag)
{
    // z of the panel's first vertex: the hinge, or 99 % of the way from 4 to 5 for a
    // panel whose chord share is unknown (held to 0.01), or the slat's point 11
    struct { int en; const char* flag; int panels; float hinge_z; } cases[] = {
        {8, "yawb", 2, 1.0f}, {18, "sbrk", 2, 1.0f}, {8, "sbrk", 1, 0.998f},
        {8, "slat", 1, 0.4f}, {8, "spo1", 1, 0.998f}, {8, "spo2", 1, 0.998f},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << c.flag << " on part " << c.en);
        memset(&veh[0], 0, sizeof veh[0]);
        memset(&flt[0], 0, sizeof flt[0]);
        make_wing(c.en, 1, c.en == 18 ? 1 : -1);
        veh[0].sbrk_up = 60;
        flt[0].yawb_def[c.en] = 10;
        flt[0].sbrk_rat = 0.5f;
        flt[0].slat_rat = 0.5f;
        const std::string f = c.flag;
        (f == "yawb" ? veh[0].yawb : f == "sbrk" ? veh[0].sbrk : f == "slat" ? veh[0].slat : f == "spo1" ? veh[0].spo1 : veh[0].spo2)[c.en][0] = 1;
        const auto all = record([&] { plot_plane_part(0, c.en); });
        std::vector<prim> panels;
        for (const prim& p : PF_mode(all, GL_TRIANGLE_STRIP))
            if (p.v.size() == 6) panels.push_back(p);
        ASSERT_EQ((int)panels.size(), c.panels);
        EXPECT_NEAR(panels[0].v[0].raw[2], c.hinge_z, 1e-3f);
    }
}

// Right-hand wing-like parts and blades wind counter-clockwise, everything else
// clockwise, and the winding is clockwise again after every call.
TEST_F(Part, FrontFacesFlipForMirroredPartsAndReturn)
{
    make_wing(8, 1, -1);
    make_wing(9, 1, 1);
    make_wing(28, 1, -1);
    make_wing(29, 1, 1);
    make_wing(0, 1, 1);
    veh[0].num_blades[0] = 2;
    struct { int en, front; } cases[] = {{8, GL_CW}, {9, GL_CCW}, {28, GL_CW}, {29, GL_CCW}, {0, GL_CCW}};
    for (auto c : cases) {
        SCOPED_TRACE(c.en);
        const auto all = record([&] { plot_plane_part(0, c.en); });
        ASSERT_FALSE(all.empty());
        for (const prim& p : all) EXPECT_EQ(p.front, c.front);
        GLint f = 0;
        glGetIntegerv(GL_FRONT_FACE, &f);
        EXPECT_EQ(f, GL_CW);
    }
}

// Blades: one strip per station pair and a tip fan per blade, each blade turned a share
// of the circle; none above 15 rad/s, none for a count that is not a whole number from 1.
TEST_F(Part, BladesByCountAndSpeed)
{
    make_wing(2, 2, 1);
    flt[0].POINT_pitch_deg_use[2] = 90;   // the blade's chord along the disc's axis
    veh[0].prop_dir[2] = 1;
    struct { float blades, speed; int fans; } cases[] = {
        {3, 10, 3}, {3, 15, 3}, {3, 15.5f, 0}, {-2, 10, 0}, {0, 10, 0}, {0.5f, 10, 0}, {2.5f, 10, 0}};
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << c.blades << " blades at " << c.speed);
        veh[0].num_blades[2] = c.blades;
        flt[0].POINT_tac_rad[2] = c.speed;
        const auto all = record([&] { plot_plane_part(0, 2); });
        const auto fans = PF_mode(all, GL_TRIANGLE_FAN);
        ASSERT_EQ((int)fans.size(), c.fans);
        EXPECT_EQ((int)PF_mode(all, GL_TRIANGLE_STRIP).size(), c.fans * 3);
        if (c.fans == 0) continue;
        // blade i's tip lies turned i x 120 degrees about the hub's axis
        for (int i = 0; i < c.fans; i++) {
            const vtx& t = fans[i].v[0];
            const float ang = atan2f(t.at[1] - veh[0].Yarm[2], t.at[0] - veh[0].Xarm[2]) * 57.29578f;
            float want = 120.0f * (float)i;
            if (want > 180.0f) want -= 360.0f;
            EXPECT_NEAR(ang, want, 0.5f);
            EXPECT_EQ(fans[i].v.size(), 11u);
        }
        // blades carry unit 0 only
        for (const prim& p : all)
            for (const vtx& v : p.v) EXPECT_LE(v.units, 1);
    }
}

// Every surface but the blades sends its texture coordinate to each enabled unit.
TEST_F(Part, TextureCoordinatesGoToEveryEnabledUnit)
{
    make_wing(8, 1, -1);
    for (int n : {1, 2, 3, 0}) {
        SCOPED_TRACE(n);
        OGL_setstate(0, n, 3, 4, 8, 10);
        if (num_texes != n) GTEST_SKIP() << "the driver has " << num_texes << " units";
        const auto strips = PF_mode(record([&] { plot_plane_part(0, 8); }), GL_TRIANGLE_STRIP);
        ASSERT_FALSE(strips.empty());
        for (const vtx& v : strips[0].v) EXPECT_EQ(v.units, n);
    }
}

// Wheels by gear type, relative to the wheel position, and the strut from the wheel up
// to the leg's attachment: thick as the tyre for type 1, thin otherwise.
TEST_F(Part, GearStrutsAndWheelCentres)
{
    veh_struct& v = veh[0];
    v.part_eq[67] = 1;
    v.Xarm[67] = 1.0f;
    v.Yarm[67] = 0.0f;
    v.Zarm[67] = 2.0f;
    v.gear_xnodef[67] = 1.0f;
    v.gear_ynodef[67] = -1.5f;
    v.gear_znodef[67] = 2.2f;
    v.tire_radius[67] = 0.3f;
    v.tire_swidth[67] = 0.1f;
    flt[0].tire_vrt_def_veh[67] = 0.1f;   // compressed: the wheel at y -1.4
    const float xh = 0.1f, rh = 0.24f;
    struct { int type; std::vector<std::pair<float, float>> centres; float strut; } cases[] = {
        {0, {}, 0.06f},
        {1, {}, 0.3f},
        {2, {{0, 0}}, 0.06f},
        {3, {{-1.5f * xh, 0}, {1.5f * xh, 0}}, 0.06f},
        {4, {{0, -1.5f * rh}, {0, 1.5f * rh}}, 0.06f},
        {5, {{-1.5f * xh, -1.5f * rh}, {1.5f * xh, -1.5f * rh}, {-1.5f * xh, 1.5f * rh}, {1.5f * xh, 1.5f * rh}}, 0.06f},
        {6, {{-1.5f * xh, -2.5f * rh}, {1.5f * xh, -2.5f * rh}, {-1.5f * xh, 0}, {1.5f * xh, 0}, {-1.5f * xh, 2.5f * rh}, {1.5f * xh, 2.5f * rh}}, 0.06f},
        {7, {{-1.5f * xh, 0}, {1.5f * xh, 0}, {-4.5f * xh, 0}, {4.5f * xh, 0}}, 0.06f},
        {8, {{-2 * xh, -2 * rh}, {2 * xh, -2 * rh}, {-2 * xh, 2 * rh}, {2 * xh, 2 * rh}, {-4.5f * xh, 2 * rh}, {4.5f * xh, 2 * rh}}, 0.06f},
        {12, {}, 0.06f},
    };
    const float wheel[3] = {1.0f, -1.4f, 2.2f};
    for (auto& c : cases) {
        SCOPED_TRACE(c.type);
        v.gear_type[67] = c.type;
        const auto all = record([&] { plot_plane_part(0, 67); });
        // the strut: its first quad strip, a ring at the wheel and one at the attachment
        const auto quads = PF_mode(all, GL_QUAD_STRIP);
        ASSERT_FALSE(quads.empty());
        const prim& strut = quads[0];
        ASSERT_EQ(strut.v.size(), 18u);
        float top[3] = {0, 0, 0}, bot[3] = {0, 0, 0};
        for (size_t i = 0; i + 2 < strut.v.size(); i += 2)
            for (int k = 0; k < 3; k++) {
                top[k] += strut.v[i].at[k] / 8.0f;
                bot[k] += strut.v[i + 1].at[k] / 8.0f;
            }
        const float arm[3] = {1.0f, 0.0f, 2.0f};
        EXPECT_LT(dist(top, arm), 1e-3f);
        EXPECT_LT(dist(bot, wheel), 1e-3f);
        EXPECT_NEAR(dist(strut.v[1].at, bot), c.strut, 1e-3f);
        // a wheel is two cap fans; its centre lies midway between their centres
        const auto fans = PF_mode(all, GL_TRIANGLE_FAN);
        ASSERT_EQ(fans.size(), 2 * c.centres.size());
        std::multiset<std::pair<int, int>> got, want;
        for (size_t w = 0; w < fans.size(); w += 2) {
            const float* a = fans[w].v[0].at;
            const float* b = fans[w + 1].v[0].at;
            EXPECT_NEAR(0.5f * (a[1] + b[1]), wheel[1], 1e-3f);
            got.insert({(int)lroundf((0.5f * (a[0] + b[0]) - wheel[0]) * 1000), (int)lroundf((0.5f * (a[2] + b[2]) - wheel[2]) * 1000)});
        }
        for (auto [x, z] : c.centres) want.insert({(int)lroundf(x * 1000), (int)lroundf(z * 1000)});
        EXPECT_EQ(got, want);
    }
}

// A leg carries its fairing in its own frame, so the fairing turns with the steering;
// the fairing drawn alone draws nothing.
TEST_F(Part, FairingGoesWithItsLegOnly)
{
    veh_struct& v = veh[0];
    v.part_eq[66] = v.part_eq[72] = 1;
    v.gear_type[72] = 2;
    v.tire_radius[72] = 0.3f;
    v.tire_swidth[72] = 0.1f;
    v.gear_ynodef[72] = -1.0f;
    for (int s = 0; s < 8; s++)
        for (int r = 0; r < 10; r++) v.a_xyz[66][s][r][0] = 0.5f, v.a_xyz[66][s][r][2] = 0.1f * (float)s;
    flt[0].tire_steer[72] = 90.0f;
    EXPECT_TRUE(PF_mode(record([&] { plot_plane_part(0, 66); }), GL_TRIANGLE_STRIP).empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"push", "pop"}));
    const auto strips = PF_mode(record([&] { plot_plane_part(0, 72); }), GL_TRIANGLE_STRIP);
    ASSERT_EQ(strips.size(), 7u);
    // steered 90 degrees right: the fairing's right side now faces aft
    EXPECT_NEAR(strips[0].v[1].at[0], 0.0f, 1e-3f);
    EXPECT_NEAR(strips[0].v[1].at[2], 0.5f, 1e-3f);
}

// Bodies: one smooth strip per station pair about the part's arm; a nacelle leans with
// its thrust line's vectoring.
TEST_F(Part, BodiesStripPerStationPair)
{
    veh_struct& v = veh[0];
    v.part_eq[53] = 1;
    v.Zarm[53] = -2.0f;
    for (int s = 0; s < 12; s++)
        for (int r = 0; r < 18; r++) v.a_xyz[53][s][r][2] = 0.5f * (float)s, v.a_xyz[53][s][r][0] = 0.01f * (float)r;
    flt[0].vert_nace_cant_vector[0] = 90.0f;
    const auto all = record([&] { plot_plane_part(0, 53); });
    const auto strips = PF_mode(all, GL_TRIANGLE_STRIP);
    ASSERT_EQ(strips.size(), 11u);
    EXPECT_EQ(strips[0].v.size(), 36u);
    // station 11, 5.5 m behind the arm, swung 90 degrees onto the vertical
    const vtx& aft = strips[10].v[0];
    EXPECT_NEAR(aft.at[2], -2.0f, 1e-3f);
    EXPECT_NEAR(fabsf(aft.at[1]), 5.5f, 1e-3f);
}

// Counts and parts out of range draw nothing and leave the matrix stack as it was.
TEST_F(Part, OutOfRangeDrawsNothing)
{
    make_wing(8, 1, -1);
    GLint depth0 = 0, depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth0);
    for (int en : {-1, 73, 1000}) {
        SCOPED_TRACE(en);
        record([&] { plot_plane_part(0, en); });
        EXPECT_TRUE(calls.empty());
    }
    for (int p : {-1, 10}) {
        record([&] { plot_plane_part(p, 8); });
        EXPECT_TRUE(calls.empty());
    }
    veh[0].els[8] = 0;
    EXPECT_TRUE(record([&] { plot_plane_part(0, 8); }).empty());
    veh[0].els[8] = 50;   // held to the ten elements a part has
    EXPECT_EQ(PF_mode(record([&] { plot_plane_part(0, 8); }), GL_TRIANGLE_STRIP).size(), 10u);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, depth0);
}

// An element's incidence change turns it about the span line through the root's quarter
// chord; a moving surface with no hinge line (an element of no span) stays in place.
TEST_F(Part, ElementIncidenceAndAZeroHingeLine)
{
    make_wing(8, 1, -1);
    veh[0].Yarm[8] = 0.0f;
    veh[0].Zarm[8] = 0.0f;
    flt[0].elem_inc_inc[8][0] = 10.0f;
    const auto strips = PF_mode(record([&] { plot_plane_part(0, 8); }), GL_TRIANGLE_STRIP);
    ASSERT_EQ(strips.size(), 1u);
    const float c[3] = {0.0f, 0.0f, 0.25f * 1.5f}, axis[3] = {1.0f, 0.0f, 0.0f};
    for (const vtx& v : strips[0].v) {
        float want[3];
        PF_turn(v.raw, c, axis, 10.0f, want);
        for (int k = 0; k < 3; k++) EXPECT_NEAR(v.at[k], want[k], 2e-3f);
    }

    flt[0].elem_inc_inc[8][0] = 0.0f;
    veh[0].ail1[8][0] = 1;
    flt[0].ail1_def[8] = 15.0f;
    veh[0].ca_xyz[8][0][0] = 0.0f;
    const auto surf = hinge_surfaces(record([&] { plot_plane_part(0, 8); }));
    ASSERT_EQ(surf.size(), 1u);
    for (const vtx& v : surf[0].v)
        for (int k = 0; k < 3; k++) EXPECT_NEAR(v.at[k], v.raw[k], 1e-4f);
}
