// The filed flight plan on records, airports and navaids placed in code around the
// region's centre: the filing call, the clearance's altitudes and texts, and each phase of
// the conversation from the clearance to the ramp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "aircraft/acf.h"
#include "io/speech.h"
#include "screens/atc_requests.h"
#include "screens/flight_plan.h"
#include "screens/screens.h"
#include "screens/weight_screen.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "world/apt_file.h"
#include "world/nav_files.h"
#include "world/region.h"
#include "world/world_lists.h"

namespace {

const double kLat0 = 40.0, kLon0 = -100.0;   // the region's centre
// How a call to the user opens: the "Cessna" and "N123AB" that SetUp stores, with the tail number
// spelled out and its leading N dropped. Changing either there means changing this string too.
const char* const kOpen = "Cessna one two three alpha bravo ";

std::vector<std::string> said;
void heard(const char* text, int) { said.push_back(text); }
// Gives an empty string when nothing was said, so comparing plan() with "" is a check for silence.
std::string last() { return said.empty() ? std::string() : said.back(); }
bool has(const std::string& t, const std::string& part) { return t.find(part) != std::string::npos; }

// an airport whose first runway record lies at local (x, z) metres
int add_airport(const char* id, const char* name, double x, double z, int tower, float h_m = 0)
{
    vec_apt_struct a{};
    a.apt_type = 1;
    snprintf(a.apt_id, sizeof a.apt_id, "%s", id);
    a.apt_name = name;
    a.h = h_m;
    a.atc_twr = (int8_t)tower;
    vec_rwy_struct r{};
    double lat, lon, ele;
    // The runway record holds latitude and longitude, so the local point is converted first. SetUp
    // therefore sets the region's corner before it adds airports.
    xdob_latlonel_with_xyz(&lat, &lon, &ele, x, 0.0, z);
    r.lat = (float)lat;
    r.lon = (float)lon;
    snprintf(r.num_str, sizeof r.num_str, "27L");
    r.psi_true = 270.0f;
    r.len = 2500.0f;
    a.rwy.push_back(r);
    vec_apt.push_back(a);
    return (int)vec_apt.size() - 1;
}

// the aircraft at local (x, z) metres, elev_m above the sea
void place(double x, double z, double elev_m)
{
    flt_struct& f = flt[0];
    f.dob_x = x;
    f.dob_z = z;
    f.dob_y = f.dob_ele = elev_m;
    xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, x, elev_m, z);
    // The conversion also writes an elevation through its third pointer, so the exact height is
    // put back here. Ground contact, height above ground and speeds are not touched; a case that
    // depends on them sets them itself.
    f.dob_ele = elev_m;
}

// Runs one call of the conversation and returns its last message. An ack of 0 stands for the
// recurring aircraft cycle and 1 for the pilot's report. Where one call speaks twice, only the
// second message comes back.
std::string plan(int ack)
{
    said.clear();
    handle_plan(ack);
    return last();
}

// Every case starts on the ground at a towered field with an active IFR plan to another towered
// field 300 km north (north is negative z), at phase 0 and with no wind.
class Plan : public ::testing::Test {
protected:
    int home = -1, dest = -1;
    void SetUp() override
    {
        CON_set_defaults();
        CON_set_planet(0);
        RAND_fill_table(0);
        vec_apt.clear();
        vec_nav.clear();
        memset(&atc, 0, sizeof atc);
        memset(&fpl, 0, sizeof fpl);
        memset(flt, 0, sizeof flt);
        // These lie far beyond the 1000 s clock set below. Cases that want a timed call at once
        // set time_next_trans to 0 first.
        pln = {9.9e9f, 9.9e9f, 0};
        env.planet = 0;
        env.lat_sou = (float)kLat0 - lat_secs_os[0];
        env.lon_wes = (float)kLon0 - lon_secs_os[0];
        env.lo_x = env.lo_z = -400000.0f;
        env.hi_x = env.hi_z = 400000.0f;
        env.mag_var = 0.0f;
        // No wind in any layer is what makes the tower say "Wind calm"; the pressure set below is
        // what the centre reads out as 2992.
        for (int k = 0; k < 3; k++) atm.set_wind_dir_mag[k] = atm.set_wind_spd_kts[k] = atm.set_shear_dir[k] = 0;
        atm.set_shear_spd_kts[0] = 0;
        atm.use_rwx = 0;
        con.metric_press = 0;
        con.sl_P_pas = 29.92f * con.hg_topas;
        mnw.totl_time = 1000.0f;
        mnw.verbal_timeout = 0.0f;
        mnw.zulu_time = 13 * 3600 + 55 * 60;
        snprintf(atc.callsign_for_us, sizeof atc.callsign_for_us, "Cessna");
        snprintf(veh[0].tailnum, sizeof veh[0].tailnum, "N123AB");
        // These land at indices 0 and 1 of the emptied list, so 2 is the first index past its end,
        // which the bad-destination case relies on.
        home = add_airport("KHOM", "Home Field", 0, 0, 1);
        dest = add_airport("KDST", "Far Field", 0, -300000, 1);
        msc.loc_apt_wrl = home;
        atc.plan_apt_wrl = dest;
        fpl.onfile = fpl.activated = 1;
        fpl.ifr = 1;
        fpl.cruise_alt = 6000;
        place(0, 0, 0);
        flt[0].onground_all = 1;
        said.clear();
        SPEECH_set_recorder(heard);
    }
    // The recorder outlives the fixture, so it is detached here; otherwise later tests would go on
    // filling this list.
    void TearDown() override { SPEECH_set_recorder(nullptr); }
};

}  // namespace

