// Label syntax, tiled frames, window fills, close boxes, sub-panels and tabs, in a
// started program (the pieces are seen through the toolkit's quad seam).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_record.h"
#include "graphics2d/font.h"
#include "shell/frame.h"
#include "shell/language.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/render/unseen_world.h"
#include "tests/shell/app_fixture.h"

struct Quad { int col; float x1, y1, x2, y2, s1, t1, s2, t2; };
static std::vector<Quad> quads;
static void keep(int col, const float v[16])
{
    // corners: (x1, y1), (x1, y2), (x2, y2), (x2, y1)
    quads.push_back({col, v[0], v[1], v[8], v[9], v[2], v[3], v[10], v[11]});
}

class Frames : public ::testing::Test {
protected:
    AppFolder folder;
    const UnseenWorld world;   // the frames draw buttons only
    void SetUp() override
    {
        MACIBM_init();
        MACIBM_event_proc();
        quads.clear();
        BTN_set_quad_hook(keep);
    }
    void TearDown() override { BTN_set_quad_hook(nullptr); }
};

TEST(Labels, SplitIntoLeftRightAndHelp)
{
    struct Case { const char* label; const char* left; const char* right; const char* help; };
    const Case cases[] = {
        {"Speed|kt{ True airspeed", "Speed", "kt", "True airspeed"},
        {"Flaps |deg", "Flaps", "deg", ""},
        {"a|b|c", "a", "bc", ""},
        {"plain", "plain", "", ""},
        {"|English", "", "English", ""},
        {"{ only help", "", "", "only help"},
        {"left { help | with bar", "left", "", "help  with bar"},   // no way back from the help
        {"x{ a{ b", "x", "", "ab"},                                  // a later "{" drops itself and one more
        {"tail{", "tail", "", ""},                                  // "{" last: stops at the end
        {"tail{x", "tail", "", ""},
        {"r| right ", "r", " right", ""},                           // one trailing blank only
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        char l[500], r[500], h[500];
        label0to12h(c.label, l, r, h);
        EXPECT_STREQ(l, c.left) << c.label;
        EXPECT_STREQ(r, c.right) << c.label;
        EXPECT_STREQ(h, c.help) << c.label;
    }
}

TEST(Labels, LongLabelsCountTheirFirst499Characters)
{
    // A label of 499 characters and more: the parts come from the first 499; the
    // caller's text (here a constant) is never written.
    const std::string long_left(600, 'L');
    char l[500], r[500], h[500];
    label0to12h(long_left.c_str(), l, r, h);
    EXPECT_EQ(strlen(l), 499u);
    const std::string with_help = std::string(490, 'a') + "|kt{ " + std::string(100, 'h');
    label0to12h(with_help.c_str(), l, r, h);
    EXPECT_EQ(strlen(l), 490u);
    EXPECT_STREQ(r, "kt");
    EXPECT_EQ(std::string(h), std::string(4, 'h'));   // 499 - 490 - 5 (bar, kt, brace, blank)
    const std::string brace_at_499 = std::string(498, 'a') + "{ help";
    label0to12h(brace_at_499.c_str(), l, r, h);
    EXPECT_EQ(strlen(l), 498u);
    EXPECT_STREQ(h, "");
}

TEST(Labels, LongLabelsBreakNearTheirMiddle)
{
    struct Case { const char* label; int side; const char* l1; const char* l2; };
    const Case cases[] = {
        {"Engine start switch", 0, "Engine", "start switch"},   // 6 and 12 tie: the earlier wins
        {"Engine start switch", 1, "Engine start switch", ""},  // side 1 never splits
        {"-Engine start switch", 0, "Engine start switch", ""}, // "-": one line, dash dropped
        {"twelve chars", 0, "twelve chars", ""},                // 12 or fewer: one line
        {"left/right/middle", 2, "left/right/", "middle"},      // the break character stays
        {"pressure-altitude", 0, "pressure-", "altitude"},
        {" abcdefghijklmn", 0, " abcdefghijklmn", ""},          // only candidate at 0
        {"abcdefghijklm ", 0, "abcdefghijklm ", ""},            // only candidate last (nearest)
    };
    for (const Case& c : cases) {
        char l1[500], l2[500];
        const int n = BTN_util_label_lines(c.label, c.side, l1, l2);
        EXPECT_STREQ(l1, c.l1) << c.label;
        EXPECT_STREQ(l2, c.l2) << c.label;
        EXPECT_EQ(n, c.l2[0] ? 2 : 1) << c.label;
    }
}

