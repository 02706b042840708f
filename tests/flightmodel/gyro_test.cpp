// The gyros: rotor speed up and down, indications against the true local attitude, the
// lag and tilt of a slow rotor, the error angles of each flight, failures and the
// inverter, the pitch clamp.
#include <gtest/gtest.h>

#include <cmath>
#include "flightmodel/gyro.h"
#include "flightmodel/physics_step.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "tests/flightmodel/fm_fixture.h"

static void gyro_setup(float psi, float the, float phi)
{
    FM_setup(1000.0);
    FM_reset_gyros();
    veh[0].num_engines = 1;
    set.inverter[0] = 1;
    flt_struct& f = flt[0];
    f.psi = psi;
    f.the = the;
    f.phi = phi;
    init_quaternion(psi, the, phi, f.q);
    for (int s = 0; s < 2; s++) f.gyro_force[s] = f.gyro_spin[s] = 1.0f;
}

// A rotor at full speed shows the attitude at once, the heading magnetic plus drift.
TEST(Gyro, FullSpinShowsTheTrueLocalAttitude)
{
    gyro_setup(200.0f, 12.0f, -30.0f);
    FM_traps_on();
    env.mag_var = -4.0f;
    flt[0].dg_drift[1] = 2.5f;
    for (int s = 0; s < 2; s++) manage_gyro(s);
    const flt_struct& f = flt[0];
    for (int s = 0; s < 2; s++) {
        EXPECT_NEAR(f.the_ind[s], 12.0f, 1e-3) << s;
        EXPECT_NEAR(f.phi_ind[s], -30.0f, 1e-3) << s;
    }
    EXPECT_NEAR(f.psi_ind_mag[0], 196.0f, 1e-3);
    EXPECT_NEAR(f.psi_ind_mag[1], 198.5f, 1e-3);
}

// One degree north of the region's centre the local vertical leans one degree north:
// an aircraft level in the region frame and pointing north has its nose one degree
// above the local horizon; pointing east it is level but banked by the lean.
TEST(Gyro, AttitudeIsTakenAgainstTheLocalVertical)
{
    gyro_setup(0.0f, 0.0f, 0.0f);
    FM_traps_on();
    flt[0].dob_lat += 1.0;
    manage_gyro(0);
    EXPECT_NEAR(flt[0].the_ind[0], 1.0f, 0.02f);
    EXPECT_NEAR(flt[0].phi_ind[0], 0.0f, 0.02f);

    gyro_setup(90.0f, 0.0f, 0.0f);
    flt[0].dob_lat += 1.0;
    manage_gyro(0);
    EXPECT_NEAR(flt[0].the_ind[0], 0.0f, 0.02f);
    EXPECT_NEAR(fabsf(flt[0].phi_ind[0]), 1.0f, 0.02f);
}

// Spin-up with a 5 s constant, run-down with 60 s, less 0.0025/s of friction.
TEST(Gyro, RotorSpeedFollowsThePower)
{
    gyro_setup(0.0f, 0.0f, 0.0f);
    FM_traps_on();
    flt_struct& f = flt[0];
    mnw.prd_FM = 0.01f;
    f.gyro_force[0] = 0.0f;
    manage_gyro(0);
    EXPECT_NEAR(f.gyro_spin[0], (1.0f - 0.01f / 60.0f) * (1.0f - 0.000025f), 1e-7);
    EXPECT_NEAR(f.gyro_spin[0], 0.99981f, 1e-5);

    float t = 0.0f;   // from rest at full power to half speed, where the indication is whole
    f.gyro_spin[0] = 0.0f;
    f.gyro_force[0] = 1.0f;
    while (f.gyro_spin[0] < 0.5f && t < 100.0f) {
        manage_gyro(0);
        t += 0.01f;
    }
    EXPECT_NEAR(t, 3.5f, 0.1f);

    t = 0.0f;         // from full speed without power down to rest
    f.gyro_spin[0] = 1.0f;
    f.gyro_force[0] = 0.0f;
    while (f.gyro_spin[0] > 0.0f && t < 1000.0f) {
        manage_gyro(0);
        t += 0.01f;
    }
    EXPECT_NEAR(t, 122.0f, 2.0f);
    EXPECT_EQ(f.gyro_spin[0], 0.0f);   // held at 0, never below
}

