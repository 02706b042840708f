// The panel editor's tool box, one frame of window 602 at a time: its place and drag,
// the folded box, the fields or buttons, the library over a fixture bitmap folder, the
// preview, and the import of another aircraft's panel.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "aircraft/acf.h"
#include "aircraft/ins_path.h"
#include "apps/hullwright/hw_instruments.h"
#include "apps/hullwright/pln_box.h"
#include "apps/hullwright/hw_later.h"
#include "apps/hullwright/pln_panel.h"
#include "graphics2d/btn_editor.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/btn_record.h"
#include "shell/HL_TYPES.h"
#include "shell/opensave.h"
#include "shell/shared_records.h"
#include "shell/platform/keys.h"
#include "tests/apps/hullwright/undo_wrap.h"
#include "tests/graphics2d/g2d_fixture.h"

// The undo stack's calls, recorded with the slots as they were at each call.
static std::vector<std::string> undo_log;
// Only a begin adds an entry here, so undo_slots[k] belongs to the k-th begin and not to
// undo_log[k], which counts completes too.
static std::vector<std::vector<int>> undo_slots;
// Logs before passing the call on, so the copy of the slots shows the panel as the command found
// it. A command begun after the change would give itself away here.
void wrap_UNDO_BeginCommand(const char* name)
{
    undo_log.push_back(std::string("begin ") + name);
    undo_slots.emplace_back(veh[0].ins_type, veh[0].ins_type + PNL_SLOTS);
    real_UNDO_BeginCommand(name);
}
void wrap_UNDO_CompleteCommand()
{
    undo_log.push_back("complete");
    real_UNDO_CompleteCommand();
}
// Undo and redo pass straight through and leave no trace in undo_log, so its comparisons speak of
// commands only.
void wrap_UNDO_Undo() { real_UNDO_Undo(); }
void wrap_UNDO_Redo() { real_UNDO_Redo(); }

