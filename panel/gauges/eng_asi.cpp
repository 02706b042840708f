// The analogue engine gauges and the airspeed, Mach and adaptive vertical-speed dials:
// the gauge's description from the aircraft, the generated scale (ticks and numbers
// from the slot's digit sheet), the speed arcs, then needles, drums and tape bars.
#include <GL/gl.h>
#include <cmath>

#include "aircraft/acf_parts.h"
#include "aircraft/ins_path.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/im_draw.h"
#include "panel/gauges/dial_laws.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/eng_gauges.h"
#include "panel/gauges/fuel_flow.h"
#include "panel/gauges/gauge_services.h"
#include "panel/gauges/ins_specs.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"

float val_to_ang(int cus_sel, float lo_val, float lo_ang, float hi_val, float hi_ang, int en, float val)
{
    if (cus_sel < 0 || cus_sel >= 50) return ::val_to_ang(nullptr, lo_val, lo_ang, hi_val, hi_ang, en, val);
    const veh_struct& v = veh[0];
    const dial_custom c{v.cus_rnd_use[cus_sel], v.cus_non_lin[cus_sel], v.cus_rnd_mirror[cus_sel],
                        v.cus_rnd_lo_val[cus_sel], v.cus_rnd_hi_val[cus_sel], v.cus_doub_val[cus_sel]};
    return ::val_to_ang(&c, lo_val, lo_ang, hi_val, hi_ang, en, val);
}

label_step eng_label_step(float range)
{
    static constexpr label_step table[] = {
        {40e6f, 2e6f, 10e6f, 1e5f}, {20e6f, 1e6f, 5e6f, 1e5f}, {8e6f, 5e5f, 2e6f, 1e5f},
        {4e6f, 2e5f, 1e6f, 1e4f}, {2e6f, 1e5f, 5e5f, 1e4f}, {8e5f, 5e4f, 2e5f, 1e4f},
        {4e5f, 2e4f, 1e5f, 1e3f}, {2e5f, 1e4f, 5e4f, 1e3f}, {8e4f, 5e3f, 2e4f, 1e3f},
        {4e4f, 2e3f, 1e4f, 1e3f}, {2e4f, 1e3f, 5e3f, 1e3f}, {8e3f, 500, 2000, 100},
        {4e3f, 200, 1000, 100}, {2e3f, 100, 500, 100}, {800, 50, 200, 100},
        {400, 20, 100, 10}, {200, 10, 50, 10}, {80, 5, 20, 10},
        {40, 2, 10, 10}, {20, 1, 5, 1}, {8, 0.5f, 2, 1},
        {4, 0.2f, 1, 1}, {2, 0.1f, 0.5f, 0.1f}, {0.8f, 0.05f, 0.2f, 0.1f},
    };
    for (const label_step& s : table)
        if (range >= s.range) return s;
    return {0, 0.02f, 0.1f, 0.1f};
}

