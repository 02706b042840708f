// The engine model, jets and rockets, the electrics and the mass phase, on small
// aircraft built in code. Floating-point traps are on in every case.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include "flightmodel/force_phases.h"
#include "flightmodel/propulsion.h"
#include "render/atmosphere.h"
#include "shell/HL_TYPES.h"
#include "tests/flightmodel/fm_fixture.h"
#include "tests/flightmodel/prop_fixture.h"

class Engine : public ::testing::Test {
protected:
    void SetUp() override
    {
        FM_setup(0.0);
        mnw.prd_FM = 0.01f;
        FM_traps_on();
    }
    void TearDown() override { FM_traps_off(); }
};

// Fuel supply: mixture, pump and tank decide whether a piston engine burns.
TEST_F(Engine, PistonBurnsOnlyWithMixturePumpAndFuel)
{
    struct Case { float mixt; int pump_failed, pump_switch, tank_sel; float fuel; int burns; };
    const Case cases[] = {
        {0.02f, 0, 0, 1, 50.0f, 0},   // mixture below 0.025: no supply
        {0.40f, 0, 0, 1, 50.0f, 0},   // too lean at sea level (below sigma - 0.5)
        {0.60f, 0, 0, 1, 50.0f, 1},
        {0.60f, 1, 0, 1, 50.0f, 0},   // engine-driven pump failed
        {0.60f, 1, 1, 1, 50.0f, 1},   // the electric pump still feeds it
        {0.60f, 0, 0, 1, 0.0f, 0},    // selected tank empty
        {0.60f, 0, 0, 0, 50.0f, 0},   // selector off
    };
    for (const Case& c : cases) {
        FM_traps_off();
        FM_setup(0.0);
        mnw.prd_FM = 0.01f;
        FM_traps_on();
        PF_piston();
        PF_running(0);
        flt[0].CONT_mixt[0] = c.mixt;
        flt[0].fail_stat[106] = c.pump_failed ? FLT_FAILED : 0;
        set.fuel_pump[0] = c.pump_switch;
        set.fuel_tank_sel = c.tank_sel;
        flt[0].m_fuel[0] = c.fuel;
        init_engine_specs(0);
        EXPECT_EQ(flt[0].ENGN_burning_fuel[0], c.burns) << "mixture " << c.mixt << " pump " << c.pump_failed
                                                        << c.pump_switch << " tank " << c.tank_sel << " fuel " << c.fuel;
    }
}

// Selector 4 takes the fullest tank; a tie goes to the lower tank.
TEST_F(Engine, SelectorFourDrawsFromTheFullestTank)
{
    struct Case { float m[3]; int from; };
    const Case cases[] = {{{100, 100, 50}, 0}, {{100, 150, 150}, 1}, {{100, 100, 150}, 2}, {{0, 0, 10}, 2}};
    for (const Case& c : cases) {
        PF_piston();
        PF_running(0);
        veh[0].num_tanks = 3;
        set.fuel_tank_sel = 4;
        for (int t = 0; t < 3; t++) flt[0].m_fuel[t] = c.m[t];
        flt[0].ENGN_FF_kgs[0] = 1.0f;
        init_engine_specs(0);
        for (int t = 0; t < 3; t++)
            EXPECT_NEAR(flt[0].m_fuel[t], c.m[t] - (t == c.from ? 0.01f : 0.0f), 2e-5f) << "tank " << t;
    }
}

