// Floats and waves: the wave train, one float patch's forces at its edge cases, and a
// seaplane built in code floating, taxiing, steering on its water rudder and riding at
// anchor; the land steps over a deck on the water; the water bomber's load.
#include <gtest/gtest.h>

#include <cmath>
#include "flightmodel/force_accum.h"
#include "flightmodel/force_phases.h"
#include "flightmodel/physics_step.h"
#include "flightmodel/water_float.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "tests/flightmodel/fm_fixture.h"
#include "tests/flightmodel/ground_fixture.h"

static float thrust_N;
void update_prop_forces() { addFaprop(0, -thrust_N, 0.0f, 0.0f); }

namespace {

struct Water : testing::Test {
    void SetUp() override
    {
        FM_setup(0.0);
        FIX_tables();
        GRID_plane(0.0f, 0.0f, 0.0f);
        GRID_water(15);
        env.surf_tex = 200;   // no bumps: the calm sea lies at 0
        FIX_seaplane();
        FIX_rest_on_ground(1.3f);
        thrust_N = 0.0f;
        FM_traps_on();
    }
    void TearDown() override { FM_traps_off(); }
};

}  // namespace

// The wave train: flat below 0.1 ft, the sine of the phase otherwise, moving away from
// the direction it comes from; a direction outside 0..360 is wrapped.
TEST_F(Water, WaveHeight)
{
    atm.wave_amp = 0.03f;   // 0.098 ft
    atm.wave_length = 40.0f;
    atm.wave_speed = 5.0f;
    EXPECT_EQ(wave_h(3.0f, 2.0f, 7.0f), 2.0f);

    atm.wave_amp = 2.0f;
    atm.wave_dir = 0;   // from the north: crests run east-west and move south
    mnw.totl_time = 0.0f;
    EXPECT_NEAR(wave_h(0.0f, 0.0f, 10.0f), 1.0f * sinf(2.0f * con.pi * 10.0f / 40.0f), 1e-5f);
    const float crest_now = wave_h(0.0f, 0.0f, 10.0f);
    mnw.totl_time = 2.0f;   // 10 m further south
    EXPECT_NEAR(wave_h(0.0f, 0.0f, 20.0f), crest_now, 1e-4f);

    mnw.totl_time = 3.7f;
    struct row { int dir, same_as; } rows[] = {{370, 10}, {-90, 270}, {720, 0}, {360, 0}};
    for (const row& r : rows) {
        atm.wave_dir = r.dir;
        const float a = wave_h(12.0f, 1.0f, -31.0f);
        atm.wave_dir = r.same_as;
        EXPECT_NEAR(a, wave_h(12.0f, 1.0f, -31.0f), 1e-4f) << r.dir;
    }
}

// One patch: at the surface it is in the water with no buoyancy; above a wave trough it
// is out even below the calm level; at rest only buoyancy acts; a flat step does not
// divide by zero; a deep plunge is held to the weight.
TEST_F(Water, FloatPatchEdgeCases)
{
    flt_struct& f = flt[0];
    f.m_total = 1000.0f;
    const int k = 45, s = 4, r = 9;
    const float x = veh[0].Xarm[k] + veh[0].body_X[k][s][r], z = veh[0].Zarm[k] + veh[0].body_Z[k][s][r];

    f.dob_y = 0.0;   // the point 0 m below the water
    FIX_clear_totals();
    EXPECT_EQ(handle_float_point(k, s, r, x, 0.0f, z), 1);
    EXPECT_EQ(f.fnrml_gear_acf, 0.0f);

    f.dob_y = 0.1;   // 0.1 m deep, at rest: buoyancy of the plan area only
    FIX_clear_totals();
    EXPECT_EQ(handle_float_point(k, s, r, x, -0.2f, z), 1);
    const float dX = 0.5f * (veh[0].body_X[k][s][r - 1] - veh[0].body_X[k][s][r + 1]);
    EXPECT_NEAR(f.fnrml_gear_acf, 0.1f * 0.5f * dX * 1000.0f * con.g, 0.01f);
    EXPECT_NEAR(f.faxil_gear_acf, 0.0f, 1e-4f);
    EXPECT_NEAR(f.fside_gear_acf, 0.0f, 1e-4f);

    // a trough of 1 m under the calm level: a point 0.5 m below calm is out
    atm.wave_amp = 2.0f;
    atm.wave_length = 40.0f;
    atm.wave_dir = 90;
    mnw.totl_time = 0.0f;
    const float trough_x = 10.0f;   // sin(2 pi (-10)/40) = -1
    f.dob_x = trough_x - x;
    f.dob_y = 0.0;
    FIX_clear_totals();
    EXPECT_LT(wave_h(trough_x, 0.0f, 0.0f), -0.99f);
    EXPECT_EQ(handle_float_point(k, s, r, x, -0.5f, z), 0);
    EXPECT_EQ(f.fnrml_gear_acf, 0.0f);
    atm.wave_amp = 0.0f;
    f.dob_x = 0.0;

    // a flat step at speed and a deep plunge: finite, and held to the weight
    for (int st = 0; st < 12; st++) veh[0].body_Z[k][st][r] = 0.0f;
    f.vz = -30.0f;
    f.vy = -20.0f;
    f.dob_y = -50.0;
    FIX_clear_totals();
    EXPECT_EQ(handle_float_point(k, s, r, x, 0.0f, z), 1);
    EXPECT_LE(fabsf(f.fnrml_gear_acf), 1000.0f * con.g * 1.0001f);
    EXPECT_LE(fabsf(f.faxil_gear_acf), 1000.0f * con.g * 1.0001f);
}