namespace {

// ---- the gauge's description ----

enum quantity { Q_NONE, Q_PROP, Q_ENGN, Q_N1, Q_N2, Q_MP, Q_EPR, Q_TRQ, Q_FF, Q_ITT, Q_EGT, Q_ROTOR, Q_GYRO };

struct gauge_struct {
    int cus_sel = -1;
    float lo_val = 0, hi_val = 0, lo_ang = 0, hi_ang = 0;
    int dig = 0, dec = 0;
    float value = 0, xc = 0, yc = 0;
    quantity q = Q_NONE;
};

// The five styles of each engine quantity: round, round with readout, tape, ECAM round,
// ECAM linear.
struct eng_row {
    quantity q;
    short types[5];
};
constexpr eng_row eng_rows[] = {
    {Q_PROP, {294, 301, 308, 196, 573}}, {Q_ENGN, {461, 462, 463, 197, 574}}, {Q_N1, {295, 302, 309, 198, 575}},
    {Q_N2, {539, 541, 543, 199, 576}},   {Q_MP, {296, 303, 310, 200, 577}},   {Q_EPR, {297, 304, 311, 201, 578}},
    {Q_TRQ, {298, 305, 312, 202, 579}},  {Q_FF, {299, 306, 313, 203, 580}},   {Q_ITT, {300, 307, 314, 204, 581}},
    {Q_EGT, {538, 540, 542, 205, 582}},  {Q_ROTOR, {322, 0, 0, 0, 0}},        {Q_GYRO, {323, 0, 0, 0, 0}},
};

quantity quantity_of(int type)
{
    for (const eng_row& r : eng_rows)
        for (short t : r.types)
            if (t && t == type) return r.q;
    return Q_NONE;
}

float round_to(float v, float m) { return m > 0.0f ? (float)intround(v / m) * m : v; }
float held(float v, float lo, float hi) { return v >= lo ? (v <= hi ? v : hi) : lo; }   // NaN: lo
float gear_rat(int e) { return veh[0].prop_gear_rat[intlim(e, 0, 7)] == 0.0f ? 1.0f : veh[0].prop_gear_rat[intlim(e, 0, 7)]; }

void engine_gauge(gauge_struct& g, int en, bool round)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float rpm = con.rsctorpm;
    g.lo_ang = round ? -135.0f : -50.0f;
    g.hi_ang = round ? 135.0f : 34.0f;
    switch (g.q) {
    case Q_PROP:
        g.value = f.POINT_tac_rad[en] * rpm;
        g.hi_val = v.RSC_redline_PROP * rpm * 1.2f;
        if (v.prop_type[en] == 5) g.hi_val *= gear_rat(0) / gear_rat(en);
        g.cus_sel = 4, g.dig = 4;
        break;
    case Q_ENGN: g.value = f.ENGN_tacrad[en] * rpm, g.hi_val = v.RSC_redline_ENGN * rpm * 1.2f, g.cus_sel = 4, g.dig = 4; break;
    case Q_ROTOR: g.value = f.POINT_tac_rad[en] * rpm, g.hi_val = v.RSC_redline_ENGN * rpm * 1.2f, g.cus_sel = 4, g.dig = 4; break;
    case Q_GYRO: g.value = f.ENGN_tacrad[en] * rpm, g.hi_val = v.RSC_redline_ENGN * rpm * 1.2f, g.cus_sel = 4, g.dig = 4; break;
    case Q_N1: g.value = f.ENGN_N1_[en], g.hi_val = 100, g.cus_sel = 5, g.dig = 3; break;
    case Q_N2: g.value = f.ENGN_N2_[en], g.hi_val = 100, g.cus_sel = 6, g.dig = 3; break;
    case Q_MP: g.value = f.ENGN_MPR[en], g.hi_val = (float)intround(v.MP_max + 1.0f), g.cus_sel = 7, g.dig = 3, g.dec = 1; break;
    case Q_EPR:
        g.value = f.ENGN_EPR[en], g.lo_val = 1, g.hi_val = round_to(v.EPR_max + 0.1f, 0.1f);
        g.cus_sel = 8, g.dig = 3, g.dec = 2;
        break;
    case Q_TRQ:
        g.value = f.ENGN_TRQ_nm[en] / (v.trq_max_eng > 1.0f ? v.trq_max_eng : 1.0f) * 100.0f;
        g.hi_val = 100, g.cus_sel = 9, g.dig = 3;
        break;
    case Q_FF:
        g.value = f.ENGN_FF_kgs[en] * con.kgstolbs * 3600.0f;
        g.hi_val = ret_ff_max_kgs(en) * con.kgstolbs * 3600.0f;
        g.cus_sel = 10, g.dig = 4;
        break;
    case Q_ITT: g.value = f.ENGN_ITT_cel[en], g.hi_val = v.max_ITT_C, g.cus_sel = 11, g.dig = 3; break;
    case Q_EGT: g.value = f.ENGN_EGT_cel[en], g.hi_val = v.max_EGT_C, g.cus_sel = 12, g.dig = 3; break;
    case Q_NONE: break;
    }
    // limits a plug-in wrote past any engine's still letter a scale of whole numbers
    g.hi_val = held(g.hi_val, 0.0f, 1e6f);
}

// Speeds of the aircraft record in the dial's unit: mph unless the dial reads knots.
float asi_unit(float kts) { return veh[0].asi_is_kts ? kts : kts * con.nm_to_sm; }
float mmo() { return std::isfinite(veh[0].Mmo) ? veh[0].Mmo : 0.0f; }   // a NaN limit is none

