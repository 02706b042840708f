// Each program's own entry and menu handler: the settings its shut-down writes come back
// at the next start, and menu code 0 opens the about box. The editors once never read
// their preferences at their entry, so every shut-down wrote zeros over them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <cstring>
#include <string>
#include <thread>
#include "graphics2d/btn_record.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/platform/platform.h"
#include "shell/prefs.h"
#include "shell/startup.h"
#include "shell/trace.h"
#include "shell/window.h"
#include "tests/shell/app_fixture.h"
#include "tests/sim/sim_fixture.h"

// The simulator and the aircraft editor need the aircraft and airfoils beside the resources.
struct EditorFolder : AppFolder {
    EditorFolder() { for (const char* sub : {"Aircraft", "Airfoils"}) share(sub); }
};
// The briefing program starts only with weather to brief from.
struct BriefingFolder : AppFolder {
    BriefingFolder() { write("app/METAR.rwx", "KSBD 121753Z 24015KT 10SM 12/10 A2992\n"); }
};
using Folder = std::conditional_t<APP_IS_SIM, SimFolder, std::conditional_t<APP_KIND == PROG_HULLWRIGHT, EditorFolder,
               std::conditional_t<APP_KIND == PROG_DOVEDOZ, BriefingFolder, AppFolder>>>;

static const std::string gen_file =
    std::string("app/Resources/Preferences/Aerodeck 7 ") + (APP_KIND == PROG_DOVEDOZ ? "Skyvale" : APP_NAME) + ".prf";

static void (*while_running)();   // the user's changes, made once the start-up is done

// The world editor sets its defaults and reads its settings after the shell's start-up:
// its changes are made as the quit saves them, still while it runs.
static const char* const change_step = APP_KIND == PROG_TERRAMOLD ? "handle_prefs: write 1" : "init: done";

static void quit_once_started(const char* step)
{
    if (strcmp(step, change_step) == 0 && while_running) while_running();
    if (strcmp(step, "init: done") == 0) PLAT_post_msg(PLAT_MSG_QUIT);   // the window manager's close: a normal quit
}

// One run of the program through its own entry, as its main would start it.
static int run_program(void (*changes)())
{
    while_running = changes;
    shell_trace_hook = quit_once_started;
    const int status = WinMain(nullptr, nullptr, const_cast<char*>(""), 1);
    shell_trace_hook = nullptr;
    return status;
}

static unsigned char* set_bytes() { return reinterpret_cast<unsigned char*>(&set); }

// The world editor's map tab, a named field of its record; null in the other programs.
template <class S> static int32_t* tm_tab(S& s)
{
    if constexpr (is_tm_set<S>) return &s.mainW_tab;
    else return nullptr;
}

// The aircraft editor's nacelle tab; a dummy in the other programs.
template <class S> static int32_t& hw_tab(S& s)
{
    static int32_t none;
    if constexpr (is_hw_set_v<S>) return s.naceW_tab;
    else return none;
}

// A few settings of each program, set or checked.
static void change_settings()
{
    if constexpr (APP_KIND == PROG_HULLWRIGHT) {
        // The editor reopens the aircraft its preferences name, seen as it was left.
        hw_tab(set) = 3;
        set_bytes()[sizeof set - 1] = 0x5A;
        snprintf(veh[0].name, sizeof veh[0].name, "Larkspur 160.acf");
        snprintf(veh[0].path, sizeof veh[0].path, "%sAircraft:Rizuz Izize:Larkspur 160:Larkspur 160.acf", app_path);
        flt[0].psi = 123.0f;
    } else if constexpr (APP_KIND == PROG_TERRAMOLD) {
        *tm_tab(set) = 2;   // the airport and navaid modes move the tile to their selection
        env.planet = 1;
        env.lat_sou = 47.0f;
        env.lon_wes = -123.0f;
    } else if constexpr (APP_KIND == PROG_WINGCASTER) {
        set_bytes()[0] = 1;                   // full_range
        set_bytes()[sizeof set - 1] = 0x5A;   // the last byte of C_path: cut off when read
    }
}

