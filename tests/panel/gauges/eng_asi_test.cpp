// Engine gauges, airspeed, Mach and vertical-speed dials and the small engine
// instruments, drawn on gl_record from fixture aircraft: needle angles read back from
// the rotations, scale ticks and numbers from the digit cells, arcs from their strips.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "panel/gauges/dial_laws.h"
#include "panel/gauges/eng_gauges.h"
#include "panel/gauges/fuel_flow.h"
#include "panel/gauges/ins_specs.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "tests/panel/gauges/gl_prims.h"
#include "tests/panel/gauges/panel_fixture.h"

namespace {

// Checks the dial laws by calling them directly, and the gauges by drawing them and taking the
// recorded GL calls apart. Gauges::draw sets the type, records one call of update_eng_asi or
// update_mini_eng and turns it into primitives; the helpers then pick those primitives out by
// texture layer: 1 for tape bars, 2 for needles, 3 for tape readouts, 4 for scales and digital
// numbers. Strips carry the coloured arcs. Inputs are the global aircraft, flight and panel
// records, so each test fills them before it draws, and a change between two draws shows what that
// one field does.
constexpr int SLOT = 5;
// The slot's centre on the screen, from which arc radii, tape ends and centred digits are
// measured.
constexpr float X0 = 300.0f, Y0 = 200.0f;

int tex_of(int layer) { return PAN_layer_tex(layer, SLOT); }

// A needle or other strip frame: its angle (degrees clockwise) and frame of layer 2.
struct needle_struct {
    float ang;
    int frame;
};
std::vector<needle_struct> needles(const std::vector<prim_struct>& ps, int layer = 2, float frames = 3)
{
    std::vector<needle_struct> out;
    for (const prim_struct& p : ps)
        if (p.tex == (unsigned)tex_of(layer) && p.mode == GL_QUADS && p.v.size() == 4)
            out.push_back({-p.rot, (int)lroundf(p.v[0].s / (0.75f / frames))});
    return out;
}

// The scale's ticks: angle and row (0 numbered, 1 plain).
struct tick_struct {
    float ang;
    int row;
};
// Sixteen cells share 160 of 256 pixels, so a column is 0.0390625 wide in s, and rows are 12 of
// 128 pixels high. Only quads in the NUM_tick column count; digits on the same layer are passed
// over.
std::vector<tick_struct> ticks(const std::vector<prim_struct>& ps)
{
    std::vector<tick_struct> out;
    for (const prim_struct& p : ps)
        if (p.tex == (unsigned)tex_of(4) && p.mode == GL_QUADS && p.v.size() == 4 && lroundf(p.v[0].s / (160.0f / 256 / 16)) == NUM_tick)
            out.push_back({-p.rot, (int)lroundf(p.v[0].t / (12.0f / 128))});
    return out;
}

// Digit cells of an unrotated sheet: cell column, row, left edge; grouped into the
// numbers they spell, a number ending where the next cell does not follow on.
struct cell_struct {
    int col, row;
    float x, y;
};
// Leaving out rotated quads drops most ticks, but a tick standing at exactly 0 degrees is
// unrotated too, so the column test below is still needed.
std::vector<cell_struct> cells(const std::vector<prim_struct>& ps, int layer)
{
    std::vector<cell_struct> out;
    const float ds = 160.0f / 256 / 16, dt = 12.0f / 128;
    for (const prim_struct& p : ps) {
        if (p.tex != (unsigned)tex_of(layer) || p.mode != GL_QUADS || p.rot != 0.0f) continue;
        // One primitive may hold several digits, four vertices to a cell; the bound leaves out an
        // incomplete last cell.
        for (size_t k = 0; k + 3 < p.v.size(); k += 4) {
            const int col = (int)lroundf(p.v[k].s / ds);
            if (col == NUM_tick) continue;
            out.push_back({col, (int)lroundf(p.v[k].t / dt), p.v[k].x, p.v[k].y});
        }
    }
    return out;
}
// One string per unrotated primitive of the scale layer, so this relies on a number being drawn as
// a single batch. A primitive holding only a tick gives an empty string and is dropped.
std::vector<std::string> numbers(const std::vector<prim_struct>& ps)
{
    std::vector<std::string> out;
    std::string cur;
    for (const prim_struct& p : ps) {
        if (p.tex != (unsigned)tex_of(4) || p.mode != GL_QUADS || p.rot != 0.0f) continue;
        std::vector<prim_struct> one{p};
        std::string s;
        for (const cell_struct& c : cells(one, 4)) s += c.col == NUM_period ? '.' : (char)('0' + c.col);
        if (!s.empty()) out.push_back(s);
    }
    return out;
}
// Joins the cells in drawing order and writes a leading-zero cell as an underscore, so a readout
// of four such cells gives ____ and is told apart from 0000.
std::string spelled(const std::vector<cell_struct>& cs)
{
    std::string s;
    for (const cell_struct& c : cs) s += c.col == NUM_period ? '.' : (c.col == NUM_lead_zero ? '_' : (char)('0' + c.col));
    return s;
}

// The strips of quad strips: palette colour, radii and end angles.
struct arc_struct {
    float r, g, b;
    // Vertices come in pairs across the strip, so the first two give the two radii, and the last
    // angle is taken from the first vertex of the last pair.
    float r0, r1, a0, a1;   // radii and degrees at the first and last vertex pair
};
std::vector<arc_struct> arcs(const std::vector<prim_struct>& ps, float xc, float yc)
{
    std::vector<arc_struct> out;
    for (const prim_struct& p : ps) {
        if (p.mode != GL_QUAD_STRIP || p.v.size() < 2) continue;
        auto rad = [&](const vert_struct& v) { return std::hypot(v.x - xc, v.y - yc); };
        // With x before y, atan2 measures clockwise from straight up, as the needles do, but in
        // the range -180 to 180.
        auto ang = [&](const vert_struct& v) { return (float)(std::atan2(v.x - xc, v.y - yc) * 180.0 / M_PI); };
        out.push_back({p.r, p.g, p.b, rad(p.v[0]), rad(p.v[1]), ang(p.v[0]), ang(p.v[p.v.size() - 2])});
    }
    return out;
}

// The cut is at -1, not 0, so that an arc starting at 0 degrees and read as -0.001 is not thrown
// round to 359.999. An angle of -90 becomes 270.
float to_deg(float a) { return a < -1.0f ? a + 360.0f : a; }   // atan2's angles on the dial's 0-360

class Gauges : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        ins_index = SLOT;
        ins_size = 1.0f;
        mnw.win_x = X0;
        mnw.win_y = Y0;
        // Gives the layers the sheet size that ticks and cells assume; the needle layer is then
        // replaced on the next line, so the order counts.
        for (int l = 1; l <= 4; l++) PAN_tex_size(tex_of(l), 160, 128, 256, 128);
        PAN_tex_size(tex_of(2), 384, 128, 512, 128);   // three needle frames of 128
        veh[0].num_engines = 2;
        for (int e = 0; e < 8; e++) veh[0].engn_type[e] = 0;
        // Full power, ECAM page 0 and no old panel bitmap are the state in which the gauges draw
        // everything; tests take one of these away at a time.
        set.avionics = 1;
        set.battery = 1;
        flt[0].fail_stat[44] = 0;
        flt[0].ENGN_bat_volt[0] = flt[0].ENGN_bat_volt[1] = 1.0f;
        nav.mode_ecam = 0;
        ren.view_bmp_avail[0] = 0;
        PAN_drawing_mode();
    }
    void TearDown() override
    {
        ins_size = 1.0f;
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
    // draws type for engine en and gives back its primitives
    std::vector<prim_struct> draw(int type, int en = 0, bool mini = false)
    {
        ins_type = type;
        // No texture remembered from an earlier draw may carry over into this recording, since the
        // helpers sort by texture.
        o_tex[0] = -1;
        GLR_start();
        if (mini) update_mini_eng(en);
        else update_eng_asi(en);
        return prims_of(GLR_stop());
    }
};

