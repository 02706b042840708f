// Choice box, big name list and text field: a screen driven by real SDL events, and
// tables of cases through the frame's input fields.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <functional>
#include <string>

#include "graphics2d/btn_list.h"
#include "graphics2d/btn_record.h"
#include "render/world_frame.h"
#include "shell/frame.h"
#include "shell/opensave.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "shell/winproc.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/render/unseen_world.h"
#include "tests/shell/app_fixture.h"
#include "tests/shell/test_callbacks.h"
#include "world/world_lists.h"

static std::function<int()> screen;   // the widgets of the test screen; returns what acted
static int acted;

static void draw_screen() { acted = screen ? screen() : 0; }

// A full-window screen (origin 0, 0), so positions are window units too.
class ListScreen : public ::testing::Test {
protected:
    AppFolder folder;
    const UnseenWorld world;   // no case draws the world
    void SetUp() override
    {
        MACIBM_init();
        MACIBM_startwind(16, "test");
        test_update_hook = draw_screen;
        TIN_settle();
        BTN_rec_start();
    }
    void TearDown() override
    {
        test_update_hook = nullptr;
        screen = nullptr;
        BTN_rec_stop();
    }
    static int frame()
    {
        acted = 0;
        MACIBM_event_proc();
        return acted;
    }
    static int click(float x, float y)
    {
        TIN_down(x, y);
        const int r = frame();
        TIN_up(x, y);
        frame();
        return r;
    }
};

constexpr int popup = MNW_MENUS - 1;

TEST_F(ListScreen, ChoiceBoxDropsItsListOverTheBoxAndTakesAPick)
{
    int sel = 5;
    screen = [&] { return BTN_textlist(400, 300, &sel, "Off-Low-High", "Power|{ Engine power"); };
    frame();
    EXPECT_EQ(sel, 2) << "the index is held to the last item";

    sel = 1;
    EXPECT_EQ(click(410, 303), 0) << "opening is not a pick";
    ASSERT_EQ(mnw.menu_up, popup);
    EXPECT_EQ(active_popup_code, 1024 * 300 + 400);
    EXPECT_STREQ(mnw.item_name[popup][0], "Off");
    EXPECT_STREQ(mnw.item_name[popup][2], "High");
    EXPECT_EQ(mnw.item_name[popup][3][0], 0);
    EXPECT_FLOAT_EQ(mnw.itemy1[popup][1], 300) << "the current item lies over the box";
    EXPECT_FLOAT_EQ(mnw.itemy1[popup][0], 312) << "the earlier one a row above";
    EXPECT_FLOAT_EQ(mnw.itemy1[popup][2], 288) << "the later one a row below";
    EXPECT_FLOAT_EQ(mnw.menuy1[popup], 300 - 12 - 4);
    EXPECT_FLOAT_EQ(mnw.menuy2[popup], 300 - 12 - 4 + 3 * 12 + 2);

    EXPECT_EQ(click(700, 600), 0);
    EXPECT_EQ(mnw.menu_up, popup) << "a click beside the list leaves it open";
    EXPECT_EQ(sel, 1);

    TIN_down(400, 294);   // item 2
    EXPECT_EQ(frame(), 1) << "the pick is taken in the box's next call";
    EXPECT_EQ(sel, 2);
    EXPECT_EQ(select_popup_code, 0);
    EXPECT_EQ(active_popup_code, 0);
    TIN_up(400, 294);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(mnw.menu_up, -1) << "the list is closed after the pick";
}

TEST_F(ListScreen, ChoiceListBelowTheWindowMovesUpOneItemAFrame)
{
    int sel = 0;
    const std::string long_item(45, 'w');
    const std::string list = "A-B-C-" + long_item + "-E";
    screen = [&] { return BTN_textlist(400, 20, &sel, list.c_str(), "Pick"); };
    frame();
    TIN_down(410, 23);
    frame();
    EXPECT_EQ(sel, 1) << "the lowest item lay below 0";
    EXPECT_EQ(std::string(mnw.item_name[popup][3]), long_item.substr(0, 39)) << "items show their first 39 characters";
    TIN_up(410, 23);
    frame();
    EXPECT_EQ(sel, 2);
    frame();
    EXPECT_EQ(sel, 3);
    frame();
    EXPECT_EQ(sel, 3) << "the lowest item's bottom is in view now";
    EXPECT_FLOAT_EQ(mnw.itemy1[popup][4], 8);
}

