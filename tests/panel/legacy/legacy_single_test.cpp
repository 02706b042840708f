// The legacy single-value gauges slot by slot: a scripted mouse through the acting pass,
// what the drawing passes hand the part and tape routines heard through linker wraps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "panel/gauges/fuel_cabin_gauges.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "shell/constants.h"
#include "shell/HL_TYPES.h"
#include "tests/panel/gauges/call_wraps.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/legacy/drawn_calls.h"
#include "tests/panel/legacy/legacy_slot.h"

// The altimeter the cabin dial hands on, heard and not drawn: it is drawn and tested as its own.
PAN_WRAPPED(void, altitude, "_Z19OLD_update_altitudev", ())
void wrap_altitude() { PAN_report_call("OLD_update_altitude", {}); }

namespace {

// Where every slot is placed on the panel. Mouse offsets in the tests are relative to this point,
// so dx = 5 at size 1 puts the mouse at x = 305.
constexpr float X0 = 300.0f, Y0 = 200.0f;
constexpr float INF = std::numeric_limits<float>::infinity();

std::vector<pan_call_struct> heard_calls;
std::vector<float> h_at_altimeter;   // h_ind_ft as the altimeter saw it
// The altitude has to be sampled during the call: the cabin dial restores h_ind_ft before it
// returns, so a test reading it afterwards would find the flight value again.
void hear(const pan_call_struct& c)
{
    heard_calls.push_back(c);
    if (std::string(c.fn) == "OLD_update_altitude") h_at_altimeter.push_back(flt[0].h_ind_ft);
}

// The starting value matches no expected tape reading, so a pass that fails to reach the tape
// routine shows up as a mismatch instead of passing on a stale number.
float tape_input = -999.0f;   // the angle-of-attack tape's value at its last call

}  // namespace

// The asm labels tie these functions to the names the linker's wrap option uses. The mangled
// suffix spells out the parameter types (two ints, seven floats, int, float, three ints), so a
// change to the routine's signature must be carried into both labels.
void real_clear_tape(int, int, float, float, float, float, float, float, float, int, float, int, int, int) __asm__(
    "__real__Z19OLD_plot_clear_tapeiifffffffifiii");
void wrap_clear_tape(int dc, int pc, float xn, float xt, float yc, float dy, float dx, float input, float step, int mod,
                     float ppu, int dir, int cc, int font) __asm__("__wrap__Z19OLD_plot_clear_tapeiifffffffifiii");
void wrap_clear_tape(int dc, int pc, float xn, float xt, float yc, float dy, float dx, float input, float step, int mod,
                     float ppu, int dir, int cc, int font)
{
    // Only the input is noted; every argument then goes on unchanged, so the tape is still drawn
    // as it would be without the wrap.
    tape_input = input;
    real_clear_tape(dc, pc, xn, xt, yc, dy, dx, input, step, mod, ppu, dir, cc, font);
}

