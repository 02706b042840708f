// The highway-in-the-sky and guided-weapon TV views.
#include "panel/glass/hits_view.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics2d/draw2d.h"
#include "graphics2d/draw3d.h"
#include "panel/gauges/panel_pass.h"
#include "panel/glass/terrain_window.h"
#include "render/world_init.h"
#include "scene/airports.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "world/region.h"
#include "world/world_lists.h"

namespace {

constexpr float steer_x = 0.0f, steer_y = -62.0f;   // panel pixels from the slot origin

// Set at the first drawing and kept: the sky follows the instrument brightness of then.
struct statics {
    bool set = false;
    float nearDIM, fogDIM, visDIM, bak1DIM, bak2DIM, clipDIM;
    float r_sky, g_sky, b_sky;
    float sinlat, coslat, sindir, cosdir;
};
statics S;

void set_statics()
{
    if (S.set) return;
    S.set = true;
    const float nm = con.nmtomtrs;
    S.nearDIM = 0.001f * nm;
    S.fogDIM = 10.0f * nm;
    S.visDIM = 11.0f * nm;
    S.bak1DIM = 20.0f * nm;
    S.bak2DIM = 0.4f * 20.0f * nm;
    S.clipDIM = 25.0f * nm;
    S.r_sky = 0.7f * ren.ins_brt;
    S.g_sky = 0.8f * ren.ins_brt;
    S.b_sky = 1.0f * ren.ins_brt;
    const float rad = 3.14159265f / 180.0f;
    S.sinlat = std::sin(30.0f * rad);
    S.coslat = std::cos(30.0f * rad);
    S.sindir = std::sin(30.0f * rad) * S.coslat;
    S.cosdir = std::cos(30.0f * rad) * S.coslat;
}

bool guided_kind(const wpn_struct& w) { return w.type == 14 || w.type == 21; }

void steer(wpn_struct& w)
{
    if (!pan_acting || !pan_mouse || !mnw.now_dragging) return;
    const float mx = mnw.mx - mnw.win_x, my = mnw.my - mnw.win_y;
    // both axes within the square, bounds in; a NaN mouse fails the test
    if (!(std::fabs(mx - steer_x) <= 15.0f && std::fabs(my - steer_y) <= 15.0f)) return;
    w.rudd_rat = std::clamp((mx - steer_x) / 9.0f, -1.0f, 1.0f);
    w.elev_rat = -std::clamp((my - steer_y) / 9.0f, -1.0f, 1.0f);
}

void sky_backdrop()
{
    OGL_setstate(1, 0, 3, 4, 8, 10);
    if (ren.night_vision_on)
        glColor4f(0.0f, std::clamp(S.r_sky + S.g_sky + S.b_sky, 0.0f, 1.0f), 0.0f, ren.current_alpha);
    else
        glColor4f(S.r_sky, S.g_sky, S.b_sky, ren.current_alpha);
    glDepthFunc(GL_ALWAYS);
    const float B1 = S.bak1DIM, B2 = S.bak2DIM;
    // an open eight-sided tube along x round the eye: whatever the attitude it fills the view
    const float ring[9][2] = {{-B2, B1}, {-B1, B2}, {-B1, -B2}, {-B2, -B1}, {0.0f, -B1},
                              {B2, -B1}, {B1, -B2}, {B1, B2}, {B2, B1}};
    glBegin(GL_QUAD_STRIP);
    for (const auto& p : ring) {
        glVertex3f(2.0f * B1, p[0], p[1]);
        glVertex3f(-2.0f * B1, p[0], p[1]);
    }
    glEnd();
    glDepthFunc(GL_LEQUAL);
}

void node(int i, int j, float t)
{
    glNormal3fv(planenrml[i][j]);
    glTexCoord2f(static_cast<float>(i), t);
    glVertex3fv(planexyz[i][j]);
}

// one strip per run of cells of the pass's class along each row
void terrain_pass(int wet, int i1, int j1, int i2, int j2)
{
    OGL_bind(wet ? 197 : 196, 0);
    for (int j = j1; j < j2; j++) {
        int i = i1;
        while (i < i2) {
            if (poly_is_wet(i, j) != wet) {
                i++;
                continue;
            }
            int end = i;
            while (end < i2 && poly_is_wet(end, j) == wet) end++;
            glBegin(GL_TRIANGLE_STRIP);
            for (int n = i; n <= end; n++) {
                node(n, j, 0.0f);
                node(n, j + 1, 1.0f);
            }
            glEnd();
            i = end;
        }
    }
}

bool in_box(const float* p, float x1, float z1, float x2, float z2)
{
    return p[0] >= x1 - 2000.0f && p[0] <= x2 + 2000.0f && p[2] >= z1 - 2000.0f && p[2] <= z2 + 2000.0f;
}

void runways(float x1, float z1, float x2, float z2)
{
    OGL_poly_offset(1);
    const int last = std::min(apt_lcl_max, static_cast<int>(REGION_APTS) - 1);
    for (int l = 0; l <= last; l++) {
        const int a = apt_lcl_to_wrl[l];
        if (a < 0 || a >= static_cast<int>(vec_apt.size())) continue;
        const auto& rwys = vec_apt[a].rwy;
        for (int r = static_cast<int>(rwys.size()) - 1; r >= 0; r--) {
            const vec_rwy_struct& w = rwys[r];
            if (w.num_str[0] == 'x' || w.surf_tex == 177) continue;
            if (w.geo_ind < 0 || w.geo_ind >= static_cast<int>(vec_rwy_geo.size())) continue;
            const auto& pol = vec_rwy_geo[w.geo_ind].vec_rwy_pol;
            if (pol.empty()) continue;
            if (in_box(pol.front().xyz[0], x1, z1, x2, z2) || in_box(pol.back().xyz[1], x1, z1, x2, z2))
                plot_runway_static(a, r, 0);
        }
    }
    OGL_poly_offset(0);
}

// What the view changes of the world's state, given back so a later dome render's world
// keeps its own fog and sun.
struct kept_state {
    GLfloat fog_col[4], fog_start, fog_end;
    GLfloat amb[4], dif[4], pos[4];
    GLint depth_func;
    void take()
    {
        glGetFloatv(GL_FOG_COLOR, fog_col);
        glGetFloatv(GL_FOG_START, &fog_start);
        glGetFloatv(GL_FOG_END, &fog_end);
        glGetLightfv(GL_LIGHT0, GL_AMBIENT, amb);
        glGetLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
        glGetLightfv(GL_LIGHT0, GL_POSITION, pos);   // eye coordinates
        glGetIntegerv(GL_DEPTH_FUNC, &depth_func);
    }
    void give_back() const   // with the model-view matrix at identity, so pos stays in eye space
    {
        glFogfv(GL_FOG_COLOR, fog_col);
        glFogf(GL_FOG_START, fog_start);
        glFogf(GL_FOG_END, fog_end);
        glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
        glLightfv(GL_LIGHT0, GL_POSITION, pos);
        glDepthFunc(static_cast<GLenum>(depth_func));
    }
};

void picture(const wpn_struct* w)
{
    set_statics();
    const bool tv = ins_type == 435;
    const float dx = tv ? 75.0f : 83.0f, dy = tv ? 54.0f : 83.0f, yc = tv ? 20.0f : 0.0f;
    const flt_struct& f = flt[0];
    int i1, j1, i2, j2;
    float x1, z1, x2, z2;
    // positions truncated toward zero, held far inside int (a NaN gives 0)
    auto whole = [](double v) { return v == v ? static_cast<int>(std::clamp(v, -1e9, 1e9)) : 0; };
    if (w)
        HUD_view_dims(w->i, w->j, whole(w->x), whole(w->z), &i1, &j1, &i2, &j2, &x1, &z1, &x2, &z2, w->psi, S.visDIM);
    else
        HUD_view_dims(f.i, f.j, whole(f.dob_x), whole(f.dob_z), &i1, &j1, &i2, &j2, &x1, &z1, &x2, &z2, f.psi,
                      S.visDIM);

    kept_state kept;
    kept.take();
    OGL_viewport(3, -1, -1, 1, 1, mnw.win_x - dx * ins_size, mnw.win_y + (yc - dy) * ins_size,
                 mnw.win_x + dx * ins_size, mnw.win_y + (yc + dy) * ins_size, S.nearDIM, S.clipDIM, 1);
    glRotatef(w ? w->phi : f.phi, 0, 0, 1);
    glRotatef(w ? w->the : f.the, -1, 0, 0);
    sky_backdrop();

    glRotatef(w ? w->psi : f.psi, 0, 1, 0);
    if (w) glTranslatef(-w->x, -w->y, -w->z);
    else glTranslatef(-ren.view_xyz[0], -ren.view_xyz[1], -ren.view_xyz[2]);

    OGL_setstate(0, 1, 2, 4, 8, 10);
    const GLfloat fog_col[4] = {S.r_sky, S.g_sky, S.b_sky, 1.0f};
    const GLfloat lgt_amb1[4] = {1, 1, 1, 1}, lgt_dif1[4] = {1, 1, 1, 1};
    const GLfloat lgt_dir1[4] = {S.sindir, S.cosdir, S.sinlat, 0};
    glFogfv(GL_FOG_COLOR, fog_col);
    glFogf(GL_FOG_START, 0.4f * S.fogDIM);
    glFogf(GL_FOG_END, 0.8f * S.fogDIM);
    glLightfv(GL_LIGHT0, GL_AMBIENT, lgt_amb1);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, lgt_dif1);
    glLightfv(GL_LIGHT0, GL_POSITION, lgt_dir1);   // after the camera: fixed in the world
    glColor4f(1, 1, 1, 1);
    terrain_pass(0, i1, j1, i2, j2);
    terrain_pass(1, i1, j1, i2, j2);
    runways(x1, z1, x2, z2);

    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    kept.give_back();
    OGL_setstate(1, 1, 3, 5, 9, 11);
}

}  // namespace

int HITS_store()
{
    if (!set.bom_armed) return -1;
    int pick = -1;
    for (int s = 0; s < 24; s++) {
        const wpn_struct& w = veh[0].wpn[s];
        if (guided_kind(w) && (w.free_flyer == 0 || w.action_mode == 0)) pick = s;
    }
    for (int s = 0; s < 24; s++) {
        const wpn_struct& w = veh[0].wpn[s];
        if (guided_kind(w) && w.free_flyer != 0 && w.action_mode == 1) pick = s;
    }
    return pick;
}

void update_HITS()
{
    wpn_struct* w = nullptr;
    if (ins_type == 435) {
        const int s = HITS_store();
        if (s < 0) return;
        w = &veh[0].wpn[s];
        steer(*w);
    }
    if (pan_acting) return;   // the acting pass draws nothing
    picture(w);
}
