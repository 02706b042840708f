// The deflection update on the fixture glider: control-surface rules, the timed motion
// of gear, doors, flaps and throttles, variable sweep, hidden propellers, bad inputs.
#include <gtest/gtest.h>

#include <cmath>
#include "aircraft/acf_parts.h"
#include "flightmodel/def_angles.h"
#include "shell/HL_TYPES.h"
#include "shell/random.h"
#include "tests/flightmodel/aero_fixture.h"
#include "tests/flightmodel/fm_fixture.h"

static void setup()
{
    AERO_glider(1000.0, 30.0f);
    mnw.prd_FM = 0.02f;
    set.battery = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;   // bus power for the deployable surfaces
}

TEST(DefAngles, NeutralInputsLeaveTheSurfacesAtRest)
{
    setup();
    FM_traps_on();   // the set-up turns them off
    flt[0].flap_rat = 0.4f;
    update_def_angles(0);
    const flt_struct& f = flt[0];
    for (int i : {8, 9, 16, 17, 18}) {
        EXPECT_EQ(f.ail1_def[i], 0.0f) << i;
        EXPECT_EQ(f.spo1_def[i], 0.0f) << i;
        EXPECT_EQ(f.yawb_def[i], 0.0f) << i;
        EXPECT_EQ(f.elev_def[i], 0.0f) << i;
        EXPECT_EQ(f.rudd_def[i], 0.0f) << i;
        EXPECT_NEAR(f.flap_def[i], 0.4f * 30.0f, 1e-5) << i;
    }
    FM_traps_off();
}

TEST(DefAngles, AileronsSpoilersAndCutOuts)
{
    setup();
    FM_traps_on();   // the set-up turns them off
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.ail1_up = 20.0f;
    v.ail1_dn = 10.0f;
    v.roll_to_eng_spo1 = 0.2f;
    v.spo1_up = 40.0f;
    struct row { float roll; float ail_left, ail_right, spo_left, spo_right; };
    const row rows[] = {
        {-1, 20, -10, 40, 0}, {1, -10, 20, 0, 40}, {-0.1f, 2, -1, 0, 0},
        {-0.2f, 4, -2, 0, 0}, {-0.6f, 12, -6, 20, 0},
    };
    for (const row& r : rows) {
        f.FC_roll = r.roll;
        update_def_angles(0);
        EXPECT_NEAR(f.ail1_def[8], r.ail_left, 1e-5) << r.roll;
        EXPECT_NEAR(f.ail1_def[9], r.ail_right, 1e-5) << r.roll;
        EXPECT_NEAR(f.spo1_def[8], r.spo_left, 1e-4) << r.roll;
        EXPECT_NEAR(f.spo1_def[9], r.spo_right, 1e-4) << r.roll;
    }
    // an engagement ratio of 1 never raises the spoiler (and divides by nothing)
    v.roll_to_eng_spo1 = 1.0f;
    f.FC_roll = -1.0f;
    update_def_angles(0);
    EXPECT_EQ(f.spo1_def[8], 0.0f);
    // above the cut-out speed the aileron is exactly 0
    v.ail1_vmax = 120.0f;
    f.v_ind_kts = 121.0f;
    update_def_angles(0);
    EXPECT_EQ(f.ail1_def[8], 0.0f);
    EXPECT_EQ(f.ail1_def[9], 0.0f);
    FM_traps_off();
}

TEST(DefAngles, ElevatorRudderAndTheIncidenceLag)
{
    setup();
    FM_traps_on();   // the set-up turns them off
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    for (int j = 0; j < 3; j++) v.inc_elev[16][j] = 1;   // an all-moving tail half
    f.FC_ptch = 1.0f;
    f.FC_hdng = 1.0f;
    update_def_angles(0);
    EXPECT_NEAR(f.elev_def[16], 20.0f, 1e-5);
    EXPECT_NEAR(f.rudd_def[18], -20.0f, 1e-5);
    EXPECT_EQ(f.elem_inc_inc[16][0], 0.0f) << "the incidence uses the previous call's deflection";
    update_def_angles(0);
    EXPECT_NEAR(f.elem_inc_inc[16][0], -20.0f, 1e-5);
    f.FC_ptch = -1.0f;
    update_def_angles(0);
    EXPECT_NEAR(f.elev_def[16], -15.0f, 1e-5);
    FM_traps_off();
}

