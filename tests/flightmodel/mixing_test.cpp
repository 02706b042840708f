// The mixing stage: stability augmentation and its speed weights, trims, mixing with
// the hydraulic authority and jams, touchdown automation, brakes from the yoke, the
// schedules, and the outside overrides.
#include <gtest/gtest.h>

#include <cmath>
#include "flightmodel/autopilot.h"
#include "flightmodel/control_mixing.h"
#include "shell/HL_TYPES.h"
#include "tests/flightmodel/ap_fixture.h"
#include "tests/flightmodel/fm_fixture.h"

// Servo commands and gains as the autopilot stage would leave them.
static void scripted_ott(float ap_ptch, float ap_roll, float ap_hdng)
{
    ott = {};
    ott.AP_ptch = ap_ptch;
    ott.AP_roll = ap_roll;
    ott.AP_hdng = ap_hdng;
    ott.c_rat_artstab = 1.0f;
}

// Both stability switches off: no augmentation, and the requests are the pilot's and
// the autopilot's sum times the authority plus the trim, within -1..1.
TEST(Mixing, WithoutAugmentationTheRequestsArePilotPlusServo)
{
    AP_setup();
    FM_traps_on();
    flt_struct& f = flt[0];
    veh[0].ASlo_thedot_k = veh[0].AShi_G_k = veh[0].AShi_beta_k = veh[0].AShi_phidot_k = 1.0f;
    f.Q = f.R = f.P = 10.0f;
    rel.hyd_rat = 0.5f;
    mnw.YK_ptch = 0.4f;
    mnw.YK_roll = -0.2f;
    mnw.YK_hdng = 0.9f;
    f.elev_trim = 0.1f;
    f.rudd_trim = 0.5f;
    scripted_ott(0.2f, 0.1f, 0.0f);
    FM_mix_controls(0);
    EXPECT_EQ(mnw.AS_ptch, 0.0f);
    EXPECT_EQ(mnw.AS_roll, 0.0f);
    EXPECT_EQ(mnw.AS_hdng, 0.0f);
    EXPECT_NEAR(f.FC_ptch, (0.4f + 0.2f) * 0.75f + 0.1f, 1e-6);
    EXPECT_NEAR(f.FC_roll, (-0.2f + 0.1f) * 0.75f, 1e-6);
    EXPECT_EQ(f.FC_hdng, 1.0f);   // 0.9 * 0.75 + 0.5, held at 1

    veh[0].is_flying_stab = 1;    // trimmed by incidence: neither offset nor clamped
    mnw.YK_ptch = 1.0f;
    scripted_ott(0.6f, 0.0f, 0.0f);
    FM_mix_controls(0);
    EXPECT_NEAR(f.FC_ptch, 1.6f * 0.75f, 1e-6);
}

// Authority: 1.5 x hyd_rat within 0..1, never less than the manual reversion.
TEST(Mixing, HydraulicAuthority)
{
    struct Case { float hyd, manual, authority; };
    const Case cases[] = {{1.0f, 0.0f, 1.0f}, {0.5f, 0.0f, 0.75f}, {0.5f, 0.9f, 0.9f}, {0.0f, 0.3f, 0.3f},
                          {0.0f, 0.0f, 0.0f}, {0.9f, 0.2f, 1.0f}};
    for (const Case& c : cases) {
        AP_setup();
        FM_traps_on();
        rel.hyd_rat = c.hyd;
        veh[0].manual_reversion_rat = c.manual;
        mnw.YK_roll = 0.5f;
        scripted_ott(0.0f, 0.0f, 0.0f);
        FM_mix_controls(0);
        EXPECT_NEAR(flt[0].FC_roll, 0.5f * c.authority, 1e-6) << c.hyd << " " << c.manual;
    }
}

