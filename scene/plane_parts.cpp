// One aircraft part posed with its moving state. Sections: emitters; propellers; wings;
// pylons; bodies; gear; entry. Compiled per program: only the simulator loses flaps.
#include "scene/plane_parts.h"

#include "scene/plane_hub.h"

#include <GL/gl.h>
#include <cmath>
#include "aircraft/acf_parts.h"
#include "aircraft/plane_build.h"
#include "graphics2d/draw3d.h"
#include "scene/flames.h"
#include "scene/plane_geo_private.h"
#include "shell/gl_multi_st.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"

// ---- emitters ----

// texture coordinate and vertex of (s, r) of part en
static void tv(const veh_struct& v, int en, int s, int r)
{
    OGL_multi_stv(v.st[en][s][r]);
    glVertex3fv(v.a_xyz[en][s][r]);
}

// normal, texture coordinate and vertex of (s, r)
static void ntv(const veh_struct& v, int en, int s, int r)
{
    glNormal3fv(v.n_xyz[en][s][r]);
    tv(v, en, s, r);
}

// turns by deg about axis through point c; a zero axis turns nothing
static void rotate_about(float deg, const float* axis, float cx, float cy, float cz)
{
    if (axis[0] == 0.0f && axis[1] == 0.0f && axis[2] == 0.0f) return;
    glTranslatef(cx, cy, cz);
    glRotatef(deg, axis[0], axis[1], axis[2]);
    glTranslatef(-cx, -cy, -cz);
}

// smooth strips along a body, all radial points: propeller-free parts 44-66
static void body_strips(const veh_struct& v, int p, int en)
{
    const int S = GEO_stations(p, en), n = GEO_radials(en);
    for (int s = 0; s + 1 < S; s++) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int r = 0; r < n; r++) {
            ntv(v, en, s + 1, r);
            ntv(v, en, s, r);
        }
        glEnd();
    }
}

// ---- propellers and rotors, parts 0-7 ----

static void plot_prop(const veh_struct& v, const flt_struct& f, int p, int en)
{
    PART_hub_frame(p, en);

    // faster discs are drawn as the blurred disc of the aircraft drawing
    if (f.POINT_tac_rad[en] > 15.0f) return;
    const int nb = PART_blade_count(v.num_blades[en]);
    const int S = GEO_stations(p, en);
    if (nb == 0 || S == 0) return;

    glFrontFace(GL_CCW);   // blades are mirrored geometry
    for (int i = 0; i < nb; i++) {
        glPushMatrix();
        glRotatef((float)i * 360.0f / (float)nb, 0.0f, 0.0f, 1.0f);
        glRotatef(f.POINT_cone_rad[en] * con.radtodeg, 0.0f, 1.0f, 0.0f);
        glRotatef((f.POINT_pitch_deg_use[en] - 90.0f) * v.prop_dir[en], 1.0f, 0.0f, 0.0f);
        for (int s = 0; s + 1 < S; s++) {
            glBegin(GL_TRIANGLE_STRIP);
            for (int r = 0; r < 14; r++) {
                for (int ss = s + 1; ss >= s; ss--) {
                    glNormal3fv(v.n_xyz[en][ss][r]);
                    glTexCoord2fv(v.st[en][ss][r]);
                    glVertex3fv(v.a_xyz[en][ss][r]);
                }
            }
            glEnd();
        }
        // the tip keeps the last normal and texture coordinate
        glBegin(GL_TRIANGLE_FAN);
        for (int r = 0; r <= 12; r++)
            if (r != 5 && r != 8) glVertex3fv(v.a_xyz[en][S - 1][r]);
        glEnd();
        glPopMatrix();
    }
    glFrontFace(GL_CW);
}

// ---- wings, stabilisers and misc wings, parts 8-27 ----

// the surface behind the hinge, closed: points 5, 6, 7, 8 and 5 again
static void hinge_surface(const veh_struct& v, int en, int s)
{
    static const int pts[5] = {5, 6, 7, 8, 5};
    glBegin(GL_TRIANGLE_STRIP);
    for (int r : pts) {
        glNormal3fv(v.n_xyz[en][s][r]);
        tv(v, en, s + 1, r);
        tv(v, en, s, r);
    }
    glEnd();
}

