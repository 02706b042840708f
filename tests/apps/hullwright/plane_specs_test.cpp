// The values the editor derives after every frame: which parts exist, the gear springs
// and the resting attitude, the blades, the engine speed marks, the mirrored and
// following parts, and the wheel positions the editor's deflection update shares.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "aircraft/acf_parts.h"
#include "apps/hullwright/plane_specs.h"
#include "flightmodel/def_angles.h"
#include "flightmodel/gear_nodes.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/shared_records.h"
#include "tests/aircraft/acf_fixture.h"
#include "tests/apps/hullwright/rest_search.h"

namespace {

float sind(float a) { return sinf(a * 3.14159265f / 180.0f); }
float cosd(float a) { return cosf(a * 3.14159265f / 180.0f); }

// A wheel or skid leg hanging straight down 2 ft from attachment (x, -1, z).
void put_leg(int g, int type, float x, float z, float r)
{
    veh_struct& v = veh[0];
    v.gear_type[g] = type;
    v.Xarm[g] = x;
    v.Yarm[g] = -1.0f;
    v.Zarm[g] = z;
    v.gear_leglen[g] = 2.0f;
    v.tire_radius[g] = r;
}

// The fixture with its three legs made real: a nose leg ahead of the CG, two mains
// behind it, every leg hanging straight down 2 ft from the body's floor.
void tricycle()
{
    CON_set_defaults();
    FIX_plane(veh[0]);
    veh_struct& v = veh[0];
    v.m_max = 2400.0f;
    v.cgY = 0.0f;
    v.cgZ = 0.0f;
    put_leg(67, 2, 0.0f, -5.0f, 0.5f);
    put_leg(68, 2, -4.0f, 1.0f, 0.5f);
    put_leg(69, 2, 4.0f, 1.0f, 0.5f);
    mnw.prd_FM = 1.0f / 30.0f;
}

void run(int n = 1)
{
    for (int i = 0; i < n; i++) update_plane_specs();
}

// The spring and damping before the gear's own factors: from the weight alone. Legs keep
// it; every other part touching the ground gets a fifth.
float base_spring(float m) { return m / fminf(fmaxf(0.1f + 0.9f * (m - 1.0f) / 99999.0f, 0.1f), 1.0f) / 3.0f; }

}  // namespace

TEST(PlaneSpecs, SurfacesExistByTheirSemiLength)
{
    tricycle();
    const struct { float semilen; int exists; } cases[] = {{0.0f, 0}, {0.05f, 0}, {0.06f, 1}, {-3.0f, 0}, {12.0f, 1}};
    for (const auto& c : cases) {
        for (int part : {9, 19, 27}) veh[0].semilen_SEG[part] = c.semilen;
        run();
        for (int part : {9, 19, 27}) EXPECT_EQ(veh[0].part_eq[part], c.exists) << part << " " << c.semilen;
        run();
        EXPECT_EQ(veh[0].part_eq[8], c.exists) << "the mirrored partner follows a run later " << c.semilen;
    }
}

