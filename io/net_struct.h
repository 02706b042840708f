// net: network peers and settings, and the packet records that cross the wire.
#pragma once
#include <cstddef>
#include <cstdint>

enum { NET_SLOTS = 40 };

struct inet_struct {
    int32_t use_ip[NET_SLOTS];      // slot in use; 17 set: this copy instructs another machine
    int32_t got_ip[NET_SLOTS];      // the slot's address text resolved (update_ip_with_str)
    uint32_t ip_addr[NET_SLOTS];    // the resolved address, network order
    uint32_t our_ip_int;            // this machine's address, network order
    int32_t ser_com;
    float   data_rate;
    int32_t listen_port;            // the UDP port bound at the next start (preferences), 1024-65535
    char    their_ip_str[NET_SLOTS][16];
    char    their_port_str[NET_SLOTS][6];
    int32_t auto_set_mp;
    int32_t mp_dig[4];
    int32_t getting_loc[10];        // per slot: a packet supplies position and attitude; the
                                    // physics step then neither turns nor moves the slot
    // Set while the quantity comes from outside; the flight model then leaves it alone.
    int32_t getting_auto_mode;      // autopilot modes: no automatic arm-to-capture transitions
    int32_t getting_FD;             // flight-director commands fd_ptch, fd_roll of nav
    int32_t getting_astab;          // stability commands AS_ptch, AS_roll, AS_hdng of mnw
    int32_t getting_flightcons;     // control requests FC_ptch, FC_roll, FC_hdng of flt[0]
    int32_t getting_thro;           // the throttles come from outside: no throttle-rate step
    int32_t getting_indcons;        // the individual control deflections come from outside
    int32_t getting_ff;             // fuel flow arrives from outside: the engine model leaves ENGN_FF_kgs alone
    int32_t getting_terrain;        // the surface plane under the user's aircraft comes from a peer
    int32_t getting_rawjoy;         // joystick axes come from outside
    int32_t getting_camera;         // the camera is driven from outside: the renderer neither moves nor turns it
    int32_t getting_ptch, getting_roll, getting_hdng;   // a peer supplies the yoke pitch, roll, rudder
    int32_t getting_nav_NC, getting_nav_ADF, getting_nav_GPS;   // an outside program supplies the NAV,
                                    // ADF or GPS indications: reception leaves them alone
    int32_t getting_annuns;         // an outside program supplies the annunciators
    char    str_mess_snd[500];      // the text message being typed to the peers
    // ---- the peer protocol: written by the listener, read by the screens and plug-ins ----
    uint32_t con_ip_int[NET_SLOTS]; // per index byte 0-39: sender of the last packet carrying it
    float   con_time[NET_SLOTS];    // per index byte: REAL_time that packet was handled, -9999 never
    char    str_mess_rcv[150];      // the last text message a peer sent, terminated
    int32_t getting_nav_DME;        // an outside program supplies the DME indication
    // ---- the console link's button state (serial console) ----
    int32_t last_PFC_auto_button_input, extern_PFC_auto_mode_display, PFC_auto_mode_display;
    // ---- UDP peer protocol: flags published to plug-ins ----
    int32_t getting_gearbrake;      // gear and brakes come from outside
};

struct papt_struct {                // "PAPT": start the peer at an airport
    char    apt_id[4];
    int32_t type_start;
    int32_t rwy_ram;
    int32_t backwards;
};
static_assert(sizeof(papt_struct) == 16, "wire record");

struct data_struct { int32_t index; float data[8]; };
// "STAT": the sender's weather, time, pause, aircraft count, loads and failures
struct stat_struct {
    uint8_t chr_dat[3];             // [0] paused, [1] aircraft count, [2] weather seed
    uint8_t cld_type[2];
    uint8_t pad0[3];
    float   tops_h_MSL[2], base_h_MSL[2];   // m
    float   set_wind_alt_mtrs[3], set_wind_dir_mag[3], set_wind_spd_kts[3];
    float   set_shear_dir[3], set_shear_spd_kts[3], set_turb_inc[3];
    float   z_time;                 // s, zulu
    float   local_date;             // day of the year
    float   vis_rep, rain_set, tstm_set, sl_T_cel, sl_P_pas, wave_amp, wave_dir;
    float   m_fuel[3], m_fixed, m_jettison, cgz_ref_to_default;
    int8_t  fail_stat[174];
    uint8_t pad1[2];
};
static_assert(sizeof(stat_struct) == 332, "wire record");
static_assert(offsetof(stat_struct, tops_h_MSL) == 8 && offsetof(stat_struct, set_turb_inc) == 84 &&
              offsetof(stat_struct, z_time) == 96 && offsetof(stat_struct, wave_dir) == 128 &&
              offsetof(stat_struct, m_fuel) == 132 && offsetof(stat_struct, cgz_ref_to_default) == 152 &&
              offsetof(stat_struct, fail_stat) == 156, "wire record offsets");

