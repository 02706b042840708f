// The folder lister and the open/save dialog in a started program: the dialog is
// driven by real SDL events pushed from its frame hook, one step a frame.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_list.h"
#include "shell/file_io.h"
#include "shell/frame.h"
#include "shell/opensave.h"
#include "shell/shared_records.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "shell/winproc.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/render/unseen_world.h"
#include "tests/shell/app_fixture.h"
#include "tests/shell/test_callbacks.h"

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

static std::vector<std::function<void()>> steps;
static size_t step_at;
static int dialog_frames;

// Window units of the dialog to absolute ones.
static float ax(float x) { return mnw.win_x + x; }
static float ay(float y) { return mnw.win_y + y; }

static void click_at(float x, float y)
{
    TIN_down(ax(x), ay(y));
    TIN_up(ax(x), ay(y));
}

// One step a frame; past the last, Cancel (so a test that goes wrong still ends).
static void run_step()
{
    dialog_frames++;
    if (step_at < steps.size()) steps[step_at++]();
    else if (dialog_frames < 200) click_at(45, 28);
}

static Names listed(int n)
{
    Names v;
    for (int i = 0; i < n; i++) v.push_back(g_file[i]);
    return v;
}

static void type(const char* s)
{
    for (; *s; s++) TIN_key(*s == ' ' ? SDLK_SPACE : (SDL_Keycode)*s);
}

static int alerts_drawn;
static void count_alert_quads(int, const float*)
{
    if (mnw.top_win == 996) alerts_drawn++;
}

class Dialog : public ::testing::Test {
protected:
    AppFolder folder;
    const UnseenWorld world;   // no case draws the world
    std::string app;   // the application folder as the program spells it
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        for (const char* d : {"Output/logbooks/Flights-2026", "Output/logbooks/zeta", "Aircraft/Rizuz-Izize"})
            fs::create_directories(folder.app + d);
        for (const char* f : {"Output/logbooks/b log.txt", "Output/logbooks/A log.TXT", "Output/logbooks/notes.fms",
                              "Output/logbooks/.hidden.txt", "Aircraft/Larkspur.acf", "Aircraft/Other.acf"})
            folder.write(std::string("app/") + f, "x");
        MACIBM_init();
        app = app_path;
        MACIBM_startwind(5, "test");
        TIN_settle();
        steps.clear();
        step_at = 0;
        dialog_frames = 0;
        OPENSAVE_set_frame_hook(run_step);
        alarm(120);   // a dialog that never ends fails the test instead of hanging it
    }
    void TearDown() override
    {
        OPENSAVE_set_frame_hook(nullptr);
        BTN_set_quad_hook(nullptr);
        alarm(0);
    }
    int list_at(const std::string& under_app, int type)
    {
        snprintf(wrk_path, sizeof wrk_path, "%s%s", app.c_str(), under_app.c_str());
        return opensave_getitems(type);
    }
};

