// The aircraft build of the default aircraft: the derivations that follow the unit
// conversion (wing elements, joining and efficiencies, rings, masses and inertia, bodies,
// slats and stall speed, downwash, centroid, weapons) with the build report, and for
// comparison the whole load of slot 1 (file read, conversion, build; no panel or sound).
// Goal for the build: under 20 ms. Windowless.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "aircraft/acf.h"
#include "bench/bench_load.h"
#include "aircraft/plane_build.h"
#include "aircraft/plane_load.h"
#include "graphics2d/texture.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/random.h"
#include "shell/text_helpers.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static veh_struct converted;   // slot 0 as the load leaves it before the build steps

static void setup_once()
{
    static bool done = false;
    if (done) return;
    done = true;
    BENCH_load_default_aircraft("build-bench");
    // The build recomputes every field it writes from fields it does not write (manual
    // radii of gyration aside, which the default aircraft does not use), so it can be
    // rerun on the loaded record.
    converted = veh[0];
}

static void BM_AircraftBuild(benchmark::State& state)
{
    setup_once();
    for (auto _ : state) {
        state.PauseTiming();
        veh[0] = converted;
        state.ResumeTiming();
        PLN_build_wing_elements(0);
        PLN_build_masses(0);
        benchmark::DoNotOptimize(PLN_read_weapons(0));
        cyc.flush();
    }
}
BENCHMARK(BM_AircraftBuild)->Unit(benchmark::kMillisecond);

static void BM_LoadPlaneSlot1(benchmark::State& state)
{
    setup_once();
    for (auto _ : state) {
        C_printf(veh[1].path, sizeof veh[1].path, "%s%s", app_path, ACF_DEF_PLN_PATH);
        load_plane(1);
        benchmark::DoNotOptimize(veh[1].Jxx_unitmass);
    }
}
BENCHMARK(BM_LoadPlaneSlot1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