namespace {

namespace fs = std::filesystem;
using log_t = std::vector<std::string>;

const int STALL = 339;      // cockpit:supplement:stall_GA.png
const int PREVIEW_W = 100;  // the fixture art of type 0: 100 x 60

// Sets only the sizes on record for a type's texture: w by h visible within a 128 by 128 total.
// Hit tests and placement can then be worked out in round numbers.
void bitmap(int type, float w, float h)
{
    ren.tex_dx_vis[HW_INS_TEX + type] = w;
    ren.tex_dy_vis[HW_INS_TEX + type] = h;
    ren.tex_dx_tot[HW_INS_TEX + type] = 128;
    ren.tex_dy_tot[HW_INS_TEX + type] = 128;
}

// What the window shows, for the eye: AERODECK_SHOT_DIR names the folder.
void shot(const char* name)
{
    // Without the variable the function returns at once, so an ordinary run needs no capture tool;
    // with it, a failed capture fails the test.
    const char* dir = getenv("AERODECK_SHOT_DIR");
    if (!dir) return;
    OGL_sbuf();
    const std::string cmd = std::string("import -window root '") + dir + "/" + name + "' 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

// Writes a single letter, not an image: tests that use these files rest on their names and
// folders.
void touch(const std::string& path)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "x";
}

// The editor's state is global, so SetUp puts back what an earlier test may have changed. Tests
// drive the box through frame(), which records the widgets drawn; shown() and click_widget()
// search that record and pick_row() reads the listing, so a frame must have run before any of
// them.
class Box : public Drawn {
protected:
    std::string lib;   // the fixture bitmap folder, below the application folder
    void SetUp() override
    {
        Drawn::SetUp();
        // -1 marks an empty slot. Tests fill the few they need, and count_free_slots() then tells
        // how many instruments were made.
        for (int en = 0; en < PNL_SLOTS; en++) veh[0].ins_type[en] = -1;
        for (int t = 0; t < INS_TYPES; t++) bitmap(t, 20, 20);
        bitmap(0, PREVIEW_W, 60);
        bitmap(STALL, 30, 24);
        ren.tex_dy_vis[PNL_BACKGROUND_TEX] = 768;
        mnw.x_res_now = 1024;
        mnw.y_res_now = 768;
        mnw.menu_up = -1;
        // With no scroll and a zoom of 1, a slot's ins_x and ins_y are also its place in the
        // window, so tests can click at the very numbers they stored.
        panel_scroll_dx = panel_scroll_dy = 0;
        panel_scroll_zoom = 1;
        glo_ins_sel.clear();
        ins_type_glo = 0;
        KEY_set_state(0, 0, 0, 0);
        // Leaves room to move both ways: with the 100-wide preview the box may lie from 100 to 692
        // across and from 0 to 456 up.
        set.interface_x = 400;
        set.interface_y = 200;
        set.show_editor = 1;
        set.show_panel = 0;   // no background: the box alone on black
        // The logs are file-level and outlive a test; left over entries would break the whole-log
        // comparisons.
        undo_log.clear();
        undo_slots.clear();

        lib = folder.app + "Lib/";
        touch(lib + "cockpit/supplement/stall_GA.png");
        touch(lib + "cockpit/supplement/stall_GA-1.png");   // a layer: not listed
        touch(lib + "cockpit/supplement/unknown.png");
        touch(lib + "cockpit/supplement/notes.txt");
        touch(lib + "cockpit/airspeed/asi.png");
        // The same folder as lib, written with the colon separators that the program's own paths
        // use.
        snprintf(bmp_path, sizeof bmp_path, "%sLib:", app_path);
        ins_ref_path.clear();   // the library takes its root on its first frame
    }
    // Runs one update with the mouse state given: clicked is the press in this frame, held the
    // button staying down, lifted the release. The record is started and stopped around the
    // update, so it holds this frame's widgets alone.
    static void frame(float x, float y, int clicked, int held, int lifted)
    {
        mnw.mx = x;
        mnw.my = y;
        mnw.mouse_clicked = clicked;
        mnw.now_dragging = mnw.delay_dragging = held;
        mnw.mouse_lifted = lifted;
        BTN_rec_start();
        PANEL_update();
        BTN_rec_stop();
    }
    // The mouse rests at (1000, 5), right of and below the box at its starting place, so the frame
    // draws without touching a widget.
    static void idle() { frame(1000, 5, 0, 0, 0); }
    // Two frames, as press and release are told apart: some actions start on one and end on the
    // other. Afterwards the widget record is that of the release frame.
    static void click(float x, float y)
    {
        frame(x, y, 1, 1, 0);
        frame(x, y, 0, 0, 1);
    }
    static bool shown(const char* label)
    {
        btn_rec_struct r;
        return BTN_rec_find(label, &r) == 1;
    }
    // Aims at the middle of the recorded rectangle. A missing label fails the test but returns
    // only from this helper, so the caller's next lines still run.
    static void click_widget(const char* label)
    {
        btn_rec_struct r{};
        ASSERT_EQ(BTN_rec_find(label, &r), 1) << label;
        click((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
    }
    // A click on the library row named name (the listing of the last frame).
    static void pick_row(const std::string& name)
    {
        int i = 0;
        while (i < OPENSAVE_MAX && g_file[i] != name) i++;
        ASSERT_LT(i, OPENSAVE_MAX) << "the library does not list " << name;
        // The current row, ins_list_loc, lies 133 above the box's origin, and later rows go down
        // by 10 each. With the box at y 200 and row 0 current, row 1 is clicked at 200 + 133 - 10
        // = 323.
        const float c = (float)(i - ins_list_loc);
        click(set.interface_x + 100, set.interface_y + 133 - 10 * c);
    }
    // Filled in by the first frame, so it is empty until idle() has run.
    static std::string root() { return ins_ref_path; }
};

// ---- place and drag ----

TEST_F(Box, TheBarDragsTheBoxUntilItsEdgesMeetTheWindowsEdges)
{
    idle();
    const float ix = set.interface_x, iy = set.interface_y;
    // The bar is gripped 284 above the box's origin; the box should then follow the mouse's
    // travel, here 50 right and 10 down.
    frame(ix + 100, iy + 284, 1, 1, 0);
    frame(ix + 150, iy + 274, 0, 1, 0);
    EXPECT_EQ(set.interface_x, ix + 50);
    EXPECT_EQ(set.interface_y, iy - 10);
    // Far past the window's edge: the box is 332 wide, so its origin stops at 1024 - 332 = 692.
    frame(ix + 5000, iy + 284, 0, 1, 0);
    EXPECT_EQ(set.interface_x, 1024 - 332);
    frame(ix - 5000, iy + 284, 0, 1, 0);
    EXPECT_EQ(set.interface_x, PREVIEW_W) << "the preview stays inside on the left";
    frame(ix - 5000, iy + 284, 0, 0, 1);
    // The button is down again but with no new click. A drag that had outlived its release would
    // carry the box right, away from 100.
    frame(ix, iy + 284, 0, 1, 0);
    EXPECT_EQ(set.interface_x, PREVIEW_W) << "the release ends the drag";
    EXPECT_EQ(undo_log, log_t{}) << "a box drag is no command";
}

TEST_F(Box, APositionFromThePreferencesIsHeldInsideTheWindow)
{
    // Each bad value goes to the nearest limit: -5000 to the preview's width of 100, 1e9 to 768 -
    // 312 = 456 up or 692 across, -7 to 0. A NaN, which fails every ordered comparison, must end
    // at the lower limits.
    struct { float x, y, want_x, want_y; } cases[] = {
        {-5000, 1e9f, PREVIEW_W, 768 - 312},
        {1e9f, -7, 1024 - 332, 0},
        {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(), PREVIEW_W, 0},
    };
    for (const auto& c : cases) {
        set.interface_x = c.x;
        set.interface_y = c.y;
        // Asking for the region is enough to correct the position; no frame is drawn. The point is
        // the window's far corner, outside the box at each corrected place, hence 0.
        EXPECT_EQ(PANEL_box_region(1023, 767), 0);
        EXPECT_EQ(set.interface_x, c.want_x);
        EXPECT_EQ(set.interface_y, c.want_y);
    }
}

// ---- folded, fields and buttons ----

TEST_F(Box, FoldedOnlyTheBarAndItsWidgetsRemainAndClicksBelowReachThePanel)
{
    idle();
    const float ix = set.interface_x, iy = set.interface_y;
    // The region is 2 over the preview, 1 over the rest of the box and 0 elsewhere.
    EXPECT_EQ(PANEL_box_region(ix - 50, iy + 133), 2) << "the preview";
    EXPECT_EQ(PANEL_box_region(ix + 150, iy + 100), 1) << "the box";
    // Cleared before each of the two samples, so that pixels left from the open box cannot pass
    // for something drawn by the folded one.
    clear_black();
    idle();
    const px_struct open = pixel((int)ix + 150, (int)iy + 20);
    shot("box_open.png");
    click_widget("{ Minimize editor");
    EXPECT_EQ(set.show_editor, 0);
    clear_black();
    idle();
    const px_struct folded = pixel((int)ix + 150, (int)iy + 20);
    shot("box_folded.png");
    EXPECT_NE(open.r + open.g + open.b, 0) << "the open box's frame";
    EXPECT_EQ(folded.r + folded.g + folded.b, 0) << "nothing drawn below the folded bar";
    EXPECT_TRUE(shown("{ Minimize editor") && shown(mnw.text[PNL_TXT_RESET]) && shown(mnw.text[PNL_TXT_IMPORT]));
    EXPECT_FALSE(shown("name list"));
    EXPECT_EQ(PANEL_box_region(ix - 50, iy + 133), 0) << "no preview to drag from";
    EXPECT_EQ(PANEL_box_region(ix + 150, iy + 284), 1) << "the bar";

    // An instrument placed where the open box would have taken the click; selecting it proves that
    // the click reached the panel.
    veh[0].ins_type[7] = 0;
    veh[0].ins_x[7] = ix + 150;
    veh[0].ins_y[7] = iy + 100;
    veh[0].ins_size[7] = 1;
    click(ix + 150, iy + 100);
    EXPECT_EQ(glo_ins_sel, (std::set<int>{7})) << "the instrument under the folded box";
    click(ix - 50, iy + 133);
    EXPECT_EQ(count_free_slots(), PNL_SLOTS - 1) << "nothing created";
}

TEST_F(Box, OneSelectedShowsItsFieldsElseTheResetAndImportButtons)
{
    for (int en : {3, 4}) {
        veh[0].ins_type[en] = 0;
        // Slots 3 and 4 come to x 950 and 1250, and y 700 is above the box's top at 512, so
        // neither lies under it.
        veh[0].ins_x[en] = 50.0f + 300 * en;
        veh[0].ins_y[en] = 700;
        veh[0].ins_size[en] = 1;
    }
    struct { std::set<int> sel; bool fields; } cases[] = {{{}, false}, {{3}, true}, {{3, 4}, false}};
    for (const auto& c : cases) {
        glo_ins_sel = c.sel;
        idle();
        EXPECT_EQ(shown(mnw.text[PNL_TXT_SIZE]), c.fields) << c.sel.size();
        EXPECT_EQ(shown(mnw.text[PNL_TXT_X]), c.fields) << c.sel.size();
        EXPECT_EQ(shown(mnw.text[PNL_TXT_RESET]), !c.fields) << c.sel.size();
        EXPECT_EQ(shown(mnw.text[PNL_TXT_IMPORT]), !c.fields) << c.sel.size();
    }
}

TEST_F(Box, TheResetAndImportButtonsLieApartOnTheBar)
{
    idle();
    btn_rec_struct reset{}, import{};
    ASSERT_EQ(BTN_rec_find(mnw.text[PNL_TXT_RESET], &reset), 1);
    ASSERT_EQ(BTN_rec_find(mnw.text[PNL_TXT_IMPORT], &import), 1);
    EXPECT_LE(reset.x2, import.x1);
    EXPECT_GT(reset.x1, set.interface_x + 9) << "on the bar";
}

TEST_F(Box, ASizeOutOfRangeIsPulledInOnFirstShowWithoutACommand)
{
    veh[0].ins_type[5] = 0;
    veh[0].ins_x[5] = 900;
    veh[0].ins_y[5] = 700;
    // Above the upper limit of 4. The slot is selected so that the frame shows its size field,
    // which does the correcting.
    veh[0].ins_size[5] = 6;
    glo_ins_sel = {5};
    idle();
    EXPECT_EQ(veh[0].ins_size[5], 4);
    EXPECT_EQ(undo_log, log_t{});
}

TEST_F(Box, TheSizeFieldIsOneCommandPerClick)
{
    veh[0].ins_type[5] = 0;
    veh[0].ins_x[5] = 900;
    veh[0].ins_y[5] = 700;
    veh[0].ins_size[5] = 1;
    glo_ins_sel = {5};
    // With this hook set, the click on the field opens the command by itself. It is taken out
    // after the click because it is global and would act in later tests.
    BTN_set_undo_begin(UNDO_BeginCommand);
    idle();
    btn_rec_struct r{};
    ASSERT_EQ(BTN_rec_find(mnw.text[PNL_TXT_SIZE], &r), 1);
    click(r.x1 + 5, r.y1 + 18 + 6);   // the first cell's upper part: one up
    BTN_set_undo_begin(nullptr);
    EXPECT_EQ(veh[0].ins_size[5], 2);
    EXPECT_EQ(undo_log, (log_t{"begin Nudge or Resize Instrument", "complete"}));
}

TEST_F(Box, TheResetButtonLaysOutTheDefaultPanel)
{
    // The default layout depends on the cockpit type, so this comes before the reset; the one for
    // type 4 fills 23 slots.
    veh[0].cockpit_type = 4;
    idle();
    click_widget(mnw.text[PNL_TXT_RESET]);
    EXPECT_EQ(undo_log, (log_t{"begin Reset default instruments.", "complete"}));
    EXPECT_EQ(count_free_slots(), PNL_SLOTS - 23);
}

// ---- the library ----

TEST_F(Box, TheLibraryGoesDownByARowAndUpByTheIconButNeverAboveItsRoot)
{
    // SetUp emptied the root path, so this frame must run before root() has a value to compare
    // with.
    idle();
    EXPECT_EQ(root(), std::string(folder.app) + "Lib/cockpit/");
    EXPECT_EQ(ins_wrk_path, root());
    click_widget(mnw.text[PNL_TXT_PARENT]);
    EXPECT_EQ(ins_wrk_path, root()) << "inactive at the root";
    pick_row("supplement");
    EXPECT_EQ(ins_wrk_path, root() + "supplement/");
    idle();
    // The listing ends at the first empty name, or at OPENSAVE_MAX when it is full.
    int n = 0;
    while (n < OPENSAVE_MAX && !g_file[n].empty()) n++;
    EXPECT_EQ(std::vector<std::string>(g_file, g_file + n), (log_t{"stall_GA", "unknown"}))
        << "images without layers or extensions";
    click_widget(mnw.text[PNL_TXT_PARENT]);
    EXPECT_EQ(ins_wrk_path, root());
}

TEST_F(Box, TheLibraryShowsAFolderAsItIsNowAfterOtherListings)
{
    idle();
    pick_row("supplement");
    idle();
    touch(lib + "cockpit/supplement/new_one.png");
    snprintf(wrk_path, sizeof wrk_path, "%sAircraft:", app_path);
    // The dialog and the library share g_file, so this overwrites the library's rows. The next
    // frame has to list the library's folder again and not trust what is there.
    opensave_getitems(4);   // the open dialog's listing in between
    idle();
    int n = 0;
    while (n < OPENSAVE_MAX && !g_file[n].empty()) n++;
    EXPECT_EQ(std::vector<std::string>(g_file, g_file + n), (log_t{"new_one", "stall_GA", "unknown"}));
    // Removed with no change of folder in between, so only a fresh reading of the disk can drop
    // the row.
    fs::remove(lib + "cockpit/supplement/unknown.png");
    idle();
    n = 0;
    while (n < OPENSAVE_MAX && !g_file[n].empty()) n++;
    EXPECT_EQ(std::vector<std::string>(g_file, g_file + n), (log_t{"new_one", "stall_GA"}));
}

TEST_F(Box, ARowPreviewsItsTypeAndThePreviewCreatesItOrType0)
{
    idle();
    pick_row("supplement");
    idle();
    pick_row("stall_GA");
    EXPECT_EQ(ins_type_glo, STALL);
    const float ix = set.interface_x, iy = set.interface_y;
    // The stall art covers ix - 20 to ix + 10. So ix - 5 is its middle, and ix - 25 is past its
    // left edge yet still counts as the box.
    EXPECT_EQ(PANEL_box_region(ix + 10 - 15, iy + 133), 2) << "the preview, 30 wide, ends 10 right of the anchor";
    EXPECT_EQ(PANEL_box_region(ix + 10 - 35, iy + 133), 1);
    // Gripped at the preview's middle, so the new instrument's centre lands exactly on the release
    // point, in slot 0 as the first empty one.
    frame(ix - 5, iy + 133, 1, 1, 0);
    frame(200, 600, 0, 1, 0);
    frame(200, 600, 0, 0, 1);
    ASSERT_EQ(veh[0].ins_type[0], STALL) << "dropped on the panel";
    EXPECT_EQ(veh[0].ins_x[0], 200);
    EXPECT_EQ(veh[0].ins_y[0], 600);
    EXPECT_EQ(undo_log, (log_t{"begin Create instrument.", "complete"}));
    glo_ins_sel.clear();
    // The type was 339 until now, so the 0 that follows can only come from this row.
    pick_row("unknown");
    EXPECT_EQ(ins_type_glo, 0) << "a bitmap of no type";
}

TEST_F(Box, ClickingAnInstrumentMovesTheLibraryToItsFolderAndRow)
{
    // Sorts ahead of stall_GA and pushes it off row 0, where the list would stand even if the
    // click had not moved it.
    touch(lib + "cockpit/supplement/a_first.png");
    idle();
    veh[0].ins_type[2] = STALL;
    veh[0].ins_x[2] = 800;
    veh[0].ins_y[2] = 650;
    veh[0].ins_size[2] = 1;
    click(800, 650);
    EXPECT_EQ(ins_wrk_path, root() + "supplement/");
    idle();
    EXPECT_EQ(g_file[ins_list_loc], "stall_GA");
    EXPECT_EQ(ins_type_glo, STALL);
}

TEST_F(Box, BadFoldersListWithoutLinksOrLeavingTheRoot)
{
    const std::string big = lib + "cockpit/big/";
    fs::create_directories(big);
    // Names i1000 to i2099, more than the list can hold; its last entry must still be a proper
    // name.
    for (int k = 0; k < 1100; k++) std::ofstream(big + "i" + std::to_string(1000 + k) + ".png") << "x";
    // One link leads back to the folder that holds it and the other to the file system's root.
    // Following them would mean going round for ever or leaving the library.
    fs::create_directory_symlink(".", lib + "cockpit/loop");
    fs::create_directory_symlink("/", lib + "cockpit/outside");
    touch(lib + "cockpit/..png");
    idle();
    for (int i = 0; i < OPENSAVE_MAX && !g_file[i].empty(); i++) {
        EXPECT_NE(g_file[i], "loop");
        EXPECT_NE(g_file[i], "outside");
    }
    pick_row("big");
    idle();
    EXPECT_EQ(ins_wrk_path, root() + "big/");
    EXPECT_EQ(g_file[OPENSAVE_MAX - 1].substr(0, 1), "i") << "the first thousand met, sorted";
    click_widget(mnw.text[PNL_TXT_PARENT]);
    EXPECT_EQ(ins_wrk_path, root());
}

// ---- the import ----

class Import : public Box {
protected:
    std::string other;
    // Saves a first panel to the other file, then gives veh[0] a different one, so that an import
    // is visible in the types and the cockpit type alike.
    void SetUp() override
    {
        Box::SetUp();
        // The other aircraft: the one being edited as it is now, saved elsewhere.
        for (int en = 0; en < PNL_SLOTS; en++) {
            // Ten instruments of types 100 to 109, then empty slots. Slot 3 lies at x 50 + 10 * 3
            // = 80, the value checked after the import.
            veh[0].ins_type[en] = en < 10 ? 100 + en : -1;
            veh[0].ins_x[en] = (float)(50 + 10 * en);
            veh[0].ins_y[en] = 300;
            veh[0].ins_size[en] = 1;
        }
        veh[0].cockpit_type = 2;
        other = folder.app + "Other.acf";
        snprintf(veh[0].path, sizeof veh[0].path, "%s", other.c_str());
        ASSERT_EQ(IO_acf(1, 0, 0), 1);
        for (int en = 0; en < PNL_SLOTS; en++) veh[0].ins_type[en] = en == 0 ? 5 : -1;
        veh[0].cockpit_type = 4;
        // The import reads the file named by the spare slot's path, so a test must set this before
        // calling PANEL_import_read().
        snprintf(veh[1].path, sizeof veh[1].path, "%s", other.c_str());
    }
};

TEST_F(Import, CopiesTheSlotsAndCockpitTypeInOneCommandAndClearsTheSpareSlot)
{
    ASSERT_EQ(PANEL_import_read(), 1);
    // Runs two slots past the ten instruments, to see empty slots come across as well.
    for (int en = 0; en < 12; en++) EXPECT_EQ(veh[0].ins_type[en], en < 10 ? 100 + en : -1) << en;
    EXPECT_EQ(veh[0].ins_x[3], 80);
    EXPECT_EQ(veh[0].cockpit_type, 2);
    ASSERT_EQ(undo_log, (log_t{"begin Undo Import.", "complete"}));
    EXPECT_EQ(undo_slots[0][0], 5) << "the command began on the panel before the import";
    EXPECT_EQ(undo_slots[0][1], -1);
    EXPECT_EQ(veh[1].path[0], 0) << "the spare slot cleared";
    // Zero and not -1: the spare slot is wiped as a whole, not left as an aircraft with an empty
    // panel.
    EXPECT_EQ(veh[1].ins_type[0], 0);
}

TEST_F(Import, ATruncatedOrMissingFileChangesNothingAndRecordsNoCommand)
{
    const std::string cut = folder.app + "Cut.acf";
    fs::copy_file(other, cut);
    // Half the file is a real beginning with its end missing, so the failure may come after part
    // of it has been read; veh[0] must be untouched even then.
    fs::resize_file(cut, fs::file_size(cut) / 2);
    for (const std::string& p : {cut, folder.app + "Missing.acf"}) {
        // Set anew on each pass, because a failed import clears the spare slot's path too.
        snprintf(veh[1].path, sizeof veh[1].path, "%s", p.c_str());
        EXPECT_EQ(PANEL_import_read(), 0) << p;
        EXPECT_EQ(veh[0].ins_type[0], 5);
        EXPECT_EQ(veh[0].ins_type[1], -1);
        EXPECT_EQ(veh[0].cockpit_type, 4);
        EXPECT_EQ(undo_log, log_t{});
        EXPECT_EQ(veh[1].path[0], 0);
    }
}

TEST_F(Import, TypesOutsideTheTableAreCheckedAsALoadedPanelIs)
{
    // Saved over the other file, whose path veh[1] still holds from SetUp.
    for (int en = 0; en < PNL_SLOTS; en++) veh[0].ins_type[en] = 900;
    snprintf(veh[0].path, sizeof veh[0].path, "%s", other.c_str());
    ASSERT_EQ(IO_acf(1, 0, 0), 1);
    // Bad types do not make the import fail. Each slot must end as empty or as a type within the
    // table, and the check accepts either.
    ASSERT_EQ(PANEL_import_read(), 1);
    for (int en = 0; en < PNL_SLOTS; en++)
        EXPECT_TRUE(veh[0].ins_type[en] >= -1 && veh[0].ins_type[en] < INS_TYPES) << en << " " << veh[0].ins_type[en];
}

}  // namespace
