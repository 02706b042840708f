// Preference, situation and saved-flight files: one routine for every file kind, one
// ordered value list serving both directions.
#pragma once

enum { PREF_RESOLUTION = 0, PREF_GENERAL = 1, PREF_SITUATION = 2, PREF_FLIGHT = 3, PREF_EULA = 4 };
enum { PREF_READ = 6, PREF_WRITE = 7 };

int handle_prefs(int prf, int opr, const char* path);
// reads (opr 6) or writes (opr 7) the file of kind prf; nonzero only for a complete read
// or write. A file that is missing, of another version or (binary kinds) of another size
// than this program's list is left alone as if absent. Values read are applied as
// their kind says (a situation or saved flight never changes sound, joystick, network or
// rendering settings), strings come back terminated and counts and selectors clamped.
// Reading the resolution kind always leaves the requested mode copied into the fields
// in use, with bad sizes corrected, whether or not the file was good. Writes go through
// a temporary file; a failed write leaves the old file whole. A situation or saved flight
// whose aircraft PREF_aircraft_allowed refuses is not applied: 0, with a message.
// Situations and saved flights are the simulator's; the briefing program only reads the
// simulator's general file.

long PREF_file_bytes(int prf);
// the size in bytes, header included, of a file of binary kind prf (1..3) for this
// program; 0 for a kind the program does not have

int PREF_aircraft_allowed(const char* name, const char* path);
// the rule for the aircraft a situation or saved flight names: 1 for a plain file name
// and a path relative to the application folder, ending in ".acf", that resolves
// (symlinks followed) inside the Aircraft folder; 0 otherwise. A file whose aircraft is
// refused is not applied at all.

int PREF_stored_aircraft(const char* file, char name[500], char path[500]);
// the aircraft name and relative path a situation or saved flight file stores, and
// PREF_aircraft_allowed of them; 0 (both empty) for a file too short to hold them
