// The default aircraft flown by hand in a started simulator at KSBD: by keys travelling
// the platform layer (F2 throttle, keypad yoke), and by a virtual joystick; and the
// computer pilot's restarts.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cmath>
#include <cstring>
#include "io/joystick.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/in_line.h"
#include "shell/platform/joystick.h"
#include "shell/platform/platform.h"
#include "sim/sim_services.h"
#include "sim/sim_startup.h"
#include "tests/render/unseen_world.h"
#include "tests/sim/shared_start.h"
#include "tests/sim/sim_fixture.h"
#include "tests/graphics2d/unseen.h"
#include "tests/shell/stepped_clock.h"

static void key(SDL_Keycode k, SDL_Scancode s)
{
    PLAT_push_key(1, (int)k, (int)s, 0);
    PLAT_push_key(0, (int)k, (int)s, 0);
}

// A pilot's wants for the frame: rudder on the heading, wings level, and once past
// 55 kt a pitch of 10 degrees nose up.
struct wants_struct { float ptch, roll, hdng; };
static wants_struct pilot(float psi0)
{
    const flt_struct& f = flt[0];
    wants_struct w;
    w.hdng = fltlim(0.1f * fltwrap(psi0 - f.psi, -180.0f, 180.0f) - 0.05f * f.R, -1.0f, 1.0f);
    w.roll = fltlim(-0.05f * f.phi - 0.02f * f.P, -1.0f, 1.0f);
    w.ptch = f.v_ind_kts < 55.0f ? 0.0f : fltlim(0.05f * (10.0f - f.the) - 0.03f * f.Q, -1.0f, 1.0f);
    return w;
}

// The keypad's pedals and yoke a step at a time toward the wants.
static void keypad_toward(const wants_struct& w)
{
    if (mnw.YK_hdng < w.hdng - 0.03f) key(SDLK_KP_3, SDL_SCANCODE_KP_3);
    else if (mnw.YK_hdng > w.hdng + 0.03f) key(SDLK_KP_1, SDL_SCANCODE_KP_1);
    if (mnw.YK_roll < w.roll - 0.03f) key(SDLK_KP_6, SDL_SCANCODE_KP_6);
    else if (mnw.YK_roll > w.roll + 0.03f) key(SDLK_KP_4, SDL_SCANCODE_KP_4);
    if (mnw.YK_ptch < w.ptch - 0.03f) key(SDLK_KP_2, SDL_SCANCODE_KP_2);
    else if (mnw.YK_ptch > w.ptch + 0.03f) key(SDLK_KP_8, SDL_SCANCODE_KP_8);
}

// The keys a pilot presses toward the wants: F2 until the throttle is full, the keypad.
static void keys_toward(const wants_struct& w)
{
    if (flt[0].CONT_thro_ref[0] < veh[0].throt_max_FWD - 0.01f) key(SDLK_F2, SDL_SCANCODE_F2);
    keypad_toward(w);
}

// The cases share one start in a whole run.
class HandFlying : public ::testing::Test {
protected:
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    double y0 = 0.0;
    float psi0 = 0.0f, max_pitch_on_ground = -90.0f;
    void SetUp() override
    {
        SIM_shared_start();
        ASSERT_STREQ(msc.apt_id_str, "KSBD");
        set.numacf = 1;
        flt[0].parkbrake = 0.0f;
        y0 = flt[0].dob_y;
        psi0 = flt[0].psi;
    }
    // Flies frames of the real main loop until airborne 30 m above the start, at most
    // 150 s of simulated time; each frame the control step runs first.
    template <class F> bool fly(F&& control)
    {
        const float t0 = mnw.totl_time;
        const Unseen unseen;   // a flight, not a picture
        SteppedClock clock(0.05);   // twenty frames a second of the flight's time
        while (mnw.totl_time - t0 < 150.0f) {
            control();
            MACIBM_event_proc();
            clock.tick();
            if (flt[0].onground_any) max_pitch_on_ground = fmaxf(max_pitch_on_ground, flt[0].the);
            if (!flt[0].onground_any && flt[0].dob_y - y0 > 30.0) return true;
        }
        return false;
    }
};

TEST_F(HandFlying, TakesOffWithF2AndTheKeypad)
{
    const bool up = fly([&] { keys_toward(pilot(psi0)); });
    EXPECT_TRUE(up) << "after " << mnw.totl_time << " s: " << flt[0].v_ind_kts << " kt, " << flt[0].dob_y - y0 << " m";
    EXPECT_NEAR(flt[0].CONT_thro_ref[0], veh[0].throt_max_FWD, 0.01f);
    EXPECT_LT(fabsf(fltwrap(flt[0].psi - psi0, -180.0f, 180.0f)), 15.0f);
}

