// The panel editor (window 602): the view of the panel, the slots' screen rectangles,
// slot allocation, and the editing of the slots by mouse and keys.
#pragma once
#include <set>

enum { PNL_SLOTS = 300, PNL_BACKGROUND_TEX = 499 };

// The panel editor's texts in the program's text table: its undo commands, then its messages.
enum {
    PNL_TXT_CREATE_INSTRUMENT = 760, PNL_TXT_SELECT, PNL_TXT_TOGGLE_SELECT, PNL_TXT_DESELECT, PNL_TXT_MARQUEE_SELECT,
    PNL_TXT_DELETE_INSTRUMENTS, PNL_TXT_TOTAL_SELECTION, PNL_TXT_NUDGE_INSTRUMENTS, PNL_TXT_CHANGE_INSTRUMENT_ORDER,
    PNL_TXT_NUDGE_OR_RESIZE, PNL_TXT_RESET_DEFAULTS, PNL_TXT_UNDO_IMPORT,
    PNL_TXT_FULL_1, PNL_TXT_FULL_2, PNL_TXT_PREFLIGHT, PNL_TXT_STRAYS_1, PNL_TXT_STRAYS_2
};

// ---- the view: alive for the run, neither reset on reopening nor saved ----
extern float panel_scroll_dx, panel_scroll_dy;   // screen units
extern float panel_scroll_zoom;                  // screen units per panel unit, 1 to 8
extern float screen_l, screen_b, screen_r, screen_t;

float SCREEN_WIDTH();
float SCREEN_HEIGHT();
float HSCREEN_WIDTH();
float HSCREEN_HEIGHT();
float PANEL_TO_SCREEN_X(float x);
float PANEL_TO_SCREEN_Y(float y);
float SCREEN_TO_PANEL_X(float x);
float SCREEN_TO_PANEL_Y(float y);
float BIG_PANEL_CHANGE();
// the background's height above 768, 0 for a lower or missing one

float PANEL_height();
// the panel's height in panel units: 768, or the background's when higher

int calc_instrument_position(int en, int* x1, int* y1, int* x2, int* y2);
// 0 for an empty slot (nothing written); else 1 and its integer screen rectangle. An
// unknown type is a 64 x 64 box, a NaN or zero size counts as 1.
int allocate_instrument(int slot_type);
// the lowest empty slot, given that type; -1 when all are used
int count_free_slots();

void do_panel_zoom(float inMin, float inFactor, float inMax, float mouse_x, float mouse_y);
// zooms by inFactor (held to inMin..inMax) keeping the panel point under the pointer
void do_panel_constrain();
// scrolls so that the panel covers the screen, its left and bottom edges first

int has_optionkey();
int has_shiftkey();
int has_capslock();

// ---- editing ----
extern std::set<int> glo_ins_sel;   // the selected slots; part of the panel's undo snapshots
extern int ins_type_glo;            // the library's type, given to new instruments

void PANEL_update();
void PANEL_handlekey(int use_code, int int_key);
void nudge_insts(float dx, float dy);
void move_inst_order(int spaces_to_move);

void PANEL_drag_selection();
// one frame of a selection drag: the selection follows the pointer and snaps to the
// other instruments unless Caps Lock is on

void PANEL_create_instrument();
// a new instrument of type ins_type_glo at the pointer, following it until the release;
// with no empty slot the alert, and nothing changes
