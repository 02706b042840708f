// The legacy gauges' own work, windowless (the GL calls go nowhere): the layout of a
// 0-3,240 rpm dial's scale, and the jet's fourteen gauges through the acting and the
// drawing pass, their scales drawn. Goals: under 5 us and under 60 us of CPU time.
#include <benchmark/benchmark.h>

#include "panel/gauges/panel_pass.h"
#include "panel/legacy/gauge_scale.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "tests/panel/legacy/gauge_gallery.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void BM_LayoutOfA3240RpmDial(benchmark::State& state)
{
    CON_set_defaults();
    old_scale_struct s;
    for (auto _ : state) {
        old_gauge_struct g;
        g.type = 461, g.is_round = g.is_tac = 1, g.cus_sel = 4;
        g.lo_val = 0, g.hi_val = 3240, g.lo_ang = -135, g.hi_ang = 135, g.xc = g.yc = 200;
        g.green_lo = 1900, g.green_hi = 2500, g.red = 2700;
        OLD_scale_layout(g, &s);
        benchmark::DoNotOptimize(s.ticks.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LayoutOfA3240RpmDial)->Unit(benchmark::kMicrosecond);

static void BM_TheJetsFourteenGaugesBothPasses(benchmark::State& state)
{
    CON_set_defaults();
    GALLERY_jet_panel();
    ren.view_bmp_avail[0] = 0;
    ren.view_type_act = 1500;
    ren.wpn_to_track = -1;
    ren.current_alpha = 1.0f;
    mnw.menu_up = -1;
    mnw.prd_FM = 0.02f;
    for (auto _ : state) {
        PANEL_update_per_frame();
        APPLICATION_update_panel();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TheJetsFourteenGaugesBothPasses)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
