// One frame of the 3-D flight-path screen over the shipped region (the whole 450 x 400
// grid and a full ring of 9,000 path points) and of the failures screen's airframe tab,
// each finished on the GL side. Goals on llvmpipe: under 40 ms and under 2 ms. Needs a
// display (Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <cmath>
#include <cstring>

#include "bench/bench_folder.h"
#include "graphics2d/draw2d.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/shared_records.h"
#include "shell/window.h"
#include "sim/sim_startup.h"

static void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    BENCH_app_folder("small-screens-bench", {"Resources", "Aircraft", "Airfoils"});
    init_sim();
    for (int i = 0; i < 5; i++) MACIBM_event_proc();
    // A ring of snapshots on a wide circuit over the field.
    const double lat0 = flt[0].dob_lat, lon0 = flt[0].dob_lon, ele = flt[0].dob_ele + 900.0;
    for (int c = 0; c < PAT_SNAPS; c++) {
        const double a = 2.0 * M_PI * c / (double)PAT_SNAPS;
        snap_struct& s = pat.snap[c];
        s.chr_dat[0] = 1;
        s.lat_lon_ele[0] = lat0 + 0.25 * sin(a);
        s.lat_lon_ele[1] = lon0 + 0.35 * cos(a);
        s.lat_lon_ele[2] = ele;
    }
}

static void BM_path_3d_frame(benchmark::State& state)
{
    start_once();
    MACIBM_startwind(17, "bench");
    for (auto _ : state) {
        OGL_plot_background();
        manage_thr();
        glFinish();
    }
}
BENCHMARK(BM_path_3d_frame)->Unit(benchmark::kMillisecond);

static void BM_failures_airframe_tab(benchmark::State& state)
{
    start_once();
    MACIBM_startwind(7, "bench");
    set.relW_tab = 5;
    for (auto _ : state) {
        OGL_plot_background();
        manage_rel();
        glFinish();
    }
}
BENCHMARK(BM_failures_airframe_tab)->Unit(benchmark::kMillisecond);

// The screen's own widgets without the backdrop texture.
static void BM_failures_airframe_widgets(benchmark::State& state)
{
    start_once();
    MACIBM_startwind(7, "bench");
    set.relW_tab = 5;
    for (auto _ : state) {
        manage_rel();
        glFinish();
    }
}
BENCHMARK(BM_failures_airframe_widgets)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
