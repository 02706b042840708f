// The terrain pass of a dome render over a code-built Earth region (hills, a coast and
// a patchwork of the shipped land-use textures). Goals: the in-range mask and strip
// emission at the largest visibility (46.3 km) under 2 ms of CPU; the whole pass at the
// default visibility under 15 ms at 1024 x 768 on Mesa's llvmpipe with LP_NUM_THREADS=2.
// Needs a display (run under Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <cmath>

#include "bench/bench_folder.h"
#include "bench/bench_view.h"
#include "render/terrain.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "world/world_lists.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

namespace {

constexpr float CELL_X = 620.0f, CELL_Z = 555.0f;   // about 1/150 by 1/200 degree at 34 N

void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    BENCH_app_folder("terrain");
    MACIBM_init();
    plot_init_lights = 0;
    glViewport(0, 0, 1024, 768);
    CON_set_defaults();
    CON_set_planet(0);
    mnw.tex_res = 4;
    ren.current_alpha = 1.0f;
    init_world_rendering(2);
    env.planet = 0;
    env.lo_x = -225 * CELL_X;
    env.hi_x = 225 * CELL_X;
    env.lo_z = -200 * CELL_Z;
    env.hi_z = 200 * CELL_Z;
    const int uses[6] = {0, 1, 3, 6, 8, 82};   // grass, crops, forest, shrub, sand, city
    for (int i = 0; i < 451; i++)
        for (int j = 0; j < 401; j++) {
            const float x = env.lo_x + CELL_X * i, z = env.hi_z - CELL_Z * j;
            planexyz[i][j][0] = x;
            planexyz[i][j][2] = z;
            planexyz[i][j][1] = fmaxf(0.0f, 300.0f + 800.0f * sinf(x * 1e-4f) * cosf(z * 1.3e-4f));
            const bool sea = i < 60 + (j % 37);
            landuse[i][j] = sea ? 14 : uses[((i / 7) * 3 + (j / 5)) % 6];
        }
    flt[0].dob_lat = flt[0].dob_lon = 0.0;
    init_world_rendering(4);
    ren.wat_rgb[0] = 0.15f;
    ren.wat_rgb[1] = 0.3f;
    ren.wat_rgb[2] = 0.45f;
    dis_fog_avail = 1;
}

// The view from 600 m over the region's centre looking north, with the ground cone of a
// 60 degree view out to vis_m.
void view(float vis_m)
{
    atm.vis_ground = vis_m;
    ren.view_xyz[0] = ren.view_xyz[2] = 0.0f;
    ren.view_xyz[1] = 600.0f;
    BENCH_ground_cone(vis_m);
    const int cells = (int)(vis_m / CELL_X) + 2;
    ren.ic_plot = 225;
    ren.jc_plot = 200;
    ren.i1_plot = 225 - cells;
    ren.i2_plot = 225 + cells;
    ren.j1_plot = 200;
    ren.j2_plot = 200 + (int)(vis_m / CELL_Z) + 2;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.577, 0.577, -0.433, 0.433, 1.0, vis_m * 1.05);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(10.0f, 1, 0, 0);
    glTranslatef(0, -600.0f, 0);
}

}  // namespace

static void BM_terrain_mask_46km(benchmark::State& state)
{
    start_once();
    view(46300.0f);
    for (auto _ : state) {
        TERRAIN_set_inrange(0);
        benchmark::DoNotOptimize(ter_inrange[225][260]);
    }
}
BENCHMARK(BM_terrain_mask_46km)->Unit(benchmark::kMillisecond);

// The mask and the strips sent to the driver, without waiting for the picture.
static void BM_terrain_emit_46km(benchmark::State& state)
{
    start_once();
    view(46300.0f);
    for (auto _ : state) {
        terrain_grid_2d_3d(planexyz, 3, 0, 1);
        glFlush();
    }
    glFinish();
}
BENCHMARK(BM_terrain_emit_46km)->Unit(benchmark::kMillisecond);

static void BM_terrain_draw_1024x768_default_vis(benchmark::State& state)
{
    start_once();
    view(16093.0f);   // 10 statute miles
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        terrain_grid_2d_3d(planexyz, 3, 0, 1);
        glFinish();
    }
}
BENCHMARK(BM_terrain_draw_1024x768_default_vis)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
