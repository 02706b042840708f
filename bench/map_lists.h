// The moving maps' benchmarks: the user's aircraft powered over a region and its local
// lists laid out on grids.
#pragma once

struct bench_grid_struct {
    float lat0, lon0, dlat, dlon;   // the south-west corner and the span, degrees
    int cols, rows;                 // point i: column i % cols, row i / cols
};

void BENCH_map_start();
// Earth's constants, the region from 33 N 118.5 W, the bus powered, the user at the
// region's centre at 60 m/s heading 30, the mouse away and no menu open

void BENCH_map_lists(int airports, const bench_grid_struct& apt, int navaids, const bench_grid_struct& nav,
                     int fixes, const bench_grid_struct& fix);
// the lists emptied, then airports "K000".., navaids (VORs, then as many NDBs) "N00".. and
// fixes "F0000".., each the i-th point of its grid under local index i
