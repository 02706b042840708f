// The panel fonts and the panel number renderer under Xvfb: the quads they emit (through
// the recording seam) against the font specs, and pixels read back against the shipped
// sheets loaded as the aircraft loading loads them.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics2d/draw2d.h"
#include "graphics2d/panel_font.h"
#include "graphics2d/panel_number.h"
#include "graphics2d/texture.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/gl_record.h"

namespace {

struct quad { float x0, y0, x1, y1, s0, t0, s1, t1; };

// The quads of the recorded batches: corners 1 and 3 of each, with their texture points.
std::vector<quad> quads_of(const std::vector<std::string>& calls, int* batches)
{
    std::vector<quad> out;
    std::vector<float> st, xy;
    *batches = 0;
    for (const std::string& c : calls) {
        float a, b;
        if (sscanf(c.c_str(), "st %f %f", &a, &b) == 2) st.insert(st.end(), {a, b});
        else if (sscanf(c.c_str(), "v2 %f %f", &a, &b) == 2) xy.insert(xy.end(), {a, b});
        else if (c == "end") (*batches)++;
        if (xy.size() == 8 && st.size() == 8) {
            out.push_back({xy[0], xy[1], xy[4], xy[5], st[0], st[1], st[4], st[5]});
            st.clear();
            xy.clear();
        }
    }
    return out;
}

// Glyph n of font f with its pen at (x, y): the quad the specs give it.
struct glyph { int n; float x, y; };
quad quad_of(int f, const glyph& g)
{
    float s, t, ds, dt;
    EXPECT_GE(OLD_glyph_rect(f, g.n, &s, &t, &ds, &dt), 0);
    const float k = ins_size > 1 ? ins_size : 1;
    const float x = g.x + (f == 116 ? -1 : f == 117 ? 1 : 0);
    return {x, g.y, x + ds * k, g.y + dt * k, s / 512, t / 512, (s + ds) / 512, (t + dt) / 512};
}

void expect_quads(int f, const std::vector<glyph>& want, const std::vector<std::string>& calls, const std::string& what)
{
    int batches = 0;
    const std::vector<quad> got = quads_of(calls, &batches);
    // one draw a text; an empty text sends none at all
    EXPECT_EQ(batches, want.empty() ? 0 : 1) << what << ": draws";
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); i++) {
        const quad w = quad_of(f, want[i]), &q = got[i];
        const bool ok = fabsf(q.x0 - w.x0) < 1e-3f && fabsf(q.y0 - w.y0) < 1e-3f && fabsf(q.x1 - w.x1) < 1e-3f &&
                        fabsf(q.y1 - w.y1) < 1e-3f && fabsf(q.s0 - w.s0) < 1e-4f && fabsf(q.t0 - w.t0) < 1e-4f &&
                        fabsf(q.s1 - w.s1) < 1e-4f && fabsf(q.t1 - w.t1) < 1e-4f;
        EXPECT_TRUE(ok) << what << ": glyph " << i << " (" << want[i].n << ") at " << q.x0 << "," << q.y0 << "-"
                        << q.x1 << "," << q.y1 << " st " << q.s0 * 512 << "," << q.t0 * 512 << ", want " << w.x0 << ","
                        << w.y0 << "-" << w.x1 << "," << w.y1 << " st " << w.s0 * 512 << "," << w.t0 * 512;
    }
}

// A row of glyphs of one character set at a fixed step.
std::vector<glyph> row(const char* text, float x, float y, float step)
{
    std::vector<glyph> g;
    for (int i = 0; text[i]; i++) g.push_back({(unsigned char)text[i], x + step * i, y});
    return g;
}

}  // namespace

