// What the user's radios receive, over stations pushed into the navaid list: the
// taking rules, the needles, the ADF, the markers, the glide-slope warning, the GPS.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include "io/io_services.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "sim/radios.h"
#include "sim/world_in_flight.h"
#include "world/nav_files.h"
#include "world/planet_nav.h"
#include "world/world_lists.h"

// Checks the radio steps against a world of a few stations built by each test. The fixture zeroes
// the shared records and places aircraft 0; a test then adds stations, tunes by writing nav.Nfreq,
// calls frame() and reads the answers from nav. Slots 0 and 1 are the nav receivers, 2 and 3 the
// ADFs and 4 the GPS. The frequency hash holds indices into the station list, so the two must be
// filled and cleared together. A second fixture adds an ILS and counts warning sounds in the
// recorded calls.
static const double kLat = 34.0, kLon = -117.0;   // the aircraft, near the region centre
// Degrees per radian: multiply to get degrees, divide to get radians.
static const float deg = 180.0f / 3.14159265f;

class Radios : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These records are globals that outlive a test, so they are zeroed before anything is
        // set. The lists hold vectors and a hash and are cleared through their own methods further
        // down.
        memset(&mnw, 0, sizeof mnw);
        memset(&set, 0, sizeof set);
        memset(&net, 0, sizeof net);
        memset(&nav, 0, sizeof nav);
        memset(veh, 0, sizeof veh);
        memset(flt, 0, sizeof flt);
        CON_set_defaults();
        set_planet_specs(0);
        env.lat_sou = 33.0f;
        env.lon_wes = -118.5f;
        vec_nav.clear();
        nav_hash.clear();
        vec_fix.clear();
        vec_apt.clear();
        mnw.prd_FM = 1.0f;   // needles and DME take their targets at once
        set.battery = set.avionics = 1;
        veh[0].num_engines = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        place(kLat, kLon, 1000.0);
        // Zeroing left both cosines at 0, which is no possible level attitude; 1 puts the wings
        // and nose level.
        flt[0].cos_phi = flt[0].cos_the = 1.0f;
        io_calls.clear();
    }
    // Keeps latitude, longitude and elevation in step with the grid x, y, z. Moving the aircraft
    // by one set alone would leave the other at the old place. Height above ground and vertical
    // speed are not touched.
    static void place(double lat, double lon, double ele)
    {
        flt_struct& f = flt[0];
        f.dob_lat = lat;
        f.dob_lon = lon;
        f.dob_ele = ele;
        xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, lat, lon, ele);
    }
    // Returns the station's index, good until vec_nav is cleared. The default squared range of 100
    // is 10 degrees, so range does not decide a case unless a test passes its own. psi depends on
    // the type: a course for a localizer, slope and course packed together for a glide slope, a
    // bias in miles for a DME.
    static int add(int type, double lat, double lon, int frq, const char* id, float psi = 0.0f,
                   float sqr_range = 100.0f, float h = 0.0f)
    {
        vec_nav_struct n{};
        n.type = type;
        n.lat = (float)lat;
        n.lon = (float)lon;
        n.h = h;
        n.frq = frq;
        n.sqr_range_deg = sqr_range;
        n.psi_true = psi;
        snprintf(n.nav_id, sizeof n.nav_id, "%s", id);
        n.inreg = 1;
        vec_nav.push_back(n);
        // The index is taken after the push, so it names the station just added.
        nav_hash.insert({frq, (int)vec_nav.size() - 1});
        return (int)vec_nav.size() - 1;
    }
    // One frame of the radio steps, as the in-flight update runs them.
    static void frame()
    {
        radio_markers();
        radio_receive();
        radio_gps();
        radio_bearings();
        radio_dme();
    }
    // Bearing, grid degrees, from the aircraft to a station.
    static float bearing(int k)
    {
        // Grid z falls towards the north, hence aircraft minus station in the second argument:
        // north gives 0, east 90, and the result lies within -180 to 180. Tests subtract
        // z_north_os to turn it into a true course.
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, vec_nav[k].lat, vec_nav[k].lon, vec_nav[k].h);
        return atan2f((float)(x - flt[0].dob_x), (float)(flt[0].dob_z - z)) * deg;
    }
};

