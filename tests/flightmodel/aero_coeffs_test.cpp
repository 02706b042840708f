// Section coefficients, element force, control effectiveness and body coefficients on
// one element or body of the fixture glider.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include "flightmodel/body_coeffs.h"
#include "flightmodel/control_eff.h"
#include "flightmodel/section_coeffs.h"
#include "shell/HL_TYPES.h"
#include "shell/random.h"
#include "tests/flightmodel/aero_fixture.h"
#include "tests/flightmodel/fm_fixture.h"
#include "tests/flightmodel/section_ref.h"

static const float D2R = 3.14159265f / 180.0f;

// A right wing element (part 9, element 0) in a given local flow.
static void element(float v_mps, float alpha_deg)
{
    flt_struct& f = flt[0];
    f.v_el[9][0][0] = v_mps;
    f.alpha_el[9][0][0] = alpha_deg;
    f.del_dir[9][0][0] = 0.0f;
}

// Element el of part 9 in a given local flow.
static void f_el(int el, float v_mps, float alpha_deg)
{
    flt_struct& f = flt[0];
    f.v_el[9][el][0] = v_mps;
    f.alpha_el[9][el][0] = alpha_deg;
    f.del_dir[9][el][0] = 0.0f;
}

// Row numbers as table values: the lookup's fractional row comes back as cl.
static void row_tables(int part)
{
    airfoil_struct& a = veh[0].afl[part];
    for (int i = 0; i < AFL_ROWS; i++) a.cl[0][0][i] = (float)i, a.cd[0][0][i] = 0.0f, a.cm[0][0][i] = 0.0f;
    a.clB[0][0] = 0.0f;
}

TEST(SectionCoeffs, TableRowsOverTheAlphaGrid)
{
    AERO_glider(0.0, 30.0f);
    FM_traps_on();   // the set-up turns them off
    row_tables(9);
    struct row { float alpha, ratio, want; };
    const row rows[] = {
        {0, 1, 360}, {-20, 1, 160}, {10, 0.5f, 410},
        {30, 0.5f, 160 + (15 + 15 * 10 / 70.0f + 20) * 10},   // between the reduced (15) and the geometric angle
        {90, 0.5f, 630}, {179.5f, 1, 719}, {-179.5f, 1, 0.5f},
    };
    for (const row& r : rows) {
        veh[0].al_D_al0[9] = r.ratio;
        float cl, cd, cm;
        subsonic_co_lookup(r.alpha, &cl, &cd, &cm, 9, 0, 0, 0, 0);
        EXPECT_NEAR(cl, r.want, 2e-3) << r.alpha;
    }
    FM_traps_off();
    // A non-number angle reads inside the table and gives a non-number, never a wild row.
    float cl, cd, cm;
    subsonic_co_lookup(NAN, &cl, &cd, &cm, 9, 0, 0, 0, 0);
    EXPECT_TRUE(std::isnan(cl));
}

TEST(SectionCoeffs, StallAndSlats)
{
    AERO_glider(0.0, 30.0f);
    FM_traps_on();   // the set-up turns them off
    veh_struct& v = veh[0];
    v.al_D_al0[9] = 1.0f;
    v.slat_effect[9] = 1.5f;
    flt[0].slat_rat = 1.0f;
    struct row { float alpha; int slat; int stalled; float cl; };
    const row rows[] = {
        {15, 0, 1, 0}, {-15, 0, 0, 0}, {10, 0, 0, 0.2f + 0.1f * 10},
        {15, 1, 0, 0}, {12, 1, 0, 1.5f * (0.2f + 0.1f * (-2 + 14 / 1.5f))},   // the stall stretched, lift scaled by s
    };
    for (const row& r : rows) {
        v.slat[9][0] = r.slat;
        float cl, cd, cm;
        subsonic_co_lookup(r.alpha, &cl, &cd, &cm, 9, 0, 0, 0, 0);
        EXPECT_EQ(flt[0].stalled[9], r.stalled) << r.alpha << " " << r.slat;
        if (r.cl != 0) {
            EXPECT_NEAR(cl, r.cl, 1e-3) << r.alpha;
        }
    }
    FM_traps_off();
}

// A finite wing, its stall angle stretched as the load stretches it, and slats out: the
// part is stalled from the angle where its section's lift peaks and falls away, never
// before it and not only once the stretched angle is passed by the reduced one.
TEST(SectionCoeffs, AWingIsStalledFromWhereItsLiftFallsAway)
{
    AERO_glider(0.0, 30.0f);
    FM_traps_on();   // the set-up turns them off
    veh_struct& v = veh[0];
    flt[0].slat_rat = 1.0f;
    struct row { float al_ratio; int slat; float slat_effect; };
    for (const row r : {row{0.88f, 0, 1.0f}, row{0.7f, 0, 1.0f}, row{0.88f, 1, 1.25f}}) {
        v.al_D_al0[9] = r.al_ratio;
        v.alpha_max[9] = 14.0f / r.al_ratio;   // the section's 14 deg as the load leaves it
        v.slat[9][0] = r.slat;
        v.slat_effect[9] = r.slat_effect;
        float peak = 0.0f, cl_peak = -1e9f;
        for (float al = 5.0f; al < 40.0f; al += 0.05f) {
            float cl, cd, cm;
            subsonic_co_lookup(al, &cl, &cd, &cm, 9, 0, 0, 0, 0);
            if (cl > cl_peak) cl_peak = cl, peak = al;
        }
        float first_stalled = 1e9f, last_flowing = -1e9f;
        for (float al = 5.0f; al < 40.0f; al += 0.05f) {
            float cl, cd, cm;
            subsonic_co_lookup(al, &cl, &cd, &cm, 9, 0, 0, 0, 0);
            if (flt[0].stalled[9]) first_stalled = fminf(first_stalled, al);
            else last_flowing = fmaxf(last_flowing, al);
        }
        const std::string what = "ratio " + std::to_string(r.al_ratio) + ", slat " + std::to_string(r.slat);
        EXPECT_NEAR(first_stalled, peak, 0.1f) << what;
        EXPECT_LT(last_flowing, first_stalled) << what;
    }
    FM_traps_off();
}