// The speed weights: below the band the rate terms, above it the load-factor terms,
// half and half when the band has no width; the high-speed terms fade below 5 kt.
TEST(Mixing, StabilitySpeedWeights)
{
    struct Case { float lo, hi, v_kts, w_lo, w_hi; };
    const Case cases[] = {
        {50.0f, 150.0f, 40.0f, 1.0f, 0.0f},   {50.0f, 150.0f, 100.0f, 0.5f, 0.5f},
        {50.0f, 150.0f, 200.0f, 0.0f, 1.0f},  {100.0f, 100.0f, 100.0f, 0.5f, 0.5f},
        {100.0f, 100.0f, 0.0f, 0.5f, 0.0f},   {100.0f, 100.0f, 2.0f, 0.5f, 0.2f},
        {0.0f, 10.0f, 4.0f, 0.6f, 0.4f * 0.8f},
    };
    for (const Case& c : cases) {
        AP_setup();
        FM_traps_on();
        set.art_stab_on = 1;
        veh_struct& v = veh[0];
        v.ASlo_the_V = c.lo;
        v.AShi_the_V = c.hi;
        v.ASlo_thedot_k = 0.1f;      // low: -Q x 0.1 = -1 at Q = 10
        v.AShi_G_k = 0.5f;           // high: -(g_nrml) x 0.5 = 1 at g_nrml = -2
        flt[0].Q = 10.0f;
        flt[0].g_nrml = -2.0f;
        flt[0].v_ind_kts = c.v_kts;
        scripted_ott(0.0f, 0.0f, 0.0f);
        FM_mix_controls(0);
        EXPECT_NEAR(mnw.AS_ptch, -1.0f * c.w_lo + 1.0f * c.w_hi, 1e-5) << c.lo << " " << c.hi << " " << c.v_kts;
    }
}

// Each term of the augmentation, with the yaw damper, the ground and the failure.
TEST(Mixing, StabilityTermsAndSwitches)
{
    AP_setup();
    FM_traps_on();
    set.art_stab_on = set.yaw_damper_on = 1;
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.ASlo_the_V = v.ASlo_psi_V = v.ASlo_phi_V = 1000.0f;   // all low speed
    v.AShi_the_V = v.AShi_psi_V = v.AShi_phi_V = 2000.0f;
    v.ASlo_max_thedot = 20.0f;
    v.ASlo_thedot_k = 0.05f;
    v.ASlo_max_psidot = 10.0f;
    v.ASlo_psidot_k = 0.1f;
    v.ASlo_max_phidot = 30.0f;
    v.ASlo_phidot_k = 0.02f;
    v.lo_speed_is_position = 1;
    v.ASlo_max_the = 15.0f;
    v.ASlo_the_k = 0.01f;
    v.ASlo_max_phi = 30.0f;
    v.ASlo_phi_k = 0.01f;
    mnw.YK_ptch = 0.5f;
    mnw.YK_hdng = -0.5f;
    f.elev_trim = 0.1f;
    f.Q = 4.0f;
    f.R = 2.0f;
    f.P = -6.0f;
    f.the = 178.0f;   // the attitude error wraps: 0.6 x 15 - 178 = -169
    f.phi = 5.0f;
    scripted_ott(0.0f, 0.5f, 0.0f);
    ott.c_rat_artstab = 0.5f;
    FM_mix_controls(0);
    EXPECT_NEAR(mnw.AS_ptch, ((0.6f * 20.0f - 4.0f) * 0.05f + 0.01f * (9.0f - 178.0f)) * 0.5f, 1e-5);
    EXPECT_NEAR(mnw.AS_hdng, (-0.5f * 10.0f - 2.0f) * 0.1f * 0.5f, 1e-5);
    EXPECT_NEAR(mnw.AS_roll, ((0.5f * 30.0f + 6.0f) * 0.02f + 0.01f * (15.0f - 5.0f)) * 0.5f, 1e-5);

    set.yaw_damper_on = 0;
    FM_mix_controls(0);
    EXPECT_EQ(mnw.AS_hdng, 0.0f);
    EXPECT_NE(mnw.AS_ptch, 0.0f);
    set.yaw_damper_on = 1;
    f.onground_all = 1;               // no yaw augmentation on the wheels
    FM_mix_controls(0);
    EXPECT_EQ(mnw.AS_hdng, 0.0f);
    f.fail_stat[46] = FLT_FAILED;
    FM_mix_controls(0);
    EXPECT_EQ(mnw.AS_ptch, 0.0f);
    EXPECT_EQ(mnw.AS_roll, 0.0f);

    // Outside augmentation commands are kept and mixed in.
    f.fail_stat[46] = 0;
    net.getting_astab = 1;
    mnw.AS_ptch = 0.25f;
    mnw.YK_ptch = 0.0f;
    f.elev_trim = 0.0f;
    scripted_ott(0.0f, 0.0f, 0.0f);
    FM_mix_controls(0);
    EXPECT_EQ(mnw.AS_ptch, 0.25f);
    EXPECT_NEAR(f.FC_ptch, 0.25f, 1e-6);
    net.getting_flightcons = 1;       // outside requests: left alone
    f.FC_ptch = -0.7f;
    FM_mix_controls(0);
    EXPECT_EQ(f.FC_ptch, -0.7f);
}