// A virtual stick of four axes (roll, pitch, the twist grip as rudder, throttle) and one
// button, its ends moved once as a user does before flying: the calibration (the first
// frame reads no axis).
static int calibrated_stick()
{
    const int stick = PLAT_joy_virtual_add(4, 1, 0);
    EXPECT_GE(stick, 0);
    mnw.joy_AXIS_use[2] = 3;
    for (int v : {0, -32768, 32767, 0}) {
        for (int a = 0; a < 4; a++) PLAT_joy_virtual_axis(stick, a, v);
        MACIBM_event_proc();
    }
    for (int a = 0; a < 4; a++) {
        EXPECT_EQ(mnw.lo_raw_dat[a], -100.0f) << a;
        EXPECT_EQ(mnw.hi_raw_dat[a], 100.0f) << a;
    }
    return stick;
}

// the stick where the response curve (sensitivity 1, no null zone) gives the wants, the
// throttle full (the axis reversed: forward is full)
static void stick_toward(int stick, const wants_struct& w)
{
    auto to_axis = [](float want) {
        const float r = copysignf(powf(fabsf(want), 1.0f / 1.5f), want);
        return (int)lroundf(fltlim(r, -1.0f, 1.0f) * 32767.0f);
    };
    PLAT_joy_virtual_axis(stick, 0, to_axis(w.roll));
    PLAT_joy_virtual_axis(stick, 1, to_axis(w.ptch));
    PLAT_joy_virtual_axis(stick, 2, to_axis(w.hdng));
    PLAT_joy_virtual_axis(stick, 3, -32768);
}

TEST_F(HandFlying, TakesOffWithAVirtualJoystick)
{
    const int stick = calibrated_stick();
    const bool up = fly([&] { stick_toward(stick, pilot(psi0)); });
    EXPECT_TRUE(up) << "after " << mnw.totl_time << " s: " << flt[0].v_ind_kts << " kt, " << flt[0].dob_y - y0 << " m";
    EXPECT_EQ(mnw.has_joy, 1);
    EXPECT_NEAR(flt[0].CONT_thro_ref[0], veh[0].throt_max_FWD, 0.01f);
}

// The checklist's trim for take-off on the stick's button, full throttle and the yoke
// let go, the pedals on the centre line: the nose wheel stays on the runway and steers
// up to the 55 kt rotation. (Trimmed at neutral, the slipstream's download on the tail
// lifted it at 50 kt, and the rudder alone held the line from there.)
TEST_F(HandFlying, TakeOffTrimHoldsTheNoseWheelDownToRotation)
{
    const flt_struct& f = flt[0];
    const int stick = calibrated_stick();
    mnw.joy_BUTN_use[0] = 25;   // trim to the take-off setting
    PLAT_joy_virtual_button(stick, 0, 1);
    MACIBM_event_proc();
    PLAT_joy_virtual_button(stick, 0, 0);
    const float lo = -veh[0].min_trim_elev, hi = veh[0].max_trim_elev;
    EXPECT_NEAR(f.elev_trim, lo + (veh[0].takeoff_trim + 1.0f) * 0.5f * (hi - lo), 1e-4f);
    EXPECT_LT(f.elev_trim, 0.0f);   // a little nose down of neutral
    const int nose = intlim(veh[0].steer_gear, 0, VEH_PARTS - 1);
    const float pitch0 = f.the;
    float pitch_hi = pitch0;
    int frames = 0, on_nose = 0;   // from 45 KIAS
    const Unseen unseen;
    SteppedClock clock(0.05);
    const float t0 = mnw.totl_time;
    while (f.v_ind_kts < 55.0f && mnw.totl_time - t0 < 60.0f) {
        wants_struct w = pilot(psi0);
        w.ptch = 0.0f;
        stick_toward(stick, w);
        MACIBM_event_proc();
        clock.tick();
        pitch_hi = fmaxf(pitch_hi, f.the);
        if (f.v_ind_kts >= 45.0f) frames++, on_nose += f.tire_vrt_frc_veh[nose] > 0.0f;
    }
    printf("take-off trim %+.3f, the yoke let go: the nose tyre loaded %d of %d frames from 45 KIAS to %.1f, the pitch "
           "%+.1f deg at most (%+.1f standing)\n", f.elev_trim, on_nose, frames, f.v_ind_kts, pitch_hi, pitch0);
    ASSERT_GE(f.v_ind_kts, 55.0f);
    // the runway's bumps lift the tyre a frame now and then; a nose lifting off stays off
    EXPECT_GT(on_nose, 0.9f * frames);
    EXPECT_LT(pitch_hi - pitch0, 1.5f);
}

