// The legacy clear tape read back from its GL record: which glyph of the font each quad
// shows and where, the tape's window, its background and index line, and the calls that
// must draw nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string>

#include "graphics2d/panel_font.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/panel/gauges/panel_fixture.h"

namespace {

constexpr int FONT = 110;
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

struct glyph_struct {
    char c;
    float x, y;   // lower-left corner, from the slot origin
};
struct label_struct {
    std::string text;
    float x, y;   // its first glyph's corner
};

// The character a quad's lower-left texel starts, from the font's own rectangles.
char char_at(float s_pix, float t_pix)
{
    for (int n = 32; n < 127; n++) {
        float s, t, ds, dt;
        if (OLD_glyph_rect(FONT, n, &s, &t, &ds, &dt) != 1) continue;
        if (std::fabs(s - s_pix) < 0.1f && std::fabs(t - t_pix) < 0.1f) return (char)n;
    }
    return '?';
}

struct tape_record {
    std::vector<glyph_struct> glyphs;
    std::vector<std::string> calls;
    std::vector<float> ticks() const   // along the tape, the tick glyphs' corners
    {
        std::vector<float> out;
        for (const glyph_struct& g : glyphs)
            if (g.c == '_') out.push_back(g.y);
            else if (g.c == '|') out.push_back(g.x);
        return out;
    }
    // consecutive glyphs between ticks make one label
    std::vector<label_struct> labels() const
    {
        std::vector<label_struct> out;
        bool open = false;
        for (const glyph_struct& g : glyphs) {
            if (g.c == '_' || g.c == '|') {
                open = false;
                continue;
            }
            if (!open) out.push_back({"", g.x, g.y});
            out.back().text += g.c;
            open = true;
        }
        return out;
    }
    std::string label_where(bool across, float at) const
    {
        for (const label_struct& l : labels())
            if (std::fabs((across ? l.x : l.y) - at) < 0.01f) return l.text;
        return "";
    }
    int count(const char* prefix) const
    {
        int n = 0;
        for (const std::string& c : calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }
};

class ClearTape : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        ins_index = 3;
        ins_size = 1.0f;
        mnw.win_x = 400.0f;
        mnw.win_y = 300.0f;
        ren.cockpit_lite_on = 0;
        for (int t = 470; t <= 471; t++) PAN_tex_size(t, 512, 512, 512, 512);
        PAN_drawing_mode();
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
    // the record of one tape; glyph corners from the slot origin
    tape_record tape(int pointer, float x_num, float x_tic, float yctr, float dely, float delyexc, float input,
                     float step, int modnum, float ppu, int dir, int colorcode = 0)
    {
        o_tex[0] = -1;   // every record binds its sheet
        GLR_start();
        OLD_plot_clear_tape(4, pointer, x_num, x_tic, yctr, dely, delyexc, input, step, modnum, ppu, dir, colorcode,
                            FONT);
        tape_record r;
        r.calls = GLR_stop();
        float s = 0, t = 0, u, v;
        int corner = 0;
        for (const std::string& c : r.calls) {
            if (sscanf(c.c_str(), "st %f %f", &u, &v) == 2) {
                if (corner == 0) s = u * 512, t = v * 512;
            } else if (sscanf(c.c_str(), "v2 %f %f", &u, &v) == 2) {
                if (corner == 0) r.glyphs.push_back({char_at(s, t), u - mnw.win_x, v - mnw.win_y});
                corner = (corner + 1) % 4;
            }
        }
        return r;
    }
    // the airspeed tape's shape: labels at -13, ticks at 9, 58 each way, 2 px a knot
    tape_record airspeed(float kt) { return tape(-1, -13, 9, 0, 58, -999, kt, 2, 10, 2, 1); }
};

}  // namespace

TEST_F(ClearTape, AnAirspeedTapeTicksItsWindowAndLabelsEveryTen)
{
    const struct {
        float kt, lo, hi;
        std::map<float, std::string> labels;   // label y -> text
    } cases[] = {
        {0, 0, 36, {{-5, "000"}, {15, "010"}, {35, "020"}, {55, "030"}}},
        {100, 64, 136, {{-64, "070"}, {-5, "100"}, {55, "130"}}},
    };
    for (const auto& c : cases) {
        const tape_record r = airspeed(c.kt);
        const std::vector<float> ticks = r.ticks();
        ASSERT_FALSE(ticks.empty()) << c.kt;
        for (size_t i = 0; i < ticks.size(); i++) {
            const float kt = c.lo + 2.0f * (float)i;
            EXPECT_FLOAT_EQ(ticks[i], std::trunc((kt - c.kt) * 2 + 0.5f) - 2) << c.kt << " tick " << i;
            EXPECT_FLOAT_EQ(r.glyphs[0].x, 6) << "ticks stand 3 left of x_tic";
        }
        EXPECT_FLOAT_EQ(c.lo + 2.0f * (float)(ticks.size() - 1), c.hi) << c.kt;
        const std::vector<label_struct> labels = r.labels();
        EXPECT_EQ(labels.size(), (size_t)((c.hi - c.lo) / 10) + (c.kt == 0 ? 1 : 0)) << c.kt;
        for (const label_struct& l : labels) EXPECT_FLOAT_EQ(l.x, -13) << l.text;
        for (const auto& [y, text] : c.labels) EXPECT_EQ(r.label_where(false, y), text) << c.kt << " at " << y;
    }
}

