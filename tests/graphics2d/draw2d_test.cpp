// The 2-D primitives, the interface fonts and the palette, drawn under Xvfb and read
// back with glReadPixels against what the drawing rules place where.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "graphics2d/texture.h"
#include "render/world_frame.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/language.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/picture_save.h"

class Draw2D : public Drawn {
protected:
    std::vector<unsigned char> atlas;
    int aw = 0, ah = 0;
    void SetUp() override
    {
        Drawn::SetUp();
        atlas = texture_rgba(468, 0, &aw, &ah);
        ASSERT_EQ(aw, 512);
        ASSERT_EQ(ah, 512);
    }
    const unsigned char* texel(int s, int t) const { return atlas.data() + ((size_t)t * 512 + s) * 4; }

    // What a run of atlas cells drawn in white over black leaves on the screen: each
    // cell (cs, ct, w, h) with its lower-left corner at screen (x, y), blended in order.
    struct cell_at { int cs, ct, w, h, x, y; };
    static int blend_over(int dst, int src, int a) { return (src * a + dst * (255 - a) + 127) / 255; }
    void expect_cells(const std::vector<cell_at>& cells, int x0, int y0, int x1, int y1, const char* what)
    {
        std::vector<int> want((size_t)(x1 - x0) * (y1 - y0), 0);
        for (const cell_at& c : cells)
            for (int j = 0; j < c.h; j++)
                for (int i = 0; i < c.w; i++) {
                    const int x = c.x + i, y = c.y + j;
                    if (x < x0 || x >= x1 || y < y0 || y >= y1) continue;
                    const unsigned char* t = texel(c.cs + i, c.ct + j);
                    int& d = want[(size_t)(y - y0) * (x1 - x0) + (x - x0)];
                    d = blend_over(d, t[0], t[3]);
                }
        int bad = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) {
                const int w = want[(size_t)(y - y0) * (x1 - x0) + (x - x0)];
                const px_struct p = pixel(x, y);
                if (abs(p.r - w) > 2 && bad++ < 5) ADD_FAILURE() << what << ": pixel " << x << "," << y << " is " << p.r << ", want " << w;
            }
        EXPECT_EQ(bad, 0) << what;
    }
    // The fixed-pitch cell of a character, lower-left corner in the atlas.
    static cell_at fixed(char c, int x, int y)
    {
        const int cell = OGL_cell_of_char(c);
        return {168 + cell % 21 * 8, cell / 21 * 11, 8, 11, x, y};
    }
    static cell_at prop(char c, int x, int y)
    {
        const int cell = OGL_cell_of_char(c);
        return {cell % 21 * 8, cell / 21 * 11, 8, 11, x, y};
    }
};

TEST_F(Draw2D, OutlinesRunThroughPixelCentresAndFillsCoverTheirBox)
{
    OGL_framerect(0, 1, 0, 0, 10, 10);
    OGL_fillrect(0, 1, 20, 0, 10, 10);
    for (int v = 0; v <= 10; v += 10) {
        EXPECT_EQ(pixel(v, 5).r, 255) << "outline column " << v;
        EXPECT_EQ(pixel(5, v).r, 255) << "outline row " << v;
    }
    EXPECT_EQ(pixel(5, 5).r, 0) << "an outline leaves its inside";
    EXPECT_EQ(pixel(11, 5).r, 0);
    EXPECT_EQ(pixel(20, 0).r, 255);
    EXPECT_EQ(pixel(29, 9).r, 255);
    EXPECT_EQ(pixel(30, 5).r, 0) << "a 10-unit fill covers pixels 20..29";
    EXPECT_EQ(pixel(25, 10).r, 0);

    // The circle starts at its top and closes there; the window origin moves everything.
    mnw.win_x = 100;
    mnw.win_y = 100;
    OGL_framecircle(0, 50, 50, 20);
    EXPECT_EQ(pixel(150, 170).r, 255);
    EXPECT_EQ(pixel(170, 150).r, 255);
    EXPECT_EQ(pixel(150, 150).r, 0);

    // The text backing box: black at the given alpha over what is there.
    mnw.win_x = mnw.win_y = 0;
    OGL_fillrect(0, 1, 300, 300, 20, 20);
    OGL_grayrect(300, 300, 310, 320, 0.5f);
    EXPECT_NEAR(pixel(305, 310).r, 128, 2);
    EXPECT_EQ(pixel(315, 310).r, 255);
}

