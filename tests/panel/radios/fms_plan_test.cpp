// FMS plan files: the exact bytes of a saved plan, loads by words and numbers whatever
// the spacing, the cuts of long words, and damaged files that leave the plan and the
// file as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "panel/radios/fms_plan.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"

namespace fs = std::filesystem;

namespace {

// Holds only the first line of each alert; SetUp empties it, so a count belongs to one test.
std::vector<std::string> alerts;
void on_alert(const char* const lines[4], int, const char*, int) { alerts.push_back(lines[0]); }

// A writable copy of a path in a fixed buffer; anything past 499 characters is cut.
struct Path {
    char b[500];
    explicit Path(const std::string& s) { snprintf(b, sizeof b, "%s", s.c_str()); }
};

// Reads the bytes unconverted, so comparisons are exact. A file that cannot be opened gives an
// empty string.
std::string slurp(const std::string& p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void put(const std::string& p, const std::string& text)
{
    std::remove(p.c_str());   // replaced: it may be linked to the run's shared copy
    std::ofstream f(p, std::ios::binary);
    f << text;
}

// The kind is right-aligned in 6 columns and each coordinate in 14 with six decimals, while the
// identifier and altitude take only their own length. The exact-bytes test depends on every blank
// here.
const std::string empty_leg = "     0  ----  0      0.000000      0.000000\n";

// All 100 legs are written even when none is filled, after the two header lines and the two plan
// indices.
std::string empty_plan_file()
{
    std::string s = "I\n3 version\n     0\n     0\n";
    for (int i = 0; i < 100; i++) s += empty_leg;
    return s;
}

// Gives each test a directory of its own, a cleared nav and a hook that records alerts. The plan
// lives in the global nav, so a test that saves and reads back clears it in between; otherwise
// values left in memory could pass for loaded ones.
class FmsPlan : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char t[] = "/tmp/fms_plan_XXXXXX";
        ASSERT_NE(mkdtemp(t), nullptr);
        dir = t;
        nav = nav_struct{};
        alerts.clear();
        ALERT_set_hook(on_alert);
    }
    void TearDown() override
    {
        ALERT_set_hook(nullptr);
        fs::remove_all(dir);
    }
    std::string at(const char* name) const { return dir + "/" + name; }
    static std::string fixture() { return slurp(SV_SOURCE_DIR "/tests/panel/radios/data/ksbd_plan.fms"); }
    // a recognisable plan in memory
    static void mark_plan()
    {
        // Both indices are non-zero because a successful load sets them to 0, and every leg
        // differs from its neighbours, so a load that changes part of the plan before failing
        // shows up in plan_is_marked().
        nav.fms_next_index = 4;
        nav.fms_disp_index = 2;
        for (int i = 0; i < 100; i++) {
            nav.fms_type[i] = 13;
            snprintf(nav.fms_idstr[i], sizeof nav.fms_idstr[i], "M%d", i);
            snprintf(nav.fms_altstr[i], sizeof nav.fms_altstr[i], "%d", i);
            nav.fms_lat[i] = (float)i;
            nav.fms_lon[i] = -(float)i;
            nav.fms_index[i] = 1000 + i;
        }
    }
    static bool plan_is_marked()
    {
        if (nav.fms_next_index != 4 || nav.fms_disp_index != 2) return false;
        for (int i = 0; i < 100; i++) {
            char id[20];
            snprintf(id, sizeof id, "M%d", i);
            // Exact comparison of the floats holds because whole numbers this small are stored
            // without rounding.
            if (nav.fms_type[i] != 13 || strcmp(nav.fms_idstr[i], id) != 0 || nav.fms_lat[i] != (float)i ||
                nav.fms_index[i] != 1000 + i)
                return false;
        }
        return true;
    }
};

}  // namespace

TEST_F(FmsPlan, EmptyPlanHasItsExactBytesAndReadsBack)
{
    Path p(at("empty.fms"));
    ASSERT_EQ(FMS_plan_save(p.b), 1);
    EXPECT_EQ(slurp(at("empty.fms")), empty_plan_file());
    EXPECT_STREQ(nav.fms_idstr[7], "----") << "the written forms stay in memory";
    EXPECT_STREQ(nav.fms_altstr[7], "0");
    nav = nav_struct{};
    Path q(at("empty.fms"));
    ASSERT_EQ(FMS_plan_load(q.b), 1);
    EXPECT_STREQ(nav.fms_idstr[99], "----");
    EXPECT_STREQ(nav.fms_altstr[0], "0");
    // The save must leave no temporary file beside the finished one.
    EXPECT_FALSE(fs::exists(at("empty.fms.tmp")));
}

