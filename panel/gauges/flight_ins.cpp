#include "panel/gauges/flight_ins.h"

#include <GL/gl.h>
#include <cmath>

#include "aircraft/ins_path.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/im_draw.h"
#include "panel/gauges/compass_law.h"
#include "panel/gauges/dial_laws.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/gauge_services.h"
#include "panel/gauges/hsi.h"
#include "panel/gauges/ins_specs.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"

namespace {

float phi_fd, the_fd;   // displayed director commands, degrees (lagged)
float flag_ang[2];      // gyro warning flag per gyro system, degrees
float compass;          // magnetic-compass card, 0..360

constexpr float D2R = 0.017453292519943f;

bool failed(int slot) { return flt[0].fail_stat[slot] == FLT_FAILED; }
bool bus_powered() { return tot_volt_avail() > 0.1f; }

float layer_vis_x(int layer) { return ren.tex_dx_vis[PAN_layer_tex(layer, ins_index)]; }
float layer_vis_y(int layer) { return ren.tex_dy_vis[PAN_layer_tex(layer, ins_index)]; }

// The lag of a displayed value towards its target with time constant tau, in the acting
// pass only: drawing passes and code calls leave it where it is.
void lag(float& v, float target, float rate)
{
    if (!pan_acting || !std::isfinite(target)) return;
    v += (target - v) * fltmin2(1.0f, pan_dt * rate);
}

// Pixels per degree of pitch from the type's tape row.
float pitch_scale(int row)
{
    const float dv = v_top_tape[row][0] - v_bot_tape[row][0];
    return dv != 0.0f ? (t_top_tape[row][0] - t_bot_tape[row][0]) / dv : 0.0f;
}

// ---- artificial horizons ----

struct ah_row {
    int type, gyro, flag, glass, knob, ball, row, slots;
};
constexpr ah_row ah_rows[] = {
    {520, 0, 0, 0, 0, 0, 7, 6},  {90, 0, 1, 0, 1, 0, 8, 6},   {521, 0, 1, 0, 0, 0, 9, 6},
    {460, 0, 1, 0, 1, 0, 10, 6}, {522, 1, 1, 0, 0, 0, 11, 6}, {448, 1, 0, 0, 1, 0, 12, 6},
    {91, 1, 0, 1, 0, 0, 13, 6},  {92, 1, 0, 1, 0, 0, 14, 6},  {93, 1, 0, 1, 0, 0, 15, 6},
    {523, 1, 0, 0, 0, 0, 16, 6}, {524, 1, 0, 0, 1, 0, 17, 6}, {166, 1, 0, 1, 0, 0, 18, 7},
    {484, 1, 0, 1, 0, 0, 19, 7}, {477, 1, 0, 0, 0, 1, -1, 6}, {532, 1, 0, 0, 0, 1, 20, 6},
};

// The globe and the attitude ball: a textured sphere of radius 1, seven units back, in
// 20-degree bands of an equirectangular layer 1.
void draw_ball(const ah_row& r, float cx, float cy)
{
    if (pan_acting) return;
    const flt_struct& f = flt[0];
    const float X = mnw.win_x, Y = mnw.win_y, S = ins_size;
    OGL_viewport(3, -1, -1, 1, 1, X - cx * S, Y - cy * S, X + cx * S, Y + cy * S, 1, 7, 10);
    const int tex = PAN_layer_tex(1, ins_index);
    PAN_state_and_bind(tex, 44);
    const float ds = ren.tex_dx_tot[tex] > 0 ? ren.tex_dx_vis[tex] / ren.tex_dx_tot[tex] : 0.0f;
    const float dt = ren.tex_dy_tot[tex] > 0 ? ren.tex_dy_vis[tex] / ren.tex_dy_tot[tex] : 0.0f;
    glTranslatef(0, 0, -7);
    if (r.type == 477) {
        glRotatef((float)f.dob_lat, 1, 0, 0);
        glRotatef(180.0f - (float)f.dob_lon, 0, 1, 0);
    } else {
        glRotatef(f.phi, 0, 0, 1);
        glRotatef(f.the, 1, 0, 0);
        glRotatef(180.0f - f.psi, 0, 1, 0);
    }
    const GLboolean culled = glIsEnabled(GL_CULL_FACE);
    GLint front = GL_CW;
    glGetIntegerv(GL_FRONT_FACE, &front);   // what the panel's own quads are drawn by
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);   // the strips below wind clockwise seen from outside
    for (int i = 0; i < 180; i += 20) {
        IM_begin(GL_QUAD_STRIP);
        for (int j = 0; j <= 360; j += 20) {
            for (int k = 0; k < 2; k++) {
                const float a = (float)(i + 20 * k) * D2R, b = (float)j * D2R;
                IM_texcoord2f((float)j / 360.0f * ds, (float)(i + 20 * k) / 180.0f * dt);
                IM_vertex3f(sinf(b) * sinf(a), -cosf(a), cosf(b) * sinf(a));
            }
        }
        IM_end();
    }
    glFrontFace((GLenum)front);
    if (!culled) glDisable(GL_CULL_FACE);
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
}