namespace {

// Tests alternate act() and draw(). Each leaves pan_acting at 1, the buttons up and the mouse far
// off the panel, so one pass's press can't leak into the next.
class Single : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        flt[0] = flt_struct{};
        veh[0].num_engines = 1;
        set.battery = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        // Several expected values rest on these two: with a step of 0.05 a rocket fired at time
        // 100 times out at 100.1, and a held knob moves by its rate times 0.05.
        mnw.totl_time = 100.0f;
        mnw.prd_FM = 0.05f;
        heard_calls.clear();
        h_at_altimeter.clear();
        pan_standin_hook = hear;
        drawn_calls.clear();
        drawn_listening = true;
    }
    void TearDown() override
    {
        // Listening and the hook are switched off before the base teardown, so nothing it calls
        // lands in the records.
        drawn_listening = false;
        pan_standin_hook = nullptr;
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
    // The gauges that share an update function are told apart by ins_type, so it is set before the
    // call. A type outside these branches calls nothing, so a new gauge needs its own branch here.
    static void call(int type)
    {
        ins_type = type;
        if (type == 89 || type == 378 || type == 437) OLD_update_AOA();
        else if (type >= 380 && type <= 385) OLD_update_rocket(0, -1, 2.0f * mnw.prd_FM);
        else if (type >= 418 && type <= 421) OLD_update_cabin_press();
        else if (type == 449) OLD_update_water_quan();
        else if (type == 476) OLD_update_but_knots_mach(0);
    }
    // one acting pass with the mouse at (dx, dy) of the slot: clicked, or held past the
    // drag delay; `away` puts it off the panel, button up
    static void act(int type, float dx, float dy, bool held = false, bool away = false, float size = 1.0f)
    {
        LEGACY_slot_at(9, type, X0, Y0);
        ins_size = size;
        pan_acting = 1;
        pan_mouse = 1;
        pan_dt = mnw.prd_FM;
        pan_frame++;
        // Offsets are given in unscaled slot units and multiplied by the size, so the same dx
        // points at the same spot of a gauge drawn at any size.
        mnw.mx = away ? -10000.0f : X0 + dx * size;
        mnw.my = away ? -10000.0f : Y0 + dy * size;
        // A click and a hold exclude each other: both keep now_dragging up, but a hold clears
        // mouse_clicked and sets delay_dragging, so a knob takes its repeat path instead of its
        // single step.
        mnw.mouse_clicked = away || held ? 0 : 1;
        mnw.now_dragging = away ? 0 : 1;
        mnw.delay_dragging = held ? 1 : 0;
        drawn_calls.clear();
        call(type);
        // the cabin flight gauges are the altimeter's and the VVI's, whose passes are theirs
        if (type != 420 && type != 421)
            for (const drawn_rec& r : drawn_calls) ADD_FAILURE() << "the acting pass drew a " << r.fn;
        mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
        mnw.mx = mnw.my = -10000.0f;
        pan_mouse = 0;
        pan_dt = 0;
    }
    // a drawing pass of the slot, the mouse held at (dx, dy) and clicked as the acting
    // pass saw it: what it handed the routines
    static std::vector<drawn_rec> draw(int type, float size = 1.0f, float dx = -10000.0f, float dy = 0.0f)
    {
        LEGACY_slot_at(9, type, X0, Y0);
        ins_size = size;
        PAN_drawing_mode();
        mnw.mx = X0 + dx * size;
        mnw.my = Y0 + dy * size;
        // The default dx of -10000 stands for no mouse. Any dx above -1000 raises all three button
        // flags at once, so a drawing pass that wrongly reacts to clicks, drags or holds would be
        // caught.
        mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = dx > -1000.0f ? 1 : 0;
        drawn_calls.clear();
        heard_calls.clear();
        call(type);
        mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
        mnw.mx = mnw.my = -10000.0f;
        pan_acting = 1;
        pan_mouse = 0;
        // Returned by value, so a test can keep one pass's records and compare them with a later
        // pass, although drawn_calls is cleared each time.
        return drawn_calls;
    }
    // Keeps the argument lists of the calls to one routine, in the order they were made; the tests
    // index into them by argument position.
    static std::vector<std::vector<double>> only(const std::vector<drawn_rec>& d, const char* fn)
    {
        std::vector<std::vector<double>> out;
        for (const drawn_rec& r : d)
            if (r.fn == fn) out.push_back(r.arg);
        return out;
    }
};

TEST_F(Single, AngleOfAttackGaugesFadeAtStandstillAndTheDialStopsAtThirtyDegrees)
{
    // The expected dial angles follow 90 - 6 * alpha with alpha stopped at 30 either way: 10 gives
    // 30, while 40 stops at -90. At v = 0.5 the dial shows a quarter of alpha (2.5, so 75) and the
    // tape an eighth (1.25). The tape has no such stop and passes 40 through.
    struct aoa_case {
        float alpha, v;
        float needle, tape;   // dial angle, tape value
    } cases[] = {
        {10, 0, 90, 0},   {10, 100, 30, 10},     {10, 0.5f, 75, 1.25f}, {40, 100, -90, 40},
        {-40, 100, 270, -40}, {30, 100, -90, 30}, {-30, 100, 270, -30},
    };
    for (const aoa_case& c : cases) {
        flt[0].alpha = c.alpha;
        flt[0].V_msc = c.v;
        const auto needles = only(draw(378), "needle");
        ASSERT_EQ(needles.size(), 1u);
        EXPECT_FLOAT_EQ((float)needles[0][2], c.needle) << c.alpha << " " << c.v;
        EXPECT_EQ(needles[0][3], 35);
        // Reset for each case, so the previous case's reading can't stand in for a tape call that
        // didn't happen.
        tape_input = -999.0f;
        draw(89);
        EXPECT_FLOAT_EQ(tape_input, c.tape) << c.alpha << " " << c.v;
    }
}

