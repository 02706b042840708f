// The panel's switches against their tables: every toggle, momentary button and selector
// on its field, from the mouse and by code; the fuel selectors' position orders, the gear
// handle and its sound, the gear lights, starters, weapon selectors, fire rate and the
// knots/Mach conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "io/sound.h"
#include "panel/gauges/dashbool.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/panel/gauges/instrument_draws.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/gauges/toggle_cases.h"

namespace {
// Runs the panel's switch routine, update_dashbool, on one slot and checks both the field it
// changes and the picture it shows. The fixture gives two ways in: click makes an acting pass with
// the mouse placed on the slot, and frame records a drawing pass and reads the texture frame back
// from the GL calls. A first argument of -1 works the type in ins_type with the mouse, while a
// type number acts by code. Clicks, codes and drawings share the global set, nav, flt, veh and mnw
// records, so the order of calls within a test matters. Sounds arrive through a recorder in this
// list.
std::vector<int> sounds;   // sound slots played
}  // namespace

void record_sound(const sound_request_struct& r)
{
    // Other sound requests are dropped, so the size of the list is the number of buffers played
    // and each entry is the slot asked for.
    if (std::string(r.call) == "SOUND_play_buffer") sounds.push_back(r.snd);
}

namespace {

constexpr int SLOT = 7;

class Switch : public Panel {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so the values below are laid over whatever it sets.
        Panel::SetUp();
        ins_index = SLOT;
        ins_size = 1.0f;
        mnw.win_x = 300.0f;
        mnw.win_y = 200.0f;
        mnw.totl_time = 100.0f;
        mnw.prd_FM = 0.05f;
        // The frames share 240 of the texture's 256 pixels; frame() relies on this ratio to work
        // out how many frames there are.
        PAN_tex_size(PAN_layer_tex(1, SLOT), 240, 40, 256, 64);
        sounds.clear();
        SOUND_set_recorder(record_sound);
        // Power is on by default because the gear lights go dark without it, as their test shows
        // by clearing this field.
        set.battery = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        flt[0].fail_stat[44] = 0;
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        SOUND_set_recorder(nullptr);
        Panel::TearDown();
    }
    // one acting-pass call of the slot's switch with the mouse at (dx, dy) of the slot
    static void click(int type, float dx, float dy, int en = 0, bool held = false)
    {
        // The type travels in ins_type because the call below passes -1; a type number there would
        // act by code and ignore the mouse position.
        ins_type = type;
        pan_acting = 1;
        pan_mouse = 1;
        pan_dt = mnw.prd_FM;
        mnw.mx = mnw.win_x + dx;
        mnw.my = mnw.win_y + dy;
        // A fresh click and a held button differ in two flags: mouse_clicked is 1 only for the
        // first, delay_dragging only for the second. now_dragging is on in both, so a held call
        // can work momentary buttons without flipping toggles.
        mnw.mouse_clicked = held ? 0 : 1;
        mnw.now_dragging = 1;
        mnw.delay_dragging = held ? 1 : 0;
        update_dashbool(-1, en);
        // The buttons are released and the mouse sent far off the panel, so that a later frame()
        // or call by code finds nothing pressed.
        mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
        mnw.mx = mnw.my = -10000.0f;
        pan_mouse = 0;
        pan_dt = 0;
    }
    // the frame a drawing pass shows, -1 for none; of how many frames in *of
    static int frame(int type, int en = 0, int* of = nullptr)
    {
        ins_type = type;
        PAN_drawing_mode();
        o_tex[0] = -1;
        GLR_start();
        update_dashbool(-1, en);
        const std::vector<std::string> calls = GLR_stop();
        // Back to an acting pass without the mouse, since the tests call update_dashbool by code
        // straight after looking at a frame.
        pan_acting = 1;
        pan_mouse = 0;
        const std::vector<overlay_rec> v = INS_overlays(calls, SLOT);
        if (v.empty()) return -1;
        const std::vector<quad_struct> q = PAN_quads(calls);
        // One frame's width in s gives the count: 240/256 is 0.9375, so a quad 0.46875 wide means
        // 2 frames and one 0.3125 wide means 3. Rounding absorbs the float error.
        if (of) *of = (int)lroundf(240.0f / 256.0f / (q[0].s2 - q[0].s1));
        return v[0].frame;
    }
};

}  // namespace

