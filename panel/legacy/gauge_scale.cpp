#include "panel/legacy/gauge_scale.h"

#include <GL/gl.h>

#include <cmath>

#include "graphics2d/im_draw.h"
#include "graphics2d/panel_font.h"
#include "panel/gauges/eng_gauges.h"
#include "panel/gauges/fuel_flow.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/text_helpers.h"

namespace {

bool in(int t, int lo, int hi) { return t >= lo && t <= hi; }

// NaN reads lo: a limit from a file or a plug-in may be anything
float held(float v, float lo, float hi) { return v >= lo ? (v <= hi ? v : hi) : lo; }

float round_away(float v) { return v >= 0.0f ? std::floor(v + 0.5f) : std::ceil(v - 0.5f); }
float round_to(float v, float m) { return m > 0.0f ? round_away(v / m) * m : v; }

// Held before any conversion: a value past an int's range is undefined behaviour.
int to_int(float v) { return std::isnan(v) ? 0 : (int)held(v, -1e9f, 1e9f); }

float gear(int e) { const float r = veh[0].prop_gear_rat[e & 7]; return r > 0.0f ? r : 1.0f; }

// The engine quantity of codes 294-321, 0-6: propeller rpm, N1, manifold pressure, EPR,
// torque, fuel flow, ITT; -1 for the rest.
int quantity(int t) { return in(t, 294, 321) ? (t - 294) % 7 : -1; }

void arc(old_scale_struct* s, const old_gauge_struct& g, int color, float r1, float r2, float a1, float a2)
{
    if (s->num_arcs >= OLD_ARCS_MAX || !std::isfinite(a1) || !std::isfinite(a2) || a2 < a1) return;
    old_arc_struct& a = s->arcs[s->num_arcs++];
    a.color = color;
    a.n = 0;
    r1 *= g.size, r2 *= g.size;
    // an end a whole number of steps away is reached, whatever the float rounding
    const int points = (int)std::fmin((a2 - a1) / 0.1f + 1.0001f, (float)OLD_ARC_POINTS_MAX);
    for (int i = 0; i < points; i++) {
        const float ang = a1 + 0.1f * (float)i, sn = std::sin(ang), cs = std::cos(ang);
        a.x[a.n] = g.xc + r1 * sn, a.y[a.n++] = g.yc + r1 * cs;
        a.x[a.n] = g.xc + r2 * sn, a.y[a.n++] = g.yc + r2 * cs;
    }
}

void vspeed_marks(old_scale_struct* s, const old_gauge_struct& g)
{
    const float* v = g.vspeed;   // Vmca, Vso, Vs, Vyse, Vfe, Vno, Vne
    float a[7];
    for (int i = 0; i < 7; i++) a[i] = OLD_gauge_ang(g, v[i] * g.k, 0) * con.degtorad;
    enum { MCA, SO, S, YSE, FE, NO, NE };
    if (v[NO] > 0 && v[NE] > 0) arc(s, g, 2, 49, 52, a[NO], a[NE]);
    if (v[S] > 0 && v[NO] > 0) arc(s, g, 13, 49, 52, a[S], a[NO]);
    if (v[SO] > 0 && v[FE] > 0) arc(s, g, 0, 51, 54, a[SO], a[FE]);
    if (v[NE] > 0) arc(s, g, 1, 49, 54, a[NE] - 0.06f, a[NE] + 0.06f);
    if (v[MCA] > 0) arc(s, g, 1, 49, 54, a[MCA] - 0.06f, a[MCA] + 0.06f);
    if (v[YSE] > 0) arc(s, g, 16, 49, 54, a[YSE] - 0.06f, a[YSE] + 0.06f);
}

void tach_marks(old_scale_struct* s, const old_gauge_struct& g)
{
    const float lo = OLD_gauge_ang(g, g.green_lo, 1) * con.degtorad, hi = OLD_gauge_ang(g, g.green_hi, 1) * con.degtorad;
    const float red = OLD_gauge_ang(g, g.red, 1) * con.degtorad;
    arc(s, g, 13, 19, 22, std::fmin(lo, hi), std::fmax(lo, hi));
    arc(s, g, 1, 16, 22, red - 0.1f, red + 0.1f);
}

void label(old_scale_struct* s, float val, float ax, float ay, bool decimals, float units)
{
    float x = round_away(ax), y = round_away(ay) - 5.0f;
    float shown = val / units;
    if (decimals) shown *= 100.0f;
    shown = std::isnan(shown) ? 0.0f : held(std::fabs(shown), 0.0f, 1e9f);
    // hundredths keep three places, so the point stands after the units: 0.20, not 2.0
    const int digits = shown >= 100.0f || decimals ? 3 : (shown >= 10.0f ? 2 : 1);
    x -= digits == 3 ? 8.0f : (digits == 2 ? 5.0f : 2.0f);
    const int hundreds = to_int((shown + 0.0001f) / 100.0f);
    const float rest = shown - (float)hundreds * 100.0f;
    const int tens = to_int((rest + 0.0001f) / 10.0f);
    const int ones = to_int(rest - (float)tens * 10.0f + 0.0001f);
    const int d[3] = {hundreds, tens, ones};
    // the point on the digits' baseline in a gap of its own after the units: at 5 px a
    // digit there is no room between two digits, and under the units it read 0.20 as 020
    if (decimals) x -= 1.0f;
    for (int k = 3 - digits; k < 3; k++, x += 5.0f) {
        s->glyphs.push_back({x, y, int_to_char(d[k])});
        if (decimals && k == 0) s->glyphs.push_back({x + 4.0f, y, '.'}), x += 2.0f;
    }
    s->labels++;
}

bool whole_multiple(float val, float m)
{
    const float q = val / m;
    return std::fabs(std::trunc(q + (val < 0 ? -0.00001f : 0.00001f)) - q) < 0.00002f;
}

struct ink_box {
    float x1, y1, x2, y2;
};

// Where glyphs [from, to) put ink: the font's digits cover columns 1-4 and rows 2-8 of
// their cell; cells grow with a gauge larger than 1.
ink_box ink_of(const old_gauge_struct& g, const std::vector<old_glyph_struct>& gl, size_t from, size_t to)
{
    const float k = std::fmax(g.size, 1.0f), off = g.font == 116 ? -1.0f : 1.0f;
    ink_box b{1e30f, 1e30f, -1e30f, -1e30f};
    for (size_t i = from; i < to; i++) {
        b.x1 = std::fmin(b.x1, gl[i].x + off + k), b.x2 = std::fmax(b.x2, gl[i].x + off + 5 * k);
        b.y1 = std::fmin(b.y1, gl[i].y + 2 * k), b.y2 = std::fmax(b.y2, gl[i].y + 9 * k);
    }
    return b;
}

bool apart(const ink_box& a, const ink_box& b) { return a.x2 < b.x1 || b.x2 < a.x1 || a.y2 < b.y1 || b.y2 < a.y1; }

// Whole pixels that bring [lo, hi) inside [f1, f2].
float into(float lo, float hi, float f1, float f2)
{
    if (lo < f1) return std::ceil(f1 - lo);
    if (hi > f2) return -std::ceil(hi - f2);
    return 0.0f;
}

// The labels at every multiple of the label interval, from the tick anchors. Each label on
// a round face is moved onto the face when it stands past it (off then set); crowded when
// two neighbours touch.
void place_labels(old_scale_struct* s, const old_gauge_struct& g, float mod, float units, bool decimals, bool* off, bool* crowded)
{
    s->glyphs.clear();
    s->labels = 0;
    *off = *crowded = false;
    // the bezel's outer edge about the scale's radii, as the panel pictures print it
    const float face = (g.is_asi || g.is_vvi ? 68.0f : 33.0f) * g.size;
    ink_box first{}, prev{};
    for (size_t i = 0; i < s->anchors.size(); i++) {
        const old_label_at_struct& a = s->anchors[i];
        if (!(mod == s->modnum ? s->ticks[i].labelled : whole_multiple(a.val, mod))) continue;
        const size_t from = s->glyphs.size();
        label(s, a.val, a.x, a.y, decimals, units);
        ink_box b = ink_of(g, s->glyphs, from, s->glyphs.size());
        if (g.is_round) {
            const float dx = into(b.x1, b.x2, g.xc - face, g.xc + face), dy = into(b.y1, b.y2, g.yc - face, g.yc + face);
            if (dx != 0.0f || dy != 0.0f) {
                *off = true;
                for (size_t k = from; k < s->glyphs.size(); k++) s->glyphs[k].x += dx, s->glyphs[k].y += dy;
                b = {b.x1 + dx, b.y1 + dy, b.x2 + dx, b.y2 + dy};
            }
        }
        if (s->labels == 1) first = b;
        else *crowded |= !apart(prev, b);
        prev = b;
    }
    // a dial's two ends may come round to meet
    if (s->labels > 2 && g.is_round) *crowded |= !apart(first, prev);
}

}  // namespace

