// Runway strips built from airport records made in code: piece counts and textures of
// every marking kind and surface, the strip's place against its corners, the KSBD
// runway we ship, and the point-on-runway test.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "screens/runway_outline.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "tests/world/nav_fixture.h"
#include "tests/world/runway_fixture.h"
#include "world/runway_geo.h"

static std::vector<int> texes(int geo)
{
    std::vector<int> t;
    for (const vec_rwy_pol_struct& p : vec_rwy_geo[geo].vec_rwy_pol) t.push_back(p.tex);
    return t;
}

static const std::vector<int>& strip_of(const rwy_spec& s)
{
    RWY_region();
    const int a = RWY_airport();
    RWY_add(a, s);
    RWY_build(a);
    static std::vector<int> t;
    t = texes(0);
    return t;
}

static float dist(const float* a, const float* b) { return hypotf(a[0] - b[0], a[2] - b[2]); }

TEST(RunwayGeo, MarkingPiecesOfAPavedRunway)
{
    struct Case {
        const char* what;
        rwy_spec s;
        int pieces;                                   // m
        std::vector<std::pair<int, int>> at;          // piece, texture (negative piece: from the end, -1 last piece)
    };
    rwy_spec base;                                    // 3000 x 60 m asphalt, kind 3, "09x"
    rwy_spec narrow = base;
    narrow.width_m = 45.0f;
    rwy_spec r27 = base;
    r27.des = "27x";
    rwy_spec l09 = base;
    l09.des = "09L";
    rwy_spec conc = base;
    conc.surf = 163;
    rwy_spec k2 = base;
    k2.markings = 2;
    rwy_spec k1 = base;
    k1.markings = 1;
    const Case cases[] = {
        {"kind 3, 60 m", base, 54, {{0, 62}, {1, 70}, {2, 88}, {3, 144}, {4, 152}, {6, 146}, {8, 150}, {10, 150},
                                    {12, 148}, {14, 148}, {5, 162}, {20, 162}, {-1, 62}, {-2, 70}, {-3, 124},
                                    {-4, 144}, {-5, 152}}},
        {"kind 3, 45 m", narrow, 71, {{0, 60}, {-1, 60}}},
        {"27x", r27, 54, {{1, 70}, {2, 124}, {-2, 70}, {-3, 88}}},
        {"09L", l09, 54, {{1, 64}, {-2, 68}}},
        {"concrete", conc, 54, {{0, 63}, {1, 71}, {2, 89}, {3, 145}, {20, 163}}},
        {"kind 2", k2, 54, {{0, 60}, {3, 144}, {4, 162}, {6, 146}, {8, 162}}},
        {"kind 1", k1, 54, {{0, 58}, {1, 70}, {2, 88}, {3, 162}, {6, 162}}},
    };
    for (const Case& c : cases) {
        const std::vector<int>& t = strip_of(c.s);
        ASSERT_EQ((int)t.size(), c.pieces + 1) << c.what;
        for (auto [i, tex] : c.at) EXPECT_EQ(t[i >= 0 ? i : c.pieces + i], tex) << c.what << " piece " << i;
    }
}

TEST(RunwayGeo, UnpavedTaxiwaysAndHelipads)
{
    rwy_spec grass;
    grass.surf = 164;
    std::vector<int> t = strip_of(grass);
    EXPECT_EQ(vec_apt[0].rwy[0].markings, 0) << "no markings on grass";
    ASSERT_EQ(t.size(), 51u);
    EXPECT_EQ(t[0], 172);
    EXPECT_EQ(t[49], 172);
    for (int i = 1; i < 49; i++) EXPECT_EQ(t[i], 164) << i;

    rwy_spec twy;
    twy.des = "xxx";
    twy.width_m = 20.0f;
    twy.len_m = 300.0f;
    t = strip_of(twy);
    EXPECT_EQ(vec_apt[0].rwy[0].markings, 0);
    ASSERT_EQ(t.size(), 16u);
    for (int x : t) EXPECT_EQ(x, 156);

    rwy_spec heli;
    heli.des = "H1x";
    heli.len_m = heli.width_m = 15.0f;
    heli.surf = 168;
    t = strip_of(heli);
    EXPECT_EQ(t, std::vector<int>({168, 168})) << "one piece on asphalt";
    heli.surf = 170;
    t = strip_of(heli);
    EXPECT_EQ(t.size(), 4u) << "three pieces on grass";
    EXPECT_EQ(t[0], 170);
}

