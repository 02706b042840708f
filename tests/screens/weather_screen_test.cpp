// The weather screen (4) under Xvfb, driven by real SDL events on widgets found by label:
// the wind-layer altitude rule, the runway surface following the rain, the real-weather
// switches, the radar preview's aircraft and storms, regenerate and randomise against
// the generator's own sequence, Mars' dry sky, the waves and the sky tab.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "graphics2d/btn_record.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "render/radar_image.h"
#include "render/storm_field.h"
#include "screens/screens.h"
#include "screens/weather_screen.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/shell/app_fixture.h"
#include "tests/sim/shared_start.h"
#include "tests/shell/test_callbacks.h"

namespace {

bool grab_picture;
std::vector<unsigned char> picture;
int skip_draws;               // and moved on by this many draws
bool reseed;                 // the generator restarted before the screen of every frame
float air_T = NAN;           // the air at the aircraft, set before the screen when a number

atm_struct atm_left;         // the weather as the screen left it when it closed
con_struct con_left;
atm_struct atm_met;          // the weather as the screen met it in its last frame

void frame_of_screen()
{
    if (mnw.top_win != 4) return;
    OGL_plot_background();
    BTN_rec_start();
    // The frame loop draws from the generator too: the screen starts from a known state.
    if (reseed) {
        RAND_fill_table(0);
        for (int i = 0; i < skip_draws; i++) RAND_next();
    }
    if (!std::isnan(air_T)) con.lcl_T_cel = air_T;
    atm_met = atm;
    manage_wxr();
    // The flying view runs the world's drift in the same frame: keep what the screen left.
    if (mnw.top_win != 4) {
        atm_left = atm;
        con_left = con;
    }
    if (grab_picture) {
        picture.assign((size_t)mnw.x_res_now * mnw.y_res_now * 3, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, mnw.x_res_now, mnw.y_res_now, GL_RGB, GL_UNSIGNED_BYTE, picture.data());
    }
}

// the C standard's sample generator, replayed by the test
struct lcg_struct {
    uint32_t s = 1;
    int next()
    {
        s = s * 1103515245u + 12345u;
        return (int)((s >> 16) & 0x7FFF);
    }
    float r01() { return (float)next() / 32767.0f; }
    float in(float lo, float hi)   // a draw spread over lo..hi, as the wind's steps take it
    {
        const float part = (float)next() * (hi - lo) / 32767.0f;
        return lo + part;
    }
};

// the texts and numbers one frame drew, as the drawing calls were given them
struct drawn_struct {
    int color;
    float x, y;
    std::string text;
};
std::vector<drawn_struct> drawn;
void caught(int color, float x, float y, const char* text, int) { drawn.push_back({color, x, y, text}); }

// the last text drawn in colour color on the line at y starting in x1..x2, "" when none
std::string drawn_at(int color, float y, float x1, float x2)
{
    std::string got;
    for (const drawn_struct& d : drawn)
        if ((color < 0 || d.color == color) && std::fabs(d.y - y) < 0.5f && d.x >= x1 && d.x <= x2) got = d.text;
    return got;
}

// the generator in a state the test knows: the table fill leaves it 10,000 draws on
lcg_struct known_generator()
{
    RAND_fill_table(0);
    lcg_struct g;
    for (int i = 0; i < 10000; i++) g.next();
    return g;
}

// The cases share one start of the shell in a whole run.
class WeatherScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        SIM_shared_shell_start();
        WXR_forget();
        set.wxrW_tab = 0;
        env.planet = 0;
        env.lo_x = -100000.0f, env.hi_x = 100000.0f, env.lo_z = -80000.0f, env.hi_z = 80000.0f;
        flt[0].dob_x = flt[0].dob_z = 0.0f;
        atm.cld_type[0] = 5, atm.cld_type[1] = 0;
        atm.rain_set = atm.tstm_set = 0.0f;
        MACIBM_startwind(4, "test");
        test_update_hook = frame_of_screen;
        TIN_settle();
        grab_picture = reseed = false;
        skip_draws = 0;
        air_T = NAN;
        alarm(120);
        TIN_frames(1);
        ASSERT_EQ(mnw.top_win, 4);
    }
    void TearDown() override
    {
        test_update_hook = nullptr;
        OGL_set_text_hook(nullptr);
        BTN_rec_stop();
        alarm(0);
    }
    // one frame with its texts caught
    static void read_frame()
    {
        drawn.clear();
        OGL_set_text_hook(caught);
        TIN_frames(1);
        OGL_set_text_hook(nullptr);
    }
    static bool shown(const char* label)
    {
        btn_rec_struct r{};
        return BTN_rec_find(label, &r);
    }
    static void click(const char* label)
    {
        const btn_rec_struct r = TIN_box(label);
        TIN_click_at(TIN_cx(r), TIN_cy(r));
    }
    static void step_last_cell(const char* label, bool up)
    {
        const btn_rec_struct r = TIN_box(label);
        TIN_click_at(r.x2 - 3.0f, up ? r.y2 - 2.0f : r.y1 + 2.0f);
    }
    static void draw_picture()
    {
        grab_picture = true;
        TIN_frames(1);
        grab_picture = false;
    }
    // a window pixel of the last picture, in the screen's own units
    static const unsigned char* px(float x, float y)
    {
        const int ix = (int)((mnw.x_off + mnw.win_x + x) * mnw.xy_scale);
        const int iy = (int)((mnw.win_y + y) * mnw.xy_scale);
        return &picture[((size_t)iy * mnw.x_res_now + ix) * 3];
    }
    // pixels of the square of half-side h around (x, y) unlike the box's own colour
    static int marked(float x, float y, float h, const unsigned char* bg)
    {
        int n = 0;
        for (float yy = y - h; yy <= y + h; yy += 1.0f)
            for (float xx = x - h; xx <= x + h; xx += 1.0f) {
                const unsigned char* p = px(xx, yy);
                n += std::abs(p[0] - bg[0]) + std::abs(p[1] - bg[1]) + std::abs(p[2] - bg[2]) > 30;
            }
        return n;
    }
};

