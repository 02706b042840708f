// The weapons step on stores and rounds set by the tests over a flat synthetic region:
// fire control by switch, mode and rate; guns and the round list; falling, spent and
// carried stores; the mounts, the bore and the attitude of released stores; guidance;
// the fins' stability; and bad input (no mass, no inertia, no rate, NaN, a stray target,
// a full list). Floating-point traps are on throughout.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>
#include "aircraft/acf.h"
#include "aircraft/plane_build.h"
#include "aircraft/weapon_file.h"
#include "io/joystick.h"
#include "panel/gauges/dashbool.h"
#include "panel/gauges/panel_pass.h"
#include "panel/glass/hits_view.h"
#include "scene/stores.h"
#include "scene/weapons.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "tests/flightmodel/fm_fixture.h"
#include "tests/flightmodel/ground_fixture.h"
#include "world/world_lists.h"

namespace {

constexpr float kPi = 3.14159265f;

struct Weapons : testing::Test {
    void SetUp() override
    {
        FM_setup(1000.0);
        GRID_plane(0.0f, 0.0f, 0.0f);
        set.numacf = 2;
        vec_bro.clear();
        vec_puf.clear();
        stop_fire();
        in_single_fire();   // the trigger's memory: released
        FM_traps_on();
    }
    void TearDown() override { FM_traps_off(); }

    static wpn_struct& slot(int w, int p = 0) { return veh[p].wpn[w]; }
    static void mount(int w, float x, float y, float z, int p = 0)
    {
        veh[p].x_wpn_att[w] = x;
        veh[p].y_wpn_att[w] = y;
        veh[p].z_wpn_att[w] = z;
    }
    static void press()
    {
        start_fire();
        WPN_fire_control();
        stop_fire();
        WPN_fire_control();
    }
    static std::vector<int> released()
    {
        std::vector<int> out;
        for (int w = 0; w < 24; w++)
            if (slot(w).action_mode == 1) out.push_back(w);
        return out;
    }
    // A 100 kg finned store at (x, y, z) flying at v along heading psi and pitch the.
    static wpn_struct& store(int w, int type, float y, float v, float psi, float the, int p = 0)
    {
        wpn_struct& s = slot(w, p);
        s.type = type;
        s.free_flyer = 1;
        s.action_mode = 1;
        s.total_weapon_mass_max = s.total_weapon_mass_now = 100.0f;
        s.fuel_warhead_mass_max = 27.0f;
        s.s_frn = 0.05f;
        s.s_sid = s.s_top = 0.5f;
        s.mis_drag_co = 0.3f;
        s.Jxx_unitmass = s.Jyy_unitmass = s.Jzz_unitmass = 2.0f;
        for (int f = 0; f < 2; f++) {
            s.mis_fin_z[f] = 1.5f;
            s.mis_fin_cr[f] = 0.3f;
            s.mis_fin_ct[f] = 0.2f;
            s.mis_fin_semilen[f] = 0.3f;
            s.mis_fin_steer[f] = 1.0f;
        }
        // a cross: one set flat, the other one fin up, one down
        s.mis_fin_dihed[1][0] = 90.0f;
        s.mis_fin_dihed[1][1] = -90.0f;
        s.y = y;
        s.vx = v * sinf(psi * kPi / 180) * cosf(the * kPi / 180);
        s.vy = v * sinf(the * kPi / 180);
        s.vz = -v * cosf(psi * kPi / 180) * cosf(the * kPi / 180);
        s.psi = fltwrap(psi, 0.0f, 360.0f);
        init_quaternion(s.psi, s.the, s.phi, s.q);
        return s;
    }
    // One frame: two sub-steps of the store forces, then the store motion.
    static void frame(float dt = 0.02f)
    {
        for (int k = 0; k < 2; k++) {
            mnw.prd_FM = dt / 2;
            mnw.totl_time += dt / 2;
            force_weapons();
        }
        mnw.prd_FM = dt;
        for (int p = 0; p < set.numacf; p++) integ_weapons(p);
    }
    // The relative wind's angles at the store, degrees: its velocity in its own axes.
    static void flow_angles(const wpn_struct& s, float* alpha, float* beta)
    {
        float q[4] = {s.q[0], s.q[1], s.q[2], s.q[3]};
        float psi, the, phi;
        quat_to_euler(q, &psi, &the, &phi);
        wpn_struct a{};
        a.sin_phi = sinf(phi * kPi / 180), a.cos_phi = cosf(phi * kPi / 180);
        a.sin_the = sinf(the * kPi / 180), a.cos_the = cosf(the * kPi / 180);
        a.sin_psi = sinf(psi * kPi / 180), a.cos_psi = cosf(psi * kPi / 180);
        // the body axes in world axes: the velocity's components along them
        float ex[3], ey[3], ez[3];
        WPN_body_to_wrl(a, 1, 0, 0, &ex[0], &ex[1], &ex[2]);
        WPN_body_to_wrl(a, 0, 1, 0, &ey[0], &ey[1], &ey[2]);
        WPN_body_to_wrl(a, 0, 0, 1, &ez[0], &ez[1], &ez[2]);
        const float u = s.vx * ex[0] + s.vy * ex[1] + s.vz * ex[2];
        const float v = s.vx * ey[0] + s.vy * ey[1] + s.vz * ey[2];
        const float w = s.vx * ez[0] + s.vy * ez[1] + s.vz * ez[2];
        *alpha = atan2f(-v, -w) * 180 / kPi;
        *beta = atan2f(-u, -w) * 180 / kPi;
    }
};

// ---- fire control ----

struct fire_case {
    const char* name;
    int mode;
    int types[4];            // slots 0-3
    float x[4];              // their mounts' x; y -1, z 0
    int presses;
    std::vector<int> expect;
};

TEST_F(Weapons, FireModesReleaseTheStoresOfTheirRules)
{
    const fire_case cases[] = {
        {"single, one per press", 0, {22, 22, 22, 0}, {-2, 2, 3, 0}, 2, {0, 1}},
        {"pairs, mirrored", 1, {22, 22, 22, 0}, {-2, 2, 3, 0}, 1, {0, 1}},
        {"pairs, not mirrored", 1, {22, 22, 0, 0}, {-2, 3, 0, 0}, 1, {0}},
        {"pairs, other kind", 1, {22, 15, 0, 0}, {-2, 2, 0, 0}, 1, {0}},
        {"salvo, every bomb kind", 3, {14, 15, 19, 20}, {0, 0, 0, 0}, 1, {0, 1, 2, 3}},
        {"salvo, TV bomb and bomb", 3, {21, 22, 0, 0}, {0, 0, 0, 0}, 1, {0, 1}},
        {"single, a TV store and a bomb", 0, {22, 14, 22, 0}, {0, 0, 0, 0}, 1, {0, 1}},
        {"missiles, lowest first", 0, {0, 9, 8, 10}, {0, 0, 0, 0}, 1, {1}},
        {"missiles, next press", 0, {0, 9, 8, 10}, {0, 0, 0, 0}, 2, {1, 2}},
    };
    for (const fire_case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int w = 0; w < 24; w++) slot(w) = wpn_struct{};
        set.mis_armed = set.bom_armed = 1;
        set.fire_mode = c.mode;
        for (int w = 0; w < 4; w++) {
            slot(w).type = c.types[w];
            slot(w).free_flyer = 1;
            mount(w, c.x[w], -1.0f, 0.0f);
        }
        for (int k = 0; k < c.presses; k++) press();
        EXPECT_EQ(released(), c.expect);
    }
}