TEST_F(ClearTape, ASignedTapeShowsMagnitudesBelowZero)
{
    const tape_record r = tape(-1, -13, 9, 0, 58, -999, -3, 1, 5, 2, 2);
    EXPECT_LT(r.ticks().front(), (0 - -3) * 2 - 40) << "ticks run on below zero";
    // -5: p = (-5 + 3) x 2 + 0.5 truncates to -3
    EXPECT_EQ(r.label_where(false, -3 - 5), "005");
    EXPECT_EQ(r.label_where(false, 6 - 5), "000");
}

TEST_F(ClearTape, AHeadingTapeWrapsItsLabels)
{
    const struct {
        float input, at;
        const char* text;
    } cases[] = {{355, 370, "010"}, {355, 360, "360"}, {355, 350, "350"}, {5, -10, "350"}, {5, 0, "000"}};
    for (const auto& c : cases) {
        const tape_record r = tape(-1, 20, -10, 0, 58, -999, c.input, 5, 10, 2, 0);
        const float p = std::trunc((c.at - c.input) * 2 + 0.5f);
        EXPECT_EQ(r.label_where(true, p - 9), c.text) << c.at << " around " << c.input;
        for (const label_struct& l : r.labels()) EXPECT_FLOAT_EQ(l.y, 20);
    }
    const tape_record r = tape(-1, 20, -10, 0, 58, -999, 355, 5, 10, 2, 0);
    EXPECT_FLOAT_EQ(r.glyphs[0].y, -14) << "ticks stand 4 below x_tic";
}

TEST_F(ClearTape, LargeLabelsReadInThousands)
{
    const struct {
        float input;
        const char* text;
    } cases[] = {{999, "999"}, {1000, "1.0k"}, {1500, "1.5k"}, {9999, "9.9k"}, {12345, "12k"}, {1e30f, "999k"}};
    for (const auto& c : cases) {
        const tape_record r = tape(-1, -13, 9, 0, 58, -999, c.input, 1, 1, 10, 2);
        EXPECT_EQ(r.label_where(false, -5), c.text) << c.input;
    }
    // the point and the k sit 3 and 12 px along, between and after the two digits
    const tape_record r = tape(-1, -13, 9, 0, 58, -999, 1500, 1, 1, 10, 2);
    std::map<char, float> at;
    for (const glyph_struct& g : r.glyphs)
        if (g.y == -5) at[g.c] = g.x;
    EXPECT_FLOAT_EQ(at['1'], -13);
    EXPECT_FLOAT_EQ(at['.'], -10);
    EXPECT_FLOAT_EQ(at['5'], -7);
    EXPECT_FLOAT_EQ(at['k'], -1);
}

TEST_F(ClearTape, TheLabelFreeZoneKeepsTicksOnly)
{
    const tape_record bare = tape(-1, -13, 9, 0, 58, 10, 0, 1, 1, 1, 2);
    for (const label_struct& l : bare.labels()) {
        const float p = l.y + 5;
        EXPECT_TRUE(p < -13 || p > 13) << l.text << " at " << p;
    }
    // positions truncate toward zero: -15 lands on -14, 14 on 14
    EXPECT_EQ(bare.label_where(false, -14 - 5), "015");
    EXPECT_EQ(bare.label_where(false, 14 - 5), "014");
    EXPECT_EQ(bare.ticks().size(), tape(-1, -13, 9, 0, 58, -999, 0, 1, 1, 1, 2).ticks().size());
    EXPECT_EQ(tape(-1, -13, 9, 0, 58, -999, 0, 1, 1, 1, 2).label_where(false, 1 - 5), "001");
}