// Reynolds number in millions at the element: rho v c / mu.
static float re_meg(float v) { return con.lcl_r_met * v * 1.0f / con.planet_mu_air / 1e6f; }

TEST(SectionCoeffs, ReynoldsAndSpanBlending)
{
    AERO_glider(0.0, 30.0f);
    FM_traps_on();   // the set-up turns them off
    veh_struct& v = veh[0];
    airfoil_struct& a = v.afl[9];
    for (int i = 0; i < AFL_ROWS; i++) a.cl[0][1][i] = a.cl[0][0][i] + 0.3f, a.cl[1][0][i] = a.cl[0][0][i] + 1.0f;
    const float at_1 = 1.0f * con.planet_mu_air * 1e6f / con.lcl_r_met;   // the speed of Re 1 million
    float base, cd, cm;
    element(at_1 * 0.5f, 0.0f);
    Fco_subsonic(0.9f, 0.0f, 0, 0, 0, &base, &cd, &cm, 9, 0, 0);

    // Same names: one lookup, no Reynolds or span effect.
    element(at_1 * 5.0f, 0.0f);
    float cl;
    Fco_subsonic(0.9f, 0.0f, 0, 0, 0, &cl, &cd, &cm, 9, 0, 0);
    EXPECT_FLOAT_EQ(cl, base);

    snprintf(v.Rafl1[9], sizeof v.Rafl1[9], "%s", "second.afl");
    snprintf(v.Tafl0[9], sizeof v.Tafl0[9], "%s", "tip.afl");
    snprintf(v.Tafl1[9], sizeof v.Tafl1[9], "%s", "tip.afl");
    struct row { float re; float want; };
    const row rows[] = {{0.5f, 0}, {1, 0}, {2, 0.15f}, {3, 0.3f}, {6, 0.3f}};
    for (const row& r : rows) {
        element(at_1 * r.re, 0.0f);
        ASSERT_NEAR(re_meg(at_1 * r.re), r.re, 1e-3);
        Fco_subsonic(0.9f, 0.0f, 0, 0, 0, &cl, &cd, &cm, 9, 0, 0);
        // root shares 0.9 of the first element of 5, tip 0.1; the tip has no Reynolds effect
        const float want = base + 0.9f * r.want + 0.1f * 1.0f;
        EXPECT_NEAR(cl, want, 1e-4) << r.re;
    }
    FM_traps_off();
}

// Slots that share an airfoil read it once, and a tip on the root's airfoils skips the
// span blend: the coefficients must come out bit for bit as the full four-slot blend
// gives them from the same tables under four different names, increments included. Once
// with the tip on the root's tables, once with a tip high-Reynolds airfoil of its own.
TEST(SectionCoeffs, SharedAirfoilsGiveTheFullBlendExactly)
{
    AERO_glider(0.0, 30.0f);
    FM_traps_on();   // the set-up turns them off
    veh_struct& v = veh[0];
    airfoil_struct& a = v.afl[9];
    for (int i = 0; i < AFL_ROWS; i++) a.cl[0][1][i] = a.cl[0][0][i] + 0.3f, a.cd[0][1][i] = a.cd[0][0][i] * 0.8f;
    for (int RT = 0; RT < 2; RT++) a.re_num[RT][0] = 1.0f, a.re_num[RT][1] = 3.0f;
    const float at_1 = con.planet_mu_air * 1e6f / con.lcl_r_met;   // the speed of Re 1 million
    struct row { float re, alpha, modcl, modcd, modcm; int el; };
    const row rows[] = {
        {0.5f, -2.0f, 0, 0, 0, 0}, {2.0f, -2.0f, -0.0f, 0, -0.0f, 4}, {2.0f, 4.0f, 0.1f, 0.01f, -0.02f, 2},
        {5.0f, 13.0f, 0, 0, 0, 3},  {1.5f, 40.0f, -0.3f, 0.2f, 0, 1},    {2.5f, -170.0f, 0, 0, 0, 4},
    };
    auto names = [&](const char* r0, const char* r1, const char* t0, const char* t1) {
        snprintf(v.Rafl0[9], sizeof v.Rafl0[9], "%s", r0);
        snprintf(v.Rafl1[9], sizeof v.Rafl1[9], "%s", r1);
        snprintf(v.Tafl0[9], sizeof v.Tafl0[9], "%s", t0);
        snprintf(v.Tafl1[9], sizeof v.Tafl1[9], "%s", t1);
    };
    auto coeffs = [&](const row& r, float out[3]) {
        f_el(r.el, at_1 * r.re, r.alpha);
        Fco_subsonic(0.9f, 0.3f, r.modcl, r.modcd, r.modcm, &out[0], &out[1], &out[2], 9, r.el, 0);
        return flt[0].stalled[9];
    };
    for (const bool own_tip_hi : {false, true}) {
        for (int Re = 0; Re < 2; Re++)
            for (int i = 0; i < AFL_ROWS; i++)   // the tip slots hold the root's tables...
                a.cl[1][Re][i] = a.cl[0][Re][i], a.cd[1][Re][i] = a.cd[0][Re][i], a.cm[1][Re][i] = a.cm[0][Re][i];
        for (int i = 0; own_tip_hi && i < AFL_ROWS; i++) a.cl[1][1][i] += 0.5f;   // ...or a high-Re one of its own
        a.clB[1][1] = a.clB[0][1], a.clM[1][1] = a.clM[0][1];
        for (const row& r : rows) {
            float shared[3], apart[3];
            names("root lo.afl", "root hi.afl", "root lo.afl", own_tip_hi ? "tip hi.afl" : "root hi.afl");
            const int st_shared = coeffs(r, shared);
            names("a.afl", "b.afl", "c.afl", "d.afl");
            const int st_apart = coeffs(r, apart);
            EXPECT_EQ(memcmp(shared, apart, sizeof shared), 0)
                << r.alpha << " deg at Re " << r.re << (own_tip_hi ? ", own tip" : "") << ": " << shared[0] << " "
                << shared[1] << " " << shared[2] << " against " << apart[0] << " " << apart[1] << " " << apart[2];
            EXPECT_EQ(st_shared, st_apart) << r.alpha;
        }
    }
    FM_traps_off();
}

