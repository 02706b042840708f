// The flight instruments on fixture states: needle and card angles against their laws,
// the altimeters' layouts, the horizons' columns, the knobs' steps and limits, the
// compass's errors and its short way round, and the lags stepping once per frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

#include "panel/gauges/flight_ins.h"
#include "panel/gauges/ins_specs.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/gl_state.h"
#include "tests/panel/gauges/instrument_draws.h"
#include "tests/panel/gauges/panel_fixture.h"

namespace {

constexpr int SLOT = 5;

// Each test starts from the same state: SetUp overwrites shared panel, aircraft and navigation
// globals, and TearDown puts back the four tape tables, the window position and the lags. A test
// that changes a global outside that set has to restore it itself.
class Flight : public Panel {
protected:
    // Order is t_bot, t_top, v_bot, v_top, the same in SetUp and TearDown. The copies use the size
    // of each source table, so a table larger than 21 rows of 2 floats would overrun its slot
    // here.
    float saved_tape[4][21][2];
    void SetUp() override
    {
        Panel::SetUp();
        memcpy(saved_tape[0], t_bot_tape, sizeof t_bot_tape);
        memcpy(saved_tape[1], t_top_tape, sizeof t_top_tape);
        memcpy(saved_tape[2], v_bot_tape, sizeof v_bot_tape);
        memcpy(saved_tape[3], v_top_tape, sizeof v_top_tape);
        // 120 pixels over the 30 degrees from -15 to 15 make 4 pixels per degree, the factor
        // behind the 4 in the horizon tests. Column 0 alone is overwritten.
        for (int r = 0; r < 21; r++) {   // 4 pixels per degree on every horizon row
            t_bot_tape[r][0] = 0, t_top_tape[r][0] = 120, v_bot_tape[r][0] = -15, v_top_tape[r][0] = 15;
        }
        ins_index = SLOT;
        ins_size = 1.0f;
        mnw.win_x = 400.0f;
        mnw.win_y = 300.0f;
        // art of known sizes: the card, a six-frame symbol strip, the bank scale, the bezel
        PAN_tex_size(PAN_layer_tex(1, SLOT), 128, 128, 128, 128);
        // 384 pixels of art hold six frames of 64, numbered 0 to 5, in a texture 512 wide. Tests
        // pick needles, bugs, bars and flags by these frame numbers on layer 2.
        PAN_tex_size(PAN_layer_tex(2, SLOT), 384, 64, 512, 64);
        PAN_tex_size(PAN_layer_tex(3, SLOT), 128, 128, 128, 128);
        PAN_tex_size(PAN_layer_tex(4, SLOT), 128, 128, 128, 128);
        FI_reset();
        flt_struct& f = flt[0];
        // Value-initialising the whole struct zeroes every indication, failure and gyro force, so
        // a test needs to set just the fields it reads.
        f = flt_struct{};
        nav.baro_setting_HG = 29.92f;
        nav.vvi_hold_fpm = 0;
        nav.mode_fdir = 0;
        veh[0].has_SC_fd = veh[0].has_DC_fd = 0;
        veh[0].cus_rnd_use[3] = 0;
        // Avionics, battery and bus voltage are all on by default. The tests of blank glass and of
        // the compass light switch one of them off.
        set.avionics = 1;
        set.battery = 1;
        f.ENGN_bat_volt[0] = 1.0f;
        // Leaves the pass in drawing mode, which draw(), calls_of() and compass_card() rely on,
        // since none of them sets it.
        PAN_drawing_mode();
    }
    void TearDown() override
    {
        memcpy(t_bot_tape, saved_tape[0], sizeof t_bot_tape);
        memcpy(t_top_tape, saved_tape[1], sizeof t_top_tape);
        memcpy(v_bot_tape, saved_tape[2], sizeof v_bot_tape);
        memcpy(v_top_tape, saved_tape[3], sizeof v_top_tape);
        mnw.win_x = mnw.win_y = 0.0f;
        FI_reset();
        Panel::TearDown();
    }
    // one drawing call of the instrument of `type`
    static std::vector<overlay_rec> draw(int type, void (*fn)(), int slot = SLOT)
    {
        ins_type = type;
        ins_index = slot;
        // Forgets the remembered texture before recording starts, so that a binding left by an
        // earlier draw does not carry over into this one.
        o_tex[0] = -1;
        GLR_start();
        fn();
        // act() and calls_of() do not set the slot, so a draw in another slot must hand SLOT back.
        // ins_type is left as it was set, and some tests go on with it.
        ins_index = SLOT;
        return INS_overlays(GLR_stop(), slot);
    }
    // n acting calls of dt seconds each
    static void act(int type, void (*fn)(), int n, float dt)
    {
        ins_type = type;
        pan_acting = 1;
        pan_dt = dt;
        // The frame time goes into both pan_dt and mnw.prd_FM so that code reading either one sees
        // the same step.
        mnw.prd_FM = dt;
        for (int k = 0; k < n; k++) fn();
        // Back to drawing with a zero time step, so that the draw which inspects the result does
        // not itself advance a lag.
        PAN_drawing_mode();
        pan_dt = 0;
    }
    static std::vector<call_rec> calls_of(int type, void (*fn)(), const char* name)
    {
        ins_type = type;
        PAN_listen();
        fn();
        std::vector<call_rec> out;
        for (const call_rec& c : standin_calls)
            if (c.fn == name) out.push_back(c);
        pan_standin_hook = nullptr;
        return out;
    }
};

float compass_card()
{
    ins_type = 106;
    PAN_listen();
    update_compass();
    pan_standin_hook = nullptr;
    return standin_calls.empty() ? NAN : (float)standin_calls.back().arg[2];
}

}  // namespace

