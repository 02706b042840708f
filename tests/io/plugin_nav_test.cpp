// The navigation and FMS services for plug-ins over a small database built here: the
// walk across the three lists, the kinds' ranges, the search (last and nearest, kinds
// compared by one distance), entry details, the FMS plan's edits and the GPS.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include "io/plugin_host.h"
#include "shell/HL_TYPES.h"
#include "world/world_lists.h"

namespace {

// Builds one radio aid record. Height 300, heading 12 and the region flag 1 are the same for each
// entry, so the details test can compare against fixed values; snprintf cuts an identifier that
// would not fit its array.
vec_nav_struct navaid(int type, const char* id, const char* name, float lat, float lon, int frq)
{
    vec_nav_struct v{};
    v.type = type;
    snprintf(v.nav_id, sizeof v.nav_id, "%s", id);
    v.nav_name = name;
    v.lat = lat;
    v.lon = lon;
    v.h = 300.0f;
    v.frq = frq;
    v.psi_true = 12.0f;
    v.inreg = 1;
    return v;
}

// The airport record gets no position of its own here: latitude and longitude go into a single
// runway, so the services have to take an airport's place from its runway. The details test relies
// on this when it expects longitude -119.84 for KSBA.
vec_apt_struct airport(const char* id, const char* name, float lat, float lon)
{
    vec_apt_struct a{};
    snprintf(a.apt_id, sizeof a.apt_id, "%s", id);
    a.apt_name = name;
    a.h = 350.0f;
    vec_rwy_struct r{};
    r.lat = lat;
    r.lon = lon;
    a.rwy.push_back(r);
    return a;
}

// A fix carries one text and a position, with no height, frequency or separate name.
vec_fix_struct fix(const char* name, float lat, float lon)
{
    vec_fix_struct f{};
    snprintf(f.fix_name, sizeof f.fix_name, "%s", name);
    f.lat = lat;
    f.lon = lon;
    return f;
}

// Fills the global lists with known entries. A reference is an entry's index plus an offset for
// its list: navaids from 0, airports from 0x1000000, fixes from 0x2000000. The expected numbers in
// the tests follow from the order here, so inserting an entry shifts them; Palm Springs VOR is 2
// and KSBA is 0x1000001.
class PluginNav : public ::testing::Test {
protected:
    SVHKHooks h{};
    void SetUp() override
    {
        // Sorted by kind, as the loader keeps them.
        vec_nav = {navaid(2, "SB", "SAN BERNARDINO NDB", 34.10f, -117.20f, 397),
                   navaid(3, "PDZ", "PARADISE VOR", 34.00f, -117.00f, 11250),
                   navaid(3, "PSP", "PALM SPRINGS VOR", 33.90f, -116.50f, 11520),
                   navaid(3, "SB", "SAN BERNARDINO VOR", 34.20f, -117.40f, 11230),
                   navaid(4, "ISBD", "KSBD ILS", 34.09f, -117.24f, 10970),
                   navaid(12, "PDZ", "PARADISE DME", 34.00f, -117.00f, 11250)};
        vec_apt = {airport("KSBD", "SAN BERNARDINO INTL", 34.095f, -117.235f),
                   airport("KSBA", "SANTA BARBARA MUNI", 34.43f, -119.84f)};
        vec_fix = {fix("ALBRT", 34.5f, -117.5f), fix("BASET", 33.5f, -118.0f)};
        // The ranges of the kinds are remembered between calls, so they are dropped after each
        // refill, before a test can ask for them.
        SVP_forget_nav_ranges();
        SVP_fill_nav_services(&h);
    }
    // The lists are globals of the process, so they are emptied again, and the remembered ranges
    // with them, before another test runs.
    void TearDown() override
    {
        vec_nav.clear();
        vec_apt.clear();
        vec_fix.clear();
        SVP_forget_nav_ranges();
    }
};

// Great-circle distance in nautical miles on a sphere, from degrees. One degree along a meridian
// gives 3440.065 * pi / 180, about 60.04 nm.
double haversine_nm(double lat1, double lon1, double lat2, double lon2)
{
    const double r = M_PI / 180.0;
    const double a = pow(sin((lat2 - lat1) * r / 2), 2) + cos(lat1 * r) * cos(lat2 * r) * pow(sin((lon2 - lon1) * r / 2), 2);
    return 2.0 * 3440.065 * asin(sqrt(a));
}

}  // namespace