TEST_F(FmsPlan, BlanksBecomeUnderscoresAndStay)
{
    nav.fms_type[3] = 13;
    // Two blanks in a row show that each becomes its own underscore. Left as blanks, they would
    // split the identifier into two words on loading and shift the fields after it.
    snprintf(nav.fms_idstr[3], sizeof nav.fms_idstr[3], "%s", "AB  CD");
    nav.fms_lat[3] = 47.5f;
    nav.fms_lon[3] = -122.375f;
    Path p(at("u.fms"));
    ASSERT_EQ(FMS_plan_save(p.b), 1);
    EXPECT_NE(slurp(at("u.fms")).find("    13  AB__CD  0     47.500000   -122.375000\n"), std::string::npos);
    nav = nav_struct{};
    Path q(at("u.fms"));
    ASSERT_EQ(FMS_plan_load(q.b), 1);
    EXPECT_STREQ(nav.fms_idstr[3], "AB__CD");
    EXPECT_EQ(nav.fms_index[3], 0) << "a lat/lon leg has list index 0";
    EXPECT_FLOAT_EQ(nav.fms_lon[3], -122.375f);
}

TEST_F(FmsPlan, LoadSetsBothIndicesToZeroWhateverTheFileHeld)
{
    std::string s = fixture();
    // Each index line is five blanks, a digit and a newline, 7 bytes, so 14 bytes cover both and
    // the legs stay where they were.
    s.replace(s.find("     0\n     0\n"), 14, "     5\n     7\n");
    put(at("i.fms"), s);
    // Memory now holds 4 and 2 and the file 5 and 7, so zeros after the load can have come from
    // neither.
    mark_plan();
    Path p(at("i.fms"));
    ASSERT_EQ(FMS_plan_load(p.b), 1);
    EXPECT_EQ(nav.fms_next_index, 0);
    EXPECT_EQ(nav.fms_disp_index, 0);
    EXPECT_EQ(nav.fms_type[2], 2);
    EXPECT_STREQ(nav.fms_idstr[2], "SB");
    EXPECT_STREQ(nav.fms_altstr[1], "5000");
    EXPECT_FLOAT_EQ(nav.fms_lat[3], 34.05f);
}

TEST_F(FmsPlan, AnySpacingReadsTheSame)
{
    // the fixture's fields spread over lines and tabs; the words (identifier, altitude)
    // also ended by commas, which only words skip
    const std::string s = fixture();
    const size_t body = s.find("     0\n     0\n");
    std::string t = s.substr(0, body), w;
    std::istringstream in(s.substr(body));
    for (int k = 0; in >> w; k++) {
        // The first two words are the plan indices; after them each leg has five fields, from 0
        // for the kind to 4 for the longitude. Word k = 3 gives (3 - 2) % 5 = 1, an identifier,
        // and is followed by a comma.
        const int field = k < 2 ? -1 : (k - 2) % 5;
        t += w + (field == 1 || field == 2 ? ",\n" : (k % 2 ? "\n \t" : "\t "));
    }
    put(at("std.fms"), s);
    put(at("odd.fms"), t);
    Path a(at("std.fms")), b(at("odd.fms"));
    ASSERT_EQ(FMS_plan_load(a.b), 1);
    const nav_struct first = nav;
    nav = nav_struct{};
    ASSERT_EQ(FMS_plan_load(b.b), 1);
    // memcmp also compares the bytes behind each terminator, so both loads have to start from a
    // cleared nav.
    EXPECT_EQ(memcmp(first.fms_type, nav.fms_type, sizeof nav.fms_type), 0);
    EXPECT_EQ(memcmp(first.fms_idstr, nav.fms_idstr, sizeof nav.fms_idstr), 0);
    EXPECT_EQ(memcmp(first.fms_altstr, nav.fms_altstr, sizeof nav.fms_altstr), 0);
    EXPECT_EQ(memcmp(first.fms_lat, nav.fms_lat, sizeof nav.fms_lat), 0);
    EXPECT_EQ(memcmp(first.fms_lon, nav.fms_lon, sizeof nav.fms_lon), 0);
}

