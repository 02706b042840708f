// The autogen over the shipped KSBD tiles in the simulator's own frame (view 1525,
// 1024 x 768, Mesa's llvmpipe with LP_NUM_THREADS=2 unless set otherwise): the cover
// layer between drawing phases 8 and 9 at the default settings (level 2, 6 cells) and at
// level 5 (pass_ms with the picture finished), the CPU of placing every element of the
// box without drawing it (place_cpu_ms), and the road cars' motion by road points.
// Goals: the pass under 20 ms at the defaults; placement under 3 ms at level 5; the
// motion linear in the points. Needs a display (run under Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <time.h>
#include <cmath>
#include <vector>
#include <cstdlib>

#include "bench/bench_folder.h"
#include "render/world_frame.h"
#include "scene/autogen.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "sim/sim_startup.h"

namespace {

bool timing = false;
double pass_s, w0;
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
    BENCH_app_folder("ksbd-autogen", {"Resources", "Aircraft", "Airfoils"});
    init_sim();
    for (int k = 0; k < 3000 && !(mnw.top_win == 0 && !mnw.paused); k++) MACIBM_event_proc();
    APPLICATION_handlemenu(1525);
    for (int k = 0; k < 60; k++) MACIBM_event_proc();
}

int autogen_cells()
{
    const ag_box_struct b = AG_box();
    int n = 0;
    for (int i = b.i1; i <= b.i2; i++)
        for (int j = b.j1; j <= b.j2; j++) n += AG_cell_tex(i, j) >= 0;
    return n;
}

}  // namespace

// Phase 8 opens the cover layer that holds the autogen, phase 9 closes it.
int SVPDoDrawingHook(int phase)
{
    if (!timing) return 1;
    if (phase == 8) {
        glFinish();
        w0 = now_s(CLOCK_MONOTONIC);
    } else if (phase == 9) {
        glFinish();
        pass_s += now_s(CLOCK_MONOTONIC) - w0;
        renders++;
    }
    return 1;
}

static void BM_ksbd_autogen_pass(benchmark::State& state)
{
    start_once();
    const int level = ren.aglevel, dist = ren.agdist;
    ren.aglevel = (int)state.range(0);
    ren.agdist = 6;
    for (int k = 0; k < 10; k++) MACIBM_event_proc();
    pass_s = 0.0;
    renders = 0;
    timing = true;
    for (auto _ : state) MACIBM_event_proc();
    timing = false;
    state.counters["pass_ms"] = 1e3 * pass_s / (renders > 0 ? renders : 1);
    state.counters["cells"] = autogen_cells();
    state.counters["cars"] = ren.car_size;
    ren.aglevel = level, ren.agdist = dist;
}
BENCHMARK(BM_ksbd_autogen_pass)->Arg(2)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every placement of the last dome render's box at level 5, as the passes make them.
static void BM_ksbd_autogen_placement(benchmark::State& state)
{
    start_once();
    ren.aglevel = 5;
    ren.agdist = 6;
    double cpu = 0;
    int rounds = 0, placed = 0;
    for (auto _ : state) {
        const double c0 = now_s(CLOCK_THREAD_CPUTIME_ID);
        const ag_box_struct b = AG_box();
        placed = 0;
        for (int i = b.i1; i <= b.i2; i++)
            for (int j = b.j1; j <= b.j2; j++) {
                const int t = AG_cell_tex(i, j);
                if (t < 0) continue;
                for (int a = AG_OBJ; a <= AG_CAR; a++)
                    for (size_t k = 0; k < ag[t][a].obj.size(); k += (size_t)b.step) {
                        float p[3];
                        placed += AG_place(ag[t][a].obj[k], i, j, (int)k, p);
                    }
            }
        benchmark::DoNotOptimize(placed);
        cpu += now_s(CLOCK_THREAD_CPUTIME_ID) - c0;
        rounds++;
    }
    state.counters["place_cpu_ms"] = 1e3 * cpu / (rounds > 0 ? rounds : 1);
    state.counters["placed"] = placed;
}
BENCHMARK(BM_ksbd_autogen_placement)->Unit(benchmark::kMillisecond);

// n road points in closed loops of eight, in one texture.
static void BM_road_car_motion(benchmark::State& state)
{
    std::vector<ag_obj_struct>& r = ag[0][AG_ROA].obj;
    const std::vector<ag_obj_struct> saved = r;
    const int n = (int)state.range(0);
    r.assign((size_t)n, ag_obj_struct{});
    for (int k = 0; k < n; k++) {
        r[k].rat_x = 0.5f + 0.3f * cosf((float)k), r[k].rat_z = 0.5f + 0.3f * sinf((float)k);
        r[k].nex_road = k % 8 == 7 || k == n - 1 ? k - k % 8 : k + 1;
        r[k].act_road = k;
        r[k].act_ratio = 0.5f;
    }
    for (auto _ : state) AG_move_road_cars(0.02f);
    state.SetComplexityN(n);
    r = saved;
}
BENCHMARK(BM_road_car_motion)->RangeMultiplier(8)->Range(64, 32768)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
