// The logbook screen (screen 20) under Xvfb, driven by real SDL events at the widgets
// found by their labels: the rows and totals as the glyphs drawn show them (decoded
// from the recorded quads), the scroll bar, and Open and New through the file dialog.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "graphics2d/btn_record.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/frame.h"
#include "shell/opensave.h"
#include "shell/platform/platform.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/glyph_reader.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/shell/app_fixture.h"
#include "tests/shell/test_callbacks.h"
#include "world/world_lists.h"

namespace fs = std::filesystem;

// ---- the glyphs of a frame ----

// The lines of fixed-pitch text drawn, by their y.
static std::map<float, int> rows_of(const std::vector<glyph_struct>& g)
{
    // The key is the rounded y, so glyphs whose y differs by a fraction fall on one line and
    // size() is the number of lines. The band from 60 to 545 takes in the rows (538 down to 70)
    // and leaves out the totals at 58, the headings at 550 and the name at 562.
    std::map<float, int> n;
    for (const glyph_struct& q : g)
        if (q.charset == 101 && q.y > 60 && q.y < 545) n[roundf(q.y)]++;
    return n;
}

// ---- the screen ----

static bool grab_picture;
// RGB, three bytes a pixel. frame_of_screen fills it in the frame after grab_picture is set.
static std::vector<unsigned char> picture;

// Installed as test_update_hook, so it runs within MACIBM_event_proc. It draws nothing while a
// window other than the logbook is on top.
static void frame_of_screen()
{
    if (mnw.top_win != 20) return;
    OGL_plot_background();
    manage_log();
    if (grab_picture) {
        picture.assign((size_t)mnw.x_res_now * mnw.y_res_now * 3, 0);
        // The buffer holds rows of exactly x_res_now * 3 bytes. With GL's default alignment of 4,
        // a width such as 1022 (3066 bytes a row) would be padded to 3068 and the read would run
        // past the end.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, mnw.x_res_now, mnw.y_res_now, GL_RGB, GL_UNSIGNED_BYTE, picture.data());
        // One picture per request: left set, the flag would make each later frame read the pixels
        // again.
        grab_picture = false;
    }
}

// The script for one run of the file dialog, with step_at as the next step to take. A test that
// opens a second dialog has to set step_at back to 0, or its steps are skipped and the dialog is
// cancelled.
static std::vector<std::function<void()>> steps;
static size_t step_at;

// Called by the file dialog through its frame hook, and takes one step per call. Once the script
// is used up it clicks Cancel, so a dialog that the steps did not close still ends and the test
// does not hang in its loop.
static void dialog_step()
{
    if (step_at < steps.size()) {
        steps[step_at++]();
        return;
    }
    TIN_down(mnw.win_x + 45, mnw.win_y + 28);   // Cancel
    TIN_up(mnw.win_x + 45, mnw.win_y + 28);
}

// Typed as a user types it: capitals with the shift key.
static void type(const char* text)
{
    for (const char* c = text; *c; c++) {
        if (*c >= 'A' && *c <= 'Z') {
            // SDL's key codes for letters are the lower case ones, so 'T' goes out as the key 't'
            // with the shift flag set.
            const int k = *c - 'A' + 'a';
            PLAT_push_key(1, k, SDL_GetScancodeFromKey(k), 1);
            PLAT_push_key(0, k, SDL_GetScancodeFromKey(k), 1);
        } else {
            TIN_key(*c);
        }
    }
}

static int alerts_seen;
static void count_alert(const char* const*, int, const char*, int) { alerts_seen++; }

// One entry in the file's format, its values derived from i so that a mixed-up row or column
// shows. For i = 3: date 310304, 3 landings, 1.3 h of flight, 0.5, 0.2 and 0.0 h in the other
// columns, and "Entry 3" as the aircraft.
static std::string line_of(int i)
{
    char b[200];
    snprintf(b, sizeof b, "2 %6d  %6s  %6s  %2d  %4.1f  %4.1f  %4.1f  %4.1f  %6s  %s\n", 310301 + i % 28, "KSBD",
             "KLAX", i % 10, 1.0 + 0.1 * (i % 7), 0.5, 0.2, 0.1 * (i % 3), "N1", ("Entry " + std::to_string(i)).c_str());
    return b;
}

