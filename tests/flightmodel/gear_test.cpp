// Gear and contact points on a tricycle built in code: resting, rolling resistance by
// surface, friction by runway condition, steering and castoring, brakes, locked-wheel
// tyre burst, flat tyres, skids, the contact edge cases and the cycle-dump report.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>
#include "flightmodel/contact_point.h"
#include "flightmodel/force_accum.h"
#include "flightmodel/force_phases.h"
#include "flightmodel/gear_airframe.h"
#include "flightmodel/ground_query.h"
#include "flightmodel/physics_step.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/random.h"
#include "tests/flightmodel/fm_fixture.h"
#include "tests/flightmodel/ground_fixture.h"

// A constant-thrust stand-in for the engines, forward along the body axis.
static float thrust_N;
void update_prop_forces() { addFaprop(0, -thrust_N, 0.0f, 0.0f); }

// The puffs the contact points raise, recorded.
struct puff_rec { float size, alpha; int colour; };
static std::vector<puff_rec> puffs;
void spawn_puff(float, float, float, float, float, float, float size, int colour, float alpha)
{
    puffs.push_back({size, alpha, colour});
}

namespace {

struct Gear : testing::Test {
    FM_capture cap;
    void SetUp() override
    {
        FM_setup(0.0);
        FIX_tables();
        GRID_plane(0.0f, 0.0f, 0.0f);
        env.surf_tex = 162;   // paved: no bumps
        FIX_tricycle();
        FIX_rest_on_ground(FIX_tricycle_rest_height());
        FM_reset_gear();   // as the flight start does
        thrust_N = 0.0f;
        FM_traps_on();
    }
    void TearDown() override { FM_traps_off(); }
};

}  // namespace

// Placed on its struts, the aircraft settles level at the height where the springs
// carry its weight, with both flags set.
TEST_F(Gear, RestsLevelAtItsEquilibrium)
{
    FIX_rest_on_ground(1.3f);   // struts just touching
    FIX_fly(6.0f);
    const flt_struct& f = flt[0];
    EXPECT_EQ(f.onground_any, 1);
    EXPECT_EQ(f.onground_all, 1);
    EXPECT_NEAR(f.dob_y, FIX_tricycle_rest_height(), 2e-3);
    EXPECT_NEAR(f.the, 0.0f, 0.05f);
    EXPECT_NEAR(f.phi, 0.0f, 0.01f);
    EXPECT_NEAR(f.vy, 0.0f, 1e-3f);
    EXPECT_NEAR(f.V_msc, 0.0f, 1e-2f);
    EXPECT_NEAR(f.tire_vrt_frc_veh[67] + f.tire_vrt_frc_veh[68] + f.tire_vrt_frc_veh[69], 1000.0f * con.g, 10.0f);
    EXPECT_NEAR(f.y_agl_mtr, 0.0f, 2e-3f);
}

// Free rolling from a given speed: the deceleration is the rolling coefficient times
// the surface's factor (terrain 4, grass and dirt 2 and 4, lakebed 1); on a wet paved
// runway above the hydroplaning speed the coefficients fall to 0.01, and the wet
// runway's half friction then caps the rolling drag at 0.005.
TEST_F(Gear, RollingResistanceBySurface)
{
    struct row { int tex, fric_code; float v0, decel_g; } rows[] = {
        {162, 0, 10.0f, 0.02f}, {49, 0, 10.0f, 0.08f}, {164, 0, 10.0f, 0.04f}, {170, 0, 10.0f, 0.04f},
        {165, 0, 10.0f, 0.08f}, {167, 0, 10.0f, 0.02f}, {162, 2, 25.0f, 0.005f}, {162, 2, 8.0f, 0.02f},
    };
    for (const row& r : rows) {
        SetUp();
        env.surf_tex = r.tex;
        atm.rway_fric_code = r.fric_code;
        env.roughness = 0.0f;
        flt_struct& f = flt[0];
        f.vz = -r.v0;
        for (int g = 67; g <= 69; g++) f.tire_omega[g] = f.term_omega[g] = r.v0 / 0.2f;
        FIX_fly(0.3f);   // settle the pitch from the drag below the centre of gravity
        const float v1 = f.V_msc;
        FIX_fly(0.5f);
        const float decel = (v1 - f.V_msc) / 0.5f;
        EXPECT_NEAR(decel / con.g, r.decel_g, 0.15f * r.decel_g) << r.tex << " code " << r.fric_code;
        EXPECT_EQ(f.onground_all, 1);
        TearDown();
    }
}

