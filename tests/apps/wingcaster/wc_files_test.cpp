// The editor's files: the settings record in the preferences, opening shipped and
// damaged airfoils, saving (a new airfoil is never written over the file shown before,
// a failed write keeps the changes), the save question, the batch re-save of older
// airfoils, the recovery copy, and a whole edit through the dialogs and a restart.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "aircraft/airfoil.h"
#include "apps/wingcaster/wc_commands.h"
#include "apps/wingcaster/wc_files.h"
#include "apps/wingcaster/wc_screen.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/app_callbacks.h"
#include "shell/nuke_alert.h"
#include "shell/opensave.h"
#include "shell/platform/platform.h"
#include "shell/prefs.h"
#include "shell/trace.h"
#include "tests/apps/wingcaster/wc_fixture.h"
#include "graphics2d/font.h"
#include "tests/graphics2d/btn_test_input.h"

namespace fs = std::filesystem;

namespace {

const char* const NACA0009 = "NACA 0009 (symmetrical).afl";
const char* const PREFS = "app/Resources/Preferences/Aerodeck 7 Wingcaster.prf";

std::vector<std::string> alerts;
void note_alert(const char* const lines[4], int, const char*, int)
{
    alerts.push_back(std::string(lines[0]) + "|" + lines[1]);
}

class WcFiles : public WcDrawn {
protected:
    void SetUp() override
    {
        WcDrawn::SetUp();
        alerts.clear();
        ALERT_set_hook(note_alert);
    }
    void TearDown() override
    {
        ALERT_set_hook(nullptr);
        OPENSAVE_set_frame_hook(nullptr);
        NUKE_set_frame_hook(nullptr);
        WcDrawn::TearDown();
    }
    std::string record() const { return std::string(reinterpret_cast<const char*>(&WC_foil()), sizeof(airfoil_struct)); }
};

// The text of a version-650 airfoil file: the parameters in that version's order (the
// stall angles last, no linear range), then the tables of the given record.
std::string version_650(const airfoil_struct& a)
{
    std::string s = "I\n650 version\n1234 device type code\n";
    const float p[] = {a.re_num[0][0], a.t_rat[0], a.mach_div[0], a.clM[0][0], a.clB[0][0], a.Lpow, a.Lstall,
                       a.Ldrop1, a.Lpowstl, a.Ldrop2, a.Dmin, a.DminCL, a.Dal10, a.Dpow, a.DminCL, a.Dal10, a.Dpow,
                       a.Bloc, a.Bwidth, a.Bdepth, a.Bpower, a.cmal2, a.cmal3, a.cm1, a.cm2, a.cm3, a.cm4,
                       a.almin[0][0], a.almax[0][0]};
    char num[64];
    for (float v : p) {
        snprintf(num, sizeof num, "%.6f ", v);
        s += num;
    }
    s += "\nalpha cl cd cm:\n";
    for (int i = 0; i < AFL_ROWS; i++) {
        snprintf(num, sizeof num, "%6.1f %8.5f %8.5f %8.5f\n", ret_alpha(i), a.cl[0][0][i], a.cd[0][0][i], a.cm[0][0][i]);
        s += num;
    }
    return s;
}

// The text of a version-613 airfoil file: parameters only, the tables made from them.
std::string version_613(const airfoil_struct& a)
{
    std::string s = "I\n613 version\n1234 device type code\n7 ";
    const float p[] = {a.t_rat[0], a.re_num[0][0], a.almin[0][0], a.almax[0][0], a.clB[0][0], a.clM[0][0], a.Lpow,
                       a.Lstall, a.Ldrop1, a.Ldrop2, a.Lpowstl, a.DminCL, a.Dmin, a.Dal10, a.Dpow, a.cmal2, a.cmal3,
                       a.cm1, a.cm2, a.cm3, a.cm4, a.Bwidth, a.Bdepth, a.Bpower, a.Bloc, a.mach_div[0]};
    char num[64];
    for (float v : p) {
        snprintf(num, sizeof num, "%.6f\n", v);
        s += num;
    }
    return s;
}

float max_cl_narrow(const airfoil_struct& a)
{
    float m = -1e9f;
    for (int i = 160; i <= 560; i++) m = fmaxf(m, a.cl[0][0][i]);
    return m;
}

}  // namespace

