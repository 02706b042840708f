// Autogen placement, the cars it queues and the road cars' motion, and the recorded
// path's strips: no OpenGL here, so the drawing's choices can be checked on records.
#include "scene/autogen.h"
#include "scene/cars.h"

#include <cmath>

#include "render/terrain.h"
#include "render/world_init.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "sim/path_struct.h"
#include "world/world_lists.h"

// Works out, without drawing, where autogen objects stand in a terrain cell, which vehicles join
// the render's list and how the road cars move. Chance, place and model come from a fixed table of
// draws indexed by cell and entry, so no choice is stored per cell and a cell makes the same ones
// each time. AG_cell_tex gives the texture index the placing calls use on ag, and hs_h sets things
// on the terrain. Road cars are shared by the cells of a texture: AG_move_road_cars writes their
// act_ fields, which AG_queue_cell_cars reads for each cell.
static inline float rr(long s) { return randrat[(unsigned long)s % 10000u]; }

// The cell is two flat triangles split by the diagonal from node (i, j+1) to (i+1, j). The side x,
// z falls on picks the corner P0, and the height follows that triangle's slopes. A point outside
// the cell is extrapolated from the same plane.
float hs_h(int i, int j, float x, float z)
{
    // One short of the last node, because the i + 1 and j + 1 nodes are read below.
    i = intlim(i, 0, WORLD_GRID_I - 2);
    j = intlim(j, 0, WORLD_GRID_J - 2);
    const float* a = planexyz[i][j + 1];
    const float* b = planexyz[i + 1][j];
    const float *P0, *P1, *P2;
    if (inside_cw_reg(a[0], a[2], b[0], b[2], x, z, 0.0f)) {
        P0 = planexyz[i][j];
        P1 = planexyz[i + 1][j];
        P2 = planexyz[i][j + 1];
    } else {
        P0 = planexyz[i + 1][j + 1];
        P1 = planexyz[i][j + 1];
        P2 = planexyz[i + 1][j];
    }
    const float d1x = P1[0] - P0[0], d1y = P1[1] - P0[1], d1z = P1[2] - P0[2];
    const float d2x = P2[0] - P0[0], d2y = P2[1] - P0[1], d2z = P2[2] - P0[2];
    const float qx = d2x * d1z - d1x * d2z, qz = d1x * d2z - d2x * d1z;
    if (qx == 0.0f || qz == 0.0f) return P0[1];   // a cell of no extent: its node's height
    const float dydx = (d2y * d1z - d1y * d2z) / qx;
    const float dydz = (d1x * d2y - d2x * d1y) / qz;
    return P0[1] + (x - P0[0]) * dydx + (z - P0[2]) * dydz;
}

// Cuts the plotted window to agdist cells round the centre cell, then to the region's grid. A
// higher level means a smaller step through the entries: level 5 gives 1, level 2 gives 4, and
// levels 1 and 0 both give 5, so the caller has to test level for 0 itself.
ag_box_struct AG_box()
{
    const int p = env.planet == 1 ? 1 : 0;
    const int d = intlim(ren.agdist, 0, 20);
    ag_box_struct b{};
    b.level = intlim(ren.aglevel, 0, 5);
    b.step = 6 - (b.level > 0 ? b.level : 1);
    b.i1 = intlim(intlim(ren.i1_plot, ren.ic_plot - d, ren.ic_plot + d), 0, regn_imax[p] - 1);
    b.i2 = intlim(intlim(ren.i2_plot, ren.ic_plot - d, ren.ic_plot + d), 0, regn_imax[p] - 1);
    b.j1 = intlim(intlim(ren.j1_plot, ren.jc_plot - d, ren.jc_plot + d), 0, regn_jmax[p] - 1);
    b.j2 = intlim(intlim(ren.j2_plot, ren.jc_plot - d, ren.jc_plot + d), 0, regn_jmax[p] - 1);
    return b;
}

int AG_cell_tex(int i, int j)
{
    if (!intrange(i, 0, WORLD_GRID_I - 2) || !intrange(j, 0, WORLD_GRID_J - 2)) return -1;
    // The landuse limit is tested here because the value indexes tex_of_use on the next line.
    if (!ter_inrange[i][j] || is_apt[i][j] || PLOT_planetex[i][j] >= 7000 || landuse[i][j] >= 97) return -1;
    const int t = ren.tex_of_use[landuse[i][j]];
    return intrange(t, 0, AG_TEXES - 1) ? t : -1;
}

