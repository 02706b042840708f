// The legacy GPS, DME and transponder heads of the Albatross J4 alone on its legacy panel:
// the acting pass and one drawing pass, as a frame of one dome render runs them. Goal:
// under 20 us, windowless (the GL calls go nowhere, so this is the heads' own work).
#include <benchmark/benchmark.h>

#include "panel/gauges/panel_pass.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "world/world_lists.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void BM_LegacyNavAidsActingAndDrawing(benchmark::State& state)
{
    CON_set_defaults();
    veh_struct& v = veh[0];
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) v.ins_type[i] = -1;
    const int heads[3] = {232, 454, 241};
    const float x[3] = {530, 560, 665}, y[3] = {105, 540, 105};
    for (int i = 0; i < 3; i++) v.ins_type[i] = heads[i], v.ins_x[i] = x[i], v.ins_y[i] = y[i], v.ins_size[i] = 1.0f;
    v.old_cus_layers = 1;
    ren.view_bmp_avail[0] = 1;
    for (int t = 470; t <= 476; t++) ren.tex_dx_tot[t] = ren.tex_dy_tot[t] = t >= 475 ? 256.0f : 512.0f;
    v.num_engines = 1;
    set.battery = set.avionics = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    flt[0].V_msc = 120.0f;
    vec_apt_struct a{};
    snprintf(a.apt_id, sizeof a.apt_id, "KSBD");
    a.apt_name = "San Bernardino Intl";
    vec_apt.assign(1, a);
    nav.gps_type = 1, nav.gps_use_index = nav.gps_apt_index = 0;
    nav.gps_crnt_course_true = 40.0f, nav.dme_dist_nm[4] = 12.3f, nav.hdef_dot[4] = 0.4f;
    nav.has_dme[0] = 1;
    nav.dme_dist_nm[0] = 13.7f, nav.dme_sped[0] = 230.0f, nav.dme_time[0] = 4.0f;
    nav.Nfreq[5] = 11220;
    nav.DME_01 = 0, nav.DME_mode = 2;
    nav.transponder = 4521;
    set.tran_mode = 3, set.tran_lite = 1, set.tran_alpha = 0.5f;
    ren.view_type_act = 1500;
    mnw.top_win = 0;
    mnw.menu_up = -1;
    mnw.prd_FM = 1.0f / 60.0f;
    mnw.mx = mnw.my = -10000.0f;
    for (auto _ : state) {
        PANEL_update_per_frame();
        APPLICATION_update_panel();
        benchmark::ClobberMemory();
    }
    vec_apt.clear();
}
BENCHMARK(BM_LegacyNavAidsActingAndDrawing)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