// Below the knee the law is linear: type 126 gives 60 degrees at 1,000 fpm and -30 at -500. Above
// it a power law flattens the scale: 3,500 is half-way from 1,000 to 6,000, so 110 * 0.5^0.65 =
// 70.1 is added to 60. 8,000 on type 126 and 2,500 on type 122 check that the needle stops at the
// end of its scale.
TEST_F(Flight, VerticalSpeedNeedlesFollowTheirKneeLaws)
{
    const struct {
        int type;
        float fpm, deg;   // from the dial's zero
    } cases[] = {
        {126, 1000, 60},  {126, 3500, 60 + 110 * powf(0.5f, 0.65f)}, {126, 8000, 170}, {126, -500, -30},
        {122, -1000, -80}, {122, 2000, 160}, {122, 2500, 160},        {123, 500, 35},   {125, -5000, -160},
    };
    for (const auto& c : cases) {
        flt[0].vvi_ind_fpm = c.fpm;
        const std::vector<overlay_rec> v = draw(c.type, update_VVI);
        const overlay_rec* needle = INS_find(v, 2, 0);
        ASSERT_NE(needle, nullptr) << c.type;
        // The dial's zero lies at -90, so 1,000 fpm on type 126 is drawn at 60 - 90 = -30.
        EXPECT_NEAR(needle->ang, c.deg - 90.0f, 0.05f) << c.type << " at " << c.fpm;
        const overlay_rec* bug = INS_find(v, 2, 2);
        ASSERT_NE(bug, nullptr);
        EXPECT_NEAR(bug->ang, -90.0f, 1e-3) << "a bug at 0 fpm lies on the zero mark";
    }
    // Pins the power-law expression used in the table to a plain number.
    EXPECT_NEAR(130.1f, 60 + 110 * powf(0.5f, 0.65f), 0.05f);
}

TEST_F(Flight, TheVerticalSpeedBugKnobStopsAtTheSelectorsLimits)
{
    mnw.delay_dragging = 1;
    // The second pass starts from the +9,900 the first one left. Going down to -9,900 takes 19.8 s
    // at 1,000 fpm/s, well inside the 35 s held.
    for (const float side : {1.0f, -1.0f}) {
        // The knob's centre is at (50, -53) from the window. Five pixels up and right of it raises
        // the value, five down and left lowers it.
        mnw.mx = mnw.win_x + 50 + 5 * side;
        mnw.my = mnw.win_y - 53 + 5 * side;
        pan_mouse = 1;
        act(126, update_VVI, 700, 0.05f);   // 35 s at 1,000 fpm/s
        EXPECT_FLOAT_EQ(nav.vvi_hold_fpm, 9900.0f * side);
    }
    // a click steps 100; a dial without a knob ignores the mouse
    nav.vvi_hold_fpm = 0;
    // Dragging is off so that the change comes from the click alone. The mouse still rests on the
    // lowering side, hence -100.
    mnw.delay_dragging = 0;
    mnw.mouse_clicked = 1;
    act(124, update_VVI, 1, 0.05f);
    EXPECT_FLOAT_EQ(nav.vvi_hold_fpm, -100.0f);
    act(122, update_VVI, 1, 0.05f);
    EXPECT_FLOAT_EQ(nav.vvi_hold_fpm, -100.0f);
    // the drawing pass sees no click
    mnw.mouse_clicked = 0;
    draw(124, update_VVI);
    EXPECT_FLOAT_EQ(nav.vvi_hold_fpm, -100.0f);
}

