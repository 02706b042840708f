// The replay ring: playback over rings set up in code (stamps, ends, speeds, empty and
// out-of-order rings), then in a started simulator the recording of a flight, replay on
// and off, saved flights and situations through the File menu's commands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include "render/view.h"
#include "render/world_math.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/frame.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/opensave.h"
#include "shell/platform/platform.h"
#include "sim/flight_start.h"
#include "sim/plane_cycle.h"
#include "sim/replay.h"
#include "sim/sim_startup.h"
#include "sim/snapshot.h"
#include "tests/graphics2d/unseen.h"
#include "tests/shell/stepped_clock.h"
#include "tests/render/unseen_world.h"
#include "tests/sim/shared_start.h"
#include "tests/sim/sim_fixture.h"
#include "world/planet_nav.h"

namespace fs = std::filesystem;

// The stores put back on their mounts, with the region corner and the aircraft's
// latitude in that region's frame at the time.
struct lock_call { int w; float lat_sou; double lat; };
static std::vector<lock_call> locks;
void lock_wpn_to_acf(int p, int w)
{
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, flt[p].dob_x, flt[p].dob_y, flt[p].dob_z);
    locks.push_back({w, env.lat_sou, lat});
}

// Slot k records the user's aircraft at flight time t: latitude 47 + t / 1000 and the
// heading mode k, a raw byte that only the first snapshot of a pair carries.
static void put(int k, float t)
{
    mnw.inet_time = t;
    flt[0].dob_lat = 47.0 + t / 1000.0;
    flt[0].dob_lon = 7.5;
    nav.mode_hdng = k & 0xFF;
    snap_save(pat.snap[k], 0);
}
static double shown_time() { return (flt[0].dob_lat - 47.0) * 1000.0; }

class Ring : public ::testing::Test {
protected:
    void SetUp() override
    {
        memset(&mnw, 0, sizeof mnw);
        memset(&nav, 0, sizeof nav);
        memset(&pat, 0, sizeof pat);
        memset(veh, 0, sizeof veh);
        memset(flt, 0, sizeof flt);
        CON_set_defaults();
        set_planet_specs(0);
        env.lat_sou = 46.0f;
        env.lon_wes = 6.0f;
        mnw.prd_FM = 0.02f;
    }
    // slots 1..n at 0.1 s steps, as after a clear
    static void steady(int n)
    {
        for (int k = 1; k <= n; k++) put(k, 0.1f * k);
    }
    static void play(int mode, float t)
    {
        mnw.replay_mode = mode;
        mnw.inet_time = t;
        update_with_replay();
    }
};

TEST_F(Ring, AClockOnAStampEndsInThatSlotsOwnState)
{
    steady(10);
    play(5, 0.1f * 5);
    EXPECT_EQ(nav.mode_hdng, 5) << "the pair starting there is applied last, at ratio 0";
    EXPECT_NEAR(shown_time(), 0.5, 1e-4);
    EXPECT_EQ(mnw.replay_mode, 5);
    play(5, 0.53f);
    EXPECT_EQ(nav.mode_hdng, 5);
    EXPECT_NEAR(shown_time(), 0.53, 1e-4);
}

TEST_F(Ring, EqualStampsAreAppliedHalfway)
{
    put(1, 3.0f);
    put(2, 3.0f);
    pat.snap[2].lat_lon_ele[0] += 0.002;
    play(5, 3.0f);
    EXPECT_NEAR(shown_time(), 4.0, 1e-4);
    EXPECT_EQ(mnw.replay_mode, 5);
}