bool OLD_gauge_setup(int type, float dx, float dy, int en, int ec_type, old_gauge_struct* gp)
{
    old_gauge_struct& g = *gp;
    g = old_gauge_struct{};
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const int q = quantity(type);
    if (!in(type, 74, 86) && type != 440 && q < 0 && !in(type, 461, 464) && type != 322 && type != 323) return false;
    en &= 7;
    g.type = type, g.en = en;
    g.size = ins_size;
    g.is_asi = in(type, 74, 86);
    g.is_vvi = type == 440;
    g.is_tac = type == 294 || type == 301 || type == 308 || type == 315 || in(type, 461, 464) || type == 322 || type == 323;
    g.is_mach = type == 86;
    g.is_round = g.is_asi || type == 322 || type == 323 || in(type, 294, 307) || type == 461 || type == 462 || g.is_vvi;
    g.is_ecam = ec_type != 0;
    g.draw_scale = g.is_asi ? in(type, 80, 86) : !(in(type, 308, 321) || type == 463 || type == 464);
    if (g.is_ecam) g.draw_scale = ec_type == 1;
    g.has_scale = g.draw_scale;
    if (ren.view_bmp_avail[0] && !g.is_ecam) g.draw_scale = 0;
    g.color = g.is_ecam ? 45 : 0;
    g.font = g.is_asi || g.is_vvi ? 116 : 117;
    g.k = v.asi_is_kts ? 1.0f : con.nm_to_sm;
    g.xc = mnw.win_x + dx * g.size, g.yc = mnw.win_y + dy * g.size;
    const float s = g.size;
    if (g.is_round) g.lo_ang = -135, g.hi_ang = 135;
    else if (g.is_ecam) g.lo_ang = -40 * s, g.hi_ang = 60 * s;
    else g.lo_ang = -48 * s, g.hi_ang = 33 * s;

    const float rpm = con.rsctorpm;
    g.dig = 4, g.dec = 0, g.dig_mult = 1;
    const bool engine_rpm = in(type, 461, 464) || type == 322 || type == 323;
    if (q == 0 || engine_rpm) {
        g.cus_sel = 4;
        g.hi_val = (q == 0 ? v.RSC_redline_PROP : v.RSC_redline_ENGN) * rpm * 1.2f;
        if (q == 0 && v.prop_type[en] == 5) g.hi_val *= gear(0) / gear(en);
        g.value = (q == 0 || type == 322 ? f.POINT_tac_rad[en] : f.ENGN_tacrad[en]) * rpm;
        g.green_lo = (q == 0 ? v.RSC_mingreen_PROP : v.RSC_mingreen_ENGN) * rpm;
        g.green_hi = (q == 0 ? v.RSC_maxgreen_PROP : v.RSC_maxgreen_ENGN) * rpm;
        g.red = (q == 0 ? v.RSC_redline_PROP : v.RSC_redline_ENGN) * rpm;
    } else if (q == 1) {
        g.cus_sel = 5, g.hi_val = 100, g.value = f.ENGN_N1_[en], g.dig = 3;
    } else if (q == 2) {
        g.cus_sel = 7, g.hi_val = v.MP_max, g.value = f.ENGN_MPR[en], g.dig = 3, g.dec = 1, g.dig_mult = 10;
    } else if (q == 3) {
        g.cus_sel = 8, g.lo_val = 1, g.value = f.ENGN_EPR[en], g.dig = 3, g.dec = 2, g.dig_mult = 10;
        const float hi = v.thrust_max / v.face_jet / con.sl_P_pas + 1.0f;
        g.hi_val = v.face_jet > 0.0f && std::isfinite(hi) ? hi : 2.0f;
    } else if (q == 4) {
        g.cus_sel = 9, g.hi_val = 100, g.dig = 3;
        g.value = f.ENGN_TRQ_nm[en] / (v.trq_max_eng > 1.0f ? v.trq_max_eng : 1.0f) * 100.0f;
    } else if (q == 5) {
        g.cus_sel = 10, g.hi_val = ret_ff_max_kgs(en) * con.kgstolbs * 3600.0f;
        g.value = f.ENGN_FF_kgs[en] * con.kgstolbs * 3600.0f;
    } else if (q == 6) {
        g.cus_sel = 11, g.hi_val = v.max_ITT_C, g.value = f.ENGN_ITT_cel[en];
    } else if (type == 86) {
        const float mmo = std::isfinite(v.Mmo) ? v.Mmo : 0.0f;
        g.cus_sel = 1, g.hi_val = round_away((mmo + 0.1f) / 0.1f) * 0.1f, g.lo_ang = 0, g.hi_ang = 330;
        g.value = f.Mach;
    } else if (type == 440) {
        g.cus_sel = 2, g.lo_val = -1000, g.hi_val = 1000, g.lo_ang = 110, g.hi_ang = 440, g.value = f.vvi_ind_fpm;
    } else {
        g.value = f.v_ind_kts * g.k;
        if (in(type, 80, 85)) {
            g.cus_sel = 0, g.lo_ang = 0, g.hi_ang = 330;
            g.lo_val = v.vect_EQ ? 0.0f : held(round_to(v.Vso_kts * g.k - 20.0f, 10.0f), 0, 9999);
            g.hi_val = held(round_to(v.Vne_kts * g.k + 20.0f, 10.0f), 0, 9999);
        }
    }
    const float vs[7] = {v.Vmca_kts, v.Vso_kts, v.Vs_kts, v.Vyse_kts, v.Vfe_kts, v.Vno_kts, v.Vne_kts};
    for (int i = 0; i < 7; i++) g.vspeed[i] = vs[i];

    if (g.cus_sel >= 0) {
        const int c = g.cus_sel;
        g.use = v.cus_rnd_use[c], g.non_lin = v.cus_non_lin[c], g.mirror = v.cus_rnd_mirror[c];
        g.cus_lo = v.cus_rnd_lo_val[c], g.cus_hi = v.cus_rnd_hi_val[c], g.cus_doub = v.cus_doub_val[c];
        if (g.use) {
            const float k = g.is_round ? 1.0f : s;
            g.lo_val = g.cus_lo, g.hi_val = g.cus_hi;
            g.lo_ang = v.cus_rnd_lo_ang[c] * k, g.hi_ang = v.cus_rnd_hi_ang[c] * k;
        }
    }
    if (g.hi_val < g.lo_val + 1.0f) g.hi_val = g.lo_val + 1.0f;
    return true;
}

