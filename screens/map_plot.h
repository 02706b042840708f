// The moving map of the loaded region, north up, inside the map rectangle of mnw: the
// terrain coloured by the map tab (set.mapW_tab 0..5), airports, navaids, fixes,
// airways, obstacles, linear features, ships, a forest fire, the weather radar, the
// flown path, the aircraft and a distance scale.
//
// The projection, shared by everything the map screens draw: a local point (X, Z) m
// lands at window x = (X - map_os_x) * map_pix_per_meter + map_x1_pix and window
// y = map_y1_pix - (Z - map_os_z) * map_pix_per_meter.
#pragma once
#include <vector>

void plot_2d_map(int do_borders);
// draws only, main thread: sets mnw.map_pix_per_meter (map_zoom times the smaller fit
// ratio of the region into the rectangle); do_borders goes to the textured terrain of
// tab 4, whose plot box of ren it sets for the call and restores. A zoom that is not a
// positive number is drawn as 1, a region of no extent as 1 m. Colours 72 and 73 (the
// pulsing ones) are the main loop's of this frame.

void plot_path(int c, float x, float y);
// inside the line strip the caller has begun: snapshot c (0..8999) of the replay ring at
// window position (x, y), black every third and red otherwise; the strip is ended and
// begun again where the valid snapshots stop or start, so no line joins a gap (nor the
// last slot to the first). c outside the ring does nothing.

void MAP_plot_editor(int do_borders);
// the world editor's plot_2d_map: sets mnw.map_pix_per_meter (pixels per degree of
// latitude, zoom 1 fitting the tile of env.lo_x..hi_z degrees), fills plotxyz of
// apps/terramold/tm_grid.h, draws the terrain (textured while set.show_tex), above zoom
// 30 in terrain mode each node's land use, elevation and i, j as set.show_texname,
// units and show_polynum ask, then the local airports, navaids, objects and lines

// ---- test seam ----

struct map_window_struct { int i1, i2, j1, j2; int vertices; };
extern map_window_struct map_window;
// the cells of the last plot_2d_map's visible window and the grid vertices it projected
extern int map_whole_grid;
// tests: nonzero projects every vertex and draws every cell, the pass the visible
// window must match

struct map_label_struct { float x1, y1, x2, y2; int nav; };
const std::vector<map_label_struct>& MAP_editor_labels();
// the navaid label boxes the last MAP_plot_editor drew (window units), none overlapping
