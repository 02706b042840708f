// The legacy small gauges: engine readouts and square gauges, fuel gauges, clocks and
// timers, radio altimeters and thermometers, worked by a scripted mouse through the
// acting pass and heard at the part, font and sound routines in the drawing passes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "io/sound.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/vario_energy.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/legacy/drawn_calls.h"
#include "tests/panel/legacy/legacy_slot.h"

namespace {

constexpr float X0 = 300.0f, Y0 = 200.0f;
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

std::vector<int> played;   // the slots SOUND_play_buffer was asked for
struct sound_heard {
    std::string call;
    int snd;
};
std::vector<sound_heard> sounds;   // every request
void heard_sound(const sound_request_struct& r)
{
    if (std::string(r.call) == "SOUND_play_buffer") played.push_back(r.snd);
    sounds.push_back({r.call, r.snd});
}

class Small : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        LEGACY_slot_at(9, 324, X0, Y0);
        set.avionics = 1;
        set.battery = 1;
        veh[0].num_engines = 2;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        flt[0].fail_stat[44] = 0;
        for (int i = 0; i < 50; i++) veh[0].cus_rnd_use[i] = veh[0].cus_rnd_mirror[i] = 0;
        for (int i = 0; i < 24; i++) veh[0].wpn[i].type = 0;
        veh[0].num_tanks = 3;
        veh[0].m_fuel_tot = 1000;
        veh[0].tank_rat[0] = 0.5f, veh[0].tank_rat[1] = 0.3f, veh[0].tank_rat[2] = 0.2f;
        flt[0].m_fuel[0] = 50, flt[0].m_fuel[1] = 120, flt[0].m_fuel[2] = 180;   // 0.1, 0.4, 0.9 full
        mnw.totl_time = 100.0f;
        mnw.prd_FM = 0.05f;
        mnw.timer_running = 0;
        mnw.timr_time = 0.0f;
        nav.radalt_bug_ft = 200.0f;
        OLD_small_forget();
        played.clear();
        sounds.clear();
        SOUND_set_recorder(heard_sound);
        drawn_calls.clear();
        drawn_listening = true;
    }
    void TearDown() override
    {
        SOUND_set_recorder(nullptr);
        drawn_listening = false;
        mnw.win_x = mnw.win_y = 0.0f;
        for (int i = 0; i < 200; i++) veh[0].ins_type[i] = -1;
        Panel::TearDown();
    }
    static void call(int type, int arg = 0)
    {
        ins_type = type;
        int counter = arg;
        if (type == 324 || type == 325 || type == 326 || type == 327 || type == 328 || type == 412 ||
            (type >= 404 && type <= 410) || type == 465)
            OLD_update_mini_eng(arg);
        else if (type >= 347 && type <= 350) OLD_update_fuel(&counter);
        else if (type >= 343 && type <= 346) OLD_update_timer();
        else if (type >= 334 && type <= 336) OLD_update_radalt();
        else if (type == 337 || type == 397) OLD_update_totenergy();
        else if (type == 332) OLD_update_stormscope();
        else OLD_update_thermo();
    }
    // one acting pass of the slot with the mouse at (dx, dy) of it: a click, or a press
    // held past the auto-repeat delay for one frame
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
    static void idle(int type)
    {
        pan_acting = 1;
        pan_dt = mnw.prd_FM;
        pan_frame++;
        call(type);
        pan_dt = 0;
    }
    // a drawing pass of the slot: what it handed the routines
    static std::vector<drawn_rec> draw(int type, int arg = 0)
    {
        PAN_drawing_mode();
        drawn_calls.clear();
        call(type, arg);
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
    static std::vector<double> needle(int type, int arg = 0)   // x, y, angle, kind of the one needle
    {
        const auto n = only(draw(type, arg), "needle");
        if (n.size() != 1) return {};
        return n[0].arg;
    }
    static std::vector<std::string> texts(int type)
    {
        std::vector<std::string> out;
        for (const drawn_rec& r : only(draw(type), "string")) out.push_back(r.text);
        return out;
    }
    static void power(bool on) { flt[0].ENGN_bat_volt[0] = on ? 1.0f : 0.0f; }
    // a panel of these types in slot order, drawn once by the legacy pass
    static std::vector<drawn_rec> panel_drawn(const std::vector<int>& types)
    {
        for (int i = 0; i < 200; i++) veh[0].ins_type[i] = -1;
        for (size_t i = 0; i < types.size(); i++) {
            veh[0].ins_type[i] = types[i];
            veh[0].ins_size[i] = 1.0f;
            veh[0].ins_x[i] = veh[0].ins_y[i] = 0.0f;
        }
        mnw.win_x = mnw.win_y = 0.0f;
        PAN_drawing_mode();
        drawn_calls.clear();
        OLD_ins_loop();
        pan_acting = 1;
        pan_mouse = 0;
        return drawn_calls;
    }
};

}  // namespace

