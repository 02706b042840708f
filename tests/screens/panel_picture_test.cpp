// The airport, time and quick-flight screens drawn under Xvfb over the shipped
// southern-California scenery; the pictures are kept for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "aircraft/acf.h"
#include "graphics2d/draw2d.h"
#include "screens/screens.h"
#include "shell/shared_records.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/render/unseen_world.h"
#include "tests/screens/screens_fixture.h"

class PanelPicture : public Screens {
    const UnseenWorld unseen_world;   // no case draws the world
};

// Window units of the open screen to frame-buffer pixels (the screens run unscaled here).
static int px_x(float x) { return (int)std::lround((mnw.x_off + mnw.win_x + x) * mnw.xy_scale); }
static int px_y(float y) { return (int)std::lround((mnw.win_y + y) * mnw.xy_scale); }

static bool is_colour(const unsigned char* p, int c)
{
    for (int i = 0; i < 3; i++)
        if (std::abs((int)p[i] - (int)std::lround(col_rgb[c][i] * 255.0f)) > 3) return false;
    return true;
}

TEST_F(PanelPicture, AirportScreenShowsKSBDsRunwaysFittedUnderItsName)
{
    const int ksbd = apt_index("KSBD");
    ASSERT_GE(ksbd, 0);
    msc.loc_apt_wrl = ksbd;
    open(2);
    const screen_pixels_struct s = SCR_draw(manage_apt);
    PICT_save("h10_airport_KSBD", s.w, s.h, s.px);

    // The diagram's extent in colour 42 inside the box, below the name's line.
    int x1 = 99999, x2 = -1, y1 = 99999, y2 = -1;
    for (int y = px_y(12); y < px_y(270); y++)
        for (int x = px_x(333); x < px_x(619); x++)
            if (is_colour(s.at(x, y), 42)) {
                x1 = std::min(x1, x);
                x2 = std::max(x2, x);
                y1 = std::min(y1, y);
                y2 = std::max(y2, y);
            }
    ASSERT_GE(x2, 0) << "no runway drawn";
    const float tight = std::max((x2 - x1 + 1) / mnw.xy_scale, (y2 - y1 + 1) / mnw.xy_scale);
    EXPECT_NEAR(tight, 0.9f * 290.0f, 4.0f) << "the runways fill 90 % of the tighter side";
    EXPECT_NEAR((x1 + x2) / 2.0f, (px_x(331) + px_x(621)) / 2.0f, 3.0f) << "centred across";
    EXPECT_NEAR((y1 + y2) / 2.0f, (px_y(10) + px_y(300)) / 2.0f, 3.0f) << "centred up and down";
}

TEST_F(PanelPicture, TimeScreenAtHalfPastTwoOnDayTwoHundred)
{
    mnw.locl_time = 14.5f * 3600.0f;
    mnw.locl_date_jan1 = 200;
    open(5);
    const screen_pixels_struct s = SCR_draw(manage_tim);
    PICT_save("h10_time_1430_day200", s.w, s.h, s.px);
    EXPECT_EQ(mnw.locl_date_jan1, 200);
    EXPECT_FLOAT_EQ(mnw.locl_time, 14.5f * 3600.0f);
}

TEST_F(PanelPicture, QuickFlightScreenWithTheTrainer)
{
    ASSERT_STREQ(veh[0].name, ACF_DEF_PLN_FILE);
    open(9);
    const screen_pixels_struct s = SCR_draw(manage_qfl);
    PICT_save("h10_quick_flight", s.w, s.h, s.px);
    EXPECT_EQ(mnw.win_dx, 977.0f);
}
