// The legacy attitude indicators, mechanical and glass, cut from the legacy sheets, and
// the flight director's symbol, wedge and crossed bars drawn over them.
#include "panel/legacy/legacy.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "flightmodel/flt_struct.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/panel_font.h"
#include "io/net_struct.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/hsi.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/sheet_parts.h"
#include "shell/HL_TYPES.h"

namespace {

constexpr float PIX = 1.0f / OLD_SHEET_PIX;
constexpr float MECH_PITCH_K = 0.9f, GLASS_PITCH_K = 1.6f;

// Shared by every slot that shows them, stepped once a frame.
float phi_fd, the_fd;   // the director's filtered commands, degrees
float flag_angle;       // the gyro flag's needle, degrees
struct frame_mark {
    bool seen = false;
    unsigned frame = 0;
};
frame_mark fd_frame, flag_frame;

float finite_or_0(float v) { return std::isfinite(v) ? v : 0.0f; }

// True once in frame pan_frame, in its acting pass, whatever the number of slots.
bool first_in_frame(frame_mark& m)
{
    if (!pan_acting || (m.seen && m.frame == pan_frame)) return false;
    m = {true, pan_frame};
    return true;
}
// A first-order lag step; rate is the inverse time constant.
void lag(float& v, float target, float rate) { v += (target - v) * std::min(1.0f, pan_dt * rate); }

struct kind_struct {
    bool glass;
    int gyro;   // 0 the vacuum gyro, 1 the electric one
};
kind_struct kind_of(int type)
{
    switch (type) {
    case 90: return {false, 0};
    case 91: case 92: case 93: case 166: case 484: case 188: return {true, 1};
    default: return {false, 1};   // 448, 460 and any type a caller hands on
    }
}

// One rectangle of sheet pixels about its centre row: x_l..x_r across, y_b..y_t with y_c
// on the instrument centre.
struct sprite_struct {
    float x_l, x_r, y_b, y_c, y_t;
};

// The quad of a sprite turned by `turn` degrees clockwise about the origin, then raised
// by `up` pixels; corners in OGL_2dquad's order.
void sprite_quad(const sprite_struct& r, int col, float up, float turn)
{
    const float dx = (r.x_r - r.x_l) * 0.5f * ins_size, dyt = (r.y_t - r.y_c) * ins_size,
                dyb = (r.y_c - r.y_b) * ins_size;
    const float a = turn * (float)(M_PI / 180.0), c = std::cos(a), s = std::sin(a);
    auto X = [&](float u, float v) { return u * c + v * s; };
    auto Y = [&](float u, float v) { return -u * s + v * c + up; };
    OGL_2dquad(lin_tex(), col, 1.0f,
               X(-dx, -dyb), Y(-dx, -dyb), r.x_l * PIX, r.y_b * PIX,
               X(-dx, dyt), Y(-dx, dyt), r.x_l * PIX, r.y_t * PIX,
               X(dx, dyt), Y(dx, dyt), r.x_r * PIX, r.y_t * PIX,
               X(dx, -dyb), Y(dx, -dyb), r.x_r * PIX, r.y_b * PIX, 1, 5);
}

// Corners of a layer (x, y about the origin, pixels) and their sheet texels, turned by
// `bank` counter-clockwise, appended as quads for one batch.
struct layer_batch {
    float v[4 * 16];
    int quads = 0;
    float c = 1, s = 0;
    void turn(float bank)
    {
        const float a = bank * (float)(M_PI / 180.0);
        c = std::cos(a), s = std::sin(a);
    }
    void corner(float x, float y, float u, float t)
    {
        float* p = v + quads * 16 + corner_at * 4;
        p[0] = x * c - y * s, p[1] = x * s + y * c, p[2] = u * PIX, p[3] = t * PIX;
        if (++corner_at == 4) corner_at = 0, quads++;
    }
    // a square of half-size h sheet pixels about (sc, tc), its t raised by dt texels
    void square(float sc, float tc, float h, float dt)
    {
        const float e = h * ins_size;
        corner(-e, -e, sc - h, tc - h + dt);
        corner(-e, e, sc - h, tc + h + dt);
        corner(e, e, sc + h, tc + h + dt);
        corner(e, -e, sc + h, tc - h + dt);
    }
    int corner_at = 0;
};

void glass_horizon(int type, int gyro, float pitch, float bank)
{
    const float h = 64 * ins_size;
    OGL_scissors(-h, -h, 2 * h, 2 * h);
    layer_batch b;
    b.turn(bank);
    b.square(448, 384, 64, pitch * GLASS_PITCH_K);
    b.square(192, 448, 64, 0);
    OGL_2dquads(lin_tex(), 45, 1.0f, b.v, b.quads, 1, 5);
    if (type == 484) {
        // the deviation cross stands in for the director, unturned and unscaled
        const int r = HSI_nav_source();
        const float x = 10.2f * finite_or_0(nav.hdef_dot[r]), y = -10.2f * finite_or_0(nav.vdef_dot[r]);
        OGL_line(62, 1.0f, x, -35, x, 35);
        OGL_line(62, 1.0f, -35, y, 35, y);
    } else {
        glPushMatrix();
        glTranslatef(mnw.win_x, mnw.win_y, 0);
        OLD_update_flite_dir(1, gyro, GLASS_PITCH_K, 0);
        glPopMatrix();
    }
    layer_batch cover;
    cover.square(406, 449, 64, 0);
    OGL_2dquads(near_tex(), 45, 1.0f, cover.v, 1, 1, 5);
    OGL_scissors_end();
    if (type >= 91 && type <= 93) OLD_plot_INS_handle(-finite_or_0(flt[0].slip_ind_deg) * ins_size, -75 * ins_size, 0);
}

// The flag drops while its gyro lacks drive or, on the electric gyro, no working
// inverter is on.
float flag_target(int gyro)
{
    if (!(flt[0].gyro_force[gyro] >= 0.25f)) return 20.0f;
    if (gyro != 1) return -45.0f;
    const int n = std::clamp(veh[0].num_engines, 0, 8);
    for (int i = 0; i < n; i++)
        if (set.inverter[i] && flt[0].fail_stat[122 + i] != FLT_FAILED) return -45.0f;
    return 20.0f;
}

void mechanical_horizon(int type, int gyro, float pitch, float bank)
{
    const float e = 64 * ins_size, dt = pitch * MECH_PITCH_K;
    // the ball's octagon as three quads: (0 1 2 3), (0 3 4 7), (7 4 5 6)
    const float oct[8][2] = {{32, 64}, {64, 32}, {64, -32}, {32, -64}, {-32, -64}, {-64, -32}, {-64, 32}, {-32, 64}};
    static const int quads[3][4] = {{0, 1, 2, 3}, {0, 3, 4, 7}, {7, 4, 5, 6}};
    layer_batch b;
    b.turn(bank);
    for (const auto& q : quads)
        for (int k : q)
            b.corner(oct[k][0] * ins_size, oct[k][1] * ins_size, 320 + oct[k][0], 384 + oct[k][1] + dt);
    b.square(64, 448, 64, 0);
    OGL_2dquads(lin_tex(), 0, 1.0f, b.v, b.quads, 1, 5);
    // the shadow: 64 across, 54 below and 64 above, over the whole blend sheet's width
    OGL_2dquad(OLD_BLEND_TEX, 15, 1.0f, -e, -54 * ins_size, 0, 0.078125f, -e, e, 0, 1, e, e, 1, 1, e, -54 * ins_size,
               1, 0.078125f, 1, 5);
    if (type == 460) {
        const float x = -84 * ins_size + 5, y = -81 * ins_size + 5;
        OGL_scissors(x, y, 168 * ins_size - 10, 162 * ins_size - 10);
        OLD_plot_INS_needle(-60, -40, flag_angle, 60);
        OGL_scissors_end();
    }
    glPushMatrix();
    glTranslatef(mnw.win_x, mnw.win_y, 0);
    OLD_update_flite_dir(0, gyro, MECH_PITCH_K, nav.ah_adjust);
    glPopMatrix();
    const float cx = 84 * ins_size, cy = 81 * ins_size;
    OGL_2dquad(near_tex(), 0, 1.0f, -cx, -cy, 170 * PIX, 349 * PIX, -cx, cy, 170 * PIX, 511 * PIX, cx, cy,
               338 * PIX, 511 * PIX, cx, -cy, 338 * PIX, 349 * PIX, 1, 5);
}

// The pitch-reference knob: a click or the held rate on either side of its diagonal.
void reference_knob()
{
    const int side = OLD_diagonal_side(40, -60, 60, -40, 50, -50, 2, 3);
    float step = 0.0f;
    if (mnw.mouse_clicked) step = 1.0f;
    else if (mnw.delay_dragging) step = 10.0f * pan_dt;
    const float v = nav.ah_adjust + (float)side * step;
    nav.ah_adjust = std::isnan(v) ? 0.0f : std::clamp(v, -5.0f, 5.0f);
}

}  // namespace

