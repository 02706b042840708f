// Old aircraft files (versions 600, 626, 700): fixtures built in code, written with
// the common header, read back through the converter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

#include "aircraft/acf.h"
#include "aircraft/acf_old.h"
#include "shell/constants.h"
#include "shell/file_io.h"
#include "shell/shared_records.h"
#include "tests/aircraft/airfoil_fixture.h"

static OLD_planestruct fix;     // 455 kB: the fixture being built

// A plain old aircraft: one piston engine, two wings, a fuselage, three wheels.
static void old_fixture()
{
    memset(&fix, 0, sizeof fix);
    snprintf(fix.tailnum, sizeof fix.tailnum, "N1234");
    snprintf(fix.author, sizeof fix.author, "An old designer");
    snprintf(fix.descrip, sizeof fix.descrip, "An old trainer");
    fix.num_engines = 1;
    fix.engn_type[0] = 1;
    fix.prop_type[0] = 0;
    fix.gear_rat = 1.0f;
    fix.cgZ = 10.0f;
    fix.num_tanks = 2;
    fix.tank_rat[0] = 0.5f;
    fix.tank_rat[1] = 0.5f;
    for (int part : {0, 8, 9, 36, 52, 53, 54}) fix.part_eq[part] = 1;
    for (int part : {8, 9}) {
        snprintf(fix.Rafl0[part], 40, "root lo %d.afl", part);
        snprintf(fix.Tafl1[part], 40, "tip hi %d.afl", part);
        fix.Croot[part] = 5.0f;
        fix.els[part] = 4;
        fix.anginc[part][3] = 2.5f;
    }
    fix.Croot[36] = 3.0f;                   // the fuselage
    fix.body_X[36][19][17] = 1.25f;
    fix.Zarm[52] = 5.0f;                    // nose wheel ahead of the centre of gravity
    fix.Zarm[53] = 12.0f;
    fix.Zarm[54] = 12.0f;
    fix.gear_leglen[52] = 2.0f;
    fix.gear_tirrad[52] = 0.5f;
    for (int i = 0; i < 200; i++) fix.ins_type[i] = -1;
    fix.ins_type[0] = 48;
    fix.ins_x[0] = 100.0f;
    snprintf(fix.wpn_name[3], 500, "bomb.wpn");
}

static std::string write_file(const afl_scratch& s, const char* name, int version, const void* image, size_t bytes,
                              char platform = 'i')
{
    std::ofstream f(s.path(name), std::ios::binary);
    int32_t v = version;
    if (platform == 'a') FILE_swap_4(&v);
    f.write(&platform, 1);
    f.write(reinterpret_cast<const char*>(&v), 4);
    f.write(static_cast<const char*>(image), (std::streamsize)bytes);
    return s.path(name);
}

static int read_old(const std::string& path, int p)
{
    char buf[500];
    snprintf(buf, sizeof buf, "%s", path.c_str());
    memset(&veh[p], 0, sizeof veh[p]);
    return OLD_IO_acf(buf, p);
}

struct AcfOld : testing::Test {
    afl_scratch s;
    void SetUp() override { CON_set_defaults(); }
};

TEST_F(AcfOld, PartMap)
{
    const struct { int old_part, part; } cases[] = {
        {0, 0}, {7, 7}, {8, 8}, {19, 19}, {20, 28}, {35, 43}, {36, 44}, {37, 53}, {44, 60}, {45, 45},
        {46, 46}, {47, 61}, {51, 65}, {52, 67}, {56, 71}, {57, 57}, {72, 72}, {-1, -1}};
    for (const auto& c : cases) EXPECT_EQ(new_en(c.old_part), c.part) << c.old_part;
}

