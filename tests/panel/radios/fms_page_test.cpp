// The plan flown: legs against an independent haversine, waypoints passed only inside
// 10 nm and behind the aircraft, a scripted flight along KSBD, PDZ, CABBE and KONT with
// the GPS and the page following, the altitude handed to the autopilot, and the page's
// rows at their places with their edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "panel/gauges/panel_prims.h"
#include "panel/radios/fms_page.h"
#include "panel/radios/fms_unit.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "tests/panel/radios/fms_fixture.h"

namespace {

double haversine_nm(double lat1, double lon1, double lat2, double lon2)
{
    const double r = M_PI / 180, R = 180 * 60 / M_PI;   // a minute of arc is a mile
    const double a = pow(sin((lat2 - lat1) * r / 2), 2) + cos(lat1 * r) * cos(lat2 * r) * pow(sin((lon2 - lon1) * r / 2), 2);
    return 2 * R * asin(sqrt(a));
}

// the local frame's straight-line length, as a chart laid flat over the region reads it
double flat_nm(double lat1, double lon1, double lat2, double lon2)
{
    double x1, y1, z1, x2, y2, z2;
    xdob_xyz_with_latlonel(&x1, &y1, &z1, lat1, lon1, 0);
    xdob_xyz_with_latlonel(&x2, &y2, &z2, lat2, lon2, 0);
    return hypot(x2 - x1, z2 - z1) / 1852.0;
}

class FmsFlight : public FmsPanel {
protected:
    // entry e of kind and identifier, at its list position
    void entry(int e, int kind, const char* id, float lat, float lon, const char* alt = "")
    {
        nav.fms_type[e] = kind;
        snprintf(nav.fms_idstr[e], 150, "%s", id);
        snprintf(nav.fms_altstr[e], 6, "%s", alt);
        nav.fms_lat[e] = lat;
        nav.fms_lon[e] = lon;
        nav.fms_index[e] = 0;
    }
    void fixture_plan()
    {
        entry(0, 1, "KSBD", 34.0954f, -117.2349f, "3000");
        nav.fms_index[0] = 1;
        entry(1, 3, "PDZ", 33.9197f, -117.5297f, "8000");
        entry(2, 11, "CABBE", 34.065058f, -117.335569f, "6000");
        entry(3, 1, "KONT", 34.0574f, -117.6011f, "2000");
    }
    float t() const { return type_ == 390 ? -19.0f : 0.0f; }
    std::string distance() { return row_at(-40, 25 + t()); }
    std::string ete() { return row_at(35, 25 + t()) + ":" + row_at(50, 25 + t()); }
};

// a point d nm from (lat, lon) on true course c, on the sphere of a mile a minute
void ahead(double lat, double lon, double c, double d, float* la, float* lo)
{
    const double r = M_PI / 180, a = d / (180 * 60 / M_PI);
    const double p = asin(sin(lat * r) * cos(a) + cos(lat * r) * sin(a) * cos(c * r));
    const double l = lon * r + atan2(sin(c * r) * sin(a) * cos(lat * r), cos(a) - sin(lat * r) * sin(p));
    *la = (float)(p / r);
    *lo = (float)(l / r);
}

}  // namespace

