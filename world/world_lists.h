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

struct vec_rwy_struct {
    double lat, lon;                // degrees
    char   num_str[3];
    int    surf_tex;                // surface code from the airport file's surface type
    float  roughness;
};

struct vec_apt_struct {
    char        apt_id[5];
    std::string apt_name;
    float       elev_mtrs;
    double      twr_lat, twr_lon;   // degrees: tower position
    int         has_twr;
    std::vector<vec_rwy_struct> rwy;
};

struct vec_nav_struct {
    int         type;
    double      lat, lon;
    char        nav_id[5];
    std::string nav_name;
};

struct vec_fix_struct {
    double lat, lon;
    char   fix_name[6];
};

struct vec_awy_struct { int unused; };
struct vec_any_car_struct { int unused; };
struct vec_rwy_geo_struct { int unused; };
struct vec_puf_struct { int unused; };
struct vec_bro_struct { int unused; };
struct vec_mod_struct { int unused; };
struct vec_lin_struct { int unused; };

// Per-cell vectors of one terrain cell: six line-feature kinds, highway cars, objects.
struct buc_struct {
    std::vector<vec_lin_struct> lin[6];
    std::vector<vec_any_car_struct> cars;
    std::vector<vec_mod_struct> obs;
};

extern std::vector<vec_awy_struct>     vec_awy;
extern std::vector<vec_fix_struct>     vec_fix;
extern std::vector<vec_nav_struct>     vec_nav;
extern std::vector<vec_apt_struct>     vec_apt;
extern std::vector<vec_any_car_struct> vec_any_car;
extern std::vector<vec_rwy_geo_struct> vec_rwy_geo;
extern std::vector<vec_puf_struct>     vec_puf;
extern std::vector<vec_bro_struct>     vec_bro;
extern std::vector<vec_mod_struct>     vec_mod;
extern buc_struct (*buc)[WORLD_GRID_J];       // [451][401], allocated once at program load
extern uint16_t landuse[WORLD_GRID_I][WORLD_GRID_J];   // land-use code per vertex; 14, 15 water
extern float planexyz[WORLD_GRID_I][WORLD_GRID_J][3];  // terrain vertices, local frame (x east, y up,
                                                       // z south), [i][j]: i eastward, j northward

void WORLD_flat_ground();
// the grid as flat dry land at sea level: 500 m cells centred on the origin, with the
// region's extents in env (a grid left all zero would hold nothing up)

void WORLD_empty_lists();
// empties every list and the cells of an Earth region (450 x 400 from the grid's
// first row and column), keeping their storage; clears the land-use grid
