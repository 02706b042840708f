// Under the X server: the glider tow start at KSBD in the chase view. The tow plane is
// drawn ahead of the user's aircraft, takes it aloft once the brake is let off, and
// turns away after the release. The pictures go to the shots folder when one is named.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>
#include "aircraft/acf.h"
#include "aircraft/plane_load.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "tests/graphics2d/unseen.h"
#include "tests/shell/stepped_clock.h"
#include "shell/in_line.h"
#include "shell/world_helpers.h"
#include "sim/flight_start.h"
#include "sim/sim_startup.h"
#include "tests/sim/sim_fixture.h"

static std::vector<unsigned char> frame(int* w, int* h)
{
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    *w = vp[2];
    *h = vp[3];
    std::vector<unsigned char> px((size_t)vp[2] * vp[3] * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, vp[2], vp[3], GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// Frames until the flight has gone on for s seconds of its own time, twenty frames a
// second of it (at most 3,000 frames), unseen but the last, which is left on the screen
// for the picture.
static void run_for(float s)
{
    const float f0 = mnw.totl_time;
    {
        const Unseen unseen;
        SteppedClock clock(0.05);
        for (int k = 0; k < 3000 && mnw.totl_time < f0 + s; k++) {
            MACIBM_event_proc();
            clock.tick();
        }
    }
    MACIBM_event_proc();
}

static void shot(const char* name)
{
    const char* dir = getenv("AERODECK_SHOTS");
    if (!dir) return;
    const std::string cmd = std::string("import -window root '") + dir + "/" + name + "' 2>/dev/null";
    EXPECT_EQ(system(cmd.c_str()), 0);
}

TEST(TowPicture, TheTowPlaneAheadThenAloftThenTurningAway)
{
    SimFolder folder;
    UNSEEN_start(init_sim);
    snprintf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, ACF_GLIDER_PATH);   // the user flies our glider
    load_plane(0);
    init_flt_0(4206, 0);
    APPLICATION_handlemenu(1518);   // chase
    ASSERT_EQ(set.pln1_is_tow, 1);
    for (int i = 0; i < 30; i++) MACIBM_event_proc();
    // Paused, so that nothing moves between the two frames (and the waiting rope does not
    // pull toward the tow plane sent away): what differs is the tow plane.
    mnw.paused = 1;
    for (int i = 0; i < 3; i++) MACIBM_event_proc();
    shot("tow_start_chase.png");
    int w = 0, h = 0;
    const std::vector<unsigned char> with = frame(&w, &h);
    const double x1 = flt[1].dob_x;
    flt[1].dob_x += 1.0e6;
    for (int i = 0; i < 3; i++) MACIBM_event_proc();
    const std::vector<unsigned char> without = frame(&w, &h);
    flt[1].dob_x = x1;
    mnw.paused = 0;
    long n = 0, sx = 0, sy = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const size_t k = ((size_t)y * w + x) * 4;
            if (std::abs(with[k] - without[k]) + std::abs(with[k + 1] - without[k + 1]) +
                    std::abs(with[k + 2] - without[k + 2]) > 40) {
                n++;
                sx += x;
                sy += y;
            }
        }
    ASSERT_GT(n, 30) << "the tow plane is drawn";
    EXPECT_LT(std::abs(sx / n - w / 2), w / 4) << "ahead, on the chase view's centre line";
    EXPECT_GT(sy / n, h / 4) << "and not below the user's aircraft at the bottom";

    // Brake off: the tow starts, and it flies with its glider in tow.
    flt[0].parkbrake = 0.0f;
    for (int i = 0; i < 3; i++) MACIBM_event_proc();
    ASSERT_EQ(set.tow_inprog, 1);
    const double y0 = flt[1].dob_y;
    run_for(40.0f);
    EXPECT_GT(flt[1].dob_y, y0 + 20.0) << "aloft";
    EXPECT_GT(flt[1].V_msc, 34.9f);
    shot("tow_aloft_chase.png");

    const float psi_release = flt[1].psi;
    set.tow_inprog = 0;   // the cable dropped
    run_for(10.0f);
    EXPECT_LT(flt[1].phi, -30.0f) << "rolled left";
    EXPECT_LT(fltwrap(flt[1].psi - psi_release, -180.0f, 180.0f), -20.0f) << "turned away to the left";
    shot("tow_released_chase.png");
}
