// Clamps and wraps, the random generator and its table, the constants, the region
// tests, the local-frame conversions (against an independent geocentric East-North-Up
// computation) and the quaternions (against composed single-axis rotations).
// Built for Skyvale and for Hullwright, whose blink level is always 1.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <limits>
#include <random>

#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/in_line.h"
#include "shell/lanes.h"
#include "shell/math_helpers.h"
#include "shell/platform/platform.h"
#include "shell/random.h"

// ---- clamps and wraps ---------------------------------------------------------

TEST(Clamps, BoundsRangesAndInterpolation)
{
    EXPECT_EQ(intlim(5, 10, 0), 10) << "the lower bound wins when the bounds cross";
    EXPECT_EQ(intlim(-3, 0, 9), 0);
    EXPECT_EQ(intlim(12, 0, 9), 9);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(fltlim(nan, 0, 1))) << "a NaN passes through";
    EXPECT_EQ(fltlim(-2, -1, 1), -1);
    EXPECT_EQ(intrange(3, 3, 5), 1);
    EXPECT_EQ(intrange(6, 3, 5), 0);
    EXPECT_EQ(fltrange(1.0f, 1.0f, 2.0f), 1);
    EXPECT_EQ(fltrange(2.0f, 1.0f, 2.0f), 1);
    EXPECT_EQ(fltrange(nan, 1.0f, 2.0f), 0);
    EXPECT_EQ(fltmax2(nan, 3.0f), 3.0f);
    EXPECT_EQ(fltmin2(nan, 3.0f), 3.0f);
    EXPECT_EQ(fltmax4(1, 7, -2, 3), 7);
    EXPECT_EQ(fltmin4(1, 7, -2, 3), -2);

    struct I { float x1, y1, x2, y2, x; int ex; float want; };
    const I cases[] = {
        {0, 0, 10, 100, 5, 0, 50},   {0, 0, 10, 100, 20, 0, 100}, {0, 0, 10, 100, 20, 1, 200},
        {0, 100, 10, 0, -5, 0, 100}, {3, 2, 3, 8, 99, 0, 5},      {15, 5, 30, 1, 0.02f, 0, 5},
        {0.5f, 1, 1, 0, 0.75f, 0, 0.5f},
    };
    for (const I& c : cases) EXPECT_FLOAT_EQ(interp(c.x1, c.y1, c.x2, c.y2, c.x, c.ex), c.want) << c.x;
}

// The rule as written: whole periods, one at a time.
template <class T> static T wrap_by_steps(T in, T lo, T hi)
{
    const T w = hi - lo;
    if (w == 0) return in;
    while (in < lo) in += w;
    while (in > hi) in -= w;
    return in;
}

// The flow angles' arc tangent is the C library's atan2f to the bit: over random bit
// patterns (zeros, subnormals, infinities, not-numbers), over the sizes flow speeds
// have, and at the edges of its shortcut.
TEST(Clamps, ArcTangentIsTheLibrarysToTheBit)
{
    auto same = [](float a, float b) {
        uint32_t ua, ub;
        memcpy(&ua, &a, 4);
        memcpy(&ub, &b, 4);
        return ua == ub || (std::isnan(a) && std::isnan(b));
    };
    const float inf = std::numeric_limits<float>::infinity(), big = std::numeric_limits<float>::max();
    const float tiny = std::numeric_limits<float>::denorm_min();
    const float edges[] = {0.0f, -0.0f, tiny, -tiny, 1e-38f, 1.0f, -1.0f, 3.0f, big, -big, inf, -inf, NAN};
    for (float y : edges)
        for (float x : edges) EXPECT_TRUE(same(fltatan2(y, x), atan2f(y, x))) << y << " " << x;
    std::mt19937 gen(2027);
    std::uniform_real_distribution<float> mant(0.5f, 1.0f);
    std::uniform_int_distribution<int> expo(-20, 20);
    int differ = 0;
    for (int k = 0; k < 2000000; k++) {
        float y, x;
        if (k % 2) {
            const uint32_t a = (uint32_t)gen(), b = (uint32_t)gen();
            memcpy(&y, &a, 4);
            memcpy(&x, &b, 4);
        } else {
            y = ldexpf(mant(gen), expo(gen)) * (k % 4 ? 1.0f : -1.0f);
            x = ldexpf(mant(gen), expo(gen));
        }
        if (!same(fltatan2(y, x), atan2f(y, x)) && differ++ < 5) ADD_FAILURE() << y << " " << x;
    }
    EXPECT_EQ(differ, 0);
}

