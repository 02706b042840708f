// The open dialog over a folder of 1,000 entries (900 aircraft files, 100 folders):
// the dialog lists its folder in every frame. Goal: a whole dialog frame under 5 ms.
// BM_list_folder is the listing alone; BM_dialog_frame one frame of the running
// dialog (listing, list box, folder choice box, buffer swap), timed by hand over a run
// of frames. Needs a display (run under Xvfb).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_folder.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/opensave.h"
#include "shell/platform/platform.h"
#include "shell/startup.h"
#include "shell/window.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static std::string aircraft;   // the folder of 1,000 entries

static void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    namespace fs = std::filesystem;
    const std::string root = BENCH_app_folder("bench");
    aircraft = root + "/app/Aircraft/";
    for (int i = 0; i < 1000; i++) {
        char name[64];
        if (i % 10 == 0) {
            snprintf(name, sizeof name, "Maker %03d", i / 10);
            fs::create_directories(aircraft + name);
        } else {
            snprintf(name, sizeof name, "Plane %04d.acf", i);
            std::ofstream(aircraft + name) << "x";
        }
    }
    MACIBM_init();
    MACIBM_event_proc();
    MACIBM_startwind(5, "bench");
    MACIBM_event_proc();
}

static void BM_list_folder(benchmark::State& state)
{
    start_once();
    snprintf(wrk_path, sizeof wrk_path, "%s", aircraft.c_str());
    int n = 0;
    for (auto _ : state) n = opensave_getitems(4);
    if (n != 1000) state.SkipWithError("the folder did not list 1,000 entries");
}
BENCHMARK(BM_list_folder)->Unit(benchmark::kMillisecond);

enum { RUN_FRAMES = 50 };
static int frames;

// Ends the dialog after RUN_FRAMES frames with a click on Cancel (window units 45, 28).
static void frame_hook()
{
    if (++frames != RUN_FRAMES) return;
    const int px = (int)((mnw.win_x + 45 + mnw.x_off) * mnw.xy_scale + 0.5f);
    const int py = (int)(mnw.y_res_now - (mnw.win_y + 28) * mnw.xy_scale + 0.5f);
    PLAT_push_click(1, px, py);
    PLAT_push_click(0, px, py);
}

static void BM_dialog_frame(benchmark::State& state)
{
    start_once();
    OPENSAVE_set_frame_hook(frame_hook);
    for (auto _ : state) {
        frames = 0;
        char file[500] = "", path[500] = "";
        const auto t0 = std::chrono::steady_clock::now();
        dialog_opensave(998, 4, file, path);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / (frames ? frames : 1));
    }
    OPENSAVE_set_frame_hook(nullptr);
    if (frames != RUN_FRAMES) state.SkipWithError("the dialog did not run its frames");
}
BENCHMARK(BM_dialog_frame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
