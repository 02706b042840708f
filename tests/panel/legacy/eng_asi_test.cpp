// The legacy engine gauges and round airspeed dials: the preset laws, each kind's needle
// scale from fixture aircraft, the scale laid out (intervals, ticks, labels, arcs) and
// what a gauge hands the driver, read back as GL calls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "graphics2d/panel_number.h"
#include "panel/gauges/dial_laws.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/gauge_scale.h"
#include "panel/legacy/legacy.h"
#include "panel/legacy/sheet_parts.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/gl_state.h"
#include "tests/graphics2d/alert_test_log.h"
#include "tests/shell/app_fixture.h"
#include "tests/panel/gauges/panel_fixture.h"

namespace {

const float NaN = std::numeric_limits<float>::quiet_NaN();

struct quad_rec {
    int tex;
    float r, g, b;
    float x[4], y[4], s[4], t[4];   // corners; sheet pixels
    float cx() const { return (x[0] + x[1] + x[2] + x[3]) * 0.25f; }
    float cy() const { return (y[0] + y[1] + y[2] + y[3]) * 0.25f; }
};

// Every four vertices of a record, with the bound sheet, colour and texture pixels.
std::vector<quad_rec> quads_of(const std::vector<std::string>& calls)
{
    std::vector<quad_rec> out;
    quad_rec q{-1, 1, 1, 1, {}, {}, {}, {}};
    float s = 0, t = 0;
    int n = 0;
    for (const std::string& c : calls) {
        unsigned b;
        float u, v, w, z;
        if (sscanf(c.c_str(), "bind %u", &b) == 1) q.tex = (int)b;
        else if (sscanf(c.c_str(), "color4 %f %f %f %f", &u, &v, &w, &z) == 4) q.r = u, q.g = v, q.b = w;
        else if (sscanf(c.c_str(), "color3 %f %f %f", &u, &v, &w) == 3) q.r = u, q.g = v, q.b = w;
        else if (sscanf(c.c_str(), "st %f %f", &u, &v) == 2) s = u * 512, t = v * 512;
        else if (sscanf(c.c_str(), "v2 %f %f", &u, &v) == 2) {
            q.x[n] = u, q.y[n] = v, q.s[n] = s, q.t[n] = t;
            if (++n == 4) out.push_back(q), n = 0;
        } else if (c.rfind("begin", 0) == 0 || c == "end") {
            n = 0;
        }
    }
    return out;
}

bool is_needle(const quad_rec& q, int kind) { return q.tex == 472 && std::fabs(q.s[0] - OLD_needles[kind].s1) < 0.05f && std::fabs(q.s[2] - OLD_needles[kind].s2) < 0.05f; }

// the needle's angle, clockwise from up, tail to tip
float needle_angle(const quad_rec& q)
{
    const float tx = (q.x[1] + q.x[2] - q.x[0] - q.x[3]) * 0.5f, ty = (q.y[1] + q.y[2] - q.y[0] - q.y[3]) * 0.5f;
    return std::atan2(tx, ty) * 57.2957795f;
}

// radians into -pi .. pi
float turn(float a) { return std::remainder(a, 6.2831853f); }

float wrap(float a) { return a < -180 ? a + 360 : (a > 180 ? a - 360 : a); }

class EngAsi : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        veh_struct& v = veh[0];
        for (int c = 0; c < 50; c++) v.cus_rnd_use[c] = v.cus_non_lin[c] = v.cus_rnd_mirror[c] = 0;
        v.asi_is_kts = 1;
        v.vect_EQ = 0;
        v.Vmca_kts = v.Vyse_kts = 0;
        v.Vso_kts = 60, v.Vs_kts = 70, v.Vfe_kts = 100, v.Vno_kts = 140, v.Vne_kts = 160, v.Mmo = 0;
        v.num_engines = 2;
        v.face_jet = 10, v.thrust_max = 1000;
        v.max_ITT_C = 900, v.trq_max_eng = 1000, v.MP_max = 30;
        for (int e = 0; e < 8; e++) v.prop_gear_rat[e] = 1, v.prop_type[e] = 0;
        v.RSC_redline_ENGN = v.RSC_redline_PROP = 2700 * con.rpmtorsc;
        v.RSC_mingreen_ENGN = v.RSC_mingreen_PROP = 1800 * con.rpmtorsc;
        v.RSC_maxgreen_ENGN = v.RSC_maxgreen_PROP = 2400 * con.rpmtorsc;
        con.lcl_a = 340.29f, con.lcl_sig = 1.0f;
        ren.view_bmp_avail[0] = 0;
        ren.cockpit_lite_on = 0;
        mnw.tex_res = 3;
        ins_type = 81;
        ins_size = 1.0f;
        mnw.win_x = 300.0f;
        mnw.win_y = 200.0f;
        for (int t = 470; t <= 476; t++) PAN_tex_size(t, 512, 512, 512, 512);
        PAN_drawing_mode();
    }
    void TearDown() override
    {
        ins_size = 1.0f;
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
    static old_gauge_struct setup(int type, int en = 0, int ec_type = 0)
    {
        old_gauge_struct g;
        EXPECT_TRUE(OLD_gauge_setup(type, 0, 0, en, ec_type, &g)) << type;
        return g;
    }
    static old_scale_struct layout(old_gauge_struct& g)
    {
        old_scale_struct s;
        OLD_scale_layout(g, &s);
        return s;
    }
    template <class F> static std::vector<std::string> record(F f)
    {
        o_tex[0] = -1;
        GLR_start();
        f();
        return GLR_stop();
    }
    static std::vector<quad_rec> drawn(int type, int en = 0, int ec_type = 0, float dx = 0, float dy = 0)
    {
        ins_type = type;
        return quads_of(record([&] { OLD_update_eng_asi(type, dx, dy, en, ec_type); }));
    }
    static std::vector<float> needles(const std::vector<quad_rec>& q, int kind)
    {
        std::vector<float> a;
        for (const quad_rec& r : q)
            if (is_needle(r, kind)) a.push_back(needle_angle(r));
        return a;
    }
    // the labels of a layout, each its glyphs in order
    static std::vector<std::string> labels(const old_scale_struct& s)
    {
        std::vector<std::string> out;
        const old_glyph_struct* last = nullptr;
        for (const old_glyph_struct& c : s.glyphs) {
            const bool next_digit = last && (c.c == '.' || last->c == '.' || (c.y == last->y && c.x - last->x == 5.0f));
            if (!next_digit) out.emplace_back();
            out.back() += c.c;
            last = &c;
        }
        return out;
    }
};

}  // namespace