// "VEHN": an aircraft file of one of the sender's slots
struct vehN_struct {
    int32_t p;                      // the sender's slot 0-9
    char    path[150];              // below the application folder, ':' separated
    uint8_t pad[2];
};
static_assert(sizeof(vehN_struct) == 156 && offsetof(vehN_struct, path) == 4, "wire record");

// ---- the wire records of the peer packets: payload bytes as the host holds them ----
// Their doubles follow a 4-byte int, so the records are packed to 4 as the senders lay them.
#pragma pack(push, 4)
struct gset_struct {                // "GSET": one general setting by number
    int32_t index;                  // 0-23
    float   change_it_to;
};
struct iset_struct {                // "ISET": one connection slot set from outside
    int32_t index;                  // 0-39
    char    their_ip_str[16];
    char    their_port_str[6];
    uint8_t pad[2];
    int32_t use_ip;
};
struct soun_struct {                // "SOUN": a sound file to play, a plain name
    char    path[500];
};
struct veh1_struct {                // "VEH1": one aircraft's position and attitude
    int32_t p;                      // local aircraft slot
    double  lat_lon_ele[3];         // degrees, degrees, m
    float   psi_the_phi[3];         // degrees
};
struct vehA_struct {                // "VEHA": every aircraft and the camera
    int32_t num_p;
    double  lat_lon_ele[10][3];
    double  lat_view, lon_view, ele_view;   // 0, 0: no camera
    float   psi_the_phi[10][3];
    float   psi_view, the_view, phi_view;
};
struct objN_struct {                // "OBJN": an object file for one object slot
    int32_t index;                  // 0-199
    char    path[500];              // below the application folder, ':' separated
};
struct objL_struct {                // "OBJL": where a loaded object stands
    int32_t index;                  // 0-199
    double  lat_lon_ele[3];
    float   psi_the_phi[3];
    int32_t on_ground;
    float   smoke_size;             // 0 none
};
#pragma pack(pop)
static_assert(sizeof(gset_struct) == 8 && offsetof(gset_struct, change_it_to) == 4, "wire record");
static_assert(sizeof(iset_struct) == 32 && offsetof(iset_struct, their_ip_str) == 4 &&
              offsetof(iset_struct, their_port_str) == 20 && offsetof(iset_struct, use_ip) == 28, "wire record");
static_assert(sizeof(soun_struct) == 500, "wire record");
static_assert(sizeof(veh1_struct) == 40 && offsetof(veh1_struct, lat_lon_ele) == 4 &&
              offsetof(veh1_struct, psi_the_phi) == 28, "wire record");
static_assert(sizeof(vehA_struct) == 400 && offsetof(vehA_struct, lat_lon_ele) == 4 &&
              offsetof(vehA_struct, lat_view) == 244 && offsetof(vehA_struct, ele_view) == 260 &&
              offsetof(vehA_struct, psi_the_phi) == 268 && offsetof(vehA_struct, psi_view) == 388 &&
              offsetof(vehA_struct, phi_view) == 396, "wire record");
static_assert(sizeof(objN_struct) == 504 && offsetof(objN_struct, path) == 4, "wire record");
static_assert(sizeof(objL_struct) == 48 && offsetof(objL_struct, lat_lon_ele) == 4 &&
              offsetof(objL_struct, psi_the_phi) == 28 && offsetof(objL_struct, on_ground) == 40 &&
              offsetof(objL_struct, smoke_size) == 44, "wire record");

// One object placed by the network, drawn by the object pass.
struct obj7_struct {
    int32_t model_index;            // in the loaded object list
    float   x, y, z;                // local, m
    float   psi, the, phi;          // degrees
    int32_t on_ground;
    float   smoke_size;
};
static_assert(sizeof(obj7_struct) == 36, "placed-object record");
enum { NET_OBJ7 = 200 };