// The globe's aircraft symbol: texture 180, 20 pixels square, unscaled.
void draw_globe_symbol()
{
    if (pan_acting) return;
    PAN_state_and_bind(180, 10);
    glPushMatrix();
    glTranslatef(mnw.win_x, mnw.win_y, 0);
    glRotatef(flt[0].psi_ind_mag[1], 0, 0, 1);   // by -heading, clockwise
    IM_begin(GL_QUADS);
    IM_texcoord2f(0, 0); IM_vertex2f(-10, -10);
    IM_texcoord2f(0, 1); IM_vertex2f(-10, 10);
    IM_texcoord2f(1, 1); IM_vertex2f(10, 10);
    IM_texcoord2f(1, 0); IM_vertex2f(10, -10);
    IM_end();
    glPopMatrix();
}

void flight_director(float phi, float the, float P, int slots, int lit)
{
    const veh_struct& v = veh[0];
    const bool fd_on = nav.mode_fdir > 0;
    float bank = 0.0f, pitch = 0.0f;
    if ((fd_on && (nav.mode_hdng != 9 || nav.mode_hnav == 19)) || net.getting_FD) bank = fltlim(nav.fd_roll - phi, -45, 45);
    if ((fd_on && (nav.mode_alt_ != 9 || nav.mode_vnav == 21)) || net.getting_FD) pitch = fltlim(nav.fd_ptch - the, -20, 20);
    if (nav.mode_fdir == 0) {   // switched off: the bars park off the window
        bank = v.has_DC_fd ? -30.0f : 0.0f;
        pitch = -30.0f;
    }
    lag(phi_fd, bank, 0.5f);
    lag(the_fd, pitch, 0.5f);
    if (v.has_SC_fd) {
        plot_ins_overlay(0, the_fd * P, phi_fd, 2, (float)slots, lit, 1, 2);
    } else if (v.has_DC_fd) {
        plot_ins_overlay(phi_fd * P, 0, 0, 3, (float)slots, lit, 1, 2);
        plot_ins_overlay(0, the_fd * P, 0, 4, (float)slots, lit, 1, 2);
    }
}

}  // namespace

void FI_reset()
{
    phi_fd = the_fd = 0.0f;
    flag_ang[0] = flag_ang[1] = 0.0f;
    compass = 0.0f;
}

void update_art_horiz()
{
    const ah_row* r = nullptr;
    for (const ah_row& a : ah_rows)
        if (a.type == ins_type) r = &a;
    if (!r) {
        MACIBM_alert(0, "Bad AH type!", "", "instrument path:", ins_row(ins_type), ALERT_FATAL);
        return;
    }
    const flt_struct& f = flt[0];
    const int g = r->gyro, lit = r->glass;
    const float slots = (float)r->slots;
    if (r->glass) {
        if (!set.avionics || !bus_powered() || failed(7)) return;
        if (failed(2)) {
            plot_ins_overlay(0, 0, 0, 5, slots, 1, 0, 2);
            return;
        }
    }
    const float P = r->row >= 0 ? pitch_scale(r->row) : 0.0f;
    const float cx = truncf(layer_vis_x(4) / 2 - 1), cy = truncf(layer_vis_y(4) / 2 - 1);
    const float phi = f.phi_ind[g], the = f.the_ind[g];
    const float sp = sinf(phi * D2R), cp = cosf(phi * D2R);
    if (!pan_acting) OGL_scissors(-cx * ins_size, -cy * ins_size, 2 * cx * ins_size, 2 * cy * ins_size);

    if (!r->ball) {
        plot_ins_overlay(the * P * sp, -the * P * cp, -phi, 0, 1, lit, 1, 1);
        plot_ins_overlay(0, 0, -phi, 0, 1, lit, 1, 3);
    }
    if (r->slots == 7) {
        const float s = f.slip_ind_deg;
        plot_ins_overlay(-s * P * cp, -s * P * sp, -phi, 6, slots, lit, 1, 2);
    }
    if (r->ball) {
        draw_ball(*r, cx, cy);
        plot_ins_overlay(0, 0, -phi, 0, 1, lit, 1, 3);
    }
    if (r->type == 477) {
        draw_globe_symbol();
    } else {
        if (r->type == 484) {
            const int w = HSI_nav_source();
            if (w == 4 || nav.type[w] != 0) plot_ins_overlay(nav.hdef_dot[w] * cx / 5, 0, 0, 3, slots, 1, 1, 2);
            if (w != 4 && nav.type[w] == 4) plot_ins_overlay(0, -nav.vdef_dot[w] * cy / 5, 0, 4, slots, 1, 1, 2);
        } else {
            flight_director(phi, the, P, r->slots, lit);
        }
        plot_ins_overlay(0, nav.ah_adjust, 0, veh[0].has_SC_fd ? 1 : 0, slots, lit, 0, 2);
        if (r->flag) {
            // A force that is not a number reads as a gyro not spun up.
            lag(flag_ang[g], f.gyro_force[g] >= 0.25f ? -45.0f : 45.0f, 1.0f);
            plot_ins_overlay(0, -cy / 2, flag_ang[g], 5, slots, lit, 1, 2);
        }
    }
    if (!pan_acting) OGL_scissors_end();
    plot_ins_overlay(0, 0, 0, 0, 1, lit, 0, 4);
    if (r->knob) {
        if (r->type == 524) update_rhe(cx, -1.05f * cy, 517);
        else update_rhe(0.8f * cx, -0.8f * cy, 517);
    }
}