class PanelFont : public Drawn {
protected:
    void SetUp() override
    {
        Drawn::SetUp();
        // the default legacy sheets, as the aircraft loading puts them
        ASSERT_EQ(OGL_texbmp(TEX_UPLOAD, 470, -109, "legacy custom panels:panel_test_nearest.bmp"), 1);
        ASSERT_EQ(OGL_texbmp(TEX_UPLOAD, 471, -109, "legacy custom panels:panel_test_nearest_LIT.bmp"), 1);
        ASSERT_EQ(OGL_texbmp(TEX_UPLOAD, 472, -109, "legacy custom panels:panel_test_linear.bmp"), 1);
        ASSERT_EQ(OGL_texbmp(TEX_UPLOAD, 473, -109, "legacy custom panels:panel_test_linear_LIT.bmp"), 1);
    }
    static std::vector<std::string> string_calls(const char* text, float x, float y, float dx, int f)
    {
        GLR_start();
        OLD_OGL_string(0, x, y, text, dx, f);
        return GLR_stop();
    }
    static std::vector<std::string> number_calls(float v, float x, float y, int dig, int dec, int sign, int f)
    {
        GLR_start();
        OLD_OGL_number(0, x, y, v, dig, dec, sign, f);
        return GLR_stop();
    }
};

TEST_F(PanelFont, StringsPlaceGlyphsByTheFontSpecs)
{
    // Origins snap to whole pixels and drop 2: (100.4, 200.6) draws from (100, 199).
    expect_quads(110, row("12 34", 100, 199, 6), string_calls("12 34", 100.4f, 200.6f, 9999, 110), "110 at scale 1");
    ins_size = 1.5f;
    expect_quads(110, row("12 34", 100, 198, 9), string_calls("12 34", 100, 200, 9999, 110), "110 at scale 1.5");
    expect_quads(101, row("AB", 100, 198, 6), string_calls("AB", 100, 200, 9999, 101), "101 keeps its 6");
    ins_size = 0.5f;
    expect_quads(110, row("12", 100, 198, 6), string_calls("12", 100, 200, 9999, 110), "natural size below 1");
    ins_size = 1.0f;

    // Font 115 has no blank: it draws a zero; font 100 steps by its table, "~" is the blank.
    expect_quads(115, row("-5", 100, 198, 6), string_calls("-5", 100, 200, 9999, 115), "115 minus");
    expect_quads(115, {{'0', 100, 198}, {'5', 106, 198}}, string_calls(" 5", 100, 200, 9999, 115), "115 blank");
    expect_quads(100, {{'M', 100, 198}, {'i', 108, 198}, {' ', 111, 198}}, string_calls("Mi~", 100, 200, 9999, 100),
                 "100 proportional");
    float s, t, ds, dt;
    EXPECT_EQ(OLD_glyph_rect(100, '~', &s, &t, &ds, &dt), 0);
    EXPECT_EQ(s + t + ds, 4.0f) << "the blank rectangle at the origin, 4 wide";
    // Fonts 116 and 117 draw one pixel left and right of a pen that steps normally.
    expect_quads(116, row("1.2", 100, 198, 6), string_calls("1.2", 100, 200, 9999, 116), "116");
    expect_quads(117, row("1.2", 100, 198, 6), string_calls("1.2", 100, 200, 9999, 117), "117");

    // Wrapping at 60: breaks before the second and third words, 10 pixels a line.
    std::vector<glyph> w = row("aaaaa ", 100, 198, 6);
    for (const glyph& g : row("bbbbb ", 100, 188, 6)) w.push_back(g);
    for (const glyph& g : row("ccccccc", 100, 178, 6)) w.push_back(g);
    expect_quads(110, w, string_calls("aaaaa bbbbb ccccccc", 100, 200, 60, 110), "wrapped");
    // Line feeds: dropped without wrapping, a break each with it, none at the start.
    expect_quads(110, row("AB", 100, 198, 6), string_calls("A\nB", 100, 200, 9999, 110), "no wrapping");
    expect_quads(110, {{'A', 100, 198}, {'B', 100, 178}}, string_calls("A\n\nB", 100, 200, 500, 110), "two feeds");
    expect_quads(110, {{'A', 100, 198}}, string_calls("\nA", 100, 200, 500, 110), "leading feed");
    expect_quads(110, {}, string_calls("", 100, 200, 9999, 110), "empty text: nothing drawn");

    // Font 103: the code (b1 - 1) x 127 + b2 - 1 is the cell, 40 to a row; an odd last
    // byte ends the text.
    const char korean[] = {1, 1, 1, 41, 2, 0};
    expect_quads(103, {{0, 100, 198}, {40, 113, 198}}, string_calls(korean, 100, 200, 9999, 103), "103 cells");
    EXPECT_EQ(OLD_glyph_rect(103, 40, &s, &t, &ds, &dt), 1);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(t, 13.0f);
}