void flight_gauge(gauge_struct& g, int type)
{
    const veh_struct& v = veh[0];
    if (type >= 80 && type <= 85) {
        g.cus_sel = 0;
        g.lo_val = v.vect_EQ ? 0.0f : held(round_to(asi_unit(v.Vso_kts) - 20.0f, 10.0f), 0, 9999);
        g.hi_val = held(round_to(asi_unit(v.Vne_kts) + 20.0f, 10.0f), 0, 9999);
        g.lo_ang = 0, g.hi_ang = 330;
        g.value = asi_unit(flt[0].v_ind_kts);
    } else if (type == 86) {
        g.cus_sel = 1;
        g.hi_val = round_to(mmo() + 0.1f, 0.1f);
        g.lo_ang = 0, g.hi_ang = 330;
        g.value = flt[0].Mach;
    } else if (type == 440 || type == 584) {
        g.cus_sel = 2;
        g.lo_val = -2000, g.hi_val = 2000, g.lo_ang = 110, g.hi_ang = 430;
        g.value = flt[0].vvi_ind_fpm;
        g.xc = cus_dat_1[type], g.yc = cus_dat_2[type];
    } else {
        g.value = asi_unit(flt[0].v_ind_kts);   // the preset dials: asi_to_ang
    }
}

// ---- drawing ----

struct scale_struct {
    float xc, yc;          // window position of the dial centre
    float tic_rad, num_rad;
};

// A quad strip between radii r0 and r1 from angle a0 (radians) in steps of 0.1 while
// not above a1, palette colour col at alpha alp.
void arc(const scale_struct& s, int col, float alp, float r0, float r1, float a0, float a1)
{
    if (!std::isfinite(a0) || !std::isfinite(a1)) return;
    OGL_setstate(1, 0, 3, 5, 9, 11);
    OGL_setcolorINDEX(col, alp);
    r0 *= ins_size, r1 *= ins_size;
    IM_begin(GL_QUAD_STRIP);
    int n = 0;
    for (float a = a0; a <= a1 && n < 200; a += 0.1f, n++) {
        IM_vertex2f(s.xc + r0 * std::sin(a), s.yc + r0 * std::cos(a));
        IM_vertex2f(s.xc + r1 * std::sin(a), s.yc + r1 * std::cos(a));
    }
    IM_end();
}

float rad(float deg) { return deg * con.degtorad; }

void speed_arcs(const scale_struct& s, const gauge_struct& g, int en)
{
    const veh_struct& v = veh[0];
    auto ang = [&](float kts) { return rad(val_to_ang(g.cus_sel, g.lo_val, g.lo_ang, g.hi_val, g.hi_ang, en, asi_unit(kts))); };
    const float vmca = ang(v.Vmca_kts), vso = ang(v.Vso_kts), vs = ang(v.Vs_kts), vyse = ang(v.Vyse_kts);
    const float vfe = ang(v.Vfe_kts), vno = ang(v.Vno_kts), vne = ang(v.Vne_kts);
    if (v.Vno_kts > 0 && v.Vne_kts > 0) arc(s, 2, 0.6f, 49, 52, vno, vne);
    if (v.Vs_kts > 0 && v.Vno_kts > 0) arc(s, 13, 0.6f, 49, 52, vs, vno);
    if (v.Vso_kts > 0 && v.Vfe_kts > 0) arc(s, 0, 0.6f, 52, 55, vso, vfe);
    if (v.Vne_kts > 0) arc(s, 1, 0.6f, 49, 55, vne - 0.06f, vne + 0.06f);
    if (v.Vmca_kts > 0) arc(s, 1, 0.6f, 49, 55, vmca - 0.06f, vmca + 0.06f);
    if (v.Vyse_kts > 0) arc(s, 16, 0.6f, 49, 55, vyse - 0.06f, vyse + 0.06f);
}

void rpm_arcs(const scale_struct& s, const gauge_struct& g, int en, bool engine)
{
    const veh_struct& v = veh[0];
    const float k = con.rsctorpm;
    const float lo = engine ? v.RSC_mingreen_ENGN : v.RSC_mingreen_PROP;
    const float hi = engine ? v.RSC_maxgreen_ENGN : v.RSC_maxgreen_PROP;
    const float red = engine ? v.RSC_redline_ENGN : v.RSC_redline_PROP;
    auto ang = [&](float r) { return rad(val_to_ang(g.cus_sel, g.lo_val, g.lo_ang, g.hi_val, g.hi_ang, en, r * k)); };
    const float a_red = ang(red);
    arc(s, 13, 0.8f, 19, 22, ang(lo), ang(hi));
    arc(s, 1, 0.8f, 16, 22, a_red - 0.1f, a_red + 0.1f);
}

