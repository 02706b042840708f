// The airport screen driven by real input over the shipped airports: the identifier
// search, Select starting the flight there through the screen change, Cancel keeping
// the choice, and lists that do not hold the choice.
#include <gtest/gtest.h>

#include <SDL.h>

#include "graphics2d/btn_record.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/render/unseen_world.h"
#include "tests/screens/screens_fixture.h"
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