// Korean labels from the text table: glyph pairs (first byte below the blank) with the
// markers, blanks and units as plain bytes. A pair is one character to the splitters: its
// second byte, whatever it is, never ends a part or breaks a line.
TEST(Labels, KoreanPairsStayWholeWhenSplit)
{
    auto k = [](int code) { return std::string{(char)(code / 127 + 1), (char)(code % 127 + 1)}; };
    const std::string ko = k(0) + k(40), help = k(130) + " " + k(0);
    const std::string slashes = k(46) + k(46) + k(46) + k(46) + k(46) + k(46) + k(46);   // second bytes '/'
    const std::string two_words = k(1) + k(2) + k(3) + k(4) + " " + k(5) + k(6) + k(7) + k(8);
    mnw.lang = LANG_KOREAN;
    char l[500], r[500], h[500];
    label0to12h((ko + "|kt{ " + help).c_str(), l, r, h);
    EXPECT_EQ(std::string(l), ko);
    EXPECT_STREQ(r, "kt");
    EXPECT_EQ(std::string(h), help);

    struct Case { std::string label; std::string l1, l2; };
    const Case cases[] = {
        {slashes, slashes, ""},                                          // 14 bytes, no break
        {two_words, k(1) + k(2) + k(3) + k(4), k(5) + k(6) + k(7) + k(8)},   // at the blank
        {"X " + slashes, "X", slashes},                                  // only the blank
    };
    for (const Case& c : cases) {
        char l1[500], l2[500];
        BTN_util_label_lines(c.label.c_str(), 0, l1, l2);
        EXPECT_EQ(std::string(l1), c.l1) << c.label.size();
        EXPECT_EQ(std::string(l2), c.l2) << c.label.size();
    }
    mnw.lang = 0;
}

// Misuse ends the program before anything is drawn: these children need no window.
class Misuse : public ::testing::Test {
protected:
    AppFolder folder;
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    static void log_to_error_out()
    {
        xer.open("Error.out");
        TIN_dump_error_log_at_exit();
    }
};

TEST_F(Misuse, BraceClosingInALabelIsFatalAndNamesItsSource)
{
    for (const char* label : {"bad } label", "a|}", "a{}"}) {
        EXPECT_EXIT({
            log_to_error_out();
            char parts[3][500];
            label0to12h(label, parts[0], parts[1], parts[2]);
        }, ::testing::ExitedWithCode(1),
           "btn_frame\\.cpp, line: [0-9]+\nUsing \\} in text file!\nMust use \\{ only!\n\n\n") << label;
    }
}

