// The world screen's globe with 20,000 airports and 9,000 recorded path points (goal:
// under 8 ms a frame on llvmpipe), and one frame of the rendering options screen (goal:
// under 2 ms), each finished on the GL side. The legacy panel's globe: a drawing pass
// showing its kept picture (goal: under 0.3 ms of CPU time) and one drawn anew (goal:
// under 20 ms). Needs a display (Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>

#include "bench/bench_folder.h"
#include "graphics2d/draw2d.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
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

// The legacy globe's slot in a drawing pass, at full size over the panel's projection.
static void globe_slot()
{
    start_once();
    MACIBM_startwind(18, "bench");
    OGL_plot_background();
    pan_acting = 0;
    ins_size = 1.0f;
    mnw.win_x = 300.0f;
    mnw.win_y = 200.0f;
    flt[0].dob_lat = 34.1;
    flt[0].dob_lon = -117.2;
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    OLD_globe_forget();
    OLD_update_planet();
    glFinish();
}

static void BM_legacy_globe_kept(benchmark::State& state)
{
    globe_slot();
    for (auto _ : state) {
        OLD_update_planet();
        glFinish();
    }
    pan_acting = 1;
}
BENCHMARK(BM_legacy_globe_kept)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

static void BM_legacy_globe_redraw(benchmark::State& state)
{
    globe_slot();
    for (auto _ : state) {
        flt[0].dob_lon += 0.1;   // a move the picture shows
        OLD_update_planet();
        glFinish();
    }
    pan_acting = 1;
}
BENCHMARK(BM_legacy_globe_redraw)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
