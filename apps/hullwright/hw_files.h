// Opening and saving the edited aircraft (veh slot 0) and the weapon being built
// (weapon slot 24), the questions before unsaved work is lost, and the re-save of
// every aircraft below "Aircraft:". Main thread only.
#pragma once

enum { HW_BUILD_WPN = 24 };   // weapon slot of the weapon builder

void read_acf(int alert_on_failure, int check_mode);
// opens the aircraft that veh[0].name and path name. A failed read keeps the aircraft
// being edited (the reader works on a copy of the slot) and, with alert_on_failure,
// says why; without it a new aircraft is set up instead.

int HW_read_acf_ok();
// 1 when the last read_acf opened its file

void HW_hold_file();
// notes veh[0].name and path as the edited aircraft's file: a failed read_acf puts
// them back (the open dialog writes the new name into the record before the read)

// 1 when the last read_acf opened its file

int write_acf(int ask_name);
// saves slot 0; with ask_name the save dialog names the file first. 0 when the dialog
// was cancelled or the writer failed (the writer has shown why), 1 when saved.

void HW_acf_extension(char path[500]);
// appends ".acf" unless the path ends in ".acf" or ".ACF" (so "x.Acf" becomes
// "x.Acf.acf"); a path with no room keeps its length and fails to save

void HW_full_path(const char* path, char out[500]);
// path as the file layer opens it: unchanged when absolute, else below the
// application folder ("Untitled.acf" of a new aircraft lands there); empty when that
// would not fit 499 characters, so that no cut name is opened or written

int HW_wpn_open();
// the open dialog for weapon files, starting where the weapon being built lies (else
// "Weapons:"); a chosen file is read into slot 24 as the weapon being built. 1 when it
// was read; 0 when the dialog was cancelled or the file is not a whole weapon file (said
// so, and the weapon being built is kept). Asks nothing first: the weapon builder's own
// button calls it.

int HW_wpn_save(int ask_name);
// writes the weapon being built to its own file; with ask_name, or while it has never
// been named (a new weapon), the save dialog names it first, so a new weapon never goes
// over the previous one's file. 1 when written, 0 when the dialog was cancelled or the
// writer failed (wpn_mod then stays 1).

int check_acf_save();
int check_wpn_save();
// the save questions: 1 go on (saved, discarded or nothing to save), 0 the user
// cancelled or the save failed

void batch_update();
// re-saves every aircraft file below "Aircraft:" in the current format. A file that
// fails to read is skipped and logged, never written; no message stops it; the walk
// follows no symlink and stays inside the folder. The edited aircraft comes back at
// the end, with its changed flag.

int HW_batch_running();
// 1 while batch_update walks: menus are refused meanwhile

int HW_batch_set_frames(int n);
// frames run per aircraft of the batch walk (100; tests lower it); returns the count it replaces

const char* HW_recover();
// before a fatal end: the unsaved aircraft and weapon written to recovery copies beside
// their files ("<name> recovered.acf", never over them); a line naming them, or null
