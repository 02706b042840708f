// atm: the weather. Written by the weather screens, the real-weather reader and the
// preference files; read by the world math and the flight model.
#pragma once
#include <cstdint>

struct atm_struct {
    int32_t cld_type[2];
    float   tops_h_MSL[2], base_h_MSL[2];   // m
    float   set_wind_alt_mtrs[3];   // layer 0 the lowest
    float   set_wind_spd_kts[3];
    float   set_wind_dir_mag[3];    // degrees magnetic
    float   set_shear_spd_kts[3];
    float   set_shear_dir[3];       // degrees
    float   set_turb_inc[3];        // level
    int32_t download_rwx, use_rwx;
    float   rwx_check_interval, rwx_max_vis_nm;
    float   rain_set, tstm_set, wind_tbl, burst_prob, vis_rep, wave_amp, wave_length, wave_speed;
    int32_t wave_dir, meteorite_code, rway_fric_code, rway_patchy;
    float   therm_prt, therm_vvi_fpm;
    int32_t plot_aurora;
    float   wind_X_msc, wind_Y_msc, wind_Z_msc;    // m/s, local frame: the wind at the user's aircraft
    float   wind_dir_true;          // degrees true 0..360: where that wind blows from (world update)
    float   wind_spd_msc;           // m/s: its horizontal speed (world update)
};
