// The default aircraft flown whole: its own file, the standard day, the real engine,
// propeller, wings, gear and autopilot through the physics step. Trimmed level flight
// at 2,000 m, the take-off roll and lift-off, the climb at 75 kt, and the autopilot's
// heading, altitude and vertical-speed holds, level change, and the localizer and glide
// slope on a scripted ILS.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include "aircraft/acf.h"
#include "aircraft/plane_load.h"
#include "flightmodel/autopilot.h"
#include "flightmodel/def_angles.h"
#include "flightmodel/physics_step.h"
#include "graphics2d/texture.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "tests/flightmodel/fm_fixture.h"
#include "tests/flightmodel/ground_fixture.h"
#include "tools/bench_start.h"
#include "tools/trainer_flights.h"

namespace {

struct DefaultFlight : testing::Test {
    FM_capture cap;
    float t = 0.0f, last_tick = 0.0f;

    void SetUp() override
    {
        setenv("AERODECK_AUTOANSWER", "1", 1);
        FM_setup(0.0);
        FIX_tables();
        TEX_align_buffers();
        FM_default_aircraft_paths();
        EXPECT_LT(snprintf(bmp_path, sizeof bmp_path, "%sResources:bitmaps:", app_path), (int)sizeof bmp_path);
        EXPECT_LT(snprintf(wav_path, sizeof wav_path, "%sResources:sounds:", app_path), (int)sizeof wav_path);
        load_plane(0);
        GRID_plane(0.0f, 0.0f, 0.0f);
        env.surf_tex = 162;   // paved runway under the whole test
        env.over_obs = 1;
        env.obj_y_top = 0.0f;
        BENCH_flight_start();   // engine running, systems up, autopilot off
        FM_traps_on();   // a NaN or an overflow anywhere in the flying stops the test
    }
    void TearDown() override
    {
        FM_traps_off();
        EXPECT_EQ(cap.xer_text().find("not a number"), std::string::npos) << "a sub-step went bad";
    }

    // Airborne at h, wings level, heading north on a level path at tas, the engine near
    // its redline.
    void place_in_flight(double h, float tas, float pitch)
    {
        flt_struct& f = flt[0];
        FIX_rest_on_ground((float)h);
        f.the = pitch;
        init_quaternion(f.psi, f.the, f.phi, f.q);
        f.sin_the = sinf(pitch * con.degtorad);
        f.cos_the = cosf(pitch * con.degtorad);
        f.vz = -tas;
        f.dob_ele = h;
        f.ENGN_tacrad[0] = f.POINT_tac_rad[0] = veh[0].RSC_redline_ENGN * 0.9f;
        FM_set_air(h);
    }

    // One frame of the cycle of the user's aircraft.
    void frame()
    {
        FM_set_air(flt[0].dob_y);
        mnw.puff1 = t - last_tick >= 1.0f;
        if (mnw.puff1) last_tick = t;
        mnw.prd_FM = 0.02f;
        update_autopilot(0);   // even with every mode off: the control mixing, and the engine
                               // automation that sets the fixed propeller's pitch
        update_def_angles(0);
        update_with_fullsim2(0);
        flt[0].dob_ele = flt[0].dob_y;
        t += 0.02f;
    }
    void fly(float seconds, const std::function<void()>& each = nullptr)
    {
        for (int n = 0, N = (int)lroundf(seconds / 0.02f); n < N; n++) {
            if (each) each();
            frame();
        }
    }
    // flies until the hook, run after each frame, says done, or for seconds at most
    void fly_until(float seconds, const std::function<bool()>& done)
    {
        for (int n = 0, N = (int)lroundf(seconds / 0.02f); n < N; n++) {
            frame();
            if (done()) return;
        }
    }
    void throttle(float r) { flt[0].CONT_thro_ref[0] = r; }

    // The pilot's pitch loop onto an attitude: stick from the attitude error with a
    // little integral (which ends up as the trim) and pitch-rate damping.
    float p_int = 0.0f;
    void pitch_to(float the_des)
    {
        const flt_struct& f = flt[0];
        const float de = the_des - f.the;
        p_int = fltlim(p_int + 0.02f * de * 0.02f, -1.0f, 1.0f);
        mnw.YK_ptch = fltlim(p_int + 0.05f * de - 0.02f * f.Q, -1.0f, 1.0f);
    }
    // Wings level on the ailerons.
    float r_int = 0.0f;
    void wings_level()
    {
        const flt_struct& f = flt[0];
        r_int = fltlim(r_int - 0.005f * f.phi * 0.02f, -1.0f, 1.0f);
        mnw.YK_roll = fltlim(r_int - 0.03f * f.phi - 0.01f * f.P, -1.0f, 1.0f);
    }

    // The pedals on a heading, with a little of the offset from the centre line x = 0.
    float max_pedal = 0.0f;
    void keep_straight(float psi0)
    {
        const flt_struct& f = flt[0];
        const float dpsi = fltwrap(psi0 - f.psi, -180.0f, 180.0f) - fltlim(1.0f * (float)f.dob_x, -5.0f, 5.0f);
        mnw.YK_hdng = fltlim(0.3f * dpsi - 0.1f * f.R, -1.0f, 1.0f);
        max_pedal = fmaxf(max_pedal, fabsf(mnw.YK_hdng));
    }

    // The trim search: the pitch loop flies a path toward height h, the throttle loop
    // holds the speed, the roll loop the wings level. The controls averaged over the
    // last 20 s are the trim; they then stay fixed.
    void trim_level(double h, float tas)
    {
        flt_struct& f = flt[0];
        float t_int = 0.6f;
        double sp = 0.0, sr = 0.0, st = 0.0;
        int n = 0;
        for (int k = 0; k < 100 * 50; k++) {
            pitch_to(fltlim(0.03f * (float)(h - f.dob_y) - 0.5f * f.vy, -6.0f, 6.0f) + f.alpha);
            wings_level();
            const float dv = tas - f.AV_msc;
            t_int = fltlim(t_int + 0.005f * dv * 0.02f, 0.0f, 1.0f);
            throttle(fltlim(t_int + 0.05f * dv, 0.0f, 1.0f));
            if (k >= 80 * 50) sp += mnw.YK_ptch, sr += mnw.YK_roll, st += f.CONT_thro_ref[0], n++;
            frame();
        }
        mnw.YK_ptch = (float)(sp / n);
        mnw.YK_roll = (float)(sr / n);
        throttle((float)(st / n));
    }
};

}  // namespace

