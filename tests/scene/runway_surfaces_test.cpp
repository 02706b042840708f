// Runway surfaces through the call recorder, on strips built by hand: the skid-mark
// schedule, the far end's mirrored marks, the shoulders, world-mapped taxiways, soft
// surfaces, and which layers go on which texture unit for one, two and four units.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "scene/airports.h"
#include "shell/gl_state.h"
#include "shell/shared_records.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/scene/airport_fixture.h"

namespace {

void (*real_mtc)(GLenum, GLfloat, GLfloat);
void (*real_active)(GLenum);
void rec_mtc(GLenum u, GLfloat s, GLfloat t)
{
    if (gl_recording) {
        char b[80];
        snprintf(b, sizeof b, "mst %d %.4f %.4f", (int)(u - GL_TEXTURE0_ARB), s, t);
        gl_calls.push_back(b);
    }
    if (real_mtc) real_mtc(u, s, t);
}
void rec_active(GLenum u)
{
    if (gl_recording) gl_calls.push_back("active " + std::to_string((int)(u - GL_TEXTURE0_ARB)));
    if (real_active) real_active(u);
}

// One emitted vertex with the coordinates of every unit and unit 0's texture.
struct vtx {
    float x, y, z;
    float st[4][2];
    bool has[4];
    int tex0;
};

std::vector<vtx> vertices(const std::vector<std::string>& calls)
{
    std::vector<vtx> out;
    vtx cur{};
    int active = 0, bound[4] = {-1, -1, -1, -1};
    for (const std::string& c : calls) {
        float a, b, d;
        int u, n;
        if (sscanf(c.c_str(), "active %d", &u) == 1) active = u;
        else if (sscanf(c.c_str(), "bind %d", &n) == 1) bound[active] = n;
        else if (sscanf(c.c_str(), "st %f %f", &a, &b) == 2) cur.st[0][0] = a, cur.st[0][1] = b, cur.has[0] = true;
        else if ((sscanf(c.c_str(), "mst %d %f %f", &u, &a, &b) == 3 || sscanf(c.c_str(), "mtc %d %f %f", &u, &a, &b) == 3) &&
                 u >= 0 && u < 4)
            cur.st[u][0] = a, cur.st[u][1] = b, cur.has[u] = true;   // mtc: a unit's coordinate from an array
        else if (sscanf(c.c_str(), "v %f %f %f", &a, &b, &d) == 3) {
            cur.x = a, cur.y = b, cur.z = d, cur.tex0 = bound[0];
            out.push_back(cur);
            for (bool& h : cur.has) h = false;
        }
    }
    return out;
}

bool bound_any(const std::vector<std::string>& calls, int tex)
{
    for (const std::string& c : calls)
        if (c == "bind " + std::to_string(tex)) return true;
    return false;
}

class Surfaces : public Drawn {
protected:
    int apt = -1;
    void SetUp() override
    {
        Drawn::SetUp();
        AFX_region();
        apt = AFX_airport("SURF");
        real_mtc = p_glMultiTexCoord2fARB;
        real_active = p_glActiveTextureARB;
        ASSERT_TRUE(real_mtc && real_active) << "the driver offers multitexture";
        p_glMultiTexCoord2fARB = rec_mtc;
        p_glActiveTextureARB = rec_active;
        ren.num_tex_units = 4;
        ren.plot_lan_litemap = 0;
        ren.shadow_final_tex = 0;
    }
    void TearDown() override
    {
        p_glMultiTexCoord2fARB = real_mtc;
        p_glActiveTextureARB = real_active;
        Drawn::TearDown();
    }
    std::vector<std::string> draw(int rwy, int mode)
    {
        for (int& t : o_tex) t = -1;
        GLR_start();
        plot_runway_static(apt, rwy, mode);
        return GLR_stop();
    }
    // the skid coordinate t of the right-hand vertex of every emission, NAN outside the zone
    static std::vector<float> skid_t(const std::vector<vtx>& v)
    {
        std::vector<float> k;
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            const bool in = v[i].has[1] && v[i].st[1][0] == 1.0f;
            k.push_back(in ? v[i].st[1][1] : NAN);
        }
        return k;
    }
};

}  // namespace

