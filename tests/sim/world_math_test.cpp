// The per-frame world math over the started simulator: date, data output and its
// gates, the weather's drift and limits, the wind at the aircraft, waves and air data
// against outside references, the storm field and radar image, the clock and the
// replay ring.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics2d/draw2d.h"
#include "io/io_services.h"
#include "io/joystick.h"
#include "io/net.h"
#include "render/local_wind.h"
#include "render/radar_image.h"
#include "render/storm_field.h"
#include "render/world_init.h"
#include "render/world_math.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/platform/joystick.h"
#include "shell/constants.h"
#include "tests/render/unseen_world.h"
#include "tests/sim/shared_start.h"
#include "tests/sim/sim_fixture.h"
#include "world/world_lists.h"

// The button commands record what the paused joystick pass runs.
static std::vector<int> pressed;
// This definition stands in for the joystick code's command handler, so a button press is only
// noted here and its command has no effect on the simulator.
void JOY_press_one(int cmd) { pressed.push_back(cmd); }

// Counts the recorded calls with this name. A negative a, the default, accepts whatever first
// argument was recorded, while 0 or more must match it, so a test can tell a stop (0) from a start
// (1) and from the total.
static int calls(const char* name, int a = -1)
{
    int n = 0;
    for (const io_call_struct& c : io_calls) n += strcmp(c.name, name) == 0 && (a < 0 || c.a == a);
    return n;
}

// What the data channels did since mark(): graph samples taken, bytes written to "Data.out".
static int grf_mark;
// A stream position, so the difference in disk_bytes() is what was written after mark(), whatever
// earlier cases left in the file.
static std::streamoff dat_mark;
static void mark()
{
    grf_mark = grf_cntr;
    dat_mark = dat.tellp();
}
// grf_cntr runs round a ring of GRF_SAMPLES. Adding the ring's size before the remainder keeps the
// result from going negative when the counter has wrapped since mark(); a full lap would read as
// 0.
static int graph_samples() { return (grf_cntr - grf_mark + GRF_SAMPLES) % GRF_SAMPLES; }
static std::streamoff disk_bytes() { return dat.tellp() - dat_mark; }

// Sizes in bytes of the recorded packets labelled DATA and sent to slot 20, in sending order.
// Other traffic of the same frame is left out, so tests can compare the whole list.
static std::vector<size_t> data_packets()
{
    std::vector<size_t> v;
    for (const net_sent_struct& s : net_sent)
        if (strcmp(s.label, "DATA") == 0 && s.slot == 20) v.push_back(s.data.size());
    return v;
}

// One start for all the cases: each begins from the records as it left them, and the
// fixture resets the modules' memories and puts back the tables cases write beside them.
class WorldMath : public ::testing::Test {
protected:
    const UnseenWorld unseen_world;   // no case draws the world
    // Copies of the two tables that cases overwrite, the palette and the four grid points around
    // cell (100, 100). TearDown writes them back because the cases share one started simulator.
    float palette[99][3];
    float cells[2][2][3];
    void SetUp() override
    {
        // The start comes first: the copies below must hold the tables as the started simulator
        // has them.
        SIM_shared_start();
        memcpy(palette, col_rgb, sizeof palette);
        for (int di = 0; di < 2; di++)
            for (int dj = 0; dj < 2; dj++) memcpy(cells[di][dj], planexyz[100 + di][100 + dj], sizeof cells[di][dj]);
        WORLD_math_reset();
        mnw.top_win = 0;
        mnw.paused = 0;
        mnw.replay_mode = 0;
        mnw.prd_FM = 0.05f;
        mnw.puff1 = mnw.puff10 = mnw.puff20 = 0;
        mnw.first_miss_cycle = 0;
        mnw.use_sys_time = 0;
        // The recorders below are emptied after the reset and the calm weather are in place, so
        // whatever the setup itself causes is not counted in a case.
        calm();
        io_calls.clear();
        mark();
        net_sent.clear();
        net_record = 1;
        pressed.clear();
    }
    void TearDown() override
    {
        memcpy(col_rgb, palette, sizeof palette);
        for (int di = 0; di < 2; di++)
            for (int dj = 0; dj < 2; dj++) memcpy(planexyz[100 + di][100 + dj], cells[di][dj], sizeof cells[di][dj]);
        WORLD_set_texture_loader(nullptr);
    }
    // Still air, clear sky, no drift: each wind test adds what it looks at.
    static void calm()
    {
        for (int i = 0; i < 3; i++) {
            atm.set_wind_alt_mtrs[i] = 1000.0f * (float)i;
            atm.set_wind_spd_kts[i] = atm.set_shear_spd_kts[i] = atm.set_shear_dir[i] = 0.0f;
            atm.set_turb_inc[i] = 0.0f;
            atm.set_wind_dir_mag[i] = 0.0f;
        }
        atm.cld_type[0] = atm.cld_type[1] = 0;
        atm.rain_set = atm.tstm_set = atm.wind_tbl = atm.burst_prob = atm.rate_change = 0.0f;
        atm.therm_prt = 0.0f;
        atm.level_rat_amb = 0.0f;
        env.mag_var = 0.0f;
        WIND_reset();
    }
    // Runs n frames and moves both clocks on by prd_FM before each. The tests that call
    // WORLD_math_per_frame() directly leave the clocks where they are, so they must set or advance
    // the time themselves when a gate depends on it.
    static void frames(int n)
    {
        for (int i = 0; i < n; i++) {
            mnw.REAL_time += mnw.prd_FM;
            mnw.totl_time += mnw.prd_FM;
            WORLD_math_per_frame();
        }
    }
};

