// The panel primitives against their rules: snapping, strip frames, digit cells and
// their rows, the hit boxes, cursors and scroll steps, and nothing drawn in the acting
// pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include <GL/gl.h>

#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/alert.h"
#include "shell/in_line.h"
#include "tests/graphics2d/alert_test_log.h"
#include "tests/panel/gauges/panel_fixture.h"

namespace {

class Prims : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        ins_index = 5;
        ins_type = 1;
        ins_size = 1.0f;
        mnw.win_x = 200.3f;
        mnw.win_y = 300.6f;
        PAN_drawing_mode();
    }
    void TearDown() override
    {
        ins_size = 1.0f;
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
};

// The cells of a readout: its quads decoded into (cell, row, left edge) with the digit
// texture's cell size (160 x 128 visible in 256 x 128: 10-pixel cells, rows of 12/128).
struct cell_struct {
    int cell, row;
    float x;
};
std::vector<cell_struct> cells_of(const std::vector<std::string>& calls)
{
    std::vector<cell_struct> out;
    const float ds = 160.0f / 256.0f / 16.0f, dt = 12.0f / 128.0f;
    for (const quad_struct& q : PAN_quads(calls))
        out.push_back({(int)lroundf(q.s1 / ds), (int)lroundf(q.t1 / dt), q.x1});
    return out;
}

}  // namespace

TEST(PanelRound, HalvesGoAwayFromZero)
{
    const std::pair<float, int> cases[] = {{2.5f, 3}, {-2.5f, -3}, {-0.4f, 0}, {0.4f, 0}, {1.49f, 1}, {-1.5f, -2}};
    for (const auto& [v, want] : cases) EXPECT_EQ(intround(v), want) << v;
}

TEST(PanelTextures, LayersOfSlotsFollowTheirNumbering)
{
    EXPECT_EQ(PAN_layer_tex(1, 0), 7942);
    EXPECT_EQ(PAN_layer_tex(2, 0), 8242);
    EXPECT_EQ(PAN_layer_tex(3, 10), 8552);
    EXPECT_EQ(PAN_layer_tex(4, 299), 9141);
}

TEST_F(Prims, AnOverlaySnapsItsQuadAndPicksItsFrame)
{
    // 100 x 40 pixels of art in a 128 x 64 texture, a strip of two frames.
    const int tex = PAN_layer_tex(1, 5);
    PAN_tex_size(tex, 100, 40, 128, 64);
    GLR_start();
    plot_ins_overlay(5, -3, 0, 1, 2, 1, 0, 1);
    std::vector<std::string> calls = GLR_stop();
    std::vector<quad_struct> q = PAN_quads(calls);
    ASSERT_EQ(q.size(), 1u);
    // centre (205.3, 297.6) snaps to (205, 298); the 50 x 40 frame spans +-25, +-20
    EXPECT_FLOAT_EQ(q[0].x1, 180);
    EXPECT_FLOAT_EQ(q[0].y1, 278);
    EXPECT_FLOAT_EQ(q[0].x2, 230);
    EXPECT_FLOAT_EQ(q[0].y2, 318);
    EXPECT_NEAR(q[0].s1, 0.390625, 1e-4);   // 50 / 128
    EXPECT_NEAR(q[0].s2, 0.78125, 1e-4);
    EXPECT_NEAR(q[0].t1, 0.0, 1e-6);
    EXPECT_NEAR(q[0].t2, 0.625, 1e-4);   // 40 / 64
    EXPECT_EQ(PAN_count(calls, "bind 7947"), 1);
    char lit[64];
    snprintf(lit, sizeof lit, "color3 %.3f %.3f %.3f", col_rgb[44][0], col_rgb[44][1], col_rgb[44][2]);
    EXPECT_EQ(PAN_count(calls, lit), 1) << "lit frames take the instrument-light colour";
    EXPECT_EQ(PAN_count(calls, "push"), 1);
    EXPECT_EQ(PAN_count(calls, "pop"), 1);

    // At scale 1.5 each measure snaps by itself: centre (208, 296), 75 x 60, halves 38, 30.
    ins_size = 1.5f;
    GLR_start();
    plot_ins_overlay(5, -3, 0, 0, 2, 0, 0, 1);
    q = PAN_quads(GLR_stop());
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].x1, 170);
    EXPECT_FLOAT_EQ(q[0].x2, 245);
    EXPECT_FLOAT_EQ(q[0].y1, 266);
    EXPECT_FLOAT_EQ(q[0].y2, 326);
}