// The tank has free_flyer set from the start, yet it counts as present until its action_mode is
// set; the second drawing both sets that and shows frame 1.
TEST_F(Switch, TheDropTankButtonShowsTheReleaseInTheCallThatMakesIt)
{
    veh_struct& v = veh[0];
    // Emptying all 24 places leaves the one in place 6 as the only type 23, so dropping it must
    // change the picture.
    for (int k = 0; k < 24; k++) v.wpn[k] = wpn_struct{};
    v.wpn[6].type = 23;
    v.wpn[6].free_flyer = 1;
    EXPECT_EQ(frame(473), 0) << "a tank to drop";
    // The mouse is placed by hand because click makes an acting pass and then moves it away, while
    // here it has to stay on the button during a drawing pass.
    mnw.mx = mnw.win_x + 4, mnw.my = mnw.win_y - 4;   // held on the button
    mnw.now_dragging = 1;
    EXPECT_EQ(frame(473), 1) << "the last tank gone with this call";
    mnw.now_dragging = 0;
    mnw.mx = mnw.my = -10000.0f;
    EXPECT_EQ(v.wpn[6].action_mode, 1);
}

TEST_F(Switch, EveryToggleFlipsItsFieldOncePerClickAndByCode)
{
    std::vector<toggle_case_struct> cases = TOGGLE_cases();
    cases.insert(cases.end(), {{533, &set.tot_ener_audio, 0}, {140, &set.HSI_is_arc, 0}});   // not on legacy panels
    for (const auto& c : cases) {
        *c.field = 0;
        // Each case starts at 0, so a flip reads 1; the held call, the drawing and the click
        // outside must all leave it there until the call by code turns it back to 0.
        click(c.type, 5, 5, c.en);
        EXPECT_EQ(*c.field, 1) << c.type;
        click(c.type, 5, 5, c.en, true);   // still held: no second flip
        EXPECT_EQ(*c.field, 1) << c.type;
        int of = 0;
        // Type 12 has three frames and shows the last when on; the other types have two and show
        // the second.
        EXPECT_EQ(frame(c.type, c.en, &of), c.type == 12 ? 2 : 1) << c.type;
        EXPECT_EQ(of, c.type == 12 ? 3 : 2) << c.type;
        click(c.type, 20, 0, c.en);   // outside the box
        EXPECT_EQ(*c.field, 1) << c.type;
        update_dashbool(c.type, c.en);
        EXPECT_EQ(*c.field, 0) << c.type;
        EXPECT_EQ(ins_type, c.type) << "a code stays the current type";
        EXPECT_EQ(frame(c.type, c.en), 0) << c.type;
        // A case whose field is the battery ends at 0, which would cut the power for the cases
        // after it.
        set.battery = 1;
    }
    // an engine outside 0-7 from code works nothing
    const int before = set.fadec_on[7];
    // 8 and -1 lie just outside the range at either end; entry 7, the neighbour of 8, is the one
    // watched.
    update_dashbool(9, 8);
    update_dashbool(9, -1);
    EXPECT_EQ(set.fadec_on[7], before);
}