TEST_F(EngAsi, PresetLawsReadTheirDials)
{
    struct law_case {
        int type;
        float kts, deg;
    };
    const law_case cases[] = {
        {74, 40, 30},  {74, 120, 206}, {74, 200, 320}, {74, 240, 360}, {74, 400, 360}, {75, 60, 42},  {75, 140, 172},
        {75, 300, 336}, {76, 60, 26},  {76, 200, 180}, {76, 400, 330}, {77, 200, 180}, {78, 0, 0},    {78, 60, 0},
        {79, 30, 0},   {78, 250, 244}, {79, 450, 334},
    };
    for (const law_case& k : cases) {
        ins_type = k.type;
        EXPECT_NEAR(OLD_a_of_v(k.kts), k.deg, 0.5f) << k.type << " at " << k.kts;
    }
    ins_type = 74;
    EXPECT_LT(OLD_a_of_v(230), 360.0f);
    EXPECT_NEAR(OLD_a_of_v(236), 360.0f, 0.01f);   // held from about 234 on
    for (int t = 74; t <= 79; t++)
        for (float kts = -20; kts <= 600; kts += 7) {
            ins_type = t;
            EXPECT_FLOAT_EQ(OLD_a_of_v(kts), asi_to_ang(*asi_law_of(t), kts)) << t << " " << kts;
        }
}

TEST_F(EngAsi, NeedleScalesFromTheAircraft)
{
    veh_struct& v = veh[0];
    old_gauge_struct g = setup(80);
    EXPECT_FLOAT_EQ(g.lo_val, 40);
    EXPECT_FLOAT_EQ(g.hi_val, 180);
    EXPECT_FLOAT_EQ(g.lo_ang, 0);
    EXPECT_FLOAT_EQ(g.hi_ang, 330);
    v.asi_is_kts = 0;
    g = setup(83);
    EXPECT_FLOAT_EQ(g.lo_val, 50);
    EXPECT_FLOAT_EQ(g.hi_val, 200);
    v.asi_is_kts = 1, v.vect_EQ = 1;
    EXPECT_FLOAT_EQ(setup(85).lo_val, 0);
    v.vect_EQ = 0;

    v.Mmo = 0.8f;
    EXPECT_FLOAT_EQ(setup(86).lo_val, 0);
    EXPECT_FLOAT_EQ(setup(86).hi_val, 1);   // 0.9 held to the least span
    v.Mmo = 1.2f;
    EXPECT_NEAR(setup(86).hi_val, 1.3f, 1e-5f);
    v.thrust_max = 1000, v.face_jet = 10;   // 100 lb a square foot: far below an atmosphere
    EXPECT_FLOAT_EQ(setup(297).lo_val, 1);
    EXPECT_FLOAT_EQ(setup(297).hi_val, 2);

    // the knee: every unit above 50 takes half the angle of one below it
    v.cus_rnd_use[5] = v.cus_non_lin[5] = 1;
    v.cus_rnd_lo_val[5] = 0, v.cus_rnd_hi_val[5] = 100, v.cus_doub_val[5] = 50;
    v.cus_rnd_lo_ang[5] = 0, v.cus_rnd_hi_ang[5] = 300;
    g = setup(295);
    const float knee[][2] = {{25, 100}, {50, 200}, {75, 250}, {100, 300}, {150, 300}, {-10, 0}};
    for (const auto& k : knee) EXPECT_NEAR(OLD_gauge_ang(g, k[0], 1), k[1], 1e-3f) << k[0];

    // a mirrored twin: engine 1 turns the other way
    v.cus_rnd_mirror[4] = 1;
    const float a0 = OLD_gauge_ang(setup(294, 0), 2000, 1), a1 = OLD_gauge_ang(setup(294, 1), 2000, 1);
    EXPECT_FLOAT_EQ(a1, 360 - a0);
    EXPECT_FLOAT_EQ(OLD_gauge_ang(setup(308, 1), 2000, 1), OLD_gauge_ang(setup(308, 0), 2000, 1)) << "tapes never mirror";

    // torque without a maximum: 100 x the newton-metres against 0-100
    v.trq_max_eng = 0;
    flt[0].ENGN_TRQ_nm[0] = 1;
    g = setup(298);
    EXPECT_FLOAT_EQ(g.value, 100);
    EXPECT_FLOAT_EQ(OLD_gauge_ang(g, g.value, 1), 135);
}