// This test program's own file, to start it again.
static std::string own_program_file()
{
    char p[4096];
    const ssize_t n = readlink("/proc/self/exe", p, sizeof p - 1);
    return n > 0 ? std::string(p, (size_t)n) : std::string();
}

static void expect_settings()
{
    if constexpr (APP_KIND == PROG_HULLWRIGHT) {
        EXPECT_EQ(hw_tab(set), 3);
        EXPECT_EQ(set_bytes()[sizeof set - 1], 0x5A);
        EXPECT_STREQ(veh[0].name, "Larkspur 160.acf");
        EXPECT_GT(veh[0].Vne_kts, 100.0f) << "the aircraft itself was read";
        EXPECT_EQ(flt[0].psi, 123.0f);
    } else if constexpr (APP_KIND == PROG_TERRAMOLD) {
        EXPECT_EQ(*tm_tab(set), 2);
        EXPECT_EQ(env.planet, 1);
        EXPECT_LT(con.planet_rad, 4e6f) << "the planet the settings name is made current: Mars";
        EXPECT_EQ(env.lat_sou, 47.0f);
        EXPECT_EQ(env.lon_wes, -123.0f);
    } else if constexpr (APP_KIND == PROG_WINGCASTER) {
        EXPECT_EQ(set_bytes()[0], 1);
        EXPECT_EQ(set_bytes()[sizeof set - 1], 0) << "a name is terminated within its 500 bytes";
    }
}

// A start is once per process: the second start runs this program again, in the same
// application folder, as the case below.
static const char* const AGAIN_ENV = "AERODECK_ENTRY_AGAIN";

TEST(Entry, SettingsSurviveAQuitAndTheNextStart)
{
    Folder folder;
    if constexpr (APP_KIND == PROG_DOVEDOZ) {
        // Without a weather file it reads the simulator's file, and never writes it.
        std::remove((folder.app + "METAR.rwx").c_str());
        std::string bytes((size_t)PREF_file_bytes(PREF_GENERAL), '\0');
        const int32_t version = 740;
        bytes[0] = 'i';
        memcpy(&bytes[1], &version, 4);
        memcpy(&bytes[5], "Mine.acf", 8);
        memcpy(&bytes[5 + 1000], "KSEA", 4);
        memcpy(&bytes[5 + 1005], "Ada", 3);
        folder.write(gen_file, bytes);
        ASSERT_EQ(run_program(nullptr), 0);
        EXPECT_STREQ(veh[0].name, "Mine.acf");
        EXPECT_STREQ(msc.apt_id_str, "KSEA");
        EXPECT_STREQ(msc.log_pilot, "Ada");
        EXPECT_TRUE(folder.read(gen_file) == bytes) << "the simulator's file is left as it was";
        return;
    }
    ASSERT_EQ(run_program(change_settings), 0);
    const std::string saved = folder.read(gen_file);
    ASSERT_EQ((long)saved.size(), PREF_file_bytes(PREF_GENERAL));
    if constexpr (APP_KIND == PROG_HULLWRIGHT || APP_KIND == PROG_WINGCASTER) {
        EXPECT_EQ((unsigned char)saved[5 + sizeof set - 1], 0x5A) << "the record follows the 5-byte header";
    }
    const std::string again = "cd '" + folder.root + "' && " + AGAIN_ENV + "='" + folder.root + "' '" +
                              own_program_file() + "' --gtest_filter=Entry.StartsAgain > again.txt 2>&1";
    const int rc = std::system(again.c_str());
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << folder.read("again.txt");
    EXPECT_NE(folder.read("again.txt").find("[       OK ] Entry.StartsAgain"), std::string::npos) << folder.read("again.txt");
    EXPECT_EQ((long)folder.read(gen_file).size(), PREF_file_bytes(PREF_GENERAL));
}

// The second start of the case above; on its own it has nothing to start from.
TEST(Entry, StartsAgain)
{
    const char* root = getenv(AGAIN_ENV);
    if (!root || APP_KIND == PROG_DOVEDOZ) GTEST_SKIP() << "run by Entry.SettingsSurviveAQuitAndTheNextStart";
    const std::string app = std::string(root) + "/app/";
    PLAT_set_module_path((app + "Program").c_str());
    ASSERT_EQ(run_program(nullptr), 0);
    expect_settings();
}

