// Bodies, gear drag, speed brakes and the chute; the ground-effect height ratio and the
// factors it gives; the running force reports.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include "flightmodel/force_buildup.h"
#include "flightmodel/force_phases.h"
#include "shell/HL_TYPES.h"
#include "tests/flightmodel/aero_fixture.h"
#include "tests/flightmodel/fm_fixture.h"

// The user's aircraft in straight, level flight at v_mps with nothing but its bodies.
static void flying(float v_mps)
{
    FM_setup(1000.0);
    flt_struct& f = flt[0];
    f.vz_air_on_acf = v_mps;
    f.AV_msc = v_mps;
    f.Qstatic = 0.5f * con.lcl_r_met * v_mps * v_mps;
    f.faxil_aero_acf = f.fside_aero_acf = f.fnrml_aero_acf = 0.0f;
}

static float q_of(float v) { return 0.5f * con.lcl_r_met * v * v; }

TEST(Bodies, NacelleDragByEngine)
{
    FM_traps_on();
    struct row { int type; float body_r; float cd_mult; };
    const row rows[] = {{1, 0.3f, 2}, {0, 0.3f, 2}, {4, 0.3f, 0}, {5, 0.3f, 0}, {2, 0.3f, 1}, {2, 1.5f, 0}, {6, 1.5f, 1}};
    for (const row& r : rows) {
        flying(50.0f);
        FM_traps_on();   // the set-up turns them off
        veh_struct& v = veh[0];
        v.num_engines = 1;
        v.engn_type[0] = r.type;
        v.semilen_SEG[0] = 1.0f;
        v.part_eq[53] = 1;
        v.body_r[53] = r.body_r;
        v.s[53][0] = 0.3f;
        v.fuse_cd = 0.2f;
        update_body_forces();
        EXPECT_NEAR(flt[0].faxil_aero_acf, r.cd_mult * 0.2f * 0.3f * q_of(50.0f), 1e-2) << r.type << " " << r.body_r;
    }
    FM_traps_off();
}

// A body behind a propeller of radius 1 m with a 10 m/s wash at 40 m/s: the wash is the
// far wake's gain, of which a body takes its station's share, half at the disc and
// nearly all of it some radii aft, as behind an actuator disc; none ahead of the disc
// or beside it.
TEST(Bodies, PropWashByStation)
{
    struct row { float x, z, v; };
    const row rows[] = {{0.0f, 1e-4f, 45.0f},   {0.0f, 1.0f, 40.0f + 5.0f * (1.0f + 1.0f / sqrtf(2.0f))},
                        {0.5f, 10.0f, 40.0f + 5.0f * (1.0f + 10.0f / sqrtf(101.0f))},
                        {0.0f, -0.5f, 40.0f}, {1.5f, 2.0f, 40.0f}};
    for (const row& r : rows) {
        flying(40.0f);
        FM_traps_on();
        veh_struct& v = veh[0];
        v.num_engines = v.num_thrustpoints = 1;
        v.engn_type[0] = v.prop_type[0] = 0;
        v.semilen_SEG[0] = 1.0f;
        v.part_eq[44] = 1;
        v.s[44][0] = 1.0f;
        v.fuse_cd = 0.1f;
        v.X_body_aero[44] = r.x;
        v.Z_body_aero[44] = r.z;
        flt[0].POINT_DVinc[0] = 10.0f;
        update_body_forces();
        EXPECT_NEAR(flt[0].faxil_aero_acf, 0.1f * q_of(r.v), 1e-2) << r.x << " " << r.z;
        FM_traps_off();
    }
}

// A cylinder of radius 0.5 m along z (misc body 45), 12 stations 0.5 m apart.
static void cylinder()
{
    veh_struct& v = veh[0];
    v.part_eq[45] = 1;
    for (int a = 0; a < 12; a++)
        for (int b = 0; b < 18; b++) {
            const float t = (float)b / 17.0f * 2.0f * 3.14159265f;
            v.body_X[45][a][b] = 0.5f * cosf(t);
            v.body_Y[45][a][b] = 0.5f * sinf(t);
            v.body_Z[45][a][b] = 0.5f * (float)a;
        }
    v.s[45][0] = 0.785f;
    v.s[45][1] = v.s[45][2] = 5.5f;
}

