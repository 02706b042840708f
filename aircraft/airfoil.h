// Airfoils: the coefficient tables generated from an airfoil's shape parameters,
// and the airfoil file (.afl, text; written as version 700, read as 700, 650, 641,
// 613 and 363). The record itself is in aircraft/airfoil_struct.h.
#pragma once
#include "aircraft/airfoil_struct.h"

// ---- tables (the same in every program) ----

float ret_alpha(int i);
// deg: the grid angle of table row i (0..720): 1-deg steps outside +-20, 0.1-deg inside

float ret_cl(float al, const airfoil_struct* afl, int RT, int Re);
float ret_cd(float al, const airfoil_struct* afl, int RT, int Re);
float ret_cm(float al, const airfoil_struct* afl);
// the analytic lift, drag and moment curves of slot [RT][Re] at al deg, meant for
// -20..20 (ret_cl and ret_cm give 0 outside it, ret_cd has no limit)

int AFL_make_tables(airfoil_struct* afl, int RT, int Re);
// rewrites the cl, cd and cm tables of slot [RT][Re] from its clM, clB, almin, almax
// and the shared shape parameters; 1 when every entry is a usable number, 0 when a
// parameter divided by zero (the tables then hold what was computed). No message.

// ---- files (compiled per program: the messages differ) ----

int gen_cl_cd_cm(airfoil_struct* afl, int RT, int Re);
// AFL_make_tables, and in the editors a plain message when the parameters gave a
// non-number; the simulator shows nothing (loading the aircraft refuses it instead).
// 1 when the tables are usable.

int IO_afl(int IO_type, airfoil_struct* afl, int RT, int Re, char* path);
// IO_type 1: saves slot [RT][Re] to path as version 700 (through a temporary file,
//   renamed over the target); 700 on success, 0 when the file could not be written or
//   the slot holds a non-number (then nothing is written and afl_err says so).
// IO_type 0: reads path into slot [RT][Re]; the version read, or 0 when the file is
//   missing, of no known version, not an airfoil file, cut short or holding a
//   non-number in its parameter list, short in its table rows, or (versions 613 and
//   363) of parameters whose tables come out as non-numbers, in which case the
//   record is untouched (the editors show why; afl_err holds it).
// Any other IO_type: 0, nothing touched. path is converted in place to the
// platform's separators: pass a buffer you own, at least 500 bytes.

int load_foil_for_part(const char* foil_name, int p, int en, int RT, int Re);
// reads the airfoil file foil_name into slot [RT][Re] of veh[p].afl[en] (en 0-43),
// from the aircraft's own "airfoils:" folder, else from "Airfoils:" of the application
// folder; then checks its tables for non-numbers and negative drag. 1 when the airfoil
// is there and sound. 0 when the name is not plain, the file is missing or damaged,
// or its tables are unusable: the reason is in afl_err and, in the editors, shown as
// a plain message (the loaded values stay). The simulator shows nothing: its caller
// refuses the aircraft.

int AFL_plain_name(const char* name);
// 1 when name can be an airfoil file name taken from a data file: 1..39 characters,
// no folder separator (':' '/' '\'), no "..", no control characters

using afl_alert_fn = void (*)(int close_to, const char* l1, const char* l2, const char* l3, const char* l4,
                              int type, const char* file, int line);
extern afl_alert_fn AFL_alert_sink;
// where the editors' airfoil messages go: __MACIBM_alert unless a walk over many files
// logs them instead

extern char afl_err[4][500];
// the lines of the last airfoil failure (IO_afl, load_foil_for_part), empty after a
// success; the simulator's aircraft reader shows or logs them itself
