// The editor's calls to the undo stack, heard on their way through: a test defines the
// wrap_ functions (recording what it needs) and calls the real_ ones, and links with
// hw_wrap_undo (CMakeLists.txt) so the editor's calls reach its wrap_ functions first.
#pragma once

void real_UNDO_BeginCommand(const char* name) __asm__("__real__Z17UNDO_BeginCommandPKc");
void real_UNDO_CompleteCommand() __asm__("__real__Z20UNDO_CompleteCommandv");
void real_UNDO_Undo() __asm__("__real__Z9UNDO_Undov");
void real_UNDO_Redo() __asm__("__real__Z9UNDO_Redov");
void wrap_UNDO_BeginCommand(const char* name) __asm__("__wrap__Z17UNDO_BeginCommandPKc");
void wrap_UNDO_CompleteCommand() __asm__("__wrap__Z20UNDO_CompleteCommandv");
void wrap_UNDO_Undo() __asm__("__wrap__Z9UNDO_Undov");
void wrap_UNDO_Redo() __asm__("__wrap__Z9UNDO_Redov");