// ---- engine readouts and square gauges ----

TEST_F(Small, EngineReadoutsShowTheirQuantityInItsUnit)
{
    veh[0].trq_max_eng = 2000.0f;
    flt[0].POINT_tac_rad[1] = 251.3f;
    flt[0].ENGN_tacrad[1] = 100.0f;
    flt[0].ENGN_FF_kgs[1] = 0.0078f;
    flt[0].ENGN_TRQ_nm[1] = 1500.0f;
    flt[0].ENGN_EPR[1] = 1.37f;
    struct readout_case {
        int type;
        const char* label;
        double shown;   // as the digits print it
        int dig, dec;
    };
    const readout_case cases[] = {
        {404, "RPM:", 2400, 4, 0}, {465, "RPM:", 955, 4, 0}, {409, " FF:", 62, 4, 0},
        {408, "TRQ:", 75, 3, 0},   {407, "EPR:", 1.37, 3, 2},
    };
    for (const readout_case& k : cases) {
        const auto d = draw(k.type, 1);
        const auto s = only(d, "string"), n = only(d, "number");
        ASSERT_EQ(s.size(), 1u) << k.type;
        ASSERT_EQ(n.size(), 1u) << k.type;
        EXPECT_EQ(s[0].text, k.label) << k.type;
        const double scale = std::pow(10.0, k.dec);
        EXPECT_EQ(std::round(n[0].arg[3] * scale) / scale, k.shown) << k.type;
        EXPECT_EQ(n[0].arg[4], k.dig) << k.type;
        EXPECT_EQ(n[0].arg[5], k.dec) << k.type;
        EXPECT_EQ(n[0].arg[6], 0) << k.type << ": no sign";
    }
    // no maximum torque reads 0; a readout does not need bus power
    veh[0].trq_max_eng = 0.0f;
    power(false);
    ASSERT_EQ(only(draw(408, 1), "number").size(), 1u);
    EXPECT_EQ(only(draw(408, 1), "number")[0].arg[3], 0.0);
}

TEST_F(Small, EngineIndicesAreHeldToTheAircraftsEngines)
{
    for (int e = 0; e < 8; e++) flt[0].ENGN_N1_[e] = 10.0f * (float)e;
    struct index_case {
        int engines, en;
        double n1;
    };
    const index_case cases[] = {{2, 9, 10}, {2, -3, 0}, {8, 9, 70}, {0, 9, 70}, {0, 5, 50}, {4, 3, 30}};
    for (const index_case& k : cases) {
        veh[0].num_engines = k.engines;
        const auto n = only(draw(405, k.en), "number");
        ASSERT_EQ(n.size(), 1u);
        EXPECT_EQ(n[0].arg[3], k.n1) << k.engines << " engines, counter " << k.en;
    }
}

