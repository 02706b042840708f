// The computing stages of one dome render, without drawing: camera, environment, view
// cone and terrain window, sun and moon, lightning, colours, scene light, ground
// overlays, glare, the cloud-layer order and the drawing hook (stages 1 to 12 and 19),
// for the forward view at KSBD over flat ground. Goal: under 30 us. The projection,
// light and fog and surface reset (13, 17, 18) are timed in the dome render itself, from
// drawing-hook phase 1 to phase 2, with the sky drawn between them (14 to 16). Needs a
// display (the colour stage uploads the sky texture it builds).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <time.h>

#include "bench/bench_folder.h"
#include "render/sky.h"
#include "render/view.h"
#include "render/world_frame.h"
#include "render/world_layers.h"
#include "io/plugin_host.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/math_helpers.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "world/world_lists.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static bool timing = false;
static double t_phase1, t_13_to_18;

static double thread_cpu_s()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec + 1e-9 * (double)t.tv_nsec;
}

// Phase 1 is stage 12; phase 2 opens the terrain after stage 18.
int SVPDoDrawingHook(int phase)
{
    if (timing && phase == 1) t_phase1 = thread_cpu_s();
    if (timing && phase == 2) t_13_to_18 += thread_cpu_s() - t_phase1;
    return timing && phase == 2 ? 0 : 1;   // the terrain and the layers after it are not timed
}

static void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    BENCH_app_folder("dome");
    MACIBM_init();
    plot_init_lights = 0;
    CON_set_defaults();
    CON_set_planet(0);
    env.lat_sou = 33.0f;
    env.lon_wes = -119.0f;
    WORLD_flat_ground();
    init_world_rendering(2);
    init_world_rendering(1);
    init_world_rendering(3);
    set.numacf = 1;
    atm.vis_frmult = 1.0f;
    atm.vis_rep = 20000.0f;
    mnw.prd_FM = 0.02f;
    mnw.miss_time = 100.0f;
    mnw.zulu_time = 20.0f * 3600.0f;
    mnw.locl_date_jan1 = 172;
    ren.FOV = 60.0f;
    ren.zoom_req = ren.zoom_act = 1.0f;
    ren.current_alpha = 1.0f;
    ren.view_type_act = 1525;
    flt[0].dob_lat = 34.0956;
    flt[0].dob_lon = -117.2348;
    xdob_xyz_with_latlonel(&flt[0].dob_x, &flt[0].dob_y, &flt[0].dob_z, 34.0956, -117.2348, 2.0);
    flt[0].cos_the = flt[0].cos_phi = flt[0].cos_psi = 1.0f;
    dome_dt = mnw.prd_FM;
}

static void BM_dome_stages(benchmark::State& state)
{
    start_once();
    for (auto _ : state) {
        WORLD_view_per_frame();
        WORLD_dome_environment(&dome);
        WORLD_view_cone(dome.H);
        WORLD_cloud_order(&dome);
        WORLD_sun_and_moon();
        WORLD_lightning_strikes();
        WORLD_sky_colours();
        WORLD_scene_light();
        WORLD_ground_overlays();
        WORLD_glare();
        if (atm.cld_type[0] != 0 || atm.cld_type[1] != 0) cloud_update_vars();
        SVPDoDrawingHook(1);
        benchmark::DoNotOptimize(dome.Fproj);
    }
}
BENCHMARK(BM_dome_stages)->Unit(benchmark::kMicrosecond);

static void BM_dome_camera_and_cone(benchmark::State& state)
{
    start_once();
    for (auto _ : state) {
        WORLD_view_per_frame();
        WORLD_dome_environment(&dome);
        WORLD_view_cone(dome.H);
        benchmark::DoNotOptimize(ren.i2_plot);
    }
}
BENCHMARK(BM_dome_camera_and_cone)->Unit(benchmark::kMicrosecond);

// The whole dome render; counter us_13_to_18: the main thread from stage 12 to the terrain.
static void BM_dome_render_stages_13_to_18(benchmark::State& state)
{
    start_once();
    glViewport(0, 0, 1024, 768);
    t_13_to_18 = 0.0;
    timing = true;
    for (auto _ : state) {
        WORLD_scene_per_dome();
        glFinish();
    }
    timing = false;
    state.counters["us_13_to_18"] = 1e6 * t_13_to_18 / (double)state.iterations();
}
BENCHMARK(BM_dome_render_stages_13_to_18)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
