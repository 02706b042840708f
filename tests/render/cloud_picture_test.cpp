// Clouds and ground overlays as the user sees them, in whole frames at KSBD under Xvfb:
// cumulus puffs overhead at noon and against a slope, the grey inside an overcast, a thin
// layer from above, cloud shadows on the ground, the landing light's pool at night, and
// the sun's glitter on the sea at dusk. AERODECK_PICTURES=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "aircraft/acf.h"
#include "render/clouds.h"
#include "render/sky.h"
#include "graphics2d/texture.h"
#include "render/world_frame.h"
#include "shell/gl_state.h"
#include "render/world_init.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/render/frame_fixture.h"
#include "tests/world/runway_fixture.h"
#include "world/apt_file.h"
#include "world/region.h"
#include "world/world_lists.h"

namespace {

struct shot_struct {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    double mv[16] = {0}, pj[16] = {0};
    GLint vp[4] = {0, 0, 0, 0};
    const unsigned char* at(int x, int y) const { return &px[((size_t)y * w + x) * 3]; }
    int sum(int x, int y) const { return at(x, y)[0] + at(x, y)[1] + at(x, y)[2]; }
    // window pixel of a local point through the matrices of the terrain's phase
    bool project(const float* p, int* px_, int* py_) const
    {
        double e[4], c[4];
        for (int i = 0; i < 4; i++) e[i] = mv[i] * p[0] + mv[4 + i] * p[1] + mv[8 + i] * p[2] + mv[12 + i];
        for (int i = 0; i < 4; i++) c[i] = pj[i] * e[0] + pj[4 + i] * e[1] + pj[8 + i] * e[2] + pj[12 + i] * e[3];
        if (c[3] <= 0) return false;
        *px_ = (int)lround(vp[0] + (c[0] / c[3] * 0.5 + 0.5) * vp[2]);
        *py_ = (int)lround(vp[1] + (c[1] / c[3] * 0.5 + 0.5) * vp[3]);
        return *px_ >= 3 && *py_ >= 3 && *px_ < w - 3 && *py_ < h - 3;
    }
    float mean_sum(int x, int y) const   // 7 x 7 around
    {
        float s = 0;
        for (int j = -3; j <= 3; j++)
            for (int i = -3; i <= 3; i++) s += (float)sum(x + i, y + j);
        return s / 49.0f;
    }
};

// Frames until the clouds have lit a full cycle (the first frame relights at once), the
// last read back.
shot_struct draw_frames(int n)
{
    shot_struct s;
    hook_watch = [&](int phase) {
        if (phase != 2) return;
        glGetDoublev(GL_MODELVIEW_MATRIX, s.mv);
        glGetDoublev(GL_PROJECTION_MATRIX, s.pj);
        glGetIntegerv(GL_VIEWPORT, s.vp);
    };
    for (int k = 0; k < n; k++) WORLD_scene_per_frame();
    hook_watch = nullptr;
    s.w = mnw.x_res_now;
    s.h = mnw.y_res_now;
    s.px.assign((size_t)s.w * s.h * 3, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.w, s.h, GL_RGB, GL_UNSIGNED_BYTE, s.px.data());
    return s;
}

void save(const shot_struct& s, const char* name) { PICT_save(name, s.w, s.h, s.px); }

void layer(int i, int type, float base, float tops)
{
    atm.cld_type[i] = type;
    atm.base_h_MSL[i] = base;
    atm.tops_h_MSL[i] = tops;
}

class CloudPicture : public Frame {
protected:
    void SetUp() override
    {
        init_world_forget();   // this case's context holds none of the last case's textures
        Frame::SetUp();
        for (float& s : atm.set_wind_spd_kts) s = 0.0f;   // the field holds still
        ren.sel_cld_num_rat = ren.sel_cld_rad_rat = 1.0f;   // the rendering defaults
        ren.sel_plot_shadows = 1;
    }
    void attitude(float psi, float the)
    {
        flt_struct& f = flt[0];
        f.psi = psi;
        f.the = the;
        f.sin_psi = sinf(psi * 0.017453292f);
        f.cos_psi = cosf(psi * 0.017453292f);
        f.sin_the = sinf(the * 0.017453292f);
        f.cos_the = cosf(the * 0.017453292f);
    }
};

}  // namespace

