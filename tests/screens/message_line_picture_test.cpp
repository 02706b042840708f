// What ATC and the weather broadcast say, on the message line of the flying view over the
// flat ground, as the pilot reads it: KSBD's broadcast and the first vector of an ILS
// approach to KSBD 06. AERODECK_PICTURES=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "screens/atc_requests.h"
#include "screens/atc_speech.h"
#include "shell/HL_TYPES.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/render/frame_fixture.h"
#include "world/apt_file.h"
#include "world/nav_files.h"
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

// light yellow text pixels of rows y0..y1
int bright_rows(const frame_pixels_struct& s, int y0, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; y++)
        for (int x = 0; x < s.w; x++)
            if (s.at(x, y)[0] > 180 && s.at(x, y)[1] > 180) n++;
    return n;
}

// the grey line box from 660 to 747 and nothing else changed, its first line written
void expect_the_message_box(const frame_pixels_struct& quiet, const frame_pixels_struct& told)
{
    EXPECT_LT(differing(quiet, told, 0, 655), 10) << "nothing below the box but a twinkling star";
    EXPECT_EQ(differing(quiet, told, 752, told.h), 0) << "nothing above it";
    EXPECT_GT(differing(quiet, told, 660, 748), 50000) << "the grey box";
    EXPECT_GT(bright_rows(told, 724, 736), 1000) << "the first line";
    EXPECT_EQ(bright_rows(told, 736, 748), 0) << "none over the top";
}

}  // namespace

class MessageLinePicture : public Frame {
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

TEST_F(MessageLinePicture, KsbdsBroadcast)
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

    expect_the_message_box(quiet, told);
    // the text wrapped onto lines 10 rows apart inside the box
    EXPECT_GT(bright_rows(told, 714, 724), 200) << "the wrapped part";
    EXPECT_EQ(bright_rows(told, 660, 712), 0) << "two lines only";
}

TEST_F(MessageLinePicture, FirstVectorOfTheKsbdIls)
{
    ear_path = std::string(SV_APP_DIR) + "/Resources/Earth nav data/";
    ASSERT_EQ(IO_nav(0), 1);
    snprintf(atc.callsign_for_us, sizeof atc.callsign_for_us, "Cessna");
    snprintf(veh[0].tailnum, sizeof veh[0].tailnum, "N123AB");
    // 25 nm south-west of the localizer, 6,000 ft up, heading north-east
    place_aircraft(33.805, -117.567, 6000.0 * con.fttomtrs);
    flt[0].psi = 45.0f;
    flt[0].psi_act_mag = 57.0f;
    flt[0].AV_sig_kts = 150.0f;
    flt[0].terrain_y_cg = 1200.0f * con.fttomtrs;
    env.mag_var = 12.0f;
    fpl.cruise_alt = 8000;
    atc.vectors_in_progress = 0;
    const frame_pixels_struct quiet = FRAME_pixels();
    controller_respond("request ILSKSBD 06 ILS-LOC");
    const std::string said = mnw.verbal_string;
    EXPECT_EQ(said.rfind("Cessna one two three alpha bravo turn ", 0), 0u) << said;
    EXPECT_NE(said.find(" feet vectors KSBD 06 ILS-LOC, if you would like another approach instead just tell me."),
              std::string::npos)
        << said;
    EXPECT_EQ(atc.vectors_in_progress, 1);
    const frame_pixels_struct told = FRAME_pixels();
    PICT_save("atc_vector_message_line", told.w, told.h, told.px);

    expect_the_message_box(quiet, told);
}
