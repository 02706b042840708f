#include "panel/gauges/panel_prims.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

#include "aircraft/ins_path.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/im_draw.h"
#include "graphics2d/texture.h"
#include "panel/gauges/panel_pass.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"

int PAN_layer_tex(int layer, int slot)
{
    return 7942 + 300 * (intlim(layer, 1, 4) - 1) + intlim(slot, 0, 299);
}

int pan_clear_glass = 0;

void PAN_state_and_bind(int tex, int col)
{
    OGL_setstate(1, 1, 3, pan_clear_glass ? 7 : 5, 9, 11);
    OGL_bind(tex, 0);
    OGL_setcolorINDEX(col, 1.0f);
}

// A texture that never loaded has no allocated size: its coordinates are 0, not NaN.
static float tex_frac(float a, float tot) { return tot > 0.0f ? a / tot : 0.0f; }

// ---- frames of a layer strip ----

// A scissor round the texels of frame val that show, drawn unturned from x1, y1 (panel
// units) at W x H, within the scissor in force; false when the texture's shown texels
// are not known or the drawing is turned or scaled (drawn unclipped then).
static bool scissor_to_shown(int tex, int val, float num_vals, float x1, float y1, float W, float H)
{
    int b[4];
    const float cell = ren.tex_dx_vis[tex] / num_vals, vis_y = ren.tex_dy_vis[tex];
    if (!TEX_shown_box(tex, b) || !(cell > 0.0f) || !(vis_y > 0.0f)) return false;
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    if (m[0] != 1.0f || m[1] != 0.0f || m[4] != 0.0f || m[5] != 1.0f) return false;
    x1 += m[12], y1 += m[13];
    const float c0 = (float)val * cell, sx = W / cell, sy = H / vis_y, k = mnw.xy_scale;
    const float u0 = std::max((float)b[0], c0), u1 = std::min((float)b[2], c0 + cell);
    const float v0 = (float)b[1], v1 = std::min((float)b[3], vis_y);
    // a pixel to spare, within the quad's own pixels
    const float qx0 = (mnw.x_off + x1) * k, qy0 = y1 * k, qx1 = (mnw.x_off + x1 + W) * k, qy1 = (y1 + H) * k;
    int x0 = (int)std::floor(std::max(qx0, (mnw.x_off + x1 + (u0 - c0) * sx) * k - 1.0f));
    int y0 = (int)std::floor(std::max(qy0, (y1 + v0 * sy) * k - 1.0f));
    int xe = (int)std::ceil(std::min(qx1, (mnw.x_off + x1 + (u1 - c0) * sx) * k + 1.0f));
    int ye = (int)std::ceil(std::min(qy1, (y1 + v1 * sy) * k + 1.0f));
    if (glIsEnabled(GL_SCISSOR_TEST)) {
        GLint in_force[4];
        glGetIntegerv(GL_SCISSOR_BOX, in_force);
        x0 = std::max(x0, in_force[0]), y0 = std::max(y0, in_force[1]);
        xe = std::min(xe, in_force[0] + in_force[2]), ye = std::min(ye, in_force[1] + in_force[3]);
    }
    glPushAttrib(GL_SCISSOR_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(0, xe - x0), std::max(0, ye - y0));
    return true;
}

