// Weapon files (.wpn): the common byte-image header (platform letter, version 1), the
// 9,556-byte weapon record, then the weapon's body (radius and the 20 x 18 point grid)
// from the body arrays of the aircraft part with the weapon slot's index; 13,885 bytes.
#pragma once
#include "aircraft/wpn_struct.h"

enum {
    WPN_FILE_TYPE  = 3,
    WPN_VERSION    = 1,
    WPN_FILE_BYTES = 13885
};

void IO_wpn(int op, int p, int w, char* name, char* path, int path_given);
// op 1 writes slot w (0-24) of aircraft p to path; op 0 reads path into it. path holds
// 500 characters; with path_given 0 it is first built from name by get_wpn_path.
// Read: the slot is zeroed first; a missing, foreign-version, short or refused file
// leaves it empty (type 0) with its body arrays untouched. A file from the other byte
// order is reversed. The simulator then converts the weapon to SI units relative to its
// centre of gravity, measures its body (areas, centroid, radii of gyration) and, for
// p 0, writes the weapon report to cyc. The aircraft editor does neither.
// Write (the editor): the file goes through the file layer's save; every station of
// aircraft p that names the same weapon is read again and the drawing rebuilt.
// Both end with action_mode 0 and free_flyer 1 unless type is 1-4. In the aircraft
// editor a read of slot 24 of aircraft 0, or a save of it that succeeded, clears the
// editor's wpn_mod; other slots leave it. Dovedoz: nothing.

int WPN_read_ok();
// 1 when the last read of IO_wpn found a whole weapon file, 0 when it left the slot empty

void get_wpn_path(int p, char* name, char* path);
// the weapon file for name: the "weapons" folder beside aircraft p's file when a weapon
// file opens there, else "Weapons:" of the application folder. A name that is not a
// plain file name (separators, "..") gives an empty path; a path that would not fit
// 500 characters or leads out of the application folder is not used.

int wpn_can_exist(int p, int w);
// 1 when w is a carried station (0-23) whose weapon type is not 0