TEST_F(EngAsi, AirspeedNeedlesAndTheMachLimit)
{
    veh_struct& v = veh[0];
    v.Vso_kts = 60, v.Vne_kts = 160;
    flt[0].v_ind_kts = 40;
    v.Mmo = 0.8f;   // 529 kt at sea level, held to the never-exceed speed
    auto q = drawn(80);
    old_gauge_struct g = setup(80);
    ASSERT_EQ(needles(q, 2).size(), 1u);
    EXPECT_NEAR(wrap(needles(q, 2)[0]), wrap(OLD_gauge_ang(g, 160, 1)), 0.05f);
    ASSERT_EQ(needles(q, 0).size(), 1u);
    EXPECT_NEAR(needles(q, 0)[0], 0, 0.05f);
    v.Mmo = 0;
    EXPECT_TRUE(needles(drawn(80), 2).empty());
    EXPECT_EQ(needles(drawn(82), 1).size(), 1u) << "82 turns needle kind 1";

    // from 30, rounded to 40 with its label interval of 20: the needle reads 0 at 40
    v.Vso_kts = 50;
    g = setup(80);
    EXPECT_FLOAT_EQ(g.lo_val, 30);
    old_scale_struct s = layout(g);
    EXPECT_FLOAT_EQ(s.modnum, 20);
    EXPECT_FLOAT_EQ(g.lo_val, 40);
    EXPECT_NEAR(needles(drawn(80), 0)[0], 0, 0.05f);
    flt[0].v_ind_kts = 35;
    EXPECT_NEAR(needles(drawn(80), 0)[0], 0, 0.05f);
    // under a face printed in the panel picture from the same layout the needle reads it too
    ren.view_bmp_avail[0] = 1;
    EXPECT_NEAR(needles(drawn(80), 0)[0], 0, 0.05f);
    ren.view_bmp_avail[0] = 0;
    EXPECT_TRUE(needles(drawn(79), 0).empty() && needles(drawn(79), 1).size() == 1u) << "a preset dial, no scale";
}

TEST_F(EngAsi, ScaleIntervalsTicksAndLabels)
{
    old_gauge_struct g;
    g.type = 461, g.is_round = 1, g.is_tac = 1, g.cus_sel = 4;
    g.lo_val = 0, g.hi_val = 3240, g.lo_ang = -135, g.hi_ang = 135, g.size = 1, g.xc = 300, g.yc = 200;
    g.green_lo = 1800, g.green_hi = 2400, g.red = 2700;
    old_scale_struct s = layout(g);
    EXPECT_FLOAT_EQ(s.step, 100);
    EXPECT_FLOAT_EQ(s.modnum, 500);
    EXPECT_FLOAT_EQ(s.units, 100);
    EXPECT_EQ(labels(s), (std::vector<std::string>{"0", "5", "10", "15", "20", "25", "30"}));
    ASSERT_EQ(s.ticks.size(), 34u);   // 0 .. 3,300
    const old_tick_struct& last = s.ticks.back();
    const float mx = (last.x[0] + last.x[3]) * 0.5f - 300, my = (last.y[0] + last.y[3]) * 0.5f - 200;
    EXPECT_NEAR(std::atan2(mx, my) * 57.2957795f, 135, 0.01f);
    EXPECT_NEAR(std::hypot(mx, my), 15, 1e-3f);
    EXPECT_TRUE(s.ticks[5].labelled);
    EXPECT_FALSE(s.ticks[6].labelled);
    // at size 2 half the density: finer intervals
    g.size = 2;
    g.lo_val = 0;
    EXPECT_FLOAT_EQ(layout(g).step, 50);

    // the round vertical-speed dial: unsigned labels, font 116
    g = setup(440);
    EXPECT_EQ(g.font, 116);
    s = layout(g);
    EXPECT_FLOAT_EQ(s.step, 100);
    EXPECT_EQ(labels(s), (std::vector<std::string>{"10", "5", "0", "5", "10"}));
    // an ECAM EPR tape of 1-2: labels in hundredths after a decimal glyph
    g = setup(311, 0, 1);
    EXPECT_EQ(g.font, 117);
    s = layout(g);
    std::vector<std::string> l = labels(s);
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[1], "1.20");
    // the jet's Mach meter, 0-1: ticks to its high end, every label in hundredths
    veh[0].Mmo = 0.86f;
    s = layout(g = setup(86));
    EXPECT_EQ(s.ticks.size(), 21u);
    EXPECT_EQ(labels(s), (std::vector<std::string>{"0.00", "0.20", "0.40", "0.60", "0.80", "1.00"}));
}

TEST_F(EngAsi, LabelsSitLeftOfTheirAnchor)
{
    struct label_case {
        int type;
        float hi;   // the largest label
        int digits;
        float left;
    };
    // a tape puts its anchor at the centre + 16, the value's offset up: 0.3 and 0.7 test the rounding
    const label_case cases[] = {{295, 200, 3, 8}, {295, 50, 2, 5}, {300, 90, 1, 2}};
    for (const label_case& k : cases) {
        old_gauge_struct g;
        g.type = k.type, g.lo_val = 0, g.hi_val = k.hi, g.lo_ang = -48, g.hi_ang = 33, g.size = 1, g.xc = 300.3f, g.yc = 200.7f;
        old_scale_struct s = layout(g);
        ASSERT_FALSE(s.glyphs.empty());
        const old_glyph_struct& c = s.glyphs[0];   // the label at the low end, 0
        EXPECT_FLOAT_EQ(c.x, 316 - 2);
        EXPECT_FLOAT_EQ(c.y, std::round(200.7f - 48) - 5);
        // the largest label's digits, 5 px apart from anchor - left
        std::vector<old_glyph_struct> big;
        for (const old_glyph_struct& d : s.glyphs)
            if (big.empty() || d.y != big.back().y) big = {d};
            else big.push_back(d);
        ASSERT_EQ((int)big.size(), k.digits) << k.hi;
        EXPECT_FLOAT_EQ(big[0].x, 316 - k.left) << k.hi;
        for (size_t i = 1; i < big.size(); i++) EXPECT_FLOAT_EQ(big[i].x - big[i - 1].x, 5);
    }
    EXPECT_EQ(setup(81).color, 0);
    EXPECT_EQ(setup(295, 0, 1).color, 45);
    EXPECT_EQ(setup(81).font, 116);
    EXPECT_EQ(setup(300).font, 117);
}

