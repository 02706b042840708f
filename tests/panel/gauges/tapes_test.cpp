// Tapes, drums and clear tapes drawn into GL records and read back against hand
// values: which cell each drum shows, where a strip stops, what a tick carries.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "flightmodel/fm_services.h"
#include "panel/gauges/ins_specs.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/gauges/tapes.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "tests/panel/gauges/panel_fixture.h"

namespace {

constexpr int SLOT = 7;

class Tapes : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        ins_index = SLOT;
        ins_size = 1.0f;
        mnw.win_x = 300.0f;
        mnw.win_y = 200.0f;
        PAN_drawing_mode();
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
    static int tex(int layer) { return PAN_layer_tex(layer, SLOT); }
};

// The cell a drum quad shows: its texel rows' middle over cells of (t2 - t1) / 14.
float drum_value(const quad_struct& q, float tot_y, float t1, float t2)
{
    const float tc = (q.t1 + q.t2) * 0.5f * tot_y;
    return (tc - t1) / ((t2 - t1) / 14.0f) - 1.5f;
}

// A strip of four equal drums: 64 x 224 in 64 x 256 (16-texel cells), a 20-high window.
std::vector<float> counter(float val, int num_dig = 4)
{
    GLR_start();
    plot_solid_0_10_vert(0, 0, val, num_dig, -1, 1, 0);
    std::vector<float> out;
    for (const quad_struct& q : PAN_quads(GLR_stop())) out.push_back(drum_value(q, 256, 0, 224));
    return out;
}

}  // namespace

TEST_F(Tapes, DrumsTurnWithTheLastTenthOfTheirRightNeighbour)
{
    ins_type = 354;   // no drum set: equal cells across the strip
    PAN_tex_size(tex(1), 64, 224, 64, 256);
    PAN_tex_size(tex(3), 64, 20, 64, 32);
    const struct {
        float val;
        std::vector<float> cells;
    } cases[] = {
        {1999.5f, {1.5f, 9.5f, 9.5f, 9.5f}},   // every drum half way
        {1000.0f, {1, 10, 10, 10}},           // zeros after a digit show cell 10
        {500.0f, {0, 5, 10, 10}},             // a leading zero shows cell 0
        {-1999.5f, {1.5f, 9.5f, 9.5f, 9.5f}}, // the magnitude
        {1234.25f, {1, 2, 3, 4.25f}},
        {std::numeric_limits<float>::quiet_NaN(), {0, 0, 0, 0}},
        {1e12f, {9.99f, 9.99f, 9.99f, 9.99f}},   // held to 999,999.99
    };
    for (const auto& c : cases) {
        const std::vector<float> got = counter(c.val);
        ASSERT_EQ(got.size(), 4u) << c.val;
        for (int i = 0; i < 4; i++) EXPECT_NEAR(got[i], c.cells[i], 0.02f) << c.val << " drum " << i;
    }
}

TEST_F(Tapes, ACounterIsOneBatchCentredOnItsPosition)
{
    ins_type = 354;
    PAN_tex_size(tex(1), 64, 224, 64, 256);
    PAN_tex_size(tex(3), 64, 20, 64, 32);
    GLR_start();
    plot_solid_0_10_vert(3.4f, -2.0f, 42, 4, 0, 1, 0);
    const std::vector<std::string> calls = GLR_stop();
    EXPECT_EQ(PAN_count(calls, "begin"), 2) << "the drums, then the mask";
    const std::vector<quad_struct> q = PAN_quads(calls);
    ASSERT_EQ(q.size(), 5u);
    // the block 64 wide centred on 303.4 starts at round(271.4); rows 9 each side of 198
    EXPECT_FLOAT_EQ(q[0].x1, 271);
    EXPECT_FLOAT_EQ(q[3].x2, 335);
    EXPECT_FLOAT_EQ(q[0].y1, 189);
    EXPECT_FLOAT_EQ(q[0].y2, 207);
    EXPECT_NEAR(q[1].s1 * 64, 16, 1e-3);
    // nothing in the acting pass
    pan_acting = 1;
    GLR_start();
    plot_solid_0_10_vert(0, 0, 42, 4, 0, 1, 0);
    EXPECT_TRUE(GLR_stop().empty());
}