TEST_F(Draw2D, TextSnapsToPixelsTwoBelowItsOriginAndAdvancesByItsCharset)
{
    // "Hi" in the proportional charset at (50, 200): H at (50, 198), i at 50 + 7.
    OGL_string(0, 50, 200, "Hi", 9999, 100);
    expect_cells({prop('H', 50, 198), prop('i', 57, 198)}, 48, 195, 70, 212, "Hi, charset 100");

    clear_black();
    // The same in the fixed pitches; a fractional origin snaps (10.5, 20.4) -> (11, 18).
    OGL_string(0, 10.5f, 20.4f, "Hi", 9999, 101);
    OGL_string(0, 100, 20, "Hi", 9999, 102);
    expect_cells({fixed('H', 11, 18), fixed('i', 17, 18)}, 8, 15, 40, 32, "Hi, charset 101");
    expect_cells({fixed('H', 100, 18), fixed('i', 110, 18)}, 98, 15, 125, 32, "Hi, charset 102");

    // Wrapping at width 50: "aaaa bbbb" breaks after the blank, 10 pixels lower.
    clear_black();
    OGL_string(0, 200, 400, "aaaa bbbb", 50, 100);
    std::vector<cell_at> want;
    for (int k = 0; k < 4; k++) want.push_back(prop('a', 200 + 6 * k, 398));
    want.push_back(prop(' ', 224, 398));
    for (int k = 0; k < 4; k++) want.push_back(prop('b', 200 + 6 * k, 388));
    expect_cells(want, 195, 380, 260, 412, "wrapped text");

    // A line feed starts a new line at the left margin; carriage returns and tabs neither
    // draw nor advance.
    clear_black();
    OGL_string(0, 600, 400, "a\r\tb\nc", 9999, 100);
    expect_cells({prop('a', 600, 398), prop('b', 606, 398), prop('c', 600, 388)}, 595, 380, 630, 412, "line feed");
}

TEST_F(Draw2D, GlyphsGrowWithTheInstrumentScaleButKeepTheirAdvance)
{
    // At ins_size 2 the H quad is 16 x 22 from (100, 98), each texel two pixels wide and
    // high; the i still starts 7 pixels on.
    ins_size = 2.0f;
    OGL_string(0, 100, 100, "H", 9999, 100);
    OGL_string(0, 300, 100, "Hi", 9999, 100);
    ins_size = 1.0f;
    const cell_at h = prop('H', 0, 0);
    int bad = 0;
    for (int y = 96; y < 124; y++)
        for (int x = 98; x < 120; x++) {
            const bool inside = x >= 100 && x < 116 && y >= 98 && y < 120;
            const int want = inside ? blend_over(0, 255, texel(h.cs + (x - 100) / 2, h.ct + (y - 98) / 2)[3]) : 0;
            if (abs(pixel(x, y).r - want) > 2 && bad++ < 3) ADD_FAILURE() << x << "," << y;
        }
    EXPECT_EQ(bad, 0);
    const cell_at i = prop('i', 0, 0);
    // The i's quad starts at 307: its first lit texel column lands at 307 + 2 x column.
    int first_col = 99;
    for (int k = 0; k < 8 && first_col == 99; k++)
        for (int j = 0; j < 11; j++)
            if (texel(i.cs + k, i.ct + j)[3] > 200) first_col = k;
    bool lit = false;
    for (int y = 98; y < 120; y++) lit = lit || pixel(307 + 2 * first_col, y).r > 200;
    EXPECT_TRUE(lit);
}