TEST_F(Ring, PastEitherEndTheModeStopsAtThatEnd)
{
    steady(50);
    play(8, 4.98f);   // fast forward 0.1 s beyond the newest stamp
    EXPECT_EQ(mnw.replay_mode, 5);
    EXPECT_FLOAT_EQ(mnw.inet_time, 5.0f);
    update_with_replay();
    EXPECT_NEAR(shown_time(), 5.0, 1e-4);
    EXPECT_EQ(nav.mode_hdng, 49) << "the newest pair at ratio 1";

    play(2, 0.12f);
    EXPECT_EQ(mnw.replay_mode, 5);
    EXPECT_FLOAT_EQ(mnw.inet_time, 0.1f);

    // modes 1 and 9 jump to an end and hold there
    play(9, 2.0f);
    EXPECT_FLOAT_EQ(mnw.inet_time, 5.0f);
    EXPECT_EQ(mnw.replay_mode, 9);
    play(1, 2.0f);
    EXPECT_FLOAT_EQ(mnw.inet_time, 0.1f);
    update_with_replay();
    EXPECT_NEAR(shown_time(), 0.1, 1e-4);
    EXPECT_EQ(mnw.replay_mode, 1);
}

TEST_F(Ring, TwoSecondsOfRewindShowTwoSecondsEarlierAtAnyFrameRate)
{
    steady(300);
    for (float dt : {0.05f, 0.02f}) {
        mnw.prd_FM = dt;
        mnw.replay_mode = 3;
        mnw.inet_time = 20.0f;
        for (int i = 0; i < (int)lroundf(2.0f / dt); i++) update_with_replay();
        EXPECT_NEAR(shown_time(), 18.0, 1e-3) << "at " << 1.0f / dt << " frames a second";
        EXPECT_EQ(mnw.replay_mode, 3);
    }
    // the slow and fast speeds
    struct { int mode; float moved; } speeds[] = {{2, -5}, {4, -0.2f}, {6, 0.2f}, {7, 1}, {8, 5}};
    mnw.prd_FM = 0.02f;
    for (auto& c : speeds) {
        mnw.replay_mode = c.mode;
        mnw.inet_time = 15.0f;
        for (int i = 0; i < 50; i++) update_with_replay();
        EXPECT_NEAR(mnw.inet_time, 15.0f + c.moved, 1e-3f) << "mode " << c.mode;
    }
}

TEST_F(Ring, AnEmptyOrSingleSlotRingStopsAndKeepsTheClock)
{
    flt[0].dob_lat = 47.3;
    play(7, 7.0f);
    EXPECT_EQ(mnw.replay_mode, 5);
    EXPECT_EQ(mnw.inet_time, 7.0f);
    put(3, 2.0f);
    flt[0].dob_lat = 47.3;
    play(7, 7.0f);
    EXPECT_EQ(mnw.replay_mode, 5);
    EXPECT_EQ(mnw.inet_time, 7.0f);
    EXPECT_EQ(flt[0].dob_lat, 47.3) << "nothing applied";
}

// After flying on from a replayed point the stamps repeat: the higher slots win.
TEST_F(Ring, OverlappingRecordingsShowTheLaterSlots)
{
    steady(20);
    for (int k = 21; k <= 30; k++) put(k, 1.0f + 0.1f * (k - 21));
    pat.snap[25].lat_lon_ele[0] += 0.01;
    pat.snap[26].lat_lon_ele[0] += 0.01;
    play(5, 1.45f);
    EXPECT_EQ(nav.mode_hdng, 25);
    EXPECT_NEAR(shown_time(), 11.45, 1e-3);
}

// ---- in the started simulator ----

static void press_enter()
{
    PLAT_push_key(1, 13, 40, 0);
    PLAT_push_key(0, 13, 40, 0);
}

// The cases share one start in a whole run: each takes away the files it saved and the
// copy it made, and puts back the output folder it removed.
class Replay : public ::testing::Test {
protected:
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    SimFolder& folder = SIM_shared_start();
    void SetUp() override
    {
        fs::create_directories(folder.app + "Output/situations");
        fs::create_directories(folder.app + "Output/movies");
        OPENSAVE_set_frame_hook(press_enter);
        WORLD_math_reset();
        mnw.top_win = 0;
        mnw.paused = 0;
        mnw.replay_mode = 0;
        mnw.use_sys_time = 0;
        mnw.puff1 = mnw.puff20 = 0;
        mnw.first_miss_cycle = 0;
    }
    void TearDown() override
    {
        OPENSAVE_set_frame_hook(nullptr);
        fs::remove_all(folder.root + "/other");
        fs::remove(folder.app + "Output/situations/Untitled.sit");
        fs::remove(folder.app + "Output/movies/Untitled.smo");
        if (!fs::exists(folder.app + "Output")) folder.share("Output");
    }

