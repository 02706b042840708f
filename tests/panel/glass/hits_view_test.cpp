// The glass 3-D views on fixture grids and stores: which store the TV view follows and
// how a drag steers it, the terrain's strips by land and water with their texture
// coordinates, the runways' culling box, the projection and light, and the world's fog,
// light and depth function given back.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "panel/gauges/panel_pass.h"
#include "panel/glass/hits_view.h"
#include "render/world_frame.h"
#include "render/world_init.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "world/region.h"
#include "world/world_lists.h"
#include "tests/panel/gauges/panel_fixture.h"

namespace {

// The flight, its eye and the TV stores stand on grid node (200, 200), which the fixture's 100 m
// spacing puts at x 20000, z -20000. That is far enough from the grid's edges that a test meets an
// edge only by moving a store there. WIN_X and WIN_Y are the slot's middle, from which the
// pictures' boxes and the steering mark are measured.
constexpr int SLOT = 4, IR = 200, JR = 200;
constexpr float WIN_X = 400.0f, WIN_Y = 300.0f;

// One begin/end pair read back from the GL record. The texture is the one bound when the strip
// began, and -1 if the record held no bind before it.
struct strip {
    int tex = -1;
    int mode = 0;
    std::vector<std::array<float, 2>> st;
    std::vector<std::array<float, 3>> v;
};

// Replays the record in order with a little state. A bind holds for each strip begun after it, and
// coordinates count only between a begin and its end. The mode is read as hexadecimal, so "begin
// 0005" gives 5, GL_TRIANGLE_STRIP. The "v" pattern also meets "viewport" lines, but finds no
// number after the v and lets them pass.
std::vector<strip> strips(const std::vector<std::string>& calls)
{
    std::vector<strip> out;
    int tex = -1;
    bool open = false;
    for (const std::string& c : calls) {
        unsigned u;
        float a, b, d;
        if (std::sscanf(c.c_str(), "bind %u", &u) == 1) tex = static_cast<int>(u);
        else if (std::sscanf(c.c_str(), "begin %x", &u) == 1) {
            out.push_back({tex, static_cast<int>(u), {}, {}});
            open = true;
        } else if (c == "end") open = false;
        else if (open && std::sscanf(c.c_str(), "st %f %f", &a, &b) == 2) out.back().st.push_back({a, b});
        else if (open && std::sscanf(c.c_str(), "v %f %f %f", &a, &b, &d) == 3) out.back().v.push_back({a, b, d});
    }
    return out;
}

// Keeps the ground alone, by mode and by the land (196) and water (197) textures. The sky is drawn
// as a quad strip, mode 8, and so drops out. The record's order is kept, which the strip-by-strip
// checks rely on.
std::vector<strip> terrain(const std::vector<strip>& all)
{
    std::vector<strip> t;
    for (const strip& s : all)
        if (s.mode == GL_TRIANGLE_STRIP && (s.tex == 196 || s.tex == 197)) t.push_back(s);
    return t;
}

// Fixture for both picture types: 191, the terrain view that SetUp selects, and 435, the TV view a
// test switches to. Tests set up globals, run update_HITS() through draw() or act(), then read the
// GL record or the store's fields.
class Hits : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        ins_index = SLOT;
        ins_type = 191;
        ins_size = 1.0f;
        mnw.win_x = WIN_X;
        mnw.win_y = WIN_Y;
        ren.ins_brt = 0.8f;   // the sky's colour is taken at the first drawing of the run
        ren.night_vision_on = 0;
        set.bom_armed = 1;
        // 11 nm reaches five cells each way on this region
        const float reach = 11.0f * con.nmtomtrs;
        env.planet = 0;
        env.lo_x = 0.0f;
        env.hi_x = 450.0f * reach / 3.0f;
        env.lo_z = -400.0f * reach / 3.0f;
        env.hi_z = 0.0f;
        for (int i = 0; i < WORLD_GRID_I; i++)
            for (int j = 0; j < WORLD_GRID_J; j++) {
                planexyz[i][j][0] = 100.0f * static_cast<float>(i);
                planexyz[i][j][1] = 0.0f;
                planexyz[i][j][2] = -100.0f * static_cast<float>(j);
                planenrml[i][j][0] = planenrml[i][j][2] = 0.0f;
                planenrml[i][j][1] = 1.0f;
                // Land use 1 is land, while 14 and 15 are water. A test floods single nodes
                // against this dry ground.
                landuse[i][j] = 1;
            }
        flt_struct& f = flt[0];
        f = flt_struct{};
        f.i = IR;
        f.j = JR;
        f.dob_x = 20000.0;
        f.dob_z = -20000.0;
        f.dob_y = 600.0;
        ren.view_xyz[0] = 20000.0f;
        ren.view_xyz[1] = 600.0f;
        ren.view_xyz[2] = -20000.0f;
        // apt_lcl_max is the last local airport index and not a count, so -1 means no airports.
        apt_lcl_max = -1;
        vec_apt.clear();
        vec_rwy_geo.clear();
        for (int s = 0; s < 24; s++) veh[0].wpn[s] = wpn_struct{};
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        apt_lcl_max = -1;
        vec_apt.clear();
        vec_rwy_geo.clear();
        gl_record_hook = nullptr;
        Panel::TearDown();
    }
    // Draws one frame and returns its GL calls. act() leaves pan_acting and pan_mouse set, so
    // PAN_drawing_mode() has to come first. The remembered binds are dropped because strips()
    // learns a texture only from a bind in the record.
    static std::vector<std::string> draw()
    {
        PAN_drawing_mode();
        OGL_forget_binds();
        GLR_start();
        update_HITS();
        return GLR_stop();
    }
    // The mouse pass, which steers the store and is expected to draw nothing. It leaves its two
    // flags set when it returns.
    static void act()
    {
        pan_acting = 1;
        pan_mouse = 1;
        update_HITS();
    }
    // The mark lies 62 pixels below the slot's middle at size 1. Each call sets now_dragging
    // again, so a test of an ended drag must clear the flag after calling this.
    static void drag(float dx, float dy)   // panel pixels from the steering mark
    {
        mnw.now_dragging = 1;
        mnw.mx = WIN_X + dx;
        mnw.my = WIN_Y - 62.0f + dy;
    }
    // Puts a guided store, type 14, on the flight's own node. SetUp has cleared its other fields,
    // so it counts as still attached until a test sets free_flyer. The reference lets the test go
    // on changing the store in place.
    static wpn_struct& tv_store(int s)
    {
        wpn_struct& w = veh[0].wpn[s];
        w.type = 14;
        w.i = IR;
        w.j = JR;
        w.x = 20000.0f;
        w.y = 600.0f;
        w.z = -20000.0f;
        return w;
    }
};

