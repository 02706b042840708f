// The airport light switch, the light pass and the fence on airports and terrain cells
// built in code, read back through the recorder (points) and GL feedback (windsocks):
// what shows from which side, the lamp colours by elevation angle, the flasher and
// strobe timing, the beacon patterns, the windsock's lift and the fence round the cells.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "render/terrain.h"
#include "scene/airport_lights.h"
#include "scene/airport_fence.h"
#include "scene/airport_switch.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/world/runway_fixture.h"
#include "world/region.h"
#include "world/world_lists.h"

namespace {
// What the pass hands the point-light routines: the routines below record it.
struct lit { float x, y, z, r, g, b, a, size; int seed, kind; };
std::vector<lit> lites;
int opened, closed, bad_ref;
}  // namespace

void util_point_lite_init(int force_textured)
{
    opened++;
    if (force_textured) bad_ref++;      // the user's setting must decide
}
void util_point_lite_setref(float x, float y, float z, float the, float psi, float phi)
{
    if (x != 0 || y != 0 || z != 0 || the != 0 || psi != 0 || phi != 0) bad_ref++;
}
void util_point_lite_draw(float x, float y, float z, float r, float g, float b, float a, float size, int i1, int,
                          int lit_type)
{
    lites.push_back({x, y, z, r, g, b, a, size, i1, lit_type});
}
void util_point_lite_close() { closed++; }

namespace {

class LightPass : public Drawn {
protected:
    int apt = -1;
    signed char inrange[REGION_APTS] = {};

    void SetUp() override
    {
        Drawn::SetUp();
        RWY_region();
        apt = RWY_airport(350.0f);
        apt_lcl_to_wrl[0] = apt;
        apt_lcl_max = 0;
        inrange[0] = 1;
        msc.loc_apt_wrl = apt;
        set.drawtexlites = 0;
        ren.current_alpha = 1.0f;
        ren.night_vision_on = 0;
        ren.apt_lite_rat = 1.0f;
        ren.zoom_act = 1.0f;
        ren.lite_rat_on = 1.0f;
        atm.vis_rep = 50000.0f;
        atm.cld_type[0] = 0;
        mnw.totl_time = 0.0f;
        mnw.inet_time = 0.0f;
        mnw.puff2 = 0;
        look(90.0f, 0.0f);
        view(0.0f, 0.0f, 0.0f);
    }

    void look(float psi, float the)
    {
        ren.final_psi = psi;
        ren.final_the = the;
        ren.sin_final_psi = sinf(psi * con.degtorad);
        ren.cos_final_psi = cosf(psi * con.degtorad);
        ren.sin_final_the = sinf(the * con.degtorad);
        ren.cos_final_the = cosf(the * con.degtorad);
    }
    // The camera, with the ground under it at its own height: no lift of the lights.
    void view(float x, float y, float z)
    {
        ren.view_xyz[0] = x;
        ren.view_xyz[1] = y;
        ren.view_xyz[2] = z;
        ren.local_y_vp = y;
    }

    // One runway heading 090 whose light list holds the given codes at x = 10 m apart.
    void runway_with(const std::vector<int>& codes, float psi = 90.0f)
    {
        vec_rwy_struct r{};
        r.psi_true = psi;
        r.geo_ind = (int)vec_rwy_geo.size();
        vec_rwy_geo.emplace_back();
        for (size_t k = 0; k < codes.size(); k++)
            vec_rwy_geo.back().vec_apt_lit.push_back({codes[k], {10.0f * (float)k, 0.0f, 0.0f}});
        vec_apt[apt].rwy.push_back(r);
    }

