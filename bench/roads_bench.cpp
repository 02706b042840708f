// The linear features and the road traffic at night: 30 x 30 cells of 500 m in range,
// each with a road through it, 3,000 highway cars on them, seen from 300 m over the
// middle at 1024 x 768 on Mesa's llvmpipe (LP_NUM_THREADS=2 unless set). Times
// plot_vectors1 (roads, the cars' step and collection) and plot_cars (bodies within a
// mile, every car's lights) with the picture finished, the lights as halos (1) and as
// points (0), and counts the allocations of each frame after the first. Goals: each
// layer under 8 ms a frame; no allocation in a steady scene. Needs a display (Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <time.h>
#include <cmath>
#include <cstdlib>

#include "bench/alloc_count.h"
#include "bench/bench_folder.h"
#include "bench/bench_view.h"
#include "render/terrain.h"
#include "render/world_frame.h"
#include "render/world_init.h"
#include "scene/cars.h"
#include "scene/scene_geo.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/gl_state.h"
#include "shell/startup.h"
#include "world/world_lists.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

namespace {

constexpr float CELL = 500.0f;
constexpr int I0 = 210, J0 = 185, CELLS = 30, CARS = 3000;

double now_s()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + 1e-9 * (double)t.tv_nsec;
}

// Each cell's road runs north through it, 125 m a segment, a car on every segment; the
// first cells get one more segment so that the cars come to 3,000.
void build_cells()
{
    env.planet = 0;
    env.lo_x = -CELL * 225, env.hi_x = CELL * 225, env.lo_z = -CELL * 200, env.hi_z = CELL * 200;
    for (int i = 0; i < WORLD_GRID_I; i++)
        for (int j = 0; j < WORLD_GRID_J; j++) {
            planexyz[i][j][0] = CELL * (float)(i - 225);
            planexyz[i][j][1] = 0.0f;
            planexyz[i][j][2] = -CELL * (float)(j - 200);
            ter_inrange[i][j] = 0;
        }
    const int extra = CARS - 3 * CELLS * CELLS;
    const float dirs[4] = {1.1f, -1.1f, 0.9f, -0.9f};
    for (int a = 0; a < CELLS; a++)
        for (int b = 0; b < CELLS; b++) {
            const int i = I0 + a, j = J0 + b;
            ter_inrange[i][j] = 1;
            buc_struct& c = buc[i][j];
            const int segs = (a * CELLS + b) < extra ? 4 : 3;
            const float x = planexyz[i][j][0] + 250.0f, z0 = planexyz[i][j][2];
            for (int k = 0; k <= segs; k++) {
                vec_lin_struct r{};
                r.data[0] = x - 18.0f, r.data[2] = z0 - 125.0f * (float)k;
                r.data[3] = x + 18.0f, r.data[5] = r.data[2];
                r.data[7] = 125.0f / 72.0f;
                r.data[8] = k == segs ? -999.0f : 1.0f;
                r.data[10] = 1.0f;
                c.vec_roads.push_back(r);
            }
            for (int k = 0; k < segs; k++) c.vec_hwy_car.push_back({k, 0.5f, dirs[(a + b + k) % 4]});
        }
    ren.i1_plot = I0, ren.i2_plot = I0 + CELLS - 1;
    ren.j1_plot = J0, ren.j2_plot = J0 + CELLS - 1;
}

void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    setenv("LP_NUM_THREADS", "2", 0);
    BENCH_app_folder("roads");
    MACIBM_init();
    glViewport(0, 0, 1024, 768);
    CON_set_defaults();
    CON_set_planet(0);
    mnw.tex_res = 4;
    ren.current_alpha = 1.0f;
    init_world_rendering(2);
    int32_t* lists[12] = {&ren.DL_vett0, &ren.DL_vett1, &ren.DL_vett2, &ren.DL_vett3, &ren.DL_vett4, &ren.DL_vett5,
                          &ren.DL_vett6, &ren.DL_vett7, &ren.DL_cop, &ren.DL_fire, &ren.DL_tractor, &ren.DL_boat};
    for (int m = 0; m < 12; m++) {
        *lists[m] = (int)glGenLists(1);
        glNewList((GLuint)*lists[m], GL_COMPILE);
        init_a_car_geo(m);
        glEndList();
    }
    build_cells();
    set.drawvectors = set.drawcars = 1;
    set.drawtlines = 0;
    ren.lite_rat_on = 1.0f;
    ren.shadow_final_tex = 0;
    flt[0].i = flt[0].j = 0;
    scn.sqr_max_dis_moving = 46300.0f * 46300.0f;
    scn.sqr_max_dis_parked = 1852.0f * 1852.0f;
    mnw.prd_FM = dome_dt = 0.02f;
    ren.view_xyz[0] = planexyz[I0 + CELLS / 2][J0][0];
    ren.view_xyz[1] = 300.0f;
    ren.view_xyz[2] = planexyz[I0][J0 + CELLS / 2][2];
    ren.final_psi = 0.0f;
    ren.final_the = -10.0f;
    ren.zoom_act = 1.0f;
}

void camera()
{
    BENCH_camera(0.02f, 0.02f, 0.05f, 2.0, 60000.0);
}

}  // namespace

static void BM_RoadsAndTrafficAtNight(benchmark::State& state)
{
    start_once();
    set.drawtexlites = (int)state.range(0);
    double vectors_s = 0, cars_s = 0;
    long long allocs = 0;
    int frames = 0;
    for (auto _ : state) {
        camera();
        ren.car_size = 0;
        mnw.puff20 = 1;
        glFinish();
        const long long a0 = allocations.load();
        const double t0 = now_s();
        plot_vectors1();
        glFinish();
        const double t1 = now_s();
        plot_cars();
        glFinish();
        const double t2 = now_s();
        if (frames++ > 0) allocs += allocations.load() - a0;
        vectors_s += t1 - t0;
        cars_s += t2 - t1;
    }
    state.counters["vectors1_ms"] = 1e3 * vectors_s / frames;
    state.counters["cars_ms"] = 1e3 * cars_s / frames;
    state.counters["cars"] = ren.car_size;
    state.counters["allocs_after_first"] = (double)allocs;
}
BENCHMARK(BM_RoadsAndTrafficAtNight)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