bool OLD_gauge_drum(const old_gauge_struct& g, float dx, float dy, old_drum_struct* d)
{
    const int t = g.type;
    if (t == 77 || t == 79 || t == 81 || t == 83 || t == 85) *d = {dx - 10, dy - 21, 3};
    else if (in(t, 301, 307) || t == 462) *d = {dx - 3.0f * g.dig, dy - 22, g.dig};
    else if ((in(t, 308, 314) || t == 463) && !g.is_ecam) *d = {dx - 3.0f * g.dig, dy + 43, g.dig};
    else return false;
    return true;
}

float OLD_gauge_ang(const old_gauge_struct& g, float x, int mirrored)
{
    float a;
    if (!std::isfinite(x)) {
        a = g.lo_ang;
    } else if (g.cus_sel >= 0 && g.use && g.non_lin) {
        const float lo = g.cus_lo, hi = g.cus_hi, d = g.cus_doub;
        const float den = (d - lo) + (hi - d) * 0.5f;
        if (den == 0.0f || !std::isfinite(den)) {
            a = (g.lo_ang + g.hi_ang) * 0.5f;
        } else {
            const float k = (g.hi_ang - g.lo_ang) / den;
            a = x < d ? g.lo_ang + (x - lo) * k : g.lo_ang + (d - lo) * k + (x - d) * k * 0.5f;
            a = fltlim(a, g.lo_ang, g.hi_ang);
        }
    } else {
        a = interp(g.lo_val, g.lo_ang, g.hi_val, g.hi_ang, x);
    }
    if (mirrored && g.is_round && g.cus_sel >= 0 && g.mirror && (g.en & 1)) a = 360.0f - a;
    return a;
}

