// The ground height query. Sections: the cell search (start cell, quick test, walk,
// neighbourhood scan), the plane (network, object top, ship deck, terrain triangle),
// and the bumps of rough ground.
#include "flightmodel/ground_query.h"

#include <cmath>
#include <cstring>
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "world/world_lists.h"

// Margin of the triangle tests, m: a point this close outside an edge still passes, so
// a point on a shared edge finds a triangle from either side.
static const float EDGE_MARGIN_M = 1.0f;

// ---- the cell search ----

static inline const float* vtx(int i, int j) { return planexyz[i][j]; }

static inline int passes(int ia, int ja, int ib, int jb, float x, float z)
{
    const float* a = vtx(ia, ja);
    const float* b = vtx(ib, jb);
    return inside_cw_reg(a[0], a[2], b[0], b[2], x, z, EDGE_MARGIN_M);
}

// South-west triangle of cell (i, j): SW -> NW -> SE. The outer edges pass on the grid
// border when border is set, so points outside the grid still find a triangle.
static int in_sw(int i, int j, float x, float z, bool border)
{
    return ((border && i == 0) || passes(i, j, i, j + 1, x, z)) && passes(i, j + 1, i + 1, j, x, z) &&
           ((border && j == 0) || passes(i + 1, j, i, j, x, z));
}

// North-east triangle: NW -> NE -> SE.
static int in_ne(int i, int j, float x, float z, bool border, int imax, int jmax)
{
    return ((border && j == jmax - 1) || passes(i, j + 1, i + 1, j + 1, x, z)) &&
           ((border && i == imax - 1) || passes(i + 1, j + 1, i + 1, j, x, z)) && passes(i + 1, j, i, j + 1, x, z);
}

// Finds the cell and triangle under (x, z), starting from the cell in *ci, *cj (already
// inside the grid), and leaves the cell used there. Returns 1 for the north-east triangle.
static int find_triangle(float x, float z, int* ci, int* cj, int imax, int jmax)
{
    int i = *ci, j = *cj;
    if (in_sw(i, j, x, z, false)) return 0;
    if (in_ne(i, j, x, z, false, imax, jmax)) return 1;

    // Walk toward the point a cell at a time. It ends when a pass lands where the pass
    // before the previous one did: settled, or swinging between two cells. The cap only
    // guards a grid folded beyond what the tile reader's repair leaves.
    int hist_i[2] = {-999, -999}, hist_j[2] = {-999, -999};
    for (int pass = 0; pass < 4 * (WORLD_GRID_I + WORLD_GRID_J); pass++) {
        while (i < imax - 1 && vtx(i, j)[0] <= x) i++;
        while (i > 0 && vtx(i, j)[0] >= x) i--;
        while (j < jmax - 1 && vtx(i, j)[2] >= z) j++;
        while (j > 0 && vtx(i, j)[2] <= z) j--;
        if (i == hist_i[0] && j == hist_j[0]) break;
        hist_i[0] = hist_i[1];
        hist_j[0] = hist_j[1];
        hist_i[1] = i;
        hist_j[1] = j;
    }

    // The walk stops at a vertex west and south of the point; the triangle lies in the
    // cells around it. The grid's outer edges always pass here.
    for (int si = intlim(i - 1, 0, imax - 1); si <= intlim(i + 1, 0, imax - 1); si++)
        for (int sj = intlim(j - 1, 0, jmax - 1); sj <= intlim(j + 1, 0, jmax - 1); sj++) {
            if (in_sw(si, sj, x, z, true)) {
                *ci = si;
                *cj = sj;
                return 0;
            }
            if (in_ne(si, sj, x, z, true, imax, jmax)) {
                *ci = si;
                *cj = sj;
                return 1;
            }
        }
    *ci = i;
    *cj = j;
    return 0;
}

// ---- the bumps ----

static inline float sq_signed(float v) { return v * fabsf(v); }

