// The cost of one frame (two sub-steps) of the full flight model of the default
// aircraft in the simulator's order: the automatic flight control, the surfaces, the
// physics, with the engine running at three-quarter throttle. Goal for the whole
// model: under 12 us. Windowless.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "aircraft/acf.h"
#include "bench/bench_load.h"
#include "aircraft/plane_load.h"
#include "flightmodel/autopilot.h"
#include "flightmodel/def_angles.h"
#include "flightmodel/physics_step.h"
#include "graphics2d/texture.h"
#include "render/atmosphere.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "tests/flightmodel/ground_fixture.h"
#include "tools/bench_start.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static flt_struct start_state;

// The default aircraft in slot 0, level at 1,000 m and 50 m/s over a flat region at sea
// level (a loaded region, as the simulator always has: over the empty grid every ground
// query would walk the whole grid), logs in a temporary folder.
static void load_once()
{
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    BENCH_load_default_aircraft("fm-bench");
    GRID_plane(0.0f, 0.0f, 0.0f);

    float T, P, rho, a;
    find_local_air(0, 1000.0f, &T, &P, &rho, &a);
    con.lcl_T_cel = T;
    con.lcl_P_pas = P;
    con.lcl_r_met = rho;
    con.lcl_sig = rho / con.sl_r_met;
    con.lcl_a = a;
    con.lcl_g = 9.8f;
    flt_struct& f = flt[0];
    f.dob_y = 1000.0;
    f.dob_lat = env.lat_sou + lat_secs_os[0];
    f.dob_lon = env.lon_wes + lon_secs_os[0];
    f.vz = -50.0f;
    init_quaternion(0.0f, 0.0f, 0.0f, f.q);
    mnw.miss_time = 10.0f;
    BENCH_flight_start();
    for (float& t : f.CONT_thro_ref) t = 0.75f;
    f.ENGN_tacrad[0] = f.POINT_tac_rad[0] = 0.9f * veh[0].RSC_redline_ENGN;
    start_state = f;
}

static void BM_fullsim_frame(benchmark::State& state)
{
    load_once();
    flt[0] = start_state;
    long n = 0;
    for (auto _ : state) {
        mnw.prd_FM = 0.02f;
        update_autopilot(0);
        update_def_angles(0);
        update_with_fullsim2(0);
        if (++n % 5000 == 0) {          // back to the start before the fall gets long
            state.PauseTiming();
            flt[0] = start_state;
            FM_reset_autopilot();
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(flt[0].dob_y);
}
BENCHMARK(BM_fullsim_frame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