TEST_F(WcFiles, TheSettingsRecordComesBackWholeAndBadNamesAndRangesAreHeld)
{
    set.full_range = 1;
    set.airfoil_mod = 1;
    snprintf(set.C_file, sizeof set.C_file, "Mine.afl");
    snprintf(set.C_path, sizeof set.C_path, "%sAirfoils:Mine.afl", app_path);
    const wc_set_struct written = set;
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_WRITE, gen_path), 1);
    const std::string bytes = folder.read(PREFS);
    ASSERT_EQ((long)bytes.size(), 5 + 1008);
    EXPECT_EQ(bytes.substr(5 + 8, 8), "Mine.afl") << "C_file at offset 8";
    memset(&set, 0, sizeof set);
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_READ, gen_path), 1);
    EXPECT_EQ(memcmp(&set, &written, sizeof set), 0);

    // A hostile file: names with no end, a range of 7.
    std::string bad = bytes;
    const int32_t seven = 7;
    memcpy(&bad[5], &seven, 4);
    for (size_t i = 5 + 8; i < bad.size(); i++) bad[i] = 'x';
    folder.write(PREFS, bad);
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_READ, gen_path), 1);
    EXPECT_EQ(set.full_range, 0);
    EXPECT_EQ(strlen(set.C_file), 499u);
    EXPECT_EQ(strlen(set.C_path), 499u);
    WC_start_files();   // the path names nothing: the defaults, no crash
    EXPECT_EQ(WC_foil().Lstall, 1.6f);
}

TEST_F(WcFiles, EveryShippedAirfoilOpensAndItsTablesAreTheGeneratorsForItsParameters)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder.app + "Airfoils"))
        if (e.path().extension() == ".afl") names.push_back(e.path().filename().string());
    ASSERT_GE(names.size(), 10u);
    static airfoil_struct regen;
    for (const std::string& n : names) {
        ASSERT_EQ(WC_read(afl(n).c_str(), 1), 1) << n;
        EXPECT_STREQ(set.C_file, n.c_str());
        EXPECT_EQ(set.airfoil_mod, 0);
        regen = WC_foil();
        ASSERT_EQ(gen_cl_cd_cm(&regen, 0, 0), 1) << n;
        // The file holds five decimals: half of the last one, and a float's rounding.
        for (int i = 0; i < AFL_ROWS; i++) {
            ASSERT_NEAR(regen.cl[0][0][i], WC_foil().cl[0][0][i], 5.1e-6f) << n << " row " << i;
            ASSERT_NEAR(regen.cd[0][0][i], WC_foil().cd[0][0][i], 5.1e-6f) << n << " row " << i;
            ASSERT_NEAR(regen.cm[0][0][i], WC_foil().cm[0][0][i], 5.1e-6f) << n << " row " << i;
        }
    }
    EXPECT_TRUE(alerts.empty()) << alerts.front();
}