void OLD_scale_layout(old_gauge_struct& g, old_scale_struct* s)
{
    s->ticks.clear();
    s->glyphs.clear();
    s->labels = 0;
    s->num_arcs = 0;
    s->step = s->modnum = s->units = 0;
    if (!std::isfinite(g.lo_val) || !std::isfinite(g.hi_val) || !std::isfinite(g.lo_ang) || !std::isfinite(g.hi_ang) ||
        !(g.size > 0.0f))
        return;

    // the labels never cover more than one turn
    const int lo_ang_lab = to_int(g.lo_ang);
    const int hi_ang_lab = intlim(to_int(g.hi_ang), lo_ang_lab, to_int(g.lo_ang + 360.0f));
    // multiplied before dividing: the high end's value comes back whole to be truncated
    auto inverse = [&](float a) {
        if (g.lo_ang == g.hi_ang) return (g.lo_val + g.hi_val) * 0.5f;
        const double v = g.lo_val + ((double)g.hi_val - g.lo_val) * ((double)a - g.lo_ang) / ((double)g.hi_ang - g.lo_ang);
        return (float)std::fmax(std::fmin(v, std::fmax(g.lo_val, g.hi_val)), std::fmin(g.lo_val, g.hi_val));
    };
    float lo_val_lab = (float)to_int(inverse((float)lo_ang_lab));
    const int hi_val_lab = to_int(inverse((float)hi_ang_lab));
    double range = (double)hi_val_lab - (double)lo_val_lab;
    if (g.is_round) {
        double w = (double)hi_ang_lab - (double)lo_ang_lab;
        while (w < 0) w += 360;
        while (w > 360) w -= 360;
        range *= w / 330.0;
    }
    range /= g.size;
    // the current panel's intervals, but for the finest: 0.05 below a density of 2
    const label_step row = range >= 0.8 ? eng_label_step((float)range) : label_step{0, 0.05f, 0.2f, 0.1f};
    s->step = row.step, s->modnum = row.modnum, s->units = row.units;
    const int q = quantity(g.type);
    if (g.is_asi || (q >= 1 && q <= 4)) s->units = 1;
    g.lo_val = round_to(g.lo_val, s->modnum);
    lo_val_lab = (float)to_int(round_to(lo_val_lab, s->modnum));

    if (g.is_asi && !g.is_mach) vspeed_marks(s, g);
    if (g.is_tac && g.is_round) tach_marks(s, g);

    const float tic_size = g.is_asi || g.is_vvi ? 1.5f : 1.0f;
    const float tic_x = g.size, num_x = 16 * g.size, tic_arc = tic_size * g.size, tic_drad = 10 * tic_size * g.size;
    const float tic_rad1 = (g.is_asi || g.is_vvi ? 42.0f : 15.0f) * g.size, tic_rad2 = tic_rad1 + tic_drad;
    const float num_rad = (g.is_asi || g.is_vvi ? 35.0f : 27.0f) * g.size;
    const bool decimals = hi_val_lab < 10;
    const float end = (float)hi_val_lab + s->step;
    s->anchors.clear();
    for (int i = 0; i < OLD_SCALE_TICKS_MAX; i++) {
        const float val = lo_val_lab + (float)i * s->step;
        if (!(val < end)) break;
        const float a = OLD_gauge_ang(g, val, 1);
        old_tick_struct t;
        t.labelled = whole_multiple(val, s->modnum);
        float ax, ay;
        if (g.is_round) {
            const float sn = std::sin(a * con.degtorad), cs = std::cos(a * con.degtorad);
            ax = g.xc + num_rad * sn, ay = g.yc + num_rad * cs;
            const float r[4] = {tic_rad1, tic_rad2, tic_rad2, tic_rad1}, side[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; k++) {
                t.x[k] = g.xc + r[k] * sn + side[k] * tic_arc * cs;
                t.y[k] = g.yc + r[k] * cs - side[k] * tic_arc * sn;
            }
        } else {
            ax = g.xc + num_x, ay = g.yc + a;
            const float x1 = g.xc + tic_x, x2 = x1 + tic_drad;
            t.x[0] = x1, t.y[0] = g.yc + a - tic_arc;
            t.x[1] = x1, t.y[1] = g.yc + a + tic_arc;
            t.x[2] = x2, t.y[2] = g.yc + a + tic_arc;
            t.x[3] = x2, t.y[3] = g.yc + a - tic_arc;
        }
        s->ticks.push_back(t);
        s->anchors.push_back({val, ax, ay});
    }

    // A label standing past its face first drops a digit where its kind's numbers have a
    // divisor and the labels stay whole; labels that touch go to the next coarser interval
    // (twice, five, ten times the table's), a subset of the same ticks.
    const bool units_fixed = g.is_asi || (q >= 1 && q <= 4) || decimals;
    float mod = s->modnum, units = s->units;
    static constexpr float coarser[] = {2, 5, 10, 20, 50, 100, 200, 500, 1000};
    for (int tries = 0, c = 0;; tries++) {
        bool off, crowded;
        place_labels(s, g, mod, units, decimals, &off, &crowded);
        const float fewer = mod / (units * 10.0f);
        if (tries < 8 && off && !units_fixed && fewer >= 1.0f && std::fabs(fewer - std::round(fewer)) < 1e-4f * fewer) {
            units *= 10.0f;
        } else if (crowded && c < (int)(sizeof coarser / sizeof coarser[0])) {
            mod = s->modnum * coarser[c++];
        } else {
            break;
        }
    }
    if (mod != s->modnum)
        for (size_t i = 0; i < s->ticks.size(); i++) s->ticks[i].labelled = whole_multiple(s->anchors[i].val, mod);
    s->modnum = mod, s->units = units;
}