TEST_F(WeatherScreen, WindLayersStayAThousandFeetApart)
{
    struct Case { float in[3], want[3]; };
    const Case cases[] = {{{500, 800, 900}, {1000, 2000, 3000}}, {{5000, 2000, 9000}, {5000, 6000, 9000}}};
    for (const Case& c : cases) {
        for (int b = 0; b < 3; b++) atm.set_wind_alt_mtrs[b] = c.in[b] * con.fttomtrs;
        TIN_frames(1);
        for (int b = 0; b < 3; b++) EXPECT_NEAR(atm.set_wind_alt_mtrs[b], c.want[b] * 0.3048f, 0.01f) << c.in[b];
    }
    // A click on the lowest field's last cell adds a foot, and the layers above follow.
    for (int b = 0; b < 3; b++) atm.set_wind_alt_mtrs[b] = (1000.0f + 1000.0f * (float)b) * con.fttomtrs;
    TIN_frames(1);
    step_last_cell(mnw.text[174], true);
    EXPECT_NEAR(atm.set_wind_alt_mtrs[0], 1001.0f * 0.3048f, 0.01f);
    EXPECT_NEAR(atm.set_wind_alt_mtrs[1], 2001.0f * 0.3048f, 0.01f);
    // A layer past what the field shows keeps its height; a NaN is left to its owner.
    atm.set_wind_alt_mtrs[2] = 150000.0f * con.fttomtrs;
    atm.set_wind_alt_mtrs[0] = NAN;
    TIN_frames(2);
    EXPECT_NEAR(atm.set_wind_alt_mtrs[2], 150000.0f * con.fttomtrs, 0.5f);
    read_frame();
    EXPECT_EQ(drawn_at(-1, 675, 490, 500), "99999") << "shown held to the field";
    EXPECT_NEAR(atm.set_wind_alt_mtrs[0], 1000.0f * 0.3048f, 0.01f) << "a NaN is held as the lowest layer";
}