TEST_F(Surfaces, SkidMarksClimbOverTheTouchdownZoneAndFallAfterTheEndIndex)
{
    // 11 sections: d = 4/10; end index 10 - 2.5 - 2 = 5, less the blast piece at 10.
    const std::vector<int> tex = {50, 60, 162, 162, 162, 162, 162, 162, 162, 60, 50};
    const int r = AFX_strip(apt, "09", tex, 0, 0, 90, 1000, 45);
    const std::vector<float> k = skid_t(vertices(draw(r, 1)));
    // emissions: c0, c1 closing, c1, c2 closing, c2 ... c8, c9 closing, c9, c10 closing, c10
    const float want[] = {NAN, NAN, 0.0f, 0.4f, 0.4f, 0.8f, 0.4f, 0.8f, 0.4f, 0.0f, -0.4f, -0.8f, -0.8f, -1.2f, NAN};
    ASSERT_EQ(k.size(), sizeof want / sizeof want[0]);
    for (size_t i = 0; i < k.size(); i++) {
        if (std::isnan(want[i])) EXPECT_TRUE(std::isnan(k[i])) << "emission " << i << " outside the zone";
        else EXPECT_NEAR(k[i], want[i], 1e-5f) << "emission " << i;
    }

    // 200 sections: d held at 0.025, the end index n - 43 less the three blast pieces of
    // the second half, so the marks fall from section 156 on.
    std::vector<int> t2(200, 162);
    t2[0] = t2[1] = t2[2] = 50;
    t2[3] = 60;
    t2[196] = 60;
    t2[197] = t2[198] = t2[199] = 50;
    const int r2 = AFX_strip(apt, "27", t2, 0, 500, 90, 6000, 45);
    const std::vector<vtx> v = vertices(draw(r2, 1));
    // k per section: the last emission of each section, in order
    std::vector<float> ks;
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        const bool last_of_section = i + 2 >= v.size() || v[i + 2].x != v[i].x || v[i + 2].z != v[i].z;
        if (last_of_section) ks.push_back(v[i].has[1] && v[i].st[1][0] == 1.0f ? v[i].st[1][1] : NAN);
    }
    ASSERT_EQ(ks.size(), 200u);
    int last_rise = -1;
    for (int c = 5; c <= 195; c++) {
        const float dk = ks[c] - ks[c - 1];
        EXPECT_NEAR(fabsf(dk), 0.025f, 1e-4f) << "section " << c;
        if (dk > 0) last_rise = c;
    }
    EXPECT_EQ(last_rise, 155);
}

TEST_F(Surfaces, TheFarHalfIsMirroredFromItsFirstTextureChangeOnce)
{
    // Changes at 4 (the middle, not past it), 5 (past it: the swap) and 7 (no second swap).
    const std::vector<int> tex = {60, 162, 162, 162, 146, 162, 162, 60, 60};
    const int r = AFX_strip(apt, "09", tex, 0, 0, 90, 800, 45);
    const std::vector<vtx> v = vertices(draw(r, 0));
    std::vector<std::pair<float, float>> right;   // (s, t) of each emission's right vertex
    for (size_t i = 0; i < v.size(); i += 2) right.push_back({v[i].st[0][0], v[i].st[0][1]});
    // c0, c1 closing, c1, c2, c3, c4 closing, c4, c5 closing, c5 (swapped), c6, c7 closing, c7, c8
    const std::vector<std::pair<float, float>> want = {{1, 1}, {1, 2}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 5},
                                                      {1, 6}, {0, 6}, {0, 5}, {0, 4}, {0, 4}, {0, 3}};
    EXPECT_EQ(right, want);
}

TEST_F(Surfaces, ShouldersAreAQuarterWideAndOnlyForKnownCodes)
{
    struct Case { int code; int left, right; };
    const Case cases[] = {{0, -1, -1}, {1, 158, 160}, {2, 159, 161}, {3, -1, -1}};
    for (const Case& c : cases) {
        vec_apt[apt].rwy.clear();
        const int r = AFX_strip(apt, "09", {162, 162, 162}, 0, 0, 90, 1000, 40);
        vec_apt[apt].rwy[r].shoulder = c.code;
        const std::vector<std::string> calls = draw(r, 0);
        for (int t = 158; t <= 161; t++)
            EXPECT_EQ(bound_any(calls, t), t == c.left || t == c.right) << "code " << c.code << " texture " << t;
        if (c.left < 0) continue;
        const std::vector<vtx> v = vertices(calls);
        ASSERT_GE(v.size(), 12u);
        // heading 90: left is north (-z); the left shoulder runs from z -20 out to -30
        EXPECT_EQ(v[0].tex0, c.left);
        EXPECT_NEAR(v[0].z, -20.0f, 1e-3f);
        EXPECT_NEAR(v[1].z, -30.0f, 1e-3f);
        EXPECT_EQ(v[6].tex0, c.right);
        EXPECT_NEAR(v[6].z, 30.0f, 1e-3f);
        EXPECT_NEAR(v[7].z, 20.0f, 1e-3f);
        EXPECT_EQ(v[1].st[0][0], 1.0f);
        EXPECT_EQ(v[2].st[0][1], 1.0f) << "t counts sections";
    }
}