TEST(RunwayGeo, BlastPadsAndDisplacedThresholds)
{
    rwy_spec s;
    s.blast_ft = 7.0;                       // 2.1 m: rounds to no piece, still gets one,
                                            // and the threshold bar moves past it
    std::vector<int> t = strip_of(s);
    EXPECT_EQ(t[0], 50);
    EXPECT_EQ(t[1], 62);

    s.blast_ft = 0.0;
    s.disp_ft = 10.0;                       // 3 m of displaced threshold
    t = strip_of(s);
    EXPECT_EQ(t[0], 56) << "one displaced piece: the arrow against the threshold";
    EXPECT_EQ(t[1], 62) << "the threshold bar follows it";

    s.disp_ft = 1000.0250;                  // 304.8 m at end 0, 76.2 m at end 1
    t = strip_of(s);
    EXPECT_EQ(std::vector<int>(t.begin(), t.begin() + 6), std::vector<int>({52, 54, 54, 54, 56, 62}));
    const int m = (int)t.size() - 1;
    EXPECT_EQ(t[m - 2], 62);
    EXPECT_EQ(t[m - 1], 56) << "end 1's 76 m round to one piece";

    s.disp_ft = 0.0;
    s.blast_ft = 500.0500;                  // 152.4 m pads at both ends
    t = strip_of(s);
    EXPECT_EQ(t[0], 50);
    EXPECT_EQ(t[1], 50);
    EXPECT_EQ(t[3], 62);
}

TEST(RunwayGeo, TheStripEndsOnItsCornersForEveryMarkingKind)
{
    for (int mk : {0, 1, 2, 3})
        for (double blast : {0.0, 200.0300, 30000.0}) {   // the last: pads far longer than the runway
            rwy_spec s;
            s.markings = mk;
            s.psi = 33.0f;
            s.lon = -116.2f;                // a degree east of the reference meridian
            s.blast_ft = blast;
            strip_of(s);
            float lat[4], lon[4], ele[4];
            plot_build_rwy(0, 0, lat, lon, ele, 0);
            const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[0].vec_rwy_pol;
            for (int k = 0; k < 2; k++) {
                float c0[3], c2[3];
                xyz_with_latlonel(&c0[0], &c0[1], &c0[2], lat[k], lon[k], vec_apt[0].h);
                xyz_with_latlonel(&c2[0], &c2[1], &c2[2], lat[k + 2], lon[k + 2], vec_apt[0].h);
                EXPECT_LT(dist(pol.front().xyz[k], c0), 0.05f) << "kind " << mk << " blast " << blast;
                EXPECT_LT(dist(pol.back().xyz[k], c2), 0.05f) << "kind " << mk << " blast " << blast;
            }
        }
}

TEST(RunwayGeo, DesignatorsAndOddSizes)
{
    struct Case { const char* des; int end0, end1; };
    // number textures 70 + 2k: "99L" wraps to 27, "AB" and "H" have no digits and give 36
    const Case cases[] = {{"99L", 124, 88}, {"AB", 142, 106}, {"36x", 142, 106}, {"01R", 72, 108}, {"H", 142, 106}};
    for (const Case& c : cases) {
        rwy_spec s;
        s.des = c.des;
        const std::vector<int>& t = strip_of(s);
        EXPECT_EQ(t[2], c.end0) << c.des;
        EXPECT_EQ(t[t.size() - 4], c.end1) << c.des;
        for (int x : t) EXPECT_TRUE(x >= 50 && x <= 163) << c.des << " texture " << x;
    }
    rwy_spec tiny;                          // a 1 ft runway: three pieces and its markings
    tiny.len_m = 0.3048f;
    EXPECT_EQ(strip_of(tiny).size(), 8u);
    rwy_spec flat;                          // the editor's zero width never reaches here in metres
    flat.width_m = 0.0f;
    EXPECT_TRUE(strip_of(flat).empty());
    EXPECT_EQ(vec_rwy_geo.size(), 1u) << "the entry is still there, so geo_ind stays in step";
    EXPECT_TRUE(vec_rwy_geo[0].vec_apt_lit.empty());
    EXPECT_EQ(in_runway(0, -1, 1, 0.0f, 0.0f), 0);
}

