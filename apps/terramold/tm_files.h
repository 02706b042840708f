// Terramold's files: the scenery tile being edited (read into the grid of tm_grid.h,
// the objects, linear features and texture names; written back into a custom scenery
// package), the change of tile, and the save questions before edits would be lost.
// Main thread only.
#pragma once
#include <string>

int IO_env(int mode);
// mode 0 reads the tile of env.lat_sou / lon_wes: the first package of "Custom Scenery:"
// in name order that holds it, else the planet's default folder; 1 when a file was
// read, 0 for none (a flat default tile at 0 m, land use 15). Clears env_dirty and
// resets the view to the whole tile. Mode 1 writes it into env.custom_scene_path, or
// into "Custom Scenery:New Custom Scenery:" (folders made) when the tile came from no
// package: 1 when written, 0 with a message. Other modes: 0.

void check_env();
// puts the nodes back in order along each row and column and the edge nodes on the
// tile's edges; one message naming the last node it moved

void move_to_right_file(float lat, float lon);
// makes the tile holding (lat, lon) the edited one, asking first about unsaved terrain
// (no cancel); the same point as the last call does nothing. A failed save keeps the
// tile in memory.

int handle_save(int kind, int dirty, int can_cancel);
// the save question for kind 0 terrain, 3 airports, 4 navaids when dirty: 0 when the
// user cancelled or the save failed (the flag stays set), else 1

std::string TM_tile_path(int for_write);
// the tile's path: for_write 0 the package it was read from (or the default folder),
// 1 where IO_env mode 1 writes it

int TM_save_airports();
// every airport written back to the file it came from (the planet's, or a package's
// "Earth nav data:apt.dat"), the planet's with the airports packages replaced: 1 when
// every file was written

const char* TM_recover();
// before a fatal end: the unsaved tile, airports and navaids written to recovery copies
// beside their files; a line naming them, or null

void TM_forget_tile();
// the next move_to_right_file reads even for the last point (a new start in one process)

int TM_build_object(float lon, float lat, float value, char* path, int type);
// places an object of type (model path) on the tile in memory through the tile read's
// object builder: the model's index, -1 when it was not built

// ---- test seam ----

typedef int (*tm_obj_builder_fn)(float lon, float lat, float value, float pitch, char* path, int type, int build);
typedef int (*tm_tex_loader_fn)(int type, int index, int filter, const char* path);
void TM_set_loaders(tm_obj_builder_fn objects, tm_tex_loader_fn textures);
// what a tile read places objects and loads textures with (build_obs and OGL_texbmp;
// nullptr puts each back): fuzzing and record tests run without a GL context
// the next move_to_right_file reads even for the last point (a new start in one process)
