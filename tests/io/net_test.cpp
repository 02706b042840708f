// The peer protocol over loopback against an independent peer (net_peer.py), which packs
// and unpacks every record from the wire tables on its own.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include "io/net.h"
#include "io/net_handlers.h"
#include "io/sound.h"
#include "shell/prefs.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/math_helpers.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/unseen.h"
#include "tests/io/py_peer.h"
#include "tests/render/unseen_world.h"
#include "tests/sim/sim_fixture.h"
#include "tests/sim/stormy_weather.h"
#include "render/world_math.h"
#include "world/region.h"
#include "world/world_lists.h"

// The data input's side of the hand-over, recorded: what the listener passes on.
static std::vector<std::string> handed;
void NET_handle_data(const unsigned char* rows, int count)
{
    handed.push_back("DATA " + std::to_string(count) + (count ? " " + std::to_string(((const data_struct*)rows)[count - 1].index) : ""));
}
void NET_handle_dsel(const char* label, const int32_t* sets, int count)
{
    handed.push_back(std::string(label, 4) + " " + std::to_string(count) + (count ? " " + std::to_string(sets[count - 1]) : ""));
}

namespace {

std::string hex_of(const void* p, size_t n)
{
    std::string s;
    char b[3];
    for (size_t i = 0; i < n; i++) {
        snprintf(b, sizeof b, "%02x", ((const unsigned char*)p)[i]);
        s += b;
    }
    return s;
}

uint32_t addr_of(const char* text)
{
    uint32_t a;
    ip_str_to_int(&a, text);
    return a;
}

int case_number;

class Net : public ::testing::Test {
protected:
    AppFolder folder;
    PyPeer py;
    void SetUp() override
    {
        ASSERT_GT(py.port, 0) << "the Python peer did not start";
        snprintf(app_path, sizeof app_path, "%s", folder.app.c_str());
        snprintf(acf_path, sizeof acf_path, "%sAircraft:", folder.app.c_str());
        xer.open(folder.root + "/Error.out");
        // Each case its own minute, so the once-a-minute log limits start afresh.
        mnw.REAL_time = 1000.0f * (float)++case_number;
        mnw.top_win = 0;
        net_record = 0;
        net_bind_port = 0;
        NET_re_init();
        ASSERT_GT(NET_bound_port(), 0);
        py.cmd("target " + std::to_string(NET_bound_port()));
    }
    // Connection slot s names the peer's main address.
    void slot(int s, const char* address = "127.0.0.1")
    {
        net.use_ip[s] = 1;
        snprintf(net.their_ip_str[s], sizeof net.their_ip_str[s], "%s", address);
        snprintf(net.their_port_str[s], sizeof net.their_port_str[s], "%d", py.port);
        update_ip_with_str(s);
    }
    // Listens until an empty marker sent after everything else has been handled.
    void deliver()
    {
        ASSERT_GE(NET_slot_of(addr_of("127.0.0.1"), 0, NET_SLOTS - 1), 0) << "the marker's sender needs a slot";
        py.cmd("from 127.0.0.1");
        net.con_time[39] = -1.0f;
        for (int i = 0; i < 2000 && net.con_time[39] != mnw.REAL_time; i++) {
            // Again now and then: a flood may have filled the socket's buffer when it went.
            if (i % 100 == 0) py.cmd("text TEST 39 \"\"");
            NET_listen();
            if (net.con_time[39] != mnw.REAL_time) usleep(1000);
        }
        ASSERT_EQ(net.con_time[39], mnw.REAL_time) << "the marker never arrived";
    }
    std::string log() { xer.flush(); return folder.read("Error.out"); }
};

int count_of(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

// Every record the peer packs reads back in the staging copy bit for bit.
TEST_F(Net, EveryRecordFromThePeerArrivesBitForBit)
{
    slot(14);   // a master: its controls are applied
    struct { const char* label; int index; const char* fixed; const void* staging; size_t size; } rows[] = {
        {"GSET", 14, "{\"index\": 99}", &net_gset, sizeof net_gset},
        {"ISET", 14, "{\"index\": 77}", &net_iset, sizeof net_iset},
        {"PAPT", 14, "{}", &net_papt, sizeof net_papt},
        {"SOUN", 14, "{}", &net_soun, sizeof net_soun},
        {"VEHN", 14, "{}", &net_vehN, sizeof net_vehN},
        {"VEH1", 14, "{\"p\": 50}", &net_veh1, sizeof net_veh1},
        {"VEHA", 14, "{\"num_p\": 0, \"lat_view\": 95.5}", &net_vehA, sizeof net_vehA},
        {"OBJN", 14, "{\"index\": 500}", &net_objN, sizeof net_objN},
        {"OBJL", 14, "{\"index\": 500}", &net_objL, sizeof net_objL},
        // A peer's state (index 3) with our own seed: no regeneration, no master parts.
        {"STAT", 3, "{\"chr_dat\": [0, 0, 0]}", &net_stat, sizeof net_stat},
        {"SNAP", 14, "{\"lat_lon_ele\": [95.5, 1.0, 2.0]}", &net_snap, sizeof net_snap},
    };
    atm.weather_seed = 0;
    for (int seed = 1; seed <= 3; seed++)
        for (auto& r : rows) {
            const std::string host = py.cmd(std::string("rand ") + r.label + " " + std::to_string(r.index) + " " +
                                            std::to_string(seed) + " " + r.fixed);
            ASSERT_EQ(host.rfind("host ", 0), 0u) << host;
            deliver();
            EXPECT_EQ(hex_of(r.staging, r.size), host.substr(5)) << r.label << " seed " << seed;
        }
}

// What this copy sends decodes alike in the peer.
TEST_F(Net, OurRecordsDecodeAlikeInThePeer)
{
    slot(3);
    std::mt19937 rng(7);
    const auto fill = [&rng](void* p, size_t n) {
        for (size_t i = 0; i < n; i++) ((unsigned char*)p)[i] = (unsigned char)rng();
    };
    const auto finite = [&rng](float* f, int n) {
        for (int i = 0; i < n; i++) f[i] = std::uniform_real_distribution<float>(-1e6f, 1e6f)(rng);
    };
    stat_struct st;
    fill(&st, sizeof st);
    finite(st.tops_h_MSL, (int)(offsetof(stat_struct, fail_stat) - offsetof(stat_struct, tops_h_MSL)) / 4);
    memset(st.pad0, 0, sizeof st.pad0);
    memset(st.pad1, 0, sizeof st.pad1);
    snap_struct sn;
    fill(&sn, sizeof sn);
    for (double& d : sn.lat_lon_ele) d = std::uniform_real_distribution<double>(-90, 90)(rng);
    vehN_struct vn{};
    vn.p = 4;
    snprintf(vn.path, sizeof vn.path, "Aircraft:General Aviation:Cub.acf");
    const char mess[] = "hello peers";
    struct { const char* label; const void* data; int size; } rows[] = {
        {"STAT", &st, (int)sizeof st}, {"SNAP", &sn, (int)sizeof sn},
        {"VEHN", &vn, (int)sizeof vn}, {"MESS", mess, (int)sizeof mess},
    };
    for (auto& r : rows) {
        NET_send(r.label, r.data, r.size, 3);
        const std::string got = py.cmd("recv 2");
        EXPECT_EQ(got, std::string("got ") + r.label + " 3 " + hex_of(r.data, (size_t)r.size)) << r.label;
    }
}

// The listener's framing: empty packets, short and oversize datagrams, wrong sizes,
// index bytes beyond the table.
TEST_F(Net, TheListenersEdgeCases)
{
    slot(14);
    // A 5-byte "TEST" refreshes the link time of its index and nothing else.
    inet_struct before = net;
    py.cmd("text TEST 7 \"\"");
    deliver();
    EXPECT_EQ(net.con_time[7], mnw.REAL_time);
    EXPECT_EQ(net.con_ip_int[7], addr_of("127.0.0.1"));
    before.con_time[7] = net.con_time[7], before.con_ip_int[7] = net.con_ip_int[7];
    before.con_time[39] = net.con_time[39], before.con_ip_int[39] = net.con_ip_int[39];
    EXPECT_EQ(memcmp(&before, &net, sizeof net), 0);

    // Four bytes: the warning with the length -1, nothing dispatched.
    py.cmd("raw 54455354");
    // A "GSET" of 7 bytes: the size message, the field of view untouched.
    ren.FOV = 45.0f;
    py.cmd("raw 47534554" + std::string("0e") + "00000015425c00");
    deliver();
    const std::string l = log();
    EXPECT_NE(l.find("This length is -1 (in bytes, NOT including the 4-byte label and 1-byte index.\n"
                     "label    [0->3]=TEST"), std::string::npos) << l;
    EXPECT_NE(l.find("I could not apply the GSET message! I recieved 7 bytes is the length I received after the "
                     "packaging. bytes but needed 8 bytes is the size of the structure that I have to fill. bytes!"),
              std::string::npos) << l;
    EXPECT_EQ(ren.FOV, 45.0f);

    // The largest datagram is read, one byte more is dropped; index bytes 40 and 255 are
    // not recorded.
    const inet_struct kept = net;
    const std::string big(2794, 'a');
    py.cmd("text MESS 40 \"" + big + "\"");
    deliver();
    EXPECT_EQ(std::string(net.str_mess_rcv), std::string(149, 'a'));
    net.str_mess_rcv[0] = 0;
    py.cmd("text MESS 255 \"" + big + "b\"");
    deliver();
    EXPECT_EQ(net.str_mess_rcv[0], 0);
    for (int i = 0; i < 39; i++)
        EXPECT_EQ(net.con_time[i], kept.con_time[i]) << i;

    // Replay controls from the master.
    struct { const char* label; int mode; } replay[] = {{"R_RR", 3}, {"R_FF", 8}, {"PAUS", 5}, {"RFLY", 0}};
    for (auto& r : replay) {
        mnw.replay_mode = -1;
        py.cmd(std::string("text ") + r.label + " 17 \"\"");
        deliver();
        EXPECT_EQ(mnw.replay_mode, r.mode) << r.label;
    }
}

// Datagrams of 0 to 4 bytes, a burst larger than the ring, text without a terminator.
TEST_F(Net, BadInputIsDroppedAndLoggedWithinItsLimit)
{
    slot(14);
    for (const char* raw : {"", "54", "5445", "544553", "54455354"}) py.cmd(std::string("raw ") + raw);
    deliver();
    EXPECT_EQ(count_of(log(), "Warning! Bad UDP data!"), 4);
    // Sixty more in one minute: ten in all are written, then one count line.
    for (int i = 0; i < 60; i++) py.cmd("raw 54455354");
    deliver();
    mnw.REAL_time += 61.0f;
    py.cmd("raw 54455354");
    deliver();
    const std::string l = log();
    EXPECT_EQ(count_of(l, "Warning! Bad UDP data!"), 11);
    EXPECT_NE(l.find("54 more bad UDP data messages in the last minute were not written."), std::string::npos) << l;

    // A thousand packets in one go: whatever the socket kept is handled over the next
    // frames, a ring at a time, and the last one is the marker's.
    for (int i = 0; i < 1000; i++) py.cmd("text TEST 5 \"\"");
    deliver();
    EXPECT_EQ(net.con_time[5], mnw.REAL_time);
}

// A burst of snapshots is applied in the order sent, even when the ring has wrapped.
TEST_F(Net, ABurstOfSnapshotsIsAppliedInSendingOrder)
{
    slot(14);
    for (int i = 0; i < 30; i++) py.cmd("text TEST 6 \"\"");
    deliver();
    flt[2].update_type = 3;
    for (int i = 1; i <= 100; i++) {
        char c[200];
        snprintf(c, sizeof c, "send SNAP 9 {\"lat_lon_ele\": [%.2f, 10.0, 500.0], \"chr_dat\": \"\\u0001\\u0002\"}",
                 i * 0.1);
        py.cmd(c);
    }
    deliver();
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, 10.0, 10.0, 500.0);
    EXPECT_NEAR(flt[2].dob_z, z, 1.0);
    EXPECT_EQ(flt[2].update_type, 3);
}

// The sender: unusable slots send nothing; one record goes to nine peers alike.
TEST_F(Net, TheSenderAndItsSlots)
{
    net.use_ip[4] = net.use_ip[5] = 1;
    snprintf(net.their_ip_str[4], 16, "%s", "");
    snprintf(net.their_ip_str[5], 16, "%s", "abc");
    update_ip_with_str(4);
    update_ip_with_str(5);
    NET_send("MESS", "x", 2, 4);
    NET_send("MESS", "x", 2, 5);
    EXPECT_EQ(py.cmd("recv 0.2"), "none");
    EXPECT_EQ(log().find("SEND"), std::string::npos);

    for (int s = 0; s <= 8; s++) slot(s);
    snprintf(net.str_mess_snd, sizeof net.str_mess_snd, "over the ridge");
    for (int s = 0; s <= 8; s++) NET_send("MESS", net.str_mess_snd, (int)strlen(net.str_mess_snd) + 1, s);
    for (int s = 0; s <= 8; s++)
        EXPECT_EQ(py.cmd("recv 2"), "got MESS " + std::to_string(s) + " " + hex_of("over the ridge", 15));

    // A message a peer sends is kept and cut to 149 characters.
    py.cmd("text MESS 2 \"" + std::string(200, 'm') + "\"");
    deliver();
    EXPECT_EQ(std::string(net.str_mess_rcv), std::string(149, 'm'));
}

// "DATA" rows and "DSEL" set numbers reach the data input in host order, whole rows only.
TEST_F(Net, DataSetPayloadsAreHandedOverInWholeRows)
{
    slot(20);
    handed.clear();
    py.cmd("raw 444154410e" + std::string(70, '0'));                              // 35 bytes
    py.cmd("raw 444154410e" + std::string(72, '0') + "00000011" + std::string(64, '0'));   // rows 0 and 17
    py.cmd("raw 4453454c0e000000030000002a00");                                   // 2 numbers and a half
    py.cmd("raw 55434f430e");
    deliver();
    EXPECT_EQ(handed, (std::vector<std::string>{"DATA 0", "DATA 2 17", "DSEL 2 42", "UCOC 0"}));
}

// Discovery: a PING is answered unless it is our own; an ECHO from the scanned address
// takes the lowest free multiplayer slot.
TEST_F(Net, PingAndEchoFillTheMultiplayerSlots)
{
    slot(14);
    net.auto_set_mp = 1;
    snprintf(net.their_port_str[21], sizeof net.their_port_str[21], "%d", py.port);
    net.our_ip_int = addr_of("127.0.0.1");
    py.cmd("text PING 21 \"\"");
    deliver();
    EXPECT_EQ(net.use_ip[21], 0);
    EXPECT_EQ(py.cmd("recv 0.2"), "none");

    net.our_ip_int = addr_of("10.1.2.3");
    py.cmd("from 127.0.0.5");
    py.cmd("text PING 21 \"\"");
    deliver();
    EXPECT_STREQ(net.their_ip_str[21], "127.0.0.5");
    EXPECT_EQ(py.cmd("recv 2"), "got ECHO 21 -");

    net.use_ip[0] = net.use_ip[1] = 1;
    py.cmd("from 127.0.0.5");
    py.cmd("text ECHO 21 \"\"");
    deliver();
    EXPECT_EQ(net.use_ip[2], 1);
    EXPECT_STREQ(net.their_ip_str[2], "127.0.0.5");
    EXPECT_EQ(net.got_ip[2], 1);
    // The same address again takes no second slot; without the scan nothing is answered.
    py.cmd("from 127.0.0.5");
    py.cmd("text ECHO 21 \"\"");
    deliver();
    EXPECT_EQ(net.use_ip[3], 0);
    net.auto_set_mp = 0;
    py.cmd("from 127.0.0.6");
    py.cmd("text PING 21 \"\"");
    deliver();
    EXPECT_STREQ(net.their_ip_str[21], "127.0.0.5");
}

// A peer's aircraft maps onto a local one by its address; a tenth address gets none.
TEST_F(Net, PeersAircraftMapByAddress)
{
    for (int p = 1; p < ACF_SLOTS; p++) flt[p].ip_from_int = (int32_t)addr_of("10.0.0.1") + p;
    set.numacf = 1;
    slot(5);
    EXPECT_EQ(p_them_to_p_us(5, addr_of("127.0.0.1"), 0), -1);
    const flt_struct before = flt[4];
    py.cmd("send SNAP 5 {\"lat_lon_ele\": [10.0, 10.0, 500.0], \"chr_dat\": \"\\u0001\\u0000\"}");
    folder.write("app/Aircraft/Cub.acf", "an aircraft the mapping must not reach");
    py.cmd("send VEHN 5 {\"p\": 0, \"path\": \"Aircraft:Cub.acf\"}");
    deliver();
    EXPECT_EQ(memcmp(&before, &flt[4], sizeof before), 0);
    EXPECT_EQ(set.numacf, 1);
    EXPECT_EQ(veh[0].name[0], 0);

    // A free aircraft is claimed once and kept; monitors and the instructor name theirs.
    flt[6].ip_from_int = 0;
    struct { int index, plane, want, type; } rows[] = {
        {2, 0, 6, 2}, {8, 5, 6, 2}, {11, 4, 4, 3}, {18, 7, 7, 3}, {17, 0, 0, 0}, {17, 3, 3, 1}, {30, 10, -1, -1}};
    for (auto& r : rows) {
        EXPECT_EQ(p_them_to_p_us(r.index, addr_of("127.0.0.1"), r.plane), r.want) << r.index;
        if (r.want >= 0) {
            EXPECT_EQ(flt[r.want].update_type, r.type) << r.index;
        }
    }
    EXPECT_EQ(set.numacf, 8);
}

// The records' own rules.
TEST_F(Net, RecordHandlers)
{
    slot(14);
    set.numacf = 4;
    struct { int index; float value; float* fv; int* iv; float want; } gset[] = {
        {21, 60.0f, &ren.FOV, nullptr, 60.0f}, {5, 3.7f, nullptr, &set.numacf, 3},
        {5, 200.0f, nullptr, &set.numacf, 10}, {5, NAN, nullptr, &set.numacf, 10},
        {24, 1.0f, &ren.FOV, nullptr, 60.0f}, {-1, 1.0f, &ren.FOV, nullptr, 60.0f},
        {14, 1.0f, nullptr, &ren.sel_plot_shadows, 1}, {19, -400.0f, &ren.off_vrt_deg, nullptr, -180.0f},
        // held to the rendering options screen's ranges
        {21, 200.0f, &ren.FOV, nullptr, 160.0f}, {21, 1.0f, &ren.FOV, nullptr, 15.0f},
        {7, 50.0f, nullptr, &ren.agdist, 20}, {14, 3.0f, nullptr, &ren.sel_plot_shadows, 1},
        {1, 320.0f, nullptr, &mnw.x_res_req, 1024}, {2, 20000.0f, nullptr, &mnw.y_res_req, 9999},
        {3, 24.0f, nullptr, &mnw.col_res_req, 16}, {3, 32.0f, nullptr, &mnw.col_res_req, 32},
        {18, 10.0f, &ren.off_lat_rat, nullptr, 9.9f}, {20, -10.0f, &ren.off_vrt_rat, nullptr, -9.9f},
    };
    for (auto& g : gset) {
        char c[100];
        snprintf(c, sizeof c, "send GSET 14 {\"index\": %d, \"change_it_to\": %s}", g.index,
                 std::isnan(g.value) ? "NaN" : std::to_string(g.value).c_str());
        py.cmd(c);
        deliver();
        EXPECT_EQ(g.fv ? *g.fv : (float)*g.iv, g.want) << g.index << " " << g.value;
    }

    // "VEHA" moves the aircraft; a camera needs both its latitude and longitude.
    set.numacf = 2;
    ren.view_xyz[0] = 7.0f;
    py.cmd("send VEHA 14 {\"num_p\": 3, \"lat_lon_ele\": [10.0, 20.0, 300.0, 11.0, 21.0, 400.0, 12.0, 22.0, "
           "500.0], \"lat_view\": 0.0, \"lon_view\": 5.0, \"psi_the_phi\": [90.0, 1.0, 2.0, 180.0, 3.0, 4.0, 270.0, "
           "5.0, 6.0]}");
    deliver();
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, 11.0, 21.0, 400.0);
    EXPECT_NEAR(flt[1].dob_x, x, 1e-6);
    EXPECT_EQ(flt[1].psi, 180.0f);
    EXPECT_EQ(net.getting_loc[1], 1);
    EXPECT_EQ(net.getting_loc[2], 0);   // beyond numacf
    EXPECT_EQ(net.getting_camera, 0);
    EXPECT_EQ(ren.view_xyz[0], 7.0f);
    // With both set the camera is driven from outside.
    py.cmd("send VEHA 14 {\"num_p\": 0, \"lat_view\": 10.5, \"lon_view\": 20.25, \"ele_view\": 800.0, "
           "\"psi_view\": 33.0, \"the_view\": -4.0, \"phi_view\": 2.0}");
    deliver();
    xdob_xyz_with_latlonel(&x, &y, &z, 10.5, 20.25, 800.0);
    EXPECT_EQ(net.getting_camera, 1);
    EXPECT_NEAR(ren.view_xyz[0], x, 0.5);
    EXPECT_NEAR(ren.view_xyz[1], y, 0.5);
    EXPECT_NEAR(ren.view_xyz[2], z, 0.5);
    EXPECT_EQ(ren.basic_psi, 33.0f);
    EXPECT_EQ(ren.basic_the, -4.0f);
    EXPECT_EQ(ren.basic_phi, 2.0f);

