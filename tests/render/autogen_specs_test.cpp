// Autogen spec files: entries of every keyword, the refused ones with their messages,
// the alternatives, the road loops, the files beside the textures and the shipped specs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render/autogen_specs.h"
#include "shell/alert.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "tests/graphics2d/g2d_fixture.h"

namespace {

// Feeds spec text to AG_read_spec, or files to grab_tex_specs, and checks the lists left in
// ag[texture][category] together with the alerts raised. Two plain-function hooks take the place
// of the object loader and the alert window; having no object of their own, they keep what they
// see in the vectors here. The fixture clears these vectors and installs the hooks before each
// test, and takes the hooks out afterwards. A test that wants particular model indices fills
// answers before it reads its spec.
std::vector<std::vector<std::string>> alerts;
std::vector<int> alert_types;
std::vector<std::string> loaded;   // paths the object loader was asked for
std::vector<int> answers;          // its answers in turn; past the end: the next new index

// A null line is stored as an empty string, so each recorded alert has four entries and a test can
// compare [0] and [1] without checking the size.
void on_alert(const char* const lines[4], int type, const char*, int)
{
    alert_types.push_back(type);
    std::vector<std::string> l;
    for (int k = 0; k < 4; k++) l.push_back(lines[k] ? lines[k] : "");
    alerts.push_back(l);
}

int fake_loader(char* path)
{
    // Recorded before the answer is chosen, so loaded.size() is the number of this call counting
    // from 1, and a refused path uses up a turn as well.
    loaded.push_back(path);
    if (strstr(path, "missing")) return -1;
    // With answers = {7, 3, 12} the third call gives 12 and a fourth 4 + 99 = 103. With no answers
    // the first call gives 100, the index the keyword test expects.
    return loaded.size() <= answers.size() ? answers[loaded.size() - 1] : (int)loaded.size() + 99;
}

class Specs : public Unstarted {
protected:
    void SetUp() override
    {
        Unstarted::SetUp();
        // The road test works out act_ratio again from randrat, so the table has to be filled
        // before a spec is read.
        RAND_fill_table(0);
        init_tex_specs();
        alerts.clear();
        alert_types.clear();
        loaded.clear();
        answers.clear();
        // The reader puts this prefix and "custom objects:" before an object's name and ".obj"
        // after it, so the tests build the paths they expect from the same variable.
        snprintf(aut_path, sizeof aut_path, "%sCustom Scenery:AutoGen:", app_path);
        AG_set_object_loader(fake_loader);
        ALERT_set_hook(on_alert);
    }
    void TearDown() override
    {
        ALERT_set_hook(nullptr);
        AG_set_object_loader(nullptr);
    }
    // The last argument is the name that scanning errors and misplaced "ran" lines show as the
    // second line of their alert.
    static int read(const std::string& body, int t = 3)
    {
        return AG_read_spec(body.data(), body.size(), t, "the file");
    }
    static const std::vector<ag_obj_struct>& list(int a, int t = 3) { return ag[t][a].obj; }
};

TEST_F(Specs, AnEmptySpecGivesSixEmptyListsAndEmptiesWhatWasThere)
{
    // Fills two categories first, so that the empty lists after the next read show clearing and
    // not just a fresh start.
    ASSERT_EQ(read("tre 0.5 0.5 0 1 3\ncar 0.5 0.5 0 1 0\n"), 1);
    ASSERT_EQ(list(AG_TRE).size(), 1u);
    ASSERT_EQ(read("end\n"), 1);
    for (int a = 0; a < AG_CATS; a++) EXPECT_TRUE(list(a).empty()) << a;
    EXPECT_TRUE(alerts.empty());
}

TEST_F(Specs, EveryKeywordReadsItsFieldsInAnyCase)
{
    // The lines also try the loose parts of the format: CRLF ends, commas between fields, text
    // after the last field, unknown words, a "com" line that hides an "obj", and an entry after
    // "END" that must not be read.
    ASSERT_EQ(read("OBJ 0.5 0.4 0.1 0.7 90   house small\r\n"
                   "Tre 0.3 0.2 0.1 0.5 70 and the rest is a comment\n"
                   "junk words skipped\n"
                   "for,0.5,0.5,0.05,0.9,3\n"
                   "com obj 5 5 5 5 5 not read\n"
                   "lit 0.2 0.8 0.05 0.6 6.5 10 8 5\n"
                   "car 0.6 0.6 0.02 0.8 270\n"
                   "END\n"
                   "tre 0.5 0.5 0 1 1\n"),
              1);
    // The object's name keeps its inner space but loses the leading blanks and the carriage
    // return. A single path also shows that the "obj" behind "com" was never loaded.
    ASSERT_EQ(loaded, (std::vector<std::string>{std::string(aut_path) + "custom objects:house small.obj"}));
    ASSERT_EQ(list(AG_OBJ).size(), 1u);
    const ag_obj_struct& o = list(AG_OBJ)[0];
    EXPECT_FLOAT_EQ(o.rat_x, 0.5f);
    EXPECT_FLOAT_EQ(o.rat_z, 0.4f);
    EXPECT_FLOAT_EQ(o.ran_xz, 0.1f);
    EXPECT_FLOAT_EQ(o.chance, 0.7f);
    EXPECT_FLOAT_EQ(o.psi, 90.0f);
    EXPECT_EQ(o.index1, 100);
    // Without a "ran" line both indices are the one loaded model.
    EXPECT_EQ(o.index2, 100);
    ASSERT_EQ(list(AG_TRE).size(), 1u) << "reading stops at \"end\"";
    EXPECT_EQ(list(AG_TRE)[0].tre_type, 70);
    ASSERT_EQ(list(AG_FOR).size(), 1u);
    EXPECT_EQ(list(AG_FOR)[0].tre_type, 3);
    ASSERT_EQ(list(AG_LIT).size(), 1u);
    const ag_obj_struct& l = list(AG_LIT)[0];
    EXPECT_FLOAT_EQ(l.y, 6.5f);
    // The colours are written as 10, 8 and 5 and are kept as a tenth of that.
    EXPECT_FLOAT_EQ(l.r, 1.0f);
    EXPECT_FLOAT_EQ(l.g, 0.8f);
    EXPECT_FLOAT_EQ(l.b, 0.5f);
    ASSERT_EQ(list(AG_CAR).size(), 1u);
    EXPECT_FLOAT_EQ(list(AG_CAR)[0].psi, 270.0f);
    EXPECT_TRUE(alerts.empty());
}

// A picture or kind number past any int is held to the int's ends: its picture is then
// the one its remainder names, as for any other number.
TEST_F(Specs, AKindNumberPastAnyIntIsHeldToTheIntsEnds)
{
    // 5.7e21 is too large even for 64 bits, while -2147483904 lies only 256 below INT32_MIN, the
    // next float past it, so both a far and a near overflow are tried.
    ASSERT_EQ(read("tre 0.5 0.5 0.1 1 5.7e21\nfor 0.5 0.5 0.1 1 -5.7e21\ntre 0.5 0.5 0.1 1 -2147483904\n"), 1);
    ASSERT_EQ(list(AG_TRE).size(), 2u);
    EXPECT_EQ(list(AG_TRE)[0].tre_type, INT32_MAX);
    EXPECT_EQ(list(AG_TRE)[1].tre_type, INT32_MIN);
    ASSERT_EQ(list(AG_FOR).size(), 1u);
    EXPECT_EQ(list(AG_FOR)[0].tre_type, INT32_MIN);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(Specs, BadEntriesAreRefusedWithTheirTextAndLeaveNoAutogen)
{
    // The table below keeps a pointer into this string, so it must live as long as the cases do.
    // The word "missing" in it makes fake_loader answer -1.
    const std::string obj_path = std::string(aut_path) + "custom objects:missing hut.obj";
    struct bad_struct { const char* line; const char* first; const char* second; };
    // The offset counts both ways: 0.9 + 0.2 = 1.1 is too high and 0.1 - 0.2 = -0.1 too low. The
    // "lit" case would also leave the range once its 1.5 is added, yet must be reported as a bad
    // displacement, so that check comes first. A nan must fail the range check although it
    // compares neither below 0 nor above 1.
    const bad_struct cases[] = {
        {"tre 0.9 0.5 0.2 1 0", "After the random offset is added, out of range x/z ratio in custom texture spec file!",
         "Ratio must be 0 to 1!"},
        {"tre 0.5 0.1 0.2 1 0", "After the random offset is added, out of range x/z ratio in custom texture spec file!",
         "Ratio must be 0 to 1!"},
        {"car 1.2 0.5 0 1 0", "Out of range x/z ratio in custom texture spec file!", "Ratio must be 0 to 1!"},
        {"roa 0.5 -0.1 0 1", "Out of range x/z ratio in custom texture spec file!", "Ratio must be 0 to 1!"},
        {"lit 0.5 0.5 1.5 1 5 1 1 1", "Out of range ran disp  in custom texture spec file!", "Ratio must be 0 to 1!"},
        {"for 0.5 0.5 0 1.01 0", "Out of range ran chanc in custom texture spec file!", "Ratio must be 0 to 1!"},
        {"for 0.5 nan 0 1 0", "Out of range x/z ratio in custom texture spec file!", "Ratio must be 0 to 1!"},
        {"obj 0.5 0.5 0 1 0 missing hut", "Auto-Gen object not found!", obj_path.c_str()},
        {"tre 0.5 0.5 0 1 0\nran other", "A \"ran\" line must follow its \"obj\" line in custom texture spec file!", "the file"},
        {"car 0.5 0.5 0 1 0\nran other", "A \"ran\" line must follow its \"obj\" line in custom texture spec file!",
         "the file"},
        {"tre 0.5 0.5 zero 1 0", "File-scanning error!", "the file"},
        {"tre 0.5 0.5 0", "File-scanning error!", "the file"},
    };
    for (const bad_struct& c : cases) {
        alerts.clear();
        // Good entries stand on both sides of the bad one: those before it must be dropped, and
        // the one after it must add neither an entry nor a second alert. The "obj" here also shows
        // that a "ran" needs its object on the line directly before, not just somewhere above.
        const std::string body = std::string("tre 0.5 0.5 0 1 0\nobj 0.5 0.5 0 1 0 hut\n") + c.line + "\ncar 0.5 0.5 0 1 0\n";
        EXPECT_EQ(read(body), 0) << c.line;
        ASSERT_EQ(alerts.size(), 1u) << c.line;
        EXPECT_EQ(alerts[0][0], c.first) << c.line;
        EXPECT_EQ(alerts[0][1], c.second) << c.line;
        for (int a = 0; a < AG_CATS; a++) EXPECT_TRUE(list(a).empty()) << c.line << " keeps category " << a;
    }
    alerts.clear();
    // The text is valid, so the refusal comes from the index 49 alone.
    EXPECT_EQ(read("tre 0.5 0.5 0 1 0\n", 49), 0);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0][0], "Too large a tex_index!");
}