// The runway condition scales static and kinetic friction; the frost column holds at
// 0 deg C; a full skid (sliding ratio past 0.999) takes the kinetic coefficient.
TEST_F(Gear, FrictionByRunwayCondition)
{
    struct row { int code; float T; float factor; } rows[] = {
        {0, 15.0f, 1.0f}, {0, 0.0f, 0.8f}, {1, 15.0f, 0.75f}, {1, -5.0f, 0.45f},
        {2, 15.0f, 0.5f}, {2, 0.0f, 0.1f}, {7, -5.0f, 1.0f},
    };
    const float fco_stat = 0.6f, fco_kine = 0.4f;
    for (const row& r : rows)
        for (float speed : {0.2f, 2.0f}) {
            atm.rway_fric_code = r.code;
            con.lcl_T_cel = r.T;
            FIX_clear_totals();
            float steer = 0.0f;
            // a wing point 0.1 m into the ground on a 10,000 N/m spring, sliding right
            const int c = handle_contact_point(0, 8, 0.0f, speed, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0.1f, 0.0f,
                                               fco_stat, 10000.0f, &steer, 0.0f, 0.0f, 0.0f, 0.0f, fco_kine, 0.0f);
            ASSERT_EQ(c, 1);
            const float expect = speed < 0.5f ? -1000.0f * fco_stat * r.factor * 2.0f * speed
                                              : -1000.0f * fco_kine * r.factor;
            EXPECT_NEAR(flt[0].fside_gear_acf, expect, 0.5f) << r.code << " " << r.T << " " << speed;
            EXPECT_NEAR(flt[0].fnrml_gear_acf, 1000.0f, 1e-2f);
        }

    // patchy: rings 2 m wide, slick or not by the shared ratio table
    atm.rway_fric_code = 2;
    atm.rway_patchy = 1;
    con.lcl_T_cel = 15.0f;
    for (float x : {1.0f, 5.0f, 9.0f, 13.0f}) {
        FIX_clear_totals();
        float steer = 0.0f;
        handle_contact_point(0, 8, x, 2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -0.1f, 0.0f, fco_stat, 10000.0f, &steer,
                             0.0f, 0.0f, 0.0f, 0.0f, fco_kine, 0.0f);
        const bool slick = !(flt_seedrand(0.0f, 1.0f, (int)(0.5f * x)) < 0.5f);
        EXPECT_NEAR(flt[0].fside_gear_acf, -1000.0f * fco_kine * (slick ? 0.5f : 1.0f), 0.5f) << x;
    }
}

// Steering: the roll axis without pedals, the rudder with pedals or outside input, the
// narrower range above the cut-off wheel speed, the reverse for a leg aft of the centre
// of gravity, and castoring with the sideslip when the range is 0.
TEST_F(Gear, NoseWheelSteering)
{
    struct row { float roll, hdng; int pedals, rawjoy; float omega, znodef, steerdeg1, beta, steer; } rows[] = {
        {0.5f, -0.4f, 0, 0, 0.0f, -1.5f, 30.0f, 0.0f, 15.0f},
        {0.5f, -0.4f, 1, 0, 0.0f, -1.5f, 30.0f, 0.0f, -12.0f},
        {0.5f, 1.0f, 0, 1, 0.0f, -1.5f, 30.0f, 0.0f, 30.0f},
        {1.0f, 0.0f, 0, 0, 25.0f, -1.5f, 30.0f, 0.0f, 10.0f},
        {0.5f, 0.0f, 0, 0, 0.0f, 2.0f, 30.0f, 0.0f, -15.0f},
        {0.5f, 0.0f, 0, 0, 0.0f, -1.5f, 0.0f, 7.0f, -7.0f},
    };
    for (const row& r : rows) {
        SetUp();
        flt[0].dob_y = 50.0;   // in the air: nothing touches, the steering stays as set
        mnw.YK_roll = r.roll;
        mnw.YK_hdng = r.hdng;
        mnw.eq_ped_wibrk = r.pedals;
        net.getting_rawjoy = r.rawjoy;
        flt[0].tire_omega[67] = r.omega;
        veh[0].gear_znodef[67] = r.znodef;
        veh[0].nw_steerdeg1 = r.steerdeg1;
        flt[0].beta = r.beta;
        update_gear_forces();
        EXPECT_FLOAT_EQ(flt[0].tire_steer[67], r.steer) << r.roll << " " << r.pedals << " " << r.omega;
        EXPECT_EQ(flt[0].tire_steer[68], 0.0f);
        EXPECT_EQ(flt[0].onground_any, 0);
        TearDown();
    }
}

