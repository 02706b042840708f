// Panel lettering: the pen snapped once, one cell per character from the glyph map, the
// band's texture rows, the font layer and the colour by type.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/glass/panel_text.h"
#include <GL/gl.h>

#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/panel/gauges/panel_fixture.h"

namespace {

class Text : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        ins_index = 7;
        ins_type = 170;
        ins_size = 1.0f;
        // 424 pixels across: 8-pixel cells; a 256-pixel-high texture
        PAN_tex_size(PAN_layer_tex(4, 7), 424, 36, 512, 256);
        PAN_drawing_mode();
    }
    void TearDown() override
    {
        ins_size = 1.0f;
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
    static std::vector<quad_struct> draw(float x, float y, const char* s, float row)
    {
        GLR_start();
        TEXT_plot_string(x, y, s, row);
        return PAN_quads(GLR_stop());
    }
    static std::vector<int> cells(const std::vector<quad_struct>& q)
    {
        std::vector<int> out;
        const float ds = 8.0f / 512.0f;
        for (const quad_struct& g : q) out.push_back((int)lroundf(g.s1 / ds));
        return out;
    }
};

}  // namespace

TEST_F(Text, ThePenStartsAtTheSnappedSlotOffset)
{
    mnw.win_x = 100.0f;
    mnw.win_y = 200.0f;
    std::vector<quad_struct> q = draw(-18, -7, "N1", 0);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_FLOAT_EQ(q[0].x1, 82);
    EXPECT_FLOAT_EQ(q[0].y1, 193);
    EXPECT_FLOAT_EQ(q[1].x1, 90);

    const std::pair<float, float> snaps[] = {{100.3f, 100}, {-2.5f, -3}, {2.5f, 3}, {10.7f, 11}};
    for (const auto& [origin, x] : snaps) {
        mnw.win_x = origin;
        q = draw(0, 0, "A", 0);
        ASSERT_EQ(q.size(), 1u);
        EXPECT_FLOAT_EQ(q[0].x1, x) << origin;
    }
}

TEST_F(Text, CharactersPickTheirCells)
{
    const struct {
        const char* text;
        std::vector<int> cells;
    } cases[] = {
        {"Ab", {11, 12}},
        {"AB", {11, 12}},
        {"F/A", {16, 50, 11}},
        {"FF #1:", {16, 16, 0, 0, 2, 45}},
        {"?Z", {0, 36}},
        {"09 ", {1, 10, 0}},
        {"%()-_+=|:<.>,/`*", {37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52}},
        {"!'\"[]\x80\xff", {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(cells(draw(0, 0, c.text, 0)), c.cells) << c.text;
}

TEST_F(Text, CellsAreAFiftyThirdOfTheArtTimesTheScale)
{
    ins_size = 2.0f;
    const std::vector<quad_struct> q = draw(0, 0, "AB", 0);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_FLOAT_EQ(q[0].x2 - q[0].x1, 16);
    EXPECT_FLOAT_EQ(q[0].y2 - q[0].y1, 24);
    EXPECT_FLOAT_EQ(q[1].x1 - q[0].x1, 16);
    EXPECT_NEAR(q[0].s2 - q[0].s1, 8.0 / 512.0, 1e-4);
}

TEST_F(Text, ABandSpansItsTwelveRows)
{
    const std::vector<quad_struct> q = draw(0, 0, "A", 1);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NEAR(q[0].t1, 12.0 / 256.0, 1e-4);
    EXPECT_NEAR(q[0].t2, 24.0 / 256.0, 1e-4);
}

TEST_F(Text, TheOrbitersPrimaryDisplayLettersFromLayerThree)
{
    const std::pair<int, int> cases[] = {{188, 8542 + 7}, {189, 8842 + 7}, {170, 8842 + 7}};
    for (const auto& [type, tex] : cases) {
        ins_type = type;
        o_tex[0] = -1;
        GLR_start();
        TEXT_plot_string(0, 0, "A", 0);
        EXPECT_EQ(PAN_count(GLR_stop(), "bind " + std::to_string(tex)), 1) << type;
    }
}

TEST_F(Text, TheTailNumberIsUnlitAndEveryOtherTypeLit)
{
    r_manual_lighting = 0.5f;
    char dimmed[64], lit[64];
    snprintf(dimmed, sizeof dimmed, "color3 %.3f %.3f %.3f", col_rgb[0][0] * 0.5f, col_rgb[0][1] * g_manual_lighting,
             col_rgb[0][2] * b_manual_lighting);
    snprintf(lit, sizeof lit, "color3 %.3f %.3f %.3f", col_rgb[44][0], col_rgb[44][1], col_rgb[44][2]);
    ins_type = 0;
    GLR_start();
    TEXT_plot_string(0, 0, "N", 0);
    EXPECT_EQ(PAN_count(GLR_stop(), dimmed), 1);
    ins_type = 170;
    GLR_start();
    TEXT_plot_string(0, 0, "N", 0);
    EXPECT_EQ(PAN_count(GLR_stop(), lit), 1);
    r_manual_lighting = 1.0f;
}

TEST_F(Text, AnEmptyStringSetsTheStateAndDrawsNothing)
{
    o_tex[0] = -1;
    GLR_start();
    TEXT_plot_string(0, 0, "", 0);
    const std::vector<std::string> calls = GLR_stop();
    EXPECT_EQ(PAN_count(calls, "bind 8849"), 1);
    EXPECT_EQ(PAN_count(calls, "begin 0007"), 0) << "an empty batch sends no draw";
    EXPECT_EQ(PAN_count(calls, "v2"), 0);
}

TEST_F(Text, NothingIsLetteredInTheActingPass)
{
    pan_acting = 1;
    GLR_start();
    TEXT_plot_string(0, 0, "ABC", 0);
    EXPECT_TRUE(GLR_stop().empty());
}