// Noon under a cumulus layer: many white puff pixels overhead, those on the sun's side
// brighter than those away from it.
TEST_F(CloudPicture, CumulusOverheadAtNoon)
{
    layer(0, 3, 1500.0f, 2100.0f);
    place_aircraft(34.0956, -117.2348, 300.0);
    attitude(180.0f, 30.0f);   // toward the sun, looking up
    const shot_struct toward = draw_frames(3);
    save(toward, "clouds_cumulus_noon_south");
    attitude(0.0f, 30.0f);
    const shot_struct away = draw_frames(1);
    save(away, "clouds_cumulus_noon_north");
    int white = 0, total = 0;
    for (int y = toward.h / 2; y < toward.h; y += 2)
        for (int x = 0; x < toward.w; x += 2) {
            const unsigned char* p = toward.at(x, y);
            total++;
            white += p[0] > 170 && p[1] > 170 && p[2] > 170 && abs(p[0] - p[2]) < 40;
        }
    EXPECT_GT(white, total / 10) << white << " of " << total;
    // the puffs' brightest pixels, toward the sun and away from it
    auto top_mean = [](const shot_struct& s) {
        std::vector<int> v;
        for (int y = s.h / 2; y < s.h; y += 2)
            for (int x = 0; x < s.w; x += 2) v.push_back(s.sum(x, y));
        std::sort(v.begin(), v.end());
        double m = 0;
        for (size_t k = v.size() * 9 / 10; k < v.size(); k++) m += v[k];
        return m / (double)(v.size() - v.size() * 9 / 10);
    };
    EXPECT_GT(top_mean(toward), top_mean(away) + 5.0);
}

// Inside an overcast the world below the horizon is the one grey of the fog (the sky
// dome above keeps the sky's own colour).
TEST_F(CloudPicture, InsideAnOvercastOneFogGrey)
{
    layer(0, 5, 1000.0f, 2000.0f);
    place_aircraft(34.0956, -117.2348, 1500.0);
    const shot_struct s = draw_frames(2);
    save(s, "clouds_inside_overcast");
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    for (int y = 0; y < s.h * 2 / 5; y += 3)
        for (int x = 0; x < s.w; x += 3)
            for (int c = 0; c < 3; c++) {
                lo[c] = std::min(lo[c], (int)s.at(x, y)[c]);
                hi[c] = std::max(hi[c], (int)s.at(x, y)[c]);
            }
    for (int c = 0; c < 3; c++) EXPECT_LE(hi[c] - lo[c], 6) << c;
    EXPECT_LE(abs(hi[0] - hi[2]), 30);   // grey, not a colour
}

// Noon under an overcast turned to night: the street lights, lit windows and the panel's
// flood lights came on and the scene went dark. Under every cloud type noon is daylight,
// an overcast's dimmer than a clear sky's; at midnight the lights do come on.
TEST_F(CloudPicture, NoonUnderEveryCloudTypeIsDaylight)
{
    place_aircraft(34.0956, -117.2348, 300.0);
    attitude(0.0f, -15.0f);
    set.battery = 1;   // power for the cockpit lights, were it night
    veh[0].num_engines = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    auto at = [](float zulu_h) {
        mnw.zulu_time = zulu_h * 3600.0f;
        mnw.locl_time = (zulu_h - 8.0f) * 3600.0f;
    };
    auto level = [] {
        float l = 0;
        for (int c = 0; c < 3; c++) l += (ren.amb_rgb[c] + ren.dir_rgb[c]) / 3;
        return l;
    };
    // the ground's mean brightness in the lower quarter of the picture
    auto ground = [](const shot_struct& s) {
        double m = 0;
        int n = 0;
        for (int y = 0; y < s.h / 4; y += 2)
            for (int x = 0; x < s.w; x += 2) m += s.sum(x, y), n++;
        return m / n;
    };
    at(20.0f);
    const shot_struct clear = draw_frames(2);
    const float clear_level = level();
    EXPECT_EQ(ren.lite_rat_on, 0.0f);
    for (int type = 1; type <= 5; type++) {
        layer(0, type, 1000.0f, type == 1 ? 1000.0f : 2000.0f);
        const shot_struct s = draw_frames(2);
        if (type == 5) save(s, "clouds_overcast_noon");
        EXPECT_EQ(ren.lite_rat_on, 0.0f) << "the lights are on at noon under cloud type " << type;
        EXPECT_EQ(ren.cockpit_lite_on, 0) << type;
        EXPECT_GT(level(), 0.5f * clear_level) << type;
        EXPECT_GT(ground(s), 0.5 * ground(clear)) << type;
        if (type == 5) {
            EXPECT_LT(level(), 0.9f * clear_level) << "an overcast is dimmer than a clear sky";
            EXPECT_LT(ground(s), ground(clear));
        }
    }
    layer(0, 0, 0.0f, 0.0f);
    at(8.0f);
    draw_frames(2);
    EXPECT_EQ(ren.lite_rat_on, 1.0f);
    EXPECT_EQ(ren.cockpit_lite_on, 1);
}

