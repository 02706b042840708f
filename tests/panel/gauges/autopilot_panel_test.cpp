// The autopilot panel against its tables: mode buttons through the real key handler,
// lamps and annunciators with the lamp test, the selector knobs' steps, limits and
// snapping, the bank ring, and the readouts and drums.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "panel/gauges/autopilot_panel.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/panel/gauges/ap_sub_calls.h"
#include "tests/panel/gauges/instrument_draws.h"
#include "tests/panel/gauges/panel_fixture.h"

namespace {

// Runs the autopilot instruments one type number at a time through update_otto, then looks at the
// targets and modes in nav or at what was drawn. act() is an acting pass with the mouse pressed on
// the slot, idle() one with the mouse away, and draw() records a drawing pass, from which frame()
// picks the lamp's frame. Digits are checked through sub_calls, which grows with each counter call
// and so must be empty before the draw under test. Mouse and pass state are shared globals, which
// the helpers put back after use.
constexpr int SLOT = 9;

class Otto : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        ins_index = SLOT;
        ins_size = 1.0f;
        mnw.win_x = 300.0f;
        mnw.win_y = 200.0f;
        mnw.totl_time = 100.0f;
        mnw.typing_message = 0;
        PAN_tex_size(PAN_layer_tex(1, SLOT), 96, 32, 128, 32);
        PAN_tex_size(PAN_layer_tex(4, SLOT), 256, 192, 256, 192);
        set.avionics = 1;
        set.battery = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        flt[0].fail_stat[44] = 0;
        memset(mnw.key, 0, sizeof mnw.key);
        // Every command needs a character of its own, since a button finds its command by the
        // character bound to it: command 11 gets 'l', command 9 gets 'j'.
        for (int k = 9; k <= 20; k++) mnw.key[k] = (char)('a' + k);   // one character a command
        modes_off();
        nav.auto_test_timeout = 0.0f;
        nav.km_is_mach = 0;
        nav.asi_hold_kts_mac = 200.0f;
        nav.hdg_hold_mag = 90.0f;
        nav.alt_hold_ft_dial = 5000.0f;
        nav.vvi_hold_fpm = 0.0f;
        nav.hdg_roll_mode = 0;
        sub_calls.clear();
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
    static void modes_off()
    {
        // Off is 9 for a mode, not 0; only the back course flag rests at 0.
        nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
        nav.loc_is_back = 0;
    }
    // one acting-pass call of the slot with the mouse at (dx, dy) of the slot: a click,
    // or a press held past the auto-repeat delay
    static void act(int type, float dx, float dy, bool held = false)
    {
        ins_type = type;
        pan_acting = 1;
        pan_mouse = 1;
        pan_dt = mnw.prd_FM;
        mnw.mx = mnw.win_x + dx;
        mnw.my = mnw.win_y + dy;
        mnw.mouse_clicked = held ? 0 : 1;
        mnw.now_dragging = 1;
        // A held press has no click but has passed the delay, so it exercises the repeat and not
        // the single step.
        mnw.delay_dragging = held ? 1 : 0;
        update_otto();
        mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
        mnw.mx = mnw.my = -10000.0f;
        pan_mouse = 0;
        pan_dt = 0;
    }
    // an acting pass with the mouse away and its button up
    static void idle(int type)
    {
        ins_type = type;
        pan_acting = 1;
        pan_dt = mnw.prd_FM;
        update_otto();
        pan_dt = 0;
    }
    static std::vector<std::string> draw(int type)
    {
        ins_type = type;
        PAN_drawing_mode();
        o_tex[0] = -1;
        GLR_start();
        update_otto();
        std::vector<std::string> calls = GLR_stop();
        // Back to acting, the state the other helpers and the tests expect between calls.
        pan_acting = 1;
        pan_mouse = 0;
        return calls;
    }
    // the layer-1 frame drawn, -1 for none
    static int frame(int type)
    {
        const std::vector<overlay_rec> v = INS_overlays(draw(type), SLOT);
        // An instrument may draw overlays on other layers too; only the first one on layer 1
        // counts as the lamp.
        for (const overlay_rec& o : v)
            if (o.layer == 1) return o.frame;
        return -1;
    }
};

