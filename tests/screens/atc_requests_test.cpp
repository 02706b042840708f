// The controller's answers on airports, navaids and ships placed in code around the
// region's centre, radar vectoring down to the hand-off on the shipped KSBD ILS 06, and
// the invented traffic on the frequency.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "aircraft/acf.h"
#include "io/speech.h"
#include "screens/atc_requests.h"
#include "screens/atc_speech.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/random.h"
#include "shell/text_helpers.h"
#include "world/apt_file.h"
#include "world/nav_files.h"
#include "world/region.h"
#include "world/world_lists.h"

// load_plane's event for a loaded aircraft, counted per slot
static int loads[ACF_SLOTS];
// Counts the load events by slot: code 3 carries the slot in p. The range test keeps a stray p
// from writing outside the array, and the tanker test reads the counts to see whether slot 1 was
// loaded.
void SVPEventHook(int code, float, float, long p, long)
{
    if (code == 3 && p >= 0 && p < ACF_SLOTS) loads[p]++;
}

namespace {

const double kLat0 = 40.0, kLon0 = -100.0;   // the region's centre
// The opening for the call sign and tail number set in SetUp: the N of N123AB is not spoken.
// Answers to us begin with it, while calls to other traffic do not, which is how the tests tell
// the two apart.
const char* const kOpen = "Cessna one two three alpha bravo ";

std::vector<std::string> said;
void heard(const char* text, int) { said.push_back(text); }

// The generator's formula at the state RAND_fill_table(0) leaves.
struct Draws {
    uint32_t s = 1;
    Draws()
    {
        for (int i = 0; i < 10000; i++) next();
    }
    int next()
    {
        s = s * 1103515245u + 12345u;
        return (int)((s >> 16) & 0x7FFF);
    }
};

// Great-circle geometry on the planet sphere: the point dist_nm along the true course
// brg from (lat, lon), and the initial bearing and haversine distance between two points.
const double d2r = M_PI / 180.0;
void destination(double lat, double lon, double brg, double dist_nm, double* lat2, double* lon2)
{
    // The distance becomes an angle at the planet's centre, arc length over radius, and the
    // spherical formulas then work in radians.
    const double d = dist_nm * 1852.0 / con.planet_rad, p1 = lat * d2r, t = brg * d2r;
    const double p2 = asin(sin(p1) * cos(d) + cos(p1) * sin(d) * cos(t));
    *lat2 = p2 / d2r;
    *lon2 = lon + atan2(sin(t) * sin(d) * cos(p1), cos(d) - sin(p1) * sin(p2)) / d2r;
}
// Initial true bearing in degrees, -180 to 180 as atan2 gives it, so 343 comes out as -17;
// digits() wraps it after the variation is added.
double gc_bearing(double lat1, double lon1, double lat2, double lon2)
{
    const double p1 = lat1 * d2r, p2 = lat2 * d2r, dl = (lon2 - lon1) * d2r;
    return atan2(sin(dl) * cos(p2), cos(p1) * sin(p2) - sin(p1) * cos(p2) * cos(dl)) / d2r;
}
double haversine_nm(double lat1, double lon1, double lat2, double lon2)
{
    const double a = pow(sin((lat2 - lat1) * d2r / 2), 2) +
                     cos(lat1 * d2r) * cos(lat2 * d2r) * pow(sin((lon2 - lon1) * d2r / 2), 2);
    return 2.0 * con.planet_rad * asin(sqrt(a)) / 1852.0;
}

std::string digits(int h)
{
    // C++ keeps the sign in a remainder, so 360 is added before the second one: -5 becomes 355.
    // North is spoken as 360, not 000.
    h = ((h % 360) + 360) % 360;
    if (h == 0) h = 360;
    return std::to_string(h / 100) + " " + std::to_string(h / 10 % 10) + " " + std::to_string(h % 10);
}

// Appends an airport with one runway, 27L, at 270 true; the position is stored on that runway. The
// returned index holds until vec_apt is cleared.
int add_airport(const char* name, double lat, double lon, int type = 1, float h_m = 0)
{
    vec_apt_struct a{};
    a.apt_type = type;
    a.apt_name = name;
    a.h = h_m;
    vec_rwy_struct r{};
    r.lat = (float)lat;
    r.lon = (float)lon;
    snprintf(r.num_str, sizeof r.num_str, "27L");
    r.psi_true = 270.0f;
    r.len = 2500.0f;
    a.rwy.push_back(r);
    vec_apt.push_back(a);
    return (int)vec_apt.size() - 1;
}

int add_navaid(const char* name, double lat, double lon, float h_m, float course, int type = 4)
{
    vec_nav_struct n{};
    n.type = type;
    n.lat = (float)lat;
    n.lon = (float)lon;
    n.h = h_m;
    n.psi_true = course;
    n.nav_name = name;
    vec_nav.push_back(n);
    return (int)vec_nav.size() - 1;
}

void set_local(std::initializer_list<int> apts)
{
    // apt_lcl_max is the index of the last entry, not a count: -1 means an empty list, and it is
    // raised before each write.
    apt_lcl_max = -1;
    for (int a : apts) apt_lcl_to_wrl[++apt_lcl_max] = a;
}

// the aircraft at local (x, z) metres, elev_m above the sea, true heading psi
void place(double x, double z, double elev_m, float psi)
{
    flt_struct& f = flt[0];
    f.dob_x = x;
    f.dob_z = z;
    f.dob_y = f.dob_ele = elev_m;
    // The conversion also writes dob_ele through its pointer; the line after puts back the exact
    // elevation asked for, which the altitude tests rely on.
    xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, x, elev_m, z);
    f.dob_ele = elev_m;
    f.psi = psi;
    // Magnetic is true plus the variation. The added 360 keeps fmod's result from going negative
    // when a caller passes a slightly negative heading, as hdg - env.mag_var can be.
    f.psi_act_mag = (float)fmod(psi + env.mag_var + 360.0, 360.0);
}

std::string last() { return said.empty() ? std::string() : said.back(); }

std::string respond(const std::string& req)
{
    // Clearing first makes an empty result mean silence. Of several texts spoken in one call the
    // last is returned; tests that need the others look in said.
    said.clear();
    controller_respond(req.c_str());
    return last();
}

