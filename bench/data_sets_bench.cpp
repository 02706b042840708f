// The data sets' per-frame work: every set built and filled into a network row (goal
// under 50 us for all 112), and one "Data.out" line of 16 sets (goal under 20 us).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include "io/data_sets.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

namespace {

void setup()
{
    con.msctokts = 1.943844f, con.mtrstoft = 3.28084f, con.lcl_a = 340.0f;
    veh[0].num_engines = veh[0].num_thrustpoints = 2;
    for (int p = 8; p < 73; p++) veh[0].part_eq[p] = 1;
    mnw.prd_FM = 1.0f / 60.0f;
    for (int e = 0; e < 8; e++) flt[0].ENGN_power[e] = 1e5f * (float)(e + 1);
}

void AllSetsToNetworkRows(benchmark::State& st)
{
    setup();
    for (auto _ : st) {
        for (int s = 0; s < DSET_COUNT; s++) in_out_dat(1, s, s);
        benchmark::DoNotOptimize(net_data);
    }
}
BENCHMARK(AllSetsToNetworkRows)->Unit(benchmark::kMicrosecond);

void DiskLineOf16Sets(benchmark::State& st)
{
    setup();
    dat.open("/dev/null");
    dat.setf(std::ios::fixed);
    for (auto _ : st) {
        for (int s = 0; s < 16; s++) in_out_dat(2, 20 + s, s);
        dat << "\n";
    }
    dat.close();
}
BENCHMARK(DiskLineOf16Sets)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
