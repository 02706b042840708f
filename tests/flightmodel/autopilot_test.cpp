// The autopilot stage: mode entry and the holds it takes, captures, the knots/Mach
// switch, the bank limit, heading hold through north, the vertical laws, power and
// engagement, outside overrides, the autothrottle and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include "flightmodel/autopilot.h"
#include "flightmodel/fm_services.h"
#include "shell/HL_TYPES.h"
#include "sim/flight_start.h"
#include "tests/flightmodel/ap_fixture.h"
#include "tests/flightmodel/fm_fixture.h"

// Engaging a mode takes its hold from the instruments of the attitude gyro source
// (unless the aircraft has its own selector) and knocks out what it competes with.
TEST(Autopilot, ModeEntryTakesTheHolds)
{
    struct Case {
        const char* what;
        int* reg;
        int code;
        int knob;               // 1: the aircraft has its own selector for this hold
    };
    AP_setup();
    const Case cases[] = {
        {"heading hold", &nav.mode_hdng, 11, 0}, {"heading hold with knob", &nav.mode_hdng, 11, 1},
        {"speed by pitch", &nav.mode_alt_, 13, 0}, {"speed by pitch with knob", &nav.mode_alt_, 13, 1},
        {"vertical speed", &nav.mode_alt_, 14, 0}, {"altitude", &nav.mode_alt_, 15, 0},
        {"altitude with knob", &nav.mode_alt_, 15, 1}, {"level change", &nav.mode_alt_, 16, 1},
        {"pitch hold", &nav.mode_alt_, 17, 0}, {"autothrottle", &nav.mode_thro, 10, 0},
    };
    for (const Case& c : cases) {
        AP_setup();
        FM_traps_on();
        veh_struct& v = veh[0];
        v.has_asi_set = v.has_hdg_set = v.has_alt_set = c.knob;
        flt_struct& f = flt[0];
        nav.otto_ah_vac_ele = 1;
        f.psi_ind_mag[0] = 10.0f;
        f.psi_ind_mag[1] = 20.0f;
        f.the_ind[0] = 1.0f;
        f.the_ind[1] = 4.0f;
        f.vvi_ind_fpm = -300.0f;
        nav.asi_hold_kts_mac = nav.hdg_hold_mag = nav.syn_hold_deg = nav.vvi_hold_fpm = -1.0f;
        nav.alt_hold_ft_use = -1.0f;
        nav.alt_hold_ft_dial = 12000.0f;
        nav.mode_hnav = 19;
        nav.mode_vnav = 21;
        update_autopilot(0);            // settles the previous modes
        nav.mode_hnav = 19;
        nav.mode_vnav = 21;
        *c.reg = c.code;
        update_autopilot(0);
        const bool lat = c.reg == &nav.mode_hdng, alt = c.reg == &nav.mode_alt_;
        const bool takes_speed = (c.code == 13 && !c.knob) || c.code == 16 || (c.code == 10 && !c.knob);
        EXPECT_EQ(nav.asi_hold_kts_mac, takes_speed ? 120.0f : -1.0f) << c.what;
        EXPECT_EQ(nav.hdg_hold_mag, lat && !c.knob ? 20.0f : -1.0f) << c.what;
        EXPECT_EQ(nav.syn_hold_deg, c.code == 17 ? 4.0f : -1.0f) << c.what;
        const float vvi = c.code == 14 ? -300.0f : c.code == 15 ? 500.0f : -1.0f;   // the capture rate: at least 500
        EXPECT_EQ(nav.vvi_hold_fpm, vvi) << c.what;
        const float alt_use = c.code == 15 ? (c.knob ? 12000.0f : 9843.0f) : c.code == 16 ? 12000.0f : -1.0f;
        EXPECT_EQ(nav.alt_hold_ft_use, alt_use) << c.what;
        EXPECT_EQ(nav.mode_hnav, lat ? 9 : 19) << c.what;     // a captured localizer goes with heading hold
        EXPECT_EQ(nav.mode_vnav, alt ? 9 : 21) << c.what;     // a captured glide slope with any vertical mode
    }

    // Armed captures survive; speed by pitch and by throttle exclude each other.
    AP_setup();
    nav.mode_hnav = 18;
    nav.mode_vnav = 20;
    nav.hdef_dot[0] = nav.vdef_dot[0] = 3.0f;   // far off: no capture
    update_autopilot(0);
    nav.mode_hdng = 11;
    nav.mode_alt_ = 13;
    update_autopilot(0);
    EXPECT_EQ(nav.mode_hnav, 18);
    EXPECT_EQ(nav.mode_vnav, 20);
    nav.mode_thro = 10;
    update_autopilot(0);
    EXPECT_EQ(nav.mode_alt_, 9);       // the throttle took the speed over
    EXPECT_EQ(nav.mode_thro, 10);
    nav.mode_alt_ = 16;
    update_autopilot(0);
    EXPECT_EQ(nav.mode_thro, 9);       // and pitch took it back
    EXPECT_EQ(nav.mode_alt_, 16);

    // In Mach the speed hold is the Mach number.
    AP_setup();
    veh[0].has_knots_mach = 1;
    nav.km_is_mach = 1;
    flt[0].Mach = 0.62f;
    update_autopilot(0);
    nav.mode_alt_ = 16;
    update_autopilot(0);
    EXPECT_EQ(nav.asi_hold_kts_mac, 0.62f);
}