TEST_F(Hits, TheTvViewFollowsTheLastAttachedStoreAndThenTheOneInGuidedFlight)
{
    ins_type = 435;
    tv_store(3);
    tv_store(7);
    EXPECT_EQ(HITS_store(), 7);
    // Nine pixels from the mark is full command, so 4.5 gives 0.5. Store 3 must stay at 0, since
    // only the store in view is steered.
    drag(4.5f, 0.0f);
    act();
    EXPECT_FLOAT_EQ(veh[0].wpn[7].rudd_rat, 0.5f);
    EXPECT_EQ(veh[0].wpn[3].rudd_rat, 0.0f);

    // A store in guided flight goes before an attached one, even at a lower index: 3 now wins over
    // 7. The drag of -9 pixels then reaches store 3 alone, and store 7 keeps its earlier 0.5.
    veh[0].wpn[3].free_flyer = 1;   // released, guided
    veh[0].wpn[3].action_mode = 1;
    EXPECT_EQ(HITS_store(), 3);
    drag(-9.0f, 0.0f);
    act();
    EXPECT_FLOAT_EQ(veh[0].wpn[3].rudd_rat, -1.0f);
    EXPECT_FLOAT_EQ(veh[0].wpn[7].rudd_rat, 0.5f);

    veh[0].wpn[3].action_mode = 2;   // its guided flight over: back to the attached one
    EXPECT_EQ(HITS_store(), 7);
    // Store 3 is still flying free but past its guided mode, so it cannot be the fallback once
    // store 7 is no longer a guided type.
    veh[0].wpn[7].type = 3;          // and once none is left, blank
    EXPECT_EQ(HITS_store(), -1);
    EXPECT_TRUE(draw().empty());
}

