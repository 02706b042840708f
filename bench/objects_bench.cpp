// The object layer by day at 1024 x 768: 1,000 built-in structures (blocks, hangars,
// masts, VORs, stacks) in view, drawn from their display lists. Goals: under 15 ms a
// render on Mesa's llvmpipe with LP_NUM_THREADS=2, no texture bind between objects of
// one texture (counter "binds"). And 5,000 live puffs moved and drawn: under 2 ms of
// CPU. Needs a display (run under Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/bench_view.h"
#include "render/puffs.h"
#include "render/terrain.h"
#include "render/world_frame.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "tests/graphics2d/gl_record.h"
#include "world/objects.h"
#include "world/world_lists.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

namespace {

std::vector<vec_puf_struct> puffs0;

void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    BENCH_app_folder("objects");
    MACIBM_init();
    plot_init_lights = 0;
    CON_set_defaults();
    CON_set_planet(0);
    ren.current_alpha = 1.0f;
    init_world_rendering(2);
    env.planet = 0;
    for (int i = 0; i < WORLD_GRID_I; i++)
        for (int j = 0; j < WORLD_GRID_J; j++) {
            planexyz[i][j][0] = 100.0f * (i - 225), planexyz[i][j][1] = 0, planexyz[i][j][2] = -100.0f * (j - 200);
            ter_inrange[i][j] = 1;
        }
    ren.i1_plot = ren.j1_plot = 0;
    ren.i2_plot = WORLD_GRID_I - 1;
    ren.j2_plot = WORLD_GRID_J - 1;
    struct { int type; float dh; const char* label; } kinds[] = {
        {2, 40, "block"}, {94, 0, "hangar"}, {3, 30, "radio tower"}, {10, 0, "NAVAID: VOR"}, {6, 60, "stacks"},
    };
    int M[5];
    for (int k = 0; k < 5; k++) {
        char b[500];
        snprintf(b, sizeof b, "%s", kinds[k].label);
        M[k] = build_obs(0, 0, 0, kinds[k].dh, b, kinds[k].type, OBJ_BUILD_AUTOGEN);
    }
    // 1,000 of them on a 40 x 25 grid ahead of the camera, grouped by kind as tiles place them
    for (int n = 0; n < 1000; n++) {
        const int k = n / 200, r = n % 200;
        const float x = -1000.0f + 50.0f * (float)(r % 40), z = -300.0f - 60.0f * (float)(r / 40) - 300.0f * (float)k;
        const int i = (int)(x / 100.0f) + 225, j = (int)(-z / 100.0f) + 200;
        buc[i][j].vec_ins.push_back(vec_ins_struct{M[k], {x, 0.0f, z, 15.0f * (float)n}});
    }
    ren.lite_rat_on = 0.0f;   // by day
    ren.view_xyz[0] = 0.0f;
    ren.view_xyz[1] = 60.0f;
    ren.view_xyz[2] = 0.0f;
    ren.final_psi = 0.0f;
    ren.final_the = -4.0f;
    ren.zoom_act = 1.0f;
    ren.sin_final_the = sinf(-4.0f * 0.0174533f), ren.cos_final_the = cosf(-4.0f * 0.0174533f);
    ren.sin_final_psi = 0, ren.cos_final_psi = 1;
    for (int k = 0; k < 3; k++) ren.xyz_lo_cone_sky[k] = -1e5f, ren.xyz_hi_cone_sky[k] = 1e5f;
    for (int n = 0; n < 5000; n++)
        spawn_puff(-500.0f + 0.2f * (float)n, 20.0f + (float)(n % 50), -400.0f - (float)(n % 300), 0, 5, 0, 4,
                   n % 3 ? 14 : 11, 1.0f);
    puffs0 = vec_puf;
}

void camera()
{
    BENCH_camera(0.4f, 0.5f, 0.7f, 2.0, 30000.0);
}

}  // namespace

static void BM_ThousandBuiltInsByDay(benchmark::State& state)
{
    start_once();
    for (auto _ : state) {
        camera();
        plot_cus_spec();
        glFinish();
    }
    camera();
    GLR_start();
    plot_cus_spec();
    int binds = 0;
    for (const std::string& c : GLR_stop()) binds += c.rfind("bind ", 0) == 0;
    state.counters["binds"] = (double)binds;   // one per texture at most
}
BENCHMARK(BM_ThousandBuiltInsByDay)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

static void BM_FiveThousandPuffsMovedAndDrawn(benchmark::State& state)
{
    start_once();
    for (auto _ : state) {
        state.PauseTiming();
        vec_puf = puffs0;
        camera();
        state.ResumeTiming();
        PUF_step(0.02f);
        dome_dt = 0.0f;   // the draw alone, the step done above
        plot_puffs();
    }
    state.counters["live"] = (double)vec_puf.size();
}
BENCHMARK(BM_FiveThousandPuffsMovedAndDrawn)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