TEST_F(Tapes, EachTypeTakesItsDrumSet)
{
    PAN_tex_size(tex(1), 256, 256, 256, 256);
    PAN_tex_size(tex(2), 64, 20, 64, 32);
    PAN_tex_size(tex(3), 64, 20, 64, 32);
    PAN_tex_size(tex(4), 256, 256, 256, 256);
    for (int s = 0; s < 15; s++)
        for (int r = 0; r < 13; r++) {
            s_lft_scroll[s][r] = (float)(s * 13 + r);
            s_rgt_scroll[s][r] = (float)(s * 13 + r) + 1;
            t_bot_scroll[s][r] = 0;
            t_top_scroll[s][r] = 140;
        }
    const std::pair<int, int> sets[] = {{100, 0}, {97, 1}, {98, 2}, {99, 3}, {526, 4}, {137, 5}, {286, 6}, {287, 7},
                                        {289, 8}, {288, 9}, {171, 10}, {170, 11}, {556, 12}, {555, 13}, {418, 14}};
    for (const auto& [type, set] : sets) {
        ins_type = type;
        GLR_start();
        plot_solid_0_10_vert(0, 10, 7, 3, -1, 1, 1);
        const std::vector<quad_struct> q = PAN_quads(GLR_stop());
        ASSERT_EQ(q.size(), 3u) << type;
        for (int i = 0; i < 3; i++) EXPECT_NEAR(q[i].s1 * 256, set * 13 + i, 0.03) << type << " drum " << i;
    }
    // the altimeters' three windows: the upper counter, lower left, lower right
    ins_type = 97;
    const struct {
        float x, y;
        int row;
    } windows[] = {{0, 10, 0}, {-10, -10, 4}, {10, -10, 8}, {-10, 10, 0}};
    for (const auto& w : windows) {
        GLR_start();
        plot_solid_0_10_vert(w.x, w.y, 7, 2, -1, 1, 1);
        const std::vector<quad_struct> q = PAN_quads(GLR_stop());
        ASSERT_EQ(q.size(), 2u);
        EXPECT_NEAR(q[0].s1 * 256, 13 + w.row, 0.03) << w.x << ", " << w.y;
        EXPECT_NEAR(q[1].s1 * 256, 13 + w.row + 1, 0.03) << w.x << ", " << w.y;
    }
    // the radio altimeter's drums come from layer 4
    ins_type = 335;
    GLR_start();
    plot_solid_0_10_vert(-8, -42, 200, 3, 1, 2, 0);
    const std::vector<std::string> calls = GLR_stop();
    char b[32];
    snprintf(b, sizeof b, "bind %d", tex(4));
    EXPECT_EQ(PAN_count(calls, b), 1);
}

TEST_F(Tapes, ACompassCardStopsAtItsStripEnds)
{
    ins_type = 106;
    PAN_tex_size(tex(1), 480, 32, 512, 32);   // 420 at the left edge to -60 at the right
    PAN_tex_size(tex(3), 100, 32, 128, 32);   // a window 100 wide
    const std::pair<float, float> cases[] = {{0, 420}, {90, 330}, {-60, 480}, {-100, 480}, {420, 0}, {500, 0},
                                             {std::numeric_limits<float>::quiet_NaN(), 420}};
    for (const auto& [val, centre] : cases) {
        GLR_start();
        plot_solid_tape_horz(0, 0, val, -1, 1, 1);
        const std::vector<quad_struct> q = PAN_quads(GLR_stop());
        ASSERT_EQ(q.size(), 1u) << val;
        EXPECT_NEAR(q[0].s1 * 512, centre - 50, 0.05) << val;
        EXPECT_NEAR(q[0].s2 * 512, centre + 50, 0.05) << val;
        EXPECT_FLOAT_EQ(q[0].x1, 250);
        EXPECT_FLOAT_EQ(q[0].y2, 216);
    }
    ins_type = 167;   // the glass heading tape: -35 at the left edge to 395 at the right
    GLR_start();
    plot_solid_tape_horz(0, 0, 180, -1, 1, 1);
    const std::vector<quad_struct> q = PAN_quads(GLR_stop());
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NEAR(q[0].s1 * 512 + 50, 480 + (180 - 395) * 480 / 430.0f, 0.05);
}

