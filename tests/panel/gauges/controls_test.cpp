// Knobs, levers, the flap lever, trims and rocket buttons worked by a scripted mouse
// through the panel's passes: one fixture slot, frames stepped by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "panel/gauges/ins_specs.h"
#include "panel/gauges/knobs.h"
#include "panel/gauges/levers.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/gauges/trims.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/alert.h"
#include "tests/graphics2d/alert_test_log.h"
#include "tests/shell/app_fixture.h"
#include "tests/panel/gauges/panel_fixture.h"

namespace {

constexpr float SX = 200, SY = 300;   // slot 0's origin

// Each test puts instruments in the slots of veh[0] and steps whole frames. The controls act once
// in PANEL_update_per_frame(), and the renders after it only draw, so a test can vary the number
// of renders without changing what a control does.
class Controls : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        mnw.win_x = mnw.win_y = 0.0f;
        mnw.totl_time = 100.0f;
        // Tests put their own type in slot 0. If they move it, frame() and work() miss it, because
        // both place the mouse relative to SX and SY.
        place(0, -1, SX, SY);
    }
    static void place(int slot, int type, float x, float y)
    {
        veh[0].ins_type[slot] = type;
        veh[0].ins_x[slot] = x;
        veh[0].ins_y[slot] = y;
        veh[0].ins_size[slot] = 1.0f;
    }
    // One frame: the mouse at (dx, dy) from slot 0's origin, then `renders` dome renders.
    static void frame(float dx, float dy, int clicked, int held, int delayed, int renders = 1)
    {
        mnw.mx = SX + dx;
        mnw.my = SY + dy;
        mnw.mouse_clicked = clicked;
        mnw.now_dragging = held;
        // Set to 1, this means the button has been held past the delay; 0 means the hold is still
        // inside it. Knobs and trims repeat only after the delay, while most levers here follow a
        // drag at once.
        mnw.delay_dragging = delayed;
        PANEL_update_per_frame();
        for (int r = 0; r < renders; r++) APPLICATION_update_panel();
        // Time moves on after the renders, so once frame() returns, the time at which it ran is
        // totl_time less one prd_FM.
        mnw.totl_time += mnw.prd_FM;
    }
    static void idle_frame() { frame(-5000, -5000, 0, 0, 0); }
};

enum how { CLICK, HOLD, HOLD_IN_DELAY };

// Runs one frame of a control on a variable set to start, with the mouse 4 up and right of the
// centre to raise it or 4 down and left to lower it. It only swaps the type in slot 0 and relies
// on the fixture for the position; unlike frame(), it leaves totl_time alone.
void work(int type, float start, float* var, int up, how h, float want, const char* what)
{
    *var = start;
    veh[0].ins_type[0] = type;
    const float d = up ? 4.0f : -4.0f;
    mnw.mx = SX + d, mnw.my = SY + d;
    mnw.mouse_clicked = h == CLICK;
    mnw.now_dragging = 1;
    mnw.delay_dragging = h == HOLD;
    PANEL_update_per_frame();
    APPLICATION_update_panel();
    EXPECT_NEAR(*var, want, 1e-4) << what;
}

}  // namespace

