// The legacy annunciator column and the single-value gauges, one panel of them: the
// acting pass and one drawing pass, as a frame of one dome render runs them. Goal: under
// 20 us, windowless (the GL calls go nowhere, so this is the pass's and the instruments'
// own work).
#include <benchmark/benchmark.h>

#include "panel/gauges/panel_pass.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void BM_LegacyAnnunciatorsAndSingleGauges(benchmark::State& state)
{
    static const int types[] = {368, 355, 376, 360, 360, 360, 360, 89, 378, 437, 380, 418, 419, 420, 421, 449, 476};
    veh_struct& v = veh[0];
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) v.ins_type[i] = -1;
    int slot = 0;
    for (int t : types) {
        v.ins_type[slot] = t;
        v.ins_x[slot] = 40.0f + 50.0f * (float)(slot % 16);
        v.ins_y[slot] = 100.0f + 80.0f * (float)(slot / 16);
        v.ins_size[slot] = 1.0f;
        slot++;
    }
    v.old_cus_layers = 1;
    v.num_engines = 4;
    v.Vso_kts = 110.0f;
    v.stall_warn_aoa = 14.0f;
    v.m_jettison = 2000.0f;
    v.max_press_diff = 55158.0f;
    ren.view_bmp_avail[0] = 1;
    for (int t = 470; t <= 476; t++) ren.tex_dx_tot[t] = ren.tex_dy_tot[t] = t >= 475 ? 256.0f : 512.0f;
    ren.view_type_act = 1500;
    ren.wpn_to_track = -1;
    ren.current_alpha = 1.0f;
    set.battery = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    flt[0].V_msc = 80.0f;
    flt[0].v_ind_kts = 150.0f;
    flt[0].alpha = 8.0f;
    flt[0].m_jettison = 1200.0f;
    set.cabin_alt_set_ft = 8000.0f;
    set.cabin_vvi_set_fpm = 500.0f;
    for (int k = 0; k < 16; k++) set.ann_code[k] = k < 8 ? 1 : 0x5;   // lamps lit: their quads too
    mnw.top_win = 0;
    mnw.menu_up = -1;
    mnw.prd_FM = 1.0f / 60.0f;
    mnw.mx = mnw.my = -10000.0f;
    for (auto _ : state) {
        PANEL_update_per_frame();
        APPLICATION_update_panel();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LegacyAnnunciatorsAndSingleGauges)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
