// Pylons as flat lattice frames of square members across the line, drawn from the
// cells' pylon records, and four wires to the next pylon of the chain. A distant
// pylon's members thicken as it fades so that the line stays visible as it goes.
#include "scene/power_lines.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

#include "flightmodel/ground_query.h"
#include "render/terrain.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "world/world_lists.h"

namespace {

constexpr int TEX_PYLON = 193;   // "world:buildings:surfaces.bmp", region s 0-0.25, t 0.5-1
constexpr float w1 = 18, w2 = 8, w3 = 22;   // m: leg spread at the foot and head, arm half length
constexpr float d = -10, h = 60;            // m: feet below the base point, head and arm height
constexpr float S0 = 0.0f, S1 = 0.25f, T0 = 0.5f, T1 = 1.0f;

void face(const float* n, const float* a, const float* b, const float* c, const float* e)
{
    glNormal3fv(n);
    glTexCoord2f(S0, T0), glVertex3fv(a);
    glTexCoord2f(S0, T1), glVertex3fv(b);
    glTexCoord2f(S1, T1), glVertex3fv(c);
    glTexCoord2f(S1, T0), glVertex3fv(e);
}

// A leg or brace from foot (x1, y1) to head (x2, y2) in the pylon's plane, 2t square.
void member(float x1, float y1, float x2, float y2, float t)
{
    static const float nz[3] = {0, 0, 1}, nw[3] = {-1, 0, 0}, nn[3] = {0, 0, -1}, ne[3] = {1, 0, 0};
    const float f[4][3] = {{x1 - t, y1, t}, {x1 - t, y1, -t}, {x1 + t, y1, -t}, {x1 + t, y1, t}};
    const float g[4][3] = {{x2 - t, y2, t}, {x2 - t, y2, -t}, {x2 + t, y2, -t}, {x2 + t, y2, t}};
    face(nz, f[0], g[0], g[3], f[3]);
    face(nw, f[1], g[1], g[0], f[0]);
    face(nn, f[2], g[2], g[1], f[1]);
    face(ne, f[3], g[3], g[2], f[2]);
}

void cross_arm(float t)
{
    static const float nz[3] = {0, 0, 1}, nu[3] = {0, 1, 0}, nn[3] = {0, 0, -1}, nd[3] = {0, -1, 0};
    const float f[4][3] = {{-w3, h - t, t}, {-w3, h + t, t}, {-w3, h + t, -t}, {-w3, h - t, -t}};
    const float g[4][3] = {{w3, h - t, t}, {w3, h + t, t}, {w3, h + t, -t}, {w3, h - t, -t}};
    face(nz, f[0], g[0], g[1], f[1]);
    face(nu, f[1], g[1], g[2], f[2]);
    face(nn, f[2], g[2], g[3], f[3]);
    face(nd, f[3], g[3], g[0], f[0]);
}

// The next pylon a record names, or null when the reference is out of range.
const vec_lin_struct* next_pylon(const vec_lin_struct& p)
{
    const int i = (int)p.data[9], j = (int)p.data[10], k = (int)p.data[11];
    if (!intrange(i, 0, WORLD_GRID_I - 1) || !intrange(j, 0, WORLD_GRID_J - 1)) return nullptr;
    const std::vector<vec_lin_struct>& L = buc[i][j].vec_power;
    return k >= 0 && k < (int)L.size() ? &L[k] : nullptr;
}

void wires(const vec_lin_struct& p, const vec_lin_struct& q, float dist, float d2)
{
    const float* A = p.data;
    const float* B = q.data;
    const float psi1 = A[6] * con.degtorad;
    float psi2 = B[6] * con.degtorad;
    if (fabsf(psi2 - psi1) > con.pi / 2) psi2 += con.pi;   // join the same sides of the arms
    const float c1x = w3 * cosf(psi1), c1z = w3 * sinf(psi1);
    const float c2x = w3 * cosf(psi2), c2z = w3 * sinf(psi2);
    const float b = fltlim(1.0f - dist / d2, 0.0f, 1.0f);
    OGL_setcolorINDEX(15, b * b * 0.3f);
    for (const float f : {-1.0f, -0.7f, 0.7f, 1.0f}) {
        const float x1 = A[0] + f * c1x, z1 = A[2] + f * c1z;
        const float x2 = B[0] + f * c2x, z2 = B[2] + f * c2z;
        glBegin(GL_LINE_STRIP);
        for (int n = 0; n <= 20; n++) {
            const float u = n * 0.05f;
            const float sag = (2 * u - 1) * (2 * u - 1) * 0.4f + 0.6f;
            glVertex3f(x1 + (x2 - x1) * u, A[1] + (B[1] - A[1]) * u + sag * h, z1 + (z2 - z1) * u);
        }
        glEnd();
    }
}

}  // namespace

void PWR_plot_lines()
{
    const float d8 = 8 * con.nmtomtrs, d2 = 2 * con.nmtomtrs;
    OGL_setstate(0, 1, 2, 5, 8, 10);
    OGL_setcolorINDEX(45, 1.0f);
    OGL_bind(TEX_PYLON, 0);
    const float vx = ren.view_xyz[0], vz = ren.view_xyz[2];
    float sx, sy, sz;
    int ia = 0, ja = 0, ib = 0, jb = 0;
    find_local_y(vx - d8, vz + d8, &sx, &sy, &sz, &ia, &ja, 0);
    find_local_y(vx + d8, vz - d8, &sx, &sy, &sz, &ib, &jb, 0);
    const int i1 = intlim(std::max(ia, (int)ren.i1_plot), 0, WORLD_GRID_I - 1);
    const int i2 = intlim(std::min(ib, (int)ren.i2_plot), 0, WORLD_GRID_I - 1);
    const int j1 = intlim(std::max(ja, (int)ren.j1_plot), 0, WORLD_GRID_J - 1);
    const int j2 = intlim(std::min(jb, (int)ren.j2_plot), 0, WORLD_GRID_J - 1);
    for (int i = i1; i <= i2; i++)
        for (int j = j1; j <= j2; j++) {
            if (!ter_inrange[i][j]) continue;
            for (const vec_lin_struct& p : buc[i][j].vec_power) {
                const float X = p.data[0], Y = p.data[1], Z = p.data[2];
                const float dist = hypotf(X - vx, Z - vz);
                const float a = fltlim(1.0f - dist / d8, 0.0f, 1.0f);
                OGL_setcolorINDEX(0, a * a);
                const float t = (1.0f - a * a) * 2.5f + 0.5f;
                glPushMatrix();
                glTranslatef(X, Y, Z);
                glRotatef(p.data[6], 0.0f, -1.0f, 0.0f);
                glBegin(GL_QUADS);
                member(-w1, d, -w2, h, t);
                member(w1, d, w2, h, t);
                cross_arm(t);
                member(-w1, d, w2, h, t);
                member(w1, d, -w2, h, t);
                glEnd();
                glPopMatrix();
                if (p.data[8] <= 0.0f) continue;
                if (!(X > vx - d2 && X < vx + d2 && Z > vz - d2 && Z < vz + d2)) continue;
                if (const vec_lin_struct* q = next_pylon(p)) wires(p, *q, dist, d2);
            }
        }
}
