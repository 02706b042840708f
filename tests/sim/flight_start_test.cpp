// The user's flight start on an airport built in code: ramp, runway, approach and free
// starts, what survives a start, the finish every start shares, and the systems set-up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include "flightmodel/ground_query.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "sim/flight_start.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/unseen.h"
#include "tests/render/unseen_world.h"
#include "tests/sim/sim_fixture.h"
#include "tests/world/region_calls.h"
#include "world/planet_nav.h"
#include "world/region.h"

static const float FIX_H = 250.0f;   // m: the fixture airport's elevation and the tiles' ground

// The tiles as flat land at the fixture's elevation, a lake in the region's south-west tile.
static void flat_tiles(int lat_sec, int lon_sec)
{
    const int pl = env.planet == 1 ? 1 : 0;
    const int i0 = lon_sec * file_imax[pl], j0 = lat_sec * file_jmax[pl];
    // Inclusive at both ends, so a tile also fills the edge it shares with its neighbour; a tile
    // is one degree each way, cut into file_imax by file_jmax cells.
    for (int i = i0; i <= i0 + file_imax[pl]; i++)
        for (int j = j0; j <= j0 + file_jmax[pl]; j++) {
            double x, y, z;
            xdob_xyz_with_latlonel(&x, &y, &z, env.lat_sou + (double)j / file_jmax[pl],
                                   env.lon_wes + (double)i / file_imax[pl], FIX_H);
            planexyz[i][j][0] = (float)x;
            planexyz[i][j][1] = (float)y;
            planexyz[i][j][2] = (float)z;
            landuse[i][j] = lat_sec == 0 && lon_sec == 0 ? 14 : 0;
        }
}

// Runways at two longitudes, two ramp stations, and a heliport.
static void fixture_airports()
{
    vec_apt.clear();
    vec_apt_struct a = REGION_airport("TEST", 34.0, -118.4, FIX_H);
    // A second runway 1.8 degrees further east, where local north differs from the first one's; a
    // start that used one fixed north correction for both would fail on it.
    vec_rwy_struct r2 = a.rwy[0];
    r2.lon = -116.6f;
    r2.psi_true = 300.0f;
    a.rwy.push_back(r2);
    a.sta.push_back(vec_sta_struct{34.01f, -118.41f, 123.5f, "Ramp 1"});
    a.sta.push_back(vec_sta_struct{34.02f, -118.42f, 250.0f, "Ramp 2"});
    vec_apt.push_back(a);
    vec_apt_struct h = REGION_airport("HELI", 33.7, -117.5, FIX_H);
    h.apt_type = 17;
    vec_apt.push_back(h);
}

// Each case gets a freshly started simulator over the flat region. The two members are built
// before SetUp runs, so the folder and the undrawn world are already in force when init_sim is
// called.
struct FlightStart : testing::Test {
    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    void SetUp() override
    {
        region_tile_fill = flat_tiles;
        UNSEEN_start(init_sim);
        // The airports go in after init_sim and before load_region, so the load runs with the
        // fixture's list in place.
        fixture_airports();
        env.lat_sou = 33;
        env.lon_wes = -119;
        load_region(1);
        msc.backwards = 0;
        set.start_running = 1;
    }
    // The filler is a global; left set, it would flatten the regions of later tests in the same
    // run.
    void TearDown() override { region_tile_fill = nullptr; }
    // Selects airport and runway or ramp, then starts. The recorded calls are cleared first, so
    // region_calls afterwards holds this start's calls alone.
    void start(int apt, int idx, int type, int loc)
    {
        msc.loc_apt_wrl = apt;
        msc.lcl_rwy_ram = idx;
        REGION_clear_calls();
        init_flt_0(type, loc);
    }
    // Horizontal distance in metres from the aircraft to a place, height left out. The optional
    // outputs are aircraft minus place along local x and z, from which callers work out which side
    // it is on.
    static double local_dist(double lat, double lon, double* along_x = nullptr, double* along_z = nullptr)
    {
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, FIX_H);
        if (along_x) *along_x = flt[0].dob_x - x;
        if (along_z) *along_z = flt[0].dob_z - z;
        return std::hypot(flt[0].dob_x - x, flt[0].dob_z - z);
    }
};

