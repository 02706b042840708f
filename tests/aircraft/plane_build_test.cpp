// The aircraft build on small aircraft set straight into slot 0 in working units: the
// efficiency table, joined planforms, biplanes, ducted discs, stall-speed caps, the
// downwash map and strengths, prop-wash rings, body areas, engine masses and inertia.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include "aircraft/oswald.h"
#include "aircraft/plane_build.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "tests/aircraft/acf_fixture.h"
#include "tests/flightmodel/fm_fixture.h"

namespace {

static const float e_table[5][3][6][8] = {
#include "tools/oswald_table.inc"
};
static const float ASPEC[5] = {1, 5, 10, 25, 60}, WASHO[3] = {0, 2, 5}, SWEEP[6] = {-40, -25, 0, 25, 40, 70};
static const float TAPER[8] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.7f, 1.0f};

struct Build : testing::Test {
    FM_capture cap;
    veh_struct& v = veh[0];
    void SetUp() override
    {
        memset(veh, 0, sizeof veh);
        memset(flt, 0, sizeof flt);
        CON_set_defaults();
        CON_set_planet(0);
        for (int k = 0; k < VEH_PARTS; k++) snprintf(mnw.text[820 + k], sizeof mnw.text[0], "part %d", k);
        v.m_empty = 700.0f;
        v.m_max = 1000.0f;
    }
    // a flat surface part k (8-43) with its root quarter chord at (x, y, z), metres
    void surface(int k, float x, float y, float z, float semilen, float cr, float ct, int els, float dihed = 0.0f)
    {
        v.part_eq[k] = 1;
        v.els[k] = els;
        v.Xarm[k] = x;
        v.Yarm[k] = y;
        v.Zarm[k] = z;
        v.semilen_SEG[k] = semilen;
        v.Croot[k] = cr;
        v.Ctip[k] = ct;
        v.dihed1[k] = dihed;
        v.lat_sign[k] = k % 2 == 0 ? -1.0f : 1.0f;   // even parts are left
        for (int e = 0; e < els; e++) {
            const float c = cr + (ct - cr) * (e + 0.5f) / els;
            v.s[k][e] = semilen / els * c;
            v.mac[k][e] = c;
        }
        for (int rt = 0; rt < 2; rt++)
            for (int re = 0; re < 2; re++) v.afl[k].almax[rt][re] = 15.0f;
    }
    // one piston engine turning disc 0 of radius R with els blade elements
    void disc(float R, int els, float sweep_deg = 0.0f)
    {
        v.num_engines = v.num_thrustpoints = 1;
        v.engn_type[0] = 1;
        v.els[0] = els;
        v.semilen_SEG[0] = R;
        v.Croot[0] = 0.2f;
        v.Ctip[0] = 0.1f;
        v.num_blades[0] = 2.0f;
        v.rotor_mi_rat = 1.0f;
        v.afl[0].t_rat[0] = 0.12f;
        v.afl[0].t_rat[1] = 0.08f;
        for (int e = 0; e < els; e++) v.bladesweep[0][e] = sweep_deg;
    }
    void build()
    {
        PLN_build_wing_elements(0);
        PLN_build_masses(0);
    }
    bool reported(const std::string& s) { return cap.cyc_text().find(s) != std::string::npos; }
};

