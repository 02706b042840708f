// Airport lights from lighting codes on runways built in code: the edge, centre-line,
// threshold, touchdown-zone, approach and slope-indicator layouts, their spacing
// limits, what taxiways get, the lights a crossing runway removes, and KSBD's lights.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "shell/shared_records.h"
#include "tests/world/nav_fixture.h"
#include "tests/world/runway_fixture.h"
#include "world/runway_geo.h"

namespace {
// The outline's corners come as float degrees: each lies within about half a metre.
constexpr float kCornerM = 0.8f;

// A point in the runway's own frame: metres along u (from end 0 toward end 1) and to
// its right, from the centre of the strip.
struct rf { float along, right; };

// Takes the runway's axis from the built strip and not from the spec: the midpoints of the first
// polygon's and the last polygon's first two corners are the two ends, their mean is the origin,
// and the unit vector between them is u. Positions found with it are thus free of the angle
// between true and grid north.
struct frame_struct {
    float cx, cz, ux, uz;
    explicit frame_struct(int geo)
    {
        const std::vector<vec_rwy_pol_struct>& p = vec_rwy_geo[geo].vec_rwy_pol;
        const float fx = (p.front().xyz[0][0] + p.front().xyz[1][0]) / 2, fz = (p.front().xyz[0][2] + p.front().xyz[1][2]) / 2;
        const float lx = (p.back().xyz[0][0] + p.back().xyz[1][0]) / 2, lz = (p.back().xyz[0][2] + p.back().xyz[1][2]) / 2;
        cx = (fx + lx) / 2;
        cz = (fz + lz) / 2;
        const float n = hypotf(lx - fx, lz - fz);
        ux = (lx - fx) / n;
        uz = (lz - fz) / n;
    }
    rf of(const vec_apt_lit_struct& l) const
    {
        const float dx = l.xyz[0] - cx, dz = l.xyz[2] - cz;
        return {dx * ux + dz * uz, -dx * uz + dz * ux};   // right of u is (-uz, ux)
    }
};

// Returns the lights of the given colours in the order they were built, even when several colours
// are asked for. Tests that index by side and position, such as l[2 * i], rely on that order.
std::vector<vec_apt_lit_struct> with(int geo, std::initializer_list<int> colors)
{
    std::vector<vec_apt_lit_struct> out;
    for (const vec_apt_lit_struct& l : vec_rwy_geo[geo].vec_apt_lit)
        for (int c : colors)
            if (l.color == c) out.push_back(l);
    return out;
}

std::map<int, int> census(int geo)
{
    std::map<int, int> n;
    for (const vec_apt_lit_struct& l : vec_rwy_geo[geo].vec_apt_lit) n[l.color]++;
    return n;
}

// Builds a region with one airport and one runway and returns the runway's geometry index, which
// is 0 as the first in a fresh region. Each call starts a new region, so indexes and lights from
// an earlier call must not be used after it.
int one_runway(const rwy_spec& s)
{
    RWY_region();
    const int a = RWY_airport();
    RWY_add(a, s);
    RWY_build(a);
    return 0;
}
}  // namespace

TEST(AirportLights, EdgeLightsAndTheirCautionZone)
{
    rwy_spec s;
    s.code = 121121;                        // edge lights only, both ends
    const int g = one_runway(s);
    for (int e = 0; e < 2; e++) {
        // A light's colour number carries its direction in the thousands, 1000 for end 0 and 2000
        // for end 1, and its kind in the rest.
        const int d = 1000 * (e + 1);
        const std::vector<vec_apt_lit_struct> l = with(g, {d + 94, d + 59});
        ASSERT_EQ(l.size(), 202u) << "101 a side, end " << e;
        for (int i = 0; i <= 100; i++) {
            // Lights stand every 30 m, numbered from end 0, and come in pairs, one on each side.
            // Seen from end 0 the last 20 are amber, 81 to 100; seen from end 1 the zone is at the
            // other end of the count, 0 to 19.
            const bool amber = e == 0 ? i >= 81 : i <= 19;
            EXPECT_EQ(l[2 * i].color - d, amber ? 59 : 94) << "end " << e << " light " << i;
            EXPECT_EQ(l[2 * i + 1].color, l[2 * i].color);
        }
    }
    EXPECT_EQ(vec_rwy_geo[g].vec_apt_lit.size(), 404u) << "nothing else";
}