TEST_F(Plan, FilingCallGreetsByTheHourAndGivesSpeedTimeAndFuel)
{
    snprintf(veh[0].name, sizeof veh[0].name, "Kestrel T360.acf");
    snprintf(fpl.dep_id_str, sizeof fpl.dep_id_str, "KSBD");
    snprintf(fpl.arr_id_str, sizeof fpl.arr_id_str, "KONT");
    veh[0].num_engines = 1;
    veh[0].engn_type[0] = 1;
    flt[0].m_fuel[0] = 1.0f;
    flt[0].m_fuel[1] = flt[0].m_fuel[2] = 0.0f;
    // With one kilogram in the first tank and none in the others, this is the endurance per
    // kilogram. Dividing the wanted hours by it gives the fuel to load for each case below.
    const float h_per_kg = util_hours_fuel();
    ASSERT_LT(h_per_kg, 100.0f);
    // The greeting changes at exactly 43200 s and 64800 s, and 86400 s still counts as evening.
    // The fuel figures fit whole hours plus one: 2.3 gives 3, and an exact 1.0 gives 2 where
    // rounding up would give 1.
    struct {
        float local_s;
        const char* greeting;
        float fuel_h;
        const char* fuel;
    } cases[] = {{11 * 3600 + 59 * 60 + 59, "Good morning flight service! ", 2.3f, "We have 3 hours"},
                 {12 * 3600, "Good afternoon flight service! ", 1.0f, "We have 2 hours"},
                 {18 * 3600, "Good evening flight service! ", 0.4f, "We have 1 hours"},
                 {86400, "Good evening flight service! ", 5.6f, "We have 6 hours"}};
    for (const auto& c : cases) {
        mnw.locl_time = c.local_s;
        flt[0].m_fuel[0] = c.fuel_h / h_per_kg;
        std::string s;
        PLN_filing_call(s);
        EXPECT_EQ(s.rfind(c.greeting, 0), 0u) << s;
        EXPECT_TRUE(has(s, c.fuel)) << s;
    }
    veh[0].Vne_kts = 150;
    std::string s;
    PLN_filing_call(s);
    EXPECT_TRUE(has(s, "I would like to file an IFR plan please. This is N123AB, a Kestrel T360. True airspeed 110 "
                       "knots, departing KSBD. Proposed departure time is 13 55 Zulu, cruising at 6000 feet, flying "
                       "direct to KONT, no remarks."))
        << s;
    fpl.ifr = 0;
    fpl.vfr = 1;
    PLN_filing_call(s);
    EXPECT_TRUE(has(s, "file an VFR plan")) << s;
    fpl.vfr = 0;
    // The string still holds the previous call on entry, so the check below also requires the
    // function to replace its text and not append to it.
    PLN_filing_call(s);
    EXPECT_FALSE(has(s, "plan please")) << "neither kind, no request: " << s;

    // The speed depends on the first engine's type as well as on Vne: at 150 knots, types 0 and 1
    // give 110, type 2 gives 150, types 4 and 5 give 201, and types 3 and 9 give 100. A Vne of
    // zero gives zero.
    struct { int type; float vne; int kts; } speeds[] = {{1, 150, 110}, {0, 150, 110}, {4, 150, 201}, {5, 150, 201},
                                                         {2, 150, 150}, {8, 100, 100}, {3, 150, 100}, {9, 150, 100},
                                                         {1, 0, 0}};
    for (const auto& c : speeds) {
        veh[0].engn_type[0] = c.type;
        veh[0].Vne_kts = c.vne;
        EXPECT_EQ(PLN_cruise_kts(), c.kts) << c.type << " " << c.vne;
    }
}