// A castoring wheel in contact turns into the direction of travel: not at rest, half way
// at 0.05 m/s, fully from 0.1 m/s; in the air it keeps its angle.
TEST_F(Gear, CastoringWheelFollowsTheMotion)
{
    veh[0].nw_steerdeg1 = 0.0f;
    for (float v : {0.0f, 0.05f, 0.1f, 3.0f}) {
        float steer = 11.0f;
        const float vx = -v * 0.70710678f, vz = -v * 0.70710678f;   // forward and to the left
        const int c = handle_contact_point(0, 67, 0.0f, vx, 0.0f, 0.0f, 0.02f, 0.0f, 0.0f, -0.05f, 0.0f, 0.75f,
                                           20000.0f, &steer, 0.0f, vz, -1.5f, 0.0f, 0.5f, 0.0f);
        ASSERT_EQ(c, 1);
        const float k = fminf(10.0f * v, 1.0f);
        EXPECT_NEAR(steer, -45.0f * k, 1e-3f) << v;
    }
    float steer = 11.0f;
    EXPECT_EQ(handle_contact_point(0, 67, 0.0f, 1.0f, 0.0f, 0.0f, 0.02f, 5.0f, 0.0f, -0.05f, 0.0f, 0.75f, 20000.0f,
                                   &steer, 0.0f, 0.0f, -1.5f, 0.0f, 0.5f, 0.0f),
              0);
    EXPECT_EQ(steer, 11.0f);
}

// With thrust the aircraft taxis straight without the wheel turned, and turns right
// with the nose wheel steered right.
TEST_F(Gear, TaxisAndTurnsOnTheNoseWheel)
{
    thrust_N = 1500.0f;
    FIX_fly(8.0f);
    EXPECT_GT(flt[0].V_msc, 4.0f);
    EXPECT_LT(fabsf(fltwrap(flt[0].psi, -180.0f, 180.0f)), 0.1f);
    EXPECT_LT(fabsf((float)flt[0].dob_x), 0.05f);
    EXPECT_EQ(flt[0].onground_all, 1);

    thrust_N = 600.0f;
    mnw.YK_roll = 0.5f;
    const float psi0 = flt[0].psi;
    FIX_fly(4.0f);
    EXPECT_GT(fltwrap(flt[0].psi - psi0, -180.0f, 180.0f), 20.0f);
    EXPECT_EQ(flt[0].onground_all, 1);
}

// The brake is a friction brake. In the air a braked main wheel turning at 30 rad/s gets
// the brake's whole torque, -(m_max g / n_b) r 1.001, against its spin; a wheel at rest
// gets none (no more than stops a wheel this sub-step); the steering wheel only its
// 0.001 drag.
TEST_F(Gear, ParkingBrakeTorque)
{
    flt_struct& f = flt[0];
    f.dob_y = 50.0;
    f.parkbrake = 1.0f;
    mnw.prd_FM = 0.01f;
    update_gear_forces();   // off the ground
    f.tire_omega[67] = 30.0f;
    f.tire_omega[68] = 30.0f;
    f.tire_omega[69] = 0.0f;
    update_gear_forces();
    const float base = 1500.0f * con.g / 2.0f * 0.2f;
    EXPECT_NEAR(f.tire_trq[68], -base * 1.001f, 1e-2f);
    EXPECT_EQ(f.tire_trq[69], 0.0f);
    EXPECT_NEAR(f.tire_trq[67], -base * 0.001f, 1e-4f);
}