void OLD_update_flite_dir(int glass, int vac_ele, float pitch_k, float ah_adjust)
{
    const veh_struct& v = veh[0];
    const int g = vac_ele == 0 ? 0 : 1;
    const float phi = finite_or_0(flt[0].phi_ind[g]), the = finite_or_0(flt[0].the_ind[g]);
    const bool on = nav.mode_fdir > 0;
    float roll = 0.0f, pitch = 0.0f;
    if ((on && (nav.mode_hdng != 9 || nav.mode_hnav == 19)) || net.getting_FD)
        roll = std::clamp(finite_or_0(nav.fd_roll - phi), -45.0f, 45.0f);
    if ((on && (nav.mode_alt_ != 9 || nav.mode_vnav == 21)) || net.getting_FD)
        pitch = std::clamp(finite_or_0(nav.fd_ptch - the), -20.0f, 20.0f);
    // switched off, the wedge parks above the face
    if (nav.mode_fdir == 0 && v.has_SC_fd) pitch += 44.0f * ins_size;
    if (first_in_frame(fd_frame)) {
        lag(phi_fd, roll, 2.0f);
        lag(the_fd, pitch, 2.0f);
    }
    if (pan_acting) return;

    const int col = glass ? 45 : 0;
    sprite_struct ref, wedge;
    if (glass) {
        ref = v.has_SC_fd ? sprite_struct{80, 156, 169, 179, 180} : sprite_struct{0, 77, 169, 180, 185};
        wedge = {80, 156, 181, 190, 191};
    } else {
        ref = v.has_SC_fd ? sprite_struct{80, 156, 200, 210, 211} : sprite_struct{0, 77, 193, 222, 224};
        wedge = {80, 156, 212, 222, 223};
    }
    glPopMatrix();   // the caller's, to draw in window coordinates
    if (v.has_SC_fd) sprite_quad(wedge, col, the_fd * pitch_k, phi_fd);
    if (v.has_DC_fd) {
        OLD_plot_INS_needle(phi_fd, -34, 0, 48);
        OLD_plot_INS_needle(-34, the_fd, 90, 48);
    }
    sprite_quad(ref, col, finite_or_0(ah_adjust), 0);
    glPushMatrix();
    glTranslatef(mnw.win_x, mnw.win_y, 0);
}

void OLD_update_arthoriz()
{
    const int type = ins_type;
    const kind_struct k = kind_of(type);
    if (k.glass && (flt[0].fail_stat[7] == FLT_FAILED || !set.avionics || !(tot_volt_avail() > 0.1f))) return;
    const float pitch = finite_or_0(flt[0].the_ind[k.gyro]), bank = finite_or_0(flt[0].phi_ind[k.gyro]);
    if (!k.glass) {
        mnw.win_x -= 2;
        mnw.win_y += 2;
        if (type == 460 && first_in_frame(flag_frame)) lag(flag_angle, flag_target(k.gyro), 1.0f);
    }
    if (pan_acting) {
        // the director's filters step here; the knob acts
        if (type != 484) OLD_update_flite_dir(k.glass, k.gyro, k.glass ? GLASS_PITCH_K : MECH_PITCH_K, nav.ah_adjust);
        if (!k.glass) reference_knob();
        return;
    }
    if (k.glass) glass_horizon(type, k.gyro, pitch, bank);
    else mechanical_horizon(type, k.gyro, pitch, bank);
}
