// The panel editor: the view and the slots' rectangles, edge snapping, and the editing
// of the slots by the mouse and the keys, one frame of the window at a time.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "apps/hullwright/hw_instruments.h"
#include "apps/hullwright/pln_panel.h"
#include "apps/hullwright/pln_snap.h"
#include "graphics2d/font.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/platform/keys.h"
#include "shell/platform/platform.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/apps/hullwright/undo_wrap.h"
#include "tests/graphics2d/g2d_fixture.h"

// The editor's calls to the undo stack, recorded on their way through.
static std::vector<std::string> undo_log;
// Has external linkage, unlike the helpers in the namespace below. The entry is logged before the
// call goes on to the real stack, so undo still works while a test compares the order of calls.
void wrap_UNDO_BeginCommand(const char* name)
{
    undo_log.push_back(std::string("begin ") + name);
    real_UNDO_BeginCommand(name);
}
void wrap_UNDO_CompleteCommand()
{
    undo_log.push_back("complete");
    real_UNDO_CompleteCommand();
}
void wrap_UNDO_Undo()
{
    undo_log.push_back("undo");
    real_UNDO_Undo();
}
void wrap_UNDO_Redo()
{
    undo_log.push_back("redo");
    real_UNDO_Redo();
}

namespace {

using log_t = std::vector<std::string>;

std::vector<std::string> alerts;
// Joins the alert's type and its first two lines as "type first|second"; lines[2] and lines[3] are
// ignored. FULL is written in the same form so that it can be compared with an entry directly.
void alert_hook(const char* const lines[4], int type, const char*, int)
{
    alerts.push_back(std::to_string(type) + " " + lines[0] + "|" + lines[1]);
}

const char* const FULL =
    "16 You have too many instruments on this panel to create a new one.|Delete an instrument before creating new ones.";

// The even sizes keep the edges of a centred instrument on whole units: T_SMALL at 100 covers 90
// to 110, which the snapping and marquee tests count on.
const int T_BIG = 10, T_SMALL = 11, T_ODD = 12;   // fixture bitmaps: 100 x 50, 20 x 20, 21 x 21

// The visible size differs from the 128 x 128 total on purpose: a rectangle computed from the
// total size would fail the expectations.
void bitmap(int type, float w, float h)
{
    ren.tex_dx_vis[HW_INS_TEX + type] = w;
    ren.tex_dy_vis[HW_INS_TEX + type] = h;
    ren.tex_dx_tot[HW_INS_TEX + type] = 128;
    ren.tex_dy_tot[HW_INS_TEX + type] = 128;
}

// Writes the slot straight into veh[0], past the undo stack and the selection. Type -1 makes the
// slot empty.
void slot(int en, int type, float x, float y, float size = 1)
{
    veh[0].ins_type[en] = type;
    veh[0].ins_x[en] = x;
    veh[0].ins_y[en] = y;
    veh[0].ins_size[en] = size;
}

// The defaulted comparison lets EXPECT_EQ compare whole rectangles. x1, y1 is the lower left
// corner and x2, y2 the upper right.
struct rect { int x1, y1, x2, y2; bool operator==(const rect&) const = default; };
// Only for a slot in use: an empty one returns 0, which fails the check here and leaves the
// rectangle at -1.
rect rect_of(int en)
{
    rect r{-1, -1, -1, -1};
    EXPECT_EQ(calc_instrument_position(en, &r.x1, &r.y1, &r.x2, &r.y2), 1) << en;
    return r;
}

class Panel : public Drawn {
protected:
    void SetUp() override
    {
        Drawn::SetUp();
        // veh[0] is a global that outlives a test, so the slots are emptied before each one.
        for (int en = 0; en < PNL_SLOTS; en++) slot(en, -1, 0, 0);
        bitmap(T_BIG, 100, 50);
        bitmap(T_SMALL, 20, 20);
        bitmap(T_ODD, 21, 21);
        // A background exactly 768 high makes the extra height 0, so a stored y equals the y on
        // the panel unless a test changes this.
        ren.tex_dy_vis[PNL_BACKGROUND_TEX] = 768;
        // With a window of 1024 x 768, zoom 1 and no scroll, screen and panel coordinates are the
        // same numbers. Most tests lean on this and give the mouse panel positions.
        mnw.x_res_now = 1024;
        mnw.y_res_now = 768;
        panel_scroll_dx = panel_scroll_dy = 0;
        panel_scroll_zoom = 1;
        screen_l = screen_b = 0;
        screen_r = 1024;
        screen_t = 768;
        glo_ins_sel.clear();
        // As the tests use them, the first argument is Shift, the third Alt and the optional
        // fourth Caps Lock.
        KEY_set_state(0, 0, 0, 0);
        undo_log.clear();
        alerts.clear();
        ALERT_set_hook(alert_hook);
        mnw.mouse_wheel = 0;
    }
    void TearDown() override
    {
        ALERT_set_hook(nullptr);
        Drawn::TearDown();
    }
    // One frame of the window with the mouse as given.
    static void frame(float x, float y, int clicked, int held, int lifted)
    {
        // The mouse state has to be in place before PANEL_update, which reads it for this one
        // frame.
        mnw.mx = x;
        mnw.my = y;
        mnw.mouse_clicked = clicked;
        // Both drag flags follow the button together, so a drag begins at once, with no frames of
        // waiting.
        mnw.now_dragging = mnw.delay_dragging = held;
        mnw.mouse_lifted = lifted;
        PANEL_update();
    }
    // A column of pixels, summed: what the frame drew there.
    static int column_light(int x, int y1, int y2)
    {
        int sum = 0;
        // Sums three columns, x - 1 to x + 1, so a guide drawn one pixel to the side still counts.
        // Both y1 and y2 are included.
        for (int xx = x - 1; xx <= x + 1; xx++)
            for (int y = y1; y <= y2; y++) {
                const px_struct p = pixel(xx, y);
                sum += p.r + p.g + p.b;
            }
        return sum;
    }
    // A click is a frame with clicked and held both set; the frames of a drag have held alone, and
    // the release has lifted with held back at 0. Edits need the three in that order.
    static void press(float x, float y) { frame(x, y, 1, 1, 0); }
    static void drag(float x, float y) { frame(x, y, 0, 1, 0); }
    static void lift(float x, float y) { frame(x, y, 0, 0, 1); }
    // The release repeats the end position, so it adds no travel of its own.
    static void drag_from_to(float x0, float y0, float x1, float y1)
    {
        press(x0, y0);
        drag(x1, y1);
        lift(x1, y1);
    }
};

// ---- the view and the slots ----

TEST_F(Panel, ViewMapsPanelToScreenAndZoomsAboutThePointer)
{
    EXPECT_EQ(PANEL_TO_SCREEN_X(300), 300);
    EXPECT_EQ(PANEL_TO_SCREEN_Y(200), 200);
    EXPECT_EQ(SCREEN_TO_PANEL_X(300), 300);
    panel_scroll_zoom = 2;
    EXPECT_EQ(PANEL_TO_SCREEN_X(512), 512) << "the centre stays";
    EXPECT_EQ(PANEL_TO_SCREEN_Y(384), 384);
    // 100 units right of the centre become 200 at zoom 2: 512 + 200 = 712.
    EXPECT_EQ(PANEL_TO_SCREEN_X(612), 712);
    panel_scroll_zoom = 1;

    // The result is held between 1 and 8: 8 x 2 = 16 stays 8, 1 x 0.5 stays 1, and 6 x 2 = 12 ends
    // at 8.
    struct { float factor, start, zoom; } cases[] = {{2, 1, 2}, {2, 8, 8}, {0.5f, 1, 1}, {0.5f, 4, 2}, {2, 6, 8}};
    for (const auto& c : cases) {
        panel_scroll_zoom = c.start;
        panel_scroll_dx = panel_scroll_dy = 0;
        // The panel point under the pointer is taken at the starting zoom, before the call, and
        // must map back to 600, 300 at the new one.
        const float px = SCREEN_TO_PANEL_X(600), py = SCREEN_TO_PANEL_Y(300);
        do_panel_zoom(1, c.factor, 8, 600, 300);
        EXPECT_EQ(panel_scroll_zoom, c.zoom) << c.start << " x " << c.factor;
        EXPECT_NEAR(PANEL_TO_SCREEN_X(px), 600, 1e-3) << "the point under the pointer stays";
        EXPECT_NEAR(PANEL_TO_SCREEN_Y(py), 300, 1e-3);
    }
}

TEST_F(Panel, WheelStepsZoomAtThePointerAndAreUsedUp)
{
    // Far more steps than the zoom has room for: it doubles up to 8 and stops there.
    mnw.mouse_wheel = 1000000;
    frame(300, 200, 0, 0, 0);
    EXPECT_EQ(panel_scroll_zoom, 8);
    // The count goes back to 0, or the same steps would be applied again on the next frame.
    EXPECT_EQ(mnw.mouse_wheel, 0);
    EXPECT_NEAR(PANEL_TO_SCREEN_X(300), 300, 1e-3);
    mnw.mouse_wheel = -1;
    frame(300, 200, 0, 0, 0);
    EXPECT_EQ(panel_scroll_zoom, 4);
}

TEST_F(Panel, ConstraintKeepsThePanelOverTheScreen)
{
    // A window wider than the panel: against its left edge however it is scrolled.
    screen_r = 1280;
    for (float dx : {-500.0f, 0.0f, 300.0f}) {
        panel_scroll_dx = dx;
        do_panel_constrain();
        EXPECT_EQ(PANEL_TO_SCREEN_X(0), 0) << dx;
    }
    screen_r = 1024;
    // At zoom 2 the window shows 512 of the panel's 1024 units across, so there is room to scroll;
    // 5000 is far past it and must be cut back to the edge.
    panel_scroll_zoom = 2;
    panel_scroll_dx = 5000;
    panel_scroll_dy = -5000;
    do_panel_constrain();
    EXPECT_EQ(PANEL_TO_SCREEN_X(1024), 1024) << "the right edge to the screen's";
    EXPECT_EQ(PANEL_TO_SCREEN_Y(0), 0) << "the bottom edge to the screen's";
}

TEST_F(Panel, ExtraHeightOfTheBackground)
{
    // Only the height above 768 counts: 1024 - 768 = 256. A lower background gives 0, not a
    // negative number.
    struct { float h, big; } cases[] = {{1024, 256}, {600, 0}, {0, 0}, {768, 0}};
    for (const auto& c : cases) {
        ren.tex_dy_vis[PNL_BACKGROUND_TEX] = c.h;
        EXPECT_EQ(BIG_PANEL_CHANGE(), c.big) << c.h;
    }
    // A missing background: the view still constrains to 768 without a division.
    ren.tex_dy_vis[PNL_BACKGROUND_TEX] = 0;
    panel_scroll_dy = 1000;
    do_panel_constrain();
    EXPECT_EQ(PANEL_TO_SCREEN_Y(768), 768);
}

TEST_F(Panel, SlotRectanglesFromTheBitmapSizeAndPosition)
{
    // The 100 x 50 bitmap at half size is 50 x 25. Its edges 175.7 and 225.7 lose their fractions
    // to give 175 and 225, and 87.5 and 112.5 give 87 and 112.
    slot(0, T_BIG, 200.7f, 100, 0.5f);
    EXPECT_EQ(rect_of(0), (rect{175, 87, 225, 112}));
    ren.tex_dy_vis[PNL_BACKGROUND_TEX] = 1024;
    EXPECT_EQ(rect_of(0), (rect{175, 87 + 256, 225, 112 + 256})) << "stored y refers to a panel 768 high";
    ren.tex_dy_vis[PNL_BACKGROUND_TEX] = 768;

    // What a file may hold: an unknown type is a 64-unit box, a NaN or zero size counts
    // as 1, a far position stays a finite rectangle.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The 64-unit box reaches 32 either side of the centre, 68 to 132. The 20-unit bitmap with its
    // size taken as 1 gives 90 to 110.
    struct { int type; float x, y, size; rect want; } cases[] = {
        {-5, 100, 100, 1, {68, 68, 132, 132}},  {600, 100, 100, 1, {68, 68, 132, 132}},
        {T_SMALL, 100, 100, 0, {90, 90, 110, 110}}, {T_SMALL, 100, 100, nan, {90, 90, 110, 110}},
    };
    for (const auto& c : cases) {
        slot(1, c.type, c.x, c.y, c.size);
        EXPECT_EQ(rect_of(1), c.want) << c.type << " " << c.size;
    }
    slot(1, T_SMALL, 1e9f, 100);
    const rect far = rect_of(1);
    // Only a lower bound is asked for, so the exact value at such a distance is left open.
    EXPECT_GT(far.x1, 1000000);
    veh[0].ins_type[1] = -1;
    // One variable serves as all four outputs, so a write to any of them would show.
    int x = 7;
    EXPECT_EQ(calc_instrument_position(1, &x, &x, &x, &x), 0);
    EXPECT_EQ(x, 7) << "an empty slot writes nothing";
}

TEST_F(Panel, AllocationTakesTheLowestEmptySlot)
{
    slot(0, T_SMALL, 0, 0);
    slot(2, T_SMALL, 0, 0);
    // 300 slots less the two in use.
    EXPECT_EQ(count_free_slots(), 298);
    EXPECT_EQ(allocate_instrument(T_BIG), 1);
    EXPECT_EQ(veh[0].ins_type[1], T_BIG);
    for (int en = 0; en < PNL_SLOTS; en++) veh[0].ins_type[en] = T_SMALL;
    // A full panel gives -1, and the loop below checks that no instrument was overwritten to make
    // room.
    EXPECT_EQ(allocate_instrument(T_BIG), -1);
    EXPECT_EQ(count_free_slots(), 0);
    for (int en = 0; en < PNL_SLOTS; en++) ASSERT_EQ(veh[0].ins_type[en], T_SMALL);
}

// ---- edge snapping ----

TEST(PanelSnap, AlignsTheNearestMatchingLine)
{
    using lines = std::vector<pnl_lockresult>;
    struct standing { float l, b, r, t; };
    // One case: the standing rectangles, the moving one, the shift expected and the x lines
    // matched. The rectangles stand far apart in y, so no y line is ever expected to match.
    struct sc {
        const char* what;
        std::vector<standing> stand;
        standing moving;
        float dx, dy;
        std::vector<float> x_pos;   // the matched x lines
    };
    // Lines meet only their own kind, edge with edge or centre with centre. In the fourth case the
    // moving centre 170 is 1 from the edge 171, and the moving edge 190 is 1 from the centre 191,
    // yet nothing aligns.
    const sc cases[] = {
        {"a left edge 5 to the left aligns", {{95, 500, 135, 540}}, {100, 0, 120, 20}, -5, 0, {95}},
        {"5 to the right does not", {{105, 500, 145, 540}}, {100, 0, 120, 20}, 0, 0, {}},
        {"a right edge 3 left of a left edge", {{200, 500, 240, 540}}, {150, 0, 197, 20}, 3, 0, {200}},
        {"a centre never meets an edge", {{171, 500, 211, 540}}, {150, 0, 190, 20}, 0, 0, {}},
        {"edges 2 either side: the smaller key, both guides",
         {{60, 500, 98, 540}, {102, 600, 140, 640}}, {100, 0, 118, 20}, -2, 0, {98, 102}},
        {"nothing in reach", {{400, 400, 440, 440}}, {100, 0, 120, 20}, 0, 0, {}},
    };
    for (const sc& c : cases) {
        // The recorded lines stay until cleared, so those of the previous case would otherwise
        // take part in this one.
        LOCK_clear();
        for (const standing& s : c.stand) LOCK_add(s.l, s.b, s.r, s.t);
        // bh and bv carry the best distance found so far; 9999 is beyond any reach, so the first
        // match replaces it.
        float dx = 0, dy = 0, bh = 9999, bv = 9999;
        lines xs, ys;
        LOCK_align(c.moving.l, c.moving.b, c.moving.r, c.moving.t, &dx, &dy, &xs, &ys, &bh, &bv);
        EXPECT_EQ(dx, c.dx) << c.what;
        EXPECT_EQ(dy, c.dy) << c.what;
        std::vector<float> got;
        for (const pnl_lockresult& m : xs) got.push_back(m.pos);
        // Compares the order too: with lines at equal distance the guides come out by rising
        // position, 98 before 102.
        EXPECT_EQ(got, c.x_pos) << c.what;
        EXPECT_TRUE(ys.empty()) << c.what;
    }
}

TEST(PanelSnap, GuidesRunFromTheMovingCentreToTheFarSide)
{
    LOCK_clear();
    LOCK_add(200, 500, 240, 540);
    float dx = 0, dy = 0, bh = 9999, bv = 9999;
    std::vector<pnl_lockresult> xs, ys;
    LOCK_align(150, 0, 197, 20, &dx, &dy, &xs, &ys, &bh, &bv);
    ASSERT_EQ(xs.size(), 1u);
    // Type 1 is a match of edges here; the next test gets type 2 for a match of centres.
    EXPECT_EQ(xs[0].type, 1);
    EXPECT_EQ(xs[0].val, 10) << "the moving centre";
    EXPECT_EQ(xs[0].min, 500);
    EXPECT_EQ(xs[0].max, 540);
    // The distance of the match comes back: from the right edge 197 to the left edge 200.
    EXPECT_EQ(bh, 3);
}

TEST(PanelSnap, TheFirstRecordedLineKeepsItsPositionAndHalfUnitsTruncate)
{
    // Two standing instruments with the same left edge: the first one's extent.
    LOCK_clear();
    LOCK_add(100, 0, 140, 40);
    LOCK_add(100, 300, 160, 340);
    float dx = 0, dy = 0, bh = 9999, bv = 9999;
    std::vector<pnl_lockresult> xs, ys;
    // The left edge 102 is 2 from the shared edge at 100. There is a single match, with the extent
    // 0 to 40 of the first instrument, not one stretched to the second's 340.
    LOCK_align(102, 600, 122, 620, &dx, &dy, &xs, &ys, &bh, &bv);
    ASSERT_EQ(xs.size(), 1u);
    EXPECT_EQ(xs[0].min, 0);
    EXPECT_EQ(xs[0].max, 40);

    // An odd width puts the standing centre on a half unit; the moving centre 110.5 is
    // taken as 110, so the group moves by a half.
    LOCK_clear();
    LOCK_add(300, 0, 321, 21);   // centre x 310.5
    // Without the reset the best distance of the call before would still be in force and could
    // hide a match.
    dx = 0, bh = 9999;
    xs.clear();
    LOCK_align(100 + 200, 600, 121 + 200, 620, &dx, &dy, &xs, &ys, &bh, &bv);   // centre 310.5 -> 310
    EXPECT_EQ(dx, 0) << "the left edges meet first";
    LOCK_clear();
    LOCK_add(300, 0, 321, 21);
    dx = 0, bh = 9999;
    xs.clear();
    LOCK_align(303, 600, 318, 620, &dx, &dy, &xs, &ys, &bh, &bv);   // centre 310.5 -> 310; edges 3 away
    // The centre taken as 310 is 0.5 from the standing 310.5, which beats the edges 3 away on both
    // sides.
    EXPECT_EQ(dx, 0.5f);
    ASSERT_FALSE(xs.empty());
    EXPECT_EQ(xs[0].type, 2);
}

// ---- editing ----

TEST_F(Panel, ClickPicksTheHigherSlotAndDragsTheSelection)
{
    slot(3, T_SMALL, 100, 100);
    slot(7, T_SMALL, 105, 100);
    // x 103 lies in both rectangles, 90 to 110 and 95 to 115.
    press(103, 100);
    EXPECT_EQ(glo_ins_sel, (std::set<int>{7})) << "the one drawn on top";
    // The command opens with the press and is completed by the release, so selecting and dragging
    // are undone as one step.
    EXPECT_EQ(undo_log, (log_t{"begin Select"}));
    drag(203, 300);
    lift(203, 300);
    // The instrument keeps its offset from the pointer: it travels 100 with the mouse, from 105 to
    // 205, and does not jump to 203.
    EXPECT_EQ(veh[0].ins_x[7], 205);
    EXPECT_EQ(veh[0].ins_y[7], 300);
    EXPECT_EQ(veh[0].ins_x[3], 100) << "the other stays";
    EXPECT_EQ(undo_log, (log_t{"begin Select", "complete"}));
}

TEST_F(Panel, ShiftClickTogglesAndAClickOnTheSelectionDragsItAll)
{
    slot(1, T_SMALL, 100, 100);
    slot(2, T_SMALL, 300, 100);
    press(100, 100);
    lift(100, 100);
    KEY_set_state(1, 0, 0);
    press(300, 100);
    lift(300, 100);
    EXPECT_EQ(glo_ins_sel, (std::set<int>{1, 2}));
    // Shift-click on a selected one: deselected at once, nothing moves after it.
    undo_log.clear();
    press(300, 100);
    EXPECT_EQ(glo_ins_sel, (std::set<int>{1}));
    // The command is already complete at the press, which leaves no drag open for the frames that
    // follow.
    EXPECT_EQ(undo_log, (log_t{"begin Deselect", "complete"}));
    drag(350, 150);
    lift(350, 150);
    EXPECT_EQ(veh[0].ins_x[2], 300) << "no drag";
    EXPECT_EQ(veh[0].ins_x[1], 100);

    KEY_set_state(1, 0, 0);
    press(300, 100);
    lift(300, 100);
    KEY_set_state(0, 0, 0);
    press(300, 100);   // a selected one, without Shift: both follow
    drag(310, 140);
    lift(310, 140);
    // Both move by the pointer's travel of 10 and 40. Every instrument present is in the
    // selection, so there is nothing to snap to.
    EXPECT_EQ(veh[0].ins_x[1], 110);
    EXPECT_EQ(veh[0].ins_y[1], 140);
    EXPECT_EQ(veh[0].ins_x[2], 310);
}

TEST_F(Panel, ShiftDragFollowsOneAxisAndEqualTravelIsVertical)
{
    slot(0, T_SMALL, 500, 300);
    struct { float tx, ty, x, y; } cases[] = {{540, 310, 540, 300}, {510, 340, 500, 340}, {530, 330, 500, 330}};
    for (const auto& c : cases) {
        slot(0, T_SMALL, 500, 300);
        // Shift goes down only after the press: the instrument is still selected from the case
        // before, and a press with Shift would deselect it.
        KEY_set_state(0, 0, 0);
        press(500, 300);
        KEY_set_state(1, 0, 0);
        drag(c.tx, c.ty);
        lift(c.tx, c.ty);
        EXPECT_EQ(veh[0].ins_x[0], c.x) << c.tx << "," << c.ty;
        EXPECT_EQ(veh[0].ins_y[0], c.y) << c.tx << "," << c.ty;
    }
}

TEST_F(Panel, DragSnapsToNeighboursWithGuidesUnlessCapsLockIsOn)
{
    int light[2] = {0, 0};
    for (int caps : {0, 1}) {
        slot(0, T_SMALL, 100, 100);   // 90..110 either way
        slot(1, T_SMALL, 300, 500);
        KEY_set_state(0, 0, 0, caps);
        press(300, 500);
        // Wipes what the press frame drew, so the column holds only the drag's own drawing.
        clear_black();
        drag(102, 300);   // its edges and centre 2 right of the standing one's
        EXPECT_EQ(veh[0].ins_x[1], caps ? 102 : 100) << "caps " << caps;
        // Rows 150 to 250 lie between the standing instrument, which ends at 110, and the moving
        // one, which starts at 290, so only a guide can light them.
        light[caps] = column_light(100, 150, 250);
        lift(102, 300);
        glo_ins_sel.clear();
    }
    EXPECT_GT(light[0], 0) << "the centre guide runs down to the standing instrument";
    EXPECT_EQ(light[1], 0) << "no guide with Caps Lock on";
}

TEST_F(Panel, SnapMovesTheGroupByScreenUnitsAtAnyZoom)
{
    panel_scroll_zoom = 2;
    slot(0, T_SMALL, 512, 384);   // at zoom 2 the screen rectangle 492..532
    slot(1, T_SMALL, 600, 300);
    const float sx = PANEL_TO_SCREEN_X(600), sy = PANEL_TO_SCREEN_Y(300);
    press(sx, sy);
    // Slot 1 starts at screen x 688 and the pointer goes to 688 - 176 + 4 = 516. The snap takes
    // off 4 screen units, which is 2 panel units, so 514 becomes 512.
    drag(sx - (PANEL_TO_SCREEN_X(600) - PANEL_TO_SCREEN_X(512)) + 4, sy);   // 4 screen units right of it
    lift(sx, sy);
    EXPECT_EQ(veh[0].ins_x[1], 512.0f) << "4 screen units are 2 panel units";
}

TEST_F(Panel, DroppedOffThePanelTheDraggedInstrumentGoesAndOnlyIt)
{
    // 1030 is past the right edge. 0.5 is still inside by half a unit, yet counts as off the
    // panel.
    for (float x : {1030.0f, 0.5f}) {
        slot(0, T_SMALL, 500, 300);
        slot(1, T_SMALL, 600, 300);
        slot(5, T_SMALL, 2000, 300);   // an older file's, off the panel already
        // Drops the first pass's alert about slot 5, so the count after the loop speaks of the
        // second pass alone.
        alerts.clear();
        glo_ins_sel.clear();
        undo_log.clear();
        drag_from_to(500, 300, x, 300);
        EXPECT_EQ(veh[0].ins_type[0], -1) << x;
        EXPECT_TRUE(glo_ins_sel.empty());
        EXPECT_EQ(veh[0].ins_type[1], T_SMALL);
        EXPECT_EQ(veh[0].ins_type[5], T_SMALL) << "not dragged: stays";
        EXPECT_EQ(undo_log, (log_t{"begin Select", "complete"})) << "the deletion is the drag's command";
    }
    ASSERT_EQ(alerts.size(), 0u) << "the stray was told of on the first release only";
}

TEST_F(Panel, StraySlotsAreListedOnce)
{
    slot(0, T_SMALL, 500, 300);
    slot(5, T_SMALL, 2000, 300);
    slot(8, T_SMALL, 100, -900);
    drag_from_to(500, 300, 510, 300);
    drag_from_to(510, 300, 520, 300);
    // Two releases give one alert, and it names both strays together.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("5, 8"), std::string::npos) << alerts[0];
    EXPECT_EQ(alerts[0].substr(0, 2), "16");
}

TEST_F(Panel, AltDragDuplicatesIntoTheLowestEmptySlots)
{
    slot(0, T_SMALL, 100, 100);
    slot(2, T_BIG, 300, 100);
    glo_ins_sel = {0, 2};
    KEY_set_state(0, 0, 1);
    press(100, 100);
    drag(100, 200);
    lift(100, 200);
    // Slots 1 and 3 are the lowest empty ones, so the copy of 0 goes to 1 and the copy of 2 to 3.
    // The selection passes to the copies, which is why the drag moves them.
    EXPECT_EQ(glo_ins_sel, (std::set<int>{1, 3})) << "the copies are selected";
    EXPECT_EQ(veh[0].ins_type[1], T_SMALL);
    EXPECT_EQ(veh[0].ins_type[3], T_BIG);
    EXPECT_EQ(veh[0].ins_y[1], 200) << "the copies follow";
    EXPECT_EQ(veh[0].ins_y[3], 200);
    EXPECT_EQ(veh[0].ins_y[0], 100) << "the originals stay";
    EXPECT_EQ(veh[0].ins_y[2], 100);
    EXPECT_EQ(undo_log, (log_t{"begin Select", "complete"}));
    EXPECT_TRUE(alerts.empty());
}

TEST_F(Panel, AltDragOfMoreThanTheFreeSlotsDragsTheOriginals)
{
    // 150 selected instruments at 500, 300 and 50 others at 100, 100 leave 100 slots free, too few
    // for 150 copies.
    for (int en = 0; en < 200; en++) slot(en, T_SMALL, en < 150 ? 500 : 100, en < 150 ? 300 : 100);
    for (int en = 0; en < 150; en++) glo_ins_sel.insert(en);
    KEY_set_state(0, 0, 1);
    press(500, 300);
    drag(500, 320);
    lift(500, 320);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], FULL);
    // The copying is all or nothing: the free slots are not filled with the first 100.
    EXPECT_EQ(count_free_slots(), 100) << "nothing copied";
    EXPECT_EQ(veh[0].ins_y[149], 320) << "the selected ones dragged";
    EXPECT_EQ(veh[0].ins_y[150], 100) << "the others stay";
}