TEST_F(Single, TheApproachCueShowsUpToTwiceTheStallSpeedAndItsBandsOverlap)
{
    veh[0].Vso_kts = 60.0f;
    veh[0].stall_warn_aoa = 15.0f;   // optimum 9
    flt[0].V_msc = 50.0f;
    // With a stall speed of 60 the cue shows from 12 to 120 knots, both ends included, a fifth to
    // twice that speed. State 0 is the high-alpha cue, 1 the middle, 2 the low-alpha one. At 10.5
    // and 7.5, which are 1.5 either side of the optimum, two cues light together.
    struct cue_case {
        float ias, alpha;
        std::vector<int> states;
    } cases[] = {
        {120, 9, {1}}, {120.01f, 9, {}}, {12, 9, {1}}, {11.99f, 9, {}}, {80, 10.5f, {0, 1}},
        {80, 7.5f, {1, 2}}, {80, 12, {0}}, {80, 6, {2}}, {80, 10, {1}},
    };
    for (const cue_case& c : cases) {
        flt[0].v_ind_kts = c.ias;
        flt[0].alpha = c.alpha;
        std::vector<int> got;
        for (const auto& h : only(draw(437, 2.0f), "handle")) {
            got.push_back((int)h[2]);
            // Offsets for a slot drawn at size 2: the high-alpha cue sits above the centre, the
            // low-alpha cue equally far below.
            const float y = h[2] == 0 ? 38.0f : h[2] == 1 ? 0.0f : -38.0f;
            EXPECT_FLOAT_EQ((float)h[1], y) << "state " << h[2];
            EXPECT_EQ(h[0], 0.0);
        }
        EXPECT_EQ(got, c.states) << c.ias << " kt, " << c.alpha << " deg";
    }
    // Alpha is exactly at the optimum here, yet at standstill it fades to zero, far below 9, so
    // the low-alpha cue lights alone.
    flt[0].V_msc = 0.0f;   // reads zero: the fast cue
    flt[0].alpha = 9.0f;
    flt[0].v_ind_kts = 80.0f;
    const auto fast = only(draw(437), "handle");
    ASSERT_EQ(fast.size(), 1u);
    EXPECT_EQ(fast[0][2], 2.0);
}

TEST_F(Single, TheWaterColumnLightsANinthOfTheCapacityALamp)
{
    veh[0].m_jettison = 100.0f;
    // The lamp count is load / capacity * 9 rounded to nearest: 5.5 of 100 gives 0.495 and no
    // lamp, 5.6 gives 0.504 and one, 150 gives 13.5 and fourteen. Overfilling runs past nine
    // lamps, an infinite load stops at 99, and zero capacity, a negative load or no battery lights
    // none.
    struct water_case {
        float cap, load;
        int lamps;
        bool power;
    } cases[] = {
        {100, 5.5f, 0, true}, {100, 5.6f, 1, true}, {100, 100, 9, true}, {100, 150, 14, true},
        {0, 50, 0, true},     {100, 100, 0, false}, {100, INF, 99, true}, {100, -20, 0, true},
    };
    for (const water_case& c : cases) {
        veh[0].m_jettison = c.cap;
        flt[0].m_jettison = c.load;
        set.battery = c.power;
        const auto lamps = only(draw(449, 2.0f), "handle");
        EXPECT_EQ((int)lamps.size(), c.lamps) << c.load << " of " << c.cap;
        for (size_t k = 0; k < lamps.size(); k++) {
            // Lamps climb from the bottom in steps of 7.5, doubled by the size: the first is at
            // -60 and the ninth at 60.
            EXPECT_FLOAT_EQ((float)lamps[k][1], (-30.0f + 7.5f * (float)k) * 2.0f);
            EXPECT_EQ(lamps[k][2], 1.0);
        }
        EXPECT_EQ(ins_type, 449) << "the slot's type comes back";
    }
}

TEST_F(Single, KnotsMachTwiceGivesTheFirstHoldBack)
{
    con.lcl_a = 295.0f;
    con.lcl_sig = 0.3f;
    nav.km_is_mach = 0;
    nav.asi_hold_kts_mac = 250.0f;
    act(476, 0, 0);
    EXPECT_EQ(nav.km_is_mach, 1);
    // The factor between Mach and the knots held here: the speed of sound in knots times the
    // square root of lcl_sig. With about 1.944 knots to a metre per second it comes to roughly
    // 314, so 250 knots becomes about Mach 0.796.
    const float k = 295.0f * con.msctokts * std::sqrt(0.3f);
    EXPECT_NEAR(nav.asi_hold_kts_mac, 250.0f / k, 1e-5f);
    act(476, 0, 0);
    EXPECT_EQ(nav.km_is_mach, 0);
    EXPECT_FLOAT_EQ(nav.asi_hold_kts_mac, 250.0f);

    act(476, 11, 0);   // outside
    draw(476, 1.0f, 0, 0);   // a drawing pass sees no press
    act(476, 0, 0, false, true);
    EXPECT_EQ(nav.km_is_mach, 0);
    EXPECT_EQ(nav.asi_hold_kts_mac, 250.0f);

    // The factor becomes zero, and dividing the hold by it would give infinity. The press must
    // therefore leave both the mode and the hold alone.
    con.lcl_a = 0.0f;   // no speed of sound: the hold as it was
    act(476, 0, 0);
    EXPECT_EQ(nav.km_is_mach, 0);
    EXPECT_EQ(nav.asi_hold_kts_mac, 250.0f);
    EXPECT_TRUE(std::isfinite(nav.asi_hold_kts_mac));
}

