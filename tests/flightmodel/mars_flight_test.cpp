// Our Mars aircraft flown whole on Mars: MAR1's thin, cold air at -8,500 m and 0.38 g,
// the real motor, propeller, wings and gear through the physics step, a pilot's hands
// on the controls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include "aircraft/acf.h"
#include "aircraft/plane_load.h"
#include "flightmodel/autopilot.h"
#include "flightmodel/def_angles.h"
#include "flightmodel/physics_step.h"
#include "graphics2d/texture.h"
#include "render/atmosphere.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/text_helpers.h"
#include "tests/flightmodel/fm_fixture.h"
#include "tests/flightmodel/ground_fixture.h"
#include "tools/bench_start.h"

namespace {

constexpr double MAR1_M = -8500.0;   // the field's elevation below the datum

struct MarsFlight : testing::Test {
    FM_capture cap;
    void SetUp() override
    {
        setenv("AERODECK_AUTOANSWER", "1", 1);
        FM_setup(0.0);
        CON_set_planet(1);
        env.planet = 1;
        FIX_tables();
        TEX_align_buffers();
        FM_default_aircraft_paths();
        C_printf(bmp_path, sizeof bmp_path, "%sResources:bitmaps:", app_path);
        C_printf(wav_path, sizeof wav_path, "%sResources:sounds:", app_path);
        C_printf(veh[0].path, sizeof veh[0].path, "%sAircraft:Mars Planes:Sandpiper M1:Sandpiper M1.acf", app_path);
        load_plane(0);
        ASSERT_EQ(veh[0].engn_type[0], 3);   // the motor: nothing burns in that air
        GRID_plane(0.0f, 0.0f, 0.0f);
        ASSERT_TRUE(BENCH_set_surface(BENCH_PAVED));
        FIX_rest_on_ground(veh[0].h_eqlbm);
        BENCH_flight_start();
        air();
        FM_traps_on();
    }
    void TearDown() override
    {
        FM_traps_off();
        EXPECT_EQ(cap.xer_text().find("not a number"), std::string::npos) << "a sub-step went bad";
    }
    // The standard Martian day at the aircraft, the flat ground at MAR1's elevation.
    static void air()
    {
        const double h = flt[0].dob_y + MAR1_M;
        float T, P, rho, a;
        find_local_air(1, (float)h, &T, &P, &rho, &a);
        con.lcl_T_cel = T;
        con.lcl_P_pas = P;
        con.lcl_r_met = rho;
        con.lcl_sig = rho / con.sl_r_met;
        con.lcl_a = a;
        const double r = con.planet_rad + h;
        con.lcl_g = (float)(con.planet_mu / (r * r));
    }
    void fly(float seconds, const std::function<bool()>& each)
    {
        for (int n = 0, N = (int)lroundf(seconds / 0.02f); n < N; n++) {
            if (each && each()) return;
            air();
            mnw.prd_FM = 0.02f;
            update_autopilot(0);
            update_def_angles(0);
            update_with_fullsim2(0);
            flt[0].dob_ele = flt[0].dob_y + MAR1_M;
        }
    }
    // Wings level on the ailerons, the ball on the rudder, the pitch onto the_des.
    void hands(float the_des)
    {
        const flt_struct& f = flt[0];
        mnw.YK_roll = fltlim(-0.05f * f.phi - 0.02f * f.P, -1.0f, 1.0f);
        mnw.YK_hdng = fltlim(-0.1f * f.beta - 0.05f * f.R, -1.0f, 1.0f);
        mnw.YK_ptch = fltlim(0.05f * (the_des - f.the) - 0.03f * f.Q, -1.0f, 1.0f);
    }
};

}  // namespace

// The Mars notice named a folder of Mars aircraft we did not ship. Ours takes off from
// MAR1's 12,000 ft runway at full throttle, rotated onto 8 deg at 25 m/s, and climbs
// for 60 s wings level.
TEST_F(MarsFlight, TakesOffFromMar1AndClimbsAMinute)
{
    flt_struct& f = flt[0];
    f.parkbrake = 0.0f;
    for (float& t : f.CONT_thro_ref) t = veh[0].throt_max_FWD;
    const double z0 = f.dob_z;
    double roll_m = -1.0;
    fly(240.0f, [&] {
        hands(f.AV_msc > 25.0f ? 8.0f : 0.0f);
        if (!f.onground_any && f.dob_y > veh[0].h_eqlbm + 5.0) roll_m = z0 - f.dob_z;
        return roll_m >= 0.0;
    });
    printf("Mars take-off: %.0f m of runway, airborne at %.1f m/s true (%.1f KIAS), %.0f rpm\n", roll_m, f.AV_msc,
           f.v_ind_kts, f.POINT_tac_rad[0] * con.rsctorpm);
    ASSERT_GT(roll_m, 0.0) << "still on the ground at " << f.AV_msc << " m/s";
    EXPECT_LT(roll_m, 12000.0 * con.fttomtrs);
    const double y0 = f.dob_y;
    float phi_max = 0.0f, v_min = 1e9f;
    fly(60.0f, [&] {
        hands(8.0f);
        phi_max = fmaxf(phi_max, fabsf(f.phi));
        v_min = fminf(v_min, f.AV_msc);
        return false;
    });
    const float climb = (float)(f.dob_y - y0);
    printf("Mars climb: %.0f m in 60 s (%.0f ft/min), %.1f..%.1f m/s true, bank up to %.1f deg, %.1f kW\n", climb,
           climb / 60.0f * 60.0f * con.mtrstoft, v_min, f.AV_msc, phi_max, f.ENGN_power[0] / 1000.0f);
    EXPECT_GT(climb, 100.0f);
    EXPECT_LT(phi_max, 15.0f);
    EXPECT_GT(v_min, 0.9f * veh[0].est_Vs_msc * sqrtf(1.225f / con.lcl_r_met));
}