// One digit cell of the scale's lettering, as the readouts emit theirs.
void cell(float x, float y, int col, int row, int tex) { NUM_plot_dig_INLOOP(x, y, col, row, tex); }

struct label_range {
    float lo_ang, hi_ang, lo_val, hi_val;
};

label_range label_range_of(const gauge_struct& g)
{
    label_range l;
    l.lo_ang = g.lo_ang;
    l.hi_ang = held(std::trunc(g.hi_ang), std::trunc(g.lo_ang), std::trunc(g.lo_ang + 360.0f));
    auto inv = [&](float a) { return interp(g.lo_ang, g.lo_val, g.hi_ang, g.hi_val, a); };
    l.lo_val = inv(l.lo_ang);
    l.hi_val = inv(l.hi_ang);
    return l;
}

// Steps 1 of the scale: its label range and spacing. g.lo_val and l.lo_val come back
// rounded to the numbered spacing; false when there is nothing to letter.
bool scale_spacing(gauge_struct& g, bool round, bool units_whole, label_range& l, label_step& st)
{
    l = label_range_of(g);
    float range = l.hi_val - l.lo_val;
    if (round) {
        const float span = fltwrap(l.hi_ang - l.lo_ang, 0.0f, 360.0f);
        range *= (float)(span / 330.0f);
    }
    // The range is divided by the size: nothing for a slot too small to letter.
    if (!(ins_size >= 0.01f) || !std::isfinite(l.lo_val) || !std::isfinite(l.hi_val) || !std::isfinite(range)) return false;
    range /= ins_size;
    st = eng_label_step(range);
    if (units_whole) st.units = 1;
    g.lo_val = round_to(g.lo_val, st.modnum);
    l.lo_val = round_to(l.lo_val, st.modnum);
    return true;
}

// Ticks (round dials) and numbers, at most 200 of them.
void draw_marks(const gauge_struct& g, const scale_struct& s, int en, bool round, bool lit, const label_range& l,
                const label_step& st)
{
    if (pan_acting) return;

    const int tex = PAN_layer_tex(4, ins_index);
    PAN_state_and_bind(tex, lit ? 44 : 0);
    const float r = ren.tex_dx_vis[tex] * inv_num_NUM;
    const float ds = ren.tex_dx_tot[tex] > 0 ? ren.tex_dx_vis[tex] / ren.tex_dx_tot[tex] * inv_num_NUM : 0.0f;
    const float dt = ren.tex_dy_tot[tex] > 0 ? 12.0f / ren.tex_dy_tot[tex] : 0.0f;
    const bool decimals = l.hi_val < 10.0f;
    int ticks = 0;
    for (float v = l.lo_val; v < l.hi_val + st.step && ticks < 200; ticks++, v = l.lo_val + (float)ticks * st.step) {
        const float q = v / st.modnum;
        const float n = std::trunc(q + (v < 0 ? -0.00001f : 0.00001f));
        const bool numbered = std::fabs(n - q) < 0.00002f;
        const float a = val_to_ang(g.cus_sel, g.lo_val, g.lo_ang, g.hi_val, g.hi_ang, en, v);
        if (round) {
            const float ar = rad(a);
            const float px = (float)intround(s.xc + s.tic_rad * std::sin(ar));
            const float py = (float)intround(s.yc + s.tic_rad * std::cos(ar));
            const float t1 = (numbered ? 0 : 1) * dt;
            glPushMatrix();
            glTranslatef(px, py, 0.0f);
            glRotatef(-a, 0.0f, 0.0f, 1.0f);
            IM_begin(GL_QUADS);
            IM_texcoord2f((float)NUM_tick * ds, t1); IM_vertex2f(0.0f, -6.0f);
            IM_texcoord2f((float)NUM_tick * ds, t1 + dt); IM_vertex2f(0.0f, -6.0f + 12.0f * ins_size);
            IM_texcoord2f((float)(NUM_tick + 1) * ds, t1 + dt); IM_vertex2f(r * ins_size, -6.0f + 12.0f * ins_size);
            IM_texcoord2f((float)(NUM_tick + 1) * ds, t1); IM_vertex2f(r * ins_size, -6.0f);
            IM_end();
            glPopMatrix();
        }
        if (!numbered) continue;
        float N = v / st.units;
        if (decimals) N *= 100.0f;
        const int num = intround(std::fabs(N));
        float x, y;
        if (round) {
            const float ar = rad(a);
            x = (float)intround(s.xc + s.num_rad * std::sin(ar));
            y = (float)intround(s.yc + s.num_rad * std::cos(ar));
        } else {
            x = (float)intround(s.xc + 6.0f * ins_size);
            y = (float)intround(s.yc + a);
        }
        const int digits = num >= 100 ? 3 : (num >= 10 ? 2 : 1);
        if (round && digits == 3) x -= r;
        if (round && digits == 2) x -= (float)intround(r * 0.5f);
        IM_begin(GL_QUADS);
        if (digits == 3) cell(x, y, num % 1000 / 100, 2, tex), x += r;
        if (digits >= 2) cell(x, y, num % 100 / 10, 1, tex), x += r;
        cell(x, y, num % 10, 0, tex), x += r;
        if (decimals) cell(x - 2.5f * r, y - 2.0f, NUM_period, 0, tex);
        IM_end();
    }
}