TEST_F(Single, TheCabinRateKnobMovesATenthAClickAcrossItsRange)
{
    set.cabin_vvi_set_fpm = 250.0f;
    act(419, 5, 5);
    EXPECT_FLOAT_EQ(set.cabin_vvi_set_fpm, 250.1f);
    act(419, -5, -5);
    EXPECT_FLOAT_EQ(set.cabin_vvi_set_fpm, 250.0f);
    act(419, -5, -5);
    EXPECT_FLOAT_EQ(set.cabin_vvi_set_fpm, 250.0f) << "held at its least";
    // Counting up from 250 in tenths, 22499 clicks end one short of 2500. Adding 0.1 in float
    // drifts over that many steps, hence the tolerance of 1; the twenty further clicks make up any
    // such shortfall and run into the upper stop, which is exact.
    for (int i = 0; i < 22499; i++) act(419, 5, 5);
    EXPECT_NEAR(set.cabin_vvi_set_fpm, 2499.9f, 1.0f);
    EXPECT_LT(set.cabin_vvi_set_fpm, 2500.0f);
    for (int i = 0; i < 20; i++) act(419, 5, 5);
    EXPECT_EQ(set.cabin_vvi_set_fpm, 2500.0f);
    // A hold moves the knob by rate times time step: 2.5 * 0.05 takes 0.125 off, leaving 2499.875.
    act(419, -5, -5, true);   // held past the delay
    EXPECT_FLOAT_EQ(set.cabin_vvi_set_fpm, 2500.0f - 2.5f * mnw.prd_FM);
    draw(419, 1.0f, 5, 5);
    EXPECT_FLOAT_EQ(set.cabin_vvi_set_fpm, 2500.0f - 2.5f * mnw.prd_FM) << "a drawing pass moves nothing";

    // The needle sweeps 270 degrees over 2250 fpm, or 0.12 degrees per fpm, with 1375 at the
    // middle of the range.
    struct needle_case {
        float fpm, deg;
    } cases[] = {{250, -135}, {2500, 135}, {1375, 0}};
    for (const needle_case& c : cases) {
        set.cabin_vvi_set_fpm = c.fpm;
        const auto n = only(draw(419), "needle");
        ASSERT_EQ(n.size(), 1u);
        EXPECT_NEAR(n[0][2], c.deg, 1e-3) << c.fpm;
        EXPECT_EQ(n[0][3], 52);
    }
}

TEST_F(Single, TheCabinAltitudeKnobStepsTenFeetAndItsReadoutsShowHundreds)
{
    veh[0].max_press_diff = 55158.0f;
    // Five feet below the upper stop, so the first ten-foot click ends at 12500 rather than 12505.
    // The next click down shows the full step.
    set.cabin_alt_set_ft = 12495.0f;
    set.max_allowable_alt_ft = 30000.0f;
    act(418, 5, -14);   // upper right of the knob at (0, -19)
    EXPECT_EQ(set.cabin_alt_set_ft, 12500.0f);
    act(418, -5, -24);
    EXPECT_EQ(set.cabin_alt_set_ft, 12490.0f);
    act(418, -5, -24, true);
    EXPECT_FLOAT_EQ(set.cabin_alt_set_ft, 12490.0f - 250.0f * mnw.prd_FM);
    // Read after the acting passes, since each of them may move this value; the drawing pass that
    // follows must leave it as it is.
    const float max_alt = set.max_allowable_alt_ft;
    draw(418, 1.0f, 5, -14);
    EXPECT_FLOAT_EQ(set.cabin_alt_set_ft, 12490.0f - 250.0f * mnw.prd_FM);
    EXPECT_EQ(set.max_allowable_alt_ft, max_alt) << "relaxed in the acting pass alone";
    const auto drums = only(draw(418), "drums");
    ASSERT_EQ(drums.size(), 2u);
    // The drum gets the unrounded setting over a hundred, here 12477.5 * 0.01, about 124.775. The
    // comparison is exact, so the gauge has to form the same float product.
    EXPECT_EQ(drums[0], (std::vector<double>{-15, 19, set.cabin_alt_set_ft * 0.01f, 3}));
    EXPECT_EQ(drums[1], (std::vector<double>{-15, 1, set.max_allowable_alt_ft * 0.01f, 3}));
}

