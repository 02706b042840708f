// The navaid, fix and airway databases of the current planet ("nav.dat", "fix.dat",
// "awy.dat" in ear_path or mar_path) and the finishing of an airport read from the
// airport file. Each reader empties its own list first and touches nothing else, so
// the planet load runs them as worker jobs beside the main thread's reads.
#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include "world/world_lists.h"

extern std::multimap<int32_t, int32_t> nav_hash;   // frequency -> index in vec_nav, in insertion
                                    // order among equal frequencies; markers under 0 in the
                                    // simulator. Rebuilt with vec_nav: never keep iterators.
extern int nav_wrl;                 // the navaid being read
extern const vec_nav_struct zero_nav;
extern const vec_fix_struct zero_fix;
extern const vec_awy_struct zero_awy;

// Debug owners of the two lists the planet load fills on workers: 1 while a job holds
// the list; the main thread asserts 0 before it touches one.
extern std::atomic<int> fix_list_in_job, nav_list_in_job;

int IO_fix(int mode);
int IO_awy(int mode);
// mode 0 reads the planet's file (version 600 / 640) into vec_fix / vec_awy in file
// order: 1 when the header checked, 0 for a missing file or another version (the list
// then empty, no message). Any other mode does nothing and returns 1.

int IO_nav(int mode);
// mode 0 empties vec_nav and nav_hash and reads "nav.dat" (740, else 600): 1 when
// read, 0 for a missing file or another version. The simulator puts the six carrier
// navaids first on Earth and converts (h to m, range to (range / 40)^2, markers to
// frequency 0); the other programs keep the values as written. Mode 1 (world editor)
// sorts vec_nav by type and name, rebuilds nav_hash and writes the file (740) with
// the types 2..9 and 12; the simulator writes nothing. Returns 1 for every mode but a
// failed read.

int NAV_write(const char* path);
// writes vec_nav as IO_nav(1) does, into path instead of the planet's file: 1 when the
// file was created (the simulator writes nothing and returns 0)

struct sort_nav_aids {
    bool operator()(const vec_nav_struct& a, const vec_nav_struct& b) const
    {
        return a.type != b.type ? a.type < b.type : a.nav_name < b.nav_name;
    }
};
// the writer's order: type, then name

void finish_apt();
// the last airport of vec_apt without a start location gets "Default" at its first
// runway, heading 0 (it must have a runway); apt_wrl becomes its index
