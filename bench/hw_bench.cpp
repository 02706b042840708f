// The aircraft editor: its start-up with the 587 instrument textures (goal: under 2 s on
// llvmpipe), one frame of the General Data window with the recompute that follows every
// frame (goal: under 16 ms), each tab of the Engines and Propellers window and the
// Wings window's first likewise (goal: under 16 ms of the main thread's time), the recompute alone on the twin (goal: under 0.5 ms, no
// allocation), the panel editor with all 300 slots used: a drag frame's own work,
// snapping included, without drawing (goal: under 1 ms), and the whole frame of its
// window (goal: under 16 ms of the main thread's time); the tool box's part of that
// frame over a library folder of 587 bitmaps, listing and list box (goal: under 5 ms of
// the main thread's time); a frame of the fuselage window in the middle of a node drag
// (goal: under 16 ms), and the body shaper's full smoothing and volume of the fuselage
// (goal: under 1 ms each) and its own work in a fuselage drag frame, windowless, before
// the window opens: the GL calls go nowhere (goal: under 1 ms). Needs a display (Xvfb).
// The main thread's time is the CPU column while llvmpipe rasterises on threads of its
// own (LP_NUM_THREADS of 1 or more); with LP_NUM_THREADS=0 the column holds the
// rasteriser's fill too. With HW_BENCH_SHOTS=<folder> the window frames are also kept as
// PPM pictures there.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "apps/hullwright/hw_defaults.h"
#include "apps/hullwright/hw_files.h"
#include "aircraft/ins_path.h"
#include "apps/hullwright/hw_frame.h"
#include "apps/hullwright/hw_instruments.h"
#include "apps/hullwright/hw_start.h"
#include "apps/hullwright/plane_specs.h"
#include "apps/hullwright/pln_body.h"
#include "apps/hullwright/pln_box.h"
#include "apps/hullwright/pln_panel.h"
#include "apps/hullwright/undo.h"
#include "bench/alloc_count.h"
#include "bench/bench_folder.h"
#include "graphics2d/draw2d.h"
#include "shell/HL_TYPES.h"
#include "shell/opensave.h"
#include "shell/text_helpers.h"
#include "shell/window.h"

// The bench's own callbacks: the editor's frame, nothing else.
void APPLICATION_update() { HW_frame(); }
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

// A node of the default round fuselage's station 5 dragged to and fro in its cell:
// the pick at the press, then each frame the move, the mirror, the hold and the volume
// with the strip's widgets. Runs first, while no window is open.
static void BM_body_update_fuselage_drag_windowless(benchmark::State& state)
{
    setup_base_acf();
    MACIBM_startwind(611, "bench");
    set.fuse_zoom = 1;
    set.fuse_osx = set.fuse_osy = 0;
    set.body_edit_view = 0;
    const float x0 = 37 + 80 * 5;
    mnw.mx = x0 + 30;
    mnw.my = 250;
    mnw.mouse_clicked = mnw.now_dragging = 1;
    BODY_update(44, 20, 18);
    mnw.mouse_clicked = 0;
    auto station_x = [] {
        float sum = 0;
        for (float x : veh[0].body_X[44][5]) sum += fabsf(x);
        return sum;
    };
    const float was = station_x();
    int i = 0;
    for (auto _ : state) {
        mnw.mx = x0 + 20 + (float)(i++ % 20);
        BODY_update(44, 20, 18);
        benchmark::ClobberMemory();
    }
    state.counters["moved"] = station_x() != was;
    mnw.mouse_lifted = 1;
    BODY_update(44, 20, 18);
    mnw.mouse_lifted = mnw.now_dragging = 0;
    UNDO_PurgeUndo();
}
BENCHMARK(BM_body_update_fuselage_drag_windowless)->Unit(benchmark::kMicrosecond);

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
    BENCH_keep_picture("HW_BENCH_SHOTS", "hw_600");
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

static void load_larkspur()
{
    start_once();
    C_plus_C(app_path, "Aircraft:Rizuz Izize:Larkspur 160:Larkspur 160.acf", veh[0].path);
    C_to_C("Larkspur 160.acf", veh[0].name);
    read_acf(1, 0);
}

