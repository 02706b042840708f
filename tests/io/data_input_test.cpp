// Data rows and selections from the Python peer over loopback, through the listener into
// the data-set table: the rows as the wire carries them (words most significant byte
// first), and only from a configured peer.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstring>
#include <string>
#include "io/net.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"
#include "tests/io/py_peer.h"
#include "tests/shell/app_fixture.h"

namespace {

int case_number;

class DataInput : public ::testing::Test {
protected:
    AppFolder folder;
    PyPeer py;
    void SetUp() override
    {
        ASSERT_GT(py.port, 0) << "the Python peer did not start";
        snprintf(app_path, sizeof app_path, "%s", folder.app.c_str());
        xer.open(folder.root + "/Error.out");
        mnw.REAL_time = 1000.0f * (float)++case_number;
        mnw.top_win = 0;
        mnw.track_net = 0;
        con.msctokts = 3600.0f / 1852.0f;   // knots per m/s
        con.mtrstoft = 1.0f / 0.3048f;
        veh[0].num_engines = veh[0].num_thrustpoints = 2;
        net_record = 0;
        net_bind_port = 0;
        NET_re_init();
        ASSERT_GT(NET_bound_port(), 0);
        py.cmd("target " + std::to_string(NET_bound_port()));
        net.use_ip[20] = 1;   // the peer's address is a configured data slot
        snprintf(net.their_ip_str[20], sizeof net.their_ip_str[20], "127.0.0.1");
        snprintf(net.their_port_str[20], sizeof net.their_port_str[20], "%d", py.port);
        update_ip_with_str(20);
    }
    // Listens until an empty marker sent from the configured address after everything else.
    void deliver()
    {
        py.cmd("from 127.0.0.1");
        net.con_time[39] = -1.0f;
        for (int i = 0; i < 2000 && net.con_time[39] != mnw.REAL_time; i++) {
            if (i % 100 == 0) py.cmd("text TEST 39 \"\"");
            NET_listen();
            if (net.con_time[39] != mnw.REAL_time) usleep(1000);
        }
        ASSERT_EQ(net.con_time[39], mnw.REAL_time) << "the marker never arrived";
    }
};

TEST_F(DataInput, RowsFromThePeerReachTheTableInWireOrder)
{
    flt[0].gear_handle = 0;
    net.getting_gearbrake = 0;
    flt[0].g_axil = flt[0].g_side = 0.0f;
    py.cmd("rows 3 [[12, {\"i\": 1}]]");   // the integer pattern of 1 in column 1
    deliver();
    EXPECT_EQ(flt[0].gear_handle, 1);
    EXPECT_EQ(net.getting_gearbrake, 1);
    py.cmd("rows 3 [[12]]");               // all -999
    deliver();
    EXPECT_EQ(net.getting_gearbrake, 0);

    // Display units divided by the NIST factors; a later row for the same set wins; a
    // non-finite value is no value.
    py.cmd("rows 3 [[3, -999, -999, 5.0, 1.0], [2, 120], [3, -999, -999, -999, 2.5], [3, -999, -999, \"nan\", \"inf\"]]");
    deliver();
    EXPECT_FLOAT_EQ(flt[0].g_axil, -5.0f);
    EXPECT_FLOAT_EQ(flt[0].g_side, 2.5f);
    EXPECT_NEAR(flt[0].AV_msc, 120.0f * 1852.0f / 3600.0f, 1e-4f);
}

TEST_F(DataInput, OnlyAConfiguredPeerIsHeardAndSelectionsSkipNumbersPastTheTable)
{
    flt[0].g_side = 0.0f;
    py.cmd("from 127.0.0.2");              // no slot names this address
    py.cmd("rows 3 [[3, -999, -999, -999, 7.0]]");
    memset(mnw.Binet, 0, sizeof mnw.Binet);
    py.cmd("sets DSEL 3 [20]");
    deliver();
    EXPECT_FLOAT_EQ(flt[0].g_side, 0.0f) << "rows from a stranger change nothing";
    EXPECT_EQ(mnw.Binet[20], 0);

    py.cmd("sets DSEL 3 [220, 20]");
    deliver();
    int on = 0;
    for (int s = 0; s < MNW_DATA_SETS; s++) on += mnw.Binet[s];
    EXPECT_EQ(mnw.Binet[20], 1);
    EXPECT_EQ(on, 1) << "220 is skipped";
    py.cmd("sets USEL 3 [20]");
    deliver();
    EXPECT_EQ(mnw.Binet[20], 0);
}

} // namespace
