// Static run-up and take-off thrust of small aircraft built in code (piston and
// propeller, turboprop, jet with and without afterburner, rocket, helicopter in hover),
// and the default aircraft's static thrust against momentum theory. The engine phase
// runs with only the wing phase after it, which gives the discs their wash multipliers
// (the aircraft held still in the air stream); traps are on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include "aircraft/acf.h"
#include "aircraft/plane_load.h"
#include "flightmodel/engine_controls.h"
#include "flightmodel/propulsion.h"
#include "shell/HL_TYPES.h"
#include "tests/flightmodel/fm_fixture.h"
#include "tests/flightmodel/prop_fixture.h"

// Momentum theory of a static disc: the ideal power for thrust T through area A is
// T^1.5 / sqrt(2 rho A); the figure of merit is that over the shaft power.
static float figure_of_merit(float thrust_N, float power_W, float area_m2)
{
    return powf(thrust_N, 1.5f) / sqrtf(2.0f * con.lcl_r_met * area_m2) / power_W;
}

// The engine phase for seconds of physics time at airspeed v (air from ahead), with
// the automation each frame of two sub-steps and the pitch and throttle in use
// following their requests (the deflection update's part).
static void run(float seconds, float v_msc, int automation)
{
    flt_struct& f = flt[0];
    f.vz_air_on_acf = f.AV_msc = f.V_msc = v_msc;
    f.Qstatic = 0.5f * con.lcl_r_met * v_msc * v_msc;
    f.Mach = v_msc / con.lcl_a;
    const int n = (int)(seconds / mnw.prd_FM + 0.5f);
    for (int k = 0; k < n; k++) {
        if (automation && k % 2 == 0) update_engine_automation(0);
        for (int e = 0; e < VEH_ENGINES; e++) {
            f.POINT_pitch_deg_use[e] = f.POINT_pitch_deg_ref[e];
            f.CONT_thro_use[e] = f.CONT_thro_ref[e];
        }
        PF_step(1);
    }
}

class Thrust : public ::testing::Test {
protected:
    void SetUp() override
    {
        FM_setup(0.0);
        mnw.prd_FM = 0.01f;
        nav.mode_thro = 9;
        FM_traps_on();
    }
    void TearDown() override { FM_traps_off(); }
};

// A piston engine runs up from idle to full power and its propeller's static thrust has
// a realistic figure of merit; at take-off speed the engine turns faster and the thrust
// is lower.
TEST_F(Thrust, PistonPropeller)
{
    PF_piston();
    PF_running(0);
    flt[0].ENGN_tacrad[0] = flt[0].POINT_tac_rad[0] = veh[0].RSC_idlespeed_ENGN;
    flt[0].CONT_thro_ref[0] = 0.0f;
    run(5.0f, 0.0f, 1);
    EXPECT_EQ(flt[0].ENGN_burning_fuel[0], 1);
    const float idle_rsc = flt[0].POINT_tac_rad[0];
    EXPECT_LT(idle_rsc, 0.5f * veh[0].RSC_redline_ENGN);
    flt[0].CONT_thro_ref[0] = 1.0f;
    run(10.0f, 0.0f, 1);
    const float T0 = flt[0].POINT_thrust[0], P0 = flt[0].ENGN_power[0];
    // a fixed-pitch propeller holds the engine below its redline standing still
    EXPECT_GT(flt[0].POINT_tac_rad[0], 0.8f * veh[0].RSC_redline_ENGN);
    EXPECT_LT(flt[0].POINT_tac_rad[0], veh[0].RSC_redline_ENGN);
    EXPECT_LT(P0, 1.05f * veh[0].power_max);
    EXPECT_GT(P0, 0.7f * veh[0].power_max);
    const float fm = figure_of_merit(T0, P0, veh[0].discarea[0]);
    EXPECT_GT(fm, 0.4f);
    EXPECT_LT(fm, 1.0f);
    EXPECT_NEAR(flt[0].faxil_prop_acf, -T0, 1.0f);   // forward thrust is negative axial
    const float rsc0 = flt[0].POINT_tac_rad[0];
    run(10.0f, 30.0f, 1);
    EXPECT_GT(flt[0].POINT_tac_rad[0], rsc0);
    EXPECT_LT(flt[0].POINT_thrust[0], T0);
    EXPECT_GT(flt[0].POINT_thrust[0], 0.6f * T0);
}