// On the ground a set parking brake holds the stopped aircraft up to the friction of its
// braked wheels: against 0.2 of its weight in thrust it moves under a millimetre in 10 s
// once its tyres have taken the push, where it used to creep on. Against 0.7 of its
// weight (more than the main wheels' grip) it slides ahead on locked wheels, and with the
// brake off it rolls away. A brake ratio from outside that is out of range is held to
// 0..1, and one that is not a number is no brake.
TEST_F(Gear, ParkingBrakeHoldsUpToTheFrictionLimit)
{
    const float weight = 1000.0f * con.g;
    const struct { float brake, thrust_w; bool holds; } rows[] = {
        {1.0f, 0.2f, true}, {1.0f, 0.7f, false}, {0.0f, 0.2f, false}, {7.0f, 0.2f, true}, {NAN, 0.2f, false},
        {-3.0f, 0.2f, false},
    };
    for (const auto& r : rows) {
        SetUp();
        flt_struct& f = flt[0];
        f.parkbrake = r.brake;
        FIX_fly(2.0f);   // settled on its gear, the brake set
        thrust_N = r.thrust_w * weight;
        FIX_fly(4.0f);   // the tread takes the push
        const double z0 = f.dob_z;
        FIX_fly(10.0f);
        const double ahead = z0 - f.dob_z;
        if (r.holds) EXPECT_LT(fabs(ahead), 1e-3) << "brake " << r.brake << ", thrust " << r.thrust_w << " W";
        else EXPECT_GT(ahead, 1.0) << "brake " << r.brake << ", thrust " << r.thrust_w << " W";
        if (r.brake == 1.0f && !r.holds) {
            EXPECT_EQ(f.tire_omega[68], 0.0f);   // locked, never spun backwards
        }
        EXPECT_TRUE(std::isfinite(f.dob_z));
        TearDown();
    }
}

// Locked wheels dragged at 20 m/s: the tyres burst once about 100 m have been dragged
// (the drag distance decays 5 % per second); the sixth leg has no tyre to burst.
TEST_F(Gear, LockedWheelsBurstAfterAboutAHundredMetres)
{
    veh[0].part_eq[72] = 1;
    veh[0].gear_xnodef[72] = 2.0f;
    veh[0].gear_ynodef[72] = -1.1f;
    veh[0].gear_znodef[72] = 0.5f;
    veh[0].tire_radius[72] = 0.2f;
    veh[0].tire_mi[72] = veh[0].tire_mi[68];
    veh[0].gearcon[72] = 30000.0f;
    flt_struct& f = flt[0];
    f.parkbrake = 1.0f;
    f.vz = -20.0f;
    mnw.prd_FM = 0.01f;
    float burst_at = -1.0f;
    for (int n = 1; n <= 1500 && burst_at < 0.0f; n++) {
        update_gear_forces();   // the aircraft held at its height and speed
        if (f.fail_stat[38] == FLT_FAILED) burst_at = 20.0f * 0.01f * n;
    }
    EXPECT_GT(burst_at, 100.0f);
    EXPECT_LT(burst_at, 130.0f);
    EXPECT_EQ(f.fail_stat[39], FLT_FAILED);
    EXPECT_EQ(f.fail_stat[37], 0);   // the steering wheel rolled
    EXPECT_GT(f.tire_drag_dis[72], 100.0f);
    EXPECT_EQ(f.fail_stat[42], 0);
    EXPECT_LT(fabsf(f.tire_omega[68] * 0.2f), 0.5f);
}