TEST_F(WorldMath, TheDateTurnsAtMidnightBothWays)
{
    // The date follows from the jump in local time between two frames. From 86399.5 to 0.2 the
    // clock has passed midnight forward, so day 359 becomes 0; from 0.3 to 86399.7 it has gone
    // back over midnight, so day 0 becomes 359. A small step such as 500 to 501 leaves the date
    // alone.
    struct { float before, after; int date, want; } cases[] = {
        {86399.5f, 0.2f, 359, 0},       // forward past midnight, the year of 360 days wraps
        {86399.5f, 0.2f, 100, 101},
        {0.3f, 86399.7f, 0, 359},       // backward
        {500.0f, 501.0f, 42, 42},
    };
    for (const auto& c : cases) {
        // Without the reset, the time left by the previous case would count as the last frame's,
        // and the first call below could itself turn the date.
        WORLD_math_reset();
        mnw.locl_time = c.before;
        mnw.locl_date_jan1 = c.date;
        WORLD_math_per_frame();
        mnw.locl_time = c.after;
        WORLD_math_per_frame();
        EXPECT_EQ(mnw.locl_date_jan1, c.want) << c.before << " -> " << c.after;
    }
}

static int texture_loads;
// A loader that reads no file. It marks the texture as loaded, with a nonzero memory size and 256
// by 256 pixels, and returns 1, so the world code goes on as after a real load while the test
// counts the calls.
static int counting_loader(int, int index, int, const char*)
{
    texture_loads++;
    ren.tex_vram[index] = 1;
    ren.tex_dx_tot[index] = ren.tex_dy_tot[index] = 256;
    return 1;
}

TEST_F(WorldMath, ANewTextureResolutionReloadsOnceAndNotUnderAScreen)
{
    WORLD_set_texture_loader(counting_loader);
    // One frame before the counter is cleared, so loads that belong to the first frame are not
    // taken for the reload under test.
    WORLD_math_per_frame();
    texture_loads = 0;
    const int res = mnw.tex_res;
    // Picks a value that differs from the present resolution whatever the start chose, since an
    // equal one would be no change.
    mnw.tex_res = mnw.tex_res == 3 ? 2 : 3;
    mnw.top_win = 7;
    WORLD_math_per_frame();
    EXPECT_EQ(texture_loads, 0) << "nothing reloads while a screen is open";
    mnw.top_win = 0;
    // Lifts the aircraft by 2000 m so that the restart can be seen: without it the height would
    // still be 2000 or more after the reload.
    flt[0].dob_y += 2000.0;
    WORLD_math_per_frame();
    EXPECT_GT(texture_loads, 100) << "the world and sea textures";
    EXPECT_LT(flt[0].dob_y, 2000.0) << "the flight restarts on the runway";
    texture_loads = 0;
    WORLD_math_per_frame();
    EXPECT_EQ(texture_loads, 0) << "once";
    // The world remembers the resolution it loaded for: back to the start's, so the
    // next case sharing the start does not reload.
    mnw.tex_res = res;
    // This frame does the reload back, so it has to run while the counting loader is still
    // installed.
    WORLD_math_per_frame();
    WORLD_set_texture_loader(nullptr);
}

// Two frames follow each reset but one start or stop is expected, which shows that the call is
// made on the first frame and not repeated. The second part opens a screen while the sound runs
// and expects one stop and no upkeep call in that frame.
TEST_F(WorldMath, TheFirstCallStartsOrStopsTheSound)
{
    for (int on : {1, 0}) {
        WORLD_math_reset();
        io_calls.clear();
        mnw.sound_on = on;
        WORLD_math_per_frame();
        WORLD_math_per_frame();
        EXPECT_EQ(calls("SOUND_start_stop", on), 1) << "sound " << on;
        EXPECT_EQ(calls("SOUND_start_stop"), 1);
    }
    mnw.sound_on = 1;
    WORLD_math_per_frame();
    mnw.top_win = 4;
    io_calls.clear();
    WORLD_math_per_frame();
    EXPECT_EQ(calls("SOUND_start_stop", 0), 1) << "a screen stops the sound";
    EXPECT_EQ(calls("SOUND_maintain"), 0);
}