// the instructed "maintain N feet" of an answer, -1 none
int maintain_ft(const std::string& t)
{
    std::smatch m;
    return std::regex_search(t, m, std::regex("maintain (\\d+) feet")) ? std::stoi(m[1]) : -1;
}
// the instructed heading (magnetic), -1 none
int heading_of(const std::string& t, std::string* turn = nullptr)
{
    std::smatch m;
    if (!std::regex_search(t, m, std::regex("turn (right|left) heading (\\d) (\\d) (\\d)"))) return -1;
    if (turn) *turn = m[1];
    // 360 is folded to 0, leaving -1 free to mean that no turn was given.
    return std::stoi(m[2].str() + m[3].str() + m[4].str()) % 360;
}

// Each test starts from the same world: empty airport and navaid lists, zeroed controller, plan
// and flight records, a region around kLat0, kLon0, calm wind, 12 degrees of variation and the
// aircraft 3,000 ft up at local 0, 0.
class Atc : public ::testing::Test {
protected:
    void SetUp() override
    {
        CON_set_defaults();
        CON_set_planet(0);
        RAND_fill_table(0);
        vec_apt.clear();
        vec_nav.clear();
        apt_lcl_max = -1;
        memset(&atc, 0, sizeof atc);
        memset(&fpl, 0, sizeof fpl);
        memset(&atv, 0, sizeof atv);
        memset(flt, 0, sizeof flt);
        memset(loads, 0, sizeof loads);
        env.planet = 0;
        env.lat_sou = (float)kLat0 - lat_secs_os[0];
        env.lon_wes = (float)kLon0 - lon_secs_os[0];
        env.lo_x = env.lo_z = -150000.0f;
        env.hi_x = env.hi_z = 150000.0f;
        env.mag_var = 12.0f;
        for (int k = 0; k < 3; k++) atm.set_wind_dir_mag[k] = atm.set_wind_spd_kts[k] = atm.set_shear_dir[k] = 0;
        atm.set_shear_spd_kts[0] = 0;
        atm.use_rwx = 0;
        con.metric_press = 0;
        con.sl_P_pas = 29.92f * con.hg_topas;
        // The clock stands well past verbal_timeout, so the speech service counts as free and a
        // call can be heard at once.
        mnw.totl_time = 1000.0f;
        mnw.verbal_timeout = 0.0f;
        snprintf(atc.callsign_for_us, sizeof atc.callsign_for_us, "Cessna");
        snprintf(veh[0].tailnum, sizeof veh[0].tailnum, "N123AB");
        // Must follow the wipe of flt and the setting of env.mag_var, which place() uses for the
        // magnetic heading.
        place(0, 0, 3000.0 * con.fttomtrs, 0);
        said.clear();
        SPEECH_set_recorder(heard);
    }
    void TearDown() override { SPEECH_set_recorder(nullptr); }
};

}  // namespace