TEST_F(WeatherScreen, EachSliderWritesItsLayerAndShowsItWhole)
{
    // Layer 1's sliders carry the labels; layer 0's lie 30 below, layer 2's 30 above.
    struct Case { int label; float* field; float hi; };
    const Case cases[] = {{175, atm.set_wind_spd_kts, 200}, {176, atm.set_wind_dir_mag, 360},
                          {177, atm.set_shear_spd_kts, 50},  {178, atm.set_shear_dir, 180},
                          {179, atm.set_turb_inc, 9}};
    for (const Case& c : cases)
        for (int b = 0; b < 3; b++) {
            const btn_rec_struct r = TIN_box(mnw.text[c.label]);
            const float y = TIN_cy(r) + 30.0f * (float)(b - 1);
            for (int o = 0; o < 3; o++) c.field[o] = 0.0f;
            TIN_down(TIN_cx(r), y);
            TIN_frames(2);
            TIN_up(TIN_cx(r), y);
            TIN_frames(1);
            EXPECT_NEAR(c.field[b], 0.5f * c.hi, 0.05f * c.hi) << c.label << " layer " << b;
            for (int o = 0; o < 3; o++)
                if (o != b) {
                    EXPECT_EQ(c.field[o], 0.0f) << c.label << " layer " << o << " moved by " << b;
                }
        }

    // Each read-out, right-aligned above its slider's end, is its value cut (not rounded)
    // to a whole number: values of .9 tell the two apart.
    struct Shown { float* field; float x_end, y, v; float scale; };
    std::vector<Shown> shown_cases;
    static const float y0[3] = {582, 612, 642};
    float* const fields[5] = {atm.set_wind_spd_kts, atm.set_wind_dir_mag, atm.set_shear_spd_kts, atm.set_shear_dir,
                              atm.set_turb_inc};
    const float first[5] = {100.9f, 200.9f, 30.9f, 150.9f, 4.9f};
    for (int q = 0; q < 5; q++)
        for (int b = 0; b < 3; b++)
            shown_cases.push_back({&fields[q][b], 600, y0[b] - 104.0f * (float)(q + 1) + 10, first[q] + 2.0f * (float)b, 1});
    shown_cases.push_back({&atm.therm_prt, 945, 642, 0.259f, 100});   // shown as a percentage
    shown_cases.push_back({&atm.therm_vvi_fpm, 945, 602, 333.9f, 1});
    for (const Shown& c : shown_cases) *c.field = c.v;
    read_frame();
    for (const Shown& c : shown_cases) {
        const std::string want = std::to_string((int)(c.v * c.scale));
        const std::string got = drawn_at(39, c.y, c.x_end - 30, c.x_end);
        EXPECT_EQ(got, want) << "the read-out at y " << c.y << " of " << c.v;
    }
}

TEST_F(WeatherScreen, TheRunwayFollowsTheRainAcrossItsThresholds)
{
    struct Step { float rain; int set_code; int want; };
    const Step steps[] = {
        {0.3f, 0, 0}, {0.5f, -1, 1}, {0.9f, -1, 2}, {0.5f, -1, 1}, {0.3f, -1, 0},
        {0.5f, 2, 2}, {0.7f, -1, 2}, {0.45f, -1, 2}, {0.79f, -1, 2},   // set by hand: stands
        {0.3f, -1, 0},
    };
    for (const Step& s : steps) {
        atm.rain_set = s.rain;
        if (s.set_code >= 0) atm.rway_fric_code = s.set_code;
        TIN_frames(1);
        EXPECT_EQ(atm.rway_fric_code, s.want) << s.rain;
    }
    // The first run after start-up only notes the rain.
    WXR_forget();
    atm.rain_set = 0.9f;
    atm.rway_fric_code = 0;
    TIN_frames(1);
    EXPECT_EQ(atm.rway_fric_code, 0);
}

TEST_F(WeatherScreen, TheSurfaceListsFollowTheCodeAndTheTemperature)
{
    struct Case { int code; float T; bool spread; const char* first; };
    const Case cases[] = {{0, 10, false, "Dry"}, {1, 10, true, "Wet"}, {1, -5, true, "Snow"},
                          {1, NAN, true, "Wet"}, {9, -5, true, "Ice"}, {-1, 10, false, "Dry"}};
    for (const Case& c : cases) {
        atm.rway_fric_code = c.code;
        air_T = c.T;
        TIN_frames(1);
        EXPECT_EQ(shown(mnw.text[183]), c.spread) << c.code;
        EXPECT_GE(atm.rway_fric_code, 0);
        EXPECT_LE(atm.rway_fric_code, 2);
        // the list's item for the code, in English
        const char* list = mnw.text[c.T <= 0.0f ? 185 : 184];
        std::string items(std::string(list) + "-"), item;
        int k = 0;
        for (char ch : items) {
            if (ch == '-') { if (k++ == atm.rway_fric_code) break; item.clear(); }
            else item += ch;
        }
        EXPECT_EQ(item.substr(0, strlen(c.first)), c.first) << c.code << " at " << c.T;
    }
}