// Under an overcast a flash draws its bolt where the strike's points are, and only while
// it flashes.
TEST_F(CloudPicture, ALightningBoltUnderAnOvercast)
{
    layer(0, 5, 1500.0f, 2100.0f);
    atm.prim_layer = 0;
    atm.tstm_set = 0.0f;   // no strikes of its own: the case places the bolt
    place_aircraft(34.0956, -117.2348, 300.0);
    attitude(0.0f, 10.0f);
    const float x0 = (float)flt[0].dob_x, z0 = (float)flt[0].dob_z - 3000.0f;
    for (int n = 0; n < 4; n++)
        for (int k = 0; k < 20; k++) {
            float* q = atm.strike_xyz[n][k];
            q[0] = x0 + 40.0f * (float)(n + 1) * ((k % 2) ? 1.0f : -1.0f);   // four zigzags side by side
            q[1] = 1500.0f - 75.0f * (float)k;
            q[2] = z0;
        }
    mnw.puff10 = 1;
    atm.strike_stop_time = 0.0f;
    const shot_struct dark = draw_frames(2);
    atm.strike_stop_time = mnw.totl_time + 10.0f;
    const shot_struct flash = draw_frames(1);
    save(flash, "clouds_lightning_bolt");
    int on_bolt = 0, tried = 0;
    for (int n = 0; n < 4; n++)
        for (int k = 2; k < 18; k += 3) {
            float m[3];
            for (int c = 0; c < 3; c++) m[c] = 0.5f * (atm.strike_xyz[n][k][c] + atm.strike_xyz[n][k + 1][c]);
            int px, py;
            if (!flash.project(m, &px, &py)) continue;
            tried++;
            int best = 0;   // a line one pixel wide: the brightest change round the point
            for (int j = -1; j <= 1; j++)
                for (int i = -1; i <= 1; i++) best = std::max(best, flash.sum(px + i, py + j) - dark.sum(px + i, py + j));
            on_bolt += best > 120;
        }
    ASSERT_GT(tried, 10);
    EXPECT_GT(on_bolt, tried * 3 / 4) << "the bolt where its points are";
    // beside the bolt nothing changes
    float beside[3] = {x0 + 400.0f, 800.0f, z0};
    int bx, by;
    ASSERT_TRUE(flash.project(beside, &bx, &by));
    EXPECT_LT(fabsf(flash.mean_sum(bx, by) - dark.mean_sum(bx, by)), 6.0f);
    atm.strike_stop_time = 0.0f;
}

