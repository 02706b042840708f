// The legacy FMS units worked by a scripted mouse on their key boxes: legs typed, stepped,
// cleared, flown direct and sequenced on small lists about San Bernardino, the page heard
// at the font routines of a drawing pass; the plan file keys on a plan file in a
// temporary folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "panel/radios/fms_page.h"
#include "panel/radios/fms_plan.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/shared_records.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/legacy/drawn_calls.h"
#include "tests/panel/legacy/fms_keys.h"
#include "tests/panel/legacy/legacy_slot.h"
#include "tests/panel/radios/list_entries.h"
#include "world/world_lists.h"

// The file keys' dialog answered with a plan file here: each call heard, then the plan
// loaded from or saved to it.
std::vector<int> plan_calls;
std::string plan_path;
extern "C" void __real__Z18save_load_fms_plani(int open_save);
extern "C" void __wrap__Z18save_load_fms_plani(int open_save)
{
    plan_calls.push_back(open_save);
    char p[500];
    snprintf(p, sizeof p, "%s", plan_path.c_str());
    if (open_save == 998) FMS_plan_load(p);
    if (open_save == 999) FMS_plan_save(p);
}

namespace {

constexpr float X0 = 400.0f, Y0 = 300.0f;
constexpr float KSBD_LAT = 34.0954f, KSBD_LON = -117.2349f;

class LegacyFms : public Panel, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        type_ = GetParam();
        LEGACY_slot_at(5, type_, X0, Y0);
        LEGACY_powered();
        veh[0].num_engines = 1;
        mnw.menu_up = -1;
        mnw.puff1 = 0;   // never raised here, as frames driven through the program's update leave it
        nav = nav_struct{};
        for (int i = 0; i < 100; i++) memcpy(nav.fms_idstr[i], "     ", 5);   // as the flight start leaves them
        vec_apt = {airport("KONT", "ONTARIO INTL", 34.0574f, -117.6011f),
                   airport("KSBD", "SAN BERNARDINO INTERNATIONAL", KSBD_LAT, KSBD_LON),
                   airport("KPSP", "PALM SPRINGS INTL", 33.8297f, -116.5067f)};
        vec_nav = {navaid(3, "PDZ", "PARADISE VORTAC", 33.9197f, -117.5297f),
                   navaid(3, "PSP", "PALM SPRINGS VORTAC", 33.8700f, -116.4290f)};
        vec_fix.clear();
        vec_fix.push_back({34.065058f, -117.335569f, "CABBE", 1});
        env.planet = 0;
        CON_set_planet(0);
        env.lat_sou = 33.0f;
        env.lon_wes = -119.0f;
        flt[0].V_msc = 60.0f;
        at(34.3f, -117.6f);
        OLD_FMS_forget();
        drawn_calls.clear();
        drawn_listening = true;
        plan_calls.clear();
    }
    void TearDown() override
    {
        drawn_listening = false;
        vec_apt.clear();
        vec_nav.clear();
        vec_fix.clear();
        LEGACY_slot_done();
        Panel::TearDown();
    }
    static void at(float lat, float lon, float psi = 0.0f)
    {
        flt[0].dob_lat = flt[0].dat_lat = lat;
        flt[0].dob_lon = flt[0].dat_lon = lon;
        flt[0].psi = psi;
    }
    // a click in an acting pass that takes no time, so no second completes while typing
    void key(const std::string& k)
    {
        float x = 0, y = 0;
        ASSERT_TRUE(FMS_legacy_key(type_, k, &x, &y)) << k;
        pass(0.0f, {x, y, 1, 0});
    }
    void pass(float dt, const legacy_mouse& m = {})   // one acting pass dt seconds long
    {
        ins_type = type_;
        LEGACY_act(X0, Y0, m, [dt] {
            pan_dt = mnw.prd_FM = dt;
            OLD_update_FMS();
        });
    }
    void type(const std::string& s)
    {
        for (char c : s) key(std::string(1, c));
    }
    void second() { pass(1.0f); }   // an acting pass a second long: the once-a-second work is due
    std::vector<drawn_rec> draw()
    {
        PAN_drawing_mode();
        drawn_calls.clear();
        ins_type = type_;
        OLD_update_FMS();
        pan_acting = 1;
        pan_mouse = 0;
        return drawn_calls;
    }
    // the text or number drawn at (x, y + the size's text offset) from the slot origin
    std::string text_at(float x, float y)
    {
        const float ty = y + (type_ == 390 ? -19 : 0);
        std::string last;
        for (const drawn_rec& r : draw())
            if (r.fn == "string" && std::fabs(r.arg[1] - x) < 1e-3 && std::fabs(r.arg[2] - ty) < 1e-3) last = r.text;
        return last;
    }
    double number_at(float x, float y)
    {
        const float ty = y + (type_ == 390 ? -19 : 0);
        for (const drawn_rec& r : draw())
            if (r.fn == "number" && std::fabs(r.arg[1] - x) < 1e-3 && std::fabs(r.arg[2] - ty) < 1e-3) return r.arg[3];
        return NAN;
    }
    // the cursor's place in the identifier (line 0) or altitude (line 1), -1 when not shown
    int cursor(int line)
    {
        const float ty = (line == 0 ? 56 : 36) + (type_ == 390 ? -19 : 0), x0 = line == 0 ? -36 : -18;
        for (const drawn_rec& r : draw())
            if (r.fn == "string" && r.text == "_" && std::fabs(r.arg[2] - ty) < 1e-3) return (int)lround((r.arg[1] - x0) / 6);
        return -1;
    }
    static std::string id(int i) { return std::string(nav.fms_idstr[i], strnlen(nav.fms_idstr[i], 150)); }
    static void leg(int i, int kind, const char* idstr, float lat, float lon, int index = 0)
    {
        nav.fms_type[i] = kind;
        memset(nav.fms_idstr[i], 0, 150);
        snprintf(nav.fms_idstr[i], 150, "%s", idstr);
        nav.fms_lat[i] = lat, nav.fms_lon[i] = lon;
        nav.fms_index[i] = index;
    }
    int type_ = 374;
};