TEST_F(Panel, CreationFollowsThePointerAndAFullPanelRefusesIt)
{
    slot(0, T_SMALL, 100, 100);
    ins_type_glo = T_BIG;
    ren.tex_dy_vis[PNL_BACKGROUND_TEX] = 1024;   // the stored y is below the panel's
    mnw.mx = 400;
    mnw.my = 500;
    PANEL_create_instrument();
    // No press comes first: creation itself opens the command and starts the drag, and the release
    // completes it.
    drag(420, 520);
    lift(420, 520);
    EXPECT_EQ(veh[0].ins_type[1], T_BIG);
    EXPECT_EQ(veh[0].ins_x[1], 420);
    // The extra 256 of the background is taken off again when the position is stored: 264.
    EXPECT_EQ(veh[0].ins_y[1], 520 - 256);
    EXPECT_EQ(veh[0].ins_size[1], 1);
    EXPECT_EQ(glo_ins_sel, (std::set<int>{1}));
    EXPECT_EQ(undo_log, (log_t{"begin Create instrument.", "complete"}));

    for (int en = 0; en < PNL_SLOTS; en++) slot(en, T_SMALL, 500, 300);
    undo_log.clear();
    glo_ins_sel = {4};
    PANEL_create_instrument();
    // A release after the refusal must find no drag to finish and no command to complete.
    frame(420, 520, 0, 0, 1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], FULL);
    EXPECT_TRUE(undo_log.empty()) << "no command";
    EXPECT_EQ(glo_ins_sel, (std::set<int>{4}));
    for (int en = 0; en < PNL_SLOTS; en++) ASSERT_EQ(veh[0].ins_x[en], 500);
}