TEST_F(Switch, EveryMomentaryButtonActsWhileHeldAndByCode)
{
    flt_struct& f = flt[0];
    // A button held now stays in effect for two frame periods: 100 + 2 x 0.05 = 100.1. One late
    // frame therefore does not interrupt it.
    const float until = 100.0f + 2 * 0.05f;
    // One of the three pointers is set in each row and the others are null, which skips their
    // checks. Rows on an indexed field use entry 2, the number passed with both the click and the
    // code.
    const struct {
        int type;
        float* timeout;
        int* flag;   // set to 0 by the button
        float* trim;
    } cases[] = {
        {417, &set.press_test_timeout, nullptr, nullptr},     {455, &nav.auto_test_timeout, nullptr, nullptr},
        {492, &nav.auto_test_timeout, nullptr, nullptr},      {493, &nav.auto_test_timeout, nullptr, nullptr},
        {413, &set.amm_is_volt_timeout[2], nullptr, nullptr}, {36, &set.start_time[2], nullptr, nullptr},
        {414, &f.prop_ospeed_test_timeout, nullptr, nullptr}, {377, nullptr, &nav.marker_audio_working, nullptr},
        {379, nullptr, &nav.gear_audio_working, nullptr},     {17, nullptr, nullptr, &f.rudd_trim},
        {18, nullptr, nullptr, &f.ailn_trim},
    };
    for (const auto& c : cases) {
        for (int by_code = 0; by_code < 2; by_code++) {
            // The starting values differ from the expected ones, and are set again for the second
            // round, so the mouse and the code must each do the work themselves.
            if (c.timeout) *c.timeout = 0;
            if (c.flag) *c.flag = 1;
            if (c.trim) *c.trim = 0.5f;
            if (by_code) update_dashbool(c.type, 2);
            else click(c.type, 3, 3, 2, true);
            if (c.timeout) {
                EXPECT_FLOAT_EQ(*c.timeout, until) << c.type;
            }
            if (c.flag) {
                EXPECT_EQ(*c.flag, 0) << c.type;
            }
            if (c.trim) {
                EXPECT_EQ(*c.trim, 0.0f) << c.type;
            }
        }
        EXPECT_EQ(frame(c.type, 2), 0) << c.type;
    }
}

// Each held call moves the timeout ahead again. The last is at about 101.0, giving 101.1: still
// ahead at 101.05 with the mouse gone, and passed at 101.11.
TEST_F(Switch, TheHMStarterTurnsWhileHeldAndTwoFramePeriodsAfter)
{
    for (int k = 0; k < 20; k++) {
        mnw.totl_time += 0.05f;
        click(36, 2, 2, 1, true);
        EXPECT_GT(set.start_time[1], mnw.totl_time) << k;
    }
    const float released = mnw.totl_time;
    mnw.totl_time += 0.05f;
    click(36, 50, 50, 1, true);   // the mouse gone
    EXPECT_NEAR(set.start_time[1], released + 0.1f, 1e-4);
    EXPECT_GT(set.start_time[1], mnw.totl_time);
    mnw.totl_time += 0.06f;
    EXPECT_LT(set.start_time[1], mnw.totl_time);
}

