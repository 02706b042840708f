// The effects step of the per-aircraft cycle, through recording particle spawners:
// exhaust kinds and amounts, contrails by temperature, rocket smoke, reverse kinds,
// dust and spray under the wash, visible wash, take-off rockets and dumped water.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "render/atmosphere.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/shared_records.h"
#include "sim/sim_services.h"
#include "world/world_lists.h"

namespace {

// Runs the effects step on hand-set global aircraft records and compares what it asked to be
// spawned with expected kinds, sizes and amounts. spawn_puff and spawn_vis_wash are defined here
// with external linkage, so the step's calls land in two vectors instead of being drawn. The
// fixture resets the shared state and engine() gives one aircraft a single source; a test then
// overrides fields, calls update_plane_effects and reads the vectors. The vectors just grow, so
// they must be cleared before a call whose puffs are to be counted.
struct Puff {
    float x, y, z, vx, vy, vz, size;
    int kind;
    float amount;
};
std::vector<Puff> puffs, washes;

}  // namespace

void spawn_puff(float x, float y, float z, float vx, float vy, float vz, float size, int kind, float amount)
{
    puffs.push_back({x, y, z, vx, vy, vz, size, kind, amount});
}

// The wash's a is kept as size and its index as kind; the two unnamed floats are dropped. The
// tests here look at the number of washes alone.
void spawn_vis_wash(float x, float y, float z, float vx, float vy, float vz, float a, float, float, int index)
{
    washes.push_back({x, y, z, vx, vy, vz, a, index, 0});
}

namespace {

// the height at which the standard atmosphere is at kelvin
float height_at(float kelvin)
{
    // Bisection that relies on the air cooling with height: where mid is warmer than kelvin the
    // answer lies above, so lo moves up, otherwise hi comes down. Sixty halvings of the 12000 m
    // span go beyond float precision. A temperature not found between the two ends would return
    // one of the ends.
    float lo = -1000, hi = 11000;
    for (int i = 0; i < 60; i++) {
        const float mid = 0.5f * (lo + hi);
        (find_temp_cel(mid) + 273.0f > kelvin ? lo : hi) = mid;
    }
    return 0.5f * (lo + hi);
}

class Effects : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Defaults are loaded before the con fields below are set, so the values given here stand.
        CON_set_defaults();
        puffs.clear();
        washes.clear();
        mnw.puff40 = 1;
        con.lcl_sig = 1;
        con.lcl_a = 340;
        for (int p = 0; p < 2; p++) {
            flt_struct& f = flt[p];
            // Level and facing along the grid, so body offsets add straight onto the position:
            // arms 1, 2, 3 on 100, 0, 300 give 101, 2, 303.
            f.cos_phi = f.cos_the = f.cos_psi = 1;
            f.sin_phi = f.sin_the = f.sin_psi = 0;
            f.dob_x = 100;
            f.dob_y = 0;
            f.dob_z = 300;
            f.i = 10;
            f.j = 10;
            veh[p].exhaust_rat = 1;
        }
        // Covers the aircraft's cell (10, 10) and the corner at (11, 11) with code 1, which raises
        // no dust.
        for (int i = 0; i < 12; i++)
            for (int j = 0; j < 12; j++) landuse[i][j] = 1;
    }
    // one running engine (and thrust point) of type and prop type at full throttle
    void engine(int p, int type, int prop = 0)
    {
        // Fields not written here, such as CONT_prop_mode, fail_stat and smoking, keep what an
        // earlier step left in them.
        veh[p].num_engines = 1;
        veh[p].num_thrustpoints = 0;
        veh[p].engn_type[0] = type;
        veh[p].prop_type[0] = prop;
        veh[p].semilen_SEG[0] = 2;
        veh[p].face_jet = (float)M_PI;   // a jet of radius 1
        veh[p].Xarm[0] = 1;
        veh[p].Yarm[0] = 2;
        veh[p].Zarm[0] = 3;
        flt[p].CONT_thro_use[0] = 1;
        flt[p].ENGN_burning_fuel[0] = 1;
        flt[p].POINT_DVinc[0] = 40;
        flt[p].POINT_thrust[0] = 40000;
    }
};

}  // namespace