// Drop tanks feed the engine before the tanks: the fullest one still carried (a tie to
// the lower station); a released tank, another store's warhead or empty drop tanks leave
// the choice to the selector.
TEST_F(Engine, DropTankChoice)
{
    const float at[3] = {1.0f, 2.0f, 0.5f}, own[3] = {0.0f, 0.0f, 0.0f};
    struct Case { int type[2]; float fuel[2]; int released[2]; int from; };   // from: station 1 or 3, -1 tank 0
    const Case cases[] = {
        {{23, 23}, {5.0f, 8.0f}, {0, 0}, 3},
        {{23, 23}, {8.0f, 8.0f}, {0, 0}, 1},    // tie: the lower station
        {{23, 23}, {5.0f, 8.0f}, {0, 1}, 1},    // the fuller one has been released
        {{23, 10}, {5.0f, 8.0f}, {0, 0}, 1},    // a warhead is not fuel
        {{23, 23}, {0.0f, 0.0f}, {0, 0}, -1},   // both empty: the selector's tank
        {{23, 23}, {5.0f, 8.0f}, {1, 1}, -1},
        {{0, 23}, {5.0f, 0.0f}, {0, 0}, -1},    // a station whose file did not load (type 0)
    };
    for (const Case& c : cases) {
        PF_piston();
        PF_running(0);
        flt[0].m_fuel[0] = 100.0f;
        for (int k = 0; k < 2; k++) {
            PF_store(1 + 2 * k, c.type[k], 5.0f, 20.0f + c.fuel[k], c.fuel[k], at, own);
            veh[0].wpn[1 + 2 * k].action_mode = c.released[k];
        }
        flt[0].ENGN_FF_kgs[0] = 1.0f;
        init_engine_specs(0);
        EXPECT_EQ(flt[0].ENGN_burning_fuel[0], 1);
        EXPECT_NEAR(flt[0].m_fuel[0], 100.0f - (c.from < 0 ? 0.01f : 0.0f), 2e-5f) << "from " << c.from;
        for (int k = 0; k < 2; k++) {
            const int s = 1 + 2 * k;
            const wpn_struct& w = veh[0].wpn[s];
            const float want = c.fuel[k] - (s == c.from ? 0.01f : 0.0f);
            EXPECT_NEAR(w.fuel_warhead_mass_now, want, 1e-6f) << "from " << c.from << " station " << s;
            EXPECT_NEAR(w.total_weapon_mass_now, 20.0f + want, 1e-5f) << "from " << c.from << " station " << s;
        }
        for (int k = 0; k < 2; k++) memset(&veh[0].wpn[1 + 2 * k], 0, sizeof(wpn_struct));
    }
}

// A 0.035 kg drop tank at 1 kg/s and 0.01 s sub-steps: three sub-steps and a half take
// it to exactly 0 (the last takes only what is left, the wing tank nothing), then the
// wing tank feeds the engine; the store's mass falls with its fuel to its dry mass.
TEST_F(Engine, DropTankUsedFirstThenWingTanks)
{
    const float at[3] = {0.0f, 2.0f, 0.0f}, own[3] = {0.0f, 0.0f, 0.0f};
    PF_piston();
    PF_running(0);
    flt[0].m_fuel[0] = 100.0f;
    PF_store(6, 23, 4.0f, 15.035f, 0.035f, at, own);
    const wpn_struct& w = veh[0].wpn[6];
    for (int k = 0; k < 4; k++) {
        flt[0].ENGN_FF_kgs[0] = 1.0f;
        init_engine_specs(0);
        EXPECT_EQ(flt[0].ENGN_burning_fuel[0], 1) << "sub-step " << k;
        EXPECT_EQ(flt[0].m_fuel[0], 100.0f) << "sub-step " << k;
    }
    EXPECT_EQ(w.fuel_warhead_mass_now, 0.0f);
    EXPECT_NEAR(w.total_weapon_mass_now, 15.0f, 1e-5f);
    for (int k = 0; k < 3; k++) {
        flt[0].ENGN_FF_kgs[0] = 1.0f;
        init_engine_specs(0);
    }
    EXPECT_EQ(w.fuel_warhead_mass_now, 0.0f);
    EXPECT_NEAR(flt[0].m_fuel[0], 100.0f - 0.03f, 2e-5f);
}

// Regression: fuel once left at one second's flow on every sub-step of the one-second
// tick, twice the flow; over 600 s at constant power the tank loses the integrated flow.
TEST_F(Engine, FuelUsedEqualsIntegratedFlow)
{
    PF_piston();
    PF_running(0);
    flt[0].m_fuel[0] = 100.0f;
    const float start = flt[0].m_fuel[0];
    double integrated = 0.0;
    for (int k = 0; k < 60000; k++) {
        flt[0].ENGN_power[0] = 90000.0f;   // constant shaft power
        flt[0].ENGN_tacrad[0] = veh[0].RSC_redline_ENGN;
        mnw.puff1 = (k % 100) == 0;
        integrated += flt[0].ENGN_FF_kgs[0] * mnw.prd_FM;
        init_engine_specs(0);
    }
    const double used = start - flt[0].m_fuel[0];
    EXPECT_GT(used, 1.0);
    EXPECT_NEAR(used / integrated, 1.0, 0.01);
    // 90 kW at 0.45 lb/hp/h, less the idle share the full throttle takes back out
    EXPECT_NEAR(flt[0].ENGN_FF_kgs[0], 90000.0f * veh[0].SFC[0], 0.15f * 90000.0f * veh[0].SFC[0]);
}

