// ren: the rendering state. Driver capabilities are written once by the shell
// start-up; the texture table by the texture loader; the rest by the world renderer.
// Angles in degrees unless the name ends in _rad; positions in the region's local frame.
#pragma once
#include <cstdint>

enum {
    REN_TEXTURES   = 9142,  // fixed texture numbers 0..9141; plug-ins get numbers from 9142 up
    REN_LAND_USES  = 97,    // land-use codes 0..96
    REN_LAND_TEXES = 49,
    REN_SKY_CLASSES = 5,    // weather classes of the colour tables: clean, misty, foggy, hialt, ocast
    REN_TIME_PIXELS = 512,  // rows of a light-colour table
    REN_STAR_LISTS = 6      // star display lists by magnitude band
};

struct ren_struct {
    // texture table, by texture number (also the GL name): the texture loader fills it
    float   max_iso;                // largest anisotropy, 0 when not reported: shell start-up
    int32_t num_tex_units;          // 0 when the driver reports none: shell start-up
    float   tex_dx_tot[REN_TEXTURES], tex_dy_tot[REN_TEXTURES];  // pixels, power-of-two texture
    float   tex_dx_vis[REN_TEXTURES], tex_dy_vis[REN_TEXTURES];  // pixels, image as loaded
    int32_t tex_vram[REN_TEXTURES];                             // bytes uploaded; 0 not loaded

    // land-use textures: the shell start-up builds them
    int32_t num_land_texes;
    int32_t tex_of_use[REN_LAND_USES];
    char    tex_path[REN_LAND_TEXES][500];
    float   tex_tiles[REN_LAND_TEXES];  // land-use texture width / height; 1 for water
    signed char tex_is_water[REN_LAND_TEXES];

    // visibility of the current dome render: the dome render
    int32_t stars_are_vis;          // 0 below the tops of an overcast layer
    int32_t ground_is_vis;          // 0 when the ground lies beyond the ground visibility

    // view and camera
    float   local_y_vp;             // m, surface under the viewpoint as the last dome render found it
    float   FOV;                    // horizontal field of view; general preferences
    float   off_vrt_rat, off_lat_rat, off_vrt_deg, off_lat_deg, off_phi_deg;  // multi-screen offsets
    float   deg_per_mtr_x, deg_per_mtr_z;  // degrees of longitude, latitude per metre: dome render
    int32_t view_menu_TYPE;         // pending view-type command, <= 0 none: menu, consumed by the camera
    int32_t view_menu_ACTION;       // pending view action, <= 0 none: menu, consumed by the camera
    int32_t view_type_act;          // 1500..1538; plug-ins may write it directly
    int32_t wpn_to_track;           // weapon slot the weapon view follows, -1 the aircraft
    int32_t view_is_external;       // set at view selection
    int32_t vert1, vert2;           // picture rolled -90 / +90 degrees (monitor on its side)
    int32_t view_oct;               // 1..8 by final_psi in 45-degree steps
    float   view_xyz[3];            // camera position: the camera, plug-ins, peers
    float   view_lat, view_lon, view_ele;  // degrees, degrees, m above the sphere: dome render

    // view cone
    float   cone_buffer_ground;     // m: set by each ground drawing routine before testing
    float   cone_dissqr_ground;     // m^2
    float   x0_cone_ground, z0_cone_ground, x1_cone_ground, z1_cone_ground;  // clockwise from
    float   x2_cone_ground, z2_cone_ground, x3_cone_ground, z3_cone_ground;  // back-left
    float   xyz_lo_cone_ground[3], xyz_hi_cone_ground[3];  // each ground drawing routine
    float   xyz_lo_cone_sky[3], xyz_hi_cone_sky[3];        // the camera

    // panel, camera angles and camera motion
    int32_t trans_panel;
    float   current_alpha;          // global alpha of the simulator's colour functions
    int32_t view_bmp_avail[9];      // which panel views have their own image; 8 the lit forward panel
    int32_t show_path;
    float   basic_the, basic_psi, basic_phi;  // camera attitude before the look and dome offsets
    float   final_the, sin_final_the, cos_final_the;
    float   final_psi, sin_final_psi, cos_final_psi;  // final_psi in 0..360
    float   final_phi, sin_final_phi, cos_final_phi;
    int32_t ic_plot, jc_plot;       // terrain cell under the viewpoint
    int32_t i1_plot, j1_plot, i2_plot, j2_plot;  // inclusive box of cells to draw
    float   spot_x, spot_y, spot_z;     // spot camera point; the region shift moves it
    float   spot_vx, spot_vy, spot_vz;  // m/s
    float   circ_dist, circ_psi_rad, circ_the_rad;  // circling view: m, radians, radians
    float   cock_the, cock_psi, cock_phi;   // cockpit look offsets
    float   zoom_req, zoom_act, plan_zoom;

