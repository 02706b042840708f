// Start-up, frames, screen opening and shut-down of one program, in a prepared
// application folder under Xvfb. Built once per program.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>

#include "graphics2d/draw2d.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/gl_state.h"
#include "shell/mapped_file.h"
#include "shell/platform/platform.h"
#include "shell/prefs.h"
#include "shell/startup.h"
#include "shell/trace.h"
#include "shell/window.h"
#include "tests/graphics2d/unseen.h"
#include "tests/render/unseen_world.h"
#include "tests/shell/app_fixture.h"
#include "tests/shell/test_callbacks.h"

// Drives one whole program through its life and checks what it leaves in globals, files and logs.
// A case usually calls MACIBM_init, then MACIBM_event_proc once per frame, and MACIBM_finishup
// where shut-down matters, reading results from mnw, g_done and the prepared folder. The trace
// hook collects the routines' own notes in steps, and fake_clock lets timing cases choose how long
// a frame lasts. APP_IS_SIM and APP_KIND select the expectations for the program being built.
// Fatal ends run in a child process, whose files the parent can read afterwards.
static std::vector<std::string> steps;
static void record(const char* s) { steps.push_back(s); }

// Relative to the folder that holds app/, as AppFolder's read, write and exists take it.
// folder.app already names app/ with its trailing slash, so paths built from it start at
// Resources.
static const char* res_file = "app/Resources/Preferences/Aerodeck 7 Resolution.prf";

// In seconds, and moved only by the cases. SetUp does not reset it, so a case that installs
// fake_clock gives it a start value first.
static double fake_now;
static double fake_clock() { return fake_now; }

// GoogleTest builds a new fixture for each case, so every case gets its own folder, while mnw,
// g_done and the other globals carry over within the process.
class Program : public ::testing::Test {
protected:
    AppFolder folder;
    const UnseenWorld world;   // no case draws the world
    void SetUp() override
    {
        // The fast style forks and runs the statement straight in the child, which therefore
        // starts with the files and globals the case has prepared so far.
        GTEST_FLAG_SET(death_test_style, "fast");
        steps.clear();
        shell_trace_hook = record;
    }
    void TearDown() override
    {
        // The hook and the clock outlast the fixture. Left installed, a case without a clock of
        // its own would run on the standing fake_now of an earlier one.
        shell_trace_hook = nullptr;
        PLAT_set_clock(nullptr);
    }
    // Runs at most n frames: a frame that sets g_done is the last, so fewer may run than asked.
    static void frames(int n)
    {
        for (int i = 0; i < n && !g_done; i++) MACIBM_event_proc();
    }
};

TEST_F(Program, StartsRunsFramesAndShutsDownInOrder)
{
    MACIBM_init();
    EXPECT_EQ(mnw.top_win, -1);
    EXPECT_EQ(g_OGL_inited, 1);
    EXPECT_EQ(mnw.lang, 0) << "no language was ever chosen: the chooser takes the first";

    const std::string err = folder.read("Error.out");
    // Only found_opengl_12 and found_mul_tex must be 1. The other findings are checked by label
    // alone, because their values depend on the graphics driver.
    for (const char* label : {"OpenGL Situation:\n", "OpenGL Vendor    :", "OpenGL Render    :", "OpenGL Version   :",
                              "OpenGL Extensions:GL_", "found_opengl_12  :1", "found_clamp_SGI  :", "found_clamp_ARB  :",
                              "found_mul_tex    :1", "found_env_add    :", "found_dis_fog    :", "num_tex_units    :",
                              "max_iso_filtering:", "max texture size :"})
        EXPECT_NE(err.find(label), std::string::npos) << label;
    // Checks both ways: the simulator must write this file and the other programs must not.
    EXPECT_EQ(folder.exists("Skyvale.out"), APP_IS_SIM);
    EXPECT_TRUE(folder.exists("Data.out"));

    frames(5);
    EXPECT_EQ(mnw.top_win, 0);
    EXPECT_EQ(test_update_calls, 5);
    EXPECT_EQ(mnw.first_totl_cycle, 0);

    // Drops the notes of start-up and the five frames, so that the exact comparison below sees the
    // shut-down alone.
    steps.clear();
    g_done = 1;
    MACIBM_finishup(1);
    // Each routine notes its own call: the order is the calls', not labels beside them.
    std::vector<std::string> want = {"THREAD_Cleanup", "MOV_close", "handle_prefs: write 0"};
    // The list is compared whole, so an extra, missing or swapped call fails. A simulator build of
    // a kind other than PROG_DOVEDOZ expects ten notes; PROG_DOVEDOZ without APP_IS_SIM expects
    // four.
    if (APP_KIND != PROG_DOVEDOZ) want.push_back("handle_prefs: write 1");
    if (APP_IS_SIM) want.insert(want.end(), {"SVPShutdownPlugins", "close_hardware_out"});
    want.push_back("MACIBM_setres(0)");
    if (APP_IS_SIM) want.insert(want.end(), {"NET_close", "JOY_close", "SOUND_close"});
    EXPECT_EQ(steps, want);
    EXPECT_FALSE(xer.is_open()) << "the logs are closed last";
}