// Starts each test with two logbooks on disk, the first of them read, and screen 20 open with its
// widgets recorded. A test then clicks widgets, scripts the dialog through steps, and checks msc,
// the files and the glyphs of a fresh frame.
class LogScreen : public ::testing::Test {
protected:
    AppFolder folder;
    std::string dir;
    void SetUp() override
    {
        dir = folder.app + "Output/logbooks/";
        fs::create_directories(dir);
        // The closing 99 matters: a file without it counts as not read whole and would be copied
        // to ".bak" at the next write.
        std::string book = "I\n1 version\n";
        for (int i = 0; i < 45; i++) book += line_of(i);
        folder.write("app/Output/logbooks/Skyvale Pilot.txt", book + "99\n");
        folder.write("app/Output/logbooks/Second.txt", "I\n1 version\n" + line_of(7) + line_of(8) + "99\n");
        MACIBM_init();
        logbook_forget();
        // The name has to be in place before logbook_read, which opens the file that log_pilot
        // names.
        snprintf(msc.log_pilot, sizeof msc.log_pilot, "Skyvale Pilot.txt");
        logbook_read();
        vec_apt.clear();
        vec_apt_struct a{};
        snprintf(a.apt_id, sizeof a.apt_id, "KSBD");
        vec_apt.push_back(a);
        // Index into vec_apt. A new entry takes its departure from this airport and its aircraft
        // from veh[0], with the ".acf" dropped.
        msc.loc_apt_wrl = 0;
        snprintf(veh[0].name, sizeof veh[0].name, "Larkspur 160.acf");
        snprintf(veh[0].tailnum, sizeof veh[0].tailnum, "N160LK");
        MACIBM_startwind(20, "test");
        test_update_hook = frame_of_screen;
        TIN_settle();
        // Recording starts before the frame is drawn, so that this frame's widgets are there for
        // TIN_box to find by label.
        BTN_rec_start();
        MACIBM_event_proc();
        steps.clear();
        step_at = 0;
        alerts_seen = 0;
        ALERT_set_hook(count_alert);
        OPENSAVE_set_frame_hook(dialog_step);
        // A dialog loop that never returns would hang the whole run; SIGALRM ends the process
        // after 120 seconds instead. TearDown cancels the alarm.
        alarm(120);
    }
    void TearDown() override
    {
        OPENSAVE_set_frame_hook(nullptr);
        ALERT_set_hook(nullptr);
        test_update_hook = nullptr;
        BTN_rec_stop();
        vec_apt.clear();
        logbook_forget();
        alarm(0);
    }
    // Runs one pass of the event loop with the GL calls recorded and turns the recorded quads back
    // into glyphs, so the checks see what was drawn and not what msc holds.
    static std::vector<glyph_struct> frame()
    {
        GLR_start();
        MACIBM_event_proc();
        return GLY_of(GLR_stop());
    }
    // What OGL_number draws for a value, decoded the same way.
    static std::string number(float v, int dig, int dec)
    {
        // Expected numbers come from the program's own drawing routine, so the tests check which
        // value stands in which column and leave the formatting of digits aside.
        GLR_start();
        OGL_number(42, 0, 0, v, dig, dec, 101);
        return GLY_text_at(GLY_of(GLR_stop()), 0, -20, 200);
    }
    std::string book(const char* name) const { return folder.read("app/Output/logbooks/" + std::string(name)); }
};

