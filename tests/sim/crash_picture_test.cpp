// Under the X server: the default aircraft driven into the runway. Frames go on being
// drawn through the four seconds, the explanation's alert box is drawn, and the flight
// starts again on KSBD's runway.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "io/io_services.h"
#include "io/sound.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/math_helpers.h"
#include "shell/platform/platform.h"
#include "shell/world_helpers.h"
#include "sim/failures.h"
#include "sim/sim_startup.h"
#include "sim/world_in_flight.h"
#include "tests/graphics2d/unseen.h"
#include "tests/sim/sim_fixture.h"
#include "world/apt_file.h"

static std::vector<unsigned char> centre_patch()
{
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    std::vector<unsigned char> px(160 * 80 * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(vp[2] / 2 - 80, vp[3] / 2 - 40, 160, 80, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

static std::vector<unsigned char> alert_patch;
static int alerts_seen;
static float click_from = 1e9f;   // time_sec from which every frame carries a click

static void click()
{
    PLAT_post_msg(PLAT_MSG_LBUTTONUP);
    PLAT_post_msg(PLAT_MSG_LBUTTONDOWN);
}

// The click sound of a frame that has a click: while an alert stands, what it drew
// is still in the back buffer here. Each alert gets a press of Enter to close it.
static void on_sound(const sound_request_struct& r)
{
    io_calls.push_back({r.call, r.snd, 0, 0, r.frq, r.vol});
    if (std::string(r.call) != "SOUND_play_buffer" || r.snd != 220) return;
    if (mnw.top_win != 996) {   // the last frames of the wait: a click ready for the alert
        if (fail_crash_waiting() && time_sec() > click_from) click();
        return;
    }
    if (alerts_seen++ == 0) alert_patch = centre_patch();
    if (alerts_seen > 50) setenv("AERODECK_AUTOANSWER", "1", 1);   // Enter is not reaching it: no hang
    click();
    PLAT_push_key(1, SDLK_RETURN, SDL_SCANCODE_RETURN, 0);
}

TEST(CrashPicture, FramesThroughTheWaitTheAlertDrawnThenTheRunway)
{
    SimFolder folder;
    SOUND_set_recorder(on_sound);
    UNSEEN_start(init_sim);
    for (int i = 0; i < 20; i++) MACIBM_event_proc();
    const std::vector<unsigned char> scene = centre_patch();

    // Thirty metres up and sinking fast, past the flight's first seconds.
    flt_struct& f = flt[0];
    f.dob_y += 30.0;
    f.vy = -30.0f;
    flt[0].over_g = 1;   // one explanation: the G limit
    mnw.miss_time = 10.0f;
    int frames = 0;
    while (!fail_crash_waiting() && frames < 600) {
        MACIBM_event_proc();
        frames++;
    }
    ASSERT_EQ(fail_crash_waiting(), 1) << "no crash after " << frames << " frames";

    const float t0 = time_sec();
    const double x = f.dob_x, z = f.dob_z;
    int waited = 0;
    while (time_sec() < t0 + 3.5f) {
        MACIBM_event_proc();
        waited++;
    }
    EXPECT_GT(waited, 20) << "frames are drawn through the wait";
    EXPECT_EQ(f.dob_x, x);
    EXPECT_EQ(f.dob_z, z);

    // The explanations answer only to the keyboard now.
    unsetenv("AERODECK_AUTOANSWER");
    click_from = t0;
    click();
    while (fail_crash_waiting() && time_sec() < t0 + 30.0f) MACIBM_event_proc();
    setenv("AERODECK_AUTOANSWER", "1", 1);
    EXPECT_EQ(fail_crash_waiting(), 0);
    ASSERT_GE(alerts_seen, 1);

    int changed = 0;
    for (size_t i = 0; i < scene.size(); i += 4)
        changed += std::abs(scene[i] - alert_patch[i]) + std::abs(scene[i + 1] - alert_patch[i + 1]) +
                       std::abs(scene[i + 2] - alert_patch[i + 2]) > 30;
    EXPECT_GT(changed, (int)(scene.size() / 4 / 2)) << "the alert box covers the middle of the window";
    EXPECT_GT(alert_patch[0] + alert_patch[1] + alert_patch[2], 30) << "drawn, not an empty buffer";

    for (int i = 0; i < 10; i++) MACIBM_event_proc();
    const int ksbd = APT_find("KSBD");
    ASSERT_GE(ksbd, 0);
    const vec_rwy_struct& rw = vec_apt[ksbd].rwy[0];
    double rx, ry, rz;
    xdob_xyz_with_latlonel(&rx, &ry, &rz, rw.lat, rw.lon, vec_apt[ksbd].h);
    EXPECT_LT(std::hypot(f.dob_x - rx, f.dob_z - rz), rw.len / 2.0) << "back on the runway";
    EXPECT_EQ(f.over_g, 0);
}