// Altitude hold to level change 2,000 ft up: the throttles open 0.05 at once and the
// autothrottle drops out; within 150 ft the capture puts back altitude hold with the
// autothrottle, and the next call takes the altitude-hold entry and closes 0.05.
TEST(Autopilot, LevelChangeStepAndTheCapture)
{
    AP_setup();
    FM_traps_on();
    veh[0].num_engines = 2;
    set.inverter[1] = 1;
    flt_struct& f = flt[0];
    f.CONT_thro_ref[0] = f.CONT_thro_ref[1] = 0.6f;
    nav.mode_alt_ = 15;
    nav.mode_thro = 10;
    nav.asi_hold_kts_mac = 120.0f;
    nav.alt_hold_ft_dial = 11843.0f;
    update_autopilot(0);
    const float before = f.CONT_thro_ref[0];
    nav.mode_alt_ = 16;
    update_autopilot(0);
    EXPECT_NEAR(f.CONT_thro_ref[0], before + 0.05f, 1e-6);
    EXPECT_NEAR(f.CONT_thro_ref[1], before + 0.05f, 1e-6);
    EXPECT_EQ(nav.mode_thro, 9);
    EXPECT_EQ(nav.alt_hold_ft_use, 11843.0f);
    EXPECT_EQ(nav.mode_alt_, 16);

    f.h_ind_ft = 11700.0f;              // inside 150 ft
    const float step = 0.04f * 0.02f + 1e-6f;
    float mid = f.CONT_thro_ref[0];
    update_autopilot(0);
    EXPECT_EQ(nav.mode_alt_, 15);
    EXPECT_EQ(nav.mode_thro, 10);
    EXPECT_NEAR(f.CONT_thro_ref[0], mid, step);  // only the autothrottle: the entry is seen in the next call
    EXPECT_EQ(nav.alt_hold_ft_use, 11843.0f);

    mid = f.CONT_thro_ref[0];
    update_autopilot(0);
    // The altitude-hold entry took the present altitude (no selector), so the sign is +1;
    // the autothrottle then moves at most one step of 0.04/s.
    EXPECT_EQ(nav.alt_hold_ft_use, 11700.0f);
    EXPECT_NEAR(f.CONT_thro_ref[0], mid - 0.05f, step);
    EXPECT_EQ(f.CONT_thro_ref[1], f.CONT_thro_ref[0]);
    EXPECT_EQ(nav.vvi_hold_fpm, 500.0f);
}

