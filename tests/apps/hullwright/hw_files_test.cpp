// The editor's files: our shipped aircraft open and save again unchanged, a failed
// open keeps the aircraft being edited, the save question, the extension rule, the
// re-save of a whole "Aircraft" folder with a broken file and a link loop in it, and
// the new-aircraft defaults.
#include <gtest/gtest.h>

#include <SDL.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/acf.h"
#include "aircraft/ins_path.h"
#include "aircraft/weapon_file.h"
#include "apps/hullwright/hw_defaults.h"
#include "apps/hullwright/hw_files.h"
#include "apps/hullwright/hw_frame.h"
#include "apps/hullwright/hw_instruments.h"
#include "graphics2d/texture.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/frame.h"
#include "shell/nuke_alert.h"
#include "shell/opensave.h"
#include "shell/random.h"
#include "shell/text_helpers.h"
#include "shell/window.h"
#include "tests/apps/hullwright/dialog_row.h"
#include "tests/apps/hullwright/rest_search.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tools/png_out.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> alerts;
void note_alert(const char* const lines[4], int, const char*, int) { alerts.push_back(lines[0]); }

const char* const LARKSPUR = "Aircraft/Rizuz Izize/Larkspur 160/Larkspur 160.acf";

class HwFiles : public Drawn {
protected:
    void SetUp() override
    {
        Drawn::SetUp();
        for (const char* sub : {"Aircraft", "Airfoils", "Weapons"}) folder.share(sub);
        alerts.clear();
        ALERT_set_hook(note_alert);
    }
    void TearDown() override
    {
        ALERT_set_hook(nullptr);
        Drawn::TearDown();
    }
    void open(const std::string& rel)
    {
        snprintf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, rel.c_str());
        snprintf(veh[0].name, sizeof veh[0].name, "%s", fs::path(rel).filename().c_str());
        read_acf(1, 0);
    }
    std::string image() const { return std::string(reinterpret_cast<const char*>(&veh[0].is_APL), VEH_IMAGE_BYTES); }
};

// The fields in which two record images differ, for the failure message.
std::string differing_fields(const std::string& a, const std::string& b)
{
    std::string out;
    for (int i = 0; i < veh_field_count; i++) {
        const veh_field_info& f = veh_fields[i];
        const size_t n = (i + 1 < veh_field_count ? (size_t)veh_fields[i + 1].offset : (size_t)VEH_IMAGE_BYTES) - f.offset;
        if (!strcmp(f.name, "has_litemap_tex_1")) continue;   // found by the image load, not read
        if (a.compare(f.offset, n, b, f.offset, n) != 0) out += std::string(f.name) + " ";
    }
    return out;
}

std::vector<std::string> shipped_aircraft(const std::string& app)
{
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(app + "Aircraft"))
        if (e.path().extension() == ".acf") out.push_back(fs::relative(e.path(), app).string());
    return out;
}

}  // namespace

TEST_F(HwFiles, EveryShippedAircraftOpensAndSavesBackTheSameRecord)
{
    const auto all = shipped_aircraft(folder.app);
    ASSERT_GE(all.size(), 5u);
    for (const std::string& rel : all) {
        open(rel);
        ASSERT_TRUE(HW_read_acf_ok()) << rel;
        for (const std::string& a : alerts) ADD_FAILURE() << rel << ": " << a;
        alerts.clear();
        EXPECT_EQ(set.acf_mod, 0);
        const std::string before = image();
        const int legacy = veh[0].old_cus_layers;
        // Saved under another name, then opened again: the record comes back whole.
        const std::string copy = rel.substr(0, rel.size() - 4) + " copy.acf";
        snprintf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, copy.c_str());
        ASSERT_EQ(write_acf(0), 1) << rel;
        open(copy);
        ASSERT_TRUE(HW_read_acf_ok()) << copy;
        // name and path are the caller's, not the file's; legacy art or not follows the
        // files named after the aircraft beside it, which the copy's name has none of
        std::string differing = differing_fields(before, image());
        if (legacy) {
            EXPECT_EQ(veh[0].old_cus_layers, 0) << copy;
            if (const size_t k = differing.find("old_cus_layers "); k != std::string::npos) differing.erase(k, 15);
        }
        EXPECT_EQ(differing, "name path ") << rel;
    }
    for (const std::string& a : alerts) ADD_FAILURE() << a;
}