// The stall state came from the last airfoil read through its own slot, not from the
// airfoil the last lookup reads (the tip's second, compared with the tip's first).
TEST(SectionCoeffs, StallStateOfTheAirfoilLookedUpLast)
{
    AERO_glider(0.0, 30.0f);
    FM_traps_on();   // the set-up turns them off
    veh_struct& v = veh[0];
    airfoil_struct& a = v.afl[9];
    element(40.0f, 15.5f);
    struct row { const char* names[4]; int stalled; };   // R0, T0, R1, T1
    const row rows[] = {{{"a", "b", "b", "a"}, 0}, {{"a", "b", "a", "a"}, 0}, {{"a", "b", "b", "b"}, 1},
                        {{"a", "a", "b", "a"}, 1}};
    char* names[4] = {v.Rafl0[9], v.Tafl0[9], v.Rafl1[9], v.Tafl1[9]};
    float* clB[4] = {&a.clB[0][0], &a.clB[1][0], &a.clB[0][1], &a.clB[1][1]};
    for (const row& r : rows) {
        for (int k = 0; k < 4; k++) {
            snprintf(names[k], sizeof v.Rafl0[9], "%s", r.names[k]);
            *clB[k] = r.names[k][0] == 'a' ? 0.2f : -0.5f;   // b: zero lift at +5 deg, stalled at 15.5 where a is not
        }
        float cl, cd, cm;
        Fco_subsonic(0.9f, 0.1f, 0, 0, 0, &cl, &cd, &cm, 9, 0, 0);
        EXPECT_EQ(flt[0].stalled[9], r.stalled) << r.names[0] << r.names[1] << r.names[2] << r.names[3];
    }
    FM_traps_off();
}

TEST(SectionCoeffs, CompressibilityHeldAtMach085)
{
    AERO_glider(0.0, 30.0f);
    FM_traps_on();   // the set-up turns them off
    element(30.0f, 4.0f);
    float cl0, cd0, cm0, cl, cd, cm;
    Fco_subsonic(0.9f, 0.0f, 0, 0, 0, &cl0, &cd0, &cm0, 9, 0, 0);
    Fco_subsonic(0.9f, 0.95f, 0, 0, 0, &cl, &cd, &cm, 9, 0, 0);
    EXPECT_NEAR(cl / cl0, 1.8983f, 1e-3);   // Prandtl-Glauert at the held Mach 0.85: 1 / sqrt(1 - 0.85^2)
    // the drag rise from the held Mach number too: 0.85 over 0.9 - 0.2 |cl|
    const float Md = 0.9f - fabsf(cl) * 0.2f;
    EXPECT_GT(cd, cd0 + (0.85f - Md) * (0.85f - Md) * 2.5f);
    FM_traps_off();
}

// Ackeret: a double wedge of half-angle t at a small angle a has cl = 4 a / beta and
// cd = 4 (a^2 + t^2) / beta, beta = sqrt(M^2 - 1); our model adds 0.0046 of friction.
TEST(SectionCoeffs, SupersonicDoubleWedgeFollowsAckeret)
{
    AERO_glider(0.0, 30.0f);
    FM_traps_on();   // the set-up turns them off
    struct row { float M, M_used; float a_deg, trat; };
    const row rows[] = {{1.5f, 1.5f, 2, 0.05f}, {2, 2, 1, 0.03f}, {2.5f, 2.5f, 3, 0.04f}, {1.05f, 1.1f, 1, 0.02f},
                        {4, 3, 2, 0.05f}};
    for (const row& r : rows) {
        element(500.0f, r.a_deg);
        float cl, cd, cm;
        Fco_supersonic(r.trat, r.M, 0, 0, 0, &cl, &cd, &cm, 9, 0, 0);
        const float b = sqrtf(r.M_used * r.M_used - 1.0f), a = r.a_deg * D2R, t = atanf(r.trat);
        EXPECT_NEAR(cl / (4 * a / b), 1.0f, 6e-3) << r.M;
        EXPECT_NEAR((cd - 0.0046f) / (4 * (a * a + t * t) / b), 1.0f, 6e-3) << r.M;
        EXPECT_FLOAT_EQ(cm, -0.24f * cl);
    }
    FM_traps_off();
}

