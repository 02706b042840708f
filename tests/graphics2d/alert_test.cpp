// The modal alert in a started program, driven by real SDL events, and before the
// window exists.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "graphics2d/btn_record.h"
#include "shell/alert.h"
#include "shell/frame.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/render/unseen_world.h"
#include "tests/shell/app_fixture.h"
#include "tests/shell/test_callbacks.h"

static const char* res_file = "app/Resources/Preferences/Aerodeck 7 Resolution.prf";
static const char* res_text = "I\n740 version\n  1024   768    32     1     3     1    0.020000    0.020000";

// The alert window 996: 400 x 220 centred, so its origin is (312, 274) and its push
// button is centred at (512, 292).
static const float button_x = 512, button_y = 292;

class Alert : public ::testing::Test {
protected:
    AppFolder folder;
    const UnseenWorld world;   // no case draws the world
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        folder.write(res_file, res_text);
        if (const char* a = getenv("AERODECK_AUTOANSWER")) autoanswer = a;
    }
    void TearDown() override
    {
        TIN_alert_script({});
        alarm(0);
        // the next case answers as the environment had it
        if (autoanswer.empty()) unsetenv("AERODECK_AUTOANSWER");
        else setenv("AERODECK_AUTOANSWER", autoanswer.c_str(), 1);
    }
    std::string autoanswer;
    // A started program on screen 5, the mouse at (100, 200) in it, answering by hand.
    void start()
    {
        MACIBM_init();
        snprintf(mnw.text[602], sizeof mnw.text[602], "OK");
        MACIBM_startwind(5, "test");
        TIN_settle();
        TIN_move(mnw.win_x + 100, mnw.win_y + 200);
        MACIBM_event_proc();
        ASSERT_FLOAT_EQ(mnw.mx, 100);
        ASSERT_FLOAT_EQ(mnw.my, 200);
        unsetenv("AERODECK_AUTOANSWER");
        alarm(30);   // a dismissal that never comes fails the test instead of hanging it
    }
    static bool click_pending()
    {
        SDL_PumpEvents();
        return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONDOWN) > 0;
    }
};

TEST_F(Alert, EnterDismissesAMessageAndTheCallerScreenReturnsWithItsMouse)
{
    start();
    const int updates = test_update_calls;
    int frames_up = 0;
    TIN_alert_script({[&] { frames_up++; }, [&] { frames_up++; TIN_move(button_x - 100, button_y); },
                      [&] { frames_up++; TIN_key(SDLK_RETURN); }, [&] { frames_up++; }});
    BTN_rec_start();
    MACIBM_alert(5, "One", "Two", "Three", "Four", ALERT_MESSAGE);
    EXPECT_EQ(frames_up, 4) << "the window stayed up until Enter";
    EXPECT_EQ(mnw.top_win, 5);
    EXPECT_FLOAT_EQ(mnw.mx, 100) << "the mouse position from before the alert";
    EXPECT_FLOAT_EQ(mnw.my, 200);
    EXPECT_EQ(test_update_calls, updates) << "the program's update does not run under the alert";
    btn_rec_struct ok;
    EXPECT_TRUE(BTN_rec_find("OK", &ok)) << "the push button carries text line 602";
    EXPECT_FLOAT_EQ(TIN_cx(ok), button_x);
    EXPECT_FLOAT_EQ(TIN_cy(ok), button_y);
}

TEST_F(Alert, AClickOnTheButtonDismissesAndTheCallerScreenOpens)
{
    start();
    TIN_alert_script({[] { TIN_down(button_x, button_y); }});
    MACIBM_alert(12, "", "", "", "", 99);   // an unknown kind is a message; empty lines still show it
    EXPECT_EQ(mnw.top_win, 12);
    EXPECT_FLOAT_EQ(mnw.mx, 100) << "not the position of the dismissing click";
    EXPECT_FLOAT_EQ(mnw.my, 200);
}

TEST_F(Alert, AnEnterOfTheRaisingFrameDoesNotDismissIt)
{
    // Fault pinned: an Enter that led to the alert used to close it before it was seen.
    start();
    TIN_alert_script({[] {}, [] { TIN_down(button_x, button_y); }});
    return_hit = 1;
    MACIBM_alert(5, "Saved.", "", "", "", ALERT_MESSAGE);
    EXPECT_FALSE(click_pending()) << "the alert waited for its own dismissal";
    EXPECT_EQ(mnw.top_win, 5);
}

TEST_F(Alert, LanguageChooserSelectsAtOnceAndAcceptCloses)
{
    start();
    mnw.lang = 0;
    // German is the third radio button: (175, 140) in the window.
    const float gx = 312 + 175, gy = 274 + 144;
    int german_marked = 0;
    TIN_alert_script({[&] { TIN_down(gx, gy); }, [&] { TIN_up(gx, gy); },
                      [&] {
                          german_marked = mnw.lang == 2;
                          TIN_down(button_x, button_y);
                      }});
    BTN_rec_start();
    MACIBM_alert(7, "", "", "", "", ALERT_LANGUAGE);
    EXPECT_TRUE(german_marked) << "the click selected German while the chooser was up";
    EXPECT_EQ(mnw.lang, 2);
    EXPECT_EQ(mnw.top_win, 7);
    btn_rec_struct b;
    EXPECT_TRUE(BTN_rec_find("Accept", &b));
    EXPECT_TRUE(BTN_rec_find("Portuguese", &b));
}