void plot_ins_overlay(float x, float y, float ang, int val, float num_vals, int lit, int rotated, int layer)
{
    if (val < 0) val = 0;
    const int last = (int)(num_vals - 1.0f);
    if (val > last) val = last;
    if (layer < 1 || layer > 4)
        MACIBM_alert(0, "Trying to do an illegal overlay!", "", "instrument path:", ins_row(ins_type), ALERT_FATAL);
    if (pan_acting) return;

    const int tex = PAN_layer_tex(layer, ins_index);
    PAN_state_and_bind(tex, lit ? 44 : 0);
    const float vis_x = ren.tex_dx_vis[tex], vis_y = ren.tex_dy_vis[tex];
    const float f = tex_frac(vis_x / num_vals, ren.tex_dx_tot[tex]);
    const float s1 = (float)val * f, s2 = s1 + f;
    const float t2 = tex_frac(vis_y, ren.tex_dy_tot[tex]);
    float W = vis_x / num_vals * ins_size, H = vis_y * ins_size;
    float X = mnw.win_x + x * ins_size, Y = mnw.win_y + y * ins_size;
    float hw = W * 0.5f, hh = H * 0.5f;

    glPushMatrix();
    if (rotated) {
        glTranslatef(X, Y, 0.0f);
        glRotatef(-ang, 0.0f, 0.0f, 1.0f);   // clockwise on a y-up panel
        X = Y = 0.0f;
    } else {
        X = (float)intround(X);
        Y = (float)intround(Y);
        W = (float)intround(W);
        H = (float)intround(H);
        hw = (float)intround(hw);
        hh = (float)intround(hh);
    }
    const float x1 = X - hw, y1 = Y - hh;
    const bool clipped = pan_clear_glass && !rotated && scissor_to_shown(tex, val, num_vals, x1, y1, W, H);
    IM_begin(GL_QUADS);
    IM_texcoord2f(s1, 0.0f); IM_vertex2f(x1, y1);
    IM_texcoord2f(s1, t2);   IM_vertex2f(x1, y1 + H);
    IM_texcoord2f(s2, t2);   IM_vertex2f(x1 + W, y1 + H);
    IM_texcoord2f(s2, 0.0f); IM_vertex2f(x1 + W, y1);
    IM_end();
    if (clipped) glPopAttrib();
    glPopMatrix();
}

// ---- digit cells ----

void NUM_plot_dig_INLOOP(float x, float y, int input, int dig_from_right, int en)
{
    const float ds = tex_frac(ren.tex_dx_vis[en], ren.tex_dx_tot[en]) * inv_num_NUM;
    const float dt = tex_frac(12.0f, ren.tex_dy_tot[en]);
    const float s1 = (float)input * ds, s2 = s1 + ds;
    const float t1 = (float)dig_from_right * dt, t2 = t1 + dt;
    const float x2 = x + ren.tex_dx_vis[en] * inv_num_NUM * ins_size;
    const float y1 = y - 6.0f, y2 = y1 + 12.0f * ins_size;   // the drop is not scaled
    IM_texcoord2f(s1, t1); IM_vertex2f(x, y1);
    IM_texcoord2f(s1, t2); IM_vertex2f(x, y2);
    IM_texcoord2f(s2, t2); IM_vertex2f(x2, y2);
    IM_texcoord2f(s2, t1); IM_vertex2f(x2, y1);
}

struct readout_struct {
    float X, Y, W;
    int tex;
};

static readout_struct open_readout(float x, float y, int col)
{
    readout_struct r;
    r.X = (float)intround(mnw.win_x + x * ins_size);
    r.Y = (float)intround(mnw.win_y + y * ins_size);
    r.tex = PAN_layer_tex(4, ins_index);
    r.W = ren.tex_dx_vis[r.tex] * inv_num_NUM * ins_size;
    PAN_state_and_bind(r.tex, col);
    IM_begin_quads();
    return r;
}

void NUM_plot_number(float x, float y, float value, int num_dig, int dec, int first_row)
{
    if (pan_acting) return;
    static const float tens[7] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    dec = intlim(dec, 0, 6);
    num_dig = intlim(num_dig, 0, 6);
    // The product is taken in float, as the readout's value is: 29.921 x 1000 is 29921
    // there but 29920.9995 in double. A NaN reads 0 and a huge value the widest six
    // digits, so the conversion stays defined.
    float scaled = std::fabs(value) * tens[dec];
    if (!(scaled >= 0.0f)) scaled = 0.0f;
    if (scaled > 999999.0f) scaled = 999999.0f;
    const int n = (int)scaled;

    readout_struct r = open_readout(x, y, ins_type == 59 ? 4 : 44);
    if (value < 0.0f) NUM_plot_dig_INLOOP(r.X - r.W, r.Y, NUM_dash, first_row, r.tex);
    for (int k = num_dig - 1; k >= 0; k--) {
        const int p = (int)tens[k];
        const int digit = n < p ? NUM_lead_zero : (n / p) % 10;
        NUM_plot_dig_INLOOP(r.X, r.Y, digit, first_row + k, r.tex);
        r.X += r.W;
        if (dec > 0 && k == dec) {
            NUM_plot_dig_INLOOP(r.X, r.Y, NUM_period, first_row, r.tex);
            r.X += r.W;
        }
    }
    IM_end();
}

