// The wash tube at its fullest: eight rings of 999 live particles behind the user's
// aircraft, updated and drawn once a frame (plot_vis_wash with dome_dt), in the
// simulator's window at 1024 x 768 on Mesa's software renderer (LP_NUM_THREADS=2 unless
// set otherwise), ending on glFinish. Goal: under 3 ms a frame. Needs a display (Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <cstdlib>
#include <cstring>

#include "bench/bench_folder.h"
#include "render/world_frame.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "sim/sim_startup.h"
#include "world/world_lists.h"

namespace {

void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    setenv("LP_NUM_THREADS", "2", 0);
    BENCH_app_folder("wash", {"Resources", "Aircraft", "Airfoils"});
    init_sim();
    for (int k = 0; k < 3000 && !(mnw.top_win == 0 && !mnw.paused); k++) MACIBM_event_proc();
}

// eight tubes fanned out ahead of a camera at the origin, 0.5 m apart along each
void fill_rings()
{
    memset(scn.cont_inited, 0, sizeof scn.cont_inited);
    veh[0].num_engines = veh[0].num_thrustpoints = SCN_RINGS;
    env.lo_x = env.lo_z = -1.0e5f;
    env.hi_x = env.hi_z = 1.0e5f;
    flt[0].terrain_y_cg = -1.0e4f;
    for (int e = 0; e < SCN_RINGS; e++) {
        scn.cont_index[e] = 0;
        for (int k = 0; k < SCN_RING_PTS; k++)
            spawn_vis_wash(-14.0f + 4.0f * (float)e, -3.0f, -10.0f - 0.5f * (float)k, 0, 0, -2, 0.5f, 0.2f, 1.0e6f, e);
    }
}

void BM_wash_full_rings(benchmark::State& st)
{
    start_once();
    fill_rings();
    mnw.paused = 0;
    ren.current_alpha = 1.0f;
    glViewport(0, 0, 1024, 768);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.1333, 0.1333, -0.1, 0.1, 0.1, 2000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    dome_dt = 0.02f;
    for (auto _ : st) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        plot_vis_wash();
        glFinish();
    }
    int live = 0;
    for (int e = 0; e < SCN_RINGS; e++)
        for (int k = 0; k < SCN_RING_PTS; k++) live += scn.cont_inited[e][k] != 0;
    st.counters["live"] = live;
}
BENCHMARK(BM_wash_full_rings)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
