// Instrument spec files: the shipped set loads as described, an aircraft copy replaces
// its one file whole, bad copies fall back to the shared file, bad shared files end the
// program.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "panel/gauges/ins_specs.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"

namespace fs = std::filesystem;

// Every table, as one comparable copy.
struct tables {
    // The float tables lie end to end in the order snapshot() adds them: t_bot_tape from 0,
    // t_top_tape from 42, v_bot_tape from 84, v_top_tape from 126, then the scroll tables.
    // AnAircraftCopyChangesItsOwnRowOnly indexes by these offsets, so a new order there must be
    // followed in that test.
    std::vector<float> f;
    std::vector<int> i;
    // Exact comparison, value by value. A nan in a table equals nothing, not even itself, so one
    // that slipped through a load makes the copies differ.
    bool operator==(const tables&) const = default;
};

static tables snapshot()
{
    tables t;
    // A two-dimensional table is read as one run from its first element, row after row. The counts
    // are written out by hand, so a table that changes size needs its count here changed too.
    auto add = [&](const float* p, size_t n) { t.f.insert(t.f.end(), p, p + n); };
    add(&t_bot_tape[0][0], 42);
    add(&t_top_tape[0][0], 42);
    add(&v_bot_tape[0][0], 42);
    add(&v_top_tape[0][0], 42);
    add(&s_lft_scroll[0][0], 195);
    add(&s_rgt_scroll[0][0], 195);
    add(&t_bot_scroll[0][0], 195);
    add(&t_top_scroll[0][0], 195);
    add(sma_tic_scroll, 15);
    add(scale_scroll, 15);
    add(cus_dat_1, 587);
    add(cus_dat_2, 587);
    add(cus_dat_3, 587);
    add(cus_dat_4, 587);
    t.i.insert(t.i.end(), big_tic_scroll, big_tic_scroll + 15);
    t.i.insert(t.i.end(), num_mod_scroll, num_mod_scroll + 15);
    return t;
}

// Zeroes the same tables that snapshot() copies, so a value left by an earlier load cannot pass
// for one just read. The sizeof works because these are arrays; on a pointer it would clear a few
// bytes only.
static void clear_tables()
{
    memset(t_bot_tape, 0, sizeof t_bot_tape);
    memset(t_top_tape, 0, sizeof t_top_tape);
    memset(v_bot_tape, 0, sizeof v_bot_tape);
    memset(v_top_tape, 0, sizeof v_top_tape);
    memset(s_lft_scroll, 0, sizeof s_lft_scroll);
    memset(s_rgt_scroll, 0, sizeof s_rgt_scroll);
    memset(t_bot_scroll, 0, sizeof t_bot_scroll);
    memset(t_top_scroll, 0, sizeof t_top_scroll);
    memset(sma_tic_scroll, 0, sizeof sma_tic_scroll);
    memset(big_tic_scroll, 0, sizeof big_tic_scroll);
    memset(num_mod_scroll, 0, sizeof num_mod_scroll);
    memset(scale_scroll, 0, sizeof scale_scroll);
    memset(cus_dat_1, 0, sizeof cus_dat_1);
    memset(cus_dat_2, 0, sizeof cus_dat_2);
    memset(cus_dat_3, 0, sizeof cus_dat_3);
    memset(cus_dat_4, 0, sizeof cus_dat_4);
}

// Spec paths and the aircraft's path separate folders with colons, the file system with slashes.
// The argument is a copy, so the caller's text keeps its colons.
static std::string slash(std::string p)
{
    for (char& c : p)
        if (c == ':') c = '/';
    return p;
}

