// The ECAM through the panel's own passes: the page buttons' boxes and lights, the
// displays' power gate, the rotorcraft display's warnings (their order and limits,
// speech, master caution, the joystick's acknowledgement) and its readout rows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "io/joy_commands.h"
#include "io/speech.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/glass/ecam.h"
#include "panel/glass/ecam_pages.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/gl_state.h"
#include "tests/panel/gauges/instrument_draws.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/gauges/readout_calls.h"

namespace {

// The slot after this one must stay free: the speech test puts a second display there.
constexpr int SLOT = 7;
constexpr float X0 = 300.0f, Y0 = 200.0f;   // the slot's origin on the panel

// Filled in step with spoken_show, so one index describes one utterance in both.
std::vector<std::string> spoken;
std::vector<int> spoken_show;
// A plain function over file-level lists, because it is installed by address and carries no test
// object. The text is copied, so the caller's buffer need not last.
void record_speech(const char* text, int show)
{
    spoken.push_back(text);
    spoken_show.push_back(show);
}

// Fixture for the page buttons and the displays. Tests place an instrument, set flight state,
// optionally queue a click, then call frame(), which acts once and draws one or more times.
// Warnings and timeouts live in globals, so SetUp() clears them.
class Ecam : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        flt[0] = flt_struct{};
        nav = nav_struct{};
        veh[0].num_engines = 1;
        // Blade length of the rotor, which the advance ratio multiplies by rotor speed.
        veh[0].semilen_SEG[1] = 5.0f;
        set.battery = 1;
        set.avionics = 1;
        set.ecam_warning = 0;
        // Both timeouts lie before the clock's 100, so no test starts with warnings suppressed or
        // the caution lit.
        set.warning_suppress_timeout = 0.0f;
        set.master_caution_timeout = 0.0f;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        // Gear down at zero speed meets neither gear rule, so a test starts without a warning.
        flt[0].gear_handle = 1;
        mnw.totl_time = 100.0f;
        mnw.puff05 = 0;
        mnw.win_x = mnw.win_y = 0.0f;
        for (int layer = 1; layer <= 4; layer++) PAN_tex_size(PAN_layer_tex(layer, SLOT), 64, 32, 64, 32);
        PAN_tex_size(PAN_layer_tex(4, SLOT), 318, 36, 512, 64);
        spoken.clear();
        spoken_show.clear();
        SPEECH_set_recorder(record_speech);
        // Ages out a display run left by an earlier test. Such a leftover could make a joystick
        // command acknowledge a warning instead of stepping the page.
        ECAM_update_per_frame();
        ECAM_update_per_frame();   // no display ran before the test
    }
    void TearDown() override
    {
        // Detached before the base tear-down, so nothing spoken there reaches the lists.
        SPEECH_set_recorder(nullptr);
        readouts_on = false;
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
    static void place(int type, float size = 1.0f)
    {
        veh[0].ins_type[SLOT] = type;
        veh[0].ins_x[SLOT] = X0;
        veh[0].ins_y[SLOT] = Y0;
        veh[0].ins_size[SLOT] = size;
    }
    // a click at slot offset (x, y) in the coming frame
    static void click(float x, float y, float size = 1.0f)
    {
        // Offsets are in slot units and scale with the instrument, so pass the size given to
        // place(). The click stays pending until frame() has run the acting pass.
        mnw.mx = X0 + x * size;
        mnw.my = Y0 + y * size;
        mnw.mouse_clicked = 1;
    }
    // one whole frame: the acting pass, then renders drawing passes; the GL calls and the
    // texts of the last drawing pass are kept
    void frame(int renders = 1)
    {
        PANEL_update_per_frame();
        // The click lasts for the acting pass alone. Left set, it would still be pending in the
        // drawing passes and in the next frame.
        mnw.mouse_clicked = 0;
        // More than one render shows that drawing repeats without acting again. The lists are
        // cleared inside the loop, so they describe the last pass.
        for (int r = 0; r < renders; r++) {
            readouts.clear();
            readouts_on = true;
            OGL_forget_binds();
            GLR_start();
            APPLICATION_update_panel();
            calls = GLR_stop();
            readouts_on = false;
        }
        // The clock moves after the frame, so a test that needs the time the frame ran at must
        // read it beforehand.
        mnw.totl_time += mnw.prd_FM;
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const readout_rec& r : RD_of("TEXT_plot_string")) out.push_back(r.text);
        return out;
    }
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(Ecam, APageButtonChoosesItsPageOnItsBoxEdgesAndLightsForIt)
{
    struct button_case {
        int type;
        float x, y, size;
        // Minus one means no menu is down; any menu value here, such as 2, keeps the click from
        // the button.
        int menu;
        bool powered;
        int page;   // what nav.mode_ecam holds after the click (it starts at 3)
    };
    // The type less 206 is the page. At size 1 the box spans -5 to 5 across and -8 to 2 up, edges
    // included. At size 2 the corner moves to (10, 4), so 5.5 falls inside and 11 outside.
    const button_case cases[] = {
        {206, 5, 2, 1, -1, true, 0},      // the upper right corner is inside
        {207, -5, -8, 1, -1, true, 1},    // and the lower left
        {210, 5.5f, 2, 1, -1, true, 3},   // just outside
        {210, 0, 2.5f, 1, -1, true, 3},
        {208, 0, 0, 1, 2, true, 3},       // a menu is down
        {209, 0, 0, 1, -1, false, 3},     // no power
        {210, 10, 4, 2, -1, true, 4},     // the box doubles with the slot
        {210, 5.5f, 2, 2, -1, true, 4},
        {210, 11, 4, 2, -1, true, 3},
    };
    for (const button_case& c : cases) {
        place(c.type, c.size);
        nav.mode_ecam = 3;
        mnw.menu_up = c.menu;
        flt[0].ENGN_bat_volt[0] = c.powered ? 1.0f : 0.1f;
        // Set directly and not through click(), because the table's offsets are in panel units and
        // must not be multiplied by the size.
        mnw.mx = X0 + c.x;
        mnw.my = Y0 + c.y;
        mnw.mouse_clicked = 1;
        frame();
        EXPECT_EQ(nav.mode_ecam, c.page) << "type " << c.type << " at " << c.x << ", " << c.y << " size " << c.size;
        const std::vector<overlay_rec> o = INS_overlays(calls, SLOT);
        // Without power there is no overlay to index, so the case ends here.
        if (!c.powered) {
            EXPECT_TRUE(calls.empty()) << "nothing drawn without power";
            continue;
        }
        ASSERT_EQ(o.size(), 1u);
        EXPECT_EQ(o[0].layer, 1);
        // The light follows the page now shown, not the click: a refused click on type 210 leaves
        // page 3 and the button dark.
        EXPECT_EQ(o[0].frame, nav.mode_ecam == c.type - 206 ? 1 : 0) << "type " << c.type;
        EXPECT_EQ(o[0].x, X0) << "on the slot's origin (the record's is the panel's)";
        EXPECT_EQ(o[0].y, Y0);
    }
    // A global the fixture does not reset, so the test leaves it with no menu down.
    mnw.menu_up = -1;
}