// Trims: automatic pitch trim and the pitch servo move the elevator trim; every trim
// stays in its range and reads 0 while failed.
TEST(Mixing, TrimsAndTheirLimits)
{
    AP_setup();
    FM_traps_on();
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.auto_trim_EQ = 1;
    v.min_trim_elev = 0.3f;
    v.max_trim_elev = 0.2f;
    mnw.YK_ptch = 1.0f;
    scripted_ott(0.0f, 0.0f, 0.0f);
    FM_mix_controls(0);
    EXPECT_NEAR(f.elev_trim, 0.1f * 0.02f, 1e-7);
    ott.AP_ptch = 0.5f;
    ott.ptch_servo_on = 1;
    FM_mix_controls(0);
    EXPECT_NEAR(f.elev_trim, 0.1f * 0.02f * 2.0f + 0.1f * 0.5f * 0.02f, 1e-7);
    for (int i = 0; i < 500; i++) FM_mix_controls(0);
    EXPECT_EQ(f.elev_trim, 0.2f);
    mnw.YK_ptch = -1.0f;
    ott = {};
    for (int i = 0; i < 500; i++) FM_mix_controls(0);
    EXPECT_EQ(f.elev_trim, -0.3f);

    struct Case { int slot; float flt_struct::*trim; };
    const Case cases[] = {{24, &flt_struct::elev_trim}, {23, &flt_struct::ailn_trim}, {25, &flt_struct::rudd_trim}};
    for (const Case& c : cases) {
        AP_setup();
        flt[0].*c.trim = 0.4f;
        FM_mix_controls(0);
        EXPECT_EQ(flt[0].*c.trim, 0.4f) << c.slot;
        flt[0].fail_stat[c.slot] = FLT_FAILED;
        FM_mix_controls(0);
        EXPECT_EQ(flt[0].*c.trim, 0.0f) << c.slot;
    }
}

// A jam holds its request on one side: the yoke full against it gives 0.
TEST(Mixing, JammedControls)
{
    struct Case { int slot; float* yoke; float flt_struct::*req; float in, out; };
    const Case cases[] = {
        {17, &mnw.YK_roll, &flt_struct::FC_roll, -1.0f, 0.0f}, {17, &mnw.YK_roll, &flt_struct::FC_roll, 0.6f, 0.6f},
        {18, &mnw.YK_roll, &flt_struct::FC_roll, 1.0f, 0.0f},  {19, &mnw.YK_ptch, &flt_struct::FC_ptch, 0.5f, 0.0f},
        {20, &mnw.YK_ptch, &flt_struct::FC_ptch, -0.5f, 0.0f}, {21, &mnw.YK_hdng, &flt_struct::FC_hdng, -1.0f, 0.0f},
        {22, &mnw.YK_hdng, &flt_struct::FC_hdng, 1.0f, 0.0f},  {22, &mnw.YK_hdng, &flt_struct::FC_hdng, -0.3f, -0.3f},
    };
    for (const Case& c : cases) {
        AP_setup();
        FM_traps_on();
        flt[0].fail_stat[c.slot] = FLT_FAILED;
        *c.yoke = c.in;
        scripted_ott(0.0f, 0.0f, 0.0f);
        FM_mix_controls(0);
        EXPECT_NEAR(flt[0].*c.req, c.out, 1e-6) << c.slot << " " << c.in;
    }
}

