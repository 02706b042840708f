// The linear features through the call recorder, on cells whose line records the tests
// set: the road chain with its bridge, its closing pairs and texture restarts, a bridge
// at a cell border, the user's cell without depth test, rivers on three units, the taxi
// lines' window and offset, the drawing phases, and the road surface under the user.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "render/terrain.h"
#include "scene/power_lines.h"
#include "scene/roads.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/world/runway_fixture.h"
#include "world/world_lists.h"

namespace {
std::vector<int> phases;
int phase_answer[16];
}  // namespace

int SVPDoDrawingHook(int phase)
{
    phases.push_back(phase);
    return phase_answer[phase & 15];
}

namespace {

// One primitive as sent: its mode, the unit-0 texture bound, the depth test and polygon
// offset at its start, and each vertex with the coordinates of units 0-2.
struct vert { float x, y, z, st[3][2]; };
struct prim {
    int mode, tex, depth;
    float offset, alpha;
    std::vector<vert> v;
};

std::vector<prim> prims;
void watch(const std::string& c)
{
    if (c.rfind("begin", 0) == 0) {
        GLfloat f = 0;
        glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &f);
        if (!glIsEnabled(GL_POLYGON_OFFSET_FILL)) f = 0;
        prims.push_back({0, 0, glIsEnabled(GL_DEPTH_TEST) ? 1 : 0, f, 1.0f, {}});
    }
}

std::vector<prim> record(void (*draw)())
{
    prims.clear();
    OGL_forget_binds();   // every bind of the call reaches the record
    gl_record_hook = watch;
    GLR_start();
    draw();
    const std::vector<std::string> calls = GLR_stop();
    gl_record_hook = nullptr;
    size_t n = 0;
    int active = 0, bound = -1;
    float st[3][2] = {}, alpha = 1;
    for (const std::string& c : calls) {
        float a, b, d;
        int u, m;
        if (sscanf(c.c_str(), "active %d", &u) == 1) active = u;
        else if (sscanf(c.c_str(), "bind %d", &m) == 1) {
            if (active == 0) bound = m;
        } else if (sscanf(c.c_str(), "begin %x", &m) == 1) {
            prims[n].mode = m;
            prims[n].tex = bound;
            prims[n].alpha = alpha;
            n++;
        } else if (float r, g, bl, al; sscanf(c.c_str(), "color4 %f %f %f %f", &r, &g, &bl, &al) == 4) alpha = al;
        else if (c.rfind("color3", 0) == 0) alpha = 1;
        else if (sscanf(c.c_str(), "st %f %f", &a, &b) == 2) st[0][0] = a, st[0][1] = b;
        else if (sscanf(c.c_str(), "mtc %d %f %f", &u, &a, &b) == 3 && u >= 0 && u < 3) st[u][0] = a, st[u][1] = b;
        else if (sscanf(c.c_str(), "v %f %f %f", &a, &b, &d) == 3 && n > 0) {
            vert v{a, b, d, {}};
            for (int k = 0; k < 3; k++) v.st[k][0] = st[k][0], v.st[k][1] = st[k][1];
            prims[n - 1].v.push_back(v);
        }
    }
    prims.resize(n);
    return prims;
}

// A record of a straight road running north (-z) with its left edge at x - hw and its
// right edge at x + hw, texture advance adv.
vec_lin_struct pt(float x, float z, float flag, float hw = 18.0f, float adv = 0.5f, float y = 0.0f)
{
    vec_lin_struct r{};
    r.data[0] = x - hw, r.data[1] = y, r.data[2] = z;
    r.data[3] = x + hw, r.data[4] = y, r.data[5] = z;
    r.data[6] = 0.0f;
    r.data[7] = adv;
    r.data[8] = flag;
    r.data[10] = 1.0f;
    return r;
}