TEST_F(Ecam, TheDisplaysButtonsActInTheActingPassSoOnlyTheNewOneLights)
{
    for (const float size : {1.0f, 2.0f}) {
        place(194, size);
        nav.mode_ecam = 0;
        for (int k = 0; k < 5; k++) {
            // The buttons stand 28 apart, at -58, -30, -2, 26 and 54. The click is 10 right of and
            // 10 above the drawing point, the box's far corner.
            const float x = -58.0f + 28.0f * (float)k;
            click(x + 10.0f, -62.0f, size);   // the box's corner
            // Three renders, so a button that acted while drawing would have a chance to show a
            // stale light.
            frame(3);
            EXPECT_EQ(nav.mode_ecam, k);
            std::vector<overlay_rec> o;   // the buttons, not the page's markers
            for (const overlay_rec& r : INS_overlays(calls, SLOT))
                if (r.layer == 2) o.push_back(r);
            ASSERT_EQ(o.size(), 5u);
            for (int b = 0; b < 5; b++) {
                EXPECT_EQ(o[b].layer, 2);
                EXPECT_EQ(o[b].frame, b == k ? 1 : 0) << "button " << b << " after a click on " << k;
                EXPECT_FLOAT_EQ(o[b].x, X0 + (-58.0f + 28.0f * (float)b) * size);
                EXPECT_FLOAT_EQ(o[b].y, Y0 - 72.0f * size);
            }
        }
        // The last box ends at 54 + 10 = 64, so 100 misses the strip and page 4 stays from the
        // loop's last click.
        click(100, -62, size);   // beside the strip
        frame();
        EXPECT_EQ(nav.mode_ecam, 4);
    }
}