// Returns 0 with xyz untouched when the entry's draw fails. The offset draw is stretched to -1..1:
// rat_x 0.5 with ran_xz 0.1 and a draw of 0.75 gives 0.5 + 0.1 * 0.5 = 0.55 of the way from node
// (i, j) to node (i+1, j+1).
int AG_place(const ag_obj_struct& e, int i, int j, int k, float xyz[3])
{
    if (!(rr((long)i * j + k) < e.chance)) return 0;
    const float rx = e.rat_x + e.ran_xz * (2.0f * rr((long)i + j + k) - 1.0f);
    const float rz = e.rat_z + e.ran_xz * (2.0f * rr((long)i + j + k + 1) - 1.0f);
    const float* n0 = planexyz[i][j];
    const float* n1 = planexyz[i + 1][j + 1];
    xyz[0] = n0[0] + (n1[0] - n0[0]) * rx;
    xyz[2] = n0[2] + (n1[2] - n0[2]) * rz;
    xyz[1] = hs_h(i, j, xyz[0], xyz[2]);
    return 1;
}

int AG_pick_model(int t, const ag_obj_struct& e, int i, int j, int k)
{
    const std::vector<int>& alt = ag[t][AG_OBJ].alt;
    // A range that does not fit inside the texture's alt list falls back to index1; widening
    // before the sum keeps it from overflowing int.
    if (e.alt_n <= 0 || e.alt_at < 0 || (size_t)e.alt_at + (size_t)e.alt_n > alt.size()) return e.index1;
    // The chance draw again: with chance 0.5 a placed entry always takes its first model.
    const int n = intlim((int)((float)e.alt_n * rr((long)i * j + k)), 0, e.alt_n - 1);
    return alt[(size_t)e.alt_at + (size_t)n];
}

void AG_tree_st(int tre_type, float st[4][2])
{
    // The double remainder brings negative types into 0..63 too: -1 becomes 63. Type 10 is then
    // column 2, row 1, so s0 is 0.25 and t0 0.125.
    const int tt = ((tre_type % 64) + 64) % 64;
    const float s0 = (float)(tt % 8) / 8.0f, t0 = (float)(tt / 8) / 8.0f;
    // Each picture is 0.12 of the sheet high: the row's top stays clear of the next.
    const float c[4][2] = {{s0, t0}, {s0, t0 + 0.12f}, {s0 + 0.125f, t0 + 0.12f}, {s0 + 0.125f, t0}};
    for (int k = 0; k < 4; k++) st[k][0] = c[k][0], st[k][1] = c[k][1];
}

void AG_forest_st(int tre_type, float* s0, float* t0)
{
    // Two by two pictures, of which only the starting corner is returned: type 3 gives 0.5, 0.5.
    // Negative types take the first picture.
    const int kind = tre_type < 0 ? 0 : tre_type % 4;
    *s0 = 0.5f * (float)(kind % 2);
    *t0 = 0.5f * (float)(kind / 2);
}

int AG_car_model(int s)
{
    if (s < 0) s = -s;
    int type = s % 10;
    // Types 8 and 9 keep their slot only when the draw is 0.4 or less; otherwise s = 18 turns from
    // type 8 into 18 % 8 = 2.
    if (type >= 8 && rr(s) > 0.4f) type = s % 8;
    return type;
}

// Horizontal distance only, left squared to match the squared limits in scn.
static float sqr_dis(float x, float z)
{
    const float dx = x - ren.view_xyz[0], dz = z - ren.view_xyz[2];
    return dx * dx + dz * dz;
}

void AG_queue_cell_cars(int t, int i, int j, int step)
{
    // A step of 0 would never end the loops below.
    if (step < 1) step = 1;
    const std::vector<ag_obj_struct>& parked = ag[t][AG_CAR].obj;
    // The step skips entries but k stays the entry's own index, so a car that remains at a coarser
    // step keeps its place and model.
    for (size_t k = 0; k < parked.size(); k += (size_t)step) {
        float p[3];
        if (!AG_place(parked[k], i, j, (int)k, p)) continue;
        const float d2 = sqr_dis(p[0], p[2]);
        if (d2 <= scn.sqr_max_dis_parked)
            CAR_queue(AG_car_model(i + j + (int)k), p[0], p[1], p[2], parked[k].psi, d2, 0, 0, 0);
    }
    // Road cars make no chance draw: their place in the cell is whatever AG_move_road_cars last
    // wrote.
    const std::vector<ag_obj_struct>& roads = ag[t][AG_ROA].obj;
    const float* n0 = planexyz[i][j];
    const float* n1 = planexyz[i + 1][j + 1];
    for (size_t k = 0; k < roads.size(); k += (size_t)step) {
        const ag_obj_struct& e = roads[k];
        const float x = n0[0] + (n1[0] - n0[0]) * e.act_rat_x, z = n0[2] + (n1[2] - n0[2]) * e.act_rat_z;
        const float d2 = sqr_dis(x, z);
        if (d2 <= scn.sqr_max_dis_moving)
            CAR_queue(AG_car_model(i + j + (int)k), x, hs_h(i, j, x, z), z, e.psi, d2, 1, e.act_brake, e.act_blink);
    }
}

