// The legacy panel's switches, selectors, starter keys, gear, rheostats, levers, flaps
// and trims, worked by a scripted mouse in acting passes and read back in the fields they
// move and the handles a drawing pass draws (their sheet pictures, found by state).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "io/sound.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "panel/legacy/sheet_parts.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/gauges/toggle_cases.h"

namespace {

std::vector<std::string> played;   // "snd frq vol" of every sound played
void record_sound(const sound_request_struct& r)
{
    char b[64];
    snprintf(b, sizeof b, "%d %g %g", r.snd, r.frq, r.vol);
    if (std::string(r.call) == "SOUND_play_buffer") played.push_back(b);
}

struct handle_rec {
    float x, y;   // centre from the slot origin, window pixels
    int state;    // the first state of the type whose picture it is; -1 none
};

constexpr int SLOT = 4;
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

struct mouse_struct {
    float dx = -10000, dy = -10000;   // from the slot origin
    int clicked = 0, dragging = 0, delayed = 0;
};
const mouse_struct away{};
mouse_struct click_at(float dx, float dy) { return {dx, dy, 1, 1, 0}; }
mouse_struct drag_at(float dx, float dy) { return {dx, dy, 0, 1, 0}; }
mouse_struct hold_at(float dx, float dy) { return {dx, dy, 0, 1, 1}; }

class Controls : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        ins_index = SLOT;
        ins_size = 1.0f;
        mnw.win_x = 300.0f;
        mnw.win_y = 200.0f;
        mnw.totl_time = 100.0f;
        mnw.prd_FM = 0.05f;
        mnw.tex_res = 3;
        ren.cockpit_lite_on = 0;
        ren.trans_panel = 0;
        for (int t = 470; t <= 476; t++) PAN_tex_size(t, 512, 512, 512, 512);
        veh[0].num_engines = 4;
        for (int e = 0; e < 8; e++) veh[0].engn_type[e] = 4;
        set.battery = 1;
        flt[0].fail_stat[44] = 0;
        for (int e = 0; e < 8; e++) flt[0].ENGN_bat_volt[e] = 1.0f;
        played.clear();
        SOUND_set_recorder(record_sound);
    }
    void TearDown() override
    {
        SOUND_set_recorder(nullptr);
        mnw.win_x = mnw.win_y = 0.0f;
        ins_size = 1.0f;
        Panel::TearDown();
    }
    static void put_mouse(const mouse_struct& m)
    {
        mnw.mx = mnw.win_x + m.dx;
        mnw.my = mnw.win_y + m.dy;
        mnw.mouse_clicked = m.clicked;
        mnw.now_dragging = m.dragging;
        mnw.delay_dragging = m.delayed;
    }
    static void release()
    {
        mnw.mx = mnw.my = -10000.0f;
        mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
    }
    // one acting pass of the slot: the frame advances by prd_FM first
    template <class F> static void acting(const mouse_struct& m, F call)
    {
        mnw.totl_time += mnw.prd_FM;
        pan_frame++;
        pan_acting = 1;
        pan_mouse = 1;
        pan_dt = mnw.prd_FM;
        put_mouse(m);
        call();
        release();
        pan_mouse = 0;
    }
    // a drawing pass of the slot as the panel runs it (no click, no auto-repeat)
    template <class F> static std::vector<handle_rec> drawn(int type, const mouse_struct& m, F call)
    {
        ins_type = type;
        put_mouse(m);
        mnw.mouse_clicked = mnw.delay_dragging = 0;
        PAN_drawing_mode();
        pan_dt = 0.0f;
        o_tex[0] = -1;
        GLR_start();
        call();
        const std::vector<std::string> calls = GLR_stop();
        pan_acting = 1;
        pan_mouse = 0;
        release();
        return handles_of(type, calls);
    }
    static std::vector<handle_rec> handles_of(int type, const std::vector<std::string>& calls)
    {
        std::vector<handle_rec> out;
        float s = 0, t = 0, xs[4], ys[4], ss[4], ts[4];
        int n = 0;
        for (const std::string& c : calls) {
            float u, v;
            if (sscanf(c.c_str(), "st %f %f", &u, &v) == 2) s = u * OLD_SHEET_PIX, t = v * OLD_SHEET_PIX;
            else if (sscanf(c.c_str(), "v2 %f %f", &u, &v) == 2) {
                xs[n] = u, ys[n] = v, ss[n] = s, ts[n] = t;
                if (++n < 4) continue;
                n = 0;
                const float cs = (ss[0] + ss[2]) * 0.5f, ct = (ts[0] + ts[2]) * 0.5f;
                handle_rec h{(xs[0] + xs[2]) * 0.5f - mnw.win_x, (ys[0] + ys[2]) * 0.5f - mnw.win_y, -1};
                int lo = 0, hi = 0;
                if (OLD_handle_states(type, &lo, &hi))
                    for (int st = lo; st <= hi + 4 && h.state < 0; st++) {
                        old_handle_struct e;
                        if (OLD_handle(type, st, &e) && std::fabs(e.s - cs) < 0.1f && std::fabs(e.t - ct) < 0.1f) {
                            h.state = st;
                            h.y -= e.shift;
                        }
                    }
                out.push_back(h);
            } else if (c == "end") n = 0;
        }
        return out;
    }
    // the first state of the type drawn with the picture of `state`
    static int pic(int type, int state)
    {
        old_handle_struct w, e;
        if (!OLD_handle(type, state, &w)) return -1;
        for (int st = -1; st <= state; st++)
            if (OLD_handle(type, st, &e) && e.s == w.s && e.t == w.t) return st;
        return -1;
    }
    // the bus power ratio, from the first battery alone
    static void bus(float r)
    {
        for (int e = 0; e < 8; e++) flt[0].ENGN_bat_volt[e] = 0.0f;
        flt[0].ENGN_bat_volt[0] = r;
    }
    // the switch of `type` in the slot: an acting pass, and the handle state a drawing pass shows
    static void dash(int type, const mouse_struct& m, int en = 0)
    {
        ins_type = type;
        acting(m, [en] { OLD_update_dashbool(-1, en); });
    }
    static int dash_state(int type, int en = 0, const mouse_struct& m = away)
    {
        const auto h = drawn(type, m, [en] { OLD_update_dashbool(-1, en); });
        return h.empty() ? -1 : h[0].state;
    }
};

}  // namespace

