// The glass 3-D views' costs. The terrain window ahead of the aircraft: one call, with
// the heading turning through every quadrant (goal: under 50 ns, windowless). The
// highway-in-the-sky view over an 80 x 80-cell window of the default flight's KSBD region
// with its runways, one drawing pass finished, in the simulator's 1024 x 768 window on
// Mesa's llvmpipe (goal: under 3 ms of CPU; run under Xvfb with LP_NUM_THREADS=0).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "bench/bench_folder.h"
#include "panel/gauges/panel_pass.h"
#include "panel/glass/hits_view.h"
#include "panel/glass/terrain_window.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/shared_records.h"
#include "sim/sim_startup.h"

static void BM_terrain_window(benchmark::State& state)
{
    env.planet = 0;
    env.lo_x = -128000.0f;
    env.hi_x = 128000.0f;
    env.lo_z = -111000.0f;
    env.hi_z = 111000.0f;
    float psi = 0.0f;
    for (auto _ : state) {
        int i1, j1, i2, j2;
        float x1, z1, x2, z2;
        HUD_view_dims(225, 200, 1200, -3400, &i1, &j1, &i2, &j2, &x1, &z1, &x2, &z2, psi, 14816.0f);
        benchmark::DoNotOptimize(i1 + j1 + i2 + j2);
        benchmark::DoNotOptimize(x1 + z1 + x2 + z2);
        psi = psi < 350.0f ? psi + 7.0f : 0.0f;
    }
}
BENCHMARK(BM_terrain_window);

static void BM_highway_view_pass(benchmark::State& state)
{
    static bool started = false;
    if (!started) {
        started = true;
        BENCH_app_folder("glass-views", {"Resources", "Aircraft", "Airfoils"});
        init_sim();
        for (int k = 0; k < 3000 && !(mnw.top_win == 0 && !mnw.paused); k++) MACIBM_event_proc();
        for (int k = 0; k < 10; k++) MACIBM_event_proc();
    }
    // heading 045 from the aircraft: the window runs 2 cells west and di east, dj either
    // way; a region of this size gives 11 nm as 78 and 40 cells, 80 x 80 in all
    const env_struct saved = env;
    const float reach = 11.0f * con.nmtomtrs;
    env.hi_x = env.lo_x + 450.0f * reach / 76.0f;
    env.hi_z = env.lo_z + 400.0f * reach / 38.0f;
    flt[0].psi = 45.0f;
    ins_type = 191;
    ins_size = 1.0f;
    mnw.win_x = 512.0f;
    mnw.win_y = 384.0f;
    pan_acting = 0;
    for (auto _ : state) {
        update_HITS();
        glFinish();
    }
    pan_acting = 1;
    env = saved;
    int i1, j1, i2, j2;
    float x1, z1, x2, z2;
    env.hi_x = env.lo_x + 450.0f * reach / 76.0f;
    env.hi_z = env.lo_z + 400.0f * reach / 38.0f;
    HUD_view_dims(flt[0].i, flt[0].j, (int)flt[0].dob_x, (int)flt[0].dob_z, &i1, &j1, &i2, &j2, &x1, &z1, &x2, &z2, 45.0f, reach);
    env = saved;
    state.counters["cells_i"] = i2 - i1;
    state.counters["cells_j"] = j2 - j1;
}
BENCHMARK(BM_highway_view_pass)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
