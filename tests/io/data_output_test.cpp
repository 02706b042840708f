// The data channels: "Data.out" header and lines, the graph store, where the on-screen
// blocks stand, and the motion platform's packet.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include "io/data_sets.h"
#include "io/io_services.h"
#include "io/net.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"

namespace {

// Each half is cut or padded to exactly five characters and followed by a blank, so a cell is 12
// characters and fits the buffer with its terminator: "g" and "g axl" give "g axl g     ".
std::string cell(const char* name, const char* unit)
{
    char c[16];
    snprintf(c, sizeof c, "%-5.5s %-5.5s ", name, unit);
    return c;
}

// A file that can't be opened reads as an empty string, the same as an empty file.
std::string slurp(const std::string& path)
{
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class DataOutput : public ::testing::Test {
protected:
    std::string path;
    void SetUp() override
    {
        char t[] = "/tmp/dataoutXXXXXX";
        // mkstemp creates the file and opens it; the descriptor is closed at once because dat
        // opens the file again by its name.
        const int fd = mkstemp(t);
        close(fd);
        path = t;
        // dat is a global stream, so a file or error flags left by an earlier test would carry
        // over into this one.
        if (dat.is_open()) dat.close();
        dat.clear();
        dat.open(path, std::ios::out | std::ios::trunc);
        dat.setf(std::ios::fixed);
        memset(mnw.Bdisk, 0, sizeof mnw.Bdisk);
        // The caption before the bar stays out of the header; the cells after it name set 3's
        // columns, and text 413 does the same for set 17.
        snprintf(mnw.text[412], sizeof mnw.text[0], "Mach, g|%s", (cell("M num", "ratio") + cell("g nrm", "g") + cell("g axl", "g") + cell("g sid", "g")).c_str());
        snprintf(mnw.text[413], sizeof mnw.text[0], "Angles|%s", (cell("alpha", "deg") + cell("beta", "deg") + cell("hpath", "deg")).c_str());
        // Speed of sound for the Mach column: 170 m/s over 340 gives the 0.50000 expected below.
        con.lcl_a = 340.0f;
    }
    void TearDown() override
    {
        dat.close();
        // One test makes the file read-only; its mode is put back before the file goes.
        chmod(path.c_str(), 0600);
        unlink(path.c_str());
    }
};

TEST_F(DataOutput, DiskGetsAHeaderOfTheSelectedSetsThenTheirValueLines)
{
    // Selected in the order 17, 3, yet the header runs by set number.
    mnw.Bdisk[17] = mnw.Bdisk[3] = 1;
    mnw.totl_time = 12.0f, mnw.dis_travelled = 900.0f;
    set_dataoutput_params();
    EXPECT_EQ(mnw.disk_out, 1);
    EXPECT_FLOAT_EQ(mnw.dis_travelled, 0.0f);
    EXPECT_FLOAT_EQ(grf_time_start, 12.0f);

    // The axial g is written with its sign turned: -62.12345 comes out as 62.12345.
    flt[0].AV_msc = 170.0f, flt[0].g_nrml = 25.0f, flt[0].g_axil = -62.12345f, flt[0].g_side = 0.0f;
    flt[0].alpha = 3.5f, flt[0].beta = -1.0f, flt[0].h_path = 0.0f, flt[0].v_path = 0.0f, flt[0].slip_ind_deg = 0.0f;
    in_out_dat(2, 3, 0);
    in_out_dat(2, 17, 1);
    // The row calls leave the line open, so the caller ends it after the last set.
    dat << "\n";
    // slurp reads through a second stream and would miss whatever dat still holds in its buffer.
    dat.flush();
    const std::string got = slurp(path);
    // Set 3's cells, then set 17's; blanks as '_'; beta's fifth character is blank, so
    // it has no cell. Values are Python's '%13.5f' of each, then " | ".
    const std::string header = "\n  M_num,ratio |   g_nrm,g____ |   g_axl,g____ |   g_sid,g____ |   alpha,deg__ |   hpath,deg__ | \n";
    // The header has six cells but the line below it nine values, four from set 3 and five from
    // set 17, because a column without a cell still writes its value.
    ASSERT_EQ(got.substr(0, header.size()), header);
    EXPECT_EQ(got.substr(header.size()),
              "      0.50000 |      25.00000 |      62.12345 |       0.00000 | "
              "      3.50000 |      -1.00000 |       0.00000 |       0.00000 |       0.00000 | \n");
}

TEST_F(DataOutput, NoDiskSetsNoHeaderAndAnUnwritableFileStopsTheDiskQuietly)
{
    set_dataoutput_params();
    EXPECT_EQ(mnw.disk_out, 0);
    dat.flush();
    EXPECT_EQ(slurp(path), "");

    dat.close();
    chmod(path.c_str(), 0400);
    dat.clear();
    dat.open(path, std::ios::out | std::ios::app);   // fails when not run as a user root overrides
    if (dat.good()) dat.setstate(std::ios::badbit);   // the full disk's answer
    mnw.Bdisk[3] = 1;
    set_dataoutput_params();
    EXPECT_EQ(mnw.disk_out, 0) << "the notice goes: nothing reaches the disk";
    in_out_dat(2, 3, 0);   // no crash, nothing written
    dat.clear();
    dat.close();
    EXPECT_EQ(slurp(path), "");
}

TEST_F(DataOutput, GraphSamplesAdvanceOnRowZeroAndKeepNoValue)
{
    // Starting the output also empties the graph store, indexed by row, column and sample, and
    // takes the present time as zero for grf_time.
    set_dataoutput_params();
    EXPECT_FLOAT_EQ(grf_data[4][7][1234], DSET_NO_VALUE);
    // The counter is read rather than assumed to be 0, so the test holds wherever the ring stands.
    const int c0 = grf_cntr;
    mnw.totl_time = grf_time_start + 2.5f;
    flt[0].g_nrml = 1.5f;
    in_out_dat(4, 3, 0);
    // Row 1 goes into the sample that row 0 opened; only row 0 moves the counter on.
    in_out_dat(4, 17, 1);
    const int c = (c0 + 1) % GRF_SAMPLES;
    EXPECT_EQ(grf_cntr, c) << "one sample per frame, whatever the count of rows";
    EXPECT_FLOAT_EQ(grf_time[c], 2.5f);
    EXPECT_FLOAT_EQ(grf_data[0][1][c], 1.5f);
    // Set 3 fills four columns, so column 6 of its row keeps the no-value mark.
    EXPECT_FLOAT_EQ(grf_data[0][6][c], DSET_NO_VALUE);
    in_out_dat(4, 3, 5);   // a sixth graphed set has no row
    EXPECT_EQ(grf_cntr, c);
    grf_cntr = GRF_SAMPLES - 1;
    in_out_dat(4, 3, 0);
    EXPECT_EQ(grf_cntr, 0) << "the ring wraps";
}

TEST_F(DataOutput, NinthBlockHeadsTheRightColumn)
{
    // Eight blocks to a column, 38 pixels apart: block 7 stands at 775 - 266 = 509, and block 8 is
    // back at 775 in the right column. The vertical offset of 50 must not show in y.
    mnw.x_off = 100.0f, mnw.y_off = 50.0f;
    struct { int block; float x, y; } cases[] = {
        {0, 3.0f - 100.0f, 775.0f}, {7, -97.0f, 775.0f - 7 * 38.0f}, {8, 840.0f, 775.0f}, {15, 840.0f, 775.0f - 7 * 38.0f}};
    for (auto& c : cases) {
        float x, y;
        DSET_block_xy(c.block, x, y);
        EXPECT_FLOAT_EQ(x, c.x) << c.block;
        EXPECT_FLOAT_EQ(y, c.y) << c.block;
    }
    mnw.x_off = mnw.y_off = 0.0f;
}

class Motion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Slot 19 is marked in use with a known address, and net_record makes each packet land in
        // net_sent, where the tests read it.
        g_NET_inited = 1;
        net.use_ip[19] = net.got_ip[19] = 1;
        net_record = 1;
        net_sent.clear();
        con.msctokts = 1.943844f;
        con.mtrstoft = 1.0f / 0.3048f;
    }
    void TearDown() override
    {
        g_NET_inited = 0;
        net_record = 0;
    }
    std::vector<float> sent(const char* label, size_t floats)
    {
        EXPECT_EQ(net_sent.size(), 1u);
        // The expectation above doesn't stop the test, so this return keeps the index below valid
        // when nothing was sent.
        if (net_sent.size() != 1) return {};
        EXPECT_STREQ(net_sent[0].label, label);
        EXPECT_EQ(net_sent[0].slot, 19);
        EXPECT_EQ(net_sent[0].data.size(), floats * 4);
        std::vector<float> v(floats);
        // Copies no more than the packet holds; a short packet leaves the remaining floats at
        // zero.
        memcpy(v.data(), net_sent[0].data.data(), std::min(floats * 4, net_sent[0].data.size()));
        return v;
    }
};

