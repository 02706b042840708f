// Buttons and value widgets: a gallery screen driven by real SDL mouse events, and
// tables of cases driven through the frame's input fields directly.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_record.h"
#include "graphics2d/btn_value.h"
#include "shell/frame.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/render/unseen_world.h"
#include "tests/shell/app_fixture.h"
#include "tests/shell/test_callbacks.h"

// ---- the gallery ----

enum { W_FIELD, W_RADIO_A, W_RADIO_B, W_RADIO_C, W_CHECK, W_SCALE, W_SLIDER, W_TAB0, W_TAB1, W_TAB2, W_BUTTON, W_N };

struct gallery_struct {
    float speed = 123.4f;
    int radio = 0, check = 0, index = 5, tab = 0;
    float mix = 50;
    int acted[W_N];
};
static gallery_struct g;

// The screen: a map screen (full window), so the zoom buttons act.
static void draw_gallery()
{
    int* a = g.acted;
    a[W_FIELD] = BTN_flt_range(100, 600, &g.speed, 4, 1, 0, 999.9f, "Speed|kt{ True airspeed");
    a[W_RADIO_A] = BTN_is_int(300, 600, &g.radio, 0, "|Alpha");
    a[W_RADIO_B] = BTN_is_int(300, 580, &g.radio, 1, "|Bravo");
    a[W_RADIO_C] = BTN_is_int(300, 560, &g.radio, 2, "|Charlie");
    a[W_CHECK] = BTN_bool(500, 600, &g.check, "Lights{ Turns the lights on", 0);
    a[W_SCALE] = BTN_slide_scale(100, 400, 200, 5, 0, 100, &g.mix, 1, "Mixture{ Fuel mixture", "50");
    a[W_SLIDER] = BTN_vert_slider(700, 300, 500, 0, 10, &g.index);
    a[W_TAB0] = BTN_tab(0, 0, &g.tab, "First");
    a[W_TAB1] = BTN_tab(1, 0, &g.tab, "Second");
    a[W_TAB2] = BTN_tab(2, 0, &g.tab, "Third");
    a[W_BUTTON] = BTN_action(500, 200, 0, 0, "Go");
    BTN_pan_zoom(850, 600);
}

// One frame: the set of widgets that returned 1 in it.
static std::vector<int> frame()
{
    memset(g.acted, 0, sizeof g.acted);
    MACIBM_event_proc();
    std::vector<int> on;
    for (int i = 0; i < W_N; i++)
        if (g.acted[i]) on.push_back(i);
    return on;
}

class Gallery : public ::testing::Test {
protected:
    AppFolder folder;
    const UnseenWorld world;   // no case draws the world
    void SetUp() override
    {
        g = gallery_struct();
        MACIBM_init();
        MACIBM_startwind(16, "test");
        env.lo_x = env.lo_z = -500;   // the map's pans stay within a region of its own beyond the edges
        env.hi_x = env.hi_z = 500;
        mnw.map_zoom = 1;
        test_update_hook = draw_gallery;
        TIN_settle();
        BTN_rec_start();
        frame();
    }
    void TearDown() override
    {
        test_update_hook = nullptr;
        BTN_rec_stop();
    }
    static btn_rec_struct find(const char* label)
    {
        btn_rec_struct r{};
        EXPECT_TRUE(BTN_rec_find(label, &r)) << label;
        return r;
    }
    // Press and release at (x, y): the widgets that acted in the press frame, and
    // checks that none acts in the release frame.
    static std::vector<int> click(float x, float y)
    {
        TIN_down(x, y);
        const std::vector<int> on = frame();
        TIN_up(x, y);
        EXPECT_TRUE(frame().empty()) << "nothing acts on the release";
        EXPECT_TRUE(frame().empty()) << "nor in a quiet frame";
        return on;
    }
};

using V = std::vector<int>;