// Heading and distance to an airport: the great-circle bearing plus the variation, to 5
// degrees, and the distance in whole miles.
TEST_F(Atc, VectorsGiveTheGreatCircleBearingAndDistance)
{
    // Each spoken heading is the true bearing plus 12, to the nearest 5: 45 gives 57 and so 055,
    // 343 gives 355, and 350 gives 362, which wraps to 2 and is spoken as 360.
    struct {
        double brg, nm;
        const char* heard;
    } cases[] = {{45, 30.0, "0 5 5"}, {10, 5.2, "0 2 0"},  {100, 12.1, "1 1 0"}, {170, 48.8, "1 8 0"},
                 {200, 3.1, "2 1 0"}, {260, 71.0, "2 7 0"}, {300, 22.8, "3 1 0"}, {343, 8.9, "3 5 5"},
                 {350, 15.3, "3 6 0"}, {80, 90.2, "0 9 0"}, {130, 1.8, "1 4 0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.brg);
        vec_apt.clear();
        double lat, lon;
        destination(kLat0, kLon0, c.brg, c.nm, &lat, &lon);
        add_airport("Fixture Field", lat, lon);
        const double want_brg = gc_bearing(kLat0, kLon0, lat, lon) + env.mag_var;
        const int want_nm = (int)std::lround(haversine_nm(kLat0, kLon0, lat, lon));
        EXPECT_EQ(digits((int)(std::lround(want_brg / 5.0) * 5)), c.heard);
        const std::string t = respond("request VECFixture Field");
        EXPECT_NE(t.find(std::string("heading ") + c.heard + " vectors Fixture Field. They are about " +
                         std::to_string(want_nm) + " miles from your current position."),
                  std::string::npos)
            << t;
        EXPECT_EQ(t.rfind(kOpen, 0), 0u) << t;
    }
    // an airport at 045 true (057 magnetic): the shorter turn, across north too
    vec_apt.clear();
    double lat, lon;
    destination(kLat0, kLon0, 45, 30.0, &lat, &lon);
    add_airport("Fixture Field", lat, lon);
    struct {
        float psi_mag;
        const char* turn;
    } turns[] = {{350, "right"}, {100, "left"}, {240, "right"}, {230, "left"}, {10, "right"}, {60, "left"}};
    // The airport lies at 057 magnetic, so the turn changes side at the reciprocal, 237: from 240
    // it is 177 degrees right, from 230 it is 173 left. Finding the words at strlen(kOpen) proves
    // that they follow the opening directly.
    for (const auto& k : turns) {
        SCOPED_TRACE(k.psi_mag);
        flt[0].psi_act_mag = k.psi_mag;
        EXPECT_EQ(respond("request VECFixture Field").find(std::string("turn ") + k.turn + " heading 0 5 5"),
                  strlen(kOpen));
    }
}

TEST_F(Atc, AltimeterWindMissedApproachAndSayAgain)
{
    EXPECT_EQ(respond("ALT"), std::string(kOpen) + "altimeter 2992.");
    con.metric_press = 1;
    EXPECT_EQ(respond("ALT"), std::string(kOpen) + "area QNH 1013.");
    // The fractions show the handling: 270.4 is spoken as 270, and 12.9 knots is cut to 12, not
    // rounded to 13.
    atm.set_wind_dir_mag[0] = 270.4f;
    atm.set_wind_spd_kts[0] = 12.9f;
    EXPECT_EQ(respond("WIN"), std::string(kOpen) + "Wind 2 7 0 at 12.");

    fpl.onfile = fpl.activated = 1;
    atc.vectors_in_progress = 1;
    EXPECT_EQ(respond("MIS"), std::string(kOpen) + "understand missed approach. Hold as published. Say intentions when able.");
    EXPECT_EQ(fpl.onfile + fpl.activated, 0);
    EXPECT_EQ(atc.vectors_in_progress, 1) << "a missed approach keeps the vectors going";

    for (const char* t : {"", "AL", "request XYZ", "hello there"}) EXPECT_EQ(respond(t), std::string(kOpen) + "say again please") << t;
}

// Taxi, take-off and landing answers carry the active runway phrase and the wind.
TEST_F(Atc, TaxiTakeOffAndLandingCarryTheRunwayAndWind)
{
    const int a = add_airport("Lakeside", kLat0 + 0.1, kLon0);
    atm.set_wind_dir_mag[0] = 282.0f;   // 270 true: runway 27L
    atm.set_wind_spd_kts[0] = 12.0f;
    std::string rwy;
    app_current_rway_string(rwy, a, 1);
    EXPECT_EQ(rwy, "runway 2 7 left");
    EXPECT_EQ(respond("request TAXLakeside"), std::string(kOpen) + "taxi " + rwy + ".");
    EXPECT_EQ(respond("request TAKLakeside"), std::string(kOpen) + "fly runway heading cleared for take off " + rwy + ".");
    EXPECT_EQ(respond("request LANLakeside"),
              std::string(kOpen) + "Wind 2 8 0 at 12, cleared to land " + rwy + " Lakeside.");
}

// The emergency: the nearest local airport by flat degrees that takes an aeroplane.
TEST_F(Atc, EmergencyVectorsToTheNearestLocalAirport)
{
    // Types 16, 17 and 20 all lie nearer than West Field but must be passed over.
    const int sea = add_airport("Seaplane Base", kLat0 + 0.01, kLon0, 16);
    const int heli = add_airport("Heliport", kLat0 + 0.02, kLon0, 17);
    const int roof = add_airport("Roof Pad", kLat0, kLon0 + 0.03, 20);
    const int west = add_airport("West Field", kLat0, kLon0 - 0.2);
    const int east = add_airport("East Field", kLat0, kLon0 + 0.2);   // as near in degrees: the first listed wins
    const int far = add_airport("Far Field", kLat0 - 0.5, kLon0);
    // West stands before east, which decides their tie. Far Field stands ahead of both, so simply
    // taking the first eligible entry would give the wrong answer.
    set_local({sea, heli, roof, far, west, east});
    fpl.onfile = fpl.activated = 1;
    atc.plan_phase = 4;
    atc.vectors_in_progress = 1;
    env.mag_var = 0;
    flt[0].psi_act_mag = 0;
    // The exact centre is written over the converted position, since a rounding error could break
    // the tie. West Field is then 0.2 * 60 * cos 40 = 9.2 miles off, spoken as 9.
    flt[0].dob_lat = kLat0;
    flt[0].dob_lon = kLon0;
    const std::string t = respond("DEC");
    EXPECT_EQ(t.rfind(std::string(kOpen) + "squawk 7 7 0 0 turn left heading 2 7 0 vectors West Field, they are about 9 miles", 0), 0u) << t;
    EXPECT_NE(t.find(" miles from your current position."), std::string::npos);
    // Declaring an emergency drops the flight plan, its phase and the vectoring under way; one sum
    // covers all four.
    EXPECT_EQ(fpl.onfile + fpl.activated + atc.plan_phase + atc.vectors_in_progress, 0);

    // a list of no eligible airport, held to its size, with stale indexes in it
    set_local({sea, heli});
    EXPECT_EQ(respond("DEC"), std::string(kOpen) + "unable.");
    apt_lcl_max = -1;
    EXPECT_EQ(respond("DEC"), std::string(kOpen) + "unable.");
    for (int k = 0; k < REGION_APTS; k++) apt_lcl_to_wrl[k] = k < 2 ? sea : 1000000;
    // With two refused airports in front and stale indexes between, Far Field in the last slot is
    // found only by a scan that skips the bad entries and goes on to the end of the array.
    apt_lcl_to_wrl[REGION_APTS - 1] = far;
    apt_lcl_max = 400;
    EXPECT_NE(respond("DEC").find("vectors Far Field"), std::string::npos);
}

TEST_F(Atc, CarrierAndFrigateVectors)
{
    env.mag_var = 0;
    const double nm = con.nmtomtrs;
    env.boat_x[0] = (float)(20.0 * nm);   // east
    // Boat 0 answers to CAR and boat 1 to FRI. Their headings are spoken to 10 degrees: 184 as
    // 180, and 95 as 100.
    env.boat_psi[0] = 184.0f;
    env.boat_x[1] = 0;
    env.boat_z[1] = (float)(10.0 * nm);   // south
    env.boat_psi[1] = 95.0f;
    fpl.onfile = fpl.activated = 1;
    set.drawboats = 0;
    EXPECT_EQ(respond("CAR"), std::string(kOpen) + "turn right heading 0 9 0 vectors for the nearest carrier, he is 20 miles "
                                                   "from your current position, heading 1 8 0 degrees at 29 knots.");
    EXPECT_EQ(set.drawboats, 1);
    EXPECT_EQ(fpl.onfile + fpl.activated, 0);
    EXPECT_EQ(respond("FRI"), std::string(kOpen) + "turn right heading 1 8 0 vectors for the nearest frigate, he is 10 miles "
                                                   "from your current position, heading 1 0 0 degrees at 19 knots.");

    // right over the carrier: the opening only, the plan kept
    fpl.onfile = 1;
    env.boat_x[0] = (float)(0.4 * nm);
    env.boat_z[0] = 0;
    EXPECT_EQ(respond("CAR"), kOpen);
    EXPECT_EQ(fpl.onfile, 1);

    // outside the region, or lost
    for (float x : {200000.0f, NAN}) {
        // A NaN fails every range comparison, so the region test has to accept what is inside
        // instead of rejecting what is outside.
        env.boat_x[0] = env.boat_x[1] = x;
        EXPECT_EQ(respond("CAR"), std::string(kOpen) + " I could not find any carriers in the area! You might head over to the ocean for this...");
        EXPECT_EQ(respond("FRI"), std::string(kOpen) + " I could not find any frigates in the area! You might head over to the ocean for this...");
    }
    EXPECT_EQ(fpl.onfile, 1);
}

// The tanker: the configured aircraft loaded into slot 1 once, placed near us 25,000 ft up;
// a path that is empty, outside the aircraft folder, missing or no aircraft leaves slot 1 alone.
TEST_F(Atc, TankerLoadsOnceAndBadPathsAreRefused)
{
    snprintf(app_path, sizeof app_path, "%s/", SV_APP_DIR);
    C_printf(acf_path, sizeof acf_path, "%sAircraft:", app_path);
    C_printf(afl_path, sizeof afl_path, "%sAirfoils:", app_path);
    C_printf(wpn_path, sizeof wpn_path, "%sWeapons:", app_path);
    C_printf(bmp_path, sizeof bmp_path, "%sResources:bitmaps:", app_path);
    snprintf(set.def_pln_path, sizeof set.def_pln_path, "%s", ACF_DEF_PLN_PATH);
    snprintf(set.def_pln_file, sizeof set.def_pln_file, "%s", ACF_DEF_PLN_FILE);
    set.ref_v_ktas = 400.0f;
    set.ref_alt_ft = 25000.0f;

    static veh_struct before;
    before = veh[1];
    // In order: no path, one that climbs out of the folder, a missing file, a bitmap instead of an
    // aircraft, and an absolute path elsewhere.
    const std::string bad[] = {"", "../x.acf", std::string(app_path) + "Aircraft:Nothing here.acf",
                               std::string(app_path) + "Aircraft:General Aviation:Kestrel T360:Kestrel T360_paint.bmp",
                               "/tmp/elsewhere.acf"};
    for (const std::string& p : bad) {
        SCOPED_TRACE(p);
        snprintf(set.acf_path_ref_airforce, sizeof set.acf_path_ref_airforce, "%s", p.c_str());
        EXPECT_EQ(respond("TAN"), std::string(kOpen) + "unable.");
        EXPECT_EQ(memcmp(&before, &veh[1], sizeof before), 0) << "slot 1 untouched";
        EXPECT_EQ(loads[1], 0);
    }

    snprintf(set.acf_path_ref_airforce, sizeof set.acf_path_ref_airforce, "%s%s", app_path, ACF_JET_PATH);
    place(1000.0, -2000.0, 3000.0, 0);
    fpl.onfile = 1;
    const std::string t = respond("TAN");
    EXPECT_EQ(loads[1], 1);
    const flt_struct& k = flt[1];
    // The tanker is placed at most 10 miles from us along each axis; the extra metre allows for
    // rounding. Our z is -2000, hence the plus on the next line.
    EXPECT_LE(std::fabs(k.dob_x - 1000.0), 10.0 * con.nmtomtrs + 1.0);
    EXPECT_LE(std::fabs(k.dob_z + 2000.0), 10.0 * con.nmtomtrs + 1.0);
    EXPECT_NEAR(k.dob_y, 25000.0 * con.fttomtrs, 0.5);
    EXPECT_NEAR(k.V_msc, 400.0 * con.ktstomsc, 0.01);
    EXPECT_NE(t.find(" vectors for the nearest tanker, he is "), std::string::npos) << t;
    EXPECT_NE(t.find(" degrees at 400 knots true at flight level 250."), std::string::npos) << t;
    EXPECT_EQ(fpl.onfile, 0);

    const double x = k.dob_x;
    // The second request must neither load nor move the tanker, so the count and its x stay as
    // they were.
    respond("TAN");
    EXPECT_EQ(loads[1], 1) << "the same tanker is not loaded again";
    EXPECT_EQ(flt[1].dob_x, x);
}

TEST_F(Atc, RunwayLightsBrighterAndDimmer)
{
    atm.vis_rep = 1000.0f;   // in fog the lights are on
    // BRI goes from 0.5 to 0.75 and stops at 1.0, so 0.9 gains just 0.1; DIM stops at 0.5, so 0.6
    // loses just 0.1. A NaN ratio is brought to 1.0. At a limit the words change and the ratio
    // stays.
    struct {
        const char* req;
        float from, to;
        const char* says;
    } cases[] = {{"BRI", 0.9f, 1.0f, "OK how does this look?"},       {"BRI", 1.0f, 1.0f, "the lights are already on at max!"},
                 {"BRI", 0.5f, 0.75f, "OK how does this look?"},      {"DIM", 0.6f, 0.5f, "OK how does this look?"},
                 {"DIM", 0.5f, 0.5f, "they are as dim as they will go!"}, {"DIM", NAN, 1.0f, "OK how does this look?"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.req + std::to_string(c.from));
        ren.apt_lite_rat = c.from;
        EXPECT_EQ(respond(c.req), std::string(kOpen) + c.says);
        EXPECT_FLOAT_EQ(ren.apt_lite_rat, c.to);
    }
    atm.vis_rep = 50000.0f;
    ren.lite_rat_on = 0;
    ren.apt_lite_rat = 0.75f;
    EXPECT_EQ(respond("BRI"), std::string(kOpen) + "we are not running the lights right now.");
    EXPECT_EQ(respond("DIM"), std::string(kOpen) + "we are not running the lights right now.");
    EXPECT_EQ(ren.apt_lite_rat, 0.75f);
}

TEST_F(Atc, TurningCircleRadiusAndTurnOffAngle)
{
    // The radius grows evenly from 1.5 miles at 100 knots to 4 at 200 and is held outside that
    // span: 150 lies halfway, 1.5 + 1.25 = 2.75. Speeds that are not finite count as slow,
    // infinity too.
    struct {
        float kts;
        double nm;
    } r[] = {{100, 1.5}, {200, 4.0}, {300, 4.0}, {150, 2.75}, {50, 1.5}, {-50, 1.5}, {NAN, 1.5}, {INFINITY, 1.5}};
    for (const auto& c : r) EXPECT_DOUBLE_EQ(ATC_turn_radius_nm(c.kts), c.nm) << c.kts;
    // The values fit two branches that meet at 90: inside the circle 180 - 90 * d / r, so 1 of 2
    // gives 135, and outside it asin(r / d), so 2 / 4 gives 30. With both at zero no ratio exists,
    // and 135 is the fixed answer.
    EXPECT_EQ(ATC_turn_off_deg(2.0, 0.0), 180);
    EXPECT_EQ(ATC_turn_off_deg(2.0, 2.0), 90);
    EXPECT_EQ(ATC_turn_off_deg(2.0, 1.0), 135);
    EXPECT_EQ(ATC_turn_off_deg(2.0, 4.0), 30);
    EXPECT_EQ(ATC_turn_off_deg(0.0, 0.0), 135);
}

// The vectoring altitude: lower nearer the navaid, never below the terrain's minimum.
TEST_F(Atc, VectoringAltitudeFromTheCruiseTheNavaidAndTheTerrain)
{
    add_navaid("FIX ILS", kLat0, kLon0, 1000.0f * con.fttomtrs, 0.0f);   // the region's centre
    const double nm = con.nmtomtrs;
    // The terrain floor fits ground plus 2,000 ft, in whole thousands: 3,400 gives 5,400 and so
    // 5,000, and 30,000 gives 32,000 even with a cruise of 0. Nearer in the navaid sets the limit,
    // so 12,000 becomes 11,000 at 50 miles and 7,000 at 20, while a lower cruise of 9,000 is kept.
    // A cruise of 1,000,000 is held to 60,000, and NaN terrain counts as sea level.
    struct {
        double out_nm;
        int cruise;
        float terrain_ft;
        int want_ft;
    } cases[] = {{50, 12000, 0, 11000},  {50, 9000, 0, 9000},      {120, 12000, 0, 12000}, {80, 20000, 0, 15000},
                 {20, 12000, 0, 7000},   {10, 12000, 0, 5000},     {10, 0, 3400, 5000},    {10, 12000, 3400, 5000},
                 {5, 0, 30000, 32000},   {200, 1000000, 0, 60000}, {5, 0, NAN, 2000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.out_nm) + " nm, cruise " + std::to_string(c.cruise));
        fpl.cruise_alt = c.cruise;
        // Without this each later row would be a paced check, which may stay silent, instead of a
        // first answer.
        atc.vectors_in_progress = 0;
        place(0, c.out_nm * nm, 3000.0, 0);
        flt[0].terrain_y_cg = c.terrain_ft * con.fttomtrs;
        const std::string t = respond("request ILSFIX ILS");
        EXPECT_EQ(maintain_ft(t), c.want_ft) << t;
    }
}

