// The editors' own widgets (the aircraft, world and airfoil editors): identifier
// character cells, a one-byte check box, the panel editor's tool icons, number fields
// that begin an undo command before they change a value, and number fields placed on
// the editors' 75 x 50 grid. Immediate mode, as every widget (graphics2d/btn_frame.h).
// Main thread only.
#pragma once

void BTN_chars(float x, float y, char* string, int dim, const char* label0);
// dim cells of 10 units from x, each stepping its character through blank, 0-9, A-Z
// and '-' (a click in its lower half steps forward, in its upper half back; a lower-case
// letter is taken upper-case first, any other character as '0'). Edits the first dim
// characters in place; writes no terminator.

int BTN_xchr(float x, float y, char* var, const char* label0);
// a square check box over a one-byte flag: any non-zero byte shows ticked; a click
// stores 0 or 1 and returns 1

int BTN_icon(float x_center, float y_center, float sc_off, float tc_off, float sc_on, float tc_on, float sdx,
             float sdy, int color, int var, const char* label0);
// the interface-atlas picture around (sc_on, tc_on) while var is set, else around
// (sc_off, tc_off), half sizes sdx, sdy: 1 when clicked (no menu open)

int BTN_flt_range_undo(float x, float y, float* var, int dig, int dec, float lo, float hi, const char* label0,
                       const char* undo);
// BTN_flt_range that begins the undo command named undo (when not null) just before a
// click steps a digit; the caller completes the command whenever it returns 1, also for
// a click at a limit that changed nothing

int BTN_flt_undo(float x, float y, float* var, int dig, int dec, int sign, const char* label0, const char* undo);
// BTN_flt_range_undo over the largest value dig digits (1-10) show, signed when sign is set

int BTN_fltij(float i, float j, float* var, int dig, int dec, int sign, const char* label0);
int BTN_flt_rangeij(float i, float j, float* var, int dig, int dec, float lo, float hi, const char* label0);
// BTN_flt and BTN_flt_range at grid column i and row j (fractions allowed): the field's
// cells end on x = 75 (i + 1), its row is y = 25 + 50 j

void BTN_set_undo_begin(void (*begin)(const char* name));
// how the undo fields begin a command: the aircraft editor hands its undo stack's;
// without one they begin nothing