// A flat tyre of type 2 lowers its leg by (0.8 - 0.4 b) r with b = 0.85 at wheel angle 0.
TEST_F(Gear, FlatTyreRidesLower)
{
    mnw.prd_FM = 0.01f;
    update_gear_forces();
    const float def_ok = flt[0].tire_vrt_def_veh[68];
    flt[0].fail_stat[38] = FLT_FAILED;
    update_gear_forces();
    EXPECT_NEAR(def_ok - flt[0].tire_vrt_def_veh[68], (0.8f - 0.4f * 0.85f) * 0.2f, 1e-4f);
}

// The flat tyre's wheel angle used to outlive the flight: the next flight's flat tyre
// started wherever the last one had stopped turning.
TEST_F(Gear, AFlightStartForgetsTheFlatTyresWheelAngle)
{
    mnw.prd_FM = 0.01f;
    update_gear_forces();
    const float def_ok = flt[0].tire_vrt_def_veh[68];
    flt[0].fail_stat[38] = FLT_FAILED;
    for (int n = 0; n < 7; n++) {   // roll the flat tyre part of a turn
        for (int g = 67; g <= 69; g++) flt[0].term_omega[g] = 30.0f;
        update_gear_forces();
    }
    SetUp();
    mnw.prd_FM = 0.01f;
    flt[0].fail_stat[38] = FLT_FAILED;
    update_gear_forces();
    EXPECT_NEAR(def_ok - flt[0].tire_vrt_def_veh[68], (0.8f - 0.4f * 0.85f) * 0.2f, 1e-4f);
}

// Skids: touching sets both flags; a lifted skid leaves onground_all alone, a lifted
// wheel clears it.
TEST_F(Gear, LiftedSkidKeepsOngroundAll)
{
    mnw.prd_FM = 0.01f;
    for (int type : {1, 2}) {
        for (int g = 67; g <= 69; g++) veh[0].gear_type[g] = type;
        veh[0].gear_ynodef[69] = -1.1f;
        update_gear_forces();
        EXPECT_EQ(flt[0].onground_any, 1);
        EXPECT_EQ(flt[0].onground_all, 1);
        veh[0].gear_ynodef[69] = 0.0f;   // lifted clear of the ground
        update_gear_forces();
        EXPECT_EQ(flt[0].onground_any, 1);
        EXPECT_EQ(flt[0].onground_all, type == 1 ? 1 : 0) << type;
    }
}

// At the surface exactly there is no force and no contact, unless the catapult holds the
// nose wheel; a point leaving the surface faster than its spring pushes is out of contact.
TEST_F(Gear, ContactEdgeCases)
{
    float steer = 0.0f;
    FIX_clear_totals();
    EXPECT_EQ(handle_contact_point(0, 67, 0.0f, 0.0f, 0.0f, 0.0f, 0.02f, 0.0f, 0.0f, 0.0f, 0.0f, 0.75f, 20000.0f,
                                   &steer, 0.0f, 0.0f, -1.5f, 0.0f, 0.5f, 2000.0f),
              0);
    set.cat_waiting = 1;
    EXPECT_EQ(handle_contact_point(0, 67, 0.0f, 0.0f, 0.0f, 0.0f, 0.02f, 0.0f, 0.0f, 0.0f, 0.0f, 0.75f, 20000.0f,
                                   &steer, 0.0f, 0.0f, -1.5f, 0.0f, 0.5f, 2000.0f),
              1);
    EXPECT_EQ(handle_contact_point(0, 68, 0.0f, 0.0f, 0.0f, 0.0f, 0.02f, 0.0f, 0.0f, 0.0f, 0.0f, 0.75f, 20000.0f,
                                   &steer, 0.0f, 0.0f, 0.5f, 0.0f, 0.5f, 2000.0f),
              0);   // a main wheel aft of the reference point is not held
    EXPECT_EQ(flt[0].fnrml_gear_acf, 0.0f);
    set.cat_waiting = 0;
    // 0.05 m deep on 20,000 N/m (1,000 N) but rising at 1 m/s on a 2,000 N s/m damper
    EXPECT_EQ(handle_contact_point(0, 67, 0.0f, 0.0f, 0.0f, 0.0f, 0.02f, 0.0f, 1.0f, -0.05f, 0.0f, 0.75f, 20000.0f,
                                   &steer, 0.0f, 0.0f, -1.5f, 0.0f, 0.5f, 2000.0f),
              0);
    EXPECT_EQ(flt[0].fnrml_gear_acf, 0.0f);
    EXPECT_EQ(handle_contact_point(0, 67, 0.0f, 0.0f, 0.0f, 0.0f, 0.02f, 0.0f, 0.2f, -0.05f, 0.0f, 0.75f, 20000.0f,
                                   &steer, 0.0f, 0.0f, -1.5f, 0.0f, 0.5f, 2000.0f),
              1);
    EXPECT_NEAR(flt[0].fnrml_gear_acf, 1000.0f - 400.0f, 1e-2f);
    // the strut stops at 4 g of the maximum weight
    FIX_clear_totals();
    handle_contact_point(0, 67, 0.0f, 0.0f, 0.0f, 0.0f, 0.02f, 0.0f, 0.0f, -10.0f, 0.0f, 0.75f, 20000.0f, &steer, 0.0f,
                         0.0f, -1.5f, 0.0f, 0.5f, 0.0f);
    EXPECT_NEAR(flt[0].fnrml_gear_acf, 4.0f * con.g * 1500.0f, 1.0f);
}