// Trimmed level at 2,000 m on the standard day at about 100 kt, controls fixed: the
// height stays within 30 m for a minute, on real thrust.
TEST_F(DefaultFlight, TrimmedLevelFlightHoldsAltitude)
{
    place_in_flight(2000.0, 51.0f, 3.0f);
    trim_level(2000.0, 51.0f);
    const flt_struct& f = flt[0];
    EXPECT_NEAR(f.dob_y, 2000.0, 15.0);
    printf("trim: stick %.3f roll %.3f throttle %.3f, %.1f m/s, alpha %.2f, thrust %.0f N, %.0f rpm, %.1f kW\n",
           mnw.YK_ptch, mnw.YK_roll, f.CONT_thro_ref[0], f.AV_msc, f.alpha, f.POINT_thrust[0],
           f.POINT_tac_rad[0] * con.rsctorpm, f.ENGN_power[0] / 1000.0f);
    const double h0 = f.dob_y;
    double lo = h0, hi = h0;
    float phi_max = 0.0f;
    fly(60.0f, [&] {
        lo = fmin(lo, f.dob_y), hi = fmax(hi, f.dob_y);
        phi_max = fmaxf(phi_max, fabsf(f.phi));
    });
    printf("60 s fixed: height %.1f .. %.1f m, bank up to %.1f deg, %.1f m/s\n", lo, hi, phi_max, f.AV_msc);
    EXPECT_GT(lo, h0 - 30.0);
    EXPECT_LT(hi, h0 + 30.0);
    EXPECT_NEAR(f.AV_msc, 51.0f, 2.0f);
    EXPECT_GT(f.POINT_thrust[0], 300.0f);   // the engine holds it up, not a dive
    EXPECT_TRUE(std::isfinite(f.dob_y));
}

// The take-off on a paved runway at sea level, standard day, no wind: full throttle
// from rest, rotation at 55 kt onto 8 deg nose-up, lift-off within 200 to 450 m of
// ground roll, then a climb away from the ground on the centre line.
TEST_F(DefaultFlight, TakesOffWithinItsGroundRoll)
{
    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    FIX_rest_on_ground(v.h_eqlbm);
    fly(3.0f);   // settles on its gear at idle
    ASSERT_EQ(f.onground_all, 1);
    EXPECT_NEAR(f.dob_y, v.h_eqlbm, 0.1);
    const double z0 = f.dob_z;
    throttle(1.0f);
    bool rotating = false;
    double roll_m = -1.0, x_lift = 0.0;
    float kias_rot = 0.0f, t_lift = 0.0f;
    const float t0 = t;
    const float psi0 = f.psi;
    fly_until(60.0f, [&] {
        keep_straight(psi0);
        if (!rotating && f.v_ind_kts >= 55.0f) rotating = true, kias_rot = f.v_ind_kts;
        if (rotating) pitch_to(8.0f);
        if (roll_m < 0.0 && !f.onground_any && rotating) roll_m = z0 - f.dob_z, t_lift = t - t0, x_lift = f.dob_x;
        if (roll_m >= 0.0) wings_level();
        return roll_m >= 0.0 && t - t0 > t_lift + 20.0f;
    });
    printf("rotation at %.1f kt, lift-off after %.1f s and %.0f m (%.1f m off the centre line); 20 s on: %.0f m up, "
           "%.0f kt, %.0f ft/min; pedal up to %.2f\n", kias_rot, t_lift, roll_m, x_lift, f.dob_y - v.h_eqlbm, f.v_ind_kts, f.vvi_ind_fpm, max_pedal);
    ASSERT_TRUE(rotating);
    ASSERT_GT(roll_m, 0.0) << "no lift-off";
    EXPECT_GT(roll_m, 200.0);
    EXPECT_LT(roll_m, 450.0);
    EXPECT_LT(fabs(x_lift), 5.0);
    EXPECT_EQ(f.onground_any, 0);
    EXPECT_GT(f.dob_y - v.h_eqlbm, 30.0);   // climbing away, not skipping along the runway
    EXPECT_GT(f.vvi_ind_fpm, 300.0f);
}

// The climb at 75 kt indicated near sea level at full throttle, the speed held on the
// elevator: between 500 and 1,000 ft/min once settled.
TEST_F(DefaultFlight, ClimbsAt75Knots)
{
    flt_struct& f = flt[0];
    place_in_flight(50.0, 75.0f * con.ktstomsc, 5.0f);
    throttle(1.0f);
    float the_des = 5.0f;
    auto hold_speed = [&] {
        the_des = fltlim(the_des + 0.5f * (f.v_ind_kts - 75.0f) * 0.02f, -5.0f, 20.0f);
        pitch_to(the_des + 0.3f * (f.v_ind_kts - 75.0f));
        wings_level();
    };
    fly(40.0f, hold_speed);
    const double h0 = f.dob_y;
    float kias_lo = 1e9f, kias_hi = 0.0f;
    fly(30.0f, [&] {
        hold_speed();
        kias_lo = fminf(kias_lo, f.v_ind_kts), kias_hi = fmaxf(kias_hi, f.v_ind_kts);
    });
    const float fpm = (float)(f.dob_y - h0) / 30.0f * 60.0f * con.mtrstoft;
    printf("climb %.0f ft/min between %.0f and %.0f m at %.1f..%.1f kt, %.0f rpm, thrust %.0f N\n", fpm, h0, f.dob_y,
           kias_lo, kias_hi, f.POINT_tac_rad[0] * con.rsctorpm, f.POINT_thrust[0]);
    EXPECT_GT(kias_lo, 73.0f);
    EXPECT_LT(kias_hi, 77.0f);
    EXPECT_GT(fpm, 500.0f);
    EXPECT_LT(fpm, 1000.0f);
    EXPECT_NEAR(f.vvi_ind_fpm, fpm, 100.0f);   // the instrument agrees
}

// The autopilot on the aircraft trimmed at 2,000 m, hands off, with the aircraft's
// own tuning: the autopilot on, heading and altitude hold engaged with the present
// heading, height and speed, the autothrottle on the speed.
static void engage_autopilot()
{
    flt_struct& f = flt[0];
    veh_struct& v = veh[0];
    v.has_asi_set = v.has_hdg_set = v.has_alt_set = 1;   // the test sets the holds
    f.elev_trim = fltlim(mnw.YK_ptch, -v.min_trim_elev, v.max_trim_elev);
    mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f;
    nav.hdg_hold_mag = f.psi_ind_mag[0];
    nav.alt_hold_ft_dial = f.h_ind_ft;
    nav.asi_hold_kts_mac = f.v_ind_kts;
    nav.mode_fdir = 2;
    nav.mode_thro = 10;
    nav.mode_hdng = 11;
    nav.mode_alt_ = 15;
}