// A thin layer seen from above covers the ground with its texture, not a flat tint.
TEST_F(CloudPicture, AThinLayerFromAboveIsTextured)
{
    place_aircraft(34.0956, -117.2348, 6000.0);
    attitude(0.0f, -20.0f);
    const shot_struct bare = draw_frames(1);
    layer(0, 1, 2500.0f, 2500.0f);
    // across each row of the lower half: the layer's streaks
    auto row_spread = [](const shot_struct& p) {
        double worst = 0;
        for (int y = p.h / 8; y < p.h / 2; y += 8) {
            double m = 0, m2 = 0;
            for (int x = 0; x < p.w; x++) m += p.sum(x, y), m2 += (double)p.sum(x, y) * p.sum(x, y);
            m /= p.w;
            worst = std::max(worst, sqrt(std::max(0.0, m2 / p.w - m * m)));
        }
        return worst;
    };
    // every cirrus picture the start-up may draw for the layer
    for (int k = 1; k <= 9; k++) {
        char name[64];
        snprintf(name, sizeof name, "world:clouds:cld_cirrus_%d.bmp", k);
        ASSERT_EQ(OGL_texbmp(TEX_UPLOAD, 203, -110, name), 1) << name;
        o_tex[0] = -1;
        const shot_struct s = draw_frames(1);
        if (k == 1) save(s, "clouds_cirrus_from_above");
        EXPECT_GT(row_spread(s), 8.0) << k;
        double diff = 0;
        int n = 0;
        for (int y = 0; y < s.h / 2; y += 2)
            for (int x = 0; x < s.w; x += 2) diff += fabs(s.sum(x, y) - bare.sum(x, y)), n++;
        EXPECT_GT(diff / n, 4.0) << k;   // and a layer at all
    }
}

// Broken cumulus at noon darkens the same ground where its shadows fall, and only there.
TEST_F(CloudPicture, BrokenLayerShadowsDarkenTheGround)
{
    layer(0, 4, 1500.0f, 2100.0f);
    place_aircraft(34.0956, -117.2348, 1200.0);
    attitude(0.0f, -60.0f);
    ren.sel_plot_shadows = 0;
    const shot_struct off = draw_frames(2);
    ren.sel_plot_shadows = 1;
    const shot_struct on = draw_frames(2);
    ASSERT_EQ(ren.shadow_final_tex, 422);
    save(on, "clouds_shadows_on");
    save(off, "clouds_shadows_off");
    int darker = 0, brighter = 0, n = 0;
    for (int y = 0; y < on.h / 2; y += 2)
        for (int x = 0; x < on.w; x += 2) {
            const int d = on.sum(x, y) - off.sum(x, y);
            darker += d < -30;
            brighter += d > 30;
            n++;
        }
    EXPECT_GT(darker, n / 20) << darker << " of " << n;
    EXPECT_LT(brighter, n / 200) << brighter;

    // a stratus layer casts its own sheets, tiled over the field: either picture
    layer(0, 2, 1500, 2100);
    for (int k = 1; k <= 2; k++) {
        char name[64];
        snprintf(name, sizeof name, "world:clouds:cld_stratus_%d.bmp", k);
        ASSERT_EQ(OGL_texbmp(TEX_UPLOAD, 204, -110, name), 1) << name;
        o_tex[0] = -1;
        ren.sel_plot_shadows = 0;
        const shot_struct flat_off = draw_frames(1);
        ren.sel_plot_shadows = 1;
        const shot_struct flat_on = draw_frames(1);
        ASSERT_EQ(ren.shadow_final_tex, 423);
        if (k == 1) save(flat_on, "clouds_stratus_shadows_on");
        // faint (0.6 of the contrast) and only darker
        double mean = 0;
        brighter = 0;
        for (int y = 0; y < on.h / 2; y += 2)
            for (int x = 0; x < on.w; x += 2) {
                const int d = flat_on.sum(x, y) - flat_off.sum(x, y);
                mean += d;
                brighter += d > 15;
            }
        EXPECT_LT(mean / n, -3.0) << k;
        EXPECT_LT(brighter, n / 200) << k;
    }
}