// The readout of a tape from its layer-3 sheet, centred above the bar.
void tape_readout(float value, int dig, int dec)
{
    static const int tens[7] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    dig = intlim(dig, 1, 4);
    dec = intlim(dec, 0, 2);
    double v = (double)value * tens[dec];
    if (!(v > 0.0)) v = 0.0;   // NaN and below zero read 0
    if (v > tens[dig] - 1) v = tens[dig] - 1;
    const int n = (int)v;
    const int tex = PAN_layer_tex(3, ins_index);
    const float c = ren.tex_dx_vis[tex] * inv_num_NUM;
    const int cells = dec ? dig + 1 : dig;
    float x = (float)intround(mnw.win_x - cells * c * 0.5f);
    const float y = (float)intround(mnw.win_y + 44.0f);
    PAN_state_and_bind(tex, 44);
    IM_begin(GL_QUADS);
    const float w = c;   // the pen steps by the sheet's cell; NUM_plot_dig_INLOOP scales the quad
    if (dig >= 4) cell(x, y, n / 1000 % 10, 3, tex), x += w;
    if (dig >= 3) cell(x, y, n / 100 % 10, 2, tex), x += w;
    if (dec == 2) cell(x, y, NUM_period, 0, tex), x += w;
    if (dig >= 2) cell(x, y, n / 10 % 10, 1, tex), x += w;
    if (dec == 1) cell(x, y, NUM_period, 0, tex), x += w;
    cell(x, y, n % 10, 0, tex);
    IM_end();
}

void tape_bar(float lo, float a, bool lit)
{
    const int tex = PAN_layer_tex(1, ins_index);
    const float w = ren.tex_dx_vis[tex];
    const float s2 = ren.tex_dx_tot[tex] > 0 ? w / ren.tex_dx_tot[tex] : 0.0f;
    const float t2 = ren.tex_dy_tot[tex] > 0 ? ren.tex_dy_vis[tex] / ren.tex_dy_tot[tex] : 0.0f;
    // Corners from the slot origin, which OGL_2dquad adds.
    const float x1 = -w * 0.5f * ins_size, x2 = w * 0.5f * ins_size;
    const float y1 = lo * ins_size, y2 = a * ins_size;
    OGL_2dquad(tex, lit ? 44 : 0, 1.0f, x1, y1, 0, 0, x1, y2, 0, t2, x2, y2, s2, t2, x2, y1, s2, 0, 1, 4);
}

// Type 323's rotor: present unless failed, vectored out of sight or no disc of an engine.
bool point_present(int i)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    if (i >= 8) return true;
    if (f.fail_stat[58 + i] == FLT_FAILED) return false;
    if (v.hide_prop_at_90_vect && f.vert_disc_cant_vector[i] >= 90.0f) return false;
    if (i >= intlim(v.num_engines, 0, 8)) return true;
    return en_is_prop(0, i) || v.engn_type[i] == 7;
}