// A failed open once left the slot cleared, and the next save wrote that over the file.
TEST_F(HwFiles, AFailedOpenKeepsTheAircraftAndSaysWhy)
{
    open(LARKSPUR);
    ASSERT_TRUE(HW_read_acf_ok());
    veh[0].Vne_kts = 222;   // an unsaved edit
    const std::string kept = image();
    const std::string whole = folder.read(std::string("app/") + LARKSPUR);
    struct { const char* what; std::string rel; std::string bytes; } cases[] = {
        {"truncated", "Aircraft/short.acf", whole.substr(0, 1000)},
        {"header only", "Aircraft/header.acf", whole.substr(0, 5)},
        {"not an aircraft", "Aircraft/text.acf", "I\n740 version\nhello\n"},
        {"empty", "Aircraft/empty.acf", ""},
    };
    for (const auto& c : cases) {
        folder.write("app/" + c.rel, c.bytes);
        alerts.clear();
        open(c.rel);
        EXPECT_FALSE(HW_read_acf_ok()) << c.what;
        EXPECT_EQ(veh[0].Vne_kts, 222.0f) << c.what;
        EXPECT_EQ(differing_fields(image(), kept), "") << c.what;
        ASSERT_FALSE(alerts.empty()) << c.what;
        EXPECT_EQ(alerts.back(), "I could not open this airplane!") << c.what;
    }
    // A name too long to put below the application folder: neither read nor written
    // under a cut name.
    alerts.clear();
    const std::string long_name(499 - 8, 'n');
    snprintf(veh[0].path, sizeof veh[0].path, "%s.acf", long_name.c_str());
    read_acf(1, 0);
    EXPECT_FALSE(HW_read_acf_ok());
    EXPECT_EQ(veh[0].Vne_kts, 222.0f);
    ASSERT_FALSE(alerts.empty());
    snprintf(veh[0].path, sizeof veh[0].path, "%s.acf", long_name.c_str());
    EXPECT_EQ(write_acf(0), 0);
    for (const auto& e : fs::directory_iterator(folder.app))
        EXPECT_EQ(e.path().filename().string().find("nnnn"), std::string::npos) << e.path();
    // A path leading out of the application folder is not read at all.
    snprintf(veh[0].path, sizeof veh[0].path, "%s../outside.acf", app_path);
    read_acf(1, 0);
    EXPECT_FALSE(HW_read_acf_ok());
    EXPECT_EQ(veh[0].Vne_kts, 222.0f);
}

// An aircraft that breaks a design rule opens with a message; in check mode (the
// re-save of a folder) the rule's alert is fatal, as the reader is told.
TEST_F(HwFiles, TheCheckModeOfAnOpenReachesTheRules)
{
    open(LARKSPUR);
    ASSERT_TRUE(HW_read_acf_ok());
    veh[0].tank_rat[0] = 0.2f;   // the fuel no longer sums to the whole
    snprintf(veh[0].path, sizeof veh[0].path, "%sAircraft/broken.acf", app_path);
    ASSERT_EQ(write_acf(0), 1);
    alerts.clear();
    open("Aircraft/broken.acf");
    EXPECT_TRUE(HW_read_acf_ok()) << "the editor opens it to be mended";
    ASSERT_EQ(alerts.size(), 1u) << "the rule's message";
    snprintf(veh[0].path, sizeof veh[0].path, "%sAircraft/broken.acf", app_path);
    EXPECT_EXIT(read_acf(1, 1), ::testing::ExitedWithCode(1), "");
}

TEST_F(HwFiles, SavingAddsTheExtensionOnlyWhenTheFileHasNone)
{
    struct { const char* in; const char* out; } cases[] = {
        {"a/plane", "a/plane.acf"}, {"a/plane.acf", "a/plane.acf"}, {"a/PLANE.ACF", "a/PLANE.ACF"},
        {"a/plane.Acf", "a/plane.Acf.acf"}, {"ab", "ab.acf"}, {"", ".acf"},
    };
    for (const auto& c : cases) {
        char p[500];
        snprintf(p, sizeof p, "%s", c.in);
        HW_acf_extension(p);
        EXPECT_STREQ(p, c.out) << c.in;
    }
    char full[500];
    memset(full, 'x', 498);
    full[498] = 0;
    HW_acf_extension(full);
    EXPECT_EQ(strlen(full), 498u) << "no room: the path keeps its length";
}