    // "OBJL" 7 after an "OBJN" that named slot 3.
    py.cmd("send OBJN 14 {\"index\": 3, \"path\": \"Custom Scenery:none.obj\"}");
    py.cmd("send OBJL 14 {\"index\": 7, \"lat_lon_ele\": [10.0, 20.0, 30.0], \"psi_the_phi\": [45.0, 0.0, 0.0], "
           "\"on_ground\": 1, \"smoke_size\": 2.5}");
    deliver();
    xdob_xyz_with_latlonel(&x, &y, &z, 10.0, 20.0, 30.0);
    EXPECT_NEAR(arr_obj7[7].x, x, 0.5);
    EXPECT_NEAR(arr_obj7[7].z, z, 0.5);
    EXPECT_EQ(arr_obj7[7].psi, 45.0f);
    EXPECT_EQ(arr_obj7[7].smoke_size, 2.5f);

    // "FAIL" takes the number's low byte, held to the table.
    for (auto [number, item] : {std::pair{300, 44}, {200, 173}, {5, 5}}) {
        char c[80];
        snprintf(c, sizeof c, "raw 4641494c0e%08x", number);
        py.cmd(c);
        deliver();
        EXPECT_EQ(flt[0].fail_stat[item], 6) << number;
        snprintf(c, sizeof c, "raw 5245434f0e%08x", number);
        py.cmd(c);
        deliver();
        EXPECT_EQ(flt[0].fail_stat[item], 0) << number;
    }