TEST_F(PanelFont, FontsBindTheirSheetsLitOrNot)
{
    struct Case { int font, lights, tex_res, tex; };
    const Case cases[] = {
        {110, 0, 3, 470}, {110, 1, 3, 471}, {118, 1, 1, 470}, {116, 0, 3, 472}, {117, 1, 2, 473},
        {100, 1, 3, PANEL_FONT_TEX}, {101, 0, 3, PANEL_FONT_TEX}, {103, 0, 3, 469},
    };
    for (const Case& c : cases) {
        ren.cockpit_lite_on = c.lights;
        mnw.tex_res = c.tex_res;
        OLD_OGL_string(0, 10, 10, "1", 9999, c.font);
        EXPECT_EQ(o_tex[0], c.tex) << c.font;
        OLD_OGL_number(0, 10, 10, 1, 1, 0, 0, c.font);
        EXPECT_EQ(o_tex[0], c.tex) << c.font;
    }
}

TEST_F(PanelFont, NumbersPlaceTheirCells)
{
    const float x = 100, y = 198;   // pen row of a number drawn at (100, 200)
    struct Case { float v; int dig, dec, sign, font; std::vector<glyph> want; const char* what; };
    const std::vector<Case> cases = {
        {123.4f, 5, 1, 0, 110,
         {{'0', x, y}, {'1', x + 6, y}, {'2', x + 12, y}, {'.', x + 21, y - 1}, {'3', x + 18, y}, {'4', x + 24, y}},
         "123.4 in five cells"},
        {-5, 3, 0, 1, 110, {{'-', x - 5, y}, {'0', x, y}, {'0', x + 6, y}, {'5', x + 12, y}}, "-5 with a sign"},
        {-0.04f, 3, 0, 1, 110, {{' ', x - 5, y}, {'0', x, y}, {'0', x + 6, y}, {'0', x + 12, y}}, "-0.04: no minus"},
        {-0.4f, 3, 0, 1, 110, {{'-', x - 5, y}, {'0', x, y}, {'0', x + 6, y}, {'0', x + 12, y}}, "-0.4"},
        {5, 2, 0, 0, 110, {{'0', x, y}, {'5', x + 6, y}}, "no sign cell"},
        {1234, 3, 0, 0, 110,
         {{'.', x + 5, y - 1}, {'1', x, y}, {'2', x + 6, y}, {'3', x + 12, y}, {'x', x + 18, y}, {'3', x + 24, y}},
         "1234 in three: 1.23 x 3"},
        {9.2f, 1, 0, 0, 110,
         {{'.', x + 5, y - 1}, {'0', x, y}, {'0', x + 6, y}, {'9', x + 12, y}, {'x', x + 18, y}, {'2', x + 24, y}},
         "9.2 in one: 0.09 x 2"},
        {999, 2, 0, 0, 110,
         {{'.', x + 5, y - 1}, {'1', x, y}, {'0', x + 6, y}, {'0', x + 12, y}, {'x', x + 18, y}, {'3', x + 24, y}},
         "999 in two: 1.00 x 3"},
        {5, 0, 0, 0, 110,
         {{'.', x + 5, y - 1}, {'0', x, y}, {'0', x + 6, y}, {'5', x + 12, y}, {'x', x + 18, y}, {'2', x + 24, y}},
         "no cells: the overflow form"},
        {12, 2, 0, 0, 118, {{'1', x, y}, {'2', x + 12, y}}, "118 at pitch 12"},
        {12, 2, 0, 0, 103, {{'1', x, y}, {'2', x + 14, y}}, "103 at pitch 14"},
        {25, 2, 0, 1, 115, {{'0', x - 5, y}, {'2', x, y}, {'5', x + 6, y}}, "115: the blank sign is a zero"},
        {-25, 2, 0, 1, 115, {{'-', x - 5, y}, {'2', x, y}, {'5', x + 6, y}}, "115 minus"},
        {1234, 3, 0, 0, 112,
         {{'.', x + 5, y - 1}, {'1', x, y}, {'2', x + 6, y}, {'3', x + 12, y}, {'0', x + 18, y}, {'3', x + 24, y}},
         "112: a zero where the x stands"},
        {INFINITY, 3, 0, 1, 110,
         {{' ', x - 5, y}, {'.', x + 5, y - 1}, {'-', x, y}, {'-', x + 6, y}, {'-', x + 12, y}, {'x', x + 18, y},
          {'-', x + 24, y}},
         "infinity"},
        {-INFINITY, 3, 0, 1, 110,
         {{'-', x - 5, y}, {'.', x + 5, y - 1}, {'-', x, y}, {'-', x + 6, y}, {'-', x + 12, y}, {'x', x + 18, y},
          {'-', x + 24, y}},
         "minus infinity"},
        {NAN, 12, 0, 0, 110,
         {{'.', x + 5, y - 1}, {'-', x, y}, {'-', x + 6, y}, {'-', x + 12, y}, {'x', x + 18, y}, {'-', x + 24, y}},
         "NaN, even with room"},
        {1e30f, 4, 0, 0, 110,
         {{'.', x + 5, y - 1}, {'1', x, y}, {'0', x + 6, y}, {'0', x + 12, y}, {'x', x + 18, y}, {'0', x + 24, y}},
         "an exponent of 10 and more shows 0"},
    };
    for (const Case& c : cases) expect_quads(c.font, c.want, number_calls(c.v, 100, 200, c.dig, c.dec, c.sign, c.font), c.what);

    // 12 cells draw 11 digits; the point goes before the first cell when dec >= dig.
    expect_quads(110, row("00000012345", x, y, 6), number_calls(12345, 100, 200, 12, 0, 0, 110), "12 cells");
    expect_quads(110, {{'.', x - 6 + 9, y - 1}, {'5', x, y}}, number_calls(0.5f, 100, 200, 1, 1, 0, 110), "point first");
    // The pitch scales with ins_size at any scale, the glyphs only above 1.
    ins_size = 0.5f;
    expect_quads(110, {{'1', x, y}, {'2', x + 3, y}}, number_calls(12, 100, 200, 2, 0, 0, 110), "pitch 3");
    ins_size = 2.0f;
    expect_quads(110, {{'1', x, y}, {'2', x + 12, y}}, number_calls(12, 100, 200, 2, 0, 0, 110), "pitch 12");
    ins_size = 1.0f;
}