TEST_F(Weapons, UnarmedOrUntriggeredNothingGoesAndOnlyGunsAndBeamsStop)
{
    for (int t : {1, 2, 3, 4, 8, 22}) {
        slot(t).type = t;
        slot(t).free_flyer = t > 4;
        slot(t).bul_rounds = 10;
        slot(t).action_mode = 1;   // held from the last call
    }
    slot(8).action_mode = 0;
    set.gun_armed = set.roc_armed = set.mis_armed = set.bom_armed = 1;
    WPN_fire_control();            // no trigger
    EXPECT_EQ(released(), (std::vector<int>{22}));   // a released bomb stays released
    set.gun_armed = set.roc_armed = set.mis_armed = set.bom_armed = 0;
    start_fire();
    WPN_fire_control();
    EXPECT_EQ(released(), (std::vector<int>{22}));
    set.gun_armed = set.roc_armed = 1;
    WPN_fire_control();            // held
    EXPECT_EQ(released(), (std::vector<int>{1, 2, 3, 4, 22}));
}

TEST_F(Weapons, RippleReleasesOnThePressAndOncePerIntervalWhileHeld)
{
    for (int rate = 0; rate <= 3; rate++) {
        SCOPED_TRACE(rate);
        for (int w = 0; w < 24; w++) {
            slot(w) = wpn_struct{};
            slot(w).type = 22;
            slot(w).free_flyer = 1;
        }
        set.bom_armed = 1;
        set.fire_mode = 2;
        set.fire_rate = rate;
        const float interval = WPN_ripple_interval(rate);
        start_fire();
        std::vector<float> times;
        const float t0 = mnw.totl_time;
        float end = 0;
        for (int k = 0; k < 105; k++) {   // 1.05 s of 0.01 s sub-steps
            const size_t before = released().size();
            WPN_fire_control();
            end = mnw.totl_time - t0;
            if (released().size() == before + 1) times.push_back(end);
            EXPECT_LE(released().size(), before + 1);
            mnw.totl_time += 0.01f;
        }
        stop_fire();
        WPN_fire_control();
        ASSERT_GE(times.size(), 2u);
        EXPECT_EQ(times[0], 0.0f);   // the press
        // then the first sub-step past each interval, none missed at the end
        for (size_t k = 1; k < times.size(); k++) {
            EXPECT_GE(times[k] - times[k - 1], interval - 1e-4f);
            EXPECT_LE(times[k] - times[k - 1], interval + 0.0101f);
        }
        EXPECT_LT(end - times.back(), interval + 0.0101f);
    }
    EXPECT_EQ(WPN_ripple_interval(4), 0.0f);
    EXPECT_EQ(WPN_ripple_interval(-1), 0.0f);
}

