// The object screen: the tile's placed objects (built-in kinds by height, custom objects
// from a file by heading) placed, picked, moved and deleted on the map, and the selected
// one's height, heading and model file. Main thread only.
#pragma once

int OBJ_type(int k);
// the type of placed object k (its model's), 0 for an index or model outside the lists

int OBJ_pick(float lat, float lon, int drawn_only);
// the object nearest (lat, lon) in degrees becomes the selection, the first of equal
// ones winning; with drawn_only, only those drawn inside the map area count. Its index,
// or -1 (nothing changed) when none counts

int OBJ_place(int tool, float lat, float lon);
// a new object of kind tool (2, 3, 5, 6 or 8) at (lat, lon), selected: the last object's
// value (0 on an empty tile, always 0 for a custom one), named by the kind, or for a
// custom one by the last custom object's model ("un-selected" when there is none).
// Its index, -1 when nothing was placed

void OBJ_delete();
// the selected object out of the list; the selection is held to the list next frame

void OBJ_move(float lat, float lon);
// the selected object to (lat, lon), not held to the tile

float OBJ_height_shown();
void OBJ_height_typed(float v);
// the selected built-in object's height field: feet, or whole metres with units 626

int OBJ_replace_model(char* full_path);
// the selected object made an object of model full_path at its place in the list, with
// its position and heading: 1, or 0 when nothing could be built