TEST_F(Effects, ExhaustByEngineType)
{
    // Sizes are for a jet of radius 1. Prop type 3 shrinks the puff to 0.25, and type 8 with prop
    // 7 gives 1.5 * 0.25 = 0.375.
    struct {
        int type, prop;
        float size;
        int kind;
        float amount;
    } cases[] = {
        {0, 0, 1.0f, 21, 0.04f}, {1, 3, 0.25f, 21, 0.04f}, {2, 0, 1.5f, 21, 0.06f}, {8, 7, 0.375f, 21, 0.06f},
        {4, 0, 1.0f, 21, 0.12f}, {5, 0, 1.0f, 21, 0.06f},  {6, 0, 0.6f, 22, 10.0f},
    };
    for (const auto& k : cases) {
        // Type and prop in one number: 87 in a failure message is type 8, prop 7.
        SCOPED_TRACE(k.type * 10 + k.prop);
        puffs.clear();
        engine(0, k.type, k.prop);
        update_plane_effects(0);
        ASSERT_EQ(puffs.size(), 1u);
        EXPECT_FLOAT_EQ(puffs[0].size, k.size);
        EXPECT_EQ(puffs[0].kind, k.kind);
        EXPECT_FLOAT_EQ(puffs[0].amount, k.amount);
        // at the part's position, moving with the wash along body z
        EXPECT_FLOAT_EQ(puffs[0].x, 101);
        EXPECT_FLOAT_EQ(puffs[0].y, 2);
        EXPECT_FLOAT_EQ(puffs[0].z, 303);
        EXPECT_FLOAT_EQ(puffs[0].vz, 40);
    }
}

