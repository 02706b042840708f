// The shared global records and tables of every program, apart from each program's
// own settings record `set` (shell/HL_TYPES.h adds it for per-program sources).
// All of them live for the whole run and are cleared by the shell start-up.
#pragma once
#include <cstdint>
#include <fstream>
#include <string>

#include "shell/mnw_struct.h"
#include "shell/con_struct.h"
#include "aircraft/veh_struct.h"
#include "flightmodel/flt_struct.h"
#include "render/ren_struct.h"
#include "world/env_struct.h"
#include "sim/atm_struct.h"
#include "sim/path_struct.h"
#include "sim/rel_struct.h"
#include "panel/radios/nav_struct.h"
#include "screens/msc_struct.h"
#include "io/net_struct.h"
#include "scene/scn_struct.h"

enum { ACF_SLOTS = 10 };

// ---- records: cleared by the shell start-up, then owned by their subsystems ----
extern mnw_struct  mnw;
extern con_struct  con;
extern veh_struct  veh[ACF_SLOTS];
extern flt_struct  flt[ACF_SLOTS];
extern ren_struct  ren;
extern env_struct  env;
extern atm_struct  atm;
extern nav_struct  nav;
extern msc_struct  msc;
extern atc_struct  atc;
extern fpl_struct  fpl;
extern rel_struct  rel;
extern inet_struct net;
extern path_struct pat;
extern scn_struct  scn;
extern data_struct net_data[200];
extern papt_struct net_papt;
extern vehN_struct net_vehN;
extern veh1_struct net_veh1;
extern vehA_struct net_vehA;
extern stat_struct net_stat;
extern snap_struct net_snap;

// ---- shell scalars and tables: filled once by the start-up ----
extern int   g_done;                // the main loop ends when set
extern int   g_OGL_inited;          // OpenGL drawing is ready: alerts draw their own window
extern float ins_size;              // scale of the panel slot being drawn; 1.0 outside the panel
extern int   ins_index, ins_type;   // panel slot (0-299) and its instrument type that the panel pass
                                    // calls; the last slot's after it (not the veh fields)
extern float lookup_sin[361];       // sine of whole degrees 0..360
extern float lookup_cos[361];
extern unsigned char win_gamma[256];// gamma of the BMP reader
extern float raw_wxr[256][256];     // weather-radar image
extern float r_manual_lighting, g_manual_lighting, b_manual_lighting;  // panel light, 1.0 at load

// ---- OpenGL capabilities: the start-up probe ----
extern int tex_clamp_avail, add_env_avail, dis_fog_avail, tex_comp_avail;

// ---- folder and file paths: absolute after the start-up, ':' separated below app_path ----
extern char app_path[500];          // folder of the running program, with its trailing separator
extern char wrk_path[500];          // working folder of the open/save dialog
extern char afl_path[500], wpn_path[500], acf_path[500], sit_path[500], mov_path[500], log_path[500],
            fms_path[500], gam_path[500], tra_path[500], car_path[500], spa_path[500], reg_path[500],
            wav_path[500], bmp_path[500], cus_path[500], aut_path[500], men_path[500], txt_path[500],
            key_path[500], res_path[500], gen_path[500], eul_path[500];
extern std::string ear_path, mar_path;

// ---- logs: opened in the current folder by the start-up, closed by the shut-down ----
extern std::ofstream cyc;           // "Skyvale.out": flight-model cycle dump and build report
extern std::ofstream dat;           // "Data.out": data output
extern std::ofstream xer;           // "Error.out": fatal alerts, capability report, traces
