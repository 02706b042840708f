// A crash of the default flight: the sounds, four seconds of frames in which the
// aircraft stands, the explanations in order, and the restart on KSBD's runway.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>
#include "io/io_services.h"
#include "render/world_math.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/language.h"
#include "shell/math_helpers.h"
#include "shell/world_helpers.h"
#include "sim/failures.h"
#include "sim/sim_startup.h"
#include "sim/world_in_flight.h"
#include "tests/render/unseen_world.h"
#include "tests/sim/shared_start.h"
#include "tests/sim/sim_fixture.h"
#include "world/apt_file.h"

static std::vector<int> events;   // plug-in event codes, oldest first
void SVPEventHook(int code, float, float, long, long) { events.push_back(code); }

static bool called(const char* name, int a)
{
    for (const io_call_struct& c : io_calls)
        if (strcmp(c.name, name) == 0 && c.a == a) return true;
    return false;
}

// The cases share one start in a whole run.
class Crash : public ::testing::Test {
protected:
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    void SetUp() override { SIM_shared_start(); }

    // Slams the aircraft down; returns what the explanations wrote once the wait is over.
    static std::string crash_and_wait(int* frames_run, double* moved)
    {
        mnw.puff1 = 0;
        mnw.miss_time = 10.0f;
        flt[0].update_type = 0;
        flt[0].onground_any = 1;
        flt[0].vy = -20.0f;
        io_calls.clear();
        events.clear();
        const float t0 = time_sec();
        update_world_in_flight();
        EXPECT_EQ(events, std::vector<int>{2});
        EXPECT_TRUE(called("SOUND_start_stop", 0));
        EXPECT_TRUE(called("SOUND_play_buffer", 43)) << "the crash sound";
        EXPECT_EQ(fail_crash_waiting(), 1);

        const double x = flt[0].dob_x, y = flt[0].dob_y, z = flt[0].dob_z;
        *frames_run = 0;
        while (time_sec() < t0 + 3.7f) {   // the frames run on, the flight stands
            WORLD_math_per_frame();
            APPLICATION_update();
            ++*frames_run;
            EXPECT_EQ(fail_crash_waiting(), 1);
        }
        *moved = std::hypot(flt[0].dob_x - x, flt[0].dob_y - y, flt[0].dob_z - z);
        while (time_sec() < t0 + 4.05f) std::this_thread::sleep_for(std::chrono::milliseconds(10));

        // Without the window the explanations go to the system message box: stderr here.
        g_OGL_inited = 0;
        testing::internal::CaptureStderr();
        update_world_in_flight();
        const std::string out = testing::internal::GetCapturedStderr();
        g_OGL_inited = 1;
        return out;
    }
};

TEST_F(Crash, SoundWaitExplanationsInOrderThenTheRunway)
{
    flt[0].frame_ice = 0.2f;
    flt[0].ENGN_crbice[7] = 0.005f;   // engine 7 counts any carb ice
    flt[0].over_g = 1;
    int frames = 0;
    double moved = 0.0;
    const std::string out = crash_and_wait(&frames, &moved);
    EXPECT_GT(frames, 10);
    EXPECT_LT(moved, 1e-6) << "the aircraft stands through the wait";

    const size_t ice = out.find("The aircraft was carrying ice at time of impact.");
    const size_t carb = out.find("The aircraft was carrying carb ice at time of impact.");
    const size_t g = out.find("You busted the airframe G-limit.");
    ASSERT_NE(ice, std::string::npos) << out;
    ASSERT_NE(carb, std::string::npos) << out;
    ASSERT_NE(g, std::string::npos) << out;
    EXPECT_LT(ice, carb);
    EXPECT_LT(carb, g);
    EXPECT_EQ(out.find("vacuum system"), std::string::npos);
    EXPECT_EQ(out.find("redline"), std::string::npos);
    EXPECT_EQ(out.find("Vfe_kts"), std::string::npos);

    EXPECT_EQ(fail_crash_waiting(), 0);
    EXPECT_TRUE(called("SOUND_start_stop", 1)) << "the sounds again";
    EXPECT_EQ(flt[0].over_g, 0);
    EXPECT_EQ(flt[0].frame_ice, 0.0f);
    const int ksbd = APT_find("KSBD");
    ASSERT_GE(ksbd, 0);
    const vec_rwy_struct& rw = vec_apt[ksbd].rwy[0];
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, rw.lat, rw.lon, vec_apt[ksbd].h);
    EXPECT_LT(std::hypot(flt[0].dob_x - x, flt[0].dob_z - z), rw.len / 2.0) << "back on the runway";
}

TEST_F(Crash, CarbIceOnEngineZeroNeedsMoreThanAHundredthToBeExplained)
{
    flt[0].ENGN_crbice[0] = 0.005f;
    int frames = 0;
    double moved = 0.0;
    const std::string out = crash_and_wait(&frames, &moved);
    EXPECT_EQ(out.find("carb ice"), std::string::npos) << out;
    EXPECT_EQ(fail_crash_waiting(), 0);
}

TEST_F(Crash, TheFrameRateAlertHasItsFourLinesInEveryLanguage)
{
    for (int lang = 0; lang < LANG_COUNT; lang++) {
        mnw.lang = lang;
        MACIBM_setupforlang(0);
        for (int line : {408, 512, 517, 521}) EXPECT_GT(strlen(mnw.text[line]), 10u) << "language " << lang << ", " << line;
    }
}