// The aircraft records keep shaft speeds in the unit that con.rsctorpm turns into rpm, so tests
// written in rpm go back through it.
float rpm_to_rsc(float rpm) { return rpm / con.rsctorpm; }

}  // namespace

// ---- the laws ----

TEST(DialLaws, PresetAirspeedDialsMeetTheirTableAtTheBandEnds)
{
    // s1 to s3 are the speeds at the ends of the bands and a1 to a3 the angles the needle must
    // have there.
    struct row { int type; float s1, s2, s3, a1, a2, a3; };
    const row rows[] = {{74, 40, 120, 200, 30, 206, 320}, {75, 60, 140, 300, 42, 172, 336}, {76, 60, 200, 400, 26, 180, 330},
                        {77, 60, 200, 400, 26, 180, 330}, {78, 60, 250, 450, 0, 244, 334},  {79, 60, 250, 450, 0, 244, 334},
                        {527, 60, 250, 450, 0, 244, 334}};
    for (const row& r : rows) {
        const asi_law* l = asi_law_of(r.type);
        ASSERT_NE(l, nullptr) << r.type;
        EXPECT_NEAR(asi_to_ang(*l, r.s1), r.a1, 0.1) << r.type;
        EXPECT_NEAR(asi_to_ang(*l, r.s2), r.a2, 0.1) << r.type;
        EXPECT_NEAR(asi_to_ang(*l, r.s3), r.a3, 0.1) << r.type;
    }
    // Type 80 scales itself to the aircraft and so has no fixed law.
    EXPECT_EQ(asi_law_of(80), nullptr);
    const asi_law& l74 = *asi_law_of(74);
    EXPECT_EQ(asi_to_ang(l74, 0), 0.0f);
    EXPECT_GT(asi_to_ang(l74, 220), 320.0f);   // the top band goes on past S3 ...
    EXPECT_EQ(asi_to_ang(l74, 400), 360.0f);   // ... up to the stop
    const asi_law& l78 = *asi_law_of(78);
    for (float v : {0.0f, 20.0f, 45.0f, 60.0f}) EXPECT_NEAR(asi_to_ang(l78, v), 0.0f, 1e-4) << v;
    // From 60 to 250 knots this dial turns 244 degrees, about 1.28 per knot, and the rate must be
    // the same inside the band.
    EXPECT_NEAR((asi_to_ang(l78, 200) - asi_to_ang(l78, 100)) / 100.0f, 1.28f, 0.01f);
}