TEST_F(Otto, WithoutAvionicsPowerNothingActsOrDraws)
{
    const struct {
        int avionics;
        float volts;
    } cases[] = {{0, 1.0f}, {1, 0.1f}, {1, 0.0f}};
    // Either cause is enough: the avionics switch off with good voltage, or the switch on with 0.1
    // or 0 volts.
    for (const auto& c : cases) {
        set.avionics = c.avionics;
        flt[0].ENGN_bat_volt[0] = c.volts;
        for (int type : {245, 263, 283, 290, 273, 495}) {
            act(type, 4, 4);
            EXPECT_TRUE(draw(type).empty()) << type << " draws nothing unpowered";
        }
        EXPECT_EQ(nav.mode_hdng, 9);
        EXPECT_EQ(nav.loc_is_back, 0);
        EXPECT_EQ(nav.hdg_hold_mag, 90.0f);
        EXPECT_EQ(nav.hdg_roll_mode, 0);
    }
}

TEST_F(Otto, ModeButtonsGoThroughTheKeyHandler)
{
    struct step {
        int type;
        int* mode;
        int before, after;
    };
    // Modes of one axis share one field, so a new mode replaces the old one by overwriting it, and
    // pressing a lit mode returns it to 9. For the first row the click on 245 passes the character
    // of command 11 to the key handler, which sets mode_hdng to 11; the second row clicks again
    // and gets 9.
    const step cases[] = {
        {245, &nav.mode_hdng, 9, 11},  {245, &nav.mode_hdng, 11, 9},    // HDG twice
        {399, &nav.mode_hdng, 11, 12},                                  // winglev replaces HDG
        {254, &nav.mode_alt_, 14, 15},                                  // ALT replaces VVI
        {257, &nav.mode_alt_, 15, 14},  {441, &nav.mode_alt_, 9, 13},
        {266, &nav.mode_alt_, 16, 9},   {269, &nav.mode_alt_, 13, 17},
        {251, &nav.mode_hnav, 9, 18},   {251, &nav.mode_hnav, 19, 9},   // captured HN: off, not armed
        {260, &nav.mode_vnav, 20, 9},   {262, &nav.mode_vnav, 9, 20},
        {242, &nav.mode_thro, 9, 10},   {244, &nav.mode_thro, 10, 9},
        {263, &nav.loc_is_back, 0, 1},  {265, &nav.loc_is_back, 1, 0},  // back course: its own flag
    };
    // The starting mode is written straight into the field, so no row relies on the result of the
    // one before.
    for (const step& s : cases) {
        *s.mode = s.before;
        act(s.type, 5, -5);
        EXPECT_EQ(*s.mode, s.after) << s.type << " from " << s.before;
    }
    nav.mode_hdng = 9;
    act(245, 30, 0);   // outside the button
    EXPECT_EQ(nav.mode_hdng, 9);
}

TEST_F(Otto, AnUnboundCommandDoesNothing)
{
    // A key entry of 0 once passed character 0, which every unbound entry matches: here
    // the all-off command (9) would also drop the altitude mode.
    mnw.key[11] = 0;
    mnw.key[9] = 0;
    nav.mode_alt_ = 15;
    act(245, 0, 0);
    EXPECT_EQ(nav.mode_hdng, 9);
    EXPECT_EQ(nav.mode_alt_, 15);
}

TEST_F(Otto, ADrawingPassTakesNoClick)
{
    ins_type = 245;
    PAN_drawing_mode();
    mnw.mx = mnw.win_x, mnw.my = mnw.win_y;
    mnw.mouse_clicked = mnw.now_dragging = 1;
    // Off the 100 ft grid on purpose: a snap would turn it into 1200.
    nav.alt_hold_ft_dial = 1234.0f;
    update_otto();
    mnw.mouse_clicked = mnw.now_dragging = 0;
    // The second call has the button up, the only condition under which snapping could happen at
    // all.
    update_otto();
    EXPECT_EQ(nav.mode_hdng, 9);
    EXPECT_EQ(nav.alt_hold_ft_dial, 1234.0f) << "snapping is the acting pass's";
}

