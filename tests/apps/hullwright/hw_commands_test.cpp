// The editor's commands and keys, its frame's changed flags, the spin of the main view,
// the settings record in the preferences, and the instrument checks at start-up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "aircraft/ins_path.h"
#include "apps/hullwright/hw_commands.h"
#include "apps/hullwright/hw_defaults.h"
#include "apps/hullwright/hw_files.h"
#include "apps/hullwright/hw_frame.h"
#include "apps/hullwright/hw_instruments.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/nuke_alert.h"
#include "shell/opensave.h"
#include "shell/prefs.h"
#include "shell/window.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/g2d_fixture.h"

namespace fs = std::filesystem;

// The body shaper's smoothing, recorded: the real one lands with the shaper.
static std::vector<int> smoothed;
void smoothit_main(int part, int mode, int is_wpn) { smoothed.push_back((is_wpn ? -1 : 1) * (part + 100 * mode)); }

namespace {

class HwCommands : public Drawn {
protected:
    void SetUp() override
    {
        Drawn::SetUp();
        setup_base_acf();
        smoothed.clear();
    }
};

struct view_state { float psi, phi, the, zoom, fuse_zoom, fuse_osx, fuse_osy; double x, y; };
view_state now() { return {flt[0].psi, flt[0].phi, flt[0].the, ren.zoom_act, set.fuse_zoom, set.fuse_osx, set.fuse_osy, flt[0].dob_x, flt[0].dob_y}; }
bool same(const view_state& a, const view_state& b)
{
    return a.psi == b.psi && a.phi == b.phi && a.the == b.the && a.zoom == b.zoom && a.fuse_zoom == b.fuse_zoom &&
           a.fuse_osx == b.fuse_osx && a.fuse_osy == b.fuse_osy && a.x == b.x && a.y == b.y;
}

void start_view(int win)
{
    MACIBM_startwind(win, "test");
    flt[0].psi = 100;
    flt[0].phi = 20;
    flt[0].dob_x = flt[0].dob_y = 0;
    flt[0].dob_z = -40;
    ren.zoom_act = 2;
    set.fuse_zoom = 50;
    set.fuse_osx = set.fuse_osy = 0;
}

}  // namespace

TEST_F(HwCommands, ZoomHoldsTheBodyViewsWithinOneToAHundredAndThePreviewNot)
{
    struct { int win; float start; int code; float fuse_zoom, zoom_act; } cases[] = {
        {611, 99, 1221, 100, 2}, {908, 1, 1222, 1, 2}, {612, 50, 1224, 50.25f, 2},
        {0, 99, 1221, 99, 2.1f}, {0, 1, 1222, 1, 2 / 1.05f}, {604, 1, 1225, 1, 2 / 1.005f},
    };
    for (const auto& c : cases) {
        start_view(c.win);
        set.fuse_zoom = c.start;
        HW_menu(c.code);
        EXPECT_FLOAT_EQ(set.fuse_zoom, c.fuse_zoom) << c.win << " " << c.code;
        EXPECT_FLOAT_EQ(ren.zoom_act, c.zoom_act) << c.win << " " << c.code;
    }
    start_view(0);
    for (int i = 0; i < 200; i++) HW_menu(1221);
    EXPECT_GT(ren.zoom_act, 1000.0f) << "the preview's zoom has no limit";
}

TEST_F(HwCommands, PanningMovesTheShaperInUnitsAndThePreviewByItsDistance)
{
    struct { int win, code; float osx, osy; double x, y; } cases[] = {
        {611, 1211, -10, 0, 0, 0}, {611, 1213, 0, 10, 0, 0}, {613, 1217, 1, 0, 0, 0}, {908, 1219, 0, -1, 0, 0},
        {0, 1211, 0, 0, -0.2, 0}, {0, 1212, 0, 0, 0.2, 0}, {0, 1213, 0, 0, 0, 0.2}, {0, 1214, 0, 0, 0, -0.2},
        {600, 1216, 0, 0, -0.02, 0}, {600, 1218, 0, 0, 0, 0.02},
    };
    for (const auto& c : cases) {
        start_view(c.win);
        HW_menu(c.code);
        EXPECT_FLOAT_EQ(set.fuse_osx, c.osx) << c.win << " " << c.code;
        EXPECT_FLOAT_EQ(set.fuse_osy, c.osy) << c.win << " " << c.code;
        EXPECT_NEAR(flt[0].dob_x, c.x, 1e-9) << c.win << " " << c.code;
        EXPECT_NEAR(flt[0].dob_y, c.y, 1e-9) << c.win << " " << c.code;
    }
}

