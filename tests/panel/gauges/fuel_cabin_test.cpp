// The fuel gauges' tank order over the aircraft's and the external tanks, their needles,
// the thermometers, the pressurisation controllers and gauges with the maximum cabin
// altitude against a standard atmosphere, and the water gauge.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "panel/gauges/fuel_cabin_gauges.h"
#include "panel/gauges/ins_specs.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/gl_state.h"
#include "tests/panel/gauges/ap_sub_calls.h"
#include "tests/panel/gauges/instrument_draws.h"
#include "tests/panel/gauges/panel_fixture.h"

namespace {

constexpr int FUEL_SLOT = 13;

class Gauge : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        ins_index = FUEL_SLOT;
        ins_size = 1.0f;
        mnw.win_x = 400.0f;
        mnw.win_y = 300.0f;
        for (int L = 1; L <= 4; L++) PAN_tex_size(PAN_layer_tex(L, FUEL_SLOT), 64, 64, 64, 64);
        set.battery = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        flt[0].fail_stat[44] = 0;
        veh_struct& v = veh[0];
        v.num_tanks = 2;
        v.m_fuel_tot = 400.0f;
        v.tank_rat[0] = v.tank_rat[1] = 0.5f;
        v.tank_rat[2] = 0.0f;
        flt[0].m_fuel[0] = 50.0f;    // a quarter
        flt[0].m_fuel[1] = 150.0f;   // three quarters
        flt[0].m_fuel[2] = 0.0f;
        for (int k = 0; k < 24; k++) v.wpn[k] = wpn_struct{};
        for (int k = 18; k <= 21; k++) v.cus_rnd_use[k] = 0;
        sub_calls.clear();
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
    static void external(int station, float max, float now)
    {
        wpn_struct& w = veh[0].wpn[station];
        w.type = 23;
        w.fuel_warhead_mass_max = max;
        w.fuel_warhead_mass_now = now;
    }
public:
    struct shown {
        int en;
        float rat;
    };

protected:
    // the panel's fuel gauges of these types in slot order, as one acting pass calls them
    static std::vector<shown> pass(const std::vector<int>& types)
    {
        std::vector<shown> out;
        int fen = 0;
        pan_acting = 1;
        for (int t : types) {
            ins_type = t;
            update_fuel(&fen);
            out.push_back({crt_fuel_en, crt_fuel_rat});
        }
        return out;
    }
    static std::vector<overlay_rec> draw(void (*fn)())
    {
        PAN_drawing_mode();
        o_tex[0] = -1;
        GLR_start();
        fn();
        std::vector<overlay_rec> v = INS_overlays(GLR_stop(), FUEL_SLOT);
        pan_acting = 1;
        pan_mouse = 0;
        return v;
    }
    static std::vector<overlay_rec> draw_fuel(int type)
    {
        ins_type = type;
        PAN_drawing_mode();
        o_tex[0] = -1;
        GLR_start();
        int fen = 0;
        update_fuel(&fen);
        std::vector<overlay_rec> v = INS_overlays(GLR_stop(), FUEL_SLOT);
        pan_acting = 1;
        pan_mouse = 0;
        return v;
    }
    static void act(void (*fn)(), int type, float dx, float dy, bool held)
    {
        ins_type = type;
        pan_acting = 1;
        pan_mouse = 1;
        pan_dt = mnw.prd_FM;
        mnw.mx = mnw.win_x + dx;
        mnw.my = mnw.win_y + dy;
        mnw.mouse_clicked = held ? 0 : 1;
        mnw.now_dragging = 1;
        mnw.delay_dragging = held ? 1 : 0;
        fn();
        mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
        mnw.mx = mnw.my = -10000.0f;
        pan_mouse = 0;
        pan_dt = 0;
    }
};