// At night the landing light's pool lights the ground and KSBD's runway ahead.
TEST_F(CloudPicture, TheLandingLightPoolAtNight)
{
    char path[500];
    snprintf(path, sizeof path, "%s/Resources/Earth nav data/apt.dat", SV_APP_DIR);
    ASSERT_EQ(IO_apt(0, path), 1);
    const int apt = APT_find("KSBD");
    ASSERT_GE(apt, 0);
    vec_rwy_geo.clear();
    RWY_build(apt);
    for (vec_apt_struct& a : vec_apt) a.inreg = 0;
    vec_apt[apt].inreg = 1;
    apt_lcl_max = 0;
    apt_lcl_to_wrl[0] = apt;
    const int geo = vec_apt[apt].rwy[0].geo_ind;
    ASSERT_GE(geo, 0);
    const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[geo].vec_rwy_pol;
    float end0[3], end1[3];
    for (int k = 0; k < 3; k++) {
        end0[k] = (pol.front().xyz[0][k] + pol.front().xyz[1][k]) / 2;
        end1[k] = (pol.back().xyz[0][k] + pol.back().xyz[1][k]) / 2;
    }
    for (auto& col : planexyz)   // the flat ground at the field's height
        for (auto& node : col) node[1] = end0[1];
    // 80 m short of the threshold, 30 m up, along the runway
    const float len = hypotf(end1[0] - end0[0], end1[2] - end0[2]);
    const float ux = (end1[0] - end0[0]) / len, uz = (end1[2] - end0[2]) / len;
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, end0[0] - ux * 80.0f, end0[1], end0[2] - uz * 80.0f);
    place_aircraft(lat, lon, end0[1] + 30.0f);
    attitude((float)(atan2(ux, -uz) * 180.0 / M_PI), -5.0f);
    mnw.zulu_time = 8.0f * 3600.0f;   // midnight
    mnw.locl_time = 0.0f;
    set.battery = 1;
    // The light at the power we ship the default aircraft with (at 1 it lit the pool by a
    // few grey levels), aimed where the picture sees its pool.
    static veh_struct fixture;
    fixture = veh[0];
    folder.share("Aircraft/Rizuz Izize/Larkspur 160");
    folder.share("Airfoils");
    snprintf(afl_path, sizeof afl_path, "%sAirfoils:", app_path);
    snprintf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, ACF_DEF_PLN_PATH);
    ASSERT_EQ(IO_acf(0, 0, 0), 1) << ACF_refusal(0).why;
    const float shipped = veh[0].lan_lite_power;
    veh[0] = fixture;
    veh[0].num_engines = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    veh[0].lan_lite_the_ref = -8.0f;
    veh[0].lan_lite_width = 12.0f;
    veh[0].lan_lite_power = shipped;
    flt[0].lan_lite = 0;
    const shot_struct dark = draw_frames(2);
    flt[0].lan_lite = 1;
    const shot_struct lit = draw_frames(2);
    ASSERT_EQ(ren.plot_lan_litemap, 1);
    save(lit, "clouds_landing_light_night");
    save(dark, "clouds_landing_light_off");
    // the pool's middle on the ground, and the runway's centre line where it crosses the pool
    const float pool[3] = {ren.light_x_cen, end0[1], ren.light_z_cen};
    int px, py;
    ASSERT_TRUE(lit.project(pool, &px, &py));
    EXPECT_GT(lit.mean_sum(px, py), dark.mean_sum(px, py) + 10.0f);
    const float along = (pool[0] - end0[0]) * ux + (pool[2] - end0[2]) * uz;
    ASSERT_GT(along, 10.0f);   // the pool reaches past the threshold
    const float strip[3] = {end0[0] + ux * along * 0.8f, end0[1], end0[2] + uz * along * 0.8f};
    ASSERT_TRUE(lit.project(strip, &px, &py));
    EXPECT_GT(lit.mean_sum(px, py), dark.mean_sum(px, py) + 10.0f);
    // and the runway beyond the pool stays darker than its part in the pool
    const float beyond[3] = {end0[0] + ux * (along + 400.0f), end0[1], end0[2] + uz * (along + 400.0f)};
    int bx, by;
    ASSERT_TRUE(lit.project(beyond, &bx, &by));
    EXPECT_GT(lit.mean_sum(px, py), lit.mean_sum(bx, by) + 10.0f);
    // the sky above is not lit
    EXPECT_LT(fabsf(lit.mean_sum(lit.w / 2, lit.h - 20) - dark.mean_sum(lit.w / 2, lit.h - 20)), 6.0f);
}