TEST_F(Plan, ClearanceAltitudesRoundToFiveHundredAndStayUnderTheCruise)
{
    // The rows fit an initial altitude of field plus 2000 ft, rounded to the nearest 500: 5400 +
    // 2000 = 7400 gives 7500, and 300 + 2000 = 2300 gives 2500. From 1200 ft that would be over
    // 3000, but a cruise of 2000 holds it to 1500. It does not go below 1000 even with no cruise.
    // The cruise is rounded the same way, 12345 to 12500, and held between 0 and 100000.
    struct { float field_ft; int cruise, init, cruise_out; } cases[] = {
        {1200, 2000, 1500, 2000}, {0, 30000, 2000, 30000}, {0, 12345, 2000, 12500}, {5400, 8000, 7500, 8000},
        {0, 0, 1000, 0},          {0, -500, 1000, 0},      {0, 1000000, 2000, 100000}, {300, 11600, 2500, 11500}};
    for (const auto& c : cases) {
        // Starting from -1, which no row expects, shows that both outputs are written even for a
        // zero or negative cruise.
        int init = -1, out = -1;
        PLN_clearance_alts(c.field_ft * con.fttomtrs, c.cruise, &init, &out);
        EXPECT_EQ(init, c.init) << c.field_ft << " " << c.cruise;
        EXPECT_EQ(out, c.cruise_out) << c.field_ft << " " << c.cruise;
    }
}

TEST_F(Plan, ClearanceByTowerGroundAndAir)
{
    // towered, IFR
    std::string t = plan(0);
    EXPECT_EQ(t.rfind(kOpen, 0), 0u) << t;
    EXPECT_TRUE(has(t, "cleared as filed maintain at or below 2000 expect 6000 10 minutes after departure. Departure "
                       "will be on 1 "))
        << t;
    EXPECT_TRUE(has(t, ", advise when ready to taxi.")) << t;
    EXPECT_EQ(atc.plan_phase, 3);
    EXPECT_EQ(atc.waiting_new_frq, 0);

    // untowered: the void time ten minutes on, hours counting on past midnight
    vec_apt[home].atc_twr = 0;
    // The void time is the clock plus ten minutes without wrapping at midnight: 23 58 becomes 24
    // 08, not 00 08.
    struct { float zulu; const char* now; const char* void_by; } times[] = {
        {13 * 3600 + 55 * 60, "time now 13 55 Z", "not off by 14 05 Z."},
        {23 * 3600 + 58 * 60, "time now 23 58 Z", "not off by 24 08 Z."}};
    for (const auto& c : times) {
        atc.plan_phase = 0;
        mnw.zulu_time = c.zulu;
        t = plan(0);
        EXPECT_TRUE(has(t, c.now) && has(t, c.void_by)) << t;
        EXPECT_TRUE(has(t, "10 minutes after that. Contact center on ")) << t;
        // Without a tower the plan skips phases 3 and 4 and goes straight to the centre, which
        // then waits for the pilot to report on the new frequency.
        EXPECT_EQ(atc.plan_phase, 5);
        EXPECT_EQ(atc.waiting_new_frq, 1);
    }

    // The field is still untowered from the loop above, so this is the VFR wording without a
    // tower; the tower comes back a few lines down. The phase is reset before each call because
    // the clearance is given from phase 0.
    fpl.ifr = 0;
    atc.plan_phase = 0;
    t = plan(0);
    EXPECT_TRUE(has(t, "cleared as filed. Contact center on ") && has(t, " when airborne. Squawk ")) << t;
    vec_apt[home].atc_twr = 1;
    atc.plan_phase = 0;
    t = plan(0);
    EXPECT_TRUE(has(t, "you are cleared as filed maintain at or below 2000 initially, expect higher after that.")) << t;
    EXPECT_EQ(atc.plan_phase, 3);

    flt[0].onground_all = 0;
    atc.plan_phase = 0;
    // Cleared first, so that the check at the end shows this call raising the flag and not an
    // earlier one.
    atc.waiting_new_frq = 0;
    t = plan(0);
    EXPECT_TRUE(has(t, "cleared as filed squawk ") && has(t, ", contact center 1 ")) << t;
    EXPECT_EQ(atc.plan_phase, 5);
    EXPECT_EQ(atc.waiting_new_frq, 1);
}

