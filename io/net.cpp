// The UDP peer protocol: one non-blocking socket, the 40 connection slots, the receive
// ring read once a frame, the byte-order rule of the wire and the sender.
// Sections: 1 addresses, 2 byte order, 3 socket, 4 sending, 5 receiving and dispatch,
// 6 the peers' aircraft.
#include "io/net.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>
#include <cstring>
#include "io/net_handlers.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/shared_records.h"
#include "shell/trace.h"

enum {
    NET_DGRAM_MAX = 2800,           // a datagram of this size or more is dropped
    NET_RING = 100,
    NET_HEAD = 5                    // label and index byte
};

int g_NET_inited;
int net_record;
int net_bind_port = 49000;
std::vector<net_sent_struct> net_sent;

// ---- module state: the socket lives from the first NET_re_init to NET_close ----
static int my_socket = -1;
static int bound_port;
static unsigned char data_read[NET_RING][NET_DGRAM_MAX];   // an entry whose first byte is 0 is empty
static int      data_size[NET_RING];
static uint32_t data_ip[NET_RING];
static int      buffer_filled = NET_RING - 1;               // the entry written last
static unsigned char data_send[NET_DGRAM_MAX];

// ---- 1: addresses ----

int ip_str_to_int(uint32_t* out, const char* text)
{
    // Four decimal parts of one to three digits: the address scan writes "128.128.128.005".
    *out = 0xFFFFFFFFu;
    uint32_t a = 0;
    const char* c = text;
    for (int part = 0; part < 4; part++) {
        int digits = 0;
        unsigned v = 0;
        while (digits < 4 && isdigit((unsigned char)c[digits])) v = v * 10 + (unsigned)(c[digits++] - '0');
        if (digits == 0 || digits > 3 || v > 255) return 0;
        c += digits;
        a = (a << 8) | v;
        if (part < 3) {
            if (*c != '.') return 0;
            c++;
        }
    }
    if (*c != 0) return 0;
    *out = htonl(a);
    return *out != 0xFFFFFFFFu;
}

void ip_int_to_str(uint32_t addr, char out[16])
{
    const uint32_t a = ntohl(addr);
    snprintf(out, 16, "%u.%u.%u.%u", a >> 24, (a >> 16) & 255, (a >> 8) & 255, a & 255);
}

void update_ip_with_str(int slot)
{
    if (slot < 0 || slot >= NET_SLOTS) return;
    char* text = net.their_ip_str[slot];
    text[sizeof net.their_ip_str[slot] - 1] = 0;
    net.got_ip[slot] = ip_str_to_int(&net.ip_addr[slot], text) && text[0];
    if (net.got_ip[slot] && mnw.top_win == 0) ip_int_to_str(net.ip_addr[slot], text);
}

int NET_slot_of(uint32_t addr, int from, int to)
{
    for (int s = from; s <= to; s++)
        if (net.use_ip[s] && net.got_ip[s] && net.ip_addr[s] == addr) return s;
    return -1;
}

int NET_role_of(uint32_t addr)
{
    if (NET_slot_of(addr, 14, 18) >= 0) return NET_ROLE_MASTER;
    if (NET_slot_of(addr, 19, 20) >= 0 || NET_slot_of(addr, 22, NET_SLOTS - 1) >= 0) return NET_ROLE_OUTSIDE;
    if (NET_slot_of(addr, 0, 13) >= 0 || NET_slot_of(addr, 21, 21) >= 0) return NET_ROLE_PEER;
    return NET_ROLE_NONE;
}

// ---- 2: byte order on the wire ----

struct wire_ranges_struct {
    char label[5];
    int  keep[2][2];                // byte ranges [from, to) that travel as they are
    int  dbl[2];                    // [from, to): doubles, 8 bytes most significant first
};
static const wire_ranges_struct wire_ranges[] = {
    {"ISET", {{4, 28}, {0, 0}}, {0, 0}},
    {"OBJN", {{4, 504}, {0, 0}}, {0, 0}},
    {"VEHN", {{4, 156}, {0, 0}}, {0, 0}},
    {"SOUN", {{0, 500}, {0, 0}}, {0, 0}},
    {"PAPT", {{0, 4}, {0, 0}}, {0, 0}},
    {"SNAP", {{100, 224}, {0, 0}}, {8, 32}},
    {"OBJL", {{0, 0}, {0, 0}}, {4, 28}},
    {"VEH1", {{0, 0}, {0, 0}}, {4, 28}},
    {"VEHA", {{0, 0}, {0, 0}}, {4, 244}},
};
static const char* const text_labels[] = {"LSIT", "PMAP", "MENU", "MOUS", "MESS"};

