// The briefing composer over airport lists and weather files made in code: the request's
// estimate, the spoken visibility, wind, precipitation and pressure at their edges, a
// point without a station, nothing read yet, bad weather files, and a whole briefing
// against a golden file written from the phrase tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "apps/dovedoz/bri_main.h"
#include "apps/dovedoz/bri_report.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/constants.h"
#include "shell/random.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "world/apt_file.h"

namespace {

class Brief : public Unstarted {
protected:
    void SetUp() override
    {
        Unstarted::SetUp();
        CON_set_defaults();
        BRI_clear_weather();
        RAND_fill_table(0);   // where the program's start-up leaves the generator
        vec_apt.clear();
        memset(&set, 0, sizeof set);
        memset(&veh[0], 0, sizeof veh[0]);
        snprintf(veh[0].name, sizeof veh[0].name, "Larkspur 160.acf");
        snprintf(veh[0].tailnum, sizeof veh[0].tailnum, "N1");
        set.alt = 5000;
    }
    static int airport(const char* id, const char* name, float h_ft, float lat, float lon)
    {
        vec_apt.push_back(zero_apt);
        vec_apt_struct& a = vec_apt.back();
        snprintf(a.apt_id, sizeof a.apt_id, "%s", id);
        a.apt_name = name;
        a.h = h_ft;
        a.rwy.push_back(zero_rwy);
        a.rwy[0].lat = lat;
        a.rwy[0].lon = lon;
        APT_rebuild_hash();
        return (int)vec_apt.size() - 1;
    }
    void weather(const std::string& text) const { folder.write("app/metar.rwx", text); }
    // The weather one report at a sea-level station speaks.
    std::string spoken(const std::string& report)
    {
        set.dep = set.arr = airport("KAAA", "Alpha", 0, 34, -117);
        weather("2026/12/12 18:00\nKAAA " + report + "\n");
        std::string s;
        spit_a_field(34, -117, &s, 0);
        return s;
    }
};

bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

std::string file_text(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream b;
    b << f.rdbuf();
    return b.str();
}

}  // namespace

TEST_F(Brief, TheRequestEstimatesTheTimeEnrouteFromTheCruiseSpeed)
{
    set.dep = airport("KAAA", "Alpha", 0, 34, -117);
    set.arr = airport("KBBB", "Bravo", 0, 35, -117);
    set.alt = 8500.9f;
    struct C { float vcruise; const char* want; } cases[] = {
        {120, "zulu, estimating 1.1 hours enroute at 8500 feet, and requesting a standard."},   // 60 / 120 + 0.6
        {60.25f, "zulu, estimating 1.6 hours enroute at 8500 feet"},                            // 1.5958 to the tenth
        {1, "zulu, at 8500 feet, and requesting a standard."},                                  // no aircraft read
    };
    for (const C& c : cases) {
        set.Vcruise = c.vcruise;
        make_the_report();
        EXPECT_TRUE(has(bri.req, c.want)) << c.vcruise << ": " << bri.req;
    }
    EXPECT_EQ(bri.req.rfind("Hello, this is N1, a Larkspur 160, planning a flight from Alpha to Bravo. "
                            "Estimated time of departure will be 0030 zulu, ", 0), 0u) << bri.req;
}

TEST_F(Brief, TheAircraftIsNamedWithoutItsExtension)
{
    struct C { const char* file; const char* want; } cases[] = {
        {"Larkspur 160.acf", "Larkspur 160"}, {"Jet.acf", "Jet"}, {"abcd", ""}, {"abc", "abc"}, {"", ""}};
    for (const C& c : cases) EXPECT_EQ(BRI_aircraft_name(c.file), c.want) << c.file;
}

