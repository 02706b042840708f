// The instrument bitmaps at start-up: the type table's paths must be unique, the
// bitmaps below "cockpit:" are listed for the panel editor's library, and every
// type's bitmap is loaded as texture 7942 + type.
#pragma once

enum { HW_BMPS_FOUND_MAX = 2348, HW_INS_TEX = 7942 };

extern char ins_file_found[HW_BMPS_FOUND_MAX][500];
// paths below "Resources:bitmaps:" of the bitmaps found; filled once at start-up
extern int num_bmps_found;

void HW_check_ins_paths(const char (*paths)[500], int n);
// a path that two of the n types share is fatal ("Instrument used multipe times!");
// start-up passes ins_path and its 587 types

void HW_scan_ins_bitmaps();
// empties the table and lists "cockpit:" below the bitmap folder into it; the 2,348th
// bitmap is fatal ("Too many instruments found!")

void handle_ins_level(const char* folder);
// one folder of the scan (absolute, ending in a separator); at most 999 entries of a
// folder are listed

void HW_load_ins_textures();
// every type's shared bitmap as its texture; one that fails is fatal
