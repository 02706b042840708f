// nav: radios, FMS plan, transponder, EFIS and map settings, autopilot modes and holds.
#pragma once
#include <cstdint>

struct nav_struct {
    int32_t mode_thro, mode_hdng, mode_alt_, mode_hnav, mode_vnav, loc_is_back;
    float   asi_hold_kts_mac, hdg_hold_mag, vvi_hold_fpm, alt_hold_ft_dial, alt_hold_ft_use, syn_hold_deg;
    int32_t Nfreq[6], NfreqSTDBY[6], Cfreq[6], CfreqSTDBY[6];
    float   OBS_mag[6];
    int32_t transponder, gps_type, gps_use_index, gps_apt_index, gps_vor_index, gps_ndb_index, gps_fix_index;
    float   baro_setting_HG;
    int32_t km_is_mach;
    float   marker_vol;             // 0..1, marker-beacon tone volume
    int32_t audio_sel;              // audio-panel selection
};
