// The in-flight update's aircraft systems on records set up in code: the logbook's
// hours and landings, icing, fuel, hydraulics, vacuum, the cabin, the transponder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/math_helpers.h"
#include "sim/world_in_flight.h"
#include "world/nav_files.h"
#include "world/planet_nav.h"
#include "world/world_lists.h"

// Drives update_world_in_flight over global records that SetUp has zeroed and then filled with a
// calm midday flight. A case sets the few fields its system reads, advances the clock with
// frames() or touch_down(), or sets mnw.totl_time itself, and checks what the update wrote back.
// Two time sources matter: amounts that build up per frame use the period mnw.prd_FM, while
// landings and the hydraulic failure are timed by mnw.totl_time. One-second work such as icing
// runs only in frames where mnw.puff1 is set.
class Systems : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The records are plain globals that outlive a case, so each one is wiped before use. The
        // vectors further down are emptied with clear(), since writing zeros over a container
        // would corrupt it.
        memset(&mnw, 0, sizeof mnw);
        memset(&set, 0, sizeof set);
        memset(&net, 0, sizeof net);
        memset(&nav, 0, sizeof nav);
        memset(&rel, 0, sizeof rel);
        memset(&atm, 0, sizeof atm);
        memset(&msc, 0, sizeof msc);
        memset(veh, 0, sizeof veh);
        memset(flt, 0, sizeof flt);
        world_in_flight_forget();
        CON_set_defaults();
        set_planet_specs(0);
        env.lat_sou = 33.0f;
        env.lon_wes = -118.5f;
        vec_nav.clear();
        nav_hash.clear();
        vec_apt.clear();
        // The position in this list is the airport number used by the cases: 0 is KAAA and 1 is
        // KBBB.
        for (const char* id : {"KAAA", "KBBB"}) {
            vec_apt_struct a{};
            snprintf(a.apt_id, sizeof a.apt_id, "%s", id);
            vec_apt.push_back(a);
        }
        mnw.prd_FM = 0.05f;
        mnw.menu_up = -1;
        // Noon and 50 km visibility keep night and instrument hours from counting unless a case
        // asks for them, and 15 degrees keeps ice away.
        mnw.locl_time = 12.0f * 3600.0f;
        atm.vis_sky = 50000.0f;
        con.lcl_T_cel_total = 15.0f;
        con.lcl_sig = 1.0f;
        flt[0].dob_y = 1000.0;
    }
    static void frames(int n, float dt = 0.05f)
    {
        for (int i = 0; i < n; i++) {
            // The clock moves before the update, by the same 0.05 s as prd_FM, so both time
            // sources agree.
            mnw.totl_time += dt;
            update_world_in_flight();
        }
    }
    // A touchdown at airport a at time t after some time in the air.
    static void touch_down(float t, int a)
    {
        // A landing is the change from air to ground between two updates, so one update has to see
        // the aircraft flying first. The airport is set in between, for the landing update to
        // read.
        flt[0].onground_any = 0;
        mnw.totl_time = t - 0.05f;
        update_world_in_flight();
        msc.loc_apt_wrl = a;
        flt[0].onground_any = 1;
        mnw.totl_time = t;
        update_world_in_flight();
    }
};

TEST_F(Systems, BouncesWithinAMinuteCountOneLanding)
{
    touch_down(100.0f, 1);
    EXPECT_EQ(msc.log_numb_land[0], 1);
    EXPECT_STREQ(msc.log_dest[0], "KBBB");
    touch_down(130.0f, 1);
    EXPECT_EQ(msc.log_numb_land[0], 1) << "30 s after: a bounce";
    // Only 31 s after the bounce at 130, so this also shows that a bounce does not restart the
    // minute.
    touch_down(161.0f, 1);
    EXPECT_EQ(msc.log_numb_land[0], 2) << "61 s after the counted one";
}

TEST_F(Systems, CrossCountryTimeIsCreditedAtAnotherAirportNotAtTheFirstTouchdown)
{
    const float h = 0.05f / 3600.0f;
    flt[0].onground_any = 0;
    // 72,000 frames of 0.05 s make 3,600 s.
    frames(72000);   // an hour's flight from somewhere, first touchdown at A
    touch_down(mnw.totl_time + 0.05f, 0);
    EXPECT_EQ(msc.log_xcnt_time[0], 0.0f) << "the first touchdown of the run only records its airport";
    flt[0].onground_any = 0;
    frames(36000);
    touch_down(mnw.totl_time + 100.0f, 0);
    EXPECT_EQ(msc.log_xcnt_time[0], 0.0f) << "back at A: the trip goes on";
    flt[0].onground_any = 0;
    frames(36000);
    touch_down(mnw.totl_time + 100.0f, 1);
    // The hour flown before the first touchdown at A is included, though nothing was credited
    // there.
    EXPECT_NEAR(msc.log_xcnt_time[0], 2.0f + 2 * h, 0.01f) << "at B: all the airborne time so far";
    // 144,000 frames of 0.05 s are 2 h. The two 100 s clock jumps would add 0.056 h, well outside
    // the tolerance, so hours must grow by the frame period and not by the clock.
    EXPECT_NEAR(msc.log_flit_time[0], 2.0f, 0.01f);
}

