// The quick-flight screen: first after start-up when the preferences ask, the turning
// preview (a recording stand-in for the aircraft drawing) with the user's aircraft and
// camera given back bit for bit, the alternating author and description, and Open with
// a good and a broken aircraft file through the file dialog.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "aircraft/acf.h"
#include "aircraft/plane_load.h"
#include "graphics2d/btn_record.h"
#include "graphics2d/font.h"
#include "scene/scene_layers.h"
#include "screens/screens.h"
#include "shell/constants.h"
#include "shell/frame.h"
#include "shell/opensave.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/glyph_reader.h"
#include "tests/graphics2d/unseen.h"
#include "tests/render/unseen_world.h"
#include "tests/screens/screens_fixture.h"
#include "world/world_lists.h"

namespace {
struct preview_call { float x1, y1, x2, y2, psi, the, phi; double x, y, z; float view[3]; };
std::vector<preview_call> previews;
}

// The aircraft drawing, recorded; like the real one it moves the aircraft in front of
// the eye, which the panel has to undo.
void plot_plane_2D(float x1, float y1, float x2, float y2)
{
    const flt_struct& f = flt[0];
    previews.push_back({x1, y1, x2, y2, f.psi, f.the, f.phi, f.dob_x, f.dob_y, f.dob_z,
                        {ren.view_xyz[0], ren.view_xyz[1], ren.view_xyz[2]}});
    flt[0].dob_z = -12.0;
}

class QuickFlight : public Screens {
protected:
    const UnseenWorld unseen_world;   // no case draws the world
    void SetUp() override
    {
        Screens::SetUp();
        open(9);
        previews.clear();
    }
};

TEST(QuickFlightStart, IsTheFirstScreenWhenThePreferencesAskForIt)
{
    SimFolder f;
    // The file holds the records as the fill leaves them: Earth's constants, so that
    // the start places the aircraft where it belongs.
    SIM_write_general_prefs(f, [] {
        CON_set_defaults();
        CON_set_planet(0);
        mnw.start_qfl = 1;
    });
    mnw.start_qfl = 0;
    UNSEEN_start(init_sim);
    EXPECT_EQ(mnw.start_qfl, 1) << "read from the preferences";
    EXPECT_EQ(mnw.top_win, 9);
    MACIBM_event_proc();
    EXPECT_EQ(mnw.top_win, 9);
    EXPECT_EQ(mnw.win_dx, 977.0f) << "sized as the quick-flight screen";
    EXPECT_EQ(mnw.win_dy, 766.0f);
    EXPECT_STREQ(mnw.win_name, mnw.text[362]);
    EXPECT_NEAR(flt[0].dob_lat, 34.1, 0.1) << "at KSBD";
}

TEST_F(QuickFlight, PreviewTurnsThirtyDegreesASecondAndGivesTheAircraftBack)
{
    flt[0].psi = 271.5f;
    flt[0].the = 4.25f;
    flt[0].phi = -3.0f;
    ren.view_xyz[0] = 17.0f;
    ren.final_psi = 33.0f;
    const flt_struct before = flt[0];
    const float view_before[3] = {ren.view_xyz[0], ren.view_xyz[1], ren.view_xyz[2]};
    const float cam_before[3] = {ren.final_psi, ren.final_the, ren.final_phi};

    for (float t : {100.0f, 101.0f}) {
        mnw.REAL_time = t;
        manage_qfl();
    }
    ASSERT_EQ(previews.size(), 2u);
    const preview_call& a = previews[0];
    EXPECT_EQ(a.x1, 672.0f);
    EXPECT_EQ(a.y1, 171.0f);
    EXPECT_EQ(a.x2, 952.0f);
    EXPECT_EQ(a.y2, 423.0f);
    EXPECT_NEAR(a.psi, 120.0f, 1e-3f) << "3,000 degrees, wrapped";
    EXPECT_EQ(a.phi, a.psi) << "rolled as far as turned";
    EXPECT_EQ(a.the, 0.0f);
    EXPECT_EQ(a.x, 0.0);
    EXPECT_EQ(a.z, 0.0);
    EXPECT_EQ(a.view[0], 0.0f);
    EXPECT_NEAR(previews[1].psi - a.psi, 30.0f, 1e-3f);

    EXPECT_EQ(memcmp(&before, &flt[0], sizeof before), 0) << "the aircraft bit for bit";
    EXPECT_EQ(memcmp(view_before, ren.view_xyz, sizeof view_before), 0) << "the camera";
    EXPECT_EQ(cam_before[0], ren.final_psi);
    EXPECT_EQ(cam_before[1], ren.final_the);
    EXPECT_EQ(cam_before[2], ren.final_phi);
}

TEST_F(QuickFlight, AuthorAndDescriptionTakeTurnsEveryFourSeconds)
{
    C_to_C("A. Builder", veh[0].author);
    C_to_C("A high-wing trainer", veh[0].descrip);
    auto top_rows = [](float t) {
        mnw.REAL_time = t;
        const screen_pixels_struct s = SCR_draw(manage_qfl);
        std::vector<unsigned char> rows;
        for (int y = (int)mnw.win_y + 398; y < (int)mnw.win_y + 424; y++)
            for (int x = (int)mnw.win_x + 672; x < (int)mnw.win_x + 952; x++)
                rows.insert(rows.end(), s.at(x, y), s.at(x, y) + 3);
        return rows;
    };
    const auto early = top_rows(1.9f), after = top_rows(2.1f), later = top_rows(5.9f), next = top_rows(6.1f);
    EXPECT_NE(early, after) << "t / 4 passes a half at 2 s";
    EXPECT_EQ(after, later) << "the same line until 6 s";
    EXPECT_NE(later, next);
    EXPECT_EQ(early, next) << "back to the author";
}