TEST_F(Small, SquareGaugesSwingInTheirWindowAndFallWithoutPower)
{
    veh[0].max_EGT_C = 800.0f;
    flt[0].ENGN_EGT_cel[0] = 400.0f;
    flt[0].ENGN_oil_press[0] = 1.0f;
    flt[0].ENGN_bat_amp[0] = -0.5f;
    struct square_case {
        int type;
        bool on;
        double angle;
    };
    const square_case cases[] = {
        {324, true, 0},   {326, true, 30},  {328, true, -15},
        {324, false, -30}, {326, false, -30}, {328, false, -30},
    };
    for (const square_case& k : cases) {
        power(k.on);
        const auto d = draw(k.type);
        const auto n = only(d, "needle");
        ASSERT_EQ(n.size(), 1u) << k.type;
        EXPECT_EQ(n[0].arg[0], 0) << k.type;
        EXPECT_EQ(n[0].arg[1], -40) << k.type << ": the pivot under the window";
        EXPECT_NEAR(n[0].arg[2], k.angle, 1e-4) << k.type << (k.on ? " powered" : " dark");
        EXPECT_EQ(n[0].arg[3], 55) << k.type;
    }
    // a lost reading rests on the low stop
    power(true);
    flt[0].ENGN_EGT_cel[0] = NaN;
    EXPECT_EQ(needle(324).at(2), -30);
}

TEST_F(Small, TheAmmeterShowsVoltsWhileItsButtonsTimeoutRuns)
{
    flt[0].ENGN_bat_amp[1] = -1.0f;
    flt[0].ENGN_bat_volt[1] = 1.0f;
    set.amm_is_volt_timeout[1] = 103.0f;
    EXPECT_NEAR(needle(328, 1).at(2), 30, 1e-4) << "volts";
    mnw.totl_time = 103.5f;
    EXPECT_NEAR(needle(328, 1).at(2), -30, 1e-4) << "amps";
}

TEST_F(Small, ACalibratedGaugeIsARoundDialMirroredOnOddEnginesWhenAsked)
{
    veh[0].cus_rnd_use[12] = 1;
    veh[0].cus_rnd_lo_val[12] = 0, veh[0].cus_rnd_hi_val[12] = 1000;
    veh[0].cus_rnd_lo_ang[12] = -120, veh[0].cus_rnd_hi_ang[12] = 120;
    flt[0].ENGN_EGT_cel[0] = flt[0].ENGN_EGT_cel[1] = 250.0f;
    auto angles = [&] {
        std::vector<double> out;
        for (const drawn_rec& r : only(panel_drawn({324, 324}), "needle")) {
            EXPECT_EQ(r.arg[1], 0) << "the pivot at the dial's centre";
            out.push_back(std::remainder(r.arg[2], 360.0));
        }
        return out;
    };
    EXPECT_EQ(angles(), (std::vector<double>{-60, -60}));
    veh[0].cus_rnd_mirror[12] = 1;
    EXPECT_EQ(angles(), (std::vector<double>{-60, 60}));
    // without power the default low value (0) goes through the calibration
    power(false);
    EXPECT_EQ(angles(), (std::vector<double>{-120, 120}));
}

// ---- fuel ----