    std::vector<lit> drawn()
    {
        lites.clear();
        opened = closed = bad_ref = 0;
        plot_airport_lights(inrange);
        EXPECT_EQ(opened, closed);
        EXPECT_EQ(bad_ref, 0);
        return lites;
    }
};

// ---- the switch ----

TEST_F(LightPass, TheSwitchHoldsItsBoundsStrictly)
{
    const float h = vec_apt[apt].h, ft = con.fttomtrs, nm5 = 5.0f * con.nmtomtrs;
    const int bare = RWY_airport(100.0f);       // no runways
    vec_apt[apt].rwy.push_back(vec_rwy_struct{});
    struct Case { const char* what; float night, vis; int type; float base_m; int loc; int on; } cases[] = {
        {"night in clear air", 0.2f, 50000.0f, 0, 0.0f, apt, 1},
        {"by day exactly 5 nm", 0.0f, nm5, 0, 0.0f, apt, 0},
        {"by day just under 5 nm", 0.0f, nm5 - 1.0f, 0, 0.0f, apt, 1},
        {"overcast 1 ft under 2,000 ft above the airport", 0.0f, 50000.0f, 5, h + 1999.0f * ft, apt, 1},
        {"overcast exactly 2,000 ft above", 0.0f, 50000.0f, 5, h + 2000.0f * ft, apt, 0},
        {"a broken layer low down", 0.0f, 50000.0f, 4, h + 100.0f * ft, apt, 0},
        {"low overcast, no closest airport", 0.0f, 50000.0f, 5, 0.0f, -1, 0},
        {"low overcast, a stale closest airport", 0.0f, 50000.0f, 5, 0.0f, 77, 0},
        {"low overcast over an airport without runways", 0.0f, 50000.0f, 5, 0.0f, bare, 0},
    };
    for (const Case& c : cases) {
        ren.lite_rat_on = c.night;
        atm.vis_rep = c.vis;
        atm.cld_type[0] = c.type;
        atm.base_h_MSL[0] = c.base_m;
        msc.loc_apt_wrl = c.loc;
        EXPECT_EQ(runway_lites_on(), c.on) << c.what;
    }
}

// ---- the runway lights ----

TEST_F(LightPass, LightsShowByLookDirectionAndBadCodesNotAtAll)
{
    // x = 0: 1084, 10: 2084, 20: 84, 30: 150, 40: -5, 50: 1094 (an edge light facing end 0)
    runway_with({1084, 2084, 84, 150, -5, 1094});
    struct Case { float psi; std::vector<float> seen; } cases[] = {
        {90.0f, {0, 20, 50}}, {170.0f, {0, 20, 50}}, {190.0f, {10, 20}}, {270.0f, {10, 20}}, {10.0f, {0, 20, 50}}};
    for (const Case& c : cases) {
        look(c.psi, 0.0f);
        const std::vector<lit> l = drawn();
        std::vector<float> xs;
        for (const lit& p : l) xs.push_back(p.x);
        EXPECT_EQ(xs, c.seen) << "looking toward " << c.psi;
    }
}

TEST_F(LightPass, SlopeLampsTurnWhiteAboveTheirAngle)
{
    runway_with({84, 86});     // 3.1 and 17 degrees, at x = 0 and 10
    struct Case { float deg; bool white84, white86; } cases[] = {
        {2.9f, false, false}, {3.3f, true, false}, {16.0f, true, false}, {18.0f, true, true}};
    for (const Case& c : cases) {
        view(-1000.0f, 1000.0f * tanf(c.deg * con.degtorad), 0.0f);
        std::vector<lit> l = drawn();
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[0].g > 0.5f && l[0].b > 0.5f, c.white84) << c.deg;
        EXPECT_GT(l[0].r, 0.5f);
        EXPECT_EQ(l[0].size, 2.0f);
        EXPECT_EQ(l[0].kind, 109);
        EXPECT_EQ(l[1].g > 0.5f && l[1].b > 0.5f, c.white86) << c.deg;
    }
    // Straight above a lamp: white, and no division by a zero distance.
    view(0.0f, 300.0f, 0.0f);
    const std::vector<lit> l = drawn();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_TRUE(l[0].r == 1.0f && l[0].g == 1.0f && l[0].b == 1.0f);
    // And the lamps show by day in clear air too.
    ren.lite_rat_on = 0.0f;
    EXPECT_EQ(drawn().size(), 2u);
}