TEST_F(AcfOld, Version626ConvertsFieldsIntoTheirNewParts)
{
    old_fixture();
    fix.ail1_crat = 0.25f;
    fix.HUD_type = 2;
    fix.HUD_ctr_y = 300.0f;
    fix.Vle_kts = 0.0f;
    fix.brake_co = 0.5f;
    fix.the_eqlbm = 3.0f;
    fix.gear_cyc_time[2] = 7.0f;
    fix.gear_steers[52] = 1;
    fix.hstb_trim_up = 10.0f;
    fix.vstab_type = 1;
    fix.flap_dn[6] = 40.0f;
    fix.phase_tvect_out_at_90 = 1;
    ASSERT_EQ(read_old(write_file(s, "old.acf", 626, &fix, sizeof fix), 1), 1);
    const veh_struct& v = veh[1];

    EXPECT_STREQ(v.tailnum, "N1234");
    EXPECT_STREQ(v.descrip, "An old trainer");
    EXPECT_STREQ(v.Rafl0[8], "root lo 8.afl");
    EXPECT_STREQ(v.Tafl1[9], "tip hi 9.afl");
    for (int part = 20; part <= 27; part++) {
        EXPECT_STREQ(v.Rafl0[part], "NACA 0009 (symmetrical).afl");
        EXPECT_STREQ(v.Tafl1[part], "NACA 0009 (symmetrical).afl");
    }
    EXPECT_STREQ(v.wpn_name[3], "bomb.wpn");
    EXPECT_EQ(v.part_eq[44], 1) << "old fuselage 36";
    EXPECT_EQ(v.part_eq[67], 1) << "old gear 52";
    EXPECT_EQ(v.part_eq[36], 0);
    EXPECT_EQ(v.Croot[44], 3.0f);
    EXPECT_EQ(v.body_X[44][19][17], 1.25f);
    EXPECT_EQ(v.incidence[8][3], 2.5f);
    EXPECT_EQ(v.els[9], 4);
    EXPECT_EQ(v.Zarm[67], 5.0f);
    EXPECT_FLOAT_EQ(v.tire_swidth[67], 0.35f * 0.5f);
    EXPECT_EQ(v.tire_radius[67], 0.5f);
    EXPECT_EQ(v.gear_cyctim[69], 7.0f);
    EXPECT_EQ(v.ail1_cratR, 0.25f);
    EXPECT_EQ(v.ail1_cratT, 0.25f);
    EXPECT_EQ(v.has_HOOPS_HUD, 1);
    EXPECT_EQ(v.HUD_ctr_y[0], 300.0f);
    for (int i = 1; i <= 7; i++) EXPECT_EQ(v.HUD_ctr_y[i], 555.0f);
    EXPECT_EQ(v.Vle_kts, 999.0f) << "an empty value gets its default";
    EXPECT_EQ(v.roll_co, 0.025f);
    EXPECT_EQ(v.brake_co, 0.5f);
    EXPECT_EQ(v.lan_lite_the_ref, -7.0f);
    EXPECT_EQ(v.stall_warn_aoa, 10.0f);
    EXPECT_EQ(v.inc_trim[16][9], 1);
    EXPECT_EQ(v.inc_trim[17][0], 1);
    EXPECT_EQ(v.inc_elev[16][0], 0);
    EXPECT_EQ(v.inc_rudd[19][5], 1);
    EXPECT_EQ(v.flap_dn[6], 40.0f);
    EXPECT_EQ(v.flap_dn[7], 0.0f);
    EXPECT_EQ(v.phase_roll_tvect_in_at_90, 1);
    EXPECT_EQ(v.phase_hdng_tvect_in_at_90, 1);
    EXPECT_EQ(v.num_thrustpoints, 1);
    EXPECT_EQ(v.props_linked, 0);
    EXPECT_EQ(v.ins_x[0], 100.0f);
    for (int i = 200; i < 300; i++) ASSERT_EQ(v.ins_type[i], -1) << i;
    EXPECT_EQ(v.jett_is_water, 1);
    EXPECT_EQ(v.idle_rat[1], 1.0f);
    EXPECT_EQ(v.steer_gear, 67);
    EXPECT_EQ(v.gear_deploy[67], 1.0f);
}

