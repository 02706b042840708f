// Rivers, roads, trails and railways with their bridges, and the taxiway centre lines,
// drawn from the line records of the visible cells. Each chain is one quad strip where
// it can be: primitives end only at chain ends, bridge boundaries and depth-mode changes.
#include "scene/roads.h"
#include "scene/cars.h"
#include "scene/power_lines.h"

#include <GL/gl.h>

#include "flightmodel/ground_query.h"
#include "io/plugin_host.h"
#include "graphics2d/draw3d.h"
#include "render/terrain.h"
#include "render/water.h"
#include "render/world_frame.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "world/world_lists.h"

namespace {

// Rivers and taxiway lines end a chain only where data[8] equals this value exactly. The road
// kinds take any flag of zero or less as the end, so it ends those too.
constexpr float FLAG_END = -999.0f;
constexpr int TEX_TAXILINE = 370;
constexpr int TEX_RIVERBANK = 371;
constexpr float BRIDGE_SIDE_M = 3.0f;   // the bridge sides hang this far below the deck edge
constexpr float TAXI_WINDOW_M = 4000.0f;

// The pointer to member lets one loop in plot_roads walk three different lists of a cell.
// ground_tex serves records flagged above 0 up to 1, bridge_tex those above 1.
struct kind_struct {
    std::vector<vec_lin_struct> buc_struct::*list;
    int ground_tex, bridge_tex;
};
constexpr kind_struct kinds[3] = {
    {&buc_struct::vec_roads, 364, 365},   // road, 36 m
    {&buc_struct::vec_trail, 366, 367},   // trail, 8 m
    {&buc_struct::vec_rails, 368, 369},   // railway, 6 m
};

// Night vision sees one green of the channel sum, as the palette setter does.
void set_direct_colour(float r, float g, float b, float a)
{
    if (ren.night_vision_on) {
        // The sum is taken before red and blue are cleared, and held to 1: 0.2, 0.3, 0.1 gives
        // green 0.6, while 0.5, 0.6, 0.4 gives 1.0.
        g = fltlim(r + g + b, 0.0f, 1.0f);
        r = b = 0.0f;
    }
    glColor4f(r, g, b, a);
}

// Slides the point along the light direction to the height ren.shad_yc, then measures it from the
// shadow map's corner and scales metres to texture units. A point already at that height has dy 0
// and is not shifted.
void shadow_st(int unit, const float* p)
{
    if (!p_glMultiTexCoord2fARB) return;
    const float dy = ren.shad_yc - p[1];
    const float s = ((p[0] - ren.shad_x1) + dy * ren.lgt_dx_by_dy) * ren.shad_dspm;
    const float t = ((p[2] - ren.shad_z1) + dy * ren.lgt_dz_by_dy) * ren.shad_dtpm;
    p_glMultiTexCoord2fARB(GL_TEXTURE0_ARB + unit, s, t);
}

void mtc(int unit, float s, float t)
{
    if (unit == 0 || !p_glMultiTexCoord2fARB) glTexCoord2f(s, t);
    else p_glMultiTexCoord2fARB(GL_TEXTURE0_ARB + unit, s, t);
}

int clamp_i(int i) { return intlim(i, 0, WORLD_GRID_I - 1); }
int clamp_j(int j) { return intlim(j, 0, WORLD_GRID_J - 1); }

// The visible window held to the grid: a window reaching over the edge draws what lies inside.
void visible_window(int& i1, int& i2, int& j1, int& j2)
{
    i1 = clamp_i(ren.i1_plot), i2 = clamp_i(ren.i2_plot);
    j1 = clamp_j(ren.j1_plot), j2 = clamp_j(ren.j2_plot);
}

// One strip runs on through records and cells until an end record. That record's own pair is still
// drawn before the strip closes, and the next one opens only when another record turns up.
void plot_rivers(int shadows)
{
    OGL_setstate(0, 2 + shadows, 3, 5, 8, 11);
    set_direct_colour(ren.wat_rgb[0], ren.wat_rgb[1], ren.wat_rgb[2], ren.current_alpha);
    OGL_poly_offset(2);
    if (p_glActiveTextureARB) {
        p_glActiveTextureARB(GL_TEXTURE0_ARB + 1);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        // glTexEnvi acts on the active unit, so unit 0 is made current again for the calls that
        // follow.
        p_glActiveTextureARB(GL_TEXTURE0_ARB);
    }
    OGL_bind(water_tex(), 0);
    OGL_bind(TEX_RIVERBANK, 1);
    if (shadows) OGL_bind(ren.shadow_final_tex, 2);

    int i1, i2, j1, j2;
    visible_window(i1, i2, j1, j2);
    bool open = false;
    for (int i = i1; i <= i2; i++)
        for (int j = j1; j <= j2; j++) {
            if (!ter_inrange[i][j]) continue;
            for (const vec_lin_struct& r : buc[i][j].vec_river) {
                if (!open) glBegin(GL_QUAD_STRIP), open = true;
                for (int side = 0; side < 2; side++) {   // right edge, then left
                    const float* p = side == 0 ? &r.data[3] : &r.data[0];
                    const float dx = p[0] - ren.wave_osx_units, dz = p[2] - ren.wave_osz_units;
                    // The water texture is laid out from world position, turned by the wave
                    // heading, so it does not follow the river's bends. The bank texture does:
                    // data[7] is its position along the chain, used as it stands and not summed as
                    // for roads.
                    mtc(0, dx * ren.cos_wave_psi_tpu - dz * ren.sin_wave_psi_tpu,
                        dz * ren.cos_wave_psi_tpu + dx * ren.sin_wave_psi_tpu);
                    mtc(1, r.data[7], (float)side);
                    if (shadows) shadow_st(2, p);
                    glVertex3fv(p);
                }
                if (r.data[8] == FLAG_END) glEnd(), open = false;
            }
        }
    if (open) glEnd();
}

// The open primitive of one road kind as it runs on through the cells.
struct road_pen_struct {
    GLenum open;            // 0 none, GL_QUAD_STRIP or GL_QUADS
    float t;                // texture position along the chain
    bool bridge;            // the bridge texture is bound
    bool depth_on;          // carries over from kind to kind
};

// A strip is finished with r's own pair of edge points, so that whatever starts at r joins it
// without a gap. Bridge quads already reach r and need only glEnd. pen.t is left alone, so the
// texture runs on unless the caller resets it.
void road_close(road_pen_struct& pen, const vec_lin_struct* r)
{
    if (!pen.open) return;
    if (pen.open == GL_QUAD_STRIP && r) {
        glTexCoord2f(1.0f, pen.t);
        glVertex3fv(&r->data[3]);
        glTexCoord2f(0.0f, pen.t);
        glVertex3fv(&r->data[0]);
    }
    glEnd();
    pen.open = 0;
}

void road_open(road_pen_struct& pen, GLenum mode)
{
    if (pen.open == mode) return;
    if (pen.open) glEnd();
    glBegin(mode);
    pen.open = mode;
}

void lowered(const float* p, float* out)
{
    out[0] = p[0], out[1] = p[1] - BRIDGE_SIDE_M, out[2] = p[2];
}

// Adds record k to the pen's primitive. Flags 1, 1, 2, 2, 0 give a strip through records 0 and 1,
// closed with the pair of record 2, then bridge quads from 2 to 3 and 3 to 4; record 4 only ends
// the chain and sets t back to 0.
void road_segment(road_pen_struct& pen, const kind_struct& kd, const std::vector<vec_lin_struct>& L, int k,
                  bool user_cell, int shadows)
{
    const vec_lin_struct& r = L[k];
    const float flag = r.data[8];
    if (flag <= 0.0f) {
        if (pen.open) road_close(pen, &r), pen.t = 0.0f;
        return;
    }
    const bool bridge = flag > 1.0f;
    // A bridge needs the next point of its own list; the last record of a list ends the chain.
    if (bridge && k + 1 >= (int)L.size()) {
        if (pen.open) road_close(pen, &r), pen.t = 0.0f;
        return;
    }
    // GL allows no texture bind between glBegin and glEnd, so the primitive is closed before the
    // switch.
    if (bridge != pen.bridge) {
        road_close(pen, &r);
        OGL_bind(bridge ? kd.bridge_tex : kd.ground_tex, 0);
        pen.bridge = bridge;
    }
    // depth_on holds the opposite of the last user_cell applied, so equality means the state must
    // change. It starts true: a record outside the user's cell (false) passes, the first one
    // inside (true) switches.
    if (user_cell == pen.depth_on) {
        // The user's own cell draws over terrain drawn before it.
        road_close(pen, &r);
        OGL_setstate(0, 1 + shadows, 2, 5, user_cell ? 9 : 8, 11);
        OGL_setcolorINDEX(45, 1.0f);
        pen.depth_on = !user_cell;
    }
    if (!bridge) {
        road_open(pen, GL_QUAD_STRIP);
        glNormal3fv(&r.data[9]);
        glTexCoord2f(1.0f, pen.t);
        if (shadows) shadow_st(1, &r.data[3]);
        glVertex3fv(&r.data[3]);
        glTexCoord2f(0.0f, pen.t);
        if (shadows) shadow_st(1, &r.data[0]);
        glVertex3fv(&r.data[0]);
    } else {
        const vec_lin_struct& n = L[k + 1];
        // data[7] is the texture length from this record to the next: with pen.t at 3 and data[7]
        // at 2 the bridge spans 3 to 5, and the next record starts at 5.
        const float t2 = pen.t + r.data[7];
        road_open(pen, GL_QUADS);
        glNormal3fv(&r.data[9]);
        // The deck takes the middle half of the bridge texture, s 0.25 to 0.75; the two hanging
        // sides take the outer quarters.
        const struct { float s, t; const float* p; } deck[4] = {
            {0.25f, pen.t, &r.data[0]}, {0.25f, t2, &n.data[0]}, {0.75f, t2, &n.data[3]}, {0.75f, pen.t, &r.data[3]}};
        for (const auto& d : deck) {
            glTexCoord2f(d.s, d.t);
            if (shadows) shadow_st(1, d.p);
            glVertex3fv(d.p);
        }
        float a[3], b[3], c[3], e[3];
        lowered(&r.data[0], a), lowered(&n.data[0], b);
        OGL_3dquad_st(a, b, &n.data[0], &r.data[0], 0.0f, pen.t, 0.25f, t2);
        lowered(&n.data[3], c), lowered(&r.data[3], e);
        OGL_3dquad_st(&r.data[3], &n.data[3], c, e, 0.75f, pen.t, 1.0f, t2);
    }
    pen.t += r.data[7];
}

void plot_roads(int shadows)
{
    OGL_setstate(0, 1 + shadows, 2, 5, 8, 11);
    OGL_setcolorINDEX(45, 1.0f);
    // The pen must start in step with the OGL_setstate call above: nothing open, ground texture,
    // depth_on true.
    road_pen_struct pen{0, 0.0f, false, true};
    int i1, i2, j1, j2;
    visible_window(i1, i2, j1, j2);
    for (const kind_struct& kd : kinds) {
        OGL_bind(kd.ground_tex, 0);
        if (shadows) OGL_bind(ren.shadow_final_tex, 1);
        pen.t = 0.0f;
        // The ground texture has just been bound, so the flag must agree. depth_on is not reset,
        // because no state call is made between kinds.
        pen.bridge = false;
        for (int i = i1; i <= i2; i++)
            for (int j = j1; j <= j2; j++) {
                if (!ter_inrange[i][j]) continue;
                const bool user_cell = i == flt[0].i && j == flt[0].j;
                const std::vector<vec_lin_struct>& L = buc[i][j].*kd.list;
                for (int k = 0; k < (int)L.size(); k++) road_segment(pen, kd, L, k, user_cell, shadows);
            }
        // A chain without an end record may still be open here, and the next kind's bind must fall
        // outside it.
        if (pen.open) glEnd(), pen.open = 0;
    }
    OGL_poly_offset(0);
}

template <class S> void vectors1_for(const S& s)
{
    if constexpr (is_sim_set<S>) {
        const int shadows = ren.shadow_final_tex > 0;
        // A zero answer from hook 6 drops rivers and roads only. Hook 7 is called even with
        // drawvectors off, and its answer is not used.
        if (s.drawvectors && SVPDoDrawingHook(6)) {
            plot_rivers(shadows);
            plot_roads(shadows);
            OGL_poly_offset(0);
        }
        SVPDoDrawingHook(7);
        if (s.drawvectors) PWR_plot_lines();
        if (s.drawvectors && s.drawcars) CAR_highway_step(dome_dt);   // moves once a frame, collects per render
    }
}

template <class S> void vectors2_for(const S& s)
{
    if constexpr (is_sim_set<S>) {
        if (!s.drawtlines) return;
        OGL_setstate(0, 1, 2, 5, 9, 11);
        OGL_setcolorINDEX(45, 1.0f);
        OGL_poly_offset(3);
        OGL_bind(TEX_TAXILINE, 0);
        set_direct_colour(r_manual_lighting, g_manual_lighting, b_manual_lighting, 0.4f * ren.current_alpha);
        glNormal3f(0.0f, 1.0f, 0.0f);
        float vx, vy, vz;
        int ia = 0, ja = 0, ib = 0, jb = 0;
        // Only the cell indices are wanted from these two corner lookups. The first corner gives
        // the low i and j, the second the high ones, so j grows as z falls.
        find_local_y(ren.view_xyz[0] - TAXI_WINDOW_M, ren.view_xyz[2] + TAXI_WINDOW_M, &vx, &vy, &vz, &ia, &ja, 0);
        find_local_y(ren.view_xyz[0] + TAXI_WINDOW_M, ren.view_xyz[2] - TAXI_WINDOW_M, &vx, &vy, &vz, &ib, &jb, 0);
        ia = clamp_i(ia), ib = clamp_i(ib), ja = clamp_j(ja), jb = clamp_j(jb);
        glBegin(GL_QUAD_STRIP);
        bool open = true;
        float t = 0.0f;
        for (int i = ia; i <= ib; i++)
            for (int j = ja; j <= jb; j++) {
                if (!ter_inrange[i][j]) continue;
                for (const vec_lin_struct& r : buc[i][j].vec_taxis) {
                    if (!open) glBegin(GL_QUAD_STRIP), open = true;
                    glTexCoord2f(0.0f, t);
                    glVertex3fv(&r.data[3]);
                    glTexCoord2f(1.0f, t);
                    glVertex3fv(&r.data[0]);
                    // Unlike the roads, t is not reset at a chain end; it runs on through the
                    // whole pass.
                    t += r.data[7];
                    if (r.data[8] == FLAG_END) glEnd(), open = false;
                }
            }
        if (open) glEnd();
        OGL_poly_offset(0);
    }
}

}  // namespace

void plot_vectors1() { vectors1_for(set); }
void plot_vectors2() { vectors2_for(set); }