TEST_F(Switch, EverySelectorStepsOnItsFieldWithinItsPositions)
{
    const struct {
        int type;
        int* field;
        // The highest position, not the count: positions run from 0 to n, so the texture holds n +
        // 1 frames.
        int n;
        // These split by height alone. They are clicked at (-8, 5), left of centre but above it,
        // which steps up here and would step down with a diagonal split.
        bool up_down;
    } cases[] = {
        {5, &set.auto_brake_lvl, 5, false},   {6, &set.feather_mode, 2, false},   {24, &nav.HSIsel, 1, false},
        {25, &nav.HSIsel, 2, false},          {26, &nav.RMIsel, 1, false},        {27, &nav.RMIsel, 2, false},
        {28, &nav.map_range_sel, 6, false},   {37, &nav.mode_fdir, 2, false},     {403, &nav.mode_fdir, 2, false},
        {398, &set.fuel_tank_xfr, 3, false},  {416, &set.bleed_air_on, 1, false}, {438, &set.fire_mode, 3, false},
        {488, &nav.map_mode, 4, false},       {369, &nav.EFIS_1_sel, 2, true},    {370, &nav.EFIS_2_sel, 2, true},
        {393, &set.fuel_tank_sel, 2, false},  {395, &set.fuel_tank_sel, 3, false}, {396, &set.fuel_tank_sel, 4, false},
    };
    for (const auto& c : cases) {
        *c.field = 0;
        // up/down selectors split at the centre line, the others along the diagonal
        const float ux = c.up_down ? -8 : 5, uy = 5;
        // One click more than there are positions shows that the selector stops at the top instead
        // of wrapping: with n = 2 the field reads 1, 2, 2.
        for (int k = 1; k <= c.n + 1; k++) {
            click(c.type, ux, uy);
            EXPECT_EQ(*c.field, std::min(k, c.n)) << c.type;
        }
        EXPECT_EQ(mnw.cursor_type, c.up_down ? 7 : 5);
        int of = 0;
        EXPECT_EQ(frame(c.type, 0, &of), c.n) << c.type;
        EXPECT_EQ(of, c.n + 1) << c.type;
        update_dashbool(c.type, 0);
        EXPECT_EQ(*c.field, c.n) << "no action by code: " << c.type;
        click(c.type, -ux, -uy);
        EXPECT_EQ(*c.field, c.n - 1) << c.type;
        EXPECT_EQ(mnw.cursor_type, c.up_down ? 6 : 4);
        // out of range from elsewhere: the last frame, and a step from the limit
        *c.field = 9;
        // Type 5 has n = 5, so a 9 is drawn as 5 and a step down gives 4, not 8.
        EXPECT_EQ(frame(c.type), c.n) << c.type;
        click(c.type, -ux, -uy);
        EXPECT_EQ(*c.field, c.n - 1) << c.type;
        *c.field = 0;
    }
}

TEST_F(Switch, FuelSelectorsFollowTheirPositionOrders)
{
    int& v = set.fuel_tank_sel;
    // 394: 0, 1, all, 2 around the knob
    const struct {
        // Frames follow the place on the knob, not the value: 0, 1, 4, 2 show frames 0, 1, 2, 3.
        // Value 3 has no place of its own; it shows the last frame, stays at 3 when stepped up and
        // falls to 2 when stepped down.
        int from, step, to, shown;
    } k394[] = {{0, 1, 1, 1}, {1, 1, 4, 2}, {4, 1, 2, 3}, {2, 1, 2, 3}, {2, -1, 4, 2},
                {4, -1, 1, 1}, {1, -1, 0, 0}, {0, -1, 0, 0}, {3, 1, 3, 3}, {3, -1, 2, 3}};
    for (const auto& c : k394) {
        v = c.from;
        click(394, 5.0f * c.step, 5.0f * c.step);
        EXPECT_EQ(v, c.to) << c.from << " stepped " << c.step;
        EXPECT_EQ(frame(394), c.shown) << c.from << " stepped " << c.step;
    }
    v = 2;   // set elsewhere
    // Type 38 has two positions that write 0 and 4. The 2 left by another selector shows as on,
    // and stepping down from it goes straight to 0.
    EXPECT_EQ(frame(38), 1);
    click(38, -5, -5);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(frame(38), 0);
    click(38, 5, 5);
    EXPECT_EQ(v, 4);
}

TEST_F(Switch, TheGearHandleTogglesWithItsSoundOnlyOnRetractableGear)
{
    flt_struct& f = flt[0];
    // With fixed gear the handle ignores both code and mouse, plays nothing and is not drawn.
    veh[0].gear_retract = 0;
    f.gear_handle = 1;
    update_dashbool(20, 0);
    click(20, 0, 0);
    EXPECT_EQ(f.gear_handle, 1);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(frame(20), -1);

    veh[0].gear_retract = 1;
    update_dashbool(20, 0);
    EXPECT_EQ(f.gear_handle, 0);
    EXPECT_EQ(sounds, std::vector<int>{38});
    // x and y lie just inside a corner of each handle's box, and 2 more on both axes falls
    // outside. Type 21 has a third frame, but a handle at 1 still shows frame 1.
    const struct {
        int type;
        float x, y;
        int frames;
    } handles[] = {{20, 14, 29, 2}, {486, 9, 19, 2}, {21, 19, 69, 3}};
    for (const auto& h : handles) {
        sounds.clear();
        f.gear_handle = 0;
        click(h.type, h.x, h.y);
        EXPECT_EQ(f.gear_handle, 1) << h.type;
        EXPECT_EQ(mnw.cursor_type, 10);
        click(h.type, h.x + 2, h.y + 2);   // outside
        EXPECT_EQ(f.gear_handle, 1) << h.type;
        int of = 0;
        EXPECT_EQ(frame(h.type, 0, &of), 1);
        EXPECT_EQ(of, h.frames);
        EXPECT_EQ(sounds.size(), 1u) << "drawing passes play nothing";
    }
}

