// The tile reader: one scenery tile into its place in the region's terrain grid, with
// the runways levelled, its objects queued and its linear features cut into the cells.
// Main thread only, inside region loading (no worker job runs meanwhile).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "world/env_file.h"
#include "world/region.h"
#include "world/world_lists.h"

// The region's texture slots and local airports, as region loading sizes them.
enum { TILE_TEX_SLOTS = CUS_TEX_SLOTS, TILE_APTS = REGION_APTS };

std::vector<vec_lin_struct>& TILE_cell_list(int i, int j, int g);
// the list of linear-feature group g (0 roads .. 5 rivers) of cell (i, j)

std::vector<vec_hwy_car_struct>& TILE_cell_cars(int i, int j);
// the highway cars of cell (i, j)

void TILE_forget_lines();
// region clearing: the pylon cells of the last load are gone with its lists

void TILE_queue_object(float x_cent, float z_cent, float psi, float dh, const char* path, int typ);
// appends one object to the region's queued objects

extern void (*TILE_obs_hook)(float x_cent, float z_cent, float psi, float dh, const char* path, int typ);
// tests: when set, sees every object the reader queues (after it is queued)

void read_a_quadrant(int lat, int lat_sec, int lon, int lon_sec, int full);
// reads the tile whose south-west corner is (lat, lon) (whole degrees) into tile row
// lat_sec and column lon_sec of the region; full 1 on a full region load. A tile that is
// missing, of another version or broken leaves the grid as region clearing left it (a
// broken one with a message in "Error.out"); a tile outside the region is fatal.

// ---- steps of the read, for the tests ----

struct tile_ctx_struct {
    int lat, lon;                 // the tile's corner, whole degrees (longitude wrapped)
    int lat_sec, lon_sec;         // its row and column in the region
    int i0, j0;                   // its south-west node in the region grid
    const char* path;             // the file, for messages
};

// The nodes' local positions: xdob_xyz_with_latlonel's products, bit for bit, with the
// frame's trig taken once per tile and each row's latitude and column's longitude once
// while it repeats (a tile is a grid of them).
struct tile_trig_struct {
    double R, sin_phi0, cos_phi0, lam0;
    float lat;                    // the row whose trig is held (NaN none)
    double sin_phi, cos_phi;
    float lon[ENV_MAX_COLUMNS];   // by column: the longitude whose trig is held (NaN none)
    double sin_dlam[ENV_MAX_COLUMNS], cos_dlam[ENV_MAX_COLUMNS];
};
void TILE_trig_start(tile_trig_struct* tr);
// the current region's frame (env, con), nothing held
void TILE_node_xyz(tile_trig_struct* tr, int column, float lat, float lon, float ele, double* x, double* y,
                   double* z);
// what xdob_xyz_with_latlonel gives for (lat, lon, ele); column 0..ENV_MAX_COLUMNS - 1

void TILE_level_runways(const tile_ctx_struct& t);
// levels the terrain under the region's runways that lie in the tile, marks is_apt and
// turns urban land use under them into airport land use; raised heliports become objects

void TILE_urban_refine(const tile_ctx_struct& t);
// land use 1 becomes the built-up classes 80..83 (Earth)

void TILE_repair_folds(const tile_ctx_struct& t);
// pushes inner nodes that cross their neighbours back, 10 m at a time

void TILE_read_objects(env_scan_struct* s, const tile_ctx_struct& t);
// queues the tile's objects; an object outside the tile, of an unknown type or with a
// refused name is skipped with a message

void TILE_read_lines(env_scan_struct* s, const tile_ctx_struct& t);
// cuts the tile's linear features into the cells of the tile
