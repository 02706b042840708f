// One frame of the instructor station's map (screen 19) at 1024 x 768 on llvmpipe,
// finished on the GL side: the sectional tab at zoom 4 round the user's aircraft, the
// start column of KSBD, the instructor buttons and the approach profile over a full
// replay ring of 9,000 snapshots. Goal: under 12 ms. Needs a display (Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "bench/bench_folder.h"
#include "graphics2d/draw2d.h"
#include "screens/map_window.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/math_helpers.h"
#include "shell/window.h"
#include "sim/sim_startup.h"

// A descending spiral round the user's start, one snapshot every 10 m.
static void fill_ring()
{
    const double cx = flt[0].dob_x, cz = flt[0].dob_z;
    for (int c = 0; c < PAT_SNAPS; c++) {
        const double a = c * 2.0 * M_PI / 1500.0, r = 2400.0;
        double lat, lon, ele;
        xdob_latlonel_with_xyz(&lat, &lon, &ele, cx + r * sin(a), 3000.0 - 0.3 * c, cz - r * cos(a));
        pat.snap[c].lat_lon_ele[0] = lat;
        pat.snap[c].lat_lon_ele[1] = lon;
        pat.snap[c].lat_lon_ele[2] = ele;
        pat.snap[c].chr_dat[0] = 1;
    }
}

static void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    BENCH_app_folder("map-window-bench", {"Resources", "Aircraft", "Airfoils"});
    init_sim();
    set.mapW_tab = 2;
    mnw.map_zoom = 4.0f;
    snprintf(mapw.ref_apt_str, sizeof mapw.ref_apt_str, "KSBD");
    MACIBM_startwind(19, "bench");
    // Long enough for the reference field's once-a-second look-up.
    for (int i = 0; i < 200 && mapw.ref_apt_wrl < 0; i++) MACIBM_event_proc();
    fill_ring();
}

static void BM_instructor_map_frame(benchmark::State& state)
{
    start_once();
    for (auto _ : state) {
        OGL_plot_background();
        manage_map();
        glFinish();
    }
    if (mapw.ref_apt_wrl < 0) state.SkipWithError("KSBD was not found as the reference field");
}
BENCHMARK(BM_instructor_map_frame)->Unit(benchmark::kMillisecond);

// The same frame with the replay ring empty, and screen 16 (the map alone, a larger
// rectangle): the profile's share and the map's.
static void BM_instructor_map_frame_no_path(benchmark::State& state)
{
    start_once();
    static path_struct kept;
    kept = pat;
    memset(&pat, 0, sizeof pat);
    for (auto _ : state) {
        OGL_plot_background();
        manage_map();
        glFinish();
    }
    pat = kept;
}
BENCHMARK(BM_instructor_map_frame_no_path)->Unit(benchmark::kMillisecond);

static void BM_local_map_frame(benchmark::State& state)
{
    start_once();
    mnw.top_win = 16;
    for (auto _ : state) {
        OGL_plot_background();
        manage_map();
        glFinish();
    }
    mnw.top_win = 19;
}
BENCHMARK(BM_local_map_frame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