// one triangle over three points of station s with its own normal
static void cap_triangle(const veh_struct& v, int en, int s, const int* pts, float nx, float ny)
{
    glBegin(GL_TRIANGLES);
    glNormal3f(nx, ny, 0.0f);
    for (int i = 0; i < 3; i++) tv(v, en, s, pts[i]);
    glEnd();
}

// chord share of a spoiler or speed brake as a radial offset ahead of the hinge point
static float panel_share(int p, int en, int k, int control)
{
    return fltlim(control_crat(p, en, (float)k, control) / 0.3f, 0.01f, 0.99f);
}

static void element_panels(const veh_struct& v, const flt_struct& f, int p, int en, int k)
{
    const int s = 2 * k;
    if (v.yawb[en][k] && f.yawb_def[en] > 0.01f) {
        draw_sbrk(p, en, s, 5.0f, 1, -f.yawb_def[en]);
        draw_sbrk(p, en, s, 8.0f, -1, f.yawb_def[en]);
    }
    if (v.sbrk[en][k] && f.sbrk_rat > 0.01f) {
        const float ang = f.sbrk_rat * v.sbrk_up;
        if (en == 18 || en == 19) {
            draw_sbrk(p, en, s, 5.0f, 1, -ang);
            draw_sbrk(p, en, s, 8.0f, -1, ang);
        } else {
            draw_sbrk(p, en, s, 5.0f - panel_share(p, en, k, 8), 1, -ang);
        }
    }
    if (v.slat[en][k] && f.slat_rat > 0.01f) draw_sbrk(p, en, s, 11.0f, 1, f.slat_rat * 120.0f);
    if (v.spo1[en][k]) draw_sbrk(p, en, s, 5.0f - panel_share(p, en, k, 2), 1, -f.spo1_def[en]);
    if (v.spo2[en][k]) draw_sbrk(p, en, s, 5.0f - panel_share(p, en, k, 3), 1, -f.spo2_def[en]);
}

static void plot_wing(const veh_struct& v, const flt_struct& f, int p, int en)
{
    // only the simulator fails flaps; the editor always shows them
    bool flaps_lost = false;
    if constexpr (APP_IS_SIM) flaps_lost = f.fail_stat[v.is_left[en] ? 28 : 29] == FLT_FAILED;

    const float ls = v.lat_sign[en];
    const float sindi = sinf(v.dihed1[en] * con.degtorad) * ls, cosdi = cosf(v.dihed1[en] * con.degtorad);
    const float X = v.Xarm[en], Y = v.Yarm[en], Z = v.Zarm[en];

    glTranslatef(X, Y, Z);
    if (fabsf(f.foil_swe_inc[en]) > 0.01f) glRotatef(-f.foil_swe_inc[en] * ls, sindi, cosdi, 0.0f);
    if (fabsf(f.foil_dih_inc[en]) > 0.01f) glRotatef(f.foil_dih_inc[en] * ls, 0.0f, 0.0f, 1.0f);
    glTranslatef(-X, -Y, -Z);

    const bool mirrored = ls > 0.0f;
    if (mirrored) glFrontFace(GL_CCW);

    const int els = GEO_els(p, en), S = 2 * els;
    for (int k = 0; k < els; k++) {
        const int s = 2 * k;
        glPushMatrix();
        if (fabsf(f.elem_inc_inc[en][k]) > 0.01f) {
            const float axis[3] = {cosdi, sindi, 0.0f};
            rotate_about(f.elem_inc_inc[en][k], axis, X, Y, Z + 0.25f * v.Croot[en]);
        }

        // the last surface flag present wins
        float con_def = 0.0f;
        if (v.ail1[en][k]) con_def = f.ail1_def[en];
        if (v.ail2[en][k]) con_def = f.ail2_def[en];
        if (v.elev[en][k]) con_def = f.elev_def[en];
        if (v.rudd[en][k]) con_def = f.rudd_def[en];
        if (v.flap[en][k]) con_def = -f.flap_def[en];
        const bool lost = v.flap[en][k] && flaps_lost;
        const bool moved = con_def != 0.0f || lost;

        // a moving surface leaves the trailing edge to its own strip: the main strip
        // runs straight across from hinge point 5 to hinge point 8
        glBegin(GL_TRIANGLE_STRIP);
        for (int r = 0; r < 14; r++) {
            if (moved ? (r == 6 || r == 7) : (r == 5 || r == 8)) continue;
            glNormal3fv(v.n_xyz[en][s][r]);
            tv(v, en, s + 1, r);
            tv(v, en, s, r);
        }
        glEnd();

        const bool have_def_con = moved && !lost;   // a lost flap leaves its gap
        glPushMatrix();
        if (have_def_con) {
            const float* c = v.co_xyz[en][s];
            rotate_about(-con_def * ls, v.ca_xyz[en][s], c[0], c[1], c[2]);
            hinge_surface(v, en, s);
        }
        if (moved && s == 0) {
            static const int root[3] = {8, 7, 5};
            cap_triangle(v, en, s, root, -sindi, cosdi);
        }
        if (moved && s == S - 2) {
            static const int tip[3] = {5, 7, 8};
            cap_triangle(v, en, s + 1, tip, sindi, cosdi);
        }
        glPopMatrix();
        if (have_def_con && v.flap[en][k] && v.flap_type == 5) hinge_surface(v, en, s);

        element_panels(v, f, p, en, k);

        if (k == 0) {
            glBegin(GL_TRIANGLE_FAN);
            glNormal3f(-sindi, cosdi, 0.0f);
            for (int r = 12; r >= 0; r--)
                if (!(moved && (r == 6 || r == 7))) tv(v, en, 0, r);
            glEnd();
        }
        if (k == els - 1) {
            glBegin(GL_TRIANGLE_FAN);
            glNormal3f(sindi, cosdi, 0.0f);
            for (int r = 0; r <= 12; r++)
                if (!(moved && (r == 6 || r == 7))) tv(v, en, S - 1, r);
            glEnd();
        }
        glPopMatrix();
    }
    if (mirrored) glFrontFace(GL_CW);
}

