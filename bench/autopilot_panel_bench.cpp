// The autopilot row: eight engage buttons, four selectors with readouts and four drum
// displays, with twelve annunciators (eight autopilot modes and four caution lamps),
// in one drawing pass. Goal: under 15 us. Windowless: the GL calls go nowhere, so this
// is the instruments' own work.
#include <benchmark/benchmark.h>

#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void row()
{
    CON_set_defaults();
    veh_struct& v = veh[0];
    v.num_engines = 2;
    v.old_cus_layers = 0;
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) v.ins_type[i] = -1;
    const int types[28] = {245, 254, 257, 251, 260, 263, 242, 399, 290, 291, 292, 293, 286, 287, 288, 289,
                           273, 276, 277, 275, 278, 279, 272, 402, 355, 138, 361, 360};
    for (int i = 0; i < 28; i++) {
        v.ins_type[i] = types[i];
        v.ins_x[i] = 30.0f + 34.0f * (float)(i % 16);
        v.ins_y[i] = 380.0f - 30.0f * (float)(i / 16);
        v.ins_size[i] = 1.0f;
        for (int l = 1; l <= 4; l++) {
            const int t = PAN_layer_tex(l, i);
            ren.tex_dx_vis[t] = 96.0f, ren.tex_dy_vis[t] = 32.0f;
            ren.tex_dx_tot[t] = 128.0f, ren.tex_dy_tot[t] = 32.0f;
        }
    }
    set.battery = set.avionics = 1;
    flt[0].ENGN_bat_volt[0] = flt[0].ENGN_bat_volt[1] = 1.0f;
    nav.mode_hdng = 11, nav.mode_alt_ = 15, nav.mode_hnav = 19, nav.mode_vnav = 20, nav.mode_thro = 9;
    nav.hdg_hold_mag = 90, nav.alt_hold_ft_dial = 6100, nav.vvi_hold_fpm = -700, nav.asi_hold_kts_mac = 140;
    set.ann_code[0] = 1, set.ann_code[9] = 3, set.ann_code[8] = 1;
    ren.view_type_act = 1500;
    ren.wpn_to_track = -1;
    ren.current_alpha = 1.0f;
    mnw.menu_up = -1;
    mnw.prd_FM = 0.02f;
    mnw.totl_time = 10.3f;
}

static void BM_AutopilotRowDrawingPass(benchmark::State& state)
{
    row();
    PANEL_update_per_frame();
    for (auto _ : state) {
        APPLICATION_update_panel();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AutopilotRowDrawingPass)->Unit(benchmark::kMicrosecond);

static void BM_AutopilotRowActingAndDrawing(benchmark::State& state)
{
    row();
    for (auto _ : state) {
        PANEL_update_per_frame();
        APPLICATION_update_panel();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AutopilotRowActingAndDrawing)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
