// The simulator's per-frame world work.
#pragma once

void init_world_rendering(int mode);
// 0: the rendering defaults (vis_frmult of atm 1), then the general preference file is
// read over everything the general set-up wrote; 1: stars; 2: world textures; 3: the
// planet load's part; 4: the land-use textures of the region

void WORLD_math_per_frame();
// camera, time and environment math; the local air data of con

void WORLD_scene_per_frame();
// draws the 3-D scene of the frame, once per dome projection

void handle_pan_zoom(int key_code);
// map and view navigation by key code; on the map screens (top_win 16, 19, 23) 31745
// zooms in and 31746 zooms out