TEST_F(Switch, GearLightsShowTheLegAgainstTheHandle)
{
    flt_struct& f = flt[0];
    veh_struct& v = veh[0];
    // Type 22 shows 2 for down, 1 in transit and nothing when up with the handle up. Types 530 and
    // 531 go to frame 1 only when handle and leg agree, on up for 530 and on down for 531.
    const struct {
        int type, handle;
        float deploy;
        int shown;
    } cases[] = {
        {22, 1, 1.0f, 2}, {22, 1, 0.5f, 1}, {22, 0, 0.5f, 1}, {22, 0, 0.0f, -1}, {487, 1, 1.0f, 2},
        {530, 0, 0.0f, 1}, {530, 1, 0.0f, 0}, {530, 0, 0.5f, 0}, {531, 1, 1.0f, 1}, {531, 0, 1.0f, 0},
    };
    for (const auto& c : cases) {
        f.gear_handle = c.handle;
        v.gear_deploy[69] = c.deploy;
        EXPECT_EQ(frame(c.type, 69), c.shown) << c.type << " " << c.handle << " " << c.deploy;
    }
    // up and locked: dark until pressed to test
    f.gear_handle = 0;
    v.gear_deploy[69] = 0.0f;
    // Type 23 is tested by holding the button over it; with the button released and the mouse
    // still there it goes dark again, so hovering is not enough.
    mnw.mx = mnw.win_x + 3;
    mnw.my = mnw.win_y + 3;
    mnw.now_dragging = 1;
    EXPECT_EQ(frame(23, 69), 2);
    mnw.now_dragging = 0;
    EXPECT_EQ(frame(23, 69), -1);
    // no panel power, or a leg that is not a gear part: nothing
    f.gear_handle = 1;
    // Handle and leg are both down, which showed frame 2 above, so each -1 below comes from the
    // power or the part number alone.
    v.gear_deploy[69] = 1.0f;
    set.battery = 0;
    EXPECT_EQ(frame(22, 69), -1);
    set.battery = 1;
    EXPECT_EQ(frame(22, 66), -1);
    EXPECT_EQ(frame(22, 73), -1);
    EXPECT_EQ(frame(22, 1000), -1);
}

TEST_F(Switch, StarterKnobsSelectIgnitionAndCrankWhileHeld)
{
    flt_struct& f = flt[0];
    veh[0].engn_type[0] = 0;   // piston: off, right, left, both
    f.CONT_ignition[0] = 0;
    // Four clicks on a knob with top position 3 give 1, 2, 3, 3. Cranking then adds a fifth frame,
    // number 4, which is shown while the ignition stays at 3.
    for (int k = 1; k <= 4; k++) click(34, 5, 5, 0);
    EXPECT_EQ(f.CONT_ignition[0], 3);
    click(34, 5, 5, 0, true);   // held past the drag delay: no step, the starter turns
    EXPECT_EQ(f.CONT_ignition[0], 3);
    EXPECT_FLOAT_EQ(set.start_time[0], 100.1f);
    int of = 0;
    EXPECT_EQ(frame(34, 0, &of), 4);
    EXPECT_EQ(of, 5);
    update_dashbool(34, 0);
    EXPECT_EQ(f.CONT_ignition[0], 3) << "no action by code";

    // A turbine has no single-magneto positions, so one step goes from 0 straight to 3 and one
    // step back returns to 0.
    veh[0].engn_type[1] = 2;   // a turbine: off or on
    f.CONT_ignition[1] = 0;
    click(35, 5, 5, 1);
    EXPECT_EQ(f.CONT_ignition[1], 3);
    click(35, -5, -5, 1);
    EXPECT_EQ(f.CONT_ignition[1], 0);
}

