// The default aircraft on the ground: it rests on its tricycle gear, and with a
// constant-thrust stand-in for the engine it rolls down a paved runway to its rotation
// speed of 55 kt in the distance a take-off roll takes. The lift-off itself needs the
// wing forces, which this build does not hold yet.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include "aircraft/acf.h"
#include "aircraft/plane_load.h"
#include "flightmodel/force_accum.h"
#include "flightmodel/physics_step.h"
#include "graphics2d/texture.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "tests/flightmodel/fm_fixture.h"
#include "tests/flightmodel/ground_fixture.h"

static float thrust_N;
void update_prop_forces() { addFaprop(0, -thrust_N, 0.0f, 0.0f); }

namespace {

// The wheel positions of fixed, extended gear, as the deflection update derives them
// every frame (it belongs to the control-surface work, not in this build yet).
void extended_gear_geometry()
{
    veh_struct& v = veh[0];
    const float d2r = con.degtorad;
    for (int g = 67; g <= 72; g++) {
        if (!v.part_eq[g]) continue;
        const float lat = v.gear_latE[g] * d2r, lon = v.gear_lonE[g] * d2r, L = v.gear_leglen[g];
        v.gear_xnodef[g] = v.Xarm[g] + sinf(lat) * cosf(lon) * L;
        v.gear_ynodef[g] = v.Yarm[g] - cosf(lat) * cosf(lon) * L;
        v.gear_znodef[g] = v.Zarm[g] - sinf(lon) * L;
    }
}

struct DefaultOnGround : testing::Test {
    FM_capture cap;
    void SetUp() override
    {
        FM_setup(0.0);
        FIX_tables();
        TEX_align_buffers();
        FM_default_aircraft_paths();
        EXPECT_LT(snprintf(bmp_path, sizeof bmp_path, "%sResources:bitmaps:", app_path), (int)sizeof bmp_path);
        EXPECT_LT(snprintf(wav_path, sizeof wav_path, "%sResources:sounds:", app_path), (int)sizeof wav_path);
        load_plane(0);
        // Radii of gyration until the mass build-up derives them: the tanks alone give
        // the aircraft almost no inertia in pitch.
        veh_struct& v = veh[0];
        if (v.Jxx_unitmass <= 0.0f) v.Jxx_unitmass = 1.4f;
        if (v.Jyy_unitmass <= 0.0f) v.Jyy_unitmass = 2.0f;
        if (v.Jzz_unitmass <= 0.0f) v.Jzz_unitmass = 1.3f;
        extended_gear_geometry();
        GRID_plane(0.0f, 0.0f, 0.0f);
        env.surf_tex = 162;   // a paved runway
        env.over_obs = 1;
        env.obj_y_top = 0.0f;
        FIX_rest_on_ground(v.h_eqlbm);
        flt[0].dob_lat = env.lat_sou + lat_secs_os[0];
        flt[0].dob_lon = env.lon_wes + lon_secs_os[0];
        thrust_N = 0.0f;
        FM_traps_on();
    }
    void TearDown() override { FM_traps_off(); }
    void frame()
    {
        mnw.prd_FM = 0.02f;
        update_with_fullsim2(0);
    }
};

}  // namespace

TEST_F(DefaultOnGround, RestsOnItsGear)
{
    ASSERT_EQ(veh[0].gear_steers[67], 1);
    for (int n = 0; n < 300; n++) frame();
    const flt_struct& f = flt[0];
    EXPECT_EQ(f.onground_all, 1);
    EXPECT_EQ(f.onground_any, 1);
    EXPECT_NEAR(f.vy, 0.0f, 1e-3f);
    EXPECT_NEAR(f.V_msc, 0.0f, 1e-2f);
    EXPECT_NEAR(f.dob_y, veh[0].h_eqlbm, 0.1) << "h_eqlbm " << veh[0].h_eqlbm;
    EXPECT_LT(fabsf(f.the - veh[0].the_eqlbm), 2.0f);
    EXPECT_NEAR(f.tire_vrt_frc_veh[67] + f.tire_vrt_frc_veh[68] + f.tire_vrt_frc_veh[69], f.m_total * con.g,
                0.01f * f.m_total * con.g);
}

// The take-off roll at sea level on the standard day with 1,800 N of thrust (about the
// mean over the run of its 160 hp on a fixed-pitch propeller, with the air drag of the
// run taken off): 55 kt within 200 to 450 m, on the centre line, on all wheels. The
// brakes rest; the nose wheel spins up.
TEST_F(DefaultOnGround, RollsToRotationSpeedInATakeOffRun)
{
    for (int n = 0; n < 100; n++) frame();
    thrust_N = 1800.0f;
    const double z0 = flt[0].dob_z;
    float t = 0.0f;
    while (flt[0].V_msc < 55.0f * con.ktstomsc && t < 60.0f) {
        frame();
        t += 0.02f;
        ASSERT_EQ(flt[0].onground_all, 1) << t;
    }
    const double roll = z0 - flt[0].dob_z;
    EXPECT_GT(roll, 200.0);
    EXPECT_LT(roll, 450.0);
    EXPECT_LT(fabs(flt[0].dob_x), 0.5);
    EXPECT_NEAR(flt[0].tire_omega[67] * veh[0].tire_radius[67], flt[0].V_msc, 0.5f);
    EXPECT_EQ(flt[0].fail_stat[37], 0);
}

// Taxiing: it turns right on the nose wheel with the roll axis to the right, and the
// parking brake then stops it without a burst tyre.
TEST_F(DefaultOnGround, TaxisSteersAndBrakes)
{
    for (int n = 0; n < 100; n++) frame();
    thrust_N = 800.0f;
    for (int n = 0; n < 300; n++) frame();
    const float v_taxi = flt[0].V_msc;
    EXPECT_GT(v_taxi, 3.0f);
    thrust_N = 350.0f;
    mnw.YK_roll = 0.3f;
    const float psi0 = flt[0].psi;
    for (int n = 0; n < 200; n++) frame();
    EXPECT_GT(fltwrap(flt[0].psi - psi0, -180.0f, 180.0f), 15.0f);
    EXPECT_EQ(flt[0].onground_all, 1);

    mnw.YK_roll = 0.0f;
    thrust_N = 0.0f;
    flt[0].parkbrake = 1.0f;
    const double x0 = flt[0].dob_x, z0 = flt[0].dob_z;
    for (int n = 0; n < 400; n++) frame();
    EXPECT_LT(flt[0].V_msc, 0.05f);
    const double d = hypot(flt[0].dob_x - x0, flt[0].dob_z - z0);
    EXPECT_LT(d, 15.0);
    for (int k = 37; k <= 39; k++) EXPECT_EQ(flt[0].fail_stat[k], 0) << k;
}