TEST(AirportLights, CentreLineColoursOfTheEndZones)
{
    rwy_spec s;
    s.code = 141141;
    const int g = one_runway(s);
    for (int e = 0; e < 2; e++) {
        const int d = 1000 * (e + 1);
        const std::vector<vec_apt_lit_struct> l = with(g, {d + 92, d + 93});
        ASSERT_EQ(l.size(), 99u);
        int red = 0;
        for (int i = 1; i <= 99; i++) {
            // Light i stands 30 * i m from end 0. From that end, 84 to 99 are solid red and the
            // even ones from 68 to 82 alternate, 16 + 8 = 24. The condition for end 1 is the
            // mirror image, with 15 solid and 9 even ones.
            const bool want = e == 0 ? (i >= 84 || (i >= 68 && i % 2 == 0)) : (i <= 15 || (i <= 32 && i % 2 == 0));
            EXPECT_EQ(l[i - 1].color - d, want ? 93 : 92) << "end " << e << " light " << i;
            red += l[i - 1].color - d == 93;
        }
        EXPECT_EQ(red, 24);
    }
}

TEST(AirportLights, SpacingAndCountLimits)
{
    struct Case { const char* what; const char* des; float len, width; int code; int edge_per_side; float gap; };
    // The spacing aims at 30 m, but the number of gaps is limited: 4000 m would need 133, so 100
    // gaps of 40 m are used. The 60 m runway is cut into 20 gaps of 3 m instead of two of 30.
    const Case cases[] = {
        {"3000 m", "09x", 3000, 60, 121121, 101, 30},
        {"4000 m: held to 100 gaps", "09x", 4000, 60, 121121, 101, 40},
        {"60 m runway: 3 m apart", "09x", 60, 20, 121121, 21, 3},
    };
    for (const Case& c : cases) {
        rwy_spec s;
        s.des = c.des;
        s.len_m = c.len;
        s.width_m = c.width;
        s.code = c.code;
        const int g = one_runway(s);
        const std::vector<vec_apt_lit_struct> l = with(g, {1094, 1059});
        ASSERT_EQ((int)l.size(), 2 * c.edge_per_side) << c.what;
        // Lights 0 and 2 are neighbours on one side, lights 0 and 1 face each other across the
        // runway.
        EXPECT_NEAR(hypotf(l[2].xyz[0] - l[0].xyz[0], l[2].xyz[2] - l[0].xyz[2]), c.gap, 0.05f) << c.what;
        EXPECT_NEAR(hypotf(l[1].xyz[0] - l[0].xyz[0], l[1].xyz[2] - l[0].xyz[2]), c.width, kCornerM) << c.what;
    }
}

TEST(AirportLights, TaxiwaysGetOnlyTheirPerimeter)
{
    rwy_spec t;
    t.des = "xxx";
    t.len_m = 60.0f;                        // keeps 30 m spacing: NL 2 raised to 3
    t.width_m = 20.0f;                      // NW 1 raised to 3
    t.code = 161161;
    int g = one_runway(t);
    // With three gaps along and three across, each of the four sides has 4 lights, 16 in total.
    // The corners are therefore counted twice, once for each side that meets there.
    EXPECT_EQ(census(g), (std::map<int, int>{{66, 16}}));
    t.code = 141141;
    g = one_runway(t);
    EXPECT_TRUE(vec_rwy_geo[g].vec_apt_lit.empty()) << "no other digit lights a taxiway";
    t.code = 0;
    g = one_runway(t);
    EXPECT_TRUE(vec_rwy_geo[g].vec_apt_lit.empty());

    rwy_spec r;                             // a runway with the perimeter digit at end 0
    r.code = 161111;
    g = one_runway(r);
    const std::map<int, int> n = census(g);
    EXPECT_EQ(n.at(66), 2 * 101 + 2 * 4) << "along both sides and across both ends";
    EXPECT_EQ(n.at(1094) + n.at(1059), 202);
    EXPECT_EQ(n.size(), 3u);
}

