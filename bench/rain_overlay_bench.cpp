// The rain pass at full rain with all 27 cells round the eye (at most 54,000 points) and
// the 2-D overlay without the head-up display, each finished on the driver, at
// 1024 x 768. Goals on the software renderer (LP_NUM_THREADS=2): the rain
// under 5 ms per dome render, the overlay under 1 ms. Needs a display.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <cmath>
#include <cstdio>

#include "bench/bench_folder.h"
#include "graphics2d/draw2d.h"
#include "render/overlay.h"
#include "render/rain.h"
#include "render/world_frame.h"
#include "render/world_init.h"
#include "render/world_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/startup.h"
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
    BENCH_app_folder("rain");
    MACIBM_init();
    plot_init_lights = 0;
    CON_set_defaults();
    init_world_rendering(2);
    mnw.prd_FM = 0.02f;
    dome_dt = mnw.prd_FM;
    ren.FOV = 60.0f;
    ren.zoom_act = 1.0f;
    ren.current_alpha = 1.0f;
    ren.sin_final_psi = 0, ren.cos_final_psi = 1;
    ren.sin_final_the = 0, ren.cos_final_the = 1;
    for (int a = 0; a < 3; a++) ren.xyz_lo_cone_sky[a] = -1000, ren.xyz_hi_cone_sky[a] = 1000;
    mnw.x1_rat = -60.0f / 90.0f, mnw.x2_rat = 60.0f / 90.0f;   // the forward view at 60 degrees
    mnw.y1_rat = -0.5f, mnw.y2_rat = 0.5f;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    glViewport(0, 0, 1024, 768);
}

static void BM_rain_full(benchmark::State& state)
{
    start_once();
    atm.rain_rat_amb = 1.0f;
    flt[0].vx = 50.0f;
    for (auto _ : state) {
        OGL_rain();
        glFinish();
    }
    atm.rain_rat_amb = 0.0f;
}
BENCHMARK(BM_rain_full)->Unit(benchmark::kMicrosecond);

// Arg 0: flying with one warning and the pause line; 1: also the replay bar, the text
// display, the checklist and the spoken line; 2: also a red-out over the whole window.
static void BM_overlay_without_hud(benchmark::State& state)
{
    start_once();
    const int busy = (int)state.range(0);
    ren.view_type_act = 1525;
    set.warn_text = 1;
    flt[0].over_g = 1;
    mnw.paused = 1;
    mnw.replay_mode = busy >= 1 ? 5 : 0;
    mnw.inet_time = 125.5f;
    msc.has_text_disp = msc.show_text_disp = busy >= 1;
    snprintf(msc.buff_text_disp, sizeof msc.buff_text_disp,
             "Before take-off: controls free and correct, trim set, flaps set, fuel on and enough.");
    msc.has_checklist = msc.show_checklist = busy >= 1;
    msc.checklist_max = 3;
    snprintf(msc.buff_checklist[0], 150, "Mixture rich");
    set.text_out = busy >= 1;
    mnw.totl_time = 1.0f, mnw.verbal_timeout = 10.0f;
    snprintf(mnw.verbal_string, sizeof mnw.verbal_string, "Cleared for take-off runway two four");
    set.draw_g_load = busy >= 2;
    flt[0].g_nrml = -4.0f;
    ovl = ovl_struct();
    for (auto _ : state) {
        OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
        WORLD_scene_2d_overlay();
        glFinish();
    }
}
BENCHMARK(BM_overlay_without_hud)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
