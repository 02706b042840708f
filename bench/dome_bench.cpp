// The computing stages of one dome render, without drawing: camera, environment, view
// cone and terrain window, sun and moon, colours, scene light, glare and the cloud-layer
// order, for the forward view at KSBD over flat ground. Goal: under 30 us. Needs a
// display (the colour stage uploads the sky texture it builds).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "bench/bench_folder.h"
#include "render/sky.h"
#include "render/view.h"
#include "render/world_frame.h"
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
        WORLD_sun_and_moon();
        WORLD_sky_colours();
        WORLD_scene_light();
        WORLD_glare();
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
BENCHMARK_MAIN();
