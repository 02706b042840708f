// The HSIs: everything is read from nav, set, flt[0], env and atm each call and drawn
// through the slot's layers. Layer 1 is the card, layer 2 the sheet of moving elements
// and source labels, layer 3 the cover, layer 4 the readout digits.
#include "panel/gauges/hsi.h"

#include <GL/gl.h>

#include <cmath>

#include "aircraft/ins_path.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/im_draw.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/gauge_services.h"
#include "panel/gauges/ins_specs.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"

namespace {

// The order is fixed by hsi_kind_of, which takes (type - 110) % 3 as the value: 110, 113 and 116
// are ART_GA, 111, 114 and 117 ART_BC, and 112, 115 and 118 ART_HM.
enum { ART_GA, ART_BC, ART_HM };

// sn is the element count of the type's layer 2 sheet, handed to plot_ins_overlay beside each
// element index. It has to match the artwork, or the indices pick the wrong cells.
struct hsi_kind {
    int glass, two_mode, sn, art;   // art only for the electromechanical types
};

// Fills *k only when it returns true; for any other type *k stays as it was, so callers test the
// result before reading it.
bool hsi_kind_of(int type, hsi_kind* k)
{
    if (type >= 110 && type <= 118) {
        *k = {0, 0, 10, (type - 110) % 3};
        return true;
    }
    switch (type) {
    case 119: *k = {1, 0, 13, 0}; return true;
    case 120: *k = {1, 1, 26, 0}; return true;
    case 121: *k = {1, 1, 27, 0}; return true;
    case 583: *k = {1, 0, 13, 0}; return true;
    default: return false;
    }
}

// For readouts whose value may leave one turn: a relative bearing of 30 on a heading of 350 sums
// to 380 and shows as 20.
float wrap360(float a) { return fltwrap(a, 0.0f, 360.0f); }

// The label cut out of layer 2 at its own size, centred on (x, y).
void plot_ins_cutout(float s1, float s2, float t1, float t2, float x, float y)
{
    // The acting pass draws nothing; labels have no controls.
    if (pan_acting) return;
    const int tex = PAN_layer_tex(2, ins_index);
    const float tot_s = ren.tex_dx_tot[tex], tot_t = ren.tex_dy_tot[tex];
    // Both totals are divisors of the texture coordinates below, so a layer without a size ends
    // the call here.
    if (!(tot_s > 0.0f) || !(tot_t > 0.0f)) return;
    PAN_state_and_bind(tex, 44);
    // Size, centre and half size are each rounded to whole pixels, so the quad starts and ends on
    // pixel edges at any ins_size. At scale 1 the cell {176, 184, 96, 128} is 8 by 32 and starts 4
    // left of and 16 below the centre value.
    const int wd = intround((s2 - s1) * ins_size), ht = intround((t2 - t1) * ins_size);
    const float X = (float)intround(mnw.win_x + x * ins_size), Y = (float)intround(mnw.win_y + y * ins_size);
    const float x1 = X - (float)intround((float)wd / 2.0f), y1 = Y - (float)intround((float)ht / 2.0f);
    // The rectangles are in texels of the whole texture, hence the division by the total size and
    // not by the visible size that the scissor box in update_HSI uses.
    const float u1 = s1 / tot_s, u2 = s2 / tot_s, v1 = t1 / tot_t, v2 = t2 / tot_t;
    IM_begin(GL_QUADS);
    IM_texcoord2f(u1, v1); IM_vertex2f(x1, y1);
    IM_texcoord2f(u1, v2); IM_vertex2f(x1, y1 + (float)ht);
    IM_texcoord2f(u2, v2); IM_vertex2f(x1 + (float)wd, y1 + (float)ht);
    IM_texcoord2f(u2, v1); IM_vertex2f(x1 + (float)wd, y1);
    IM_end();
}

struct rect_struct {
    float s1, s2, t1, t2;
};
constexpr rect_struct NO_RECT = {0, 0, 0, 0};

// Source labels by code 0-12 (a zero rectangle draws nothing).
const rect_struct labels_119[13] = {
    {176, 184, 96, 128}, {176, 184, 64, 96}, {192, 200, 96, 128}, {184, 192, 96, 128}, {184, 192, 64, 96},
    {200, 208, 96, 128}, {192, 200, 64, 96}, {176, 208, 53, 63},  {176, 208, 33, 43},  {176, 208, 43, 53},
    {176, 208, 23, 33},  {176, 208, 3, 13},  {176, 208, 13, 23}};
// Code 6, the GPS, is empty here, so type 120 shows no source label on GPS. Type 121 leaves out 2
// and 5 as well, the NDB on either radio.
const rect_struct labels_120[13] = {
    {288, 312, 60, 72},   {288, 312, 12, 24},   {288, 312, 36, 48},   {288, 312, 48, 60},   {288, 312, 0, 12},
    {288, 312, 24, 36},   NO_RECT,              {288, 300, 188, 216}, {288, 300, 134, 162}, {288, 300, 162, 188},
    {300, 312, 188, 216}, {300, 312, 134, 162}, {300, 312, 162, 188}};
const rect_struct labels_121[13] = {
    {288, 324, 90, 108}, {288, 324, 54, 72}, NO_RECT,            {288, 324, 72, 90}, {288, 324, 36, 54},
    NO_RECT,             NO_RECT,            {288, 324, 90, 108}, {288, 324, 54, 72}, {288, 324, 18, 36},
    {288, 324, 72, 90},  {288, 324, 36, 54}, {288, 324, 0, 18}};
// where type 121 puts its pointer labels, codes 7-12
const float pos_121[6][2] = {{-56, 44}, {-56, 44}, {-52, -48}, {56, 44}, {56, 44}, {-52, -58}};

// Codes 0-2 are NAV 1 as VOR, localizer and NDB, 3-5 the same for NAV 2, 6 the GPS, 7-9 the first
// bearing pointer and 10-12 the second. The caller passes -1 for no label. Types 119 and 583 share
// labels_119.
void plot_label(int type, int code, float x, float y)
{
    if (code < 0 || code > 12) return;
    const rect_struct* tab = type == 120 ? labels_120 : (type == 121 ? labels_121 : labels_119);
    const rect_struct& r = tab[code];
    if (r.s2 <= r.s1) return;
    // Type 121 ignores the caller's position for pointer labels, which is why update_HSI passes 0,
    // 0 for them.
    if (type == 121 && code >= 7) {
        x = pos_121[code - 7][0];
        y = pos_121[code - 7][1];
    }
    plot_ins_cutout(r.s1, r.s2, r.t1, r.t2, x, y);
}

// 0 VOR, 1 localizer, 2 NDB, -1 anything else
int label_kind(int nav_type)
{
    switch (nav_type) {
    case 3: return 0;
    case 4:
    case 5: return 1;
    case 2: return 2;
    default: return -1;
    }
}

// A bearing pointer's radio from its selector (0 ADF, 2 VOR, anything else off), or -1.
int pointer_radio(int sel, int vor, int adf)
{
    // A radio of type 0 also gives -1, so the caller needs one test for both a pointer switched
    // off and a radio with nothing to point at.
    const int r = sel == 2 ? vor : (sel == 0 ? adf : -1);
    return r >= 0 && nav.type[r] != 0 ? r : -1;
}

// A DME distance on a three-position readout has no hundreds cell.
float dme3(float nm) { return fltlim(nm, -99.9f, 99.9f); }

}  // namespace

