// The moving scales and the lever quadrant per frame: a six-drum counter, a clear tape
// of 200 ticks with labels, and a quadrant of twin throttles, propeller, mixture, heat
// and cowl levers, speed brakes and flaps through the acting pass and one drawing pass.
// Goals: under 2, 10 and 5 us. Windowless: the GL calls go nowhere, the code is timed.
#include <benchmark/benchmark.h>

#include "panel/gauges/ins_specs.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/gauges/tapes.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void slot_art(int slot)
{
    for (int l = 1; l <= 4; l++) {
        const int t = PAN_layer_tex(l, slot);
        ren.tex_dx_vis[t] = 96, ren.tex_dy_vis[t] = 168;
        ren.tex_dx_tot[t] = 128, ren.tex_dy_tot[t] = 256;
    }
}

static void BM_SixDrumCounter(benchmark::State& state)
{
    CON_set_defaults();
    ins_index = 3, ins_type = 354, ins_size = 1.0f;
    slot_art(3);
    pan_acting = 0;
    float v = 123456.7f;
    for (auto _ : state) {
        plot_solid_0_10_vert(0, 0, v, 6, 0, 1, 1);
        v += 0.1f;
        benchmark::ClobberMemory();
    }
    pan_acting = 1;
}
BENCHMARK(BM_SixDrumCounter);

static void BM_ClearTape200Ticks(benchmark::State& state)
{
    CON_set_defaults();
    ins_index = 3, ins_type = 188, ins_size = 1.0f;
    slot_art(3);
    pan_acting = 0;
    float v = 5000.0f;
    for (auto _ : state) {
        // 1 unit a pixel and a tick a unit over +-(88 + 12): 200 ticks, a label every 10
        plot_clear_tape(-13, 8, 0, 88, v, 6, 1, 10, 10, 1, 2);
        v += 0.1f;
        benchmark::ClobberMemory();
    }
    pan_acting = 1;
}
BENCHMARK(BM_ClearTape200Ticks)->Unit(benchmark::kMicrosecond);

static void BM_LeverQuadrant(benchmark::State& state)
{
    CON_set_defaults();
    veh_struct& v = veh[0];
    v.num_engines = 2;
    v.engn_type[0] = v.engn_type[1] = 1;
    v.old_cus_layers = 0;
    v.flap_detents = 3;
    v.flap_dn[1] = 10, v.flap_dn[2] = 20, v.flap_dn[3] = 40;
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) v.ins_type[i] = -1;
    const int types[] = {48, 48, 50, 50, 52, 52, 54, 54, 55, 55, 56, 62};
    int n = 0;
    for (int t : types) {
        v.ins_type[n] = t;
        v.ins_x[n] = 500.0f + 30.0f * (float)n;
        v.ins_y[n] = 60.0f;
        v.ins_size[n] = 1.0f;
        cus_dat_1[t] = -36, cus_dat_2[t] = 36;
        slot_art(n++);
    }
    set.thro_x_ctr = 515, set.prop_x_ctr = 575, set.mixt_x_ctr = 635, set.heat_x_ctr = 695, set.cowl_x_ctr = 755;
    ren.view_type_act = 1500;
    ren.wpn_to_track = -1;
    mnw.menu_up = -1;
    mnw.prd_FM = 0.02f;
    mnw.mx = 620.0f, mnw.my = 70.0f;   // held on the mixture pair
    mnw.now_dragging = 1;
    for (auto _ : state) {
        PANEL_update_per_frame();
        APPLICATION_update_panel();
        benchmark::ClobberMemory();
    }
    mnw.now_dragging = 0;
}
BENCHMARK(BM_LeverQuadrant)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
