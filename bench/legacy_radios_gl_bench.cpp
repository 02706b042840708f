// The Albatross J4's heading and radio instruments (bench/legacy_radios.h) drawn for real
// from the shipped default sheets, one drawing pass finished each time. Goal: under 3 ms
// of CPU time with LP_NUM_THREADS=0 (the software rasteriser in the calling thread).
// Needs a display (run under Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <string>

#include "bench/bench_folder.h"
#include "bench/legacy_radios.h"
#include "graphics2d/texture.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/startup.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void BM_LegacyJetRadiosDrawnAndFinished(benchmark::State& state)
{
    BENCH_app_folder("legacy-radios");
    MACIBM_init();
    MACIBM_event_proc();
    const char* const files[7] = {"panel_test_nearest", "panel_test_nearest_LIT", "panel_test_linear",
                                  "panel_test_linear_LIT", "panel_blend_linear", "panel_compass_rose",
                                  "panel_HSI_rose"};
    for (int k = 0; k < 7; k++)
        OGL_texbmp(TEX_UPLOAD, 470 + k, k == 4 ? -110 : -109, (std::string("legacy custom panels:") + files[k] + ".bmp").c_str());
    bench_radios_setup();
    pan_acting = 0;
    float t = 0;
    for (auto _ : state) {
        bench_radios_pass(t);
        t = t > 359 ? 0 : t + 0.7f;
        glFinish();
    }
    pan_acting = 1;
}
BENCHMARK(BM_LegacyJetRadiosDrawnAndFinished)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