// The four-lane helpers follow the scalar rules to the bit, lane by lane, over values
// with signed zeros, infinities and not-numbers; the two-instruction clamp wherever its
// bounds do not cross, and the full one also where they do.
TEST(Clamps, LanesFollowTheScalarRulesToTheBit)
{
    auto bits = [](float a) {
        uint32_t u;
        memcpy(&u, &a, 4);
        return u;
    };
    const float inf = std::numeric_limits<float>::infinity(), tiny = std::numeric_limits<float>::denorm_min();
    const float vals[] = {0.0f, -0.0f, tiny, -1.0f, 1.0f, 2.5f, -7.0f, 1e30f, inf, -inf, NAN, -NAN};
    const int n = (int)(sizeof vals / sizeof vals[0]);
    for (int a = 0; a < n; a++)
        for (int b = 0; b < n; b++) {
            const float x = vals[a], y = vals[b];
            const f4 X = f4{x, y, x, -y}, Y = f4{y, x, -x, y};
            const f4 mn = f4_min2(X, Y), mx = f4_max2(X, Y), ab = f4_abs(X);
            const i4 fin = f4_finite(X);
            for (int k = 0; k < LANES; k++) {
                EXPECT_EQ(bits(mn[k]), bits(fltmin2(X[k], Y[k]))) << X[k] << " " << Y[k];
                EXPECT_EQ(bits(mx[k]), bits(fltmax2(X[k], Y[k]))) << X[k] << " " << Y[k];
                EXPECT_EQ(bits(ab[k]), bits(fabsf(X[k]))) << X[k];
                EXPECT_EQ(fin[k] != 0, std::isfinite(X[k]) != 0) << X[k];
            }
            for (int c = 0; c < n; c++) {
                const f4 lo = f4_all(y), hi = f4_all(vals[c]), in = f4{x, -x, y, vals[c]};
                const f4 lim = f4_lim(in, lo, hi), clamp = f4_clamp(in, lo, hi);
                const bool crossed = y > vals[c];
                for (int k = 0; k < LANES; k++) {
                    EXPECT_EQ(bits(lim[k]), bits(fltlim(in[k], y, vals[c]))) << in[k] << " " << y << " " << vals[c];
                    if (!crossed) {
                        EXPECT_EQ(bits(clamp[k]), bits(fltlim(in[k], y, vals[c]))) << in[k] << " " << y << " " << vals[c];
                    }
                }
            }
        }
}

TEST(Clamps, WrapsKeepBoundsAndNeverHang)
{
    struct W { float in, lo, hi, want; };
    const W cases[] = {
        {360, 0, 360, 360}, {-10, 0, 360, 350}, {7.5f, 5, 5, 7.5f}, {725, 0, 360, 5},
        {-180, -180, 180, -180}, {180, -180, 180, 180}, {-190, -180, 180, 170}, {10, 360, 0, 10},
    };
    for (const W& c : cases) EXPECT_EQ(fltwrap(c.in, c.lo, c.hi), c.want) << c.in;
    EXPECT_EQ(dobwrap(540.0, -180.0, 180.0), 180.0);
    EXPECT_EQ(dobwrap(-180.0, -180.0, 180.0), -180.0);

    // ordinary values: exactly the step-by-step result
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-2000.0f, 2000.0f);
    for (int i = 0; i < 2000; i++) {
        const float v = u(rng);
        EXPECT_EQ(fltwrap(v, 0.0f, 360.0f), wrap_by_steps(v, 0.0f, 360.0f)) << v;
        EXPECT_EQ(fltwrap(v, -180.0f, 180.0f), wrap_by_steps(v, -180.0f, 180.0f)) << v;
        EXPECT_EQ(dobwrap((double)v * 1.1, -180.0, 180.0), (double)wrap_by_steps<long double>((double)v * 1.1, -180.0L, 180.0L));
    }
    // values that would take the step rule forever, or never end it
    for (float v : {1e30f, -1e30f, 3.4e38f}) {
        const float r = fltwrap(v, 0.0f, 360.0f);
        EXPECT_TRUE(r >= 0.0f && r <= 360.0f) << v;
    }
    EXPECT_EQ(fltwrap(std::numeric_limits<float>::quiet_NaN(), 0.0f, 360.0f), 0.0f);
    EXPECT_EQ(fltwrap(std::numeric_limits<float>::infinity(), -180.0f, 180.0f), -180.0f);
    EXPECT_EQ(dobwrap(-std::numeric_limits<double>::infinity(), -180.0, 180.0), -180.0);
    const double far = dobwrap(1e300, -180.0, 180.0);
    EXPECT_TRUE(far >= -180.0 && far <= 180.0);
}

