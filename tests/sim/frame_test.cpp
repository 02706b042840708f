// The frame update over the recording network stand-in: the state sync, the periodic
// sends, the order of the aircraft, an open screen and the update-type fallback.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include "io/net.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/standin_calls.h"
#include "render/world_frame.h"
#include "render/world_math.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "tests/render/unseen_world.h"
#include "tests/sim/shared_start.h"
#include "tests/sim/sim_fixture.h"
#include "tests/graphics2d/unseen.h"

// Frames of the world math and the simulator's update, as the shell runs them, without
// the shell's timers: puff20 as asked.
static void frames(int n, int puff20)
{
    const Unseen unseen;   // only the records are checked
    for (int i = 0; i < n; i++) {
        mnw.puff20 = puff20;
        WORLD_math_per_frame();
        APPLICATION_update();
    }
}

static int count(const std::vector<std::string>& v, const char* label)
{
    int n = 0;
    for (const std::string& s : v) n += s == label;
    return n;
}

// The cases share one start in a whole run; each closes the socket its peers opened,
// as a start without peers has none.
class Frame : public ::testing::Test {
protected:
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    const SimFolder& folder = SIM_shared_start();
    void SetUp() override { net_record = 1; }   // sends are recorded, not sent
    void TearDown() override
    {
        net_record = 0;
        NET_close();
    }
};

TEST_F(Frame, AWindChangeOverItsThresholdReachesEveryUsablePeerOnceWithin19Frames)
{
    // Peers of the state: 0-13 and 17; 14 is not one; 5 is configured but unresolved.
    for (int s : {0, 3, 5, 9, 13, 14, 17}) SIM_net_slot(s, s == 5 ? "no address" : "10.0.0.2");
    NET_re_init();
    frames(19, 0);   // the first check differs from the empty record: flush it
    // The sender's turn goes round the 19 slots once a frame and is the program's, not
    // the start's: 19 frames bring it back to where the flush found it, just past the
    // last peer the flush sent to.
    int last = -1;
    for (const net_sent_struct& s : net_sent)
        if (strcmp(s.label, "STAT") == 0) last = s.slot;
    const std::vector<int> peers = {0, 3, 9, 13, 17};
    size_t next = 0;
    while (next < peers.size() && peers[next] != last) next++;
    ASSERT_LT(next, peers.size()) << "the flush reached every peer";
    std::vector<int> in_turn;   // slot order from the peer after that
    for (size_t k = 1; k <= peers.size(); k++) in_turn.push_back(peers[(next + k) % peers.size()]);
    net_sent.clear();

    atm.set_wind_spd_kts[1] += 0.4f;
    frames(19, 0);
    EXPECT_EQ(count(SIM_sent_labels(), "STAT"), 0);

    atm.set_wind_spd_kts[1] += 0.6f;
    frames(19, 0);
    std::vector<int> slots;
    for (const net_sent_struct& s : net_sent) {
        if (strcmp(s.label, "STAT") != 0) continue;   // the monitors get "SNAP" every frame
        EXPECT_EQ(s.data.size(), 332u);
        slots.push_back(s.slot);
    }
    // One slot a frame in slot order, starting after the last one visited (after 0 in a
    // fresh process: 3, 9, 13, 17, 0).
    EXPECT_EQ(slots, in_turn);
    stat_struct st;
    for (const net_sent_struct& s : net_sent)
        if (!strcmp(s.label, "STAT")) memcpy(&st, s.data.data(), sizeof st);
    EXPECT_FLOAT_EQ(st.set_wind_spd_kts[1], atm.set_wind_spd_kts[1]);
    EXPECT_EQ(st.chr_dat[1], set.numacf);

    // Opening a screen is a change too.
    net_sent.clear();
    mnw.top_win = 5;
    frames(19, 0);
    EXPECT_EQ(count(SIM_sent_labels(), "STAT"), 5);
}

