// The UDP peer protocol (simulator only).
#pragma once
#include <cstdint>
#include <vector>

extern int g_NET_inited;
// nonzero once NET_re_init has started the network

void NET_re_init();
// starts the network on its first call; every call resolves the address text of each
// configured slot (use_ip) into ip_addr and got_ip of net
void update_ip_with_str(int slot);
// resolves one slot's address text (their_ip_str) into ip_addr and got_ip; 0-39
int  ip_str_to_int(uint32_t* out, const char* text);
// dotted address text to the network-order address; 0 (out untouched) when it is none
void NET_listen();
// reads and handles every packet that arrived since the previous call
void NET_send(const char* label, const void* data, int bytes, int slot);
// sends label, the slot byte and bytes of payload to connection slot 0-39; nothing when
// the slot is not configured or its address not resolved. A slot above 39, a payload
// beyond 2,800 bytes or a network not started is a fatal alert.
void NET_close();
void set_dataoutput_params();
// restarts the data output; disk_out of mnw from Bdisk
void manage_dat();
// the data input and output screen (network settings), one frame
void init_hardware_out();
// opens the serial cockpit console when one is configured
void close_hardware_out(int unused);

// ---- the recording of sent packets (until the socket layer lands): tests read it ----
struct net_sent_struct {
    char    label[5];               // terminated
    int     slot;
    std::vector<unsigned char> data;
};
extern std::vector<net_sent_struct> net_sent;
// every packet NET_send passed on, oldest first; the caller clears it

int  has_multiplayer();
// 1 while a multiplayer peer takes part: one of the aircraft 1-9 is driven by a peer
// (update type 2) and was heard within the last 30 s of REAL_time; 0 otherwise