TEST_F(ListScreen, TextFieldsFollowTheTypingWithinTheirSize)
{
    std::string name = "ab";
    char code[6] = "12";
    int acted_name = 0, acted_code = 0;
    screen = [&] {
        acted_name = BTN_enterstring(100, 500, &name, 10, 7, "Name");
        acted_code = BTN_enterstring(100, 450, code, 6, 8, "Code");
        return acted_name + acted_code;
    };
    frame();
    EXPECT_EQ(name, "ab") << "a field without the keyboard keeps its text";

    click(105, 504);
    EXPECT_EQ(mnw.entry_field, 7);
    EXPECT_STREQ(g_cs_input, "ab");
    const int keys[] = {SDLK_c, SDLK_d, SDLK_e, SDLK_f, SDLK_g, SDLK_h, SDLK_i, SDLK_j, SDLK_k};
    for (int k : keys) {
        TIN_key(k);
        frame();
    }
    EXPECT_EQ(name, "abcdefghi") << "dim 10 holds 9 characters: the tenth has no effect";
    TIN_key(SDLK_BACKSPACE);
    frame();
    EXPECT_EQ(name, "abcdefgh");

    TIN_down(105, 504);
    EXPECT_EQ(frame(), 0) << "a click on the field that has the keyboard";
    EXPECT_EQ(acted_name, 0);
    TIN_up(105, 504);
    frame();
    EXPECT_EQ(name, "abcdefgh");

    TIN_down(105, 454);
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(acted_code, 1);
    TIN_up(105, 454);
    frame();
    EXPECT_EQ(mnw.entry_field, 8);
    TIN_key(SDLK_x);
    frame();
    EXPECT_STREQ(code, "12x") << "the buffer form copies back in the same call";
    for (int i = 0; i < 5; i++) {
        TIN_key(SDLK_y);
        frame();
    }
    EXPECT_STREQ(code, "12xyy") << "at most dim - 1 characters reach the buffer";
    EXPECT_EQ(name, "abcdefgh") << "the other field keeps its text";
}

// ---- cases through the input fields ----

class Lists : public ::testing::Test {
protected:
    AppFolder folder;
    const UnseenWorld world;   // no case draws the world
    void SetUp() override
    {
        MACIBM_init();
        MACIBM_startwind(16, "test");
        MACIBM_event_proc();
        mnw.menu_up = -1;
        BTN_rec_start();
    }
    void TearDown() override { BTN_rec_stop(); }
    static void at(float x, float y, int clicked)
    {
        mnw.mx = x;
        mnw.my = y;
        mnw.mouse_clicked = clicked;
        mnw.key_hit = 0;
        return_hit = 0;
    }
    static void airport(const char* id, const char* name)
    {
        vec_apt_struct a{};
        snprintf(a.apt_id, sizeof a.apt_id, "%s", id);
        a.apt_name = name;
        vec_rwy_struct r{};
        r.lat = 1.0f;
        r.lon = 2.0f;
        snprintf(r.num_str, sizeof r.num_str, "09");
        a.rwy.push_back(r);
        vec_apt.push_back(a);
    }
};

TEST_F(Lists, BigNameListRowsAndScrollBar)
{
    struct Case { int ind1, ind2, start; float my; int clicked; int want, ret, recs; };
    // The list at (100, 400): rows 10 units apart, higher indices lower; a list
    // record, and a scroll-bar record when there is more than one entry.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 1},          // one row, no scroll bar
        {0, -1, 0, 0, 0, 0, 0, 0},         // only the frame
        {0, 20, 5, 400 - 8, 1, 6, 1, 2},   // offset -1.3 truncated: the next entry
        {0, 20, 5, 400, 1, 5, 1, 2},       // offset 0.5: the current one
        {0, 20, 5, 400 + 30, 1, 2, 1, 2},  // three rows up
        {0, 20, 19, 400 - 60, 1, 20, 1, 2},// held to the last entry
        {0, 20, 5, 400 + 120, 1, 5, 0, 2}, // above the list
        {3, 20, 0, 0, 0, 3, 0, 2},         // a start below the range is held to it
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 30; i++) g_file[i] = "entry " + std::to_string(i);
        int index = c.start;
        at(150, c.my, c.clicked);
        BTN_rec_start();
        EXPECT_EQ(BTN_big_name_list(995, 100, 400, &index, c.ind1, c.ind2, g_cs_input), c.ret) << c.my;
        EXPECT_EQ(index, c.want) << c.ind2 << " " << c.my;
        EXPECT_EQ(BTN_rec_count(), c.recs) << c.ind2;
    }
}