TEST_F(Frame, TheTwentyHertzTicksRotateTestPingAndAnnouncements)
{
    SIM_net_slot(1, "10.0.0.7");      // a multiplayer peer
    SIM_net_slot(10, "10.0.0.8");     // an external monitor
    NET_re_init();
    net.auto_set_mp = 1;
    ip_str_to_int(&net.our_ip_int, "128.128.128.133");
    frames(19, 0);                    // the state goes out first, with no tick
    net_sent.clear();

    frames(4 * 19 * 11, 0);           // no tick: nothing periodic
    for (const char* l : {"TEST", "PING", "VEHN", "STAT"}) EXPECT_EQ(count(SIM_sent_labels(), l), 0) << l;

    frames(19 * 11, 1);
    const std::vector<std::string> all = SIM_sent_labels();
    // 5 odd types in 11: a probe each, but never of our own address.
    EXPECT_EQ(count(all, "PING"), 5 * 19 - 1);
    // The link test visits one slot per type-0 tick: each usable slot once in 19.
    EXPECT_EQ(count(SIM_sent_labels(1), "TEST"), 1);
    EXPECT_EQ(count(SIM_sent_labels(10), "TEST"), 1);
    // 95 announcement ticks of the one aircraft visit each slot 5 times: the peer and
    // the monitor each hear of it 5 times.
    ASSERT_EQ(count(SIM_sent_labels(1), "VEHN"), 5);
    ASSERT_EQ(count(SIM_sent_labels(10), "VEHN"), 5);
    for (const net_sent_struct& s : net_sent) {
        if (strcmp(s.label, "VEHN") != 0) continue;
        ASSERT_EQ(s.data.size(), 156u);
        vehN_struct v;
        memcpy(&v, s.data.data(), sizeof v);
        EXPECT_EQ(v.p, 0);
        EXPECT_STREQ(v.path, "Aircraft:Rizuz Izize:Larkspur 160:Larkspur 160.acf");   // below the folder
    }
    // The probes run through the last digit of the scanned address.
    EXPECT_TRUE(net.use_ip[21]);
    EXPECT_STRNE(net.their_ip_str[21], "");
}

TEST_F(Frame, ThreeAircraftCycleUserLastAndAScreenFreezesThem)
{
    set.numacf = 3;                   // slots 1 and 2 configured but never loaded
    SIM_net_slot(9, "10.0.0.9");      // an external monitor hears of every aircraft every frame
    SIM_net_slot(2, "10.0.0.3");      // a multiplayer peer only of the user's, on 20 Hz ticks
    NET_re_init();
    frames(1, 0);
    net_sent.clear();
    frames(2, 0);
    std::vector<int> order;
    for (const net_sent_struct& s : net_sent)
        if (!strcmp(s.label, "SNAP")) {
            EXPECT_EQ(s.data.size(), 224u);
            EXPECT_EQ(s.slot, 9);
            order.push_back(s.data[offsetof(snap_struct, chr_dat) + 1]);
        }
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0, 2, 1, 0}));
    // The unloaded traffic slots of type 0 are left to the outside, logged once each.
    const std::string log = folder.read("Error.out");
    EXPECT_NE(log.find("Aircraft slot 1 has update type 0"), std::string::npos);
    EXPECT_EQ(log.find("Aircraft slot 2 has update type 0"), log.rfind("Aircraft slot 2 has update type 0"));

    net_sent.clear();
    frames(1, 1);
    EXPECT_EQ(count(SIM_sent_labels(2), "SNAP"), 1);

    net_sent.clear();
    mnw.top_win = 13;
    const double y = flt[0].dob_y;
    frames(5, 1);
    EXPECT_EQ(count(SIM_sent_labels(), "SNAP"), 0);
    EXPECT_EQ(flt[0].dob_y, y);
}

TEST_F(Frame, ThePanelActsUnderAScreenWithoutTheMouse)
{
    static int mouse_seen = 0;
    pan_standin_hook = [](const pan_call_struct&) { mouse_seen += pan_mouse != 0 && pan_acting; };
    const unsigned before = pan_frame;
    mnw.top_win = 5;
    frames(4, 0);
    mnw.top_win = 0;
    pan_standin_hook = nullptr;
    EXPECT_EQ(pan_frame - before, 4u) << "one acting pass a frame";
    EXPECT_EQ(mouse_seen, 0);
}

