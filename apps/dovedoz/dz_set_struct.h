// set of the briefing program: the flight being planned. Zeroed at start-up and never
// stored (the program reads only the simulator's preferences).
#pragma once
#include <cstddef>
#include <cstdint>

struct dz_set_struct {
    int32_t dep;            // departure airport, index in vec_apt; held to the list by the screen
    int32_t arr;            // destination airport, index in vec_apt
    float   alt;            // ft, planned cruise altitude; 5000 at start-up
    float   Vcruise;        // kt, estimated cruise speed from the aircraft; 0 until one was read
    char    apt_id_str[5];  // airport identifier text: cleared with the record, not used otherwise
};

static_assert(sizeof(dz_set_struct) == 24, "the briefing program's set record is 24 bytes");
static_assert(offsetof(dz_set_struct, dep) == 0 && offsetof(dz_set_struct, arr) == 4 &&
              offsetof(dz_set_struct, alt) == 8 && offsetof(dz_set_struct, Vcruise) == 12 &&
              offsetof(dz_set_struct, apt_id_str) == 16, "dz_set_struct field offsets");