TEST_F(Otto, LampsAndAnnunciators)
{
    struct lamp {
        int type;
        int* field;
        int value, frame;
    };
    const lamp cases[] = {
        {245, &nav.mode_hdng, 11, 1},  {245, &nav.mode_hdng, 12, 0},  {400, &nav.mode_hdng, 12, 1},
        {254, &nav.mode_alt_, 15, 1},  {258, &nav.mode_alt_, 15, 0},  {243, &nav.mode_thro, 10, 1},
        {251, &nav.mode_hnav, 18, 1},  {252, &nav.mode_hnav, 19, 2},  {261, &nav.mode_vnav, 20, 1},
        {262, &nav.mode_vnav, 21, 2},  {264, &nav.loc_is_back, 1, 1}, {264, &nav.loc_is_back, 0, 0},
        {273, &nav.mode_hdng, 11, 1},  {402, &nav.mode_hdng, 12, 1},  {273, &nav.mode_hdng, 12, 0},
        {276, &nav.mode_alt_, 15, 1},  {277, &nav.mode_alt_, 14, 1},  {444, &nav.mode_alt_, 13, 1},
        {280, &nav.mode_alt_, 16, 1},  {281, &nav.mode_alt_, 17, 1},  {272, &nav.mode_thro, 10, 1},
        {275, &nav.mode_hnav, 18, 0},  {275, &nav.mode_hnav, 19, 1},  // HN and VN light when captured
        {278, &nav.mode_vnav, 20, 0},  {278, &nav.mode_vnav, 21, 1},  {279, &nav.loc_is_back, 1, 1},
    };
    for (const lamp& c : cases) {
        // Clears what the previous row left, so that only the field under test can light the lamp.
        modes_off();
        *c.field = c.value;
        EXPECT_EQ(frame(c.type), c.frame) << c.type << " at " << c.value;
    }
}

TEST_F(Otto, TheLampTestLightsEveryLampButCapturedNavigationShowsCaptured)
{
    // The test lasts while the clock is below this time: 100.1 s here. Adding 0.2 s further down
    // moves the clock past it, and with every mode but navigation off the heading lamp must go
    // dark.
    nav.auto_test_timeout = mnw.totl_time + 0.1f;
    for (int type : {242, 245, 399, 441, 257, 254, 266, 269, 251, 260, 263}) EXPECT_EQ(frame(type), 1) << type;
    for (int type : {272, 273, 402, 444, 277, 276, 280, 281, 275, 278, 279}) EXPECT_EQ(frame(type), 1) << type;
    // Captured navigation has a frame of its own, 2, which must win over the test's frame 1.
    nav.mode_hnav = 19;
    nav.mode_vnav = 21;
    EXPECT_EQ(frame(251), 2);
    EXPECT_EQ(frame(260), 2);
    mnw.totl_time += 0.2f;
    EXPECT_EQ(frame(245), 0) << "the test has run out";
}

TEST_F(Otto, SpeedStopsAtItsEnds)
{
    // One click is worth 0.01 in Mach and 1 in knots: 0.5 becomes 0.51 and 250 becomes 249. The
    // other rows start on a limit, 9.99 Mach, 999 knots or 0, and must stay there.
    const struct {
        int mach;
        float from;
        float dy;   // +: upper half, up; -: lower half, down
        float to;
    } cases[] = {
        {1, 9.99f, 5, 9.99f}, {1, 0.5f, 5, 0.51f}, {0, 999, 5, 999}, {0, 0, -5, 0}, {0, 250, -5, 249},
    };
    for (const auto& c : cases)
        for (int type : {282, 494, 290}) {
            nav.km_is_mach = c.mach;
            nav.asi_hold_kts_mac = c.from;
            // The knob sits at a different place in the readout type: the upward click lands at
            // (31, 5) for 290 and at (3, 5) for the two plain knobs.
            const float kx = type == 290 ? 26.0f : -2.0f;
            act(type, kx + c.dy, c.dy);
            EXPECT_NEAR(nav.asi_hold_kts_mac, c.to, 1e-4) << type << " from " << c.from;
        }
}

