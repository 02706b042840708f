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
    int32_t marker_vol;             // marker-beacon tones: 0 silent, 1 on
    int32_t audio_sel;              // audio-panel selection: 10, 11 COM 1, 2; 0-3, 5 that receiver's ident

    // ---- autopilot: panel buttons, keys, hardware and the network set the modes and
    //      selectors; the autopilot step changes the modes on engagement and capture and
    //      writes the flight-director commands (unless they come from outside)
    int32_t mode_fdir;                      // 0 off, 1 flight director, 2 director and servos
    int32_t hdg_roll_mode;                  // bank limit: 0 standard-rate turn, 1..6 5..30 degrees
    int32_t HSIsel;                         // navigation source: 0, 1 the NAV receivers, 2 the GPS
    float   auto_test_timeout;              // totl_time until which the autopilot test lights its lamps
    int32_t otto_ah_vac_ele, otto_dg_vac_ele;   // gyro system (0 vacuum, 1 electric) for attitude, heading
    float   fd_ptch, fd_roll;               // flight-director pitch and bank commands, degrees

    // ---- per receiver (0, 1 NAV, 2, 3 ADF, 4 GPS, 5 DME): the radios write, the autopilot reads
    float   hdef_dot[6];                    // lateral deviation, dots
    float   vdef_dot[6];                    // vertical deviation, dots
    float   course_true[6];                 // course, degrees true
    float   slope[6];                       // glide-path angle, degrees

    // ---- instrument settings: the panel's knobs and selectors set them
    float   radalt_bug_ft;                  // decision-height marker of the radio altimeter, ft
    float   ah_adjust;                      // attitude indicator's aircraft symbol, instrument pixels -5..5
    float   card_psi_mag[6];                // bearing-indicator cards, mag: 0 the slaved RMI card, 2, 3 the ADF cards
    int32_t RMIsel;                         // selectable RMI needle source: 0, 1 NAV, 2 GPS
    int32_t RMI_L_adf, RMI_R_adf;           // 1: that RMI needle follows its ADF, 0 its VOR

    // ---- reception: the in-flight update fills these each frame from the tuned
    //      frequencies; the instruments only show them
    int32_t type[6];                        // station received: 0 none, 2 NDB, 3 VOR, 4 ILS, 5 localizer, 12 DME
    int32_t ntf[6];                         // 0 no signal, 1 TO, 2 FROM
    char    nav_id[6][500];                 // ident of the station received
    int32_t has_dme[6];
    float   X_nav[6], Y_nav[6], Z_nav[6];   // station, local frame, m
    float   X_gs[6], Y_gs[6], Z_gs[6], H_gs[6];   // glide-slope antenna, local frame and elevation, m
    float   X_dme[6], Y_dme[6], Z_dme[6];   // DME antenna, local frame, m
    float   dme_offset[6];                  // DME bias, nm
    float   rel_bearing[6];                 // station bearing off the nose, degrees -180..180
    float   dme_dist_nm[6], dme_sped[6], dme_time[6];   // nm, kt, minutes
    float   gps_crnt_course_true;           // degrees true, 0..360: direct course to the GPS destination
    int32_t ovr_OM, ovr_MM, ovr_IM;         // 1 over that marker beacon this frame
    int32_t OM_lit, MM_lit, IM_lit;         // marker lamps: the panel lights them from ovr_
    int32_t mode_ecam;                      // ECAM page: 0 ENG, 1 FUEL, 2 FCON, 3 HYD, 4 FAIL

    // ---- DME, EFIS and moving map selectors: the flight start sets them, the panel changes them
    int32_t DME_01, DME_mode, EFIS_1_sel, EFIS_2_sel;
    int32_t arg_mode, map_mode, map_mode_is_HSI, map_range_sel;
    int32_t EFIS_wxr, EFIS_tcas, EFIS_apt, EFIS_fix, EFIS_vor, EFIS_ndb;
    int32_t marker_audio_working, gear_audio_working;   // 0 while the panel mutes the tone

    // ---- the FMS plan: the flight start empties it, the FMS edits it
    int32_t fms_type[100];                  // 0 an empty entry, 1 airport, 2 NDB, 3 VOR, 11 fix, 13 lat/lon
    char    fms_idstr[100][150];            // identifier typed for the entry
    int32_t fms_index[100];                 // the entry's index in the list fms_type picks; 0 for lat/lon
    char    fms_altstr[100][6];             // crossing altitude, ft, up to five digits
    float   fms_lat[100], fms_lon[100];     // degrees
    int32_t fms_disp_index;                 // entry shown and edited, 0-99
    int32_t fms_next_index;                 // entry flown to, 0-99
};