TEST_F(WorldMath, DataGoesOutAtTheRateWithHalfAFrameOfTolerance)
{
    SIM_net_slot(20, "10.0.0.2");
    NET_re_init();
    mnw.Binet[3] = 1;
    net.data_rate = 20.0f;
    // At 20 sends a second a gate opens every 0.05 s. Frames of 0.01 s give 20 sends in the one
    // second run, with some room for rounding; frames of 0.1 s are longer than the interval, so
    // each sends once; at 1/60 s the third frame lands on 0.05 s, and the tolerance keeps a
    // rounding error from putting the send off to the fourth.
    struct { float dt; int frames, sends_lo, sends_hi; } cases[] = {
        {0.01f, 100, 18, 21},   // about every fifth frame
        {0.1f, 30, 30, 30},     // every frame
        {1.0f / 60.0f, 60, 20, 20},   // every third frame
    };
    for (const auto& c : cases) {
        net_sent.clear();
        mnw.prd_FM = c.dt;
        frames(c.frames);
        const int n = (int)data_packets().size();
        EXPECT_GE(n, c.sends_lo) << "dt " << c.dt;
        EXPECT_LE(n, c.sends_hi) << "dt " << c.dt;
    }
    // Slot 20 off: nothing goes, but the gate keeps its time, so the first frame with
    // the slot on sends only when a gate opens on it.
    net.data_rate = 20.0f;
    mnw.prd_FM = 1.0f / 60.0f;
    net.use_ip[20] = 0;
    net_sent.clear();
    frames(31);                       // gates opened on frames 3, 6, ... 30
    EXPECT_TRUE(data_packets().empty());
    net.use_ip[20] = 1;
    frames(1);
    EXPECT_TRUE(data_packets().empty()) << "frame 32 opens no gate";
    frames(1);
    EXPECT_EQ(data_packets().size(), 1u) << "frame 33 does";
    // The 200 frames cover 2 s. At the upper limit of 50 a second that is 100 packets, and one
    // more for a gate open at the start makes 101; at the lower limit of 1 a second at least one
    // packet must still go.
    for (float bad : {0.0f, 500.0f, NAN}) {   // held to 1..50 before it divides
        net.data_rate = bad;
        net_sent.clear();
        mnw.prd_FM = 0.01f;
        frames(200);
        EXPECT_GE(data_packets().size(), 1u) << bad;
        EXPECT_LE(data_packets().size(), 101u) << bad;
    }
}

TEST_F(WorldMath, EveryDataSetSelectedGoesAs112RowsInPacketsOf77And35)
{
    SIM_net_slot(20, "10.0.0.2");
    NET_re_init();
    for (int s = 0; s < MNW_DATA_SETS; s++) mnw.Binet[s] = 1;
    // A jump of the real time far past the last send opens the gate on this first frame.
    mnw.REAL_time = 100.0f;
    WORLD_math_per_frame();
    // A row is 36 bytes, so the 112 selected sets leave as 77 * 36 = 2772 and 35 * 36 = 1260
    // bytes. One packet does not hold them all, and the order of the two matters here.
    EXPECT_EQ(data_packets(), (std::vector<size_t>{77 * 36, 35 * 36}));
    std::vector<int32_t> sets;
    for (const net_sent_struct& p : net_sent)
        if (strcmp(p.label, "DATA") == 0)
            for (size_t at = 0; at + 36 <= p.data.size(); at += 36) {
                int32_t s;
                // The set's number is the first four bytes of its row. It is copied out because a
                // row inside a byte buffer need not be aligned for an int32_t.
                memcpy(&s, p.data.data() + at, 4);
                sets.push_back(s);
            }
    ASSERT_EQ(sets.size(), 112u);
    for (int s = 0; s < 112; s++) EXPECT_EQ(sets[(size_t)s], s);
    ASSERT_EQ(net_sent.back().data.size(), 35u * 36u);
    int32_t first;
    memcpy(&first, net_sent.back().data.data(), 4);
    EXPECT_EQ(first, 77) << "the second packet starts with set 77";
}

TEST_F(WorldMath, PausedNoRowsOrSnapshotsButTheNetworkStillGetsItsData)
{
    SIM_net_slot(20, "10.0.0.2");
    NET_re_init();
    // A different set for each channel: graph, disk and network. With both recording flags raised
    // below, the pause is what keeps the graph, the file and the snapshots still.
    mnw.Bgraf[1] = mnw.Bdisk[2] = mnw.Binet[3] = 1;
    mnw.puff10 = mnw.puff20 = 1;
    mnw.paused = 1;
    pat.cntr_record = 40;
    mnw.REAL_time = 100.0f;
    WORLD_math_per_frame();
    EXPECT_EQ(graph_samples(), 0);
    EXPECT_EQ(disk_bytes(), 0);
    EXPECT_EQ(pat.cntr_record, 40);
    EXPECT_EQ(data_packets().size(), 1u);

    mnw.paused = 0;
    // Moves the clock on so that time-based gates can open again; the recording flags set above
    // are still up.
    mnw.REAL_time += 1.0f;
    WORLD_math_per_frame();
    EXPECT_EQ(graph_samples(), 1);
    EXPECT_GT(disk_bytes(), 0);
    EXPECT_EQ(pat.cntr_record, 41);
}

