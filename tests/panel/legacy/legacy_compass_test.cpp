// The legacy magnetic compass as drawn: the card strip's window read back from the GL
// calls after frames of acting passes, its lag, the dip's turning error, the acceleration
// error, bad positions and headings, one step a frame, and the window over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "panel/legacy/sheet_parts.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/legacy/legacy_slot.h"

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

class Compass : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        LEGACY_slot_at(6, 107, 300.0f, 200.0f);
        flt_struct& f = flt[0];
        f.psi = f.psi_act_mag = 0.0f;
        f.phi = f.ax = 0.0f;
        f.V_msc = 50.0f;
        f.dob_lat = 0.0;
    }
    void TearDown() override
    {
        ins_size = 1.0f;
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
    // frames of acting passes at 50 fps, each showing the compass in `slots` slots
    static void fly(int frames, int slots = 1)
    {
        pan_acting = 1;
        pan_dt = 0.02f;
        for (int n = 0; n < frames; n++) {
            pan_frame++;
            for (int k = 0; k < slots; k++) OLD_update_compass();
        }
        pan_dt = 0.0f;
    }
    // the drawing pass's quads: the strip first, then the window
    static std::vector<std::string> drawing()
    {
        PAN_drawing_mode();
        o_tex[0] = -1;
        GLR_start();
        OLD_update_compass();
        auto calls = GLR_stop();
        pan_acting = 1;
        return calls;
    }
    // the heading the card's strip shows, from the middle of its window
    static float card()
    {
        const auto q = PAN_quads(drawing());
        if (q.empty()) return NaN;
        const old_tape_struct& k = OLD_tapes[1];
        const float mid = (q[0].s1 + q[0].s2) * 0.5f * OLD_SHEET_PIX;
        return (mid - k.at0) / k.per_unit;
    }
    static void settle() { fly(600); }
};

float off(float a, float b) { return std::remainder(a - b, 360.0f); }

}  // namespace

TEST_F(Compass, LevelAndSteadyItSettlesOnTheMagneticHeadingWithOneSecondLag)
{
    settle();
    EXPECT_NEAR(off(card(), 0), 0, 0.05f);
    flt[0].psi = flt[0].psi_act_mag = 90.0f;
    flt[0].ax = 0.0f;
    fly(50);
    EXPECT_NEAR(card(), 90.0f * 0.636f, 0.5f);   // 1 - 0.98^50 after one second
    settle();
    EXPECT_NEAR(card(), 90.0f, 0.05f);
    // the short way round: 350 to 010 passes north
    flt[0].psi = flt[0].psi_act_mag = 350.0f;
    settle();
    flt[0].psi = flt[0].psi_act_mag = 10.0f;
    fly(25);
    const float c = card();
    EXPECT_TRUE(c > 350.0f || c < 10.0f) << c;
}

TEST_F(Compass, BankingAt60NorthSwingsTheCardByTheDip)
{
    flt[0].dob_lat = 60.0;
    flt[0].psi = flt[0].psi_act_mag = 45.0f;
    flt[0].phi = 20.0f;
    settle();
    EXPECT_NEAR(card(), 39.0f, 0.05f);
}

TEST_F(Compass, AccelerationErrorOnlyOffNorthAndSouth)
{
    struct accel_case {
        float psi, ax;
        float below;   // how far the card settles below the heading: > 0, or 0 for none
    };
    const accel_case cases[] = {{90, 2, 1}, {90, -2, -1}, {0, 2, 0}, {180, 2, 0}, {270, 2, 1}};
    for (const accel_case& k : cases) {
        flt[0].psi = flt[0].psi_act_mag = k.psi;
        flt[0].ax = k.ax;
        settle();
        const float d = off(k.psi, card());
        if (k.below == 0) EXPECT_NEAR(d, 0.0f, 0.05f) << k.psi << " " << k.ax;
        else EXPECT_GT(d * k.below, 1.0f) << k.psi << " " << k.ax;
    }
}

TEST_F(Compass, BadPositionsAndHeadingsKeepTheCardFinite)
{
    flt[0].psi = flt[0].psi_act_mag = 120.0f;
    flt[0].phi = 10.0f;
    for (double lat : {90.0, -90.0, (double)NaN}) {
        flt[0].dob_lat = lat;
        fly(10);
        EXPECT_TRUE(std::isfinite(card())) << lat;
    }
    flt[0].dob_lat = 0.0;
    flt[0].phi = 0.0f;
    settle();
    const float before = card();
    for (float bad : {NaN, std::numeric_limits<float>::infinity()}) {
        flt[0].psi_act_mag = bad;
        fly(20);
        EXPECT_NEAR(card(), before, 1e-3) << bad;
    }
    flt[0].psi_act_mag = 120.0f;
    flt[0].V_msc = NaN;
    fly(20);
    EXPECT_NEAR(card(), before, 1e-3) << "a speed lost to NaN";
}

TEST_F(Compass, TwoCompassSlotsStepTheCardOnceAFrame)
{
    settle();
    flt[0].psi = flt[0].psi_act_mag = 90.0f;
    fly(10, 2);
    EXPECT_NEAR(card(), 90.0f * (1.0f - std::pow(0.98f, 10.0f)), 0.05f);
    // drawing passes draw from it and never step it
    const float c = card();
    for (int k = 0; k < 3; k++) drawing();
    EXPECT_EQ(card(), c);
}

TEST_F(Compass, TheWindowCoversTheStripAtTheTypesOffset)
{
    struct at_case {
        int type;
        float x, y;
    };
    const at_case cases[] = {{106, -3, 2}, {107, -1, 7}, {108, 8, 4}};
    ins_size = 2.0f;
    for (const at_case& k : cases) {
        ins_type = k.type;
        const auto calls = drawing();
        const auto q = PAN_quads(calls);
        ASSERT_EQ(q.size(), 2u) << k.type;
        const quad_struct& w = q[1];
        EXPECT_NEAR(w.s1 * 512, 176, 0.05f);
        EXPECT_NEAR(w.t1 * 512, 0, 0.05f);
        EXPECT_NEAR(w.s2 * 512, 336, 0.05f);
        EXPECT_NEAR(w.t2 * 512, 40, 0.05f);
        EXPECT_NEAR(w.x1 - 300, (k.x - 21) * 2, 0.01f) << k.type;
        EXPECT_NEAR(w.y1 - 200, (k.y - 6) * 2, 0.01f) << k.type;
        EXPECT_NEAR(w.x2 - 300, (k.x + 21) * 2, 0.01f) << k.type;
        EXPECT_NEAR(w.y2 - 200, (k.y + 6) * 2, 0.01f) << k.type;
        EXPECT_NE(std::find(calls.begin(), calls.end(), "bind 474"), calls.end()) << k.type;
    }
}

TEST_F(Compass, TheLoopShowsTheCardInEachCompassSlot)
{
    veh[0].old_cus_layers = 1;
    for (int i = 0; i < 200; i++) veh[0].ins_type[i] = -1;
    for (int t : {106, 108}) {
        veh[0].ins_type[2] = t;
        veh[0].ins_size[2] = 1.0f;
        PAN_drawing_mode();
        GLR_start();
        OLD_ins_loop();
        EXPECT_EQ(PAN_quads(GLR_stop()).size(), 2u) << t;
        pan_acting = 1;
    }
}
