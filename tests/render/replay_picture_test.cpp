// The replay as the user sees it: a flight at KSBD banked 30 degrees from second 10 to
// second 20, recorded by the world math, replayed and rewound to second 15, shows the
// horizon tilted as the live picture of second 15 did; replay off shows the live
// picture again. AERODECK_PICTURES=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "flightmodel/def_angles.h"
#include "render/world_frame.h"
#include "render/world_math.h"
#include "shell/app_callbacks.h"
#include "shell/gl_state.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "sim/plane_cycle.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/render/frame_fixture.h"

namespace {

bool near_colour(const unsigned char* a, const unsigned char* b)
{
    return abs(a[0] - b[0]) + abs(a[1] - b[1]) + abs(a[2] - b[2]) < 24;
}

// The lowest row of a column from which the picture is no longer ground.
int first_sky_row(const frame_pixels_struct& s, int x, const unsigned char* ground)
{
    int y = 0;
    while (y < s.h - 1 && near_colour(s.at(x, y), ground)) y++;
    return y;
}

// The horizon's tilt in degrees, from two columns either side of the middle.
float horizon_tilt(const frame_pixels_struct& s)
{
    const unsigned char* ground = s.at(s.w / 2, 2);
    const int x1 = s.w / 2 - s.w / 8, x2 = s.w / 2 + s.w / 8;
    const int y1 = first_sky_row(s, x1, ground), y2 = first_sky_row(s, x2, ground);
    return atanf((float)(y2 - y1) / (float)(x2 - x1)) * 57.29578f;
}

}  // namespace

class ReplayPicture : public Frame {};

TEST_F(ReplayPicture, ARewoundReplayShowsTheBankOfItsSecond)
{
    ren.view_type_act = 1525;
    atm.vis_rep = 20000.0f;
    place_aircraft(34.10, -117.23, 300.0);
    memset(&pat, 0, sizeof pat);
    mnw.replay_mode = mnw.paused = mnw.top_win = 0;
    mnw.prd_FM = 0.1f;
    mnw.inet_time = 0.0f;
    flt_struct& f = flt[0];
    FRAME_pixels();   // the first render finds the ground under the camera

    // 30 s north at 60 m/s, a recording each tenth, a picture each second
    std::vector<float> live_tilt;
    frame_pixels_struct last;
    for (int i = 1; i <= 300; i++) {
        mnw.inet_time = 0.1f * (float)i;
        f.phi = i > 100 && i <= 200 ? 30.0f : 0.0f;
        f.dob_z -= 6.0;
        xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, f.dob_x, f.dob_y, f.dob_z);
        update_def_angles(0);
        mnw.puff10 = 1;
        WORLD_math_per_frame();
        if (i % 10 == 0) {
            last = FRAME_pixels();
            live_tilt.push_back(horizon_tilt(last));
            if (i == 150) PICT_save("replay_live_15s", last.w, last.h, last.px);
        }
    }
    ASSERT_EQ(live_tilt.size(), 30u);
    EXPECT_NEAR(std::fabs(live_tilt[14]), 30.0f, 3.0f) << "banked at second 15";
    EXPECT_NEAR(live_tilt[29], 0.0f, 1.0f);

    // replay on, rewound 15 s at real speed
    APPLICATION_handlemenu(1533);
    FRAME_pixels();
    ASSERT_EQ(mnw.replay_mode, 5);
    mnw.replay_mode = 3;
    for (int i = 0; i < 150; i++) update_plane_cycle(0);
    EXPECT_NEAR(mnw.inet_time, 15.0f, 1e-3f);
    mnw.replay_mode = 5;
    update_plane_cycle(0);
    const frame_pixels_struct replayed = FRAME_pixels();
    PICT_save("replay_rewound_15s", replayed.w, replayed.h, replayed.px);
    EXPECT_NEAR(horizon_tilt(replayed), live_tilt[14], 1.0f);

    // replay off: the live flight and its picture come back
    APPLICATION_handlemenu(1533);
    FRAME_pixels();
    EXPECT_EQ(mnw.replay_mode, 0);
    update_def_angles(0);
    const frame_pixels_struct back = FRAME_pixels();
    EXPECT_NEAR(horizon_tilt(back), live_tilt[29], 1.0f);
    EXPECT_FLOAT_EQ(mnw.inet_time, 0.1f * 300);
    int differ = 0;
    for (size_t k = 0; k < back.px.size(); k++) differ += abs(back.px[k] - last.px[k]) > 8;
    EXPECT_LT(differ, (int)back.px.size() / 100) << "the live picture again";
}