TEST_F(Hits, TheTvViewStaysEmptyWithBombsSafeOrNoGuidedStore)
{
    ins_type = 435;
    veh[0].wpn[5].type = 3;   // a plain bomb
    EXPECT_EQ(HITS_store(), -1);
    EXPECT_TRUE(draw().empty());
    tv_store(5);
    set.bom_armed = 0;
    EXPECT_EQ(HITS_store(), -1);
    EXPECT_TRUE(draw().empty());
    // Arming again brings the picture back, which shows that the switch emptied it and not some
    // other part of the set-up.
    set.bom_armed = 1;
    EXPECT_FALSE(draw().empty());
}

TEST_F(Hits, ADragNearTheMarkSteersTheStoreAndTheCommandsStay)
{
    ins_type = 435;
    wpn_struct& w = tv_store(2);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each axis is worked out alone as pixels over 9, held to -1 to 1. For (3, -4.5), rudd is 3 /
    // 9 and elev is 4.5 / 9. The limit is also per axis: (-15, 15) still steers although it lies
    // 21 pixels away, while 15.5 on one axis does not. NaN marks the cases where both commands
    // must stay as they were.
    const struct { float dx, dy; float rudd, elev; } cases[] = {
        // elev_rat negative above the mark, rudd_rat positive right of it
        {0.0f, 0.0f, 0.0f, 0.0f},   {9.0f, 0.0f, 1.0f, 0.0f},      {15.0f, 0.0f, 1.0f, 0.0f},
        {-15.0f, 15.0f, -1.0f, -1.0f}, {3.0f, -4.5f, 1.0f / 3.0f, 0.5f}, {0.0f, 9.0f, 0.0f, -1.0f},
        {15.5f, 0.0f, nan, nan},    {0.0f, -15.5f, nan, nan},     {40.0f, 40.0f, nan, nan},
    };
    for (const auto& c : cases) {
        // The starting value 0.25 matches no expected command, so a kept value can be told from a
        // written one, even where the written one is 0.
        w.rudd_rat = w.elev_rat = 0.25f;
        drag(c.dx, c.dy);
        act();
        const bool kept = std::isnan(c.rudd);
        EXPECT_FLOAT_EQ(w.rudd_rat, kept ? 0.25f : c.rudd) << c.dx << "," << c.dy;
        EXPECT_FLOAT_EQ(w.elev_rat, kept ? 0.25f : c.elev) << c.dx << "," << c.dy;
    }
    drag(4.5f, 4.5f);
    act();
    mnw.now_dragging = 0;   // the drag ends: the commands stay
    // This moves the mouse to the mark, where a live drag would write 0 to both commands. drag()
    // also sets the flag again, hence the second clearing.
    drag(0.0f, 0.0f);
    mnw.now_dragging = 0;
    act();
    EXPECT_FLOAT_EQ(w.rudd_rat, 0.5f);
    EXPECT_FLOAT_EQ(w.elev_rat, -0.5f);
    drag(0.0f, 0.0f);       // a drawing pass writes nothing
    draw();
    EXPECT_FLOAT_EQ(w.rudd_rat, 0.5f);
}

TEST_F(Hits, TheActingPassDrawsNothing)
{
    GLR_start();
    act();
    EXPECT_TRUE(GLR_stop().empty());
}

TEST_F(Hits, OpenSeaIsAllWaterAndLandAllLand)
{
    for (int use : {15, 1}) {
        for (auto& col : landuse)
            for (auto& n : col) n = static_cast<uint16_t>(use);
        const std::vector<strip> t = terrain(strips(draw()));
        // heading 0: cells 195..204 across, rows 198..204
        ASSERT_EQ(t.size(), 7u) << use;
        // Uniform ground makes one strip a row. Its ten cells need eleven node pairs, which is 22
        // vertices.
        for (const strip& s : t) {
            EXPECT_EQ(s.tex, use == 15 ? 197 : 196);
            EXPECT_EQ(s.v.size(), 22u);
        }
    }
}

