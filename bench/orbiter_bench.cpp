// The orbiter's three entry displays (primary flight, horizontal situation, entry
// trajectory): the panel's acting pass plus one drawing pass of the three, as a frame
// runs them, on a flight 300 nm out. Goals, CPU time: under 40 us windowless and under
// 3 ms in a 1024 x 768 window on the software renderer (run under Xvfb with
// LP_NUM_THREADS=0). The windowless pass runs first, before the window opens.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>

#include "bench/bench_view.h"
#include "panel/gauges/panel_pass.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/frame.h"
#include "shell/math_helpers.h"
#include "world/world_lists.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

namespace {

// An airport with one runway heading 040, the orbiter 300 nm short of it at Mach 8.
void entry_state()
{
    CON_set_defaults();
    vec_apt.assign(1, vec_apt_struct{});
    vec_apt[0].h = 700.0f;
    vec_apt[0].rwy.assign(1, vec_rwy_struct{});
    vec_rwy_struct& r = vec_apt[0].rwy[0];
    r.lat = 34.9f, r.lon = -117.9f, r.psi_true = 40.0f, r.len = 4500.0f;
    snprintf(vec_apt[0].apt_id, sizeof vec_apt[0].apt_id, "KEDW");
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, r.lat, r.lon, 700.0);
    nav.gps_type = 1, nav.gps_use_index = 0;
    nav.gps_crnt_course_true = 80.0f;
    ren.view_type_act = 1500;
    ren.wpn_to_track = -1;
    mnw.top_win = 0;
    mnw.menu_up = -1;
    mnw.prd_FM = 1.0f / 60;
    mnw.mx = mnw.my = -10000.0f;
    flt_struct& f = flt[0];
    f.dob_x = x - 300.0 * 1852.0, f.dob_z = z, f.dob_y = 45000.0;
    f.vx = 2400.0f, f.V_msc = 2400.0f;
    f.sin_psi = 1.0f, f.cos_psi = 0.0f;
    f.alpha = 30.0f, f.g_axil = -1.2f, f.g_nrml = 1.1f, f.Qstatic = 9000.0f;
    f.v_ind_kts = 260.0f, f.vvi_ind_fpm = -9000.0f, f.h_ind_ft = 150000.0f;
}

void acting_and_drawing(benchmark::State& state)
{
    for (auto _ : state) {
        PANEL_update_per_frame();
        APPLICATION_update_panel();
        benchmark::ClobberMemory();
    }
}

}  // namespace

static void BM_OrbiterDisplaysWindowless(benchmark::State& state)
{
    veh_struct& v = veh[0];
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) v.ins_type[i] = -1;
    v.old_cus_layers = 0;
    const int types[3] = {188, 189, 190};
    BENCH_lay_out_instruments(types, 3, 128.0f);
    entry_state();
    acting_and_drawing(state);
}
BENCHMARK(BM_OrbiterDisplaysWindowless)->Unit(benchmark::kMicrosecond);

// The shipped orbiter's own art and layout, its other slots left out.
static void BM_OrbiterDisplaysInAWindow(benchmark::State& state)
{
    static bool started = false;
    if (!started) {
        started = true;
        BENCH_open_shipped_aircraft("orbiter", "Space Ships:Heron O1:Heron O1.acf", [](int type) { return type >= 188 && type <= 190; });
    }
    entry_state();
    acting_and_drawing(state);
    glFinish();
}
BENCHMARK(BM_OrbiterDisplaysInAWindow)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
