// The airport pass of a dome render at night with light sprites: 300 local airports, 20
// of them in the view cone, one with four runways and 2,000 lights, 1024 x 768. Goals:
// the pass under 8 ms on Mesa's llvmpipe with LP_NUM_THREADS=2, every local airport's
// view decided in each call (counter scanned). Needs a display (run under Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

#include "bench/bench_folder.h"
#include "bench/bench_view.h"
#include "render/world_frame.h"
#include "scene/airports.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "tests/scene/airport_fixture.h"
#include "world/world_lists.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

namespace {

constexpr float LAT0 = 34.0954f, LON0 = -117.2349f;

int airport_at(float lat, float lon, int runways)
{
    const int a = AFX_airport("BNCH");
    for (int k = 0; k < runways; k++) {
        afx_rwy s;
        s.lat = lat + 0.004f * k;
        s.lon = lon;
        s.des = k % 2 ? "18" : "09L";
        s.psi = k % 2 ? 180.0f : 90.0f;
        s.len_m = 2500.0f;
        s.width_m = 45.0f;
        s.blast_ft = 197.0 + 0.0197;
        s.code = 358243;
        s.shoulder = 1;
        s.dis_left = 1;
        AFX_runway(a, s);
    }
    AFX_build(a);
    return a;
}

void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    BENCH_app_folder("airports");
    MACIBM_init();
    plot_init_lights = 0;
    glViewport(0, 0, 1024, 768);
    CON_set_defaults();
    CON_set_planet(0);
    ren.current_alpha = 1.0f;
    init_world_rendering(2);
    AFX_region();
    APT_reset_scan();
    // 20 airports ahead of the camera, 280 behind it
    const int big = airport_at(LAT0 + 0.06f, LON0, 4);
    int lights = 0;
    for (const vec_rwy_struct& r : vec_apt[big].rwy) lights += (int)vec_rwy_geo[r.geo_ind].vec_apt_lit.size();
    for (int k = 0; lights < 2000; k++, lights++) {
        const vec_rwy_struct& r = vec_apt[big].rwy[k % 4];
        const vec_rwy_pol_struct& c = vec_rwy_geo[r.geo_ind].vec_rwy_pol[k % 40];
        AFX_light(big, k % 4, 94 + 1000, c.xyz[0][0], c.xyz[0][1] + 0.5f, c.xyz[0][2]);
    }
    for (int k = 1; k < 20; k++) airport_at(LAT0 + 0.05f + 0.012f * k, LON0 + 0.012f * (float)((k % 7) - 3), 1);
    for (int k = 0; k < 280; k++) airport_at(LAT0 - 0.08f - 0.003f * (float)(k / 20), LON0 - 0.6f + 0.06f * (float)(k % 20), 1);
    msc.loc_apt_wrl = big;
    set.drawtexlites = 1;
    set.draw_apt_acf = 0;
    ren.lite_rat_on = 1.0f;
    ren.apt_lite_rat = 1.0f;
    ren.ground_is_vis = 1;
    dis_fog_avail = 1;
    atm.vis_ground = 30000.0f;
    ren.view_xyz[0] = 0.0f;
    ren.view_xyz[1] = 600.0f;
    ren.view_xyz[2] = 0.0f;
    ren.final_psi = 0.0f;
    ren.final_the = -4.0f;
    ren.zoom_act = 1.0f;
    BENCH_ground_cone(atm.vis_ground);
    APT_update_per_frame();
}

void camera()
{
    BENCH_camera(0.02f, 0.02f, 0.05f, 5.0, 60000.0);
}

}  // namespace

static void BM_AirportPassAtNight(benchmark::State& state)
{
    start_once();
    int scanned = 0, in_view = 0, batches = 0;
    for (auto _ : state) {
        camera();
        plot_airports();
        glFinish();
        scanned = APT_scanned_last_call();
        batches = APT_runway_batches();
    }
    for (int l = 0; l < APT_LCL_SLOTS; l++) in_view += apt_inrange[l];
    state.counters["scanned"] = (double)scanned;
    state.counters["in_view"] = (double)in_view;
    state.counters["runway_batches"] = (double)batches;
}
BENCHMARK(BM_AirportPassAtNight)->Unit(benchmark::kMillisecond);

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

BENCHMARK_MAIN();