// Every reference point of the efficiency table is in the generated table and returned
// at its grid point; every entry lies in its aspect ratio's reference range.
TEST(Oswald, TableHoldsTheReferencePointsAndRanges)
{
    static const float plane[5][8] = {{0.972f, 0.982f, 0.983f, 0.983f, 0.983f, 0.983f, 0.983f, 0.983f},
                                      {0.911f, 0.968f, 0.984f, 0.991f, 0.994f, 0.994f, 0.993f, 0.986f},
                                      {0.864f, 0.947f, 0.978f, 0.991f, 0.996f, 0.995f, 0.986f, 0.964f},
                                      {0.805f, 0.908f, 0.958f, 0.978f, 0.982f, 0.975f, 0.947f, 0.893f},
                                      {0.766f, 0.878f, 0.935f, 0.954f, 0.951f, 0.934f, 0.882f, 0.801f}};
    static const float sweep_w0[6] = {0.938f, 0.973f, 0.996f, 0.988f, 0.971f, 0.909f};
    static const float sweep_w5[6] = {0.816f, 0.880f, 0.949f, 0.983f, 0.991f, 0.966f};
    for (int a = 0; a < 5; a++)
        for (int t = 0; t < 8; t++) {
            EXPECT_NEAR(e_table[a][0][2][t], plane[a][t], 0.002) << a << " " << t;
            EXPECT_NEAR(ret_e(ASPEC[a], 0, 0, TAPER[t]), plane[a][t], 0.002) << a << " " << t;
        }
    for (int s = 0; s < 6; s++) {
        EXPECT_NEAR(ret_e(10, 0, SWEEP[s], 0.4f), sweep_w0[s], 0.002) << s;
        EXPECT_NEAR(ret_e(10, 5, SWEEP[s], 0.4f), sweep_w5[s], 0.002) << s;
    }
    EXPECT_FLOAT_EQ(ret_e(10, 0, 0, 0.4f), 0.996f);
    static const float lo[5] = {0.904f, 0.709f, 0.620f, 0.540f, 0.505f}, hi[5] = {0.992f, 0.999f, 1.0f, 0.990f, 0.955f};
    float mn = 2, mx = 0;
    for (int a = 0; a < 5; a++)
        for (int w = 0; w < 3; w++)
            for (int s = 0; s < 6; s++)
                for (int t = 0; t < 8; t++) {
                    const float x = e_table[a][w][s][t];
                    EXPECT_GE(x, lo[a] - 1e-6f);
                    EXPECT_LE(x, hi[a] + 1e-6f);
                    mn = fminf(mn, x);
                    mx = fmaxf(mx, x);
                }
    EXPECT_FLOAT_EQ(mn, 0.505f);
    EXPECT_FLOAT_EQ(mx, 1.0f);
    EXPECT_FLOAT_EQ(e_table[4][2][0][0], 0.505f);   // aspect ratio 60, washout 5, sweep -40, taper 0
    EXPECT_FLOAT_EQ(e_table[2][2][3][6], 1.0f);     // aspect ratio 10, washout 5, sweep 25, taper 0.7
}

// Inside the table the result is multilinear (order taper, sweep, washout, aspect ratio);
// beyond an edge it holds that edge's value; a NaN takes the first interval silently.
TEST(Oswald, InterpolationAndEdges)
{
    EXPECT_NEAR(ret_e(7.5f, 0, 0, 0), 0.5f * (0.911f + 0.864f), 1e-6);
    struct edge { float a, w, s, t, a2, w2, s2, t2; };
    for (const edge& c : {edge{100, 1, 10, 0.35f, 60, 1, 10, 0.35f}, edge{0.2f, 1, 10, 0.35f, 1, 1, 10, 0.35f},
                          edge{7, -3, 10, 0.35f, 7, 0, 10, 0.35f}, edge{7, 9, 10, 0.35f, 7, 5, 10, 0.35f},
                          edge{7, 1, 90, 0.35f, 7, 1, 70, 0.35f}, edge{7, 1, -60, 0.35f, 7, 1, -40, 0.35f},
                          edge{7, 1, 10, -0.5f, 7, 1, 10, 0}, edge{7, 1, 10, 2, 7, 1, 10, 1}})
        EXPECT_FLOAT_EQ(ret_e(c.a, c.w, c.s, c.t), ret_e(c.a2, c.w2, c.s2, c.t2)) << c.a << " " << c.w << " " << c.s << " " << c.t;

    // an independent tensor-product evaluation at interior points
    auto lerp_w = [](const float* ax, int n, float x, int& i1) {
        int i2 = 1;
        while (x > ax[i2] && i2 < n - 1) i2++;
        i1 = i2 - 1;
        return fminf(fmaxf((x - ax[i1]) / (ax[i2] - ax[i1]), 0.0f), 1.0f);
    };
    static const float points[3][4] = {{3.0f, 1.0f, -10.0f, 0.25f}, {40.0f, 4.0f, 55.0f, 0.8f}, {17.0f, 2.5f, 30.0f, 0.05f}};
    for (const float* q : points) {
        int a, w, s, t;
        const float fa = lerp_w(ASPEC, 5, q[0], a), fw = lerp_w(WASHO, 3, q[1], w), fs = lerp_w(SWEEP, 6, q[2], s),
                    ft = lerp_w(TAPER, 8, q[3], t);
        double sum = 0;
        for (int i = 0; i < 16; i++) {
            const int da = i & 1, dw = (i >> 1) & 1, ds = (i >> 2) & 1, dt = (i >> 3) & 1;
            sum += (da ? fa : 1 - fa) * (dw ? fw : 1 - fw) * (ds ? fs : 1 - fs) * (dt ? ft : 1 - ft) *
                   e_table[a + da][w + dw][s + ds][t + dt];
        }
        EXPECT_NEAR(ret_e(q[0], q[1], q[2], q[3]), sum, 2e-6);
    }
    FixAlerts alerts;
    const float e = ret_e(NAN, 0, 0, 0.4f);
    (void)e;
    EXPECT_TRUE(alerts.got.empty());
}

