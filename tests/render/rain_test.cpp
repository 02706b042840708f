// Rain and windshield steps on records the cases set: rain or snow and its colour, the
// drops' fade along the view, their scroll against the wind, and the hail marks with
// their sound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "io/io_services.h"
#include "render/rain.h"
#include "shell/random.h"
#include "shell/shared_records.h"

namespace {

constexpr float d2r = 0.017453292f;

void view(float psi, float the)
{
    ren.final_psi = psi, ren.final_the = the;
    ren.sin_final_psi = sinf(psi * d2r), ren.cos_final_psi = cosf(psi * d2r);
    ren.sin_final_the = sinf(the * d2r), ren.cos_final_the = cosf(the * d2r);
}

int hail_sounds()
{
    int n = 0;
    for (const io_call_struct& c : io_calls)
        if (!strcmp(c.name, "SOUND_play_buffer") && c.a == 44 && c.f == 1.0f && c.g == 1.0f) n++;
    return n;
}

}  // namespace

TEST(Rain, KindColourAndFall)
{
    con.ktstomsc = 0.514444f;
    flt[0].vy = 2.0f;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 0.1f;
    const float dim = powf(0.1f, 0.4f);
    struct row { float rain, snow; int lite_map, strobe, night; float beacon; int kind; float r, g, fall; };
    const row rows[] = {
        {0.6f, 0.5f, 0, 0, 0, 0, 1, 0.75f * dim, 0.75f * dim, 20},   // rain: grey, 20 kt
        {0.5f, 0.5f, 0, 0, 0, 0, 0, dim, dim, 3},                    // equal amounts: snow, 3 kt
        {0.6f, 0.0f, 0, 1, 0, 0, 1, 0.75f, 0.75f, 20},               // a strobe flash lights the drops whole
        {0.6f, 0.0f, 1, 0, 0, 0, 1, 0.75f, 0.75f, 20},               // so do the landing lights
        {0.6f, 0.0f, 1, 0, 0, 0.5f, 1, 1.0f, 0.75f, 20},             // the beacon reddens, held to 1
        {0.6f, 0.0f, 0, 0, 1, 0, 1, 0.0f, 1.0f, 20},                 // night vision: green
    };
    for (const row& r : rows) {
        atm.rain_rat_amb = r.rain, atm.snow_rat_amb = r.snow;
        flt[0].lite_map = r.lite_map, flt[0].str_inflash = r.strobe, flt[0].bea_alpha = r.beacon;
        ren.night_vision_on = r.night;
        float rgb[3], vy;
        EXPECT_EQ(RAIN_colour(rgb, &vy), r.kind) << r.rain << " " << r.snow;
        EXPECT_NEAR(rgb[0], r.r, 1e-5f) << r.rain << " " << r.strobe << " " << r.beacon;
        EXPECT_NEAR(rgb[1], r.g, 1e-5f) << r.rain << " " << r.strobe;
        EXPECT_NEAR(vy, r.fall * 0.514444f + 2.0f, 1e-4f) << r.rain;
    }
}

TEST(Rain, DropsFadeOverTwentyMetresAhead)
{
    struct row { float psi, the, x, y, z, alpha; };
    const row rows[] = {
        {0, 0, 0, 0, -20, 0},          // exactly 20 m ahead: not drawn
        {0, 0, 0, 0, -10, 0.5f},
        {0, 0, 0, 0, -2, 0.9f},
        {0, 0, 0, 0, 3, 0},            // behind
        {0, 0, 5, 0, 0, 0},            // beside, at no depth
        {90, 0, 10, 0, 0, 0.5f},       // looking east
        {0, 90, 0, 15, 0, 0.25f},      // looking straight up
        {180, -30, 0, -5, 8.66025f, 0.5f},
    };
    for (const row& r : rows) {
        view(r.psi, r.the);
        EXPECT_NEAR(RAIN_point_alpha(r.x, r.y, r.z), r.alpha, 1e-4f) << r.psi << " " << r.the << " " << r.z;
    }
}