TEST_F(Frames, BarsAreCutIntoCapsAndTiles)
{
    BTN_frame1(2, 50, 100, 100, 0);   // spans 0..100
    ASSERT_EQ(quads.size(), 5u);
    const float cut_v = 10 + 32.0f * 16 / 42;
    const float want[5][4] = {{0, 10, 0, 10}, {10, 42, 10, 42}, {42, 74, 10, 42}, {74, 90, 10, cut_v}, {90, 100, 42, 52}};
    // pieces are drawn -1 (left cap), middles, n + 1 (right cap)
    const int order[5] = {0, 1, 2, 3, 4};
    for (int k = 0; k < 5; k++) {
        const Quad& q = quads[order[k]];
        EXPECT_FLOAT_EQ(q.x1, want[k][0]) << k;
        EXPECT_FLOAT_EQ(q.x2, want[k][1]) << k;
        EXPECT_FLOAT_EQ(q.s1, 304 + want[k][2]) << k;
        EXPECT_FLOAT_EQ(q.s2, 304 + want[k][3]) << k;
        EXPECT_FLOAT_EQ(q.y1, 87);
        EXPECT_FLOAT_EQ(q.y2, 113);
        EXPECT_FLOAT_EQ(q.t1, 486);
        EXPECT_FLOAT_EQ(q.t2, 512);
    }

    struct W { int style; float dx, want; float y_low; };
    const W widths[] = {{2, 33, 34, 0}, {9, 33, 38, 0}, {10, 33, 38, 0}, {2, 32.9f, 32, 0}, {1, 100, 100, 3}};
    for (const W& w : widths) {
        quads.clear();
        BTN_frame1(w.style, 0, 0, w.dx, 0);
        ASSERT_FALSE(quads.empty());
        float lo = 1e9, hi = -1e9;
        for (const Quad& q : quads) { lo = fminf(lo, q.x1); hi = fmaxf(hi, q.x2); }
        EXPECT_FLOAT_EQ(hi - lo, w.want) << w.style << " " << w.dx;
        EXPECT_FLOAT_EQ(lo, -w.want / 2);
        if (w.y_low > 0) {
            EXPECT_FLOAT_EQ(quads[0].y1, -13 - w.y_low) << "styles 0 and 1 sit 3 lower";
        }
    }
}

TEST_F(Frames, VerticalBarRunsAlongY)
{
    BTN_frame0(6, 100, 200, 100);   // height 108: 146..254
    ASSERT_EQ(quads.size(), 7u);
    const float want[7][2] = {{0, 10}, {10, 30}, {30, 50}, {50, 70}, {70, 90}, {90, 98}, {98, 108}};
    for (int k = 0; k < 7; k++) {
        EXPECT_FLOAT_EQ(quads[k].y1, 146 + want[k][0]) << k;
        EXPECT_FLOAT_EQ(quads[k].y2, 146 + want[k][1]) << k;
        EXPECT_FLOAT_EQ(quads[k].x1, 90);
        EXPECT_FLOAT_EQ(quads[k].x2, 110);
        EXPECT_FLOAT_EQ(quads[k].s1, 102);
        EXPECT_FLOAT_EQ(quads[k].s2, 122);
    }
    EXPECT_FLOAT_EQ(quads[5].t2, 248 + 10 + 20.0f * 8 / 30) << "the cut tile divides by 30";
    EXPECT_FLOAT_EQ(quads[6].t1, 248 + 30);
    EXPECT_FLOAT_EQ(quads[6].t2, 248 + 40);
}

TEST_F(Misuse, MisusedFramesAreFatalAlerts)
{
    struct Case { int which, style; float x, y; const char* first; const char* fourth; };
    const Case cases[] = {
        {0, 5, 10, 10, "Bad BTN_frame0 call!", ""},
        {0, 6, 10.5f, 10, "BTN_frame0 non-int x_center!", ""},
        {0, 6, 10, 3.25f, "BTN_frame0 non-int y_center!", ""},
        {0, 6, NAN, 10, "BTN_frame0 non-int x_center!", ""},
        {1, 6, 0, 0, "Bad BTN_frame1 call!", ""},
        {1, 12, 0, 0, "Bad BTN_frame1 call!", ""},
        {2, 19, 0, 0, "Bad BTN_frame2 call!", "My title"},
        {2, 10, 0, 0, "Bad BTN_frame2 call!", "My title"},
    };
    for (const Case& c : cases) {
        const std::string rec = std::string("btn_frame\\.cpp, line: [0-9]+\n") + c.first + "\n\n\n" + c.fourth + "\n";
        EXPECT_EXIT({
            log_to_error_out();
            if (c.which == 0) BTN_frame0(c.style, c.x, c.y, 40);
            else if (c.which == 1) BTN_frame1(c.style, c.x, c.y, 40, 0);
            else BTN_frame2(c.style, c.x, c.y, 40, 40, "My title");
        }, ::testing::ExitedWithCode(1), rec) << c.first;
    }
}

