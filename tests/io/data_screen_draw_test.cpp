// The Data Input & Output screen under Xvfb, clicked through real SDL events at the
// widgets found by their labels.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "graphics2d/btn_record.h"
#include "io/data_sets.h"
#include "io/net.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/language.h"
#include "shell/prefs.h"
#include "shell/shared_records.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/shell/app_fixture.h"
#include "tests/shell/test_callbacks.h"

namespace {

int boxes;   // check boxes recorded in the last frame of the grid

// Every string and number drawn while recording, where it was drawn.
struct text_struct { int color; float x, y; std::string s; };
std::vector<text_struct> texts;
void record_text(int color, float x, float y, const char* s, int) { texts.push_back({color, x, y, s}); }

std::vector<unsigned char> frame_px;   // the screen as the last frame drew it, when asked
bool keep_px;
void (*before_frame)();   // sets what depends on the frame's own clock

void frame_of_screen()
{
    if (mnw.top_win != 3) return;
    if (before_frame) before_frame();
    BTN_rec_start();
    texts.clear();
    manage_dat();
    boxes = BTN_rec_count();
    if (keep_px) {
        frame_px.assign(1024 * 768 * 3, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, 1024, 768, GL_RGB, GL_UNSIGNED_BYTE, frame_px.data());
    }
}

// The texts drawn at y (within half a pixel), left to right as recorded.
std::vector<text_struct> at_y(float y)
{
    std::vector<text_struct> v;
    for (const text_struct& t : texts)
        if (fabsf(t.y - y) < 0.5f) v.push_back(t);
    return v;
}

class DataScreenDrawn : public ::testing::Test {
protected:
    AppFolder folder;
    void SetUp() override
    {
        MACIBM_init();
        set.datW_tab = 0;
        MACIBM_startwind(3, "test");
        test_update_hook = frame_of_screen;
        TIN_settle();
        alarm(120);
    }
    void TearDown() override
    {
        test_update_hook = nullptr;
        OGL_set_text_hook(nullptr);
        keep_px = false;
        before_frame = nullptr;
        BTN_rec_stop();
        alarm(0);
    }
    static void click(float x, float y)
    {
        TIN_down(x, y);
        MACIBM_event_proc();
        TIN_up(x, y);
        MACIBM_event_proc();
    }
};

TEST_F(DataScreenDrawn, TheGridHoldsFourBoxesPerSetAndASixthGraphedSetDropsTheLowest)
{
    memset(mnw.Bgraf, 0, sizeof mnw.Bgraf);
    keep_px = true;
    MACIBM_event_proc();
    keep_px = false;
    PICT_save("data_screen_grid", 1024, 768, frame_px);
    // 448 set boxes, 3 report boxes and the 4 tabs
    EXPECT_EQ(boxes, 4 * 112 + 3 + 4);
    for (int s : {10, 20, 30, 40, 50}) mnw.Bgraf[s] = 1;
    MACIBM_event_proc();
    // the last graph box drawn is set 111's: column 4, line 16 + 4 gaps
    btn_rec_struct r{};
    ASSERT_TRUE(BTN_rec_find(mnw.text[535], &r));
    EXPECT_NEAR(r.y1, mnw.win_y + 680 - 18 * 20, 20.0f);
    EXPECT_NEAR(r.x1, mnw.win_x + 780 + 36, 20.0f);
    click(TIN_cx(r), TIN_cy(r));
    EXPECT_EQ(mnw.Bgraf[111], 1);
    EXPECT_EQ(mnw.Bgraf[10], 0) << "the lowest goes on the same frame";
    int n = 0;
    for (int s = 0; s < 200; s++) n += mnw.Bgraf[s];
    EXPECT_EQ(n, 5);
}

TEST_F(DataScreenDrawn, SlotBoxesKeepMasterAndDisplayApartAndAddressesAreCleanedEachFrame)
{
    // Where a check box's hit box stands against the point it is drawn at, from the grid.
    MACIBM_event_proc();
    btn_rec_struct r{};
    ASSERT_TRUE(BTN_rec_find(mnw.text[535], &r));
    const float ox = r.x1 - (mnw.win_x + 780 + 36), oy = r.y1 - (mnw.win_y + 680 - 18 * 20);
    const float w = r.x2 - r.x1, h = r.y2 - r.y1;
    const auto box = [&](float x, float y) { click(mnw.win_x + x + ox + w / 2, mnw.win_y + y + oy + h / 2); };

    set.datW_tab = 3;
    for (int s = 9; s <= 18; s++) net.use_ip[s] = s != 14;
    snprintf(net.their_ip_str[9], 16, "10.0.0.x5");
    MACIBM_event_proc();
    EXPECT_STREQ(net.their_ip_str[9], "10.0.0..5");
    box(185, 480);   // slot 14: 600 less 5 rows of 20 and one of 40
    for (int s = 9; s <= 18; s++) EXPECT_EQ(net.use_ip[s], s == 14) << "slot " << s;
    box(185, 600);   // slot 9
    EXPECT_EQ(net.use_ip[9], 1);
    EXPECT_EQ(net.use_ip[14], 0);
}

TEST_F(DataScreenDrawn, StatusLinesShowPeersHeardWithinThirtySecondsAtTheirRows)
{
    OGL_set_text_hook(record_text);
    set.datW_tab = 3;
    before_frame = [] {
        mnw.REAL_time += 100.0f;   // a run long enough to have heard someone 31 s ago
        net.con_time[19] = mnw.REAL_time - 29.0f;   // the motion platform
        net.con_time[20] = mnw.REAL_time - 31.0f;   // the data sender: too long ago
        net.con_time[9] = 0.0f;                     // never heard
        flt[3].last_time_rcvd = mnw.REAL_time - 5.0f;
    };
    net.con_ip_int[19] = 0x0A00000A;     // 10.0.0.10 in network order
    MACIBM_event_proc();
    std::vector<std::string> lines;
    for (const text_struct& t : texts)
        if (t.s.rfind("Got a transmission", 0) == 0) lines.push_back(t.s);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("someone talking to a motion platform from IP address 10.0.0.10"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("seconds ago."), std::string::npos) << lines[0];
    const std::vector<text_struct> row = at_y(140.0f - 10.0f * (19 - 9));
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(row[0].x, 215.0f);
    EXPECT_EQ(row[0].s, lines[0]);

    // Tab 2 reads the multiplayer aircraft's own time stamps.
    set.datW_tab = 2;
    flt[3].ip_from_int = 0x0200A8C0;      // 192.168.0.2
    MACIBM_event_proc();
    lines.clear();
    for (const text_struct& t : texts)
        if (t.s.rfind("Got a transmission", 0) == 0) lines.push_back(t.s);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("multiplayer airplane 3 from IP address 192.168.0.2"), std::string::npos) << lines[0];
    ASSERT_FALSE(at_y(140.0f - 10.0f * 2).empty());
}

