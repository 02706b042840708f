// The FMS unit: a keypad press's lookup over 30,000 navaids (goal: under 0.5 ms), a
// progress pass over 99 legs (goal: under 40 us) and the page in one drawing pass
// (goal: under 10 us). Windowless.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "panel/gauges/panel_pass.h"
#include "panel/radios/fms_page.h"
#include "panel/radios/fms_unit.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "world/world_lists.h"

// Three benchmarks each fill the simulator's global records with a scene and then time one call in
// a loop: an ident lookup, a progress pass or a panel drawing pass. They share those records
// within one process, so each sets the aircraft's region again, and the two that need a route
// rebuild the plan.
void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

namespace {

void region_at_ksbd()
{
    CON_set_defaults();
    CON_set_planet(0);
    env.planet = 0;
    env.lat_sou = 33.0f;
    env.lon_wes = -119.0f;
    flt[0].dob_lat = 34.0954;
    flt[0].dob_lon = -117.2349;
    flt[0].V_msc = 60.0f;
}

// a plan of 100 VORs 5 nm apart, north-west from KSBD
void long_plan()
{
    for (int e = 0; e < 100; e++) {
        nav.fms_type[e] = 3;
        snprintf(nav.fms_idstr[e], 150, "V%03d", e);
        // The highest altitude, 3000 + 100 * 99 = 12900, has five digits, which with the
        // terminating zero exactly fill the six bytes.
        snprintf(nav.fms_altstr[e], 6, "%d", 3000 + 100 * e);
        nav.fms_lat[e] = 34.1f + 0.06f * (float)e;
        nav.fms_lon[e] = -117.3f - 0.06f * (float)e;
    }
    nav.fms_next_index = 0;
    nav.fms_disp_index = 99;
}

}  // namespace

static void BM_FmsKeypadLookupOver30000Navaids(benchmark::State& state)
{
    region_at_ksbd();
    vec_nav.assign(30000, vec_nav_struct{});
    for (size_t i = 0; i < vec_nav.size(); i++) {
        vec_nav[i].type = 2 + (int)(i % 2);
        // Idents repeat every 9,000 entries, so N0000 stands at 0, 9000, 18000 and 27000.
        snprintf(vec_nav[i].nav_id, sizeof vec_nav[i].nav_id, "N%04d", (int)(i % 9000));
        vec_nav[i].lat = 30.0f + (float)(i % 100) * 0.1f;
        vec_nav[i].lon = -120.0f + (float)(i / 100) * 0.1f;
    }
    // The only PDZ is the last entry, so a scan from the front passes every other navaid first.
    snprintf(vec_nav[29999].nav_id, sizeof vec_nav[29999].nav_id, "%s", "PDZ");
    vec_nav[29999].type = 3;
    int index = -1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FMS_lookup("PDZ  ", 3, &index, 34.1f, -117.2f));
        benchmark::ClobberMemory();
    }
    if (index != 29999) state.SkipWithError("PDZ not found");
    vec_nav.clear();
}
BENCHMARK(BM_FmsKeypadLookupOver30000Navaids)->Unit(benchmark::kMicrosecond);

static void BM_FmsProgressOver99Legs(benchmark::State& state)
{
    region_at_ksbd();
    long_plan();
    for (auto _ : state) {
        FMS_progress();
        benchmark::ClobberMemory();
    }
    // The aircraft is not moved between passes, so a changed index would mean that later passes
    // timed a different part of the plan.
    if (nav.fms_next_index != 0) state.SkipWithError("a leg was passed");
}
BENCHMARK(BM_FmsProgressOver99Legs)->Unit(benchmark::kMicrosecond);

static void BM_FmsPageDrawingPass(benchmark::State& state)
{
    region_at_ksbd();
    long_plan();
    veh_struct& v = veh[0];
    // With every slot at -1, slot 0 below is the only one given an instrument.
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) v.ins_type[i] = -1;
    v.ins_type[0] = 390;
    v.ins_size[0] = 1.0f;
    v.num_engines = 1;
    set.avionics = set.battery = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    ren.view_type_act = 1500;
    mnw.menu_up = -1;
    vec_nav.assign(1, vec_nav_struct{});
    vec_nav[0].nav_name = "PARADISE VORTAC";
    // Runs once before the loop, so its cost stays out of the drawing time.
    FMS_progress();
    for (auto _ : state) {
        APPLICATION_update_panel();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FmsPageDrawingPass)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