// The first answer always vectors; later checks are paced, and a check with nothing new
// lets the traffic talk instead.
TEST_F(Atc, PacingAndQuietChecks)
{
    add_navaid("FIX ILS", kLat0, kLon0, 0.0f, 0.0f);
    add_navaid("FIX GS", kLat0, kLon0, 0.0f, 300000.0f, 6);
    const double nm = con.nmtomtrs;
    // established-looking: on the course, heading along it, 10 nm out
    place(0, 10.0 * nm, 3000.0 * con.fttomtrs, 0);
    std::string t = respond("request ILSFIX ILS");
    EXPECT_NE(t.find("vectors FIX ILS, if you would like another approach instead just tell me."), std::string::npos) << t;
    EXPECT_EQ(atc.vectors_in_progress, 1);
    EXPECT_STREQ(atc.command_string, "request ILSFIX ILS");

    for (const char* req : {"request ILSFIX ILS", "request PARFIX GS"}) {
        const bool par = req[8] == 'P';
        float lo = 99, hi = 0;
        for (int i = 0; i < 1000; i++) {
            // Vectoring marked as running and a next time of 0 make each round a later check that
            // is due, so the pause is drawn anew.
            atc.vectors_in_progress = 1;
            atv.time_next_vec = 0;
            place(0, 50.0 * nm, 3000.0, 0);
            mnw.totl_time = 5000.0f;
            controller_respond(req);
            lo = std::min(lo, atv.time_next_vec - 5000.0f);
            hi = std::max(hi, atv.time_next_vec - 5000.0f);
        }
        EXPECT_GE(lo, par ? 15.0f : 20.0f);
        EXPECT_LE(hi, par ? 20.0f : 40.0f);
        // Bounds alone would pass a constant pause; in 1,000 draws the extremes must also come
        // close to both ends, 20 to 40 seconds for the ILS and 15 to 20 for the radar.
        EXPECT_LT(lo, par ? 15.1f : 20.2f) << "the window is used whole";
        EXPECT_GT(hi, par ? 19.9f : 39.8f);
        // before the next check's time: silent
        said.clear();
        mnw.totl_time = atv.time_next_vec - 0.5f;
        controller_respond(req);
        EXPECT_TRUE(said.empty());
    }

    // following the last instruction: no new one, and the frequency goes to the traffic
    atc.vectors_in_progress = 0;
    place(0, 40.0 * nm, 3000.0, 90.0f);
    t = respond("request ILSFIX ILS");
    const int hdg = heading_of(t), alt = maintain_ft(t);
    ASSERT_GE(hdg, 0);
    ASSERT_GT(alt, 0);
    // The aircraft now does exactly as told, on the given heading turned back to true and at the
    // given altitude in level flight, so there is nothing to correct.
    place(0, 40.0 * nm, alt * con.fttomtrs, (float)(hdg - env.mag_var));
    flt[0].Vh_fpm = 0;
    mnw.totl_time = atv.time_next_vec + 1.0f;
    mnw.verbal_timeout = 0;
    t = respond("request ILSFIX ILS");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(t.rfind(kOpen, 0), 0u) << "a call to other traffic: " << t;
    EXPECT_EQ(t.find("maintain"), std::string::npos) << t;
    // while the speech service still talks, nothing at all
    mnw.totl_time = atv.time_next_vec + 1.0f;
    mnw.verbal_timeout = mnw.totl_time + 5.0f;
    EXPECT_EQ(respond("request ILSFIX ILS"), "");
    // an aircraft 400 ft above its altitude and not descending is told again
    flt[0].dob_ele = (alt + 400) * con.fttomtrs;
    mnw.totl_time = atv.time_next_vec + 1.0f;
    // Vh_fpm is still 0 from above, so the aircraft is not on its way down and the same altitude
    // is repeated.
    EXPECT_EQ(maintain_ft(respond("request ILSFIX ILS")), alt);
}

