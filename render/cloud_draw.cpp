// Cloud drawing: one layer of the repeating bucket field over the sky view box, far to
// near so that blending needs no depth writes. Flat layers are one faded square per
// bucket bent to the planet's curve; puff layers are camera-facing squares, one per
// puff, shrunk and thinned clear of the ground near it, and each drawn bucket's view
// order is sorted for the next draw. Where a puff layer lies many deep on the screen a
// thicker share of its puffs stands for all.
#include "render/cloud_draw.h"

#include <GL/gl.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "flightmodel/ground_query.h"
#include "render/clouds.h"
#include "render/world_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "world/world_lists.h"

namespace {

// The local y of the point at height h above sea level under (x, z): the layer follows
// the planet's curve.
float curved_y(double x, float h, double z)
{
    double lat, lon, ele, X, Y, Z;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, x, h, z);
    xdob_xyz_with_latlonel(&X, &Y, &Z, lat, lon, h);
    return (float)Y;
}

// Halves away from zero, then toward zero; held well inside int.
int rnd(double v)
{
    v = v < -1e6 ? -1e6 : v > 1e6 ? 1e6 : v;
    return (int)(v < 0 ? v - 0.5 : v + 0.5);
}

int texture_of(int type) { return type == 1 ? 203 : type == 2 ? 204 : type == 5 ? 205 : 206; }

// How much of a puff of radius r centred at c may show over the ground, 0 to 1: a camera-
// facing square that reaches into a slope is cut along it in hard steps. The ground is
// taken under the centre and under both ends of the square's level axis (ax, az), where
// a slope meets it first; the puff's round body keeps inside 0.82 of its square.
float clear_of_ground(const float* c, float r, float ax, float az)
{
    float g = -1e30f;
    for (const float s : {-0.7f, 0.0f, 0.7f}) {
        float vx, vy, vz;
        int i = 0, j = 0;
        g = fltmax2(g, find_local_y(c[0] + s * r * ax, c[2] + s * r * az, &vx, &vy, &vz, &i, &j, 0));
    }
    return fltlim((c[1] - g) / (0.85f * r), 0.0f, 1.0f);
}

// The highest terrain node over the box x0..x1, z0..z1 of the loaded region (-1e30 when
// the box lies outside it), with a node to spare round it for the grid's curve: puffs
// well above it need no ground query.
float highest_ground(float x0, float x1, float z0, float z1)
{
    const int pl = env.planet == 1 ? 1 : 0;
    const int imax = intlim(regn_imax[pl], 0, WORLD_GRID_I - 1), jmax = intlim(regn_jmax[pl], 0, WORLD_GRID_J - 1);
    if (x1 < env.lo_x || x0 > env.hi_x || z1 < env.lo_z || z0 > env.hi_z || !(env.hi_x > env.lo_x) || !(env.hi_z > env.lo_z))
        return -1e30f;
    auto col = [&](float x) { return intlim(inttrunc(interp(env.lo_x, 0.0f, env.hi_x, (float)imax, x)), 0, imax); };
    auto row = [&](float z) { return intlim(inttrunc(interp(env.hi_z, 0.0f, env.lo_z, (float)jmax, z)), 0, jmax); };
    const int i0 = intlim(col(x0) - 1, 0, imax), i1 = intlim(col(x1) + 2, 0, imax);
    const int j0 = intlim(row(z1) - 1, 0, jmax), j1 = intlim(row(z0) + 2, 0, jmax);
    float h = -1e30f;
    for (int i = i0; i <= i1; i++)
        for (int j = j0; j <= j1; j++) h = fltmax2(h, planexyz[i][j][1]);
    return h;
}

// A puff as this render draws it: centre relative to its bucket's, radius, colour.
struct shown_puff {
    float xyz[3];
    float r;
    float rgba[4];   // alpha below 0: left out
    float rank;      // 0..1, the same for the puff in every render
};
// One bucket of the walk: its centre and its puffs' range in the shown list.
struct bucket_visit {
    float C[3];
    int begin, end;
};

float puff_rank(int bi, int bj, int k)
{
    const uint32_t slot = (uint32_t)((bi * CLD_BUCKS + bj) * 8192 + k);   // k under 8,000
    return (float)((slot * 2654435761u) >> 16 & 0xFFFF) / 65536.0f;
}

// A software rasteriser pays for every pixel of every puff, and a broken layer about
// the eye or toward the horizon lies tens of puffs deep. Where the puffs over a part of
// the screen would cover it more than this many times, a share of those puffs stands
// for all, each thicker by as much: the layer keeps its extent and its opacity there.
constexpr float CLD_DEPTH = 6.0f;
constexpr int CLD_GRID_X = 32, CLD_GRID_Y = 24;   // the screen's parts