// Spool law and density ratios: N1 from N2, the light-up threshold, ram, the shock, one
// magneto, and an electric engine that burns nothing.
TEST_F(Engine, SpeedsAndDensityRatios)
{
    PF_jet(0);
    PF_running(0);
    flt[0].ENGN_N2_[0] = 80.0f;
    flt[0].CONT_thro_use[0] = 0.5f;
    init_engine_specs(0);
    EXPECT_NEAR(flt[0].ENGN_N1_[0], 100.0f * powf(flt[0].ENGN_N2_[0] / 100.0f, 3.0f), 1e-3f);
    EXPECT_NEAR(flt[0].ENGN_N1_[0], 51.2f, 0.1f);   // N2 about 80 % spins N1 to about 51 %

    flt[0].ENGN_N2_[0] = 0.5f;   // below 1 %: no light-up, however much fuel and ignition
    init_engine_specs(0);
    EXPECT_EQ(flt[0].ENGN_burning_fuel[0], 0);

    flt[0].Mach = 2.0f;   // type 4 at Mach 2: ram, then the normal-shock ratio 2.67
    init_engine_specs(0);
    const float ram = con.lcl_sig + 0.2f * con.lcl_sig;
    // the normal-shock density ratio of air at Mach 2, from the shock tables: 2.6667
    EXPECT_NEAR(flt[0].ENGN_sigma[0] / ram, 2.6667f, 1e-3f);

    FM_traps_off();
    FM_setup(0.0);
    FM_traps_on();
    mnw.prd_FM = 0.01f;
    PF_piston();
    PF_running(0);
    init_engine_specs(0);
    const float both = flt[0].ENGN_sigma[0];
    flt[0].CONT_ignition[0] = 1;
    init_engine_specs(0);
    EXPECT_NEAR(flt[0].ENGN_sigma[0], 0.85f * both, 1e-5f);

    veh[0].engn_type[0] = 3;   // electric
    flt[0].ENGN_power[0] = 50000.0f;
    for (int k = 0; k < 100; k++) init_engine_specs(0);
    EXPECT_EQ(flt[0].ENGN_FF_kgs[0], 0.0f);
    EXPECT_EQ(flt[0].ENGN_burning_fuel[0], 1);
}

// The afterburner's share burns at twice the specific consumption: 100 kN with a 50 kN
// burner at the same thrust flows 4/3 of the dry figure.
TEST_F(Engine, AfterburnerBurnsFourThirds)
{
    PF_jet(1);
    veh[0].thrust_max = 100000.0f;
    veh[0].burner_inc = 50000.0f;
    PF_running(0);
    const float dry = fuelburn_kgpersec(80000.0f, 0);
    flt[0].ENGN_burner_on[0] = 1;
    EXPECT_NEAR(fuelburn_kgpersec(80000.0f, 0) / dry, 4.0f / 3.0f, 1e-5f);
    flt[0].ENGN_burner_on[0] = 0;
    EXPECT_EQ(fuelburn_kgpersec(-80000.0f, 0), fuelburn_kgpersec(0.0f, 0));   // negative: only in reverse
    flt[0].CONT_prop_mode[0] = 3;
    EXPECT_EQ(fuelburn_kgpersec(-80000.0f, 0), fuelburn_kgpersec(80000.0f, 0));
}

// A failed oil pump runs the lubrication out in 240 s, and the seized engine then brakes
// with ten times its torque.
TEST_F(Engine, OilPumpFailureSeizesIn240s)
{
    PF_piston();
    PF_running(0);
    flt[0].fail_stat[98] = FLT_FAILED;
    for (int k = 0; k < 23900; k++) {
        flt[0].ENGN_tacrad[0] = veh[0].RSC_redline_ENGN;
        init_engine_specs(0);
    }
    EXPECT_GT(flt[0].ENGN_oil_lube_rat[0], 0.0f);
    for (int k = 0; k < 200; k++) {
        flt[0].ENGN_tacrad[0] = veh[0].RSC_redline_ENGN;
        init_engine_specs(0);
    }
    EXPECT_EQ(flt[0].ENGN_oil_lube_rat[0], 0.0f);
    EXPECT_LT(flt[0].ENGN_TRQ_nm[0], -8.0f * veh[0].trq_max_eng);
}