TEST_F(Hits, EachRunOfLandOrWaterIsOneStripOfItsCells)
{
    // wet nodes on the window's first row: cells 196-197 and 199-200 are water there,
    // which leaves single land cells at 195 and 198
    landuse[IR - 3][JR - 2] = 14;
    // One wet node makes the cells on both sides of it water: node 197 floods cells 196 and 197,
    // node 200 floods 199 and 200. Row 198 is the window's first, so the row below, which shares
    // these nodes, is not drawn and the other six rows stay whole.
    landuse[IR][JR - 2] = 15;
    const std::vector<strip> t = terrain(strips(draw()));
    std::vector<std::pair<int, size_t>> first_row;   // texture, vertices
    for (const strip& s : t)
        if (s.v[0][2] == -100.0f * (JR - 2)) first_row.push_back({s.tex, s.v.size()});
    // Land runs come before water runs. A run of n cells has 2n + 2 vertices: 4 for the single
    // cells 195 and 198, 10 for cells 201 to 204, and 6 for each water pair.
    const std::vector<std::pair<int, size_t>> want = {{196, 4}, {196, 4}, {196, 10}, {197, 6}, {197, 6}};
    EXPECT_EQ(first_row, want);
    ASSERT_EQ(t.size(), 6u + want.size());

    // node (i, j) with (i, 0), then (i, j + 1) with (i, 1): one texture repeat a cell
    const strip& s = t[0];
    // The first strip is cell 195 alone, its vertices alternating between node rows 198 and 199.
    // The first texture coordinate is the node's own column, 195 then 196, so it advances by one
    // whole repeat over a cell.
    for (size_t k = 0; k < s.v.size(); k++) {
        const int i = IR - 5 + static_cast<int>(k / 2), j = JR - 2 + static_cast<int>(k % 2);
        EXPECT_EQ(s.st[k][0], static_cast<float>(i));
        EXPECT_EQ(s.st[k][1], static_cast<float>(k % 2));
        EXPECT_EQ(s.v[k][0], planexyz[i][j][0]);
        EXPECT_EQ(s.v[k][2], planexyz[i][j][2]);
    }
}

TEST_F(Hits, RunwaysAreCulledByTheirEndsAgainstTheWidenedBox)
{
    // heading 0 from (20000, -20000): the box is x 20000 -+ 11 nm, z from -11 nm ahead to the point
    const float reach = 11.0f * con.nmtomtrs;
    const float x2 = 20000.0f + reach, x1 = 20000.0f - reach, z2 = -20000.0f;
    // A geo of 0 asks for a new geometry made from secs. Other values go in as the index itself,
    // to try ones outside the list.
    struct rwy { const char* num; int surf; int geo; float y; std::vector<std::array<float, 6>> secs; bool drawn; };
    // each section: left (x, z) then right (x, z); the strip's y marks which runway drew
    const std::vector<rwy> rwys = {
        {"09", 1, 0, 1001, {{x2 + 2000.0f, -21000, x2 + 2100.0f, -21000}, {x2 + 3000.0f, -21000, x2 + 3100.0f, -21000}}, true},
        {"18", 1, 0, 1002, {{x2 + 2500.0f, -21000, x2 + 2600.0f, -21000}, {x2 + 2500.0f, z2 + 2100.0f, 20000.0f, z2 + 2000.0f}}, true},
        {"27", 1, 0, 1003, {{x1 - 2500.0f, -25000, x1 - 2400.0f, -25000}, {x2 + 2500.0f, -25000, x2 + 2600.0f, -25000}}, false},
        {"xxx", 1, 0, 1004, {{20000, -21000, 20100, -21000}, {20000, -22000, 20100, -22000}}, false},
        {"36", 177, 0, 1005, {{20000, -21000, 20100, -21000}, {20000, -22000, 20100, -22000}}, false},
        {"04", 1, -1, 1006, {}, false},
        {"22", 1, 1000000, 1007, {}, false},
        {"13", 1, 0, 1008, {}, false},
        {"31", 1, 0, 1009, {{20000, -21000, 20100, -21000}}, false},
    };
    vec_apt.resize(1);
    for (const rwy& r : rwys) {
        vec_rwy_struct v{};
        std::snprintf(v.num_str, sizeof v.num_str, "%s", r.num);
        v.surf_tex = r.surf;
        v.geo_ind = r.geo == 0 ? static_cast<int>(vec_rwy_geo.size()) : r.geo;
        if (r.geo == 0) {
            vec_rwy_geo_struct g;
            for (const auto& s : r.secs) g.vec_rwy_pol.push_back({50, {{s[0], r.y, s[1]}, {s[2], r.y, s[3]}}});
            vec_rwy_geo.push_back(g);
        }
        vec_apt[0].rwy.push_back(v);
    }
    apt_lcl_to_wrl[0] = 0;
    apt_lcl_to_wrl[1] = 99;   // outside vec_apt
    apt_lcl_max = 1;
    const std::vector<strip> all = strips(draw());
    for (const rwy& r : rwys) {
        bool seen = false;
        for (const strip& s : all)
            for (const auto& v : s.v) seen = seen || v[1] == r.y;
        EXPECT_EQ(seen, r.drawn) << r.num;
    }
}

