// The console link. Output groups are remembered by position and only changed ones go
// out; a group the queue could not take is not remembered, so it goes at the next pass.
// No console failure ends the flight: the console just goes idle.
#include "io/console_link.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/file_io.h"
#include "shell/in_line.h"
#include "shell/platform/serial.h"
#include "shell/trace.h"

enum { OUT_BYTES = 100, IN_BYTES = 4096 };
static const float RETRY_S = 5.0f;   // between tries of a device that went away

// The devices behind "COM1" and "COM2": the defaults until the ports file of the
// preferences is read, before the first open; a test's HW_set_port stands instead.
static char  port_path[2][500] = {"/dev/ttyS0", "/dev/ttyS1"};
static int   ports_read;

// ---- the port: opened by init_hardware_out, closed by close_hardware_out or a lost device
static int   serial_open;      // the port is open
static int   port_fd = -1;
static int   quiet;            // a failure was reported: stay silent until an open succeeds
static int   lost;             // the device went away while open: retried every RETRY_S
static float lost_retry_s;     // REAL_time of the next retry: the wall clock, so a paused flight retries too

// ---- the output: refilled every output pass
static unsigned char XBYT_ser_new[OUT_BYTES];
static unsigned char XBYT_ser_old[OUT_BYTES];
static unsigned char XBYT_ser_res[OUT_BYTES];
static unsigned char pend[4];  // the tail of a group the queue cut, sent first next time
static int   npend;
static int   out_pos;
static int   first_out = 1;    // cleared by the first output pass
static int   miss_time = -1;   // whole second the refresh sequence is due, -1 none
static int   avionics_were_off;

static unsigned char XBYT_ser_inp[IN_BYTES];

static int console_set() { return mnw.eq_cirrusII_fun != 0 || mnw.eq_cirrusII_app != 0; }

void HW_set_port(int com, const char* path)
{
    if (com < 0 || com > 1 || !path) return;
    snprintf(port_path[com], sizeof port_path[com], "%s", path);
    ports_read = 1;
}

const char* HW_port_path(int com) { return port_path[com == 1 ? 1 : 0]; }

// A line "COM1 <device>" or "COM2 <device>"; '#' starts a comment. A device is an
// absolute path that fits the buffer; anything else keeps the default, with a warning.
static void port_line(const std::string& raw, const char* file, int line_no)
{
    std::string l = raw.substr(0, raw.find('#'));
    while (!l.empty() && (l.back() == '\r' || l.back() == ' ' || l.back() == '\t')) l.pop_back();
    size_t a = l.find_first_not_of(" \t");
    if (a == std::string::npos) return;
    l = l.substr(a);
    const int com = l.compare(0, 4, "COM1") == 0 ? 0 : l.compare(0, 4, "COM2") == 0 ? 1 : -1;
    std::string dev = com < 0 || l.size() < 5 || (l[4] != ' ' && l[4] != '\t') ? "" : l.substr(4);
    a = dev.find_first_not_of(" \t");
    dev = a == std::string::npos ? "" : dev.substr(a);
    if (com < 0 || dev.empty() || dev[0] != '/' || dev.size() >= sizeof port_path[0]) {
        xer << file << " line " << line_no << ": \"" << raw.substr(0, 80)
            << "\" is not \"COM1 /dev/...\" or \"COM2 /dev/...\"; the line is left out.\n";
        return;
    }
    snprintf(port_path[com], sizeof port_path[com], "%s", dev.c_str());
}

void HW_read_ports(const char* path)
{
    ports_read = 1;
    std::string p = path;
    set_dir_chars(p);
    p = FILE_find_path(p.c_str(), 0);
    struct stat st;
    if (stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > 64 * 1024) return;   // the defaults
    std::ifstream f(p);
    std::string l;
    for (int n = 1; n <= 100 && std::getline(f, l); n++) port_line(l, p.c_str(), n);
}

int HW_port_open() { return serial_open; }

static void close_port()
{
    PLAT_serial_close(port_fd);
    port_fd = -1;
    serial_open = 0;
}

void HW_restart()
{
    close_port();
    snprintf(port_path[0], sizeof port_path[0], "/dev/ttyS0");
    snprintf(port_path[1], sizeof port_path[1], "/dev/ttyS1");
    ports_read = 0;
    quiet = lost = npend = out_pos = 0;
    first_out = 1;
    miss_time = -1;
    avionics_were_off = 0;
    memset(XBYT_ser_old, 0, sizeof XBYT_ser_old);
}

static int open_port()
{
    const char* path = port_path[net.ser_com ? 1 : 0];
    char why[200];
    const int fd = PLAT_serial_open(path, why);
    if (fd < 0) {
        if (!quiet) {
            char line[600];
            snprintf(line, sizeof line, "The cockpit console on %s can't be used: %s.", path, why);
            MACIBM_alert(mnw.top_win, line, "The flight goes on without it.", "", "", ALERT_MESSAGE);
        }
        quiet = 1;
        return 0;
    }
    port_fd = fd;
    serial_open = 1;
    quiet = lost = 0;
    memset(XBYT_ser_old, 0, sizeof XBYT_ser_old);   // a console just plugged in shows nothing yet
    npend = 0;
    return 1;
}