// At closed throttle a burning piston engine's idle circuit holds it at its idle speed:
// below it the torque left over the engine's own friction grows as the speed falls, so
// the engine speeds back up; without ignition the same engine only slows.
TEST_F(Engine, PistonHoldsItsIdleSpeedAtClosedThrottle)
{
    float last = -1e9f;
    for (const float share : {1.0f, 0.8f, 0.6f}) {
        PF_piston();
        PF_running(0);
        flt[0].CONT_thro_ref[0] = flt[0].CONT_thro_use[0] = 0.0f;
        flt[0].ENGN_tacrad[0] = share * veh[0].RSC_idlespeed_ENGN;
        init_engine_specs(0);
        ASSERT_EQ(flt[0].ENGN_burning_fuel[0], 1);
        const float trq = flt[0].ENGN_TRQ_nm[0];
        EXPECT_GT(trq, last) << share << " of the idle speed";
        if (share < 1.0f) {
            EXPECT_GT(trq, 0.0f) << share << " of the idle speed";
        }
        last = trq;
        flt[0].CONT_ignition[0] = 0;
        init_engine_specs(0);
        EXPECT_LT(flt[0].ENGN_TRQ_nm[0], 0.0f) << share << " of the idle speed, no ignition";
    }
}

// Only the training edition fails an engine over its ITT limit.
TEST_F(Engine, OverTemperatureFailsOnlyInTheTrainingEdition)
{
    for (int edition = 0; edition < 2; edition++) {
        PF_turboprop();
        PF_running(0);
        flt[0].fail_stat[50] = 0;
        mnw.is_tarnwell = edition;
        flt[0].ENGN_ITT_cel[0] = 2000.0f;
        init_engine_specs(0);
        EXPECT_EQ(flt[0].fail_stat[50] == FLT_FAILED, edition == 1);
    }
}

// The jet's core thrust follows N1 cubed from ram drag to full thrust, minus the shares.
TEST_F(Engine, JetThrustAndItsShares)
{
    PF_jet(0);
    PF_running(0);
    flt_struct& f = flt[0];
    f.ENGN_sigma[0] = 1.0f;
    f.Qstatic = 2000.0f;
    const float idle = -0.3f * 0.5f * 2000.0f;
    struct Case { float n1, vect_deg; int fans, pre_rot, mode; float share; };
    const Case cases[] = {
        {50.0f, 0.0f, 0, 0, 1, 1.0f},    // 12.5 % of the way from idle to full
        {120.0f, 0.0f, 0, 0, 1, 1.0f},   // above the ceiling counts as 100
        {100.0f, 90.0f, 2, 0, 1, 0.4f},  // two lift fans at 0.3, vectored down: 40 % stays
        {100.0f, 0.0f, 2, 0, 1, 1.0f},
        {100.0f, 0.0f, 0, 1, 1, 0.25f},  // the pre-rotator takes three quarters
        {100.0f, 0.0f, 0, 0, 3, -0.5f},  // reverse pushes back with half
        {100.0f, 90.0f, 5, 0, 1, 0.0f},  // five fans would ask for 150 %: all, not more
    };
    for (const Case& c : cases) {
        veh[0].lift_fan_rat = 0.3f;
        veh[0].num_thrustpoints = 1 + c.fans;
        for (int k = 1; k < 8; k++) veh[0].prop_type[k] = k <= c.fans ? 6 : 0;
        f.vert_disc_cant_vector[0] = c.vect_deg;
        set.pre_rotating = c.pre_rot;
        f.CONT_prop_mode[0] = c.mode;
        f.ENGN_N1_[0] = c.n1;
        f.lift_fan_total_power = f.pre_rot_total_power = 0.0f;
        do_a_jet(0);
        const float x = fminf(c.n1, 100.0f) / 100.0f;
        const float core = idle + x * x * x * (50000.0f - idle);
        EXPECT_NEAR(f.POINT_thrust[0], c.share * core, 0.5f) << "N1 " << c.n1 << " fans " << c.fans;
        if (c.fans && c.vect_deg > 0.0f) {
            EXPECT_GT(f.lift_fan_total_power, 0.0f);
        }
        if (c.pre_rot) {
            EXPECT_GT(f.pre_rot_total_power, 0.0f);
        }
    }
    f.Qstatic = 0.0f;   // standing still the inlet makes no ram drag
    f.ENGN_N1_[0] = 0.0f;
    f.CONT_prop_mode[0] = 1;
    set.pre_rotating = 0;
    f.vert_disc_cant_vector[0] = 0.0f;
    do_a_jet(0);
    EXPECT_EQ(f.POINT_thrust[0], 0.0f);
}

