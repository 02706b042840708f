// The cost of the simulator's frames: 1,000 frames of the world math and the frame
// update with the default aircraft flying, nothing drawn (the world renderer is not
// there yet), and the same through the whole main-loop frame (menus, swap); the world
// math, a storm-field section and the radar image alone. Needs a display (run under Xvfb).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_folder.h"
#include "render/world_frame.h"
#include "render/radar_image.h"
#include "render/storm_field.h"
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

// The world math alone, on frames without a radar rebuild: goal under 20 us a frame.
static void BM_world_math(benchmark::State& state)
{
    start_once();
    mnw.puff1 = 0;
    mnw.first_miss_cycle = 0;
    for (auto _ : state) WORLD_math_per_frame();
}
BENCHMARK(BM_world_math)->Unit(benchmark::kMicrosecond);

// One storm-field section and one radar image: goals under 2 ms each.
static void BM_gen_wx_for_sec(benchmark::State& state)
{
    start_once();
    for (auto _ : state) gen_wx_for_sec(1, 1);
}
BENCHMARK(BM_gen_wx_for_sec)->Unit(benchmark::kMillisecond);

static void BM_radar_tex_update(benchmark::State& state)
{
    start_once();
    atm.rain_set = atm.tstm_set = 0.7f;
    for (auto _ : state) radar_tex_update();
}
BENCHMARK(BM_radar_tex_update)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