TEST_F(Panel, MarqueeSelectsWhatItTouchesAndShiftTogglesIt)
{
    slot(0, T_SMALL, 100, 100);   // 90..110
    slot(1, T_SMALL, 200, 100);
    slot(2, T_SMALL, 300, 100);
    // Touching is enough: slot 1 covers 190 to 210 and the box ends exactly on 190.
    drag_from_to(50, 50, 190, 150);   // touches 0 and 1 (1's left edge 190)
    EXPECT_EQ(glo_ins_sel, (std::set<int>{0, 1}));
    EXPECT_EQ(undo_log, (log_t{"begin Marquee Select", "complete"}));
    KEY_set_state(1, 0, 0);
    drag_from_to(150, 50, 400, 150);   // 1 and 2: 1 goes, 2 comes
    EXPECT_EQ(glo_ins_sel, (std::set<int>{0, 2}));
    KEY_set_state(0, 0, 0);
    drag_from_to(600, 600, 700, 700);
    EXPECT_TRUE(glo_ins_sel.empty()) << "a click on nothing clears";
}

TEST_F(Panel, KeysEditTheSelectionAsCommands)
{
    // use_code tells whether key is a key code (1) or a character (0). The log lists the undo
    // calls expected, empty where the key must not open a command.
    struct kc {
        const char* what;
        std::set<int> sel;
        int use_code, key;
        log_t log;
        std::set<int> sel_after;
    };
    // A change of order needs exactly one selected instrument and a slot to move to, so "[" at
    // slot 0 or with two selected does nothing. A nudge opens its command even with nothing
    // selected.
    const kc cases[] = {
        {"[ at slot 0", {0}, 0, '[', {}, {0}},
        {"[ with two", {0, 3}, 0, '[', {}, {0, 3}},
        {"] with one", {0}, 0, ']', {"begin Change instrument order.", "complete"}, {1}},
        {"nudge with nothing", {}, 1, 0x7e00, {"begin Nudge instruments.", "complete"}, {}},
        {"d", {0, 3}, 0, 'd', {}, {}},
        {"a", {}, 0, 'a', {"begin Total Selection", "complete"}, {0, 3}},
        {"delete", {3}, 0, 46, {"begin Delete Instruments", "complete"}, {}},
        {"z", {}, 0, 'z', {"undo"}, {}},
        {"Y", {}, 0, 'Y', {"redo"}, {}},
    };
    for (const kc& c : cases) {
        // The slots are laid out anew for each case, since "]" moves an instrument into slot 1 and
        // delete empties slot 3.
        slot(0, T_SMALL, 100, 100);
        slot(1, -1, 0, 0);
        slot(3, T_BIG, 300, 100);
        glo_ins_sel = c.sel;
        undo_log.clear();
        PANEL_handlekey(c.use_code, c.key);
        EXPECT_EQ(undo_log, c.log) << c.what;
        EXPECT_EQ(glo_ins_sel, c.sel_after) << c.what;
    }
    glo_ins_sel = {3};
    PANEL_handlekey(0, 8);
    EXPECT_EQ(veh[0].ins_type[3], -1) << "Backspace deletes";
    // ] into an empty slot moves the instrument there.
    slot(0, T_SMALL, 100, 100);
    glo_ins_sel = {0};
    PANEL_handlekey(0, ']');
    EXPECT_EQ(veh[0].ins_type[0], -1);
    EXPECT_EQ(veh[0].ins_type[1], T_SMALL);
    EXPECT_EQ(veh[0].ins_x[1], 100);
    // Shifted arrows nudge by ten.
    PANEL_handlekey(1, 50003);
    EXPECT_EQ(veh[0].ins_x[1], 110);
}