// At and above the speed of sound the panel model: each panel's pressure coefficient
// is K theta with K = 2 / sqrt(M^2 - 1) (Ackeret), M held within 1.1..3.
TEST(Bodies, SupersonicPanelsFollowLinearTheory)
{
    FM_traps_on();
    const float a_rad = 2.0f * 3.14159265f / 180.0f;
    struct row { float mach, K; };
    const row rows[] = {{1.0f, 2.0f / sqrtf(0.21f)}, {1.05f, 4.364f}, {2.0f, 2.0f / sqrtf(3.0f)}, {3.5f, 0.7071f}};
    for (const row& r : rows) {
        FM_capture cap;
        flying(1.0f);
        FM_traps_on();   // the set-up turns them off
        cylinder();
        const float V = r.mach * con.lcl_a;
        flt_struct& f = flt[0];
        f.vz_air_on_acf = V * cosf(a_rad);
        f.vy_air_on_acf = V * sinf(a_rad);
        mnw.cyc_out = 1;
        update_body_forces();
        mnw.cyc_out = 0;
        EXPECT_NE(cap.cyc_text().find("   body cd                                         ="), std::string::npos);
        // every panel sees half the body angle: lift = K (a/2) cos(a/2) / 4 on the top area
        const float q = q_of(V), want_lift = r.K * a_rad * 0.5f * cosf(a_rad * 0.5f) * 0.25f * 5.5f * q;
        const float want_drag = (r.K * a_rad * 0.5f * sinf(a_rad * 0.5f) + 0.0023f) * 0.785f * q;
        const float lift = f.fnrml_aero_acf * f.cos_alph - f.faxil_aero_acf * f.sin_alph;
        EXPECT_NEAR(lift / want_lift, 1.0f, 2e-3) << r.mach;
        EXPECT_NEAR(f.faxil_aero_acf / want_drag, 1.0f, 2e-3) << r.mach;
    }
    // just below the speed of sound: the cross-flow model
    FM_capture cap;
    flying(0.999f * con.lcl_a);
    FM_traps_on();   // the set-up turns them off
    cylinder();
    mnw.cyc_out = 1;
    update_body_forces();
    mnw.cyc_out = 0;
    EXPECT_EQ(cap.cyc_text().find("   body cd       "), std::string::npos);
    EXPECT_NE(cap.cyc_text().find(" mach multiplication="), std::string::npos);

    // Regression: with no speed of sound yet the body took the panel model at Mach 0/0.
    FM_capture cap0;
    flying(20.0f);
    FM_traps_on();   // the set-up turns them off
    cylinder();
    veh[0].fuse_cd = 0.1f;
    con.lcl_a = 0.0f;
    mnw.cyc_out = 1;
    update_body_forces();
    mnw.cyc_out = 0;
    EXPECT_EQ(cap0.cyc_text().find("   body cd       "), std::string::npos);
    EXPECT_NEAR(flt[0].faxil_aero_acf, 0.1f * 0.785f * q_of(20.0f), 1e-3);
    FM_traps_off();
}

