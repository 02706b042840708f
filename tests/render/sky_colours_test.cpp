// Sun and moon places, the colour lookup by the sun's elevation and the colours,
// lighting and glare of a dome render, on tables filled in code.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "render/sky.h"
#include "shell/constants.h"
#include "shell/shared_records.h"

namespace {

void earth()
{
    CON_set_defaults();
    CON_set_planet(0);
    atm.vis_sky = 40000.0f;
    ren.stars_are_vis = 1;
}

// Sun elevation at local solar hour t on day d at latitude lat (longitude 0).
float sun_ele(float lat, float t_hours, int day)
{
    flt[0].dob_lat = lat;
    flt[0].dob_lon = 0.0;
    mnw.zulu_time = t_hours * 3600.0f;
    mnw.locl_date_jan1 = day;
    SKY_place_bodies(1.0f);
    return sky.body[SKY_SUN].ele;
}

// The low-precision solar position of the astronomical almanac: elevation and azimuth
// (degrees) at UTC hour h of the day that is n days after 2000-01-01 12:00 UT at noon.
void almanac_sun(double n_noon, double h, double lat, double lon, double* ele, double* azi)
{
    const double d2r = M_PI / 180.0;
    const double n = n_noon + (h - 12.0) / 24.0;
    const double L = fmod(280.460 + 0.9856474 * n, 360.0);
    const double g = fmod(357.528 + 0.9856003 * n, 360.0) * d2r;
    const double lam = (L + 1.915 * sin(g) + 0.020 * sin(2 * g)) * d2r;
    const double eps = (23.439 - 0.0000004 * n) * d2r;
    const double ra = atan2(cos(eps) * sin(lam), cos(lam));
    const double dec = asin(sin(eps) * sin(lam));
    const double gmst = fmod(18.697374558 + 24.06570982441908 * n, 24.0);
    const double ha = (gmst * 15.0 + lon) * d2r - ra;
    const double la = lat * d2r;
    const double se = sin(la) * sin(dec) + cos(la) * cos(dec) * cos(ha);
    *ele = asin(se) / d2r;
    const double az = atan2(-sin(ha), tan(dec) * cos(la) - sin(la) * cos(ha));
    *azi = fmod(az / d2r + 360.0, 360.0);
}

}  // namespace