TEST_F(Panel, KeysZoomAtThePointerAndScrollWithinThePanel)
{
    mnw.mx = 300;
    mnw.my = 200;
    PANEL_handlekey(0, '=');
    EXPECT_EQ(panel_scroll_zoom, 2);
    EXPECT_NEAR(SCREEN_TO_PANEL_X(300), 300, 1e-3) << "the point under the pointer stays";
    // A small letter scrolls by 20 and its capital by 40.
    struct { int key; float dx, dy; } cases[] = {
        {'w', 0, 20}, {'W', 0, 40}, {'s', 0, -20}, {'e', 20, 0}, {'E', 40, 0}, {'q', -20, 0}, {'Q', -40, 0},
    };
    for (const auto& c : cases) {
        panel_scroll_dx = panel_scroll_dy = 100;   // inside the bounds at zoom 2
        PANEL_handlekey(0, c.key);
        EXPECT_EQ(panel_scroll_dx, 100 + c.dx) << (char)c.key;
        EXPECT_EQ(panel_scroll_dy, 100 + c.dy) << (char)c.key;
    }
    // 40 steps of 40 are 1600 units, more than the whole width of the panel.
    for (int k = 0; k < 40; k++) PANEL_handlekey(0, 'Q');
    EXPECT_EQ(PANEL_TO_SCREEN_X(0), 0) << "held at the panel's left edge";
    PANEL_handlekey(0, '-');
    // The second step finds the zoom already at 1 and leaves it there. At that zoom the panel just
    // fills the window, so no scroll remains.
    PANEL_handlekey(0, '-');
    EXPECT_EQ(panel_scroll_zoom, 1);
    EXPECT_EQ(PANEL_TO_SCREEN_X(0), 0);
    EXPECT_EQ(PANEL_TO_SCREEN_Y(0), 0);
}