// A file that did not open once ended the program; a wrong code raised a fatal alert.
TEST_F(WcFiles, AFileThatDoesNotOpenSaysSoAndTheAirfoilStays)
{
    ASSERT_EQ(WC_read(afl(NACA0009).c_str(), 1), 1);
    WC_foil().Lstall = 1.111f;
    set.airfoil_mod = 1;
    const std::string kept = record();
    const std::string whole = folder.read(std::string("app/Airfoils/") + NACA0009);
    struct { const char* what; std::string bytes; } cases[] = {
        {"truncated table", whole.substr(0, whole.size() / 2)},
        {"cut in its parameters", whole.substr(0, 60)},
        {"wrong code", "I\n700 version\n4321 device type code\n" + whole.substr(whole.find('\n', 20) + 1)},
        {"not numbers", "I\n700 version\n1234 device type code\nnan 1e39 x y z\n"},
        {"binary", std::string("\0\xff\x01I\n700", 8)},
        {"unknown version", "I\n999 version\n1234 device type code\n"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        folder.write("app/Airfoils/bad.afl", c.bytes);
        alerts.clear();
        EXPECT_EQ(WC_read(afl("bad.afl").c_str(), 1), 0) << c.what;
        EXPECT_TRUE(record() == kept) << c.what;
        EXPECT_STREQ(set.C_file, NACA0009) << c.what;
        EXPECT_EQ(set.airfoil_mod, 1) << c.what;
        ASSERT_EQ(alerts.size(), 1u) << c.what;
        EXPECT_NE(alerts[0].find("bad.afl"), std::string::npos) << c.what << ": " << alerts[0];
    }
    alerts.clear();
    EXPECT_EQ(WC_read(afl("nowhere.afl").c_str(), 1), 0);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].substr(0, 30), "I could not open this airfoil!");
}

// A new airfoil once kept the last file's path, and Save wrote it over that file.
TEST_F(WcFiles, ANewAirfoilIsNeverSavedOverTheFileShownBefore)
{
    const std::string original = folder.read(std::string("app/Airfoils/") + NACA0009);
    ASSERT_EQ(WC_read(afl(NACA0009).c_str(), 1), 1);
    WC_menu(300);
    EXPECT_STREQ(set.C_file, "Untitled.afl");
    EXPECT_STREQ(set.C_path, "");
    set.airfoil_mod = 1;
    static int asked;
    asked = 0;
    BTN_rec_start();
    OPENSAVE_set_frame_hook([] {
        if (mnw.top_win == 999) asked++;
        btn_rec_struct r;
        if (asked == 2 && BTN_rec_find(mnw.text[606], &r)) TIN_down(TIN_cx(r), TIN_cy(r));
        if (asked == 3) TIN_up(mnw.mx + mnw.win_x, mnw.my + mnw.win_y);
    });
    WC_menu(302);
    OPENSAVE_set_frame_hook(nullptr);
    BTN_rec_stop();
    EXPECT_GE(asked, 2) << "Save of a new airfoil asks for a name";
    EXPECT_EQ(folder.read(std::string("app/Airfoils/") + NACA0009), original);
    EXPECT_EQ(set.airfoil_mod, 1) << "cancelled: still unsaved";
    EXPECT_EQ(mnw.top_win, 0);
}

TEST_F(WcFiles, AFailedSaveSaysWhereKeepsTheChangesAndStopsTheCommandAfterTheQuestion)
{
    ASSERT_EQ(WC_read(afl(NACA0009).c_str(), 1), 1);
    WC_foil().Lstall = 1.2345f;
    set.airfoil_mod = 1;
    const std::string nowhere = folder.app + "Airfoils/no such folder/x.afl";
    snprintf(set.C_path, sizeof set.C_path, "%s", nowhere.c_str());
    alerts.clear();
    EXPECT_EQ(WC_save(0), 0);
    EXPECT_EQ(set.airfoil_mod, 1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find(nowhere), std::string::npos) << alerts[0];

    // The question's save button, then the failing save: the new airfoil does not come.
    BTN_rec_start();
    NUKE_set_frame_hook([] {
        static int frames;
        btn_rec_struct r;
        if (++frames == 2 && BTN_rec_find(mnw.text[607], &r)) TIN_down(TIN_cx(r), TIN_cy(r));
        if (frames == 3) TIN_up(mnw.mx + mnw.win_x, mnw.my + mnw.win_y);
    });
    WC_menu(300);
    NUKE_set_frame_hook(nullptr);
    BTN_rec_stop();
    EXPECT_EQ(WC_foil().Lstall, 1.2345f) << "no new airfoil after a failed save";
    EXPECT_EQ(set.airfoil_mod, 1);
    EXPECT_EQ(std::string(set.C_path), nowhere);
    EXPECT_EQ(alerts.size(), 2u);
    EXPECT_EQ(mnw.top_win, 0);
}

