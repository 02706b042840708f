// The published data references: registering the catalogue with the plug-in manager,
// a read through a plain row, and finding every name once. Goals: registration under
// 5 ms, a plain read under 30 ns, the 1,595 look-ups under 2 ms in all.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "io/dataref.h"
#include "io/plugin_host.h"
#include "shell/HL_TYPES.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

namespace {

template <class F> F api(const char* name)
{
    F f = reinterpret_cast<F>(SVFindSymbol(svp.svhkDLL, name));
    if (!f) {
        fprintf(stderr, "no %s\n", name);
        exit(1);
    }
    return f;
}

void load_once()
{
    if (svp.svhkDLL) return;
    svp.svhkDLL = SVLoadDLL(SVHK_LIBRARY);
    if (!svp.svhkDLL) {
        fprintf(stderr, "no library at %s\n", SVHK_LIBRARY);
        exit(1);
    }
    svp.register_accessor = api<decltype(svp.register_accessor)>("SVHKRegisterDataAccessor");
}

// Once into a freshly loaded library, as at start-up: more rounds would only grow its tables.
void BM_register_catalogue(benchmark::State& state)
{
    load_once();
    for (auto _ : state) benchmark::DoNotOptimize(RegisterDataAccessors());
    state.counters["rows"] = gDataRefCount;
}
BENCHMARK(BM_register_catalogue)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_read_plain_float(benchmark::State& state)
{
    load_once();
    auto find = api<decltype(&SVHKFindDataRef)>("SVHKFindDataRef");
    auto getf = api<decltype(&SVHKGetDataf)>("SVHKGetDataf");
    SVHKDataRef ref = find("sim/flightmodel/position/theta");
    if (!ref) state.SkipWithError("not registered");
    flt[0].the = 3.5f;
    for (auto _ : state) benchmark::DoNotOptimize(getf(ref));
}
BENCHMARK(BM_read_plain_float);

void BM_find_every_name(benchmark::State& state)
{
    load_once();
    auto find = api<decltype(&SVHKFindDataRef)>("SVHKFindDataRef");
    for (auto _ : state)
        for (int i = 0; i < gDataRefCount; i++) benchmark::DoNotOptimize(find(gDataRefs[i].name));
}
BENCHMARK(BM_find_every_name)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
