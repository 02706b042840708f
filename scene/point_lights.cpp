// The point-light routines: GL points of a fixed pixel size, or halos of the light atlas
// (texture 225) facing the camera whose scene size grows with distance so that a far
// light stays visible. Compiled per program: the editor always draws halos, at a fixed
// scale and without the per-seed brightness. The halos of a pass go to GL as one quad
// array at close.
#include "scene/point_lights.h"

#include <GL/gl.h>
#include <cassert>
#include <cmath>
#include <cstring>
#include <vector>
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

// Halos are gathered and drawn as one quad batch per pass (per-light matrices and
// glBegin/glEnd pairs cost far more in the driver than the lights themselves). The
// corners are turned on the CPU; the batch keeps the model-view it was gathered under.
struct lite_vtx_struct {
    float st[2];
    float rgba[4];
    float xyz[3];
};

static std::vector<lite_vtx_struct> halo_vtx, pool_vtx;   // this pass's quads, four corners each
static GLfloat batch_mv[16];                              // the model-view of the gathered quads
static float last_rgba[4];                                // the colour GL holds after a light

// The turn from the halo's square to the frame of the lights, for the attitude and view
// angles it was made for.
static float axis_u[3], axis_v[3], pool_xyz[4][3];
static float axes_for[5];   // the, psi, phi, final_psi, final_the
static bool axes_valid;     // false until the first halo

using mat3 = double[3][3];

// as glRotatef(deg, x, y, z) with a unit axis
static void rot3(mat3 m, double deg, double x, double y, double z)
{
    const double a = deg * M_PI / 180.0, c = cos(a), s = sin(a), t = 1.0 - c;
    m[0][0] = t * x * x + c;     m[0][1] = t * x * y - s * z; m[0][2] = t * x * z + s * y;
    m[1][0] = t * x * y + s * z; m[1][1] = t * y * y + c;     m[1][2] = t * y * z - s * x;
    m[2][0] = t * x * z - s * y; m[2][1] = t * y * z + s * x; m[2][2] = t * z * z + c;
}

static void mul3(mat3 out, const mat3 a, const mat3 b)
{
    mat3 r;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    memcpy(out, r, sizeof r);
}

// The rotations the halo used to get from the matrix stack: the reference's attitude
// undone, then turned to face the camera.
static void make_axes()
{
    const float key[5] = {ren.the_matrix, ren.psi_matrix, ren.phi_matrix, ren.final_psi, ren.final_the};
    if (axes_valid && memcmp(key, axes_for, sizeof key) == 0) return;
    memcpy(axes_for, key, sizeof key);
    axes_valid = true;
    mat3 tilt = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, r;
    if (ren.matrix_is_tilted) {
        rot3(tilt, ren.phi_matrix, 0, 0, 1);
        rot3(r, ren.the_matrix, -1, 0, 0);
        mul3(tilt, tilt, r);
        rot3(r, ren.psi_matrix, 0, 1, 0);
        mul3(tilt, tilt, r);
    }
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 3; k++)
            pool_xyz[i][k] = (float)(tilt[k][0] * sha_geo[i][0] + tilt[k][1] * sha_geo[i][1] + tilt[k][2] * sha_geo[i][2]);
    mat3 face;
    rot3(face, -ren.final_psi, 0, 1, 0);
    rot3(r, -ren.final_the, -1, 0, 0);
    mul3(face, face, r);
    mul3(face, tilt, face);
    for (int k = 0; k < 3; k++) {
        axis_u[k] = (float)face[k][0];
        axis_v[k] = (float)face[k][1];
    }
}

static void draw_quads(const std::vector<lite_vtx_struct>& q)
{
    if (q.empty()) return;
    glVertexPointer(3, GL_FLOAT, sizeof(lite_vtx_struct), q[0].xyz);
    glColorPointer(4, GL_FLOAT, sizeof(lite_vtx_struct), q[0].rgba);
    glTexCoordPointer(2, GL_FLOAT, sizeof(lite_vtx_struct), q[0].st);
    glDrawArrays(GL_QUADS, 0, (GLsizei)q.size());
}