// ---- the hit test and the diagonal rule ----

TEST_F(Controls, ButtonBoxScalesItsEdgesAndSetsTheHandleCursor)
{
    ins_size = 2.0f;
    pan_mouse = 1;
    const struct {
        float dx, dy;
        int type, menu, want, cursor;
    } cases[] = {
        {24, 24, 29, -1, 1, 10}, {-24, -24, 29, -1, 1, 10}, {25, 0, 29, -1, 0, 0}, {0, -25, 29, -1, 0, 0},
        {0, 0, 29, 3, 0, 0},     {0, 0, 47, -1, 1, 11},     {0, 0, 64, -1, 1, 11}, {0, 0, 65, -1, 1, 10},
        {0, 0, 46, -1, 1, 10},
    };
    for (const auto& c : cases) {
        ins_type = c.type;
        mnw.menu_up = c.menu;
        mnw.cursor_type = 0;
        put_mouse(click_at(c.dx, c.dy));
        EXPECT_EQ(OLD_but_mouse_region(-12, -12, 12, 12, 0), c.want) << c.dx << "," << c.dy << " type " << c.type;
        EXPECT_EQ(mnw.cursor_type, c.cursor) << c.dx << "," << c.dy << " type " << c.type;
        mnw.mouse_clicked = 0;
        EXPECT_EQ(OLD_but_mouse_region(-12, -12, 12, 12, 0), 0) << "no click";
        EXPECT_EQ(OLD_but_mouse_region(-12, -12, 12, 12, 1), c.want) << "dragged in";
    }
    mnw.menu_up = -1;
    release();
    // the outline in the drawing pass: colour 54 at half alpha round the scaled box
    msc.show_hotspots = 1;
    PAN_drawing_mode();
    GLR_start();
    OLD_but_mouse_region(-12, -12, 12, 12, 0);
    const auto calls = GLR_stop();
    pan_acting = 1;
    msc.show_hotspots = 0;
    char yellow[64];
    snprintf(yellow, sizeof yellow, "color4 %.3f %.3f %.3f 0.500", col_rgb[54][0], col_rgb[54][1], col_rgb[54][2]);
    EXPECT_EQ(PAN_count(calls, yellow), 1) << "colour 54 at alpha 0.5";
    float xmin = 1e9f, xmax = -1e9f;
    for (const std::string& c : calls) {
        float x, y;
        if (sscanf(c.c_str(), "v2 %f %f", &x, &y) == 2) xmin = std::fmin(xmin, x), xmax = std::fmax(xmax, x);
    }
    EXPECT_NEAR(xmin - mnw.win_x, -24.0f, 1.0f);
    EXPECT_NEAR(xmax - mnw.win_x, 24.0f, 1.0f);
}

TEST_F(Controls, SelectorsStepBySideOfTheDiagonalAndKeepTheirLaw)
{
    const struct {
        int type;
        int* field;
        int from;
        float dx, dy;
        int want, cursor;
    } cases[] = {
        {25, &nav.HSIsel, 0, 5, -5, 0, 0},     // on the diagonal: nothing, cursor left alone
        {25, &nav.HSIsel, 0, -5, -5, 2, 4},    // lower left wraps to the top
        {25, &nav.HSIsel, 2, 5, 5, 0, 5},      // upper right wraps to the bottom
        {6, &set.feather_mode, 2, 5, 5, 2, 5},  // clamped at its end
        {6, &set.feather_mode, 0, -5, -5, 0, 4},
        {5, &set.auto_brake_lvl, 0, -5, -5, -1, 4},
        {28, &nav.map_range_sel, 5, 5, 5, 6, 5},
        {415, &nav.map_mode_is_HSI, 0, -5, -5, 1, 4},   // stepped against the knob
        {369, &nav.EFIS_1_sel, 0, 4 + 5, -1 + 5, 1, 5},  // its split runs through (4, -1)
        {369, &nav.EFIS_1_sel, 0, 4 + 3, -1 - 3, 0, 0},
    };
    for (const auto& c : cases) {
        *c.field = c.from;
        mnw.cursor_type = 0;
        dash(c.type, click_at(c.dx, c.dy));
        EXPECT_EQ(*c.field, c.want) << c.type << " from " << c.from;
        EXPECT_EQ(mnw.cursor_type, c.cursor) << c.type << " from " << c.from;
    }
    // drawn in the state of its value; the display selector one below, none at 0
    nav.HSIsel = 2;
    EXPECT_EQ(dash_state(25), pic(25, 2));
    nav.EFIS_1_sel = 2;
    const auto h = drawn(369, away, [] { OLD_update_dashbool(-1, 0); });
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].state, 1);
    EXPECT_NEAR(h[0].x, 4.0f, 0.01f);
    EXPECT_NEAR(h[0].y, -1.0f, 0.01f);
    nav.EFIS_1_sel = 0;
    EXPECT_EQ(dash_state(369), -1);
}

TEST_F(Controls, SelectorLawsBringOutsideValuesBackWithoutAClick)
{
    const struct {
        int type;
        int* field;
        int from, want;
    } cases[] = {
        {24, &nav.HSIsel, 2, 0}, {25, &nav.HSIsel, 9, 0}, {27, &nav.RMIsel, -1, 2}, {369, &nav.EFIS_1_sel, 5, 2},
        {5, &set.auto_brake_lvl, 7, 4}, {394, &set.fuel_tank_sel, 9, 4}, {393, &set.fuel_tank_sel, -3, 0},
    };
    for (const auto& c : cases) {
        *c.field = c.from;
        dash(c.type, away);
        EXPECT_EQ(*c.field, c.want) << c.type << " from " << c.from;
    }
    // a drawing pass corrects nothing: the frame's acting pass does
    nav.HSIsel = 2;
    drawn(24, away, [] { OLD_update_dashbool(-1, 0); });
    EXPECT_EQ(nav.HSIsel, 2);
}

