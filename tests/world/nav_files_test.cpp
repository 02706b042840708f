// The fix, airway and navaid readers (and the editor's navaid writer), built for the
// simulator, the world editor and the briefing program, over files made in code.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>
#include "shell/HL_TYPES.h"
#include "shell/file_io.h"
#include "tests/world/nav_fixture.h"
#include "world/apt_file.h"
#include "world/nav_files.h"

// The same tests are built into three programs. Only the simulator converts the file's units and
// lists carriers, so the expected values below are chosen by this flag.
static const bool sim = APP_KIND == PROG_SKYVALE;

// Each case writes one file, reads it with mode 0 and compares the whole list. A file with the
// wrong version or no header gives 0 and an empty list, while a file that merely stops early still
// gives 1 with the rows read so far.
TEST(FixFile, RowsAndHeaders)
{
    NavFolder f;
    struct C { const char* what; std::string file; int result; std::vector<vec_fix_struct> want; };
    const std::string v = "600 Any text after the version";
    // The end line counts only when 99 stands at the very start of a line, so " 99 0 X" is a row
    // with latitude 99. In " 99\n99\n" the first 99 is the latitude, the longitude is taken from
    // the next line and nothing is left for the name. Fields the file does not reach stay 0 or
    // empty, as in "1.5".
    const C cases[] = {
        {"one row", NAV_file(v, "12.5 -7.25 ABCDE\n99\n"), 1, {{12.5f, -7.25f, "ABCDE", 0}}},
        {"CR LF, blanks around, blank lines", NAV_file(v, "  1 2 AB  \r\n\r\n\n3 4 CD\r\n99\r\n"), 1,
         {{1, 2, "AB", 0}, {3, 4, "CD", 0}}},
        {"six characters cut to five", NAV_file(v, "1 2 ABCDEF\n99\n"), 1, {{1, 2, "ABCDE", 0}}},
        {"99 after blanks is a row", NAV_file(v, " 99 0 X\n99\n"), 1, {{99, 0, "X", 0}}},
        {"a row short of fields takes the next line's", NAV_file(v, " 99\n99\n"), 1, {{99, 99, "", 0}}},
        {"no end line", NAV_file(v, "1 2 AB\n"), 1, {{1, 2, "AB", 0}}},
        // The shared end-line rule takes a last "99" without a line end as the end too.
        {"99 ending the file", NAV_file(v, "1 2 AB\n99"), 1, {{1, 2, "AB", 0}}},
        {"truncated row", NAV_file(v, "1.5"), 1, {{1.5f, 0, "", 0}}},
        {"airway version", NAV_file("640 Airways", "1 2 AB\n99\n"), 0, {}},
        {"no header letter", "X\n600\n1 2 AB\n99\n", 0, {}},
        {"empty file", "", 0, {}},
    };
    for (const C& c : cases) {
        vec_fix.assign(3, zero_fix);                 // a read empties the list first
        f.write("Earth/fix.dat", c.file);
        EXPECT_EQ(IO_fix(0), c.result) << c.what;
        ASSERT_EQ(vec_fix.size(), c.want.size()) << c.what;
        for (size_t i = 0; i < c.want.size(); i++) {
            EXPECT_EQ(vec_fix[i].lat, c.want[i].lat) << c.what;
            EXPECT_EQ(vec_fix[i].lon, c.want[i].lon) << c.what;
            EXPECT_STREQ(vec_fix[i].fix_name, c.want[i].fix_name) << c.what;
            EXPECT_EQ(vec_fix[i].inreg, 0) << c.what;
        }
    }
    std::remove((f.root + "/Earth/fix.dat").c_str());
    vec_fix.assign(2, zero_fix);
    EXPECT_EQ(IO_fix(0), 0);
    EXPECT_TRUE(vec_fix.empty()) << "a missing file leaves the list empty";
    vec_fix.assign(2, zero_fix);
    EXPECT_EQ(IO_fix(1), 1);
    EXPECT_EQ(vec_fix.size(), 2u) << "mode 1 touches nothing";
    EXPECT_EQ(f.errors(), "") << "no message for any of these";

    // Mars reads its own folder.
    f.write("Mars/fix.dat", NAV_file(v, "-4 137 MARSY\n99\n"));
    env.planet = 1;
    EXPECT_EQ(IO_fix(0), 1);
    ASSERT_EQ(vec_fix.size(), 1u);
    EXPECT_STREQ(vec_fix[0].fix_name, "MARSY");
}

