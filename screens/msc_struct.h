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
    int32_t menu_up, menu_level;    // the ATC request menu: shown, and its level
    int32_t sel_i, sel_j;           // its selection: the keys move it
    int32_t vectors_in_progress;    // an approach request is being vectored: the aircraft cycle
                                    // answers command_string once a second
    char    command_string[500];    // that request, cut to 499 characters
    int32_t plan_apt_wrl;           // destination airport of the plan or approach (index into vec_apt)
    int32_t plan_rwy_wrl;           // runway record chosen on the flight-plan screen
    int32_t plan_rwy_dir;           // its end there: 0 first, 1 opposite
    int32_t plan_phase;             // phase of the flight-plan conversation, 0..9 (7 handed to the
                                    // tower, 8 down after a PAR)
    int32_t waiting_new_frq;        // told to change frequency, not yet reported on it
    int32_t car_in_groove;          // the landing signal officer has called the ball
    float   carr_dxyz[3];           // m: the camera less the point 17 m above the carrier's origin;
                                    // the ship pass writes it once a frame, the landing aid and the LSO read it
};

// the filed flight plan: the flight-plan screen edits it, the conversation flies it
struct fpl_struct {
    int32_t onfile;                 // a plan is on file
    int32_t activated;              // picked up and flown with ATC
    int32_t ifr, vfr;               // instrument or visual plan
    int32_t mr, mrs;                // the controllers say "Sir" or "Madam"
    char    dep_id_str[5];          // departure airport identifier, terminated
    char    arr_id_str[5];          // destination airport identifier
    int32_t init_alt;               // ft: given with the clearance
    int32_t cruise_alt;             // ft
};