TEST_F(Prims, AFrameNumberIsHeldInsideTheStrip)
{
    const int tex = PAN_layer_tex(2, 5);
    PAN_tex_size(tex, 96, 32, 128, 32);
    const float f = 32.0f / 128.0f;   // one of three frames
    const std::pair<int, int> cases[] = {{7, 2}, {-1, 0}, {1, 1}, {2, 2}};
    for (const auto& [val, frame] : cases) {
        GLR_start();
        plot_ins_overlay(0, 0, 0, val, 3, 0, 0, 2);
        const std::vector<quad_struct> q = PAN_quads(GLR_stop());
        ASSERT_EQ(q.size(), 1u);
        EXPECT_NEAR(q[0].s1, frame * f, 1e-4) << val;
        EXPECT_NEAR(q[0].s2, (frame + 1) * f, 1e-4) << val;
    }
}

TEST_F(Prims, ARotatedOverlayTurnsClockwiseUnsnapped)
{
    PAN_tex_size(PAN_layer_tex(3, 5), 100, 40, 128, 64);
    GLR_start();
    plot_ins_overlay(5, -3, 30, 0, 2, 0, 1, 3);
    const std::vector<std::string> calls = GLR_stop();
    EXPECT_EQ(PAN_count(calls, "translate 205.300 297.600 0.000"), 1);
    EXPECT_EQ(PAN_count(calls, "rotate -30.000 0.000 0.000 1.000"), 1);
    const std::vector<quad_struct> q = PAN_quads(calls);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].x1, -25);
    EXPECT_FLOAT_EQ(q[0].y1, -20);
    EXPECT_FLOAT_EQ(q[0].x2, 25);
    EXPECT_FLOAT_EQ(q[0].y2, 20);
}

TEST_F(Prims, TheLastSlotsFourthLayerIsTexture9141)
{
    ins_index = 299;
    PAN_tex_size(9141, 16, 16, 16, 16);
    GLR_start();
    plot_ins_overlay(0, 0, 0, 0, 1, 1, 0, 4);
    EXPECT_EQ(PAN_count(GLR_stop(), "bind 9141"), 1);
}

TEST(PanelOverlay, AnIllegalLayerIsFatal)
{
    EXPECT_EXIT({
        AppFolder folder;
        xer.open("Error.out");
        TIN_dump_error_log_at_exit();
        ins_type = 106;
        plot_ins_overlay(0, 0, 0, 0, 1, 0, 0, 5);
    }, ::testing::ExitedWithCode(1), "Trying to do an illegal overlay!\n\ninstrument path:\ncockpit:compass:compass_GA.png");
}

