// Autogen tables: per land texture, the objects, trees, forests, lights, parked
// cars and road loops that every cell drawn with that texture grows. Read from the text
// file beside the texture's bitmap when the region load loads the texture; read on the
// main thread by the autogen drawing, which also drives the road cars in them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

enum {
    AG_TEXES = 49,
    AG_OBJ = 0, AG_TRE = 1, AG_FOR = 2, AG_LIT = 3, AG_CAR = 4, AG_ROA = 5,
    AG_CATS = 6,
};

struct ag_obj_struct {
    float   rat_x, rat_z;           // 0..1 across the cell from node (i, j) to (i+1, j+1)
    float   ran_xz;                 // spread 0..1; for road points the car's lateral spread
    float   chance;                 // 0..1 per cell (unused by road points)
    float   psi;                    // deg: objects, parked cars; road points: the car's heading
    int32_t index1, index2;         // objects: the "obj" model and the last "ran" model loaded
    int32_t alt_at, alt_n;          // objects: alt_n models from ag[t][AG_OBJ].alt[alt_at]
    float   y;                      // m: a light above the ground
    float   r, g, b;                // light colour 0..1
    int32_t tre_type;               // trees: picture 0..63; forests: kind 0..3
    int32_t nex_road;               // roads: the next point of the loop
    int8_t  act_brake, act_blink;   // roads: the car's brake lights; blinker 1 off, 0/2 turning
    int32_t act_road;               // roads: where the car's segment starts
    float   act_ratio;              // roads: progress 0..1 along it
    float   act_rat_x, act_rat_z;   // roads: the car's place in the cell, as rat_x, rat_z
};

struct ag_struct {
    std::vector<ag_obj_struct> obj;   // in file order
    std::vector<int>           alt;   // objects: the model lists the entries' alt_at index
};

extern ag_struct ag[AG_TEXES][AG_CATS];
// [land texture][category]; lives for the whole run, refilled per texture by
// grab_tex_specs. The road cars' fields are written by the autogen drawing every render.

void init_tex_specs();
// empties every list

void grab_tex_specs(const char* spec_path, int t);
// empties texture t's lists and reads the autogen file at spec_path into them: a missing
// file or one not headed "I"/"A" leaves them empty. A version other than 1, a bad entry
// or a missing autogen object shows one message naming it and leaves the texture with
// no autogen.

int AG_read_spec(const char* body, size_t len, int t, const char* spec_path);
// the entries of a spec body (the text after its two header lines) into texture t's
// lists, emptied first. 1 when read; 0 after the one message (the lists left empty).
// spec_path only names the file in the message.

// ---- test seam ----

void AG_set_object_loader(int (*load)(char* path));
// what loads an autogen object by its full path: its object list index, -1 when it
// cannot be read (build_obs as an autogen object unless set; nullptr restores it)