TEST_F(FmsPlan, LongWordsAreCutTo149And5)
{
    std::string s = fixture();
    const std::string longid(10000, 'Q');
    // The nine characters replaced are PDZ, two blanks and 5000. The altitude 1234567 should come
    // back as 12345, and the rest of both long words must be skipped, or the next leg would start
    // inside them.
    s.replace(s.find("PDZ  5000"), 9, longid + "  1234567");
    put(at("l.fms"), s);
    Path p(at("l.fms"));
    ASSERT_EQ(FMS_plan_load(p.b), 1);
    EXPECT_EQ(std::string(nav.fms_idstr[1]), std::string(149, 'Q'));
    EXPECT_STREQ(nav.fms_altstr[1], "12345");
    EXPECT_STREQ(nav.fms_idstr[2], "SB") << "the next leg reads where it stands";
}

TEST_F(FmsPlan, DamagedFilesKeepThePlan)
{
    const std::string good = fixture();
    std::string cut = good.substr(0, good.find("HITOP") + 7);
    std::string v4 = good;
    // From here on each replacement is as long as the text it covers, so a case has a single fault
    // and the rest of the file keeps its place. If the fixture loses one of these texts, replace()
    // throws instead of testing an undamaged file.
    v4.replace(v4.find("3 version"), 9, "4 version");
    std::string kind7 = good;
    kind7.replace(kind7.find("    11  HITOP"), 6, "     7");
    std::string nan = good;
    // The C library's number parsing accepts nan and inf, so a loader has to refuse them by value,
    // not by spelling.
    nan.replace(nan.find("34.050000"), 9, "      nan");
    std::string inf = good;
    inf.replace(inf.find("-117.050000"), 11, "        inf");
    std::string bin = good;
    // The length is given because the third byte is zero and would otherwise end the string.
    bin.replace(bin.find("34.103100"), 5, std::string("\x01\xff\x00\x80\x7f", 5));   // where a number stands
    std::string word = good;
    word.replace(word.find("     3  PDZ"), 6, "three ");
    const struct {
        const char* what;
        std::string text;
    } cases[] = {{"cut mid-leg", cut}, {"version 4", v4}, {"kind 7", kind7}, {"nan", nan}, {"inf", inf},
                 {"binary bytes", bin}, {"a word for a number", word}, {"no header", good.substr(2)}, {"empty", ""}};
    for (const auto& c : cases) {
        put(at("bad.fms"), c.text);
        // Marked afresh for each case, so damage done by one cannot be blamed on the next.
        mark_plan();
        Path p(at("bad.fms"));
        EXPECT_EQ(FMS_plan_load(p.b), 0) << c.what;
        EXPECT_TRUE(plan_is_marked()) << c.what;
    }
    Path missing(at("none.fms"));
    EXPECT_EQ(FMS_plan_load(missing.b), 0);
    EXPECT_TRUE(plan_is_marked());
}

TEST_F(FmsPlan, AnUnknownModeSaysSo)
{
    mark_plan();
    save_load_fms_plan(5);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "I could not deal with this flight plan file!");
    EXPECT_TRUE(plan_is_marked());
}

// Run by its own test entry inside a private tmpfs of a few kilobytes (FMS_FULL_DIR):
// a save that cannot complete leaves the old file whole.
TEST_F(FmsPlan, FullDiskKeepsTheOldFile)
{
    const char* full = getenv("FMS_FULL_DIR");
    if (!full) GTEST_SKIP() << "needs a small tmpfs";
    const std::string target = std::string(full) + "/plan.fms";
    put(target, fixture());
    {
        // The block closes the filler before the save starts. Flushing after every kilobyte makes
        // a full disk show in good() at once, and the count stops the filling at 1 MiB on a larger
        // one.
        std::ofstream filler(std::string(full) + "/filler", std::ios::binary);
        const std::string block(1024, 'x');
        for (int i = 0; i < 1024 && filler.good(); i++) filler << block << std::flush;
    }
    mark_plan();
    Path p(target);
    EXPECT_EQ(FMS_plan_save(p.b), 0);
    EXPECT_EQ(slurp(target), fixture());
    EXPECT_FALSE(fs::exists(target + ".tmp"));
    // This directory lies outside the one TearDown removes, so the filler is deleted here.
    fs::remove(std::string(full) + "/filler");
}