TEST_F(Plan, DepartureHandsOffOnlyAfterTheReport)
{
    atc.plan_phase = 3;
    flt[0].onground_all = 0;
    // Two heights either side of the limit: at 150 m above the ground the tower stays silent, at
    // 201 m it hands over to departure.
    flt[0].y_agl_mtr = 150.0f;
    EXPECT_EQ(plan(0), "");
    flt[0].y_agl_mtr = 201.0f;
    EXPECT_EQ(plan(0), std::string(kOpen) + "contact departure.");
    EXPECT_EQ(atc.plan_phase, 4);

    // never reported: an hour of calls and still departure's
    for (int i = 0; i < 3600; i++) {
        mnw.totl_time += 1.0f;
        EXPECT_EQ(plan(0), "");
    }
    EXPECT_EQ(atc.plan_phase, 4);

    // A report takes two steps, here and in the scripted flight: the waiting flag is cleared, then
    // the conversation is called with ack 1.
    atc.waiting_new_frq = 0;
    const std::string t = plan(1);
    EXPECT_EQ(t, std::string(kOpen) + "radar contact. Climb to 6000 approved, proceed on course to Far Field.");
    const float reported = mnw.totl_time;
    int handed = -1;
    for (int s = 1; s <= 60 && handed < 0; s++) {
        mnw.totl_time = reported + (float)s;
        if (has(plan(0), "contact center 1 ")) handed = s;
    }
    // The bounds fit a wait of 15 to 45 s, plus one second because the clock moves in whole
    // seconds. If no handoff came, handed is still -1 and fails here.
    EXPECT_GE(handed, 15);
    EXPECT_LE(handed, 46);
    EXPECT_EQ(atc.plan_phase, 5);
    EXPECT_EQ(atc.waiting_new_frq, 1);
}

TEST_F(Plan, CentreHandsToApproachAtTheDescentPoint)
{
    // Each distance lies 1 nm inside or outside a descent point that fits 20 nm plus 1 nm per 375
    // ft. For 30000 ft that is 20 + 80 = 100 nm, so 99 hands over and 101 does not; for 15000 ft
    // it is 60 nm.
    struct { double ft, nm; bool handed; } cases[] = {{30000, 99, true}, {30000, 101, false}, {15000, 59, true},
                                                      {15000, 61, false}, {0, 19, true},       {45000, 139, true}};
    flt[0].onground_all = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ft);
        atc.plan_phase = 5;
        atc.waiting_new_frq = 0;
        // Flying at the filed altitude, and at 200 knots below, gives the centre no reason for an
        // altitude or speed reminder.
        fpl.cruise_alt = (int)c.ft;
        pln.time_next_trans = 0;
        place(0, -300000 + c.nm * con.nmtomtrs, c.ft * con.fttomtrs);
        flt[0].v_ind_kts = 200;
        const std::string t = plan(0);
        EXPECT_EQ(has(t, "contact Far Field approach on 1 "), c.handed) << c.nm << ": " << t;
        EXPECT_EQ(atc.plan_phase, c.handed ? 6 : 5);
    }

    // silent while waiting for the report; the report gives the altimeter
    atc.plan_phase = 5;
    atc.waiting_new_frq = 1;
    // The timer is already due, so the silence that follows can come only from the waiting flag.
    pln.time_next_trans = 0;
    EXPECT_EQ(plan(0), "");
    atc.waiting_new_frq = 0;
    EXPECT_TRUE(has(plan(1), "roger proceed on course to Far Field altimeter 2992. "));
    EXPECT_GE(pln.time_next_trans, mnw.totl_time + 15.0f);
    EXPECT_LE(pln.time_next_trans, mnw.totl_time + 45.0f);
}

