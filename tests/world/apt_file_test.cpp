// The airport file reader and writer, built for the simulator, the world editor and
// the briefing program, over files made in code.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include "shell/HL_TYPES.h"
#include "shell/file_io.h"
#include "tests/graphics2d/alert_test_log.h"
#include "tests/world/nav_fixture.h"
#include "world/apt_file.h"

// Feeds small hand-written airport files to IO_apt and checks the global state it leaves behind:
// the airport list vec_apt, the key table apt_hash, the header text and the error log. Mode 0
// replaces the list with the planet's file, mode 2 appends a package to it, and mode 1 writes it
// out. A fault in the planet's file ends the process, so those cases run as death tests; a fault
// in a package returns 0 and must leave the earlier list as it was. The tests build for several
// programs, and this flag selects what the simulator does differently.
static const bool sim = APP_KIND == PROG_SKYVALE;
// The simulator stores metres and the other programs keep the file's feet. An expected length is
// written in feet and multiplied by this: 5000 becomes 1524 in the simulator and stays 5000
// elsewhere.
static const float ft = sim ? 0.3048f : 1.0f;

// Writes the bytes under the fixture's folder and hands the full path to IO_apt, whose result it
// returns: 1 for taken, 0 for refused. With mode 0 a fatal fault never returns, so such calls
// belong inside EXPECT_EXIT.
static int read_file(const NavFolder& f, int mode, const std::string& name, const std::string& bytes)
{
    f.write(name, bytes);
    char p[500];
    snprintf(p, sizeof p, "%s/%s", f.root.c_str(), name.c_str());
    return IO_apt(mode, p);
}

// Wraps rows in the frame the reader expects: the "I" line, the version with its header text, and
// the closing 99. Each row must bring its own newline, or it would run into the 99.
static std::string apt_file(const std::string& version, const std::string& rows)
{
    return "I\n" + version + " Header text of the fixture\n" + rows + "99\n";
}

TEST(AptFile, RunwayRowsOfEveryVersion)
{
    NavFolder f;
    // One runway row and what it must be read as. The row leaves out the leading row code 10,
    // which the loop adds.
    struct C {
        const char* version; const char* row;
        int tex, code, shoulder, markings; float rough; int dis_left;
    };
    // Up to 701 the lighting number also carries the surface: 1354354 splits into surface 1,
    // texture 162, and code 354354. A surface outside 1 to 13 is not split off, so 14000000 stays
    // whole with texture 0. From 702 on the surface has its own column, where 0 or 14 falls back
    // to 162. Out-of-range columns are clamped: shoulder 5 becomes 2, markings 9 become 3,
    // roughness 1.5 becomes 1. The older rows have no roughness column and get 0.5.
    const C cases[] = {
        // old files keep the surface in the millions of the lighting code
        {"600", "34 -117 09L 90 5000 0 0 100 1354354", 162, 354354, 0, 3, 0.5f, 1},
        {"600", "34 -117 09L 90 5000 0 0 100 354354", 0, 354354, 0, 3, 0.5f, 1},
        {"600", "34 -117 xxx 90 5000 0 0 100 3001001", 164, 1001, 0, 0, 0.5f, 0},
        {"600", "34 -117 09L 90 5000 0 0 100 14000000", 0, 14000000, 0, 3, 0.5f, 1},
        {"701", "34 -117 09L 90 5000 0 0 100 2354354 5", 163, 354354, 2, 3, 0.5f, 1},
        {"701", "34 -117 09L 90 5000 0 0 100 12000000 -1", 167, 0, 0, 0, 0.5f, 1},
        {"702", "34 -117 09L 90 5000 0 0 100 354354 2 1 3 0.25 1", 163, 354354, 1, 3, 0.25f, 1},
        {"703", "34 -117 09L 90 5000 0 0 100 354354 13 1 3 0.25 1", 177, 354354, 1, 3, 0.25f, 1},
        {"715", "34 -117 09L 90 5000 0 0 100 354354 0 5 -1 1.5 3", 162, 354354, 2, 0, 1.0f, 1},
        {"715", "34 -117 09L 90 5000 0 0 100 354354 14 -2 9 -0.5 -1", 162, 354354, 0, 3, 0.0f, 0},
    };
    for (const C& c : cases) {
        const std::string rows = std::string("1 1000 1 0 KTST -Test field\n10 ") + c.row + "\n";
        // Mode 0 starts the list afresh, which is why each case finds exactly one airport although
        // the loop reads ten files in a row.
        ASSERT_EQ(read_file(f, 0, "apt.dat", apt_file(c.version, rows)), 1) << c.version << c.row;
        ASSERT_EQ(vec_apt.size(), 1u);
        ASSERT_EQ(vec_apt[0].rwy.size(), 1u);
        const vec_rwy_struct& w = vec_apt[0].rwy[0];
        const std::string what = std::string(c.version) + " " + c.row;
        EXPECT_EQ(w.surf_tex, c.tex) << what;
        EXPECT_EQ(w.code, c.code) << what;
        EXPECT_EQ(w.shoulder, c.shoulder) << what;
        EXPECT_EQ(w.markings, c.markings) << what;
        // Exact comparison is fine here because 0, 0.25, 0.5 and 1 have exact float values.
        EXPECT_EQ(w.roughness, c.rough) << what;
        EXPECT_EQ(w.dis_left, c.dis_left) << what;
        EXPECT_FLOAT_EQ(w.len, 5000 * ft) << what;
        EXPECT_FLOAT_EQ(w.width, 100 * ft) << what;
        EXPECT_FLOAT_EQ(vec_apt[0].h, 1000 * ft) << what;
        // The simulator turns the leading hyphen of the name into a space; the other programs must
        // keep it, since the editor writes the name back.
        EXPECT_EQ(vec_apt[0].apt_name, sim ? " Test field" : "-Test field") << what;
    }
}

