// The wing-element phase on the fixture glider, called directly with a set flow:
// prop wash and swirl, sweep and the delta factor, blown flaps, downwash, centroids.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include "flightmodel/def_angles.h"
#include "flightmodel/force_phases.h"
#include "shell/HL_TYPES.h"
#include "tests/flightmodel/aero_fixture.h"
#include "tests/flightmodel/fm_fixture.h"
#include "tests/flightmodel/section_ref.h"

static const float V = 30.0f;

static void setup()
{
    AERO_glider(1000.0, V);
    flt[0].vz_air_on_acf = V;
    flt[0].Mach = 0.1f;
}

// A propeller dz along z from the first element of the right wing (negative: ahead),
// offset sideways.
static void prop_ahead(float side_offset, float dz, float side_wash)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.num_engines = v.num_thrustpoints = 1;
    v.engn_type[0] = 1;
    v.prop_type[0] = 0;
    v.prop_dir[0] = 1.0f;
    v.semilen_SEG[0] = 1.0f;   // wash radius R = 1.25 m
    const float x = 0.5f * 1.5f * f.cos_act_sweep[9] * f.cos_act_dihed[9] + 0.5f;   // the element's middle
    const float y = 0.5f * 1.5f * f.cos_act_sweep[9] * f.sin_act_dihed[9];
    f.POINT_XYZ[0][0] = x + side_offset;
    f.POINT_XYZ[0][1] = y;
    f.POINT_XYZ[0][2] = 0.1f + dz;
    f.POINT_DVinc[0] = 10.0f;
    f.POINT_side_wash[0] = side_wash;
}

TEST(WingElements, PropWashReachAndRatio)
{
    FM_traps_on();
    struct row { float offset, dz; float rat; };
    const row rows[] = {
        {0, -2, 1},                 // on the axis, downstream
        {0.75f * 1.25f, -2, 0.5f},  // at 0.75 R
        {0.5f * 1.25f, -2, 1},      // full out to half of R
        {1.3f, -2, 0},              // outside R
        {0, 2, 0},                  // the disc behind the element: no wash however close
    };
    for (const row& r : rows) {
        setup();
        FM_traps_on();   // the set-up turns them off
        prop_ahead(r.offset, r.dz, 0.0f);
        update_wing_forces(0.0f, 0.0f);
        EXPECT_NEAR(flt[0].propwash_rat[9][0], r.rat, 1e-4) << r.offset << " " << r.dz;
    }
    FM_traps_off();
}

TEST(WingElements, NoSwirlOnTheAxis)
{
    FM_traps_on();
    float alpha[2][2];
    for (int off = 0; off < 2; off++)
        for (int sw = 0; sw < 2; sw++) {
            setup();
            FM_traps_on();   // the set-up turns them off
            prop_ahead(off * 0.5f, -2, sw ? 5.0f : 0.0f);
            update_wing_forces(0.0f, 0.0f);
            alpha[off][sw] = flt[0].alpha_el[9][0][0];
        }
    EXPECT_FLOAT_EQ(alpha[0][0], alpha[0][1]) << "on the axis the swirl is 0";
    EXPECT_GT(fabsf(alpha[1][0] - alpha[1][1]), 0.1f) << "off the axis it turns the flow";
    FM_traps_off();
}

TEST(WingElements, SweepLossAndTheDeltaFactor)
{
    FM_traps_on();
    struct row { float delta_fac, beta; float v_left, v_right; };
    const float d2r = 3.14159265f / 180.0f;
    const row rows[] = {
        {0, 0, V * cosf(30 * d2r), V * cosf(30 * d2r)},
        {1, 0, V, V},
        {0, 5, V * cosf((30 - 5 * cosf(3 * d2r)) * d2r), V * cosf((30 + 5 * cosf(3 * d2r)) * d2r)},
    };
    for (const row& r : rows) {
        setup();
        FM_traps_on();   // the set-up turns them off
        for (int i : {8, 9}) {
            veh[0].sweep1[i] = 30.0f;
            veh[0].delta_fac[i] = r.delta_fac;
        }
        update_def_angles(0);
        flt[0].AV_msc = V;
        update_wing_forces(0.0f, r.beta);
        EXPECT_NEAR(flt[0].v_el[8][0][0], r.v_left, 1e-3) << r.delta_fac << " " << r.beta;
        EXPECT_NEAR(flt[0].v_el[9][0][0], r.v_right, 1e-3) << r.delta_fac << " " << r.beta;
    }
    FM_traps_off();
}

TEST(WingElements, BlownFlapsFollowTheThrottleNeverInReverse)
{
    FM_traps_on();
    struct row { float throttle; int mode; float added; };
    const row rows[] = {{0.5f, 1, 10}, {0, 1, 0}, {1, 3, 0}, {1, 0, 20}};
    for (const row& r : rows) {
        setup();
        FM_traps_on();   // the set-up turns them off
        veh_struct& v = veh[0];
        flt_struct& f = flt[0];
        v.flap[9][0] = 1;
        v.blown_flap_add_speed = 40.0f;
        f.blown_flap_engage_rat = 0.5f;
        f.CONT_thro_use[0] = r.throttle;   // engine 0 need not run
        f.CONT_prop_mode[0] = r.mode;
        f.AV_msc = V;
        update_wing_forces(0.0f, 0.0f);
        const float ang = (1.0f + 0.0f) * 3.14159265f / 180.0f;   // incidence 1 deg
        const float c = V * cosf(ang) + r.added, n = V * sinf(ang);
        EXPECT_NEAR(f.v_el[9][0][0], sqrtf(c * c + n * n), 1e-3) << r.throttle << " " << r.mode;
        EXPECT_NEAR(f.v_el[9][1][0], V, 1e-3) << "elements without a flap are not blown";
    }
    FM_traps_off();
}

