// The linear-feature screen: roads, trails, railways, power lines, taxiway lines and
// rivers of the tile as chains of points, drawn and edited on the map. Main thread only.
#pragma once
#include <vector>

struct vec_lin_struct;

std::vector<vec_lin_struct>* LIN_group(int g);
// point list g of the tile: 0 roads, 1 trails, 2 railways, 3 power lines, 4 taxiway
// lines, 5 rivers; null for another g

void LIN_new_segment(int g, float lat, float lon);
// a two-point north-south chain 0.01 degree long centred on (lat, lon) at the end of g

int LIN_select(float mx, float my);
// the point nearest window point (mx, my) on screen becomes the selection: 0 when
// there are no points at all

int LIN_selected_exists();
void LIN_insert(float mouse_lon);
// a point halfway between the selected point and its neighbour in the chain on the
// mouse's side (east or west of it); none at a chain's end on its far side
void LIN_delete();
// the selected point out of its list; the point before it ends the chain when the
// deleted one did
void LIN_move(float lat, float lon);
// the selected point to (lat, lon) held inside the tile