// Heading hold 60 deg to the right: it banks right, rolls out on the heading and
// keeps its height and speed meanwhile.
TEST_F(DefaultFlight, AutopilotHeadingHold)
{
    place_in_flight(2000.0, 51.0f, 3.0f);
    trim_level(2000.0, 51.0f);
    engage_autopilot();
    flt_struct& f = flt[0];
    const float psi0 = f.psi_ind_mag[0];
    nav.hdg_hold_mag = fltwrap(psi0 + 60.0f, 0.0f, 360.0f);
    float phi_min = 0.0f, phi_max = 0.0f, h_dev = 0.0f;
    fly(90.0f, [&] {
        phi_min = fminf(phi_min, f.phi), phi_max = fmaxf(phi_max, f.phi);
        h_dev = fmaxf(h_dev, fabsf(f.h_ind_ft - nav.alt_hold_ft_dial));
    });
    printf("heading %.1f to %.1f (want %.1f), bank %.1f..%.1f deg, height within %.0f ft, %.1f kt\n", psi0,
           f.psi_ind_mag[0], nav.hdg_hold_mag, phi_min, phi_max, h_dev, f.v_ind_kts);
    EXPECT_EQ(nav.mode_hdng, 11);
    EXPECT_NEAR(fltwrap(f.psi_ind_mag[0] - nav.hdg_hold_mag, -180.0f, 180.0f), 0.0f, 2.0f);
    EXPECT_NEAR(f.phi, 0.0f, 2.0f);
    EXPECT_GT(phi_max, 10.0f);    // it turned by banking right
    EXPECT_GT(phi_min, -3.0f);    // the short way
    EXPECT_LT(h_dev, 100.0f);
    EXPECT_NEAR(f.v_ind_kts, nav.asi_hold_kts_mac, 5.0f);
}

// Altitude hold engaged with the dial 500 ft up climbs at the 500 ft/min capture
// rate and levels on the dial with the pitch servo steady; vertical-speed hold then
// settles a 500 ft/min descent.
TEST_F(DefaultFlight, AutopilotAltitudeAndVerticalSpeedHold)
{
    place_in_flight(2000.0, 51.0f, 3.0f);
    trim_level(2000.0, 51.0f);
    engage_autopilot();
    flt_struct& f = flt[0];
    fly(10.0f);
    nav.mode_alt_ = 9;
    fly(0.02f);
    nav.alt_hold_ft_dial += 500.0f;
    nav.mode_alt_ = 15;
    float vvi_max = 0.0f;
    fly(100.0f, [&] { vvi_max = fmaxf(vvi_max, f.vvi_ind_fpm); });
    float servo_step = 0.0f, last = ott.AP_ptch;
    fly(20.0f, [&] {
        servo_step = fmaxf(servo_step, fabsf(ott.AP_ptch - last));
        last = ott.AP_ptch;
    });
    printf("altitude %.0f ft (dial %.0f), peak %.0f ft/min, now %.0f ft/min, %.1f kt, servo steps up to %.3f\n",
           f.h_ind_ft, nav.alt_hold_ft_dial, vvi_max, f.vvi_ind_fpm, f.v_ind_kts, servo_step);
    EXPECT_EQ(nav.mode_alt_, 15);
    EXPECT_NEAR(f.h_ind_ft, nav.alt_hold_ft_dial, 20.0f);
    EXPECT_GT(vvi_max, 350.0f);
    EXPECT_LT(vvi_max, 650.0f);
    EXPECT_NEAR(f.vvi_ind_fpm, 0.0f, 50.0f);
    EXPECT_LT(servo_step, 0.02f);   // a steady hold, no chatter of the elevator

    nav.mode_alt_ = 14;
    fly(0.02f);
    nav.vvi_hold_fpm = -500.0f;   // the entry took today's rate: set the wanted one
    fly(60.0f);
    printf("vertical speed %.0f ft/min (want -500), %.1f kt\n", f.vvi_ind_fpm, f.v_ind_kts);
    EXPECT_EQ(nav.mode_alt_, 14);
    EXPECT_NEAR(f.vvi_ind_fpm, -500.0f, 50.0f);
    EXPECT_NEAR(f.v_ind_kts, nav.asi_hold_kts_mac, 5.0f);
}

// Level change 1,000 ft up on full throttle: pitch holds the speed in the climb, the
// capture 150 ft short gives back altitude hold with the autothrottle, and the aircraft
// levels on the dial at the speed it left with.
TEST_F(DefaultFlight, AutopilotLevelChangeCapturesWithAutothrottle)
{
    place_in_flight(2000.0, 51.0f, 3.0f);
    trim_level(2000.0, 51.0f);
    engage_autopilot();
    flt_struct& f = flt[0];
    fly(10.0f);
    const float thro_trim = f.CONT_thro_ref[0];
    nav.alt_hold_ft_dial += 1000.0f;
    nav.mode_alt_ = 16;
    fly(0.02f);
    EXPECT_EQ(nav.mode_thro, 9);   // the speed is on the pitch now
    EXPECT_NEAR(f.CONT_thro_ref[0], thro_trim + 0.05f, 0.01f);
    const float kts_hold = nav.asi_hold_kts_mac;
    throttle(veh[0].throt_max_FWD);   // the pilot sets climb power
    float h_capture = -1.0f, vvi_max = 0.0f, kts_mid = 0.0f, the_mid = 0.0f;
    const float h_mid = nav.alt_hold_ft_dial - 500.0f;
    fly(300.0f, [&] {
        if (nav.mode_alt_ == 15 && h_capture < 0.0f) h_capture = f.h_ind_ft;
        if (kts_mid == 0.0f && f.h_ind_ft > h_mid) kts_mid = f.v_ind_kts, the_mid = f.the_ind[0];
        vvi_max = fmaxf(vvi_max, f.vvi_ind_fpm);
    });
    printf("level change: capture at %.0f ft (dial %.0f), climb up to %.0f ft/min, halfway %.1f kt at %.1f deg "
           "(hold %.1f); now %.0f ft, %.0f ft/min, %.1f kt, throttle %.3f (trim %.3f)\n", h_capture,
           nav.alt_hold_ft_dial, vvi_max, kts_mid, the_mid, kts_hold, f.h_ind_ft, f.vvi_ind_fpm, f.v_ind_kts,
           f.CONT_thro_ref[0], thro_trim);
    ASSERT_GT(h_capture, 0.0f) << "never captured";
    EXPECT_NEAR(nav.alt_hold_ft_dial - h_capture, 150.0f, 10.0f);
    EXPECT_GT(vvi_max, 300.0f);   // a real climb on the power, not a creep
    // The pitch follows the speed error alone, so the climb settles that many knots fast
    // that the error asks for the climb attitude.
    EXPECT_NEAR(kts_mid - kts_hold, the_mid / veh[0].ott_the_deg_per_kt, 1.5f);
    EXPECT_EQ(nav.mode_alt_, 15);
    EXPECT_EQ(nav.mode_thro, 10);
    EXPECT_NEAR(f.h_ind_ft, nav.alt_hold_ft_dial, 20.0f);
    EXPECT_NEAR(f.vvi_ind_fpm, 0.0f, 50.0f);
    EXPECT_NEAR(f.v_ind_kts, kts_hold, 5.0f);
    EXPECT_LT(f.CONT_thro_ref[0], veh[0].throt_max_FWD - 0.1f);   // power came back off
}

