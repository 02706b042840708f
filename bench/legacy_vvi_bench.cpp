// The legacy vertical-speed indicators, every dial and the digital readout, one slot each,
// in the acting pass and a drawing pass. Goals, windowless (the GL calls go nowhere): the
// acting pass under 5 us, the drawing pass under 30 us.
#include <benchmark/benchmark.h>

#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void vvi_pass(benchmark::State& state, int acting)
{
    static const int types[] = {122, 123, 124, 125, 126, 127, 128, 129, 421, 172, 181};
    for (int t = 470; t <= 476; t++) ren.tex_dx_tot[t] = ren.tex_dy_tot[t] = t >= 475 ? 256.0f : 512.0f;
    ren.current_alpha = 1.0f;
    set.avionics = set.battery = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    pan_acting = acting;
    float fpm = -7000;
    for (auto _ : state) {
        flt[0].vvi_ind_fpm = fpm;
        fpm = fpm > 7000 ? -7000 : fpm + 137;
        int slot = 0;
        for (int t : types) {
            ins_index = slot++;
            ins_type = t;
            OLD_update_VVI();
        }
        benchmark::ClobberMemory();
    }
    pan_acting = 1;
}

static void BM_LegacyVviActing(benchmark::State& state) { vvi_pass(state, 1); }
static void BM_LegacyVviDrawing(benchmark::State& state) { vvi_pass(state, 0); }
BENCHMARK(BM_LegacyVviActing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LegacyVviDrawing)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
