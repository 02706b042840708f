// The Albatross J4's switches, levers, flap handle and trim wheels drawn for real from the
// shipped default sheets, one drawing pass finished each time. Goal: under 2 ms of CPU
// time with LP_NUM_THREADS=0 (the software rasteriser in the calling thread). Needs a
// display (run under Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <string>

#include "bench/bench_folder.h"
#include "bench/legacy_controls.h"
#include "graphics2d/texture.h"
#include "panel/gauges/panel_pass.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/startup.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void BM_LegacyControlsDrawnAndFinished(benchmark::State& state)
{
    BENCH_app_folder("legacy-controls");
    MACIBM_init();
    MACIBM_event_proc();
    const char* const files[5] = {"panel_test_nearest", "panel_test_nearest_LIT", "panel_test_linear",
                                  "panel_test_linear_LIT", "panel_blend_linear"};
    for (int k = 0; k < 5; k++)
        OGL_texbmp(TEX_UPLOAD, 470 + k, k == 4 ? -110 : -109, (std::string("legacy custom panels:") + files[k] + ".bmp").c_str());
    const auto slots = bench_jet_controls();
    veh[0].num_engines = 4;
    set.battery = 1;
    ren.current_alpha = 1.0f;
    mnw.menu_up = -1;
    pan_acting = 0;
    for (auto _ : state) {
        bench_serve(slots);
        glFinish();
    }
    pan_acting = 1;
}
BENCHMARK(BM_LegacyControlsDrawnAndFinished)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
