// Scans a generated 50 MB text database through the mapped scanners, and times
// `wc -w` on the same file in the same run for comparison (goal: at least a quarter of
// its rate). The allocs_per_token counter shows that scanning allocates nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <unistd.h>

#include "bench/alloc_count.h"
#include "shell/app_callbacks.h"
#include "shell/mapped_file.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }


// A navaid-like database: a type, a latitude, a longitude, an elevation, a frequency,
// a range, a variation, an identifier and a name on every line; "99" ends it.
static const std::string& database()
{
    static std::string path;
    if (!path.empty()) return path;
    char tmpl[] = "/tmp/sv-bench-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    path = dir + "/nav.dat";
    std::ofstream f(path, std::ios::binary);
    f << "I\n740 Generated navaids for the benchmark\n";
    char line[160];
    long long bytes = 0;
    for (unsigned i = 0; bytes < 50LL * 1000 * 1000; i++) {
        const int n = snprintf(line, sizeof line, "%d %.8f %.8f %d %d %d %.3f N%04u Navaid number %u\n", 2 + i % 11,
                               -60.0 + (i % 12000) * 0.01, -170.0 + (i % 34000) * 0.01, (int)(i % 4000), 10800 + (int)(i % 900),
                               25 + (int)(i % 130), (i % 40) * 0.5 - 10.0, i % 10000, i);
        f.write(line, n);
        bytes += n;
    }
    f << "99\n";
    atexit([] { std::filesystem::remove_all(std::filesystem::path(path).parent_path()); });
    return path;
}

static void BM_MappedScanners(benchmark::State& st)
{
    const std::string& path = database();
    long long tokens = 0, allocs = 0, bytes = 0;
    for (auto _ : st) {
        unsigned char* b = nullptr;
        XMappedFile f(path.c_str(), &b);
        int c = 0, n = 0;
        if (!MAP_check_file(23, &f, b, &c, &n, "740")) {
            st.SkipWithError("header check failed");
            return;
        }
        std::string word, name;
        word.reserve(64);
        name.reserve(256);
        long long sum = 0;
        double fsum = 0;
        const long long before = allocations.load();
        while (TXT_MAP_continue(b, c, n)) {
            sum += TXT_MAP_int_scan(b, &c, n);
            fsum += TXT_MAP_flt_scan(b, &c, n);
            fsum += TXT_MAP_flt_scan(b, &c, n);
            sum += TXT_MAP_int_scan(b, &c, n);
            sum += TXT_MAP_int_scan(b, &c, n);
            sum += TXT_MAP_int_scan(b, &c, n);
            fsum += TXT_MAP_flt_scan(b, &c, n);
            TXT_MAP_str_scan_space(b, &c, n, &word);
            TXT_MAP_str_scan_eoln(b, &c, n, &name);
            tokens += 9;
        }
        allocs += allocations.load() - before;
        bytes += n;
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(fsum);
    }
    st.SetBytesProcessed(bytes);
    st.counters["allocs_per_token"] = tokens ? (double)allocs / (double)tokens : 0.0;
}
BENCHMARK(BM_MappedScanners)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

static void BM_WcWords(benchmark::State& st)
{
    const std::string& path = database();
    const std::string cmd = "wc -w '" + path + "' > /dev/null";
    const long long size = (long long)std::filesystem::file_size(path);
    long long bytes = 0;
    for (auto _ : st) {
        if (system(cmd.c_str()) != 0) {
            st.SkipWithError("wc -w failed");
            return;
        }
        bytes += size;
    }
    st.SetBytesProcessed(bytes);
}
BENCHMARK(BM_WcWords)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

BENCHMARK_MAIN();
