// KSBD's weather broadcast asked in the flying view, as the user reads it on the message
// line over the flat ground. AERODECK_PICTURES=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "screens/atc_speech.h"
#include "shell/HL_TYPES.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/render/frame_fixture.h"
#include "world/apt_file.h"
#include "world/world_lists.h"

namespace {

// pixels of rows y0..y1 (window rows, bottom first) that differ between two frames
int differing(const frame_pixels_struct& a, const frame_pixels_struct& b, int y0, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; y++)
        for (int x = 0; x < a.w; x++) {
            const unsigned char *p = a.at(x, y), *q = b.at(x, y);
            if (abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]) > 12) n++;
        }
    return n;
}

}  // namespace

class AtisPicture : public Frame {
protected:
    void SetUp() override
    {
        Frame::SetUp();
        ren.view_type_act = 1524;   // forward, without a panel over the window
        set.text_out = 1;
        char p[500];
        snprintf(p, sizeof p, "%s/Resources/Earth nav data/apt.dat", SV_APP_DIR);
        ASSERT_EQ(IO_apt(0, p), 1);
        FRAME_pixels();   // the first render finds the ground under the camera
    }
};

TEST_F(AtisPicture, KsbdsBroadcastOnTheMessageLine)
{
    const int ksbd = APT_find("KSBD");
    ASSERT_GE(ksbd, 0);
    atm.cld_type[0] = 4;
    atm.base_h_MSL[0] = 1500.0f;
    atm.set_wind_dir_mag[0] = 240;
    atm.set_wind_spd_kts[0] = 15;
    const frame_pixels_struct quiet = FRAME_pixels();
    get_ATIS(ksbd);
    EXPECT_EQ(std::string(mnw.verbal_string).rfind("San Bernardino Intl information ", 0), 0u) << mnw.verbal_string;
    const frame_pixels_struct told = FRAME_pixels();
    PICT_save("atis_message_line", told.w, told.h, told.px);

    // the grey line box from 660 to 747, its text wrapped onto lines 10 rows apart inside it
    EXPECT_LT(differing(quiet, told, 0, 655), 10) << "nothing below the box but a twinkling star";
    EXPECT_EQ(differing(quiet, told, 752, told.h), 0) << "nothing above it";
    EXPECT_GT(differing(quiet, told, 660, 748), 50000) << "the grey box";
    // text: light yellow pixels on the grey, in the first line and in the wrapped one below it
    auto bright_rows = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = 0; x < told.w; x++)
                if (told.at(x, y)[0] > 180 && told.at(x, y)[1] > 180) n++;
        return n;
    };
    EXPECT_GT(bright_rows(724, 736), 1000) << "the first line";
    EXPECT_GT(bright_rows(714, 724), 200) << "the wrapped part";
    EXPECT_EQ(bright_rows(660, 712), 0) << "two lines only";
    EXPECT_EQ(bright_rows(736, 748), 0) << "none over the top";
}
