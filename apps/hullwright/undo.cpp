// Sections: the stacks; the operations; the editor's snapshots.
#include "apps/hullwright/undo.h"

#include <cstdio>
#include <memory>

#include "apps/hullwright/pln_body.h"
#include "apps/hullwright/pln_panel.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"

// ---- the stacks ----

namespace {

// A bottomless-at-40 stack of snapshots in storage taken once: trimming the bottom
// moves no snapshot.
class ring {
public:
    int size() const { return n; }
    // top and pop need a ring that is not empty.
    xundo_t& top() { return at(n - 1); }
    // The slot handed back may still hold an old snapshot, so the caller has to fill it. Storage
    // is taken at the first push, and a full ring gives up its oldest entry.
    xundo_t& push()
    {
        if (!slots) slots = std::make_unique<xundo_t[]>(CAP);
        if (n == CAP) drop_bottom();
        return at(n++);
    }
    void pop() { n--; }
    void drop_bottom()
    {
        first = (first + 1) % CAP;
        n--;
    }
    void clear() { n = 0; }
private:
    // one over the depth: a push comes before the trim
    static constexpr int CAP = UNDO_DEPTH + 1;
    // Index 0 is the oldest entry. With CAP at 41 and first at 40, entry 1 lies in slot 0.
    xundo_t& at(int i) { return slots[(first + i) % CAP]; }
    std::unique_ptr<xundo_t[]> slots;
    int first = 0, n = 0;
};

ring sUndo, sRedo;
// One command can be pending at a time: a second Begin overwrites the first one's snapshot.
xundo_t sCommand;
bool sCommandInProgress;

void name(xundo_t& u, const char* s) { snprintf(u.cmd, sizeof u.cmd, "%s", s ? s : ""); }

// The live state onto one stack, the top of the other back into it.
void exchange(ring& from, ring& to)
{
    if (from.size() == 0) return;
    xundo_t& cur = to.push();
    name(cur, from.top().cmd);
    // The live state is saved before the restore overwrites it. An entry moves from one ring to
    // the other, so the two together hold no more than UNDO_DEPTH.
    APPLICATION_saveundo(&cur);
    APPLICATION_restoreundo(&from.top());
    if (from.size()) from.pop();   // a refused snapshot has emptied both
}

}  // namespace

// ---- the operations ----

void UNDO_BeginCommand(const char* inCommandName)
{
    name(sCommand, inCommandName);
    APPLICATION_saveundo(&sCommand);
    sCommandInProgress = true;
}

void UNDO_CompleteCommand()
{
    if (sCommandInProgress) sUndo.push() = sCommand;
    sCommandInProgress = false;
    // The redo states branch off from before this edit, so they no longer follow from the live
    // state.
    sRedo.clear();
    while (sUndo.size() > UNDO_DEPTH) sUndo.drop_bottom();
}

void UNDO_AbortCommand()
{
    // Goes through the same checks as an undo, so the window should still be the one open at
    // Begin: a snapshot that does not fit is refused, and the history is emptied.
    if (sCommandInProgress) APPLICATION_restoreundo(&sCommand);
    sCommandInProgress = false;
}

void UNDO_Undo() { exchange(sUndo, sRedo); }
void UNDO_Redo() { exchange(sRedo, sUndo); }

void UNDO_PurgeUndo()
{
    sUndo.clear();
    sRedo.clear();
}

int UNDO_depth() { return sUndo.size(); }
int UNDO_redo_depth() { return sRedo.size(); }

UNDO_Command::UNDO_Command(const char* inCommand) { UNDO_BeginCommand(inCommand); }

UNDO_Command::~UNDO_Command()
{
    if (mCommited) UNDO_CompleteCommand();
    else UNDO_AbortCommand();
}

// ---- the editor's snapshots ----