// Reads two airports that together use the row codes 1, 10, 14, 15, 16, 18, 19 and 50 to 56. The
// text mixes in blank lines, leading spaces and CRLF endings, none of which may disturb the fields
// or add a row.
TEST(AptFile, AirportRecordWithEveryRow)
{
    NavFolder f;
    const std::string rows =
        "\n"
        " 1  1159 1 1 KSBD San Bernardino Intl\n"
        "10  34.095400 -117.234900 06x  70.000 10001 1000.0250  200.0200  200 358243 2 1 3 0.25 1\r\n"
        "\r\n"
        "10  34.097700 -117.232500 xxx  70.000  9000    0.0000    0.0000   75   1001 10 0 0 0.25 0\n"
        "10  34.097700 -117.232500 xxx  70.000  9000    0.0000    0.0000   75   1001 10 0 0 0.25 0\n"
        "15  34.093300 -117.237400 -90 Ramp 1\n"
        "15  34.093000 -117.236100 720 Ramp 2\n"
        "15  34.093000 -117.236100 360 Ramp 3\n"
        "19  34.092100 -117.246100 1 Windsock\n"
        "14  34.093800 -117.240000  90 1 Tower Viewpoint\n"
        "18  34.092800 -117.244000 2 Rotating Beacon\n"
        "50 12735 ATIS\n51 12295 UNICOM\n52 12140 CLNC\n53 12190 GND\n54 12465 TWR\n55 12640 APP\n56 12641 DEP\n"
        "16 0 0 0 KSBDX Seaplane base sharing the key\n"
        "10 33 -118 09x 95 4000 0 0 300 0 13 0 0 0.9 0\n";
    ASSERT_EQ(read_file(f, 0, "apt.dat", apt_file("715", rows)), 1);
    ASSERT_EQ(vec_apt.size(), 2u);
    const vec_apt_struct& a = vec_apt[0];
    EXPECT_EQ(a.apt_type, 1);
    EXPECT_STREQ(a.apt_id, "KSBD");
    EXPECT_EQ(a.apt_name, "San Bernardino Intl");
    EXPECT_EQ(a.atc_twr, 1);
    EXPECT_EQ(a.def_bld, 1);
    // Three rows remain although the last two are identical: the duplicate check, which is fatal
    // for numbered runways, passes over the designator xxx.
    ASSERT_EQ(a.rwy.size(), 3u) << "two xxx segments are no duplicates";
    EXPECT_STREQ(a.rwy[0].num_str, "06x");
    // No ft factor here, even in the simulator: the number packs two values around its decimal
    // point, and scaling it would mix them. The field has to be a double, as a float could not
    // equal 1000.0250.
    EXPECT_EQ(a.rwy[0].disp, 1000.0250) << "packed pairs kept exactly";
    EXPECT_EQ(a.rwy[0].blast, 200.0200);
    EXPECT_EQ(a.rwy[0].geo_ind, 0);
    EXPECT_FLOAT_EQ(a.rwy[0].psi_true, 70.0f);
    EXPECT_FLOAT_EQ(a.rwy[0].lat, 34.0954f);
    // Surface 10 from the row's own column, turned into its texture number.
    EXPECT_EQ(a.rwy[1].surf_tex, 154);
    ASSERT_EQ(a.sta.size(), 3u);
    // Headings are brought into one turn: -90 becomes 270 and 720 becomes 360, while 360 stays 360
    // and is not turned into 0.
    EXPECT_EQ(a.sta[0].psi, 270.0f);
    EXPECT_EQ(a.sta[1].psi, 360.0f);
    EXPECT_EQ(a.sta[2].psi, 360.0f);
    EXPECT_EQ(a.sta[0].sta_name, "Ramp 1");
    ASSERT_EQ(a.soc.size(), 1u);
    EXPECT_EQ(a.soc[0].lit, 1);
    EXPECT_EQ(a.twr_vis, 1);
    EXPECT_FLOAT_EQ(a.twr_hgt, 90 * ft);
    EXPECT_EQ(a.has_twr, 1);
    EXPECT_EQ(a.bcn_typ, 2);
    EXPECT_EQ(a.has_bcn, 1);
    // Listed in the order of row codes 50 to 56. Approach and departure differ by one, 12640 and
    // 12641, so a mix-up of the two would show.
    const int freq[7] = {a.int_AWOS, a.int_unicom, a.int_clearance, a.int_ground, a.int_tower, a.int_approach,
                         a.int_departure};
    const int want[7] = {12735, 12295, 12140, 12190, 12465, 12640, 12641};
    for (int k = 0; k < 7; k++) EXPECT_EQ(freq[k], want[k]) << k;
    EXPECT_EQ(a.str_departure, "DEP");
    EXPECT_EQ(a.str_AWOS, "ATIS");

    const vec_apt_struct& b = vec_apt[1];
    EXPECT_EQ(b.apt_type, 16);
    EXPECT_STREQ(b.apt_id, "KSBDX");
    EXPECT_EQ(b.rwy[0].surf_tex, 177);
    // The simulator gives a start to an airport without one; the others keep the file's.
    EXPECT_EQ(b.sta.size(), sim ? 1u : 0u);
    // The start supplied lies at latitude 33, the same as that airport's one runway.
    if (sim) {
        EXPECT_EQ(b.sta[0].sta_name, "Default");
        EXPECT_EQ(b.sta[0].lat, 33.0f);
    }
    // Both share a key: the first one read is the one it finds.
    EXPECT_EQ(APT_find("KSBD"), 0);
    // Index 0 and not 1, because the key is made from the first four characters and KSBDX
    // therefore looks like KSBD.
    EXPECT_EQ(APT_find("KSBDX"), 0);
    EXPECT_EQ(APT_find("KXXX"), -1);
    // After a read this is 1 although two airports were loaded; it becomes a count once a file has
    // been written.
    EXPECT_EQ(apt_wrl, 1);
    EXPECT_EQ(copyright_apt, "Header text of the fixture");
}

