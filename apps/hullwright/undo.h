// The editor's undo history of panel and body edits: whole snapshots of the edited
// state, one linear history 40 steps deep. An edit is a named command: its snapshot is
// taken when it begins and kept when it completes. Main thread only.
#pragma once
#include <bitset>

#include "apps/hullwright/hw_later.h"   // the stack's operations, as the screens call them

enum { UNDO_DEPTH = 40, UNDO_PANEL_SLOTS = 300, UNDO_BODY_NODES = 20 * 18, UNDO_NAME = 64 };

// One snapshot, a fixed-size value: what the screen that took it edits, counted.
struct xundo_t {
    char cmd[UNDO_NAME];
    int n_ins;                      // UNDO_PANEL_SLOTS, or 0 outside the panel window
    int ins_type[UNDO_PANEL_SLOTS];
    float ins_size[UNDO_PANEL_SLOTS], ins_x[UNDO_PANEL_SLOTS], ins_y[UNDO_PANEL_SLOTS];
    std::bitset<UNDO_PANEL_SLOTS> selection;
    int n_body;                     // stations x radials of the edited body, or 0
    float body_X[UNDO_BODY_NODES], body_Y[UNDO_BODY_NODES], body_Z[UNDO_BODY_NODES];
    char body_l[UNDO_BODY_NODES];
};

void UNDO_AbortCommand();
// ends the command in progress and puts back the state it found; the history is kept

class UNDO_Command {
public:
    explicit UNDO_Command(const char* inCommand);
    ~UNDO_Command();
    UNDO_Command(const UNDO_Command&) = delete;
    UNDO_Command& operator=(const UNDO_Command&) = delete;
    void Commit() { mCommited = true; }
private:
    bool mCommited = false;
};
// one one-shot edit: made, the state changed, Commit, the scope left. Left without
// Commit, the edit is rolled back.

int UNDO_depth();
int UNDO_redo_depth();
// entries on the undo and the redo stack

void APPLICATION_saveundo(xundo_t* inUndo);
void APPLICATION_restoreundo(xundo_t* inUndo);
// the open screen's edited state into and out of a snapshot (its name is left alone).
// A snapshot that does not fit the screen is refused with a message; the history is
// then emptied and the live state kept.

int get_edit_body(int* sdim, int* rdim);
// the body part the open screen edits, its stations and radials; -1 (nothing written)
// when it edits none