    // A menu command, and the view step of the frame that carries out view actions.
    static void command(int code)
    {
        APPLICATION_handlemenu(code);
        WORLD_view_per_frame();
    }

    // Flies the user's aircraft east at 50 m/s by hand, one recording every frame of
    // 0.1 s, from flight time t0.
    static void fly(float seconds, float t0)
    {
        mnw.prd_FM = 0.1f;
        mnw.puff10 = 1;
        mnw.inet_time = t0;
        flt_struct& f = flt[0];
        for (int i = 0; i < (int)lroundf(seconds * 10.0f); i++) {
            mnw.inet_time += 0.1f;
            f.vx = 50.0f;
            f.dob_x += 5.0;
            xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, f.dob_x, f.dob_y, f.dob_z);
            WORLD_math_per_frame();
        }
    }
};

TEST_F(Replay, TheRingAfterAClearFillsFromSlotOneAndEndsOnTheSlotAfterTheNewest)
{
    memset(&pat, 0, sizeof pat);
    mnw.puff10 = 1;
    for (int i = 0; i < PAT_SNAPS; i++) WORLD_math_per_frame();
    EXPECT_EQ(pat.cntr_record, 0) << "the 9,000th recording";
    EXPECT_NE(pat.snap[0].chr_dat[0], 0);
    EXPECT_EQ(pat.snap[1].chr_dat[0], 0) << "the oldest cleared as the end";
    EXPECT_NE(pat.snap[2].chr_dat[0], 0);
    WORLD_math_per_frame();
    EXPECT_EQ(pat.cntr_record, 1);
    EXPECT_NE(pat.snap[1].chr_dat[0], 0);
    EXPECT_EQ(pat.snap[2].chr_dat[0], 0);

    mnw.replay_mode = 5;   // nothing is recorded while replaying
    WORLD_math_per_frame();
    EXPECT_EQ(pat.cntr_record, 1);
}

TEST_F(Replay, ReplayOnRewindAndOffResumesTheLiveFlight)
{
    memset(&pat, 0, sizeof pat);
    const double x0 = flt[0].dob_x;
    fly(60.0f, 0.0f);
    const double live_x = flt[0].dob_x, live_lat = flt[0].dob_lat;
    const float live_t = mnw.inet_time;

    command(1533);
    ASSERT_EQ(mnw.replay_mode, 5);
    mnw.replay_mode = 3;
    for (int i = 0; i < 100; i++) update_plane_cycle(0);   // 10 s back
    EXPECT_NEAR(mnw.inet_time, live_t - 10.0f, 1e-3f);
    EXPECT_NEAR(flt[0].dob_x, x0 + 5.0 * 500, 0.5) << "where it flew at second 50";
    const int before = pat.cntr_record;
    fly(0.5f, mnw.inet_time);
    EXPECT_EQ(pat.cntr_record, before) << "no recording while replaying";

    command(1533);
    EXPECT_EQ(mnw.replay_mode, 0);
    EXPECT_NEAR(flt[0].dob_x, live_x, 1e-3);
    EXPECT_EQ(flt[0].dob_lat, live_lat);
    EXPECT_EQ(mnw.inet_time, live_t);
}