TEST_F(HwFiles, TheSaveQuestionSavesDiscardsOrCancels)
{
    open(LARKSPUR);
    const std::string copy = "Aircraft/asked.acf";
    snprintf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, copy.c_str());
    set.acf_mod = 0;
    EXPECT_EQ(check_acf_save(), 1) << "nothing to save: no question";
    EXPECT_FALSE(folder.exists("app/" + copy));

    // Without a person the question answers "don't save" in tests: nothing is written.
    set.acf_mod = 1;
    EXPECT_EQ(check_acf_save(), 1);
    EXPECT_FALSE(folder.exists("app/" + copy));
    EXPECT_EQ(mnw.top_win, 0);

    // The save button, clicked once the question shows: saved, and the main screen is back.
    MACIBM_startwind(601, "test");
    BTN_rec_start();
    NUKE_set_frame_hook([] {
        static int frames;
        btn_rec_struct r;
        if (++frames == 2 && BTN_rec_find(mnw.text[607], &r)) TIN_down(TIN_cx(r), TIN_cy(r));
        if (frames == 3) TIN_up(mnw.mx + mnw.win_x, mnw.my + mnw.win_y);
    });
    EXPECT_EQ(check_acf_save(), 1);
    NUKE_set_frame_hook(nullptr);
    BTN_rec_stop();
    EXPECT_TRUE(folder.exists("app/" + copy));
    EXPECT_EQ(mnw.top_win, 0);

    char text[500];
    NUKE_question_text("Airport file", text);
    EXPECT_EQ(std::string(text), std::string(mnw.text[610]) + "Airport file " + mnw.text[611]);
    const std::string longname(600, 'n');
    NUKE_question_text(longname.c_str(), text);
    EXPECT_EQ(strlen(text), 499u);
}

TEST_F(HwFiles, ReSavingTheAircraftFolderSkipsABrokenFileAndFollowsNoLink)
{
    open(LARKSPUR);
    veh[0].Vne_kts = 199;
    set.acf_mod = 1;
    const std::string kept = image();

    const std::string broken = "app/Aircraft/Gliders/broken.acf";
    const std::string whole = folder.read(std::string("app/") + LARKSPUR);
    folder.write(broken, whole.substr(0, 20000));
    const std::string loop = folder.app + "Aircraft/Gliders/loop";
    ASSERT_EQ(symlink("..", loop.c_str()), 0);   // a link back up: walked, it never ends

    struct stat was;
    std::string twin_path = folder.app + "Aircraft/General Aviation/Kestrel T360/Kestrel T360.acf";
    ASSERT_EQ(stat(twin_path.c_str(), &was), 0);

    HW_batch_set_frames(1);
    batch_update();

    EXPECT_EQ(folder.read(broken), whole.substr(0, 20000)) << "a file that fails to read is never written";
    struct stat now;
    ASSERT_EQ(stat(twin_path.c_str(), &now), 0);
    EXPECT_NE(was.st_ino, now.st_ino) << "the good files are written anew";
    for (const std::string& rel : shipped_aircraft(folder.app)) {
        if (rel.find("broken") != std::string::npos) continue;
        snprintf(veh[1].path, sizeof veh[1].path, "%s%s", app_path, rel.c_str());
        EXPECT_EQ(IO_acf(0, 1, 0), 1) << rel << " reads after its re-save";
    }
    EXPECT_EQ(differing_fields(image(), kept), "") << "the edited aircraft comes back";
    EXPECT_EQ(set.acf_mod, 1);
    EXPECT_EQ(HW_batch_running(), 0);
}