float NUM_held(float value, int num_dig, int dec)
{
    const double top = (std::pow(10.0, intlim(num_dig, 0, 9)) - 1.0) / std::pow(10.0, intlim(dec, 0, 6));
    if (value > top) return (float)top;
    if (value < -top) return (float)-top;
    return value;
}

static int num_cell(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    switch (c) {
    case '.': return NUM_period;
    case '_': return NUM_underscore;
    case '-': return NUM_dash;
    case ':': return NUM_colon;
    case ' ': return NUM_lead_zero;
    case '|': return NUM_tick;
    default: return -1;
    }
}

void NUM_plot_string(float x, float y, const char* s)
{
    if (pan_acting) return;
    readout_struct r = open_readout(x, y, 44);
    for (; *s; s++) {
        const int cell = num_cell(*s);
        if (cell >= 0) NUM_plot_dig_INLOOP(r.X, r.Y, cell, 0, r.tex);
        r.X += r.W;
    }
    IM_end();
}

// ---- hit tests ----

static void frame_hot_spot(float x1, float y1, float x2, float y2)
{
    if (!msc.show_hotspots || pan_acting) return;
    OGL_framerect(54, 0.5f, x1 * ins_size, y1 * ins_size, (x2 - x1) * ins_size, (y2 - y1) * ins_size);
}

static int mouse_inside(float x1, float y1, float x2, float y2)
{
    if (!pan_mouse || mnw.menu_up != -1) return 0;
    const float dx = mnw.mx - mnw.win_x, dy = mnw.my - mnw.win_y;
    return x1 * ins_size <= dx && dx <= x2 * ins_size && y1 * ins_size <= dy && dy <= y2 * ins_size;
}

int in_ins_box(float x1, float y1, float x2, float y2)
{
    frame_hot_spot(x1, y1, x2, y2);
    return mouse_inside(x1, y1, x2, y2);
}

int but_mouse_region(float x1, float y1, float x2, float y2, int constant_drag)
{
    frame_hot_spot(x1, y1, x2, y2);
    if (!mouse_inside(x1, y1, x2, y2)) return 0;
    mnw.cursor_type = ins_type >= 47 && ins_type <= 64 ? 11 : 10;
    return constant_drag ? mnw.now_dragging != 0 : mnw.mouse_clicked != 0;
}

int but_bool(float x, float y, float s, int constant_drag)
{
    return but_mouse_region(x - s, y - s, x + s, y + s, constant_drag);
}

float but_scroll(int but_typ, float x, float y, float s, float rate1, float rate2, int keep_going)
{
    frame_hot_spot(x - s, y - s, x + s, y + s);
    if (!mouse_inside(x - s, y - s, x + s, y + s)) return 0.0f;
    float step = 0.0f;
    if (mnw.mouse_clicked) step = rate1;
    if (mnw.delay_dragging && keep_going) step = rate2 * pan_dt;
    const float px = mnw.mx - (mnw.win_x + x * ins_size);
    const float py = mnw.my - (mnw.win_y + y * ins_size);
    const bool small = s <= 10.0f;
    switch (but_typ) {
    case 0:
        if (px + py < 0.0f) { mnw.cursor_type = small ? 2 : 4; return -step; }
        if (px + py > 0.0f) { mnw.cursor_type = small ? 3 : 5; return step; }
        return 0.0f;
    case 1:
        if (py < 0.0f) { mnw.cursor_type = 6; return -step; }
        if (py > 0.0f) { mnw.cursor_type = 7; return step; }
        return 0.0f;
    case 2:
        if (px < 0.0f) { mnw.cursor_type = 8; return -step; }
        if (px > 0.0f) { mnw.cursor_type = 9; return step; }
        return 0.0f;
    default: return 0.0f;
    }
}
