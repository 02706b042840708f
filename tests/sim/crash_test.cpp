// A crash of the default flight: the sounds, four seconds of frames in which the
// aircraft stands, the explanations in order, and the restart on KSBD's runway.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include "flightmodel/ground_query.h"
#include "io/io_services.h"
#include "render/world_math.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/language.h"
#include "shell/math_helpers.h"
#include "shell/world_helpers.h"
#include "shell/frame.h"
#include "shell/in_line.h"
#include "sim/failures.h"
#include "sim/flight_start.h"
#include "sim/sim_startup.h"
#include "sim/world_in_flight.h"
#include "tests/graphics2d/unseen.h"
#include "tests/render/unseen_world.h"
#include "tests/shell/stepped_clock.h"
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
        SteppedClock clock{0.1};   // the wait's four seconds in frames, not on the wall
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
            clock.tick();
        }
        *moved = std::hypot(flt[0].dob_x - x, flt[0].dob_y - y, flt[0].dob_z - z);
        while (time_sec() < t0 + 4.05f) clock.tick();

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

// Flights flown into the ground through the program's own frames: what the gear is
// built for ends on the gear, anything else is a crash.
class CrashFlown : public ::testing::Test {
protected:
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    SteppedClock clock{0.02};
    float peak_g = 0.0f, crash_after = 0.0f, first_touch = -1.0f;   // s from the start of the frames
    void SetUp() override
    {
        SIM_shared_start();
        ASSERT_STREQ(msc.apt_id_str, "KSBD");
        set.numacf = 1;
        for (int i = 0; i < 3; i++) atm.set_wind_spd_kts[i] = atm.set_shear_spd_kts[i] = atm.set_turb_inc[i] = 0.0f;
        atm.therm_prt = atm.burst_prob = atm.rate_change = 0.0f;
    }
    // Frames until the crash or the time is up, with the pilot's hand on the keyboard
    // yoke each frame if one is given: true for the crash.
    bool crashes_within(float seconds, void (*pilot)() = nullptr)
    {
        const Unseen unseen;   // a flight, not a picture
        events.clear();
        peak_g = 0.0f;
        first_touch = -1.0f;
        const float t0 = mnw.totl_time;
        while (mnw.totl_time - t0 < seconds) {
            if (pilot) pilot();
            MACIBM_event_proc();
            clock.tick();
            peak_g = fmaxf(peak_g, flt[0].g_nrml);
            if (flt[0].onground_any && first_touch < 0.0f) first_touch = mnw.totl_time - t0;
            for (int e : events)
                if (e == 2) {
                    crash_after = mnw.totl_time - t0;
                    return fail_crash_waiting() == 1;
                }
        }
        return false;
    }
    // KSBD's runway start, then the aircraft h m over its spot rolled phi degrees and
    // pitched the degrees, at kt along the runway and sinking; the flight is past its
    // first seconds.
    static void over_the_runway(float h, float kt, float sink, float phi, float the = 0.0f)
    {
        init_flt_0(608, 601);
        flt_struct& f = flt[0];
        f.parkbrake = 0.0f;
        f.dob_y += h;
        f.phi = phi;
        f.the = the;
        const float V = kt * con.ktstomsc;
        f.vx = V * sinf(f.psi * con.degtorad);
        f.vz = -V * cosf(f.psi * con.degtorad);
        f.vy = -sink;
        init_quaternion(f.psi, f.the, f.phi, f.q);
        mnw.miss_time = 10.0f;
    }
};

// Level at 88 kt into the rising ground north of the field: the gear took 11 g and the
// aircraft ran on up the slope on its wheels until it rolled over.
TEST_F(CrashFlown, LevelFlightIntoRisingGroundIsACrash)
{
    init_flt_0(608, 601);
    const double x = flt[0].dob_x, z0 = flt[0].dob_z;
    int i = 0, j = 0;
    float nx, ny, nz;
    const auto ground = [&](double z) { return find_local_y((float)x, (float)z, &nx, &ny, &nz, &i, &j, 0); };
    // The first stretch north of the field that rises at 20 to 40 % over 300 m.
    double slope = z0;   // northward, toward lower z
    while (slope > z0 - 40000.0) {
        const float rise = ground(slope) - ground(slope + 300.0);
        if (rise > 60.0f && rise < 120.0f) break;
        slope -= 50.0;
    }
    ASSERT_GT(slope, z0 - 40000.0) << "no rising ground north of the field";
    const float y = ground(slope) + 2.0f;
    const double start = slope + 700.0;   // some 15 s: level by hand, and past the first seconds that never crash
    ASSERT_LT(ground(start), y - 100.0f);
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, x, y, start);
    set.cus_lat = (float)lat;
    set.cus_lon = (float)lon;
    set.cus_alt = (float)ele;
    set.cus_psi = 0.0f;
    set.cus_v = 88.0f * con.ktstomsc;
    init_flt_0(1200, 0);
    static float psi0;
    psi0 = flt[0].psi;
    // Level and straight by hand: the yoke eased against the climb or sink, the wings
    // banked a little against the heading's drift.
    const bool crashed = crashes_within(60.0f, [] {
        const flt_struct& f = flt[0];
        mnw.YK_ptch = fltlim(mnw.YK_ptch - mnw.prd_FM * (0.02f * f.vy + 0.01f * f.Q), -1.0f, 1.0f);
        const float bank = fltlim(-2.0f * fltwrap(f.psi - psi0, -180.0f, 180.0f), -10.0f, 10.0f);
        mnw.YK_roll = fltlim(0.05f * (bank - f.phi) - 0.02f * f.P, -1.0f, 1.0f);
    });
    printf("the slope met after %.1f s at %.1f g; %s %.2f s later\n", first_touch, peak_g,
           crashed ? "a crash" : "no crash", crash_after - first_touch);
    ASSERT_TRUE(crashed);
    EXPECT_GE(first_touch, 0.0f);
    EXPECT_LT(crash_after - first_touch, 0.5f) << "a crash where it struck";
}