TEST_P(LegacyFms, AnAirportIsLookedUpAtEachKeyAndTheCursorWrapsAfterTheFourth)
{
    nav.fms_next_index = 3;   // leg 0 goes to the GPS whatever leg is active
    key("LINE1");
    key("APT");
    std::vector<int> places;
    for (char c : std::string("KSBD")) {
        key(std::string(1, c));
        places.push_back(cursor(0));
    }
    EXPECT_EQ(places, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(nav.fms_index[0], 1);
    EXPECT_FLOAT_EQ(nav.fms_lat[0], KSBD_LAT);
    EXPECT_FLOAT_EQ(nav.fms_lon[0], KSBD_LON);
    EXPECT_STREQ(nav.nav_id[4], "KSBD");
    EXPECT_EQ(nav.gps_type, 1);
    EXPECT_EQ(nav.gps_use_index, 1);
    EXPECT_EQ(text_at(-60, 58), "APT");
    EXPECT_EQ(text_at(-36, 58), "KSBD ");
    EXPECT_EQ(text_at(-60, 48), "SAN BERNARDINO INTE") << "the name cut to 19 characters";
    EXPECT_EQ(text_at(-45, 68), "Plan Segment:");
    EXPECT_EQ(number_at(39, 68), 1);
    // a navaid and a fix on the next legs
    key("NEXT");
    key("VOR");
    type("PSP");
    EXPECT_EQ(nav.fms_index[1], 1);
    EXPECT_FLOAT_EQ(nav.fms_lon[1], -116.4290f);
    EXPECT_EQ(text_at(-60, 48), "PALM SPRINGS VORTAC");
    key("NEXT");
    key("FIX");
    type("CABBE");
    EXPECT_FLOAT_EQ(nav.fms_lat[2], 34.065058f);
    EXPECT_EQ(text_at(-60, 48), "CABBE");
    EXPECT_EQ(cursor(0), 0) << "a fix has five places";
    EXPECT_STREQ(nav.nav_id[4], "KSBD") << "only leg 0 goes to the GPS on its own";
}

TEST_P(LegacyFms, CoordinatesSkipTheirSeparatorsAndReadIntoTheWaypoint)
{
    key("LINE1");
    key("L/L");
    EXPECT_EQ(id(0), "+00.00 +000.00") << "the kind key makes the text whole";
    key("+/-");
    type("45");
    EXPECT_EQ(id(0), "-45.00 +000.00");
    EXPECT_FLOAT_EQ(nav.fms_lat[0], -45.0f);
    EXPECT_EQ(text_at(-60, 48), "    ---lat ----lon");
    // the cursor over every place of a coordinate: the separators skipped, home after 13
    key("LINE1");
    std::vector<int> places;
    for (char c : std::string("+3412+11750")) {
        key(c == '+' ? "+/-" : std::string(1, c));
        places.push_back(cursor(0));
    }
    EXPECT_EQ(places, (std::vector<int>{1, 2, 4, 5, 7, 8, 9, 10, 12, 13, 0}));
    EXPECT_EQ(id(0), "+34.12 -117.50");
    EXPECT_FLOAT_EQ(nav.fms_lat[0], 34.12f);
    EXPECT_FLOAT_EQ(nav.fms_lon[0], -117.5f);
}

TEST_P(LegacyFms, CoordinatesOffTheGlobeOrGarbledLeaveTheWaypoint)
{
    const struct {
        const char* text;
        const char* made;
        float lat, lon;   // the waypoint after
    } cases[] = {
        {"+99.99 +999.99", "+99.99 +999.99", 10, 20},
        {"+45.00 +181.00", "+45.00 +181.00", 10, 20},
        {"garbage", "+00.00 +000.00", 0, 0},   // a whole text of zeros is a place
        {"-33.5x +1x7.25", "-33.50 +107.25", -33.5f, 107.25f},
    };
    for (const auto& c : cases) {
        leg(0, 13, c.text, 10, 20);
        key("LINE1");
        key("L/L");
        EXPECT_EQ(id(0), c.made) << c.text;
        EXPECT_FLOAT_EQ(nav.fms_lat[0], c.lat) << c.text;
        EXPECT_FLOAT_EQ(nav.fms_lon[0], c.lon) << c.text;
    }
}

TEST_P(LegacyFms, AltitudeEntryNeverWritesPastItsFivePlaces)
{
    key("LINE3");
    type("8500");
    EXPECT_STREQ(nav.fms_altstr[0], "8500");
    EXPECT_EQ(cursor(1), 4);
    EXPECT_EQ(cursor(0), -1) << "one cursor at a time";
    key("+/-");   // at the last place the sign key steps home, not past the text
    EXPECT_EQ(cursor(1), 0);
    EXPECT_EQ(nav.fms_idstr[0][4], '-') << "the sign lands in the identifier, as ever";
    nav_struct before = nav;
    for (int k = 0; k < 4; k++) key("+/-");
    EXPECT_EQ(cursor(1), 4);
    type("1234567890");   // ten keys: the fifth place, then round from the first
    EXPECT_STREQ(nav.fms_altstr[0], "78906");
    EXPECT_EQ(memcmp(nav.fms_altstr[1], before.fms_altstr[1], sizeof nav.fms_altstr - 6), 0);
    type("AB");
    EXPECT_STREQ(nav.fms_altstr[0], "78906") << "letters write no altitude";
    EXPECT_EQ(text_at(-18, 38), "78906");
}

TEST_P(LegacyFms, StepsClearsAndFliesDirect)
{
    leg(0, 1, "KSBD", KSBD_LAT, KSBD_LON, 1);
    leg(1, 3, "PSP", 33.87f, -116.429f, 1);
    snprintf(nav.nav_id[4], 6, "KSBD");
    key("PREV");
    EXPECT_EQ(nav.fms_disp_index, 0) << "held at the first leg";
    for (int k = 0; k < 101; k++) key("NEXT");
    EXPECT_EQ(nav.fms_disp_index, 99) << "held at the last";
    nav.fms_disp_index = 1;
    key("DIRECT");
    EXPECT_EQ(nav.fms_next_index, 1);
    EXPECT_EQ(nav.gps_type, 3);
    EXPECT_EQ(nav.gps_use_index, 1);
    EXPECT_STREQ(nav.nav_id[4], "KSBD") << "direct-to leaves the GPS text";
    key("CLR");
    EXPECT_EQ(nav.fms_type[1], 0);
    EXPECT_EQ(id(1), "     ");
    EXPECT_FLOAT_EQ(nav.fms_lon[1], -116.429f) << "a cleared leg keeps its waypoint";
    EXPECT_EQ(text_at(-60, 58), "???");
    EXPECT_EQ(text_at(-60, 48), "") << "no name line for an empty leg";
    key("CLR PLAN");
    for (int i = 0; i < 100; i++) ASSERT_TRUE(nav.fms_type[i] == 0 && nav.fms_lat[i] == 0 && id(i).empty()) << i;
    EXPECT_EQ(nav.fms_next_index, 0);
}

TEST_P(LegacyFms, TheDistanceRunsAlongThePlanFromTheLastFilledLeg)
{
    at(34.3f, -117.6f, 180.0f);
    leg(0, 1, "KSBD", KSBD_LAT, KSBD_LON, 1);
    leg(1, 0, "     ", 0, 0);   // an empty leg in the middle
    leg(2, 3, "PSP", 33.87f, -116.429f, 1);
    second();
    const float want = FMS_leg(34.3f, -117.6f, KSBD_LAT, KSBD_LON).nm + FMS_leg(KSBD_LAT, KSBD_LON, 33.87f, -116.429f).nm;
    nav.fms_disp_index = 2;   // the first update shows the active leg: step back to leg 3
    second();
    EXPECT_NEAR(number_at(-36, 28), want, 0.01);
    const int s = (int)(want * 1852.0f / 60.0f);
    EXPECT_EQ(number_at(30, 28), s / 3600);
    EXPECT_EQ(number_at(48, 28), s / 60 % 60);
    // a cleared leg still counts
    nav.fms_type[0] = 0;
    second();
    EXPECT_NEAR(number_at(-36, 28), want, 0.01);
    // past the displayed leg nothing is summed
    nav.fms_type[1] = 3;
    nav.fms_next_index = 3;
    second();
    nav.fms_disp_index = 1;
    second();
    EXPECT_EQ(number_at(-36, 28), 0);
    EXPECT_EQ(number_at(30, 28), 0);
    EXPECT_EQ(number_at(48, 28), 0);
}

TEST_P(LegacyFms, AStoppedAircraftShowsTheLongestTime)
{
    for (float v : {0.01f, 0.0f, -5.0f}) {
        flt[0].V_msc = v;
        leg(0, 1, "KSBD", KSBD_LAT, KSBD_LON, 1);
        at(34.3f, -117.6f);
        second();
        EXPECT_EQ(number_at(30, 28), 99) << v;
        EXPECT_EQ(number_at(48, 28), 59) << v;
    }
}

TEST_P(LegacyFms, LegsSequenceOnceEachAsTheyArePassedAndCoupleTheAltitude)
{
    leg(0, 1, "KSBD", KSBD_LAT, KSBD_LON, 1);
    leg(1, 3, "PSP", 33.87f, -116.429f, 1);
    snprintf(nav.fms_altstr[1], 6, "8500");
    leg(2, 1, "KPSP", 33.8297f, -116.5067f, 2);
    nav.HSIsel = 2;
    nav.mode_hnav = 19;
    // short of KSBD heading for it: nothing passes
    at(KSBD_LAT + 0.05f, KSBD_LON, 180.0f);
    second();
    EXPECT_EQ(nav.fms_next_index, 0);
    // past it, still heading south
    at(KSBD_LAT - 0.05f, KSBD_LON, 180.0f);
    second();
    EXPECT_EQ(nav.fms_next_index, 1);
    EXPECT_STREQ(nav.nav_id[4], "PSP");
    EXPECT_EQ(nav.gps_type, 3);
    EXPECT_EQ(nav.fms_disp_index, 1) << "the display follows the active leg";
    EXPECT_EQ(nav.alt_hold_ft_dial, 8500);
    EXPECT_EQ(nav.alt_hold_ft_use, 8500);
    second();
    EXPECT_EQ(nav.fms_next_index, 1) << "once";
    // a pass short of a second measures nothing
    at(33.87f, -116.44f, 270.0f);
    pass(0.5f);
    EXPECT_EQ(nav.fms_next_index, 1);
    second();
    EXPECT_EQ(nav.fms_next_index, 2);
    EXPECT_STREQ(nav.nav_id[4], "KPSP");
}

// Frames driven through the program's update alone never raise the frame loop's pulse: the
// plan is measured on the acting passes' own second at any frame rate, never in a drawing pass.
TEST_P(LegacyFms, LegsSequenceOnASecondOfActingTimeWhateverDrivesTheFrames)
{
    leg(0, 1, "KSBD", KSBD_LAT, KSBD_LON, 1);
    leg(1, 3, "PSP", 33.87f, -116.429f, 1);
    for (const int rate : {30, 120}) {
        nav.fms_next_index = 0;
        OLD_FMS_forget();
        at(KSBD_LAT + 0.05f, KSBD_LON, 180.0f);   // heading south for KSBD
        for (int n = 0; n <= rate; n++) pass(1.0f / (float)rate);
        at(KSBD_LAT - 0.05f, KSBD_LON, 180.0f);   // and just past it
        for (int n = 0; n < 100; n++) draw();
        EXPECT_EQ(nav.fms_next_index, 0) << "drawing passes measure nothing";
        int passes = 0;
        for (; passes < 400 && nav.fms_next_index == 0; passes++) pass(1.0f / (float)rate);
        EXPECT_NEAR(passes, rate, 1) << rate << " passes a second";
        EXPECT_EQ(nav.fms_next_index, 1) << rate;
        EXPECT_STREQ(nav.nav_id[4], "PSP") << rate;
        // the distance shown is the second's: it moves on with the next one
        const double dis = number_at(-36, 28);
        at(KSBD_LAT - 0.1f, KSBD_LON, 180.0f);
        for (int n = 0; n < rate - 2; n++) pass(1.0f / (float)rate);
        EXPECT_EQ(number_at(-36, 28), dis) << rate;
        for (int n = 0; n < 3; n++) pass(1.0f / (float)rate);
        EXPECT_NE(number_at(-36, 28), dis) << rate;
    }
}

// A leg that turns back more than 90 degrees lies behind the moment the leg before it
// passes: it is flown to, and passes only once it has stood ahead.
TEST_P(LegacyFms, AWaypointBehindTheTurnIsFlownToBeforeItPasses)
{
    leg(0, 3, "PSP", 33.87f, -116.429f, 1);
    leg(1, 1, "KPSP", 33.8297f, -116.5067f, 2);
    at(33.88f, -116.50f, 110.0f);   // west of PSP, heading for it
    second();
    EXPECT_EQ(nav.fms_next_index, 0);
    at(33.86f, -116.40f, 110.0f);   // past it, KPSP 5 nm behind
    second();
    EXPECT_EQ(nav.fms_next_index, 1) << "PSP passed, KPSP not with it";
    EXPECT_STREQ(nav.nav_id[4], "KPSP");
    second();
    EXPECT_EQ(nav.fms_next_index, 1) << "not flown toward yet";
    at(33.86f, -116.40f, 240.0f);   // turned for it
    second();
    EXPECT_EQ(nav.fms_next_index, 1);
    // a waypoint changed once the old one stood ahead has to stand ahead itself
    leg(1, 13, "+33.90 -116.30", 33.90f, -116.30f);
    second();
    EXPECT_EQ(nav.fms_next_index, 1) << "the new waypoint behind, never ahead";
    leg(1, 1, "KPSP", 33.8297f, -116.5067f, 2);
    second();
    at(33.82f, -116.52f, 240.0f);   // over KPSP and past it
    second();
    EXPECT_EQ(nav.fms_next_index, 2);
}

TEST_P(LegacyFms, AStaleIndexShowsTheLegsOwnIdentifierAndCopiesNothing)
{
    const struct {
        int kind, index;
        const char* idstr;
    } cases[] = {{1, 7, "KSBD"}, {1, -3, "KSBD"}, {3, 0, "PSP"}, {2, 1, "PSP"}, {3, 99999, "XYZ"}};
    for (const auto& c : cases) {
        leg(0, c.kind, c.idstr, 1.5f, 2.5f, c.index);
        EXPECT_EQ(text_at(-60, 48), std::string(c.idstr) + " ----") << c.kind << " " << c.index;
    }
    // a failed lookup leaves the index and the waypoint
    leg(0, 1, "KSBD", 1.5f, 2.5f, 1);
    key("LINE1");
    type("QQ");
    EXPECT_EQ(id(0), "QQBD");
    EXPECT_EQ(nav.fms_index[0], 1);
    EXPECT_FLOAT_EQ(nav.fms_lat[0], 1.5f);
    EXPECT_EQ(text_at(-60, 48), "QQBD ----");
}

TEST_P(LegacyFms, SavedAndLoadedPlansComeBackWholeWithBothIndicesHome)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("legacy_fms_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    plan_path = (dir / "trip.fms").string();
    leg(0, 1, "KSBD", KSBD_LAT, KSBD_LON, 1);
    leg(1, 3, "PSP", 33.87f, -116.429f, 1);
    snprintf(nav.fms_altstr[1], 6, "8500");
    leg(2, 13, "+33.50 -116.75", 33.5f, -116.75f);
    nav.fms_next_index = 2;
    nav.fms_disp_index = 1;
    key("SAVE");
    const nav_struct saved = nav;   // blanks in their written form
    ASSERT_EQ(plan_calls, (std::vector<int>{999}));
    ASSERT_TRUE(std::filesystem::exists(plan_path));
    key("CLR PLAN");
    nav.fms_disp_index = 4;
    key("LOAD");
    EXPECT_EQ(plan_calls, (std::vector<int>{999, 998}));
    EXPECT_EQ(nav.fms_next_index, 0);
    EXPECT_EQ(nav.fms_disp_index, 0);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(nav.fms_type[i], saved.fms_type[i]) << i;
        EXPECT_EQ(nav.fms_index[i], saved.fms_index[i]) << i;
        EXPECT_FLOAT_EQ(nav.fms_lat[i], saved.fms_lat[i]) << i;
        EXPECT_FLOAT_EQ(nav.fms_lon[i], saved.fms_lon[i]) << i;
    }
    EXPECT_STREQ(nav.fms_altstr[1], "8500");
    EXPECT_STREQ(nav.fms_idstr[2], saved.fms_idstr[2]);
    EXPECT_STREQ(nav.nav_id[4], "KSBD") << "leg 0 resolved again and sent to the GPS";
    // the file read by the plan reader on its own
    key("CLR PLAN");
    char p[500];
    snprintf(p, sizeof p, "%s", plan_path.c_str());
    EXPECT_EQ(FMS_plan_load(p), 1);
    EXPECT_EQ(nav.fms_type[1], 3);
    std::filesystem::remove_all(dir);
}

TEST_P(LegacyFms, BlankAndInertWithoutPowerAndTheActingPassDrawsNothing)
{
    leg(0, 1, "KSBD", KSBD_LAT, KSBD_LON, 1);
    LEGACY_each_blackout([&](const char* why) {
        if (std::string(why) == "with EFIS 1 failed") return;   // the unit has no display of its own to fail
        key("NEXT");
        key("CLR PLAN");
        second();
        EXPECT_TRUE(draw().empty()) << why;
        EXPECT_EQ(nav.fms_disp_index, 0) << why;
        EXPECT_EQ(nav.fms_type[0], 1) << why;
    });
    LEGACY_powered();
    drawn_calls.clear();
    key("NEXT");
    second();
    EXPECT_TRUE(drawn_calls.empty());
    EXPECT_FALSE(draw().empty());
    mnw.menu_up = 2;
    key("CLR PLAN");
    EXPECT_EQ(nav.fms_type[0], 1) << "no key acts under an open menu";
}

INSTANTIATE_TEST_SUITE_P(BothSizes, LegacyFms, ::testing::Values(374, 390));

}  // namespace