// The contact report of the cycle dump.
TEST_F(Gear, CycleDumpReport)
{
    snprintf(mnw.text[820 + 68], sizeof mnw.text[0], "left main gear");
    mnw.cyc_out = 1;
    float steer = 0.0f;
    handle_contact_point(0, 68, 0.0f, 0.0f, -1.2f, 0.0f, 0.02f, 0.0f, 0.0f, -0.1f, 0.0f, 0.75f, 30000.0f, &steer, 0.0f,
                         0.0f, 0.5f, 0.0f, 0.5f, 0.0f);
    const std::string t = cap.cyc_text();
    const std::string head = std::string(3, (char)0xA5) + "GROUND-CONTACT ON left main gear:" + std::string(67, (char)0xA5) + "\n";
    ASSERT_NE(t.find(head), std::string::npos);
    EXPECT_NE(t.find("vertical location=  -0.10 m.\n"), std::string::npos) << t;
    EXPECT_NE(t.find("  fy_spring_veh  =   3000.00 N.\n"), std::string::npos) << t;
    EXPECT_NE(t.find("  fco_max        =   0.75000.\n"), std::string::npos) << t;
}

// Dust, smoke and spray: a skidding tyre smokes (colour 7) with the skid speed past 0.8
// m/s, a wet runway sprays (24) and open terrain raises dust with the rolling speed;
// free rolling on a dry paved runway raises nothing; only on the 20-per-second tick.
TEST_F(Gear, PuffsBySurfaceAndSkid)
{
    struct row { int tex, code, part; float omega, size, colour; int tick; } rows[] = {
        {162, 0, 68, 50.0f, 0.0f, 0, 1},                            // rolling freely: none
        {162, 0, 68, 0.0f, sqrtf(10.0f - 0.8f) * 0.3f, 7, 1},       // locked: smoke
        {162, 1, 68, 50.0f, sqrtf(10.0f) * 0.3f, 24, 1},            // wet: spray
        {49, 0, 68, 50.0f, sqrtf(10.0f) * 0.3f, 7, 1},              // terrain: dust
        {49, 0, 8, 0.0f, sqrtf(10.0f) * 0.3f, 7, 1},                // a wing tip on terrain
        {162, 0, 68, 0.0f, 0.0f, 0, 0},                             // no tick
    };
    for (const row& r : rows) {
        puffs.clear();
        env.surf_tex = r.tex;
        atm.rway_fric_code = r.code;
        mnw.puff20 = r.tick;
        flt[0].tire_omega[r.part] = r.omega;
        float steer = 0.0f;
        handle_contact_point(0, r.part, 0.0f, 0.0f, 0.0f, 0.0f, 0.02f, 0.0f, 0.0f, -0.15f, 0.0f, 0.75f, 30000.0f,
                             &steer, 0.0f, -10.0f, 0.0f, 0.0f, 0.5f, 0.0f);
        if (r.size == 0.0f) {
            EXPECT_TRUE(puffs.empty()) << r.tex << " " << r.omega;
            continue;
        }
        ASSERT_EQ(puffs.size(), 1u) << r.tex << " " << r.omega;
        const float source = r.part == 68 ? 0.2f : 0.25f;
        EXPECT_NEAR(puffs[0].alpha, r.size, 1e-3f) << r.tex;
        EXPECT_NEAR(puffs[0].size, source * r.size, 1e-3f) << r.tex;
        EXPECT_EQ(puffs[0].colour, r.colour) << r.tex;
    }
}

