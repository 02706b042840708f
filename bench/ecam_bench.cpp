// One drawing pass of each ECAM page on the systems display (FUEL, FCON, HYD, FAIL) and
// of the rotorcraft display's readout rows, as the dome render draws them each frame,
// and the rotorcraft display's acting pass that looks for its warnings. Goals: a page
// under 15 us windowless and under 1.5 ms in a 1024 x 768 window on the software
// renderer (run under Xvfb with LP_NUM_THREADS=0); the warning rules under 1 us. The
// windowless passes run first, before the window opens.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>

#include "bench/bench_view.h"
#include "panel/gauges/panel_pass.h"
#include "panel/glass/ecam.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/frame.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

namespace {

// A twin in flight with every page's values: two tanks, both engines' flows, the flaps
// and slats moving, the right flap failed, a rotor turning.
void ecam_state(int page)
{
    CON_set_defaults();
    veh_struct& v = veh[0];
    v.num_engines = 2, v.num_tanks = 2;
    v.slatEQ = v.flapEQ = v.sbrkEQ = 1;
    v.ff_hydraulic = 1;
    v.semilen_SEG[1] = 5.0f;
    ren.view_type_act = 1500;
    ren.wpn_to_track = -1;
    mnw.top_win = 0;
    mnw.menu_up = -1;
    mnw.prd_FM = 1.0f / 60;
    mnw.mx = mnw.my = -10000.0f;
    set.battery = set.avionics = 1;
    flt_struct& f = flt[0];
    f.ENGN_bat_volt[0] = 1.0f;
    f.m_fuel[0] = 200.0f, f.m_fuel[1] = 180.0f, f.ENGN_FF_kgs[0] = f.ENGN_FF_kgs[1] = 0.008f;
    f.V_msc = f.AV_msc = 70.0f, f.m_total = 2100.0f;
    f.slat_rat = 0.5f, f.flap_rat = 0.4f, f.flap_rqst = 0.5f, f.sbrk_rat = 0.2f;
    f.FC_roll = 0.2f, f.FC_hdng = -0.1f, f.FC_ptch = 0.3f;
    f.ENGN_N1_[0] = f.ENGN_N1_[1] = 60.0f;
    f.fail_stat[27] = 6;
    f.POINT_tac_rad[1] = 30.0f, f.v_ind_kts = 100.0f, f.gear_handle = 0;
    rel.hyd_rat = 0.75f;
    nav.mode_ecam = page;
    PANEL_update_per_frame();
}

void drawing_passes(benchmark::State& state)
{
    for (auto _ : state) {
        APPLICATION_update_panel();
        benchmark::ClobberMemory();
    }
}

void lay_out(int type)
{
    veh_struct& v = veh[0];
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) v.ins_type[i] = -1;
    v.old_cus_layers = 0;
    const int types[1] = {type};
    BENCH_lay_out_instruments(types, 1, 512.0f);
}

}  // namespace

// pages 1-4 on the buttoned display; 10 + p: page p of the rotorcraft display
static void BM_EcamPageDrawingPassWindowless(benchmark::State& state)
{
    const int p = (int)state.range(0);
    lay_out(p >= 10 ? 195 : 194);
    ecam_state(p % 10);
    drawing_passes(state);
}
BENCHMARK(BM_EcamPageDrawingPassWindowless)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(10)->Arg(11)->Unit(benchmark::kMicrosecond);

static void BM_EcamWarningRules(benchmark::State& state)
{
    lay_out(195);
    ecam_state(0);
    ins_type = 195, ins_index = 0, ins_size = 1.0f;
    pan_acting = 1;
    for (auto _ : state) {
        update_ECAM_display();
        benchmark::DoNotOptimize(set.ecam_warning);
    }
}
BENCHMARK(BM_EcamWarningRules)->Unit(benchmark::kNanosecond);

// The shipped aircraft's own art and layout, its other slots left out.
static void BM_EcamPageDrawingPassInAWindow(benchmark::State& state)
{
    static bool started = false;
    if (!started) {
        started = true;
        BENCH_open_shipped_aircraft("ecam", "General Aviation:Kestrel T360G:Kestrel T360G.acf", [](int type) { return type == 194; });
    }
    ecam_state((int)state.range(0));
    drawing_passes(state);
    glFinish();
}
BENCHMARK(BM_EcamPageDrawingPassInAWindow)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