TEST_F(HwFiles, ANewAircraftStartsFromTheDefaults)
{
    open(LARKSPUR);
    snprintf(set.weapn_name, sizeof set.weapn_name, "aam.wpn");
    snprintf(set.weapn_path, sizeof set.weapn_path, "%sWeapons/aam.wpn", app_path);
    set.acf_mod = set.wpn_mod = 1;
    RAND_fill_table(0);
    setup_base_acf();

    // The generator from its state after the table, by its own formula.
    uint32_t s = 1;
    auto next = [&] { s = s * 1103515245u + 12345u; return (int)((s >> 16) & 0x7FFF); };
    for (int i = 0; i < 10000; i++) next();
    char expect[7] = "N";
    for (int k = 1; k <= 3; k++) expect[k] = (char)('0' + next() * 10 / 32768);
    for (int k = 4; k <= 5; k++) expect[k] = (char)('A' + next() * 26 / 32768);
    EXPECT_STREQ(veh[0].tailnum, expect);

    const veh_struct& v = veh[0];
    EXPECT_STREQ(v.name, "Untitled.acf");
    EXPECT_STREQ(v.path, "Untitled.acf");
    EXPECT_EQ(set.acf_mod, 0);
    EXPECT_EQ(set.wpn_mod, 0);
    EXPECT_STREQ(set.weapn_name, "");
    EXPECT_STREQ(set.weapn_path, "") << "saving the next new weapon must not overwrite this one's file";
    EXPECT_EQ(flt[0].psi, 250.0f);
    EXPECT_EQ(flt[0].phi, -30.0f);
    EXPECT_EQ(flt[0].dob_z, -10.0);
    EXPECT_EQ(v.ins_type[0], -1);
    EXPECT_EQ(v.ins_type[299], -1);
    EXPECT_STREQ(v.Rafl0[0], "Clark-Y (good propeller).afl");
    EXPECT_STREQ(v.Tafl1[15], "NACA 2412 (popular).afl");
    EXPECT_STREQ(v.Rafl1[43], "NACA 0009 (symmetrical).afl");
    EXPECT_EQ(v.els[18], 4);
    EXPECT_EQ(v.dihed1[30], 90.0f);
    // The fuselage: 20 stations of 18 points; the middle two meet at half a turn and the
    // last closes the ring on the first.
    EXPECT_EQ(f_body_s_DIM(0, 44, 0), 20);
    EXPECT_EQ(f_body_r_DIM(44, 0), 18);
    EXPECT_NEAR(v.body_Y[44][3][8], -2.0f, 1e-5);
    EXPECT_NEAR(v.body_Y[44][3][9], -2.0f, 1e-5);
    EXPECT_NEAR(v.body_X[44][3][17], v.body_X[44][3][0], 1e-5);
    EXPECT_EQ(v.body_Z[44][19][5], 19.0f);
    EXPECT_EQ(v.body_r[70], 0.0f) << "gear legs have no body";
}

TEST(HwRand, IntRandStaysInItsRangeByTheFormula)
{
    struct { int a, b; } cases[] = {{1, 10}, {11, 36}, {0, 0}, {-5, 5}, {0, 200000}};
    for (const auto& c : cases)
        for (int i = 0; i < 2000; i++) {
            const int r = int_rand(c.a, c.b);
            EXPECT_GE(r, c.a);
            EXPECT_LE(r, c.b);
        }
}

// A fatal alert ends the program without a question: the unsaved aircraft once went with it.
TEST_F(HwFiles, AFatalEndKeepsTheUnsavedAircraftBesideItsFile)
{
    open(LARKSPUR);
    const std::string original = folder.read(std::string("app/") + LARKSPUR);
    veh[0].Vne_kts = 211;
    set.acf_mod = 1;
    const char* said = HW_recover();
    ASSERT_TRUE(said);
    EXPECT_NE(std::string(said).find("Your unsaved aircraft is in: "), std::string::npos) << said;
    const std::string kept = "Aircraft/Rizuz Izize/Larkspur 160/Larkspur 160 recovered.acf";
    ASSERT_TRUE(folder.exists("app/" + kept));
    EXPECT_EQ(folder.read(std::string("app/") + LARKSPUR), original) << "never over the file itself";
    snprintf(veh[1].path, sizeof veh[1].path, "%s%s", app_path, kept.c_str());
    ASSERT_EQ(IO_acf(0, 1, 0), 1);
    EXPECT_EQ(veh[1].Vne_kts, 211.0f);
}

// The shell's fatal alert asks the program to keep its work first.
class HwFatal : public Unstarted {};

TEST_F(HwFatal, TheFatalAlertKeepsTheUnsavedAircraft)
{
    for (const char* sub : {"Aircraft", "Airfoils"}) folder.share(sub);
    snprintf(afl_path, sizeof afl_path, "%sAirfoils:", app_path);
    snprintf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, LARKSPUR);
    snprintf(veh[0].name, sizeof veh[0].name, "Larkspur 160.acf");
    ASSERT_EQ(IO_acf(0, 0, 0), 1);
    set.acf_mod = 1;
    // What the alert shows goes to the window or, before one, the system's box: the copy is the point.
    EXPECT_EXIT(MACIBM_alert(0, "Something broke", "", "", "", ALERT_FATAL), ::testing::ExitedWithCode(1), "");
    EXPECT_TRUE(folder.exists("app/Aircraft/Rizuz Izize/Larkspur 160/Larkspur 160 recovered.acf"));
}