TEST_F(Systems, InstrumentAndNightTimeHaveTheirEdges)
{
    const float dt = 0.05f / 3600.0f;
    // Each limit is tried on it and just past it: exactly 3 nm, 19 h and 5 h do not count, while
    // 2.99 nm, 19.01 h and 4.99 h do.
    struct { float vis_nm, hour; int inst, night; } cases[] = {
        {3.0f, 12.0f, 0, 0}, {2.99f, 12.0f, 1, 0}, {10.0f, 19.0f, 0, 0}, {10.0f, 19.01f, 0, 1},
        {10.0f, 5.0f, 0, 0}, {10.0f, 4.99f, 0, 1}};
    for (auto& c : cases) {
        msc.log_inst_time[0] = msc.log_nigt_time[0] = 0.0f;
        atm.vis_sky = c.vis_nm * con.nmtomtrs;
        mnw.locl_time = c.hour * 3600.0f;
        frames(1);
        EXPECT_FLOAT_EQ(msc.log_inst_time[0], c.inst * dt) << c.vis_nm << " nm";
        EXPECT_FLOAT_EQ(msc.log_nigt_time[0], c.night * dt) << c.hour << " h";
    }
}

TEST_F(Systems, IceBuildsInOvercastAtFreezingAndHeatRemovesIt)
{
    // Exactly 0 degrees already counts as freezing, and the aircraft at 1,000 m is inside the
    // layer set below.
    con.lcl_T_cel_total = 0.0f;
    atm.cld_type[1] = 5;
    atm.base_h_MSL[1] = 500.0f;
    atm.tops_h_MSL[1] = 2000.0f;
    set.ice_pitot_heat = 1;
    flt[0].pitot_ice = 1.0f;
    mnw.puff1 = 1;
    frames(1);
    mnw.puff1 = 0;
    // Ten more frames would multiply the ice if it built up in every frame instead of once a
    // second.
    frames(10);   // not on a one-second frame: nothing
    EXPECT_NEAR(flt[0].frame_ice, 0.004f, 1e-6f);
    EXPECT_NEAR(flt[0].pitot_ice, 1.0f - 0.006f, 1e-6f);

    flt[0].fail_stat[42] = 6;   // the anti-ice has failed: heat does nothing
    mnw.puff1 = 1;
    frames(1);
    // With its heat failed, the pitot gains the same 0.004 as the unheated frame: 0.994 becomes
    // 0.998.
    EXPECT_NEAR(flt[0].pitot_ice, 1.0f - 0.006f + 0.004f, 1e-6f);

    flt[0].dob_y = 3000.0;   // above the layer, in rain
    atm.rain_rat_amb = 0.5f;
    flt[0].frame_ice = 0.0f;
    frames(1);
    EXPECT_NEAR(flt[0].frame_ice, 0.0025f - 0.001f, 1e-6f) << "rain ices whenever an overcast layer exists";
}

TEST_F(Systems, CarbHeatAtExactlyHalfHoldsTheIce)
{
    veh[0].num_engines = 1;
    veh[0].RSC_idlespeed_ENGN = 60.0f;
    veh[0].RSC_mingreen_ENGN = 200.0f;
    flt[0].ENGN_tacrad[0] = 100.0f;
    con.lcl_T_cel_total = 10.0f;
    mnw.puff1 = 1;
    // Below half heat a second adds 0.005 of ice, above half it removes 0.2, and at exactly half
    // neither happens. The ice goes back to 0.3 before each case so the changes do not add up.
    struct { float heat, want; } cases[] = {{0.5f, 0.3f}, {0.49f, 0.305f}, {0.51f, 0.1f}};
    for (auto& c : cases) {
        flt[0].ENGN_crbice[0] = 0.3f;
        flt[0].CONT_heat[0] = c.heat;
        frames(1);
        EXPECT_NEAR(flt[0].ENGN_crbice[0], c.want, 1e-6f) << c.heat;
    }
}

