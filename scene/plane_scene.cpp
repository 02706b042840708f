// One aircraft in the 3-D scene: shadow, custom object, the painted parts in their two
// texture passes, gear doors, lights, flames, propeller discs and force vectors, chosen
// by render type. Compiled per program: the aircraft editor draws its own variant (no
// shadow, doors always, stores inside the placement, no discs, flames or vectors).
//
// Render types: 0 far (lights only), 1 near (everything), 2 the caller's frame (the
// model-view already holds the aircraft's axes), 3 wire frame (lines, untextured).
#include "scene/plane_scene.h"

#include <GL/gl.h>
#include <cmath>
#include "aircraft/acf_parts.h"
#include "aircraft/weapon_file.h"
#include "flightmodel/ground_query.h"
#include "graphics2d/draw3d.h"
#include "scene/flames.h"
#include "scene/force_vectors.h"
#include "scene/plane_lights.h"
#include "scene/plane_hub.h"
#include "scene/plane_parts.h"
#include "scene/scene_layers.h"
#include "scene/stores.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/random.h"
#include "world/objects.h"

#ifndef GL_TEXTURE1_ARB
#define GL_TEXTURE1_ARB 0x84C1
#endif

static constexpr float blades_shown_max_rads = 15.0f;   // rad/s: faster blades show as a disc
static constexpr float PI = 3.14159265358979f;

static float manual_lighting_sum() { return r_manual_lighting + g_manual_lighting + b_manual_lighting; }

static int blade_count(int p, int e) { return PART_blade_count(veh[p].num_blades[e]); }

// ---- shadow ----

static void draw_shadow(int p, int ren_type)
{
    const flt_struct& f = flt[p];
    const veh_struct& v = veh[p];
    float vx, vy, vz;
    int ci = f.i, cj = f.j;   // the drawing reads the slot only: the cell cache stays as the cycle left it
    const float y_shadow = find_local_y((float)f.dob_x, (float)f.dob_z, &vx, &vy, &vz, &ci, &cj, 1);

    OGL_setstate(0, 1, 3, 5, 8, 11);
    OGL_bind(180 + p, 0);
    OGL_setcolorINDEX(15, fltlim(manual_lighting_sum() * 0.2f, 0.0f, 0.75f));
    OGL_poly_offset(3);
    glPushMatrix();
    if (ren_type == 2) {
        // from the aircraft's own axes back to world axes; the shadow lies under the
        // centre of gravity whatever the caller's frame
        glRotatef(f.phi, 0.0f, 0.0f, 1.0f);
        glRotatef(f.the, -1.0f, 0.0f, 0.0f);
        glRotatef(f.psi, 0.0f, 1.0f, 0.0f);
        glTranslatef((float)-f.dob_x, (float)-f.dob_y, (float)-f.dob_z);
    }
    glTranslatef((float)f.dob_x, y_shadow, (float)f.dob_z);
    glRotatef(-f.psi, 0.0f, 1.0f, 0.0f);
    const float X = v.size_x * fabsf(f.cos_phi), Z = v.size_z * fabsf(f.cos_the);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-X, 0.0f, Z);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-X, 0.0f, -Z);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(X, 0.0f, -Z);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(X, 0.0f, Z);
    glEnd();
    glPopMatrix();
    OGL_poly_offset(0);
}

// ---- custom object ----

static void draw_custom_object(int p)
{
    const flt_struct& f = flt[p];
    const veh_struct& v = veh[p];
    if (v.cockpit_M < 0) return;
    float x, y, z;
    veh_to_wrl(v.cockpit_xyz[0], v.cockpit_xyz[1] - v.cgY, v.cockpit_xyz[2] - v.cgZ, &x, &y, &z, p);
    plot_build_obj(v.cockpit_M, 0, (float)f.dob_x + x, (float)f.dob_y + y, (float)f.dob_z + z, f.psi, f.the, f.phi, 0, 1);
}

// ---- the part passes ----

