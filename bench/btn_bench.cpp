// The cost of one main-loop frame that draws a screen of 50 widgets, alone and inside
// a framed full window (its box nine quads, its title bar some twenty tiles). Goal: under
// 2 ms a frame on Mesa's software renderer. Needs a display (run under Xvfb).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_folder.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_value.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/startup.h"
#include "shell/window.h"

static float fields[10] = {123.4f, 5, 60, 7.5f, 1000, 2, 3, 4, 5, 6};
static int flags[10], radio, tab, index_v[3];
static float scales[5] = {10, 20, 30, 40, 50};

static bool framed;   // the benchmark sets it before its frames

void APPLICATION_update()
{
    if (framed) BTN_fillwin(1, 1);
    for (int i = 0; i < 5; i++) BTN_tab(i, 0, &tab, "Tab");                                   // 5
    for (int i = 0; i < 10; i++) BTN_flt_range(120, 600 - 40.0f * i, &fields[i], 5, 1, 0, 9999, "Field|kt{ help");   // 10
    for (int i = 0; i < 10; i++) BTN_bool(300, 600 - 30.0f * i, &flags[i], "Check box{ help", 0);   // 10
    for (int i = 0; i < 10; i++) BTN_is_int(450, 600 - 30.0f * i, &radio, i, "|Radio choice");    // 10
    for (int i = 0; i < 5; i++) BTN_slide_scale(600, 600 - 40.0f * i, 200, 5, 0, 100, &scales[i], 1, "Scale", "50");   // 5
    for (int i = 0; i < 5; i++) BTN_action(650, 350 - 40.0f * i, 0, 0, "Push button");         // 5
    for (int i = 0; i < 3; i++) BTN_vert_slider(900 + 30.0f * i, 100, 500, 0, 50, &index_v[i]); // 3
    BTN_display_number(120, 150, 42.5f, 4, 1, "Shown|ft");                                      // 1
    BTN_pan_zoom(950, 650);                                                                    // 1
}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    BENCH_app_folder("bench");
    MACIBM_init();
    MACIBM_event_proc();
    MACIBM_startwind(14, "bench");   // a full-window screen
    MACIBM_event_proc();
}

static void BM_widgets(benchmark::State& state)
{
    start_once();
    framed = false;
    for (auto _ : state) MACIBM_event_proc();
}
BENCHMARK(BM_widgets)->Unit(benchmark::kMillisecond);

static void BM_widgets_in_framed_window(benchmark::State& state)
{
    start_once();
    framed = true;
    for (auto _ : state) MACIBM_event_proc();
}
BENCHMARK(BM_widgets_in_framed_window)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