TEST_F(Flight, AltimeterNeedlesTurnOncePerThousandTenThousandAndHundredThousandFeet)
{
    flt[0].h_ind_ft = 12345.0f;
    const std::vector<overlay_rec> v = draw(96, update_altitude);
    // 12,345 ft is 12.345 turns of 360 degrees for the first needle, and a tenth and a hundredth
    // of that for the others. The angles are not wrapped to one turn.
    const float want[3] = {4444.2f, 444.42f, 44.442f};
    ASSERT_EQ(v.size(), 3u);
    for (int k = 0; k < 3; k++) {
        // Frames come out as 2, 1, 0, so needle k of `want` sits at v[2 - k].
        EXPECT_EQ(v[k].frame, 2 - k) << "the 100-foot needle on top";
        EXPECT_NEAR(v[2 - k].ang, want[k], 0.01f) << k;
    }
    // a custom calibration: one turn of 270 degrees per 2,000 ft from -135
    veh[0].cus_rnd_use[3] = 1;
    veh[0].cus_rnd_lo_val[3] = 0, veh[0].cus_rnd_hi_val[3] = 2000;
    veh[0].cus_rnd_lo_ang[3] = -135, veh[0].cus_rnd_hi_ang[3] = 135;
    flt[0].h_ind_ft = 1000.0f;
    const std::vector<overlay_rec> c = draw(96, update_altitude);
    ASSERT_EQ(c.size(), 3u);
    // 1,000 ft is half of the 2,000 ft span: -135 + 270 / 2 = 0. The next needle moves a tenth as
    // far: -135 + 13.5 = -121.5.
    EXPECT_NEAR(c[2].ang, 0.0f, 1e-3);
    EXPECT_NEAR(c[1].ang, -121.5f, 1e-3);
}

// The third drum argument is the value shown. 4,560 ft appears as 45.6 hundreds, or as 456 tens on
// type 99; 30.00 inHg appears as 3000, and the metric window as 30 * 33.8639 = 1015.9. Empty drum
// lists demand that types 96 and 525 draw no counters at all.
TEST_F(Flight, EveryAltimeterLaysOutItsCounterWindowsAndNeedles)
{
    flt[0].h_ind_ft = 4560.0f;
    nav.baro_setting_HG = 30.0f;
    con.hg_tomil = 33.8639f;
    const float hpa = 30.0f * 33.8639f;
    const struct {
        int type;
        std::vector<std::vector<double>> drums;   // plot_solid_0_10_vert's arguments
        float needle_y;
    } cases[] = {
        {95, {{0, -27, 3000, 4, 0, 1, 0}}, 0},
        {96, {}, 0},
        {525, {}, 0},
        {97, {{1, 19, 45.6, 3, 0, 3, 0}, {-18, -21, hpa, 4, 1, 3, 0}, {19, -21, 3000, 4, 2, 3, 0}}, 0},
        {98, {{2, 20, 45.6, 3, 0, 3, 0}, {-20, -23, hpa, 4, 1, 3, 0}, {20, -23, 3000, 4, 2, 3, 0}}, 0},
        {99, {{1, 18, 456, 4, 0, 3, 0}, {-20, -25, hpa, 4, 1, 3, 0}, {19, -25, 3000, 4, 2, 3, 0}}, 0},
        {526, {{0, 12, 45.6, 3, 0, 3, 0}, {-15, -15, hpa, 4, 1, 3, 0}, {12, -15, 3000, 4, 2, 3, 0}}, 0},
        {137, {{-1, 19, 45.6, 3, 0, 4, 0}, {-26, -6, hpa, 4, 1, 4, 0}, {26, -6, 3000, 4, 2, 4, 0}}, 13},
        {100, {{0, 0, 45.6, 3, 0, 1, 0}}, 0},
    };
    for (const auto& c : cases) {
        // Type 95 has a single pressure window, and its expected 3000 holds for inches, so the
        // unit is fixed before each case.
        con.metric_press = 0;
        const std::vector<call_rec> got = calls_of(c.type, update_altitude, "plot_solid_0_10_vert");
        // An assertion rather than an expectation, because the loops below index both lists by the
        // same k.
        ASSERT_EQ(got.size(), c.drums.size()) << c.type;
        for (size_t k = 0; k < got.size(); k++)
            for (size_t a = 0; a < 7; a++) EXPECT_NEAR(got[k].arg[a], c.drums[k][a], 0.01) << c.type << " drum set " << k << " arg " << a;
        if (c.type == 100) continue;
        const std::vector<overlay_rec> v = draw(c.type, update_altitude);
        const overlay_rec* n0 = INS_find(v, 2, 0);
        ASSERT_NE(n0, nullptr) << c.type;
        EXPECT_NEAR(n0->y, c.needle_y, 1e-3) << c.type;
    }
    // the one window of type 95 follows the preferred unit
    con.metric_press = 1;
    const std::vector<call_rec> m = calls_of(95, update_altitude, "plot_solid_0_10_vert");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NEAR(m[0].arg[2], hpa, 0.01);
    // type 94 shows both units on tapes
    const std::vector<call_rec> t = calls_of(94, update_altitude, "plot_solid_tape_vert");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_NEAR(t[0].arg[0], -44, 1e-6);
    EXPECT_NEAR(t[0].arg[2], hpa, 0.01);
    EXPECT_NEAR(t[1].arg[0], 45, 1e-6);
    // The tape takes inches as they are, 30.0, unlike the drums, which take them times 100.
    EXPECT_NEAR(t[1].arg[2], 30.0, 1e-4);
}