TEST_F(Tapes, AVerticalTapeStopsAtTheNearerEndOfItsRow)
{
    ins_type = 87;   // row 1: t 20 .. 200 for 40 .. 200 knots
    t_bot_tape[1][0] = 20, t_top_tape[1][0] = 200, v_bot_tape[1][0] = 40, v_top_tape[1][0] = 200;
    PAN_tex_size(tex(1), 32, 224, 32, 256);
    PAN_tex_size(tex(3), 32, 30, 32, 32);
    const std::pair<float, float> cases[] = {{120, 110}, {300, 200}, {0, 20}, {1e30f, 200}, {-1e30f, 20},
                                             {std::numeric_limits<float>::quiet_NaN(), 20}};
    for (const auto& [val, tc] : cases) {
        GLR_start();
        plot_solid_tape_vert(0, 0, val, 0, 1);
        const std::vector<quad_struct> q = PAN_quads(GLR_stop());
        ASSERT_EQ(q.size(), 2u) << val << ": the strip, then its mask";
        EXPECT_NEAR(q[0].t1 * 256, tc - 15, 0.03) << val;
        EXPECT_NEAR(q[0].t2 * 256, tc + 15, 0.03) << val;
    }
    // the altimeter's setting strips: mask 1 takes the right half and column 1
    ins_type = 94;
    t_bot_tape[6][1] = 10, t_top_tape[6][1] = 210, v_bot_tape[6][1] = 28, v_top_tape[6][1] = 31;
    GLR_start();
    plot_solid_tape_vert(45, 0, 29.5f, 1, 2);
    const std::vector<quad_struct> q = PAN_quads(GLR_stop());
    ASSERT_EQ(q.size(), 2u);
    EXPECT_NEAR(q[0].s1 * 32, 16, 1e-3);
    EXPECT_NEAR(q[0].s2 * 32, 32, 1e-3);
    EXPECT_NEAR((q[0].t1 + q[0].t2) * 128, 110, 0.05);
}

TEST_F(Tapes, TheDecisionHeightBugMovesOnTheTapeScaleInsideItsWindow)
{
    ins_type = 335;   // row 4: 2 texels a foot
    t_bot_tape[4][0] = 0, t_top_tape[4][0] = 200, v_bot_tape[4][0] = 0, v_top_tape[4][0] = 100;
    PAN_tex_size(tex(1), 32, 224, 32, 256);
    PAN_tex_size(tex(2), 40, 10, 64, 16);
    PAN_tex_size(tex(3), 64, 40, 64, 64);
    nav.radalt_bug_ft = 60;
    GLR_start();
    plot_solid_tape_vert(-2, 6, 50, 0, 2);
    const std::vector<std::string> calls = GLR_stop();
    const std::vector<quad_struct> q = PAN_quads(calls);
    ASSERT_EQ(q.size(), 3u);
    // the bug 10 ft above: 20 pixels over the slot centre, 16 to its left
    EXPECT_FLOAT_EQ((q[1].y1 + q[1].y2) * 0.5f, 220);
    EXPECT_FLOAT_EQ((q[1].x1 + q[1].x2) * 0.5f, 284);
    int scissor = -1, bug = -1, off = -1, n = 0;
    for (size_t i = 0; i < calls.size(); i++) {
        if (calls[i].rfind("scissor", 0) == 0) scissor = (int)i;
        if (calls[i].rfind("v2", 0) == 0 && ++n == 5) bug = (int)i;
        if (calls[i] == "disable 0C11") off = (int)i;
    }
    ASSERT_GE(scissor, 0);
    EXPECT_LT(scissor, bug);
    EXPECT_GT(off, bug) << "the clip ends after the bug";
    int x, y, w, h;
    ASSERT_EQ(sscanf(calls[(size_t)scissor].c_str(), "scissor %d %d %d %d", &x, &y, &w, &h), 4);
    EXPECT_EQ(x, (int)((mnw.x_off + 300 - 18) * mnw.xy_scale));
    EXPECT_EQ(y, (int)((200 + 6 - 20) * mnw.xy_scale));
}

namespace {

// A clear tape's cells: column, row and window corner of every digit-sheet quad.
struct tape_cell {
    int col, row;
    float x, y;
};
std::vector<tape_cell> tape_cells(const std::vector<std::string>& calls)
{
    std::vector<tape_cell> out;
    for (const quad_struct& q : PAN_quads(calls))
        out.push_back({(int)lroundf(q.s1 * 256 / 10), (int)lroundf(q.t1 * 256 / 12), q.x1, q.y1});
    return out;
}

// The label drawn with its bottom at window height y, read left to right.
std::string label_at(const std::vector<tape_cell>& cells, float y)
{
    std::string s;
    for (const tape_cell& c : cells)
        if (c.col < 10 && std::fabs(c.y - y) < 0.01f) s += (char)('0' + c.col);
    return s;
}

}  // namespace

