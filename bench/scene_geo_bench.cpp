// The aircraft drawing geometry: the build of a full aircraft with every one of its 73
// part slots present at the most elements (goal under 0.5 ms), and the default
// aircraft's plan extents with its soft shadow at 256 and 512 pixels (goals 5 and 20 ms).
// Windowless: the shadow's upload has no context to go to, the rasterising is measured.
#include <benchmark/benchmark.h>

#include <cstring>
#include "bench/bench_load.h"
#include "scene/plane_geo_private.h"
#include "scene/scene_geo.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void setup_once()
{
    static bool done = false;
    if (done) return;
    done = true;
    BENCH_load_default_aircraft("geo-bench");
}

static void BM_full_aircraft_geometry(benchmark::State& state)
{
    setup_once();
    veh_struct& v = veh[1];
    v = veh[0];
    v.num_engines = 8;
    v.num_thrustpoints = 8;
    for (int e = 0; e < 8; e++) v.engn_type[e] = 1;
    for (int k = 0; k < 73; k++) {
        v.part_eq[k] = 1;
        v.els[k] = 10;
        if (k < 44) { v.semilen_SEG[k] = 3.0f; v.element_len[k] = 0.3f; v.Croot[k] = 1.0f; v.Ctip[k] = 0.5f; }
        if (k >= 44) memcpy(v.body_X[k], veh[0].body_X[44], sizeof v.body_X[k]);
    }
    for (int w = 0; w < 24; w++) v.wpn[w].type = 1;
    flt[1] = flt[0];
    for (auto _ : state) {
        load_plane_geo(0, 0, 0, 1);
        benchmark::DoNotOptimize(v.n_xyz[44][5][5][0]);
    }
}
BENCHMARK(BM_full_aircraft_geometry)->Unit(benchmark::kMicrosecond);

static void BM_default_shadow(benchmark::State& state)
{
    setup_once();
    mnw.tex_res = (int)state.range(0);
    for (auto _ : state) {
        GEO_plan_shadow(0, 1);
        benchmark::DoNotOptimize(veh[0].size_x);
    }
    state.SetLabel(state.range(0) == 3 ? "P 256" : "P 512");
}
BENCHMARK(BM_default_shadow)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
