// The engine gauges: one round dial drawing its generated scale (ticks, numbers, arcs
// and needle), and a twin's panel of twelve engine gauges through both panel passes.
// Goals: under 8 us and under 60 us. Windowless: the GL calls go nowhere, so this is
// the instruments' own work.
#include <benchmark/benchmark.h>

#include "panel/gauges/eng_gauges.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void twin()
{
    CON_set_defaults();
    veh_struct& v = veh[0];
    v.num_engines = 2;
    v.engn_type[0] = v.engn_type[1] = 0;
    v.old_cus_layers = 0;
    v.RSC_redline_ENGN = v.RSC_redline_PROP = 2700.0f * con.rpmtorsc;
    v.RSC_mingreen_ENGN = v.RSC_mingreen_PROP = 2100.0f * con.rpmtorsc;
    v.RSC_maxgreen_ENGN = v.RSC_maxgreen_PROP = 2700.0f * con.rpmtorsc;
    v.MP_max = 29.0f;
    v.SFC[0] = v.SFC[1] = 1e-7f;
    v.power_max = 150000.0f;
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) v.ins_type[i] = -1;
    const int types[12] = {461, 461, 301, 301, 296, 296, 299, 299, 326, 326, 327, 327};
    for (int i = 0; i < 12; i++) {
        v.ins_type[i] = types[i];
        v.ins_x[i] = 60.0f + 100.0f * (float)(i % 6);
        v.ins_y[i] = 100.0f + 100.0f * (float)(i / 6);
        v.ins_size[i] = 1.0f;
        for (int l = 1; l <= 4; l++) {
            const int t = PAN_layer_tex(l, i);
            ren.tex_dx_vis[t] = ren.tex_dy_vis[t] = 96.0f;
            ren.tex_dx_tot[t] = ren.tex_dy_tot[t] = 128.0f;
        }
    }
    flt[0].ENGN_tacrad[0] = flt[0].ENGN_tacrad[1] = 2400.0f * con.rpmtorsc;
    set.battery = 1;
    flt[0].ENGN_bat_volt[0] = flt[0].ENGN_bat_volt[1] = 1.0f;
    ren.view_type_act = 1500;
    ren.wpn_to_track = -1;
    ren.current_alpha = 1.0f;
    mnw.menu_up = -1;
    mnw.prd_FM = 0.02f;
}

static void BM_EngineDialWithItsScale(benchmark::State& state)
{
    twin();
    ins_index = 0;
    ins_type = 461;
    ins_size = 1.0f;
    mnw.win_x = mnw.win_y = 200.0f;
    pan_acting = 0;
    for (auto _ : state) {
        update_eng_asi(0);
        benchmark::ClobberMemory();
    }
    pan_acting = 1;
}
BENCHMARK(BM_EngineDialWithItsScale)->Unit(benchmark::kMicrosecond);

static void BM_TwelveGaugeEnginePanel(benchmark::State& state)
{
    twin();
    for (auto _ : state) {
        PANEL_update_per_frame();
        APPLICATION_update_panel();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TwelveGaugeEnginePanel)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