TEST_F(Frame, PausedNothingMovesButTheCycleGoesOn)
{
    SIM_net_slot(9, "10.0.0.9");
    NET_re_init();
    flt[0].dob_y += 50.0;             // off the ground: the model lets it fall
    frames(3, 0);
    const double y = flt[0].dob_y;
    frames(3, 0);
    EXPECT_LT(flt[0].dob_y, y);

    mnw.paused = 1;
    flt[0].POINT_tac_rad[0] = 10.0f;
    flt[0].tire_rotation[0] = 180.0f;
    flt[0].dob_x = 123.0;
    net_sent.clear();
    const double y2 = flt[0].dob_y;
    frames(1, 0);
    EXPECT_EQ(flt[0].dob_y, y2);
    EXPECT_EQ(count(SIM_sent_labels(9), "SNAP"), 1);
    EXPECT_NEAR(flt[0].dat_x, 123.0f, 1e-3f);     // the position is still converted
    EXPECT_GT(flt[0].dob_lon, env.lon_wes + 1.5);   // east of the region centre
    // 10 rad/s is 573 deg/s, one frame of prd_FM.
    EXPECT_NEAR(flt[0].tire_rotation[0], 180.0f - mnw.prd_FM * 572.958f * veh[0].prop_dir[0], 0.01f);

    // Replaying, the user's aircraft follows the recording instead of the model.
    mnw.paused = 0;
    mnw.replay_mode = 5;
    frames(3, 0);
    EXPECT_EQ(flt[0].dob_y, y2);
}

// The wire lets go below 2 m/s or beyond 60 degrees between heading and track; armed
// launches start once the parking brake is off.
TEST_F(Frame, TheWireLetsGoAndLaunchesStartWhenTheBrakeIsOff)
{
    struct { float v, psi, path; int kept; } wire[] = {
        {10, 350, 20, 1}, {10, 10, 75, 0}, {1.9f, 0, 0, 0}, {10, 0, 300, 1}, {10, 180, 239, 1}, {10, 180, 241, 0}};
    mnw.paused = 1;                    // keep the model from rewriting speed and track
    for (auto& w : wire) {
        set.wired = 1;
        flt[0].V_msc = w.v;
        flt[0].psi = w.psi;
        flt[0].h_path = w.path;
        frames(1, 0);
        EXPECT_EQ(set.wired, w.kept) << w.v << " " << w.psi << " " << w.path;
    }

    set.drawboats = 0;   // no carrier: off its deck the ships' pass would end the launch at once
    set.cat_waiting = set.tow_waiting = set.win_waiting = 1;
    flt[0].parkbrake = 0.5f;
    frames(2, 0);
    EXPECT_TRUE(set.cat_waiting && set.tow_waiting && set.win_waiting);
    EXPECT_FALSE(set.cat_inprog || set.tow_inprog || set.win_inprog);
    flt[0].parkbrake = 0.0f;
    mnw.totl_time = 42.0f;
    frames(1, 0);
    EXPECT_FALSE(set.cat_waiting || set.tow_waiting || set.win_waiting);
    EXPECT_TRUE(set.cat_inprog && set.tow_inprog && set.win_inprog);
    EXPECT_FLOAT_EQ(set.cat_start_time, 42.0f);
}

TEST_F(Frame, AUserOfTypeThreeFliesItselfUnlessThisMachineDisplaysAMaster)
{
    flt[0].update_type = 3;
    frames(1, 0);
    EXPECT_EQ(flt[0].update_type, 0);

    SIM_net_slot(15, "10.0.0.1");     // this machine is the external cockpit of a master
    flt[0].update_type = 3;
    frames(1, 0);
    EXPECT_EQ(flt[0].update_type, 3);
}

// Without any change the state goes out again every ten seconds of the wall clock, to
// the monitors and to this master's instructor station alike.
TEST_F(Frame, TheStateIsSentAgainOnAPeriodAndToTheInstructor)
{
    for (int s : {9, 18}) SIM_net_slot(s, "10.0.0.2");
    NET_re_init();
    mnw.REAL_time += 100.0f;
    frames(19, 0);
    std::vector<int> slots;
    for (const net_sent_struct& s : net_sent)
        if (!strcmp(s.label, "STAT")) slots.push_back(s.slot);
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(slots, (std::vector<int>{9, 18}));
    struct { float after; int stats; } rows[] = {{5.0f, 0}, {5.0f, 2}, {9.0f, 0}, {1.5f, 2}};
    for (const auto& r : rows) {
        net_sent.clear();
        mnw.REAL_time += r.after;
        frames(19, 0);
        EXPECT_EQ(count(SIM_sent_labels(), "STAT"), r.stats) << r.after;
    }
}
