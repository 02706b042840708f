// The legacy vertical-speed indicators as drawn: each needle dial's deflection on its
// law, the knee and stops, the needle and pivot each type draws with, readings lost to
// NaN, the EFIS forms' power test, and what the tape and adaptive dial are handed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "panel/gauges/dial_laws.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "panel/legacy/sheet_parts.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/legacy/legacy_slot.h"

namespace {

struct needle_seen {
    int n = 0;               // quads drawn
    float angle = 0;         // clockwise from up, from the tail-to-tip edge
    float tail_x = 0;        // first corner, from the origin
    float s1 = 0;            // its sheet column, which tells the needle kind
};

class Vvi : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        LEGACY_slot_at(7, 126, 300.0f, 200.0f);
        set.avionics = 1;
        set.battery = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        flt[0].fail_stat[44] = 0;
        flt[0].fail_stat[7] = 0;
        PAN_drawing_mode();
    }
    void TearDown() override
    {
        ins_size = 1.0f;
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
    // the needle one call of the instrument draws for `type` at `fpm`
    needle_seen drawn(int type, float fpm)
    {
        ins_type = type;
        flt[0].vvi_ind_fpm = fpm;
        o_tex[0] = -1;
        GLR_start();
        OLD_update_VVI();
        const auto calls = GLR_stop();
        needle_seen r;
        float c[2][2] = {}, s = 0, t = 0;
        int k = 0;
        for (const std::string& line : calls) {
            float u, v;
            if (sscanf(line.c_str(), "st %f %f", &u, &v) == 2) s = u * OLD_SHEET_PIX, t = v * OLD_SHEET_PIX;
            else if (sscanf(line.c_str(), "v2 %f %f", &u, &v) == 2) {
                if (k == 0) r.s1 = s;
                if (k < 2) c[k][0] = u, c[k][1] = v;
                if (++k == 4) r.n++, k = 0;
            }
        }
        (void)t;
        r.tail_x = c[0][0] - 300.0f;
        r.angle = (float)(std::atan2(c[1][0] - c[0][0], c[1][1] - c[0][1]) * 180.0 / M_PI);
        return r;
    }
    static int count(const char* fn)
    {
        int n = 0;
        for (const call_rec& c : standin_calls) n += c.fn == fn;
        return n;
    }
};

float wrap180(float a) { return std::remainder(a, 360.0f); }

}  // namespace

TEST_F(Vvi, DialsTurnByTheirLawsToTheirStops)
{
    struct law_case {
        int type;
        float fpm, deg;   // from level, clockwise
    };
    const law_case cases[] = {
        {126, 500, 30},     {126, 1000, 60},     {126, 2000, 98.6f}, {126, 3000, 120.6f}, {126, 6000, 170},
        {126, -3000, -120.6f}, {126, 8000, 170}, {126, 1e30f, 170},  {126, -1e30f, -170},
        {125, 500, 16},     {125, 6000, 160},    {128, 3000, 96},
        {122, 500, 40},     {122, 3000, 160},    {421, 1000, 80},    {421, -6000, -160},
        {123, 500, 35},     {123, 1000, 70},     {123, 2000, 110},   {123, 6000, 150},
        {172, 500, 15},     {172, 1000, 30},     {172, 2000, 44.1f}, {172, 3000, 52.1f},  {172, 6000, 70},
        {129, 0, 0},
    };
    for (const law_case& k : cases) {
        const needle_seen n = drawn(k.type, k.fpm);
        ASSERT_EQ(n.n, 1) << k.type << " at " << k.fpm;
        // level flight points to 9 o'clock, a climb turns it clockwise
        EXPECT_NEAR(wrap180(n.angle + 90.0f), k.deg, 0.1f) << k.type << " at " << k.fpm;
    }
}

TEST_F(Vvi, TheDialsPrintedByTheArtGeneratorReadTheSameLaw)
{
    for (int type = 122; type <= 129; type++)
        for (float fpm = -7000; fpm <= 7000; fpm += 250) {
            const vvi_scale* s = vvi_scale_of(type);
            ASSERT_NE(s, nullptr);
            EXPECT_NEAR(OLD_vvi_dial_deg(type, fpm), std::clamp(vvi_law_deg(*s, fpm), -s->full_deg, s->full_deg), 1e-4)
                << type << " at " << fpm;
        }
    // the knee of the 3000 dial is met from both segments
    EXPECT_NEAR(OLD_vvi_dial_deg(123, 999.99f), 70.0f, 1e-3);
    EXPECT_NEAR(OLD_vvi_dial_deg(123, 1000.01f), 70.0f, 1e-3);
    EXPECT_EQ(OLD_vvi_dial_deg(300, 1000), 0.0f);
}