// The arguments are the custom record or null, the low value and its angle, the high value and its
// angle, the engine, and last the value to show.
TEST(DialLaws, ValueToAngle)
{
    // Straight law: held at the ends, the mean for equal end values.
    EXPECT_FLOAT_EQ(val_to_ang(nullptr, 0, -135, 100, 135, 0, 50), 0.0f);
    EXPECT_FLOAT_EQ(val_to_ang(nullptr, 0, -135, 100, 135, 0, 500), 135.0f);
    EXPECT_FLOAT_EQ(val_to_ang(nullptr, 0, -135, 100, 135, 0, -5), -135.0f);
    EXPECT_FLOAT_EQ(val_to_ang(nullptr, 7, -135, 7, 135, 0, 3), 0.0f);
    // Non-linear: the band of +-10 in -100..100 turns twice as fast; 0-270 overall.
    dial_custom c{1, 1, 0, -100, 100, 10};
    // The 20 units of the band turn at S and the other 180 at half of it, so S = 270 / (20 + 90),
    // about 2.45 degrees a unit. The value range comes from the custom record, -100 to 100, while
    // the angles are still the arguments' 0 and 270.
    const float S = 270.0f / (20 + 0.5f * 180);
    EXPECT_NEAR(val_to_ang(&c, 0, 0, 1, 270, 0, 0), 135.0f, 1e-3);
    EXPECT_NEAR(val_to_ang(&c, 0, 0, 1, 270, 0, 10) - val_to_ang(&c, 0, 0, 1, 270, 0, 0), 10 * S, 1e-3);
    EXPECT_NEAR(val_to_ang(&c, 0, 0, 1, 270, 0, 100) - val_to_ang(&c, 0, 0, 1, 270, 0, 90), 5 * S, 1e-3);
    EXPECT_NEAR(val_to_ang(&c, 0, 0, 1, 270, 0, -100), 0.0f, 1e-3);
    EXPECT_NEAR(val_to_ang(&c, 0, 0, 1, 270, 0, 100), 270.0f, 1e-3);
    // Degenerate: a band of 0 (m1 = m2) gives the mean at exactly 0, the halves interpolate.
    c.doub_val = 0;
    // The centre would be a division of 0 by 0 here, so the mean is expected instead; 50 lies
    // halfway up the upper half, giving 135 + 67.5.
    EXPECT_NEAR(val_to_ang(&c, 0, 0, 1, 270, 0, 0), 135.0f, 1e-3);
    EXPECT_NEAR(val_to_ang(&c, 0, 0, 1, 270, 0, 50), 202.5f, 1e-3);
    EXPECT_NEAR(val_to_ang(&c, 0, 0, 1, 270, 0, -50), 67.5f, 1e-3);
    // A band wider than the dial (m1 = H): the whole scale turns evenly.
    c.doub_val = 500;
    EXPECT_NEAR(val_to_ang(&c, 0, 0, 1, 270, 0, 50), 202.5f, 1e-3);
    EXPECT_NEAR(val_to_ang(&c, 0, 0, 1, 270, 0, 100), 270.0f, 1e-3);
    // A negative band counts as none; H = L gives the mean like the straight law.
    c.doub_val = -10;
    EXPECT_NEAR(val_to_ang(&c, 0, 0, 1, 270, 0, 50), 202.5f, 1e-3);
    c = {1, 1, 0, 5, 5, 0};
    // With both ends at 5 there is no span to interpolate over, so even a value of 50 gives the
    // mean.
    EXPECT_FLOAT_EQ(val_to_ang(&c, 0, 0, 1, 270, 0, 5), 135.0f);
    EXPECT_FLOAT_EQ(val_to_ang(&c, 0, 0, 1, 270, 0, 50), 135.0f);
    // Mirrored: odd engines only.
    c = {1, 0, 1, 0, 0, 0};
    // A quarter of the way is -67.5 degrees. The mirror takes it from 360 for engine 1, giving
    // 427.5, and the angle is not brought back under 360. Engine 2 reads like engine 0.
    EXPECT_FLOAT_EQ(val_to_ang(&c, 0, -135, 100, 135, 0, 25), -67.5f);
    EXPECT_FLOAT_EQ(val_to_ang(&c, 0, -135, 100, 135, 1, 25), 427.5f);
    EXPECT_FLOAT_EQ(val_to_ang(&c, 0, -135, 100, 135, 2, 25), -67.5f);
}

TEST(DialLaws, LabelSpacingAtEachThreshold)
{
    // From threshold upward a scale has a tick every step and a number every modnum, written in
    // multiples of units.
    struct row { float threshold, step, modnum, units; };
    const row rows[] = {
        {40e6f, 2e6f, 10e6f, 1e5f}, {20e6f, 1e6f, 5e6f, 1e5f}, {8e6f, 5e5f, 2e6f, 1e5f}, {4e6f, 2e5f, 1e6f, 1e4f},
        {2e6f, 1e5f, 5e5f, 1e4f},   {8e5f, 5e4f, 2e5f, 1e4f},   {4e5f, 2e4f, 1e5f, 1e3f}, {2e5f, 1e4f, 5e4f, 1e3f},
        {8e4f, 5e3f, 2e4f, 1e3f},   {4e4f, 2e3f, 1e4f, 1e3f},   {2e4f, 1e3f, 5e3f, 1e3f}, {8e3f, 500, 2000, 100},
        {4e3f, 200, 1000, 100},     {2e3f, 100, 500, 100},      {800, 50, 200, 100},      {400, 20, 100, 10},
        {200, 10, 50, 10},          {80, 5, 20, 10},            {40, 2, 10, 10},          {20, 1, 5, 1},
        {8, 0.5f, 2, 1},            {4, 0.2f, 1, 1},            {2, 0.1f, 0.5f, 0.1f},    {0.8f, 0.05f, 0.2f, 0.1f},
    };
    float below_step = 0.02f;   // what lies just under the last threshold
    // Goes from the smallest threshold up, so below_step is the step of the row just passed. At
    // 4,000 the step is 200, and at 3,996 it must still be 100.
    for (int k = (int)(sizeof rows / sizeof rows[0]) - 1; k >= 0; k--) {
        const row& r = rows[k];
        const label_step at = eng_label_step(r.threshold);
        EXPECT_EQ(at.step, r.step) << r.threshold;
        EXPECT_EQ(at.modnum, r.modnum) << r.threshold;
        EXPECT_EQ(at.units, r.units) << r.threshold;
        EXPECT_EQ(eng_label_step(r.threshold * 0.999f).step, below_step) << r.threshold;
        below_step = r.step;
    }
    // Past either end of the table the outermost row holds, so a huge or zero range still gets a
    // usable spacing.
    EXPECT_EQ(eng_label_step(1e12f).step, 2e6f);
    EXPECT_EQ(eng_label_step(0.0f).modnum, 0.1f);
}

// Piston flow is SFC times power: 1e-7 x 100,000 = 0.01. Type 4 uses thrust and adds the burner:
// 1e-5 x 1,000 x (1 + 2) = 0.03. Results at or below zero, or under 0.001, are raised to 0.001, so
// a gauge can divide by the maximum.
TEST(FuelFlow, MaximumFlowNeverFallsToZero)
{
    veh[0].engn_type[0] = 0;
    veh[0].power_max = 100000;
    veh[0].SFC[0] = 0;
    EXPECT_EQ(ret_ff_max_kgs(0), 0.001f);
    veh[0].SFC[0] = -1;
    EXPECT_EQ(ret_ff_max_kgs(0), 0.001f);
    veh[0].SFC[0] = 1e-7f;
    EXPECT_FLOAT_EQ(ret_ff_max_kgs(0), 0.01f);
    veh[0].engn_type[0] = 4;
    veh[0].thrust_max = 1000;
    veh[0].burner_inc = 2;
    EXPECT_EQ(ret_ff_max_kgs(0), 0.001f);   // 0.0003 lies under the floor
    veh[0].SFC[0] = 1e-5f;
    EXPECT_FLOAT_EQ(ret_ff_max_kgs(0), 1e-5f * 1000 * 3);
}

// ---- engine gauges ----