// Plug-ins, packets and files hand these any float: every one gives a defined int.
TEST(Clamps, FloatsBecomeIntsForEveryInput)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct C { float in; int trunc, round; };
    const C cases[] = {
        {nan, 0, 0},
        {-nan, 0, 0},
        {inf, INT32_MAX, INT32_MAX},
        {-inf, INT32_MIN, INT32_MIN},
        {1e30f, INT32_MAX, INT32_MAX},
        {-1e30f, INT32_MIN, INT32_MIN},
        {2147483648.0f, INT32_MAX, INT32_MAX},         // 2^31, the first float past the top
        {2147483520.0f, 2147483520, 2147483520},       // the last float below it
        {-2147483648.0f, INT32_MIN, INT32_MIN},        // -2^31 itself fits
        {-2147483904.0f, INT32_MIN, INT32_MIN},        // the next float down does not
        {2.5f, 2, 3},
        {-2.5f, -2, -3},
        {-0.4f, 0, 0},
    };
    for (const C& c : cases) {
        EXPECT_EQ(inttrunc(c.in), c.trunc) << c.in;
        EXPECT_EQ(intround(c.in), c.round) << c.in;
    }
    EXPECT_EQ(intnear(INT32_MAX, 1), INT32_MAX);
    EXPECT_EQ(intnear(INT32_MIN, 1), INT32_MIN);
    EXPECT_EQ(intnear(INT32_MAX, 1000), INT32_MAX);   // 2,147,484,000 lies past the top
    EXPECT_EQ(intnear(1234, 100), 1200);
    EXPECT_EQ(intnear(-1250, 100), -1300);
}

// ---- random numbers -------------------------------------------------------------

// The sample generator of the C standard, written out here as the reference.
struct SampleRand {
    unsigned long next = 1;
    int operator()()
    {
        next = (next * 1103515245UL + 12345UL) & 0xFFFFFFFFUL;
        return (int)((next / 65536) % 32768);
    }
};

TEST(Random, TheGeneratorIsTheCStandardsSample)
{
    // a fresh process: the generator is in its initial state
    const int first[] = {16838, 5758, 10113, 17515, 31051};
    for (int v : first) EXPECT_EQ(RAND_next(), v);
    SampleRand ref;
    for (int i = 0; i < 5; i++) ref();
    for (int i = 0; i < 100000; i++) ASSERT_EQ(RAND_next(), ref()) << i;
}

TEST(Random, TheTableIsTheSameInEveryRun)
{
    for (int i = 0; i < 50; i++) RAND_next();   // draws before the fill change nothing
    RAND_fill_table(0);
    EXPECT_EQ(randrat[0], 16838.0f * 0.9999f / 32767.0f);
    EXPECT_NEAR(randrat[0], 0.513819, 1e-6);
    SampleRand ref;
    for (int i = 0; i < 10000; i++) {
        const float want = (float)ref() * 0.9999f / 32767.0f;
        ASSERT_EQ(randrat[i], want) << i;
        ASSERT_TRUE(randrat[i] >= 0.0f && randrat[i] <= 0.9999f);
    }
    std::vector<float> first(randrat, randrat + 10000);
    RAND_fill_table(0);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), randrat));

    EXPECT_EQ(flt_seedrand(10.0f, 20.0f, 17), 10.0f + 10.0f * randrat[17]);
    EXPECT_EQ(flt_seedrand(0.0f, 1.0f, 10017), randrat[17]);
    EXPECT_EQ(flt_seedrand(0.0f, 1.0f, -1), randrat[9999]) << "a negative seed wraps into the table";
    EXPECT_EQ(flt_seedrand(0.0f, 1.0f, INT_MIN), randrat[10000 + INT_MIN % 10000]);
    EXPECT_EQ(flt_seedrand(0.0f, 1.0f, INT_MAX), randrat[INT_MAX % 10000]);
}

