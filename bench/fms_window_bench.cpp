// The FMS unit's page in one drawing pass in a window, as the dome render draws it each
// frame (goal: under 1 ms on llvmpipe with LP_NUM_THREADS=0). Needs a display (run
// under Xvfb).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/bench_folder.h"
#include "bench/bench_view.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/radios/fms_page.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/frame.h"
#include "shell/startup.h"
#include "world/world_lists.h"

// Starts the simulator's window, lays out one instrument of type 390, enters a single plan point
// and times repeated panel drawing passes. The start-up calls come first and the global records
// are filled after them, so the scene replaces whatever values the start-up left in those fields.
void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void BM_FmsPageDrawingPassInAWindow(benchmark::State& state)
{
    BENCH_app_folder("fms-window");
    MACIBM_init();
    MACIBM_event_proc();
    veh_struct& v = veh[0];
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) v.ins_type[i] = -1;
    v.old_cus_layers = 0;
    v.num_engines = 1;
    const int types[1] = {390};
    BENCH_lay_out_instruments(types, 1, 128.0f);
    ren.view_type_act = 1500;
    mnw.top_win = 0;
    mnw.menu_up = -1;
    // Puts the pointer far outside the window, away from the instrument.
    mnw.mx = mnw.my = -10000.0f;
    set.battery = set.avionics = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    vec_nav.assign(1, vec_nav_struct{});
    vec_nav[0].nav_name = "PARADISE VORTAC";
    nav.fms_type[0] = 3;
    snprintf(nav.fms_idstr[0], 150, "%s", "PDZ  ");
    snprintf(nav.fms_altstr[0], 6, "%s", "8000");
    // The point lies about 18 nm south-west of the aircraft position set below: 0.176 degrees of
    // latitude is 10.5 nm and 0.295 degrees of longitude here about 14.7 nm.
    nav.fms_lat[0] = 33.9197f;
    nav.fms_lon[0] = -117.5297f;
    flt[0].dob_lat = 34.0954;
    flt[0].dob_lon = -117.2349;
    FMS_progress();
    for (auto _ : state) {
        APPLICATION_update_panel();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FmsPageDrawingPassInAWindow)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