TEST_F(Ecam, TheRotorcraftDisplaysWarningsTakeTheFirstRuleThatHolds)
{
    place(195);
    const float rpm = con.rpmtorsc;
    struct warning_case {
        float kts;
        int gear;
        float pitch, flapping, rotor_rpm;
        int code;
        const char* text;
    };
    // The codes are also the priority. The row at pitch 8, flapping 9 and 60 kt meets the flapping
    // and gear rules too, yet gives code 1. The gear-up band includes both 50 and 80, while
    // gear-down starts above 130.
    const warning_case cases[] = {
        {50, 0, 0, 0, 0, 4, "Gear Up"},
        {80, 0, 0, 0, 0, 4, "Gear Up"},
        {49.9f, 0, 0, 0, 0, 0, ""},
        {80.1f, 0, 0, 0, 0, 0, ""},
        {130, 1, 0, 0, 0, 0, ""},
        {130.1f, 1, 0, 0, 0, 5, "Gear Down"},
        {60, 0, 8, 9, 200, 1, "Collective High"},
        {60, 0, 2, 7.1f, 60, 2, "Flapping Critical"},
        {60, 0, 2, 6.5f, 60, 3, "Flapping Warning"},
        {60, 0, 2, 7.1f, 50, 4, "Gear Up"},          // a rotor at 50 rpm flaps unheard
        {100, 1, 6.5f, 0, 250, 0, ""},               // 250 rpm is not below 250
    };
    for (const warning_case& c : cases) {
        flt[0].v_ind_kts = c.kts;
        flt[0].gear_handle = c.gear;
        flt[0].POINT_pitch_deg_use[1] = c.pitch;
        // The factors 0.6 and 0.8 are chosen because 0.36 + 0.64 = 1: the root of the summed
        // squares is then exactly the table's flapping figure.
        flt[0].cyclic_elev_blad_alph[1] = c.flapping * 0.6f;   // the two cyclic angles make the flapping
        flt[0].cyclic_ailn_blad_alph[1] = c.flapping * 0.8f;
        flt[0].POINT_tac_rad[1] = c.rotor_rpm * rpm;
        spoken.clear();
        // Speech waits for this pulse, so it is raised for one frame and lowered again; the
        // warning code itself does not need it.
        mnw.puff05 = 1;
        frame();
        mnw.puff05 = 0;
        EXPECT_EQ(set.ecam_warning, c.code) << c.kts << " kt, gear " << c.gear << ", pitch " << c.pitch
                                            << ", flapping " << c.flapping << ", " << c.rotor_rpm << " rpm";
        if (c.code) {
            ASSERT_EQ(spoken.size(), 1u);
            EXPECT_EQ(spoken[0], c.text);
            EXPECT_EQ(spoken_show[0], 0) << "voice only, the message line left alone";
            // A warning takes the place of the page's rows. Without one, page 0 draws nine labels
            // and nine numbers.
            EXPECT_EQ(texts(), std::vector<std::string>{c.text}) << "the warning line alone";
            EXPECT_EQ(RD_of("TEXT_plot_string")[0].arg[0], -70);
            EXPECT_EQ(RD_of("TEXT_plot_string")[0].arg[1], 40);
        } else {
            EXPECT_TRUE(spoken.empty());
            EXPECT_EQ(texts().size(), 9u * 2u) << "page 0's nine rows";
        }
    }
}

