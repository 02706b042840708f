// Opening and saving the edited airfoil (veh[0].afl[0], variant [0][0]) under the
// names in set.C_file and set.C_path, the question before unsaved work is lost, the
// re-save of every older airfoil below "Airfoils:" and "Aircraft:", and the recovery
// copy before a fatal end. Main thread only.
#pragma once

void reset_to_default();
// the default shape parameters, their tables, airfoil_mod cleared and C_file
// "Untitled.afl"; C_path and Llinrange are left as they are

int WC_read(const char* path, int say_missing);
// reads the airfoil file at path (a full path) into a copy and takes it only when the
// read was good: then C_file and C_path name it and airfoil_mod is cleared. A damaged
// file gives a plain message and 0, a missing one (or one of no known version) too
// with say_missing; the edited airfoil stays.

int WC_save(int ask_name);
// writes the airfoil; with ask_name, or when it has no path yet (a new airfoil), the
// save dialog names it first. 1 when written (airfoil_mod cleared); 0 when the dialog
// was cancelled or the write failed (a message named the file; airfoil_mod stays set,
// the names stay those of the file shown before)

int WC_check_save();
// the save question when airfoil_mod is set: 1 go on (saved, discarded, or nothing to
// save), 0 cancelled or the save failed

void dothing(int code);
// the command itself, after the question: 300 new (C_path cleared too, so a save asks
// for a name), 301 the open dialog and the read, 307 quit (g_done)

void batch_update();
// the batch message, then the re-save of every airfoil file older than version 700
// below "Airfoils:" and "Aircraft:" in the current format. A file that fails to read
// is logged and never written; no message stops the walk; it follows no symlink and
// stays inside the two folders; it runs one frame per re-saved file. Afterwards the
// edited airfoil, its names and airfoil_mod are as they were.

int WC_batch_running();
// 1 while batch_update walks: menus are refused and the screen takes no clicks

int WC_batch_count();
// files the last batch_update re-saved

const char* WC_recover();
// before a fatal end: an unsaved airfoil written to "<name> recovered.afl" beside its
// file (in "Airfoils:" for one never saved), never over the file; the line naming it,
// or null