TEST_F(FlightStart, RampAndRunwayPlacement)
{
    start(0, 1, 608, 600);
    EXPECT_EQ(flt[0].psi, 250.0f) << "a ramp heading as stored";
    EXPECT_LT(local_dist(34.02, -118.42), 0.5);
    EXPECT_EQ(flt[0].V_msc, 0.0f);

    for (int r : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "runway " << r);
        const vec_rwy_struct& rw = vec_apt[0].rwy[r];
        start(0, r, 608, 601);
        const float psi = rw.psi_true + z_north_os(rw.lat, rw.lon);
        EXPECT_FLOAT_EQ(flt[0].psi, psi) << "the true heading turned into the local frame";
        double dx, dz;
        // Half the runway less 10 m: the stored position is the runway's centre, and the start
        // lies 10 m in from the end.
        EXPECT_NEAR(local_dist(rw.lat, rw.lon, &dx, &dz), (rw.len - 20.0) / 2.0, 0.5) << "10 m inside the threshold";
        // Projects the offset on the heading's unit vector, (sin, -cos) in x and z because z grows
        // southward. With heading 0 and the aircraft south of the centre, dz is positive and the
        // result negative.
        EXPECT_LT(dx * sin(psi * M_PI / 180) - dz * cos(psi * M_PI / 180), 0.0) << "behind the centre";
        EXPECT_NEAR(flt[0].dob_y, env.obj_y_top + veh[0].h_eqlbm, 0.01);
        EXPECT_EQ(env.over_obs, 1);
        EXPECT_EQ(flt[0].the, veh[0].the_eqlbm);
    }
    const float psi0 = vec_apt[0].rwy[0].psi_true + z_north_os(vec_apt[0].rwy[0].lat, vec_apt[0].rwy[0].lon);
    EXPECT_NE(z_north_os(34.0f, -118.4f), z_north_os(34.0f, -116.6f)) << "the two longitudes differ";

    msc.backwards = 1;
    start(0, 0, 608, 601);
    EXPECT_FLOAT_EQ(flt[0].psi, psi0 + 180.0f);
    double dx, dz;
    local_dist(34.0, -118.4, &dx, &dz);
    // Still projected on the unreversed heading psi0, so a positive value is the far half of the
    // runway.
    EXPECT_GT(dx * sin(psi0 * M_PI / 180) - dz * cos(psi0 * M_PI / 180), 1000.0) << "inside the opposite threshold";
    msc.backwards = 0;

    start(1, 0, 608, 601);
    EXPECT_LT(local_dist(33.7, -117.5), 0.5) << "a heliport starts at the reference point";

    // Airport 7 of two clamps to the last, index 1. That is the heliport, which has no stations,
    // so the ramp request falls back to index 0.
    start(7, 9, 608, 600);
    EXPECT_EQ(msc.loc_apt_wrl, 1) << "the selection is clamped";
    EXPECT_EQ(msc.lcl_rwy_ram, 0) << "a ramp start without stations takes the runway";
    EXPECT_LT(local_dist(33.7, -117.5), 0.5);
}

