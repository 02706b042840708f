// The legacy radio heads, audio panel and autopilot panel, worked by a scripted mouse
// slot by slot: their knobs, buttons and swaps through the acting pass, their readouts
// and lit parts heard at the font and part routines in the drawing passes, the mode
// buttons through the simulator's own key handler.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/legacy/drawn_calls.h"
#include "tests/panel/legacy/legacy_slot.h"

namespace {

constexpr float X0 = 300.0f, Y0 = 200.0f;

class Heads : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        reset();
    }
    // the radios, modes and targets every case starts from
    static void reset()
    {
        LEGACY_slot_at(9, 215, X0, Y0);
        set.avionics = 1;
        set.battery = 1;
        veh[0].num_engines = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        flt[0].fail_stat[44] = 0;
        OLD_radios_forget();
        for (int r = 0; r < 6; r++) nav.Nfreq[r] = nav.NfreqSTDBY[r] = nav.Cfreq[r] = nav.CfreqSTDBY[r] = 0;
        nav.Nfreq[0] = 11030, nav.NfreqSTDBY[0] = 11250;
        nav.Nfreq[1] = 10800, nav.NfreqSTDBY[1] = 11795;
        nav.Cfreq[0] = 12100, nav.CfreqSTDBY[0] = 13305;
        nav.Cfreq[1] = 11800, nav.CfreqSTDBY[1] = 12000;
        nav.Nfreq[2] = 350, nav.NfreqSTDBY[2] = 275;
        nav.Nfreq[3] = 415, nav.NfreqSTDBY[3] = 999;
        nav.audio_sel = 0;
        nav.marker_vol = 1;
        mnw.totl_time = 100.0f;
        mnw.typing_message = 0;
        memset(mnw.key, 0, sizeof mnw.key);
        for (int k = 9; k <= 20; k++) mnw.key[k] = (char)('a' + k);   // one character a command
        nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
        nav.loc_is_back = 0;
        nav.auto_test_timeout = 0.0f;
        nav.km_is_mach = 0;
        nav.asi_hold_kts_mac = 200.0f;
        nav.hdg_hold_mag = 90.0f;
        nav.alt_hold_ft_dial = 5000.0f;
        nav.vvi_hold_fpm = 0.0f;
        drawn_calls.clear();
        drawn_listening = true;
    }
    void TearDown() override
    {
        drawn_listening = false;
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
    static void call(int type)
    {
        ins_type = type;
        switch (type) {
        case 211: case 212: OLD_update_rad_audiopanel(); return;
        case 215: case 216: OLD_update_navcomadf(0, 1, 0, 0, type - 215); return;
        case 217: case 218: OLD_update_navcomadf(1, 1, 0, 0, type - 217); return;
        case 219: case 220: OLD_update_navcomadf(0, 0, 1, 0, type - 219); return;
        case 223: case 224: OLD_update_navcomadf(0, 1, 1, 0, type - 223); return;
        case 227: case 228: OLD_update_navcomadf(2, 0, 0, 1, type - 227); return;
        case 229: case 230: OLD_update_navcomadf(3, 0, 0, 1, type - 229); return;
        case 231: case 474: OLD_update_navcomadf(0, 1, 1, 1, 1); return;
        default: OLD_update_otto(); return;
        }
    }
    // one acting pass of the slot with the mouse at (dx, dy) of it: a click, or a press
    // held past the auto-repeat delay for `held` seconds' worth of one frame
    static void act(int type, float dx, float dy, bool held = false)
    {
        pan_acting = 1;
        pan_mouse = 1;
        pan_dt = mnw.prd_FM;
        pan_frame++;
        mnw.mx = X0 + dx;
        mnw.my = Y0 + dy;
        mnw.mouse_clicked = held ? 0 : 1;
        mnw.now_dragging = 1;
        mnw.delay_dragging = held ? 1 : 0;
        call(type);
        mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
        mnw.mx = mnw.my = -10000.0f;
        pan_mouse = 0;
        pan_dt = 0;
    }
    // an acting pass with the mouse away and its button up
    static void idle(int type)
    {
        pan_acting = 1;
        pan_dt = mnw.prd_FM;
        pan_frame++;
        call(type);
        pan_dt = 0;
    }
    // a drawing pass of the slot: what it handed the routines
    static std::vector<drawn_rec> draw(int type)
    {
        PAN_drawing_mode();
        drawn_calls.clear();
        call(type);
        pan_acting = 1;
        pan_mouse = 0;
        return drawn_calls;
    }
    static std::vector<drawn_rec> only(const std::vector<drawn_rec>& d, const char* fn)
    {
        std::vector<drawn_rec> out;
        for (const drawn_rec& r : d)
            if (r.fn == fn) out.push_back(r);
        return out;
    }
    // the readouts drawn: value, x, y, font
    static std::vector<std::vector<double>> readouts(int type)
    {
        std::vector<std::vector<double>> out;
        for (const drawn_rec& r : only(draw(type), "number")) out.push_back({r.arg[3], r.arg[1], r.arg[2], r.arg[7]});
        return out;
    }
};