TEST_F(Gauges, PropellerDialOfA2700RpmRedlineIsNumberedInHundreds)
{
    veh[0].RSC_redline_PROP = rpm_to_rsc(2700);
    const auto ps = draw(294);
    // The dial ends at 1.2 times the redline, 3,240 rpm, which falls in the spacing of 100 with a
    // number every 500. Written in hundreds, these read 0 to 30.
    std::vector<std::string> want{"0", "5", "10", "15", "20", "25", "30"};
    EXPECT_EQ(numbers(ps), want);
    const auto t = ticks(ps);
    ASSERT_EQ(t.size(), 34u);   // 0, 100 ... 3,300
    EXPECT_NEAR(t.front().ang, -135.0f, 0.01);
    EXPECT_NEAR(t.back().ang, 135.0f, 0.01);   // 3,300 lies past the 3,240 end
    // 1,000 of 3,240 rpm is about 83.3 degrees of the 270, so this tick stands near -51.7.
    EXPECT_NEAR(t[10].ang, -135.0f + 1000.0f / 3240.0f * 270.0f, 0.02);
    int numbered = 0;
    for (const tick_struct& k : t) numbered += k.row == 0;
    EXPECT_EQ(numbered, 7);
}

TEST_F(Gauges, TachometerArcsFollowTheEngineLimits)
{
    veh[0].RSC_redline_ENGN = rpm_to_rsc(2700);
    veh[0].RSC_mingreen_ENGN = rpm_to_rsc(2100);
    veh[0].RSC_maxgreen_ENGN = rpm_to_rsc(2700);
    flt[0].ENGN_tacrad[0] = rpm_to_rsc(2430);
    const auto ps = draw(461);
    const auto a = arcs(ps, X0, Y0);
    ASSERT_EQ(a.size(), 2u);
    // On the 3,240 rpm dial the redline comes to 90 degrees and the start of the green to 40.
    const float red = -135.0f + 2700.0f / 3240.0f * 270.0f, grn = -135.0f + 2100.0f / 3240.0f * 270.0f;
    EXPECT_NEAR(a[0].a0, grn, 0.05);
    EXPECT_LE(a[0].a1, red + 0.01f);
    EXPECT_GT(a[0].a1, red - 5.8f);   // steps of 0.1 rad stop short of the end
    EXPECT_NEAR(a[0].r0, 19, 0.01);
    EXPECT_NEAR(a[0].r1, 22, 0.01);
    // The red mark is 0.1 rad wide, 5.73 degrees, and ends at the redline. It also starts 3 units
    // further in than the green arc.
    EXPECT_NEAR(a[1].a0, red - 5.7296f, 0.05);
    EXPECT_NEAR(a[1].r0, 16, 0.01);
    EXPECT_GT(a[1].r, 0.5f);   // red, green
    EXPECT_GT(a[0].g, 0.3f);
    const auto n = needles(ps, 2, 1);
    ASSERT_EQ(n.size(), 1u);
    EXPECT_NEAR(n[0].ang, -135.0f + 2430.0f / 3240.0f * 270.0f, 0.05);
}

TEST_F(Gauges, MirroredSlotTurnsEngineOneTheOtherWay)
{
    veh[0].RSC_redline_ENGN = rpm_to_rsc(2500);
    // Entry 4 of the custom dials serves this tachometer. It replaces the redline scale with 0 to
    // 3,000, so 750 rpm is a quarter of the way.
    veh[0].cus_rnd_use[4] = 1;
    veh[0].cus_rnd_mirror[4] = 1;
    veh[0].cus_rnd_lo_val[4] = 0, veh[0].cus_rnd_hi_val[4] = 3000;
    veh[0].cus_rnd_lo_ang[4] = -135, veh[0].cus_rnd_hi_ang[4] = 135;
    flt[0].ENGN_tacrad[0] = flt[0].ENGN_tacrad[1] = rpm_to_rsc(750);
    const auto p0 = draw(461, 0), p1 = draw(461, 1);
    ASSERT_EQ(needles(p0, 2, 1).size(), 1u);
    ASSERT_EQ(needles(p1, 2, 1).size(), 1u);
    EXPECT_NEAR(needles(p0, 2, 1)[0].ang, -67.5f, 0.05);
    EXPECT_NEAR(needles(p1, 2, 1)[0].ang, 427.5f, 0.05);
    const auto t0 = ticks(p0), t1 = ticks(p1);
    ASSERT_EQ(t0.size(), t1.size());
    ASSERT_FALSE(t0.empty());
    // The scale has to mirror together with the needle, or engine 1 would point at the wrong
    // number.
    for (size_t k = 0; k < t0.size(); k++) EXPECT_NEAR(t1[k].ang, 360.0f - t0[k].ang, 0.02) << k;
}

TEST_F(Gauges, FuelFlowReadoutGoesInHundredsOnlyAboveNineHundred)
{
    const float lbh = con.kgstolbs * 3600.0f;
    veh[0].power_max = 1000.0f;
    flt[0].ENGN_FF_kgs[0] = 1250.0f / lbh;
    for (const auto& [max_lbh, want] : {std::pair{2000.0f, 12.5f}, std::pair{900.0f, 1250.0f}}) {
        // With a power of 1,000 this SFC makes the maximum flow exactly max_lbh, so the loop
        // controls which side of 900 it falls on. At 900 itself the full 1250 is still shown; at
        // 2,000 the drums get 12.5.
        veh[0].SFC[0] = max_lbh / lbh / 1000.0f;
        // Called again before each draw, so that the list holds just the one drum call: argument 1
        // is its height in the slot, 2 the value and 3 the number of digits.
        PAN_listen();
        draw(306);
        ASSERT_EQ(standin_calls.size(), 1u) << max_lbh;
        EXPECT_EQ(standin_calls[0].fn, "plot_solid_0_10_vert");
        EXPECT_NEAR(standin_calls[0].arg[2], want, 0.01) << max_lbh;
        EXPECT_EQ(standin_calls[0].arg[3], 4);
        EXPECT_EQ(standin_calls[0].arg[1], -23);
    }
    // A readout of 1e12 reaches the drums held to their four digits.
    flt[0].ENGN_FF_kgs[0] = 1e12f;
    veh[0].SFC[0] = 900.0f / lbh / 1000.0f;
    PAN_listen();
    draw(306);
    ASSERT_EQ(standin_calls.size(), 1u);
    EXPECT_EQ(standin_calls[0].arg[2], 9999);
}