// APT_key copies up to four characters into a 32-bit number and fills the rest with zeros.
// Identifiers that differ from the fifth character on therefore share a key, while a shorter one
// such as L35 still differs from L35X.
TEST(AptFile, KeysPackFourZeroPaddedBytes)
{
    EXPECT_EQ(APT_key("KSBD"), APT_key("KSBDXY"));
    EXPECT_EQ(APT_key("L35"), APT_key(std::string("L35\0\0", 5).c_str()));
    EXPECT_NE(APT_key("L35"), APT_key("L35X"));
    // The expected number is built with memcpy, so the comparison holds in either byte order.
    unsigned char k[4] = {'L', '3', '5', 0};
    uint32_t v;
    memcpy(&v, k, 4);
    EXPECT_EQ(APT_key("L35"), v);
    EXPECT_EQ(APT_key(""), 0u);
}

TEST(AptFile, SurfaceCodesAndTexturesBothWays)
{
    // Indexed by surface code. Entry 0 repeats the texture of code 1, which is why the loop starts
    // at 1: going back from 162 gives 1, never 0.
    const int tex[14] = {162, 162, 163, 164, 165, 166, 168, 169, 170, 171, 154, 155, 167, 177};
    for (int code = 1; code <= 13; code++) {
        EXPECT_EQ(tex_with_code(code), tex[code]) << code;
        EXPECT_EQ(code_with_tex(tex[code]), code) << code;
    }
    // Codes outside 1 to 13 fall back to the texture of code 1, whereas a texture outside the
    // table goes back to code 0.
    EXPECT_EQ(tex_with_code(0), 162);
    EXPECT_EQ(tex_with_code(14), 162);
    EXPECT_EQ(tex_with_code(-3), 162);
    EXPECT_EQ(code_with_tex(0), 0) << "the old files' unknown surface";
    EXPECT_EQ(code_with_tex(49), 0);
}