// Captures: the localizer within 2.25 dots (at once on the GPS), the glide slope within
// 0.05 dots, each taking over from its mode group; outside mode control stops them.
TEST(Autopilot, CapturesOnTheScriptedBeam)
{
    struct Case { const char* what; int hsi; float hdef, vdef; int outside; int hnav, hdng, vnav, alt; };
    const Case cases[] = {
        {"far off", 0, 2.3f, 0.06f, 0, 18, 11, 20, 14},
        {"localizer inside 2.25", 0, -2.2f, 0.06f, 0, 19, 9, 20, 14},
        {"NAV 2 source", 1, 2.2f, 0.04f, 0, 19, 9, 21, 9},
        {"GPS captures at once", 2, 5.0f, 0.04f, 0, 19, 9, 21, 9},
        {"modes from outside", 2, 0.0f, 0.0f, 1, 18, 11, 20, 14},
        {"bad source reads NAV 1", 7, 0.0f, 0.0f, 0, 19, 9, 21, 9},
    };
    for (const Case& c : cases) {
        AP_setup();
        FM_traps_on();
        nav.HSIsel = c.hsi;
        net.getting_auto_mode = c.outside;
        const int w = c.hsi == 2 ? 4 : c.hsi == 1 ? 1 : 0;
        for (int r = 0; r < 6; r++) nav.hdef_dot[r] = nav.vdef_dot[r] = 9.0f;
        nav.hdef_dot[w] = c.hdef;
        nav.vdef_dot[w] = c.vdef;
        nav.mode_hnav = 18;
        nav.mode_vnav = 20;
        nav.mode_hdng = 11;
        nav.mode_alt_ = 14;
        update_autopilot(0);
        EXPECT_EQ(nav.mode_hnav, c.hnav) << c.what;
        EXPECT_EQ(nav.mode_hdng, c.hdng) << c.what;
        EXPECT_EQ(nav.mode_vnav, c.vnav) << c.what;
        EXPECT_EQ(nav.mode_alt_, c.alt) << c.what;
    }
}

// Captured, the localizer steers for the course plus a correction of 4 degrees per dot
// (with its lead), and the back course flips both; the glide slope asks for a descent
// of V sin(slope + deviation).
TEST(Autopilot, LocalizerAndGlideSlopeLaws)
{
    AP_setup();
    FM_traps_on();
    flt_struct& f = flt[0];
    f.psi_ind_mag[0] = f.psi_ind_mag[1] = 90.0f;
    nav.course_true[0] = 92.0f;
    env.mag_var = -2.0f;
    nav.hdef_dot[0] = 1.0f;            // steady: no deviation rate
    nav.mode_hnav = 19;
    update_autopilot(0);
    update_autopilot(0);
    // 4 deg per dot of correction plus the integrator's start: about 90 + 4 = 94, bank 4
    EXPECT_NEAR(nav.fd_roll, 4.0f, 0.01f);
    nav.loc_is_back = 1;
    update_autopilot(0);
    // 92 - 2 + 180 - 4 = 266: 176 degrees to the right of 90, a bank at the limit
    EXPECT_NEAR(nav.fd_roll, con.radtodeg * atanf(70.0f / con.g * 3.0f * con.degtorad), 1e-3);

    AP_setup();
    FM_traps_on();
    f.V_msc = 70.0f;
    nav.mode_vnav = 21;
    nav.slope[0] = 3.0f;
    nav.vdef_dot[0] = 0.0f;
    f.vvi_ind_fpm = -70.0f * sinf(3.0f * con.degtorad) * con.msctofpm;   // on the path already
    update_autopilot(0);
    // err 0: fd = ptch_tune (the gyro pitch 0) + asin(des / V)
    EXPECT_NEAR(nav.fd_ptch, -3.0f, 0.01f);
}

// The bank limit of heading hold: a standard-rate turn's bank, at most 30 degrees, or
// the selected 5..30; a selector outside 0..6 keeps the standard rate.
TEST(Autopilot, BankLimit)
{
    struct Case { float v_msc; int roll_mode; float limit; };
    const Case cases[] = {
        {100.0f, 0, 28.1f}, {120.0f, 0, 30.0f}, {50.0f, 0, 14.94f}, {100.0f, 1, 5.0f},
        {100.0f, 6, 30.0f}, {100.0f, 7, 28.1f}, {100.0f, -3, 28.1f},
    };
    for (const Case& c : cases) {
        AP_setup();
        FM_traps_on();
        con.g = 9.81f;
        flt[0].V_msc = c.v_msc;
        nav.hdg_roll_mode = c.roll_mode;
        veh[0].has_hdg_set = 1;
        nav.hdg_hold_mag = 180.0f;      // 90 degrees to the right
        nav.mode_hdng = 11;
        update_autopilot(0);
        EXPECT_NEAR(nav.fd_roll, c.limit, 0.02f) << c.v_msc << " " << c.roll_mode;
    }
}