TEST_F(Controls, KnobsStepWrapAndStop)
{
    // The held cases are worked out for this period: 30 a second gives 1.5, 100 ft/s gives 5 and
    // 500 ft/s gives 25.
    mnw.prd_FM = 0.05f;
    // The selected heading runs over 1 to 360 when turned up, yet 0 is accepted as a start and
    // goes down to 359. The altitude bug takes its rate from where it stands before the step, so
    // 499 gains 5 and 504 gains 25; 2490 would reach 2515 and is held at 2500.
    const struct {
        int type;
        float* var;
        float start;
        int up;
        how h;
        float want;
        const char* what;
    } cases[] = {
        {478, &nav.hdg_hold_mag, 359, 1, CLICK, 360, "359 up shows 360"},
        {478, &nav.hdg_hold_mag, 0, 0, CLICK, 359, "0 down shows 359"},
        {478, &nav.hdg_hold_mag, 360, 1, CLICK, 1, "360 up shows 1"},
        {478, &nav.hdg_hold_mag, 10, 1, HOLD, 11.5f, "30 a second held"},
        {478, &nav.hdg_hold_mag, 10, 1, HOLD_IN_DELAY, 10, "held inside the delay: still"},
        {46, &nav.radalt_bug_ft, 400, 1, HOLD, 405, "100 ft/s below 500"},
        {46, &nav.radalt_bug_ft, 499, 1, HOLD, 504, "the rate of the bug before the step"},
        {46, &nav.radalt_bug_ft, 504, 1, HOLD, 529, "500 ft/s from 500"},
        {46, &nav.radalt_bug_ft, 2490, 1, HOLD, 2500, "never above 2,500"},
        {46, &nav.radalt_bug_ft, 3, 0, HOLD, 0, "never below 0"},
        {46, &nav.radalt_bug_ft, 100, 1, CLICK, 110, "10 ft a click"},
        {41, &nav.baro_setting_HG, 35, 1, CLICK, 35, "baro stops at 35"},
        {41, &nav.baro_setting_HG, 0, 0, CLICK, 0, "baro stops at 0"},
        {513, &nav.baro_setting_HG, 29.92f, 1, CLICK, 29.93f, "0.01 a click"},
        {39, &ren.pan_brt, 0.15f, 0, CLICK, 0.1f, "brightness down to 0.1"},
        {248, &ren.pan_brt, 0.95f, 1, CLICK, 1.0f, "brightness up to 1"},
        {502, &ren.ins_brt, 0.5f, 1, HOLD, 0.515f, "0.3 a second"},
        {274, &ren.hud_brt, 0.5f, 0, CLICK, 0.4f, "head-up brightness"},
        {44, &nav.card_psi_mag[2], 10, 1, CLICK, 9, "the ADF card turns against the knob"},
        {512, &nav.card_psi_mag[3], 0, 1, CLICK, 359, "and wraps"},
        {519, &flt[0].dg_drift[0], 5, 0, CLICK, 6, "the gyro drift turns against it"},
        {517, &nav.ah_adjust, 5, 1, CLICK, 5, "the horizon adjustment stops at 5"},
        {518, &nav.ah_adjust, -4.5f, 0, CLICK, -5, "and at -5"},
        {503, &nav.OBS_mag[0], 90, 1, CLICK, 91, "OBS 1"},
        {507, &nav.OBS_mag[1], 90, 0, CLICK, 89, "OBS 2"},
    };
    for (const auto& c : cases) work(c.type, c.start, c.var, c.up, c.h, c.want, c.what);

    // the HSI's course knob turns the course of the receiver it shows
    const std::pair<int, int> sources[] = {{0, 0}, {1, 1}, {2, 4}, {7, 0}};
    // The third source uses course 4, not 2, and a selector of 7 falls back to course 0.
    for (const auto& [sel, k] : sources) {
        nav.HSIsel = sel;
        work(375, 20, &nav.OBS_mag[k], 1, CLICK, 21, "the HSI's source");
    }
    // on the diagonal the knob does not turn; outside its box nothing happens
    nav.hdg_hold_mag = 50;
    frame(3, -3, 1, 1, 0);
    frame(11, 11, 1, 1, 0);
    EXPECT_EQ(nav.hdg_hold_mag, 50);
}

TEST_F(Controls, AClickStepsOnceWhateverTheDomeRenders)
{
    place(0, 478, SX, SY);
    // A click that acted in each render would give 103 in the second round instead of 101.
    for (int renders : {1, 3}) {
        nav.hdg_hold_mag = 100;
        frame(4, 4, 1, 1, 0, renders);
        EXPECT_EQ(nav.hdg_hold_mag, 101) << renders;
        frame(4, 4, 0, 1, 1, renders);
        EXPECT_NEAR(nav.hdg_hold_mag, 101 + 30 * mnw.prd_FM, 1e-4) << renders;
    }
}