// A wing of three segments whose tips meet the next roots is one surface: every segment
// gets the joined semi-length, taper and aspect ratio (the chain joins fully).
TEST_F(Build, SegmentsJoinIntoOneWing)
{
    surface(9, 0.0f, 0.0f, 0.0f, 2.0f, 2.0f, 1.6f, 2);
    surface(11, 2.0f, 0.0f, 0.0f, 2.0f, 1.6f, 1.2f, 2);
    surface(13, 4.0f, 0.0f, 0.0f, 1.0f, 1.2f, 1.0f, 1);
    build();
    for (int k : {9, 11, 13}) {
        EXPECT_NEAR(v.semilen_JND[k], 5.0f, 1e-5) << k;
        EXPECT_NEAR(v.TR[k], 0.5f, 1e-6) << k;
        EXPECT_NEAR(v.AR[k], 2.0f * 5.0f / 1.5f, 1e-4) << k;
        EXPECT_FLOAT_EQ(v.e[k], v.e[9]) << k;
        EXPECT_FLOAT_EQ(v.delta_fac[k], v.delta_fac[9]) << k;
    }
    EXPECT_NEAR(v.e[9], ret_e(2.0f * 5.0f / 1.5f, 0, 0, 0.5f), 1e-6);
    EXPECT_TRUE(reported("Finite-Wing & Element Build-Up for part 9:\n"
                         "   root lo Re: alphamax=  15.00 deg, trat= 0.0000, Re= 0.0000 meg for .\n"));
    EXPECT_TRUE(reported("   Element # 1: S=   1.900 sqr mtrs, MAC=   1.90 mtrs, incidence=   0.00 deg.\n"));
    EXPECT_TRUE(reported("   NOTE! I AM JOINING part 9 TO part 11 TO FORM ONE CONTINUOUS WING!\n"));
    EXPECT_TRUE(reported("   NOTE! I AM JOINING part 11 TO part 9 TO FORM ONE CONTINUOUS WING!\n"));
    EXPECT_TRUE(reported("   NOTE! I AM JOINING part 13 TO part 9 TO FORM ONE CONTINUOUS WING!\n"));
    EXPECT_TRUE(reported("   After any wing-joining, our semi-length        is     5.00 mtrs. (for purposes of "
                         "Oswalds Efficiency and Delta-Wing factor determination only)\n"));
    EXPECT_TRUE(reported("   After any wing-joining, our taper ratio        is     0.50.      (for purposes of "
                         "Oswalds Efficiency and Delta-Wing factor determination only)\n"));
    // the lift-slope reduction follows from e and AR
    const float r = 1.0f / (1.0f + (18.0f / con.pi) / (con.pi * v.e[9] * v.AR[9]));
    EXPECT_NEAR(v.cl_D_cl0[9], (1.0f + sqrtf(1.0f + 8.0f * r)) / 4.0f, 1e-6);
    EXPECT_NEAR(v.alpha_max[9], 15.0f / v.al_D_al0[9], 1e-4);
}

// Geometry rules of the planform: an off-centre horizontal root counts from the centre
// line, a fin keeps its own root, a short wide surface gets aspect ratio 0.5, a ducted
// fan e = 1 with ten times its aspect ratio.
TEST_F(Build, PlanformRules)
{
    surface(9, 1.0f, 0.0f, 0.0f, 3.0f, 1.0f, 1.0f, 3);            // horizontal, root 1 m out
    surface(18, 0.0f, 0.5f, 4.0f, 1.5f, 1.0f, 1.0f, 2, 90.0f);    // fin
    surface(17, 0.0f, 0.0f, 5.0f, 0.1f, 3.0f, 3.0f, 1);           // stub
    disc(1.0f, 4);
    build();
    EXPECT_NEAR(v.semilen_JND[9], 4.0f, 1e-5);
    EXPECT_NEAR(v.semilen_JND[18], 1.5f, 1e-5);
    EXPECT_FLOAT_EQ(v.AR[17], 0.5f);
    const float open_AR = v.AR[0], open_e = v.e[0];
    v.is_ducted[0] = 1;
    build();
    EXPECT_FLOAT_EQ(v.e[0], 1.0f);
    EXPECT_NEAR(v.AR[0], 10.0f * open_AR, 1e-4);
    EXPECT_NE(open_e, 1.0f);
}

