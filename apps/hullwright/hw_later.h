// The undo history's operations as the editor's frame, commands and screens call them,
// without the history's own records (undo.h).
#pragma once

void UNDO_PurgeUndo();
void UNDO_Undo();
void UNDO_Redo();
void UNDO_BeginCommand(const char* name);
void UNDO_CompleteCommand();