    // "STAT" from a multiplayer peer with the weather screen open: the time only.
    snprintf(veh[0].name, sizeof veh[0].name, "user.acf");   // no random aircraft for empty slots
    snprintf(veh[1].name, sizeof veh[1].name, "peer.acf");
    mnw.top_win = 4;
    mnw.paused = 0;
    atm.cld_type[0] = 1;
    atm.weather_seed = 9;
    py.cmd("send STAT 3 {\"chr_dat\": [1, 7, 9], \"cld_type\": [4, 4], \"z_time\": 3600.0, \"local_date\": 100.0}");
    deliver();
    EXPECT_EQ(mnw.zulu_time, 3600.0f);
    EXPECT_EQ(mnw.locl_date_jan1, 100);
    EXPECT_EQ(atm.cld_type[0], 1);
    EXPECT_EQ(mnw.paused, 0);
    EXPECT_EQ(set.numacf, 2);
    // From the master: weather, pause, count and failures, each held to its range.
    mnw.top_win = 0;
    py.cmd("send STAT 14 {\"chr_dat\": [1, 1, 9], \"cld_type\": [9, 3], \"vis_rep\": 8000.0, \"fail_stat\": [" +
           std::string("6, 9") + "]}");
    deliver();
    EXPECT_EQ(atm.cld_type[0], 5);
    EXPECT_EQ(atm.cld_type[1], 3);
    EXPECT_EQ(atm.vis_rep, 8000.0f);
    EXPECT_EQ(mnw.paused, 1);
    EXPECT_EQ(flt[0].fail_stat[0], 6);
    EXPECT_EQ(flt[0].fail_stat[1], 6);
    // A new weather seed is taken and the storm field grown from it again.
    for (auto& row : raw_wxr)
        for (float& v : row) v = 0.5f;
    py.cmd("send STAT 3 {\"chr_dat\": [0, 1, 77], \"tstm_set\": 1.0, \"rain_set\": 1.0}");
    deliver();
    EXPECT_EQ(atm.weather_seed, 77);
    int kept_cells = 0;
    for (auto& row : raw_wxr)
        for (float v : row) kept_cells += v == 0.5f;
    EXPECT_LT(kept_cells, 256 * 256 / 2);
}

