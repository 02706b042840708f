// Linear features of a tile cut into the terrain cells: roads, trails and railways
// follow the ground (bridges over water), power lines become pylons with wire links,
// taxiway lines and rivers follow the ground. A finishing pass per cell and group then
// makes the drawable edges, headings, normals, texture lengths and highway cars.
#include <cmath>
#include <utility>
#include <vector>

#include "flightmodel/ground_query.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "world/tile_reader.h"

enum { G_ROADS = 0, G_POWER = 3, G_TAXI = 4, G_RIVER = 5 };
static const float half_width[ENV_GROUPS] = {18, 4, 3, 0, 0.2f, 50};
static const float BRIDGE_M = 15;
static const float FLAG_END = -999;
static const float R2D = 57.29577951f;

// The chain state survives between groups and tiles; only has_prev restarts per group.
static float x_old1, z_old1, x_old2, z_old2;
static int i_prev = 0, j_prev = 0, r_prev = -1;   // the last pylon placed
// Cells holding pylons in this load: the link renumbering after a removal looks only there.
static std::vector<std::pair<int16_t, int16_t>> power_cells;

void TILE_forget_lines()
{
    power_cells.clear();
}

std::vector<vec_lin_struct>& TILE_cell_list(int i, int j, int g)
{
    buc_struct& b = buc[i][j];
    std::vector<vec_lin_struct>* l[ENV_GROUPS] = {&b.vec_roads, &b.vec_trail, &b.vec_rails,
                                                  &b.vec_power, &b.vec_taxis, &b.vec_river};
    return *l[intlim(g, 0, ENV_GROUPS - 1)];
}

std::vector<vec_hwy_car_struct>& TILE_cell_cars(int i, int j)
{
    return buc[i][j].vec_hwy_car;
}