TEST_F(Surfaces, HardTaxiwaysAreWorldMappedSoftOnesAreDrawnLikeRunways)
{
    taxi_dx = 100.0f;
    taxi_dz = -40.0f;
    const int hard = AFX_strip(apt, "xxx", {162, 154, 162}, 300, 60, 90, 400, 30);
    const std::vector<std::string> hc = draw(hard, 1);
    const std::vector<vtx> v = vertices(hc);
    ASSERT_EQ(v.size(), 6u) << "one strip, one texture";
    for (const vtx& p : v) {
        EXPECT_NEAR(p.st[0][0], (p.x - 100.0f) * 0.05f, 1e-4f);
        EXPECT_NEAR(p.st[0][1], (p.z + 40.0f) * 0.05f, 1e-4f);
        EXPECT_FALSE(p.has[1]) << "no skid marks on taxiways";
        EXPECT_EQ(p.tex0, 162);
    }
    EXPECT_FALSE(bound_any(hc, 154));

    // Every soft surface blends and carries no skid layer; a hard runway does neither.
    for (int surf : {164, 165, 166, 167, 170, 171, 162}) {
        vec_apt[apt].rwy.clear();
        const int r = AFX_strip(apt, "09", {surf, surf, surf}, 0, 0, 90, 500, 30, surf);
        glDisable(GL_BLEND);   // so that the state cache must send the switch
        const std::vector<std::string> c = draw(r, 1);
        const bool soft = surf != 162;
        bool blend = false;
        for (const std::string& s : c) blend |= s == "enable 0BE2";
        EXPECT_EQ(blend, soft) << surf;
        EXPECT_EQ(bound_any(c, 176), !soft) << surf;
    }
    // a soft taxiway follows its pieces like a runway
    vec_apt[apt].rwy.clear();
    const int soft_taxi = AFX_strip(apt, "xxx", {164, 172, 164}, 0, 0, 90, 500, 30, 164);
    EXPECT_TRUE(bound_any(draw(soft_taxi, 1), 172));
}