// Type 47 belongs to the levers, so the knob routine must refuse it by ending the program.
TEST(ControlsDeath, AKnobOfAnotherKindIsFatal)
{
    // The body runs in a child process, so the exit does not end the test run, and what it opens
    // or changes stays there. The pattern is matched against the child's stderr.
    EXPECT_EXIT({
        AppFolder folder;
        xer.open("Error.out");
        TIN_dump_error_log_at_exit();
        ins_type = 47;
        update_rhe(0, 0, 47);
    }, ::testing::ExitedWithCode(1), "Bad update_rhe type!\n\n\ncockpit:handles:han_thro_vernier.png");
}

namespace {

// Adds a single-engined vehicle with beta and reverse, so one throttle travel covers all three
// ranges. Mode 1 is forward, 2 beta and 3 reverse.
class Levers : public Controls {
protected:
    void SetUp() override
    {
        Controls::SetUp();
        veh_struct& v = veh[0];
        v.num_engines = 1;
        v.engn_type[0] = 2;
        v.beta_prop_EQ = 1;
        v.rev_thrust_EQ = 1;
        v.throt_max_FWD = 1.0f;
        v.throt_max_REV = 1.0f;
        // All the levers get the same travel, which lets at() turn a ratio into a mouse height for
        // any of them: at(0.1) is -28.8 and at(0.25) is -18.
        for (int t : {47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 458}) {
            cus_dat_1[t] = -36;   // bottom of the travel
            cus_dat_2[t] = 36;    // top
        }
        flt[0].CONT_prop_mode[0] = flt[0].CONT_prop_mode[1] = 1;
    }
    // the mouse height of ratio r up the travel
    static float at(float r) { return -36 + 72 * r; }
};

}  // namespace

TEST_F(Levers, TheSpeedBrakeRestsOnHalfSteps)
{
    place(0, 56, SX, SY);
    // With an engine the request goes to the nearest half, and -0.5 is allowed only when armed is
    // set: -0.4 becomes -0.5 with it and 0 without. With no engines the request is free and only
    // held to its range, so 0.3 stays and 1.4 becomes 1.
    const struct {
        int engines, armed;
        float start, want;
    } cases[] = {
        {1, 0, 0.3f, 0.5f}, {1, 1, 0.3f, 0.5f}, {1, 1, -0.4f, -0.5f}, {1, 0, -0.4f, 0.0f}, {1, 0, 0.7f, 0.5f},
        {0, 1, -0.4f, -0.4f}, {0, 0, -0.4f, 0.0f}, {0, 0, 0.3f, 0.3f}, {0, 1, 1.4f, 1.0f},
    };
    for (const auto& c : cases) {
        veh[0].num_engines = c.engines;
        veh[0].sbrk_on_td_EQ = c.armed;
        flt[0].sbrk_rqst = c.start;
        // The mouse is far away, so the lever settles with nobody touching it.
        idle_frame();
        EXPECT_FLOAT_EQ(flt[0].sbrk_rqst, c.want) << c.start << " engines " << c.engines << " armed " << c.armed;
    }
    // dragged to 0.3 of its way down (-0.5 at the top, 1 at the bottom): rests at 0
    veh[0].num_engines = 1;
    // The last case leaves armed at 1, which is why the top is -0.5. A fifth of the travel is a
    // height of 21.6 and a request of -0.2, and the nearest half step to that is 0.
    frame(0, 36 - 72 * (0.3f / 1.5f), 0, 1, 0);
    EXPECT_FLOAT_EQ(flt[0].sbrk_rqst, 0.0f);
}

