// Keys, clicks, menus and the language files of one program, in a prepared application
// folder under Xvfb. Keys and clicks go through SDL's own event queue.
#include <gtest/gtest.h>

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "graphics2d/btn_frame.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/language.h"
#include "shell/menus.h"
#include "shell/platform/keys.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "shell/winproc.h"
#include "tests/render/unseen_world.h"
#include "tests/shell/app_fixture.h"
#include "tests/shell/input_callbacks.h"

static const std::string prog_txt = std::string(APP_NAME) + ".txt";

class Input : public ::testing::Test {
protected:
    AppFolder folder;
    const UnseenWorld world;   // no case draws the world
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "fast");
        test_keys.clear();
        test_menu_picks.clear();
    }
    void TearDown() override { folder.share_with_death_tests(false); }
    void start()
    {
        MACIBM_init();
        settle();
        ASSERT_EQ(mnw.top_win, 0);
    }
    // The X server's map and expose events come when they come, and a paint restarts the
    // screen, closing an open menu: pump until the window has painted and stayed quiet
    // for 100 ms, so a late expose cannot land between a test's pushed press and its check.
    static void settle()
    {
        bool painted = have_done_first_update;
        int quiet = 0;
        for (const Uint32 t0 = SDL_GetTicks(); quiet < 5 && SDL_GetTicks() - t0 < 3000; SDL_Delay(20)) {
            have_done_first_update = 0;
            MACIBM_event_proc();
            if (have_done_first_update) painted = true, quiet = 0;
            else if (painted) quiet++;
        }
        have_done_first_update = 1;
    }
    // One key pressed and released, pumped through one frame.
    static void key(int sdl_key, int scancode, int mods = 0)
    {
        PLAT_push_key(1, sdl_key, scancode, mods);
        PLAT_push_key(0, sdl_key, scancode, mods);
        MACIBM_event_proc();
    }
    static void click(float mx, float my)
    {
        PLAT_push_click(1, (int)(mx + mnw.x_off), (int)(mnw.y_res_now - my));
        PLAT_push_click(0, (int)(mx + mnw.x_off), (int)(mnw.y_res_now - my));
        MACIBM_event_proc();
    }
    void write_text(const std::string& lang, const std::string& body)
    {
        folder.write("app/Resources/text/" + lang + "/" + prog_txt, "I\n1 version\n" + body);
    }
};

// Each bad file stops the start-up with its fatal alert in "Error.out". The start-ups run
// in processes of their own in this case's folder: a forked one would share the display
// connection and the renderer's threads of a window an earlier case opened.
template <class C, size_t N>
static void fatal_starts(const AppFolder& folder, const std::string& file, const C (&cases)[N],
                         const std::string& shipped)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    folder.share_with_death_tests(true);
    for (const C& c : cases) {
        folder.write(file, c.body);
        EXPECT_EXIT(MACIBM_init(), ::testing::ExitedWithCode(1), "") << c.what;
        EXPECT_NE(folder.read("Error.out").find(c.text), std::string::npos) << c.what;
    }
    folder.write(file, shipped);
}

