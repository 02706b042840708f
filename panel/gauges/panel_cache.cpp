#include "panel/gauges/panel_cache.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

#include "graphics2d/draw2d.h"
#include "graphics2d/im_draw.h"
#include "graphics2d/texture.h"
#include "io/plugin_host.h"
#include "panel/gauges/panel_cache_walk.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"

#ifndef GL_RASTERIZER_DISCARD
#define GL_RASTERIZER_DISCARD 0x8C89
#endif

int PCACHE_enabled = 1;
pcache_stats_struct pcache_stats;

// ---- signatures ----

namespace {

constexpr int RADAR_TEX = 477;   // render/radar_image.h: drawn anew as the storms move
constexpr float TOL[4] = {0.0f, 0.5f, 0.5f / 255.0f, 0.5f / 2048.0f};

void vertex(const float* p, pcache_sig_struct* s)
{
    // x y z, r g b a, s t r q: the depth and the third coordinate say nothing on the panel
    const int cls[11] = {1, 1, -1, 2, 2, 2, 2, 3, 3, -1, 3};
    for (int k = 0; k < 11; k++)
        if (cls[k] >= 0) {
            s->v.push_back(p[k]);
            s->cls.push_back((unsigned char)cls[k]);
        }
    if (!s->any) {
        s->box[0] = s->box[2] = p[0];
        s->box[1] = s->box[3] = p[1];
        s->any = true;
    }
    s->box[0] = fminf(s->box[0], p[0]);
    s->box[1] = fminf(s->box[1], p[1]);
    s->box[2] = fmaxf(s->box[2], p[0]);
    s->box[3] = fmaxf(s->box[3], p[1]);
}

void exact(float x, pcache_sig_struct* s)
{
    s->v.push_back(x);
    s->cls.push_back(0);
}

}  // namespace

bool PCACHE_parse(const float* fb, int n, pcache_sig_struct* out)
{
    *out = pcache_sig_struct{};
    constexpr int V = 11;
    int i = 0;
    while (i < n) {
        const int token = (int)fb[i++];
        int verts = 0;
        switch (token) {
        case GL_POINT_TOKEN: verts = 1; break;
        case GL_LINE_TOKEN: case GL_LINE_RESET_TOKEN: verts = 2; break;
        case GL_POLYGON_TOKEN:
            if (i >= n) break;
            verts = (int)fb[i++];
            if (verts < 0 || verts > n) {
                out->keepable = false;
                return false;
            }
            break;
        case GL_PASS_THROUGH_TOKEN: {
            if (i >= n) break;
            const int tex = (int)fb[i++];
            // a bound texture, and how often it was loaded: a reloaded sheet draws anew
            exact((float)tex, out);
            exact((float)TEX_uploads(tex), out);
            if (tex == RADAR_TEX || tex >= REN_TEXTURES) out->keepable = false;   // drawn into as it goes
            continue;
        }
        case GL_BITMAP_TOKEN: case GL_DRAW_PIXEL_TOKEN: case GL_COPY_PIXEL_TOKEN:
            out->keepable = false;   // their pixels are not in the buffer
            i += V;
            continue;
        default:
            out->keepable = false;
            return false;
        }
        exact((float)token, out);
        exact((float)verts, out);
        if (i + verts * V > n) {
            out->keepable = false;
            return false;
        }
        for (int k = 0; k < verts; k++, i += V) vertex(fb + i, out);
    }
    return true;
}

bool PCACHE_same(const pcache_sig_struct& a, const pcache_sig_struct& b)
{
    if (a.v.size() != b.v.size() || a.cls != b.cls || a.keepable != b.keepable) return false;
    for (size_t k = 0; k < a.v.size(); k++)
        if (!(fabsf(a.v[k] - b.v[k]) <= TOL[a.cls[k]])) return false;   // NaN differs
    return true;
}

// ---- the kept band ----