TEST_F(Alert, MessageRaisedOverAnAlertIsDropped)
{
    MACIBM_init();
    MACIBM_startwind(996, "test");
    mnw.mx = 33;
    const std::string log_before = folder.read("Error.out");
    testing::internal::CaptureStderr();
    MACIBM_alert(5, "Nested", "", "", "", ALERT_MESSAGE);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(mnw.top_win, 996);
    EXPECT_FLOAT_EQ(mnw.mx, 33);
    EXPECT_EQ(folder.read("Error.out"), log_before);
}

// Child side of the fatal cases: the log and whether the preference files are as
// they were, on standard error as the process ends.
static std::string general_file;
static void report_at_exit()
{
    general_file = std::string("app/Resources/Preferences/Aerodeck 7 ") +
                   (APP_KIND == PROG_DOVEDOZ ? "Skyvale" : APP_NAME) + ".prf";
    atexit(+[] {
        FILE* f = fopen(res_file, "rb");
        char buf[200] = {0};
        if (f) {
            fread(buf, 1, sizeof buf - 1, f);
            fclose(f);
        }
        fprintf(stderr, "resolution %s\n", strcmp(buf, res_text) == 0 ? "as it was" : "changed");
        FILE* g = fopen(general_file.c_str(), "rb");
        fprintf(stderr, "general %s\n", g ? "written" : "absent");
        if (g) fclose(g);
    });
    TIN_dump_error_log_at_exit();   // registered last: it runs first
}

TEST_F(Alert, FatalAlertLogsShutsDownWithoutSavingAndExits)
{
    EXPECT_EXIT({
        MACIBM_init();
        report_at_exit();
        MACIBM_alert(0, "First", "Second", "", "Fourth", ALERT_FATAL);
    }, ::testing::ExitedWithCode(1),
       "file: [^\n]*alert_test\\.cpp, line: [0-9]+\nFirst\nSecond\n\nFourth\n.*"
       "resolution as it was\ngeneral absent");
}

TEST_F(Alert, FatalAlertOverAShowingAlertStillLogsAndEnds)
{
    EXPECT_EXIT({
        MACIBM_init();
        MACIBM_startwind(996, "test");
        report_at_exit();
        MACIBM_alert(0, "Deep", "", "", "", ALERT_FATAL);
    }, ::testing::ExitedWithCode(1),
       "Aerodeck Message:\nDeep\n\n\n\n\n\n.*line: [0-9]+\nDeep\n\n\n\n.*resolution as it was");
}

TEST_F(Alert, BeforeTheWindowAlertsGoToTheSystemMessageBox)
{
    ASSERT_EQ(g_OGL_inited, 0);
    struct Case { int kind; const char* l1; const char* want; };
    const std::string long_line(700, 'x');
    const Case cases[] = {
        {ALERT_MESSAGE, "One", "Aerodeck Message:\nOne\n\nTwo\n\nThree\n\nFour\n"},
        {ALERT_ABOUT, "One", nullptr},
        {ALERT_MESSAGE, long_line.c_str(), nullptr},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        MACIBM_alert(5, c.l1, "Two", "Three", "Four", c.kind);
        const std::string out = testing::internal::GetCapturedStderr();
        if (c.want) {
            EXPECT_EQ(out, c.want);
        }
        EXPECT_EQ(mnw.top_win, 0) << "no screen opens before the window";
        if (c.kind == ALERT_ABOUT) {
            EXPECT_NE(out.find("7.41"), std::string::npos) << "the about lines replace the caller's";
            EXPECT_EQ(out.find("Two"), std::string::npos);
        }
        if (c.l1 == long_line.c_str()) {
            EXPECT_EQ(out, "Aerodeck Message:\n" + std::string(499, 'x') + "\n\nTwo\n\nThree\n\nFour\n");
        }
    }

    EXPECT_EXIT({
        xer.open("Error.out");
        TIN_dump_error_log_at_exit();
        MACIBM_alert(0, "Early", "end", "", "", ALERT_FATAL);
    }, ::testing::ExitedWithCode(1), "Aerodeck Message:\nEarly\n\nend\n\n\n\n\nfile: [^\n]*, line: [0-9]+\nEarly\nend\n\n\n");
}

TEST_F(Alert, AnsweredByItselfInTests)
{
    MACIBM_init();
    MACIBM_startwind(5, "test");
    mnw.lang = 4;
    MACIBM_alert(6, "", "", "", "", ALERT_LANGUAGE);
    EXPECT_EQ(mnw.top_win, 6);
    EXPECT_EQ(mnw.lang, 4) << "the chooser accepts its current choice";
    MACIBM_alert(0, "A message", "", "", "", ALERT_ABOUT);
    EXPECT_EQ(mnw.top_win, 0);
}