// Height bumps that make rough and unpaved ground feel uneven; the metre values are
// taken as radians. Single precision after each term, as the sum is kept.
static float bumps(float y, float x, float z)
{
    const float sx = sinf(x), cz = cosf(z);
    y += env.roughness * (0.025f * sq_signed(cosf(0.2f * z)) + 0.025f * sq_signed(sinf(0.2f * x)) +
                          0.01f * sq_signed(sx) + 0.01f * sq_signed(cz) +
                          0.005f * sq_signed(sinf(5.0f * x)) + 0.005f * sq_signed(cosf(5.0f * z)));
    const int t = env.surf_tex;
    if (t <= 49) y += 0.025f * (cz + sx + sinf(4.0f * x) + cosf(4.0f * z));
    else if (t == 164 || t == 170) y += 0.01f * (cz + sx + sinf(4.0f * x) + cosf(4.0f * z));
    else if (t == 165 || t == 171) y += 0.02f * (cosf(2.0f * z) + sinf(2.0f * x) + sinf(4.0f * x) + cosf(4.0f * z));
    else if (t == 166) y += 0.02f * (cosf(4.0f * z) + sinf(4.0f * x));
    else if (t == 167) y += 0.005f * (cosf(4.0f * z) + sinf(4.0f * x));
    return y;
}

// ---- the ship deck ----

static void deck_plane(float x, float z, float* vx, float* vy, float* vz)
{
    const int b = env.over_carr ? 0 : 1;
    const float h = b == 0 ? 21.0f : 7.0f;      // deck height above the ship origin, m
    const float s = b == 0 ? 15.0f : 10.0f;     // ship speed, m/s (the ship mover's)
    const float d2r = con.degtorad;
    const float sthe = sinf(env.boat_the[b] * d2r), cthe = cosf(env.boat_the[b] * d2r);
    const float spsi = sinf(env.boat_psi[b] * d2r), cpsi = cosf(env.boat_psi[b] * d2r);
    const float sphi = sinf(env.boat_phi[b] * d2r), cphi = cosf(env.boat_phi[b] * d2r);
    float* n = env.terrain_nrm;
    float* c = env.terrain_ctr;
    n[0] = sphi * cpsi - sthe * spsi;
    n[1] = cphi * cthe;
    n[2] = sphi * spsi + sthe * cpsi;
    c[0] = env.boat_x[b] + h * n[0];
    c[1] = env.boat_y[b] + h * n[1];
    c[2] = env.boat_z[b] + h * n[2];

    const float dx = x - c[0], dz = z - c[2];
    const float d = sqrtf(dx * dx + dz * dz);
    const float bearing = fltatan2(dx, -dz);      // from north, clockwise
    const float psi = env.boat_psi[b] * d2r;
    const float lateral = d * sinf(bearing - psi);          // positive to starboard
    const float longitudinal = -d * cosf(bearing - psi);    // negative ahead
    const float w_psi = env.boat_vpsi[b] * d2r, w_the = env.boat_vthe[b] * d2r, w_phi = env.boat_vphi[b] * d2r;
    *vx = s * spsi + w_psi * d * cosf(bearing) + h * (w_phi * cpsi - w_the * spsi);
    *vz = -s * cpsi + w_psi * d * sinf(bearing) + h * (w_the * cpsi + w_phi * spsi);
    *vy = -lateral * w_phi - longitudinal * w_the;
}

// ---- the query ----

// The start cell and the triangle: leaves the cell in *ci, *cj, returns 1 for the
// north-east triangle.
static int locate(float x, float z, int* ci, int* cj)
{
    const int pl = env.planet == 1 ? 1 : 0;
    const int imax = regn_imax[pl], jmax = regn_jmax[pl];

    // Start cell: from the position when none is cached. A position that is not a
    // number starts in the middle (the walk and the border rule then find a triangle).
    int i = *ci, j = *cj;
    if (i == 0 && j == 0) {
        const float fi = interp(env.lo_x, 0.0f, env.hi_x, (float)imax, x);
        const float fj = interp(env.hi_z, 0.0f, env.lo_z, (float)jmax, z);
        i = std::isfinite(fi) ? inttrunc(fi) : imax / 2;
        j = std::isfinite(fj) ? inttrunc(fj) : jmax / 2;
    }
    i = intlim(i, 0, imax - 1);
    j = intlim(j, 0, jmax - 1);
    const int ne = find_triangle(x, z, &i, &j, imax, jmax);
    *ci = i;
    *cj = j;
    return ne;
}

void GQ_find_cell(float x, float z, int* ci, int* cj)
{
    int i = 0, j = 0;
    locate(x, z, &i, &j);
    *ci = i;
    *cj = j;
}

