// The legacy engine gauges, round airspeed and Mach dials and the round vertical-speed
// dial: the ECAM quantity label, the airspeed legend, the scale, then needles, drums,
// numbers and tape bars.
#include <cmath>
#include <cstring>
#include <vector>

#include "aircraft/acf_parts.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/panel_font.h"
#include "graphics2d/panel_number.h"
#include "panel/gauges/dial_laws.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/gauge_scale.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"

namespace {

bool in(int t, int lo, int hi) { return t >= lo && t <= hi; }

float a_of_v(int type, float vel)
{
    const asi_law* law = in(type, 74, 79) ? asi_law_of(type) : nullptr;
    if (!law) {
        MACIBM_alert(0, "Bad OLD_a_of_v ins_type!", "", "", "", ALERT_FATAL);
        return 0.0f;
    }
    return asi_to_ang(*law, vel);
}

const char* ecam_label(int type)
{
    switch (type) {
    case 294: case 308: case 461: case 463: return "RPM";
    case 295: case 309: return "N1";
    case 296: case 310: return "MPR";
    case 297: case 311: return "EPR";
    case 298: case 312: return "TRQ";
    case 299: case 313: return "FF";
    default: return nullptr;
    }
}

void airspeed_needles(const old_gauge_struct& g, float dx, float dy)
{
    const veh_struct& v = veh[0];
    const int type = g.type;
    const float vel = flt[0].v_ind_kts * g.k;
    const float vne = v.Vne_kts * g.k;
    const float at_mmo = fltlim(v.Mmo * con.lcl_a * std::sqrt(con.lcl_sig) * con.msctokts * g.k, 0.0f, vne > 0.0f ? vne : 0.0f);
    float ang, bar;
    if (in(type, 80, 86)) {
        ang = OLD_gauge_ang(g, type == 86 ? flt[0].Mach : vel, 1);
        bar = OLD_gauge_ang(g, type == 86 ? v.Mmo : at_mmo, 1);
    } else {
        ang = a_of_v(type, vel);
        bar = a_of_v(type, at_mmo);
    }
    if (old_drum_struct d; OLD_gauge_drum(g, dx, dy, &d)) OLD_plot_solid_tape_group(d.x, d.y, vel, d.dig);
    if (v.Mmo > 0.0f) OLD_plot_INS_needle(dx, dy, bar, 2);
    OLD_plot_INS_needle(dx, dy, ang, in(type, 76, 79) || in(type, 82, 85) ? 1 : 0);
}

void engine_needles(const old_gauge_struct& g, float dx, float dy)
{
    const veh_struct& v = veh[0];
    const int type = g.type;
    const float s = g.size;
    const float ang = OLD_gauge_ang(g, g.value, 1);
    const bool tape = in(type, 308, 314) || type == 463, drum = in(type, 301, 307) || type == 462;
    if (old_drum_struct d; OLD_gauge_drum(g, dx, dy, &d)) OLD_plot_solid_tape_group(d.x, d.y, g.value * g.dig_mult, d.dig);
    if ((in(type, 315, 321) || type == 464) && tot_volt_avail() > 0.1f)
        OLD_OGL_number(g.color, dx - 3.0f * g.dig * s + 3.0f, dy - 4.0f * s, g.value, g.dig, g.dec, 1, 115);
    if (in(type, 294, 300) || type == 461) OLD_plot_INS_needle(dx, dy, ang, g.is_ecam ? 39 : 53);
    if (drum) OLD_plot_INS_needle(dx, dy, ang, 54);
    if (tape) {
        constexpr float S = OLD_BAR_S / 512.0f, T = OLD_BAR_T / 512.0f;
        const float x1 = (dx - 2) * s, x2 = (dx + 2) * s, y1 = dy * s + g.lo_ang, y2 = dy * s + ang;
        OGL_2dquad(near_tex(), 45, 1.0f, x1, y1, S, T, x1, y2, S, T, x2, y2, S, T, x2, y1, S, T, 1, 5);
    }
    if (type == 322) {
        OLD_plot_INS_needle(dx, dy, ang, 53);
        const int n = intlim(v.num_engines, 0, 8);
        const float r = v.prop_gear_rat[g.en] > 0.0f ? v.prop_gear_rat[g.en] : 1.0f;
        for (int e = 0; e < n; e++) OLD_plot_INS_needle(dx, dy, OLD_gauge_ang(g, flt[0].ENGN_tacrad[e] * con.rsctorpm / r, 1), 53);
    } else if (type == 323) {
        OLD_plot_INS_needle(dx, dy, ang, 54);
        old_gauge_struct point = g;
        const int n = intlim(v.num_thrustpoints, 0, 8);
        for (int i = 0; i < n; i++) {
            if (!have_this_part(0, i, 6) || (v.prop_type[i] != 3 && v.prop_type[i] != 7)) continue;
            // always point 1's revolutions, ten times over, as the dial has always read them
            point.en = i;
            OLD_plot_INS_needle(dx, dy, OLD_gauge_ang(point, flt[0].POINT_tac_rad[1] * con.rsctorpm * 10.0f, 1), 53);
        }
    }
}

// A scale is laid out again only when its gauge changes: the dome renders of a frame and
// the frames of a steady panel draw the same one. Main thread only.
struct kept_scale {
    old_gauge_struct in;   // the gauge as laid out, its value left out
    float lo_val;          // the low end the layout rounded
    old_scale_struct scale;
};

const old_scale_struct& scale_of(old_gauge_struct& g)
{
    constexpr size_t KEPT = 32;   // a panel and an ECAM page of eight engines
    static std::vector<kept_scale> kept;
    static size_t next = 0;
    old_gauge_struct key = g;   // compared bytewise: every member is 4 bytes, no padding
    key.value = 0;
    for (const kept_scale& k : kept)
        if (std::memcmp(&k.in, &key, sizeof key) == 0) {
            g.lo_val = k.lo_val;
            return k.scale;
        }
    kept_scale& k = kept.size() < KEPT ? kept.emplace_back() : kept[next++ % KEPT];
    k.in = key;
    OLD_scale_layout(g, &k.scale);
    k.lo_val = g.lo_val;
    return k.scale;
}

}  // namespace

