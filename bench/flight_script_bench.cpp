// The flight model's cost on the default aircraft at a period of 1/60 s (two sub-steps
// a frame): the scripted 200-s flight (take-off, climb, turns, level-off) as thread CPU
// time per simulated second and per sub-step, measured round the whole flight (the
// script's own pilot adds under a percent);
// one frame of level flight at 1,000 m; and the aircraft load of the start-up. Goal:
// under 8 us per sub-step. The first scripted flight's trace goes to
// "flight_script_trace.csv" in the bench's temporary folder (printed). Windowless.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "aircraft/acf.h"
#include "aircraft/plane_load.h"
#include "bench/temp_folder.h"
#include "flightmodel/autopilot.h"
#include "flightmodel/def_angles.h"
#include "flightmodel/physics_step.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/math_helpers.h"
#include "tests/flightmodel/fm_fixture.h"
#include "tests/flightmodel/trace_flight.h"
#include "tools/bench_start.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void load_once()
{
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    BENCH_temp_folder("flight-script");
    setenv("AERODECK_AUTOANSWER", "1", 1);
    TRACE_load(SV_APP_DIR "/", ACF_DEF_PLN_PATH);
    cyc.open("Skyvale.out");
    xer.open("Error.out");
}

static void BM_script_200s(benchmark::State& state)
{
    load_once();
    static bool written = false;
    double cpu = 0.0;
    long flights = 0;
    for (auto _ : state) {
        TRACE_start();
        std::vector<trace_row_struct> rows;
        cpu += TRACE_fly(written ? nullptr : &rows);
        flights++;
        if (!written) {
            written = true;
            if (FILE* o = fopen("flight_script_trace.csv", "w")) {
                TRACE_write(o, rows);
                fclose(o);
                char here[400];
                if (getcwd(here, sizeof here)) fprintf(stderr, "trace: %s/flight_script_trace.csv\n", here);
            }
        }
    }
    const double sub_steps = 2.0 * TRACE_FRAMES * (double)flights;
    state.counters["fm_us_per_substep"] = 1e6 * cpu / sub_steps;
    state.counters["fm_us_per_sim_s"] = 1e6 * cpu / (200.0 * (double)flights);
}
BENCHMARK(BM_script_200s)->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_level_frame(benchmark::State& state)
{
    load_once();
    TRACE_start();
    flt_struct& f = flt[0];
    f.dob_y = 1000.0;
    f.vz = -50.0f;
    f.parkbrake = 0.0f;
    mnw.miss_time = 10.0f;
    BENCH_set_surface(0);
    for (float& t : f.CONT_thro_ref) t = 0.75f;
    f.ENGN_tacrad[0] = f.POINT_tac_rad[0] = 0.9f * veh[0].RSC_redline_ENGN;
    FM_set_air(1000.0);
    const flt_struct start = f;
    long n = 0;
    for (auto _ : state) {
        mnw.prd_FM = TRACE_PERIOD_S;
        update_autopilot(0);
        update_def_angles(0);
        update_with_fullsim2(0);
        if (++n % 3000 == 0) {   // back to the start before the fall gets long
            state.PauseTiming();
            f = start;
            state.ResumeTiming();
        }
    }
    state.counters["substep"] = benchmark::Counter(2.0 * (double)state.iterations(),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_level_frame)->Unit(benchmark::kMicrosecond);

// The default aircraft's load, as the start of a flight runs it.
static void BM_load_default_aircraft(benchmark::State& state)
{
    load_once();
    for (auto _ : state) load_plane(0);
}
BENCHMARK(BM_load_default_aircraft)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
