// The force display of the user's aircraft. Compiled per program for the palette colours.
#include "scene/force_vectors.h"

#include <GL/gl.h>
#include <cmath>
#include "aircraft/acf_parts.h"
#include "flightmodel/force_accum.h"
#include "graphics2d/draw3d.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"

// Turns the forces and blade airflow of aircraft slot 0 into coloured lines. plot_force_vectors
// sets the line state, moves the origin to each thrust point in turn and then, from level 2, walks
// the wing elements. Its vectors and those of blade_airflow end in draw_force, which draws one
// line for parts 0 to 7 and a lift, drag and side group for the rest. Blade positions are relative
// to the thrust point, so blade_airflow must run inside that point's matrix.
enum { COL_THRUST_LIFT = 46, COL_VELOCITY = 51, COL_DRAG = 53, COL_SIDE = 60 };

void draw_force(float x, float y, float z, float fx, float fy, float fz, int en, int el, signed char is_velocity)
{
    if (!intrange(en, 0, VEH_PARTS - 1) || !intrange(el, 0, VEH_ELS - 1)) return;
    if (en < 8) {
        const float s = scn.vis_scale;
        if (is_velocity) {
            OGL_setcolorINDEX(COL_VELOCITY, 1.0f);
            glPointSize(3.0f);
            glBegin(GL_POINTS);
            glVertex3f(x, y, z);
            glEnd();
            glPointSize(1.0f);
        }
        OGL_setcolorINDEX(is_velocity ? COL_VELOCITY : COL_THRUST_LIFT, 1.0f);
        glBegin(GL_LINES);
        OGL_3dline(x, y, z, x + fx * s, y + fy * s, z + fz * s);
        glEnd();
        return;
    }
    // per newton, longer for finer-cut wings: each element carries a smaller share
    const float scale = (float)veh[0].els[en] * scn.vis_scale / 4.0f;
    glPushMatrix();
    glTranslatef(x, y, z);
    glRotatef(flt[0].alpha_el[en][el][0], -1.0f, 0.0f, 0.0f);   // into the element's airflow
    glBegin(GL_LINES);
    OGL_setcolorINDEX(COL_THRUST_LIFT, 1.0f);
    // Drag and side both start at the tip of the lift line, not at the element, so the three lines
    // form a connected figure.
    OGL_3dline(0, 0, 0, 0, fy * scale, 0);
    OGL_setcolorINDEX(COL_DRAG, 1.0f);
    OGL_3dline(0, fy * scale, 0, 0, fy * scale, fz * scale);
    OGL_setcolorINDEX(COL_SIDE, 1.0f);
    OGL_3dline(0, fy * scale, 0, fx * scale, fy * scale, 0);
    glEnd();
    glPopMatrix();
}

// the airflow over each blade element at the four disc stations, from thrust point e's origin
static void blade_airflow(int e)
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const int els = intlim(v.els[e], 0, VEH_ELS);
    for (int d = 0; d < 4; d++) {
        float along = 0.0f;   // sum of the swept element lengths inboard of el
        for (int el = 0; el < els; el++) {
            const float cs = cosf(v.bladesweep[e][el] * con.degtorad);
            // The radius of the element's middle, shortened by sweep: with length 1 and sweeps of
            // 0 and 60 degrees, the middles lie at 0.5 and 1 + 0.25 = 1.25.
            const float r = v.element_len[e] * (along + 0.5f * cs);
            along += cs;
            const float vel = f.v_el[e][el][d], dir = f.del_dir[e][el][d] * con.degtorad;
            const float tan_v = vel * cosf(dir), ax_v = vel * sinf(dir);
            // Row d of both tables belongs to disc station d; each tangent is at right angles to
            // its position, so the rows must be changed together.
            static const float pos[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
            static const float tng[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
            float px, py, pz, vx, vy, vz;
            disc_to_veh(r * pos[d][0], r * pos[d][1], 0.0f, &px, &py, &pz, 0, e);
            disc_to_veh(tan_v * tng[d][0], tan_v * tng[d][1], ax_v, &vx, &vy, &vz, 0, e);
            // The factor 3 comes on top of vis_scale: a speed of 10 draws a line of 30 *
            // vis_scale.
            draw_force(px, py, pz, 3.0f * vx, 3.0f * vy, 3.0f * vz, e, el, 1);
        }
    }
}

void plot_force_vectors(int p)
{
    const int level = intlim(scn.vis_math_level, 0, 5);
    if (p != 0 || level == 0) return;
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    OGL_setstate(0, 0, 3, 4, 8, 10);
    const int points = intlim(v.num_thrustpoints, 0, VEH_ENGINES);
    for (int e = 0; e < points; e++) {
        glPushMatrix();
        glTranslatef(f.POINT_XYZ[e][0], f.POINT_XYZ[e][1], f.POINT_XYZ[e][2]);
        draw_force(0, 0, 0, f.force_XYZ[e][0][0], f.force_XYZ[e][0][1], f.force_XYZ[e][0][2], e, 0, 0);
        if (level >= 4 && have_this_part(0, e, 6)) blade_airflow(e);
        glPopMatrix();
    }
    // Level 1 stops at the thrust lines, 2 and 3 add the wing forces, and 4 and 5 also show blade
    // airflow.
    if (level < 2) return;
    for (int e = 8; e <= 27; e++) {
        if (!have_this_part(0, e, 6)) continue;
        const float L = v.element_len[e];
        const int els = intlim(v.els[e], 0, VEH_ELS);
        for (int el = 0; el < els; el++) {
            const float k = ((float)el + 0.5f) * L;
            // lat_sign mirrors x alone, so left and right parts share the same height and fore-aft
            // formulas.
            const float x = k * f.cos_act_sweep[e] * f.cos_act_dihed[e] * v.lat_sign[e] + v.Xarm[e];
            const float y = k * f.cos_act_sweep[e] * f.sin_act_dihed[e] + v.Yarm[e];
            const float z = k * f.sin_act_sweep[e] + v.Zarm[e];
            draw_force(x, y, z, f.force_XYZ[e][el][0], f.force_XYZ[e][el][1], f.force_XYZ[e][el][2], e, el, 0);
        }
    }
}
