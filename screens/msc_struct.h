// msc (miscellaneous state and the logbook), atc (ATC conversation) and fpl (the
// filed flight plan): the records of the in-sim screens.
#pragma once
#include <cstdint>

enum { MSC_LOG_ENTRIES = 5000 };

struct msc_struct {
    char    apt_id_str[5];
    char    log_pilot[40];
    int32_t lcl_rwy_ram, backwards, show_hotspots;
    int32_t show_text_disp, show_checklist, ai_flys, ai_views;
    int32_t loc_apt_wrl;            // airport chosen for a flight start (index into vec_apt); the
                                    // airport pass rewrites it with the closest airport per sweep
    int32_t loc_apt_lcl;            // the closest airport's local index (the airport pass)
    int32_t plt_apt_wrl;            // airport shown on the airport screen
    int32_t stab_ptch_test, stab_hdng_test;    // stability test: 2 requested, 1 kicked and being
                                               // reported by the force build-up, 0 idle
    float   crash_damp_timeout;     // totl_time until which the force build-up damps rates and speed
    float   radio_busy_fac;         // 0..1: how busy the region's radio traffic is; the region load sets it
    int32_t ai_apt_wrl_use, ai_rwy_wrl_use, ai_directn_use;   // traffic's airport, runway and direction
                                                               // (+1 end 0 into the wind, -1 end 1):
                                                               // the airport pass sets them per sweep
    // the text overlay and the checklist: the menu command loads them, the overlay draws
    char    buff_text_disp[5000];
    char    buff_checklist[200][150];
    int32_t checklist_now, checklist_max;   // row shown; rows filled
    int32_t has_text_disp, has_checklist;

    // ---- the pilot logbook: entries 0..log_index (-1 empty); the flight start opens an
    //      entry, the in-flight update adds to it every frame
    int32_t log_index;
    int32_t log_date[MSC_LOG_ENTRIES];          // YYMMDD: (year - 2000) x 10000 + month x 100 + day
    char    log_tail[MSC_LOG_ENTRIES][7];
    char    log_acft[MSC_LOG_ENTRIES][40];
    char    log_depa[MSC_LOG_ENTRIES][5];
    char    log_dest[MSC_LOG_ENTRIES][5];
    int32_t log_numb_land[MSC_LOG_ENTRIES];
    float   log_flit_time[MSC_LOG_ENTRIES];     // hours
    float   log_nigt_time[MSC_LOG_ENTRIES];
    float   log_inst_time[MSC_LOG_ENTRIES];
    float   log_xcnt_time[MSC_LOG_ENTRIES];
};

struct atc_struct {
    char    callsign_for_us[500];   // the flight start sets it from the aircraft file name
    int32_t plan_apt_wrl;           // arrival airport of the plan (index into vec_apt)
    int32_t vectors_in_progress;
    int32_t menu_up, menu_level;    // the ATC request menu: shown, and its level
    int32_t sel_i, sel_j;           // its selection: the keys move it
    float   carr_dxyz[3];           // m: the camera less the point 17 m above the carrier's origin;
                                    // the ship pass writes it once a frame, the landing aid and the LSO read it
};

struct fpl_struct {
    char    arr_id_str[500];        // filed arrival airport identifier
    char    dep_id_str[5];          // filed departure airport identifier
    int32_t ifr, mr;                // instrument flight rules; flight-plan kind
    int32_t activated;
    int32_t onfile;
};