// A runway ten million feet long and one wide built ten million cross sections.
TEST(RunwayGeo, ARunwayPastTheBoundsGetsNoStripAndNoLights)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { const char* what; float len_m, width_m; double blast_ft; float lat; };
    const Case cases[] = {
        {"ten million feet by one", 3.048e6f, 0.3048f, 0.0, 34.0954f},
        {"a NaN length", nan, 60.0f, 0.0, 34.0954f},
        {"a blast pad of a billion feet", 3000.0f, 60.0f, 1e9, 34.0954f},
        {"a NaN latitude", 3000.0f, 60.0f, 0.0, nan},
    };
    for (const Case& c : cases) {
        rwy_spec s;
        s.len_m = c.len_m;
        s.width_m = c.width_m;
        s.blast_ft = c.blast_ft;
        s.lat = c.lat;
        s.code = 358358;
        EXPECT_TRUE(strip_of(s).empty()) << c.what;
        ASSERT_EQ(vec_rwy_geo.size(), 1u) << c.what;
        EXPECT_TRUE(vec_rwy_geo[0].vec_apt_lit.empty()) << c.what;
    }
    rwy_spec at_bounds;                     // 60,000 by 30 ft: 2,000 square pieces and the markings
    at_bounds.len_m = 60000.0f * 0.3048f;
    at_bounds.width_m = 30.0f * 0.3048f;
    at_bounds.code = 358358;
    EXPECT_EQ(strip_of(at_bounds).size(), 2005u);
    EXPECT_FALSE(vec_rwy_geo[0].vec_apt_lit.empty());
}

// The outline of the strips and the map was checked only against the strips built from it.
TEST(RunwayGeo, OutlineCornersOfAnAsymmetricBlastPadInTheirOrder)
{
    RWY_region();
    const int a = RWY_airport(350.0f);
    rwy_spec s;                             // at the reference point, heading east
    s.psi = 90.0f;
    s.len_m = 3000.0f;
    s.width_m = 60.0f;
    s.blast_ft = 150.25;                    // 150 ft at end 0, 2,500 ft at end 1
    RWY_add(a, s);
    float lat[4], lon[4], ele[4];
    plot_build_rwy(a, 0, lat, lon, ele, 0);

    // Each corner from the centre on the sphere: east along the runway, north to the left.
    const double R = 6378145.0 + 350.0, d2r = M_PI / 180.0;
    const double e0 = -(1500.0 + 150 * 0.3048), e1 = 1500.0 + 2500 * 0.3048;
    const struct { const char* what; double east, north; } want[4] = {
        {"0: end 0, left", e0, 30}, {"1: end 0, right", e0, -30}, {"2: end 1, left", e1, 30}, {"3: end 1, right", e1, -30}};
    const double la0 = s.lat * d2r, lo0 = s.lon * d2r;
    for (int k = 0; k < 4; k++) {
        const double d = hypot(want[k].east, want[k].north) / R, brg = atan2(want[k].east, want[k].north);
        const double la = asin(sin(la0) * cos(d) + cos(la0) * sin(d) * cos(brg));
        const double lo = lo0 + atan2(sin(brg) * sin(d) * cos(la0), cos(d) - sin(la0) * sin(la));
        EXPECT_NEAR(lat[k], la / d2r, 1.5 / 111000.0) << want[k].what;     // about a metre, a float's degrees
        EXPECT_NEAR(lon[k], lo / d2r, 1.5 / 92000.0) << want[k].what;
        EXPECT_NEAR(ele[k], 350.0, 1.0) << want[k].what;
    }
}