TEST(AirportLights, CodeZeroGivesEveryKindOne)
{
    rwy_spec s;
    s.code = 0;
    const int g = one_runway(s);
    const std::map<int, int> n = census(g);
    for (int d : {1000, 2000}) {
        EXPECT_EQ(n.at(d + 94) + n.at(d + 59), 202) << "edge lights";
        EXPECT_EQ(n.at(d + 58), 16) << "a full green row";
        EXPECT_EQ(n.at(d + 53), 16) << "a full red row";
        EXPECT_EQ(n.at(d + 91), 2) << "strobes";
        // Pairs every 25 m from 25 to 525 m are 21 * 2 = 42 lights, and the bar adds 8.
        EXPECT_EQ(n.at(d + 95), 42 + 8) << "pairs to 525 m and the 300 m bar";
        EXPECT_EQ(n.at(d + 90), 1) << "flasher";
        EXPECT_EQ(n.at(d + 80), 2);
        EXPECT_EQ(n.at(d + 81), 2);
    }
    EXPECT_EQ(n.size(), 18u) << "nine kinds each way and nothing else";
    const frame_struct f(g);
    const std::vector<vec_apt_lit_struct> fl = with(g, {1090});
    EXPECT_NEAR(f.of(fl[0]).along, -1500.0f - 1000.0f, kCornerM);
}

TEST(AirportLights, ApproachKindFivePlacesOnlyTheFlasherAt500m)
{
    rwy_spec s;
    s.code = 116116;
    const int g = one_runway(s);
    // An exact match of the whole census, so no pairs, bar, strobes or threshold rows may come
    // with the flasher. It stands 500 m before each end of the 3000 m strip, at 1500 + 500 = 2000
    // m from the centre.
    EXPECT_EQ(census(g), (std::map<int, int>{{1090, 1}, {2090, 1}}));
    const frame_struct f(g);
    EXPECT_NEAR(f.of(with(g, {1090})[0]).along, -2000.0f, kCornerM);
    EXPECT_NEAR(f.of(with(g, {2090})[0]).along, 2000.0f, kCornerM);
}

TEST(AirportLights, ThresholdRowsFaceOppositeWays4mApart)
{
    rwy_spec s;
    s.code = 141141;                        // rows without approach lights: middles left out
    const int g = one_runway(s);
    const frame_struct f(g);
    // Both rows stand at end 0. The red one has a colour of direction 2, since it is seen by those
    // coming from end 1.
    const std::vector<vec_apt_lit_struct> green0 = with(g, {1058}), red0 = with(g, {2053});
    ASSERT_EQ(green0.size(), 8u);
    ASSERT_EQ(red0.size(), 8u);
    for (size_t j = 0; j < 8; j++) {
        EXPECT_NEAR(f.of(green0[j]).along, -1506.0f, kCornerM) << "green 6 m before the threshold";
        EXPECT_NEAR(f.of(red0[j]).along - f.of(green0[j]).along, 4.0f, 0.02f) << "red 4 m nearer, facing the other way";
        EXPECT_NEAR(f.of(green0[j]).right, f.of(red0[j]).right, 0.05f);
    }
    // positions -2, -1, 0, 1 and 10 .. 13 of 11 across the width
    EXPECT_NEAR(f.of(green0[7]).right - f.of(green0[0]).right, 60.0f * 15 / 11, kCornerM);
    EXPECT_NEAR(f.of(green0[0]).right, -30.0f - 60.0f * 2 / 11, kCornerM);
}

