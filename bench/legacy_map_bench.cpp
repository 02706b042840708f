// One legacy EFIS map (185 at its slot, 40 nm) with 200 local navaids, 100 airports and
// three other aircraft about the user's, all its symbols in one batch. Goals: the map's
// own work windowless under 60 us; one drawing pass from the default sheets, finished,
// under 3 ms of CPU time with LP_NUM_THREADS=0 (run under Xvfb); no allocation per pass
// (the allocations counter). The windowless pass runs first, before the window opens.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "bench/alloc_count.h"
#include "bench/bench_folder.h"
#include "bench/map_lists.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/startup.h"
#include "tests/panel/legacy/gauge_gallery.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

namespace {

// The lists on a grid about the aircraft at the region's centre, the map's slot at
// (512, 384), every layer on.
void map_state()
{
    BENCH_map_start();
    set.numacf = 4;
    veh[0].num_engines = 1;
    flt[0].h_path = 32.0f;
    flt[0].dob_lat = 34.0, flt[0].dob_lon = -117.0;
    BENCH_map_lists(100, {33.4f, -117.7f, 1.2f, 1.4f, 10, 10}, 200, {33.4f, -117.7f, 1.2f, 1.4f, 14, 15}, 0, {});
    for (int p = 1; p < 4; p++) flt[p].dob_x = 900.0 * p, flt[p].dob_z = -1500.0 * p, flt[p].dob_y = 100.0 * p;
    nav = nav_struct{};
    nav.map_range_sel = 2;
    nav.EFIS_wxr = nav.EFIS_tcas = nav.EFIS_apt = nav.EFIS_fix = nav.EFIS_vor = nav.EFIS_ndb = 1;
    ins_index = 5;
    ins_type = 185;
    ins_size = 1.0f;
    mnw.win_x = 512.0f, mnw.win_y = 384.0f;
    mnw.tex_res = 3;
}

void passes(benchmark::State& state, bool finish)
{
    long long allocs = 0, passes = 0;
    for (auto _ : state) {
        pan_acting = 0;
        const long long before = allocations.load();
        OLD_update_EFIS_map();
        allocs += allocations.load() - before;
        passes++;
        if (finish) glFinish();
        benchmark::ClobberMemory();
    }
    pan_acting = 1;
    state.counters["allocations_per_pass"] = passes ? (double)allocs / (double)passes : 0.0;
}

}  // namespace

static void BM_LegacyMapDrawingPassWindowless(benchmark::State& state)
{
    for (int t = 470; t <= 476; t++) ren.tex_dx_vis[t] = ren.tex_dy_vis[t] = ren.tex_dx_tot[t] = ren.tex_dy_tot[t] = 512;
    map_state();
    passes(state, false);
}
BENCHMARK(BM_LegacyMapDrawingPassWindowless)->Unit(benchmark::kMicrosecond);

static void BM_LegacyMapDrawingPassFinished(benchmark::State& state)
{
    static bool started = false;
    if (!started) {
        started = true;
        BENCH_app_folder("legacy-map-gl");
        MACIBM_init();
        MACIBM_event_proc();
        GALLERY_load_sheets();
    }
    map_state();
    passes(state, true);
}
BENCHMARK(BM_LegacyMapDrawingPassFinished)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