TEST_F(WorldMath, AMachineServingAMasterRecordsWithAScreenOpen)
{
    mnw.Bgraf[1] = 1;
    mnw.puff20 = mnw.puff10 = 1;
    mnw.top_win = 5;
    WORLD_math_per_frame();
    EXPECT_EQ(graph_samples(), 0) << "a screen stops the recording";
    for (int slot = 14; slot <= 17; slot++) {
        // Clears the four slots before setting one, so each of 14 to 17 is shown to allow the
        // recording by itself and not through its predecessor. The screen opened above stays open
        // throughout.
        net.use_ip[14] = net.use_ip[15] = net.use_ip[16] = net.use_ip[17] = 0;
        net.use_ip[slot] = 1;
        io_calls.clear();
        mark();
        const int before = pat.cntr_record;
        WORLD_math_per_frame();
        EXPECT_EQ(graph_samples(), 1) << "slot " << slot;
        EXPECT_EQ(pat.cntr_record, (before + 1) % PAT_SNAPS);
    }
}

TEST_F(WorldMath, AfterTheRingWrapsTheSlotAfterTheNewestIsTheEnd)
{
    mnw.puff10 = 1;
    // Fills the first byte of every snapshot with 9, so a 0 found later must have been written by
    // the frames below.
    for (auto& s : pat.snap) s.chr_dat[0] = 9;
    // Starting two short of the ring's size, the three frames record in slots PAT_SNAPS - 1, 0 and
    // 1. The slots that must carry the end mark are then 0, 1 and 2, so the mark is checked across
    // the wrap as well as after it.
    pat.cntr_record = PAT_SNAPS - 2;
    for (int i = 0; i < 3; i++) {
        WORLD_math_per_frame();
        const int next = (pat.cntr_record + 1) % PAT_SNAPS;
        EXPECT_EQ(pat.snap[next].chr_dat[0], 0) << "after slot " << pat.cntr_record;
    }
    EXPECT_EQ(pat.cntr_record, 1);
}

TEST_F(WorldMath, TheWeatherIsHeldWithinItsLimits)
{
    atm.rain_set = 0.3f;   // rain needs an overcast layer
    WORLD_math_per_frame();
    EXPECT_EQ(atm.cld_type[0], 5);

    calm();
    atm.tstm_set = 0.6f;
    atm.rain_set = 0.2f;
    WORLD_math_per_frame();
    EXPECT_FLOAT_EQ(atm.rain_set, 0.6f) << "at least as much rain as thunderstorm";

    calm();
    atm.cld_type[0] = 3;
    atm.base_h_MSL[0] = 1500.0f;
    atm.tops_h_MSL[0] = 6000.0f;
    atm.cld_type[1] = 2;
    atm.base_h_MSL[1] = 8000.0f;
    atm.tops_h_MSL[1] = 9500.0f;
    WORLD_math_per_frame();
    // The layer was set 4500 m thick, from 1500 to 6000 m, and is cut to 3000 * 0.3048 = 914.4 m.
    EXPECT_FLOAT_EQ(atm.tops_h_MSL[0] - atm.base_h_MSL[0], 914.4f) << "a cumulus layer is 3000 ft thick";
    EXPECT_EQ(atm.tops_h_MSL[1], atm.base_h_MSL[1]) << "a thin layer has no thickness";

    // Settings from a peer: NaN and huge values are held, NaN to 0.
    calm();
    atm.set_wind_spd_kts[0] = NAN;
    atm.set_wind_spd_kts[1] = 1e30f;
    atm.set_wind_dir_mag[2] = NAN;
    atm.set_turb_inc[0] = 50.0f;
    atm.vis_rep = NAN;
    atm.rate_change = 5.0f;
    atm.base_h_MSL[0] = NAN;
    WORLD_math_per_frame();
    EXPECT_EQ(atm.set_wind_spd_kts[0], 0.0f);
    EXPECT_EQ(atm.set_wind_spd_kts[1], 200.0f);
    EXPECT_EQ(atm.set_wind_dir_mag[2], 0.0f);
    EXPECT_EQ(atm.set_turb_inc[0], 9.0f);
    // The visibility has a lower limit of 100, so NaN ends there and not at 0 as the wind speeds
    // do.
    EXPECT_EQ(atm.vis_rep, 100.0f);
    EXPECT_EQ(atm.rate_change, 1.0f);
    EXPECT_TRUE(std::isfinite(atm.base_h_MSL[0]));
    for (float w : {atm.wind_X_msc, atm.wind_Y_msc, atm.wind_Z_msc}) EXPECT_TRUE(std::isfinite(w));
}