// ---- switches and buttons ----

TEST_F(Controls, EveryTwoPositionSwitchTogglesItsFieldOnAClick)
{
    for (const toggle_case_struct& c : TOGGLE_cases()) {
        *c.field = 0;
        dash(c.type, click_at(11, -11), c.en);
        EXPECT_EQ(*c.field, 1) << c.type;
        dash(c.type, hold_at(11, -11), c.en);   // still held: no second flip
        EXPECT_EQ(*c.field, 1) << c.type;
        EXPECT_EQ(dash_state(c.type, c.en), 0) << c.type << " drawn while on";
        dash(c.type, click_at(13, 0), c.en);   // outside the box
        EXPECT_EQ(*c.field, 1) << c.type;
        OLD_update_dashbool(c.type, c.en);     // a command call
        EXPECT_EQ(*c.field, 0) << c.type;
        EXPECT_EQ(dash_state(c.type, c.en), -1) << c.type << " off: the art shows it";
    }
    // a per-engine switch out of 0-7 does nothing
    for (int en : {-1, 8}) {
        dash(31, click_at(0, 0), en);
        OLD_update_dashbool(31, en);
        EXPECT_EQ(dash_state(31, en), -1);
    }
    for (int e = 0; e < 8; e++) EXPECT_EQ(set.generator[e], 0);
}

