// One carried store: its lofted body and up to four pairs of flat fins, textured with the
// store's image. Compiled per program: the simulator draws the store where its record
// says it flies, the editor hangs it on its mount in the aircraft frame.
#include "scene/stores.h"

#include <GL/gl.h>
#include <cmath>
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"

enum { STORE_STATIONS = 12, STORE_RADIALS = 18, STORE_FIN_SETS = 4 };

static void place_flown(int p, const wpn_struct& w, int in_acf_matrix)
{
    if (in_acf_matrix) {
        // Undo the aircraft's placement back to world axes. The aircraft frame's origin is
        // its reference point, the centre of gravity sits at (0, cgY, cgZ) in it.
        const flt_struct& f = flt[p];
        glTranslatef(0.0f, veh[p].cgY, veh[p].cgZ);
        glRotatef(f.phi, 0.0f, 0.0f, 1.0f);
        glRotatef(f.the, -1.0f, 0.0f, 0.0f);
        glRotatef(f.psi, 0.0f, 1.0f, 0.0f);
        glTranslatef((float)-f.dob_x, (float)-f.dob_y, (float)-f.dob_z);
    }
    glTranslatef(w.x, w.y, w.z);
    glRotatef(-w.psi, 0.0f, 1.0f, 0.0f);
    glRotatef(-w.the, -1.0f, 0.0f, 0.0f);
    glRotatef(-w.phi, 0.0f, 0.0f, 1.0f);
}

static void place_on_mount(int p, int en)
{
    const veh_struct& v = veh[p];
    const wpn_struct& w = v.wpn[en];
    glTranslatef(v.x_wpn_att[en], v.y_wpn_att[en], v.z_wpn_att[en]);
    glRotatef(-v.psi_wpn_att[en], 0.0f, 1.0f, 0.0f);
    glRotatef(-v.the_wpn_att[en], -1.0f, 0.0f, 0.0f);
    glTranslatef(-w.x_wpn_att, -w.y_wpn_att, -w.z_wpn_att);
}

static void body(int p, int en)
{
    const veh_struct& v = veh[p];
    for (int i = 0; i < STORE_STATIONS - 1; i++) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int j = 0; j < STORE_RADIALS; j++)
            for (int s = i + 1; s >= i; s--) {
                glNormal3fv(v.wpn_n_xyz[en][s][j]);
                glTexCoord2fv(v.wpn_st[en][s][j]);
                glVertex3f(v.body_X[en][s][j], v.body_Y[en][s][j], v.body_Z[en][s][j]);
            }
        glEnd();
    }
}

struct fin_corner { float s, t, x, z; };

static void fin_faces(const fin_corner (&up)[4], const fin_corner (&down)[4])
{
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 1.0f, 0.0f);
    for (const fin_corner& c : up) {
        glTexCoord2f(c.s, c.t);
        glVertex3f(c.x, 0.0f, c.z);
    }
    glNormal3f(0.0f, -1.0f, 0.0f);
    for (const fin_corner& c : down) {
        glTexCoord2f(c.s, c.t);
        glVertex3f(c.x, 0.0f, c.z);
    }
    glEnd();
}

static void fins(const wpn_struct& w)
{
    for (int f = 0; f < STORE_FIN_SETS; f++) {
        const float b = w.mis_fin_semilen[f], cr = w.mis_fin_cr[f], ct = w.mis_fin_ct[f];
        if (!(b > 0.01f && (cr > 0.01f || ct > 0.01f))) continue;
        const float s0 = (float)f * 42.0f / 512.0f;   // the set's column of the image
        const float sa = s0 + 0.5137f, sb = s0 + 0.5898f;
        const float sweep = w.mis_fin_sweep[f] * con.degtorad;
        const float zLr = w.mis_fin_z[f] - 0.25f * cr, zTr = w.mis_fin_z[f] + 0.75f * cr;
        const float zLt = b * sinf(sweep) + w.mis_fin_z[f] - 0.25f * ct;
        const float zTt = b * sinf(sweep) + w.mis_fin_z[f] + 0.75f * ct;
        const float xt = b * cosf(sweep);
        const float d0 = w.mis_fin_dihed[f][0], d1 = w.mis_fin_dihed[f][1];

        glRotatef(-d0, 0.0f, 0.0f, 1.0f);   // the first fin, to -x
        fin_faces({{sb, 0.0f, -xt, zTt}, {sa, 0.0f, -xt, zLt}, {sa, 0.5f, 0.0f, zLr}, {sb, 0.5f, 0.0f, zTr}},
                  {{sa, 1.0f, -xt, zLt}, {sb, 1.0f, -xt, zTt}, {sb, 0.5f, 0.0f, zTr}, {sa, 0.5f, 0.0f, zLr}});
        glRotatef(d0, 0.0f, 0.0f, 1.0f);
        glRotatef(d1, 0.0f, 0.0f, 1.0f);    // the second fin, to +x
        fin_faces({{sb, 0.5f, 0.0f, zTr}, {sa, 0.5f, 0.0f, zLr}, {sa, 1.0f, xt, zLt}, {sb, 1.0f, xt, zTt}},
                  {{sa, 0.5f, 0.0f, zLr}, {sb, 0.5f, 0.0f, zTr}, {sb, 0.0f, xt, zTt}, {sa, 0.0f, xt, zLt}});
        glRotatef(-d1, 0.0f, 0.0f, 1.0f);
    }
}

void plot_weapon(int p, int en, int in_acf_matrix)
{
    if (!intrange(p, 0, ACF_SLOTS - 1) || !intrange(en, 0, 23)) return;
    const wpn_struct& w = veh[p].wpn[en];
    if (num_texes > 0) OGL_bind(7701 + 24 * p + en, 0);
    glPushMatrix();
    if constexpr (APP_KIND == PROG_HULLWRIGHT) place_on_mount(p, en);
    else place_flown(p, w, in_acf_matrix);
    body(p, en);
    fins(w);
    glPopMatrix();
}