// Draws the gathered quads under the model-view they were gathered with; current is
// the model-view now.
static void flush_halos(const GLfloat* current)
{
    if (halo_vtx.empty() && pool_vtx.empty()) return;
    const bool moved = memcmp(current, batch_mv, sizeof batch_mv) != 0;
    if (moved) {
        glPushMatrix();
        glLoadMatrixf(batch_mv);
    }
    // A caller may have drawn between the lights: the pass's own state again.
    OGL_setstate(0, 1, 3, 5, 8, 11);
    OGL_bind(225, 0);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // Pools before halos: each pool lies on the ground under its light.
    if (!pool_vtx.empty()) {
        glDisable(GL_DEPTH_TEST);
        draw_quads(pool_vtx);
        glEnable(GL_DEPTH_TEST);
    }
    draw_quads(halo_vtx);
    glPopClientAttrib();
    // GL leaves the current colour undefined after a colour array: the last light's, as
    // when each light set its own.
    glColor4fv(last_rgba);
    if (moved) glPopMatrix();
    halo_vtx.clear();
    pool_vtx.clear();
}

template <class S> static int textured_setting(const S& s)
{
    if constexpr (is_sim_set<S>) return s.drawtexlites;
    return 1;
}

void util_point_lite_init(int force_textured)
{
    if (!halo_vtx.empty() || !pool_vtx.empty()) {   // a pass left without its close
        GLfloat mv[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, mv);
        flush_halos(mv);
    }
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

static void add_quad(std::vector<lite_vtx_struct>& to, const float st[4][2], const float xyz[4][3])
{
    const size_t n = to.size();
    to.resize(n + 4);   // the capacity stays from pass to pass
    lite_vtx_struct* v = &to[n];
    for (int i = 0; i < 4; i++) {
        memcpy(v[i].st, st[i], sizeof v[i].st);
        memcpy(v[i].rgba, last_rgba, sizeof v[i].rgba);
        memcpy(v[i].xyz, xyz[i], sizeof v[i].xyz);
    }
}

void util_point_lite_draw(float x, float y, float z, float r, float g, float b, float a, float size, int i1,
                          int, int lit_type)
{
    const float bright = APP_IS_SIM ? flt_seedrand(0.35f, 1.0f, i1) : 1.0f;

    if (!ren.tex_lites) {
        OGL_setcolorRGBA(r, g, b, a * bright, 1);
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

    // The colour OGL_setcolorRGBA would set for a light, kept per corner.
    float a_eff = a * bright;
    OGL_sim_colour_effects(r, g, b, a_eff);
    last_rgba[0] = r;
    last_rgba[1] = g;
    last_rgba[2] = b;
    last_rgba[3] = a_eff;

    // A caller may push and pop between lights: quads gathered under another
    // model-view are drawn before this one joins.
    GLfloat mv[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    if (memcmp(mv, batch_mv, sizeof mv) != 0) {
        flush_halos(mv);
        memcpy(batch_mv, mv, sizeof mv);
    }
    make_axes();

    // The offset is taken unturned: close enough for sizing, and no rotation per light.
    const float dx = ren.x_matrix + x, dy = ren.y_matrix + y, dz = ren.z_matrix + z;
    const float d2 = dx * dx + dy * dy + dz * dz;
    const float h = size * ren.size_mult * powf(d2, 0.35f);

    if (lit_type == LITE_POOL && d2 < 150000.0f) {   // the pool lies on the ground it lights
        float q[4][3];
        for (int i = 0; i < 4; i++) {
            q[i][0] = x + pool_xyz[i][0];
            q[i][1] = y + pool_xyz[i][1];
            q[i][2] = z + pool_xyz[i][2];
        }
        add_quad(pool_vtx, sha_st, q);
    }
    // the corners (-h, -h), (-h, h), (h, h), (h, -h) of the square facing the camera
    static const float su[4] = {-1, -1, 1, 1}, sv[4] = {-1, 1, 1, -1};
    const float at[3] = {x, y, z};
    float q[4][3];
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 3; k++) q[i][k] = at[k] + h * (su[i] * axis_u[k] + sv[i] * axis_v[k]);
    add_quad(halo_vtx, lit_type == LITE_STROBE ? str_st : reg_st, q);
}

void util_point_lite_close()
{
    if (!halo_vtx.empty() || !pool_vtx.empty()) {
        GLfloat mv[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, mv);
        flush_halos(mv);
    }
    if (!batch_open) return;
    glEnd();
    batch_open = false;
    // GL ignores a matrix call inside the batch and flags it only here.
    assert(glGetError() == GL_NO_ERROR &&
           "no matrix call may come between util_point_lite_init and _close in points mode: the GL_POINTS batch is open");
    glPointSize(1.0f);
}
