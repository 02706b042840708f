// The linear features of the loaded region: rivers, roads, trails, railways with their
// bridges, and taxiway centre lines, drawn from the cells' line records; and the road
// surface under the user's aircraft. Compiled per program: only the simulator draws them.
#pragma once
#include <vector>

#include "world/world_lists.h"

void ROAD_surface_under_user();
// once a frame, before the airport surface: env.surf_tex 156 (paved) when the user's
// aircraft point lies on a road, trail or railway segment of its own cell; nothing while
// the surface comes from a peer (net.getting_terrain). Whatever the view or the plug-ins.

int ROAD_on_segment(const std::vector<vec_lin_struct>& L, int k, float x, float z);
// 1 when (x, z) lies inside the quadrilateral of segment k of a chain (record k left,
// record k + 1 left, record k + 1 right, record k right); 0 at a chain end or when
// record k is the last of the list
