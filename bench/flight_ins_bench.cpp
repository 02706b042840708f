// One drawing pass over the six-pack's five flight instruments and 20 switches, as the
// dome render draws them each frame, with the acting pass once alongside for scale.
// Goal: under 15 us for the drawing pass. Needs a display (run under Xvfb).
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
    BENCH_app_folder("flight-ins");
    MACIBM_init();
    MACIBM_event_proc();

    veh_struct& v = veh[0];
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) v.ins_type[i] = -1;
    v.old_cus_layers = 0;
    v.num_engines = 1;
    v.gear_retract = 1;
    v.gear_deploy[67] = v.gear_deploy[68] = 1.0f;
    const int types[25] = {520, 94, 101, 109, 122,                        // flight instruments
                           29, 30, 31, 33, 1, 456, 387, 388, 436, 3,      // toggles
                           5, 24, 28, 393, 34, 20, 22, 23, 439, 476};     // selectors, gear, knobs
    BENCH_lay_out_instruments(types, 25, 512.0f);
    ren.view_type_act = 1500;
    ren.wpn_to_track = -1;
    mnw.top_win = 0;
    mnw.menu_up = -1;
    mnw.prd_FM = 1.0f / 60;
    mnw.mx = mnw.my = -10000.0f;
    set.battery = set.avionics = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    flt[0].phi_ind[0] = -20, flt[0].the_ind[0] = 5, flt[0].h_ind_ft = 3450, flt[0].vvi_ind_fpm = 500;
}

static void BM_FlightInstrumentsAndSwitchesDrawingPass(benchmark::State& state)
{
    start_once();
    for (auto _ : state) {
        APPLICATION_update_panel();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FlightInstrumentsAndSwitchesDrawingPass)->Unit(benchmark::kMicrosecond);

static void BM_FlightInstrumentsAndSwitchesActingPass(benchmark::State& state)
{
    start_once();
    for (auto _ : state) {
        PANEL_update_per_frame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FlightInstrumentsAndSwitchesActingPass)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