TEST_F(Hits, ThePictureFillsTheSlotsBoxWithItsFieldOfView)
{
    for (int type : {191, 435}) {
        ins_type = type;
        ins_size = 1.5f;
        tv_store(0);
        const std::vector<std::string> calls = draw();
        // The box is measured in half sizes from the slot's middle and scaled by ins_size. The TV
        // picture is 75 by 54 and centred 20 above the middle. With no offset and a scale of 1 it
        // starts at x 400 - 112.5, cut to 287, and at y 300 - 51 = 249, and it is 225 by 162.
        const float dx = type == 435 ? 75.0f : 83.0f, dy = type == 435 ? 54.0f : 83.0f, yc = type == 435 ? 20.0f : 0.0f;
        const float px1 = (WIN_X - dx * 1.5f + mnw.x_off) * mnw.xy_scale, px2 = (WIN_X + dx * 1.5f + mnw.x_off) * mnw.xy_scale;
        const float py1 = (WIN_Y + (yc - dy) * 1.5f) * mnw.xy_scale, py2 = (WIN_Y + (yc + dy) * 1.5f) * mnw.xy_scale;
        char want[80];
        std::snprintf(want, sizeof want, "viewport %d %d %d %d", static_cast<int>(px1), static_cast<int>(py1),
                      static_cast<int>(px2 - px1), static_cast<int>(py2 - py1));
        ASSERT_GE(calls.size(), 2u);
        bool found = false;
        double l = 0, r = 0, b = 0, t = 0, n = 0, f = 0;
        bool projected = false;
        for (const std::string& c : calls) {
            found = found || c == want;
            // Only the first frustum counts, as a later one would overwrite the planes read here.
            if (!projected)
                projected = std::sscanf(c.c_str(), "frustum %lf %lf %lf %lf %lf %lf", &l, &r, &b, &t, &n, &f) == 6;
        }
        ASSERT_TRUE(projected);
        EXPECT_TRUE(found) << want;
        const double deg = 180.0 / 3.14159265358979;
        EXPECT_NEAR(2.0 * std::atan(r / n) * deg, 90.0, 0.01) << type;
        // Both pictures are 90 degrees across. The TV's height follows from its box, 2 atan(54 /
        // 75) or about 71.5 degrees, so its pixels stay square.
        EXPECT_NEAR(2.0 * std::atan(t / n) * deg, type == 435 ? 2.0 * std::atan(54.0 / 75.0) * deg : 90.0, 0.05) << type;
    }
}

// The fog and light the terrain is drawn under, read at its first strip.
struct terrain_env {
    GLfloat light[4], fog[4], start, end;
    bool seen = false;
};
// Global because the record's hook is a plain function that receives nothing but the call's text.
terrain_env seen_env;