TEST(PlaneSpecs, PylonsAndNacellesLostWithTheirThrustPointStayLost)
{
    tricycle();
    veh_struct& v = veh[0];
    v.num_engines = 3;
    v.num_thrustpoints = 3;
    for (int e = 0; e < 3; e++) v.engn_type[e] = 1;
    v.semilen_SEG[28] = v.semilen_SEG[36] = 2.0f;
    v.els[28] = v.els[36] = 2;
    v.part_eq[28] = v.part_eq[36] = 1;
    run();   // the instances take the family's shape before their boxes set them
    for (int part : {30, 38, 53, 55}) v.part_eq[part] = 1;
    run();
    for (int part : {28, 30, 36, 38, 53, 55}) EXPECT_EQ(v.part_eq[part], 1) << part;
    EXPECT_EQ(v.part_eq[29], 0) << "an instance is only there when its box set it";
    v.num_thrustpoints = 2;
    run();
    for (int part : {30, 38, 55}) EXPECT_EQ(v.part_eq[part], 0) << part;
    for (int part : {28, 36, 53}) EXPECT_EQ(v.part_eq[part], 1) << part;
    for (int part : {28, 29, 30, 36, 37, 38, 53, 54, 55})
        EXPECT_EQ(HW_lost_with_point(part), part == 30 || part == 38 || part == 55) << part;
    v.num_thrustpoints = 3;
    run();
    for (int part : {30, 38, 55}) EXPECT_EQ(v.part_eq[part], 0) << "not back by itself: " << part;
    EXPECT_EQ(HW_lost_with_point(30) + HW_lost_with_point(38) + HW_lost_with_point(55), 3) << "still said to be lost";
    v.part_eq[30] = v.part_eq[55] = 1;   // their boxes ticked again
    run();
    EXPECT_EQ(HW_lost_with_point(30) + HW_lost_with_point(55), 0);
    EXPECT_EQ(HW_lost_with_point(38), 1);
    v.semilen_SEG[28] = 0.04f;
    run();
    EXPECT_EQ(v.part_eq[28], 0) << "a pylon too short to be one";
    EXPECT_EQ(HW_lost_with_point(28) + HW_lost_with_point(30), 0) << "too short is not lost with its point";
    HW_lost_parts_found();   // another aircraft opened
    EXPECT_EQ(HW_lost_with_point(38), 0);
}

TEST(PlaneSpecs, ThrustPointsHaveADiscByTheirEngine)
{
    tricycle();
    veh_struct& v = veh[0];
    v.num_engines = 2;
    v.num_thrustpoints = 4;
    const int disc[] = {1, 1, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0};
    for (int type = 0; type < 12; type++) {
        v.engn_type[0] = v.engn_type[1] = type;
        run();
        EXPECT_EQ(have_this_part(0, 0, 6), disc[type]) << type;
        EXPECT_EQ(v.part_eq[1], disc[type]) << type;
        EXPECT_EQ(have_this_part(0, 2, 6), 1) << "a point past the engines always has one, type " << type;
        EXPECT_EQ(have_this_part(0, 3, 6), 1) << type;
        EXPECT_EQ(have_this_part(0, 4, 6), 0) << type;
    }
}

TEST(PlaneSpecs, FourSkidsRestWithoutDeflectionOnHalfTheSpring)
{
    tricycle();
    veh_struct& v = veh[0];
    const struct { int g; float x, z, r; } skids[] = {{67, -2, -4, 0.5f}, {68, 2, -4, 0.1f}, {69, -2, 3, 0.9f}, {70, 2, 3, 0.3f}};
    for (const auto& s : skids) {
        put_leg(s.g, 1, s.x, s.z, s.r);
        v.gearstatdef[s.g] = 0.3f;
    }
    v.h_eqlbm = 2.5f;   // low enough for the skids to dig in
    run();
    EXPECT_EQ(v.is_skid_gear, 1);
    const float k = base_spring(v.m_max);
    for (const auto& s : skids) {
        EXPECT_EQ(v.gearstatdef[s.g], 0.0f) << s.g;
        EXPECT_NEAR(v.gearcon[s.g], k * 0.5f, k * 1e-5f) << "the radius does not scale a skid " << s.g;
        EXPECT_NEAR(v.geardmp[s.g], 0.1f * k * 0.5f, k * 1e-6f) << s.g;
    }
    v.gear_type[70] = 2;
    run();
    EXPECT_EQ(v.is_skid_gear, 0) << "three skids and a wheel";
}