float OLD_a_of_v(float vel) { return a_of_v(ins_type, vel); }

void OLD_update_eng_asi(int type, float dx, float dy, int en, int ec_type)
{
    if (pan_acting) return;   // the family only draws
    if (en < 0 || en > 7 || !(ins_size > 0.0f)) return;
    old_gauge_struct g;
    if (!OLD_gauge_setup(type, dx, dy, en, ec_type, &g)) {
        MACIBM_alert(0, "Bad OLD_update_eng_asi argument!", "", "", "", ALERT_FATAL);
        return;
    }
    const float s = g.size;
    if (g.is_ecam && g.draw_scale)
        if (const char* l = ecam_label(type)) {
            const float x = dx - (l[2] ? 9.0f : 6.0f), y = dy - (g.is_round ? 20.0f : 49.0f) * s;
            OLD_OGL_string(45, x, y, l, 9999, 110);
        }
    if (g.is_asi && g.is_round && type != 86) {
        constexpr float P = 1.0f / 512.0f;
        const float t = veh[0].asi_is_kts ? OLD_LEGEND_KTS_T : OLD_LEGEND_MPH_T;
        const float s1 = OLD_LEGEND_S1 * P, s2 = OLD_LEGEND_S2 * P, t1 = (t - 4) * P, t2 = (t + 4) * P;
        OGL_2dquad(lin_tex(), 0, 1.0f, -10, 21, s1, t1, -10, 29, s1, t2, 10, 29, s2, t2, 10, 21, s2, t1, 1, 5);
    }
    // A scale printed in the panel picture comes from the same layout: its rounded low
    // end holds for the needles either way, so they read the face they turn over.
    if (g.has_scale) {
        const old_scale_struct& scale = scale_of(g);
        if (g.draw_scale) OLD_scale_emit(g, scale);
    }
    if (g.is_asi) airspeed_needles(g, dx, dy);
    else if (g.is_vvi) OLD_plot_INS_needle(dx, dy, OLD_gauge_ang(g, g.value, 1), 11);
    else engine_needles(g, dx, dy);
}