class ClearTape : public Tapes {
protected:
    void SetUp() override
    {
        Tapes::SetUp();
        ins_type = 188;
        PAN_tex_size(tex(4), 160, 96, 256, 256);   // 10-pixel cells: columns 1/16 of the sheet
    }
    // a vertical tape: labels at x_num -20, ticks at 0, y_siz 60
    std::vector<tape_cell> vertical(float input, float sma, int big, int lab, float ppu, int dir, int dig = 3)
    {
        GLR_start();
        plot_clear_tape(-20, 0, 0, 60, input, dig, sma, big, lab, ppu, dir);
        return tape_cells(GLR_stop());
    }
};

TEST_F(ClearTape, AnAirspeedTapeStartsAtZero)
{
    const std::vector<tape_cell> cells = vertical(15, 5, 10, 10, 2, 1);
    float lowest = 1e9f;
    for (const tape_cell& c : cells)
        if (c.col == NUM_tick) lowest = std::min(lowest, c.y);
    EXPECT_FLOAT_EQ(lowest, 200 + (0 - 15) * 2 - 6) << "the first tick at 0 kt";
    EXPECT_EQ(label_at(cells, 200 - 30 - 6), "0");
    EXPECT_EQ(label_at(cells, 200 - 10 - 6), "10");
    for (const tape_cell& c : cells) {
        if (c.col != NUM_tick) continue;
        const int v = (int)lroundf((c.y + 6 - 200) / 2 + 15);
        EXPECT_EQ(c.row, v % 10 == 0 ? 0 : 1) << "big ticks every 10 at " << v;
    }
}

TEST_F(ClearTape, LabelsBelowZeroShowTheirMagnitude)
{
    const std::vector<tape_cell> cells = vertical(-500, 20, 100, 100, 0.5f, 2);
    EXPECT_EQ(label_at(cells, 200 - 6), "500");
    EXPECT_EQ(label_at(cells, 200 - 50 - 6), "600");
    // right-aligned in three cells from one cell left of x_num
    for (const tape_cell& c : cells) {
        if (c.col < 10 && std::fabs(c.y - 194) < 0.01f && c.row == 0) {
            EXPECT_FLOAT_EQ(c.x, 300 - 20 - 10 + 20);
        }
    }
}

TEST_F(ClearTape, AHeadingTapeWrapsItsLabels)
{
    const struct {
        float input, at;
        const char* label;
    } cases[] = {{360, 370, "10"}, {0, -10, "350"}, {0, 0, "0"}, {180, 190, "190"}};
    for (const auto& c : cases) {
        GLR_start();
        plot_clear_tape(-5, -20, 0, 60, c.input, 3, 5, 10, 10, 5, 0);
        const std::vector<tape_cell> cells = tape_cells(GLR_stop());
        // horizontal: labels stand on x_num - 6, their first cell one cell left of P
        const float P = 300 + (c.at - c.input) * 5;
        std::string s;
        for (const tape_cell& t : cells)
            if (t.col < 10 && std::fabs(t.y - (200 - 5 - 6)) < 0.01f && t.x >= P - 10.5f && t.x < P + 25)
                s += (char)('0' + t.col);
        EXPECT_EQ(s, c.label) << c.at;
    }
}

TEST_F(ClearTape, OnlyWholeValuesCarryLabels)
{
    // ticks every 0.3, labels every 10: 9.9 (33 ticks up) rounds to 10 but is no whole value
    const std::vector<tape_cell> cells = vertical(20, 0.3f, 0, 10, 5, 2);
    EXPECT_EQ(label_at(cells, 200 + (9.9f - 20) * 5 - 6), "");
    EXPECT_EQ(label_at(cells, 200 + (30 - 20) * 5 - 6), "30");
    EXPECT_EQ(label_at(cells, 200 + (10 - 20) * 5 - 6), "") << "10 is no multiple of 0.3's steps from 5.7";
}

TEST_F(ClearTape, ABadSpacingDrawsLittleOrNothing)
{
    GLR_start();
    plot_clear_tape(-20, 0, 0, 60, 100, 3, 0, 10, 10, 1, 2);
    plot_clear_tape(-20, 0, 0, 60, 100, 3, -1, 10, 10, 1, 2);
    plot_clear_tape(-20, 0, 0, 60, std::numeric_limits<float>::quiet_NaN(), 3, std::numeric_limits<float>::quiet_NaN(), 10, 10, 1, 2);
    EXPECT_TRUE(GLR_stop().empty());
    const float huge[] = {1e-9f, 1e30f, -1e30f};
    for (float v : huge) {
        const std::vector<tape_cell> cells = vertical(v, 1e-9f, 10, 10, 0, 2);
        EXPECT_LE(cells.size(), 1000u * 7) << v;
        int ticks = 0;
        for (const tape_cell& c : cells) ticks += c.col == NUM_tick;
        EXPECT_LE(ticks, 1000) << v;
        EXPECT_GT(ticks, 0) << v;
    }
}