TEST_F(HandFlying, TheComputerPilotRestartsOnTheRunway)
{
    flt_struct& f = flt[0];
    const double x0 = f.dob_x, z0 = f.dob_z;
    msc.ai_flys = 1;
    auto moved_away = [&] {
        f.dob_x = x0 + 500.0;
        f.dob_z = z0 + 500.0;
    };
    auto restarted = [&] { return fabs(f.dob_x - x0) < 1.0 && fabs(f.dob_z - z0) < 1.0; };

    moved_away();
    update_with_fullsim1(0);
    EXPECT_FALSE(restarted()) << "nothing wrong: it flies on";

    moved_away();
    f.fail_stat[100] = 6;
    update_with_fullsim1(0);
    EXPECT_TRUE(restarted()) << "after a failure";
    f.fail_stat[100] = 0;

    moved_away();
    f.V_msc = 0.0f;
    f.phi = 170.0f;
    f.y_agl_mtr = 0.0f;
    update_with_fullsim1(0);
    EXPECT_TRUE(restarted()) << "on its back";

    moved_away();
    f.m_fuel[0] = f.m_fuel[1] = f.m_fuel[2] = 0.0f;
    update_with_fullsim1(0);
    EXPECT_TRUE(restarted()) << "out of fuel";
    EXPECT_GT(f.m_fuel[0] + f.m_fuel[1] + f.m_fuel[2], 0.01f);
    for (int k = 0; k < veh[0].num_tanks; k++)
        EXPECT_LE(f.m_fuel[k], veh[0].m_fuel_tot * veh[0].tank_rat[k] + 1e-3f) << k;
}

// The default flight's first minutes as a new pilot flies them: full throttle on F2, off
// the runway on the keypad, then a climb at 72 KIAS, the yoke on the speed. The engine
// turns above its green arc's bottom with margin the whole climb (its carburettor ices
// only below it) and builds no ice.
TEST_F(HandFlying, ClimbsAtFullThrottleFreeOfCarburettorIce)
{
    const flt_struct& f = flt[0];
    ASSERT_TRUE(fly([&] { keys_toward(pilot(psi0)); })) << f.v_ind_kts << " kt";
    // The climb: the attitude wanted creeps with the speed's error and leads its trend (on
    // the error alone the pilot chases the phugoid, some 3 kt either side), the yoke on the
    // attitude.
    float the_des = f.the, rpm_lo = 1e9f, rpm_hi = 0.0f, ice_hi = 0.0f, kias_lo = 1e9f, kias_hi = 0.0f;
    float kias_was = f.v_ind_kts, trend = 0.0f;   // kt/s, over about a second
    const float t0 = mnw.totl_time;
    const Unseen unseen;
    SteppedClock clock(0.05);
    while (mnw.totl_time - t0 < 180.0f) {
        trend += ((f.v_ind_kts - kias_was) / 0.05f - trend) * 0.05f;
        kias_was = f.v_ind_kts;
        the_des = fltlim(the_des + 0.5f * (f.v_ind_kts - 72.0f) * 0.05f, -5.0f, 20.0f);
        wants_struct w = pilot(psi0);
        w.ptch = fltlim(0.05f * (the_des + 0.3f * (f.v_ind_kts - 72.0f) + 2.0f * trend - f.the) - 0.03f * f.Q, -1.0f, 1.0f);
        keys_toward(w);
        MACIBM_event_proc();
        clock.tick();
        if (mnw.totl_time - t0 < 40.0f) continue;   // onto the climb's speed
        const float rpm = f.POINT_tac_rad[0] * con.rsctorpm;
        rpm_lo = fminf(rpm_lo, rpm), rpm_hi = fmaxf(rpm_hi, rpm);
        kias_lo = fminf(kias_lo, f.v_ind_kts), kias_hi = fmaxf(kias_hi, f.v_ind_kts);
        ice_hi = fmaxf(ice_hi, f.ENGN_crbice[0]);
    }
    printf("climb at full throttle: %.0f..%.0f rpm at %.1f..%.1f KIAS, %.0f ft, %.1f C outside; ice up to %.3f\n", rpm_lo,
           rpm_hi, kias_lo, kias_hi, f.h_ind_ft, con.lcl_T_cel, ice_hi);
    EXPECT_GT(kias_lo, 67.0f);
    EXPECT_LT(kias_hi, 77.0f);
    EXPECT_GE(rpm_lo, veh[0].RSC_mingreen_ENGN * con.rsctorpm + 150.0f);
    EXPECT_EQ(ice_hi, 0.0f);
    EXPECT_FALSE(f.onground_any);
}