// Rocket thrust runs linearly in density through the three given points.
TEST_F(Engine, RocketThrustAtDensity)
{
    PF_rocket();
    PF_running(0);
    flt[0].ENGN_burning_fuel[0] = 1;
    const float rho_opt = find_standard_rho(0, 10000.0f);
    struct Case { float rho, thro; int burns; float want; };
    const Case cases[] = {{1.225f, 1.0f, 1, 20000.0f}, {rho_opt, 1.0f, 1, 24000.0f}, {0.0f, 1.0f, 1, 26000.0f},
                          {0.0f, 0.5f, 1, 13000.0f},   {1.225f, 1.0f, 0, 0.0f}};
    for (const Case& c : cases) {
        con.lcl_r_met = c.rho;
        flt[0].CONT_thro_use[0] = c.thro;
        flt[0].ENGN_burning_fuel[0] = c.burns;
        EXPECT_NEAR(get_rocket_thrust(0), c.want, 1.0f) << "rho " << c.rho;
    }
    // Regression: an optimum at sea level once extrapolated a line through two densities a
    // rounding apart; it uses the vacuum line up to 1.225 and the mean above.
    veh[0].rock_h_opt = 0.0f;
    flt[0].ENGN_burning_fuel[0] = 1;
    con.lcl_r_met = 1.0f;
    EXPECT_NEAR(get_rocket_thrust(0), 24000.0f + 2000.0f * (1.0f - 1.0f / 1.225f), 1.0f);
    con.lcl_r_met = 1.3f;
    EXPECT_NEAR(get_rocket_thrust(0), 22000.0f, 1.0f);
}

// A rocket with no fuel flow divides by the 0.01 floor, and its thrust acts forward.
TEST_F(Engine, RocketWithoutFuelFlowUsesTheFloor)
{
    PF_rocket();
    PF_running(0);
    net.getting_ff = 1;   // hold the fuel flow at 0
    flt[0].ENGN_FF_kgs[0] = 0.0f;
    PF_step(3);
    EXPECT_NEAR(flt[0].POINT_thrust[0], 20000.0f, 5.0f);
    EXPECT_NEAR(flt[0].POINT_DVinc[0], flt[0].POINT_thrust[0] / 0.01f, 1.0f);
    EXPECT_NEAR(flt[0].faxil_prop_acf, -flt[0].POINT_thrust[0], 0.01f);
}

// Electrics: the battery-sharing example, a failed generator, availability rules.
TEST_F(Engine, BatteriesAgainstGenerators)
{
    veh[0].num_engines = 2;
    veh[0].engn_type[0] = veh[0].engn_type[1] = 2;
    flt_struct& f = flt[0];
    for (int e = 0; e < 2; e++) {
        f.ENGN_bat_volt[e] = 1.0f;
        f.ENGN_bat_amp[e] = -2.0f;
        f.ENGN_N1_[e] = 60.0f;
        set.generator[e] = 1;
    }
    update_electrics();
    for (int e = 0; e < 2; e++) {
        EXPECT_FLOAT_EQ(f.ENGN_gen_amp[e], 1.0f);
        EXPECT_FLOAT_EQ(f.ENGN_bat_amp[e], -1.0f);
        EXPECT_NEAR(f.ENGN_bat_volt[e], 1.0f - 0.01f / 180.0f, 1e-7f);
    }
    f.fail_stat[115] = FLT_FAILED;   // generator of engine 1
    for (int e = 0; e < 2; e++) f.ENGN_bat_amp[e] = -0.25f;
    update_electrics();
    EXPECT_EQ(f.ENGN_gen_amp[1], 0.0f);
    EXPECT_GT(f.ENGN_gen_amp[0], 0.0f);

    struct Case { int type; float n1; int sw, failed; float want; };
    const Case cases[] = {{2, 20.0f, 1, 0, 1.0f}, {2, 10.0f, 1, 0, 0.5f}, {6, 0.0f, 1, 0, 1.0f},
                          {6, 0.0f, 0, 0, 0.0f},  {7, 0.0f, 1, 1, 0.0f}};
    for (const Case& c : cases) {
        veh[0].engn_type[0] = c.type;
        f.ENGN_N1_[0] = c.n1;
        set.generator[0] = c.sw;
        f.fail_stat[114] = c.failed ? FLT_FAILED : 0;
        EXPECT_FLOAT_EQ(gen_avail(0), c.want) << "type " << c.type;
    }
    veh[0].num_engines = 0;
    f.ENGN_bat_volt[0] = 0.3f;
    update_electrics();
    EXPECT_EQ(f.ENGN_bat_volt[0], 1.0f);
}

