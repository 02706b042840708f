// The cloud field's costs: a new field (cloud_reset_geo) at the default settings and at
// 9.99 x 9.99, one lighting slice of a type-3 layer, without and with the ground
// shadows' paint, and one draw of a broken layer seen from under it toward the horizon,
// every puff and bounded, to the rasteriser's end. Goals: a new field under 0.3 s by
// default and under 3 s at 9.99 x 9.99; a slice under 0.5 ms; the bounded draw in less
// time than every puff's. Needs a display (the shadow textures and their paint).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "bench/bench_folder.h"
#include "render/cloud_draw.h"
#include "render/clouds.h"
#include "render/world_layers.h"
#include "render/world_frame.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/startup.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    BENCH_app_folder("clouds");
    MACIBM_init();
    CON_set_defaults();
    CON_set_planet(0);
    atm.cld_type[0] = 3;
    atm.base_h_MSL[0] = 1500.0f;
    atm.tops_h_MSL[0] = 2100.0f;
    for (int c = 0; c < 3; c++) ren.cld_lgt[c] = 1.0f, ren.cld_drk[c] = 0.5f;
    ren.sin_azi_any = 0.3f, ren.cos_azi_any = 0.954f, ren.sin_dec_any = -0.2f, ren.cos_dec_any = 0.98f;
    ren.current_alpha = 1.0f;
    cloud_init_once();
}

static void BM_cloud_reset_geo(benchmark::State& state)
{
    start_once();
    ren.sel_cld_num_rat = ren.sel_cld_rad_rat = (float)state.range(0) / 100.0f;
    for (auto _ : state) cloud_reset_geo();
    int n = 0;
    for (auto& c : puff_buck)
        for (auto& b : c) n += b.puff_number;
    state.counters["puffs"] = n;
}
BENCHMARK(BM_cloud_reset_geo)->Arg(100)->Arg(999)->Unit(benchmark::kMillisecond);

// One slice of the 100-stage cycle; with range 1 the shadow image is painted too.
static void BM_cloud_lighting_slice(benchmark::State& state)
{
    start_once();
    ren.sel_cld_num_rat = ren.sel_cld_rad_rat = 1.0f;
    cloud_reset_geo();
    ren.shadow_build_tex = state.range(0) ? 421 : 0;
    ren.shadow_final_tex = state.range(0) ? 422 : 0;
    ren.shadow_alpha = 0.8f;
    cloud_reset_colors(1, 1);
    for (auto _ : state) {
        cloud_reset_colors(1, 0);
        if (state.range(0)) glFinish();
    }
}
BENCHMARK(BM_cloud_lighting_slice)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A broken layer 1,500 to 2,100 m from 300 m, looking north at the horizon through a
// 90-degree view: range 1 bounded, 0 every puff.
static void BM_cloud_plot_broken(benchmark::State& state)
{
    start_once();
    atm.cld_type[0] = 4;
    ren.sel_cld_num_rat = ren.sel_cld_rad_rat = 1.0f;
    cloud_reset_geo();
    cloud_reset_colors(1, 1);
    atm.vis_sky = 40000.0f;
    ren.view_xyz[0] = ren.view_xyz[2] = 0.0f;
    ren.view_xyz[1] = ren.view_ele = 300.0f;
    ren.final_psi = ren.final_the = 0.0f;
    ren.view_oct = 1;
    for (int c = 0; c < 3; c++)
        ren.xyz_lo_cone_sky[c] = ren.view_xyz[c] - 40000.0f, ren.xyz_hi_cone_sky[c] = ren.view_xyz[c] + 40000.0f;
    glViewport(0, 0, 1024, 768);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1.0, 1.0, -0.75, 0.75, 1.0, 100000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(-ren.view_xyz[0], -ren.view_xyz[1], -ren.view_xyz[2]);
    cld_bounded = (int)state.range(0);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        cloud_plot(0);
        glFinish();
    }
    cld_bounded = 1;
    atm.cld_type[0] = 3;
}
BENCHMARK(BM_cloud_plot_broken)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
