// The planet load's database reads on synthetic files: a 30,000-airport apt.dat and a
// 25,000-navaid nav.dat, read as the planet load reads them (the navaids on a worker
// while the main thread reads the airports; goal under 1 s on 2 cores), each file alone
// against `wc -w` on it (goal: at least a quarter of its rate), and the allocations per
// row (allocs_per_row: what the lists' growth and the longer names cost).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "bench/alloc_count.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/shared_records.h"
#include "shell/thread_pool.h"
#include "world/apt_file.h"
#include "world/nav_files.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }


static long long apt_rows, nav_rows;

static const std::string& folder()
{
    static std::string dir;
    if (!dir.empty()) return dir;
    char tmpl[] = "/tmp/sv-nav-bench-XXXXXX";
    dir = std::string(mkdtemp(tmpl)) + "/";
    char line[200];
    {
        std::ofstream f(dir + "apt.dat", std::ios::binary);
        f << "I\n715 Generated airports for the benchmark\n";
        for (int i = 0; i < 30000; i++) {
            const double lat = -60.0 + (i % 1200) * 0.1, lon = -170.0 + (i / 1200) * 0.5;
            f << "\n";
            snprintf(line, sizeof line, " 1 %6d 1 0 %c%03d Field number %d\n", i % 9000, 'A' + i % 26, i % 1000, i);
            f << line;
            for (int r = 0; r < 2; r++) {
                snprintf(line, sizeof line, "10 %11.6f %12.6f %02dx %7.3f %5d %9.4f %9.4f %4d %8d %2d 1 3 0.25 1\n",
                         lat + r * 0.01, lon, 1 + (i + 9 * r) % 36, 10.0 * ((i + 9 * r) % 36), 3000 + i % 7000, 0.0, 0.0,
                         100, 358243, 1 + i % 13);
                f << line;
            }
            snprintf(line, sizeof line, "15 %11.6f %12.6f %6.2f Ramp\n54 %5d TWR\n51 12295 UNICOM\n", lat, lon, 90.0,
                     11800 + i % 900);
            f << line;
            apt_rows += 6;
        }
        f << "99\n";
    }
    {
        std::ofstream f(dir + "nav.dat", std::ios::binary);
        f << "I\n740 Generated navaids for the benchmark\n";
        for (int i = 0; i < 25000; i++) {
            snprintf(line, sizeof line, "%d %11.6f %12.6f %8.1f %8d %5d %7.2f N%03d NAVAID %d\n", 2 + i % 8,
                     -60.0 + (i % 1200) * 0.1, -170.0 + (i / 1200) * 0.5, (double)(i % 4000), 10800 + i % 900, 25 + i % 130,
                     (i % 40) * 9.0, i % 1000, i);
            f << line;
            nav_rows++;
        }
        f << "99\n";
    }
    ear_path = dir;
    env.planet = 0;
    CON_set_defaults();
    CON_set_planet(0);
    atexit([] { std::filesystem::remove_all(dir); });
    return dir;
}

static void BM_PlanetPairOnTwoCores(benchmark::State& st)
{
    folder();
    THREAD_set_test_hooks(2, 0);
    THREAD_Init();
    long long allocs = 0;
    for (auto _ : st) {
        const long long before = allocations.load();
        const int call = THREAD_RunAsync(IO_nav, 0, 1);
        char own[500] = "";
        IO_apt(0, own);
        THREAD_finish(call, "Timed out IO_nav thread after 60 seconds.");
        allocs += allocations.load() - before;
    }
    THREAD_Cleanup();
    st.counters["airports"] = (double)vec_apt.size();
    st.counters["navaids"] = (double)vec_nav.size();
    st.counters["allocs_per_row"] = (double)allocs / (double)st.iterations() / (double)(apt_rows + nav_rows);
}
BENCHMARK(BM_PlanetPairOnTwoCores)->Unit(benchmark::kMillisecond)->UseRealTime();

static void file_rate(benchmark::State& st, const char* name, int (*read)())
{
    const std::string path = folder() + name;
    const long long size = (long long)std::filesystem::file_size(path);
    for (auto _ : st) read();
    st.SetBytesProcessed(size * st.iterations());
}

static int read_apt() { char own[500] = ""; return IO_apt(0, own); }
static int read_nav() { return IO_nav(0); }
static void BM_AptFile(benchmark::State& st) { file_rate(st, "apt.dat", read_apt); }
static void BM_NavFile(benchmark::State& st) { file_rate(st, "nav.dat", read_nav); }
BENCHMARK(BM_AptFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NavFile)->Unit(benchmark::kMillisecond)->UseRealTime();

static void wc_rate(benchmark::State& st, const char* name)
{
    const std::string path = folder() + name;
    const std::string cmd = "wc -w '" + path + "' > /dev/null";
    const long long size = (long long)std::filesystem::file_size(path);
    for (auto _ : st)
        if (system(cmd.c_str()) != 0) {
            st.SkipWithError("wc -w failed");
            return;
        }
    st.SetBytesProcessed(size * st.iterations());
}
static void BM_WcWordsApt(benchmark::State& st) { wc_rate(st, "apt.dat"); }
static void BM_WcWordsNav(benchmark::State& st) { wc_rate(st, "nav.dat"); }
BENCHMARK(BM_WcWordsApt)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WcWordsNav)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