// ---- radio heads ----

TEST_F(Heads, EachHeadShowsItsReadoutsWhereItsFaceHasThem)
{
    struct face_case {
        int type;
        std::vector<std::vector<double>> want;   // value, x, y, font
    };
    const face_case cases[] = {
        {215, {{110.30, -16, 8, 'p'}}},
        {216, {{110.30, -31, 23, 'q'}, {112.50, -31, 13, 'q'}}},
        {219, {{121.00, -16, 8, 'p'}}},
        {223, {{110.30, 25, 8, 'p'}, {121.00, -57, 8, 'p'}}},
        {224, {{110.30, 10, 23, 'q'}, {121.00, -70, 23, 'q'}, {112.50, 10, 13, 'q'}, {133.05, -70, 13, 'q'}}},
        {227, {{350, -10, 2, 'p'}}},
        {230, {{415, -15, 23, 'q'}, {999, -15, 13, 'q'}}},
        {231, {{110.30, -64, 15, 'r'}, {112.50, 20, 15, 'r'}}},
        {474, {{110.30, -40, 8, 'r'}, {112.50, 15, 8, 'r'}}},
    };
    for (const face_case& k : cases) {
        const auto got = readouts(k.type);
        ASSERT_EQ(got.size(), k.want.size()) << k.type;
        for (size_t i = 0; i < got.size(); i++)
            for (int j = 0; j < 4; j++) EXPECT_NEAR(got[i][j], k.want[i][j], 1e-3) << k.type << " readout " << i;
    }
    // twice the size: positions scale with the slot
    ins_size = 2.0f;
    EXPECT_NEAR(readouts(224).at(1)[1], -140.0, 1e-3);
}

TEST_F(Heads, BlankAndDeafWithoutAvionicsOrBusPower)
{
    const struct {
        int avionics;
        float volts;
    } cases[] = {{0, 1.0f}, {1, 0.1f}, {1, 0.0f}};
    act(474, -14, -10);   // COM 2
    act(228, 26, -11);    // the cursor on the tens
    for (const auto& c : cases) {
        set.avionics = c.avionics;
        flt[0].ENGN_bat_volt[0] = c.volts;
        act(474, -37, -10);   // NAV 2's selector
        act(215, 12, -13);
        act(228, 26, -11);    // the digit cursor's ring
        for (int type : {215, 216, 228, 231}) EXPECT_TRUE(draw(type).empty()) << type;
        EXPECT_EQ(nav.Nfreq[0], 11030);
    }
    set.avionics = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    const auto shown = only(draw(231), "handle");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].arg[2], 3) << "the selected radio kept";
    EXPECT_NEAR(only(draw(228), "string").at(0).arg[1], -9, 1e-3) << "the digit cursor kept";
}

