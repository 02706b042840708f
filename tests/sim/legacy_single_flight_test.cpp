// The Albatross J4's angle-of-attack dial and approach cue, cabin altitude selector and
// knots/Mach button as its pilot meets them: the jet opened from File > Open Aircraft...,
// whole frames with three dome renders, each gauge read on the screen between two states.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/frame.h"
#include "sim/flight_start.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/graphics2d/unseen.h"
#include "tests/sim/dialog_rows.h"
#include "tests/sim/panel_screen.h"
#include "tests/sim/sim_fixture.h"

namespace {

void frame()
{
    ren.view_type_act = 1500;
    MACIBM_event_proc();
}

void click(float x, float y)
{
    TIN_down(x, y);
    frame();
    TIN_up(x, y);
    frame();
}

screen_struct whole_frame()
{
    ren.elum_renders = 3;
    recorded_frame();
    return read_screen();
}

// the pixels of a panel box about a slot's origin, in units of its size
std::vector<int> box_pixels(const screen_struct& s, int slot, float x1, float y1, float x2, float y2)
{
    const float k = veh[0].ins_size[slot], cx = veh[0].ins_x[slot], cy = veh[0].ins_y[slot];
    std::vector<int> out;
    for (int y = py(cy + y1 * k); y <= py(cy + y2 * k); y++)
        for (int x = px(cx + x1 * k); x <= px(cx + x2 * k); x++) out.push_back(s.lum(x, y));
    return out;
}

int changed(const std::vector<int>& a, const std::vector<int>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i++) n += std::abs(a[i] - b[i]) > 60;
    return n;
}

// true when the box shows more than one shade: neither an empty layer nor a solid block
bool shaded(const std::vector<int>& p)
{
    int lo = 765, hi = 0;
    for (int v : p) lo = std::min(lo, v), hi = std::max(hi, v);
    return hi - lo > 120;
}

class LegacySingleFlight : public ::testing::Test {
protected:
    void SetUp() override
    {
        UNSEEN_start(init_sim);
        TIN_settle();
        ASSERT_TRUE(SIM_open_aircraft_by_menu({"Heavy Metal", "Albatross J4", "Albatross J4.acf"}));
        ren.view_type_act = 1500;
        ren.elum_renders = 3;
        mnw.paused = 1;
        // in the air over the desert east of San Bernardino at 3,000 ft and 150 kt
        set.cus_lat = 34.1f;
        set.cus_lon = -117.0f;
        set.cus_psi = 90;
        set.cus_alt = 3000 * con.fttomtrs;
        set.cus_v = 150 * con.ktstomsc;
        init_flt_0(1200, 0);
        // a few flown frames work the air the gauges read (density, speed of sound)
        mnw.paused = 0;
        for (int k = 0; k < 4; k++) frame();
        mnw.paused = 1;
        if (!set.battery) click(veh[0].ins_x[slot_of(29)] + 3, veh[0].ins_y[slot_of(29)] + 3);
        if (!set.avionics) click(veh[0].ins_x[slot_of(30)] + 3, veh[0].ins_y[slot_of(30)] + 3);
        ASSERT_TRUE(set.battery && set.avionics);
    }
    SimFolder folder;
};

}  // namespace

TEST_F(LegacySingleFlight, TheAngleOfAttackNeedleAndApproachCueFollowTheWing)
{
    const int dial = slot_of(378), cue = slot_of(437);
    ASSERT_GE(dial, 0);
    ASSERT_GE(cue, 0);
    const float opt = 0.6f * veh[0].stall_warn_aoa;
    flt[0].v_ind_kts = 1.2f * veh[0].Vso_kts;
    auto at = [&](float alpha) {
        flt[0].alpha = alpha;
        return whole_frame();
    };
    const screen_struct slow = at(opt + 8), fast = at(opt - 8);
    PICT_save("albatross_j4_aoa_slow", slow.w, slow.h, slow.rgb);
    const auto d_slow = box_pixels(slow, dial, -32, -32, 32, 32), d_fast = box_pixels(fast, dial, -32, -32, 32, 32);
    EXPECT_TRUE(shaded(d_slow));
    EXPECT_GT(changed(d_slow, d_fast), 4) << "the needle turns with the angle of attack";
    // slow lights the upper cue, fast the lower one
    const auto up_s = box_pixels(slow, cue, -12, 13, 12, 25), up_f = box_pixels(fast, cue, -12, 13, 12, 25);
    const auto lo_s = box_pixels(slow, cue, -12, -25, 12, -13), lo_f = box_pixels(fast, cue, -12, -25, 12, -13);
    EXPECT_GT(changed(up_s, up_f), 4);
    EXPECT_GT(changed(lo_s, lo_f), 4);
}

TEST_F(LegacySingleFlight, ClickingTheCabinAltitudeKnobTurnsItsDrum)
{
    const int sel = slot_of(418);
    ASSERT_GE(sel, 0);
    const float k = veh[0].ins_size[sel], x = veh[0].ins_x[sel], y = veh[0].ins_y[sel] - 19 * k;
    set.cabin_alt_set_ft = 8000;
    const screen_struct before = whole_frame();
    const float was = set.cabin_alt_set_ft;
    // the upper right of the knob's falling diagonal turns it up
    for (int n = 0; n < 50; n++) click(x + 4 * k, y + 4 * k);
    const float now = set.cabin_alt_set_ft;
    EXPECT_NEAR(std::fabs(now - was), 500, 1) << "ten feet a click";
    const screen_struct after = whole_frame();
    PICT_save("albatross_j4_cabin_set", after.w, after.h, after.rgb);
    const auto b = box_pixels(before, sel, -17, 12, 7, 26), a = box_pixels(after, sel, -17, 12, 7, 26);
    EXPECT_TRUE(shaded(a));
    // at the glare shield's size a drum is a few pixels wide
    EXPECT_GT(changed(b, a), 1) << "the set drum rolls on by five hundred feet";
}

TEST_F(LegacySingleFlight, TheKnotsMachButtonSwitchesTheSpeedWindowsUnits)
{
    const int but = slot_of(476), spd = slot_of(290);
    ASSERT_GE(but, 0);
    ASSERT_GE(spd, 0);
    nav.km_is_mach = 0;
    nav.asi_hold_kts_mac = 250;
    const screen_struct knots = whole_frame();
    click(veh[0].ins_x[but] + 2, veh[0].ins_y[but] + 2);
    EXPECT_EQ(nav.km_is_mach, 1);
    EXPECT_GT(nav.asi_hold_kts_mac, 0.2f);
    EXPECT_LT(nav.asi_hold_kts_mac, 0.6f) << "250 kt as a Mach number low down";
    const screen_struct mach = whole_frame();
    PICT_save("albatross_j4_knots_mach", mach.w, mach.h, mach.rgb);
    const auto w_k = box_pixels(knots, spd, -22, -7, 14, 5), w_m = box_pixels(mach, spd, -22, -7, 14, 5);
    EXPECT_TRUE(shaded(w_k));
    EXPECT_TRUE(shaded(w_m));
    EXPECT_GT(changed(w_k, w_m), 4) << "the window shows the hold in its new units";
    click(veh[0].ins_x[but] + 2, veh[0].ins_y[but] + 2);
    EXPECT_EQ(nav.km_is_mach, 0);
    // the speed selector holds a Mach number to hundredths between the two clicks
    EXPECT_NEAR(nav.asi_hold_kts_mac, 250, 2);
    const auto w_back = box_pixels(whole_frame(), spd, -22, -7, 14, 5);
    EXPECT_GT(changed(w_m, w_back), 4) << "and back in knots";
}
