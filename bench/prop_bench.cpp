// The disc loop of one sub-step: eight running engines, each on a disc of ten blade
// elements at four azimuths (320 element evaluations), through the drive train and the
// blade elements; and the whole engine phase around it. Goal: well under 0.1 ms per
// sub-step. Windowless.
#include <benchmark/benchmark.h>

#include "flightmodel/force_phases.h"
#include "flightmodel/propulsion.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "tests/flightmodel/fm_fixture.h"
#include "tests/flightmodel/prop_fixture.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static flt_struct start_state;

// Eight 160 hp piston engines side by side on ten-element propellers, in a 40 m/s stream.
static void setup_once()
{
    static bool done = false;
    if (done) return;
    done = true;
    FM_setup(1000.0);
    mnw.prd_FM = 0.01f;
    PF_piston();
    veh_struct& v = veh[0];
    v.num_engines = v.num_thrustpoints = 8;
    for (int e = 0; e < 8; e++) {
        v.engn_type[e] = 0;
        v.prop_type[e] = 0;
        v.prop_gear_rat[e] = 1.0f;
        v.prop_dir[e] = e % 2 ? -1.0f : 1.0f;
        v.SFC[e] = v.SFC[0];
        v.mi_engn_rpm[e] = 0.5f;
        PF_disc(e, 0.95f, 10, 0.14f, 2.0f, 18.0f, 16.0f);
        flt[0].POINT_XYZ[e][0] = -7.0f + 2.0f * (float)e;
        PF_running(e);
    }
    flt[0].vz_air_on_acf = flt[0].AV_msc = flt[0].V_msc = 40.0f;
    for (int n = 0; n < 200; n++) PF_step(1);   // settle the washes and speeds
    start_state = flt[0];
}

static void BM_disc_loop(benchmark::State& state)
{
    setup_once();
    flt[0] = start_state;
    for (auto _ : state) {
        flt[0].L = flt[0].M = flt[0].N = 0.0f;
        do_all_props();
    }
    benchmark::DoNotOptimize(flt[0].POINT_thrust[0]);
    state.counters["elements"] = 8 * 10 * 4;
}
BENCHMARK(BM_disc_loop)->Unit(benchmark::kMicrosecond);

static void BM_engine_phase(benchmark::State& state)
{
    setup_once();
    flt[0] = start_state;
    for (auto _ : state) PF_step(1);
    benchmark::DoNotOptimize(flt[0].POINT_thrust[0]);
}
BENCHMARK(BM_engine_phase)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