TEST_F(Controls, JatoBrakeJettisonAndTrimResetKeepTheirOwnRules)
{
    flt_struct& f = flt[0];
    veh_struct& v = veh[0];
    set.jato_on = 1;
    f.jato_left = 0.0f;
    v.jato_dur = 5.0f;
    dash(14, click_at(0, 0));
    EXPECT_EQ(set.jato_on, 0) << "no JATO left switches it off";
    EXPECT_EQ(dash_state(14), 0) << "drawn once a burn is used";
    f.jato_left = 5.0f;
    OLD_update_dashbool(14, 0);
    EXPECT_EQ(set.jato_on, 1);
    EXPECT_EQ(dash_state(14), -1);

    const struct {
        float from, want;
    } brakes[] = {{0.05f, 1.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    for (const auto& b : brakes) {
        f.parkbrake = b.from;
        dash(19, click_at(23, 7));
        EXPECT_FLOAT_EQ(f.parkbrake, b.want) << b.from;
    }
    f.parkbrake = 0.0f;
    OLD_update_dashbool(19, 0);
    EXPECT_FLOAT_EQ(f.parkbrake, 0.0f) << "a command does not work the parking brake";
    f.l_brake_add = 0.6f;
    EXPECT_EQ(dash_state(19), 0) << "the toe brakes show it too";
    f.l_brake_add = 0.0f;
    EXPECT_EQ(dash_state(19), -1);

    v.jett_is_water = 1;
    f.m_jettison = 100.0f;
    f.is_dumping_water = 0;
    dash(11, click_at(0, 0));
    EXPECT_EQ(f.is_dumping_water, 1);
    EXPECT_FLOAT_EQ(f.m_jettison, 100.0f);
    v.jett_is_water = 0;
    OLD_update_dashbool(11, 0);
    EXPECT_FLOAT_EQ(f.m_jettison, 0.0f);

    // the reset cap shows pressed only in the frame of its click
    f.rudd_trim = 0.2f;
    ins_index = SLOT;
    dash(17, click_at(0, 0));
    EXPECT_FLOAT_EQ(f.rudd_trim, 0.0f);
    EXPECT_EQ(dash_state(17), 0);
    EXPECT_EQ(dash_state(17), 0) << "every render of that frame";
    dash(17, drag_at(0, 0));
    EXPECT_EQ(dash_state(17), -1);
    f.ailn_trim = 0.1f;
    OLD_update_dashbool(18, 0);
    EXPECT_FLOAT_EQ(f.ailn_trim, 0.0f);
}

TEST_F(Controls, CommandCallsActWithoutSteppingSelectorsAndKeepTheCode)
{
    nav.HSIsel = 1;
    set.fuel_tank_sel = 1;
    flt[0].prop_ospeed_test_timeout = 0.0f;
    ins_type = 1;
    OLD_update_dashbool(25, 0);
    EXPECT_EQ(nav.HSIsel, 1);
    EXPECT_EQ(ins_type, 25);
    OLD_update_dashbool(394, 0);
    EXPECT_EQ(set.fuel_tank_sel, 1);
    OLD_update_dashbool(414, 0);
    EXPECT_FLOAT_EQ(flt[0].prop_ospeed_test_timeout, 0.0f);
    EXPECT_EQ(ins_type, 414);
    // a type these controls do not serve does nothing, by command or on the panel
    dash(36, click_at(0, 0));
    OLD_update_dashbool(36, 0);
    EXPECT_EQ(dash_state(36, 0, click_at(0, 0)), -1);
    // the press test, by command, lasts 0.2 s
    OLD_update_dashbool(417, 0);
    EXPECT_FLOAT_EQ(set.press_test_timeout, mnw.totl_time + 0.2f);
}

TEST_F(Controls, HeldButtonsPushTheirTimeoutAheadWhileHeld)
{
    for (int k = 0; k < 5; k++) dash(413, drag_at(0, 0), 2);
    EXPECT_FLOAT_EQ(set.amm_is_volt_timeout[2], mnw.totl_time + 0.1f);
    const float released = mnw.totl_time;
    dash(413, away, 2);
    EXPECT_FLOAT_EQ(set.amm_is_volt_timeout[2], released + 0.1f) << "ends 0.1 s after release";
    dash(414, drag_at(9, 9));
    EXPECT_FLOAT_EQ(flt[0].prop_ospeed_test_timeout, mnw.totl_time + 2.0f * mnw.prd_FM);
    dash(455, drag_at(15, 10));
    EXPECT_FLOAT_EQ(nav.auto_test_timeout, mnw.totl_time + 0.2f);
    // a drawing pass sees the drag but acts on nothing
    set.amm_is_volt_timeout[2] = 0.0f;
    drawn(413, drag_at(0, 0), [] { OLD_update_dashbool(-1, 2); });
    EXPECT_FLOAT_EQ(set.amm_is_volt_timeout[2], 0.0f);
}

TEST_F(Controls, DropTanksMarkOnlyTankStoresNotYetReleased)
{
    veh_struct& v = veh[0];
    for (wpn_struct& w : v.wpn) w = wpn_struct{};
    v.wpn[1].type = 23;                                        // a tank
    v.wpn[2].type = 23, v.wpn[2].free_flyer = 1, v.wpn[2].action_mode = 2;   // already gone
    v.wpn[3].type = 5;                                         // a bomb
    v.wpn[4].type = 23, v.wpn[4].free_flyer = 1;               // hung, not released
    dash(473, drag_at(0, 0));
    EXPECT_EQ(v.wpn[1].action_mode, 1);
    EXPECT_EQ(v.wpn[2].action_mode, 2);
    EXPECT_EQ(v.wpn[3].action_mode, 0);
    EXPECT_EQ(v.wpn[4].action_mode, 1);
}

TEST_F(Controls, FuelSelectorsRunTheirOrders)
{
    auto run = [](int type, int from, float dx, int steps) {
        std::vector<int> seen;
        set.fuel_tank_sel = from;
        for (int k = 0; k < steps; k++) {
            dash(type, click_at(dx, dx));
            seen.push_back(set.fuel_tank_sel);
        }
        return seen;
    };
    EXPECT_EQ(run(394, 0, 5, 4), (std::vector<int>{1, 4, 2, 2}));
    EXPECT_EQ(run(394, 2, -5, 4), (std::vector<int>{4, 1, 0, 0}));
    EXPECT_EQ(run(38, 0, 5, 2), (std::vector<int>{4, 4}));
    EXPECT_EQ(run(38, 4, -5, 1), (std::vector<int>{0}));
    EXPECT_EQ(run(395, 0, 5, 4), (std::vector<int>{1, 2, 3, 3}));
    set.fuel_tank_sel = 4;
    EXPECT_EQ(dash_state(394), pic(394, 4));
}

TEST_F(Controls, WeaponsSelectorsShareOnePositionAndTheLastWins)
{
    // step the shared position to 2 on a 424 (gun, missiles)
    dash(424, click_at(5, 5));
    dash(424, click_at(5, 5));
    EXPECT_EQ(set.mis_armed, 1);
    EXPECT_EQ(set.gun_armed, 0);
    dash(433, away);   // the "any" selector at the same position
    EXPECT_EQ(set.roc_armed, 1);
    EXPECT_EQ(set.mis_armed, 0);
    EXPECT_EQ(dash_state(433), pic(433, 2));
    // fire rates: 3 is read as the nearest rate, 2; 0 and 7 likewise
    const struct {
        int from, want;
    } rates[] = {{3, 2}, {0, 1}, {7, 5}, {10, 10}};
    for (const auto& r : rates) {
        set.fire_rate = r.from;
        dash(439, away);
        EXPECT_EQ(set.fire_rate, r.want) << r.from;
    }
    set.fire_rate = 5;
    dash(439, click_at(5, 5));
    EXPECT_EQ(set.fire_rate, 10);
    EXPECT_EQ(dash_state(439), pic(439, 3));
}

// ---- gear ----

TEST_F(Controls, GearHandleWorksOnlyWithRetractingGearAndSoundsOnce)
{
    veh_struct& v = veh[0];
    flt[0].gear_handle = 0;
    v.gear_retract = 0;
    dash(20, click_at(0, 0));
    OLD_update_dashbool(20, 0);
    EXPECT_EQ(flt[0].gear_handle, 0);
    EXPECT_TRUE(played.empty());
    flt[0].gear_handle = 1;
    EXPECT_EQ(dash_state(20), -1) << "fixed gear: blank";
    flt[0].gear_handle = 0;
    v.gear_retract = 1;
    dash(21, click_at(19, 69));
    EXPECT_EQ(flt[0].gear_handle, 1);
    EXPECT_EQ(played, (std::vector<std::string>{"38 1 1"}));
    EXPECT_EQ(dash_state(21), 0);
    dash(20, click_at(16, 0));   // outside the small handle
    EXPECT_EQ(flt[0].gear_handle, 1);
}

TEST_F(Controls, GearLampsShowTheLegAgainstTheHandle)
{
    veh_struct& v = veh[0];
    const struct {
        int handle;
        float deploy, bus;
        mouse_struct m;
        int want;
    } cases[] = {
        {1, 1.0f, 1, away, 1},   {1, 0.5f, 1, away, 0},         {0, 0.5f, 1, away, 0},
        {0, 0.005f, 1, away, -1}, {0, 0.005f, 1, drag_at(5, 5), 1}, {1, 1.0f, 0.1f, away, -1},
        {0, 0.005f, 0.1f, drag_at(0, 0), -1},
    };
    for (const auto& c : cases) {
        flt[0].gear_handle = c.handle;
        v.gear_deploy[68] = c.deploy;
        bus(c.bus);
        EXPECT_EQ(dash_state(22, 68, c.m), c.want) << c.handle << " " << c.deploy << " bus " << c.bus;
    }
    bus(1.0f);
    v.gear_deploy[66] = v.gear_deploy[73] = 1.0f;
    flt[0].gear_handle = 1;
    EXPECT_EQ(dash_state(23, 66), -1);
    EXPECT_EQ(dash_state(23, 73), -1);
}

// ---- starter keys ----

TEST_F(Controls, StarterKeysStepTheirPositionsAndCrankOnlyWhenHeldWithPower)
{
    int& pos = flt[0].CONT_ignition[1];
    veh[0].engn_type[1] = 4;   // a jet: off or on
    pos = 0;
    dash(34, click_at(5, 5), 1);
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(dash_state(34, 1), 3) << "the jet's key at on shows it";
    set.start_time[1] = mnw.totl_time + 1.0f;
    EXPECT_EQ(dash_state(34, 1), 4) << "and cranking past it";
    set.start_time[1] = 0.0f;
    dash(34, click_at(-5, -5), 1);
    EXPECT_EQ(pos, 0);
    veh[0].engn_type[1] = 1;   // a piston: off, right, left, both
    std::vector<int> seen;
    for (int k = 0; k < 4; k++) dash(35, click_at(5, 5), 1), seen.push_back(pos);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 3}));

    bus(0.2f);
    set.start_time[1] = 0.0f;
    pos = 1;
    dash(34, click_at(0, 0), 1);
    for (int k = 0; k < 5; k++) dash(34, drag_at(0, 0), 1);   // 0.25 s: not yet held
    EXPECT_FLOAT_EQ(set.start_time[1], 0.0f);
    dash(34, hold_at(0, 0), 1);
    EXPECT_FLOAT_EQ(set.start_time[1], mnw.totl_time + 2.0f * mnw.prd_FM);
    EXPECT_EQ(pos, 1) << "cranking steps no position";
    ASSERT_EQ(pic(34, 2), 2);
    EXPECT_EQ(dash_state(34, 1), 2) << "the key turned past its position";
    bus(0.1f);
    set.start_time[1] = 0.0f;
    dash(34, hold_at(0, 0), 1);
    EXPECT_FLOAT_EQ(set.start_time[1], 0.0f);
    EXPECT_EQ(dash_state(34, 1), 1);
}

