// The ships' render pass at night with light sprites, all four structures in view from
// 1.5 km, 1024 x 768; and the ships' frame step (steering, sea state, navaids, decks,
// wire, wakes). Goals: the render pass under 8 ms a frame on Mesa's llvmpipe, the frame
// step under 0.05 ms. Needs a display (run under Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <cmath>
#include <cstring>

#include "bench/bench_folder.h"
#include "bench/bench_view.h"
#include "render/world_frame.h"
#include "scene/scene_geo.h"
#include "scene/scene_layers.h"
#include "scene/ships.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/gl_state.h"
#include "shell/math_helpers.h"
#include "shell/startup.h"
#include "world/world_lists.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

namespace {

int compile(void (*build)())
{
    OGL_setstate(0, 1, 2, 4, 8, 10);
    OGL_setcolorINDEX(45, 1.0f);
    OGL_bind(225, 0);
    const int list = (int)glGenLists(1);
    glNewList(list, GL_COMPILE);
    build();
    glEndList();
    return list;
}

// a flat sea grid over +-40 km, so the height queries and the steering read real cells
void flat_sea()
{
    env.lo_x = env.lo_z = -40000.0f;
    env.hi_x = env.hi_z = 40000.0f;
    for (int i = 0; i <= regn_imax[0]; i++)
        for (int j = 0; j <= regn_jmax[0]; j++) {
            planexyz[i][j][0] = env.lo_x + 80000.0f * (float)i / (float)regn_imax[0];
            planexyz[i][j][1] = 0.0f;
            planexyz[i][j][2] = env.hi_z - 80000.0f * (float)j / (float)regn_jmax[0];
            landuse[i][j] = 15;
        }
}

// the four structures ahead of the camera, the aircraft over the carrier's deck
void place()
{
    const float at[6][3] = {{-250, 0, -1500}, {250, 0, -1300}, {0, 0, 0}, {400, 0, -1900}, {-500, 0, -1800}, {0, 0, 0}};
    for (int b = 0; b < 6; b++) {
        env.boat_x[b] = at[b][0], env.boat_y[b] = at[b][1], env.boat_z[b] = at[b][2];
        env.boat_psi[b] = b == 0 ? 20.0f : 300.0f;
    }
    flt[0].dob_x = -250.0 + 5.0, flt[0].dob_z = -1500.0 + 60.0;
    flt[0].V_msc = 15.0f;
}

void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    BENCH_app_folder("ships");
    MACIBM_init();
    glViewport(0, 0, 1024, 768);
    CON_set_defaults();
    CON_set_planet(0);
    ren.current_alpha = 1.0f;
    init_world_rendering(2);
    ren.DL_carr = compile(build_a_carr);
    ren.DL_frig = compile(build_a_frig);
    ren.DL_opla = compile(build_a_opla);
    ren.DL_orig = compile(build_a_orig);
    flat_sea();
    place();
    set.drawboats = 1;
    set.drawtexlites = 1;
    ren.lite_rat_on = 1.0f;
    ren.ground_is_vis = 1;
    dis_fog_avail = 1;
    atm.vis_ground = 30000.0f;
    atm.wave_amp = 1.0f;
    mnw.prd_FM = 0.02f;
    ren.view_xyz[0] = 0.0f;
    ren.view_xyz[1] = 150.0f;
    ren.view_xyz[2] = 0.0f;
    ren.final_psi = 0.0f;
    ren.final_the = -4.0f;
    ren.zoom_act = 1.0f;
    BENCH_ground_cone(atm.vis_ground);
}

void camera()
{
    BENCH_camera(0.02f, 0.02f, 0.05f, 2.0, 60000.0);
}

}  // namespace

static void BM_ShipsAtNight(benchmark::State& state)
{
    start_once();
    place();   // the start-up's region job may have placed the ships itself
    for (auto _ : state) {
        camera();
        manage_ships();
        glFinish();
    }
}
BENCHMARK(BM_ShipsAtNight)->Unit(benchmark::kMillisecond);

// The same frame's clear and finish without the pass: what the pass adds is the difference.
static void BM_ClearAndFinishOnly(benchmark::State& state)
{
    start_once();
    for (auto _ : state) {
        camera();
        glFinish();
    }
}
BENCHMARK(BM_ClearAndFinishOnly)->Unit(benchmark::kMillisecond);

static void BM_ShipFrameStep(benchmark::State& state)
{
    start_once();
    for (auto _ : state) {
        place();   // the carrier back under the aircraft each step
        env.over_carr = env.over_frig = env.over_obs = 0;
        SHIP_update_per_frame();
        benchmark::DoNotOptimize(env.boat_x[0]);
    }
    state.counters["over_carr"] = env.over_carr;
}
BENCHMARK(BM_ShipFrameStep)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