namespace {

using Ils = TR_ils_struct;

}  // namespace

// A localizer crossed at 30 deg, 2 km left of it with the threshold 20 km ahead:
// heading hold flies the intercept with the lateral navigation armed, the capture
// comes once, inside 2.25 dots, and the aircraft then tracks the centre line.
TEST_F(DefaultFlight, AutopilotLocalizerCaptureAndTrack)
{
    place_in_flight(2000.0, 51.0f, 3.0f);
    trim_level(2000.0, 51.0f);
    engage_autopilot();
    flt_struct& f = flt[0];
    Ils ils;
    ils.place(fltwrap(f.psi - 30.0f, 0.0f, 360.0f), 20000.0, 2000.0, 1500.0);
    ils.settle();
    ASSERT_GT(nav.hdef_dot[0], 2.25f);   // beyond the band to the right
    nav.mode_hnav = 18;
    float hdef_at_capture = 9.0f;
    int captures = 0, prev = nav.mode_hnav;
    double xt_max = 0.0;
    fly(300.0f, [&] {
        ils.receive();
        if (nav.mode_hnav == 19 && prev != 19) captures++, hdef_at_capture = nav.hdef_dot[0];
        prev = nav.mode_hnav;
        if (captures && ils.cross_track() > xt_max) xt_max = ils.cross_track();   // overshoot to the right
    });
    float hdef_max = 0.0f, trk_err = 0.0f;
    fly(60.0f, [&] {
        ils.receive();
        hdef_max = fmaxf(hdef_max, fabsf(nav.hdef_dot[0]));
        trk_err = fmaxf(trk_err, fabsf(fltwrap(f.psi - ils.course, -180.0f, 180.0f)));
    });
    printf("localizer: %d capture(s) at %.2f dots, overshoot %.0f m, then within %.2f dots, %.0f m off, heading "
           "within %.1f deg of %.1f, height %.0f ft (hold %.0f), %.1f kt\n", captures, hdef_at_capture, xt_max, hdef_max,
           ils.cross_track(), trk_err, ils.course, f.h_ind_ft, nav.alt_hold_ft_dial, f.v_ind_kts);
    EXPECT_EQ(captures, 1);
    EXPECT_LT(fabsf(hdef_at_capture), 2.25f);
    EXPECT_GT(fabsf(hdef_at_capture), 1.5f);   // caught at the edge of the band, not late
    EXPECT_EQ(nav.mode_hnav, 19);
    EXPECT_EQ(nav.mode_hdng, 9);
    EXPECT_LT(xt_max, 100.0);   // the turn onto the course barely crosses it
    EXPECT_LT(hdef_max, 0.25f);
    EXPECT_NEAR(ils.cross_track(), 0.0, 50.0);
    EXPECT_LT(trk_err, 3.0f);
    EXPECT_NEAR(f.h_ind_ft, nav.alt_hold_ft_dial, 100.0f);
}

// On the localizer below the glide slope in altitude hold, the glide slope armed: it
// captures as the path comes down to it, drops altitude hold, and descends on the
// beam at the path's rate with the autothrottle on the speed.
TEST_F(DefaultFlight, AutopilotGlideSlopeCaptureFromBelow)
{
    place_in_flight(2000.0, 51.0f, 3.0f);
    trim_level(2000.0, 51.0f);
    engage_autopilot();
    flt_struct& f = flt[0];
    Ils ils;
    // the threshold 5 km beyond where the path comes down to today's height
    ils.place(f.psi, f.dob_y / tan(3.0 * con.degtorad) + 5000.0, 0.0, 1500.0);
    ils.settle();
    ASSERT_LT(ils.above_path(), -100.0);
    nav.mode_hnav = 18;
    nav.mode_vnav = 20;
    double below_at_capture = 1e9;
    fly_until(300.0f, [&] {
        ils.receive();
        if (nav.mode_vnav == 21) below_at_capture = ils.above_path();
        return nav.mode_vnav == 21;
    });
    ASSERT_EQ(nav.mode_vnav, 21) << "no capture, " << ils.above_path() << " m above the path";
    EXPECT_EQ(nav.mode_alt_, 9);
    EXPECT_EQ(nav.mode_hnav, 19);
    fly(30.0f, [&] { ils.receive(); });   // onto the path
    double dev_max = 0.0;
    float vvi_lo = 0.0f, vvi_hi = -1e9f;
    fly(90.0f, [&] {
        ils.receive();
        dev_max = fmax(dev_max, fabs(ils.above_path()));
        vvi_lo = fminf(vvi_lo, f.vvi_ind_fpm), vvi_hi = fmaxf(vvi_hi, f.vvi_ind_fpm);
    });
    const float vvi_path = -f.V_msc * sinf(ils.slope * con.degtorad) * con.msctofpm;
    printf("glide slope: capture %.1f m above the path, then within %.1f m of it, %.2f dots, %.0f..%.0f ft/min "
           "(path %.0f), %.0f ft, %.1f kt (hold %.1f), %.0f m off the centre line\n", below_at_capture, dev_max,
           nav.vdef_dot[0], vvi_lo, vvi_hi, vvi_path, f.h_ind_ft, f.v_ind_kts, nav.asi_hold_kts_mac, ils.cross_track());
    EXPECT_NEAR(below_at_capture, 0.0, 10.0);
    EXPECT_EQ(nav.mode_vnav, 21);
    EXPECT_LT(dev_max, 15.0);
    EXPECT_LT(fabsf(nav.vdef_dot[0]), 0.25f);
    EXPECT_NEAR(f.vvi_ind_fpm, vvi_path, 100.0f);
    EXPECT_NEAR(f.v_ind_kts, nav.asi_hold_kts_mac, 5.0f);
    EXPECT_NEAR(ils.cross_track(), 0.0, 30.0);
}

// ---- the class's figures ----
// Flown as a test pilot flies them, at the maximum mass of 1,111 kg on the standard day.
// The figures are the published ones of the four-seat 160-hp high-wing trainer class
// the aircraft is sized after (the class's pilot's operating handbooks, Sections 2, 3
// and 5); each test holds its flight steady before it measures.

namespace {

struct ClassFlight : DefaultFlight {
    void SetUp() override
    {
        DefaultFlight::SetUp();
        char why[160] = "";
        ASSERT_TRUE(BENCH_set_mass(veh[0].m_max, why, (int)sizeof why)) << why;
        ASSERT_TRUE(BENCH_set_surface(BENCH_PAVED));
    }

    // standing on the paved start on its gear, the parking brake set, the throttle at r
    void on_the_brakes(float r)
    {
        FIX_rest_on_ground(veh[0].h_eqlbm);
        flt[0].parkbrake = 1.0f;
        throttle(r);
    }