TEST_F(LightPass, TheFlasherRuns50MetresATenthAlongTheLandingDirection)
{
    runway_with({90});
    struct Case { float psi, inet; float x; } cases[] = {
        {90.0f, 0.0f, 0.0f},   {90.0f, 0.14f, 50.0f}, {90.0f, 0.25f, 150.0f},  // halves away from zero
        {90.0f, 0.96f, 0.0f},  {90.0f, 12.34f, 150.0f}, {270.0f, 0.25f, -150.0f}};
    for (const Case& c : cases) {
        look(c.psi, 0.0f);
        mnw.inet_time = c.inet;
        const std::vector<lit> l = drawn();
        ASSERT_EQ(l.size(), 1u);
        EXPECT_NEAR(l[0].x, c.x, 0.01f) << c.inet << " looking " << c.psi;
        EXPECT_NEAR(l[0].z, 0.0f, 0.01f);
        EXPECT_EQ(l[0].size, 3.0f);
    }
}

TEST_F(LightPass, StrobesOnTheTickOnlyAndThePaletteLightsAtTheAirportBrightness)
{
    runway_with({91, 94, 92});
    EXPECT_EQ(drawn().size(), 2u) << "no strobe between ticks";
    mnw.puff2 = 1;
    std::vector<lit> l = drawn();
    ASSERT_EQ(l.size(), 3u);
    // Kinds by code: size, seed (the list index), glare pool or not.
    struct Want { float size; int seed, kind; float a; } want[3] = {{6, 0, 109, 1}, {1, 1, 109, 1}, {1, 2, 107, 1}};
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(l[k].x, 10.0f * k);
        EXPECT_EQ(l[k].size, want[k].size) << k;
        EXPECT_EQ(l[k].seed, want[k].seed) << k;
        EXPECT_EQ(l[k].kind, want[k].kind) << k;
        EXPECT_EQ(l[k].a, want[k].a) << k;
    }
    // Palette lights: their entry's colour, dimmed by the airport brightness.
    ren.apt_lite_rat = 0.5f;
    l = drawn();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_NEAR(l[1].r, col_rgb[94][0], 1e-3f);
    EXPECT_NEAR(l[1].g, col_rgb[94][1], 1e-3f);
    EXPECT_EQ(l[0].a, 1.0f) << "the strobe keeps its own brightness";
    EXPECT_EQ(l[1].a, 0.5f);
    EXPECT_EQ(l[2].a, 0.5f);
    // By day in clear air none of them; in low visibility all of them.
    ren.lite_rat_on = 0.0f;
    EXPECT_TRUE(drawn().empty());
    atm.vis_rep = 3000.0f;
    EXPECT_EQ(drawn().size(), 3u);
}

TEST_F(LightPass, OnlyAirportsInViewAndNotOnBuildings)
{
    runway_with({84});
    EXPECT_EQ(drawn().size(), 1u);
    inrange[0] = 0;
    EXPECT_TRUE(drawn().empty());
    inrange[0] = 1;
    vec_apt[apt].apt_type = 20;
    EXPECT_TRUE(drawn().empty());
    vec_apt[apt].apt_type = 1;
    // A local list longer than the region's (a count from outside) stops at its end; a
    // stale entry is skipped.
    apt_lcl_max = 400;
    for (int k = 1; k < REGION_APTS; k++) apt_lcl_to_wrl[k] = 1000 + k;
    for (signed char& f : inrange) f = 1;
    EXPECT_EQ(drawn().size(), 1u);
    lites.clear();
    plot_airport_lights(nullptr);
    EXPECT_TRUE(lites.empty());
}

TEST_F(LightPass, RunwayLightsLiftTowardTheCameraByAHundredthOfItsHeight)
{
    runway_with({84});
    ren.local_y_vp = -1000.0f;          // 1,000 m over the ground: lifted 10 m
    struct Case { float psi, the, x, y, z; } cases[] = {{90.0f, 0.0f, -10.0f, 0.0f, 0.0f},
                                                        {180.0f, -30.0f, 0.0f, 5.0f, -8.660f}};
    for (const Case& c : cases) {
        look(c.psi, c.the);
        GLR_start();
        plot_airport_lights(inrange);
        const std::vector<std::string> calls = GLR_stop();
        float t[3] = {99, 99, 99};
        for (size_t k = 1; k < calls.size(); k++)
            if (calls[k - 1] == "push" && sscanf(calls[k].c_str(), "translate %f %f %f", &t[0], &t[1], &t[2]) == 3) break;
        EXPECT_NEAR(t[0], c.x, 1e-3f) << c.psi;
        EXPECT_NEAR(t[1], c.y, 1e-3f) << c.psi;
        EXPECT_NEAR(t[2], c.z, 1e-3f) << c.psi;
    }
}

