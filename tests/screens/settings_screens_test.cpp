// The environment screen (22), the sound screen (10) and the rendering options (11) under
// Xvfb, driven by real SDL events on their widgets found by label: the planet standards
// and G, the fields that hold their range only when clicked, the sound switches, the
// volume's limits, the speech notice, the display and scene settings, the plug-ins'
// aircraft-count event and the texture memory report read back from the drawn glyphs.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graphics2d/btn_record.h"
#include "graphics2d/draw2d.h"
#include "render/ren_struct.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/glyph_reader.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/render/unseen_world.h"
#include "tests/shell/app_fixture.h"
#include "tests/sim/shared_start.h"
#include "tests/shell/test_callbacks.h"

std::vector<int> events;
void SVPEventHook(int code, float, float, long, long) { events.push_back(code); }

namespace {

bool record_calls, grab_picture;
std::vector<std::string> calls;
std::vector<unsigned char> picture;

void frame_of_screen()
{
    if (mnw.top_win != 22 && mnw.top_win != 10 && mnw.top_win != 11) return;
    OGL_plot_background();
    BTN_rec_start();   // this frame's widgets only
    if (record_calls) GLR_start();
    if (mnw.top_win == 22) manage_env();
    else if (mnw.top_win == 11) manage_ren();
    else manage_snd();
    if (record_calls) calls = GLR_stop();
    if (grab_picture) {
        picture.assign((size_t)mnw.x_res_now * mnw.y_res_now * 3, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, mnw.x_res_now, mnw.y_res_now, GL_RGB, GL_UNSIGNED_BYTE, picture.data());
    }
}

// The cases share one start of the shell in a whole run.
class SettingsScreen : public ::testing::Test {
protected:
    const UnseenWorld unseen_world;   // the screens draw no world
    void open(int screen)
    {
        SIM_shared_shell_start();
        MACIBM_startwind(screen, "test");
        test_update_hook = frame_of_screen;
        TIN_settle();
        record_calls = grab_picture = false;
        alarm(120);
        TIN_frames(1);
        ASSERT_EQ(mnw.top_win, screen);
    }
    void TearDown() override
    {
        test_update_hook = nullptr;
        BTN_rec_stop();
        alarm(0);
    }
    static void click(const char* label)
    {
        const btn_rec_struct r = TIN_box(label);
        TIN_click_at(TIN_cx(r), TIN_cy(r));
    }
    // the upper (adds) or lower (subtracts) part of a number field's last cell
    static void step_last_cell(const char* label, bool up)
    {
        const btn_rec_struct r = TIN_box(label);
        TIN_click_at(r.x2 - 3.0f, up ? r.y2 - 2.0f : r.y1 + 2.0f);
    }
    // the same on the field's first cell
    static void step_first_cell(const char* label, bool up)
    {
        const btn_rec_struct r = TIN_box(label);
        TIN_click_at(r.x1 + 5.0f, up ? r.y2 - 2.0f : r.y1 + 2.0f);
    }
    // one frame's text on the line at y of the bottom panel
    static std::string line_at(float y)
    {
        record_calls = true;
        TIN_frames(1);
        record_calls = false;
        return GLY_text_at(GLY_of(calls), y, 15, 600, 100);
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
        TIN_frames(1);
        grab_picture = false;
        EXPECT_NEAR(con.lcl_g, c.g, 0.001f);
    }
    PICT_save("environment_screen", mnw.x_res_now, mnw.y_res_now, picture);
}

TEST_F(SettingsScreen, ARadiusTypedChangesGAndGTypedLastsOneFrame)
{
    open(22);
    click("Set to Earth Standard");
    TIN_frames(1);
    step_last_cell("planet radius", true);   // one more kilometre
    EXPECT_FLOAT_EQ(con.planet_rad, 6379145.0f);
    TIN_frames(1);
    EXPECT_NEAR(con.lcl_g, 3.986012e14 / (6379145.0 * 6379145.0), 1e-4);

    const float g = con.lcl_g;
    step_last_cell("G", true);
    TIN_frames(1);
    EXPECT_NEAR(con.lcl_g, g, 1e-5f) << "overwritten from mu and the radius";

    // A radius of 0 from anywhere is held at 1 km: G stays finite.
    con.planet_rad = 0.0f;
    TIN_frames(1);
    EXPECT_EQ(con.planet_rad, 1000.0f);
    EXPECT_TRUE(std::isfinite(con.lcl_g));
    con.planet_rad = NAN;
    TIN_frames(1);
    EXPECT_EQ(con.planet_rad, 1000.0f);
}

TEST_F(SettingsScreen, AFieldHoldsItsRangeOnlyWhenClicked)
{
    open(22);
    click("Set to Mars Standard");
    TIN_frames(2);
    EXPECT_EQ(con.sl_T_cel, -60.0f) << "shown, not changed, until a click";
    step_last_cell("temperature at sea level", false);
    EXPECT_EQ(con.sl_T_cel, 0.0f) << "the unsigned field starts at 0";
    con.sl_P_pas = 1.0e9f;   // past what 8 digits show
    TIN_frames(2);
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
    EXPECT_NEAR(TIN_box(mnw.text[192]).x1 - TIN_box(mnw.text[191]).x1, 20.0f, 0.5f);
}

TEST_F(SettingsScreen, TheVolumeStaysWithinItsLimits)
{
    open(10);
    const btn_rec_struct r = TIN_box(mnw.text[628]);
    struct Case { float x; float want; };
    const Case cases[] = {{r.x1 + 2.0f, 0.01f}, {r.x2 - 2.0f, 1.0f}};   // past the track's ends, inside its grab
    for (const Case& c : cases) {
        TIN_down(TIN_cx(r), TIN_cy(r));
        TIN_frames(2);
        TIN_move(c.x, TIN_cy(r));
        TIN_frames(2);
        TIN_up(c.x, TIN_cy(r));
        TIN_frames(1);
        EXPECT_NEAR(mnw.vol_rat, c.want, 1e-6f) << c.x;
    }
    for (float bad : {5.0f, -1.0f, NAN}) {
        mnw.vol_rat = bad;
        TIN_frames(1);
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
        TIN_frames(1);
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

TEST_F(SettingsScreen, TheDisplayFieldsHoldTheirRangeAndTheDepthIsSixteenOrThirtyTwo)
{
    open(11);
    mnw.x_res_req = 900;
    mnw.y_res_req = 600;
    TIN_frames(1);
    EXPECT_EQ(mnw.x_res_req, 1024);
    EXPECT_EQ(mnw.y_res_req, 768);
    step_last_cell(mnw.text[121], false);
    EXPECT_EQ(mnw.x_res_req, 1024) << "a click below the least stays at it";

    // The current item drops over the box: opening and clicking again picks what it shows.
    struct Case { int stored, shown_as; };
    const Case cases[] = {{24, 16}, {16, 16}, {32, 32}, {-5, 16}};
    for (const Case& c : cases) {
        mnw.col_res_req = c.stored;
        TIN_frames(1);
        click(mnw.text[214]);
        click(mnw.text[214]);
        TIN_frames(1);
        EXPECT_EQ(mnw.col_res_req, c.shown_as) << c.stored;
        EXPECT_EQ(mnw.menu_up, -1);
    }
}

TEST_F(SettingsScreen, AnAircraftCountChangedByAClickTellsThePluginsOnce)
{
    open(11);
    set.numacf = 3;
    TIN_frames(1);
    events.clear();
    step_last_cell(mnw.text[124], true);
    EXPECT_EQ(set.numacf, 4);
    TIN_frames(3);
    EXPECT_EQ(events, std::vector<int>{7});

    // A count set from elsewhere is held by the field without an event; a click at the top
    // changes nothing and tells nobody.
    events.clear();
    set.numacf = 40;
    TIN_frames(1);
    EXPECT_EQ(set.numacf, 10);
    step_last_cell(mnw.text[124], true);
    EXPECT_EQ(set.numacf, 10);
    EXPECT_TRUE(events.empty());
}

TEST_F(SettingsScreen, CarsNeedTheRoads)
{
    open(11);
    set.drawvectors = set.drawcars = 1;
    TIN_frames(1);
    click(mnw.text[133]);
    EXPECT_EQ(set.drawvectors, 0);
    EXPECT_EQ(set.drawcars, 0) << "cleared in the same frame";
    click(mnw.text[134]);
    EXPECT_EQ(set.drawcars, 0) << "cannot be set without roads";
    click(mnw.text[133]);
    click(mnw.text[134]);
    EXPECT_EQ(set.drawvectors, 1);
    EXPECT_EQ(set.drawcars, 1);
}

TEST_F(SettingsScreen, TheFrameRateLimitIsTheInverseOfTheLongestPeriod)
{
    open(11);
    mnw.prd_max = 1.0f / 40.0f;
    TIN_frames(1);
    step_first_cell(mnw.text[138], true);   // 40 -> 50 frames a second
    EXPECT_NEAR(mnw.prd_max, 0.02f, 1e-6f);
    for (float bad : {0.0f, -1.0f, NAN}) {
        mnw.prd_max = bad;
        TIN_frames(1);
        EXPECT_NEAR(mnw.prd_max, 1.0f / 99.9f, 1e-6f) << bad;
    }
}

TEST_F(SettingsScreen, TheTextureMemoryReportCountsTheSlotsInUse)
{
    open(11);
    for (int& b : ren.tex_vram) b = 0;
    for (int i = 500; i <= 999; i++) ren.tex_vram[i] = 1000;
    ren.tex_vram[1000] = -7;            // a bad entry is no memory and no slot in use
    for (int i = 7000; i < 7350; i++) ren.tex_vram[i] = 2000;
    grab_picture = true;
    TIN_frames(1);
    grab_picture = false;
    PICT_save("rendering_screen", mnw.x_res_now, mnw.y_res_now, picture);
    mnw.x_res_now = 1000;
    mnw.y_res_now = 500;
    mnw.col_res_now = 32;
    // 2,000,000 for the display, 500,000 and 700,000 for the textures
    const std::string total(mnw.text[145]), panel(mnw.text[146]), objects(mnw.text[148]);
    char want[500];
    snprintf(want, sizeof want, total.c_str(), 3.2);
    EXPECT_EQ(line_at(55), want);
    snprintf(want, sizeof want, panel.c_str(), 500, 100);
    EXPECT_EQ(line_at(45), want);
    snprintf(want, sizeof want, objects.c_str(), 350, 50);
    EXPECT_EQ(line_at(25), want);

    // Entries that would hand printf the wrong arguments print the numbers alone.
    snprintf(mnw.text[145], sizeof mnw.text[0], "%s", "%s%s%n");
    snprintf(mnw.text[146], sizeof mnw.text[0], "%s", "%d only");
    EXPECT_EQ(line_at(55), "3.20");
    EXPECT_EQ(line_at(45), "500 100");
}

TEST_F(SettingsScreen, ChoosingTheCurrentLanguageReloadsTheTextAndRestartsTheFlight)
{
    open(11);
    ASSERT_EQ(mnw.lang, 0);
    const std::string size(mnw.text[121]);
    snprintf(mnw.text[121], sizeof mnw.text[0], "%s", "scribbled");
    TIN_frames(1);
    events.clear();
    click("|English");
    EXPECT_EQ(mnw.lang, 0);
    EXPECT_EQ(std::string(mnw.text[121]), size);
    EXPECT_EQ(std::count(events.begin(), events.end(), 4), 1) << "the flight restarted";

    mnw.lang = 9;   // from an old file or a packet
    TIN_frames(1);
    EXPECT_EQ(mnw.lang, 0);
}

}  // namespace
