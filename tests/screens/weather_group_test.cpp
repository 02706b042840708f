// The weather group on the quick-flight screen, driven by clicks on its fields and
// drags of its sliders: the cloud thickness rule, the airport-relative base, the unit
// conversions, the rain and storm couplings and the visibility's range and words.
// The screen is drawn by itself with the frame's input fields set: the world update of
// a whole frame holds the layers and the rain by rules of its own. The weather screen's
// picture at KSBD shares the start.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "render/radar_image.h"
#include "render/storm_field.h"
#include "screens/readouts.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"
#include "shell/window.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/screens/screens_fixture.h"
#include "world/world_lists.h"

class WeatherGroup : public SharedScreens {
protected:
    void SetUp() override
    {
        SharedScreens::SetUp();
        open(9);
    }
    // the screen drawn once with a press at (x, y), window units
    static void poke(float x, float y)
    {
        mnw.mx = x;
        mnw.my = y;
        mnw.mouse_clicked = mnw.now_dragging = 1;
        manage_qfl();
        mnw.mouse_clicked = mnw.now_dragging = 0;
        manage_qfl();
    }
    // one step of digit cell `cell` of the number field at (x, y)
    static void step(float x, float y, int cell, int up, int times = 1)
    {
        for (int i = 0; i < times; i++) poke(x + 10.0f * (float)cell + 5, up ? y + 10 : y - 8);
    }
    static void drag_to(float x, float y) { poke(x, y); }
    static void layer_ft(int k, int type, float base_ft, float tops_ft)
    {
        atm.cld_type[k] = type;
        atm.base_h_MSL[k] = base_ft * con.fttomtrs;
        atm.tops_h_MSL[k] = tops_ft * con.fttomtrs;
    }
    static float base_ft(int k) { return atm.base_h_MSL[k] * con.mtrstoft; }
    static float tops_ft(int k) { return atm.tops_h_MSL[k] * con.mtrstoft; }
};

// The screen made every layer 914.4 ft thick where the frame makes thin layers flat and
// cumulus 914.4 m thick: the next frame moved the tops just set.
TEST_F(WeatherGroup, TheTopsSetStayAndTheBaseTakesTheTypesThickness)
{
    struct Case { int type; float base_ft; };
    for (const Case c : {Case{1, 10000}, Case{2, 10000}, Case{3, 7000}, Case{4, 7000}}) {
        layer_ft(1, 0, 20000, 23000);
        layer_ft(0, c.type, 0, 0);
        step(125, 550, 0, 1);   // tops to 10,000 ft
        EXPECT_NEAR(tops_ft(0), 10000.0f, 0.05f) << c.type;
        EXPECT_NEAR(base_ft(0), c.base_ft, 0.05f) << c.type;
    }

    // The raining type keeps what it has above 3,000 ft, and no less.
    layer_ft(0, 1, 0, 0);
    layer_ft(1, 5, 8000, 11000);
    step(125, 660, 4, 1);   // tops of layer 1 up one foot
    EXPECT_NEAR(base_ft(1), 8000.0f, 0.05f) << "3,001 ft thick is kept";
    layer_ft(1, 5, 11000, 12499);
    step(125, 660, 4, 1);
    EXPECT_NEAR(tops_ft(1), 12500.0f, 0.05f);
    EXPECT_NEAR(base_ft(1), 9500.0f, 0.05f) << "500 ft is raised to 3,000 under the new tops";
    layer_ft(1, 5, 11000, 11500);
    step(125, 610, 4, 1);   // base of layer 1 up one foot
    EXPECT_NEAR(tops_ft(1), 14001.0f, 0.05f) << "and over a new base";
}

// Tops set on the weather screen through whole frames: the screen moved the base by
// 914.4 ft and the frame then made the tops again from it by its own rule, so thin
// tops set up came down and cumulus tops set down went up.
TEST_F(WeatherGroup, TopsSetOnTheWeatherScreenStayThroughWholeFrames)
{
    MACIBM_startwind(0, "test");
    frames(1);
    TIN_menu({"Settings", "Weather..."});
    ASSERT_EQ(mnw.top_win, 4);
    struct Case { int type; float base, tops; int up; float base_after; };
    for (const Case c : {Case{1, 8500, 8500, 1, 8600}, Case{4, 14586, 17586, 0, 14486}, Case{3, 5000, 8000, 1, 5100},
                         Case{5, 5000, 12000, 0, 5000}}) {
        layer_ft(1, 0, 30000, 33000);
        layer_ft(0, c.type, c.base, c.tops);
        frames(2);
        click(125 + 10 * 2 + 5, c.up ? 560 : 542);   // the hundreds cell of the tops field
        frames(3);
        EXPECT_NEAR(tops_ft(0), c.tops + (c.up ? 100.0f : -100.0f), 0.1f) << c.type;
        EXPECT_NEAR(base_ft(0), c.base_after, 0.1f) << c.type;
    }
}