// The terrain triangle of cell (i, j) as a point on it and its slopes dy/dx (a) and
// dy/dz (b); false for a degenerate one, whose height is the corner's.
static bool terrain_plane(int i, int j, int ne, const float** A_out, float* a_out, float* b_out)
{
    const float* A = ne ? vtx(i + 1, j + 1) : vtx(i, j);
    const float* B = ne ? vtx(i, j + 1) : vtx(i + 1, j);
    const float* C = ne ? vtx(i + 1, j) : vtx(i, j + 1);
    *A_out = A;
    const float dxB = B[0] - A[0], dzB = B[2] - A[2], dxC = C[0] - A[0], dzC = C[2] - A[2];
    const float D = dxC * dzB - dxB * dzC;
    if (fabsf(D) < 1.0f) return false;
    const float dyB = B[1] - A[1], dyC = C[1] - A[1];
    *a_out = (dyC * dzB - dyB * dzC) / D;
    *b_out = (dyC * dxB - dyB * dxC) / -D;
    return true;
}

float find_local_y(float x, float z, float* vx, float* vy, float* vz, int* ci, int* cj, int fullcheck)
{
    const int ne = locate(x, z, ci, cj);
    const int i = *ci, j = *cj;

    *vx = *vy = *vz = 0.0f;
    float* c = env.terrain_ctr;
    float* n = env.terrain_nrm;
    if (fullcheck && net.getting_terrain) {
        // the data exchange keeps the plane up to date
    } else if (fullcheck && env.over_obs) {
        c[0] = x;
        c[1] = env.obj_y_top;
        c[2] = z;
        n[0] = 0.0f;
        n[1] = 1.0f;
        n[2] = 0.0f;
    } else if (fullcheck && (env.over_frig || env.over_carr)) {
        deck_plane(x, z, vx, vy, vz);
    } else {
        const float* A;
        float a, b;
        if (!terrain_plane(i, j, ne, &A, &a, &b)) return A[1];   // degenerate: the corner's height, no plane, no bumps
        c[0] = A[0];
        c[1] = A[1];
        c[2] = A[2];
        const float r = 1.0f - a * a - b * b;   // signed: a slope past 45 deg keeps a real normal
        n[0] = -a;
        n[1] = r >= 0.0f ? sqrtf(r) : -sqrtf(-r);
        n[2] = -b;
    }

    float y = c[1] - (x - c[0]) * n[0] - (z - c[2]) * n[2];
    if (fullcheck && !env.over_obs && !env.over_frig && !env.over_carr) y = bumps(y, x, z);
    return y;
}

// Highest the bumps of rough ground can add, m: the roughness terms and the largest
// surface term, with room for the rounding of their sum.
static float bump_bound(float y)
{
    return 0.08f * fabsf(env.roughness) + 0.1f + 0.01f + 1e-5f * fabsf(y);
}

// ---- the cell bound ----

// Within a sub-step the ground does not move: the cached cell's answer for any point of
// a box inside it is bounded once. The search from that cell ends in it at once for such
// a point, and the highest surface there is the highest of the two triangle planes at the
// box's corners (or a degenerate triangle's corner, or the object top), so a point above
// it needs neither the search nor the plane.
// What a bound read besides the grid nodes (the cell, the object top, the roughness, the
// grid's size) and the box and top it gives. Its nodes are kept with it, so it outlives
// a hold while they stand; checked says they were seen standing since the last hold.
template <int N>
struct bound_struct {
    bool valid = false, checked = false;
    int i = -1, j = -1, over_obs = 0, pl = -1, imax = 0, jmax = 0;
    float obj_y_top = 0.0f, roughness = 0.0f;
    float x0 = 0.0f, x1 = 0.0f, z0 = 0.0f, z1 = 0.0f, top = 0.0f;
    int ni = 0, nj = 0;                // the first of the N x N nodes below
    float nodes[N][N][3] = {};
};

// b made now for cell (i, j) from the nodes from (ni, nj) on: not yet valid.
template <int N>
static void stamp(bound_struct<N>& b, int i, int j, int ni, int nj)
{
    b.valid = false;
    b.checked = true;
    b.i = i, b.j = j;
    b.over_obs = env.over_obs, b.obj_y_top = env.obj_y_top, b.roughness = env.roughness;
    b.pl = env.planet == 1 ? 1 : 0;
    b.imax = regn_imax[b.pl], b.jmax = regn_jmax[b.pl];
    b.ni = ni, b.nj = nj;
    if (ni >= 0 && nj >= 0 && ni + N <= WORLD_GRID_I && nj + N <= WORLD_GRID_J)
        for (int k = 0; k < N; k++) memcpy(b.nodes[k], planexyz[ni + k][nj], sizeof b.nodes[k]);
}