TEST_F(Plan, CentreRemindsOfTheAltitudeAndTheSpeed)
{
    flt[0].onground_all = 0;
    atc.plan_phase = 5;
    fpl.cruise_alt = 8000;
    // A reminder needs both a wrong altitude and no movement towards it: a climb or descent of 500
    // ft/min the right way silences it, and so does being only 150 ft off. The mr and mrs boxes
    // choose the form of address.
    struct { int mr, mrs; double ft; float vh; const char* said; } cases[] = {
        {1, 0, 6000, 0, "your flight plan calls for 8000 feet while enroute, Sir. I will need you to climb and maintain"},
        {0, 1, 9000, 0, "8000 feet while enroute, Madam. I will need you to descend and maintain"},
        {0, 0, 6000, 0, "your flight plan calls for 8000climb and maintain that altitude."},
        {1, 0, 6000, 500, ""},     // climbing to it: no reminder
        {1, 0, 9000, -500, ""},    // descending to it
        {1, 0, 8150, 0, ""}};
    for (const auto& c : cases) {
        fpl.mr = c.mr;
        fpl.mrs = c.mrs;
        // The aircraft is over home, 162 nm from the destination and far outside the descent
        // point, so no handoff to approach gets in the way of the reminders.
        place(0, 0, c.ft * con.fttomtrs);
        flt[0].Vh_fpm = c.vh;
        flt[0].v_ind_kts = 150;
        pln.time_next_trans = 0;
        mnw.verbal_timeout = 1e9f;   // keeps the traffic call quiet
        const std::string t = plan(0);
        if (*c.said) EXPECT_TRUE(has(t, c.said)) << t;
        else EXPECT_FALSE(has(t, "flight plan calls for")) << t;
    }
    place(0, 0, 8000 * con.fttomtrs);
    flt[0].Vh_fpm = 0;
    flt[0].v_ind_kts = 260;
    pln.time_next_trans = 0;
    EXPECT_EQ(plan(0), std::string(kOpen) + "I will need you to stay below 2 5 0 knots while below ten thousand feet.");
    // With altitude and speed both in order, the centre's next call sends the aircraft back on
    // course and clears this flag.
    pln.on_random = 1;
    flt[0].v_ind_kts = 200;
    pln.time_next_trans = 0;
    EXPECT_EQ(plan(0), std::string(kOpen) + "proceed back on course to Far Field");
    EXPECT_EQ(pln.on_random, 0);
}

TEST_F(Plan, ApproachVectorsAnIlsOrClosesThePlan)
{
    flt[0].onground_all = 0;
    const vec_rwy_struct& r = vec_apt[dest].rwy[0];
    // A navaid just west of the destination's runway with the same 270 degree heading. Its name is
    // added to "request ILS" to form the command string checked below.
    vec_nav_struct n{};
    n.type = 4;
    n.lat = r.lat;
    n.lon = r.lon - 0.02f;
    n.psi_true = 270.0f;
    n.nav_name = "KDST 27L ILS";
    vec_nav.push_back(n);

    atc.plan_phase = 6;
    atc.waiting_new_frq = 1;
    place(0, -250000, 5000 * con.fttomtrs);
    EXPECT_EQ(plan(0), "") << "silent until the report";
    atc.waiting_new_frq = 0;
    plan(1);
    EXPECT_EQ(atc.vectors_in_progress, 1);
    EXPECT_STREQ(atc.command_string, "request ILSKDST 27L ILS");
    EXPECT_EQ(fpl.activated, 1);

    // With no navaid left to vector to, the same report clears the aircraft for any approach and
    // closes the plan, where the vectored case kept it active.
    vec_nav.clear();
    atc.vectors_in_progress = 0;
    EXPECT_EQ(plan(1), std::string(kOpen) + "cleared full approach of your choice.");
    EXPECT_EQ(fpl.onfile + fpl.activated, 0);

    // VFR close to the field: the plan closes and the tower call follows in the same call
    fpl.onfile = fpl.activated = 1;
    fpl.ifr = 0;
    atc.plan_phase = 6;
    place(0, -300000 + 10000, 2000 * con.fttomtrs);
    said.clear();
    // Called directly because plan() would return only the second of the two messages.
    handle_plan(1);
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], std::string(kOpen) + "cleared visual approach of your choice.");
    EXPECT_EQ(said[1].rfind(std::string(kOpen) + "contact Far Field tower on 1 ", 0), 0u) << said[1];
    EXPECT_EQ(atc.plan_phase, 7);
    EXPECT_EQ(atc.waiting_new_frq, 1);
}

