// The Albatross J4's legacy panel, all its slots (Arg 1 under its own panel picture, as it
// flies; 0 with the gauges' scales drawn too): the acting pass and one drawing pass, as
// a frame of one dome render runs them. Goal: under 100 us, windowless (the GL calls go
// nowhere, so this is the pass's and the instruments' own work).
#include <benchmark/benchmark.h>

#include "bench/legacy_panel.h"
#include "panel/gauges/panel_pass.h"
#include "shell/app_callbacks.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void BM_JetLegacyPanelActingAndDrawing(benchmark::State& state)
{
    bench_jet_legacy_panel();
    ren.view_bmp_avail[0] = (int)state.range(0);
    for (int t = 470; t <= 476; t++) ren.tex_dx_tot[t] = ren.tex_dy_tot[t] = t >= 475 ? 256.0f : 512.0f;
    for (auto _ : state) {
        PANEL_update_per_frame();
        APPLICATION_update_panel();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_JetLegacyPanelActingAndDrawing)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