TEST(AptFile, DuplicateRunwaysFrom702On)
{
    NavFolder f;
    const std::string rows = "1 0 0 0 KDUP Duplicates\n10 34 -117 09L 90 5000 0 0 100 0 1 0 0 0 0\n"
                             "10 34 -117 09L 90 5000 0 0 100 0 1 0 0 0 0\n";
    // The 701 layout ends after the shoulder column, so the same pair of runways needs shorter
    // rows than the 715 text above.
    const std::string old = "1 0 0 0 KDUP Duplicates\n10 34 -117 09L 90 5000 0 0 100 0 1\n"
                            "10 34 -117 09L 90 5000 0 0 100 0 1\n";
    EXPECT_EQ(read_file(f, 0, "apt.dat", apt_file("701", old)), 1);
    EXPECT_EQ(vec_apt[0].rwy.size(), 2u) << "old files are not checked";
    // The read happens in a child process, so its exit leaves this process and its list alone. The
    // pattern is matched against the child's stderr, hence the call that dumps the error log at
    // exit.
    EXPECT_EXIT({
        TIN_dump_error_log_at_exit();
        read_file(f, 0, "apt.dat", apt_file("715", rows));
    }, ::testing::ExitedWithCode(1), "Oops!\nI found duplicate runways at the following airport:\nDuplicates\n"
                                     "You better delete the dup runways!");
}

// Each fault in the planet's file must end the program with code 1 and a message that lets the
// user find the place. Runways under one foot wide or long are fatal in the simulator alone; the
// other programs load them so that they can be edited.
TEST(AptFile, FatalFormatFaultsOfThePlanetFile)
{
    NavFolder f;
    // An empty file text stands for a file that does not exist. The want text is a regular
    // expression.
    struct C { const char* what; std::string file; const char* want; bool sim_only; };
    const std::string r = "10 34 -117 09L 90 5000 0 0 100 0 1 0 0 0 0\n";
    const C cases[] = {
        {"missing", "", "I am unable to access the airport data file!\nThe path I am looking at is as follows:\n", false},
        {"wrong version", "I\n810 New\n1 0 0 0 KA A\n" + r + "99\n", "I am unable to access the airport data file!", false},
        {"no airport", apt_file("715", "\n\n"), "I am unable to access the airport data file!", false},
        {"rows before the first airport", apt_file("715", r + "1 0 0 0 KA A\n" + r),
         "The airport data file has rows before its first airport!\nThe path I am looking at is as follows:\n"
         "[^\n]*apt.dat", false},
        {"no runways", apt_file("715", "1 0 0 0 KA First\n1 0 0 0 KB Second\n" + r),
         "Airport found with no runways!\nIntolerable!\nIt is:\nFirst\n", false},
        {"last airport without runways", apt_file("715", "1 0 0 0 KA First\n" + r + "1 0 0 0 KB Last\n"),
         "Airport found with no runways!\nIntolerable!\nIt is:\nLast\n", false},
        {"narrow", apt_file("715", "1 0 0 0 KA Narrow\n10 34 -117 09L 90 5000 0 0 0.5 0 1 0 0 0 0\n"),
         "The apt data file has a runway width  of less than 1 foot!\nNOT ACCEPTABLE!\nFix this airport!\nNarrow\n", true},
        {"short", apt_file("715", "1 0 0 0 KA Short\n10 34 -117 09L 90 0.9 0 0 100 0 1 0 0 0 0\n"),
         "The apt data file has a runway length of less than 1 foot!\nNOT ACCEPTABLE!\nFix this airport!\nShort\n", true},
    };
    for (const C& c : cases) {
        if (c.sim_only && !sim) {
            EXPECT_EQ(read_file(f, 0, "apt.dat", c.file), 1) << c.what << ": the editor keeps it";
            continue;
        }
        // Takes away an apt.dat that an earlier step may have left, so that the child really finds
        // nothing at the path.
        if (c.file.empty()) std::remove((f.root + "/apt.dat").c_str());
        EXPECT_EXIT({
            TIN_dump_error_log_at_exit();
            char p[500];
            snprintf(p, sizeof p, "%s/apt.dat", f.root.c_str());
            if (!c.file.empty()) f.write("apt.dat", c.file);
            IO_apt(0, p);
        }, ::testing::ExitedWithCode(1), c.want) << c.what;
    }
}