void expect_at(const vert& v, const vec_lin_struct& r, int side, float dy, float s, float t, const char* what)
{
    const float* p = &r.data[side == 0 ? 0 : 3];
    EXPECT_NEAR(v.x, p[0], 1e-3f) << what;
    EXPECT_NEAR(v.y, p[1] + dy, 1e-3f) << what;
    EXPECT_NEAR(v.z, p[2], 1e-3f) << what;
    EXPECT_NEAR(v.st[0][0], s, 1e-4f) << what;
    EXPECT_NEAR(v.st[0][1], t, 1e-4f) << what;
}

class Roads : public Drawn {
protected:
    const int I = 200, J = 200;   // the fixture cells: (I, J) and its north neighbour (I, J + 1)
    void SetUp() override
    {
        Drawn::SetUp();
        GLR_wrap_ext();
        RWY_region();
        WORLD_flat_ground();
        clear_cells();
        for (int i = 0; i < WORLD_GRID_I; i++)
            for (int j = 0; j < WORLD_GRID_J; j++) ter_inrange[i][j] = 1;
        ren.i1_plot = I - 2, ren.i2_plot = I + 2, ren.j1_plot = J - 2, ren.j2_plot = J + 2;
        ren.shadow_final_tex = 0;
        ren.current_alpha = 1.0f;
        ren.night_vision_on = 0;
        set.drawvectors = 1;
        set.drawtlines = 1;
        set.drawcars = 0;
        flt[0].i = flt[0].j = 0;   // the user far from the fixture cells
        net.getting_terrain = 0;
        for (int& a : phase_answer) a = 1;
        phases.clear();
    }
    void TearDown() override
    {
        clear_cells();
        GLR_unwrap_ext();
        Drawn::TearDown();
    }
    void clear_cells()
    {
        for (int i = I - 3; i <= I + 3; i++)
            for (int j = J - 3; j <= J + 3; j++) buc[i][j] = buc_struct{};
    }
};

TEST_F(Roads, ChainWithBridgeAndRestartAfterTheEnd)
{
    // ground, ground onto the bridge (3), bridge (2), ground, end; then a second chain.
    std::vector<vec_lin_struct>& L = buc[I][J].vec_roads;
    L = {pt(0, 0, 1), pt(0, -100, 3), pt(0, -200, 2, 18, 0.5f, 15), pt(0, -300, 1), pt(0, -400, -999),
         pt(500, 0, 1), pt(500, -100, -999)};
    const std::vector<prim> p = record(plot_vectors1);
    ASSERT_EQ(p.size(), 4u);
    // The ground strip ends with record 1's pair: the bridge starts at record 1.
    EXPECT_EQ(p[0].mode, GL_QUAD_STRIP);
    EXPECT_EQ(p[0].tex, 364);
    ASSERT_EQ(p[0].v.size(), 4u);
    expect_at(p[0].v[0], L[0], 1, 0, 1, 0, "right first");
    expect_at(p[0].v[1], L[0], 0, 0, 0, 0, "then left");
    expect_at(p[0].v[2], L[1], 1, 0, 1, 0.5f, "closing pair");
    expect_at(p[0].v[3], L[1], 0, 0, 0, 0.5f, "closing pair");
    // Two bridge segments, each a deck and two sides hanging 3 m.
    EXPECT_EQ(p[1].mode, GL_QUADS);
    EXPECT_EQ(p[1].tex, 365);
    ASSERT_EQ(p[1].v.size(), 24u);
    const std::vector<vert>& b = p[1].v;
    expect_at(b[0], L[1], 0, 0, 0.25f, 0.5f, "deck");
    expect_at(b[1], L[2], 0, 0, 0.25f, 1.0f, "deck");
    expect_at(b[2], L[2], 1, 0, 0.75f, 1.0f, "deck");
    expect_at(b[3], L[1], 1, 0, 0.75f, 0.5f, "deck");
    expect_at(b[4], L[1], 0, -3, 0.0f, 0.5f, "left side");
    expect_at(b[5], L[2], 0, -3, 0.0f, 1.0f, "left side");
    expect_at(b[6], L[2], 0, 0, 0.25f, 1.0f, "left side");
    expect_at(b[7], L[1], 0, 0, 0.25f, 0.5f, "left side");
    expect_at(b[8], L[1], 1, 0, 0.75f, 0.5f, "right side");
    expect_at(b[9], L[2], 1, 0, 0.75f, 1.0f, "right side");
    expect_at(b[10], L[2], 1, -3, 1.0f, 1.0f, "right side");
    expect_at(b[11], L[1], 1, -3, 1.0f, 0.5f, "right side");
    expect_at(b[12], L[2], 0, 0, 0.25f, 1.0f, "second deck");
    expect_at(b[13], L[3], 0, 0, 0.25f, 1.5f, "second deck");
    // Back on the ground: the strip runs to the end record's closing pair.
    EXPECT_EQ(p[2].tex, 364);
    ASSERT_EQ(p[2].v.size(), 4u);
    expect_at(p[2].v[0], L[3], 1, 0, 1, 1.5f, "off the bridge");
    expect_at(p[2].v[3], L[4], 0, 0, 0, 2.0f, "end pair");
    // The next chain starts again at t = 0.
    ASSERT_EQ(p[3].v.size(), 4u);
    expect_at(p[3].v[0], L[5], 1, 0, 1, 0, "restart");
    expect_at(p[3].v[3], L[6], 0, 0, 0, 0.5f, "restart");
    for (const prim& q : p) EXPECT_EQ(q.depth, 1);
    EXPECT_EQ(phases, (std::vector<int>{6, 7}));
}