// A 0.2 Hz sine streamed into set 2's speeds, graphed over the 5 s window: the curve
// of column 1 crosses the centre line twice.
TEST_F(DataScreenDrawn, TheGraphOfASineCrossesTheCentreLineTwiceInItsWindow)
{
    memset(mnw.Bgraf, 0, sizeof mnw.Bgraf);
    memset(mnw.Bdisk, 0, sizeof mnw.Bdisk);
    mnw.Bgraf[2] = 1;
    mnw.totl_time = 50.0f;
    set_dataoutput_params();
    const float pi = 3.14159265f;
    for (int k = 0; k <= 200; k++) {   // 10 s at 20 samples a second
        const float t = 0.05f * (float)k;
        mnw.totl_time = 50.0f + t;
        flt[0].AV_msc = 40.0f * sinf(2.0f * pi * 0.2f * t + 0.3f);
        flt[0].V_msc = 0.0f;
        in_out_dat(4, 2, 0);
    }
    set.datW_tab = 1;
    mnw.mx = mnw.my = -100.0f;            // the mouse off the plot: the window stays at 0..5 s
    keep_px = true;
    MACIBM_event_proc();
    MACIBM_event_proc();
    ASSERT_EQ(frame_px.size(), 1024u * 768u * 3u);
    PICT_save("data_screen_graph", 1024, 768, frame_px);

    // The plot frame of the screen, and the colour of column 1's line.
    const float x_lo = mnw.win_x + 10.0f, x_hi = mnw.win_x + mnw.win_dx - 10.0f;
    const float y_lo = mnw.win_y + 152.0f, y_hi = mnw.win_y + mnw.win_dy - 62.0f, y_c = (y_lo + y_hi) * 0.5f;
    const int want[3] = {(int)lroundf(col_rgb[55][0] * 255.0f), (int)lroundf(col_rgb[55][1] * 255.0f),
                         (int)lroundf(col_rgb[55][2] * 255.0f)};
    const auto is_line = [&](int x, int y) {
        const unsigned char* p = &frame_px[((size_t)y * 1024 + (size_t)x) * 3];
        return abs(p[0] - want[0]) < 24 && abs(p[1] - want[1]) < 24 && abs(p[2] - want[2]) < 24;
    };
    int crossings = 0, side = 0, columns = 0;
    for (int x = (int)x_lo + 3; x < (int)x_hi - 3; x++) {
        float sum = 0.0f;
        int n = 0;
        for (int y = (int)y_lo + 2; y < (int)y_hi - 2; y++)
            if (is_line(x, y)) sum += (float)y, n++;
        if (!n) continue;
        columns++;
        const float mean = sum / (float)n;
        if (fabsf(mean - y_c) < 3.0f) continue;   // on the line itself
        const int now = mean > y_c ? 1 : -1;
        if (side && now != side) crossings++;
        side = now;
    }
    EXPECT_GT(columns, (int)(x_hi - x_lo) * 3 / 4) << "the curve spans the window";
    EXPECT_EQ(crossings, 2);

    // The legend's line for each column holds that column's colour alone. The pinned
    // fault: "V ind" was broken at its blank, "ind" landing on the next column's line.
    // A text pixel counts for the legend colour it lies clearly nearest to (the glyphs'
    // edges blend into the backing).
    const int legend[8] = {55, 60, 46, 45, 67, 47, 50, 65};
    const auto colour_count = [&](int index, float y_line) {
        int n = 0;
        for (int y = (int)(mnw.win_y + y_line) - 2; y < (int)(mnw.win_y + y_line) + 7; y++)
            for (int x = (int)mnw.win_x + 56; x < (int)mnw.win_x + 56 + 80; x++) {
                const unsigned char* p = &frame_px[((size_t)y * 1024 + (size_t)x) * 3];
                float best = 1e9f, second = 1e9f;
                int nearest = -1;
                for (int c : legend) {
                    float d = 0.0f;
                    for (int k = 0; k < 3; k++) d += fabsf((float)p[k] - col_rgb[c][k] * 255.0f);
                    if (d < best) second = best, best = d, nearest = c;
                    else if (d < second) second = d;
                }
                n += nearest == index && best < 90.0f && best * 2.0f < second;
            }
        return n;
    };
    EXPECT_GT(colour_count(60, 75.0f), 0) << "column 2's name";
    EXPECT_EQ(colour_count(60, 65.0f), 0) << "column 2's name spilled onto column 3's line";
    EXPECT_EQ(colour_count(45, 45.0f), 0) << "column 4's name spilled onto column 5's line";
}