static double fake_now;
static double fake_clock() { return fake_now; }

TEST(Random, TheSimulatorMovesOnByTheClock)
{
    // t = 100000 s: halved twice (two draws) to 25000, then 25000 mod 100 = 0 more
    fake_now = 100000.0;
    PLAT_set_clock(fake_clock);
    RAND_fill_table(1);
    SampleRand ref;
    for (int i = 0; i < 10002; i++) ref();
    EXPECT_EQ(RAND_next(), ref());
    // t = 1234.5 s: no halving, 34 draws
    fake_now = 1234.5;
    RAND_fill_table(1);
    SampleRand ref2;
    for (int i = 0; i < 10034; i++) ref2();
    EXPECT_EQ(RAND_next(), ref2());
    PLAT_set_clock(nullptr);
    EXPECT_EQ(flt_rand(5.0f, 5.0f), 5.0f);
}

// Flames and rotor discs drew from the flight's generator, so the flight depended on the view.
TEST(Random, DrawingHasAGeneratorOfItsOwn)
{
    RAND_fill_table(0);
    SampleRand flight, drawing;
    for (int i = 0; i < 10000; i++) flight();   // the table's draws
    for (int i = 0; i < 1000; i++) {
        ASSERT_EQ(RAND_draw(), drawing()) << "the same sample generator, from its initial state, draw " << i;
        if (i % 3 == 0) {
            ASSERT_EQ(RAND_next(), flight()) << "the flight's sequence unmoved by drawing, draw " << i;
        }
    }
    RAND_fill_table(0);
    EXPECT_EQ(RAND_draw(), 16838) << "seeded again with the table";
}

// ---- constants -------------------------------------------------------------------

TEST(Constants, SinglePrecisionValuesAsDerived)
{
    CON_set_defaults();
    EXPECT_EQ(con.g, 9.79827880859375f);
    EXPECT_EQ(con.pi, 3.1415927f);
    EXPECT_EQ(con.pim2, 6.2831855f);
    EXPECT_EQ(con.pid2, 1.5707964f);
    EXPECT_EQ(con.c, 299792448.0f) << "the nearest float";
    EXPECT_EQ(con.nmtomtrs, 1852.0f);
    EXPECT_EQ(con.radtodeg, 180.0f / con.pi);
    EXPECT_EQ(con.degtorad, 1.0f / con.radtodeg);
    EXPECT_EQ(con.ktstomsc, con.ktstofps * con.fttomtrs);
    EXPECT_EQ(con.rpmtorsc, con.degtorad * 6.0f);
    EXPECT_EQ(con.lbstontn, con.lbstokgs * con.g);
    EXPECT_NEAR(con.endtomed, 514.94, 0.01);

    // every inverse is 1 over the stored forward value
    float f[40];
    memcpy(f, reinterpret_cast<const char*>(&con) + offsetof(con_struct, lbstokgs), sizeof f);
    EXPECT_EQ(f[39], con.kgstolbh);
    for (int i = 0; i < 40; i += 2) EXPECT_EQ(f[i + 1], 1.0f / f[i]) << "pair " << i / 2;

    CON_set_planet(0);
    EXPECT_EQ(con.planet_deg_mtrs, 111120.0f);
    const con_struct earth = con;
    CON_set_planet(1);
    EXPECT_EQ(con.planet_rad, 3396200.0f);
    EXPECT_NEAR(con.planet_deg_mtrs, 59168.6, 0.05);
    EXPECT_EQ(con.sl_T_cel, -60.0f);
    CON_set_planet(0);
    EXPECT_EQ(memcmp(&con, &earth, sizeof con), 0) << "back on Earth every value returns";
}