// Mass: JATO fuel, a separated engine removed at its arm, and the load-factor moments.
TEST_F(Engine, MassAndInertia)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.num_engines = v.num_thrustpoints = 2;
    v.engn_mass[1] = 150.0f;
    v.Xarm[1] = 3.0f;
    v.Yarm[1] = -0.5f;
    v.Zarm[1] = 1.0f;
    v.jato_thrust = 10000.0f;
    v.jato_sfc = 1.0f;
    f.jato_left = 3.6f;
    update_mass_mi();
    const float base = 1000.0f + 10.0f / con.g;
    EXPECT_NEAR(f.m_total, base, 1e-3f);
    const float Jxx = f.Jxx_total, Jyy = f.Jyy_total, Jzz = f.Jzz_total;

    f.fail_stat[59] = FLT_FAILED;
    f.g_nrml = 1.0f;
    f.L = f.M = f.N = 0.0f;
    update_mass_mi();
    const float gone = 150.0f;
    EXPECT_NEAR(f.m_total, base - gone, 1e-3f);
    // the engine's own terms leave the pitch, yaw and roll inertias
    EXPECT_NEAR(f.Jxx_total, Jxx - gone * (0.25f + 1.0f), 0.05f);
    EXPECT_NEAR(f.Jyy_total, Jyy - gone * (9.0f + 1.0f), 0.05f);
    EXPECT_NEAR(f.Jzz_total, Jzz - gone * (9.0f + 0.25f), 0.05f);
    EXPECT_NEAR(f.M, -gone * con.g * 1.0f, 0.05f);   // the missing weight at z = 1 m
    EXPECT_NEAR(f.L, -gone * con.g * 3.0f, 0.05f);
}

// Stores: the pylon's added mass always, the store's own mass while it is carried, both
// at the store's centre of gravity (station attachment less the store's own); a released
// store and a station whose file did not load leave only the added mass.
TEST_F(Engine, StoreMassAndArm)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    const float at[3] = {2.0f, -1.0f, 3.0f}, own[3] = {0.5f, 0.0f, 0.5f};
    const float x = 1.5f, y = -1.0f, z = 2.5f;   // the store's centre of gravity
    struct Case { int type, released; float counted; };
    const Case cases[] = {{23, 0, 220.0f}, {23, 1, 20.0f}, {2, 0, 220.0f}, {2, 1, 220.0f}, {0, 0, 20.0f}};
    for (const Case& c : cases) {
        PF_store(4, c.type, 20.0f, 200.0f, 50.0f, at, own);
        v.wpn[4].action_mode = c.released;   // a type 1-4 store is no free flyer: it stays on
        f.g_nrml = 1.0f;
        f.L = f.M = f.N = 0.0f;
        update_mass_mi();
        const float m = c.counted;
        EXPECT_NEAR(f.m_total, 1000.0f + m, 1e-3f) << "type " << c.type << " released " << c.released;
        EXPECT_NEAR(f.Jxx_total, 1000.0f + m * (y * y + z * z), 0.05f) << "type " << c.type;
        EXPECT_NEAR(f.Jyy_total, 1000.0f + m * (x * x + z * z), 0.05f) << "type " << c.type;
        EXPECT_NEAR(f.Jzz_total, 1000.0f + m * (x * x + y * y), 0.05f) << "type " << c.type;
        EXPECT_NEAR(f.M, m * con.g * z, 0.05f) << "type " << c.type;
        EXPECT_NEAR(f.L, m * con.g * x, 0.05f) << "type " << c.type;
    }
    // an unnamed station counts nothing, whatever its slot holds
    v.wpn_name[4][0] = 0;
    update_mass_mi();
    EXPECT_NEAR(f.m_total, 1000.0f, 1e-3f);
    EXPECT_NEAR(f.Jxx_total, 1000.0f, 1e-3f);
}