TEST_F(Vvi, EachDialDrawsItsOwnNeedleAboutItsPivot)
{
    struct kind_case {
        int type, kind;
        float pivot_x;   // units
    };
    const kind_case cases[] = {{122, 11, 0}, {123, 11, 0}, {126, 13, 0}, {421, 13, 0}, {127, 14, 0}, {172, 15, 17}};
    ins_size = 2.0f;
    for (const kind_case& k : cases) {
        const needle_seen n = drawn(k.type, 0);
        ASSERT_EQ(n.n, 1) << k.type;
        EXPECT_NEAR(n.s1, OLD_needles[k.kind].s1, 0.05f) << k.type;
        // pointing left, the tail corner lies half a width below and the tail length right of the pivot
        const old_needle_struct& d = OLD_needles[k.kind];
        const float tail = (d.t2 - d.t1) * d.pivot * 2.0f;
        EXPECT_NEAR(n.tail_x, k.pivot_x * 2.0f + tail, 0.01f) << k.type;
    }
}

TEST_F(Vvi, ALostReadingLeavesEachNeedleWhereItStood)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ins_index = 11;
    drawn(126, 2000);
    ins_index = 12;
    drawn(126, -1000);
    ins_index = 11;
    EXPECT_NEAR(drawn(126, nan).angle + 90.0f, 98.6f, 0.1f);
    ins_index = 12;
    EXPECT_NEAR(drawn(126, nan).angle + 90.0f, -60.0f, 0.1f);
    EXPECT_NEAR(drawn(126, 0).angle + 90.0f, 0.0f, 0.1f);
}

TEST_F(Vvi, ElectronicFormsBlankWithoutAvionicsPowerOrEfis)
{
    struct power_case {
        int avionics, battery, efis_fail;
        bool drawn;
    };
    const power_case cases[] = {{1, 1, 0, true}, {0, 1, 0, false}, {1, 0, 0, false}, {1, 1, 6, false}, {1, 1, 1, true}};
    for (const power_case& k : cases) {
        set.avionics = k.avionics;
        set.battery = k.battery;
        flt[0].fail_stat[7] = (int8_t)k.efis_fail;
        EXPECT_EQ(drawn(172, 1000).n > 0, k.drawn) << k.avionics << k.battery << k.efis_fail;
        EXPECT_EQ(drawn(181, -1500).n > 0, k.drawn) << k.avionics << k.battery << k.efis_fail;
        // the dials have no power test
        EXPECT_EQ(drawn(126, 1000).n, 1);
    }
}

TEST_F(Vvi, TheTapeReadsHundredsAndTheAdaptiveDialGoesToTheEngineGauge)
{
    PAN_listen();
    ins_type = 130;
    flt[0].vvi_ind_fpm = -2500.0f;
    OLD_update_VVI();
    ins_type = 440;
    OLD_update_VVI();
    pan_standin_hook = nullptr;
    ASSERT_EQ(count("OLD_plot_clear_tape"), 1);
    ASSERT_EQ(count("OLD_update_eng_asi"), 1);
    for (const call_rec& c : standin_calls) {
        if (c.fn == "OLD_plot_clear_tape") {
            EXPECT_EQ(c.arg, (std::vector<double>{-25, 1, 10, 5, 2, 0, 58}));
        } else {
            EXPECT_EQ(c.arg, (std::vector<double>{440, 0, 0, 0, 0}));
        }
    }
}

TEST_F(Vvi, TheActingPassDrawsNothing)
{
    pan_acting = 1;
    EXPECT_EQ(drawn(126, 3000).n, 0);
    EXPECT_EQ(drawn(181, 3000).n, 0);
    pan_acting = 0;
}

TEST_F(Vvi, TheLoopHandsEveryDialItsSlot)
{
    veh[0].old_cus_layers = 1;
    for (int i = 0; i < 200; i++) veh[0].ins_type[i] = -1;
    flt[0].vvi_ind_fpm = 1000.0f;
    for (int t : {122, 126, 129}) {
        veh[0].ins_type[4] = t;
        veh[0].ins_x[4] = 50.0f;
        veh[0].ins_y[4] = 20.0f;
        veh[0].ins_size[4] = 1.0f;
        mnw.win_x = 300.0f;
        mnw.win_y = 200.0f;
        mnw.look_up = 0.0f;
        o_tex[0] = -1;
        GLR_start();
        OLD_ins_loop();
        const auto q = PAN_quads(GLR_stop());
        ASSERT_EQ(q.size(), 1u) << t;
        // pointing up-right of level, the needle lies about the slot's origin
        EXPECT_NEAR((q[0].x1 + q[0].x2) * 0.5f, 350.0f, 40.0f) << t;
    }
}