// Each landing by its sink rate and bank: what the gear takes, and what it does not.
TEST_F(CrashFlown, LandingsTheGearTakesAndThoseItDoesNot)
{
    // A crash comes at the touch, by 2 s at the latest: the tip struck at about 1 s, and the
    // aircraft crashed only when it went over on its back.
    struct { const char* what; float h, sink, phi, the; bool crash; } cases[] = {
        {"a firm landing at 3 m/s", 0.3f, 3.0f, 0.0f, 0.0f, false},
        {"a landing at 6 m/s, twelve g", 0.3f, 6.0f, 0.0f, 0.0f, true},
        {"a wing tip in a 60 deg bank", 6.0f, 1.0f, 60.0f, 0.0f, true},
        {"nose first at 12 deg nose down: the propeller in the runway", 1.0f, 3.0f, 0.0f, -12.0f, true},
    };
    for (auto& c : cases) {
        over_the_runway(c.h, 60.0f, c.sink, c.phi, c.the);
        const bool crashed = crashes_within(2.0f);
        printf("%s: peak %.1f g, %s after %.2f s\n", c.what, peak_g, crashed ? "a crash" : "on its gear", crash_after);
        EXPECT_EQ(crashed, c.crash) << c.what;
        if (!crashed) {
            crashes_within(4.0f);   // rolled out
            EXPECT_TRUE(flt[0].onground_all) << c.what;
            for (int g = 32; g < 37; g++) EXPECT_NE(flt[0].fail_stat[g], 6) << c.what << ", leg " << g - 32;
        }
        const Unseen unseen;
        for (int k = 0; fail_crash_waiting() && k < 400; k++) {   // the wait and the restart
            MACIBM_event_proc();
            clock.tick();
        }
    }
}

// An aircraft built for more than its struts carry: a landing that bottoms its main
// legs out short of its g limit fails those legs (they stay where they are) and ends
// on its gear.
TEST_F(CrashFlown, ALegThatBottomsOutShortOfTheLimitFails)
{
    const float g_limit = veh[0].Gpos;
    veh[0].Gpos = 12.0f;
    over_the_runway(0.3f, 60.0f, 7.0f, 0.0f);
    const bool crashed = crashes_within(2.0f);
    printf("a landing at 7 m/s with a g limit of 12: peak %.1f g, %s\n", peak_g, crashed ? "a crash" : "on its gear");
    EXPECT_FALSE(crashed);
    int failed = 0;
    for (int g = 32; g < 37; g++) failed += flt[0].fail_stat[g] == 6;
    EXPECT_GE(failed, 1) << "no leg failed";
    veh[0].Gpos = g_limit;
}

// The yoke pushed full forward at 45 kt on the take-off roll, let go as the speed falls:
// the nose goes down on its leg until the propeller meets the runway far faster than the
// gear may sink onto it. The engine stopped and the flight rolled on.
TEST_F(CrashFlown, APropellerDrivenIntoTheRunwayOnTheTakeOffRollIsACrash)
{
    init_flt_0(608, 601);
    flt[0].parkbrake = 0.0f;
    mnw.miss_time = 10.0f;
    const bool crashed = crashes_within(40.0f, [] {
        flt[0].CONT_thro_ref[0] = veh[0].throt_max_FWD;
        mnw.YK_ptch = flt[0].v_ind_kts > 45.0f ? -1.0f : 0.0f;
    });
    printf("the take-off roll pushed over: %s after %.1f s, engine %s\n", crashed ? "a crash" : "no crash", crash_after,
           flt[0].fail_stat[50] == 6 ? "failed" : "running");
    EXPECT_TRUE(crashed);
    EXPECT_EQ(flt[0].fail_stat[50], 6) << "the propeller struck";
    mnw.YK_ptch = 0.0f;
    const Unseen unseen;
    for (int k = 0; fail_crash_waiting() && k < 400; k++) {   // the wait and the restart
        MACIBM_event_proc();
        clock.tick();
    }
}