TEST_F(Input, KeysThroughSdlGiveKindAndCode)
{
    start();
    enum { SH = 1, CT = 2, AL = 4 };
    struct Case { const char* what; int sym, sc, mods, kind, code; };
    const Case cases[] = {
        {"Shift+Up", SDLK_UP, SDL_SCANCODE_UP, SH, 1, 50000},
        {"Shift+Left", SDLK_LEFT, SDL_SCANCODE_LEFT, SH, 1, 50001},
        {"Ctrl+Up", SDLK_UP, SDL_SCANCODE_UP, CT, 1, 0x7e00},
        {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, 0, 1, 0x7d00},
        {"Shift+F1", SDLK_F1, SDL_SCANCODE_F1, SH, 4, 62},
        {"F12", SDLK_F12, SDL_SCANCODE_F12, 0, 4, 61},
        {"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, 0, 4, 59},
        {"Ctrl+A", SDLK_a, SDL_SCANCODE_A, CT, 3, 'a'},
        {"a", SDLK_a, SDL_SCANCODE_A, 0, 0, 'a'},
        {"Shift+a", SDLK_a, SDL_SCANCODE_A, SH, 0, 'A'},
        {"Shift+1", SDLK_1, SDL_SCANCODE_1, SH, 0, '!'},
        {"Shift+grave", SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, SH, 0, '~'},
        {"minus", SDLK_MINUS, SDL_SCANCODE_MINUS, 0, 0, '-'},
        {"Shift+minus", SDLK_MINUS, SDL_SCANCODE_MINUS, SH, 0, '_'},
        {"Shift+slash", SDLK_SLASH, SDL_SCANCODE_SLASH, SH, 0, '?'},
        {"apostrophe", SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 0, 0, '\''},
        {"Shift+apostrophe", SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, SH, 0, '"'},
        {"Ctrl+apostrophe", SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, CT, 3, '\''},
        {"keypad 4", SDLK_KP_4, SDL_SCANCODE_KP_4, 0, 1, 0x5600},
        {"keypad 8", SDLK_KP_8, SDL_SCANCODE_KP_8, 0, 1, 0x5b00},
        {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, 0, 0, '.'},
        {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, 0, 1, 0x3000},
        {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 0, 0, 13},
    };
    for (const Case& c : cases) {
        test_keys.clear();
        key(c.sym, c.sc, c.mods);
        ASSERT_EQ(test_keys.size(), 1u) << c.what;
        EXPECT_EQ(test_keys[0], std::make_pair(c.kind, c.code)) << c.what;
    }

    // System keys (Alt held, F10) never reach the program.
    for (const Case& c : {Case{"Alt+a", SDLK_a, SDL_SCANCODE_A, AL, 0, 0}, Case{"F10", SDLK_F10, SDL_SCANCODE_F10, 0, 0, 0}}) {
        test_keys.clear();
        PLAT_push_key(1, c.sym, c.sc, c.mods);
        MACIBM_event_proc();
        EXPECT_TRUE(test_keys.empty()) << c.what;
        EXPECT_EQ(mnw.key_hit, 0) << c.what;
        PLAT_push_key(0, c.sym, c.sc, c.mods);
        MACIBM_event_proc();
    }
}

// A key of a US keyboard: the SDL key and position, and whether Shift types the character.
struct UsKey { int sym, sc, shift; };

static bool us_key(int c, UsKey* out)
{
    struct Row { const char *plain, *shifted; std::vector<int> sc; };
    static const Row rows[] = {
        {"`1234567890-=", "~!@#$%^&*()_+",
         {SDL_SCANCODE_GRAVE, SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4, SDL_SCANCODE_5,
          SDL_SCANCODE_6, SDL_SCANCODE_7, SDL_SCANCODE_8, SDL_SCANCODE_9, SDL_SCANCODE_0, SDL_SCANCODE_MINUS,
          SDL_SCANCODE_EQUALS}},
        {"qwertyuiop[]\\", "QWERTYUIOP{}|",
         {SDL_SCANCODE_Q, SDL_SCANCODE_W, SDL_SCANCODE_E, SDL_SCANCODE_R, SDL_SCANCODE_T, SDL_SCANCODE_Y,
          SDL_SCANCODE_U, SDL_SCANCODE_I, SDL_SCANCODE_O, SDL_SCANCODE_P, SDL_SCANCODE_LEFTBRACKET,
          SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_BACKSLASH}},
        {"asdfghjkl;'", "ASDFGHJKL:\"",
         {SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_F, SDL_SCANCODE_G, SDL_SCANCODE_H,
          SDL_SCANCODE_J, SDL_SCANCODE_K, SDL_SCANCODE_L, SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_APOSTROPHE}},
        {"zxcvbnm,./", "ZXCVBNM<>?",
         {SDL_SCANCODE_Z, SDL_SCANCODE_X, SDL_SCANCODE_C, SDL_SCANCODE_V, SDL_SCANCODE_B, SDL_SCANCODE_N,
          SDL_SCANCODE_M, SDL_SCANCODE_COMMA, SDL_SCANCODE_PERIOD, SDL_SCANCODE_SLASH}},
    };
    for (const Row& r : rows)
        for (size_t i = 0; i < r.sc.size(); i++)
            if (r.plain[i] == c || r.shifted[i] == c) {
                *out = {r.plain[i], r.sc[i], r.shifted[i] == c ? 1 : 0};   // SDL's key is the plain character
                return true;
            }
    return false;
}

// The apostrophe key typed character 222, so NAV 1 fine tuning could not be typed, and the
// keypad's 7, 9, 0 and operator keys typed letters the key map binds (keypad 7 moved the
// gear): every character the shipped map binds comes from its key, and no keypad key
// hands the program a character.
TEST_F(Input, EveryBoundCharacterCanBeTypedAndNoKeypadKeyTypesOne)
{
    if (APP_KIND != PROG_SKYVALE) GTEST_SKIP() << "the simulator's key map";
    start();
    std::vector<int> bound;
    std::istringstream map(folder.read("app/Resources/keys/Skyvale.txt"));
    std::string line;
    for (int n = 0; std::getline(map, line); n++)
        if (n >= 2 && !line.empty() && (unsigned char)line[0] > ' ') bound.push_back((unsigned char)line[0]);
    ASSERT_GT(bound.size(), 60u);
    for (int c : bound) {
        UsKey k;
        ASSERT_TRUE(us_key(c, &k)) << (char)c;
        test_keys.clear();
        key(k.sym, k.sc, k.shift);
        ASSERT_EQ(test_keys.size(), 1u) << (char)c;
        EXPECT_EQ(test_keys[0], std::make_pair(0, c)) << (char)c;
    }

    for (int sc = SDL_SCANCODE_KP_DIVIDE; sc <= SDL_SCANCODE_KP_PERIOD; sc++)
        for (int mods : {0, 1, 2}) {
            test_keys.clear();
            key(SDL_SCANCODE_TO_KEYCODE(sc), sc, mods);
            for (const auto& [kind, code] : test_keys)
                // the yoke keys' own codes, and the keypad's Enter
                EXPECT_TRUE(kind == 1 || code == 13) << SDL_GetScancodeName((SDL_Scancode)sc) << " mods " << mods
                                                     << ": kind " << kind << " code " << code;
        }
}

TEST_F(Input, KeyMessagesCarryTheWindowsFields)
{
    plat_msg_struct m{};
    m.type = PLAT_MSG_KEYDOWN;
    m.sdl_key = SDLK_a;
    m.sdl_scancode = SDL_SCANCODE_A;
    m.key_mods = 1;
    key_msg_struct k;
    ASSERT_EQ(KEY_from_plat(&m, &k), 1);
    EXPECT_EQ(k.msg, 0x0100u);
    EXPECT_EQ(k.vk, (unsigned)'A');
    EXPECT_EQ(k.lparam, 0x001E0001u);   // repeat 1, scan code 0x1E
    EXPECT_EQ(k.chr, 'A');
    m.type = PLAT_MSG_KEYUP;
    m.sdl_key = SDLK_UP;
    m.sdl_scancode = SDL_SCANCODE_UP;
    m.key_mods = 0;
    ASSERT_EQ(KEY_from_plat(&m, &k), 1);
    EXPECT_EQ(k.msg, 0x0101u);
    EXPECT_EQ(k.vk, 0x26u);
    EXPECT_EQ(k.lparam, 0xC1480001u);   // released, extended key, scan code 0x48
    // A layout that types another character on a letter key gives that letter's code;
    // the digit row keeps its digits (a French layout types '&' on the 1 key).
    EXPECT_EQ(KEY_vk_from_sdl('q', SDL_SCANCODE_A), 'Q');
    EXPECT_EQ(KEY_vk_from_sdl('&', SDL_SCANCODE_1), '1');
    EXPECT_EQ(KEY_vk_from_sdl(0xE9, SDL_SCANCODE_2), '2');
}

TEST_F(Input, TextEntryTakesLettersAndEndsOnItsKeys)
{
    start();
    mnw.entry_field = 0;
    g_cs_input[0] = 0;
    key(SDLK_a, SDL_SCANCODE_A);
    key(SDLK_b, SDL_SCANCODE_B, 1);
    key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    key(SDLK_c, SDL_SCANCODE_C);
    key(SDLK_LCTRL, SDL_SCANCODE_LCTRL, 2);   // a modifier alone types nothing
    EXPECT_STREQ(g_cs_input, "ac");
    EXPECT_TRUE(test_keys.empty()) << "a field with the keyboard keeps letters from the program";

    key(SDLK_MINUS, SDL_SCANCODE_MINUS);
    EXPECT_EQ(mnw.entry_field, -1);
    EXPECT_STREQ(g_cs_input, "ac") << "the key that ends the entry is not stored";
    ASSERT_EQ(test_keys.size(), 1u);
    EXPECT_EQ(test_keys[0], std::make_pair(0, (int)'-'));

    struct Ender { int sym, sc, mods; };
    for (Ender e : {Ender{SDLK_EQUALS, SDL_SCANCODE_EQUALS, 0}, Ender{SDLK_EQUALS, SDL_SCANCODE_EQUALS, 1},
                    Ender{SDLK_MINUS, SDL_SCANCODE_MINUS, 1}, Ender{SDLK_UP, SDL_SCANCODE_UP, 1},
                    Ender{SDLK_TAB, SDL_SCANCODE_TAB, 0}}) {
        mnw.entry_field = 2;
        key(e.sym, e.sc, e.mods);
        EXPECT_EQ(mnw.entry_field, -1) << e.sym;
    }
    EXPECT_STREQ(g_cs_input, "ac");

    // At the limit the last character is replaced, never overrun.
    mnw.entry_field = 0;
    memset(g_cs_input, 'x', 499);
    g_cs_input[499] = 0;
    key(SDLK_z, SDL_SCANCODE_Z);
    EXPECT_EQ(strlen(g_cs_input), 499u);
    EXPECT_EQ(g_cs_input[498], 'z');

    // The save dialog types into the buffer without the program seeing keys.
    mnw.entry_field = -1;
    mnw.top_win = 999;
    g_cs_input[0] = 0;
    test_keys.clear();
    key(SDLK_q, SDL_SCANCODE_Q);
    EXPECT_STREQ(g_cs_input, "q");
    EXPECT_TRUE(test_keys.empty());
}

static std::vector<std::array<float, 16>> quads_seen;
static void record_quad(int, const float xyst[16])
{
    std::array<float, 16> q;
    std::copy(xyst, xyst + 16, q.begin());
    quads_seen.push_back(q);
}

TEST_F(Input, EnterClosesAnOpenScreenAndWheelStepsAreWhole)
{
    start();
    const int screen = APP_IS_SIM ? 5 : 10;
    MACIBM_startwind(screen, "from test");
    key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(mnw.top_win, 0);

    // A click on a close box closes the screen and shows both boxes pressed as it goes.
    MACIBM_startwind(screen, "from test");
    BTN_set_quad_hook(record_quad);
    BTN_zap_boxes(1);
    const auto pressed = quads_seen;
    ASSERT_EQ(pressed.size(), 2u);
    quads_seen.clear();
    click(mnw.win_x + mnw.win_dx - 10, mnw.win_y + mnw.win_dy - 10);
    BTN_set_quad_hook(nullptr);
    EXPECT_EQ(mnw.top_win, 0);
    for (const auto& q : pressed)
        EXPECT_NE(std::find(quads_seen.begin(), quads_seen.end(), q), quads_seen.end());

    mnw.mouse_wheel = 0;
    for (int delta : {60, 240, -120, -119}) {
        plat_msg_struct m{};
        m.type = PLAT_MSG_WHEEL;
        m.wheel_delta = delta;
        IBM_handlewin(&m);
    }
    EXPECT_EQ(mnw.mouse_wheel, 1) << "0 + 2 - 1 + 0";
}

TEST_F(Input, ClicksOpenMenusAndPicksReachTheProgram)
{
    start();
    // The shipped English menus: slot 1 is the file menu.
    const float bx = (mnw.menux1[1] + mnw.menux2[1]) / 2, by = (mnw.menuy1[1] + mnw.menuy2[1]) / 2;
    click(bx, by);
    EXPECT_EQ(mnw.menu_up, 1);
    int last = 0;
    while (last + 1 < MNW_ITEMS && mnw.item_name[1][last + 1][0]) last++;
    click((mnw.itemx1[1][last] + mnw.itemx2[1][last]) / 2, (mnw.itemy1[1][last] + mnw.itemy2[1][last]) / 2);
    ASSERT_EQ(test_menu_picks.size(), 1u);
    EXPECT_EQ(test_menu_picks[0], 300 + last) << "menu x 300 + item";
    EXPECT_EQ(mnw.menu_up, -1);

    // A separator closes the menu without a pick; the click stays for the widgets.
    int sep = -1;
    for (int i = 0; i < MNW_ITEMS && sep < 0; i++)
        if (mnw.item_name[1][i][0] == '-') sep = i;
    if (sep >= 0) {
        click(bx, by);
        ASSERT_EQ(mnw.menu_up, 1);
        PLAT_push_click(1, (int)(mnw.itemx1[1][sep] + 3 + mnw.x_off), (int)(mnw.y_res_now - mnw.itemy1[1][sep] - 1));
        MACIBM_event_proc();
        EXPECT_EQ(mnw.menu_up, -1);
        EXPECT_EQ(mnw.mouse_clicked, 1);
        EXPECT_EQ(test_menu_picks.size(), 1u);
        PLAT_push_click(0, 0, 0);
        MACIBM_event_proc();
    }

    // Item 0 of menu 0 has code 0: the about box of every program.
    test_menu_picks.clear();
    click((mnw.menux1[0] + mnw.menux2[0]) / 2, (mnw.menuy1[0] + mnw.menuy2[0]) / 2);
    click((mnw.itemx1[0][0] + mnw.itemx2[0][0]) / 2, (mnw.itemy1[0][0] + mnw.itemy2[0][0]) / 2);
    ASSERT_EQ(test_menu_picks.size(), 1u);
    EXPECT_EQ(test_menu_picks[0], 0);
}

TEST_F(Input, MenusLayOutInColumnsAndStayOnTheArea)
{
    mnw.lang = 0;
    mnw.y_off = 0;
    mnw.menu_up = -1;
    for (int m = 0; m < MNW_MENUS; m++) mnw.menu_prnt[m] = -1;

    MACIBM_create_menu(0, 0, "File");
    EXPECT_EQ(mnw.menux1[0], 10);
    EXPECT_EQ(mnw.menux2[0], 10 + 5 + 3 + 3 + 6 + 20);   // F i l e
    EXPECT_EQ(mnw.menuy1[0], 750);
    for (int i = 0; i < 61; i++) MACIBM_append_menu(0, i, i, "Item", 0);
    const float W = 4 * 7 + 25;
    EXPECT_EQ(mnw.itemy2[0][0], 750);
    EXPECT_EQ(mnw.itemy1[0][0], 738);
    EXPECT_EQ(mnw.itemx1[0][59], 10);
    EXPECT_EQ(mnw.itemy1[0][59], 750 - 60 * 12);
    EXPECT_EQ(mnw.itemx1[0][60], 10 + W) << "item 60 starts the second column";
    EXPECT_EQ(mnw.itemy1[0][60], 738);

    // Separators take 2 units, '=' items none.
    MACIBM_create_menu(1, 0, "Edit");
    const char* items[] = {"Cut", "-", "=", "Paste"};
    for (int i = 0; i < 4; i++) MACIBM_append_menu(1, i, 300 + i, items[i], 0);
    EXPECT_EQ(mnw.itemy2[1][1] - mnw.itemy1[1][1], 2);
    EXPECT_EQ(mnw.itemy2[1][2] - mnw.itemy1[1][2], 0);
    EXPECT_EQ(mnw.itemy2[1][3], mnw.itemy1[1][1]);

    // A menu near the right edge moves left so that it ends at 1019.
    MACIBM_create_menu(2, 0, std::string(39, 'W').c_str());
    MACIBM_create_menu(3, 0, std::string(39, 'W').c_str());
    MACIBM_create_menu(4, 0, "Edge");
    ASSERT_GT(mnw.menux1[4] + 30 * 7 + 25, 1019);
    MACIBM_append_menu(4, 0, 1200, std::string(30, 'n').c_str(), 0);
    MACIBM_append_menu(4, 1, 1201, "Short", 0);
    EXPECT_FLOAT_EQ(mnw.itemx2[4][0], 1019);
    EXPECT_FLOAT_EQ(mnw.itemx2[4][1], 1019);

    // A submenu lies over its parent item.
    MACIBM_create_menu(5, 301, "Sub");
    EXPECT_EQ(mnw.menu_prnt[5], 1);
    EXPECT_EQ(mnw.menuy1[5], mnw.itemy1[1][1]);

    MACIBM_create_menu(6, 0, std::string(39, 'T').c_str());   // 39 characters are fine
}

TEST_F(Input, MenuLimitsAreFatal)
{
    struct Case { const char* what; void (*call)(); const char* text; };
    const Case cases[] = {
        {"title of 40", [] { MACIBM_create_menu(0, 0, std::string(40, 'T').c_str()); }, "Menu name too long in MACIBM_create_menu"},
        {"item of 40", [] { MACIBM_append_menu(0, 0, 0, std::string(40, 'I').c_str(), 0); }, "Menu name too long in append_menu"},
        {"slot 1520", [] { MACIBM_append_menu(1520, 0, 0, "x", 0); }, "Menu index out of range in append_menu"},
        {"item 300", [] { MACIBM_append_menu(0, 300, 0, "x", 0); }, "Item index out of range in append_menu"},
        {"title slot 1520", [] { MACIBM_create_menu(1520, 0, "x"); }, "Menu index out of range in MACIBM_create_menu"},
        {"parent out of range", [] { MACIBM_create_menu(3, 1520 * 300, "x"); }, "Parent code out of range"},
    };
    for (const Case& c : cases) EXPECT_EXIT(c.call(), ::testing::ExitedWithCode(1), c.text) << c.what;
}

TEST_F(Input, MenusFilesAreReadAndBadOnesAreFatal)
{
    if (APP_KIND != PROG_SKYVALE) GTEST_SKIP() << "the reader is the same in every program";
    const std::string file = "app/Resources/menus/english/" + prog_txt;
    const std::string shipped = folder.read(file);
    std::string many = "I\n1 version\nours\n";
    for (int m = 0; m < 1521; m++) many += "0 M\n\n";
    struct Case { const char* what; std::string body; const char* text; };
    const Case cases[] = {
        {"no blank after the code", "I\n1 version\nours\n0File\n\n\n", "Bad line in the menus file"},
        {"1,521 blocks", many, "Menu index out of range"},
        {"wrong version", "I\n2 version\nours\n\n", "wrong version"},
        {"not a text file", "X\n1 version\n", "Cannot open file!"},
    };
    fatal_starts(folder, file, cases, shipped);
    // The alert once showed the path before its separators were converted.
    folder.write(file, "X\n1 version\n");
    EXPECT_EXIT(MACIBM_init(), ::testing::ExitedWithCode(1), "");
    EXPECT_NE(folder.read("Error.out").find("Resources/menus/english/" + prog_txt), std::string::npos);
    folder.write(file, shipped);

    start();
    folder.write(file, "I\n1 version\nours\n0 Alpha\n0 First\n1 Second\n\n0 Beta\n300 Third\n\n301 Deeper\n\n\n");
    MACIBM_read_menus(prog_txt.c_str());
    EXPECT_STREQ(mnw.menu_name[0], "Alpha");
    EXPECT_STREQ(mnw.item_name[0][1], "Second");
    EXPECT_EQ(mnw.item_code[0][1], 1);
    EXPECT_STREQ(mnw.menu_name[1], "Beta");
    EXPECT_EQ(mnw.menu_prnt[2], 1) << "parent code 301: a submenu of slot 1";
    EXPECT_EQ(mnw.menu_name[3][0], 0);
    EXPECT_EQ(mnw.menux1[3], -9999);

    folder.write(file, "I\n1 version\nours\n\n0 Never\n");
    MACIBM_read_menus(prog_txt.c_str());
    EXPECT_EQ(mnw.menu_name[0][0], 0) << "an empty first block line: no menus";
}

TEST_F(Input, LanguagesSwitchTextAndMenus)
{
    start();
    const std::string err = folder.read("Error.out");
    // The log names the first entry the table leaves empty (the screens fill entries from
    // 0 up, so it moves as they land).
    int first_empty = 0;
    while (first_empty < MNW_TEXT_LINES && mnw.text[first_empty][0]) first_empty++;
    ASSERT_LT(first_empty, MNW_TEXT_LINES);
    const std::string lowest = std::to_string(first_empty);
    EXPECT_NE(err.find("text/english/" + prog_txt + " lowest free text index=" + lowest + "\n\n"), std::string::npos);
    EXPECT_STREQ(mnw.text[602], "OK");

    mnw.lang = 2;
    MACIBM_setupforlang(0);
    EXPECT_STREQ(mnw.text[606], "Abbrechen");
    EXPECT_STREQ(mnw.menu_name[1], "Datei");
    EXPECT_NE(folder.read("Error.out").find("text/german/" + prog_txt + " lowest free text index="), std::string::npos);

    // Korean: glyph codes, two bytes a glyph, flagged for the Korean font.
    mnw.lang = 5;
    MACIBM_setupforlang(0);
    EXPECT_EQ(strlen(mnw.text[606]) % 2, 0u);
    EXPECT_EQ(strlen(mnw.menu_name[1]) % 2, 0u);
    EXPECT_EQ(mnw.is_korean[1][0], 1);
    EXPECT_EQ(mnw.menux2[1] - mnw.menux1[1], (float)(strlen(mnw.menu_name[1]) / 2 * 16 + 20));
    for (const char* t : {mnw.text[606], mnw.menu_name[0]})
        for (const char* c = t; *c; c++) EXPECT_TRUE(*c >= 1 && *c <= 127 && *c != '\n' && *c != ' ');
}

TEST_F(Input, TextTablesAreStrictAboutTheirEntries)
{
    if (APP_KIND != PROG_SKYVALE) GTEST_SKIP() << "the reader is the same in every program";
    const std::string file = "app/Resources/text/english/" + prog_txt;
    const std::string shipped = folder.read(file);
    {
        struct Case { const char* what; std::string body; const char* text; };
        const Case cases[] = {
            {"duplicate", "I\n1 version\n4 one\n4 two\n-1\n",
             "Duplicate string readin! I already have the following loaded into index 4, which is:\none\n"},
            {"index 1400", "I\n1 version\n1400 x\n-1\n", "Too many text strings!"},
            {"a dash", "I\n1 version\n9 -\n-1\n", "Empty string!"},
            {"nothing after the index", "I\n1 version\n9\n-1\n", "Empty string!"},
            {"no end marker", "I\n1 version\n9 x\n", "File-scanning error!"},
            {"wrong version", "I\n2 version\n-1\n", "wrong version"},
        };
        fatal_starts(folder, file, cases, shipped);
        std::remove((folder.app + "Resources/text/english/" + prog_txt).c_str());
        EXPECT_EXIT(MACIBM_init(), ::testing::ExitedWithCode(1), "");
        EXPECT_NE(folder.read("Error.out").find("Could not open text file!"), std::string::npos);
        // The alert once showed the path before its separators were converted.
        EXPECT_NE(folder.read("Error.out").find("Resources/text/english/" + prog_txt), std::string::npos);
        folder.write(file, shipped);
    }
    start();
    write_text("english", "5   leading blanks go\n7 --\n3 three\n-1\n");
    MACIBM_setupforlang(0);
    EXPECT_STREQ(mnw.text[5], "leading blanks go");
    EXPECT_STREQ(mnw.text[7], "--");
    EXPECT_EQ(mnw.text[602][0], 0) << "the table is replaced as a whole";
    EXPECT_NE(folder.read("Error.out").find(" lowest free text index=0\n"), std::string::npos);

    std::string all;
    for (int i = 0; i < MNW_TEXT_LINES; i++) all += std::to_string(i) + " t\n";
    write_text("english", all + "-1\n");
    MACIBM_setupforlang(0);
    EXPECT_NE(folder.read("Error.out").find(" lowest free text index=9999\n"), std::string::npos);

}