void expect_shown(const std::vector<Gauge::shown>& got, const std::vector<Gauge::shown>& want, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t k = 0; k < got.size(); k++) {
        EXPECT_EQ(got[k].en, want[k].en) << what << ", gauge " << k;
        EXPECT_NEAR(got[k].rat, want[k].rat, 1e-6) << what << ", gauge " << k;
    }
}

TEST_F(Gauge, FuelGaugesWalkTheTanksThenTheExternalTanks)
{
    expect_shown(pass({348, 347, 350}), {{18, 0.25f}, {19, 0.75f}, {18, 0.25f}}, "two tanks: back to tank 0");
    external(2, 100.0f, 40.0f);
    expect_shown(pass({348, 348, 348, 348}), {{18, 0.25f}, {19, 0.75f}, {21, 0.4f}, {21, 0.0f}},
                 "an external tank, then none left");
    expect_shown(pass({349, 348}), {{18, 0.25f}, {21, 0.4f}}, "the twin uses two tanks: the first external");
    veh[0].wpn[2] = wpn_struct{};
    expect_shown(pass({349, 348}), {{18, 0.25f}, {18, 0.25f}}, "the twin, then tank 0 again");
    veh[0].num_tanks = 3;
    veh[0].tank_rat[2] = 0.25f;
    flt[0].m_fuel[2] = 100.0f;
    expect_shown(pass({349, 348}), {{18, 0.25f}, {20, 1.0f}}, "the twin, then tank 2");
}

TEST_F(Gauge, AReleasedExternalTankReadsEmptyButStillCounts)
{
    external(4, 100.0f, 80.0f);
    external(7, 200.0f, 50.0f);
    veh[0].wpn[4].free_flyer = 1;
    veh[0].wpn[4].action_mode = 1;
    expect_shown(pass({348, 348, 348, 348}), {{18, 0.25f}, {19, 0.75f}, {21, 0.0f}, {21, 0.25f}}, "released");
}

TEST_F(Gauge, BadCapacitiesReadEmpty)
{
    veh[0].m_fuel_tot = 0.0f;
    expect_shown(pass({348, 348}), {{18, 0.0f}, {19, 0.0f}}, "no total capacity");
    veh[0].m_fuel_tot = 400.0f;
    veh[0].tank_rat[0] = -0.5f;
    expect_shown(pass({348}), {{18, 0.0f}}, "a negative share");
    veh[0].num_tanks = 0;
    external(0, 100.0f, 30.0f);
    external(1, 0.0f, 30.0f);
    expect_shown(pass({348, 348}), {{21, 0.3f}, {21, 0.0f}}, "no tanks: the external tanks at once");
    veh[0].num_tanks = 99;   // a corrupt count stays within the three tanks
    expect_shown(pass({348, 348, 348, 348}), {{18, 0.0f}, {19, 0.75f}, {20, 0.0f}, {21, 0.3f}}, "held to 3 tanks");
}

