// The layers and stages the dome render calls, in draw order. Each later module
// supplies its own; until then the stand-ins of render_standin.cpp and
// terrain_standin.cpp draw nothing, or the least the frame needs.
#pragma once

void WORLD_lightning_strikes();
// stage 6: the strike roll and the flashing flag
void WORLD_ground_overlays();
// stage 9: landing-light map, sun reflection, cloud shadows
void cloud_update_vars();
// stage 11, while a cloud layer is set

void terrain_grid_2d_3d(float xyz[][401][3], int dimensions, int draw_all, int do_borders);
// the terrain over ren's plot box; dimensions 3 the perspective scene, 2 the flat map
void cloud_plot(int layer);
void plot_lightning();
void plot_puffs();
void OGL_rain();
void OGL_windshield_effects(int inside, float hail_rat, float window_ice);
void WORLD_scene_2d_overlay();
// the 2-D overlay; it issues drawing-hook phases 17 and 18 around it