// ---- altimeters ----

namespace {

struct alt_row {
    int type;
    float cnt_x, cnt_y;
    int drums;
    float win_y, win_lx, win_rx;   // one window: win_lx = win_rx = its x
    float knob1, knob2, knob_y;    // 0: no knob
    float needle_y;
    int masks;
};
constexpr alt_row alt_rows[] = {
    {94, 0, 0, 0, 0, 0, 0, -50, 0, -55, 0, 2},     {95, 0, 0, 0, -27, 0, 0, 50, 0, -53, 0, 1},
    {96, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},         {525, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {97, 1, 19, 3, -21, -18, 19, 50, 0, -55, 0, 3}, {98, 2, 20, 3, -23, -20, 20, -50, 50, -53, 0, 3},
    {99, 1, 18, 4, -25, -20, 19, -50, 48, -56, 0, 3}, {526, 0, 12, 3, -15, -15, 12, -35, 35, -42, 0, 3},
    {137, -1, 19, 3, -6, -26, 26, -32, 0, -38, 13, 4},
};

void setting_window(float x, float y, int masks)
{
    const float hpa = nav.baro_setting_HG * con.hg_tomil, inhg = nav.baro_setting_HG * 100.0f;
    if (x >= -5 && x <= 5) plot_solid_0_10_vert(x, y, con.metric_press ? hpa : inhg, 4, 0, masks, 0);
    else if (x < -5) plot_solid_0_10_vert(x, y, hpa, 4, 1, masks, 0);
    else plot_solid_0_10_vert(x, y, inhg, 4, 2, masks, 0);
}

// A knob of the baro setting: a click steps 0.005 in, a held button 0.05 in/s, up on the
// upper-right side of the knob's diagonal.
void baro_knob(float x, float y)
{
    if (in_ins_box(x - 10, y - 10, x + 10, y + 10)) {
        float step = 0.0f;
        if (mnw.mouse_clicked) step = 0.005f;
        else if (mnw.delay_dragging) step = 0.05f * pan_dt;
        const float d = (mnw.mx - (mnw.win_x + x * ins_size)) + (mnw.my - (mnw.win_y + y * ins_size));
        if (d > 0) {
            nav.baro_setting_HG += step;
            mnw.cursor_type = 3;
        } else if (d < 0) {
            nav.baro_setting_HG -= step;
            mnw.cursor_type = 2;
        }
    }
    nav.baro_setting_HG = fltlim(nav.baro_setting_HG, 0.0f, 35.0f);
}

// The airspeed strip of the combined face: a window into layer 1 turned on its side,
// airspeed growing to the right.
void airspeed_strip()
{
    if (pan_acting) return;
    const flt_struct& f = flt[0];
    const float v = veh[0].asi_is_kts ? f.v_ind_kts : f.v_ind_kts * con.nm_to_sm;
    const float tc = fltlim(24.0f + 0.4f * v, 24.0f, 244.0f);
    const float w = truncf(layer_vis_x(3) / 8);
    const float lft = s_lft_scroll[5][12], rgt = s_rgt_scroll[5][12];
    const float h2 = truncf((rgt - lft) / 2);
    const int tex = PAN_layer_tex(1, ins_index);
    const float tx = ren.tex_dx_tot[tex] > 0 ? 1.0f / ren.tex_dx_tot[tex] : 0.0f;
    const float ty = ren.tex_dy_tot[tex] > 0 ? 1.0f / ren.tex_dy_tot[tex] : 0.0f;
    PAN_state_and_bind(tex, 0);
    const float X = mnw.win_x, Y = mnw.win_y - 22.0f * ins_size, W = w * ins_size, H = h2 * ins_size;
    IM_begin(GL_QUADS);
    IM_texcoord2f(rgt * tx, (tc - w) * ty); IM_vertex2f(X - W, Y - H);
    IM_texcoord2f(lft * tx, (tc - w) * ty); IM_vertex2f(X - W, Y + H);
    IM_texcoord2f(lft * tx, (tc + w) * ty); IM_vertex2f(X + W, Y + H);
    IM_texcoord2f(rgt * tx, (tc + w) * ty); IM_vertex2f(X + W, Y - H);
    IM_end();
}

}  // namespace

void update_altitude()
{
    const flt_struct& f = flt[0];
    const float h = f.h_ind_ft;
    if (ins_type == 100) {
        plot_solid_0_10_vert(0, 0, h / 100, 3, 0, 1, 0);
        return;
    }
    const alt_row* r = nullptr;
    for (const alt_row& a : alt_rows)
        if (a.type == ins_type) r = &a;
    if (!r) {
        MACIBM_alert(0, "Bad altimeter type!", "", "", "", ALERT_FATAL);
        return;
    }
    float n[3];
    const veh_struct& v = veh[0];
    const float span = v.cus_rnd_hi_val[3] - v.cus_rnd_lo_val[3];
    for (int k = 0; k < 3; k++) {
        const float scale = k == 0 ? 1.0f : (k == 1 ? 0.1f : 0.01f);
        if (v.cus_rnd_use[3] != 0 && span != 0.0f)
            n[k] = v.cus_rnd_lo_ang[3] + (v.cus_rnd_hi_ang[3] - v.cus_rnd_lo_ang[3]) * h * scale / span;
        else
            n[k] = alt_needle_deg(h, 1000.0f / scale);
    }
    if (r->cnt_y > 5) {
        if (r->drums == 4) plot_solid_0_10_vert(r->cnt_x, r->cnt_y, h / 10, 4, 0, r->masks, 0);
        else plot_solid_0_10_vert(r->cnt_x, r->cnt_y, h / 100, 3, 0, r->masks, 0);
    }
    if (r->win_y < -5) {
        setting_window(r->win_lx, r->win_y, r->masks);
        if (r->win_rx != r->win_lx) setting_window(r->win_rx, r->win_y, r->masks);
    }
    if (r->type == 94) {
        plot_solid_tape_vert(-44, 0, nav.baro_setting_HG * con.hg_tomil, 0, 2);
        plot_solid_tape_vert(45, 0, nav.baro_setting_HG, 1, 2);
    }
    if (r->type == 137) {
        airspeed_strip();
        plot_ins_overlay(0, -22, 0, 3, 4, 0, 0, 3);
    }
    for (int k = 2; k >= 0; k--) plot_ins_overlay(0, r->needle_y, n[k], k, 4, 0, 1, 2);
    if (r->knob1 != 0) baro_knob(r->knob1, r->knob_y);
    if (r->knob2 != 0) baro_knob(r->knob2, r->knob_y);
}

// ---- slip ball, turn needle, turn coordinator ----

namespace {

// The ball on its 200-pixel arc, dropped by `below`.
void slip_ball(int frame, int frames, float below)
{
    const float s = flt[0].slip_ind_deg * D2R;
    plot_ins_overlay(-200.0f * sinf(s), 200.0f - 200.0f * cosf(s) - below, 0, frame, (float)frames, 0, 1, 2);
}

}  // namespace

void update_slip()
{
    slip_ball(0, 1, 0);
    plot_ins_overlay(0, 0, 0, 0, 1, 0, 0, 3);
}

void update_needle()
{
    slip_ball(1, 2, 25);
    plot_ins_overlay(0, 0, flt[0].TR_hdng_ind_deg, 0, 2, 0, 1, 2);
}

void update_turn()
{
    slip_ball(1, 2, 25);
    plot_ins_overlay(0, 0, flt[0].TR_roll_ind_deg + 90.0f, 0, 2, 0, 1, 2);
    plot_ins_overlay(0, 0, 0, 0, 1, 0, 0, 3);
}

// ---- directional gyros ----

void update_DG()
{
    const float psi = flt[0].psi_ind_mag[0];
    plot_ins_overlay(0, 0, -psi, 0, 1, 0, 1, 1);
    if (ins_type == 109) plot_ins_overlay(0, 0, nav.hdg_hold_mag - psi, 0, 1, 0, 1, 2);
    plot_ins_overlay(0, 0, 0, 0, 1, 0, 0, 3);
    if (ins_type == 109) update_rhe(-49, -54, 478);
    if (ins_type == 109 || ins_type == 479) update_rhe(49, -54, 519);
}

// ---- vertical speed ----

namespace {

void vvi_bug_knob()
{
    if (in_ins_box(35, -68, 65, -38)) {
        float step = 0.0f;
        if (mnw.mouse_clicked) step = 100.0f;
        else if (mnw.delay_dragging) step = 1000.0f * pan_dt;
        const float d = (mnw.mx - (mnw.win_x + 50.0f * ins_size)) + (mnw.my - (mnw.win_y - 53.0f * ins_size));
        if (d > 0) {
            nav.vvi_hold_fpm += step;
            mnw.cursor_type = 5;
        } else if (d < 0) {
            nav.vvi_hold_fpm -= step;
            mnw.cursor_type = 4;
        }
    }
    nav.vvi_hold_fpm = fltlim(nav.vvi_hold_fpm, -9900.0f, 9900.0f);
}

}  // namespace

void update_VVI()
{
    const flt_struct& f = flt[0];
    if (ins_type == 130) {
        plot_solid_tape_vert(0, 0, f.vvi_ind_fpm, 0, 1);
        return;
    }
    const vvi_scale* s = vvi_scale_of(ins_type);
    if (!s) {
        MACIBM_alert(0, "Bad VVI type!", "", "", "", ALERT_FATAL);
        return;
    }
    const float B = s->full_deg;
    const float needle = fltlim(vvi_law_deg(*s, f.vvi_ind_fpm), -B, B);
    const float bug_raw = vvi_law_deg(*s, nav.vvi_hold_fpm);
    const float bug = fltlim(bug_raw, -B, B);
    if (ins_type == 172) {
        const float xn = cus_dat_1[172], yn = cus_dat_2[172], xa = cus_dat_3[172], ya = cus_dat_4[172];
        const bool track = !(fabsf(xn - xa) < 0.5f && fabsf(yn - ya) < 0.5f);
        const float vx = layer_vis_x(3), vy = layer_vis_y(3);
        if (track && !pan_acting) OGL_scissors(-vx / 2 * ins_size, -vy / 2 * ins_size, vx * ins_size, vy * ins_size);
        plot_ins_overlay(0, 0, 0, 0, 1, 1, 1, 1);
        plot_ins_overlay(xn, yn, needle + VVI_ZERO_DEG, 0, 2, 1, 1, 2);
        if (track) plot_ins_overlay(xa, ya + (xn - xa) * tanf(bug_raw * D2R), 0, 1, 2, 1, 1, 2);
        else plot_ins_overlay(xa, ya, bug + VVI_ZERO_DEG, 1, 2, 1, 1, 2);
        plot_ins_overlay(0, 0, 0, 0, 1, 1, 1, 3);
        if (track && !pan_acting) OGL_scissors_end();
        return;
    }
    plot_ins_overlay(0, 0, needle + VVI_ZERO_DEG, 0, 3, 0, 1, 2);
    plot_ins_overlay(0, 0, bug + VVI_ZERO_DEG, 2, 3, 0, 1, 2);
    plot_ins_overlay(0, 0, VVI_ZERO_DEG, 1, 3, 0, 1, 2);
    if (s->bug_knob) vvi_bug_knob();
}

// ---- magnetic compass ----

void update_compass()
{
    float target = compass_swing_deg(flt[0]);
    if (pan_acting && std::isfinite(target)) {
        target = fltwrap(target, 0.0f, 360.0f);
        compass += fltwrap(target - compass, -180.0f, 180.0f) * fltmin2(1.0f, pan_dt);
        compass = fltwrap(compass, 0.0f, 360.0f);
    }
    const float x = ins_type == 108 ? 9.0f : 0.0f, y = ins_type == 108 ? 3.0f : 0.0f;
    plot_solid_tape_horz(x, y, compass, 0, 1, bus_powered() ? 1 : 0);
}
