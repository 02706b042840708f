// One frame of the joystick screen's assignment tab: 15 axis rows, 96 button cells and
// 118 commands, with a joystick pass, finished on the GL side (goal: under 2 ms on
// llvmpipe). Needs a display (Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "bench/bench_folder.h"
#include "graphics2d/draw2d.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/window.h"
#include "sim/sim_startup.h"

static void BM_assignment_frame(benchmark::State& state)
{
    BENCH_app_folder("joy-screen-bench", {"Resources", "Aircraft", "Airfoils"});
    init_sim();
    set.joyW_tab = 0;
    MACIBM_startwind(14, "bench");
    MACIBM_event_proc();
    for (auto _ : state) {
        OGL_plot_background();
        manage_joy();
        glFinish();
    }
    if (mnw.top_win != 14) state.SkipWithError("the screen did not open");
}
BENCHMARK(BM_assignment_frame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
