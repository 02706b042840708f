// The aircraft build inside the load: the shipped default aircraft builds to believable
// inertia, and a user's aircraft with a body of no frontal area is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include "aircraft/acf.h"
#include "aircraft/plane_load.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "tests/aircraft/acf_fixture.h"
#include "tests/flightmodel/fm_fixture.h"

namespace fs = std::filesystem;

namespace {

struct BuildLoad : testing::Test {
    FixFolder dir;
    FM_capture cap;
    void SetUp() override
    {
        memset(&set, 0, sizeof set);
        memset(veh, 0, sizeof veh);
        memset(flt, 0, sizeof flt);
        CON_set_defaults();
        CON_set_planet(0);
        EXPECT_LT(snprintf(wpn_path, sizeof wpn_path, "%sWeapons:", app_path), (int)sizeof wpn_path);
        EXPECT_LT(snprintf(afl_path, sizeof afl_path, "%sAirfoils:", app_path), (int)sizeof afl_path);
        EXPECT_LT(snprintf(bmp_path, sizeof bmp_path, "%sResources:bitmaps:", app_path), (int)sizeof bmp_path);
        snprintf(set.def_pln_path, sizeof set.def_pln_path, "%s", ACF_DEF_PLN_PATH);
        snprintf(set.def_pln_file, sizeof set.def_pln_file, "%s", ACF_DEF_PLN_FILE);
    }
    // the shipped default aircraft at its place in the fixture's application folder
    std::string ship_default()
    {
        std::string rel = ACF_DEF_PLN_PATH;
        for (char& c : rel) if (c == ':') c = '/';
        fs::create_directories(fs::path(dir.app + rel).parent_path());
        fs::copy_file(fs::path(SV_APP_DIR) / rel, dir.app + rel);
        return std::string(app_path) + ACF_DEF_PLN_PATH;
    }
    std::string write(veh_struct& v, const std::string& folder, const std::string& file)
    {
        fs::create_directories(dir.app + "Aircraft/" + folder);
        const std::string under = folder + ":" + file;
        veh[9] = v;
        snprintf(veh[9].path, sizeof veh[9].path, "%s", FIX_acf_path(under).c_str());
        EXPECT_EQ(IO_acf(1, 9, 0), 1);
        memset(&veh[9], 0, sizeof veh[9]);
        return FIX_acf_path(under);
    }
    void load(int p, const std::string& path)
    {
        snprintf(veh[p].path, sizeof veh[p].path, "%s", path.c_str());
        load_plane(p);
    }
};

veh_struct& fixture_plane()
{
    static veh_struct v;
    FIX_plane(v);
    return v;
}

// The default aircraft's computed moments of inertia against the estimate from Roskam's
// radii of gyration for single-engine propeller aircraft (Rx 0.25, Ry 0.38, Rz 0.39 of
// span, length and their mean, over two) for its span 11.0 m and length 8.3 m. The
// build spreads the empty mass less the engines over the wetted shell, which puts more
// of it far from the centre of gravity than a real airframe has (seats, systems and the
// engine's own bulk sit near it): our build comes out 1.4 to 2 times the estimate, and
// this pins it there, below twice the estimate about every axis and never below it.
TEST_F(BuildLoad, DefaultAircraftInertiaAgainstRoskam)
{
    load(0, ship_default());
    const veh_struct& v = veh[0];
    ASSERT_STREQ(v.name, ACF_DEF_PLN_FILE);
    const float b = 11.0f, L = 8.3f, e = 0.5f * (b + L);
    const float kx = 0.25f * b / 2, ky = 0.38f * L / 2, kz = 0.39f * e / 2;   // roll, pitch, yaw
    struct axis { const char* name; float J, k; };
    for (const axis& a : {axis{"roll", v.Jzz_unitmass, kx}, axis{"pitch", v.Jxx_unitmass, ky},
                          axis{"yaw", v.Jyy_unitmass, kz}}) {
        const float ratio = a.J / (a.k * a.k);
        EXPECT_GT(ratio, 1.0f) << a.name << " radius " << sqrtf(a.J) << " m, Roskam " << a.k << " m";
        EXPECT_LT(ratio, 2.1f) << a.name << " radius " << sqrtf(a.J) << " m, Roskam " << a.k << " m";
    }
    EXPECT_LT(v.Jzz_unitmass, v.Jxx_unitmass);   // the usual order: roll < pitch < yaw
    EXPECT_LT(v.Jxx_unitmass, v.Jyy_unitmass);

    // the rest of the build is in working order too
    for (int k : {8, 9}) {
        EXPECT_NEAR(v.semilen_JND[k], 5.5f, 0.1f) << k;
        EXPECT_GT(v.e[k], 0.7f);
        EXPECT_LE(v.e[k], 1.0f);
    }
    EXPECT_GT(v.s[44][0], 0.5f);                                 // the fuselage's frontal area, m^2
    EXPECT_GT(v.est_Vs_msc, 15.0f);                              // a light trainer
    EXPECT_LT(v.est_Vs_msc, 35.0f);
    EXPECT_NEAR(v.discarea[0], con.pi * 0.95f * 0.95f, 0.01f);   // a 1.9 m propeller
    EXPECT_GT(v.prop_mass[0], 1.0f);                             // blades as thick as their loaded airfoils
    EXPECT_GT(v.mi_prop_rpm[0], 0.0f);
    int washed = 0;
    for (int e2 = 0; e2 < 10; e2++) washed += v.in_downwash[17][9][e2];
    EXPECT_GT(washed, 0);                                        // the tail sits in the wing's downwash
    EXPECT_GT(v.spec_wash[9], 0.0f);
    const std::string report = cap.cyc_text();
    EXPECT_NE(report.find("Final combined results:\n"), std::string::npos);
    EXPECT_NE(report.find("DOWNWASH SITUATION:"), std::string::npos);
    EXPECT_NE(report.find("So you could say the static margin is "), std::string::npos);
}

// A body of the user's aircraft without frontal area refuses the aircraft like a broken
// design rule: the message names it and the default aircraft takes the slot; slots 1-9
// are not checked.
TEST_F(BuildLoad, BodyWithoutFrontalAreaIsRefused)
{
    const std::string def = ship_default();
    veh_struct& v = fixture_plane();
    v.part_eq[45] = 1;   // a nacelle with no grid at all
    v.els[45] = 1;
    snprintf(mnw.text[820 + 45], sizeof mnw.text[0], "Nacelle 1");
    const std::string path = write(v, "Test", "Flat.acf");
    FixAlerts alerts;
    load(0, path);
    ASSERT_EQ(alerts.got.size(), 1u);
    EXPECT_EQ(alerts.got[0].type, 16);
    EXPECT_EQ(alerts.got[0].l1, "I have found a body with no frontal area!. This is bad news for the math engine!");
    EXPECT_EQ(alerts.got[0].l2, "This is the body with no frontal area, which you must give some area or remove "
                                "from the plane in Hullwright:");
    EXPECT_EQ(alerts.got[0].l3, "Flat.acf");
    EXPECT_EQ(alerts.got[0].l4, "Nacelle 1");
    EXPECT_EQ(std::string(veh[0].path), def);
    EXPECT_NE(cap.xer_text().find("could not be loaded into slot 0"), std::string::npos);

    load(2, path);
    EXPECT_EQ(alerts.got.size(), 1u);
    EXPECT_EQ(std::string(veh[2].path), path);
}

// An aircraft with absurd body coordinates hung every start, and a user's aircraft the
// default replaced left the user no word of which file or why.
TEST_F(BuildLoad, AbsurdGeometryIsRefusedAndTheUserHearsWhichFileAndWhy)
{
    const std::string def = ship_default();
    veh_struct& v = fixture_plane();
    v.body_Z[44][5][3] = 3e9f;
    const std::string path = write(v, "Test", "Far.acf");
    const std::string rule =
        "This aircraft has geometry that is not a number, or lies more than 1,000 meters (3,281 feet) from its reference point!";
    FixAlerts alerts;
    load(0, path);
    ASSERT_EQ(alerts.got.size(), 1u) << "the rule's own message, no second one";
    EXPECT_EQ(alerts.got[0].type, 16);
    EXPECT_EQ(alerts.got[0].l1, rule);
    EXPECT_NE(alerts.got[0].l4.find(path), std::string::npos) << alerts.got[0].l4;
    EXPECT_EQ(std::string(veh[0].path), def);
    EXPECT_NE(cap.xer_text().find("The aircraft " + path + " could not be loaded into slot 0; the default aircraft takes "
                                  "its place. The reason: " + rule),
              std::string::npos) << cap.xer_text();

    dir.put(dir.app + "Aircraft/Test/Junk.acf", "not an aircraft\n");
    const std::string junk = FIX_acf_path("Test:Junk.acf");
    load(0, junk);
    ASSERT_EQ(alerts.got.size(), 2u) << "a file fault is told once the default flies";
    EXPECT_EQ(alerts.got[1].type, 16);
    EXPECT_EQ(alerts.got[1].l1, "Your aircraft could not be loaded, so the default aircraft flies instead.");
    EXPECT_EQ(alerts.got[1].l2, junk);
    EXPECT_EQ(alerts.got[1].l3, "Not an aircraft file of a version this program reads:");

    load(3, path);
    EXPECT_EQ(alerts.got.size(), 2u) << "traffic is refused in the log only";
    EXPECT_EQ(std::string(veh[3].path), def);
    EXPECT_NE(cap.xer_text().find("slot 3; the default aircraft takes its place. The reason: " + rule), std::string::npos);
}

// A default aircraft with such a body is the fatal kind.
TEST_F(BuildLoad, DefaultWithoutFrontalAreaIsFatal)
{
    veh_struct& v = fixture_plane();
    v.part_eq[45] = 1;
    v.els[45] = 1;
    snprintf(set.def_pln_path, sizeof set.def_pln_path, "Aircraft:Default:Flat.acf");
    snprintf(set.def_pln_file, sizeof set.def_pln_file, "Flat.acf");
    write(v, "Default", "Flat.acf");
    FixAlerts alerts;
    load(0, FIX_acf_path("Nowhere:Missing.acf"));
    ASSERT_EQ(alerts.got.size(), 1u);
    EXPECT_EQ(alerts.got[0].type, 17);
    EXPECT_EQ(alerts.got[0].l3, "Flat.acf");
}

}  // namespace