// A package must be taken whole or not at all. Rows read before the fault have to disappear from
// both vec_apt and apt_hash, or a lookup could return an index past the end of the list.
TEST(AptFile, PackageFaultsRefuseThePackageAndKeepTheList)
{
    NavFolder f;
    ASSERT_EQ(read_file(f, 0, "apt.dat", apt_file("715", "1 0 0 0 KA Planet\n10 34 -117 09L 90 5000 0 0 100 0 1 0 0 0 0\n")), 1);
    const std::string r = "10 34 -117 09L 90 5000 0 0 100 0 1 0 0 0 0\n";
    struct C { const char* what; std::string file; bool logged; };
    // A missing file or another version is passed over without a log entry. Faults in the rows of
    // a 715 file are logged, because the user has something to repair.
    const C cases[] = {
        {"missing", "", false},
        {"other version", "I\n640 Airways\n1 0 0 0 KP P\n" + r + "99\n", false},
        {"rows before the first airport", apt_file("715", r + "1 0 0 0 KP P\n" + r), true},
        {"no runways", apt_file("715", "1 0 0 0 KP P\n" + r + "1 0 0 0 KQ Q\n"), true},
        {"duplicates", apt_file("715", "1 0 0 0 KP P\n" + r + r), true},
    };
    for (const C& c : cases) {
        char p[500];
        snprintf(p, sizeof p, "%s/pkg/apt.dat", f.root.c_str());
        if (c.file.empty()) std::remove(p);
        else f.write("pkg/apt.dat", c.file);
        // The log grows over the cases, so a new entry is recognised by the size before and after
        // the call.
        const size_t logged_before = f.errors().size();
        EXPECT_EQ(IO_apt(2, p), 0) << c.what;
        EXPECT_EQ(f.errors().size() > logged_before, c.logged) << c.what;
        ASSERT_EQ(vec_apt.size(), 1u) << c.what;
        EXPECT_STREQ(vec_apt[0].apt_id, "KA");
        // KP was already read when some of these faults came up, so this shows that its key was
        // withdrawn too.
        EXPECT_EQ(apt_hash.size(), 1u) << c.what;
        EXPECT_EQ(APT_find("KP"), -1) << c.what;
        EXPECT_EQ(copyright_apt, "Header text of the fixture") << c.what << ": the planet file's text stays";
    }
    // A sound package is appended, an identifier already there included.
    f.write("pkg/apt.dat", "I\n715 Package text\n1 0 0 0 KA Again\n" + r + "1 0 0 0 KP New\n" + r + "99\n");
    char p[500];
    snprintf(p, sizeof p, "%s/pkg/apt.dat", f.root.c_str());
    ASSERT_EQ(IO_apt(2, p), 1);
    // Three entries: the planet's KA, the package's KA and KP at index 2. Appending does not
    // replace or merge.
    ASSERT_EQ(vec_apt.size(), 3u);
    EXPECT_EQ(APT_find("KA"), 0) << "the earlier airport until the merge";
    EXPECT_EQ(APT_find("KP"), 2);
    EXPECT_EQ(copyright_apt, "Header text of the fixture");
    // A mode the function does not know gives 0, even for a sound file.
    EXPECT_EQ(IO_apt(5, p), 0);
}

