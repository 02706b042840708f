// The payloads of the peer packets and what this copy does with each (simulator only).
#pragma once
#include <cstdint>
#include "io/net_struct.h"

// ---- staging records: the last copy received of each, until the next one ----
extern gset_struct net_gset;
extern iset_struct net_iset;
extern soun_struct net_soun;
extern objN_struct net_objN;
extern objL_struct net_objL;
extern obj7_struct arr_obj7[NET_OBJ7];
// objects placed by the network, read by the object pass; cleared when the network starts

void NET_clear_staging();
// clears the staging records and the placed objects
void NET_dispatch(const char* label, int index, uint32_t from, unsigned char* payload, int len);
// applies one received payload (host order, a 0 byte behind it) from address from with
// the sender's slot byte index; from must be a configured sender (or a PING while the
// address scan runs). What it may do follows NET_role_of(from): master-only labels,
// aircraft by a master's index and the user's aircraft need the master role; data rows,
// selections and placed aircraft are refused from a peer.
void NET_log_stranger(uint32_t from);
// notes a datagram from an address no slot names: once per address
void NET_log_bad_length(const char* label, int len, int index);
// the short-datagram warning, at most 10 a minute

void handle_GSET();
void handle_PAPT();
void handle_SOUN();
void handle_VEH1();
void handle_VEHA(int first_plane = 0);
// places aircraft first_plane up to the record's count, and the camera
void handle_OBJL();
void handle_STAT(int index, int from_master);
// applies its staging record; handle_STAT's master parts need from_master and index 9-18

// ---- the data-set payloads, applied by the data input (weak stand-ins until it lands) ----
void NET_handle_data(const unsigned char* rows, int count);
// count rows of data_struct, host order
void NET_handle_dsel(const char* label, const int32_t* sets, int count);
// "DSEL", "USEL", "DCOC" or "UCOC" with count set numbers