static int flt_box(float x, float y, float x1, float y1, float x2, float y2)
{
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

static float fallout(float x, float lo, float hi)
{
    if (x < lo || x > hi) return x;
    return x < (lo + hi) * 0.5f ? lo : hi;
}

static float wrap360(float a)
{
    a = fltwrap(a, 0.0f, 360.0f);
    return a >= 360.0f ? a - 360.0f : a;
}

static float wrap180(float a)
{
    return fltwrap(a, -180.0f, 180.0f);
}

static float ground_at(float x, float z, int* ci, int* cj)
{
    float vx, vy, vz;
    return find_local_y(x, z, &vx, &vy, &vz, ci, cj, 0);
}

static vec_lin_struct lin_point(float x, float y, float z, float flag)
{
    vec_lin_struct p{};
    p.data[0] = x, p.data[1] = y, p.data[2] = z, p.data[8] = flag;
    return p;
}

// ---- cell clipping ------------------------------------------------------------------------------

struct piece_struct {
    int g;
    float xO, zO, xP, zP;
    int ends;                    // the chain ends at P
};

static void clip_piece(const tile_ctx_struct& t, const piece_struct& pc)
{
    const int p = env.planet == 1, g = pc.g;
    const int ilast = t.i0 + file_imax[p] - 1, jlast = t.j0 + file_jmax[p] - 1;
    const float dx = pc.xP - pc.xO, dz = pc.zP - pc.zO;
    float dzf = dz;
    if (dz >= -1 && dz < 0) dzf = -1;
    if (dz >= 0 && dz <= 1) dzf = 1;
    const float slope = dx / dzf;
    // Wet by the cell a point is stored in, never by the point's neighbours: every point
    // of one cell's list is on the ground or every one on a bridge (see finish_cell).
    const auto wet = [&](int i, int j) { return g <= 2 && poly_is_wet(i, j); };

    int oi = 0, oj = 0, pi = 0, pj = 0;
    const float yO = ground_at(pc.xO, pc.zO, &oi, &oj);
    oi = intlim(oi, t.i0, ilast), oj = intlim(oj, t.j0, jlast);
    const int wO = wet(oi, oj);
    TILE_cell_list(oi, oj, g).push_back(lin_point(pc.xO, yO + (wO ? BRIDGE_M : 0), pc.zO, wO ? 2.0f : 1.0f));
    const float yP = ground_at(pc.xP, pc.zP, &pi, &pj);
    pi = intlim(pi, t.i0, ilast), pj = intlim(pj, t.j0, jlast);
    const int wP = wet(pi, pj);
    TILE_cell_list(pi, pj, g).push_back(
        lin_point(pc.xP, yP + (wP ? BRIDGE_M : 0), pc.zP, pc.ends ? FLAG_END : (wP ? 2.0f : 1.0f)));

    for (int i = std::min(oi, pi); i <= std::max(oi, pi); i++)
        for (int j = std::min(oj, pj); j <= std::max(oj, pj); j++) {
            const int in = std::min(i + 1, t.i0 + file_imax[p]), jn = std::min(j + 1, t.j0 + file_jmax[p]);
            const float* A = planexyz[i][j];
            const float* B = planexyz[i][jn];
            const float* C = planexyz[in][jn];
            const float* D = planexyz[in][j];
            std::vector<vec_lin_struct>& L = TILE_cell_list(i, j, g);
            int start = (int)L.size() - (i == oi && j == oj) - (i == pi && j == pj);
            if (start < 0) start = 0;
            const float* seg[5][2] = {{A, B}, {B, C}, {C, D}, {D, A}, {B, D}};
            const int nseg = g == G_TAXI ? 4 : 5;
            const int wc = wet(i, j);
            for (int s = 0; s < nseg; s++) {
                const float ax = seg[s][0][0] - pc.xP, az = seg[s][0][2] - pc.zP;
                const float ex = seg[s][1][0] - seg[s][0][0], ez = seg[s][1][2] - seg[s][0][2];
                const float tt = (slope * az - ax) / (ex - slope * ez);
                if (!fltrange(tt, 0, 1)) continue;
                const float ix = tt * ex + ax;
                if (!fltrange(ix / fallout(-dx, -1, 1), 0, 1)) continue;
                const float cx = pc.xP + ix, cz = pc.zP + tt * ez + az;
                int ci = i, cj = j;
                const float cy = ground_at(cx, cz, &ci, &cj);
                L.push_back(lin_point(cx, cy + (wc ? BRIDGE_M : 0), cz, wc ? 2.0f : 1.0f));
            }
            // nearest O first; a piece end sorts last
            const auto key = [&](const vec_lin_struct& q) {
                const float ddx = q.data[0] - pc.xO, ddz = q.data[2] - pc.zO;
                return ddx * ddx + ddz * ddz + (q.data[8] == FLAG_END ? 999998000000.0f : 0.0f);
            };
            const int n = (int)L.size();
            for (int pass = start; pass < n; pass++)
                for (int k = start; k + 1 < n; k++)
                    if (key(L[k]) > key(L[k + 1])) std::swap(L[k], L[k + 1]);
            if (!(i == pi && j == pj) && !L.empty()) L.back().data[8] = FLAG_END;
        }
}

// ---- pylons --------------------------------------------------------------------------------

static void place_pylons(const tile_ctx_struct& t, const piece_struct& pc)
{
    const int p = env.planet == 1;
    const int ilast = t.i0 + file_imax[p] - 1, jlast = t.j0 + file_jmax[p] - 1;
    const float dx = pc.xP - pc.xO, dz = pc.zP - pc.zO;
    const float length = sqrtf(dx * dx + dz * dz);
    const int n = std::max(1, intround(length / 500));
    const int last = pc.ends ? n : n - 1;
    for (int k = 0; k <= last; k++) {
        const float x = fltlim(pc.xO + dx * k / n, std::min(pc.xO, pc.xP), std::max(pc.xO, pc.xP));
        const float z = fltlim(pc.zO + dz * k / n, std::min(pc.zO, pc.zP), std::max(pc.zO, pc.zP));
        int ci = 0, cj = 0;
        const float y = ground_at(x, z, &ci, &cj);
        // A pylon on the tile's south or west border stays in this tile: the neighbour's
        // cells are finished already and would leave its edge point unset.
        ci = intlim(ci, t.i0, ilast), cj = intlim(cj, t.j0, jlast);
        if (is_apt[ci][cj]) continue;   // the wire links over airport cells
        std::vector<vec_lin_struct>& L = TILE_cell_list(ci, cj, G_POWER);
        if (L.empty()) power_cells.push_back({(int16_t)ci, (int16_t)cj});
        L.push_back(lin_point(x, y, z, (pc.ends && k == last) ? FLAG_END : 1.0f));
        const int idx = (int)L.size() - 1;
        if (r_prev >= 0 && r_prev < (int)TILE_cell_list(i_prev, j_prev, G_POWER).size()) {
            vec_lin_struct& old = TILE_cell_list(i_prev, j_prev, G_POWER)[r_prev];
            old.data[9] = (float)ci, old.data[10] = (float)cj, old.data[11] = (float)idx;
            old.data[6] = R2D * atan2f(x - old.data[0], old.data[2] - z);
        }
        i_prev = ci, j_prev = cj, r_prev = idx;
    }
}

// ---- finishing pass -------------------------------------------------------------------------------

static int inside_cell(int i, int j, float x, float z, float margin)
{
    const int i1 = std::min(i + 1, WORLD_GRID_I - 1), j1 = std::min(j + 1, WORLD_GRID_J - 1);
    const float* c[4] = {planexyz[i][j], planexyz[i][j1], planexyz[i1][j1], planexyz[i1][j]};
    for (int k = 0; k < 4; k++) {
        const float *a = c[k], *b = c[(k + 1) % 4];
        if (!inside_cw_reg(a[0], a[2], b[0], b[2], x, z, margin)) return 0;
    }
    return 1;
}

static void lower_power_links(int ci, int cj, int k)
{
    for (const auto& cell : power_cells)
        for (vec_lin_struct& q : TILE_cell_list(cell.first, cell.second, G_POWER))
            if ((int)q.data[9] == ci && (int)q.data[10] == cj && q.data[11] > (float)k) q.data[11] -= 1;
}

static void finish_cell(int g, int i, int j)
{
    std::vector<vec_lin_struct>& L = TILE_cell_list(i, j, g);
    const float w = half_width[g];
    for (int k = 0; k + 1 < (int)L.size(); k++) {
        if (L[k].data[8] == FLAG_END) continue;
        const float ddx = L[k + 1].data[0] - L[k].data[0], ddz = L[k + 1].data[2] - L[k].data[2];
        if (ddx * ddx + ddz * ddz >= 2) continue;
        L.erase(L.begin() + k);
        if (g == G_POWER) lower_power_links(i, j, k);
    }
    const int n = (int)L.size();
    // Ramps (flag 3) cannot arise: clip_piece gives every point of a cell's list that
    // cell's own wetness, so no ground point is followed by a bridge point here. The
    // step is kept for lists built otherwise; here a bridge starts at its wet cell's edge.
    if (g <= 2)
        for (int k = 0; k + 1 < n; k++)
            if (L[k].data[8] == 1 && L[k + 1].data[8] == 2) L[k].data[8] = 3;

    for (int k = 0; k < n; k++) {
        int prev = std::max(k - 1, 0), next = std::min(k + 1, n - 1);
        if (L[prev].data[8] == FLAG_END) prev = k;
        if (L[k].data[8] == FLAG_END) next = k;
        const float* P = L[k].data;
        const float* Q = L[next].data;
        const float* R = L[prev].data;
        const float dist_next = hypotf(Q[0] - P[0], Q[2] - P[2]);
        const float len = fltlim(dist_next, 1, 99999.9f);
        float hout = wrap360(R2D * atan2f(Q[0] - P[0], P[2] - Q[2]));
        float hin = wrap360(R2D * atan2f(P[0] - R[0], R[2] - P[2]));
        if (prev == k) hin = hout;
        if (next == k) hout = hin;
        const float turn = fltlim(wrap180(hout - hin), -135, 135);
        const float mid = wrap360(hin + turn / 2);
        const float cos_half = cosf(turn / 2 / R2D);
        const float ox = w * cosf(mid / R2D) / cos_half, oz = w * sinf(mid / R2D) / cos_half;
        float nrm[3] = {0, 1, 0};
        if (g <= 2) {
            const float pitch = atanf((Q[1] - P[1]) / len);
            nrm[0] = -sinf(pitch) * sinf(hout / R2D), nrm[1] = cosf(pitch), nrm[2] = sinf(pitch) * cosf(hout / R2D);
        }
        vec_lin_struct& pt = L[k];
        pt.data[3] = pt.data[0] + ox, pt.data[4] = pt.data[1], pt.data[5] = pt.data[2] + oz;
        if (g != G_POWER) {
            pt.data[7] = dist_next / w * 0.25f;
            if (g == G_RIVER) pt.data[7] = hypotf(P[0] - R[0], P[2] - R[2]) / w * 0.25f + L[prev].data[7];
            pt.data[6] = hout;
            pt.data[9] = nrm[0], pt.data[10] = nrm[1], pt.data[11] = nrm[2];
        } else if (len > 750) {
            pt.data[8] = FLAG_END;
        }
    }
    if (g == G_ROADS)
        for (int k = 0; k + 1 < n; k++) {
            const int r1 = RAND_next(), r2 = RAND_next();
            static const float lane_dir[4] = {-1.1f, -0.9f, 0.9f, 1.1f};
            TILE_cell_cars(i, j).push_back({k, r2 * 0.98f / 32767 + 0.01f, lane_dir[(r1 * 4) / 32768]});
        }
    for (int k = 0; k < n; k++) {
        float* d = L[k].data;
        const float x = d[0], z = d[2];
        d[0] = 2 * x - d[3], d[2] = 2 * z - d[5];
        const float f = d[8];
        const bool known = g <= 2 ? (f == 1 || f == 2 || f == 3 || f == FLAG_END) : (f == 1 || f == FLAG_END);
        if (!known || !inside_cell(i, j, x, z, 200)) d[8] = 0;
    }
}

// ---- reading the groups ---------------------------------------------------------------------------

void TILE_read_lines(env_scan_struct* s, const tile_ctx_struct& t)
{
    const int p = env.planet == 1;
    const int groups = ENV_groups_of_version(s->version);
    for (int g = 0; g < groups; g++) {
        int has_prev = 0;
        env_pt_struct pt;
        for (int rec = 0; ENV_next_point(s, g, (float)t.lat, (float)t.lon, &pt); rec++) {
            if (!flt_box(pt.lon, pt.lat, (float)t.lon, (float)t.lat, (float)t.lon + 1, (float)t.lat + 1)) {
                xer << "Lat lon out of range for linear segment! " << t.path << ": group " << g << " point " << rec
                    << " at " << pt.lat << " " << pt.lon << " dropped\n";
                has_prev = 0;   // the chain ends at the point before it
                continue;
            }
            const int ii = intlim((int)((pt.lon - env.lon_wes) * regn_imax[p] / lon_secs[p]), 0, regn_imax[p]);
            const int jj = intlim((int)((pt.lat - env.lat_sou) * regn_jmax[p] / lat_secs[p]), 0, regn_jmax[p]);
            // the nearest node's elevation, not its local-frame y: the frame's y falls away
            // with the curvature and would shift the point sideways off its ground
            const float* n = planexyz[ii][jj];
            double nlat, nlon, nele, x, y, z;
            xdob_latlonel_with_xyz(&nlat, &nlon, &nele, n[0], n[1], n[2]);
            xdob_xyz_with_latlonel(&x, &y, &z, pt.lat, pt.lon, nele);
            const float xf = (float)x, zf = (float)z;
            if (has_prev) {
                const piece_struct pc{g, x_old1, z_old1, xf, zf, pt.chain_end};
                if (g == G_POWER) place_pylons(t, pc);
                else clip_piece(t, pc);
            }
            x_old2 = x_old1, z_old2 = z_old1;
            x_old1 = xf, z_old1 = zf;
            has_prev = !pt.chain_end;
        }
        // Most cells hold nothing of a group, and an empty list has nothing to finish:
        // the test reads the list in place instead of taking the whole cell each time.
        static std::vector<vec_lin_struct> buc_struct::* const group_list[ENV_GROUPS] = {
            &buc_struct::vec_roads, &buc_struct::vec_trail, &buc_struct::vec_rails,
            &buc_struct::vec_power, &buc_struct::vec_taxis, &buc_struct::vec_river};
        const auto list = group_list[intlim(g, 0, ENV_GROUPS - 1)];
        for (int i = t.i0; i < t.i0 + file_imax[p]; i++)
            for (int j = t.j0; j < t.j0 + file_jmax[p]; j++)
                if (!(buc[i][j].*list).empty()) finish_cell(g, i, j);
    }
}