TEST_F(Program, FirstStartWritesTheResolutionPreferences)
{
    EXPECT_FALSE(folder.exists(res_file));
    MACIBM_init();
    MACIBM_finishup(1);
    EXPECT_EQ(folder.read(res_file),
              "I\n740 version\n  1024   768    32     1     0     1    0.020000    0.020000");
}

TEST_F(Program, ScreensOpenCentredWithTheirTitlesAndSizes)
{
    MACIBM_init();
    // The titles are looked up in mnw.text when a screen opens, so the lines must be filled before
    // MACIBM_startwind.
    snprintf(mnw.text[600], sizeof mnw.text[600], "Alert title");
    snprintf(mnw.text[352], sizeof mnw.text[352], "Weight title");
    struct Case { int screen; const char* title; float dx, dy, x, y; };
    // Positions centre the window in the 1024 by 768 logical area: (1024 - 400) / 2 = 312 and (768
    // - 220) / 2 = 274.
    std::vector<Case> cases = {{996, "Alert title", 400, 220, 312, 274}};
    if (APP_IS_SIM) {
        cases.push_back({10, "Weight title", 620, 306, 202, 231});
        cases.push_back({13, "Flight Data Recorder", 1020, 750, 2, 9});
        cases.push_back({0, "", 1024, 768, 0, 0});
        cases.push_back({22, "", 1024, 768, 0, 0});
    } else if (APP_KIND == PROG_HULLWRIGHT) {
        // An odd width leaves half a unit: (1024 - 417) / 2 = 303.5, which is expected as the
        // whole number 304.
        cases.push_back({605, "Weight title", 417, 466, 304, 151});
        snprintf(mnw.text[351], sizeof mnw.text[351], "Panel title");
        cases.push_back({602, "Panel title", 1024, 768, 0, 0});   // full window, titled by line 351
    } else {
        cases.push_back({10, "", 1024, 768, 0, 0});
    }
    for (const Case& c : cases) {
        // Stale values are planted before each opening; otherwise the checks for 0 and -1 could
        // pass on what the previous screen left.
        mnw.mouse_clicked = 1;
        mnw.entry_field = 3;
        MACIBM_startwind(c.screen, "from test");
        EXPECT_EQ(mnw.top_win, c.screen);
        EXPECT_STREQ(mnw.win_name, c.title) << c.screen;
        EXPECT_EQ(mnw.win_dx, c.dx) << c.screen;
        EXPECT_EQ(mnw.win_dy, c.dy) << c.screen;
        EXPECT_EQ(mnw.win_x, c.x) << c.screen;
        EXPECT_EQ(mnw.win_y, c.y) << c.screen;
        EXPECT_EQ(mnw.mouse_clicked, 0) << "a click that opens a screen is not taken by it";
        EXPECT_EQ(mnw.entry_field, -1);
        EXPECT_EQ(mnw.menu_up, -1);
    }
}