void rev_bytes(unsigned char* start, int len, const char* label)
{
    for (const char* t : text_labels)
        if (memcmp(label, t, 4) == 0) return;
    const wire_ranges_struct* r = nullptr;
    for (const wire_ranges_struct& w : wire_ranges)
        if (memcmp(label, w.label, 4) == 0) r = &w;
    unsigned char kept[NET_DGRAM_MAX];
    if (r)
        for (const auto& k : r->keep)
            for (int i = k[0]; i < k[1] && i < len; i++) kept[i] = start[i];
    for (int i = 0; i + 4 <= len; i += 4) {
        std::swap(start[i], start[i + 3]);
        std::swap(start[i + 1], start[i + 2]);
    }
    if (!r) return;
    for (const auto& k : r->keep)
        for (int i = k[0]; i < k[1] && i < len; i++) start[i] = kept[i];
    // Each word is already turned: swapping the two words of a double turns all 8 bytes.
    for (int i = r->dbl[0]; i + 8 <= r->dbl[1] && i + 8 <= len; i += 8)
        for (int b = 0; b < 4; b++) std::swap(start[i + b], start[i + 4 + b]);
}

// ---- 3: the socket ----

static uint32_t first_interface_address()
{
    uint32_t found = htonl(INADDR_LOOPBACK);
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return found;
    for (ifaddrs* i = list; i; i = i->ifa_next)
        if (i->ifa_addr && i->ifa_addr->sa_family == AF_INET && (i->ifa_flags & IFF_UP) &&
            !(i->ifa_flags & IFF_LOOPBACK)) {
            found = ((const sockaddr_in*)i->ifa_addr)->sin_addr.s_addr;
            break;
        }
    freeifaddrs(list);
    return found;
}

// The first start-up failure: fatal at program start, a plain message from the Data I/O
// screen, where ending the program would lose the flight.
static int socket_failed(const char* text)
{
    if (my_socket >= 0) close(my_socket);
    my_socket = -1;
    MACIBM_alert(0, text, "", "", "", mnw.top_win == 3 ? ALERT_MESSAGE : ALERT_FATAL);
    return 0;
}

