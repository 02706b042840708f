// The Albatross J4's heading and radio instruments (bench/legacy_radios.h) in the acting
// pass and a drawing pass. Goals, windowless (the GL calls go nowhere): the acting pass
// under 5 us, the drawing pass under 30 us.
#include <benchmark/benchmark.h>

#include "bench/legacy_radios.h"
#include "shell/app_callbacks.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void radios_pass(benchmark::State& state, int acting)
{
    for (int t = 470; t <= 476; t++) ren.tex_dx_tot[t] = ren.tex_dy_tot[t] = t >= 475 ? 256.0f : 512.0f;
    bench_radios_setup();
    pan_acting = acting;
    pan_dt = acting ? 0.02f : 0.0f;
    float t = 0;
    for (auto _ : state) {
        pan_frame++;
        bench_radios_pass(t);
        t = t > 359 ? 0 : t + 0.7f;
        benchmark::ClobberMemory();
    }
    pan_acting = 1;
}

static void BM_LegacyJetRadiosActing(benchmark::State& state) { radios_pass(state, 1); }
static void BM_LegacyJetRadiosDrawing(benchmark::State& state) { radios_pass(state, 0); }
BENCHMARK(BM_LegacyJetRadiosActing)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_LegacyJetRadiosDrawing)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