TEST_F(HwCommands, KeysRunTheirMenuCommands)
{
    struct { int kind, code, menu, win; } cases[] = {
        {0, '=', 1221, 0}, {0, '+', 1224, 0}, {0, '-', 1222, 611}, {0, '_', 1225, 0},
        {1, 0x7e00, 1213, 0}, {1, 0x7b00, 1211, 611}, {1, 0x7d00, 1214, 0}, {1, 0x7c00, 1212, 0},
        {1, 50000, 1218, 0}, {1, 50001, 1216, 0}, {1, 50002, 1219, 611}, {1, 50003, 1217, 0},
        {0, 'a', 1206, 0}, {0, 'D', 1207, 0}, {0, 'w', 1208, 600}, {0, 'S', 1209, 0},
    };
    for (const auto& c : cases) {
        start_view(c.win);
        HW_menu(c.menu);
        const view_state by_menu = now();
        start_view(c.win);
        const view_state before = now();
        HW_key(c.kind, c.code);
        EXPECT_TRUE(same(now(), by_menu)) << c.kind << " " << c.code;
        EXPECT_FALSE(same(now(), before)) << c.kind << " " << c.code << " did something";
    }
    start_view(0);
    HW_key(4, 50);
    HW_key(4, 59);
    EXPECT_EQ(smoothed, (std::vector<int>{44, -24 - 100})) << "F1 smooths the fuselage, Insert rounds the weapon body";
    // A typed 'a' in the open dialog is the file name, not a turn.
    start_view(998);
    const view_state before = now();
    HW_key(0, 'a');
    EXPECT_TRUE(same(now(), before));
}

TEST_F(HwCommands, SmoothingFollowsTheGroupRule)
{
    struct { int win, tab, code; std::vector<int> parts; } cases[] = {
        {613, 2, 1501, {55}}, {604, 2, 1501, {}}, {0, 2, 1501, {53, 54, 55, 56, 57, 58, 59, 60}},
        {612, 7, 1508, {152}}, {614, 0, 1503, {61}}, {613, 0, 1503, {}}, {611, 0, 1500, {44}}, {908, 0, 1510, {-24 - 100}},
    };
    for (const auto& c : cases) {
        start_view(c.win);
        set.naceW_tab = set.bodyW_tab = set.fairW_tab = c.tab;
        smoothed.clear();
        HW_menu(c.code);
        EXPECT_EQ(smoothed, c.parts) << c.win << " " << c.code;
    }
}

TEST_F(HwCommands, SpinTurnsSixtyDegreesASecondUntilItsEnd)
{
    struct { int code; float seconds, total; } cases[] = {{1227, 6.75f, 405}, {1228, 12.75f, 765}};
    for (const auto& c : cases) {
        HW_menu(c.code);
        EXPECT_EQ(set.rotate_code, c.code);
        const int frames = (int)(c.seconds / 0.05f + 0.5f);
        for (int i = 0; i < frames - 1; i++) HW_spin(0.05f);
        EXPECT_LT(set.rotate, c.total) << "one frame short";
        HW_spin(0.05f);
        EXPECT_FLOAT_EQ(set.rotate, c.total);
        const float psi = flt[0].psi, phi = flt[0].phi;
        HW_spin(0.05f);
        EXPECT_EQ(set.rotate, c.total) << "it stops";
        EXPECT_EQ(flt[0].psi, psi);
        EXPECT_NEAR(psi, fmodf(c.total - 270 + 720, 360), 1e-3);
        EXPECT_NEAR(phi, fmodf(-c.total + 1440, 360), 1e-3);
        EXPECT_EQ(flt[0].the, 0.0f);
    }
}