TEST_F(ClearTape, TheRadioTapePaintsGroundBelowItsHeightAndSkyAbove)
{
    struct fill_struct {
        float y1, y2, r, b;
    };
    auto fills = [&](float feet) {
        flt[0].y_agl_mtr = feet / con.mtrstoft;
        const tape_record r = tape(-1, -13, 9, 0, 58, -999, feet / 100, 1, 5, 2, 2, 2);
        std::vector<fill_struct> out;
        float col[3] = {1, 1, 1}, u, v, w, z;
        std::vector<float> ys;
        for (const std::string& c : r.calls) {
            if (c.rfind("bind", 0) == 0) break;   // the fills come before the font's sheet
            if (sscanf(c.c_str(), "color4 %f %f %f %f", &u, &v, &w, &z) == 4 ||
                sscanf(c.c_str(), "color3 %f %f %f", &u, &v, &w) == 3)
                col[0] = u, col[1] = v, col[2] = w;
            else if (sscanf(c.c_str(), "v2 %f %f", &u, &v) == 2) {
                EXPECT_TRUE(u - mnw.win_x == -14 || u - mnw.win_x == 5) << "19 wide from x_num - 1, not " << u;
                ys.push_back(v - mnw.win_y);
                if (ys.size() == 4) {
                    out.push_back({std::fmin(ys[0], ys[1]), std::fmax(ys[0], ys[1]), col[0], col[2]});
                    ys.clear();
                }
            }
        }
        return out;
    };
    const std::vector<fill_struct> low = fills(0);
    ASSERT_EQ(low.size(), 2u);
    EXPECT_FLOAT_EQ(low[0].y1, -58);
    EXPECT_FLOAT_EQ(low[0].y2, 0);
    EXPECT_GT(low[0].r, low[0].b) << "brown ground";
    EXPECT_FLOAT_EQ(low[1].y1, 0);
    EXPECT_FLOAT_EQ(low[1].y2, 58);
    EXPECT_GT(low[1].b, low[1].r) << "blue sky";
    const std::vector<fill_struct> high = fills(58.0f / 2 * 100);
    ASSERT_EQ(high.size(), 1u) << "no ground once it falls below the window";
    EXPECT_FLOAT_EQ(high[0].y1, -58);
    EXPECT_FLOAT_EQ(high[0].y2, 58);
    EXPECT_GT(high[0].b, high[0].r);
    flt[0].y_agl_mtr = 0;
}

TEST_F(ClearTape, OneBindOneBatchInTheSlotsWindowAndTheIndexLine)
{
    const tape_record r = airspeed(100);
    EXPECT_EQ(r.count("bind"), 1);
    EXPECT_EQ(r.count("begin 0007"), 1);
    EXPECT_EQ(r.count("begin 0001"), 0) << "pointer -1 draws no line";
    std::vector<std::string> scissors;
    for (const std::string& c : r.calls)
        if (c.rfind("scissor ", 0) == 0) scissors.push_back(c);
    ASSERT_EQ(scissors.size(), 1u);
    EXPECT_EQ(scissors[0], "scissor 309 242 200 116") << "x_tic - 100 and yctr - 58, moved by the slot";
    const tape_record h = tape(-1, 20, -10, 0, 58, -999, 90, 5, 10, 2, 0);
    ASSERT_GE(h.count("scissor "), 1);
    for (const std::string& c : h.calls)
        if (c.rfind("scissor ", 0) == 0) {
            EXPECT_EQ(c, "scissor 342 190 116 200");
            break;
        }

    const tape_record line = tape(5, -13, 9, 30, 58, -999, 100, 2, 10, 2, 1);
    std::vector<float> v;
    bool after = false;
    float x, y;
    for (const std::string& c : line.calls) {
        if (c.rfind("begin 0001", 0) == 0) after = true;
        if (sscanf(c.c_str(), "v2 %f %f", &x, &y) == 2) v.push_back(x), v.push_back(y);
    }
    ASSERT_TRUE(after);
    ASSERT_GE(v.size(), 4u);
    const size_t n = v.size();
    EXPECT_FLOAT_EQ(v[n - 4], 400 - 12 + 0.5f) << "the slot's own y 0, whatever yctr";
    EXPECT_FLOAT_EQ(v[n - 3], 300.5f);
    EXPECT_FLOAT_EQ(v[n - 2], 400 + 12 + 0.5f);
}

TEST_F(ClearTape, BadArgumentsDrawNothingAndHugeOnesStayBounded)
{
    const struct {
        float input, step, ppu, dely, yctr;
        int modnum;
    } nothing[] = {
        {100, 0, 2, 58, 0, 10},   {100, -1, 2, 58, 0, 10},   {100, 2, 0, 58, 0, 10},
        {100, 2, 2, 58, 0, 0},    {NaN, 2, 2, 58, 0, 10},    {100, 2, 2, NaN, 0, 10},
        {100, 2, 2, 58, NaN, 10}, {100, NaN, 2, 58, 0, 10},  {100, 2, -1, 58, 0, 10},
    };
    for (const auto& c : nothing) {
        const tape_record r = tape(5, -13, 9, c.yctr, c.dely, -999, c.input, c.step, c.modnum, c.ppu, 2, 2);
        EXPECT_TRUE(r.calls.empty()) << c.input << " " << c.step << " " << c.ppu << " " << c.dely << " " << c.modnum;
    }
    pan_acting = 1;
    EXPECT_TRUE(airspeed(100).calls.empty()) << "nothing in the acting pass";
    pan_acting = 0;

    const struct {
        float input, dely;
    } huge[] = {{1e30f, 58}, {-1e30f, 58}, {100, 1e9f}};
    for (const auto& c : huge) {
        const tape_record r = tape(-1, -13, 9, 0, c.dely, -999, c.input, 1, 1, 10, 2);
        EXPECT_GT(r.ticks().size(), 0u) << c.input;
        EXPECT_LE(r.ticks().size(), 2000u) << c.input;
    }
}
