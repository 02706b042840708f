// The Data Input & Output screen.
#include "io/data_screen.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_list.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "io/data_sets.h"
#include "io/net.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"

namespace {

// Draws the four tabs and edits the shared selections and connection slots in place, through
// pointers into mnw, net and set that the buttons are given. manage_dat picks the tab. The grid
// trims the selections after its buttons, the graph reads the ring buffer that graph_sample fills,
// and the slot tabs clean the typed addresses before they call NET_re_init. Zoom, position and
// column switches of the graph stay in file-level variables between draws.
const char* tx(int n) { return mnw.text[n]; }

// Takes off at most one set per call, the lowest-numbered, which may be the one just clicked. A
// longer list comes down over several calls: seven graphed sets need two to get to five.
void trim_one(int32_t* sel, int limit)
{
    int n = 0, lowest = -1;
    for (int s = 0; s < DSET_COUNT; s++)
        if (sel[s]) {
            if (lowest < 0) lowest = s;
            n++;
        }
    if (n > limit) sel[lowest] = 0;
}

// Slots count from 0 and the texts from 1: slot 0 is airplane 1, slot 9 is monitor 1. Slot 14
// takes fixed[0] and slot 20 fixed[6], which also serves any higher number.
void role_text(int slot, char* out, int size)
{
    static const char* const fixed[] = {
        "someone talking to a master machine, is external view",
        "someone talking to a master machine, is external cockpit",
        "someone talking to a master machine, is external anything",
        "someone talking to a master machine, is external IOS",
        "someone talking to an IOS",
        "someone talking to a motion platform",
        "someone talking to a data output sender"};
    if (slot <= 8) snprintf(out, (size_t)size, "a multiplayer in your multiplayer airplane %d", slot + 1);
    else if (slot <= 13) snprintf(out, (size_t)size, "someone talking to an external monitor %d", slot - 8);
    else snprintf(out, (size_t)size, "%s", fixed[slot - 14 < 7 ? slot - 14 : 6]);
}

// ---- tab 0: the grid ----

int grid_line(int s, int& x0)
{
    static const int starts[4] = {0, 30, 63, 95};
    // Sets before which a line is left blank; the zeros that pad the shorter rows are skipped by
    // the test on g.
    static const int gaps[4][7] = {{2, 4, 7, 10, 13, 18, 23}, {37, 44, 55, 57, 61}, {70, 76, 82, 86}, {99, 101, 105, 108}};
    int c = 3;
    while (c > 0 && s < starts[c]) c--;
    x0 = 60 + 240 * c;
    int line = s - starts[c];
    for (int g : gaps[c])
        if (g && s >= g) line++;
    return line;
}

void grid()
{
    OGL_string(39, 380.0f, mnw.win_dy - 40.0f, tx(255), 9999.0f, 100);
    for (int s = 0; s < DSET_COUNT; s++) {
        int x0;
        const float y = 680.0f - 18.0f * (float)grid_line(s, x0);
        const float x = (float)x0;
        BTN_bool(x, y, &mnw.Binet[s], tx(533), 0);
        BTN_bool(x + 18.0f, y, &mnw.Bdisk[s], tx(534), 0);
        BTN_bool(x + 36.0f, y, &mnw.Bgraf[s], tx(535), 0);
        BTN_bool(x + 54.0f, y, &mnw.Breal[s], tx(536), 0);
        OGL_number(39, s >= 100 ? x - 30.0f : x - 24.0f, y, (float)s, s >= 100 ? 3 : 2, 0, 101);
        in_out_dat(8, s, (x0 + 68) * 1000 + (int)y);
    }
    // Comes after the buttons, so that a selection over the limit is trimmed in the same draw.
    DATW_trim_selections();
    for (int p = 0; p < 3; p++) BTN_bool(780.0f, 86.0f - 18.0f * (float)p, &mnw.Psumm[p], tx(113 + p), 0);
}

// ---- tab 1: the graph ----

const int   line_color[DSET_COLS] = {55, 60, 46, 45, 67, 47, 50, 65};
const float d_t = 5.0f;
float zoom = 1.0f, left_time, rel_time, last_time = -1.0f;
// Kept by graph row and not by set: a hidden column stays hidden when another set moves into that
// row.
int   show[GRF_ROWS][DSET_COLS] = {{1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1},
                                   {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}};

int valid(float v) { return fabsf(v - DSET_NO_VALUE) > 0.01f; }

void graph()
{
    const float x_lo = 10.0f, x_hi = mnw.win_dx - 10.0f, y_lo = 152.0f, y_hi = mnw.win_dy - 62.0f;
    const float y_c = (y_lo + y_hi) * 0.5f;
    BTN_subwin(0.0f, 15, x_lo, y_lo, x_hi - x_lo, y_hi - y_lo, "", nullptr, nullptr);

    float t_lo = 1e30f, t_hi = -1e30f, scale[GRF_ROWS];
    for (int r = 0; r < GRF_ROWS; r++) {
        // Starts at 1, so a row of small values is not blown up and the later division cannot be
        // by zero.
        scale[r] = 1.0f;
        for (int c = 0; c < DSET_COLS; c++)
            for (int k = 0; k < GRF_SAMPLES; k++) {
                const float v = grf_data[r][c][k];
                if (!valid(v) || !std::isfinite(v)) continue;
                t_lo = fminf(t_lo, grf_time[k]), t_hi = fmaxf(t_hi, grf_time[k]);
                scale[r] = fmaxf(scale[r], fabsf(v));
            }
    }
    if (t_lo > t_hi) t_lo = t_hi = 0.0f;

    const float now = mnw.REAL_time, frame = last_time < 0.0f ? 0.0f : now - last_time;
    last_time = now;
    if (mnw.my >= y_lo && mnw.my <= y_hi) {
        rel_time = fltlim((mnw.mx - x_lo) / (x_hi - x_lo) * d_t, 0.0f, d_t);
        // With the mouse beyond the left or right edge the window moves 10 s per second of real
        // time: a 0.02 s frame moves it 0.2 s. A gap of a second or more between draws does not
        // scroll, or the window would jump.
        if (frame < 1.0f && mnw.mx < x_lo) left_time -= 10.0f * frame;
        if (frame < 1.0f && mnw.mx > x_hi) left_time += 10.0f * frame;
    }
    // Samples from 0 to 60 let the left edge go up to 55; with less than 5 s of samples it stays
    // at t_lo.
    const float left_max = fmaxf(t_hi - d_t, t_lo);
    left_time = fltlim(std::isfinite(left_time) ? left_time : t_lo, t_lo, left_max);
    BTN_flt_range(975.0f, 80.0f, &zoom, 3, 0, 1.0f, 999.0f, tx(281));
    BTN_flt_range(955.0f, 30.0f, &left_time, 5, 0, t_lo, left_max, tx(282));

    const auto x_of = [&](float t) { return x_lo + (t - left_time) / d_t * (x_hi - x_lo); };
    const float xc = (x_lo + x_hi) * 0.5f;
    BTN_frame1(9, xc, 133.0f, x_hi - x_lo + 20.0f, 0);
    BTN_frame1(9, xc, 118.0f, x_hi - x_lo + 20.0f, 0);
    for (int i = 1; (float)i <= d_t - 1.0f; i++)
        OGL_number(40, x_of(left_time + (float)i) - 15.0f, 130.0f, left_time + (float)i, 5, 0, 101);
    const float t_cur = left_time + rel_time;
    OGL_number(40, x_of(t_cur) - 15.0f, 115.0f, t_cur, 5, 1, 101);

    int cur = -1;
    for (int k = 0; k < GRF_SAMPLES; k++) {
        const int n = (k + 1) % GRF_SAMPLES;
        // Finds the pair of samples around the cursor's time. With none, cur stays -1 and the
        // boxes below show names and units without values.
        if (grf_time[k] <= t_cur && grf_time[n] >= t_cur) cur = k;
    }
    OGL_line(42, 1.0f, x_lo, y_c, x_hi, y_c);
    OGL_line(42, 0.5f, x_of(t_cur), y_lo, x_of(t_cur), y_hi);

    OGL_scissors(x_lo, y_lo, x_hi - x_lo, y_hi - y_lo);
    const float span = (y_hi - 2.0f) - (y_lo + 2.0f);
    for (int r = 0; r < GRF_ROWS; r++)
        for (int c = 0; c < DSET_COLS; c++) {
            if (!show[r][c]) continue;
            for (int k = 0; k < GRF_SAMPLES; k++) {
                const int n = (k + 1) % GRF_SAMPLES;
                const float v0 = grf_data[r][c][k], v1 = grf_data[r][c][n];
                // At the seam of the ring the newest sample is followed by the oldest: the time
                // test keeps the two from being joined by a line.
                if (!valid(v0) || !valid(v1) || !(grf_time[n] > grf_time[k])) continue;
                if (grf_time[k] < left_time || grf_time[n] > left_time + d_t) continue;
                // Zero lies at mid-height, and at zoom 1 the row's largest absolute value just
                // reaches the margin of 2 at the top or bottom.
                const float y0 = (v0 / scale[r] * zoom + 1.0f) * span * 0.5f + y_lo + 2.0f;
                const float y1 = (v1 / scale[r] * zoom + 1.0f) * span * 0.5f + y_lo + 2.0f;
                OGL_line(line_color[c], 1.0f, x_of(grf_time[k]), y0, x_of(grf_time[n]), y1);
            }
        }
    OGL_scissors_end();

    // k counts the chosen sets in number order, and has to match the row each set was given in
    // graph_sample, or names and curves would be mixed up.
    for (int s = 0, k = 0; s < DSET_COUNT && k < GRF_ROWS; s++) {
        if (!mnw.Bgraf[s]) continue;
        const float x = 56.0f + 175.0f * (float)k;
        BTN_frame2(15, x - 8.0f, 10.0f, 128.0f, 92.0f, "");
        in_out_dat(5, s, (int)x);
        if (cur >= 0)
            for (int c = 0; c < DSET_COLS; c++) {
                const float v = grf_data[k][c][cur];
                if (!valid(v)) continue;
                // Same heights as in graph_legend; the number goes between the name at x and the
                // unit at x + 84.
                const float y = 85.0f - 10.0f * (float)c;
                BTN_bool(c % 2 ? x + 135.0f : x - 20.0f, y, &show[k][c], "", 0);
                OGL_number(line_color[c], x + 42.0f, y, v, 5, dec_needed(v), 101);
            }
        k++;
    }
}

// ---- tabs 2 and 3: the connection slots ----

void slots(int tab)
{
    BTN_subwin(0.0f, 15, 200.0f, 10.0f, mnw.win_dx - 210.0f, 612.0f, "", nullptr, nullptr);
    // The notes' box ends below the tabs, whose captions it would cover.
    BTN_subwin(0.0f, 15, 10.0f, 632.0f, mnw.win_dx - 20.0f, mnw.win_dy - 60.0f - 632.0f, "", nullptr, nullptr);
    OGL_string(46, 20.0f, 680.0f, tx(256), 900.0f, 100);
    OGL_string(46, 20.0f, 670.0f, tx(257), 900.0f, 100);
    OGL_string(46, 20.0f, 660.0f, tx(258), 900.0f, 100);
    char ip[16];
    ip_int_to_str(net.our_ip_int, ip);
    OGL_string(45, 290.0f, 660.0f, ip, 9999.0f, 100);
    // Beside the notes, where the labels have room: the port this copy listens on (the
    // socket is bound once, at the start) and the rate of the data output.
    BTN_int_range(900.0f, 683.0f, &net.listen_port, 5, 1024, 65535, tx(709));

    const int first = tab == 2 ? 0 : 9, last = tab == 2 ? 8 : 20;
    float y = 600.0f;
    for (int s = first; s <= last; s++) {
        // Slots from 14 on stand 40 below the one before: slot 13 is at 520, slot 14 at 480 and
        // slot 20 at 240, above the status lines that start at 140.
        if (s > first) y -= s >= 14 ? 40.0f : 20.0f;
        const int cap = tab == 2 ? 266 : 267 + (s - 9);
        const int second = tab == 2 ? 700 : (s == 13 ? 701 : s >= 14 ? 702 + (s - 14) : 701);
        OGL_string(54, 215.0f, y, tx(cap), 600.0f, 100);
        if (tab == 2 ? s == 8 : s >= 13) OGL_string(46, 233.0f, y - 10.0f, tx(second), 9999.0f, 100);
        if (net.use_ip[s]) {
            BTN_enterstring(20.0f, y, net.their_ip_str[s], 16, s, "");
            BTN_enterstring(130.0f, y, net.their_port_str[s], 6, s + 40, "");
        }
        if (BTN_bool(185.0f, y, &net.use_ip[s], "", 0)) DATW_slot_clicked(s);
    }
    // Runs over all slots, also those of the other tab, and before NET_re_init below, so that only
    // digits and dots are left in the addresses by then.
    for (int s = 0; s < NET_SLOTS; s++) DATW_clean_address(net.their_ip_str[s]);
    if (tab == 2) {
        BTN_bool(185.0f, 50.0f, &net.auto_set_mp, "auto-set multiplayer IP addresses", 0);
        if (net.auto_set_mp)
            for (int d = 0; d < 4; d++) BTN_int_range(14.0f + 46.0f * (float)d, 20.0f, &net.mp_dig[d], 3, 0, 255, "");
    } else if (net.use_ip[19] || net.use_ip[20]) {
        BTN_flt_range(900.0f, 650.0f, &net.data_rate, 2, 0, 1.0f, 50.0f, tx(116));
    }
    char line[300];
    for (int s = first; s <= last; s++)
        if (DATW_status_line(s, tab, line, sizeof line))
            OGL_string(54, 215.0f, 140.0f - 10.0f * (float)(s - first), line, 900.0f, 100);
    NET_re_init();
}

} // namespace

