// Ten default aircraft near the camera at night, every one drawn whole with its shadow,
// paint, lights and discs, in a 1024 x 768 window: the time of one frame of them (goal
// under 30 ms on llvmpipe with two cores) and the vertices one aircraft sends. Needs a
// display (Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "aircraft/acf.h"
#include "aircraft/plane_load.h"
#include "bench/bench_folder.h"
#include "render/world_frame.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/gl_state.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "tests/graphics2d/gl_record.h"
#include "world/world_lists.h"
#include "shell/text_helpers.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    BENCH_app_folder("plane-scene", {"Resources", "Aircraft", "Airfoils"});
    MACIBM_init();
    plot_init_lights = 0;
    CON_set_defaults();
    CON_set_planet(0);
    env.lat_sou = 33.0f;
    env.lon_wes = -119.0f;
    WORLD_flat_ground();
    init_world_rendering(2);
    for (int p = 0; p < ACF_SLOTS; p++) {
        const std::string path = std::string(app_path) + ACF_DEF_PLN_PATH;
            if (path.size() >= sizeof veh[p].path) abort();
            C_to_C(path.c_str(), veh[p].path);
        load_plane(p);
    }
    set.numacf = ACF_SLOTS;
    set.battery = 1;
    ren.current_alpha = 1.0f;
    ren.zoom_act = 1.0f;
    ren.view_is_external = 1;
    ren.lite_rat_on = 1.0f;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 0.1f;
    // a row along x, 15 m apart, 40 m ahead of the camera, props turning as discs
    for (int p = 0; p < ACF_SLOTS; p++) {
        flt_struct& f = flt[p];
        f.dob_x = -67.5 + 15.0 * p;
        f.dob_y = 2.0;
        f.dob_z = -40.0;
        f.the = f.phi = 0.0f;
        f.psi = 30.0f;
        f.sin_psi = sinf(30.0f * 0.01745329f);
        f.cos_psi = cosf(30.0f * 0.01745329f);
        f.sin_the = f.sin_phi = 0.0f;
        f.cos_the = f.cos_phi = 1.0f;
        f.nav_lite = f.bea_lite = f.str_lite = f.lan_lite = f.tax_lite = 1;
        for (int e = 0; e < 8; e++) f.POINT_tac_rad[e] = 200.0f;
        f.ENGN_bat_volt[0] = 1.0f;
    }
    ren.view_xyz[0] = 0.0f;
    ren.view_xyz[1] = 3.0f;
    ren.view_xyz[2] = 0.0f;
}

static void frame()
{
    glViewport(0, 0, 1024, 768);
    glClearColor(0.02f, 0.02f, 0.05f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.5, 0.5, -0.375, 0.375, 0.5, 5000.0);   // 90 degrees across
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(-ren.view_xyz[0], -ren.view_xyz[1], -ren.view_xyz[2]);
    for (int p = 0; p < ACF_SLOTS; p++) plot_plane_3D(p, 1);
    glFinish();
}

static void BM_ten_aircraft_at_night(benchmark::State& state)
{
    start_once();
    frame();   // textures and state warm
    GLR_start();
    plot_plane_3D(1, 1);
    long vertices = 0;
    for (const std::string& s : GLR_stop())
        if (s.compare(0, 2, "v ") == 0 || s.compare(0, 3, "v2 ") == 0) vertices++;
    for (auto _ : state) frame();
    state.counters["vertices_per_aircraft"] = (double)vertices;
}
BENCHMARK(BM_ten_aircraft_at_night)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