TEST_F(Gauge, RoundNeedlesOfTheSingleAndTwinGauges)
{
    flt[0].m_fuel[0] = 100.0f;   // half
    const overlay_rec* o;
    std::vector<overlay_rec> v = draw_fuel(348);
    ASSERT_NE(o = INS_find(v, 2, 0), nullptr);
    EXPECT_NEAR(o->ang, 0.0f, 1e-3) << "half fuel stands straight up";
    veh[0].cus_rnd_use[18] = 1;
    veh[0].cus_rnd_lo_val[18] = 0.0f, veh[0].cus_rnd_hi_val[18] = 1.0f;
    veh[0].cus_rnd_lo_ang[18] = -90.0f, veh[0].cus_rnd_hi_ang[18] = 30.0f;
    v = draw_fuel(348);
    EXPECT_NEAR(INS_find(v, 2, 0)->ang, -30.0f, 1e-3) << "the aircraft's calibration";

    cus_dat_1[349] = 12.0f, cus_dat_2[349] = -4.0f;
    const struct {
        float m0, m1, tot;
        float a0, a1;
    } cases[] = {{100, 100, 400, 90, -90}, {0, 200, 400, 135, -45}, {200, 0, 400, 45, -135}, {500, -5, 400, 45, -135},
                 {100, 100, 0, 90, -90}};
    for (const auto& c : cases) {
        flt[0].m_fuel[0] = c.m0, flt[0].m_fuel[1] = c.m1, veh[0].m_fuel_tot = c.tot;
        v = draw_fuel(349);
        ASSERT_EQ(v.size(), 3u);
        EXPECT_EQ(v[0].layer, 2);
        EXPECT_EQ(v[0].frame, 0);
        EXPECT_NEAR(v[0].ang, c.a0, 1e-3) << c.m0;
        EXPECT_NEAR(v[0].x, 12.0f, 1e-3);
        EXPECT_NEAR(v[0].y, -4.0f, 1e-3);
        EXPECT_EQ(v[1].frame, 1);
        EXPECT_NEAR(v[1].ang, c.a1, 1e-3) << c.m1;
        EXPECT_NEAR(v[1].x, -12.0f, 1e-3);
        EXPECT_EQ(v[2].layer, 3) << "the cover last";
    }
}

TEST_F(Gauge, TheDigitalFuelGaugeReadsPoundsWithBusPower)
{
    draw_fuel(350);
    ASSERT_EQ(sub_calls.size(), 1u);
    EXPECT_NEAR(sub_calls[0].value, 50.0f * con.kgstolbs, 1e-3);
    EXPECT_EQ(sub_calls[0].digits, 6);
    EXPECT_EQ(sub_calls[0].x, -20.0f);
    sub_calls.clear();
    flt[0].ENGN_bat_volt[0] = 0.0f;
    draw_fuel(350);
    EXPECT_TRUE(sub_calls.empty());
}

TEST_F(Gauge, TheDigitalThermometerTogglesItsUnit)
{
    con.lcl_T_cel = 15.0f;
    ins_type = 351;
    std::vector<overlay_rec> v = draw(update_thermo);
    ASSERT_EQ(sub_calls.size(), 1u);
    EXPECT_NEAR(sub_calls[0].value, 59.0f, 0.01f) << "deg F at the start";
    ASSERT_NE(INS_find(v, 1, 1), nullptr) << "the deg F legend";
    act(update_thermo, 351, 30, 0, false);
    sub_calls.clear();
    v = draw(update_thermo);
    ASSERT_EQ(sub_calls.size(), 1u);
    EXPECT_NEAR(sub_calls[0].value, 15.0f, 0.01f);
    ASSERT_NE(INS_find(v, 1, 0), nullptr) << "the deg C legend";
    mnw.mx = mnw.win_x + 30, mnw.my = mnw.win_y;
    mnw.now_dragging = mnw.mouse_clicked = 1;
    v = draw(update_thermo);
    mnw.now_dragging = mnw.mouse_clicked = 0;
    mnw.mx = mnw.my = -10000.0f;
    EXPECT_NE(INS_find(v, 1, 3), nullptr) << "the button drawn held";
    EXPECT_NE(INS_find(v, 1, 0), nullptr) << "a drawing pass takes no click";
    act(update_thermo, 351, 30, 0, false);   // back, for the cases after this one
    sub_calls.clear();
    draw(update_thermo);
    EXPECT_NEAR(sub_calls[0].value, 59.0f, 0.01f);
}

