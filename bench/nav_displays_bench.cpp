// The navigation displays: an electromechanical HSI and a glass HSI in one drawing pass
// (goal: under 10 us), and loading an FMS plan file of 100 legs (goal: under 2 ms).
// Windowless.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_folder.h"
#include "panel/gauges/panel_pass.h"
#include "panel/radios/fms_plan.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void BM_HsiAndGlassHsiDrawingPass(benchmark::State& state)
{
    CON_set_defaults();
    veh_struct& v = veh[0];
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) v.ins_type[i] = -1;
    v.ins_type[0] = 117;   // BC art: knobs and readouts
    v.ins_type[1] = 583;   // glass: pointers, labels and every readout
    v.ins_x[1] = 200.0f;
    v.ins_size[0] = v.ins_size[1] = 1.0f;
    v.num_engines = 1;
    set.avionics = set.battery = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    nav.type[0] = nav.type[2] = nav.type[3] = 4;
    nav.has_dme[0] = 1;
    nav.EFIS_1_sel = nav.EFIS_2_sel = 0;
    ren.view_type_act = 1500;
    mnw.menu_up = -1;
    for (auto _ : state) {
        APPLICATION_update_panel();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HsiAndGlassHsiDrawingPass)->Unit(benchmark::kMicrosecond);

static void BM_FmsPlanLoad(benchmark::State& state)
{
    const std::string root = BENCH_app_folder("fms_plan", {});
    const std::string file = root + "/plan.fms";
    {
        std::ofstream f(file);
        f << "I\n3 version\n     0\n     0\n";
        for (int i = 0; i < 100; i++) {
            char line[128];
            snprintf(line, sizeof line, "%6d  WP%03d  %d  %12.6f  %12.6f\n", 13, i, 1000 + 10 * i, 34.0 + i * 0.01, -117.0 - i * 0.01);
            f << line;
        }
    }
    for (auto _ : state) {
        char path[500];
        snprintf(path, sizeof path, "%s", file.c_str());
        if (!FMS_plan_load(path)) state.SkipWithError("the plan did not load");
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FmsPlanLoad)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
