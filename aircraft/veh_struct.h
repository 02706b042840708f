// veh: the aircraft-definition record, one per aircraft slot (0 the user's).
// The leading part, from is_APL up to end_of_data, is the byte image that forms the
// body of an aircraft file; it is generated from aircraft/veh_fields.def. The members
// behind end_of_data are filled at load time and never stored.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include "aircraft/airfoil_struct.h"
#include "aircraft/wpn_struct.h"

enum {
    VEH_PANEL_SLOTS = 300,      // instrument slots of the panel
    VEH_PARTS       = 73,       // part slots (see the part table in veh_fields.def)
    VEH_ELS         = 10,       // elements per part
    VEH_ENGINES     = 8,        // engines and thrust points
    VEH_TANKS       = 3,
    VEH_FOIL_PARTS  = 44,       // parts 0-43 carry airfoils
    VEH_IMAGE_BYTES = 647096    // the stored image: is_APL up to end_of_data
};

struct veh_struct {
#define VEH_FIELD(off, type, name, dims) type name dims;
#include "aircraft/veh_fields.def"
#undef VEH_FIELD

    // ---- run-time members: zeroed by every read, filled by the aircraft build ----
    float a_xyz[VEH_PARTS][20][18][3];      // m: drawable surface vertices, aircraft frame
    float n_xyz[VEH_PARTS][20][18][3];      // unit normals at those vertices
    float st[VEH_PARTS][20][18][2];         // texture coordinates at those vertices
    float ca_xyz[VEH_FOIL_PARTS][20][3];    // control-surface hinge line direction per element
    float co_xyz[VEH_FOIL_PARTS][20][3];    // hinge point per station
    float wpn_n_xyz[25][12][18][3];         // weapon body normals
    float wpn_st[25][12][18][2];            // weapon body texture coordinates
    airfoil_struct afl[VEH_FOIL_PARTS];     // airfoils of parts 0-43, filled by the file reader
    wpn_struct wpn[WPN_SLOTS];              // weapons of stations 0-23 (the load), 24 the editor's

    // ---- Aircraft definition: published to plug-ins, not part of the file ----
    float trq_max_prp;                      // maximum propeller torque, N m
};

// The image is read and written as one block: prove it has no gaps and nothing moved.
#define VEH_FIELD(off, type, name, dims) \
    static_assert(offsetof(veh_struct, name) == (off), "veh_struct." #name " is not at its file offset");
#include "aircraft/veh_fields.def"
#undef VEH_FIELD

constexpr size_t veh_image_sum()
{
    size_t n = 0;
#define VEH_FIELD(off, type, name, dims) n += sizeof(veh_struct::name);
#include "aircraft/veh_fields.def"
#undef VEH_FIELD
    return n - sizeof(veh_struct::end_of_data);
}
static_assert(veh_image_sum() == VEH_IMAGE_BYTES, "the image fields must cover the image without gaps");
static_assert(offsetof(veh_struct, end_of_data) == VEH_IMAGE_BYTES, "the image is 647,096 bytes");
static_assert(std::is_trivially_copyable_v<veh_struct> && std::is_standard_layout_v<veh_struct>,
              "veh is zero-filled and copied as bytes");

// One entry per field of the image (end_of_data excluded), in file order.
struct veh_field_info {
    const char* name;
    uint32_t    offset;         // bytes from is_APL
    uint32_t    count;          // elements (product of the dimensions)
    uint8_t     elem_bytes;     // 4 for int32 and float, 1 for int8 and text
    char        kind;           // 'i' int32, 'f' float, 'b' int8, 'c' text
    const char* dims;           // the declared dimensions, e.g. "[73][10]"; "" for a scalar
};
extern const veh_field_info veh_fields[];
extern const int veh_field_count;
// 552 entries; the byte-order reversal swaps exactly the fields with elem_bytes 4

const veh_field_info* VEH_find_field(const char* name);
// the entry of the field called name, or nullptr
