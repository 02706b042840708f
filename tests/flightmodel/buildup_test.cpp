// The force build-up: accelerations from the totals, gravity, damping, the parked yaw
// lock, ground effect, the overall coefficients, the cycle dump and the stability report.
// The force phases are this test's own: each adds what the case asks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include "flightmodel/force_accum.h"
#include "flightmodel/force_buildup.h"
#include "flightmodel/physics_step.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "tests/flightmodel/fm_fixture.h"

static std::function<void()> prop_phase, gear_phase, wing_phase;
static std::function<float(int)> ge_ratio;
static float wing_alpha_use;

void update_prop_forces() { if (prop_phase) prop_phase(); }
void update_gear_forces() { if (gear_phase) gear_phase(); }
void FM_reset_gear() {}   // the flight start's reset reaches the gear module this test stands in for
void update_wing_forces(float alpha_use, float)
{
    wing_alpha_use = alpha_use;
    if (wing_phase) wing_phase();
}
float ret_ge_hgt_rat(int en) { return ge_ratio ? ge_ratio(en) : 0.0f; }

static void setup(double h)
{
    FM_setup(h);
    prop_phase = gear_phase = wing_phase = nullptr;
    ge_ratio = nullptr;
    mnw.prd_FM = 0.01f;     // set_vel_flight runs on the sub-step's period
}

// Body-axis forces become world accelerations through the attitude; the load factors
// leave gravity out and are held at 1000 g.
TEST(ForceBuildup, AccelerationsFromTheTotals)
{
    FM_traps_on();
    struct row { float psi, the; float faxil_g, fnrml_g; float ax_g, ay_g, az_g; float g_axil, g_nrml; };
    const row rows[] = {
        {0, 0, -2, 0, 0, 0, -2, -2, 0},          // thrust of 2 g heading north: northward (-z)
        {90, 0, -2, 0, 2, 0, 0, -2, 0},          // heading east
        {0, 0, 0, 1, 0, 1, 0, 0, 1},             // lift of 1 g: up
        {0, 90, -1, 0, 0, 1, 0, -1, 0},          // nose straight up: thrust lifts
        {0, 0, 0, 5000, 0, 1000, 0, 0, 1000},    // held at 1000 g
    };
    for (const row& r : rows) {
        setup(1000.0);
        con.lcl_g = 0.0f;
        flt_struct& f = flt[0];
        f.psi = r.psi;
        f.the = r.the;
        f.sin_psi = sinf(r.psi * con.degtorad);
        f.cos_psi = cosf(r.psi * con.degtorad);
        f.sin_the = sinf(r.the * con.degtorad);
        f.cos_the = cosf(r.the * con.degtorad);
        prop_phase = [&] {
            const float W = flt[0].m_total * con.g;   // the mass phase runs after this one: 1000 kg
            addFaprop(0, r.faxil_g * 1000.0f * con.g, 0.0f, 0.0f);
            addFnprop(0, r.fnrml_g * 1000.0f * con.g, 0.0f, 0.0f);
            (void)W;
        };
        set_vel_flight();
        EXPECT_NEAR(f.ax / con.g, r.ax_g, 1e-4) << r.psi << " " << r.the;
        EXPECT_NEAR(f.ay / con.g, r.ay_g, 1e-4) << r.psi << " " << r.the;
        EXPECT_NEAR(f.az / con.g, r.az_g, 1e-4) << r.psi << " " << r.the;
        EXPECT_NEAR(f.g_axil, r.g_axil, 1e-5);
        EXPECT_NEAR(f.g_nrml, r.g_nrml, 1e-5);
        EXPECT_NEAR(f.vz, r.az_g * con.g * 0.01f, 1e-4);   // one sub-step of integration
    }
}

