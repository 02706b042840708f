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

// Set at the first drawing and kept.
struct statics {
    bool set = false;
    float nearDIM, fogDIM, visDIM, bak1DIM, bak2DIM, clipDIM;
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
    const float rad = 3.14159265f / 180.0f;
    S.sinlat = std::sin(30.0f * rad);
    S.coslat = std::cos(30.0f * rad);
    S.sindir = std::sin(30.0f * rad) * S.coslat;
    S.cosdir = std::cos(30.0f * rad) * S.coslat;
}

bool guided_kind(const wpn_struct& w) { return w.type == 14 || w.type == 21; }

}  // namespace

void HITS_steer(wpn_struct& w)
{
    if (!pan_acting || !pan_mouse || !mnw.now_dragging) return;
    const float mx = mnw.mx - mnw.win_x, my = mnw.my - mnw.win_y;
    // both axes within the square, bounds in; a NaN mouse fails the test
    if (!(std::fabs(mx - steer_x) <= 15.0f && std::fabs(my - steer_y) <= 15.0f)) return;
    w.rudd_rat = std::clamp((mx - steer_x) / 9.0f, -1.0f, 1.0f);
    w.elev_rat = -std::clamp((my - steer_y) / 9.0f, -1.0f, 1.0f);
}

namespace {

void sky_backdrop(const float* sky)
{
    OGL_setstate(1, 0, 3, 4, 8, 10);
    if (ren.night_vision_on)
        glColor4f(0.0f, std::clamp(sky[0] + sky[1] + sky[2], 0.0f, 1.0f), 0.0f, ren.current_alpha);
    else
        glColor4f(sky[0], sky[1], sky[2], ren.current_alpha);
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

void runways(float x1, float z1, float x2, float z2)
{
    OGL_poly_offset(1);
    for (int l = 0; l <= apt_lcl_max && l < static_cast<int>(REGION_APTS); l++) {
        const int a = HUD_airport_of(l);
        if (a < 0) continue;
        const auto& rwys = vec_apt[a].rwy;
        for (int r = static_cast<int>(rwys.size()) - 1; r >= 0; r--) {
            const vec_rwy_pol_struct* last = nullptr;
            if (rwys[r].surf_tex != 177 && HUD_runway_near(rwys[r], x1, z1, x2, z2, &last)) plot_runway_static(a, r, 0);
        }
    }
    OGL_poly_offset(0);
}

}  // namespace

void HITS_gl_state::take()
{
    fog = glIsEnabled(GL_FOG) ? 0 : 1;
    tex = glIsEnabled(GL_TEXTURE_2D) ? num_texes : 0;
    lit = glIsEnabled(GL_LIGHTING) ? 2 : 3;
    const bool bl = glIsEnabled(GL_BLEND), at = glIsEnabled(GL_ALPHA_TEST);
    al = bl && at ? 7 : bl ? 5 : at ? 6 : 4;
    deR = glIsEnabled(GL_DEPTH_TEST) ? 8 : 9;
    GLboolean mask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    deW = mask ? 10 : 11;
    scissor_on = glIsEnabled(GL_SCISSOR_TEST);
    offset_on = glIsEnabled(GL_POLYGON_OFFSET_FILL);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_DEPTH_FUNC, &depth_func);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    glGetIntegerv(GL_MATRIX_MODE, &matrix_mode);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glGetFloatv(GL_FOG_COLOR, fog_col);
    glGetFloatv(GL_FOG_START, &fog_start);
    glGetFloatv(GL_FOG_END, &fog_end);
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, amb);
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
    glGetLightfv(GL_LIGHT0, GL_POSITION, pos);   // eye coordinates
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
}

void HITS_gl_state::give_back() const
{
    OGL_setstate(fog, tex, lit, al, deR, deW);
    o_tex[0] = -1;   // the binding read back, whatever the cache holds
    OGL_bind(static_cast<int>(bound), 0);
    glColor4fv(colour);
    glFogfv(GL_FOG_COLOR, fog_col);
    glFogf(GL_FOG_START, fog_start);
    glFogf(GL_FOG_END, fog_end);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();   // so the position read in eye space goes back as it was
    glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    glDepthFunc(static_cast<GLenum>(depth_func));
    if (offset_on) glEnable(GL_POLYGON_OFFSET_FILL);
    else glDisable(GL_POLYGON_OFFSET_FILL);
    if (scissor_on) glEnable(GL_SCISSOR_TEST);
    else glDisable(GL_SCISSOR_TEST);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(proj);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(model);
    glMatrixMode(static_cast<GLenum>(matrix_mode));
}

void HITS_view(const wpn_struct* w, const HITS_look& look)
{
    set_statics();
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

    HITS_gl_state kept;
    kept.take();
    OGL_viewport(3, -1, -1, 1, 1, mnw.win_x + look.x1 * ins_size, mnw.win_y + look.y1 * ins_size,
                 mnw.win_x + look.x2 * ins_size, mnw.win_y + look.y2 * ins_size, S.nearDIM, S.clipDIM, 1);
    glRotatef(w ? w->phi : f.phi, 0, 0, 1);
    glRotatef(w ? w->the : f.the, -1, 0, 0);
    sky_backdrop(look.sky);

    glRotatef(w ? w->psi : f.psi, 0, 1, 0);
    if (w) glTranslatef(-w->x, -w->y, -w->z);
    else glTranslatef(-ren.view_xyz[0], -ren.view_xyz[1], -ren.view_xyz[2]);

    OGL_setstate(0, 1, 2, 4, 8, 10);
    const GLfloat fog_col[4] = {look.sky[0], look.sky[1], look.sky[2], 1.0f};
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
    if (look.over) look.over();

    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    kept.give_back();
}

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
        HITS_steer(*w);
    }
    if (pan_acting) return;   // the acting pass draws nothing
    // the sky follows the instrument brightness of the first drawing
    static const float sky[3] = {0.7f * ren.ins_brt, 0.8f * ren.ins_brt, 1.0f * ren.ins_brt};
    const bool tv = ins_type == 435;
    const float dx = tv ? 75.0f : 83.0f, dy = tv ? 54.0f : 83.0f, yc = tv ? 20.0f : 0.0f;
    HITS_view(w, {-dx, yc - dy, dx, yc + dy, {sky[0], sky[1], sky[2]}, nullptr});
}