// The master's controls and the paths from outside.
TEST_F(Net, SendersAndPathsFromOutside)
{
    slot(3, "127.0.0.7");
    slot(14);
    // An address no slot names changes nothing and is logged once.
    py.cmd("from 127.0.0.9");
    for (int i = 0; i < 50; i++) py.cmd("text MENU 14 \"308\"");
    deliver();
    EXPECT_EQ(g_done, 0);
    EXPECT_EQ(count_of(log(), "127.0.0.9"), 1);

    // "MENU" 308 from a multiplayer peer is ignored; from the master it quits.
    py.cmd("from 127.0.0.7");
    py.cmd("text MENU 14 \"308\"");
    deliver();
    EXPECT_EQ(g_done, 0);
    py.cmd("from 127.0.0.1");
    for (const char* bad : {"12x", "", "-308", "3080000000"}) {
        py.cmd(std::string("text MENU 14 \"") + bad + "\"");
        deliver();
        EXPECT_EQ(g_done, 0) << bad;
    }
    py.cmd("text MENU 14 \"308\"");
    deliver();
    EXPECT_EQ(g_done, 1);
    g_done = 0;

    // Paths: an aircraft outside the Aircraft folder, a situation name with a separator,
    // an object file outside the application folder.
    for (const char* path : {"../../../etc/passwd", "/etc/passwd", "Aircraft:../../x.acf"}) {
        py.cmd(std::string("send VEHN 14 {\"p\": 0, \"path\": \"") + path + "\"}");
        deliver();
        EXPECT_EQ(veh[0].name[0], 0) << path;
    }
    py.cmd("text LSIT 14 \"a:b\"");
    py.cmd("send OBJN 14 {\"index\": 1, \"path\": \"../../../etc/passwd\"}");
    arr_obj7[1].model_index = -5;
    deliver();
    EXPECT_EQ(arr_obj7[1].model_index, -5);
    EXPECT_EQ(count_of(log(), "not an aircraft file in the Aircraft folder"), 3);
    // One inside the folder that this installation lacks loads nothing either.
    py.cmd("send VEHN 14 {\"p\": 0, \"path\": \"Aircraft:Nowhere.acf\"}");
    deliver();
    EXPECT_EQ(veh[0].name[0], 0);
    EXPECT_EQ(count_of(log(), "Aircraft:Nowhere.acf, which this installation does not have"), 1);

    // Bad numbers: a NaN latitude, a latitude past the pole, an "ISET" slot of 77.
    set.numacf = 2;
    flt[1].dob_x = 5.0;
    py.cmd("send VEH1 14 {\"p\": 1, \"lat_lon_ele\": [NaN, 1.0, 1.0]}");
    py.cmd("send VEH1 14 {\"p\": 1, \"lat_lon_ele\": [90.5, 1.0, 1.0]}");
    py.cmd("send VEH1 14 {\"p\": 2, \"lat_lon_ele\": [10.0, 1.0, 1.0]}");
    const inet_struct before = net;
    py.cmd("send ISET 14 {\"index\": 77, \"their_ip_str\": \"1.2.3.4\", \"use_ip\": 1}");
    deliver();
    EXPECT_EQ(flt[1].dob_x, 5.0);
    EXPECT_EQ(net.getting_loc[1], 0);
    EXPECT_EQ(memcmp(before.use_ip, net.use_ip, sizeof net.use_ip), 0);
    // A good "ISET" sets the slot, its texts cut to their width.
    py.cmd("send ISET 14 {\"index\": 30, \"their_ip_str\": \"192.168.100.200xyz\", \"their_port_str\": "
           "\"4900012\", \"use_ip\": 1}");
    deliver();
    EXPECT_EQ(net.use_ip[30], 1);
    EXPECT_STREQ(net.their_ip_str[30], "192.168.100.200");
    EXPECT_STREQ(net.their_port_str[30], "49000");

    // "PMAP" with letters or the wrong length moves nothing; a valid one moves aircraft 3.
    // Longitude 10, latitude 8, heading 90, 1,000 m, 100 m/s, then the aircraft.
    const std::string place = std::string("5100000") + "5080000" + "090" + "001000" + "00100";
    flt[3].dob_x = 5.0;
    for (const std::string& bad : {place + "0x", place + "3", place + "031", place + "12"}) {
        py.cmd("text PMAP 14 \"" + bad + "\"");
        deliver();
        EXPECT_EQ(flt[3].dob_x, 5.0) << bad;
    }
    flt[0].dob_x = 6.0;
    py.cmd("text PMAP 14 \"" + place + "03\"");
    deliver();
    EXPECT_NE(flt[3].dob_x, 5.0);
    EXPECT_EQ(flt[0].dob_x, 6.0);
    EXPECT_EQ(set.cus_lat, 8.0f);
    EXPECT_EQ(set.cus_psi, 90.0f);
}