TEST_F(Draw2D, NumberFieldsPlaceDigitsPointsCommasAndTheExponentForm)
{
    const int p = 6, y = 300;
    struct Case { float value; int dig, dec; int x; std::vector<cell_at> cells; const char* what; };
    const int x1 = 100, x2 = 300, x3 = 500, x4 = 700;
    const std::vector<Case> cases = {
        // The point takes 4 columns of its own, halfway between the digits' ink.
        {3.14159f, 4, 2, x1,
         {fixed('.', x1 + (int)(1.5 * p) + 2, y - 2), fixed('0', x1, y - 2), fixed('3', x1 + p, y - 2),
          fixed('1', x1 + 2 * p + 4, y - 2), fixed('4', x1 + 3 * p + 4, y - 2)},
         "03.14"},
        {1234567, 7, 0, x2,
         {fixed(',', x2 + (int)(3.5 * p), y - 2), fixed(',', x2 + (int)(0.5 * p), y - 2), fixed('1', x2, y - 2),
          fixed('2', x2 + p, y - 2), fixed('3', x2 + 2 * p, y - 2), fixed('4', x2 + 3 * p, y - 2),
          fixed('5', x2 + 4 * p, y - 2), fixed('6', x2 + 5 * p, y - 2), fixed('7', x2 + 6 * p, y - 2)},
         "1,234,567"},
        {12345, 4, 0, x3,
         {fixed('.', x3 + p / 2 + 2, y - 3), fixed('1', x3, y - 2), fixed('2', x3 + p + 4, y - 2),
          fixed('3', x3 + 2 * p + 4, y - 2), fixed('x', x3 + 3 * p + 4, y - 2), fixed('4', x3 + 4 * p + 4, y - 2)},
         "1.23 x 4"},
        {-2.5f, 2, 1, x4,
         {fixed('-', x4 - p + 1, y - 2), fixed('.', x4 + p / 2 + 2, y - 2), fixed('2', x4, y - 2),
          fixed('5', x4 + p + 4, y - 2)},
         "-2.5"},
    };
    for (const Case& c : cases) OGL_number(0, (float)c.x, (float)y, c.value, c.dig, c.dec, 101);
    for (const Case& c : cases) expect_cells(c.cells, c.x - 8, y - 6, c.x + 60, y + 12, c.what);
}

// The point lay in the one column a pitch of 6 leaves between the digits' ink, touching
// both: "-117.3" read "-1173". Read back from the screen, one run of lit columns at a
// time, against the atlas's own fixed-pitch cells.
TEST_F(Draw2D, NumbersReadBackWithTheirPointsInBothPitches)
{
    const int x = 100, y = 300;
    // Lit texels of a cell, by column from its first lit one; rows 0..10.
    auto ink = [&](const std::function<bool(int, int)>& lit, int w) {
        std::vector<std::string> cols;
        for (int i = 0; i < w; i++) {
            std::string c;
            for (int j = 0; j < 11; j++) c += lit(i, j) ? '#' : '.';
            cols.push_back(c);
        }
        while (!cols.empty() && cols.front() == std::string(11, '.')) cols.erase(cols.begin());
        while (!cols.empty() && cols.back() == std::string(11, '.')) cols.pop_back();
        return cols;
    };
    std::map<std::vector<std::string>, char> glyphs;
    for (char c : std::string("0123456789.-")) {
        const cell_at f = fixed(c, 0, 0);
        glyphs[ink([&](int i, int j) { return texel(f.cs + i, f.ct + j)[3] > 127; }, 8)] = c;
    }
    auto read = [&] {
        std::string text;
        std::vector<std::string> run;
        for (int sx = x - 12; sx < x + 80; sx++) {
            std::string col;
            for (int j = 0; j < 11; j++) col += pixel(sx, y - 2 + j).r > 127 ? '#' : '.';
            if (col != std::string(11, '.')) {
                run.push_back(col);
                continue;
            }
            if (run.empty()) continue;
            const auto g = glyphs.find(run);
            text += g == glyphs.end() ? '?' : g->second;
            run.clear();
        }
        return text;
    };
    struct Case { float value; int dig, dec; const char* text; };
    for (int charset : {101, 102})
        for (const Case c : {Case{1.5f, 2, 1, "1.5"}, Case{-117.3f, 4, 1, "-117.3"}, Case{33.34172f, 7, 5, "33.34172"}}) {
            clear_black();
            OGL_number(0, (float)x, (float)y, c.value, c.dig, c.dec, charset);
            EXPECT_EQ(read(), c.text) << "charset " << charset;
        }
    clear_black();
    for (int k = 0; k < 2; k++) {
        OGL_number(0, 20, 40.0f - 20 * k, 1.5f, 2, 1, 101 + k);
        OGL_number(0, 60, 40.0f - 20 * k, -117.3f, 4, 1, 101 + k);
        OGL_number(0, 120, 40.0f - 20 * k, 33.34172f, 7, 5, 101 + k);
    }
    std::vector<unsigned char> shot((size_t)200 * 60 * 3);
    glReadPixels(0, 0, 200, 60, GL_RGB, GL_UNSIGNED_BYTE, shot.data());
    PICT_save("decimal_readout", 200, 60, shot);
}