TEST_F(WcFiles, TheBatchReSavesOnlyOlderFilesFollowsNoLinkAndGivesTheEditBack)
{
    // The edit in progress.
    ASSERT_EQ(WC_read(afl("NACA 2412 (popular).afl").c_str(), 1), 1);
    WC_foil().Lstall = 1.4321f;
    set.airfoil_mod = 1;
    const std::string edited = record();
    const std::string file = set.C_file, path = set.C_path;

    // An old file in a sub-folder of Aircraft, built from a shipped airfoil's parameters.
    static airfoil_struct old;
    old = WC_foil();
    old.Llinrange = 10;   // what version 650 stands for
    old.Lstall = 1.3f;
    gen_cl_cd_cm(&old, 0, 0);
    const std::string old_rel = "app/Aircraft/Gliders/airfoils/old.afl";
    folder.write(old_rel, version_650(old));
    const std::string v700_rel = "app/Aircraft/Gliders/airfoils/current.afl";
    folder.write(v700_rel, folder.read(std::string("app/Airfoils/") + NACA0009));
    const std::string cut_rel = "app/Airfoils/cut.afl";
    const std::string cut = version_650(old).substr(0, 3000);
    folder.write(cut_rel, cut);
    ASSERT_EQ(symlink("..", (folder.app + "Aircraft/Gliders/airfoils/loop").c_str()), 0);
    ASSERT_EQ(symlink(folder.root.c_str(), (folder.app + "Airfoils/out").c_str()), 0);

    std::vector<std::string> shipped;
    for (const auto& e : fs::directory_iterator(folder.app + "Airfoils"))
        if (e.path().extension() == ".afl") shipped.push_back(fs::relative(e.path(), folder.root).string());
    std::vector<std::string> before;
    for (const auto& rel : shipped) before.push_back(folder.read(rel));
    const std::string v700 = folder.read(v700_rel);

    alerts.clear();
    set.full_range = 0;
    // A menu pick in a frame of the walk is refused.
    OGL_set_text_hook([](int, float, float, const char*, int) {
        if (WC_batch_running() && mnw.top_win == 0) APPLICATION_handlemenu(600);
    });
    batch_update();
    OGL_set_text_hook(nullptr);
    EXPECT_EQ(set.full_range, 0) << "no menu command while the batch runs";

    EXPECT_EQ(WC_batch_count(), 1);
    EXPECT_EQ(WC_batch_running(), 0);
    EXPECT_EQ(alerts.size(), 1u) << "the batch message only: a bad file is logged";
    EXPECT_EQ(folder.read(cut_rel), cut) << "a file that fails to read is never written";
    EXPECT_EQ(folder.read(v700_rel), v700);
    for (size_t k = 0; k < shipped.size(); k++)
        if (shipped[k].find("cut.afl") == std::string::npos) {
            EXPECT_TRUE(folder.read(shipped[k]) == before[k]) << shipped[k];
        }

    static airfoil_struct back;
    char p[500];
    snprintf(p, sizeof p, "%s", (folder.root + "/" + old_rel).c_str());
    ASSERT_EQ(IO_afl(0, &back, 0, 0, p), 700);
    EXPECT_EQ(back.Lstall, 1.3f);
    EXPECT_EQ(back.almax[0][0], old.almax[0][0]);
    EXPECT_EQ(back.cm4, old.cm4);
    EXPECT_NEAR(back.cl[0][0][400], old.cl[0][0][400], 1e-5f);

    EXPECT_TRUE(record() == edited) << "the edit comes back";
    EXPECT_EQ(set.C_file, file);
    EXPECT_EQ(set.C_path, path);
    EXPECT_EQ(set.airfoil_mod, 1);
}

