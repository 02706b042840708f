// wpn_struct: one weapon or store, both its stored definition (the record of a weapon
// file) and its flight state. Every aircraft slot holds 25 (veh_struct::wpn): 0-23 the
// carried weapons, 24 the weapon open in the aircraft editor. Generated from
// aircraft/wpn_fields.def; the whole record is the file's record image.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

enum {
    WPN_RECORD_BYTES = 9556,    // the record as stored
    WPN_STATIONS     = 24,      // carried weapons 0-23
    WPN_SLOTS        = 25       // with the editor's slot 24
};

struct wpn_struct {
#define WPN_FIELD(off, type, name, dims) type name dims;
#include "aircraft/wpn_fields.def"
#undef WPN_FIELD
};

#define WPN_FIELD(off, type, name, dims) \
    static_assert(offsetof(wpn_struct, name) == (off), "wpn_struct." #name " is not at its file offset");
#include "aircraft/wpn_fields.def"
#undef WPN_FIELD
static_assert(sizeof(wpn_struct) == WPN_RECORD_BYTES, "the weapon record is 9,556 bytes without padding");
static_assert(std::is_trivially_copyable_v<wpn_struct> && std::is_standard_layout_v<wpn_struct>,
              "read and written as bytes");