TEST_F(Dialog, ListerKeepsFoldersAndFilesOfTheTypeSortedByteWise)
{
    const std::string d = folder.app + "mix/";
    for (const char* f : {"b.acf", "A.ACF", "c.txt", ".hidden.acf", "grass.bmp", "grass_C1.bmp", "grass_c4.BMP",
                          "sand.png", "readme", "x.obj"})
        folder.write("app/mix/" + std::string(f), "x");
    fs::create_directories(d + "sub-dir");
    fs::create_directories(d + "pack.acf");
    fs::create_directories(d + ".git");

    struct Case { int type; Names want; };
    const Case cases[] = {
        {4, {"A.ACF", "b.acf", "pack.acf", "sub-dir"}},
        {1, {"pack.acf", "sub-dir"}},
        {0, {"A.ACF", "b.acf", "c.txt", "grass.bmp", "grass_C1.bmp", "grass_c4.BMP", "pack.acf", "readme", "sand.png",
             "sub-dir", "x.obj"}},
        {18, {"grass.bmp", "pack.acf", "sand.png", "sub-dir"}},          // the border masks are hidden
        {16, {"grass.bmp", "grass_C1.bmp", "grass_c4.BMP", "pack.acf", "sand.png", "sub-dir"}},
    };
    for (const Case& c : cases) {
        const int n = list_at("mix/", c.type);
        EXPECT_EQ(listed(n), c.want) << "type " << c.type;
        EXPECT_EQ(g_file[n], "") << "type " << c.type << ": a refused name once stayed after the listing";
    }
    list_at("mix/", 4);
    EXPECT_EQ(g_file_type[0], 4);
    EXPECT_EQ(g_file_type[2], 1) << "a folder stays a folder whatever its name ends in";
    EXPECT_EQ(g_path[3], app + "mix/sub-dir/");
    EXPECT_EQ(g_path[0], app + "mix/A.ACF");

    EXPECT_EQ(list_at("Output:logbooks:", 8), 4) << "':' separators below the application folder";
    EXPECT_EQ(listed(4), (Names{"A log.TXT", "Flights-2026", "b log.txt", "zeta"}));
    EXPECT_EQ(list_at("missing/", 0), 0);
    EXPECT_EQ(list_at("mix/b.acf/", 0), 0) << "a file is no folder: nothing listed";
    EXPECT_EQ(g_file[0], "") << "the previous listing is cleared";

    // More than 1,000: the first 1,000 met are kept, then sorted.
    for (int i = 0; i < 1005; i++) folder.write("app/many/f" + std::to_string(10000 + i) + ".acf", "");
    const int n = list_at("many/", 4);
    EXPECT_EQ(n, 1000);
    for (int i = 1; i < n; i++) ASSERT_LT(g_file[i - 1], g_file[i]) << i;

    // Entries whose full path cannot fit the 500-byte paths are left out.
    const std::string deep = std::string(200, 'd') + "/" + std::string(200, 'e') + "/";
    folder.write("app/" + deep + "short.acf", "");
    folder.write("app/" + deep + std::string(80, 'n') + ".acf", "");
    EXPECT_EQ(listed(list_at(deep, 4)), Names{"short.acf"});

    EXPECT_EXIT({
        TIN_dump_error_log_at_exit();
        snprintf(wrk_path, sizeof wrk_path, "%sAircraft", app.c_str());
        opensave_getitems(4);
    }, ::testing::ExitedWithCode(1),
       "Working path does not appear to be a directory!\nThis is not consistent with my labelling practices!\n"
       "I need to end all paths with the directory indicator!\nSee the instrument-check in Hullwright for example.\n");
}

TEST_F(Dialog, SaveByEnterAppendsTheExtensionInTheFolderMovedInto)
{
    char file[500] = "start", path[500] = "";
    steps = {
        [&] {
            EXPECT_EQ(mnw.top_win, 999);
            EXPECT_EQ(std::string(wrk_path), app + "Output/logbooks/") << "logbooks start in their folder";
            EXPECT_EQ(listed(4), (Names{"A log.TXT", "Flights-2026", "b log.txt", "zeta"}));
            EXPECT_STREQ(g_cs_input, "start");
            click_at(100, 190);   // one row above the middle (entry 2): the folder
        },
        [&] {
            EXPECT_EQ(std::string(wrk_path), app + "Output/logbooks/Flights-2026/");
            folder.write("app/Output/logbooks/Flights-2026/new.txt", "x");
        },
        [&] {
            EXPECT_EQ(g_file[0], "new.txt") << "the listing follows the disk";
            for (int i = 0; i < 5; i++) TIN_key(SDLK_BACKSPACE);
            type("trip");
            TIN_key(SDLK_RETURN);
        },
    };
    EXPECT_EQ(dialog_opensave(999, 8, file, path), 1);
    EXPECT_EQ(step_at, 3u);
    EXPECT_STREQ(file, "trip.TXT");
    EXPECT_EQ(std::string(path), app + "Output/logbooks/Flights-2026/trip.TXT");
    EXPECT_EQ(mnw.top_win, 5) << "the screen that was open comes back";

    ASSERT_EQ(ouf_open(path, 8, 1), 1);
    ouf << "logbook\n";
    ouf.close();
    EXPECT_TRUE(folder.exists("app/Output/logbooks/Flights-2026/trip.txt")) << "the stream layer stores .txt";
}