// Whether b answers for cell (i, j) as things stand, but for its nodes.
template <int N>
static inline bool reads_the_same(const bound_struct<N>& b, int i, int j)
{
    const int pl = env.planet == 1 ? 1 : 0;
    return i == b.i && j == b.j && env.over_obs == b.over_obs && env.obj_y_top == b.obj_y_top &&
           env.roughness == b.roughness && b.pl == pl && b.imax == regn_imax[pl] && b.jmax == regn_jmax[pl];
}

// Whether b's nodes still stand in the grid: checked once after each hold.
template <int N>
static bool nodes_stand(bound_struct<N>& b)
{
    if (b.checked) return true;
    if (!(b.ni >= 0 && b.nj >= 0 && b.ni + N <= WORLD_GRID_I && b.nj + N <= WORLD_GRID_J)) return false;
    for (int k = 0; k < N; k++)
        if (memcmp(b.nodes[k], planexyz[b.ni + k][b.nj], sizeof b.nodes[k]) != 0) return false;
    b.checked = true;
    return true;
}

// The ball of radius r about (x, y, z) inside b's box and above its top, with room for
// the rounding of the turned offsets and of their sums with the centre.
template <int N>
static inline bool ball_clear(const bound_struct<N>& b, float x, float y, float z, float r)
{
    const float m = r + 1e-5f * (fabsf(x) + fabsf(z) + fabsf(y) + r) + 1e-3f;
    return b.valid && x - m >= b.x0 && x + m <= b.x1 && z - m >= b.z0 && z + m <= b.z1 && b.top < y - m;
}

// Within a sub-step the ground does not move: the cached cell's answer for any point of
// a box inside it is bounded once. The search from that cell ends in it at once for such
// a point, and the highest surface there is the highest of the two triangle planes at the
// box's corners (or a degenerate triangle's corner, or the object top), so a point above
// it needs neither the search nor the plane.
using cell_bound_struct = bound_struct<2>;
static cell_bound_struct cb;
static bool held;

// The last few bounds made while held: points of an aircraft astride a cell edge take
// turns in the cells about it.
enum { BOUNDS_KEPT = 4 };
static cell_bound_struct kept[BOUNDS_KEPT];
static int n_kept, next_kept;

// The cells about the cached one, bounded together while held: a sphere well inside them
// and above their highest surface touches nothing, whichever of them the search ends in,
// so an aircraft astride a cell edge needs no query per point.
static bound_struct<4> bb;

void GQ_hold_cell_bound(int on)
{
    held = on != 0;
    cb.checked = false;
    for (cell_bound_struct& b : kept) b.checked = false;
    bb.checked = false;
}

static inline int passes_by(int ia, int ja, int ib, int jb, float x, float z, float margin)
{
    const float* a = vtx(ia, ja);
    const float* b = vtx(ib, jb);
    return inside_cw_reg(a[0], a[2], b[0], b[2], x, z, margin);
}

