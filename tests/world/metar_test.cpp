// The weather-file reader: station choice, the decoding of every group it knows, and
// untrusted input (long lines, too many groups, short groups, garbage, unknown stations).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "shell/constants.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"
#include "world/apt_file.h"
#include "world/metar.h"

namespace {

void add_apt(const char* id, float lat, float lon, float h_m, bool runway = true)
{
    vec_apt_struct a{};
    snprintf(a.apt_id, sizeof a.apt_id, "%s", id);
    a.h = h_m;
    if (runway) {
        vec_rwy_struct r{};
        r.lat = lat;
        r.lon = lon;
        a.rwy.push_back(r);
    }
    vec_apt.push_back(a);
}

// What a read gives: every output starts at a marker value a report can never give.
struct Wx {
    float z = -1, base[2] = {-1, -1}, tops[2] = {-1, -1}, vis = -1, t = -99, dp = -99;
    float dir = -1, spd = -1, gus = -1, baro = -1;
    int type[2] = {-1, -1}, obs_vis = -1, obs_den = -1;
    metar_out out() { return {&z, type, base, tops, &vis, &obs_vis, &obs_den, &t, &dp, &dir, &spd, &gus, &baro}; }
};

class Metar : public ::testing::Test {
protected:
    void SetUp() override
    {
        CON_set_defaults();
        vec_apt.clear();
        add_apt("KXYZ", 34.0f, -117.0f, 0.0f);
        add_apt("EGLL", 51.47f, -0.46f, 25.0f);
        add_apt("KHIG", 36.0f, -118.0f, 304.8f);   // 1,000 ft up
        add_apt("NORW", 40.0f, -100.0f, 0.0f, false);
        add_apt("KEAS", 10.0f, 179.8f, 0.0f);
        APT_rebuild_hash();
    }
    // the decoded report of a station at elevation h
    Wx decode(const std::string& line, float h = 0)
    {
        Wx w;
        METAR_decode(line.data(), line.size(), h, w.out());
        return w;
    }
    int read(const std::string& text, float lat, float lon, Wx* w)
    {
        return METAR_read(text.data(), text.size(), lat, lon, w->out());
    }
};

}  // namespace

TEST_F(Metar, DecodesTheAmericanReport)
{
    Wx w;
    ASSERT_EQ(read("121800Z collection\nKXYZ 121755Z 24015G25KT 10SM -RA BKN008 OVC020 12/10 A2992\n", 34, -117, &w), 0);
    EXPECT_FLOAT_EQ(w.z, 64500);
    EXPECT_FLOAT_EQ(w.dir, 240);
    EXPECT_FLOAT_EQ(w.spd, 15);
    EXPECT_FLOAT_EQ(w.gus, 10);
    EXPECT_FLOAT_EQ(w.vis, 10 * con.sm_to_nm * con.nmtomtrs);
    EXPECT_EQ(w.obs_vis, 1);
    EXPECT_EQ(w.obs_den, 3);
    EXPECT_EQ(w.type[0], 4);
    EXPECT_EQ(w.type[1], 5);
    EXPECT_NEAR(w.base[0], 243.84, 1e-3);
    EXPECT_NEAR(w.base[1], 609.6, 1e-3);
    EXPECT_NEAR(w.tops[0], 3243.84, 1e-2);
    EXPECT_NEAR(w.tops[1], 3609.6, 1e-2);
    EXPECT_FLOAT_EQ(w.t, 12);
    EXPECT_FLOAT_EQ(w.dp, 10);
    EXPECT_NEAR(w.baro, 29.92, 1e-4);
}

TEST_F(Metar, DecodesTheEuropeanReport)
{
    // "9999" right after the wind is metres, not the 10 nm of a lone "9999"
    const Wx w = decode("EGLL 121750Z 27010KT 9999 FEW030 15/08 Q1013");
    EXPECT_FLOAT_EQ(w.vis, 9999);
    EXPECT_FLOAT_EQ(w.baro, 1013 * con.milto_hg);
    EXPECT_EQ(w.type[0], 3);
    EXPECT_EQ(w.type[1], 0);
    EXPECT_FLOAT_EQ(decode("EGLL 121750Z 27010KT CAVOK 9999").vis, 10 * con.nmtomtrs);
}