TEST(PlaneSpecs, AttachmentsSpreadMoreThanTheWheelsStandUpright)
{
    tricycle();
    veh_struct& v = veh[0];
    v.cgZ = 0.4f;
    v.Yarm[67] = 6.0f;   // a tail-sitter: the nose leg far above the mains
    for (int g : {67, 68, 69}) v.gearstatdef[g] = 0.7f;
    run();
    EXPECT_EQ(v.the_eqlbm, 90.0f);
    EXPECT_FLOAT_EQ(v.h_eqlbm, 1.0f - 0.4f) << "the largest wheel z less the CG's";
    for (int g : {67, 68, 69}) EXPECT_EQ(v.gearstatdef[g], 0.7f) << "no deflection worked out " << g;
}

TEST(PlaneSpecs, GearSpringsByPlaceAndTyre)
{
    struct leg { int g; float x, z, r; float spring, damping; };   // the last two over the weight's
    const struct { const char* name; leg legs[4]; } cases[] = {
        // a tail wheel far behind the mean leg distance: half, and scaled by 0.2 / 0.5 tyres
        {"tail dragger", {{67, 0, 15, 0.2f, 0.5f * 0.4f, 0.5f}, {68, -4, -1, 0.5f, 1, 1}, {69, 4, -1, 0.5f, 1, 1},
                          {0, 0, 0, 0, 0, 0}}},
        // a small off-centre outrigger tyre: a quarter and its radius; the nose its radius only
        {"outrigger", {{67, 0, -6, 0.4f, 0.8f, 1}, {68, -4, 1, 0.5f, 1, 1}, {69, 4, 1, 0.5f, 1, 1},
                       {70, 8, 1, 0.2f, 0.25f * 0.4f, 0.25f}}},
    };
    for (const auto& c : cases) {
        tricycle();
        veh_struct& v = veh[0];
        for (const leg& l : c.legs)
            if (l.g) put_leg(l.g, 2, l.x, l.z, l.r);
        run();
        const float k = base_spring(v.m_max);
        for (const leg& l : c.legs) {
            if (!l.g) continue;
            EXPECT_NEAR(v.gearcon[l.g] / k, l.spring, 1e-5f) << c.name << " " << l.g;
            EXPECT_NEAR(v.geardmp[l.g] / k, 0.1f * l.damping, 1e-6f) << c.name << " " << l.g;
        }
        EXPECT_NEAR(v.gearcon[44] / k, 0.2f, 1e-5f) << "a body touches on a fifth " << c.name;
    }
}

TEST(PlaneSpecs, TheTricycleSettlesWhereItsSpringsCarryIt)
{
    tricycle();
    veh_struct& v = veh[0];
    v.Zarm[67] = -3.0f;   // unequal shares: the nose sits lower or higher than the mains
    v.tire_radius[67] = 0.4f;
    v.h_eqlbm = 3.0f;
    v.the_eqlbm = 0.0f;
    run(4000);
    float the = 0, h = 0;
    REST_search(v, &the, &h);
    EXPECT_NEAR(v.the_eqlbm, the, 0.02f);
    EXPECT_NEAR(v.h_eqlbm, h, 0.002f);
    EXPECT_GT(fabsf(v.the_eqlbm), 0.1f) << "a case that tilts";
    float F = 0;
    for (int g = 67; g <= 69; g++) F += v.gearstatdef[g] * v.gearcon[g];
    EXPECT_NEAR(F, v.m_max, v.m_max * 0.01f) << "the deflections carry the weight";
}