TEST(Menu, CodeZeroOpensTheAboutBox)
{
    Folder folder;
    testing::internal::CaptureStderr();
    APPLICATION_handlemenu(0);   // before the window: the system's message box
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("Aerodeck 7.41"), std::string::npos) << shown;

    MACIBM_init();
    MACIBM_startwind(5, "test");
    BTN_rec_start();
    APPLICATION_handlemenu(0);   // over a screen: the box answers itself and the screen comes back
    BTN_rec_stop();
    btn_rec_struct ok;
    EXPECT_EQ(BTN_rec_find(mnw.text[602], &ok), 1) << "the about box drew its button";
    EXPECT_EQ(mnw.top_win, 5);
}

// The window manager's close or SIGTERM, delivered when the start-up reaches a step.
static const char* quit_step;
static bool quit_by_signal;

static void quit_at_step(const char* step)
{
    if (strcmp(step, quit_step) != 0) return;
    if (quit_by_signal) raise(SIGTERM);
    else PLAT_push_close();
}

// Dovedoz's first start sat in the language chooser, deaf to the window manager's close
// and to SIGTERM, until it was killed: every program ends as a normal quit on either, while
// its first start's question waits for an answer and once it runs.
TEST(Entry, QuitsOnSigtermAndOnTheWindowsClose)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case { const char* what; const char* step; bool signal, answered; };
    const Case cases[] = {
        {"SIGTERM in the language chooser", "init: language", true, false},
        {"close in the language chooser", "init: language", false, false},
        {"SIGTERM once started", "init: done", true, true},
        {"close once started", "init: done", false, true},
    };
    for (const Case& c : cases) {
        Folder folder;
        EXPECT_EXIT(
            {
                alarm(60);   // a program deaf to the quit fails the case rather than the run
                if (!c.answered) unsetenv("AERODECK_AUTOANSWER");
                quit_step = c.step;
                quit_by_signal = c.signal;
                shell_trace_hook = quit_at_step;
                const int status = WinMain(nullptr, nullptr, const_cast<char*>(""), 1);
                // A normal quit writes the preferences.
                exit(status == 0 && folder.exists("app/Resources/Preferences/Aerodeck 7 Resolution.prf") ? 0 : 3);
            },
            testing::ExitedWithCode(0), "")
            << c.what;
    }
}

// ---- a window at rest ----

static struct {
    int idle = -1, after_click = -1;   // frames shown in 5 s of rest, and after a click
    int screen = -1;                   // the simulator's screen over its paused flight
} rest_counts;

static const char* user_step = "";   // the start-up step the user comes in at

static void push_event(SDL_Event e) { SDL_PushEvent(&e); }

static void push_click(int x, int y)
{
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(PLAT_sdl_window()));
        push_event(e);
    }
}

// A click at window position (x, y), y upward, as the shell maps the pointer.
static void click_at(float x, float y)
{
    push_click((int)((x + mnw.win_x + mnw.x_off) * mnw.xy_scale), (int)(mnw.y_res_now - (y + mnw.win_y) * mnw.xy_scale));
}

// Waits (up to the tenths of a second given, polling) until the program shows what the
// user waits for: a loaded runner may take seconds over a step.
template <class Seen> static bool wait_for(Seen seen, int tenths = 600)
{
    using namespace std::chrono_literals;
    for (int waited = 0; !seen() && waited < tenths; waited++) std::this_thread::sleep_for(100ms);
    return seen();
}

// The menu item of this code, by the menu's title in the bar and then the item.
static void pick_menu_item(int code)
{
    const int m = code / 300, i = code % 300;
    click_at(0.5f * (mnw.menux1[m] + mnw.menux2[m]), 0.5f * (mnw.menuy1[m] + mnw.menuy2[m]));
    wait_for([&] { return mnw.menu_up == m; }, 50);
    click_at(0.5f * (mnw.itemx1[m][i] + mnw.itemx2[m][i]), 0.5f * (mnw.itemy1[m][i] + mnw.itemy2[m][i]));
    wait_for([] { return mnw.menu_up == -1; }, 50);
}