TEST_F(HwCommands, AnyClickInADesignWindowMarksTheAircraftChanged)
{
    struct { int win; int acf, wpn; } cases[] = {{600, 1, 0}, {908, 1, 1}, {0, 0, 0}};
    for (const auto& c : cases) {
        set.acf_mod = set.wpn_mod = 0;
        MACIBM_startwind(c.win, "test");
        mnw.mx = mnw.my = 1;   // empty space
        mnw.mouse_clicked = 1;
        HW_frame();
        mnw.mouse_clicked = 0;
        EXPECT_EQ(set.acf_mod, c.acf) << c.win;
        EXPECT_EQ(set.wpn_mod, c.wpn) << c.win;
    }
}

TEST_F(HwCommands, ACancelledSaveAsLeavesTheAircraftChanged)
{
    set.acf_mod = 0;
    BTN_rec_start();
    OPENSAVE_set_frame_hook([] {
        static int frames;
        btn_rec_struct r;
        if (++frames == 2 && BTN_rec_find(mnw.text[606], &r)) TIN_down(TIN_cx(r), TIN_cy(r));
        if (frames == 3) TIN_up(mnw.mx + mnw.win_x, mnw.my + mnw.win_y);
    });
    HW_menu(303);
    OPENSAVE_set_frame_hook(nullptr);
    BTN_rec_stop();
    EXPECT_EQ(set.acf_mod, 1);
}

TEST_F(HwCommands, TheSettingsRecordComesBackFromThePreferences)
{
    set.naceW_tab = 5;
    set.wbldW_tab = 3;
    set.fuse_zoom = 7.5f;
    set.body_locked[72][11][17] = 1;
    snprintf(set.weapn_name, sizeof set.weapn_name, "aam.wpn");
    snprintf(veh[0].path, sizeof veh[0].path, "%sAircraft:x.acf", app_path);
    flt[0].dob_y = 1.25;
    flt[0].phi = 33;
    const hw_set_struct written = set;
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_WRITE, gen_path), 1);
    EXPECT_EQ((long)folder.read("app/Resources/Preferences/Aerodeck 7 Hullwright.prf").size(), PREF_file_bytes(PREF_GENERAL));
    memset(&set, 0, sizeof set);
    veh[0].path[0] = 0;
    flt[0].dob_y = 0;
    flt[0].phi = 0;
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_READ, gen_path), 1);
    EXPECT_EQ(memcmp(&set, &written, sizeof set), 0);
    EXPECT_EQ(std::string(veh[0].path), std::string(app_path) + "Aircraft:x.acf");
    EXPECT_EQ(flt[0].dob_y, 1.25);
    EXPECT_EQ(flt[0].phi, 33.0f);

    // A file of another size is left alone.
    std::string bytes = folder.read("app/Resources/Preferences/Aerodeck 7 Hullwright.prf");
    folder.write("app/Resources/Preferences/Aerodeck 7 Hullwright.prf", bytes.substr(0, bytes.size() - 1));
    set.naceW_tab = 1;
    EXPECT_EQ(handle_prefs(PREF_GENERAL, PREF_READ, gen_path), 0);
    EXPECT_EQ(set.naceW_tab, 1);
}

// The fuselage's rear stations' locks come back after the record; a file of the older
// size, which ends before them, still loads and leaves them unlocked.
TEST_F(HwCommands, TheFuselagesRearLocksComeBackAndAnOlderFileStillLoads)
{
    const std::string file = "app/Resources/Preferences/Aerodeck 7 Hullwright.prf";
    memset(body_locked_fuse_rear, 0, sizeof body_locked_fuse_rear);
    body_locked_fuse_rear[3][4] = 1;
    body_locked_fuse_rear[7][17] = 1;
    set.body_locked[45][3][4] = 0;
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_WRITE, gen_path), 1);
    memset(body_locked_fuse_rear, 0, sizeof body_locked_fuse_rear);
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_READ, gen_path), 1);
    EXPECT_EQ(body_locked_fuse_rear[3][4], 1);
    EXPECT_EQ(body_locked_fuse_rear[7][17], 1);
    EXPECT_EQ(set.body_locked[45][3][4], 0);

    const std::string bytes = folder.read(file);
    folder.write(file, bytes.substr(0, bytes.size() - sizeof body_locked_fuse_rear));
    set.naceW_tab = 0;
    const int tab = 5;
    std::string older = folder.read(file);
    memcpy(&older[5 + offsetof(hw_set_struct, naceW_tab)], &tab, 4);
    folder.write(file, older);
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_READ, gen_path), 1);
    EXPECT_EQ(set.naceW_tab, 5);
    EXPECT_EQ(body_locked_fuse_rear[3][4], 0) << "unlocked";

    // cut inside the rear locks: neither size, left alone
    folder.write(file, bytes.substr(0, bytes.size() - 10));
    body_locked_fuse_rear[0][0] = 1;
    EXPECT_EQ(handle_prefs(PREF_GENERAL, PREF_READ, gen_path), 0);
    EXPECT_EQ(body_locked_fuse_rear[0][0], 1);
}

