// The simulator's per-frame world work and the frame's drawing.
#pragma once

void init_world_rendering(int mode);
// 0: the rendering defaults (vis_frmult of atm 1), then the general preference file is
// read over everything the general set-up wrote; 1: stars; 2: world textures; 3: the
// planet load's part; 4: the land-use textures of the region

void WORLD_scene_per_frame();
// draws the frame: ren.elum_renders dome renders (held to 1..16), then the manual
// lighting raised to at least 0.75 per channel. Main thread, GL context current.

void WORLD_scene_per_dome();
// one dome render: camera, environment, view cone, sky, light, fog, the world layers
// with the drawing-hook phases, panel and overlay

extern float dome_dt;
// s: the time a dome render advances followers and effects by: the frame period in the
// frame's first dome render, 0 in the later ones (so n renders draw one moment)
extern int dome_first;
// 1 during the frame's first dome render
extern int dome_cover_panel;
// 1 (the default): the world layers skip the window rows the cockpit backdrop will cover
// opaquely (a scissor); 0 draws them everywhere, the reference picture tests compare with
extern int dome_sky_last;
// 1 (the default): the sky is drawn after the opaque ground, where it shows; 0 first,
// under everything, the reference picture tests compare with
extern int dome_skirt_clear;
// 1 (the default): where the sky comes after the ground, the window is cleared to the
// horizon skirt's colour and only the skirt's fading band is drawn; 0 the whole skirt
// over a window cleared to the fog colour, the reference picture tests compare with
extern int dome_strips_first;
// 1 (the default): the hard airport strips in view are written into the depth buffer
// before the terrain, so the terrain beneath them is rejected unshaded; 0 the terrain
// under them is drawn and painted over, the reference picture tests compare with

void handle_pan_zoom(int key_code);
// one pan or zoom command (the arrows 0x7b00-0x7e00, shifted arrows 50000-50003, zoom in
// 0x7c01 and out 0x7c02, the world editor's fine zoom 50004/50005) applied to the open map
// screen (16, 19, 23), the flight-path and world screens (17, 18) or, while flying, the
// active view; other codes and screens change nothing. Steps that are rates use
// mnw.prd_FM. The world editor acts on its map whatever is open.

// ---- the dome render's shared quantities (stages 2, 3 and 19) ----

struct dome_env_struct {
    float margin;               // m: band above the tops and below the bases of cloud layers
    float Hlo, Hhi;             // m: the low and high ends of the effective-height blend
    float H;                    // m: effective height (above ground low, above the sphere high)
    float Rs, Rl;               // air-density ratios 0..1 (1.225 and the planet's sea level)
    float A[2], B[2], C[2], D[2];   // per layer: tops + margin, tops, base, base - margin
    int   high;                 // H > Hlo: the planet display list is drawn
    float Ffog, Fclip, N, Fproj;    // m: fog end, far clip, near plane, projection far distance
    int   near_layer, far_layer;    // cloud-layer order: near drawn last
    int   hide_far;             // the far layer is hidden behind an overcast near layer
};
extern dome_env_struct dome;    // rewritten by every dome render

void WORLD_dome_environment(dome_env_struct* d);
// stages 2 and 3 from the camera (ren.view_xyz) and from ren.view_ele and
// ren.local_y_vp as the previous dome render left them: writes ren.deg_per_mtr_x/z,
// atm.prim_layer, vis_ground, vis_sky, ren.ground_is_vis, ren.stars_are_vis

void WORLD_cloud_order(dome_env_struct* d);
// stage 19, after the view cone: the cloud-layer order and the hidden far layer from
// ren.view_ele of this dome render