TEST_F(Flight, TheBaroKnobHeldTwoSecondsAddsATenthAndStaysInItsRange)
{
    mnw.mx = mnw.win_x + 50 + 4;   // type 95's knob at (50, -53), upper-right side
    mnw.my = mnw.win_y - 53 + 4;
    pan_mouse = 1;
    mnw.mouse_clicked = 1;
    // One clicked frame plus 119 held ones make 120 frames of 1/60 s, the two seconds of the
    // test's name. The margin of 0.006 would reject a total of 0.11.
    act(95, update_altitude, 1, 1.0f / 60);
    mnw.mouse_clicked = 0;
    mnw.delay_dragging = 1;
    act(95, update_altitude, 119, 1.0f / 60);
    EXPECT_NEAR(nav.baro_setting_HG, 29.92f + 0.1f, 0.006f);
    EXPECT_EQ(mnw.cursor_type, 3);
    // Two more seconds would add about 0.1 and pass 35, so the result shows the upper stop.
    // Starting at 0.01 on the lowering side does the same for the stop at 0.
    nav.baro_setting_HG = 34.99f;
    act(95, update_altitude, 120, 1.0f / 60);
    EXPECT_FLOAT_EQ(nav.baro_setting_HG, 35.0f);
    mnw.mx = mnw.win_x + 50 - 4;
    mnw.my = mnw.win_y - 53 - 4;
    nav.baro_setting_HG = 0.01f;
    act(95, update_altitude, 120, 1.0f / 60);
    EXPECT_FLOAT_EQ(nav.baro_setting_HG, 0.0f);
    EXPECT_EQ(mnw.cursor_type, 2);
    // a setting out of range from elsewhere is held in as soon as a knob is looked at
    nav.baro_setting_HG = 99.0f;
    // The mouse is far off the knob, so the limit has to act in a plain drawing pass without any
    // hit.
    mnw.mx = mnw.my = -10000;
    draw(95, update_altitude);
    EXPECT_FLOAT_EQ(nav.baro_setting_HG, 35.0f);
}

// At 90 with v at 5, each unit of ax turns the card back 18 degrees: 1 gives 72 and -0.5 gives 99.
// The sign is the same at 270, where 1 gives 252. At 45 with v at 0.5 the error is down to a
// quarter, 4.5. At 0 and 180, or at rest, there is none, even with ax at 2.
TEST_F(Flight, TheCompassHasItsAccelerationErrorOnlyWhenMovingAndOffNorthSouth)
{
    const struct {
        float psi, v, ax, card;
    } cases[] = {
        {90, 0, 2, 90},  {90, 5, 1, 72}, {90, 5, -0.5f, 99}, {0, 5, 2, 0},
        {180, 5, 2, 180}, {270, 5, 1, 252}, {45, 0.5f, 1, 45 - 4.5f},
    };
    for (const auto& c : cases) {
        // Each case starts from a reset card rather than from where the previous case left it.
        FI_reset();
        flt_struct& f = flt[0];
        f.psi = f.psi_act_mag = c.psi;
        f.V_msc = c.v;
        f.ax = c.ax;
        // Each 0.05 s step closes 5 % of the gap, so after 400 steps nothing measurable of the lag
        // is left.
        act(106, update_compass, 400, 0.05f);
        // Wraps the difference into -180 to 180, so a card at 359.995 against a wanted 0 counts as
        // -0.005 and not as nearly a full turn.
        EXPECT_NEAR(fmodf(compass_card() - c.card + 540.0f, 360.0f) - 180.0f, 0.0f, 0.01f) << c.psi << " " << c.v << " " << c.ax;
    }
}