// ---- rheostats ----

TEST_F(Controls, RheostatsStepTheirFieldsAndHoldTheirLimits)
{
    auto rhe = [](int type, const mouse_struct& m) {
        ins_type = type;
        acting(m, [] { OLD_update_rhe(); });
    };
    nav.card_psi_mag[2] = 100.0f;
    rhe(44, click_at(5, 5));
    EXPECT_FLOAT_EQ(nav.card_psi_mag[2], 99.0f) << "the card turns against the knob";
    const struct {
        float from, want;
    } wraps[] = {{360, 360}, {-1, 359}, {725, 5}, {1e30f, std::fmod(1e30f, 360.0f)}, {NaN, 0}};
    for (const auto& w : wraps) {
        nav.OBS_mag[0] = w.from;
        rhe(42, away);
        EXPECT_NEAR(nav.OBS_mag[0], w.want, 1e-3) << w.from;
    }
    nav.HSIsel = 2;
    nav.OBS_mag[4] = 10.0f;
    rhe(375, click_at(5, 5));
    EXPECT_FLOAT_EQ(nav.OBS_mag[4], 11.0f);
    nav.HSIsel = 9;
    nav.OBS_mag[0] = 10.0f;
    rhe(375, click_at(-5, -5));
    EXPECT_FLOAT_EQ(nav.OBS_mag[0], 9.0f) << "a source out of range reads NAV 1";

    // the radio-altitude bug: 100 ft/s below 500, then 500
    nav.radalt_bug_ft = 400.0f;
    rhe(46, hold_at(5, 5));
    EXPECT_NEAR(nav.radalt_bug_ft, 405.0f, 1e-3);
    nav.radalt_bug_ft = 500.0f;
    rhe(46, hold_at(5, 5));
    EXPECT_NEAR(nav.radalt_bug_ft, 525.0f, 1e-3);
    for (int k = 0; k < 200; k++) rhe(46, hold_at(5, 5));
    EXPECT_FLOAT_EQ(nav.radalt_bug_ft, 2500.0f);
    nav.radalt_bug_ft = 5.0f;
    rhe(46, click_at(-5, -5));
    EXPECT_FLOAT_EQ(nav.radalt_bug_ft, 0.0f);

    nav.baro_setting_HG = NaN;
    rhe(41, away);
    EXPECT_FLOAT_EQ(nav.baro_setting_HG, 0.0f) << "NaN takes the low limit";
    nav.baro_setting_HG = 1e30f;
    rhe(41, away);
    EXPECT_FLOAT_EQ(nav.baro_setting_HG, 35.0f);
    ren.hud_brt = 0.5f;
    rhe(40, click_at(5, 5));
    EXPECT_FLOAT_EQ(ren.hud_brt, 0.6f);
    rhe(40, hold_at(5, 5));
    EXPECT_NEAR(ren.hud_brt, 0.615f, 1e-4) << "0.3 a second";
    ren.pan_brt = 0.5f;
    rhe(39, click_at(-5, -5));
    EXPECT_FLOAT_EQ(ren.pan_brt, 0.45f);
    mnw.cursor_type = 0;
    ins_type = 39;
    pan_mouse = 1;
    put_mouse(drag_at(-3, -3));
    OLD_update_rhe();
    EXPECT_EQ(mnw.cursor_type, 2);
    release();
}

// ---- levers ----

class Levers : public Controls {
protected:
    static void econ(int type, const mouse_struct& m, int en = 0, int dely = 76)
    {
        ins_type = type;
        acting(m, [en, dely] { OLD_update_econs(en, dely); });
    }
    static std::vector<handle_rec> econ_drawn(int type, int en = 0, int dely = 76)
    {
        return drawn(type, away, [en, dely] { OLD_update_econs(en, dely); });
    }
};