TEST_F(Gallery, ClicksEditTheBoundVariablesAndActOnlyInTheirFrame)
{
    const btn_rec_struct field = find("Speed");
    const float fx = field.x1, fy = field.y1 + 18;   // the field's own origin
    EXPECT_EQ(click(fx + 5, fy + 6), V{W_FIELD});
    EXPECT_NEAR(g.speed, 223.4f, 1e-3) << "the hundreds digit steps up";
    EXPECT_EQ(click(fx + 5, fy - 1), V{W_FIELD});
    EXPECT_NEAR(g.speed, 123.4f, 1e-3) << "and down below its middle";
    EXPECT_EQ(click(fx + 35, fy + 20), V{W_FIELD});
    EXPECT_NEAR(g.speed, 123.5f, 1e-3) << "the tenths digit";

    const btn_rec_struct bravo = find("Bravo");
    EXPECT_EQ(click(TIN_cx(bravo), TIN_cy(bravo)), V{W_RADIO_B});
    EXPECT_EQ(g.radio, 1);
    EXPECT_EQ(click(TIN_cx(bravo), TIN_cy(bravo)), V{W_RADIO_B}) << "a click on the selected one still acts";
    EXPECT_EQ(g.radio, 1);
    const btn_rec_struct charlie = find("Charlie");
    EXPECT_EQ(click(TIN_cx(charlie), TIN_cy(charlie)), V{W_RADIO_C});
    EXPECT_EQ(g.radio, 2);

    const btn_rec_struct lights = find("Lights");
    EXPECT_EQ(click(TIN_cx(lights), TIN_cy(lights)), V{W_CHECK});
    EXPECT_EQ(g.check, 1);
    EXPECT_EQ(click(TIN_cx(lights), TIN_cy(lights)), V{W_CHECK});
    EXPECT_EQ(g.check, 0);

    const btn_rec_struct third = find("Third");
    EXPECT_EQ(click(TIN_cx(third), TIN_cy(third)), V{W_TAB2});
    EXPECT_EQ(g.tab, 2);

    const btn_rec_struct go = find("Go");
    EXPECT_EQ(click(TIN_cx(go), TIN_cy(go)), V{W_BUTTON});

    EXPECT_TRUE(click(950, 100).empty()) << "a click on nothing";
    EXPECT_NEAR(g.speed, 123.5f, 1e-3);
    EXPECT_EQ(g.radio, 2);
    EXPECT_EQ(g.tab, 2);
}

TEST_F(Gallery, HelpTextFollowsTheMouse)
{
    const btn_rec_struct lights = find("Lights");
    TIN_move(TIN_cx(lights), TIN_cy(lights));
    frame();
    EXPECT_STREQ(mnw.help_message, "Turns the lights on");
    const btn_rec_struct field = find("Speed");
    TIN_move(field.x1 + 15, field.y1 + 18 + 3);
    frame();
    EXPECT_STREQ(mnw.help_message, "True airspeed");
    TIN_move(field.x1 + 15, field.y1 + 18 + 15);   // on the arrows: no help
    frame();
    EXPECT_STREQ(mnw.help_message, "");
    TIN_move(950, 100);
    frame();
    EXPECT_STREQ(mnw.help_message, "");
}

TEST_F(Gallery, SlideScaleFollowsADragInsideItsGrabZone)
{
    // The scale runs x 100..300 at y 400 (window origin 0): 50 sits at x 200.
    TIN_down(200, 400);
    EXPECT_EQ(frame(), V{W_SCALE});
    EXPECT_NEAR(g.mix, 50, 1e-3);
    TIN_move(250, 400);
    EXPECT_EQ(frame(), V{W_SCALE});
    EXPECT_NEAR(g.mix, 75, 1e-3);
    TIN_move(150, 415);   // 15 above the line: still held by the grab
    EXPECT_EQ(frame(), V{W_SCALE});
    EXPECT_NEAR(g.mix, 25, 1e-3);
    TIN_move(400, 400);   // beyond the zone: nothing
    EXPECT_TRUE(frame().empty());
    EXPECT_NEAR(g.mix, 25, 1e-3);
    TIN_up(400, 400);
    frame();
    EXPECT_EQ(slider_grabbed, 0);
    TIN_down(150, 415);   // a fresh press 15 above the line is outside the zone
    EXPECT_TRUE(frame().empty());
    TIN_up(150, 415);
    frame();
    TIN_down(90, 405);    // up to 10 left of the scale, limited to its end
    EXPECT_EQ(frame(), V{W_SCALE});
    EXPECT_NEAR(g.mix, 0, 1e-3);
    TIN_up(90, 405);
    frame();
}

