// The Kestrel's autopilot row and lamps in the running simulator: the oil-pressure lamp
// lit with the engines stopped and dark once they run, the lamp test and the master
// caution's acknowledgement through the mouse; HDG and ALT engaged at their buttons fly
// the aircraft onto the bug and hold the selected altitude; the Larkspur's twin fuel
// gauge reads both tanks. With AERODECK_PICTURES set the panel in the turn is kept.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "aircraft/acf.h"
#include "aircraft/plane_load.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "render/world_frame.h"
#include "render/world_math.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/in_line.h"
#include "shell/text_helpers.h"
#include "sim/flight_start.h"
#include "sim/plane_cycle.h"
#include "sim/sim_startup.h"
#include "sim/world_in_flight.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/panel/gauges/instrument_draws.h"
#include "tests/graphics2d/unseen.h"
#include "tests/shell/stepped_clock.h"
#include "tests/sim/shared_start.h"
#include "tests/sim/sim_fixture.h"

namespace {

int slot_of(int type)
{
    for (int i = 0; i < VEH_PANEL_SLOTS; i++)
        if (veh[0].ins_type[i] == type) return i;
    return -1;
}

// The cases share one start in a whole run.
struct ApFlight : ::testing::Test {
    void SetUp() override
    {
        SIM_shared_start();
        ren.view_type_act = 1500;
        ren.elum_renders = 1;
        mnw.mx = mnw.my = -10000;
    }
    static void kestrel(int running)
    {
        set.start_running = running;
        C_printf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, ACF_TWIN_PATH);
        load_plane(0);
        init_flt_0(608, 601);
        ASSERT_EQ(veh[0].num_engines, 2);
    }
    // whole frames of the simulator, for about that long, twenty a second of its clock
    static void frames(float seconds)
    {
        const float t0 = mnw.totl_time;
        const Unseen unseen;   // the panel's state is checked, not these frames' pixels
        SteppedClock clock(0.05);
        for (int k = 0; k < 5000 && mnw.totl_time < t0 + seconds; k++) {
            APPLICATION_update();
            clock.tick();
        }
    }
    // the frame's flying steps without the scene, 50 a second
    static void fly(float seconds)
    {
        for (int k = 0, N = (int)lroundf(seconds / 0.02f); k < N; k++) {
            WORLD_math_per_frame();
            update_world_in_flight();
            update_plane_cycle(0);
            mnw.first_miss_cycle = 0;
        }
    }
    // the acting pass and the scene with its panel; the drawing passes' GL calls
    static std::vector<std::string> frame()
    {
        GLR_start();
        PANEL_update_per_frame();
        WORLD_scene_per_frame();
        return GLR_stop();
    }
    static void mouse_at(int slot)
    {
        mnw.mx = veh[0].ins_x[slot];
        mnw.my = veh[0].ins_y[slot] - mnw.look_up;
    }
    static void click(int type)
    {
        const int s = slot_of(type);
        ASSERT_GE(s, 0) << type;
        mouse_at(s);
        mnw.mouse_clicked = mnw.now_dragging = 1;
        frame();
        mnw.mouse_clicked = mnw.now_dragging = 0;
        frame();
        mnw.mx = mnw.my = -10000;
    }
    // the layer-1 frame the slot of type drew, -1 for none
    static int lamp(const std::vector<std::string>& calls, int type)
    {
        const std::vector<overlay_rec> v = INS_overlays(calls, slot_of(type));
        for (const overlay_rec& o : v)
            if (o.layer == 1) return o.frame;
        return -1;
    }
};

}  // namespace

TEST_F(ApFlight, KestrelOilPressureLampWithTheEnginesStoppedThenRunning)
{
    const Unseen unseen;   // the lamps are read from the calls
    kestrel(0);
    set.battery = 1;
    frames(1.0f);
    EXPECT_EQ(lamp(frame(), 361), 1) << "engine 0 has no oil pressure";

    // the master caution flashes for it; a click silences it while the fault remains
    int lit = 0;
    for (int k = 0; k < 30; k++) lit += lamp(frame(), 355) == 1;
    EXPECT_GT(lit, 0);
    click(355);
    lit = 0;
    for (int k = 0; k < 60; k++) {
        APPLICATION_update();
        lit += lamp(frame(), 355) == 1;
    }
    EXPECT_EQ(lit, 0) << "acknowledged";
    EXPECT_EQ(lamp(frame(), 361), 1) << "the fault's own lamp stays";

    kestrel(1);
    set.battery = 1;
    frames(3.0f);
    ASSERT_GT(flt[0].ENGN_oil_press[0], 0.4f);
    EXPECT_EQ(lamp(frame(), 361), 0) << "running";

    // the test lights it while the button is held, and ends soon after release
    mouse_at(slot_of(368));
    mnw.now_dragging = 1;
    for (int k = 0; k < 3; k++) APPLICATION_update();
    std::vector<std::string> calls = frame();
    EXPECT_EQ(lamp(calls, 368), 1) << "pressed";
    EXPECT_EQ(lamp(calls, 361), 1);
    EXPECT_EQ(lamp(calls, 357), 1);
    mnw.now_dragging = 0;
    mnw.mx = mnw.my = -10000;
    for (int k = 0; k < 4; k++) APPLICATION_update();
    EXPECT_EQ(lamp(frame(), 361), 0) << "the test ended";
}