TEST_F(Dialog, SaveKeepsThirtyCharactersAndRefusesUnsafeNames)
{
    char file[500] = "", path[500] = "";
    BTN_set_quad_hook(count_alert_quads);
    const std::string deep = std::string(230, 'd') + "/" + std::string(230, 'e') + "/";
    fs::create_directories(folder.app + deep);
    int shown_before = 0;
    // Each refused name: set as typed, Enter, then the next frame checks the refusal.
    auto refuse = [&](const char* typed) {
        return std::vector<std::function<void()>>{
            [&, typed] {
                snprintf(g_cs_input, sizeof g_cs_input, "%s", typed);
                shown_before = alerts_drawn;
                TIN_key(SDLK_RETURN);
            },
            [&, typed] {
                EXPECT_EQ(mnw.top_win, 999) << typed;
                EXPECT_GT(alerts_drawn, shown_before) << "a message for " << typed;
            }};
    };
    steps = {[&] { type("abcdefghijklmnopqrstuvwxyzabcdefghi"); },
             [&] { EXPECT_EQ(std::string(g_cs_input), "abcdefghijklmnopqrstuvwxyzabcd") << "the first 30 stay"; }};
    for (const char* bad : {"../escape", "a/b", "a:b", "a\\b", "tab\there", "x..y", ""})
        for (auto& s : refuse(bad)) steps.push_back(s);
    steps.push_back([&] { snprintf(wrk_path, sizeof wrk_path, "%s%s", app.c_str(), deep.c_str()); });
    for (auto& s : refuse("a name that cannot fit")) steps.push_back(s);

    EXPECT_EQ(dialog_opensave(999, 8, file, path), 0) << "cancelled in the end";
    EXPECT_EQ(step_at, steps.size());
    EXPECT_STREQ(file, "");
    EXPECT_STREQ(path, "");
    EXPECT_EQ(mnw.top_win, 5);
    for (auto& e : fs::recursive_directory_iterator(folder.root))
        EXPECT_EQ(e.path().filename().string().find("escape"), std::string::npos) << e.path();
}

TEST_F(Dialog, OpenMovesThroughTheFolderChoiceAndPicksByEnter)
{
    char file[500] = "", path[500] = "";
    const float box_x = 341.0f / 2 + 10, box_y = 441;
    auto item_centre = [](int v) {
        return std::pair<float, float>{mnw.itemx1[MNW_MENUS - 1][v] + 5, mnw.itemy1[MNW_MENUS - 1][v] + 6};
    };
    auto items = [] {
        Names v;
        for (int i = 0; i < 5 && mnw.item_name[MNW_MENUS - 1][i][0]; i++) v.push_back(mnw.item_name[MNW_MENUS - 1][i]);
        return v;
    };
    steps = {
        [&] {
            EXPECT_EQ(std::string(wrk_path), app + "Aircraft/");
            EXPECT_EQ(listed(3), (Names{"Larkspur.acf", "Other.acf", "Rizuz-Izize"}));
            click_at(box_x, box_y);
        },
        [&] {
            ASSERT_EQ(mnw.menu_up, MNW_MENUS - 1);
            EXPECT_EQ(items(), (Names{"Aerodeck folder", "Aircraft", "Rizuz Izize"})) << "'-' shows as a blank";
            const auto c = item_centre(2);
            click_at(c.first, c.second);
        },
        [&] {
            EXPECT_EQ(std::string(wrk_path), app + "Aircraft/Rizuz-Izize/") << "the dashed folder itself";
            TIN_key(SDLK_RETURN);
        },
        [&] {
            EXPECT_EQ(mnw.top_win, 998) << "Enter on an empty list does nothing";
            EXPECT_EQ(std::string(wrk_path), app + "Aircraft/Rizuz-Izize/");
            EXPECT_EQ(g_file[0], "") << "an empty folder lists nothing";
            click_at(box_x, box_y);
        },
        [&] {
            EXPECT_EQ(items(), (Names{"Aerodeck folder", "Aircraft", "Rizuz Izize"})) << "the path's components";
            const auto c = item_centre(1);
            click_at(c.first, c.second);
        },
        [&] {
            EXPECT_EQ(std::string(wrk_path), app + "Aircraft/");
            TIN_key(SDLK_RETURN);
        },
    };
    EXPECT_EQ(dialog_opensave(998, 4, file, path), 1);
    EXPECT_EQ(step_at, steps.size());
    EXPECT_STREQ(file, "Other.acf") << "the middle entry was selected";
    EXPECT_EQ(std::string(path), app + "Aircraft/Other.acf");
    EXPECT_EQ(mnw.top_win, 5);
}