TEST_F(WorldMath, TheWeatherDriftsByItsRateAndBadWeatherTurnsRandom)
{
    atm.vis_rep = 20000.0f;
    atm.rate_change = 0.005f;   // under the threshold: nothing moves
    frames(20);
    EXPECT_EQ(atm.vis_rep, 20000.0f);
    EXPECT_EQ(atm.rain_set, 0.0f);

    // A negative rate makes the weather worse: in each frame the visibility must fall and the rain
    // must grow, strictly, until the rain passes 0.8. The frame limit lets the loop end even if
    // the rain stopped growing, and the ASSERT after it then reports that.
    atm.rate_change = -0.5f;
    float vis = atm.vis_rep, rain = atm.rain_set;
    int worse = 0;
    for (int i = 0; i < 200000 && atm.rain_set <= 0.8f; i++) {
        frames(1);
        EXPECT_LT(atm.vis_rep, vis);
        EXPECT_GT(atm.rain_set, rain);
        vis = atm.vis_rep, rain = atm.rain_set;
        worse++;
    }
    ASSERT_GT(atm.rain_set, 0.8f) << "the rain grows past 0.8";
    int better = 0, still_worse = 0;
    // Past 0.8 the rain no longer moves one way. Both directions must turn up more than 50 times
    // in 400 frames, a loose bound that a random walk meets easily and a steady drift fails.
    for (int i = 0; i < 400; i++) {
        rain = atm.rain_set;
        frames(1);
        better += atm.rain_set < rain, still_worse += atm.rain_set > rain;
    }
    EXPECT_GT(better, 50) << "the change has turned random";
    EXPECT_GT(still_worse, 50);
}

TEST_F(WorldMath, WavesMoveAtTheDeepWaterSpeed)
{
    const float lambda_m = 100.0f * 0.3048f;
    // A wave is taken to be twelve amplitudes long, so this amplitude, 30.48 / 12 = 2.54 m, should
    // give back the 100 ft length. The speed for it is sqrt(9.80665 * 30.48 / 6.2832) = 6.90 m/s,
    // or 13.4 knots, checked below against both the rounded figure and the formula.
    atm.wave_amp = lambda_m / 12.0f;
    WORLD_math_per_frame();
    const float c_msc = sqrtf(9.80665f * lambda_m / (2.0f * 3.14159265f));   // c = sqrt(g lambda / 2 pi)
    EXPECT_NEAR(atm.wave_speed / 0.514444f, 13.4f, 13.4f * 0.005f);
    EXPECT_NEAR(atm.wave_speed / c_msc, 1.0f, 0.005f);
    atm.wave_amp = 0.0f;
    WORLD_math_per_frame();
    EXPECT_EQ(atm.wave_speed, 0.0f);
    EXPECT_EQ(atm.wave_length, 0.0f);
}

TEST_F(WorldMath, TheLocalAirMeetsTheStandardRelations)
{
    CON_set_planet(0);
    con.sl_T_cel = 15.0f;
    con.sl_P_pas = 101325.0f;
    flt[0].dob_ele = 0.0;
    flt[0].dob_y = 0.0;
    flt[0].AV_msc = 0.0f;
    WORLD_math_per_frame();
    // The speed of sound for 15 degrees Celsius is sqrt(1.4 * 287 * 288.15) = 340.26 m/s. The
    // density is checked through the gas law, as density * R * T / P = 1, which makes it about
    // 1.225 kg per cubic metre.
    EXPECT_NEAR(con.lcl_a, sqrtf(1.4f * 287.0f * 288.15f), 0.01f);
    EXPECT_NEAR(con.lcl_a, 340.26f, 0.05f);
    EXPECT_NEAR(con.lcl_r_met * 287.0f * 288.15f / 101325.0f, 1.0f, 0.001f);
    EXPECT_NEAR(con.lcl_g, 9.798f, 0.002f);
    for (float M : {0.5f, 1.0f}) {
        // Uses the speed of sound from the frame before, flown at the same place. The total
        // temperature then rises by the factor 1 + 0.2 M^2: 302.56 K at Mach 0.5 and 345.78 K at
        // Mach 1.
        flt[0].AV_msc = M * con.lcl_a;
        WORLD_math_per_frame();
        EXPECT_NEAR(con.lcl_T_cel_total + 273.15f, 288.15f * (1.0f + 0.2f * M * M), 0.05f) << "Mach " << M;
    }
}

TEST_F(WorldMath, TheComputerClockGivesTimeAndDayOf30DayMonths)
{
    setenv("TZ", "UTC", 1);
    // Fixes the process's time zone, so the expected local time does not depend on the machine
    // running the test. tzset() makes the C library take up the changed variable.
    tzset();
    struct tm tm = {};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 15;
    tm.tm_hour = 10;
    tm.tm_min = 20;
    tm.tm_sec = 30;
    const time_t t = timegm(&tm);
    flt[0].dob_lon = -117.25;   // zone -8
    mnw.sys_offset_hours = 0.0f;
    WORLD_clock_from(t);
    // 10:20:30 is 10 * 3600 + 20 * 60 + 30 = 37230 s. Counting months of 30 days from day 0, 15
    // March is 2 * 30 + 14 = 74. Longitude -117.25 lies in zone -8, so zulu time is 8 hours ahead
    // of local.
    EXPECT_EQ(mnw.locl_time, 37230.0f);
    EXPECT_EQ(mnw.locl_date_jan1, 74);
    EXPECT_EQ(mnw.zulu_time, 37230.0f + 8.0f * 3600.0f);
}

