// The Albatross J4 as its pilot meets it: opened from File > Open Aircraft..., its panel
// view drawn in whole frames of three dome renders and read back from the screen against
// its own panel picture, the world through the keyed windshield, and the legacy loop
// reaching every slot's family once a pass whatever the renders.
// With AERODECK_PICTURES set the screen is kept there.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "panel/gauges/panel_pass.h"
#include "panel/gauges/standin_calls.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "sim/flight_start.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/bmp_read.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/graphics2d/unseen.h"
#include "tests/sim/dialog_rows.h"
#include "tests/sim/panel_screen.h"
#include "tests/sim/sim_fixture.h"

namespace {

std::vector<std::string> heard;
// acting calls only: the pass that may change state, once a frame
void hear(const pan_call_struct& c)
{
    if (pan_acting) heard.push_back(std::string(c.fn) + " " + std::to_string(c.slot));
}

std::vector<std::string> frame_heard(int renders)
{
    ren.elum_renders = renders;
    heard.clear();
    pan_standin_hook = hear;
    recorded_frame();
    pan_standin_hook = nullptr;
    return heard;
}

}  // namespace

TEST(LegacyPanel, TheAlbatrossJ4ShowsItsOwnPanelPicture)
{
    SimFolder folder;
    UNSEEN_start(init_sim);
    TIN_settle();
    ASSERT_TRUE(SIM_open_aircraft_by_menu({"Heavy Metal", "Albatross J4", "Albatross J4.acf"}));
    ASSERT_STREQ(veh[0].name, "Albatross J4.acf");
    EXPECT_EQ(veh[0].old_cus_layers, 1);
    ren.view_type_act = 1500;
    mnw.paused = 1;
    ren.elum_renders = 3;
    for (int k = 0; k < 3; k++) recorded_frame();   // the panel scroll settles
    recorded_frame();
    const screen_struct s = read_screen();
    PICT_save("albatross_j4_panel", s.w, s.h, s.rgb);
    ASSERT_FLOAT_EQ(mnw.xy_scale, 1.0f);
    ASSERT_FLOAT_EQ(mnw.look_up, 0.0f);

    // the panel picture where its art is opaque, pixel for pixel through the reader's gamma
    const bmp24_struct art = BMP_read24(std::string(SV_APP_DIR) + "/Aircraft/Heavy Metal/Albatross J4/Albatross J4_panel.bmp");
    ASSERT_EQ(art.w, 1024);
    ASSERT_EQ(art.h, 768);
    // the panel lights scale every channel alike: fitted, then each pixel held to it
    std::vector<std::pair<const unsigned char*, const unsigned char*>> opaque;
    int seen_through = 0, world = 0;
    for (int y = 3; y < 768; y += 23)
        for (int x = 3; x < 1024; x += 29) {
            const unsigned char* a = art.at(x, y);
            const unsigned char* p = s.at(px((float)x), py((float)y));
            if (a[0] == 255 && a[1] == 0 && a[2] == 255) {
                seen_through++;
                world += !(p[0] > 200 && p[1] < 60 && p[2] > 200) && !(p[0] == 58 && p[1] == 60);
                continue;
            }
            opaque.push_back({a, p});
        }
    double light[3];
    for (int k = 0; k < 3; k++) {
        double pa = 0, aa = 0;
        for (const auto& [a, p] : opaque) pa += (double)p[k] * win_gamma[a[k]], aa += (double)win_gamma[a[k]] * win_gamma[a[k]];
        light[k] = aa > 0 ? pa / aa : 0;
        EXPECT_GT(light[k], 0.5) << "the panel lit, channel " << k;
    }
    const int compared = (int)opaque.size();
    int off = 0;
    for (const auto& [a, p] : opaque)
        for (int k = 0; k < 3; k++) off += std::abs(p[k] - light[k] * win_gamma[a[k]]) > 8;
    EXPECT_GT(compared, 600);
    EXPECT_LE(off, compared / 50) << "the panel picture as drawn";
    EXPECT_GT(seen_through, 200);
    EXPECT_EQ(world, seen_through) << "the windshield shows the world, never magenta";
    // a bezel stands apart from the face it rings: the picture is no solid block
    const unsigned char* ring = s.at(px(100 + 65), py(330));
    const unsigned char* face = s.at(px(100), py(330));
    EXPECT_GT(ring[0] + ring[1] + ring[2], face[0] + face[1] + face[2] + 120);

    // the legacy loop's acting pass: each of the jet's slots handed to its family once a
    // frame, the same with one dome render as with three
    const std::vector<std::string> one = frame_heard(1), three = frame_heard(3);
    EXPECT_EQ(one, three);
    auto count = [&](const std::string& call) { return (int)std::count(three.begin(), three.end(), call); };
    EXPECT_EQ(count("OLD_update_airspeed 0"), 1);
    EXPECT_EQ((int)three.size(), 63);   // every slot but the vertical-speed dial and the compass, which draw their own
    EXPECT_EQ(count("OLD_update_airspeed 0"), count("OLD_update_RMI_ADF 4"));
    EXPECT_EQ(count("OLD_update_airspeed 0"), count("OLD_update_rhe 64"));
}