TEST_F(LogScreen, FortyRowsFromTheTopIndexAndTotalsOverAll)
{
    // log_index is the index of the last entry, not a count: 45 entries give 44, and an empty
    // logbook gives -1.
    ASSERT_EQ(msc.log_index, 44);
    std::vector<glyph_struct> g = frame();
    std::map<float, int> rows = rows_of(g);
    EXPECT_EQ(rows.size(), 40u) << "rows 0 to 39";
    for (int i = 0; i < 40; i++) {
        // Rows are 12 apart, from row 0 at 538 down to row 39 at 538 - 468 = 70.
        const float y = 538.0f - 12.0f * i;
        ASSERT_EQ(GLY_text_at(g, y, 154, 358), "Entry " + std::to_string(i)) << "row " << i;
    }
    // One row in its columns.
    const float y3 = 538 - 36;
    EXPECT_EQ(GLY_text_at(g, y3, 52, 100), "31-03-04");
    EXPECT_EQ(GLY_text_at(g, y3, 105, 154), "N1");
    EXPECT_EQ(GLY_text_at(g, y3, 358, 418), "KSBD");
    EXPECT_EQ(GLY_text_at(g, y3, 418, 480), "KLAX");
    EXPECT_EQ(GLY_text_at(g, y3, 490, 550), number(3, 2, 0));
    EXPECT_EQ(GLY_text_at(g, y3, 550, 610), number(1.3f, 3, 1));
    EXPECT_EQ(GLY_text_at(g, y3, 610, 670), number(0.5f, 3, 1));
    EXPECT_EQ(GLY_text_at(g, y3, 670, 730), number(0.2f, 3, 1));
    EXPECT_EQ(GLY_text_at(g, y3, 730, 800), number(0.0f, 3, 1));

    // Totals at y 58 over all 45 entries.
    int land = 0;
    double flit = 0, xcnt = 0;
    // The sums take in entries 40 to 44, which are not on the screen. The landings come to 4 * 45
    // + (0+1+2+3+4) = 190.
    for (int i = 0; i < 45; i++) {
        land += i % 10;
        flit += msc.log_flit_time[i];
        xcnt += msc.log_xcnt_time[i];
    }
    EXPECT_EQ(GLY_text_at(g, 58, 470, 544), number((float)land, 4, 0));
    EXPECT_EQ(GLY_text_at(g, 58, 544, 604), number((float)flit, 4, 1));
    EXPECT_EQ(GLY_text_at(g, 58, 604, 664), number(45 * 0.5f, 4, 1));
    EXPECT_EQ(GLY_text_at(g, 58, 664, 724), number(45 * 0.2f, 4, 1));
    EXPECT_EQ(GLY_text_at(g, 58, 724, 800), number((float)xcnt, 4, 1));

    // The name and the headings over their columns.
    EXPECT_EQ(GLY_text_at(g, 562, 52, 800, 100), "Skyvale Pilot.txt");
    const std::vector<float> cols = {52, 105, 154, 358, 418, 490, 550, 610, 670, 730};
    std::vector<float> starts;
    std::vector<glyph_struct> head;
    for (const glyph_struct& q : g)
        if (q.charset == 100 && q.c != ' ' && fabsf(q.y - 550) <= 1.5f) head.push_back(q);
    std::sort(head.begin(), head.end(), [](const glyph_struct& a, const glyph_struct& b) { return a.x < b.x; });
    // Letters of one heading stand close together, so a step of more than 11 in x marks the start
    // of the next heading. This needs the glyphs sorted by x and the blanks left out.
    for (size_t k = 0; k < head.size(); k++)
        if (k == 0 || head[k].x - head[k - 1].x > 11) starts.push_back(head[k].x);
    ASSERT_EQ(starts.size(), cols.size());
    for (size_t k = 0; k < cols.size(); k++) EXPECT_NEAR(starts[k], cols[k], 3) << "heading " << k;

    // The picture, for a person to look at: columns under their headings.
    grab_picture = true;
    MACIBM_event_proc();
    ASSERT_FALSE(picture.empty());
    PICT_save("logbook_screen", mnw.x_res_now, mnw.y_res_now, picture);
}

TEST_F(LogScreen, TheBarScrollsTheRows)
{
    const btn_rec_struct bar = TIN_box("");
    EXPECT_NEAR(TIN_cx(bar) - mnw.win_x, 816, 0.5f);
    // The lower arrow, five times.
    for (int i = 0; i < 5; i++) TIN_click_at(TIN_cx(bar), bar.y1 + 8);
    std::vector<glyph_struct> g = frame();
    EXPECT_EQ(rows_of(g).size(), 40u);
    EXPECT_EQ(GLY_text_at(g, 538, 154, 358), "Entry 5");
    EXPECT_EQ(GLY_text_at(g, 538 - 12 * 39, 154, 358), "Entry 44");

    // Dragged to the bottom of the bar: the last row alone.
    TIN_down(TIN_cx(bar), mnw.win_y + 301);
    MACIBM_event_proc();
    TIN_move(TIN_cx(bar), mnw.win_y + 31);
    MACIBM_event_proc();
    TIN_up(TIN_cx(bar), mnw.win_y + 31);
    MACIBM_event_proc();
    g = frame();
    // The range of the bar ends with the last entry in the top row, not with a full page.
    EXPECT_EQ(rows_of(g).size(), 1u);
    EXPECT_EQ(GLY_text_at(g, 538, 154, 358), "Entry 44");
}

