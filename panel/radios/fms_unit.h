// The FMS unit (types 374 and 390, the small one): the shared plan of 100 entries typed
// on its keys, paged, sent to the GPS, loaded and saved; its page and the plan's progress
// along the flight are in fms_page.h.
#pragma once

void update_FMS();
// the panel's call for the current slot: without avionics power it neither acts nor
// draws. Keys, resolution and progress act in the acting pass; drawing passes draw.

int FMS_lookup(const char* id, int kind, int* index, float lat, float lon);
// get_index_from_id on a copy of id without its trailing blanks and '_' (a blank's
// written form in plan files): 1 and the nearest match's list index when found

void FMS_read_coordinates(char* text, float* lat, float* lon);
// a coordinate text (at least 15 bytes) made whole: signs, points and the blank in their
// places, anything but a digit elsewhere a 0, cut at 14; its figures read, not bounded

void FMS_copy_waypoint(int kind, int index, float* lat, float* lon);
// the position of entry index in the list kind picks (an airport's first runway end);
// nothing when the index is outside that list

extern int fms_entry_chr;   // the cursor: the character the next key writes
extern int fms_entry_alt;   // 0 while the identifier is typed, 1 the altitude
// shared by every unit for the life of the program

void FMS_forget();
// the cursor on the identifier's first character and the page's progress as at start