TEST_F(Brief, OneReportIsSpokenAtTheEdgesOfEachPhrase)
{
    struct C { const char* report; const char* want; } cases[] = {
        {"121753Z 27010KT 0537 20/10 A2992", "visibility only one-quarter mile"},   // 0.29 nm
        {"121753Z 27010KT 0556 20/10 A2992", "visibility about a half-mile"},       // 0.30 nm
        {"121753Z 27010KT 1300 20/10 A2992", "visibility three-quarters"},
        {"121753Z 27010KT 1900 20/10 A2992", "visibility one mile"},
        {"121753Z 27010KT 2038 20/10 A2992", "visibility 1 miles"},                 // 1.10 nm
        {"121753Z 27010KT 10SM 20/10 A2992", "visibility 9 miles. "},               // 8.69 nm, no haze
        {"121753Z 27010KT 6SM 20/10 A2992", "visibility 5 miles in haze. "},
        {"121753Z 27010KT 6SM -DZ 00/M02 A2992", "in light  snow. "},               // 0 C is snow
        {"121753Z 27010KT 6SM -DZ 01/M02 A2992", "in light  rain. "},
        {"121753Z 27010KT 6SM SG 05/M02 A2992", " in moderate  rain. "},
        {"121753Z 27010KT 6SM TS 20/10 A2992", " in severe thunderstorms. "},
        {"121753Z 27010KT 6SM GS 20/10 A2992", " in thunderstorms. "},
        {"121753Z 27001KT 10SM 20/10 A2992", "Wind calm, "},
        {"121753Z 27002KT 10SM 20/10 A2992", "Wind light and variable, "},
        {"121753Z 27005KT 10SM 20/10 A2992", "Wind 270 at 5, "},
        {"121753Z 25510KT 10SM 20/10 A2992", "Wind 260 at 10, "},
        {"121753Z 24510KT 10SM 20/10 A2992", "Wind 250 at 10, "},
        {"121753Z 24015G25KT 10SM 20/10 A2992", "Wind 240 at 15 gust 25, "},
        {"121753Z 24015KT 10SM FEW049 BKN100 20/10 A2992", " is reporting skies 4900 scattered, 10000 broken, "},
        {"121753Z 24015KT 10SM OVC003 20/10 A2992", " is reporting skies 300 overcast, "},
        {"121753Z 24015KT 10SM SKC M05/M10 A3015", " is reporting clear skies, "},
        {"121753Z 24015KT 10SM SKC M05/M10 A3015", "Temperature -5 C, dewpoint -10 C. "},
        {"121753Z 24015KT 10SM SKC M05/M10 A3015", "barometric pressure 3015. "},
        {"121753Z 24015KT 10SM SKC M05/M10 Q1013", "barometric pressure 2991. "},
        {"050700Z 24015KT 10SM SKC M05/M10 A3015", "at 0700 zulu, Alpha"},
    };
    for (const C& c : cases) {
        BRI_clear_weather();
        const std::string s = spoken(c.report);
        EXPECT_TRUE(has(s, c.want)) << c.report << "\n" << s;
        vec_apt.clear();
    }
}

// A point with no station within a degree is spoken from the weather the last read left,
// under an airport's own name: the departure's for the departure, else the destination's.
TEST_F(Brief, APointWithoutAStationNamesTheAirportAndSpeaksTheLastReport)
{
    set.dep = airport("KAAA", "Alpha", 1000, 34, -117);
    set.arr = airport("KBBB", "Bravo", 0, 36.5f, -117);   // the mid-point is 1.25 degrees from both
    weather("KAAA 121753Z 24015KT 10SM BKN050 20/10 A2992\n");
    set.Vcruise = 100;
    make_the_report();
    EXPECT_TRUE(has(bri.dep, "at 1753 zulu, Alpha is reporting skies 6000 broken, visibility 9 miles. ")) << bri.dep;
    EXPECT_TRUE(has(bri.dep, "Temperature 22 C, dewpoint 10 C. ")) << bri.dep;
    // The carried dewpoint is the temperature less twice the miles (8.69), and the bases
    // come down by the departure's elevation (1,000 ft) at each point without a station.
    EXPECT_TRUE(has(bri.enr, "at 1753 zulu, Bravo is reporting skies 5000 broken, visibility 9 miles. ")) << bri.enr;
    EXPECT_TRUE(has(bri.enr, "Temperature 22 C, dewpoint 4 C. ")) << bri.enr;
    EXPECT_TRUE(has(bri.enr, "Wind 240 at 15, barometric pressure 2992. ")) << bri.enr;
    EXPECT_TRUE(has(bri.arr, "Bravo is reporting skies 4000 broken")) << bri.arr;
    EXPECT_TRUE(has(bri.req, "Estimated time of departure will be 1823 zulu")) << bri.req;

    // With no station at the departure either, it names the departure airport.
    weather("");
    make_the_report();
    EXPECT_TRUE(has(bri.dep, "at 1753 zulu, Alpha is reporting skies 3000 broken")) << bri.dep;
}

TEST_F(Brief, NothingReadYetIsClearCalmAndNotReported)
{
    set.dep = airport("KAAA", "Alpha", 500, 34, -117);
    set.arr = airport("KBBB", "Bravo", 0, 34.5f, -117);
    make_the_report();   // no weather file at all
    for (const std::string* p : {&bri.dep, &bri.enr, &bri.arr}) {
        EXPECT_TRUE(has(*p, " is reporting clear skies, visibility not reported. ")) << *p;
        EXPECT_TRUE(has(*p, "Temperature 0 C, dewpoint 0 C. ")) << *p;
        EXPECT_TRUE(has(*p, "Wind calm, barometric pressure not reported.")) << *p;
        EXPECT_EQ(p->back(), '.') << "no trailing blank: " << *p;
        EXPECT_FALSE(has(*p, "zulu")) << *p;
    }
    EXPECT_TRUE(has(bri.dep, "Alpha is")) << bri.dep;
    EXPECT_TRUE(has(bri.enr, "Bravo is")) << bri.enr;
    EXPECT_TRUE(has(bri.arr, "Bravo is")) << bri.arr;
}