void init_hardware_out()
{
    if (!console_set() || serial_open) return;
    if (!ports_read) {
        const std::string path = std::string(app_path) + "Resources:Preferences:" HW_PORTS_FILE;
        HW_read_ports(path.c_str());
    }
    open_port();
}

void close_hardware_out(int)
{
    SHELL_trace("close_hardware_out");
    if (console_set() && serial_open) close_port();
}

static void device_lost()
{
    close_port();
    if (!quiet) {
        char line[600];
        snprintf(line, sizeof line, "The cockpit console on %s stopped answering.", port_path[net.ser_com ? 1 : 0]);
        MACIBM_alert(mnw.top_win, line, "The flight goes on; the port is tried again every 5 seconds.", "", "", ALERT_MESSAGE);
    }
    quiet = 1;
    lost = 1;
    lost_retry_s = mnw.REAL_time + RETRY_S;
}

void UTIL_cirrus_build(int b0, int b1, int b2, int b3)
{
    if (out_pos > OUT_BYTES - 4) return;   // the regular output is at most 72 bytes
    unsigned char* g = XBYT_ser_new + out_pos;
    g[0] = (unsigned char)b0;
    g[1] = (unsigned char)b1;
    g[2] = (unsigned char)b2;
    g[3] = (unsigned char)b3;
    out_pos += 4;
}

// Writes what fits; the number written, or -1 once the device has gone.
static int put(const unsigned char* b, int n)
{
    const int w = PLAT_serial_write(port_fd, b, n);
    if (w < 0) device_lost();
    return w;
}

void UTIL_cirrus_send(int count)
{
    if (!serial_open) return;
    count = intlim(count, 0, OUT_BYTES) & ~3;
    if (npend) {
        const int w = put(pend, npend);
        if (w < 0) return;
        memmove(pend, pend + w, (size_t)(npend - w));
        npend -= w;
        if (npend) return;   // the queue is still full: everything waits
    }
    for (int i = 0; i < count; i += 4) {
        if (!memcmp(XBYT_ser_new + i, XBYT_ser_old + i, 4)) continue;
        int n = 0;
        for (int k = 0; k < 4; k++)
            if (XBYT_ser_new[i + k] != 0xFF) XBYT_ser_res[n++] = XBYT_ser_new[i + k];
        const int w = put(XBYT_ser_res, n);
        if (w < 0) return;
        if (w == 0) break;               // full: this group and the rest go next pass
        memcpy(XBYT_ser_old + i, XBYT_ser_new + i, 4);
        if (w < n) {                     // cut inside the group: finish it first next pass
            npend = n - w;
            memcpy(pend, XBYT_ser_res + w, (size_t)npend);
            break;
        }
    }
}

// Digits of a display: whole part w 0..999, fraction f 0..99, nibble 0xF blank.
static void digits(int code, int w, int f, int point, int blank_fraction)
{
    w = intlim(w, 0, 999);
    f = intlim(f, 0, 99);
    const int ft = blank_fraction ? 0xF : f / 10, fu = blank_fraction ? 0xF : f % 10;
    UTIL_cirrus_build(code, (w / 100) * 16 + (w / 10) % 10, (w % 10) * 16 + ft, fu * 16 + point);
}

static void freq_group(int code, int freq)
{
    freq = intlim(freq, 0, 99999);
    digits(code, freq / 100, freq % 100, 4, 0);
}

static void annunciators()
{
    if (net.extern_PFC_auto_mode_display) {
        const int b = net.PFC_auto_mode_display & 0xFF;
        if (b & 0x80) {
            UTIL_cirrus_build(0xA8, b & 0x7F, 0xFF, 0xFF);
        } else {
            UTIL_cirrus_build(0xB6, 0xFF, 0xFF, 0xFF);
            UTIL_cirrus_build(0xAA, b & 0x7F, 0xFF, 0xFF);
        }
        return;
    }
    const veh_struct& v = veh[0];
    int bits = 0;
    if (nav.mode_fdir > 0 && v.has_SC_fd) bits += 0x40;
    if (nav.mode_fdir > 0 && v.has_DC_fd) bits += 0x40;
    if (nav.mode_alt_ == 15) bits |= 0x20;
    if (nav.mode_hdng == 11) bits |= 0x10;
    if (nav.mode_hnav == 18 && nav.loc_is_back) bits |= 0x08;
    if (nav.mode_vnav == 21) bits |= 0x04;
    if (nav.mode_hnav == 18 || nav.mode_hnav == 19) bits |= 0x02;
    if (nav.mode_vnav == 20 || nav.mode_vnav == 21) bits |= 0x01;
    if (bits == 0) UTIL_cirrus_build(0xB6, 0xFF, 0xFF, 0xFF);
    else if (nav.mode_fdir == 2 && (v.has_SC_fd || v.has_DC_fd)) UTIL_cirrus_build(0xA8, bits, 0xFF, 0xFF);
    else UTIL_cirrus_build(0xAA, bits, 0xFF, 0xFF);
}