// Runs frames 1/fps apart; returns the period after the adaptation at the next
// tenth frame, having put it at 0.02 right after the previous one.
static float period_after_ten_frames(float fps, bool flying)
{
    // top_win decides which counter and period a frame works on: 0 is flying, 5 an interface
    // screen. It is set again after every frame because a frame may change the open screen.
    mnw.top_win = flying ? 0 : 5;
    // Settle on a tenth frame, then start from 0.02.
    int32_t& cntr = flying ? mnw.cntr_FM : mnw.cntr_UI;
    // Stops one past a tenth frame, for example at 11. The ten measured frames then run to 21 and
    // cross just one adaptation, at 20.
    while (cntr % 10 != 1) { fake_now += 1.0 / fps; MACIBM_event_proc(); mnw.top_win = flying ? 0 : 5; }
    float& prd = flying ? mnw.prd_FM : mnw.prd_UI;
    prd = 0.02f;
    for (int i = 0; i < 10; i++) { fake_now += 1.0 / fps; MACIBM_event_proc(); mnw.top_win = flying ? 0 : 5; }
    return prd;
}

TEST_F(Program, PeriodsFollowTheFrameRateWithinTheirBounds)
{
    fake_now = 100.0;
    // Installed before MACIBM_init, so that the program's start time comes from the same clock as
    // its frames.
    PLAT_set_clock(fake_clock);
    MACIBM_init();
    const Unseen unseen;   // some thousand frames for their periods, not their pixels
    MACIBM_event_proc();

    // Traced for 40 frames a second: a frame lasts 0.025 s, 1.25 times 0.02; the fourth root of
    // 1.25 is 1.05737, and 0.02 times that is 0.0211474.
    struct Case { float fps; float want; };
    // 0.02 s times the fourth root of the ratio of the measured period to it, the ratio
    // bounded to 0.5..1.5
    const Case cases[] = {
        {10, 0.0221336f},   // ratio 5 bounded to 1.5
        {50, 0.02f},        // on time
        {100, 0.0168179f},  // ratio 0.5
        {40, 0.0211474f},   // ratio 1.25
    };
    for (const Case& c : cases) {
        if (APP_IS_SIM) {
            EXPECT_NEAR(period_after_ten_frames(c.fps, true), c.want, 1e-5) << c.fps;
        }
        EXPECT_NEAR(period_after_ten_frames(c.fps, false), c.want, 1e-5) << c.fps;
    }

    // Long runs stay within the bounds.
    mnw.top_win = 0;
    // One-second frames hold the ratio at its bound of 1.5, so each adaptation multiplies by about
    // 1.107. From 0.02 some 14 adaptations, 140 frames, reach 0.08; the rest show that it stops
    // there.
    for (int i = 0; i < 400; i++) { fake_now += 1.0; MACIBM_event_proc(); mnw.top_win = 0; }
    EXPECT_FLOAT_EQ(mnw.prd_FM, 0.08f);
    // Here the ratio stays at 0.5, a factor of about 0.841 per adaptation. Falling from 0.08 to
    // 0.001 takes some 26 of them, well inside 400 frames.
    for (int i = 0; i < 400; i++) { fake_now += 0.00001; MACIBM_event_proc(); mnw.top_win = 0; }
    EXPECT_FLOAT_EQ(mnw.prd_FM, 0.001f);

    // While flying the interface period stands still, and the other way round.
    const float ui = mnw.prd_UI;
    // Thirty frames cross three adaptations, and 0.5 s is far from either period, so a change
    // reaching the wrong one would show.
    for (int i = 0; i < 30; i++) { fake_now += 0.5; MACIBM_event_proc(); mnw.top_win = 0; }
    EXPECT_EQ(mnw.prd_UI, ui);
    const float fm = mnw.prd_FM;
    // top_win is set after the call, so the first of these frames still runs as a flying one.
    // Changing the frame counts above can place a flying adaptation on it and move prd_FM.
    for (int i = 0; i < 30; i++) { fake_now += 0.5; MACIBM_event_proc(); mnw.top_win = 5; }
    EXPECT_EQ(mnw.prd_FM, fm);
}