TEST_F(Plan, TowerGroundAndTheRamp)
{
    atc.plan_phase = 7;
    EXPECT_EQ(plan(0), "");
    EXPECT_EQ(plan(1), std::string(kOpen) + "Wind calm, cleared to land runway 2 7 left Far Field.");
    EXPECT_EQ(atc.plan_phase, 8);
    flt[0].onground_all = 1;
    // Speeds either side of the limit for the turn-off call: still rolling at 12 the tower keeps
    // silent, at 8 it sends the aircraft to ground.
    flt[0].V_msc = 12.0f;
    EXPECT_EQ(plan(0), "");
    flt[0].V_msc = 8.0f;
    const std::string t = plan(0);
    EXPECT_EQ(t.rfind(std::string(kOpen) + "make next turn-off contact ground 1 2 1 point ", 0), 0u) << t;
    EXPECT_TRUE(has(t, " when clear.")) << t;
    EXPECT_EQ(atc.plan_phase, 9);
    EXPECT_EQ(plan(0), "");
    EXPECT_EQ(plan(1), std::string(kOpen) + "taxi to the ramp.");
    EXPECT_EQ(fpl.onfile + fpl.activated, 0);
}

// A destination index the airport list no longer holds, or a phase nobody owns, must
// neither index out of the list nor speak.
TEST_F(Plan, BadDestinationsAndPhases)
{
    for (int bad : {-1, 1000000, 2}) {
        // Raised again on each pass because a bad destination makes the call close the plan,
        // clearing both flags without a word.
        fpl.onfile = fpl.activated = 1;
        atc.plan_phase = 5;
        atc.plan_apt_wrl = bad;
        EXPECT_EQ(plan(1), "");
        EXPECT_EQ(fpl.onfile + fpl.activated, 0) << bad;
    }
    atc.plan_apt_wrl = dest;
    for (int phase : {1, 2, 11, -3}) {
        fpl.onfile = fpl.activated = 1;
        atc.plan_phase = phase;
        EXPECT_EQ(plan(0), "");
        EXPECT_EQ(plan(1), "");
        EXPECT_EQ(atc.plan_phase, phase);
        EXPECT_EQ(fpl.activated, 1);
    }
    // a plan back to the field it left: cleared, and handed to approach at once
    atc.plan_apt_wrl = home;
    atc.plan_phase = 0;
    EXPECT_TRUE(has(plan(0), "cleared as filed maintain at or below 2000"));
    atc.plan_phase = 5;
    atc.waiting_new_frq = 0;
    pln.time_next_trans = 0;
    flt[0].onground_all = 0;
    place(0, 0, 3000 * con.fttomtrs);
    EXPECT_TRUE(has(plan(0), "contact Home Field approach on "));
    flt[0].onground_all = 1;
    place(0, 0, 0);
    atc.plan_apt_wrl = dest;

    // a departure index outside the list counts as a field at sea level without a tower
    msc.loc_apt_wrl = 99;
    atc.plan_phase = 0;
    // "After that" is the untowered wording, where a towered field says "after departure"; the
    // 2000 ft shows the field taken at sea level.
    EXPECT_TRUE(has(plan(0), "maintain at or below 2000 expect 6000 10 minutes after that."));
}

namespace {

const double d2r = M_PI / 180.0;

// Reads a heading spoken digit by digit, so "heading 0 4 5" gives 45 and "3 6 0" gives 0. Without
// a heading it returns -1, which the flight loop takes as no new order.
int heading_of(const std::string& t)
{
    std::smatch m;
    if (!std::regex_search(t, m, std::regex("heading (\\d) (\\d) (\\d)"))) return -1;
    return std::stoi(m[1].str() + m[2].str() + m[3].str()) % 360;
}
// The word "feet" must follow the number, so a clearance to "maintain at or below 2000" gives -1
// and leaves the commanded altitude alone.
int feet_of(const std::string& t)
{
    std::smatch m;
    if (std::regex_search(t, m, std::regex("maintain (\\d+) feet"))) return std::stoi(m[1]);
    if (std::regex_search(t, m, std::regex("Climb to (\\d+) approved"))) return std::stoi(m[1]);
    return -1;
}

}  // namespace