// A small face's labels never run into each other and stay on the face: on a panel
// picture the faces stand 66 px apart, so a label past its face reaches the next one.
TEST_F(EngAsi, LabelsStandApartInsideTheirFace)
{
    struct face_case {
        int type;
        float lo, hi, size;
        int at_least;   // labels
    };
    // the jet's N1, ITT, fuel flow (as laid out from the file's figures and in lb/h) and
    // others at the sizes a panel gives them
    const face_case cases[] = {
        {295, 0, 100, 1, 6},      {295, 0, 100, 1.5f, 6}, {295, 0, 100, 2, 6},   {295, 0, 100, 0.75f, 3},
        {300, 0, 680, 1, 6},      {300, 0, 900, 1, 5},    {300, 0, 1200, 1, 5},  {299, 0, 11550, 1, 5},
        {299, 0, 9.16682e7f, 1, 5}, {294, 0, 3240, 1, 6}, {294, 0, 3240, 2, 6},  {298, 0, 100, 1, 6},
        {297, 1, 2, 1, 4},        {461, 0, 7200, 1, 4},   {81, 100, 380, 1, 6},  {440, -1000, 1000, 1, 5},
        {86, 0, 1, 1, 6},         {80, 50, 200, 0.6f, 2},   // a point in each label; the ends meeting at the top
    };
    for (const face_case& c : cases) {
        ins_size = c.size;
        old_gauge_struct g = setup(c.type);
        g.lo_val = c.lo, g.hi_val = c.hi;
        const old_scale_struct s = layout(g);
        const std::string at = std::to_string(c.type) + " " + std::to_string(c.hi) + " size " + std::to_string(c.size);
        // a digit's ink: columns 1-4 and rows 2-8 of its cell, scaled with a gauge larger than 1
        const float k = std::fmax(g.size, 1.0f), off = g.font == 116 ? -1.0f : 1.0f;
        struct box { float x1, y1, x2, y2; };
        std::vector<box> boxes;
        const old_glyph_struct* last = nullptr;
        for (const old_glyph_struct& d : s.glyphs) {
            const box b{d.x + off + k, d.y + 2 * k, d.x + off + 5 * k, d.y + 9 * k};
            const bool same = last && (d.c == '.' || last->c == '.' || (d.y == last->y && d.x - last->x == 5.0f));
            if (same) {
                box& o = boxes.back();
                o = {std::fmin(o.x1, b.x1), std::fmin(o.y1, b.y1), std::fmax(o.x2, b.x2), std::fmax(o.y2, b.y2)};
            } else {
                boxes.push_back(b);
            }
            last = &d;
        }
        EXPECT_EQ((int)boxes.size(), s.labels) << at;
        EXPECT_GE(s.labels, c.at_least) << at;
        int labelled = 0;
        for (const old_tick_struct& t : s.ticks) labelled += t.labelled;
        EXPECT_EQ(labelled, s.labels) << at << ": a long tick for every label";
        const float face = (g.is_asi || g.is_vvi ? 68.0f : 33.0f) * g.size;
        for (size_t i = 0; i < boxes.size(); i++) {
            const box& a = boxes[i];
            EXPECT_TRUE(a.x1 >= g.xc - face && a.x2 <= g.xc + face && a.y1 >= g.yc - face && a.y2 <= g.yc + face)
                << at << ": label " << i << " off the face, x " << a.x1 - g.xc << ".." << a.x2 - g.xc << " y "
                << a.y1 - g.yc << ".." << a.y2 - g.yc;
            for (size_t j = i + 1; j < boxes.size(); j++) {
                const box& b = boxes[j];   // a blank pixel between them at least
                EXPECT_TRUE(a.x2 < b.x1 || b.x2 < a.x1 || a.y2 < b.y1 || b.y2 < a.y1) << at << ": labels " << i << " and " << j;
            }
        }
    }
}

