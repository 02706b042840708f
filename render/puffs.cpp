// The puff mover and drawing. The mover runs once a frame (the first dome render's
// period), so several renders in a frame draw the same puffs; the free slots are kept
// on a stack rebuilt by each step, lowest index on top.
#include "render/puffs.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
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

int puf_bounded = 0;

namespace {

// A software rasteriser pays for every pixel a puff covers, and a dust cloud about the
// camera covers the screen many times over. The puffs of a render cover about this many
// pixels, or three times the part of the screen they cover where that is more (a thinner
// share of them, each thicker, keeps the cloud's extent and its opacity); near the eye
// none is wider than half the view's height.
constexpr float PUF_PIXELS = 100000.0f;
constexpr float PUF_MOST_HALF = 0.25f;   // of the viewport's height
constexpr float PUF_DEPTH = 3.0f;        // puffs deep over the part covered
constexpr int GRID_X = 16, GRID_Y = 12;  // the screen in cells, for the part covered

struct shown_struct { int k; float size; };

// Stable for a slot, so the same puffs stay when the screen's share changes a little.
float slot_rank(int k) { return (float)(((uint32_t)k * 2654435761u) >> 16 & 0xFFFF) / 65536.0f; }

}  // namespace

void plot_puffs()
{
    if (dome_dt > 0) PUF_step(dome_dt);
    GLfloat P[16], M[16];
    GLint vp[4];
    glGetFloatv(GL_PROJECTION_MATRIX, P);
    glGetFloatv(GL_MODELVIEW_MATRIX, M);
    glGetIntegerv(GL_VIEWPORT, vp);
    const float w = (float)vp[2], h = (float)vp[3];
    const float px_per_m = fabsf(P[5]) * 0.5f * h;   // at 1 m from the eye
    const bool bound = puf_bounded && px_per_m > 0.0f && std::isfinite(px_per_m) && w > 0.0f;
    const float most = PUF_MOST_HALF * h;
    static std::vector<shown_struct> shown;
    shown.clear();
    bool cell[GRID_Y][GRID_X] = {};
    float pixels = 0.0f;
    for (int k = (int)vec_puf.size() - 1; k >= 0; k--) {
        const vec_puf_struct& p = vec_puf[k];
        if (!p.in_play || p.s_color == PUF_DUST_HIDDEN || p.s_color == PUF_SPRAY_HIDDEN) continue;
        if (p.s_x < ren.xyz_lo_cone_sky[0] || p.s_x > ren.xyz_hi_cone_sky[0] || p.s_y < ren.xyz_lo_cone_sky[1] ||
            p.s_y > ren.xyz_hi_cone_sky[1] || p.s_z < ren.xyz_lo_cone_sky[2] || p.s_z > ren.xyz_hi_cone_sky[2])
            continue;
        float size = p.s_size;
        if (bound) {
            const float dx = p.s_x - ren.view_xyz[0], dy = p.s_y - ren.view_xyz[1], dz = p.s_z - ren.view_xyz[2];
            const float d = sqrtf(dx * dx + dy * dy + dz * dz);
            float half = d > 0.0f ? size * px_per_m / d : most;
            if (half > most) {   // smaller near the eye
                half = most;
                size = most * d / px_per_m;
            }
            // its box on the screen, clipped to the window
            float e[4];
            for (int r = 0; r < 4; r++) e[r] = M[r] * p.s_x + M[4 + r] * p.s_y + M[8 + r] * p.s_z + M[12 + r];
            float c[4];
            for (int r = 0; r < 4; r++) c[r] = P[r] * e[0] + P[4 + r] * e[1] + P[8 + r] * e[2] + P[12 + r] * e[3];
            if (c[3] > 0.0f) {
                const float sx = (c[0] / c[3] + 1.0f) * 0.5f * w, sy = (c[1] / c[3] + 1.0f) * 0.5f * h;
                const float x0 = fmaxf(sx - half, 0.0f), x1 = fminf(sx + half, w);
                const float y0 = fmaxf(sy - half, 0.0f), y1 = fminf(sy + half, h);
                if (x1 > x0 && y1 > y0) {
                    pixels += (x1 - x0) * (y1 - y0);
                    const int i0 = (int)(x0 * GRID_X / w), i1 = std::min((int)(x1 * GRID_X / w), GRID_X - 1);
                    const int j0 = (int)(y0 * GRID_Y / h), j1 = std::min((int)(y1 * GRID_Y / h), GRID_Y - 1);
                    for (int j = j0; j <= j1; j++)
                        for (int i = i0; i <= i1; i++) cell[j][i] = true;
                }
            }
        }
        shown.push_back({k, size});
    }
    int cells = 0;
    for (const auto& row : cell)
        for (bool b : row) cells += b;
    const float budget = fmaxf(PUF_PIXELS, PUF_DEPTH * (float)cells * (w / GRID_X) * (h / GRID_Y));
    // Over the budget, a share of the puffs stands for all, each thicker by as much.
    const float keep = bound && pixels > budget ? budget / pixels : 1.0f;
    OGL_setstate(0, 1, 3, 5, 8, 11);
    OGL_bind(206, 0);
    glBegin(GL_QUADS);
    static const float corner[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const shown_struct& s : shown) {
        if (keep < 1.0f && slot_rank(s.k) >= keep) continue;
        const vec_puf_struct& p = vec_puf[s.k];
        float sp, cp;
        sincosf((ren.basic_phi + p.s_rot) * (float)M_PI / 180.0f, &sp, &cp);
        const int c = p.s_color >= 0 && p.s_color <= 98 ? p.s_color : 0;
        float alpha = p.s_alpha < 0 ? 0.0f : p.s_alpha > 1 ? 1.0f : p.s_alpha;
        if (keep < 1.0f) alpha = 1.0f - powf(1.0f - alpha, 1.0f / keep);
        OGL_setcolorINDEX(c, alpha);
        for (int n = 0; n < 4; n++) {
            const float q0 = corner[n][0] * s.size, q1 = corner[n][1] * s.size;
            const float a = q0 * cp + q1 * sp, b = q1 * cp - q0 * sp, t = b * ren.sin_final_the;
            glTexCoord2f(corner[n][0] < 0 ? 0.0f : 1.0f, corner[n][1] < 0 ? 0.0f : 1.0f);
            glVertex3f(a * ren.cos_final_psi - t * ren.sin_final_psi + p.s_x, b * ren.cos_final_the + p.s_y,
                       t * ren.cos_final_psi + a * ren.sin_final_psi + p.s_z);
        }
    }
    glEnd();
}