TEST_F(Heads, TheDualKnobsRingStepsTheWholeAndItsInnerKnobTheFinePart)
{
    struct knob_case {
        int type;
        float dx, dy;
        int* freq;
        int want;
    };
    const knob_case cases[] = {
        {215, 12, -13, &nav.Nfreq[0], 11032},    // inner, upper right: next channel
        {215, 8, -17, &nav.Nfreq[0], 11027},     // inner, lower left
        {215, 20, -5, &nav.Nfreq[0], 11130},     // ring: the MHz
        {215, 0, -25, &nav.Nfreq[0], 10930},
        {215, 13, -18, &nav.Nfreq[0], 11030},    // the falling diagonal through the centre
        {215, 20, -25, &nav.Nfreq[0], 11030},    // ... on the ring too
        {216, 17, -20, &nav.NfreqSTDBY[0], 11252},   // a flip-flop head tunes the standby
        {219, 20, -5, &nav.Cfreq[0], 12200},
        {223, 53, -13, &nav.Nfreq[0], 11032},    // NAV/COM: NAV on the right
        {223, -29, -13, &nav.Cfreq[0], 12102},   // ... COM on the left
        {224, -14, -12, &nav.CfreqSTDBY[0], 13405},
    };
    for (const knob_case& k : cases) {
        reset();
        const int before_act = nav.Nfreq[0];
        act(k.type, k.dx, k.dy);
        EXPECT_EQ(*k.freq, k.want) << k.type << " at " << k.dx << ", " << k.dy;
        if (k.freq != &nav.Nfreq[0]) {
            EXPECT_EQ(nav.Nfreq[0], before_act);
        }
    }
    // the inner knob's small arrows show over it, not the ring's
    reset();
    mnw.cursor_type = 0;
    PAN_drawing_mode();
    mnw.mx = X0 + 12, mnw.my = Y0 - 13;
    call(215);
    EXPECT_EQ(mnw.cursor_type, 3);
    mnw.mx = X0 + 22, mnw.my = Y0 - 5;
    call(215);
    EXPECT_EQ(mnw.cursor_type, 5);
    pan_acting = 1;
}

TEST_F(Heads, TheADFDigitCursorWrapsAndItsKnobStepsOneDigit)
{
    const int ring_up[2] = {26, -11}, ring_down[2] = {6, -31}, inner_up[2] = {18, -19};
    const int want_digit[] = {2, 3, 1};
    for (int d : want_digit) {
        act(228, ring_up[0], ring_up[1]);
        EXPECT_NEAR(only(draw(228), "string").at(0).arg[1], 6 * d - 21, 1e-3);
    }
    act(228, ring_down[0], ring_down[1]);   // 1 -> 3
    EXPECT_NEAR(only(draw(228), "string").at(0).arg[1], -3, 1e-3);
    act(228, inner_up[0], inner_up[1]);
    EXPECT_EQ(nav.NfreqSTDBY[2], 276) << "the units digit alone";
    nav.NfreqSTDBY[2] = 279;
    act(228, inner_up[0], inner_up[1]);
    EXPECT_EQ(nav.NfreqSTDBY[2], 270) << "no carry";
    EXPECT_EQ(nav.Nfreq[2], 350);
    // the two flip-flop ADF heads share their cursor
    EXPECT_NEAR(only(draw(230), "string").at(0).arg[1], -3, 1e-3);
}

TEST_F(Heads, TheDirectADFHeadTunesByItsDigitsAndKeepsThree)
{
    nav.Nfreq[2] = 1050;
    idle(227);
    EXPECT_EQ(nav.Nfreq[2], 50) << "the thousands go in the first frame";
    act(227, -16, -8);   // the hundreds, upper right
    EXPECT_EQ(nav.Nfreq[2], 150);
    act(227, -2, -12);   // the tens, lower left
    EXPECT_EQ(nav.Nfreq[2], 140);
    act(227, 21, -13);   // the units on their diagonal
    EXPECT_EQ(nav.Nfreq[2], 140);
}

TEST_F(Heads, FrequenciesOutsideTheirBandAreBroughtIn)
{
    for (int f : {0, 99999, -5, 1050}) {
        nav.Nfreq[0] = nav.NfreqSTDBY[0] = f;
        nav.Cfreq[0] = nav.CfreqSTDBY[0] = f;
        idle(224);
        for (int* g : {&nav.Nfreq[0], &nav.NfreqSTDBY[0]}) {
            EXPECT_GE(*g, 10800) << f;
            EXPECT_LE(*g, 11799) << f;
        }
        for (int* g : {&nav.Cfreq[0], &nav.CfreqSTDBY[0]}) {
            EXPECT_GE(*g, 11800) << f;
            EXPECT_LE(*g, 13699) << f;
        }
    }
}