// A runway 1e9 ft long and 1 ft wide was taken and ended the simulator in the strip builder.
TEST(AptFile, RunwaysOfAbsurdSizeOrPlaceAreRefusedNamingFileAndAirport)
{
    NavFolder f;
    ASSERT_EQ(read_file(f, 0, "apt.dat", apt_file("715", "1 0 0 0 KA Planet\n10 34 -117 09L 90 5000 0 0 100 0 1 0 0 0 0\n")), 1);
    struct C { const char* what; const char* row; const char* why; };   // why nullptr: taken
    // Values exactly at a bound are taken: 60000 by 30 is 2,000 widths, while 10000 by 4.99 is
    // about 2,004. Pads are packed pairs whose whole part is held to 60,000, so 60000.9999 passes
    // and 60001.0000 does not. Pads count towards the proportion as well: 5000 by 30 alone is only
    // about 167 widths, yet the last case is refused.
    const C cases[] = {
        {"a billion feet by one", "34 -117 09L 90 1000000000 0 0 1", "longer than 60,000 feet"},
        {"just past the length bound", "34 -117 09L 90 60001 0 0 100", "longer than 60,000 feet"},
        {"at the length bound and 2,000 widths", "34 -117 09L 90 60000 0 0 30", nullptr},
        {"past 2,000 widths", "34 -117 09L 90 10000 0 0 4.99", "more than 2,000 times as long as it is wide"},
        {"wider than the bound", "34 -117 09L 90 5000 0 0 60001", "wider than 60,000 feet"},
        {"north of the pole", "90.5 -117 09L 90 5000 0 0 100", "not on the globe"},
        {"west of the date line", "34 -180.5 09L 90 5000 0 0 100", "not on the globe"},
        {"on the date line at the pole", "-90 180 09L 90 5000 0 0 100", nullptr},
        {"a blast pad past the bound", "34 -117 09L 90 5000 0 60001.0000 100", "blast pad or displaced threshold"},
        {"a displaced threshold past the bound", "34 -117 09L 90 5000 1000000000.0 0 100",
         "blast pad or displaced threshold"},
        {"both ends' pads at their bounds", "34 -117 09L 90 5000 60000.9999 60000.9999 100", nullptr},
        {"pads past 2,000 widths", "34 -117 09L 90 5000 0 60000.9999 30", "more than 2,000 times as long"},
    };
    char p[500];
    snprintf(p, sizeof p, "%s/pkg/apt.dat", f.root.c_str());
    for (const C& c : cases) {
        f.write("pkg/apt.dat", apt_file("715", std::string("1 0 0 0 KBIG Big field\n10 ") + c.row + " 0 1 0 0 0 0\n"));
        // Drops the airport an accepted case has appended, so each case starts from the planet's
        // single one. The hash must be rebuilt after the cut, as it would still hold the key of
        // the removed entry.
        vec_apt.resize(1);
        APT_rebuild_hash();
        const size_t logged_before = f.errors().size();
        const int taken = IO_apt(2, p);
        // Outside the simulator even the absurd rows are taken, so they can be opened and
        // corrected.
        if (!sim || !c.why) {
            EXPECT_EQ(taken, 1) << c.what;
            continue;
        }
        EXPECT_EQ(taken, 0) << c.what;
        EXPECT_EQ(vec_apt.size(), 1u) << c.what;
        // Looks just at the text added by this case; an earlier case's message with the same
        // wording would otherwise satisfy the search.
        const std::string log = f.errors().substr(logged_before);
        EXPECT_NE(log.find(c.why), std::string::npos) << c.what << "\n" << log;
        EXPECT_NE(log.find(std::string("The file is: ") + p), std::string::npos) << c.what << "\n" << log;
        EXPECT_NE(log.find("KBIG Big field"), std::string::npos) << c.what << "\n" << log;
    }
    if (!sim) return;
    // In the planet's own file the same runway ends the start with the same message.
    EXPECT_EXIT({
        TIN_dump_error_log_at_exit();
        read_file(f, 0, "apt.dat", apt_file("715", "1 0 0 0 KBIG Big field\n10 34 -117 09L 90 1000000000 0 0 1 0 1 0 0 0 0\n"));
    }, ::testing::ExitedWithCode(1), "longer than 60,000 feet!\nThe file is: [^\n]*apt.dat\nFix this airport:\nKBIG Big field");

    // Values no file can spell, as a plug-in or an edit in memory may leave them.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // A plausible runway in metres, about 33 widths long. Its untouched fields are zero, so each
    // copy below is faulty in one field alone.
    vec_rwy_struct ok{};
    ok.lat = 34.0f;
    ok.lon = -117.0f;
    ok.len = 1500.0f;
    ok.width = 45.0f;
    EXPECT_EQ(APT_runway_fault(ok), nullptr);
    // Ordinary comparisons with a NaN are false, so a check that merely asks whether a value is
    // past its bound would let it through. The fault test has to refuse it explicitly.
    for (int k = 0; k < 6; k++) {
        vec_rwy_struct w = ok;
        if (k == 0) w.lat = nan;
        if (k == 1) w.lon = inf;
        if (k == 2) w.len = nan;
        if (k == 3) w.width = nan;
        if (k == 4) w.blast = (double)inf;
        if (k == 5) w.disp = (double)nan;
        EXPECT_NE(APT_runway_fault(w), nullptr) << k;
    }
}

