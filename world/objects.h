// The object list: every 3-D object the simulator draws from a model (scenery objects,
// autogen, network-announced objects, an aircraft's cockpit interior), each held once,
// read from an object file (versions 2 and 700) or built in, and drawn from a day and a
// night display list per level of detail plus the commands that run every frame.
#pragma once
#include <cstddef>

enum {
    OBJ_TYPE_FILE = 8,        // a scenery object file
    OBJ_TYPE_COCKPIT = 106,   // an aircraft's "_cockpit.obj"
    OBJ_BUILD_REGION = 10,    // placed by a scenery tile
    OBJ_BUILD_AUTOGEN = 11,   // an autogen object
    OBJ_BUILD_NET = 12,       // announced by a network peer
    OBJ_BUILD_COCKPIT = 13,   // an aircraft's cockpit interior
    OBJ_TEX_SLOTS = 500,      // the object-texture cache: numbers 500..999
    OBJ_TEX_NONE_DAY = 478,   // "blank.bmp", loaded at start-up
    OBJ_TEX_NONE_NIT = 479,   // never loaded
    OBJ_PEER_SLOTS = 200,     // network object slots that may carry an object
};

// Command codes of an object level (vec_act_struct::act).
enum {
    ACT_LIGHTS = 1, ACT_LINES = 2, ACT_TRIS = 3, ACT_QUADS = 4, ACT_HARD_QUAD = 5,
    ACT_SMOKE_BLACK = 6, ACT_SMOKE_WHITE = 7, ACT_MOVIE = 8, ACT_POLYGON = 9,
    ACT_QUAD_STRIP = 10, ACT_TRI_STRIP = 11, ACT_TRI_FAN = 12,
    ACT_NORMAL = 13,          // nx ny nz
    ACT_LIGHT = 14,           // x y z r g b (colour 0..1, or the codes 9.7/9.8/9.9, negative to flash)
    ACT_LINE_VRT = 15,        // x y z r g b
    ACT_MOVIE_VRT = 16,       // x y z s t
    ACT_VRT = 17,             // x y z s t
    ACT_END_LIGHTS = 18, ACT_END_LINES = 19, ACT_END_MOVIE = 20, ACT_END = 21,
    ACT_FLAT = 22, ACT_SMOOTH = 23,
    ACT_AMBIENT = 24, ACT_DIFFUSE = 25, ACT_SPECULAR = 26, ACT_EMISSION = 27, ACT_SHINY = 28,
    ACT_NO_DEPTH = 29, ACT_DEPTH = 30, ACT_NO_CULL = 31, ACT_CULL = 32, ACT_POLY_OS = 33,
    ACT_LOD = 34, ACT_RESET = 35, ACT_OTHER_ATTR = 36,
    ACT_FILE_END = 99,
};

int build_obs(float x_cent, float z_cent, float psi, float dh, char* basic_path, int object_type, int build_type);
// the index of the object named basic_path (plus a height suffix for built-ins of dh > 0)
// in the object list, creating it the first time that name is seen; build type 10 also
// places an instance at (x_cent, z_cent) heading psi in the terrain cell holding it.
// -1 when no object file can be read for it, or a user's file was refused (one message).
// Build type 12 takes a path relative to the application folder. An object or build
// type outside the legal ones is a fatal alert: callers pass only their own.

void OBJ_forget();
// the object texture cache, the refused files and the peer messages as at program load:
// for a new run in the same process (a test case), whose context holds none of the
// cached textures

void OBJ_draw_forget();
// the drawing's memories of compiled lists and of its state, as at program load: for a
// new run in the same process

int OBJ_build_peer(int slot, const char* rel_path, size_t cap);
// the object a network peer announced for slot 0..199 (rel_path: cap bytes of the
// packet, relative to the application folder): -1 for another slot or a path that is
// not a terminated relative ".obj" path inside the application folder (logged once per
// slot until the slot builds)

int OBJ_read_file(int M, int build_type, char* tex_word);
// reads the object file named by vec_mod[M].path (version 2, else 700) into its levels
// and fills the normals; tex_word (150 bytes) gets the texture line's word. 1 read,
// 0 no such file in either version, -1 refused after one plain message (the object's
// levels then hold nothing usable). No OpenGL.

void build_cmd(int M, int L, int* C, int cmd);
// appends command cmd to level L of object M, C the record to fill; consecutive
// lights, lines, triangles or quads of one level join one primitive

void build_cmd_restart();
// the next command joins nothing before it (an object read anew, or one taken back)

void plot_build_obj(int M, int L, float x, float y, float z, float psi, float the, float phi, int nite, int DL_type);
// object M of the object list at local (x, y, z) m, heading, pitch and roll in degrees;
// level L, nite 1 the night lists, DL_type 0 compile, 1 draw placed (the level chosen by
// distance), 2 draw the commands directly. An M or L outside the list draws nothing.

void OBJ_hard_tops_near_user();
// once a frame, after the runways: the landable tops of the placed objects within 1 km
// of the user's aircraft that lie under it set env.over_obs, obj_y_top and surf_tex,
// whatever the camera shows

int cmd_is_DIS(int M, int L, int C);
int cmd_is_ACT(int M, int L, int C);
// 1 when record C of level L of object M goes into the display lists / runs every frame

void build_default_object(int object_type, float dh, const char* basic_path, int M, int L, int* C);
// the commands of a built-in object (every type but 8 and 106) into level L of object M
