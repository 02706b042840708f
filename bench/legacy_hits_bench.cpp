// The legacy highway display's synthetic page (191 at its slot) over an 80 x 80-cell
// terrain window of the default flight's KSBD region, its runways' outlines and hoops, the
// tapes, HSI and readouts: one drawing pass, finished, in the simulator's 1024 x 768
// window on Mesa's llvmpipe. Goal: under 4 ms of the drawing thread's CPU time, the
// rasteriser in it (LP_NUM_THREADS=0; run under Xvfb); no allocation per pass (the
// allocations counter).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "bench/alloc_count.h"
#include "bench/bench_folder.h"
#include "panel/gauges/panel_pass.h"
#include "panel/glass/terrain_window.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/shared_records.h"
#include "sim/sim_startup.h"
#include "tests/panel/legacy/gauge_gallery.h"

static void BM_legacy_highway_pass(benchmark::State& state)
{
    static bool started = false;
    if (!started) {
        started = true;
        BENCH_app_folder("legacy-hits", {"Resources", "Aircraft", "Airfoils"});
        init_sim();
        for (int k = 0; k < 3000 && !(mnw.top_win == 0 && !mnw.paused); k++) MACIBM_event_proc();
        for (int k = 0; k < 10; k++) MACIBM_event_proc();
        GALLERY_load_sheets();
    }
    // heading 045 from the aircraft: the window runs 2 cells west and di east, dj either
    // way; a region of this size gives 11 nm as 78 and 40 cells, 80 x 80 in all
    const env_struct saved = env;
    const float reach = 11.0f * con.nmtomtrs;
    env.hi_x = env.lo_x + 450.0f * reach / 76.0f;
    env.hi_z = env.lo_z + 400.0f * reach / 38.0f;
    flt[0].psi = 45.0f;
    set.battery = set.avionics = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    flt[0].fail_stat[7] = 0;
    ins_index = 5;
    ins_type = 191;
    ins_size = 1.0f;
    mnw.win_x = 512.0f;
    mnw.win_y = 384.0f;
    mnw.mx = mnw.my = -10000.0f;
    OLD_hits_forget();
    long long allocs = 0, passes = 0;
    for (auto _ : state) {
        pan_acting = 0;
        const long long before = allocations.load();
        OLD_update_HITS(0);
        allocs += allocations.load() - before;
        passes++;
        glFinish();
    }
    pan_acting = 1;
    int i1, j1, i2, j2;
    float x1, z1, x2, z2;
    HUD_view_dims(flt[0].i, flt[0].j, (int)flt[0].dob_x, (int)flt[0].dob_z, &i1, &j1, &i2, &j2, &x1, &z1, &x2, &z2,
                  45.0f, reach);
    env = saved;
    state.counters["cells_i"] = i2 - i1;
    state.counters["cells_j"] = j2 - j1;
    state.counters["allocations_per_pass"] = passes ? (double)allocs / (double)passes : 0.0;
}
BENCHMARK(BM_legacy_highway_pass)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