TEST_F(Radios, AStationMoreThanFiveDegreesAwayIsNeverReceived)
{
    // A squared range of 1000 reaches over 31 degrees, so the distance limit alone can refuse the
    // station.
    add(3, kLat + 5.1, kLon, 11220, "FAR", 0.0f, 1000.0f);
    nav.Nfreq[0] = 11220;
    frame();
    EXPECT_EQ(nav.type[0], 0) << "5.1 degrees of latitude, whatever the range";
    // Frequency and index stay the same, so the hash entry still fits and the station can be moved
    // in place.
    vec_nav[0].lat = (float)(kLat + 4.9);
    frame();
    EXPECT_EQ(nav.type[0], 3);
}

// Squared distances 1.0 and 1.1 are within the 0.2 tolerance: the later wins; 1.0 and
// 1.3 are not: the nearer wins either way.
TEST_F(Radios, TheToleranceLetsTheLaterOfTwoCloseStationsWin)
{
    struct { float first, second; const char* want; } cases[] = {
        {1.0f, 1.1f, "B"}, {1.1f, 1.0f, "B"}, {1.0f, 1.3f, "A"}, {1.3f, 1.0f, "B"}};
    for (auto& c : cases) {
        vec_nav.clear();
        nav_hash.clear();
        // The square root turns the table's squared distance into degrees of latitude: 1.1 becomes
        // 1.049 degrees north, which squares back to 1.1.
        add(3, kLat + sqrt(c.first), kLon, 11500, "A");
        add(3, kLat + sqrt(c.second), kLon, 11500, "B");
        nav.Nfreq[1] = 11500;
        frame();
        EXPECT_STREQ(nav.nav_id[1], c.want) << c.first << " then " << c.second;
    }
}

// A navaid of an unknown type took the nearest-station slot and hid a real one.
TEST_F(Radios, NavaidsOfUnknownTypesAreTakenByNoRadio)
{
    // Squared distance 0.5 against the VOR's 1.0 is more than the 0.2 tolerance apart, so this one
    // would keep the slot if its type were accepted.
    add(13, kLat + sqrt(0.5), kLon, 11500, "ODD");
    add(3, kLat + 1.0, kLon, 11500, "VOR");
    add(99, kLat + 0.1, kLon, 400, "ODD");
    nav.Nfreq[0] = 11500;
    nav.Nfreq[2] = 400;
    frame();
    EXPECT_EQ(nav.type[0], 3);
    EXPECT_STREQ(nav.nav_id[0], "VOR");
    EXPECT_EQ(nav.type[2], 0);
    EXPECT_EQ(nav.rel_bearing[2], 90.0f);
}

TEST_F(Radios, OfARunwaysTwoLocalizersTheOneFlownAlongIsUsed)
{
    // Same place and frequency, so the course is all that tells the pair apart. Headings 10 and
    // 200 show that the nearer course is chosen without an exact match.
    add(4, kLat + 0.1, kLon, 10950, "IEND", 0.0f);
    add(4, kLat + 0.1, kLon, 10950, "IOPP", 180.0f);
    nav.Nfreq[0] = 10950;
    const float zn = z_north_os((float)kLat + 0.1f, (float)kLon);
    for (float psi : {0.0f, 180.0f, 10.0f, 200.0f}) {
        flt[0].psi = psi;
        frame();
        const bool north = psi < 90.0f;
        EXPECT_STREQ(nav.nav_id[0], north ? "IEND" : "IOPP") << psi;
        EXPECT_NEAR(nav.course_true[0], (north ? 0.0f : 180.0f) + zn, 1e-4f) << psi;
    }
}