TEST_F(Levers, TravelComesFromTheSlotHeight)
{
    flt_struct& f = flt[0];
    const struct {
        int type, dely;
        float val, want_y;
    } cases[] = {
        {52, 76, 1.0f, 33.0f},  {52, 76, 0.0f, -33.0f}, {55, 49, 0.0f, 19.5f}, {55, 49, 1.0f, -19.5f},
        {51, 76, 1.0f, -5.0f},  {51, 76, 0.0f, -33.0f}, {52, 0, 1.0f, 0.0f},   {51, 0, 0.3f, 0.0f},
    };
    for (const auto& c : cases) {
        f.CONT_mixt[0] = f.CONT_cowl[0] = c.val;
        const auto h = econ_drawn(c.type, 0, c.dely);
        ASSERT_EQ(h.size(), 1u) << c.type;
        EXPECT_NEAR(h[0].y, c.want_y, 1e-3) << c.type << " height " << c.dely << " at " << c.val;
    }
    // the vernier mixture dragged over its short travel
    econ(51, drag_at(0, -33));
    EXPECT_FLOAT_EQ(f.CONT_mixt[0], 0.0f);
    econ(51, drag_at(15, -5));
    EXPECT_FLOAT_EQ(f.CONT_mixt[0], 1.0f);
    econ(53, drag_at(0, -40));
    EXPECT_FLOAT_EQ(f.CONT_heat[0], 1.0f) << "carburettor heat at the bottom";
    f.CONT_mixt[0] = NaN;
    econ(52, away);
    EXPECT_FLOAT_EQ(f.CONT_mixt[0], 0.0f);
    f.CONT_mixt[2] = 0.4f;
    econ(52, drag_at(0, 33), 8);
    econ(52, drag_at(0, 33), -1);
    for (int e = 0; e < 8; e++) EXPECT_NE(f.CONT_mixt[e], 1.0f) << "engine " << e;
}

TEST_F(Levers, AQuickThrottleDragStopsAtForwardIdleAHeldOneEntersReverse)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.rev_thrust_EQ = 1;
    v.beta_prop_EQ = 0;
    v.throt_max_FWD = 1.0f;
    v.throt_max_REV = 1.0f;
    f.CONT_prop_mode[0] = 1;
    f.CONT_thro_ref[0] = 0.8f;
    econ(48, drag_at(0, 30));
    econ(48, drag_at(0, -33));   // to the bottom within the first 0.25 s
    EXPECT_EQ(f.CONT_prop_mode[0], 1);
    EXPECT_FLOAT_EQ(f.CONT_thro_ref[0], 0.0f);
    const auto h = econ_drawn(48);
    ASSERT_EQ(h.size(), 1u);
    EXPECT_NEAR(h[0].y, -33.0f + 0.25f * 66.0f, 1e-3) << "at the forward-idle gate";
    econ(48, hold_at(0, -33));
    EXPECT_EQ(f.CONT_prop_mode[0], 3);
    EXPECT_GT(f.CONT_thro_ref[0], 0.9f);
}

TEST_F(Levers, TheGrabAllStripMovesEveryThrottleOfTheQuadrant)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.rev_thrust_EQ = 0;
    v.throt_max_FWD = 1.0f;
    const float xs[4] = {740, 768, 796, 824};
    for (int e = 0; e < 4; e++) {
        v.ins_type[e] = 48, v.ins_x[e] = xs[e], v.ins_y[e] = 100;
        f.CONT_thro_ref[e] = 0.0f, f.CONT_prop_mode[e] = 1;
    }
    set.thro_x_ctr = 782.0f;
    // the mouse at panel x 782, between the levers, at the top of the travel
    for (int e = 0; e < 4; e++) {
        ins_index = e;
        mnw.win_x = xs[e], mnw.win_y = 100;
        ins_type = 48;
        acting({782.0f - xs[e], 33.0f, 0, 1, 0}, [e] { OLD_update_econs(e, 76); });
    }
    for (int e = 0; e < 4; e++) EXPECT_FLOAT_EQ(f.CONT_thro_ref[e], 1.0f) << "engine " << e;
    // without the strip only the lever under the mouse follows
    set.thro_x_ctr = 0.0f;
    for (int e = 0; e < 4; e++) {
        ins_index = e;
        mnw.win_x = xs[e];
        ins_type = 48;
        acting({768.0f - xs[e], -33.0f, 0, 1, 0}, [e] { OLD_update_econs(e, 76); });
    }
    EXPECT_FLOAT_EQ(f.CONT_thro_ref[1], 0.0f);
    EXPECT_FLOAT_EQ(f.CONT_thro_ref[0], 1.0f);
    // with vectoring every engine takes the throttle of the one moved
    v.vect_EQ = 1;
    ins_index = 2, mnw.win_x = xs[2];
    econ(48, drag_at(0, 0), 2);
    for (int e = 0; e < 4; e++) EXPECT_FLOAT_EQ(f.CONT_thro_ref[e], 0.5f) << "engine " << e;
}

TEST_F(Levers, SpeedBrakesRestOnHalfStepsWithEngines)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    // top 25 at -0.5, bottom -5 at 1: a height for each request
    auto height = [](float r) { return 25.0f + (r + 0.5f) / 1.5f * -30.0f; };
    const struct {
        int engines, armable;
        float to, want;
    } cases[] = {
        {4, 0, 0.3f, 0.5f}, {4, 0, 0.2f, 0.0f}, {4, 1, -0.3f, -0.5f}, {4, 0, -0.3f, 0.0f},
        {0, 0, 0.3f, 0.3f}, {0, 1, -0.3f, -0.3f}, {0, 0, -0.3f, 0.0f}, {4, 0, 1.2f, 1.0f},
    };
    for (const auto& c : cases) {
        v.num_engines = c.engines;
        v.sbrk_on_td_EQ = c.armable;
        econ(56, drag_at(0, height(c.to)));
        EXPECT_NEAR(f.sbrk_rqst, c.want, 1e-4) << c.to << " engines " << c.engines << " armable " << c.armable;
    }
}

