// The world editor's node grid of the tile being edited, beside the region grid of
// world/world_lists.h that it shares (planexyz element 1 the elevation, landuse,
// planest, ter_body_id). Indexed [i][j]: i the column west to east (0..TM_imax()),
// j the row south to north (0..TM_jmax()). The tile reader fills it, the terrain tools
// edit it, the map drawing fills plotxyz. Main thread only.
#pragma once
#include <cstdint>

enum { TM_GRID_I = 151, TM_GRID_J = 201 };

extern float planelat[TM_GRID_I][TM_GRID_J];   // degrees
extern float planelon[TM_GRID_I][TM_GRID_J];   // degrees
extern int tex_polys[TM_GRID_I][TM_GRID_J];    // side of the node's custom-texture block - 1
extern int i_in[TM_GRID_I][TM_GRID_J];         // column of the node inside its block
extern int j_in[TM_GRID_I][TM_GRID_J];         // row of the node inside its block
extern float plotxyz[TM_GRID_I][401][3];       // window position of each node this frame (z 0):
                                               // written by plot_2d_map, read by the tools

int TM_imax();
int TM_jmax();
// the last column and row of the current planet's tile: 150 and 200 on Earth, 64 on Mars

int TM_cell_under(float x, float y, int* ci, int* cj);
// 1 when window point (x, y) lies inside a cell's quadrilateral of plotxyz (edges tested
// as the inner side of a clockwise region, y negated); the last such cell in i, j order

void TM_project_nodes();
// plotxyz of every node through the map projection of tm_view.h, window origin added

void TM_sync_frame();
// x and z of planexyz from the node positions (m from the tile's south-west corner, z
// south as in the region grid), so the shading that world_init mode 4 computes follows moved nodes