static int close_box_quads()
{
    int n = 0;
    for (const Quad& q : quads) n += q.s1 == 120 && q.s2 == 138;   // centre 129, half size 9
    return n;
}

TEST_F(Frames, WindowFramesGrowByTheirShadowAndShowCloseBoxesOnScreens)
{
    mnw.win_dx = 400;
    mnw.win_dy = 300;
    struct Case { int top_win; int boxes; };
    for (Case c : {Case{5, 2}, Case{600, 2}, Case{0, 0}, Case{996, 0}, Case{997, 0}, Case{999, 0}}) {
        quads.clear();
        mnw.top_win = c.top_win;
        BTN_frame2(11, 0, 0, 400, 300, "Title");
        EXPECT_EQ(close_box_quads(), c.boxes) << c.top_win;
    }
    quads.clear();
    mnw.top_win = 5;
    BTN_frame2(12, 0, 0, 400, 300, "Title");
    EXPECT_EQ(close_box_quads(), 0) << "style 12 has no close boxes";
    float x1 = 1e9, x2 = -1e9, y1 = 1e9, y2 = -1e9;
    for (const Quad& q : quads) {
        x1 = fminf(x1, q.x1); x2 = fmaxf(x2, q.x2); y1 = fminf(y1, q.y1); y2 = fmaxf(y2, q.y2);
        EXPECT_LE(q.s2 - q.s1, 40.0f + 1e-4f) << "a piece never spans more than one border";
        // A run of middle tiles samples one flat texel column; a border keeps the atlas scale.
        if (q.s1 != q.s2) {
            EXPECT_NEAR(q.s2 - q.s1, q.x2 - q.x1, 1e-4) << "box borders keep the atlas scale";
        }
        if (q.t1 != q.t2) {
            EXPECT_NEAR(q.t2 - q.t1, q.y2 - q.y1, 1e-4) << "box borders keep the atlas scale";
        }
    }
    EXPECT_FLOAT_EQ(x1, -9);
    EXPECT_FLOAT_EQ(x2, 409);
    EXPECT_FLOAT_EQ(y1, -14);
    EXPECT_FLOAT_EQ(y2, 304);
}

TEST_F(Frames, SubPanelDefaultsFillTheWindowBelowTheTabs)
{
    mnw.win_dx = 620;
    mnw.win_dy = 306;
    float x2 = 0, y2 = 0;
    quads.clear();
    BTN_subwin(30, 13, -1, -1, -1, -1, "", &x2, &y2);
    EXPECT_FLOAT_EQ(x2, 620);        // 10 + (620 - 20) + 10
    EXPECT_FLOAT_EQ(y2, 306 - 48);   // the panel ends at win_dy - 58
    float hi_x = -1e9, hi_y = -1e9;
    for (const Quad& q : quads) { hi_x = fmaxf(hi_x, q.x2); hi_y = fmaxf(hi_y, q.y2); }
    EXPECT_FLOAT_EQ(hi_x, 610 + 9);
    EXPECT_FLOAT_EQ(hi_y, 306 - 58 + 4);
    BTN_subwin(0, 17, 20, 30, 100, 50, "", &x2, nullptr);
    EXPECT_FLOAT_EQ(x2, 130);
}