// The precision radar's words on the final, and the end on the ground.
TEST_F(Atc, PrecisionRadarTalksDownTheGlidePath)
{
    env.mag_var = 0;
    add_navaid("KFIX 27 GS", kLat0, kLon0, 0.0f, 300000.0f, 6);   // inbound course 000 true
    // The aircraft stands five miles south of the navaid on a course of north. Its height is the
    // distance times the tangent, so the angle seen from the navaid is the one in the row.
    const double nm = con.nmtomtrs, d = 5.0 * nm;
    struct {
        double deg;
        const char* words;
    } cases[] = {{1.9, ", well below glide path."},
                 {2.6, ", slightly below glide path."},
                 {3.0, ", on glide path."},
                 {3.5, ", slightly above glide path."},
                 {4.1, ", well above glide path."}};
    for (const auto& c : cases) {
        // Vectoring is marked as running because a first answer would give a vector, not the words
        // for the final.
        atc.vectors_in_progress = 1;
        atv.time_next_vec = 0;
        place(0, d, d * tan(c.deg * d2r), 0);
        EXPECT_EQ(respond("request PARKFIX 27 GS"), std::string(kOpen) + "heading is OK" + c.words) << c.deg;
    }
    // 2 degrees east of the course line: steer twice that back across it
    atc.vectors_in_progress = 1;
    atv.time_next_vec = 0;
    // The offset is an angle of 3.1 degrees; twice that is 6.2, and 360 - 6.2 = 353.8 is spoken as
    // 354. The radar's headings are thus to the single degree, not to 5 or 10.
    place(d * tan(3.1 * d2r), d, d * tan(3.0 * d2r), 0);
    EXPECT_EQ(respond("request PARKFIX 27 GS"), std::string(kOpen) + "turn left heading 3 5 4, on glide path.");

    // down: the closing words by the draw after the pacing's
    RAND_fill_table(0);
    Draws draws;
    std::set<std::string> closings;
    for (int i = 0; i < 8; i++) {
        // The controller draws once for the pause to the next check and once for the words. Both
        // must be taken here in that order, or the copy slips out of step.
        draws.next();
        const bool good = draws.next() / 32767.0 < 0.5;
        atc.vectors_in_progress = 1;
        atc.waiting_new_frq = 1;
        atv.time_next_vec = 0;
        place(0, 0.3 * nm, 0, 0);
        flt[0].onground_all = 1;
        const std::string t = respond("request PARKFIX 27 GS");
        EXPECT_EQ(t, std::string(kOpen) + (good ? "good job." : "I have not done that in a while!"));
        closings.insert(t);
        EXPECT_EQ(atc.plan_phase, 8);
        EXPECT_EQ(atc.vectors_in_progress, 0);
        EXPECT_EQ(atc.waiting_new_frq, 0);
    }
    EXPECT_EQ(closings.size(), 2u);
}