TEST_F(Surfaces, LayersGoOnTheUnitsTheDriverHas)
{
    const int r = AFX_strip(apt, "09", {60, 162, 162, 60}, 0, 0, 90, 600, 45);
    ren.shadow_final_tex = 333;
    struct Case { int units, mode, lite; int skid_unit, lite_unit, shad_unit; };
    const Case cases[] = {
        {4, 0, 1, -1, -1, -1},   // the glass views: pavement only
        {4, 1, 1, 1, 2, 3},
        {4, 1, 0, 1, -1, 2},
        {2, 1, 1, -1, 1, -1},    // two units: the light wins, never a shadow
        {2, 1, 0, 1, -1, -1},
        {1, 1, 1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        ren.num_tex_units = c.units;
        ren.plot_lan_litemap = c.lite;
        const std::vector<vtx> v = vertices(draw(r, c.mode));
        ASSERT_FALSE(v.empty());
        bool used[4] = {};
        for (const vtx& p : v)
            for (int u = 1; u < 4; u++) used[u] |= p.has[u];
        for (int u = 1; u < 4; u++)
            EXPECT_EQ(used[u], u == c.skid_unit || u == c.lite_unit || u == c.shad_unit)
                << c.units << " units, mode " << c.mode << ", light " << c.lite << ", unit " << u;
        // the light spot's centre maps to (0.5, 0.5)
        if (c.lite_unit > 0) {
            const vtx& p = v[2];
            EXPECT_NEAR(p.st[c.lite_unit][0], (p.x - ren.light_x_cen) * ren.light_ds_dx + (p.z - ren.light_z_cen) * ren.light_ds_dz + 0.5f, 1e-4f);
        }
    }
    ren.num_tex_units = 4;
}

TEST_F(Surfaces, BadStripsDrawNothing)
{
    const int one = AFX_strip(apt, "09", {162}, 0, 0, 90, 0, 45);
    for (int rwy : {one, -1, 99}) {
        const std::vector<std::string> c = draw(rwy, 1);
        for (const std::string& s : c) EXPECT_NE(s.rfind("v ", 0), 0u) << "runway " << rwy;
    }
    GLR_start();
    plot_runway_static(-1, 0, 1);
    plot_runway_static((int)vec_apt.size(), 0, 1);
    EXPECT_TRUE(GLR_stop().empty());
}

// A pass draws its strips grouped by texture. Fault pinned: grouping by texture alone
// draws a crossing strip's piece before the piece it crosses, which shows on top.
TEST_F(Surfaces, APassSharesBindsAcrossApartStripsAndKeepsCrossingsInCallOrder)
{
    // A and C are the same strip 500 m apart; B crosses A's 162 piece (x -200..0) at
    // x -100 and is all 60, the texture A starts with.
    const std::vector<int> pieces = {60, 162, 146, 162, 60};
    const int a = AFX_strip(apt, "09", pieces, -400, 0, 90, 800, 45);
    const int b = AFX_strip(apt, "36", {60, 60, 60}, -100, 300, 0, 600, 30);
    const int c = AFX_strip(apt, "09", pieces, -400, 500, 90, 800, 45);
    auto strip_of = [](const vtx& v) { return v.z > 400 ? 'C' : (v.x > -116 && v.x < -84) ? 'B' : 'A'; };
    auto only = [&](const std::vector<vtx>& all, char s) {
        std::vector<vtx> out;
        for (const vtx& v : all)
            if (strip_of(v) == s) out.push_back(v);
        return out;
    };
    auto same = [](const std::vector<vtx>& x, const std::vector<vtx>& y) {
        if (x.size() != y.size()) return false;
        for (size_t i = 0; i < x.size(); i++)
            if (x[i].x != y[i].x || x[i].z != y[i].z || x[i].tex0 != y[i].tex0 || x[i].st[0][0] != y[i].st[0][0] ||
                x[i].st[0][1] != y[i].st[0][1])
                return false;
        return true;
    };
    auto binds = [](const std::vector<std::string>& calls) {
        int n = 0;
        for (const std::string& s : calls) n += s.rfind("bind ", 0) == 0;
        return n;
    };

    std::vector<vtx> alone;
    int binds_alone = 0;
    for (int r : {a, b, c}) {
        const std::vector<std::string> calls = draw(r, 0);
        binds_alone += binds(calls);
        for (const vtx& v : vertices(calls)) alone.push_back(v);
    }
    for (int& t : o_tex) t = -1;
    GLR_start();
    APT_runways_gather();
    for (int r : {a, b, c}) plot_runway_static(apt, r, 0);
    EXPECT_TRUE(GLR_stop().empty()) << "nothing reaches GL before the flush";
    GLR_start();
    APT_runways_draw();
    const std::vector<std::string> calls = GLR_stop();
    const std::vector<vtx> pass = vertices(calls);

    EXPECT_EQ(binds_alone, 11);
    EXPECT_EQ(binds(calls), 5) << "one bind per texture change along A, shared by C and B";
    EXPECT_EQ(APT_runway_batches(), 5);
    ASSERT_EQ(pass.size(), alone.size());
    for (char s : {'A', 'B', 'C'}) EXPECT_TRUE(same(only(pass, s), only(alone, s))) << "strip " << s << " keeps its own sequence";
    // B comes after the whole of A's crossed piece
    size_t last_crossed = 0, first_b = pass.size();
    for (size_t i = 0; i < pass.size(); i++) {
        if (strip_of(pass[i]) == 'A' && pass[i].tex0 == 162 && pass[i].x <= 0.0f) last_crossed = i;
        if (strip_of(pass[i]) == 'B') first_b = std::min(first_b, i);
    }
    EXPECT_LT(last_crossed, first_b);

    // Outside a pass a strip draws at once again.
    EXPECT_FALSE(vertices(draw(a, 0)).empty());
}

// The pass's pieces go out as arrays, one draw a piece rather than a call a coordinate,
// and each vertex keeps every unit's coordinates: the skid marks' on unit 1 too.
TEST_F(Surfaces, APassDrawsEachPieceFromArraysWithEveryUnitsCoordinates)
{
    const int r = AFX_strip(apt, "09", {50, 60, 162, 162, 162, 60, 50}, 0, 0, 90, 1000, 45);
    const std::vector<vtx> alone = vertices(draw(r, 1));
    for (int& t : o_tex) t = -1;
    APT_runways_gather();
    plot_runway_static(apt, r, 1);
    GLR_wrap_ext();   // the recorder follows which unit each coordinate array is for
    GLR_start();
    APT_runways_draw();
    const std::vector<std::string> calls = GLR_stop();
    GLR_unwrap_ext();
    const std::vector<vtx> pass = vertices(calls);
    ASSERT_EQ(pass.size(), alone.size());
    for (size_t i = 0; i < pass.size(); i++) {
        EXPECT_EQ(pass[i].x, alone[i].x) << "vertex " << i;
        EXPECT_EQ(pass[i].z, alone[i].z) << "vertex " << i;
        EXPECT_EQ(pass[i].tex0, alone[i].tex0) << "vertex " << i;
        for (int u = 0; u < 2; u++)
            for (int k = 0; k < 2; k++) EXPECT_EQ(pass[i].st[u][k], alone[i].st[u][k]) << "vertex " << i << ", unit " << u;
    }
    int pieces = 0;
    for (size_t i = 0; i < calls.size(); i++)
        if (calls[i].rfind("begin ", 0) == 0) {
            pieces++;
            EXPECT_TRUE(i > 0 && calls[i - 1].rfind("arrays ", 0) == 0) << "piece " << pieces << " drawn a call a vertex";
        }
    EXPECT_EQ(pieces, 5) << "a piece a run of one texture: 50, 60, 162, 60, 50";
}