// Once settled, the rest stays put to the last bit: rounding in the sums must not walk it
// frame after frame, or an aircraft opened and saved unedited saves other bytes.
TEST(PlaneSpecs, ASettledRestMovesNoMore)
{
    // Weight, then the legs' attachment height and fore-aft places, leg lengths, the
    // mains' splay and the tyres, with the CG well away from the origin as in a real file.
    const struct { float m, y, nose_z, main_z, main_x, nose_len, main_len, splay, nose_r, main_r, cgY, cgZ; } cases[] = {
        {750.0f, -4.0f, 4.5f, 21.0f, 5.0f, 5.263f, 7.025f, 48.4f, 1.475f, 1.823f, 1.5f, 17.12f},
        {2449.3f, -1.6f, 1.8f, 8.4f, 2.0f, 2.105f, 2.81f, 48.4f, 0.59f, 0.729f, 0.6f, 6.85f},
        {190000.0f, -6.0f, 12.0f, 68.0f, 11.0f, 9.0f, 10.0f, 0.0f, 1.9f, 2.3f, 0.4f, 61.3f},
    };
    for (const auto& c : cases) {
        tricycle();
        veh_struct& v = veh[0];
        v.m_max = c.m;
        v.cgY = c.cgY;
        v.cgZ = c.cgZ;
        put_leg(67, 2, 0.0f, c.nose_z, c.nose_r);
        put_leg(68, 2, -c.main_x, c.main_z, c.main_r);
        put_leg(69, 2, c.main_x, c.main_z, c.main_r);
        v.gear_leglen[67] = c.nose_len;
        for (int g = 67; g <= 69; g++) v.Yarm[g] = c.y;
        for (int g : {68, 69}) {
            v.gear_leglen[g] = c.main_len;
            v.gear_latE[g] = v.gear_latN[g] = (g == 68 ? -1.0f : 1.0f) * c.splay;
        }
        v.h_eqlbm = 0.0f;
        v.the_eqlbm = 0.0f;
        run(4000);
        static veh_struct settled;
        settled = v;
        for (int i = 0; i < 300; i++) {
            run();
            if (memcmp(&settled, &v, VEH_IMAGE_BYTES) != 0) {
                ADD_FAILURE() << "mass " << c.m << ": run " << i << " after settling moved the rest from "
                              << settled.h_eqlbm << " ft " << settled.the_eqlbm << " deg to " << v.h_eqlbm << " ft "
                              << v.the_eqlbm << " deg";
                break;
            }
        }
    }
}

TEST(PlaneSpecs, WildRestingValuesStartAgain)
{
    const struct { float the, h, the_after, h_limit; } cases[] = {
        {NAN, 2.0f, 0.0f, 3.0f}, {29.99f, 2.0f, 0.0f, 3.0f}, {-45.0f, 2.0f, 0.0f, 3.0f}, {5.0f, NAN, 5.0f, 0.06f},
        {5.0f, 250.0f, 5.0f, 0.06f},
    };
    for (const auto& c : cases) {
        tricycle();
        veh[0].the_eqlbm = c.the;
        veh[0].h_eqlbm = c.h;
        run();
        EXPECT_NEAR(veh[0].the_eqlbm, c.the_after, 0.06f) << c.the << " " << c.h;
        EXPECT_LE(fabsf(veh[0].h_eqlbm), c.h_limit) << c.the << " " << c.h;
    }
}

TEST(PlaneSpecs, WithoutGearItRestsOnItsLowestBodyPoint)
{
    tricycle();
    veh_struct& v = veh[0];
    for (int g = 67; g <= 72; g++) v.gear_type[g] = 0;
    v.cgY = 0.25f;
    v.cgZ = 3.0f;
    v.the_eqlbm = 10.0f;
    run();
    EXPECT_EQ(v.has_gear, 0);
    float low = 0.0f;   // the reference point counts as one
    for (int st = 0; st < 20; st++)
        for (int r = 0; r < 18; r++)
            low = fmaxf(low, sind(10) * v.body_Z[44][st][r] - cosd(10) * v.body_Y[44][st][r]);
    EXPECT_NEAR(v.h_eqlbm, low + cosd(10) * 0.25f - sind(10) * 3.0f, 1e-4f);
    EXPECT_EQ(v.the_eqlbm, 10.0f) << "the designer's attitude stays";
}