// The scripted approach: flown heading by heading and altitude by altitude from 25 nm
// south-west of KSBD until the controller hands over to the tower.
TEST_F(Atc, ScriptedApproachToKsbdIls06EndsWithTheHandOff)
{
    char p[500];
    snprintf(p, sizeof p, "%s/Resources/Earth nav data/apt.dat", SV_APP_DIR);
    ASSERT_EQ(IO_apt(0, p), 1);
    // IO_nav is given no path, so ear_path has to be set before the call.
    ear_path = std::string(SV_APP_DIR) + "/Resources/Earth nav data/";
    ASSERT_EQ(IO_nav(0), 1);
    // The fixture's region lies far from KSBD, so its corner is moved before the local airports
    // are chosen by their first runway's position. The loop also stops when the list is full.
    env.lat_sou = 33.0f;
    env.lon_wes = -119.0f;
    env.mag_var = 12.0f;
    apt_lcl_max = -1;
    for (int a = 0; a < (int)vec_apt.size() && apt_lcl_max < REGION_APTS - 1; a++)
        if (!vec_apt[a].rwy.empty() && ret_latlon_inreg(vec_apt[a].rwy[0].lat, vec_apt[a].rwy[0].lon))
            apt_lcl_to_wrl[++apt_lcl_max] = a;
    const int ksbd = APT_find("KSBD");
    ASSERT_GE(ksbd, 0);
    int ils = -1;
    for (size_t k = 0; k < vec_nav.size(); k++)
        if (vec_nav[k].nav_name == "KSBD 06 ILS-LOC") ils = (int)k;
    ASSERT_GE(ils, 0);
    EXPECT_EQ(vec_nav[ils].frq, 10935);

    double lat, lon, x, y, z;
    // Course 225 from the localizer puts the start south-west of it, so that the heading of 045
    // below points back at it.
    destination(vec_nav[ils].lat, vec_nav[ils].lon, 225.0, 25.0, &lat, &lon);
    xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, 6000.0 * con.fttomtrs);
    place(x, z, 6000.0 * con.fttomtrs, 45.0f);
    flt_struct& f = flt[0];
    f.AV_sig_kts = 150.0f;
    // Ground at 1,200 ft puts the least altitude at 3,200, in whole thousands 3,000, which the
    // last check holds the controller to.
    f.terrain_y_cg = 1200.0f * con.fttomtrs;
    fpl.cruise_alt = 8000;
    // An invalid index, so the check at the end shows that the controller itself filled in KSBD.
    atc.plan_apt_wrl = -1;

    said.clear();
    controller_respond("request ILSKSBD 06 ILS-LOC");
    int want_hdg = heading_of(last()), want_alt = maintain_ft(last());
    ASSERT_GE(want_hdg, 0) << last();
    const double v = 150.0 * con.ktstomsc;
    std::string handoff;
    int lowest = want_alt;
    for (int s = 0; s < 20 * 60 && atc.vectors_in_progress; s++) {
        // fly one second: standard-rate turn, 1,000 ft/min
        const double want_true = want_hdg - env.mag_var;
        // remainder gives the shorter way round, -180 to 180: from 350 to 010 it is +20, not -340.
        const double turn = std::remainder(want_true - f.psi, 360.0);
        f.psi = (float)fmod(f.psi + std::clamp(turn, -3.0, 3.0) + 360.0, 360.0);
        f.psi_act_mag = (float)fmod(f.psi + env.mag_var + 360.0, 360.0);
        f.dob_x += v * sin(f.psi * d2r);
        f.dob_z -= v * cos(f.psi * d2r);
        // At most 16.7 ft a second, and less on the last step so that the altitude is met and not
        // overshot.
        const double dh = std::clamp(want_alt * con.fttomtrs - f.dob_ele, -1000.0 / 60.0 * con.fttomtrs, 1000.0 / 60.0 * con.fttomtrs);
        f.dob_ele += dh;
        f.dob_y = f.dob_ele;
        f.Vh_fpm = (float)(dh * con.mtrstoft * 60.0);
        mnw.totl_time += 1.0f;
        said.clear();
        // The controller is handed its own stored buffer, so it must cope with the request and the
        // place it is stored in being the same memory.
        controller_respond(atc.command_string);
        for (const std::string& t : said) {
            if (t.rfind(kOpen, 0) != 0) continue;   // traffic
            if (t.find("contact tower") != std::string::npos) handoff = t;
            const int h = heading_of(t), a = maintain_ft(t);
            if (h >= 0) want_hdg = h;
            if (a >= 0) want_alt = a, lowest = std::min(lowest, a);
        }
    }
    EXPECT_EQ(handoff, std::string(kOpen) + "intercept localizer altimeter 2992 cleared KSBD 06 ILS-LOC contact tower.");
    EXPECT_EQ(atc.plan_phase, 7);
    EXPECT_EQ(atc.waiting_new_frq, 1);
    EXPECT_EQ(atc.plan_apt_wrl, ksbd);
    EXPECT_EQ(fpl.onfile + fpl.activated, 2);
    EXPECT_GE(lowest, 3000) << "terrain 1,200 ft: 3,000 ft at the least";
}