// The shipped KSBD to KONT, flown second by second the way the aircraft cycle and the
// menu's report line drive the conversation: every phase in order, the ILS vectoring on
// the way, and the plan closed at the ramp.
TEST_F(Plan, ScriptedFlightFromKsbdToKontEndsAtTheRamp)
{
    char p[500];
    snprintf(p, sizeof p, "%s/Resources/Earth nav data/apt.dat", SV_APP_DIR);
    // Emptying the list makes the fixture's home and dest indices meaningless, so the departure
    // and destination are set again from the loaded airports further down.
    vec_apt.clear();
    ASSERT_EQ(IO_apt(0, p), 1);
    ear_path = std::string(SV_APP_DIR) + "/Resources/Earth nav data/";
    ASSERT_EQ(IO_nav(0), 1);
    env.lat_sou = 33.0f;
    env.lon_wes = -119.0f;
    env.mag_var = 12.0f;
    // This is the last used index, not a count, so -1 means empty. Airports without runways are
    // skipped before their first runway is read.
    apt_lcl_max = -1;
    for (int a = 0; a < (int)vec_apt.size() && apt_lcl_max < REGION_APTS - 1; a++)
        if (!vec_apt[a].rwy.empty() && ret_latlon_inreg(vec_apt[a].rwy[0].lat, vec_apt[a].rwy[0].lon))
            apt_lcl_to_wrl[++apt_lcl_max] = a;
    const int ksbd = APT_find("KSBD"), kont = APT_find("KONT");
    ASSERT_GE(ksbd, 0);
    ASSERT_GE(kont, 0);
    int loc = -1;
    for (size_t k = 0; k < vec_nav.size(); k++)
        if (vec_nav[k].nav_name == "KONT 26R ILS-LOC") loc = (int)k;
    ASSERT_GE(loc, 0);
    const vec_rwy_struct* r26 = nullptr;
    for (const vec_rwy_struct& r : vec_apt[kont].rwy)
        if (strcmp(r.num_str, "08R") == 0) r26 = &r;
    ASSERT_NE(r26, nullptr);

    // filed IFR at 6,000 ft and picked up, standing on KSBD's first runway
    memset(&fpl, 0, sizeof fpl);
    fpl.onfile = fpl.activated = fpl.ifr = 1;
    snprintf(fpl.dep_id_str, sizeof fpl.dep_id_str, "KSBD");
    snprintf(fpl.arr_id_str, sizeof fpl.arr_id_str, "KONT");
    fpl.cruise_alt = 6000;
    msc.loc_apt_wrl = ksbd;
    atc.plan_apt_wrl = kont;
    atc.plan_phase = 0;
    flt_struct& f = flt[0];
    const vec_rwy_struct& dep = vec_apt[ksbd].rwy[0];
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, dep.lat, dep.lon, vec_apt[ksbd].h);
    place(x, z, vec_apt[ksbd].h);
    f.psi = dep.psi_true;
    f.onground_all = 1;
    auto local = [](double lat, double lon, double* lx, double* lz) {
        double ly;
        xdob_xyz_with_latlonel(lx, &ly, lz, lat, lon, 0.0);
    };
    double loc_x, loc_z, rwy_x, rwy_z, kont_x, kont_z;
    local(vec_nav[loc].lat, vec_nav[loc].lon, &loc_x, &loc_z);
    local(r26->lat, r26->lon, &rwy_x, &rwy_z);
    local(vec_apt[kont].rwy[0].lat, vec_apt[kont].rwy[0].lon, &kont_x, &kont_z);

    // A phase is added only when it changes, so a skipped, repeated or out-of-order phase makes
    // the final comparison fail.
    std::vector<int> phases = {atc.plan_phase};
    double want_alt_ft = 0, v_mps = 0;
    int want_hdg = -1;   // magnetic; -1 flies direct to the destination
    bool airborne = false, landing = false;
    int report_at = -1, vector_calls = 0, s = 0;
    for (; s < 40 * 60 && fpl.onfile; s++) {
        // one second of kinematic flight
        if (atc.plan_phase == 3 && s > 20) airborne = true, want_alt_ft = fpl.init_alt, v_mps = 150 * con.ktstomsc;
        if (atc.plan_phase == 7 || atc.plan_phase == 8) landing = true;
        if (airborne) {
            double want_true;
            const double field_m = vec_apt[kont].h;
            if (landing) {
                // North is negative z, so the arguments are east offset and north offset, giving a
                // true bearing clockwise from north.
                want_true = std::atan2(loc_x - f.dob_x, f.dob_z - loc_z) / d2r;
                const double d = std::hypot(rwy_x - f.dob_x, rwy_z - f.dob_z);
                // A 3 degree path (0.0524 m per metre) reaching field height 1200 m before the
                // runway record. At 11200 m out it asks for 10000 x 0.0524 = 524 m above the
                // field.
                want_alt_ft = (field_m + std::max(0.0, d - 1200.0) * 0.0524) * con.mtrstoft;
            } else if (want_hdg >= 0) {
                // Controllers speak magnetic headings and the aircraft turns on true ones: with 12
                // degrees of variation, a spoken 270 is flown as 258.
                want_true = want_hdg - env.mag_var;
            } else {
                want_true = std::atan2(kont_x - f.dob_x, f.dob_z - kont_z) / d2r;
            }
            // The remainder picks the shorter way round: from 350 to 10 is +20, not -340. The turn
            // is then limited to 3 degrees a second.
            const double turn = std::remainder(want_true - f.psi, 360.0);
            f.psi = (float)fmod(f.psi + std::clamp(turn, -3.0, 3.0) + 360.0, 360.0);
            const double climb = 1500.0 / 60.0 * con.fttomtrs;
            const double dh = std::clamp(want_alt_ft * con.fttomtrs - f.dob_y, -climb, climb);
            f.dob_y += dh;
            f.Vh_fpm = (float)(dh * con.mtrstoft * 60.0);
            if (landing && f.dob_y - field_m < 0.5) {
                f.dob_y = field_m;
                f.onground_all = 1;
                // Losing 2 m/s each second from 150 knots (77 m/s) brings the aircraft below the
                // tower's turn-off speed after about 35 s.
                v_mps = std::max(0.0, v_mps - 2.0);
            } else {
                f.onground_all = 0;
            }
            f.dob_x += v_mps * sin(f.psi * d2r);
            f.dob_z -= v_mps * cos(f.psi * d2r);
        }
        f.dob_ele = f.dob_y;
        f.psi_act_mag = (float)fmod(f.psi + env.mag_var + 360.0, 360.0);
        f.V_msc = (float)v_mps;
        f.AV_sig_kts = f.v_ind_kts = (float)(v_mps * con.msctokts);
        // The ground below is taken as KSBD's until approach takes over, then as KONT's. The
        // height above it is what triggers the departure handoff.
        f.terrain_y_cg = atc.plan_phase >= 6 ? vec_apt[kont].h : vec_apt[ksbd].h;
        f.y_agl_mtr = (float)(f.dob_y - f.terrain_y_cg);
        mnw.totl_time += 1.0f;
        mnw.zulu_time += 1.0f;

        // the aircraft cycle's second, then the pilot's report
        said.clear();
        // The list is cleared once, before the cycle, the vectoring and the report, so the loop
        // below obeys everything said during this second, in the order it was spoken.
        if (fpl.onfile && fpl.activated) handle_plan(0);
        if (atc.vectors_in_progress) controller_respond(atc.command_string), vector_calls++;
        if (s == report_at) {
            atc.waiting_new_frq = 0;
            handle_plan(1);
            report_at = -1;
        }
        // The pilot reports five seconds after being sent to a new frequency. The test for a
        // negative value stops each waiting second from pushing the report further back.
        if (atc.waiting_new_frq && report_at < 0) report_at = s + 5;

        for (const std::string& t : said) {
            if (t.rfind(kOpen, 0) != 0) {
                EXPECT_EQ(t.find("one two three alpha bravo"), std::string::npos) << "to the user: " << t;
                continue;   // traffic
            }
            const int h = heading_of(t), a = feet_of(t);
            if (h >= 0) want_hdg = h;
            if (a >= 0) want_alt_ft = a;
            // Checked after the heading, so a message sending the aircraft on course drops any
            // earlier vector. Departure's "Climb to 6000 approved, proceed on course" sets the
            // altitude and the direct course together.
            if (t.find("proceed on course") != std::string::npos || t.find("back on course") != std::string::npos)
                want_hdg = -1;
        }
        if (atc.plan_phase != phases.back()) phases.push_back(atc.plan_phase);
    }
    EXPECT_EQ(phases, (std::vector<int>{0, 3, 4, 5, 6, 7, 8, 9})) << "at " << s << " s";
    EXPECT_EQ(fpl.onfile + fpl.activated, 0) << "closed at the ramp";
    EXPECT_GT(vector_calls, 0) << "radar vectors to the ILS";
    // The loop ended because the plan was closed, not because the forty minutes ran out.
    EXPECT_LT(s, 40 * 60);
}