// Gravity points to the planet's centre; buoyancy of a displaced mass lifts.
TEST(ForceBuildup, GravityAndBuoyancy)
{
    FM_traps_on();
    setup(0.0);
    flt[0].dob_x = 100000.0;                 // 100 km east of the region's origin
    set_vel_flight();
    const double d = std::hypot(100000.0, (double)con.planet_rad);
    EXPECT_NEAR(flt[0].ax, -con.lcl_g * 100000.0 / d, 1e-5);
    EXPECT_NEAR(flt[0].ay, -con.lcl_g * con.planet_rad / d, 1e-5);
    EXPECT_NEAR(flt[0].m_total, 1000.0f, 1e-3);

    setup(0.0);
    veh[0].m_displaced = 1000.0f;            // a balloon displacing its own mass at sea level
    flt[0].disp_rat = 1.0f;
    set_vel_flight();
    EXPECT_NEAR(flt[0].ay, con.g * con.lcl_sig - con.lcl_g, 1e-4);
}

// Moments over inertia, the user's artificial stability, the clamp, crash damping.
TEST(ForceBuildup, AngularAccelerationsAndDamping)
{
    FM_traps_on();
    setup(1000.0);
    flt_struct& f = flt[0];
    prop_phase = [] { addFnprop(0, -1000.0f, 1.0f, 0.0f); };   // 1000 N m right wing down
    set_vel_flight();
    EXPECT_NEAR(f.L, 1000.0f, 1e-3);
    EXPECT_NEAR(f.Pdot, 1.0f * con.radtodeg, 1e-3);           // Jzz 1000 kg m^2
    EXPECT_NEAR(f.P, con.radtodeg * 0.01f, 1e-5);
    EXPECT_NEAR(f.Prad, 0.01f, 1e-6);

    setup(1000.0);
    mnw.damp_rat[1] = 1.0f;
    f.phi = 30.0f;                           // counted as 10 deg
    f.P = 5.0f;
    set_vel_flight();
    EXPECT_NEAR(f.Pdot, -(4.0f * 10.0f + 5.0f), 1e-4);

    setup(1000.0);
    prop_phase = [] { addFaprop(0, 1e9f, 1.0f, 0.0f); };      // absurd yaw moment
    set_vel_flight();
    EXPECT_EQ(flt[0].Rdot, 10000.0f);

    setup(1000.0);
    msc.crash_damp_timeout = mnw.totl_time + 1.0f;
    flt[0].Q = 10.0f;
    flt[0].vz = -50.0f;
    set_vel_flight();
    EXPECT_NEAR(flt[0].Q, 10.0f * 0.95f, 1e-5);
    EXPECT_NEAR(flt[0].vz, -50.0f * 0.95f, 1e-4);
}

// A parked helicopter on skids does not creep round in yaw.
TEST(ForceBuildup, ParkedYawLock)
{
    FM_traps_on();
    for (int skids = 0; skids <= 1; skids++) {
        setup(1.0);
        for (int g = 67; g <= 70; g++) veh[0].gear_type[g] = skids;
        flt[0].R = 2.0f;
        gear_phase = [] {
            addFngear(0, 1000.0f * con.g, 0.0f, 0.0f);
            addFagear(0, 100.0f, 1.0f, 0.0f);   // a yaw moment
        };
        set_vel_flight();
        if (skids) {
            EXPECT_EQ(flt[0].R, 0.0f);
            EXPECT_EQ(flt[0].Rdot, 0.0f);
        } else {
            EXPECT_GT(flt[0].R, 2.0f);
        }
    }
}

// The ground-effect factor from the height ratio, held within 1..2; parts out of reach
// or absent keep exactly 1.
TEST(ForceBuildup, GroundEffectFactors)
{
    FM_traps_on();
    setup(1.0);
    for (int k : {8, 9, 16}) veh[0].part_eq[k] = 1;
    ge_ratio = [](int en) { return en == 8 ? 1e-6f : en == 9 ? 1.5f : en == 16 ? -1.0f : 0.2f; };
    set_vel_flight();
    const flt_struct& f = flt[0];
    EXPECT_NEAR(f.CL_grndeffect[8], 1.0f / (4.5f * 0.5625f) + 0.95f, 1e-4);
    EXPECT_NEAR(f.CL_grndeffect[8], 1.345f, 1e-3);
    EXPECT_NEAR(f.CD_grndeffect[8], 2.0f - f.CL_grndeffect[8], 1e-6);
    EXPECT_EQ(f.CL_grndeffect[9], 1.0f);      // beyond about 1.36 the factor is 1
    EXPECT_EQ(f.CL_grndeffect[16], 1.0f);
    EXPECT_EQ(f.CL_grndeffect[10], 1.0f);     // absent part
    EXPECT_EQ(f.CD_grndeffect[10], 1.0f);
}