TEST_F(Lists, BigNameListSearchesAirportsByNameAndIdentifier)
{
    vec_apt.clear();
    airport("KALD", "Alder Field");
    airport("KBRK", "Brook");
    airport("KSQL", "san carlos");
    airport("KSJC", "San Jose");
    airport("ABCD", "Santa Ana");
    airport("KZED", "Zed");
    init_world_rendering(0);   // the program's own search kind: airports
    ASSERT_EQ(mnw.search_type, 1);
    char search[500] = "old text";
    int index = 5;
    const int last = (int)vec_apt.size() - 1;

    at(150, 400 - 128, 1);   // the name field
    EXPECT_EQ(BTN_big_name_list(994, 100, 400, &index, 0, last, search), 1);
    EXPECT_EQ(mnw.entry_field, 0);
    EXPECT_STREQ(search, "") << "taking the keyboard empties the search text";

    snprintf(search, sizeof search, "San");
    at(0, 0, 0);
    mnw.key_hit = 1;
    BTN_big_name_list(994, 100, 400, &index, 0, last, search);
    if constexpr (APP_KIND == PROG_TERRAMOLD) {
        EXPECT_EQ(index, 5) << "the world editor searches on Return only";
        return_hit = 1;
        BTN_big_name_list(994, 100, 400, &index, 0, last, search);
    }
    EXPECT_EQ(index, 2) << "the first name not below 'San', ignoring case";

    at(360, 400 - 128, 1);   // the identifier field
    EXPECT_EQ(BTN_big_name_list(994, 100, 400, &index, 0, last, search), 1);
    EXPECT_EQ(mnw.entry_field, 1);
    snprintf(search, sizeof search, "abcde");
    at(0, 0, 0);
    mnw.key_hit = 1;
    return_hit = 1;
    BTN_big_name_list(994, 100, 400, &index, 0, last, search);
    EXPECT_STREQ(search, "ABCD") << "cut to four characters, in capitals";
    EXPECT_EQ(index, 4);

    // A range beyond the list's end: rows past it are left out, not read.
    at(0, 0, 0);
    mnw.entry_field = 0;
    snprintf(search, sizeof search, "zz");
    mnw.key_hit = 1;
    return_hit = 1;
    index = 3;
    BTN_big_name_list(994, 100, 400, &index, 0, 50, search);
    EXPECT_EQ(index, last) << "the search stops at the last entry there is";
    vec_apt.clear();
}

TEST_F(Lists, SimulatorFieldWhileFlyingAlwaysFollowsTheTyping)
{
    std::string s = "old";
    snprintf(g_cs_input, sizeof g_cs_input, "typed here");
    mnw.top_win = 0;
    mnw.entry_field = -1;
    at(0, 0, 0);
    EXPECT_EQ(BTN_enterstring(100, 100, &s, 8, 3, "Say"), 0);
    EXPECT_EQ(s, APP_IS_SIM ? "typed h" : "old") << "only the simulator's flying form follows without the keyboard";
}

TEST_F(Lists, MisuseIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int sel = 0;
    std::string many;
    for (int i = 0; i < 101; i++) many += i ? "-x" : "x";
    const std::string long_list(501, 'a');
    struct Case { std::function<void()> call; const char* want; };
    const Case cases[] = {
        {[&] { BTN_textlist(100, 100, &sel, "On|Off", "Box"); }, "Found \\| char in text string!\nOn\\|Off\n\nBox\n"},
        {[&] { BTN_textlist(100, 100, &sel, many.c_str(), "Box"); }, "BTN_text_list overflow!\nx-x"},
        {[&] { BTN_textlist(100, 100, &sel, long_list.c_str(), "Box"); }, "BTN_text_list overflow!\naaaa"},
        {[&] { BTN_big_name_list(990, 100, 100, &sel, 0, 3, g_cs_input); }, "Bad big_name_list type!"},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT({
            TIN_dump_error_log_at_exit();
            c.call();
        }, ::testing::ExitedWithCode(1), c.want);
    }
    int index = 0;
    BTN_big_name_list(990, 100, 100, &index, 0, -1, g_cs_input);   // no row in range: no alert
}