TEST_F(Radios, AFailedLocalizerLeavesTheIlsDmeWorking)
{
    // One ILS is three records on a shared frequency: type 4 the localizer, 6 the glide slope, 12
    // the DME.
    const int loc = add(4, kLat + 0.2, kLon, 10935, "ISBD", 0.0f);
    add(6, kLat + 0.2, kLon, 10935, "ISBD", 300000.0f);
    add(12, kLat + 0.2, kLon, 10935, "ISBD", 0.5f);
    nav.Nfreq[0] = 10935;
    frame();
    EXPECT_EQ(nav.type[0], 4);
    EXPECT_FLOAT_EQ(nav.slope[0], 3.0f);

    // Cleared by hand so that a zero after the failure, and not the 3.0 of the frame before, is
    // what the check sees.
    memset(&nav.slope, 0, sizeof nav.slope);
    flt[0].fail_stat[15] = 6;
    frame();
    EXPECT_EQ(nav.type[0], 12) << "neither localizer nor glide slope";
    EXPECT_EQ(nav.slope[0], 0.0f);
    EXPECT_EQ(nav.has_dme[0], 1);
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, vec_nav[loc].lat, vec_nav[loc].lon, 0.0);
    // The slant includes the aircraft's 1000 m of height. Twelve miles along the ground become
    // about 12.01, and the 0.5 bias leaves about 11.51.
    const double slant = std::sqrt(std::pow(x - flt[0].dob_x, 2) + std::pow(y - flt[0].dob_y, 2) +
                                   std::pow(z - flt[0].dob_z, 2));
    EXPECT_NEAR(nav.dme_dist_nm[0], slant * con.mtrstonm - 0.5, 0.01) << "less the DME bias";
}

// 100 degrees off course is the FROM side: the error is taken from the reciprocal.
TEST_F(Radios, AVorFarOffCourseShowsFromAndAReversedNeedle)
{
    // off is the bearing minus the course. At 178.8 the error from the reciprocal is 180 - 178.8 =
    // 1.2 degrees, which is one dot; at 100 it is 80 degrees, and the needle stops at 2.5. ntf 2
    // is FROM and 1 is TO.
    struct { float off; int vor_ntf; float h; } cases[] = {
        {100.0f, 2, 2.5f}, {178.8f, 2, 1.0f}, {-178.8f, 2, -1.0f}, {1.2f, 1, 1.0f}};
    const int k = add(3, kLat + 0.5, kLon + 0.3, 11400, "VOR");
    nav.Nfreq[0] = 11400;
    const float zn = z_north_os(vec_nav[k].lat, vec_nav[k].lon);
    for (auto& c : cases) {
        // The second half of the round turns the station into a localizer, so the type is put back
        // here.
        vec_nav[k].type = 3;
        nav.OBS_mag[0] = bearing(k) - c.off - zn;
        frame();
        EXPECT_EQ(nav.ntf[0], c.vor_ntf) << c.off;
        EXPECT_NEAR(nav.hdef_dot[0], c.h, 1e-3f) << c.off;

        vec_nav[k].type = 5;   // a localizer there: course psi_true only
        vec_nav[k].psi_true = bearing(k) - c.off - zn;
        frame();
        EXPECT_EQ(nav.ntf[0], 1) << "localizer, " << c.off;
        EXPECT_NEAR(nav.hdef_dot[0], c.h, 1e-3f) << "localizer, " << c.off;
        vec_nav[k].psi_true = 0.0f;
    }
}

TEST_F(Radios, WithoutAvionicsPowerNeedlesCentreSlowlyDmeWorksAdfHolds)
{
    const int vor = add(3, kLat + 0.3, kLon, 11400, "VOR");
    add(12, kLat + 0.3, kLon, 11400, "VOR");
    add(2, kLat - 0.2, kLon + 0.2, 400, "NDB");
    nav.Nfreq[0] = 11400;
    nav.Nfreq[2] = 400;
    nav.OBS_mag[0] = bearing(vor) - 1.2f - z_north_os(vec_nav[vor].lat, vec_nav[vor].lon);
    frame();
    ASSERT_NEAR(nav.hdef_dot[0], 1.0f, 1e-3f);
    const float adf = nav.rel_bearing[2];
    // 90 is where an ADF needle parks, so a reading of 90 could not show that the needle was held.
    ASSERT_NE(adf, 90.0f);

    set.avionics = 0;
    // Steps of 0.02 s move the needle a fiftieth of the way each frame: 50 frames leave 0.98 to
    // the 50th, about 0.36 of a dot.
    mnw.prd_FM = 0.02f;
    const float dme0 = nav.dme_dist_nm[0];
    for (int i = 0; i < 50; i++) {   // one second, flying south
        // Fifty steps of 0.0005 degrees carry the aircraft 1.5 nm away from the station to the
        // north, well over the 0.3 asked for below.
        place(flt[0].dob_lat - 0.0005, kLon, 1000.0);
        frame();
    }
    EXPECT_NEAR(nav.hdef_dot[0], powf(0.98f, 50.0f), 1e-3f) << "a one-second lag towards centre";
    EXPECT_GT(nav.dme_dist_nm[0], dme0 + 0.3f) << "the DME goes on counting";
    EXPECT_EQ(nav.rel_bearing[2], adf) << "the ADF needle stays";
}