// "QUIT" goes on to every usable slot, the sender's own among them, then the program ends.
TEST_F(Net, QuitIsRelayedToEveryUsableSlotFirst)
{
    slot(14);
    slot(20);
    slot(33);
    net.use_ip[5] = 1;   // switched on, no address
    py.cmd("text QUIT 17 \"\"");
    deliver();
    EXPECT_EQ(g_done, 1);
    std::vector<std::string> got;
    for (std::string l = py.cmd("recv 1"); l != "none"; l = py.cmd("recv 0.2")) got.push_back(l);
    EXPECT_EQ(got, (std::vector<std::string>{"got QUIT 14 -", "got QUIT 20 -", "got QUIT 33 -"}));
}

// Address texts against Python's reader, and the scan's three-digit form.
TEST_F(Net, AddressTextsAgainstPythonsReader)
{
    for (const char* text : {"10.0.0.1", "256.1.1.1", "1.2.3", "", "127.0.0.1", "1.2.3.4.5", " 1.2.3.4", "1.2.3.4x"}) {
        uint32_t a = 0;
        const int ok = ip_str_to_int(&a, text);
        const std::string want = py.cmd(std::string("ip ") + text);
        EXPECT_EQ(ok ? std::to_string(a) : std::string("none"), want) << "\"" << text << "\"";
        if (!ok) {
            EXPECT_EQ(a, 0xFFFFFFFFu) << text;
        }
    }
    uint32_t a;
    ASSERT_TRUE(ip_str_to_int(&a, "128.128.128.005"));
    char t[16];
    ip_int_to_str(a, t);
    EXPECT_STREQ(t, "128.128.128.5");
    EXPECT_EQ(py.cmd("ip 128.128.128.5"), std::to_string(a));
    // With no screen open a slot's text is rewritten in the plain form.
    snprintf(net.their_ip_str[9], 16, "010.000.000.001");
    update_ip_with_str(9);
    EXPECT_STREQ(net.their_ip_str[9], "10.0.0.1");
}

std::vector<std::pair<std::string, int>> alerts;

// From the Data I/O screen a socket that cannot be bound is a plain message, and the
// simulator goes on without a network instead of losing the flight.
TEST_F(Net, ASocketFailureFromTheDataScreenIsAPlainMessage)
{
    const int holder = socket(AF_INET, SOCK_DGRAM, 0);   // no address reuse: the port is its own
    sockaddr_in a{};
    a.sin_family = AF_INET;
    ASSERT_EQ(bind(holder, (const sockaddr*)&a, sizeof a), 0);
    socklen_t al = sizeof a;
    getsockname(holder, (sockaddr*)&a, &al);
    NET_close();
    net_bind_port = ntohs(a.sin_port);
    mnw.top_win = 3;
    alerts.clear();
    ALERT_set_hook([](const char* const lines[4], int type, const char*, int) { alerts.push_back({lines[0], type}); });
    NET_re_init();
    ALERT_set_hook(nullptr);
    EXPECT_EQ(alerts, (std::vector<std::pair<std::string, int>>{{"Could not bind socket to port!", ALERT_MESSAGE}}));
    EXPECT_EQ(g_NET_inited, 1);
    EXPECT_EQ(NET_bound_port(), 0);
    slot(3);
    NET_send("MESS", "x", 2, 3);
    NET_listen();
    EXPECT_EQ(py.cmd("recv 0.2"), "none");
    NET_close();
    net_bind_port = 0;
    close(holder);
}

// A started simulator: the handlers that restart the flight, load an aircraft or play a
// sound against the real set-up.
class NetSim : public ::testing::Test {
protected:
    SimFolder folder;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    PyPeer py;
    void SetUp() override
    {
        ASSERT_GT(py.port, 0);
        UNSEEN_start(init_sim);
        mnw.top_win = 0;
        mnw.REAL_time = 1000.0f * (float)++case_number;
        net_record = 0;
        net_bind_port = 0;
        NET_re_init();
        py.cmd("target " + std::to_string(NET_bound_port()));
        net.use_ip[17] = 1;
        snprintf(net.their_ip_str[17], 16, "127.0.0.1");
        snprintf(net.their_port_str[17], 6, "%d", py.port);
        update_ip_with_str(17);
    }
    void deliver()
    {
        net.con_time[39] = -1.0f;
        for (int i = 0; i < 2000 && net.con_time[39] != mnw.REAL_time; i++) {
            if (i % 100 == 0) py.cmd("text TEST 39 \"\"");
            NET_listen();
            if (net.con_time[39] != mnw.REAL_time) usleep(1000);
        }
        ASSERT_EQ(net.con_time[39], mnw.REAL_time);
    }
};

// A 22,050 Hz 16-bit mono WAV of n samples.
std::string wav_of(int n)
{
    std::string w = "RIFF";
    const auto u32 = [&w](uint32_t v) { w.append((const char*)&v, 4); };
    const auto u16 = [&w](uint16_t v) { w.append((const char*)&v, 2); };
    u32(36 + 2 * n);
    w += "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(22050), u32(44100), u16(2), u16(16);
    w += "data";
    u32(2 * n);
    for (int i = 0; i < n; i++) u16((uint16_t)(i * 300));
    return w;
}