TEST_F(Otto, HeadingWrapsAndAltitudeDragsThenSnaps)
{
    // North is reached as 360 when turning up, but a target of 0 is accepted too: down from 0
    // gives 359, then up gives 360, and up again gives 1.
    nav.hdg_hold_mag = 0.0f;
    act(283, -7, -5);
    EXPECT_EQ(nav.hdg_hold_mag, 359.0f);
    act(291, 31, 5);
    EXPECT_EQ(nav.hdg_hold_mag, 360.0f);
    act(291, 31, 5);
    EXPECT_EQ(nav.hdg_hold_mag, 1.0f);

    nav.alt_hold_ft_dial = 5040.0f;
    // Twenty passes of 0.05 s add 100 ft each, 2000 ft in all. The odd 40 ft survive because
    // nothing snaps during the drag; the idle pass then rounds 7040 to 7000.
    for (int k = 0; k < 20; k++) act(284, 3, 5, true);   // one second past the delay
    EXPECT_NEAR(nav.alt_hold_ft_dial, 7040.0f, 0.5f);
    idle(284);
    EXPECT_EQ(nav.alt_hold_ft_dial, 7000.0f);
}

TEST_F(Otto, VerticalSpeedRestsAtItsLimitAndItsDrumsShowTheDescent)
{
    // The first knob takes -9800 to -9900, the second must leave it there.
    nav.vvi_hold_fpm = -9800.0f;
    act(285, -7, -5);
    act(497, -7, -5);
    EXPECT_EQ(nav.vvi_hold_fpm, -9900.0f);
    draw(289);
    ASSERT_EQ(sub_calls.size(), 1u);
    // The drums show tens of feet a minute with the sign as a leading digit: 9900 / 10 = 990, plus
    // 1000 for a descent. A climb of 700 gives just 70.
    EXPECT_EQ(sub_calls[0].value, 1990.0f) << "1 for a descent, then 990";
    EXPECT_EQ(sub_calls[0].digits, 4);
    sub_calls.clear();
    nav.vvi_hold_fpm = 700.0f;
    draw(289);
    EXPECT_EQ(sub_calls[0].value, 70.0f);
}

TEST_F(Otto, DrumsAndReadoutsOfEachTarget)
{
    // Drums get whole units, readouts the target itself: 0.78 Mach goes to the drums as 78 and to
    // the readout as 0.78, heading 359.6 as 360 and as 359.6, altitude 12300 as 123 hundreds and
    // in full. The values last through all rows because drawing passes do not snap them.
    nav.asi_hold_kts_mac = 0.78f;
    nav.km_is_mach = 1;
    nav.hdg_hold_mag = 359.6f;
    nav.alt_hold_ft_dial = 12300.0f;
    nav.vvi_hold_fpm = -500.0f;
    const struct {
        int type;
        const char* fn;
        float x, value;
        int digits, dec;
    } cases[] = {
        {286, "drums", 0, 78, 4, 0},          {287, "drums", 0, 360, 3, 0},      {288, "drums", 0, 123, 3, 0},
        {290, "number", -10, 0.78f, 3, 2},    {291, "number", -10, 359.6f, 3, 0}, {292, "number", -20, 12300, 5, 0},
        {293, "number", -15, -500, 4, 0},
    };
    for (const auto& c : cases) {
        sub_calls.clear();
        draw(c.type);
        ASSERT_EQ(sub_calls.size(), 1u) << c.type;
        EXPECT_EQ(sub_calls[0].fn, c.fn) << c.type;
        EXPECT_EQ(sub_calls[0].x, c.x) << c.type;
        EXPECT_NEAR(sub_calls[0].value, c.value, 1e-4) << c.type;
        EXPECT_EQ(sub_calls[0].digits, c.digits) << c.type;
        EXPECT_EQ(sub_calls[0].dec_or_mask, c.dec) << c.type;
    }
}