TEST_F(Single, TheHighestFlightAltitudeSettlesWhereTheCurrentPanelsSelectorDoes)
{
    env.planet = 0;
    CON_set_planet(0);
    veh[0].max_press_diff = 55158.0f;
    set.cabin_alt_set_ft = 8000.0f;
    set.max_allowable_alt_ft = 0.0f;
    // The mouse is kept off the panel so that the cabin setting stays at 8000 while the limit
    // climbs from zero and settles.
    for (int i = 0; i < 4000; i++) act(418, 0, 0, false, true);
    const float legacy = set.max_allowable_alt_ft;
    EXPECT_NEAR(legacy, 40050.0f, 100.0f);
    // Both runs start from zero and take the same number of passes, which is what lets the two
    // results be compared for exact equality.
    set.max_allowable_alt_ft = 0.0f;
    for (int i = 0; i < 4000; i++) {   // the current panel's selector, idle
        LEGACY_slot_at(9, 418, X0, Y0);
        pan_acting = 1;
        update_cabin_press();
    }
    EXPECT_EQ(legacy, set.max_allowable_alt_ft);
}

TEST_F(Single, TheCabinGaugesBorrowTheFlightGaugesFieldsAndGiveThemBack)
{
    // Flight and cabin values are set far apart, so a dial reading the wrong field, or a field not
    // given back, can't go unnoticed.
    flt[0].h_ind_ft = 31000.0f;
    flt[0].vvi_ind_fpm = -1800.0f;
    set.cabin_alt_act_ft = 6500.0f;
    set.cabin_vvi_act_fpm = 400.0f;
    draw(420);
    EXPECT_EQ(h_at_altimeter, std::vector<float>{6500.0f});
    act(420, 0, 0);
    // Two entries, because draw() clears heard_calls but leaves h_at_altimeter growing: one from
    // the drawing pass and one from the acting pass.
    EXPECT_EQ(h_at_altimeter, (std::vector<float>{6500.0f, 6500.0f}));
    EXPECT_EQ(flt[0].h_ind_ft, 31000.0f);
    const auto cabin = only(draw(421), "needle");
    EXPECT_EQ(flt[0].vvi_ind_fpm, -1800.0f);
    // Only the flight rate changes between the two draws, from -1800 to 400, so equal needles mean
    // the dial doesn't follow it. The check for an empty list keeps two passes that drew nothing
    // from counting as a match.
    flt[0].vvi_ind_fpm = 400.0f;
    const auto plain = only(draw(421), "needle");
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(cabin, plain) << "the dial shows the cabin's rate";
}

TEST_F(Single, ARocketButtonFiresWhileHeldAndOnlyFromTheActingPass)
{
    for (int type = 380; type <= 385; type++) {
        // Cleared for each button, so a mode left by the previous one can't be taken for this
        // one's.
        flt[0].rocket_mode = 0;
        flt[0].rocket_timeout = 0.0f;
        draw(type, 1.0f, 0, 0);
        EXPECT_EQ(flt[0].rocket_mode, 0) << type;
        act(type, 13, 0, true);
        EXPECT_EQ(flt[0].rocket_mode, 0) << "outside its box";
        // Near the corner of the box: 11 units out still counts as on the button, while 13
        // doesn't. The mode takes the slot's type as its value.
        act(type, 11, -11, true);
        EXPECT_EQ(flt[0].rocket_mode, type);
        EXPECT_FLOAT_EQ(flt[0].rocket_timeout, mnw.totl_time + 2.0f * mnw.prd_FM);
    }
    flt[0].rocket_mode = 0;
    LEGACY_slot_at(9, 380, X0, Y0);
    mnw.mx = X0, mnw.my = Y0, mnw.now_dragging = 1;
    // Aircraft indices outside the table: below zero, at ACF_SLOTS itself and far beyond it. None
    // may set aircraft 0's rocket mode.
    for (int p : {-1, (int)ACF_SLOTS, 1 << 30}) OLD_update_rocket(p, -1, 0.1f);
    mnw.now_dragging = 0;
    EXPECT_EQ(flt[0].rocket_mode, 0);
}

}  // namespace