void DATW_trim_selections()
{
    trim_one(mnw.Bgraf, 5);
    trim_one(mnw.Breal, 16);
}

// The buffer must hold 16 bytes. Characters after the first zero byte are left alone. "10:0 1"
// becomes "10.0.1".
void DATW_clean_address(char* s)
{
    int end = 0;
    for (int c = 0; c < 15; c++) {
        if (s[c] == 0) end = 1;
        if (!end && !(s[c] >= '0' && s[c] <= '9') && s[c] != '.') s[c] = '.';
    }
    s[15] = 0;
}

// Slots 9-13 and 18 may be on together, whereas 14-17 also exclude one another. Slots 0-8, 19 and
// 20 clear nothing.
void DATW_slot_clicked(int slot)
{
    if ((slot >= 9 && slot <= 13) || slot == 18)
        for (int s = 14; s <= 17; s++) net.use_ip[s] = 0;
    if (slot >= 14 && slot <= 17) {
        for (int s = 9; s <= 13; s++) net.use_ip[s] = 0;
        net.use_ip[18] = 0;
        for (int s = 14; s <= 17; s++)
            if (s != slot) net.use_ip[s] = 0;
    }
}

int DATW_status_line(int slot, int tab, char* out, int size)
{
    if (slot < 0 || slot > 20) return 0;
    const int mp = tab == 2 && slot <= 8;
    // Multiplayer slots take time and sender from the airplane one number up, slot 0 from flt[1];
    // the others have their own entry in net.
    const float stamp = mp ? flt[slot + 1].last_time_rcvd : net.con_time[slot];
    const uint32_t from = mp ? (uint32_t)flt[slot + 1].ip_from_int : net.con_ip_int[slot];
    const float age = mnw.REAL_time - stamp;
    // Written as negations so that a NaN also gives no line. A stamp of 0 counts as never heard.
    if (!(stamp > 0.0f) || !(age < 30.0f)) return 0;
    char role[100], ip[16];
    role_text(slot, role, sizeof role);
    ip_int_to_str(from, ip);
    snprintf(out, (size_t)size, "Got a transmission from %s from IP address %s  %4.1f seconds ago.", role, ip, (double)age);
    return 1;
}

void manage_dat()
{
    BTN_fillwin(1, 1);
    set.datW_tab = set.datW_tab < 0 || set.datW_tab > 3 ? 0 : set.datW_tab;
    BTN_tab(0, 0, &set.datW_tab, tx(8));
    BTN_tab(1, 0, &set.datW_tab, tx(372));
    BTN_tab(2, 0, &set.datW_tab, tx(373));
    BTN_tab(3, 0, &set.datW_tab, tx(263));
    switch (set.datW_tab) {
    case 0: grid(); break;
    case 1: graph(); break;
    default: slots(set.datW_tab); break;
    }
}