// A row holds two ends, each as name, latitude and longitude, then the code, two more numbers and
// the airway name. The blank line between the rows adds no segment, and a run of blanks between
// fields counts as one.
TEST(AwyFile, SegmentsKeepEndsCodeAndName)
{
    NavFolder f;
    f.write("Earth/awy.dat", NAV_file("640 Airways", "PDZ 33.9 -117.5 POM 34.1 -117.8 1 30 180 V8-V21\n"
                                                      "\n"
                                                      "LAX  33.9 -118.4  TNP 34.1 -115.7 258 180 450   J2-J96 \r\n"
                                                      "99\n"));
    vec_awy.assign(4, zero_awy);
    ASSERT_EQ(IO_awy(0), 1);
    ASSERT_EQ(vec_awy.size(), 2u);
    EXPECT_FLOAT_EQ(vec_awy[0].lat[0], 33.9f);
    EXPECT_FLOAT_EQ(vec_awy[0].lon[1], -117.8f);
    EXPECT_EQ(vec_awy[0].lohi, 1);
    EXPECT_EQ(vec_awy[0].awy_name, "V8-V21");
    EXPECT_EQ(vec_awy[1].lohi, 2) << "the low eight bits of 258";
    // The blank before the CR LF stays in the name while the CR itself is dropped, so names that
    // look alike can differ in a trailing blank.
    EXPECT_EQ(vec_awy[1].awy_name, "J2-J96 ") << "the name runs to the line end";
    EXPECT_FLOAT_EQ(vec_awy[1].lat[1], 34.1f);

    f.write("Earth/awy.dat", NAV_file("600 Fixes", "PDZ 33.9 -117.5 POM 34.1 -117.8 1 30 180 V8\n99\n"));
    EXPECT_EQ(IO_awy(0), 0);
    EXPECT_TRUE(vec_awy.empty());
}

TEST(ScanWarnings, NonNumericBytesAreCountedOncePerFile)
{
    NavFolder f;
    f.write("Earth/fix.dat", NAV_file("600 x", "1x 2 AB\n3 4y CD\n5 6 EF\n99\n"));
    ASSERT_EQ(IO_fix(0), 1);
    ASSERT_EQ(vec_fix.size(), 3u) << "the rows still read by the number rules";
    // Digits are added up as 10 * value + (byte - 48), and the stray byte is not skipped: 'x' is
    // 120, so "1x" gives 10 + 72 = 82.
    EXPECT_EQ(vec_fix[0].lat, 10 * 1 + ('x' - 48)) << "a stray byte counts as a digit";
    const std::string e = f.errors();
    EXPECT_NE(e.find("2 row(s) with non-numeric"), std::string::npos) << e;
    EXPECT_NE(e.find("fix.dat"), std::string::npos) << e;
    EXPECT_EQ(e.find("row(s)"), e.rfind("row(s)")) << "one warning for the file";
}

// Version 740 rows: type, latitude, longitude, height, frequency, range, heading, identifier,
// name. They gather the odd inputs: headings below 0 and above 360, two rows on 11220, three
// markers on 75, and an identifier of seven letters. The end line is left out, so the caller
// appends it.
static std::string nav_rows()
{
    return "3  34.0 -117.5  1000 11220  40     -10.00 PDZ  PARADISE\n"
           "3  34.1 -117.6   100 11220 120     725.00 PDX  SECOND ON 11220\n"
           "6  34.2 -117.7     0 10935  10  300070.00 ISBD GLIDE\n"
           "7  34.3 -117.8     0 75     0     360.00 OM   OUTER\n"
           "8  34.3 -117.8     0 75     0      70.00 MM   MIDDLE\n"
           "9  34.3 -117.8     0 75     0      70.00 IM   INNER\n"
           "13 34.3 -117.8     0 999    5       0.00 ODD  TYPE OUTSIDE THE TABLE\n"
           "2  34.4 -117.9     0 397   25       0.00 TOOLONG SIX PLUS\n"
           " 99 1 2 3 4 5 6 X BLANK BEFORE\n";
}