// What the sheets put on the screen, white over black: each glyph rectangle of texture
// tex drawn at its pen, blended by the texel alpha.
class PanelPixels : public PanelFont {
protected:
    // A linear sheet is sampled between texels: font 116's origin lies half a texel in.
    void expect_drawn(int tex, int f, const std::vector<glyph>& glyphs, int x0, int y0, int x1, int y1,
                      const char* what, bool linear = false)
    {
        int w = 0, h = 0;
        const std::vector<unsigned char> sheet = texture_rgba(tex, 0, &w, &h);
        ASSERT_EQ(w, 512) << what;
        std::vector<int> want((size_t)(x1 - x0) * (y1 - y0), 0);
        int ink = 0;
        for (const glyph& g : glyphs) {
            float s, t, ds, dt;
            OLD_glyph_rect(f, g.n, &s, &t, &ds, &dt);
            for (int j = 0; j < (int)dt; j++)
                for (int i = 0; i < (int)ds; i++) {
                    const int x = (int)g.x + i, y = (int)g.y + j;
                    if (x < x0 || x >= x1 || y < y0 || y >= y1) continue;
                    auto at = [&](int ss, int c) { return (float)sheet[((size_t)((int)t + j) * 512 + ss) * 4 + c]; };
                    float r, a;
                    if (linear) {
                        const float u = s + (float)i;   // the pixel centre, half a texel back
                        const int k = (int)std::floor(u);
                        const float fr = u - (float)k;
                        r = at(k, 0) * (1 - fr) + at(k + 1, 0) * fr;
                        a = at(k, 3) * (1 - fr) + at(k + 1, 3) * fr;
                    } else {
                        r = at((int)s + i, 0);
                        a = at((int)s + i, 3);
                    }
                    int& d = want[(size_t)(y - y0) * (x1 - x0) + (x - x0)];
                    d = (int)std::lround((r * a + (float)d * (255 - a)) / 255);
                    ink += a > 64;
                }
        }
        EXPECT_GT(ink, 10 * (int)glyphs.size() / 2) << what << ": the sheet holds the glyphs";
        int bad = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) {
                const int wv = want[(size_t)(y - y0) * (x1 - x0) + (x - x0)];
                const px_struct p = pixel(x, y);
                if (abs(p.r - wv) > (linear ? 3 : 2) && bad++ < 5)
                    ADD_FAILURE() << what << ": pixel " << x << "," << y << " is " << p.r << ", want " << wv;
            }
        EXPECT_EQ(bad, 0) << what;
    }
};