TEST_F(FlightStart, ApproachesOnEarthAndMars)
{
    // The approach moves back along the local level from the runway's reference point.
    double x_rwy, y_rwy, z_rwy;
    // The aircraft's resting height is included here, so the height differences below are the
    // glide path's alone.
    xdob_xyz_with_latlonel(&x_rwy, &y_rwy, &z_rwy, 34.0, -118.4, FIX_H + veh[0].h_eqlbm);
    struct Case { int loc, engines; double above; double back_nm; };
    const int engines = veh[0].num_engines;
    // Height is distance times the sine of the glide angle: 10 nm is 18520 m, giving about 969 m
    // at 3 degrees and 1936 m at 6, the steeper path of an aircraft without engines; 3 nm is 5556
    // m, giving about 291 m.
    for (const Case c : {Case{603, engines, 18520 * sin(3 * M_PI / 180), 10}, Case{603, 0, 18520 * sin(6 * M_PI / 180), 10},
                         Case{602, engines, 5556 * sin(3 * M_PI / 180), 3}}) {
        SCOPED_TRACE(testing::Message() << c.loc << " with " << c.engines << " engines");
        veh[0].num_engines = c.engines;
        start(0, 0, 608, c.loc);
        EXPECT_NEAR(flt[0].dob_y - y_rwy, c.above, 1.0);
        EXPECT_NEAR(local_dist(34.0, -118.4), 1514.0 + c.back_nm * 1852.0, 2.0);
        EXPECT_NEAR(flt[0].V_msc, 1.5f * veh[0].est_Vs_msc, 0.02f * veh[0].est_Vs_msc);
        EXPECT_EQ(flt[0].parkbrake, 0.0f);
        EXPECT_EQ(flt[0].flap_rat, 0.5f);
        // The speed along the glide path, down it (the start is trimmed for it).
        const float gamma = (c.engines == 0 ? 6.0f : 3.0f) * (float)M_PI / 180.0f;
        // Level part V cos(gamma) and vertical part -V sin(gamma) recombine to V_msc, so the path
        // angle is checked without changing the speed.
        EXPECT_NEAR(std::hypot(flt[0].vx, flt[0].vz), flt[0].V_msc * cosf(gamma), 1e-3);
        EXPECT_NEAR(flt[0].vy, -flt[0].V_msc * sinf(gamma), 1e-3);
    }
    // The engine count was overwritten for the unpowered case and must be back before the next
    // start reads it.
    veh[0].num_engines = engines;
    EXPECT_GT(veh[0].est_Vs_msc, 1.0f);

    set_planet_specs(1);
    env.lat_sou = 31;
    env.lon_wes = -121;
    start(0, 0, 608, 603);
    // Lift grows with density times speed squared, so the speed for the same lift goes with the
    // root of the density ratio, and with the root of local gravity over con.g. Air a hundred
    // times thinner alone would ask for ten times the speed.
    const float want = 1.5f * veh[0].est_Vs_msc * sqrtf(1.225f / con.sl_r_met) *
                       sqrtf(con.planet_mu / (con.planet_rad * con.planet_rad) / con.g);
    EXPECT_FLOAT_EQ(flt[0].V_msc, want);
    EXPECT_GT(flt[0].V_msc, 3.0f * veh[0].est_Vs_msc) << "thin air";
}

TEST_F(FlightStart, CommonFinishForEveryStart)
{
    // A free start below the surface is lifted onto it; one above it stays in the air.
    set.cus_lat = 34.2f;
    set.cus_lon = -117.5f;
    set.cus_psi = 45.0f;
    set.cus_v = 0.0f;
    // The ground is at about 250 m, so -400 has to be raised to the surface plus the resting
    // height, while 2000 must be kept as given.
    for (const float alt : {-400.0f, 2000.0f}) {
        set.cus_alt = alt;
        start(0, 0, 1200, 0);
        float vx, vy, vz;
        int i = 0, j = 0;
        const float ys = find_local_y((float)flt[0].dob_x, (float)flt[0].dob_z, &vx, &vy, &vz, &i, &j, 0);
        EXPECT_NEAR(flt[0].terrain_y_cg, ys, 0.1) << "the start's own query, bumps of rough ground and all";
        if (alt < 0) {
            EXPECT_NEAR(flt[0].dob_y, flt[0].terrain_y_cg + veh[0].h_eqlbm, 0.01);
        } else {
            EXPECT_NEAR(flt[0].dob_ele, 2000.0, 0.5);
        }
        EXPECT_EQ(flt[0].psi, 45.0f);
        EXPECT_NEAR(flt[0].dob_lat, 34.2, 1e-4);
    }

    // The zone offset rounds half away from zero.
    mnw.zulu_time = 43200.0f;
    env.lat_sou = 46;
    env.lon_wes = 6;
    set.cus_alt = 5000.0f;
    // An hour is 15 degrees: 7.5 is exactly half a zone and rounds up to 3600 s, 7.4 gives 0.493
    // and rounds to 0, and -8 gives -0.533 and rounds to -3600 s.
    for (const auto& [lon, offset] : {std::pair{7.5f, 3600.0f}, std::pair{7.4f, 0.0f}, std::pair{-8.0f, -3600.0f}}) {
        set.cus_lat = 47.0f;
        set.cus_lon = lon;
        start(0, 0, 1200, 0);
        EXPECT_EQ(mnw.locl_time, 43200.0f + offset) << lon;
    }
    // 00:30 less one hour is -1800 s, which must come out as 84600 s, 23:30 of the day before.
    mnw.zulu_time = 1800.0f;
    set.cus_lon = -8.0f;
    start(0, 0, 1200, 0);
    EXPECT_EQ(mnw.locl_time, 86400.0f - 1800.0f) << "wrapped into the day";
    // Back to the fixture's corner, since the starts below use its airports again.
    env.lat_sou = 33;
    env.lon_wes = -119;

    // Callsigns from aircraft file names.
    char saved[sizeof veh[0].name];
    // The whole array is copied, not just the string, so the later memcpy puts back the bytes
    // after the terminator too.
    memcpy(saved, veh[0].name, sizeof saved);
    // A space ends the callsign and a short extension is dropped, but the last name keeps its
    // dots, so cutting at the first dot would be wrong.
    for (const auto& [name, want] : {std::pair{"Twin Tourer.acf", "Twin"}, std::pair{"Kestrel.acf", "Kestrel"},
                                     std::pair{"abc", "abc"}, std::pair{"Glider.v2", "Glider"},
                                     std::pair{"Long.name.here", "Long.name.here"}}) {
        snprintf(veh[0].name, sizeof veh[0].name, "%s", name);
        start(0, 0, 608, 601);
        EXPECT_STREQ(atc.callsign_for_us, want) << name;
    }
    memcpy(veh[0].name, saved, sizeof saved);
    EXPECT_EQ(fpl.ifr, 1);
    EXPECT_STREQ(fpl.dep_id_str, "KMMM");
    EXPECT_STREQ(fpl.arr_id_str, "KMMM");
    EXPECT_STREQ(nav.fms_idstr[99], "     ");

    // The view by weight, then plug-in event 4, last of all.
    const float m_max = veh[0].m_max;
    for (const auto& [mass, view] : {std::pair{40.0f, "menu 1516"}, std::pair{50.0f, "menu 1500"}}) {
        veh[0].m_max = mass;
        start(0, 0, 608, 601);
        // Guards the size() - 2 index below, which would wrap to a huge value with fewer than two
        // calls recorded.
        ASSERT_GE(region_calls.size(), 2u);
        EXPECT_EQ(region_calls[region_calls.size() - 2], view);
        EXPECT_EQ(region_calls.back(), "event 4");
    }
    veh[0].m_max = m_max;
}