TEST(NavFile, RowsByVersionAndProgram)
{
    NavFolder f;
    f.write("Earth/nav.dat", NAV_file("740 Navaids", nav_rows() + "99\n"));
    ASSERT_EQ(IO_nav(0), 1);
    // Index of the first navaid that came from the file: in the simulator two ships with three
    // records each stand before it. The indices of file rows below are shifted by it.
    const int c = sim ? 6 : 0;          // the carriers come first in the simulator, on Earth
    ASSERT_EQ((int)vec_nav.size(), c + 9);
    if (sim) {
        const char* ship[6] = {"USS Enterprise", "USS Enterprise", "USS Enterprise", "USS Quellmont", "USS Quellmont",
                               "USS Quellmont"};
        const int type[6] = {4, 6, 12, 4, 6, 12};
        for (int i = 0; i < 6; i++) {
            EXPECT_EQ(vec_nav[i].type, type[i]);
            EXPECT_EQ(vec_nav[i].frq, i < 3 ? 10800 : 10810);
            EXPECT_EQ(vec_nav[i].nav_name, ship[i]);
            EXPECT_STREQ(vec_nav[i].nav_id, "----");
            EXPECT_EQ(vec_nav[i].sqr_range_deg, 1.0f);
            EXPECT_EQ(vec_nav[i].lat, 0.0f);
        }
    }
    struct W { int type; float h, range, psi; int frq; const char* id; const char* name; };
    // In the simulator heights go from feet to metres, 1000 to 304.8, and a range r becomes (r /
    // 40) squared: 120 gives 9 and 10 gives 0.0625. Types 7 to 9 lose their 75 and get frequency
    // 0. In all programs a heading is brought into range, -10 to 350 and 725 to 5, while 360 stays
    // as it is and type 6 keeps 300070 whole.
    const W want[9] = {
        {3, sim ? 304.8f : 1000, sim ? 1.0f : 40, 350, 11220, "PDZ", "PARADISE"},
        {3, sim ? 30.48f : 100, sim ? 9.0f : 120, 5, 11220, "PDX", "SECOND ON 11220"},
        {6, 0, sim ? 0.0625f : 10, 300070, 10935, "ISBD", "GLIDE"},
        {7, 0, 0, 360, sim ? 0 : 75, "OM", "OUTER"},
        {8, 0, 0, 70, sim ? 0 : 75, "MM", "MIDDLE"},
        {9, 0, 0, 70, sim ? 0 : 75, "IM", "INNER"},
        {13, 0, sim ? 0.015625f : 5, 0, 999, "ODD", "TYPE OUTSIDE THE TABLE"},
        {2, 0, sim ? 0.390625f : 25, 0, 397, "TOOLO", "SIX PLUS"},
        {99, sim ? 3 * 0.3048f : 3, sim ? 0.015625f : 5, 6, 4, "X", "BLANK BEFORE"},
    };
    for (int i = 0; i < 9; i++) {
        const vec_nav_struct& n = vec_nav[c + i];
        EXPECT_EQ(n.type, want[i].type) << i;
        EXPECT_NEAR(n.h, want[i].h, 1e-4) << i;
        EXPECT_FLOAT_EQ(n.sqr_range_deg, want[i].range) << i;
        EXPECT_FLOAT_EQ(n.psi_true, want[i].psi) << i;
        EXPECT_EQ(n.frq, want[i].frq) << i;
        EXPECT_STREQ(n.nav_id, want[i].id) << i;
        EXPECT_EQ(n.nav_name, want[i].name) << i;
    }
    // The index: every navaid under its frequency, in list order among equal ones; the
    // type outside the table is indexed too.
    EXPECT_EQ(nav_hash.size(), vec_nav.size());
    // Returns the list positions in the order the index yields them, unsorted, so the comparisons
    // below check the order among equal frequencies as well as the members.
    auto at = [](int frq) {
        std::vector<int> v;
        for (auto [a, b] = nav_hash.equal_range(frq); a != b; ++a) v.push_back(a->second);
        return v;
    };
    EXPECT_EQ(at(11220), (std::vector<int>{c + 0, c + 1}));
    // With the markers' frequency set to 0, the simulator finds all three under key 0, not 75.
    EXPECT_EQ(at(sim ? 0 : 75), (std::vector<int>{c + 3, c + 4, c + 5}));
    EXPECT_EQ(at(999), (std::vector<int>{c + 6}));
    if (sim) {
        EXPECT_EQ(at(10800), (std::vector<int>{0, 1, 2}));
    }

    // Version 600: no range field, so every range is 0.
    f.write("Earth/nav.dat", NAV_file("600 Old", "3 34 -117 0 11220 13.0 PDZ PARADISE\n"
                                                 "12 34 -117 0 11220 0 PDZ  DME\n99\n"));
    ASSERT_EQ(IO_nav(0), 1);
    ASSERT_EQ((int)vec_nav.size(), c + 2);
    EXPECT_EQ(vec_nav[c].sqr_range_deg, 0.0f);
    // Without a range field the sixth number is already the heading, so 13.0 lands in psi_true.
    EXPECT_FLOAT_EQ(vec_nav[c].psi_true, 13.0f);
    EXPECT_EQ(vec_nav[c + 1].type, 12);

    // A row cut short at the end of the file: empty identifier and name.
    f.write("Earth/nav.dat", NAV_file("740 Navaids", "3 34 -117 0 11220 40 13.0"));
    ASSERT_EQ(IO_nav(0), 1);
    ASSERT_EQ((int)vec_nav.size(), c + 1);
    EXPECT_STREQ(vec_nav[c].nav_id, "");
    EXPECT_EQ(vec_nav[c].nav_name, "");
}

