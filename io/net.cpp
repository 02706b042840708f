// Stand-in of the peer protocol: addresses resolve, and sends are recorded instead of
// going out on a socket.
#include "io/net.h"

#include <arpa/inet.h>
#include <cstring>
#include "shell/alert.h"
#include "shell/shared_records.h"
#include "shell/trace.h"

enum { NET_PAYLOAD_MAX = 2800 };

int g_NET_inited;
std::vector<net_sent_struct> net_sent;

int ip_str_to_int(uint32_t* out, const char* text)
{
    char t[16];
    snprintf(t, sizeof t, "%.15s", text);
    // The address scan writes three digits per part ("128.128.128.005"); inet_pton
    // refuses leading zeros, so read the parts as decimal numbers.
    unsigned a[4];
    char end;
    if (sscanf(t, "%3u.%3u.%3u.%3u%c", &a[0], &a[1], &a[2], &a[3], &end) != 4) return 0;
    for (unsigned v : a)
        if (v > 255) return 0;
    *out = htonl((a[0] << 24) | (a[1] << 16) | (a[2] << 8) | a[3]);
    return 1;
}

void update_ip_with_str(int slot)
{
    if (slot < 0 || slot >= NET_SLOTS) return;
    net.got_ip[slot] = ip_str_to_int(&net.ip_addr[slot], net.their_ip_str[slot]);
}

void NET_re_init()
{
    g_NET_inited = 1;
    for (int i = 0; i < NET_SLOTS; i++)
        if (net.use_ip[i]) update_ip_with_str(i);
}

void NET_listen() {}

void NET_send(const char* label, const void* data, int bytes, int slot)
{
    if (slot < 0 || slot >= NET_SLOTS)
        MACIBM_alert(0, "Bad network slot for a send!", label, "", "", ALERT_FATAL);
    if (bytes < 0 || bytes > NET_PAYLOAD_MAX)
        MACIBM_alert(0, "A network packet is too big for its buffer!", label, "", "", ALERT_FATAL);
    if (!g_NET_inited) MACIBM_alert(0, "I cannot send on a network that is not started!", label, "", "", ALERT_FATAL);
    if (!net.use_ip[slot] || !net.got_ip[slot]) return;
    net_sent_struct s{};
    snprintf(s.label, sizeof s.label, "%.4s", label);
    s.slot = slot;
    s.data.assign((const unsigned char*)data, (const unsigned char*)data + bytes);
    // Nobody reads the recording in a running program: keep it bounded.
    if (net_sent.size() >= 8192) net_sent.erase(net_sent.begin(), net_sent.begin() + 4096);
    net_sent.push_back(std::move(s));
}

void NET_close()
{
    SHELL_trace("NET_close");
    g_NET_inited = 0;
}
void set_dataoutput_params() {}
void manage_dat() {}
void init_hardware_out() {}
void close_hardware_out(int) { SHELL_trace("close_hardware_out"); }
