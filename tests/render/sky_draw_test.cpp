// The sky drawing's geometry and choices: horizon dip, the curvature quaternion, the star
// catalogue's bands, meteors, the size and halo of the sun, what shows on Mars and the aurora.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "render/sky.h"
#include "render/star_catalogue.h"
#include "shell/constants.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "shell/shared_records.h"

TEST(SkyGeometry, HorizonDip)
{
    const float R = 6378000.0f;
    EXPECT_EQ(SKY_horizon_dip(0.0f, R), 0.0f);
    EXPECT_EQ(SKY_horizon_dip(-50.0f, R), 0.0f);   // below sea level: the true horizon
    EXPECT_NEAR(SKY_horizon_dip(10000.0f, R), acosf(R / (R + 10000.0f)) * 57.29578f, 1e-3f);
    EXPECT_NEAR(SKY_horizon_dip(10000.0f, R), 3.206f, 0.005f);
    EXPECT_EQ(SKY_horizon_dip(1e12f, R), 45.0f);    // never above 45
    EXPECT_EQ(SKY_horizon_dip(100.0f, 0.0f), 0.0f);
}

namespace {

struct M3 { double m[3][3]; };

// Rotation by angle a (radians) about the unit axis (x, y, z): Rodrigues' formula.
M3 axis_angle(double x, double y, double z, double a)
{
    const double c = cos(a), s = sin(a), t = 1 - c;
    return {{{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
             {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
             {t * x * z - s * y, t * y * z + s * x, t * z * z + c}}};
}

M3 from_quat(const float* q)
{
    const double w = q[0], x = q[1], y = q[2], z = q[3];
    return {{{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
             {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
             {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}}};
}

void expect_same(const M3& a, const M3& b)
{
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) EXPECT_NEAR(a.m[i][j], b.m[i][j], 1e-5) << i << "," << j;
}

}  // namespace

TEST(SkyGeometry, AxisShiftQuaternion)
{
    CON_set_defaults();
    CON_set_planet(0);
    env.lat_sou = 46.0f;   // centre 47 N
    env.lon_wes = 10.0f;
    float q[4];
    axis_shift_to_quat(0.0f, 0.0f, q);
    EXPECT_FLOAT_EQ(q[0], 1.0f);
    EXPECT_FLOAT_EQ(q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 0.0f);
    // At the centre the corrected attitude is the camera's.
    float q1[4], qc[4], psi, the, phi;
    init_quaternion(120.0f, 10.0f, -20.0f, q1);
    q[1] = -q[1];
    q[2] = -q[2];
    q[3] = -q[3];
    mul_quat(q, q1, qc);
    quat_to_euler(qc, &psi, &the, &phi);
    EXPECT_NEAR(psi, 120.0f, 1e-3f);
    EXPECT_NEAR(the, 10.0f, 1e-3f);
    EXPECT_NEAR(phi, -20.0f, 1e-3f);

    // Quaternion axes as the attitude quaternions have them: x roll (north), y pitch
    // (east), z heading (down). A pure latitude step turns about the pitch axis; a pure
    // longitude step about the planet's axis, which at latitude lat points (cos lat, 0, -sin lat).
    const double d2r = M_PI / 180.0;
    for (float dlat : {1.0f, -0.7f}) {
        axis_shift_to_quat(dlat, 0.0f, q);
        expect_same(from_quat(q), axis_angle(0, 1, 0, dlat * d2r));
    }
    for (float dlon : {1.5f, -1.2f}) {
        axis_shift_to_quat(0.0f, dlon, q);
        const double lat = 47.0 * d2r;
        expect_same(from_quat(q), axis_angle(-cos(lat), 0, sin(lat), dlon * d2r));
    }
    for (float dlat : {0.9f, -0.4f})
        for (float dlon : {1.4f, -2.0f}) {
            axis_shift_to_quat(dlat, dlon, q);
            EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1.0f, 1e-6f);
        }
}

namespace {

struct rec_struct { std::vector<int> opened; int closes = 0; std::vector<std::vector<float>> stars; std::vector<int> band_of; int open = -1; };

star_sink_struct recorder(rec_struct* r)
{
    return {[](int b, void* u) { auto* r = (rec_struct*)u; r->opened.push_back(b); r->open = b; },
            [](void* u) { auto* r = (rec_struct*)u; r->closes++; r->open = -1; },
            [](float x, float y, float z, void* u) {
                auto* r = (rec_struct*)u;
                r->stars.push_back({x, y, z});
                r->band_of.push_back(r->open);
            },
            r};
}

rec_struct read(const std::string& body)
{
    rec_struct r;
    STAR_read_catalogue((const unsigned char*)body.data(), 0, (int)body.size(), recorder(&r));
    return r;
}

}  // namespace

TEST(StarCatalogue, Bands)
{
    // A first star of magnitude 5 leaves lists 0 to 3 opened empty and lands in list 3.
    rec_struct r = read("6.0 10.0 5.0 Faint one\n25.0 0 0 closing\n99\n");
    EXPECT_EQ(r.opened, (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(r.stars.size(), 1u);
    EXPECT_EQ(r.band_of[0], 3);
    EXPECT_EQ(r.closes, 4);
    // Magnitude exactly 1.5 goes to list 1.
    r = read("1.0 0 0.5 A\n2.0 0 1.5 B\n3.0 0 3.2 C\n4.0 0 7.9 D\n25 0 0 end\n99\n");
    EXPECT_EQ(r.band_of, (std::vector<int>{0, 1, 2, 5}));
    EXPECT_EQ(r.opened, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // The pole star lies on -z; right ascension 6 h, declination 0 on -x.
    r = read("0 90 2.0 Pole\n6 0 2.1 East\n");
    ASSERT_EQ(r.stars.size(), 2u);
    EXPECT_NEAR(r.stars[0][2], -SKY_DIS_TO_SUN, 0.01f);
    EXPECT_NEAR(fabsf(r.stars[0][0]) + fabsf(r.stars[0][1]), 0.0f, 0.01f);
    EXPECT_NEAR(r.stars[1][0], -SKY_DIS_TO_SUN, 0.01f);
}

TEST(StarCatalogue, EndsAndBadInput)
{
    // No closing record and no final line end: the list is closed, the last star read.
    rec_struct r = read("1 0 0.1 A\n2 0 0.2 B");
    EXPECT_EQ(r.stars.size(), 2u);
    EXPECT_EQ(r.closes, (int)r.opened.size());
    // After the closing record stars land nowhere until a new band opens.
    r = read("1 0 0.1 A\n25 0 0.1 end\n2 0 0.2 B\n3 0 2.0 C\n");
    EXPECT_EQ(r.stars.size(), 2u);
    EXPECT_EQ(r.band_of.back(), 1);
    // Bands out of order never open a list twice.
    r = read("1 0 5.0 A\n2 0 1.0 B\n3 0 5.0 C\n");
    EXPECT_EQ(r.opened, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(r.closes, (int)r.opened.size());
    // The end line stops the reading; garbage and empty input do nothing harmful.
    EXPECT_EQ(read("99\n1 0 1 A\n").stars.size(), 0u);
    EXPECT_EQ(read("").stars.size(), 0u);
    r = read(std::string("\0\0\0", 3) + "xx yy zz\n\n\r\n-");
    EXPECT_EQ(r.closes, (int)r.opened.size());
    std::string big;
    for (int i = 0; i < 1000000; i++) big += "1.5 2.5 3.5 s\n";
    r = read(big);
    EXPECT_EQ(r.stars.size(), 1000000u);
}

TEST(Meteors, CodeFourStartsOnAboutOneTickInThree)
{
    mnw.x1_pix = 0;
    mnw.x2_pix = 1024;
    mnw.y1_pix = 0;
    mnw.y2_pix = 768;
    int starts = 0;
    for (int i = 0; i < 3000; i++) starts += SKY_meteor_tick(4);
    EXPECT_NEAR(starts / 3000.0, 1.0 / 3.0, 0.03);
    starts = 0;
    for (int i = 0; i < 3000; i++) starts += SKY_meteor_tick(0);   // any other code: 1 in 30
    EXPECT_NEAR(starts / 3000.0, 1.0 / 30.0, 0.01);
}

// Meteors and the aurora drew from the flight's generator, so the flight depended on the sky shown.
TEST(Meteors, TheSkyLeavesTheFlightsGeneratorAlone)
{
    const sky_aurora_struct before = aur;
    RAND_fill_table(0);
    const int next = RAND_next();
    RAND_fill_table(0);
    for (int i = 0; i < 300; i++) SKY_meteor_tick(4);
    for (int i = 0; i < 300; i++) SKY_step_aurora(0.05f);
    EXPECT_EQ(RAND_next(), next);
    aur = before;   // the aurora's tests start from its rest
}

TEST(SunAndMoon, SizeHaloAndMars)
{
    CON_set_defaults();
    CON_set_planet(0);
    EXPECT_FLOAT_EQ(SKY_body_size(10.0f), 1.0f);
    EXPECT_NEAR(SKY_body_size(2.0f), 1.3f, 1e-5f);
    EXPECT_FLOAT_EQ(SKY_body_size(-3.0f), 1.5f);
    sky.day = 0.8f;
    struct { float v, alpha; } halo[] = {{5.0f, 0.8f}, {25.0f, 0.0f}, {15.0f, 0.4f}, {2.5f, 0.4f}, {0.0f, 0.0f}};
    for (const auto& h : halo) {
        sky.vis_nm = h.v;
        EXPECT_NEAR(SKY_halo_alpha(), h.alpha, 1e-5f) << h.v;
    }
    sky.vis_nm = 10.0f;
    ren.amb_rgb[0] = ren.amb_rgb[1] = ren.amb_rgb[2] = 0.0f;
    sky_seen_struct s = SKY_seen();
    EXPECT_FLOAT_EQ(s.moon, 1.0f);
    EXPECT_FLOAT_EQ(s.stars, 1.0f);
    env.planet = 1;
    s = SKY_seen();
    EXPECT_EQ(s.moon, 0.0f);     // no moon on Mars
    EXPECT_FLOAT_EQ(s.sun, 1.0f);
    ren.night_vision_on = 1;
    EXPECT_EQ(SKY_seen().moon, 0.0f);
    env.planet = 0;
    sky.vis_nm = 3.5f;
    ren.night_vision_on = 0;
    ren.amb_rgb[0] = ren.amb_rgb[1] = ren.amb_rgb[2] = 0.1f;
    EXPECT_NEAR(SKY_seen().stars, 0.5f * (1 - 2 * 0.3f), 1e-5f);
}

TEST(Aurora, RestAndFade)
{
    SKY_step_aurora(0.0f);
    EXPECT_FLOAT_EQ(aur.dx[0], SKY_DIS_TO_SUN);
    EXPECT_FLOAT_EQ(aur.al[1], 0.0f);      // veils 1 and 3 start dark
    EXPECT_FLOAT_EQ(SKY_aurora_fade(0), 1.0f);
    const sky_aurora_struct rest = aur;
    SKY_step_aurora(0.0f);                 // no time: nothing moves
    EXPECT_EQ(memcmp(&rest, &aur, sizeof aur), 0);
    for (int i = 0; i < 600; i++) SKY_step_aurora(0.05f);
    for (int i = 0; i < 4; i++) {
        EXPECT_GE(aur.cx[i], 0.0f);
        EXPECT_LE(aur.cx[i], 1.0f);
        EXPECT_NEAR(aur.dx[i], SKY_DIS_TO_SUN, 0.5f * SKY_DIS_TO_SUN);   // the springs hold it
        const float f = SKY_aurora_fade(i);
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    aur.dx[2] = 0.5f;                       // degenerate sizes fade out instead of dividing by ~0
    EXPECT_EQ(SKY_aurora_fade(2), 0.0f);
    aur.dy[3] = 0.0f;
    EXPECT_EQ(SKY_aurora_fade(3), 0.0f);
}
