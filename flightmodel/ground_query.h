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