namespace {

constexpr GLuint PANEL_TEX = 0x7ffe0000u;   // far above the fixed numbers and the plug-ins'

struct key_struct {
    int w = 0, h = 0, lo = 0, hi = 0, lit = 0, night = 0, back_loads = 0;
    float look_up = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float col0[3] = {0, 0, 0}, col44[3] = {0, 0, 0};
};

bool same_key(const key_struct& a, const key_struct& b)
{
    for (int c = 0; c < 3; c++)
        if (!(fabsf(a.col0[c] - b.col0[c]) <= TOL[2]) || !(fabsf(a.col44[c] - b.col44[c]) <= TOL[2])) return false;
    return a.w == b.w && a.h == b.h && a.lo == b.lo && a.hi == b.hi && a.lit == b.lit && a.night == b.night &&
           a.back_loads == b.back_loads && a.look_up == b.look_up && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 &&
           a.y2 == b.y2;
}

key_struct key_now(int lo, int hi)
{
    key_struct k;
    k.w = mnw.x_res_now;
    k.h = mnw.y_res_now;
    k.lo = lo;
    k.hi = hi;
    k.lit = ren.cockpit_lite_on && ren.view_bmp_avail[8];
    k.night = ren.night_vision_on;
    k.back_loads = TEX_uploads(480);
    k.look_up = mnw.look_up;
    k.x1 = mnw.x1_pix;
    k.y1 = mnw.y1_pix;
    k.x2 = mnw.x2_pix;
    k.y2 = mnw.y2_pix;
    for (int c = 0; c < 3; c++) {
        k.col0[c] = col_rgb[0][c];
        k.col44[c] = col_rgb[44][c];
    }
    return k;
}

struct cache_struct {
    bool active = false;   // this render draws the kept band
    bool valid = false;    // the texture holds the band as the slots' kept signatures draw it
    key_struct key;
    int tw = 0, th = 0;    // texture size
    int context = -1;      // the context it was made in
    int lo = 0, hi = 0;    // the band's window rows
    int busy = 0;          // renders in a row that drew most of the band again
    int direct = 0;        // renders left to draw directly after a busy spell
    pcache_sig_struct kept[VEH_PANEL_SLOTS];
} pc;

int pow2_at_least(int n)
{
    int p = 1;
    while (p < n && p < (1 << 15)) p <<= 1;
    return p;
}

}  // namespace

bool PCACHE_active() { return pc.active; }

void PCACHE_forget()
{
    const int tw = pc.tw, th = pc.th, context = pc.context;
    pc = cache_struct{};
    // the texture stays made in its context
    pc.tw = tw;
    pc.th = th;
    pc.context = context;
}

bool PCACHE_begin(int view)
{
    pc.active = false;
    if (!PCACHE_enabled || (view != 1500 && view != 1520)) return false;
    if (pc.context != gl_contexts) {
        pc.context = gl_contexts;
        pc.tw = pc.th = 0;
        pc.valid = false;
    }
    if (mnw.top_win != 0 || ren.current_alpha < 0.99f || msc.show_hotspots || veh[0].old_cus_layers || ren.wpn_to_track >= 0) {
        pc.valid = false;
        return false;
    }
    // A plug-in drawing under the instruments or refusing the backdrop or the panel draws
    // between them: the band then cannot be one picture.
    if (SVPDrawingPhaseCanRefuse(13) || SVPDrawingPhaseCanRefuse(14) || SVPDrawingPhaseCanRefuse(15)) {
        pc.valid = false;
        return false;
    }
    if (glIsEnabled(GL_SCISSOR_TEST)) return false;
    int lo, hi;
    if (!OGL_background_cover(&lo, &hi)) {
        pc.valid = false;
        return false;
    }
    const int w = mnw.x_res_now, h = mnw.y_res_now;
    if (!(lo <= 0 && hi < h) && !(hi >= h && lo > 0)) return false;   // the band at an edge only
    if (pc.direct > 0) {
        pc.direct--;
        pc.valid = false;
        return false;
    }
    // A render with rasterising off leaves nothing in the window to keep.
    if (glIsEnabled(GL_RASTERIZER_DISCARD)) {
        pc.valid = false;
        return false;
    }
    GLint max_tex = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_tex);
    const int tw = pow2_at_least(w), th = pow2_at_least(hi - lo);
    if (tw > max_tex || th > max_tex) return false;
    const key_struct k = key_now(lo, hi);
    if (!pc.valid || !same_key(k, pc.key) || tw != pc.tw || th != pc.th) {
        pc.valid = false;
        pc.key = k;
        if (tw != pc.tw || th != pc.th) {
            OGL_bind((int)PANEL_TEX, 0);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, tw, th, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            pc.tw = tw;
            pc.th = th;
        }
    }
    pc.lo = lo;
    pc.hi = hi;
    pc.active = true;
    pcache_stats.renders++;
    OGL_backdrop_leave_out(lo, hi);
    return true;
}