TEST_F(Small, EachFuelGaugeShowsTheTankItsPlaceInThePanelNames)
{
    // needle 51: empty at -135, full at +135; tanks 0.1, 0.4 and 0.9 full
    auto fuel_needles = [&](const std::vector<int>& types) {
        std::vector<double> out;
        for (const drawn_rec& r : only(panel_drawn(types), "needle"))
            if (r.arg[3] == 51) out.push_back(std::round(r.arg[2] * 10) / 10);
        return out;
    };
    EXPECT_EQ(fuel_needles({348, 348, 348}), (std::vector<double>{-108, -27, 108}));
    EXPECT_EQ(fuel_needles({349, 348}), (std::vector<double>{108})) << "after a twin, tank 2";
    veh[0].num_tanks = 2;
    EXPECT_EQ(fuel_needles({348, 348, 348}), (std::vector<double>{-108, -27, -108})) << "no drop tanks: tank 0";
    veh[0].num_tanks = 12;   // held to the three tanks there are
    EXPECT_EQ(fuel_needles({348, 348, 348, 348}), (std::vector<double>{-108, -27, 108, -108}));
    // drop tanks count in station order, past the internal tanks
    veh[0].num_tanks = 2;
    veh[0].wpn[3].type = 23, veh[0].wpn[3].fuel_warhead_mass_max = 200, veh[0].wpn[3].fuel_warhead_mass_now = 150;
    veh[0].wpn[7].type = 23, veh[0].wpn[7].fuel_warhead_mass_max = 100, veh[0].wpn[7].fuel_warhead_mass_now = 50;
    EXPECT_EQ(fuel_needles({348, 348, 348, 348, 348}), (std::vector<double>{-108, -27, 67.5, 0, -135}))
        << "a drop tank beyond the last reads 0 of 1";
    veh[0].wpn[3].free_flyer = 1, veh[0].wpn[3].action_mode = 1;
    EXPECT_EQ(fuel_needles({348, 348, 348}), (std::vector<double>{-108, -27, -135})) << "released: empty";
    // a tank of no capacity reads empty, on the twin too
    veh[0].tank_rat[0] = 0;
    EXPECT_EQ(fuel_needles({348}), (std::vector<double>{-135}));
    const auto twin = only(draw(349), "needle");
    ASSERT_EQ(twin.size(), 2u);
    EXPECT_EQ(twin[0].arg[2], 90) << "left needle of an empty tank";
    EXPECT_NEAR(twin[1].arg[2], -99, 1e-4) << "right needle, tank 1 at 0.4";
}

TEST_F(Small, TheDigitalFuelGaugeShowsPoundsOnlyWithBusPower)
{
    const auto n = only(draw(350, 1), "number");
    ASSERT_EQ(n.size(), 1u);
    EXPECT_NEAR(n[0].arg[3], 120 * con.kgstolbs, 1e-3);
    EXPECT_EQ(n[0].arg[4], 6);
    power(false);
    EXPECT_TRUE(draw(350, 1).empty());
    // the window gauge falls to empty
    EXPECT_EQ(needle(347).at(2), -30);
}

// ---- clocks and timers ----

TEST_F(Small, TheTimersRightButtonStartsStopsAndResets)
{
    for (int type : {343, 345}) {
        const float yb = type == 343 ? -10 : -25;
        OLD_small_forget();
        mnw.timer_running = 0;
        mnw.timr_time = 0;
        act(type, 15, yb);
        EXPECT_EQ(mnw.timer_running, 1) << type << ": started";
        mnw.timr_time = 125.7f;   // the simulation ran it
        act(type, 15, yb);
        EXPECT_EQ(mnw.timer_running, 0) << type << ": stopped";
        EXPECT_EQ(texts(type), (std::vector<std::string>{"02:05"})) << type;
        act(type, 15, yb);
        EXPECT_EQ(mnw.timr_time, 0.0f) << type << ": reset";
        EXPECT_EQ(mnw.timer_running, 0) << type;
        // the left button shows local time, and the right one is then inert
        mnw.locl_time = 3.0f * 3600 + 7 * 60 + 59;
        act(type, -15, yb);
        EXPECT_EQ(texts(type), (std::vector<std::string>{"03:07"})) << type;
        act(type, 15, yb);
        EXPECT_EQ(mnw.timer_running, 0) << type << ": inert in local time";
    }
}

TEST_F(Small, ClocksAreDarkAndDeadWithoutBusPower)
{
    power(false);
    act(343, 15, -10);
    EXPECT_EQ(mnw.timer_running, 0);
    EXPECT_TRUE(draw(343).empty());
    EXPECT_TRUE(draw(346).empty());
    power(true);
    const auto s = only(draw(346), "string");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].arg[0], 45);
    EXPECT_EQ(s[0].arg[4], 113) << "the second art's font";
}

