// The instrument-type table: a panel slot's instrument type code is its row. The
// simulator's panel, the aircraft load and the editor's panel layout share it.
#pragma once

enum { INS_TYPES = 587 };   // codes 0 to 586; -1 marks an empty slot

extern const char ins_path[1200][500];
// row `type`: the instrument's artwork below a bitmap folder, "cockpit:" then folders and
// the file name with ".png", ':' between folders. Layer L (1-4) is the same path with
// "-L.png" for ".png". Rows INS_TYPES and up are empty; constant for the program's life.

const char* ins_row(int type);
// the row of `type`, or "" for a code with none (alerts name an instrument by it)