// A path wider than the box wrapped its second line onto the ICAO line below it.
TEST_F(QuickFlight, ALongAircraftPathStaysOnItsLineAndShowsItsEnd)
{
    const std::string below = "Aircraft/A folder with a long name/And a second one as long/Trainer.acf";
    snprintf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, below.c_str());
    snprintf(veh[0].ICAO, sizeof veh[0].ICAO, "C172");
    ASSERT_GT(OGL_str_dx(below.c_str()), 275.0f);
    GLR_start();
    frames(1);
    const std::vector<glyph_struct> g = GLY_of(GLR_stop());
    EXPECT_EQ(GLY_text_at(g, 181, 670, 960, 100), "C172") << "the ICAO line holds the code alone";
    const std::string path = GLY_text_at(g, 191, 670, 960, 100);
    EXPECT_EQ(path.substr(0, 3), "...");
    ASSERT_GT(path.size(), 14u);
    EXPECT_EQ(path.substr(path.size() - 11), "Trainer.acf");
    EXPECT_EQ(below.substr(below.size() - (path.size() - 3)), path.substr(3)) << "the path's end";
    float right = 0;
    for (const glyph_struct& q : g)
        if (q.charset == 100 && fabsf(q.y - 191) < 1.5f && q.x >= 670) right = fmaxf(right, q.x + chr_dx(q.c));
    EXPECT_LE(right, 677.0f + 275.0f) << "inside the box";
}

namespace {
std::vector<std::function<void()>> dialog_steps;
size_t dialog_at;
void run_dialog_step()
{
    if (dialog_at < dialog_steps.size()) dialog_steps[dialog_at++]();
    else TIN_key(SDLK_ESCAPE);
}
// a row of the dialog's list, by its place from the middle row (window units of the dialog)
void click_row(int from_middle)
{
    const float x = mnw.win_x + 100, y = mnw.win_y + 180 - 10.0f * (float)from_middle;
    TIN_down(x, y);
    TIN_up(x, y);
}
// the dialog's entry of this name, wherever the shipped folders put it in the list
// (the dialog opens with the middle entry selected)
void click_entry(const char* name)
{
    int count = 0;
    while (count < OPENSAVE_MAX && !g_file[count].empty()) count++;
    for (int i = 0; i < count; i++)
        if (g_file[i] == name) return click_row(i - count / 2);
    ADD_FAILURE() << name << " is not listed";
    TIN_key(SDLK_ESCAPE);
}

class QuickFlightOpen : public QuickFlight {
protected:
    void SetUp() override
    {
        QuickFlight::SetUp();
        // Another aircraft than the default first: a reload, or a fall-back to the
        // default, shows.
        C_printf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, ACF_TWIN_PATH);
        C_to_C("Kestrel T360.acf", veh[0].name);
        load_plane(0);
        dialog_at = 0;
        OPENSAVE_set_frame_hook(run_dialog_step);
        alarm(120);   // a dialog that never ends fails the case instead of hanging it
    }
    void TearDown() override
    {
        OPENSAVE_set_frame_hook(nullptr);
        alarm(0);
        QuickFlight::TearDown();
    }
    static void press_open()
    {
        btn_rec_struct b;
        ASSERT_TRUE(BTN_rec_find(mnw.text[249], &b));
        TIN_down(TIN_cx(b), TIN_cy(b));
        frames(1);
        TIN_up(TIN_cx(b), TIN_cy(b));
    }
};
}

TEST_F(QuickFlightOpen, TheTrainerReloadsSlotZeroOnARunwayOfTheStartAirport)
{
    ASSERT_STREQ(veh[0].name, "Kestrel T360.acf");
    const float twin_mass = veh[0].m_max;
    flt[0].dob_x += 5000.0;   // away from every runway

    dialog_steps = {[] { click_entry("Rizuz Izize"); }, [] { TIN_key(SDLK_RETURN); }, [] { TIN_key(SDLK_RETURN); }};
    press_open();
    EXPECT_EQ(dialog_at, dialog_steps.size());
    EXPECT_STREQ(veh[0].name, ACF_DEF_PLN_FILE);
    EXPECT_NE(veh[0].m_max, twin_mass) << "read, not only named";
    EXPECT_EQ(mnw.top_win, 9) << "back on the quick-flight screen";
    EXPECT_LT(to_runway_end(msc.loc_apt_wrl), 100.0) << "at a runway end of the start airport";
}

TEST_F(QuickFlightOpen, AFileThatDoesNotLoadLeavesTheAircraftAndSaysSo)
{
    folder.write("app/Aircraft/Broken.acf", "not an aircraft");
    ASSERT_STREQ(veh[0].name, "Kestrel T360.acf");
    const std::string name = veh[0].name, path = veh[0].path;
    const float mass = veh[0].m_max;
    dialog_steps = {[] { click_entry("Broken.acf"); }};
    BTN_rec_start();   // from here: what the dialog and the message draw
    frames(1);
    press_open();
    EXPECT_EQ(dialog_at, dialog_steps.size());
    btn_rec_struct ok;
    EXPECT_TRUE(BTN_rec_find(mnw.text[602], &ok)) << "a message with its button";
    EXPECT_EQ(veh[0].name, name);
    EXPECT_EQ(veh[0].path, path);
    EXPECT_EQ(veh[0].m_max, mass);
    EXPECT_EQ(mnw.top_win, 9);
}