TEST_F(Roads, BridgeAtACellBorderNeverReadsPastItsList)
{
    // Cell (I, J) ends on a bridge record; the bridge goes on in the next cell.
    std::vector<vec_lin_struct>& A = buc[I][J].vec_rails;
    std::vector<vec_lin_struct>& B = buc[I][J + 1].vec_rails;
    A = {pt(0, 0, 1, 3), pt(0, -100, 2, 3)};
    B = {pt(0, -100, 2, 3), pt(0, -200, 1, 3), pt(0, -300, -999, 3)};
    A.shrink_to_fit();
    const std::vector<prim> p = record(plot_vectors1);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].tex, 368);
    ASSERT_EQ(p[0].v.size(), 4u) << "the ground strip closed on the last record";
    expect_at(p[0].v[3], A[1], 0, 0, 0, 0.5f, "closing pair");
    EXPECT_EQ(p[1].tex, 369);
    ASSERT_EQ(p[1].v.size(), 12u) << "one bridge segment, from the next cell's own points";
    expect_at(p[1].v[0], B[0], 0, 0, 0.25f, 0.0f, "deck starts over");
    expect_at(p[1].v[1], B[1], 0, 0, 0.25f, 0.5f, "deck");
    EXPECT_EQ(p[2].tex, 368);
    ASSERT_EQ(p[2].v.size(), 4u);
}

TEST_F(Roads, KindsInOrderAndTheUsersCellWithoutDepthTest)
{
    buc[I][J].vec_trail = {pt(0, 0, 1, 4), pt(0, -100, -999, 4)};
    buc[I][J + 1].vec_trail = {pt(0, -200, 1, 4), pt(0, -300, -999, 4)};
    buc[I][J].vec_roads = {pt(100, 0, 1), pt(100, -100, -999)};
    buc[I][J].vec_rails = {pt(200, 0, 1, 3), pt(200, -100, -999, 3)};
    flt[0].i = I, flt[0].j = J + 1;
    std::vector<prim> p = record(plot_vectors1);
    ASSERT_EQ(p.size(), 4u);
    const int tex[4] = {364, 366, 366, 368}, depth[4] = {1, 1, 0, 1};
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(p[k].tex, tex[k]) << k;
        EXPECT_EQ(p[k].depth, depth[k]) << k << ": only the user's cell draws over the terrain";
        EXPECT_NEAR(p[k].offset, -10.0f, 1e-4f) << "offset 2";
    }
}