// ---- guns and rounds ----

struct Guns : Weapons {
    void SetUp() override
    {
        Weapons::SetUp();
        wpn_struct& g = slot(2);
        g.type = 3;
        g.bul_rounds = 3;
        g.bul_rounds_per_sec = 1000;   // faster than the sub-steps
        g.bul_muzzle_speed = 800;
        g.bul_area = 0.0001f;
        g.total_weapon_mass_max = 0.05f;
        g.y = 500;
        set.gun_armed = 1;
    }
};

TEST_F(Guns, OneRoundPerSubStepUntilTheRoundsAreGone)
{
    start_fire();
    for (int k = 0; k < 6; k++) {
        mnw.totl_time += 0.01f;
        WPN_fire_control();
        WPN_fire_guns(2);
        EXPECT_EQ(vec_bro.size(), (size_t)(k < 3 ? k + 1 : 3)) << k;
    }
    EXPECT_EQ(slot(2).bul_rounds, 0.0f);
    EXPECT_EQ(slot(2).action_mode, 0);   // held trigger, no rounds: silent
    const vec_bro_struct& b = vec_bro[0];
    EXPECT_EQ(b.type, 3);
    EXPECT_NEAR(b.vz, -800.0f, 0.01f);   // level along the nose, heading north
    EXPECT_NEAR(b.y, 500.0f, 1e-3f);
}

TEST_F(Guns, TheFirstRoundAppendsALaterOneReusesTheFreedRecord)
{
    start_fire();
    WPN_fire_control();
    mnw.totl_time += 0.01f;
    WPN_fire_guns(2);
    ASSERT_EQ(vec_bro.size(), 1u);
    slot(2).action_mode = 0;
    int steps = 0;
    while (vec_bro[0].type != 0 && steps < 100000) {
        mnw.prd_FM = 0.01f;
        WPN_fly_ordnance();
        steps++;
    }
    ASSERT_EQ(vec_bro[0].type, 0);
    mnw.totl_time += 0.01f;
    WPN_fire_control();
    WPN_fire_guns(2);
    EXPECT_EQ(vec_bro.size(), 1u);
    EXPECT_EQ(vec_bro[0].type, 3);
    EXPECT_NEAR(vec_bro[0].y, 500.0f, 1e-3f);
}

TEST_F(Guns, ARoundStraightUpWithoutDragLandsAfterTwoVOverG)
{
    wpn_struct& g = slot(2);
    g.bul_area = 0;
    g.bul_muzzle_speed = 100;
    g.gun_del_the_deg_now = 90;
    g.y = 0;
    start_fire();
    WPN_fire_control();
    mnw.totl_time += 0.01f;
    WPN_fire_guns(2);
    ASSERT_EQ(vec_bro.size(), 1u);
    const float dt = 0.01f;
    int steps = 0;
    float top = 0;
    while (vec_bro[0].type != 0 && steps < 10000) {
        mnw.prd_FM = dt;
        WPN_fly_ordnance();
        top = fmaxf(top, vec_bro[0].y);
        steps++;
    }
    EXPECT_NEAR(steps * dt, 2 * 100 / con.g, dt);
    EXPECT_NEAR(top, 100 * 100 / (2 * con.g), 1.0f);
    EXPECT_LT(vec_bro[0].y, 0.0f);   // freed once below the surface
}

// A round's drag is S 0.1 V^2 sig / 2 against its motion; a rocket burns its stages in
// turn along its bore, trailing smoke while it burns.
TEST_F(Weapons, RoundsSlowByTheirDragAndRocketsBurnTheirStagesInTurn)
{
    con.g = 0;
    mnw.prd_FM = 0.01f;
    vec_bro_struct b{};
    b.type = 3, b.mass = 2, b.S = 0.01f, b.vx = 300, b.y = 500;
    vec_bro.assign(1, b);
    WPN_fly_ordnance();
    const float D = 0.01f * 0.1f * 300 * 300 * con.lcl_sig * 0.5f;
    EXPECT_NEAR(vec_bro[0].vx, 300 - D / 2 * 0.01f, 1e-4f);
    EXPECT_NEAR(vec_bro[0].x, vec_bro[0].vx * 0.01f, 1e-5f);
    EXPECT_TRUE(vec_puf.empty());

    b = vec_bro_struct{};
    b.type = 4, b.mass = 10, b.y = 500, b.ratz = -1;
    b.burn_duration[0] = 0.025f, b.burn_thrust[0] = 1000;
    b.burn_duration[1] = 0.02f, b.burn_thrust[1] = 200;
    vec_bro.assign(1, b);
    std::vector<float> dv;
    for (int k = 0; k < 6; k++) {
        const float v0 = vec_bro[0].vz;
        WPN_fly_ordnance();
        dv.push_back(v0 - vec_bro[0].vz);
    }
    const float stage0 = 1000 / 10 * 0.01f, stage1 = 200 / 10 * 0.01f;
    const float expect[6] = {stage0, stage0, stage0, stage1, stage1, 0};
    for (int k = 0; k < 6; k++) EXPECT_NEAR(dv[k], expect[k], 1e-4f) << k;
    EXPECT_EQ(vec_puf.size(), 5u);
}