void OLD_scale_emit(const old_gauge_struct& g, const old_scale_struct& s)
{
    if (s.num_arcs > 0) {
        OGL_setstate(1, 0, 3, 4, 9, 11);
        for (int i = 0; i < s.num_arcs; i++) {
            const old_arc_struct& a = s.arcs[i];
            OGL_setcolorINDEX(a.color, 1.0f);
            IM_begin(GL_QUAD_STRIP);
            for (int k = 0; k < a.n; k++) IM_vertex2f(a.x[k], a.y[k]);
            IM_end();
        }
    }
    if (s.ticks.empty()) return;
    OGL_setstate(1, 1, 3, 5, 9, 11);
    OGL_bind(lin_tex(), 0);
    OGL_setcolorINDEX(g.color, 1.0f);
    constexpr float P = 1.0f / 512.0f;
    IM_begin(GL_QUADS);
    for (const old_tick_struct& t : s.ticks) {
        const float s1 = (t.labelled ? OLD_TICK_NUM_S1 : OLD_TICK_S1) * P, s2 = (t.labelled ? OLD_TICK_NUM_S2 : OLD_TICK_S2) * P;
        IM_texcoord2f(s1, OLD_TICK_T1 * P), IM_vertex2f(t.x[0], t.y[0]);
        IM_texcoord2f(s1, OLD_TICK_T2 * P), IM_vertex2f(t.x[1], t.y[1]);
        IM_texcoord2f(s2, OLD_TICK_T2 * P), IM_vertex2f(t.x[2], t.y[2]);
        IM_texcoord2f(s2, OLD_TICK_T1 * P), IM_vertex2f(t.x[3], t.y[3]);
    }
    for (const old_glyph_struct& c : s.glyphs) OLD_OGL_char(c.x, c.y, (unsigned char)c.c, g.font);
    IM_end();
}