// A file the editor writes must reopen. An old airfoil whose tables come out as
// non-numbers is refused on opening and by the batch re-save, which logs it; an airfoil
// whose parameters give non-numbers is not saved; the files on disk stay as they were.
TEST_F(WcFiles, AnAirfoilThatWouldNotReopenIsNeitherOpenedNorSaved)
{
    ASSERT_EQ(WC_read(afl(NACA0009).c_str(), 1), 1);
    static airfoil_struct old;
    old = WC_foil();
    old.clM[0][0] = 0;   // the drag's angles divide by the lift slope
    const std::string old_rel = "app/Airfoils/old613.afl", old_text = version_613(old);
    folder.write(old_rel, old_text);
    const std::string kept = record();
    alerts.clear();
    EXPECT_EQ(WC_read(afl("old613.afl").c_str(), 1), 0);
    EXPECT_TRUE(record() == kept);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "I have found a NAN value for this aifoil:|" + afl("old613.afl"));
    alerts.clear();
    batch_update();
    EXPECT_EQ(folder.read(old_rel), old_text);
    EXPECT_EQ(alerts.size(), 1u) << "the batch message only";
    xer.flush();
    EXPECT_NE(folder.read("Error.out").find(afl("old613.afl") + " could not be read; it is left as it was."),
              std::string::npos);

    // Every field at the low end of its range, then at the high end: each airfoil either
    // saves and opens again, or is refused with the reason and its file stays.
    auto& a = WC_foil();
    struct F { float* v; float lo, hi; };   // each field's range by its digits
    const float u4 = 9.9999f, u3 = 9.999f, u23 = 99.999f;
    const F fields[] = {
        {&a.re_num[0][0], 0, 99.9f}, {&a.t_rat[0], 0, u3},      {&a.mach_div[0], 0, u3},  {&a.clB[0][0], -u4, u4},
        {&a.clM[0][0], 0, u4},       {&a.Llinrange, 0, u23},    {&a.Lpow, 0, u4},         {&a.Lstall, 0, u4},
        {&a.Ldrop1, 0, u4},          {&a.Lpowstl, 0, u4},       {&a.Ldrop2, 0, u4},       {&a.Dmin, 0, u4},
        {&a.DminCL, -u4, u4},        {&a.Dal10, 0, u4},         {&a.Dpow, 0, u4},         {&a.Bloc, -u4, u4},
        {&a.Bwidth, 0, u4},          {&a.Bdepth, 0, u4},        {&a.Bpower, 0, u4},       {&a.cmal2, -u23, u23},
        {&a.cmal3, -u23, u23},       {&a.cm1, -u4, u4},         {&a.cm2, -u4, u4},        {&a.cm3, -u4, u4},
        {&a.cm4, -u4, u4},           {&a.almin[0][0], -19.999f, -10.001f}, {&a.almax[0][0], 10.001f, 19.999f},
    };
    for (const int end : {0, 1, 2}) {   // every field at 0, at its lowest, at its highest
        SCOPED_TRACE(end);
        ASSERT_EQ(WC_read(afl(NACA0009).c_str(), 1), 1);
        const std::string before = folder.read(std::string("app/Airfoils/") + NACA0009);
        for (const F& f : fields) *f.v = end == 0 ? 0.0f : end == 1 ? f.lo : f.hi;
        WC_limits(&a);
        alerts.clear();
        const int made = gen_cl_cd_cm(&a, 0, 0);   // as a click on a field regenerates
        set.airfoil_mod = 1;
        WC_menu(302);
        const std::string after = folder.read(std::string("app/Airfoils/") + NACA0009);
        if (after == before) {
            EXPECT_EQ(made, 0) << "only an airfoil of non-numbers is refused";
            EXPECT_EQ(set.airfoil_mod, 1);
            ASSERT_FALSE(alerts.empty());
            EXPECT_EQ(alerts.back(), "I have generated a NAN value for this aifoil:|You have entered some parameter that has caused a div by zero!");
        } else {
            EXPECT_EQ(set.airfoil_mod, 0);
            EXPECT_EQ(WC_read(afl(NACA0009).c_str(), 1), 1) << "the saved file opens again";
        }
    }
}