TEST_F(Roads, RiversOnThreeUnitsWithTheBanksRunningCoordinate)
{
    if (ren.num_tex_units < 3) GTEST_SKIP() << "the driver has fewer than three texture units";
    ren.shadow_final_tex = 1;   // any texture number: only the coordinates are read here
    ren.shad_x1 = 10, ren.shad_z1 = 20, ren.shad_yc = 300, ren.shad_dspm = 0.01f, ren.shad_dtpm = 0.02f;
    ren.lgt_dx_by_dy = 0.5f, ren.lgt_dz_by_dy = -0.25f;
    ren.wave_osx_units = 5, ren.wave_osz_units = 7, ren.sin_wave_psi_tpu = 0.6f, ren.cos_wave_psi_tpu = 0.8f;
    // One river across two cells: its strip runs on until the end record.
    buc[I][J].vec_river = {pt(0, 0, 1, 50, 3.0f), pt(0, -100, 1, 50, 3.5f)};
    buc[I][J + 1].vec_river = {pt(0, -200, -999, 50, 4.0f, 2.0f)};
    const std::vector<prim> p = record(plot_vectors1);
    ren.shadow_final_tex = 0;
    ASSERT_EQ(p.size(), 1u);
    ASSERT_EQ(p[0].v.size(), 6u);
    EXPECT_EQ(p[0].mode, GL_QUAD_STRIP);
    const float adv[3] = {3.0f, 3.5f, 4.0f};
    for (int k = 0; k < 6; k++) {
        const vert& v = p[0].v[k];
        EXPECT_EQ(v.x, k % 2 == 0 ? 50.0f : -50.0f) << "right bank first";
        EXPECT_NEAR(v.st[1][0], adv[k / 2], 1e-4f);
        EXPECT_NEAR(v.st[1][1], (float)(k % 2), 1e-4f);
        const float dx = v.x - 5, dz = v.z - 7;
        EXPECT_NEAR(v.st[0][0], dx * 0.8f - dz * 0.6f, 1e-3f);
        EXPECT_NEAR(v.st[0][1], dz * 0.8f + dx * 0.6f, 1e-3f);
        EXPECT_NEAR(v.st[2][0], ((v.x - 10) + (300 - v.y) * 0.5f) * 0.01f, 1e-3f);
        EXPECT_NEAR(v.st[2][1], ((v.z - 20) + (300 - v.y) * -0.25f) * 0.02f, 1e-3f);
    }
    EXPECT_NEAR(p[0].offset, -10.0f, 1e-4f);
}

TEST_F(Roads, PhasesAndSettings)
{
    buc[I][J].vec_roads = {pt(0, 0, 1), pt(0, -100, -999)};
    buc[I][J].vec_river = {pt(0, 0, 1, 50), pt(0, -100, -999, 50)};
    struct Case { int vectors, answer6; size_t prims; std::vector<int> phases; } cases[] = {
        {1, 1, 2, {6, 7}},
        {1, 0, 0, {6, 7}},   // a plug-in hides rivers and roads
        {0, 1, 0, {7}},      // taxi lines only: phase 6 is not asked
    };
    for (const Case& c : cases) {
        set.drawvectors = c.vectors;
        phase_answer[6] = c.answer6;
        phases.clear();
        EXPECT_EQ(record(plot_vectors1).size(), c.prims) << c.vectors << c.answer6;
        EXPECT_EQ(phases, c.phases) << c.vectors << c.answer6;
    }
}