TEST_F(Levers, SweepIndicatorAndRotorsFollowTheirOwnRanges)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    f.swdi_rqst = 1.0f;
    f.swdi_rat = 0.0f;
    const auto h = econ_drawn(58);
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].state, 1);
    EXPECT_NEAR(h[0].x, 19.0f, 1e-3);
    EXPECT_NEAR(h[0].y, 31.0f, 1e-3);
    EXPECT_EQ(h[1].state, 0);
    EXPECT_NEAR(h[1].y, -21.0f, 1e-3);

    v.num_thrustpoints = 8;
    for (int i = 0; i < 8; i++) v.prop_type[i] = 0;
    v.prop_type[1] = v.prop_type[5] = 3;
    v.min_pitch[1] = -2, v.max_pitch[1] = 12;
    v.min_pitch[5] = 0, v.max_pitch[5] = 20;
    v.min_pitch[0] = 0, v.max_pitch[0] = 30;
    f.POINT_pitch_deg_ref[0] = 7.0f;
    econ(60, drag_at(0, 0));
    EXPECT_FLOAT_EQ(f.POINT_pitch_deg_ref[1], 5.0f);
    EXPECT_FLOAT_EQ(f.POINT_pitch_deg_ref[5], 10.0f);
    EXPECT_FLOAT_EQ(f.POINT_pitch_deg_ref[0], 7.0f) << "not a rotor";
    // eight rotors, and a count past the eight thrust points held to them
    for (int i = 0; i < 8; i++) v.prop_type[i] = 3, v.min_pitch[i] = 0, v.max_pitch[i] = 8;
    v.num_thrustpoints = 12;
    econ(60, drag_at(0, 0));
    for (int i = 0; i < 8; i++) EXPECT_FLOAT_EQ(f.POINT_pitch_deg_ref[i], 4.0f) << "rotor " << i;
    EXPECT_EQ(econ_drawn(60).size(), 8u);
    for (int i = 0; i < 8; i++) v.prop_type[i] = 0;
    v.prop_type[1] = 3;
    v.min_pitch[1] = -2, v.max_pitch[1] = 12;
    // equal settings give the middle height; the incidence lever's cursor is not a lever's
    v.min_pitch[1] = v.max_pitch[1] = 4;
    v.num_thrustpoints = 2;
    const auto r = econ_drawn(60);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_NEAR(r[0].y, 0.0f, 1e-3);
    mnw.cursor_type = 0;
    ins_type = 458;
    pan_mouse = 1;
    put_mouse(drag_at(0, 0));
    OLD_update_econs(0, 76);
    EXPECT_EQ(mnw.cursor_type, 10);
    release();
}

// ---- flaps ----

TEST_F(Controls, TheFlapHandleRestsOnTheNearestDetent)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.flap_detents = 3;
    v.flap_dn[0] = 0, v.flap_dn[1] = 10, v.flap_dn[2] = 20, v.flap_dn[3] = 40;
    auto flaps = [](const mouse_struct& m) {
        ins_type = 62;
        acting(m, [] { OLD_update_flaps(); });
    };
    const struct {
        float from, want;
    } snaps[] = {{0.49f, 0.5f}, {0.375f, 0.25f}, {0.6f, 0.5f}, {0.9f, 1.0f}, {NaN, 0.0f}};
    for (const auto& s : snaps) {
        f.flap_rqst = s.from;
        flaps(away);
        EXPECT_FLOAT_EQ(f.flap_rqst, s.want) << s.from;
    }
    flaps(drag_at(0, -28));
    EXPECT_FLOAT_EQ(f.flap_rqst, 1.0f);
    flaps(drag_at(0, 28));
    EXPECT_FLOAT_EQ(f.flap_rqst, 0.0f);
    flaps(drag_at(0, -1));   // 0.518: the detent of 20
    EXPECT_FLOAT_EQ(f.flap_rqst, 0.5f);
    const auto h = drawn(62, away, [] { OLD_update_flaps(); });
    ASSERT_EQ(h.size(), 1u);
    EXPECT_NEAR(h[0].y, 0.0f, 1e-3);
    v.flap_dn[3] = 0;   // equal first and last deflections
    flaps(away);
    EXPECT_FLOAT_EQ(f.flap_rqst, 0.5f);
    v.flap_detents = 12;   // held to the eight detents: the last, 7, is full flap
    for (int e = 0; e < 8; e++) v.flap_dn[e] = 5.0f * (float)e;
    f.flap_rqst = 0.93f;
    flaps(away);
    EXPECT_FLOAT_EQ(f.flap_rqst, 1.0f);
    v.flap_detents = -3;
    flaps(away);
    EXPECT_FLOAT_EQ(f.flap_rqst, 0.5f) << "one detent, its own first and last";
}

TEST_F(Controls, FlapIndicatorsShowTheFlapsActualExtension)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    auto needle_tip = [](float rat) {
        flt[0].flap_rat = rat;
        ins_type = 453;
        PAN_drawing_mode();
        GLR_start();
        OLD_update_flaps();
        const auto calls = GLR_stop();
        pan_acting = 1;
        const auto q = PAN_quads(calls);
        // the tip corner's texture t is the needle's t2: its window place shows the angle
        return q.empty() ? std::vector<float>{} : std::vector<float>{q[0].x2 - mnw.win_x, q[0].y2 - mnw.win_y};
    };
    const auto up = needle_tip(0.0f), full = needle_tip(1.0f);
    ASSERT_EQ(up.size(), 2u);
    ASSERT_EQ(full.size(), 2u);
    // the tip straight up at flaps up, turned 135 deg clockwise at full flap
    const float a_up = std::atan2(up[0], up[1]) * 57.29578f, a_full = std::atan2(full[0], full[1]) * 57.29578f;
    const float a_mid = std::atan2(needle_tip(0.5f)[0], needle_tip(0.5f)[1]) * 57.29578f;
    EXPECT_NEAR(a_full - a_up, 135.0f, 1.5f);
    EXPECT_NEAR(a_mid - a_up, 67.5f, 1.5f);
    v.cus_rnd_use[22] = 1;
    v.cus_rnd_lo_val[22] = 0, v.cus_rnd_hi_val[22] = 1, v.cus_rnd_lo_ang[22] = 0, v.cus_rnd_hi_ang[22] = 90;
    const auto cus = needle_tip(1.0f);
    EXPECT_NEAR(std::atan2(cus[0], cus[1]) * 57.29578f - a_up, 90.0f, 1.5f);
    v.cus_rnd_hi_val[22] = 0;   // equal values: the middle angle
    const auto mid = needle_tip(1.0f);
    EXPECT_NEAR(std::atan2(mid[0], mid[1]) * 57.29578f - a_up, 45.0f, 1.5f);

    const struct {
        float rat, want;
    } lin[] = {{0, 30}, {1, -26}, {0.5f, 2}};
    for (const auto& l : lin) {
        f.flap_rat = l.rat;
        const auto h = drawn(65, away, [] { OLD_update_flaps(); });
        ASSERT_EQ(h.size(), 1u);
        EXPECT_NEAR(h[0].y, l.want, 1e-3) << l.rat;
    }
}