// The list read "Patchy" at 0 and "Uniform" at 1, where the flight model takes every
// value but 0 as patchy.
TEST_F(WeatherScreen, PickingPatchyMakesTheRunwayPatchy)
{
    atm.rway_fric_code = 1;
    TIN_frames(1);
    for (const char* item : {"Patchy", "Uniform", "Patchy"}) {
        click(mnw.text[183]);
        ASSERT_EQ(mnw.menu_up, MNW_MENUS - 1) << "the list is open";
        int i = 0;
        while (i < MNW_ITEMS && strcmp(mnw.item_name[MNW_MENUS - 1][i], item) != 0) i++;
        ASSERT_LT(i, MNW_ITEMS) << item;
        TIN_click_at(0.5f * (mnw.itemx1[MNW_MENUS - 1][i] + mnw.itemx2[MNW_MENUS - 1][i]),
                     0.5f * (mnw.itemy1[MNW_MENUS - 1][i] + mnw.itemy2[MNW_MENUS - 1][i]));
        TIN_frames(1);
        EXPECT_EQ(atm.rway_patchy != 0, strcmp(item, "Patchy") == 0) << item;
    }
}

TEST_F(WeatherScreen, TheRealWeatherSwitchesPullEachOther)
{
    atm.download_rwx = atm.use_rwx = 0;
    atm.rwx_next_check_time = 500.0f;
    click(mnw.text[96]);
    EXPECT_EQ(atm.download_rwx, 1);
    EXPECT_EQ(atm.use_rwx, 1);
    EXPECT_EQ(atm.rwx_next_check_time, 0.0f);
    click(mnw.text[99]);
    EXPECT_EQ(atm.use_rwx, 0);
    EXPECT_EQ(atm.download_rwx, 0) << "no download without real weather";

    struct Case { float in, want; };
    const Case cases[] = {{30, 60}, {2000, 900}, {0, 60}, {300, 300}};
    for (const Case& c : cases) {
        atm.rwx_check_interval = c.in;
        atm.rwx_max_vis_nm = c.in;
        TIN_frames(1);
        EXPECT_EQ(atm.rwx_check_interval, c.want) << c.in;
        EXPECT_GE(atm.rwx_max_vis_nm, 5.0f);
        EXPECT_LE(atm.rwx_max_vis_nm, 25.0f);
    }
}

TEST_F(WeatherScreen, TheRadarBoxPlacesTheAircraftNorthUp)
{
    atm.rain_set = 0.0f;
    draw_picture();
    unsigned char bg[3];
    memcpy(bg, px(700, 280), 3);   // the inset away from any symbol
    struct Case { float x, z, lo_x, hi_x; float sx, sy; };
    const Case cases[] = {
        {0, 0, -100000, 100000, 824, 181},          // the region's centre
        {200000, 0, -100000, 100000, 967, 181},     // east of the region: on the east edge, inside the inset
        {0, -80000, -100000, 100000, 824, 301},     // the north edge is the top
        {5000, 0, 7, 7, 824, 181},                  // equal bounds: the middle
        {5000, 0, NAN, 100000, 824, 181},           // a bound that is no number: the middle too
        {NAN, 0, -100000, 100000, 824, 181},
    };
    for (const Case& c : cases) {
        flt[0].dob_x = c.x, flt[0].dob_z = c.z;
        env.lo_x = c.lo_x, env.hi_x = c.hi_x;
        draw_picture();
        EXPECT_GT(marked(c.sx, c.sy, 8, bg), 10) << c.x << "," << c.z;
        EXPECT_EQ(marked(700, 100, 20, bg), 0) << "only the aircraft in the box";
    }
}