// how far a square of 2r + 1 pixels about panel point (x, y) differs between two screens
static int patch_diff(const screen_struct& a, const screen_struct& b, float x, float y, int r)
{
    int d = 0;
    for (int j = -r; j <= r; j++)
        for (int i = -r; i <= r; i++) {
            const unsigned char *p = a.at(px(x) + i, py(y) + j), *q = b.at(px(x) + i, py(y) + j);
            for (int k = 0; k < 3; k++) d += std::abs(p[k] - q[k]);
        }
    return d;
}

// the jet opened through the menu, paused, on its panel view in three dome renders
static void open_j4_panel()
{
    UNSEEN_start(init_sim);
    TIN_settle();
    ASSERT_TRUE(SIM_open_aircraft_by_menu({"Heavy Metal", "Albatross J4", "Albatross J4.acf"}));
    ren.view_type_act = 1500;
    mnw.paused = 1;
    ren.elum_renders = 3;
}

TEST(LegacyPanel, TheAlbatrossJ4VerticalSpeedNeedleSwingsFromLevelToAClimb)
{
    SimFolder folder;
    open_j4_panel();
    if (HasFatalFailure()) return;
    for (int k = 0; k < 3; k++) recorded_frame();
    auto shot = [](float fpm) {
        flt[0].vvi_ind_fpm = fpm;
        recorded_frame();
        return read_screen();
    };
    const screen_struct level = shot(0), again = shot(0), climb = shot(3000);
    PICT_save("albatross_j4_vvi_climb", climb.w, climb.h, climb.rgb);
    // the dial of slot 5 pivots at (380, 190): level flight points left, 3000 ft/min
    // 120.6 degrees on from there, up and to the right
    const float cx = 380, cy = 190, deg = 30.6f * (float)(M_PI / 180);
    EXPECT_EQ(patch_diff(level, again, cx - 20, cy, 2), 0) << "a still needle stands still";
    EXPECT_GT(patch_diff(level, climb, cx - 20, cy, 2), 300) << "the level needle left 9 o'clock";
    EXPECT_GT(patch_diff(level, climb, cx + 20 * std::sin(deg), cy + 20 * std::cos(deg), 2), 300)
        << "the needle arrived at the climb's mark";
    // the airspeed dial beside it is untouched
    EXPECT_EQ(patch_diff(level, climb, 100 - 20, 330, 6), 0);
}

TEST(LegacyPanel, TheAlbatrossJ4CompassCardTurnsInItsWindow)
{
    SimFolder folder;
    open_j4_panel();
    if (HasFatalFailure()) return;
    auto shot = [](float mag) {
        flt[0].psi = flt[0].psi_act_mag = mag;
        flt[0].phi = flt[0].ax = 0.0f;
        for (int k = 0; k < 40; k++) recorded_frame();   // the card well on its way
        return read_screen();
    };
    const screen_struct north = shot(0), east = shot(90);
    PICT_save("albatross_j4_compass_east", east.w, east.h, east.rgb);
    // the standby compass of slot 6 at (512, 470), its strip 1 unit left and 7 up
    EXPECT_GT(patch_diff(north, east, 511, 477, 4), 600) << "the card turned in the window";
    EXPECT_EQ(patch_diff(north, east, 512, 470 - 14, 2), 0) << "the frame below the window stays";
}