TEST_F(Gallery, VerticalScrollBarStepsAndDrags)
{
    // Track x 689..711, y 300..500; index 0 at the top.
    EXPECT_TRUE(click(700, 510).empty()) << "the arrows step without acting";
    EXPECT_EQ(g.index, 4);
    click(700, 290);
    EXPECT_EQ(g.index, 5);
    TIN_down(700, 495);   // the top 11 units give the first index
    EXPECT_EQ(frame(), V{W_SLIDER});
    EXPECT_EQ(g.index, 0);
    TIN_move(700, 400);   // the middle
    EXPECT_EQ(frame(), V{W_SLIDER});
    EXPECT_EQ(g.index, 5);
    TIN_move(700, 305);
    EXPECT_EQ(frame(), V{W_SLIDER});
    EXPECT_EQ(g.index, 10);
    TIN_move(700, 520);   // above the track: nothing
    EXPECT_TRUE(frame().empty());
    EXPECT_EQ(g.index, 10);
    TIN_up(700, 520);
    frame();
    g.index = 0;
    click(700, 510);
    EXPECT_EQ(g.index, 0) << "the up arrow stops at the first index";
}

TEST_F(Gallery, PanAndZoomMoveTheMap)
{
    // Disc centre (850, 600); the region is 1000 m north to south.
    click(880, 600);   // east edge: d 30, psi 90
    EXPECT_NEAR(mnw.map_os_x, 120, 1e-3);
    EXPECT_NEAR(mnw.map_os_z, 0, 1e-3);
    click(850, 620);   // north, d 20
    const float north = APP_KIND == PROG_TERRAMOLD ? 80.0f : -80.0f;   // the world editor's z runs the other way
    EXPECT_NEAR(mnw.map_os_x, 120, 1e-3);
    EXPECT_NEAR(mnw.map_os_z, north, 1e-3);

    click(865, 555);   // zoom in
    EXPECT_NEAR(mnw.map_zoom, 1.1f, 1e-5);
    click(880, 600);   // the same click pans less at the higher zoom
    EXPECT_NEAR(mnw.map_os_x, 120 + 120 / 1.1f, 1e-2);
    click(835, 555);   // zoom out
    EXPECT_NEAR(mnw.map_zoom, 1.0f, 1e-5);
}

// ---- cases through the input fields ----

class Widgets : public ::testing::Test {
protected:
    AppFolder folder;
    const UnseenWorld world;   // no case draws the world
    void SetUp() override
    {
        MACIBM_init();
        MACIBM_event_proc();
        mnw.menu_up = -1;
        mnw.win_x = mnw.win_y = 0;
    }
    static void at(float x, float y, int clicked)
    {
        mnw.mx = x;
        mnw.my = y;
        mnw.mouse_clicked = clicked;
        mnw.now_dragging = clicked;
    }
};

