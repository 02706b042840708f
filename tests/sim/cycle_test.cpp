// One aircraft's cycle on records set up in code: the geodetic position, the lights
// and the propeller spin, with the slot paused so that no mover writes over them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/math_helpers.h"
#include "sim/plane_cycle.h"
#include "world/region.h"

class Cycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        memset(&mnw, 0, sizeof mnw);
        memset(&set, 0, sizeof set);
        memset(&net, 0, sizeof net);
        memset(veh, 0, sizeof veh);
        memset(flt, 0, sizeof flt);
        CON_set_defaults();
        set_planet_specs(0);
        env.lat_sou = 46.0f;
        env.lon_wes = 6.0f;
        mnw.paused = 1;
        mnw.prd_FM = 0.02f;
        set.battery = 1;
        veh[0].num_engines = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;   // the user's bus powers every slot's lights
    }
};

TEST_F(Cycle, TheRegionsReferencePointIsItsCentreAtZeroElevation)
{
    update_plane_cycle(3);
    EXPECT_NEAR(flt[3].dob_lat, 47.0, 1e-9);
    EXPECT_NEAR(flt[3].dob_lon, 7.5, 1e-9);
    EXPECT_NEAR(flt[3].dob_ele, 0.0, 1e-6);
    flt[3].dob_y = 1000.0;
    update_plane_cycle(3);
    EXPECT_NEAR(flt[3].dat_ele, 1000.0f, 1e-3f);
}

// k = round(inet_time x 15 + p), flashing when k is a multiple of 15.
TEST_F(Cycle, StrobesFlashOneFifteenthOfASecondASecondEachSlotOffset)
{
    struct { float t; int p; int flash; } cases[] = {
        {10.0f, 0, 1}, {10.0f + 0.4f / 15, 0, 1}, {10.0f + 0.6f / 15, 0, 0}, {10.5f, 0, 0},
        {10.0f, 1, 0}, {10.0f - 1.0f / 15, 1, 1}, {11.0f - 2.0f / 15, 2, 1}, {0.0f, 0, 1}};
    for (auto& c : cases) {
        mnw.inet_time = c.t;
        flt[c.p].str_lite = 1;
        update_plane_cycle(c.p);
        EXPECT_EQ(flt[c.p].str_inflash, c.flash) << c.t << " slot " << c.p;
    }
}

TEST_F(Cycle, BeaconsPulseAndABusFailureDarkensEveryLight)
{
    mnw.totl_time = 2.0f;
    mnw.inet_time = 10.0f;
    for (int p : {0, 4}) {
        flt[p].bea_lite = flt[p].str_lite = 1;
        update_plane_cycle(p);
        EXPECT_NEAR(flt[p].bea_alpha, 0.5f + 0.5f * sinf(4.0f * (2.0f + p * 1.5f)), 1e-5f) << p;
    }
    EXPECT_EQ(flt[0].str_inflash, 1);
    flt[0].fail_stat[44] = 6;         // the electrical system failed
    for (int p : {0, 4}) {
        update_plane_cycle(p);
        EXPECT_EQ(flt[p].bea_alpha, 0.0f) << p;
        EXPECT_EQ(flt[p].str_inflash, 0) << p;
    }
}

// The drawn propeller turns at the disc's own speed below 15 rad/s, else at 180 deg/s.
TEST_F(Cycle, PropellersSpinEvenWhilePaused)
{
    struct { int type; float rad_s; float dir; float deg_per_s; } cases[] = {
        {0, 10.0f, 1.0f, 572.958f}, {1, 20.0f, 1.0f, 180.0f}, {2, 10.0f, -1.0f, -572.958f},
        {8, 14.9f, 1.0f, 853.7f}, {3, 1.0f, 1.0f, 57.2958f}, {4, 10.0f, 1.0f, 0.0f}, {6, 10.0f, 1.0f, 0.0f}};
    int e = 0;
    for (auto& c : cases) {
        veh[2].engn_type[e] = c.type;
        veh[2].prop_dir[e] = c.dir;
        flt[2].POINT_tac_rad[e] = c.rad_s;
        flt[2].tire_rotation[e] = 180.0f;
        e++;
    }
    mnw.prd_FM = 0.05f;
    update_plane_cycle(2);
    e = 0;
    for (auto& c : cases) {
        EXPECT_NEAR(flt[2].tire_rotation[e], 180.0f - 0.05f * c.deg_per_s, 0.02f) << "engine type " << c.type;
        e++;
    }
    // The angle stays within 0..360.
    flt[2].tire_rotation[0] = 1.0f;
    update_plane_cycle(2);
    EXPECT_NEAR(flt[2].tire_rotation[0], 1.0f - 0.05f * 572.958f + 360.0f, 0.02f);
}

// A slot outside the table moves, lights and spins nothing: every slot of the aircraft
// records is as it was.
TEST_F(Cycle, ASlotOutsideTheTableDoesNothing)
{
    mnw.paused = 0;
    for (int p = 0; p < ACF_SLOTS; p++) {
        flt[p].str_lite = 1;
        flt[p].dob_y = 100.0 + p;
    }
    const std::vector<unsigned char> flt_before(reinterpret_cast<unsigned char*>(flt),
                                                reinterpret_cast<unsigned char*>(flt) + sizeof flt);
    const std::vector<unsigned char> veh_before(reinterpret_cast<unsigned char*>(veh),
                                                reinterpret_cast<unsigned char*>(veh) + sizeof veh);
    for (int p : {-1, (int)ACF_SLOTS, 1000}) update_plane_cycle(p);
    EXPECT_EQ(memcmp(flt, flt_before.data(), sizeof flt), 0);
    EXPECT_EQ(memcmp(veh, veh_before.data(), sizeof veh), 0);
    update_plane_cycle(ACF_SLOTS - 1);   // the last slot in the table does run
    EXPECT_NE(memcmp(flt, flt_before.data(), sizeof flt), 0);
}
