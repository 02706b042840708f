// The ground height query and the contact points: a query from the cached cell (the
// usual case, constant cost), one whose cached cell is far off (the walk), and all the
// contact points of the default aircraft in one sub-step (goal: well under 0.05 ms).
// Synthetic rolling terrain; windowless.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "aircraft/acf.h"
#include "bench/bench_load.h"
#include "aircraft/plane_load.h"
#include "flightmodel/force_phases.h"
#include "graphics2d/texture.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/random.h"
#include "world/world_lists.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

// 450 x 400 cells of 500 m with gentle hills.
static void make_grid()
{
    env.lo_x = -112500.0f;
    env.hi_x = 112500.0f;
    env.hi_z = 100000.0f;
    env.lo_z = -100000.0f;
    for (int i = 0; i < WORLD_GRID_I; i++)
        for (int j = 0; j < WORLD_GRID_J; j++) {
            const float x = -112500.0f + 500.0f * i, z = 100000.0f - 500.0f * j;
            planexyz[i][j][0] = x;
            planexyz[i][j][1] = 200.0f + 50.0f * sinf(x / 3000.0f) * cosf(z / 4000.0f);
            planexyz[i][j][2] = z;
        }
    env.surf_tex = 49;
}

// Arg: where the point moves: 0 the grid's centre, 1 its north-east corner cell, 2
// outside the grid to the west (no cell holds it: the border scan runs every time).
static void BM_ground_query_cached(benchmark::State& state)
{
    CON_set_defaults();
    make_grid();
    const float at[3][2] = {{1234.0f, -567.0f}, {112300.0f, -99800.0f}, {-130000.0f, 20000.0f}};
    int i = 0, j = 0;
    const float x0 = at[state.range(0)][0], z = at[state.range(0)][1];
    float vx, vy, vz;
    find_local_y(x0, z, &vx, &vy, &vz, &i, &j, 1);
    int n = 0;
    for (auto _ : state) {
        // a point moving a little between queries, as an aircraft does, within 10 m
        const float x = x0 + 0.01f * (float)(n++ % 1000);
        benchmark::DoNotOptimize(find_local_y(x, z, &vx, &vy, &vz, &i, &j, 1));
    }
}
BENCHMARK(BM_ground_query_cached)->Arg(0)->Arg(1)->Arg(2);

// Each query far from the last: the cached cell is stale and the walk crosses the grid.
static void BM_ground_query_walk(benchmark::State& state)
{
    CON_set_defaults();
    make_grid();
    float vx, vy, vz;
    int n = 0, i = 0, j = 0;
    for (auto _ : state) {
        const float x = -100000.0f + 977.0f * (n % 200), z = -90000.0f + 911.0f * ((n / 200) % 200);
        n++;
        benchmark::DoNotOptimize(find_local_y(x, z, &vx, &vy, &vz, &i, &j, 0));
    }
}
BENCHMARK(BM_ground_query_walk);

// The default aircraft resting on its gear on flat ground: every wing tip, body point
// and wheel through the contact routine.
static void BM_contact_points_default(benchmark::State& state)
{
    BENCH_load_default_aircraft("ground-bench");
    make_grid();
    for (auto& col : planexyz)
        for (auto& p : col) p[1] = 0.0f;
    flt_struct& f = flt[0];
    f.dob_y = veh[0].h_eqlbm;
    f.cos_psi = f.cos_the = f.cos_phi = 1.0f;
    f.m_total = 1000.0f;
    mnw.prd_FM = 0.01f;
    int points = 0;
    for (int k = 8; k <= 72; k++) points += veh[0].part_eq[k];
    for (auto _ : state) {
        update_gear_forces();
        benchmark::DoNotOptimize(f.fnrml_gear_acf);
    }
    state.counters["parts"] = points;
}
BENCHMARK(BM_contact_points_default)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