// A version-600 file read after a 626 one: the tail of the old record is zero, not
// what the earlier file held.
TEST_F(AcfOld, Version600AfterA626FileKeepsNothingOfIt)
{
    old_fixture();
    fix.x_wpn_att[3] = 4.0f;
    fix.cus_rnd_use[7] = 1;
    fix.cus_dig_dec[2] = 3;
    fix.inc_ail[8][2] = 1;
    fix.inc_vec[9][1] = 1;
    fix.tow_hook_Z = 6.0f;
    fix.win_hook_Y = 2.0f;
    fix.hide_prop_at_90_vect = 1;
    ASSERT_EQ(read_old(write_file(s, "626.acf", 626, &fix, sizeof fix), 2), 1);
    EXPECT_EQ(veh[2].inc_ail1[8][2], 1);
    EXPECT_STREQ(veh[2].wpn_name[3], "bomb.wpn");

    ASSERT_EQ(read_old(write_file(s, "600.acf", 600, &fix, OLD_IMAGE_600), 2), 1);
    const veh_struct& v = veh[2];
    EXPECT_STREQ(v.wpn_name[3], "");
    EXPECT_EQ(v.x_wpn_att[3], 0.0f);
    EXPECT_EQ(v.cus_rnd_use[7], 0);
    EXPECT_EQ(v.cus_dig_dec[2], 0);
    EXPECT_EQ(v.inc_ail1[8][2], 0);
    EXPECT_EQ(v.inc_vect[9][1], 0);
    EXPECT_EQ(v.tow_hook_Z, 0.0f);
    EXPECT_EQ(v.win_hook_Y, 0.0f);
    EXPECT_EQ(v.hide_prop_at_90_vect, 0);
    EXPECT_EQ(v.Croot[44], 3.0f) << "the part before wpn_name is read";
}

TEST_F(AcfOld, HelicopterGetsTwoLinkedDiscsAndItsTailRotorRatio)
{
    old_fixture();
    fix.ac_type = 1;
    fix.num_engines = 1;
    fix.engn_type[0] = 2;
    fix.engn_type[1] = 2;
    fix.prop_type[0] = 3;       // main rotor
    fix.prop_type[1] = 5;       // tail rotor
    fix.gear_rat = 0.1f;
    fix.tail_or_main_omegarat = 0.2f;
    ASSERT_EQ(read_old(write_file(s, "heli.acf", 626, &fix, sizeof fix), 1), 1);
    const veh_struct& v = veh[1];
    EXPECT_EQ(v.num_thrustpoints, 2);
    EXPECT_EQ(v.num_engines, 1);
    EXPECT_EQ(v.props_linked, 1);
    for (int e = 0; e < 8; e++) EXPECT_EQ(v.prop_clutch_EQ[e], 1) << e;
    EXPECT_FLOAT_EQ(v.prop_gear_rat[0], 0.1f);
    EXPECT_FLOAT_EQ(v.prop_gear_rat[1], 0.1f / 0.2f);
    EXPECT_EQ(v.ins_type[0], 60) << "the throttle handle of a rotor becomes a collective";

    fix.tail_or_main_omegarat = 0.0f;           // unset: no division by zero
    ASSERT_EQ(read_old(write_file(s, "heli0.acf", 626, &fix, sizeof fix), 1), 1);
    EXPECT_FLOAT_EQ(veh[1].prop_gear_rat[1], 0.1f);
}

TEST_F(AcfOld, FixedShaftTurbines)
{
    const struct { int engines; int types[3]; int want_engines; const char* what; } cases[] = {
        {2, {1, 8, 0}, 1, "the last engine leaves the count"},
        {3, {1, 8, 8}, 1, "the last two leave it"},
        {2, {8, 1, 0}, 2, "a first engine stays counted: dropping it would drop the piston"},
        {3, {8, 1, 8}, 3, "not all of them are trailing"},
    };
    for (const auto& c : cases) {
        old_fixture();
        fix.num_engines = c.engines;
        for (int e = 0; e < 3; e++) fix.engn_type[e] = c.types[e];
        ASSERT_EQ(read_old(write_file(s, "t8.acf", 626, &fix, sizeof fix), 1), 1);
        EXPECT_EQ(veh[1].num_engines, c.want_engines) << c.what;
        for (int e = 0; e < c.engines; e++)
            if (c.types[e] == 8) {
                EXPECT_EQ(veh[1].prop_type[e], 6) << c.what;
            }
    }
}