TEST(ForceBuildup, BlownFlapEngagement)
{
    setup(1.0);
    veh[0].blown_flap_min_engag = 1.0f;
    flt[0].flap_rat = 0.3f;
    set_vel_flight();
    EXPECT_EQ(flt[0].blown_flap_engage_rat, 0.5f);
    veh[0].blown_flap_min_engag = 0.2f;
    flt[0].flap_rat = 0.6f;
    set_vel_flight();
    EXPECT_NEAR(flt[0].blown_flap_engage_rat, 0.5f, 1e-6);
}

// The predicted angle the wings see leads the measured one by 0.75 of its last change.
TEST(ForceBuildup, AnglePrediction)
{
    setup(1.0);
    flt[0].alpha = 2.0f;
    set_vel_flight();
    flt[0].alpha = 4.0f;
    set_vel_flight();
    EXPECT_NEAR(wing_alpha_use, 5.5f, 1e-5);
}

// Two wings of 5 x 1.5 m each make the reference; a lift of 1000 N at 1000 Pa gives
// CL 1000 / (15 x 1000). The horizontal stabilisers, flat like the wing, are not part
// of it. Without wings the coefficients read 0, never NaN.
TEST(ForceBuildup, OverallCoefficients)
{
    FM_traps_on();
    setup(1000.0);
    veh_struct& v = veh[0];
    for (int k : {8, 9}) {
        v.part_eq[k] = 1;
        v.Croot[k] = 2.0f;
        v.Ctip[k] = 1.0f;
        v.semilen_SEG[k] = 5.0f;
        flt[0].cos_act_sweep[k] = 1.0f;
        flt[0].cos_act_dihed[k] = 1.0f;
    }
    for (int k : {16, 17}) {
        v.part_eq[k] = 1;
        v.Croot[k] = v.Ctip[k] = 0.8f;
        v.semilen_SEG[k] = 1.8f;
        flt[0].cos_act_sweep[k] = flt[0].cos_act_dihed[k] = 1.0f;
    }
    flt[0].Qstatic = 1000.0f;
    wing_phase = [] {
        addFaero(100.0f, 0.0f, 1000.0f, 0.0f, 0.0f, 0.5f, 8, 0);   // aft of the centre: a pitching moment
        addFaero(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1, -1);
    };
    prop_phase = [] { addFnprop(0, 0.0f, 0.0f, 0.5f * 15.0f * 1.5f); };
    set_vel_flight();
    EXPECT_NEAR(flt[0].lift_path_axis, 1000.0f, 1e-3);
    EXPECT_NEAR(flt[0].drag_path_axis, 100.0f, 1e-3);
    EXPECT_NEAR(flt[0].cl_overall, 1000.0f / 15000.0f, 1e-6);
    EXPECT_NEAR(flt[0].cd_overall, 100.0f / 15000.0f, 1e-6);
    EXPECT_NEAR(flt[0].l_o_d, 10.0f, 1e-4);
    ASSERT_NE(flt[0].M, 0.0f);
    EXPECT_NEAR(flt[0].C_m, flt[0].M / (15000.0f * 1.5f), 1e-6);   // the wing's mean chord
    EXPECT_EQ(flt[0].force_XYZ[8][0][1], 1000.0f);

    setup(1000.0);
    set_vel_flight();
    EXPECT_EQ(flt[0].cl_overall, 0.0f);
    EXPECT_EQ(flt[0].C_m, 0.0f);
    EXPECT_EQ(flt[0].l_o_d, 0.0f);
}