TEST(DragDevices, GearStrutsTyresAndDoors)
{
    FM_traps_on();
    struct row { int retract, type; float deploy; float strut, tire, door; };
    const float L = 1.0f, r = 0.3f;
    const row rows[] = {
        {0, 1, 1, 0.05f * L * r * 0.5f, 0.25f * 0.14f * r * r, 0},
        {1, 1, 1, 0.3f * L * r * 0.75f, 0.25f * 1.4f * r * r, 0.5f * L * r * 0.125f},
        {1, 5, 0.5f, 0.3f * L * r * 0.75f * 0.5f, 0.25f * 1.4f * r * r * 2.4f * 0.5f, 0.5f * L * r * 0.125f * 0.5f},
        {1, 1, 0.01f, 0, 0, 0},
    };
    for (const row& w : rows) {
        flying(40.0f);
        FM_traps_on();   // the set-up turns them off
        veh_struct& v = veh[0];
        v.part_eq[67] = 1;
        v.gear_retract = w.retract;
        v.gear_type[67] = w.type;
        v.gear_deploy[67] = w.deploy;
        v.gear_leglen[67] = L;
        v.tire_radius[67] = r;
        v.gear_ynodef[67] = -1.0f;
        update_drag_forces();
        const float want = (w.strut + w.tire + w.door) * flt[0].Qstatic;
        EXPECT_NEAR(flt[0].faxil_aero_acf, want, 1e-3) << w.retract << " " << w.type << " " << w.deploy;
        EXPECT_NEAR(flt[0].M, -want * 1.0f, 1e-3) << "drag below the CG pitches the nose down";
    }
    FM_traps_off();
}

TEST(DragDevices, SpeedBrakesAndTheChute)
{
    flying(40.0f);
    FM_traps_on();   // the set-up turns them off
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.brake_area = 0.5f;
    f.sbrk_rat = 0.5f;
    update_drag_forces();
    EXPECT_NEAR(f.faxil_aero_acf, 1600.0f * 0.5f * 0.5f * 1.23f * con.lcl_r_met * 0.5f, 1e-2);

    flying(40.0f);
    FM_traps_on();   // the set-up turns them off
    v.chute_area = 2.0f;
    set.chute_on = 1;
    set.chute_vector_wrl[1] = -1.0f;
    mnw.prd_FM = 0.01f;
    update_drag_forces();
    EXPECT_EQ(f.faxil_aero_acf, 0.0f) << "a new chute starts closed";
    for (int i = 0; i < 199; i++) update_drag_forces();
    EXPECT_NEAR(set.chute_deploy_rat, 1.0f, 1e-4) << "open in 2 s";
    f.faxil_aero_acf = 0.0f;
    update_drag_forces();
    EXPECT_NEAR(f.faxil_aero_acf, 2.0f * 1.2f * con.lcl_r_met * 1600.0f * 0.5f, 1e-1);
    EXPECT_GT(set.chute_vector_wrl[2], 0.9f) << "flying north, it trails south";
    set.chute_on = 0;
    update_drag_forces();
    EXPECT_EQ(set.chute_deploy_rat, 0.0f) << "cut away";
    FM_traps_off();
}

TEST(GroundEffect, HeightRatioRules)
{
    FM_capture cap;
    AERO_glider(0.0, 30.0f);
    FM_traps_on();   // the set-up turns them off
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    snprintf(mnw.text[820 + 9], sizeof mnw.text[820 + 9], "%s", "Right wing");
    f.terrain_y_cg = 100.0f;
    const float mid_y = 2.5f * 1.5f * f.sin_act_dihed[9];
    f.dob_y = 100.0 + 3.75 - mid_y;   // the mid-span point half a semi-span up
    mnw.cyc_out = 1;
    EXPECT_NEAR(ret_ge_hgt_rat(9), 0.5f, 1e-4);
    EXPECT_NE(cap.cyc_text().find("\nRight wing height above ground in meters=   3.75, in wing semi-spans or rotor spans= 0.5000.\n"),
              std::string::npos);
    EXPECT_EQ(ret_ge_hgt_rat(18), 0.0f) << "a fin";
    f.dob_y = 100.0 - mid_y;
    EXPECT_EQ(ret_ge_hgt_rat(9), 0.0f) << "at ground level";
    const size_t len = cap.cyc_text().size();
    v.dihednow[9] = 45.0f;
    EXPECT_EQ(ret_ge_hgt_rat(9), 0.0f);
    EXPECT_EQ(cap.cyc_text().size(), len) << "no line for a part out of reach";

    // a rotor faces the ground when its cant is beyond 45 deg; its span is the diameter
    v.Yarm[0] = 1.0f;
    v.semilen_JND[0] = 5.0f;
    f.dob_y = 100.0 + 4.0;
    f.vert_disc_cant_cyclic[0] = 45.0f;
    EXPECT_EQ(ret_ge_hgt_rat(0), 0.0f);
    f.vert_disc_cant_cyclic[0] = 90.0f;
    EXPECT_NEAR(ret_ge_hgt_rat(0), 0.5f, 1e-5) << "hub one radius up";
    f.side_disc_cant_cyclic[0] = 45.0f;
    EXPECT_EQ(ret_ge_hgt_rat(0), 0.0f);
    mnw.cyc_out = 0;
    FM_traps_off();
}

