// One drawing pass over the glass cluster of the Kestrel T360G (horizon, the three tapes
// and the trend, the arc HSI and every readout and ident box, flap and gear while they
// move), as the dome render draws it each frame. Goals: under 40 us windowless, under
// 4 ms in a 1024 x 768 window on the software renderer (run under Xvfb with
// LP_NUM_THREADS=0). The windowless pass runs first, before the window opens.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>

#include "bench/bench_view.h"
#include "panel/gauges/panel_pass.h"
#include "panel/glass/glass_hsi.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/frame.h"
#include "shell/text_helpers.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

namespace {

const int glass_types[18] = {166, 170, 445, 171, 172, 175, 179, 180, 182, 586, 451, 452, 168, 176, 177, 178, 183, 184};

bool is_glass(int type)
{
    for (int t : glass_types)
        if (t == type) return true;
    return false;
}

// Every element with something to show: a banked climb at 3,000 ft, the ILS and a VOR
// tuned with DME, the flaps and gear moving, the speed rising.
void glass_state()
{
    CON_set_defaults();
    veh_struct& v = veh[0];
    v.flap_detents = 4;
    v.flap_dn[4] = 40.0f;
    v.gear_deploy[67] = v.gear_deploy[68] = v.gear_deploy[69] = 0.5f;
    ren.view_type_act = 1500;
    ren.wpn_to_track = -1;
    mnw.top_win = 0;
    mnw.menu_up = -1;
    mnw.prd_FM = 1.0f / 60;
    mnw.mx = mnw.my = -10000.0f;
    set.battery = set.avionics = 1;
    flt_struct& f = flt[0];
    f.ENGN_bat_volt[0] = 1.0f;
    f.phi_ind[1] = 15, f.the_ind[1] = 2, f.h_ind_ft = 3000, f.vvi_ind_fpm = 500, f.Mach = 0.18f;
    f.V_msc = 62.0f, f.AV_msc = 62.0f, f.vx = 50.0f, f.vz = 30.0f, f.psi_ind_mag[1] = 240.0f, f.h_path = 245.0f;
    f.flap_rat = 0.5f, f.flap_rqst = 1.0f;
    nav.type[0] = 4, nav.type[1] = 3, nav.has_dme[0] = nav.has_dme[1] = 1, nav.dme_dist_nm[0] = 12.3f;
    nav.EFIS_1_sel = 2, nav.EFIS_2_sel = 0, nav.radalt_bug_ft = 200, nav.baro_setting_HG = 29.92f;
    snprintf(nav.nav_id[0], sizeof nav.nav_id[0], "ISBD");
    snprintf(nav.nav_id[4], sizeof nav.nav_id[4], "KSBD");
    nav.dme_dist_nm[4] = 30.0f;
    // the trend builds on a rising speed and the indicators' timers start in the acting pass
    for (int k = 0; k < 60; k++) {
        f.v_ind_kts = 100.0f + 0.1f * (float)k;
        PANEL_update_per_frame();
    }
}

void drawing_passes(benchmark::State& state)
{
    for (auto _ : state) {
        APPLICATION_update_panel();
        benchmark::ClobberMemory();
    }
}

}  // namespace

static void BM_GlassClusterDrawingPassWindowless(benchmark::State& state)
{
    veh_struct& v = veh[0];
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) v.ins_type[i] = -1;
    v.old_cus_layers = 0;
    v.num_engines = 2;
    BENCH_lay_out_instruments(glass_types, 18, 512.0f);
    glass_state();
    drawing_passes(state);
}
BENCHMARK(BM_GlassClusterDrawingPassWindowless)->Unit(benchmark::kMicrosecond);

// The shipped aircraft's own art and layout, its other slots left out.
static void BM_GlassClusterDrawingPassInAWindow(benchmark::State& state)
{
    static bool started = false;
    if (!started) {
        started = true;
        BENCH_open_shipped_aircraft("glass-panel", "General Aviation:Kestrel T360G:Kestrel T360G.acf", is_glass);
    }
    glass_state();
    drawing_passes(state);
    glFinish();
}
BENCHMARK(BM_GlassClusterDrawingPassInAWindow)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
