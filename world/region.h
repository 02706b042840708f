// The scenery region around the user's aircraft: when it shifts, how it loads (a
// clear-and-shift job beside the airport and menu build, the tiles, then a planet-
// finishing job beside the planet drawing), its local lists and its queued objects.
#pragma once
#include <vector>
#include "world/env_file.h"   // file_imax, file_jmax: grid columns and rows per degree
#include "world/planet_nav.h"

inline constexpr float lat_buff[2] = {0.475f, 1.9f};    // degrees: margin for a one-degree shift
inline constexpr float lon_buff[2] = {0.95f, 2.375f};

void check_for_shift(double lat_deg, double lon_deg);
// main thread: stores the position in flt[0].dob_lat/dob_lon; a position outside the
// region's central part moves the region one degree (latitude first) or, after a jump,
// re-centres it, and loads it

void load_region(int mode);
// main thread: loads the region at env's origin; mode 1 a full load, 2..5 the origin has
// just moved one degree west, east, north, south. Blocks until loaded; a job's alert
// arrives here as an XException; a job over 60 s is fatal. Every aircraft's cached
// terrain cell and the user's ground height (terrain_y_cg) are then the new grid's

void get_basic_specs_with_apt_ID();
// the start airport msc.apt_id_str (the last airport of vec_apt whose first four
// identifier characters match; else msc.loc_apt_wrl as it is, when valid) becomes
// msc.loc_apt_wrl, its first runway the position and the region corner is set round it

int REGION_whole(double x);
// the nearest whole number, halves away from zero; held to +-1,000,000, a NaN gives 0

// ---- the region's local lists: rebuilt by every load on the main thread ----
enum { REGION_APTS = 300, REGION_NAVS = 300, REGION_FIXES = 1200 };
extern int apt_lcl_to_wrl[REGION_APTS], apt_lcl_max;   // indices into vec_apt; max -1 when empty
extern int vor_lcl_to_wrl[REGION_NAVS], vor_lcl_max;   // indices into vec_nav
extern int ndb_lcl_to_wrl[REGION_NAVS], ndb_lcl_max;
extern int fix_lcl_to_wrl[REGION_FIXES], fix_lcl_max;  // indices into vec_fix

// ---- queued objects: found during a load (workers and tile reader), built at its end ----
struct obs_lis_struct {
    int   typ;                      // object type for the builder
    char  basic_path[500];          // object file path or built-in object name
    char  scene_path[500];          // custom scenery package current when queued, "" default scenery
    float x_cent, z_cent;           // m, local frame
    float psi;                      // degrees
    float dh;                       // m: height value for the builder
};
extern std::vector<obs_lis_struct> obs_lis;
extern const obs_lis_struct zero_obs_lis;

void MPSP_manage_obs_lis(float x_cent, float z_cent, float psi, float dh, const char* path, int typ, int op);
// op 0 empties the list; 1 appends (path cut to 499 characters, the current
// env.custom_scene_path with it); 2 builds every entry in order under its own package.
// Ops 0 and 2 on the main thread; op 1 from one thread at a time (the load's phases)

int MP_shift_and_clear(int mode);
// the worker half of a load's first phase: on a shift moves every moving thing into the
// new frame; weather for the new tiles; resets the grid and every cell's lists. Returns 1
void REGION_set_job_planes(int count);
// main thread, before submitting the job: the aircraft slots the simulator moves itself
int MP_make_airports_and_menus(int mode);
// the main-thread half: in-region flags, local lists, runway geometry and the Location
// menus of the region's airports and navaids. Returns 1

int MP_finish_planet(int mode);
// the worker half of a load's second phase: queues hangars, towers and navaid objects;
// on Earth places fires and the ships outside the region. Returns 1
int SP_finish_planet();
// the main-thread half: planet_xyz, and ren.DL_planet_real named and left due (its
// contents compile from planet_xyz at the first SP_call_planet or SP_compile_planet);
// needs the GL context. Returns 1
void SP_compile_planet();
// compiles the planet's list if it is still due (a list the caller put in its place is
// left alone)
void SP_call_planet();
// compiles the planet if due, then calls its list; nothing without a list

void REGION_set_test_job_hook(void (*hook)(int phase));
// tests only: runs at the start of each of a load's jobs (phase 1 the clear-and-shift,
// 2 the planet finishing) on the job's thread; nullptr none

// ---- what a load calls of the tile reader and the runway geometry ----
void read_a_quadrant(int lat, int lat_sec, int lon, int lon_sec, int full);
// reads the tile with south-west corner (lat, lon) into row lat_sec, column lon_sec of
// the grid; full 1 on a full load
int in_runway(int apt, int skip_geo_ind, int taxiways_too, float x, float z);
// non-zero when local (x, z) lies within 5 m of a runway of the airport (not the one of
// geometry index skip_geo_ind, -1 none; "x" taxiways only with taxiways_too)
void set_up_runway_geo(int apt, int rwy, int geo_ind);
// appends the runway's geometry record to vec_rwy_geo at geo_ind
void set_up_runway_lit(int apt, int rwy, int geo_ind);
// builds the runway's lights into record geo_ind
