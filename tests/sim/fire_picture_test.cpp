// The forest fire as the pilot sees it, in whole frames of the program under Xvfb: the
// start from Location > Ship, Fire and Space Starts > Forest Fire, then the site's flame
// from nearby through a second of its animation, each frame read against the picture's
// own frame of the art. AERODECK_PICTURES=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphics2d/texture.h"
#include "io/plugin_host.h"
#include "scene/fires.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/graphics2d/unseen.h"
#include "tests/shell/stepped_clock.h"
#include "tests/sim/sim_fixture.h"
#include "tests/sim/world_window.h"
#include "world/world_lists.h"

namespace {

window_picture_struct frame_seen()
{
    vec_puf.clear();   // the smoke would rise in front of the flame
    for (int i = 0; i < 2; i++) MACIBM_event_proc();
    return WINDOW_read();
}

constexpr int FRAMES = 12, COLS = 8, ROWS = 8;
using grid = std::vector<double>;   // COLS x ROWS cells, the bottom row first

// The flame sprite of fire 0 on the screen, cell by cell: how much brighter the cell is
// than in the picture without the fire, over points spread through it.
grid drawn_cells(const window_picture_struct& on, const window_picture_struct& off)
{
    constexpr int SUB = 6;
    const float* f = scn.firexyz[0];
    const double a = ren.final_psi * M_PI / 180.0;
    grid g;
    for (int v = 0; v < ROWS; v++)
        for (int u = 0; u < COLS; u++) {
            double sum = 0;
            for (int j = 0; j < SUB; j++)
                for (int i = 0; i < SUB; i++) {
                    const double lx = -35.0 + 70.0 * (u + (i + 0.5) / SUB) / COLS;
                    const double ly = 52.5 * (v + (j + 0.5) / SUB) / ROWS;
                    const double q[3] = {f[0] + lx * cos(a), f[1] + ly, f[2] + lx * sin(a)};
                    double x, y;
                    if (!WINDOW_project(q, &x, &y)) return {};
                    const int px = (int)x, py = (int)y;
                    if (px < 0 || py < 0 || px >= on.w || py >= on.h) return {};
                    for (int c = 0; c < 3; c++) sum += on.at(px, py)[c] - off.at(px, py)[c];
                }
            g.push_back(sum / (3.0 * SUB * SUB));
        }
    return g;
}

// Frame k of the art as the loader reads it (brightness as alpha, t 0 the bottom row),
// averaged over the same cells.
grid art_cells(int k)
{
    const int w = (int)ren.tex_dx_vis[207], h = (int)ren.tex_dy_vis[207], row = (int)ren.tex_dx_tot[207];
    grid g;
    for (int v = 0; v < ROWS; v++)
        for (int u = 0; u < COLS; u++) {
            double sum = 0;
            int n = 0;
            const double t0 = (k + (double)v / ROWS) / FRAMES, t1 = (k + (v + 1.0) / ROWS) / FRAMES;
            for (int y = (int)ceil(t0 * h - 0.5); y + 0.5 < t1 * h; y++)
                for (int x = u * w / COLS; x < (u + 1) * w / COLS; x++, n++) sum += scratch_array[((size_t)y * row + x) * 4 + 3];
            g.push_back(n ? sum / n : 0);
        }
    return g;
}

double correlation(const grid& a, const grid& b)
{
    double ma = 0, mb = 0;
    for (size_t i = 0; i < a.size(); i++) ma += a[i] / a.size(), mb += b[i] / b.size();
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < a.size(); i++) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return aa > 0 && bb > 0 ? ab / sqrt(aa * bb) : 0;
}

}  // namespace

TEST(FirePicture, TheSitesFlameShowsItsOwnFrameOfTheArtInEveryPhase)
{
    SimFolder folder;
    UNSEEN_start(init_sim);
    ASSERT_EQ(scn.fire_avail, 1) << "the default region has a fire site";
    ASSERT_TRUE(SIM_pick_submenu("Location", "Ship, Fire and Space Starts", "Forest Fire"));
    ASSERT_TRUE(SIM_pick_menu("View", "Forward, No Panel"));
    for (int i = 0; i < 10; i++) MACIBM_event_proc();
    const window_picture_struct start = frame_seen();
    PICT_save("fire_start", start.w, start.h, start.px);

    // Held 300 m short of the site on the way in and 100 m above it, looking at it.
    mnw.paused = 1;
    const float* f = scn.firexyz[0];
    const double dx = f[0] - flt[0].dob_x, dz = f[2] - flt[0].dob_z, d = std::hypot(dx, dz);
    flt[0].dob_x = f[0] - dx / d * 300.0;
    flt[0].dob_z = f[2] - dz / d * 300.0;
    flt[0].dob_y = f[1] + 100.0;
    flt[0].psi = (float)(atan2(dx, -dz) * 180.0 / M_PI);
    flt[0].the = (float)(-atan2(100.0 - 26.0, 300.0) * 180.0 / M_PI);
    flt[0].phi = 0.0f;
    init_quaternion(flt[0].psi, flt[0].the, flt[0].phi, flt[0].q);
    ren.aglevel = 0;   // no forest between: its canopy layers would hide the flame's foot in bands
    const SteppedClock clock(0.0);   // held: no smoke pulse comes to cover the flame
    for (int i = 0; i < 3; i++) MACIBM_event_proc();
    svp.drawing = WINDOW_keep_matrices;
    svp.can_refuse = WINDOW_refuse_none;
    int burning[SCN_FIRES];
    memcpy(burning, scn.fire_on, sizeof burning);
    for (int& on : scn.fire_on) on = 0;
    const window_picture_struct off = frame_seen();
    scn.fire_on[0] = 1;   // the site's flame alone

    ASSERT_EQ(OGL_texbmp(TEX_LOAD_ONLY, 207, -110, "world:fire:fire.bmp"), 1);
    std::vector<grid> art;
    for (int k = 0; k < FRAMES; k++) art.push_back(art_cells(k));
    // Each phase the flame is its frame of the art, and from one phase to the next it
    // moves as the art's frames move from one to the next.
    const float t0 = mnw.totl_time;
    grid last, moved, art_moved;
    int last_frame = -1;
    for (int p = 0; p <= FRAMES; p++) {
        mnw.totl_time = t0 + 0.1f * (float)p + 0.05f;
        const int want = FIRE_frame(0);
        const window_picture_struct on = frame_seen();
        if (p == 0) PICT_save("fire_near", on.w, on.h, on.px);
        const grid g = drawn_cells(on, off);
        ASSERT_EQ(g.size(), (size_t)COLS * ROWS) << "the flame on the screen";
        const double r = correlation(g, art[want]);
        EXPECT_GT(r, 0.8) << "phase " << p << ": the flame is the art's frame " << want;
        if (p > 0) {
            ASSERT_EQ(want, (last_frame + 1) % FRAMES) << "ten frames a second";
            for (size_t i = 0; i < g.size(); i++) {
                moved.push_back(g[i] - last[i]);
                art_moved.push_back(art[want][i] - art[last_frame][i]);
            }
        }
        last = g;
        last_frame = want;
    }
    const double m = correlation(moved, art_moved);
    printf("the flame's moves against the art's: %.2f\n", m);
    EXPECT_GT(m, 0.4) << "from phase to phase the flame moves as the art's frames do";
    memcpy(scn.fire_on, burning, sizeof burning);
    svp.drawing = nullptr;
    svp.can_refuse = nullptr;
}