TEST_F(Heads, TheSixRadioHeadsLowerRowWinsWhereTheRowsMeet)
{
    struct select_case {
        int type;
        float dx, dy;
        int want;
    };
    const select_case cases[] = {
        {474, -37, 5, 0},  {474, -37, -5, 1}, {474, -37, -7, 1}, {474, -37, -3, 1}, {474, -14, -5, 3},
        {474, 9, 2, 4},    {474, 9, -14, 5},  {231, -45, -17, 1}, {231, -45, -16, 0}, {231, -18, -17, 3},
        {231, 9, -7, 4},   {231, 9, -27, 5},
    };
    for (const select_case& k : cases) {
        OLD_radios_forget();
        act(k.type, k.dx, k.dy);
        const auto lit = only(draw(k.type), "handle");
        ASSERT_FALSE(lit.empty()) << k.type;
        EXPECT_EQ(lit[0].arg[2], k.want) << k.type << " at " << k.dx << ", " << k.dy;
        if (k.type == 231) {
            ASSERT_EQ(lit.size(), 2u);
            EXPECT_EQ(lit[1].arg[2], 10 + k.want);
            EXPECT_FLOAT_EQ(lit[1].arg[1] - lit[0].arg[1], 9.0f);
        }
    }
    // the radio chosen is what the knob tunes and the readouts show
    OLD_radios_forget();
    act(231, -18, -7);    // COM 1
    act(231, 64, -8);     // the ring, upper right
    EXPECT_EQ(nav.CfreqSTDBY[0], 13405);
    const auto r = readouts(231);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_NEAR(r[0][0], 121.00, 1e-3);
    EXPECT_NEAR(r[1][0], 134.05, 1e-3);
    act(231, 9, -27);     // ADF 2: its digit cursor under the standby
    act(231, 64, -8);
    const auto cursor = only(draw(231), "string");
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_NEAR(cursor[0].arg[1], 26, 1e-3);
    EXPECT_NEAR(cursor[0].arg[2], 13, 1e-3);
}

TEST_F(Heads, ASwapShowsFromTheNextFrame)
{
    struct swap_case {
        int type;
        float dx, dy;
        int *a, *b;
    };
    const swap_case cases[] = {
        {216, 24, 20, &nav.Nfreq[0], &nav.NfreqSTDBY[0]},
        {224, -15, 20, &nav.Cfreq[0], &nav.CfreqSTDBY[0]},
        {230, 25, 18, &nav.Nfreq[3], &nav.NfreqSTDBY[3]},
        {231, 0, 18, &nav.Nfreq[0], &nav.NfreqSTDBY[0]},
    };
    for (const swap_case& k : cases) {
        reset();
        const int a = *k.a, b = *k.b;
        const auto before = readouts(k.type);
        act(k.type, k.dx, k.dy);
        EXPECT_EQ(*k.a, b) << k.type;
        EXPECT_EQ(*k.b, a) << k.type;
        for (int pass = 0; pass < 3; pass++) EXPECT_EQ(readouts(k.type), before) << k.type << " in the frame of the swap";
        idle(k.type);
        EXPECT_NE(readouts(k.type), before) << k.type << " the next frame";
    }
}

TEST_F(Heads, AMenuOpenTakesNoPress)
{
    mnw.menu_up = 3;
    act(215, 12, -13);
    act(216, 24, 20);
    act(474, -37, -10);
    act(211, -17, -6);
    EXPECT_EQ(nav.Nfreq[0], 11030);
    EXPECT_EQ(nav.NfreqSTDBY[0], 11250);
    EXPECT_EQ(nav.audio_sel, 0);
    mnw.menu_up = -1;
    EXPECT_EQ(only(draw(474), "handle").at(0).arg[2], 0);
}

// ---- audio panel ----