TEST_F(Levers, TheFlapLeverRestsOnDetents)
{
    place(0, 62, SX, SY);
    veh_struct& v = veh[0];
    // Detents lie at their share of the last angle, not evenly: 0, 0.25, 0.5 and 1. The midpoints
    // are therefore 0.125, 0.375 and 0.75, and a request exactly on 0.375 goes to the lower
    // detent.
    const float dn[4] = {0, 10, 20, 40};
    for (int i = 0; i < 8; i++) v.flap_dn[i] = i < 4 ? dn[i] : 40;
    v.flap_detents = 3;
    const std::pair<float, float> cases[] = {{0.375f, 0.25f}, {0.8f, 1.0f}, {0.1f, 0.0f}, {0.13f, 0.25f},
                                             {0.5f, 0.5f}, {0.74f, 0.5f}, {0.76f, 1.0f}};
    for (const auto& [rqst, want] : cases) {
        flt[0].flap_rqst = rqst;
        idle_frame();
        EXPECT_FLOAT_EQ(flt[0].flap_rqst, want) << rqst;
    }
    // a request set by a key snaps in the next frame whatever the view
    ren.view_type_act = 1501;
    flt[0].flap_rqst = 0.3f;
    idle_frame();
    EXPECT_FLOAT_EQ(flt[0].flap_rqst, 0.25f);
    ren.view_type_act = 1500;
    // dragged, the lever jumps between detents at the midpoints (0 at the top)
    frame(0, 36 - 72 * 0.6f, 0, 1, 0);
    EXPECT_FLOAT_EQ(flt[0].flap_rqst, 0.5f);
    frame(0, 36 - 72 * 0.8f, 0, 1, 0);
    EXPECT_FLOAT_EQ(flt[0].flap_rqst, 1.0f);

    // all detents equal: the middle; the last detent at 7 reaches flap_dn[7]
    for (float& d : v.flap_dn) d = 15;
    // With equal angles there is no span to divide by, so the request takes a fixed middle value
    // whatever it was.
    flt[0].flap_rqst = 0.9f;
    idle_frame();
    EXPECT_FLOAT_EQ(flt[0].flap_rqst, 0.5f);
    for (int i = 0; i < 8; i++) v.flap_dn[i] = 5.0f * i;
    v.flap_detents = 7;
    // The detents are now sevenths, and the midpoint between 6/7 and 1 is about 0.9286. A request
    // of 0.93 lies just above it and reaches 1 only if the eighth angle is counted.
    flt[0].flap_rqst = 0.93f;
    idle_frame();
    EXPECT_FLOAT_EQ(flt[0].flap_rqst, 1.0f);
}

TEST_F(Levers, AThrottleClickStopsAtForwardIdle)
{
    place(0, 48, SX, SY);
    flt_struct& f = flt[0];
    // Starting at half throttle makes the drop to idle visible. The click points into reverse, but
    // a click alone may not leave forward, so the mode stays 1 and the setting goes to 0.
    f.CONT_thro_ref[0] = 0.5f;
    frame(0, at(0.1f), 1, 1, 0);   // the click lands in reverse
    EXPECT_EQ(f.CONT_prop_mode[0], 1);
    EXPECT_FLOAT_EQ(f.CONT_thro_ref[0], 0.0f);
    frame(0, at(0.1f), 0, 1, 0);   // held inside the delay: still forward
    EXPECT_EQ(f.CONT_prop_mode[0], 1);
    frame(0, at(0.25f), 0, 1, 1);   // held past it: beta
    EXPECT_EQ(f.CONT_prop_mode[0], 2);
    frame(0, at(0.1f), 0, 1, 1);   // and on into reverse
    EXPECT_EQ(f.CONT_prop_mode[0], 3);
    frame(0, at(1.0f), 0, 1, 1);   // full forward
    EXPECT_EQ(f.CONT_prop_mode[0], 1);
    EXPECT_FLOAT_EQ(f.CONT_thro_ref[0], 1.0f);
}

TEST_F(Levers, TheLinearThrottleDrawsItsEngineHandle)
{
    // Each texture holds six handles of 32 in a width of 256. Both slots need one, since the twin
    // draws a lever in each.
    const int tex = PAN_layer_tex(1, 0), tex1 = PAN_layer_tex(1, 1);
    PAN_tex_size(tex, 192, 16, 256, 16);
    PAN_tex_size(tex1, 192, 16, 256, 16);
    auto handles = [&]() {
        std::vector<int> out;
        GLR_start();
        APPLICATION_update_panel();
        for (const quad_struct& q : PAN_quads(GLR_stop()))
            if (q.t1 != q.t2) out.push_back((int)lroundf(q.s1 * 256 / 32));   // stems have one texel row
        return out;
    };
    place(0, 48, SX, SY);
    EXPECT_EQ(handles(), (std::vector<int>{1})) << "a single: the middle handle";
    veh[0].num_engines = 2;
    // The fixture describes engine 0 only, so the second engine needs its type before a second
    // throttle is placed for it.
    veh[0].engn_type[1] = 2;
    place(1, 48, SX + 40, SY);
    EXPECT_EQ(handles(), (std::vector<int>{0, 2})) << "a twin: engine 0 left, engine 1 right";
}