TEST(NavFile, MissingWrongVersionAndMars)
{
    NavFolder f;
    const int c = sim ? 6 : 0;
    // The carriers do not depend on the file: a read that fails still drops the old navaids, puts
    // the carriers in and leaves the index matching the list, so both counts are c.
    EXPECT_EQ(IO_nav(0), 0) << "no file";
    EXPECT_EQ((int)vec_nav.size(), c) << "the carriers stay on Earth";
    EXPECT_EQ((int)nav_hash.size(), c);
    f.write("Earth/nav.dat", NAV_file("810 Navaids", "3 34 -117 0 11220 40 13.0 PDZ PARADISE\n99\n"));
    EXPECT_EQ(IO_nav(0), 0);
    EXPECT_EQ((int)vec_nav.size(), c);

    env.planet = 1;
    f.write("Mars/nav.dat", NAV_file("740 Mars", "3 -4.6 137.4 0 11300 130 0 GCB GALE\n99\n"));
    ASSERT_EQ(IO_nav(0), 1);
    ASSERT_EQ(vec_nav.size(), 1u) << "no carriers on Mars";
    EXPECT_EQ(vec_nav[0].nav_name, "GALE");
    EXPECT_EQ(IO_nav(7), 1);
    EXPECT_EQ(vec_nav.size(), 1u);

    // The simulator saves no navaids: its values are converted, written they would be wrong.
    const std::string before = f.read("Mars/nav.dat");
    // The result is 1 in the simulator too, though nothing is written there; only the file's bytes
    // tell the two outcomes apart.
    EXPECT_EQ(IO_nav(1), 1);
    if constexpr (APP_IS_SIM) EXPECT_EQ(f.read("Mars/nav.dat"), before);
    else EXPECT_NE(f.read("Mars/nav.dat"), before);
}