TEST_F(Roads, TaxiLinesWithinTheSquareAroundTheViewer)
{
    for (int k = 0; k < 3; k++) ren.view_xyz[k] = planexyz[I][J][k] + (k == 1 ? 300.0f : 0.0f);
    // The first cell east beyond 4,000 m.
    int far = I;
    while (far < WORLD_GRID_I - 2 && planexyz[far][J][0] < ren.view_xyz[0] + 4000.0f + 10.0f) far++;
    ASSERT_LT(far, WORLD_GRID_I - 2);
    buc[I][J].vec_taxis = {pt(0, 0, 1, 0.2f, 2), pt(0, -10, -999, 0.2f, 3), pt(5, 0, 1, 0.2f, 1),
                           pt(5, -10, -999, 0.2f, 1)};
    buc[far + 1][J].vec_taxis = {pt(9, 0, 1, 0.2f), pt(9, -10, -999, 0.2f)};
    const std::vector<prim> p = record(plot_vectors2);
    ASSERT_EQ(p.size(), 2u) << "two chains near the viewer, none from the far cell";
    for (const prim& q : p) {
        EXPECT_EQ(q.tex, 370);
        EXPECT_EQ(q.depth, 0);
        EXPECT_NEAR(q.offset, -15.0f, 1e-4f) << "offset 3";
        ASSERT_EQ(q.v.size(), 4u);
    }
    // Left point gets s 1, the right s 0; t runs on through the whole call.
    EXPECT_EQ(p[0].v[0].x, 0.2f);
    EXPECT_EQ(p[0].v[0].st[0][0], 0.0f);
    EXPECT_EQ(p[0].v[1].st[0][0], 1.0f);
    EXPECT_NEAR(p[1].v[0].st[0][1], 5.0f, 1e-4f) << "never reset";
    set.drawtlines = 0;
    EXPECT_TRUE(record(plot_vectors2).empty());
    buc[far + 1][J] = buc_struct{};
}

TEST_F(Roads, PavedUnderTheUserOnlyInItsOwnCell)
{
    buc[I][J].vec_roads = {pt(0, 0, 1), pt(0, -100, 3), pt(0, -200, 2), pt(0, -300, -999)};
    buc[I][J].vec_rails = {pt(300, 0, 1, 3), pt(300, -100, 2, 3)};   // a bridge last of its list
    struct Case { int i, j, getting; double x, z; int want; } cases[] = {
        {I, J, 0, 0, -50, 156},       // on the ground segment
        {I, J, 0, 17, -250, 156},     // on the bridge
        {I, J, 0, 19, -50, 49},       // beside the road
        {I, J, 0, 0, -350, 49},       // past the chain's end
        {I, J, 0, 300, -150, 49},     // past the railway's last record
        {I, J, 0, 300, -50, 156},     // on the railway
        {I, J + 1, 0, 0, -50, 49},    // the same road, the user counted in the next cell
        {I, J, 1, 0, -50, 49},        // the surface comes from a peer
    };
    for (const Case& c : cases) {
        env.surf_tex = 49;
        flt[0].i = c.i, flt[0].j = c.j;
        flt[0].dob_x = c.x, flt[0].dob_z = c.z;
        net.getting_terrain = c.getting;
        ROAD_surface_under_user();
        EXPECT_EQ(env.surf_tex, c.want) << c.x << " " << c.z << " " << c.j << " " << c.getting;
    }
}

// ---- power lines ----

vec_lin_struct pylon(float x, float y, float z, float psi, float flag, int ni, int nj, int nk)
{
    vec_lin_struct r{};
    r.data[0] = x, r.data[1] = y, r.data[2] = z;
    r.data[3] = x, r.data[4] = y, r.data[5] = z;
    r.data[6] = psi, r.data[8] = flag;
    r.data[9] = (float)ni, r.data[10] = (float)nj, r.data[11] = (float)nk;
    return r;
}

class Pylons : public Roads {
protected:
    float vx = 0, vz = 0;
    const float NM = 1852.0f;
    void SetUp() override
    {
        Roads::SetUp();
        con.nmtomtrs = NM;
        for (int k = 0; k < 3; k++) ren.view_xyz[k] = planexyz[I][J][k];
        vx = ren.view_xyz[0], vz = ren.view_xyz[2];
    }
    static std::vector<prim> of_mode(const std::vector<prim>& p, int mode)
    {
        std::vector<prim> out;
        for (const prim& q : p)
            if (q.mode == mode) out.push_back(q);
        return out;
    }
};