// Degrees, 0 towards rising rat_z and 90 towards rising rat_x, in the range -180..180.
static float heading_of(const ag_obj_struct& a, const ag_obj_struct& b)
{
    return atan2f(b.rat_x - a.rat_x, b.rat_z - a.rat_z) * (float)(180.0 / M_PI);
}

// Each road entry is two things at once: a fixed waypoint (rat_x, rat_z, nex_road) and a car (the
// act_ fields and psi) that may be on any segment. The place is written before the car advances,
// so dt 0 still refreshes it without moving anything.
void AG_move_road_cars(float dt)
{
    for (int t = 0; t < AG_TEXES; t++) {
        std::vector<ag_obj_struct>& r = ag[t][AG_ROA].obj;
        const int n = (int)r.size();
        for (int a = 0; a < n; a++) {
            ag_obj_struct& car = r[a];
            // Clamped because road links index the same list; n is at least 1 inside this loop.
            const int s0 = intlim(car.act_road, 0, n - 1);
            const int s1 = intlim(r[s0].nex_road, 0, n - 1);
            const float dx = r[s1].rat_x - r[s0].rat_x, dz = r[s1].rat_z - r[s0].rat_z;
            // Seeded by texture and entry, so a car's lane does not change as the box moves.
            const float lx = 2.0f * rr((long)t * 97 + a) - 1.0f, lz = 2.0f * rr((long)t * 97 + a + 1) - 1.0f;
            car.act_rat_x = r[s0].rat_x + dx * (car.act_ratio + car.ran_xz * lx);
            car.act_rat_z = r[s0].rat_z + dz * (car.act_ratio + car.ran_xz * lz);
            // Metres, with the cell taken as 500 m across: points 0.2 apart are 100 m.
            const float len01 = 500.0f * sqrtf(dx * dx + dz * dz);
            if (len01 < 1.0f) {   // coincident points: on to the next, never an infinite speed
                if (dt > 0.0f) car.act_road = s1;
                continue;
            }
            const float psi01 = heading_of(r[s0], r[s1]);
            const float del_psi = fltwrap(psi01 - car.psi, -180.0f, 180.0f);
            // The car turns at no more than 45 degrees a second, so it swings round after a corner
            // instead of snapping to the new heading.
            car.psi = fltwrap(car.psi + fltlim(del_psi, -45.0f * dt, 45.0f * dt), 0.0f, 360.0f);
            if (car.act_ratio > 0.85f) {
                const int s2 = intlim(r[s1].nex_road, 0, n - 1);
                const float turn = fltwrap(heading_of(r[s1], r[s2]) - psi01, -180.0f, 180.0f);
                car.act_blink = turn < 0.0f ? 0 : 2;
            } else {
                car.act_blink = 1;
            }
            car.act_brake = 0;
            // 15 m/s as a fraction of the segment, slowed linearly over its last and first
            // quarters to a tenth at the joins: at ratio 0.9 the factor is 0.46, or 6.9 m/s. It
            // must not reach 0, or a car at ratio 0 would never leave.
            float vel = 15.0f * dt / len01;
            if (car.act_ratio > 0.75f) {
                vel *= 1.0f - 3.6f * (car.act_ratio - 0.75f);
                car.act_brake = 1;
            }
            if (car.act_ratio < 0.25f) vel *= 1.0f + 3.6f * (car.act_ratio - 0.25f);
            car.act_ratio += vel;
            if (car.act_ratio > 1.0f) {
                car.act_ratio -= 1.0f;
                car.act_road = s1;
            }
        }
    }
}

