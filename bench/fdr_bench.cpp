// The flight data recorder: reading a file of 9,000 DATA records into the replay ring
// (goal: under 300 ms), and one frame of its screen with the shipped sample read, 33
// snapshots recalled and 32 x 91 numbers drawn, finished on the GL side (goal: under
// 15 ms on llvmpipe). Needs a display (Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_folder.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/draw2d.h"
#include "screens/fdr_file.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/window.h"
#include "sim/sim_startup.h"

static std::string root;

static void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    root = BENCH_app_folder("fdr-bench", {"Resources", "Aircraft", "Airfoils"});
    const std::string dir = root + "/app/Output/flight data/";
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::string(SV_APP_DIR) + "/Output/flight data/KSBD 06 approach.FDR",
                               dir + "KSBD 06 approach.FDR");
    init_sim();

    // 9,000 records of the sample's kind: its first record's values, the time stepping on.
    std::ifstream sample(dir + "KSBD 06 approach.FDR");
    std::string line, data;
    while (std::getline(sample, line) && data.empty())
        if (line.compare(0, 5, "DATA ") == 0) data = line.substr(line.find(','));
    std::ofstream big(dir + "big.FDR", std::ios::binary);
    big << "1\r\nTIME 14:20:00\r\n";
    for (int r = 0; r < 9000; r++) big << "DATA " << r * 0.1 << data << "\r\n";
}

static void read_file(const char* name)
{
    char path[500];
    const std::string p = std::string(app_path) + "Output:flight data:" + name;
    snprintf(path, sizeof path, "%.499s", p.c_str());
    FDR_read(path);
}

static void BM_read_9000(benchmark::State& state)
{
    start_once();
    for (auto _ : state) read_file("big.FDR");
    if (fdr.f_max != 8999) state.SkipWithError("not every record was read");
}
BENCHMARK(BM_read_9000)->Unit(benchmark::kMillisecond);

static void BM_table_frame(benchmark::State& state)
{
    start_once();
    read_file("KSBD 06 approach.FDR");
    MACIBM_startwind(13, "bench");
    MACIBM_event_proc();
    fdr.f_cen = 100;
    for (auto _ : state) {
        OGL_plot_background();
        manage_fdr();
        glFinish();
    }
    if (fdr.f_max != 299) state.SkipWithError("the sample was not read");
}
BENCHMARK(BM_table_frame)->Unit(benchmark::kMillisecond);

// The screen's window frame and two panels alone, drawn by the shared widgets: what
// every frame of the screen costs before its own text and table.
static void BM_window_and_panels(benchmark::State& state)
{
    start_once();
    MACIBM_startwind(13, "bench");
    for (auto _ : state) {
        OGL_plot_background();
        BTN_fillwin(1, 19);
        BTN_subwin(0, 15, -1, -1, 980, 505, "", nullptr, nullptr);
        BTN_subwin(0, 13, -1, 545, 980, -1, "", nullptr, nullptr);
        OGL_grayrect(15, 400, 985, 424, 0.5f);
        glFinish();
    }
}
BENCHMARK(BM_window_and_panels)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