TEST_F(WeatherScreen, RainShowsTheStormsInsideTheInsetOnly)
{
    for (auto& row : raw_wxr)
        for (float& v : row) v = 1.0f;
    atm.rain_set = atm.tstm_set = 0.6f;
    radar_tex_update();
    OGL_assigncolor(44, 1, 1, 1);   // the instruments' light of a daylight flying frame tints the image
    draw_picture();
    PICT_save("weather_screen_radar", mnw.x_res_now, mnw.y_res_now, picture);
    unsigned char bg[3];
    memcpy(bg, px(660, 30), 3);   // the frame's background left of the box
    const unsigned char* in = px(700, 280);
    EXPECT_GT(std::abs(in[0] - bg[0]) + std::abs(in[1] - bg[1]) + std::abs(in[2] - bg[2]), 30) << "radar colours";
    // level (0.6 + 0.6) / 2 x 4.99 of a full field: the ramp's middle green
    EXPECT_LT(in[0], 20);
    EXPECT_NEAR(in[1], 127, 10);
    EXPECT_LT(in[2], 20);
    // The box's 5-pixel rim and all around the box are drawn as without rain.
    const std::vector<unsigned char> wet = picture;
    atm.rain_set = atm.tstm_set = 0.0f;
    draw_picture();
    int differ = 0;
    for (float y = 30; y <= 330; y += 1)
        for (float x : {650.0f, 660.0f, 667.0f, 669.0f, 978.0f, 990.0f}) {
            const size_t at = (size_t)(px(x, y) - picture.data());
            differ += memcmp(&wet[at], &picture[at], 3) != 0;
        }
    EXPECT_EQ(differ, 0) << "nothing outside the inset";
}

TEST_F(WeatherScreen, RegenerateSeedsAndRegrowsEverySector)
{
    for (int pl : {0, 1, 3}) {
        env.planet = pl;
        lcg_struct g = known_generator();
        const int want_seed = g.next() * 256 / 32768;
        for (auto& row : raw_wxr)
            for (float& v : row) v = 7.0f;
        atm.weather_seed = 255;
        reseed = true;
        click(mnw.text[348]);
        reseed = false;
        EXPECT_EQ(atm.weather_seed, want_seed) << pl;
        EXPECT_EQ(mnw.top_win, 4) << "the screen stays open";
        static float got[256][256];
        memcpy(got, raw_wxr, sizeof got);
        for (auto& row : raw_wxr)
            for (float& v : row) v = 7.0f;
        const int p = pl == 1 ? 1 : 0;
        for (int b = 0; b < lat_secs[p]; b++)
            for (int a = 0; a < lon_secs[p]; a++) gen_wx_for_sec(a, b);
        EXPECT_EQ(memcmp(got, raw_wxr, sizeof got), 0) << pl;
        for (auto& row : got)
            for (float v : row) ASSERT_NE(v, 7.0f) << "a sector left out on planet " << pl;
    }
}