static void make_cell_bound(int i, int j)
{
    stamp(cb, i, j, i, j);
    const float *sw = vtx(i, j), *nw = vtx(i, j + 1), *ne = vtx(i + 1, j + 1), *se = vtx(i + 1, j);
    // x east, z south: the box between the west and east corners, the north and south ones
    cb.x0 = fmaxf(sw[0], nw[0]);
    cb.x1 = fminf(se[0], ne[0]);
    cb.z0 = fmaxf(nw[2], ne[2]);
    cb.z1 = fminf(sw[2], se[2]);
    if (!(cb.x0 < cb.x1 && cb.z0 < cb.z1)) return;
    // Corners within half the search's margin pass every outer edge, so every point of
    // the box passes them with the whole margin (each test is linear in the point).
    const float m = 0.5f * EDGE_MARGIN_M;
    const float bx[4] = {cb.x0, cb.x1, cb.x1, cb.x0}, bz[4] = {cb.z0, cb.z0, cb.z1, cb.z1};
    for (int k = 0; k < 4; k++)
        if (!passes_by(i, j, i, j + 1, bx[k], bz[k], m) || !passes_by(i, j + 1, i + 1, j + 1, bx[k], bz[k], m) ||
            !passes_by(i + 1, j + 1, i + 1, j, bx[k], bz[k], m) || !passes_by(i + 1, j, i, j, bx[k], bz[k], m))
            return;   // not inside the cell: no bound
    if (env.over_obs) {
        cb.top = env.obj_y_top;
    } else {
        float hi = fmaxf(fmaxf(sw[1], nw[1]), fmaxf(ne[1], se[1]));
        float size = fmaxf(fmaxf(fabsf(sw[1]), fabsf(nw[1])), fmaxf(fabsf(ne[1]), fabsf(se[1])));
        float room = 1e-3f;   // for the rounding of the query's own plane arithmetic
        for (int t = 0; t < 2; t++) {
            const float* A;
            float a, b;
            if (!terrain_plane(i, j, t, &A, &a, &b)) continue;   // degenerate: a corner's height, in hi
            for (int k = 0; k < 4; k++) {
                const float dx = bx[k] - A[0], dz = bz[k] - A[2];
                const float h = A[1] + dx * a + dz * b;
                hi = fmaxf(hi, h);
                size = fmaxf(size, fabsf(h));
                room = fmaxf(room, 1e-5f * (fabsf(A[1]) + fabsf(dx * a) + fabsf(dz * b)));
            }
        }
        if (!std::isfinite(hi) || !std::isfinite(room)) return;
        cb.top = hi + room + bump_bound(size + room);
    }
    cb.valid = true;
}

static __attribute__((noinline)) void remake_cell_bound(int i, int j)
{
    const int pl = env.planet == 1 ? 1 : 0;
    if (!(i >= 0 && j >= 0 && i < regn_imax[pl] && j < regn_jmax[pl])) {
        stamp(cb, i, j, -1, -1);   // no cell there: no bound
        return;
    }
    for (int k = 0; k < n_kept; k++) {
        cell_bound_struct& b = kept[k];
        if (!reads_the_same(b, i, j)) continue;
        if (!nodes_stand(b)) {   // moved under it: made again in its place
            make_cell_bound(i, j);
            b = cb;
            return;
        }
        cb = b;
        return;
    }
    make_cell_bound(i, j);
    kept[next_kept] = cb;
    next_kept = (next_kept + 1) % BOUNDS_KEPT;
    if (n_kept < BOUNDS_KEPT) n_kept++;
}

// The bound of cell (i, j), made again when the cell or what the bound read has changed;
// the usual case, the same cell, costs no call.
static inline void refresh_cell_bound(int i, int j)
{
    if (!(cb.checked && reads_the_same(cb, i, j))) remake_cell_bound(i, j);
}

int GQ_clear_around(float x, float y, float z, float r, int ci, int cj)
{
    if (net.getting_terrain || env.over_frig || env.over_carr || !held || (ci == 0 && cj == 0)) return 0;
    refresh_cell_bound(ci, cj);
    return ball_clear(cb, x, y, z, r);
}

