// FMS plan files: the 100 legs of nav's plan as text, saved and loaded through the file
// dialog. A load reads the whole file into a temporary plan and takes it only when every
// leg read well; a save writes beside the target and replaces it only when complete.
#pragma once

void save_load_fms_plan(int open_save);
// 998 loads a plan, 999 saves the plan, each through the file dialog; a cancel changes
// nothing. A file that cannot be used alerts "I could not deal with this flight plan
// file!" and leaves the plan in memory and the file on disk as they were.

int FMS_plan_load(char* C_path);
// the plan in the file at C_path (a 500-byte buffer, converted in place) into nav, both
// indices 0 and each leg's list index found again; 1 when taken, 0 when the file is
// missing, of another version, cut short, or holds a bad number or leg kind
int FMS_plan_save(char* C_path);
// writes the plan to C_path (empty texts and blanks given their written forms in memory
// first); 1 when the file was replaced, 0 when the old file stays