TEST_F(Levers, TheBandMovesEveryThrottleAndMode)
{
    veh[0].num_engines = 2;
    veh[0].engn_type[1] = 2;
    place(0, 48, SX, SY);
    place(1, 48, SX + 40, SY);
    // The centre of the band lies halfway between the levers at SX and SX + 40, and the mouse is
    // held there, so it is on neither lever.
    set.thro_x_ctr = SX + 20;
    // Engine 1 starts in reverse while engine 0 is forward, so the drag has to bring the mode of
    // the second into line as well as its setting.
    flt[0].CONT_prop_mode[1] = 3;
    frame(20, at(1.0f), 0, 1, 1);   // held between the two levers, at the top
    EXPECT_FLOAT_EQ(flt[0].CONT_thro_ref[0], 1.0f);
    EXPECT_FLOAT_EQ(flt[0].CONT_thro_ref[1], 1.0f);
    EXPECT_EQ(flt[0].CONT_prop_mode[1], 1);
    frame(20, at(0.25f), 0, 1, 1);
    EXPECT_EQ(flt[0].CONT_prop_mode[0], 2);
    EXPECT_EQ(flt[0].CONT_prop_mode[1], 2);
    // mixture too; outside the band only the lever under the mouse moves
    place(0, 52, SX, SY);
    place(1, 52, SX + 40, SY);
    set.mixt_x_ctr = SX + 20;
    frame(20, at(0.5f), 0, 1, 1);
    EXPECT_FLOAT_EQ(flt[0].CONT_mixt[0], 0.5f);
    EXPECT_FLOAT_EQ(flt[0].CONT_mixt[1], 0.5f);
    // The mouse is now on the second lever itself: it goes to 1 and the first keeps the 0.5 from
    // the band.
    frame(40, at(1.0f), 0, 1, 1);
    EXPECT_FLOAT_EQ(flt[0].CONT_mixt[0], 0.5f);
    EXPECT_FLOAT_EQ(flt[0].CONT_mixt[1], 1.0f);
}

TEST_F(Levers, BadTravelsAndThrustPointsStayInRange)
{
    // equal travel ends: a dragged lever takes the middle of its settings
    place(0, 52, SX, SY);
    // Both ends at 5 leave a travel of zero, which cannot be divided by, so the lever takes the
    // middle of 0 to 1.
    cus_dat_1[52] = cus_dat_2[52] = 5;
    frame(0, 5, 0, 1, 0);
    EXPECT_FLOAT_EQ(flt[0].CONT_mixt[0], 0.5f);
    // eight thrust points of collective pitch, each within its own range
    veh_struct& v = veh[0];
    v.num_thrustpoints = 8;
    for (int i = 0; i < 8; i++) {
        v.prop_type[i] = 3;
        // Each point has a different range, so a limit taken from the wrong point shows: at the
        // bottom of the travel point 0 gets 10 and point 7 gets 17.
        v.min_pitch[i] = (float)i;
        v.max_pitch[i] = 10.0f + (float)i;
    }
    place(0, 60, SX, SY);
    frame(0, -100, 0, 1, 0);   // below the box: nothing moves
    frame(0, -40, 0, 1, 0);    // beyond the bottom of the travel: the most pitch
    for (int i = 0; i < 8; i++) EXPECT_FLOAT_EQ(flt[0].POINT_pitch_deg_ref[i], 10.0f + (float)i) << i;
}