TEST(Rain, ScrollFollowsMotionAgainstTheWindAndTheFall)
{
    rain = rain_struct();
    // flying with the wind: only the fall moves the drops
    flt[0].vx = 30.0f, flt[0].vz = -40.0f;
    atm.wind_X_msc = 30.0f, atm.wind_Y_msc = 0.0f, atm.wind_Z_msc = -40.0f;
    RAIN_scroll(10.0f, 0.05f);
    EXPECT_EQ(rain.os[0], 0.0f);
    EXPECT_EQ(rain.os[2], 0.0f);
    EXPECT_NEAR(rain.os[1], 0.5f, 1e-6f);
    // into still air: the pattern streams past and wraps within -10..10
    atm.wind_X_msc = atm.wind_Z_msc = 0.0f;
    for (int f = 0; f < 7; f++) RAIN_scroll(0.0f, 0.05f);   // 10.5 m east: wraps to -9.5
    EXPECT_NEAR(rain.os[0], -9.5f, 1e-3f);
    EXPECT_NEAR(rain.os[2], 6.0f, 1e-3f);   // 14 m north: -14 wraps to 6
    // a later dome render (dt 0) moves nothing; a broken speed leaves a usable pattern
    const rain_struct before = rain;
    RAIN_scroll(10.0f, 0.0f);
    EXPECT_EQ(memcmp(before.os, rain.os, sizeof rain.os), 0);
    flt[0].vx = NAN;
    RAIN_scroll(0.0f, 0.05f);
    EXPECT_TRUE(std::isfinite(rain.os[0]));
    // a wind so strong that one cell is lost in its float: still a step, still in a cell
    flt[0].vx = flt[0].vz = 0.0f;
    for (const float w : {5e8f, -5e8f, 3e38f, -3e38f}) {
        atm.wind_X_msc = atm.wind_Y_msc = atm.wind_Z_msc = w;
        RAIN_scroll(0.0f, 1.0f);
        for (const float o : rain.os) EXPECT_TRUE(o >= -10.0f && o <= 10.0f) << w << " gave " << o;
    }
}

TEST(Rain, PointListCoversTheCellsTheViewReaches)
{
    rain = rain_struct();
    RAND_fill_table(0);
    view(0, 0);
    const float rgb[3] = {0.75f, 0.75f, 0.75f};
    std::vector<float> out((size_t)27 * RAIN_POINTS * 7);
    for (int a = 0; a < 3; a++) ren.view_xyz[a] = 0, ren.xyz_lo_cone_sky[a] = -100, ren.xyz_hi_cone_sky[a] = 100;
    const int all = RAIN_point_list(out.data(), 27 * RAIN_POINTS, rgb);
    // ahead within 20 m of one face of a 60 m cube of points: about a third of them
    EXPECT_GT(all, 12000);
    EXPECT_LT(all, 24000);
    for (int p = 0; p < all; p++) {
        const float* o = &out[7 * (size_t)p];
        ASSERT_GT(o[6], 0.0f);
        ASSERT_LE(o[6], 1.0f);
        ASSERT_LT(o[2], 0.0f) << "only points ahead (north) are drawn";
        ASSERT_NEAR(o[6], 1.0f + o[2] / 20.0f, 1e-5f);
    }
    // a view box entirely north of the eye and above it: the cells behind and below go
    ren.xyz_lo_cone_sky[1] = 0, ren.xyz_hi_cone_sky[2] = 0;
    const int part = RAIN_point_list(out.data(), 27 * RAIN_POINTS, rgb);
    EXPECT_LT(part, all);
    EXPECT_GT(part, all / 3);
    for (int p = 0; p < part; p++) ASSERT_GT(out[7 * (size_t)p + 1], -10.0f - 1e-4f);
    // a short buffer is never overrun
    EXPECT_EQ(RAIN_point_list(out.data(), 100, rgb), 100);
}

TEST(Rain, HailMarksComeAboutOnceInTwentyFramesUpToFifty)
{
    mnw.x1_pix = 0, mnw.x2_pix = 1024, mnw.y1_pix = 0, mnw.y2_pix = 768;
    RAND_fill_table(0);
    const int flight_draw = RAND_next();
    RAND_fill_table(0);
    shield = shield_struct();
    io_calls.clear();
    for (int f = 0; f < 2000; f++) RAIN_hail_step(0.5f, 0.05f);   // 0.5 or less: never
    EXPECT_EQ(shield.next, 0);
    int added = 0;
    for (int f = 0; f < 800; f++) added += RAIN_hail_step(1.0f, 0.05f);
    EXPECT_EQ(added, shield.next);
    EXPECT_GT(added, 25);   // 40 expected, one frame in twenty
    EXPECT_LT(added, 50);
    EXPECT_EQ(hail_sounds(), added) << "the sound comes with each mark and only then";
    for (int m = 0; m < added; m++) {
        EXPECT_GE(shield.x[m], 0.0f);
        EXPECT_LE(shield.x[m], 1024.0f);
        EXPECT_GE(shield.y[m], 0.0f);
        EXPECT_LE(shield.y[m], 768.0f);
        EXPECT_GE(shield.siz[m], 10.0f);
        EXPECT_LE(shield.siz[m], 40.0f);
        EXPECT_GE(shield.phi[m], 0.0f);
        EXPECT_LE(shield.phi[m], 360.0f);
    }
    for (int f = 0; f < 5000; f++) RAIN_hail_step(1.0f, 0.05f);
    EXPECT_EQ(shield.next, 50) << "the 51st mark never comes";
    EXPECT_EQ(hail_sounds(), 50);
    // a later dome render draws nothing, and the flight's generator was never touched
    const shield_struct before = shield;
    shield.next = 0;
    EXPECT_EQ(RAIN_hail_step(1.0f, 0.0f), 0);
    shield = before;
    EXPECT_EQ(RAND_next(), flight_draw);
}