// Reads the live GL state at the first triangle strip and ignores later ones. OpenGL allows no
// such queries between glBegin and glEnd, so this depends on the hook running before the real
// glBegin.
void read_env(const std::string& call)
{
    if (seen_env.seen || call != "begin 0005") return;
    seen_env.seen = true;
    glGetLightfv(GL_LIGHT0, GL_POSITION, seen_env.light);
    glGetFloatv(GL_FOG_COLOR, seen_env.fog);
    glGetFloatv(GL_FOG_START, &seen_env.start);
    glGetFloatv(GL_FOG_END, &seen_env.end);
}

TEST_F(Hits, TheTerrainLiesUnderAFixedSunAndTheSkysFogWhichNightVisionLeaves)
{
    for (int nv : {0, 1}) {
        ren.night_vision_on = nv;
        seen_env = terrain_env{};
        gl_record_hook = read_env;
        const std::vector<std::string> calls = draw();
        gl_record_hook = nullptr;
        ASSERT_TRUE(seen_env.seen);
        // level and heading north: eye space is the world's turned, so the direction reads as given
        const float* L = seen_env.light;
        // The direction has unit length: 0.1875 + 0.5625 + 0.25 = 1. The fourth component 0 makes
        // it a directional light, the same from any place.
        EXPECT_NEAR(L[0], 0.4330f, 1e-4f);
        EXPECT_NEAR(L[1], 0.75f, 1e-4f);
        EXPECT_NEAR(L[2], 0.5f, 1e-4f);
        EXPECT_EQ(L[3], 0.0f);
        EXPECT_NEAR(std::sqrt(L[0] * L[0] + L[1] * L[1] + L[2] * L[2]), 1.0f, 1e-5f);
        // The fog is the sky's (0.7, 0.8, 1.0) times the brightness 0.8 from SetUp. It is expected
        // to be the same in both passes, though night vision turns the sky itself green.
        EXPECT_NEAR(seen_env.fog[0], 0.7f * 0.8f, 1e-5f) << "fog keeps the sky's colour";
        EXPECT_NEAR(seen_env.fog[1], 0.8f * 0.8f, 1e-5f);
        EXPECT_NEAR(seen_env.fog[2], 1.0f * 0.8f, 1e-5f);
        EXPECT_NEAR(seen_env.start, 4.0f * con.nmtomtrs, 0.5f);
        EXPECT_NEAR(seen_env.end, 8.0f * con.nmtomtrs, 0.5f);
        // the sky's colour is the last one set before its strip
        std::string sky_col;
        for (const std::string& c : calls) {
            if (c.rfind("color4", 0) == 0) sky_col = c;
            if (c == "begin 0008") break;
        }
        float r = -1, g = -1, b = -1, a = -1;
        ASSERT_EQ(std::sscanf(sky_col.c_str(), "color4 %f %f %f %f", &r, &g, &b, &a), 4) << sky_col;
        if (nv) {
            EXPECT_EQ(r, 0.0f);
            EXPECT_NEAR(g, 1.0f, 1e-4f);   // 0.56 + 0.64 + 0.8, held to 1
            EXPECT_EQ(b, 0.0f);
        } else {
            EXPECT_NEAR(r, 0.56f, 1e-4f);
            EXPECT_NEAR(g, 0.64f, 1e-4f);
            EXPECT_NEAR(b, 0.8f, 1e-4f);
        }
    }
}

TEST_F(Hits, TheWorldsFogLightAndDepthTestAreGivenBack)
{
    const GLfloat fog[4] = {0.1f, 0.2f, 0.3f, 1.0f}, amb[4] = {0.2f, 0.2f, 0.25f, 1.0f}, dif[4] = {0.6f, 0.5f, 0.4f, 1.0f};
    const GLfloat pos[4] = {0.0f, 0.6f, 0.8f, 0.0f};
    glMatrixMode(GL_MODELVIEW);
    // GL transforms a light's position by the modelview matrix when it is set and hands it back in
    // eye space. The identity makes the value stored here equal to pos. If the view set it again
    // under its own matrix, it would come back turned.
    glLoadIdentity();
    glFogfv(GL_FOG_COLOR, fog);
    glFogf(GL_FOG_START, 1234.0f);
    glFogf(GL_FOG_END, 56789.0f);
    glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    glDepthFunc(GL_LESS);
    draw();
    GLfloat got[4], s, e;
    glGetFloatv(GL_FOG_COLOR, got);
    for (int k = 0; k < 4; k++) EXPECT_EQ(got[k], fog[k]);
    glGetFloatv(GL_FOG_START, &s);
    glGetFloatv(GL_FOG_END, &e);
    EXPECT_EQ(s, 1234.0f);
    EXPECT_EQ(e, 56789.0f);
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, got);
    for (int k = 0; k < 4; k++) EXPECT_EQ(got[k], amb[k]);
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, got);
    for (int k = 0; k < 4; k++) EXPECT_EQ(got[k], dif[k]);
    glGetLightfv(GL_LIGHT0, GL_POSITION, got);
    for (int k = 0; k < 4; k++) EXPECT_NEAR(got[k], pos[k], 1e-6f);
    GLint f;
    glGetIntegerv(GL_DEPTH_FUNC, &f);
    EXPECT_EQ(f, GL_LESS);
}