// Rounds flying level into rising ground are freed where they meet it, whether their
// cell's nodes lie above or below them (a round high above its cells is never queried).
TEST_F(Weapons, RoundsFlyingIntoAHillsideAreFreedWhereTheyMeetIt)
{
    struct { float slope, y0, vx; } cases[] = {{0.5f, 0, 300}, {0.05f, 0, 300}, {-0.3f, 0, -300}, {2.0f, -2000, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slope);
        GRID_plane(c.y0, c.slope, 0.0f);
        vec_bro.assign(1, vec_bro_struct{3, 0, 0, 0, 1, {}, {}, 0, 0, 0, c.vx, 0, 0, 0, 1000, 0});
        mnw.prd_FM = 0.01f;
        con.g = 0;
        int steps = 0;
        while (vec_bro[0].type != 0 && steps < 100000) {
            WPN_fly_ordnance();
            steps++;
        }
        const float x_hit = (1000 - c.y0) / c.slope;   // where the ground reaches 1,000 m
        EXPECT_NEAR(vec_bro[0].x, x_hit, fabsf(c.vx) * 0.01f + 0.01f);
    }
}

TEST_F(Guns, BadRoundsAndRatesNeverTrapOrGrowTheList)
{
    // no rate: one shot, then never again
    slot(2).bul_rounds_per_sec = 0;
    start_fire();
    for (int k = 0; k < 5; k++) {
        mnw.totl_time += 0.01f;
        WPN_fire_control();
        WPN_fire_guns(2);
    }
    EXPECT_EQ(vec_bro.size(), 1u);
    EXPECT_EQ(slot(2).bul_rounds, 2.0f);
    // no mass, NaN: freed without a step
    vec_bro.resize(3);
    vec_bro[1] = vec_bro[0];
    vec_bro[1].mass = 0;
    vec_bro[2] = vec_bro[0];
    vec_bro[2].x = NAN;
    mnw.prd_FM = 0.01f;
    WPN_fly_ordnance();
    EXPECT_EQ(vec_bro[0].type, 3);
    EXPECT_EQ(vec_bro[1].type, 0);
    EXPECT_EQ(vec_bro[2].type, 0);
    // a full list drops the shot
    const vec_bro_struct live = vec_bro[0];
    vec_bro.assign(WPN_BRO_MAX, live);
    slot(2).bul_rounds_per_sec = 10;
    slot(2).next_bull_time = 0;
    WPN_fire_control();
    WPN_fire_guns(2);
    EXPECT_EQ(vec_bro.size(), (size_t)WPN_BRO_MAX);
    EXPECT_EQ(slot(2).bul_rounds, 1.0f);
}

// ---- stores ----

TEST_F(Weapons, ABombFromFiveHundredMetresLandsSpentOnTheSurface)
{
    wpn_struct& b = store(5, 22, 500.0f, 100.0f, 0.0f, 0.0f);
    int frames = 0;
    while (b.action_mode == 1 && frames < 2000) {
        frame();
        frames++;
    }
    ASSERT_EQ(b.action_mode, 2);
    EXPECT_EQ(b.y, 0.0f);
    EXPECT_NEAR(b.impact_time, mnw.totl_time, 0.011f);   // in the frame's first or second sub-step
    const float fall = sqrtf(2 * 500 / con.g);   // in vacuum
    EXPECT_GT(frames * 0.02f, fall - 0.02f);
    EXPECT_LT(frames * 0.02f, fall + 1.5f);
}

TEST_F(Weapons, CarriedStoresDragTheUserUntilOneTouchesTheGround)
{
    flt_struct& f = flt[0];
    f.dob_y = 2.0;
    f.vz = -60.0f;   // flying north
    for (int w : {0, 1}) {
        wpn_struct& s = store(w, 22, 1.5f, 60.0f, 0.0f, 0.0f);
        s.action_mode = 0;
    }
    FIX_clear_totals();
    WPN_store_forces(0, 0, 2);
    const float one = f.faxil_aero_acf;
    EXPECT_GT(one, 0.0f);   // drag, aft
    FIX_clear_totals();
    slot(0).y = -0.1f;      // the first scrapes the runway
    vec_bro.push_back(vec_bro_struct{3, 0, 0, 0, 1, {}, {}, 0, 0, -1, 0, 0, -100, 0, 300, 0});
    force_weapons();
    EXPECT_EQ(slot(0).action_mode, 2);
    EXPECT_EQ(slot(0).y, 0.0f);
    EXPECT_NEAR(f.faxil_aero_acf, one, 1e-3f * one);   // the second one still drags
    EXPECT_LT(vec_bro[0].z, 0.0f);                      // and the round still moved
    FIX_clear_totals();
    slot(1).action_mode = 2;
    force_weapons();
    EXPECT_EQ(f.faxil_aero_acf, 0.0f);
}

