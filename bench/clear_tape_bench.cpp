// The legacy clear tape: the airspeed tape's ticks and labels, one drawing pass. Goal:
// under 5 us windowless (the GL calls go nowhere, so this is the tape's own work).
#include <benchmark/benchmark.h>

#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void BM_LegacyAirspeedTape(benchmark::State& state)
{
    for (int t = 470; t <= 471; t++) ren.tex_dx_tot[t] = ren.tex_dy_tot[t] = 512.0f;
    ren.current_alpha = 1.0f;
    ins_size = 1.0f;
    pan_acting = 0;
    float kt = 100.0f;
    for (auto _ : state) {
        OLD_plot_clear_tape(0, 1, -13, 9, 0, 58, -999, kt, 2, 10, 2, 1, 0, 110);
        kt = kt > 300.0f ? 100.0f : kt + 0.37f;   // a moving tape, its labels coming and going
        benchmark::ClobberMemory();
    }
    pan_acting = 1;
}
BENCHMARK(BM_LegacyAirspeedTape)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
