// The editors' save question: screen 997, asked before a change would be lost.
// Main thread only.
#pragma once

enum { NUKE_SAVE = 1, NUKE_DISCARD = 2, NUKE_CANCEL = 3 };

int MACIBM_nuke_alert(const char* C_name, int can_cancel);
// asks whether to save the changed thing C_name (an aircraft, a weapon, "Airport file"):
// 1 save, 2 discard, 3 cancel (a third button only when can_cancel is non-zero). Runs
// frames of the main loop until answered; then screen 0 is open. When something else
// takes the screen away from 997 (or the program quits) the answer is 3 and the screen
// is left as it is. Under AERODECK_AUTOANSWER=1 it answers 2 at once.

void NUKE_question_text(const char* C_name, char out[500]);
// the question: UI text 610, the name, a blank and UI text 611, cut to 499 characters

// ---- test seam ----

void NUKE_set_frame_hook(void (*hook)());
// hook runs once in every frame of the question, before the frame's input is read;
// while one is set the question does not answer itself under AERODECK_AUTOANSWER