TEST_F(Otto, TheMachReadoutOfAHalfReadsLeadZeroPointFiveZero)
{
    nav.km_is_mach = 1;
    nav.asi_hold_kts_mac = 0.5f;
    std::vector<quad_struct> q = PAN_quads(draw(290));
    // Sorted by left edge, so the digits read from left to right whatever order they were drawn
    // in.
    std::sort(q.begin(), q.end(), [](const quad_struct& a, const quad_struct& b) { return a.x1 < b.x1; });
    std::vector<int> cells;
    // Turns the quad's left texture edge back into its cell number. Rounding matters: a product a
    // hair under 5 would be cut to 4.
    for (const quad_struct& c : q) cells.push_back((int)lroundf(c.s1 * (float)NUM_DIM));
    EXPECT_EQ(cells, (std::vector<int>{NUM_lead_zero, NUM_period, 5, 0}));
}

TEST_F(Otto, TheBankRingAndItsInnerKnob)
{
    act(495, 0, 2);   // the inner knob's upper half: the heading, not the ring
    EXPECT_EQ(nav.hdg_hold_mag, 91.0f);
    EXPECT_EQ(nav.hdg_roll_mode, 0);
    // The ring has settings 0 to 6. A click at the upper right raises it by one and at the lower
    // left lowers it by one, and both ends hold: 6 stays 6 and 0 stays 0.
    const struct {
        int from;
        float dx, dy;
        int to;
    } cases[] = {{0, 13, 15, 1}, {5, 13, 15, 6}, {6, 13, 15, 6}, {1, -17, -15, 0}, {0, -17, -15, 0}};
    for (const auto& c : cases) {
        nav.hdg_roll_mode = c.from;
        act(495, c.dx, c.dy);
        EXPECT_EQ(nav.hdg_roll_mode, c.to) << "from " << c.from;
    }
    EXPECT_EQ(nav.hdg_hold_mag, 91.0f) << "the ring leaves the heading";
    nav.hdg_roll_mode = 3;
    EXPECT_EQ(frame(495), 3);
    // Above the range, so it is drawn as the last setting, and a click upward brings the stored
    // value back to 6 as well.
    nav.hdg_roll_mode = 9;   // from a plug-in
    EXPECT_EQ(frame(495), 6);
    act(495, 13, 15);
    EXPECT_EQ(nav.hdg_roll_mode, 6);
}

TEST_F(Otto, TargetsSnapToThePanelsGridWhileTheButtonIsUp)
{
    nav.km_is_mach = 0;
    nav.asi_hold_kts_mac = 180.5f;
    // Two full turns too many: 725.2 - 720 leaves 5.2, which snaps to 5.
    nav.hdg_hold_mag = 725.2f;
    nav.alt_hold_ft_dial = NAN;   // from a plug-in
    nav.vvi_hold_fpm = -1250.0f;
    mnw.now_dragging = 1;
    idle(273);
    EXPECT_EQ(nav.vvi_hold_fpm, -1250.0f) << "no snapping while the button is held";
    mnw.now_dragging = 0;
    // Type 273 is a lamp without a knob, yet all four targets snap: the pass does it whichever
    // instrument is being updated, as 245 does below.
    idle(273);
    EXPECT_EQ(nav.asi_hold_kts_mac, 181.0f);
    EXPECT_EQ(nav.hdg_hold_mag, 5.0f);
    EXPECT_EQ(nav.alt_hold_ft_dial, 0.0f);
    EXPECT_EQ(nav.vvi_hold_fpm, -1300.0f) << "halves away from zero";
    nav.km_is_mach = 1;
    // The grid follows the unit: hundredths in Mach, where the whole knots used above would make
    // this 1.
    nav.asi_hold_kts_mac = 0.784f;
    idle(245);
    EXPECT_NEAR(nav.asi_hold_kts_mac, 0.78f, 1e-6);
}

}  // namespace