TEST(ElementForce, TurnThroughTheFlowAndModelChoice)
{
    AERO_glider(0.0, 30.0f);
    FM_traps_on();   // the set-up turns them off
    flt_struct& f = flt[0];
    const float qS = 0.5f * con.lcl_r_met * 40.0f * 40.0f * 1.5f;
    element(40.0f, 4.0f);
    float L, D, Mm, clp, cdp, cmp;
    const float cl = F_el_force(0, 0, 0, &L, &D, &Mm, 9, 0, 0);
    EXPECT_NEAR(L / qS, cl, 1e-5);
    Fco_subsonic(0.75f, 40.0f / con.lcl_a, 0, 0, 0, &clp, &cdp, &cmp, 9, 0, 0);
    EXPECT_NEAR(D / qS, cdp, 1e-5);

    f.del_dir[9][0][0] = 90.0f;
    F_el_force(0, 0, 0, &L, &D, &Mm, 9, 0, 0);
    EXPECT_NEAR(L / qS, cdp, 1e-5) << "lift becomes the section drag";
    EXPECT_NEAR(D / qS, -clp, 1e-5) << "drag the negative section lift";

    element(0.0f, 4.0f);
    F_el_force(0, 0, 0, &L, &D, &Mm, 9, 0, 0);
    EXPECT_EQ(L, 0.0f);
    EXPECT_EQ(D, 0.0f);
    EXPECT_EQ(Mm, 0.0f);

    // The aircraft's Mach number picks the model, the element's own is held in it.
    element(1.2f * con.lcl_a, 2.0f);
    f.Mach = 0.99f;
    const float sub = F_el_force(0, 0, 0, &L, &D, &Mm, 9, 0, 0);
    Fco_subsonic(0.75f, 0.85f, 0, 0, 0, &clp, &cdp, &cmp, 9, 0, 0);
    EXPECT_FLOAT_EQ(sub, clp);
    f.Mach = 1.0f;
    const float sup = F_el_force(0, 0, 0, &L, &D, &Mm, 9, 0, 0);
    Fco_supersonic(0.12f, 1.2f, 0, 0, 0, &clp, &cdp, &cmp, 9, 0, 0);
    EXPECT_FLOAT_EQ(sup, clp);
    FM_traps_off();
}

// Elements worked side by side give each lane what the element gives alone, to the bit,
// whatever the lanes' order, count, blade positions and slats, below and above Mach 1,
// and leave the part's stall state as the last lane leaves it.
TEST(ElementForce, LanesGiveEachElementAloneToTheBit)
{
    AERO_glider(0.0, 30.0f);
    FM_traps_on();   // the set-up turns them off
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.slat[9][1] = v.slat[9][4] = 1;
    v.slat_effect[9] = 1.4f;
    f.slat_rat = 0.6f;
    snprintf(v.Tafl1[9], sizeof v.Tafl1[9], "%s", "tip.afl");   // a span blend of its own
    for (int i = 0; i < AFL_ROWS; i++) v.afl[9].cl[1][1][i] = v.afl[9].cl[0][0][i] * 0.8f + 0.05f;
    const float speed[5] = {40.0f, 55.0f, 12.0f, 70.0f, 33.0f}, alpha[5] = {4.0f, 17.0f, -8.0f, 35.0f, 11.0f};
    for (int el = 0; el < 5; el++) {
        v.s[9][el] *= 1.0f + 0.2f * (float)el;   // each element its own area and chord
        v.mac[9][el] *= 1.0f - 0.1f * (float)el;
    }
    for (int el = 0; el < 5; el++)
        for (int b = 0; b < 4; b++) {
            f.v_el[9][el][b] = speed[el] + 3.0f * (float)b;
            f.alpha_el[9][el][b] = alpha[el] - 2.5f * (float)b;
            f.del_dir[9][el][b] = -alpha[el] + (float)b;
            f.Q_centroid_MULT[9][b] = 1.0f + 0.1f * (float)b;
        }
    struct lane_set { int n, el[4], bld[4]; };
    // A wing's run of elements and a disc's four blade positions (read whole), the same
    // but one lane off, and lanes in no order.
    const lane_set sets[] = {{4, {0, 1, 2, 3}, {0, 0, 0, 0}}, {4, {1, 2, 3, 4}, {0, 0, 0, 0}},
                             {4, {2, 2, 2, 2}, {0, 1, 2, 3}}, {4, {0, 1, 2, 3}, {0, 0, 0, 1}},
                             {4, {2, 2, 2, 3}, {0, 1, 2, 3}}, {4, {3, 1, 4, 0}, {0, 2, 1, 3}},
                             {3, {4, 2, 1}, {3, 0, 2}},        {2, {1, 1}, {0, 3}},
                             {1, {2}, {1}}};
    for (const float mach : {0.3f, 1.4f}) {
        f.Mach = mach;
        for (const lane_set& set : sets) {
            sec_part_struct pc;
            SEC_prepare_part(9, &pc);
            sec_lanes_struct l;
            l.n = set.n;
            for (int k = 0; k < set.n; k++) {
                l.el[k] = set.el[k], l.bld[k] = set.bld[k];
                l.modcl[k] = 0.01f * (float)k, l.modcd[k] = 0.002f * (float)k, l.modcm[k] = -0.003f * (float)k;
            }
            SEC_el_forces(pc, 9, &l);
            const int32_t left = f.stalled[9];
            for (int k = 0; k < set.n; k++) {
                float L, D, Mm;
                const float cl = SEC_el_force(pc, l.modcl[k], l.modcd[k], l.modcm[k], &L, &D, &Mm, 9, set.el[k], set.bld[k]);
                const float got[4] = {l.lift[k], l.drag[k], l.momt[k], l.cl[k]}, want[4] = {L, D, Mm, cl};
                EXPECT_EQ(memcmp(got, want, sizeof got), 0) << "Mach " << mach << ", lane " << k << " of " << set.n;
                EXPECT_EQ(l.stalled[k], f.stalled[9] != 0) << "Mach " << mach << ", lane " << k << " of " << set.n;
                if (k == set.n - 1) {
                    EXPECT_EQ(left, f.stalled[9]) << "the last lane leaves the stall state";
                }
            }
        }
    }
    FM_traps_off();
}