TEST_F(Pylons, FadeAndThicknessWithDistance)
{
    struct Case { float nm, alpha, thick; } cases[] = {
        {0, 1, 1.0f}, {1, 0.765625f, 2.171875f}, {8, 0, 6.0f}, {9, 0, 6.0f}};
    for (const Case& c : cases) {
        buc[I][J].vec_power = {pylon(vx + c.nm * NM, 0, vz, 30, -999, 0, 0, 0)};
        const std::vector<prim> q = of_mode(record(PWR_plot_lines), GL_QUADS);
        ASSERT_EQ(q.size(), 1u) << c.nm << " nm: drawn even at the fade's end";
        ASSERT_EQ(q[0].v.size(), 80u) << "twenty quads";
        EXPECT_NEAR(q[0].alpha, c.alpha, 5e-4f) << c.nm;   // the recorder keeps three places
        EXPECT_NEAR(q[0].v[3].x - q[0].v[0].x, c.thick, 2e-3f) << c.nm;
        EXPECT_NEAR(q[0].v[0].y, -10.0f, 1e-3f) << "the feet reach below the base";
        EXPECT_NEAR(q[0].v[1].y, 60.0f, 1e-3f);
        EXPECT_EQ(q[0].tex, 193);
        EXPECT_EQ(q[0].depth, 1);
    }
}

TEST_F(Pylons, WiresSagBetweenNearPylons)
{
    // A span 400 m north from a pylon 1 nm east; the next pylon's base 20 m higher.
    const float X = vx + NM, Z = vz;
    buc[I][J].vec_power = {pylon(X, 0, Z, 0, 1, I, J, 1), pylon(X, 20, Z - 400, 0, -999, 0, 0, 0)};
    std::vector<prim> w = of_mode(record(PWR_plot_lines), GL_LINE_STRIP);
    ASSERT_EQ(w.size(), 4u);
    const float f[4] = {-1, -0.7f, 0.7f, 1};
    for (int k = 0; k < 4; k++) {
        ASSERT_EQ(w[k].v.size(), 21u);
        EXPECT_NEAR(w[k].v[0].x, X + f[k] * 22, 1e-2f);
        EXPECT_NEAR(w[k].v[0].y, 60.0f, 1e-2f) << "from the cross-arm";
        EXPECT_NEAR(w[k].v[10].y, 10.0f + 36.0f, 1e-2f) << "0.6 h at mid-span";
        EXPECT_NEAR(w[k].v[20].y, 80.0f, 1e-2f);
        EXPECT_NEAR(w[k].v[20].z, Z - 400, 1e-2f);
        EXPECT_NEAR(w[k].alpha, 0.25f * 0.3f, 5e-4f) << "half way to 2 nm";
    }
    // Turned past 90 degrees at the next pylon: the f = -1 wire still ends on its own side.
    buc[I][J].vec_power[1].data[6] = 180;
    w = of_mode(record(PWR_plot_lines), GL_LINE_STRIP);
    ASSERT_EQ(w.size(), 4u);
    EXPECT_NEAR(w[0].v[20].x, X - 22, 1e-2f);
    // No wires on the 2 nm edge, from a chain's end, or with a reference out of range.
    struct Case { float dx_m; float flag; int ni, nk; size_t wires; } cases[] = {
        {2 * NM - 1, 1, I, 1, 4}, {2 * NM, 1, I, 1, 0}, {0, -999, I, 1, 0}, {0, 1, I, 2, 0}, {0, 1, 9999, 1, 0},
        {0, 1, I, -1, 0}};
    for (const Case& c : cases) {
        buc[I][J].vec_power[0] = pylon(vx + c.dx_m, 0, Z, 0, c.flag, c.ni, J, c.nk);
        const std::vector<prim> p = record(PWR_plot_lines);
        EXPECT_EQ(of_mode(p, GL_LINE_STRIP).size(), c.wires) << c.dx_m << " " << c.flag << " " << c.ni << " " << c.nk;
        EXPECT_EQ(of_mode(p, GL_QUADS).size(), 2u);
    }
}

TEST_F(Pylons, DrawnWhenPluginsHideTheRoads)
{
    buc[I][J].vec_power = {pylon(vx, 0, vz, 0, -999, 0, 0, 0)};
    phase_answer[6] = 0;
    EXPECT_EQ(of_mode(record(plot_vectors1), GL_QUADS).size(), 1u);
    set.drawvectors = 0;
    EXPECT_TRUE(record(plot_vectors1).empty());
}

}  // namespace
