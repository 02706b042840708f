// The point-light routines: GL points of a fixed pixel size, or halos of the light atlas
// (texture 225) facing the camera whose scene size grows with distance so that a far
// light stays visible. Compiled per program: the editor always draws halos, at a fixed
// scale and without the per-seed brightness.
#include "scene/point_lights.h"

#include <GL/gl.h>
#include <cassert>
#include <cmath>
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/random.h"

// The atlas cells, at the halo quad's corners (-h, -h), (-h, h), (h, h), (h, -h).
static const float reg_st[4][2] = {{0.0f, 0.0f}, {0.0f, 0.5f}, {0.25f, 0.5f}, {0.25f, 0.0f}};
static const float str_st[4][2] = {{0.25f, 0.5f}, {0.25f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}};
static const float sha_st[4][2] = {{0.25f, 0.0f}, {0.25f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}};
// the glare pool: flat, 4 m square, 1 m below the light
static const float sha_geo[4][3] = {{-2.0f, -1.0f, 2.0f}, {-2.0f, -1.0f, -2.0f}, {2.0f, -1.0f, -2.0f}, {2.0f, -1.0f, 2.0f}};

static bool batch_open;     // a GL_POINTS batch is open: init in points mode until close

template <class S> static int textured_setting(const S& s)
{
    if constexpr (is_sim_set<S>) return s.drawtexlites;
    return 1;
}

void util_point_lite_init(int force_textured)
{
    ren.tex_lites = textured_setting(set);
    if (force_textured) ren.tex_lites = 1;
    ren.size_prv = -999.0f;
    // The editor's camera has no zoom of its own; a zero zoom would make every halo endless.
    ren.size_mult = !APP_IS_SIM ? 0.01f : 0.02f / (ren.zoom_act > 0.0f ? ren.zoom_act : 1.0f);
    ren.x_matrix = ren.y_matrix = ren.z_matrix = 0.0f;
    ren.the_matrix = ren.psi_matrix = ren.phi_matrix = 0.0f;
    ren.matrix_is_tilted = 0;
    if (ren.tex_lites) {
        OGL_setstate(0, 1, 3, 5, 8, 11);
        OGL_bind(225, 0);
        return;
    }
    OGL_setstate(0, 0, 3, 5, 8, 11);
#ifndef NDEBUG
    while (glGetError() != GL_NO_ERROR) {}   // so the check at close blames only this batch
#endif
    glBegin(GL_POINTS);
    batch_open = true;
}

void util_point_lite_setref(float x, float y, float z, float the, float psi, float phi)
{
    if (!ren.tex_lites) return;
    ren.x_matrix = x - ren.view_xyz[0];
    ren.y_matrix = y - ren.view_xyz[1];
    ren.z_matrix = z - ren.view_xyz[2];
    ren.the_matrix = the;
    ren.psi_matrix = psi;
    ren.phi_matrix = phi;
    ren.matrix_is_tilted = (fabsf(the) > 0.0f || fabsf(psi) > 0.0f || fabsf(phi) > 0.0f) ? 1 : 0;
}

static void cell_quad(const float st[4][2], const float xyz[4][3])
{
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; i++) {
        glTexCoord2f(st[i][0], st[i][1]);
        glVertex3f(xyz[i][0], xyz[i][1], xyz[i][2]);
    }
    glEnd();
}

void util_point_lite_draw(float x, float y, float z, float r, float g, float b, float a, float size, int i1,
                          int, int lit_type)
{
    const float bright = APP_IS_SIM ? flt_seedrand(0.35f, 1.0f, i1) : 1.0f;
    OGL_setcolorRGBA(r, g, b, a * bright, 1);

    if (!ren.tex_lites) {
        if (!batch_open) return;
        if (size != ren.size_prv) {
            glEnd();
            glPointSize(size);
            glBegin(GL_POINTS);
            ren.size_prv = size;
        }
        glVertex3f(x, y, z);
        return;
    }

    // The offset is taken unturned: close enough for sizing, and no rotation per light.
    const float dx = ren.x_matrix + x, dy = ren.y_matrix + y, dz = ren.z_matrix + z;
    const float d2 = dx * dx + dy * dy + dz * dz;
    const float h = size * ren.size_mult * powf(d2, 0.35f);

    glPushMatrix();
    glTranslatef(x, y, z);
    if (ren.matrix_is_tilted) {
        // undo the reference's attitude so the halo stands in world axes
        glRotatef(ren.phi_matrix, 0.0f, 0.0f, 1.0f);
        glRotatef(ren.the_matrix, -1.0f, 0.0f, 0.0f);
        glRotatef(ren.psi_matrix, 0.0f, 1.0f, 0.0f);
    }
    if (lit_type == LITE_POOL && d2 < 150000.0f) {
        glDisable(GL_DEPTH_TEST);   // the pool lies on the ground it lights
        cell_quad(sha_st, sha_geo);
        glEnable(GL_DEPTH_TEST);
    }
    glRotatef(-ren.final_psi, 0.0f, 1.0f, 0.0f);
    glRotatef(-ren.final_the, -1.0f, 0.0f, 0.0f);
    const float quad[4][3] = {{-h, -h, 0.0f}, {-h, h, 0.0f}, {h, h, 0.0f}, {h, -h, 0.0f}};
    cell_quad(lit_type == LITE_STROBE ? str_st : reg_st, quad);
    glPopMatrix();
}

void util_point_lite_close()
{
    if (!batch_open) return;
    glEnd();
    batch_open = false;
    // GL ignores a matrix call inside the batch and flags it only here.
    assert(glGetError() == GL_NO_ERROR &&
           "no matrix call may come between util_point_lite_init and _close in points mode: the GL_POINTS batch is open");
    glPointSize(1.0f);
}