TEST_F(FmsFlight, LegsAgainstAHaversine)
{
    env.lat_sou = -1.0f;   // the region about (0, 0)
    env.lon_wes = -1.5f;
    const struct {
        float lat1, lon1, lat2, lon2, nm, crs;
    } cases[] = {
        {0, 0, 0, 1, 60, 90}, {0, 0, 1, 0, 60, 0}, {0, 0, 0, 180, 10800, -1}, {0, 0, 0, -1, 60, 270}, {0, 0, -1, 0, 60, 180},
    };
    for (const auto& c : cases) {
        const fms_leg_struct leg = FMS_leg(c.lat1, c.lon1, c.lat2, c.lon2);
        EXPECT_NEAR(leg.nm, c.nm, 0.05f) << c.lat2 << " " << c.lon2;
        EXPECT_NEAR(leg.nm, haversine_nm(c.lat1, c.lon1, c.lat2, c.lon2), 0.05f);
        if (c.crs >= 0) {
            EXPECT_NEAR(leg.crs, c.crs, 0.01f) << c.lat2 << " " << c.lon2;
        }
    }
    // far from the region's centre the flat chart stretches: short legs read it, long
    // ones the great circle, and the legs between a blend
    env.lat_sou = 23.0f;
    env.lon_wes = -119.0f;
    const double lat = 34.0954, lon = -117.2349;
    float la, lo;
    ahead(lat, lon, 0, 5, &la, &lo);
    const double flat5 = flat_nm(lat, lon, la, lo);
    ASSERT_GT(std::fabs(flat5 - 5.0), 0.02) << "the fixture must tell the two apart";
    EXPECT_NEAR(FMS_leg((float)lat, (float)lon, la, lo).nm, flat5, 1e-3);
    ahead(lat, lon, 0, 25, &la, &lo);
    EXPECT_NEAR(FMS_leg((float)lat, (float)lon, la, lo).nm, haversine_nm(lat, lon, la, lo), 0.01);
    ahead(lat, lon, 0, 15, &la, &lo);
    const double f = flat_nm(lat, lon, la, lo), g = haversine_nm(lat, lon, la, lo), m = (f + g) / 2;
    EXPECT_NEAR(FMS_leg((float)lat, (float)lon, la, lo).nm, f + (g - f) * (m - 10) / 10, 2e-3);
    // KSBD to PDZ, about 18 nm: the blend stays within both
    const float ksbd_pdz = FMS_leg(34.0954f, -117.2349f, 33.9197f, -117.5297f).nm;
    EXPECT_NEAR(ksbd_pdz, haversine_nm(34.0954, -117.2349, 33.9197, -117.5297), 0.5);
    EXPECT_NEAR(ksbd_pdz, 18.0f, 0.5f);
}

TEST_F(FmsFlight, AWaypointPassesOnlyInsideTenMilesAndBehind)
{
    fixture_plan();
    // a fix on the region's middle meridian: the course to it from due south is 0 exactly
    entry(0, 11, "CABBE", 34.5f, -117.5f);
    const struct {
        float lat;   // of the aircraft, on the fix's meridian
        float psi;
        bool passed;
    } cases[] = {
        {34.5f + 9.9f / 60, 0, true}, {34.5f + 10.1f / 60, 0, false},   // past it, flying on north
        {34.45f, 90.5f, true},        {34.45f, 90, false},  {34.45f, 89.5f, false},
        {34.45f, 269.5f, true},       {34.45f, 270, false}, {34.45f, 0, false},
    };
    for (const auto& c : cases) {
        nav.fms_next_index = 0;
        at(34.45f, -117.5f, 0);   // flying toward it first
        pass();
        at(c.lat, -117.5f, c.psi);
        nav.nav_id[4][0] = 0;
        pass();
        EXPECT_EQ(nav.fms_next_index, c.passed ? 1 : 0) << c.lat << ", heading " << c.psi;
        EXPECT_STREQ(nav.nav_id[4], c.passed ? "PDZ" : "") << "the next entry is the GPS destination";
        if (c.passed) {
            EXPECT_EQ(nav.gps_type, 3);
        }
    }
    EXPECT_EQ(FMS_leg(34.45f, -117.5f, 34.5f, -117.5f).crs, 0.0f);
}