// Each tab of the Engines and Propellers window in turn, with the recompute.
static void BM_hw_engines_window_frame(benchmark::State& state)
{
    load_larkspur();
    MACIBM_startwind(604, "bench");
    set.engnW_tab = (int)state.range(0);
    for (auto _ : state) {
        OGL_plot_background();
        HW_frame();
        glFinish();
    }
}
BENCHMARK(BM_hw_engines_window_frame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The first wing's tab of the Wings window, its eight element columns and the aircraft
// beside them, with the recompute.
static void BM_hw_wings_window_frame(benchmark::State& state)
{
    load_larkspur();
    MACIBM_startwind(607, "bench");
    set.wingW_tab = 0;
    for (auto _ : state) {
        OGL_plot_background();
        HW_frame();
        glFinish();
    }
}
BENCHMARK(BM_hw_wings_window_frame)->Unit(benchmark::kMillisecond);

// The Larkspur's panel with its free slots filled by its own instruments over the panel.
static void full_panel()
{
    load_larkspur();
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
    BENCH_keep_picture("HW_BENCH_SHOTS", "hw_602");
}
BENCHMARK(BM_panel_window_frame)->Unit(benchmark::kMillisecond);

static void open_larkspur(int win)
{
    load_larkspur();
    MACIBM_startwind(win, "bench");
    set.fuse_zoom = 1;
    set.fuse_osx = set.fuse_osy = 0;
    set.body_edit_view = 0;
}

// A node of station 5 dragged to and fro in its cell: the pick, the move, the mirror,
// the hold and the volume, the strip drawn and the recompute.
static void BM_hw_fuselage_drag_frame(benchmark::State& state)
{
    open_larkspur(611);
    const float x0 = 37 + 80 * 5;
    mnw.mx = x0 + 30;
    mnw.my = 250;
    mnw.mouse_clicked = 1;
    mnw.now_dragging = 1;
    OGL_plot_background();
    HW_frame();
    mnw.mouse_clicked = 0;
    int i = 0;
    const float was = veh[0].body_X[44][5][0] + veh[0].body_X[44][5][4];
    for (auto _ : state) {
        mnw.mx = x0 + 20 + (float)(i++ % 20);
        OGL_plot_background();
        HW_frame();
        glFinish();
    }
    state.counters["moved"] = veh[0].body_X[44][5][0] + veh[0].body_X[44][5][4] != was;
    mnw.mouse_lifted = 1;
    HW_frame();
    mnw.mouse_lifted = 0;
    mnw.now_dragging = 0;
}
BENCHMARK(BM_hw_fuselage_drag_frame)->Unit(benchmark::kMillisecond);

static void BM_body_smooth_fuselage(benchmark::State& state)
{
    open_larkspur(0);
    for (auto _ : state) smoothit_main(44, 1, 0);
    UNDO_PurgeUndo();
}
BENCHMARK(BM_body_smooth_fuselage)->Unit(benchmark::kMicrosecond);

static void BM_body_volume_fuselage(benchmark::State& state)
{
    open_larkspur(0);
    for (auto _ : state) benchmark::DoNotOptimize(BODY_volume(44, 20, 18));
}
BENCHMARK(BM_body_volume_fuselage)->Unit(benchmark::kMicrosecond);

// A frame of a design window on the Larkspur with the recompute: the window's widgets,
// the derived values and the geometry, as the designer's every frame.
static void BM_hw_design_window_frame(benchmark::State& state)
{
    const int win = (int)state.range(0), tab = (int)state.range(1);
    open_larkspur(win);
    for (int* t : {&set.gearW_tab, &set.foilW_tab, &set.astbW_tab, &set.wdefW_tab, &set.wbldW_tab}) *t = tab;
    veh[0].wpn[24].type = win == 908 ? 8 : 0;
    for (auto _ : state) {
        OGL_plot_background();
        HW_frame();
        glFinish();
    }
    BENCH_keep_picture("HW_BENCH_SHOTS", ("hw_" + std::to_string(win) + "_" + std::to_string(tab)).c_str());
}
BENCHMARK(BM_hw_design_window_frame)
    ->Unit(benchmark::kMillisecond)
    ->ArgsProduct({{616, 620, 902, 903, 907}, {0}})
    ->Args({618, 0})->Args({618, 1})->Args({900, 0})->Args({900, 1})->Args({900, 2})
    ->Args({905, 0})->Args({905, 1})->Args({908, 0})->Args({908, 1})->Args({908, 2})->Args({908, 3});

BENCHMARK_MAIN();

static void BM_panel_box_frame(benchmark::State& state)
{
    full_panel();
    HW_frame();   // the library takes its root
    const std::string folder = ins_ref_path + "bench587/";
    std::filesystem::create_directories(folder);
    for (int k = 0; k < 587; k++) std::ofstream(folder + "instrument_" + std::to_string(1000 + k) + ".png") << "x";
    ins_wrk_path = folder;
    mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
    for (auto _ : state) PANEL_editor_box();
    int n = 0;
    while (n < 1000 && !g_file[n].empty()) n++;
    if (n != 587) state.SkipWithError("the library did not list 587 entries");
    glFinish();
}
BENCHMARK(BM_panel_box_frame)->Unit(benchmark::kMillisecond);