// From 350 to 010 the heading hold banks right (the short way), and the heading passing
// 360/0 between two calls gives no spike in the roll servo.
TEST(Autopilot, HeadingHoldThroughNorthTurnsTheShortWay)
{
    AP_setup();
    FM_traps_on();
    flt_struct& f = flt[0];
    veh[0].has_hdg_set = 1;              // the pilot's own selector: engaging keeps 010
    nav.mode_hdng = 11;
    nav.hdg_hold_mag = 10.0f;
    float psi = 350.0f, last_roll = 0.0f;
    for (int i = 0; i < 200; i++) {
        f.psi_ind_mag[0] = f.psi_ind_mag[1] = fmodf(psi, 360.0f);
        update_autopilot(0);
        EXPECT_GT(nav.fd_roll, 0.0f) << psi;
        EXPECT_GT(ott.AP_roll, 0.0f) << psi;
        if (i > 1) {   // from the second call the rate is known
            EXPECT_NEAR(ott.AP_roll, last_roll, 0.002f) << "spike at " << psi;
        }
        last_roll = ott.AP_roll;
        psi += 0.05f;   // 2.5 deg/s at 0.02 s
    }
}

// Altitude hold 100 ft low asks for 1.524 m/s of climb; 1,000 ft low is held to the
// captured rate (at least 500 ft/min); vertical-speed hold asks for its rate.
TEST(Autopilot, VerticalLaws)
{
    struct Case { int mode; float dial_above_ft, vvi_hold_fpm, des_msc; };
    const Case cases[] = {
        {15, 100.0f, 0.0f, 30.48f * 0.05f},
        {15, 1000.0f, 0.0f, 500.0f * 0.00508f},
        {15, -1000.0f, 0.0f, -500.0f * 0.00508f},
        {14, 0.0f, 800.0f, 800.0f * 0.00508f},
    };
    for (const Case& c : cases) {
        AP_setup();
        FM_traps_on();
        flt_struct& f = flt[0];
        veh[0].has_alt_set = 1;
        update_autopilot(0);                      // channel off: the integrator starts at the pitch, 0
        nav.alt_hold_ft_dial = f.h_ind_ft + c.dial_above_ft;
        f.vvi_ind_fpm = c.des_msc * con.msctofpm; // flying the asked rate: no error term
        if (c.mode == 14) nav.vvi_hold_fpm = c.vvi_hold_fpm;
        nav.mode_alt_ = c.mode;
        update_autopilot(0);
        EXPECT_NEAR(nav.fd_ptch, asinf(c.des_msc / 70.0f) * con.radtodeg, 0.02f) << c.mode << " " << c.dial_above_ft;
        EXPECT_NE(ott.AP_ptch, 0.0f);
        EXPECT_EQ(ott.ptch_servo_on, 1);
    }

    // Speed by pitch: too fast raises the nose, 0.5 deg per knot, within +-20.
    AP_setup();
    nav.asi_hold_kts_mac = 120.0f;
    veh[0].has_asi_set = 1;
    update_autopilot(0);
    nav.mode_alt_ = 13;
    flt[0].v_ind_kts = 126.0f;            // the trend adds 20 s of the 300 kt/s jump: held at 20
    update_autopilot(0);
    EXPECT_EQ(nav.fd_ptch, 20.0f);
    update_autopilot(0);                  // steady now: 6 kt fast
    EXPECT_NEAR(nav.fd_ptch, 3.0f, 1e-4);
}

