// The environment screen (22) and the sound screen (10) under Xvfb, driven by real SDL
// events on their widgets found by label: the planet standards and G, the fields that
// hold their range only when clicked, the sound switches, the volume's limits and the
// speech notice read back from the drawn glyphs.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "graphics2d/btn_record.h"
#include "graphics2d/draw2d.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/glyph_reader.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/shell/app_fixture.h"
#include "tests/shell/test_callbacks.h"

namespace {

bool record_calls, grab_picture;
std::vector<std::string> calls;
std::vector<unsigned char> picture;

void frame_of_screen()
{
    if (mnw.top_win != 22 && mnw.top_win != 10) return;
    OGL_plot_background();
    BTN_rec_start();   // this frame's widgets only
    if (record_calls) GLR_start();
    if (mnw.top_win == 22) manage_env();
    else manage_snd();
    if (record_calls) calls = GLR_stop();
    if (grab_picture) {
        picture.assign((size_t)mnw.x_res_now * mnw.y_res_now * 3, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, mnw.x_res_now, mnw.y_res_now, GL_RGB, GL_UNSIGNED_BYTE, picture.data());
    }
}

class SettingsScreen : public ::testing::Test {
protected:
    AppFolder folder;
    void open(int screen)
    {
        MACIBM_init();
        MACIBM_startwind(screen, "test");
        test_update_hook = frame_of_screen;
        TIN_settle();
        record_calls = grab_picture = false;
        alarm(120);
        frames(1);
        ASSERT_EQ(mnw.top_win, screen);
    }
    void TearDown() override
    {
        test_update_hook = nullptr;
        BTN_rec_stop();
        alarm(0);
    }
    static void frames(int n)
    {
        for (int i = 0; i < n; i++) MACIBM_event_proc();
    }
    static void click_at(float x, float y)
    {
        TIN_down(x, y);
        MACIBM_event_proc();
        TIN_up(x, y);
        MACIBM_event_proc();
    }
    static btn_rec_struct box(const char* label)
    {
        btn_rec_struct r{};
        EXPECT_TRUE(BTN_rec_find(label, &r)) << label;
        return r;
    }
    static void click(const char* label)
    {
        const btn_rec_struct r = box(label);
        click_at(TIN_cx(r), TIN_cy(r));
    }
    // the upper (adds) or lower (subtracts) part of a number field's last cell
    static void step_last_cell(const char* label, bool up)
    {
        const btn_rec_struct r = box(label);
        click_at(r.x2 - 3.0f, up ? r.y2 - 2.0f : r.y1 + 2.0f);
    }
};

TEST_F(SettingsScreen, TheStandardsSetThePlanetAndGFollowsInTheNextFrame)
{
    open(22);
    struct Case { const char* button; float mu, rad, T, P, rho, g; };
    const Case cases[] = {
        {"Set to Mars Standard", 4.2845e13f, 3396200.0f, -60.0f, 920.0f, 0.01505f, 3.715f},
        {"Set to Earth Standard", 3.986012e14f, 6378145.0f, 15.0f, 101325.0f, 1.225f, 9.798f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        click(c.button);
        EXPECT_FLOAT_EQ(con.planet_mu, c.mu);
        EXPECT_FLOAT_EQ(con.planet_rad, c.rad);
        EXPECT_FLOAT_EQ(con.planet_rho_water, 1000.0f);
        EXPECT_FLOAT_EQ(con.sl_T_cel, c.T);
        EXPECT_FLOAT_EQ(con.sl_P_pas, c.P);
        EXPECT_FLOAT_EQ(con.sl_r_met, c.rho);
        grab_picture = true;
        frames(1);
        grab_picture = false;
        EXPECT_NEAR(con.lcl_g, c.g, 0.001f);
    }
    PICT_save("environment_screen", mnw.x_res_now, mnw.y_res_now, picture);
}

TEST_F(SettingsScreen, ARadiusTypedChangesGAndGTypedLastsOneFrame)
{
    open(22);
    click("Set to Earth Standard");
    frames(1);
    step_last_cell("planet radius", true);   // one more kilometre
    EXPECT_FLOAT_EQ(con.planet_rad, 6379145.0f);
    frames(1);
    EXPECT_NEAR(con.lcl_g, 3.986012e14 / (6379145.0 * 6379145.0), 1e-4);

    const float g = con.lcl_g;
    step_last_cell("G", true);
    frames(1);
    EXPECT_NEAR(con.lcl_g, g, 1e-5f) << "overwritten from mu and the radius";

    // A radius of 0 from anywhere is held at 1 km: G stays finite.
    con.planet_rad = 0.0f;
    frames(1);
    EXPECT_EQ(con.planet_rad, 1000.0f);
    EXPECT_TRUE(std::isfinite(con.lcl_g));
    con.planet_rad = NAN;
    frames(1);
    EXPECT_EQ(con.planet_rad, 1000.0f);
}

TEST_F(SettingsScreen, AFieldHoldsItsRangeOnlyWhenClicked)
{
    open(22);
    click("Set to Mars Standard");
    frames(2);
    EXPECT_EQ(con.sl_T_cel, -60.0f) << "shown, not changed, until a click";
    step_last_cell("temperature at sea level", false);
    EXPECT_EQ(con.sl_T_cel, 0.0f) << "the unsigned field starts at 0";
    con.sl_P_pas = 1.0e9f;   // past what 8 digits show
    frames(2);
    EXPECT_EQ(con.sl_P_pas, 1.0e9f);
}

TEST_F(SettingsScreen, EachSoundBoxTogglesItsOwnField)
{
    open(10);
    struct Case { int label; int* field; };
    const Case cases[] = {
        {191, &mnw.sound_on}, {192, &mnw.headset_on}, {193, &set.warn_bb},
        {194, &mnw.radio_chatter_on}, {195, &mnw.voice_on}, {196, &set.text_out},
    };
    for (const Case& c : cases) {
        std::vector<int> before;
        for (const Case& o : cases) before.push_back(*o.field);
        click(mnw.text[c.label]);
        for (size_t k = 0; k < std::size(cases); k++) {
            if (cases[k].field == c.field) EXPECT_EQ(*c.field, 1 - before[k]) << c.label;
            else EXPECT_EQ(*cases[k].field, before[k]) << c.label << " left " << cases[k].label;
        }
    }
    // The headset box sits 20 in under the sound box.
    EXPECT_NEAR(box(mnw.text[192]).x1 - box(mnw.text[191]).x1, 20.0f, 0.5f);
}

TEST_F(SettingsScreen, TheVolumeStaysWithinItsLimits)
{
    open(10);
    const btn_rec_struct r = box(mnw.text[628]);
    struct Case { float x; float want; };
    const Case cases[] = {{r.x1 + 2.0f, 0.01f}, {r.x2 - 2.0f, 1.0f}};   // past the track's ends, inside its grab
    for (const Case& c : cases) {
        TIN_down(TIN_cx(r), TIN_cy(r));
        frames(2);
        TIN_move(c.x, TIN_cy(r));
        frames(2);
        TIN_up(c.x, TIN_cy(r));
        frames(1);
        EXPECT_NEAR(mnw.vol_rat, c.want, 1e-6f) << c.x;
    }
    for (float bad : {5.0f, -1.0f, NAN}) {
        mnw.vol_rat = bad;
        frames(1);
        EXPECT_GE(mnw.vol_rat, 0.01f) << bad;
        EXPECT_LE(mnw.vol_rat, 1.0f) << bad;
    }
}

TEST_F(SettingsScreen, TheSpeechNoticeSaysWhetherAVoiceIsThere)
{
    open(10);
    struct Case { int voice; std::vector<std::pair<float, int>> lines; };
    const Case cases[] = {{1, {{130.0f, 284}}}, {0, {{130.0f, 285}, {110.0f, 287}}}};
    for (const Case& c : cases) {
        mnw.voice_avail = c.voice;
        record_calls = grab_picture = true;
        frames(1);
        record_calls = grab_picture = false;
        const std::vector<glyph_struct> g = GLY_of(calls);
        for (const auto& [y, entry] : c.lines) {
            const std::string want(mnw.text[entry]);
            EXPECT_EQ(GLY_text_at(g, y, 15, 600, 100).substr(0, 12), want.substr(0, 12)) << entry;
        }
        if (c.voice) {
            EXPECT_EQ(GLY_text_at(g, 110, 15, 600, 100), "") << "one line with a voice";
        }
        PICT_save(c.voice ? "sound_screen_voice" : "sound_screen_no_voice", mnw.x_res_now, mnw.y_res_now, picture);
    }
}

}  // namespace