TEST(Constants, UnitFactorsMatchTheSiValues)
{
    CON_set_defaults();
    // NIST SP 811 factors; those built on gravity use the program's own g
    const double lb = 0.45359237, ft = 0.3048, inHg = 3386.389, g = con.g;
    struct K { const char* name; float have; double want; };
    const K cases[] = {
        {"lbstokgs", con.lbstokgs, lb},
        {"fttomtrs", con.fttomtrs, ft},
        {"hptowatt", con.hptowatt, 745.69987},
        {"dgrtodgk", con.dgrtodgk, 5.0 / 9.0},
        {"degtorad", con.degtorad, M_PI / 180.0},
        {"ktstofps", con.ktstofps, 1852.0 / 3600.0 / ft},
        {"ktstomsc", con.ktstomsc, 1852.0 / 3600.0},
        {"rpmtorsc", con.rpmtorsc, 2.0 * M_PI / 60.0},
        {"fpmtomsc", con.fpmtomsc, ft / 60.0},
        {"nmtomtrs", con.nmtomtrs, 1852.0},
        {"sftosmtr", con.sftosmtr, ft * ft},
        {"lbstontn", con.lbstontn, lb * g},
        {"ftlbtonm", con.ftlbtonm, lb * g * ft},
        {"endtomed", con.endtomed, lb * g / (ft * ft * ft * ft)},
        {"enptomep", con.enptomep, lb * g / (ft * ft)},
        {"enItomtI", con.enItomtI, lb * ft * ft},
        {"nm_to_sm", con.nm_to_sm, 1852.0 / 1609.344},
        {"pasto_hg", con.pasto_hg, 1.0 / inHg},
        {"milto_hg", con.milto_hg, 100.0 / inHg},
        {"lbhtokgs", con.lbhtokgs, lb / 3600.0},
        {"lb_per_gallon_gas", con.lb_per_gallon_gas, 6.25},
        {"c", con.c, 299792458.0},
    };
    for (const K& k : cases) EXPECT_NEAR(k.have / k.want, 1.0, 1e-4) << k.name;
}

// ---- regions ----------------------------------------------------------------------

TEST(Regions, EdgesAreInside)
{
    env.lo_x = -100; env.hi_x = 100; env.lo_z = -50; env.hi_z = 50;
    EXPECT_EQ(ret_xz_inreg(-100, 50), 1);
    EXPECT_EQ(ret_xz_inreg(100, -50), 1);
    EXPECT_EQ(ret_xz_inreg(100.01f, 0), 0);
    EXPECT_EQ(ret_xz_inreg(0, -50.01f), 0);
    env.lat_sou = 33; env.lon_wes = -119;
    for (int planet : {0, 1}) {
        env.planet = planet;
        const float top = 33.0f + (planet ? 5 : 2), east = -119.0f + (planet ? 6 : 3);
        EXPECT_EQ(ret_latlon_inreg(33, -119), 1) << planet;
        EXPECT_EQ(ret_latlon_inreg(top, east), 1) << planet;
        EXPECT_EQ(ret_latlon_inreg(top + 0.01f, east), 0) << planet;
        EXPECT_EQ(ret_latlon_inreg(33, east + 0.01f), 0) << planet;
    }
    env.planet = 0;
}