TEST_F(Gauges, EprTapeSpansOneToOnePointSevenAndReadsTwoDecimals)
{
    veh[0].EPR_max = 1.62f;
    flt[0].ENGN_EPR[0] = 1.5f;
    const auto ps = draw(311);
    const auto ns = numbers(ps);
    ASSERT_FALSE(ns.empty());
    EXPECT_EQ(ns.front(), "100.");   // 1.00: the point falls before the last two digits
    // A maximum of 1.62 is carried up to the next tenth, so the tape ends at 1.70.
    EXPECT_EQ(ns.back(), "170.");
    const auto r = cells(ps, 3);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(spelled(r), "1.50");
    EXPECT_EQ(r[0].row, 2);
    EXPECT_EQ(r[2].row, 1);
    EXPECT_EQ(r[3].row, 0);
    // Four cells of 10 pixels are centred on the slot: 300 - 20 = 280.
    EXPECT_FLOAT_EQ(r[0].x, (float)intround(X0 - 4 * 10 * 0.5f));
    // The bar runs from the tape's low end to the value: 1.5 of 1.0-1.7 over -50..34.
    bool bar = false;
    for (const prim_struct& p : ps)
        if (p.tex == (unsigned)tex_of(1)) {
            bar = true;
            EXPECT_NEAR(p.v[0].x, X0 - 80, 0.01);
            EXPECT_NEAR(p.v[0].y, Y0 - 50, 0.01);
            // 1.5 lies 0.5 up a range of 0.7, so the bar rises 60 of its 84 pixels, from 150 to
            // 210.
            EXPECT_NEAR(p.v[1].y, Y0 - 50 + 84.0f * 0.5f / 0.7f, 0.05);
        }
    // Without this flag a tape that drew no bar would skip the checks in the loop and pass.
    EXPECT_TRUE(bar);
}

TEST_F(Gauges, TorqueWithoutAMaximumReadsNewtonMetresTimesAHundred)
{
    flt[0].ENGN_TRQ_nm[0] = 0.5f;
    // The dial runs from 0 to 100. With no maximum, 0.5 x 100 = 50 stands at the middle; with a
    // maximum of 1 it is 50 percent, the same place; with 2 it is 25 percent, at -67.5.
    for (const auto& [max, want] : {std::pair{0.0f, 0.0f}, std::pair{1.0f, 0.0f}, std::pair{2.0f, -67.5f}}) {
        veh[0].trq_max_eng = max;
        const auto n = needles(draw(298), 2, 1);
        ASSERT_EQ(n.size(), 1u);
        EXPECT_NEAR(n[0].ang, want, 0.01) << max;
    }
}

TEST_F(Gauges, OldPanelBitmapLeavesScalesToTheEcamGauges)
{
    ren.view_bmp_avail[0] = 1;
    veh[0].RSC_redline_PROP = rpm_to_rsc(2700);
    // With the old bitmap the round gauge gives up its ticks and numbers but keeps its needle,
    // while type 196 still draws its own ticks.
    const auto round = draw(294);
    EXPECT_TRUE(ticks(round).empty());
    EXPECT_TRUE(numbers(round).empty());
    EXPECT_EQ(needles(round, 2, 1).size(), 1u);
    EXPECT_FALSE(ticks(draw(196)).empty());
}

TEST_F(Gauges, EcamGaugesDrawOnlyOnTheEnginePageWithPower)
{
    veh[0].RSC_redline_PROP = rpm_to_rsc(2700);
    EXPECT_FALSE(draw(196).empty());
    nav.mode_ecam = 1;
    EXPECT_TRUE(draw(196).empty());
    EXPECT_TRUE(draw(573).empty());
    // The page is put back first, so that the last empty drawing can only come from the avionics
    // being off.
    nav.mode_ecam = 0;
    set.avionics = 0;
    EXPECT_TRUE(draw(196).empty());
}

TEST_F(Gauges, TapeWithoutPowerKeepsOnlyItsNumbers)
{
    veh[0].max_ITT_C = 800;
    flt[0].ENGN_ITT_cel[0] = 500;
    set.battery = 0;
    const auto ps = draw(314);
    EXPECT_FALSE(numbers(ps).empty());
    // Bar, pointer and readout layers must be absent; the scale on layer 4 is printed on the face
    // and does not need power.
    for (const prim_struct& p : ps) {
        EXPECT_NE(p.tex, (unsigned)tex_of(1));
        EXPECT_NE(p.tex, (unsigned)tex_of(2));
        EXPECT_NE(p.tex, (unsigned)tex_of(3));
    }
}

TEST_F(Gauges, BadAircraftNumbersDrawNothingOdd)
{
    // A redline of 0, a slot of size 0 and a readout of 1e12: every number finite,
    // every scale at most 200 ticks.
    veh[0].RSC_redline_ENGN = 0;
    flt[0].ENGN_tacrad[0] = 1e12f;
    auto ps = draw(461);
    EXPECT_LE(ticks(ps).size(), 200u);
    for (const prim_struct& p : ps)
        for (const vert_struct& v : p.v) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    ins_size = 0;
    // A slot of size 0 has no room for a scale, so no ticks are laid out. The size is restored
    // before the next draw.
    EXPECT_TRUE(ticks(draw(294)).empty());
    ins_size = 1;
    // A gear ratio of 0 would spoil any redline divided by it, yet the scale must still end at its
    // normal 135 degrees.
    veh[0].prop_gear_rat[0] = 0;
    veh[0].prop_type[0] = 5;
    veh[0].RSC_redline_PROP = rpm_to_rsc(2000);
    ps = draw(294);
    ASSERT_FALSE(ticks(ps).empty());
    EXPECT_NEAR(ticks(ps).back().ang, 135.0f, 0.01);
    veh[0].max_ITT_C = 800;
    flt[0].ENGN_ITT_cel[0] = 1e12f;
    // The readout has three digits, so it stops at 999 instead of showing low digits of the huge
    // value, and NaN reads as zeros.
    EXPECT_EQ(spelled(cells(draw(314), 3)), "999");
    flt[0].ENGN_ITT_cel[0] = NAN;
    EXPECT_EQ(spelled(cells(draw(314), 3)), "000");
}

