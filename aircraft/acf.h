// Aircraft files (.acf): the common byte-image header (platform letter, version 740)
// followed by the 647,096-byte image of veh_struct. Reading brings a record to a usable
// state: byte order, text limits, clamped counts, derived fields, validation.
#pragma once
#include "aircraft/veh_struct.h"

enum {
    ACF_FILE_TYPE = 4,          // file type of the common header
    ACF_VERSION   = 740
};

// Our default aircraft, below the application folder; the general set-up puts these
// into def_pln_path and def_pln_file of the simulator's settings.
inline constexpr const char* ACF_DEF_PLN_PATH = "Aircraft:Rizuz Izize:Larkspur 160:Larkspur 160.acf";
inline constexpr const char* ACF_DEF_PLN_FILE = "Larkspur 160.acf";
inline constexpr const char* ACF_TWIN_PATH    = "Aircraft:General Aviation:Kestrel T360:Kestrel T360.acf";  // our twin, for traffic
inline constexpr const char* ACF_GLIDER_PATH  = "Aircraft:Gliders:Kittiwake G2:Kittiwake G2.acf";    // tow and winch starts
inline constexpr const char* ACF_JET_PATH     = "Aircraft:Heavy Metal:Albatross J4:Albatross J4.acf";  // tankers, carrier aircraft
inline constexpr const char* ACF_ORBITER_PATH = "Aircraft:Space Ships:Heron O1:Heron O1.acf";        // shuttle starts
inline constexpr const char* ACF_WEB_ADDRESS  = "www.aerodeck.example";   // named by the reinstall alert

int IO_acf(int op, int p, int fatal);
// op 1 writes slot p to veh[p].path; op 0 reads veh[p].path into slot p (0-9); any
// other op, or p out of range, does nothing and returns 0.
// Write: validates first (a failed check does not stop it), stores is_APL 0 and saves
//   through the file layer (a temporary file renamed over the target). 0 when the file
//   could not be created or written (the old file stays whole, the save message shown).
// Read: the path must resolve inside the application folder (symlinks followed), or
//   the slot is left as it was and 0 is returned. Otherwise the slot is zeroed (name
//   and path kept, cockpit_M -1), the file read, its byte order undone, its text
//   terminated, its counts clamped, its derived fields set and the record validated.
//   0 for a missing, foreign, older-unreadable, short or damaged file (the reason goes
//   to "Error.out"), and in the simulator for a record that fails validation; the
//   caller then loads the default aircraft. fatal non-zero makes a failed check fatal.

void rev_bytes_new(int p);
// when is_APL of slot p is non-zero, reverses the bytes of every int32 and float field
// of its image (is_APL included); text and int8 fields are left alone

void ACF_autoset(int p);
// derives the automatic fields of slot p in place and clamps every count and index
// the record holds (els, engines, thrust points, tanks, flap detents, steering gear,
// panel types) and holds the panel slots' position (0..1024 px) and scale (0..4)
// finite and on the panel. Run after every read and after every edit. In the simulator, for
// p 0, it also sets the panel-equipment flags and handle centres of `set`.

int ACF_check(int p, int fatal);
// tests slot p against the design rules; the first rule broken raises one alert and
// 0 is returned, 1 when all pass. The record is never changed.
// Simulator: fatal non-zero is a fatal alert; otherwise slot 0 gets a plain message and
//   slots 1-9 only a line in "Error.out" (the caller refuses the aircraft).
// Editors and Dovedoz: a plain message, fatal when fatal is non-zero.

struct acf_refusal_struct {
    char why[500];   // empty when nothing was refused
    int  shown;      // 1 when an alert already told the user
};
const acf_refusal_struct& ACF_refusal(int p);
// why the last read (IO_acf op 0) or check of slot p refused its aircraft: the file
// fault, the airfoil fault or the first line of the broken rule. A read clears it first.
void ACF_note_refusal(int p, const char* why, int shown);
// records it (cut to 499 characters); slots outside 0-9 are ignored

using acf_alert_fn = void (*)(int close_to, const char* l1, const char* l2, const char* l3,
                              const char* l4, int type, const char* file, int line);
extern acf_alert_fn ACF_alert_sink;
// where the aircraft code sends its alerts: __MACIBM_alert unless a test or a tool
// catches them