TEST_F(Effects, ThrottleFuelFailureAndSmoke)
{
    struct {
        const char* what;
        float thro;
        int burning, failed, smoking, separated;
        int kind;
        float amount;   // -1: nothing
    } cases[] = {
        {"idle with fuel burning", 0, 1, 0, 0, 0, 21, 0.5f * 0.04f},
        {"no fuel", 1, 0, 0, 0, 0, 0, -1},
        {"failed, no fuel", 1, 0, 1, 0, 0, 21, 0.5f},
        {"smoking", 1, 1, 0, 1, 0, 22, 1.0f},
        {"smoking without fuel", 1, 0, 0, 1, 0, 0, -1},
        {"separated", 1, 1, 0, 0, 1, 0, -1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        puffs.clear();
        // Has to come before the overrides, because it sets full throttle and burning fuel again.
        engine(0, 0);
        flt[0].CONT_thro_use[0] = k.thro;
        flt[0].ENGN_burning_fuel[0] = k.burning;
        flt[0].fail_stat[50] = k.failed ? 6 : 0;
        flt[0].fail_stat[58] = k.separated ? 6 : 0;
        flt[0].smoking = k.smoking;
        update_plane_effects(0);
        // A negative amount means no puff is expected; the row's kind is then not looked at.
        if (k.amount < 0) {
            EXPECT_TRUE(puffs.empty());
            continue;
        }
        ASSERT_EQ(puffs.size(), 1u);
        EXPECT_EQ(puffs[0].kind, k.kind);
        EXPECT_FLOAT_EQ(puffs[0].amount, k.amount);
    }
    // an electric engine and a lift fan make no exhaust
    for (const int type_prop : {30, 6}) {
        puffs.clear();
        // The tens digit is the engine type and the units digit the prop type: 30 is type 3, prop
        // 0, and 6 is type 0, prop 6.
        engine(0, type_prop / 10, type_prop % 10);
        update_plane_effects(0);
        EXPECT_TRUE(puffs.empty());
    }
}

TEST_F(Effects, ContrailsInColdAirOnly)
{
    engine(0, 5);
    // 245 K lies near 6.6 km in the standard atmosphere and 230 K near 8.9 km, both inside
    // height_at's search span. The change from exhaust to contrail falls between them.
    flt[0].dob_y = height_at(245);
    update_plane_effects(0);
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_EQ(puffs[0].kind, 21);
    puffs.clear();
    flt[0].dob_y = height_at(230);
    update_plane_effects(0);
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_EQ(puffs[0].kind, 23);
    EXPECT_NEAR(puffs[0].amount, 1.0f, 1e-3);
    EXPECT_NEAR(puffs[0].size, 2.0f, 2e-3);   // twice the exhaust's
    EXPECT_NEAR(puffs[0].z, 303 + 0.2f * 40, 1e-3);   // moved on along the wash
    // in reverse the contrail is kind 28; a rocket never leaves one, its smoke by its thrust
    puffs.clear();
    flt[0].CONT_prop_mode[0] = 3;
    update_plane_effects(0);
    EXPECT_EQ(puffs[0].kind, 28);
    puffs.clear();
    engine(0, 6);
    flt[0].CONT_prop_mode[0] = 1;
    // Four times the thrust doubles the smoke's size, from 0.6 to 1.2, as a square root does.
    flt[0].POINT_thrust[0] = 4 * 40000;
    update_plane_effects(0);
    EXPECT_EQ(puffs[0].kind, 22);
    EXPECT_FLOAT_EQ(puffs[0].size, 1.2f);
}

TEST_F(Effects, DustAndSprayUnderTheWash)
{
    struct {
        const char* what;
        int code, fric, carrier, reverse, p, level;
        int dust_kind;   // 0 none
        size_t vis_washes;
    } cases[] = {
        {"dry land", 1, 0, 0, 0, 0, 0, 0, 0},
        {"dusty land", 14, 0, 0, 0, 0, 0, 20, 0},
        {"dusty land, reverse", 15, 0, 0, 1, 0, 0, 25, 0},
        {"dusty land over the carrier", 14, 0, 1, 0, 0, 0, 0, 0},
        {"wet runway", 1, 1, 0, 0, 0, 0, 20, 0},
        {"wet runway, another aircraft", 1, 1, 0, 0, 1, 0, 20, 0},
        {"the user's wash at level 5", 1, 0, 0, 0, 0, 5, 0, 1},
        {"another aircraft's wash at level 5", 1, 0, 0, 0, 1, 5, 0, 0},
        {"the user's wash at level 4", 1, 0, 0, 0, 0, 4, 0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        puffs.clear();
        washes.clear();
        engine(k.p, 0);
        // engine() has just set one engine; taking it away leaves the thrust point, so no exhaust
        // puff is mixed into the count.
        veh[k.p].num_engines = 0;   // the wash alone
        veh[k.p].num_thrustpoints = 1;
        // The other corners keep code 1, so dust appears only if the far corner is looked up as
        // well.
        landuse[11][11] = (uint16_t)k.code;   // the corner across the cell
        atm.rway_fric_code = k.fric;
        env.over_carr = k.carrier;
        flt[k.p].CONT_prop_mode[0] = k.reverse ? 3 : 1;
        scn.vis_math_level = k.level;
        update_plane_effects(k.p);
        ASSERT_EQ(puffs.size(), k.dust_kind ? 1u : 0u);
        if (k.dust_kind) {
            EXPECT_EQ(puffs[0].kind, k.dust_kind);
            EXPECT_FLOAT_EQ(puffs[0].size, 2.0f);   // semi-length 2 at full wash
            EXPECT_FLOAT_EQ(puffs[0].amount, 1.0f);
        }
        EXPECT_EQ(washes.size(), k.vis_washes);
    }
    // weak wash raises nothing; a cell off the grid once read past the land-use grid
    puffs.clear();
    flt[0].POINT_DVinc[0] = 0.5f;
    update_plane_effects(0);
    EXPECT_TRUE(puffs.empty());
    flt[0].POINT_DVinc[0] = 40;
    // One index far above the grid and one below it. No expectation follows: the call just has to
    // come back.
    flt[0].i = 100000;
    flt[0].j = -5;
    update_plane_effects(0);
}

TEST_F(Effects, RocketsWaterAndTheFortiethSecond)
{
    veh[0].num_engines = 0;
    veh[0].jato_Y = -1;
    veh[0].jato_Z = 2;
    // At 90 degrees the whole jet points down, hence vy = -340; the check is a near one because
    // the cosine of a float right angle is not exactly zero.
    veh[0].jato_theta = 90;
    veh[0].jato_thrust = 10000;
    set.jato_on = 1;
    veh[0].jett_is_water = 1;
    flt[0].is_dumping_water = 1;
    veh[0].body_Y[44][10][8] = -1.5f;
    flt[0].vx = 3;
    update_plane_effects(0);
    // The order counts: the rocket's puff is read at index 0 and the water's at index 1.
    ASSERT_EQ(puffs.size(), 2u);
    EXPECT_EQ(puffs[0].kind, 11);
    EXPECT_FLOAT_EQ(puffs[0].size, 0.5f);
    EXPECT_FLOAT_EQ(puffs[0].amount, 2.0f);
    EXPECT_NEAR(puffs[0].vy, -340, 1e-3);
    EXPECT_FLOAT_EQ(puffs[0].z, 302);
    EXPECT_EQ(puffs[1].kind, 3);
    EXPECT_FLOAT_EQ(puffs[1].y, -1.5f);
    EXPECT_FLOAT_EQ(puffs[1].vx, 3);
    // rockets only for the user's aircraft; nothing between fortieths of a second
    puffs.clear();
    // The copy carries the rocket's fields too, so a missing kind 11 is due to the aircraft's
    // number and not to its equipment.
    veh[1] = veh[0];
    flt[1].is_dumping_water = 1;
    update_plane_effects(1);
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_EQ(puffs[0].kind, 3);
    puffs.clear();
    mnw.puff40 = 0;
    update_plane_effects(0);
    EXPECT_TRUE(puffs.empty());
}
