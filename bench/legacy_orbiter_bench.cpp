// The legacy panel's three orbiter displays (primary, horizontal situation, entry
// trajectory) on a fixture panel of their own: the acting pass plus one drawing pass, as a
// frame of one dome render runs them, on a flight 300 nm out. Goal: under 60 us
// windowless (the GL calls go nowhere, so this is the pass's and the displays' own work).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "panel/gauges/panel_pass.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/math_helpers.h"
#include "world/world_lists.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void BM_LegacyOrbiterDisplays(benchmark::State& state)
{
    CON_set_defaults();
    veh_struct& v = veh[0];
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) v.ins_type[i] = -1;
    const int types[3] = {188, 189, 190};
    for (int k = 0; k < 3; k++) {
        v.ins_type[k] = types[k];
        v.ins_x[k] = 130.0f + 260.0f * (float)k;
        v.ins_y[k] = 420.0f;
        v.ins_size[k] = 1.0f;
    }
    v.old_cus_layers = 1;
    for (int t = 470; t <= 476; t++) ren.tex_dx_tot[t] = ren.tex_dy_tot[t] = t >= 475 ? 256.0f : 512.0f;
    // an airport of nine runways, the seventh heading 234, the orbiter 300 nm out at Mach 8
    vec_apt.assign(1, vec_apt_struct{});
    vec_apt[0].h = 700.0f;
    snprintf(vec_apt[0].apt_id, sizeof vec_apt[0].apt_id, "KEDW");
    vec_apt[0].rwy.assign(9, vec_rwy_struct{});
    for (vec_rwy_struct& r : vec_apt[0].rwy) r.lat = 34.9f, r.lon = -117.9f, r.psi_true = 234.0f, r.len = 4500.0f;
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, 34.9, -117.9, 700.0);
    nav.gps_type = 1, nav.gps_use_index = 0;
    nav.gps_crnt_course_true = 80.0f;
    set.battery = set.avionics = 1;
    flt_struct& f = flt[0];
    f.ENGN_bat_volt[0] = 1.0f;
    f.dob_x = x - 300.0 * 1852.0, f.dob_z = z, f.dob_y = 45000.0;
    f.vx = 2400.0f, f.V_msc = 2400.0f;
    f.sin_psi = 1.0f, f.cos_psi = 0.0f;
    f.alpha = 30.0f, f.g_axil = -1.2f, f.g_nrml = 1.1f, f.Qstatic = 9000.0f, f.Mach = 8.0f;
    f.v_ind_kts = 260.0f, f.vvi_ind_fpm = -9000.0f, f.h_ind_ft = 150000.0f;
    ren.view_type_act = 1500;
    ren.wpn_to_track = -1;
    ren.current_alpha = 1.0f;
    ren.view_bmp_avail[0] = 1;
    mnw.top_win = 0;
    mnw.menu_up = -1;
    mnw.prd_FM = 1.0f / 60.0f;
    mnw.miss_time = 100.0f;
    mnw.mx = mnw.my = -10000.0f;
    for (auto _ : state) {
        PANEL_update_per_frame();
        APPLICATION_update_panel();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LegacyOrbiterDisplays)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