// A fatal alert ends the program without a question: the unsaved airfoil went with it.
TEST_F(WcFiles, AFatalEndKeepsTheUnsavedAirfoilBesideItsFile)
{
    const std::string original = folder.read(std::string("app/Airfoils/") + NACA0009);
    ASSERT_EQ(WC_read(afl(NACA0009).c_str(), 1), 1);
    EXPECT_EQ(WC_recover(), nullptr) << "nothing unsaved, nothing kept";
    WC_foil().Lstall = 1.0101f;
    set.airfoil_mod = 1;
    const char* said = APPLICATION_recover();
    ASSERT_TRUE(said);
    EXPECT_NE(std::string(said).find("recovered.afl"), std::string::npos) << said;
    EXPECT_EQ(folder.read(std::string("app/Airfoils/") + NACA0009), original);
    static airfoil_struct back;
    char p[500];
    snprintf(p, sizeof p, "%s", afl("NACA 0009 (symmetrical) recovered.afl").c_str());
    ASSERT_EQ(IO_afl(0, &back, 0, 0, p), 700);
    EXPECT_EQ(back.Lstall, 1.0101f);

    // A new airfoil never saved goes into "Airfoils:".
    WC_menu(300);
    set.airfoil_mod = 1;
    ASSERT_TRUE(WC_recover());
    EXPECT_TRUE(folder.exists("app/Airfoils/Untitled recovered.afl"));
}

// The shell's fatal alert asks for the copy before it ends the program.
class WcFatal : public Unstarted {};

TEST_F(WcFatal, TheFatalAlertKeepsTheUnsavedAirfoil)
{
    folder.share("Airfoils");
    snprintf(afl_path, sizeof afl_path, "%sAirfoils:", app_path);
    const std::string path = folder.app + "Airfoils/" + NACA0009;
    ASSERT_EQ(WC_read(path.c_str(), 1), 1);
    set.airfoil_mod = 1;
    EXPECT_EXIT(MACIBM_alert(0, "Something broke", "", "", "", ALERT_FATAL), ::testing::ExitedWithCode(1), "");
    EXPECT_TRUE(folder.exists("app/Airfoils/NACA 0009 (symmetrical) recovered.afl"));
}

// ---- one whole edit, and the next start ----

namespace {

const char* const AGAIN_ENV = "AERODECK_WC_AGAIN";

std::string own_program_file()
{
    char p[4096];
    const ssize_t n = readlink("/proc/self/exe", p, sizeof p - 1);
    return n > 0 ? std::string(p, (size_t)n) : std::string();
}

// One frame of a dialog: a press on the row of the named file (the list is centred on
// its middle entry when it opens), or typing a name and Enter.
std::string pick;
int dialog_frames;
void click_row()
{
    if (++dialog_frames != 2) return;
    int n = 0, at = -1;
    for (; n < OPENSAVE_MAX && !g_file[n].empty(); n++)
        if (g_file[n] == pick) at = n;
    if (at < 0) return;
    const float y = 180 - 10.0f * (at - n / 2) + 5;
    TIN_down(mnw.win_x + 30, mnw.win_y + y);
    TIN_up(mnw.win_x + 30, mnw.win_y + y);
}
// a capital as the keyboard gives it: the letter's key with Shift held
void shifted_key(char c)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = (SDL_Keycode)tolower(c);
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    e.key.keysym.mod = KMOD_LSHIFT;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}
void type_name()
{
    if (++dialog_frames != 2) return;
    for (int i = 0; i < 32; i++) TIN_key(SDLK_BACKSPACE);
    for (const char* c = pick.c_str(); *c; c++) {
        if (isupper((unsigned char)*c)) shifted_key(*c);
        else TIN_key(*c == ' ' ? SDLK_SPACE : (SDL_Keycode)*c);
    }
    TIN_key(SDLK_RETURN);
}

}  // namespace

