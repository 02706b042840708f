// The planet set-up, the custom scenery merge and the GPS clamp of the planet load.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/file_io.h"
#include "tests/world/nav_fixture.h"
#include "world/apt_file.h"
#include "world/nav_files.h"
#include "world/planet_nav.h"

// Checks the steps of a planet load one at a time: the constants of a planet, the limits on the
// GPS indices, and the merge of custom scenery airports into the planet's own. All of them work on
// globals (con, env, nav and the vec_ lists), so a test first sets the ones it relies on. The
// merge tests write their files through Packages, read the planet file with IO_apt, and only then
// call PLANET_merge_packages, which changes the list already in memory. After that they check both
// the order of vec_apt and what APT_find returns, since the two must agree.
TEST(PlanetSpecs, EarthAndMarsAndBackRestoreEveryValue)
{
    CON_set_defaults();
    set_planet_specs(0);
    EXPECT_EQ(env.planet, 0);
    EXPECT_EQ(con.planet_deg_mtrs, 111120.0f);
    EXPECT_EQ(con.planet_mu, 3.986012e14f);
    EXPECT_EQ(nav.baro_setting_HG, 29.92f);
    // A whole copy, so the comparison after the return from Mars also covers constants that are
    // not listed here.
    const con_struct earth = con;
    set_planet_specs(1);
    struct V { float got, want; const char* name; };
    const V mars[] = {
        {con.planet_mu, 4.2845e13f, "mu"},       {con.planet_rad, 3396200.0f, "rad"},
        {con.planet_mu_air, 1.7894e-5f, "mu_air"}, {con.planet_rho_water, 1000.0f, "rho_water"},
        {con.sl_T_cel, -60.0f, "sl_T"},          {con.sl_P_pas, 920.0f, "sl_P"},
        {con.sl_r_met, 0.01505f, "sl_r"},        {nav.baro_setting_HG, 0.3676f, "baro"},
    };
    for (const V& v : mars) EXPECT_EQ(v.got, v.want) << v.name;
    EXPECT_EQ(env.planet, 1);
    EXPECT_NEAR(con.planet_deg_mtrs, 59168.6, 0.05);
    set_planet_specs(0);
    EXPECT_EQ(memcmp(&con, &earth, sizeof con), 0);
    // The barometer setting lives in nav, not in con, so the byte comparison does not cover it.
    EXPECT_EQ(nav.baro_setting_HG, 29.92f);

    // Regression: planet 2 used to switch env.planet to a planet with no data folder.
    NavFolder f;
    // Starts from Mars, so that a refused number which fell back to planet 0 would show up as a
    // change.
    set_planet_specs(1);
    const con_struct before = con;
    set_planet_specs(2);
    set_planet_specs(-1);
    EXPECT_EQ(env.planet, 1);
    EXPECT_EQ(memcmp(&con, &before, sizeof con), 0);
    EXPECT_NE(f.errors().find("no planet 2"), std::string::npos);
}

TEST(PlanetGps, IndicesClampIntoTheListsAndNeverBelowZero)
{
    // Five airports allow indices 0 to 4 and three navaids 0 to 2. The VOR and NDB indices share
    // the one navaid list.
    vec_apt.assign(5, zero_apt);
    vec_nav.assign(3, zero_nav);
    vec_fix.clear();
    struct C { int type, apt, vor, ndb, fix, use; int apt2, vor2, ndb2, fix2, use2; };
    // The use index is held between 0 and the clamped index of its type: 1 goes with apt, 2 with
    // ndb, 3 with vor, 11 with fix. In the first row apt 9 becomes 4, so use 7 becomes 4. In the
    // third, use 5 becomes 1 because vor is 1, though the list would allow 2. Type 13 leaves use
    // as it is, so 42 stays.
    const C cases[] = {
        {1, 9, 9, -4, 3, 7, 4, 2, 0, 0, 4},
        {1, 2, 0, 0, 0, 3, 2, 0, 0, 0, 2},
        {3, 0, 1, 0, 0, 5, 0, 1, 0, 0, 1},
        {2, 0, 1, 2, 0, -1, 0, 1, 2, 0, 0},
        {11, 0, 0, 0, 5, 5, 0, 0, 0, 0, 0},
        {13, 0, 0, 0, 0, 42, 0, 0, 0, 0, 42},
    };
    for (const C& c : cases) {
        nav.gps_type = c.type;
        nav.gps_apt_index = c.apt; nav.gps_vor_index = c.vor; nav.gps_ndb_index = c.ndb;
        nav.gps_fix_index = c.fix; nav.gps_use_index = c.use;
        PLANET_clamp_gps();
        EXPECT_EQ(nav.gps_apt_index, c.apt2) << c.type;
        EXPECT_EQ(nav.gps_vor_index, c.vor2) << c.type;
        EXPECT_EQ(nav.gps_ndb_index, c.ndb2) << c.type;
        EXPECT_EQ(nav.gps_fix_index, c.fix2) << c.type << ": an empty list gives 0, not -1";
        EXPECT_EQ(nav.gps_use_index, c.use2) << c.type;
    }
}