TEST_F(FlightStart, WhatSurvivesAStart)
{
    // Every field is seeded with a nonzero mark before each start, so a value found afterwards
    // shows whether that start kept or cleared it. Code 303 is the restore, for which only the
    // ring, the controller flag and the closing event are checked.
    for (const int code : {608, 1200, 4806, 99999, 303}) {
        SCOPED_TRACE(code);
        pat.cntr_record = 17;
        pat.snap[5].lcl_net_time[0] = 3.0f;
        flt[0].m_fuel[0] = 11.0f;
        flt[0].m_fuel[2] = 12.0f;
        flt[0].m_fixed = 13.0f;
        flt[0].m_jettison = 14.0f;
        flt[0].P = 5.0f;
        scn.cont_inited[3][7] = 1;
        start(0, 0, code, code == 608 ? 601 : 0);
        if (code == 303) {
            EXPECT_EQ(pat.cntr_record, 17) << "a restore keeps the ring";
        } else {
            EXPECT_EQ(pat.cntr_record, 0);
            EXPECT_EQ(pat.snap[5].lcl_net_time[0], 0.0f);
            EXPECT_EQ(flt[0].m_fuel[0], 11.0f);
            EXPECT_EQ(flt[0].m_fuel[2], 12.0f);
            EXPECT_EQ(flt[0].m_fixed, 13.0f);
            // A slung load is gone after a start, while any other jettisonable mass is kept like
            // the fuel.
            EXPECT_EQ(flt[0].m_jettison, veh[0].jett_is_slung ? 0.0f : 14.0f);
            EXPECT_EQ(flt[0].P, 0.0f);
        }
        EXPECT_EQ(scn.cont_inited[3][7], 0);
        EXPECT_EQ(region_calls.back(), "event 4");
    }
    // An unknown code: the region's centre, on the surface, at rest.
    start(0, 0, 4806, 0);
    EXPECT_NEAR(flt[0].dob_x, 0.0, 1e-3);
    EXPECT_NEAR(flt[0].dob_z, 0.0, 1e-3);
    EXPECT_NEAR(flt[0].dob_y, flt[0].terrain_y_cg + veh[0].h_eqlbm, 0.01);
    EXPECT_EQ(flt[0].V_msc, 0.0f);

    // Airports without runways, or none at all, start there too, with one line in the log.
    vec_apt[0].rwy.clear();
    start(0, 0, 608, 601);
    EXPECT_NEAR(flt[0].dob_x, 0.0, 1e-3);
    vec_apt.clear();
    start(0, 0, 608, 600);
    EXPECT_NEAR(flt[0].dob_z, 0.0, 1e-3);
    EXPECT_NE(f.read("Error.out").find("init_flt_0: no airports are loaded"), std::string::npos);
    EXPECT_NE(f.read("Error.out").find("init_flt_0: the start airport has no runways"), std::string::npos);
}

