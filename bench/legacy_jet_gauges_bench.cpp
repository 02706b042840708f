// The jet's fourteen legacy gauges drawn for real from the shipped default sheets, their
// scales too (and as under its panel picture, without them), finished each time. Goal: under 2 ms of CPU time with LP_NUM_THREADS=0
// (the software rasteriser in the calling thread). Needs a display (run under Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "bench/bench_folder.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/startup.h"
#include "tests/panel/legacy/gauge_gallery.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    BENCH_app_folder("legacy-jet-gauges");
    MACIBM_init();
    MACIBM_event_proc();
    GALLERY_load_sheets();
}

// Arg 1: as under the jet's own panel picture, which carries the scales.
static void BM_TheJetsFourteenGaugesDrawnAndFinished(benchmark::State& state)
{
    start_once();
    GALLERY_jet_panel();
    ren.view_bmp_avail[0] = (int)state.range(0);
    ren.current_alpha = 1.0f;
    mnw.menu_up = -1;
    pan_acting = 0;
    for (auto _ : state) {
        mnw.win_x = mnw.win_y = 0;
        OLD_ins_loop();
        glFinish();
    }
    pan_acting = 1;
}
BENCHMARK(BM_TheJetsFourteenGaugesDrawnAndFinished)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