TEST_F(PluginNav, AWalkVisitsNavaidsThenAirportsThenFixesOnce)
{
    std::vector<int> seen;
    // The bound of 100 turns a walk that never reaches -1 into a failed comparison instead of an
    // endless loop.
    for (int r = h.SVHKGetFirstNavAid_f(); r != -1 && seen.size() < 100; r = h.SVHKGetNextNavAid_f(r))
        seen.push_back(r);
    const std::vector<int> want = {0, 1, 2, 3, 4, 5, 0x1000000, 0x1000001, 0x2000000, 0x2000001};
    EXPECT_EQ(seen, want);
    // An empty list is stepped over to the next one's first entry.
    vec_apt.clear();
    // The step from the last navaid answers 0x1000000 even with no airport behind it; the call
    // after that moves on to the first fix.
    EXPECT_EQ(h.SVHKGetNextNavAid_f(5), 0x1000000);
    EXPECT_EQ(h.SVHKGetNextNavAid_f(0x1000000), 0x2000000);
    // References that name no list end the walk instead of counting past it.
    EXPECT_EQ(h.SVHKGetNextNavAid_f(0x3000005), -1);
    EXPECT_EQ(h.SVHKGetNextNavAid_f(-1), -1);
    // The list part of the reference decides here: 0x1FFFFFF lies far past the airports, yet it
    // still belongs to their list, so the fixes come next.
    EXPECT_EQ(h.SVHKGetNextNavAid_f(0x1FFFFFF), 0x2000000);
}

TEST_F(PluginNav, FirstAndLastOfAKindBracketItsNavaids)
{
    // The bit asked for differs from the type stored in the record: type 3 answers to 4, type 4 to
    // 8 and type 12 to 1024. The value 3 joins the bits of airports and NDBs and finds nothing,
    // because these calls take one kind at a time.
    struct { int bit, first, last; } rows[] = {
        {4, 1, 3}, {2, 0, 0}, {8, 4, 4}, {1024, 5, 5}, {16, -1, -1}, {1, 0x1000000, 0x1000001},
        {512, 0x2000000, 0x2000001}, {3, -1, -1}, {0, -1, -1}, {4096, -1, -1}};
    for (const auto& r : rows) {
        EXPECT_EQ(h.SVHKFindFirstNavAidOfType_f(r.bit), r.first) << r.bit;
        EXPECT_EQ(h.SVHKFindLastNavAidOfType_f(r.bit), r.last) << r.bit;
    }
    // An emptied list must answer -1 for both ends, not 0x2000000 or an index below it.
    vec_fix.clear();
    EXPECT_EQ(h.SVHKFindFirstNavAidOfType_f(512), -1);
    EXPECT_EQ(h.SVHKFindLastNavAidOfType_f(512), -1);
}

TEST_F(PluginNav, ReloadedNavaidsAreRangedAfresh)
{
    // A change of planet refills the list: ranges kept from before would name wrong navaids.
    EXPECT_EQ(h.SVHKFindLastNavAidOfType_f(4), 3);
    // Removing the NDB and Paradise VOR leaves Palm Springs at 0 and San Bernardino VOR at 1. A
    // remembered last index of 3 would now name the Paradise DME.
    vec_nav.erase(vec_nav.begin(), vec_nav.begin() + 2);
    SVP_forget_nav_ranges();
    EXPECT_EQ(h.SVHKFindFirstNavAidOfType_f(4), 0);
    EXPECT_EQ(h.SVHKFindLastNavAidOfType_f(4), 1);
    EXPECT_EQ(h.SVHKFindFirstNavAidOfType_f(2), -1);
}

