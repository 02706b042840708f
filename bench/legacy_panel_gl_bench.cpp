// One drawing pass of the Albatross J4's whole legacy panel drawn for real from the
// default sheets and finished (Arg 1 under its own panel picture, 0 with the scales drawn). Goal: under 10 ms of CPU time with LP_NUM_THREADS=0 (the
// software rasteriser in the calling thread). Needs a display (run under Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "bench/bench_folder.h"
#include "bench/legacy_panel.h"
#include "panel/gauges/panel_pass.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/startup.h"
#include "tests/panel/legacy/gauge_gallery.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void BM_JetLegacyPanelDrawingPassFinished(benchmark::State& state)
{
    BENCH_app_folder("legacy-panel-gl");
    MACIBM_init();
    MACIBM_event_proc();
    GALLERY_load_sheets();
    bench_jet_legacy_panel();
    ren.view_bmp_avail[0] = (int)state.range(0);
    PANEL_update_per_frame();
    for (auto _ : state) {
        APPLICATION_update_panel();
        glFinish();
    }
}
BENCHMARK(BM_JetLegacyPanelDrawingPassFinished)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
