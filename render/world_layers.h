// The layers and stages the dome render calls, in draw order, each supplied by its
// own module.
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
// rain or snow round the eye, after the puffs (render/rain.h)
void OGL_windshield_effects(int inside, float hail_rat, float window_ice);
// in 2-D window units after the 3-D scene: hail marks, glare, icing, the yaw string;
// inside: the forward views (1500, 1524, 1525)
void WORLD_scene_2d_overlay();
// the 2-D overlay, last in every dome render (render/overlay.h); it issues drawing-hook
// phases 17 and 18 round the data list