TEST(SunMoon, DeclinationAndNoonSun)
{
    earth();
    struct { int day; float lat, noon_ele; } cases[] = {
        {82, 0.0f, 90.0f}, {262, 0.0f, 90.0f},   // equinoxes: overhead at the equator
        {352, 45.0f, 21.5f},                     // northern winter: 90 - 45 - 23.5
        {172, 45.0f, 68.5f},                     // northern summer
        {352, -45.0f, 68.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_NEAR(sun_ele(c.lat, 12.0f, c.day), c.noon_ele, 0.05f);
    }
    sun_ele(45.0f, 12.0f, 352);
    EXPECT_NEAR(sky.body[SKY_SUN].dec, 23.5f, 1e-4f);
    EXPECT_NEAR(sky.body[SKY_SUN].azi, 180.0f, 0.01f);   // the noon sun stands due south
    sun_ele(0.0f, 6.0f, 262);
    EXPECT_NEAR(sky.body[SKY_SUN].ele, 0.0f, 0.01f);      // sunrise
    EXPECT_NEAR(sky.body[SKY_SUN].azi, 90.0f, 0.01f);     // in the east
    EXPECT_NEAR(sky.body[SKY_MOON].azi, 270.0f, 0.01f);   // the moon opposite
}

TEST(SunMoon, EquinoxDayAgainstTheAlmanacFormula)
{
    earth();
    // Day 80 of 2026 (22 March, counted from 1 January = 0) is 9576 days after 2000-01-01
    // 12:00. The model has no equation of time: 3 degrees covers it and the declination.
    const double n_noon = 9576.0;
    for (float lat : {0.0f, 40.0f, -35.0f, 60.0f})
        for (float h = 5.0f; h <= 19.0f; h += 0.5f) {
            double ele, azi;
            almanac_sun(n_noon, h, lat, 0.0, &ele, &azi);
            SCOPED_TRACE(testing::Message() << "lat " << lat << " hour " << h);
            EXPECT_NEAR(sun_ele(lat, h, 80), ele, 3.0);
        }
}

TEST(SunMoon, BadDatesAndPolesStayFinite)
{
    earth();
    for (int day : {400, -1, 100000, -100000})
        for (float lat : {90.0f, -90.0f, 95.0f}) {
            const float e = sun_ele(lat, 12.0f, day);
            EXPECT_TRUE(std::isfinite(e));
            EXPECT_TRUE(std::isfinite(sky.body[SKY_SUN].azi));
            EXPECT_LE(fabsf(e), 90.0f);
            EXPECT_GE(sky.star_hour, 0.0f);
        }
    EXPECT_FLOAT_EQ(sun_ele(0.0f, 12.0f, 400), sun_ele(0.0f, 12.0f, 40));   // the season wraps in 360 days
}

TEST(SunMoon, LightSourceBlend)
{
    earth();
    // Equator at an equinox: elevation 90 - |hour angle|; -12.5 degrees at 18:50.
    sun_ele(0.0f, 18.0f + 50.0f / 60.0f, 262);
    ASSERT_NEAR(sky.body[SKY_SUN].ele, -12.5f, 0.01f);
    EXPECT_NEAR(sky.any.hour, 0.5f * (sky.body[SKY_SUN].hour + sky.body[SKY_MOON].hour), 0.01f);
    EXPECT_NEAR(sky.any.ele, 0.0f, 0.02f);
    EXPECT_NEAR(ren.sin_azi_any, sinf(sky.any.hour * 0.0174533f), 1e-5f);
    // In space the sun is the light at night too.
    SKY_place_bodies(0.0f);
    EXPECT_FLOAT_EQ(sky.any.hour, sky.body[SKY_SUN].hour);
    // The shadow direction follows the sun alone: sun in the east at 0 deg, shadows run west.
    sun_ele(0.0f, 6.0f, 262);
    EXPECT_NEAR(ren.lgt_dx_by_dy, 1.0f, 1e-4f);
    EXPECT_NEAR(ren.lgt_dz_by_dy, 0.0f, 1e-4f);
}

TEST(ColourLookup, RowsAndFrames)
{
    earth();
    struct { float sun, time_h; int row1; float rat2; int frame1; float frat2; } cases[] = {
        {-10.0f, 8.0f, 0, 0.0f, 0, 0.0f},         // morning night: the first rows, all on row 0
        {-30.0f, 8.0f, 0, 0.0f, 0, 0.0f},
        {-10.0f, 18.0f, 510, 0.99f, 14, 0.99f},   // evening night: clamped at 510.99 and 14.99
        {20.0f, 8.0f, 255, 0.5f, 7, 0.5f},        // day: half rows 255 and 256, frames 7 and 8
        {20.0f, 18.0f, 255, 0.5f, 7, 0.5f},
        {6.0f, 12.0f, 255, 0.5f, 7, 0.5f},        // 12:00 is afternoon: at +6 the evening's start
        {0.0f, 12.0f, 350, 0.996f, 9, 0.996f},    // afternoon, sun on the horizon
        {0.0f, 11.99f, 159, 0.99f, 4, 0.99f},     // a minute earlier it is morning
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sun << " deg at " << c.time_h << " h");
        mnw.locl_time = c.time_h * 3600.0f;
        int r1, r2, f1, f2;
        float a1, a2, b1, b2;
        get_time_pixels(&r1, &r2, &a1, &a2, c.sun);
        get_time_frames(&f1, &f2, &b1, &b2, c.sun);
        EXPECT_EQ(r1, c.row1);
        EXPECT_EQ(r2, r1 + 1);
        EXPECT_NEAR(a2, c.rat2, 0.011f);
        EXPECT_NEAR(a1 + a2, 1.0f, 1e-5f);
        EXPECT_EQ(f1, c.frame1);
        EXPECT_EQ(f2, f1 + 1);
        EXPECT_NEAR(b2, c.frat2, 0.011f);
    }
}

TEST(ColourLookup, LightningAndStrobesGiveDaylight)
{
    earth();
    mnw.locl_time = 2 * 3600.0f;
    atm.strike_flashing = 1;
    ren.stars_are_vis = 0;
    atm.strike_distance = 7.0f;     // nm
    EXPECT_EQ(get_sun_the(-30.0f), 90.0f);
    atm.strike_distance = 8.0f;
    EXPECT_EQ(get_sun_the(-30.0f), -30.0f);
    atm.strike_distance = 1.0f;
    ren.stars_are_vis = 1;          // with the stars out lightning never lights the sky
    EXPECT_EQ(get_sun_the(-30.0f), -30.0f);
    atm.strike_flashing = 0;
    flt[0].str_inflash = 1;
    atm.vis_sky = 400.0f;           // S = 0.78
    EXPECT_EQ(get_sun_the(-30.0f), 90.0f);
    atm.vis_sky = 500.0f;           // S = 0.73
    EXPECT_EQ(get_sun_the(-30.0f), -30.0f);
}