// Names the scans do not find, cut requests and odd numbers: an answer, never a crash.
TEST_F(Atc, BadRequestsAndValues)
{
    add_navaid("FIX ILS", kLat0, kLon0, 0.0f, 0.0f);
    add_airport("Fixture Field", kLat0 + 0.1, kLon0);
    atc.vectors_in_progress = 1;
    // No name, names with a trailing blank, an unknown name and 600 characters, 11 + 589: none may
    // match a list entry, and each must stop the vectoring that was running.
    for (const std::string& r : {std::string("request ILS"), std::string("request ILSFIX ILS "),
                                 std::string("request VECFixture Field "), std::string("request PARnothing"),
                                 "request ILS" + std::string(589, 'x')}) {
        EXPECT_EQ(respond(r), std::string(kOpen) + "say again please") << r.size();
        EXPECT_EQ(atc.vectors_in_progress, 0);
        atc.vectors_in_progress = 1;
    }
    // a stored request whose navaid went with a reload stops the vectoring
    atc.vectors_in_progress = 0;
    respond("request ILSFIX ILS");
    ASSERT_EQ(atc.vectors_in_progress, 1);
    vec_nav.clear();
    mnw.totl_time = 1e6f;
    EXPECT_EQ(respond(atc.command_string), std::string(kOpen) + "say again please");
    EXPECT_EQ(atc.vectors_in_progress, 0);

    // the longest request that is stored whole: 499 characters, terminated
    add_navaid(std::string(488, 'n').c_str(), kLat0, kLon0, 0.0f, 0.0f);
    // 11 characters of request plus a 488-character name make 499, which with the terminator takes
    // 500 bytes.
    const std::string longest = "request ILS" + std::string(488, 'n');
    // Filled with z so that a missing terminator shows: the string read back would run on into
    // them.
    memset(atc.command_string, 'z', sizeof atc.command_string);
    controller_respond(longest.c_str());
    EXPECT_EQ(atc.vectors_in_progress, 1);
    EXPECT_EQ(std::string(atc.command_string), longest);

    // odd values: a navaid right under the aircraft, speeds, the variation and plan index
    vec_nav.clear();
    add_navaid("FIX ILS", kLat0, kLon0, 0.0f, 0.0f);
    place(0, 0, 1000.0, 0);
    atc.plan_apt_wrl = 1000000;
    // No bearing exists right over the navaid, and these speeds are NaN, negative and huge, yet
    // the answer must hold a heading in digits.
    for (float kts : {NAN, -50.0f, 1e9f}) {
        atc.vectors_in_progress = 0;
        flt[0].AV_sig_kts = kts;
        const std::string t = respond("request ILSFIX ILS");
        EXPECT_GE(heading_of(t), 0) << t;
    }
    // right at the turning circle's centre (1.5 nm across at 100 kt, west of the course)
    flt[0].AV_sig_kts = 100.0f;
    place(-1.65 * con.nmtomtrs, 9.0 * con.nmtomtrs, 1000.0, 0);
    atc.vectors_in_progress = 0;
    EXPECT_GE(heading_of(respond("request ILSFIX ILS")), 0);
    // Set after place(), so the aircraft's own magnetic heading stays finite and the NaN comes in
    // through the variation alone.
    env.mag_var = NAN;
    atc.vectors_in_progress = 0;
    EXPECT_GE(heading_of(respond("request ILSFIX ILS")), 0);
}

