// The vehicle list and the highway cars' step along the road cells: records only, no
// OpenGL, so the traffic can be checked on cells a test sets.
#include "scene/cars.h"

#include <cmath>

#include "render/terrain.h"
#include "shell/in_line.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "world/world_lists.h"

std::vector<vec_any_car_struct> vec_any_car;
const vec_any_car_struct zero_any_car{};
car_lites_struct car_lites = {0, 0, 1, 0, 0};

void CAR_empty_list() { vec_any_car.clear(); }

void CAR_queue(int type, float x, float y, float z, float psi, float d2, int lites, int brakes, int blinker)
{
    if (ren.car_size < 0) ren.car_size = 0;
    ren.car_size++;
    while ((size_t)ren.car_size > vec_any_car.size()) vec_any_car.push_back(zero_any_car);
    vec_any_car_struct& c = vec_any_car[(size_t)ren.car_size - 1];
    c.type = type;
    c.xyzpsidissqr[0] = x;
    c.xyzpsidissqr[1] = y;
    c.xyzpsidissqr[2] = z;
    c.xyzpsidissqr[3] = psi;
    c.xyzpsidissqr[4] = d2;
    c.lites = (int8_t)lites;
    c.brakes = (int8_t)brakes;
    c.blinker = (int8_t)blinker;
}

int CAR_highway_model(int k)
{
    const int m = k % 10;
    if (m >= 8 && flt_seedrand(0.0f, 1.0f, k) > 0.4f) return k % 8;
    return m;
}

int CAR_faces_viewer(float psi)
{
    float d = fmodf(psi - ren.final_psi, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return fabsf(d) > 90.0f;
}

// A heading from a file or an editor may lie outside 0..360: whole degrees in the tables' range.
static int table_deg(float psi)
{
    float d = fmodf(psi, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (!(d >= 0.0f)) d = 0.0f;   // NaN
    return intlim((int)d, 0, 360);
}

// The lanes of a 36 m road, measured from its left edge to the right of the record
// direction: 6.3 m (factor 1.1) and 9.5 m (0.9) either side of the centre line.
static float lane_offset_m(float dir)
{
    if (dir < 0.0f) return dir <= -1.0f ? 11.7f : 8.5f;
    return dir < 1.0f ? 27.5f : 24.3f;
}

static void step_cell(const std::vector<vec_lin_struct>& roads, std::vector<vec_hwy_car_struct>& cars, float step)
{
    const int n = (int)cars.size();
    const int last = (int)roads.size() - 1;
    for (int k = 0; k < n; k++) {
        vec_hwy_car_struct& c = cars[k];
        if (c.r < 0 || c.r + 1 > last) continue;
        const float* A = roads[c.r].data;
        const float* B = roads[c.r + 1].data;
        const float psi = c.dir < 0.0f ? A[6] + 180.0f : A[6];
        const float off = lane_offset_m(c.dir);
        const int d = table_deg(A[6]);
        const float x = A[0] + (B[0] - A[0]) * c.s + off * lookup_cos[d];
        const float y = A[1] + (B[1] - A[1]) * c.s;
        const float z = A[2] + (B[2] - A[2]) * c.s + off * lookup_sin[d];

        const float dx = x - ren.view_xyz[0], dz = z - ren.view_xyz[2];
        const float d2 = dx * dx + dz * dz;
        if (d2 <= scn.sqr_max_dis_moving) CAR_queue(CAR_highway_model(k), x, y, z, psi, d2, 1, 0, 1);

        if (!(A[7] > 0.0f)) continue;   // a segment of no length: the car stands
        c.s += step * c.dir / A[7];
        if (c.s > 1.0f) {
            if (c.r + 1 < n && c.r + 1 < last && roads[c.r + 1].data[8] > 0.0f) c.r += 1, c.s = 0.0f;
            else c.dir = -c.dir, c.s = 1.0f;
        } else if (c.s < 0.0f) {
            if (c.r - 1 >= 0 && roads[c.r - 1].data[8] > 0.0f) c.r -= 1, c.s = 1.0f;
            else c.dir = -c.dir, c.s = 0.0f;
        }
    }
}

void CAR_highway_step(float dt)
{
    // 65 statute mph, scaled by the roads' texture advance (segment length / 72 m).
    const float step = (con.sm_to_nm * 65.0f * con.nmtomtrs / 3600.0f) * dt * 0.01389f;
    const int i1 = intlim(ren.i1_plot, 0, WORLD_GRID_I - 1), i2 = intlim(ren.i2_plot, 0, WORLD_GRID_I - 1);
    const int j1 = intlim(ren.j1_plot, 0, WORLD_GRID_J - 1), j2 = intlim(ren.j2_plot, 0, WORLD_GRID_J - 1);
    for (int i = i1; i <= i2; i++)
        for (int j = j1; j <= j2; j++) {
            if (!ter_inrange[i][j]) continue;
            buc_struct& b = buc[i][j];
            if (!b.vec_hwy_car.empty()) step_cell(b.vec_roads, b.vec_hwy_car, step);
        }
}