// At a quarter speed (g = 0.5) each call closes half the gap to a target tilted by the
// error angle times 1 - spin_pwr; a stopped rotor holds its indication. The error
// angles of a flight are drawn in its first frame: pitch 15..45 degrees, nose up three
// times in four; roll 15..30 degrees either way.
TEST(Gyro, SlowRotorLagsAndTiltsTowardTheFlightsErrors)
{
    int pitch_up = 0, flights = 400;
    for (int n = 0; n < flights; n++) {
        gyro_setup(0.0f, 5.0f, 10.0f);
        FM_traps_on();
        flt_struct& f = flt[0];
        mnw.prd_FM = 1e-4f;
        mnw.first_miss_cycle = 1;
        f.gyro_force[1] = f.gyro_spin[1] = 0.25f;
        f.the_ind[1] = f.phi_ind[1] = 0.0f;
        manage_gyro(1);                         // the first frame draws the errors
        mnw.first_miss_cycle = 0;
        const float the1 = f.the_ind[1], phi1 = f.phi_ind[1];
        manage_gyro(1);
        const float the2 = f.the_ind[1], phi2 = f.phi_ind[1];
        // Halving: the target is 2 * the first reading, and the second reading halves the rest.
        const float the_target = 2.0f * the1, phi_target = 2.0f * phi1;
        ASSERT_NEAR(the2, the1 + 0.5f * (the_target - the1), 2e-3);
        ASSERT_NEAR(phi2, phi1 + 0.5f * (phi_target - phi1), 2e-3);
        const float tilt = 1.0f - sqrtf(0.5f);
        const float e_the = (the_target - 5.0f) / tilt, e_phi = (phi_target - 10.0f) / tilt;
        ASSERT_GE(fabsf(e_the), 14.9f);
        ASSERT_LE(fabsf(e_the), 45.1f);
        ASSERT_GE(fabsf(e_phi), 14.9f);
        ASSERT_LE(fabsf(e_phi), 30.1f);
        if (e_the > 0.0f) pitch_up++;
    }
    EXPECT_NEAR(pitch_up / (float)flights, 0.75f, 0.07f);

    gyro_setup(0.0f, 20.0f, 10.0f);
    flt_struct& f = flt[0];
    f.gyro_force[0] = f.gyro_spin[0] = 0.0f;
    f.the_ind[0] = -3.0f;
    f.phi_ind[0] = 7.0f;
    f.psi_ind_mag[0] = 123.0f;
    manage_gyro(0);
    EXPECT_EQ(f.the_ind[0], -3.0f);
    EXPECT_EQ(f.phi_ind[0], 7.0f);
    EXPECT_EQ(f.psi_ind_mag[0], 123.0f);
}

// Failed instruments and the inverter freeze their part; the pitch clamp always holds.
TEST(Gyro, FailuresInverterAndThePitchClamp)
{
    struct Case { const char* what; int sys, fail_slot; bool inverter; bool att_moves, hdg_moves; };
    const Case cases[] = {
        {"working electric", 1, -1, true, true, true},
        {"no inverter: electric horizon freezes", 1, -1, false, false, true},
        {"no inverter: vacuum horizon works", 0, -1, false, true, true},
        {"failed inverter", 1, 122, true, false, true},
        {"failed attitude indicator", 0, 2, true, false, true},
        {"failed directional gyro", 1, 5, true, true, false},
    };
    for (const Case& c : cases) {
        gyro_setup(45.0f, 70.0f, 20.0f);
        FM_traps_on();
        flt_struct& f = flt[0];
        set.inverter[0] = c.inverter;
        if (c.fail_slot >= 0) f.fail_stat[c.fail_slot] = FLT_FAILED;
        f.the_ind[c.sys] = 60.0f;   // beyond the clamp: the clamp applies even when frozen
        f.phi_ind[c.sys] = 1.0f;
        f.psi_ind_mag[c.sys] = 2.0f;
        manage_gyro(c.sys);
        EXPECT_EQ(f.the_ind[c.sys], 55.0f) << c.what;
        EXPECT_NEAR(f.phi_ind[c.sys], c.att_moves ? 20.0f : 1.0f, 1e-3) << c.what;
        EXPECT_NEAR(f.psi_ind_mag[c.sys], c.hdg_moves ? 45.0f : 2.0f, 1e-3) << c.what;
    }
}

// In the physics step: the suction drives system 0 and the bus through an inverter
// system 1. Rolling with the inverter switched off, the vacuum horizon follows and the
// electric one stays, while its rotor runs down on the lost supply.
TEST(Gyro, PhysicsStepDrivesBothSystems)
{
    gyro_setup(0.0f, 0.0f, 0.0f);
    FM_traps_on();
    flt_struct& f = flt[0];
    set.battery = 1;
    f.ENGN_bat_volt[0] = 1.0f;
    f.vacuum = 1.0f;
    f.P = 10.0f;
    f.Prad = 10.0f * con.degtorad;
    for (int i = 0; i < 10; i++) update_with_fullsim2(0);
    EXPECT_NEAR(f.phi, 2.0f, 1e-3);
    for (int s = 0; s < 2; s++) {
        EXPECT_NEAR(f.phi_ind[s], f.phi, 0.01f) << s;
        EXPECT_NEAR(f.gyro_spin[s], 1.0f, 0.002f) << s;   // friction keeps a powered rotor just under 1
    }
    set.inverter[0] = 0;
    for (int i = 0; i < 10; i++) update_with_fullsim2(0);
    EXPECT_NEAR(f.phi_ind[0], 4.0f, 0.01f);
    EXPECT_NEAR(f.phi_ind[1], 2.0f, 0.01f);
    EXPECT_LT(f.gyro_spin[1], f.gyro_spin[0]);
}
