// The panel editor's tool box (window 602): a frame over the panel that drags by its
// bar and folds away. It holds the instrument library (the cockpit bitmap folders
// listed like files, with a preview that new instruments are dragged from), the fields
// of a single selected instrument, the reset and import buttons, and three icons.
#pragma once
#include <string>

// The box's texts in the program's text table.
enum {
    PNL_TXT_SIZE = 34, PNL_TXT_X = 35, PNL_TXT_Y = 36, PNL_TXT_RESET = 289, PNL_TXT_SHOW_PANEL = 291,
    PNL_TXT_IMPORT = 320, PNL_TXT_PARENT = 323
};

// ---- the library: alive for the run ----
extern std::string ins_ref_path;   // the cockpit bitmap folder, '/' below the application folder
extern std::string ins_wrk_path;   // the folder listed: the root or below it, ending in '/'
extern int ins_list_loc;           // the current row

void PANEL_editor_box();
// the box's part of a frame, after the panel: listing, fields or buttons, bar, icons,
// frame, library and preview; a click on the bar starts a box drag

int PANEL_box_region(float x, float y);
// what lies under a window point: 0 the panel, 1 the box or its bar, 2 the preview.
// Holds the box inside the window first.

void PANEL_library_follow();
// the library shows the folder and row of ins_type_glo's bitmap (a clicked instrument);
// it stays where it was when no row matches

void PANEL_import_panel();
// the import button: the open dialog for an aircraft, then PANEL_import_read
int PANEL_import_read();
// reads the aircraft named by veh[1]'s path into that spare slot and, in one command,
// copies its panel slots and cockpit type into the aircraft being edited; the spare slot
// is cleared after. 0 (nothing changed, no command) when the file cannot be read.