TEST_F(Replay, ASavedFlightOpensInReplayAndOffRestoresItAsLoaded)
{
    memset(&pat, 0, sizeof pat);
    fly(30.0f, 100.0f);
    APPLICATION_handlemenu(305);
    ASSERT_TRUE(fs::exists(folder.app + "Output/movies/Untitled.smo"));

    memset(&pat, 0, sizeof pat);
    mnw.inet_time = 500.0f;
    command(306);
    EXPECT_NEAR(mnw.inet_time, 100.1f, 1e-3f) << "lowered to the earliest stamp";
    EXPECT_EQ(mnw.replay_mode, 5);
    EXPECT_EQ(pat.snap[300].chr_dat[0], 1);
    EXPECT_EQ(pat.snap[301].chr_dat[0], 0);
    const double loaded_x = flt[0].dob_x;
    const float loaded_t = mnw.inet_time;

    mnw.replay_mode = 7;
    for (int i = 0; i < 50; i++) update_plane_cycle(0);
    EXPECT_NEAR(mnw.inet_time, 105.1f, 1e-3f);
    EXPECT_NE(flt[0].dob_x, loaded_x);
    command(1533);
    EXPECT_EQ(mnw.replay_mode, 0);
    EXPECT_NEAR(flt[0].dob_x, loaded_x, 1e-3);
    EXPECT_EQ(mnw.inet_time, loaded_t);
}

TEST_F(Replay, ASituationHoldsTheNewestStateAndAnEmptyOneMovesNothing)
{
    memset(&pat, 0, sizeof pat);
    APPLICATION_handlemenu(302);
    const double x = flt[0].dob_x, z = flt[0].dob_z;
    command(303);
    EXPECT_NEAR(flt[0].dob_x, x, 1e-6) << "an empty ring saved an invalid snapshot";
    EXPECT_NEAR(flt[0].dob_z, z, 1e-6);

    fly(2.0f, 40.0f);
    const double saved_x = flt[0].dob_x, saved_lat = flt[0].dob_lat;
    APPLICATION_handlemenu(302);
    fly(3.0f, 50.0f);
    ASSERT_GT(flt[0].dob_x, saved_x + 100.0);
    command(303);
    EXPECT_NEAR(flt[0].dob_x, saved_x, 1e-3);
    EXPECT_NEAR(flt[0].dob_lat, saved_lat, 1e-9);
    EXPECT_NEAR(mnw.inet_time, 42.0f, 1e-3f);
}

// The region follows the user's aircraft before its position is taken into the local
// frame, and the stores are mounted after both.
TEST_F(Replay, ARecallAcrossTheRegionsEdgeShiftsItFirst)
{
    snap_struct s;
    snap_save(s, 0);
    const float corner = env.lat_sou;
    s.lat_lon_ele[0] = corner + 0.3;   // inside the southern margin: one degree south
    s.lat_lon_ele[1] = env.lon_wes + 1.5;
    veh[0].wpn[3].type = 1;
    locks.clear();
    snap_recall(s, s, 0.5f);
    EXPECT_EQ(env.lat_sou, corner - 1.0f);
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(locks[0].w, 3);
    EXPECT_EQ(locks[0].lat_sou, corner - 1.0f) << "mounted after the shift";
    EXPECT_NEAR(locks[0].lat, corner + 0.3, 1e-9) << "at the position taken in the new frame";
    EXPECT_NEAR(flt[0].dob_lat, corner + 0.3, 1e-12);
}

// Another copy of the suite: its folder paths below another application folder.
static void move_install(const std::string& from, const std::string& to)
{
    for (char* p : {app_path, acf_path, sit_path, mov_path, afl_path, wrk_path}) {
        if (strncmp(p, from.c_str(), from.size()) != 0) continue;
        const std::string rest = p + from.size();
        snprintf(p, 500, "%s", (to + rest).c_str());
    }
    const std::string rest = strncmp(veh[0].path, from.c_str(), from.size()) == 0 ? veh[0].path + from.size() : veh[0].path;
    snprintf(veh[0].path, 500, "%s", (to + rest).c_str());
}

