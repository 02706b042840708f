// The legacy heading instruments: the directional gyros and HSIs with their knobs, the
// glass and embedded heading displays, the heading-bug knob, and the magnetic compass
// (its card strip lagging on the dip and acceleration errors behind its window).
#include <cmath>

#include "graphics2d/draw2d.h"
#include "graphics2d/panel_number.h"
#include "panel/gauges/compass_law.h"
#include "panel/gauges/knobs.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "panel/legacy/sheet_parts.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

namespace {

constexpr int SLOTS = 300;

float compass = 0.0f;   // the card's heading, shared by every compass slot
unsigned compass_frame = 0;
bool compass_stepped = false;

struct hsi_form {
    int glass, vac_ele, w, kind;   // w: the radio, 2 for the selector's
};

hsi_form form_of(int type)
{
    if (type == 109 || type == 479) return {0, 0, 0, 2};
    if (type >= 110 && type <= 112) return {0, 1, 0, 2};
    if (type >= 113 && type <= 115) return {0, 1, 1, 2};
    if (type >= 116 && type <= 118) return {0, 1, 2, 2};
    if ((type >= 185 && type <= 187) || (type >= 371 && type <= 373)) return {1, 1, 2, 4};
    if (type == 188) return {1, 1, 0, 2};
    return {1, 1, 2, 2};   // 119-121, 167-169, 191
}

// The selector's radio: GPS is radio 4, and a source out of range reads NAV 1.
int radio_of(int w)
{
    if (w != 2) return w;
    const int sel = nav.HSIsel;
    return sel == 2 ? 4 : sel == 1 ? 1 : 0;
}

// A value lost to NaN or infinity leaves what it drives where it last stood.
float held(float& keep, float v)
{
    if (std::isfinite(v)) keep = v;
    return keep;
}

float wrap180(float a) { return fltwrap(a, -180.0f, 180.0f); }

// One knob step: a degree a click, 30 a second held.
float knob(float cx, float cy) { return OLD_knob_step(cx, cy, 1.0f, 30.0f); }

struct shown_struct {
    float h = 0, bug = 0, obs = 0;
};
shown_struct shown[SLOTS];

void heading_tape(const shown_struct& s)
{
    OLD_plot_solid_tape(2, 0, 0, fltwrap(s.h, 0.0f, 360.0f));
    const float at[2] = {s.bug, s.obs};
    const int kinds[2] = {22, 49};
    for (int k = 0; k < 2; k++) {
        const float x = -1.2f * wrap180(s.h - at[k]);
        if (std::fabs(x) <= 49.0f) OLD_plot_INS_needle(x, -10, 0, kinds[k]);
    }
    if (!pan_acting) OLD_OGL_number(45, -9, 15, fltwrap(s.h, 0.0f, 360.0f), 3, 0, 0, 110);
}

}  // namespace

void OLD_update_DG_HSI()
{
    const int type = ins_type;
    const hsi_form f = form_of(type);
    const int w = radio_of(f.w);
    shown_struct& s = shown[intlim(ins_index, 0, SLOTS - 1)];
    const float h = held(s.h, flt[0].psi_ind_mag[f.vac_ele]);
    held(s.bug, nav.hdg_hold_mag);
    held(s.obs, nav.OBS_mag[w]);
    if (f.glass && !OLD_efis_live()) return;
    if (type == 168) {
        mnw.win_y -= 30.0f;
        if (!pan_acting) OGL_scissors(-100, 0, 200, 100);
    }
    if (type == 167) {
        heading_tape(s);
        return;
    }
    const float rad = OLD_plot_DG(h, f.kind, f.glass) / ins_size;
    // unwrapped: sine and cosine place 340 and -20 alike
    const float angle = s.bug - h, a = angle * (float)(M_PI / 180.0);
    OLD_plot_INS_needle(std::sin(a) * (rad - 3.0f), std::cos(a) * (rad - 3.0f), angle, f.glass ? 22 : 21);
    OLD_plot_INS_needle(0, 1.02f * rad, 0, f.glass ? 20 : 19);
    if (!pan_acting) {
        if (type == 168 || type == 169)
            OLD_OGL_number(45, -8 * ins_size, 60 * ins_size, fltwrap(h, 0.0f, 360.0f), 3, 0, 0, 110);
        if (old_hsi_digits_struct d; OLD_hsi_digits(type, &d)) {
            if (nav.has_dme[w]) {
                const float dme = nav.dme_dist_nm[w];
                OLD_OGL_number(45, d.dme_x * ins_size, d.y * ins_size, std::isnan(dme) ? 0.0f : fltlim(dme, 0, 99), 3,
                               1, 0, d.font);
            }
            OLD_OGL_number(45, d.course_x * ins_size, d.y * ins_size, fltwrap(s.obs, 0.0f, 360.0f), 3, 0, 0,
                           d.font);
        }
    }
    if (float dx, dy; !f.glass && OLD_dg_knobs(type, &dx, &dy)) {
        if (type == 109 || type == 479) {
            flt[0].dg_drift[0] = knob_wrap360(flt[0].dg_drift[0] - knob(-dx, dy));
            if (type == 479) return;
        }
        nav.hdg_hold_mag = knob_wrap360(nav.hdg_hold_mag + knob(dx, dy));
        if (type == 109) return;
        nav.OBS_mag[w] = knob_wrap360(nav.OBS_mag[w] + knob(-dx, dy));
    }
    if (type == 168 && !pan_acting) OGL_scissors_end();
    OLD_update_loc_gls(h);
}

void OLD_update_heading_bug() { nav.hdg_hold_mag = knob_wrap360(nav.hdg_hold_mag + knob(0, 0)); }

void OLD_update_compass()
{
    // one step a frame however many slots show the card, and only while acting
    if (pan_acting && !(compass_stepped && compass_frame == pan_frame)) {
        compass_stepped = true;
        compass_frame = pan_frame;
        const float target = compass_swing_deg(flt[0]);
        if (std::isfinite(target)) {
            compass += fltwrap(target - compass, -180.0f, 180.0f) * fltlim(pan_dt, 0.0f, 1.0f);
            compass = fltwrap(compass, 0.0f, 360.0f);
        }
    }
    if (pan_acting) return;
    const old_box_struct w = OLD_compass_window(ins_type);
    OLD_plot_solid_tape(1, (w.x1 + w.x2) * 0.5f, (w.y1 + w.y2) * 0.5f, compass);
    const float k = ins_size, P = 1.0f / 512.0f;
    const float x1 = w.x1 * k, x2 = w.x2 * k, y1 = w.y1 * k, y2 = w.y2 * k;
    OGL_2dquad(474, 15, 1.0f, x1, y1, 176 * P, 0, x1, y2, 176 * P, 40 * P, x2, y2, 336 * P, 40 * P, x2, y1, 336 * P, 0,
               1, 5);
}
