// Fuzz target: a datagram from a peer, as the listener takes it off the socket. The first
// input byte picks the label (the records and texts a peer may send without the
// simulator started), the second is the index byte, the rest the payload in wire order.
// No datagram may read or write outside its records, whatever its length or numbers.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "io/net.h"
#include "shell/HL_TYPES.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const labels[] = {"GSET", "ISET", "SOUN", "VEH1", "VEHA", "OBJL", "STAT", "FAIL",
                                         "RECO", "MESS", "TEST", "PING", "ECHO", "DATA", "DSEL", "UCOC",
                                         "R_FF", "STOP", "VEHN", "XXXX"};
    static bool ready = false;
    static uint32_t master;
    if (!ready) {
        FUZZ_setup();
        net_record = 1;             // what the handlers send is only recorded
        g_NET_inited = 1;
        ready = true;
    }
    if (size < 2 || size > 2000) return 0;
    // Every case from the same state: a master on slot 14, the aircraft named (so no
    // random aircraft is loaded), the scan on so PING and ECHO are served.
    memset(&net, 0, sizeof net);
    net.use_ip[14] = net.use_ip[21] = 1;
    snprintf(net.their_ip_str[14], 16, "127.0.0.1");
    snprintf(net.their_ip_str[21], 16, "127.0.0.2");
    for (int s = 0; s < NET_SLOTS; s++) snprintf(net.their_port_str[s], 6, "49000");
    update_ip_with_str(14);
    update_ip_with_str(21);
    ip_str_to_int(&master, "127.0.0.1");
    net.auto_set_mp = 1;
    for (int p = 0; p < ACF_SLOTS; p++) snprintf(veh[p].name, sizeof veh[p].name, "a.acf");
    set.numacf = 1;
    net_sent.clear();

    uint8_t d[2800];
    memcpy(d, labels[data[0] % (sizeof labels / sizeof *labels)], 4);
    memcpy(d + 4, data + 1, size - 1);
    NET_take_datagram(d, (int)size + 3, data[0] & 0x80 ? master + 0x01000000u : master);
    if (set.numacf < 0 || set.numacf > ACF_SLOTS) __builtin_trap();
    for (int s = 0; s < NET_SLOTS; s++)
        if (net.their_ip_str[s][15] || net.their_port_str[s][5]) __builtin_trap();
    return 0;
}