// A landing: the armed speed brake deploys at first contact, auto-brake 3 sets 0.5 once
// when all wheels are down, the autopilot is switched off and the reversers go. A bump
// that lifts one wheel does not re-arm; only a cycle with no wheel on the ground does.
TEST(Mixing, TouchdownAutomation)
{
    AP_setup();
    FM_traps_on();
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.sbrk_on_td_EQ = v.fbrk_on_td_EQ = v.revt_on_td_EQ = 1;
    set.auto_brake_lvl = 3;
    f.sbrk_rqst = -0.5f;
    f.CONT_thro_ref[0] = 0.0f;        // idle through the flare
    f.v_ind_kts = 110.0f;
    nav.mode_hdng = 11;
    scripted_ott(0.0f, 0.0f, 0.0f);
    FM_mix_controls(0);               // airborne: armed
    EXPECT_TRUE(ap_keys.empty());
    f.onground_any = 1;               // main wheels
    FM_mix_controls(0);
    EXPECT_EQ(f.sbrk_rqst, 1.0f);
    ASSERT_EQ(ap_keys.size(), 1u);
    EXPECT_EQ(ap_keys[0], std::make_pair(0, (int)'r'));   // reversers
    EXPECT_EQ(f.parkbrake, 0.0f);
    f.onground_all = 1;               // nose wheel
    FM_mix_controls(0);
    EXPECT_EQ(f.parkbrake, 0.5f);
    ASSERT_EQ(ap_keys.size(), 2u);
    EXPECT_EQ(ap_keys[1], std::make_pair(2, (int)'z'));   // autopilot off

    f.parkbrake = 0.0f;               // the pilot releases it; a bump lifts the nose wheel
    f.onground_all = 0;
    FM_mix_controls(0);
    f.onground_all = 1;
    FM_mix_controls(0);
    EXPECT_EQ(f.parkbrake, 0.0f);
    EXPECT_EQ(ap_keys.size(), 2u);
    f.onground_any = f.onground_all = 0;   // airborne again: the next landing brakes
    FM_mix_controls(0);
    f.onground_any = f.onground_all = 1;
    nav.mode_hdng = 9;                     // autopilot already off: no key
    FM_mix_controls(0);
    EXPECT_EQ(f.parkbrake, 0.5f);
    EXPECT_EQ(ap_keys.size(), 3u);         // the reversers again, no autopilot-off
}

// Reversers deploy at touchdown above half the stall speed, compared in knots: a stall
// speed of 30 m/s (58.3 kt) puts the threshold at 29.2 kt. Comparing the knots with the
// metres per second put it at 15 kt and deployed them at a walking pace.
TEST(Mixing, ReverserDeploysAboveHalfTheStallSpeed)
{
    struct Case { float kts; bool deploys; };
    for (const Case c : {Case{20.0f, false}, Case{29.0f, false}, Case{29.4f, true}, Case{40.0f, true}}) {
        const float kts = c.kts;
        AP_setup();
        FM_traps_on();
        veh[0].revt_on_td_EQ = 1;
        veh[0].est_Vs_msc = 30.0f;
        flt[0].v_ind_kts = kts;
        scripted_ott(0.0f, 0.0f, 0.0f);
        FM_mix_controls(0);               // airborne
        flt[0].onground_any = 1;
        FM_mix_controls(0);               // first contact
        EXPECT_EQ(ap_keys.size(), c.deploys ? 1u : 0u) << kts;
        if (c.deploys && !ap_keys.empty()) {
            EXPECT_EQ(ap_keys[0], std::make_pair(0, (int)'r')) << kts;
        }
    }
}

