// The ground height query: the height, facing and motion of the surface under any
// point of the loaded region (terrain grid, runway and object tops, ship decks).
#pragma once

float find_local_y(float x, float z, float* vx, float* vy, float* vz, int* i, int* j, int fullcheck);
// the surface height (m, local frame) under (x, z), with the surface velocity in vx, vy,
// vz (always written; 0 off a ship deck). i, j: the caller's cached terrain cell, read
// and written; (0, 0) means none cached, a cell outside the grid is clamped into it.
// fullcheck non-zero only near the user's aircraft: it adds the runway and object tops,
// the ship decks, the network terrain and the small bumps of rough ground; 0 gives bare
// terrain. Leaves the plane it used in env terrain_ctr and terrain_nrm (not for a
// degenerate triangle): a reader of the normal must read it straight after its own query.

void GQ_find_cell(float x, float z, int* i, int* j);
// the terrain cell under (x, z) as the query finds it with none cached, into i, j;
// nothing else is written (a grid just loaded leaves every cached cell stale)

int find_local_y_clear(float x, float z, float y, int* i, int* j);
// 1 when the surface find_local_y (x, z, ..., i, j, 1) would return certainly lies below
// y, without its bumps; i, j are then left as that query leaves them. 0 (i, j untouched)
// when it may not, and on ship decks and the network terrain: ask find_local_y.

int GQ_clear_around(float x, float y, float z, float r, int i, int j);
// 1 when find_local_y_clear from cell (i, j) would answer 1 at once, without a search or
// any change to i, j, for every finite point within r (m) of (x, y, z): only while the
// cell bound is held. 0 when that is not certain.

int GQ_clear_near(float x, float y, float z, float r, int i, int j);
// 1 when every finite point within r (m) of (x, y, z) lies certainly above the surface
// find_local_y_clear would bound there, from whichever cell about (i, j) its search may
// end in: the points need no query, and their queries' moves of the cached cell are not
// made. Only while the cell bound is held; 0 when that is not certain.

void GQ_hold_cell_bound(int on);
// on: until the next call the ground does not move, so find_local_y_clear may bound the
// cached cell once and answer points of it without a search; off stops the bounds'
// use. A bound kept from an earlier hold is used again only while the grid nodes it was
// made from stand unchanged. The answers are the same either way.
