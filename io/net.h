// The UDP peer protocol (simulator only).
#pragma once
#include <cstdint>
#include <vector>
#include "io/console_link.h"
#include "io/net_struct.h"

extern int g_NET_inited;
// nonzero once NET_re_init has started the network (also when the socket failed and the
// simulator runs without one)

void NET_re_init();
// the first call clears the staging records and the placed objects and opens the socket
// (bound to net_bind_port); a failure is fatal, or a plain message while the Data I/O
// screen (3) is open. Every call resolves the address text of each switched-on slot.
void update_ip_with_str(int slot);
// resolves one slot's address text (their_ip_str) into ip_addr and got_ip; 0-39. With no
// screen open a parsed text is rewritten in plain dotted form.
int  ip_str_to_int(uint32_t* out, const char* text);
// dotted address text (parts of 1-3 digits) to the network-order address: 1, or 0 with
// *out 0xFFFFFFFF when it does not parse
void ip_int_to_str(uint32_t addr, char out[16]);
// a network-order address as dotted decimal text
int  NET_slot_of(uint32_t addr, int from, int to);
// the first slot of from..to that is switched on and resolved to addr, else -1
enum { NET_ROLE_NONE, NET_ROLE_PEER, NET_ROLE_OUTSIDE, NET_ROLE_MASTER };
int  NET_role_of(uint32_t addr);
// what a sender may do, by the slots that name its address (the most trusted wins):
// master or instructor 14-18; an outside program 19, 20, 22-39; a multiplayer peer, a
// visual monitor or a scanned address 0-13, 21; none when no slot names it
void NET_listen();
// reads up to 100 waiting datagrams and handles them oldest first; nothing while an
// alert is up. Called once a frame after the event pump.
void net_interrupt(long event);
// event 1: reads one waiting datagram into the receive ring; anything else does nothing
void NET_send(const char* label, const void* data, int bytes, int slot);
// sends label, the slot byte and bytes of payload (converted to wire order on a copy) to
// connection slot 0-39; nothing when the slot is not switched on or its address did not
// resolve. A slot outside 0-39, a datagram of 2,800 bytes or more or a network not
// started is a fatal alert.
void NET_close();
void rev_bytes(unsigned char* start, int len, const char* label);
// host order <-> wire order of one payload of that label, in place; its own inverse
int  p_them_to_p_us(int index, uint32_t address, int their_plane);
// the local aircraft 0-9 that stands for a peer's aircraft, or -1 (claims a free one of
// 1-9 for a new multiplayer address; raises numacf and sets the update type)
void set_dataoutput_params();
// restarts the data output; disk_out of mnw from Bdisk
void manage_dat();
// the data input and output screen (network settings), one frame

// ---- test seams ----
extern int net_bind_port;
// the local port the first NET_re_init binds: 49000; tests set 0 for any free port
int  NET_bound_port();
// the port the socket is bound to, 0 without a socket
void NET_take_datagram(const void* bytes, int size, uint32_t from);
// handles bytes (below 2,800) as a datagram just received from address from, without a
// socket: for the fuzz target
extern int net_record;
// set by tests: NET_send records into net_sent instead of sending
struct net_sent_struct {
    char    label[5];               // terminated
    int     slot;
    std::vector<unsigned char> data;
};
extern std::vector<net_sent_struct> net_sent;
// every packet NET_send recorded, oldest first; the test clears it

int  has_multiplayer();
// 1 while a multiplayer peer takes part: one of the aircraft 1-9 is driven by a peer
// (update type 2) and was heard within the last 30 s of REAL_time; 0 otherwise
