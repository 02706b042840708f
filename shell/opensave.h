// The in-program open and save dialog (screens 998 and 999) and its folder lister,
// which other code also uses to list folders and files by type.
// Main thread only.
#pragma once
#include <string>

enum { OPENSAVE_MAX = 1000 };   // entries of one listing

// The last listing, rewritten by every opensave_getitems: never keep an index across it.
extern std::string g_file[OPENSAVE_MAX];   // entry names, sorted byte-wise
extern std::string g_path[OPENSAVE_MAX];   // full paths; a folder's ends with '/'
extern int g_file_type[OPENSAVE_MAX];      // 1 folder, else the extension's file type or 0

int dialog_opensave(int open_save, int file_type, char* file, char* path);
// the modal dialog: 998 open, 999 save; file (the initial typed name) and path are
// 500-byte buffers that receive the chosen name and full path. 1 when a file was
// chosen, 0 when cancelled, when another screen opened over it or when the program is
// quitting. A typed save name that is not a plain name that fits the path is refused
// with a message. The screen that was open comes back, except when another screen
// took over or the program quits.

int opensave_getitems(int file_type);
// lists wrk_path (it must end with a separator: else a fatal alert) into the tables,
// keeping what opensave_takeit accepts: at most OPENSAVE_MAX entries, the first met;
// a folder that cannot be read lists nothing. Returns the count.

void opensave_walk(const char* under_app, int file_type, void (*each)(const std::string& name, const std::string& path));
// lists the folder under_app of the application folder ("Aircraft:") and every folder
// below it as opensave_getitems(file_type) does, calling each for every file, in
// listing order and depth first; links, and anything that resolves outside the folder,
// are passed over; stops when the program is to end. wrk_path is left as the last
// listing set it.

int opensave_takeit(int n_ret, int file_type);
// sets g_file_type[n_ret] from the entry's extension and returns 1 when the entry is
// shown for file_type (0 every file, 1 folders only, 18 terrain textures without
// their border masks, 19 instrument bitmaps: no layer images "-1." to "-4." and
// nothing of the bitmap folder's "cockpit:-PANELS-:" in any letter case); folders
// always (but that one), dot-files never

// ---- test seam ----

void OPENSAVE_set_frame_hook(void (*hook)());
// hook runs once in every frame of the dialog, before the frame's input is read;
// nullptr stops it