// The build-up's factor from the ratio: about 1.345 on the ground, 1 from 1.36 spans.
TEST(GroundEffect, FactorsNearAndFarFromTheGround)
{
    FM_traps_on();
    struct row { float ratio, factor, tol; };
    const row rows[] = {{0.0005f, 1.345f, 2e-3}, {0.5f, 1.0f / (4.5f * 1.5625f) + 0.95f, 1e-4}, {1.36f, 1.0f, 2e-4},
                        {3.0f, 1.0f, 0}};
    for (const row& r : rows) {
        AERO_glider(0.0, 30.0f);
        FM_traps_on();   // the set-up turns them off
        flt_struct& f = flt[0];
        f.terrain_y_cg = 100.0f;
        f.dob_y = 100.0 + r.ratio * 7.5 - 2.5 * 1.5 * f.sin_act_dihed[9];
        set_vel_flight();
        EXPECT_NEAR(f.CL_grndeffect[9], r.factor, r.tol) << r.ratio;
        EXPECT_NEAR(f.CD_grndeffect[9], 2.0f - r.factor, r.tol) << r.ratio;
    }
    FM_traps_off();
}

TEST(ForceReports, TheThreeFamiliesWriteTheirTotals)
{
    FM_capture cap;
    FM_setup(0.0);
    FM_traps_on();   // the set-up turns them off
    flt_struct& f = flt[0];
    f.faxil_aero_acf = 1.5f, f.fside_aero_acf = -2.25f, f.fnrml_aero_acf = 3000.0f;
    f.faxil_prop_acf = -100.0f;
    f.fnrml_gear_acf = 12.0f;
    f.L = 1.0f, f.M = -2.0f, f.N = 3.0f;
    aero_forcerep("After element:");
    prop_forcerep("After manuevering rockets:");
    gear_forcerep("After landing gear:");
    const std::string ban(100, (char)0xA5), A3(3, (char)0xA5);
    const std::string want =
        ban + "\n" + A3 + "RUNNING AERODYNAMIC FORCE AND TOTAL MOMENT TOTALS, AIRCRAFT AXIS SYSTEM" + std::string(26, (char)0xA5) +
        "\n" + ban + "\nAfter element:\n" +
        "   f_axil=      1.50 N, pos aft,      L=      1.00 N-m, pos right.\n"
        "   f_side=     -2.25 N, pos right,    M=     -2.00 N-m, pos up.\n"
        "   f_nrml=   3000.00 N, pos up,       N=      3.00 N-m, pos right.\n" +
        ban + "\n\n";
    const std::string t = cap.cyc_text();
    EXPECT_EQ(t.substr(0, want.size()), want);
    EXPECT_NE(t.find(A3 + "RUNNING PROPULSIVE FORCE AND TOTAL MOMENT TOTALS, AIRCRAFT AXIS SYSTEM" + std::string(27, (char)0xA5) +
                     "\n" + ban + "\nAfter manuevering rockets:\n   f_axil=   -100.00 N"),
              std::string::npos);
    EXPECT_NE(t.find(A3 + "RUNNING GEAR FORCE AND TOTAL MOMENT TOTALS, AIRCRAFT AXIS SYSTEM" + std::string(33, (char)0xA5) + "\n"),
              std::string::npos);
    EXPECT_NE(t.find("   f_nrml=     12.00 N, pos up"), std::string::npos);
    FM_traps_off();
}