TEST_F(Draw2D, NumbersWithoutDigitsDrawTheOverflowPattern)
{
    const int p = 10, y = 300, x = 100;
    // 9.4 in one cell overflows (0.09 x 2); an infinity and a NaN end at once with a pattern.
    OGL_number(0, (float)x, (float)y, 9.4f, 1, 0, 102);
    expect_cells({fixed('.', x + p / 2 + 2, y - 3), fixed('0', x, y - 2), fixed('0', x + p, y - 2),
                  fixed('9', x + 2 * p, y - 2), fixed('x', x + 3 * p, y - 2), fixed('2', x + 4 * p, y - 2)},
                 x - 12, y - 6, x + 60, y + 12, "0.09 x 2");
    for (float v : {INFINITY, -INFINITY, NAN}) {
        clear_black();
        OGL_number(0, (float)x, (float)y, v, 3, 0, 102);
        std::vector<cell_at> want = {fixed('.', x + p / 2 + 2, y - 3), fixed('-', x, y - 2), fixed('-', x + p, y - 2),
                                     fixed('-', x + 2 * p, y - 2), fixed('x', x + 3 * p, y - 2), fixed('-', x + 4 * p, y - 2)};
        if (v < 0) want.insert(want.begin(), fixed('-', x - p + 1, y - 2));
        expect_cells(want, x - 12, y - 6, x + 60, y + 12, v < 0 ? "-inf" : "inf or nan");
    }
}

TEST_F(Draw2D, KoreanPairsStopAtATerminatorInEitherByte)
{
    // An odd-length two-byte text: the lone last byte is not drawn and nothing past the
    // terminator is read (the sanitizers watch the buffer's end).
    char* text = new char[4]{'\x01', '\x01', '\x02', '\0'};
    OGL_string(0, 100, 100, text, 9999, 103);
    delete[] text;
    // Charset 103 draws from texture 469.
    EXPECT_EQ(o_tex[0], 469);
}

TEST_F(Draw2D, KoreanPairsInLatinTextComeFromTheKoreanSheetInKoreanOnly)
{
    // The Korean text table keeps the font's own characters as bytes and writes the others
    // as pairs starting below the blank: (1, 41) is cell 40 (row 1, column 0), (2, 4)
    // cell 130 (row 3, column 10). A pair whose second byte is ':' holds no word break.
    const char text[] = {'A', 1, 41, ' ', 'B', 2, 4, 0};
    const char colon_pair[] = {1, ':', 'b', 'b', 'b', 'b', 'b', 'b', 'b', 'b', 0};
    const glr_quad A = {468, 100, 198, 8, 11, 11 % 21 * 8, 11 / 21 * 11};
    const glr_quad blank_at = {468, 120, 198, 8, 11, 0, 0};
    const glr_quad B = {468, 124, 198, 8, 11, 13 % 21 * 8, 13 / 21 * 11};
    struct Case { int lang; const char* text; float dx; std::vector<glr_quad> want; float width; const char* what; };
    const Case cases[] = {
        {LANG_KOREAN, text, 9999,
         {A, {469, 107, 198, 13, 13, 0, 13}, blank_at, B, {469, 130, 198, 13, 13, 10 * 13, 3 * 13}}, 43, "Korean"},
        // Any other language draws the same bytes as before: control codes draw nothing
        // and advance 0, and the second byte is the character it is (')', cell 72).
        {0, text, 9999,
         {{468, 100, 198, 8, 11, 11 % 21 * 8, 11 / 21 * 11}, {468, 107, 198, 8, 11, 72 % 21 * 8, 72 / 21 * 11},
          {468, 111, 198, 8, 11, 0, 0}, {468, 115, 198, 8, 11, 13 % 21 * 8, 13 / 21 * 11}}, 21, "English"},
        // Width 40: a break after the pair's ':' would start the b's on the next line.
        {LANG_KOREAN, colon_pair, 40, {}, 13 + 48, "no break inside a pair"},
    };
    for (const Case& c : cases) {
        mnw.lang = c.lang;
        EXPECT_EQ(OGL_str_dx(c.text), c.width) << c.what;
        OGL_bind(480, 0);   // the first glyph's sheet is then bound in the record
        GLR_start();
        OGL_string(0, 100, 200, c.text, c.dx, 100);
        const std::vector<glr_quad> got = GLR_quads(GLR_stop());
        if (c.want.empty()) {
            ASSERT_EQ(got.size(), 9u) << c.what;
            for (const glr_quad& q : got) EXPECT_EQ(q.y, 198) << c.what << " at x " << q.x;
            continue;
        }
        ASSERT_EQ(got.size(), c.want.size()) << c.what;
        for (size_t i = 0; i < got.size(); i++) {
            const glr_quad &g = got[i], &w = c.want[i];
            EXPECT_EQ(g.tex, w.tex) << c.what << " glyph " << i;
            EXPECT_EQ(g.x, w.x) << c.what << " glyph " << i;
            EXPECT_EQ(g.y, w.y) << c.what << " glyph " << i;
            EXPECT_EQ(g.w, w.w) << c.what << " glyph " << i;
            EXPECT_EQ(g.h, w.h) << c.what << " glyph " << i;
            EXPECT_EQ(g.s, w.s) << c.what << " glyph " << i;
            EXPECT_EQ(g.t, w.t) << c.what << " glyph " << i;
        }
        EXPECT_EQ(o_tex[0], 468) << c.what << ": the interface atlas is bound again after the text";
    }
    mnw.lang = 0;
}