// The lanes against the plain reference of tests/flightmodel/section_ref.h. A part is
// made at random: geometry, constants, and four airfoil slots naming airfoils of a pool
// of three (slots of one name hold that airfoil, as the reader leaves them), now and
// then tables of negative zeros; then flows at random and at the edges: near the stall,
// reversed flow, the grid's breaks, supersonic, and non-numbers.
namespace {

float uni(float lo, float hi) { return flt_rand(lo, hi); }
bool chance(int percent) { return RAND_next() % 100 < percent; }
int pick(int n) { return RAND_next() % n; }

struct pool_airfoil { float re[2], clM, clB, cl[AFL_ROWS], cd[AFL_ROWS], cm[AFL_ROWS]; };

void random_airfoil(pool_airfoil* p)
{
    p->re[0] = uni(0.2f, 3.0f);
    p->re[1] = chance(15) ? p->re[0] : p->re[0] + uni(0.1f, 4.0f);
    p->clM = chance(10) ? 0.0f : uni(0.05f, 0.12f);
    p->clB = uni(-0.3f, 0.5f);
    const bool zeros = chance(10);
    for (int i = 0; i < AFL_ROWS; i++) {
        p->cl[i] = zeros ? -0.0f : uni(-1.6f, 1.8f);
        p->cd[i] = zeros ? -0.0f : uni(-0.02f, 1.4f);
        p->cm[i] = zeros ? -0.0f : uni(-0.3f, 0.2f);
    }
}

void random_part(int en, const pool_airfoil pool[3])
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.els[en] = 4 + pick(7);
    v.al_D_al0[en] = uni(0.5f, 1.1f);
    v.cl_D_cl0[en] = uni(0.6f, 1.1f);
    v.cm_D_cm0[en] = uni(0.6f, 1.1f);
    v.e[en] = uni(0.5f, 1.0f);
    v.AR[en] = uni(2.0f, 14.0f);
    v.alpha_max[en] = uni(10.0f, 18.0f);
    v.delta_fac[en] = chance(50) ? 0.0f : uni(0.0f, 1.0f);
    v.slat_effect[en] = uni(0.9f, 2.0f);
    v.dihednow[en] = uni(-20.0f, 90.0f);
    f.cos_act_dihed[en] = cosf(v.dihednow[en] * con.degtorad);   // as the deflection update leaves it
    for (int j = 0; j < VEH_ELS; j++) {
        v.slat[en][j] = chance(30);
        v.mac[en][j] = uni(0.1f, 2.0f);
        v.s[en][j] = uni(0.05f, 3.0f);
    }
    // Slots R0, T0, R1, T1; half the time the tip on the root's airfoils.
    int name[4];
    if (chance(50)) {
        name[0] = name[1] = pick(3);
        name[2] = name[3] = chance(30) ? name[0] : pick(3);
    } else {
        for (int& n : name) n = pick(3);
    }
    char* names[4] = {v.Rafl0[en], v.Tafl0[en], v.Rafl1[en], v.Tafl1[en]};
    const int RT_of[4] = {0, 1, 0, 1}, Re_of[4] = {0, 0, 1, 1};
    airfoil_struct& a = v.afl[en];
    for (int k = 0; k < 4; k++) {
        snprintf(names[k], sizeof v.Rafl0[en], "pool %d.afl", name[k]);
        const pool_airfoil& p = pool[name[k]];
        const int RT = RT_of[k], Re = Re_of[k];
        a.re_num[RT][Re] = p.re[Re];
        a.clM[RT][Re] = p.clM;
        a.clB[RT][Re] = p.clB;
        memcpy(a.cl[RT][Re], p.cl, sizeof p.cl);
        memcpy(a.cd[RT][Re], p.cd, sizeof p.cd);
        memcpy(a.cm[RT][Re], p.cm, sizeof p.cm);
    }
    for (int RT = 0; RT < 2; RT++) a.t_rat[RT] = uni(0.02f, 0.2f), a.mach_div[RT] = uni(0.6f, 0.9f);
}