TEST_F(PanelPixels, TextAndNumbersReadBackFromTheSheets)
{
    OLD_OGL_number(0, 100, 200, 123.4f, 5, 1, 0, 110);
    expect_drawn(470, 110, {{'0', 100, 198}, {'1', 106, 198}, {'2', 112, 198}, {'3', 118, 198}, {'4', 124, 198},
                            {'.', 121, 197}},
                 94, 190, 140, 215, "123.4");
    clear_black();
    OLD_OGL_number(0, 100, 200, 1234, 3, 0, 0, 110);
    expect_drawn(470, 110, {{'.', 105, 197}, {'1', 100, 198}, {'2', 106, 198}, {'3', 112, 198}, {'x', 118, 198},
                            {'3', 124, 198}},
                 94, 190, 140, 215, "1.23 x 3");
    clear_black();
    OLD_OGL_string(0, 300, 300, "Alt 9", 9999, 118);
    expect_drawn(470, 118, row("Alt 9", 300, 298, 12), 296, 290, 370, 330, "font 118");
    clear_black();
    // the proportional font with an accented byte (Mac OS Roman 142, e acute) from our sheet
    OLD_OGL_string(0, 500, 300, "Caf\x8e 12\xa1", 9999, 100);
    expect_drawn(PANEL_FONT_TEX, 100,
                 {{'C', 500, 298}, {'a', 507, 298}, {'f', 513, 298}, {142, 517, 298}, {' ', 523, 298},
                  {'1', 527, 298}, {'2', 533, 298}, {161, 539, 298}},
                 495, 290, 550, 312, "font 100");
    clear_black();
    OLD_OGL_string(0, 600, 400, "12.5", 9999, 116);
    expect_drawn(472, 116, {{'1', 599, 398}, {'2', 605, 398}, {'.', 611, 398}, {'5', 617, 398}}, 594, 392, 630, 412,
                 "font 116 on the linear sheet", true);
}

class PanelFontDeath : public Unstarted {};

TEST_F(PanelFontDeath, AFontWithoutSpecsIsFatalAtItsFirstGlyph)
{
    EXPECT_EXIT(OLD_OGL_string(0, 0, 0, "x", 9999, 104), ::testing::ExitedWithCode(1),
                "Asked for a font that does not set it's specs!");
    EXPECT_EXIT(OLD_OGL_number(0, 0, 0, 5, 3, 0, 0, 119), ::testing::ExitedWithCode(1),
                "Asked for a font that does not set it's specs!");
    float s = -7;
    EXPECT_EQ(OLD_glyph_rect(102, 'a', &s, &s, &s, &s), -1);
    EXPECT_EQ(s, -7.0f);
}