TEST_F(Switch, WeaponSelectorsShareOnePositionAndArmItsClass)
{
    click(433, 5, 5);   // position 1 of the four-class knob: gun
    click(433, 5, 5);   // 2: rockets
    EXPECT_EQ(set.roc_armed, 1);
    EXPECT_EQ(set.gun_armed + set.mis_armed + set.bom_armed, 0);
    // Drawing a knob also arms for its own meaning of the shared position, so this call moves the
    // arming from rockets to missiles; the two checks after it depend on that.
    EXPECT_EQ(frame(431), 2) << "the other knob shows the same position";
    EXPECT_EQ(set.mis_armed, 1) << "431's position 2 is missiles";
    EXPECT_EQ(set.roc_armed, 0);
    // The shared position stands at 2. Type 422 has only position 1 above safe, so a step up is
    // held there and arms everything.
    click(422, 5, 5);   // held to 422's one position: all four
    EXPECT_EQ(set.gun_armed + set.roc_armed + set.mis_armed + set.bom_armed, 4);
    click(422, -5, -5);
    EXPECT_EQ(set.gun_armed + set.roc_armed + set.mis_armed + set.bom_armed, 0) << "safe";
}

// The knob's rates run 1, 2, 5, 10 on frames 0 to 3. 7 is 2 away from 5 and 3 from 10, so drawing
// shows frame 2 and writes 5 back; 0 counts as 1, and a step up gives 2.
TEST_F(Switch, TheFireRateStopsAtItsEndsAndTakesOddRatesAtTheNearest)
{
    set.fire_rate = 10;
    click(439, 5, 5);
    EXPECT_EQ(set.fire_rate, 10);
    EXPECT_EQ(frame(439), 3);
    click(439, -5, -5);
    EXPECT_EQ(set.fire_rate, 5);
    set.fire_rate = 1;
    click(439, -5, -5);
    EXPECT_EQ(set.fire_rate, 1);
    set.fire_rate = 7;
    EXPECT_EQ(frame(439), 2);
    EXPECT_EQ(set.fire_rate, 5);
    set.fire_rate = 0;
    click(439, 5, 5);
    EXPECT_EQ(set.fire_rate, 2);
}

TEST_F(Switch, KnotsMachTwiceReturnsTheHold)
{
    con.lcl_sig = 0.6f;
    con.lcl_a = 300.0f;
    con.msctokts = 1.943844f;
    nav.km_is_mach = 0;
    nav.asi_hold_kts_mac = 250.0f;
    update_dashbool(476, 0);
    EXPECT_EQ(nav.km_is_mach, 1);
    // The factor is 300 x 1.943844 x sqrt(0.6), about 451.7 knots per Mach, so 250 knots becomes
    // about 0.553. Density enters because the hold is an indicated speed.
    EXPECT_NEAR(nav.asi_hold_kts_mac, 250.0f / (300.0f * 1.943844f * sqrtf(0.6f)), 1e-5);
    click(476, 2, 2);
    EXPECT_EQ(nav.km_is_mach, 0);
    EXPECT_NEAR(nav.asi_hold_kts_mac, 250.0f, 1e-3);
    // A speed of sound of 0 would make the factor 0 and the division meaningless.
    con.lcl_a = 0.0f;
    update_dashbool(476, 0);
    EXPECT_FLOAT_EQ(nav.asi_hold_kts_mac, 250.0f) << "no speed of sound: the hold keeps its number";
}

