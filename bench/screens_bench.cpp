// Screens over the shipped scenery, each finished on the GL side; needs a display (Xvfb).
// One frame of the quick-flight screen at its 977 x 766 size (the panel's widgets, the
// list of every airport, KSBD's diagram and the preview box): goal under 3 ms on llvmpipe.
// One frame of the weather screen's first tab with rain, so the radar preview draws the
// region's storms under the aircraft: goal under 3 ms. One draw of the ATC menu's list of
// 180 entries over the flying view: goal under 0.5 ms; one of 5,000, which should cost
// no more, since only the columns that can be seen are drawn.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/bench_folder.h"
#include "graphics2d/draw2d.h"
#include "render/radar_image.h"
#include "render/storm_field.h"
#include "screens/atc_menu.h"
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

static void BM_weather_screen_frame(benchmark::State& state)
{
    start_once();
    MACIBM_startwind(4, "bench");
    MACIBM_event_proc();
    set.wxrW_tab = 0;
    atm.cld_type[0] = 5;   // the raining type keeps the rain the panel shows
    atm.base_h_MSL[0] = 1000.0f;
    atm.tops_h_MSL[0] = 3000.0f;
    atm.rain_set = atm.tstm_set = 0.6f;
    gen_wx_all();
    radar_tex_update();
    for (auto _ : state) {
        OGL_plot_background();
        manage_wxr();
        glFinish();
    }
    MACIBM_startwind(9, "bench");
    MACIBM_event_proc();
}
BENCHMARK(BM_weather_screen_frame)->Unit(benchmark::kMillisecond);

// A vectors list of airports in the region: 180 fill the six columns that can be picked.
static void BM_atc_menu_list(benchmark::State& state)
{
    start_once();
    const std::vector<vec_apt_struct> shipped = vec_apt;
    vec_apt.clear();
    for (int i = 0; i < (int)state.range(0); i++) {
        vec_apt_struct a{};
        snprintf(a.apt_id, sizeof a.apt_id, "A%03d", i % 1000);
        char name[40];
        snprintf(name, sizeof name, "Regional Airport Number %03d", i);
        a.apt_name = name;
        a.inreg = 1;
        a.atc_twr = (int8_t)(i % 2);
        vec_apt.push_back(a);
    }
    atc.menu_up = 1;
    atc.menu_level = 3;
    atc.sel_i = 2;
    atc.sel_j = 7;
    OGL_plot_background();
    for (auto _ : state) {
        plot_atc_options(0);
        glFinish();
    }
    state.counters["entries"] = (double)MENU_list(nullptr, 0);
    atc.menu_up = 0;
    atc.menu_level = 0;
    vec_apt = shipped;
}
BENCHMARK(BM_atc_menu_list)->Arg(180)->Arg(5000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