TEST_F(Prims, ReadoutsPutEachPositionInItsOwnRow)
{
    PAN_tex_size(PAN_layer_tex(4, 5), 160, 128, 256, 128);
    mnw.win_x = 100.0f;
    mnw.win_y = 50.0f;
    struct readout {
        float value;
        int dig, dec, row0;
        bool dash;
        std::vector<std::pair<int, int>> cells;   // (cell, row) from the left, the dash apart
    };
    const int L = NUM_lead_zero, P = NUM_period, D = NUM_dash;
    const readout cases[] = {
        {108.5f, 5, 2, 0, false, {{1, 4}, {0, 3}, {8, 2}, {P, 0}, {5, 1}, {0, 0}}},
        {0.05f, 5, 2, 0, false, {{L, 4}, {L, 3}, {L, 2}, {P, 0}, {L, 1}, {5, 0}}},
        {12.5f, 4, 1, 8, false, {{L, 11}, {1, 10}, {2, 9}, {P, 8}, {5, 8}}},
        {-12.5f, 4, 1, 8, true, {{L, 11}, {1, 10}, {2, 9}, {P, 8}, {5, 8}}},
        {-7.0f, 3, 0, 0, true, {{L, 2}, {L, 1}, {7, 0}}},
        {0.0f, 1, 0, 0, false, {{L, 0}}},
        {NAN, 3, 0, 0, false, {{L, 2}, {L, 1}, {L, 0}}},              // NaN reads 0
        {1e12f, 6, 0, 0, false, {{9, 5}, {9, 4}, {9, 3}, {9, 2}, {9, 1}, {9, 0}}},   // held to 999,999
        {12345.0f, 3, 0, 0, false, {{3, 2}, {4, 1}, {5, 0}}},         // higher digits not shown
        {0.0f, 3, 0, 0, false, {{L, 2}, {L, 1}, {L, 0}}},             // the units place too
        {7.25f, 3, 1, 0, false, {{L, 2}, {7, 1}, {P, 0}, {2, 0}}},
        {29.921f, 5, 3, 0, false, {{2, 4}, {9, 3}, {P, 0}, {9, 2}, {2, 1}, {1, 0}}},   // 29921 in float
        {0.5f, 2, 1, 0, false, {{L, 1}, {P, 0}, {5, 0}}},
        {0.0625f, 5, 3, 0, false, {{L, 4}, {L, 3}, {P, 0}, {L, 2}, {6, 1}, {2, 0}}},
        {-42.0f, 3, 0, 0, true, {{L, 2}, {4, 1}, {2, 0}}},
        {5.0f, 2, 2, 0, false, {{0, 1}, {0, 0}}},   // more decimals than places: the low ones, no point
    };
    for (const readout& r : cases) {
        GLR_start();
        NUM_plot_number(2.4f, -1.0f, r.value, r.dig, r.dec, r.row0);
        std::vector<cell_struct> got = cells_of(GLR_stop());
        ASSERT_EQ(got.size(), r.cells.size() + (r.dash ? 1 : 0)) << r.value;
        size_t k = 0;
        if (r.dash) {
            EXPECT_EQ(got[0].cell, D) << r.value;
            EXPECT_EQ(got[0].row, r.row0) << r.value;
            EXPECT_FLOAT_EQ(got[0].x, 92) << "one cell left of the first position";
            k = 1;
        }
        for (size_t i = 0; i < r.cells.size(); i++, k++) {
            EXPECT_EQ(got[k].cell, r.cells[i].first) << r.value << " position " << i;
            EXPECT_EQ(got[k].row, r.cells[i].second) << r.value << " position " << i;
            EXPECT_FLOAT_EQ(got[k].x, 102.0f + 10.0f * i) << r.value << " position " << i;   // 102.4 snapped
        }
    }
}

TEST_F(Prims, AReadoutIsOneBatchOfOneBindScaledAboutTheSlotOrigin)
{
    PAN_tex_size(PAN_layer_tex(4, 5), 160, 128, 256, 128);
    mnw.win_x = 100.0f;
    mnw.win_y = 50.0f;
    ins_size = 2.0f;
    GLR_start();
    NUM_plot_number(3.3f, -2.2f, -42.0f, 3, 0, 0);
    const std::vector<std::string> calls = GLR_stop();
    EXPECT_EQ(PAN_count(calls, "begin"), 1);
    EXPECT_EQ(PAN_count(calls, "bind"), 1);
    const std::vector<cell_struct> got = cells_of(calls);
    ASSERT_EQ(got.size(), 4u);
    // x0 = round(3.3 x 2 + 100) = 107 and y0 = round(-4.4 + 50) = 46; 20-pixel cells
    const float want_x[4] = {87, 107, 127, 147};
    for (size_t i = 0; i < 4; i++) EXPECT_FLOAT_EQ(got[i].x, want_x[i]) << i;
    for (const quad_struct& q : PAN_quads(calls)) {
        EXPECT_FLOAT_EQ(q.x2 - q.x1, 20.0f);
        EXPECT_FLOAT_EQ(q.y1, 40.0f) << "y0 whole, the cell's foot 6 pixels below it";
        EXPECT_FLOAT_EQ(q.y2 - q.y1, 24.0f);
    }
}