TEST_F(WeatherGroup, TheBaseAboveTheStartAirportIsStoredAboveSeaLevel)
{
    const int ksbd = apt_index("KSBD");
    ASSERT_GE(ksbd, 0);
    msc.loc_apt_wrl = ksbd;
    const float elev_ft = 1159.0f;   // the shipped airport file
    ASSERT_NEAR(vec_apt[ksbd].h * con.mtrstoft, elev_ft, 0.01f);
    layer_ft(0, 3, 3000 + elev_ft, 6000 + elev_ft);
    step(235, 500, 0, 1);   // 3,000 ft above the airport becomes 13,000
    EXPECT_NEAR(base_ft(0), 13000.0f + elev_ft, 0.1f);
    EXPECT_NEAR(tops_ft(0), 13000.0f + elev_ft + 3000.0f, 0.1f) << "a cumulus layer";
}

TEST_F(WeatherGroup, TemperatureAndPressureConvertBothWays)
{
    con.metric_temp = con.metric_press = 0;
    con.sl_T_cel = 10.0f;   // 50 F
    step(160, 400, 2, 1, 9);
    EXPECT_NEAR(con.sl_T_cel, 15.0f, 1e-4f) << "59 F";
    poke(230, 394);         // to Celsius: the field edits the value itself
    EXPECT_EQ(con.metric_temp, 1);
    step(160, 400, 2, 1);
    EXPECT_NEAR(con.sl_T_cel, 16.0f, 1e-4f);

    con.sl_P_pas = 0.0f;    // as a bad file may leave it
    step(150, 350, 0, 1, 2);
    step(150, 350, 1, 1, 9);
    step(150, 350, 2, 1, 9);
    step(150, 350, 3, 1, 2);
    EXPECT_NEAR(con.sl_P_pas, 101320.0f, 10.0f) << "29.92 inHg";
    poke(230, 344);         // to hectopascals
    EXPECT_EQ(con.metric_press, 1);
    const float was = con.sl_P_pas;
    step(150, 350, 3, 1);
    EXPECT_NEAR(con.sl_P_pas, was + 100.0f, 0.05f);
}

TEST_F(WeatherGroup, StormsNeverExceedRainAndNeedTheRainingType)
{
    layer_ft(0, 5, 5000, 9000);
    layer_ft(1, 0, 12000, 12914.4f);
    atm.rain_set = 0.2f;
    atm.tstm_set = 0.1f;
    drag_to(110 + 0.7f * 200, 190);
    EXPECT_NEAR(atm.tstm_set, 0.7f, 0.01f);
    EXPECT_EQ(atm.rain_set, atm.tstm_set) << "storms raise the rain";
    drag_to(110 + 0.3f * 200, 240);
    EXPECT_NEAR(atm.rain_set, 0.3f, 0.01f);
    EXPECT_EQ(atm.tstm_set, atm.rain_set) << "less rain lowers the storms";

    atm.cld_type[0] = 9;    // outside the list: held to it
    manage_qfl();
    EXPECT_EQ(atm.cld_type[0], 5);
    atm.cld_type[0] = 1;
    atm.cld_type[1] = 3;
    manage_qfl();
    EXPECT_EQ(atm.rain_set, 0.0f) << "no raining layer";
    EXPECT_EQ(atm.tstm_set, 0.0f);
}

TEST_F(WeatherGroup, TurbulenceMovesTheWindLayers)
{
    atm.wind_tbl = 0.0f;
    float before[3];
    memcpy(before, atm.set_wind_spd_kts, sizeof before);
    drag_to(310, 140);
    EXPECT_EQ(atm.wind_tbl, 1.0f);
    EXPECT_NE(memcmp(before, atm.set_wind_spd_kts, sizeof before), 0) << "the layers took a step";
}

