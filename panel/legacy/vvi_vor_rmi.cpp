// The legacy vertical-speed indicators (the needle dials on their two-segment laws, the
// linear tape, the digital readout and the adaptive dial), the VOR heads with their flags
// and deviation needles, and the ADF and RMI bearing indicators.
#include <cmath>

#include "graphics2d/draw2d.h"
#include "graphics2d/panel_font.h"
#include "graphics2d/panel_number.h"
#include "panel/gauges/dial_laws.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "panel/legacy/sheet_parts.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

namespace {

constexpr int SLOTS = 300;

// The needle dials: the law, the needle kind and the pivot's x in units.
struct old_vvi_dial {
    int type, law_type;   // law_type: the dial law shared with the current panel's dials
    int needle;
    float x;
};
constexpr old_vvi_dial old_vvi_dials[] = {
    {122, 122, 11, 0}, {123, 123, 11, 0}, {124, 124, 13, 0}, {125, 125, 13, 0}, {126, 126, 13, 0},
    {127, 127, 14, 0}, {128, 128, 14, 0}, {129, 129, 14, 0}, {421, 122, 13, 0}, {172, -1, 15, 17},
};
// the EFIS dial keeps its own older law, not the current 172 row
constexpr vvi_scale old_efis_vvi = {172, 1000, 6000, 30, 70, 0.65f, 0};

}  // namespace

bool OLD_efis_live() { return set.avionics && tot_volt_avail() > 0.1f && flt[0].fail_stat[7] != 6; }

float OLD_vvi_dial_deg(int type, float fpm)
{
    const vvi_scale* s = nullptr;
    for (const old_vvi_dial& d : old_vvi_dials)
        if (d.type == type) s = d.law_type < 0 ? &old_efis_vvi : vvi_scale_of(d.law_type);
    if (!s) return 0.0f;
    return fltlim(vvi_law_deg(*s, fpm), -s->full_deg, s->full_deg);
}

void OLD_update_VVI()
{
    const float vvi = flt[0].vvi_ind_fpm;
    const int type = ins_type;
    if (type == 130) {
        OLD_plot_clear_tape(0, 1, -13, 9, 0, 58, -999, vvi / 100.0f, 1, 10, 5, 2, 0, 110);
        return;
    }
    if (type == 181) {
        // the number routine draws in any pass, unlike the part primitives
        if (!pan_acting && OLD_efis_live()) OLD_OGL_number(45, -12, -4, vvi, 4, 0, 1, 110);
        return;
    }
    if (type == 440) {
        OLD_update_eng_asi(440, 0, 0, 0, 0);
        return;
    }
    const old_vvi_dial* dial = nullptr;
    for (const old_vvi_dial& d : old_vvi_dials)
        if (d.type == type) dial = &d;
    if (!dial || (type == 172 && !OLD_efis_live())) return;
    // a reading lost to NaN leaves the needle where it last stood; 0 at load is level flight
    static float shown[SLOTS];
    float& ang = shown[intlim(ins_index, 0, SLOTS - 1)];
    if (!std::isnan(vvi)) ang = OLD_vvi_dial_deg(type, vvi);
    OLD_plot_INS_needle(dial->x, 0, ang + VVI_ZERO_DEG, dial->needle);
}

// ---- VOR heads ----

void OLD_update_VOR_GS(int which)
{
    const int w = which == 1 ? 1 : 0;
    const int type = ins_type;
    static float course[SLOTS];   // a course lost to NaN leaves the card
    float& c = course[intlim(ins_index, 0, SLOTS - 1)];
    if (std::isfinite(nav.OBS_mag[w])) c = nav.OBS_mag[w];
    OLD_plot_DG(c, 1, 0);
    const float k = ins_size;
    if (nav.ntf[w] == 2) OLD_plot_INS_handle(22 * k, -10 * k, 0);
    if (nav.ntf[w] == 1) OLD_plot_INS_handle(22 * k, 10 * k, 1);
    if (nav.ntf[w] == 0) OLD_plot_INS_handle(9 * k, 21 * k, 2 + w);
    if (nav.type[w] != 4) OLD_plot_INS_handle(-18 * k, 8 * k, 4);
    const float h = std::isfinite(nav.hdef_dot[w]) ? nav.hdef_dot[w] : 0.0f;
    const float v = std::isfinite(nav.vdef_dot[w]) ? nav.vdef_dot[w] : 0.0f;
    if (type == 482 || type == 483) {
        // hinged at the dial's edge
        OLD_plot_INS_needle(0, 34, 180 - 18 * h, 48);
        OLD_plot_INS_needle(-34, 0, 90 + 18 * v, 48);
    } else {
        OLD_plot_INS_needle(10.2f * h, -34, 0, 48);
        OLD_plot_INS_needle(-34, -10.2f * v, 90, 48);
    }
    if (type == 480 || type == 481) return;
    // the course knob, served as the course selector of its radio; the loop restores both
    ins_type = w == 0 ? 42 : 43;
    mnw.win_x -= 47 * k;
    mnw.win_y -= 55 * k;
    OLD_update_rhe();
}

// ---- ADF and RMI ----