TEST_F(Metar, ReadsTheWindGroups)
{
    struct {
        const char* line;
        float dir, spd, gus;
    } cases[] = {
        {"KXYZ 00000KT", 0, 0, 0},
        {"KXYZ 090105KT", 90, 105, 0},
        {"KXYZ 24015G125KT", 240, 15, 110},
        {"KXYZ 27015KT WS020/27045KT", 270, 15, 30},
        {"KXYZ 270", -1, -1, -1},   // too short to end in KT
        {"KXYZ KT", 0, 0, 0},       // short: past the end reads as non-digits
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.line);
        const Wx w = decode(k.line);
        EXPECT_FLOAT_EQ(w.dir, k.dir);
        EXPECT_FLOAT_EQ(w.spd, k.spd);
        EXPECT_FLOAT_EQ(w.gus, k.gus);
    }
    const Wx a = decode("KXYZ VRB03KT"), b = decode("KXYZ VRB03KT");
    EXPECT_FLOAT_EQ(a.spd, 3);
    EXPECT_GE(a.dir, 0);
    EXPECT_LE(a.dir, 360);
    EXPECT_NE(a.dir, b.dir);   // a fresh draw on each reading
}

TEST_F(Metar, ReadsVisibility)
{
    // "M1/4SM" once read as 4 miles and "1 1/2SM" lost its whole mile.
    const float sm = con.sm_to_nm * con.nmtomtrs;
    struct {
        const char* line;
        float vis;
    } cases[] = {
        {"KXYZ 24010KT 1/2SM", 0.5f * sm},
        {"KXYZ 24010KT M1/4SM FG", 0.25f * sm},
        {"KXYZ 24010KT 1 1/2SM BR", 1.5f * sm},
        {"KXYZ 24010KT 3/16SM", 3.0f / 16 * sm},
        {"KXYZ 24010KT 1/0SM", -1},   // no visibility from a zero denominator
        {"KXYZ 24010KT SM", -1},
        {"KXYZ 24010KT 0800 FG", 800},
        {"KXYZ 24010KT 12345 FG", -1},   // five digits are no metres group
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.line);
        EXPECT_NEAR(decode(k.line).vis, k.vis, 1e-2);
    }
}

TEST_F(Metar, ReadsPrecipitationAndStorms)
{
    struct {
        const char* line;
        int kind, level;
    } cases[] = {
        {"KXYZ 24010KT 10SM +TSRA BKN010", 2, 3},
        {"KXYZ 24010KT 10SM BKN010 TS", 2, 3},
        {"KXYZ 24010KT 10SM VCTS BKN010", 2, 3},
        {"KXYZ 24010KT 10SM BKN010 VCTS", 0, 0},   // vicinity storms only right after the visibility
        {"KXYZ 24010KT 10SM -DZ", 1, 1},
        {"KXYZ 24010KT 10SM SG", 1, 2},
        {"KXYZ 24010KT 10SM -SHGS", 2, 2},
        {"KXYZ 24010KT 1/4SM FG", 0, 0},
        {"KXYZ 24010KT 10SM RMK TS", 0, 0},   // remarks are not read
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.line);
        const Wx w = decode(k.line);
        EXPECT_EQ(w.obs_vis, k.kind);
        EXPECT_EQ(w.obs_den, k.level);
    }
}

TEST_F(Metar, ReadsCloudLayersAndTemperatures)
{
    // a layer at 25,000 ft keeps its base at 3,048 m; a third layer is not read
    Wx w = decode("KXYZ SCT250 BKN300 OVC010 OVC005 BKN020CB VV003");
    EXPECT_EQ(w.type[0], 3);
    EXPECT_EQ(w.type[1], 4);
    EXPECT_FLOAT_EQ(w.base[0], 3048);
    EXPECT_NEAR(w.tops[0], 6048, 1e-2);
    // a station 1,000 ft up: bases above sea level, temperature reduced by 2 degrees
    w = decode("KHIG 24010KT BKN010 M05/M10 A3001", 304.8f);
    EXPECT_NEAR(w.base[0], 609.6, 1e-3);
    EXPECT_NEAR(w.t, -3, 1e-3);
    EXPECT_FLOAT_EQ(w.dp, -10);
    EXPECT_NEAR(w.baro, 30.01, 1e-4);
    struct {
        const char* group;
        float t, dp;
    } temps[] = {{"07/M02", 7, -2}, {"M07/02", -7, 2}, {"M05/", -99, -99}, {"5/05", -99, -99}, {"AB/CD", -99, -99}};
    for (const auto& k : temps) {
        SCOPED_TRACE(k.group);
        w = decode(std::string("KXYZ ") + k.group);
        EXPECT_FLOAT_EQ(w.t, k.t);
        EXPECT_FLOAT_EQ(w.dp, k.dp);
    }
    EXPECT_FLOAT_EQ(decode("KXYZ A29X2").baro, -1);   // not numeric
}

