// A full radio stack in one drawing pass: two flip-flop nav-coms, an ADF, a DME, the
// audio panel, the marker lamps and the transponder (goal: under 15 us). Windowless.
#include <benchmark/benchmark.h>

#include "panel/gauges/panel_pass.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

// Setup comes before the timed loop and stays out of the result; the library may call this
// function several times, and each call writes the same values again.
static void BM_RadioStackDrawingPass(benchmark::State& state)
{
    CON_set_defaults();
    veh_struct& v = veh[0];
    // -1 marks an empty slot, so only the seven filled below hold an instrument.
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) v.ins_type[i] = -1;
    const int stack[] = {224, 226, 228, 237, 211, 213, 239};
    for (int i = 0; i < 7; i++) {
        v.ins_type[i] = stack[i];
        v.ins_x[i] = 600.0f;
        // One column with y falling by 90 a slot: slot 0 at 700, slot 6 at 160.
        v.ins_y[i] = 700.0f - 90.0f * (float)i;
        v.ins_size[i] = 1.0f;
    }
    v.num_engines = 1;
    set.avionics = set.battery = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    for (int r = 0; r < 6; r++) {
        // Indices 2 and 3 get 397, the other four 10935.
        nav.Nfreq[r] = nav.NfreqSTDBY[r] = r == 2 || r == 3 ? 397 : 10935;
        nav.Cfreq[r] = nav.CfreqSTDBY[r] = 12197;
        nav.has_dme[r] = 1;
        nav.dme_dist_nm[r] = 12.3f, nav.dme_sped[r] = 121.0f, nav.dme_time[r] = 6.0f;
    }
    nav.DME_01 = 0;
    nav.DME_mode = 2;
    nav.transponder = 7700;
    set.tran_mode = 3;
    set.tran_lite = 1;
    set.tran_alpha = 0.5f;
    nav.OM_lit = nav.MM_lit = nav.IM_lit = 1;
    nav.audio_sel = 0;
    ren.view_type_act = 1500;
    mnw.menu_up = -1;
    for (auto _ : state) {
        // Without PANEL_update_per_frame the acting pass is not timed; ClobberMemory keeps the
        // compiler from dropping the pass's writes to memory.
        APPLICATION_update_panel();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RadioStackDrawingPass)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
