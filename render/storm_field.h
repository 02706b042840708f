// The storm field behind the weather radar: 256 x 256 intensities 0..1 over the loaded
// region (raw_wxr, indexed [i][j]: i along x from env.lo_x, j along z from env.hi_z),
// grown section by section from the weather seed alone, so peers sharing the seed see
// the same storms. One thread at a time writes it, and never while the main thread reads.
#pragma once
#include <atomic>

extern std::atomic<int> wxr_in_job;
// 1 while a worker job writes raw_wxr: the main thread's readers assert it is 0

int ret_wxr_i(float x_m);
// the field column of world x: 0..255 across env.lo_x..hi_x, 127 when the bounds are equal
int ret_wxr_j(float z_m);
// the field row of world z: 0..255 from env.hi_z toward lo_z, 127 when the bounds are equal

void gen_wx_for_sec(int lon_sec, int lat_sec);
// clears section (lon_sec, lat_sec) of env.planet's division and grows its storms from
// atm.weather_seed; its border lines stay 0; line 256 (past the field) is never written

void gen_wx_all();
// every section, rows of sections outer: a full regeneration (a new seed, a full load)

void fractalize(int i1, int j1, int i2, int j2, float* arr, int stride, float lo, float hi,
                int first_level, int last_level, int seed);
// adds a fractal pattern of levels first..last to the box i1..i2 by j1..j2 of the grid
// whose element (i, j) is arr[i * stride + j]; the box's border lines are only read.
// Cells past the grid's 256 lines are read as 0 and never written.