// ---- pylons, parts 28-43 ----

static void plot_pylon(const veh_struct& v, int p, int en)
{
    const bool mirrored = v.lat_sign[en] > 0.0f;
    if (mirrored) glFrontFace(GL_CCW);
    const int els = GEO_els(p, en), S = 2 * els;
    for (int k = 0; k < els; k++) {
        const int s = 2 * k;
        glBegin(GL_TRIANGLE_STRIP);
        for (int r = 0; r < 14; r++) {
            if (r == 5 || r == 8) continue;
            glNormal3fv(v.n_xyz[en][s][r]);
            tv(v, en, s + 1, r);
            tv(v, en, s, r);
        }
        glEnd();
    }
    if (S > 0) {
        glBegin(GL_TRIANGLE_FAN);
        for (int r = 12; r >= 0; r--)
            if (r != 5 && r != 8) tv(v, en, 0, r);
        glEnd();
        glBegin(GL_TRIANGLE_FAN);
        for (int r = 0; r <= 12; r++)
            if (r != 5 && r != 8) tv(v, en, S - 1, r);
        glEnd();
    }
    if (mirrored) glFrontFace(GL_CW);
}

// ---- bodies, parts 44-60 ----

static void plot_body(const veh_struct& v, const flt_struct& f, int p, int en)
{
    glTranslatef(v.Xarm[en], v.Yarm[en], v.Zarm[en]);
    if (en >= 53) {
        const int e = en - 53;
        glRotatef(-f.vert_nace_cant_vector[e], -1.0f, 0.0f, 0.0f);
        glRotatef(-v.side_cant_init[e], 0.0f, 1.0f, 0.0f);
    }
    body_strips(v, p, en);
}

// ---- landing gear, parts 67-72 ----

// the leg's y at node n: unloaded position plus the tyre's compression
static float node_y(const veh_struct& v, const flt_struct& f, int n) { return v.gear_ynodef[n] + f.tire_vrt_def_veh[n]; }

static void gear_wheels(const veh_struct& v, const flt_struct& f, int en)
{
    const float xh = v.tire_swidth[en], xt = 0.7f * v.tire_swidth[en];
    const float rh = 0.8f * v.tire_radius[en], rt = v.tire_radius[en];
    float cx[6], cz[6];
    int n = 0;
    auto add = [&](float x, float z) { cx[n] = x; cz[n] = z; n++; };
    auto pair = [&](float x, float z) { add(-x, z); add(x, z); };
    switch (v.gear_type[en]) {
    case 2: add(0.0f, 0.0f); break;
    case 3: pair(1.5f * xh, 0.0f); break;
    case 4: add(0.0f, -1.5f * rh); add(0.0f, 1.5f * rh); break;
    case 5: pair(1.5f * xh, -1.5f * rh); pair(1.5f * xh, 1.5f * rh); break;
    case 6: pair(1.5f * xh, -2.5f * rh); pair(1.5f * xh, 0.0f); pair(1.5f * xh, 2.5f * rh); break;
    case 7: pair(1.5f * xh, 0.0f); pair(4.5f * xh, 0.0f); break;
    case 8: pair(2.0f * xh, -2.0f * rh); pair(2.0f * xh, 2.0f * rh); pair(4.5f * xh, 2.0f * rh); break;
    default: break;   // 0 and 1 are struts alone; anything else from a file draws no wheel
    }
    for (int i = 0; i < n; i++) OGL_disc(cx[i], 0.0f, cz[i], xh, xt, rh, rt, 0.0f, f.tire_rotation[en]);
}

