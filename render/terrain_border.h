// Border textures of the terrain: where a cell's four corners carry different land-use
// textures it is drawn as its lowest texture with up to three blended layers, each
// masked by the shape of the corners that carry it. Regional texture sets (folders
// named by their latitude-longitude box under "terrain:") supply the bitmaps; the
// smallest box that holds the position and the texture wins. Main thread.
#pragma once

int border_get_tex_paths(int t, char* base, char* c1, char* c2, char* c3, char* c4, float lat, float lon);
// fills the five 500-byte buffers with land texture t's bitmap and its "_C1".."_C4"
// border bitmaps, relative to the bitmap folder, from the smallest box that contains
// (lat, lon) (edges included, ties to the first by name) and holds the texture; the
// world box otherwise. The world editor only appends the suffixes. Lists the terrain
// folder (the shell's listing is replaced). 1 when the paths were filled.

void border_make_texture(int tex, int width, int w, int h, int qx, int qy, const char* name);
// mask texture tex (alpha only, mipmapped) from piece (qx, qy) of size w x h of the
// image in the scratch buffer (rows of width pixels, 4 bytes each); w, h >= 1

int border_which_index(int a, int b, int c, int d, int tex);
// the corner pattern 1..14 of tex over the corner textures A, B, C, D; 0 at none or all

bool border_is_land_bridge(int i, int j, int index);
// whether the diagonal pattern index (13, 14) in cell (i, j) joins land across water

void border_make_masks(int t, const char* c1, const char* c2, const char* c3, const char* c4);
// the 14 masks 7000 + 14 t .. 7013 + 14 t of land texture t from its border bitmaps; a
// missing or undersized bitmap is said once and its masks are drawn from the corners

void border_assign_cells();
// the layers of every cell of the region from its corners' land use (after the
// land-use textures are loaded and PLOT_planetex holds each node's texture)
