// The undo history: its depth, undo and redo, abort and the scoped command, what the
// snapshots of the panel and body windows hold, and a snapshot that does not fit the
// open window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "apps/hullwright/hw_commands.h"
#include "apps/hullwright/pln_body.h"
#include "apps/hullwright/pln_panel.h"
#include "apps/hullwright/undo.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "tests/graphics2d/g2d_fixture.h"

namespace {

// Filled by the hook below, one entry for each alert, so an empty list means that none was raised.
std::vector<std::string> alerts;
void note_alert(const char* const lines[4], int type, const char*, int)
{
    // The type comes first, then each line behind a bar, with a null line as an empty one: type 16
    // with the single line "x" gives "16|x|||". A test can therefore read the type from the front.
    std::string s = std::to_string(type);
    for (int i = 0; i < 4; i++) s += std::string("|") + (lines[i] ? lines[i] : "");
    alerts.push_back(s);
}

// The history, the aircraft and the open window are globals, so each test starts from a purged
// history with window 611 on top. Most tests edit one shared node, which that window's snapshot
// covers.
class Undo : public Unstarted {
protected:
    void SetUp() override
    {
        Unstarted::SetUp();
        // A command still open is ended first, then the finished ones are purged. The alert list
        // is cleared after both, so nothing raised here counts against the test.
        UNDO_AbortCommand();
        UNDO_PurgeUndo();
        glo_ins_sel.clear();
        memset(&set.body_locked, 0, sizeof set.body_locked);
        memset(body_locked_fuse_rear, 0, sizeof body_locked_fuse_rear);
        alerts.clear();
        ALERT_set_hook(note_alert);
        mnw.top_win = 611;
    }
    void TearDown() override
    {
        ALERT_set_hook(nullptr);
        UNDO_PurgeUndo();
        mnw.top_win = 0;
    }
    static float& node() { return veh[0].body_X[44][5][3]; }
    // Begin takes the snapshot, so an undo brings back the value the node had before this call,
    // and a redo brings back the value written here.
    static void edit(const char* name, float value)
    {
        UNDO_BeginCommand(name);
        node() = value;
        UNDO_CompleteCommand();
    }
};

// Forty-one edits write 1 to 41 over a start of 0. With room for 40 snapshots the oldest, holding
// 0, drops off, so forty undos walk from 41 back to 1 and one more changes nothing.
TEST_F(Undo, FortyStepsDeep)
{
    node() = 0;
    for (int i = 1; i <= 41; i++) edit("Edit X", (float)i);
    EXPECT_EQ(UNDO_depth(), 40);
    for (int i = 0; i < 40; i++) UNDO_Undo();
    EXPECT_EQ(node(), 1.0f) << "the state after the first command; the one before it is gone";
    UNDO_Undo();
    EXPECT_EQ(node(), 1.0f);
    EXPECT_EQ(UNDO_depth(), 0);
    EXPECT_EQ(UNDO_redo_depth(), 40);
    for (int i = 0; i < 40; i++) UNDO_Redo();
    EXPECT_EQ(node(), 41.0f);
    UNDO_Redo();
    EXPECT_EQ(node(), 41.0f) << "redo on an empty stack";
    EXPECT_TRUE(alerts.empty());
}

TEST_F(Undo, UndoThenRedoReturnsExactlyWithTheSelection)
{
    mnw.top_win = 602;
    for (int i = 0; i < 300; i++) {
        veh[0].ins_type[i] = i % 7 - 1;
        veh[0].ins_x[i] = 0.1f * (float)i;
        veh[0].ins_y[i] = -0.3f * (float)i;
        veh[0].ins_size[i] = 1.0f / (float)(i + 1);
    }
    // This selection is in place at Begin and {7} replaces it before Complete, so undo must bring
    // back the first and redo the second.
    glo_ins_sel = {0, 3, 299};
    UNDO_BeginCommand("Move");
    veh[0].ins_x[3] += 10;
    veh[0].ins_type[299] = 42;
    glo_ins_sel = {7};
    UNDO_CompleteCommand();
    // A copy of the whole aircraft as the command left it, so that the redo can be compared byte
    // for byte, with no tolerance for rounding.
    const veh_struct after = veh[0];
    UNDO_Undo();
    EXPECT_EQ(veh[0].ins_x[3], 0.3f);
    EXPECT_EQ(veh[0].ins_type[299], 299 % 7 - 1);
    EXPECT_EQ(glo_ins_sel, (std::set<int>{0, 3, 299}));
    UNDO_Redo();
    EXPECT_EQ(memcmp(veh[0].ins_type, after.ins_type, sizeof after.ins_type), 0);
    EXPECT_EQ(memcmp(veh[0].ins_x, after.ins_x, sizeof after.ins_x), 0);
    EXPECT_EQ(memcmp(veh[0].ins_y, after.ins_y, sizeof after.ins_y), 0);
    EXPECT_EQ(memcmp(veh[0].ins_size, after.ins_size, sizeof after.ins_size), 0);
    EXPECT_EQ(glo_ins_sel, std::set<int>{7});
}

// The selection changes from 5 to 6 after the command. Undo in window 611 must leave the 6, since
// only a panel window's snapshot brings a selection back.
TEST_F(Undo, ABodyWindowLeavesThePanelSelectionAlone)
{
    glo_ins_sel = {5};
    edit("Edit X", 2);
    glo_ins_sel = {6};
    UNDO_Undo();
    EXPECT_EQ(glo_ins_sel, std::set<int>{6});
}

TEST_F(Undo, ANewCommandOrABareCompleteEmptiesRedo)
{
    edit("a", 1);
    edit("b", 2);
    UNDO_Undo();
    ASSERT_EQ(UNDO_redo_depth(), 1);
    edit("c", 3);
    EXPECT_EQ(UNDO_redo_depth(), 0);
    EXPECT_EQ(UNDO_depth(), 2);
    UNDO_Undo();
    ASSERT_EQ(UNDO_redo_depth(), 1);
    // There is no Begin before this call, so there is no snapshot to push: the redo entry goes,
    // and the depth stays at 1.
    UNDO_CompleteCommand();
    EXPECT_EQ(UNDO_redo_depth(), 0);
    EXPECT_EQ(UNDO_depth(), 1) << "nothing pushed";
}

// Both ways out without a commit put the aircraft back and leave the depth at 1. Only the last
// scope, which commits, keeps its value and raises the depth to 2.
TEST_F(Undo, AbortAndAScopeLeftWithoutCommitRollBack)
{
    edit("a", 1);
    UNDO_BeginCommand("b");
    node() = 2;
    *body_lock(44, 5, 3) = 1;
    UNDO_AbortCommand();
    EXPECT_EQ(node(), 1.0f);
    EXPECT_EQ(*body_lock(44, 5, 3), 0);
    EXPECT_EQ(UNDO_depth(), 1);
    EXPECT_EQ(UNDO_redo_depth(), 0);
    {
        UNDO_Command cmd("Copy body.");
        node() = 3;
    }
    EXPECT_EQ(node(), 1.0f);
    EXPECT_EQ(UNDO_depth(), 1);
    {
        UNDO_Command cmd("Copy body.");
        node() = 4;
        cmd.Commit();
    }
    EXPECT_EQ(node(), 4.0f);
    EXPECT_EQ(UNDO_depth(), 2);
}

// The snapshot holding 0 is replaced by the one taken at the second Begin, which holds 1. One
// Complete pushes one entry, so a single undo gives 1 and empties the stack.
TEST_F(Undo, ASecondBeginDropsThePendingSnapshot)
{
    node() = 0;
    UNDO_BeginCommand("a");
    node() = 1;
    UNDO_BeginCommand("b");
    node() = 2;
    UNDO_CompleteCommand();
    UNDO_Undo();
    EXPECT_EQ(node(), 1.0f);
    EXPECT_EQ(UNDO_depth(), 0);
}

// The nodes each body window's snapshot holds, and that the last of them comes back.
TEST_F(Undo, SnapshotsHoldTheOpenWindowsNodes)
{
    struct row { int win, tab, part, stations, radials; };
    for (const row& r : {row{611, 0, 44, 20, 18}, row{612, 2, 47, 12, 18}, row{613, 7, 60, 12, 18},
                         row{614, 5, 66, 8, 10}}) {
        mnw.top_win = r.win;
        // The same tab goes into all three fields, so the row holds whichever of them its window
        // reads.
        set.bodyW_tab = set.naceW_tab = set.fairW_tab = r.tab;
        xundo_t u{};
        APPLICATION_saveundo(&u);
        EXPECT_EQ(u.n_body, r.stations * r.radials) << r.win;
        EXPECT_EQ(u.n_ins, 0) << r.win;
        float& last = veh[0].body_Z[r.part][r.stations - 1][r.radials - 1];
        // The first node of the station just past the grid, such as station 12 of a 12-station
        // body. A 20-station body has no such station, so the index stays at 19, inside the grid,
        // and the check below is skipped.
        float& beyond = veh[0].body_Z[r.part][r.stations - 1 < 19 ? r.stations : 19][0];
        last = 5;
        beyond = 6;
        UNDO_BeginCommand("Edit Z");
        last = 7;
        beyond = 8;
        UNDO_CompleteCommand();
        UNDO_Undo();
        EXPECT_EQ(last, 5.0f) << r.win;
        if (r.stations < 20) {
            EXPECT_EQ(beyond, 8.0f) << r.win << ": outside the grid";
        }
    }
    mnw.top_win = 600;
    xundo_t u{};
    APPLICATION_saveundo(&u);
    EXPECT_EQ(u.n_body + u.n_ins, 0);
}

// The fuselage's rear stations keep locks of their own: a lock there is not one of the
// next body's.
TEST_F(Undo, FuselageRearLocksAreTheirOwn)
{
    UNDO_BeginCommand("Edit point.");
    *body_lock(44, 15, 4) = 1;
    UNDO_CompleteCommand();
    // Station 15 counted on past a body of 12 stations would land on station 3 of the next part,
    // which is this element.
    EXPECT_EQ(set.body_locked[45][3][4], 0);
    UNDO_Undo();
    EXPECT_EQ(*body_lock(44, 15, 4), 0);
    UNDO_Redo();
    EXPECT_EQ(*body_lock(44, 15, 4), 1);
    EXPECT_EQ(set.body_locked[45][3][4], 0);
}

// A snapshot taken in one window and undone in another is refused with a message; the
// aircraft stays as it is and the program goes on.
TEST_F(Undo, ASnapshotFromAnotherWindowIsRefused)
{
    struct row { int from, to; const char* says; };
    for (const row& r : {row{611, 614, "body cmd"}, row{611, 602, "panel command"}, row{614, 611, "body cmd"}}) {
        alerts.clear();
        mnw.top_win = r.from;
        set.fairW_tab = 0;
        edit("Edit X", 1);
        mnw.top_win = r.to;
        // These are written after the command has closed, so if any part of the refused snapshot
        // were applied, one of the 9s would change.
        veh[0].body_X[61][2][2] = 9;
        node() = 9;
        veh[0].ins_x[0] = 9;
        UNDO_Undo();
        ASSERT_EQ(alerts.size(), 1u) << r.from << " to " << r.to;
        EXPECT_NE(alerts[0].find(r.says), std::string::npos) << alerts[0];
        EXPECT_EQ(alerts[0].substr(0, 3), "16|") << "a plain message, not the end of the program";
        EXPECT_EQ(node(), 9.0f);
        EXPECT_EQ(veh[0].body_X[61][2][2], 9.0f);
        EXPECT_EQ(veh[0].ins_x[0], 9.0f);
        // The refused snapshot is used up and leaves no redo entry, so the next row starts with an
        // empty history.
        EXPECT_EQ(UNDO_depth() + UNDO_redo_depth(), 0);
    }
}

// 'z' and 'y' reach the history in a design window, not on the main view.
TEST_F(Undo, KeysUndoAndRedoInADesignWindowOnly)
{
    node() = 0;
    edit("Edit X", 1);
    // With no design window on top the key must leave the entry on the stack; the same key in
    // window 611 then takes it. The capital Y shows that redo answers to upper case too.
    mnw.top_win = 0;
    HW_key(0, 'z');
    EXPECT_EQ(UNDO_depth(), 1);
    mnw.top_win = 611;
    HW_key(0, 'z');
    EXPECT_EQ(node(), 0.0f);
    HW_key(0, 'Y');
    EXPECT_EQ(node(), 1.0f);
}

}  // namespace