TEST(PlaneSpecs, BladesTwistAbsoluteOrFromTheTip)
{
    for (int type : {0, 6, 1, 2, 8}) {
        tricycle();
        veh_struct& v = veh[0];
        v.prop_type[0] = type;
        v.des_rpm_prp[0] = 2400.0f;
        v.des_kts_prp[0] = 150.0f;
        v.des_kts_acf[0] = 100.0f;
        run();
        // the same run by hand: the fixture's sweeps are 0, so each element's centre lies
        // straight out along the blade, now cut into ten
        EXPECT_EQ(v.els[0], 10) << type;
        const float w = 2400.0f * con.rpmtorsc, Va = 100.0f * con.ktstomsc, len = 3.0f / 10.0f;
        float abs_inc[10];
        for (int j = 0; j < 10; j++) {
            abs_inc[j] = atan2f(Va, w * ((float)j + 0.5f) * len * con.fttomtrs) * 180.0f / 3.14159265f;
            EXPECT_TRUE(std::isfinite(v.incidence[0][j])) << type << " " << j;
        }
        const bool absolute = type == 0 || type == 6;
        for (int j = 0; j < 10; j++)
            EXPECT_NEAR(v.incidence[0][j], absolute ? abs_inc[j] : abs_inc[j] - abs_inc[9], 0.01f) << type << " " << j;
        EXPECT_EQ(v.min_pitch[0], absolute ? 0.0f : 20.0f) << type;
        EXPECT_EQ(v.max_pitch[0], absolute ? 0.0f : 20.0f) << type;
    }
}

TEST(PlaneSpecs, BladesSweepTowardTheDesignSpeedAtAHeldPace)
{
    tricycle();
    veh_struct& v = veh[0];
    v.des_rpm_prp[0] = 2400.0f;
    v.des_kts_prp[0] = 50.0f;   // every element meets the air faster than this: it sweeps
    v.des_kts_acf[0] = 100.0f;
    const struct { float prd, step; } cases[] = {{1.0f / 30.0f, 5.0f / 30.0f}, {0.05f, 0.25f}, {2.0f, 0.5f}};
    for (const auto& c : cases) {
        for (float& s : v.bladesweep[0]) s = 10.0f;
        mnw.prd_FM = c.prd;
        run();
        for (int j = 0; j < 10; j++) EXPECT_NEAR(v.bladesweep[0][j], 10.0f + c.step, 1e-4f) << c.prd << " " << j;
    }
    v.des_kts_prp[0] = 1000.0f;
    mnw.prd_FM = 1.0f;
    for (float& s : v.bladesweep[0]) s = 0.05f;
    run();
    for (int j = 0; j < 10; j++) EXPECT_EQ(v.bladesweep[0][j], 0.0f) << "held at 0 " << j;
}

TEST(PlaneSpecs, BladesAtTheHubOrStandingStillGiveNumbers)
{
    tricycle();
    veh_struct& v = veh[0];
    v.semilen_SEG[0] = 0.0f;   // every element at radius 0
    v.des_rpm_prp[0] = 0.0f;
    v.des_kts_acf[0] = 80.0f;
    v.prop_type[0] = -3;
    v.num_engines = 9;
    v.els[0] = 12;
    run(3);
    for (int j = 0; j < 10; j++) {
        EXPECT_TRUE(std::isfinite(v.incidence[0][j])) << j;
        EXPECT_TRUE(std::isfinite(v.bladesweep[0][j])) << j;
    }
    EXPECT_EQ(v.els[0], 10);
}

TEST(PlaneSpecs, EngineSpeedMarksComeInOrder)
{
    tricycle();
    veh_struct& v = veh[0];
    v.RSC_idlespeed_ENGN = 500;
    v.RSC_mingreen_ENGN = 1000;
    v.RSC_maxgreen_ENGN = 900;
    v.RSC_redline_ENGN = 800;
    run();
    EXPECT_EQ(v.RSC_maxgreen_ENGN, 1001.0f);
    EXPECT_EQ(v.RSC_redline_ENGN, 1001.0f);
    v.RSC_idlespeed_ENGN = 1500;
    run();
    EXPECT_EQ(v.RSC_redline_ENGN, 1501.0f) << "the red line clears the idle";
    EXPECT_EQ(v.RSC_mingreen_ENGN, 1000.0f);
}

