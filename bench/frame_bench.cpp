// The cost of one frame of the main loop with empty callbacks and nothing drawn.
// Goal: under 0.2 ms. Needs a display (run under Xvfb).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_folder.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/startup.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

// The start-up runs once per process, as in a program.
static void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    BENCH_app_folder("bench");
    MACIBM_init();
    MACIBM_event_proc();
}

static void BM_frame(benchmark::State& state)
{
    start_once();
    for (auto _ : state) MACIBM_event_proc();
}
BENCHMARK(BM_frame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
