// The sky of a dome render. Goals: the colour blends and the sky texture under 0.1 ms per
// render; the dome, skirt and stars (about one full-window textured pass) under 10 ms at
// 1024 x 768 on Mesa's llvmpipe with LP_NUM_THREADS=2. Needs a display (run under Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <string>

#include "bench/bench_folder.h"
#include "render/sky.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "tests/render/sky_scene.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    BENCH_app_folder("sky");
    MACIBM_init();
    plot_init_lights = 0;
    glViewport(0, 0, 1024, 768);
    SKYSCENE_load();
}

static void BM_sky_colours(benchmark::State& state)
{
    start_once();
    sky_view_struct v;
    v.zulu_h = 19.5f;   // dusk: every class blends, the sky texture is built
    SKYSCENE_draw(v, 1);
    const float A[2] = {-1e9f, -1e9f}, B[2] = {-1e9f, -1e9f};
    for (auto _ : state) {
        SKY_place_bodies(1.0f);
        SKY_blend_colours(1.0f, 1.0f, A, B);
        SKY_set_lighting(1.0f);
        SKY_set_glare();
        benchmark::DoNotOptimize(ren.sky_256[7][7][0]);
    }
}
BENCHMARK(BM_sky_colours)->Unit(benchmark::kMicrosecond);

// With LP_NUM_THREADS=0 the rasterising runs on the calling thread, so its CPU time is
// the drawing's whole cost even on a busy machine.
static void BM_sky_draw_1024x768(benchmark::State& state)
{
    start_once();
    sky_view_struct v;
    v.zulu_h = 22.0f;   // night: dome, every star list, meteors, moon and skirt
    v.the = 20.0f;
    for (auto _ : state) {
        SKYSCENE_draw(v, 1, false);
        glFinish();
    }
}
BENCHMARK(BM_sky_draw_1024x768)->Unit(benchmark::kMillisecond);

// The parts: the textured dome over the whole window, the star lists, the skirt.
static void BM_sky_part(benchmark::State& state)
{
    start_once();
    sky_view_struct v;
    v.zulu_h = 22.0f;
    v.the = 20.0f;
    SKYSCENE_draw(v, 1, false);
    const float F = 1852.0f * 1.7320508f;
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0: SKY_draw_dome(F); break;
        case 1: SKY_draw_bodies(0.0f); break;
        default: SKY_draw_skirt(F); break;
        }
        glFinish();
    }
}
BENCHMARK(BM_sky_part)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