TEST_F(Widgets, NumberFieldsStepByPlaceValueWithinTheirRange)
{
    struct Case { float start, lo, hi; int dig, dec; float mx, my; int clicked, menu; float want; int ret; };
    // Field at (100, 50): cells 100..110, 110..120 ...; the upper half from y 53.
    const Case cases[] = {
        {123.4f, 0, 9999, 4, 1, 105, 53, 1, -1, 223.4f, 1},
        {123.4f, 0, 9999, 4, 1, 105, 52.9f, 1, -1, 23.4f, 1},
        {123.4f, 0, 9999, 4, 1, 135, 70, 1, -1, 123.5f, 1},
        {123.4f, 0, 9999, 4, 1, 120, 60, 1, -1, 134.4f, 1},     // on the edge of cells 1 and 2: both step
        {950, 0, 999.9f, 4, 1, 105, 60, 1, -1, 999.9f, 1},      // past hi: held at hi at once
        {123.4f, 0, 9999, 4, 1, 105, 60, 1, 3, 123.4f, 0},      // a dropped menu blocks it
        {123.4f, 0, 9999, 4, 1, 105, 60, 0, -1, 123.4f, 0},     // no click
        {123.4f, 0, 9999, 4, 1, 105, 75, 1, -1, 123.4f, 0},     // above the field
        {5000, 0, 999.9f, 4, 1, 0, 0, 0, -1, 999.9f, 0},        // set out of range by the caller
        {-3, 0, 10, 2, 0, 0, 0, 0, -1, 0, 0},
        {NAN, 2, 10, 2, 0, 0, 0, 0, -1, 2, 0},                 // a NaN is pulled to lo
        {0, 0, 1e12f, 12, 0, 215, 60, 1, -1, 0, 1},             // cells past the tenth do not step
    };
    for (const Case& c : cases) {
        float v = c.start;
        at(c.mx, c.my, c.clicked);
        mnw.menu_up = c.menu;
        EXPECT_EQ(BTN_flt_range(100, 50, &v, c.dig, c.dec, c.lo, c.hi, "Field"), c.ret) << c.start << " " << c.mx;
        EXPECT_NEAR(v, c.want, 1e-3) << c.start << " " << c.mx << "," << c.my;
    }
}

TEST_F(Widgets, DerivedRangesOfFloatAndIntFields)
{
    struct F { int dig, dec, sign; float start, want; };
    const F fl[] = {{3, 1, 1, 500, 99.9f}, {3, 1, 1, -500, -99.9f}, {3, 1, 0, -5, 0},
                    {1, 0, 0, 50, 9}, {5, 2, 0, 1e6f, 999.99f}, {11, 0, 1, 5, 0}};
    at(0, 0, 0);
    for (const F& f : fl) {
        float v = f.start;
        BTN_flt(100, 50, &v, f.dig, f.dec, f.sign, "F");
        EXPECT_NEAR(v, f.want, 1e-3) << f.dig << "/" << f.dec << "/" << f.sign;
    }

    struct I { int start; float lo, hi; float mx, my; int clicked; int want; };
    const I in[] = {
        {7, 0, 99, 115, 50, 1, 6},             // units cell of two, lower half
        {0, -0.5f, 99, 115, 50, 1, 0},         // -0.5 truncates toward zero
        {16777217, 0, 3e9f, 0, 0, 0, 16777217},// an untouched field keeps an int no float holds
        {5, 0, 3e9f, 0, 0, 0, 5},
        {2000000000, 0, 3e9f, 0, 0, 0, 2000000000},
    };
    for (const I& i : in) {
        int v = i.start;
        at(i.mx, i.my, i.clicked);
        BTN_int_range(100, 50, &v, 2, i.lo, i.hi, "I");
        EXPECT_EQ(v, i.want) << i.start;
    }
    int big = 0;
    at(0, 0, 0);
    BTN_int_range(100, 50, &big, 10, 3e9f, 4e9f, "I");
    EXPECT_EQ(big, INT_MAX) << "a float beyond int stays in range";
}

