// The autopilot flying a point mass: heading hold through north, altitude and vertical-
// speed hold, level change with the 150 ft capture and the autothrottle, and the
// localizer and glide slope on a scripted beam. The point mass stands in for the
// aircraft's forces: the control requests command body rates, the bank turns it, the
// pitch is its flight path, and thrust against drag and the climb sets its speed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include "flightmodel/autopilot.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "tests/flightmodel/ap_fixture.h"
#include "tests/flightmodel/fm_fixture.h"

namespace {

struct PointMass {
    double x = 0.0, z = 0.0, h_m = 3000.0;     // east, south, up
    float v_msc = 60.0f, psi = 0.0f, the = 0.0f, phi = 0.0f, P = 0.0f, Q = 0.0f;
    float vy_old = 0.0f;

    static constexpr float mass_kg = 1000.0f, thrust_N = 4000.0f, drag_k = 2000.0f / 3600.0f;

    // The instruments and state the autopilot reads.
    void show() const
    {
        flt_struct& f = flt[0];
        const float vy = v_msc * sinf(the * con.degtorad);
        f.V_msc = f.AV_msc = v_msc;
        f.v_ind_kts = v_msc * con.msctokts;
        f.Mach = v_msc / 330.0f;
        f.dob_y = h_m;
        f.h_ind_ft = (float)h_m * con.mtrstoft;
        f.vvi_ind_fpm = vy * con.msctofpm;
        f.ay = (vy - vy_old) / mnw.prd_FM;
        f.the = the;
        f.phi = phi;
        f.psi = psi;
        f.P = P;
        f.Q = Q;
        f.R = 0.0f;
        f.g_nrml = 1.0f / cosf(phi * con.degtorad);
        for (int s = 0; s < 2; s++) {
            f.the_ind[s] = the;
            f.phi_ind[s] = phi;
            f.psi_ind_mag[s] = psi;
        }
    }

    // One frame on the control requests: rates follow the requests with a short lag.
    void step()
    {
        const flt_struct& f = flt[0];
        const float dt = mnw.prd_FM;
        vy_old = v_msc * sinf(the * con.degtorad);
        P += (60.0f * f.FC_roll - P) * dt / 0.3f;
        Q += (20.0f * f.FC_ptch - Q) * dt / 0.3f;
        phi = fltlim(phi + P * dt, -80.0f, 80.0f);
        the = fltlim(the + Q * dt, -30.0f, 30.0f);
        const float turn_dps = con.g * tanf(phi * con.degtorad) / v_msc * con.radtodeg;
        psi = fltwrap(psi + turn_dps * dt, 0.0f, 360.0f);
        const float gam = the * con.degtorad;
        const float thrust = thrust_N * f.CONT_thro_ref[0];
        v_msc += (thrust - drag_k * v_msc * v_msc - mass_kg * con.g * sinf(gam)) / mass_kg * dt;
        x += v_msc * cosf(gam) * sinf(psi * con.degtorad) * dt;
        z -= v_msc * cosf(gam) * cosf(psi * con.degtorad) * dt;
        h_m += v_msc * sinf(gam) * dt;
    }
};

PointMass pm;

void fly_setup()
{
    AP_setup();
    pm = PointMass();
    flt[0].CONT_thro_ref[0] = 0.5f;    // level at 60 m/s
    veh[0].has_asi_set = veh[0].has_hdg_set = veh[0].has_alt_set = 1;   // the test sets the holds
    nav.asi_hold_kts_mac = 60.0f * con.msctokts;
    pm.show();
    update_autopilot(0);
}

// Flies for the given seconds; the hook runs after each frame (true stops early).
void fly(float seconds, const std::function<bool()>& after = nullptr)
{
    for (int i = 0, n = (int)(seconds / mnw.prd_FM); i < n; i++) {
        pm.show();
        update_autopilot(0);
        pm.step();
        if (after && after()) return;
    }
}

float short_way(float a, float b) { return fltwrap(a - b, -180.0f, 180.0f); }

}   // namespace