// This knob wraps, unlike the selectors above: up from 4 gives 0 and down from 0 gives 4. A 3 set
// elsewhere steps to its neighbours, 4 or 2.
TEST_F(Switch, TheMapModeKnobSkipsThree)
{
    const struct {
        int from;
        float x, y;   // outer ring, off the inner knob
        int to;
    } cases[] = {{2, 10, 10, 4}, {4, 10, 10, 0}, {4, -10, -10, 2}, {0, -10, -10, 4}, {3, 10, 10, 4}, {3, -10, -10, 2}};
    for (const auto& c : cases) {
        nav.map_mode = c.from;
        click(415, c.x, c.y);
        EXPECT_EQ(nav.map_mode, c.to) << c.from;
    }
    nav.map_mode_is_HSI = 0;
    // The last case above left map_mode at 2, and a click near the centre must change only the HSI
    // flag. With 3 left out the frames close up, so mode 4 shows frame 3.
    click(415, 2, 2);   // the inner knob
    EXPECT_EQ(nav.map_mode_is_HSI, 1);
    EXPECT_EQ(nav.map_mode, 2);
    nav.map_mode = 4;
    EXPECT_EQ(frame(415), 3);
}

TEST_F(Switch, JettisonJatoBrakesDropTankAndClutchLamp)
{
    flt_struct& f = flt[0];
    veh_struct& v = veh[0];
    v.jett_is_water = 0;
    f.m_jettison = 300;
    EXPECT_EQ(frame(11), 0);
    update_dashbool(11, 0);
    EXPECT_EQ(f.m_jettison, 0.0f);
    EXPECT_EQ(frame(11), 1);
    // For water the call starts a dump through a flag, where the other kind of load went to 0 at
    // once.
    v.jett_is_water = 1;
    f.m_jettison = 200;
    update_dashbool(11, 0);
    EXPECT_EQ(f.is_dumping_water, 1);

    f.jato_left = 5;
    v.jato_dur = 5;
    update_dashbool(14, 0);
    EXPECT_EQ(set.jato_on, 1);
    EXPECT_EQ(frame(14), 0);
    f.jato_left = 0;
    update_dashbool(14, 0);
    EXPECT_EQ(set.jato_on, 0);
    EXPECT_EQ(frame(14), 2);

    f.parkbrake = 0;
    click(19, 20, 5);
    EXPECT_EQ(f.parkbrake, 1.0f);
    update_dashbool(19, 0);
    EXPECT_EQ(f.parkbrake, 1.0f) << "no action by code";
    click(19, -20, -5);
    EXPECT_EQ(f.parkbrake, 0.0f);
    // The parking brake is off again here, so frame 1 comes from the added left brake alone.
    f.l_brake_add = 0.6f;
    EXPECT_EQ(frame(19), 1);

    for (int k = 0; k < 24; k++) v.wpn[k] = wpn_struct{};
    v.wpn[3].type = 23;
    v.wpn[9].type = 23;
    // The highest numbered tank goes first: 9, then 3. Setting free_flyer by hand marks a released
    // tank as gone, and only with both gone does the button show frame 1.
    update_dashbool(473, 0);
    EXPECT_EQ(v.wpn[9].action_mode, 1);
    EXPECT_EQ(v.wpn[3].action_mode, 0);
    v.wpn[9].free_flyer = 1;
    update_dashbool(473, 0);
    EXPECT_EQ(v.wpn[3].action_mode, 1);
    v.wpn[3].free_flyer = 1;
    EXPECT_EQ(frame(473), 1);

    v.has_clutchswitch = 0;
    EXPECT_EQ(frame(457), -1);
    v.has_clutchswitch = 1;
    v.prop_clutch_EQ[0] = 1;
    v.engn_type[0] = 0;
    // A clutch ratio of 0.5 lights the lamp and a full 1.0 puts it out; without a clutch switch
    // nothing is drawn at all.
    set.clutch_rat[0] = 0.5f;
    EXPECT_EQ(frame(457), 1);
    set.clutch_rat[0] = 1.0f;
    EXPECT_EQ(frame(457), 0);
}
