// The panel's two passes over a full panel of 300 stand-in instruments (every kind of
// row in turn, the tail number left out: it letters): the acting pass once a frame and
// one drawing pass per dome render. Goal: under 20 us for both. Windowless.
#include <benchmark/benchmark.h>

#include "aircraft/ins_path.h"
#include "panel/gauges/panel_pass.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void full_panel()
{
    CON_set_defaults();
    veh_struct& v = veh[0];
    v.num_engines = 2;
    v.engn_type[0] = v.engn_type[1] = 2;
    v.old_cus_layers = 0;
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) {
        v.ins_type[i] = 1 + (i * 7) % (INS_TYPES - 1);   // codes 1..586, spread
        v.ins_x[i] = (float)(i % 20) * 50.0f;
        v.ins_y[i] = (float)(i / 20) * 50.0f;
        v.ins_size[i] = 1.0f;
    }
    ren.view_type_act = 1500;
    ren.wpn_to_track = -1;
    mnw.menu_up = -1;
    mnw.prd_FM = 0.02f;
    mnw.mx = mnw.my = 200.0f;
}

static void BM_ActingAndDrawingPasses(benchmark::State& state)
{
    full_panel();
    for (auto _ : state) {
        PANEL_update_per_frame();
        APPLICATION_update_panel();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ActingAndDrawingPasses)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
