// atm: the weather of the world, in field order. Defaults come from the general set-up;
// then the general preference file, the weather screen, the network state ("STAT") and
// the real-weather update may overwrite any field. Lives for the whole run.
#pragma once
#include <cstdint>

class HTTPClient;

struct atm_struct {
    int32_t cld_type[2];            // layer 0 and 1: 0 none, 3 few/scattered, 4 broken, 5 overcast
    float   base_h_MSL[2];          // m above sea level
    float   tops_h_MSL[2];          // m above sea level
    float   vis_frmult;             // visibility factor of the frame-rate governor; 1 after the rendering start-up
    float   vis_rep;                // m, reported visibility
    float   vis_ground;             // m, visibility the ground is drawn with
    float   vis_sky;                // m, visibility in the sky
    float   rain_set;               // 0..1
    float   tstm_set;               // 0..1, thunderstorms
    float   wind_tbl;               // 0 after a real-weather read
    float   burst_prob;             // 0..1
    float   rate_change;            // rate of the random weather drift; 0 after a real-weather read
    float   dewp_sea_C;             // deg C, dew point
    float   set_wind_alt_mtrs[3];   // m, layer 0 the lowest
    float   set_turb_inc[3];        // 0..1
    float   set_wind_dir_mag[3];    // degrees magnetic, where the wind comes from
    float   set_wind_spd_kts[3];    // kt
    float   set_shear_dir[3];       // degrees
    float   set_shear_spd_kts[3];   // kt, shear or gust increment
    float   wave_amp;               // m
    float   wave_length;            // m
    float   wave_speed;             // m/s
    int32_t wave_dir;               // degrees
    float   therm_prt;
    float   therm_vvi_fpm;          // ft/min, climb in thermals
    float   therm_alt_ft;           // ft, top of the thermals
    int32_t rway_fric_code;         // 0 dry, 1 and 2 increasingly wet
    int32_t rway_patchy;
    int32_t meteorite_code;
    int32_t plot_aurora;            // 0 or 1
    uint8_t weather_seed;           // 0..255: seed of the generated weather; part of the "STAT" state
    HTTPClient* rwx_download_object;// real-weather transfer in progress, null when none
    int32_t download_rwx;           // 0 or 1: fetch the weather file
    int32_t has_rwx;                // 0 or 1: the last read of the weather file found a report
    int32_t use_rwx;                // 0 or 1: real weather on
    float   rwx_check_interval;     // s between real-weather checks
    float   rwx_next_check_time;    // REAL_time of the next check
    float   rwx_percent_downloaded; // 0..100
    float   rwx_max_vis_nm;         // nm, upper limit of a reported visibility
    int32_t prim_layer;
    int32_t in_shear;
    float   wind_X_msc, wind_Y_msc, wind_Z_msc;    // m/s, local frame: the wind at the user's aircraft
    float   wind_dir_true;          // degrees true
    float   wind_spd_msc;           // m/s
    float   level_rat_amb;
    float   rain_rat_amb;           // 0..1 at the user's aircraft; above 0.01 the rain sound plays
    float   hail_rat_amb;           // 0..1; above 0.01 the hail sound plays
    float   snow_rat_amb;           // 0..1
    int32_t strike_flashing;        // 0 or 1
    float   strike_stop_time;       // s, when the flash ends
    float   strike_distance;        // nm
    float   strike_xyz[4][20][3];   // m, local frame: points of the lightning bolts
};