TEST_F(Ecam, AWarningSpeaksOnEachPulseOnceAFrameAndHoldsTheCautionJustPast)
{
    place(195);
    veh[0].ins_type[SLOT + 1] = 195;   // a second display speaks with the first
    veh[0].ins_x[SLOT + 1] = X0;
    veh[0].ins_y[SLOT + 1] = Y0;
    flt[0].v_ind_kts = 60;
    flt[0].gear_handle = 0;
    for (int f = 0; f < 120; f++) {
        // Pulses fall on frames 0, 40 and 80. Two displays and three renders could speak 18 times;
        // three is right.
        mnw.puff05 = f % 40 == 0;
        // Read before frame() advances the clock. The caution is renewed to 0.1 s ahead in each
        // frame, so it lapses soon after the warning ends.
        const float now = mnw.totl_time;
        frame(3);
        EXPECT_FLOAT_EQ(set.master_caution_timeout, now + 0.1f);
    }
    EXPECT_EQ(spoken.size(), 3u) << "once per pulse, whatever the displays and renders";
    // unpowered: nothing is looked for, the caution is not renewed
    flt[0].ENGN_bat_volt[0] = 0.0f;
    const float lit_until = set.master_caution_timeout;
    // The pulse is raised on purpose, so the silence below comes from the missing power.
    mnw.puff05 = 1;
    frame(3);
    EXPECT_FLOAT_EQ(set.master_caution_timeout, lit_until);
    EXPECT_EQ(spoken.size(), 3u);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Ecam, TheJoystickAcknowledgesAWarningThenStepsThePagesEvenAfterTheDisplayGoesDark)
{
    place(195);
    flt[0].v_ind_kts = 60;
    flt[0].gear_handle = 0;
    nav.mode_ecam = 2;
    frame();
    ASSERT_EQ(set.ecam_warning, 4);
    // With a warning up, the first press is spent on acknowledging it: suppression runs for 30 s
    // and the page stays.
    JOY_press_one(104);
    EXPECT_FLOAT_EQ(set.warning_suppress_timeout, mnw.totl_time + 30.0f);
    EXPECT_EQ(nav.mode_ecam, 2);
    frame();
    EXPECT_EQ(set.ecam_warning, 0) << "acknowledged";
    EXPECT_EQ(texts().size(), 8u * 2u) << "page 2's rows while the condition holds";
    JOY_press_one(104);
    // With the warning suppressed, 104 steps forward from 2 to 3, then 4, then round to 0; 105
    // steps back from 0 to 4.
    EXPECT_EQ(nav.mode_ecam, 3);
    JOY_press_one(104);
    JOY_press_one(104);
    EXPECT_EQ(nav.mode_ecam, 0) << "wrapping";
    JOY_press_one(105);
    EXPECT_EQ(nav.mode_ecam, 4);
    // the warning again, then the display loses its power
    mnw.totl_time += 31.0f;
    // The 31 s added above outlast the 30 s suppression, and the flight state has not changed, so
    // the warning returns.
    frame();
    ASSERT_EQ(set.ecam_warning, 4);
    flt[0].ENGN_bat_volt[0] = 0.0f;
    // Two dark frames pass before the press, so that the display no longer counts as running. The
    // press then steps from 4 to 3.
    frame();
    frame();
    JOY_press_one(105);
    EXPECT_EQ(nav.mode_ecam, 3) << "a dark display's stale warning swallows no command";
    // a suppression time that is not a number suppresses nothing
    flt[0].ENGN_bat_volt[0] = 1.0f;
    // Comparisons with NaN are false, so the suppression test must be written so that a false
    // result lets the warning through.
    set.warning_suppress_timeout = NAN;
    frame();
    EXPECT_EQ(set.ecam_warning, 4);
}