// From 350 to 010 the turn goes right through north, settles on 010 without a spike
// of the roll servo where the heading wraps, and holds the altitude meanwhile.
TEST(AutopilotFlight, HeadingHoldThroughNorth)
{
    fly_setup();
    FM_traps_on();
    pm.psi = 350.0f;
    nav.hdg_hold_mag = 10.0f;
    nav.alt_hold_ft_dial = (float)pm.h_m * con.mtrstoft;
    nav.mode_hdng = 11;
    nav.mode_alt_ = 15;
    float last_roll = 0.0f, max_jump = 0.0f, min_phi = 0.0f;
    int frame = 0;
    fly(60.0f, [&] {
        if (frame++ > 2) max_jump = fmaxf(max_jump, fabsf(ott.AP_roll - last_roll));
        last_roll = ott.AP_roll;
        min_phi = fminf(min_phi, pm.phi);
        return false;
    });
    EXPECT_GT(min_phi, -1.0f);                       // never banked left
    EXPECT_LT(max_jump, 0.02f);                      // no spike across 360/0
    EXPECT_NEAR(short_way(pm.psi, 10.0f), 0.0f, 1.0f);
    EXPECT_NEAR(pm.phi, 0.0f, 1.0f);
    EXPECT_NEAR(pm.h_m, 3000.0, 10.0);
}

// Altitude hold climbs back to its altitude at the captured rate and holds it;
// vertical-speed hold settles on its rate.
TEST(AutopilotFlight, AltitudeAndVerticalSpeedHold)
{
    fly_setup();
    FM_traps_on();
    nav.mode_thro = 10;
    nav.alt_hold_ft_dial = (float)pm.h_m * con.mtrstoft + 300.0f;
    nav.mode_alt_ = 15;
    float max_vvi = 0.0f;
    fly(120.0f, [&] { max_vvi = fmaxf(max_vvi, flt[0].vvi_ind_fpm); return false; });
    EXPECT_NEAR(flt[0].h_ind_ft, nav.alt_hold_ft_dial, 15.0f);
    EXPECT_LT(max_vvi, 600.0f);                      // the 500 ft/min capture rate, give or take the lag
    EXPECT_GT(max_vvi, 350.0f);
    EXPECT_NEAR(flt[0].vvi_ind_fpm, 0.0f, 50.0f);
    EXPECT_NEAR(flt[0].v_ind_kts, nav.asi_hold_kts_mac, 3.0f);   // the autothrottle kept the speed

    nav.vvi_hold_fpm = -800.0f;
    veh[0].has_asi_set = 1;
    nav.mode_alt_ = 14;
    update_autopilot(0);
    nav.vvi_hold_fpm = -800.0f;                      // the entry took today's rate: set the wanted one
    fly(60.0f);
    EXPECT_NEAR(flt[0].vvi_ind_fpm, -800.0f, 40.0f);
    EXPECT_NEAR(flt[0].v_ind_kts, nav.asi_hold_kts_mac, 3.0f);
}