// The cycle dump: one header and one set of grand totals per frame, the banners 100
// bytes of 0xA5, and cyc_out cleared after the first sub-step.
TEST(CycleDump, OneSubStepPerRequest)
{
    FM_capture cap;
    setup(1000.0);
    mnw.prd_FM = 0.02f;
    mnw.cntr_FM = 42;
    mnw.cyc_out = 1;
    update_with_fullsim2(0);
    EXPECT_EQ(mnw.cyc_out, 0);
    update_with_fullsim2(0);
    const std::string t = cap.cyc_text();
    const std::string banner(100, (char)0xA5);
    std::string counter = std::string(3, (char)0xA5) + "AT TIME COUNTER     42" + std::string(75, (char)0xA5) + "\n";
    EXPECT_NE(t.find("\n" + banner + "\n" + banner + "\n" + counter + banner + "\n" + banner + "\n"), std::string::npos);
    EXPECT_EQ(t.find("AT TIME COUNTER"), t.rfind("AT TIME COUNTER"));
    EXPECT_NE(t.find("update type=      0.\n"), std::string::npos);
    EXPECT_NE(t.find("h       =1000.00 meters.\n"), std::string::npos);
    EXPECT_NE(t.find("alpha_use (after prediction)="), std::string::npos);
    const std::string grand = std::string(3, (char)0xA5) + "GRAND TOTALS AT END OF FORCE AND MOMENT BUILD-UP";
    ASSERT_NE(t.find(grand), std::string::npos);
    EXPECT_EQ(t.find(grand), t.rfind(grand));
    EXPECT_NE(t.find("mass      =   1000.00 kg (ice accretion"), std::string::npos);
    EXPECT_NE(t.find("v_y=  -0.10 m/s.\n"), std::string::npos);
    const size_t title = t.find(std::string(3, (char)0xA5) + "\nFINAL GEAR FORCES");
    ASSERT_NE(title, std::string::npos);
    EXPECT_EQ(t.find('\n', title + 4) - title, 100u);   // the title line holds 100 bytes
}

// A 1 deg pitch kick (nose up) is reported once by the next build-up; the heading kick
// turns the nose 1 deg left.
TEST(StabilityReport, PitchAndHeadingKicks)
{
    FM_capture cap;
    setup(1000.0);
    veh_struct& v = veh[0];
    for (int k : {8, 9}) {
        v.part_eq[k] = 1;
        v.Croot[k] = v.Ctip[k] = 1.5f;
        v.semilen_SEG[k] = 5.0f;
        flt[0].cos_act_sweep[k] = flt[0].cos_act_dihed[k] = 1.0f;
    }
    mnw.prd_FM = 0.02f;
    flt[0].vz = -50.0f;
    flt[0].psi = 90.0f;
    init_quaternion(90.0f, 0.0f, 0.0f, flt[0].q);
    prop_phase = [] { addFnprop(0, 150.0f, 0.0f, 2.0f); };    // a nose-down moment of 300 N m
    msc.stab_ptch_test = 2;
    update_with_fullsim2(0);
    EXPECT_EQ(msc.stab_ptch_test, 0);
    EXPECT_NEAR(flt[0].the, 1.0f, 0.01f);
    std::string t = cap.cyc_text();
    EXPECT_NE(t.find("OK I have offset the  pitch  by exactly 1 degree  up  (at "), std::string::npos);
    EXPECT_NE(t.find("Pitch stability derivative is: Cm =  M / (Sref * Cref * Q).\n"), std::string::npos);
    EXPECT_NE(t.find("   M   =   -300.00 N*m.     (pitch-moment when offset by 1 degree)\n"), std::string::npos);
    EXPECT_NE(t.find("   Sref=     15.00 m*m."), std::string::npos);
    EXPECT_NE(t.find("   Cref=      1.50 m. "), std::string::npos);
    EXPECT_EQ(t.find("OK I have offset"), t.rfind("OK I have offset"));

    msc.stab_hdng_test = 2;
    update_with_fullsim2(0);
    update_with_fullsim2(0);
    EXPECT_EQ(msc.stab_hdng_test, 0);
    EXPECT_NEAR(flt[0].psi, 89.0f, 0.01f);
    t = cap.cyc_text();
    EXPECT_NE(t.find("OK I have offset the heading by exactly 1 degree left (at "), std::string::npos);
    EXPECT_NE(t.find(" Yaw  stability derivative is: Cn =  N / (Sref * Bref * Q).\n"), std::string::npos);
    EXPECT_NE(t.find("   Bref=     10.00 m."), std::string::npos);
}