// Binary mode keeps CR LF ends as they are, so a file read here and written back by shared() is
// unchanged. A file that can't be opened gives an empty string.
static std::string read_all(const std::string& p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A private application folder: the shipped spec files as the shared set, and an
// aircraft in a folder whose name is longer than the aircraft file's.
struct SpecFolder : testing::Test {
    // Both are absolute, and app ends in a slash, so further parts are appended to it directly.
    std::string root, app;
    void SetUp() override
    {
        // The fast style forks the child from the running test, so it inherits the paths and files
        // set up here. The threadsafe style would run the test again from the start, with another
        // temporary folder, and fatal_load() would read a log the child never wrote.
        GTEST_FLAG_SET(death_test_style, "fast");
        // An array, not a pointer to a literal, because mkdtemp writes the folder's real name over
        // the six X's.
        char tmpl[] = "/tmp/aerodeck-specs-XXXXXX";
        root = mkdtemp(tmpl);
        app = root + "/app/";
        const fs::path from = fs::path(SV_APP_DIR) / "Resources" / "bitmaps" / "cockpit";
        for (const auto& e : fs::recursive_directory_iterator(from))
            if (e.is_regular_file() && e.path().extension() == ".txt") {
                // The path relative to the source folder keeps each file in its subfolder. The
                // folders are made first, since copy_file does not create them.
                const fs::path to = fs::path(app) / "Resources" / "bitmaps" / "cockpit" / fs::relative(e.path(), from);
                fs::create_directories(to.parent_path());
                fs::copy_file(e.path(), to);
            }
        // The aircraft starts with no cockpit folder, so the shared files count until a test calls
        // copy() or writes one itself.
        fs::create_directories(app + "Aircraft/Trainers and tourers/Tiny");
        snprintf(app_path, sizeof app_path, "%s", app.c_str());
        snprintf(bmp_path, sizeof bmp_path, "%sResources:bitmaps:", app.c_str());
        snprintf(veh[0].path, sizeof veh[0].path, "%sAircraft:Trainers and tourers:Tiny:T.acf", app.c_str());
        snprintf(veh[0].name, sizeof veh[0].name, "T.acf");
        // The log is moved to the private folder. Closing a stream that has no file open sets its
        // fail state, which clear() removes.
        xer.close();
        xer.clear();
        xer.open(root + "/Error.out", std::ios::out | std::ios::trunc);
        clear_tables();
    }
    // These globals outlive the fixture, so they are emptied for whatever test runs next in the
    // same program. The log is closed before its folder goes, and the error code keeps a failed
    // removal from throwing.
    void TearDown() override
    {
        xer.close();
        xer.clear();
        app_path[0] = 0;
        bmp_path[0] = 0;
        memset(veh[0].path, 0, sizeof veh[0].path);
        memset(veh[0].name, 0, sizeof veh[0].name);
        clear_tables();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Writes the aircraft's own version of a spec file, making its folders as needed:
    // "cockpit:standard six:airspeed:ASI_linear.txt" lands in Tiny/cockpit/standard six/airspeed.
    // The stream is a temporary, so the file is complete and closed before the next statement
    // loads it.
    void copy(const char* sub, const std::string& text) const
    {
        const std::string p = app + "Aircraft/Trainers and tourers/Tiny/" + slash(sub);
        fs::create_directories(fs::path(p).parent_path());
        fs::remove(p);   // replaced: it may be linked to the build's folder
        std::ofstream(p, std::ios::binary) << text;
    }
    // Replaces a shared spec file. Its folder must exist already, as it does for any shipped file
    // that SetUp() copied.
    void shared(const char* sub, const std::string& text) const
    {
        fs::remove(app + "Resources/bitmaps/" + slash(sub));
        std::ofstream(app + "Resources/bitmaps/" + slash(sub), std::ios::binary) << text;
    }
    std::string log()
    {
        // Lines may still sit in the stream's buffer; without the flush the file could read back
        // short.
        xer.flush();
        return read_all(root + "/Error.out");
    }
    // what a load with only the shared files gives
    tables shared_load()
    {
        const std::string keep = veh[0].path;
        // No such folder is made, so a load finds no copies there even if Tiny holds some. The
        // real path is put back afterwards and the tables are left zeroed, ready for the load
        // under test.
        snprintf(veh[0].path, sizeof veh[0].path, "%sAircraft:Elsewhere:T.acf", app.c_str());
        clear_tables();
        init_tapes_specs();
        const tables t = snapshot();
        snprintf(veh[0].path, sizeof veh[0].path, "%s", keep.c_str());
        clear_tables();
        return t;
    }
    // Error.out of a load that must end the program
    std::string fatal_load()
    {
        const std::string out = root + "/Error.out";
        // The block runs in a child process, which must exit with code 1; the empty pattern
        // accepts any stderr text. The child reopens the log empty, so it holds this load's lines
        // alone, and the parent's tables stay as they were.
        EXPECT_EXIT(
            {
                xer.close();
                xer.open(out, std::ios::out | std::ios::trunc);
                init_tapes_specs();
            },
            testing::ExitedWithCode(1), "");
        return read_all(out);
    }
};

// The same text serves both places: under Resources/bitmaps it names the shared file, under the
// aircraft's folder the copy.
static const char* const ASI = "cockpit:standard six:airspeed:ASI_linear.txt";
static const char* const ALT_GA = "cockpit:standard six:altimeters:alt_GA.txt";
static const char* const HDG = "cockpit:autopilot:autopilot select:ott_disp_HDG.txt";
static const char* const EL_ALT = "cockpit:EFIS:EFIS elements primary:el_altitude.txt";

// The numbers the descriptions give each spec file, read the way a person reads them.
static std::map<std::string, std::vector<std::vector<double>>> described()
{
    std::map<std::string, std::vector<std::vector<double>>> out;
    for (const auto& e : fs::directory_iterator(fs::path(SV_SOURCE_DIR) / "resources" / "instruments")) {
        if (e.path().extension() != ".txt") continue;
        std::ifstream f(e.path());
        std::string line, cur;
        while (std::getline(f, line)) {
            // Drops a trailing comment. Without a '#', find gives npos and substr keeps the whole
            // line.
            line = line.substr(0, line.find('#'));
            std::istringstream in(line);
            std::string key;
            in >> key;
            if (key == "spec") {
                // The path is the rest of the line, not one word, because folder names such as
                // "standard six" hold spaces. Leading spaces, trailing spaces and a CR are trimmed
                // so that it equals the sub_path it is looked up by.
                std::getline(in, cur);
                cur = cur.substr(cur.find_first_not_of(' '));
                cur = cur.substr(0, cur.find_last_not_of(" \r") + 1);
                // Makes the entry even if no row follows, so a described file without rows still
                // counts in the final total.
                out[cur];
            } else if (key == "row") {
                std::vector<double> r;
                double v;
                while (in >> v) r.push_back(v);
                // A row belongs to the last spec line above it in the same file.
                out[cur].push_back(r);
            }
        }
    }
    return out;
}

TEST_F(SpecFolder, ShippedFilesLoadIntoTheTablesTheDescriptionsGive)
{
    init_tapes_specs();
    EXPECT_EQ(log(), "");
    const auto desc = described();
    int checked = 0;
    for (const ins_spec_file& f : ins_spec_files) {
        // A file without a description gets just the checks that need no numbers: unequal tape
        // ends and a positive tick spacing.
        const auto d = desc.find(f.sub_path);
        const int k = f.index;
        if (f.kind == INS_SPEC_TAPE) {
            for (int j = 0; j < f.lines; j++) {
                // A tape's scale divides by the difference of these two values, so equal ones
                // would have no scale.
                EXPECT_NE(v_bot_tape[k][j], v_top_tape[k][j]) << f.sub_path;
                if (d == desc.end()) continue;
                // at() throws when the description has fewer rows than the file has data lines,
                // which fails the test rather than reading past the end.
                const auto& r = d->second.at((size_t)j);
                EXPECT_FLOAT_EQ(t_bot_tape[k][j], (float)r[0]) << f.sub_path;
                EXPECT_FLOAT_EQ(t_top_tape[k][j], (float)r[1]) << f.sub_path;
                EXPECT_FLOAT_EQ(v_bot_tape[k][j], (float)r[2]) << f.sub_path;
                EXPECT_FLOAT_EQ(v_top_tape[k][j], (float)r[3]) << f.sub_path;
            }
        } else if (f.kind == INS_SPEC_DRUM) {
            if (ins_spec_has_ticks(k)) {
                EXPECT_GT(sma_tic_scroll[k], 0.0f) << f.sub_path;
            }
            if (d == desc.end()) continue;
            for (int i = 0; i < f.lines; i++) {
                const auto& r = d->second.at((size_t)i);
                EXPECT_FLOAT_EQ(s_lft_scroll[k][i], (float)r[0]) << f.sub_path;
                EXPECT_FLOAT_EQ(s_rgt_scroll[k][i], (float)r[1]) << f.sub_path;
                EXPECT_FLOAT_EQ(t_bot_scroll[k][i], (float)r[2]) << f.sub_path;
                EXPECT_FLOAT_EQ(t_top_scroll[k][i], (float)r[3]) << f.sub_path;
            }
        } else {
            // The remaining kind holds two numbers a line: the first line fills cus_dat_1 and
            // cus_dat_2, a second one, where due, cus_dat_3 and cus_dat_4.
            if (d == desc.end()) continue;
            const auto& r = d->second;
            EXPECT_FLOAT_EQ(cus_dat_1[k], (float)r.at(0)[0]) << f.sub_path;
            EXPECT_FLOAT_EQ(cus_dat_2[k], (float)r.at(0)[1]) << f.sub_path;
            if (f.lines == 2) {
                EXPECT_FLOAT_EQ(cus_dat_3[k], (float)r.at(1)[0]) << f.sub_path;
                EXPECT_FLOAT_EQ(cus_dat_4[k], (float)r.at(1)[1]) << f.sub_path;
            }
        }
        if (d != desc.end()) checked++;
    }
    // Matches are counted from the program's list, so a description whose path is misspelt or not
    // in that list leaves the count short.
    EXPECT_EQ(checked, (int)desc.size()) << "a described spec file that is not one of the 88";
}

TEST_F(SpecFolder, AnAircraftCopyChangesItsOwnRowOnly)
{
    const tables base = shared_load();
    // a comment after the four numbers, and CR LF line ends
    copy(ASI, "I\r\n740 version\r\nour own tape\r\n12.5 300 40 200 knots, from the artist\r\n");
    init_tapes_specs();
    EXPECT_EQ(log(), "");
    EXPECT_FLOAT_EQ(t_bot_tape[1][0], 12.5f);
    EXPECT_FLOAT_EQ(t_top_tape[1][0], 300.0f);
    EXPECT_FLOAT_EQ(v_bot_tape[1][0], 40.0f);
    EXPECT_FLOAT_EQ(v_top_tape[1][0], 200.0f);
    // The four changed numbers are set back to the shared ones, then everything is compared at
    // once. With two columns a row, row 1 starts at 2, so v_bot_tape[1][0] is entry 84 + 2 = 86.
    t_bot_tape[1][0] = base.f[1 * 2];
    t_top_tape[1][0] = base.f[42 + 1 * 2];
    v_bot_tape[1][0] = base.f[84 + 1 * 2];
    v_top_tape[1][0] = base.f[126 + 1 * 2];
    EXPECT_TRUE(snapshot() == base) << "another entry moved";
}

TEST_F(SpecFolder, BadCopiesFallBackToTheSharedFile)
{
    // Three good header lines, so that in the cases built on it the data alone is at fault.
    const std::string head = "I\n740 version\ntitle\n";
    // A wrong header letter is passed over silently; the other cases must each leave one warning.
    struct { const char* sub; std::string text; bool warns; const char* what; } cases[] = {
        {ASI, "X\n740 version\ntitle\n1 2 3 4\n", false, "wrong header letter"},
        {ASI, "I\n741 version\ntitle\n1 2 3 4\n", true, "version 741"},
        {ASI, head + "1 2 3\n", true, "three numbers where four are due"},
        {ASI, head + "1 2 3\n4\n", true, "a short line does not borrow from the next"},
        {ASI, head + "1 2 nan 4\n", true, "nan"},
        {ASI, head + "1 2 1e999 4\n", true, "a number out of range"},
        {ASI, head + "1 2 50 50\n", true, "equal reference values"},
        {ASI, head + "1 two 3 4\n", true, "a word where a number is due"},
        {ASI, head, true, "no data line"},
        {ALT_GA, head + "1 2 950 1050\n", true, "row 6 with one line"},
        {EL_ALT, head + "1 2 3 4\n5 6 7 8\n9 10 11 12\n13 14 15 16\n0\n5\n10\n1\n", true, "spacing 0"},
        {EL_ALT, head + "1 2 3 4\n5 6 7 8\n9 10 11 12\n13 14 15 16\n-1\n5\n10\n1\n", true, "spacing -1"},
        {ASI, head + std::string(20 << 20, '7') + " 2 3 4\n", true, "a 20-MB line"},
    };
    const tables base = shared_load();
    for (const auto& c : cases) {
        copy(c.sub, c.text);
        // The log starts empty for each case, or the count of lines below would include earlier
        // warnings.
        xer.close();
        xer.open(root + "/Error.out", std::ios::out | std::ios::trunc);
        init_tapes_specs();
        EXPECT_TRUE(snapshot() == base) << c.what;
        const std::string l = log();
        if (c.warns) {
            // The log must name the file at fault; the part after the last slash is looked for,
            // here ASI_linear.txt.
            EXPECT_NE(l.find(slash(c.sub).substr(slash(c.sub).rfind('/') + 1)), std::string::npos) << c.what << ": " << l;
            EXPECT_EQ(std::count(l.begin(), l.end(), '\n'), 1) << c.what << ": one warning: " << l;
        } else {
            EXPECT_EQ(l, "") << c.what;
        }
        // Cases use different files, so a bad copy left behind would add its own warning to the
        // next case.
        fs::remove(app + "Aircraft/Trainers and tourers/Tiny/" + slash(c.sub));
    }
}

TEST_F(SpecFolder, ExtraLinesAreNeverReadAndASecondLoadRereads)
{
    // Three data lines are due here. The third gives 9 and 12 in column 2, and the words after it
    // would draw a warning if they were read.
    copy(HDG, "I\n740 version\nthree drums\n1 2 3 4\n5 6 7 8\n9 10 11 12\nnot numbers at all\n");
    init_tapes_specs();
    EXPECT_EQ(log(), "");
    EXPECT_FLOAT_EQ(s_lft_scroll[7][2], 9.0f);
    EXPECT_FLOAT_EQ(t_top_scroll[7][2], 12.0f);
    EXPECT_FLOAT_EQ(s_lft_scroll[7][3], 0.0f) << "the fourth line is never read";

    copy(ASI, "I\n740 version\nt\n1 2 3 4\n");
    init_tapes_specs();
    EXPECT_FLOAT_EQ(v_top_tape[1][0], 4.0f);
    // This copy opens with A instead of I; the load takes that header letter too.
    copy(ASI, "A\n740 version\nt\n1 2 3 9\n");
    init_tapes_specs();
    EXPECT_FLOAT_EQ(v_top_tape[1][0], 9.0f) << "the edited copy counts on the next load";
}

TEST_F(SpecFolder, BadSharedFilesEndTheProgram)
{
    struct { const char* sub; std::string text; const char* says; } cases[] = {
        {ASI, "", "Could not load instrument text file!"},   // written, then removed below
        {ASI, "X\n740 version\nt\n1 2 3 4\n", "Could not load instrument text file!"},
        {ASI, "I\n741 version\nt\n1 2 3 4\n", "wrong version"},
        {ALT_GA, "I\n740 version\nt\n1 2 950 1050\n", "File-scanning error!"},
        {EL_ALT, "I\n740 version\nt\n1 2 3 4\n5 6 7 8\n9 10 11 12\n13 14 15 16\n0\n5\n10\n1\n", "File-scanning error!"},
    };
    // The first case tests a missing file, so it is removed where the others are overwritten.
    bool first = true;
    for (const auto& c : cases) {
        const std::string p = app + "Resources/bitmaps/" + slash(c.sub);
        // The shipped text is kept and written back at the end of the round, so each case meets
        // one bad file among good ones.
        const std::string keep = read_all(p);
        if (first) fs::remove(p);
        else shared(c.sub, c.text);
        first = false;
        const std::string l = fatal_load();
        EXPECT_NE(l.find(c.says), std::string::npos) << c.text << ": " << l;
        EXPECT_NE(l.find(slash(c.sub).substr(slash(c.sub).rfind('/') + 1)), std::string::npos) << l;
        shared(c.sub, keep);
    }
}

TEST_F(SpecFolder, TheAircraftFolderEndsAtTheLastSeparator)
{
    // a folder name shorter than the file name: a cut by the name's length would miss it
    snprintf(veh[0].path, sizeof veh[0].path, "%sAircraft:Trainers and tourers:Tiny:A much longer name.acf", app.c_str());
    // No .acf file is written; the load works from the path's text alone.
    snprintf(veh[0].name, sizeof veh[0].name, "A much longer name.acf");
    copy(ASI, "I\n740 version\nt\n1 2 3 77\n");
    init_tapes_specs();
    EXPECT_FLOAT_EQ(v_top_tape[1][0], 77.0f);
}

TEST_F(SpecFolder, ACopyInAFolderOfOtherCaseStillCounts)
{
    // the load looks for copies only when the aircraft holds a cockpit folder: in any case
    const std::string p = app + "Aircraft/Trainers and tourers/Tiny/COCKPIT/Standard Six/airspeed/ASI_linear.txt";
    // Written by hand because copy() would make the folders in the usual case. COCKPIT and
    // Standard Six differ from the spec path in case, airspeed and the file name do not.
    fs::create_directories(fs::path(p).parent_path());
    fs::remove(p);
    std::ofstream(p, std::ios::binary) << "I\n740 version\nt\n1 2 3 55\n";
    init_tapes_specs();
    EXPECT_FLOAT_EQ(v_top_tape[1][0], 55.0f);
}
