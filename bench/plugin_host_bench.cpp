// The drawing-phase forwarders of one render with the plug-in manager loaded and no
// plug-in, against none loaded. Goal: the 18 phases under 2 us.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "io/plugin_host.h"
#include "shell/HL_TYPES.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

namespace fs = std::filesystem;

static void one_render(benchmark::State& state)
{
    mnw.top_win = 0;
    for (auto _ : state) {
        int drawn = 0;
        for (int phase = 1; phase <= 18; phase++) drawn += SVPDoDrawingHook(phase);
        benchmark::DoNotOptimize(drawn);
    }
}

static void BM_phases_without_library(benchmark::State& state)
{
    SVPShutdownPlugins();
    one_render(state);
}
BENCHMARK(BM_phases_without_library);

static void BM_phases_with_library(benchmark::State& state)
{
    // A folder with the library and no plug-in beside it.
    char tmpl[] = "/tmp/aerodeck-plugin-bench-XXXXXX";
    const std::string root = mkdtemp(tmpl);
    fs::create_directories(root + "/Resources/plugins");
    fs::copy_file(SVHK_LIBRARY, root + "/Resources/plugins/SVHK.so");
    SVPInitializePlugins((root + "/").c_str());
    if (!svp.drawing) state.SkipWithError("the library did not load");
    one_render(state);
    SVPShutdownPlugins();
    fs::remove_all(root);
}
BENCHMARK(BM_phases_with_library);

BENCHMARK_MAIN();