TEST_F(AcfOld, TankRatiosAreMadeToSumToOne)
{
    const struct { int tanks; float r0, r1, r2; float w0, w1; } cases[] = {
        {2, 0.6f, 0.6f, 0.0f, 0.5f, 0.5f},
        {2, 0.995f, 0.0f, 0.0f, 0.995f, 0.0f},      // a sum on a bound passes
        {2, 1.005f, 0.0f, 0.0f, 1.005f, 0.0f},
        {2, 0.994f, 0.0f, 0.0f, 0.5f, 0.5f},
        {3, 0.3f, 0.3f, 0.3f, 1.0f / 3.0f, 1.0f / 3.0f},
        {2, NAN, 0.5f, 0.0f, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        old_fixture();
        fix.num_tanks = c.tanks;
        fix.tank_rat[0] = c.r0;
        fix.tank_rat[1] = c.r1;
        fix.tank_rat[2] = c.r2;
        ASSERT_EQ(read_old(write_file(s, "tanks.acf", 626, &fix, sizeof fix), 1), 1);
        EXPECT_FLOAT_EQ(veh[1].tank_rat[0], c.w0) << c.r0 << " " << c.r1;
        EXPECT_FLOAT_EQ(veh[1].tank_rat[1], c.w1) << c.r0 << " " << c.r1;
    }
    old_fixture();
    fix.num_tanks = 0;
    fix.tank_xyz12[0][2] = 99.0f;
    ASSERT_EQ(read_old(write_file(s, "notank.acf", 626, &fix, sizeof fix), 1), 1);
    EXPECT_EQ(veh[1].num_tanks, 1);
    EXPECT_EQ(veh[1].tank_rat[0], 1.0f);
    EXPECT_EQ(veh[1].tank_Z[0], 10.0f) << "at the centre of gravity";
}

TEST_F(AcfOld, CockpitTypeWrapsOnlyForTheUsersAircraft)
{
    old_fixture();
    fix.cockpit_type = 9;
    const std::string path = write_file(s, "cock.acf", 626, &fix, sizeof fix);
    ASSERT_EQ(read_old(path, 3), 1);
    EXPECT_EQ(veh[3].cockpit_type, 9);
    EXPECT_EQ(veh[3].draw_geo_frnt_views, 0);
    ASSERT_EQ(read_old(path, 0), 1);
    EXPECT_EQ(veh[0].cockpit_type, 1);
    EXPECT_EQ(veh[0].draw_geo_frnt_views, 1);
    EXPECT_EQ(veh[0].draw_geo_side_views, 1);
}

// The other byte order: every 4-byte number reversed, texts and bytes as stored.
TEST_F(AcfOld, ForeignByteOrderReadsToTheSameRecord)
{
    old_fixture();
    fix.gear_steers[52] = 1;
    fix.Croot[8] = 5.5f;
    ASSERT_EQ(read_old(write_file(s, "native.acf", 626, &fix, sizeof fix), 4), 1);
    static veh_struct native;
    native = veh[4];

    static OLD_planestruct swapped;
    swapped = fix;
    swapped.is_APL = 1;     // written on the other side
    unsigned char* b = reinterpret_cast<unsigned char*>(&swapped);
#define OLD_FIELD(off, type, name, dims, how, dest) \
    if (sizeof(type) == 4) for (size_t i = 0; i < sizeof swapped.name; i += 4) FILE_swap_4(b + (off) + i);
#include "aircraft/acf_old_fields.def"
#undef OLD_FIELD
    ASSERT_EQ(read_old(write_file(s, "foreign.acf", 626, &swapped, sizeof swapped, 'a'), 4), 1);
    EXPECT_NE(veh[4].is_APL, 0) << "stays marked until the next save";
    veh[4].is_APL = native.is_APL;
    EXPECT_EQ(memcmp(&veh[4].is_APL, &native.is_APL, VEH_IMAGE_BYTES), 0);
    EXPECT_EQ(veh[4].Croot[8], 5.5f);
    EXPECT_STREQ(veh[4].tailnum, "N1234");
    EXPECT_EQ(veh[4].gear_steers[67], 1);
}

TEST_F(AcfOld, ShortOrForeignFilesAreRefused)
{
    old_fixture();
    EXPECT_EQ(read_old(write_file(s, "short626.acf", 626, &fix, sizeof fix - 1), 1), 0);
    EXPECT_EQ(read_old(write_file(s, "short600.acf", 600, &fix, 1000), 1), 0);
    EXPECT_EQ(read_old(write_file(s, "v650.acf", 650, &fix, sizeof fix), 1), 0);
    EXPECT_EQ(read_old(write_file(s, "v740.acf", 740, &fix, sizeof fix), 1), 0);
    EXPECT_EQ(read_old(s.path("missing.acf"), 1), 0);
    static veh_struct img;
    memset(&img, 0, sizeof img);
    EXPECT_EQ(read_old(write_file(s, "short700.acf", 700, &img.is_APL, VEH_IMAGE_BYTES - 4), 1), 0);
}

// A version-700 image holds its 200-slot panel where the 300-slot arrays begin;
// spreading it in place would overwrite slots not yet moved.
TEST_F(AcfOld, Version700PanelIsSpreadFromACopy)
{
    static veh_struct img;
    memset(&img, 0, sizeof img);
    struct { int32_t type[200]; float size[200], x[200], y[200]; } panel;
    for (int i = 0; i < 200; i++) {
        panel.type[i] = 1000 + i;
        // every slot distinct and on the panel, where the reader holds them
        panel.size[i] = 1.0f + 0.01f * i;
        panel.x[i] = 200.0f + i;
        panel.y[i] = 500.0f + i;
    }
    panel.type[5] = 199;            // an ECAM engine element
    panel.type[6] = 205;
    panel.type[7] = 206;
    memcpy(img.ins_type, &panel, sizeof panel);
    img.ins_x[250] = 77.0f;         // beyond the panel copy: the image's own value stays
    img.has_HOOPS_HUD = 2;
    img.part_eq[68] = 1;
    img.gear_steers[68] = 1;
    img.gear_latE[68] = 4.0f;
    img.gear_latN[68] = 1.0f;
    ASSERT_EQ(read_old(write_file(s, "v700.acf", 700, &img.is_APL, VEH_IMAGE_BYTES), 5), 1);
    const veh_struct& v = veh[5];
    for (int i = 0; i < 200; i++) {
        if (i >= 5 && i <= 7) continue;
        ASSERT_EQ(v.ins_type[i], 1000 + i) << i;
        ASSERT_EQ(v.ins_size[i], 1.0f + 0.01f * i) << i;
        ASSERT_EQ(v.ins_x[i], 200.0f + i) << i;
        ASSERT_EQ(v.ins_y[i], 500.0f + i) << i;
    }
    EXPECT_EQ(v.ins_type[5], 193);
    EXPECT_EQ(v.ins_type[6], 193);
    EXPECT_EQ(v.ins_type[7], 206);
    for (int i = 200; i < 300; i++) ASSERT_EQ(v.ins_type[i], -1) << i;
    EXPECT_EQ(v.ins_x[250], 77.0f);
    EXPECT_EQ(v.has_HOOPS_HUD, 1);
    EXPECT_EQ(v.steer_gear, 68);
    EXPECT_EQ(v.gear_latN[68], 4.0f) << "a steering leg stands extended";

    img.has_HOOPS_HUD = 1;
    ASSERT_EQ(read_old(write_file(s, "v700b.acf", 700, &img.is_APL, VEH_IMAGE_BYTES), 5), 1);
    EXPECT_EQ(veh[5].has_HOOPS_HUD, 0);
}

TEST_F(AcfOld, GearSteeringWhenNoGearSteers)
{
    old_fixture();      // nose wheel (old 52) ahead of the centre of gravity, mains behind
    fix.part_eq[55] = 1;
    fix.Zarm[55] = 2.0f;
    fix.gear_type[55] = 1;          // a skid ahead of the centre: does not steer
    fix.part_eq[56] = 1;
    fix.Zarm[56] = 11.0f;           // behind until its raked leg brings the wheel ahead
    fix.gear_lonN[56] = 90.0f;
    fix.gear_leglen[56] = 3.0f;
    fix.gear_deploy[56] = 1.0f;
    ASSERT_EQ(read_old(write_file(s, "steer.acf", 626, &fix, sizeof fix), 1), 1);
    const veh_struct& v = veh[1];
    EXPECT_EQ(v.steer_gear, 67);
    EXPECT_EQ(v.gear_steers[67], 1);
    EXPECT_EQ(v.gear_steers[68], 0);
    EXPECT_EQ(v.gear_steers[69], 0);
    EXPECT_EQ(v.gear_steers[70], 0);
    EXPECT_EQ(v.gear_steers[71], 1);
}