// Without bus power, an inverter or with the autopilot failed, the director and the
// servos read 0 and the autothrottle rests, while the modes stay; the director alone
// computes its commands and the autothrottle but moves no servo.
TEST(Autopilot, PowerAndEngagement)
{
    struct Case { const char* what; int fdir; int fail_slot; int battery, inverter; bool director, servos; int engines = 1; };
    const Case cases[] = {
        {"autopilot", 2, -1, 1, 1, true, true},
        {"director only", 1, -1, 1, 1, true, false},
        {"off", 0, -1, 1, 1, false, false},
        {"autopilot failed", 2, 47, 1, 1, false, false},
        {"no bus power", 2, -1, 0, 1, false, false},
        {"inverter off", 2, -1, 1, 0, false, false},
        {"inverter failed", 2, 122, 1, 1, false, false},
        {"no engines: the first engine's inverter", 2, -1, 1, 1, true, true, 0},
        {"no engines, that inverter off", 2, -1, 1, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        AP_setup();
        FM_traps_on();
        veh[0].num_engines = c.engines;
        flt_struct& f = flt[0];
        nav.mode_fdir = c.fdir;
        set.battery = c.battery;
        set.inverter[0] = c.inverter;
        if (c.fail_slot >= 0) f.fail_stat[c.fail_slot] = FLT_FAILED;
        f.CONT_thro_ref[0] = 0.3f;
        f.v_ind_kts = 100.0f;
        nav.asi_hold_kts_mac = 120.0f;
        veh[0].has_asi_set = 1;
        nav.hdg_hold_mag = 120.0f;
        veh[0].has_hdg_set = 1;
        nav.mode_hdng = 11;
        nav.mode_alt_ = 17;
        nav.mode_thro = 10;
        update_autopilot(0);            // pitch hold takes today's pitch; then the pilot sets 5
        nav.syn_hold_deg = 5.0f;
        update_autopilot(0);
        EXPECT_EQ(nav.fd_roll != 0.0f, c.director) << c.what;
        EXPECT_EQ(nav.fd_ptch, c.director ? 5.0f : 0.0f) << c.what;
        EXPECT_EQ(ott.AP_roll != 0.0f, c.servos) << c.what;
        EXPECT_EQ(ott.AP_ptch != 0.0f, c.servos) << c.what;
        EXPECT_EQ(f.CONT_thro_ref[0] > 0.3f, c.director) << c.what;   // slow: the autothrottle opens
        EXPECT_EQ(nav.mode_hdng, 11) << c.what;
        EXPECT_EQ(nav.mode_alt_, 17) << c.what;
        EXPECT_EQ(nav.mode_thro, 10) << c.what;
    }
}

// Outside flight-director commands are kept and the servos fly them; the helicopter
// yaw coordination works with the director alone when switched on.
TEST(Autopilot, OutsideDirectorAndHelicopterCoordination)
{
    AP_setup();
    FM_traps_on();
    flt_struct& f = flt[0];
    net.getting_FD = 1;
    nav.fd_roll = 12.0f;
    nav.fd_ptch = -4.0f;
    f.phi = 2.0f;
    nav.mode_hdng = 12;
    nav.mode_alt_ = 17;
    update_autopilot(0);
    EXPECT_EQ(nav.fd_roll, 12.0f);
    EXPECT_EQ(nav.fd_ptch, -4.0f);
    // (fd - phi - 1 s of roll rate + integrator) / 60, the integrator's first step included
    const float roll_tune = (12.0f - 2.0f) * 0.02f * 0.8f / 20.0f * (1.0f - 0.02f * 0.2f);
    const float v_rat = con.ktstomsc * 120.0f / (2.0f * 25.0f), q_rat = v_rat * v_rat;   // gains over q at 2 Vs
    EXPECT_NEAR(ott.AP_roll, (10.0f + roll_tune) / 60.0f / q_rat, 1e-5);
    EXPECT_LT(ott.AP_ptch, 0.0f);

    AP_setup();
    FM_traps_on();
    veh[0].has_tailrotor = 1;
    veh[0].has_collective = 1;
    set.auto_coord_helos = 1;
    nav.mode_fdir = 1;
    f.R = 10.0f;
    f.beta = 5.0f;
    update_autopilot(0);
    EXPECT_NEAR(ott.AP_hdng, -(0.05f * 10.0f + 0.1f * 5.0f) * 1.0f, 1e-6);   // collective: q_rat 1
    EXPECT_EQ(ott.AP_roll, 0.0f);
}

// The autothrottle moves all throttles together at 0.04 per second toward a target of
// 0.5 less the predicted speed error over 10 kt, within the forward limit.
TEST(Autopilot, Autothrottle)
{
    AP_setup();
    FM_traps_on();
    flt_struct& f = flt[0];
    veh[0].has_asi_set = 1;
    veh[0].throt_max_FWD = 0.9f;
    nav.asi_hold_kts_mac = 120.0f;
    f.CONT_thro_ref[0] = 0.5f;
    nav.mode_thro = 10;
    for (int i = 0; i < 10; i++) update_autopilot(0);
    EXPECT_NEAR(f.CONT_thro_ref[0], 0.5f, 1e-6);       // on speed: the target is 0.5
    f.v_ind_kts = 110.0f;                              // 10 kt slow (and a big trend once)
    update_autopilot(0);
    EXPECT_NEAR(f.CONT_thro_ref[0], 0.5f + 0.0008f, 1e-6);
    for (int i = 0; i < 1000; i++) update_autopilot(0);
    EXPECT_NEAR(f.CONT_thro_ref[0], 0.9f, 1e-5);       // target 1.5, held at the limit
    for (int e = 1; e < 8; e++) EXPECT_EQ(f.CONT_thro_ref[e], f.CONT_thro_ref[0]);
}

// Without a knots/Mach selector the hold switches to Mach above 28,000 ft and back below,
// once each way, converting the target.
TEST(Autopilot, KnotsMachSwitchAt28000Feet)
{
    AP_setup();
    FM_traps_on();
    FM_set_air(9000.0);
    flt_struct& f = flt[0];
    nav.asi_hold_kts_mac = 250.0f;
    const float a_s = con.lcl_a * con.msctokts * sqrtf(con.lcl_sig);
    f.dob_y = 28100.0 * con.fttomtrs;
    update_autopilot(0);
    EXPECT_EQ(nav.km_is_mach, 1);
    EXPECT_NEAR(nav.asi_hold_kts_mac, 250.0f / a_s, 1e-5);
    update_autopilot(0);
    EXPECT_EQ(nav.km_is_mach, 1);                      // once
    f.dob_y = 27900.0 * con.fttomtrs;
    update_autopilot(0);
    EXPECT_EQ(nav.km_is_mach, 0);
    EXPECT_NEAR(nav.asi_hold_kts_mac, 250.0f, 1e-3);

    veh[0].has_knots_mach = 1;                         // the pilot's own selector decides
    f.dob_y = 30000.0 * con.fttomtrs;
    update_autopilot(0);
    EXPECT_EQ(nav.km_is_mach, 0);
}

// A custom autopilot with every tuning divisor 0 (and no stall speed) flies on floors:
// no trap, finite commands.
TEST(Autopilot, ZeroTuningDivisorsUseFloors)
{
    AP_setup();
    veh_struct& v = veh[0];
    v.ott_asi_kts_off_for_full_def = v.ott_phi_deg_off_for_full_def = v.ott_phi_sec_to_tune = 0.0f;
    v.ott_def_sec_to_tune = v.ott_the_deg_off_for_full_def = v.ott_the_sec_to_tune = v.est_Vs_msc = 0.0f;
    nav.mode_hnav = 19;
    nav.mode_alt_ = 15;
    nav.mode_thro = 10;
    nav.hdef_dot[0] = 1.0f;
    FM_traps_on();
    for (int i = 0; i < 50; i++) {
        flt[0].h_ind_ft += 1.0f;
        update_autopilot(0);
        ASSERT_TRUE(std::isfinite(ott.AP_roll) && std::isfinite(ott.AP_ptch) && std::isfinite(nav.fd_ptch));
        ASSERT_TRUE(std::isfinite(flt[0].CONT_thro_ref[0]) && std::isfinite(flt[0].FC_roll));
    }
}

// The flight start's reset: integrators and previous modes are forgotten, and the first
// call takes today's values as the previous ones, so no speed trend from 0 to 250 kt
// tips the director into its stop; a mode set again counts as engaged again. The flight
// start once left all of it to the next flight.
TEST(Autopilot, ResetStartsTheNextFlightAfresh)
{
    AP_setup();
    FM_traps_on();
    flt_struct& f = flt[0];
    veh[0].has_asi_set = 1;
    nav.asi_hold_kts_mac = 250.0f;
    nav.mode_alt_ = 13;
    f.v_ind_kts = 100.0f;
    for (int i = 0; i < 5; i++) update_autopilot(0);
    init_flt_0(608, 601);
    nav.mode_alt_ = 13;   // the flight start turns every mode off; a situation may turn it on
    f.v_ind_kts = 250.0f;
    veh[0].has_asi_set = 0;
    nav.asi_hold_kts_mac = 0.0f;
    update_autopilot(0);
    EXPECT_EQ(nav.asi_hold_kts_mac, 250.0f);   // engaged anew: the hold is taken
    EXPECT_NEAR(nav.fd_ptch, 0.0f, 1e-4);      // no trend on the first call
}
