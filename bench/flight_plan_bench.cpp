// The flight plan: one frame of screen 24 filed from KSBD to KONT over the shipped
// airports (its runway buttons and the wrapped filing call), finished on the GL side; and
// one handle_plan call, the centre's check that finds the aircraft off its altitude and
// says so, and a silent one. Goals: the frame under 1 ms, a call under 20 us. Needs a
// display (Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <cstdio>
#include <cstring>

#include "bench/bench_folder.h"
#include "io/speech.h"
#include "graphics2d/draw2d.h"
#include "screens/flight_plan.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "world/apt_file.h"
#include "world/world_lists.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static int kont = -1;
static long spoken = 0;
static void count_spoken(const char*, int) { spoken++; }

static void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    BENCH_app_folder("plan-bench", {"Resources", "Aircraft", "Airfoils", "Weapons"});
    MACIBM_init();
    char p[500];
    snprintf(p, sizeof p, "%s/Resources/Earth nav data/apt.dat", SV_APP_DIR);
    IO_apt(0, p);
    const int ksbd = APT_find("KSBD");
    kont = APT_find("KONT");
    if (ksbd >= 0) {
        flt[0].dob_lat = vec_apt[ksbd].rwy[0].lat;
        flt[0].dob_lon = vec_apt[ksbd].rwy[0].lon;
    }
    memset(&fpl, 0, sizeof fpl);
    fpl.ifr = fpl.mr = 1;
    snprintf(fpl.dep_id_str, sizeof fpl.dep_id_str, "KSBD");
    snprintf(fpl.arr_id_str, sizeof fpl.arr_id_str, "KONT");
    fpl.cruise_alt = 6000;
    MACIBM_startwind(24, "bench");
    for (int i = 0; i < 5; i++) MACIBM_event_proc();
}

static void BM_flight_plan_frame(benchmark::State& state)
{
    start_once();
    for (auto _ : state) {
        OGL_plot_background();
        manage_pln();
        glFinish();
    }
    if (kont < 0 || atc.plan_apt_wrl != kont) state.SkipWithError("KONT not found");
}
BENCHMARK(BM_flight_plan_frame)->Unit(benchmark::kMicrosecond);

// The screen's own CPU share: its widgets, the airport lookup and the filing call, with
// the GL work left queued.
static void BM_flight_plan_widgets(benchmark::State& state)
{
    start_once();
    for (auto _ : state) manage_pln();
    glFinish();
}
BENCHMARK(BM_flight_plan_widgets)->Unit(benchmark::kMicrosecond);

// What every screen's frame pays before its own widgets.
static void BM_backdrop(benchmark::State& state)
{
    start_once();
    for (auto _ : state) {
        OGL_plot_background();
        glFinish();
    }
}
BENCHMARK(BM_backdrop)->Unit(benchmark::kMicrosecond);

static void plan_in_centre()
{
    start_once();
    if (kont < 0) return;
    fpl.onfile = fpl.activated = 1;
    atc.plan_apt_wrl = kont;
    atc.plan_phase = 5;
    atc.waiting_new_frq = 0;
    // 200 km east of KONT, far above the plan's 6,000 ft
    double x = 0, y = 0, z = 0;
    xdob_xyz_with_latlonel(&x, &y, &z, vec_apt[kont].rwy[0].lat, vec_apt[kont].rwy[0].lon, 0.0);
    flt[0].dob_x = x + 200000.0;
    flt[0].dob_z = z;
    flt[0].dob_y = 3000.0;
    flt[0].Vh_fpm = 0.0f;
    mnw.totl_time = 1000.0f;   // past the check's time
}

static void BM_handle_plan_centre_check(benchmark::State& state)
{
    plan_in_centre();
    spoken = 0;
    SPEECH_set_recorder(count_spoken);
    for (auto _ : state) {
        pln.time_next_trans = 0.0f;
        handle_plan(0);
    }
    SPEECH_set_recorder(nullptr);
    if (atc.plan_phase != 5 || spoken != (long)state.iterations()) state.SkipWithError("no reminder every call");
}
BENCHMARK(BM_handle_plan_centre_check)->Unit(benchmark::kMicrosecond);

static void BM_handle_plan_silent(benchmark::State& state)
{
    plan_in_centre();
    pln.time_next_trans = 9.9e9f;
    for (auto _ : state) handle_plan(0);
}
BENCHMARK(BM_handle_plan_silent)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