namespace {

// The three speed ratios differ, so an axis that used another's ratio would give the wrong step.
class Trims : public Controls {
protected:
    void SetUp() override
    {
        Controls::SetUp();
        veh[0].elev_trim_speedrat = 2.0f;
        veh[0].rudd_trim_speedrat = 3.0f;
        veh[0].ailn_trim_speedrat = 4.0f;
        mnw.prd_FM = 0.05f;
    }
};

}  // namespace

TEST_F(Trims, AClickTrimsOnceAndAHoldTrimsBySeconds)
{
    place(0, 66, SX, SY);
    flt_struct& f = flt[0];
    for (int renders : {1, 3}) {
        f.elev_trim = 0;
        frame(0, -15, 1, 1, 0, renders);   // the nose-up box
        EXPECT_FLOAT_EQ(f.elev_trim, 0.0005f * 2) << renders;
        frame(0, -15, 0, 1, 0, renders);   // held inside the delay
        EXPECT_FLOAT_EQ(f.elev_trim, 0.0005f * 2) << renders;
        // The click gave 0.001, the ratio of 2 times 0.0005. One frame past the delay adds 0.05 x
        // 2 x 0.05, or 0.005, for 0.006 in all, and three renders must not add it three times.
        frame(0, -15, 0, 1, 1, renders);   // past it: 0.05 a second
        EXPECT_NEAR(f.elev_trim, 0.0005f * 2 + 0.05f * 2 * 0.05f, 1e-6) << renders;
    }
    f.elev_trim = 0;
    frame(0, 15, 1, 1, 0);
    EXPECT_FLOAT_EQ(f.elev_trim, -0.001f);
    // the rudder wheel turns left and right
    place(0, 68, SX, SY);
    frame(15, 0, 1, 1, 0);
    EXPECT_FLOAT_EQ(f.rudd_trim, 0.0005f * 3);
    place(0, 70, SX, SY);
    frame(-15, 0, 1, 1, 0);
    EXPECT_FLOAT_EQ(f.ailn_trim, -0.0005f * 4);
    // unlimited here: the control mixing limits them
    f.elev_trim = 5.0f;
    update_trims(24, 0);
    EXPECT_FLOAT_EQ(f.elev_trim, 5.0f + 0.001f);
    // the rotor trims by time and stays in 0..1
    f.rotr_trim = 0.995f;
    update_trims(27, 0);
    EXPECT_FLOAT_EQ(f.rotr_trim, 1.0f);
}

TEST_F(Trims, AKeyTrimsWithoutDrawingAndLeavesTheWheelType)
{
    const struct {
        // The expected steps are the click step of 0.0005 times the ratio of the axis, with the
        // sign of the direction. The rotor starts at 0, its lower end, so trimming it down leaves
        // it there.
        int code, wheel;
        float* trim;
        float step;
    } keys[] = {{24, 66, &flt[0].elev_trim, 0.001f}, {26, 66, &flt[0].elev_trim, -0.001f},
                {29, 68, &flt[0].rudd_trim, -0.0015f}, {31, 68, &flt[0].rudd_trim, 0.0015f},
                {32, 70, &flt[0].ailn_trim, -0.002f}, {34, 70, &flt[0].ailn_trim, 0.002f},
                {28, 72, &flt[0].rotr_trim, 0.0f}};
    for (const auto& k : keys) {
        *k.trim = 0;
        // A type that is none of the wheels is set first, so the check below sees that the call
        // itself chose the wheel.
        ins_type = 1;
        GLR_start();
        update_trims(k.code, 0);
        EXPECT_TRUE(GLR_stop().empty()) << k.code;
        EXPECT_EQ(ins_type, k.wheel) << k.code;
        EXPECT_FLOAT_EQ(*k.trim, k.step) << k.code;
    }
    flt[0].elev_trim = 0;
    update_trims(24, 1);   // held: 0.05 x prd_FM x ratio
    EXPECT_FLOAT_EQ(flt[0].elev_trim, 0.05f * 0.05f * 2);
}