// Cells ci-1..ci+1 by cj-1..cj+1. The box keeps twice the search's margin inside their
// outer edges, so no point of it passes a triangle of a cell outside; the top takes every
// triangle's plane out past that margin, where the search may still read it.
static void make_block_bound(int ci, int cj)
{
    const int pl = env.planet == 1 ? 1 : 0;
    const int i0 = ci - 1, i1 = ci + 1, j0 = cj - 1, j1 = cj + 1;
    stamp(bb, ci, cj, i0, j0);
    // Off the grid's border, whose outer edges pass every point.
    if (i0 < 1 || j0 < 1 || i1 > regn_imax[pl] - 3 || j1 > regn_jmax[pl] - 3) return;
    // West and east edges steep, north and south ones shallow: the search widens them
    // across, along x and along z.
    for (int j = j0; j <= j1; j++)
        for (int i : {i0, i1 + 1}) {
            const float *a = vtx(i, j), *b = vtx(i, j + 1);
            if (!(fabsf(b[2] - a[2]) > fabsf(b[0] - a[0]))) return;
        }
    for (int i = i0; i <= i1; i++)
        for (int j : {j0, j1 + 1}) {
            const float *a = vtx(i, j), *b = vtx(i + 1, j);
            if (!(fabsf(b[2] - a[2]) <= fabsf(b[0] - a[0]))) return;
        }
    float x0 = -INFINITY, x1 = INFINITY, z0 = -INFINITY, z1 = INFINITY;
    for (int j = j0; j <= j1 + 1; j++) x0 = fmaxf(x0, vtx(i0, j)[0]), x1 = fminf(x1, vtx(i1 + 1, j)[0]);
    for (int i = i0; i <= i1 + 1; i++) z0 = fmaxf(z0, vtx(i, j1 + 1)[2]), z1 = fminf(z1, vtx(i, j0)[2]);
    const float m = 2.0f * EDGE_MARGIN_M;
    bb.x0 = x0 + m, bb.x1 = x1 - m, bb.z0 = z0 + m, bb.z1 = z1 - m;
    if (!(bb.x0 < bb.x1 && bb.z0 < bb.z1)) return;
    if (env.over_obs) {
        bb.top = env.obj_y_top;
    } else {
        float hi = -INFINITY, size = 0.0f, room = 1e-3f;
        for (int i = i0; i <= i1; i++)
            for (int j = j0; j <= j1; j++) {
                const float* corner[4] = {vtx(i, j), vtx(i, j + 1), vtx(i + 1, j + 1), vtx(i + 1, j)};
                for (const float* c : corner) {   // a degenerate triangle answers a corner's height
                    hi = fmaxf(hi, c[1]);
                    size = fmaxf(size, fabsf(c[1]));
                }
                for (int t = 0; t < 2; t++) {
                    const float* A;
                    float a, b;
                    if (!terrain_plane(i, j, t, &A, &a, &b)) continue;
                    // A widened triangle reaches a few margins past its corners.
                    const float out = 8.0f * EDGE_MARGIN_M * (fabsf(a) + fabsf(b));
                    for (const float* c : corner) {
                        const float dx = c[0] - A[0], dz = c[2] - A[2];
                        const float h = A[1] + dx * a + dz * b + out;
                        hi = fmaxf(hi, h);
                        size = fmaxf(size, fabsf(h));
                        room = fmaxf(room, 1e-5f * (fabsf(A[1]) + fabsf(dx * a) + fabsf(dz * b) + out));
                    }
                }
            }
        if (!std::isfinite(hi) || !std::isfinite(room)) return;
        bb.top = hi + room + bump_bound(size + room);
    }
    bb.valid = true;
}

// A cached cell a plug-in wrote off the grid is no cell: the full query finds the right one.
static bool on_grid(int ci, int cj)
{
    const int pl = env.planet == 1 ? 1 : 0;
    return ci >= 0 && ci < regn_imax[pl] && cj >= 0 && cj < regn_jmax[pl];
}

int GQ_clear_near(float x, float y, float z, float r, int ci, int cj)
{
    if (net.getting_terrain || env.over_frig || env.over_carr || !held || (ci == 0 && cj == 0) || !on_grid(ci, cj))
        return 0;
    if (!(reads_the_same(bb, ci, cj) && nodes_stand(bb))) make_block_bound(ci, cj);
    return ball_clear(bb, x, y, z, r);
}

int find_local_y_clear(float x, float z, float y, int* ci, int* cj)
{
    if (net.getting_terrain || env.over_frig || env.over_carr || !std::isfinite(y)) return 0;
    int i = *ci, j = *cj;
    if (held && !(i == 0 && j == 0)) {
        refresh_cell_bound(i, j);
        if (cb.valid && x >= cb.x0 && x <= cb.x1 && z >= cb.z0 && z <= cb.z1 && cb.top < y) return 1;
    }
    const int ne = locate(x, z, &i, &j);
    float top;
    if (env.over_obs) {
        top = env.obj_y_top;
    } else {
        const float* A;
        float a, b;
        if (!terrain_plane(i, j, ne, &A, &a, &b)) {
            top = A[1];   // degenerate: the query answers the corner's height as it stands
        } else {
            const float plane = A[1] + (x - A[0]) * a + (z - A[2]) * b;
            top = plane + bump_bound(plane);
        }
    }
    if (!(top < y)) return 0;
    *ci = i;
    *cj = j;
    return 1;
}