TEST_F(Widgets, ChecksRadiosAndButtons)
{
    int flag = 0;
    at(200, 54, 1);
    EXPECT_EQ(BTN_bool(200, 50, &flag, "Plain", 0), 1);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(BTN_bool(200, 50, &flag, "Plain", 0), 1);
    EXPECT_EQ(flag, 0);
    snprintf(mnw.help_message, sizeof mnw.help_message, "%s", "old");
    at(208, 62, 0);   // the far corner of the box, no click
    EXPECT_EQ(BTN_bool(200, 50, &flag, "Plain", 0), 0);
    EXPECT_STREQ(mnw.help_message, "") << "hovering a label without help empties the help";
    at(209, 62, 1);
    EXPECT_EQ(BTN_bool(200, 50, &flag, "Plain", 0), 0) << "outside by one";
    mnw.menu_up = 2;
    at(200, 54, 1);
    EXPECT_EQ(BTN_bool(200, 50, &flag, "Plain", 0), 0);
    EXPECT_EQ(flag, 0);
    mnw.menu_up = -1;

    int which = 7;
    at(200, 54, 1);
    EXPECT_EQ(BTN_is_int(200, 50, &which, 3, "|Three"), 1);
    EXPECT_EQ(which, 3);
    EXPECT_EQ(BTN_is_int(200, 50, &which, 3, "|Three"), 1);
    EXPECT_EQ(which, 3);

    // The button reaches 10 units above and below its centre.
    at(500, 200, 1);
    EXPECT_EQ(BTN_action(500, 200, 1, 1, "Go"), 1) << "pressed buttons act too";
    EXPECT_EQ(BTN_action(500, 200, 0, 0, "Go"), 1);
    at(500, 211, 1);
    EXPECT_EQ(BTN_action(500, 200, 0, 0, "Go"), 0);
    mnw.menu_up = 0;
    at(500, 200, 1);
    EXPECT_EQ(BTN_action(500, 200, 0, 0, "Go"), 0);
}

struct Quad { int col; float x1, y1, x2, y2, s1, s2; };
static std::vector<Quad> quads;
static void keep(int col, const float v[16]) { quads.push_back({col, v[0], v[1], v[8], v[9], v[2], v[10]}); }

TEST_F(Widgets, SlideScaleShowsItsValue)
{
    BTN_set_quad_hook(keep);
    struct Case { float value; int col; int allow; float bar_x1, bar_x2; float knob_x; };
    // Scale at x 100, 200 long, from 0 to 100.
    const Case cases[] = {
        {150, 5, 1, 90, 300, 300},   // beyond the end: a full bar, the knob at the right end
        {50, 5, 1, 90, 200, 200},
        {50, 5, 0, 101, 201, -1},    // without change: no knob, the bar from x + 1
        {50, 15, 1, 0, 0, 200},      // colour 15: no bar
        {-20, 5, 1, 0, 0, 100},      // below the start: no bar, the knob at the left end
    };
    at(0, 0, 0);
    for (const Case& c : cases) {
        quads.clear();
        float v = c.value;
        BTN_slide_scale(100, 400, 200, c.col, 0, 100, &v, c.allow, "S", "");
        float lo = 1e9, hi = -1e9, knob = -1;
        for (const Quad& q : quads) {
            if (q.col == c.col && c.col != 0) { lo = fminf(lo, q.x1); hi = fmaxf(hi, q.x2); }
            if (q.s1 == 262 && q.s2 == 282) knob = 0.5f * (q.x1 + q.x2);
        }
        if (c.bar_x2 > 0) {
            EXPECT_FLOAT_EQ(lo, c.bar_x1) << c.value;
            EXPECT_FLOAT_EQ(hi, c.bar_x2) << c.value;
        } else {
            EXPECT_EQ(hi, -1e9f) << c.value << ": no bar";
        }
        EXPECT_FLOAT_EQ(knob, c.knob_x) << c.value;
        EXPECT_EQ(v, c.value) << "drawing alone never changes the value";
    }
    BTN_set_quad_hook(nullptr);
}

TEST_F(Widgets, EmptyScrollBarOnlyDrawsItsTrack)
{
    int index = 3;
    at(700, 400, 1);
    EXPECT_EQ(BTN_vert_slider(700, 300, 500, 0, 0, &index), 0);
    EXPECT_EQ(index, 3);
}