TEST_F(Program, MouseTimingAndPulses)
{
    fake_now = 10.0;
    PLAT_set_clock(fake_clock);
    MACIBM_init();
    MACIBM_event_proc();   // REAL_time 0: no pulse fires
    EXPECT_EQ(mnw.puff40, 0);
    fake_now += 0.03;
    MACIBM_event_proc();
    fake_now += 0.001;
    MACIBM_event_proc();   // the pulses see the previous frame's REAL_time
    // The pulses saw 0.03 s here, enough for puff40 but not for puff1.
    EXPECT_EQ(mnw.puff40, 1);
    EXPECT_EQ(mnw.puff1, 0);

    struct Press { double gap; int double_click; };
    // The gap runs from press to press: the release comes 0.05 s after the first, and the
    // remaining gap - 0.05 follows. Presses 0.2 s apart make a double click, 0.3 s apart do not.
    for (Press p : {Press{0.3, 0}, Press{0.2, 1}}) {
        PLAT_post_msg(PLAT_MSG_LBUTTONDOWN);
        MACIBM_event_proc();
        PLAT_post_msg(PLAT_MSG_LBUTTONUP);
        fake_now += 0.05;
        MACIBM_event_proc();
        fake_now += p.gap - 0.05;
        PLAT_post_msg(PLAT_MSG_LBUTTONDOWN);
        MACIBM_event_proc();
        EXPECT_EQ(mnw.mouse_double_clicked, p.double_click) << p.gap;
        PLAT_post_msg(PLAT_MSG_LBUTTONUP);
        // A full second passes so that the next round's first press cannot pair with this one.
        fake_now += 1.0;
        MACIBM_event_proc();
    }
    PLAT_post_msg(PLAT_MSG_LBUTTONDOWN);
    MACIBM_event_proc();
    fake_now += 0.3;
    MACIBM_event_proc();
    EXPECT_EQ(mnw.delay_dragging, 1) << "a button held over 0.25 s";
}

// What one start leaves behind must not reach the next in the same process: its window,
// the bindings of its context, its clock and pulses, its screenshot count.
TEST_F(Program, ASecondStartInTheSameProcessBeginsAfresh)
{
    fake_now = 10.0;
    PLAT_set_clock(fake_clock);
    MACIBM_init();
    const Uint32 first_window = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    // Takes the clock two seconds on and lets pulses fire, so that state surviving into the second
    // start would be visible.
    for (int i = 0; i < 20; i++) {
        fake_now += 0.1;
        MACIBM_event_proc();
    }
    OGL_screenshot();
    ASSERT_TRUE(folder.exists("app/screenshot_0.bmp"));
    // Removed so that the name can reappear only if the second start counts from 0 again.
    std::remove((folder.app + "screenshot_0.bmp").c_str());
    OGL_bind(468, 0);   // the cache names the atlas of this context
    MACIBM_finishup(1);

    // A start time kept from the first run would make REAL_time 40 instead of 0.
    fake_now = 50.0;
    MACIBM_init();
    EXPECT_EQ(SDL_GetWindowFromID(first_window), nullptr) << "the first start's window is gone";
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, o_tex[0]) << "the cache names what the new context has bound";
    // Were 468 still remembered from the first context, this bind would be skipped and the width
    // read from another texture.
    OGL_bind(468, 0);
    GLint w = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    EXPECT_EQ(w, 512) << "the interface atlas of this start";
    MACIBM_event_proc();
    EXPECT_FLOAT_EQ(mnw.REAL_time, 0.0f) << "the clock starts with the start";
    EXPECT_EQ(mnw.puff40, 0);
    fake_now += 0.03;
    MACIBM_event_proc();
    fake_now += 0.001;
    MACIBM_event_proc();
    EXPECT_EQ(mnw.puff40, 1) << "the pulses start with it";
    OGL_screenshot();
    EXPECT_TRUE(folder.exists("app/screenshot_0.bmp")) << "the count starts again";
}

