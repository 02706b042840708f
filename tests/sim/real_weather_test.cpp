// The all-cases world update: when real weather checks, downloads and reads its file,
// how the weather eases toward the report, and the magnetic variation grid.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "io/http_client.h"
#include "shell/constants.h"
#include "shell/shared_records.h"
#include "sim/mag_var.h"
#include "sim/real_weather.h"
#include "sim/sim_services.h"
#include "tests/io/local_server.h"
#include "world/apt_file.h"

namespace {

// The two reports differ in temperature, 12 against 20, so the tests read con.sl_T_cel to tell
// which text was taken last.
const char* const kFog = "KEQU 121755Z 24015KT 1/4SM FG OVC002 12/10 A2992\n";
const char* const kClear = "KEQU 121755Z 24015KT 10SM SKC 20/10 A3001\n";

// Each test gets its own temporary application folder and a one-airport world: KEQU at latitude 0,
// longitude 10, at no set elevation. Real weather is on, downloads are off and the aircraft stands
// near the station. A test writes METAR.rwx with put(), steps frame() and looks at the shared
// records.
class RealWeather : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override
    {
        // mkdtemp writes the unique name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char d[] = "/tmp/real_weather_testXXXXXX";
        ASSERT_TRUE(mkdtemp(d));
        dir = d;
        std::filesystem::create_directories(dir + "/Resources/Preferences");
        // The path ends in a slash because file names are appended to it directly.
        snprintf(app_path, sizeof app_path, "%s/", d);
        CON_set_defaults();
        vec_apt.clear();
        vec_apt_struct a{};
        snprintf(a.apt_id, sizeof a.apt_id, "KEQU");
        vec_rwy_struct r{};
        r.lat = 0.0f;
        r.lon = 10.0f;
        a.rwy.push_back(r);
        vec_apt.push_back(a);
        // The airport list was just replaced, so the index built over it has to be renewed before
        // a report's station can be looked up.
        APT_rebuild_hash();
        atm.use_rwx = 1;
        atm.rwx_check_interval = 300;
        atm.rwx_max_vis_nm = 15;
        // REAL_time starts at 10, past this, so the first frame of a test already makes a check.
        atm.rwx_next_check_time = 0;
        atm.download_rwx = 0;
        atm.vis_rep = 20000;
        con.sl_T_cel = 15;
        mnw.prd_FM = 0.05f;
        mnw.REAL_time = 10;
        flt[0].dob_lat = -0.9;
        flt[0].dob_lon = 10.2;
    }
    void TearDown() override
    {
        // A test may end with a transfer still open. It is deleted and the shared pointer cleared,
        // so that the next test does not go on with it.
        delete atm.rwx_download_object;
        atm.rwx_download_object = nullptr;
        std::filesystem::remove_all(dir);
    }
    // The stream is a temporary: it closes at the end of the statement, so the whole text is in
    // the file before the next frame reads it.
    void put(const std::string& name, const std::string& text) const { std::ofstream(dir + "/" + name) << text; }
    std::string get(const std::string& name) const
    {
        std::ifstream f(dir + "/" + name);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // one frame of dt seconds of real time, on which the 20-a-second work runs
    void frame(float dt = 0.05f)
    {
        // Only the real-time clock moves by dt. The easing step mnw.prd_FM stays as the test set
        // it, so frame(301) makes a check due without 301 s of easing.
        mnw.REAL_time += dt;
        mnw.puff20 = 1;
        update_world_all_cases();
    }
    void serve(unsigned short port) const { put("Resources/Preferences/weather server.txt", "127.0.0.1:" + std::to_string(port) + "\n"); }
    // frames until the transfer has ended, 5 s of wall time at most
    void until_transfer_ends()
    {
        // 5000 steps of 0.001 s add only 5 s to REAL_time, far below the 300 s interval, so no
        // timeout or new check falls into the wait.
        for (int i = 0; i < 5000 && atm.rwx_download_object; i++) {
            frame(0.001f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

}  // namespace

TEST_F(RealWeather, ChecksOnAWholeDegreeCellChangeOnly)
{
    put("METAR.rwx", kFog);
    frame();
    ASSERT_EQ(atm.has_rwx, 1);
    EXPECT_FLOAT_EQ(con.sl_T_cel, 12);
    // The clock moves only 0.05 s a frame here, so the interval cannot cause the next read; only a
    // change of cell can.
    put("METAR.rwx", kClear);
    flt[0].dob_lat = 0.9;   // -0.9 and 0.9 both truncate to 0
    frame();
    EXPECT_FLOAT_EQ(con.sl_T_cel, 12);
    flt[0].dob_lat = 0.95;
    flt[0].dob_lon = 9.5;   // from 10 to 9: forced at once
    frame();
    EXPECT_FLOAT_EQ(con.sl_T_cel, 20);
}

TEST_F(RealWeather, ReadsTheLocalFileAtTheIntervalWithoutAServer)
{
    atm.download_rwx = 1;   // but no setting file names a server
    put("METAR.rwx", kFog);
    frame();
    EXPECT_EQ(atm.rwx_download_object, nullptr);
    EXPECT_FLOAT_EQ(con.sl_T_cel, 12);
    put("METAR.rwx", kClear);
    // The first check ran at 10.05 s, which puts the next near 310.05 s: this frame reaches 309.05
    // s and is too early, and one more second gets there.
    frame(299.0f);
    EXPECT_FLOAT_EQ(con.sl_T_cel, 12);
    frame(1.0f);
    EXPECT_FLOAT_EQ(con.sl_T_cel, 20);
    // a file that is gone: no report, the weather stays
    remove((dir + "/METAR.rwx").c_str());
    frame(300.0f);
    EXPECT_EQ(atm.has_rwx, 0);
    EXPECT_FLOAT_EQ(con.sl_T_cel, 20);
}

TEST_F(RealWeather, EasesTowardTheReportWithATwoHundredSecondTimeConstant)
{
    // 60 statute miles is 52 nm: held to 15 nm
    put("METAR.rwx", "KEQU 121755Z 24015KT 60SM SKC 20/10 A3001\n");
    atm.vis_rep = 1000;
    // 4000 frames of 0.05 s make one time constant, after which 1 - 1/e, about 63 %, of the gap is
    // closed.
    for (int i = 0; i < 4000; i++) frame();   // 200 s of flight-model time
    const float target = 15 * con.nmtomtrs;
    EXPECT_NEAR((atm.vis_rep - 1000) / (target - 1000), 1 - std::exp(-1.0f), 0.002);
    // Another 3000 s is 15 time constants, which leaves far less than a metre of the gap.
    for (int i = 0; i < 60000; i++) frame();
    EXPECT_NEAR(atm.vis_rep, target, 1);
}

TEST_F(RealWeather, SetsRainStormsAndRunwayFromTheReport)
{
    // Expected results for each weather code. Hail and thunderstorm rows put their strength into
    // the burst and storm fields and leave rain at 0, even for +TSRA.
    struct {
        const char* wx;
        int fric;
        float burst, rain, tstm;
    } cases[] = {
        {"-DZ", 0, 0, 0.25f, 0},   {"SG", 1, 0, 0.5f, 0},     {"RA", 2, 0, 0.75f, 0},
        {"GS", 1, 0.5f, 0, 0.5f},  {"+TSRA", 2, 0.75f, 0, 0.75f}, {"HZ", 0, 0, 0, 0},
    };
    mnw.prd_FM = 200;   // a whole step of the easing in one frame
    for (const auto& k : cases) {
        SCOPED_TRACE(k.wx);
        put("METAR.rwx", std::string("KEQU 121755Z 24015G20KT 10SM ") + k.wx + " BKN010 12/10 A2992\n");
        // No row expects a 9, so a field the report fails to set shows up.
        atm.rway_fric_code = 9;
        atm.burst_prob = 9;
        atm.rate_change = 9;
        // 301 s passes the 300 s interval, so every row's file is read in its own frame.
        frame(301);
        EXPECT_EQ(atm.rway_fric_code, k.fric);
        EXPECT_FLOAT_EQ(atm.burst_prob, k.burst);
        EXPECT_FLOAT_EQ(atm.rain_set, k.rain);
        EXPECT_FLOAT_EQ(atm.tstm_set, k.tstm);
        EXPECT_FLOAT_EQ(atm.rate_change, 0);
    }
    // the wind layers grow from the surface wind and its gust
    EXPECT_FLOAT_EQ(atm.set_wind_spd_kts[1], 30);
    // With 15 kt at the surface the layers stand at 30 and 60 kt, twice and four times as much;
    // the shear of 2.5 is half the 5 kt by which the gust exceeds the wind.
    EXPECT_FLOAT_EQ(atm.set_wind_spd_kts[2], 60);
    EXPECT_FLOAT_EQ(atm.set_shear_spd_kts[1], 2.5f);
    EXPECT_FLOAT_EQ(atm.set_wind_dir_mag[2], 240);
    EXPECT_FLOAT_EQ(atm.set_wind_alt_mtrs[2], flt[0].terrain_y_cg + 12000);
}

TEST_F(RealWeather, RainDecaysAndSnapsToNothing)
{
    put("METAR.rwx", kClear);
    atm.rain_set = 0.5f;
    frame();
    float last = atm.rain_set;
    int frames = 0;
    // The frame limit ends the test if the rain never reaches zero.
    while (atm.rain_set > 0 && frames < 200000) {
        frame();
        frames++;
        EXPECT_LE(atm.rain_set, last);
        if (atm.rain_set > 0) {
            // Exponential decay alone would only creep toward 0, so the rain is cut to exactly 0
            // once it falls below 0.1; no value between the two may appear.
            EXPECT_GE(atm.rain_set, 0.1f);
        }
        last = atm.rain_set;
    }
    EXPECT_EQ(atm.rain_set, 0.0f);
    EXPECT_GT(frames, 1000);
}

TEST_F(RealWeather, ReplacesTheFileOnlyWithAWholeSuccessfulReply)
{
    // A failed, redirected or cut-short download must never replace the weather file.
    struct {
        const char* what;
        std::vector<std::string> reply;
        bool replaced;
    } cases[] = {
        {"200", {"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(strlen(kClear)) + "\r\n\r\n" + kClear}, true},
        {"chunked 200", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nKEQU\r\n", "26\r\n" + std::string(kClear + 4) + "\r\n0\r\n\r\n"}, true},
        {"404", {"HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\nnope"}, false},
        {"301", {"HTTP/1.1 301 Moved\r\nLocation: /x\r\nContent-Length: 0\r\n\r\n"}, false},
        {"300 is no success", {"HTTP/1.1 300 Choices\r\n\r\n", std::string(kClear)}, false},
        {"500", {"HTTP/1.1 500 Oops\r\n\r\n"}, false},
        {"a truncated body", {"HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n" + std::string(kClear)}, false},
    };
    // The chunked reply sends 4 bytes and then the other 38, written by hand as hex 26. A change
    // to kClear's length must change that chunk size too.
    ASSERT_EQ(strlen(kClear) - 4, 0x26u);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Every case starts from the fog file, so neither text nor temperature can be left over
        // from a successful case before it.
        put("METAR.rwx", kFog);
        LocalServer s(k.reply);
        serve(s.port);
        atm.download_rwx = 1;
        atm.rwx_next_check_time = 0;
        frame();
        ASSERT_NE(atm.rwx_download_object, nullptr);
        until_transfer_ends();
        EXPECT_EQ(atm.rwx_download_object, nullptr);
        EXPECT_EQ(get("METAR.rwx"), k.replaced ? kClear : kFog);
        // The partial file has to be gone after failures as well as after a success.
        EXPECT_FALSE(std::filesystem::exists(dir + "/METAR.rwx.tmp"));
        EXPECT_FLOAT_EQ(con.sl_T_cel, k.replaced ? 20 : 12);   // read either way
        EXPECT_GE(atm.rwx_percent_downloaded, 0);
        EXPECT_LE(atm.rwx_percent_downloaded, 100);
        EXPECT_NE(s.finish().find("GET /~dovan/WX/METAR.rwx HTTP/1.1\r\nHost: 127.0.0.1\r\n"), std::string::npos);
    }
}

TEST_F(RealWeather, AFailedTransferIsRetriedAtTheNextInterval)
{
    // A failed transfer must not stall real weather for the rest of the run.
    put("METAR.rwx", kFog);
    {
        // The inner scope ends this server before the second one starts on a port of its own.
        LocalServer s({"HTTP/1.1 404 Not Found\r\n\r\n"});
        serve(s.port);
        atm.download_rwx = 1;
        frame();
        until_transfer_ends();
    }
    ASSERT_EQ(atm.rwx_download_object, nullptr);
    const float due = atm.rwx_next_check_time;
    // Each step stays short of the due time, so no new transfer may begin; the loop stops within a
    // second of it, and the next frame(1) reaches it.
    while (mnw.REAL_time + 1 < due) {
        frame(1);
        ASSERT_EQ(atm.rwx_download_object, nullptr);
    }
    // Without a Content-Length the body runs until the connection closes, and that still counts as
    // a whole reply.
    LocalServer s2({"HTTP/1.1 200 OK\r\n\r\n" + std::string(kClear)});
    serve(s2.port);
    frame(1);
    ASSERT_NE(atm.rwx_download_object, nullptr);
    until_transfer_ends();
    EXPECT_EQ(get("METAR.rwx"), kClear);
}

TEST_F(RealWeather, AStallingServerHoldsUpNoFrameAndIsDroppedAfterAnInterval)
{
    // A server that never answers must neither block a frame nor hold the transfer forever.
    put("METAR.rwx", kFog);
    LocalServer s({}, true);
    serve(s.port);
    atm.download_rwx = 1;
    // These frames add 5 s to the clock, well inside the interval, so the silent transfer must
    // still be open afterwards.
    for (int i = 0; i < 100; i++) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_NE(atm.rwx_download_object, nullptr);
    frame(301);
    EXPECT_EQ(atm.rwx_download_object, nullptr);
    EXPECT_EQ(get("METAR.rwx"), kFog);
    // The old file is still read, though the download brought nothing.
    EXPECT_FLOAT_EQ(con.sl_T_cel, 12);
}

TEST_F(RealWeather, ReadsTheServerSetting)
{
    struct {
        const char* text;
        int ok;
        const char* host;
        int port;
    } cases[] = {
        {"wx.example.org\n", 1, "wx.example.org", 80}, {" wx.example.org:8080\r\n", 1, "wx.example.org", 8080},
        {"host:0", 0, "", 0},                         {"host:99999", 0, "", 0},
        {"host:x", 0, "", 0},                         {"\n", 0, "", 0},
    };
    char host[500];
    unsigned short port = 0;
    EXPECT_EQ(RWX_read_server(host, sizeof host, &port), 0);   // no file
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        put("Resources/Preferences/weather server.txt", k.text);
        ASSERT_EQ(RWX_read_server(host, sizeof host, &port), k.ok);
        // Host and port are compared only after success; what a refused setting leaves in them is
        // not fixed here.
        if (k.ok) {
            EXPECT_STREQ(host, k.host);
            EXPECT_EQ(port, k.port);
        }
    }
}

TEST(MagneticVariation, InterpolatesTheGrid)
{
    // the documented samples, and the grid itself at its points
    EXPECT_FLOAT_EQ(MAG_variation(40, -75), 12.5f);
    EXPECT_FLOAT_EQ(MAG_variation(35, -120), -14.4f);
    EXPECT_FLOAT_EQ(MAG_variation(50, 0), 3.1f);
    EXPECT_FLOAT_EQ(MAG_variation(-35, 150), -12.7f);
    // Rows and columns are 5 degrees apart, counted from -90 and -180: latitude 10 is row (10 +
    // 90) / 5 = 20, longitude 20 is column (20 + 180) / 5 = 40.
    EXPECT_FLOAT_EQ(MAG_variation(10, 20), raw_mag_var[20][40]);
    // 12.5, 22.5 is the middle of a cell, where its four corners weigh the same.
    const float mid = (raw_mag_var[20][40] + raw_mag_var[21][40] + raw_mag_var[20][41] + raw_mag_var[21][41]) / 4;
    EXPECT_NEAR(MAG_variation(12.5f, 22.5f), mid, 1e-4);
    // the edges: 89.9 between rows 35 and 36, 179.9 between columns 71 and 72
    EXPECT_NEAR(MAG_variation(89.9f, 0), raw_mag_var[35][36] + (raw_mag_var[36][36] - raw_mag_var[35][36]) * 0.98f, 1e-3);
    EXPECT_NEAR(MAG_variation(0, 179.9f), raw_mag_var[18][71] + (raw_mag_var[18][72] - raw_mag_var[18][71]) * 0.98f, 1e-3);
    // The far corner is the last row and column, with no neighbour beyond it to interpolate
    // toward.
    EXPECT_FLOAT_EQ(MAG_variation(90, 180), raw_mag_var[36][72]);
    EXPECT_FLOAT_EQ(MAG_variation(-90, -180), raw_mag_var[0][0]);
    // Columns 0 and 72 are the same meridian, -180 and 180, so they must agree or the variation
    // would jump there.
    for (int i = 0; i < 37; i++) EXPECT_EQ(raw_mag_var[i][0], raw_mag_var[i][72]);
}

TEST(MagneticVariation, FollowsTheAircraftOnEarthOnly)
{
    flt[0].dob_lat = 40;
    flt[0].dob_lon = -75;
    env.planet = 0;
    update_world_all_cases();
    EXPECT_FLOAT_EQ(env.mag_var, 12.5f);
    // The 12.5 from the update before must be overwritten with 0, not merely left alone, once the
    // planet is not 0.
    env.planet = 1;
    update_world_all_cases();
    EXPECT_EQ(env.mag_var, 0.0f);
}