TEST(PlaneSpecs, LeftWingsMirrorTheRight)
{
    tricycle();
    veh_struct& v = veh[0];
    for (int right : {9, 11, 13, 15, 17}) {
        snprintf(v.Rafl0[right], sizeof v.Rafl0[right], "root %d.afl", right);
        snprintf(v.Tafl1[right], sizeof v.Tafl1[right], "tip %d.afl", right);
        v.els[right] = 4;
        v.semilen_SEG[right] = 6.0f + (float)right;
        v.Xarm[right] = 1.5f;
        v.Zarm[right] = 2.0f;
        v.sweep1[right] = 12.0f;
        v.dihed1[right] = 3.0f;
        v.afl[right].t_rat[1] = 0.15f;
        v.incidence[right][2] = 2.5f;
        v.ail1[right][3] = 1;
        v.inc_trim[right][1] = 1;
        v.body_Y[right - 1][0][0] = 7.0f;   // the partner's own: not copied
    }
    run();
    for (int right : {9, 11, 13, 15, 17}) {
        const int left = right - 1;
        EXPECT_STREQ(v.Rafl0[left], v.Rafl0[right]);
        EXPECT_STREQ(v.Tafl1[left], v.Tafl1[right]);
        EXPECT_EQ(v.els[left], 4);
        EXPECT_EQ(v.semilen_SEG[left], v.semilen_SEG[right]);
        EXPECT_EQ(v.Xarm[left], -1.5f);
        EXPECT_EQ(v.Zarm[left], 2.0f);
        EXPECT_EQ(v.sweep1[left], 12.0f);
        EXPECT_EQ(v.dihed1[left], 3.0f);
        EXPECT_EQ(v.afl[left].t_rat[1], 0.15f);
        EXPECT_EQ(v.incidence[left][2], 2.5f);
        EXPECT_EQ(v.ail1[left][3], 1);
        EXPECT_EQ(v.inc_trim[left][1], 1);
        EXPECT_EQ(v.body_Y[left][0][0], 7.0f) << left;
    }
}

TEST(PlaneSpecs, PylonsMirrorAcrossTheCentreLineWithZeroOnThePositiveSide)
{
    EXPECT_EQ(sign(0.0f), 1.0f);
    EXPECT_EQ(sign(-0.0f), 1.0f);
    EXPECT_EQ(sign(-1e-30f), -1.0f);
    EXPECT_EQ(sign(3.0f), 1.0f);

    tricycle();
    veh_struct& v = veh[0];
    v.num_engines = v.num_thrustpoints = 3;
    for (int e = 0; e < 3; e++) v.engn_type[e] = 1;
    const float X[] = {0.0f, 5.0f, -5.0f}, Y[] = {1.0f, 2.0f, 3.0f}, Z[] = {4.0f, 6.0f, 8.0f};
    for (int e = 0; e < 3; e++) v.Xarm[e] = X[e], v.Yarm[e] = Y[e], v.Zarm[e] = Z[e];
    v.Xarm[28] = 1.0f, v.Yarm[28] = -0.5f, v.Zarm[28] = 5.0f;
    v.semilen_SEG[28] = 2.0f;
    v.sweep1[28] = 20.0f;
    v.els[28] = 2;
    v.Xarm[3] = -2.0f;   // past the thrust points: no instance, the shape alone
    v.part_eq[28] = 1;
    run();   // the instances take the family's shape before their boxes set them
    for (int part : {29, 30, 53, 54, 55}) v.part_eq[part] = 1;
    run();
    EXPECT_FLOAT_EQ(v.Xarm[29], 6.0f) << "the same side as thrust point 0 at x 0";
    EXPECT_FLOAT_EQ(v.Xarm[30], -6.0f) << "mirrored";
    for (int k : {1, 2}) {
        EXPECT_FLOAT_EQ(v.Yarm[28 + k], Y[k] - 1.5f) << k;
        EXPECT_FLOAT_EQ(v.Zarm[28 + k], Z[k] + 1.0f) << k;
        EXPECT_EQ(v.sweep1[28 + k], 20.0f) << k;
        EXPECT_EQ(v.semilen_SEG[28 + k], 2.0f) << k;
        EXPECT_EQ(v.Xarm[53 + k], X[k]) << "the nacelle at its thrust point " << k;
        EXPECT_EQ(v.Yarm[53 + k], Y[k]) << k;
        EXPECT_EQ(v.Zarm[53 + k], Z[k]) << k;
    }
    EXPECT_EQ(v.Xarm[31], -1.0f) << "an absent instance takes the shape alone, mirrored from x 0 to x 0 of point 3";
}

