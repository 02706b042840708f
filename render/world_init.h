// World rendering start-up: defaults, radio chatter, stars, world textures, the sky and
// light colour tables and the region's textures. init_world_rendering (world_frame.h)
// runs one mode per call, on the main thread:
//   0 defaults, radio chatter, preferences  (start-up, first)
//   1 star lists from "astro.dat"            (start-up, once)
//   2 world textures, reloaded only when the texture resolution or the planet changed
//     (start-up, then every flying frame)
//   3 sky and light colour tables            (every planet load)
//   4 terrain normals, land-use textures, border masks and layers  (every region load)
#pragma once
#include <cstdint>

#include "render/world_frame.h"

extern float planenrml[451][401][3];        // terrain normal per node: mode 4
extern uint16_t PLOT_planetex[451][401];    // per cell after mode 4: 0..48 a land texture,
                                            // 1000..6999 custom, 7000 a border cell (render/terrain.h)

void WORLD_init_forget();
// no textures loaded as far as modes 2 and 4 know: for a new run in the same process (a
// test case), whose context holds none of them

void WORLD_sky_table_fallback(int k, int sky, int light);
// fills class k's sky table (sky nonzero) and light tables (light nonzero) with the
// built-in gradient: night at both ends of each table, day in its middle

// ---- test seam ----

void init_world_forget();
// the loads as the program started them: the next modes load everything again (a new
// GL context, a new test case)

void WORLD_set_texture_loader(int (*loader)(int type, int index, int filter_type, const char* path));
// the texture loader modes 2 and 4 call (OGL_texbmp unless set; nullptr restores it)