TEST_F(WorldMath, PausedAJoystickButtonStillActsAndTheAxesMoveNothing)
{
    const int id = PLAT_joy_virtual_add(2, 2, 0);
    ASSERT_GE(id, 0);
    JOY_init();
    mnw.has_joy = 1;
    mnw.joy_BUTN_use[0] = 7;
    mnw.paused = 1;
    // A paused frame with the button still up comes first, so the press below is a change and the
    // pitch control is read after the pause has taken hold.
    WORLD_math_per_frame();
    const float pitch = flt[0].FC_ptch;   // whatever the controls were
    PLAT_joy_virtual_button(id, 0, 1);
    PLAT_joy_virtual_axis(id, 1, 32767);
    WORLD_math_per_frame();
    EXPECT_EQ(pressed, std::vector<int>{7});
    EXPECT_EQ(flt[0].FC_ptch, pitch);
}

// ---- the wind ----

class LocalWind : public WorldMath {
protected:
    // The base SetUp has to run first: it saves the four grid points that are flattened here and
    // stills the air. The aircraft then sits 500 m above a level cell, so whatever wind appears
    // comes from what the test sets.
    void SetUp() override
    {
        WorldMath::SetUp();
        flt[0].dob_ele = 500.0;
        flt[0].y_agl_mtr = 500.0f;
        flt[0].i = 100;
        flt[0].j = 100;
        veh[0].est_Vs_msc = 35.0f;
        // A flat cell: no slope lift.
        for (int di = 0; di < 2; di++)
            for (int dj = 0; dj < 2; dj++) {
                // Grid points 90 m apart, with z falling as j grows, and all at height 0.
                planexyz[100 + di][100 + dj][0] = 90.0f * (float)di;
                planexyz[100 + di][100 + dj][1] = 0.0f;
                planexyz[100 + di][100 + dj][2] = -90.0f * (float)dj;
            }
    }
};

TEST_F(LocalWind, ATwentyKnotEasterlySettlesAndCalmDecays)
{
    // A wind from 90 degrees blows toward the west, which is negative X: 20 knots * 0.514444 =
    // 10.29 m/s. The wind approaches its setting over time, hence 400 frames, or 20 s, before it
    // is read.
    for (int i = 0; i < 3; i++) atm.set_wind_dir_mag[i] = 90.0f, atm.set_wind_spd_kts[i] = 20.0f;
    frames(400);
    EXPECT_NEAR(atm.wind_X_msc, -10.29f, 0.01f);
    EXPECT_NEAR(atm.wind_Z_msc, 0.0f, 0.01f);
    EXPECT_NEAR(atm.wind_dir_true, 90.0f, 0.05f);
    EXPECT_NEAR(atm.wind_spd_msc, 10.29f, 0.01f);
    for (int i = 0; i < 3; i++) atm.set_wind_spd_kts[i] = 0.0f;
    frames(400);
    EXPECT_NEAR(atm.wind_spd_msc, 0.0f, 1e-3f);
}

TEST_F(LocalWind, TurbulenceEasesNearTheGroundAndForFastStallers)
{
    for (int i = 0; i < 3; i++) atm.set_turb_inc[i] = 1.0f;
    mnw.prd_FM = 0.5f;   // one step reaches the target
    // With these ratios at 1 and a turbulence setting of 1, the full gust is 1 m/s sideways and 2
    // m/s up, the values of the first case. The other cases scale from it: at a stall speed of 70
    // both shrink by sqrt(35 / 70).
    wnd.turb_x_rat = wnd.turb_y_rat = wnd.turb_z_rat = 1.0f;
    struct { float agl, Vs, x, y; } cases[] = {
        {500.0f, 35.0f, 1.0f, 2.0f},
        {500.0f, 70.0f, 0.70710677f, 1.4142135f},   // sqrt(35 / 70)
        {0.0f, 35.0f, 0.5f, 0.0f},                  // on the ground: half sideways, none up
        {500.0f, 0.0f, 1.0f, 2.0f},                 // no stall speed: no easing, no division
    };
    for (const auto& c : cases) {
        flt[0].y_agl_mtr = c.agl;
        veh[0].est_Vs_msc = c.Vs;
        WIND_at_aircraft(0);
        EXPECT_NEAR(atm.wind_X_msc, c.x, 1e-5f) << c.agl << " " << c.Vs;
        EXPECT_NEAR(atm.wind_Y_msc, c.y, 1e-5f) << c.agl << " " << c.Vs;
    }
}