TEST(AirportLights, TouchdownZoneRowsStart510mPastTheThreshold)
{
    rwy_spec s;
    s.code = 151151;
    s.disp_ft = 500.0;                      // 152.4 m displaced at end 0
    const int g = one_runway(s);
    const frame_struct f(g);
    // The thresholds in the runway's own frame. End 0 is moved inward by its displacement, to
    // -1347.6, and distances below are measured from there toward the middle of the strip.
    const float t0 = -1500.0f + 152.4f, t1 = 1500.0f;
    for (int e = 0; e < 2; e++) {
        const int d = 1000 * (e + 1);
        float lo = 1e9f, hi = -1e9f;
        int rows = 0;
        for (const vec_apt_lit_struct& l : with(g, {d + 92})) {
            const rf p = f.of(l);
            // The touchdown-zone lights share colour 92 with the centre line, so the distance from
            // the middle is what tells them apart.
            if (fabsf(p.right) < 5.0f) continue;    // the centre line
            const float past = e == 0 ? p.along - t0 : t1 - p.along;
            lo = fminf(lo, past);
            hi = fmaxf(hi, past);
            rows++;
        }
        // Rows every 20 m from 10 to 510 m are 26, with six lights in each. On the 400 m runway
        // below, the rows from 10 to 390 m fit, which makes 20.
        EXPECT_EQ(rows, 26 * 6) << "end " << e;
        EXPECT_NEAR(lo, 10.0f, kCornerM) << "end " << e;
        EXPECT_NEAR(hi, 510.0f, kCornerM) << "end " << e;
    }

    // Fault pinned: rows measured 510 m in stood beyond the far threshold of a short runway.
    s.disp_ft = 0.0;
    s.len_m = 400.0f;
    const int gs = one_runway(s);
    const frame_struct fs(gs);
    int rows = 0;
    for (const vec_apt_lit_struct& l : with(gs, {1092, 2092})) {
        const rf p = fs.of(l);
        if (fabsf(p.right) < 5.0f) continue;
        EXPECT_LE(fabsf(p.along), 200.0f + kCornerM);
        rows++;
    }
    EXPECT_EQ(rows, 2 * 6 * 20) << "the 20 rows of each end that fit in 400 m";
}

TEST(AirportLights, CrossingRunwaysDropEdgeAndApproachLightsNotCentreLine)
{
    RWY_region();
    const int a = RWY_airport();
    rwy_spec main;                          // 09, east-west through the region's middle
    main.code = 144144;                     // edge and centre-line lights, approach pairs to 1025 m
    RWY_add(a, main);
    rwy_spec cross = main;                  // north-south through its middle
    cross.des = "36x";
    cross.psi = 0.0f;
    cross.len_m = 1000.0f;
    cross.code = 111111;
    RWY_add(a, cross);
    rwy_spec west = cross;                  // north-south, 300 m beyond end 0, 60 m wide
    west.des = "01x";
    west.len_m = 500.0f;
    // Puts the second crossing runway 1800 m west of the middle, 300 m before end 0 at 1500 m. A
    // degree of longitude shrinks with the cosine of the latitude, hence the division.
    west.lon = main.lon - 1800.0f / (con.planet_deg_mtrs * cosf(main.lat * con.degtorad));
    RWY_add(a, west);
    RWY_build(a);
    const int g = vec_apt[a].rwy[0].geo_ind;
    const std::map<int, int> n = census(g);
    // The lights at -30, 0 and 30 m from the middle fall within 35 m, three on each of two sides.
    EXPECT_EQ(n.at(1094) + n.at(1059), 202 - 6) << "three on each side within 35 m of the middle";
    EXPECT_EQ(n.at(1092) + n.at(1093), 99) << "the centre line runs on across";
    // Pairs every 25 m to 1025 m are 82 lights and the bar adds 8, 90 in all. The runway 300 m out
    // removes three pairs and the bar, 6 + 8 = 14.
    EXPECT_EQ(n.at(1095), 90 - 14) << "pairs at 275, 300, 325 m and the 300 m bar";
    EXPECT_EQ(n.at(2095), 90) << "nothing beyond end 1";
}

