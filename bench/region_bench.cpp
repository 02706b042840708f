// The region load and its shift test. Goals on one core: a full load of an Earth region
// holding 300 airports, with no tiles on disk, under 100 ms; a one-degree shift under
// 100 ms; the per-frame shift test under 1 microsecond. Needs a display (run under Xvfb).
#include <benchmark/benchmark.h>

#include "bench/bench_folder.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/startup.h"
#include "shell/thread_pool.h"
#include "world/region.h"
#include "world/world_lists.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    BENCH_app_folder("region");
    THREAD_set_test_hooks(1, 0.0f);   // one core: the jobs run in line
    MACIBM_init();
    vec_apt.clear();
    for (int k = 0; k < 300; k++) {
        vec_apt_struct a{};
        a.apt_type = 1;
        snprintf(a.apt_id, sizeof a.apt_id, "B%03d", k);
        a.apt_name = "Bench airport";
        vec_rwy_struct r{};
        r.lat = 10.1f + 1.8f * (float)(k % 20) / 20.0f;
        r.lon = 20.1f + 2.8f * (float)(k / 20) / 15.0f;
        snprintf(r.num_str, sizeof r.num_str, "09");
        r.len = 2000.0f;
        r.width = 45.0f;
        a.rwy.push_back(r);
        a.sta.push_back(vec_sta_struct{r.lat, r.lon, 90.0f, "Ramp"});
        vec_apt.push_back(a);
    }
    env.lat_sou = 10;   // no tiles ship there
    env.lon_wes = 20;
}

static void BM_load_region(benchmark::State& state)
{
    start_once();
    const int mode = (int)state.range(0);
    for (auto _ : state) {
        if (mode == 2) env.lon_wes = env.lon_wes < -10 ? 20 : env.lon_wes - 1;
        load_region(mode);
    }
}
BENCHMARK(BM_load_region)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

static void BM_check_for_shift(benchmark::State& state)
{
    start_once();
    env.lat_sou = 10;
    env.lon_wes = 20;
    double lat = 11.0;
    for (auto _ : state) {
        check_for_shift(lat, 21.5);
        lat = lat > 11.1 ? 11.0 : lat + 1e-4;
        benchmark::DoNotOptimize(flt[0].dob_lat);
    }
}
BENCHMARK(BM_check_for_shift);

BENCHMARK_MAIN();