static void plot_gear(const veh_struct& v, const flt_struct& f, int p, int en)
{
    const float dx = v.gear_xnodef[en] - v.Xarm[en];
    const float dy = v.gear_ynodef[en] - v.Yarm[en] + f.tire_vrt_def_veh[en];
    const float dz = v.gear_znodef[en] - v.Zarm[en];
    glTranslatef(v.Xarm[en] + dx, v.Yarm[en] + dy, v.Zarm[en] + dz);

    // the strut: local +z from the wheel up the leg to its attachment
    const float psi = atan2f(-dx, -dz) * con.radtodeg;
    const float the = atan2f(-dy, sqrtf(dx * dx + dz * dz)) * con.radtodeg;
    const float len = sqrtf(dx * dx + dy * dy + dz * dz);
    const float rad = v.gear_type[en] == 1 ? v.tire_radius[en] : fltmin2(0.2f * v.tire_radius[en], v.tire_swidth[en]);
    glRotatef(psi, 0.0f, 1.0f, 0.0f);
    glRotatef(the, -1.0f, 0.0f, 0.0f);
    glBegin(GL_QUAD_STRIP);
    for (int a = 0; a <= 360; a += 45) {
        const float c = lookup_cos[a], sn = lookup_sin[a];
        // a 16 x 128 pixel strip of paint image 1
        const float s_tex = (float)a / 360.0f * 16.0f / 1024.0f;
        const float top[2] = {s_tex, 131.0f / 1024.0f}, bot[2] = {s_tex, 259.0f / 1024.0f};
        glNormal3f(-c, sn, 0.0f);
        OGL_multi_stv(top);
        glVertex3f(-rad * c, rad * sn, len);
        OGL_multi_stv(bot);
        glVertex3f(-rad * c, rad * sn, 0.0f);
    }
    glEnd();
    glRotatef(-the, -1.0f, 0.0f, 0.0f);
    glRotatef(-psi, 0.0f, 1.0f, 0.0f);

    // skids follow the line from the front node to the rear one on the same side
    if (v.is_skid_gear && (en == 67 || en == 68)) {
        const int aft = en + 2;
        const float run = v.gear_znodef[aft] - v.gear_znodef[en];
        if (run != 0.0f)
            glRotatef(-atanf((node_y(v, f, en) - node_y(v, f, aft)) / run) * con.radtodeg, -1.0f, 0.0f, 0.0f);
    }

    glRotatef(v.gear_lonE[en] - v.gear_lonN[en], -1.0f, 0.0f, 0.0f);
    glRotatef(v.gear_latN[en] - v.gear_latE[en], 0.0f, 0.0f, 1.0f);
    glRotatef(v.gear_axiN[en], 0.0f, 1.0f, 0.0f);
    glRotatef(f.tire_steer[en], 0.0f, -1.0f, 0.0f);

    // the fairing retracts and steers with its leg
    if (have_this_part(p, en - 6, 6)) body_strips(v, p, en - 6);

    gear_wheels(v, f, en);
}

// ---- entry ----

void plot_plane_part(int p, int en)
{
    if (p < 0 || p >= ACF_SLOTS || en < 0 || en >= VEH_PARTS) return;
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];

    glPushMatrix();
    if (en <= 7) plot_prop(v, f, p, en);
    else if (en <= 27) plot_wing(v, f, p, en);
    else if (en <= 43) plot_pylon(v, p, en);
    else if (en <= 60) plot_body(v, f, p, en);
    else if (en >= 67) plot_gear(v, f, p, en);
    // fairings 61-66 come with their legs
    glPopMatrix();
}
