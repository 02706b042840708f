// Stand-ins for the data input's packets: the listener hands them over; nothing is
// applied until the data input replaces these.
#include "io/net_handlers.h"

__attribute__((weak)) void NET_handle_data(const unsigned char*, int) {}
__attribute__((weak)) void NET_handle_dsel(const char*, const int32_t*, int) {}