TEST_F(NetSim, AirportMapAircraftAndSoundRequestsFromTheInstructor)
{
    // "PAPT": a ramp start at a fixture airport; an end flag of 2 starts nothing.
    vec_apt.emplace_back();
    vec_apt_struct& a = vec_apt.back();
    snprintf(a.apt_id, sizeof a.apt_id, "TST1");
    vec_rwy_struct w{};
    w.lat = 47.0f;
    w.lon = -122.0f;
    w.len = 1000.0f;
    w.width = 30.0f;
    snprintf(w.num_str, sizeof w.num_str, "01");
    a.rwy.push_back(w);
    for (int k = 0; k < 2; k++) a.sta.push_back({47.0f + 0.01f * k, -122.0f, 90.0f, "Ramp"});
    flt[0].dob_x = 12345.0;
    py.cmd("send PAPT 17 {\"apt_ID\": \"TST1\", \"type_start\": 600, \"lcl_rwy_ram\": 1, \"backwards\": 2}");
    deliver();
    EXPECT_EQ(flt[0].dob_x, 12345.0);
    py.cmd("send PAPT 17 {\"apt_ID\": \"TST1\", \"type_start\": 600, \"lcl_rwy_ram\": 1, \"backwards\": 0}");
    deliver();
    EXPECT_EQ(msc.loc_apt_wrl, (int)vec_apt.size() - 1);
    EXPECT_EQ(msc.lcl_rwy_ram, 1);
    EXPECT_NEAR(flt[0].dob_lat, 47.01, 0.001);

    // "PMAP" for aircraft 00 restarts the user's flight at the position.
    py.cmd("text PMAP 17 \"" + std::string("3779000") + "5470500" + "090" + "001000" + "00100" + "00\"");
    deliver();
    EXPECT_NEAR(flt[0].dob_lat, 47.05, 0.001);
    EXPECT_NEAR(flt[0].dob_lon, -122.1, 0.001);
    EXPECT_NEAR(flt[0].psi, 90.0f, 0.01f);

    // "VEHN" from the instructor loads the named aircraft once.
    const char* acf = "Aircraft:Rizuz Izize:Larkspur 160:Larkspur 160.acf";
    py.cmd(std::string("send VEHN 17 {\"p\": 2, \"path\": \"") + acf + "\"}");
    deliver();
    EXPECT_STREQ(veh[2].name, "Larkspur 160.acf");
    EXPECT_EQ(std::string(veh[2].path), std::string(app_path) + acf);
    EXPECT_EQ(flt[2].update_type, 1);

    // "SOUN": the first request loads a network slot, the second plays it again.
    folder.write("app/Resources/sounds/ping.wav", wav_of(2205));
    mnw.track_net = 1;
    py.cmd("send SOUN 17 {\"path\": \"ping.wav\"}");
    deliver();
    py.cmd("send SOUN 17 {\"path\": \"ping.wav\"}");
    py.cmd("send SOUN 17 {\"path\": \"missing.wav\"}");
    py.cmd("send SOUN 17 {\"path\": \"missing.wav\"}");
    deliver();
    mnw.track_net = 0;
    xer.flush();
    const std::string l = folder.read("Error.out");
    EXPECT_EQ(count_of(l, "OK we will load this sound: ping.wav into index: 0"), 1) << l;
    EXPECT_EQ(count_of(l, "OK the index that already holds this sound is: 0"), 1) << l;
    EXPECT_EQ(count_of(l, "missing.wav, which is not a usable sound file"), 1) << l;
    EXPECT_STREQ(SOUND_slot_name(120), "ping.wav");
    EXPECT_STREQ(SOUND_slot_name(121), "");

    // "LSIT": a situation saved here is opened by its plain name; a name with a separator
    // is refused even where such a file exists.
    char kept[500], sit[600];
    memcpy(kept, veh[0].path, sizeof kept);
    const size_t pre = strlen(app_path);
    ASSERT_EQ(strncmp(veh[0].path, app_path, pre), 0);
    memmove(veh[0].path, kept + pre, sizeof kept - pre);
    mnw.zulu_time = 5000.0f;
    std::filesystem::create_directories(folder.app + "Output/situations");
    snprintf(sit, sizeof sit, "%sOutput:situations:one.sit", app_path);
    ASSERT_TRUE(handle_prefs(PREF_SITUATION, PREF_WRITE, sit));
    memcpy(veh[0].path, kept, sizeof kept);
    folder.write("app/Output/situations/a/b", folder.read("app/Output/situations/one.sit"));
    mnw.zulu_time = 100.0f;
    py.cmd("text LSIT 17 \"a:b\"");
    deliver();
    EXPECT_EQ(mnw.zulu_time, 100.0f);
    py.cmd("text LSIT 17 \"one.sit\"");
    deliver();
    EXPECT_EQ(mnw.zulu_time, 5000.0f);
    EXPECT_STREQ(veh[0].path, kept);

    // "MOUS": a click inside the window only.
    mnw.mx = mnw.my = 1.0f;
    py.cmd("text MOUS 17 \"99990010\"");
    deliver();
    EXPECT_EQ(mnw.mx, 1.0f);
    py.cmd("text MOUS 17 \"01000200\"");
    deliver();
    EXPECT_EQ(mnw.mx, 100.0f);
    EXPECT_EQ(mnw.my, 200.0f);
}

// One "STAT" from a configured multiplayer peer with rain and a wind no screen offers:
// the weather is held to the screens' range as it comes in, and the program goes on.
TEST_F(NetSim, AHurricaneFromAPeerLeavesTheProgramRunning)
{
    net.use_ip[3] = 1;
    snprintf(net.their_ip_str[3], 16, "127.0.0.1");
    snprintf(net.their_port_str[3], 6, "%d", py.port);
    update_ip_with_str(3);
    snprintf(veh[1].name, sizeof veh[1].name, "peer.acf");   // no random aircraft for its slot
    STORM_set(0.0f);
    py.cmd("send STAT 3 {\"chr_dat\": [0, 2, " + std::to_string(atm.weather_seed) +
           "], \"cld_type\": [5, 0], \"base_h_MSL\": [4000.0, 9000.0], \"tops_h_MSL\": [7000.0, 9500.0], "
           "\"set_wind_spd_kts\": [1e30, 1e30, 1e30], \"rain_set\": 1.0, \"sl_T_cel\": 15.0, "
           "\"sl_P_pas\": 101325.0, \"vis_rep\": 9000.0}");
    deliver();
    for (int c = 0; c < 3; c++) EXPECT_EQ(atm.set_wind_spd_kts[c], 200.0f) << c;
    EXPECT_EQ(atm.rain_set, 1.0f);
    STORM_frames("a frame after the peer's weather");
}