TEST_F(Heads, TheAudioPanelHearsOneReceiverAndTogglesTheMarkers)
{
    struct press_case {
        int type;
        float dx, dy;
        int sel, marker;   // after the press, from NAV 1 with the markers on
    };
    const press_case cases[] = {
        {211, -17, 6, 10, 1},  {211, -17, -6, 11, 1}, {211, 10, 6, 0, 1},   {211, 10, -6, 1, 1},
        {211, 37, 6, 2, 1},    {211, 37, -6, 3, 1},   {211, 64, 6, 5, 1},   {211, 64, -6, 0, 0},
        {211, -17, 0, 11, 1},  {211, 37, 2, 3, 1},    {211, 64, -2, 5, 0},  // the rows' shared band: both, the lower last
        {212, -78, 2, 10, 1},  {212, -12, -6, 1, 1},  {212, 76, 10, 0, 0},  {212, -67, 2, 0, 1},   // between two boxes
        {212, 54, 2, 5, 1},
    };
    for (const press_case& k : cases) {
        nav.audio_sel = 0;
        nav.marker_vol = 1;
        act(k.type, k.dx, k.dy);
        EXPECT_EQ(nav.audio_sel, k.sel) << k.type << " at " << k.dx << ", " << k.dy;
        EXPECT_EQ(nav.marker_vol, k.marker) << k.type << " at " << k.dx << ", " << k.dy;
    }
    // the lit buttons: the receiver heard and the markers while on
    nav.audio_sel = 3;
    nav.marker_vol = 1;
    const auto lit = only(draw(211), "handle");
    ASSERT_EQ(lit.size(), 2u);
    EXPECT_EQ(lit[0].arg, (std::vector<double>{37, -6, 5}));
    EXPECT_EQ(lit[1].arg, (std::vector<double>{64, -6, 7}));
    act(211, 37, -6);   // the one heard again: still the one
    EXPECT_EQ(nav.audio_sel, 3);
    nav.marker_vol = 0;
    EXPECT_EQ(only(draw(212), "handle").size(), 1u);
}

TEST_F(Heads, TheAudioPanelRunsOnTheBusAlone)
{
    set.avionics = 1;
    flt[0].ENGN_bat_volt[0] = 0.1f;
    act(211, -17, 6);
    EXPECT_EQ(nav.audio_sel, 0);
    EXPECT_TRUE(draw(211).empty());
    set.avionics = 0;
    flt[0].ENGN_bat_volt[0] = 0.11f;
    act(211, -17, 6);
    EXPECT_EQ(nav.audio_sel, 10);
    EXPECT_EQ(only(draw(211), "handle").size(), 2u);
}

// ---- autopilot panel ----

TEST_F(Heads, AutopilotButtonsGoThroughTheKeyHandler)
{
    struct step {
        int type;
        int* mode;
        int before, after;
    };
    const step cases[] = {
        {245, &nav.mode_hdng, 12, 11}, {245, &nav.mode_hdng, 11, 9},   // HDG over the wing leveller, then off
        {399, &nav.mode_hdng, 11, 12}, {254, &nav.mode_alt_, 14, 15},
        {251, &nav.mode_hnav, 19, 9},  {251, &nav.mode_hnav, 9, 18},   // captured HN: off, not armed
        {262, &nav.mode_vnav, 21, 9},  {242, &nav.mode_thro, 40, 10},  // a mode field holding nonsense
        {263, &nav.loc_is_back, 0, 1}, {265, &nav.loc_is_back, 1, 0},
    };
    for (const step& s : cases) {
        *s.mode = s.before;
        act(s.type, 5, -5);
        EXPECT_EQ(*s.mode, s.after) << s.type << " from " << s.before;
    }
    nav.mode_hdng = 9;
    act(245, 13, 0);   // outside the button
    act(248, 0, 0);    // a code of the range with no button
    EXPECT_EQ(nav.mode_hdng, 9);
    EXPECT_TRUE(draw(248).empty());
    // an unbound command key does nothing, not even the all-off command
    mnw.key[11] = 0;
    mnw.key[9] = 0;
    nav.mode_alt_ = 15;
    act(245, 0, 0);
    EXPECT_EQ(nav.mode_hdng, 9);
    EXPECT_EQ(nav.mode_alt_, 15);
}