TEST_F(Specs, ARanLineWidensItsObjectAndTheNextLineReadsNormally)
{
    // The second model was loaded long before (by a tile): only the named ones are chosen.
    answers = {7, 3, 12};
    ASSERT_EQ(read("obj 0.5 0.5 0 1 0 a\nran b\ntre 0.5 0.5 0 1 4\nobj 0.5 0.5 0 1 0 c\n"), 1);
    ASSERT_EQ(list(AG_OBJ).size(), 2u);
    const ag_obj_struct& o = list(AG_OBJ)[0];
    EXPECT_EQ(o.index1, 7);
    // The second index is lower than the first, so the two cannot be taken as the ends of a range;
    // the choices come from the alt list checked next.
    EXPECT_EQ(o.index2, 3);
    ASSERT_EQ(o.alt_n, 2);
    // alt is one array shared by the category's objects: alt_at is where an object's own run
    // starts and alt_n how long it is.
    EXPECT_EQ(ag[3][AG_OBJ].alt[o.alt_at], 7);
    EXPECT_EQ(ag[3][AG_OBJ].alt[o.alt_at + 1], 3);
    // An object without a "ran" line still has a run of one, its own model.
    EXPECT_EQ(list(AG_OBJ)[1].alt_n, 1);
    EXPECT_EQ(ag[3][AG_OBJ].alt[list(AG_OBJ)[1].alt_at], 12);
    ASSERT_EQ(list(AG_TRE).size(), 1u);
    EXPECT_EQ(list(AG_TRE)[0].tre_type, 4);
}