    // The speed held on the elevator through the attitude, as a pilot does: the wanted
    // attitude creeps with the speed error, and the error adds a little of its own.
    float the_des = 0.0f;
    void hold_kias(float kias)
    {
        const flt_struct& f = flt[0];
        the_des = fltlim(the_des + 0.5f * (f.v_ind_kts - kias) * 0.02f, -25.0f, 25.0f);
        pitch_to(the_des + 0.3f * (f.v_ind_kts - kias));
        wings_level();
    }
    // flies at kias for settle seconds, then measures for seconds: the ground distance
    // per metre of height lost, or (climb) the rate in ft/min
    struct leg { float kias_lo, kias_hi, ratio, fpm, rpm, thrust, kw; };
    leg steady_leg(float kias, float settle, float seconds)
    {
        const flt_struct& f = flt[0];
        the_des = f.the;
        fly(settle, [&] { hold_kias(kias); });
        const double x0 = f.dob_x, z0 = f.dob_z, h0 = f.dob_y;
        leg l = {1e9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        fly(seconds, [&] {
            hold_kias(kias);
            l.kias_lo = fminf(l.kias_lo, f.v_ind_kts), l.kias_hi = fmaxf(l.kias_hi, f.v_ind_kts);
        });
        const double dist = hypot(f.dob_x - x0, f.dob_z - z0), dh = f.dob_y - h0;
        l.ratio = dh < 0.0 ? (float)(dist / -dh) : 0.0f;
        l.fpm = (float)dh / seconds * 60.0f * con.mtrstoft;
        l.rpm = f.POINT_tac_rad[0] * con.rsctorpm;
        l.thrust = f.POINT_thrust[0];
        l.kw = f.ENGN_power[0] / 1000.0f;
        return l;
    }

    // Steady legs from lo to hi KIAS in 5 kt steps at height h and throttle r, each held
    // within 2 kt: the speed where score (of the leg) is largest, and that score.
    struct best { float score, kias; };
    best sweep(float lo, float hi, double h, float r, float pitch, float settle,
               const std::function<float(const leg&)>& score)
    {
        best b = {-1e9f, 0.0f};
        for (float kias = lo; kias <= hi; kias += 5.0f) {
            place_in_flight(h, kias * con.ktstomsc, pitch);
            throttle(r);
            const leg l = steady_leg(kias, settle, 30.0f);
            printf("at %.0f KIAS (%.1f..%.1f): glide %.2f, %.0f ft/min, %.0f rpm, %.0f N, %.1f kW\n", kias, l.kias_lo,
                   l.kias_hi, l.ratio, l.fpm, l.rpm, l.thrust, l.kw);
            EXPECT_NEAR(l.kias_lo, kias, 2.0f);
            EXPECT_NEAR(l.kias_hi, kias, 2.0f);
            if (score(l) > b.score) b = {score(l), kias};
        }
        return b;
    }

    // The stall as the certification flights enter it: power off, wings level, the speed
    // brought back 1 kt/s from 1.3 times the expected stall speed until the wing breaks
    // (its lift coefficient peaks and falls away) or the yoke is full aft.
    struct stall { float kias, yoke_at_break, cl_max; bool broke; };
    stall stall_entry(float flaps, float v_start)
    {
        flt_struct& f = flt[0];
        place_in_flight(1500.0, v_start * con.ktstomsc, 2.0f);
        throttle(0.0f);
        f.flap_rqst = flaps;
        the_des = 2.0f;
        fly(30.0f, [&] { hold_kias(v_start); });   // the flaps out and the glide steady
        stall s = {1e9f, 1.0f, 0.0f, false};
        float target = v_start;
        fly_until(60.0f, [&] {
            target -= 0.02f;
            hold_kias(target);
            s.kias = fminf(s.kias, f.v_ind_kts);
            const float cl = f.cl_overall;
            if (cl > s.cl_max) s.cl_max = cl, s.yoke_at_break = mnw.YK_ptch;
            s.broke = s.cl_max > 0.5f && cl < 0.9f * s.cl_max;
            return s.broke || target < 20.0f;
        });
        printf("stall, flaps %.2f: %.1f KIAS, CL max %.2f with the yoke at %.2f, %s\n", flaps, s.kias, s.cl_max,
               s.yoke_at_break, s.broke ? "the wing broke" : "the wing never broke");
        return s;
    }
};

}  // namespace

// Best glide, power off at 1,000 m: the class glides about 9 to 1 at 65-68 KIAS
// (handbook Section 3, maximum glide); the model's forms give it a little flatter and
// faster (10.4 at 80 KIAS: its idling propeller drags less than the class's, its faired
// gear far less), accepted as the aircraft's own. Flown at 55 to 85 KIAS in 5 kt steps:
// the best ratio within 9 and 11, at 65 to 85 KIAS.
TEST_F(ClassFlight, BestGlide)
{
    const best b = sweep(55.0f, 85.0f, 1000.0, 0.0f, 0.0f, 40.0f, [](const leg& l) { return l.ratio; });
    printf("best glide %.2f at %.0f KIAS\n", b.score, b.kias);
    EXPECT_GE(b.score, 9.0f);
    EXPECT_LE(b.score, 11.0f);
    EXPECT_GE(b.kias, 65.0f);
    EXPECT_LE(b.kias, 85.0f);
}

// Full throttle level at 100 m: the class does about 125 KTAS at sea level with its
// fixed-pitch propeller at or below the 2,700 rpm redline (handbook Sections 2 and 5).
// Within 118 and 130 KTAS, the engine at or below its redline, the speed settled.
TEST_F(ClassFlight, FullThrottleLevelAtSeaLevel)
{
    const flt_struct& f = flt[0];
    place_in_flight(100.0, 60.0f, 1.0f);
    throttle(1.0f);
    auto hold_height = [&] {
        pitch_to(fltlim(0.03f * (float)(100.0 - f.dob_y) - 0.5f * f.vy, -6.0f, 6.0f) + f.alpha);
        wings_level();
    };
    fly(150.0f, hold_height);
    const float tas0 = f.AV_msc;
    float rpm_hi = 0.0f;
    fly(20.0f, [&] {
        hold_height();
        rpm_hi = fmaxf(rpm_hi, f.POINT_tac_rad[0] * con.rsctorpm);
    });
    const float ktas = f.AV_msc * con.msctokts;
    printf("full throttle level: %.1f KTAS (%.1f KIAS), %.0f rpm (up to %.0f), %.0f m\n", ktas, f.v_ind_kts,
           f.POINT_tac_rad[0] * con.rsctorpm, rpm_hi, f.dob_y);
    EXPECT_NEAR(f.dob_y, 100.0, 10.0);
    EXPECT_NEAR(f.AV_msc, tas0, 0.3f);   // settled
    EXPECT_GE(ktas, 118.0f);
    EXPECT_LE(ktas, 130.0f);
    EXPECT_LE(rpm_hi, 2700.0f);
}

// Stalls, power off, at 1,111 kg: 48 KCAS clean and 40 to 42 KCAS with the full 40 deg
// flap (handbook Section 5, stall speeds, most forward centre of gravity): clean within
// 44 and 52, at the reference centre of gravity and at the forward limit, full flap
// within 38 and 45, and each time the wing breaks with aft yoke to spare.
TEST_F(ClassFlight, StallsCleanAndWithFullFlap)
{
    const stall clean = stall_entry(0.0f, 62.0f);
    EXPECT_TRUE(clean.broke);
    EXPECT_LT(clean.yoke_at_break, 0.95f);
    EXPECT_GE(clean.kias, 44.0f);
    EXPECT_LE(clean.kias, 52.0f);
    flt[0].cgz_ref_to_default = veh[0].cgZ_fwd;   // the load keeps the limits relative to the reference
    const stall forward = stall_entry(0.0f, 62.0f);
    flt[0].cgz_ref_to_default = 0.0f;
    EXPECT_TRUE(forward.broke);
    EXPECT_LT(forward.yoke_at_break, 0.95f);
    EXPECT_GE(forward.kias, 44.0f);
    EXPECT_LE(forward.kias, 52.0f);
    const stall flaps = stall_entry(1.0f, 55.0f);
    EXPECT_EQ(veh[0].flap_dn[veh[0].flap_detents], 40.0f);
    EXPECT_TRUE(flaps.broke);
    EXPECT_LT(flaps.yoke_at_break, 0.95f);
    EXPECT_GE(flaps.kias, 38.0f);
    EXPECT_LE(flaps.kias, 45.0f);
}

// A held stall rolled off: every full-aft stall banked past 90 deg within seconds, clean
// and with flaps, the outer wing stalling with the root and its section falling away.
// Entered at 1 kt/s with the wings held level, then the yoke full aft, the ailerons
// neutral and the ball kept centred on the pedals for 10 s: the class stalls root first
// and drops a wing a little at most, so the bank stays within 30 deg.
TEST_F(ClassFlight, HeldStallStaysNearWingsLevel)
{
    struct row { float flaps, v_start; };
    for (const row r : {row{0.0f, 62.0f}, row{1.0f, 55.0f}}) {
        const flt_struct& f = flt[0];
        const stall s = stall_entry(r.flaps, r.v_start);
        EXPECT_TRUE(s.broke) << "flaps " << r.flaps;
        float bank = 0.0f, alpha_hi = 0.0f, ped_int = 0.0f;
        fly(10.0f, [&] {
            mnw.YK_ptch = 1.0f;
            mnw.YK_roll = 0.0f;
            // the pedals gently on the ball: a firmer loop rocks the aircraft into a bank itself
            ped_int = fltlim(ped_int + 0.15f * f.slip_ind_deg * 0.02f, -1.0f, 1.0f);
            mnw.YK_hdng = -fltlim(ped_int + 0.1f * f.slip_ind_deg, -1.0f, 1.0f);
            bank = fmaxf(bank, fabsf(f.phi));
            alpha_hi = fmaxf(alpha_hi, f.alpha);
        });
        printf("held stall, flaps %.2f: bank up to %.1f deg, alpha up to %.1f deg, ball %.2f\n", r.flaps, bank, alpha_hi,
               f.slip_ind_deg);
        EXPECT_LT(bank, 30.0f) << "flaps " << r.flaps;
        mnw.YK_hdng = 0.0f;
    }
}

// The take-off at 1,111 kg from the paved start as the handbook flies it for its
// distances (Section 5, short-field take-off): flaps 10 deg, full throttle against the
// brakes, brakes off, the nose raised at the lift-off speed of 51 KIAS onto 10 deg.
// The class's ground roll is about 290 m at sea level at its maximum mass; within 240
// and 360 m.
TEST_F(ClassFlight, TakeOffGroundRollAtMaximumMass)
{
    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    on_the_brakes(0.0f);
    f.flap_rqst = 0.25f;
    fly(6.0f);
    throttle(1.0f);
    fly(4.0f);   // the engine up to full static power on the brakes
    f.parkbrake = 0.0f;
    const double z0 = f.dob_z;
    const float psi0 = f.psi;
    bool rotating = false;
    double roll_m = -1.0;
    fly_until(60.0f, [&] {
        keep_straight(psi0);
        if (!rotating && f.v_ind_kts >= 51.0f) rotating = true;
        if (rotating) pitch_to(10.0f);
        if (rotating && !f.onground_any) roll_m = z0 - f.dob_z;
        return roll_m >= 0.0;
    });
    printf("ground roll at %.0f kg: %.0f m, lift-off at %.1f KIAS, flaps %.0f deg\n", f.m_total, roll_m,
           f.v_ind_kts, f.flap_rat * v.flap_dn[v.flap_detents]);
    EXPECT_NEAR(f.m_total, v.m_max, 1.0f);
    EXPECT_GE(roll_m, 240.0);
    EXPECT_LE(roll_m, 360.0);
}

// Best rate of climb at full throttle near sea level: the class climbs 730 ft/min at
// 74 KIAS (handbook Section 5, maximum rate of climb); the model's forms give some 630
// ft/min at 75-80 KIAS (its slipstream drags on the fuselage and cowling, its fixed-pitch
// propeller bound by the class's static and level rpm), accepted as the aircraft's own.
// Flown at 1,111 kg at 65 to 90 KIAS in 5 kt steps: the best within 600 and 850 ft/min,
// at 70 to 80 KIAS.
TEST_F(ClassFlight, BestRateOfClimb)
{
    const best b = sweep(65.0f, 90.0f, 50.0, 1.0f, 5.0f, 30.0f, [](const leg& l) { return l.fpm; });
    printf("best climb %.0f ft/min at %.0f KIAS\n", b.score, b.kias);
    EXPECT_GE(b.score, 600.0f);
    EXPECT_LE(b.score, 850.0f);
    EXPECT_GE(b.kias, 70.0f);
    EXPECT_LE(b.kias, 80.0f);
}

// The run-up against the parking brake on the paved start: the class's brakes hold it at
// full static power, where its fixed-pitch propeller turns about 2,300 rpm (handbook
// Section 2, static rpm range). It moves under 5 cm ahead in 30 s at full throttle, keeps
// its heading within 0.5 deg and turns 2,200 to 2,400 rpm. (Sideways, every tyre's side
// friction grows with its slip speed, so the slipstream's push on the fin drifts it some
// 10 cm.)
TEST_F(ClassFlight, ParkingBrakeHoldsAtFullThrottle)
{
    flt_struct& f = flt[0];
    on_the_brakes(0.0f);
    fly(3.0f);
    throttle(1.0f);
    fly(5.0f);   // the engine up to speed
    const double x0 = f.dob_x, z0 = f.dob_z;
    const float psi0 = f.psi;
    fly(30.0f);
    const double s = sin(psi0 * con.degtorad), c = cos(psi0 * con.degtorad);
    const double ahead = (f.dob_x - x0) * s - (f.dob_z - z0) * c, aside = (f.dob_x - x0) * c + (f.dob_z - z0) * s;
    const float rpm = f.POINT_tac_rad[0] * con.rsctorpm;
    printf("parking brake at full throttle: %.4f m ahead, %.4f m aside, turned %.3f deg in 30 s, %.0f rpm static, "
           "%.0f N\n", ahead, aside, fltwrap(f.psi - psi0, -180.0f, 180.0f), rpm, f.POINT_thrust[0]);
    EXPECT_LT(fabs(ahead), 0.05);
    EXPECT_LT(fabsf(fltwrap(f.psi - psi0, -180.0f, 180.0f)), 0.5f);
    EXPECT_GE(rpm, 2200.0f);
    EXPECT_LE(rpm, 2400.0f);
}

// Closed throttle on the ground, rich mixture, both magnetos: the carburetted engine
// idles for a minute, within 720 and 800 rpm, rather than dying away: a little above the
// class's 600 to 700 (handbook Section 4), so that the oil pressure, which grows with the
// engine's speed, stays over the OIL PRESS lamp's threshold (720 rpm at this redline).
TEST_F(ClassFlight, IdlesAtClosedThrottle)
{
    flt_struct& f = flt[0];
    on_the_brakes(0.0f);
    fly(5.0f);
    float lo = 1e9f, hi = 0.0f;
    fly(60.0f, [&] {
        const float rpm = f.POINT_tac_rad[0] * con.rsctorpm;
        lo = fminf(lo, rpm), hi = fmaxf(hi, rpm);
    });
    printf("closed throttle for 60 s: %.0f..%.0f rpm\n", lo, hi);
    EXPECT_GE(lo, 720.0f);
    EXPECT_LE(hi, 800.0f);
    EXPECT_EQ(f.ENGN_burning_fuel[0], 1);
}

// ---- the trainer's first flight, as its pilot flies it ----

// Level cruise at 2,400 rpm, trimmed, then a minute with the hands off the yoke: the
// rigged trainer flies straight, its wings level and the ball centred.
TEST_F(DefaultFlight, CruisesStraightHandsOff)
{
    TR_set_air({});
    const TR_cruise_struct c = TR_cruise_hands_off();
    printf("cruise at %.0f rpm, %.0f KIAS, hands off for a minute: bank up to %.1f deg, sideslip up to %.1f deg, heading "
           "drift %+.1f deg\n", c.rpm, c.kias, c.bank_max, c.beta_max, c.heading_drift);
    EXPECT_NEAR(c.rpm, 2400.0f, 30.0f);
    EXPECT_LT(c.bank_max, 1.0f);
    EXPECT_LT(c.beta_max, 1.0f);
    EXPECT_LT(fabsf(c.heading_drift), 5.0f);
}

// A coupled approach from a 30 deg intercept, the localizer and the glide slope armed,
// in crosswinds of 6 and 15 kt from either side: from 2 minutes after the capture down
// to 200 ft the needles stay within 0.1 dot on the localizer and 0.2 on the glide slope.
TEST_F(DefaultFlight, CoupledApproachHoldsTheBeamsInACrosswind)
{
    for (const float crosswind : {6.0f, -6.0f, 15.0f, -15.0f}) {
        load_plane(0);
        BENCH_flight_start();
        TR_set_air({});
        const TR_approach_struct a = TR_coupled_approach(crosswind);
        printf("%+.0f kt crosswind: the localizer within %.2f dots, the glide slope within %.2f\n", crosswind, a.loc_max,
               a.gs_max);
        EXPECT_TRUE(a.captured && a.reached_200) << crosswind;
        EXPECT_LT(a.loc_max, 0.1f) << crosswind;
        EXPECT_LT(a.gs_max, 0.2f) << crosswind;
    }
}

// The take-off roll from the brakes at full throttle, trimmed for take-off, the pilot on
// the pedals holding the centre line to rotation at 55 KIAS, in still air and in the
// default day's light wind off the left: a trainer of the class needs a little right
// pedal, at most 30 % of its travel on the whole roll, and no left. The default day flies
// second, as the bench flies it: each roll starts from idle on the brakes whatever flew
// before (left at full throttle, the run-up on the brakes swung the nose off them and
// took 32 %). The yoke let go, the nose wheel carries its load to rotation and steers there.
TEST_F(DefaultFlight, TakeOffRollNeedsALittleRightPedal)
{
    struct row { const char* day; TR_air_struct air; };
    for (const row d : {row{"still air", {}}, row{"the default day", {-3.0f, -30.0f, 6.0f}}}) {
        load_plane(0);
        BENCH_flight_start();
        FIX_rest_on_ground(veh[0].h_eqlbm);
        TR_set_air(d.air);
        const TR_roll_struct r = TR_take_off_roll();
        printf("%s: pedal up to %+.0f %%, %+.0f %% at rotation; heading within %.1f deg, centre line within %.1f m; nose "
               "tyre %.0f N at rotation\n", d.day, 100.0f * r.pedal_peak, 100.0f * r.pedal_rot, r.heading_dev, r.x_dev,
               r.at_rot.nose_load);
        EXPECT_GE(r.pedal_rot, 0.0f) << d.day;
        EXPECT_LE(r.pedal_rot, 0.3f) << d.day;
        EXPECT_GE(r.pedal_peak, 0.0f) << d.day;
        EXPECT_LE(r.pedal_peak, 0.3f) << d.day;
        EXPECT_LT(r.heading_dev, 2.0f) << d.day;
        EXPECT_LT(r.x_dev, 2.0f) << d.day;
        EXPECT_EQ(r.kias_nose_off, 0.0f) << d.day;
        EXPECT_GT(r.at_rot.nose_load, 0.0f) << d.day;
    }
}

// Carburettor ice on a day of 12 C: the full-throttle climb at 72 KIAS turns above the
// green arc's bottom (2,100 rpm) with margin and builds none; ten minutes of cruise at
// 2,400 rpm build none; five minutes of idle descent do; half a minute of heat clears it.
TEST_F(DefaultFlight, CarburettorIcesOnlyAtLowPower)
{
    TR_set_air({-3.0f, 0.0f, 0.0f});
    const TR_climb_struct c = TR_full_throttle_climb(3000.0 * con.fttomtrs, 72.0f, 40.0f, 30.0f);
    load_plane(0);
    BENCH_flight_start();
    const TR_ice_struct ice = TR_carb_ice();
    printf("climb %.0f rpm, ice %.3f; cruise ice %.3f, idle descent %.3f (down to %.0f rpm), heated %.3f\n", c.rpm, c.ice,
           ice.cruise, ice.descent, ice.rpm_descent, ice.heated);
    EXPECT_GE(c.rpm, 2250.0f);
    EXPECT_EQ(c.ice, 0.0f);
    EXPECT_EQ(ice.cruise, 0.0f);
    EXPECT_GT(ice.descent, 0.1f);
    EXPECT_LT(ice.heated, 0.01f);
}

// ---- what a new pilot may do to it ----

// Full crosswinds of 20 kt from either side on the roll, past the class's demonstrated
// 15 kt: the pilot runs out of pedal near rotation, yet the aircraft stays on the
// runway's centre, within 5 m of the line and 10 deg of its heading.
TEST_F(DefaultFlight, TakeOffRollInATwentyKnotCrosswindStaysOnTheRunway)
{
    for (const float from : {-90.0f, 90.0f}) {
        load_plane(0);
        BENCH_flight_start();
        FIX_rest_on_ground(veh[0].h_eqlbm);
        TR_set_air({0.0f, from, 20.0f});
        const TR_roll_struct r = TR_take_off_roll();
        printf("20 kt from %+.0f deg: pedal up to %+.0f %%; heading within %.1f deg, centre line within %.1f m\n", from,
               100.0f * r.pedal_peak, r.heading_dev, r.x_dev);
        EXPECT_LT(r.heading_dev, 10.0f) << from;
        EXPECT_LT(r.x_dev, 5.0f) << from;
        EXPECT_GT(flt[0].v_ind_kts, 54.0f) << from;   // it reached rotation
    }
}

// Carburettor heat switched on and off every frame through five minutes of idle descent
// at 70 KIAS: the ice stays a ratio and builds no more than with the heat left off (which,
// unheld, stops the engine), and the engine's speed stays a number.
TEST_F(DefaultFlight, CarburettorHeatToggledEveryFrame)
{
    TR_set_air({-3.0f, 0.0f, 0.0f});
    flt_struct& f = flt[0];
    float ice_off = 0.0f;
    for (const bool toggle : {false, true}) {
        load_plane(0);
        BENCH_flight_start();
        TR_place_in_flight(6000.0 * con.fttomtrs, 70.0f);
        for (float& r : f.CONT_thro_ref) r = 0.0f;
        float lo = 1.0f, hi = 0.0f;
        for (int n = 0; n < 300 * 50; n++) {
            if (toggle)
                for (float& c : f.CONT_heat) c = c > 0.5f ? 0.0f : 1.0f;
            TR_hold_kias(70.0f);
            TR_frame();
            lo = fminf(lo, f.ENGN_crbice[0]), hi = fmaxf(hi, f.ENGN_crbice[0]);
        }
        printf("heat %s: ice %.3f (%.3f..%.3f), %.0f rpm, %.0f KIAS at %.0f ft\n", toggle ? "toggled" : "off",
               f.ENGN_crbice[0], lo, hi, f.POINT_tac_rad[0] * con.rsctorpm, f.v_ind_kts, f.h_ind_ft);
        ASSERT_FALSE(f.onground_any) << "the descent reached the ground";
        EXPECT_GE(lo, 0.0f);
        EXPECT_LE(hi, 1.0f);
        EXPECT_TRUE(std::isfinite(f.POINT_tac_rad[0]) && f.POINT_tac_rad[0] >= 0.0f);
        if (toggle) EXPECT_LE(f.ENGN_crbice[0], ice_off);
        else ice_off = f.ENGN_crbice[0];
        for (float& c : f.CONT_heat) c = 0.0f;
    }
    EXPECT_GT(ice_off, 0.1f);   // the descent does ice
}

// The autopilot's heading and altitude holds engaged upside down at cruise, and at 10 kt
// falling: within a minute it rolls the wings level, flies at a flying speed again and
// has not lost a thousand feet.
TEST_F(DefaultFlight, AutopilotEngagedInvertedOrAtTenKnots)
{
    struct row { float bank, kias; };
    for (const row r : {row{180.0f, 100.0f}, row{-179.0f, 100.0f}, row{0.0f, 10.0f}}) {
        load_plane(0);
        BENCH_flight_start();
        TR_set_air({});
        flt_struct& f = flt[0];
        veh_struct& v = veh[0];
        TR_place_in_flight(5000.0 * con.fttomtrs, r.kias);
        f.phi = r.bank;
        init_quaternion(f.psi, f.the, f.phi, f.q);
        for (float& t : f.CONT_thro_ref) t = 0.6f;
        v.has_hdg_set = v.has_alt_set = 1;
        nav.hdg_hold_mag = f.psi_ind_mag[0];
        nav.alt_hold_ft_dial = f.h_ind_ft;
        nav.mode_fdir = 2;
        nav.mode_hdng = 11;
        nav.mode_alt_ = 15;
        for (int n = 0; n < 60 * 50; n++) TR_frame();
        printf("engaged at %.0f deg bank, %.0f KIAS: after a minute bank %+.1f deg, %.0f KIAS, %.0f ft\n", r.bank, r.kias,
               f.phi, f.v_ind_kts, f.h_ind_ft);
        EXPECT_LT(fabsf(f.phi), 10.0f) << r.bank << " " << r.kias;
        EXPECT_GT(f.v_ind_kts, 40.0f) << r.bank << " " << r.kias;
        EXPECT_GT(f.h_ind_ft, nav.alt_hold_ft_dial - 1000.0f) << r.bank << " " << r.kias;
        nav.mode_fdir = 0;
        nav.mode_hdng = nav.mode_alt_ = 9;
    }
}

// The held stall as the class's test flies it, from a trimmed glide at 1.3 times the stall
// speed: the yoke back steadily to full aft, held 10 s with the ailerons neutral and the
// ball kept centred. The wing rocks and the nose drops; the bank stays within 20 deg. The
// slow clean pulls start the hold with a few degrees of bank, which the turn of the
// centred ball feeds: they banked 30 to 60 deg while the outer wing damped the roll little.
TEST_F(DefaultFlight, AHeldStallMushesNearWingsLevel)
{
    struct row { float pull, flaps; };
    for (const row r : {row{3, 0}, row{6, 0}, row{12, 0}, row{20, 0}, row{3, 1}, row{6, 1}, row{12, 1}, row{20, 1}}) {
        load_plane(0);
        BENCH_flight_start();
        TR_set_air({});
        const TR_stall_struct s = TR_held_stall(r.pull, r.flaps);
        printf("held stall, flaps %.0f, pull %.0f s: bank up to %.1f deg, %.0f KIAS, alpha up to %.1f deg\n", r.flaps,
               r.pull, s.bank_max, s.kias_min, s.alpha_max);
        EXPECT_LT(s.bank_max, 20.0f) << "flaps " << r.flaps << ", pull " << r.pull << " s";
        EXPECT_GT(s.alpha_max, 15.0f) << "it stalled";
    }
}