// At dusk over the sea the sun's glitter brightens the water toward the sun, and only there.
TEST_F(CloudPicture, TheSunGlittersOnTheSeaAtDusk)
{
    place_aircraft(34.0956, -117.2348, 300.0);
    // the evening's moment with the sun 2 degrees up (the flat ground here is sea)
    float t = 0.0f;
    for (float z = 1.0f * 3600.0f; z < 5.0f * 3600.0f; z += 30.0f) {
        mnw.zulu_time = z;
        mnw.locl_time = z - 7.0f * 3600.0f;
        SKY_place_bodies(1.0f);
        if (sky.body[SKY_SUN].ele < 2.0f) {
            t = z;
            break;
        }
    }
    ASSERT_GT(t, 0.0f);
    const float azi = sky.body[SKY_SUN].azi;
    attitude(azi, -8.0f);
    ren.sel_plot_shadows = 0;
    const shot_struct off = draw_frames(2);
    ren.sel_plot_shadows = 1;
    const shot_struct on = draw_frames(2);
    ASSERT_EQ(ren.plot_sun_reflect, 1);   // all sea: no land pass ended it
    save(on, "clouds_sun_glitter_dusk");
    save(off, "clouds_sun_glitter_off");
    // a column straight toward the sun, below the horizon, and the same rows off to the side
    float toward = 0, side = 0, toward_off = 0;
    int n = 0;
    for (int y = on.h / 8; y < on.h * 3 / 8; y += 4) {
        toward += on.mean_sum(on.w / 2, y);
        toward_off += off.mean_sum(on.w / 2, y);
        side += on.mean_sum(20, y);
        n++;
    }
    EXPECT_GT(toward / n, toward_off / n + 20.0f);
    EXPECT_GT(toward / n, side / n + 20.0f);
}

// A cumulus layer against a slope that rises through it to a plateau above it, from above
// the layer looking down and from below it looking up: puffs that reached into the slope
// were cut along it in hard steps. Over the ground, every change the clouds make to the
// picture (against the same frame without them) is soft.
TEST_F(CloudPicture, PuffsMeetASlopeWithoutSteps)
{
    struct view_struct { double agl; float pitch; const char* name; };
    for (const view_struct& v : {view_struct{2600.0, -8.0f, "clouds_against_a_slope_above"},
                                 view_struct{1200.0, 3.0f, "clouds_against_a_slope_below"}}) {
        layer(0, 0, 0.0f, 0.0f);
        place_aircraft(34.0956, -117.2348, v.agl);
        attitude(0.0f, v.pitch);   // north, toward the slope
        const float az = (float)flt[0].dob_z;
        for (auto& col : planexyz)
            for (auto& node : col) node[1] = fltlim((az - node[2] - 2000.0f) * 0.3f, 0.0f, 3600.0f);   // from 2 km north
        const shot_struct bare = draw_frames(2);
        std::vector<float> depth((size_t)bare.w * bare.h);   // the sky stands at the far end
        glReadPixels(0, 0, bare.w, bare.h, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
        layer(0, 4, 1500.0f, 2100.0f);
        const shot_struct s = draw_frames(3);
        save(s, v.name);
        auto ground = [&](int x, int y) {
            const bool sight = abs(x - s.w / 2) < 12 && abs(y - s.h / 2) < 12;   // the cross hair over either
            return !sight && depth[(size_t)y * s.w + x] < 0.9995f && depth[(size_t)(y + 1) * s.w + x] < 0.9995f;
        };
        int steps = 0, seen = 0;
        for (int y = 0; y + 1 < s.h; y++)
            for (int x = 0; x < s.w; x++) {
                if (!ground(x, y)) continue;
                const int here = s.sum(x, y) - bare.sum(x, y), above = s.sum(x, y + 1) - bare.sum(x, y + 1);
                seen += here > 30;
                steps += abs(above - here) > 120;
            }
        EXPECT_GT(seen, s.w * 50) << v.name << ": puffs over the ground at all";
        EXPECT_LT(steps, 10) << v.name << ": hard steps where puffs meet the slope";
    }
}