    // sky and light colour tables: the planet load fills them, only read afterwards.
    // Light tables by [class][time pixel][rgb 0..1]; the sky by [class][frame][column][row][rgb].
    float   raw_amb_rgb[REN_SKY_CLASSES][REN_TIME_PIXELS][3];
    float   amb_rgb[4];             // current colours: written every dome render by the colour stage
    float   raw_dir_rgb[REN_SKY_CLASSES][REN_TIME_PIXELS][3];
    float   dir_rgb[4];
    float   raw_sun_rgb[REN_SKY_CLASSES][REN_TIME_PIXELS][3];
    float   sun_rgb[3];
    float   raw_mon_rgb[REN_SKY_CLASSES][REN_TIME_PIXELS][3];
    float   mon_rgb[3];
    float   raw_wat_rgb[REN_SKY_CLASSES][REN_TIME_PIXELS][3];
    float   wat_rgb[3];
    float   raw_cld_drk[REN_SKY_CLASSES][REN_TIME_PIXELS][3];
    float   cld_drk[3];
    float   raw_cld_lgt[REN_SKY_CLASSES][REN_TIME_PIXELS][3];
    float   cld_lgt[3];
    unsigned char raw_sky_256[REN_SKY_CLASSES][16][64][16][3];
    unsigned char sky_256[16][64][3];   // current sky: row (0 horizon), column (32 faces the sun), rgb
    float   fog_rgb[4];

    // lighting overlays and cloud shadows: the dome render unless said
    int32_t plot_lan_litemap;
    int32_t plot_sun_reflect;
    int32_t sel_plot_shadows;       // user setting
    float   shadow_alpha;
    int32_t shadow_build_tex, shadow_final_tex;  // texture numbers; 0 no shadows
    int32_t sha_or_lit_or_sun;
    float   shad_x1, shad_dspm, shad_z1, shad_dtpm;  // the cloud update
    float   shad_yc;
    float   sin_azi_any, sin_dec_any, cos_azi_any, cos_dec_any;  // light source: sun, else moon
    float   lgt_dx_by_dy, lgt_dz_by_dy; // horizontal run of the light per metre of drop
    float   light_xyz[3];
    float   light_x_cen, light_z_cen;
    float   light_ds_dx, reflect_ds_dx, light_ds_dz, reflect_ds_dz;
    float   light_dt_dx, reflect_dt_dx, light_dt_dz, reflect_dt_dz;

    // cloud field
    float   sel_cld_num_rat, sel_cld_rad_rat;  // user settings
    int32_t max_puf_num;
    float   act_puf_rad;
    float   cld_buc00_centerxyz[3];   // the region shift moves it
    float   cld_buc_s_dx, parcel_dx, cld_buc_s_dy, parcel_dy, cld_buc_s_dz, parcel_dz;
    float   cld_buc_s_siz;

    // light-point drawing: the transform of the object whose lights are drawn
    int32_t tex_lites;
    float   size_prv;               // -999 forces the next set
    float   size_mult;
    float   x_matrix, y_matrix, z_matrix;
    float   the_matrix;
    signed char matrix_is_tilted;
    float   psi_matrix, phi_matrix;

    // display lists: 0 none
    int32_t DL_planet_real;         // the planet finishing of a region load
    int32_t DL_planet_map;          // the textured unit globe: the planet load rebuilds it
    int32_t DL_planet_real_due;     // the list of that number compiles at its first call; 0 done
    int32_t DL_planet_map_due;
    int32_t DL_stars[REN_STAR_LISTS];   // below 1.5, 1.5-3, 3-4.5, 4.5-6, 6-7.5, fainter
    int32_t DL_balloon;
    int32_t DL_carr, DL_frig, DL_opla, DL_orig;
    int32_t DL_vett0, DL_vett1, DL_vett2, DL_vett3, DL_vett4, DL_vett5, DL_vett6, DL_vett7;
    int32_t DL_cop, DL_fire, DL_tractor, DL_boat;

    // brightness and lights
    float   hud_brt, pan_brt, ins_brt;  // head-up display, panel and instrument brightness, 0..1
    int32_t cockpit_lite_on;
    int32_t night_vision_on;
    int32_t aglevel, agdist;        // autogen density level and distance in cells
    float   lite_rat_on;            // share of the world's lights on, 0..1: the colour stage
    float   glare_rat;              // sun glare 0..1: the glare stage, read by the next dome render
    float   apt_lite_rat;           // airport light brightness
    int32_t car_size;               // cars collected for drawing this frame

    // water waves: the terrain drawing
    float   wave_osx_units, sin_wave_psi_tpu, wave_osz_units, cos_wave_psi_tpu;

    // dome projection: preferences; held to range where used
    int32_t elum_renders;           // dome renders per frame; 0 behaves as 1
    int32_t elum_dx, elum_dy;       // stored and published only
    float   elum_ref_psi, elum_ref_the, elum_ref_phi;  // plug-ins may change them between renders
};