// Two equal wings stacked a small gap apart get 1 / (1 + sigma), never below 0.5.
TEST_F(Build, StackedWingsShareTheirEfficiency)
{
    surface(9, 0.0f, 0.0f, 0.0f, 5.0f, 1.5f, 1.5f, 4);
    surface(11, 0.0f, 1.0f, 0.2f, 5.0f, 1.5f, 1.5f, 4);
    build();
    const float r = 1.0f / 10.0f;
    const float sigma = 0.9962f - 4.896f * r + 17.98f * r * r - 37.8f * r * r * r + 31.0f * r * r * r * r;
    EXPECT_NEAR(v.e[9], 1.0f / (1.0f + sigma), 1e-5);
    EXPECT_NEAR(v.e[11], 1.0f / (1.0f + sigma), 1e-5);
    EXPECT_TRUE(reported("   Applying biplane interference factor to Oswalds Efficiency! between part 9 and part 11\n"));
    v.Yarm[11] = 0.05f;   // closer than a tenth of the chord: not a biplane
    build();
    EXPECT_NEAR(v.e[9], ret_e(v.AR[9], 0, 0, 1.0f), 1e-6);
}

// The stall-speed estimate: a lift coefficient of 1 at sea level, capped at 250 kt, and
// 40 kt for lighter-than-air craft, 50 kt for helicopters.
TEST_F(Build, StallSpeedEstimate)
{
    surface(9, 0.0f, 0.0f, 0.0f, 5.0f, 1.6f, 1.0f, 4);
    const float S = 0.1f + 2.6f * 5.0f;
    struct row { float m_max, displaced; int collective, vect; float want; };
    const float kt = 0.514444f;
    for (const row& c : {row{1000, 0, 0, 0, sqrtf(2.0f * 1000.0f * 9.798279f / (1.225f * S))},
                         row{900000, 0, 0, 0, 250 * kt}, row{1000, 600, 0, 0, 40 * kt}, row{1000, 0, 1, 0, 50 * kt},
                         row{1000, 0, 1, 1, sqrtf(2.0f * 1000.0f * 9.798279f / (1.225f * S))}}) {
        v.m_max = c.m_max;
        v.m_displaced = c.displaced;
        v.has_collective = c.collective;
        v.vect_EQ = c.vect;
        build();
        EXPECT_NEAR(v.est_Vs_msc, c.want, 2e-3f * c.want) << c.m_max << " " << c.displaced << " " << c.collective;
    }
}

// Slats stretch the stall angle; pylons keep the file's slat effect.
TEST_F(Build, Slats)
{
    surface(9, 0.0f, 0.0f, 0.0f, 5.0f, 1.6f, 1.0f, 4);
    surface(28, 2.0f, -0.5f, 0.0f, 0.5f, 1.0f, 1.0f, 1);
    v.slat[9][3] = 1;
    v.slat_inc = 10.0f;
    v.slat_effect[28] = 3.0f;
    build();
    EXPECT_NEAR(v.slat_effect[9], (10.0f + v.alpha_max[9]) / v.alpha_max[9], 1e-5);
    EXPECT_FLOAT_EQ(v.slat_effect[28], 3.0f);
    EXPECT_TRUE(reported("For part 9:\nFull slat deployment will cause coefficient data to spread out alpha-wise to "));
}

