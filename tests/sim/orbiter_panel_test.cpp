// The Heron O1 as its pilot meets it on a shuttle start: opened from File > Open
// Aircraft..., started 591 miles out, flown in whole frames of three dome renders, its
// three entry displays read back from the screen: the entry display's page indicator
// lit in the palette's green and the others dark, its title changing with the page on a
// start closer in, the
// situation display's vehicle there only with a destination, and the primary display's
// speed readout moving with the speed. With AERODECK_PICTURES set the screen is kept there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/orbiter/orbiter.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "render/world_math.h"
#include "sim/plane_cycle.h"
#include "sim/world_in_flight.h"
#include "sim/flight_start.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/graphics2d/unseen.h"
#include "tests/sim/dialog_rows.h"
#include "tests/sim/panel_screen.h"
#include "tests/sim/sim_fixture.h"
#include "world/world_lists.h"

namespace {

// The window pixel of a slot offset, at the origin the pass leaves.
int sx(int slot, float x) { return px(mnw.win_x + veh[0].ins_x[slot] + x); }
int sy(int slot, float y) { return py(mnw.win_y + veh[0].ins_y[slot] - mnw.look_up + y); }

// Pixels that differ between two screens in a box of slot offsets.
int changed(const screen_struct& a, const screen_struct& b, int slot, float x0, float y0, float x1, float y1)
{
    int n = 0;
    for (int y = sy(slot, y0); y <= sy(slot, y1); y++)
        for (int x = sx(slot, x0); x <= sx(slot, x1); x++) {
            const unsigned char *p = a.at(x, y), *q = b.at(x, y);
            n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) >= 60;
        }
    return n;
}

bool near_palette(const unsigned char* c, int entry)
{
    for (int k = 0; k < 3; k++)
        if (std::abs(c[k] - col_rgb[entry][k] * 255.0f) > 12.0f) return false;
    return true;
}

screen_struct frames(int n)
{
    for (int k = 0; k < n; k++) recorded_frame();
    return read_screen();
}

// 0.1 s of flight without a window: the flight's steps and the panel's acting pass.
void step_flight()
{
    for (int k = 0; k < 5; k++) {
        WORLD_math_per_frame();
        update_world_in_flight();
        update_plane_cycle(0);
        mnw.first_miss_cycle = 0;
    }
    PANEL_update_per_frame();
}

void start(int t)
{
    g_OGL_inited = 0;   // the start's messages to stderr, off the panel
    init_flt_0(t, 0);
    g_OGL_inited = 1;
    ren.view_type_act = 1500;
    ren.elum_renders = 3;
    mnw.paused = 1;
}

}  // namespace

TEST(OrbiterPanel, TheHeronO1ShowsItsEntryOnItsThreeDisplays)
{
    SimFolder folder;
    UNSEEN_start(init_sim);
    TIN_settle();
    ASSERT_TRUE(SIM_open_aircraft_by_menu({"Space Ships", "Heron O1", "Heron O1.acf"}));
    ASSERT_STREQ(veh[0].name, "Heron O1.acf");
    const int prim = slot_of(188), horz = slot_of(189), vert = slot_of(190);
    ASSERT_GE(prim, 0);
    ASSERT_GE(horz, 0);
    ASSERT_GE(vert, 0);

    start(4808);
    const screen_struct s = frames(4);
    ASSERT_FLOAT_EQ(mnw.xy_scale, 1.0f);
    PICT_save("heron_o1_entry_panel", s.w, s.h, s.rgb);
    printf("range to go %.1f nm, page %d, heading bug %.1f\n", dis_nm, EFIS_mode, nav.hdg_hold_mag);
    EXPECT_NEAR(dis_nm, 591.0f, 40.0f) << "the situation display measures the range to go";
    const int page = EFIS_mode;
    ASSERT_TRUE(page == 1 || page == 2) << page;

    // every dome render draws the situation display's symbols: three predictions and the vehicle
    const std::vector<std::string> calls = recorded_frame();
    EXPECT_EQ(quads_of(calls, PAN_layer_tex(1, horz)).size(), 3u * 4u);

    // the page indicators: the page's green, the others dark green, at a corner the label leaves
    for (int k = 0; k < 7; k++) {
        const unsigned char* c = s.at(sx(vert, -99.0f + 30.0f * k), sy(vert, -111.0f));
        EXPECT_TRUE(near_palette(c, k == page ? 52 : 64)) << "indicator " << k << ": " << (int)c[0] << " " << (int)c[1] << " " << (int)c[2];
    }

    // second states, each read inside its own display
    mnw.paused = 1;
    const int gps_type = nav.gps_type;
    nav.gps_type = 7;   // no destination: the situation display's vehicle goes
    const screen_struct none = frames(2);
    EXPECT_GT(changed(s, none, horz, -8, -123, 8, -107), 8) << "the vehicle symbol";
    nav.gps_type = gps_type;

    const screen_struct back = frames(2);
    flt[0].v_ind_kts += 111.0f;
    const screen_struct faster = frames(2);
    EXPECT_GT(changed(back, faster, prim, -70 - 9, 70 + 56 - 6, -70 + 3, 70 + 56 + 6), 4) << "the speed readout";
    EXPECT_EQ(changed(back, faster, vert, -136, -152, 136, 152), 0) << "the entry display does not read the indicated speed";

    start(4809);   // 40 miles out, the approach still ahead: a later page
    const screen_struct low = frames(4);
    printf("range to go %.1f nm, page %d\n", dis_nm, EFIS_mode);
    EXPECT_GT(EFIS_mode, page);
    EXPECT_GT(changed(s, low, vert, -90, 140 - 6, 140, 140 + 6), 20) << "the title follows the page";
    EXPECT_TRUE(near_palette(low.at(sx(vert, -99.0f + 30.0f * EFIS_mode), sy(vert, -111.0f)), 52));
    EXPECT_TRUE(near_palette(low.at(sx(vert, -99.0f + 30.0f * page), sy(vert, -111.0f)), 64));
    PICT_save("heron_o1_vertical_situation", low.w, low.h, low.rgb);
}

