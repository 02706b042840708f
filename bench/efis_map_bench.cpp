// One drawing pass of a moving map at its start range (40 nm, track up) with full local
// lists (300 airports, 300 VORs, 300 NDBs, 1,200 fixes spread over the 2 x 3 degree
// region) and nine other aircraft about the user's, as the dome render draws it each
// frame, and one symbol rejected outside the window. Goals: the pass under 250 us
// windowless and under 3 ms in a 1024 x 768 window on the software renderer (the Kestrel
// T360G's own map and art, run under Xvfb with LP_NUM_THREADS=0), a rejected symbol under
// 50 ns. The windowless pass runs first, before the window opens.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <string>

#include "bench/bench_view.h"
#include "bench/map_lists.h"
#include "panel/gauges/ins_specs.h"
#include "panel/gauges/panel_pass.h"
#include "panel/glass/map_symbols.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

namespace {

// Every list full, its objects on a grid over the region, the aircraft at the region's
// centre, nine aircraft about it.
void map_state()
{
    BENCH_map_start();
    ren.view_type_act = 1500;
    ren.wpn_to_track = -1;
    mnw.top_win = 0;
    set.numacf = 10;
    flt[0].h_path = 30.0f;
    BENCH_map_lists(300, {33.0f, -118.5f, 2.0f, 3.0f, 17, 18}, 600, {33.0f, -118.5f, 2.0f, 3.0f, 23, 27}, 1200,
                    {33.0f, -118.5f, 2.0f, 3.0f, 33, 37});
    for (int p = 1; p < 10; p++) flt[p].dob_x = 500.0f * (float)p, flt[p].dob_z = -800.0f * (float)p;
    nav.map_mode = 2, nav.map_range_sel = 2;
    nav.EFIS_wxr = nav.EFIS_tcas = nav.EFIS_apt = nav.EFIS_fix = nav.EFIS_vor = nav.EFIS_ndb = 1;
    cus_dat_1[185] = 0, cus_dat_2[185] = -110;
    PANEL_update_per_frame();
}

}  // namespace

static void BM_MovingMapDrawingPassWindowless(benchmark::State& state)
{
    veh_struct& v = veh[0];
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) v.ins_type[i] = -1;
    v.old_cus_layers = 0;
    v.num_engines = 2;
    const int types[1] = {185};
    BENCH_lay_out_instruments(types, 1, 512.0f);
    for (int L = 1; L <= 4; L++) {   // the large map's layers: three 330-px windows, the 512 sheet
        const int tex = 7942 + 300 * (L - 1);
        const float w[4] = {990, 1024, 512, 96}, h[4] = {330, 512, 512, 24};
        ren.tex_dx_vis[tex] = w[L - 1], ren.tex_dy_vis[tex] = h[L - 1];
        ren.tex_dx_tot[tex] = 1024, ren.tex_dy_tot[tex] = L == 1 ? 512 : 512;
    }
    map_state();
    for (auto _ : state) {
        APPLICATION_update_panel();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MovingMapDrawingPassWindowless)->Unit(benchmark::kMicrosecond);

// The shipped aircraft's map with its art, its other slots left out.
static void BM_MovingMapDrawingPassInAWindow(benchmark::State& state)
{
    static bool started = false;
    if (!started) {
        started = true;
        BENCH_open_shipped_aircraft("efis-map", "General Aviation:Kestrel T360G:Kestrel T360G.acf", [](int type) { return type == 371; });
    }
    map_state();
    cus_dat_1[371] = 0, cus_dat_2[371] = -80;
    for (auto _ : state) {
        APPLICATION_update_panel();
        benchmark::ClobberMemory();
    }
    glFinish();
}
BENCHMARK(BM_MovingMapDrawingPassInAWindow)->Unit(benchmark::kMillisecond);

static void BM_RejectedSymbol(benchmark::State& state)
{
    pan_acting = 0;
    ins_type = 185;
    float dx = 100000.0f;
    for (auto _ : state) {
        HS_plot_ico(MAP_FIX, 0, dx, 0.0f, -165, -55, 165, 275, 20, 0.0074f, 30.0f);
        benchmark::DoNotOptimize(dx);
    }
    pan_acting = 1;
}
BENCHMARK(BM_RejectedSymbol);

BENCHMARK_MAIN();