TEST_F(Metar, ChoosesTheNearestKnownStation)
{
    struct {
        const char* what;
        float lat, lon;
        int apt;
    } cases[] = {
        {"0.99 north and east qualifies", 34.99f, -116.01f, 0},
        {"1.0 north does not", 35.0f, -117.0f, -1},
        {"across +-180 never", 10.0f, -179.9f, -1},
        {"the east side of it", 10.0f, 179.9f, 4},
        {"a station without runways is skipped", 40.0f, -100.0f, -1},
    };
    const std::string text = "KXYZ 121755Z 24015KT\nKEAS 121755Z 24015KT\nNORW 121755Z 24015KT\nZZZZ 121755Z 1KT\n";
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Wx w;
        EXPECT_EQ(read(text, k.lat, k.lon, &w), k.apt);
        if (k.apt < 0) {
            EXPECT_FLOAT_EQ(w.z, -1);   // nothing written
        }
    }
    // two reports of one station: the first; METAR and SPECI prefixes; CR line ends
    Wx w;
    EXPECT_EQ(read("METAR KXYZ 121755Z 10005KT\rSPECI KXYZ 121800Z 20005KT\r", 34, -117, &w), 0);
    EXPECT_FLOAT_EQ(w.dir, 100);
    EXPECT_EQ(read("\xCA\xCA\xCAKXYZ 121755Z 10005KT\nKXYZ\xCA" "121755Z\xCA" "30005KT", 34, -117, &w), 0);
    EXPECT_FLOAT_EQ(w.dir, 300);
}

TEST_F(Metar, UntrustedInputIsBounded)
{
    // a line of 500 characters is no report
    std::string longline = "KXYZ 121755Z 10005KT";
    longline.resize(500, ' ');
    Wx w;
    EXPECT_EQ(read(longline + "\n", 34, -117, &w), -1);
    longline.resize(499);
    EXPECT_EQ(read(longline + "\n", 34, -117, &w), 0);
    // groups past the 40th are not read
    std::string many = "KXYZ";
    for (int i = 0; i < 38; i++) many += " X";
    w = decode(many + " A2992");
    EXPECT_FLOAT_EQ(w.baro, 29.92f);
    w = decode(many + " X A2992");
    EXPECT_FLOAT_EQ(w.baro, -1);
    // garbage of every byte value reads to an end
    std::string junk;
    unsigned s = 7;
    for (int i = 0; i < 20000; i++) {
        s = s * 1103515245u + 12345u;
        junk += (char)(s >> 16);
        if (i % 97 == 0) junk += "\nKXYZ ";
    }
    read(junk, 34, -117, &w);
}

TEST_F(Metar, ReadsTheFileOfTheApplicationFolder)
{
    char dir[] = "/tmp/metar_testXXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    snprintf(app_path, sizeof app_path, "%s/", dir);
    float z = -1, base[2], tops[2], vis = -1, t = 0, dp = 0, dir_ = 0, spd = 0, gus = 0, baro = 0;
    int type[2], ov = 0, od = 0;
    EXPECT_EQ(get_METAR(34, -117, &z, type, base, tops, &vis, &ov, &od, &t, &dp, &dir_, &spd, &gus, &baro), -1);
    // the download's name: letter case is ignored
    std::ofstream(std::string(dir) + "/METAR.rwx") << "2026/12/12 18:00\nKXYZ 121755Z 24015KT 1/4SM FG\n";
    EXPECT_EQ(get_METAR(34, -117, &z, type, base, tops, &vis, &ov, &od, &t, &dp, &dir_, &spd, &gus, &baro), 0);
    EXPECT_FLOAT_EQ(z, 64500);
    EXPECT_NEAR(vis, 0.25f * con.sm_to_nm * con.nmtomtrs, 1e-2);
    remove((std::string(dir) + "/METAR.rwx").c_str());
    rmdir(dir);
}

// Every station of the shipped weather file is an airport of the shipped database,
// and every report decodes to a wind and a pressure.
TEST_F(Metar, TheShippedFileReportsOurAirports)
{
    std::set<std::string> ids;
    std::ifstream apt(SV_SOURCE_DIR "/resources/nav/earth_apt.txt");
    std::string line;
    while (std::getline(apt, line)) {
        std::istringstream s(line);
        std::string code, h, twr, bld, id;
        if (s >> code >> h >> twr >> bld >> id && (code == "1" || code == "16" || code == "17")) ids.insert(id);
    }
    ASSERT_GT(ids.size(), 10u);
    std::ifstream wx(SV_APP_DIR "/METAR.rwx");
    ASSERT_TRUE(wx.good());
    int reports = 0;
    std::set<std::string> seen;
    while (std::getline(wx, line)) {
        if (line.size() < 11 || line[4] != ' ') continue;
        const std::string id = line.substr(0, 4);
        SCOPED_TRACE(line);
        EXPECT_TRUE(ids.count(id));
        const Wx w = decode(line);
        EXPECT_GE(w.spd, 0);
        EXPECT_GT(w.baro, 25);
        EXPECT_GE(w.z, 0);
        seen.insert(id);
        reports++;
    }
    EXPECT_GE(seen.size(), ids.size() - 4);   // all but the private strips
    EXPECT_GT(reports, (int)seen.size());     // some stations report twice
}
