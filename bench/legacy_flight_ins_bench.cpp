// The legacy flight instruments: the airspeed tape, and the jet's electric horizon with
// its crossed bars and its counter altimeter, one acting and one drawing pass. Goals, CPU
// time: windowless (no display: the GL calls go nowhere) the tape under 5 us and the
// jet's pair under 30 us; with a display (Xvfb, LP_NUM_THREADS=0), the pair's drawing
// pass from the shipped default sheets, finished, under 3 ms.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdlib>

#include "bench/bench_folder.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/startup.h"
#include "tests/panel/legacy/gauge_gallery.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

namespace {

void sheets_sized()
{
    for (int t = 470; t <= 476; t++) ren.tex_dx_tot[t] = ren.tex_dy_tot[t] = t >= 475 ? 256.0f : 512.0f;
    ren.current_alpha = 1.0f;
}

// The jet's horizon (electric, crossed bars) and counter altimeter in a climbing turn.
void jet_pair()
{
    veh[0].has_DC_fd = 1;
    veh[0].has_SC_fd = 0;
    nav.mode_fdir = 1;
    nav.fd_roll = 35, nav.fd_ptch = 8;
    flt[0].phi_ind[1] = 30, flt[0].the_ind[1] = 5;
    nav.baro_setting_HG = 29.92f;
    mnw.menu_up = -1;
    mnw.mx = mnw.my = -10000.0f;
}

void slot(int type, float x, float y)
{
    ins_type = type;
    ins_size = 1.0f;
    mnw.win_x = x, mnw.win_y = y;
    if (type == 98) OLD_update_altitude();
    else OLD_update_arthoriz();
    mnw.win_x = mnw.win_y = 0.0f;
}

void both_passes(float* ft)
{
    flt[0].h_ind_ft = *ft;
    *ft = *ft > 40000.0f ? 0.0f : *ft + 37.0f;
    pan_frame++;
    pan_acting = 1;
    pan_dt = 0.05f;
    slot(448, 240, 330);
    slot(98, 380, 330);
    pan_acting = 0;
    pan_dt = 0.0f;
    slot(448, 240, 330);
    slot(98, 380, 330);
    pan_acting = 1;
}

}  // namespace

static void BM_LegacyAirspeedTape87(benchmark::State& state)
{
    sheets_sized();
    ins_type = 87;
    ins_size = 1.0f;
    pan_acting = 0;
    veh[0].asi_is_kts = 1;
    float kt = 100.0f;
    for (auto _ : state) {
        flt[0].v_ind_kts = kt;
        kt = kt > 300.0f ? 100.0f : kt + 0.37f;
        OLD_update_airspeed();
        benchmark::ClobberMemory();
    }
    pan_acting = 1;
}
BENCHMARK(BM_LegacyAirspeedTape87)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

static void BM_TheJetsHorizonAndAltimeterActingAndDrawing(benchmark::State& state)
{
    sheets_sized();
    jet_pair();
    float ft = 0.0f;
    for (auto _ : state) {
        both_passes(&ft);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TheJetsHorizonAndAltimeterActingAndDrawing)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// Needs a display: the pair drawn for real from the default sheets and finished.
static void BM_TheJetsHorizonAndAltimeterDrawnAndFinished(benchmark::State& state)
{
    if (!getenv("DISPLAY")) {
        state.SkipWithError("needs a display");
        return;
    }
    static bool started = false;
    if (!started) {
        started = true;
        BENCH_app_folder("legacy-flight-ins");
        MACIBM_init();
        MACIBM_event_proc();
        GALLERY_load_sheets();
    }
    ren.current_alpha = 1.0f;
    jet_pair();
    float ft = 12345.0f;
    pan_acting = 0;
    for (auto _ : state) {
        flt[0].h_ind_ft = ft;
        ft += 37.0f;
        slot(448, 240, 330);
        slot(98, 380, 330);
        glFinish();
    }
    pan_acting = 1;
}
BENCHMARK(BM_TheJetsHorizonAndAltimeterDrawnAndFinished)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