TEST_F(WcFiles, AnEditOpenedClickedAndSavedAsComesBackAtTheNextStart)
{
    TIN_settle();
    pick = NACA0009;
    dialog_frames = 0;
    OPENSAVE_set_frame_hook(click_row);
    WC_menu(301);
    ASSERT_STREQ(set.C_file, NACA0009);
    static airfoil_struct original;
    original = WC_foil();
    ASSERT_NEAR(original.Lstall, 1.25f, 1e-6f);

    WC_click_field(7, 1, false);   // Lstall's first decimal, lower half
    EXPECT_NEAR(WC_foil().Lstall, 1.15f, 1e-6f);
    EXPECT_EQ(set.airfoil_mod, 1);

    pick = "NACA 0009 test";
    dialog_frames = 0;
    OPENSAVE_set_frame_hook(type_name);
    WC_menu(303);
    OPENSAVE_set_frame_hook(nullptr);
    EXPECT_STREQ(set.C_file, "NACA 0009 test.afl");
    EXPECT_EQ(set.airfoil_mod, 0);
    ASSERT_TRUE(folder.exists("app/Airfoils/NACA 0009 test.afl"));
    WC_menu(307);
    EXPECT_EQ(g_done, 1);
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_WRITE, gen_path), 1);   // as the shut-down does
    g_done = 0;

    // The saved file reads with a lower maximum lift in the narrow range.
    static airfoil_struct saved;
    char p[500];
    snprintf(p, sizeof p, "%s", afl("NACA 0009 test.afl").c_str());
    ASSERT_EQ(IO_afl(0, &saved, 0, 0, p), 700);
    EXPECT_LT(max_cl_narrow(saved), max_cl_narrow(original) - 0.05f);

    const std::string again = "cd '" + folder.root + "' && " + AGAIN_ENV + "='" + folder.root + "' '" +
                              own_program_file() + "' --gtest_filter=WcRestart.ReopensTheLastAirfoil > again.txt 2>&1";
    const int rc = std::system(again.c_str());
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << folder.read("again.txt");
    EXPECT_NE(folder.read("again.txt").find("[       OK ] WcRestart.ReopensTheLastAirfoil"), std::string::npos)
        << folder.read("again.txt");
}

namespace {
std::string shown_lstall;
void note_text(int, float x, float y, const char* text, int)
{
    if (x == 29 && y == 450) shown_lstall = text;   // Lstall's digits
}
void quit_when_up(const char* step)
{
    if (strcmp(step, "init: done") == 0) PLAT_post_msg(PLAT_MSG_QUIT);   // taken in the first frame, which still draws
}
}  // namespace

// The second start of the case above, through the program's own entry.
TEST(WcRestart, ReopensTheLastAirfoil)
{
    const char* root = getenv(AGAIN_ENV);
    if (!root) GTEST_SKIP() << "run by WcFiles.AnEditOpenedClickedAndSavedAsComesBackAtTheNextStart";
    PLAT_set_module_path((std::string(root) + "/app/Program").c_str());
    shell_trace_hook = quit_when_up;
    OGL_set_text_hook(note_text);
    ASSERT_EQ(WinMain(nullptr, nullptr, const_cast<char*>(""), 1), 0);
    OGL_set_text_hook(nullptr);
    shell_trace_hook = nullptr;
    EXPECT_EQ(shown_lstall, "1.1500") << "the field shows the saved value";
    EXPECT_NEAR(WC_foil().Lstall, 1.15f, 1e-6f);
    EXPECT_EQ(set.airfoil_mod, 0);
    EXPECT_STREQ(set.C_file, "NACA 0009 test.afl");
}