TEST(AptFile, EditorWritesBackWhatItRead)
{
    NavFolder f;
    // Canonical rows as the writer lays them out: a read and a write give the same bytes
    // in the editor. The tower near the equator and the beacon near the prime meridian
    // are written because the file had them.
    const std::string file =
        "I\n715 Header text, kept\n"
        "\n"
        " 1   1159 1 1 KSBD San Bernardino Intl\n"
        "10   34.095402  -117.234901 06x  70.000 10001 1000.0250  200.0200  200   358243  2 1 3 0.25 1\n"
        "10   34.097698  -117.232498 xxx  70.000  9000    0.0000    0.0000   75     1001 10 0 0 0.25 0\n"
        "15   34.093300  -117.237396 340.00 Ramp 1 General aviation\n"
        "19   34.092098  -117.246101 1 Windsock\n"
        "14    0.005000     0.004000  90 1 Tower Viewpoint\n"
        "18   34.092800     0.002000 1 Rotating Beacon\n"
        "50 12735 ATIS\n"
        "56 12640 SOCAL DEP\n"
        "\n"
        "16      0 0 0 CSP1 Avalon Bay Seaplane Base\n"
        "10   33.346401  -118.325104 09x  95.000  4000    0.0000    0.0000  300        0 13 0 0 0.90 0\n"
        "\n"
        "17   1335 0 0 CA18 Loma Linda Medical Center\n"
        "10   34.049198  -117.265404 H1x   0.000    60    0.0000    0.0000   60        0  7 0 0 0.10 0\n"
        "99\n";
    ASSERT_EQ(read_file(f, 0, "apt.dat", file), 1);
    char p[500];
    snprintf(p, sizeof p, "%s/out.dat", f.root.c_str());
    ASSERT_EQ(IO_apt(1, p), 1);
    // Three airports were read, and the write sets this to 3 where a read leaves 1.
    EXPECT_EQ(apt_wrl, 3) << "after a write, the number of airports";
    if constexpr (APP_IS_SIM) return;   // the simulator's values are metres: it never writes them
    EXPECT_EQ(f.read("out.dat"), file);
}

TEST(AptFile, LongIdentifiersAndDesignatorsAreCut)
{
    NavFolder f;
    const std::string rows = "1 0 0 0 KABCDE Six characters\n10 34 -117 09LR 90 5000 0 0 100 0 1 0 0 0 0\n";
    // An identifier keeps five characters and a designator three: KABCDE becomes KABCD and 09LR
    // becomes 09L. Neither is a reason to refuse the file.
    ASSERT_EQ(read_file(f, 0, "apt.dat", apt_file("715", rows)), 1);
    EXPECT_STREQ(vec_apt[0].apt_id, "KABCD");
    EXPECT_STREQ(vec_apt[0].rwy[0].num_str, "09L");
    // Cut to three, two designators that differ only in a fourth character are duplicates.
    EXPECT_EXIT({
        TIN_dump_error_log_at_exit();
        read_file(f, 0, "apt.dat", apt_file("715", rows + "10 34 -117 09LX 90 5000 0 0 100 0 1 0 0 0 0\n"));
    }, ::testing::ExitedWithCode(1), "Oops!");
}
