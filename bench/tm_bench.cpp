// The world editor over the shipped Earth tile +33 -119 (Los Angeles, its coast and
// airports) at 1024 x 768 on llvmpipe: one whole frame of the terrain mode at zoom 1
// and at zoom 40 round LAX (node labels on), finished on the GL side (goal: 20 frames
// a second, under 50 ms), the map moving a pixel a frame, a node dragged at zoom 1 (goal:
// 20 frames a second), the tile's read and write (goal: under 100 ms each), and the
// airport mode over the Earth list with KSBD selected, at rest and while its tower is
// dragged (goal: under 25 ms of main-thread CPU a frame: the CPU column, while llvmpipe
// rasterises on threads of its own, LP_NUM_THREADS of 1 or more).
// With TM_BENCH_SHOTS=<folder> the map and airport frames are also kept as PPM pictures there.
// Needs a display (Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <cmath>

#include "apps/terramold/tm_files.h"
#include "apps/terramold/tm_frame.h"
#include "apps/terramold/tm_start.h"
#include "apps/terramold/tm_view.h"
#include "bench/bench_folder.h"
#include "graphics2d/draw2d.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "world/apt_file.h"
#include "world/world_lists.h"

// The bench's own callbacks: the editor's frame, nothing else.
void APPLICATION_update() { TM_frame(); }
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    BENCH_app_folder("tm-bench", {"Resources"});
    TM_start_up();
    for (int i = 0; i < 3; i++) MACIBM_event_proc();
}

static void keep_picture(const char* name) { BENCH_keep_picture("TM_BENCH_SHOTS", name); }

// A frame as the main loop draws it, without its swap: the backdrop, then the editor.
static void frame()
{
    OGL_plot_background();
    TM_frame();
}

static void BM_tm_map_frame(benchmark::State& state)
{
    start_once();
    const float zoom = (float)state.range(0);
    set.mainW_tab = 0;
    set.show_tex = 1;
    mnw.menu_up = -1;
    mnw.map_zoom = 1;
    frame();   // the scale at zoom 1
    if (zoom > 1) {
        const float lat = 33.942f, lon = -118.408f;   // LAX
        mnw.map_zoom = zoom;
        mnw.map_pix_per_meter *= zoom;
        const float w = mnw.map_x2_pix - mnw.map_x1_pix, h = mnw.map_y2_pix - mnw.map_y1_pix;
        mnw.map_os_z = lat - 0.5f * h / mnw.map_pix_per_meter;
        mnw.map_os_x = lon - 0.5f * w / (mnw.map_pix_per_meter * cosf(lat * 0.0174533f));
    }
    mnw.mx = 600, mnw.my = 400;   // the mouse over the map, for the readout
    for (auto _ : state) {
        frame();
        glFinish();
    }
    keep_picture(zoom > 1 ? "terramold_zoom40" : "terramold_zoom1");
}
BENCHMARK(BM_tm_map_frame)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond);

// The map at zoom 1 moving a pixel every frame, as while panning or painting: the
// terrain is drawn anew each frame, never shown from the kept picture.
static void BM_tm_map_pan(benchmark::State& state)
{
    start_once();
    set.mainW_tab = 0;
    set.show_tex = 1;
    mnw.menu_up = -1;
    mnw.map_zoom = 1;
    mnw.map_os_x = env.lo_x, mnw.map_os_z = env.lo_z;   // the whole tile, as a read leaves it
    frame();
    const float x0 = mnw.map_os_x, step = 1.0f / mnw.map_pix_per_meter;
    mnw.mx = 600, mnw.my = 400;
    int k = 0;
    for (auto _ : state) {
        mnw.map_os_x = x0 + (float)(k++ & 1) * step;
        frame();
        glFinish();
    }
    mnw.map_os_x = x0;
}
BENCHMARK(BM_tm_map_pan)->Unit(benchmark::kMillisecond);

// A node dragged at zoom 1 with the move-node tool, as the mouse moves it a pixel a
// frame over the map (goal: 20 frames a second): the frame's screen and the map with the
// edit, the pointer's readout and the tool's action.
static void BM_tm_node_drag(benchmark::State& state)
{
    start_once();
    set.mainW_tab = 0;
    set.show_tex = 1;
    set.map_mode = 1;   // move node
    mnw.menu_up = -1;
    mnw.map_zoom = 1;
    mnw.map_os_x = env.lo_x, mnw.map_os_z = env.lo_z;
    frame();
    const float x0 = 0.5f * (mnw.map_x1_pix + mnw.map_x2_pix), y0 = 0.5f * (mnw.map_y1_pix + mnw.map_y2_pix);
    mnw.mx = x0, mnw.my = y0;
    mnw.now_dragging = 1, mnw.mouse_clicked = 1, mnw.delay_dragging = 0;
    frame();   // the press picks the node under the pointer
    mnw.mouse_clicked = 0, mnw.delay_dragging = 1;
    int k = 0;
    for (auto _ : state) {
        mnw.mx = x0 + (float)(k++ % 20);
        frame();
        glFinish();
    }
    mnw.now_dragging = mnw.delay_dragging = 0;
    IO_env(0);   // the tile as the file holds it, for the benchmarks after this one
}
BENCHMARK(BM_tm_node_drag)->Unit(benchmark::kMillisecond);

static void BM_tm_tile_read(benchmark::State& state)
{
    start_once();
    for (auto _ : state) IO_env(0);
}
BENCHMARK(BM_tm_tile_read)->Unit(benchmark::kMillisecond);

static void BM_tm_tile_write(benchmark::State& state)
{
    start_once();
    for (auto _ : state) IO_env(1);
}
BENCHMARK(BM_tm_tile_write)->Unit(benchmark::kMillisecond);

// Arg 0 at rest, 1 with KSBD's tower dragged a pixel a frame.
static void BM_tm_airport_frame(benchmark::State& state)
{
    start_once();
    const int ksbd = APT_find("KSBD");
    if (ksbd < 0) {
        state.SkipWithError("no KSBD in the Earth list");
        return;
    }
    setup_for_mode(3);
    set.apt_index = ksbd, set.rwy_index = 0;
    mnw.menu_up = -1;
    mnw.now_dragging = mnw.mouse_clicked = mnw.delay_dragging = 0;
    for (int k = 0; k < 3; k++) frame();   // the map moves to the airport with the button up
    vec_apt_struct& a = vec_apt[ksbd];
    const float lat0 = a.twr_lat, lon0 = a.twr_lon;
    const float x0 = ret_x_pix(a.twr_lon, a.twr_lat), y0 = ret_y_pix(a.twr_lat);
    mnw.mx = x0, mnw.my = y0;
    const bool drag = state.range(0) == 1;
    if (drag) {
        mnw.now_dragging = mnw.mouse_clicked = 1;
        frame();   // the press grabs the tower
        mnw.mouse_clicked = 0, mnw.delay_dragging = 1;
    }
    int k = 0;
    for (auto _ : state) {
        if (drag) mnw.mx = x0 + 1.0f + (float)(k++ % 20);
        frame();
        glFinish();
    }
    if (drag && a.twr_lon == lon0) state.SkipWithError("the tower did not follow the mouse");
    if (drag) {
        mnw.mx = x0 + 1.0f;   // the picture at one place, whatever the count of frames
        frame();
    }
    keep_picture(drag ? "terramold_airport_drag" : "terramold_airport");
    mnw.now_dragging = mnw.delay_dragging = 0;
    frame();
    a.twr_lat = lat0, a.twr_lon = lon0;
}
BENCHMARK(BM_tm_airport_frame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