// The user, beside the running program: leaves it alone until it settles (a second
// without a frame), counts the frames it shows for 5 s while the pointer crosses its
// edge, clicks once and closes it. In the simulator the flight is paused first and a
// screen opened over it.
static void user_at_rest()
{
    using namespace std::chrono_literals;
    rest_counts = {};
    if (APP_IS_SIM && strcmp(user_step, "init: done") == 0) {
        std::this_thread::sleep_for(2s);
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = (unsigned char)mnw.key[0];
            e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
            push_event(e);
        }
        wait_for([] { return mnw.paused == 1; }, 200);
        // Settings, Date & Time; picked again, as a user would, when a loaded start-up
        // let the first pick pass unseen
        for (int tries = 0; tries < 3 && mnw.top_win == 0; tries++) {
            pick_menu_item(903);
            wait_for([] { return mnw.top_win != 0; }, 100);
        }
        rest_counts.screen = mnw.top_win;
    }
    int seen = PLAT_frames_shown();
    for (int quiet = 0, waited = 0; quiet < 10 && waited < 300; waited++) {
        std::this_thread::sleep_for(100ms);
        const int now = PLAT_frames_shown();
        quiet = now == seen ? quiet + 1 : 0;
        seen = now;
    }
    const int f0 = PLAT_frames_shown();
    // The pointer passing in and out over the window's edge: crossings the program has
    // nothing to draw for.
    const Uint32 window = SDL_GetWindowID(static_cast<SDL_Window*>(PLAT_sdl_window()));
    for (int i = 0; i < 10; i++) {
        std::this_thread::sleep_for(500ms);
        for (Uint8 crossing : {SDL_WINDOWEVENT_ENTER, SDL_WINDOWEVENT_LEAVE}) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = crossing;
            e.window.windowID = window;
            push_event(e);
        }
    }
    const int f1 = PLAT_frames_shown();
    push_click(512, 384);
    wait_for([&] { return PLAT_frames_shown() > f1; }, 100);
    rest_counts.idle = f1 - f0;
    rest_counts.after_click = PLAT_frames_shown() - f1;
    PLAT_push_close();
}

static std::thread user;
static void start_user(const char* step)
{
    if (strcmp(step, user_step) == 0 && !user.joinable()) user = std::thread(user_at_rest);
}

// One start of the program, paced as a user's program runs, with the user beside it
// from the start-up step on.
static int run_at_rest(const char* step)
{
    setenv("AERODECK_NO_PACING", "0", 1);
    alarm(180);
    user_step = step;
    shell_trace_hook = start_user;
    const int status = WinMain(nullptr, nullptr, const_cast<char*>(""), 1);
    shell_trace_hook = nullptr;
    if (user.joinable()) user.join();
    alarm(0);
    return status;
}

// With nothing new to show the window waits for input: a few frames in 5 s of rest, and
// a click is drawn at once.
TEST(Entry, AnIdleWindowRestsAndAClickIsDrawn)
{
    Folder folder;
    EXPECT_EQ(run_at_rest("init: done"), 0);
    if constexpr (APP_IS_SIM) {
        EXPECT_EQ(mnw.paused, 1);
        EXPECT_EQ(rest_counts.screen, 5) << "the date and time screen";
    }
    EXPECT_GE(rest_counts.idle, 0) << "the user's thread ran";
    EXPECT_LE(rest_counts.idle, 4) << "frames in 5 s at rest";
    EXPECT_GE(rest_counts.after_click, 1) << "frames after a click";
}

// The first start's language chooser waits for its answer the same way.
TEST(Entry, TheLanguageChooserRestsAndAClickIsDrawn)
{
    Folder folder;
    unsetenv("AERODECK_AUTOANSWER");   // nobody answers it for the user
    EXPECT_EQ(run_at_rest("init: language"), 0);
    setenv("AERODECK_AUTOANSWER", "1", 1);
    EXPECT_GE(rest_counts.idle, 0) << "the user's thread ran";
    EXPECT_LE(rest_counts.idle, 4) << "frames in 5 s at rest";
    EXPECT_GE(rest_counts.after_click, 1) << "frames after a click";
}