// A tail behind the wing takes downwash on exactly the elements whose middles lie within
// the wing's span (ends included); a canard washes the wing; the other side, fins and
// surfaces ahead take none.
TEST_F(Build, DownwashMap)
{
    surface(9, 0.75f, 0.0f, 0.0f, 3.0f, 1.5f, 1.0f, 4);   // right wing from 0.75 m out
    surface(17, 0.0f, 0.0f, 4.0f, 2.0f, 1.0f, 0.8f, 4);   // right tail: middles 0.25 .. 1.75 m
    surface(16, 0.0f, 0.0f, 4.0f, 2.0f, 1.0f, 0.8f, 4);   // left tail
    surface(19, 0.0f, 0.0f, -3.0f, 1.5f, 0.6f, 0.5f, 2);  // right canard
    surface(18, 0.0f, 0.3f, 4.2f, 1.5f, 1.0f, 0.8f, 2, 90.0f);
    v.in_downwash[17][13][2] = 1;                         // from the file: never cleared
    build();
    const int want[4] = {0, 1, 1, 1};
    for (int e = 0; e < 4; e++) EXPECT_EQ(v.in_downwash[17][9][e], want[e]) << e;
    for (int e = 0; e < 4; e++) EXPECT_EQ(v.in_downwash[16][9][e], 0) << e;
    EXPECT_EQ(v.in_downwash[17][13][2], 1);
    EXPECT_EQ(v.in_downwash[9][19][0], 1);   // the canard washes the wing's root element
    EXPECT_EQ(v.in_downwash[9][19][1], 0);
    for (int e = 0; e < 10; e++) {
        EXPECT_EQ(v.in_downwash[19][9][e], 0);
        EXPECT_EQ(v.in_downwash[18][9][e], 0);
        EXPECT_EQ(v.in_downwash[17][18][e], 0);
    }
    EXPECT_TRUE(reported("DOWNWASH SITUATION:  W1=wing 1\n"));
    // the row of the tails: left side outboard in, the fuselage, right side inboard out;
    // the canard (washer 19) shows under the sixth mark
    const std::string blank = " " + std::string(12, ' ') + " ", none = " ------------ ";
    std::string row = "part 16: ";
    for (int e = 9; e >= 4; e--) row += blank;
    for (int e = 3; e >= 0; e--) row += none;
    row += "FUSE ----------VS  W1--------VS  W1--W3----VS  W1---------- ";
    for (int e = 4; e <= 9; e++) row += blank;
    EXPECT_TRUE(reported(row + "\n")) << cap.cyc_text();
    EXPECT_TRUE(reported("the downwash of the part 9 on the part 17 will be "));
}

// The downwash strength of the worked example: 5.1 + 0 + 2 + 1.1 = 8.2 deg per unit lift
// coefficient, halved when the root chords overlap.
TEST_F(Build, DownwashStrength)
{
    for (const float chord : {0.5f, 2.0f}) {
        surface(9, 0.0f, 0.0f, 0.0f, 5.0f, 1.0f, 1.0f, 4);
        surface(17, 0.0f, 0.0f, 3.0f, 2.0f, 1.0f, 1.0f, 4);
        PLN_build_wing_elements(0);
        v.AR[9] = 6.0f;                // the example's washer: aspect ratio 6, taper 0
        v.TR[9] = 0.0f;
        v.Croot[9] = v.Croot[17] = chord;   // 3 m apart: overlap only with the long chords
        PLN_build_masses(0);
        EXPECT_NEAR(v.spec_wash[9], chord < 1.0f ? 8.2f : 4.1f, 1e-5) << chord;
    }
    EXPECT_TRUE(reported("so the downwash is halved from the part 9 onto the part 17.\n\n"));
}

// Slots 1-9 get the map but keep the strengths of their files.
TEST_F(Build, OtherSlotsKeepTheirStrengths)
{
    surface(9, 0.0f, 0.0f, 0.0f, 5.0f, 1.0f, 1.0f, 4);
    surface(17, 0.0f, 0.0f, 3.0f, 2.0f, 1.0f, 1.0f, 4);
    veh[3] = v;
    veh[3].spec_wash[9] = 1.25f;
    PLN_build_wing_elements(3);
    PLN_build_masses(3);
    EXPECT_EQ(veh[3].in_downwash[17][9][0], 1);
    EXPECT_FLOAT_EQ(veh[3].spec_wash[9], 1.25f);
}