TEST_F(Hits, BadStoresAndCellsDrawWithinTheGrid)
{
    ins_type = 435;
    wpn_struct& w = tv_store(1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Not-a-number and huge positions, headings and cell indices, then a corner of the grid. A
    // cell index must be held to the region before it reaches the grid arrays.
    const struct { int i, j; float x, psi; } cases[] = {
        {IR, JR, nan, 90.0f}, {1000000, -5, 1e30f, nan}, {-1000000, 1000000, -1e30f, 1e9f}, {0, 400, 0.0f, -1e9f},
    };
    for (const auto& c : cases) {
        w.i = c.i;
        w.j = c.j;
        w.x = c.x;
        w.psi = c.psi;
        const std::vector<strip> all = strips(draw());
        EXPECT_FALSE(all.empty());   // the sky at least
        // The first texture coordinate is the node's column, so a value outside 0 to 450 would
        // show that the window had left the grid. There may be no terrain strips at all, and then
        // this loop checks nothing.
        for (const strip& s : terrain(all))
            for (const auto& st : s.st) EXPECT_TRUE(st[0] >= 0.0f && st[0] <= 450.0f);
    }
}

}  // namespace

namespace {

TEST_F(Hits, TheLandAndWaterCellsLoadFromTheApplicationFolder)
{
    init_world_rendering(2);   // the world's textures, as the program loads them
    struct px { int r, g, b; };
    px inner[2], edge[2];
    for (int k = 0; k < 2; k++) {
        int w = 0, h = 0;
        const std::vector<unsigned char> img = texture_rgba(196 + k, 0, &w, &h);
        ASSERT_GE(w, 32) << 196 + k;   // 128 square, less at a lower texture resolution
        ASSERT_EQ(h, w) << 196 + k;
        // Row 0 of the image is the bottom edge, as OpenGL stores textures, and each texel takes
        // four bytes.
        auto at = [&](int x, int y) {
            const unsigned char* p = &img[4 * (y * w + x)];
            return px{p[0], p[1], p[2]};
        };
        const int m = w / 2;
        inner[k] = at(m, m);
        edge[k] = at(0, m);
        // With the line on two edges only, neighbouring cells share one line. A line on all four
        // would come out double where they meet.
        const px bottom = at(m, 0), top = at(m, h - 1), right = at(w - 1, m);
        // the grid line on the left and bottom edges, none on the others: cells join into a grid
        EXPECT_GT(edge[k].r + edge[k].g + edge[k].b, inner[k].r + inner[k].g + inner[k].b + 30) << 196 + k;
        EXPECT_EQ(bottom.r, edge[k].r) << 196 + k;
        EXPECT_LT(std::abs(top.r - inner[k].r) + std::abs(right.b - inner[k].b), 40) << 196 + k;
    }
    EXPECT_GT(inner[0].r, inner[0].b) << "land olive-brown";
    EXPECT_GT(inner[1].b, inner[1].r + 60) << "water deep blue";
    EXPECT_LT(edge[1].r + edge[1].g + edge[1].b - inner[1].r - inner[1].g - inner[1].b,
              edge[0].r + edge[0].g + edge[0].b - inner[0].r - inner[0].g - inner[0].b) << "the water's line fainter";
}

}  // namespace