// The water contact section of the cycle dump names each float.
TEST_F(Gear, WaterContactDumpSection)
{
    FIX_seaplane();
    GRID_water(14);
    snprintf(mnw.text[820 + 45], sizeof mnw.text[0], "misc body 1");
    mnw.cyc_out = 1;
    mnw.prd_FM = 0.01f;
    update_gear_forces();
    update_water_forces();
    const std::string title = std::string(3, (char)0xA5) + "misc body 1 WATER-CONTACT" + std::string(72, (char)0xA5) + "\n";
    EXPECT_NE(cap.cyc_text().find(title), std::string::npos);
}

// Skids slide on the side-friction coefficient of the surface (0.4 paved, halved on grass,
// doubled on gravel), at its kinetic 0.7 share once sliding. (Open terrain doubles it
// too, but its larger bumps make the skids hop at this speed.)
TEST_F(Gear, SkidFrictionBySurface)
{
    struct row { int tex; float mu; } rows[] = {{162, 0.4f}, {164, 0.2f}, {167, 0.4f}, {166, 0.8f}};
    for (const row& r : rows) {
        SetUp();
        for (int g = 67; g <= 69; g++) veh[0].gear_type[g] = 1;
        env.surf_tex = r.tex;
        flt[0].vz = -10.0f;
        FIX_fly(0.1f);
        const float v1 = flt[0].V_msc;
        FIX_fly(0.3f);
        EXPECT_NEAR((v1 - flt[0].V_msc) / 0.3f / con.g, 0.7f * r.mu, 0.1f * 0.7f * r.mu) << r.tex;
        TearDown();
    }
}

// The airframe's contact points follow the wing's turned geometry from frame to frame:
// held over one frame's sub-steps, gathered afresh for the next, and always fresh
// outside a frame.
TEST_F(Gear, AirframePointsFollowTheGeometryEachFrame)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.part_eq[8] = 1;
    v.els[8] = 2;
    v.element_len[8] = 2.5f;
    v.lat_sign[8] = -1.0f;
    f.cos_act_sweep[8] = 1.0f, f.sin_act_sweep[8] = 0.0f;
    auto tip_y = [] {
        const airframe_struct& a = GEAR_airframe();
        for (int q = 0; q < a.n; q++)
            if (a.pts[q].k == 8) return a.pts[q].y;
        return NAN;
    };
    auto dihedral = [&](float deg) {
        f.cos_act_dihed[8] = cosf(deg * 3.14159265f / 180.0f);
        f.sin_act_dihed[8] = sinf(deg * 3.14159265f / 180.0f);
    };
    dihedral(0.0f);
    EXPECT_NEAR(tip_y(), 0.0f, 1e-6f);
    dihedral(-30.0f);
    EXPECT_NEAR(tip_y(), -2.5f, 1e-5f) << "outside a frame: as it stands";
    GEAR_hold_airframe(1);
    EXPECT_NEAR(tip_y(), -2.5f, 1e-5f);
    dihedral(10.0f);
    EXPECT_NEAR(tip_y(), -2.5f, 1e-5f) << "within the frame: as the frame found it";
    GEAR_hold_airframe(0);
    GEAR_hold_airframe(1);
    EXPECT_NEAR(tip_y(), 5.0f * sinf(10.0f * 3.14159265f / 180.0f), 1e-5f) << "the next frame";
    GEAR_hold_airframe(0);
}