// Level 0: the throttles coming back below 0.1 while rolling on all wheels set the
// parking brake once; in flight, or standing, the brake is left alone.
TEST(Mixing, RejectedTakeoffBrake)
{
    struct Case { const char* what; int all; float v_msc; float brake; };
    const Case cases[] = {
        {"take-off roll", 1, 30.0f, 1.0f},
        {"in flight", 0, 60.0f, 0.0f},
        {"standing", 1, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        AP_setup();
        FM_traps_on();
        flt_struct& f = flt[0];
        veh[0].num_engines = 2;
        set.auto_brake_lvl = 0;
        f.onground_any = f.onground_all = c.all;
        f.V_msc = c.v_msc;
        f.CONT_thro_ref[0] = f.CONT_thro_ref[1] = 0.9f;
        scripted_ott(0.0f, 0.0f, 0.0f);
        FM_mix_controls(0);
        f.CONT_thro_ref[0] = 0.15f;
        FM_mix_controls(0);
        EXPECT_EQ(f.parkbrake, 0.0f) << c.what;
        f.CONT_thro_ref[0] = 0.05f;       // the lowest throttle decides
        FM_mix_controls(0);
        EXPECT_EQ(f.parkbrake, c.brake) << c.what;
        f.parkbrake = 0.0f;
        f.CONT_thro_ref[1] = 0.0f;
        FM_mix_controls(0);               // staying at idle does not brake again
        EXPECT_EQ(f.parkbrake, 0.0f) << c.what;
    }

    // A flight that starts at idle on the runway has not just closed the throttles.
    AP_setup();
    set.auto_brake_lvl = 0;
    flt[0].onground_any = flt[0].onground_all = 1;
    flt[0].V_msc = 30.0f;
    FM_mix_controls(0);
    EXPECT_EQ(flt[0].parkbrake, 0.0f);
}

// Without nose-wheel steering or toe brakes the yoke steers by braking; with toe
// brakes a firm press releases the parking brake.
TEST(Mixing, BrakesFromTheYoke)
{
    AP_setup();
    FM_traps_on();
    flt_struct& f = flt[0];
    veh[0].nw_steerdeg1 = 0.0f;
    mnw.YK_roll = -0.4f;
    scripted_ott(0.0f, 0.0f, 0.0f);
    FM_mix_controls(0);
    EXPECT_NEAR(f.l_brake_add, 0.4f, 1e-6);
    EXPECT_EQ(f.r_brake_add, 0.0f);
    mnw.eq_ped_nobrk = 1;             // pedals without brakes steer instead
    mnw.YK_hdng = 0.7f;
    FM_mix_controls(0);
    EXPECT_EQ(f.l_brake_add, 0.0f);
    EXPECT_NEAR(f.r_brake_add, 0.7f, 1e-6);

    mnw.eq_ped_wibrk = 1;
    f.parkbrake = 1.0f;
    f.l_brake_add = 0.5f;
    FM_mix_controls(0);
    EXPECT_EQ(f.parkbrake, 1.0f);
    f.l_brake_add = 0.95f;
    FM_mix_controls(0);
    EXPECT_EQ(f.parkbrake, 0.0f);
}

// Schedules: flaps with the gear handle or the vectoring, sweep with vectoring or the
// flaps, slats with the flaps, and stall slats near a wing's maximum alpha.
TEST(Mixing, Schedules)
{
    AP_setup();
    FM_traps_on();
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.flaps_with_gear_EQ = 1;
    f.gear_handle = 1;
    scripted_ott(0.0f, 0.0f, 0.0f);
    FM_mix_controls(0);
    EXPECT_EQ(f.flap_rqst, 1.0f);
    EXPECT_EQ(f.slat_rqst, 1.0f);     // slats follow the flaps without any stall detection
    f.gear_handle = 0;
    FM_mix_controls(0);
    EXPECT_EQ(f.flap_rqst, 0.0f);
    EXPECT_EQ(f.slat_rqst, 0.0f);

    v.flaps_with_gear_EQ = 0;
    v.flaps_with_vec_EQ = v.sweep_with_vect_EQ = 1;
    f.vect_rat = 0.5f;
    FM_mix_controls(0);
    EXPECT_EQ(f.flap_rqst, 0.25f);
    EXPECT_EQ(f.swdi_rqst, 0.5f);
    v.sweep_with_flaps_EQ = 1;
    f.flap_rat = 0.36f;
    FM_mix_controls(0);
    EXPECT_NEAR(f.swdi_rqst, 0.4f, 1e-6);
    f.flap_rat = -0.01f;              // a ratio just below 0: no square root of a negative
    FM_mix_controls(0);
    EXPECT_EQ(f.swdi_rqst, 1.0f);

    // Stall slats: a wing (dihedral under 45) within 5 degrees of its maximum alpha.
    v.flaps_with_vec_EQ = v.sweep_with_vect_EQ = v.sweep_with_flaps_EQ = 0;
    f.flap_rqst = 0.0f;
    v.slatEQ = v.slat_with_stall_EQ = 1;
    v.est_Vs_msc = 25.0f;
    v.part_eq[9] = v.part_eq[20] = 1;
    v.alpha_max[9] = v.alpha_max[20] = 16.0f;
    v.dihednow[20] = 90.0f;           // a fin
    f.alpha_el[20][0][0] = 15.0f;
    f.alpha_el[9][0][0] = 10.0f;
    FM_mix_controls(0);
    EXPECT_EQ(f.slat_rqst, 0.0f);
    f.alpha_el[9][0][0] = 11.5f;
    FM_mix_controls(0);
    EXPECT_EQ(f.slat_rqst, 1.0f);
    f.v_ind_kts = 0.2f * con.msctokts * 25.0f;   // too slow for the test
    FM_mix_controls(0);
    EXPECT_EQ(f.slat_rqst, 0.0f);
    f.v_ind_kts = 120.0f;
    f.fail_stat[30] = FLT_FAILED;
    FM_mix_controls(0);
    EXPECT_EQ(f.slat_rqst, 0.0f);
}