TEST_F(EngAsi, SpeedArcsAndTachometerMarks)
{
    veh_struct& v = veh[0];
    v.Vso_kts = 60, v.Vs_kts = 70, v.Vfe_kts = 100, v.Vno_kts = 140, v.Vne_kts = 160, v.Vmca_kts = 0, v.Vyse_kts = 0;
    old_gauge_struct g = setup(80);
    old_scale_struct s = layout(g);
    ASSERT_EQ(s.num_arcs, 4);   // caution, normal, flap, never-exceed
    EXPECT_EQ(s.arcs[0].color, 2);
    EXPECT_EQ(s.arcs[1].color, 13);
    EXPECT_EQ(s.arcs[2].color, 0);
    EXPECT_EQ(s.arcs[3].color, 1);
    // the line: one quad from the speed - 0.06 to + 0.04 radian, radii 49 to 54
    const old_arc_struct& line = s.arcs[3];
    ASSERT_EQ(line.n, 4);
    const float vne = OLD_gauge_ang(g, 160, 0) * con.degtorad;
    EXPECT_NEAR(turn(std::atan2(line.x[0] - 300, line.y[0] - 200) - (vne - 0.06f)), 0, 1e-4f);
    EXPECT_NEAR(turn(std::atan2(line.x[2] - 300, line.y[2] - 200) - (vne + 0.04f)), 0, 1e-4f);
    EXPECT_NEAR(std::hypot(line.x[0] - 300, line.y[0] - 200), 49, 1e-3f);
    EXPECT_NEAR(std::hypot(line.x[1] - 300, line.y[1] - 200), 54, 1e-3f);

    v.Vne_kts = 0;
    s = layout(g = setup(80));
    for (int i = 0; i < s.num_arcs; i++) EXPECT_NE(s.arcs[i].color, 2) << "no caution arc";
    EXPECT_EQ(s.num_arcs, 2);
    v.Vne_kts = 160, v.Vno_kts = 170;   // an arc ending below its start
    s = layout(g = setup(80));
    EXPECT_EQ(s.num_arcs, 3);
    EXPECT_EQ(s.arcs[0].color, 13);
    for (int i = 0; i < s.num_arcs; i++) EXPECT_LE(s.arcs[i].n, 2 * OLD_ARC_POINTS_MAX);
    v.Vno_kts = NaN, v.Vso_kts = -50;   // left out
    s = layout(g = setup(80));
    EXPECT_EQ(s.num_arcs, 1);

    // a mirrored tachometer: engine 1's marks are engine 0's reflected about the centre line
    v.cus_rnd_mirror[4] = 1;
    old_gauge_struct g0 = setup(294, 0), g1 = setup(294, 1);
    old_scale_struct s0 = layout(g0), s1 = layout(g1);
    ASSERT_EQ(s0.ticks.size(), s1.ticks.size());
    ASSERT_EQ(s0.num_arcs, 2);
    ASSERT_EQ(s1.num_arcs, 2);
    for (size_t i = 0; i < s0.ticks.size(); i++)
        for (int k = 0; k < 4; k++) {
            EXPECT_NEAR(s1.ticks[i].x[k] - 300, -(s0.ticks[i].x[3 - k] - 300), 1e-3f);
            EXPECT_NEAR(s1.ticks[i].y[k], s0.ticks[i].y[3 - k], 1e-3f);
        }
    for (int a = 0; a < 2; a++) {
        EXPECT_EQ(s1.arcs[a].n, s0.arcs[a].n);
        // the strips run from the smaller angle: the mirror's from the mirrored high end
        const float hi = OLD_gauge_ang(g0, a == 0 ? g0.green_hi : g0.red, 1) * con.degtorad + (a == 0 ? 0.0f : 0.1f);
        EXPECT_NEAR(turn(std::atan2(s1.arcs[a].x[0] - 300, s1.arcs[a].y[0] - 200) + hi), 0, 1e-3f) << a;
    }
    ASSERT_EQ(s0.glyphs.size(), s1.glyphs.size());
}

TEST_F(EngAsi, OneBindAndOneBatchForTicksAndLabels)
{
    veh[0].cus_rnd_mirror[4] = 0;
    const std::vector<std::string> calls = record([] { OLD_update_eng_asi(461, 0, 0, 0, 0); });
    int binds = 0, batches = 0;
    for (const std::string& c : calls) {
        binds += c.rfind("bind", 0) == 0;
        batches += c == "begin 0007";   // GL_QUADS
    }
    EXPECT_EQ(binds, 1) << "the sheet of ticks and labels, which the needle finds bound";
    // ticks and labels one batch, the needle its own; the arcs are strips
    EXPECT_EQ(batches, 2);
    const auto q = quads_of(calls);
    int ticks = 0;
    for (const quad_rec& r : q) ticks += r.tex == 472 && (std::fabs(r.s[0] - OLD_TICK_S1) < 0.05f || std::fabs(r.s[0] - OLD_TICK_NUM_S1) < 0.05f);
    EXPECT_EQ(ticks, 34);
}

TEST_F(EngAsi, LegendBarDrumsAndNumbers)
{
    veh_struct& v = veh[0];
    // the legend: unscaled, unmoved, its row by unit, the lit sheet at resolution 2
    ins_size = 2;
    for (int kts : {1, 0}) {
        v.asi_is_kts = kts;
        const auto q = drawn(81, 0, 0, 7, 9);
        ASSERT_FALSE(q.empty());
        const quad_rec& l = q[0];
        EXPECT_EQ(l.tex, 472);
        EXPECT_FLOAT_EQ(l.x[0] - 300, -10);
        EXPECT_FLOAT_EQ(l.y[0] - 200, 21);
        EXPECT_FLOAT_EQ(l.x[2] - 300, 10);
        EXPECT_FLOAT_EQ(l.y[2] - 200, 29);
        EXPECT_NEAR(l.s[0], 26, 0.03f);
        EXPECT_NEAR(l.s[2], 46, 0.03f);
        EXPECT_NEAR(l.t[0], kts ? 114 : 122, 0.03f);
        EXPECT_NEAR(l.t[2], kts ? 122 : 130, 0.03f);
    }
    ren.cockpit_lite_on = 1, mnw.tex_res = 2;
    EXPECT_EQ(drawn(81)[0].tex, 473);
    ren.cockpit_lite_on = 0, mnw.tex_res = 3;
    EXPECT_TRUE(needles(drawn(86), 0).size() == 1 && drawn(86)[0].tex != 472 + 1);
    ins_size = 1;

    // the tape bar: a flat colour from the low end up to the value
    flt[0].ENGN_N1_[0] = 50;
    auto q = drawn(309, 0, 0, 10, 20);
    const quad_rec* bar = nullptr;
    for (const quad_rec& r : q)
        if (r.tex == 470) bar = &r;
    ASSERT_TRUE(bar);
    for (int k = 0; k < 4; k++) {
        EXPECT_NEAR(bar->s[k], OLD_BAR_S, 0.03f);
        EXPECT_NEAR(bar->t[k], OLD_BAR_T, 0.03f);
    }
    EXPECT_FLOAT_EQ(bar->x[0] - 300, 8);
    EXPECT_FLOAT_EQ(bar->x[2] - 300, 12);
    EXPECT_FLOAT_EQ(bar->y[0] - 200, 20 - 48);
    EXPECT_NEAR(bar->y[1] - 200, 20 + (-48 + 81 * 0.5f), 1e-3f);

    // drums: three drums of N1 on the tape, at dx - 9, dy + 43
    int drums = 0;
    for (const quad_rec& r : q) drums += r.tex == 472 && std::fabs(r.s[0] - OLD_tapes[0].lo) < 0.05f;
    EXPECT_EQ(drums, 3);
    drums = 0;
    for (const quad_rec& r : drawn(309, 0, 1)) drums += r.tex == 472 && std::fabs(r.s[0] - OLD_tapes[0].lo) < 0.05f;
    EXPECT_EQ(drums, 0) << "no drum in the ECAM";
    drums = 0;
    for (const quad_rec& r : drawn(304)) drums += r.tex == 472 && std::fabs(r.s[0] - OLD_tapes[0].lo) < 0.05f;
    EXPECT_EQ(drums, 3) << "EPR round with drum";
    drums = 0;
    for (const quad_rec& r : drawn(81)) drums += r.tex == 472 && std::fabs(r.s[0] - OLD_tapes[0].lo) < 0.05f;
    EXPECT_EQ(drums, 3) << "the airspeed drum";

    // the number: blank on a dead bus
    flt[0].ENGN_ITT_cel[0] = 650;
    set.battery = 1;
    flt[0].ENGN_bat_volt[0] = 1;
    EXPECT_FALSE(drawn(321).empty());
    flt[0].ENGN_bat_volt[0] = 0.05f;
    EXPECT_TRUE(drawn(321).empty());
}

