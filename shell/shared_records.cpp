#include "shell/shared_records.h"

#include <type_traits>

mnw_struct  mnw;
con_struct  con;
veh_struct  veh[ACF_SLOTS];
flt_struct  flt[ACF_SLOTS];
ren_struct  ren;
env_struct  env;
atm_struct  atm;
nav_struct  nav;
msc_struct  msc;
atc_struct  atc;
fpl_struct  fpl;
rel_struct  rel;
inet_struct net;
path_struct pat;
scn_struct  scn;
data_struct net_data[200];
papt_struct net_papt;
vehN_struct net_vehN;
veh1_struct net_veh1;
vehA_struct net_vehA;
stat_struct net_stat;
snap_struct net_snap;

// The start-up clears them with memset.
static_assert(std::is_trivially_copyable_v<mnw_struct> && std::is_trivially_copyable_v<con_struct> &&
              std::is_trivially_copyable_v<veh_struct> && std::is_trivially_copyable_v<flt_struct> &&
              std::is_trivially_copyable_v<ren_struct> && std::is_trivially_copyable_v<env_struct> &&
              std::is_trivially_copyable_v<atm_struct> && std::is_trivially_copyable_v<nav_struct> &&
              std::is_trivially_copyable_v<msc_struct> && std::is_trivially_copyable_v<inet_struct> &&
              std::is_trivially_copyable_v<path_struct> && std::is_trivially_copyable_v<scn_struct>,
              "shared records are zero-filled at start-up");

int   g_done;
int   g_OGL_inited;
float ins_size = 1.0f;
int   ins_index, ins_type;
float lookup_sin[361];
float lookup_cos[361];
unsigned char win_gamma[256];
float raw_wxr[256][256];
float r_manual_lighting = 1.0f, g_manual_lighting = 1.0f, b_manual_lighting = 1.0f;

int tex_clamp_avail, add_env_avail, dis_fog_avail, tex_comp_avail;

char app_path[500];
char wrk_path[500];
char afl_path[500] = "Airfoils:";
char wpn_path[500] = "Weapons:";
char acf_path[500] = "Aircraft:";
char sit_path[500] = "Output:situations:";
char mov_path[500] = "Output:movies:";
char log_path[500] = "Output:logbooks:";
char fms_path[500] = "Output:FMS plans:";
char gam_path[500] = "Orrel Mod Resources:saved games:";
char tra_path[500] = "Carvale Output:tracks:";
char car_path[500] = "Carvale Output:cars:";
char spa_path[500] = "Voidrake Resources:spaceships:";
char reg_path[500] = "Voidrake Resources:regions:";
char wav_path[500] = "Resources:sounds:";
char bmp_path[500] = "Resources:bitmaps:";
char cus_path[500] = "Custom Scenery:";
char aut_path[500] = "Custom Scenery:AutoGen:";
char men_path[500] = "Resources:menus:";
char txt_path[500] = "Resources:text:";
char key_path[500] = "Resources:keys:";
char res_path[500] = "Resources:Preferences:Aerodeck 7 Resolution.prf";
char gen_path[500];                 // per program: the start-up fills it
char eul_path[500] = "Resources:Preferences:Aerodeck 7 EULA.prf";
std::string ear_path = "Resources:Earth nav data:";
std::string mar_path = "Resources:Mars nav data:";

std::ofstream cyc;
std::ofstream dat;
std::ofstream xer;
