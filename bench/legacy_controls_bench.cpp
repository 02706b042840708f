// The Albatross J4's switches, levers, flap handle and trim wheels, one panel pass over
// them with the mouse resting on the throttles. Goals, CPU time: the acting pass under
// 10 us, a drawing pass under 40 us windowless (the GL calls go nowhere, so this is the
// controls' own work).
#include <benchmark/benchmark.h>

#include "bench/legacy_controls.h"
#include "panel/gauges/panel_pass.h"
#include "shell/app_callbacks.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void jet_state()
{
    veh[0].num_engines = 4;
    veh[0].flap_detents = 4;
    for (int k = 0; k <= 4; k++) veh[0].flap_dn[k] = 10.0f * (float)k;
    for (int t = 470; t <= 476; t++) ren.tex_dx_tot[t] = ren.tex_dy_tot[t] = t >= 475 ? 256.0f : 512.0f;
    ren.current_alpha = 1.0f;
    set.thro_x_ctr = 788.0f;
    set.battery = 1;
    mnw.menu_up = -1;
    mnw.prd_FM = 1.0f / 60.0f;
    mnw.mx = 790.0f, mnw.my = 110.0f;
}

static void BM_LegacyControlsActing(benchmark::State& state)
{
    const auto slots = bench_jet_controls();
    jet_state();
    pan_acting = 1;
    pan_mouse = 1;
    pan_dt = mnw.prd_FM;
    for (auto _ : state) {
        pan_frame++;
        bench_serve(slots);
        benchmark::ClobberMemory();
    }
    pan_mouse = 0;
    state.counters["slots"] = (double)slots.size();
}
BENCHMARK(BM_LegacyControlsActing)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

static void BM_LegacyControlsDrawing(benchmark::State& state)
{
    const auto slots = bench_jet_controls();
    jet_state();
    pan_acting = 0;
    pan_mouse = 1;
    pan_dt = 0.0f;
    for (auto _ : state) {
        bench_serve(slots);
        benchmark::ClobberMemory();
    }
    pan_acting = 1;
    pan_mouse = 0;
}
BENCHMARK(BM_LegacyControlsDrawing)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
