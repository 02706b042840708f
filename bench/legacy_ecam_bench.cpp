// The legacy ECAM display: one drawing pass of each page (the engine page of the kind with
// the flap and gear block, its gauges left out; the rotorcraft page's rows) and the
// rotorcraft page's acting pass that looks for its warnings. Goals: a page under 15 us
// windowless and under 1.5 ms in a 1024 x 768 window on the software renderer (run under
// Xvfb with LP_NUM_THREADS=0); the warning rules under 1 us. The windowless passes run
// first, before the window opens.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>

#include "aircraft/plane_load.h"
#include "bench/bench_folder.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/frame.h"
#include "shell/startup.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

namespace {

// A four-engined jet at take-off thrust with every page's values: the flaps travelling,
// the right flap failed, and a rotor turning for the rotorcraft page.
void ecam_state(int page)
{
    CON_set_defaults();
    veh_struct& v = veh[0];
    v.num_engines = page == 0 ? 0 : 4;   // the engine page's gauges are the gauges' own
    v.slatEQ = v.flapEQ = v.sbrkEQ = 1;
    v.ff_hydraulic = 1;
    v.semilen_SEG[1] = 5.0f;
    for (int p = 67; p <= 69; p++) v.gear_deploy[p] = 1.0f;
    mnw.prd_FM = 1.0f / 60;
    mnw.mx = mnw.my = -10000.0f;
    set.battery = set.avionics = 1;
    flt_struct& f = flt[0];
    f.ENGN_bat_volt[0] = 1.0f;
    f.m_fuel[0] = 9000.0f, f.m_fuel[1] = 9000.0f, f.m_fuel[2] = 4000.0f;
    for (int e = 0; e < 4; e++) f.ENGN_FF_kgs[e] = 0.9f, f.ENGN_N1_[e] = 98.0f;
    f.V_msc = f.AV_msc = 70.0f, f.m_total = 120000.0f;
    f.slat_rat = 0.5f, f.flap_rat = 0.2f, f.flap_rqst = 0.25f, f.sbrk_rat = 0.0f, f.flap_def[8] = 5.0f;
    f.FC_roll = 0.2f, f.FC_hdng = -0.1f, f.FC_ptch = 0.3f;
    f.fail_stat[27] = 6;
    f.POINT_tac_rad[1] = 30.0f, f.v_ind_kts = 100.0f, f.gear_handle = 1;
    rel.hyd_rat = 0.75f;
    nav.mode_ecam = page;
    for (int t = 470; t <= 476; t++) ren.tex_dx_tot[t] = ren.tex_dy_tot[t] = t >= 475 ? 256.0f : 512.0f;
    ren.current_alpha = 1.0f;
}

// one slot's display, as the loop sets it up
void display(int kind, int acting)
{
    ins_index = 0, ins_type = kind, ins_size = 1.0f;
    const float y0 = mnw.win_y;
    mnw.win_x = 860.0f, mnw.win_y = 300.0f;
    pan_acting = acting;
    OLD_update_ECAM_display();
    mnw.win_y = y0;
}

}  // namespace

// pages 0-4 of the Boeing kind; 10 + p: page p of the rotorcraft page's rows
static void BM_LegacyEcamPageDrawingPassWindowless(benchmark::State& state)
{
    const int p = (int)state.range(0);
    ecam_state(p % 10);
    const int kind = p >= 10 ? ECAM_duraru_OLD : ECAM_boeing;
    display(kind, 1);   // the warnings looked for, none standing
    for (auto _ : state) {
        display(kind, 0);
        benchmark::ClobberMemory();
    }
    pan_acting = 1;
}
BENCHMARK(BM_LegacyEcamPageDrawingPassWindowless)
    ->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(10)->Arg(11)->Unit(benchmark::kMicrosecond);

static void BM_LegacyEcamWarningRules(benchmark::State& state)
{
    ecam_state(0);
    for (auto _ : state) {
        display(ECAM_duraru_OLD, 1);
        benchmark::DoNotOptimize(set.ecam_warning);
    }
    pan_acting = 1;
}
BENCHMARK(BM_LegacyEcamWarningRules)->Unit(benchmark::kNanosecond);

// The shipped jet's own art and legacy panel, its display alone, in a whole drawing pass;
// the engine page as the Boeing kind's, which has a block of its own beside the gauges.
static void BM_LegacyEcamPageDrawingPassInAWindow(benchmark::State& state)
{
    static bool started = false;
    static int engines, slot;
    if (!started) {
        started = true;
        BENCH_app_folder("legacy_ecam", {"Resources", "Aircraft", "Airfoils"});
        MACIBM_init();
        MACIBM_event_proc();
        veh_struct& v = veh[0];
        snprintf(v.path, sizeof v.path, "%sAircraft:Heavy Metal:Albatross J4:Albatross J4.acf", app_path);
        load_plane(0);
        for (int i = 0; i < VEH_PANEL_SLOTS; i++)
            if (v.ins_type[i] != ECAM_eprlin) v.ins_type[i] = -1;
            else slot = i;
        ren.view_type_act = 1500;
        ren.wpn_to_track = -1;
        mnw.top_win = 0;
        mnw.menu_up = -1;
        engines = v.num_engines;
    }
    ecam_state((int)state.range(0));
    veh[0].num_engines = state.range(0) == 0 ? 0 : engines;
    veh[0].ins_type[slot] = state.range(0) == 0 ? ECAM_boeing : ECAM_eprlin;   // its flap and gear block
    PANEL_update_per_frame();
    for (auto _ : state) {
        APPLICATION_update_panel();
        benchmark::ClobberMemory();
    }
    glFinish();
}
BENCHMARK(BM_LegacyEcamPageDrawingPassInAWindow)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