TEST_F(Heads, AutopilotLampsAndTheLampTest)
{
    struct lamp_case {
        int type;
        int* field;
        int value;
        bool test;
        std::vector<int> parts;   // the handle states drawn
    };
    const lamp_case cases[] = {
        {245, &nav.mode_hdng, 11, false, {0, 2}},  {245, &nav.mode_hdng, 12, false, {}},
        {400, &nav.mode_hdng, 12, false, {0, 2}},  {251, &nav.mode_hnav, 18, false, {0, 1}},
        {251, &nav.mode_hnav, 19, false, {0, 2}},  {251, &nav.mode_hnav, 18, true, {0, 1}},
        {251, &nav.mode_hnav, 9, true, {0, 2}},    {261, &nav.mode_vnav, 20, false, {0, 1}},
        {264, &nav.loc_is_back, 1, false, {0, 2}}, {245, &nav.mode_hdng, 9, true, {0, 2}},
        {275, &nav.mode_hnav, 18, false, {1}},     {275, &nav.mode_hnav, 9, true, {}},
        {273, &nav.mode_hdng, 11, false, {1}},     {273, &nav.mode_hdng, 12, false, {}},
        {279, &nav.loc_is_back, 1, false, {1}},    {272, &nav.mode_thro, 40, false, {}},
    };
    for (const lamp_case& k : cases) {
        reset();
        *k.field = k.value;
        nav.auto_test_timeout = k.test ? mnw.totl_time + 0.2f : mnw.totl_time;
        std::vector<int> parts;
        for (const drawn_rec& r : only(draw(k.type), "handle")) parts.push_back((int)r.arg[2]);
        EXPECT_EQ(parts, k.parts) << k.type << " with " << k.value << (k.test ? " in the test" : "");
    }
}

TEST_F(Heads, AutopilotKnobsStepWrapAndSettleOnTheirGrid)
{
    // a click on the upper-right half, one on the lower-left, and on the diagonal
    act(283, 3, 2);
    EXPECT_EQ(nav.hdg_hold_mag, 91.0f);
    act(291, 20, -6);
    EXPECT_EQ(nav.hdg_hold_mag, 90.0f);
    act(283, -5, 1);   // dx = -3, dy = 3
    EXPECT_EQ(nav.hdg_hold_mag, 90.0f);
    // held past 360: wraps to small values; 360 itself stays and shows
    nav.hdg_hold_mag = 355.0f;
    for (int f = 0; f < 10; f++) act(283, 5, 3, true);   // 30 deg/s for half a second
    EXPECT_NEAR(nav.hdg_hold_mag, 10.0f, 0.01f);
    nav.hdg_hold_mag = 360.0f;
    idle(291);
    EXPECT_EQ(nav.hdg_hold_mag, 360.0f);
    EXPECT_EQ(only(draw(291), "number").at(0).arg[3], 360.0);
    // vertical speed dragged to the bottom settles on -9,900 once released
    for (int f = 0; f < 300; f++) act(285, -5, -5, true);
    EXPECT_EQ(nav.vvi_hold_fpm, -9900.0f);
    idle(285);
    EXPECT_EQ(nav.vvi_hold_fpm, -9900.0f);
    // a drag leaves the value between grid lines while held
    nav.alt_hold_ft_dial = 5000.0f;
    act(284, 5, 3, true);
    EXPECT_NEAR(nav.alt_hold_ft_dial, 5100.0f, 0.01f);   // 2,000 ft/min for 0.05 s
    nav.alt_hold_ft_dial = 5049.0f;
    mnw.now_dragging = 1;
    pan_dt = mnw.prd_FM;
    call(284);
    mnw.now_dragging = 0;
    EXPECT_EQ(nav.alt_hold_ft_dial, 5049.0f) << "no snap while held";
    idle(284);
    EXPECT_EQ(nav.alt_hold_ft_dial, 5000.0f);
    // without power, no snap
    nav.alt_hold_ft_dial = 5049.0f;
    flt[0].ENGN_bat_volt[0] = 0.1f;
    idle(284);
    EXPECT_EQ(nav.alt_hold_ft_dial, 5049.0f);
}

