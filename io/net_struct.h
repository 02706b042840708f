// net: network peers and settings, and the packet records that cross the wire.
#pragma once
#include <cstdint>

enum { NET_SLOTS = 40 };

struct inet_struct {
    int32_t use_ip[NET_SLOTS];      // slot in use; 17 set: this copy instructs another machine
    int32_t ser_com;
    float   data_rate;
    char    their_ip_str[NET_SLOTS][16];
    char    their_port_str[NET_SLOTS][6];
    int32_t auto_set_mp;
    int32_t mp_dig[4];
    int32_t getting_loc[10];        // per slot: a packet supplies position and attitude; the
                                    // physics step then neither turns nor moves the slot
    int32_t getting_terrain;        // the surface plane under the user's aircraft comes from a peer
    int32_t getting_rawjoy;         // joystick axes come from outside
    int32_t getting_astab;          // stability-augmentation commands come from outside
    int32_t getting_flightcons;     // flight-control requests come from outside
};

struct papt_struct {                // "PAPT": start the peer at an airport
    char    apt_id[4];
    int32_t type_start;
    int32_t rwy_ram;
    int32_t backwards;
};
static_assert(sizeof(papt_struct) == 16, "wire record");

struct data_struct { int32_t index; float data[8]; };
struct stat_struct { int32_t unused; };
struct vehN_struct { int32_t unused; };
struct veh1_struct { int32_t unused; };
struct vehA_struct { int32_t unused; };
