// The pilot logbook's file at its capacity: reading and writing 5,000 entries, as the
// start-up reads it and every new flight writes it. Goal: each under 20 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/bench_folder.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    const std::string root = BENCH_app_folder("logbook", {});
    std::filesystem::create_directories(root + "/app/Output/logbooks");
    const std::string app = root + "/app/";
    snprintf(app_path, sizeof app_path, "%s", app.c_str());
    snprintf(log_path, sizeof log_path, "%s", (app + "Output:logbooks:").c_str());
    snprintf(msc.log_pilot, sizeof msc.log_pilot, "Skyvale Pilot.txt");
    logbook_read();   // none yet: an empty logbook of this run
    for (int i = 0; i < MSC_LOG_ENTRIES; i++) {
        msc.log_date[i] = 310307;
        snprintf(msc.log_depa[i], sizeof msc.log_depa[i], "KSBD");
        snprintf(msc.log_dest[i], sizeof msc.log_dest[i], "KLAX");
        snprintf(msc.log_tail[i], sizeof msc.log_tail[i], "N%05d", i);
        snprintf(msc.log_acft[i], sizeof msc.log_acft[i], "Larkspur 160 number %d", i);
        msc.log_numb_land[i] = i % 7;
        msc.log_flit_time[i] = 1.25f + i % 13;
        msc.log_nigt_time[i] = 0.5f;
        msc.log_inst_time[i] = 0.25f;
        msc.log_xcnt_time[i] = 0.75f;
    }
    msc.log_index = MSC_LOG_ENTRIES - 1;
    logbook_write();
}

static void BM_write_5000(benchmark::State& state)
{
    start_once();
    for (auto _ : state)
        if (!logbook_write()) state.SkipWithError("the write failed");
}
BENCHMARK(BM_write_5000)->Unit(benchmark::kMillisecond);

static void BM_read_5000(benchmark::State& state)
{
    start_once();
    for (auto _ : state) logbook_read();
    if (msc.log_index != MSC_LOG_ENTRIES - 1) state.SkipWithError("not every entry was read");
}
BENCHMARK(BM_read_5000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
