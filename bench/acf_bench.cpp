// The time to read the default aircraft from its file: header, image, byte order,
// automatic settings, the airfoils of every present part and the design rules. Built
// for the aircraft editor (with airfoils) and for the briefing program, whose reader
// skips them (goal without airfoils: under 5 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include "aircraft/acf.h"
#include "shell/app_callbacks.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void BM_read_default_aircraft(benchmark::State& state)
{
    snprintf(app_path, sizeof app_path, "%s/", SV_APP_DIR);
    C_printf(afl_path, sizeof afl_path, "%sAirfoils:", app_path);
    for (auto _ : state) {
        C_printf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, ACF_DEF_PLN_PATH);
        snprintf(veh[0].name, sizeof veh[0].name, "%s", ACF_DEF_PLN_FILE);
        if (!IO_acf(0, 0, 0)) {
            state.SkipWithError("the default aircraft did not read");
            break;
        }
        benchmark::DoNotOptimize(veh[0].s[8][0]);
    }
}
BENCHMARK(BM_read_default_aircraft)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
