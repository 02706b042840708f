// Rain, windshield and overlay as the user sees them in the forward views over the flat
// ground at KSBD: the drops, the ice, the hail marks, a red-out and a warning line.
// AERODECK_PICTURES=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "graphics2d/draw2d.h"
#include "render/overlay.h"
#include "render/rain.h"
#include "render/world_frame.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/render/frame_fixture.h"

namespace {

int differing(const frame_pixels_struct& a, const frame_pixels_struct& b, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) {
            const unsigned char *p = a.at(x, y), *q = b.at(x, y);
            if (abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]) > 12) n++;
        }
    return n;
}

double mean_brightness(const frame_pixels_struct& s)
{
    double sum = 0;
    for (unsigned char c : s.px) sum += c;
    return sum / (double)s.px.size();
}

void keep(const frame_pixels_struct& s, const char* name) { PICT_save(name, s.w, s.h, s.px); }

}  // namespace

class WeatherPicture : public Frame {
protected:
    void SetUp() override
    {
        Frame::SetUp();
        ren.view_type_act = 1524;   // forward, without a panel over the window
        rain = rain_struct();
        shield = shield_struct();
        ovl = ovl_struct();
        FRAME_pixels();   // the first render finds the ground under the camera
    }
};

TEST_F(WeatherPicture, RainIceAndHailOnTheWindshield)
{
    const frame_pixels_struct dry = FRAME_pixels();
    keep(dry, "weather_dry");

    // full rain: many grey points where the dry frame has none
    atm.rain_rat_amb = 1.0f;
    const frame_pixels_struct wet = FRAME_pixels();
    keep(wet, "weather_rain");
    EXPECT_GT(differing(dry, wet, 0, 0, wet.w, wet.h), 300);
    int grey = 0;
    for (int y = 0; y < wet.h; y++)
        for (int x = 0; x < wet.w; x++) {
            const unsigned char *p = wet.at(x, y), *q = dry.at(x, y);
            const int d[3] = {p[0] - q[0], p[1] - q[1], p[2] - q[2]};
            // a grey drop moves the channels alike, whatever lies behind it
            if (abs(d[0]) + abs(d[1]) + abs(d[2]) > 12 && abs(d[0] - d[1]) < 40 && abs(d[1] - d[2]) < 40) grey++;
        }
    EXPECT_GT(grey, 300);
    atm.rain_rat_amb = 0.0f;

    // ice over the window: brighter everywhere on average
    flt[0].window_ice = 1.0f;
    const frame_pixels_struct iced = FRAME_pixels();
    keep(iced, "weather_ice");
    EXPECT_GT(mean_brightness(iced), mean_brightness(dry) + 3.0);
    // a resize after the first icing frame keeps the ice's repeat
    const float repeat = shield.ice_dt;
    EXPECT_NEAR(repeat, 768.0f * 3 / 1024, 0.05f);
    mnw.x2_pix = 512;
    FRAME_pixels();
    EXPECT_EQ(shield.ice_dt, repeat);
    mnw.x2_pix = 1024;
    flt[0].window_ice = 0.0f;

    // five big marks across the middle: drawn in the forward view only, kept in the others
    shield.next = 5;
    for (int m = 0; m < 5; m++) shield.x[m] = 150.0f + 180.0f * m, shield.y[m] = 500, shield.siz[m] = 40, shield.phi[m] = 0;
    const frame_pixels_struct hail = FRAME_pixels();
    keep(hail, "weather_hail");
    for (int m = 0; m < 5; m++) {
        const int x = 150 + 180 * m;
        EXPECT_GT(differing(dry, hail, x - 40, 460, x + 40, 540), 200) << m;
    }
    EXPECT_EQ(differing(dry, hail, 0, 0, 1024, 400), 0) << "nothing away from the marks";
    ren.view_type_act = 1515;
    const frame_pixels_struct outside_dry = FRAME_pixels();
    shield.next = 0;
    const frame_pixels_struct outside_none = FRAME_pixels();
    EXPECT_EQ(differing(outside_dry, outside_none, 0, 0, 1024, 768), 0) << "no marks outside the forward views";
    shield.next = 5;
    ren.view_type_act = 1524;
    mnw.first_miss_cycle = 1;   // a flight start wipes them
    const frame_pixels_struct cleared = FRAME_pixels();
    EXPECT_EQ(shield.next, 0);
    EXPECT_EQ(differing(dry, cleared, 0, 0, 1024, 768), 0);
}