// Hostile weather files: the composer still speaks, and a station line too long or
// with nonsense in it is never taken for weather it does not hold.
TEST_F(Brief, BadWeatherFilesStillGiveABriefing)
{
    set.dep = airport("KAAA", "Alpha", 0, 34, -117);
    set.arr = airport("KBBB", "Bravo", 0, 34.2f, -117);
    const std::string long_line = "KAAA 121753Z 24015KT 10SM OVC005 20/10 A2992 " + std::string(600, 'X') + "\n";
    std::string many(60, ' ');
    for (int i = 0; i < 60; i++) many += "G" + std::to_string(i) + "/ ";
    struct C { const char* what; std::string file; const char* want; } cases[] = {
        {"600-character line", long_line, "Alpha is reporting clear skies, visibility not reported. "},
        {"no stations", "2026/12/12 18:00\nthis is not weather\n\n\n", "Alpha is reporting clear skies, "},
        {"garbage groups", "KAAA 12-753Z ////KT M/SM OVC/// //M/ A29.2 Q// ZZZZZZZZ\n", "Alpha is reporting skies "},
        {"many groups", "KAAA 121753Z 24015KT" + many + "\n", "Wind 240 at 15, "},
        {"empty", "", "Alpha is reporting clear skies, "},
    };
    for (const C& c : cases) {
        BRI_clear_weather();
        weather(c.file);
        make_the_report();
        EXPECT_TRUE(has(bri.dep, c.want)) << c.what << ": " << bri.dep;
        EXPECT_TRUE(has(bri.arr, "barometric pressure")) << c.what << ": " << bri.arr;
    }
}

// The briefing splits a report at the blank only: a 0xCA byte is part of its group, so a
// station written with it is no station, and a wind group joined to the next by it is no wind.
TEST_F(Brief, AReportSplitsAtTheBlankOnly)
{
    struct C { const char* what; const char* line; const char* want; } cases[] = {
        {"blanks", "KAAA 121753Z 24015KT 10SM BKN050 20/10 A2992\n", "Wind 240 at 15, "},
        {"0xCA after the station", "KAAA\xCA" "121753Z 24015KT 10SM BKN050 20/10 A2992\n", "Wind calm, "},
        {"0xCA inside", "KAAA 121753Z 24015KT\xCA" "10SM BKN050 20/10 A2992\n", "Wind calm, "},
    };
    for (const C& c : cases) {
        BRI_clear_weather();
        set.dep = set.arr = airport("KAAA", "Alpha", 0, 34, -117);
        weather(c.line);
        make_the_report();
        EXPECT_TRUE(has(bri.dep, c.want)) << c.what << ": " << bri.dep;
        vec_apt.clear();
    }
}

// Reports for San Bernardino, Palm Springs and Banning near their mid-point: the three
// stations are 1,159, 477 and 2,219 ft up, which the temperatures and cloud bases show.
TEST_F(Brief, AWholeBriefingMatchesTheGoldenFileAndRepeats)
{
    folder.share("Aircraft");
    set.dep = airport("KSBD", "San Bernardino Intl", 1159, 34.0954f, -117.2349f);
    set.arr = airport("KPSP", "Palm Springs Intl", 477, 33.8281f, -116.5035f);
    airport("KBNG", "Banning Muni", 2219, 33.9231f, -116.8506f);
    weather("2026/12/12 18:00\n"
            "KSBD 121753Z 24015G25KT 10SM -RA BKN008 OVC020 12/10 A2992 RMK AO2\n"
            "KBNG 121756Z 25508KT 1 1/2SM -SN OVC015 M01/M03 A3001\r\n"
            "KPSP 121753Z 28018KT 10SM SCT060 M02/M08 A3015 RMK AO2\n");
    snprintf(veh[0].path, sizeof veh[0].path, "%sAircraft/Rizuz Izize/Larkspur 160/Larkspur 160.acf", app_path);
    prep_plane();
    ASSERT_STREQ(veh[0].tailnum, "N160LK");
    set.alt = 8500;
    const std::string golden = file_text(SV_SOURCE_DIR "/tests/apps/dovedoz/golden/ksbd_kpsp.txt");
    ASSERT_FALSE(golden.empty());
    std::string runs[2];
    for (std::string& run : runs) {
        // What a fresh start of the program has: the generator where its start-up leaves
        // it, and no weather read.
        RAND_fill_table(0);
        BRI_clear_weather();
        make_the_report();
        ASSERT_EQ(BRI_write_briefing(), 1);
        run = folder.read("app/Dovedoz.txt");
    }
    EXPECT_EQ(runs[0], golden);
    EXPECT_EQ(runs[1], runs[0]);
}