// Sliding sideways the side force vanishes (sin times cos of 90 deg) while the drag gains
// the side area's term.
TEST_F(Water, SidewaysOnTheWater)
{
    flt_struct& f = flt[0];
    f.m_total = 1e6f;
    f.dob_y = -0.05;
    const int k = 45, s = 0, r = 9;   // on the bow, where the patch has a side area
    const float x = veh[0].Xarm[k], y = 0.0f, z = veh[0].Zarm[k] + veh[0].body_Z[k][s][r];
    f.vx = 3.0f;   // east, nose north: drift 90 deg
    FIX_clear_totals();
    ASSERT_EQ(handle_float_point(k, s, r, x, y, z), 1);
    const float sideways = f.fside_gear_acf;
    f.vx = 0.0f;
    f.vz = -3.0f;  // straight ahead at the same speed
    FIX_clear_totals();
    handle_float_point(k, s, r, x, y, z);
    const float ahead = f.faxil_gear_acf;
    EXPECT_LT(sideways, 0.0f);              // drag against the drift, to the left
    EXPECT_GT(ahead, 0.0f);                 // drag aft
    EXPECT_GT(-sideways, ahead);            // the side area's 0.25 Q term adds
    EXPECT_NEAR(f.fside_gear_acf, 0.0f, 1e-3f);
}

// The seaplane settles afloat, both flags set, its weight carried by the water.
TEST_F(Water, SeaplaneFloats)
{
    FIX_fly(12.0f);
    const flt_struct& f = flt[0];
    EXPECT_EQ(f.onground_any, 1);
    EXPECT_EQ(f.onground_all, 1);
    const double y1 = f.dob_y;
    EXPECT_NEAR(f.fnrml_gear_acf, 1000.0f * con.g, 0.05f * 1000.0f * con.g);
    FIX_fly(1.0f);
    EXPECT_NEAR(f.dob_y, y1, 0.01);
    EXPECT_LT(f.dob_y, 1.3);
    EXPECT_GT(f.dob_y, 1.0);
    EXPECT_LT(fabsf(f.the), 5.0f);
}

// With thrust it taxis ahead on the water, through waves; the water rudder turns it.
TEST_F(Water, SeaplaneTaxisAndTurnsOnTheWaterRudder)
{
    FIX_fly(6.0f);
    atm.wave_amp = 0.3f;
    atm.wave_length = 20.0f;
    atm.wave_speed = 3.0f;
    atm.wave_dir = 45;
    thrust_N = 800.0f;
    FIX_fly(10.0f);
    flt_struct& f = flt[0];
    EXPECT_GT(f.V_msc, 1.5f);
    EXPECT_LT(f.dob_z, -10.0);
    EXPECT_EQ(f.onground_any, 1);
    EXPECT_LT(fabsf(fltwrap(f.psi, -180.0f, 180.0f)), 3.0f);

    mnw.YK_roll = 1.0f;
    const float psi0 = f.psi;
    FIX_fly(6.0f);
    EXPECT_GT(fltwrap(f.psi - psi0, -180.0f, 180.0f), 10.0f);
}

// At anchor (afloat with the parking brake set) a drift is pulled back toward the point
// where the brake was set.
TEST_F(Water, AnchorHolds)
{
    FIX_fly(6.0f);
    flt_struct& f = flt[0];
    f.parkbrake = 1.0f;
    FIX_fly(0.1f);
    const double x0 = f.dob_x;
    thrust_N = 0.0f;
    f.vx = 2.0f;   // pushed east
    FIX_fly(8.0f);
    EXPECT_LT(fabs(f.dob_x - x0), 2.0);
    EXPECT_LT(fabsf(f.vx), 0.5f);

    // The next flight starts afloat 500 m away with the brake still set: its anchor drops
    // where it starts, not where the last one held.
    f.dob_x += 500.0;
    FM_reset_water();
    const double x1 = f.dob_x;
    FIX_fly(8.0f);
    EXPECT_LT(fabs(f.dob_x - x1), 2.0);
}

// Over a deck or an object standing in the water the land steps run: the gear carries
// the aircraft, the floats do not.
TEST_F(Water, DeckOnTheWaterIsLand)
{
    FIX_tricycle();
    FIX_rest_on_ground(FIX_tricycle_rest_height());
    env.over_obs = 1;
    env.obj_y_top = 0.0f;
    mnw.prd_FM = 0.01f;
    update_gear_forces();
    update_water_forces();
    EXPECT_EQ(flt[0].onground_all, 1);
    EXPECT_GT(flt[0].tire_vrt_frc_veh[68], 0.0f);
}

// The water bomber scoops its load in 12 s while skimming and dumps it in 4 s; dumping
// stops by itself when the load is gone.
TEST_F(Water, ScoopAndDump)
{
    veh[0].jett_is_water = 1;
    veh[0].m_jettison = 600.0f;
    flt_struct& f = flt[0];
    FIX_fly(4.0f);
    ASSERT_EQ(f.onground_any, 1);
    set.water_scoop = 1;
    FIX_fly(6.0f);
    EXPECT_NEAR(f.m_jettison, 300.0f, 3.0f);
    FIX_fly(8.0f);
    EXPECT_EQ(f.m_jettison, 600.0f);
    set.water_scoop = 0;
    f.is_dumping_water = 1;
    FIX_fly(2.0f);
    EXPECT_NEAR(f.m_jettison, 300.0f, 3.0f);
    FIX_fly(2.5f);
    EXPECT_EQ(f.m_jettison, 0.0f);
    EXPECT_EQ(f.is_dumping_water, 0);
}