TEST_F(WeatherScreen, RandomiseFollowsTheGeneratorAndOpensTheFlight)
{
    for (int skip = 0; skip < 12; skip++) {
        SCOPED_TRACE(skip);
        MACIBM_startwind(4, "test");
        TIN_frames(1);
        lcg_struct g = known_generator();
        for (int i = 0; i < skip; i++) g.next();
        const float R = [&] { const float r = g.r01(); return r * r; }();
        const float W = 0.01f + 0.99f * g.r01();
        const float c = 2.0f * g.r01() - 1.0f;
        const float rain = W * (0.5f + g.r01()), tstm = W * (0.5f + g.r01());
        const float burst = R * (0.5f + g.r01()), turb = R * (0.5f + g.r01());
        // The wind layers then take the next fifteen draws, five a layer, as full steps
        // scaled by the new turbulence; each direction aims near layer 0's new one.
        float turn_dir[3], want_shear_dir[3], want_spd[3], want_shear_spd[3], want_turb[3];
        {
            const float w = std::pow(turb, 1.5f);
            for (int c = 0; c < 3; c++) {
                turn_dir[c] = g.in(-1.0f, 1.0f) * w * 90.0f;
                want_shear_dir[c] = std::min(g.in(0.0f, 1.0f) * w * 150.0f, 180.0f);
                want_spd[c] = std::min(g.in(0.0f, 1.0f) * w * 90.0f, 200.0f);
                want_shear_spd[c] = std::min(g.in(0.0f, 1.0f) * w * 30.0f, 50.0f);
                want_turb[c] = std::min(g.in(0.0f, 1.0f) * w * 15.0f, 9.0f);
            }
        }
        env.planet = skip % 2 ? 3 : 0;   // a planet that is none is read as Earth
        flt[0].terrain_y_cg = 300.0f;
        reseed = true;
        skip_draws = skip;
        click(mnw.text[349]);
        reseed = false;
        EXPECT_EQ(mnw.top_win, 0) << "the flying view opens";
        const atm_struct& atm = atm_left;
        const con_struct& con = con_left;
        EXPECT_FLOAT_EQ(atm.rate_change, c < 0 ? -c * c : c * c);
        EXPECT_FLOAT_EQ(atm.burst_prob, burst);
        EXPECT_FLOAT_EQ(atm.wind_tbl, turb);
        // the weather's drift moves the directions between frames: from the screen's own frame
        float dir0 = atm_met.set_wind_dir_mag[0];
        for (int c = 0; c < 3; c++) {
            const float want_dir = std::fmod(turn_dir[c] + dir0 + 720.0f, 360.0f);
            if (c == 0) dir0 = want_dir;
            const float turn = std::fmod(atm.set_wind_dir_mag[c] - want_dir + 540.0f, 360.0f) - 180.0f;
            EXPECT_NEAR(turn, 0.0f, 0.01f) << "direction of layer " << c;
            EXPECT_NEAR(atm.set_shear_dir[c], want_shear_dir[c], 1e-3f) << c;
            EXPECT_NEAR(atm.set_wind_spd_kts[c], want_spd[c], 1e-3f) << c;
            EXPECT_NEAR(atm.set_shear_spd_kts[c], want_shear_spd[c], 1e-3f) << c;
            EXPECT_NEAR(atm.set_turb_inc[c], want_turb[c], 1e-4f) << c;
        }
        if (atm.cld_type[0] == 5) {
            EXPECT_FLOAT_EQ(atm.rain_set, rain);
            EXPECT_FLOAT_EQ(atm.tstm_set, tstm);
        } else {
            EXPECT_EQ(atm.rain_set, 0.0f) << "layer 0 decides, whatever layer 1 is";
            EXPECT_EQ(atm.tstm_set, 0.0f);
        }
        const float G = 300.0f + 50.0f * 0.3048f, T = 30000.0f * 0.3048f;
        for (int k = 0; k < 2; k++) {
            EXPECT_GE(atm.base_h_MSL[k], G - 0.01f);
            EXPECT_LE(atm.tops_h_MSL[k], T + 0.01f);
            EXPECT_GT(atm.tops_h_MSL[k], atm.base_h_MSL[k]);
            EXPECT_GE(atm.cld_type[k], 0);
            EXPECT_LE(atm.cld_type[k], 5);
        }
        EXPECT_GE(atm.vis_rep, 100.0f);
        EXPECT_LE(atm.vis_rep, 46300.0f);
        EXPECT_GE(con.sl_T_cel, -10.0f);
        EXPECT_LE(con.sl_T_cel, 30.0f);
        EXPECT_GE(con.sl_P_pas * con.pasto_hg, 29.8f - 1e-3f);
        EXPECT_LE(con.sl_P_pas * con.pasto_hg, 30.2f + 1e-3f);
    }
    env.planet = 0;
    // Terrain above the top of the cloud range still leaves layers with tops over bases.
    MACIBM_startwind(4, "test");
    TIN_frames(1);
    flt[0].terrain_y_cg = 10000.0f;
    click(mnw.text[349]);
    for (int k = 0; k < 2; k++) EXPECT_GT(atm_left.tops_h_MSL[k], atm_left.base_h_MSL[k]);
}

