// Exhaust flames and the deflected panels of wing elements, drawn in the aircraft's axes.
#include "scene/flames.h"

#include <GL/gl.h>
#include <cmath>
#include "shell/gl_multi_st.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/random.h"
#include "shell/shared_records.h"

enum { STATIONS_MAX = 20 };   // stations held per part

// a new value of the drawing's generator as a ratio 0..1
static float rand_ratio() { return (float)RAND_draw() / (float)SV_RAND_MAX; }

void draw_flame(int tex, int p, int en, float x, float y, float z, float vert, float side, float proprot,
                float len, float rad, float brt)
{
    if (p < 0 || p >= ACF_SLOTS) return;
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];

    OGL_bind(tex, 0);
    OGL_setstate(0, 1, 3, 5, 8, 11);
    // drawn anew every frame, so the flame's brightness flickers by a fifth
    OGL_setcolorRGBA(1.0f, 1.0f, 1.0f, fltlim(brt * (0.8f + 0.4f * rand_ratio()), 0.0f, 1.0f), 1);

    glDisable(GL_CULL_FACE);
    glPushMatrix();
    glTranslatef(x, y, z);
    glRotatef(-vert, -1.0f, 0.0f, 0.0f);
    glRotatef(-side, 0.0f, 1.0f, 0.0f);

    if (en >= 0 && en < VEH_ENGINES && v.engn_type[en] == 7) {
        // a tip rocket rides the blade at azimuth proprot, out to its swept tip
        glRotatef(proprot, 0.0f, 0.0f, 1.0f);
        glRotatef(con.radtodeg * f.POINT_cone_rad[en], 0.0f, 1.0f, 0.0f);
        glRotatef((f.POINT_pitch_deg_use[en] - 90.0f) * v.prop_dir[en], 1.0f, 0.0f, 0.0f);
        const int els = intlim(v.els[en], 0, VEH_ELS);
        float tip = 0.0f;
        for (int i = 0; i < els; i++) tip += v.element_len[en] * cosf(v.bladesweep[en][i] * con.degtorad);
        glTranslatef(tip, 0.0f, 0.0f);
    }

    // the image runs 0 -> 1 -> 0 around the circle so its seam never shows
    auto around = [](int i) { const float t = (float)i / 180.0f; return t > 1.0f ? 2.0f - t : t; };

    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= 360; i += 30) {
        const float t = around(i);
        glTexCoord2f(0.1f, t);
        glVertex3f(rad * lookup_sin[i], rad * lookup_cos[i], 0.0f);
        glTexCoord2f(0.0f, t);
        glVertex3f(0.0f, 0.0f, 0.0f);
    }
    glEnd();

    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= 360; i += 30) {
        const float t = around(i);
        glTexCoord2f(0.1f, t);
        glVertex3f(rad * lookup_sin[i], rad * lookup_cos[i], 0.1f);
        glTexCoord2f(1.0f, t);
        glVertex3f(0.4f * rad * lookup_sin[i], 0.4f * rad * lookup_cos[i], len * (0.98f + 0.04f * rand_ratio()));
    }
    glEnd();

    glPopMatrix();
    glEnable(GL_CULL_FACE);
}

// the hinge vertex of a panel: rat_1 of point r plus rat_2 of point r2, position and
// texture coordinate, at station s
static void hinge_vertex(const veh_struct& v, int en, int s, int r, int r2, float rat_1, float rat_2)
{
    const float* a1 = v.a_xyz[en][s][r];
    const float* a2 = v.a_xyz[en][s][r2];
    const float* t1 = v.st[en][s][r];
    const float* t2 = v.st[en][s][r2];
    const float st[2] = {rat_1 * t1[0] + rat_2 * t2[0], rat_1 * t1[1] + rat_2 * t2[1]};
    OGL_multi_stv(st);
    glVertex3f(rat_1 * a1[0] + rat_2 * a2[0], rat_1 * a1[1] + rat_2 * a2[1], rat_1 * a1[2] + rat_2 * a2[2]);
}

void draw_sbrk(int p, int en, int s, float fr_1, int dir, float ang)
{
    if (p < 0 || p >= ACF_SLOTS || en < 0 || en >= VEH_FOIL_PARTS) return;
    if (s < 0 || s + 1 >= STATIONS_MAX || !(fr_1 >= 0.0f)) return;
    dir = dir < 0 ? -1 : 1;
    const veh_struct& v = veh[p];

    int r_1 = (int)fr_1;
    const float rat_2 = fr_1 - (float)r_1, rat_1 = 1.0f - rat_2;
    // the hinge, the next point and the third step's normal all lie on the section
    if (r_1 + 1 > 13 || r_1 + 2 * dir < 0 || r_1 + 2 * dir > 13) return;
    const int els = intlim(v.els[en], 0, VEH_ELS);
    const float el_len = els > 0 ? v.semilen_SEG[en] / (float)els : 0.0f;

    // a slat turns about the leading edge
    const int rh = r_1 == 11 ? 0 : r_1;
    float H[3], A[3];
    for (int i = 0; i < 3; i++) {
        const float lo = v.a_xyz[en][s][rh][i], hi = v.a_xyz[en][s][rh + 1][i];
        H[i] = rat_1 * lo + rat_2 * hi;
        A[i] = rat_1 * (v.a_xyz[en][s + 1][rh][i] - lo) + rat_2 * (v.a_xyz[en][s + 1][rh + 1][i] - hi);
        if (el_len != 0.0f) A[i] /= el_len;
    }

    glPushMatrix();
    // a zero hinge line (an element without span) turns nothing
    if (A[0] != 0.0f || A[1] != 0.0f || A[2] != 0.0f) {
        glTranslatef(H[0], H[1], H[2]);
        glRotatef(ang * v.lat_sign[en], A[0], A[1], A[2]);
        glTranslatef(-H[0], -H[1], -H[2]);
    }

    // out to the next point and back to the hinge: both faces of a thin panel
    glBegin(GL_TRIANGLE_STRIP);
    for (int step = 0; step < 3; step++) {
        const int r = r_1 + step * dir;
        const int pt = step == 1 ? r : r_1;
        glNormal3fv(v.n_xyz[en][s][r]);
        for (int st = s + 1; st >= s; st--) {
            if (pt == r_1) {
                hinge_vertex(v, en, st, r_1, r_1 + dir, rat_1, rat_2);
            } else {
                OGL_multi_stv(v.st[en][st][pt]);
                glVertex3fv(v.a_xyz[en][st][pt]);
            }
        }
    }
    glEnd();
    glPopMatrix();
}
