// The body shaper on the editor's round default bodies: dragging nodes in the station
// strip, the strip's scrolling, a station's place, copying stations, smoothing, the
// volume, and bodies a file may hold broken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/hullwright/hw_commands.h"
#include "apps/hullwright/hw_defaults.h"
#include "apps/hullwright/hw_files.h"
#include "apps/hullwright/hw_frame.h"
#include "apps/hullwright/pln_body.h"
#include "apps/hullwright/undo.h"
#include "graphics2d/btn_editor.h"
#include "graphics2d/btn_record.h"
#include "graphics2d/draw2d.h"
#include "shell/HL_TYPES.h"
#include "shell/window.h"
#include "graphics2d/texture.h"
#include "shell/alert.h"
#include "shell/opensave.h"
#include "tests/apps/hullwright/dialog_row.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/unseen.h"
#include "tests/graphics2d/image_files.h"

namespace fs = std::filesystem;

namespace {

int alerts;
void note_alert(const char* const[4], int type, const char*, int)
{
    EXPECT_NE(type, ALERT_FATAL);
    alerts++;
}

// The open dialog's row of the file named pick, clicked.
std::string pick;
void pick_step()
{
    if (pick.empty()) return;
    if (!HW_click_dialog_row(pick)) ADD_FAILURE() << "the dialog does not list " << pick << " in " << wrk_path;
    pick.clear();
}

constexpr float SCALE = 35;   // strip units a foot: 70 over the default bodies' 2 ft radius

class Body : public Drawn {
protected:
    void SetUp() override
    {
        Drawn::SetUp();
        setup_base_acf();
        memset(&set.body_locked, 0, sizeof set.body_locked);
        memset(body_locked_fuse_rear, 0, sizeof body_locked_fuse_rear);
        set.fuse_osx = set.fuse_osy = 0;
        set.fuse_zoom = 1;
        set.body_edit_view = 0;
        mnw.menu_up = -1;
        for (int p = 45; p <= 66; p++) veh[0].part_eq[p] = 1;   // the strip shows a body that exists
        veh[0].num_thrustpoints = 8;   // the recompute keeps a nacelle only on a thrust point
        BTN_set_undo_begin(UNDO_BeginCommand);   // as the program's start hands it
    }
    void open(int win, int tab = 0)
    {
        set.bodyW_tab = set.naceW_tab = set.fairW_tab = tab;
        MACIBM_startwind(win, "test");
        UNDO_PurgeUndo();
        frame();
        for (int i = 0; i < 12; i++) click(28, 237);   // the strip back at its start
    }
    // One frame of the open window with the mouse at (x, y) in window units.
    static void frame(float x = -100, float y = -100, int clicked = 0, int lifted = 0, int dbl = 0)
    {
        mnw.mx = x;
        mnw.my = y;
        mnw.mouse_clicked = clicked;
        mnw.mouse_lifted = lifted;
        mnw.mouse_double_clicked = dbl;
        if (clicked) mnw.now_dragging = 1;
        if (lifted) mnw.now_dragging = 0;
        BTN_rec_start();
        OGL_plot_background();
        HW_frame();
        BTN_rec_stop();
        mnw.mouse_clicked = mnw.mouse_lifted = mnw.mouse_double_clicked = 0;
    }
    static void click(float x, float y)
    {
        frame(x, y, 1);
        frame(x, y, 0, 1);
    }
    // Where the strip draws a node of cell k at (X, Y) feet.
    static float sx(int k, float X) { return 37.0f + 80.0f * (float)k + 2 + X * SCALE; }
    static float sy(float Y) { return 237.0f - 2 + Y * SCALE; }
    // A press on (X0, Y0) of cell k, the drag over whole frames to (X1, Y1), the release.
    static void drag(int k, float X0, float Y0, float X1, float Y1)
    {
        frame(sx(k, X0), sy(Y0), 1);
        for (int i = 1; i <= 4; i++)
            frame(sx(k, X0 + (X1 - X0) * (float)i / 4), sy(Y0 + (Y1 - Y0) * (float)i / 4));
        frame(sx(k, X1), sy(Y1), 0, 1);
    }
    static float& X(int p, int s, int r) { return veh[0].body_X[p][s][r]; }
    static float& Y(int p, int s, int r) { return veh[0].body_Y[p][s][r]; }
    static float& Z(int p, int s, int r) { return veh[0].body_Z[p][s][r]; }
};

// A drag on a body's end moves its whole edited half to the centre line at the
// dragged height; the mirrored half follows.
TEST_F(Body, DraggingAnEndStationMakesItAPointAtTheDraggedHeight)
{
    const Unseen unseen;   // the record is read, not the pixels
    struct row { int win, part, station, cell; };
    for (const row& r : {row{611, 44, 0, 0}, row{612, 45, 0, 0}, row{612, 45, 11, 11}}) {
        open(r.win);
        drag(r.cell, 1.414f, 1.414f, 1.0f, 0.5f);
        for (int n = 0; n < 18; n++) {
            EXPECT_EQ(X(r.part, r.station, n), 0.0f) << r.win << " station " << r.station << " node " << n;
            EXPECT_NEAR(Y(r.part, r.station, n), 0.5f, 1e-4) << r.win << " node " << n;
        }
        EXPECT_EQ(X(r.part, 1, 2), 2.0f * sinf(2 * (float)M_PI * 2 / 16)) << "the next station is left alone";
        EXPECT_EQ(UNDO_depth(), 1) << "one command for the drag";
    }
}

TEST_F(Body, ANodeDraggedInTheMiddleMovesItAndItsMirror)
{
    const Unseen unseen;   // the record is read, not the pixels
    open(611);
    drag(5, 1.9f, 0.0f, 1.5f, 0.3f);
    EXPECT_NEAR(X(44, 5, 4), 1.5f, 1e-4);
    EXPECT_NEAR(Y(44, 5, 4), 0.3f, 1e-4);
    EXPECT_NEAR(X(44, 5, 13), -1.5f, 1e-4);
    EXPECT_NEAR(Y(44, 5, 13), 0.3f, 1e-4);
    UNDO_Undo();
    EXPECT_NEAR(X(44, 5, 4), 2.0f, 1e-6);
    EXPECT_NEAR(X(44, 5, 13), -2.0f, 1e-6);
    // a press that moves nothing records nothing
    UNDO_PurgeUndo();
    frame(sx(5, 2.0f), sy(-2.5f), 0);
    frame(500, 600, 1);
    frame(500, 600, 0, 1);
    EXPECT_EQ(UNDO_depth(), 0);
}

TEST_F(Body, TheTopDraggedBelowTheBottomSwapsTheirHeights)
{
    const Unseen unseen;   // the record is read, not the pixels
    open(611);
    Y(44, 5, 8) = Y(44, 5, 9) = -1.0f;
    drag(5, 0.0f, 2.0f, 0.0f, -1.5f);
    EXPECT_NEAR(Y(44, 5, 0), -1.0f, 1e-6);
    EXPECT_NEAR(Y(44, 5, 8), -1.5f, 1e-4);
    EXPECT_NEAR(Y(44, 5, 17), -1.0f, 1e-6) << "mirrored";
    // the drag goes on with the node under the mouse, now the bottom one
    drag(5, 0.0f, -1.5f, 0.0f, -1.2f);
    EXPECT_NEAR(Y(44, 5, 0), -1.0f, 1e-6);
    EXPECT_NEAR(Y(44, 5, 8), -1.2f, 1e-4);
}

// The fuselage's twenty stations scroll, eight at most; twelve never do.
TEST_F(Body, OnlyTheFuselageStripScrolls)
{
    const Unseen unseen;   // the record is read, not the pixels
    struct row { int win, part, last_first; };
    for (const row& r : {row{611, 44, 8}, row{612, 45, 0}, row{613, 53, 0}, row{614, 61, 0}}) {
        open(r.win);
        for (int i = 0; i < 20; i++) click(1024 - 28, 237);
        const std::vector<float> was(&Y(r.part, 0, 0), &Y(r.part, 0, 0) + 20 * 18);
        drag(0, 0.0f, 2.0f, 0.0f, 1.2f);
        EXPECT_NEAR(Y(r.part, r.last_first, 0), 1.2f, 1e-4) << r.win << ": the first cell shows station " << r.last_first;
        for (int s = 0; s < 20; s++)
            if (s != r.last_first) {
                EXPECT_EQ(Y(r.part, s, 0), was[(size_t)s * 18]) << r.win << " station " << s;
            }
    }
}

// A click on the ones digit of a station's Z moves every node of it a foot back.
TEST_F(Body, StationZPlusOneFootMovesAllItsNodes)
{
    const Unseen unseen;   // the record is read, not the pixels
    open(612);
    auto offset = [](int n) { return 0.01f * (float)(n < 9 ? n : 17 - n); };
    for (int n = 0; n < 18; n++) Z(45, 3, n) = 3.0f + offset(n);
    const float x0 = 37 + 80 * 3;
    click(x0 + 7 + 25, 335 + 8);
    for (int n = 0; n < 18; n++) EXPECT_NEAR(Z(45, 3, n), 4.0f + offset(n), 1e-5) << n;
    EXPECT_EQ(Z(45, 2, 0), 2.0f);
    EXPECT_EQ(UNDO_depth(), 1);
    UNDO_Undo();
    EXPECT_NEAR(Z(45, 3, 5), 3.05f, 1e-6);
}

// Marking station 3 and pasting it on 4 gives 4 the shape of 3 at 4's own place.
TEST_F(Body, CopyingStation3Onto4KeepsItsMeanZ)
{
    const Unseen unseen;   // the record is read, not the pixels
    open(612);
    for (int n = 0; n < 18; n++) {
        X(45, 3, n) *= 0.5f;
        Z(45, 3, n) = 3.0f + 0.1f * (float)(n % 9);
        Z(45, 4, n) = 4.2f;
    }
    click(37 + 80 * 3 + 10, 135);   // mark
    click(37 + 80 * 4 + 55, 135);   // paste
    float mean = 0;
    for (int n = 0; n < 18; n++) {
        EXPECT_EQ(X(45, 4, n), X(45, 3, n));
        EXPECT_EQ(Y(45, 4, n), Y(45, 3, n));
        EXPECT_NEAR(Z(45, 4, n) - Z(45, 3, n), Z(45, 4, 0) - Z(45, 3, 0), 1e-5);
        mean += Z(45, 4, n) / 18;
    }
    EXPECT_NEAR(mean, 4.2f, 1e-5);
    EXPECT_EQ(UNDO_depth(), 1) << "one command";
}

// Locking fuselage station 15 by a double-click leaves part 45's station 3 unlocked.
TEST_F(Body, ADoubleClickLocksARearFuselageNodeOnly)
{
    const Unseen unseen;   // the record is read, not the pixels
    open(611);
    for (int i = 0; i < 8; i++) click(1024 - 28, 237);
    const float x = sx(7, 1.9f), y = sy(0.0f);   // station 15, node 4
    frame(x, y, 1);
    frame(x, y, 0, 1);
    frame(x, y, 1, 0, 1);
    frame(x, y, 0, 1);
    EXPECT_EQ(*body_lock(44, 15, 4), 1);
    EXPECT_EQ(*body_lock(44, 15, 13), 1) << "the mirror node";
    EXPECT_EQ(set.body_locked[45][3][4], 0);
    EXPECT_EQ(set.body_locked[45][3][13], 0);
}

// The ring areas between two stations times their distance: a 16-gon of radius 1 ft
// over 10 ft.
TEST_F(Body, VolumeOfACylinder)
{
    for (int s = 0; s < 12; s++)
        for (int r = 0; r < 18; r++) {
            const float a = 2 * (float)M_PI * (float)(r < 9 ? r : r - 1) / 16;
            X(45, s, r) = sinf(a);
            Y(45, s, r) = cosf(a);
            Z(45, s, r) = 10.0f * (float)s / 11;
        }
    EXPECT_NEAR(BODY_volume(45, 12, 18), 8 * sinf(2 * (float)M_PI / 16) * 10, 1e-3);
    EXPECT_NEAR(BODY_volume(45, 12, 18), 30.61f, 0.01f);
}

// Light smoothing keeps a circle a circle however its neighbours stand, and leaves the
// mean radius where the rings put it; full smoothing pulls a fat station toward its
// neighbours and puts the mean radius back.
TEST_F(Body, LightSmoothingLeavesOutTheNeighboursAndTheRadius)
{
    const Unseen unseen;   // the record is read, not the pixels
    open(612);
    veh[0].body_r[45] = 4;
    for (int r = 0; r < 18; r++) {
        X(45, 5, r) *= 1.5f;
        Y(45, 5, r) *= 1.5f;
    }
    const veh_struct before = veh[0];
    smoothit_main(45, 0, 0);
    for (int r = 0; r < 18; r++) EXPECT_NEAR(X(45, 5, r), before.body_X[45][5][r], 1e-5) << r;
    smoothit_main(45, 1, 0);
    EXPECT_LT(fabsf(X(45, 5, 4)), 2.95f) << "pulled toward its 2 ft neighbours";

    // a dent: the rings' pull moves the mean radius, which only full smoothing restores
    setup_base_acf();
    X(45, 6, 3) -= 1.0f;
    const float r1 = smoothit_ret_ave_rad(45, 12, 18);
    smoothit_main(45, 0, 0);
    EXPECT_GT(fabsf(smoothit_ret_ave_rad(45, 12, 18) - r1), 5e-4);
    setup_base_acf();
    X(45, 6, 3) -= 1.0f;
    smoothit_main(45, 1, 0);
    EXPECT_NEAR(smoothit_ret_ave_rad(45, 12, 18), r1, 1e-4);
}

TEST_F(Body, WithEveryNodeLockedSmoothingChangesNothingButIsACommand)
{
    const Unseen unseen;   // the record is read, not the pixels
    open(611);
    for (int s = 0; s < 20; s++)
        for (int r = 0; r < 18; r++) {
            *body_lock(44, s, r) = 1;
            X(44, s, r) *= 1 + 0.05f * (float)(r % 3);
            Z(44, s, r) += 0.1f * (float)(r % 4);
        }
    const veh_struct before = veh[0];
    HW_menu(1506);
    EXPECT_EQ(memcmp(before.body_X[44], veh[0].body_X[44], sizeof before.body_X[44]), 0);
    EXPECT_EQ(memcmp(before.body_Y[44], veh[0].body_Y[44], sizeof before.body_Y[44]), 0);
    EXPECT_EQ(memcmp(before.body_Z[44], veh[0].body_Z[44], sizeof before.body_Z[44]), 0);
    EXPECT_EQ(UNDO_depth(), 1);
}

// The fuselage smoothing command on a node pulled in a foot brings it back toward its
// neighbours' radius; the locked nodes stay bit for bit.
TEST_F(Body, SmoothingADentedFuselage)
{
    const Unseen unseen;   // the record is read, not the pixels
    open(611);
    const float dented = 1.0f;   // X 2 ft -> 1 ft at the side node's neighbour
    X(44, 10, 3) -= dented * sinf(2 * (float)M_PI * 3 / 16);
    Y(44, 10, 3) -= dented * cosf(2 * (float)M_PI * 3 / 16);
    for (int r = 0; r < 18; r++) {
        *body_lock(44, 14, r) = 1;
        X(44, 14, r) *= 1.3f;
    }
    const veh_struct before = veh[0];
    const float r0 = hypotf(X(44, 10, 3), Y(44, 10, 3) - smoothit_ret_y_center(44, 10, 18));
    HW_menu(1506);
    const float r_after = hypotf(X(44, 10, 3), Y(44, 10, 3) - smoothit_ret_y_center(44, 10, 18));
    EXPECT_GT(r_after, r0 + 0.1f) << "back toward 2 ft";
    EXPECT_LT(r_after, 2.0f);
    EXPECT_EQ(memcmp(before.body_X[44][14], veh[0].body_X[44][14], sizeof before.body_X[44][14]), 0);
    EXPECT_EQ(memcmp(before.body_Y[44][14], veh[0].body_Y[44][14], sizeof before.body_Y[44][14]), 0);
    EXPECT_EQ(memcmp(before.body_Z[44][14], veh[0].body_Z[44][14], sizeof before.body_Z[44][14]), 0);
    UNDO_Undo();
    EXPECT_EQ(memcmp(before.body_X[44], veh[0].body_X[44], sizeof before.body_X[44]), 0) << "undone";
}

// Our aircraft files leave the fuselage's radius 0: its window shows the body at its own
// extent and leaves the nodes and the radius as they are until the radius is edited.
TEST_F(Body, ARadiusOf0FromTheFileLeavesTheBodyAlone)
{
    const Unseen unseen;   // the record is read, not the pixels
    veh[0].body_r[44] = 0;
    for (int r = 0; r < 18; r++) X(44, 6, r) *= 1.5f;   // 3 ft at the widest
    const veh_struct before = veh[0];
    open(611);
    frame();
    EXPECT_EQ(veh[0].body_r[44], 0.0f);
    float worst = 0;   // the mirror puts the centre-line nodes' rounding of sin(pi) at 0
    for (int s = 0; s < 20; s++)
        for (int r = 0; r < 18; r++)
            worst = std::max({worst, fabsf(before.body_X[44][s][r] - X(44, s, r)),
                              fabsf(before.body_Y[44][s][r] - Y(44, s, r))});
    EXPECT_LT(worst, 1e-6f);
    EXPECT_EQ(BODY_view_radius(44, 20, 18), 3.0f);
    // a drag at that scale: 70 units are 3 ft
    frame(37 + 80 * 5 + 2 + 2.0f * 70 / 3, 237 - 2, 1);
    frame(37 + 80 * 5 + 2 + 1.0f * 70 / 3, 237 - 2);
    frame(37 + 80 * 5 + 2 + 1.0f * 70 / 3, 237 - 2, 0, 1);
    EXPECT_NEAR(X(44, 5, 4), 1.0f, 1e-4);
}

// The top picture fills the plan and underside panes behind the nodes; the side pane
// stays as it was.
TEST_F(Body, TheTopPictureShowsInThePlanAndUndersidePanes)
{
    open(612);
    set.body_edit_view = 1;
    std::vector<uint32_t> px(64 * 16, 0xE0C070);
    bmp_spec spec;
    spec.width = 64;
    spec.height = 16;
    folder.write("app/top.bmp", IMG_bmp(spec, px));
    ASSERT_TRUE(OGL_texbmp(TEX_UPLOAD, 496, -109, (folder.app + "top.bmp").c_str()));
    auto rows = [] {
        frame();
        std::vector<int> sum(768, 0);
        for (int y = 0; y < 768; y++)
            for (int x = 30; x < 700; x += 3) {
                const px_struct p = pixel(x + (int)mnw.win_x, y + (int)mnw.win_y);
                sum[(size_t)y] += p.r + p.g + p.b;
            }
        return sum;
    };
    set.has_t_pln_fuse_top = 0;
    const std::vector<int> bare = rows();
    set.has_t_pln_fuse_top = 1;
    const std::vector<int> with = rows();
    int top = 0, side = 0;
    for (int y = 460; y < 646; y++) top += with[(size_t)y] != bare[(size_t)y];
    for (int y = 254; y < 438; y++) side += with[(size_t)y] != bare[(size_t)y];
    EXPECT_GT(top, 150);
    EXPECT_EQ(side, 0);
}

// The top picture's button takes what the designer picks beside an aircraft: a picture
// of one pixel, one far wider than a texture (said, and shown as a placeholder), or a
// file that is no picture (said, nothing loaded). The program goes on in every case.
TEST_F(Body, OddPicturesLoadOrAreRefusedAndTheViewGoesOn)
{
    open(612);
    set.body_edit_view = 1;
    fs::create_directories(folder.app + "Aircraft/pics");
    bmp_spec one, wide;
    one.width = one.height = 1;
    wide.width = 8192;
    wide.height = 2;
    const std::string wide_bmp = IMG_bmp(wide, std::vector<uint32_t>(8192 * 2, 0x00FF00));
    folder.write("app/Aircraft/pics/one.bmp", IMG_bmp(one, {0xFF0000}));
    folder.write("app/Aircraft/pics/wide.bmp", wide_bmp);
    folder.write("app/Aircraft/pics/notes.bmp", "these are my notes, not a picture\n");
    ALERT_set_hook(note_alert);
    struct row { const char* folder; const char* file; int loaded; int said; };
    for (const row& r : {row{"Aircraft/pics/", "one.bmp", 1, 0}, row{"Aircraft/pics/", "wide.bmp", 1, 1},
                         row{"Aircraft/pics/", "notes.bmp", 0, 1}}) {
        alerts = 0;
        set.has_t_pln_fuse_top = 0;
        snprintf(wrk_path, sizeof wrk_path, "%s%s", app_path, r.folder);
        pick = r.file;
        OPENSAVE_set_frame_hook(pick_step);
        frame(120, 18, 1);   // "Top Picture..."
        OPENSAVE_set_frame_hook(nullptr);
        EXPECT_EQ(set.has_t_pln_fuse_top, r.loaded) << r.folder << r.file;
        EXPECT_EQ(alerts, r.said) << r.folder << r.file;
        frame();
    }
    ALERT_set_hook(nullptr);
}

// In the end views X = 0 lies on a pane's left edge: unpanned, the front pane shows the
// edited half from that edge out to its radius; panned a foot right, the mirrored half
// comes into the foot left of the centre line.
TEST_F(Body, TheEndViewShowsTheEditedHalfUnlessPanned)
{
    open(612);
    set.body_edit_view = 2;
    const float scale = 301.0f / 2;   // the pane's half-height over the 2 ft radius
    auto lit_columns = [](int x1, int x2) {
        frame();
        const px_struct bg = pixel((int)mnw.win_x + 480, (int)mnw.win_y + 660);
        int n = 0;
        for (int x = x1; x < x2; x++) {
            bool lit = false;
            for (int y = 346 - 290; y < 346 + 290 && !lit; y += 2) {
                const px_struct p = pixel(x + (int)mnw.win_x, y + (int)mnw.win_y);
                lit = abs(p.r - bg.r) + abs(p.g - bg.g) + abs(p.b - bg.b) > 60;
            }
            n += lit;
        }
        return n;
    };
    set.fuse_osx = 0;
    EXPECT_GT(lit_columns(22, 20 + (int)(2 * scale)), (int)(1.5f * scale)) << "the edited half";
    EXPECT_EQ(lit_columns(20 + (int)(2 * scale) + 6, 490), 0) << "nothing beyond its radius";
    set.fuse_osx = scale;
    EXPECT_GT(lit_columns(25, 20 + (int)scale - 5), (int)(0.8f * scale)) << "the mirrored half, panned";
    set.fuse_osx = 0;
}

// Bodies a file may hold broken draw and edit in every view without a fault.
TEST_F(Body, BrokenBodiesDrawAndEdit)
{
    struct row { float body_r; float node; bool same_z; };
    for (const row& r : {row{0, 1, false}, row{-1, 1, false}, row{NAN, 1, false}, row{2, NAN, false},
                         row{2, 1, true}}) {
        setup_base_acf();
        veh[0].body_r[45] = r.body_r;
        X(45, 4, 2) = r.node;
        Y(45, 4, 2) = r.node;
        if (r.same_z)
            for (int s = 0; s < 12; s++)
                for (int n = 0; n < 18; n++) Z(45, s, n) = 1;
        open(612);
        for (int view : {0, 1, 2}) {
            set.body_edit_view = view;
            frame(300, 250, 1);
            frame(320, 260);
            frame(320, 260, 0, 1);
        }
        smoothit_main(45, 1, 0);
        if (r.body_r > 0 && !std::isnan(r.node)) {
            EXPECT_TRUE(std::isfinite(X(45, 4, 2)));
        }
    }
}

// A node that is not a number, read from a file, is said once when the aircraft is
// read, not on every frame that draws it; the next read says it again.
std::vector<std::string> said;
void hear_nodes(const char* const lines[4], int, const char*, int)
{
    // the default aircraft's design rules speak too
    if (strstr(lines[0], "body nodes")) said.push_back(std::string(lines[0]) + " " + lines[1] + " " + lines[2]);
}

TEST_F(Body, ANodeThatIsNoNumberIsSaidOnceALoad)
{
    const Unseen unseen;   // the record is read, not the pixels
    said.clear();
    ALERT_set_hook(hear_nodes);
    snprintf(veh[0].path, sizeof veh[0].path, "%sdented.acf", app_path);
    snprintf(veh[0].name, sizeof veh[0].name, "dented.acf");
    X(53, 4, 2) = NAN;
    Z(53, 6, 3) = INFINITY;
    ASSERT_EQ(write_acf(0), 1);
    setup_base_acf();
    snprintf(veh[0].path, sizeof veh[0].path, "%sdented.acf", app_path);
    for (int load = 0; load < 2; load++) {
        read_acf(1, 0);
        ASSERT_TRUE(HW_read_acf_ok());
        ASSERT_EQ(said.size(), (size_t)load + 1) << "one message a load";
        EXPECT_NE(said.back().find("node 2 of station 4 of nacelle 1"), std::string::npos) << said.back();
        EXPECT_NE(said.back().find("2 in all"), std::string::npos) << said.back();
        open(613);
        for (int view : {0, 1, 2}) {
            set.body_edit_view = view;
            frame();
        }
        EXPECT_EQ(said.size(), (size_t)load + 1) << "drawing it says nothing more";
        MACIBM_startwind(600, "test");
    }
    setup_base_acf();
    snprintf(veh[0].path, sizeof veh[0].path, "%sdented.acf", app_path);
    ASSERT_EQ(write_acf(0), 1);
    read_acf(1, 0);
    EXPECT_EQ(said.size(), 2u) << "a whole body says nothing";
    ALERT_set_hook(nullptr);
}

}  // namespace