TEST_F(EngAsi, EcamLabelsAndScaleRules)
{
    // ec_type 2: the bar, no scale, no label; ec_type 1: all three
    auto plain = drawn(308, 0, 2), full = drawn(308, 0, 1);
    int ticks2 = 0, ticks1 = 0;
    for (const quad_rec& r : plain) ticks2 += r.tex == 472 && std::fabs(r.s[0] - OLD_TICK_S1) < 0.05f;
    for (const quad_rec& r : full) ticks1 += r.tex == 472 && std::fabs(r.s[0] - OLD_TICK_S1) < 0.05f;
    EXPECT_EQ(ticks2, 0);
    EXPECT_GT(ticks1, 3);
    EXPECT_GT(full.size(), plain.size() + 3);
    bool bar = false;
    for (const quad_rec& r : plain) bar |= r.tex == 470;
    EXPECT_TRUE(bar);
    // the forward panel picture: no scale on the panel, the ECAM's still
    ren.view_bmp_avail[0] = 1;
    EXPECT_EQ(setup(300).draw_scale, 0);
    EXPECT_EQ(setup(81).draw_scale, 0);
    EXPECT_EQ(setup(300, 0, 1).draw_scale, 1);
    ren.view_bmp_avail[0] = 0;
    EXPECT_EQ(setup(300).draw_scale, 1);
    EXPECT_EQ(setup(310).draw_scale, 0);
    EXPECT_EQ(setup(79).draw_scale, 0);
    EXPECT_EQ(setup(80).draw_scale, 1);

    // the label's place: the first glyph of "RPM" sits by dx - 9, dy - 20 s on a dial
    struct label_case {
        int type;
        float x, y;   // from the origin, before the string's snap
    };
    ins_size = 2;
    const label_case cases[] = {{294, 40 - 9, 50 - 40}, {308, 40 - 9, 50 - 98}, {295, 40 - 6, 50 - 40}};
    for (const label_case& k : cases) {
        const auto q = drawn(k.type, 0, 1, 40, 50);
        bool found = false;
        for (const quad_rec& r : q)
            if (r.tex == 470 || r.tex == 471) {
                const float x = std::fmin(std::fmin(r.x[0], r.x[1]), std::fmin(r.x[2], r.x[3])) - 300;
                const float y = std::fmin(std::fmin(r.y[0], r.y[1]), std::fmin(r.y[2], r.y[3])) - 200;
                found = std::fabs(x - k.x) < 3 && std::fabs(y - (k.y - 2)) < 3;
                break;
            }
        EXPECT_TRUE(found) << k.type;
    }
    int itt_label = 0;
    for (const quad_rec& r : drawn(300, 0, 1)) itt_label += r.tex == 470;
    EXPECT_EQ(itt_label, 0) << "the ITT has none";
}

TEST_F(EngAsi, RotorcraftTachometers)
{
    veh_struct& v = veh[0];
    v.num_engines = 2;
    v.prop_gear_rat[0] = 2, v.prop_gear_rat[1] = 3;
    flt[0].POINT_tac_rad[0] = 1000 * con.rpmtorsc;
    flt[0].ENGN_tacrad[0] = 2000 * con.rpmtorsc, flt[0].ENGN_tacrad[1] = 1600 * con.rpmtorsc;
    const old_gauge_struct g = setup(322);
    auto a = needles(drawn(322), 53);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_NEAR(a[0], OLD_gauge_ang(g, 1000, 1), 0.05f);
    EXPECT_NEAR(a[1], OLD_gauge_ang(g, 1000, 1), 0.05f) << "engine 0 over thrust point 0's gear";
    EXPECT_NEAR(a[2], OLD_gauge_ang(g, 800, 1), 0.05f);
    v.num_engines = 8;
    v.prop_gear_rat[0] = 0;   // counts as 1
    for (int e = 0; e < 8; e++) flt[0].ENGN_tacrad[e] = 500.0f * (float)e * con.rpmtorsc;
    a = needles(drawn(322), 53);
    ASSERT_EQ(a.size(), 9u);
    EXPECT_NEAR(a[3], OLD_gauge_ang(g, 1000, 1), 0.05f);
}

