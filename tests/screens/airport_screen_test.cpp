// The airport screen driven by real input over the shipped airports: the identifier
// search, Select starting the flight there through the screen change (a logbook entry
// of its own), Cancel keeping the choice, and lists that do not hold the choice.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "graphics2d/btn_record.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/render/unseen_world.h"
#include "tests/screens/screens_fixture.h"
#include "tests/shell/stepped_clock.h"
#include "world/world_lists.h"

class AirportScreen : public Screens {
protected:
    const UnseenWorld unseen_world;   // no case draws the world
    static void press(const char* label)
    {
        btn_rec_struct b;
        ASSERT_TRUE(BTN_rec_find(label, &b)) << label;
        click(TIN_cx(b) - mnw.win_x, TIN_cy(b) - mnw.win_y);
    }
    static void search_id(const char* id)
    {
        press("id search");
        for (const char* c = id; *c; c++) {
            TIN_key(SDLK_a + (*c - 'a'));
            frames(1);
        }
    }
};

TEST_F(AirportScreen, TypingKLAXSelectsItAndSelectStartsOnItsRunway)
{
    const int klax = apt_index("KLAX");
    ASSERT_GE(klax, 0);
    set.start_ramp = 0;
    open(2);
    search_id("klax");
    EXPECT_EQ(msc.loc_apt_wrl, klax);

    press(mnw.text[246]);
    EXPECT_EQ(mnw.top_win, 0);
    EXPECT_LT(to_runway_end(klax), 100.0) << "at a runway end";
    EXPECT_NEAR(flt[0].dob_y, flt[0].terrain_y_cg + veh[0].h_eqlbm, 0.5) << "on the ground";
}

TEST_F(AirportScreen, CancelGoesBackToFlyingWithTheChoiceKept)
{
    const int kont = apt_index("KONT");
    ASSERT_GE(kont, 0);
    const double x = flt[0].dob_x, z = flt[0].dob_z;
    open(2);
    search_id("kont");
    btn_rec_struct b;
    ASSERT_TRUE(BTN_rec_find(mnw.text[582], &b));
    // Looked at in the frame of the click: once flying, the airport pass takes the
    // nearest airport and the aircraft rolls on.
    TIN_down(TIN_cx(b), TIN_cy(b));
    frames(1);
    EXPECT_EQ(mnw.top_win, 0);
    EXPECT_EQ(msc.loc_apt_wrl, kont);
    EXPECT_EQ(flt[0].dob_x, x) << "no new flight";
    EXPECT_EQ(flt[0].dob_z, z);
    TIN_up(TIN_cx(b), TIN_cy(b));
}

TEST_F(AirportScreen, AChoiceOutsideTheListIsTheFirstAirportAndAnEmptyListSelectsNothing)
{
    open(2);
    for (int bad : {-1, 70000}) {
        msc.loc_apt_wrl = bad;
        frames(1);
        EXPECT_EQ(msc.loc_apt_wrl, 0) << bad;
    }
    vec_apt.clear();
    frames(1);
    press(mnw.text[246]);
    EXPECT_EQ(mnw.top_win, 2) << "Select does nothing without airports";
    press(mnw.text[582]);
    EXPECT_EQ(mnw.top_win, 0);
}

// The departure and destination of each entry of the pilot's logbook file.
static std::vector<std::string> logbook_routes(const std::string& book)
{
    std::vector<std::string> out;
    std::istringstream in(book);
    std::string line;
    while (std::getline(in, line)) {
        char depa[8] = "", dest[8] = "";
        int date = 0, lands = 0;
        if (sscanf(line.c_str(), "2 %d %7s %7s %d", &date, depa, dest, &lands) == 4)
            out.push_back(std::string(depa) + " " + dest + " " + std::to_string(lands));
    }
    return out;
}

// A start from the airport screen went on in the flight before it ("KSBD KLAX 1"): the
// screen's frame took the new flight's first frame before the flight loop saw it.
TEST_F(AirportScreen, EachStartFromTheScreenIsAnEntryOfItsOwn)
{
    const int klax = apt_index("KLAX");
    ASSERT_GE(klax, 0);
    ASSERT_GE(msc.loc_apt_wrl, 0);
    const std::string first = vec_apt[msc.loc_apt_wrl].apt_id;
    ASSERT_NE(first, "KLAX");
    std::filesystem::create_directories(folder.app + "Output/logbooks");   // as shipped
    SteppedClock clock(0.05);
    for (int k = 0; k < 20; k++) {
        frames(1);
        clock.tick();
    }
    ASSERT_EQ(msc.log_index, 0);
    ASSERT_GT(msc.log_flit_time[0], 0.0f) << "the flight is being logged";
    // Six minutes flown: a start after three minutes or less would reuse the entry.
    msc.log_flit_time[0] = 0.1f;

    TIN_menu({"Location", "Select Airport..."});
    ASSERT_EQ(mnw.top_win, 2);
    search_id("klax");
    press(mnw.text[246]);
    ASSERT_EQ(mnw.top_win, 0);
    for (int k = 0; k < 5; k++) {
        frames(1);
        clock.tick();
    }
    // The second flight's first frame wrote the first one to disk.
    const std::string book = folder.read("app/Output/logbooks/Skyvale Pilot.txt");
    const std::vector<std::string> routes = logbook_routes(book);
    ASSERT_EQ(routes.size(), 2u) << book;
    EXPECT_EQ(routes[0], first + " " + first + " 0");
    EXPECT_EQ(routes[1], "KLAX KLAX 0");

    TIN_menu({"Map", "Logbook..."});
    ASSERT_EQ(mnw.top_win, 20);
    const screen_pixels_struct shot = SCR_draw(manage_log);
    PICT_save("logbook_after_two_screen_starts", shot.w, shot.h, shot.px);
}
