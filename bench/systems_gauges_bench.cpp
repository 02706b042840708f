// One drawing pass over the nine small flight and systems gauges (G-meter, stormscope
// with 30 strikes, radio altimeter, variometer, suction, stall lamp, baro window, AOA,
// DME window), as the dome render draws them each frame, with the acting pass alongside
// for scale. Goal: under 10 us for the drawing pass. Needs a display (run under Xvfb).
#include <benchmark/benchmark.h>

#include "bench/bench_folder.h"
#include "bench/bench_view.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/frame.h"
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
    BENCH_app_folder("systems-gauges");
    MACIBM_init();
    MACIBM_event_proc();

    veh_struct& v = veh[0];
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) v.ins_type[i] = -1;
    v.old_cus_layers = 0;
    v.num_engines = 1;
    v.Vso_kts = 50;
    v.stall_warn_aoa = 15;
    const int types[9] = {329, 332, 334, 337, 338, 339, 141, 378, 546};
    BENCH_lay_out_instruments(types, 9, 256.0f);
    ren.view_type_act = 1500;
    ren.wpn_to_track = -1;
    mnw.top_win = 0;
    mnw.menu_up = -1;
    mnw.prd_FM = 1.0f / 60;
    mnw.mx = mnw.my = -10000.0f;
    set.battery = set.avionics = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    flt[0].g_nrml = 1.3f, flt[0].y_agl_mtr = 300, flt[0].vacuum = 0.8f, flt[0].stall_warning = 1;
    flt[0].alpha = 6, flt[0].V_msc = 50, flt[0].v_ind_kts = 90, flt[0].dob_y = 300;
    nav.radalt_bug_ft = 200, nav.baro_setting_HG = 29.92f, nav.dme_dist_nm[0] = 12.3f;
    // thirty strikes within range, each caught by one acting pass
    for (int k = 0; k < 30; k++) {
        atm.strike_xyz[0][0][0] = 2000.0f * (float)k;
        atm.strike_xyz[0][0][2] = -1000.0f * (float)k;
        atm.strike_stop_time = mnw.totl_time + 0.5f;
        PANEL_update_per_frame();
        mnw.totl_time += 1.0f;
        PANEL_update_per_frame();
    }
}

static void BM_SystemsGaugesDrawingPass(benchmark::State& state)
{
    start_once();
    for (auto _ : state) {
        APPLICATION_update_panel();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SystemsGaugesDrawingPass)->Unit(benchmark::kMicrosecond);

static void BM_SystemsGaugesActingPass(benchmark::State& state)
{
    start_once();
    for (auto _ : state) {
        PANEL_update_per_frame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SystemsGaugesActingPass)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