TEST_F(EngAsi, BadInputDrawsSafely)
{
    veh_struct& v = veh[0];
    v.face_jet = 0;
    EXPECT_FLOAT_EQ(setup(297).hi_val, 2);
    v.face_jet = 10, v.thrust_max = std::numeric_limits<float>::infinity();
    EXPECT_FLOAT_EQ(setup(297).hi_val, 2);
    v.prop_type[1] = 5, v.prop_gear_rat[1] = 0, v.prop_gear_rat[0] = 2;
    EXPECT_TRUE(std::isfinite(setup(294, 1).hi_val));

    // calibration angles 1e30 and equal, a knee on both ends
    v.cus_rnd_use[11] = 1;
    v.cus_rnd_lo_val[11] = 0, v.cus_rnd_hi_val[11] = 1000, v.cus_rnd_lo_ang[11] = 1e30f, v.cus_rnd_hi_ang[11] = 1e30f;
    old_gauge_struct g = setup(300);
    old_scale_struct s = layout(g);
    EXPECT_LE(s.ticks.size(), (size_t)OLD_SCALE_TICKS_MAX);
    v.cus_rnd_lo_ang[11] = v.cus_rnd_hi_ang[11] = 40;
    s = layout(g = setup(300));
    for (const old_tick_struct& t : s.ticks) EXPECT_TRUE(std::isfinite(t.x[0]) && std::isfinite(t.y[0]));
    v.cus_rnd_lo_ang[11] = -100, v.cus_rnd_hi_ang[11] = 100;
    v.cus_non_lin[11] = 1, v.cus_rnd_lo_val[11] = v.cus_rnd_hi_val[11] = v.cus_doub_val[11] = 50;
    EXPECT_FLOAT_EQ(OLD_gauge_ang(setup(300), 70, 1), 0) << "the mean angle";

    // values NaN and +-1e30: the low end, the stops
    v.cus_rnd_use[11] = 0;
    g = setup(300);
    EXPECT_FLOAT_EQ(OLD_gauge_ang(g, NaN, 1), -135);
    EXPECT_FLOAT_EQ(OLD_gauge_ang(g, 1e30f, 1), 135);
    EXPECT_FLOAT_EQ(OLD_gauge_ang(g, -1e30f, 1), -135);
    for (float val : {NaN, 1e30f, -1e30f}) {
        flt[0].ENGN_ITT_cel[0] = val, flt[0].v_ind_kts = val, flt[0].ENGN_N1_[0] = val;
        for (int t : {300, 307, 314, 81, 74, 86}) {
            const auto q = drawn(t);
            for (const quad_rec& r : q)
                for (int k = 0; k < 4; k++) ASSERT_TRUE(std::isfinite(r.x[k]) && std::isfinite(r.y[k])) << t << " " << val;
        }
    }
    // negative and NaN speeds and limits
    v.Vso_kts = NaN, v.Vne_kts = -100, v.Mmo = NaN, v.Vno_kts = -5;
    g = setup(80);
    EXPECT_TRUE(std::isfinite(g.lo_val) && std::isfinite(g.hi_val));
    s = layout(g);
    EXPECT_EQ(s.num_arcs, 0) << "every mark with a speed below 0 or NaN left out";
    EXPECT_TRUE(needles(drawn(80), 2).empty());
    EXPECT_FLOAT_EQ(setup(86).hi_val, 1);
    v.Mmo = -3;
    EXPECT_FLOAT_EQ(setup(86).hi_val - setup(86).lo_val, 1);

    // an engine past eight from code, a slot of size 0 from a file: nothing
    EXPECT_TRUE(drawn(300, 8).empty());
    EXPECT_TRUE(drawn(300, -1).empty());
    ins_size = 0;
    EXPECT_TRUE(drawn(300).empty());
    ins_size = 1;
    // the acting pass draws nothing
    pan_acting = 1;
    EXPECT_TRUE(record([] { OLD_update_eng_asi(81, 0, 0, 0, 0); }).empty());
}