TEST_F(Replay, ASituationOpenedOnAnotherCopyRestoresTheSameState)
{
    memset(&pat, 0, sizeof pat);
    fly(2.0f, 40.0f);
    flt[0].m_fuel[0] = 77.0f;
    nav.Nfreq[0] = 11030;
    WORLD_math_per_frame();   // one more recording, with the fuel and the radio
    const double lat = flt[0].dob_lat, lon = flt[0].dob_lon;
    APPLICATION_handlemenu(302);

    const std::string other = folder.root + "/other/";
    fs::copy(folder.app, other, fs::copy_options::recursive);
    move_install(folder.app, other);
    fs::remove_all(folder.app + "Output");
    fly(3.0f, 50.0f);
    flt[0].m_fuel[0] = 5.0f;
    nav.Nfreq[0] = 10800;
    command(303);
    EXPECT_NEAR(flt[0].dob_lat, lat, 1e-9);
    EXPECT_NEAR(flt[0].dob_lon, lon, 1e-9);
    EXPECT_EQ(flt[0].m_fuel[0], 77.0f);
    EXPECT_EQ(nav.Nfreq[0], 11030);
    EXPECT_NEAR(mnw.inet_time, 42.0f, 1e-3f);
}

// The code of the menu item with this label.
static int menu_item(const char* label)
{
    for (int m = 0; m < MNW_MENUS; m++)
        for (int i = 0; i < MNW_ITEMS; i++)
            if (strcmp(mnw.item_name[m][i], label) == 0) return mnw.item_code[m][i];
    ADD_FAILURE() << "no menu item " << label;
    return 0;
}

struct flown { float t; double x, y, z; float vx, vy, vz, the, psi, phi, rpm; };

static flown state_now()
{
    const flt_struct& f = flt[0];
    return {mnw.inet_time, f.dob_x, f.dob_y, f.dob_z, f.vx, f.vy, f.vz, f.the, f.psi, f.phi, f.ENGN_tacrad[0]};
}

// The program's own frames, twenty a second of flight time, and the state after each.
static std::vector<flown> frames(SteppedClock& clock, float seconds)
{
    const Unseen unseen;   // a flight, not a picture
    std::vector<flown> out;
    const float t0 = mnw.totl_time;
    while (mnw.totl_time - t0 < seconds) {
        MACIBM_event_proc();
        clock.tick();
        out.push_back(state_now());
    }
    return out;
}