void thin_deep_puffs(std::vector<shown_puff>& shown, const std::vector<bucket_visit>& visits)
{
    GLfloat P[16], M[16];
    GLint vp[4];
    glGetFloatv(GL_PROJECTION_MATRIX, P);
    glGetFloatv(GL_MODELVIEW_MATRIX, M);
    glGetIntegerv(GL_VIEWPORT, vp);
    const float w = (float)vp[2], h = (float)vp[3];
    const float sx_m = fabsf(P[0]) * 0.5f * w, sy_m = fabsf(P[5]) * 0.5f * h;   // pixels a metre at 1 m
    if (!(w > 0.0f && h > 0.0f && sx_m > 0.0f && sy_m > 0.0f && std::isfinite(sx_m) && std::isfinite(sy_m))) return;
    const float cw = w / CLD_GRID_X, ch = h / CLD_GRID_Y;
    struct cells_struct { int i0, i1, j0, j1; };   // the parts a puff covers; i0 -1: none
    static std::vector<cells_struct> box;
    box.assign(shown.size(), {-1, -1, -1, -1});
    float cover[CLD_GRID_Y][CLD_GRID_X] = {};
    for (const bucket_visit& v : visits)
        for (int s = v.begin; s < v.end; s++) {
            const shown_puff& q = shown[s];
            const float p[3] = {v.C[0] + q.xyz[0], v.C[1] + q.xyz[1], v.C[2] + q.xyz[2]};
            float e[4], c[4];
            for (int r = 0; r < 4; r++) e[r] = M[r] * p[0] + M[4 + r] * p[1] + M[8 + r] * p[2] + M[12 + r];
            for (int r = 0; r < 4; r++) c[r] = P[r] * e[0] + P[4 + r] * e[1] + P[8 + r] * e[2] + P[12 + r] * e[3];
            // The square faces the view's axis, all of it at the centre's depth: behind the
            // eye none of it is drawn.
            const float z = -e[2];
            if (!(z > 1.0f) || !(c[3] > 0.0f)) continue;
            const float sx = (c[0] / c[3] + 1.0f) * 0.5f * w, sy = (c[1] / c[3] + 1.0f) * 0.5f * h;
            const float hx = q.r * sx_m / z, hy = q.r * sy_m / z;
            const float x0 = fmaxf(sx - hx, 0.0f), x1 = fminf(sx + hx, w);
            const float y0 = fmaxf(sy - hy, 0.0f), y1 = fminf(sy + hy, h);
            if (!(x1 > x0 && y1 > y0)) continue;
            const int i0 = intlim((int)(x0 / cw), 0, CLD_GRID_X - 1), i1 = intlim((int)(x1 / cw), 0, CLD_GRID_X - 1);
            const int j0 = intlim((int)(y0 / ch), 0, CLD_GRID_Y - 1), j1 = intlim((int)(y1 / ch), 0, CLD_GRID_Y - 1);
            for (int j = j0; j <= j1; j++)
                for (int i = i0; i <= i1; i++)
                    cover[j][i] += fmaxf(fminf(x1, (float)(i + 1) * cw) - fmaxf(x0, (float)i * cw), 0.0f) *
                                   fmaxf(fminf(y1, (float)(j + 1) * ch) - fmaxf(y0, (float)j * ch), 0.0f);
            box[s] = {i0, i1, j0, j1};
        }
    for (size_t s = 0; s < shown.size(); s++) {
        const cells_struct& b = box[s];
        if (b.i0 < 0) continue;
        // how many deep the puffs lie over its own part of the screen
        float sum = 0.0f;
        for (int j = b.j0; j <= b.j1; j++)
            for (int i = b.i0; i <= b.i1; i++) sum += cover[j][i];
        const float deep = sum / ((float)((b.i1 - b.i0 + 1) * (b.j1 - b.j0 + 1)) * cw * ch);
        if (!(deep > CLD_DEPTH)) continue;
        const float keep = CLD_DEPTH / deep;
        shown_puff& q = shown[s];
        q.rgba[3] = q.rank < keep ? 1.0f - powf(1.0f - fltlim(q.rgba[3], 0.0f, 1.0f), 1.0f / keep) : -1.0f;
    }
}

}  // namespace

int cld_bounded = 1;

int cloud_bucket_index(int i) { return ((i % 9) + 9) % 9; }