namespace {

const float no_band[2] = {-1e9f, -1e9f};

// Every class's tables filled with the same day colours; the sky blue, the horizon row grey.
void fill_tables()
{
    for (int k = 0; k < REN_SKY_CLASSES; k++) {
        for (int y = 0; y < REN_TIME_PIXELS; y++)
            for (int i = 0; i < 3; i++) {
                ren.raw_amb_rgb[k][y][i] = 0.5f;
                ren.raw_dir_rgb[k][y][i] = 0.9f;
                ren.raw_sun_rgb[k][y][i] = ren.raw_mon_rgb[k][y][i] = ren.raw_wat_rgb[k][y][i] = 0.7f;
                ren.raw_cld_drk[k][y][i] = ren.raw_cld_lgt[k][y][i] = 0.6f;
            }
        for (int f = 0; f < 16; f++)
            for (int c = 0; c < 64; c++)
                for (int r = 0; r < 16; r++) {
                    const unsigned char px[3] = {50, 100, 200}, hz[3] = {100, 100, 100};
                    memcpy(ren.raw_sky_256[k][f][c][r], r == 0 ? hz : px, 3);
                }
    }
}

void noon_sky(float vis_nm)
{
    earth();
    fill_tables();
    atm.vis_sky = vis_nm * con.nmtomtrs;
    mnw.locl_time = 12 * 3600.0f;
    sun_ele(30.0f, 12.0f, 262);
    SKY_blend_colours(1.0f, 1.0f, no_band, no_band);
}

}  // namespace

TEST(SkyColours, FogMixAndRowBrightness)
{
    noon_sky(20.0f);
    EXPECT_NEAR(ren.fog_rgb[0], 100.0f / 255.0f, 1e-3f);   // the horizon row the view faces
    EXPECT_EQ(ren.sky_256[5][10][2], 200);                  // clear air: the table itself
    noon_sky(2.0f);
    EXPECT_NEAR(ren.sky_256[5][10][2], (200 + 100) / 2, 1);   // half fog colour
    EXPECT_NEAR(ren.sky_256[5][10][0], (50 + 100) / 2, 1);
    noon_sky(1.0f);
    EXPECT_NEAR(ren.sky_256[15][3][2], 100, 1);             // all fog
    // Thin air by Rl: the zenith darkens first, the horizon only below 0.15.
    SKY_blend_colours(1.0f, 0.25f, no_band, no_band);
    EXPECT_FLOAT_EQ(sky.bright_bot, 1.0f);
    EXPECT_NEAR(sky.bright_top, 0.25f / 0.35f, 1e-5f);
    EXPECT_NEAR(ren.sky_256[15][3][2], (int)(100 * 0.25f / 0.35f), 1);
}

TEST(SkyColours, ClassWeights)
{
    earth();
    float w[5];
    SKY_class_weights(1.0f, no_band, no_band, w);
    EXPECT_FLOAT_EQ(w[0], 1.0f);   // clean at sea level in clear air
    SKY_class_weights(0.1f, no_band, no_band, w);
    EXPECT_FLOAT_EQ(w[3], 1.0f);   // high altitude in thin air
    atm.vis_sky = 2.0f * con.nmtomtrs;
    SKY_class_weights(1.0f, no_band, no_band, w);
    EXPECT_FLOAT_EQ(w[2], 1.0f);   // foggy in haze
    atm.vis_sky = 40000.0f;
    atm.cld_type[0] = 5;
    atm.tops_h_MSL[0] = 3000.0f;
    const float A[2] = {3182.88f, -1e9f}, B[2] = {3000.0f, -1e9f};
    for (float ele : {2000.0f, 3000.0f, 3091.44f, 4000.0f}) {
        ren.view_ele = ele;
        SKY_class_weights(1.0f, A, B, w);
        const float ovc = ele <= 3000.0f ? 1.0f : (ele >= 3182.88f ? 0.0f : 0.5f);
        EXPECT_NEAR(w[4], ovc, 1e-4f) << ele;
        EXPECT_NEAR(w[0] + w[1] + w[2] + w[3] + w[4], 1.0f, 1e-5f);
    }
    atm.cld_type[0] = 2;   // a thin layer gives the misty class below it
    atm.base_h_MSL[0] = 2500.0f;
    ren.view_ele = 1000.0f;
    SKY_class_weights(1.0f, A, B, w);
    EXPECT_FLOAT_EQ(w[1], 1.0f);
}

