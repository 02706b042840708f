// The replay's costs: the playback scan of a full ring each frame (goal: under 100 us a
// frame), and one snapshot packed and recalled (goal: under 1 us each, allocating
// nothing; the allocs counters show it).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstring>

#include "bench/alloc_count.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/math_helpers.h"
#include "sim/replay.h"
#include "sim/snapshot.h"
#include "world/planet_nav.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

// The user's aircraft flying in the middle of the region, its engines limited.
static void flying()
{
    CON_set_defaults();
    set_planet_specs(0);
    env.lat_sou = 46.0f;
    env.lon_wes = 6.0f;
    flt_struct& f = flt[0];
    f.dob_lat = 47.0, f.dob_lon = 7.5, f.dob_ele = 1500.0;
    xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, f.dob_lat, f.dob_lon, f.dob_ele);
    f.psi = 90.0f, f.v_ind_kts = 140.0f;
    veh_struct& v = veh[0];
    v.throt_max_FWD = 1.0f, v.RSC_redline_PROP = 270.0f, v.MP_max = 30.0f, v.EPR_max = 1.8f, v.trq_max_eng = 900.0f;
    v.max_ITT_C = v.max_EGT_C = 700.0f, v.power_max = 300.0f;
    for (int e = 0; e < 8; e++) v.SFC[e] = 0.0001f, v.max_pitch[e] = 40.0f;
}

// A ring written all round: 8,999 valid slots, 0.1 s apart, the clock in the middle.
static void BM_PlaybackScan(benchmark::State& st)
{
    flying();
    memset(&pat, 0, sizeof pat);
    for (int k = 0; k < PAT_SNAPS; k++) {
        mnw.inet_time = 0.1f * (float)k;
        flt[0].dob_lat = 47.0 + k * 1e-6;
        snap_save(pat.snap[k], 0);
    }
    pat.snap[0].chr_dat[0] = 0;
    long long allocs = 0, frames = 0;
    for (auto _ : st) {
        mnw.replay_mode = 5;
        mnw.inet_time = 450.05f;
        const long long before = allocations.load();
        update_with_replay();
        allocs += allocations.load() - before;
        frames++;
    }
    st.counters["allocs_per_frame"] = frames ? (double)allocs / (double)frames : 0.0;
}
BENCHMARK(BM_PlaybackScan)->Unit(benchmark::kMicrosecond);

static void BM_SnapSave(benchmark::State& st)
{
    flying();
    snap_struct s;
    long long allocs = 0, calls = 0;
    for (auto _ : st) {
        const long long before = allocations.load();
        snap_save(s, 0);
        allocs += allocations.load() - before;
        calls++;
        benchmark::DoNotOptimize(s);
    }
    st.counters["allocs_per_call"] = calls ? (double)allocs / (double)calls : 0.0;
}
BENCHMARK(BM_SnapSave)->Unit(benchmark::kNanosecond);

static void BM_SnapRecall(benchmark::State& st)
{
    flying();
    snap_struct a, b;
    snap_save(a, 0);
    flt[0].dob_lat += 1e-4;
    mnw.inet_time += 0.1f;
    snap_save(b, 0);
    long long allocs = 0, calls = 0;
    for (auto _ : st) {
        const long long before = allocations.load();
        snap_recall(a, b, 0.37f);
        allocs += allocations.load() - before;
        calls++;
    }
    st.counters["allocs_per_call"] = calls ? (double)allocs / (double)calls : 0.0;
}
BENCHMARK(BM_SnapRecall)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