TEST_F(Motion, PlainPacketCarriesAttitudeAccelerationsAndTheKey)
{
    mnw.is_tarnwell = 0;
    flt[0].the = 5, flt[0].psi = 270, flt[0].phi = -10, flt[0].g_side = 0.1f, flt[0].g_nrml = 1.2f, flt[0].g_axil = -0.3f;
    mnw.key_pressed = 65;
    motion_platform();
    // Order on the wire: pitch, heading and roll, then side, normal and axial g, then the key.
    EXPECT_EQ(sent("MOTI", 7), (std::vector<float>{5, 270, -10, 0.1f, 1.2f, -0.3f, 65}));
}

TEST_F(Motion, EditionPacketHoldsRatesScalesAccelerationsWithSpeedAndFlagsTheGear)
{
    mnw.is_tarnwell = 1;
    // The pitch rate is held to 30 either way: 45 sends 30, -45 sends -30, 12 passes. The scale s
    // is 0 at standstill, a half at 2.5 m/s and 1 at 20. Float 9 adds 1 for ground contact and 10
    // for a gear leg between its end positions, so the first case gives 11.
    struct { float v, qdot; int ground; float gear68; float s, qsent, f9; } cases[] = {
        {2.5f, 45.0f, 1, 0.5f, 0.5f, 30.0f, 11.0f},
        {0.0f, -45.0f, 0, 1.0f, 0.0f, -30.0f, 0.0f},
        {20.0f, 12.0f, 1, 0.0f, 1.0f, 12.0f, 1.0f},
    };
    for (auto& c : cases) {
        // sent() expects exactly one packet, so the previous case's must go first.
        net_sent.clear();
        flt[0].V_msc = c.v, flt[0].Qdot = c.qdot, flt[0].onground_any = c.ground;
        // The neighbours of leg 68 stand fully up or down, which leaves 68 as the one leg that can
        // be partway.
        veh[0].gear_deploy[67] = veh[0].gear_deploy[69] = c.gear68 == 0.0f ? 0.0f : 1.0f;
        veh[0].gear_deploy[68] = c.gear68;
        flt[0].g_nrml = 1.0f, flt[0].g_axil = 0.5f, flt[0].g_side = 0.25f;
        motion_platform();
        const std::vector<float> t = sent("TARN", 14);
        ASSERT_EQ(t.size(), 14u);
        EXPECT_FLOAT_EQ(t[0], -990.0f);
        EXPECT_NEAR(t[1], c.v * 1.943844f, 1e-4f);
        EXPECT_FLOAT_EQ(t[3], c.qsent) << c.v;
        // Side acceleration changes sign and isn't scaled by speed, unlike the two after it: at
        // standstill it is still -0.82 while they are 0.
        EXPECT_NEAR(t[6], -0.25f / 0.3048f, 1e-4f);
        EXPECT_NEAR(t[7], 1.0f / 0.3048f * c.s, 1e-4f) << c.v;
        EXPECT_NEAR(t[8], 0.5f / 0.3048f * c.s, 1e-4f) << c.v;
        EXPECT_FLOAT_EQ(t[9], c.f9) << c.v;
    }
    // mnw outlives the test, and the flag chooses which packet motion_platform sends.
    mnw.is_tarnwell = 0;
}

} // namespace