// The movie's texture is set up through the binding cache: without the optional blank
// image nothing rebinds after it, and a bind behind the cache's back once sent the
// first paint's background into texture 420.
TEST_F(Program, WithoutTheBlankImageTheBindingCacheStaysTrue)
{
    std::remove((folder.app + "Resources/bitmaps/blank.bmp").c_str());
    MACIBM_init();
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, o_tex[0]) << "the texture bound is the one the cache names";
    frames(3);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, o_tex[0]);
    // The size queries answer for the texture bound at that moment, so the background must be
    // bound through the cache first.
    OGL_bind(480, 0);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(w, 1024) << "the background has its own texture";
    EXPECT_EQ(h, 1024);
}

// The simulator's memory report, in frames with CPU tracking on, counts the mapped files
// that are open (it once printed a constant 0).
TEST_F(Program, MemoryReportCountsTheMappedFiles)
{
    fake_now = 10.0;
    PLAT_set_clock(fake_clock);
    MACIBM_init();
    folder.write("app/mapped.txt", "some bytes");
    const XMappedFile kept((folder.app + "mapped.txt").c_str(), nullptr);
    ASSERT_TRUE(kept.ok());
    // Taken while kept is still mapped. The program may hold mappings of its own, so the expected
    // line uses the live count rather than a fixed 1.
    const int open_now = mapped_files_open.load();
    ASSERT_GE(open_now, 1);
    mnw.track_cpu = 1;
    for (int i = 0; i < 30; i++) {
        fake_now += 0.1;
        MACIBM_event_proc();
    }
    // Pushes buffered log text to disk before Error.out is read back.
    xer.flush();
    const std::string line = "mapd_files =" + std::to_string(open_now) + " (should be 0!)\n";
    if (APP_IS_SIM) {
        EXPECT_NE(folder.read("Error.out").find(line), std::string::npos) << line;
    } else {
        EXPECT_EQ(folder.read("Error.out").find("mapd_files"), std::string::npos) << "the simulator's report";
    }
}

TEST_F(Program, WindowManagerCloseIsANormalQuit)
{
    MACIBM_init();
    frames(2);
    // Posting only queues the message; the next MACIBM_event_proc takes it and sets g_done. The
    // ordinary shut-down then still saves the preferences.
    PLAT_post_msg(PLAT_MSG_QUIT);
    MACIBM_event_proc();
    EXPECT_EQ(g_done, 1);
    MACIBM_finishup(1);
    EXPECT_TRUE(folder.exists(res_file));
}

TEST_F(Program, BadResolutionFileRunsOnSaneValues)
{
    // Good fields are kept and bad ones replaced singly: width 1600 stays, height 10000 becomes
    // 768, colour depth 7 becomes 32, and the fifth number, language 2, and the period 0.03 are
    // taken.
    folder.write(res_file, "I\n740 version\n  1600 10000     7     0     2     1    0.030000    0.020000");
    MACIBM_init();
    EXPECT_EQ(mnw.x_res_now, 1600);
    EXPECT_EQ(mnw.y_res_now, 768);
    EXPECT_EQ(mnw.col_res_now, 32);
    EXPECT_EQ(mnw.lang, 2);
    EXPECT_FLOAT_EQ(mnw.prd_FM, 0.03f);
    // The height limits the scale: 768 / 768 = 1, below 1600 / 1024. The spare width is split
    // evenly, (1600 - 1024) / 2 = 288.
    EXPECT_FLOAT_EQ(mnw.xy_scale, 1.0f);
    EXPECT_FLOAT_EQ(mnw.x_off, 288.0f);
    frames(2);
    EXPECT_EQ(mnw.top_win, 0);
}

