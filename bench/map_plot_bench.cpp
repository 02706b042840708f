// One moving map over the shipped scenery round KSBD at 1024 x 768 on llvmpipe, finished
// on the GL side: tab 0 at zoom 1 (the whole 450 x 400 grid, every navaid and airway)
// and tab 2 at zoom 8 round the user's aircraft (sectional colours, linear features,
// obstacles); tab 4 at zoom 1 and tab 3 at zoom 8 beside them. Goals: under 50 ms and
// under 8 ms. Needs a display (Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "bench/bench_folder.h"
#include "graphics2d/draw2d.h"
#include "screens/map_plot.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "sim/sim_startup.h"

static void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    BENCH_app_folder("map-plot-bench", {"Resources", "Aircraft", "Airfoils"});
    init_sim();
    for (int i = 0; i < 5; i++) MACIBM_event_proc();
}

static void BM_map(benchmark::State& state)
{
    start_once();
    const int tab = (int)state.range(0);
    const float zoom = (float)state.range(1);
    set.mapW_tab = tab;
    mnw.win_x = mnw.win_y = 0;
    mnw.map_x1_pix = 12;
    mnw.map_y1_pix = 12;
    mnw.map_x2_pix = 1012;
    mnw.map_y2_pix = 756;
    mnw.map_zoom = 1.0f;
    plot_2d_map(0);   // the fit at zoom 1
    const float ppm = mnw.map_pix_per_meter * zoom;
    mnw.map_zoom = zoom;
    mnw.map_os_x = zoom == 1.0f ? env.lo_x : (float)flt[0].dob_x - 500.0f / ppm;
    mnw.map_os_z = zoom == 1.0f ? env.hi_z : (float)flt[0].dob_z + 372.0f / ppm;
    OGL_viewport(2, 0, 0, 1, 1, 0, 0, 0, 0, -1, 1, 1);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        plot_2d_map(0);
        glFinish();
    }
    state.counters["cells"] = (double)(map_window.i2 - map_window.i1 + 1) * (map_window.j2 - map_window.j1 + 1);
}
BENCHMARK(BM_map)->Args({0, 1})->Args({2, 8})->Args({4, 1})->Args({3, 8})->Unit(benchmark::kMillisecond);

// The frame the map is drawn into, cleared and finished with nothing on it: the share of
// the figures above that is not the map's.
static void BM_clear_only(benchmark::State& state)
{
    start_once();
    OGL_viewport(2, 0, 0, 1, 1, 0, 0, 0, 0, -1, 1, 1);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
    }
}
BENCHMARK(BM_clear_only)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