void PCACHE_end()
{
    pc.active = false;
    OGL_backdrop_leave_out(0, 0);
}

// ---- the walk's drawing (panel/gauges/panel_cache_walk.h) ----

namespace {

// Window pixels, y up, as whole pixels; the 2-D matrices stay as the panel set them.
struct pixel_space {
    pixel_space()
    {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0, mnw.x_res_now, 0, mnw.y_res_now, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glGetIntegerv(GL_VIEWPORT, vp);
        glViewport(0, 0, mnw.x_res_now, mnw.y_res_now);
    }
    ~pixel_space()
    {
        glViewport(vp[0], vp[1], vp[2], vp[3]);
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
    GLint vp[4];
};

// The kept band as one opaque quad: no blending, no alpha test, no filtering.
void draw_band()
{
    const pixel_space px;
    OGL_setstate(1, 1, 3, 4, 9, 11);
    OGL_setcolorRGBA(1, 1, 1, 1, 1);
    o_tex[0] = -1;   // binds made round the cache may have moved unit 0 on
    OGL_bind((int)PANEL_TEX, 0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    const bool culled = glIsEnabled(GL_CULL_FACE);   // the 2-D pass may face either way
    if (culled) glDisable(GL_CULL_FACE);
    const float w = (float)mnw.x_res_now, b = (float)(pc.hi - pc.lo);
    const float s = w / (float)pc.tw, t = b / (float)pc.th;
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, (float)pc.lo);
    glTexCoord2f(s, 0);
    glVertex2f(w, (float)pc.lo);
    glTexCoord2f(s, t);
    glVertex2f(w, (float)pc.hi);
    glTexCoord2f(0, t);
    glVertex2f(0, (float)pc.hi);
    glEnd();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (culled) glEnable(GL_CULL_FACE);
}

// A box of window pixels that holds the signature's vertices and a pixel round them.
void pixel_box(const float* f, int* b)
{
    b[0] = (int)floorf(f[0]) - 1;
    b[1] = (int)floorf(f[1]) - 1;
    b[2] = (int)ceilf(f[2]) + 1;
    b[3] = (int)ceilf(f[3]) + 1;
}

bool overlap(const int* a, const int* b) { return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3]; }

void join(int* a, const int* b)
{
    a[0] = std::min(a[0], b[0]);
    a[1] = std::min(a[1], b[1]);
    a[2] = std::max(a[2], b[2]);
    a[3] = std::max(a[3], b[3]);
}

std::vector<float> feedback;

}  // namespace

void PCACHE_feedback_begin()
{
    if (feedback.empty()) feedback.resize(1 << 18);
    glFeedbackBuffer((GLsizei)feedback.size(), GL_3D_COLOR_TEXTURE, feedback.data());
    glRenderMode(GL_FEEDBACK);
    gl_pass_binds = 1;
    im_arrays = 1;
    OGL_forget_binds();   // the slot's first bind reaches the buffer
}

void PCACHE_feedback_end(pcache_sig_struct* sig)
{
    gl_pass_binds = 0;
    im_arrays = 0;
    const GLint n = glRenderMode(GL_RENDER);
    OGL_forget_binds();
    if (n < 0 || !PCACHE_parse(feedback.data(), n, sig)) sig->keepable = false;
}