// A governed turboprop holds its propeller speed static and at take-off; the governor
// coarsens the pitch as the speed rises.
TEST_F(Thrust, Turboprop)
{
    PF_turboprop();
    PF_running(0);
    flt[0].CONT_prop_rsc[0] = veh[0].RSC_redline_PROP;
    run(10.0f, 0.0f, 1);
    const float T0 = flt[0].POINT_thrust[0], pitch0 = flt[0].POINT_pitch_deg_ref[0];
    EXPECT_NEAR(flt[0].POINT_tac_rad[0] / veh[0].RSC_redline_PROP, 1.0f, 0.03f);
    const float fm = figure_of_merit(T0, flt[0].ENGN_power[0], veh[0].discarea[0]);
    EXPECT_GT(fm, 0.4f);
    EXPECT_LT(fm, 1.0f);
    run(10.0f, 40.0f, 1);
    EXPECT_NEAR(flt[0].POINT_tac_rad[0] / veh[0].RSC_redline_PROP, 1.0f, 0.03f);
    EXPECT_GT(flt[0].POINT_pitch_deg_ref[0], pitch0);
    EXPECT_LT(flt[0].POINT_thrust[0], T0);
    EXPECT_GT(flt[0].POINT_thrust[0], 0.4f * T0);
}

// A jet at full throttle gives its rated thrust at sea level; the automatic afterburner
// adds its increment, and the fuel flow follows the thrust.
TEST_F(Thrust, JetWithAndWithoutAfterburner)
{
    float dry_flow = 0.0f;
    for (int ab = 0; ab < 2; ab++) {
        FM_traps_off();
        FM_setup(0.0);
        mnw.prd_FM = 0.01f;
        nav.mode_thro = 9;
        FM_traps_on();
        PF_jet(ab);
        PF_running(0);
        flt[0].ENGN_N1_[0] = flt[0].ENGN_N2_[0] = 20.0f;   // run up from low spool
        run(20.0f, 0.0f, 1);
        EXPECT_EQ(flt[0].ENGN_burner_on[0], ab);
        const float want = 50000.0f * powf(flt[0].ENGN_N1_[0] / 100.0f, 3.0f) + (ab ? 25000.0f : 0.0f);
        EXPECT_GT(flt[0].ENGN_N1_[0], 99.0f);
        EXPECT_NEAR(flt[0].POINT_thrust[0], want, 0.002f * want) << "afterburner " << ab;
        const float sfc = flt[0].ENGN_FF_kgs[0] / flt[0].POINT_thrust[0];
        if (ab == 0) {
            dry_flow = sfc;
            EXPECT_NEAR(sfc / veh[0].SFC[0], 1.0f, 0.02f);
        } else {
            // the burner's 25 kN at twice the consumption: (50 + 2 x 25) / (50 + 25)
            EXPECT_NEAR(sfc / dry_flow, 100.0f / 75.0f, 0.02f);
        }
        run(10.0f, 70.0f, 1);   // take-off speed: ram drag against ram density
        EXPECT_NEAR(flt[0].POINT_thrust[0] / want, 1.0f, 0.05f);
    }
}

// A rocket gives its sea-level thrust, its exhaust speed is the specific impulse, and it
// burns its thrust times its consumption.
TEST_F(Thrust, Rocket)
{
    PF_rocket();
    PF_running(0);
    run(5.0f, 0.0f, 0);
    EXPECT_NEAR(flt[0].POINT_thrust[0], 20000.0f, 1.0f);
    EXPECT_NEAR(flt[0].ENGN_FF_kgs[0], 20000.0f * veh[0].SFC[0], 1e-3f);
    EXPECT_NEAR(flt[0].POINT_DVinc[0], 250.0f * con.g, 0.5f);
    run(5.0f, 70.0f, 0);
    EXPECT_NEAR(flt[0].POINT_thrust[0], 20000.0f, 1.0f);
}

// A helicopter hovers: the FADEC holds the rotor at its redline, the collective that
// carries the weight is found, and the power it takes gives a realistic figure of merit.
TEST_F(Thrust, HelicopterHover)
{
    const float weight = 1100.0f * con.g;
    float lo = 0.0f, hi = 12.0f, thrust = 0.0f, power = 0.0f;
    for (int it = 0; it < 10; it++) {
        const float coll = 0.5f * (lo + hi);
        FM_traps_off();
        FM_setup(0.0);
        mnw.prd_FM = 0.01f;
        nav.mode_thro = 9;
        FM_traps_on();
        PF_helicopter();
        PF_running(0);
        set.fadec_on[0] = 1;
        flt[0].CONT_thro_ref[0] = 0.5f;
        veh[0].min_pitch[0] = 0.0f;
        veh[0].max_pitch[0] = 15.0f;
        flt[0].POINT_pitch_deg_ref[0] = coll;
        run(20.0f, 0.0f, 1);
        thrust = flt[0].POINT_thrust[0];
        power = flt[0].ENGN_power[0];
        EXPECT_NEAR(flt[0].POINT_tac_rad[0] / veh[0].RSC_redline_PROP, 1.0f, 0.01f) << "collective " << coll;
        EXPECT_NEAR(flt[0].fnrml_prop_acf, thrust, 0.01f * thrust);   // the rotor lifts
        (thrust < weight ? lo : hi) = coll;
    }
    EXPECT_NEAR(thrust / weight, 1.0f, 0.02f);
    EXPECT_LT(power, veh[0].power_max);
    const float fm = figure_of_merit(thrust, power, veh[0].discarea[0]);
    EXPECT_GT(fm, 0.45f);
    EXPECT_LT(fm, 0.85f);
    EXPECT_GT(flt[0].POINT_thrust[1], 0.0f);   // the tail rotor pushes against the torque
}

