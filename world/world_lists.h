// The lists of loaded world data and the terrain-cell vectors. Refilled on every
// region or planet change: never keep pointers into them across frames.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "shell/math_helpers.h"

enum { WORLD_GRID_I = 451, WORLD_GRID_J = 401 };

// Terrain cells per axis of the loaded region by planet, regn_imax and regn_jmax, are
// in shell/math_helpers.h: vertices 0..regn_imax along i (west to east), 0..regn_jmax
// along j (south to north).

// ---- the navigation databases: read by the planet load (world/planet_nav.h), the
//      airport and navaid files also written by the world editor. Lengths are feet in
//      the files; the simulator's readers convert to metres where a field says so.

// One runway or taxiway segment of an airport. End 0 is the end num_str names, end 1
// the reciprocal; disp and blast pack both ends as <end 0 ft>.<end 1 ft, four digits>.
struct vec_rwy_struct {
    int32_t geo_ind;                // index into vec_rwy_geo; the region loader sets it
    float   lat, lon;               // degrees: centre of the runway
    char    num_str[4];             // designator of end 0 ("09L", "xxx" taxiway, "H1x" helipad), terminated
    float   psi_true;               // degrees true: the heading of end 0
    float   len, width;             // end to end (displaced thresholds in, blast pads out): m in the
                                    // simulator, ft in the editor and the briefing program
    double  disp, blast;            // displaced thresholds and blast pads, packed ft (exact as read)
    int32_t code;                   // lighting: end 0 code / 1000, end 1 code % 1000
    int32_t surf_tex;               // runway texture number of the surface (tex_with_code)
    int32_t shoulder;               // 0..2
    int32_t markings;               // 0 none, 1..3
    float   roughness;              // 0..1
    int8_t  dis_left;               // distance-remaining signs
};

struct vec_sta_struct {             // a start location
    float       lat, lon;           // degrees
    float       psi;                // degrees true, 0..360
    std::string sta_name;
};

struct vec_soc_struct {             // a windsock
    float  lat, lon;                // degrees
    int8_t lit;
};

struct vec_apt_struct {
    int8_t      inreg;              // lies in the loaded region; the region loader sets it
    int32_t     apt_type;           // header row code: 1 airport, 16 seaplane base, 17 heliport;
                                    // 20 a heliport on a building (set by the tile reader)
    char        apt_id[6];          // identifier, at most five characters, terminated
    std::string apt_name;
    float       h;                  // elevation: m in the simulator, ft in the editor and briefing
    int8_t      atc_twr, def_bld;   // tower flag, default buildings
    int8_t      twr_vis;            // tower visible (715 files)
    int8_t      has_twr, has_bcn;   // a tower viewpoint or beacon row was read: written back
    float       twr_lat, twr_lon;   // degrees: tower viewpoint
    float       twr_hgt;            // tower viewpoint height: m in the simulator, ft elsewhere
    float       bcn_lat, bcn_lon;   // degrees: rotating beacon
    int32_t     bcn_typ;
    int32_t     int_AWOS, int_unicom, int_clearance, int_ground, int_tower, int_approach, int_departure;
    std::string str_AWOS, str_unicom, str_clearance, str_ground, str_tower, str_approach, str_departure;
                                    // frequencies as written (0 none) and their names (rows 50..56)
    std::vector<vec_rwy_struct> rwy;   // runways and taxiway segments, file order
    std::vector<vec_sta_struct> sta;   // start locations, file order
    std::vector<vec_soc_struct> soc;   // windsocks, file order
    int32_t     src;                // the world editor's: the file it came from (apt_src_paths), 0 the planet's
    int32_t     kept;               // the world editor's: 1 + its entry in apt_kept when it replaced a planet airport
};

