// Failures, annunciators, airframe limits, the frame-rate governor and the crash
// check, on records set up in code.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include "io/net_struct.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "sim/failures.h"
#include "sim/world_in_flight.h"
#include "world/nav_files.h"
#include "world/planet_nav.h"
#include "world/world_lists.h"

// Each test fills the program's global records by hand, lets fail_update work on them for one
// frame or many, and reads the outcome from the same globals. The fixture clears those records
// first, so a test sets just what differs from a healthy aircraft in flight. Timers and counts
// carry over between calls within a test, which makes the order of its steps matter. Plug-in
// events take another path: the hook below collects their codes in a list the crash tests compare.
static std::vector<int> events;   // plug-in event codes, oldest first
void SVPEventHook(int code, float, float, long, long) { events.push_back(code); }

class Failures : public ::testing::Test {
protected:
    // The speeds handed to fail_update. A new fixture object per test restores them to 1, while
    // the globals have to be cleared in SetUp.
    float rpm[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    void SetUp() override
    {
        // The clearing comes before all the values below, which it would otherwise wipe.
        memset(&mnw, 0, sizeof mnw);
        memset(&set, 0, sizeof set);
        memset(&net, 0, sizeof net);
        memset(&nav, 0, sizeof nav);
        memset(&rel, 0, sizeof rel);
        memset(&atm, 0, sizeof atm);
        memset(&msc, 0, sizeof msc);
        memset(veh, 0, sizeof veh);
        memset(flt, 0, sizeof flt);
        memset(landuse, 0, sizeof landuse);
        CON_set_defaults();
        set_planet_specs(0);
        rel.real_MTBF_hours = 1000.0f;
        // 50 frames a second. A frame counts as slow above 0.85 x 0.08 = 0.068 s, so 0.02 keeps
        // the frame-rate governor quiet unless a test raises it.
        mnw.prd_FM = 0.02f;
        mnw.prd_max = 0.08f;
        mnw.menu_up = -1;
        veh[0].num_engines = 1;
        // 400 m above the terrain, so the ground check has nothing to report until a test raises
        // the terrain past 500.
        flt[0].dob_y = 500.0;
        flt[0].terrain_y_cg = 100.0f;
        flt[0].update_type = 0;
        set.warn_oG = set.warn_oV = set.warn_oVle = set.warn_oVfe = 1;
        // 9 is the mode these tests use for off; the zero left by memset would be another mode.
        nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
        events.clear();
    }
    // Frames of prd_FM, puff1 on each whole second.
    void run(float seconds)
    {
        // Rounded to whole frames: 10 s at 0.07 is 143 frames, or 10.01 s.
        const int n = (int)lroundf(seconds / mnw.prd_FM);
        for (int i = 0; i < n; i++) {
            const float before = mnw.totl_time;
            mnw.totl_time += mnw.prd_FM;
            // The pulse lasts one frame, the one in which the clock's whole part changes; the
            // once-a-second work hangs on it.
            mnw.puff1 = floorf(mnw.totl_time) != floorf(before);
            fail_update(rpm);
        }
    }
};

TEST_F(Failures, ASetTimeOfOneMinuteFailsAtTheFirstWholeSecondPastIt)
{
    // Status 2 fails at a set time, given in minutes; 6 means failed.
    flt[0].fail_stat[9] = 2;
    flt[0].fail_tm_v[9] = 1.0f;
    float failed_at = -1.0f;
    // At most 4000 frames, or 80 s. Without a failure failed_at stays -1 and the first check below
    // catches it.
    for (int i = 0; i < 4000 && failed_at < 0.0f; i++) {
        run(0.02f);
        if (flt[0].fail_stat[9] == 6) failed_at = mnw.totl_time;
    }
    EXPECT_GT(failed_at, 60.0f);
    EXPECT_LE(failed_at, 61.05f);
}

TEST_F(Failures, TheFailureKeyFiresItsItemsAndOnlyThenTheStructuralOnes)
{
    flt[0].fail_stat[50] = 5;    // engine 0 fails on the key
    flt[0].fail_stat[51] = 5;    // engine 1: the aircraft has one engine
    flt[0].fail_stat[140] = 5;   // a wing section on the key
    // Time alone would fail an ordinary item here, but a structural one also waits for the key.
    flt[0].fail_stat[139] = 2;   // a wing section whose time has passed
    flt[0].fail_tm_v[139] = -1.0f;
    flt[0].fail_stat[3] = 7;     // statuses we do not know never fire
    flt[0].fail_stat[4] = -1;
    flt[0].fail_tm_v[3] = flt[0].fail_tm_v[4] = -1.0f;
    run(3.0f);
    for (int i : {50, 51, 139, 140}) EXPECT_NE(flt[0].fail_stat[i], 6) << i << " without the key";
    EXPECT_EQ(nav.mode_ecam, 0);

    rel.fail_key_hit = 1;
    run(1.0f);
    EXPECT_EQ(rel.fail_key_hit, 0) << "consumed by the pass";
    EXPECT_EQ(flt[0].fail_stat[50], 6);
    EXPECT_EQ(flt[0].fail_stat[51], 5);
    EXPECT_EQ(flt[0].fail_stat[139], 6);
    EXPECT_EQ(flt[0].fail_stat[140], 6);
    EXPECT_EQ(flt[0].fail_stat[3], 7);
    EXPECT_EQ(flt[0].fail_stat[4], -1);
    EXPECT_EQ(nav.mode_ecam, 4) << "an engine failure shows the failure page";
    // Failures are packed 32 to a word: item 50 is bit 18 of word 1, items 139 and 140 are bits 11
    // and 12 of word 4. Comparing whole words also shows that no neighbour was set.
    EXPECT_EQ(flt[0].comp_fail_stat[1], (1 << (50 - 32)));
    EXPECT_EQ(flt[0].comp_fail_stat[4], (1 << (139 - 128)) | (1 << (140 - 128)));
}

TEST_F(Failures, TheAnnunciatorTestLightsEverythingAndKeepsTheMastersOn)
{
    mnw.totl_time = 10.0f;
    // Two seconds ahead of the clock, so the test is still running in this frame.
    set.annunciator_test_timeout = 12.0f;
    fail_update(rpm);
    // 511 is the nine low bits, all set.
    for (int k = 0; k < 16; k++) EXPECT_EQ(set.ann_code[k], 511) << k;
    // Held two frames ahead: renewed each frame, the light stays on, and it lapses soon after the
    // cause ends.
    EXPECT_FLOAT_EQ(set.master_caution_timeout, 10.0f + 2 * 0.02f);
    EXPECT_FLOAT_EQ(set.master_warning_timeout, 10.0f + 2 * 0.02f);
    EXPECT_FLOAT_EQ(set.master_accept__timeout, 10.0f + 2 * 0.02f);
}

TEST_F(Failures, AnnunciatorsFollowTheirSystems)
{
    veh[0].num_engines = 2;
    veh[0].engn_type[1] = 2;
    veh[0].m_fuel_tot = 1000.0f;
    flt[0].m_fuel[0] = 50.0f;
    flt[0].vacuum = 0.4f;
    rel.hyd_rat = 0.75f;
    set.fuel_pump[0] = set.fuel_pump[1] = 1;
    set.inverter[0] = set.inverter[1] = 1;
    set.generator[0] = set.generator[1] = 1;
    flt[0].ENGN_gen_amp[0] = 10.0f;
    flt[0].ENGN_gen_amp[1] = 10.0f;
    flt[0].ENGN_oil_press[0] = flt[0].ENGN_oil_press[1] = 0.5f;
    flt[0].ENGN_N1_[0] = flt[0].ENGN_N1_[1] = 50.0f;
    flt[0].ENGN_N1_[1] = 5.0f;       // a turboprop below 10 % N1
    flt[0].fail_stat[51] = 6;        // engine 1 failed, mixture rich: fire
    flt[0].CONT_mixt[1] = 1.0f;
    rpm[1] = 0.05f;                  // and turning slowly
    mnw.totl_time = 5.0f;
    fail_update(rpm);
    // A pointer into the live record, so the checks after later fail_update calls see fresh
    // values. In the per-engine codes bit 0 is engine 0 and bit 1 engine 1, hence 2 for engine 1
    // alone.
    const int* a = set.ann_code;
    EXPECT_EQ(a[4], 1) << "low vacuum";
    EXPECT_EQ(a[5], 0);
    EXPECT_EQ(a[6], 1) << "5 % fuel";
    EXPECT_EQ(a[7], 0);
    EXPECT_EQ(a[8], 0) << "the pumps are on";
    EXPECT_EQ(a[11], 2);
    EXPECT_EQ(a[12], 2);
    EXPECT_EQ(a[13], 2);
    EXPECT_EQ(a[14], 2);
    EXPECT_EQ(a[15], 2);
    EXPECT_FLOAT_EQ(set.master_warning_timeout, 5.04f) << "fire and auto-ignition are warnings";
    EXPECT_FLOAT_EQ(set.master_caution_timeout, 5.04f);

    nav.mode_hdng = 11;   // the autopilot on, then off: three seconds of disconnect light
    // The disconnect is noticed as a change between two calls, so the engaged mode needs a frame
    // of its own.
    fail_update(rpm);
    nav.mode_hdng = 9;
    fail_update(rpm);
    EXPECT_EQ(a[3], 1);
    // The light began at 5.0 s and ends at 8.0.
    mnw.totl_time = 8.1f;
    fail_update(rpm);
    EXPECT_EQ(a[3], 0);
}

// Gneg 2 flags -2.1 g; limits sleep through a flight's first five seconds; both
// over-G and overspeed break the left wing only.
TEST_F(Failures, OverGAndOverspeedBreakTheAirframe)
{
    veh[0].Gpos = 4.0f;
    veh[0].Gneg = 2.0f;
    veh[0].Vne_kts = 150.0f;
    // In the last case both limits are passed, and only over-G is flagged.
    struct { float miss, g, kias; int over_g, over_vne; } cases[] = {
        {6.0f, -2.1f, 100.0f, 1, 0}, {6.0f, -1.9f, 100.0f, 0, 0}, {6.0f, 4.1f, 100.0f, 1, 0},
        {4.0f, -2.1f, 100.0f, 0, 0}, {6.0f, 1.0f, 151.0f, 0, 1}, {6.0f, 4.1f, 151.0f, 1, 0}};
    for (auto& c : cases) {
        // A broken part stays broken, so each case starts from a whole airframe.
        memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
        flt[0].over_g = flt[0].over_vne = 0;
        mnw.miss_time = c.miss;
        flt[0].g_nrml = c.g;
        flt[0].AV_sig_kts = c.kias;
        fail_update(rpm);
        EXPECT_EQ(flt[0].over_g, c.over_g) << c.g << " g at " << c.miss << " s";
        EXPECT_EQ(flt[0].over_vne, c.over_vne) << c.kias << " kt";
        const int broken = c.over_g || c.over_vne;
        for (int i : {138, 140, 142, 144}) EXPECT_EQ(flt[0].fail_stat[i] == 6, broken == 1) << i;
        for (int i : {139, 141, 143, 145}) EXPECT_NE(flt[0].fail_stat[i], 6) << "the right wing, " << i;
        // Overspeed alone leaves the engine on.
        EXPECT_EQ(flt[0].fail_stat[58] == 6, c.over_g == 1) << "engine 0 separates on over-G";
    }
}

TEST_F(Failures, TheFrameRateAlertComesOnceAfterTenSlowSecondsAndNeverToAPeer)
{
    // A marker text, so the alert can be counted in the captured stderr.
    snprintf(mnw.text[408], sizeof mnw.text[408], "SLOW-408");
    set.warn_frame = 1;
    atm.vis_frmult = 1.0f;
    const auto alerts = [](const std::string& out) {
        int n = 0;
        for (size_t at = out.find("SLOW-408"); at != std::string::npos; at = out.find("SLOW-408", at + 1)) n++;
        return n;
    };
    testing::internal::CaptureStderr();
    mnw.prd_FM = 0.07f;   // above 0.85 x 0.08
    run(10.0f);
    mnw.prd_FM = 0.05f;   // one fast second starts the count again
    run(1.0f);
    mnw.prd_FM = 0.07f;
    run(10.0f);
    EXPECT_EQ(alerts(testing::internal::GetCapturedStderr()), 0) << "ten slow seconds are not more than ten";
    // The runs cross 10, 1 and 10 whole seconds: twenty cuts and one recovery, about 0.451.
    EXPECT_NEAR(atm.vis_frmult, powf(0.96f, 20.0f) * 1.02f, 1e-3f) << "4 % off a slow second, 2 % back a fast one";

    // Ten slow seconds are already behind, so without the peer the next five would bring the
    // alert.
    net.use_ip[15] = 1;
    const float vis = atm.vis_frmult;
    testing::internal::CaptureStderr();
    run(5.0f);
    EXPECT_EQ(alerts(testing::internal::GetCapturedStderr()), 0) << "a peer in slot 15";
    EXPECT_EQ(atm.vis_frmult, vis) << "nor is the visibility cut for it";

    net.use_ip[15] = 0;
    testing::internal::CaptureStderr();
    // From 0.451 it takes about 37 cuts to reach a tenth. A last cut from just above 0.1 cannot
    // land below 0.096, which gives the lower bound.
    run(60.0f);
    EXPECT_EQ(alerts(testing::internal::GetCapturedStderr()), 1) << "once a run";
    EXPECT_GT(atm.vis_frmult, 0.096f);
    EXPECT_LE(atm.vis_frmult, 0.1f) << "down to a tenth";
}

// -16 m/s at a touchdown is a crash from 5 s into the flight on; sinking into open
// water is not; with the reset off the crash event comes every frame.
TEST_F(Failures, CrashesAreDetectedByDescentRateAndByTheGround)
{
    set.reset_on_crash = 0;
    // Sunk means terrain at 600 over an aircraft at 500. Water excuses that, except over a deck,
    // and never excuses a hard touchdown.
    struct { float miss, vy; int ground, sunk, water, deck, crash; } cases[] = {
        {4.0f, -16.0f, 1, 0, 0, 0, 0}, {6.0f, -16.0f, 1, 0, 0, 0, 1}, {6.0f, -14.0f, 1, 0, 0, 0, 0},
        {6.0f, 0.0f, 1, 1, 0, 0, 1},   {6.0f, 0.0f, 1, 1, 1, 0, 0},   {6.0f, 0.0f, 1, 1, 1, 1, 1},
        {6.0f, -16.0f, 1, 0, 1, 0, 1}};
    for (auto& c : cases) {
        events.clear();
        mnw.miss_time = c.miss;
        flt[0].vy = c.vy;
        flt[0].onground_any = c.ground;
        flt[0].terrain_y_cg = c.sunk ? 600.0f : 100.0f;
        flt[0].i = 10;
        flt[0].j = 20;
        // The aircraft's cell is looked up one further on each axis: 10, 20 reads [11][21].
        landuse[11][21] = c.water ? 14 : 0;
        // SetUp does not clear env, so each case writes this; the last one leaves it at 0.
        env.over_carr = c.deck;
        fail_update(rpm);
        EXPECT_EQ(events.size(), (size_t)c.crash) << c.miss << " s, " << c.vy << " m/s, water " << c.water;
    }
    events.clear();
    mnw.totl_time = 50.0f;
    // These frames reuse the last case's hard touchdown.
    for (int i = 0; i < 3; i++) fail_update(rpm);
    EXPECT_EQ(events, (std::vector<int>{2, 2, 2})) << "the reset off: every frame";
    EXPECT_FLOAT_EQ(msc.crash_damp_timeout, 51.0f);
    EXPECT_EQ(fail_crash_waiting(), 0);
}

TEST_F(Failures, AStaleTerrainCellIsClampedIntoTheGrid)
{
    // Past the first five seconds, when the crash check is awake.
    mnw.miss_time = 6.0f;
    flt[0].terrain_y_cg = 600.0f;
    // The only water in the grid; the other cells are 0, the land of the crash cases.
    landuse[WORLD_GRID_I - 1][0] = 15;
    set.reset_on_crash = 0;
    // One further on each axis is 5001 and -39, which clamp to the last row and column 0.
    flt[0].i = 5000;
    flt[0].j = -40;
    fail_update(rpm);
    EXPECT_TRUE(events.empty()) << "the corner cell, over water";
}
