// The navigation data we ship, read by the world editor's build: canonical files that
// it writes back byte for byte, and the content the other parts of the suite rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "shell/HL_TYPES.h"
#include "shell/file_io.h"
#include "tests/world/nav_fixture.h"
#include "tests/world/strip_clearance.h"
#include "world/apt_file.h"
#include "world/nav_files.h"
#include "world/planet_nav.h"

static std::string slurp(const std::string& p)
{
    // Binary mode keeps line endings as stored, which a byte for byte comparison needs. A file
    // that cannot be opened gives an empty string.
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

static const std::string shipped = std::string(SV_APP_DIR) + "/Resources/";

TEST(ShippedNav, AirportFilesAreCanonical)
{
    NavFolder f;
    for (const char* planet : {"Earth nav data/apt.dat", "Mars nav data/apt.dat"}) {
        char p[500];
        snprintf(p, sizeof p, "%s%s", shipped.c_str(), planet);
        ASSERT_EQ(IO_apt(0, p), 1) << planet;
        // The copy goes under f.root, so the shipped file stays untouched as the reference for the
        // comparison.
        snprintf(p, sizeof p, "%s/apt.dat", f.root.c_str());
        ASSERT_EQ(IO_apt(1, p), 1);
        EXPECT_EQ(f.read("apt.dat"), slurp(shipped + planet)) << planet << " is written back byte for byte";
    }
}

TEST(ShippedNav, EarthAirportsCoverTheRowKinds)
{
    char p[500];
    snprintf(p, sizeof p, "%sEarth nav data/apt.dat", shipped.c_str());
    ASSERT_EQ(IO_apt(0, p), 1);
    const int ksbd = APT_find("KSBD");
    ASSERT_GE(ksbd, 0);
    const vec_apt_struct& s = vec_apt[ksbd];
    EXPECT_NEAR(s.rwy[0].lat, 34.095, 0.01);
    EXPECT_NEAR(s.rwy[0].lon, -117.235, 0.01);
    EXPECT_EQ(s.h, 1159.0f);
    // Length and width are in feet here; end_named and the strip checks further down multiply them
    // by 0.3048.
    EXPECT_NEAR(s.rwy[0].len, 10000, 50);
    EXPECT_EQ(s.rwy[0].width, 200.0f);
    EXPECT_GE(s.sta.size(), 2u);
    EXPECT_TRUE(s.has_twr && s.has_bcn && !s.soc.empty());
    EXPECT_TRUE(s.int_AWOS && s.int_unicom && s.int_clearance && s.int_ground && s.int_tower && s.int_approach &&
                s.int_departure);

    const int kedw = APT_find("KEDW");
    ASSERT_GE(kedw, 0);
    const vec_apt_struct& e = vec_apt[kedw];
    ASSERT_GE(e.rwy.size(), 7u);
    EXPECT_STREQ(e.rwy[6].num_str, "22L") << "the shuttle's runway, from its 22 end";
    EXPECT_EQ(e.rwy[6].surf_tex, 163);
    int lakebed = 0;
    for (const vec_rwy_struct& w : e.rwy) lakebed += w.surf_tex == 167;
    EXPECT_GE(lakebed, 5);

    std::set<int> surfaces, markings, shoulders, types, digits[3];
    bool disp = false, blast = false;
    for (const vec_apt_struct& a : vec_apt) {
        types.insert(a.apt_type);
        for (const vec_rwy_struct& w : a.rwy) {
            // The texture is turned back into its surface code, because the check below looks for
            // codes 1 to 13.
            surfaces.insert(code_with_tex(w.surf_tex));
            markings.insert(w.markings);
            shoulders.insert(w.shoulder);
            disp |= w.disp > 0;
            blast |= w.blast > 0;
            // The lighting code holds three digits for each end, end 0 in the thousands: 358358
            // splits into 358 and 358, and each half gives slope lights 3, runway lights 5 and
            // approach lights 8.
            for (int end : {w.code / 1000, w.code % 1000}) {
                digits[0].insert(end / 100 % 10);
                digits[1].insert(end / 10 % 10);
                digits[2].insert(end % 10);
            }
        }
    }
    // Each value has to occur at least once among the airports, so removing the sole user of a
    // rare code fails here.
    for (int c = 1; c <= 13; c++) EXPECT_TRUE(surfaces.count(c)) << "surface code " << c;
    for (int m = 0; m <= 3; m++) EXPECT_TRUE(markings.count(m)) << "markings " << m;
    for (int k = 0; k <= 2; k++) EXPECT_TRUE(shoulders.count(k)) << "shoulder " << k;
    for (int d = 1; d <= 4; d++) EXPECT_TRUE(digits[0].count(d)) << "slope lights " << d;
    for (int d = 1; d <= 6; d++) EXPECT_TRUE(digits[1].count(d)) << "runway lights " << d;
    for (int d = 1; d <= 8; d++) EXPECT_TRUE(digits[2].count(d)) << "approach lights " << d;
    EXPECT_TRUE(disp && blast);
    EXPECT_TRUE(types.count(16) && types.count(17)) << "a seaplane base and a heliport";
    EXPECT_GE(vec_apt.size(), 25u);
    for (const vec_apt_struct& a : vec_apt) {
        EXPECT_GE(a.rwy[0].lat, 32.0f) << a.apt_id;
        EXPECT_LE(a.rwy[0].lat, 36.0f) << a.apt_id;
        EXPECT_GE(a.rwy[0].lon, -120.0f) << a.apt_id;
        EXPECT_LE(a.rwy[0].lon, -115.0f) << a.apt_id;
    }
}

TEST(ShippedNav, NavaidsFixesAndAirwaysOfBothPlanets)
{
    ear_path = shipped + "Earth nav data/";
    mar_path = shipped + "Mars nav data/";
    env.planet = 0;
    ASSERT_EQ(IO_nav(0), 1);
    EXPECT_EQ(copyright_nav.substr(0, 8), "Aerodeck");
    std::set<int> near_ksbd;
    for (const vec_nav_struct& n : vec_nav)
        if (std::fabs(n.lat - 34.095f) < 1.0f && std::fabs(n.lon + 117.235f) < 1.0f) near_ksbd.insert(n.type);
    for (int t : {2, 3, 4, 5, 6, 7, 8, 9, 12}) EXPECT_TRUE(near_ksbd.count(t)) << "navaid type " << t;
    int ils = 0;
    for (const vec_nav_struct& n : vec_nav) ils += std::string(n.nav_id) == "ISBD";
    EXPECT_EQ(ils, 6) << "localizer, glide slope, three markers, DME on KSBD 06";
    ASSERT_EQ(IO_fix(0), 1);
    EXPECT_GE(vec_fix.size(), 12u);
    ASSERT_EQ(IO_awy(0), 1);
    std::set<int> lohi;
    for (const vec_awy_struct& a : vec_awy) lohi.insert(a.lohi);
    // Equality also rejects a third value, where the count checks above accept extra ones.
    EXPECT_EQ(lohi, (std::set<int>{1, 2}));

    env.planet = 1;
    ASSERT_EQ(IO_nav(0), 1);
    EXPECT_GE(vec_nav.size(), 3u);
    char p[500] = "";
    ASSERT_EQ(IO_apt(0, p), 1);
    EXPECT_GE(APT_find("MAR1"), 0);
    EXPECT_EQ(vec_apt.size(), 3u);
}

// The runway end a navaid's name gives ("KONT 26R ILS-LOC"): its airport's runway
// centre, half length and width in metres, and the landing course of that end.
struct approach_end { bool found; double lat, lon, half_m, width_m, course; };

// The name is cut at its first two blanks: "KONT 26R ILS-LOC" gives airport KONT and designator
// 26R. Both ends of each numbered runway are then spelled out and compared. An unknown airport, a
// name without a blank or an unmatched designator leaves found false.
static approach_end end_named(const std::string& name)
{
    approach_end e{};
    const size_t blank = name.find(' ');
    const int a = APT_find(name.substr(0, blank).c_str());
    if (a < 0 || blank == std::string::npos) return e;
    // Without a second blank the count becomes a huge unsigned number, and substr then takes the
    // rest of the name, so "KONT 26R" works too.
    const std::string des = name.substr(blank + 1, name.find(' ', blank + 1) - blank - 1);
    for (const vec_rwy_struct& w : vec_apt[a].rwy) {
        // Designators that do not start with a digit, such as "xxx" or "H1x", have no landing
        // number to compute with.
        if (w.num_str[0] < '0' || w.num_str[0] > '9') continue;
        const int n0 = (w.num_str[0] - '0') * 10 + (w.num_str[1] - '0');
        const char s0 = w.num_str[2] == 'x' ? 0 : w.num_str[2];
        // The opposite end's number stays within 1 to 36: 8 gives 25 + 1 = 26, 26 gives 43 % 36 +
        // 1 = 8, and 18 gives 36. Adding 18 directly would need a special case for the wrap.
        const int n1 = (n0 + 17) % 36 + 1;
        // Left and right swap when the runway is seen from its other end; a centre letter or no
        // letter stays as it is.
        const char s1 = s0 == 'L' ? 'R' : s0 == 'R' ? 'L' : s0;
        for (int end = 0; end < 2; end++) {
            const int num = end ? n1 : n0;
            const char side = end ? s1 : s0;
            std::string d = {(char)('0' + num / 10), (char)('0' + num % 10)};
            if (side) d += side;
            if (des != d) continue;
            // psi_true belongs to end 0, so end 1 adds 180 and fmod brings the sum back below 360:
            // 260 becomes 440, then 80. The position stays the runway's centre for both ends.
            e = {true, w.lat, w.lon, 0.5 * w.len * 0.3048, w.width * 0.3048, fmod(w.psi_true + 180.0 * end, 360.0)};
        }
    }
    return e;
}

// KONT 26R and KLAX 24R carried the course of their runways' other ends.
TEST(ShippedNav, EveryLocalizerAndGlideSlopeServesItsRunwayEnd)
{
    struct planet { int n; const char* folder; double radius_m; };
    for (const planet& pl : {planet{0, "Earth nav data/", 6378145.0}, planet{1, "Mars nav data/", 3396200.0}}) {
        (pl.n == 1 ? mar_path : ear_path) = shipped + pl.folder;
        env.planet = pl.n;
        char p[500] = "";
        ASSERT_EQ(IO_apt(0, p), 1);
        ASSERT_EQ(IO_nav(0), 1);
        // About 111.3 km on Earth and 59.3 km on Mars. Using the wrong radius would scale the
        // distances below and shift objects against the runway, whose length is already in metres.
        const double m_per_deg = pl.radius_m * M_PI / 180.0;
        int checked = 0;
        for (const vec_nav_struct& n : vec_nav) {
            if (n.type != 4 && n.type != 5 && n.type != 6) continue;
            const approach_end e = end_named(n.nav_name);
            // Must stop the test here, since an end that was not found is all zeros and the
            // distances below would mean nothing.
            ASSERT_TRUE(e.found) << n.nav_name << ": no such runway end";
            // A type 6 record carries a further figure in the hundred thousands above its course;
            // the remainder drops it, so 300070 gives 70.
            const double course = n.type == 6 ? fmod(n.psi_true, 100000.0) : n.psi_true;
            // Wraps the difference into -180 to 180, so courses on either side of north compare as
            // close: 359 against 1 gives 898, then 178, then -2. A plain subtraction would give
            // 358.
            const double off = fmod(course - e.course + 540.0, 360.0) - 180.0;
            EXPECT_LT(fabs(off), 1.0) << n.nav_name << ": course " << course << " for a runway end of " << e.course;
            // along: metres past the centre toward the end the aircraft rolls to; cross: right of the course
            const double dn = (n.lat - e.lat) * m_per_deg, de = (n.lon - e.lon) * m_per_deg * cos(e.lat * M_PI / 180.0);
            const double c = e.course * M_PI / 180.0;
            // Turns the east and north offsets into the runway's own axes. On a course of 90,
            // along equals de and cross equals -dn, so a point 30 m north of the centre line has
            // cross -30, to the left.
            const double along = de * sin(c) + dn * cos(c), cross = de * cos(c) - dn * sin(c);
            if (n.type == 6) {   // beside the touchdown zone
                // The landing threshold lies at -half_m. For a 10,001 ft runway half_m is about
                // 1524, so the antenna must stand between -1524 and -924 m, off the pavement on
                // either side.
                EXPECT_GT(along, -e.half_m) << n.nav_name;
                EXPECT_LT(along, -e.half_m + 600.0) << n.nav_name;
                EXPECT_GT(fabs(cross), e.width_m / 2) << n.nav_name;
                EXPECT_LT(fabs(cross), 300.0) << n.nav_name;
            } else {             // on the centre line beyond the far end
                EXPECT_GT(along, e.half_m) << n.nav_name;
                EXPECT_LT(along, e.half_m + 1500.0) << n.nav_name;
                EXPECT_LT(fabs(cross), 30.0) << n.nav_name;
            }
            checked++;
        }
        // The loop passes without testing anything when no record matches its types, so a minimum
        // count is required for each planet.
        EXPECT_GE(checked, pl.n == 0 ? 7 : 2);
    }
}

TEST(ShippedNav, EditorPlanetLoadReadsNavaidsAndAirportsOnly)
{
    NavFolder f;
    ear_path = shipped + "Earth nav data/";
    snprintf(cus_path, sizeof cus_path, "%s/Custom Scenery/", f.root.c_str());
    f.write("Custom Scenery/A/Earth nav data/apt.dat",
            "I\n715 Package\n1 100 0 0 KSBD Package KSBD\n10 34 -117 09L 90 5000 0 0 100 0 1 0 0 0 0\n99\n");
    // Two blank records go in before the load. Finding exactly two afterwards shows that the lists
    // were neither filled nor cleared.
    vec_fix.assign(2, zero_fix);
    vec_awy.assign(2, zero_awy);
    read_planet_nav();
    EXPECT_EQ(vec_fix.size(), 2u) << "the editor reads no fixes";
    EXPECT_EQ(vec_awy.size(), 2u) << "nor airways";
    ASSERT_GE(APT_find("KSBD"), 0);
    // The shipped file and the package both hold KSBD; the package's name must be the one that
    // remains.
    EXPECT_EQ(vec_apt[APT_find("KSBD")].apt_name, "Package KSBD") << "packages merge in the editor too";
    EXPECT_EQ(vec_nav[0].nav_name.substr(0, 4) == "USS ", false) << "no carriers in the editor";
    EXPECT_GE(vec_nav.size(), 40u);
    EXPECT_EQ(copyright_apt.substr(0, 8), "Aerodeck") << "the planet file's header text is kept for the save";
}

// A tower, a beacon or a windsock stood on a runway or a taxiway (KSBD's tower on 06/24,
// about 1 km ahead of the start): each keeps clear of every strip by a margin, and a
// tower or beacon stands beside the apron where the airport has one.
TEST(ShippedNav, NoTowerBeaconOrWindsockStandsOnARunwayOrTaxiwayStrip)
{
    struct planet { int n; const char* folder; double radius_m; };
    const double ft = 0.3048, margin = 10.0;
    for (const planet& pl : {planet{0, "Earth nav data/", 6378145.0}, planet{1, "Mars nav data/", 3396200.0}}) {
        (pl.n == 1 ? mar_path : ear_path) = shipped + pl.folder;
        env.planet = pl.n;
        char p[500] = "";
        ASSERT_EQ(IO_apt(0, p), 1);
        const double m_per_deg = pl.radius_m * M_PI / 180.0;
        int checked = 0;
        for (const vec_apt_struct& a : vec_apt) {
            struct object { const char* kind; double lat, lon; };
            std::vector<object> objects;
            if (a.has_twr) objects.push_back({"tower", a.twr_lat, a.twr_lon});
            if (a.has_bcn) objects.push_back({"beacon", a.bcn_lat, a.bcn_lon});
            for (const vec_soc_struct& s : a.soc) objects.push_back({"windsock", s.lat, s.lon});
            for (const object& o : objects) {
                for (const vec_rwy_struct& w : a.rwy) {
                    const double dn = (o.lat - w.lat) * m_per_deg;
                    const double de = (o.lon - w.lon) * m_per_deg * cos(w.lat * M_PI / 180.0);
                    const double c = w.psi_true * M_PI / 180.0;
                    const double along = de * sin(c) + dn * cos(c), cross = de * cos(c) - dn * sin(c);
                    // The pad lengths of both ends are packed in one number: 150.25 means 150 ft
                    // at end 0 and 0.25 * 10000 = 2500 ft at end 1. The longer one is added at
                    // both ends, because the clearance test takes a rectangle symmetric about the
                    // centre; the shorter end is therefore judged more strictly.
                    const double pads = std::max(floor(w.blast), fmod(w.blast, 1.0) * 10000.0) * ft;
                    EXPECT_GT(STRIP_clearance(along, cross, 0.5 * w.len * ft + pads, 0.5 * w.width * ft, w.num_str), margin)
                        << a.apt_id << "'s " << o.kind << " stands " << along << " m along and " << cross
                        << " m beside " << w.num_str;
                }
                checked++;
                // A windsock may stand far from the apron, so the distance check below is for
                // towers and beacons.
                if (o.kind[0] == 'w') continue;
                // Stays at 1e9 when the airport has no ramp start, and the distance check is then
                // skipped.
                double apron = 1e9;
                for (const vec_sta_struct& s : a.sta) {
                    // rfind with position 0 can match at the start alone, which makes this a
                    // prefix test: "Ramp 1" counts, "North Ramp" does not.
                    if (s.sta_name.rfind("Ramp", 0) != 0) continue;
                    const double dn = (o.lat - s.lat) * m_per_deg;
                    const double de = (o.lon - s.lon) * m_per_deg * cos(s.lat * M_PI / 180.0);
                    apron = std::min(apron, std::hypot(dn, de));
                }
                if (apron < 1e9) {
                    EXPECT_LT(apron, 600.0) << a.apt_id << "'s " << o.kind << " is far from its apron";
                }
            }
        }
        // Counts objects, not object and strip pairs, so a file that lost its towers, beacons and
        // windsocks cannot pass with nothing tested.
        EXPECT_GE(checked, pl.n == 0 ? 20 : 2);
    }
}