TEST(Regions, ClockwiseEdgesAgreeWithTheCrossProduct)
{
    // A clockwise polygon seen from above with north up (x east, z south): its inside
    // is on the right of every edge, where the cross product (edge x point) is positive.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-3.0f, 3.0f);
    for (int poly = 0; poly < 20; poly++) {
        const int n = 3 + poly % 6;
        const float rot = 0.37f * poly, cx = u(rng), cz = u(rng);
        std::vector<float> xs(n), zs(n);
        for (int k = 0; k < n; k++) {   // increasing angle from east toward south: clockwise from above
            xs[k] = cx + 2.0f * cosf(rot + 2.0f * (float)M_PI * k / n);
            zs[k] = cz + 2.0f * sinf(rot + 2.0f * (float)M_PI * k / n);
        }
        for (int t = 0; t < 200; t++) {
            const float px = cx + u(rng), pz = cz + u(rng);
            bool inside = true, near_edge = false;
            int all = 1;
            for (int k = 0; k < n; k++) {
                const float x1 = xs[k], z1 = zs[k], x2 = xs[(k + 1) % n], z2 = zs[(k + 1) % n];
                const float cross = (x2 - x1) * (pz - z1) - (z2 - z1) * (px - x1);
                const float len = hypotf(x2 - x1, z2 - z1);
                if (fabsf(cross) / len < 1e-3f) near_edge = true;
                inside = inside && cross > 0.0f;
                all &= inside_cw_reg(x1, z1, x2, z2, px, pz, 0.0f);
            }
            if (!near_edge) {
                EXPECT_EQ(all, inside ? 1 : 0) << poly << " " << px << "," << pz;
            }
        }
    }
    // a square: the widened edge lets a point through, the edge itself does not
    EXPECT_EQ(inside_cw_reg(1, -1, 1, 1, 1.0f, 0, 0), 0);
    EXPECT_EQ(inside_cw_reg(1, -1, 1, 1, 1.5f, 0, 1), 1);
    EXPECT_EQ(inside_cw_reg(-1, -1, 1, -1, 0, -1.5f, 1), 1);
    EXPECT_EQ(inside_cw_reg(2, 2, 2, 2, 0, 0, 10), 0) << "an edge of no length";
}

// ---- the local frame ---------------------------------------------------------------

// Geocentric coordinates on the sphere, then East-North-Up about the region's centre:
// the textbook transformation, independent of the code under test.
static void enu_reference(double lat, double lon, double ele, double lat0, double lon0, double R, double* x, double* y,
                          double* z)
{
    const double d = M_PI / 180.0;
    const double p = lat * d, l = lon * d, p0 = lat0 * d, l0 = lon0 * d, r = R + ele;
    const double X = r * cos(p) * cos(l) - R * cos(p0) * cos(l0);
    const double Y = r * cos(p) * sin(l) - R * cos(p0) * sin(l0);
    const double Z = r * sin(p) - R * sin(p0);
    const double e = -sin(l0) * X + cos(l0) * Y;
    const double n = -sin(p0) * cos(l0) * X - sin(p0) * sin(l0) * Y + cos(p0) * Z;
    const double u = cos(p0) * cos(l0) * X + cos(p0) * sin(l0) * Y + sin(p0) * Z;
    *x = e;
    *y = u;
    *z = -n;
}

class LocalFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        CON_set_defaults();
        CON_set_planet(0);
        env.planet = 0;
        env.lat_sou = 33;
        env.lon_wes = -119;   // centre 34, -117.5
    }
};

TEST_F(LocalFrame, TheCentreIsTheOriginAndAxesPointEastUpSouth)
{
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, 34.0, -117.5, 0.0);
    EXPECT_NEAR(x, 0, 1e-6);
    EXPECT_NEAR(y, 0, 1e-6);
    EXPECT_NEAR(z, 0, 1e-6);
    xdob_xyz_with_latlonel(&x, &y, &z, 34.0, -117.5, 1.0);
    EXPECT_NEAR(y, 1.0, 1e-6);
    xdob_xyz_with_latlonel(&x, &y, &z, 34.01, -117.5, 0.0);
    EXPECT_LT(z, -1000.0) << "north is -z";
    xdob_xyz_with_latlonel(&x, &y, &z, 34.0, -117.49, 0.0);
    EXPECT_GT(x, 900.0) << "east is +x";
    EXPECT_FLOAT_EQ(z_north_os(40.0f, -117.5f), 0.0f);
    EXPECT_NEAR(z_north_os(30.0f, -118.5f), 0.5f, 1e-5) << "(reference lon - lon) x sin(lat)";
}