// Limits a plug-in writes past any engine's: the scale is still lettered in digits.
TEST_F(Gauges, AnEngineLimitFromAPlugInPastAnyEnginesStillLettersTheScale)
{
    // 3e38 is close to the largest float, about 3.4e38, so a dial end at 1.2 times the redline
    // would overflow to infinity. The negative one tests the same size on the wrong side of zero.
    for (const float redline : {2e30f, -6.7e28f, 3e38f}) {
        veh[0].RSC_redline_ENGN = redline;
        flt[0].ENGN_tacrad[0] = rpm_to_rsc(2000);
        const auto ps = draw(461);
        EXPECT_LE(ticks(ps).size(), 200u) << redline;
        for (const std::string& n : numbers(ps))
            for (const char c : n) EXPECT_TRUE(isdigit((unsigned char)c) || c == '.') << redline << ": " << n;
        if (redline > 0) {   // numbered upward along the scale
            const std::vector<std::string> ns = numbers(ps);
            ASSERT_GT(ns.size(), 1u) << redline;
            // Strictly rising labels also show that no two ticks ended up with the same number, as
            // a clamped value would give.
            for (size_t k = 1; k < ns.size(); k++) EXPECT_LT(atof(ns[k - 1].c_str()), atof(ns[k].c_str())) << redline;
        }
    }
}

// ---- airspeed, Mach and vertical speed ----

TEST_F(Gauges, AdaptiveDialSpansItsAircraftsSpeeds)
{
    veh[0].asi_is_kts = 1;
    veh[0].Vso_kts = 55;
    veh[0].Vne_kts = 160;
    const auto ps = draw(80);
    const auto ns = numbers(ps);
    ASSERT_FALSE(ns.empty());
    EXPECT_EQ(ns.front(), "40");
    EXPECT_EQ(ns.back(), "180");
    EXPECT_EQ(ns.size(), 8u);
    const auto t = ticks(ps);
    // The dial spans 140 knots: 140 / 5 + 1 = 29 ticks, of which every fourth carries a number,
    // which gives the 8 above.
    ASSERT_EQ(t.size(), 29u);   // every 5 kt
    EXPECT_NEAR(t.front().ang, 0.0f, 0.01);
    EXPECT_NEAR(t.back().ang, 330.0f, 0.01);
    // With vect_EQ set the scale starts from 0, whatever the stall speed.
    veh[0].vect_EQ = 1;
    EXPECT_EQ(numbers(draw(80)).front(), "0");
}

TEST_F(Gauges, MilesPerHourDialConvertsEverySpeed)
{
    veh[0].asi_is_kts = 0;
    veh[0].Vso_kts = 55;    // 63.3 mph: the dial starts at 40
    veh[0].Vne_kts = 160;   // 184.1 mph: it ends at 200
    // Without a Mach limit there is no pole, so the one needle found below is the airspeed.
    veh[0].Mmo = 0;
    flt[0].v_ind_kts = 100;
    const auto ps = draw(80);
    EXPECT_EQ(numbers(ps).front(), "40");
    EXPECT_EQ(numbers(ps).back(), "200");
    const auto n = needles(ps);
    ASSERT_EQ(n.size(), 1u);
    // 100 knots is about 115.1 mph, 75.1 past the dial's start of 40. Over a span of 160 mph and
    // 330 degrees that is about 154.8.
    EXPECT_NEAR(n[0].ang, (100.0f * con.nm_to_sm - 40.0f) / 160.0f * 330.0f, 0.05);
}

TEST_F(Gauges, SpeedArcsStandAtTheirVSpeeds)
{
    veh[0].asi_is_kts = 1;
    veh[0].Vso_kts = 40, veh[0].Vs_kts = 48, veh[0].Vfe_kts = 85, veh[0].Vno_kts = 129, veh[0].Vne_kts = 163;
    // Zero leaves out the marks for these two speeds on the fixture's twin-engined aircraft, so
    // exactly four strips remain.
    veh[0].Vmca_kts = 0, veh[0].Vyse_kts = 0;
    const auto a = arcs(draw(80), X0, Y0);
    ASSERT_EQ(a.size(), 4u);   // yellow, green, white, red line
    // These speeds give a dial from 20 to 180 knots; 129, for example, stands at 109 / 160 x 330,
    // about 224.8 degrees.
    auto deg = [](float kts) { return (kts - 20.0f) / 160.0f * 330.0f; };
    struct want { float from, r0, r1; };
    // The white arc lies outside the other two, which share a ring, and the red line crosses both
    // rings. It starts 0.06 rad, 3.438 degrees, ahead of Vne.
    const want w[] = {{deg(129), 49, 52}, {deg(48), 49, 52}, {deg(40), 52, 55}, {deg(163) - 3.438f, 49, 55}};
    for (int k = 0; k < 4; k++) {
        EXPECT_NEAR(to_deg(a[k].a0), w[k].from, 0.05) << k;
        EXPECT_NEAR(a[k].r0, w[k].r0, 0.01) << k;
        EXPECT_NEAR(a[k].r1, w[k].r1, 0.01) << k;
    }
    EXPECT_LE(to_deg(a[0].a1), deg(163) + 0.01f);
    EXPECT_LE(to_deg(a[1].a1), deg(129) + 0.01f);
    EXPECT_LE(to_deg(a[2].a1), deg(85) + 0.01f);
    EXPECT_GT(to_deg(a[2].a1), deg(85) - 5.8f);
    // Speeds of 0 switch their marks off.
    veh[0].Vfe_kts = 0;
    veh[0].Vne_kts = 0;
    // Vfe ends the white arc, and Vne is both the end of the yellow arc and the place of the red
    // line, so two zeros remove three strips.
    EXPECT_EQ(arcs(draw(80), X0, Y0).size(), 1u);   // the green arc alone
}