TEST_F(Flight, TheCompassCardTurnsTheShortWayAndSurvivesThePoles)
{
    flt_struct& f = flt[0];
    f.psi = f.psi_act_mag = 350;
    act(106, update_compass, 400, 0.05f);
    EXPECT_NEAR(compass_card(), 350.0f, 0.01f);
    f.psi = f.psi_act_mag = 10;
    act(106, update_compass, 1, 0.05f);
    // From 350 to 10 is +20 through north, and 5 % of that is 1. The long way would have gone down
    // by 17 degrees instead.
    EXPECT_NEAR(compass_card(), 351.0f, 0.01f) << "20 degrees the short way, 5 % of it";
    act(106, update_compass, 30, 0.05f);
    const float c = compass_card();
    // After 30 more steps about 4 degrees remain, which puts the card near 6. The test accepts
    // either side of north but not a card that went round through south.
    EXPECT_TRUE(c > 355.0f || c < 10.0f) << c;

    f.phi = 20;
    // Just a finite angle is asked for, not a particular one. No reset runs between the latitudes,
    // so the card of one carries over into the next.
    for (const double lat : {-90.0, 90.0, (double)NAN}) {
        f.dob_lat = lat;
        act(106, update_compass, 10, 0.05f);
        EXPECT_TRUE(std::isfinite(compass_card())) << lat;
    }
    // lit only with bus power; drawn at (9, 3) on type 108
    ins_type = 108;
    PAN_listen();
    update_compass();
    ASSERT_EQ(standin_calls.size(), 1u);
    EXPECT_EQ(standin_calls[0].arg[0], 9);
    EXPECT_EQ(standin_calls[0].arg[1], 3);
    EXPECT_EQ(standin_calls[0].arg[5], 1);
    set.battery = 0;
    // The hook is still listening, so the first record is dropped to make index 0 the call made
    // without battery.
    standin_calls.clear();
    update_compass();
    EXPECT_EQ(standin_calls.at(0).arg[5], 0);
}

TEST_F(Flight, TheHorizonCardMovesWithPitchAndBank)
{
    flt_struct& f = flt[0];
    // The two gyros get different values, so a card that read the electric one would show no pitch
    // and the opposite bank.
    f.phi_ind[0] = 30, f.the_ind[0] = 10;   // vacuum
    f.phi_ind[1] = -20, f.the_ind[1] = 0;   // electric
    const std::vector<overlay_rec> v = draw(520, update_art_horiz);
    const overlay_rec* card = INS_find(v, 1, 0);
    ASSERT_NE(card, nullptr);
    // 10 degrees of pitch are 40 pixels, shifted along the banked axis: 40 * sin 30 = 20 across
    // and -40 * cos 30 = -34.6 down.
    EXPECT_NEAR(card->x, 10 * 4 * 0.5f, 0.01f);
    EXPECT_NEAR(card->y, -10 * 4 * cosf(30 * 0.0174533f), 0.01f);
    EXPECT_NEAR(card->ang, -30, 1e-3);
    const overlay_rec* bank = INS_find(v, 3, 0);
    ASSERT_NE(bank, nullptr);
    EXPECT_NEAR(bank->ang, -30, 1e-3);
    const overlay_rec* bezel = INS_find(v, 4, 0);
    ASSERT_NE(bezel, nullptr);
    EXPECT_FALSE(bezel->rotated);
}