static void unit1_env_add()
{
    if (!p_glActiveTextureARB) return;
    p_glActiveTextureARB(GL_TEXTURE1_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
    p_glActiveTextureARB(GL_TEXTURE0_ARB);
}

static void draw_gear_doors(int p)
{
    const veh_struct& v = veh[p];
    for (int i = 0; i < 10; i++) {
        if (v.gear_door_typ[i] == 0) continue;
        glPushMatrix();
        glTranslatef(v.gear_door_loc[i][0], v.gear_door_loc[i][1], v.gear_door_loc[i][2]);
        glRotatef(-v.gear_door_axi_rot[i], 0.0f, 1.0f, 0.0f);
        glRotatef(v.gear_door_ang_now[i], 0.0f, 0.0f, 1.0f);
        const float(*g)[3] = v.gear_door_geo[i];
        // pixels 0-16 by 392-520 of paint image 1, on both faces
        glBegin(GL_QUADS);
        OGL_3dquad_st(g[0], g[1], g[2], g[3], 0.0f, 0.3828125f, 0.015625f, 0.5078125f);
        OGL_3dquad_st(g[3], g[2], g[1], g[0], 0.0f, 0.3828125f, 0.015625f, 0.5078125f);
        glEnd();
        glPopMatrix();
    }
}

static void draw_parts(int p, int ren_type)
{
    const veh_struct& v = veh[p];
    const bool wire = ren_type == 3;
    const bool lit_1 = !wire && ren.lite_rat_on > 0.25f && v.has_litemap_tex_1;
    const bool lit_2 = !wire && ren.lite_rat_on > 0.25f && v.has_litemap_tex_2;
    const bool two_tex = (lit_1 || lit_2) && add_env_avail;
    const bool glossy = v.is_glossy && !wire;

    if (glossy) OGL_setspec(manual_lighting_sum() * 0.5f);
    if (wire) {
        OGL_setstate(0, 0, 3, 4, 8, 10);
        OGL_setcolorINDEX(42, 1.0f);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    } else {
        OGL_setstate(0, 1, 2, 5, 8, 10);
    }
    if (two_tex) {
        OGL_setstate(0, 2, 2, 4, 8, 10);
        unit1_env_add();
    }

    // Each paint image is bound once. With two units, an image without a lit variant
    // gets texture 0 on unit 1 (no image: the unit adds nothing), never the lit image
    // left there by the part pass of another aircraft.
    if (!wire) {
        OGL_bind(426 + 4 * p, 0);
        if (two_tex) OGL_bind(lit_2 ? 427 + 4 * p : 0, 1);
    }
    for (int part = 20; part <= 27; part++)
        if (have_this_part(p, part, 6)) plot_plane_part(p, part);
    for (int part = 47; part <= 52; part++)
        if (have_this_part(p, part, 6)) plot_plane_part(p, part);

    if (!wire) {
        OGL_bind(424 + 4 * p, 0);
        if (two_tex) OGL_bind(lit_1 ? 425 + 4 * p : 0, 1);
    }
    for (int part = 8; part <= 72; part++) {
        // fairings come with their gear leg
        if (intrange(part, 20, 27) || intrange(part, 47, 52) || intrange(part, 61, 66)) continue;
        if (have_this_part(p, part, 6)) plot_plane_part(p, part);
    }
    for (int part = 0; part <= 7; part++)
        if (have_this_part(p, part, 6)) plot_plane_part(p, part);

    // The user's doors go once the gear-extended speed was exceeded; the editor keeps them.
    if (!(APP_IS_SIM && p == 0 && flt[0].over_vle)) draw_gear_doors(p);

    if constexpr (!APP_IS_SIM) {
        for (int w = 0; w < 24; w++)
            if (wpn_can_exist(p, w)) plot_weapon(p, w, 1);
    }

    if (two_tex) OGL_setstate(0, 1, 2, 4, 8, 10);
    if (glossy) OGL_setspec(0.0f);
    if (wire) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

// ---- discs and flames of the thrust points ----

static void draw_disc(int p, int e)
{
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    glPushMatrix();
    glDisable(GL_CULL_FACE);   // seen from either side
    PART_hub_frame(p, e);

    OGL_setstate(0, 1, 3, 5, 8, 11);
    const bool own_cockpit = p == 0 && !ren.view_is_external;
    OGL_setcolorINDEX(15, own_cockpit ? 0.1f : 0.2f);
    OGL_bind(218, 0);

    // the swept blade's tip distance from the hub
    float A = 0.0f, B = 0.0f;
    const int els = intlim(v.els[e], 0, VEH_ELS);
    for (int i = 0; i < els; i++) {
        A += v.element_len[e] * cosf(v.bladesweep[e][i] * con.degtorad);
        B += v.element_len[e] * sinf(v.bladesweep[e][i] * con.degtorad);
    }
    const float R = sqrtf(A * A + B * B), c = f.POINT_cone_rad[e];
    const float Rc = R * cosf(c), Rs = R * sinf(c);
    glBegin(GL_TRIANGLE_FAN);
    glTexCoord2f(0.5f, 0.5f);
    glVertex3f(0.0f, 0.0f, 0.0f);
    for (int a = 0; a <= 360; a += 10) {
        const float sa = sinf(a * con.degtorad), ca = cosf(a * con.degtorad);
        glTexCoord2f(0.5f + 0.5f * sa, 0.5f + 0.5f * ca);
        glVertex3f(Rc * sa, Rc * ca, -Rs);
    }
    glEnd();
    glEnable(GL_CULL_FACE);
    glPopMatrix();
}

static void draw_flames(int p, int e)
{
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    const int type = v.engn_type[e];
    const bool rocket = type == 6 || type == 7;
    const bool jet = type == 4 || type == 5;
    if (!f.ENGN_burning_fuel[e] || !(rocket || f.ENGN_burner_rat[e] > 0.0f)) return;

    // A piston's or a turboprop's burner has no picture of its own: its flame is untextured.
    const int tex = rocket ? 210 : !jet ? 0 : v.max_mach_eff < 2.0f ? 209 : 208;
    const float rad = sqrtf(fltmax2(rocket ? v.face_rocket : v.face_jet, 0.0f)) / PI;
    const float thro = fltmax2(f.CONT_thro_use[e], 0.0f);
    const float len = rocket ? rad * 30.0f * thro : rad * 15.0f * (0.5f * f.ENGN_burner_rat[e] + 0.5f);
    const float brt = rocket ? sqrtf(thro) : (0.8f - 0.2f * manual_lighting_sum()) * f.ENGN_burner_rat[e];
    const float* xyz = f.POINT_XYZ[e];

    if (type == 7) {
        // one flame per blade tip; a fast rotor smears them into a flickering ring
        const int n = blade_count(p, e);
        for (int k = 0; k < n; k++) {
            const float ang = 360.0f * (float)k / (float)n;
            const float rot = f.POINT_tac_rad[e] <= blades_shown_max_rads ? 0.0f : 360.0f * (float)RAND_draw() / 32767.0f;
            draw_flame(tex, p, e, xyz[0], xyz[1], xyz[2], f.vert_disc_cant_cyclic[e], f.side_disc_cant_cyclic[e],
                       ang + f.tire_rotation[e] + rot, len, rad, brt);
        }
        return;
    }
    draw_flame(tex, p, e, xyz[0], xyz[1], xyz[2], f.vert_disc_cant_cyclic[e], f.side_disc_cant_cyclic[e], 0.0f, len,
               rad, brt);
}

template <class S> static void draw_sim_extras(const S& s, int p, int ren_type)
{
    if constexpr (is_sim_set<S>) {
        const veh_struct& v = veh[p];
        if (ren_type == 1 || ren_type == 2) {
            if (p == 0 && s.jato_on) {
                const float t = sqrtf(fltmax2(v.jato_thrust, 0.0f));
                draw_flame(211, 0, -1, 0.0f, v.jato_Y, v.jato_Z, v.jato_theta, 0.0f, 0.0f, 0.01f * t, 0.001f * t, 1.0f);
            }
            const int points = intlim(v.num_thrustpoints, 0, VEH_ENGINES);
            for (int e = 0; e < points; e++) {
                if (have_this_part(p, e, 6) && flt[p].POINT_tac_rad[e] > blades_shown_max_rads && blade_count(p, e) > 0)
                    draw_disc(p, e);
                if (have_this_part(p, e, 5)) draw_flames(p, e);
            }
        }
        if (p == 0) plot_force_vectors(p);
    }
}

void plot_plane_3D(int p, int ren_type)
{
    if (!intrange(p, 0, ACF_SLOTS - 1) || !intrange(ren_type, 0, 3)) return;
    const flt_struct& f = flt[p];
    const veh_struct& v = veh[p];

    if (APP_IS_SIM && (ren_type == 1 || ren_type == 2)) draw_shadow(p, ren_type);
    if (ren_type == 1) draw_custom_object(p);

    glMatrixMode(GL_MODELVIEW);
    if (ren_type != 2) {
        glPushMatrix();
        glTranslatef((float)f.dob_x, (float)f.dob_y, (float)f.dob_z);
        glRotatef(-f.psi, 0.0f, 1.0f, 0.0f);
        glRotatef(-f.the, -1.0f, 0.0f, 0.0f);
        glRotatef(-f.phi, 0.0f, 0.0f, 1.0f);
        glTranslatef(0.0f, -v.cgY, -v.cgZ);
    }

    if (ren_type != 0) draw_parts(p, ren_type);
    if (ren_type != 3) plot_plane_lites(p, ren_type);
    draw_sim_extras(set, p, ren_type);

    if (ren_type != 2) glPopMatrix();
}
