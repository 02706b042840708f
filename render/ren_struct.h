// ren: the rendering state. Driver capabilities are written once by the shell
// start-up; the texture table by the texture loader; the rest by the world renderer.
#pragma once
#include <cstdint>

enum {
    REN_TEXTURES   = 9142,  // fixed texture numbers 0..9141; plug-ins get numbers from 9142 up
    REN_LAND_USES  = 97,    // land-use codes 0..96
    REN_LAND_TEXES = 49
};

struct ren_struct {
    // driver capabilities: shell start-up, never changed afterwards
    int32_t num_tex_units;          // 0 when the driver reports none
    float   max_iso;                // largest anisotropy, 0 when not reported

    float   current_alpha;          // global alpha of the simulator's colour functions
    int32_t night_vision_on;
    int32_t cockpit_lite_on;
    int32_t view_type_act;          // 1500..1538
    int32_t view_bmp_avail[9];      // which panel views have their own image; 8 the lit forward panel
    int32_t show_path;
    int32_t trans_panel;

    // display lists: the general set-up compiles the balloon and the vehicles, the
    // simulator start-up the ships
    int32_t DL_balloon;
    int32_t DL_vett0, DL_vett1, DL_vett2, DL_vett3, DL_vett4, DL_vett5, DL_vett6, DL_vett7;
    int32_t DL_cop, DL_fire, DL_tractor, DL_boat;
    int32_t DL_carr, DL_frig, DL_opla, DL_orig;

    int32_t ground_is_vis;          // 1 while the ground is drawn; the scene drawing sets it
    float   apt_lite_rat;           // airport light brightness
    float   hud_brt, pan_brt, ins_brt;  // head-up display, panel and instrument brightness, 0..1

    // general preferences
    float   FOV, off_lat_rat, off_vrt_rat, off_lat_deg, off_vrt_deg, sel_cld_num_rat, sel_cld_rad_rat;
    int32_t sel_plot_shadows, elum_renders, elum_dx, elum_dy;
    float   elum_ref_psi, elum_ref_the, elum_ref_phi, off_phi_deg;
    int32_t aglevel, agdist;

    // texture table, by texture number: the texture loader fills it
    float   tex_dx_vis[REN_TEXTURES], tex_dy_vis[REN_TEXTURES];  // pixels, image as loaded
    float   tex_dx_tot[REN_TEXTURES], tex_dy_tot[REN_TEXTURES];  // pixels, power-of-two texture
    int32_t tex_vram[REN_TEXTURES];                             // bytes uploaded, all mip levels

    // land-use textures: the shell start-up builds them
    int32_t num_land_texes;
    int32_t tex_of_use[REN_LAND_USES];
    char    tex_path[REN_LAND_TEXES][500];
    unsigned char tex_is_water[REN_LAND_TEXES];
};