// Prop-wash rings follow the blade along its sweep from the hub and add up to the disc.
TEST_F(Build, PropWashRings)
{
    for (const float sweep : {0.0f, 30.0f}) {
        disc(1.0f, 4, sweep);
        v.Xarm[0] = 5.0f;   // the hub's place does not enter: blades are measured from the hub
        build();
        const float c = cosf(sweep * con.degtorad);
        float sum = 0;
        for (int e = 0; e < 4; e++) {
            const float ro = 0.25f * (e + 1) * c, ri = 0.25f * e * c;
            EXPECT_NEAR(v.ringarea[0][e], con.pi * (ro * ro - ri * ri), 1e-5) << sweep << " " << e;
            sum += v.ringarea[0][e];
        }
        EXPECT_NEAR(v.discarea[0], con.pi * c * c, 1e-5);
        EXPECT_NEAR(sum, v.discarea[0], 1e-5);
        EXPECT_EQ(get_el_base_loc(0, 0, 2.5f, 'Y'), 0.0f);
    }
    EXPECT_TRUE(reported("                                         TOTAL DISC AREA=   2.356 square meters.\n\n"));
}

// A cylinder of radius r: frontal area pi r^2 within the 16-sided section, side and top
// areas 2 r times its length, the centroid at its middle; a section traced bottom to top
// gives no frontal or side area but keeps its top area.
TEST_F(Build, BodyAreasAndCentroid)
{
    const float r = 0.5f, len = 4.0f;
    auto lay = [&](int k, bool reversed, float x_skew) {
        v.part_eq[k] = 1;
        v.Xarm[k] = 0.3f;
        v.Yarm[k] = -0.2f;
        v.Zarm[k] = 1.0f;
        for (int i = 0; i < 12; i++)
            for (int j = 0; j < 9; j++) {
                const float th = (reversed ? 8 - j : j) * con.pi / 8.0f;
                v.body_X[k][i][j] = r * sinf(th) + x_skew;
                v.body_Y[k][i][j] = r * cosf(th);
                v.body_Z[k][i][j] = len * i / 11.0f;
            }
    };
    lay(45, false, 0.0f);
    lay(46, true, 0.0f);
    lay(47, false, 0.4f);
    build();
    EXPECT_NEAR(v.s[45][0] / (con.pi * r * r), 1.0f, 0.03f);
    EXPECT_NEAR(v.s[45][1], 2 * r * len, 1e-4);
    EXPECT_NEAR(v.s[45][2], 2 * r * len, 1e-4);
    EXPECT_NEAR(v.Z_body_aero[45], 1.0f + len / 2, 1e-4);
    EXPECT_NEAR(v.Y_body_aero[45], -0.2f, 1e-4);
    EXPECT_FLOAT_EQ(v.X_body_aero[45], 0.3f);
    EXPECT_EQ(v.s[46][0], 0.0f);
    EXPECT_EQ(v.s[46][1], 0.0f);
    EXPECT_NEAR(v.s[46][2], 2 * r * len, 1e-4);
    EXPECT_FLOAT_EQ(v.X_body_aero[47], 0.3f);   // lateral centroid at the reference point, skew or not
    EXPECT_TRUE(reported("The frontal area of the part 45 is    0.765 square meters.\n"));
    EXPECT_TRUE(reported("The longitudinal centroid of the part 45 is at    3.00 meters from the CG, which is    2.00 "
                         "meters from the reference point of this body.\n\n"));
}

// Engine masses per horsepower or pound of thrust by type; a turbo-charged piston engine
// is lighter; an unknown type weighs nothing.
TEST_F(Build, EngineMasses)
{
    const float hp = 745.7f, lbf = 4.448222f, lb = 0.45359237f;
    struct row { int type; float MP; float want_kg; };
    for (const row& c : {row{0, 29.92f, 1.75f * 200 * lb}, row{1, 59.84f, 1.75f * powf(0.5f, 1.5f) * 200 * lb},
                         row{3, 10.0f, 1.75f * 200 * lb}, row{2, 29.92f, 0.5f * 200 * lb},
                         row{8, 29.92f, 0.5f * 200 * lb}, row{4, 29.92f, 0.18f * 3000 * lb},
                         row{6, 29.92f, 0.01f * 3000 * lb}, row{9, 29.92f, 0.0f}}) {
        v.num_engines = 1;
        v.engn_type[0] = c.type;
        v.power_max = 200 * hp;
        v.thrust_max = 3000 * lbf;
        v.MP_max = c.MP;
        v.m_empty = 100000.0f;
        build();
        EXPECT_NEAR(v.engn_mass[0], c.want_kg, 1e-3f * c.want_kg + 1e-4f) << c.type << " " << c.MP;
    }
}