void PCACHE_plan(const pcache_sig_struct* now, const int* types, int count, pcache_plan_struct* plan)
{
    plan->whole = !pc.valid;
    const int band[4] = {0, pc.lo, mnw.x_res_now, pc.hi};
    int area_drawn = 0, kept = 0, slots = 0;
    for (int n = 0; n < count; n++) {
        plan->kind[n] = PC_SKIP;
        if (types[n] == -1) continue;
        const pcache_sig_struct& s = now[n];
        int b[4];
        pixel_box(s.box, b);
        const bool inside = s.keepable && (!s.any || (b[0] >= band[0] && b[1] >= band[1] && b[2] <= band[2] && b[3] <= band[3]));
        if (!inside) {
            plan->kind[n] = PC_DIRECT;
            if (pc.kept[n].any && pc.kept[n].keepable) plan->whole = true;   // it left the band: its old pixels are kept
            pc.kept[n] = pcache_sig_struct{};
            pc.kept[n].keepable = false;
            continue;
        }
        plan->kind[n] = plan->whole || PCACHE_same(pc.kept[n], s) ? PC_KEPT : PC_DRAW;
        for (int k = 0; k < 4; k++) plan->box[n][k] = b[k];
        if (plan->kind[n] == PC_DRAW && pc.kept[n].any) {
            int old[4];
            pixel_box(pc.kept[n].box, old);
            join(plan->box[n], old);
        }
    }
    if (plan->whole) {
        for (int n = 0; n < count; n++)
            if (plan->kind[n] == PC_KEPT) plan->kind[n] = PC_DRAW;
    } else {
        // A slot drawn again clears its box to the backdrop: every kept slot it touches is drawn again too.
        for (bool more = true; more;) {
            more = false;
            for (int n = 0; n < count; n++) {
                if (plan->kind[n] != PC_DRAW) continue;
                for (int m = 0; m < count; m++)
                    if (plan->kind[m] == PC_KEPT && pc.kept[m].any && overlap(plan->box[n], plan->box[m])) {
                        plan->kind[m] = PC_DRAW;
                        more = true;
                    }
            }
        }
    }
    for (int n = 0; n < count; n++) {
        // A slot that draws nothing is kept for free: it says nothing of how busy the panel is.
        if (plan->kind[n] != PC_SKIP && now[n].any) slots++;
        if (plan->kind[n] == PC_DRAW) {
            pc.kept[n] = now[n];
            const int* b = plan->box[n];
            area_drawn += std::max(0, b[2] - b[0]) * std::max(0, b[3] - b[1]);
            pcache_stats.slots_drawn++;
        } else if (plan->kind[n] == PC_KEPT) {
            if (now[n].any) kept++;
            pcache_stats.slots_kept++;
        } else if (plan->kind[n] == PC_DIRECT) {
            pcache_stats.slots_direct++;
        }
    }
    if (plan->whole) pcache_stats.whole++;
    // A slot drawn every render costs its feedback on top of its drawing: after a spell of
    // renders that drew the band, most slots or most of the band's area, draw directly
    // for a while.
    const int band_area = mnw.x_res_now * (pc.hi - pc.lo);
    const bool most = plan->whole || 2 * kept < slots || 2 * area_drawn > band_area;
    pc.busy = most ? pc.busy + 1 : 0;
    if (pc.busy >= 8) {
        pc.busy = 0;
        pc.direct = 240;
    }
}

void PCACHE_draw_band() { draw_band(); }

void PCACHE_clear_boxes(const pcache_plan_struct& plan, int count)
{
    const int w = mnw.x_res_now;
    glEnable(GL_SCISSOR_TEST);
    if (plan.whole) {
        glScissor(0, pc.lo, w, pc.hi - pc.lo);
        OGL_plot_background();
    } else {
        for (int n = 0; n < count; n++) {
            if (plan.kind[n] != PC_DRAW) continue;
            const int* b = plan.box[n];
            const int x0 = std::max(b[0], 0), y0 = std::max(b[1], pc.lo), x1 = std::min(b[2], w), y1 = std::min(b[3], pc.hi);
            if (x1 <= x0 || y1 <= y0) continue;
            glScissor(x0, y0, x1 - x0, y1 - y0);
            OGL_plot_background();
        }
    }
    glDisable(GL_SCISSOR_TEST);
}

void PCACHE_keep_boxes(const pcache_plan_struct& plan, int count)
{
    const int w = mnw.x_res_now;
    o_tex[0] = -1;
    OGL_bind((int)PANEL_TEX, 0);
    glReadBuffer(GL_BACK);
    if (plan.whole) {
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, pc.lo, w, pc.hi - pc.lo);
        pc.valid = true;
        return;
    }
    for (int n = 0; n < count; n++) {
        if (plan.kind[n] != PC_DRAW) continue;
        const int* b = plan.box[n];
        const int x0 = std::max(b[0], 0), y0 = std::max(b[1], pc.lo), x1 = std::min(b[2], w), y1 = std::min(b[3], pc.hi);
        if (x1 <= x0 || y1 <= y0) continue;
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0 - pc.lo, x0, y0, x1 - x0, y1 - y0);
    }
}
