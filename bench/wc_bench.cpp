// The airfoil editor: one click on a field, with the regeneration of the 721-row tables
// and the redraw of the screen it brings (goal: under 5 ms), and the batch re-save over
// 200 airfoils of version 650 (goal: under 10 s). Needs a display (Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "aircraft/airfoil.h"
#include "apps/wingcaster/wc_commands.h"
#include "apps/wingcaster/wc_files.h"
#include "apps/wingcaster/wc_screen.h"
#include "bench/bench_folder.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/draw2d.h"
#include "shell/HL_TYPES.h"
#include "shell/window.h"

#ifndef GL_RASTERIZER_DISCARD
#define GL_RASTERIZER_DISCARD 0x8C89
#endif

// The bench's own callbacks: the editor's frame, nothing else.
void APPLICATION_update() { WC_frame(); }
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static std::string root;

static void start_once()
{
    if (!root.empty()) return;
    root = BENCH_app_folder("wc-bench", {"Resources", "Airfoils"});
    std::filesystem::create_directories(root + "/app/Aircraft");
    WC_start_up();
    MACIBM_startwind(0, "bench");
    plot_init_lights = 0;
}

// A version-650 file of the default airfoil: its parameters in that version's order.
static void write_650(const std::string& path)
{
    const airfoil_struct& a = WC_foil();
    std::ofstream f(path);
    f << "I\n650 version\n1234 device type code\n";
    const float p[] = {a.re_num[0][0], a.t_rat[0], a.mach_div[0], a.clM[0][0], a.clB[0][0], a.Lpow, a.Lstall,
                       a.Ldrop1, a.Lpowstl, a.Ldrop2, a.Dmin, a.DminCL, a.Dal10, a.Dpow, a.DminCL, a.Dal10, a.Dpow,
                       a.Bloc, a.Bwidth, a.Bdepth, a.Bpower, a.cmal2, a.cmal3, a.cm1, a.cm2, a.cm3, a.cm4,
                       a.almin[0][0], a.almax[0][0]};
    for (float v : p) f << v << " ";
    f << "\nalpha cl cd cm:\n";
    char row[64];
    for (int i = 0; i < AFL_ROWS; i++) {
        snprintf(row, sizeof row, "%6.1f %8.5f %8.5f %8.5f\n", ret_alpha(i), a.cl[0][0][i], a.cd[0][0][i], a.cm[0][0][i]);
        f << row;
    }
}

// A press on the Reynolds number's units cell, up and down in turn, and the frame it is in.
static void BM_wc_click_frame(benchmark::State& state)
{
    start_once();
    int up = 0;
    for (auto _ : state) {
        mnw.mx = 210;
        mnw.my = (up ^= 1) ? 708 : 696;
        mnw.mouse_clicked = 1;
        OGL_plot_background();
        WC_frame();
        mnw.mouse_clicked = 0;
        glFinish();
    }
    mnw.mx = mnw.my = 1;
}
BENCHMARK(BM_wc_click_frame)->Unit(benchmark::kMillisecond);

// The same frame with the rasteriser's fragment work dropped: what the program itself
// spends, apart from the software renderer filling the screen.
static void BM_wc_click_frame_unrasterised(benchmark::State& state)
{
    start_once();
    glEnable(GL_RASTERIZER_DISCARD);
    int up = 0;
    for (auto _ : state) {
        mnw.mx = 210;
        mnw.my = (up ^= 1) ? 708 : 696;
        mnw.mouse_clicked = 1;
        OGL_plot_background();
        WC_frame();
        mnw.mouse_clicked = 0;
        glFinish();
    }
    glDisable(GL_RASTERIZER_DISCARD);
    mnw.mx = mnw.my = 1;
}
BENCHMARK(BM_wc_click_frame_unrasterised)->Unit(benchmark::kMillisecond);

// The window's backdrop and frame alone, which every frame of every screen draws.
static void BM_wc_backdrop(benchmark::State& state)
{
    start_once();
    for (auto _ : state) {
        OGL_plot_background();
        BTN_fillwin(0, 19);
        glFinish();
    }
}
BENCHMARK(BM_wc_backdrop)->Unit(benchmark::kMillisecond);

static void BM_wc_regenerate(benchmark::State& state)
{
    start_once();
    for (auto _ : state) benchmark::DoNotOptimize(gen_cl_cd_cm(&WC_foil(), 0, 0));
}
BENCHMARK(BM_wc_regenerate)->Unit(benchmark::kMicrosecond);

static void BM_wc_batch_200(benchmark::State& state)
{
    start_once();
    const std::string old = root + "/app/Aircraft/Old foils/";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::create_directories(old);
        for (int k = 0; k < 200; k++) write_650(old + "old " + std::to_string(k) + ".afl");
        state.ResumeTiming();
        batch_update();
        glFinish();
    }
    state.counters["re-saved"] = WC_batch_count();
}
BENCHMARK(BM_wc_batch_200)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