TEST_F(Trims, TheWheelTurnsWhileTrimmedAndTheIndicatorFollows)
{
    const int tex = PAN_layer_tex(1, 0);
    PAN_tex_size(tex, 240, 64, 256, 64);
    place(0, 66, SX, SY);
    auto wheel_frame = [&]() {
        GLR_start();
        APPLICATION_update_panel();
        const std::vector<quad_struct> q = PAN_quads(GLR_stop());
        // The wheel's picture has ten frames of 24 in a width of 256, so the left edge of the
        // first quad gives the frame, 0 to 9; -1 stands for nothing drawn.
        return q.empty() ? -1 : (int)lroundf(q[0].s1 * 256 / 24);
    };
    const int f0 = wheel_frame();
    std::vector<int> seen;
    for (int k = 0; k < 4; k++) {
        // Only the first frame is a click; the others are holds past the delay, so the wheel is
        // driven by both kinds of trimming.
        frame(0, -15, k == 0, 1, k > 0);
        seen.push_back(wheel_frame());
    }
    EXPECT_NE(seen[0], f0);
    EXPECT_NE(seen[1], seen[0]);
    for (int s : seen) EXPECT_TRUE(s >= 0 && s <= 9) << s;
    idle_frame();
    // The resting frame is read after one idle frame and compared after a second, so a wheel that
    // kept turning would show.
    const int rest = wheel_frame();
    idle_frame();
    EXPECT_EQ(wheel_frame(), rest) << "still once the trimming stops";

    // the elevator indicator: 25 pixels at the limit of the side in use; centred at a 0 limit
    const int itex = PAN_layer_tex(1, 1);
    PAN_tex_size(itex, 20, 8, 32, 8);
    place(1, 67, SX + 100, SY);
    veh[0].max_trim_elev = 0.5f;
    veh[0].min_trim_elev = 0.0f;
    auto pointer_y = [&]() {
        GLR_start();
        APPLICATION_update_panel();
        const std::vector<quad_struct> q = PAN_quads(GLR_stop());
        // Slot 1 is drawn after slot 0, so the last quad is the pointer, and its centre is taken
        // relative to the slot.
        return (q.back().y1 + q.back().y2) * 0.5f - SY;
    };
    flt[0].elev_trim = 0.25f;
    // 0.25 of a limit of 0.5 is half of the 25 pixels, downwards for positive trim. The negative
    // side has a limit of 0 and could not be divided by, so the pointer stays centred there.
    EXPECT_FLOAT_EQ(pointer_y(), -12.5f + 0.5f) << "half way: 12.5 px, snapped";
    flt[0].elev_trim = -0.25f;
    EXPECT_FLOAT_EQ(pointer_y(), 0.0f) << "a limit of 0: centred";
}

TEST_F(Trims, ARocketStopsTwoFramePeriodsAfterRelease)
{
    place(0, 382, SX, SY);
    flt_struct& f = flt[0];
    f.rocket_mode = 0;
    f.rocket_timeout = 0;
    frame(5, 5, 1, 1, 0, 3);
    EXPECT_EQ(f.rocket_mode, 382);
    // frame() has already moved the time on, so one period is taken off to get the time of the
    // press.
    const float pressed_at = mnw.totl_time - mnw.prd_FM;
    EXPECT_FLOAT_EQ(f.rocket_timeout, pressed_at + 2 * mnw.prd_FM);
    frame(5, 5, 0, 0, 0);   // released
    EXPECT_FLOAT_EQ(f.rocket_timeout, pressed_at + 2 * mnw.prd_FM);
    // The released frame ran one period after the press, before the timeout. By now two periods
    // have passed and the timeout is reached, so without a new press the rocket stops; the small
    // margin allows for float rounding.
    EXPECT_GT(f.rocket_timeout, mnw.totl_time - mnw.prd_FM) << "still firing the frame after";
    EXPECT_LE(f.rocket_timeout, mnw.totl_time + 1e-4f) << "not the one after that";
    // a joystick button fires its own rocket and draws nothing
    GLR_start();
    update_rocket(0, 385, 0.1f);
    EXPECT_TRUE(GLR_stop().empty());
    EXPECT_EQ(ins_type, 385);
    EXPECT_EQ(f.rocket_mode, 385);
}
