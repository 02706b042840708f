// Loading a 1024 x 1024 PNG with mipmaps as a texture, the way the scenery loads its
// largest textures. Goal: under 100 ms on Mesa's software renderer. Needs a display
// (run under Xvfb).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_folder.h"
#include "graphics2d/texture.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "tests/graphics2d/image_files.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    const std::string root = BENCH_app_folder("bench");
    MACIBM_init();
    plot_init_lights = 0;
    mnw.tex_res = 4;

    // A photograph-like image: smooth colour with fine detail, RGB, no gAMA (so the
    // gamma correction runs as it does for most shipped textures).
    const int n = 1024;
    std::vector<uint16_t> px((size_t)n * n * 3);
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++) {
            uint16_t* p = &px[((size_t)y * n + x) * 3];
            p[0] = (uint16_t)((x / 4 + (x * y) % 7) & 0xFF);
            p[1] = (uint16_t)((y / 4 + (x ^ y) % 5) & 0xFF);
            p[2] = (uint16_t)(((x + y) / 8) & 0xFF);
        }
    IMG_write(root + "/app/Resources/bitmaps/bench.png", IMG_png({n, n, 2, 8}, px));
}

static void BM_load_png_1024_mipmapped(benchmark::State& state)
{
    start_once();
    for (auto _ : state) benchmark::DoNotOptimize(OGL_texbmp(TEX_UPLOAD, 300, -108, "bench.png"));
}
BENCHMARK(BM_load_png_1024_mipmapped)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
