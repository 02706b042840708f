// The simulator's movie screen (screen 12) driven by real SDL events: its number
// fields, and its file chooser through the save dialog into the recorder.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "graphics2d/btn_record.h"
#include "shell/frame.h"
#include "shell/movie.h"
#include "shell/opensave.h"
#include "shell/shared_records.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "shell/winproc.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/render/unseen_world.h"
#include "tests/shell/app_fixture.h"
#include "tests/shell/test_callbacks.h"

static std::vector<std::function<void()>> steps;
static size_t step_at;

// One step a dialog frame; past the last, Cancel (window units 45, 28).
static void dialog_step()
{
    if (step_at < steps.size()) {
        steps[step_at++]();
        return;
    }
    TIN_down(mnw.win_x + 45, mnw.win_y + 28);
    TIN_up(mnw.win_x + 45, mnw.win_y + 28);
}

class MovieScreen : public ::testing::Test {
protected:
    AppFolder folder;
    const UnseenWorld world;   // no case draws the world
    void SetUp() override
    {
        MACIBM_init();
        mnw.movie_dx = 320;
        mnw.movie_dy = 240;
        mnw.movie_framerate = 20;
        snprintf(mnw.movie_entered_name, sizeof mnw.movie_entered_name, "untitled.smo");
        EXPECT_LT(snprintf(mnw.movie_entered_path, sizeof mnw.movie_entered_path, "%suntitled.smo", app_path), (int)sizeof mnw.movie_entered_path);
        MACIBM_startwind(12, "test");
        test_update_hook = manage_mov;
        TIN_settle();
        BTN_rec_start();
        MACIBM_event_proc();
        OPENSAVE_set_frame_hook(dialog_step);
        alarm(120);
    }
    void TearDown() override
    {
        OPENSAVE_set_frame_hook(nullptr);
        test_update_hook = nullptr;
        BTN_rec_stop();
        alarm(0);
    }
    static btn_rec_struct find(const char* label)
    {
        btn_rec_struct r{};
        EXPECT_TRUE(BTN_rec_find(label, &r)) << label;
        return r;
    }
    static void click(float x, float y)
    {
        TIN_down(x, y);
        MACIBM_event_proc();
        TIN_up(x, y);
        MACIBM_event_proc();
    }
};

TEST_F(MovieScreen, NumberFieldsStepWithinTheRecorderLimits)
{
    const btn_rec_struct rate = find(mnw.text[527]);
    const btn_rec_struct width = find(mnw.text[528]);
    const btn_rec_struct height = find(mnw.text[529]);
    // A field's own origin is 18 above its box's bottom; the upper half of a cell steps up.
    click(rate.x1 + 5, rate.y1 + 18 + 6);
    EXPECT_FLOAT_EQ(mnw.movie_framerate, 30);
    for (int i = 0; i < 8; i++) click(rate.x1 + 5, rate.y1 + 18 + 6);
    EXPECT_FLOAT_EQ(mnw.movie_framerate, 99) << "held to 99";
    click(width.x1 + 5, width.y1 + 18 + 6);
    EXPECT_EQ(mnw.movie_dx, 1024) << "320 + 1000, held to 1024";
    click(height.x1 + 15, height.y1 + 18 - 1);
    EXPECT_EQ(mnw.movie_dy, 160) << "240 - 100, held to 160";
}

TEST_F(MovieScreen, ChosenFileRestartsTheTakesAndTheRecorderWritesThere)
{
    mnw.movie_take = 3;
    const btn_rec_struct chooser = find(mnw.text[599]);
    steps = {[] { EXPECT_EQ(mnw.top_win, 999); }};   // then Cancel
    step_at = 0;
    click(TIN_cx(chooser), TIN_cy(chooser));
    EXPECT_EQ(mnw.top_win, 12) << "the movie screen comes back";
    EXPECT_EQ(mnw.movie_take, 3) << "a cancel keeps the takes";
    EXPECT_STREQ(mnw.movie_entered_name, "untitled.smo");

    steps = {[] {
        for (int i = 0; i < 12; i++) TIN_key(SDLK_BACKSPACE);
        for (const char* c = "clip"; *c; c++) TIN_key(*c);
        TIN_key(SDLK_RETURN);
    }};
    step_at = 0;
    EXPECT_LT(snprintf(wrk_path, sizeof wrk_path, "%sOutput/", app_path), (int)sizeof wrk_path);
    click(TIN_cx(chooser), TIN_cy(chooser));
    EXPECT_EQ(mnw.top_win, 12);
    EXPECT_STREQ(mnw.movie_entered_name, "clip") << "any file type: the save adds no extension";
    EXPECT_EQ(std::string(mnw.movie_entered_path), std::string(app_path) + "Output/clip");
    EXPECT_EQ(mnw.movie_take, 0);

    ASSERT_EQ(mnw.has_QT_movie, 1);
    mnw.movie_dx = 320;
    mnw.movie_dy = 240;
    MOV_toggle();
    for (int i = 0; i < 10; i++) MACIBM_event_proc();
    MOV_toggle();
    EXPECT_EQ(mnw.movie_in_prog, 0);
    EXPECT_TRUE(folder.exists("app/Output/clip take-1.smo"));
}