// ---- trims ----

class Trims : public Controls {
protected:
    static void trims(int type, const mouse_struct& m)
    {
        ins_type = type;
        acting(m, [&m] { OLD_update_trims(-1, m.delayed); });
    }
    static int wheel_state(int type)
    {
        const auto h = drawn(type, away, [] { OLD_update_trims(-1, 0); });
        return h.empty() ? -1 : h[0].state;
    }
};

TEST_F(Trims, AClickStepsOnceAHoldWaitsThenRuns)
{
    veh[0].elev_trim_speedrat = 2.0f;
    flt_struct& f = flt[0];
    f.elev_trim = 0.0f;
    trims(66, click_at(0, -10));   // the lower box trims up
    EXPECT_NEAR(f.elev_trim, 0.0005f * 2.0f, 1e-7);
    for (int k = 0; k < 4; k++) trims(66, drag_at(0, -10));   // the first 0.25 s
    EXPECT_NEAR(f.elev_trim, 0.001f, 1e-7);
    for (int k = 0; k < 20; k++) trims(66, hold_at(0, -10));   // a second held
    EXPECT_NEAR(f.elev_trim, 0.001f + 0.05f * 2.0f, 0.05f * 2.0f * mnw.prd_FM + 1e-6);
    trims(66, click_at(0, 10));
    EXPECT_NEAR(f.elev_trim, 0.101f - 0.001f, 1e-5) << "the upper box trims down";
    f.rudd_trim = 0.0f;
    veh[0].rudd_trim_speedrat = 1.0f;
    trims(68, click_at(-15, 0));
    EXPECT_NEAR(f.rudd_trim, -0.0005f, 1e-7);
    trims(68, click_at(0, 0));   // between the boxes
    EXPECT_NEAR(f.rudd_trim, -0.0005f, 1e-7);
    // the rotor trim runs 0.2 a second whatever the hold, and stops at 0
    f.rotr_trim = 0.1f;
    for (int k = 0; k < 10; k++) trims(72, hold_at(0, 15));
    EXPECT_FLOAT_EQ(f.rotr_trim, 0.0f);
    f.rotr_trim = NaN;
    trims(72, click_at(0, -15));
    EXPECT_FLOAT_EQ(f.rotr_trim, 0.0f);
}

TEST_F(Trims, TheWheelTurnsHalfASecondAndStopsInTheLookItReached)
{
    trims(66, click_at(0, -10));
    std::vector<int> looks;
    for (int k = 0; k < 14; k++) {
        looks.push_back(wheel_state(66));
        looks.push_back(wheel_state(66));   // a second render of the frame draws the same
        ins_type = 66;
        acting(away, [] {
            OLD_update_trims(-1, 0);
            OLD_update_trims(-1, 0);   // a second slot of the type steps nothing more
        });
    }
    // a phase step of 0.25 a frame: a look lasts four frames, three looks a turn; the
    // same in every render of a frame, and none after half a second
    std::vector<int> frames;
    for (size_t k = 0; k < looks.size(); k += 2) {
        EXPECT_EQ(looks[k], looks[k + 1]) << k;
        frames.push_back(looks[k]);
    }
    int changes = 0;
    for (size_t k = 1; k < 11; k++) changes += frames[k] != frames[k - 1];
    EXPECT_GE(changes, 2) << "turned";
    EXPECT_LE(changes, 3) << "once a frame, however many slots";
    for (size_t k = 12; k < frames.size(); k++) EXPECT_EQ(frames[k], frames[11]) << "stopped at frame " << k;
    for (int k = 0; k < 5; k++) trims(66, away);
    EXPECT_EQ(wheel_state(66), frames.back());
}

TEST_F(Trims, JoystickCodesTrimWithoutDrawingAndIndicatorsStandByTheirLimits)
{
    flt_struct& f = flt[0];
    veh_struct& v = veh[0];
    f.elev_trim = 0.0f;
    v.elev_trim_speedrat = 1.0f;
    ins_type = 29;
    GLR_start();
    OLD_update_trims(24, 0);
    EXPECT_TRUE(PAN_quads(GLR_stop()).empty());
    EXPECT_EQ(ins_type, 66);
    EXPECT_NEAR(f.elev_trim, 0.0005f, 1e-7);
    ins_type = 29;
    OLD_update_trims(25, 0);
    EXPECT_EQ(ins_type, 29);
    EXPECT_NEAR(f.elev_trim, 0.0005f, 1e-7);

    f.elev_trim = 0.5f;
    v.max_trim_elev = 1.0f;
    auto ind = [](int type) {
        const auto h = drawn(type, away, [] { OLD_update_trims(-1, 0); });
        return h.empty() ? handle_rec{0, 0, -2} : h[0];
    };
    handle_rec h = ind(67);
    EXPECT_NEAR(h.x, 7.0f, 1e-3);
    EXPECT_NEAR(h.y, -12.5f, 1e-3);
    f.rudd_trim = -0.1f;
    v.min_trim_rudd = 0.0f;   // a zero limit stands it centred
    h = ind(69);
    EXPECT_NEAR(h.x, 0.0f, 1e-3);
    EXPECT_NEAR(h.y, -6.0f, 1e-3);
    f.ailn_trim = -0.1f;
    v.min_trim_ailn = 0.2f;
    EXPECT_NEAR(ind(71).x, -7.5f, 1e-3);
    f.rotr_trim = 0.25f;
    EXPECT_NEAR(ind(73).y, 10.0f, 1e-3);
}
