/*
 * Builds the test world by writing straight into the global arrays and structures: sine and cosine
 * tables, a planar terrain grid, one of two aircraft in slot 0, and that aircraft's state. Later
 * steps read what earlier ones left, so the mass and gravity must be set before the tricycle is
 * built. Once terrain, aircraft and state are in place, the physics step can be run in fixed
 * frames.
 */
#include "tests/flightmodel/ground_fixture.h"

#include <cmath>
#include "flightmodel/physics_step.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "world/world_lists.h"

void FIX_tables()
{
    RAND_fill_table(0);
    // The end is inclusive, so each table has 361 entries and index 360 is valid.
    for (int d = 0; d <= 360; d++) {
        lookup_sin[d] = sinf(d * 3.14159265358979f / 180.0f);
        lookup_cos[d] = cosf(d * 3.14159265358979f / 180.0f);
    }
}

float GRID_x(int i) { return -112500.0f + GRID_CELL_M * i; }
float GRID_z(int j) { return 100000.0f - GRID_CELL_M * j; }

void GRID_plane(float y0, float a, float b)
{
    env.planet = 0;
    env.lo_x = GRID_x(0);
    env.hi_x = GRID_x(450);
    // Row 0 gives the high z bound because z falls as the row index grows: row 400 is 200,000 m
    // lower.
    env.hi_z = GRID_z(0);
    env.lo_z = GRID_z(400);
    for (int i = 0; i < WORLD_GRID_I; i++)
        for (int j = 0; j < WORLD_GRID_J; j++) {
            const float x = GRID_x(i), z = GRID_z(j);
            planexyz[i][j][0] = x;
            planexyz[i][j][1] = y0 + a * x + b * z;
            planexyz[i][j][2] = z;
        }
    GRID_water(1);
    env.surf_tex = 49;
    env.rwy_wrl_over = -999;
    env.obj_y_top = -9999.0f;
}

void GRID_water(int land_use)
{
    for (int i = 0; i < WORLD_GRID_I; i++)
        for (int j = 0; j < WORLD_GRID_J; j++) landuse[i][j] = (uint16_t)land_use;
}

static const float NOSE_K = 20000.0f, MAIN_K = 30000.0f;

void FIX_tricycle()
{
    veh_struct& v = veh[0];
    // Pitch moments balance about the reference point: 20,000 x 1.5 = 2 x 30,000 x 0.5.
    const float x[3] = {0.0f, -1.2f, 1.2f}, z[3] = {-1.5f, 0.5f, 0.5f};
    for (int g = 0; g < 3; g++) {
        const int k = 67 + g;
        v.part_eq[k] = 1;
        v.gear_type[k] = 2;
        v.gear_steers[k] = g == 0;
        v.gear_xnodef[k] = x[g];
        v.gear_ynodef[k] = -1.1f;
        v.gear_znodef[k] = z[g];
        v.tire_radius[k] = 0.2f;
        v.tire_swidth[k] = 0.15f;
        v.tire_mi[k] = 5000.0f * 0.15f * powf(0.2f, 4.0f);
        v.gearcon[k] = g == 0 ? NOSE_K : MAIN_K;
        v.geardmp[k] = g == 0 ? 2500.0f : 3500.0f;
    }
    v.steer_gear = 67;
    v.nw_steerdeg1 = 30.0f;
    v.nw_steerdeg2 = 10.0f;
    v.nw_cutoff_omega = 20.0f;
    v.nw_side_k = 0.0f;
    v.roll_co = 0.02f;
    v.brake_co = 0.75f;
    v.tire_s_contact = 3.0f * sinf(4.0f * 3.14159265f / 180.0f) * 0.2f * 0.15f;
    v.h_eqlbm = FIX_tricycle_rest_height();
    v.Vso_kts = 50.0f;
}

float FIX_tricycle_rest_height()
{
    // The 1.3 m is the 1.1 m gear drop plus the 0.2 m tyre radius; the three springs share the
    // weight, 80,000 N/m together.
    return 1.3f - veh[0].m_empty * con.g / (NOSE_K + 2.0f * MAIN_K);
}

void FIX_seaplane()
{
    veh_struct& v = veh[0];
    const float R = 0.3f;
    for (int f = 0; f < 2; f++) {
        const int k = 45 + f;
        v.part_eq[k] = 1;
        v.Xarm[k] = f == 0 ? -1.2f : 1.2f;
        v.Yarm[k] = -1.0f;
        v.Zarm[k] = -3.0f;
        for (int s = 0; s < 12; s++) {
            // a bow that rises over the first two stations, a straight run aft
            const float rise = s == 0 ? 0.2f : (s == 1 ? 0.08f : 0.0f);
            for (int r = 0; r < 18; r++) {
                const float th = r * 20.0f * 3.14159265f / 180.0f;
                v.body_X[k][s][r] = R * sinf(th);
                // The rise is weighted from nothing at the top radial to full at the bottom, so
                // the keel of station 0 sits at -0.3 + 0.2 = -0.1 m while its top stays at 0.3 m.
                v.body_Y[k][s][r] = R * cosf(th) + rise * (1.0f - cosf(th)) * 0.5f;
                v.body_Z[k][s][r] = 0.5f * s;
            }
        }
    }
    v.water_rud_area = 0.2f;
    v.water_rud_maxdef = 30.0f;
    v.water_rud_longarm = 3.0f;
    v.h_eqlbm = 1.3f;
    v.Vso_kts = 50.0f;
}

void FIX_rest_on_ground(float h)
{
    flt_struct& f = flt[0];
    f.dob_x = 0.0;
    f.dob_z = 0.0;
    f.dob_y = h;
    f.vx = f.vy = f.vz = 0.0f;
    f.psi = f.the = f.phi = 0.0f;
    f.P = f.Q = f.R = f.Prad = f.Qrad = f.Rrad = 0.0f;
    // The quaternion and the stored sines and cosines must agree with the zero angles above.
    init_quaternion(0.0f, 0.0f, 0.0f, f.q);
    f.sin_psi = f.sin_the = f.sin_phi = 0.0f;
    f.cos_psi = f.cos_the = f.cos_phi = 1.0f;
    f.i = f.j = 0;
}

void FIX_fly(float seconds)
{
    // Rounding keeps a float quotient just under a whole number from losing a frame; 1 s gives 50
    // frames.
    for (int n = 0; n < (int)lroundf(seconds / 0.02f); n++) {
        mnw.prd_FM = 0.02f;
        update_with_fullsim2(0);
    }
}

void FIX_clear_totals()
{
    flt_struct& f = flt[0];
    f.faxil_prop_acf = f.fside_prop_acf = f.fnrml_prop_acf = 0.0f;
    f.faxil_aero_acf = f.fside_aero_acf = f.fnrml_aero_acf = 0.0f;
    f.faxil_gear_acf = f.fside_gear_acf = f.fnrml_gear_acf = 0.0f;
    f.L = f.M = f.N = 0.0f;
}