struct vec_nav_struct {
    int32_t     type;               // 2 NDB, 3 VOR, 4 ILS localizer, 5 localizer, 6 glide slope,
                                    // 7, 8, 9 outer, middle, inner marker, 12 DME
    float       lat, lon;           // degrees
    float       h;                  // elevation: m in the simulator, ft in the editor
    int32_t     frq;                // 10 kHz units (VHF) or kHz (NDB); 0 for markers in the simulator
    float       sqr_range_deg;      // simulator: (range / 40)^2, square degrees; editor: the range as written
    float       psi_true;           // degrees true, 0..360; a glide slope's field as written
    char        nav_id[6];          // identifier, at most five characters, terminated
    std::string nav_name;
    int8_t      inreg;              // the region loader sets it
};

struct vec_fix_struct {
    float  lat, lon;                // degrees
    char   fix_name[6];             // at most five characters, terminated
    int8_t inreg;                   // the region loader sets it
};

struct vec_awy_struct {             // one airway segment
    float       lat[2], lon[2];     // degrees: start (0) and end (1)
    std::string awy_name;           // airway name(s)
    int8_t      lohi;               // 1 low, 2 high
    int8_t      inreg;              // either end in the loaded region; the region loader sets it
};

// One cross section of a runway strip. Point 0 is the left edge, point 1 the right, as
// seen rolling from end 0 along psi_true; the piece from here to the next section
// carries tex (0 or a texture not loaded: the piece is not drawn).
struct vec_rwy_pol_struct {
    int32_t tex;
    float   xyz[2][3];              // m, local frame
};

// One airport light: color is the light code, plus 1000 when it faces the landing
// direction of end 0, plus 2000 for end 1, alone when it shows all round.
struct vec_apt_lit_struct {
    int32_t color;
    float   xyz[3];                 // m, local frame
};

// The strip and lights of one runway of the loaded region; a runway's geo_ind indexes
// it (-1: the runway has none). Rebuilt at every region load by the airport step.
struct vec_rwy_geo_struct {
    std::vector<vec_rwy_pol_struct> vec_rwy_pol;   // cross sections, end 0 to end 1
    std::vector<vec_apt_lit_struct> vec_apt_lit;   // lights, in the order made
};

struct vec_puf_struct {             // one puff: the puff mover writes it, the region shift moves it
    int8_t  in_play;                // the slot holds a live puff
    float   s_x, s_y, s_z;          // m, local frame
    float   s_vx, s_vy, s_vz;       // m/s: its own velocity (the wind comes on top)
    float   s_miny;                 // m: the surface under the spawn point; it stays s_size above
    float   s_size;                 // m: half-width of the drawn square
    float   s_dsize;                // growth of s_size per metre travelled
    int32_t s_color;                // palette index and behaviour (render/puffs.h)
    float   s_alpha;                // may start above 1; clamped only when drawn
    float   s_rot;                  // degrees: the square's turn in its plane
};

struct vec_bro_struct {             // one gun round or rocket in flight (the weapons step)
    int32_t type;                   // the firing store's kind (3 gun, 4 rocket); 0 a free record
    int32_t i, j;                   // cached terrain cell of its ground query
    float   S;                      // m^2, drag area
    float   mass;                   // kg
    float   burn_duration[3];       // s left of each motor stage
    float   burn_thrust[3];         // N of each stage
    float   ratx, raty, ratz;       // unit bore direction at firing, local frame: the motor pushes along it
    float   vx, vy, vz;             // m/s, local frame
    float   x, y, z;                // m, local frame
};

struct vec_act_struct {             // one drawing command of an object level
    int32_t act;                    // the command code (world/objects.h)
    float   dat[6];                 // its data; unused entries 0
};

struct vec_lod_struct {             // one level of detail of an object
    int32_t dl_day, dl_nit;         // display lists drawn by day and at night
    float   dis_near_sqr;           // m^2: drawn from this squared distance...
    float   dis_far_sqr;            // m^2: ...up to this one
    std::vector<vec_act_struct> vec_act;   // the commands; after the build only the per-frame ones
};