TEST_F(Gauge, TheSetAltitudeKnobStepsAndStops)
{
    set.cabin_alt_set_ft = 8000.0f;
    act(update_cabin_press, 418, 5, -15, false);   // upper-right of the knob at (0, -19)
    EXPECT_EQ(set.cabin_alt_set_ft, 8050.0f);
    act(update_cabin_press, 418, -5, -23, false);
    EXPECT_EQ(set.cabin_alt_set_ft, 8000.0f);
    for (int k = 0; k < 20; k++) act(update_cabin_press, 418, 5, -15, true);
    EXPECT_NEAR(set.cabin_alt_set_ft, 8500.0f, 0.5f) << "500 ft/s held";
    set.cabin_alt_set_ft = 12480.0f;
    act(update_cabin_press, 418, 5, -15, false);
    EXPECT_EQ(set.cabin_alt_set_ft, 12500.0f);
    act(update_cabin_press, 418, 5, -15, false);
    EXPECT_EQ(set.cabin_alt_set_ft, 12500.0f);

    set.max_allowable_alt_ft = 23000.0f;
    sub_calls.clear();
    draw(update_cabin_press);
    ASSERT_EQ(sub_calls.size(), 2u);
    EXPECT_EQ(sub_calls[0].value, 125.0f);
    EXPECT_EQ(sub_calls[0].dec_or_mask, 0);
    EXPECT_EQ(sub_calls[1].value, 230.0f);
    EXPECT_EQ(sub_calls[1].dec_or_mask, 1);
    EXPECT_EQ(set.max_allowable_alt_ft, 23000.0f) << "drawing passes take no relaxation step";
}

