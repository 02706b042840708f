// The glass 3-D views' costs. The terrain window ahead of the aircraft: one call, with
// the heading turning through every quadrant (goal: under 50 ns). Windowless.
#include <benchmark/benchmark.h>

#include "panel/glass/terrain_window.h"
#include "shell/app_callbacks.h"
#include "shell/shared_records.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void BM_terrain_window(benchmark::State& state)
{
    env.planet = 0;
    env.lo_x = -128000.0f;
    env.hi_x = 128000.0f;
    env.lo_z = -111000.0f;
    env.hi_z = 111000.0f;
    float psi = 0.0f;
    for (auto _ : state) {
        int i1, j1, i2, j2;
        float x1, z1, x2, z2;
        HUD_view_dims(225, 200, 1200, -3400, &i1, &j1, &i2, &j2, &x1, &z1, &x2, &z2, psi, 14816.0f);
        benchmark::DoNotOptimize(i1 + j1 + i2 + j2);
        benchmark::DoNotOptimize(x1 + z1 + x2 + z2);
        psi = psi < 350.0f ? psi + 7.0f : 0.0f;
    }
}
BENCHMARK(BM_terrain_window);

BENCHMARK_MAIN();