TEST(SkyColours, NightVisionIsGreen)
{
    noon_sky(20.0f);
    ren.raw_sky_256[0][7][4][3][0] = 0;
    ren.night_vision_on = 1;
    for (int k = 0; k < REN_SKY_CLASSES; k++)
        for (int f : {7, 8}) memset(ren.raw_sky_256[k][f][4][3], 0, 3);   // one black texel
    SKY_blend_colours(1.0f, 1.0f, no_band, no_band);
    for (const float* c : {ren.fog_rgb, ren.amb_rgb, ren.dir_rgb, ren.mon_rgb, ren.wat_rgb, ren.cld_drk, ren.cld_lgt}) {
        EXPECT_EQ(c[0], 0.0f);
        EXPECT_EQ(c[1], 1.0f);
        EXPECT_EQ(c[2], 0.0f);
    }
    EXPECT_EQ(ren.sky_256[5][10][1], 1);
    EXPECT_EQ(ren.sky_256[5][10][0] + ren.sky_256[5][10][2], 0);
    EXPECT_EQ(ren.sky_256[3][4][1], 0);
}

TEST(SkyLighting, ScalingAndCockpitLights)
{
    noon_sky(20.0f);
    ren.glare_rat = 0.0f;
    SKY_set_lighting(1.0f);
    EXPECT_NEAR(r_manual_lighting, 0.7f, 1e-5f);
    EXPECT_NEAR(ren.amb_rgb[0], 0.5f * 0.4f, 1e-5f);
    EXPECT_NEAR(ren.dir_rgb[0], 0.9f * 0.6f, 1e-5f);
    EXPECT_EQ(ren.lite_rat_on, 0.0f);
    EXPECT_EQ(ren.cockpit_lite_on, 0);
    // Space: the ambient light vanishes, the direct light is whole.
    SKY_blend_colours(0.0f, 0.0f, no_band, no_band);
    SKY_set_lighting(0.0f);
    EXPECT_EQ(ren.amb_rgb[1], 0.0f);
    EXPECT_NEAR(ren.dir_rgb[1], 0.9f, 1e-5f);

    // A dark scene: lights on; the cockpit lights need power, which the test aircraft lacks.
    for (int k = 0; k < REN_SKY_CLASSES; k++)
        for (int y = 0; y < REN_TIME_PIXELS; y++)
            for (int i = 0; i < 3; i++) ren.raw_amb_rgb[k][y][i] = ren.raw_dir_rgb[k][y][i] = 0.05f;
    SKY_blend_colours(1.0f, 1.0f, no_band, no_band);
    SKY_set_lighting(1.0f);
    EXPECT_EQ(ren.lite_rat_on, 1.0f);
    // During a lightning flash the cockpit lights keep what they were.
    ren.cockpit_lite_on = 1;
    atm.strike_flashing = 1;
    SKY_blend_colours(1.0f, 1.0f, no_band, no_band);
    SKY_set_lighting(1.0f);
    EXPECT_EQ(ren.cockpit_lite_on, 1);
    atm.strike_flashing = 0;
    SKY_set_lighting(1.0f);
    EXPECT_EQ(ren.cockpit_lite_on, 0);   // no bus power
}

TEST(SkyLighting, Glare)
{
    earth();
    atm.vis_sky = 10.0f * con.nmtomtrs;
    sun_ele(0.0f, 12.0f - 80.0f / 15.0f, 262);   // sun 10 degrees up in the east
    ASSERT_NEAR(sky.body[SKY_SUN].ele, 10.0f, 0.01f);
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 0.5f;
    ren.final_the = sky.any.ele;
    ren.final_psi = sky.any.azi + 10.0f;
    SKY_set_glare();
    EXPECT_NEAR(ren.glare_rat, 1.5f * 0.33f * 0.5f, 1e-4f);
    ren.final_psi = sky.any.azi + 25.0f;
    SKY_set_glare();
    EXPECT_EQ(ren.glare_rat, 0.0f);      // gone 20 degrees away
    ren.final_psi = sky.any.azi;
    ren.elum_renders = 2;
    SKY_set_glare();
    EXPECT_EQ(ren.glare_rat, 0.0f);      // never in dome projections
    ren.elum_renders = 0;
    atm.prim_layer = 0;
    atm.cld_type[0] = 5;
    atm.tops_h_MSL[0] = 3000.0f;
    ren.view_ele = 100.0f;
    SKY_set_glare();
    EXPECT_EQ(ren.glare_rat, 0.0f);      // under an overcast
}