// Finds the airport cells' outer edges within 4 cells of the centre and puts a parked car and a
// person at each. The list is emptied even when nothing is to be drawn, so no people are left from
// an earlier call.
void AG_airport_edges(int draw_objects, std::vector<ag_person_struct>& people)
{
    people.clear();
    if (!draw_objects || env.planet != 0) return;
    const int imax = regn_imax[0], jmax = regn_jmax[0];   // cells 0..imax-1 by 0..jmax-1
    const int i1 = intlim(intlim(ren.i1_plot, ren.ic_plot - 4, ren.ic_plot + 4), 0, imax - 1);
    const int i2 = intlim(intlim(ren.i2_plot, ren.ic_plot - 4, ren.ic_plot + 4), 0, imax - 1);
    const int j1 = intlim(intlim(ren.j1_plot, ren.jc_plot - 4, ren.jc_plot + 4), 0, jmax - 1);
    const int j2 = intlim(intlim(ren.j2_plot, ren.jc_plot - 4, ren.jc_plot + 4), 0, jmax - 1);
    // Neighbour's cell offset, the edge's from and to nodes, the outward offset in metres, and the
    // heading, which looks back into the airport.
    struct side_struct { int ni, nj, fi, fj, ti, tj; float ox, oz, psi; };
    static const side_struct sides[4] = {
        {0, 1, 0, 1, 1, 1, 0.0f, -5.0f, 180.0f},
        {1, 0, 1, 1, 1, 0, 5.0f, 0.0f, 270.0f},
        {0, -1, 1, 0, 0, 0, 0.0f, 5.0f, 0.0f},
        {-1, 0, 0, 0, 0, 1, -5.0f, 0.0f, 90.0f},
    };
    auto water = [](int i, int j) { return landuse[i][j] == 14 || landuse[i][j] == 15; };
    for (int i = i1; i <= i2; i++)
        for (int j = j1; j <= j2; j++) {
            if (!ter_inrange[i][j] || !is_apt[i][j]) continue;
            if (water(i, j) || water(i, j + 1) || water(i + 1, j + 1) || water(i + 1, j)) continue;
            // One draw per cell, so the things on its edges stand at the same fraction along each
            // and stay there between frames.
            const int s = j * 451 + i;
            const float rat = rr(s);
            for (const side_struct& sd : sides) {
                const int ni = i + sd.ni, nj = j + sd.nj;
                if (ni < 0 || nj < 0 || ni > imax - 1 || nj > jmax - 1) continue;   // no neighbour inside the grid
                if (is_apt[ni][nj]) continue;
                const float* f = planexyz[i + sd.fi][j + sd.fj];
                const float* to = planexyz[i + sd.ti][j + sd.tj];
                const float x = f[0] + (to[0] - f[0]) * rat, y = f[1] + (to[1] - f[1]) * rat,
                            z = f[2] + (to[2] - f[2]) * rat;
                const float cx = x + sd.ox, cz = z + sd.oz, d2 = sqr_dis(cx, cz);
                if (d2 <= scn.sqr_max_dis_parked) CAR_queue(AG_car_model(s), cx, y, cz, sd.psi, d2, 0, 0, 1);
                // A fifth of the car's offset: the person stands 1 m outside the edge and the car
                // 5 m. People are listed whatever their distance.
                people.push_back({x + 0.2f * sd.ox, y, z + 0.2f * sd.oz, sd.psi});
            }
        }
}

void AG_person_boxes(float wave_offset, float box[7][11])
{
    // Swings between 15 and 75 degrees; different offsets put people out of step.
    const float wave = 45.0f + 30.0f * sinf(6.0f * (mnw.totl_time + 2.0f * wave_offset));
    const float b[7][11] = {
        {0.0f, 1.7f, -0.05f, 0.2f, 0.2f, 0.25f, 0.0f, 0.75f, 0.8f, 1.0f, 0.0f},       // head
        {0.0f, 1.6f, 0.0f, 0.15f, 0.1f, 0.15f, 0.0f, 0.75f, 0.75f, 0.8f, 0.0f},       // neck
        {0.0f, 0.8f, 0.0f, 0.4f, 0.8f, 0.25f, 0.0f, 0.75f, 0.35f, 0.75f, 0.0f},       // body
        {-0.2f, 1.55f, 0.0f, 0.15f, 0.75f, 0.15f, 0.75f, 1.0f, 0.75f, 0.35f, 190.0f},  // arm down
        {0.2f, 1.55f, 0.0f, 0.15f, 0.75f, 0.15f, 0.75f, 1.0f, 0.75f, 0.35f, wave},    // the waving arm
        {-0.11f, 0.0f, 0.0f, 0.18f, 0.8f, 0.25f, 0.0f, 0.75f, 0.0f, 0.35f, 0.0f},     // legs
        {0.11f, 0.0f, 0.0f, 0.18f, 0.8f, 0.25f, 0.0f, 0.75f, 0.0f, 0.35f, 0.0f},
    };
    for (int k = 0; k < 7; k++)
        for (int c = 0; c < 11; c++) box[k][c] = b[k][c];
}

// Splits the ring of snapshots into runs of valid ones. An index c stands for the piece from the
// snapshot before it to c, so a run's first snapshot only opens a strip: with 2, 3 and 4 valid the
// result is {}, {3, 4}, {}. Empty strips are normal and callers must skip them.
void PATH_strips(const path_struct& p, std::vector<std::vector<int>>& strips)
{
    strips.assign(1, {});
    for (int c = 0; c < PAT_SNAPS; c++) {
        // Snapshot 0 follows the last one, so a run over the wrap comes out as two strips.
        const int loc = c == 0 ? PAT_SNAPS - 1 : c - 1;
        const bool v_loc = p.snap[loc].chr_dat[0] != 0, v_c = p.snap[c].chr_dat[0] != 0;
        if (v_loc && v_c) strips.back().push_back(c);
        if (v_loc != v_c) strips.emplace_back();
    }
}