TEST_F(Radios, AdfNeedleParksAt90WithoutAStationAndSwingsWithBank)
{
    nav.Nfreq[2] = 1200;   // above any NDB band: nothing filed there
    nav.Nfreq[3] = 400;
    flt[0].cos_phi = flt[0].cos_the = 1.0f;
    frame();
    EXPECT_EQ(nav.rel_bearing[2], 90.0f);
    EXPECT_EQ(nav.rel_bearing[3], 90.0f);

    // Dividing the longitude step by the cosine of the latitude makes the east leg as long as the
    // north leg.
    const int ndb = add(2, kLat + 0.1, kLon + 0.1 / cos(kLat / deg), 400, "NB");
    flt[0].psi = bearing(ndb) - 45.0f;
    frame();
    EXPECT_NEAR(nav.rel_bearing[3], 45.0f, 0.01f);
    flt[0].cos_phi = 0.5f;   // 60 degrees of bank
    frame();
    // Bank shortens the sideways part by cos_phi: with 0.5 across and 1 ahead, the needle swings
    // from 45 to about 26.6 degrees.
    EXPECT_NEAR(nav.rel_bearing[3], atan2f(0.5f, 1.0f) * deg, 0.01f);
}

TEST_F(Radios, MarkersLightInsideTheirSquaresAndOnlyInTheAir)
{
    add(7, kLat, kLon, 0, "OM");
    add(8, kLat + 0.1, kLon, 0, "MM");
    add(9, kLat + 0.2, kLon, 0, "IM");
    // The half-widths bracketed are 0.008 degrees for the outer marker, 0.004 for the middle and
    // 0.002 for the inner. The first row sits near a corner, 0.0079 off both ways, where a circle
    // of that radius would miss. Longitude is not scaled by latitude.
    struct { double dlat, dlon; int ground, om, mm, im; } cases[] = {
        {0.0079, 0.0079, 0, 1, 0, 0}, {0.0081, 0.0, 0, 0, 0, 0}, {0.0, -0.0081, 0, 0, 0, 0},
        {0.0, 0.0, 1, 0, 0, 0},       {0.1039, 0.0, 0, 0, 1, 0}, {0.1041, 0.0, 0, 0, 0, 0},
        {0.2019, 0.0, 0, 0, 0, 1},    {0.1979, 0.0, 0, 0, 0, 0}};
    for (auto& c : cases) {
        place(kLat + c.dlat, kLon + c.dlon, 300.0);
        flt[0].onground_any = c.ground;
        frame();
        EXPECT_EQ(nav.ovr_OM, c.om) << c.dlat << " " << c.dlon;
        EXPECT_EQ(nav.ovr_MM, c.mm) << c.dlat << " " << c.dlon;
        EXPECT_EQ(nav.ovr_IM, c.im) << c.dlat << " " << c.dlon;
    }
    vec_nav[0].inreg = 0;
    place(kLat, kLon, 300.0);
    flt[0].onground_any = 0;
    frame();
    EXPECT_EQ(nav.ovr_OM, 0) << "outside the loaded region";

    // A new list of the same size in the same storage: its markers, not the old ones.
    vec_nav.clear();
    // Clearing a vector keeps its capacity, so the three new markers fill the same memory and
    // neither address nor size shows that the list has changed.
    nav_hash.clear();
    add(7, kLat + 1.0, kLon, 0, "OM");
    add(8, kLat + 0.1, kLon, 0, "MM");
    add(9, kLat + 0.2, kLon, 0, "IM");
    frame();
    EXPECT_EQ(nav.ovr_OM, 0) << "the outer marker has moved away";
    place(kLat + 0.1, kLon, 300.0);
    frame();
    EXPECT_EQ(nav.ovr_MM, 1);
}