TEST_F(Heads, AutopilotReadoutsAndDrums)
{
    struct readout_case {
        int type;
        int mach;
        float value;
        const char* fn;
        std::vector<double> want;   // number: x, y, value, digits, decimals, sign; drums: x, y, value, drums
    };
    const readout_case cases[] = {
        {290, 1, 0.82f, "number", {-10, -3, 0.82, 3, 2, 0}},
        {290, 0, 250, "number", {-14, -3, 250, 4, 0, 0}},
        {291, 0, 271, "number", {-8, -3, 271, 3, 0, 0}},
        {292, 0, 12300, "number", {-20, -3, 12300, 5, 0, 0}},
        {293, 0, -1500, "number", {-14, -3, -1500, 4, 0, 1}},
        {286, 1, 0.82f, "drums", {-15, -4, 82, 3}},
        {286, 0, 250, "drums", {-15, -4, 250, 4}},
        {287, 0, 271, "drums", {-12, -4, 271, 3}},
        {288, 0, 12300, "drums", {-18, -4, 12300, 5}},
        {289, 0, -1500, "drums", {-13, -4, -1500, 4}},
    };
    for (const readout_case& k : cases) {
        reset();
        nav.km_is_mach = k.mach;
        float* targets[4] = {&nav.asi_hold_kts_mac, &nav.hdg_hold_mag, &nav.alt_hold_ft_dial, &nav.vvi_hold_fpm};
        *targets[(k.type - 286) % 4] = k.value;
        idle(k.type);
        const auto got = only(draw(k.type), k.fn);
        ASSERT_EQ(got.size(), 1u) << k.type;
        const size_t first = k.fn == std::string("number") ? 1 : 0;
        for (size_t j = 0; j < k.want.size(); j++) EXPECT_NEAR(got[0].arg.at(first + j), k.want[j], 1e-3) << k.type << " " << j;
        if (first) {
            EXPECT_EQ(got[0].arg.at(7), 112);
        }
    }
}

// ---- the frame rule ----

TEST_F(Heads, DrawingPassesLeaveEverythingAsTheActingPassLeftIt)
{
    veh[0].old_cus_layers = 1;
    const int types[] = {211, 216, 224, 227, 228, 231, 474, 245, 251, 283, 285, 291, 445};
    int n = 0;
    for (int t : types) {
        veh[0].ins_type[n] = t;
        veh[0].ins_x[n] = 0;   // all on one spot, the mouse on all of them
        veh[0].ins_y[n] = 0;
        n++;
    }
    mnw.win_x = X0, mnw.win_y = Y0;
    nav.Nfreq[2] = 1050;
    nav.hdg_hold_mag = 90.4f;
    mnw.mx = X0 + 3, mnw.my = Y0 + 2;
    mnw.mouse_clicked = 1;
    mnw.now_dragging = 1;
    mnw.delay_dragging = 1;
    PANEL_update_per_frame();
    nav_struct after_acting;
    memcpy(&after_acting, &nav, sizeof nav);
    const int radio = only(draw(231), "handle").at(0).arg[2];
    for (int pass = 0; pass < 3; pass++) {
        mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 1;
        APPLICATION_update_panel();
        mnw.now_dragging = 0;   // released, as a snap would take it
        APPLICATION_update_panel();
    }
    mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
    EXPECT_EQ(memcmp(&after_acting, &nav, sizeof nav), 0);
    ins_type = 231;
    EXPECT_EQ(only(draw(231), "handle").at(0).arg[2], radio);
}

}  // namespace

namespace {

TEST_F(Heads, TheActingPassDrawsNothing)
{
    msc.show_hotspots = 1;   // not even the boxes' outlines
    nav.mode_hdng = 11;
    nav.auto_test_timeout = mnw.totl_time + 1.0f;
    for (int type : {211, 212, 215, 216, 219, 223, 224, 227, 228, 230, 231, 474, 245, 251, 263, 273, 275, 283, 287, 289,
                     290, 293}) {
        nav.mode_hdng = 11;
        GLR_start();
        act(type, 3, 2);
        idle(type);
        const std::vector<std::string> calls = GLR_stop();
        EXPECT_EQ(PAN_count(calls, "v2") + PAN_count(calls, "begin"), 0) << type;
        nav.mode_hdng = 11;
        if (type != 283) {   // a knob has no art of its own
            EXPECT_FALSE(draw(type).empty()) << type << " draws in a drawing pass";
        }
    }
    msc.show_hotspots = 0;
}

}  // namespace
