// The world screen's globe with 20,000 airports and 9,000 recorded path points (goal:
// under 8 ms a frame on llvmpipe), and one frame of the rendering options screen (goal:
// under 2 ms), each finished on the GL side. Needs a display (Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>

#include "bench/bench_folder.h"
#include "graphics2d/draw2d.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/window.h"
#include "sim/sim_startup.h"
#include "world/world_lists.h"

static void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    BENCH_app_folder("globe-bench", {"Resources", "Aircraft", "Airfoils"});
    init_sim();
}

static void BM_globe_frame(benchmark::State& state)
{
    start_once();
    // 20,000 airports spread over the planet, each with its runway
    const vec_apt_struct first = vec_apt.empty() ? vec_apt_struct{} : vec_apt[0];
    vec_apt.assign(20000, first);
    for (int i = 0; i < 20000; i++) {
        vec_apt[i].rwy.resize(1);
        vec_apt[i].rwy[0].lat = -80.0f + 160.0f * (float)((i * 7919) % 20000) / 20000.0f;
        vec_apt[i].rwy[0].lon = -180.0f + 360.0f * (float)i / 20000.0f;
    }
    for (int i = 0; i < PAT_SNAPS; i++) {
        pat.snap[i].chr_dat[0] = 1;
        pat.snap[i].lat_lon_ele[0] = 40.0 * sin(i * 0.002);
        pat.snap[i].lat_lon_ele[1] = -180.0 + 360.0 * i / (double)PAT_SNAPS;
        pat.snap[i].lat_lon_ele[2] = 10000.0;
    }
    MACIBM_startwind(18, "bench");
    for (auto _ : state) {
        OGL_plot_background();
        manage_wrl();
        glFinish();
    }
}
BENCHMARK(BM_globe_frame)->Unit(benchmark::kMillisecond);

static void BM_rendering_screen_frame(benchmark::State& state)
{
    start_once();
    MACIBM_startwind(11, "bench");
    for (auto _ : state) {
        OGL_plot_background();
        manage_ren();
        glFinish();
    }
}
BENCHMARK(BM_rendering_screen_frame)->Unit(benchmark::kMillisecond);

// The backdrop alone: what any screen's frame costs before its own drawing.
static void BM_backdrop(benchmark::State& state)
{
    start_once();
    MACIBM_startwind(11, "bench");
    for (auto _ : state) {
        OGL_plot_background();
        glFinish();
    }
}
BENCHMARK(BM_backdrop)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