TEST_F(WeatherScreen, MarsKeepsTheSkyDry)
{
    env.planet = 1;
    atm.cld_type[0] = atm.cld_type[1] = 5;
    atm.rain_set = atm.tstm_set = 0.7f;
    atm.use_rwx = 1;
    step_last_cell(mnw.text[102], true);
    EXPECT_EQ(atm.cld_type[0], 0);
    EXPECT_EQ(atm.cld_type[1], 0);
    EXPECT_EQ(atm.rain_set, 0.0f);
    EXPECT_EQ(atm.tstm_set, 0.0f);
    EXPECT_EQ(atm.use_rwx, 0);
    // The visibility slider reaches 60 nm at its right end.
    const btn_rec_struct r = TIN_box(mnw.text[240]);
    TIN_down(TIN_cx(r), TIN_cy(r));
    TIN_frames(2);
    TIN_move(r.x2 - 2.0f, TIN_cy(r));
    TIN_frames(2);
    TIN_up(r.x2 - 2.0f, TIN_cy(r));
    TIN_frames(1);
    EXPECT_NEAR(atm.vis_rep * con.mtrstonm, 60.0f, 0.5f);
}

TEST_F(WeatherScreen, TheWavesTabShowsLengthAndSpeed)
{
    click(mnw.text[398]);
    ASSERT_EQ(set.wxrW_tab, 1);
    atm.wave_amp = 1.0f;
    TIN_frames(1);
    EXPECT_NEAR(atm.wave_length, 12.0f, 1e-4f);
    const double c = std::sqrt(9.80665 * atm.wave_length / (2.0 * M_PI));   // deep-water wave speed
    EXPECT_NEAR(atm.wave_speed / c, 1.0, 0.01);
    // 1 m shows as 3.3 ft; 2 m makes waves of 78.7 ft at 11.9 kt, shown 78 and 11.
    read_frame();
    EXPECT_EQ(drawn_at(-1, 215, 130, 140), "3.3");
    atm.wave_amp = 2.0f;
    TIN_frames(1);
    read_frame();
    EXPECT_EQ(drawn_at(-1, 165, 132, 140), "78");
    EXPECT_EQ(drawn_at(-1, 115, 132, 140), "11");
    struct Dir { int was; bool up; int want; };
    const Dir dirs[] = {{0, false, 0}, {359, true, 360}, {360, true, 360}, {1000, false, 360}, {-5, false, 0}};
    for (const Dir& d : dirs) {
        atm.wave_dir = d.was;
        if (d.was < 0 || d.was > 360) TIN_frames(1);   // from the preferences: held to the field's range
        else step_last_cell(mnw.text[188], d.up);
        EXPECT_EQ(atm.wave_dir, d.want) << d.was;
    }
    struct Case { float amp; float want; };
    const Case cases[] = {{-5.0f, 0.0f}, {NAN, 0.0f}, {100.0f, 20.0f * 0.3048f}};
    for (const Case& k : cases) {
        atm.wave_amp = k.amp;
        TIN_frames(1);
        EXPECT_NEAR(atm.wave_amp, k.want, 1e-3f) << k.amp;
        EXPECT_TRUE(std::isfinite(atm.wave_speed));
    }
    atm.wave_amp = 1.0f;
    draw_picture();
    PICT_save("weather_screen_waves", mnw.x_res_now, mnw.y_res_now, picture);
}

TEST_F(WeatherScreen, TheSkyTabHoldsItsList)
{
    click(mnw.text[526]);
    ASSERT_EQ(set.wxrW_tab, 2);
    atm.plot_aurora = 0;
    click("|Aurora Borealis visible { Check this to see the Aurora Borealis at night in the Northerly direction");
    EXPECT_EQ(atm.plot_aurora, 1);
    for (int bad : {40, -3}) {
        atm.meteorite_code = bad;
        TIN_frames(1);
        EXPECT_GE(atm.meteorite_code, 0);
        EXPECT_LE(atm.meteorite_code, 4);
    }
    set.wxrW_tab = 7;   // from the preferences
    TIN_frames(1);
    EXPECT_EQ(set.wxrW_tab, 2);
    set.wxrW_tab = 2;
    draw_picture();
    PICT_save("weather_screen_sky", mnw.x_res_now, mnw.y_res_now, picture);
}

}  // namespace