// A tyre clear of the ground skips its query and motion while the ground's bound is held:
// every field of the aircraft comes out bit for bit as the full contact routine leaves it
// (spinning free, braked past a lock, turning backwards, a skid, a flat tyre's bobbing),
// over several sub-steps.
TEST_F(Gear, TyreInTheAirLeavesTheSameStateWithTheHeldBound)
{
    struct row { float omega, brake; int type, flat; } rows[] = {
        {40.0f, 0.0f, 2, 0}, {40.0f, 1.0f, 2, 0}, {-15.0f, 0.3f, 2, 0}, {0.0f, 1.0f, 2, 0},
        {25.0f, 0.0f, 1, 0}, {30.0f, 0.0f, 2, 1},
    };
    flt_struct& f = flt[0];
    mnw.prd_FM = 1.0f / 120.0f;
    for (const row& r : rows) {
        FIX_rest_on_ground(40.0f);
        f.dob_x = 0.5f * (GRID_x(225) + GRID_x(226));   // mid-cell: the bound covers the gear
        f.dob_z = 0.5f * (GRID_z(200) + GRID_z(201));
        for (int g = 67; g <= 69; g++) {
            veh[0].gear_type[g] = r.type;
            f.tire_omega[g] = r.omega * (float)(g - 66);
            f.tire_rotation[g] = 350.0f;
            f.tire_drag_dis[g] = 3.0f;
        }
        f.parkbrake = r.brake;
        f.fail_stat[37 + 1] = r.flat ? FLT_FAILED : 0;
        float vx, vy, vz;
        find_local_y((float)f.dob_x, (float)f.dob_z, &vx, &vy, &vz, &f.i, &f.j, 1);   // a cached cell
        GQ_hold_cell_bound(1);
        ASSERT_EQ(GQ_clear_around((float)f.dob_x, (float)f.dob_y, (float)f.dob_z, 3.0f, f.i, f.j), 1);
        GQ_hold_cell_bound(0);

        static flt_struct start, full;
        memcpy(&start, &f, sizeof f);
        for (int n = 0; n < 5; n++) update_gear_forces();
        memcpy(&full, &f, sizeof f);
        memcpy(&f, &start, sizeof f);
        GQ_hold_cell_bound(1);
        for (int n = 0; n < 5; n++) update_gear_forces();
        GQ_hold_cell_bound(0);
        EXPECT_EQ(memcmp(&full, &f, sizeof f), 0) << r.omega << " " << r.brake << " " << r.type << " " << r.flat;
        if (r.omega != 0.0f) {
            EXPECT_NE(f.tire_omega[68], start.tire_omega[68]) << "the tyre still turns";
        }
    }
}

// A wing tip rolled into the ground pushes through the gear phase, rolled the other way
// or level it adds nothing; the same with the ground's bound held or not.
TEST_F(Gear, AWingTipRolledIntoTheGroundPushes)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.part_eq[8] = 1;
    v.els[8] = 4;
    v.element_len[8] = 2.5f;   // the tip 10 m out to the left
    v.lat_sign[8] = -1.0f;
    v.gearcon[8] = 50000.0f;
    f.cos_act_sweep[8] = f.cos_act_dihed[8] = 1.0f;
    f.sin_act_sweep[8] = f.sin_act_dihed[8] = 0.0f;
    struct row { float phi_deg; bool pushes; } rows[] = {{-30.0f, true}, {30.0f, false}, {0.0f, false}};
    for (int held : {0, 1})
        for (const row& r : rows) {
            FIX_rest_on_ground(4.0f);   // the wheels well clear
            f.sin_phi = sinf(r.phi_deg * 3.14159265f / 180.0f);
            f.cos_phi = cosf(r.phi_deg * 3.14159265f / 180.0f);
            FIX_clear_totals();
            GQ_hold_cell_bound(held);
            update_gear_forces();
            GQ_hold_cell_bound(0);
            if (r.pushes) {
                EXPECT_GT(f.fnrml_gear_acf, 0.0f) << r.phi_deg << " held " << held;
            } else {
                EXPECT_EQ(f.fnrml_gear_acf, 0.0f) << r.phi_deg << " held " << held;
            }
        }
}