// The blade-element tables: where each line and value stands, the blocks of one frame
// stacked downwards, and a part without elements showing its labels alone.
TEST_F(DataScreenDrawn, PartReportsStackPerFrameAtTheirPositions)
{
    test_update_hook = nullptr;
    mnw.y_off = 0.0f;
    veh[0].num_engines = 2;
    veh[0].engn_type[0] = veh[0].engn_type[1] = 0;
    for (int i = 2; i < 8; i++) veh[0].engn_type[i] = 0;
    veh[0].num_thrustpoints = 2;
    veh[0].els[0] = 3;
    veh[0].els[1] = 0;
    for (int i = 8; i < 20; i++) veh[0].part_eq[i] = 0;
    veh[0].part_eq[8] = 1;
    veh[0].els[8] = 11;                   // more than the tables hold: held to 10
    con.lcl_a = 340.0f;
    for (int j = 0; j < 3; j++)
        for (int c = 0; c < 4; c++) flt[0].v_el[0][j][c] = 100.0f + (float)(10 * j + c);
    flt[0].alpha_el[0][1][0] = 4.5f;
    OGL_set_text_hook(record_text);
    texts.clear();
    mnw.cntr_FM = 7;
    part_rep(0);
    part_rep(1);

    const float top = 735.0f;
    ASSERT_FALSE(at_y(top).empty());
    EXPECT_EQ(at_y(top)[0].s, mnw.text[820]);
    EXPECT_EQ(at_y(top)[0].x, 289.0f);
    EXPECT_EQ(at_y(top)[1].x, 361.0f);
    struct { float dy; const char* label; int values; float x0; } prop[] = {
        {10, "Element:", 3, 406}, {20, "V (KTAS)", 3, 388}, {30, "Alpha (deg)", 3, 388},
        {40, "Flow Dir (deg)", 3, 388}, {50, "Propwash (KTAS)", 3, 394}, {60, "Tip Speed (Mach)", 4, 388},
        {70, "Q center (span)", 4, 388}};
    for (auto& l : prop) {
        const std::vector<text_struct> row = at_y(top - l.dy);
        ASSERT_GE(row.size(), 1u) << l.label;
        EXPECT_EQ(row[0].s, l.label);
        EXPECT_EQ(row[0].x, 289.0f);
        int numbers = 0;
        for (size_t k = 1; k < row.size(); k++)
            if (row[k].x != 540.0f) {
                EXPECT_EQ(row[k].x, l.x0 + 36.0f * (float)numbers) << l.label;
                numbers++;
            }
        EXPECT_EQ(numbers, l.values) << l.label;
    }
    EXPECT_EQ(at_y(top - 20)[2].s, "214") << "110 m/s in knots";
    EXPECT_EQ(at_y(top - 30)[2].s, "4.5");
    EXPECT_EQ(at_y(top - 60)[1].s, "0.353") << "element 2's blade at 12 o'clock: 120 m/s at Mach 340";

    // The second propeller, with no elements, 20 pixels under the first's last line.
    const float second = top - 70 - 20;
    ASSERT_FALSE(at_y(second).empty());
    EXPECT_EQ(at_y(second)[0].s, mnw.text[821]);
    for (float dy = 10; dy <= 50; dy += 10) EXPECT_EQ(at_y(second - dy).size(), 1u) << "labels only, line " << dy;
    EXPECT_EQ(at_y(second - 60).size(), 2u) << "the tip speed's label and its note";

    // The wing part of the same frame goes on below: ten elements, not eleven.
    const float wing = second - 70 - 20;
    ASSERT_FALSE(at_y(wing).empty());
    EXPECT_EQ(at_y(wing)[0].s, mnw.text[828]);
    EXPECT_EQ(at_y(wing - 10).size(), 11u);
    EXPECT_EQ(at_y(wing - 10).back().s, "9");
    EXPECT_EQ(at_y(wing - 50)[0].s, "Downwash (deg)");
    EXPECT_EQ(at_y(wing - 60)[0].s, "Propwash (part)");
    EXPECT_EQ(at_y(wing - 60)[1].x, 394.0f);
    EXPECT_EQ(at_y(wing - 70).size(), 2u) << "one Q centre for a wing";

    // A new frame starts again at the top.
    texts.clear();
    mnw.cntr_FM = 8;
    part_rep(1);
    ASSERT_FALSE(at_y(top).empty());
    EXPECT_EQ(at_y(top)[0].s, mnw.text[828]);
}