TEST_F(FlightStart, SystemsRunningOrColdAndDark)
{
    set.start_running = 0;
    // Battery and generator are fitted, the fuel pump is not. The cold start may switch off only
    // what is fitted, as no one could turn an absent switch back on.
    set.battery_EQ = 1;
    set.generator_EQ = 1;
    set.fuelpump_EQ = 0;
    veh[0].has_mixture = 1;
    veh[0].has_navlites = 1;
    veh[0].gear_retract = 1;
    // The range 10 to 30 tells the two states apart: the cold start sits at the minimum, 10, and
    // the running one below at 20, halfway.
    veh[0].min_pitch[0] = 10.0f;
    veh[0].max_pitch[0] = 30.0f;
    start(0, 0, 608, 601);
    EXPECT_EQ(flt[0].CONT_ignition[0], 0);
    EXPECT_EQ(flt[0].CONT_mixt[0], 0.0f);
    EXPECT_EQ(flt[0].ENGN_tacrad[7], 0.0f) << "every engine slot, fitted or not";
    EXPECT_EQ(flt[0].nav_lite, 0);
    EXPECT_EQ(flt[0].gyro_spin[1], 0.0f);
    EXPECT_EQ(set.battery, 0);
    EXPECT_EQ(set.generator[5], 0);
    EXPECT_EQ(set.fuel_pump[0], 1) << "a switch not fitted stays on";
    EXPECT_EQ(flt[0].parkbrake, 1.0f);
    EXPECT_EQ(flt[0].gear_handle, 1) << "retractable gear down on the ground";
    EXPECT_EQ(veh[0].gear_deploy[67], 1.0f);
    EXPECT_EQ(flt[0].POINT_pitch_deg_ref[0], 10.0f);
    EXPECT_EQ(nav.DME_mode, 2);
    EXPECT_EQ(nav.EFIS_2_sel, 2);

    // The preference is still cold and dark here; the approach start has to override it, with the
    // gear up and the engines running.
    start(0, 0, 608, 603);
    EXPECT_EQ(flt[0].CONT_ignition[0], 3) << "in the air it runs whatever the preference";
    EXPECT_EQ(flt[0].CONT_thro_ref[3], 0.75f);
    EXPECT_EQ(flt[0].nav_lite, 1);
    EXPECT_EQ(flt[0].gear_handle, 0);
    EXPECT_EQ(veh[0].gear_deploy[67], 0.0f);
    EXPECT_EQ(flt[0].POINT_pitch_deg_ref[0], 20.0f);

    // At a near standstill: a wet cell lets the brake go, land holds it.
    set.cus_psi = 0.0f;
    // Altitude 0 is under the ground, so both starts are lifted onto the surface and differ only
    // in the cell beneath them.
    set.cus_alt = 0.0f;
    set.cus_v = 0.1f;
    struct Case { float lat, lon; float brake; };
    // 33.3, -118.7 lies in the south-west tile, 33 to 34 north and 119 to 118 west, which the
    // filler makes a lake; 34.3, -117.0 is outside it.
    for (const Case c : {Case{33.3f, -118.7f, 0.0f}, Case{34.3f, -117.0f, 1.0f}}) {
        set.cus_lat = c.lat;
        set.cus_lon = c.lon;
        start(0, 0, 1200, 0);
        EXPECT_EQ(flt[0].parkbrake, c.brake) << c.lat << ", " << c.lon;
    }
    // The systems set-up is called directly, because a full start would set V_msc anew. The brake
    // must hold here even at a speed of 15.
    flt[0].V_msc = 15.0f;
    init_systems_at_start(4204, 0);
    EXPECT_EQ(flt[0].parkbrake, 1.0f) << "the catapult waits for the brake";
}