static int open_socket()
{
    net.our_ip_int = first_interface_address();
    my_socket = socket(AF_INET, SOCK_DGRAM, 0);
    if (my_socket < 0) return socket_failed("Can not create socket!        ");
    // The kernel doubles the buffer sizes asked for (and caps them): either is fine.
    const int buf = 280000, on = 1;
    if (setsockopt(my_socket, SOL_SOCKET, SO_RCVBUF, &buf, sizeof buf) != 0 ||
        setsockopt(my_socket, SOL_SOCKET, SO_SNDBUF, &buf, sizeof buf) != 0 ||
        setsockopt(my_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0)
        return socket_failed("Cannot set socket buffer size!");
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    a.sin_port = htons((uint16_t)net_bind_port);
    if (bind(my_socket, (const sockaddr*)&a, sizeof a) != 0) return socket_failed("Could not bind socket to port!");
    socklen_t al = sizeof a;
    getsockname(my_socket, (sockaddr*)&a, &al);
    bound_port = ntohs(a.sin_port);
    const int fl = fcntl(my_socket, F_GETFL, 0);
    if (fl < 0 || fcntl(my_socket, F_SETFL, fl | O_NONBLOCK) != 0) return socket_failed("Could not install notifier!   ");
    return 1;
}

void NET_re_init()
{
    if (!g_NET_inited) {
        g_NET_inited = 1;
        NET_clear_staging();
        for (int i = 0; i < NET_RING; i++) data_read[i][0] = 0;
        open_socket();
    }
    for (int i = 0; i < NET_SLOTS; i++)
        if (net.use_ip[i]) update_ip_with_str(i);
}

int NET_bound_port() { return my_socket >= 0 ? bound_port : 0; }

void NET_close()
{
    SHELL_trace("NET_close");
    if (my_socket >= 0) close(my_socket);
    my_socket = -1;
    g_NET_inited = 0;
}

// ---- 4: sending ----

// A datagram's bytes as text for an alert line: printable characters only, bounded.
static void printable(char* out, size_t cap, const void* data, int len)
{
    size_t o = 0;
    const unsigned char* d = (const unsigned char*)data;
    for (int i = 0; d && i < len && o + 1 < cap; i++) out[o++] = isprint(d[i]) ? (char)d[i] : '.';
    out[o] = 0;
}

static void send_fatal(const char* text, const char* label, const void* data, int len)
{
    char l[5], d[200];
    printable(l, sizeof l, label, 4);
    printable(d, sizeof d, data, len);
    MACIBM_alert(0, text, l, d, "", ALERT_FATAL);
}

void NET_send(const char* label, const void* data, int bytes, int slot)
{
    const bool in_range = slot >= 0 && slot < NET_SLOTS;
    if (mnw.track_net && in_range)
        xer << "SEND: time=" << mnw.totl_time << ", wanting to send label " << std::string(label, strnlen(label, 4))
            << " to IP " << net.their_ip_str[slot] << ". The length is " << bytes << " and net.use_ip=" << net.use_ip[slot]
            << ", net.got_ip=" << net.got_ip[slot] << ".\n";
    if (!in_range) return send_fatal("Trying to send on too high an IP index!", label, data, bytes);
    if (bytes < 0 || bytes + NET_HEAD >= NET_DGRAM_MAX)
        return send_fatal("Trying to send too LARGE a buffer!", label, data, bytes);
    if (!g_NET_inited) return send_fatal("Trying to send when not yet initedd!", label, data, bytes);
    if (!net.use_ip[slot] || !net.got_ip[slot]) return;
    if (net_record) {
        net_sent_struct s{};
        snprintf(s.label, sizeof s.label, "%.4s", label);
        s.slot = slot;
        if (bytes) s.data.assign((const unsigned char*)data, (const unsigned char*)data + bytes);
        // A long run that never reads the recording stays bounded.
        if (net_sent.size() >= 8192) net_sent.erase(net_sent.begin(), net_sent.begin() + 4096);
        net_sent.push_back(std::move(s));
        return;
    }
    if (my_socket < 0) return;
    const long port = strtol(net.their_port_str[slot], nullptr, 10);
    if (port <= 0 || port > 65535) return;
    memcpy(data_send, label, 4);
    data_send[4] = (unsigned char)slot;
    if (bytes) memcpy(data_send + NET_HEAD, data, (size_t)bytes);
    rev_bytes(data_send + NET_HEAD, bytes, label);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = net.ip_addr[slot];
    to.sin_port = htons((uint16_t)port);
    const ssize_t sent = sendto(my_socket, data_send, (size_t)bytes + NET_HEAD, 0, (const sockaddr*)&to, sizeof to);
    if (mnw.track_net)
        xer << "SEND " << std::string(label, 4) << ": data_len=" << bytes + NET_HEAD << ", send failed="
            << (sent < bytes + NET_HEAD ? 1 : 0) << " (0=not failed, 1=failed).\n\n";
}

// ---- 5: receiving and dispatch ----

// Reads one waiting datagram into the next ring entry; false when none was waiting.
static bool read_one()
{
    if (my_socket < 0) return false;
    const int at = (buffer_filled + 1) % NET_RING;
    unsigned char* e = data_read[at];
    sockaddr_in from{};
    socklen_t fl = sizeof from;
    const ssize_t n = recvfrom(my_socket, e, NET_DGRAM_MAX, MSG_DONTWAIT | MSG_TRUNC, (sockaddr*)&from, &fl);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
    buffer_filled = at;
    data_size[at] = (int)n;
    data_ip[at] = from.sin_addr.s_addr;
    // MSG_TRUNC gives an oversize datagram's whole length: it is dropped.
    if (n <= 0 || n >= NET_DGRAM_MAX) e[0] = 0;
    return true;
}

void net_interrupt(long event)
{
    if (event == 1) read_one();
}

static void handle_entry(int at)
{
    unsigned char* e = data_read[at];
    const int size = data_size[at];
    const uint32_t from = data_ip[at];
    char label[5] = {(char)e[0], (char)e[1], (char)e[2], (char)e[3], 0};
    const bool ping = memcmp(label, "PING", 4) == 0 && net.auto_set_mp == 1;
    // Only the machines configured in a slot are heard (and, while discovering, a PING).
    if (NET_slot_of(from, 0, NET_SLOTS - 1) < 0 && !ping) {
        NET_log_stranger(from);
        return;
    }
    const int len = size - NET_HEAD;
    if (len < 0) {
        NET_log_bad_length(label, len, e[4]);
        return;
    }
    const int index = e[4];
    memmove(e, e + NET_HEAD, (size_t)len);
    e[len] = 0;
    rev_bytes(e, len, label);
    if (index < NET_SLOTS) {
        net.con_ip_int[index] = from;
        net.con_time[index] = mnw.REAL_time;
    }
    if (mnw.track_net) {
        char dotted[16];
        ip_int_to_str(from, dotted);
        xer << "\nRECEIVE: time=" << mnw.totl_time << ". Recieving label " << label << ". The length is " << size
            << ", and char-4 is " << index << ", ip_from_str=" << dotted << ", going into buffer=" << at
            << ". (ip int=" << (int32_t)from << ", our ip int=" << (int32_t)net.our_ip_int << ")\n";
    }
    NET_dispatch(label, index, from, e, len);
}

void NET_listen()
{
    static int listening;           // a handler that runs frames (an alert) must not re-enter
    if (mnw.top_win == 996 || listening || my_socket < 0) return;
    listening = 1;
    // Up to a ring of datagrams a frame, handled oldest first; the rest wait in the
    // socket's buffer for the next frame.
    const int first = (buffer_filled + 1) % NET_RING;
    int got = 0;
    while (got < NET_RING && read_one()) got++;
    for (int k = 0; k < got; k++) {
        const int at = (first + k) % NET_RING;
        if (data_read[at][0]) handle_entry(at);
        memset(data_read[at], 0, NET_DGRAM_MAX);
    }
    listening = 0;
}

void NET_take_datagram(const void* bytes, int size, uint32_t from)
{
    if (size < 0 || size >= NET_DGRAM_MAX) return;
    buffer_filled = (buffer_filled + 1) % NET_RING;
    unsigned char* e = data_read[buffer_filled];
    memset(e, 0, NET_DGRAM_MAX);
    if (size) memcpy(e, bytes, (size_t)size);
    data_size[buffer_filled] = size;
    data_ip[buffer_filled] = from;
    if (e[0]) handle_entry(buffer_filled);
    memset(e, 0, NET_DGRAM_MAX);
}

// ---- 6: the peers' aircraft ----

int p_them_to_p_us(int index, uint32_t address, int their_plane)
{
    int q = -1;
    if (index >= 0 && index <= 8) {
        for (int p = 1; p < ACF_SLOTS && q < 0; p++)
            if ((uint32_t)flt[p].ip_from_int == address) q = p;
        for (int p = 1; p < ACF_SLOTS && q < 0; p++)
            if (flt[p].ip_from_int == 0) {
                q = p;
                flt[q].ip_from_int = (int32_t)address;
            }
        if (q >= 0) flt[q].last_time_rcvd = mnw.REAL_time;
    } else if (their_plane >= 0 && their_plane < ACF_SLOTS) {
        q = their_plane;
    }
    if (q < 0) return -1;
    const int n = set.numacf > q + 1 ? set.numacf : q + 1;
    set.numacf = n < ACF_SLOTS ? n : ACF_SLOTS;
    if (index <= 8) flt[q].update_type = 2;
    else if ((index >= 9 && index <= 13) || index == 18) flt[q].update_type = 3;
    else if (index == 17) flt[q].update_type = q == 0 ? 0 : 1;
    return q;
}