// Without a window's frames: the Heron O1 opened from the menu, started 40 miles out and
// flown in the flight's steps and the panel's acting pass, 10 a second.
struct OrbiterFlight : ::testing::Test {
    SimFolder folder;
    const Unseen unseen;
    void SetUp() override
    {
        UNSEEN_start(init_sim);
        TIN_settle();
        ASSERT_TRUE(SIM_open_aircraft_by_menu({"Space Ships", "Heron O1", "Heron O1.acf"}));
        start(4809);
        mnw.paused = 0;
    }
};

// The situation display keeps the heading bug and the GPS course on the first fix, as
// the flight moves on, whatever is drawn.
TEST_F(OrbiterFlight, TheHeadingBugFollowsTheFirstFixInFlight)
{
    auto bearing_to_fix1 = [] {
        const float x = orb_horz.x3[ORB_HACFIX1], z = orb_horz.z3[ORB_HACFIX1];
        return fltwrap(std::atan2(x, -z) * con.radtodeg + env.mag_var, 0.0f, 360.0f);
    };
    step_flight();
    ASSERT_TRUE(orb_horz.approach);
    const float bug0 = nav.hdg_hold_mag, range0 = dis_nm;
    EXPECT_NEAR(nav.hdg_hold_mag, bearing_to_fix1(), 0.01f);
    EXPECT_EQ(nav.OBS_mag[4], nav.hdg_hold_mag);
    for (int n = 0; n < 600; n++) {
        step_flight();
        ASSERT_GE(nav.hdg_hold_mag, 0.0f);
        ASSERT_LT(nav.hdg_hold_mag, 360.0f);
    }
    printf("bug %.1f then %.1f, range to go %.1f then %.1f nm\n", bug0, nav.hdg_hold_mag, range0, dis_nm);
    EXPECT_NEAR(nav.hdg_hold_mag, bearing_to_fix1(), 0.01f) << "re-aimed as the flight moves on";
    EXPECT_LT(dis_nm, range0 - 5.0f) << "a minute at Mach 2.5 closes the range";
}

// The same start turned 12 deg left of the first fix, the heading-hold and pitch-hold keys
// pressed: the autopilot banks within its limit and within two minutes brings the heading
// to the bug, the electric gyro following. The orbiter has no engines: its autopilot and
// electric gyros run on the first engine's inverter, or the unflown orbiter dives into
// the desert.
TEST_F(OrbiterFlight, TheAutopilotTurnsOntoTheHeadingBug)
{
    flt_struct& f = flt[0];
    {
        const float turn = -12.0f * con.degtorad, c = cosf(turn), s = sinf(turn);
        const float vx = f.vx, vz = f.vz;   // x east, z south: heading turns clockwise
        f.vx = vx * c - vz * s;
        f.vz = vz * c + vx * s;
        f.psi = fltwrap(f.psi - 12.0f, 0.0f, 360.0f);
        init_quaternion(f.psi, f.the, f.phi, f.q);
    }
    step_flight();
    const float off0 = fltwrap(nav.hdg_hold_mag - f.psi_ind_mag[1], -180.0f, 180.0f);
    EXPECT_GT(std::fabs(off0), 10.0f) << "the start turned off the bug";
    APPLICATION_handlekey(0, (unsigned char)mnw.key[11]);   // heading hold
    APPLICATION_handlekey(0, (unsigned char)mnw.key[17]);   // pitch hold
    ASSERT_EQ(nav.mode_hdng, 11);
    ASSERT_EQ(nav.mode_alt_, 17);
    float most_bank = 0.0f;
    for (int n = 0; n < 1200; n++) {
        step_flight();
        most_bank = std::max(most_bank, std::fabs(f.phi));
    }
    const float true_mag = fltwrap(f.psi + env.mag_var, 0.0f, 360.0f);
    printf("after 120 s: bug %.1f, heading %.1f (indicated %.1f), bank at most %.1f, %.0f ft\n", nav.hdg_hold_mag,
           true_mag, f.psi_ind_mag[1], most_bank, f.h_ind_ft);
    EXPECT_EQ(nav.mode_hdng, 11) << "still in heading hold";
    EXPECT_LT(most_bank, 45.0f) << "the autopilot's bank limit, 30 deg, and its overshoot";
    EXPECT_LT(std::fabs(fltwrap(true_mag - nav.hdg_hold_mag, -180.0f, 180.0f)), 10.0f);
    EXPECT_LT(std::fabs(fltwrap(f.psi_ind_mag[1] - true_mag, -180.0f, 180.0f)), 2.0f) << "the electric gyro runs";
}