// An aircraft's own copy of an instrument bitmap once stayed up for every aircraft
// opened after it.
TEST_F(HwFiles, AnAircraftsOwnInstrumentBitmapGivesWayToTheSharedOneForTheNext)
{
    open(LARKSPUR);
    ASSERT_TRUE(HW_read_acf_ok());
    int t = -1;
    for (int type : veh[0].ins_type)
        if (type >= 0 && type < INS_TYPES) { t = type; break; }
    ASSERT_GE(t, 0) << "the trainer has a panel";
    ASSERT_EQ(OGL_texbmp(TEX_UPLOAD, HW_INS_TEX + t, -109, ins_path[t]), 1);   // as the start-up loads each type
    int w0 = 0, h0 = 0;
    const std::vector<unsigned char> shared = texture_rgba(HW_INS_TEX + t, 0, &w0, &h0);
    ASSERT_GT(w0, 8);

    std::string own = folder.app + "Aircraft/Rizuz Izize/Larkspur 160/" + ins_path[t];
    for (char& c : own) if (c == ':') c = '/';
    fs::create_directories(fs::path(own).parent_path());
    ASSERT_TRUE(PNG_write_file(own, 8, 8, false, false, [](int, unsigned char* b) {
        for (int i = 0; i < 8; i++) b[3 * i] = 0, b[3 * i + 1] = 255, b[3 * i + 2] = 0;
    }));
    open(LARKSPUR);
    int w = 0, h = 0;
    std::vector<unsigned char> px = texture_rgba(HW_INS_TEX + t, 0, &w, &h);
    EXPECT_EQ(w, 8) << "the aircraft's own copy shows";
    EXPECT_EQ(px[1], 255);

    open("Aircraft/General Aviation/Kestrel T360/Kestrel T360.acf");
    ASSERT_TRUE(HW_read_acf_ok());
    px = texture_rgba(HW_INS_TEX + t, 0, &w, &h);
    EXPECT_EQ(w, w0) << "the next aircraft has the shared bitmap back";
    EXPECT_EQ(h, h0);
    EXPECT_TRUE(px == shared);
}

namespace {

// The dialog's next step, one a frame: a click on the named row, or a typed name and
// Enter.
std::vector<std::string> dialog_steps;
size_t dialog_at;
void dialog_step()
{
    if (dialog_at >= dialog_steps.size()) return;
    const std::string& s = dialog_steps[dialog_at++];
    if (s.rfind("type:", 0) == 0) {
        for (char c : s.substr(5)) TIN_key((SDL_Keycode)c);
        TIN_key(SDLK_RETURN);
        return;
    }
    if (!HW_click_dialog_row(s)) ADD_FAILURE() << "the dialog does not list " << s << " in " << wrk_path;
}

// A frame of the main loop, as passes between two of the designer's actions: the key or
// click that closed one dialog is not the next one's.
void next_frame() { MACIBM_event_proc(); }

int answer_save_frames;
void answer_save()
{
    btn_rec_struct r;
    if (++answer_save_frames == 2 && BTN_rec_find(mnw.text[607], &r)) TIN_down(TIN_cx(r), TIN_cy(r));
    if (answer_save_frames == 3) TIN_up(mnw.mx + mnw.win_x, mnw.my + mnw.win_y);
}

}  // namespace

