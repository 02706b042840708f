// The cost of the simulator's frames: 1,000 frames of the world math and the frame
// update with the default aircraft flying, nothing drawn (the world renderer is not
// there yet), and the same through the whole main-loop frame (menus, swap). Needs a
// display (run under Xvfb).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_folder.h"
#include "render/world_frame.h"
#include "render/world_math.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "sim/sim_startup.h"

enum { FRAMES = 1000 };

static flt_struct start_state;

// The start-up runs once per process, as in the program; then the default aircraft
// is put at 1,000 m and 50 m/s, level, heading north.
static void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    BENCH_app_folder("sim-bench", {"Resources", "Aircraft", "Airfoils"});
    init_sim();
    flt[0].dob_y += 1000.0;
    flt[0].vz = -50.0f;
    start_state = flt[0];
}

static void BM_sim_1000_frames(benchmark::State& state)
{
    start_once();
    for (auto _ : state) {
        flt[0] = start_state;
        for (int i = 0; i < FRAMES; i++) {
            mnw.puff20 = i % 3 == 0;
            WORLD_math_per_frame();
            APPLICATION_update();
        }
    }
    state.counters["per_frame"] =
        benchmark::Counter((double)state.iterations() * (double)FRAMES, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_sim_1000_frames)->Unit(benchmark::kMillisecond);

static void BM_main_loop_1000_frames(benchmark::State& state)
{
    start_once();
    for (auto _ : state) {
        flt[0] = start_state;
        for (int i = 0; i < FRAMES; i++) MACIBM_event_proc();
    }
    state.counters["per_frame"] =
        benchmark::Counter((double)state.iterations() * (double)FRAMES, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_main_loop_1000_frames)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
