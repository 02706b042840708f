// The puff mover and drawing. The mover runs once a frame (the first dome render's
// period), so several renders in a frame draw the same puffs; the free slots are kept
// on a stack rebuilt by each step, lowest index on top.
#include "render/puffs.h"

#include <GL/gl.h>
#include <cmath>
#include <vector>

#include "render/puffs_state.h"
#include "render/ren_struct.h"
#include "render/world_frame.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "world/world_lists.h"

namespace {

std::vector<int> free_slots;   // slots of vec_puf not in play
int live = 0;

}  // namespace

int PUF_free_slot()
{
    if (vec_puf.empty()) free_slots.clear(), live = 0;   // the list was emptied behind us
    if (live >= PUF_MAX_LIVE) return -1;
    while (!free_slots.empty()) {
        const int k = free_slots.back();
        free_slots.pop_back();
        if (k < (int)vec_puf.size() && !vec_puf[k].in_play) {
            live++;
            return k;
        }
    }
    vec_puf.push_back(vec_puf_struct{});
    live++;
    return (int)vec_puf.size() - 1;
}

void PUF_step(float dt)
{
    const float drag_nrm = 1 - 2 * dt, drag_rev = 1 - 4 * dt;
    float wx = atm.wind_X_msc, wy = atm.wind_Y_msc, wz = atm.wind_Z_msc;
    if (sqrtf(wx * wx + wz * wz) < 2.0f) {
        const float a = (atm.set_wind_dir_mag[0] - env.mag_var) * (float)M_PI / 180.0f;
        wx = -2.0f * sinf(a);
        wz = 2.0f * cosf(a);
    }
    free_slots.clear();
    live = 0;
    for (int k = (int)vec_puf.size() - 1; k >= 0; k--) {
        vec_puf_struct& p = vec_puf[k];
        if (!p.in_play) {
            free_slots.push_back(k);
            continue;
        }
        p.s_alpha -= dt * 0.1f / sqrtf(p.s_size);
        if (!(p.s_alpha >= 0.004f)) {
            p.in_play = 0;
            free_slots.push_back(k);
            continue;
        }
        live++;
        const float v_frame = dt * sqrtf(p.s_vx * p.s_vx + p.s_vy * p.s_vy + p.s_vz * p.s_vz);
        const float drag = p.s_color >= 26 && p.s_color <= 28 ? drag_rev : drag_nrm;
        p.s_x += (wx + p.s_vx) * dt;
        p.s_y += (wy + p.s_vy) * dt;
        p.s_z += (wz + p.s_vz) * dt;
        p.s_vx *= drag, p.s_vy *= drag, p.s_vz *= drag;
        p.s_alpha *= p.s_size;
        p.s_size += v_frame * p.s_dsize;
        p.s_alpha /= p.s_size;
        if (p.s_y < p.s_miny + p.s_size) {
            p.s_y = p.s_miny + p.s_size;
            const int dir = (int)(RAND_draw() * 360.0f / 32768.0f);
            p.s_vx += lookup_sin[dir] * p.s_vy;
            p.s_vz += lookup_cos[dir] * p.s_vy;
            p.s_vy = dt * p.s_dsize * 2.0f;
            if (p.s_color == PUF_DUST_HIDDEN) p.s_color = PUF_DUST;
            if (p.s_color == PUF_SPRAY_HIDDEN) p.s_color = PUF_SPRAY;
        }
        p.s_rot += v_frame * 0.25f;
        if (p.s_rot >= 360.0f) p.s_rot -= 360.0f;
        if (p.s_color == PUF_DUST_HIDDEN || p.s_color == PUF_SPRAY_HIDDEN) continue;
        if (p.s_color == PUF_WATER) {
            p.s_y -= dt * 5.0f;
            for (int i = 0; i < SCN_FIRES; i++) {
                const float dx = p.s_x - scn.firexyz[i][0], dy = p.s_y - scn.firexyz[i][1], dz = p.s_z - scn.firexyz[i][2];
                if (dx * dx + dy * dy + dz * dz < 100.0f * 100.0f) scn.fire_on[i] = 0;
            }
        }
        if (p.s_color == PUF_DUST || p.s_color == PUF_SPRAY) p.s_alpha -= dt * 0.5f;
        if (p.s_color == PUF_BLACK_SMOKE || p.s_color == PUF_WHITE_SMOKE) p.s_y += dt;
    }
}

void plot_puffs()
{
    if (dome_dt > 0) PUF_step(dome_dt);
    OGL_setstate(0, 1, 3, 5, 8, 11);
    OGL_bind(206, 0);
    glBegin(GL_QUADS);
    static const float corner[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (int k = (int)vec_puf.size() - 1; k >= 0; k--) {
        const vec_puf_struct& p = vec_puf[k];
        if (!p.in_play || p.s_color == PUF_DUST_HIDDEN || p.s_color == PUF_SPRAY_HIDDEN) continue;
        if (p.s_x < ren.xyz_lo_cone_sky[0] || p.s_x > ren.xyz_hi_cone_sky[0] || p.s_y < ren.xyz_lo_cone_sky[1] ||
            p.s_y > ren.xyz_hi_cone_sky[1] || p.s_z < ren.xyz_lo_cone_sky[2] || p.s_z > ren.xyz_hi_cone_sky[2])
            continue;
        float sp, cp;
        sincosf((ren.basic_phi + p.s_rot) * (float)M_PI / 180.0f, &sp, &cp);
        const int c = p.s_color >= 0 && p.s_color <= 98 ? p.s_color : 0;
        OGL_setcolorINDEX(c, p.s_alpha < 0 ? 0.0f : p.s_alpha > 1 ? 1.0f : p.s_alpha);
        for (int n = 0; n < 4; n++) {
            const float q0 = corner[n][0] * p.s_size, q1 = corner[n][1] * p.s_size;
            const float a = q0 * cp + q1 * sp, b = q1 * cp - q0 * sp, t = b * ren.sin_final_the;
            glTexCoord2f(corner[n][0] < 0 ? 0.0f : 1.0f, corner[n][1] < 0 ? 0.0f : 1.0f);
            glVertex3f(a * ren.cos_final_psi - t * ren.sin_final_psi + p.s_x, b * ren.cos_final_the + p.s_y,
                       t * ren.cos_final_psi + a * ren.sin_final_psi + p.s_z);
        }
    }
    glEnd();
}
