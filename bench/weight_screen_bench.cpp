// One frame of the weight, fuel and stores screen's stores tab at its 1000 x 650 size
// with the Larkspur 160 Patrol's six stations and a bomb turning in the lit preview,
// finished on the GL side; and its weight tab for comparison. Goal: the stores tab
// under 3 ms on llvmpipe. Needs a display (Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <cstdio>
#include <string>

#include "aircraft/plane_load.h"
#include "bench/bench_folder.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/draw2d.h"
#include "screens/screens.h"
#include "screens/weight_screen.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/startup.h"
#include "shell/text_helpers.h"
#include "shell/window.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    BENCH_app_folder("weight-bench", {"Resources", "Aircraft", "Airfoils", "Weapons"});
    MACIBM_init();
    const std::string patrol = std::string(app_path) + "Aircraft:Military:Larkspur 160 Patrol:Larkspur 160 Patrol.acf";
    C_to_C(patrol.c_str(), veh[0].path);
    load_plane(0);
    wgt.en_disp = 2;
    MACIBM_startwind(6, "bench");
    for (int i = 0; i < 5; i++) MACIBM_event_proc();
}

static void frame_of_tab(benchmark::State& state, int tab)
{
    start_once();
    set.wgtW_tab = tab;
    for (auto _ : state) {
        OGL_plot_background();
        manage_wgt();
        glFinish();
        mnw.REAL_time += 0.02f;   // the tumble moves on as in a running screen
    }
    if (veh[0].wpn[2].type == 0) state.SkipWithError("the Patrol's bomb did not load");
}

static void BM_stores_tab_frame(benchmark::State& state) { frame_of_tab(state, 1); }
BENCHMARK(BM_stores_tab_frame)->Unit(benchmark::kMillisecond);

// The stores tab with nothing in the preview: the preview's own share is the difference.
static void BM_stores_tab_without_preview(benchmark::State& state)
{
    wgt.en_disp = -1;
    frame_of_tab(state, 1);
    wgt.en_disp = 2;
}
BENCHMARK(BM_stores_tab_without_preview)->Unit(benchmark::kMillisecond);

static void BM_weight_tab_frame(benchmark::State& state) { frame_of_tab(state, 0); }
BENCHMARK(BM_weight_tab_frame)->Unit(benchmark::kMillisecond);

// What every screen's frame pays before its own widgets: the backdrop and the window.
static void BM_backdrop_and_window(benchmark::State& state)
{
    start_once();
    for (auto _ : state) {
        OGL_plot_background();
        BTN_fillwin(1, 1);
        glFinish();
    }
}
BENCHMARK(BM_backdrop_and_window)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
