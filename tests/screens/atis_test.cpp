// The active runway end from the wind or a nearby localizer, the spoken runway phrase, and
// the weather broadcast, on airports built in code and on the shipped KSBD with the
// shipped weather file.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "io/speech.h"
#include "screens/atc_speech.h"
#include "shell/constants.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "world/apt_file.h"
#include "world/nav_files.h"
#include "world/world_lists.h"

namespace {

// Both localizers and runway records are placed relative to this point. Record k lies 0.01 degree
// (0.6 nm) north of the one before it, so the distances in the tables below are exact for record 0
// alone.
const float kLat = 40.0f, kLon = -100.0f;   // the fixture airports' first record

// One runway record in brief: its painted number as text, the true heading of its first end in
// degrees, and its length in metres.
struct rwy_row {
    const char* num;
    float psi_true, len_m;
};

// Appends an airport and returns its index in vec_apt. The index goes stale as soon as a test
// clears the list, so the table-driven cases take a new one for each row.
int add_airport(const char* id, const char* name, float h_m, const std::vector<rwy_row>& rows)
{
    vec_apt_struct a{};
    snprintf(a.apt_id, sizeof a.apt_id, "%s", id);
    a.apt_name = name;
    a.h = h_m;
    a.atc_twr = 1;
    for (size_t k = 0; k < rows.size(); k++) {
        vec_rwy_struct r{};
        r.lat = kLat + 0.01f * (float)k;
        r.lon = kLon;
        snprintf(r.num_str, sizeof r.num_str, "%s", rows[k].num);
        r.psi_true = rows[k].psi_true;
        r.len = rows[k].len_m;
        a.rwy.push_back(r);
    }
    vec_apt.push_back(a);
    // The id lookup is built from vec_apt, so it is rebuilt after the append and not before it.
    APT_rebuild_hash();
    return (int)vec_apt.size() - 1;
}

// a localizer dist_nm north of the fixture airports' first record (flat degrees, as the choice measures)
int add_localizer(float dist_nm, float course_true, int type = 4)
{
    vec_nav_struct n{};
    n.type = type;
    // A minute of latitude is one nautical mile, and the longitude stays that of record 0, so the
    // distance is purely north-south: 4.9 nm gives latitude 40.0817.
    n.lat = kLat + dist_nm / 60.0f;
    n.lon = kLon;
    n.psi_true = course_true;
    n.nav_name = "fixture localizer";
    vec_nav.push_back(n);
    return (int)vec_nav.size() - 1;
}

// Sets the first wind layer alone. The direction is magnetic, so with env.mag_var at 12 a wind of
// 102 blows from 90 true. Leaving out the gust resets it to zero, and no gust carries over from an
// earlier call.
void set_wind(float dir_mag, float spd_kts, float gust_kts = 0)
{
    atm.set_wind_dir_mag[0] = dir_mag;
    atm.set_wind_spd_kts[0] = spd_kts;
    atm.set_shear_spd_kts[0] = gust_kts;
}

// The generator's own formula, at the state RAND_fill_table(0) leaves it in (the ratio
// table takes the first 10,000 draws).
int draw_after_fill(int skip)
{
    // The loop makes 10001 + skip steps from state 1, so skip 0 gives the 10,001st draw, the first
    // one after the table is filled, and skip 1 the draw after that.
    uint32_t s = 1;
    int v = 0;
    for (int i = 0; i <= 10000 + skip; i++) {
        s = s * 1103515245u + 12345u;
        // Bits 16 to 30 of the state form the draw, which therefore lies in 0..32767. The unsigned
        // state wraps at 32 bits, as the recurrence needs.
        v = (int)((s >> 16) & 0x7FFF);
    }
    return v;
}

// Scales a draw to one of 26 letters by integer division: 0 gives A, 16384 gives 13 and so N, and
// 32767 gives 25 and so Z. The product stays below 852,000, well within an int.
std::string letter_word(int draw)
{
    std::string w;
    get_phonetic((char)('A' + draw * 26 / 32768), w);
    return w;
}

// What the speech recorder caught, as two parallel lists: entry i of shown is the flag that came
// with entry i of spoken. They sit outside the fixture because the recorder is a plain function
// with no object to write to.
std::vector<std::string> spoken;
std::vector<int> shown;
void heard(const char* text, int show)
{
    spoken.push_back(text);
    shown.push_back(show);
}

class Atis : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The defaults go in before the single settings below, so that they cannot overwrite them.
        // The airport and navaid lists are shared globals and are emptied so that indexes start
        // from 0 in each test.
        CON_set_defaults();
        vec_apt.clear();
        vec_nav.clear();
        env.mag_var = 0;
        // Tests start on the simulator's own weather; those that want the weather file switch this
        // on themselves.
        atm.use_rwx = 0;
        con.metric_press = 0;
        spoken.clear();
        shown.clear();
        SPEECH_set_recorder(heard);
    }
    // Detaches heard, so that speech after the test no longer lands in these lists.
    void TearDown() override { SPEECH_set_recorder(nullptr); }

    // The example field: "Lakeside Regional" at sea level, runway 27L, with its weather.
    int lakeside()
    {
        // The field is at sea level, so cloud bases above sea level and above the field are the
        // same number here. The wind set below blows straight down 270, which selects the first
        // end, 27L.
        const int a = add_airport("KLKS", "Lakeside Regional", 0.0f, {{"27L", 270.0f, 2500.0f}});
        atm.cld_type[0] = 1;
        atm.base_h_MSL[0] = 2500.0f * con.fttomtrs;
        atm.cld_type[1] = 4;
        atm.base_h_MSL[1] = 8000.0f * con.fttomtrs;
        atm.vis_rep = 10.0f * con.nmtomtrs;
        con.sl_T_cel = 14.0f;
        atm.dewp_sea_C = 8.0f;
        set_wind(270, 12);
        con.sl_P_pas = 29.92f * con.hg_topas;
        // Zulu time is kept in seconds: 14 * 3600 is spoken as "14 hundred".
        mnw.zulu_time = 14.0f * 3600.0f;
        return a;
    }
};

