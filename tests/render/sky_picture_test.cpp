// The sky as the user sees it, drawn under Xvfb from the shipped tables and pictures over
// the flat stand-in ground: a blue noon sky darkening upward, the sun where its place
// says, the stars at night and none under an overcast. AERODECK_PICTURES=<folder> keeps
// the pictures.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "render/sky.h"
#include "render/world_init.h"
#include "shell/constants.h"
#include "shell/gl_state.h"
#include "shell/shared_records.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/render/sky_scene.h"

class SkyPicture : public Drawn {
protected:
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    void SetUp() override
    {
        Drawn::SetUp();
        SKYSCENE_load();
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        w = vp[2];
        h = vp[3];
    }
    void grab()
    {
        px.assign((size_t)w * h * 3, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    }
    const unsigned char* at(int x, int y) const { return &px[((size_t)y * w + x) * 3]; }
    int lum(int x, int y) const { return at(x, y)[0] + at(x, y)[1] + at(x, y)[2]; }
    // Pixels clearly brighter than every neighbour two pixels away: points of light.
    int isolated_points(int y_from) const
    {
        int n = 0;
        for (int y = std::max(y_from, 2); y < h - 2; y++)
            for (int x = 2; x < w - 2; x++) {
                const int l = lum(x, y);
                if (l < 150) continue;
                const int around = std::max(std::max(lum(x - 2, y), lum(x + 2, y)), std::max(lum(x, y - 2), lum(x, y + 2)));
                if (l > around + 90) n++;
            }
        return n;
    }
};

TEST_F(SkyPicture, NoonSkyIsBlueAndDarkensUpward)
{
    sky_view_struct v;   // 45 N at noon in June, looking north, level
    SKYSCENE_draw(v);
    SKYSCENE_save("sky_noon");
    grab();
    const int x = w / 2;
    int prev = 1 << 30;
    int rows = 0;
    for (int y = h / 2 + 20; y < h; y += 40) {
        const unsigned char* p = at(x, y);
        EXPECT_GT(p[2], p[0]) << "row " << y;
        const int l = lum(x, y);
        EXPECT_LE(l, prev + 6) << "row " << y;   // never brighter going up (a byte of dither)
        prev = l;
        rows++;
    }
    EXPECT_GE(rows, 5);
    EXPECT_LT(lum(x, h - 5), lum(x, h / 2 + 20));
}

TEST_F(SkyPicture, TheSunStandsWhereItsPlaceSays)
{
    sky_view_struct v;
    v.lat = 0.0f;
    v.day = 262;
    v.zulu_h = 12.0f - 80.0f / 15.0f;   // equator at an equinox: 10 degrees up in the east
    SKYSCENE_draw(v, 1);
    const float azi = sky.body[SKY_SUN].azi, ele = sky.body[SKY_SUN].ele;
    ASSERT_NEAR(ele, 10.0f, 0.05f);
    v.psi = azi + 8.0f;   // the sun a little left of and above the centre
    v.the = 4.0f;
    SKYSCENE_draw(v);
    SKYSCENE_save("sky_sun_10deg");
    grab();
    int top = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) top = std::max(top, lum(x, y));
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (lum(x, y) >= top - 6) {
                sx += x;
                sy += y;
                n++;
            }
    ASSERT_GT(n, 0);
    float ex, ey;
    SKYSCENE_project(azi, ele, v, &ex, &ey);
    EXPECT_NEAR(sx / n, ex, 10.0);
    EXPECT_NEAR(sy / n, ey, 10.0);
    EXPECT_LT(ex, w / 2);
    EXPECT_GT(ey, h / 2);
}

TEST_F(SkyPicture, StarsAtNightNoneUnderAnOvercast)
{
    sky_view_struct v;
    v.zulu_h = 22.0f;
    v.day = 352;
    v.psi = 0.0f;
    v.the = 30.0f;   // the northern sky, Polaris 45 degrees up
    SKYSCENE_draw(v);
    SKYSCENE_save("sky_night");
    grab();
    EXPECT_LT(lum(w / 2, h / 2), 60);   // a dark sky
    EXPECT_GE(isolated_points(0), 20);

    v.ovc_tops_above = 100;
    SKYSCENE_draw(v);
    SKYSCENE_save("sky_night_overcast");
    grab();
    EXPECT_EQ(isolated_points(0), 0);
}

namespace {

// The GL calls of one SKY_draw_bodies at the sun's place of a 10-degree morning sun.
std::vector<std::string> draw_bodies_recorded(float vis_nm, float glare, float dt)
{
    sky_view_struct v;
    v.lat = 0.0f;
    v.day = 262;
    v.zulu_h = 12.0f - 80.0f / 15.0f;
    v.vis_m = vis_nm * con.nmtomtrs;
    SKYSCENE_draw(v, 1);
    ren.glare_rat = glare;
    o_tex[0] = -1;   // every bind reaches OpenGL
    GLR_start();
    SKY_draw_bodies(dt);
    return GLR_stop();
}

int count(const std::vector<std::string>& calls, const std::string& s)
{
    int n = 0;
    for (const auto& c : calls) n += c == s;
    return n;
}

std::string colour_after(const std::vector<std::string>& calls, const std::string& bind)
{
    for (size_t i = 0; i < calls.size(); i++)
        if (calls[i] == bind)
            for (size_t j = i + 1; j < calls.size(); j++)
                if (calls[j].rfind("color", 0) == 0) return calls[j];
    return "";
}

}  // namespace