TEST_F(Weapons, TheJettisonSwitchDropsTheTanksHigherSlotFirst)
{
    flt_struct& f = flt[0];
    f.vz = -60.0f;
    for (int w : {4, 5}) {
        wpn_struct& s = store(w, 23, 0.0f, 60.0f, 0.0f, 0.0f);
        s.action_mode = 0;
        mount(w, w == 4 ? -2.0f : 2.0f, -1.0f, 0.0f);
        lock_wpn_to_acf(0, w);
    }
    update_dashbool(473, 0);
    EXPECT_EQ(released(), (std::vector<int>{5}));
    update_dashbool(473, 0);
    EXPECT_EQ(released(), (std::vector<int>{4, 5}));
    for (int k = 0; k < 50; k++) {
        frame();
        f.dob_z += f.vz * 0.02;
    }
    for (int w : {4, 5}) EXPECT_LT(slot(w).y, f.dob_y - 3.0) << w;   // fallen clear of the mount
}

TEST_F(Weapons, AnotherAircraftsCarriedStoresAreLeftAloneItsReleasedOnesFly)
{
    wpn_struct& carried = store(0, 22, -5.0f, 0.0f, 0.0f, 0.0f, 1);
    carried.action_mode = 0;
    wpn_struct& flying = store(1, 22, 300.0f, 100.0f, 0.0f, 0.0f, 1);
    FIX_clear_totals();
    force_weapons();
    EXPECT_EQ(carried.action_mode, 0);
    EXPECT_EQ(flt[0].faxil_aero_acf, 0.0f);
    EXPECT_NE(flying.fz_axis, 0.0f);
    integ_weapons(1);
    EXPECT_LT(flying.vy, 0.0f);
}

TEST_F(Weapons, StoresWithoutMassInertiaOrFiniteStateAreSpentOrHeld)
{
    wpn_struct& no_mass = store(0, 22, 300.0f, 100.0f, 0.0f, 0.0f);
    no_mass.total_weapon_mass_now = 0;
    wpn_struct& nan = store(1, 22, 300.0f, 100.0f, 0.0f, 0.0f);
    nan.x = NAN;
    wpn_struct& no_j = store(2, 22, 300.0f, 100.0f, 10.0f, 0.0f);
    no_j.psi = 0;   // sideslipping
    init_quaternion(0, 0, 0, no_j.q);
    no_j.Jxx_unitmass = no_j.Jyy_unitmass = 0;
    wpn_struct& out = store(3, 22, 300.0f, 100.0f, 0.0f, 0.0f);
    out.z = env.lo_z - 1;
    out.impact_time = 7;
    frame();
    EXPECT_EQ(no_mass.action_mode, 2);
    EXPECT_EQ(nan.action_mode, 2);
    EXPECT_EQ(no_j.action_mode, 1);
    EXPECT_EQ(no_j.Qrad, 0.0f);
    EXPECT_EQ(no_j.Rrad, 0.0f);
    EXPECT_NE(no_j.N, 0.0f);
    EXPECT_EQ(out.action_mode, 2);
    EXPECT_EQ(out.impact_time, 7.0f);   // left the region: no blast time
}

// ---- motion ----

TEST_F(Weapons, MountsBoresAndTheYoke)
{
    flt_struct& f = flt[0];
    f.dob_x = 100, f.dob_y = 800, f.dob_z = -50;
    f.vx = 3, f.vy = 4, f.vz = -70;
    veh[0].psi_wpn_att[3] = 5;
    veh[0].the_wpn_att[3] = -2;
    mount(3, 1.5f, -0.8f, 0.4f);
    wpn_struct& g = slot(3);
    g.gun_del_psi_deg_max = 10;
    g.gun_del_the_deg_max = 6;
    mnw.YK_roll = 1;
    mnw.YK_ptch = -0.5f;
    struct { int type, armed; float psi, the; } cases[] = {
        {3, 1, 15, -5}, {3, 0, 5, -2}, {22, 1, 5, -2}, {4, 1, 5, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type * 10 + c.armed);
        g.type = c.type;
        set.gun_armed = c.armed;
        lock_wpn_to_acf(0, 3);
        EXPECT_FLOAT_EQ(g.gun_del_psi_deg_now, c.psi);
        EXPECT_FLOAT_EQ(g.gun_del_the_deg_now, c.the);
        EXPECT_NEAR(g.psi, c.psi, 1e-3f);   // the aircraft flies level, heading north
        EXPECT_NEAR(g.the, c.the, 1e-3f);
        EXPECT_EQ(g.vz, -70.0f);
    }
    // zero own offset: its origin is the mount point, whatever the bore and attitude
    f.psi = 30, f.the = 10, f.phi = -20;
    f.sin_psi = sinf(30 * kPi / 180), f.cos_psi = cosf(30 * kPi / 180);
    f.sin_the = sinf(10 * kPi / 180), f.cos_the = cosf(10 * kPi / 180);
    f.sin_phi = sinf(-20 * kPi / 180), f.cos_phi = cosf(-20 * kPi / 180);
    lock_wpn_to_acf(0, 3);
    float X, Y, Z;
    WPN_acf_to_wrl(0, 1.5f, -0.8f, 0.4f, &X, &Y, &Z);
    EXPECT_NEAR(g.x, 100 + X, 1e-3f);
    EXPECT_NEAR(g.y, 800 + Y, 1e-3f);
    EXPECT_NEAR(g.z, -50 + Z, 1e-3f);
    EXPECT_NEAR(sqrtf(X * X + Y * Y + Z * Z), sqrtf(1.5f * 1.5f + 0.64f + 0.16f), 1e-5f);
}