// The four outputs of the runway choice. dir is 1 for the end the record names and -1 for the
// opposite end; found is 1 when a localizer decided, and ils is then its index in vec_nav.
struct choice_struct {
    int rwy, dir, found, ils;
};

choice_struct choose(int apt, int check_rwx = 0)
{
    // No expected result is -7, so a field that still holds it after the call was not written. The
    // tests rely on this to check that ils is left alone when no localizer is chosen.
    choice_struct c{-7, -7, -7, -7};
    get_active_rway(apt, &c.rwy, &c.dir, &c.found, &c.ils, check_rwx);
    return c;
}

}  // namespace

TEST_F(Atis, ActiveRunwayFromTheWindAndNearbyLocalizers)
{
    // Winds of 5 kt and less count as calm in these rows. Otherwise alignment is weighed against
    // length: with wind 99, runway 09 is 9 degrees off at 2000 m (20 - 9 = 11) and 11 is 11
    // degrees off at 4100 m (41 - 11 = 30), so 11 wins. Among localizers with wind 10, course 355
    // is 15 degrees off and beats 90 and 270, at 80 and 100.
    struct {
        const char* what;
        std::vector<rwy_row> rwys;
        float wind_dir, wind_spd, mag_var;
        std::vector<float> loc_dist, loc_course;
        int loc_type;
        choice_struct want;   // ils: index among the localizers; -7: left alone
    } rows[] = {
        {"calm, no localizer: record 0, first end", {{"18", 180, 2000}, {"09", 90, 3000}}, 90, 5, 0, {}, {}, 4,
         {0, 1, 0, -7}},
        {"a localizer 4.9 nm away decides in calm wind", {{"18", 180, 2000}, {"09", 90, 3000}}, 180, 3, 0, {4.9f}, {90},
         4, {1, 1, 1, 0}},
        {"one at 5.1 nm does not", {{"18", 180, 2000}, {"09", 90, 3000}}, 180, 3, 0, {5.1f}, {90}, 4, {0, 1, 0, -7}},
        {"the localizer's course beats the wind", {{"09", 90, 2000}}, 90, 30, 0, {3}, {270}, 4, {0, -1, 1, 0}},
        {"the localizer most along the wind", {{"09", 90, 2000}, {"36", 0, 2000}}, 10, 2, 0, {1, 2, 3}, {90, 355, 270},
         4, {1, 1, 1, 1}},
        {"a localizer without glide slope", {{"09", 90, 2000}}, 90, 3, 0, {2}, {270}, 5, {0, -1, 1, 0}},
        {"a glide slope is no localizer", {{"09", 90, 2000}}, 90, 3, 0, {2}, {270}, 6, {0, 1, 0, -7}},
        {"wind from 180 true over 36/18", {{"36", 0, 2000}}, 180, 20, 0, {}, {}, 4, {0, -1, 0, -7}},
        {"equally aligned: the longer", {{"09L", 90, 2000}, {"09R", 90, 3000}}, 90, 15, 0, {}, {}, 4, {1, 1, 0, -7}},
        {"equal scores: first listed, first end", {{"09L", 90, 2000}, {"09R", 90, 2000}}, 0, 15, 0, {}, {}, 4,
         {0, 1, 0, -7}},
        {"length counts a degree per 100 m", {{"09", 90, 2000}, {"11", 110, 4100}}, 99, 15, 0, {}, {}, 4, {1, 1, 0, -7}},
        {"true wind 102: the 110 runway", {{"09", 90, 2000}, {"11", 110, 2000}}, 102, 15, 0, {}, {}, 4, {1, 1, 0, -7}},
        {"mag_var 12 makes it 90 true", {{"09", 90, 2000}, {"11", 110, 2000}}, 102, 15, 12, {}, {}, 4, {0, 1, 0, -7}},
        {"taxiways are no runways", {{"xxx", 90, 5000}, {"04", 40, 2000}}, 90, 20, 0, {}, {}, 4, {1, 1, 0, -7}},
        {"only taxiways: record 0", {{"xxx", 90, 5000}, {"xxx", 40, 2000}}, 90, 20, 0, {}, {}, 4, {0, 1, 0, -7}},
        {"nan wind is calm", {{"18", 180, 2000}, {"09", 90, 3000}}, NAN, NAN, 0, {}, {}, 4, {0, 1, 0, -7}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        vec_apt.clear();
        vec_nav.clear();
        // This record takes slot 0, so localizer k of a row ends up at index k + 1 in vec_nav. The
        // check on ils below adds that one.
        vec_nav.push_back(vec_nav_struct{});   // a VOR at the first record: never a candidate
        vec_nav[0].type = 3;
        vec_nav[0].lat = kLat, vec_nav[0].lon = kLon;
        const int a = add_airport("KFIX", "Fixture", 100.0f, r.rwys);
        for (size_t k = 0; k < r.loc_dist.size(); k++) add_localizer(r.loc_dist[k], r.loc_course[k], r.loc_type);
        set_wind(r.wind_dir, r.wind_spd);
        env.mag_var = r.mag_var;
        const choice_struct c = choose(a);
        EXPECT_EQ(c.rwy, r.want.rwy);
        EXPECT_EQ(c.dir, r.want.dir);
        EXPECT_EQ(c.found, r.want.found);
        EXPECT_EQ(c.ils, r.want.ils < 0 ? -7 : r.want.ils + 1) << "its index in vec_nav";
    }
}

TEST_F(Atis, NoRunwayForABadIndexOrAnAirportWithoutRecords)
{
    // An airport that exists but has an empty runway list. A localizer 1 nm away and a 20 kt wind
    // are supplied, so both ways of choosing have something to work with and must still give no
    // runway.
    const int none = add_airport("KNON", "Bare", 0.0f, {});
    add_localizer(1, 90);
    set_wind(90, 20);
    // The list holds one airport, so its size is the first index past the end, while none is a
    // valid index.
    for (int apt : {-1, 1000000, (int)vec_apt.size(), none}) {
        const choice_struct c = choose(apt, 1);
        EXPECT_EQ(c.rwy, -1) << apt;
        EXPECT_EQ(c.dir, 1) << apt;
        EXPECT_EQ(c.found, 0) << apt;
        EXPECT_EQ(c.ils, -7) << apt;
        std::string s = "taxi ";
        // The phrase is appended to the caller's text, so without a runway that text has to come
        // back unchanged.
        app_current_rway_string(s, apt, 1);
        EXPECT_EQ(s, "taxi ") << apt;
    }
    // the out-pointers a caller does not want
    int rwy = -7, dir = -7;
    get_active_rway(none, &rwy, &dir, nullptr, nullptr, 0);
    EXPECT_EQ(rwy, -1);
}

// The opposite end is 18 away in number and swaps left with right: 27L with wind 90 becomes 09
// right, while center stays center. An x in the third place is not spoken, and a missing digit is
// read as x, so "7" gives "7 x".
TEST_F(Atis, RunwayPhraseTurnsTheSuffixWithTheDirection)
{
    struct {
        const char* num;
        float wind_dir;
        const char* said;
    } rows[] = {
        {"27L", 270, "runway 2 7 left"}, {"27L", 90, "runway 0 9 right"}, {"09R", 90, "runway 0 9 right"},
        {"09R", 270, "runway 2 7 left"}, {"36C", 180, "runway 1 8 center"}, {"36x", 0, "runway 3 6"},
        {"7", 70, "runway 7 x"},         {"", 0, "runway x x"},
    };
    for (const auto& r : rows) {
        vec_apt.clear();
        // The heading follows from the number, as 27L gives 270, so a wind from that direction
        // picks the named end and one from 180 degrees away picks the other.
        const float psi = r.num[0] ? (float)atoi(r.num) * 10.0f : 0.0f;
        const int a = add_airport("KFIX", "Fixture", 0.0f, {{r.num, psi, 2000}});
        set_wind(r.wind_dir, 15);
        std::string s = "taxi ";
        app_current_rway_string(s, a, 1);
        EXPECT_EQ(s, std::string("taxi ") + r.said) << r.num << " wind " << r.wind_dir;
    }
}

TEST_F(Atis, TheExampleBroadcast)
{
    const int a = lakeside();
    // Puts the generator in the state that draw_after_fill assumes. Any other draw between this
    // and get_ATIS would shift the expected letter.
    RAND_fill_table(0);
    const std::string w = letter_word(draw_after_fill(0));
    get_ATIS(a);
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_EQ(shown[0], 1) << "shown on the message line";
    EXPECT_EQ(spoken[0], "Lakeside Regional information " + w +
                             ". 14 hundred zooloo weather. Sky conditions 2500 scattered 8000 broken visibility 10. "
                             "Temperature 14 dewpoint 8. Wind 2 7 0 at 12, altimeter 2992. Arriving and departing "
                             "runway 2 7 left. Advise on initial contact you have " +
                             w + ".");
    EXPECT_STREQ(mnw.verbal_string, spoken[0].c_str());
    // the next broadcast draws the next letter
    get_ATIS(a);
    // One broadcast uses up exactly one draw, which is why the second letter is found with skip 1.
    ASSERT_EQ(spoken.size(), 2u);
    EXPECT_EQ(spoken[1].rfind("Lakeside Regional information " + letter_word(draw_after_fill(1)) + ". ", 0), 0u);
}

TEST_F(Atis, CloudBasesVisibilityAndPressure)
{
    const int a = lakeside();
    // With the field at 1000 ft, a base spoken as height above sea level would be 1000 too high
    // and fail. The second layer is switched off so that one base is spoken.
    vec_apt[a].h = 1000.0f * con.fttomtrs;   // bases are said above the field
    atm.cld_type[1] = 0;
    atm.cld_type[0] = 5;
    // The step grows with height: 50 ft below 1000, 100 ft up to 10000 and 500 ft above. So 925
    // becomes 950, 1050 becomes 1100 and 10260 becomes 10500. A base under the field keeps its
    // sign, -30 becoming -50.
    struct {
        float above_field_ft;
        const char* said;
    } bases[] = {{10000, "10000"}, {10001, "10000"}, {10260, "10500"}, {1000, "1000"},
                 {975, "1000"},    {1030, "1000"},   {1050, "1100"},   {925, "950"}, {-30, "-50"}};
    for (const auto& b : bases) {
        atm.base_h_MSL[0] = (b.above_field_ft + 1000.0f) * con.fttomtrs;
        const std::string t = ATIS_text(a);
        EXPECT_NE(t.find(std::string("Sky conditions ") + b.said + " overcast visibility"), std::string::npos)
            << b.above_field_ft << ": " << t;
    }
    // Up to 0.9 nm the range is spoken in feet to the nearest hundred: 0.9 nm is about 5468 ft,
    // hence 5500. Above that it is whole nautical miles, so 0.91 gives 1. NaN ends up as a range
    // of 0.
    struct {
        float vis_m;
        const char* said;
    } vis[] = {{0.9f * con.nmtomtrs, "R V R 5500"},
               {0.91f * con.nmtomtrs, "visibility 1"},
               {0.1f * con.nmtomtrs, "R V R 600"},
               {1.0e9f, "visibility 539957"},
               {NAN, "R V R 0"}};
    for (const auto& v : vis) {
        atm.vis_rep = v.vis_m;
        const std::string t = ATIS_text(a);
        EXPECT_NE(t.find(std::string(" overcast ") + v.said + ". Temperature"), std::string::npos) << v.vis_m << ": " << t;
    }
    atm.cld_type[0] = atm.cld_type[1] = 0;
    // The bases stay set while both types are 0, which shows that the type alone decides whether a
    // layer is spoken.
    atm.base_h_MSL[0] = atm.base_h_MSL[1] = 3000.0f;
    atm.vis_rep = 10.0f * con.nmtomtrs;
    EXPECT_NE(ATIS_text(a).find("weather. Sky clear visibility 10. "), std::string::npos);

    // The metric form is whole hectopascals, 101325 Pa giving 1013. The other is hundredths of an
    // inch of mercury, where the same pressure gives 2992.
    con.metric_press = 1;
    con.sl_P_pas = 101325.0f;
    EXPECT_NE(ATIS_text(a).find(", area QNH 1013. "), std::string::npos);
    con.metric_press = 0;
    EXPECT_NE(ATIS_text(a).find(", altimeter 2992. "), std::string::npos);
    con.sl_P_pas = 0;
    EXPECT_NE(ATIS_text(a).find(", altimeter 0. "), std::string::npos);
}

// Each unusable value is replaced on its own: time by 0, temperature by 15, pressure by 2992 and
// wind by calm. The dewpoint was left valid and is still spoken as 8.
TEST_F(Atis, NonFiniteWeatherAndBadIndexes)
{
    const int a = lakeside();
    con.sl_T_cel = NAN;
    set_wind(NAN, NAN, NAN);
    con.sl_P_pas = NAN;
    mnw.zulu_time = NAN;
    const std::string t = ATIS_text(a);
    EXPECT_NE(t.find(". 0 hundred zooloo weather. "), std::string::npos) << t;
    EXPECT_NE(t.find("Temperature 15 dewpoint 8. Wind calm, altimeter 2992. "), std::string::npos) << t;
    // These values are finite but absurd, so a test for NaN alone would let them through.
    set_wind(270, 1.0e30f, -1.0e30f);
    EXPECT_NE(ATIS_text(a).find("Wind calm"), std::string::npos);

    for (int apt : {-1, 1000000, (int)vec_apt.size()}) {
        get_ATIS(apt);
        EXPECT_EQ(ATIS_text(apt), "");
    }
    EXPECT_TRUE(spoken.empty()) << "nothing is said for an airport we do not have";

    // a field without runways still has its weather, without a runway in use
    const int bare = add_airport("KNON", "Bare Field", 0.0f, {});
    atm.use_rwx = 1;
    get_ATIS(bare);
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_EQ(spoken[0].find("Arriving"), std::string::npos) << spoken[0];
    EXPECT_NE(spoken[0].find("altimeter 2992. Advise on initial contact you have "), std::string::npos) << spoken[0];
}

TEST_F(Atis, FieldTemperatureFollowsTheStandardLapse)
{
    const double h_m = 5000.0 * con.fttomtrs;
    // At 5000 ft, or 1524 m, the drop is about 9.9 degrees, so 15 at sea level becomes about 5.1.
    EXPECT_NEAR(ATIS_field_temp_C(h_m, 15.0), 15.0 - 6.5 * h_m / 1000.0, 0.1);   // standard atmosphere, 6.5 K/km
    EXPECT_NEAR(ATIS_field_temp_C(0.0, 15.0), 15.0, 1e-9);
}

// Real weather: the report of the weather file for the station, rain or snow by the field's
// temperature, and the simulator's own weather where no report is found.
TEST_F(Atis, RainOrSnowFromTheReport)
{
    // mkdtemp writes the unique name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char dir[] = "/tmp/atis_testXXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    const std::string file = std::string(dir) + "/METAR.rwx";
    // The weather file is looked for under app_path, which needs its closing slash.
    snprintf(app_path, sizeof app_path, "%s/", dir);
    const int a = lakeside();
    atm.use_rwx = 1;
    // Lakeside's own weather says 14 degrees and 14 hundred, so these texts can come from the
    // report alone. Its 10 statute miles are 8.7 nautical and spoken as 9, M01 is minus one, and
    // 1755Z is cut to the hour, 17.
    struct {
        const char* report;
        const char* said;
    } rows[] = {
        {"KLKS 121755Z 27012KT 10SM -RA OVC020 01/00 A2992", "visibility 9, rain. Temperature 1 dewpoint 0. "},
        {"KLKS 121755Z 27012KT 10SM -SN OVC020 00/M01 A2992", "visibility 9, snow. Temperature 0 dewpoint -1. "},
        {"KLKS 121755Z 27012KT 10SM OVC020 00/M01 A2992", "visibility 9. Temperature 0 dewpoint -1. "},
    };
    for (const auto& r : rows) {
        // The unnamed stream is destroyed at the end of this statement, which writes out and
        // closes the file before ATIS_text reads it. Opening it again truncates it, so each row
        // sees its own report and no other.
        std::ofstream(file) << "2026/12/12 18:00\n" << r.report << "\n";
        const std::string t = ATIS_text(a);
        EXPECT_NE(t.find(r.said), std::string::npos) << r.report << ": " << t;
        EXPECT_NE(t.find(". 17 hundred zooloo weather. "), std::string::npos) << t;
    }
    // The file goes first because rmdir removes empty directories only.
    remove(file.c_str());
    rmdir(dir);
}

TEST_F(Atis, KsbdTakesTheShippedReportsWindAndPressure)
{
    char p[500];
    snprintf(p, sizeof p, "%s/Resources/Earth nav data/apt.dat", SV_APP_DIR);
    ASSERT_EQ(IO_apt(0, p), 1);
    // IO_nav is given no path of its own, so the folder is set before the call.
    ear_path = std::string(SV_APP_DIR) + "/Resources/Earth nav data/";
    ASSERT_EQ(IO_nav(0), 1);
    const int ksbd = APT_find("KSBD");
    ASSERT_GE(ksbd, 0);
    // Wind and pressure are chosen to differ from the shipped report (240 at 15, 2992), so the
    // spoken numbers tell which source was used.
    set_wind(90, 20);
    con.sl_P_pas = 30.10f * con.hg_topas;

    snprintf(app_path, sizeof app_path, "%s/", SV_APP_DIR);   // the shipped weather file, only read
    atm.use_rwx = 1;
    std::string t = ATIS_text(ksbd);
    EXPECT_EQ(t.rfind("San Bernardino Intl information ", 0), 0u) << t;
    EXPECT_NE(t.find("Wind shear alert. Wind 2 4 0 at 15 gust 25, altimeter 2992. "), std::string::npos) << t;
    // A wind from 240 would favour the opposite end, so hearing 06 shows that the localizer
    // overrides the wind.
    EXPECT_NE(t.find("Arriving and departing runway 0 6. "), std::string::npos) << "its localizer decides: " << t;

    char dir[] = "/tmp/atis_testXXXXXX";   // no weather file: the simulator's own weather
    ASSERT_TRUE(mkdtemp(dir));
    // The new folder is empty, so the same call now falls back on the wind and pressure set above:
    // 090 at 20 and 3010.
    snprintf(app_path, sizeof app_path, "%s/", dir);
    t = ATIS_text(ksbd);
    EXPECT_NE(t.find("Wind 0 9 0 at 20, altimeter 3010. "), std::string::npos) << t;
    rmdir(dir);
}