TEST_F(Dialog, StartFolderByTypeAndCancel)
{
    struct Case { int type; const char* package; std::string want; };
    const std::string pack = app + "Custom Scenery:Desert Pack:";
    const Case cases[] = {
        {4, "", app + "Aircraft/"},
        {6, "", app + "Output/situations/"},
        {7, "", app + "Output/movies/"},
        {9, "", app + "Output/FMS plans/"},
        {5, pack.c_str(), app + "Custom Scenery/Desert Pack/custom objects/"},
        {18, pack.c_str(), app + "Custom Scenery/Desert Pack/custom terrain textures/"},
        {5, "", app + "Output/"},   // no package: where the last listing was
        {0, "", app + "Output/"},
    };
    for (const Case& c : cases) {
        snprintf(wrk_path, sizeof wrk_path, "%sOutput/", app.c_str());
        snprintf(env.custom_scene_path, sizeof env.custom_scene_path, "%s", c.package);
        std::string seen;
        steps = {[&] { seen = wrk_path; }};
        step_at = 0;
        dialog_frames = 0;
        char file[500] = "keep", path[500] = "also";
        EXPECT_EQ(dialog_opensave(998, c.type, file, path), 0) << c.type;
        EXPECT_EQ(seen, c.want) << c.type << " " << c.package;
        EXPECT_STREQ(file, "keep") << "a cancel changes nothing";
        EXPECT_STREQ(path, "also");
        EXPECT_EQ(mnw.top_win, 5);
    }
    env.custom_scene_path[0] = 0;
}

TEST_F(Dialog, FileChooserRunsTheDialogAndShowsThePick)
{
    char file[500] = "none", path[500] = "";
    int chose = 0, frames = 0;
    MACIBM_startwind(16, "test");   // full window: origin 0, 0
    static int* chose_p;
    static char *file_p, *path_p;
    chose_p = &chose;
    file_p = file;
    path_p = path;
    test_update_hook = [] { *chose_p += BTN_select_file(200, 400, file_p, path_p, 4, 998, "Aircraft|{ Pick one"); };
    steps = {[] { TIN_key(SDLK_RETURN); }};
    TIN_down(183, 403);   // the folder button
    TIN_up(183, 403);
    while (frames++ < 5) MACIBM_event_proc();
    test_update_hook = nullptr;
    EXPECT_EQ(chose, 1);
    EXPECT_STREQ(file, "Other.acf");
    EXPECT_EQ(std::string(path), app + "Aircraft/Other.acf");
    EXPECT_EQ(mnw.top_win, 16);
}

TEST_F(Dialog, FolderChoiceTakesAnyFolderNamesAndAtMostAHundredItems)
{
    // A '|' would be fatal in a choice list, and so would a 101st item: folders on disk
    // must never end the program.
    fs::create_directories(folder.app + "Output/FMS plans/0|pipe");
    for (int i = 0; i < 150; i++) {
        const char name[3] = {(char)('a' + i / 26), (char)('a' + i % 26), 0};
        fs::create_directories(folder.app + "Output/FMS plans/" + name);
    }
    char file[500] = "", path[500] = "";
    int items = 0;
    bool pipe_shown = false;
    steps = {
        [&] { click_at(341.0f / 2 + 10, 441); },
        [&] {
            ASSERT_EQ(mnw.menu_up, MNW_MENUS - 1);
            for (int i = 0; i < MNW_ITEMS; i++)
                if (mnw.item_name[MNW_MENUS - 1][i][0]) {
                    items++;
                    if (strcmp(mnw.item_name[MNW_MENUS - 1][i], "0 pipe") == 0) pipe_shown = true;
                }
            g_done = 1;   // the window closes while the dialog is up
        },
    };
    EXPECT_EQ(dialog_opensave(998, 9, file, path), 0) << "a quit ends the dialog";
    g_done = 0;
    EXPECT_EQ(step_at, steps.size());
    EXPECT_EQ(mnw.top_win, 998) << "nothing is reopened on the way out";
    EXPECT_EQ(items, 100) << "154 folders and components, 100 items";
    EXPECT_TRUE(pipe_shown) << "'|' shows as a blank";
}