TEST_F(Weapons, AStoreReleasedBankedRollsBackAtUpToPointThreeRadiansASecond)
{
    con.g = 0;
    wpn_struct& s = store(6, 22, 800.0f, 0.0f, 0.0f, 0.0f);
    s.phi = 45;
    init_quaternion(s.psi, s.the, s.phi, s.q);
    mnw.prd_FM = 0.02f;
    integ_weapons(0);
    EXPECT_FLOAT_EQ(s.Prad, -0.3f);
    EXPECT_NEAR(s.phi, 45 - 0.3f * 0.02f * 180 / kPi, 1e-3f);
    for (int k = 0; k < 200 && s.phi > 30; k++) integ_weapons(0);
    integ_weapons(0);
    EXPECT_NEAR(s.Prad, -0.01f * 30, 0.01f);
    const float phi = s.phi;
    integ_weapons(0);
    EXPECT_FLOAT_EQ(s.Prad, -0.01f * phi);
}

TEST_F(Weapons, TheLockQuaternionIsHeadingPitchBankAndRoundTrips)
{
    const float att[][3] = {{0, 0, 0}, {30, 10, -20}, {200, -45, 60}, {359, 80, 170}, {90, -10, -90}};
    for (const auto& a : att) {
        SCOPED_TRACE(a[0]);
        flt_struct& f = flt[0];
        f.psi = a[0], f.the = a[1], f.phi = a[2];
        slot(0).type = 22;
        lock_wpn_to_acf(0, 0);
        const wpn_struct& s = slot(0);
        // heading about down, pitch about right, bank about forward: the quaternion axes
        auto axis = [](float deg, int k) {
            std::vector<float> q{cosf(deg * kPi / 360), 0, 0, 0};
            q[k] = sinf(deg * kPi / 360);
            return q;
        };
        float hp[4], hpb[4];
        mul_quat(axis(s.psi, 3).data(), axis(s.the, 2).data(), hp);
        mul_quat(hp, axis(s.phi, 1).data(), hpb);
        for (int k = 0; k < 4; k++) EXPECT_NEAR(s.q[k], hpb[k], 2e-6f) << k;
        float q[4] = {s.q[0], s.q[1], s.q[2], s.q[3]}, psi, the, phi;
        quat_to_euler(q, &psi, &the, &phi);
        EXPECT_NEAR(psi, fltwrap(a[0], 0, 360), 2e-3f);
        EXPECT_NEAR(the, a[1], 2e-3f);
        EXPECT_NEAR(phi, a[2], 2e-3f);
    }
}

TEST_F(Weapons, TheBodyToWorldTurnIsARotation)
{
    const float att[][3] = {{0, 0, 0}, {30, 10, -20}, {200, -45, 60}, {90, 89, 179}};
    for (const auto& a : att) {
        wpn_struct s{};
        s.sin_psi = sinf(a[0] * kPi / 180), s.cos_psi = cosf(a[0] * kPi / 180);
        s.sin_the = sinf(a[1] * kPi / 180), s.cos_the = cosf(a[1] * kPi / 180);
        s.sin_phi = sinf(a[2] * kPi / 180), s.cos_phi = cosf(a[2] * kPi / 180);
        float m[3][3];
        WPN_body_to_wrl(s, 1, 0, 0, &m[0][0], &m[0][1], &m[0][2]);
        WPN_body_to_wrl(s, 0, 1, 0, &m[1][0], &m[1][1], &m[1][2]);
        WPN_body_to_wrl(s, 0, 0, 1, &m[2][0], &m[2][1], &m[2][2]);
        const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                          m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                          m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        EXPECT_NEAR(det, 1.0f, 1e-5f);
        for (int r = 0; r < 3; r++)
            EXPECT_NEAR(m[r][0] * m[r][0] + m[r][1] * m[r][1] + m[r][2] * m[r][2], 1.0f, 1e-5f);
        // the nose (-z) points along the heading and pitch
        EXPECT_NEAR(-m[2][1], s.sin_the, 1e-5f);
        EXPECT_NEAR(-m[2][0], s.sin_psi * s.cos_the, 1e-5f);
    }
}

// ---- guidance and fins ----