TEST_F(Specs, RoadLinesMakeClosedLoopsWithProgressByIndex)
{
    struct loops_struct { const char* keys; std::vector<int> next; };
    // Each number is the index of the point that follows. In the first case the "ret" at 3 goes
    // back to 0, and the next run starts at 4, so the "ret" at 6 goes back to 4.
    const loops_struct cases[] = {
        {"roa roa roa ret roa roa ret", {1, 2, 3, 0, 5, 6, 4}},
        {"ret roa ret", {0, 2, 1}},                     // a first "ret" links to itself
        {"roa roa ret roa roa", {1, 2, 0, 4, 3}},       // the open run closes to its start
        {"roa", {0}},
    };
    for (const loops_struct& c : cases) {
        std::string body;
        // Keys are three letters and a space, so the step is 4; after the last key k[3] is the
        // terminator, and a step of 3 lands on it and ends the loop.
        for (const char* k = c.keys; *k; k += k[3] ? 4 : 3) body += std::string(k, 3) + " 0.5 0.5 0.1 1\n";
        ASSERT_EQ(read(body), 1) << c.keys;
        const std::vector<ag_obj_struct>& r = list(AG_ROA);
        ASSERT_EQ(r.size(), c.next.size()) << c.keys;
        for (size_t I = 0; I < r.size(); I++) {
            EXPECT_EQ(r[I].nex_road, c.next[I]) << c.keys << " point " << I;
            EXPECT_EQ(r[I].act_road, (int)I);
            // Maps a table value of 0 to 1 onto 0.1 to 0.9; 0.5 stays 0.5.
            EXPECT_FLOAT_EQ(r[I].act_ratio, 0.8f * randrat[I] + 0.1f);
            EXPECT_TRUE(r[I].act_ratio >= 0.1f && r[I].act_ratio <= 0.9f);
        }
    }
}