TEST_F(LocalWind, ThermalsLieInEveryCellOrInNone)
{
    atm.therm_vvi_fpm = 500.0f;
    atm.therm_alt_ft = 10000.0f;
    mnw.prd_FM = 0.5f;
    for (float prt : {1.0f, 0.0f})
        for (int i : {3, 100, 449})
            for (int j : {7, 100, 399}) {
                atm.therm_prt = prt;
                flt[0].i = i, flt[0].j = j;
                // The fixture flattened cell (100, 100) alone, so the cell visited here needs its
                // own four corners levelled; slope lift would otherwise mix with the thermal.
                for (int di = 0; di < 2; di++)
                    for (int dj = 0; dj < 2; dj++) planexyz[i + di][j + dj][1] = 0.0f;
                WIND_at_aircraft(0);
                if (prt > 0.0f) {
                    // 500 feet a minute is 2.54 m/s, so more than 1.27 m/s is asked for. Half the
                    // setting leaves room for how the strength varies with place and height.
                    EXPECT_GT(atm.wind_Y_msc, 0.5f * 500.0f * con.fpmtomsc) << i << " " << j;
                } else {
                    EXPECT_EQ(atm.wind_Y_msc, 0.0f) << i << " " << j;
                }
            }
}

TEST_F(LocalWind, TheLastGridRowAndColumnReadInsideTheGrid)
{
    for (int i = 0; i < 3; i++) atm.set_wind_spd_kts[i] = 10.0f;
    // The last row and column have no neighbour at i + 1 or j + 1, which the slope of the ground
    // under the aircraft would otherwise read.
    flt[0].i = 450;
    flt[0].j = 400;
    frames(3);
    EXPECT_TRUE(std::isfinite(atm.wind_Y_msc));
}

TEST_F(LocalWind, AMicroburstPeaksDownwardAtMidEvent)
{
    mnw.prd_FM = 0.5f;
    wnd.shear_type = 3;
    wnd.shear_strt_time = 100.0f;
    wnd.shear_stop_time = 115.0f;
    wnd.shear_speed_msc = 30.0f;
    wnd.shear_vertv_msc = 20.0f;
    // Halfway from 100 to 115 s. There the downward part is at its full 20 m/s and the horizontal
    // part passes through zero, so the three components can be checked exactly.
    mnw.totl_time = 107.5f;
    WIND_at_aircraft(0);
    EXPECT_NEAR(atm.wind_Y_msc, -20.0f, 1e-4f);
    EXPECT_NEAR(atm.wind_X_msc, 0.0f, 1e-4f);
    EXPECT_NEAR(atm.wind_Z_msc, 0.0f, 1e-4f);
    EXPECT_EQ(atm.in_shear, 1);
    mnw.totl_time = 116.0f;
    WIND_at_aircraft(0);
    EXPECT_EQ(wnd.shear_type, 0) << "the event ends after its stop time";
}

TEST_F(LocalWind, ShearStartsOnlyAboveTheThresholdAndLowAndAlertsOnlyWithEquipment)
{
    flt[0].y_agl_mtr = 100.0f;
    mnw.prd_FM = 0.08f;
    atm.burst_prob = 0.01f;
    for (int i = 0; i < 20000; i++) WIND_at_aircraft(1);
    EXPECT_EQ(wnd.shear_type, 0) << "0.01 never starts one";

    // The alert needs both the warning equipment and the caller's permission; the shear itself
    // starts in all three cases.
    struct { int warn, allowed, sounds; } cases[] = {{1, 1, 1}, {0, 1, 0}, {1, 0, 0}};
    for (const auto& c : cases) {
        WIND_reset();
        io_calls.clear();
        veh[0].warn1_EQ = c.warn;
        atm.burst_prob = 1.0f;
        int n = 0;
        while (wnd.shear_type == 0 && n < 100000) WIND_at_aircraft(c.allowed), n++;
        // The start is random, so the loop above allows up to 100000 steps. Reaching that count
        // with no event fails here, before the type and the sound are looked at.
        ASSERT_NE(wnd.shear_type, 0);
        EXPECT_GE(wnd.shear_type, 1);
        EXPECT_LE(wnd.shear_type, 3);
        EXPECT_EQ(calls("SOUND_play_buffer", 50), c.sounds) << c.warn << " " << c.allowed;
    }
    WIND_reset();
    flt[0].y_agl_mtr = 400.0f;   // above 300 m none starts
    for (int i = 0; i < 20000; i++) WIND_at_aircraft(1);
    EXPECT_EQ(wnd.shear_type, 0);
}

// ---- the storm field and the radar image ----

static uint64_t field_hash()
{
    uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < 256; i++)
        for (int j = 0; j < 256; j++) {
            uint32_t b;
            memcpy(&b, &raw_wxr[i][j], 4);
            h = (h ^ b) * 1099511628211ull;
        }
    return h;
}

TEST_F(WorldMath, OneSeedGivesOneFieldOnEveryPeer)
{
    env.planet = 0;
    atm.weather_seed = 77;
    gen_wx_all();
    const uint64_t a = field_hash();
    // Overwrites the field between the two runs, so equal hashes mean that it was built again and
    // not that the old cells were left in place.
    for (auto& row : raw_wxr)
        for (float& v : row) v = 0.5f;
    gen_wx_all();
    EXPECT_EQ(field_hash(), a);
    // Any process of any build gives these cells: peers share only the seed.
    EXPECT_EQ(a, UINT64_C(0x3082c733c3c93915)) << std::hex << a;
    atm.weather_seed = 78;
    gen_wx_all();
    EXPECT_NE(field_hash(), a);
}