// The traffic calls: every kind, heard in its own words.
TEST_F(Atc, TrafficCallsOfEveryKind)
{
    // Small letters and blanks: the capital in Cessna keeps our own opening from passing as a
    // random tail number.
    const std::string tail = "[a-z ]+ ";
    const std::string types =
        "(Cessna 152|Cessna 172|Piper Warrior|Piper Archer|Piper Arrow|Beech Duke|Tobago|Trinidad|Mooney|Glasair|"
        "Lancair|Beech Duchess|Beech Baron|Cessna 310|Cessna 414|Pilatus PC 12|Beech Starship|Piaggio Avanti|"
        "Lear 35|Lear 55|Cessna Citation|Boeing 727|Boeing 737|Boeing 757|Boeing 767|Airbus A-300)";
    // The order matters, as the code below uses the index: 3 is the turn around traffic and 4 the
    // frequency change, the two kinds that may be addressed to us. The first three accept a random
    // aircraft alone.
    const std::regex kinds[] = {
        std::regex(tail + "squawk 1 2 0 0 good day\\."),
        std::regex(tail + "reset transponder squawk [0-7] [0-7] [0-7] [0-7]\\."),
        std::regex(tail + "you have traffic at your (10|11|12|1|2) o-clock, should be no factor\\."),
        std::regex("(" + tail + "|Cessna one two three alpha bravo )turn (right|left) heading \\d \\d \\d vectors around a " +
                   types + " at your (12|1|10|11) o-clock\\."),
        std::regex("(" + tail + "|Cessna one two three alpha bravo )contact center on 1 [123] \\d point \\d [05]\\.")};
    int seen[5] = {0};
    std::set<std::string> headings, freqs;
    int to_us = 0, frq_us = 0;
    place(0, 0, 5000.0 * con.fttomtrs, 0);
    flt[0].psi_act_mag = 0;
    for (int i = 0; i < 4000; i++) {
        said.clear();
        mnw.verbal_timeout = 0;
        // Cleared each round, since a frequency change for us sets it to 1 and the check below
        // expects 0 otherwise.
        atc.waiting_new_frq = 0;
        const int r = make_random_call(1, 1);
        ASSERT_EQ(said.size(), 1u);
        const std::string& t = said[0];
        int k = 0;
        while (k < 5 && !std::regex_match(t, kinds[k])) k++;
        ASSERT_LT(k, 5) << t;
        seen[k]++;
        // 1 is returned just for a turn given to us; a frequency change for us is reported through
        // waiting_new_frq instead.
        EXPECT_EQ(r, k == 3 && t.rfind(kOpen, 0) == 0 ? 1 : 0) << t;
        // The heading is five characters with its blanks. Turns of 45 either way are spoken as 050
        // and 320, as halves go up, so 310 is absent from the expected set.
        if (k == 3) headings.insert(t.substr(t.find("heading ") + 8, 5));
        if (k == 4) {
            freqs.insert(t.substr(t.find(" on ") + 4, 15));
            if (t.rfind(kOpen, 0) == 0) frq_us++;
            EXPECT_EQ(atc.waiting_new_frq, t.rfind(kOpen, 0) == 0 ? 1 : 0);
        }
        if (r) to_us++;
    }
    for (int k = 0; k < 5; k++) EXPECT_GT(seen[k], k >= 3 ? 800 : 350) << k;
    EXPECT_GT(to_us, 20);
    EXPECT_GT(frq_us, 10);
    // turns of 20 to 45 degrees either way from 000, to 10 degrees: never under 20
    // (-45 to 45 from 000 with the nearest 20 made 20, spoken to 10 degrees)
    EXPECT_EQ(headings, (std::set<std::string>{"0 2 0", "0 3 0", "0 4 0", "0 5 0", "3 2 0", "3 3 0", "3 4 0"}));
    // centre frequencies 118.00 .. 134.95 in steps of 0.05: 340 of them, the ends too
    for (int i = 0; i < 8000; i++) {
        said.clear();
        mnw.verbal_timeout = 0;
        make_random_call(0, 0);
        const size_t on = said.empty() ? std::string::npos : said[0].find("contact center on ");
        if (on != std::string::npos) freqs.insert(said[0].substr(on + 18, 15));
    }
    EXPECT_EQ(freqs.size(), 340u);
    EXPECT_TRUE(freqs.count("1 1 8 point 0 0") && freqs.count("1 3 4 point 9 5")) << "both ends";

    // never addressed to us without the flags
    for (int i = 0; i < 500; i++) {
        said.clear();
        mnw.verbal_timeout = 0;
        EXPECT_EQ(make_random_call(0, 1), 0);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].rfind(kOpen, 0), 0u);
    }
    // above 20,000 ft the turns around traffic are not given
    place(0, 0, 21000.0 * con.fttomtrs, 0);
    for (int i = 0; i < 500; i++) {
        said.clear();
        mnw.verbal_timeout = 0;
        EXPECT_EQ(make_random_call(1, 1), 0);
        for (const std::string& t : said) EXPECT_FALSE(std::regex_match(t, kinds[3])) << t;
    }
    // nothing while the speech service talks
    for (float until : {mnw.totl_time + 1.0f, 1e9f}) {
        mnw.verbal_timeout = until;
        said.clear();
        EXPECT_EQ(make_random_call(1, 1), 0);
        EXPECT_TRUE(said.empty());
    }
}

TEST_F(Atc, TrafficTypesByAltitude)
{
    // The order matters, because the checks below work on indexes: 0 to 17 belong to the lower
    // band and 11 to 25 to the upper, so types 11 to 17 are heard in both.
    const char* const table[26] = {
        "Cessna 152", "Cessna 172", "Piper Warrior", "Piper Archer", "Piper Arrow", "Beech Duke", "Tobago",
        "Trinidad", "Mooney", "Glasair", "Lancair", "Beech Duchess", "Beech Baron", "Cessna 310", "Cessna 414",
        "Pilatus PC 12", "Beech Starship", "Piaggio Avanti", "Lear 35", "Lear 55", "Cessna Citation",
        "Boeing 727", "Boeing 737", "Boeing 757", "Boeing 767", "Airbus A-300"};
    for (float z : {9999.0f, 10000.0f}) {
        std::set<int> got;
        for (int i = 0; i < 2000; i++) {
            std::string s = "a ";
            app_rand_plane(s, z);
            int k = 0;
            while (k < 26 && s != std::string("a ") + table[k]) k++;
            ASSERT_LT(k, 26) << s;
            got.insert(k);
        }
        // The set is sorted, so its ends are the lowest and highest index drawn. Together with the
        // size, 18 for 0 to 17 and 15 for 11 to 25, they prove that no type of the band is
        // missing.
        EXPECT_EQ(*got.begin(), z < 10000.0f ? 0 : 11);
        EXPECT_EQ(*got.rbegin(), z < 10000.0f ? 17 : 25);
        EXPECT_EQ(got.size(), z < 10000.0f ? 18u : 15u);
    }
}