TEST_F(Prims, ADigitCellDropsSixUnscaledPixels)
{
    const int en = PAN_layer_tex(4, 5);
    PAN_tex_size(en, 160, 128, 256, 128);
    ins_size = 2.0f;
    GLR_start();
    glBegin(GL_QUADS);
    NUM_plot_dig_INLOOP(40, 30, 3, 2, en);
    glEnd();
    const std::vector<quad_struct> q = PAN_quads(GLR_stop());
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].x1, 40);
    EXPECT_FLOAT_EQ(q[0].y1, 24);
    EXPECT_FLOAT_EQ(q[0].x2, 60);   // 10-pixel cells at scale 2
    EXPECT_FLOAT_EQ(q[0].y2, 48);
    EXPECT_NEAR(q[0].s1, 3 * 0.0390625, 1e-4);
    EXPECT_NEAR(q[0].t1, 2 * 0.09375, 1e-4);
    EXPECT_NEAR(q[0].t2, 3 * 0.09375, 1e-4);
}

TEST_F(Prims, ReadoutColourAndStrings)
{
    PAN_tex_size(PAN_layer_tex(4, 5), 160, 128, 256, 128);
    char four[64];
    snprintf(four, sizeof four, "color3 %.3f %.3f %.3f", col_rgb[4][0] * r_manual_lighting,
             col_rgb[4][1] * g_manual_lighting, col_rgb[4][2] * b_manual_lighting);
    ins_type = 59;
    GLR_start();
    NUM_plot_number(0, 0, 5, 1, 0, 0);
    EXPECT_EQ(PAN_count(GLR_stop(), four), 1) << "the vectoring readout is drawn in colour 4";

    ins_type = 1;
    mnw.win_x = 100.0f;
    GLR_start();
    NUM_plot_string(0, 0, "1.5-:_ |x9");
    const std::vector<cell_struct> got = cells_of(GLR_stop());
    const int want[] = {1, NUM_period, 5, NUM_dash, NUM_colon, NUM_underscore, NUM_lead_zero, NUM_tick, 9};
    ASSERT_EQ(got.size(), 9u) << "the x draws nothing";
    for (size_t i = 0; i < 9; i++) {
        EXPECT_EQ(got[i].cell, want[i]) << i;
        EXPECT_EQ(got[i].row, 0) << i;
    }
    EXPECT_FLOAT_EQ(got[8].x, 190) << "the x still takes its cell";
}

TEST_F(Prims, BoxesIncludeTheirEdgesAtTheSlotsScale)
{
    mnw.win_x = 100.0f;
    mnw.win_y = 100.0f;
    struct hit { float size, mx, my; int in; };
    const hit cases[] = {
        {1, 110, 105, 1},     // the right edge
        {1, 90, 95, 1},       // the lower-left corner
        {1, 110.01f, 105, 0},
        {1, 100, 94.9f, 0},
        {2, 120, 110, 1},     // the box doubled
        {2, 120.5f, 110, 0},
    };
    for (const hit& h : cases) {
        ins_size = h.size;
        mnw.mx = h.mx;
        mnw.my = h.my;
        EXPECT_EQ(in_ins_box(-10, -5, 10, 5), h.in) << h.mx << "," << h.my << " at " << h.size;
    }
}