TEST(AirportLights, LayoutFollowsTheStripAwayFromTheReferenceMeridian)
{
    rwy_spec s;
    s.lon = -116.2f;                        // a degree east: grid north is 0.6 degrees off
    s.psi = 33.0f;
    s.code = 0;
    s.blast_ft = 300.0300;
    const int g = one_runway(s);
    const frame_struct f(g);
    for (const vec_apt_lit_struct& l : with(g, {1090, 2090}))
        EXPECT_NEAR(f.of(l).right, 0.0f, 0.5f) << "the flasher 1 km out on the extended centre line";
    for (const vec_apt_lit_struct& l : with(g, {1094, 2094}))
        EXPECT_NEAR(fabsf(f.of(l).right), 30.0f, kCornerM);
}

TEST(AirportLights, KsbdLightsAsShipped)
{
    NavFolder nf;
    RWY_region();
    const int a = RWY_load_ksbd();
    ASSERT_GE(a, 0);
    const int g = vec_apt[a].rwy[0].geo_ind;
    const frame_struct f(g);
    const float half = 3048.3f / 2;
    // Threshold 0 at the end of the 61 m pad: the green row 6 m before it.
    const std::vector<vec_apt_lit_struct> green0 = with(g, {1058});
    ASSERT_FALSE(green0.empty());
    for (const vec_apt_lit_struct& l : green0) EXPECT_NEAR(f.of(l).along, -half - 6.0f, kCornerM);
    const std::vector<vec_apt_lit_struct> green1 = with(g, {2058});
    ASSERT_FALSE(green1.empty());
    for (const vec_apt_lit_struct& l : green1) EXPECT_NEAR(f.of(l).along, half + 6.0f, kCornerM);
    // End 0 ("06", 358): four-light slope indicator 200 m in on the left, approach lights
    // with red side rows; end 1 ("24", 243): two-bar slope indicator.
    const std::map<int, int> n = census(g);
    for (int c : {82, 83, 84, 85}) EXPECT_EQ(n.at(1000 + c), 1) << c;
    for (const vec_apt_lit_struct& l : with(g, {1084})) {
        // The 200 m are measured from the threshold inward, and the left side is negative: half
        // the width, 30.48 m, and 18 m more.
        EXPECT_NEAR(f.of(l).along, -half + 200.0f, kCornerM);
        EXPECT_NEAR(f.of(l).right, -30.48f - 18.0f, kCornerM);
    }
    // A full red row is 16 lights, so a count above that has to include others.
    EXPECT_GT(n.at(1053), 16) << "red side rows";
    EXPECT_EQ(n.at(2080), 2);
    EXPECT_EQ(n.at(2081), 2);
    EXPECT_EQ(n.count(2084), 0u);
}

TEST(AirportLights, OddCodesAndSizesStayWithinTheKnownLights)
{
    struct Case { const char* what; float len; double blast; int code; };
    const Case cases[] = {
        {"code 999999", 3000, 0, 999999},
        {"a 1 ft runway", 0.3048f, 0, 0},
        {"blast pads far longer than the runway", 300, 30000.3000, 0},
        {"a negative code", 3000, 0, -5},
    };
    for (const Case& c : cases) {
        rwy_spec s;
        s.len_m = c.len;
        s.blast_ft = c.blast;
        s.code = c.code;
        const int g = one_runway(s);
        for (const auto& [color, n] : census(g)) {
            // Perimeter lights, 66, have no direction and give 0 here; the other kinds belong to
            // direction 1 or 2. Odd input may change how many lights there are, but their kinds
            // must stay in this list and their positions finite.
            const int code = color % 1000, dir = color / 1000;
            EXPECT_TRUE(dir >= 0 && dir <= 2) << c.what << " " << color;
            EXPECT_TRUE(code == 53 || code == 58 || code == 59 || code == 66 || (code >= 80 && code <= 95)) << c.what << " " << color;
            EXPECT_GT(n, 0);
        }
        for (const vec_apt_lit_struct& l : vec_rwy_geo[g].vec_apt_lit)
            EXPECT_TRUE(std::isfinite(l.xyz[0]) && std::isfinite(l.xyz[1]) && std::isfinite(l.xyz[2])) << c.what;
    }
    rwy_spec flat;
    flat.width_m = 0.0f;
    EXPECT_TRUE(vec_rwy_geo[one_runway(flat)].vec_apt_lit.empty()) << "no strip, no lights";
}
