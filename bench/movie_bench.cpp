// One screen-movie frame: reading back a 320 x 240 frame and compressing it into the
// movie's JPEG track. Goal: under 5 ms. Needs a display (run under Xvfb).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_folder.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/shared_records.h"
#include "shell/movie.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "shell/text_helpers.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static std::string root;

static void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    root = BENCH_app_folder("bench");
    MACIBM_init();
    if (!mnw.has_QT_movie) abort();
    mnw.movie_dx = 320;
    mnw.movie_dy = 240;
    mnw.movie_framerate = 30;
    C_printf(mnw.movie_entered_path, sizeof mnw.movie_entered_path, "%sbench.smo", app_path);
    MOV_startrecord();
    if (!mnw.movie_in_prog) abort();
}

// Each pass is one frame due: the clock has moved on a frame's time.
static void BM_movie_frame_320x240(benchmark::State& state)
{
    start_once();
    for (auto _ : state) {
        mnw.REAL_time += 1.0f / 30.0f;
        MOV_addframe();
    }
}
BENCHMARK(BM_movie_frame_320x240)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (!root.empty()) {
        MOV_stoprecord();
        std::filesystem::remove_all(root);
    }
    benchmark::Shutdown();
    return 0;
}