// Each incidence increment reaches the elements its row names (a part-wide one all of
// them), adds in its order, and the cycle dump names it for each element it reaches.
TEST(DefAngles, IncidenceIncrementsReachTheirElements)
{
    setup();
    FM_traps_on();   // the set-up turns them off
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.inc_elev[16][0] = v.inc_elev[16][1] = 1;   // the inner two of three
    v.inc_trim[16][2] = 1;
    v.min_trim_elev = -1.0f;
    v.hstb_trim_dn = 4.0f;
    v.Vne_kts = 100.0f;
    v.stab_delinc_to_Vne = 2.0f;
    f.v_ind_kts = 50.0f;
    f.FC_ptch = 0.5f;
    f.elev_trim = -0.5f;
    update_def_angles(0);   // the deflections the next call's incidence uses
    FM_capture cap;
    mnw.cyc_out = 1;
    update_def_angles(0);
    mnw.cyc_out = 0;
    const float elev = -f.elev_def[16], trim = -4.0f * -0.5f / -1.0f, speed = 0.5f * 2.0f;
    EXPECT_EQ(f.elem_inc_inc[16][0], elev + speed);
    EXPECT_EQ(f.elem_inc_inc[16][1], elev + speed);
    EXPECT_EQ(f.elem_inc_inc[16][2], trim + speed);
    EXPECT_EQ(f.elem_inc_inc[8][0], 0.0f) << "the wing takes none of them";
    const std::string dump = cap.cyc_text();
    auto lines = [&](const char* why) {
        int n = 0;
        for (size_t at = dump.find(why); at != std::string::npos; at = dump.find(why, at + 1)) n++;
        return n;
    };
    EXPECT_EQ(lines("thanks to elevator."), 2);
    EXPECT_EQ(lines("thanks to stab trim."), 1);
    EXPECT_EQ(lines("thanks to incidence change with speed."), 6) << "both tail halves, three elements each";
    EXPECT_LT(dump.find("thanks to elevator."), dump.find("thanks to stab trim.")) << "element by element";
    FM_traps_off();
}

TEST(DefAngles, DeployablesMoveAtTheirRatesWithPower)
{
    setup();
    FM_traps_on();   // the set-up turns them off
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.flapEQ = 1;
    v.flap_deftime = 10.0f;
    f.flap_rqst = 1.0f;
    f.sbrk_rqst = 1.0f;
    update_def_angles(0);
    EXPECT_NEAR(f.flap_rat, 0.002f, 1e-7);
    EXPECT_NEAR(f.sbrk_rat, 0.06f, 1e-6);
    for (int i = 0; i < 600; i++) update_def_angles(0);
    EXPECT_NEAR(f.flap_rat, 1.0f, 1e-4) << "stops at the request";
    const float stopped = f.flap_rat;

    // no power: nothing moves
    f.flap_rqst = 0.0f;
    f.sbrk_rqst = 0.0f;
    f.ENGN_bat_volt[0] = 0.1f;
    update_def_angles(0);
    EXPECT_EQ(f.flap_rat, stopped);
    EXPECT_NEAR(f.sbrk_rat, 1.0f, 1e-3);

    // a gap of 0.0001 or less stays
    f.ENGN_bat_volt[0] = 1.0f;
    f.flap_rat = 0.50005f;
    f.flap_rqst = 0.5f;
    update_def_angles(0);
    EXPECT_EQ(f.flap_rat, 0.50005f);
    FM_traps_off();
}

TEST(DefAngles, ThrottleRiseIsRateLimitedAndFallIsImmediate)
{
    setup();
    FM_traps_on();   // the set-up turns them off
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.num_engines = v.num_thrustpoints = 1;
    v.engn_type[0] = 1;
    v.throt_max_FWD = 1.0f;
    v.throt_time_prop = 4.0f;
    f.CONT_thro_ref[0] = 1.0f;
    update_def_angles(0);
    EXPECT_NEAR(f.CONT_thro_use[0], 0.02f / 4.0f, 1e-7);
    update_def_angles(0);
    EXPECT_NEAR(f.CONT_thro_use[0], 0.01f, 1e-7);
    f.CONT_thro_ref[0] = 0.0f;
    update_def_angles(0);
    EXPECT_EQ(f.CONT_thro_use[0], 0.0f);
    FM_traps_off();
}