// ---- the beacon ----

class Beacon : public LightPass {
protected:
    float top = 0;
    void SetUp() override
    {
        LightPass::SetUp();
        vec_apt[apt].bcn_lat = 34.10f;
        vec_apt[apt].bcn_lon = -117.23f;
        float x, y, z;
        xyz_with_latlonel(&x, &y, &z, vec_apt[apt].bcn_lat, vec_apt[apt].bcn_lon, vec_apt[apt].h);
        top = y + 23.0f;
    }
    struct sample { float t; float r, g, b, level; };
    // The beacon over one period of its cycle, at 64 moments.
    std::vector<sample> period()
    {
        std::vector<sample> out;
        for (int n = 0; n < 64; n++) {
            mnw.totl_time = (n + 0.5f) * 2.0f * (float)M_PI / 64.0f;
            const std::vector<lit> l = drawn();
            EXPECT_EQ(l.size(), 1u);
            if (l.size() != 1) continue;
            EXPECT_NEAR(l[0].y, top, 0.01f);
            EXPECT_EQ(l[0].size, 4.0f);
            EXPECT_EQ(l[0].seed, 0) << "one brightness for every beacon";
            EXPECT_EQ(l[0].kind, 107) << "no glare pool";
            out.push_back({mnw.totl_time, l[0].r, l[0].g, l[0].b, l[0].a});
        }
        return out;
    }
    static bool white(const sample& s) { return s.r == 1 && s.g == 1 && s.b == 1; }
    static bool green(const sample& s) { return s.r == 0 && s.g == 1 && s.b == 0; }
    static bool yellow(const sample& s) { return s.r == 1 && s.g == 1 && s.b == 0; }
};

TEST_F(Beacon, PatternsOverAPeriod)
{
    const float pi = (float)M_PI;
    auto first_half = [&](const sample& s) { return s.t < pi; };
    // The plain beacon: white for half the cycle, green for the other half, each fading
    // in and out; bright white a quarter in, bright green three quarters in.
    vec_apt[apt].bcn_typ = 1;
    for (const sample& s : period()) {
        EXPECT_TRUE(first_half(s) ? white(s) : green(s)) << s.t;
        EXPECT_NEAR(s.level, sinf(s.t) * sinf(s.t), 1e-3f);
    }
    // Type 2: white and yellow.
    vec_apt[apt].bcn_typ = 2;
    for (const sample& s : period()) EXPECT_TRUE(first_half(s) ? white(s) : yellow(s)) << s.t;
    // Type 3: white, then a yellow and a green flash in the second half.
    vec_apt[apt].bcn_typ = 3;
    int peaks_y = 0, peaks_g = 0;
    for (const sample& s : period()) {
        if (first_half(s)) {
            EXPECT_TRUE(white(s)) << s.t;
            continue;
        }
        EXPECT_TRUE(yellow(s) || green(s)) << s.t;
        if (s.level > 0.9f) (yellow(s) ? peaks_y : peaks_g)++;
    }
    EXPECT_GT(peaks_y, 0);
    EXPECT_GT(peaks_g, 0);
    // Type 4: two white flashes (dark between them a quarter in), then green.
    vec_apt[apt].bcn_typ = 4;
    int white_rises = 0;
    float prev = 0;
    for (const sample& s : period()) {
        EXPECT_TRUE(first_half(s) ? white(s) : green(s));
        if (first_half(s) && s.level > 0.5f && prev <= 0.5f) white_rises++;
        if (fabsf(s.t - pi / 2) < 0.05f) {
            EXPECT_LT(s.level, 0.02f);
        }
        prev = s.level;
    }
    EXPECT_EQ(white_rises, 2);
    // Type 5: white, on the tick frames only.
    vec_apt[apt].bcn_typ = 5;
    for (int puff : {0, 1}) {
        mnw.puff2 = puff;
        for (const sample& s : period()) {
            EXPECT_TRUE(white(s));
            EXPECT_NEAR(s.level, (float)puff, 1e-3f);
        }
    }
}