// The default aircraft loaded from its file at sea level, engine running at idle, no
// ground effect in reach and the disc's wash multipliers as at flight start.
static void load_default_aircraft()
{
    FM_traps_off();
    setenv("AERODECK_AUTOANSWER", "1", 1);
    FM_default_aircraft_paths();
    load_plane(0);
    for (float& m : flt[0].Q_centroid_MULT[0]) m = 1.0f;
    flt[0].CL_grndeffect[0] = flt[0].CD_grndeffect[0] = 1.0f;
    FM_set_air(0.0);
    FM_traps_on();
    PF_running(0);
    set.fuel_tank_sel = 4;
    flt[0].ENGN_tacrad[0] = flt[0].POINT_tac_rad[0] = veh[0].RSC_idlespeed_ENGN;
}

// The default aircraft at full throttle, standing at sea level. Momentum theory for its
// 160 hp (119.3 kW) on a 1.9 m disc (A = pi x 0.95^2 = 2.835 m^2): the ideal static
// thrust is (2 rho A)^(1/3) P^(2/3) = 1.909 x 2425 = 4.63 kN; a fixed-pitch propeller's
// realistic figure of merit of 0.4 to 0.8 gives 0.4^(2/3) .. 0.8^(2/3) of it, 2.51 to
// 3.99 kN. Its far wake gains twice the disc's induced speed: sqrt(2 T / (rho A)).
TEST_F(Thrust, DefaultAircraftStaticThrustAgainstMomentumTheory)
{
    FM_capture cap;
    load_default_aircraft();
    const veh_struct& v = veh[0];
    ASSERT_EQ(v.num_engines, 1);
    ASSERT_NEAR(v.power_max, 160.0f * con.hptowatt, 1.0f);
    ASSERT_NEAR(v.semilen_SEG[0], 0.95f, 1e-3f);
    // The load now reads the part airfoils and derives the disc's areas and inertias.
    ASSERT_STREQ(v.Rafl0[0], "Propeller 12 Re0.5M.afl");
    ASSERT_NEAR(v.discarea[0], 3.14159265f * 0.95f * 0.95f, 1e-3f);
    ASSERT_GT(v.mi_prop_rpm[0], 0.0f);
    run(15.0f, 0.0f, 1);

    const float T = flt[0].POINT_thrust[0], P = flt[0].ENGN_power[0];
    EXPECT_GT(T, 2510.0f);
    EXPECT_LT(T, 3990.0f);
    EXPECT_LT(P, 1.02f * v.power_max);
    const float fm = figure_of_merit(T, P, v.discarea[0]);
    EXPECT_GT(fm, 0.4f);
    EXPECT_LT(fm, 0.85f);
    EXPECT_NEAR(flt[0].POINT_DVinc[0] / sqrtf(2.0f * T / (con.lcl_r_met * v.discarea[0])), 1.0f, 0.02f);
    printf("default aircraft static: %.0f N at %.0f rpm, %.1f kW, figure of merit %.2f, wake %.1f m/s\n", T,
           flt[0].POINT_tac_rad[0] * con.rsctorpm, P / 1000.0f, fm, flt[0].POINT_DVinc[0]);
    FM_traps_off();
}

// The default aircraft at full throttle in the climb, 75 kt at sea level. Froude's ideal
// efficiency for thrust T on disc area A at speed V is 2 / (1 + sqrt(1 + T / (q A))); a
// real propeller's profile, swirl and tip losses leave it 0.85 to 0.9 of that (its
// induced loss counted twice, as an isolated wing's downwash on each blade on top of
// the disc's own wash, left it at 0.8).
TEST_F(Thrust, DefaultAircraftClimbEfficiencyAgainstFroude)
{
    FM_capture cap;
    load_default_aircraft();
    const float V = 75.0f * con.ktstomsc;
    run(20.0f, V, 1);
    const float T = flt[0].POINT_thrust[0], P = flt[0].ENGN_power[0];
    const float q = 0.5f * con.lcl_r_met * V * V;
    const float ideal = 2.0f / (1.0f + sqrtf(1.0f + T / (q * veh[0].discarea[0])));
    const float eta = T * V / P;
    printf("default aircraft at 75 kt: %.0f N at %.0f rpm, %.1f kW, efficiency %.3f, %.3f of Froude's %.3f\n", T,
           flt[0].POINT_tac_rad[0] * con.rsctorpm, P / 1000.0f, eta, eta / ideal, ideal);
    EXPECT_GT(T, 1000.0f);
    EXPECT_GT(eta / ideal, 0.85f);
    EXPECT_LT(eta / ideal, 0.9f);
    FM_traps_off();
}