class FontDeath : public Unstarted {};

TEST_F(FontDeath, AnUnknownCharsetIsFatal)
{
    EXPECT_EXIT(OGL_string(0, 0, 0, "x", 9999, 104), ::testing::ExitedWithCode(1),
                "String proc with bad charset!");
    EXPECT_EXIT(OGL_number(0, 0, 0, 1, 3, 0, 100), ::testing::ExitedWithCode(1),
                "Numbers must be mono-spaced!");
}

TEST_F(Draw2D, AGreyStringIsCentredOnItsBox)
{
    OGL_fillrect(0, 1, 80, 40, 40, 30);
    gray_string(0, 100, 50, "ABC");   // widths 7 + 6 + 7: the box runs 88..112 x 48..58
    EXPECT_NEAR(pixel(88, 48).r, 128, 2);
    EXPECT_NEAR(pixel(111, 57).r, 128, 2);
    EXPECT_EQ(pixel(87, 48).r, 255);
    EXPECT_EQ(pixel(112, 50).r, 255);
}

TEST_F(Draw2D, ATexturedQuadShowsItsAtlasRectangle)
{
    // The close box, 18 x 18 atlas pixels from (120, 178), one texel per pixel.
    const float s1 = 120 / 512.0f, s2 = 138 / 512.0f, t1 = 178 / 512.0f, t2 = 196 / 512.0f;
    OGL_2dquad(468, 0, 1, 400, 400, s1, t1, 400, 418, s1, t2, 418, 418, s2, t2, 418, 400, s2, t1, 1, 5);
    int bad = 0;
    for (int j = 0; j < 18; j++)
        for (int i = 0; i < 18; i++) {
            const unsigned char* t = texel(120 + i, 178 + j);
            const px_struct p = pixel(400 + i, 400 + j);
            const int want[3] = {blend_over(0, t[0], t[3]), blend_over(0, t[1], t[3]), blend_over(0, t[2], t[3])};
            if ((abs(p.r - want[0]) > 2 || abs(p.g - want[1]) > 2 || abs(p.b - want[2]) > 2) && bad++ < 3)
                ADD_FAILURE() << i << "," << j;
        }
    EXPECT_EQ(bad, 0);
}

TEST_F(Draw2D, PaletteEntries30To43ComeFromTheAtlasAsDrawn)
{
    const int rows[12] = {155, 147, 139, 131, 123, 115, 107, 99, 91, 83, 75, 67};
    const int entries[12] = {30, 31, 32, 33, 34, 36, 37, 38, 39, 40, 41, 42};
    for (int i = 0; i < 12; i++)
        for (int c = 0; c < 3; c++) EXPECT_FLOAT_EQ(col_rgb[entries[i]][c], texel(319, rows[i])[c] / 255.0f) << entries[i];
    for (int c = 0; c < 3; c++) {
        EXPECT_FLOAT_EQ(col_rgb[43][c], texel(395, 115)[c] / 255.0f);
        EXPECT_FLOAT_EQ(col_rgb[35][c], (col_rgb[31][c] + col_rgb[34][c]) * 0.5f);
    }
    // A few constant entries, and the black of the unassigned ones.
    EXPECT_FLOAT_EQ(col_rgb[70][0], 0.49f);
    EXPECT_FLOAT_EQ(col_rgb[18][2], 0.6f);
    EXPECT_FLOAT_EQ(col_rgb[85][0] + col_rgb[85][1] + col_rgb[85][2], 0.0f);
    EXPECT_FLOAT_EQ(col_rgb[96][2], 0.9f);
}