// Korean glyphs are 13 units tall: a split Korean label at the Latin 10-unit step ran its
// two lines into each other.
TEST_F(Frames, SplitLabelLinesKeepTheirGlyphsApart)
{
    static std::vector<std::pair<std::string, float>> lines;
    OGL_set_text_hook([](int, float, float y, const char* t, int) { lines.emplace_back(t, y); });
    auto k = [](int code) { return std::string{(char)(code / 127 + 1), (char)(code % 127 + 1)}; };
    const std::string first = k(1) + k(2) + k(3) + k(4), second = k(5) + k(6) + k(7) + k(8);
    struct Case { int lang; std::string label, l1, l2; float y1, y2; };
    const Case cases[] = {
        {0, "Engine start switch", "Engine", "start switch", 105, 95},
        {LANG_KOREAN, "Engine start switch", "Engine", "start switch", 105, 95},
        {LANG_KOREAN, first + " " + second, first, second, 106, 93},
    };
    for (const Case& c : cases) {
        mnw.lang = c.lang;
        lines.clear();
        BTN_util_draw_label(200, 100, 2, c.label.c_str());
        ASSERT_EQ(lines.size(), 2u) << c.lang;
        EXPECT_EQ(lines[0].first, c.l1) << c.lang;
        EXPECT_EQ(lines[0].second, c.y1) << c.lang;
        EXPECT_EQ(lines[1].first, c.l2) << c.lang;
        EXPECT_EQ(lines[1].second, c.y2) << c.lang;
    }
    OGL_set_text_hook(nullptr);
    mnw.lang = 0;
}

TEST_F(Frames, TabsSelectOnAClickInsideTheirBox)
{
    mnw.win_dy = 500;
    int tab = 0;
    struct Case { float dx, dy; int clicked; int want_tab; int want_ret; };
    // Tab 1 of row 1: centre (150, 432).
    const Case cases[] = {
        {0, 0, 1, 1, 1}, {45, 0, 1, 0, 0}, {40, 13, 1, 1, 1}, {-50, -13, 1, 1, 1},
        {-51, 0, 1, 0, 0}, {0, 0, 0, 0, 0},   // no click, no change
    };
    for (const Case& c : cases) {
        tab = 0;
        mnw.mx = 150 + c.dx;
        mnw.my = 432 + c.dy;
        mnw.mouse_clicked = c.clicked;
        EXPECT_EQ(BTN_tab(1, 1, &tab, "Second"), c.want_ret) << c.dx << "," << c.dy;
        EXPECT_EQ(tab, c.want_tab) << c.dx << "," << c.dy;
    }
}

TEST_F(Frames, NumberFieldArrowsSitOverEachCell)
{
    // A 4-digit field at x 100 draws its bar centred at 119 with arrows 6 right of
    // each cell's left edge.
    BTN_util_draw_boxed_button(119, 53, 55, 2, 4);
    std::vector<float> down, up;
    bool small = false;
    if constexpr (APP_KIND == PROG_HULLWRIGHT) small = mnw.top_win == 602;
    for (const Quad& q : quads) {
        const float xc = 0.5f * (q.x1 + q.x2), yc = 0.5f * (q.y1 + q.y2);
        if (q.s1 == 83 && q.t1 == 178) { down.push_back(xc); EXPECT_FLOAT_EQ(yc, 40); }
        if (q.s1 == 83 && q.t1 == 197) { up.push_back(xc); EXPECT_FLOAT_EQ(yc, 68); }
    }
    EXPECT_FALSE(small);
    EXPECT_EQ(down, (std::vector<float>{106, 116, 126, 136}));
    EXPECT_EQ(up, down);

    quads.clear();
    BTN_util_draw_boxed_button(119, 53, 55, 0, 0);
    for (const Quad& q : quads) EXPECT_NE(q.s1, 83) << "no arrows on the read-only display";

    if constexpr (APP_KIND == PROG_HULLWRIGHT) {
        // The aircraft editor's panel screen uses its small arrows.
        MACIBM_startwind(602, "test");
        quads.clear();
        BTN_util_draw_boxed_button(119, 53, 55, 2, 1);
        int small_arrows = 0;
        for (const Quad& q : quads) small_arrows += q.s1 == 141 && (q.t1 == 134 || q.t1 == 143);
        EXPECT_EQ(small_arrows, 2);
    }
}
