// What the editor's frame and commands call of the modules that have not landed yet:
// the undo stack, the body shaper, the panel editor and the design
// windows beyond the general ones. Their stand-ins (hw_standin.cpp) are weak and do
// nothing; each module takes its declarations from here into its own header and
// deletes its stand-ins.
#pragma once

void UNDO_PurgeUndo();
void UNDO_Undo();
void UNDO_Redo();
void UNDO_BeginCommand(const char* name);
void UNDO_CompleteCommand();
// the undo history's operations (undo.h)

void HW_wing_windows(int win);     // 607 to 609
// the widgets of the design windows still to come: until their modules land a window
// shows its frame, tabs and title only