// The standard atmosphere's density (troposphere and lower stratosphere), kg/m^3.
double isa_rho(double h_m)
{
    if (h_m <= 11000.0) return 1.225 * std::pow(1.0 - 2.25577e-5 * h_m, 4.25588);
    return 0.36392 * std::exp(-(h_m - 11000.0) / 6341.62);
}
double isa_alt_of_rho(double rho)
{
    double lo = 0.0, hi = 20000.0;
    for (int k = 0; k < 60; k++) {
        const double mid = 0.5 * (lo + hi);
        (isa_rho(mid) > rho ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

TEST_F(Gauge, TheMaximumAltitudeConvergesToTheDifferentialsDensity)
{
    env.planet = 0;
    CON_set_planet(0);
    set.cabin_alt_set_ft = 8000.0f;
    veh[0].max_press_diff = 5.5f * 6894.757f;
    const double rho_outside = isa_rho(8000.0 * 0.3048) - 1.225 * veh[0].max_press_diff / 101325.0;
    const double want_ft = isa_alt_of_rho(rho_outside) / 0.3048;
    set.max_allowable_alt_ft = 0.0f;
    float last = 0.0f;
    int frames = 0;
    for (; frames < 3000; frames++) {
        act(update_cabin_press, 418, 200, 200, false);   // the mouse far off the knob
        ASSERT_GE(set.max_allowable_alt_ft, last) << "it climbs toward the altitude, frame " << frames;
        if (set.max_allowable_alt_ft - last < 0.01f && frames > 10) break;
        last = set.max_allowable_alt_ft;
    }
    printf("maximum altitude %.0f ft after %d frames, the standard atmosphere's %.0f ft\n", set.max_allowable_alt_ft,
           frames, want_ft);
    EXPECT_NEAR(set.max_allowable_alt_ft, want_ft, 200.0) << "after " << frames << " frames";

    const struct {
        float diff, lo, hi;
    } bad[] = {{-40000.0f, 0.0f, 8000.0f}, {1e9f, 100000.0f, 100000.0f}, {NAN, 0.0f, 100000.0f}};
    for (const auto& b : bad) {
        veh[0].max_press_diff = b.diff;
        set.max_allowable_alt_ft = 20000.0f;
        for (int k = 0; k < 2000; k++) act(update_cabin_press, 418, 200, 200, false);
        EXPECT_GE(set.max_allowable_alt_ft, b.lo) << b.diff;
        EXPECT_LE(set.max_allowable_alt_ft, b.hi) << b.diff;
    }
}

TEST_F(Gauge, TheRateControllerHoldsItsSetting)
{
    set.cabin_vvi_set_fpm = 100.0f;
    act(update_cabin_press, 419, 200, 200, false);
    EXPECT_EQ(set.cabin_vvi_set_fpm, 250.0f) << "a low setting is raised without a touch";
    act(update_cabin_press, 419, 10, 10, false);
    EXPECT_EQ(set.cabin_vvi_set_fpm, 250.0f) << "a click steps nothing";
    for (int k = 0; k < 20; k++) act(update_cabin_press, 419, 10, 10, true);
    EXPECT_NEAR(set.cabin_vvi_set_fpm, 1250.0f, 0.5f);
    for (int k = 0; k < 60; k++) act(update_cabin_press, 419, 10, 10, true);
    EXPECT_EQ(set.cabin_vvi_set_fpm, 2500.0f);
    ins_type = 419;
    const std::vector<overlay_rec> v = draw(update_cabin_press);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NEAR(v[0].ang, 135.0f, 1e-3);
}

TEST_F(Gauge, CabinGaugesNeedles)
{
    const struct {
        float vvi, ang;
    } rates[] = {{4000, 65}, {-1000, -164.0f}, {0, -90}, {-20000, -245}};
    for (const auto& r : rates) {
        set.cabin_vvi_act_fpm = r.vvi;
        ins_type = 421;
        const std::vector<overlay_rec> v = draw(update_cabin_press);
        ASSERT_EQ(v.size(), 2u);
        EXPECT_NEAR(v[0].ang, r.ang, 0.1f) << r.vvi;
        EXPECT_EQ(v[1].layer, 3);
    }
    set.cabin_alt_act_ft = 250.0f;
    ins_type = 420;
    std::vector<overlay_rec> v = draw(update_cabin_press);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_NEAR(v[0].ang, 9.0f, 1e-3) << "the 10,000-ft hand";
    EXPECT_EQ(v[0].frame, 1);
    EXPECT_NEAR(v[1].ang, 90.0f, 1e-2) << "the 1,000-ft hand";
    const struct {
        float act, set, act_ang, set_ang;
    } combo[] = {{0, 0, 0, 0}, {10000, 5000, 115, 165}, {30000, 20000, 280, 330}, {-500, -100, 0, 0}};
    for (const auto& c : combo) {
        set.cabin_alt_act_ft = c.act;
        set.cabin_alt_set_ft = c.set;
        ins_type = 499;
        v = draw(update_cabin_press);
        ASSERT_EQ(v.size(), 2u);
        EXPECT_NEAR(v[0].ang, c.act_ang, 3.0f) << c.act;
        EXPECT_NEAR(v[1].ang, c.set_ang, 1e-2) << c.set;
    }
}

TEST_F(Gauge, TheWaterGaugeLightsTenthsOfTheLoad)
{
    const struct {
        float load, now;
        float volts;
        int lit;
    } cases[] = {{1000, 540, 1, 5}, {1000, 560, 1, 6}, {1000, 1000, 1, 10}, {1000, 0, 1, 0}, {1000, 2000, 1, 10},
                 {0, 500, 1, 0},    {-5, 500, 1, 0},   {1000, 1000, 0, 0}};
    for (const auto& c : cases) {
        veh[0].m_jettison = c.load;
        flt[0].m_jettison = c.now;
        flt[0].ENGN_bat_volt[0] = c.volts;
        ins_type = 449;
        const std::vector<overlay_rec> v = draw(update_water_quan);
        int dark = 0, lit = 0;
        for (const overlay_rec& o : v) {
            if (o.layer == 1 && o.frame == 0) dark++;
            if (o.layer == 1 && o.frame == 1) {
                EXPECT_NEAR(o.y, 6.0f * lit - 26.0f, 1e-3);
                lit++;
            }
        }
        EXPECT_EQ(dark, 10);
        EXPECT_EQ(lit, c.lit) << c.now << " of " << c.load;
        ASSERT_FALSE(v.empty());
        EXPECT_EQ(v.back().layer, 3) << "the cover last";
    }
}

}  // namespace