TEST_F(Beacon, NoFlashByDayEvenInLowVisibilityButTheTowerStands)
{
    ren.lite_rat_on = 0.0f;
    atm.vis_rep = 1000.0f;
    runway_with({94});
    lites.clear();
    GLR_start();
    plot_airport_lights(inrange);
    const std::vector<std::string> calls = GLR_stop();
    const std::vector<lit> l = lites;
    ASSERT_EQ(l.size(), 1u) << "the runway light, not the beacon";
    EXPECT_EQ(l[0].x, 0.0f);
    // The tower: one strip of ten storeys of ten vertices, up to 20 m.
    int strip = 0, verts = 0;
    float hi = -1e9f;
    bool in = false;
    for (const std::string& s : calls) {
        if (s == "begin 0003") in = true, strip++;
        else if (s == "end") in = false;
        float v[3];
        if (in && sscanf(s.c_str(), "v %f %f %f", &v[0], &v[1], &v[2]) == 3) verts++, hi = fmaxf(hi, v[1]);
    }
    EXPECT_EQ(strip, 1);
    EXPECT_EQ(verts, 100);
    EXPECT_NEAR(hi, top - 3.0f, 0.01f);
}

// ---- the windsock ----

// The sock's vertices after the model-view transform, through GL feedback: the camera at
// the pole's top looking along -z from an orthographic box of 20 m.
class Windsock : public LightPass {
protected:
    float px = 0, py = 0, pz = 0;
    std::vector<std::array<float, 3>> pole;   // the line vertices of the last sock() call
    void SetUp() override
    {
        LightPass::SetUp();
        vec_apt[apt].soc.push_back({34.1f, -117.2f, 0});
        const vec_soc_struct& s = vec_apt[apt].soc.back();
        xyz_with_latlonel(&px, &py, &pz, s.lat, s.lon, vec_apt[apt].h);
        py += 5.0f;
    }
    std::vector<std::array<float, 3>> sock()
    {
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(-10, 10, -10, 10, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glTranslatef(-px, -py, -pz);
        std::vector<GLfloat> buf(100000);
        glFeedbackBuffer((GLsizei)buf.size(), GL_3D, buf.data());
        glRenderMode(GL_FEEDBACK);
        pole.clear();
        plot_airport_lights(inrange);
        const int n = glRenderMode(GL_RENDER);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        std::vector<std::array<float, 3>> out;
        auto back = [&](const GLfloat* w) {
            return std::array<float, 3>{(w[0] - vp[0]) / vp[2] * 20 - 10, (w[1] - vp[1]) / vp[3] * 20 - 10, -(w[2] * 20 - 10)};
        };
        for (int i = 0; i < n;) {
            const int tok = (int)buf[i++];
            if (tok == GL_POLYGON_TOKEN) {
                const int m = (int)buf[i++];
                for (int k = 0; k < m; k++, i += 3) out.push_back(back(&buf[i]));
            } else if (tok == GL_LINE_TOKEN || tok == GL_LINE_RESET_TOKEN) {
                pole.push_back(back(&buf[i]));
                pole.push_back(back(&buf[i + 3]));
                i += 6;
            } else if (tok == GL_PASS_THROUGH_TOKEN) {
                i += 1;
            } else {
                i += 3;
            }
        }
        return out;
    }
};

TEST_F(Windsock, HangsInCalmAirAndStandsLevelFromTenMetresASecond)
{
    struct Case { float wx, wz; float lo_y, hi_y, reach_x, reach_z; } cases[] = {
        {0, 0, -3.5f, -0.5f, 0, 0},           // straight down under the pole top
        {10, 0, -0.8f, 0.8f, 3.5f, 0},        // level, downwind toward +x
        {0, 25, -0.8f, 0.8f, 0, 3.5f},        // level, toward +z
    };
    for (const Case& c : cases) {
        atm.wind_X_msc = c.wx;
        atm.wind_Z_msc = c.wz;
        const std::vector<std::array<float, 3>> v = sock();
        ASSERT_FALSE(v.empty());
        float lo = 1e9f, hi = -1e9f, far_x = 0, far_z = 0;
        for (const std::array<float, 3>& p : v) {
            lo = fminf(lo, p[1]);
            hi = fmaxf(hi, p[1]);
            if (fabsf(p[0]) > fabsf(far_x)) far_x = p[0];
            if (fabsf(p[2]) > fabsf(far_z)) far_z = p[2];
        }
        EXPECT_NEAR(lo, c.lo_y, 0.05f) << c.wx << " " << c.wz;
        EXPECT_NEAR(hi, c.hi_y, 0.05f) << c.wx << " " << c.wz;
        EXPECT_NEAR(far_x, c.reach_x, c.reach_x == 0 ? 0.85f : 0.05f);
        EXPECT_NEAR(far_z, c.reach_z, c.reach_z == 0 ? 0.85f : 0.05f);
    }
}

// The pole's line had no begin and end, so the sock floated 5 m up with nothing under it.
TEST_F(Windsock, StandsOnAFiveMetrePole)
{
    atm.wind_X_msc = atm.wind_Z_msc = 0.0f;
    sock();
    ASSERT_EQ(pole.size(), 2u);
    EXPECT_NEAR(fminf(pole[0][1], pole[1][1]), -5.0f, 0.01f) << "from the ground";
    EXPECT_NEAR(fmaxf(pole[0][1], pole[1][1]), 0.0f, 0.01f) << "to the sock's mouth";
    for (const std::array<float, 3>& p : pole) {
        EXPECT_NEAR(p[0], 0.0f, 0.01f);
        EXPECT_NEAR(p[2], 0.0f, 0.01f);
    }
}

// ---- the fence ----

class Fence : public Drawn {
protected:
    void SetUp() override
    {
        Drawn::SetUp();
        RWY_region();
        WORLD_flat_ground();
        for (int i = 0; i < WORLD_GRID_I; i++)
            for (int j = 0; j < WORLD_GRID_J; j++) {
                is_apt[i][j] = 0;
                ter_inrange[i][j] = 1;
                landuse[i][j] = 1;
            }
        ren.current_alpha = 1.0f;
        ren.night_vision_on = 0;
        centre(200, 200);
    }
    void centre(int i, int j)
    {
        ren.ic_plot = i;
        ren.jc_plot = j;
        ren.i1_plot = 0;
        ren.j1_plot = 0;
        ren.i2_plot = WORLD_GRID_I - 1;
        ren.j2_plot = WORLD_GRID_J - 1;
        for (int k = 0; k < 3; k++) ren.view_xyz[k] = planexyz[i][j][k];
    }
    struct quad { float alpha; std::vector<std::array<float, 3>> v; std::vector<std::array<float, 2>> st; };
    static std::vector<quad> fence()
    {
        GLR_start();
        plot_fence();
        std::vector<quad> out;
        float alpha = 1;
        bool in = false;
        int n = 0;
        for (const std::string& s : GLR_stop()) {
            float v[4];
            if (sscanf(s.c_str(), "color4 %f %f %f %f", &v[0], &v[1], &v[2], &v[3]) == 4) alpha = v[3];
            else if (s.rfind("color3", 0) == 0) alpha = 1;
            else if (s == "begin 0007") in = true;
            else if (s == "end") in = false;
            else if (in && sscanf(s.c_str(), "st %f %f", &v[0], &v[1]) == 2) {
                if (n++ % 4 == 0) out.push_back({alpha, {}, {}});
                out.back().st.push_back({v[0], v[1]});
            } else if (in && sscanf(s.c_str(), "v %f %f %f", &v[0], &v[1], &v[2]) == 3) {
                out.back().v.push_back({v[0], v[1], v[2]});
            }
        }
        return out;
    }
};

TEST_F(Fence, RoundAirportCellsOnlyAndNeverByWater)
{
    is_apt[200][200] = 1;
    GLR_start();
    plot_fence();
    const std::vector<std::string> calls = GLR_stop();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "enable 0B44") << "culling back on after the two-sided fence";
    std::vector<quad> q = fence();
    ASSERT_EQ(q.size(), 4u) << "an isolated cell";
    // Side 0 first: along the north edge [i][j+1] to [i+1][j+1], 4 m high, the texture
    // repeating 180 times along it.
    const float* A = planexyz[200][201];
    const float* B = planexyz[201][201];
    ASSERT_EQ(q[0].v.size(), 4u);
    const float want[4][3] = {{A[0], A[1], A[2]}, {A[0], A[1] + 4, A[2]}, {B[0], B[1] + 4, B[2]}, {B[0], B[1], B[2]}};
    const float st[4][2] = {{0, 0}, {0, 1}, {180, 1}, {180, 0}};
    for (int k = 0; k < 4; k++) {
        for (int c = 0; c < 3; c++) EXPECT_NEAR(q[0].v[k][c], want[k][c], 0.01f);
        EXPECT_EQ(q[0].st[k][0], st[k][0]);
        EXPECT_EQ(q[0].st[k][1], st[k][1]);
    }
    // A neighbour airport cell: no fence on the shared edge.
    is_apt[201][200] = 1;
    q = fence();
    EXPECT_EQ(q.size(), 6u);
    for (const quad& f : q) EXPECT_FALSE(f.v[0][0] == B[0] && f.v[3][0] == B[0]) << "fence between airport cells";
    // Water on any corner of a cell: none of its sides.
    for (uint16_t water : {14, 15}) {
        landuse[202][201] = water;
        EXPECT_EQ(fence().size(), 3u) << water;
    }
    // Cells not drawn, or beyond five cells of the centre, get none.
    landuse[202][201] = 1;
    ter_inrange[201][200] = 0;
    EXPECT_EQ(fence().size(), 3u);
    ter_inrange[201][200] = 1;
    centre(195, 200);
    EXPECT_EQ(fence().size(), 3u) << "the second cell lies six cells east";
}

