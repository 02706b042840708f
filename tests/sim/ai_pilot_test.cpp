// The AI pilot over flat ground with a fixture airport: staying near the user, turning
// by the bank, the approach and its modes, separation, the tow plane and the lights.
#include <gtest/gtest.h>

#include <cmath>
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "sim/ai_pilot.h"
#include "sim/traffic_setup.h"
#include "tests/scene/airport_fixture.h"

static const float VS = 30.0f;      // m/s: the traffic's stall speed
static const float DT = 0.05f;      // s: the frame period

struct AiPilot : testing::Test {
    int apt = 0, rwy = 0;
    void SetUp() override
    {
        AFX_region();
        apt = AFX_airport("TEST", 0.0f);
        afx_rwy r;
        r.des = "09";
        r.psi = 90.0f;
        r.len_m = 3000.0f;
        rwy = AFX_runway(apt, r);
        msc.ai_apt_wrl_use = apt;
        msc.ai_rwy_wrl_use = rwy;
        msc.ai_directn_use = 1;
        env.rwy_wrl_over = -999;
        mnw.prd_FM = DT;
        set.numacf = 10;
        for (int p = 0; p < ACF_SLOTS; p++) {
            veh[p].est_Vs_msc = VS;
            veh[p].h_eqlbm = 1.5f;
            veh[p].gear_retract = 1;
            veh[p].num_engines = 1;
            veh[p].engn_type[0] = 0;
            flt[p].dob_x = 9.0e6 + 1.0e5 * p;   // every other aircraft far away
            flt[p].dob_y = 5000.0;
        }
        flt[0].dob_x = flt[0].dob_z = 0.0;
        flt[0].dob_y = 8000.0;
    }
    // Slot p flying at (x, y, z) with heading psi and speed v in the given mode.
    static flt_struct& fly(int p, double x, double y, double z, float psi, float v, int mode)
    {
        flt_struct& f = flt[p];
        f = flt_struct{};
        f.update_type = 1;
        f.dob_x = x;
        f.dob_y = y;
        f.dob_z = z;
        f.psi = psi;
        f.V_msc = v;
        f.ai_app_mode = mode;
        return f;
    }
    // x of the touchdown aim point: 0.45 of the runway before its middle, landing east.
    double touchdown_x() const { return -0.45 * vec_apt[apt].rwy[rwy].len; }
};

TEST_F(AiPilot, TrafficThatStraysOrStopsIsPlacedAnewOnTheEdgeItStays)
{
    struct Case { double dx, dz; float v; bool placed; };
    const double m = max_dis_traff;
    for (const Case c : {Case{m, 0, 60, false}, Case{0, -m, 60, false}, Case{m + 0.5, 0, 60, true},
                         Case{-m - 0.5, 0, 60, true}, Case{0, m + 0.5, 60, true}, Case{0, -m - 0.5, 60, true},
                         Case{1000, 1000, 0.009f, true}, Case{1000, 1000, 0.011f, false}}) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dz << " at " << c.v);
        flt_struct& f = fly(3, c.dx, 3000, c.dz, 0.0f, c.v, 0);
        update_with_AI(3);
        if (c.placed) {
            EXPECT_LE(std::fabs(f.dob_x), m);
            EXPECT_LE(std::fabs(f.dob_z), m);
            EXPECT_GT(f.V_msc, VS);
        } else {
            EXPECT_NEAR(f.dob_x, c.dx, 0.01);
            EXPECT_NEAR(f.dob_z, c.dz - DT * c.v, 1e-3) << "flown north, not placed";
        }
    }
    // Slot 1 of a special start is never placed anew.
    set.pln1_is_set = 1;
    flt_struct& f = fly(1, 2 * m, 3000, 0, 0.0f, 0.0f, 0);
    update_with_AI(1);
    EXPECT_EQ(f.dob_x, 2 * m);
}

