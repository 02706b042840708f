// The legacy parts gallery drawn for real from the shipped default sheets: both pages,
// every needle, tape, rose and handle, finished each time. Goal: under 10 ms of CPU
// time with LP_NUM_THREADS=0 (the software rasteriser in the calling thread). Needs a
// display (run under Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <string>

#include "bench/bench_folder.h"
#include "graphics2d/texture.h"
#include "panel/gauges/panel_pass.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/startup.h"
#include "tests/panel/legacy/parts_gallery.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    BENCH_app_folder("legacy-gallery");
    MACIBM_init();
    MACIBM_event_proc();
    const char* const files[7] = {"panel_test_nearest", "panel_test_nearest_LIT", "panel_test_linear",
                                  "panel_test_linear_LIT", "panel_blend_linear", "panel_compass_rose", "panel_HSI_rose"};
    for (int k = 0; k < 7; k++)
        OGL_texbmp(TEX_UPLOAD, 470 + k, k == 4 ? -110 : -109, (std::string("legacy custom panels:") + files[k] + ".bmp").c_str());
    ren.current_alpha = 1.0f;
    mnw.menu_up = -1;
}

static void BM_LegacyGalleryDrawnAndFinished(benchmark::State& state)
{
    start_once();
    pan_acting = 0;
    for (auto _ : state) {
        mnw.win_x = mnw.win_y = 0;
        GALLERY_draw(0);
        GALLERY_draw(1);
        glFinish();
    }
    pan_acting = 1;
}
BENCHMARK(BM_LegacyGalleryDrawnAndFinished)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
