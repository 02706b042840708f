// The aircraft preview on the quick-flight screen under Xvfb, with the real drawing of
// the default aircraft: it shows in the box, nothing of it spills past the rectangle
// however large it is zoomed, and the user's aircraft comes back bit for bit.
// AERODECK_PICTURES=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/render/unseen_world.h"
#include "tests/screens/screens_fixture.h"

namespace {

constexpr int X1 = 672, Y1 = 171, X2 = 952, Y2 = 423;   // the preview's rectangle, window units

class PreviewScreen : public Screens {
protected:
    const UnseenWorld unseen_world;   // no case draws the world
    void SetUp() override
    {
        Screens::SetUp();
        open(9);
        mnw.REAL_time = 3.0f;   // one turn and one caption for every picture
    }
    static bool inside(int x, int y) { return x >= X1 && x < X2 && y >= Y1 && y < Y2; }
};

TEST_F(PreviewScreen, TheAircraftShowsInTheBoxAndNowhereElse)
{
    ASSERT_GT(veh[0].size_x, 0.0f);
    const float size_x = veh[0].size_x, size_z = veh[0].size_z;
    auto kept = std::make_unique<veh_struct>(veh[0]);
    const flt_struct flt_kept = flt[0];
    ren.zoom_act = 1.0f;
    const screen_pixels_struct shown = SCR_draw(manage_qfl);
    PICT_save("preview_screen", shown.w, shown.h, shown.px);
    EXPECT_EQ(memcmp((const void*)&veh[0], (const void*)kept.get(), sizeof(veh_struct)), 0) << "the definition";
    EXPECT_EQ(memcmp(&flt[0], &flt_kept, sizeof flt_kept), 0) << "the flight state";
    ren.zoom_act = 6.0f;   // far larger than the box
    const screen_pixels_struct zoomed = SCR_draw(manage_qfl);
    PICT_save("preview_screen_zoomed", zoomed.w, zoomed.h, zoomed.px);
    veh[0].size_x = veh[0].size_z = 0.0f;   // an aircraft of no size draws nothing
    const screen_pixels_struct empty = SCR_draw(manage_qfl);
    veh[0].size_x = size_x, veh[0].size_z = size_z;

    const int ox = (int)mnw.win_x, oy = (int)mnw.win_y;
    int changed_in = 0, zoomed_in = 0, changed_out = 0;
    for (int y = 0; y < shown.h; y++)
        for (int x = 0; x < shown.w; x++) {
            const bool same_shown = memcmp(shown.at(x, y), empty.at(x, y), 3) == 0;
            const bool same_zoomed = memcmp(zoomed.at(x, y), empty.at(x, y), 3) == 0;
            if (inside(x - ox, y - oy)) {
                changed_in += !same_shown;
                zoomed_in += !same_zoomed;
            } else {
                changed_out += !same_shown || !same_zoomed;
            }
        }
    EXPECT_GT(changed_in, 2000) << "the aircraft in the box";
    EXPECT_GT(zoomed_in, changed_in) << "zoomed in, it fills more of it";
    EXPECT_EQ(changed_out, 0) << "clipped to the rectangle";
}

}  // namespace