TEST_F(Flight, HorizonTypesReadTheirGyroFlagAndKnob)
{
    const struct {
        // `gyro` is the index into phi_ind, 0 or 1; `flag` tells whether frame 5 is drawn; `knob`
        // is the number of update_rhe calls expected.
        int type, gyro, flag, knob;
    } cases[] = {
        {520, 0, 0, 0}, {90, 0, 1, 1}, {521, 0, 1, 0}, {460, 0, 1, 1}, {522, 1, 1, 0},
        {448, 1, 0, 1}, {523, 1, 0, 0}, {524, 1, 0, 1}, {91, 1, 0, 0},  {92, 1, 0, 0}, {93, 1, 0, 0},
    };
    flt_struct& f = flt[0];
    f.phi_ind[0] = 11, f.phi_ind[1] = 22;
    for (const auto& c : cases) {
        f.gyro_force[0] = f.gyro_force[1] = 0.1f;   // both spun down
        FI_reset();
        // The flag swings with a lag, so ten seconds of acting calls let it settle before the draw
        // looks at it.
        act(c.type, update_art_horiz, 200, 0.05f);
        const std::vector<overlay_rec> v = draw(c.type, update_art_horiz);
        const overlay_rec* card = INS_find(v, 1, 0);
        ASSERT_NE(card, nullptr) << c.type;
        EXPECT_NEAR(card->ang, c.gyro ? -22 : -11, 1e-3) << c.type;
        const overlay_rec* flag = INS_find(v, 2, 5);
        EXPECT_EQ(flag != nullptr, c.flag == 1) << c.type;
        if (flag) {
            EXPECT_NEAR(flag->ang, 45, 0.01f) << c.type;
            EXPECT_NEAR(flag->y, -63.0f / 2, 1e-3) << "half the window down";
        }
        const std::vector<call_rec> knobs = calls_of(c.type, update_art_horiz, "update_rhe");
        ASSERT_EQ(knobs.size(), (size_t)c.knob) << c.type;
        if (c.knob) {
            EXPECT_EQ(knobs[0].arg[2], 517);
            // Type 524 has its knob at (63, -66.15), further out than the (50.4, -50.4) shared by
            // the other types with a knob.
            EXPECT_NEAR(knobs[0].arg[0], c.type == 524 ? 63 : 0.8 * 63, 1e-3);
            EXPECT_NEAR(knobs[0].arg[1], c.type == 524 ? -1.05 * 63 : -0.8 * 63, 1e-3);
        }
    }
    // a spun-up gyro swings its flag away; a force that is not a number does not
    f.gyro_force[0] = 1.0f;
    act(90, update_art_horiz, 200, 0.05f);
    // The vector is a temporary that lives until the end of this statement, so the found record is
    // read here and its pointer is not kept.
    EXPECT_NEAR(INS_find(draw(90, update_art_horiz), 2, 5)->ang, -45, 0.01f);
    // Starting from the swung-away -45, the flag must come back to 45, so NAN has to count as a
    // gyro that is not running.
    f.gyro_force[0] = NAN;
    act(90, update_art_horiz, 200, 0.05f);
    EXPECT_NEAR(INS_find(draw(90, update_art_horiz), 2, 5)->ang, 45, 0.01f);
}

TEST_F(Flight, ADoubleCueDirectorSwitchedOffParksItsBars)
{
    veh[0].has_DC_fd = 1;
    nav.mode_fdir = 0;
    act(90, update_art_horiz, 400, 0.05f);
    const std::vector<overlay_rec> v = draw(90, update_art_horiz);
    const overlay_rec* vbar = INS_find(v, 2, 3);
    const overlay_rec* hbar = INS_find(v, 2, 4);
    ASSERT_TRUE(vbar && hbar);
    // Parked means 30 degrees off at 4 pixels per degree, -120 on both axes. The bars travel there
    // with a lag, hence the acting calls before the draw.
    EXPECT_NEAR(vbar->x, -30 * 4, 0.01f);
    EXPECT_NEAR(hbar->y, -30 * 4, 0.01f);
    // switched on with a heading mode: the bank bar leads the bank, held to 45
    nav.mode_fdir = 1;
    nav.mode_hdng = 2;
    nav.mode_alt_ = 9;
    nav.mode_vnav = 9;
    nav.fd_roll = 80;
    // No reset here: the bars start from their parked places and need time to cross. The commanded
    // 80 against a bank of 0 is cut to 45, giving 180 pixels.
    act(90, update_art_horiz, 800, 0.05f);
    const std::vector<overlay_rec> w = draw(90, update_art_horiz);
    EXPECT_NEAR(INS_find(w, 2, 3)->x, 45 * 4, 0.01f);
    EXPECT_NEAR(INS_find(w, 2, 4)->y, 0, 0.01f);
    EXPECT_EQ(INS_find(w, 2, 0) != nullptr, true) << "the symbol of a double-cue aircraft";
}

TEST_F(Flight, TheDeviationHorizonFollowsTheSelectedReceiver)
{
    // selector, the receiver it names; ADF 1 (receiver 2) holds a deviation of its own
    // a selector outside 0-2 (a plug-in's, a peer's) is NAV 1
    for (const auto& [sel, w] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 4}, std::pair{3, 0}, std::pair{-1, 0}}) {
        for (int r = 0; r < 6; r++) nav.hdef_dot[r] = -2.0f, nav.type[r] = 3;
        // The chosen receiver alone holds +1 dot and the other five -2, so reading a wrong one
        // moves the bar to -25.2 instead of 63 / 5 = 12.6.
        nav.hdef_dot[w] = 1.0f;
        nav.HSIsel = sel;
        const std::vector<overlay_rec> v = draw(484, update_art_horiz);
        const overlay_rec* bar = INS_find(v, 2, 3);
        ASSERT_TRUE(bar) << "selector " << sel;
        EXPECT_NEAR(bar->x, 63.0f / 5.0f, 0.01f) << "selector " << sel;
    }
    nav.HSIsel = 0;
}

