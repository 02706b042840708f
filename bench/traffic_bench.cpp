// The AI mover for nine traffic aircraft in one frame, approaching a runway, en route
// and turning; and the two region scans of the special starts: the coastline start over
// a grid of water (every point tested whole) and the helipad start over a region of
// 20,000 placed objects. Goals: the mover under 10 us a frame, each scan under 10 ms.
// Windowless.
#include <benchmark/benchmark.h>

#include "shell/HL_TYPES.h"
#include "sim/ai_pilot.h"
#include "sim/special_starts.h"
#include "tests/scene/airport_fixture.h"
#include "world/world_lists.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void region()
{
    AFX_region();
    const int apt = AFX_airport("TEST", 0.0f);
    afx_rwy r;
    r.des = "09";
    r.len_m = 3000.0f;
    AFX_runway(apt, r);
    msc.ai_apt_wrl_use = apt;
    msc.ai_rwy_wrl_use = 0;
    msc.ai_directn_use = 1;
    mnw.prd_FM = 0.05f;
    set.numacf = 10;
}

static void BM_AiMoverNineAircraft(benchmark::State& st)
{
    region();
    for (int p = 1; p < 10; p++) {
        veh[p].est_Vs_msc = 30.0f;
        veh[p].h_eqlbm = 1.5f;
        flt_struct& f = flt[p];
        f.update_type = 1;
        f.dob_x = -20000.0 + 3000.0 * p;
        f.dob_y = 1500.0;
        f.dob_z = 2000.0 * (p % 3) - 2000.0;
        f.psi = 40.0f * p;
        f.phi = p % 2 ? 10.0f : -10.0f;
        f.V_msc = 50.0f;
        f.ai_app_mode = p % 3;
    }
    for (auto _ : st) {
        for (int p = 9; p >= 1; p--) update_with_AI(p);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AiMoverNineAircraft);

static void BM_CoastlineScanAllWater(benchmark::State& st)
{
    region();
    for (int i = 0; i < WORLD_GRID_I; i++)
        for (int j = 0; j < WORLD_GRID_J; j++) landuse[i][j] = 14;
    int ci = 0, cj = 0;
    for (auto _ : st) benchmark::DoNotOptimize(SPC_coast_point(&ci, &cj));
    st.SetLabel(ci == 268 ? "ok" : "wrong point");
}
BENCHMARK(BM_CoastlineScanAllWater)->Unit(benchmark::kMillisecond);

static void BM_HelipadScan20000Objects(benchmark::State& st)
{
    region();
    vec_mod.assign(2, vec_mod_struct{});
    vec_mod[1].mod_type = 3;
    for (int k = 0; k < 20000; k++) {
        const int i = (k * 7919) % 450, j = (k * 104729) % 400;
        buc[i][j].vec_ins.push_back(vec_ins_struct{k % 50 == 0 ? 1 : 0, {planexyz[i][j][0], 0.0f, planexyz[i][j][2], 0.0f}});
    }
    float pad[3];
    for (auto _ : st) benchmark::DoNotOptimize(SPC_helipad(0.0f, 0.0f, pad));
}
BENCHMARK(BM_HelipadScan20000Objects)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