TEST_F(Specs, TheFileBesideATextureIsReadAfterItsHeader)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(folder.app) / "Resources/bitmaps/terrain";
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read. Binary mode keeps the line ends as written.
    auto put = [&](const char* name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; };
    put("good.txt", "A\r\n1 version\r\ntre 0.5 0.5 0 1 9\r\nret 0.2 0.2 0 1\r\nend\r\n");
    put("noheader.txt", "tre 0.5 0.5 0 1 9\n");
    const std::string base = std::string(app_path) + "Resources:bitmaps:terrain:";
    grab_tex_specs((base + "good.txt").c_str(), 5);
    ASSERT_EQ(ag[5][AG_TRE].obj.size(), 1u);
    EXPECT_EQ(ag[5][AG_TRE].obj[0].tre_type, 9);
    ASSERT_EQ(ag[5][AG_ROA].obj.size(), 1u);
    grab_tex_specs((base + "noheader.txt").c_str(), 5);
    EXPECT_TRUE(ag[5][AG_TRE].obj.empty()) << "read anew: the old lists go";
    grab_tex_specs((base + "none.txt").c_str(), 5);
    EXPECT_TRUE(ag[5][AG_ROA].obj.empty());
    EXPECT_TRUE(alerts.empty()) << "a missing spec is no error";
    // Another version is refused as a bad entry is: one message, no autogen, no end.
    put("v2.txt", "I\n2 version\ntre 0.5 0.5 0 1 9\nend\n");
    // Loads the good file again, so that the refused version has lists to empty.
    grab_tex_specs((base + "good.txt").c_str(), 5);
    grab_tex_specs((base + "v2.txt").c_str(), 5);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0][0], "The following file is the wrong version for this version of Skyvale:");
    EXPECT_NE(alerts[0][1].find("Resources/bitmaps/terrain/v2.txt"), std::string::npos) << alerts[0][1];
    EXPECT_EQ(alert_types[0], ALERT_MESSAGE);
    for (int a = 0; a < AG_CATS; a++) EXPECT_TRUE(ag[5][a].obj.empty()) << "category " << a;
}

TEST_F(Specs, TheShippedSpecsReadWithoutAMessageAndNameShippedObjects)
{
    namespace fs = std::filesystem;
    snprintf(aut_path, sizeof aut_path, "%s/Custom Scenery:AutoGen:", SV_APP_DIR);
    const std::string prefix = aut_path;
    // A lambda passed as a plain function pointer can capture nothing, so it takes the prefix
    // length from the global aut_path. An object that is not on disk gets -1, which shows up below
    // as an alert.
    AG_set_object_loader([](char* path) {
        std::string p = path + strlen(aut_path);
        for (char& c : p)
            if (c == ':') c = '/';
        return fs::exists(fs::path(SV_APP_DIR) / "Custom Scenery/AutoGen" / p) ? 1 : -1;
    });
    int specs = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(fs::path(SV_APP_DIR) / "Resources/bitmaps/terrain")) {
        if (e.path().extension() != ".txt" || e.path().filename() == "land_use.txt") continue;
        grab_tex_specs(e.path().c_str(), 7);
        EXPECT_TRUE(alerts.empty()) << e.path() << ": " << (alerts.empty() ? "" : alerts[0][0] + " " + alerts[0][1]);
        // Keeps one spec's message from being blamed on the next.
        alerts.clear();
        for (int a = 0; a < AG_CATS; a++) EXPECT_FALSE(ag[7][a].obj.empty()) << e.path() << " category " << a;
        const std::vector<ag_obj_struct>& r = ag[7][AG_ROA].obj;
        int loops = 0;
        // Only the point that closes a loop links to itself or to a lower index, so counting those
        // counts the loops: {1, 2, 3, 0, 5, 6, 4} has two, at 3 and 6.
        for (size_t I = 0; I < r.size(); I++) loops += r[I].nex_road <= (int)I;
        EXPECT_EQ(loops, 2) << e.path();
        specs++;
    }
    // Without this count the test would pass if the folder held no specs at all.
    EXPECT_EQ(specs, 12);
}

}  // namespace