TEST_F(Gauges, BarberPoleStandsAtTheEquivalentSpeedOfTheMachLimit)
{
    // The standard atmosphere at 25,000 ft, computed here from its own laws.
    const double h = 25000 * 0.3048, T = 288.15 - 0.0065 * h;
    const double sigma = std::pow(T / 288.15, 4.255876), a = std::sqrt(1.4 * 287.053 * T);
    con.lcl_sig = (float)sigma;
    con.lcl_a = (float)a;
    // Mach times the speed of sound gives true airspeed; the square root of the density ratio
    // makes it equivalent, and 0.514444 turns metres a second into knots.
    const double want = std::sqrt(sigma) * 0.6 * a / 0.514444;
    // Checks the test's own arithmetic first, so that a slip here is not taken for a fault in the
    // dial.
    ASSERT_NEAR(want, 242.0, 1.0);
    veh[0].asi_is_kts = 1;
    veh[0].Vso_kts = 120, veh[0].Vne_kts = 340;   // 100-360 kt over 330 degrees
    veh[0].Mmo = 0.6f;
    const auto n = needles(draw(80));
    ASSERT_EQ(n.size(), 2u);
    // The pole is drawn before the airspeed needle and uses frame 1. Its angle is turned back into
    // knots in the next check.
    EXPECT_EQ(n[0].frame, 1);
    EXPECT_NEAR(100.0f + n[0].ang / 330.0f * 260.0f, want, 1.0);
    // Held to Vne: a low limit puts the pole at the red line.
    veh[0].Vne_kts = 200;
    const auto m = needles(draw(80));
    // The Mach limit would still ask for about 242 knots, above Vne. The dial now runs from 100 to
    // 220, so 200 stands at 275 degrees.
    EXPECT_NEAR(m[0].ang, (200.0f - 100.0f) / 120.0f * 330.0f, 0.05);
}

TEST_F(Gauges, MachDialWithoutALimitHasNoPole)
{
    veh[0].Mmo = 0;
    flt[0].Mach = 0.05f;
    const auto ps = draw(86);
    const auto n = needles(ps);
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].frame, 0);
    EXPECT_NEAR(n[0].ang, 165.0f, 0.05);   // 0.05 of 0-0.1
    // Without a limit the scale shrinks to Mach 0 to 0.1, numbered in hundredths at its two ends.
    std::vector<std::string> want{"0.", "10."};   // the point before the last two digits
    EXPECT_EQ(numbers(ps), want);
    veh[0].Mmo = NAN;   // as none
    EXPECT_EQ(needles(draw(86)).size(), 1u);
}

TEST_F(Gauges, PresetDialsFollowTheirLawAndDrawNoScale)
{
    veh[0].asi_is_kts = 1;
    veh[0].Mmo = 0;
    // The first three speeds are the band ends of type 74 in the table above; 0 and 900 lie
    // outside and rest on the stops.
    for (const auto& [kts, want] : {std::pair{40.0f, 30.0f}, std::pair{120.0f, 206.0f}, std::pair{200.0f, 320.0f},
                                    std::pair{0.0f, 0.0f}, std::pair{900.0f, 360.0f}}) {
        flt[0].v_ind_kts = kts;
        const auto ps = draw(74);
        EXPECT_TRUE(ticks(ps).empty());
        const auto n = needles(ps);
        ASSERT_EQ(n.size(), 1u);
        EXPECT_NEAR(n[0].ang, want, 0.1) << kts;
    }
    PAN_listen();
    flt[0].v_ind_kts = 123;
    // Unlike type 74, this dial also has a drum readout, which gets the airspeed itself and not an
    // angle.
    draw(79);
    ASSERT_EQ(standin_calls.size(), 1u);
    EXPECT_EQ(standin_calls[0].arg[1], -20);
    EXPECT_NEAR(standin_calls[0].arg[2], 123, 1e-4);
}

TEST_F(Gauges, VerticalSpeedHoldMarkerRestsAtLevel)
{
    cus_dat_1[440] = 0, cus_dat_2[440] = 0;
    flt[0].vvi_ind_fpm = 1000;
    nav.vvi_hold_fpm = 0;
    const auto n = needles(draw(440));
    // Level is at nine o'clock, and 1,000 fpm turns the needle 80 degrees up from it, 270 to 350.
    // The other two marks rest at that same place, one recorded as 270 and the other as -90,
    // because angles are compared as drawn.
    ASSERT_EQ(n.size(), 3u);
    EXPECT_EQ(n[0].frame, 0);
    EXPECT_NEAR(n[0].ang, 350.0f, 0.05);
    EXPECT_EQ(n[1].frame, 2);
    EXPECT_NEAR(n[1].ang, 270.0f, 0.05);
    EXPECT_EQ(n[2].frame, 1);
    EXPECT_NEAR(n[2].ang, -90.0f, 0.05);
}

TEST_F(Gauges, BadSpeedsKeepTheDialFinite)
{
    veh[0].asi_is_kts = 1;
    // Zero, negative and enormous speeds leave the dial without a sensible span, while the Mach
    // limit keeps the pole being worked out too.
    for (float bad : {0.0f, -50.0f, 1e9f}) {
        veh[0].Vso_kts = bad, veh[0].Vne_kts = bad, veh[0].Vno_kts = bad, veh[0].Vs_kts = bad;
        veh[0].Mmo = 0.5f;
        const auto ps = draw(80);
        EXPECT_LE(ticks(ps).size(), 200u);
        for (const prim_struct& p : ps)
            for (const vert_struct& v : p.v) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << bad;
    }
}

// ---- digital and square engine instruments ----

TEST_F(Gauges, DigitalNumbersNeedAvionicsSquaresOnlyTheBus)
{
    flt[0].ENGN_MPR[0] = 25;
    flt[0].ENGN_oil_press[0] = 0.5f;
    set.avionics = 0;
    // Turning off the avionics removes the digital number, but the oil needle still reads: 0.5 is
    // the middle of -30 to 30.
    EXPECT_TRUE(draw(317, 0, true).empty());
    auto n = needles(draw(326, 0, true), 2, 1);
    ASSERT_EQ(n.size(), 1u);
    EXPECT_NEAR(n[0].ang, 0.0f, 0.01);
    // A bus at exactly 0.1 counts as none: numbers gone, needles at their low end.
    set.avionics = 1;
    // The second bus is put at 0 as well, so that it cannot be the one keeping the instruments
    // alive.
    flt[0].ENGN_bat_volt[0] = 0.1f, flt[0].ENGN_bat_volt[1] = 0;
    EXPECT_TRUE(draw(317, 0, true).empty());
    n = needles(draw(326, 0, true), 2, 1);
    ASSERT_EQ(n.size(), 1u);
    EXPECT_NEAR(n[0].ang, -30.0f, 0.01);
    n = needles(draw(328, 0, true), 2, 1);
    EXPECT_NEAR(n[0].ang, -30.0f, 0.01);
}