TEST_F(AiPilot, ABankTurnsItsOwnWayNeverTighterThan500m)
{
    struct Case { float phi, v; int sign; float rate; };
    const float g = con.g, r2d = 180.0f / (float)M_PI;
    const auto rate = [&](float v, float phi) {   // deg/s of a level turn at this bank, 500 m at least
        const float r = std::max(v * v / (g * std::tan(std::fabs(phi) / r2d)), 500.0f);
        return 360.0f * v / (2.0f * (float)M_PI * r);
    };
    for (const Case c : {Case{20, 60, 1, rate(60, 20)}, Case{-20, 60, -1, rate(60, 20)}, Case{0, 60, 1, rate(60, 0.01f)},
                         Case{80, 40, 1, 360.0f * 40 / (2 * (float)M_PI * 500)},
                         Case{-80, 40, -1, 360.0f * 40 / (2 * (float)M_PI * 500)}}) {
        SCOPED_TRACE(testing::Message() << "bank " << c.phi);
        // Far from the fix in mode 1, flying toward it: the aircraft turns only by its bank.
        flt_struct& f = fly(2, touchdown_x() - 40000, 1500, 0, 90.0f, c.v, 1);
        f.phi = c.phi;
        update_with_AI(2);
        const float dpsi = fltwrap(f.psi - 90.0f, -180.0f, 180.0f);
        EXPECT_EQ(dpsi > 0 ? 1 : -1, c.sign);
        EXPECT_NEAR(std::fabs(dpsi), DT * c.rate, 1e-4f + 1e-3f * DT * c.rate);
    }
    // En route nothing steers the heading, whatever the bank.
    flt_struct& f = fly(2, 1000, 1500, 0, 90.0f, 60, 0);
    f.phi = 20.0f;
    update_with_AI(2);
    EXPECT_EQ(f.psi, 90.0f);
}

TEST_F(AiPilot, TrafficTenKilometresOutTurnsFinalAndSlowsToTheStallSpeed)
{
    const double x0 = -10000.0;   // 10 km west of the runway, heading for it
    flt_struct& f = fly(4, x0, 600, 0, 90.0f, 1.7f * VS, 1);
    bool final_seen = false, slowing_seen = false;
    float v_prev = 0;
    for (int k = 0; k < 20 * 60 * 20 && !slowing_seen; k++) {
        const int mode = f.ai_app_mode;
        update_with_AI(4);
        ASSERT_TRUE(std::isfinite(f.dob_x) && std::isfinite(f.dob_y) && std::isfinite(f.V_msc));
        if (mode == 2 && f.ai_app_mode == 2) {
            final_seen = true;
            const double d = std::hypot(f.dob_x - touchdown_x(), f.dob_z);
            if (d <= 0.1 * 6 * 1852 - 100 && v_prev > 0) {   // well inside 0.6 nm
                EXPECT_LT(f.V_msc, v_prev) << "slowing inside 0.6 nm";
                EXPECT_GT(f.V_msc, VS);
                EXPECT_EQ(f.flap_rqst, 1.0f);
                EXPECT_EQ(f.gear_handle, 1);
                slowing_seen = true;
            }
        }
        v_prev = f.V_msc;
    }
    EXPECT_TRUE(final_seen) << "mode 2 reached";
    EXPECT_TRUE(slowing_seen) << "the final flown to within 0.6 nm";

    // At the stall speed on short final: it holds it, at an angle of attack of 15.5 degrees.
    flt_struct& g = fly(4, touchdown_x() - 800, 50, 0, 90.0f, VS, 2);
    update_with_AI(4);
    EXPECT_EQ(g.V_msc, VS);
    EXPECT_NEAR(g.alpha, 15.5f, 1e-4f);
    EXPECT_EQ(g.ai_app_mode, 2);
}

TEST_F(AiPilot, AMultiEngineJetNeverStaysOnFinalToAShortRunway)
{
    vec_apt[apt].rwy[rwy].len = 1900.0f;
    struct Case { int engines, type, mode_after; };
    for (const Case c : {Case{2, 4, 1}, Case{4, 5, 1}, Case{1, 4, 2}, Case{2, 0, 2}}) {
        SCOPED_TRACE(testing::Message() << c.engines << " engines of type " << c.type);
        veh[5].num_engines = c.engines;
        veh[5].engn_type[0] = c.type;
        flt_struct& f = fly(5, touchdown_x() - 8000, 420, 0, 90.0f, 1.3f * VS, 2);
        update_with_AI(5);
        EXPECT_EQ(f.ai_app_mode, c.mode_after);
    }
}