TEST_F(Flight, AGlassHorizonIsBlankWithoutAvionicsAndFlagsAFailedGyro)
{
    set.avionics = 0;
    ins_type = 91;
    GLR_start();
    update_art_horiz();
    EXPECT_TRUE(GLR_stop().empty()) << "not even the bezel";
    set.avionics = 1;
    set.battery = 0;
    GLR_start();
    update_art_horiz();
    EXPECT_TRUE(GLR_stop().empty()) << "no bus";
    set.battery = 1;
    flt[0].fail_stat[2] = 6;
    const std::vector<overlay_rec> v = draw(91, update_art_horiz);
    // With fail_stat[2] at 6 the flag is the sole overlay; card, scale and bezel all go.
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].layer, 2);
    EXPECT_EQ(v[0].frame, 5);
    // Cleared first, so that the blank screen below comes from fail_stat[7] alone. ins_type is
    // still 91 from the draw above.
    flt[0].fail_stat[2] = 0;
    flt[0].fail_stat[7] = 6;
    GLR_start();
    update_art_horiz();
    EXPECT_TRUE(GLR_stop().empty());
}

TEST_F(Flight, TheSlipBallHangsOnItsArcAndTheTurnNeedlesTurn)
{
    flt_struct& f = flt[0];
    f.slip_ind_deg = 10;
    f.TR_hdng_ind_deg = 12;
    f.TR_roll_ind_deg = -15;
    // The ball hangs on an arc of radius 200 whose lowest point is the origin. Ten degrees of slip
    // put it 34.7 to the left and 3.0 up.
    const float bx = -200 * sinf(10 * 0.0174533f), by = 200 - 200 * cosf(10 * 0.0174533f);
    std::vector<overlay_rec> v = draw(103, update_slip);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NEAR(v[0].x, bx, 0.01f);
    EXPECT_NEAR(v[0].y, by, 0.01f);
    v = draw(102, update_needle);
    ASSERT_EQ(v.size(), 2u);
    // Type 102 hangs the same arc 25 pixels lower.
    EXPECT_NEAR(v[0].y, by - 25, 0.01f);
    EXPECT_EQ(v[0].frame, 1);
    EXPECT_NEAR(v[1].ang, 12, 1e-3);
    v = draw(101, update_turn);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_NEAR(v[1].ang, 75, 1e-3);
    EXPECT_EQ(v[2].layer, 3);
}

TEST_F(Flight, TheHeadingCardAndBugTurnAgainstTheGyro)
{
    flt[0].psi_ind_mag[0] = 30;
    nav.hdg_hold_mag = 100;
    const std::vector<overlay_rec> v = draw(109, update_DG);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_NEAR(v[0].ang, -30, 1e-3);
    // The bug is drawn relative to the turned card: 100 - 30 = 70.
    EXPECT_NEAR(v[1].ang, 70, 1e-3);
    const std::vector<call_rec> knobs = calls_of(109, update_DG, "update_rhe");
    ASSERT_EQ(knobs.size(), 2u);
    EXPECT_EQ(knobs[0].arg[2], 478);
    EXPECT_EQ(knobs[1].arg[2], 519);
    EXPECT_EQ(calls_of(479, update_DG, "update_rhe").size(), 1u);
    EXPECT_EQ(calls_of(528, update_DG, "update_rhe").size(), 0u);
    EXPECT_EQ(draw(528, update_DG).size(), 2u);
}