// ---- the instrument checks at start-up ----

class HwInstruments : public Unstarted {};

TEST_F(HwInstruments, TheShippedBitmapsAreFoundWithoutLayersOrPanels)
{
    HW_check_ins_paths(ins_path, INS_TYPES);   // returns: no two types share a bitmap
    HW_scan_ins_bitmaps();
    EXPECT_EQ(num_bmps_found, INS_TYPES);
    for (int i = 0; i < num_bmps_found; i++) {
        const std::string f = ins_file_found[i];
        EXPECT_EQ(f.rfind("cockpit:", 0), 0u) << f;
        EXPECT_EQ(f.find("-1."), std::string::npos) << f;
        EXPECT_EQ(f.find("anels-"), std::string::npos) << f;
    }
}

TEST_F(HwInstruments, TwoTypesWithOneBitmapStopTheProgram)
{
    static char table[3][500] = {"cockpit:a.png", "cockpit:b.png", "cockpit:a.png"};
    EXPECT_EXIT(HW_check_ins_paths(table, 3), ::testing::ExitedWithCode(1), "Instrument used multipe times!");
}

TEST_F(HwInstruments, TheBitmapScanAcceptsAtMost2347)
{
    // A folder lists at most 999 entries: the extra bitmaps lie in folders of 500.
    const std::string extra = folder.app + "Resources/bitmaps/cockpit/zz extra/";
    const int room = HW_BMPS_FOUND_MAX - 1 - INS_TYPES;
    for (int i = 0; i < room; i++) {
        const std::string sub = extra + std::to_string(i / 500) + "/";
        fs::create_directories(sub);
        std::ofstream(sub + "b" + std::to_string(i) + ".png") << "x";
    }
    // Layer images and hidden files do not count.
    std::ofstream(extra + "0/b0-1.png") << "x";
    std::ofstream(extra + "0/.hidden.png") << "x";
    HW_scan_ins_bitmaps();
    EXPECT_EQ(num_bmps_found, HW_BMPS_FOUND_MAX - 1);
    std::ofstream(extra + "one more.bmp") << "x";
    EXPECT_EXIT(HW_scan_ins_bitmaps(), ::testing::ExitedWithCode(1), "Too many instruments found!");
}

// The window's close once ended the editor at once, unsaved aircraft and all.
TEST_F(HwCommands, ClosingTheWindowAsksAboutUnsavedWork)
{
    set.acf_mod = 1;
    BTN_rec_start();
    NUKE_set_frame_hook([] {
        static int frames;
        btn_rec_struct r;
        if (++frames == 2 && BTN_rec_find(mnw.text[609], &r)) TIN_down(TIN_cx(r), TIN_cy(r));
        if (frames == 3) TIN_up(mnw.mx + mnw.win_x, mnw.my + mnw.win_y);
    });
    APPLICATION_quit_request();
    NUKE_set_frame_hook(nullptr);
    BTN_rec_stop();
    EXPECT_EQ(g_done, 0) << "cancelled: the editor goes on";
    EXPECT_EQ(set.acf_mod, 1);
    APPLICATION_quit_request();   // nobody answers in a test: discarded
    EXPECT_EQ(g_done, 1);
    g_done = 0;
}