void engine_needles(const gauge_struct& g, int en, bool round, bool tape_readout_on, bool lit, int type)
{
    const float a = val_to_ang(g.cus_sel, g.lo_val, g.lo_ang, g.hi_val, g.hi_ang, en, g.value);
    const float scale = g.q == Q_FF && g.hi_val > 999.0f ? 0.01f : 1.0f;
    const bool drum = (type >= 301 && type <= 307) || type == 462 || type == 540 || type == 541 ||
                      (type >= 196 && type <= 205);
    if (round) {
        if (drum) {
            // A non-finite value reads 0, a huge one the drums' widest.
            float r = g.value * scale;
            if (!std::isfinite(r)) r = 0.0f;
            const float widest = std::pow(10.0f, (float)g.dig) - 1.0f;
            plot_solid_0_10_vert(0, -23, held(r, -widest, widest), g.dig, 0, 1, lit);
        }
        plot_ins_overlay(0, 0, a, 0, 1, lit, 1, 2);
    } else if (tape_readout_on) {
        if (!pan_acting) tape_bar(g.lo_ang, a, lit);
        plot_ins_overlay(0, -8, 0, 0, 1, lit, 0, 2);
        if (!pan_acting) tape_readout(g.value * scale, g.dig, g.dec);
    }
    const veh_struct& v = veh[0];
    if (type == 322) {
        for (int i = 0; i < intlim(v.num_engines, 0, 8); i++) {
            const float ai = val_to_ang(g.cus_sel, g.lo_val, g.lo_ang, g.hi_val, g.hi_ang, en,
                                        flt[0].ENGN_tacrad[i] * con.rsctorpm / gear_rat(en));
            plot_ins_overlay(0, 0, ai, 0, 1, lit, 1, 2);
        }
    } else if (type == 323) {
        for (int i = 0; i < intlim(v.num_thrustpoints, 0, 8); i++) {
            if (!point_present(i) || (v.prop_type[i] != 3 && v.prop_type[i] != 7)) continue;
            const float ai = val_to_ang(g.cus_sel, g.lo_val, g.lo_ang, g.hi_val, g.hi_ang, i,
                                        flt[0].POINT_tac_rad[1] * con.rsctorpm * 10.0f);
            plot_ins_overlay(0, 0, ai, 0, 1, lit, 1, 2);
        }
    }
}

void asi_needles(const gauge_struct& g, int type, bool lit)
{
    const veh_struct& v = veh[0];
    float mmo_kts = std::sqrt(con.lcl_sig) * mmo() * con.lcl_a * con.msctokts;
    mmo_kts = held(mmo_kts, 0.0f, v.Vne_kts > 0 ? v.Vne_kts : 0.0f);
    float ang_asi, ang_bar;
    if (type >= 80 && type <= 86) {
        const bool mach = type == 86;
        ang_asi = val_to_ang(g.cus_sel, g.lo_val, g.lo_ang, g.hi_val, g.hi_ang, 0, g.value);
        ang_bar = val_to_ang(g.cus_sel, g.lo_val, g.lo_ang, g.hi_val, g.hi_ang, 0, mach ? mmo() : asi_unit(mmo_kts));
    } else {
        const asi_law* law = asi_law_of(type);
        if (!law) {
            MACIBM_alert(0, "Bad asi_to_ang ins_type!", "", "", ins_row(type), ALERT_FATAL);
            return;
        }
        ang_asi = asi_to_ang(*law, g.value);
        ang_bar = asi_to_ang(*law, asi_unit(mmo_kts));
    }
    float drum_y = 0;
    switch (type) {
    case 77: drum_y = -22; break;
    case 79: case 81: drum_y = -20; break;
    case 83: drum_y = -23; break;
    case 85: drum_y = -21; break;
    default: break;
    }
    if (drum_y != 0) {
        const float r = std::isfinite(g.value) ? held(g.value, -999.0f, 999.0f) : 0.0f;
        plot_solid_0_10_vert(0, drum_y, r, 3, 0, 1, 0);
    }
    if (mmo() > 0) plot_ins_overlay(g.xc, g.yc, ang_bar, 1, 3, lit, 1, 2);
    plot_ins_overlay(g.xc, g.yc, ang_asi, 0, 3, lit, 1, 2);
}