// A planet file and custom scenery packages, written in code.
struct Packages : NavFolder {
    Packages()
    {
        // Ends in a slash, ready for a package name to follow.
        snprintf(cus_path, sizeof cus_path, "%s/Custom Scenery/", root.c_str());
        // Makes the scenery folder exist even for a test with no packages, and puts a dot folder
        // without an airport file in it.
        write("Custom Scenery/.hidden/keep", "");
    }
    // Writes the Earth file and reads it at once, so vec_apt holds the planet's airports before
    // the merge.
    void planet_file(const std::string& rows) const
    {
        write("Earth/apt.dat", "I\n715 Planet header\n" + rows + "99\n");
        char p[500] = "";
        IO_apt(0, p);
    }
    // Only writes the file; its rows reach vec_apt through the merge. The folder name decides
    // which planet the package serves.
    void package(const std::string& name, const std::string& planet_folder, const std::string& rows) const
    {
        write("Custom Scenery/" + name + "/" + planet_folder + "/apt.dat", "I\n715 Package " + name + "\n" + rows + "99\n");
    }
};

// Gives an airport row and one runway row. The latitude goes into the runway, so a test can tell
// which package a record came from.
static std::string airport(const char* id, const char* name, float lat = 34)
{
    char row[200];
    snprintf(row, sizeof row, "1 100 0 0 %s %s\n10 %.3f -117 09L 90 5000 0 0 100 0 1 0 0 0 0\n", id, name, lat);
    return row;
}

static std::vector<std::string> ids()
{
    std::vector<std::string> v;
    for (const vec_apt_struct& a : vec_apt) v.push_back(a.apt_id);
    return v;
}

TEST(PlanetMerge, PackagesReplaceInPlaceFirstInNameOrderWins)
{
    Packages f;
    f.planet_file(airport("KAAA", "Planet A") + airport("KSBD", "Planet KSBD") + airport("KZZZ", "Planet Z"));
    f.package("A package", "Earth nav data", airport("KSBD", "From A", 35) + airport("KNEW", "New in A"));
    f.package("B package", "Earth nav data", airport("KSBD", "From B", 36) + airport("XXXX", "Marker in B") +
                                                 airport("KTWO", "Twice") + airport("KTWO", "Twice again"));
    f.package("C mars only", "Mars nav data", airport("KAAA", "Mars only"));
    f.package("D no file", "Other", "");
    PLANET_merge_packages();
    // KSBD keeps index 1 although its record is replaced. New airports go after the planet's own,
    // B's two KTWO before A's KNEW, and B's XXXX is gone.
    EXPECT_EQ(ids(), (std::vector<std::string>{"KAAA", "KSBD", "KZZZ", "KTWO", "KTWO", "KNEW"}));
    EXPECT_EQ(vec_apt[1].apt_name, "From A") << "at the planet file's index, with the first package's record";
    EXPECT_FLOAT_EQ(vec_apt[1].rwy[0].lat, 35.0f);
    EXPECT_EQ(vec_apt[0].apt_name, "Planet A") << "an Earth flight skips a Mars-only package";
    EXPECT_EQ(vec_apt[3].apt_name, "Twice");
    EXPECT_EQ(vec_apt[4].apt_name, "Twice again") << "a repeat within one package stays";
    // For the repeated KTWO the index gives the first one, 3, and not 4.
    for (size_t i = 0; i < vec_apt.size(); i++)
        EXPECT_EQ(APT_find(vec_apt[i].apt_id), vec_apt[i].apt_id == std::string("KTWO") ? 3 : (int)i)
            << vec_apt[i].apt_id << ": the index finds the airport at its new place";
    EXPECT_EQ(APT_find("XXXX"), -1);
    // The header text stays the planet file's, whatever the packages have in theirs.
    EXPECT_EQ(copyright_apt, "Planet header");
}

TEST(PlanetMerge, NoPackagesStillRemovesMarkers)
{
    Packages f;
    // XXXXY begins with the marker's four letters, so a comparison of only those would remove it
    // too.
    f.planet_file(airport("XXXX", "Marker") + airport("KAAA", "A") + airport("XXXX", "Marker 2") + airport("XXXXY", "Five"));
    PLANET_merge_packages();
    EXPECT_EQ(ids(), (std::vector<std::string>{"KAAA", "XXXXY"})) << "only the exact identifier goes";
    // KAAA was read at index 1 and XXXXY at 3. With the markers out they stand at 0 and 1, so an
    // index left from before the removal would miss.
    EXPECT_EQ(APT_find("KAAA"), 0);
    EXPECT_EQ(APT_find("XXXXY"), 1) << "after a removal the index points at the new place";

    // Set directly, as only the choice of data folders matters here and not the planet's
    // constants.
    env.planet = 1;
    f.package("M", "Mars nav data", airport("MAR9", "Mars package"));
    // Written by hand, because planet_file() always writes to the Earth folder.
    f.write("Mars/apt.dat", "I\n715 Mars\n" + airport("MAR1", "Base") + "99\n");
    char p[500] = "";
    IO_apt(0, p);
    PLANET_merge_packages();
    // No Earth airport is left: reading the Mars file replaced the list, and the merge then added
    // the package's MAR9 at the end.
    EXPECT_EQ(ids(), (std::vector<std::string>{"MAR1", "MAR9"}));
}