int HSI_source(int type)
{
    // The fixed types answer before nav.HSIsel is looked at; 116-118 and the glass types fall
    // through to the selector.
    if (type >= 110 && type <= 112) return 0;
    if (type >= 113 && type <= 115) return 1;
    hsi_kind k;
    if (!hsi_kind_of(type, &k)) return -1;
    return HSI_nav_source();
}

// The GPS is index 4 in the nav arrays because 2 and 3 are the radios the bearing pointers use as
// ADF. The result indexes those arrays directly.
int HSI_nav_source()
{
    switch (nav.HSIsel) {
    case 1: return 1;
    case 2: return 4;
    default: return 0;
    }
}

float HSI_track(float psi, float track_mag, float v_msc)
{
    // Heading 350, track 10 and 0.5 m/s: the difference -340 wraps to 20, half of it is added, and
    // the result is 360. Wrapping the difference first keeps the marker from swinging the long way
    // round through south.
    const float k = fltlim(v_msc, 0.0f, 1.0f);
    return psi + fltwrap(track_mag - psi, -180.0f, 180.0f) * k;
}

// Draws back to front: card, moving elements, digits and labels, then the cover and glide slope,
// whose order differs between glass and electromechanical types. Nothing is kept between calls.
void update_HSI()
{
    const int type = ins_type;
    hsi_kind kd;
    if (!hsi_kind_of(type, &kd)) {
        MACIBM_alert(0, "Bad HSI type!", ins_row(type), "", "", ALERT_FATAL);
        return;
    }
    const int w = HSI_source(type);
    const int sn = kd.sn;
    const bool glass = kd.glass != 0;
    const bool powered = set.avionics != 0 && tot_volt_avail() > 0.1f;
    // A glass type without power leaves its slot undrawn. The electromechanical ones go on with
    // the card turning, but with the course bar centred and no digits.
    if (glass && !powered) return;

    const bool arc = set.HSI_is_arc != 0;
    const bool rose2 = kd.two_mode && !arc;   // a two-mode type in full-rose mode
    float os_x = 0.0f, os_y = 0.0f;
    // The centre of the card comes from the type's spec entry, loaded by init_cus_specs: the first
    // pair for the rose, the second for the arc. Electromechanical cards stay centred on 0, 0.
    if (glass) {
        os_x = arc ? cus_dat_3[type] : cus_dat_1[type];
        os_y = arc ? cus_dat_4[type] : cus_dat_2[type];
    }
    // Two-mode sheets hold the arc elements first and the rose elements 12 further on: the heading
    // bug is 8 in arc and 20 in rose. The wind arrow, 7, is shared and takes no offset.
    const int b = rose2 ? 12 : 0;
    const int var_val = kd.two_mode ? (rose2 ? 1 : 0) : 0;
    const float var_num = kd.two_mode ? 2.0f : 1.0f;
    const int lit = glass ? 1 : 0;

    // Layer 3 holds the arc and rose covers side by side, so half its visible width is one
    // instrument. The box clips the moving elements until OGL_scissors_end below; that call has
    // the same condition, and a return between the two would leave clipping on.
    if (kd.two_mode && !pan_acting) {
        const int t3 = PAN_layer_tex(3, ins_index);
        const float W = ren.tex_dx_vis[t3] * 0.5f, H = ren.tex_dy_vis[t3];
        OGL_scissors(-W / 2.0f * ins_size, -H / 2.0f * ins_size, W * ins_size, H * ins_size);
    }

    const float psi = flt[0].psi_ind_mag[1];
    plot_ins_overlay(os_x, os_y, -psi, var_val, var_num, lit, 1, 1);

    const float trk = HSI_track(psi, flt[0].h_path + env.mag_var, flt[0].V_msc);
    // Both directions are true, so no magnetic variation enters, unlike the track above. Below 1
    // m/s of airspeed the angle fades to a steady 180. Wind 270 on heading 240 gives 30 + 180 =
    // 210.
    const float wind_ang = (atm.wind_dir_true - flt[0].psi) * fltlim(flt[0].AV_msc, 0.0f, 1.0f) + 180.0f;
    const float bug_ang = nav.hdg_hold_mag - psi;
    const float trk_ang = trk - psi;
    const float theta = nav.OBS_mag[w] - psi;
    const float th_r = theta * con.degtorad;
    const float hdef = powered ? nav.hdef_dot[w] * (glass ? 15.0f : 10.0f) : 0.0f;
    const float vdef = powered ? nav.vdef_dot[w] * (glass ? 10.0f : 6.0f) : 0.0f;
    // Moves the bar sideways to the course pointer. Two dots on glass are 30 pixels: with theta 0
    // the bar goes to x + 30, with theta 90 to y - 30.
    const float bar_x = os_x + hdef * cosf(th_r), bar_y = os_y - hdef * sinf(th_r);
    const float sn_f = (float)sn;

    int p1 = -1, p2 = -1;
    if (glass) {
        // The GPS counts as valid whatever its type entry. An invalid source keeps its course
        // pointer but loses the bar and the two ntf markers.
        const bool valid = w == 4 || nav.type[w] != 0;
        plot_ins_overlay(os_x, os_y, theta, b + 0, sn_f, 1, 1, 2);
        if (valid) plot_ins_overlay(bar_x, bar_y, theta, b + 1, sn_f, 1, 1, 2);
        plot_ins_overlay(os_x, os_y, theta + 90.0f, b + 2, sn_f, 1, 1, 2);
        if (type == 583) {
            // The vertical deviation bar of type 583: the course bar's element turned 90 degrees
            // and shifted along the course axis, at right angles to the lateral shift.
            if (w != 4 && nav.type[w] == 4)
                plot_ins_overlay(os_x - vdef * sinf(th_r), os_y - vdef * cosf(th_r), theta + 90.0f, b + 1, sn_f, 1, 1, 2);
            plot_ins_overlay(os_x, os_y, theta, b + 2, sn_f, 1, 1, 2);
        }
        if (valid && nav.ntf[w] == 1) plot_ins_overlay(os_x, os_y, theta, b + 3, sn_f, 1, 1, 2);
        if (valid && nav.ntf[w] == 2) plot_ins_overlay(os_x, os_y, theta, b + 4, sn_f, 1, 1, 2);
        plot_ins_overlay(os_x, os_y, bug_ang, b + 8, sn_f, 1, 1, 2);
        if (kd.two_mode) plot_ins_overlay(os_x, os_y, trk_ang, b + 11, sn_f, 1, 1, 2);
        p1 = pointer_radio(nav.EFIS_1_sel, 0, 2);
        p2 = pointer_radio(nav.EFIS_2_sel, 1, 3);
        if (p1 >= 0) plot_ins_overlay(os_x, os_y, nav.rel_bearing[p1], b + 5, sn_f, 1, 1, 2);
        if (p2 >= 0) plot_ins_overlay(os_x, os_y, nav.rel_bearing[p2], b + 6, sn_f, 1, 1, 2);

        int prim = -1;
        // The GPS has to be tested first: 3 * w would be 12 for it and run into the pointer codes.
        // NAV 2 on a localizer gives 3 * 1 + 1 = 4.
        if (w == 4) prim = 6;
        else if (label_kind(nav.type[w]) >= 0) prim = 3 * w + label_kind(nav.type[w]);
        const int l1 = p1 >= 0 && label_kind(nav.type[p1]) >= 0 ? 7 + label_kind(nav.type[p1]) : -1;
        const int l2 = p2 >= 0 && label_kind(nav.type[p2]) >= 0 ? 10 + label_kind(nav.type[p2]) : -1;

        const float wind_kt = atm.wind_spd_msc * con.msctokts;
        const float dme_w = nav.dme_dist_nm[w];
        switch (type) {
        case 119:
            plot_ins_overlay(-60, 50, wind_ang, 7, sn_f, 0, 1, 2);
            NUM_plot_number(-48, 59, wrap360(nav.OBS_mag[w]), 3, 0, 12);
            NUM_plot_number(-54, 51, wind_kt, 2, 0, 6);
            NUM_plot_number(28, 59, dme_w, 4, 1, 8);
            NUM_plot_number(38, 51, nav.dme_sped[w], 3, 0, 3);
            NUM_plot_number(47, -45, nav.hdg_hold_mag, 3, 0, 0);
            plot_label(type, prim, -65, 0);
            plot_label(type, l1, -35, -60);
            plot_label(type, l2, 35, -60);
            break;
        case 120:
            plot_ins_overlay(60, 44, wind_ang, 7, sn_f, 0, 1, 2);
            NUM_plot_number(54, 56, wind_kt, 2, 0, 3);
            NUM_plot_number(-65, 50, dme3(dme_w), 3, 1, 5);
            NUM_plot_number(48, -54, wrap360(trk), 3, 0, 0);
            plot_label(type, prim, -55, -55);
            plot_label(type, l1, -60, 20);
            plot_label(type, l2, -60, -20);
            break;
        case 121:
            plot_ins_overlay(-60, -20, wind_ang, 7, sn_f, 0, 1, 2);
            NUM_plot_number(-65, -30, wind_kt, 2, 0, 0);
            NUM_plot_number(-7, 58, psi, 3, 0, 2);
            if (p1 >= 0) NUM_plot_number(-65, 60, dme3(nav.dme_dist_nm[p1]), 3, 1, 5);
            if (p2 >= 0) NUM_plot_number(46, 60, dme3(nav.dme_dist_nm[p2]), 3, 1, 5);
            if (arc && nav.type[w] == 3) {
                if (nav.ntf[w] == 1) plot_ins_cutout(288, 324, 198, 216, -30, 30);
                if (nav.ntf[w] == 2) plot_ins_cutout(288, 324, 180, 198, -30, 30);
            }
            plot_label(type, prim, 60, -58);
            plot_label(type, l1, 0, 0);
            plot_label(type, l2, 0, 0);
            break;
        default:   // 583
            NUM_plot_number(-7, 66, psi, 3, 0, 15);
            // Distance and speed appear only with a DME. On GPS the speed is the aircraft's own,
            // converted to knots, not the radio's closing figure.
            if (nav.has_dme[w]) {
                NUM_plot_number(-60, 60, dme3(dme_w), 3, 1, 3);
                NUM_plot_number(35, 60, w == 4 ? flt[0].V_msc * con.msctokts : nav.dme_sped[w], 3, 0, 9);
            }
            NUM_plot_number(-50, 50, wrap360(nav.OBS_mag[w]), 3, 0, 6);
            NUM_plot_number(45, 50, nav.hdg_hold_mag, 3, 0, 12);
            if (p1 >= 0) {
                NUM_plot_number(-65, -54, dme3(nav.dme_dist_nm[p1]), 3, 1, 0);
                NUM_plot_number(-59, -62, wrap360(nav.rel_bearing[p1] + psi), 3, 0, 0);
            }
            if (p2 >= 0) {
                NUM_plot_number(46, -54, dme3(nav.dme_dist_nm[p2]), 3, 1, 0);
                NUM_plot_number(46, -62, wrap360(nav.rel_bearing[p2] + psi), 3, 0, 0);
            }
            plot_label(type, prim, -65, 30);
            plot_label(type, l1, -55, -46);
            plot_label(type, l2, 55, -46);
            break;
        }
        // Clipping ends before the cover is drawn, so the cover and the glide slope after it are
        // not cut.
        if (kd.two_mode && !pan_acting) OGL_scissors_end();
        plot_ins_overlay(0, 0, 0, var_val, var_num, 1, 1, 3);
    } else {
        // Element 0 of 5 is as wide as two of the ten cells used below, so the course pointer
        // takes cells 0 and 1 and the bar starts at 2.
        plot_ins_overlay(0, 0, theta, 0, 5, 0, 1, 2);
        plot_ins_overlay(bar_x, bar_y, theta, 2, 10, 0, 1, 2);
        if (nav.ntf[w] == 1) plot_ins_overlay(0, 0, theta, 3, 10, 0, 1, 2);
        if (nav.ntf[w] == 2) plot_ins_overlay(0, 0, theta, 4, 10, 0, 1, 2);
        plot_ins_overlay(0, 0, bug_ang, 5, 10, 0, 1, 2);
    }

    // Glide slope: 10 pixels a dot whatever the power or the scale.
    const bool gs = nav.type[w] == 4;
    const float gs_y = -10.0f * nav.vdef_dot[w];
    float px = 64.0f, fx = 64.0f;
    bool left = false, right = true, flag = !gs;
    int pc = 8, fc = 9;
    if (!glass) {
        left = true;
        right = kd.art != ART_BC;
        if (kd.art == ART_GA) fx = 62.0f;
    } else {
        pc = b + 9;
        fc = b + 10;
        if (type == 119 || type == 583) px = 56.0f;
        if (type == 120) fx = 60.0f;
        // On 120 and 121 this element accompanies the glide-slope pointer; on the other types it
        // appears when there is no glide slope.
        if (type == 120 || type == 121) flag = gs;
    }
    if (left) {
        if (gs) plot_ins_overlay(-px, gs_y, 0, pc, sn_f, lit, 1, 2);
        if (flag) plot_ins_overlay(-fx, 0, 0, fc, sn_f, lit, 1, 2);
    }
    if (right) {
        // The left pointer turned 180 degrees, so it faces the scale from the other side; both use
        // the same height.
        if (gs) plot_ins_overlay(px, gs_y, 180, pc, sn_f, lit, 1, 2);
        if (flag) plot_ins_overlay(fx, 0, 0, fc, sn_f, lit, 1, 2);
    }
    // Glass types drew their cover already and have no knobs here.
    if (glass) return;

    plot_ins_overlay(0, 0, 0, 0, 1, 0, 1, 3);
    float lx1 = 0, lx2 = 0, ly = 0;
    if (type == 116) lx1 = -54, lx2 = -54, ly = 54;
    if (type == 117) lx1 = -57, lx2 = -57, ly = 42;
    if (type == 118) lx1 = 60, lx2 = -60, ly = 53;
    // The source markers are for NAV 1 and NAV 2 only; on GPS neither is drawn. Types 110-115 plot
    // them at 0, 0.
    if (w == 0) plot_ins_overlay(lx1, ly, 0, 6, 10, 0, 0, 2);
    if (w == 1) plot_ins_overlay(lx2, ly, 0, 7, 10, 0, 0, 2);
    if (powered && kd.art != ART_GA) {
        const float dx = kd.art == ART_BC ? 39.0f : 49.0f, dy = kd.art == ART_BC ? 65.0f : 77.0f;
        // The limit of 99 keeps the distance within a readout that has no hundreds cell.
        if (nav.has_dme[w]) NUM_plot_number(-dx - 8.0f, dy, fltlim(nav.dme_dist_nm[w], 0.0f, 99.0f), 3, 1, 0);
        NUM_plot_number(dx - 8.0f, dy, wrap360(nav.OBS_mag[w]), 3, 0, 0);
    }
    const float xk = kd.art == ART_BC ? 55.0f : -55.0f;
    const float yk = kd.art == ART_GA ? -59.0f : (kd.art == ART_BC ? -57.0f : -67.0f);
    // Any source but NAV 1 gets knob 43, the GPS included. ART_BC has the two knobs on swapped
    // sides, through the sign of xk. No test of pan_acting here, so the knobs run in the acting
    // pass too.
    update_rhe(xk, yk, w == 0 ? 42 : 43);
    update_rhe(-xk, yk, 478);
}
