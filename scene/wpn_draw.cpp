// What the weapons leave in the scene: the beams of carried beam stores, a glowing sprite
// for every round in flight, and a dark blast mark with rising smoke under every spent
// store of the user's aircraft. Drawing only reads; the blast smoke is sent once a frame.
#include "scene/scene_layers.h"
#include "scene/weapons.h"

#include <GL/gl.h>
#include <cmath>
#include "graphics2d/draw3d.h"
#include "render/puffs.h"
#include "render/world_frame.h"
#include "scene/wpn_private.h"
#include "shell/gl_state.h"
#include "world/world_lists.h"

static constexpr float sprite_half_m = 1.5f;   // half-size of a round's sprite

void plot_weapons()
{
    const int planes = WPN_planes();
    for (int p = 0; p < planes; p++)
        for (int en = 0; en < WPN_STATIONS; en++) {
            const wpn_struct& w = veh[p].wpn[en];
            if (!WPN_carried(w) || (w.type != 1 && w.type != 2) || !WPN_finite(w.x, w.y, w.z)) continue;
            // Along the aircraft's heading and pitch, not the store's bore.
            const flt_struct& f = flt[p];
            const float ex = w.x + w.las_range * f.sin_psi * f.cos_the;
            const float ey = w.y + w.las_range * f.sin_the;
            const float ez = w.z - w.las_range * f.cos_psi * f.cos_the;
            OGL_setstate(0, 0, 3, 5, 8, 11);
            OGL_setcolorRGBA(col_rgb[53][0], col_rgb[53][1], col_rgb[53][2], 0.5f, 1);
            glBegin(GL_LINES);
            OGL_3dline(w.x, w.y, w.z, ex, ey, ez);
            glEnd();
        }

    OGL_setstate(0, 1, 3, 5, 8, 11);
    OGL_bind(225, 0);
    for (const vec_bro_struct& b : vec_bro) {
        if (b.type == 0) continue;
        glPushMatrix();
        glTranslatef(b.x, b.y, b.z);
        glRotatef(-ren.final_psi, 0.0f, 1.0f, 0.0f);
        glRotatef(-ren.final_the, -1.0f, 0.0f, 0.0f);
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(-sprite_half_m, -sprite_half_m, 0.0f);
        glTexCoord2f(0.0f, 0.5f);
        glVertex3f(-sprite_half_m, sprite_half_m, 0.0f);
        glTexCoord2f(0.25f, 0.5f);
        glVertex3f(sprite_half_m, sprite_half_m, 0.0f);
        glTexCoord2f(0.25f, 0.0f);
        glVertex3f(sprite_half_m, -sprite_half_m, 0.0f);
        glEnd();
        glPopMatrix();
    }
}

void plot_explosions()
{
    OGL_setstate(0, 1, 2, 5, 9, 11);
    OGL_poly_offset(3);
    OGL_bind(222, 0);
    OGL_setcolorRGBA(0.0f, 0.0f, 0.0f, 1.0f, 1);
    glNormal3f(0.0f, 1.0f, 0.0f);
    for (int en = 0; en < WPN_STATIONS; en++) {
        const wpn_struct& w = veh[0].wpn[en];
        if (w.type == 0 || w.action_mode != 2 || !WPN_finite(w.x, w.y, w.z)) continue;
        const float s = w.fuel_warhead_mass_max > 0.0f ? powf(w.fuel_warhead_mass_max, 0.33f) : 0.0f;
        glPushMatrix();
        glTranslatef(w.x, w.y, w.z);
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(-s, 0.0f, s);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(-s, 0.0f, -s);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(s, 0.0f, -s);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(s, 0.0f, s);
        glEnd();
        glPopMatrix();
        // Once a frame, however many dome renders draw it.
        if (mnw.puff1 && dome_dt > 0.0f) spawn_puff(w.x, w.y, w.z, 0.0f, 30.0f, 0.0f, 0.4f * s, PUF_BLACK_SMOKE, 1.5f);
    }
    OGL_poly_offset(0);
}