// Two runs of ten frames differ just in how often the panel is rendered per frame. If rendering
// advanced a lag, the run with three renders would get further than the other, and the final
// comparisons would fail.
TEST_F(Flight, LagsStepOncePerFrameWhateverTheDomeRenders)
{
    veh_struct& v = veh[0];
    v.ins_type[0] = 106;
    v.ins_type[1] = 90;
    v.has_DC_fd = 1;
    for (int k = 0; k < VEH_PANEL_SLOTS; k++) v.ins_x[k] = v.ins_y[k] = 0;
    flt[0].psi = flt[0].psi_act_mag = 90;
    flt[0].gyro_force[0] = 1;
    // SetUp sized the art of SLOT, but the horizon here sits in slot 1 and needs sizes of its own.
    // Layer 2 again gets the six-frame strip.
    for (int L = 1; L <= 4; L++) PAN_tex_size(PAN_layer_tex(L, 1), L == 2 ? 384 : 128, L == 2 ? 64 : 128, L == 2 ? 512 : 128, 128);
    float card[2];
    float bar[2];
    for (int renders : {1, 3}) {
        FI_reset();
        for (int frame = 0; frame < 10; frame++) {
            pan_acting = 1;
            PANEL_update_per_frame();
            for (int r = 0; r < renders; r++) APPLICATION_update_panel();
        }
        PAN_drawing_mode();
        // Integer division turns 1 render into index 0 and 3 renders into index 1.
        card[renders / 3] = compass_card();
        const std::vector<overlay_rec> d = draw(90, update_art_horiz, 1);
        ASSERT_NE(INS_find(d, 2, 3), nullptr);
        bar[renders / 3] = INS_find(d, 2, 3)->x;
    }
    EXPECT_FLOAT_EQ(card[0], card[1]);
    // Proves that the card moved at all; two cards stuck at zero would also be equal.
    EXPECT_GT(card[0], 1.0f);
    EXPECT_FLOAT_EQ(bar[0], bar[1]);
}

TEST_F(Flight, TheBallTypesDrawASphereInTheirOwnViewAndReturnToTheFlatPanel)
{
    // The actual bank is -30 while the indicated one stays 0, so the bank scale's expected 0 shows
    // that the ball follows the gyro's indication.
    flt[0].phi = -30;
    flt[0].psi_ind_mag[1] = 45;
    for (const int type : {532, 477}) {
        ins_type = type;
        o_tex[0] = -1;
        GLR_start();
        update_art_horiz();
        const std::vector<std::string> calls = GLR_stop();
        EXPECT_EQ(PAN_count(calls, "viewport"), 2) << type << ": the ball's view, then the panel's";
        // 0x0008 is GL_QUAD_STRIP, one strip per band, and nine bands of 20 degrees cover the 180
        // from pole to pole.
        EXPECT_EQ(PAN_count(calls, "begin 0008"), 9) << type << ": nine bands of 20 degrees";
        const std::vector<overlay_rec> v = INS_overlays(calls, SLOT);
        const overlay_rec* bank = INS_find(v, 3, 0);
        ASSERT_NE(bank, nullptr) << type;
        EXPECT_NEAR(bank->ang, 0, 1e-3) << "the electric gyro's bank";
        EXPECT_NE(INS_find(v, 4, 0), nullptr) << type;
        EXPECT_EQ(INS_find(v, 1, 0), nullptr) << type << ": no flat card";
        EXPECT_EQ(PAN_count(calls, "bind 180"), type == 477 ? 1 : 0) << "the globe's aircraft symbol";
    }
    // nothing is drawn in the acting pass
    pan_acting = 1;
    GLR_start();
    update_art_horiz();
    EXPECT_TRUE(GLR_stop().empty());
}

TEST_F(Flight, TheGlassVerticalSpeedRunsItsBugOnATrack)
{
    // These tables are shared and indexed by instrument type, and TearDown does not restore them,
    // so entry 172 is kept and written back at the end.
    const float kept[4] = {cus_dat_1[172], cus_dat_2[172], cus_dat_3[172], cus_dat_4[172]};
    cus_dat_1[172] = 20, cus_dat_2[172] = 0, cus_dat_3[172] = 40, cus_dat_4[172] = 0;
    flt[0].vvi_ind_fpm = 1000;
    nav.vvi_hold_fpm = 1000;
    std::vector<overlay_rec> v = draw(172, update_VVI);
    const overlay_rec* needle = INS_find(v, 2, 0);
    const overlay_rec* bug = INS_find(v, 2, 1);
    ASSERT_TRUE(needle && bug);
    EXPECT_NEAR(needle->ang, 45 - 90, 1e-3);
    EXPECT_NEAR(needle->x, 20, 1e-3);
    EXPECT_NEAR(bug->x, 40, 1e-3);
    // The needle's line is followed from its pivot at x 20 to the track at x 40. At 45 degrees
    // that gives (20 - 40) * 1 = -20.
    EXPECT_NEAR(bug->y, (20 - 40) * tanf(45 * 0.0174533f), 1e-2) << "on the straight track";
    EXPECT_NEAR(bug->ang, 0, 1e-6) << "unrotated (but unsnapped) on a track";
    // both points together: the bug turns about the pivot
    cus_dat_3[172] = 20;
    v = draw(172, update_VVI);
    EXPECT_NEAR(INS_find(v, 2, 1)->ang, 45 - 90, 1e-3);
    cus_dat_1[172] = kept[0], cus_dat_2[172] = kept[1], cus_dat_3[172] = kept[2], cus_dat_4[172] = kept[3];
}