TEST_F(AiPilot, SeparationSendsTheLowerSlotOrTheOneFacingTheUserAround)
{
    // Two traffic aircraft 300 m apart on final: the lower-numbered goes around.
    fly(2, touchdown_x() - 8000, 420, 0, 90.0f, 1.3f * VS, 2);
    fly(6, touchdown_x() - 8300, 420, 0, 90.0f, 1.3f * VS, 2);
    update_with_AI(6);
    EXPECT_EQ(flt[2].ai_app_mode, 1);
    EXPECT_EQ(flt[6].ai_app_mode, 2);
    fly(2, touchdown_x() - 8000, 420, 0, 90.0f, 1.3f * VS, 0);
    fly(6, touchdown_x() - 8300, 420, 0, 90.0f, 1.3f * VS, 2);
    update_with_AI(6);
    EXPECT_EQ(flt[2].ai_app_mode, 1) << "whatever its mode was";

    struct Case { double ux, uz; int on_ground, mode_after; };
    const double x = touchdown_x() - 8000;
    for (const Case c : {Case{x + 300, 0, 0, 1}, Case{x + 300, -200, 0, 1}, Case{x + 300, 0, 1, 2},
                         Case{x - 300, 0, 0, 2}, Case{x, -400, 0, 2}, Case{x + 600, 0, 0, 2}}) {
        SCOPED_TRACE(testing::Message() << "user at " << c.ux - x << ", " << c.uz);
        flt[0].dob_x = c.ux;
        flt[0].dob_z = c.uz;
        flt[0].dob_y = 420.0;
        flt[0].onground_all = c.on_ground;
        flt_struct& f = fly(6, x, 420, 0, 90.0f, 1.3f * VS, 2);
        update_with_AI(6);
        EXPECT_EQ(f.ai_app_mode, c.mode_after);
    }
}

TEST_F(AiPilot, TowPlaneWaitsForSpeedBanksByItsDirectionAndTurnsAwayAfterRelease)
{
    set.pln1_is_tow = 1;
    flt_struct& f = fly(1, 0, 1.5, 0, 90.0f, 20.0f, 0);
    update_with_AI(1);
    EXPECT_NEAR(f.dob_y, 1.5 + DT * 0.0, 1e-3) << "on its wheels below 25 m/s";
    set.tow_inprog = 1;
    fly(1, 0, 1.5, 0, 90.0f, 34.9f, 0);
    f.V_msc = 34.85f;
    for (int k = 0; k < 20; k++) {
        f.V_msc = 34.85f;
        update_with_AI(1);
        EXPECT_EQ(f.psi, 90.0f);
        EXPECT_EQ(f.phi, 0.0f);
    }

    ai_tow_dir = 1;
    fly(1, 0, 300, 0, 90.0f, 36.0f, 0);
    float phi_prev = 0.0f, psi_prev = 90.0f;
    for (int k = 0; k < 20 * 20; k++) {
        update_with_AI(1);
        EXPECT_LE(f.phi, 15.0f + DT);
        if (phi_prev < 15.0f) {
            EXPECT_NEAR(f.phi - phi_prev, DT * 1.0f, 1e-5f) << "1 degree per second";
        }
        EXPECT_GE(fltwrap(f.psi - psi_prev, -180.0f, 180.0f), 0.0f) << "a right turn";
        phi_prev = f.phi;
        psi_prev = f.psi;
    }
    EXPECT_GE(f.phi, 15.0f);

    set.tow_inprog = 0;   // released
    for (int k = 0; k < 20 * 10; k++) update_with_AI(1);
    EXPECT_LE(f.phi, -45.0f + 1e-3f);
    psi_prev = f.psi;
    update_with_AI(1);
    EXPECT_LT(fltwrap(f.psi - psi_prev, -180.0f, 180.0f), 0.0f) << "away to the left";
}

TEST_F(AiPilot, LightsByTheSceneAndForJetsLow)
{
    struct Case { float lite; int type; double y; int on; };
    for (const Case c : {Case{0.25f, 0, 1000, 0}, Case{0.26f, 0, 1000, 1}, Case{0.0f, 4, 2900, 1},
                         Case{0.0f, 5, 3100, 0}, Case{0.9f, 5, 9000, 1}}) {
        SCOPED_TRACE(testing::Message() << c.lite << " type " << c.type << " at " << c.y);
        ren.lite_rat_on = c.lite;
        veh[7].engn_type[0] = c.type;
        flt_struct& f = fly(7, 1000, c.y, 0, 0.0f, 60, 0);
        update_with_AI(7);
        for (int lit : {f.nav_lite, f.bea_lite, f.str_lite, f.lan_lite, f.tax_lite}) EXPECT_EQ(lit, c.on);
    }
}