TEST_F(WeatherPicture, WarningReplayBarChecklistAndRedOut)
{
    set.warn_text = 1;
    OGL_assigncolor(71, 1, 1, 1);   // the shell's frame pulses it
    const frame_pixels_struct plain = FRAME_pixels();
    flt[0].over_g = 1;
    const frame_pixels_struct warned = FRAME_pixels();
    keep(warned, "overlay_over_g");
    // "over g" on its grey backing, centred at 898 and 70 below the top
    EXPECT_GT(differing(plain, warned, 860, 690, 936, 708), 40);
    EXPECT_EQ(differing(plain, warned, 0, 0, 800, 768), 0);
    EXPECT_EQ(differing(plain, warned, 800, 0, 1024, 680), 0);
    flt[0].over_g = 0;

    // the replay bar under the top edge and the checklist over the middle
    mnw.replay_mode = 5;
    mnw.inet_time = 125.5f;
    msc.has_checklist = msc.show_checklist = 1;
    msc.checklist_max = 1;
    snprintf(msc.buff_checklist[0], 150, "Fuel selector both");
    const frame_pixels_struct bars = FRAME_pixels();
    keep(bars, "overlay_replay_checklist");
    EXPECT_GT(differing(plain, bars, 412, 713, 612, 743), 500) << "the replay bar";
    EXPECT_GT(differing(plain, bars, 200, 560, 824, 624), 2000) << "the checklist";
    mnw.movie_in_prog = 1;   // recording a movie: no bar
    const frame_pixels_struct filming = FRAME_pixels();
    EXPECT_EQ(differing(plain, filming, 412, 680, 612, 768), 0);
    mnw.movie_in_prog = 0, mnw.replay_mode = 0, msc.show_checklist = 0;

    // held at -4 g for 5 s: the picture turns red
    set.draw_g_load = 1;
    flt[0].g_nrml = -4.0f;
    for (int f = 0; f < 99; f++) FRAME_pixels();
    const frame_pixels_struct red = FRAME_pixels();
    keep(red, "overlay_red_out");
    EXPECT_GT(ovl.g_redout, 0.99f);
    for (int y : {100, 384, 700})
        for (int x : {100, 512, 900}) {
            const unsigned char* p = red.at(x, y);
            EXPECT_GT(p[0], 180) << x << " " << y;
            EXPECT_LT(p[1] + p[2], 40) << x << " " << y;
        }
}

// The replay readout "02:05.50": the colon stood against the seconds' first digit. Its ink
// stands apart from the minutes and the seconds by gaps of its own on either side.
TEST_F(WeatherPicture, TheReplayReadoutsColonStandsBetweenMinutesAndSeconds)
{
    mnw.replay_mode = 5;
    mnw.inet_time = 125.5f;
    const frame_pixels_struct s = FRAME_pixels();
    keep(s, "overlay_replay_readout");
    const int top = s.h;
    // columns of the readout's row with ink in them, in runs
    std::vector<std::pair<int, int>> runs;
    for (int x = 490; x < 570; x++) {
        bool ink = false;
        for (int y = top - 52; y <= top - 42; y++) ink = ink || s.at(x, y)[0] > 140;   // under the buttons
        if (!ink) continue;
        if (!runs.empty() && runs.back().second == x - 1) runs.back().second = x;
        else runs.push_back({x, x});
    }
    std::string found;
    for (const auto& r : runs) found += " " + std::to_string(r.first) + "-" + std::to_string(r.second);
    ASSERT_GE(runs.size(), 4u) << "minutes, colon and seconds:" << found;
    const auto colon = runs[2];
    EXPECT_LE(colon.second - colon.first, 2) << "the colon's dots alone:" << found;
    const int before = colon.first - runs[1].second - 1, after = runs[3].first - colon.second - 1;
    EXPECT_GE(before, 2);
    EXPECT_GE(after, 2) << "the colon touches the seconds";
    EXPECT_LE(abs(before - after), 1) << "midway between minutes and seconds";
    mnw.replay_mode = 0;
}