// ---- radio altimeters ----

TEST_F(Small, TheMinimumsCalloutPlaysOncePerDescentThroughTheSetting)
{
    // two radio altimeters, three renders a frame
    auto frame = [&](float ft) {
        flt[0].y_agl_mtr = ft / con.mtrstoft;
        idle(334);
        idle(336);
        for (int r = 0; r < 3; r++) {
            draw(334);
            draw(336);
        }
    };
    for (float ft : {400.f, 300.f, 210.f, 190.f, 150.f, 100.f}) frame(ft);
    EXPECT_EQ(played, (std::vector<int>{49}));
    for (float ft : {180.f, 220.f, 250.f, 190.f, 50.f}) frame(ft);
    EXPECT_EQ(played, (std::vector<int>{49, 49})) << "again after climbing back";
    // without power it stays silent, and a powered frame below does not replay it
    frame(400);
    power(false);
    frame(100);
    power(true);
    frame(100);
    EXPECT_EQ(played.size(), 2u);
}

TEST_F(Small, TheDecisionHeightKnobRunsFasterAbove500Feet)
{
    struct knob_case {
        float from, dx, dy, prd;
        bool held;
        float to;
    };
    const knob_case cases[] = {
        {200, 6, 6, 0.05f, true, 205},      {200, -6, -6, 0.05f, true, 195},   {1000, 6, 6, 0.05f, true, 1025},
        {1000, -6, -6, 0.05f, true, 975},   {200, 6, 6, 0.05f, false, 210},    {1000, -6, -6, 0.05f, false, 990},
        {200, 6, 6, 3.0f, true, 210},       {1000, 6, 6, 3.0f, true, 1050},    {2495, 6, 6, 0.05f, true, 2500},
        {5, -6, -6, 0.05f, false, 0},
    };
    for (const knob_case& k : cases) {
        nav.radalt_bug_ft = k.from;
        mnw.prd_FM = k.prd;
        act(334, 44 + k.dx, -47 + k.dy, k.held);
        EXPECT_NEAR(nav.radalt_bug_ft, k.to, 1e-3) << k.from << (k.held ? " held" : " clicked") << " at " << k.dx;
    }
    nav.radalt_bug_ft = 1e9f;
    idle(336);
    EXPECT_EQ(nav.radalt_bug_ft, 2500.0f);
    nav.radalt_bug_ft = NaN;
    idle(336);
    EXPECT_EQ(nav.radalt_bug_ft, 0.0f);
}

TEST_F(Small, RadioAltimetersReadTheirHeightAndBlankTheDigitsFrom2500Feet)
{
    auto numbers = [&](float ft) {
        flt[0].y_agl_mtr = ft / con.mtrstoft;
        std::vector<double> out;
        for (const drawn_rec& r : only(draw(336), "number")) out.push_back(std::round(r.arg[3]));
        return out;
    };
    EXPECT_EQ(numbers(1000), (std::vector<double>{1000, 200}));
    EXPECT_EQ(numbers(-50), (std::vector<double>{0, 200}));
    EXPECT_EQ(numbers(2500), (std::vector<double>{200})) << "blank, the decision height shown";
    EXPECT_EQ(numbers(30000), (std::vector<double>{200}));
    set.avionics = 0;
    EXPECT_TRUE(numbers(1000).empty());
    set.avionics = 1;
    // the dial: the height needle (56) on its law, the setting's marker (57)
    flt[0].y_agl_mtr = 1000 / con.mtrstoft;
    auto dial = only(draw(334), "needle");
    ASSERT_EQ(dial.size(), 2u);
    EXPECT_NEAR(dial[0].arg[2], 66, 1e-3);
    EXPECT_EQ(dial[0].arg[3], 57);
    EXPECT_NEAR(dial[1].arg[2], 165 + 500 * 74 / 1500.0, 1e-3);
    EXPECT_EQ(dial[1].arg[3], 56);
    power(false);
    dial = only(draw(334), "needle");
    ASSERT_EQ(dial.size(), 2u);
    EXPECT_EQ(dial[1].arg[2], 0) << "reads 0 without power";
}