// The cycle dump's engine sections, to the byte.
TEST_F(Engine, CycleDumpSections)
{
    PF_jet(0);
    PF_running(0);
    flt[0].ENGN_sigma[0] = 1.0f;
    flt[0].ENGN_N1_[0] = 100.0f;
    FM_capture cap;
    mnw.cyc_out = 1;
    do_a_jet(0);
    std::string text = cap.cyc_text();
    const std::string banner(100, '\xA5');
    EXPECT_NE(text.find(banner + "\n\xA5\xA5\xA5JET ENGINE #1\n" + banner + "\n"), std::string::npos);
    EXPECT_NE(text.find("   thrust               =  50000.00 N.\n"), std::string::npos);
    EXPECT_NE(text.find("   longitudinal thrust vector=   0.00 deg (0=full aft)\n"), std::string::npos);
    EXPECT_NE(text.find("   f-axil= -50000.00 N.\n"), std::string::npos);

    FM_traps_off();
    FM_setup(0.0);
    FM_traps_on();
    mnw.prd_FM = 0.01f;
    PF_rocket();
    PF_running(0);
    net.getting_ff = 1;
    flt[0].ENGN_FF_kgs[0] = 8.0f;
    FM_capture cap2;
    mnw.cyc_out = 1;
    PF_step(1);
    mnw.cyc_out = 0;
    text = cap2.cyc_text();
    EXPECT_NE(text.find("\xA5\xA5\xA5ROCKET ENGINE # 1" + std::string(80, '\xA5') + "\n"), std::string::npos);
    EXPECT_NE(text.find("   Thrust=  20000.00 N.\n"), std::string::npos);
    EXPECT_NE(text.find("   Exhaust speed (based on thrust and fuel-flow)=2500.00 m/s.\n"), std::string::npos);
}

// Manoeuvring rockets by button code, JATO with its burn-out, and the puffers.
TEST_F(Engine, ReactionDevices)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.puff_xyz[0] = 100.0f;
    v.puff_xyz[1] = 200.0f;
    v.puff_xyz[2] = 300.0f;
    struct Case { int code; float side, nrml, axil; };
    const Case cases[] = {{380, 0, 0, 300}, {381, 0, 0, -300}, {382, 100, 0, 0},
                          {383, -100, 0, 0}, {384, 0, 200, 0},  {385, 0, -200, 0}};
    for (const Case& c : cases) {
        f.rocket_mode = c.code;
        f.rocket_timeout = mnw.totl_time + 1.0f;
        PF_step(1);
        EXPECT_EQ(f.fside_prop_acf, c.side) << c.code;
        EXPECT_EQ(f.fnrml_prop_acf, c.nrml) << c.code;
        EXPECT_EQ(f.faxil_prop_acf, c.axil) << c.code;
    }
    f.rocket_timeout = mnw.totl_time;   // the firing is over
    PF_step(1);
    EXPECT_EQ(f.faxil_prop_acf, 0.0f);

    v.jato_thrust = 10000.0f;
    v.jato_theta = 30.0f;
    v.jato_Y = -0.5f;
    v.jato_Z = 1.0f;
    f.jato_left = 0.015f;
    set.jato_on = 1;
    PF_step(1);
    EXPECT_NEAR(f.faxil_prop_acf, -10000.0f * cosf(30.0f * con.degtorad), 0.05f);
    EXPECT_NEAR(f.fnrml_prop_acf, 5000.0f, 0.05f);
    EXPECT_NEAR(f.M, -10000.0f * cosf(30.0f * con.degtorad) * -0.5f - 5000.0f * 1.0f, 0.1f);
    EXPECT_EQ(set.jato_on, 1);
    PF_step(1);
    EXPECT_EQ(set.jato_on, 0);   // burnt out, and the left-over stays where it ended
    EXPECT_NEAR(f.jato_left, -0.005f, 1e-6f);
    PF_step(1);
    EXPECT_EQ(f.faxil_prop_acf, 0.0f);

    v.puff_LMN[0] = 50.0f;
    v.puff_LMN[2] = 80.0f;
    set.puffers_on = 1;
    f.FC_roll = 0.5f;
    f.FC_hdng = -1.0f;
    PF_step(1);
    EXPECT_FLOAT_EQ(f.L, 25.0f);
    EXPECT_FLOAT_EQ(f.N, -80.0f);
    set.puffers_on = 0;
    PF_step(1);
    EXPECT_EQ(f.L, 0.0f);
}