TEST_F(Program, ResolutionFileOfAnotherKindIsIgnored)
{
    for (const char* bytes : {"I\n700 version\n  1600  1200    32     1     2     1    0.030000    0.020000",
                              "i\xe4\x02\x00\x00\x40\x06\x00\x00"}) {
        folder.write(res_file, bytes);
        // Known values differing from the file's 1600 and 2, so that anything read from a rejected
        // file would show.
        mnw.x_res_req = 1024;
        mnw.y_res_req = 768;
        mnw.lang = -1;
        EXPECT_EQ(handle_prefs(PREF_RESOLUTION, PREF_READ, (folder.app + "Resources/Preferences/Aerodeck 7 Resolution.prf").c_str()), 0);
        EXPECT_EQ(mnw.x_res_now, 1024);
        EXPECT_EQ(mnw.lang, -1);
    }
}

TEST_F(Program, ContextFailureResetsTheResolutionFileAndEnds)
{
    folder.write(res_file, "I\n740 version\n  1600  1200    32     1     2     1    0.030000    0.020000");
    // The forced failure is set inside the child and ends with it, which is why MACIBM_init can
    // succeed in this process further down. The child's file changes remain.
    EXPECT_EXIT({
        PLAT_force_context_failure(1);
        MACIBM_init();
    }, ::testing::ExitedWithCode(1), "could not set up the graphics");
    EXPECT_EQ(folder.read(res_file), std::string("i\x19\xfc\xff\xff", 5));
    EXPECT_NE(folder.read("Error.out").find("I could not set up the graphics for Skyvale!"), std::string::npos);

    // The next start ignores the reset file: defaults, and the chooser again.
    MACIBM_init();
    EXPECT_EQ(mnw.x_res_now, 1024);
    EXPECT_EQ(mnw.y_res_now, 768);
    EXPECT_EQ(mnw.col_res_now, 32);
    EXPECT_EQ(mnw.lang, 0);
}

TEST_F(Program, MissingInterfaceImageIsFatal)
{
    std::remove((folder.app + "Resources/bitmaps/interface.png").c_str());
    // The last argument is matched against the child's standard error; the fuller text in
    // Error.out is checked separately by the parent.
    EXPECT_EXIT(MACIBM_init(), ::testing::ExitedWithCode(1), "cannot open the graphics interface file");
    const std::string err = folder.read("Error.out");
    EXPECT_NE(err.find("file: "), std::string::npos);
    EXPECT_NE(err.find("I cannot open the graphics interface file!\nIt seems that you have moved Skyvale"),
              std::string::npos);
    EXPECT_FALSE(folder.exists(res_file)) << "a fatal end saves no preferences";
}

TEST_F(Program, NoDisplayEndsWithAMessage)
{
    // In a process of its own: a forked copy would share a display an earlier case opened.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the test program anew for this case. The environment changes stay
    // in that child, and naming x11 keeps SDL from choosing another video driver.
    EXPECT_EXIT({
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setenv("SDL_VIDEODRIVER", "x11", 1);
        MACIBM_init();
    }, ::testing::ExitedWithCode(1), "Cannot start the display");
}

TEST_F(Program, ApplicationFolderTooLongForThePathsIsFatal)
{
    // The path is only text and no such folder is created: its length alone must end the start.
    // The module path is set in the child, so this process keeps its own.
    const std::string deep = folder.app + std::string(460, 'd') + "/Program";
    EXPECT_EXIT({
        PLAT_set_module_path(deep.c_str());
        MACIBM_init();
    }, ::testing::ExitedWithCode(1), "too long a path");
}