// 300070: a 3.00-degree slope on course 070, received from the approach side only.
TEST_F(Radios, AGlideSlopeFieldGivesSlopeAndCourse)
{
    add(6, kLat, kLon, 10900, "IGS", 300070.0f);
    nav.Nfreq[0] = 10900;
    flt[0].psi = 70.0f;
    // Bearings 80 degrees off course 070 are received and those 100 off are not, so the edge lies
    // between 150 and 170; 250 is straight behind.
    struct { double brg; int got; } cases[] = {{70.0, 1}, {250.0, 0}, {150.0, 1}, {170.0, 0}};
    for (auto& c : cases) {
        // The aircraft 5 nm from the antenna, seeing it on bearing brg.
        const double d = 5.0 / 60.0, b = c.brg / deg;
        place(kLat - d * cos(b), kLon - d * sin(b) / cos(kLat / deg), 500.0);
        // Zeroed for each bearing, so that a slope received earlier cannot pass for this one.
        nav.slope[0] = 0.0f;
        frame();
        // The list holds just a glide slope, yet the receiver reports type 4, the localizer's.
        EXPECT_EQ(nav.type[0] == 4, c.got == 1) << c.brg;
        EXPECT_FLOAT_EQ(nav.slope[0], c.got ? 3.0f : 0.0f) << c.brg;
    }
}

// Puts the localizer 3 nm north of the glide-slope antenna on one meridian, so an aircraft placed
// by on_path() stays on the centreline and height alone varies.
class GlideSlopeWarning : public Radios {
protected:
    int loc = 0;
    void SetUp() override
    {
        // Must run first, because it zeroes the records and empties the lists filled below.
        Radios::SetUp();
        mnw.prd_FM = 0.05f;
        veh[0].warn1_EQ = 1;
        set.warn_bb = 1;
        nav.HSIsel = 0;
        nav.Nfreq[0] = 10935;
        // A runway heading grid north at the region's central meridian.
        loc = add(4, kLat + 0.05, -117.0, 10935, "ISBD", 0.0f, 100.0f, 300.0f);
        add(6, kLat, -117.0, 10935, "ISBD", 300000.0f, 100.0f, 300.0f);
        flt[0].psi = z_north_os((float)kLat, -117.0f);
    }
    // The aircraft dist_nm south of the glide-slope antenna, `low` degrees under the path.
    static void on_path(double dist_nm, float low, float vvi)
    {
        const double d = dist_nm * 1852.0;
        // The antenna is 300 m up and the angle flown is 3 minus low: 1.5 nm out and 1.5 degrees
        // low is about 73 m above it. The ground is taken to be at the antenna's height.
        place(kLat - dist_nm / 60.0, -117.0, 300.0 + d * tan((3.0 - low) / deg));
        flt[0].vvi_ind_fpm = vvi;
        flt[0].y_agl_mtr = (float)(flt[0].dob_ele - 300.0);
    }
    // Counts plays of sound 48 since io_calls was last cleared, so a new span needs a clear or an
    // expected running total.
    static int warnings()
    {
        int n = 0;
        for (const io_call_struct& c : io_calls) n += strcmp(c.name, "SOUND_play_buffer") == 0 && c.a == 48;
        return n;
    }
};

TEST_F(GlideSlopeWarning, OnlyBelowThePathAfterBeingEstablishedAtMostEveryTwoSeconds)
{
    mnw.totl_time = 100.0f;
    on_path(5.0, 2.8f, -700.0f);   // low from the start: never established
    for (int i = 0; i < 40; i++, mnw.totl_time += 0.05f) frame();
    EXPECT_EQ(warnings(), 0) << "never in the pipe";

    on_path(2.0, 0.0f, -700.0f);   // established on both needles, descending
    frame();
    EXPECT_EQ(warnings(), 0) << "on the path";
    on_path(1.5, 1.5f, -700.0f);
    for (int i = 0; i < 100; i++, mnw.totl_time += 0.05f) frame();   // five seconds low
    EXPECT_EQ(warnings(), 3) << "at 0, 2 and 4 s";

    on_path(1.5, 0.8f, -700.0f);
    io_calls.clear();
    for (int i = 0; i < 60; i++, mnw.totl_time += 0.05f) frame();
    EXPECT_EQ(warnings(), 0) << "less than one degree low";

    // The same 1.5 degrees low that warned before, now climbing. The count still runs from the
    // clear above, so this frame must be silent too.
    on_path(1.5, 1.5f, 1200.0f);   // climbing away leaves the pipe
    frame();
    on_path(5.0, 2.8f, -700.0f);
    for (int i = 0; i < 60; i++, mnw.totl_time += 0.05f) frame();
    EXPECT_EQ(warnings(), 0) << "out of the pipe until established again";
}

