// The lines behind the user's aircraft under Xvfb, read back through feedback mode: the
// tow and sling lines by their states, the slung load's cube, the chute's riser, lines
// and canopy by deploy ratio, the refuelling line by distance; and the load's pixels
// seen from above.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstring>
#include <vector>

#include "graphics2d/texture.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/scene/gl_feedback.h"

namespace {

// Tests write the aircraft state straight into the shared globals veh, flt, set and env, run a
// scene draw function through FB_capture and check the primitives it hands back, where kind 2 is a
// line and kind 3 a triangle. TrailDrawn puts those globals into a known state before a test, and
// ChuteDrawn builds on it with an opened chute. The last test takes another path: it sets up its
// own view and light, draws into the window and reads pixels.
constexpr float PI = 3.14159265f;

// Keeps the drawing order, which the chute tests rely on when they take the first line as the
// riser.
std::vector<fb_prim> of_kind(const std::vector<fb_prim>& all, int kind)
{
    std::vector<fb_prim> out;
    for (const fb_prim& p : all)
        if (p.kind == kind) out.push_back(p);
    return out;
}

float len(const fb_vertex& a, const fb_vertex& b) { return sqrtf((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z)); }

// The globals outlive a test, so both aircraft slots and the line states are reset here. A derived
// fixture must call this SetUp before its own settings, because it clears veh and flt.
struct TrailDrawn : Drawn {
    void SetUp() override
    {
        Drawn::SetUp();
        CON_set_defaults();
        for (int p = 0; p < 2; p++) {
            veh[p] = veh_struct{};
            flt[p] = flt_struct{};
            flt_struct& f = flt[p];
            // A zeroed flt_struct has cosines of 0, which is no rotation. Sines of 0 and cosines
            // of 1 give the identity attitude, so offsets in the aircraft's axes equal world
            // offsets.
            f.sin_psi = f.sin_the = f.sin_phi = 0.0f;
            f.cos_psi = f.cos_the = f.cos_phi = 1.0f;
        }
        set.tow_waiting = set.tow_inprog = set.win_waiting = set.win_inprog = 0;
        set.chute_on = 0;
        set.numacf = 1;
        // Two end points for each line. The tow line spans 10 m up and 60 m north, a length of
        // sqrt(3700) = 60.83 m; the sling hangs 30 m, from y -1 to y -31, and the load is expected
        // at its lower end.
        const float tow[2][3] = {{0, 0, 0}, {0, 10, -60}}, sling[2][3] = {{0, -1, 0}, {0, -31, 0}};
        memcpy(env.tow_line, tow, sizeof tow);
        memcpy(env.jet_line, sling, sizeof sling);
    }
    static std::vector<fb_prim> lines_of(void (*draw)()) { return of_kind(FB_capture(draw), 2); }
};

TEST_F(TrailDrawn, TowAndSlingLinesByTheirStates)
{
    // Either tow state alone gives the one tow line, and both together still give one, so the last
    // row expects 2: one tow line and one sling. The sling needs the slung flag and a mass
    // together.
    struct { int tow, win, slung; float mass; size_t lines; } cases[] = {
        {0, 0, 0, 0.0f, 0}, {1, 0, 0, 0.0f, 1}, {0, 1, 0, 0.0f, 1}, {0, 0, 1, 500.0f, 1},
        {0, 0, 1, 0.0f, 0},   // a load of no mass hangs on nothing
        {0, 0, 0, 500.0f, 0}, {1, 1, 1, 500.0f, 2},
    };
    for (const auto& c : cases) {
        set.tow_inprog = c.tow;
        set.win_waiting = c.win;
        veh[0].jett_is_slung = c.slung;
        flt[0].m_jettison = c.mass;
        const auto l = lines_of(SCN_plot_tow_lines);
        ASSERT_EQ(l.size(), c.lines) << c.tow << c.win << c.slung << " " << c.mass;
        for (const fb_prim& p : l) {
            const bool tow = fabsf(p.v[0].z - p.v[1].z) > 1.0f;   // the tow line runs ahead, the sling straight down
            EXPECT_NEAR(len(p.v[0], p.v[1]), tow ? sqrtf(100.0f + 3600.0f) : 30.0f, 0.05f);
            EXPECT_LT(p.v[0].r + p.v[0].g + p.v[0].b, 0.01f) << "black";
        }
    }
}

TEST_F(TrailDrawn, SlungLoadIsACubeFacingOutward)
{
    veh[0].jett_is_slung = 1;
    flt[0].m_jettison = 800.0f;
    flt[0].jett_size = 4.0f;
    auto tris = of_kind(FB_capture(SCN_plot_slung_load), 3);
    ASSERT_GE(tris.size(), 6u);
    float area = 0;
    for (const fb_prim& t : tris) {
        ASSERT_GE(t.v.size(), 3u);
        float cx = 0, cy = 0, cz = 0;
        for (const fb_vertex& v : t.v) {
            // An edge of 4 m puts each corner 2 m from the centre on every axis. The centre is the
            // sling's end, so y is -33 or -29.
            EXPECT_NEAR(fabsf(v.x), 2.0f, 1e-3f);
            EXPECT_NEAR(fabsf(v.y + 31.0f), 2.0f, 1e-3f);
            EXPECT_NEAR(fabsf(v.z), 2.0f, 1e-2f);
            EXPECT_GE(v.s, -1e-4f);
            EXPECT_LE(v.s, 0.25f + 1e-4f);
            EXPECT_GE(v.t, 0.5f - 1e-4f);
            EXPECT_LE(v.t, 1.0f + 1e-4f);
            // The mean of the corners relative to the cube's centre; for a triangle on a face it
            // points out through that face, which gives the winding test its reference direction.
            cx += v.x / t.v.size(), cy += (v.y + 31.0f) / t.v.size(), cz += v.z / t.v.size();
        }
        // (p3 - p2) x (p2 - p1) points away from the centre: clockwise seen from outside
        const fb_vertex &a = t.v[0], &b = t.v[1], &c = t.v[2];
        const float u[3] = {c.x - b.x, c.y - b.y, c.z - b.z}, w[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
        const float n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
        EXPECT_GT(n[0] * cx + n[1] * cy + n[2] * cz, 0.0f);
        // Half the cross product's length is the triangle's area. Summing areas finds a missing or
        // doubled face however the faces are split: six faces of 4 x 4 m make 96.
        area += 0.5f * sqrtf(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    }
    EXPECT_NEAR(area, 6 * 16.0f, 0.1f) << "six whole faces";
    // The slung flag and the size stay set, so the missing mass alone must suppress the load.
    flt[0].m_jettison = 0.0f;
    EXPECT_TRUE(FB_capture(SCN_plot_slung_load).empty());
}

// With the identity attitude the attachment point is the position plus the two offsets: y 20 + 1 =
// 21 and z -30 + 5 = -25. North is -z, so the direction (0, 0, 1) streams the chute aft.
struct ChuteDrawn : TrailDrawn {
    void SetUp() override
    {
        TrailDrawn::SetUp();
        veh[0].chute_area = PI;   // R = 1 m
        veh[0].chute_Y = 1.0f;
        veh[0].chute_Z = 5.0f;
        set.chute_on = 1;
        set.chute_vector_wrl[0] = 0.0f, set.chute_vector_wrl[1] = 0.0f, set.chute_vector_wrl[2] = 1.0f;
        flt[0].dob_x = 10.0, flt[0].dob_y = 20.0, flt[0].dob_z = -30.0;
    }
};

TEST_F(ChuteDrawn, RiserLinesAndCanopyByDeployRatio)
{
    // The riser pays out over the first half of the deploy ratio, up to 4 m for R = 1 m, and the
    // canopy radius opens over the second half. At 0.75 the riser is full at 4 m and the radius is
    // half of R.
    struct { float deploy, riser, canopy; } cases[] = {{0.25f, 2.0f, 0.0f}, {0.5f, 4.0f, 0.0f}, {0.75f, 4.0f, 0.5f}, {1.0f, 4.0f, 1.0f}};
    for (const auto& c : cases) {
        set.chute_deploy_rat = c.deploy;
        const auto all = FB_capture(SCN_plot_chute);
        const auto l = of_kind(all, 2);
        ASSERT_EQ(l.size(), 14u) << c.deploy << ": the riser and 13 lines";
        // the riser from the attachment point aft along the chute's direction
        EXPECT_NEAR(l[0].v[0].x, 10.0f, 1e-3f);
        EXPECT_NEAR(l[0].v[0].y, 21.0f, 1e-3f);
        EXPECT_NEAR(l[0].v[0].z, -25.0f, 1e-2f);
        EXPECT_NEAR(l[0].v[1].z, -25.0f + c.riser, 1e-2f) << c.deploy;
        // A suspension line runs half a riser length along the axis and one canopy radius outward.
        // Fully open that is hypot(1, 2) = 2.24 m; before the canopy opens it lies along the axis.
        for (size_t k = 1; k < l.size(); k++)
            EXPECT_NEAR(len(l[k].v[0], l[k].v[1]), hypotf(c.canopy, c.riser / 2), 1e-2f) << c.deploy;
        // the canopy: a zone of the sphere of radius Rc round the lines' far end, closed
        // by a flat crown whose centre lies on the axis at Rc cos 18 degrees
        const float cz = -25.0f + 1.5f * c.riser;
        for (const fb_prim& t : of_kind(all, 3))
            for (const fb_vertex& v : t.v) {
                const float dx = v.x - 10.0f, dy = v.y - 21.0f, dz = v.z - cz;
                const float r = sqrtf(dx * dx + dy * dy + dz * dz);
                // The crown's centre vertex is nearer than the sphere's radius, about 0.951 Rc, so
                // it needs its own condition: on the axis and at that distance.
                const bool crown = hypotf(dx, dy) < 1e-2f && fabsf(r - c.canopy * cosf(18.0f * PI / 180.0f)) < 1e-2f;
                EXPECT_TRUE(fabsf(r - c.canopy) < 1e-2f || crown) << c.deploy << " " << r;
                EXPECT_GE(dz, -1e-2f) << "trails beyond the lines' ends";
            }
        // With a canopy radius of 0 the count is left open: no triangles at all, or ones collapsed
        // onto the centre, satisfy the loop above.
        if (c.canopy > 0) {
            EXPECT_GE(of_kind(all, 3).size(), 4u * 12u) << c.deploy;
        }
    }
}

TEST_F(ChuteDrawn, TurnsWithTheLineAndNeedsAnArea)
{
    // the line streaming east: the canopy lies east of the riser's end
    set.chute_deploy_rat = 1.0f;
    // The riser now runs from x 10 to 14, and the lines reach 2 m further, to x 16, where the
    // canopy begins.
    set.chute_vector_wrl[0] = 1.0f, set.chute_vector_wrl[2] = 0.0f;
    const auto all = FB_capture(SCN_plot_chute);
    EXPECT_NEAR(of_kind(all, 2)[0].v[1].x, 14.0f, 1e-3f);
    for (const fb_prim& t : of_kind(all, 3))
        for (const fb_vertex& v : t.v) EXPECT_GE(v.x, 16.0f - 1e-2f);
    veh[0].chute_area = 0.0f;
    EXPECT_TRUE(FB_capture(SCN_plot_chute).empty());
    // The area is restored so that the next capture is empty because of chute_on alone.
    veh[0].chute_area = PI;
    set.chute_on = 0;
    EXPECT_TRUE(FB_capture(SCN_plot_chute).empty());
}

TEST_F(TrailDrawn, RefuellingLineBelowTwoHundredFiftyMetres)
{
    set.numacf = 2;
    veh[0].has_refuel = veh[1].has_refuel = 1;
    // The limit is exclusive: 249.9 m draws and 250.0 m does not. The last row is close enough but
    // has slot 1 out of use.
    struct { float gap; int numacf; size_t lines; } cases[] = {{3.0f, 2, 1}, {249.9f, 2, 1}, {250.0f, 2, 0}, {3.0f, 1, 0}};
    for (const auto& c : cases) {
        set.numacf = c.numacf;
        flt[1].dob_x = 0.0, flt[1].dob_y = 0.0, flt[1].dob_z = -c.gap;
        const auto l = lines_of(SCN_refuel);
        ASSERT_EQ(l.size(), c.lines) << c.gap << " " << c.numacf;
        if (c.lines) {
            EXPECT_NEAR(l[0].v[0].a, 0.25f, 0.01f);
            EXPECT_LT(l[0].v[0].r + l[0].v[0].g + l[0].v[0].b, 0.01f);
        }
    }
    // the line draws; the fuel is the frame pass's
    EXPECT_EQ(flt[0].m_fuel[0], 0.0f);
}

TEST_F(TrailDrawn, TheLoadSeenFromAbove)
{
    ASSERT_EQ(OGL_texbmp(TEX_UPLOAD, 193, -107, "world:buildings:surfaces.bmp"), 1);   // the structures' atlas
    veh[0].jett_is_slung = 1;
    flt[0].m_jettison = 800.0f;
    flt[0].jett_size = 10.0f;
    // Moves the sling's end to the origin, so the 10 m cube covers -5 to 5 on x and z.
    env.jet_line[1][0] = env.jet_line[1][1] = env.jet_line[1][2] = 0.0f;
    glViewport(0, 0, 200, 200);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // 40 m across 200 pixels makes 5 pixels a metre, the factor used in the pixel lookups below.
    glOrtho(-20, 20, -20, 20, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(90, 1, 0, 0);
    // A fourth component of 0 makes the light directional, shining from straight up. OpenGL
    // transforms the position by the current modelview matrix, so it must be set after the
    // rotation.
    const float amb[4] = {0.5f, 0.5f, 0.5f, 1}, dif[4] = {0.5f, 0.5f, 0.5f, 1}, pos[4] = {0, 1, 0, 0};
    glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    glEnable(GL_LIGHT0);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 5000);
    glFogf(GL_FOG_END, 10000);
    // A clear obeys the depth mask, so writes must be on before it.
    glDepthMask(GL_TRUE);
    clear_black();
    SCN_plot_slung_load();
    glFinish();
    // the top face: the atlas's steel grey; beyond the cube's edge the cleared black
    const float inside[3][2] = {{0, 0}, {3, -3}, {-4, 4}};
    for (const auto& q : inside) {
        // Row numbers grow northwards, hence the negated z: the point (3, -3) reads pixel (115,
        // 115).
        const px_struct p = pixel((int)((q[0] + 20) * 5), (int)((-q[1] + 20) * 5));
        EXPECT_GT(p.r + p.g + p.b, 150) << q[0] << " " << q[1];
        EXPECT_LT(abs(p.r - p.b), 40) << "grey, not coloured";
    }
    // x 7 is 2 m outside the cube's edge at 5.
    const px_struct out = pixel((int)((7.0f + 20) * 5), (int)((0.0f + 20) * 5));
    EXPECT_EQ(out.r + out.g + out.b, 0);
}

}  // namespace