TEST(RunwayGeo, InRunwaySkipsItsOwnStripAndWidensByFiveMetres)
{
    RWY_region();
    const int a = RWY_airport();
    rwy_spec s;
    s.psi = 0.0f;                           // north at the reference meridian: edges at x = +-30
    s.lon = -117.2349f;
    RWY_add(a, s);
    rwy_spec t = s;
    t.des = "xxx";
    t.psi = 90.0f;
    t.len_m = 500.0f;
    t.width_m = 20.0f;
    t.lat = s.lat + 0.01f;                  // 1.1 km north, crossing east-west
    RWY_add(a, t);
    RWY_build(a);
    const v3 c = RWY_local(s.lat, s.lon, vec_apt[a].h);
    const v3 ct = RWY_local(t.lat, t.lon, vec_apt[a].h);
    struct Case { float x, z; int skip, twy, want; const char* what; };
    const Case cases[] = {
        {0, 0, -1, 0, 1, "the centre"},
        {34, 0, -1, 0, 1, "4 m outside the edge"},
        {-34, 0, -1, 0, 1, "4 m outside the other edge"},
        {36, 0, -1, 0, 0, "6 m outside"},
        {0, 1504, -1, 0, 1, "4 m beyond end 0"},
        {0, -1506, -1, 0, 0, "6 m beyond end 1"},
        {0, 0, 0, 0, 0, "its own strip skipped"},
        {200, (float)(ct.z - c.z), -1, 0, 0, "the taxiway without taxiways"},
        {200, (float)(ct.z - c.z), -1, 1, 1, "the taxiway with them"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(in_runway(a, k.skip, k.twy, (float)c.x + k.x, (float)c.z + k.z), k.want) << k.what;

    vec_apt[a].rwy[0].geo_ind = vec_apt[a].rwy[1].geo_ind = -1;   // an airport past the 300 built
    EXPECT_EQ(in_runway(a, 5, 1, (float)c.x, (float)c.z), 0);
    EXPECT_EQ(in_runway(99, -1, 1, 0.0f, 0.0f), 0) << "no such airport";
}

TEST(RunwayGeo, KsbdRunwayAsShipped)
{
    NavFolder f;
    RWY_region();
    const int a = RWY_load_ksbd();
    ASSERT_GE(a, 0);
    const vec_rwy_struct& r = vec_apt[a].rwy[0];
    ASSERT_STREQ(r.num_str, "06x");
    const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[r.geo_ind].vec_rwy_pol;
    // 10,001 x 200 ft concrete, 200 ft blast pads: 52 nearly square pieces, kind 3
    ASSERT_EQ(pol.size(), 57u);
    const std::vector<int> t = texes(r.geo_ind);
    EXPECT_EQ(t[0], 51);
    EXPECT_EQ(t[1], 63);
    EXPECT_EQ(t[2], 71);
    EXPECT_EQ(t[3], 83) << "06";
    EXPECT_EQ(t[52], 119) << "24";
    EXPECT_EQ(t[54], 63);
    EXPECT_EQ(t[55], 51);

    // Ends 3048 m + two 61 m pads apart, 61 m wide, along 70 degrees true at the centre.
    const float* F0 = pol.front().xyz[0];
    const float* F1 = pol.front().xyz[1];
    const float* L0 = pol.back().xyz[0];
    const float* L1 = pol.back().xyz[1];
    EXPECT_NEAR(dist(F0, F1), 60.96f, 1.0f);   // corners in float degrees: half a metre each
    const float mF[3] = {(F0[0] + F1[0]) / 2, 0, (F0[2] + F1[2]) / 2}, mL[3] = {(L0[0] + L1[0]) / 2, 0, (L0[2] + L1[2]) / 2};
    EXPECT_NEAR(dist(mF, mL), 3048.3f + 2 * 60.96f, 1.0f);
    const v3 c = RWY_local(r.lat, r.lon, vec_apt[a].h);
    EXPECT_NEAR((mF[0] + mL[0]) / 2, c.x, 0.6);
    EXPECT_NEAR((mF[2] + mL[2]) / 2, c.z, 0.6);
    // The heading measured on the sphere: end 1 lies along 70 degrees true from end 0.
    double la0, lo0, e0, la1, lo1, e1;
    xdob_latlonel_with_xyz(&la0, &lo0, &e0, mF[0], c.y, mF[2]);
    xdob_latlonel_with_xyz(&la1, &lo1, &e1, mL[0], c.y, mL[2]);
    const double d2r = M_PI / 180.0;
    const double brg = atan2(sin((lo1 - lo0) * d2r) * cos(la1 * d2r),
                             cos(la0 * d2r) * sin(la1 * d2r) - sin(la0 * d2r) * cos(la1 * d2r) * cos((lo1 - lo0) * d2r)) / d2r;
    EXPECT_NEAR(brg, 70.0, 0.05);
    EXPECT_NEAR(pol.front().xyz[0][1], c.y, 0.5) << "at the airport's elevation";
}
