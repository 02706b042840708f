// The aircraft editor: its start-up with the 587 instrument textures (goal: under 2 s on
// llvmpipe), one frame of the General Data window with the recompute that follows every
// frame (goal: under 16 ms), the recompute alone on the twin (goal: under 0.5 ms, no
// allocation), and the panel editor with all 300 slots used: a drag frame's own work,
// snapping included, without drawing (goal: under 1 ms), and the whole frame of its
// window (goal: under 16 ms of the main thread's time). Needs a display (Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <cstdio>

#include "apps/hullwright/hw_files.h"
#include "aircraft/ins_path.h"
#include "apps/hullwright/hw_frame.h"
#include "apps/hullwright/hw_instruments.h"
#include "apps/hullwright/hw_start.h"
#include "apps/hullwright/plane_specs.h"
#include "apps/hullwright/pln_panel.h"
#include "bench/alloc_count.h"
#include "bench/bench_folder.h"
#include "graphics2d/draw2d.h"
#include "shell/HL_TYPES.h"
#include "shell/text_helpers.h"
#include "shell/window.h"

// The bench's own callbacks: the editor's frame, nothing else.
void APPLICATION_update() { HW_frame(); }
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    BENCH_app_folder("hw-bench", {"Resources", "Aircraft", "Airfoils", "Weapons"});
    HW_start_up();
}

// The whole start-up, window and all: a program starts once.
static void BM_hw_start_up(benchmark::State& state)
{
    for (auto _ : state) {
        start_once();
        glFinish();
    }
}
BENCHMARK(BM_hw_start_up)->Unit(benchmark::kMillisecond)->Iterations(1);

// The editor's own share of it: the instrument checks, the scan and the 587 textures.
static void BM_hw_instrument_start(benchmark::State& state)
{
    start_once();
    for (auto _ : state) {
        HW_check_ins_paths(ins_path, INS_TYPES);
        HW_scan_ins_bitmaps();
        HW_load_ins_textures();
        glFinish();
    }
    state.counters["bitmaps"] = num_bmps_found;
}
BENCHMARK(BM_hw_instrument_start)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_hw_general_window_frame(benchmark::State& state)
{
    start_once();
    C_plus_C(app_path, "Aircraft:Rizuz Izize:Larkspur 160:Larkspur 160.acf", veh[0].path);
    C_to_C("Larkspur 160.acf", veh[0].name);
    read_acf(1, 0);
    MACIBM_startwind(600, "bench");
    for (auto _ : state) {
        OGL_plot_background();
        HW_frame();
        glFinish();
    }
}
BENCHMARK(BM_hw_general_window_frame)->Unit(benchmark::kMillisecond);

static void BM_hw_plane_specs(benchmark::State& state)
{
    start_once();
    C_plus_C(app_path, "Aircraft:General Aviation:Kestrel T360:Kestrel T360.acf", veh[0].path);
    C_to_C("Kestrel T360.acf", veh[0].name);
    read_acf(1, 0);
    mnw.prd_FM = 1.0f / 30.0f;
    long long allocs = 0, runs = 0;
    for (auto _ : state) {
        const long long before = allocations.load();
        update_plane_specs();
        allocs += allocations.load() - before;
        runs++;
    }
    state.counters["allocations_per_run"] = runs ? (double)allocs / (double)runs : 0.0;
}
BENCHMARK(BM_hw_plane_specs)->Unit(benchmark::kMicrosecond);

// The Larkspur's panel with its free slots filled by its own instruments over the panel.
static void full_panel()
{
    start_once();
    C_plus_C(app_path, "Aircraft:Rizuz Izize:Larkspur 160:Larkspur 160.acf", veh[0].path);
    C_to_C("Larkspur 160.acf", veh[0].name);
    read_acf(1, 0);
    veh_struct& v = veh[0];
    int used = 0;
    while (used < PNL_SLOTS && v.ins_type[used] != -1) used++;
    for (int en = used, k = 0; en < PNL_SLOTS; en++, k++) {
        v.ins_type[en] = v.ins_type[k % used];
        v.ins_size[en] = 0.5f;
        v.ins_x[en] = 20.0f + (float)(k % 25) * 40;
        v.ins_y[en] = 20.0f + (float)(k / 25) * 60;
    }
    glo_ins_sel.clear();
    MACIBM_startwind(602, "bench");
}

static void BM_panel_drag_frame(benchmark::State& state)
{
    full_panel();
    for (int en = 0; en < 10; en++) glo_ins_sel.insert(en);   // ten dragged, 290 standing
    mnw.my = 300;
    int k = 0;
    for (auto _ : state) {
        mnw.mx = 200.0f + (float)(k++ % 200);
        PANEL_drag_selection();
    }
    glo_ins_sel.clear();
}
BENCHMARK(BM_panel_drag_frame)->Unit(benchmark::kMicrosecond);

static void BM_panel_window_frame(benchmark::State& state)
{
    full_panel();
    for (auto _ : state) {
        OGL_plot_background();
        HW_frame();
        glFinish();
    }
}
BENCHMARK(BM_panel_window_frame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