TEST_F(Ecam, TheRotorcraftPagesRowsLabelsAndNumbers)
{
    place(195);
    flt[0].gear_handle = 1;
    flt[0].ENGN_tacrad[0] = 2699.9f * con.rpmtorsc;
    flt[0].alpha = -3.0f;
    // Inverts the page's conversion to pounds an hour. The result, 12345.5, is one digit too long
    // for the field and must read 2345.
    flt[0].ENGN_FF_kgs[0] = 12345.5f / (con.kgstolbs * 3600.0f);
    flt[0].cyclic_elev_command[1] = 0.0f;
    // The angle is measured from 90, so 87.5 gives a negative reading, which the page shows as
    // 000.0.
    flt[0].vert_disc_cant_vector[1] = 87.5f;   // spindle F/A -2.5
    const size_t rows[5] = {9, 8, 8, 8, 6};
    for (int p = 0; p < 5; p++) {
        nav.mode_ecam = p;
        frame();
        const std::vector<readout_rec> t = RD_of("TEXT_plot_string");
        ASSERT_EQ(t.size(), rows[p] * 2) << "page " << p;
        for (size_t r = 0; r < rows[p]; r++) {
            // Labels are padded to 18 characters, so the lookups below must include the trailing
            // spaces.
            EXPECT_EQ(t[2 * r].text.size(), 18u) << "page " << p << " row " << r;
            EXPECT_EQ(t[2 * r].arg[0], -70);
            EXPECT_EQ(t[2 * r].arg[1], 40.0f - 10.0f * (float)r);
        }
    }
    // Draws the page afresh and walks label and number in pairs, the order this display writes
    // them in, unlike the fuel page. Both returns must be std::string for the lambda's type to be
    // deduced.
    const auto row_of = [&](int page, const char* label) {
        nav.mode_ecam = page;
        frame();
        const std::vector<readout_rec> t = RD_of("TEXT_plot_string");
        // Written as k + 1 < size so that an empty list does not wrap the unsigned size below
        // zero.
        for (size_t k = 0; k + 1 < t.size(); k += 2)
            if (t[k].text == label) return t[k + 1].text;
        return std::string("(no row)");
    };
    // The fixture's voltage of 1.0 reads as 14.
    EXPECT_EQ(row_of(0, "Battery Voltage   "), "0014");
    EXPECT_EQ(row_of(0, "Engine RPM        "), "2699");
    EXPECT_EQ(row_of(2, "Pitch Hold        "), "0000");
    EXPECT_EQ(row_of(2, "Rotor  RPM        "), "0000");
    EXPECT_EQ(row_of(2, "Spindle F/A       "), "000.0");
    EXPECT_EQ(row_of(3, "Airspeed Hold     "), "0000");
    EXPECT_EQ(row_of(3, "Fuse RTA          "), "0000");
    EXPECT_EQ(row_of(4, "Fuel Flow         "), "2345");
    nav.mode_ecam = 7;
    frame();
    EXPECT_TRUE(texts().empty()) << "no page 7";
    nav.mode_ecam = -1;
    frame();
    EXPECT_TRUE(texts().empty());
}

TEST_F(Ecam, TheAdvanceRatioIsSpeedOverTipSpeed)
{
    flt[0].V_msc = 50.0f;
    flt[0].POINT_tac_rad[1] = 30.0f;
    veh[0].semilen_SEG[1] = 5.0f;
    // 50 / (30 * 5) is one third.
    EXPECT_NEAR(ECAM_rotor_mu(), 50.0f / (30.0f * 5.0f), 1e-6f);
    // The tip speeds are 0, 0.05 and 0.1; each ends up dividing by 0.1, so 50 / 0.1 = 500.
    for (const float w : {0.0f, 0.01f, 0.02f}) {
        flt[0].POINT_tac_rad[1] = w;
        EXPECT_FLOAT_EQ(ECAM_rotor_mu(), 500.0f) << "a stopped rotor divides by 0.1";
    }
    // The tip speed of -0.05 is held at -0.1, keeping the sign of a rotor turning backwards.
    flt[0].POINT_tac_rad[1] = -0.01f;
    EXPECT_FLOAT_EQ(ECAM_rotor_mu(), -500.0f);
}