std::vector<std::string> texts;
// Keeps the texts made of digits only, as "number@x,y" with the position cut to whole units.
void text_hook(int, float x, float y, const char* text, int)
{
    // The tool box's labels and rows are no instance numbers.
    if (!*text || std::string(text).find_first_not_of("0123456789") != std::string::npos) return;
    texts.push_back(std::string(text) + "@" + std::to_string((int)x) + "," + std::to_string((int)y));
}

TEST_F(Panel, AltShowsEachCopysInstanceNumber)
{
    // The numbers count the copies of one type in slot order: slots 4 and 9 share type 339 and get
    // 1 and 2, while slot 6, of another type, starts at 1 again.
    slot(4, 339, 100, 200);
    slot(6, T_SMALL, 500, 500);
    slot(9, 339, 300, 200);
    KEY_set_state(0, 0, 1);
    OGL_set_text_hook(text_hook);
    frame(0, 0, 0, 0, 0);
    KEY_set_state(0, 0, 0);
    // The second frame, without Alt, must add nothing to the texts; the one comparison below
    // covers both frames.
    frame(0, 0, 0, 0, 0);
    OGL_set_text_hook(nullptr);
    EXPECT_EQ(texts, (std::vector<std::string>{"1@100,200", "1@500,500", "2@300,200"}));
}