float cloud_layer_height(int layer)
{
    const int L = layer == 0 ? 0 : 1;
    const float b = atm.base_h_MSL[L], t = atm.tops_h_MSL[L], h = (b + t) * 0.5f;
    if (cloud_layer_type(L) != 5) return h;
    // an overcast shows the face toward the eye; a base above the top is read the other way up
    if (ren.view_ele < h) return fltmin2(b, t);
    if (ren.view_ele > h) return fltmax2(b, t);
    return h;
}

void cloud_loop_order(int oct, int i1, int i2, int j1, int j2, int* out)
{
    if (oct >= 1 && oct <= 4) std::swap(i1, i2);
    if (oct >= 3 && oct <= 6) std::swap(j1, j2);
    const int rev = oct == 8 || oct == 1 || oct == 4 || oct == 5;
    out[0] = rev;
    out[1] = i1, out[2] = i2, out[3] = j1, out[4] = j2;
}

void cloud_plot(int layer)
{
    layer = layer == 0 ? 0 : 1;
    const int type = cloud_layer_type(layer);
    const float dx = ren.cld_buc_s_dx, dy = ren.cld_buc_s_dy, dz = ren.cld_buc_s_dz;
    if (type == 0 || !(dx > 0.0f) || !(dz > 0.0f)) return;
    const bool puffs = type == 3 || type == 4;

    const float psi = ren.final_psi * con.degtorad, the = ren.final_the * con.degtorad;
    const float sp = sinf(psi), cp = cosf(psi), st = sinf(the), ct = cosf(the);
    static const float ab[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    float corner[4][3];
    for (int c = 0; c < 4; c++) {
        const float a = ab[c][0], b = ab[c][1];
        corner[c][0] = cp * a - sp * st * b;
        corner[c][1] = ct * b;
        corner[c][2] = sp * a + cp * st * b;
    }

    const float cx = ren.cld_buc00_centerxyz[0], cz = ren.cld_buc00_centerxyz[2];
    const float* lo = ren.xyz_lo_cone_sky;
    const float* hi = ren.xyz_hi_cone_sky;
    for (int c = 0; c < 3; c++)
        if (!std::isfinite(lo[c]) || !std::isfinite(hi[c])) return;
    int ord[5];
    cloud_loop_order(ren.view_oct, rnd((lo[0] - cx) / (2.0 * dx) - 0.5), rnd((hi[0] - cx) / (2.0 * dx) + 0.5),
                     rnd(-(lo[2] - cz) / (2.0 * dz) + 0.5), rnd(-(hi[2] - cz) / (2.0 * dz) - 0.5), ord);
    const int rev = ord[0];
    int o1 = rev ? ord[3] : ord[1], o2 = rev ? ord[4] : ord[2];
    int n1 = rev ? ord[1] : ord[3], n2 = rev ? ord[2] : ord[4];
    const int os = o2 < o1 ? -1 : 1, ns = n2 < n1 ? -1 : 1;
    // A box of a few dozen buckets at most; anything wider comes from a camera far out.
    if (abs(o2 - o1) > 64) o2 = o1 + 64 * os;
    if (abs(n2 - n1) > 64) n2 = n1 + 64 * ns;
    const float bucket_s_size = sqrtf(dx * dx + dy * dy + dz * dz);

    OGL_setstate(1, 1, 3, 5, 8, 11);
    OGL_bind(texture_of(type), 0);
    const float h_cld = cloud_layer_height(layer);
    const float vis = atm.vis_sky;
    const float fsqr = vis * vis > 1.0f ? vis * vis : 1.0f, fsqr_i = 1.0f / fsqr;
    float light[3] = {r_manual_lighting, g_manual_lighting, b_manual_lighting};
    if (ren.night_vision_on) {
        light[1] = fltlim(light[0] + light[1] + light[2], 0, 1);
        light[0] = light[2] = 0;
    }
    glDisable(GL_CULL_FACE);

    // Every bucket in the box, far to near.
    const auto walk = [&](auto&& each) {
        for (int o = o1;; o += os) {
            for (int n = n1;; n += ns) {
                const int i = rev ? n : o, j = rev ? o : n;
                const double X = (double)cx + (double)i * 2.0 * dx, Z = (double)cz - (double)j * 2.0 * dz;
                const float Y = curved_y(X, h_cld, Z);
                const float C[3] = {(float)X, Y, (float)Z};
                bool in = true;
                for (int c = 0; c < 3; c++) in = in && C[c] + bucket_s_size >= lo[c] && C[c] - bucket_s_size <= hi[c];
                if (in) each(i, j, X, Z, C);
                if (n == n2) break;
            }
            if (o == o2) break;
        }
    };

    if (!puffs) {
        walk([&](int, int, double X, double Z, const float* C) {
            const float xv = ren.view_xyz[0] - C[0], yv = ren.view_xyz[1] - C[1], zv = ren.view_xyz[2] - C[2];
            glPushMatrix();
            glTranslatef(C[0], C[1], C[2]);
            glBegin(GL_QUADS);
            static const float lxz[4][2] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
            static const float stc[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            for (int c = 0; c < 4; c++) {
                const float lx = lxz[c][0] * dx, lz = lxz[c][1] * dz;
                const float ly = curved_y(X + lx, h_cld, Z + lz) - C[1];
                const float ex = lx - xv, ey = ly - yv, ez = lz - zv;
                const float a = ren.current_alpha * fltlim(1.0f - (ex * ex + ey * ey + ez * ez) * fsqr_i, 0, 1);
                glColor4f(light[0], light[1], light[2], a);
                glTexCoord2fv(stc[c]);
                glVertex3f(lx, ly, lz);
            }
            glEnd();
            glPopMatrix();
        });
        glEnable(GL_CULL_FACE);
        return;
    }

    // The puffs to draw, found first: bounded, a share of them may stand for all where
    // they lie many deep on the screen.
    static std::vector<shown_puff> shown;
    static std::vector<bucket_visit> visits;
    shown.clear();
    visits.clear();
    walk([&](int i, int j, double, double, const float* C) {
        const float xv = ren.view_xyz[0] - C[0], yv = ren.view_xyz[1] - C[1], zv = ren.view_xyz[2] - C[2];
        // Puffs that may reach the ground: lower than the highest ground their squares span.
        const float reach = 1.05f * ren.act_puf_rad;   // 0.7 of the largest radius
        const float high = highest_ground(C[0] - dx - reach, C[0] + dx + reach, C[2] - dz - reach, C[2] + dz + reach);
        const int bi = cloud_bucket_index(i), bj = cloud_bucket_index(j);
        puff_buck_struct& b = puff_buck[bi][bj];
        visits.push_back({{C[0], C[1], C[2]}, (int)shown.size(), 0});
        for (int p = 0; p < b.puff_number; p++) {
            const int k = b.view_index[p];
            puff_struct& q = b.puff[k];
            const float ex = xv - q.xyzr[0], ey = yv - q.xyzr[1], ez = zv - q.xyzr[2];
            q.dis_sqr_view = ex * ex + ey * ey + ez * ez;
            if (!(q.dis_sqr_view < fsqr)) continue;
            // Near the ground a puff shrinks and thins until it clears it.
            const float at[3] = {C[0] + q.xyzr[0], C[1] + q.xyzr[1], C[2] + q.xyzr[2]};
            const float g = at[1] - 0.85f * q.xyzr[3] < high ? clear_of_ground(at, q.xyzr[3], cp, sp) : 1.0f;
            q.rgba[3] = (1.0f - q.dis_sqr_view * fsqr_i) * g;
            if (!(g > 0.0f)) continue;
            shown.push_back({{q.xyzr[0], q.xyzr[1], q.xyzr[2]}, q.xyzr[3] * g,
                             {q.rgba[0], q.rgba[1], q.rgba[2], q.rgba[3]}, puff_rank(bi, bj, k)});
        }
        visits.back().end = (int)shown.size();
        cloud_sort_puff(1, bi, bj);
    });
    if (cld_bounded) thin_deep_puffs(shown, visits);

    for (const bucket_visit& v : visits) {
        glPushMatrix();
        glTranslatef(v.C[0], v.C[1], v.C[2]);
        glBegin(GL_QUADS);
        for (int s = v.begin; s < v.end; s++) {
            const shown_puff& q = shown[s];
            if (!(q.rgba[3] >= 0.0f)) continue;   // left out: a thicker share stands for it
            glColor4fv(q.rgba);
            const float r = q.r;
            glTexCoord2f(0, 0);
            glVertex3f(q.xyz[0] + r * corner[0][0], q.xyz[1] + r * corner[0][1], q.xyz[2] + r * corner[0][2]);
            glTexCoord2f(0, 1);
            glVertex3f(q.xyz[0] + r * corner[1][0], q.xyz[1] + r * corner[1][1], q.xyz[2] + r * corner[1][2]);
            glTexCoord2f(1, 1);
            glVertex3f(q.xyz[0] + r * corner[2][0], q.xyz[1] + r * corner[2][1], q.xyz[2] + r * corner[2][2]);
            glTexCoord2f(1, 0);
            glVertex3f(q.xyz[0] + r * corner[3][0], q.xyz[1] + r * corner[3][1], q.xyz[2] + r * corner[3][2]);
        }
        glEnd();
        glPopMatrix();
    }
    glEnable(GL_CULL_FACE);
}