namespace {

// The heights the recorded translations move to, in order.
std::vector<float> translated_y(const std::vector<std::string>& calls)
{
    std::vector<float> out;
    float x, y, z;
    for (const std::string& c : calls)
        if (sscanf(c.c_str(), "translate %f %f %f", &x, &y, &z) == 3) out.push_back(y);
    return out;
}

}  // namespace

TEST_F(ClearTape, SpeedAndAltitudeTapesCarryTheirBandsAndBugs)
{
    PAN_tex_size(tex(2), 50, 10, 64, 16);   // five frames 10 wide, 10 high
    veh_struct& v = veh[0];
    v.Vso_kts = 40, v.Vs_kts = 45, v.Vfe_kts = 85, v.Vno_kts = 120, v.Vne_kts = 160;
    nav.asi_hold_kts_mac = 90;
    nav.km_is_mach = 0;
    // a piston single's EFIS airspeed: five filled bands, then the speed bug
    ins_type = 170;
    v.engn_type[0] = 1;
    GLR_start();
    plot_clear_tape(-20, 0, 0, 60, 100, 4, 5, 10, 10, 1, 1);
    std::vector<std::string> calls = GLR_stop();
    std::vector<quad_struct> q = PAN_quads(calls);
    ASSERT_GE(q.size(), 6u);
    std::vector<float> at = translated_y(calls);   // the unsnapped marks turn about their centres
    ASSERT_EQ(at.size(), 1u);
    EXPECT_FLOAT_EQ(at[0], 200 + (90 - 100)) << "the bug at 90 kt";
    int bands = 0;
    for (const quad_struct& b : q) bands += b.x1 == 309 && (b.x2 == 313 || b.x2 == 311);
    EXPECT_EQ(bands, 5) << "20-Vso, Vs-Vno, Vno-Vne, Vso-Vfe, Vne-999 at x = 9";
    // a jet's (and the head-up display's): Vso and Vne marks from layer 2 instead
    v.engn_type[0] = 4;
    GLR_start();
    plot_clear_tape(-20, 0, 0, 60, 100, 4, 5, 10, 10, 1, 1);
    calls = GLR_stop();
    q = PAN_quads(calls);
    at = translated_y(calls);
    ASSERT_GE(q.size(), 3u);
    ASSERT_EQ(at.size(), 3u);
    const quad_struct vso = q[q.size() - 3], vne = q[q.size() - 2];
    EXPECT_FLOAT_EQ(at[0] + vso.y2, 200 + (40 - 100)) << "Vso's mark hangs below its speed";
    EXPECT_FLOAT_EQ(at[1] + vne.y1, 200 + (160 - 100)) << "Vne's stands on it";
    EXPECT_NEAR(vso.s1 * 64, 40, 0.05);
    EXPECT_NEAR(vne.s1 * 64, 30, 0.05);
    // Mach: the bug at the knots that Mach number shows
    nav.km_is_mach = 1;
    nav.asi_hold_kts_mac = 0.2f;
    GLR_start();
    plot_clear_tape(-20, 0, 0, 60, 100, 4, 5, 10, 10, 1, 1);
    at = translated_y(GLR_stop());
    ASSERT_FALSE(at.empty());
    EXPECT_NEAR(at.back(), 200 + (kias_with_mach(0.2f) - 100), 0.01);

    // altitude: the ground at the height above it, the bug at the selected altitude
    PAN_tex_size(tex(2), 60, 10, 64, 16);
    ins_type = 171;
    flt[0].y_agl_mtr = 10;
    nav.alt_hold_ft_dial = 5020;
    GLR_start();
    plot_clear_tape(-20, 0, 0, 60, 5000, 6, 20, 100, 100, 1, 2);
    q = PAN_quads(GLR_stop());
    ASSERT_GE(q.size(), 2u);
    EXPECT_FLOAT_EQ((q[q.size() - 2].y1 + q[q.size() - 2].y2) * 0.5f, (float)intround(200 - 10 * con.mtrstoft));
    EXPECT_FLOAT_EQ((q.back().y1 + q.back().y2) * 0.5f, 220);
    EXPECT_NEAR(q.back().s1 * 64, 20, 0.05);
}