TEST_F(LogScreen, OpenSavesThisLogbookAndReadsThePickedOne)
{
    logbook_entry();   // a flight of this run, not yet in the file
    ASSERT_EQ(msc.log_index, 45);
    // Set after logbook_entry, so these hours are in memory alone. Finding "2.0" in the file
    // further down shows that Open wrote the logbook before it read the other one.
    msc.log_flit_time[45] = 2.0f;
    const btn_rec_struct open = TIN_box(mnw.text[289]);
    steps = {[] {
        // The list starts at its middle entry, "Skyvale Pilot.txt": "Second.txt" is the row above.
        btn_rec_struct list{};
        // A failed ASSERT leaves just this lambda. The next call of the hook then cancels the
        // dialog.
        ASSERT_TRUE(BTN_rec_find("name list", &list));
        TIN_down(mnw.win_x + 100, mnw.win_y + 190);
        TIN_up(mnw.win_x + 100, mnw.win_y + 190);
    }};
    // The whole dialog runs inside this click, its frames taking the steps through the hook, so
    // the results can be checked on the next line.
    TIN_click_at(TIN_cx(open), TIN_cy(open));
    EXPECT_EQ(mnw.top_win, 20);
    EXPECT_STREQ(msc.log_pilot, "Second.txt");
    EXPECT_EQ(msc.log_index, 1);
    EXPECT_STREQ(msc.log_acft[0], "Entry 7");
    const std::string first = book("Skyvale Pilot.txt");
    EXPECT_NE(first.find("Larkspur 160\n99\n"), std::string::npos) << "the first logbook written with its new entry";
    EXPECT_NE(first.find("   2.0  "), std::string::npos);

    std::vector<glyph_struct> g = frame();
    EXPECT_EQ(rows_of(g).size(), 2u);
    EXPECT_EQ(GLY_text_at(g, 538 - 12, 154, 358), "Entry 8");

    // New: "Third.txt" typed; the second logbook is written first, the new one holds one entry.
    msc.log_numb_land[1] = 5;
    const btn_rec_struct make = TIN_box(mnw.text[290]);
    steps = {[] {
        type("Third.txt");
        TIN_key(SDLK_RETURN);
    }};
    step_at = 0;
    TIN_click_at(TIN_cx(make), TIN_cy(make));
    EXPECT_EQ(mnw.top_win, 20);
    EXPECT_STREQ(msc.log_pilot, "Third.txt");
    EXPECT_EQ(msc.log_index, 0);
    EXPECT_STREQ(msc.log_acft[0], "Larkspur 160");
    EXPECT_NE(book("Second.txt").find("   5   "), std::string::npos) << book("Second.txt");
    EXPECT_EQ(alerts_seen, 0);
    g = frame();
    EXPECT_EQ(rows_of(g).size(), 1u);
    EXPECT_EQ(GLY_text_at(g, 562, 52, 800, 100), "Third.txt");

    // New under the name of a logbook already there: that one is kept before it is replaced.
    const std::string second = book("Second.txt");
    steps = {[] {
        // Typed without the extension; the logbook's name still becomes "Second.txt".
        type("Second");
        TIN_key(SDLK_RETURN);
    }};
    step_at = 0;
    TIN_click_at(TIN_cx(make), TIN_cy(make));
    EXPECT_STREQ(msc.log_pilot, "Second.txt");
    EXPECT_NE(book("Third.txt").find("Larkspur 160\n99\n"), std::string::npos) << "the third written first";
    // Makes sure the new logbook has gone to disk before the copy is compared with the old bytes.
    ASSERT_EQ(logbook_write(), 1);
    EXPECT_EQ(book("Second.txt.bak"), second);
    EXPECT_EQ(alerts_seen, 0);
}

TEST_F(LogScreen, UnsafeNamesAndCancelChangeNothing)
{
    const std::string before = book("Skyvale Pilot.txt");
    const btn_rec_struct make = TIN_box(mnw.text[290]);
    steps = {[] {
        // Joined to the logbook folder, this name would lead to Output/x.txt, which is why that
        // path is checked below.
        type("../x.txt");
        TIN_key(SDLK_RETURN);
    }};
    TIN_click_at(TIN_cx(make), TIN_cy(make));
    EXPECT_EQ(mnw.top_win, 20);
    EXPECT_STREQ(msc.log_pilot, "Skyvale Pilot.txt");
    EXPECT_EQ(msc.log_index, 44);
    EXPECT_EQ(alerts_seen, 1) << "the dialog's one message";
    EXPECT_EQ(book("Skyvale Pilot.txt"), before) << "nothing written";
    EXPECT_FALSE(fs::exists(folder.app + "Output/x.txt"));

    // A name in the folder longer than a logbook's name may be.
    const std::string long_name = std::string(45, 'L') + ".txt";
    folder.write("app/Output/logbooks/" + long_name, "I\n1 version\n99\n");
    const btn_rec_struct open = TIN_box(mnw.text[289]);
    steps = {[] {
        // sorted: the long name, "Second.txt", "Skyvale Pilot.txt"; the middle is "Second.txt"
        TIN_down(mnw.win_x + 100, mnw.win_y + 190);
        TIN_up(mnw.win_x + 100, mnw.win_y + 190);
    }};
    step_at = 0;
    alerts_seen = 0;
    TIN_click_at(TIN_cx(open), TIN_cy(open));
    EXPECT_EQ(mnw.top_win, 20);
    EXPECT_STREQ(msc.log_pilot, "Skyvale Pilot.txt");
    EXPECT_EQ(msc.log_index, 44);
    EXPECT_EQ(alerts_seen, 1);
    EXPECT_EQ(book("Skyvale Pilot.txt"), before);

    steps = {};   // Cancel at once
    step_at = 0;
    TIN_click_at(TIN_cx(open), TIN_cy(open));
    EXPECT_EQ(mnw.top_win, 20);
    EXPECT_STREQ(msc.log_pilot, "Skyvale Pilot.txt");
    EXPECT_EQ(book("Skyvale Pilot.txt"), before);
}
