// The legacy small gauges on one panel, windowless (the GL calls go nowhere): every engine
// readout, square gauge, stormscope, radio altimeter, variometer, clock, fuel gauge and
// thermometer through the acting pass and one drawing pass. Goal: under 40 us of CPU time.
#include <benchmark/benchmark.h>

#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "tests/panel/legacy/gauge_gallery.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void BM_SmallGaugesBothPasses(benchmark::State& state)
{
    CON_set_defaults();
    GALLERY_aircraft();
    const int types[] = {324, 325, 326, 327, 328, 412, 404, 405, 406, 407, 408, 409, 410, 465, 332, 334, 335,
                         336, 337, 397, 343, 344, 345, 346, 347, 348, 349, 350, 351, 352, 353};
    veh_struct& v = veh[0];
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) v.ins_type[i] = -1;
    int i = 0;
    for (int t : types) {
        v.ins_type[i] = t, v.ins_x[i] = 60.0f + 110.0f * (float)(i % 9), v.ins_y[i] = 60.0f + 110.0f * (float)(i / 9);
        v.ins_size[i++] = 1.0f;
    }
    v.old_cus_layers = 1;
    v.num_engines = 4;
    v.num_tanks = 2;
    set.battery = set.avionics = set.tot_ener_audio = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    flt[0].y_agl_mtr = 150.0f;
    nav.radalt_bug_ft = 200.0f;
    // a full stormscope: a strike in view every other frame of the warm-up
    for (int k = 0; k < 60; k++) {
        atm.strike_xyz[0][0][0] = 1000.0f * (float)k;
        atm.strike_stop_time = k % 2 ? 0.0f : mnw.totl_time + 1.0f;
        PANEL_update_per_frame();
    }
    ren.view_type_act = 1500;
    ren.wpn_to_track = -1;
    ren.current_alpha = 1.0f;
    mnw.menu_up = -1;
    mnw.top_win = 0;
    mnw.prd_FM = 0.02f;
    mnw.mx = mnw.my = -10000.0f;
    for (auto _ : state) {
        PANEL_update_per_frame();
        APPLICATION_update_panel();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SmallGaugesBothPasses)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