// Level change 2,000 ft up on climb power: the speed is held by pitch, the capture
// 150 ft short puts back altitude hold with the autothrottle, and the aircraft levels
// at the dial on speed.
TEST(AutopilotFlight, LevelChangeCapturesWithAutothrottle)
{
    fly_setup();
    FM_traps_on();
    nav.alt_hold_ft_dial = (float)pm.h_m * con.mtrstoft;
    nav.mode_alt_ = 15;
    nav.mode_thro = 10;
    fly(5.0f);
    nav.alt_hold_ft_dial += 2000.0f;
    nav.mode_alt_ = 16;
    fly(0.1f);
    EXPECT_EQ(nav.mode_thro, 9);
    flt[0].CONT_thro_ref[0] = 0.9f;                  // the pilot sets climb power
    float h_capture = -1.0f;
    fly(600.0f, [&] {
        if (nav.mode_alt_ == 15 && h_capture < 0.0f) h_capture = flt[0].h_ind_ft;
        return false;
    });
    ASSERT_GT(h_capture, 0.0f);
    EXPECT_NEAR(nav.alt_hold_ft_dial - h_capture, 150.0f, 10.0f);
    EXPECT_EQ(nav.mode_thro, 10);
    EXPECT_EQ(nav.mode_alt_, 15);
    EXPECT_EQ(nav.alt_hold_ft_use, nav.alt_hold_ft_dial);   // the aircraft's own selector: the dial
    EXPECT_NEAR(flt[0].h_ind_ft, nav.alt_hold_ft_dial, 20.0f);
    EXPECT_NEAR(flt[0].v_ind_kts, nav.asi_hold_kts_mac, 3.0f);
    EXPECT_LT(flt[0].CONT_thro_ref[0], 0.7f);        // power came back off
}

// A localizer eastbound 2 km south: heading hold flies toward it with the lateral
// navigation armed, the capture comes inside 2.25 dots and the track settles on the
// beam; the glide slope armed in altitude hold captures at the path and follows it.
TEST(AutopilotFlight, LocalizerAndGlideSlopeOnAScriptedBeam)
{
    fly_setup();
    FM_traps_on();
    const double beam_z = 2000.0, m_per_dot = 150.0, gs_deg = 3.0;
    const double gs_x0 = 40000.0;                    // the path meets the ground 40 km east
    auto beam = [&] {
        // Deviation positive: the beam lies to the right; the glide slope: positive above.
        nav.hdef_dot[0] = (float)fltlim((float)((beam_z - pm.z) / m_per_dot), -2.5f, 2.5f);
        const double path_h = (gs_x0 - pm.x) * tan(gs_deg * con.degtorad);
        nav.vdef_dot[0] = (float)fltlim((float)((pm.h_m - path_h) / 30.0), -2.5f, 2.5f);
    };
    nav.course_true[0] = 90.0f;
    nav.slope[0] = (float)gs_deg;
    pm.psi = 120.0f;                                 // a 30 degree intercept
    pm.h_m = 1200.0;
    nav.hdg_hold_mag = 120.0f;
    nav.alt_hold_ft_dial = (float)pm.h_m * con.mtrstoft;
    nav.mode_thro = 10;
    nav.mode_hdng = 11;
    nav.mode_alt_ = 15;
    nav.mode_hnav = 18;
    nav.mode_vnav = 20;
    beam();
    float hdef_at_capture = 9.0f;
    double x_gs = -1.0;
    fly(600.0f, [&] {
        beam();
        if (nav.mode_hnav == 19 && hdef_at_capture > 5.0f) hdef_at_capture = nav.hdef_dot[0];
        if (nav.mode_vnav == 21 && x_gs < 0.0) x_gs = pm.x;
        return pm.x > 30000.0;
    });
    EXPECT_LT(fabsf(hdef_at_capture), 2.25f);
    EXPECT_EQ(nav.mode_hnav, 19);
    EXPECT_EQ(nav.mode_hdng, 9);
    EXPECT_NEAR(pm.z, beam_z, 30.0);                 // on the localizer
    EXPECT_NEAR(short_way(pm.psi, 90.0f), 0.0f, 2.0f);
    ASSERT_GT(x_gs, 0.0);
    EXPECT_EQ(nav.mode_vnav, 21);
    EXPECT_EQ(nav.mode_alt_, 9);
    EXPECT_NEAR(nav.vdef_dot[0], 0.0f, 0.5f);        // within 15 m of the path
    EXPECT_NEAR(flt[0].vvi_ind_fpm, -pm.v_msc * sinf(3.0f * con.degtorad) * con.msctofpm, 60.0f);
}