TEST_F(EngAsi, DrumsAndNumbersStandWhereTheirKindPutsThem)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    f.ENGN_N1_[0] = 87.25f, f.ENGN_MPR[0] = 23.4f, f.ENGN_EPR[0] = 1.37f, f.ENGN_ITT_cel[0] = 612;
    f.v_ind_kts = 143;
    set.battery = 1;
    f.ENGN_bat_volt[0] = 1;
    struct drum_case {
        int type;
        float x, y, value;   // the odometer's call: leftmost drum, centre line, value
        int dig;
    };
    const float dx = 7, dy = 11;
    const drum_case drums[] = {
        {309, dx - 9, dy + 43, 87.25f, 3},    // a tape: below its bar
        {302, dx - 9, dy - 22, 87.25f, 3},    // a round dial with drum
        {303, dx - 9, dy - 22, 234.0f, 3},    // manifold pressure in tenths
        {304, dx - 9, dy - 22, 13.7f, 3},     // EPR: ten times over
        {307, dx - 12, dy - 22, 612, 4},
        {81, dx - 10, dy - 21, 143, 3},       // the airspeed drum
    };
    auto on_drums = [](const std::vector<quad_rec>& q) {
        std::vector<quad_rec> out;
        for (const quad_rec& r : q)
            if (r.tex == 472 && std::fabs(r.s[0] - OLD_tapes[0].lo) < 0.05f) out.push_back(r);
        return out;
    };
    for (const drum_case& k : drums) {
        const auto got = on_drums(drawn(k.type, 0, 0, dx, dy));
        const auto want = on_drums(quads_of(record([&] { OLD_plot_solid_tape_group(k.x, k.y, k.value, k.dig); })));
        ASSERT_EQ(got.size(), want.size()) << k.type;
        ASSERT_EQ((int)got.size(), k.dig) << k.type;
        for (size_t i = 0; i < got.size(); i++)
            for (int c = 0; c < 4; c++) {
                EXPECT_NEAR(got[i].x[c], want[i].x[c], 1e-3f) << k.type;
                EXPECT_NEAR(got[i].y[c], want[i].y[c], 1e-3f) << k.type;
                EXPECT_NEAR(got[i].t[c], want[i].t[c], 0.05f) << k.type << " reads " << k.value;
            }
    }
    // numbers: the field at dx - 3 dig s + 3, dy - 4 s, font 115, with its sign cell
    struct number_case {
        int type;
        float value;
        int dig, dec;
    };
    v.trq_max_eng = 1000;
    f.ENGN_TRQ_nm[0] = 500;
    const number_case numbers[] = {{316, 87.25f, 3, 0}, {317, 23.4f, 3, 1}, {318, 1.37f, 3, 2}, {319, 50, 3, 0}, {321, 612, 4, 0}};
    ins_size = 1.5f;
    for (const number_case& k : numbers) {
        const float sz = ins_size;
        const auto got = drawn(k.type, 0, 0, dx, dy);
        const auto want = quads_of(record([&] { OLD_OGL_number(0, dx - 3.0f * k.dig * sz + 3, dy - 4 * sz, k.value, k.dig, k.dec, 1, 115); }));
        ASSERT_EQ(got.size(), want.size()) << k.type;
        for (size_t i = 0; i < got.size(); i++) {
            EXPECT_NEAR(got[i].x[0], want[i].x[0], 1e-3f) << k.type;
            EXPECT_NEAR(got[i].s[0], want[i].s[0], 0.05f) << k.type;
        }
    }
}

TEST_F(EngAsi, AChangedGaugeIsLaidOutAgain)
{
    auto ticks = [&] {
        int n = 0;
        for (const quad_rec& r : drawn(80)) n += r.tex == 472 && (std::fabs(r.s[0] - OLD_TICK_S1) < 0.05f || std::fabs(r.s[0] - OLD_TICK_NUM_S1) < 0.05f);
        return n;
    };
    veh[0].Vne_kts = 160;
    const int before = ticks();
    veh[0].Vne_kts = 260;
    const int wider = ticks();
    EXPECT_NE(wider, before) << "a wider span, another interval";
    mnw.win_x += 40;   // the same gauge elsewhere: its ticks move with it
    const auto moved = drawn(80);
    mnw.win_x -= 40;
    const auto here = drawn(80);
    ASSERT_EQ(moved.size(), here.size());
    EXPECT_NEAR(moved.back().x[0] - here.back().x[0], 40, 1e-3f);
    for (size_t i = 0; i < here.size(); i++)
        if (here[i].tex == 472 && std::fabs(here[i].s[0] - OLD_TICK_S1) < 0.05f) {
            EXPECT_NEAR(moved[i].x[0] - here[i].x[0], 40, 1e-3f);
            break;
        }
    veh[0].Vne_kts = 160;
    EXPECT_EQ(ticks(), before);
}

TEST(EngAsiAlerts, KindsOutsideTheFamilyAreFatal)
{
    EXPECT_EXIT({
        AppFolder folder;
        xer.open("Error.out");
        TIN_dump_error_log_at_exit();
        pan_acting = 0;
        ins_size = 1;
        OLD_update_eng_asi(87, 0, 0, 0, 0);
    }, ::testing::ExitedWithCode(1), "Bad OLD_update_eng_asi argument!");
    EXPECT_EXIT({
        AppFolder folder;
        xer.open("Error.out");
        TIN_dump_error_log_at_exit();
        ins_type = 80;
        OLD_a_of_v(100);
    }, ::testing::ExitedWithCode(1), "Bad OLD_a_of_v ins_type!");
}

TEST_F(EngAsi, GyroplaneTachometerShowsItsRotorsAtPointOnesRevolutionsTenTimesOver)
{
    veh_struct& v = veh[0];
    v.num_engines = 1, v.num_thrustpoints = 3;
    v.engn_type[0] = 0;
    v.prop_type[0] = 3, v.prop_type[1] = 7, v.prop_type[2] = 0;   // point 2 drives no rotor
    v.cus_rnd_mirror[4] = 1;
    flt[0].ENGN_tacrad[0] = 2000 * con.rpmtorsc;
    flt[0].POINT_tac_rad[0] = 50 * con.rpmtorsc, flt[0].POINT_tac_rad[1] = 150 * con.rpmtorsc;
    const old_gauge_struct g = setup(323);
    const auto q = drawn(323);
    ASSERT_EQ(needles(q, 54).size(), 1u);
    EXPECT_NEAR(needles(q, 54)[0], OLD_gauge_ang(g, 2000, 1), 0.05f);
    const auto rotors = needles(q, 53);
    ASSERT_EQ(rotors.size(), 2u) << "points 0 and 1";
    const float a = OLD_gauge_ang(g, 1500, 1);   // point 1's 150 rpm, times 10
    EXPECT_NEAR(rotors[0], a, 0.05f);
    EXPECT_NEAR(wrap(rotors[1]), wrap(360 - a), 0.05f) << "point 1 mirrored by its own parity";
}