TEST(PlaneSpecs, WheelsAtTheLegEndsAndTheFairingsOnThem)
{
    tricycle();
    veh_struct& v = veh[0];
    const int g = 68;
    v.gear_latN[g] = 10.0f;
    v.gear_lonN[g] = 5.0f;
    v.gear_deploy[g] = 0.5f;
    v.gear_leglen[g] = 4.0f;
    v.strut_comp[g] = 1.0f;
    v.Xarm[g] = 2.0f, v.Yarm[g] = -1.0f, v.Zarm[g] = 3.0f;
    // by hand: L = 4 - 0.5 x 1 = 3.5
    EXPECT_NEAR(ret_gear_xnodef(0, g), 2.0f + 0.1736482f * 0.9961947f * 3.5f, 1e-5f);
    EXPECT_NEAR(ret_gear_ynodef(0, g), -1.0f - 0.9848078f * 0.9961947f * 3.5f, 1e-5f);
    EXPECT_NEAR(ret_gear_znodef(0, g), 3.0f - 0.0871557f * 3.5f, 1e-5f);
    EXPECT_EQ(ret_gear_xnodef(0, 73), 0.0f);
    EXPECT_EQ(ret_gear_ynodef(-1, g), 0.0f);

    // the editor's deflection update puts the leg ends there, unloaded
    v.gear_latE[g] = v.gear_latR[g] = 10.0f;
    v.gear_lonE[g] = v.gear_lonR[g] = 5.0f;
    v.gear_retract = 0;
    v.part_eq[g] = 1;
    v.gearstatdef[g] = 0.3f;
    v.the_eqlbm = 4.0f;
    update_def_angles(0);
    EXPECT_FLOAT_EQ(v.gear_xnodef[g], ret_gear_xnodef(0, g));
    EXPECT_FLOAT_EQ(v.gear_ynodef[g], ret_gear_ynodef(0, g));
    EXPECT_FLOAT_EQ(v.gear_znodef[g], ret_gear_znodef(0, g));
    EXPECT_NEAR(v.gear_ynodef[g], -1.0f - 0.9848078f * 0.9961947f * 3.5f, 1e-5f);

    // the recompute extends every leg and hangs each fairing at its wheel, raised by the deflection
    run();
    for (int leg = 67; leg <= 72; leg++) {
        EXPECT_EQ(v.gear_deploy[leg], 1.0f) << leg;
        EXPECT_FLOAT_EQ(v.Xarm[leg - 6], ret_gear_xnodef(0, leg)) << leg;
        EXPECT_FLOAT_EQ(v.Yarm[leg - 6], ret_gear_ynodef(0, leg) + v.gearstatdef[leg]) << leg;
        EXPECT_FLOAT_EQ(v.Zarm[leg - 6], ret_gear_znodef(0, leg)) << leg;
    }
}
