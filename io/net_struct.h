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

    // ---- UDP peer protocol: flags published to plug-ins ----
    int32_t getting_gearbrake;      // gear and brakes come from outside
    int32_t getting_nav_DME;        // an outside program supplies the DME indications
    int32_t extern_PFC_auto_mode_display;   // a plug-in drives the console's autopilot lamps
    int32_t last_autopilot_button_input;    // the console's last autopilot button
    int32_t autopilot_lites;        // the console's autopilot lamp bits
    int32_t net_inited;             // 1 once the network is started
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
struct veh1_struct { int32_t unused; };
struct vehA_struct { int32_t unused; };