TEST_F(PluginNav, ASearchAnswersTheLastMatchOrWithAPositionTheNearest)
{
    float lat = 34.43f, lon = -119.80f;   // beside Santa Barbara
    // Both airports contain "KSB", and without a position the later one in the list wins.
    EXPECT_EQ(h.SVHKFindNavAid_f(nullptr, "KSB", nullptr, nullptr, nullptr, 1), 0x1000001);
    lat = 34.1f, lon = -117.2f;
    EXPECT_EQ(h.SVHKFindNavAid_f(nullptr, "KSB", &lat, &lon, nullptr, 1), 0x1000000);
    // VORs and airports by one distance: Paradise VOR lies nearer than the airport.
    lat = 34.01f, lon = -117.01f;
    // Paradise VOR is under 1 nm away and KSBD about 12 nm, so the VOR must win although the
    // airports come later in the lists.
    EXPECT_EQ(h.SVHKFindNavAid_f(nullptr, nullptr, &lat, &lon, nullptr, 1 + 4), 1);
    lat = 34.094f, lon = -117.234f;
    EXPECT_EQ(h.SVHKFindNavAid_f(nullptr, nullptr, &lat, &lon, nullptr, 1 + 4), 0x1000000);
    // Fragments are case-sensitive substrings; a frequency must match exactly.
    EXPECT_EQ(h.SVHKFindNavAid_f("BERNARDINO", "SB", nullptr, nullptr, nullptr, 2 + 4), 3);
    EXPECT_EQ(h.SVHKFindNavAid_f("bernardino", nullptr, nullptr, nullptr, nullptr, 2 + 4), -1);
    int frq = 11250;
    // Paradise has a VOR at 1 and a DME at 5 on the same frequency, so the last match is the DME.
    // One unit off, and neither fits.
    EXPECT_EQ(h.SVHKFindNavAid_f(nullptr, "PDZ", nullptr, nullptr, &frq, 4 + 1024), 5);
    frq = 11251;
    EXPECT_EQ(h.SVHKFindNavAid_f(nullptr, "PDZ", nullptr, nullptr, &frq, 4 + 1024), -1);
    // Fixes have one text, matched by either fragment.
    EXPECT_EQ(h.SVHKFindNavAid_f("BAS", nullptr, nullptr, nullptr, nullptr, 512), 0x2000001);
    EXPECT_EQ(h.SVHKFindNavAid_f(nullptr, nullptr, nullptr, nullptr, nullptr, 0), -1);
}

TEST_F(PluginNav, TheSearchDistanceFollowsTheGreatCircleClosely)
{
    // Against the haversine distance on a sphere of 3,440.065 nm, within 0.1 % below 100 nm.
    struct { float lat, lon, dlat, dlon; } rows[] = {
        {34.0f, -117.0f, 1.0f, 0.0f}, {34.0f, -117.0f, 0.0f, 1.5f}, {34.0f, -117.0f, -0.9f, 1.2f},
        {0.5f, 10.0f, 0.2f, -1.1f}, {60.0f, 5.0f, 0.3f, 2.0f}, {-45.0f, 170.0f, -1.0f, -0.5f}};
    for (const auto& r : rows) {
        const double want = haversine_nm(r.lat, r.lon, r.lat + r.dlat, r.lon + r.dlon);
        ASSERT_LT(want, 100.0);
        // Dividing by the true distance makes the tolerance relative: 1e-3 allows about 0.06 nm at
        // 60 nm.
        EXPECT_NEAR(SVP_search_nm(r.lat + r.dlat, r.lon + r.dlon, r.lat, r.lon) / want, 1.0, 1e-3) << r.lat;
    }
}

