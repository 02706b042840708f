// The aerodynamic phases flying together on the fixture glider: a steady glide, the
// pitch stability report, the control responses, level flight with a constant thrust.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include "flightmodel/force_accum.h"
#include "flightmodel/force_phases.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "tests/flightmodel/aero_fixture.h"
#include "tests/flightmodel/fm_fixture.h"

// The engine phase is this test's: a constant thrust along the body axis.
static float thrust_N;
void update_prop_forces()
{
    if (thrust_N != 0.0f) addFaprop(0, -thrust_N, 0.0f, 0.0f);
}

// The glider after ten minutes of gliding from 1,500 m at 30 m/s: the phugoid has died out.
static flt_struct settled_glide()
{
    static bool done = false;
    static flt_struct f;
    if (!done) {
        thrust_N = 0.0f;
        AERO_glider(1500.0, 30.0f);
        FM_traps_on();
        AERO_fly(30000);
        f = flt[0];
        done = true;
    }
    return f;
}

static void resume(const flt_struct& s)
{
    AERO_glider(1500.0, 30.0f);
    flt[0] = s;
}

// In a steady glide the path's glide ratio equals lift over drag (tan of the path
// angle = D / L); the speed and sink rate stay put.
TEST(AeroFlight, GlideSettlesAtItsLiftOverDrag)
{
    resume(settled_glide());
    FM_traps_on();   // the set-up turns them off
    float vy_min = 1e9f, vy_max = -1e9f, V_min = 1e9f, V_max = -1e9f;
    for (int i = 0; i < 20; i++) {
        AERO_fly(50);
        const flt_struct& f = flt[0];
        vy_min = fminf(vy_min, f.vy), vy_max = fmaxf(vy_max, f.vy);
        V_min = fminf(V_min, f.AV_msc), V_max = fmaxf(V_max, f.AV_msc);
    }
    const flt_struct& f = flt[0];
    EXPECT_LT(vy_max, -0.5f) << "it sinks";
    EXPECT_LT(vy_max - vy_min, 0.1f) << "steady sink";
    EXPECT_LT(V_max - V_min, 0.2f) << "steady speed";
    EXPECT_GT(f.l_o_d, 5.0f);
    EXPECT_LT(f.l_o_d, 50.0f);
    // The path angle against the local vertical (gravity points to the planet's centre).
    const double ux = f.dob_x, uy = f.dob_y + con.planet_rad, uz = f.dob_z, un = sqrt(ux * ux + uy * uy + uz * uz);
    const double v_up = (f.vx * ux + f.vy * uy + f.vz * uz) / un;
    const double v2 = (double)f.vx * f.vx + (double)f.vy * f.vy + (double)f.vz * f.vz;
    const float glide_ratio = (float)(sqrt(v2 - v_up * v_up) / -v_up);
    EXPECT_NEAR(glide_ratio / f.l_o_d, 1.0f, 0.005f);
    EXPECT_GT(f.alpha, 0.0f);
    EXPECT_LT(f.alpha, 10.0f);
    EXPECT_NEAR(f.phi, 0.0f, 0.5f) << "a symmetric glider stays wings level";
    FM_traps_off();
}

// A nose-up kick of 1 deg gives a nose-down moment: the report's Cm per degree is
// negative with the centre of gravity ahead of the neutral point.
TEST(AeroFlight, PitchStabilityReportIsNegative)
{
    FM_capture cap;
    resume(settled_glide());
    FM_traps_on();   // the set-up turns them off
    msc.stab_ptch_test = 2;
    AERO_fly(1);
    const std::string t = cap.cyc_text();
    const size_t at = t.find("so Cm  =");
    ASSERT_NE(at, std::string::npos);
    const float cm = std::stof(t.substr(at + 8, 10));
    EXPECT_LT(cm, -0.001f);
    EXPECT_GT(cm, -0.2f);
    FM_traps_off();
}

// Elevator, aileron and rudder steps from the steady glide.
TEST(AeroFlight, ControlStepsTurnTheRightWay)
{
    FM_traps_on();
    struct row { float ptch, roll, hdng; int axis; float sign; };
    const row rows[] = {
        {1, 0, 0, 1, 1}, {-1, 0, 0, 1, -1},   // pull: nose up (Q > 0)
        {0, 1, 0, 0, 1}, {0, -1, 0, 0, -1},   // right stick: right wing down (P > 0)
        {0, 0, 1, 2, 1}, {0, 0, -1, 2, -1},   // right pedal: nose right (R > 0)
    };
    for (const row& r : rows) {
        resume(settled_glide());
        FM_traps_on();   // the set-up turns them off
        flt[0].FC_ptch = r.ptch;
        flt[0].FC_roll = r.roll;
        flt[0].FC_hdng = r.hdng;
        AERO_fly(10);
        const flt_struct& f = flt[0];
        const float rate[3] = {f.P, f.Q, f.R};
        EXPECT_GT(rate[r.axis] * r.sign, 1.0f) << r.ptch << " " << r.roll << " " << r.hdng;
    }
    FM_traps_off();
}

// Trimmed level at 2,000 m with a constant thrust equal to the drag, fixed controls:
// the altitude holds within 30 m for 60 s.
TEST(AeroFlight, LevelFlightHoldsAltitude)
{
    FM_traps_on();
    flt_struct s = settled_glide();
    const float m = 400.0f, g = 9.80665f;
    thrust_N = m * g / s.l_o_d;
    // Trim: from level, fly and take out the remaining climb or sink with the thrust.
    for (int k = 0; k < 6; k++) {
        resume(s);
        FM_traps_on();   // the set-up turns them off
        flt_struct& f = flt[0];
        f.dob_y = 2000.0;
        const float V = f.AV_msc;
        f.vx = 0.0f, f.vy = 0.0f, f.vz = -V;
        f.the = f.alpha;
        f.psi = 0.0f, f.phi = 0.0f;
        init_quaternion(f.psi, f.the, f.phi, f.q);
        FM_set_air(2000.0);
        AERO_fly(3000);
        const float climb = (float)(flt[0].dob_y - 2000.0) / 60.0f;   // the mean, through the phugoid
        thrust_N -= m * g * climb / flt[0].AV_msc;
        s = flt[0];
        s.vy = 0.0f;
    }
    resume(s);
    FM_traps_on();   // the set-up turns them off
    flt_struct& f = flt[0];
    f.dob_y = 2000.0;
    FM_set_air(2000.0);
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 60; i++) {
        AERO_fly(50);
        lo = fmin(lo, f.dob_y), hi = fmax(hi, f.dob_y);
    }
    EXPECT_GT(lo, 1970.0);
    EXPECT_LT(hi, 2030.0);
    thrust_N = 0.0f;
    FM_traps_off();
}
