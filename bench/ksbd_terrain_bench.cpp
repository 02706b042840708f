// The terrain pass of the default flight's dome render over the shipped KSBD tiles, in
// the simulator's own frame (view 1525, 1024 x 768, Mesa's llvmpipe with
// LP_NUM_THREADS=2 unless set otherwise). The drawing hook of phases 2 and 3, which
// bracket the terrain, times it: the main thread's CPU from the in-range mask to the
// last strip sent (counter emit_cpu_ms), and the whole pass with the picture finished
// (pass_ms; the frame is finished before it too). Goals: the pass at the default
// visibility under 15 ms; the mask and the strips sent at the largest visibility
// (46.3 km) under 2 ms of main-thread CPU. Needs a display (run under Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <time.h>
#include <cstdlib>

#include "bench/bench_folder.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "sim/sim_startup.h"

namespace {

bool timing = false;
double pass_s, emit_s, w0, c0;
int renders;

double now_s(clockid_t clock)
{
    timespec t;
    clock_gettime(clock, &t);
    return (double)t.tv_sec + 1e-9 * (double)t.tv_nsec;
}

void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    setenv("LP_NUM_THREADS", "2", 0);
    BENCH_app_folder("ksbd-terrain", {"Resources", "Aircraft", "Airfoils"});
    init_sim();
    for (int k = 0; k < 3000 && !(mnw.top_win == 0 && !mnw.paused); k++) MACIBM_event_proc();
    APPLICATION_handlemenu(1525);
    for (int k = 0; k < 60; k++) MACIBM_event_proc();
}

}  // namespace

// Phase 2 opens the terrain, phase 3 follows it.
int SVPDoDrawingHook(int phase)
{
    if (!timing) return 1;
    if (phase == 2) {
        glFinish();
        w0 = now_s(CLOCK_MONOTONIC);
        c0 = now_s(CLOCK_THREAD_CPUTIME_ID);
    } else if (phase == 3) {
        emit_s += now_s(CLOCK_THREAD_CPUTIME_ID) - c0;
        glFinish();
        pass_s += now_s(CLOCK_MONOTONIC) - w0;
        renders++;
    }
    return 1;
}

static void BM_ksbd_terrain_pass(benchmark::State& state)
{
    start_once();
    const float saved = atm.vis_rep;
    if (state.range(0) > 0) atm.vis_rep = (float)state.range(0);
    for (int k = 0; k < 10; k++) MACIBM_event_proc();
    pass_s = emit_s = 0.0;
    renders = 0;
    timing = true;
    for (auto _ : state) MACIBM_event_proc();
    timing = false;
    atm.vis_rep = saved;
    const double n = renders > 0 ? renders : 1;
    state.counters["pass_ms"] = 1e3 * pass_s / n;
    state.counters["emit_cpu_ms"] = 1e3 * emit_s / n;
    state.counters["vis_m"] = atm.vis_ground;
}
// 0: the default flight's visibility (10 nm); 46300: the largest
BENCHMARK(BM_ksbd_terrain_pass)->Arg(0)->Arg(46300)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
