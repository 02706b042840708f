// The head-up display: its 20 elements in one overlay pass, deployed, in a banked
// approach with an ILS tuned (goals: under 60 us windowless, under 3 ms in a 1024 x 768
// window on the software renderer, run under Xvfb with LP_NUM_THREADS=0), and its world
// lines over a 10-nm window with 20 runways near the eye in one dome render there (under
// 2 ms). The windowless pass runs first, before the window opens.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

#include "bench/bench_view.h"
#include "graphics2d/draw2d.h"
#include "panel/glass/hud.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/frame.h"
#include "shell/gl_state.h"
#include "world/region.h"
#include "world/world_lists.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

namespace {

void hud_state()
{
    CON_set_defaults();
    ren.view_type_act = 1500;
    ren.FOV = 60.0f;
    ren.zoom_act = 1.0f;
    ren.hud_brt = 0.75f;
    ren.current_alpha = 1.0f;
    mnw.xy_scale = 1.0f;
    mnw.y_res_now = 768;
    set.battery = set.avionics = set.HUD_on = 1;
    HUD_restart(1.0f);
    flt_struct& f = flt[0];
    f.ENGN_bat_volt[0] = 1.0f;
    f.phi_ind[1] = 15, f.the_ind[1] = 2, f.psi_ind_mag[1] = 240.0f, f.h_ind_ft = 3000, f.vvi_ind_fpm = -700;
    f.v_ind_kts = 120.0f, f.Mach = 0.18f, f.vx = 50.0f, f.vz = 30.0f, f.AV_msc = 62.0f, f.y_agl_mtr = 300.0f;
    f.vx_acf_axis = 2.0f, f.vy_acf_axis = -3.0f, f.vz_acf_axis = -60.0f;
    nav.HSIsel = 0, nav.type[0] = 4, nav.hdef_dot[0] = 0.5f, nav.vdef_dot[0] = -0.3f;
    nav.OM_lit = nav.MM_lit = nav.IM_lit = 1;
    nav.baro_setting_HG = 29.92f, nav.radalt_bug_ft = 200.0f;
}

// the overlay's HUD step: the frames, then what they frame
void overlay_pass(benchmark::State& state)
{
    for (auto _ : state) {
        OGL_assigncolor(44, ren.hud_brt, ren.hud_brt, ren.hud_brt);
        for (int s = 0; s < VEH_PANEL_SLOTS; s++)
            if (veh[0].ins_type[s] == 553) HUD_reg_plot(s);
        for (int s = 0; s < VEH_PANEL_SLOTS; s++)
            if (veh[0].ins_type[s] >= 554 && veh[0].ins_type[s] <= 572) HUD_reg_plot(s);
        mnw.win_x = mnw.win_y = 0.0f;
        ins_size = 1.0f;
        benchmark::ClobberMemory();
    }
}

// A flat region of 200-m cells, the eye over its middle looking north, and 20 runways
// of one airport spread within 5 nm ahead, every end drawing its hoops.
void lines_world()
{
    env.planet = 0;
    env.lo_x = env.lo_z = -45000.0f;
    env.hi_x = 45000.0f;
    env.hi_z = 35000.0f;
    for (int i = 0; i < WORLD_GRID_I; i++)
        for (int j = 0; j < WORLD_GRID_J; j++) {
            planexyz[i][j][0] = -45000.0f + 200.0f * (float)i;
            planexyz[i][j][1] = 0.0f;
            planexyz[i][j][2] = 35000.0f - 200.0f * (float)j;
        }
    ren.ic_plot = 225;
    ren.jc_plot = 175;
    ren.view_xyz[0] = 0.0f, ren.view_xyz[1] = 300.0f, ren.view_xyz[2] = 0.0f;
    flt[0].dob_x = 0.0, flt[0].dob_z = 0.0, flt[0].psi = 0.0f;
    vec_apt.assign(1, vec_apt_struct{});
    vec_rwy_geo.assign(20, vec_rwy_geo_struct{});
    for (int r = 0; r < 20; r++) {
        vec_rwy_struct w{};
        snprintf(w.num_str, sizeof w.num_str, "%02d", r % 36 + 1);
        w.geo_ind = r;
        w.psi_true = 18.0f * (float)r;
        vec_apt[0].rwy.push_back(w);
        const float x = -3000.0f + 300.0f * (float)r, z = -2000.0f - 300.0f * (float)r;
        for (int k = 0; k < 5; k++) {   // five sections along 2 km
            vec_rwy_pol_struct s{};
            s.xyz[0][0] = x - 22.0f, s.xyz[1][0] = x + 22.0f;
            s.xyz[0][2] = s.xyz[1][2] = z - 500.0f * (float)k;
            vec_rwy_geo[r].vec_rwy_pol.push_back(s);
        }
    }
    apt_lcl_to_wrl[0] = 0;
    apt_lcl_max = 0;
}

}  // namespace

static void BM_HudElementsOverlayWindowless(benchmark::State& state)
{
    static const int types[20] = {553, 554, 555, 556, 557, 558, 559, 560, 561, 562,
                                  563, 564, 565, 566, 567, 568, 569, 570, 571, 572};
    veh_struct& v = veh[0];
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) v.ins_type[i] = -1;
    v.old_cus_layers = 0;
    BENCH_lay_out_instruments(types, 20, 512.0f);
    v.HUD_ctr_x = 512.0f;
    for (float& y : v.HUD_ctr_y) y = 590.0f;
    hud_state();
    overlay_pass(state);
}
BENCHMARK(BM_HudElementsOverlayWindowless)->Unit(benchmark::kMicrosecond);

static void BM_HudElementsOverlayInAWindow(benchmark::State& state)
{
    static bool started = false;
    if (!started) {
        started = true;
        BENCH_open_shipped_aircraft("hud", "General Aviation:Kestrel T360G:Kestrel T360G.acf", nullptr);
    }
    hud_state();
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    overlay_pass(state);
    glFinish();
}
BENCHMARK(BM_HudElementsOverlayInAWindow)->Unit(benchmark::kMillisecond);

static void BM_HudWorldLinesOneDomeRender(benchmark::State& state)
{
    lines_world();
    hud_state();
    BENCH_camera(0.4f, 0.5f, 0.7f, 1.0, 40000.0);
    for (auto _ : state) {
        HUD_HOOPS_plot();
        glFinish();
    }
}
BENCHMARK(BM_HudWorldLinesOneDomeRender)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