TEST_F(AiPilot, BadIndicesKeepItEnRouteAndTheUsersSlotIsRefused)
{
    struct Case { int a, r; bool empty; };
    for (const Case c : {Case{7, 0, false}, Case{-1, 0, false}, Case{0, 5, false}, Case{0, -2, false}, Case{0, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.r << (c.empty ? ", no airports" : ""));
        if (c.empty) vec_apt.clear();
        msc.ai_apt_wrl_use = c.a;
        msc.ai_rwy_wrl_use = c.r;
        flt_struct& f = fly(8, 2000, 3000, 0, 0.0f, 60, 1);
        f.phi = 20.0f;
        update_with_AI(8);
        EXPECT_EQ(f.psi, 0.0f) << "flown straight, as en route";
        EXPECT_EQ(f.ai_app_mode, 1) << "and back to its approach once the lists hold it";
    }
    set.numacf = 500;   // a count from outside
    fly(8, 2000, 3000, 0, 0.0f, 60, 1);
    update_with_AI(8);

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(update_with_AI(0), testing::ExitedWithCode(1), "I cannot do aupdate_with_AI with p==0");
}

// Traffic on final 8 km past the field, flying on away from it: it turned to fly
// at right angles to the final for ever, until it strayed and was placed anew.
TEST_F(AiPilot, TrafficPastTheFieldTurnsBackToTheFinal)
{
    const float len = vec_apt[apt].rwy[rwy].len;
    for (float psi : {90.0f, 135.0f, 45.0f}) {
        SCOPED_TRACE(testing::Message() << "heading " << psi);
        flt_struct& f = fly(4, touchdown_x() + len + 8000, 500, 0, psi, 1.3f * VS, 2);
        bool on_final = false;
        for (int k = 0; k < 20 * 60 * 30 && !on_final; k++) {
            const double x = f.dob_x, z = f.dob_z;
            update_with_AI(4);
            ASSERT_LT(std::hypot(f.dob_x - x, f.dob_z - z), 100.0) << "placed anew after " << k * DT << " s";
            on_final = f.ai_app_mode == 2 && f.dob_x < touchdown_x() - 2000 && std::fabs(f.dob_z) < 300 &&
                       std::fabs(fltwrap(f.psi - 90.0f, -180.0f, 180.0f)) < 20.0f;
        }
        EXPECT_TRUE(on_final) << "still at " << f.dob_x - touchdown_x() << ", " << f.dob_z << " heading " << f.psi;
    }
}

// From three kilometres out on the final: down on the runway, rolled out to a stop on it,
// and placed anew. It went round from every touchdown.
TEST_F(AiPilot, TrafficOnFinalLandsToAStopOnTheRunway)
{
    const vec_rwy_struct& r = vec_apt[apt].rwy[rwy];
    flt_struct& f = fly(4, touchdown_x() - 3000, 3000 * 0.052, 0, 90.0f, 1.3f * VS, 2);
    double stop_x = 1e9, stop_z = 1e9, low = 1e9;
    for (int k = 0; k < 20 * 60 * 5; k++) {
        const double x = f.dob_x, z = f.dob_z;
        update_with_AI(4);
        if (std::hypot(f.dob_x - x, f.dob_z - z) > 100.0) {   // placed anew
            stop_x = x;
            stop_z = z;
            printf("stopped after %.0f s at %.0f m along, %.1f m across\n", k * DT, x - touchdown_x(), z);
            break;
        }
        if (f.dob_x > touchdown_x()) low = std::min(low, f.dob_y);
    }
    ASSERT_LT(stop_x, 1e8) << "never came to a stop";
    EXPECT_GT(stop_x, touchdown_x());
    EXPECT_LT(stop_x, touchdown_x() + 0.95 * r.len) << "on the runway, not past its end";
    EXPECT_LT(std::fabs(stop_z), 0.5 * r.width);
    EXPECT_NEAR(low, veh[4].h_eqlbm, 0.5) << "on its wheels";
}

// The user standing at the threshold: traffic on final goes round beside the runway
// instead of landing over the user.
TEST_F(AiPilot, TrafficGoesRoundAUserOnTheRunway)
{
    flt[0].dob_x = touchdown_x();
    flt[0].dob_z = 0.0;
    flt[0].dob_y = 1.5;
    flt[0].onground_any = flt[0].onground_all = 1;
    env.rwy_wrl_over = rwy;
    flt_struct& f = fly(4, touchdown_x() - 3000, 3000 * 0.052, 0, 90.0f, 1.3f * VS, 2);
    double low = 1e9;
    for (int k = 0; k < 20 * 120; k++) {
        update_with_AI(4);
        if (std::fabs(f.dob_x - touchdown_x()) < 300.0) low = std::min(low, f.dob_y);
        EXPECT_EQ(f.onground_any, 0);
    }
    EXPECT_GT(low, 50.0) << "over the user";
}