// A new weapon once kept the previous weapon's path, so that saving it (from the save
// question too) wrote it over the previous weapon's file.
TEST_F(HwFiles, ASavedNewWeaponLeavesThePreviousWeaponsFileAlone)
{
    open(LARKSPUR);
    BTN_rec_start();
    OPENSAVE_set_frame_hook(dialog_step);
    dialog_steps = {"aam.wpn"};
    dialog_at = 0;
    ASSERT_EQ(HW_wpn_open(), 1);
    EXPECT_STREQ(set.weapn_name, "aam.wpn");
    EXPECT_EQ(std::string(set.weapn_path), folder.app + "Weapons/aam.wpn");
    EXPECT_NE(veh[0].wpn[HW_BUILD_WPN].type, 0) << "read into the weapon builder's slot";
    const std::string previous = folder.read("app/Weapons/aam.wpn");

    // A short file is refused with a message, and the weapon being built stays.
    const wpn_struct built = veh[0].wpn[HW_BUILD_WPN];
    folder.write("app/Weapons/short.wpn", previous.substr(0, 9000));
    dialog_steps = {"short.wpn"};
    dialog_at = 0;
    alerts.clear();
    next_frame();
    EXPECT_EQ(HW_wpn_open(), 0) << set.weapn_name << " " << set.weapn_path;
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back(), "I could not open this weapon!");
    EXPECT_EQ(memcmp(&veh[0].wpn[HW_BUILD_WPN], &built, sizeof built), 0);
    EXPECT_STREQ(set.weapn_name, "aam.wpn");

    setup_base_wpn(HW_BUILD_WPN);
    veh[0].wpn[HW_BUILD_WPN].type = 8;
    veh[0].wpn[HW_BUILD_WPN].cgZ = 3.25f;
    set.wpn_mod = 1;
    next_frame();
    // Quitting asks; "save" names the new weapon in the save dialog.
    NUKE_set_frame_hook(answer_save);
    answer_save_frames = 0;
    dialog_steps = {"type:mine"};
    dialog_at = 0;
    EXPECT_EQ(check_wpn_save(), 1);
    NUKE_set_frame_hook(nullptr);
    EXPECT_EQ(dialog_at, 1u) << "the dialog asked for the name";
    EXPECT_EQ(set.wpn_mod, 0);
    EXPECT_TRUE(folder.read("app/Weapons/aam.wpn") == previous) << "the previous weapon's file is unchanged";
    EXPECT_NE(std::string(set.weapn_path), folder.app + "Weapons/aam.wpn");

    // Saved again: to its own file, without a dialog.
    veh[0].wpn[HW_BUILD_WPN].cgZ = 4.5f;
    dialog_steps.clear();
    next_frame();
    EXPECT_EQ(HW_wpn_save(0), 1);
    EXPECT_TRUE(folder.read("app/Weapons/aam.wpn") == previous);
    char path[500];
    C_to_C(set.weapn_path, path);
    IO_wpn(0, 0, 3, nullptr, path, 1);
    EXPECT_EQ(veh[0].wpn[3].type, 8);
    EXPECT_EQ(veh[0].wpn[3].cgZ, 4.5f);

    // Save As cancelled: nothing is written and the weapon stays changed.
    set.wpn_mod = 1;
    const std::string saved = folder.read(std::string("app/Weapons/") + fs::path(path).filename().string());
    OPENSAVE_set_frame_hook([] {
        static int frames;
        btn_rec_struct r;
        if (++frames == 1) BTN_rec_start();
        if (frames == 2) {
            EXPECT_EQ(BTN_rec_find(mnw.text[606], &r), 1);
            TIN_down(TIN_cx(r), TIN_cy(r));
        }
        if (frames == 3) TIN_up(mnw.mx + mnw.win_x, mnw.my + mnw.win_y);
    });
    veh[0].wpn[HW_BUILD_WPN].cgZ = 9;
    next_frame();
    EXPECT_EQ(HW_wpn_save(1), 0);
    EXPECT_EQ(set.wpn_mod, 1);
    EXPECT_TRUE(folder.read(std::string("app/Weapons/") + fs::path(path).filename().string()) == saved);
    OPENSAVE_set_frame_hook(nullptr);
    BTN_rec_stop();
}

TEST_F(HwFiles, TheLarkspurSettlesOnItsWheelsAndReSavesAlikeAtAnyPace)
{
    open(LARKSPUR);
    ASSERT_TRUE(HW_read_acf_ok());
    mnw.top_win = 0;
    mnw.prd_FM = 1.0f / 30.0f;
    for (int i = 0; i < 30; i++) HW_frame();
    const veh_struct& v = veh[0];
    float the = 0, h = 0;
    REST_search(v, &the, &h);
    EXPECT_NEAR(v.the_eqlbm, the, 0.1f);
    EXPECT_GT(fabsf(the), 0.1f) << "a case where the attitude has to move";
    char status[500];
    HW_status_text(mnw.text[314], v.the_eqlbm, v.h_eqlbm, status);
    char shown[32];
    snprintf(shown, sizeof shown, "%.2f", v.the_eqlbm);
    EXPECT_NE(std::string(status).find(shown), std::string::npos) << status;

    const std::string path = std::string("app/") + LARKSPUR, original = folder.read(path);
    std::string saved[2];
    const float paces[2] = {0.08f, 0.002f};
    for (int k = 0; k < 2; k++) {
        folder.write(path, original);
        mnw.prd_FM = paces[k];
        batch_update();
        saved[k] = folder.read(path);
    }
    EXPECT_NE(saved[0], original) << "the re-save derives the values afresh";
    EXPECT_TRUE(saved[0] == saved[1]) << "the file does not follow the machine's pace";
}