TEST_F(LocalFrame, RoundTripsAndAgreesWithGeocentricEastNorthUp)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> dl(-6.0, 6.0), de(-500.0, 30000.0);
    for (int planet : {0, 1}) {
        env.planet = planet;
        CON_set_planet(planet);
        const double lat0 = 33.0 + (planet ? 2.5 : 1.0), lon0 = -119.0 + (planet ? 3.0 : 1.5);
        for (int i = 0; i < 300; i++) {
            const double lat = lat0 + dl(rng), lon = lon0 + dl(rng), ele = de(rng);
            double x, y, z, rx, ry, rz;
            xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, ele);
            enu_reference(lat, lon, ele, lat0, lon0, con.planet_rad, &rx, &ry, &rz);
            ASSERT_NEAR(x, rx, 1e-5);
            ASSERT_NEAR(y, ry, 1e-5);
            ASSERT_NEAR(z, rz, 1e-5);
            double la, lo, el;
            xdob_latlonel_with_xyz(&la, &lo, &el, x, y, z);
            ASSERT_NEAR(la, lat, 1e-10);
            ASSERT_NEAR(lo, lon, 1e-10);
            ASSERT_NEAR(el, ele, 1e-6);
            float fx, fy, fz, fa, fo, fe;
            xyz_with_latlonel(&fx, &fy, &fz, lat, lon, ele);
            EXPECT_EQ(fx, (float)x);
            EXPECT_EQ(fz, (float)z);
            latlonel_with_xyz(&fa, &fo, &fe, x, y, z);
            EXPECT_EQ(fa, (float)la);
            EXPECT_EQ(fo, (float)lo);
        }
    }
}

TEST_F(LocalFrame, LongitudesWrapAcrossTheDateLine)
{
    env.lon_wes = 178;   // centre 179.5
    double x, y, z, la, lo, el;
    xdob_xyz_with_latlonel(&x, &y, &z, 34.0, -179.5, 0.0);
    EXPECT_GT(x, 50000.0) << "one degree east of the centre";
    xdob_latlonel_with_xyz(&la, &lo, &el, x, y, z);
    EXPECT_NEAR(lo, -179.5, 1e-9);
    // straight above the pole: a defined answer, no NaN
    env.lat_sou = 88;
    xdob_latlonel_with_xyz(&la, &lo, &el, 0.0, 1e9, 0.0);
    EXPECT_FALSE(std::isnan(la) || std::isnan(lo) || std::isnan(el));
}

// ---- quaternions -----------------------------------------------------------------------

static void expect_quat(const float* q, double w, double x, double y, double z, double tol = 1e-6)
{
    EXPECT_NEAR(q[0], w, tol);
    EXPECT_NEAR(q[1], x, tol);
    EXPECT_NEAR(q[2], y, tol);
    EXPECT_NEAR(q[3], z, tol);
}

TEST(Quaternions, ReferenceCases)
{
    float q[4], psi, the, phi;
    init_quaternion(0, 0, 0, q);
    expect_quat(q, 1, 0, 0, 0, 0);
    quat_to_euler(q, &psi, &the, &phi);
    EXPECT_EQ(psi, 0.0f);
    EXPECT_EQ(the, 0.0f);
    EXPECT_EQ(phi, 0.0f);
    expect_quat(q, 1, 0, 0, 0, 0);

    float two[4] = {2, 0, 0, 0};
    quat_to_euler(two, &psi, &the, &phi);
    EXPECT_EQ(psi + the + phi, 0.0f);
    expect_quat(two, 1, 0, 0, 0, 0);

    init_quaternion(90, 0, 0, q);
    expect_quat(q, cos(M_PI / 4), 0, 0, sin(M_PI / 4));
    init_quaternion(-90, 0, 0, q);
    quat_to_euler(q, &psi, &the, &phi);
    EXPECT_NEAR(psi, 270.0f, 1e-4);

    float zero[4] = {0, 0, 0, 0};
    quat_to_euler(zero, &psi, &the, &phi);
    expect_quat(zero, 1, 0, 0, 0, 0);
}

