// The plug-in manager's hot paths, opened like Skyvale opens it. Goals: a name look-up
// among 1,600 references under 1 us, a float read under 50 ns, an event-0 pass over 100
// flight loops of which none is due under 5 us, a key through 5 sniffers and 20 hot keys
// under 2 us, and the 18 drawing phases of a render with 50 draw callbacks under 20 us.
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "io/svhk_records.h"
#include "plugins/include/SVHK.h"

namespace {

void* library;
SVHKHooks hooks;
float value = 1.5f;

#define HK(name) (reinterpret_cast<decltype(&::name)>(dlsym(library, #name)))

float read_value(void*) { return value; }
float loop(float, float, int, void*) { return 1000.0f; }
int sniffer(char, int, unsigned char, void*) { return 1; }
void hot_key(void*) {}
int draw(int, int, void*) { return 1; }

// The simulator's start: 1,600 references registered as plug-in 0, 100 of its flight
// loops waiting, then the library started on a folder without plug-ins.
void start_once()
{
    if (library)
        return;
    library = dlopen(SVHK_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
    if (!library) {
        fprintf(stderr, "%s\n", dlerror());
        exit(1);
    }
    hooks.version = 2;
    hooks.structSize = (int32_t)sizeof hooks;
    hooks.SVHKGetElapsedTime_f = [] { return 0.0f; };
    hooks.SVHKDebugString_f = [](const char*) {};
    hooks.SVHKCreateMenu_f = [](int, int, const char*) { return 1; };
    hooks.SVHKSetMenuTitle_f = [](int, int, const char*, int) {};
    hooks.SVHKDestroyMenu_f = [](int) {};
    hooks.SVHKGetMouseLocation_f = [](int* x, int* y, int) { *x = *y = 0; };
    for (int i = 0; i < 1600; ++i) {
        std::string name = "sim/bench/group" + std::to_string(i % 40) + "/value_" + std::to_string(i);
        HK(SVHKRegisterDataAccessor)(name.c_str(), SVHKType_Float, 1, nullptr, nullptr, read_value, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    for (int i = 0; i < 100; ++i)
        HK(SVHKRegisterFlightLoopCallback)(loop, 1000.0f, nullptr);
    // As the simulator's own: registered before start-up, so plug-in 0 owns them.
    for (intptr_t i = 0; i < 5; ++i)
        HK(SVHKRegisterKeySniffer)(sniffer, (int)(i & 1), (void*)i);
    for (int i = 0; i < 20; ++i)
        HK(SVHKRegisterHotKey)(112 + i, 8, "bench", hot_key, nullptr);
    const int phases[] = {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55};
    for (intptr_t i = 0; i < 50; ++i)
        HK(SVHKRegisterDrawCallback)(draw, phases[i % 12], (int)(i / 12 % 2 == 0), (void*)i);
    HK(SVHKInitializePlugins)("/nonexistent/", &hooks);
}

void BM_svhk_find_data_ref(benchmark::State& state)
{
    start_once();
    auto find = HK(SVHKFindDataRef);
    const char* names[] = {"sim/bench/group7/value_1207", "sim/bench/group0/value_0", "sim/bench/group39/value_1599",
                           "sim/bench/group3/no_such_value"};
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(find(names[i++ & 3]));
}
BENCHMARK(BM_svhk_find_data_ref);

void BM_svhk_get_dataf(benchmark::State& state)
{
    start_once();
    SVHKDataRef ref = HK(SVHKFindDataRef)("sim/bench/group7/value_1207");
    auto get = HK(SVHKGetDataf);
    for (auto _ : state)
        benchmark::DoNotOptimize(get(ref));
}
BENCHMARK(BM_svhk_get_dataf);

void BM_svhk_pass_none_due(benchmark::State& state)
{
    start_once();
    auto event = HK(SVHKEventHook);
    float t = 1.0f;
    for (auto _ : state) {
        event(0, t, 0.0f, 0, 0);
        t += 0.01f;
    }
}
BENCHMARK(BM_svhk_pass_none_due);

// A first press of A (scan code 0x1E), which no hot key takes: every sniffer sees it.
void BM_svhk_dispatch_key(benchmark::State& state)
{
    start_once();
    auto key = HK(SVHKKeyPressHook);
    for (auto _ : state)
        benchmark::DoNotOptimize(key(256, 'A', 0x1E0001));
}
BENCHMARK(BM_svhk_dispatch_key);

void BM_svhk_drawing_phases(benchmark::State& state)
{
    start_once();
    auto hook = HK(SVHKDoDrawingHook);
    for (auto _ : state)
        for (int phase = 1; phase <= 18; ++phase)
            benchmark::DoNotOptimize(hook(phase));
}
BENCHMARK(BM_svhk_drawing_phases);

} // namespace

BENCHMARK_MAIN();