TEST_F(PluginNav, EntryDetailsWriteWhatTheKindHasAndNothingForAnUnknownReference)
{
    // The odd starting values show whether a field was written at all, which a zero could not.
    int kind = -5, frq = -5;
    float lat = -5, lon = -5, hgt = -5, psi = -5;
    char id[256] = "x", name[256] = "x", inreg = 9;
    auto info = [&](int r) { h.SVHKGetNavAidInfo_f(r, &kind, &lat, &lon, &hgt, &frq, &psi, id, name, &inreg); };
    info(2);
    EXPECT_EQ(kind, 4);
    EXPECT_EQ(std::string(id) + "|" + name, "PSP|PALM SPRINGS VOR");
    EXPECT_EQ(frq, 11520);
    EXPECT_FLOAT_EQ(psi, 12.0f);
    EXPECT_FLOAT_EQ(lat, 33.9f);
    EXPECT_EQ(inreg, 1);
    // The VOR wrote both fields, so they are set back before the airport is asked to leave them
    // alone.
    frq = -5, psi = -5;
    info(0x1000001);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(std::string(id) + "|" + name, "KSBA|SANTA BARBARA MUNI");
    EXPECT_FLOAT_EQ(lon, -119.84f);
    EXPECT_FLOAT_EQ(hgt, 350.0f);
    EXPECT_EQ(frq, -5);   // an airport has no frequency or heading
    EXPECT_EQ(psi, -5.0f);
    hgt = -5;
    info(0x2000000);
    EXPECT_EQ(kind, 512);
    EXPECT_EQ(std::string(id) + "|" + name, "ALBRT|ALBRT");
    EXPECT_EQ(hgt, -5.0f);
    // -1 is treated apart from other bad references: it writes kind 0 and the placeholder texts,
    // whereas the references in the loop below leave the outputs untouched.
    info(-1);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(std::string(id) + "|" + name, "NTFND|NOT FOUND");
    // The first three list-bound values sit just past or far past the ends of lists holding 6, 2
    // and 2 entries; 0x3000000 names no list, and -7 is a negative other than -1.
    for (int r : {6, 0x1000002, 0x1FFFFFF, 0x2000002, 0x3000000, -7}) {
        kind = -5, lat = -5;
        snprintf(id, sizeof id, "%s", "kept");
        info(r);
        EXPECT_EQ(kind, -5) << r;
        EXPECT_EQ(lat, -5.0f) << r;
        EXPECT_STREQ(id, "kept") << r;
    }
    // Each output is optional; the call only has to return.
    h.SVHKGetNavAidInfo_f(1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

TEST_F(PluginNav, TheFMSPlanIsEditedByReferenceAndPosition)
{
    // The plan is a global that other tests also edit, so each of its 100 entries is blanked
    // first.
    for (int i = 0; i < 100; i++) {
        nav.fms_type[i] = 0;
        snprintf(nav.fms_idstr[i], 150, "             ");
    }
    h.SVHKSetFMSEntryInfo_f(0, 0x1000000, 8000);
    h.SVHKSetFMSEntryInfo_f(1, 3, 9000);
    h.SVHKSetFMSEntryLatLon_f(3, 37.5f, -122.25f, 5000);
    EXPECT_EQ(h.SVHKCountFMSEntries_f(), 2);   // entry 2 is blank: the count stops there
    EXPECT_STREQ(nav.fms_idstr[3], "+37.50 -122.25");
    EXPECT_STREQ(nav.fms_altstr[3], "5000");
    EXPECT_EQ(nav.fms_type[0], 1);
    // The plan stores the record's type, 3 for a VOR, and not the plug-in's bit, 4.
    EXPECT_EQ(nav.fms_type[1], 3);
    EXPECT_EQ(nav.fms_index[1], 3);
    EXPECT_STREQ(nav.fms_idstr[1], "SB");

    int kind = 0, ref = 0, alt = 0;
    float lat = 0, lon = 0;
    char id[150];
    h.SVHKGetFMSEntryInfo_f(3, &kind, id, &ref, &alt, &lat, &lon);
    // An entry made from a bare position reports its own kind, 2048, and has no reference into the
    // lists.
    EXPECT_EQ(kind, 2048);
    EXPECT_EQ(ref, -1);
    EXPECT_EQ(alt, 5000);
    EXPECT_FLOAT_EQ(lon, -122.25f);
    h.SVHKGetFMSEntryInfo_f(0, &kind, id, &ref, &alt, &lat, &lon);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(ref, 0x1000000);
    EXPECT_STREQ(id, "KSBD");

    // A DME names a place but is no kind the plan flies to: only identifier and position move.
    h.SVHKSetFMSEntryInfo_f(1, 5, 7000);
    EXPECT_EQ(nav.fms_type[1], 3);
    EXPECT_EQ(nav.fms_index[1], 3);
    EXPECT_STREQ(nav.fms_idstr[1], "PDZ");
    EXPECT_FLOAT_EQ(nav.fms_lat[1], 34.0f);
    EXPECT_STREQ(nav.fms_altstr[1], "7000");
    // The missing reference changes the identifier, while type and position keep their values; the
    // latitude is still the one the DME left.
    h.SVHKSetFMSEntryInfo_f(1, -1, 6000);
    EXPECT_STREQ(nav.fms_idstr[1], "NTFND");
    EXPECT_EQ(nav.fms_type[1], 3);
    EXPECT_FLOAT_EQ(nav.fms_lat[1], 34.0f);

    h.SVHKClearFMSEntry_f(0);
    EXPECT_EQ(nav.fms_type[0], 0);
    EXPECT_STREQ(nav.fms_altstr[0], "     ");
    // Entries 1 and 3 are still filled, but the count stops at the first blank, which is now entry
    // 0.
    EXPECT_EQ(h.SVHKCountFMSEntries_f(), 0);
}

TEST_F(PluginNav, FMSIndexesOutsideThePlanChangeNothing)
{
    // A copy of the whole record lets the final memcmp notice a stray write in any field, not just
    // in the plan's arrays.
    const nav_struct before = nav;
    for (int i : {100, -1, 1000000}) {
        h.SVHKSetFMSEntryInfo_f(i, 1, 100);
        h.SVHKSetFMSEntryLatLon_f(i, 1.0f, 2.0f, 3);
        h.SVHKClearFMSEntry_f(i);
        h.SVHKSetDisplayedFMSEntry_f(i);
        h.SVHKSetDestinationFMSEntry_f(i);
        // Unlike the navaid details, a bad plan index does write answers: kind 0 and reference -1
        // replace the sevens.
        int kind = 7, ref = 7;
        h.SVHKGetFMSEntryInfo_f(i, &kind, nullptr, &ref, nullptr, nullptr, nullptr);
        EXPECT_EQ(kind, 0) << i;
        EXPECT_EQ(ref, -1) << i;
    }
    EXPECT_EQ(memcmp(&before, &nav, sizeof nav), 0);
}

TEST_F(PluginNav, TheDestinationEntryPointsTheGPS)
{
    h.SVHKSetFMSEntryInfo_f(4, 0x2000001, 3000);
    h.SVHKSetDestinationFMSEntry_f(4);
    // The displayed entry is separate from the destination: choosing 2 here must leave the
    // destination at 4 and the GPS on BASET.
    h.SVHKSetDisplayedFMSEntry_f(2);
    EXPECT_EQ(h.SVHKGetDestinationFMSEntry_f(), 4);
    EXPECT_EQ(h.SVHKGetDisplayedFMSEntry_f(), 2);
    EXPECT_EQ(nav.gps_type, 11);
    EXPECT_EQ(h.SVHKGetGPSDestinationType_f(), 512);
    EXPECT_EQ(h.SVHKGetGPSDestination_f(), 0x2000001);
    nav.gps_type = 3;
    nav.gps_use_index = 2;
    // The GPS keeps a type and an index within that type's list, and the reference is rebuilt from
    // both: type 3 with index 2 gives plain 2, while type 11 with index 1 gave 0x2000001.
    EXPECT_EQ(h.SVHKGetGPSDestination_f(), 2);
    nav.gps_type = 99;   // a kind no table knows
    EXPECT_EQ(h.SVHKGetGPSDestinationType_f(), 0);
}