TEST_F(SkyPicture, HaloFlareMoonAndAurora)
{
    // 2.5 nm: the halo at half the day factor; a glare of 0.3 flares round sun and moon.
    std::vector<std::string> calls = draw_bodies_recorded(2.5f, 0.3f, 0.0f);
    EXPECT_EQ(sky.day, 1.0f);
    EXPECT_EQ(colour_after(calls, "bind 226"), "color4 1.000 1.000 1.000 0.500");
    EXPECT_EQ(count(calls, "color4 1.000 1.000 1.000 0.300"), 2);
    EXPECT_EQ(count(calls, "bind " + std::to_string(228 + 262 % 22)), 1);   // the moon's phase picture
    // No glare, no flare; on Mars no moon.
    calls = draw_bodies_recorded(2.5f, 0.0f, 0.0f);
    EXPECT_EQ(count(calls, "color4 1.000 1.000 1.000 0.300"), 0);
    env.planet = 1;
    calls = draw_bodies_recorded(2.5f, 0.3f, 0.0f);
    EXPECT_EQ(count(calls, "bind " + std::to_string(228 + 262 % 22)), 0);
    EXPECT_EQ(count(calls, "color4 1.000 1.000 1.000 0.300"), 1);
    env.planet = 0;

    // An aurora in daylight is neither drawn nor moved; at night it moves.
    atm.plot_aurora = 1;
    SKY_step_aurora(0.0f);
    const sky_aurora_struct rest = aur;
    calls = draw_bodies_recorded(20.0f, 0.0f, 0.05f);
    EXPECT_EQ(memcmp(&rest, &aur, sizeof aur), 0);
    EXPECT_EQ(count(calls, "bind 212"), 0);
    sky_view_struct night;
    night.zulu_h = 23.0f;
    night.the = 20.0f;
    for (int i = 0; i < 20; i++) SKYSCENE_draw(night, 1);
    EXPECT_NE(memcmp(&rest, &aur, sizeof aur), 0);
    SKYSCENE_save("sky_aurora");
    grab();
    int green = 0;   // the veils hang in the northern sky
    for (int y = h / 2; y < h; y += 4)
        for (int x = 0; x < w; x += 4) green += at(x, y)[1] > at(x, y)[0] + 8 && at(x, y)[1] > 20;
    EXPECT_GT(green, 200);
    atm.plot_aurora = 0;
}

TEST_F(SkyPicture, SunsetGlowsAndMarsIsButterscotch)
{
    // 45 N at an equinox, the sun a degree above the western horizon: the horizon under
    // it glows orange, red over blue, the sky above is darker.
    sky_view_struct v;
    v.day = 262;
    v.zulu_h = 17.8f;
    SKYSCENE_draw(v, 1);
    v.psi = sky.body[SKY_SUN].azi;
    v.the = 8.0f;
    SKYSCENE_draw(v);
    SKYSCENE_save("sky_sunset");
    grab();
    float sx, sy;
    SKYSCENE_project(sky.body[SKY_SUN].azi, 0.5f, v, &sx, &sy);
    const unsigned char* glow = at((int)sx + 60, (int)sy + 3);
    EXPECT_GT(glow[0], glow[2] + 60);
    EXPECT_GT(lum((int)sx + 60, (int)sy + 3), lum((int)sx + 60, h - 5));

    // Mars at noon: a butterscotch sky, red over blue, away from the sun.
    env.planet = 1;
    CON_set_planet(1);
    init_world_rendering(3);
    sky_view_struct m;
    m.lat = 20.0f;
    m.day = 262;
    m.psi = 0.0f;
    SKYSCENE_draw(m);
    SKYSCENE_save("sky_mars_noon");
    grab();
    const unsigned char* p = at(w / 2, h / 2 + 60);
    EXPECT_GT(p[0], p[2] + 20);
}

// The dome and skirt took the raw field of view while the projection held it to 1..170:
// at 0 the dome folded to a line and the window showed no sky.
TEST_F(SkyPicture, DomeAndSkirtUseTheHeldFieldOfView)
{
    sky_view_struct v;
    SKYSCENE_draw(v, 1);   // the colours and places of the moment
    const float F = 1852.0f;
    auto drawn = [&](float fov) {
        ren.FOV = fov;
        GLR_start();
        SKY_draw_dome(F);
        SKY_draw_skirt(F);
        std::vector<std::string> c = GLR_stop();
        std::vector<std::string> geo;
        for (const std::string& s : c)
            if (s.rfind("v ", 0) == 0 || s.rfind("st ", 0) == 0) geo.push_back(s);
        return geo;
    };
    struct Case { float raw, held; } cases[] = {{175.0f, 170.0f}, {0.0f, 1.0f}, {-30.0f, 1.0f}, {NAN, 60.0f}};
    for (const Case& c : cases) {
        const std::vector<std::string> want = drawn(c.held);
        ASSERT_FALSE(want.empty());
        EXPECT_EQ(drawn(c.raw), want) << "FOV " << c.raw;
    }
    ren.FOV = 60.0f;
}