TEST(NavFile, EditorWritesBackSortedAndKeepsEveryValue)
{
    if constexpr (APP_KIND != PROG_TERRAMOLD) GTEST_SKIP() << "only the world editor writes navaids";
    NavFolder f;
    const std::string rows = "12 34.090533 -117.246916 1159 10935 18 0.00 ISBD KSBD 06 DME-ILS\n"
                             "3 33.919700 -117.529700 1550 11220 130 13.00 PDZ PARADISE\n"
                             "1 1 1 1 1 1 1 ONE TYPE ONE\n"
                             "3 34.078700 -117.786700 1210 11040 40 13.00 POM AARDVARK\n"
                             "10 1 1 1 1 1 1 TEN TYPE TEN\n"
                             "6 34.090618 -117.246953 1159 10935 10 300070.00 ISBD KSBD 06 GS\n"
                             "11 1 1 1 1 1 1 ELEV TYPE ELEVEN\n"
                             "2 34.064 -117.339 1120 397 25 0.00 SB CABBE\n"
                             "13 1 1 1 1 1 1 THIRT TYPE THIRTEEN\n"
                             "7 34.065058 -117.335569 1130 0 0 70.00 ISBD OM\n";
    f.write("Earth/nav.dat", NAV_file("740 Our header text, kept", rows + "99\n"));
    ASSERT_EQ(IO_nav(0), 1);
    // Copied before the write, because the write sorts vec_nav and the next read fills it anew;
    // the values read back are compared with this copy.
    const std::vector<vec_nav_struct> first = vec_nav;
    EXPECT_EQ(IO_nav(1), 1);
    // nav_hash follows the sorted list
    for (const auto& [frq, i] : nav_hash) EXPECT_EQ(vec_nav[i].frq, frq);
    EXPECT_EQ(nav_hash.size(), vec_nav.size());

    const std::string written = f.read("Earth/nav.dat");
    // Thirty characters cover the two header lines, 28 with their line ends, and the start of the
    // first row, type 2. The header text is taken over from the file being replaced.
    EXPECT_EQ(written.substr(0, 30), "I\n740 Our header text, kept\n2 ");
    EXPECT_EQ(written.substr(written.size() - 3), "99\n");
    ASSERT_EQ(IO_nav(0), 1);
    const int want_types[6] = {2, 3, 3, 6, 7, 12};
    ASSERT_EQ(vec_nav.size(), 6u) << "types 1, 10, 11 and 13 are left out";
    EXPECT_EQ(vec_nav[1].nav_name, "AARDVARK") << "by type, then by name";
    EXPECT_EQ(vec_nav[2].nav_name, "PARADISE");
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(vec_nav[i].type, want_types[i]);
        const vec_nav_struct* o = nullptr;
        // Sorting changed the positions, so the partner is found by name and type, a pair that
        // occurs once in these rows.
        for (const vec_nav_struct& x : first)
            if (x.nav_name == vec_nav[i].nav_name && x.type == vec_nav[i].type) o = &x;
        ASSERT_NE(o, nullptr) << i;
        // Equality is exact: the writer must print enough digits for the same float to be read
        // back, or a save would shift positions such as 34.090533 a little.
        EXPECT_EQ(vec_nav[i].lat, o->lat);
        EXPECT_EQ(vec_nav[i].lon, o->lon);
        EXPECT_EQ(vec_nav[i].h, o->h);
        EXPECT_EQ(vec_nav[i].frq, o->frq);
        EXPECT_EQ(vec_nav[i].sqr_range_deg, o->sqr_range_deg);
        EXPECT_EQ(vec_nav[i].psi_true, o->psi_true);
        EXPECT_STREQ(vec_nav[i].nav_id, o->nav_id);
    }
    // A second write gives the same bytes.
    EXPECT_EQ(IO_nav(1), 1);
    EXPECT_EQ(f.read("Earth/nav.dat"), written);
}

TEST(NavFile, SortPutsSmallerTypesThenNamesFirst)
{
    std::vector<vec_nav_struct> v(3);
    v[0].type = 3; v[0].nav_name = "B";
    v[1].type = 3; v[1].nav_name = "A";
    v[2].type = 2; v[2].nav_name = "Z";
    std::stable_sort(v.begin(), v.end(), sort_nav_aids());
    EXPECT_EQ(v[0].nav_name, "Z");
    EXPECT_EQ(v[1].nav_name, "A");
    EXPECT_EQ(v[2].nav_name, "B");
    vec_nav_struct a, b;
    a.type = b.type = 3;
    a.nav_name = "AB";
    b.nav_name = "ABC";
    // Both directions are checked because std::stable_sort needs a strict ordering: a before b and
    // b before a must not both hold.
    EXPECT_TRUE(sort_nav_aids()(a, b)) << "a prefix comes first";
    EXPECT_FALSE(sort_nav_aids()(b, a));
}

// Both airports have runways and no start, yet finish_apt gives a start only to the one at the end
// of the list. The second runway has another latitude, so a start taken from it would show.
TEST(FinishApt, DefaultStartAtTheFirstRunwayOnlyWhenNoneIsGiven)
{
    vec_apt.assign(2, zero_apt);
    for (vec_apt_struct& a : vec_apt) {
        a.rwy.push_back(zero_rwy);
        a.rwy.push_back(zero_rwy);
        a.rwy[0].lat = 34.5f;
        a.rwy[0].lon = -117.25f;
        a.rwy[1].lat = 1;
    }
    apt_wrl = 0;
    finish_apt();
    EXPECT_EQ(apt_wrl, 1);
    ASSERT_EQ(vec_apt[1].sta.size(), 1u);
    EXPECT_EQ(vec_apt[1].sta[0].sta_name, "Default");
    EXPECT_EQ(vec_apt[1].sta[0].lat, 34.5f);
    EXPECT_EQ(vec_apt[1].sta[0].lon, -117.25f);
    EXPECT_EQ(vec_apt[1].sta[0].psi, 0.0f);
    EXPECT_TRUE(vec_apt[0].sta.empty()) << "only the last airport";
    finish_apt();
    EXPECT_EQ(vec_apt[1].sta.size(), 1u) << "an airport with a start keeps just it";
}
