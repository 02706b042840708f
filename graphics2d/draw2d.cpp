// 2-D drawing primitives, the palette store, the backdrop and the end of the frame.
#include "graphics2d/draw2d.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

#include "graphics2d/im_draw.h"
#include "graphics2d/texture.h"

#include "render/world_frame.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/platform/platform.h"
#include "shell/window.h"

float col_rgb[99][3];
int OGL_backdrop_in_pieces = 1;

void OGL_assigncolor(int index, float r, float g, float b)
{
    assert(index >= 0 && index <= 98 && "palette entries are 0..98");
    col_rgb[index][0] = r;
    col_rgb[index][1] = g;
    col_rgb[index][2] = b;
}

void OGL_viewport(int dims, float rat_x1, float rat_y1, float rat_x2, float rat_y2, float pix_x1, float pix_y1,
                  float pix_x2, float pix_y2, float near_clip, float far_clip, float zoom)
{
    if (dims == 2) {
        rat_x1 = mnw.x1_pix;
        rat_y1 = mnw.y1_pix;
        rat_x2 = mnw.x2_pix;
        rat_y2 = mnw.y2_pix;
        pix_x1 = 0;
        pix_y1 = 0;
        pix_x2 = (float)mnw.x_res_now;
        pix_y2 = (float)mnw.y_res_now;
    } else if (dims == 3) {
        rat_x1 *= near_clip;
        rat_y1 *= near_clip;
        rat_x2 *= near_clip;
        rat_y2 *= near_clip;
        // The interface area starts at the bottom of the screen: only x has an offset.
        pix_x1 = (pix_x1 + mnw.x_off) * mnw.xy_scale;
        pix_x2 = (pix_x2 + mnw.x_off) * mnw.xy_scale;
        pix_y1 *= mnw.xy_scale;
        pix_y2 *= mnw.xy_scale;
    }
    const float pix_dx = pix_x2 - pix_x1;
    const float pix_dy = pix_y2 - pix_y1;

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (dims == 2) {
        glOrtho(rat_x1 / zoom, rat_x2 / zoom, rat_y1 / zoom, rat_y2 / zoom, -1, 1);
    } else if (dims == 3) {
        // The vertical extent follows the horizontal one by the box's aspect ratio.
        glFrustum(rat_x1 / zoom, rat_x2 / zoom, rat_y1 * pix_dy / pix_dx / zoom, rat_y2 * pix_dy / pix_dx / zoom,
                  near_clip, far_clip);
    }
    glViewport((GLint)pix_x1, (GLint)pix_y1, (GLsizei)pix_dx, (GLsizei)pix_dy);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

static bool scissor_bounded;
static int bound[4];   // x, y, w, h

void OGL_scissors(float x, float y, float dx, float dy)
{
    const float x1 = (mnw.x_off + mnw.win_x + x) * mnw.xy_scale;
    const float x2 = (mnw.x_off + mnw.win_x + x + dx) * mnw.xy_scale;
    const float y1 = (mnw.win_y + y) * mnw.xy_scale;
    const float y2 = (mnw.win_y + y + dy) * mnw.xy_scale;
    GLint bx = (GLint)x1, by = (GLint)y1;
    GLsizei bw = (GLsizei)(x2 - x1), bh = (GLsizei)(y2 - y1);
    if (scissor_bounded) {
        const int ex = std::min(bx + bw, bound[0] + bound[2]), ey = std::min(by + bh, bound[1] + bound[3]);
        bx = std::max(bx, bound[0]);
        by = std::max(by, bound[1]);
        bw = std::max(0, ex - bx);
        bh = std::max(0, ey - by);
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(bx, by, bw, bh);
}

void OGL_scissors_end()
{
    if (scissor_bounded) glScissor(bound[0], bound[1], bound[2], bound[3]);
    else glDisable(GL_SCISSOR_TEST);
}

void OGL_scissors_bound(int x, int y, int w, int h)
{
    scissor_bounded = true;
    bound[0] = x;
    bound[1] = y;
    bound[2] = std::max(0, w);
    bound[3] = std::max(0, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(bound[0], bound[1], bound[2], bound[3]);
}

void OGL_scissors_unbound()
{
    scissor_bounded = false;
    glDisable(GL_SCISSOR_TEST);
}

// The state of the flat shapes: untextured, unlit, no depth, blended or opaque.
static void flat_state(int al, int color, float alpha)
{
    OGL_setstate(1, 0, 3, al, 9, 11);
    OGL_setcolorINDEX(color, alpha);
}

void OGL_line(int color, float alpha, float x1, float y1, float x2, float y2)
{
    flat_state(alpha < 0.99f ? 5 : 4, color, alpha);
    const float ox = mnw.win_x + 0.5f, oy = mnw.win_y + 0.5f;
    IM_begin(GL_LINES);
    IM_vertex2f(x1 + ox, y1 + oy);
    IM_vertex2f(x2 + ox, y2 + oy);
    IM_end();
}

void OGL_fillrect(int color, float alpha, float x, float y, float dx, float dy)
{
    flat_state(5, color, alpha);
    x += mnw.win_x;
    y += mnw.win_y;
    IM_begin(GL_QUADS);
    IM_vertex2f(x, y);
    IM_vertex2f(x, y + dy);
    IM_vertex2f(x + dx, y + dy);
    IM_vertex2f(x + dx, y);
    IM_end();
}

void OGL_framerect(int color, float alpha, float x, float y, float dx, float dy)
{
    flat_state(alpha < 0.99f ? 5 : 4, color, alpha);
    x += mnw.win_x + 0.5f;
    y += mnw.win_y + 0.5f;
    IM_begin(GL_LINE_STRIP);
    IM_vertex2f(x, y);
    IM_vertex2f(x, y + dy);
    IM_vertex2f(x + dx, y + dy);
    IM_vertex2f(x + dx, y);
    IM_vertex2f(x, y);
    IM_end();
}

void OGL_framecircle(int color, float x, float y, float r)
{
    flat_state(4, color, 1.0f);
    x += mnw.win_x + 0.5f;
    y += mnw.win_y + 0.5f;
    IM_begin(GL_LINE_STRIP);
    for (int a = 0; a <= 360; a += 5) IM_vertex2f(x + r * lookup_sin[a], y + r * lookup_cos[a]);
    IM_end();
}

void OGL_grayrect(float x1, float y1, float x2, float y2, float rat)
{
    flat_state(5, 15, rat);
    x1 += mnw.win_x;
    x2 += mnw.win_x;
    y1 += mnw.win_y;
    y2 += mnw.win_y;
    IM_begin(GL_QUADS);
    IM_vertex2f(x1, y1);
    IM_vertex2f(x1, y2);
    IM_vertex2f(x2, y2);
    IM_vertex2f(x2, y1);
    IM_end();
}

void OGL_2dquad(int tex, int col, float alp, float x1, float y1, float s1, float t1, float x2, float y2, float s2,
                float t2, float x3, float y3, float s3, float t3, float x4, float y4, float s4, float t4, int num_tex,
                int alB, int deR)
{
    const float v[16] = {x1, y1, s1, t1, x2, y2, s2, t2, x3, y3, s3, t3, x4, y4, s4, t4};
    OGL_2dquads(tex, col, alp, v, 1, num_tex, alB, deR);
}

void OGL_2dquads(int tex, int col, float alp, const float* v, int quads, int num_tex, int alB, int deR)
{
    if (quads <= 0) return;
    OGL_setstate(1, num_tex, 3, alB, deR, 11);
    if (tex > 0) OGL_bind(tex, 0);
    OGL_setcolorINDEX(col, alp);
    const float ox = mnw.win_x, oy = mnw.win_y;
    IM_begin(GL_QUADS);
    for (const float* c = v; c < v + 16 * quads; c += 4) {
        IM_texcoord2f(c[2], c[3]);
        IM_vertex2f(c[0] + ox, c[1] + oy);
    }
    IM_end();
}

// The panel scroll eases toward the target of the current cockpit image, by the dome
// render's share of the frame: a frame of several renders eases once. A template, so
// the other programs never link the dome render's clock.
template <bool sim> static float panel_scroll_target()
{
    if constexpr (sim) {
        const int row = return_cockpit_array();
        switch (mnw.look_up_mode) {
        case 0: return mnw.look_up_UP[row];
        case 1: return mnw.look_up_CTR[row];
        case 2: return mnw.look_up_DN[row];
        default: break;
        }
    }
    return mnw.look_up;
}

template <bool sim> static float panel_scroll()
{
    if constexpr (sim) {
        const float rate = fltlim(dome_dt * 5.0f, 0.0f, 1.0f);
        mnw.look_up = mnw.look_up * (1.0f - rate) + panel_scroll_target<sim>() * rate;
    }
    return mnw.look_up;
}

bool OGL_background_cover(int* row_lo, int* row_hi)
{
    float band[2];
    if (!TEX_background_opaque_band(band)) return false;
    const float w = (float)mnw.x_res_now, h = (float)mnw.y_res_now;
    const float ux = mnw.x2_pix - mnw.x1_pix, uy = mnw.y2_pix - mnw.y1_pix;
    if (!(w > 0.0f && h > 0.0f && ux > 0.0f && uy > 0.0f)) return false;
    // The backdrop quad spans 0 .. 1024 units across: it must reach both window edges.
    if ((0.0f - mnw.x1_pix) * w / ux > 0.0f || (1024.0f - mnw.x1_pix) * w / ux < w) return false;
    // This render's scroll eases from look_up toward its target: any value between.
    float osy_lo = 0.0f, osy_hi = 0.0f;
    if constexpr (APP_IS_SIM)
        if (mnw.top_win == 0) {
            const float a = mnw.look_up, b = panel_scroll_target<APP_IS_SIM>();
            osy_lo = fminf(a, b);
            osy_hi = fmaxf(a, b);
        }
    // Units whose texture height lies in the band (inside the quad) for every such scroll,
    // then the rows whose centres lie there by more than the rasteriser's sub-pixel step.
    const float y0 = 1024.0f * band[0] - osy_lo, y1 = 1024.0f * band[1] - osy_hi;
    if (!std::isfinite(y0) || !std::isfinite(y1) || !(y1 > y0)) return false;
    const float r0 = (y0 - mnw.y1_pix) * h / uy - 0.5f, r1 = (y1 - mnw.y1_pix) * h / uy - 0.5f;
    const float spare = 0.0625f;
    const int lo = (int)ceilf(fltlim(r0 + spare, -1.0f, h + 1.0f));
    const int hi = (int)floorf(fltlim(r1 - spare, -1.0f, h + 1.0f)) + 1;   // past the last
    *row_lo = lo < 0 ? 0 : lo;
    *row_hi = hi > (int)h ? (int)h : hi;
    return *row_hi > *row_lo;
}

static int leave_lo, leave_hi;

void OGL_backdrop_leave_out(int row_lo, int row_hi)
{
    leave_lo = row_lo;
    leave_hi = row_hi;
}

// The scissor box x, y, w, h less the rows left out (a band at an edge leaves one box).
static void scissor_less_band(int x, int y, int w, int h)
{
    if (leave_hi > leave_lo) {
        int y1 = y + h;
        if (leave_lo <= 0) y = std::max(y, leave_hi);
        else y1 = std::min(y1, leave_lo);
        h = std::max(0, y1 - y);
    }
    glScissor(x, y, w, h);
}

// A scissor holding the box x0, y0 .. x1, y1 of the current 2-D coordinates, a pixel to spare.
static void scissor_round(float x0, float y0, float x1, float y1)
{
    GLfloat mv[16], pr[16];
    GLint vp[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    glGetFloatv(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    float lo[2] = {3.0e38f, 3.0e38f}, hi[2] = {-3.0e38f, -3.0e38f};
    for (int c = 0; c < 4; c++) {
        const float x = c & 1 ? x1 : x0, y = c & 2 ? y1 : y0;
        const float e[4] = {mv[0] * x + mv[4] * y + mv[12], mv[1] * x + mv[5] * y + mv[13],
                            mv[2] * x + mv[6] * y + mv[14], mv[3] * x + mv[7] * y + mv[15]};
        float w = pr[3] * e[0] + pr[7] * e[1] + pr[11] * e[2] + pr[15] * e[3];
        if (!(fabsf(w) > 1e-20f)) w = 1.0f;
        for (int k = 0; k < 2; k++) {
            const float ndc = (pr[k] * e[0] + pr[4 + k] * e[1] + pr[8 + k] * e[2] + pr[12 + k] * e[3]) / w;
            const float win = (float)vp[k] + 0.5f * (ndc + 1.0f) * (float)vp[2 + k];
            lo[k] = fminf(lo[k], win);
            hi[k] = fmaxf(hi[k], win);
        }
    }
    const float big = 65536.0f;
    const int ax = (int)floorf(fltlim(lo[0], -big, big)) - 1, ay = (int)floorf(fltlim(lo[1], -big, big)) - 1;
    const int bx = (int)ceilf(fltlim(hi[0], -big, big)) + 1, by = (int)ceilf(fltlim(hi[1], -big, big)) + 1;
    const int x = ax < 0 ? 0 : ax, y = ay < 0 ? 0 : ay;
    glEnable(GL_SCISSOR_TEST);
    scissor_less_band(x, y, bx > x ? bx - x : 0, by > y ? by - y : 0);
}

void OGL_plot_background()
{
    // The simulator fills the borders only under a screen: while flying the world is there.
    const bool borders = (mnw.x_off > 0.5f || mnw.y_off > 0.5f) && (!APP_IS_SIM || mnw.top_win != 0);
    if (borders) {
        flat_state(4, 30, 1.0f);
        IM_begin(GL_QUADS);
        IM_vertex2f(mnw.x1_pix, mnw.y1_pix);
        IM_vertex2f(mnw.x1_pix, mnw.y2_pix);
        IM_vertex2f(mnw.x2_pix, mnw.y2_pix);
        IM_vertex2f(mnw.x2_pix, mnw.y1_pix);
        IM_end();
    }
    float osy = 0.0f;
    if constexpr (APP_IS_SIM)
        if (mnw.top_win == 0) osy = panel_scroll<APP_IS_SIM>();

    const bool tested = ren.current_alpha > 0.99f;
    OGL_setstate(1, 1, 3, tested ? 6 : 5, 9, 11);
    OGL_setcolorINDEX(0, 1.0f);
    OGL_bind(480, 0);
    const auto quad = [osy] {
        IM_begin(GL_QUADS);
        IM_texcoord2f(0, 0);
        IM_vertex2f(0, -osy);
        IM_texcoord2f(0, 1);
        IM_vertex2f(0, 1024 - osy);
        IM_texcoord2f(1, 1);
        IM_vertex2f(1024, 1024 - osy);
        IM_texcoord2f(1, 0);
        IM_vertex2f(1024, -osy);
        IM_end();
    };
    // Under the alpha test the transparent texels draw nothing, yet a software rasteriser
    // shades every pixel of the quad: scissors round the texels that show spare it. The
    // same quad in each piece: where pieces overlap the pixel is written twice alike.
    bool scissored = false;
    if (tested && !glIsEnabled(GL_SCISSOR_TEST)) {
        float box[4];
        if (!TEX_background_box(box)) return;
        static float piece[64][4];
        const int n = OGL_backdrop_in_pieces ? TEX_background_pieces(piece, 64) : 0;
        if (n > 0) {
            for (int k = 0; k < n; k++) {
                const float* p = piece[k];
                scissor_round(1024.0f * p[0], 1024.0f * p[1] - osy, 1024.0f * p[2], 1024.0f * p[3] - osy);
                quad();
            }
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        if (box[0] > 0.0f || box[1] > 0.0f || box[2] < 1.0f || box[3] < 1.0f) {
            scissored = true;
            scissor_round(1024.0f * box[0], 1024.0f * box[1] - osy, 1024.0f * box[2], 1024.0f * box[3] - osy);
        }
    }
    if (!scissored && leave_hi > leave_lo && !glIsEnabled(GL_SCISSOR_TEST)) {   // never the band's rows
        scissored = true;
        glEnable(GL_SCISSOR_TEST);
        scissor_less_band(0, 0, mnw.x_res_now, mnw.y_res_now);
    }
    quad();
    if (scissored) glDisable(GL_SCISSOR_TEST);
}

void OGL_sbuf()
{
    OGL_setcolorRGBA(1, 1, 1, 1, 1);
    PLAT_swap();
}

// The spectrum ramp, private to this module.
static const float col_r[7] = {0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.8f};
static const float col_g[7] = {0.0f, 0.0f, 0.32f, 1.0f, 1.0f, 0.0f, 0.0f};
static const float col_b[7] = {0.0f, 0.0f, 0.08f, 0.0f, 0.0f, 1.0f, 0.8f};

void OGL_spectrum_rgb(float rat)
{
    rat = fltlim(rat, 0.0f, 1.0f);
    static const float bound[6] = {0.0f, 1.0f / 6.0f, 1.0f / 3.0f, 0.5f, 2.0f / 3.0f, 5.0f / 6.0f};
    int k = 5;
    for (int i = 1; i <= 5; i++)
        if (rat < bound[i]) {
            k = i - 1;
            break;
        }
    const float f_hi = (rat - bound[k]) * 6.0f;
    const float f_lo = 1.0f - f_hi;
    float r = f_lo * col_r[k] + f_hi * col_r[k + 1];
    float g = f_lo * col_g[k] + f_hi * col_g[k + 1];
    float b = f_lo * col_b[k] + f_hi * col_b[k + 1];
    float a = 1.0f;
    OGL_sim_colour_effects(r, g, b, a);   // no panel lighting on the ramp
    glColor4f(r, g, b, a);
}