TEST_F(Systems, DumpingEmptiesTanksZeroToTwoInFiveMinutesAndNeedsTanks)
{
    veh[0].m_fuel_tot = 900.0f;
    veh[0].tank_rat[0] = veh[0].tank_rat[1] = veh[0].tank_rat[2] = 1.0f;
    set.dumping_fuel = 1;
    for (int tanks : {2, 3}) {
        veh[0].num_tanks = tanks;
        for (float& m : flt[0].m_fuel) m = 300.0f;
        frames(1);
        // Each tank loses an equal share of the full load over 300 s: 900 / 2 x 0.05 / 300 = 0.075
        // a frame with two tanks, 0.05 with three. Tank 2 is drained even when the aircraft has
        // only two.
        for (int i = 0; i < 3; i++)
            EXPECT_NEAR(flt[0].m_fuel[i], 300.0f - 900.0f / tanks * 0.05f / 300.0f, 1e-4f) << tanks << " tanks, tank " << i;
    }
    // The share per tank divides by this count, so zero has to be caught first.
    veh[0].num_tanks = 0;
    for (float& m : flt[0].m_fuel) m = 300.0f;
    frames(1);
    for (int i = 0; i < 3; i++) EXPECT_EQ(flt[0].m_fuel[i], 300.0f) << "no tanks: nothing to dump";
    // The total follows the tank count too: it is 0 although the three records still hold 900.
    EXPECT_EQ(flt[0].m_fuel_total, 0.0f);
}

TEST_F(Systems, TransferMovesATenthOfAPercentASecondWithBusPower)
{
    veh[0].num_engines = 1;
    veh[0].num_tanks = 3;
    veh[0].m_fuel_tot = 1000.0f;
    veh[0].tank_rat[0] = veh[0].tank_rat[1] = veh[0].tank_rat[2] = 1.0f / 3.0f;
    flt[0].m_fuel[0] = 100.0f;
    flt[0].m_fuel[1] = 200.0f;
    flt[0].m_fuel[2] = 0.0f;
    // A setting of 1 makes tank 0 the receiver.
    set.fuel_tank_xfr = 1;
    frames(1);
    EXPECT_EQ(flt[0].m_fuel[0], 100.0f) << "no bus power";
    set.battery = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    frames(1);
    // A thousandth of the 1,000 capacity per second, for 0.05 s, is 0.05. Tank 2 is empty and must
    // not go negative, so tank 1 gives all of it.
    EXPECT_NEAR(flt[0].m_fuel[0], 100.05f, 1e-4f);
    EXPECT_NEAR(flt[0].m_fuel[1], 199.95f, 1e-4f) << "the only source holding fuel";
    EXPECT_EQ(flt[0].m_fuel[2], 0.0f);
    EXPECT_NEAR(flt[0].m_fuel_total, 300.0f, 1e-3f);
}

TEST_F(Systems, HydraulicsBleedToZeroExactly180SecondsAfterTheFailure)
{
    veh[0].ff_hydraulic = 1;
    veh[0].num_engines = 1;
    veh[0].engn_type[0] = 4;
    flt[0].ENGN_N1_[0] = 25.0f;   // three times the speed ratio
    mnw.totl_time = 1000.0f;
    // This healthy update records the pressure and time from which the loss is later measured.
    update_world_in_flight();
    EXPECT_FLOAT_EQ(rel.hyd_rat, 0.75f);
    flt[0].fail_stat[45] = 6;
    // The clock leaps between single updates, so the value has to come from the time elapsed and
    // not from a step per frame: after 90 of 180 s, half of 0.75 is left.
    struct { float t, want; } cases[] = {{1090.0f, 0.375f}, {1179.0f, 0.75f / 180.0f}, {1180.0f, 0.0f}, {1300.0f, 0.0f}};
    for (auto& c : cases) {
        mnw.totl_time = c.t;
        update_world_in_flight();
        EXPECT_NEAR(rel.hyd_rat, c.want, 1e-4f) << c.t;
    }
    EXPECT_EQ(rel.RAT_on, 0);
}

TEST_F(Systems, VacuumComesFromPropellerEnginesOnly)
{
    struct { int engines, type; float tac, want; } cases[] = {
        {0, 0, 0.0f, 0.0f},       // a glider: engine 0 of type 0, no engines
        {1, 0, 50.0f, 1.0f},      // half the redline: sqrt(2 x 0.5)
        {1, 0, 12.5f, 0.5f},
        {1, 4, 0.0f, 1.0f},       // a jet keeps full vacuum
    };
    veh[0].RSC_redline_ENGN = 100.0f;
    for (auto& c : cases) {
        veh[0].num_engines = c.engines;
        veh[0].engn_type[0] = c.type;
        flt[0].ENGN_tacrad[0] = c.tac;
        frames(1);
        EXPECT_NEAR(flt[0].vacuum, c.want, 1e-5f) << c.engines << " engines of type " << c.type;
    }
    // The last case left a jet with full vacuum, so the failure has something to take away.
    flt[0].fail_stat[0] = 6;
    frames(1);
    EXPECT_EQ(flt[0].vacuum, 0.0f);
}