// The air and the aircraft's state for one batch of flows.
void random_state(int en)
{
    flt_struct& f = flt[0];
    f.Mach = chance(75) ? uni(0.0f, 0.99f) : (chance(20) ? 1.0f : uni(1.0f, 2.5f));
    f.beta = chance(30) ? 0.0f : uni(-40.0f, 40.0f);
    f.slat_rat = uni(0.0f, 1.0f);
    f.CL_grndeffect[en] = chance(50) ? 1.0f : uni(1.0f, 1.4f);
    f.CD_grndeffect[en] = chance(50) ? 1.0f : uni(0.6f, 1.0f);
    f.prop_ice = chance(70) ? 0.0f : uni(0.0f, 1.0f);
    f.frame_ice = chance(70) ? 0.0f : uni(0.0f, 1.0f);
    f.stalled[en] = chance(50);
}

// One element's flow at blade position b; with odd, the non-numbers and infinities too.
void random_flow(int en, int el, int b, bool odd)
{
    flt_struct& f = flt[0];
    const float stall = veh[0].alpha_max[en];
    const float breaks[] = {-20.0f, 20.0f, 90.0f, -90.0f, 180.0f, -180.0f};
    float alpha;
    switch (pick(5)) {
    case 0: alpha = uni(-180.0f, 180.0f); break;
    case 1: alpha = uni(stall - 4.0f, stall + 6.0f); break;                                // the stall
    case 2: alpha = chance(50) ? uni(150.0f, 180.0f) : uni(-180.0f, -150.0f); break;       // reversed flow
    case 3: alpha = breaks[pick(6)] + (chance(50) ? 0.0f : uni(-0.2f, 0.2f)); break;        // the grid's breaks
    default: alpha = uni(-20.0f, 20.0f); break;
    }
    float vel = chance(10) ? 0.0f : (chance(10) ? uni(340.0f, 700.0f) : uni(1.0f, 150.0f));
    float del = chance(20) ? 0.0f : (chance(10) ? 90.0f : uni(-180.0f, 180.0f));
    float q = chance(30) ? 1.0f : uni(0.0f, 2.5f);
    if (odd) {
        const float specials[] = {NAN, -NAN, INFINITY, -INFINITY};
        float* pick_one[] = {&alpha, &vel, &del, &q};
        *pick_one[pick(4)] = specials[pick(4)];
    }
    f.alpha_el[en][el][b] = alpha;
    f.v_el[en][el][b] = vel;
    f.del_dir[en][el][b] = del;
    f.Q_centroid_MULT[en][b] = q;
}

float random_increment()
{
    return chance(40) ? 0.0f : (chance(10) ? -0.0f : uni(-0.5f, 0.5f));
}

