// Reading the 88 instrument spec files, as every load of the user's aircraft does, from
// the shipped set beside the default aircraft. Goal: under 5 ms a load.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "panel/gauges/ins_specs.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/shared_records.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void BM_read_88_spec_files(benchmark::State& state)
{
    const std::string app = std::string(SV_APP_DIR) + "/";
    snprintf(app_path, sizeof app_path, "%s", app.c_str());
    snprintf(bmp_path, sizeof bmp_path, "%s", (app + "Resources:bitmaps:").c_str());
    snprintf(veh[0].path, sizeof veh[0].path, "%s", (app + "Aircraft:Rizuz Izize:Larkspur 160:Larkspur 160.acf").c_str());
    snprintf(veh[0].name, sizeof veh[0].name, "Larkspur 160.acf");
    for (auto _ : state) {
        init_tapes_specs();
        benchmark::DoNotOptimize(v_top_tape[1][0]);
    }
}
BENCHMARK(BM_read_88_spec_files)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
