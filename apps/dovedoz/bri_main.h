// The briefing program: its start-up, its one screen (two airport pickers, the aircraft,
// the cruise altitude, the Brief button and the four paragraphs), its menu commands and
// the saved briefing "Dovedoz.txt". Main thread only.
#pragma once

// UI texts of the program's language file that this module shows.
enum {
    BRI_TXT_AIRCRAFT = 0,    // aircraft chooser label
    BRI_TXT_ALTITUDE = 1,    // altitude field label
    BRI_TXT_BRIEF = 2,       // Brief button
    BRI_TXT_NO_WX_1 = 3,     // the start-up alert when there is no weather at all: three lines
    BRI_TXT_SAVE_1 = 6,      // the message before the briefing is saved: three lines
    BRI_TXT_NO_AIRPORTS = 9, // shown in place of the Brief button with an empty airport list
    BRI_TXT_NO_AIRCRAFT = 10 // first line of the message for an aircraft that cannot be read
};

// The shared search of the two airport pickers: the shell has one keyboard input text
// (g_cs_input) and one active field (entry_field of mnw); the picker clicked last owns
// them, and each keeps its own search text and field for when it owns them again.
struct bri_pick_struct {
    int  e;                  // owner: 0 departure, 1 destination; written by the pickers' clicks
    int  entry_field[2];     // each picker's active field (-1 none, 0 name, 1 identifier)
    char dep_str_entry[500]; // each picker's own search text
    char arr_str_entry[500];
};
extern bri_pick_struct bri_pick;   // reset by the start-up

void BRI_start_up();
// the shell, the flight defaults (5,000 ft, no briefing), the Earth airport list, the
// aircraft, then the weather check: a "metar.rwx" in the application folder, else the
// simulator's preferences, else a fatal alert

void BRI_keep_placed_airports();
// drops the airports without a runway from vec_apt (they have no position to brief)
// and rebuilds the identifier index

void BRI_frame();
// one frame of the screen: draws every widget and acts on this frame's mouse

void BRI_menu(int item_code);
// 0 about box, 300 compose a briefing and save it, 302 quit

void prep_plane();
// reads the aircraft of slot 0 from its path; when that succeeds set.Vcruise follows
// from its Vno_kts and first engine, else Vcruise is kept (a message names the file).
// An empty path (no aircraft chosen yet) reads nothing.

float BRI_cruise_kts(float Vno_kts, int engn_type);
// 0.75 Vno, times 1.1 for pistons (0, 1), 1.5 turboprops (2, 8), 2.0 jets (4, 5)

int BRI_write_briefing();
// writes the four paragraphs on screen, each followed by an empty line, to the
// application folder's "Dovedoz.txt" (a temporary file renamed over it); 0 after the
// shell's save-failure message