TEST_F(Draw2D, TheSpectrumRampRunsFromBlackToViolet)
{
    struct Case { float rat, r, g, b; };
    const Case cases[] = {{-1, 0, 0, 0},  {0, 0, 0, 0},      {1.0f / 6, 1, 0, 0}, {0.25f, 1, 0.16f, 0.04f},
                          {0.5f, 1, 1, 0}, {2.0f / 3, 0, 1, 0}, {1, 0.8f, 0, 0.8f}, {2, 0.8f, 0, 0.8f}};
    for (const Case& c : cases) {
        OGL_spectrum_rgb(c.rat);
        GLfloat col[4];
        glGetFloatv(GL_CURRENT_COLOR, col);
        EXPECT_NEAR(col[0], c.r, 1e-5) << c.rat;
        EXPECT_NEAR(col[1], c.g, 1e-5) << c.rat;
        EXPECT_NEAR(col[2], c.b, 1e-5) << c.rat;
        EXPECT_FLOAT_EQ(col[3], 1.0f);
    }
}

TEST_F(Draw2D, ViewportAndScissorsMapInterfaceUnitsToPixels)
{
    mnw.xy_scale = 1.25f;
    mnw.x_off = 0;
    OGL_viewport(3, -1, -1, 1, 1, 0, 0, 1024, 768, 1, 1000, 1);
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(vp[0], 0);
    EXPECT_EQ(vp[1], 0);
    EXPECT_EQ(vp[2], 1280);
    EXPECT_EQ(vp[3], 960);
    GLfloat m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    EXPECT_NEAR(m[0], 1.0f, 1e-5);          // 2n / (r - l), l and r = -1, 1
    EXPECT_NEAR(m[5], 2.0f / 1.5f, 1e-5);   // the height follows the box's aspect: 0.75 each way

    mnw.win_x = 10;
    mnw.win_y = 20;
    OGL_scissors(0, 0, 100, 50);
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 12);
    EXPECT_EQ(box[1], 25);
    EXPECT_EQ(box[2], 125);
    EXPECT_EQ(box[3], 62);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    OGL_scissors_end();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

// Only the simulator links the dome render's clock.
template <bool sim> static void set_dome_dt(float dt)
{
    if constexpr (sim) dome_dt = dt;
}

// The panel scroll once eased in every dome render of a frame.
TEST_F(Draw2D, TheBackdropFillsTheBordersByProgramAndEasesThePanelScroll)
{
    // A screen 40 units wider than the interface area: 20 units of border on each side.
    mnw.x_off = 20;
    mnw.x1_pix = -20;
    mnw.x2_pix = 1044;
    mnw.y_off = 0;
    OGL_viewport(2, 0, 0, 1, 1, 0, 0, 0, 0, -1, 1, 1);
    const float border = col_rgb[30][0] * 255.0f;
    for (int top_win : {0, 5}) {
        clear_black();
        mnw.top_win = top_win;
        mnw.look_up_mode = 1;
        mnw.look_up = 0;
        mnw.look_up_CTR[0] = 100;
        mnw.prd_FM = 0.02f;
        set_dome_dt<APP_IS_SIM>(0.02f);   // the frame's first dome render
        ren.view_type_act = 1500;
        OGL_plot_background();
        const bool filled = !APP_IS_SIM || top_win != 0;
        EXPECT_NEAR(pixel(5, 300).r, filled ? border : 0.0f, 1.0f) << top_win;
        const bool scrolls = APP_IS_SIM && top_win == 0;
        EXPECT_FLOAT_EQ(mnw.look_up, scrolls ? 10.0f : 0.0f) << "a tenth of the way per call at 0.02 s";
        set_dome_dt<APP_IS_SIM>(0.0f);    // a later dome render of the same frame
        OGL_plot_background();
        EXPECT_FLOAT_EQ(mnw.look_up, scrolls ? 10.0f : 0.0f) << "eased once a frame";
    }
}