TEST_F(Weapons, AimFiguresPointAtTheTarget)
{
    flt_struct& t = flt[1];
    struct { float tx, ty, tz, tvx, tp; float dpsi, dthe, time; } cases[] = {
        {0, 1000, -1000, 0, 0, 0, 0, 5},                                   // dead ahead
        {0, 1000, -5000, 0, 0, 0, 0, 10},                                  // held to 10 s
        {1000, 1000, 0, 0, 0, 90, 0, 5},                                   // due east
        {0, 2000, -1000, 0, 0, 0, 45, 1000 * 1.41421356f / 200},           // 45 deg up
        {0, 1000, -1000, 200, 5, 45, 0, 1000 * 1.41421356f / 200},         // led by the last time
    };
    set.p_targ = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tx + c.ty + c.tz);
        wpn_struct& s = store(0, 8, 1000.0f, 200.0f, 0.0f, 0.0f);
        s.rudd_rat = s.elev_rat = 0.7f;
        t.dob_x = c.tx, t.dob_y = c.ty, t.dob_z = c.tz;
        t.vx = c.tvx;
        s.V_msc = 200;
        s.time_point = c.tp;
        WPN_store_forces(0, 0, 2);
        EXPECT_NEAR(s.del_psi, c.dpsi, 1e-3f);
        EXPECT_NEAR(s.del_the, c.dthe, 1e-3f);
        EXPECT_NEAR(s.time_point, c.time, 1e-3f);
        EXPECT_EQ(s.rudd_rat, 0.0f);
        EXPECT_EQ(s.elev_rat, 0.0f);
    }
}

TEST_F(Weapons, GuidedKindsEndWithNoCommandsTVStoresKeepThem)
{
    set.p_targ = 12;   // no such aircraft: no aim figures, still no commands
    for (int type : {8, 9, 10, 15, 19, 20, 14, 21, 22}) {
        SCOPED_TRACE(type);
        wpn_struct& s = store(0, type, 1000.0f, 200.0f, 0.0f, 0.0f);
        s.rudd_rat = s.elev_rat = 0.7f;
        s.dist_point = 123;
        WPN_store_forces(0, 0, 2);
        const bool guided = type != 14 && type != 21 && type != 22;
        EXPECT_EQ(s.rudd_rat, guided ? 0.0f : 0.7f);
        EXPECT_EQ(s.dist_point, 123.0f);
    }
}

TEST_F(Weapons, ATVGuidedStoreTurnsWithItsSteering)
{
    con.g = 0;
    struct { float rudd, elev; int dpsi_sign, dthe_sign; } cases[] = {
        {1, 0, 1, 0}, {-1, 0, -1, 0}, {0, 1, 0, 1}, {0, -1, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rudd * 10 + c.elev);
        wpn_struct& s = store(0, 14, 1000.0f, 200.0f, 0.0f, 0.0f);
        s.rudd_rat = c.rudd;
        s.elev_rat = c.elev;
        s.mis_fin_steer[0] = s.mis_fin_steer[1] = 10;
        for (int k = 0; k < 25; k++) frame();
        const float dpsi = fltwrap(s.psi, -180, 180), dthe = s.the;
        if (c.dpsi_sign) EXPECT_GT(dpsi * c.dpsi_sign, 1.0f);
        else EXPECT_NEAR(dpsi, 0.0f, 0.05f);
        if (c.dthe_sign) EXPECT_GT(dthe * c.dthe_sign, 1.0f);
        else EXPECT_NEAR(dthe, 0.0f, 0.05f);
        slot(0) = wpn_struct{};
    }
}

