// The automatic settings: derived fields, defaults for old records and the clamps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include "aircraft/acf.h"
#include "shell/HL_TYPES.h"
#include "tests/aircraft/acf_fixture.h"

TEST(AcfAutoset, ControlSpansAndElementGeometry)
{
    veh_struct& v = veh[0];
    FIX_plane(v);
    v.part_eq[10] = 1;   // a wing with elements 1 and 2 flapped
    v.els[10] = 4;
    for (int e = 0; e < 10; e++) v.flap[10][e] = (e == 1 || e == 2);
    v.flap[10][7] = 1;   // beyond els: ignored
    v.Croot[10] = 10.0f;
    v.Ctip[10] = 5.0f;
    v.els[11] = 5;       // the example wing: root 10, tip 5, 5 elements, 20 long
    v.part_eq[11] = 1;
    v.Croot[11] = 10.0f;
    v.Ctip[11] = 5.0f;
    v.semilen_SEG[11] = 20.0f;
    v.flapEQ = 1;        // stored derived flags never survive
    v.ail1_elR[11] = 3.0f;
    ACF_autoset(0);

    EXPECT_EQ(v.flap_elR[10], 1.0f);
    EXPECT_EQ(v.flap_elT[10], 3.0f);
    EXPECT_EQ(v.flap_elR[11], 10.0f);   // no flap: 10 and 0
    EXPECT_EQ(v.flap_elT[11], 0.0f);
    EXPECT_EQ(v.ail1_elR[11], 10.0f);
    EXPECT_EQ(v.ail1_elR[8], 3.0f);
    EXPECT_EQ(v.ail1_elT[8], 5.0f);
    EXPECT_EQ(v.elev_elR[16], 0.0f);
    EXPECT_EQ(v.elev_elT[16], 3.0f);
    EXPECT_FLOAT_EQ(v.s[11][0], 38.0f);
    EXPECT_FLOAT_EQ(v.mac[11][0], (19.0f - 90.0f / 19.0f) * 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(v.element_len[11], 4.0f);
    EXPECT_EQ(v.flapEQ, 1);

    // a swept element: the area follows the cosine of the sweep
    v.sweep1[11] = 60.0f;
    ACF_autoset(0);
    EXPECT_NEAR(v.s[11][0], 19.0f, 1e-4);
}

TEST(AcfAutoset, StoredFlagsAreDerivedAgain)
{
    veh_struct& v = veh[1];
    FIX_plane(v);
    for (int k : {8, 9})
        for (int e = 0; e < 10; e++) v.flap[k][e] = 0;
    v.flapEQ = 1;
    v.slatEQ = 1;
    v.has_gear = 0;
    ACF_autoset(1);
    EXPECT_EQ(v.flapEQ, 0);   // no flap element and no flaperon
    EXPECT_EQ(v.slatEQ, 0);
    EXPECT_EQ(v.has_gear, 1);

    v.ail1_flaps = 0.5f;      // flaperons count as flaps
    ACF_autoset(1);
    EXPECT_EQ(v.flapEQ, 1);
}

TEST(AcfAutoset, LastMainRotorTakesTheCollective)
{
    veh_struct& v = veh[0];
    FIX_plane(v);
    v.num_engines = 1;
    v.num_thrustpoints = 5;
    const int types[5] = {5, 3, 5, 3, 5};   // three tail rotors, two main rotors
    for (int i = 0; i < 5; i++) {
        v.prop_type[i] = types[i];
        v.els[i] = 2;
    }
    v.has_tailrotor = 0;
    ACF_autoset(0);
    EXPECT_EQ(v.has_collective, 1);
    EXPECT_EQ(v.collective_en, 3);
    EXPECT_EQ(v.has_tailrotor, 1);
    EXPECT_EQ(v.ott_the_ratio, 0.25f);   // autopilot defaults see the collective

    v.prop_type[1] = v.prop_type[3] = 1;
    ACF_autoset(0);
    EXPECT_EQ(v.has_collective, 0);
    EXPECT_EQ(v.collective_en, 0);
    EXPECT_EQ(v.has_tailrotor, 1);        // never cleared
}

TEST(AcfAutoset, PropTypesOfJetsAndStrangeValues)
{
    veh_struct& v = veh[2];
    FIX_plane(v);
    v.num_engines = 3;
    v.num_thrustpoints = 4;
    v.engn_type[0] = 4;    // jet
    v.engn_type[1] = 1;
    v.engn_type[2] = 5;    // jet
    v.prop_type[1] = 77;
    v.prop_type[3] = -4;   // a lift fan of its own
    ACF_autoset(2);
    EXPECT_EQ(v.prop_type[0], 9);
    EXPECT_EQ(v.prop_type[1], 8);
    EXPECT_EQ(v.prop_type[2], 9);
    EXPECT_EQ(v.prop_type[3], 0);
}

TEST(AcfAutoset, TrimDefaults)
{
    struct Case { float all; float one; float want_elev, want_ailn, want_small; };
    const Case cases[] = {
        {0.004f, 0.004f, 0.5f, 0.25f, 0.25f},    // all small: the defaults
        {0.004f, 0.005f, 0.005f, 0.004f, 0.004f}, // one at 0.005: none set
        {0.0f, 0.3f, 0.3f, 0.001f, 0.001f},       // small ones raised to 0.001
    };
    for (const Case& c : cases) {
        veh_struct& v = veh[0];
        FIX_plane(v);
        v.min_trim_elev = c.one;
        v.max_trim_elev = v.min_trim_ailn = v.max_trim_ailn = v.min_trim_rudd = v.max_trim_rudd = c.all;
        ACF_autoset(0);
        EXPECT_FLOAT_EQ(v.min_trim_elev, c.want_elev) << c.one;
        EXPECT_FLOAT_EQ(v.min_trim_ailn, c.want_ailn) << c.one;
        EXPECT_FLOAT_EQ(v.max_trim_rudd, c.want_small) << c.one;
        EXPECT_EQ(v.elev_trim_speedrat, 1.0f);
    }
}

TEST(AcfAutoset, DefaultsOfOlderRecords)
{
    veh_struct& v = veh[0];
    FIX_plane(v);
    v.ASloV_old_all = 40.0f;
    v.AShiV_old_all = 200.0f;
    v.HUD_ctr_y_OLD = 300.0f;
    v.vect_min_disc = -10.0f;
    v.vect_max_disc = 95.0f;
    v.custom_autopilot = 0;
    v.ott_phi_ratio = 7.0f;
    ACF_autoset(0);
    EXPECT_EQ(v.ASlo_the_V, 40.0f);
    EXPECT_EQ(v.ASlo_phi_V, 40.0f);
    EXPECT_EQ(v.AShi_psi_V, 200.0f);
    EXPECT_EQ(v.HUD_ctr_y[0], 300.0f);
    EXPECT_EQ(v.HUD_ctr_y[8], 300.0f);
    EXPECT_EQ(v.HUD_ctr_y[5], 555.0f);
    EXPECT_EQ(v.HUD_ctr_y_OLD, 0.0f);
    EXPECT_EQ(v.vect_min_nace, -10.0f);
    EXPECT_EQ(v.vect_max_nace, 95.0f);
    EXPECT_EQ(v.ott_phi_ratio, 1.0f);
    EXPECT_EQ(v.ail2_vmax, 9999.0f);
    EXPECT_EQ(v.ail1_vmax, 999.0f);
    EXPECT_EQ(v.max_ITT_C, 680.0f);
    EXPECT_EQ(v.fuel_intro_time_jet, 10.0f);
    EXPECT_EQ(v.flap_deftime, 1.0f);
    EXPECT_EQ(v.gear_cyctim[70], 1.0f);
    EXPECT_EQ(v.snd_kias, 160.0f);
    EXPECT_EQ(v.snd_rpm_prp, 2500.0f);
    EXPECT_EQ(v.snd_rpm_eng, 2500.0f);

    v.ASlo_the_V = 5.0f;   // one per-axis speed set: the old value is not taken
    v.ASloV_old_all = 1.0f;
    ACF_autoset(0);
    EXPECT_EQ(v.ASlo_the_V, 5.0f);
    EXPECT_EQ(v.ASlo_psi_V, 40.0f);
}

TEST(AcfAutoset, FuselageStationsRunAft)
{
    veh_struct& v = veh[0];
    FIX_plane(v);
    for (int s = 0; s < 20; s++)
        for (int r = 0; r < 18; r++) {
            v.body_X[44][s][r] = (float)r;
            v.body_Y[44][s][r] = (float)s;
            v.body_Z[44][s][r] = 1.0f * s;
        }
    v.body_Z[44][16][3] = 14.0f;   // not aft of station 15
    v.body_Z[44][17][3] = 15.0005f; // aft of 15 but not of the moved 16
    ACF_autoset(0);
    EXPECT_EQ(v.body_Y[44][16][3], 15.0f);
    EXPECT_FLOAT_EQ(v.body_Z[44][16][3], 15.001f);
    EXPECT_EQ(v.body_Y[44][17][3], 15.0f);
    EXPECT_FLOAT_EQ(v.body_Z[44][17][3], 15.002f);
    EXPECT_EQ(v.body_Z[44][18][3], 18.0f);
    EXPECT_EQ(v.body_Z[44][16][4], 16.0f);
}

TEST(AcfAutoset, SidesOfParts)
{
    veh_struct& v = veh[0];
    FIX_plane(v);
    for (int k : {20, 28, 45}) { v.part_eq[k] = 1; v.Croot[k] = 1.0f; }
    v.Xarm[28] = -3.0f;
    v.is_left[20] = 1;   // a misc wing keeps its side
    v.Xarm[45] = -3.0f;  // bodies are never left
    ACF_autoset(0);
    EXPECT_EQ(v.is_left[8], 1);
    EXPECT_EQ(v.is_left[9], 0);
    EXPECT_EQ(v.lat_sign[8], -1.0f);
    EXPECT_EQ(v.lat_sign[9], 1.0f);
    EXPECT_EQ(v.is_left[20], 1);
    EXPECT_EQ(v.is_left[28], 1);
    EXPECT_EQ(v.is_left[45], 0);
    EXPECT_EQ(v.lat_sign[45], 1.0f);
}

TEST(AcfAutoset, PanelFlagsOnlyForTheUsersAircraft)
{
    for (int p : {0, 4}) {
        veh_struct& v = veh[p];
        FIX_plane(v);
        v.ins_type[0] = 333;
        v.ins_type[1] = 115;
        v.ins_type[2] = 52;
        v.ins_type[3] = 213;
        v.has_stallwarn = 1;
        ACF_autoset(p);
        EXPECT_EQ(v.has_radar, p == 0) << p;
        EXPECT_EQ(v.has_hdg_set, p == 0) << p;
        EXPECT_EQ(v.has_mixture, p == 0) << p;
        EXPECT_EQ(v.beaconEQ, p == 0) << p;
        EXPECT_EQ(v.has_stallwarn, p == 0 ? 0 : 1) << p;   // slots 1-9 keep what they had
    }
}

TEST(AcfAutoset, SimulatorSwitchesAndHandleCentres)
{
    veh_struct& v = veh[0];
    FIX_plane(v);
    const int types[] = {47, 48, 52, 29, 33, 188};
    const float xs[] = {100, 200, 50, 0, 0, 400};
    for (int i = 0; i < 6; i++) {
        v.ins_type[i] = types[i];
        v.ins_x[i] = xs[i];
        v.ins_y[i] = 300;
    }
    ACF_autoset(0);
    // a template, so that the editors' settings layouts never see these fields
    [&](auto& st) {
        if constexpr (is_sim_set<std::decay_t<decltype(st)>>) {
            EXPECT_EQ(st.thro_x_ctr, 150.0f);
            EXPECT_EQ(st.mixt_x_ctr, 50.0f);
            EXPECT_EQ(st.prop_x_ctr, 0.0f);
            EXPECT_EQ(st.battery_EQ, 1);
            EXPECT_EQ(st.fuelpump_EQ, 1);
            EXPECT_EQ(st.avionics_EQ, 0);
            // the orbiter display's horizon, Mach number and HSI in a column beside it
            const struct { int slot, type; float x, y; } brought[] = {{299, 166, 600, 380}, {297, 180, 600, 308}, {298, 169, 600, 220}};
            for (const auto& b : brought) {
                EXPECT_EQ(v.ins_type[b.slot], b.type) << b.slot;
                EXPECT_EQ(v.ins_x[b.slot], b.x) << b.slot;
                EXPECT_EQ(v.ins_y[b.slot], b.y) << b.slot;
                EXPECT_EQ(v.ins_size[b.slot], 1.0f) << b.slot;
            }
        } else {
            EXPECT_EQ(v.ins_type[299], -1);   // the editors leave the panel as designed
        }
    }(set);
}

TEST(AcfAutoset, CountsAndIndexesAreClamped)
{
    veh_struct& v = veh[0];
    FIX_plane(v);
    v.num_engines = 99;
    v.num_thrustpoints = -3;
    v.num_tanks = 7;
    v.flap_detents = 12;
    v.els[8] = 40;
    v.els[9] = 0;         // present: at least one element
    v.els[30] = -2;       // absent: 0..10
    v.steer_gear = 5000;
    v.ins_type[7] = 1200;
    v.ins_type[8] = -77;
    v.ins_type[9] = 1199;
    v.sweep1[8] = NAN;
    ACF_autoset(0);
    EXPECT_EQ(v.num_engines, 8);
    EXPECT_EQ(v.num_thrustpoints, 0);
    EXPECT_EQ(v.num_tanks, 3);
    EXPECT_EQ(v.flap_detents, 7);
    EXPECT_EQ(v.els[8], 10);
    EXPECT_EQ(v.els[9], 1);
    EXPECT_EQ(v.els[30], 0);
    EXPECT_EQ(v.steer_gear, 67);   // the first present steering gear
    EXPECT_EQ(v.ins_type[7], -1);
    EXPECT_EQ(v.ins_type[8], -1);
    EXPECT_EQ(v.ins_type[9], -1) << "no instrument row: 0 to 586 only";
    EXPECT_EQ(v.sweep1[8], 0.0f);
    for (int e = 0; e < 10; e++) EXPECT_TRUE(std::isfinite(v.s[8][e]) && std::isfinite(v.mac[8][e]));
    for (int e = 0; e < 10; e++) EXPECT_EQ(v.mac[44][e], 0.0f);   // a body has no chord, and no NaN

    v.gear_steers[67] = 0;
    v.gear_steers[69] = 1;
    v.steer_gear = 71;    // absent gear part
    ACF_autoset(0);
    EXPECT_EQ(v.steer_gear, 69);
}

TEST(AcfAutoset, TextsAreCutAndTerminated)
{
    veh_struct& v = veh[0];
    FIX_plane(v);
    memset(v.tailnum, 'T', sizeof v.tailnum);
    memset(v.author, 'A', sizeof v.author);
    memset(v.descrip, 'D', sizeof v.descrip);
    memset(v.ICAO, 'I', sizeof v.ICAO);
    memset(v.Rafl0[8], 'R', sizeof v.Rafl0[8]);
    memset(v.wpn_name[3], 'W', sizeof v.wpn_name[3]);
    ACF_autoset(0);
    EXPECT_EQ(strlen(v.tailnum), 6u);
    EXPECT_EQ(strlen(v.author), 112u);
    EXPECT_EQ(strlen(v.descrip), 112u);
    EXPECT_EQ(strlen(v.ICAO), 39u);
    EXPECT_EQ(strlen(v.Rafl0[8]), 39u);
    EXPECT_EQ(strlen(v.wpn_name[3]), 499u);
}

TEST(AcfAutoset, UnknownInstrumentCodesEmptyTheirSlotsWithOneWarning)
{
    FixFolder dir;
    if (xer.is_open()) xer.close();
    xer.open(dir.root + "/Error.out");
    veh_struct& v = veh[0];
    FIX_plane(v);
    snprintf(v.path, sizeof v.path, "Aircraft:Odd Panel.acf");
    const int codes[] = {-2, 587, 1199, 586, 0, -1, -7};
    for (int i = 0; i < 7; i++) v.ins_type[i] = codes[i];
    ACF_autoset(0);
    xer.close();
    const int want[] = {-1, -1, -1, 586, 0, -1, -1};
    for (int i = 0; i < 7; i++) EXPECT_EQ(v.ins_type[i], want[i]) << codes[i];
    const std::string log = dir.bytes(dir.root + "/Error.out");
    EXPECT_NE(log.find("Aircraft:Odd Panel.acf has 4 panel slots of unknown instrument types"), std::string::npos) << log;
    EXPECT_EQ(log.find("unknown"), log.rfind("unknown")) << "one warning for the aircraft";
}