TEST(WingElements, DownwashOnTheTailAndItsPulseWhenStalled)
{
    setup();
    FM_traps_on();   // the set-up turns them off
    flt_struct& f = flt[0];
    f.AV_msc = V;
    update_wing_forces(4.0f, 0.0f);
    EXPECT_LT(f.downwash_deg[16][0], -1.0f) << "a lifting wing turns the flow down at the tail";
    EXPECT_EQ(f.downwash_deg[8][0], 0.0f) << "the wing is in no one's downwash";

    f.Mach = 1.0f;
    update_wing_forces(4.0f, 0.0f);
    for (int i = 8; i <= 27; i++)
        for (int j = 0; j < 10; j++) EXPECT_EQ(f.downwash_deg[i][j], 0.0f) << "none at Mach 1";

    f.Mach = 0.1f;
    const float pi = 3.14159265f;
    mnw.totl_time = pi / 20.0f;      // |sin 10 t| = 1
    update_wing_forces(18.0f, 0.0f);
    ASSERT_EQ(f.stalled[9], 1);
    const float full = f.downwash_deg[16][0];
    mnw.totl_time = pi / 10.0f;      // |sin 10 t| = 0
    update_wing_forces(18.0f, 0.0f);
    EXPECT_LT(full, -0.5f);
    EXPECT_NEAR(f.downwash_deg[16][0], 0.0f, 1e-4);
    FM_traps_off();
}

TEST(WingElements, PressureCentroidsAndTheDump)
{
    FM_capture cap;
    setup();
    FM_traps_on();   // the set-up turns them off
    snprintf(mnw.text[820 + 9], sizeof mnw.text[820 + 9], "%s", "Right wing");
    flt_struct& f = flt[0];
    f.AV_msc = V;
    mnw.cyc_out = 1;
    update_wing_forces(2.0f, 0.0f);
    mnw.cyc_out = 0;
    EXPECT_NEAR(f.Q_centroid_loc[9][0], 0.5f, 1e-5) << "uniform flow: mid-span";
    EXPECT_NEAR(f.Q_centroid_MULT[9][0], 1.0f, 1e-5);
    EXPECT_EQ(f.Q_centroid_loc[44][0], 0.0f) << "a body has no elements";
    EXPECT_EQ(f.Q_centroid_MULT[44][0], 1.0f);

    f.Prad = 1.0f;   // rolling right: the left tip meets faster air
    update_wing_forces(2.0f, 0.0f);
    EXPECT_GT(f.Q_centroid_loc[8][0], 0.5f);
    EXPECT_LT(f.Q_centroid_MULT[8][0], 1.0f);

    const std::string t = cap.cyc_text();
    const std::string A5(3, (char)0xA5);
    EXPECT_NE(t.find(A5 + "Right wing ELEMENT # 1" + std::string(74, (char)0xA5) + "\n"), std::string::npos);
    EXPECT_NE(t.find("   element z=   0.10 m, pos aft   from CG\n"), std::string::npos);
    EXPECT_NE(t.find("on right side) for aft="), std::string::npos);
    EXPECT_NE(t.find("After element:\n"), std::string::npos);
    FM_traps_off();
}

// Each element's flow goes to the lane of its own element: every element's force is the
// plain reference's at the flow the phase wrote, rolling, pitching and yawing, from
// attached flow to the stall, below and above Mach 1.
TEST(WingElements, EveryElementsForceIsTheReferencesAtItsFlow)
{
    for (const float alpha : {4.0f, 13.0f, 19.0f})
        for (const float mach : {0.1f, 1.3f}) {
            setup();
            FM_traps_on();   // the set-up turns them off
            flt_struct& f = flt[0];
            f.AV_msc = V;
            f.Mach = mach;
            f.Prad = 0.4f, f.Qrad = -0.2f, f.Rrad = 0.15f;
            static float q[VEH_PARTS][FLT_BLADES];   // the phase moves the centroids after the forces
            memcpy(q, f.Q_centroid_MULT, sizeof q);
            update_wing_forces(alpha, 3.0f);
            memcpy(f.Q_centroid_MULT, q, sizeof q);
            int checked = 0;
            for (const int i : {8, 9, 16, 17, 18})
                for (int e = 0; e < veh[0].els[i]; e++) {
                    const ref_force_struct r = REF_el_force(0.0f, 0.0f, 0.0f, i, e, 0);
                    const float up = r.lift * f.cos_act_dihed[i];
                    EXPECT_EQ(memcmp(&f.force_XYZ[i][e][2], &r.drag, sizeof r.drag), 0)
                        << "part " << i << " element " << e << " at " << alpha << " deg, Mach " << mach << ": "
                        << f.force_XYZ[i][e][2] << " against " << r.drag;
                    EXPECT_EQ(memcmp(&f.force_XYZ[i][e][1], &up, sizeof up), 0)
                        << "part " << i << " element " << e << " at " << alpha << " deg, Mach " << mach;
                    checked++;
                }
            EXPECT_EQ(checked, 19);
            FM_traps_off();
        }
}
