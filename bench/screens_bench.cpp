// One frame of the quick-flight screen at its 977 x 766 size over the shipped scenery:
// the panel's widgets, the list of every airport, KSBD's diagram and the preview box,
// finished on the GL side. Goal: under 3 ms on llvmpipe. Needs a display (Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <cstring>

#include "bench/bench_folder.h"
#include "graphics2d/draw2d.h"
#include "screens/atm_apt_tim.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/window.h"
#include "sim/sim_startup.h"
#include "world/world_lists.h"

static void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    BENCH_app_folder("screens-bench", {"Resources", "Aircraft", "Airfoils"});
    init_sim();
    for (int i = 0; i < (int)vec_apt.size(); i++)
        if (strcmp(vec_apt[i].apt_id, "KSBD") == 0) msc.loc_apt_wrl = i;
    MACIBM_startwind(9, "bench");
    for (int i = 0; i < 5; i++) MACIBM_event_proc();
}

static void BM_quick_flight_frame(benchmark::State& state)
{
    start_once();
    for (auto _ : state) {
        OGL_plot_background();
        manage_qfl();
        glFinish();
    }
    state.counters["airports"] = (double)vec_apt.size();
}
BENCHMARK(BM_quick_flight_frame)->Unit(benchmark::kMillisecond);

// The shared panel alone, without the screen's background and window frame.
static void BM_quick_flight_panel(benchmark::State& state)
{
    start_once();
    for (auto _ : state) {
        util_atm_apt_tim(9);
        glFinish();
    }
}
BENCHMARK(BM_quick_flight_panel)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
