// Scenery tiles (".env"): one 1 x 1 degree cell of a planet. The position and terrain
// codes, the section scanners over a tile held in memory (the simulator's tile reader
// and the world editor share them), a whole-tile decoder, and the writer.
//
// Layout: platform byte 'i'/'a', version (650, 631 or 61), the terrain nodes (10 bytes
// each, rows south to north, columns west to east), the objects (ended by 99), the
// linear-feature groups (4, 5 or 6 by version) and the custom texture names (150 bytes
// each, to the end of the file, at most 500).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum {
    ENV_FILE_TYPE = 17,      // the file layer's kind for scenery tiles
    ENV_NAME_LEN = 150,      // object and texture name fields, zero-padded
    ENV_MAX_TEX = 500,       // texture names a tile may hold
    ENV_GROUPS = 6,          // roads, trails, railways, power lines, taxiway lines, rivers
    ENV_GROUP_TAXI = 4,      // the one group stored as floats and a chain character
    ENV_NODE_BYTES = 10,
};

inline constexpr int file_imax[2] = {150, 64};   // last node column of a tile, Earth and Mars
inline constexpr int file_jmax[2] = {200, 64};   // last node row
inline constexpr int ENV_MAX_COLUMNS = 151;       // node columns of an Earth tile, the larger
inline constexpr int env_versions[3] = {650, 631, 61};   // the order readers try them in

inline constexpr int  xint_end_group = 99;
inline constexpr float xflt_end_group = 99.0f;
inline constexpr char xchr_end_group = 'g';
inline constexpr char xchr_con_chain = 'c';
inline constexpr char xchr_end_chain = 'e';

int ENV_groups_of_version(int version);
// linear-feature groups a tile of that version holds: 6, 5 or 4 (0 for another version)

// ---- codes --------------------------------------------------------------------------

int32_t lat_lon_to_code(float lat, float lon, float lat_corner, float lon_corner);
// the position code of a point, each offset clamped onto the tile (0..9999 units of 1/9999 degree)

void code_to_lat_lon(int32_t code, float* lat, float* lon, float lat_corner, float lon_corner);
// a negative code gets 10000 added first; chain markers must be removed before

void code_to_state(uint16_t* landuse, float st[4][2], int* tex_polys, int* i_in, int* j_in, int8_t* body_id,
                   int32_t code);
// splits a terrain code; st (the four corner texture coordinates) is written only when
// the code carries an orientation digit

// One terrain node as the editor and the generators hold it.
struct env_node_struct {
    float    lat, lon;           // degrees
    float    ele;                // m
    uint16_t landuse;            // below 1000 a land-use class, else custom texture landuse - 1000
    float    st[4][2];           // corner texture coordinates (s, t) of the node's cell
    int8_t   i_in, j_in, tex_polys;  // texture tiling: column, row, cells - 1 each way
    int8_t   body_id;            // terrain body id (untextured nodes only)
};

void ENV_untextured(env_node_struct* n);
// no tiling, body 0, corners (0,0) (0,1) (1,1) (1,0)

int32_t state_to_code(const env_node_struct& n);
// the writer's terrain code (orientation from the corners; a tiled node's body id is 0)

// ---- scanning a tile in memory -------------------------------------------------------
// A scan holds the bytes and the read position. Fields that do not lie wholly inside
// the buffer read as 0; a record that does not fit ends its section. The 4-byte fields
// follow rev_inf_bin, which the header check sets.

struct env_scan_struct {
    const unsigned char* buf;
    int c, c_max;
    int version;                 // 650, 631 or 61 once the header matched
};

int ENV_check_header(env_scan_struct* s);
// 1 when the buffer starts with 'i' or 'a' and a version readers accept, trying them in
// order; then s->c is the first node byte and rev_inf_bin follows the platform byte

int ENV_nodes_fit(const env_scan_struct& s, int planet);
// 1 when the whole node section lies inside the buffer

void ENV_read_node(env_scan_struct* s, float lat_corner, float lon_corner, env_node_struct* n);
// the next node: position, elevation and terrain code (n->st kept without an orientation)

struct env_obj_struct {
    int32_t type;                // 2 block, 3 radio tower, 5 cooling tower, 6 stacks, 8 object file
    float   lat, lon;            // degrees
    float   val;                 // height in feet; true heading for type 8
    char    name[ENV_NAME_LEN];  // type 8: object name relative to "custom objects:", terminated
    int     name_ok;             // 0 when the stored name filled its field or had no end
};

int ENV_next_object(env_scan_struct* s, env_obj_struct* o);
// 1 and the next record (the type-8 name included, any other type with its payload
// only), 0 at the end record or when the section runs out

struct env_pt_struct {
    float  lat, lon;             // degrees
    int8_t chain_end;            // 1 the last point of its chain
};

int ENV_next_point(env_scan_struct* s, int group, float lat_corner, float lon_corner, env_pt_struct* p);
// 1 and the next point of the group, 0 at its end marker or when it runs out

int ENV_next_texture(env_scan_struct* s, char name[ENV_NAME_LEN], int* name_ok);
// 1 and the next 150-byte name (terminated; name_ok 0 when the field had no end), 0 at
// the end of the file

int ENV_plain_rel_name(const char* name);
// 1 for a name fit to join to a package folder: not empty, no "..", not absolute

// ---- whole tiles -----------------------------------------------------------------------

struct env_tile_struct {
    int planet;                          // 0 Earth, 1 Mars
    int lat, lon;                        // the south-west corner, whole degrees
    std::vector<env_node_struct> nodes;  // (file_jmax + 1) rows of (file_imax + 1), row j at j * (file_imax + 1)
    std::vector<env_obj_struct> obs;     // placement order
    std::vector<env_pt_struct> lin[ENV_GROUPS];
    std::vector<std::string> tex;        // custom texture names; "" or "Untitled" unused
};

void ENV_flat_tile(env_tile_struct* t, int planet, int lat, int lon);
// a missing tile: every node at its nominal place, elevation 0, land use 15, untextured

int ENV_decode_tile(const unsigned char* buf, int n, env_tile_struct* t, int planet, int lat, int lon);
// the whole tile from its bytes; 0 (t flat) when the header or the node section is bad

int ENV_encode_tile(env_tile_struct* t, std::vector<unsigned char>* out);
// the bytes of the tile, version 650, 'i'. Objects of a type other than 2, 3, 5, 6, 8
// are left out (readers stop on them), objects and points outside the tile are clamped
// onto its edge, a point code of 99 or a chain end at code 0 is moved one unit and
// unused texture names become "Untitled"; each with a message to "Error.out". Returns
// the number of such messages.

int ENV_save_tile(const char* path, env_tile_struct* t);
// writes the tile beside path and renames it over path; 1 when every byte was written