// ---- thermometers ----

TEST_F(Small, TheDigitalThermometerStartsInFahrenheitAndOnePressGivesCelsius)
{
    con.lcl_T_cel = 15.0f;
    auto shown = [&] {
        const auto d = draw(351);
        const auto n = only(d, "number"), s = only(d, "string");
        EXPECT_EQ(n.size(), 1u);
        EXPECT_EQ(s.size(), 1u);
        return std::to_string((int)std::lround(n.at(0).arg[3])) + s.at(0).text;
    };
    EXPECT_EQ(shown(), "59F");
    act(351, 25, 0);
    EXPECT_EQ(shown(), "15C");
    power(false);
    act(351, 25, 0);
    EXPECT_TRUE(draw(351).empty());
    power(true);
    EXPECT_EQ(shown(), "15C") << "a press without power changes nothing";
}

TEST_F(Small, WindowThermometersRunFromMinus40To80WithoutPower)
{
    power(false);
    struct window_case {
        int type;
        float cel;
        double angle;
    };
    const window_case cases[] = {{352, 20, 0}, {353, 20, 24}, {352, -40, -30}, {353, -40, -30}, {352, 150, 30}};
    for (const window_case& k : cases) {
        con.lcl_T_cel = k.cel;
        EXPECT_NEAR(needle(k.type).at(2), k.angle, 1e-3) << k.type << " at " << k.cel;
    }
}

// ---- variometers ----

TEST_F(Small, TheVariometerReadsTheRateTheCurrentPanelsTakesAndPlaysItsTones)
{
    set.tot_ener_audio = 1;
    mnw.top_win = 0;
    flt[0].V_msc = 0;
    VARIO_reseed();
    // climbing 1 m/s (196.85 ft/min): the current panel's variometer takes the frame's
    // rate first, the legacy one reads the same rate rather than a second one of 0
    auto climb_frame = [&](float y) {
        flt[0].dob_y = y;
        pan_acting = 1;
        pan_dt = mnw.prd_FM;
        pan_frame++;
        ins_type = 337;
        update_totenergy();
        OLD_update_totenergy();
        pan_dt = 0;
    };
    climb_frame(1000.0f);
    climb_frame(1000.05f);
    const double fpm = 0.05 / 0.05 * con.msctofpm;
    EXPECT_NEAR(VARIO_rate(), fpm, 0.5);
    EXPECT_NEAR(needle(337).at(2), -218 + (fpm + 800) * 256 / 1600, 0.1);
    EXPECT_EQ(needle(337).at(3), 58);
    EXPECT_EQ(only(draw(337), "handle").size(), 1u) << "the audio switch lit";
    EXPECT_EQ(played, (std::vector<int>{37}));

    // the audio switch pressed off: the climb tone stops in that frame, and stays off
    sounds.clear();
    flt[0].dob_y = 1000.10f;
    act(337, 44, -45);
    EXPECT_EQ(set.tot_ener_audio, 0);
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds[0].call, "SOUND_stop_buffer");
    EXPECT_EQ(sounds[0].snd, 37);
    EXPECT_TRUE(only(draw(337), "handle").empty());
    sounds.clear();
    climb_frame(1000.15f);
    EXPECT_TRUE(sounds.empty()) << "audio off: no tone";

    // on again, sinking 300 ft/min on the falling-tone 397: its sink tone
    act(337, 44, -45);
    EXPECT_EQ(set.tot_ener_audio, 1);
    played.clear();
    sounds.clear();
    const float sink = 300 / con.msctofpm * 0.05f;
    float y = 1000.15f;
    for (int k = 0; k < 2; k++) {
        y -= sink;
        flt[0].dob_y = y;
        idle(397);
    }
    EXPECT_EQ(played, (std::vector<int>{36}));
    // a frame without a variometer stops it, as does a screen over the flight
    sounds.clear();
    pan_frame++;
    VARIO_after_acting_pass();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].call + std::to_string(sounds[0].snd), "SOUND_stop_buffer36");
    y -= sink, flt[0].dob_y = y;
    idle(397);
    sounds.clear();
    mnw.top_win = 1;
    y -= sink, flt[0].dob_y = y;
    idle(397);
    mnw.top_win = 0;
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].call + std::to_string(sounds[0].snd), "SOUND_stop_buffer36");
}