// The backdrop skips its transparent texels: what it draws must match the whole quad pixel
// for pixel, at a fractional scroll, under the linear filter of a scaled window, at the
// texture's edge, and with nothing opaque at all.
TEST_F(Draw2D, TheBackdropLooksTheSameWithItsTransparentPartSkipped)
{
    mnw.x_off = mnw.y_off = 0;
    mnw.top_win = 0;
    mnw.look_up_mode = 3;   // no easing: the scroll stays as set
    ren.current_alpha = 1.0f;
    struct case_struct { float scale, scroll; int u0, v0, u1, v1; };
    const case_struct cases[] = {{1.0f, 0.0f, 300, 100, 340, 140},
                                 {1.0f, -2.5f, 0, 0, 5, 5},
                                 {1.25f, 12.25f, 1000, 300, 1024, 767},
                                 {1.25f, 0.0f, 0, 0, 0, 0}};
    const int W = mnw.x_res_now, H = mnw.y_res_now;
    std::vector<unsigned char> whole((size_t)W * H * 4), cut((size_t)W * H * 4);
    for (const case_struct& c : cases) {
        std::vector<unsigned char> img((size_t)1024 * 1024 * 4, 0);
        for (int v = c.v0; v < c.v1; v++)
            for (int u = c.u0; u < c.u1; u++) {
                unsigned char* p = img.data() + ((size_t)v * 1024 + u) * 4;
                p[0] = (unsigned char)(u * 7);
                p[1] = (unsigned char)(v * 5);
                p[2] = 90;
                p[3] = (unsigned char)(u % 3 == 0 ? 255 : 128);
            }
        mnw.xy_scale = c.scale;   // above 1 the backdrop is filtered linearly
        ren.tex_dx_tot[480] = ren.tex_dy_tot[480] = 1024;
        OGL_load_tex("backdrop", 480, 0, -107, GL_RGBA, img.data());
        OGL_viewport(2, 0, 0, 1, 1, 0, 0, 0, 0, -1, 1, 1);
        mnw.look_up = c.scroll;
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        clear_black();
        glEnable(GL_SCISSOR_TEST);   // a scissor already set: the whole quad goes out
        glScissor(0, 0, 4096, 4096);
        OGL_plot_background();
        glDisable(GL_SCISSOR_TEST);
        glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, whole.data());
        clear_black();
        OGL_plot_background();
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST)) << c.u0;
        glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, cut.data());
        int lit = 0, differ = 0;
        for (size_t i = 0; i < whole.size(); i += 4) {
            lit += whole[i + 2] != 0;
            differ += memcmp(&whole[i], &cut[i], 4) != 0;
        }
        EXPECT_EQ(lit > 0, c.u1 > c.u0) << "the case draws what it means to: " << c.u0 << "," << c.v0;
        EXPECT_EQ(differ, 0) << c.u0 << "," << c.v0 << " at scale " << c.scale;
    }
    mnw.xy_scale = 1.0f;
}

// The recorder writes the numbered calls without printf: the text must stay printf's,
// since the tests compare and parse it (rounding halves, signs of zero, huge values).
TEST_F(Draw2D, TheRecordWritesNumbersAsPrintfDoes)
{
    const float values[] = {0.0f, -0.0f, 0.0005f, -0.0004f, 1.2345f, 2.5e-4f, 123456.789f, -1e9f, 3e38f, 1.0f / 3};
    for (float a : values)
        for (float b : {0.125f, -7.0625f}) {
            GLR_start();
            glBegin(GL_POINTS);
            glVertex2f(a, b);
            glTexCoord2f(a, b);
            glColor4f(a, b, a, b);
            glEnd();
            glTranslatef(a, b, 0.0f);
            glTranslatef(-a, -b, 0.0f);
            const std::vector<std::string> calls = GLR_stop();
            char want[4][200];
            snprintf(want[0], sizeof want[0], "v2 %.3f %.3f", a, b);
            snprintf(want[1], sizeof want[1], "st %.4f %.4f", a, b);
            snprintf(want[2], sizeof want[2], "color4 %.3f %.3f %.3f %.3f", a, b, a, b);
            snprintf(want[3], sizeof want[3], "translate %.3f %.3f %.3f", a, b, 0.0);
            ASSERT_EQ(calls.size(), 7u);
            EXPECT_EQ(calls[1], want[0]);
            EXPECT_EQ(calls[2], want[1]);
            EXPECT_EQ(calls[3], want[2]);
            EXPECT_EQ(calls[5], want[3]);
        }
}
