// The panel's drawing pass as the instrument sweep draws it: every type with art, on the
// default aircraft saved with 200 types a panel and loaded through the aircraft load
// with its real art, one drawing pass of all its slots into the window; beside it the
// same pass over the default aircraft's own panel as it ships. Each reports its time per
// slot drawn: the sweep's goal is to stay within 10 % of the shipped panel's. Needs a
// display (run under Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "aircraft/acf.h"
#include "aircraft/ins_path.h"
#include "aircraft/plane_load.h"
#include "bench/bench_folder.h"
#include "graphics2d/draw2d.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "sim/sim_startup.h"

namespace {

std::vector<int> drawn_types()
{
    std::vector<int> all;
    for (int t = 0; t < INS_TYPES; t++)
        if (ins_path[t][0]) all.push_back(t);
    return all;
}

void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    BENCH_app_folder("panel-sweep", {"Resources", "Aircraft", "Airfoils"});
    init_sim();
    mnw.paused = 1;
    set.battery = set.avionics = 1;
}

// The default aircraft with `types` in its first slots on a grid, saved beside it under
// `name` and loaded as the user's aircraft; the number of slots it fills.
int load_panel_of(const std::vector<int>& types, const char* name)
{
    veh_struct& v = veh[1];
    snprintf(v.path, sizeof v.path, "%s%s", app_path, ACF_DEF_PLN_PATH);
    if (IO_acf(0, 1, 0) != 1) return 0;
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) {
        v.ins_type[i] = i < (int)types.size() ? types[i] : -1;
        v.ins_size[i] = 1.0f;
        v.ins_x[i] = 80.0f + 170.0f * (float)(i % 6);
        v.ins_y[i] = 80.0f + 170.0f * (float)(i / 6 % 4);
    }
    snprintf(v.path, sizeof v.path, "%sAircraft:%s.acf", app_path, name);
    if (IO_acf(1, 1, 0) != 1) return 0;
    snprintf(veh[0].path, sizeof veh[0].path, "%s", v.path);
    load_plane(0);
    return (int)types.size();
}

void load_shipped()
{
    snprintf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, ACF_DEF_PLN_PATH);
    load_plane(0);
}

// one drawing pass of the whole panel into the window, finished
void drawing_pass()
{
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    APPLICATION_update_panel();
    glFinish();
}

int used_slots()
{
    int n = 0;
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) n += veh[0].ins_type[i] >= 0;
    return n;
}

}  // namespace

static void BM_shipped_panel_drawing_pass(benchmark::State& state)
{
    start_once();
    load_shipped();
    const int slots = used_slots();
    for (auto _ : state) drawing_pass();
    state.counters["slots"] = slots;
    state.counters["per_slot"] = benchmark::Counter((double)state.iterations() * slots,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_shipped_panel_drawing_pass)->Unit(benchmark::kMicrosecond);

// Arg: the panel of the sweep, 0 to 2 (types 200 at a time).
static void BM_sweep_drawing_pass(benchmark::State& state)
{
    start_once();
    const std::vector<int> all = drawn_types();
    const size_t from = 200 * (size_t)state.range(0);
    const std::vector<int> part(all.begin() + (long)std::min(from, all.size()),
                                all.begin() + (long)std::min(from + 200, all.size()));
    const int slots = load_panel_of(part, ("sweep " + std::to_string(state.range(0))).c_str());
    if (slots == 0) {
        state.SkipWithError("the aircraft did not save or load");
        return;
    }
    for (auto _ : state) drawing_pass();
    state.counters["slots"] = slots;
    state.counters["per_slot"] = benchmark::Counter((double)state.iterations() * slots,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    load_shipped();
}
BENCHMARK(BM_sweep_drawing_pass)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