// The pinned fault: long set names ran over the next column's numbers and boxes.
TEST_F(DataScreenDrawn, SetNamesFitTheirColumnInEveryWesternLanguage)
{
    OGL_set_text_hook(record_text);
    for (int lang : {0, 1, 2, 3, 4, 6}) {
        mnw.lang = lang;
        MACIBM_setupforlang(0);
        set.datW_tab = 0;
        MACIBM_event_proc();
        int names = 0;
        for (const text_struct& t : texts) {
            const int col = t.x == 128 ? 0 : t.x == 368 ? 1 : t.x == 608 ? 2 : t.x == 848 ? 3 : -1;
            if (col < 0) continue;   // the names stand at x0 + 68
            names++;
            // up to the next column's three-digit numbers, or the window's edge
            const float limit = col < 3 ? 60.0f + 240.0f * (float)(col + 1) - 30.0f : mnw.win_dx - 10.0f;
            EXPECT_LE(t.x + OGL_str_dx(t.s.c_str()), limit) << "language " << lang << ": " << t.s;
        }
        EXPECT_EQ(names, 112) << "language " << lang;
    }
    mnw.lang = 0;
    MACIBM_setupforlang(0);
}
// The slot tabs keep every tab's caption in sight, their fields' labels inside the
// screen in every western language, and the listening port is a field of its own whose
// value the preferences keep.
TEST_F(DataScreenDrawn, TheSlotTabsShowTheCaptionsTheirLabelsAndTheListeningPort)
{
    net.listen_port = 49000;
    net.use_ip[20] = 1;   // the data-output slot: the rate field shows
    const auto screen = [](int tab) {
        set.datW_tab = tab;
        keep_px = true;
        MACIBM_event_proc();
        keep_px = false;
        return frame_px;
    };
    // A tab's caption as drawn, in window pixels: the middle of its cell, clear of the
    // selected neighbour's raised edge.
    const auto cell = [](const std::vector<unsigned char>& px, int t) {
        std::vector<unsigned char> c;
        const int x0 = (int)(mnw.win_x + 62 + 88 * t - 38), y0 = (int)(mnw.win_y + mnw.win_dy - 38 - 7);
        for (int y = y0; y < y0 + 14; y++)
            for (int x = x0; x < x0 + 66; x++)
                for (int k = 0; k < 3; k++) c.push_back(px[((size_t)y * 1024 + x) * 3 + k]);
        return c;
    };
    const std::vector<unsigned char> grid = screen(0), players = screen(2), others = screen(3);
    PICT_save("data_screen_grid_tab", 1024, 768, grid);
    PICT_save("data_screen_graph_tab", 1024, 768, screen(1));
    PICT_save("data_screen_multiplayer_ip", 1024, 768, players);
    PICT_save("data_screen_other_ip", 1024, 768, others);
    EXPECT_EQ(cell(players, 1), cell(grid, 1)) << "the graph tab's caption on tab 2";
    EXPECT_EQ(cell(players, 3), cell(grid, 3)) << "the other tab's caption on tab 2";
    EXPECT_EQ(cell(others, 1), cell(grid, 1)) << "the graph tab's caption on tab 3";
    EXPECT_EQ(cell(others, 2), cell(grid, 2)) << "the multiplayer tab's caption on tab 3";

    OGL_set_text_hook(record_text);
    for (int lang : {0, 1, 2, 3, 4, 6}) {
        mnw.lang = lang;
        MACIBM_setupforlang(0);
        set.datW_tab = 3;
        MACIBM_event_proc();
        // Every text of the tab, the fields' labels among them, inside the screen.
        ASSERT_FALSE(texts.empty());
        for (const text_struct& t : texts) {
            EXPECT_GE(t.x, 0.0f) << "language " << lang << ": " << t.s;
            EXPECT_LE(t.x + OGL_str_dx(t.s.c_str()), mnw.win_dx) << "language " << lang << ": " << t.s;
        }
        btn_rec_struct f{};
        EXPECT_TRUE(BTN_rec_find(mnw.text[116], &f)) << "language " << lang;
        EXPECT_TRUE(BTN_rec_find(mnw.text[709], &f)) << "language " << lang;
    }
    mnw.lang = 0;
    MACIBM_setupforlang(0);
    OGL_set_text_hook(nullptr);

    // A click on the upper half of the port's last cell steps it by one; the general
    // preferences keep it.
    set.datW_tab = 2;
    MACIBM_event_proc();
    btn_rec_struct r{};
    ASSERT_TRUE(BTN_rec_find(mnw.text[709], &r));
    click(r.x2 - 5.0f, r.y1 + 30.0f);   // the cell spans y - 18 to y + 24; its upper part from y + 3
    EXPECT_EQ(net.listen_port, 49001);
    const std::string prefs = folder.root + "/general.prf";
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_WRITE, prefs.c_str()), 1);
    net.listen_port = 0;
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_READ, prefs.c_str()), 1);
    EXPECT_EQ(net.listen_port, 49001);
    net.use_ip[20] = 0;
}

} // namespace