// Engines heavier than half the empty mass count as half of it; the shell carries the
// rest. The engines' radii of gyration come from their own masses at the discs, uncapped:
// 2 x 317.5 kg at 2 m over the capped 350 kg gives sqrt(2540 / 350) = 2.69 m (scaling the
// sums down with the cap gave 2.00 m).
TEST_F(Build, EngineMassCapAndInertia)
{
    surface(9, 0.0f, 0.0f, 0.0f, 5.0f, 1.6f, 1.0f, 4);
    surface(8, 0.0f, 0.0f, 0.0f, 5.0f, 1.6f, 1.0f, 4);
    v.num_engines = 2;
    v.engn_type[0] = v.engn_type[1] = 3;
    v.power_max = 400 * 745.7f;   // 2 x 700 lb: more than half of 700 kg
    v.Xarm[0] = -2.0f;
    v.Xarm[1] = 2.0f;
    build();
    EXPECT_TRUE(reported("Engines have mass 350.00 kg (35.00% of total):\n"));
    EXPECT_TRUE(reported("Remainder of the craft has mass 350.00 (35.00% of total):\n"));
    EXPECT_TRUE(reported("   The radius of gyration of the engines in roll is     2.69 m, based on all engine "
                         "powers/thrusts and locations.\n"));
    EXPECT_GT(v.Jzz_unitmass, v.Jxx_unitmass);   // a wide craft rolls harder than it pitches
}

// Radii of gyration entered by hand replace the computed ones: 10 ft gives (3.048 m)^2.
TEST_F(Build, ManualRadiiOfGyration)
{
    surface(9, 0.0f, 0.0f, 0.0f, 5.0f, 1.6f, 1.0f, 4);
    v.manual_rad_gyr = 1;
    v.Jxx_unitmass = 10.0f;
    v.Jyy_unitmass = 20.0f;
    v.Jzz_unitmass = 5.0f;
    build();
    EXPECT_NEAR(v.Jxx_unitmass, 3.048f * 3.048f, 1e-4);
    EXPECT_NEAR(v.Jyy_unitmass, 6.096f * 6.096f, 1e-3);
    EXPECT_NEAR(v.Jzz_unitmass, 1.524f * 1.524f, 1e-4);
    EXPECT_TRUE(reported("As specified in the manual radius of gyration in the Weight and Balance screen in "
                         "Hullwright:\n   The radius of gyration in roll is     1.52 m.\n"));
}

// Blade mass and spin inertia; rotors add tip weights at 85 % of the span (with their
// report line); a lift fan doubles its inertia.
TEST_F(Build, DiscMassesAndTipWeights)
{
    disc(2.0f, 4);
    build();
    const float mass = 2700.0f * 1.0f * 2.0f * 0.6f * 2.0f * 0.15f * (0.08f * 0.1f + 0.12f * 0.2f) / 2.0f;
    EXPECT_NEAR(v.prop_mass[0], mass, 1e-4);
    EXPECT_NEAR(v.mi_prop_rpm[0], mass * 1.414f * 1.414f, 1e-4);
    EXPECT_FALSE(reported("tip weights is"));
    v.prop_type[0] = 7;
    v.tip_weight = 3.0f;
    build();
    EXPECT_NEAR(v.mi_prop_rpm[0], mass * 1.414f * 1.414f + 3.0f * 2.0f * 1.7f * 1.7f, 1e-3);
    EXPECT_TRUE(reported("tip weights is       6.00 kg total (all blades) centered at location       1.70 m.\n"));
    v.prop_type[0] = 6;
    build();
    EXPECT_NEAR(v.mi_prop_rpm[0], 2.0f * mass * 1.414f * 1.414f, 1e-4);
}

// Nothing to spread the shell over, blades without inertia ratio, no empty mass: finite
// figures, a disc that can still spin up.
TEST_F(Build, DegenerateAircraftStayFinite)
{
    disc(1.0f, 2);
    v.rotor_mi_rat = 0.0f;
    v.m_empty = 0.0f;
    FM_traps_on();
    build();
    FM_traps_off();
    EXPECT_GT(v.mi_prop_rpm[0], 0.0f);
    for (float J : {v.Jxx_unitmass, v.Jyy_unitmass, v.Jzz_unitmass}) EXPECT_TRUE(std::isfinite(J));
    EXPECT_TRUE(std::isfinite(v.est_Vs_msc));
    EXPECT_TRUE(std::isfinite(v.average_MAC));
}

}  // namespace