int get_edit_body(int* sdim, int* rdim)
{
    // These sizes hold unless a case sets its own. Tabs are kept in range: a bodyW_tab of 9 gives
    // part 45 + 7 = 52.
    int part = -1, s = 12, r = 18;
    switch (mnw.top_win) {
    case 611: part = 44; s = 20; break;
    case 612: part = 45 + intlim(set.bodyW_tab, 0, 7); break;
    case 613: part = 53 + intlim(set.naceW_tab, 0, 7); break;
    case 614: part = 61 + intlim(set.fairW_tab, 0, 5); s = 8; r = 10; break;
    case 908: if (set.wbldW_tab == 3) part = 24; break;
    default: break;
    }
    if (part < 0) return -1;
    *sdim = s;
    *rdim = r;
    return part;
}

void APPLICATION_saveundo(xundo_t* u)
{
    // Both counts start at 0, so a window that edits neither leaves an empty snapshot. Restoring
    // goes by the counts, as the arrays keep old data where nothing was written.
    u->n_ins = u->n_body = 0;
    if (mnw.top_win == 602) {
        u->n_ins = UNDO_PANEL_SLOTS;
        for (int i = 0; i < UNDO_PANEL_SLOTS; i++) {
            u->ins_type[i] = veh[0].ins_type[i];
            u->ins_size[i] = veh[0].ins_size[i];
            u->ins_x[i] = veh[0].ins_x[i];
            u->ins_y[i] = veh[0].ins_y[i];
        }
        // Snapshots are reused, so the old bits go first. Slots out of range are skipped because
        // bitset::set throws on them.
        u->selection.reset();
        for (int slot : glo_ins_sel)
            if (slot >= 0 && slot < UNDO_PANEL_SLOTS) u->selection.set((size_t)slot);
    }
    int sdim = 0, rdim = 0;
    const int p = get_edit_body(&sdim, &rdim);
    if (p < 0) return;
    u->n_body = sdim * rdim;
    for (int i = 0; i < sdim; i++)
        for (int j = 0; j < rdim; j++) {
            // Nodes lie station by station: with 18 radials, station 2, radial 3 is node 39.
            const int k = i * rdim + j;
            u->body_X[k] = veh[0].body_X[p][i][j];
            u->body_Y[k] = veh[0].body_Y[p][i][j];
            u->body_Z[k] = veh[0].body_Z[p][i][j];
            u->body_l[k] = *body_lock(p, i, j);
        }
}

// A snapshot from another screen: said plainly, the history emptied, the aircraft kept.
static void refuse(const char* expected, const char* field)
{
    UNDO_PurgeUndo();
    MACIBM_alert(mnw.top_win, "Internal undo problem in HW", expected, field,
                 "The undo history is cleared; the aircraft is kept as it is.", ALERT_MESSAGE);
}

void APPLICATION_restoreundo(xundo_t* u)
{
    int sdim = 0, rdim = 0;
    const int p = get_edit_body(&sdim, &rdim);
    // Both sizes are checked before anything is written, so a refusal cannot leave the state half
    // restored.
    if (mnw.top_win == 602 && u->n_ins != UNDO_PANEL_SLOTS)
        return refuse("Expected last cmd to be a panel command, but it is not.", "ins_type");
    if (p >= 0 && u->n_body != sdim * rdim)
        return refuse("Expected last cmd to be a body cmd, but it was not.", "body_X");
    if (mnw.top_win == 602) {
        for (int i = 0; i < UNDO_PANEL_SLOTS; i++) {
            veh[0].ins_type[i] = u->ins_type[i];
            veh[0].ins_size[i] = u->ins_size[i];
            veh[0].ins_x[i] = u->ins_x[i];
            veh[0].ins_y[i] = u->ins_y[i];
        }
        // Rebuilt from the bits, so slots selected since the snapshot drop out.
        glo_ins_sel.clear();
        for (int i = 0; i < UNDO_PANEL_SLOTS; i++)
            if (u->selection.test((size_t)i)) glo_ins_sel.insert(i);
    }
    if (p < 0) return;
    for (int i = 0; i < sdim; i++)
        for (int j = 0; j < rdim; j++) {
            const int k = i * rdim + j;
            veh[0].body_X[p][i][j] = u->body_X[k];
            veh[0].body_Y[p][i][j] = u->body_Y[k];
            veh[0].body_Z[p][i][j] = u->body_Z[k];
            *body_lock(p, i, j) = u->body_l[k];
        }
}