// A peer's index byte is only its claim: a multiplayer peer, an address the scan found
// and a visual monitor cannot move, freeze or replace the user's aircraft, whatever
// index or aircraft they name; the master can.
TEST_F(NetSim, OnlyTheMasterDrivesTheUsersAircraft)
{
    const char* const mp = "127.0.0.2", * const scanned = "127.0.0.3", * const visual = "127.0.0.4";
    const auto slot = [this](int s, const char* address) {
        net.use_ip[s] = 1;
        snprintf(net.their_ip_str[s], 16, "%s", address);
        snprintf(net.their_port_str[s], 6, "%d", py.port);
        update_ip_with_str(s);
    };
    slot(3, mp);
    slot(10, visual);
    net.auto_set_mp = 1;
    net.our_ip_int = addr_of("10.1.2.3");
    py.cmd(std::string("from ") + scanned);
    py.cmd("text PING 21 \"\"");
    deliver();
    ASSERT_STREQ(net.their_ip_str[21], scanned);

    const char* other = "Aircraft:General Aviation:Kestrel T360:Kestrel T360.acf";
    ASSERT_STRNE(veh[0].name, "Kestrel T360.acf");
    const std::string name0 = veh[0].name, path0 = veh[0].path;
    const double x0 = flt[0].dob_x, z0 = flt[0].dob_z;
    const int type0 = flt[0].update_type;
    char place[200];
    snprintf(place, sizeof place, "[%.6f, %.6f, %.1f]", flt[0].dob_lat + 0.01, flt[0].dob_lon + 0.01,
             flt[0].dob_ele + 300.0);
    mnw.paused = 0;
    nav.Cfreq[0] = 12000;
    net.getting_camera = 0;
    memset(mnw.Binet, 0, sizeof mnw.Binet);
    handed.clear();
    const auto send_all = [&](const char* from) {
        py.cmd(std::string("from ") + from);
        for (int index = 0; index <= 40; index++) {
            char c[400];
            snprintf(c, sizeof c, "send SNAP %d {\"lat_lon_ele\": %s, \"chr_dat\": \"\\u0001\\u00%02x\"}", index,
                     place, index % 20);
            py.cmd(c);
            snprintf(c, sizeof c, "send VEHN %d {\"p\": %d, \"path\": \"%s\"}", index, index % 20, other);
            py.cmd(c);
        }
        py.cmd(std::string("send VEH1 17 {\"p\": 0, \"lat_lon_ele\": ") + place + "}");
        py.cmd(std::string("send VEHA 17 {\"num_p\": 3, \"lat_lon_ele\": ") + place +
               ", \"lat_view\": 10.5, \"lon_view\": 20.25}");
        py.cmd("rows 17 [[1, -999, -999, -999, -999, -999, -999, -999, {\"i\": 1}], [86, {\"i\": 13000}]]");
        py.cmd("sets DSEL 17 [20]");
        py.cmd("from 127.0.0.1");
        deliver();
    };
    for (const char* peer : {mp, scanned, visual}) {
        send_all(peer);
        EXPECT_EQ(flt[0].dob_x, x0) << peer;
        EXPECT_EQ(flt[0].dob_z, z0) << peer;
        EXPECT_EQ(flt[0].update_type, type0) << peer;
        EXPECT_EQ(veh[0].name, name0) << peer;
        EXPECT_EQ(veh[0].path, path0) << peer;
        EXPECT_EQ(mnw.paused, 0) << peer;
        EXPECT_EQ(nav.Cfreq[0], 12000) << peer;
        EXPECT_EQ(net.getting_camera, 0) << peer;
        EXPECT_EQ(mnw.Binet[20], 0) << peer;
        EXPECT_EQ(handed, std::vector<std::string>{}) << peer;
    }
    // The multiplayer peer still flies its own aircraft.
    bool mp_flies = false;
    for (int p = 1; p < ACF_SLOTS; p++) mp_flies |= (uint32_t)flt[p].ip_from_int == addr_of(mp);
    EXPECT_TRUE(mp_flies);
    xer.flush();
    const std::string l = folder.read("Error.out");
    EXPECT_NE(l.find("Refused the SNAP packet (index 9) from 127.0.0.2"), std::string::npos) << l;
    EXPECT_NE(l.find("Refused the VEHN packet (index 9) from 127.0.0.2"), std::string::npos) << l;
    EXPECT_EQ(count_of(l, "Refused the "), 10) << "at most ten a minute";

    // The master moves the user's aircraft and sets values.
    send_all("127.0.0.1");
    EXPECT_NE(flt[0].dob_x, x0);
    EXPECT_STREQ(veh[0].name, "Kestrel T360.acf");
    EXPECT_FALSE(handed.empty());
    EXPECT_EQ(net.getting_camera, 1);
}

// "SOUN" plays a shipped sound by its path inside the sound set; a path that leaves the
// set, by "..", from the root, through a link or by its length, loads nothing.
TEST_F(NetSim, PeerSoundsByTheirPathInsideTheSoundSet)
{
    const auto loaded = [](const char* file) {
        int n = 0;
        for (int s = 120; s < 220; s++) n += strcmp(SOUND_slot_name(s), file) == 0;
        return n;
    };
    ASSERT_TRUE(folder.exists("app/Resources/sounds/contact/BOOM1.WAV"));
    const std::string outside = folder.root + "/outside";
    std::filesystem::create_directories(outside);
    folder.write("outside/BOOM2.WAV", folder.read("app/Resources/sounds/contact/BOOM2.WAV"));
    std::filesystem::create_directory_symlink(outside, folder.app + "Resources/sounds/away");
    const std::string longest(300, 'a');
    const std::string refused[] = {"contact:..:contact:BOOM3.WAV", "..:sounds:contact:BOOM3.WAV", "/etc/passwd",
                                   ":contact:BOOM3.WAV", "contact::BOOM3.WAV", "contact:", "away:BOOM2.WAV",
                                   "contact:" + longest + ".WAV", std::string(499, ':')};
    for (const std::string& name : refused) py.cmd("send SOUN 17 {\"path\": \"" + name + "\"}");
    deliver();
    EXPECT_EQ(loaded("BOOM3.WAV"), 0);
    EXPECT_EQ(loaded("BOOM2.WAV"), 0);
    xer.flush();
    EXPECT_EQ(count_of(folder.read("Error.out"), "which is not a usable sound file"), 9);

    EXPECT_EQ(loaded("BOOM1.WAV"), 0);
    py.cmd("send SOUN 17 {\"path\": \"contact:BOOM1.WAV\"}");
    deliver();
    EXPECT_EQ(loaded("BOOM1.WAV"), 1);
    // The other separators name the same file.
    py.cmd("send SOUN 17 {\"path\": \"contact/BOOM4.WAV\"}");
    deliver();
    EXPECT_EQ(loaded("BOOM4.WAV"), 1);
}

// A peer's sound may be one of the aircraft's own, as the installed sounds are looked for
// (its sounds folder, the file named after the aircraft): it was refused when the shared
// set lacked it. A link out of the aircraft's sounds folder is still refused.
TEST_F(NetSim, PeerSoundsFromTheAircraftsOwnFolder)
{
    const auto loaded = [](const char* file) {
        int n = 0;
        for (int s = 120; s < 220; s++) n += strcmp(SOUND_slot_name(s), file) == 0;
        return n;
    };
    std::string acf = veh[0].path;
    for (char& c : acf)
        if (c == ':') c = '/';
    const size_t cut = acf.rfind('/');
    ASSERT_NE(cut, std::string::npos) << acf;
    const std::string dir = acf.substr(0, cut + 1), name = acf.substr(cut + 1, acf.size() - cut - 5);
    ASSERT_EQ(dir.compare(0, folder.app.size(), folder.app), 0) << dir;
    const std::string below = "app/" + dir.substr(folder.app.size());
    const std::string wav = folder.read("app/Resources/sounds/contact/BOOM1.WAV");
    std::filesystem::create_directories(dir + "sounds/contact");
    folder.write(below + "sounds/contact/" + name + " BOOM9.WAV", wav);
    const std::string outside = folder.root + "/outside";
    std::filesystem::create_directories(outside);
    folder.write("outside/" + name + " BOOM8.WAV", wav);
    std::filesystem::create_directory_symlink(outside, dir + "sounds/away");
    ASSERT_FALSE(folder.exists("app/Resources/sounds/contact/BOOM9.WAV"));

    py.cmd("send SOUN 17 {\"path\": \"contact:BOOM9.WAV\"}");
    py.cmd("send SOUN 17 {\"path\": \"away:BOOM8.WAV\"}");
    deliver();
    EXPECT_EQ(loaded("BOOM9.WAV"), 1);
    EXPECT_EQ(loaded("BOOM8.WAV"), 0);
}