TEST_F(WorldMath, ASectionWritesOnlyItselfInRangeWithBordersAtZero)
{
    env.planet = 0;
    atm.weather_seed = 3;
    // -7 lies outside the 0 to 1 range of the field, so a cell that still holds it was not
    // written.
    for (auto& row : raw_wxr)
        for (float& v : row) v = -7.0f;
    gen_wx_for_sec(2, 1);   // Earth: columns 170..255, rows 128..255
    int strong = 0;
    for (int i = 0; i < 256; i++)
        for (int j = 0; j < 256; j++) {
            const bool inside = i >= 170 && j >= 128;
            const float v = raw_wxr[i][j];
            if (!inside) {
                EXPECT_EQ(v, -7.0f) << i << " " << j;
                continue;
            }
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
            if (i == 170 || j == 128) {
                EXPECT_EQ(v, 0.0f) << "border " << i << " " << j;
            }
            strong += v > 0.5f;
        }
    EXPECT_GT(strong, 0) << "the section holds storms";
}

TEST_F(WorldMath, FieldCellsClampAtTheRegionAndCentreForEqualBounds)
{
    env.lo_x = -1000.0f, env.hi_x = 1000.0f;
    env.hi_z = -2000.0f, env.lo_z = 2000.0f;
    // The middle of the region gives 0.5 * 255 = 127.5, cut to 127. Rows count from hi_z, here the
    // smaller z, so -2000 is row 0. Positions outside stop at 0 or 255, NaN gives 0, and bounds
    // that coincide give 127 instead of a division by zero.
    EXPECT_EQ(ret_wxr_i(-5000.0f), 0);
    EXPECT_EQ(ret_wxr_i(5000.0f), 255);
    EXPECT_EQ(ret_wxr_i(0.0f), 127);
    EXPECT_EQ(ret_wxr_j(-2000.0f), 0);
    EXPECT_EQ(ret_wxr_j(9000.0f), 255);
    EXPECT_EQ(ret_wxr_i(NAN), 0);
    env.hi_x = env.lo_x;
    env.lo_z = env.hi_z;
    EXPECT_EQ(ret_wxr_i(123.0f), 127);
    EXPECT_EQ(ret_wxr_j(-55.0f), 127);
}

// Reads radar texture 477 back from OpenGL as RGBA bytes, so the tests see what was uploaded and
// not the field it was made from.
static std::vector<unsigned char> radar_pixels()
{
    OGL_bind(477, 0);
    std::vector<unsigned char> px(256 * 256 * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

TEST_F(WorldMath, TheRadarImageFollowsTheRainAndStormSettings)
{
    for (auto& row : raw_wxr)
        for (float& v : row) v = 0.0f;
    raw_wxr[10][20] = 1.0f;
    raw_wxr[30][40] = 0.2f;
    raw_wxr[50][60] = 1.0f;
    atm.rain_set = atm.tstm_set = 0.0f;
    radar_tex_update();
    std::vector<unsigned char> px = radar_pixels();
    for (size_t k = 3; k < px.size(); k += 4) ASSERT_EQ(px[k], 0) << "no rain, no picture";

    atm.rain_set = atm.tstm_set = 1.0f;
    radar_tex_update();
    px = radar_pixels();
    const unsigned char* strong = &px[(20 * 256 + 10) * 4];   // column i, row j
    // The strongest level takes palette colour 79, scaled to a byte by cutting and not by
    // rounding.
    for (int c = 0; c < 3; c++) EXPECT_EQ(strong[c], (int)(col_rgb[79][c] * 255.0f)) << c;
    EXPECT_EQ(strong[3], 255);
    EXPECT_EQ(px[(40 * 256 + 30) * 4 + 3], 0) << "0.2 is level 0";
    // 256 * 256 pixels of 4 bytes each.
    EXPECT_EQ(ren.tex_vram[477], 262144);
}

TEST_F(WorldMath, TheRadarDrawsOnlyInsideItsClip)
{
    for (auto& row : raw_wxr)
        for (float& v : row) v = 1.0f;
    atm.rain_set = atm.tstm_set = 1.0f;
    radar_tex_update();
    for (int c = 0; c < 3; c++) col_rgb[44][c] = 1.0f;   // the instrument colour at full
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    // Clears to black, draws the radar over the square from 100 to 300 and reads the pixel at its
    // centre. A sum of 0 means that nothing was painted there, so the four arguments, the clip,
    // decide the result.
    const auto draw = [](float x1, float y1, float x2, float y2) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        radar_tex_plot(x1, y1, x2, y2, 100, 100, 100, 300, 300, 300, 300, 100, 1.0f);
        glFinish();
        unsigned char p[4];
        glReadPixels(200, 200, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return p[0] + p[1] + p[2];
    };
    EXPECT_GT(draw(0, 0, 1024, 768), 0) << "the strong field paints the ramp's top colour";
    EXPECT_EQ(draw(300, 300, 300, 300), 0) << "an empty clip draws nothing";
    EXPECT_EQ(draw(500, 500, 400, 400), 0) << "a reversed clip draws nothing";
}