namespace {

enum { NAV1, NAV2, ADF1, ADF2, GPS, RADIOS };
constexpr int RADIO_OF[RADIOS] = {0, 1, 2, 3, 4};   // nav's receiver of each needle

struct rmi_form {
    int card;            // nav.card_psi_mag's entry
    bool slaved;
    int kind[RADIOS];    // the needle of each radio, -1 not shown
};

rmi_form form_of(int type)
{
    rmi_form f{0, type >= 142, {-1, -1, -1, -1, -1}};
    if (type == 133 || type == 139) f.card = 2;
    if (type == 136) f.card = 3;
    const int g = type >= 142 && type <= 150 ? (type - 142) / 3 : -1;   // the slaved ADF groups
    if (type == 133 || type == 139 || g == 0 || g == 2) f.kind[ADF1] = 16;
    if (type == 136 || type == 139 || g == 1 || g == 2) f.kind[ADF2] = 17;
    if (type >= 151 && type <= 153) {
        // a selector out of range reads NAV 1
        f.kind[nav.RMIsel == 1 ? NAV2 : nav.RMIsel == 2 ? GPS : NAV1] = 16;
    }
    if (type >= 154 && type <= 156) {
        f.kind[nav.RMI_L_adf == 1 ? ADF1 : NAV1] = 16;
        f.kind[nav.RMI_R_adf == 1 ? ADF2 : NAV2] = 17;
    }
    return f;
}

bool inverter_powered()
{
    for (int i = 0, n = intlim(veh[0].num_engines, 0, 8); i < n; i++)
        if (set.inverter[i] && flt[0].fail_stat[122 + i] != 6) return true;
    return false;
}

float vis_def[RADIOS];   // the shown bearings, shared by every slot
unsigned stepped_frame[RADIOS];
bool stepped[RADIOS];

// One lagged step a frame toward the bearing, at most 45 degrees a second, the short way.
void damp(int i)
{
    if (stepped[i] && stepped_frame[i] == pan_frame) return;
    stepped[i] = true;
    stepped_frame[i] = pan_frame;
    const float b = nav.rel_bearing[RADIO_OF[i]];
    if ((i == NAV1 || i == NAV2) && nav.type[RADIO_OF[i]] != 3) return;   // a VOR needle freezes without one
    if (!std::isfinite(b)) return;
    const float d = fltlim(fltwrap(b - vis_def[i], -180.0f, 180.0f), -45.0f, 45.0f);
    vis_def[i] = fltwrap(vis_def[i] + fltlim(pan_dt, 0.0f, 1.0f) * d, 0.0f, 360.0f);
}

struct lever_pos {
    int state;
    float x, y;
};
constexpr lever_pos LEVERS[3][2] = {{{0, -41, -44}, {1, 42, -44}}, {{2, -48, -50}, {3, 54, -50}},
                                    {{4, -54, -52}, {5, 58, -52}}};

void dme_window(int radio, float x, float y)
{
    const float k = ins_size;
    if (!nav.has_dme[radio]) {
        OLD_OGL_string(46, x * k, y * k, "---", 9999, 110);
        return;
    }
    const float nm = nav.dme_dist_nm[radio];
    OLD_OGL_number(45, x * k, y * k, std::isnan(nm) ? 0.0f : fltlim(nm, 0, 99), 3, 1, 0, 114);
}

}  // namespace

float OLD_rmi_bearing(int radio) { return radio >= 0 && radio < RADIOS ? vis_def[radio] : 0.0f; }

void OLD_update_RMI_ADF()
{
    const int type = ins_type;
    const rmi_form f = form_of(type);
    float& card = nav.card_psi_mag[f.card];
    if (pan_acting && f.slaved && inverter_powered() && std::isfinite(flt[0].psi_ind_mag[1]))
        card = flt[0].psi_ind_mag[1];
    static float shown_card[SLOTS];   // a card lost to NaN stays where it stood
    float& c = shown_card[intlim(ins_index, 0, SLOTS - 1)];
    if (std::isfinite(card)) c = card;
    OLD_plot_DG(c, 1, 0);
    for (int i = 0; i < RADIOS; i++) {
        if (f.kind[i] < 0) continue;
        if (pan_acting) damp(i);
        OLD_plot_INS_needle(0, 0, vis_def[i], f.kind[i]);
    }
    if (type < 154 || type > 156) return;
    // the VOR/ADF switches flip after this frame's needles were chosen
    const old_box_struct lb = OLD_rmi_switch(0), rb = OLD_rmi_switch(1);
    const bool left = OLD_but_mouse_region(lb.x1, lb.y1, lb.x2, lb.y2, 0) != 0;
    const bool right = OLD_but_mouse_region(rb.x1, rb.y1, rb.x2, rb.y2, 0) != 0;
    if (pan_acting && left) nav.RMI_L_adf = nav.RMI_L_adf ? 0 : 1;
    if (pan_acting && right) nav.RMI_R_adf = nav.RMI_R_adf ? 0 : 1;
    const lever_pos* lv = LEVERS[type - 154];
    const float k = ins_size;
    if (nav.RMI_L_adf == 1) OLD_plot_INS_handle(lv[0].x * k, lv[0].y * k, lv[0].state);
    if (nav.RMI_R_adf == 1) OLD_plot_INS_handle(lv[1].x * k, lv[1].y * k, lv[1].state);
    if (type == 156 && !pan_acting) {
        dme_window(nav.RMI_L_adf == 1 ? 2 : 0, -56, 62);
        dme_window(nav.RMI_R_adf == 1 ? 3 : 1, 44, 62);
    }
}