TEST(DefAngles, GearTravelDoorsAndTheSixthLeg)
{
    setup();
    FM_traps_on();   // the set-up turns them off
    RAND_fill_table(0);
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.gear_retract = 1;
    for (int g = 67; g <= 72; g++) {
        v.part_eq[g] = 1;
        v.gear_cyctim[g] = 10.0f;
        v.Xarm[g] = (float)(g - 67);
    }
    f.gear_handle = 1;
    f.fail_stat[32] = 6;   // the first leg's retraction failed
    f.fail_stat[37] = 6;   // the first tyre burst: no business of the sixth leg
    for (int s = 0; s < 5; s++) {
        const float before = v.gear_deploy[68];
        for (int i = 0; i < 50; i++) {
            update_def_angles(0);
            mnw.totl_time += 0.02f;
        }
        const float per_s = v.gear_deploy[68] - before;
        EXPECT_GE(per_s, 0.05f - 1e-5f);
        EXPECT_LE(per_s, 0.15f + 1e-5f);
    }
    EXPECT_EQ(v.gear_deploy[67], 0.0f) << "a failed retraction keeps the leg where it is";
    EXPECT_GT(v.gear_deploy[72], 0.2f) << "the sixth leg has no failure slot of its own";
    for (int i = 0; i < 1000; i++) update_def_angles(0);
    EXPECT_EQ(v.gear_deploy[68], 1.0f);

    // a type-3 door: open between 0.2 and 0.8 of the travel, closed at the ends
    v.gear_door_typ[0] = 3;
    v.gear_door_loc[0][0] = 1.0f;   // at leg 68
    v.gear_door_ret_ang[0] = 0.0f;
    v.gear_door_ext_ang[0] = 90.0f;
    f.fail_stat[33] = 6;            // hold leg 68 where the test puts it
    const float rows[][2] = {{0, 0}, {0.1f, 45}, {0.2f, 90}, {0.5f, 90}, {0.8f, 90}, {0.9f, 45}, {1, 0}};
    for (const auto& r : rows) {
        v.gear_deploy[68] = r[0];
        update_def_angles(0);
        EXPECT_NEAR(v.gear_door_ang_now[0], r[1], 1e-3) << r[0];
    }
    FM_traps_off();
}

TEST(DefAngles, SweepWrapsAndHiddenPropellersComeBack)
{
    setup();
    FM_traps_on();   // the set-up turns them off
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.varsweep[9] = 1;
    v.sweep1[9] = 170.0f;
    v.sweep2[9] = -170.0f;
    f.swdi_rat = 0.5f;
    update_def_angles(0);
    EXPECT_NEAR(v.sweepnow[9], 180.0f, 1e-4);
    // The turned geometry follows the sweep as it moves, frame after frame.
    for (float rat : {0.5f, 0.25f, 0.25f, 0.0f}) {
        f.swdi_rat = rat;
        update_def_angles(0);
        EXPECT_EQ(f.sin_act_sweep[9], sinf(v.sweepnow[9] * con.degtorad)) << rat;
        EXPECT_EQ(f.cos_act_sweep[9], cosf(v.sweepnow[9] * con.degtorad)) << rat;
        EXPECT_EQ(f.cos_act_dihed[9], cosf(v.dihednow[9] * con.degtorad)) << rat;
    }
    f.swdi_rat = 0.5f;
    update_def_angles(0);

    v.num_engines = v.num_thrustpoints = 1;
    v.engn_type[0] = 1;
    v.hide_prop_at_90_vect = 1;
    v.inc_vect[0][0] = 1;
    v.vect_max_disc = 90.0f;
    f.vect_rat = 1.0f;
    update_def_angles(0);
    EXPECT_EQ(f.vert_disc_cant_vector[0], 90.0f);
    EXPECT_EQ(have_this_part(0, 0, 6), 0) << "hidden at 90 deg";
    f.vect_rat = 0.0f;
    update_def_angles(0);
    EXPECT_EQ(f.vert_disc_cant_vector[0], 0.0f);
    EXPECT_EQ(have_this_part(0, 0, 6), 1) << "back when the vectoring returns";
    FM_traps_off();
}

TEST(DefAngles, NonNumbersFromOutsideAreNeutral)
{
    setup();
    flt_struct& f = flt[0];
    veh[0].flapEQ = 1;
    veh[0].flap_deftime = 10.0f;
    f.flap_rat = 0.3f;
    f.sbrk_rat = 0.2f;
    f.FC_ptch = f.FC_roll = f.FC_hdng = f.elev_trim = NAN;
    f.flap_rqst = f.sbrk_rqst = NAN;
    update_def_angles(0);
    EXPECT_EQ(f.flap_rat, 0.3f);
    EXPECT_EQ(f.sbrk_rat, 0.2f);
    for (int i : {8, 9, 16, 17, 18}) {
        EXPECT_EQ(f.ail1_def[i], 0.0f);
        EXPECT_EQ(f.elev_def[i], 0.0f);
        EXPECT_EQ(f.rudd_def[i], 0.0f);
        EXPECT_TRUE(std::isfinite(f.flap_def[i]));
    }
    // a flap-detent count beyond the table reads its last entry
    veh[0].flap_detents = 40;
    veh[0].flap_dn[7] = 35.0f;
    f.flap_rat = 1.0f;
    update_def_angles(0);
    EXPECT_NEAR(f.flap_def[9], 35.0f, 1e-5);
}