// The held stall as a pilot flies it in the default flight: off the runway and up at
// 72 KIAS, the throttle closed on F1, a glide at 62 KIAS (1.3 times the stall speed),
// then the keypad's yoke back to full aft in 6 s, the wings level on it until then, and
// held 10 s with the ailerons neutral, the ball kept centred on the keypad's pedals.
// The wing rocks and the nose drops: the bank stays within 20 deg.
TEST_F(HandFlying, AHeldStallMushesNearWingsLevel)
{
    const flt_struct& f = flt[0];
    ASSERT_TRUE(fly([&] { keys_toward(pilot(psi0)); })) << f.v_ind_kts << " kt";
    const Unseen unseen;
    SteppedClock clock(0.05);
    float the_des = f.the, ped_int = 0.0f;
    auto speed_on_the_yoke = [&](float kias, float the_lo, float the_hi) {
        the_des = fltlim(the_des + 0.5f * (f.v_ind_kts - kias) * 0.05f, the_lo, the_hi);
        return fltlim(0.05f * (the_des + 0.3f * (f.v_ind_kts - kias) - f.the) - 0.03f * f.Q, -1.0f, 1.0f);
    };
    auto ball = [&] {
        ped_int = fltlim(ped_int + 0.15f * f.slip_ind_deg * 0.05f, -1.0f, 1.0f);
        return -fltlim(ped_int + 0.1f * f.slip_ind_deg, -1.0f, 1.0f);
    };
    auto frame = [&](const wants_struct& w) {
        if (f.CONT_thro_ref[0] > 0.0f) key(SDLK_F1, SDL_SCANCODE_F1);
        keypad_toward(w);
        MACIBM_event_proc();
        clock.tick();
    };
    for (float t0 = mnw.totl_time; mnw.totl_time - t0 < 90.0f;) {   // the climb
        wants_struct w = pilot(psi0);
        w.ptch = speed_on_the_yoke(72.0f, -5.0f, 20.0f);
        keys_toward(w);
        MACIBM_event_proc();
        clock.tick();
    }
    for (float t0 = mnw.totl_time; mnw.totl_time - t0 < 40.0f;) {   // idle, the glide settled
        wants_struct w = pilot(psi0);
        w.ptch = speed_on_the_yoke(62.0f, -15.0f, 10.0f);
        w.hdng = ball();
        frame(w);
    }
    ASSERT_EQ(f.CONT_thro_ref[0], 0.0f);
    const float yoke0 = mnw.YK_ptch, h0 = f.h_ind_ft;
    for (float t0 = mnw.totl_time; mnw.totl_time - t0 < 6.0f;) {   // the pull
        wants_struct w = pilot(psi0);
        w.ptch = yoke0 + (1.0f - yoke0) * fltlim((mnw.totl_time - t0) / 6.0f, 0.0f, 1.0f);
        w.hdng = ball();
        frame(w);
    }
    float bank = 0.0f, alpha_hi = 0.0f, kias_lo = 1e9f;
    for (float t0 = mnw.totl_time; mnw.totl_time - t0 < 10.0f;) {   // held
        frame({1.0f, 0.0f, ball()});
        bank = fmaxf(bank, fabsf(f.phi));
        alpha_hi = fmaxf(alpha_hi, f.alpha);
        kias_lo = fminf(kias_lo, f.v_ind_kts);
    }
    printf("held stall from %.0f ft: the yoke %.2f, bank up to %.1f deg, alpha up to %.1f deg, down to %.0f KIAS, %.0f ft "
           "lost\n", h0, mnw.YK_ptch, bank, alpha_hi, kias_lo, h0 - f.h_ind_ft);
    EXPECT_GT(mnw.YK_ptch, 0.97f) << "the yoke full aft";
    EXPECT_GT(alpha_hi, 15.0f) << "it stalled";
    EXPECT_LT(bank, 20.0f);
    EXPECT_FALSE(f.onground_any);
}