TEST_F(Panel, TheHeadUpHorizonStaysAtTheDisplay)
{
    veh[0].HUD_ctr_y[0] = 420;
    slot(2, 554, 100, 100);
    slot(3, 554, 2000, 100);   // off the window: left alone
    frame(0, 0, 0, 0, 0);
    // Moved from 100, 100 to the middle of the 1024-wide panel and to the display's centre height
    // of 420.
    EXPECT_EQ(veh[0].ins_x[2], 512);
    EXPECT_EQ(veh[0].ins_y[2], 420);
    EXPECT_EQ(veh[0].ins_x[3], 2000);
}

// The platform records Caps Lock beside the other modifiers, and forgets what is held
// when the window loses the keys.
TEST_F(Panel, ModifiersComeFromTheKeysAndGoWithTheFocus)
{
    TIN_settle();
    PLAT_push_key(1, SDLK_LALT, SDL_SCANCODE_LALT, 4 | 8);
    TIN_frames(2);
    EXPECT_EQ(has_optionkey(), 1);
    EXPECT_EQ(has_capslock(), 1);
    EXPECT_EQ(has_shiftkey(), 0);
    // No key-up is sent: losing the focus must by itself clear both modifiers.
    PLAT_push_focus_lost();
    TIN_frames(2);
    EXPECT_EQ(has_optionkey(), 0);
    EXPECT_EQ(has_capslock(), 0);
}

}  // namespace