void vvi_needles(const gauge_struct& g, bool lit, int type)
{
    if (type == 584) plot_ins_overlay(0, 0, 0, 0, 1, lit, 0, 3);
    plot_ins_overlay(g.xc, g.yc, val_to_ang(g.cus_sel, g.lo_val, g.lo_ang, g.hi_val, g.hi_ang, 0, g.value), 0, 3, lit, 1, 2);
    plot_ins_overlay(g.xc, g.yc, val_to_ang(g.cus_sel, g.lo_val, g.lo_ang, g.hi_val, g.hi_ang, 0, nav.vvi_hold_fpm), 2, 3,
                     lit, 1, 2);
    plot_ins_overlay(g.xc, g.yc, -90.0f, 1, 3, lit, 1, 2);
}

}  // namespace

void update_eng_asi(int en)
{
    const int type = ins_type;
    en = intlim(en, 0, 7);
    if (type == 87) return plot_solid_tape_vert(0, 0, asi_unit(flt[0].v_ind_kts), 0, 1);
    if (type == 88) return plot_solid_tape_vert(0, 0, flt[0].Mach, 0, 1);

    const bool is_ecam = (type >= 196 && type <= 205) || (type >= 573 && type <= 582);
    const bool is_asi = (type >= 74 && type <= 86) || type == 527;
    const bool is_vvi = type == 440 || type == 584;
    const bool is_round = !((type >= 308 && type <= 314) || type == 463 || type == 542 || type == 543 ||
                            (type >= 573 && type <= 582));
    const bool lit_all = is_ecam || type == 584;
    const bool lit_scale = lit_all || (!is_asi && !is_vvi);
    bool draw = !(is_asi && !(type >= 80 && type <= 86));
    if (!is_ecam && ren.view_bmp_avail[0]) draw = false;

    if (is_ecam && nav.mode_ecam != 0) return;
    const bool powered = set.avionics && tot_volt_avail() > 0.1f;
    if (lit_all && !powered) return;

    gauge_struct g;
    g.q = quantity_of(type);
    if (g.q != Q_NONE) engine_gauge(g, en, is_round);
    else flight_gauge(g, type);
    if (g.cus_sel >= 0 && veh[0].cus_rnd_use[g.cus_sel]) {
        const veh_struct& v = veh[0];
        const float k = is_round ? 1.0f : ins_size;
        g.lo_val = v.cus_rnd_lo_val[g.cus_sel], g.hi_val = v.cus_rnd_hi_val[g.cus_sel];
        g.lo_ang = k * v.cus_rnd_lo_ang[g.cus_sel], g.hi_ang = k * v.cus_rnd_hi_ang[g.cus_sel];
    }

    if (draw) {
        scale_struct s;
        s.xc = mnw.win_x + g.xc * ins_size;
        s.yc = mnw.win_y + g.yc * ins_size;
        s.tic_rad = (is_asi || is_vvi ? 52.0f : 24.0f) * ins_size;
        s.num_rad = (is_asi || is_vvi ? 38.0f : 30.0f) * ins_size;
        if (type == 584) s.tic_rad = 44.0f * ins_size, s.num_rad = 36.0f * ins_size;
        const bool whole = is_asi || g.q == Q_N1 || g.q == Q_N2 || g.q == Q_MP || g.q == Q_EPR || g.q == Q_TRQ ||
                           g.q == Q_ITT || g.q == Q_EGT;
        label_range l;
        label_step st;
        const bool marks = scale_spacing(g, is_round, whole, l, st);
        if (!pan_acting) {
            if (is_asi && type != 86) speed_arcs(s, g, en);
            if (type == 294 || type == 301 || type == 196) rpm_arcs(s, g, en, false);
            if (type == 461 || type == 462 || type == 197 || type == 322 || type == 323) rpm_arcs(s, g, en, true);
            if (marks) draw_marks(g, s, en, is_round, lit_scale, l, st);
        }
    }

    if (is_asi) asi_needles(g, type, lit_all);
    else if (is_vvi) vvi_needles(g, lit_all, type);
    else if (g.q != Q_NONE) engine_needles(g, en, is_round, tot_volt_avail() > 0.1f, lit_all, type);
    else MACIBM_alert(0, "Bad instrument type!", "", "", ins_row(type), ALERT_FATAL);
}