TEST_F(Systems, WithBleedAirOffTheCabinFollowsOutsideAtATenSecondTimeConstant)
{
    veh[0].max_press_diff = 8.0f;
    set.cabin_alt_set_ft = 8000.0f;
    set.cabin_vvi_set_fpm = 500.0f;
    set.max_allowable_alt_ft = 40000.0f;
    con.sl_P_pas = 101325.0f;
    flt[0].dob_ele = 10000.0 / con.mtrstoft;
    // Outside pressure altitude: 1,000 ft for each inch of mercury below 29.92, plus the height.
    // Sea-level pressure is standard here, so it comes to about 10,000 ft.
    const float outside = (29.92f - 101325.0f * con.pasto_hg) * 1000.0f + 10000.0f;
    set.cabin_alt_act_ft = 0.0f;
    frames(1);
    // Closing a gap of 10,000 ft with a 10 s time constant is 1,000 ft/s, or 60,000 ft/min. One
    // 0.05 s frame then lifts the cabin by about 50 ft.
    EXPECT_NEAR(set.cabin_vvi_act_fpm, 6.0f * outside, 1.0f) << "no climb limit";
    EXPECT_NEAR(set.cabin_alt_act_ft, 6.0f * outside / 60.0f * 0.05f, 0.01f);

    set.bleed_air_on = 1;   // pressurised: towards 8000 ft, no faster than 500 ft/min
    // Starts 1,000 ft above the set altitude, and below from 7,000 ft, so the limit is checked in
    // both directions.
    set.cabin_alt_act_ft = 9000.0f;
    frames(1);
    EXPECT_FLOAT_EQ(set.cabin_vvi_act_fpm, -500.0f);
    set.cabin_alt_act_ft = 7000.0f;
    frames(1);
    EXPECT_FLOAT_EQ(set.cabin_vvi_act_fpm, 500.0f);
}

TEST_F(Systems, TheTransponderLightIsHeldOnInMode4)
{
    set.tran_mode = 4;
    mnw.totl_time = 50.0f;
    for (int i = 0; i < 40; i++) {
        frames(1);
        EXPECT_EQ(set.tran_lite, 1);
        EXPECT_EQ(set.tran_alpha, 1.0f);
    }
    set.tran_mode = 1;   // standby: never lit
    // Ten seconds of frames, each checked, because a light that flashes now and then could slip
    // past a single look.
    for (int i = 0; i < 200; i++) {
        frames(1);
        EXPECT_EQ(set.tran_lite, 0);
    }
}

TEST_F(Systems, ALogbookEntryIsReusedAfterThreeMinutesOrLess)
{
    // The logbook keeps six characters of the tail number, so the X is dropped, and it stores the
    // aircraft's name without ".acf".
    snprintf(veh[0].tailnum, sizeof veh[0].tailnum, "N12345X");
    snprintf(veh[0].name, sizeof veh[0].name, "Trainer 172.acf");
    msc.loc_apt_wrl = 1;
    // -1 stands for no entry yet; the first call has to move on to entry 0 without reading before
    // the arrays.
    msc.log_index = -1;
    logbook_entry();
    EXPECT_EQ(msc.log_index, 0);
    EXPECT_STREQ(msc.log_tail[0], "N12345");
    EXPECT_STREQ(msc.log_acft[0], "Trainer 172");
    EXPECT_STREQ(msc.log_depa[0], "KBBB");
    EXPECT_STREQ(msc.log_dest[0], "KBBB");
    EXPECT_GT(msc.log_date[0], 240000);
    msc.log_flit_time[0] = 0.05f;
    logbook_entry();
    EXPECT_EQ(msc.log_index, 0) << "0.05 h: reused";
    msc.log_flit_time[0] = 0.06f;
    // Entry 0 keeps these two landings when the next flight opens entry 1: 0.06 h is 3.6 minutes,
    // past the limit for reuse.
    msc.log_numb_land[0] = 2;
    logbook_entry();
    EXPECT_EQ(msc.log_index, 1);
    EXPECT_EQ(msc.log_numb_land[0], 2);
    EXPECT_EQ(msc.log_flit_time[1], 0.0f);

    msc.log_index = MSC_LOG_ENTRIES - 1;   // full: the last entry is reused
    // One hour is too long for ordinary reuse, so it is the end of the array that holds the index
    // here.
    msc.log_flit_time[MSC_LOG_ENTRIES - 1] = 1.0f;
    msc.loc_apt_wrl = 77;                  // past the list: no identifier
    logbook_entry();
    EXPECT_EQ(msc.log_index, MSC_LOG_ENTRIES - 1);
    EXPECT_STREQ(msc.log_depa[MSC_LOG_ENTRIES - 1], "");
}