TEST_F(Weapons, AFinnedStoreTurnsIntoTheWindInYawAndPitch)
{
    con.g = 0;
    // A cross (one set flat, one fin up and one down) and a V of two halves raised 45
    // deg: the V loads side and normal force from both angles at once unless each half's
    // side terms take the sign of its own side.
    struct { const char* name; float d[2][2]; float psi, the; } cases[] = {
        {"cross, sideslip", {{0, 0}, {90, -90}}, 5, 0},
        {"cross, angle of attack", {{0, 0}, {90, -90}}, 0, -5},
        {"V, sideslip", {{45, 45}, {0, 0}}, 5, 0},
        {"V, angle of attack", {{45, 45}, {0, 0}}, 0, -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // the velocity turned from the nose: 5 deg of sideslip or angle of attack
        wpn_struct& s = store(0, 22, 1000.0f, 250.0f, c.psi, c.the);
        s.psi = 0;
        init_quaternion(0, 0, 0, s.q);
        for (int f = 0; f < 2; f++)
            for (int h = 0; h < 2; h++) s.mis_fin_dihed[f][h] = c.d[f][h];
        if (c.d[1][0] == 0) s.mis_fin_semilen[1] = 0;   // the V alone
        float a, b;
        flow_angles(s, &a, &b);
        ASSERT_NEAR(fabsf(a) + fabsf(b), 5.0f, 0.01f);
        float first = 0, last = 0, cross = 0;
        for (int k = 0; k < 150; k++) {
            frame();
            flow_angles(s, &a, &b);
            const float main = c.psi != 0 ? fabsf(b) : fabsf(a);
            if (k < 25) first = fmaxf(first, main);
            if (k >= 125) last = fmaxf(last, main);
            cross = fmaxf(cross, c.psi != 0 ? fabsf(a) : fabsf(b));
        }
        EXPECT_GT(first, 2.5f);          // it swings...
        EXPECT_LT(last, 0.5f * first);   // ...and settles into the wind
        EXPECT_LT(cross, 0.2f);          // no pitch from sideslip, no yaw from angle of attack
        slot(0) = wpn_struct{};
    }
}

// Our shipped weapon files read as the simulator reads them, and the bomb among them,
// dropped level from 500 m, noses over into its fall and lands.
TEST_F(Weapons, OurWeaponsLoadAndTheBombFallsNoseFirst)
{
    FM_default_aircraft_paths();
    snprintf(wpn_path, sizeof wpn_path, "%sWeapons:", app_path);
    struct { const char* name; int type; } ours[] = {
        {"beam_pod.wpn", 1}, {"gun_pod.wpn", 3},    {"rocket_pod.wpn", 4}, {"aam.wpn", 8},
        {"tv_missile.wpn", 14}, {"guided_bomb.wpn", 15}, {"bomb_500.wpn", 22}, {"drop_tank.wpn", 23},
    };
    int w = 0;
    for (const auto& o : ours) {
        SCOPED_TRACE(o.name);
        char name[500], path[500];
        snprintf(name, sizeof name, "%s", o.name);
        IO_wpn(0, 0, w, name, path, 0);
        const wpn_struct& s = slot(w++);
        EXPECT_EQ(s.type, o.type);
        EXPECT_EQ(s.free_flyer, o.type > 4);
        EXPECT_GT(s.total_weapon_mass_max, 0.0f);
        if (o.type >= 8) {
            EXPECT_GT(s.s_frn, 0.0f);
            EXPECT_GT(s.Jxx_unitmass, 0.0f);
            EXPECT_GT(s.mis_fin_semilen[0], 0.01f);
        }
    }
    wpn_struct& b = slot(6);
    ASSERT_EQ(b.type, 22);
    b.action_mode = 1;
    b.y = 500;
    b.vz = -100;
    init_quaternion(0, 0, 0, b.q);
    int frames = 0;
    float the = 0;
    while (b.action_mode == 1 && frames < 2000) {
        the = b.the;
        frame();
        frames++;
    }
    EXPECT_EQ(b.action_mode, 2);
    EXPECT_LT(the, -30.0f);   // along its path, which falls steeply by then
    EXPECT_GT(frames * 0.02f, 9.0f);
    EXPECT_LT(frames * 0.02f, 12.0f);
}

// Our TV-guided missile released from station 3 beside one still on station 7: the TV
// view follows the one in flight, and a drag beside the view's mark turns it that way.
TEST_F(Weapons, TheTVViewSteersOurReleasedMissileTheWayItIsDragged)
{
    FM_default_aircraft_paths();
    snprintf(wpn_path, sizeof wpn_path, "%sWeapons:", app_path);
    con.g = 0;
    set.bom_armed = 1;
    ins_type = 435;
    mnw.win_x = 400.0f;
    mnw.win_y = 300.0f;
    for (float dx : {9.0f, -9.0f}) {
        SCOPED_TRACE(dx);
        for (int w : {3, 7}) {
            char name[500] = "tv_missile.wpn", path[500];
            IO_wpn(0, 0, w, name, path, 0);
            ASSERT_EQ(slot(w).type, 14);
        }
        wpn_struct& m = slot(3);
        m.action_mode = 1;   // released, in guided flight
        m.y = 1000.0f;
        m.vz = -200.0f;
        m.psi = m.the = m.phi = 0.0f;
        init_quaternion(0, 0, 0, m.q);
        ASSERT_EQ(HITS_store(), 3);
        pan_acting = pan_mouse = 1;   // the panel's acting pass, the mouse dragged beside the mark
        mnw.now_dragging = 1;
        mnw.mx = 400.0f + dx;
        mnw.my = 300.0f - 62.0f;
        update_HITS();
        mnw.now_dragging = 0;
        pan_mouse = 0;
        EXPECT_EQ(m.rudd_rat, dx > 0 ? 1.0f : -1.0f);
        EXPECT_EQ(slot(7).rudd_rat, 0.0f);
        for (int k = 0; k < 25; k++) frame();
        EXPECT_GT(fltwrap(m.psi, -180, 180) * (dx > 0 ? 1.0f : -1.0f), 0.5f) << "turned toward the drag";
        slot(3) = slot(7) = wpn_struct{};
    }
}

// The Larkspur 160 Patrol as we ship it: its six stations carry our weapons, the bombs
// go together in pairs mode and the jettison switch drops the right-hand tank first.
TEST_F(Weapons, ThePatrolCarriesOurStores)
{
    FM_default_aircraft_paths();
    snprintf(wpn_path, sizeof wpn_path, "%sWeapons:", app_path);
    veh_struct& v = veh[0];
    snprintf(v.path, sizeof v.path, "%sAircraft:Military:Larkspur 160 Patrol:Larkspur 160 Patrol.acf", app_path);
    snprintf(v.name, sizeof v.name, "Larkspur 160 Patrol.acf");
    ASSERT_TRUE(IO_acf(0, 0, 0));
    EXPECT_GT(PLN_read_weapons(0), 0.0f);
    const int types[6] = {3, 4, 22, 22, 23, 23};
    for (int w = 0; w < 6; w++) EXPECT_EQ(slot(w).type, types[w]) << w;
    EXPECT_EQ(slot(6).type, 0);
    set.bom_armed = 1;
    set.fire_mode = 1;
    press();
    EXPECT_EQ(released(), (std::vector<int>{2, 3}));
    update_dashbool(473, 0);
    EXPECT_EQ(released(), (std::vector<int>{2, 3, 5}));
}

}   // namespace