struct vec_mod_struct {             // one scenery object model of the object list
    char    path[500];              // the lookup key: the caller's name plus the height suffix
    int32_t mod_type;               // 1 as made, 2 from a file or built in, 3 a building with a helipad on top
    int32_t tex1, tex2;             // day and night texture numbers (478 and 479 when none)
    std::vector<vec_lod_struct> vec_lod;   // at least one level
};

struct vec_lin_struct {             // one point of a linear feature (road, rail, wire, river...)
    float data[12];
};

struct vec_hwy_car_struct {         // one car on a highway piece of a cell
    int32_t r;                      // the piece: it starts at point r of the cell's vec_roads
    float   s;                      // position along the piece, 0..1
    float   dir;                    // lane and direction: -1.1, -0.9, 0.9, 1.1
};

struct vec_ins_struct {             // one placed object in a cell
    int32_t mod;                    // index into vec_mod
    float   xyzpsi[4];              // m local frame, and heading in degrees
};

// The lists of one terrain cell of the region grid: the clear-and-shift job empties
// them on every load, the tile reader fills them.
struct buc_struct {
    std::vector<vec_lin_struct>     vec_roads, vec_trail, vec_rails, vec_power, vec_taxis, vec_river;
    std::vector<vec_hwy_car_struct> vec_hwy_car;
    std::vector<vec_ins_struct>     vec_ins;
};
extern const vec_lin_struct zero_lin;

extern std::vector<vec_awy_struct>     vec_awy;
extern std::vector<vec_fix_struct>     vec_fix;
extern std::vector<vec_nav_struct>     vec_nav;
extern std::vector<vec_apt_struct>     vec_apt;
extern std::vector<vec_rwy_geo_struct> vec_rwy_geo;
extern std::vector<vec_puf_struct>     vec_puf;
extern std::vector<vec_bro_struct>     vec_bro;
extern std::vector<vec_mod_struct>     vec_mod;
// ---- the region grid: [i][j], i west to east, j south to north; Earth-sized, Mars
//      uses 0..regn_imax by 0..regn_jmax of it. The clear-and-shift job resets it on
//      every region load, the tile reader fills it; the main thread reads it between loads.
extern buc_struct (*buc)[WORLD_GRID_J];       // [451][401], allocated once at program load
extern uint16_t landuse[WORLD_GRID_I][WORLD_GRID_J];   // land-use code per node; 14, 15 water,
                                                       // 15 an empty node, 1000 + k custom texture slot k
extern float planexyz[WORLD_GRID_I][WORLD_GRID_J][3];  // node positions, local frame (x east, y up, z south)
extern float planest[WORLD_GRID_I][WORLD_GRID_J][4][2];  // the cell's four corner texture coordinates (s, t)
extern int8_t is_apt[WORLD_GRID_I][WORLD_GRID_J];      // 1 for a cell under a runway of an airport of type 1 or 17
extern int8_t ter_body_id[WORLD_GRID_I][WORLD_GRID_J]; // terrain body id of the node
extern int8_t tex_use_is_other_quadrant[WORLD_GRID_I][WORLD_GRID_J];  // the tile reader's custom-texture marks
enum { CUS_TEX_SLOTS = 6000 };
extern std::string cus_tex_path[CUS_TEX_SLOTS];  // custom terrain texture of slot k (texture number
                                                 // 1000 + k), "" a free slot: the tile reader fills it
extern float planet_xyz[361][181][3];  // whole-degree points of the planet at elevation 0, local frame:
                                       // [lon + 180][lat + 90]; the planet finishing rebuilds it per load

int poly_is_wet(int i, int j);
// 1 when any corner node of cell (i, j) has land use 14 or 15; a cell off the grid is dry,
// on its last row or column the edge nodes count twice

void WORLD_flat_ground();
// the grid as flat dry land at sea level: 500 m cells centred on the origin, with the
// region's extents in env (a grid left all zero would hold nothing up)

void WORLD_empty_lists();
// empties every list and the cells of an Earth region (450 x 400 from the grid's
// first row and column), keeping their storage; clears the land-use grid