TEST_F(WeatherGroup, VisibilityRunsTo25NauticalMilesOnEarthAnd60OnMars)
{
    drag_to(310, 290);
    EXPECT_NEAR(atm.vis_rep, 25.0f * 1852.0f, 1.0f);
    env.planet = 1;
    drag_to(310, 290);
    EXPECT_NEAR(atm.vis_rep, 60.0f * 1852.0f, 1.0f);
    drag_to(110, 290);
    EXPECT_EQ(atm.vis_rep, 0.0f);
    env.planet = 0;
}
// The weather screen shares this program's start: the shipped region round KSBD, the
// default aircraft's own top-view symbol and the region's storm field.
TEST_F(WeatherGroup, TheWeatherScreenAtKsbdShowsTheAircraftAndTheStorms)
{
    open(4);
    set.wxrW_tab = 0;
    ASSERT_LT(env.lo_x, flt[0].dob_x);
    ASSERT_GT(env.hi_x, flt[0].dob_x);
    ASSERT_LT(env.lo_z, flt[0].dob_z);
    ASSERT_GT(env.hi_z, flt[0].dob_z);
    // north up in the box x 666..982, y 46..316
    const float ax = 666.0f + (float)(flt[0].dob_x - env.lo_x) * 316.0f / (env.hi_x - env.lo_x);
    const float ay = 46.0f + (float)(flt[0].dob_z - env.hi_z) * 270.0f / (env.lo_z - env.hi_z);
    auto px = [](const screen_pixels_struct& s, float x, float y) {
        return s.at((int)((mnw.x_off + mnw.win_x + x) * mnw.xy_scale), (int)((mnw.win_y + y) * mnw.xy_scale));
    };
    auto differ = [](const unsigned char* a, const unsigned char* b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
    };

    atm.rain_set = atm.tstm_set = 0.0f;
    const screen_pixels_struct dry = SCR_draw(manage_wxr);
    const unsigned char* bg = px(dry, ax + 60.0f > 970.0f ? ax - 60.0f : ax + 60.0f, ay);
    int symbol = 0;
    for (float y = ay - 7; y <= ay + 7; y++)
        for (float x = ax - 7; x <= ax + 7; x++) symbol += differ(px(dry, x, y), bg);
    EXPECT_GT(symbol, 10) << "the aircraft at " << ax << ", " << ay;

    layer_ft(0, 5, 3000, 9000);   // the raining type, or the weather group holds the rain at 0
    atm.rain_set = atm.tstm_set = 0.6f;
    gen_wx_all();
    radar_tex_update();
    const screen_pixels_struct wet = SCR_draw(manage_wxr);
    PICT_save("weather_screen_ksbd", wet.w, wet.h, wet.px);
    int storms = 0, outside = 0;
    for (float y = 30; y <= 330; y += 2)
        for (float x = 650; x <= 995; x += 2) {
            const bool inset = x > 671 && x < 977 && y > 51 && y < 311;
            const bool near_plane = std::fabs(x - ax) < 10 && std::fabs(y - ay) < 10;
            if (near_plane) continue;
            (inset ? storms : outside) += memcmp(px(wet, x, y), px(dry, x, y), 3) != 0;
        }
    EXPECT_GT(storms, 100) << "radar colours in the inset";
    EXPECT_EQ(outside, 0) << "nothing outside the inset";
    atm.rain_set = atm.tstm_set = 0.0f;
}


TEST(VisibilityWords, FollowTheValueShownWithOneDecimal)
{
    struct Case { float nm; int line; };
    const Case cases[] = {{0.0f, 217}, {0.4f, 217}, {0.5f, 218}, {0.96f, 219}, {2.0f, 220},
                          {4.9f, 221}, {6.94f, 222}, {6.96f, 223}, {9.9f, 223}, {10.0f, 224}, {60.0f, 224}};
    const float to_m = 1852.0f, to_nm = 1.0f / 1852.0f;
    for (const Case& c : cases) EXPECT_EQ(RDO_vis_word(c.nm * to_m * to_nm), c.line) << c.nm;
    static const float level[4] = {0.8f, 0.6f, 0.4f, 0.2f};
    EXPECT_EQ(RDO_level_word(225, 0.81f, level), 225);
    EXPECT_EQ(RDO_level_word(225, 0.8f, level), 226);
    EXPECT_EQ(RDO_level_word(225, 0.0f, level), 229);
}