// ---- stormscope ----

namespace {

// a strike flashing from this acting pass on, nm east and north of the aircraft at 0
void strike(float east_nm, float north_nm)
{
    atm.strike_xyz[0][0][0] = east_nm / con.mtrstonm;
    atm.strike_xyz[0][0][2] = -north_nm / con.mtrstonm;
    atm.strike_stop_time = mnw.totl_time + 0.5f;   // two frames of the test
}

}  // namespace

TEST_F(Small, TheStormscopeShowsTheLastThirtyStrikesOfAMinuteHeadingUp)
{
    flt[0].dob_x = flt[0].dob_z = 0.0f;
    flt[0].psi = 0.0f;
    atm.strike_stop_time = 0.0f;
    auto frame = [&] {   // an acting pass and three renders, then the time moves on
        idle(332);
        for (int r = 0; r < 3; r++) draw(332);
        mnw.totl_time += 0.3f;
    };
    auto crosses = [&] {
        std::vector<std::pair<double, double>> out;
        for (const drawn_rec& r : only(draw(332), "string")) {
            EXPECT_EQ(r.text, "+");
            out.push_back({std::round(r.arg[1] * 10) / 10, std::round(r.arg[2] * 10) / 10});
        }
        return out;
    };
    EXPECT_TRUE(crosses().empty()) << "no strikes yet";
    strike(0, 100);
    frame();
    frame();   // one strike however many frames it flashes
    frame();
    EXPECT_EQ(crosses(), (std::vector<std::pair<double, double>>{{-2, 23}})) << "25 px above the centre, less the glyph's 2";
    flt[0].psi = 90.0f;
    EXPECT_EQ(crosses(), (std::vector<std::pair<double, double>>{{-27, -2}})) << "heading east, north lies left";
    flt[0].psi = 0.0f;
    // none beyond 176 nm; a lost position shows none either
    strike(0, 177);
    frame();
    frame();
    frame();
    EXPECT_EQ(crosses().size(), 1u);
    strike(NaN, 10);
    frame();
    frame();
    frame();
    EXPECT_EQ(crosses().size(), 1u);
    strike(0, 175);
    frame();
    frame();
    frame();
    EXPECT_EQ(crosses().size(), 2u) << "175 nm shows";
    // a thousand strikes: the last thirty, the oldest replaced
    for (int k = 0; k < 1000; k++) {
        strike(0, (float)(k % 100));
        frame();
        frame();
        frame();
    }
    EXPECT_EQ(crosses().size(), 30u);
    // gone a minute after each flashed
    mnw.totl_time += 61.0f;
    EXPECT_TRUE(crosses().empty());
    // dark without bus power, and a strike then is not kept
    power(false);
    strike(0, 50);
    frame();
    frame();
    frame();
    EXPECT_TRUE(draw(332).empty());
    power(true);
    EXPECT_TRUE(crosses().empty());
}

// ---- the frame rule ----

TEST_F(Small, TheActingPassDrawsNothing)
{
    flt[0].y_agl_mtr = 100.0f;
    strike(0, 10);
    for (int type : {324, 328, 404, 409, 347, 348, 349, 350, 343, 346, 334, 335, 336, 351, 352, 353, 337, 397, 332}) {
        drawn_calls.clear();
        idle(type);
        EXPECT_TRUE(drawn_calls.empty()) << type;
    }
}