static int trunc_lim(float x, int lo, int hi)
{
    if (!(x == x)) return lo;   // NaN from a broken receiver shows as the low end
    return intlim((int)fltlim(x, -1.0e6f, 1.0e6f), lo, hi);
}

static void regular_output()
{
    out_pos = 0;
    UTIL_cirrus_build(nav.OM_lit ? 0xA2 : nav.MM_lit ? 0xA1 : nav.IM_lit ? 0xA4 : 0xA0, 0xFF, 0xFF, 0xFF);
    annunciators();
    if (nav.DME_mode == 2) UTIL_cirrus_build(0xC4, 0x00, 0x00, 0x40);
    else UTIL_cirrus_build(0xC4, 0x00, 0x02, 0x20);
    const int dme = intlim(nav.DME_01, 0, 1);
    freq_group(0xC1, nav.Nfreq[0]);
    freq_group(0xC3, nav.Nfreq[1]);
    freq_group(0xC0, nav.Cfreq[0]);
    freq_group(0xC2, nav.Cfreq[1]);
    digits(0xC5, intlim(nav.Nfreq[2], 0, 99999) % 1000, 0, 0, 1);   // from 1,000 kHz its last three digits
    digits(0xC4, trunc_lim(nav.dme_dist_nm[dme] * 10.0f, 0, 999), 0, 2, 0);
    freq_group(0xD1, nav.NfreqSTDBY[0]);
    freq_group(0xD3, nav.NfreqSTDBY[1]);
    freq_group(0xD0, nav.CfreqSTDBY[0]);
    freq_group(0xD2, nav.CfreqSTDBY[1]);
    digits(0xD5, intlim(nav.NfreqSTDBY[2], 0, 99999) % 1000, 0, 0, 1);
    if (nav.DME_mode == 2)
        digits(0xD4, trunc_lim(nav.dme_sped[dme], 0, 999), trunc_lim(nav.dme_time[dme], 0, 99), 4, 0);
    else
        freq_group(0xD4, nav.Nfreq[5]);
    const int x = intlim(nav.transponder, 0, 9999);
    UTIL_cirrus_build(0xC7, (x / 1000) * 16 + (x / 100) % 10, ((x / 10) % 10) * 16 + x % 10, set.tran_lite ? 0xE0 : 0x00);
    int gear = 0;
    for (int k = 0; k < 3; k++) {
        const float r = veh[0].gear_deploy[67 + k];
        if (r > 0.99f) gear |= 1 << (2 * k);
        else if (r >= 0.01f) gear |= 2 << (2 * k);
    }
    UTIL_cirrus_build(0xA9, gear, 0xFF, 0xFF);
}

static void output_pass()
{
    const int now_s = (int)floorf(mnw.totl_time);
    if (first_out) {
        first_out = 0;
        miss_time = now_s;
    }
    if (miss_time != -1 && miss_time <= now_s) {
        out_pos = 0;
        UTIL_cirrus_build(0x78, 0xFA, 0xFF, 0xFF);
        for (int c = 0xB0; c <= 0xB7; c++) UTIL_cirrus_build(c, 0xFF, 0xFF, 0xFF);
        UTIL_cirrus_send(36);
        miss_time = -1;
    }
    regular_output();
    if (set.avionics) UTIL_cirrus_send(out_pos);
    if (!set.avionics) avionics_were_off = 1;
    else if (avionics_were_off) miss_time = (int)floorf(mnw.totl_time + 5.0f);
    if (set.avionics) avionics_were_off = 0;
}

void UTIL_cirrus_read()
{
    if (!serial_open) return;
    int n = 0, r = 0;
    while (n < IN_BYTES && (r = PLAT_serial_read(port_fd, XBYT_ser_inp + n, IN_BYTES - n)) > 0) n += r;
    if (r < 0) {
        device_lost();   // a console unplugged is seen on reading as well as on writing
        return;
    }
    PFC_pass_start();
    mnw.eq_ped_nobrk = 0;
    mnw.eq_ped_wibrk = mnw.eq_pfc_pedals;
    for (int i = 0; i < n; i++) {
        if (i + 1 < n) PFC_2_channel(XBYT_ser_inp[i], XBYT_ser_inp[i + 1]);
        PFC_1_channel(XBYT_ser_inp[i]);
    }
}

void update_hardware_out()
{
    if (!console_set()) return;
    if (lost && (mnw.REAL_time >= lost_retry_s || mnw.REAL_time < lost_retry_s - RETRY_S)) {
        lost_retry_s = mnw.REAL_time + RETRY_S;
        if (open_port()) miss_time = (int)floorf(mnw.totl_time);   // a console back needs its refresh
    }
    if (serial_open && mnw.puff20) output_pass();
    UTIL_cirrus_read();
}