// The numbers of one packet as the peer decoded them: rows of texts.
std::vector<std::vector<double>> peer_rows(const std::string& answer, std::string* head)
{
    std::vector<std::vector<double>> rows;
    size_t at = answer.find(" ; ");
    *head = answer.substr(0, at);
    while (at != std::string::npos) {
        const size_t next = answer.find(" ; ", at + 3);
        std::istringstream r(answer.substr(at + 3, next == std::string::npos ? std::string::npos : next - at - 3));
        std::vector<double> v;
        for (std::string w; r >> w;) v.push_back(strtod(w.c_str(), nullptr));   // "nan" and "inf" too
        rows.push_back(v);
        at = next;
    }
    return rows;
}

// The output step's packets as an independent reader takes them off the wire: every set
// in 77 and 35 rows, display units by the NIST factors, nothing non-finite, and the
// motion packets of both editions.
TEST_F(NetSim, DataRowsAndMotionPacketsDecodeInThePeer)
{
    for (int s : {19, 20}) {
        net.use_ip[s] = 1;
        snprintf(net.their_ip_str[s], 16, "127.0.0.1");
        snprintf(net.their_port_str[s], 6, "%d", py.port);
        update_ip_with_str(s);
    }
    WORLD_math_reset();
    for (int s = 0; s < MNW_DATA_SETS; s++) mnw.Binet[s] = s < 112;
    mnw.top_win = 3;   // a screen open: the output step still sends, nothing is drawn
    mnw.is_tarnwell = 0;
    flt_struct& f = flt[0];
    f.AV_msc = 100.0f;
    f.dat_ele = 1000.0f;
    f.g_nrml = INFINITY, f.g_side = -INFINITY, f.g_axil = NAN;
    f.the = 5.0f, f.psi = 270.0f, f.phi = -10.0f;
    mnw.key_pressed = 65;
    mnw.REAL_time += 10.0f;
    WORLD_math_per_frame();

    std::string head;
    std::vector<std::vector<double>> data;
    std::vector<size_t> row_counts;
    std::vector<double> moti;
    for (int k = 0; k < 3; k++) {
        const std::vector<std::vector<double>> rows = peer_rows(py.cmd("values 2"), &head);
        if (head.rfind("got DATA 20 ", 0) == 0) {
            row_counts.push_back(rows.size());
            data.insert(data.end(), rows.begin(), rows.end());
        } else if (head == "got MOTI 19 28") {
            ASSERT_EQ(rows.size(), 1u);
            moti = rows[0];
        } else {
            ADD_FAILURE() << head;
        }
    }
    EXPECT_EQ(py.cmd("values 0.2"), "none");
    EXPECT_EQ(row_counts, (std::vector<size_t>{77, 35}));
    ASSERT_EQ(data.size(), 112u);
    for (int s = 0; s < 112; s++) {
        ASSERT_EQ(data[(size_t)s].size(), 9u);
        EXPECT_EQ(data[(size_t)s][0], s);
        for (int k = 1; k <= 8; k++) EXPECT_TRUE(std::isfinite(data[(size_t)s][(size_t)k])) << s << " " << k;
    }
    EXPECT_NEAR(data[2][1], 100.0 * 3600.0 / 1852.0, 1e-3) << "knots: 1852 m per nautical mile";
    EXPECT_NEAR(data[18][3], 1000.0 / 0.3048, 1e-2) << "feet: 0.3048 m exactly";
    EXPECT_EQ(data[3][2], 9.9e9f);
    EXPECT_EQ(data[3][4], -9.9e9f);
    EXPECT_EQ(data[3][3], 0.0) << "a NaN is no value, 0 by network";
    ASSERT_EQ(moti.size(), 7u);
    EXPECT_EQ(moti[0], 5.0);
    EXPECT_EQ(moti[1], 270.0);
    EXPECT_EQ(moti[2], -10.0);
    for (int k : {3, 4, 5}) EXPECT_EQ(moti[(size_t)k], 0.0) << "a broken acceleration moves no ram: " << k;
    EXPECT_EQ(moti[6], 65.0);

    // The training edition's packet in place of the plain one.
    for (int s = 0; s < MNW_DATA_SETS; s++) mnw.Binet[s] = 0;
    mnw.is_tarnwell = 1;
    f.g_nrml = 1.0f, f.g_side = 0.25f, f.g_axil = 0.5f;
    f.V_msc = 2.5f, f.Qdot = 45.0f, f.Rdot = -45.0f, f.Pdot = 12.0f;
    f.onground_any = 1;
    veh[0].gear_deploy[67] = veh[0].gear_deploy[69] = 1.0f;
    veh[0].gear_deploy[68] = 0.5f;
    mnw.REAL_time += 10.0f;
    WORLD_math_per_frame();
    const std::vector<std::vector<double>> t = peer_rows(py.cmd("values 2"), &head);
    mnw.is_tarnwell = 0;
    ASSERT_EQ(head, "got TARN 19 56");
    ASSERT_EQ(t.size(), 1u);
    ASSERT_EQ(t[0].size(), 14u);
    const std::vector<double>& v = t[0];
    EXPECT_EQ(v[0], -990.0);
    EXPECT_NEAR(v[1], 2.5 * 3600.0 / 1852.0, 1e-4);
    EXPECT_EQ(v[3], 30.0);
    EXPECT_EQ(v[4], -30.0);
    EXPECT_EQ(v[5], 12.0);
    EXPECT_NEAR(v[6], -0.25 / 0.3048, 1e-4);
    EXPECT_NEAR(v[7], 1.0 / 0.3048 * 0.5, 1e-4) << "half the acceleration at 2.5 m/s";
    EXPECT_NEAR(v[8], 0.5 / 0.3048 * 0.5, 1e-4);
    EXPECT_EQ(v[9], 11.0) << "on the ground with a leg moving";
    EXPECT_EQ(v[10], 5.0);
    EXPECT_EQ(v[12], -10.0);
    EXPECT_EQ(v[13], 65.0);
    EXPECT_EQ(py.cmd("values 0.2"), "none") << "no DATA with no set selected";

    // The pinned fault: a NaN rate passed the +-30 hold and reached the platform.
    mnw.is_tarnwell = 1;
    f.Qdot = NAN, f.g_nrml = INFINITY;
    mnw.REAL_time += 10.0f;
    WORLD_math_per_frame();
    const std::vector<std::vector<double>> broken = peer_rows(py.cmd("values 2"), &head);
    mnw.is_tarnwell = 0;
    ASSERT_EQ(broken.size(), 1u);
    ASSERT_EQ(broken[0].size(), 14u);
    EXPECT_EQ(broken[0][3], 0.0);
    EXPECT_EQ(broken[0][7], 0.0);
}

}  // namespace