// A situation saved on an approach, opened on another copy of the suite during a flight
// of its own there, flies on as the saved flight did: it reopened at a standstill and
// fell 100 m in 5 s.
TEST_F(Replay, ASituationOpenedOnAnotherCopyFliesOnAsTheSavedFlight)
{
    for (int i = 0; i < 3; i++)   // still air: the two flights meet no different gusts
        atm.set_wind_spd_kts[i] = atm.set_shear_spd_kts[i] = atm.set_turb_inc[i] = 0.0f;
    atm.therm_prt = atm.burst_prob = atm.rate_change = 0.0f;
    set.numacf = 1;
    SteppedClock clock(0.05);
    msc.lcl_rwy_ram = 0;
    msc.backwards = 0;
    init_flt_0(608, 602);
    frames(clock, 3.0f);
    APPLICATION_handlemenu(menu_item("Save Situation..."));
    const snap_struct saved = pat.snap[pat.cntr_record];
    const float stamp = saved.lcl_net_time[1], local = saved.lcl_net_time[0];
    const std::vector<flown> first = frames(clock, 11.0f);

    const std::string other = folder.root + "/other/";
    fs::copy(folder.app, other, fs::copy_options::recursive);
    move_install(folder.app, other);
    // This copy's own flight, running and rolling hard on another approach: nothing of
    // it may reach the situation's.
    {
        init_flt_0(608, 603);
        mnw.YK_roll = 0.8f;
        frames(clock, 2.0f);
        mnw.zulu_time = fltwrap(mnw.zulu_time + 5000.0f, 0.0f, 86400.0f);   // a clock of its own
        APPLICATION_handlemenu(menu_item("Open Situation..."));
        ASSERT_NEAR(mnw.inet_time, stamp, 1e-3f);
        EXPECT_NEAR(mnw.locl_time, local, 1e-3f) << "the situation's time of day";
        const std::vector<flown> second = frames(clock, 10.0f);
        EXPECT_NEAR(mnw.locl_time, fltwrap(local + 10.0f, 0.0f, 86400.0f), 1.0f) << "and its clock runs on";

        // The first flight where the second ended, between the frames about that time.
        const flown& e = second.back();
        ASSERT_GT(e.t, stamp + 9.9f);
        size_t k = 1;
        while (k + 1 < first.size() && first[k].t < e.t) k++;
        const flown &p = first[k - 1], &q = first[k];
        ASSERT_TRUE(p.t <= e.t && e.t <= q.t) << e.t;
        const double r = (e.t - p.t) / (q.t - p.t);
        const auto at = [r](double u, double w) { return u + (w - u) * r; };
        const double dist = std::hypot(e.x - at(p.x, q.x), e.y - at(p.y, q.y), e.z - at(p.z, q.z));
        const double dv = std::hypot(e.vx - at(p.vx, q.vx), e.vy - at(p.vy, q.vy), e.vz - at(p.vz, q.vz));
        printf("10 s after the open: %.2f m and %.2f m/s from the saved flight; pitch %.2f, roll %.2f, "
               "heading %.2f deg off; %.1f rad/s against %.1f\n", dist, dv, e.the - at(p.the, q.the),
               e.phi - at(p.phi, q.phi), e.psi - at(p.psi, q.psi), e.rpm, at(p.rpm, q.rpm));
        // Within what the snapshot's one-byte controls, trim and engine figures make of
        // 10 s of flight.
        EXPECT_LT(dist, 5.0);
        EXPECT_LT(dv, 1.0);
        EXPECT_NEAR(e.the, at(p.the, q.the), 1.0);
        EXPECT_NEAR(e.phi, at(p.phi, q.phi), 1.0);
        EXPECT_NEAR(fltwrap(e.psi - (float)at(p.psi, q.psi), -180.0f, 180.0f), 0.0f, 1.0f);
        EXPECT_NEAR(e.rpm, at(p.rpm, q.rpm), 0.02 * at(p.rpm, q.rpm));
    }
}

// A restore from a snapshot that cannot be applied (velocities not numbers) leaves the
// flight flying as it was, its turning and speed and its time of day.
TEST_F(Replay, ARefusedSnapshotLeavesTheFlightFlying)
{
    init_flt_0(608, 602);
    flt_struct& f = flt[0];
    snap_save(pat.snap[0], 0);
    pat.snap[0].pln_vel_ang[0] = std::nanf("");
    f.P = 5.0f;
    f.vx = 40.0f;
    const float local = mnw.locl_time = 1000.0f;
    init_flt_0(303, 0);
    EXPECT_EQ(f.P, 5.0f);
    EXPECT_NEAR(f.vx, f.V_msc * sinf(f.psi * (float)M_PI / 180.0f), 1e-3f) << "along its heading as before";
    EXPECT_NE(mnw.locl_time, local) << "the clock from zulu time, as for any start";
}

TEST_F(Replay, ATruncatedOrForeignSavedFlightChangesNothing)
{
    memset(&pat, 0, sizeof pat);
    fly(3.0f, 10.0f);
    APPLICATION_handlemenu(305);
    const std::string file = "app/Output/movies/Untitled.smo";
    const std::string good = folder.read(file);
    ASSERT_GT(good.size(), 9000u * 222u);
    fly(1.0f, 20.0f);
    const int cntr = pat.cntr_record;
    const float t = mnw.inet_time;
    struct { const char* what; std::string bytes; } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"foreign", "a" + good.substr(1)},
    };
    for (auto& c : cases) {
        folder.write(file, c.bytes);
        command(306);
        EXPECT_EQ(mnw.replay_mode, 0) << c.what;
        EXPECT_EQ(mnw.inet_time, t) << c.what;
        EXPECT_EQ(pat.cntr_record, cntr) << c.what;
        EXPECT_NE(pat.snap[cntr].chr_dat[0], 0) << c.what;
        EXPECT_EQ(pat.snap[cntr].lcl_net_time[1], t) << c.what;
    }
}