TEST(Quaternions, AnglesRoundTripAndComposeAxisByAxis)
{
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> h(0.0f, 359.0f), p(-85.0f, 85.0f), r(-179.0f, 179.0f);
    for (int i = 0; i < 300; i++) {
        const float psi = h(rng), the = p(rng), phi = r(rng);
        float q[4];
        init_quaternion(psi, the, phi, q);
        // heading, then pitch, then roll: the product of the single-axis rotations
        float qh[4], qp[4], qr[4], t[4], c[4];
        init_quaternion(psi, 0, 0, qh);
        init_quaternion(0, the, 0, qp);
        init_quaternion(0, 0, phi, qr);
        mul_quat(qh, qp, t);
        mul_quat(t, qr, c);
        expect_quat(q, c[0], c[1], c[2], c[3], 2e-6);

        float big[4] = {3 * q[0], 3 * q[1], 3 * q[2], 3 * q[3]};   // a drifted length
        float a, b, d;
        quat_to_euler(big, &a, &b, &d);
        EXPECT_NEAR(a, psi, 2e-3);
        EXPECT_NEAR(b, the, 2e-3);
        EXPECT_NEAR(d, phi, 2e-3);
    }
    // the product may be written over either operand
    float a[4], b[4], want[4];
    init_quaternion(30, 10, 5, a);
    init_quaternion(-20, 40, 60, b);
    mul_quat(a, b, want);
    float a2[4] = {a[0], a[1], a[2], a[3]};
    mul_quat(a2, b, a2);
    expect_quat(a2, want[0], want[1], want[2], want[3], 0);
    mul_quat(a, b, b);
    expect_quat(b, want[0], want[1], want[2], want[3], 0);
}

TEST(Quaternions, RotationTurnsBodyAxesIntoTheLocalFrame)
{
    struct R { float psi, the, phi, x, y, z, wx, wy, wz; };
    const float s30 = 0.5f, c30 = 0.8660254f;
    const R cases[] = {
        {90, 0, 0, 0, 0, -1, 1, 0, 0},        // nose north, heading 90: nose east
        {180, 0, 0, 1, 0, 0, -1, 0, 0},       // right wing east, heading 180: west
        {0, 30, 0, 0, 0, -1, 0, s30, -c30},   // pitch up: the nose rises
        {0, 0, 90, 1, 0, 0, 0, -1, 0},        // roll right 90: the right wing points down
        {90, 30, 0, 0, 0, -1, c30, s30, 0},
    };
    for (const R& c : cases) {
        float q[4], x, y, z;
        init_quaternion(c.psi, c.the, c.phi, q);
        rot_quat(q, c.x, c.y, c.z, &x, &y, &z);
        EXPECT_NEAR(x, c.wx, 1e-5) << c.psi << " " << c.the << " " << c.phi;
        EXPECT_NEAR(y, c.wy, 1e-5) << c.psi << " " << c.the << " " << c.phi;
        EXPECT_NEAR(z, c.wz, 1e-5) << c.psi << " " << c.the << " " << c.phi;
    }
}

// ---- display helpers --------------------------------------------------------------

TEST(DisplayHelpers, DecimalsTimesAndLimits)
{
    struct D { float x; int want; };
    for (const D& d : {D{10000, 0}, D{5000, 1}, D{500, 2}, D{-50, 3}, D{5, 4}, D{9.9f, 4}, D{99.95f, 2}}) {
        EXPECT_EQ(dec_needed(d.x), d.want) << d.x;
    }
    int h, m;
    sec_to_hrs_min(3725.9f, &h, &m);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(m, 2);
    sec_to_hrs_min(-3725.9f, &h, &m);
    EXPECT_EQ(h, -1);
    EXPECT_EQ(m, -2);
    sec_to_hrs_min(std::numeric_limits<float>::quiet_NaN(), &h, &m);
    EXPECT_EQ(h + m, 0);
    sec_to_hrs_min(1e30f, &h, &m);
    EXPECT_GT(h, 0);
    EXPECT_EQ(check_nan(1e10f), 1);
    EXPECT_EQ(check_nan(9.9e9f), 0);
    EXPECT_EQ(check_nan(-1e10f), 1);
    EXPECT_EQ(check_nan(std::numeric_limits<float>::quiet_NaN()), 1);
    EXPECT_EQ(check_nan(std::numeric_limits<float>::infinity()), 1);

    mnw.totl_time = 0.0f;
    if (APP_KIND == PROG_HULLWRIGHT) {
        EXPECT_EQ(pulse(0.0f), 1.0f);
        EXPECT_EQ(pulse(1.0f), 1.0f);
    } else {
        EXPECT_FLOAT_EQ(pulse(0.0f), 0.5f);
        EXPECT_NEAR(pulse((float)M_PI / 8), 1.0f, 1e-6);
        mnw.totl_time = (float)M_PI / 2;   // one period later
        EXPECT_NEAR(pulse((float)M_PI / 8), 1.0f, 1e-5);
    }
}