TEST_F(Gauges, DigitalNumbersAreCentredInTheirCells)
{
    // cells is the width of the readout, from which its left edge follows: five cells of 10 pixels
    // start at 300 - 25 = 275.
    struct row { int type; float* value; float v; const char* want; int cells; };
    flt[0].ENGN_FF_kgs[0] = 0;
    const row rows[] = {{317, &flt[0].ENGN_MPR[0], 30.5f, "30.50", 5}, {318, &flt[0].ENGN_EPR[0], 1.25f, "1.25", 4},
                        {320, &flt[0].ENGN_FF_kgs[0], 0.0f, "____", 4}, {320, &flt[0].ENGN_FF_kgs[0], 1.0f, "7936", 4},
                        // past its four digits a readout stands at 9999, not at the low digits
                        {320, &flt[0].ENGN_FF_kgs[0], 12345.0f / (con.kgstolbs * 3600.0f), "9999", 4},
                        {315, &flt[0].POINT_tac_rad[0], 35000.0f / con.rsctorpm, "9999", 4},
                        {321, &flt[0].ENGN_ITT_cel[0], 1e12f, "9999", 4},
                        {321, &flt[0].ENGN_ITT_cel[0], std::numeric_limits<float>::quiet_NaN(), "____", 4}};
    for (const row& r : rows) {
        *r.value = r.v;
        // 1 kg/s is about 7,936.6 lb/h and shows 7936, so the fraction is cut off, not rounded.
        // Zero and NaN both leave four leading-zero cells.
        const auto c = cells(draw(r.type, 0, true), 4);
        EXPECT_EQ(spelled(c), r.want) << r.type;
        ASSERT_FALSE(c.empty());
        EXPECT_FLOAT_EQ(c[0].x, (float)intround(X0 - r.cells * 10 * 0.5f)) << r.type;
    }
}

TEST_F(Gauges, SquareGaugesReadTheirEngineAndMirrorTheSecond)
{
    flt[0].ENGN_oil_press[0] = 0, flt[0].ENGN_oil_press[1] = 0;
    veh[0].cus_rnd_use[14] = 1, veh[0].cus_rnd_mirror[14] = 1;
    veh[0].cus_rnd_lo_val[14] = 0, veh[0].cus_rnd_hi_val[14] = 1;
    veh[0].cus_rnd_lo_ang[14] = -30, veh[0].cus_rnd_hi_ang[14] = 30;
    EXPECT_NEAR(needles(draw(326, 0, true), 2, 1)[0].ang, -30.0f, 0.01);
    // The mirror takes the angle from 360: the low end, -30, becomes 390, and the high end, 30,
    // becomes 330. More pressure therefore turns engine 1's needle the other way.
    EXPECT_NEAR(needles(draw(326, 1, true), 2, 1)[0].ang, 390.0f, 0.01);
    flt[0].ENGN_oil_press[1] = 1;
    EXPECT_NEAR(needles(draw(326, 1, true), 2, 1)[0].ang, 330.0f, 0.01);
}

TEST_F(Gauges, AmmeterShowsVoltsWhileItsTimeoutIsAhead)
{
    flt[0].ENGN_bat_volt[1] = 0.5f;
    flt[0].ENGN_bat_amp[1] = -0.5f;
    mnw.totl_time = 100;
    // Volts show only while the timeout is later than the clock. At 101 against 100 the needle
    // reads 0.5 V at 15 degrees; at exactly 100 it is back to the -0.5 of the current, at -15.
    set.amm_is_volt_timeout[1] = 101;
    EXPECT_NEAR(needles(draw(328, 1, true), 2, 1)[0].ang, 15.0f, 0.01);
    set.amm_is_volt_timeout[1] = 100;
    EXPECT_NEAR(needles(draw(328, 1, true), 2, 1)[0].ang, -15.0f, 0.01);
}

TEST_F(Gauges, ThermometerSpansMinusFortyToEighty)
{
    // 120 degrees of temperature take 60 degrees of dial, half a degree each, so 20 stands in the
    // middle; readings past either end stay on the stop.
    for (const auto& [c, want] : {std::pair{-40.0f, -30.0f}, std::pair{80.0f, 30.0f}, std::pair{20.0f, 0.0f},
                                  std::pair{200.0f, 30.0f}, std::pair{-90.0f, -30.0f}}) {
        con.lcl_T_cel = c;
        const auto ps = draw(352, 0, true);
        const auto n = needles(ps, 2, 1);
        ASSERT_EQ(n.size(), 1u);
        EXPECT_NEAR(n[0].ang, want, 0.01) << c;
    }
}

TEST_F(Gauges, RotorTachometerAddsANeedleForEachEngine)
{
    veh[0].RSC_redline_ENGN = rpm_to_rsc(2500);   // 0-3,000 rpm
    veh[0].prop_gear_rat[0] = 0;                  // counts as 1
    flt[0].POINT_tac_rad[0] = rpm_to_rsc(1500);
    flt[0].ENGN_tacrad[0] = rpm_to_rsc(750);
    flt[0].ENGN_tacrad[1] = rpm_to_rsc(2250);
    const auto n = needles(draw(322), 2, 1);
    // The rotor's needle comes first and the two engines follow in order. On the 0 to 3,000 scale
    // 1,500 rpm is the middle, and 750 and 2,250 lie a quarter of the dial to each side.
    ASSERT_EQ(n.size(), 3u);
    EXPECT_NEAR(n[0].ang, 0.0f, 0.05);
    EXPECT_NEAR(n[1].ang, -67.5f, 0.05);
    EXPECT_NEAR(n[2].ang, 67.5f, 0.05);
}