TEST_F(Fence, FadesOutBy2500Metres)
{
    is_apt[200][200] = 1;
    const float* A = planexyz[200][201];   // the first corner of side 0
    struct Case { float d, alpha; } cases[] = {{0.0f, 1.0f}, {1250.0f, 0.5f}, {2500.0f, 0.0f}, {4000.0f, 0.0f}};
    for (const Case& c : cases) {
        ren.view_xyz[0] = A[0];
        ren.view_xyz[1] = A[1] + 800.0f;   // height does not count
        ren.view_xyz[2] = A[2] - c.d;
        const std::vector<quad> q = fence();
        ASSERT_EQ(q.size(), 4u);
        EXPECT_NEAR(q[0].alpha, c.alpha, 1e-3f) << c.d;
    }
}

TEST_F(Fence, CellsAtTheGridEdgeStayInside)
{
    // Airport cells on the first and last rows and columns, a window reaching over the edge.
    for (int i = 0; i < WORLD_GRID_I; i++) is_apt[i][0] = is_apt[i][WORLD_GRID_J - 1] = is_apt[i][WORLD_GRID_J - 2] = 1;
    for (int j = 0; j < WORLD_GRID_J; j++) is_apt[0][j] = is_apt[WORLD_GRID_I - 1][j] = is_apt[WORLD_GRID_I - 2][j] = 1;
    is_apt[1][1] = 1;
    centre(0, 0);
    ren.i1_plot = ren.j1_plot = -20;
    std::vector<quad> q = fence();
    EXPECT_EQ(q.size(), 2u) << "cell (1, 1): its west and south neighbours are airport";
    for (const quad& f : q)
        for (const std::array<float, 3>& v : f.v) {
            EXPECT_GE(v[0], planexyz[1][1][0] - 0.01f);
            EXPECT_LE(v[2], planexyz[1][1][2] + 0.01f);
        }
    centre(WORLD_GRID_I - 1, WORLD_GRID_J - 1);
    ren.i2_plot = ren.j2_plot = 1000;
    q = fence();
    EXPECT_FALSE(q.empty());
}

}  // namespace
