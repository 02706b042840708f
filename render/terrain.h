// Terrain drawing: the loaded region's cells in long triangle strips, one pass per
// land-use texture, water with the animated sea, custom scenery textures and the blend
// layers of border cells on top, with one ground overlay (cloud shadows, sun reflection
// or landing-light map) on a second unit. Main thread, inside the frame's drawing.
#pragma once
#include <cstdint>

#include "render/world_init.h"

extern int8_t ter_inrange[451][401];
// 1 = the cell is drawn. Written by every scene call (and for the plot box by the map
// and flight-path calls); the autogen and the scene content of the same dome render
// read it, with the ground cone box of ren.
extern uint16_t BORD_planetex[451][401][4];
// per border cell: [0] its base land texture, [1..3] the textures of up to three blend
// layers, 9999 none. Region start-up (world_init mode 4) writes them.
extern uint16_t BORD_alphatex[451][401][4];
// [1..3]: the mask texture (7000 + 14 t + pattern - 1) of each layer

void terrain_grid_2d_3d(float xyz[][401][3], int dimensions, int draw_all, int do_borders);
// draws the plot box of ren (cells i1_plot..i2_plot by j1_plot..j2_plot, held to the
// grid). dimensions 3: the scene from planexyz with fog and depth; 2: the flat map from
// map pixels in the first two floats of each node, no fog or depth. draw_all 1: every
// cell of the box is in range; 0: the range comes from the ground view cone (scene).
// do_borders 1 draws the blend layers. The scene call moves the water on by the frame.

void TERRAIN_set_inrange(int draw_all);
// the in-range mask and the ground cone box alone, as the scene call computes them: for
// a dome render whose ground is hidden or refused by a plug-in, so the later ground
// layers still find them
