// One legacy EFIS map (185 at its slot, 40 nm) with 200 local navaids, 100 airports and
// three other aircraft about the user's, all its symbols in one batch. Goals: the map's
// own work windowless under 60 us; one drawing pass from the default sheets, finished,
// under 3 ms of CPU time with LP_NUM_THREADS=0 (run under Xvfb); no allocation per pass
// (the allocations counter). The windowless pass runs first, before the window opens.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>

#include "bench/alloc_count.h"
#include "bench/bench_folder.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/frame.h"
#include "shell/startup.h"
#include "tests/panel/legacy/gauge_gallery.h"
#include "world/region.h"
#include "world/world_lists.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

namespace {

// The lists on a grid about the aircraft at the region's centre, the map's slot at
// (512, 384), every layer on.
void map_state()
{
    CON_set_defaults();
    CON_set_planet(0);
    env.planet = 0;
    env.lat_sou = 33.0f, env.lon_wes = -118.5f;
    set.battery = set.avionics = 1;
    set.numacf = 4;
    veh[0].num_engines = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    flt[0].V_msc = 60.0f;
    flt[0].dob_x = flt[0].dob_z = 0.0, flt[0].psi = 30.0f, flt[0].h_path = 32.0f;
    flt[0].dob_lat = 34.0, flt[0].dob_lon = -117.0;
    vec_apt.clear(), vec_nav.clear(), vec_fix.clear();
    for (int i = 0; i < 100; i++) {
        vec_apt_struct a{};
        a.apt_type = 1;
        snprintf(a.apt_id, sizeof a.apt_id, "K%03d", i);
        vec_rwy_struct r{};
        r.lat = 33.4f + 1.2f * (float)(i % 10) / 10.0f, r.lon = -117.7f + 1.4f * (float)(i / 10) / 10.0f;
        a.rwy.push_back(r);
        vec_apt.push_back(a);
        apt_lcl_to_wrl[i] = i;
    }
    for (int i = 0; i < 200; i++) {
        vec_nav_struct v{};
        v.type = i < 100 ? 3 : 2;
        v.lat = 33.4f + 1.2f * (float)(i % 14) / 14.0f, v.lon = -117.7f + 1.4f * (float)(i / 14) / 15.0f;
        snprintf(v.nav_id, sizeof v.nav_id, "N%02d", i % 100);
        vec_nav.push_back(v);
        (i < 100 ? vor_lcl_to_wrl[i] : ndb_lcl_to_wrl[i - 100]) = i;
    }
    apt_lcl_max = vor_lcl_max = ndb_lcl_max = 99;
    fix_lcl_max = -1;
    for (int p = 1; p < 4; p++) flt[p].dob_x = 900.0 * p, flt[p].dob_z = -1500.0 * p, flt[p].dob_y = 100.0 * p;
    nav = nav_struct{};
    nav.map_range_sel = 2;
    nav.EFIS_wxr = nav.EFIS_tcas = nav.EFIS_apt = nav.EFIS_fix = nav.EFIS_vor = nav.EFIS_ndb = 1;
    ins_index = 5;
    ins_type = 185;
    ins_size = 1.0f;
    mnw.win_x = 512.0f, mnw.win_y = 384.0f;
    mnw.tex_res = 3;
    mnw.mx = mnw.my = -10000.0f;
    mnw.menu_up = -1;
}

void passes(benchmark::State& state, bool finish)
{
    long long allocs = 0, passes = 0;
    for (auto _ : state) {
        pan_acting = 0;
        const long long before = allocations.load();
        OLD_update_EFIS_map();
        allocs += allocations.load() - before;
        passes++;
        if (finish) glFinish();
        benchmark::ClobberMemory();
    }
    pan_acting = 1;
    state.counters["allocations_per_pass"] = passes ? (double)allocs / (double)passes : 0.0;
}

}  // namespace

static void BM_LegacyMapDrawingPassWindowless(benchmark::State& state)
{
    for (int t = 470; t <= 476; t++) ren.tex_dx_vis[t] = ren.tex_dy_vis[t] = ren.tex_dx_tot[t] = ren.tex_dy_tot[t] = 512;
    map_state();
    passes(state, false);
}
BENCHMARK(BM_LegacyMapDrawingPassWindowless)->Unit(benchmark::kMicrosecond);

static void BM_LegacyMapDrawingPassFinished(benchmark::State& state)
{
    static bool started = false;
    if (!started) {
        started = true;
        BENCH_app_folder("legacy-map-gl");
        MACIBM_init();
        MACIBM_event_proc();
        GALLERY_load_sheets();
    }
    map_state();
    passes(state, true);
}
BENCHMARK(BM_LegacyMapDrawingPassFinished)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