// To the bit, but a non-number matches any non-number: which one an operation passes on
// is the instruction's choice, not the model's.
bool same_bits(float a, float b) { return (std::isnan(a) && std::isnan(b)) || memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(ElementForce, LanesGiveThePlainReferenceToTheBit)
{
    AERO_glider(0.0, 30.0f);
    static pool_airfoil pool[3];
    int seen_stalled = 0, seen_unstalled = 0, seen_super = 0, seen_odd = 0, lanes_checked = 0;
    for (int part = 0; part < 400; part++) {
        const int en = part % 3 == 0 ? 2 : 9;   // a disc or a wing
        for (pool_airfoil& p : pool) random_airfoil(&p);
        random_part(en, pool);
        for (int batch = 0; batch < 40; batch++) {
            const bool odd = batch % 4 == 3;
            if (odd) FM_traps_off();
            else FM_traps_on();
            random_state(en);
            const int els = veh[0].els[en];
            sec_lanes_struct l;
            const int kind = pick(3);   // a wing's run, a disc's four blades, lanes in no order
            l.n = kind == 2 ? 1 + pick(4) : 4;
            const int el0 = pick(els - 3);
            for (int k = 0; k < l.n; k++) {
                l.el[k] = kind == 0 ? el0 + k : (kind == 1 ? el0 : pick(els));
                l.bld[k] = kind == 0 ? 0 : (kind == 1 ? k : pick(4));
                l.modcl[k] = random_increment(), l.modcd[k] = random_increment(), l.modcm[k] = random_increment();
            }
            for (int k = 0; k < l.n; k++) random_flow(en, l.el[k], l.bld[k], odd && chance(40));
            // The reference first: it reads the stall state the lanes find.
            ref_force_struct want[SEC_LANES];
            for (int k = 0; k < l.n; k++) want[k] = REF_el_force(l.modcl[k], l.modcd[k], l.modcm[k], en, l.el[k], l.bld[k]);
            sec_part_struct pc;
            SEC_prepare_part(en, &pc);
            SEC_el_forces(pc, en, &l);
            const int32_t left = flt[0].stalled[en];
            for (int k = 0; k < l.n; k++) {
                const flt_struct& f = flt[0];
                const int el = l.el[k], b = l.bld[k];
                const float got[4] = {l.lift[k], l.drag[k], l.momt[k], l.cl[k]};
                const float ref[4] = {want[k].lift, want[k].drag, want[k].momt, want[k].cl};
                const char* what[4] = {"lift", "drag", "momt", "cl"};
                for (int c = 0; c < 4; c++)
                    EXPECT_TRUE(same_bits(got[c], ref[c]))
                        << what[c] << " " << got[c] << " against " << ref[c] << ": part " << part << " (" << en
                        << "), batch " << batch << ", lane " << k << " of " << l.n << ", element " << el << " blade "
                        << b << ", alpha " << f.alpha_el[en][el][b] << ", v " << f.v_el[en][el][b] << ", del_dir "
                        << f.del_dir[en][el][b] << ", q " << f.Q_centroid_MULT[en][b] << ", Mach " << f.Mach
                        << ", names " << veh[0].Rafl0[en] << "/" << veh[0].Tafl0[en] << "/" << veh[0].Rafl1[en] << "/"
                        << veh[0].Tafl1[en];
                EXPECT_EQ(l.stalled[k], want[k].stalled != 0) << "part " << part << ", batch " << batch << ", lane " << k;
                (want[k].stalled ? seen_stalled : seen_unstalled)++;
                lanes_checked++;
            }
            EXPECT_EQ(left, want[l.n - 1].stalled) << "the last lane leaves the stall state: part " << part;
            seen_super += flt[0].Mach >= 1.0f;
            seen_odd += odd;

            // The one-element entry points of the same flows.
            const int el = l.el[0], b = l.bld[0];
            const float alpha = flt[0].alpha_el[en][el][b];
            const int RT = pick(2), Re = pick(2);
            float c[3];
            const ref_coeffs_struct r = REF_lookup(alpha, en, RT, Re, el, b);
            subsonic_co_lookup(alpha, &c[0], &c[1], &c[2], en, RT, Re, el, b);
            EXPECT_TRUE(same_bits(c[0], r.cl) && same_bits(c[1], r.cd) && same_bits(c[2], r.cm))
                << "lookup of slot " << RT << Re << ": part " << part << ", batch " << batch;
            EXPECT_EQ(flt[0].stalled[en], r.stalled);
            const float dd = uni(0.5f, 1.0f), M = uni(0.0f, 3.0f);
            const ref_coeffs_struct sub = REF_subsonic(dd, M, l.modcl[0], l.modcd[0], l.modcm[0], en, el, b);
            Fco_subsonic(dd, M, l.modcl[0], l.modcd[0], l.modcm[0], &c[0], &c[1], &c[2], en, el, b);
            EXPECT_TRUE(same_bits(c[0], sub.cl) && same_bits(c[1], sub.cd) && same_bits(c[2], sub.cm))
                << "subsonic: part " << part << ", batch " << batch;
            EXPECT_EQ(flt[0].stalled[en], sub.stalled) << "subsonic: part " << part << ", batch " << batch;
            const ref_coeffs_struct sup = REF_supersonic(dd * 0.2f, M, l.modcl[0], l.modcd[0], l.modcm[0], en, el, b);
            Fco_supersonic(dd * 0.2f, M, l.modcl[0], l.modcd[0], l.modcm[0], &c[0], &c[1], &c[2], en, el, b);
            EXPECT_TRUE(same_bits(c[0], sup.cl) && same_bits(c[1], sup.cd) && same_bits(c[2], sup.cm))
                << "supersonic: part " << part << ", batch " << batch;
        }
    }
    FM_traps_off();
    EXPECT_GT(seen_stalled, 500);
    EXPECT_GT(seen_unstalled, 500);
    EXPECT_GT(seen_super, 200);
    EXPECT_GT(seen_odd, 200);
    EXPECT_GT(lanes_checked, 10000);
}

TEST(ControlEffectiveness, FlapLiftCurve)
{
    FM_traps_on();
    const float rows[][2] = {{0, 0}, {20, 0.7f}, {45, 0.8f}, {90, 1.0f}, {120, 1.0f}, {-10, 0}, {10, 0.35f}, {30, 0.74f}};
    for (const auto& r : rows) EXPECT_NEAR(flap_cl_rat(r[0]), r[1], 1e-6) << r[0];
    FM_traps_off();
}

TEST(ControlEffectiveness, ChordFractions)
{
    AERO_glider(0.0, 30.0f);
    FM_traps_on();   // the set-up turns them off
    veh_struct& v = veh[0];
    v.Ctip[9] = 0.5f;                        // taper 1 to 0.5 over 5 elements
    v.ail1_cratR = 0.2f;
    v.ail1_cratT = 0.3f;
    EXPECT_NEAR(control_crat(0, 9, 3.0f, 0), 0.2f, 1e-6);
    EXPECT_NEAR(control_crat(0, 9, 5.0f, 0), 0.3f, 1e-6);
    v.ail1_elT[9] = 3.0f;                    // no span: the mean of the end chords
    const float c3 = 1.0f - 0.5f * 3 / 5;
    EXPECT_NEAR(control_crat(0, 9, 4.0f, 0), (c3 * 0.2f + c3 * 0.3f) * 0.5f / (1.0f - 0.5f * 4 / 5), 1e-6);
    EXPECT_EQ(control_crat(0, 9, 1.0f, 9), 0.0f);
    EXPECT_EQ(control_crat(0, 9, 1.0f, -1), 0.0f);
    FM_traps_off();
}

TEST(ControlEffectiveness, IncrementsByKind)
{
    AERO_glider(0.0, 30.0f);
    FM_traps_on();   // the set-up turns them off
    veh_struct& v = veh[0];
    float al = 0, cl = 0, cd = 0, cm = 0;
    set_con_eff(9, 3, 0, 0.0f, &al, &cl, &cd, &cm, 1);
    FM_traps_off();
    set_con_eff(9, 3, 0, NAN, &al, &cl, &cd, &cm, 1);   // a non-number from outside
    FM_traps_on();
    EXPECT_EQ(al, 0.0f);
    EXPECT_EQ(cl, 0.0f);
    EXPECT_EQ(cd, 0.0f) << "no deflection, not even drag";
    EXPECT_EQ(cm, 0.0f);

    v.con_smooth = 3;
    set_con_eff(9, 3, 0, 10.0f, &al, &cl, &cd, &cm, 1);
    EXPECT_NEAR(al, -10 * powf(0.25f, 0.9f) * 1.5f, 1e-4);
    EXPECT_NEAR(al, -4.31f, 0.01f);
    const float a2 = 0.88f * 0.88f, slope = 0.1f * a2;
    EXPECT_NEAR(cl, al * slope * 0.9f * a2, 1e-5);
    EXPECT_NEAR(cm, -0.5f * cl, 1e-6);

    // a speed brake on a fin drags only, with the yaw-brake chord
    v.yawb_elR[18] = 0.0f;
    v.yawb_elT[18] = 3.0f;
    v.yawb_cratR = v.yawb_cratT = 0.3f;
    al = cl = cd = cm = 0;
    set_con_eff(18, 1, 8, 40.0f, &al, &cl, &cd, &cm, 0);
    EXPECT_EQ(al, 0.0f);
    EXPECT_EQ(cl, 0.0f);
    EXPECT_NEAR(cd, 2 * 1.23f * 0.3f * sinf(40 * D2R), 1e-5);

    // full flap: R = 1
    v.flap_elR[9] = 0.0f;
    v.flap_elT[9] = 3.0f;
    v.flap_cratR = v.flap_cratT = 0.3f;
    v.flap_cl = 0.8f;
    v.flap_cd = 0.05f;
    v.flap_cm = -0.1f;
    al = cl = cd = cm = 0;
    set_con_eff(9, 1, 7, 30.0f, &al, &cl, &cd, &cm, 0);
    const float a = 0.88f, ls = 0.1f * a;
    EXPECT_NEAR(al, 30 * 0.09f, 1e-5);
    EXPECT_NEAR(cl, 0.8f * a - al * ls, 1e-5);
    EXPECT_NEAR(cd, 0.05f, 1e-6);
    EXPECT_NEAR(cm, -0.1f * a, 1e-6);

    // a flap detent count beyond the table reads its last entry, no wild index
    v.flap_detents = 50;
    v.flap_dn[7] = 40.0f;
    al = cl = cd = cm = 0;
    set_con_eff(9, 1, 7, 40.0f, &al, &cl, &cd, &cm, 0);
    EXPECT_NEAR(cd, 0.05f, 1e-6);
    v.flap_detents = -3;
    al = cl = cd = cm = 0;
    set_con_eff(9, 1, 7, 40.0f, &al, &cl, &cd, &cm, 0);   // full flap at 0 deg: no lift share, no drag
    EXPECT_EQ(cd, 0.0f);

    // a departed right flap
    v.flap_detents = 1;
    flt[0].fail_stat[29] = 6;
    flt[0].alpha_el[9][1][0] = 5.0f;
    al = cl = cd = cm = 0;
    set_con_eff(9, 1, 7, 30.0f, &al, &cl, &cd, &cm, 0);
    EXPECT_EQ(al, 0.0f);
    EXPECT_NEAR(cl, -0.2f * 0.3f * 5.0f, 1e-6);
    EXPECT_NEAR(cd, 0.12f, 1e-6);
    EXPECT_NEAR(cm, -cl * (0.75f - 0.15f), 1e-6);
    FM_traps_off();
}

TEST(BodyCoeffs, CrossFlowCylinder)
{
    FM_setup(0.0);
    FM_traps_on();   // the set-up turns them off
    const float v = 50.0f, q = 0.5f * con.lcl_r_met * v * v;
    float L, S, D;
    get_body_coeffs(0.5f, 3.0f, 2.0f, 0.1f, v, 0, &L, 0, &S, 0, &D);
    EXPECT_EQ(L, 0.0f);
    EXPECT_EQ(S, 0.0f);
    EXPECT_NEAR(D, 0.1f * 0.5f * q, 1e-3);
    const float mf = 1.0f / sqrtf(1.0f - powf(v / con.lcl_a, 2));
    get_body_coeffs(0.5f, 3.0f, 2.0f, 0.1f, v, 0, &L, 0, &S, (float)M_PI / 2, &D);
    EXPECT_NEAR(D, (0.27f * mf + 0.1f) * 2.5f * q, 1e-2) << "broadside: the mean of side and top";
    get_body_coeffs(0.5f, 3.0f, 2.0f, 0.1f, 5.0f, (float)M_PI / 2, &L, 0, &S, (float)M_PI / 2, &D);
    EXPECT_NEAR(L, 0.27f * 2.0f * 0.5f * con.lcl_r_met * 25.0f, 1e-3);
    get_body_coeffs(0.5f, 3.0f, 2.0f, 0.1f, v, -0.2f, &L, 0, &S, 0.2f, &D);
    float D2;
    get_body_coeffs(0.5f, 3.0f, 2.0f, 0.1f, v, -0.2f, &L, 0, &S, -0.2f, &D2);
    EXPECT_LT(L, 0.0f);
    EXPECT_EQ(D, D2);

    // the Mach factor through the broadside drag coefficient
    const float rows[][2] = {{0.8f, 1.0f / 0.6f}, {1.0f, 1.0f / 0.6f + 0.1f}};
    for (const auto& r : rows) {
        const float vv = r[0] * con.lcl_a, qq = 0.5f * con.lcl_r_met * vv * vv;
        get_body_coeffs(1, 1, 1, 0, vv, 0, &L, 0, &S, (float)M_PI / 2, &D);
        EXPECT_NEAR(D / qq / 0.27f, r[1], 1e-4) << r[0];
    }
    FM_traps_off();
}