TEST_F(Prims, ButtonsActOnTheClickOrWhileHeldAndSetTheirCursor)
{
    mnw.win_x = mnw.win_y = 100.0f;
    mnw.mx = 105.0f;
    mnw.my = 100.0f;
    struct press { int clicked, held, drag, want; };
    const press cases[] = {{1, 1, 0, 1}, {0, 1, 0, 0}, {0, 1, 1, 1}, {1, 0, 1, 0}, {0, 0, 0, 0}};
    for (const press& p : cases) {
        mnw.mouse_clicked = p.clicked;
        mnw.now_dragging = p.held;
        EXPECT_EQ(but_bool(0, 0, 10, p.drag), p.want) << p.clicked << p.held << p.drag;
    }
    const std::pair<int, int> cursors[] = {{1, 10}, {46, 10}, {47, 11}, {64, 11}, {65, 10}};
    for (const auto& [type, cursor] : cursors) {
        ins_type = type;
        mnw.cursor_type = 0;
        but_mouse_region(-10, -10, 10, 10, 0);
        EXPECT_EQ(mnw.cursor_type, cursor) << type;
    }
    mnw.mx = 200.0f;
    mnw.cursor_type = 0;
    EXPECT_EQ(but_bool(0, 0, 10, 0), 0);
    EXPECT_EQ(mnw.cursor_type, 0) << "outside, the cursor is left alone";
}

TEST_F(Prims, WithAMenuOpenNothingReactsAndNoCursorIsSet)
{
    mnw.win_x = mnw.win_y = 100.0f;
    mnw.mx = mnw.my = 100.0f;
    mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 1;
    mnw.menu_up = 3;
    mnw.cursor_type = 0;
    EXPECT_EQ(in_ins_box(-5, -5, 5, 5), 0);
    EXPECT_EQ(but_bool(0, 0, 5, 0), 0);
    EXPECT_EQ(but_mouse_region(-5, -5, 5, 5, 1), 0);
    EXPECT_EQ(but_scroll(0, 0, 0, 5, 1, 1, 1), 0.0f);
    EXPECT_EQ(mnw.cursor_type, 0);
    mnw.menu_up = -1;
}

TEST_F(Prims, ScrollCursorsBySideAndSize)
{
    mnw.win_x = mnw.win_y = 100.0f;
    struct side { int typ; float s, px, py; int cursor; float sign; };
    const side cases[] = {
        {0, 10, -3, -2, 2, -1}, {0, 10, 3, 2, 3, 1}, {0, 20, -3, 1, 4, -1}, {0, 20, 5, -1, 5, 1},
        {1, 10, 4, -1, 6, -1}, {1, 10, -4, 1, 7, 1}, {2, 10, -1, 4, 8, -1}, {2, 10, 1, -4, 9, 1},
        {0, 10, 2, -2, 0, 0},   // on the knob's diagonal
        {1, 10, 3, 0, 0, 0}, {2, 10, 0, 3, 0, 0}, {3, 10, 3, 3, 0, 0},
    };
    for (const side& c : cases) {
        mnw.mx = 100.0f + 10.0f + c.px;   // about the box centre (10, 0)
        mnw.my = 100.0f + c.py;
        mnw.mouse_clicked = 1;
        mnw.cursor_type = 0;
        EXPECT_EQ(but_scroll(c.typ, 10, 0, c.s, 2.0f, 0, 0), c.sign * 2.0f) << c.typ << " " << c.px << "," << c.py;
        EXPECT_EQ(mnw.cursor_type, c.cursor) << c.typ << " " << c.px << "," << c.py;
    }
}