TEST_F(Radios, GpsGoesToAnAirportsFirstRunwayOrToZeroZero)
{
    vec_apt_struct a{};
    snprintf(a.apt_id, sizeof a.apt_id, "KXYZ");
    vec_rwy_struct r0{}, r1{};
    // Both runways are 3 nm away, one north and one south, so the distance cannot tell them apart;
    // the course near 0 and not 180 can.
    r0.lat = (float)kLat + 0.05f, r0.lon = (float)kLon;
    r1.lat = (float)kLat - 0.05f, r1.lon = (float)kLon;
    a.rwy = {r0, r1};
    vec_apt.push_back(a);
    nav.gps_type = 1;
    nav.gps_use_index = 0;
    frame();
    EXPECT_NEAR(nav.dme_dist_nm[4], 3.0f, 0.02f) << "the first runway, 0.05 degrees north";
    // Wrapping to within 180 degrees lets a course of 359.9 count as close to 0.
    EXPECT_NEAR(fltwrap(nav.gps_crnt_course_true - z_north_os((float)kLat, (float)kLon), -180.0f, 180.0f), 0.0f, 0.2f);
    EXPECT_EQ(nav.ntf[4], 1);
    EXPECT_EQ(nav.has_dme[4], 1);

    // Haversine on the same sphere (a minute of arc per nm) to latitude 0, longitude 0.
    const double p1 = kLat / deg, l1 = kLon / deg;
    const double h = pow(sin(p1 / 2), 2) + cos(p1) * pow(sin(l1 / 2), 2);
    const double want = 2.0 * asin(sqrt(h)) * deg * 60.0;
    // With one airport in the list, 1 is just past the end and -1 before the start.
    for (int bad : {1, -1}) {
        nav.gps_use_index = bad;
        frame();
        EXPECT_NEAR(nav.dme_dist_nm[4], want, 0.05) << "index " << bad << " points at (0, 0)";
    }
    nav.gps_type = 7;   // no such destination kind
    frame();
    EXPECT_NEAR(nav.dme_dist_nm[4], want, 0.05);
}

TEST_F(Radios, GpsCourseResetsDirectToAndDeviatesFourDotsPerMile)
{
    env.mag_var = 12.0f;
    add(3, kLat + 5.0 / 60.0, kLon, 11300, "DST");
    nav.gps_type = 3;
    nav.gps_use_index = 0;
    // A leftover course that the new destination has to replace; without the reset the check below
    // would see 300.
    nav.OBS_mag[4] = 300.0f;
    frame();
    EXPECT_NEAR(nav.OBS_mag[4], nav.gps_crnt_course_true + 12.0f, 1e-4f) << "a new destination: direct-to";
    EXPECT_NEAR(nav.hdef_dot[4], 0.0f, 1e-4f);

    // A course 2.866 degrees off at 5 nm: 0.25 nm across, one dot.
    const float off = asinf(0.25f / nav.dme_dist_nm[4]) * deg;
    nav.OBS_mag[4] -= off;
    frame();
    EXPECT_NEAR(nav.hdef_dot[4], 1.0f, 0.01f);
    EXPECT_NEAR(nav.OBS_mag[4], nav.gps_crnt_course_true + 12.0f - off, 1e-3f) << "the same destination keeps it";

    // The index is the same as before, so a reset can come only from the region's corner moving.
    nav.gps_use_index = 0;
    env.lat_sou += 1.0f;   // a region shift resets it too
    frame();
    EXPECT_NEAR(nav.OBS_mag[4], nav.gps_crnt_course_true + 12.0f, 1e-3f);
}