TEST_F(FmsFlight, AFlightAlongThePlanSequencesIt)
{
    fixture_plan();
    const float wp[4][2] = {{34.0954f, -117.2349f}, {33.9197f, -117.5297f}, {34.065058f, -117.335569f}, {34.0574f, -117.6011f}};
    std::vector<std::string> seen;   // the destination at each change, and what the page shows
    int last = -1;
    float la = wp[0][0] + 0.1f, lo = wp[0][1] + 0.1f;   // from the north-east towards KSBD
    for (int leg = 0; leg < 4; leg++) {
        const float crs = FMS_leg(la, lo, wp[leg][0], wp[leg][1]).crs;
        const float d = FMS_leg(la, lo, wp[leg][0], wp[leg][1]).nm;
        for (float s = 0; s <= d + 2; s += 0.5f) {   // to the waypoint and 2 nm on, a pass every half mile
            float a, b;
            ahead(la, lo, crs, s, &a, &b);
            at(a, b, crs);
            pass();
            if (nav.fms_next_index != last) {
                last = nav.fms_next_index;
                seen.push_back(std::to_string(last) + " " + nav.nav_id[4] + " " + row_at(-40, 55 + t()));
            }
        }
        la = flt[0].dob_lat;
        lo = flt[0].dob_lon;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0  KSBD", "1 PDZ PDZ", "2 CABBE CABBE", "3 KONT KONT", "4 KONT "}));
    EXPECT_EQ(nav.fms_disp_index, 4) << "the screen follows the active entry";
}

TEST_F(FmsFlight, TheActiveEntrysAltitudeReachesTheAutopilotOnTheGpsCourse)
{
    const struct {
        const char* alt;
        int hsi, hnav;
        float want;
    } cases[] = {{"8000", 2, 19, 8000}, {"0", 2, 19, 0},       {"-200", 2, 19, -200}, {"+300", 2, 19, 300},
                 {"", 2, 19, 1234},     {"1-2", 2, 19, 1234},  {"+", 2, 19, 1234},    {"12a", 2, 19, 1234},
                 {"8000", 0, 19, 1234}, {"8000", 1, 19, 1234}, {"8000", 2, 0, 1234}};
    for (const auto& c : cases) {
        entry(0, 3, "PDZ", 33.9197f, -117.5297f, c.alt);
        nav.fms_next_index = 0;
        nav.HSIsel = c.hsi;
        nav.mode_hnav = c.hnav;
        nav.alt_hold_ft_dial = nav.alt_hold_ft_use = 1234;
        pass();
        EXPECT_EQ(nav.alt_hold_ft_dial, c.want) << c.alt << " " << c.hsi << " " << c.hnav;
        EXPECT_EQ(nav.alt_hold_ft_use, c.want) << c.alt;
    }
}

TEST_F(FmsFlight, ThePageRowsStandAtTheirPlaces)
{
    for (int kind_of_unit : {374, 390}) {
        unit(kind_of_unit);
        entry(0, 3, "PDZ", 33.9197f, -117.5297f, "8000");
        flt[0].V_msc = 60;
        pass();
        const float y = t();
        const std::vector<fms_row> rows = page();
        const struct {
            float x, y;
            const char* text;
        } want[] = {{-60, 65, "PLAN SEGMENT"}, {5, 65, "01"},  {-40, 53, "_"},   {-60, 55, "VOR"},    {-40, 55, "PDZ"},
                    {-60, 45, "PARADISE VORTAC"}, {-60, 35, "FLY AT"}, {-25, 35, "8000"}, {5, 35, "FT"},
                    {-60, 25, "DIS"},    {-40, 25, ""},    {0, 25, "NM ETE"}, {35, 25, "00"},    {45, 25, ":"},
                    {50, 25, "09"}};
        ASSERT_EQ(rows.size(), std::size(want)) << kind_of_unit;
        for (size_t k = 0; k < rows.size(); k++) {
            EXPECT_NEAR(rows[k].x, want[k].x, 0.01f) << kind_of_unit << " row " << k;
            EXPECT_NEAR(rows[k].y, want[k].y + y, 0.01f) << kind_of_unit << " row " << k;
            if (*want[k].text) {
                EXPECT_EQ(rows[k].text, want[k].text) << kind_of_unit << " row " << k;
            }
        }
        const double d = haversine_nm(34.0954, -117.2349, 33.9197, -117.5297);
        EXPECT_NEAR(std::stod(rows[10].text), d, 0.5) << rows[10].text;
        EXPECT_EQ(rows[10].text.size(), 7u);
        key("LINE3");
        type("80");
        EXPECT_EQ(row_at(-60 + 9 * 5, 33 + y), "_") << "the altitude's cursor";
    }
}

TEST_F(FmsFlight, ThePageAtItsEdges)
{
    fixture_plan();
    // the active entry 99: nothing measured or passed
    nav.fms_next_index = 99;
    entry(99, 3, "PDZ", 33.9197f, -117.5297f);
    at(33.92f, -117.53f, 0);
    pass();
    EXPECT_EQ(nav.fms_next_index, 99);
    EXPECT_EQ(row_at(5, 65 + t()), "00") << "entry 100";
    EXPECT_EQ(distance(), "00000.0");
    EXPECT_EQ(ete(), "00:00");
    // an entry before the active one
    nav.fms_next_index = 2;
    pass();
    const std::string to_cabbe = distance();
    EXPECT_NE(to_cabbe, "00000.0");
    nav.fms_disp_index = 0;
    EXPECT_EQ(distance(), to_cabbe) << "the page keeps the last pass's figures";
    pass();
    EXPECT_EQ(distance(), "00000.0");
    EXPECT_EQ(ete(), "00:00");
    // a skipped (0, 0) entry between two filled ones: the leg runs from the last filled one
    entry(1, 3, "PDZ", 0, 0);
    entry(2, 3, "PDZ", 33.9197f, -117.5297f);
    at(34.0954f, -117.2349f, 0);
    nav.fms_next_index = 0;
    pass();
    nav.fms_disp_index = 2;
    pass();
    EXPECT_EQ(distance(), "00018.0") << "not a leg across the world";
    fixture_plan();
    // at rest, and with no speed to read
    at(34.0954f, -117.2349f);
    nav.fms_next_index = 1;
    nav.fms_disp_index = 1;
    for (float v : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        flt[0].V_msc = v;
        pass();
        EXPECT_EQ(ete(), std::isnan(v) ? "00:00" : "99:59") << v;
    }
    // 20 legs of a quarter of the globe: the lowest five whole places
    for (int e = 0; e < 21; e++) entry(e, 13, "+00.00 +000.00", e % 2 ? 45.0f : -45.0f, 10.0f);
    at(-45, 10);
    flt[0].V_msc = 100;
    nav.fms_next_index = 0;
    nav.fms_disp_index = 20;
    pass();
    nav.fms_disp_index = 20;
    pass();
    EXPECT_NEAR(std::stod(distance()), 8000.0, 1.0) << distance() << ": 108,000 nm";
    EXPECT_EQ(ete(), "99:59");
    // a long name is cut, a kind 0 entry shows only the title, number and cursor
    vec_nav[0].nav_name = "PARADISE VORTAC AND A LONG NAME";
    entry(5, 3, "PDZ", 33.9197f, -117.5297f);
    nav.fms_disp_index = 5;
    EXPECT_EQ(row_at(-60, 45 + t()), "PARADISE VORTAC AND");
    nav.fms_type[5] = 0;
    EXPECT_EQ(page().size(), 3u);
    // a plug-in's unterminated identifier shows the fourteen places of a coordinate text
    entry(5, 11, "", 1, 1);
    memset(nav.fms_idstr[5], 'Q', 150);
    EXPECT_EQ(row_at(-40, 55 + t()), std::string(14, 'Q'));
    EXPECT_EQ(row_at(-60, 45 + t()), std::string(19, 'Q'));
}

TEST_F(FmsFlight, IndicesOffThePlanAreHeldWhereTheyIndex)
{
    fixture_plan();
    const struct {
        int next, disp;
    } cases[] = {{1000, 0}, {0, 150}, {0, -3}, {-5, 1000}};
    for (const auto& c : cases) {
        nav.fms_next_index = c.next;
        nav.fms_disp_index = c.disp;
        pass();
        key("NEXT");
        EXPECT_FALSE(page().empty()) << c.next << " " << c.disp;
        EXPECT_TRUE(nav.fms_disp_index >= 0 && nav.fms_disp_index <= 99) << c.next << " " << c.disp;
    }
    nav.fms_index[0] = 77;   // off the airport list
    nav.fms_disp_index = 0;
    pass();
    EXPECT_EQ(nav.fms_index[0], 2) << "held to the list, and stored";
    EXPECT_EQ(row_at(-60, 45 + t()), "RIVERSIDE MUNI");
}

TEST_F(FmsFlight, OnlyTheActingPassFliesThePlan)
{
    fixture_plan();
    float la, lo;
    ahead(34.0954, -117.2349, 270, 3, &la, &lo);
    at(la, lo, 90);   // flying toward KSBD
    pass();
    at(la, lo, 270);   // and turned away
    mnw.puff1 = 1;
    page();   // a drawing pass in a second with the flag set
    EXPECT_EQ(nav.fms_next_index, 0);
    mnw.puff1 = 0;
    act();
    EXPECT_EQ(nav.fms_next_index, 0) << "between seconds nothing is measured";
    pass();
    EXPECT_EQ(nav.fms_next_index, 1);
}

// A leg that turns back more than 90 degrees lies behind the moment the leg before it
// passes: it is flown to, and passes only once it has stood ahead.
TEST_F(FmsFlight, AWaypointBehindTheTurnIsFlownToBeforeItPasses)
{
    entry(0, 1, "KSBD", 34.0954f, -117.2349f);
    entry(1, 13, "PSP", 33.87f, -116.429f);
    entry(2, 13, "KPSP", 33.8297f, -116.5067f);
    ASSERT_NEAR(FMS_leg(33.87f, -116.429f, 33.8297f, -116.5067f).nm, 4.5f, 0.2f);
    nav.fms_next_index = 1;           // KSBD behind
    at(33.88f, -116.50f, 110.0f);     // west of PSP, heading for it
    pass();
    EXPECT_EQ(nav.fms_next_index, 1);
    at(33.86f, -116.40f, 110.0f);     // past it, KPSP 5 nm behind
    pass();
    EXPECT_EQ(nav.fms_next_index, 2) << "PSP passed, KPSP not with it";
    pass();
    EXPECT_EQ(nav.fms_next_index, 2) << "not flown toward yet";
    at(33.86f, -116.40f, 240.0f);     // turned for it
    pass();
    EXPECT_EQ(nav.fms_next_index, 2);
    // an entry changed once the old one stood ahead has to stand ahead itself
    entry(2, 13, "+33.90 -116.30", 33.90f, -116.30f);
    pass();
    EXPECT_EQ(nav.fms_next_index, 2) << "the new entry behind, never ahead";
    entry(2, 13, "KPSP", 33.8297f, -116.5067f);
    pass();
    at(33.82f, -116.52f, 240.0f);     // over KPSP and past it
    pass();
    EXPECT_EQ(nav.fms_next_index, 3);
}

// An entry made active in a pass can lie ahead of the leg from the entry just passed yet
// behind the aircraft: it is judged from the aircraft, never from that leg.
TEST_F(FmsFlight, AnEntryMadeActiveInAPassStandsAheadOnlyOfTheAircraft)
{
    float sla, slo, pla, plo, bla, blo, b0, b1;
    ahead(34.0, -117.2, 180, 1, &sla, &slo);   // south of A
    ahead(34.0, -117.2, 0, 0.5, &pla, &plo);   // just past A, flying north
    ahead(34.0, -117.2, 0, 0.3, &b0, &b1);
    ahead(b0, b1, 90, 1, &bla, &blo);           // B north-east of A, south-east of the aircraft
    entry(0, 11, "A", 34.0f, -117.2f);
    entry(1, 11, "B", bla, blo);
    ASSERT_LT(FMS_leg(34.0f, -117.2f, bla, blo).crs, 90.0f) << "ahead of the leg, flying north";
    at(sla, slo, 0);
    pass();
    EXPECT_EQ(nav.fms_next_index, 0);
    at(pla, plo, 0);
    pass();
    EXPECT_EQ(nav.fms_next_index, 1);
    pass();
    EXPECT_EQ(nav.fms_next_index, 1) << "B lies behind the aircraft and never stood ahead of it";
}

// Frames driven through the program's update alone never raise the frame loop's pulse: the
// plan is measured on each slot's own second of acting time at any frame rate.
TEST_F(FmsFlight, ThePlanSequencesOnASecondOfActingTimeWhateverDrivesTheFrames)
{
    fixture_plan();
    for (const int rate : {30, 120}) {
        nav.fms_next_index = 0;
        FMS_forget();
        mnw.prd_FM = 1.0f / (float)rate;
        at(34.0954f + 0.05f, -117.2349f, 180.0f);   // heading south for KSBD
        for (int n = 0; n <= rate; n++) act();
        at(34.0954f - 0.05f, -117.2349f, 180.0f);   // and just past it
        for (int n = 0; n < 100; n++) page();
        EXPECT_EQ(nav.fms_next_index, 0) << "drawing passes measure nothing";
        int passes = 0;
        for (; passes < 400 && nav.fms_next_index == 0; passes++) act();
        EXPECT_NEAR(passes, rate, 1) << rate << " passes a second";
        EXPECT_EQ(nav.fms_next_index, 1) << rate;
        EXPECT_STREQ(nav.nav_id[4], "PDZ") << rate;
    }
    mnw.prd_FM = 0.05f;
}

TEST_F(FmsFlight, EachUnitOnThePanelRunsItsOwnPassFromTheActiveEntry)
{
    // A 3 nm south of the aircraft, B north-east of it: once the first unit passes A the
    // second measures the plan from B, which passes with neither, never having stood ahead
    float la, lo, bla, blo, pla, plo;
    ahead(34.0954, -117.2349, 180, 3, &la, &lo);
    entry(0, 11, "A", la, lo);
    ahead(34.0954, -117.2349, 135, 1.4, &bla, &blo);
    entry(1, 11, "B", bla, blo);
    ahead(34.0954, -117.2349, 180, 3.5, &pla, &plo);   // half a mile past A
    for (int units : {1, 2}) {
        panel(units == 1 ? std::initializer_list<int>{390} : std::initializer_list<int>{390, 374});
        for (int k = 0; k < units; k++) PAN_tex_size(PAN_layer_tex(4, k), 265, 12, 512, 16);
        type_ = 390;   // slot 0's page is read
        FMS_forget();
        nav.fms_next_index = 0;
        at(34.0954f, -117.2349f, 180);   // flying toward A
        pass();
        EXPECT_EQ(nav.fms_next_index, 0) << units;
        at(pla, plo, 180);
        pass();
        EXPECT_EQ(nav.fms_next_index, 1) << units;
        const float to = units == 1 ? FMS_leg(pla, plo, la, lo).nm : FMS_leg(pla, plo, bla, blo).nm;
        EXPECT_NEAR(std::stof("0" + distance()), to, 0.1f) << units << " units: the second measures from the entry the first moved on to";
    }
}

TEST_F(FmsFlight, AnEntryOfAnotherKindFromAPlugInIsShownWithoutALabel)
{
    vec_nav.push_back(vec_nav_struct{});
    vec_nav.back().type = 7;
    snprintf(vec_nav.back().nav_id, sizeof vec_nav.back().nav_id, "%s", "OM");
    vec_nav.back().nav_name = "AN OUTER MARKER";
    vec_nav.back().lat = 34.0f;
    entry(0, 7, "OM", 12.0f, 13.0f);
    nav.fms_index[0] = 0;
    key("PREV");   // the entry left is looked up again
    EXPECT_EQ(nav.fms_index[0], (int)vec_nav.size() - 1);
    EXPECT_EQ(nav.fms_lat[0], 12.0f) << "its position is not touched";
    EXPECT_EQ(nav.gps_type, 0) << "nor is it a GPS destination";
    EXPECT_EQ(row_at(-60, 55 + t()), "");
    EXPECT_EQ(row_at(-40, 55 + t()), "OM");
    EXPECT_EQ(row_at(-60, 45 + t()), "AN OUTER MARKER");
}