TEST_F(Prims, AScrollStepsOnceOnTheClickThenAtItsRateWhileHeld)
{
    mnw.win_x = mnw.win_y = 100.0f;
    mnw.mx = 103.0f;
    mnw.my = 102.0f;   // the increasing side
    pan_dt = 0.05f;
    struct frame { int clicked, repeating; float want; };
    const frame frames[] = {{1, 0, 1.0f}, {0, 0, 0.0f}, {0, 0, 0.0f}, {0, 1, 0.5f}, {0, 1, 0.5f}};
    for (const frame& f : frames) {
        mnw.mouse_clicked = f.clicked;
        mnw.now_dragging = 1;
        mnw.delay_dragging = f.repeating;
        EXPECT_FLOAT_EQ(but_scroll(0, 0, 0, 10, 1.0f, 10.0f, 1), f.want);
    }
    EXPECT_FLOAT_EQ(but_scroll(0, 0, 0, 10, 1.0f, 10.0f, 0), 0.0f) << "no auto-repeat without keep_going";
}

TEST_F(Prims, HotSpotsFrameEveryHitBoxEvenUnderAMenu)
{
    msc.show_hotspots = 1;
    mnw.win_x = mnw.win_y = 100.0f;
    ins_size = 2.0f;
    GLR_start();
    in_ins_box(-10, -5, 10, 5);
    but_bool(0, 0, 4, 0);
    mnw.menu_up = 2;
    but_scroll(1, 0, 0, 4, 1, 1, 0);
    mnw.menu_up = -1;
    const std::vector<std::string> calls = GLR_stop();
    EXPECT_EQ(PAN_count(calls, "begin 0003"), 3) << "one outline each";
    char yellow[64];
    snprintf(yellow, sizeof yellow, "color4 %.3f %.3f %.3f 0.500", col_rgb[54][0], col_rgb[54][1], col_rgb[54][2]);
    EXPECT_EQ(PAN_count(calls, yellow), 3);
    // the first outline: (-20, -10) to (20, 10) about the origin, through pixel centres
    auto it = std::find(calls.begin(), calls.end(), "begin 0003");
    ASSERT_NE(it, calls.end());
    EXPECT_EQ(*(it + 1), "v2 80.500 90.500");
    EXPECT_EQ(*(it + 3), "v2 120.500 110.500");
}

TEST_F(Prims, TheActingPassDrawsNothingButStillHitTests)
{
    msc.show_hotspots = 1;
    PAN_tex_size(PAN_layer_tex(1, 5), 100, 40, 128, 64);
    PAN_tex_size(PAN_layer_tex(4, 5), 160, 128, 256, 128);
    mnw.win_x = mnw.win_y = 100.0f;
    mnw.mx = mnw.my = 100.0f;
    mnw.mouse_clicked = 1;
    pan_acting = 1;
    GLR_start();
    plot_ins_overlay(0, 0, 0, 0, 2, 1, 0, 1);
    plot_ins_overlay(0, 0, 45, 0, 2, 1, 1, 1);
    NUM_plot_number(0, 0, 12, 3, 0, 0);
    NUM_plot_string(0, 0, "12");
    EXPECT_EQ(but_bool(0, 0, 5, 0), 1);
    EXPECT_EQ(in_ins_box(-5, -5, 5, 5), 1);
    EXPECT_TRUE(GLR_stop().empty());
}

TEST_F(Prims, OutsideThePassesNothingIsDrawnAndNoMouseSeen)
{
    // a key or the autopilot working a control through its type code
    pan_acting = 1;
    pan_mouse = 0;
    msc.show_hotspots = 1;
    PAN_tex_size(PAN_layer_tex(1, 5), 100, 40, 128, 64);
    mnw.win_x = mnw.win_y = 100.0f;
    mnw.mx = mnw.my = 100.0f;
    mnw.mouse_clicked = mnw.now_dragging = 1;
    GLR_start();
    plot_ins_overlay(0, 0, 0, 0, 2, 1, 0, 1);
    EXPECT_EQ(but_bool(0, 0, 5, 0), 0);
    EXPECT_EQ(in_ins_box(-5, -5, 5, 5), 0);
    EXPECT_TRUE(GLR_stop().empty());
}