TEST_F(ApFlight, KestrelHeadingAndAltitudeHoldFromTheAutopilotRow)
{
    kestrel(1);
    frames(1.0f);
    flt_struct& f = flt[0];
    set.cus_lat = (float)f.dob_lat;
    set.cus_lon = (float)f.dob_lon;
    set.cus_alt = (float)f.dob_ele + 1500.0f;   // m
    set.cus_psi = 0.0f;
    set.cus_v = 150.0f * con.ktstomsc;
    init_flt_0(1200, 0);
    fly(0.5f);
    ASSERT_EQ(f.onground_any, 0) << "airborne";
    set.battery = set.avionics = 1;
    set.inverter[0] = set.inverter[1] = 1;
    for (int e = 0; e < 2; e++) f.CONT_thro_ref[e] = 0.8f;
    nav.hdg_hold_mag = 90.0f;
    nav.alt_hold_ft_dial = (float)(100 * intround(f.h_ind_ft / 100.0f));
    const float want_ft = nav.alt_hold_ft_dial;
    // ALT first: the start's climb is caught and the aircraft settles on the selection
    click(254);
    ASSERT_EQ(nav.mode_alt_, 15) << "ALT engaged at its button";
    fly(90.0f);
    ASSERT_NEAR(f.h_ind_ft, want_ft, 50.0f) << "settled";
    click(245);
    ASSERT_EQ(nav.mode_hdng, 11) << "HDG engaged at its button";
    std::vector<std::string> calls = frame();
    EXPECT_EQ(lamp(calls, 245), 1);
    EXPECT_EQ(lamp(calls, 276), 1);
    EXPECT_EQ(lamp(calls, 273), 1);

    float worst_ft = 0.0f;
    for (int s = 0; s < 90; s++) {
        fly(1.0f);
        worst_ft = fltmax2(worst_ft, std::fabs(f.h_ind_ft - want_ft));
        if (s == 20) {
            frame();
            glReadBuffer(GL_BACK);
            std::vector<unsigned char> px((size_t)mnw.x_res_now * mnw.y_res_now * 3);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, mnw.x_res_now, mnw.y_res_now, GL_RGB, GL_UNSIGNED_BYTE, px.data());
            PICT_save("f8_kestrel_autopilot_turn", mnw.x_res_now, mnw.y_res_now, px);
        }
    }
    const float hdg_err = fltwrap(f.psi_ind_mag[0] - 90.0f, -180.0f, 180.0f);
    printf("after 90 s: heading %.2f (bug 090), altitude %.0f ft (selected %.0f, worst %.1f ft off), %.0f kt\n",
           f.psi_ind_mag[0], f.h_ind_ft, want_ft, worst_ft, f.v_ind_kts);
    EXPECT_NEAR(hdg_err, 0.0f, 2.0f);
    EXPECT_LT(worst_ft, 50.0f);
}

TEST_F(ApFlight, LarkspurTwinFuelGaugeReadsBothTanks)
{
    const Unseen unseen;   // the needles are read from the calls
    const int s = slot_of(349);
    ASSERT_GE(s, 0);
    frames(0.5f);
    flt_struct& f = flt[0];
    const float c0 = veh[0].m_fuel_tot * veh[0].tank_rat[0], c1 = veh[0].m_fuel_tot * veh[0].tank_rat[1];
    ASSERT_GT(c0, 0.0f);
    ASSERT_GT(c1, 0.0f);
    f.m_fuel[0] = 0.25f * c0;
    f.m_fuel[1] = 0.75f * c1;
    const std::vector<overlay_rec> v = INS_overlays(frame(), s);
    const overlay_rec* left = INS_find(v, 2, 0);
    const overlay_rec* right = INS_find(v, 2, 1);
    ASSERT_TRUE(left && right);
    EXPECT_NEAR(left->ang, 135.0f - 90.0f * 0.25f, 1.0f) << "tank 0, a quarter";
    EXPECT_NEAR(right->ang, -135.0f + 90.0f * 0.75f, 1.0f) << "tank 1, three quarters";
}
