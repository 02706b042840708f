// The special starts over a flat region built in code: each placement, its flags and
// messages, the searches and what a failed one becomes, and a peer in the sky.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include "flightmodel/ground_query.h"
#include "render/atmosphere.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "sim/flight_start.h"
#include "sim/special_starts.h"
#include "tests/render/unseen_world.h"
#include "tests/sim/flat_region.h"
#include "tests/world/region_calls.h"
#include "world/world_lists.h"

static const double D2R = M_PI / 180.0;

// The home airport in the region, and Edwards with nine runways, record 6 its 22L.
static void airports()
{
    vec_apt.push_back(REGION_airport("HOME", 34.0, -118.4, FLAT_H));
    vec_apt_struct e = REGION_airport("KEDW", 34.9, -117.88, 702.0f);
    for (int r = 1; r < 9; r++) {
        vec_rwy_struct w = e.rwy[0];
        snprintf(w.num_str, sizeof w.num_str, "%02d", r);
        w.psi_true = 10.0f * r;
        e.rwy.push_back(w);
    }
    e.rwy[6].psi_true = 233.9f;
    e.rwy[6].len = 15024.0f * 0.3048f;
    snprintf(e.rwy[6].num_str, sizeof e.rwy[6].num_str, "22L");
    vec_apt.push_back(e);
}

// The cases share one start in a whole run: each reloads the flat region on it.
struct Special : testing::Test {
    const UnseenWorld unseen_world;   // no case draws the world
    float Vs = 0.0f;
    void SetUp() override
    {
        FLAT_shared_start(airports);
        Vs = veh[0].est_Vs_msc;
        msc.loc_apt_wrl = 0;
        msc.lcl_rwy_ram = 0;
        msc.backwards = 0;
    }
    void TearDown() override { FLAT_end(); }
    // Starts with code t and returns the messages shown, as the system box writes them.
    std::string start(int t)
    {
        g_OGL_inited = 0;
        testing::internal::CaptureStderr();
        init_flt_0(t, 0);
        g_OGL_inited = 1;
        return testing::internal::GetCapturedStderr();
    }
    static std::string text(const char* l1, const char* l2, const char* l3, const char* l4)
    {
        return std::string("Aerodeck Message:\n") + l1 + "\n\n" + l2 + "\n\n" + l3 + "\n\n" + l4 + "\n";
    }
    // The user's aircraft stands at the home runway, as a normal runway start leaves it.
    static void expect_runway_start()
    {
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, 34.0, -118.4, FLAT_H);
        EXPECT_LT(std::hypot(flt[0].dob_x - x, flt[0].dob_z - z), 1600.0);
        EXPECT_EQ(flt[0].V_msc, 0.0f);
        EXPECT_EQ(env.over_obs, 1);
    }
    static void peer_in_slot_1(float psi, double x, double y, double z, float v)
    {
        flt[1].update_type = 2;   // a peer's aircraft, heard a second ago
        mnw.REAL_time = 100.0f;
        flt[1].last_time_rcvd = 99.0f;
        flt[1].psi = psi;
        flt[1].the = 3.0f;
        flt[1].dob_x = x;
        flt[1].dob_y = y;
        flt[1].dob_z = z;
        flt[1].V_msc = v;
        snprintf(veh[1].path, sizeof veh[1].path, "peer's");
    }
};

TEST_F(Special, ShipStartsPlaceByTheirShip)
{
    struct Case { int code, boat; float psi, deck, heading; };
    for (const Case c : {Case{4801, 0, 30, 21, 22}, Case{4802, 1, 200, 7, 200}, Case{4803, 3, 80, 60, 0},
                         Case{4804, 4, 80, 97, 0}}) {
        SCOPED_TRACE(c.code);
        set.drawboats = 0;
        env.boat_x[c.boat] = 3000.0f;
        env.boat_z[c.boat] = -4000.0f;
        env.boat_psi[c.boat] = c.psi;
        EXPECT_EQ(start(c.code), "");
        EXPECT_EQ(set.drawboats, 1);
        const double d = 90.0 * Vs;   // 90 s at the stall speed
        EXPECT_NEAR(flt[0].dob_x, 3000.0 - d * sin(c.heading * D2R), 0.05);
        EXPECT_NEAR(flt[0].dob_z, -4000.0 + d * cos(c.heading * D2R), 0.05);
        float nx, ny, nz;
        int i = 0, j = 0;
        const float yb = find_local_y(3000.0f, -4000.0f, &nx, &ny, &nz, &i, &j, 0);
        EXPECT_NEAR(flt[0].dob_y, yb + d * sin(3.5 * D2R) + c.deck, 0.05) << "on a 3.5 degree path";
        EXPECT_FLOAT_EQ(flt[0].psi, c.heading);
        EXPECT_FLOAT_EQ(flt[0].V_msc, 1.5f * Vs);
        EXPECT_EQ(flt[0].flap_rat, 0.5f);
    }
}

TEST_F(Special, CatapultLaunchStandsOnTheDeckAheadOfTheReferencePoint)
{
    for (float psi : {0.0f, 30.0f, 250.0f}) {
        SCOPED_TRACE(psi);
        env.boat_x[0] = 3000.0f;
        env.boat_y[0] = FLAT_H;
        env.boat_z[0] = -4000.0f;
        env.boat_psi[0] = psi;
        env.boat_the[0] = env.boat_phi[0] = 0.0f;
        EXPECT_EQ(start(4204), "");
        const double fx = sin(psi * D2R), fz = -cos(psi * D2R);   // ahead
        const double rx = cos(psi * D2R), rz = sin(psi * D2R);    // right
        EXPECT_NEAR(flt[0].dob_x, 3000.0 + 60.0 * fx - 12.5 * rx, 0.01) << "60 m ahead, 12.5 m left";
        EXPECT_NEAR(flt[0].dob_z, -4000.0 + 60.0 * fz - 12.5 * rz, 0.01);
        EXPECT_FLOAT_EQ(flt[0].psi, psi + 2.0f);
        EXPECT_EQ(set.cat_waiting, 1);
        EXPECT_EQ(env.over_carr, 1);
        EXPECT_EQ(flt[0].parkbrake, 1.0f);
    }
}

TEST_F(Special, AShipOutsideTheRegionBecomesARunwayStart)
{
    env.boat_x[1] = 9.0e6f;
    EXPECT_EQ(start(4802), text("I can't find one in the area!", "Try going to a coastal area!", "", ""));
    expect_runway_start();
}

TEST_F(Special, CoastlineStartTakesTheLastQualifyingPoint)
{
    for (int i = 200; i <= 260; i++)
        for (int j = 150; j <= 190; j++) landuse[i][j] = 14;
    int ci = 0, cj = 0;
    ASSERT_TRUE(SPC_coast_point(&ci, &cj));
    EXPECT_EQ(ci, 258) << "the largest column on the 5-node grid from 178 whose 5 x 5 cells are wet";
    EXPECT_EQ(cj, 188);
    EXPECT_EQ(start(4205), "");
    EXPECT_NEAR(flt[0].dob_x, planexyz[258][188][0], 0.01);
    EXPECT_NEAR(flt[0].dob_z, planexyz[258][188][2], 0.01);
    EXPECT_FLOAT_EQ(flt[0].V_msc, 0.1f);
    EXPECT_EQ(flt[0].psi, 0.0f);

    for (int i = 0; i <= 450; i++)
        for (int j = 0; j <= 400; j++) landuse[i][j] = 0;
    EXPECT_EQ(start(4205), text("I can't find any signifigant amount of coastline in this area!",
                                "Try going to a coastal region to guarantee that I can find some coastline to put "
                                "your plane near.",
                                "", ""));
    expect_runway_start();

    // Mars: all water; its row margin is 151, so the last row is 166, not 167.
    for (int i = 0; i <= 450; i++)
        for (int j = 0; j <= 400; j++) landuse[i][j] = 15;
    env.planet = 1;
    ASSERT_TRUE(SPC_coast_point(&ci, &cj));
    env.planet = 0;
    EXPECT_EQ(ci, 190);
    EXPECT_EQ(cj, 166);
}

TEST_F(Special, ForestFireFromUpwindSideAndRefusedWhenItCannotBurn)
{
    scn.fire_avail = 1;
    scn.firexyz[0][0] = 2000.0f;
    scn.firexyz[0][1] = 900.0f;
    scn.firexyz[0][2] = -3000.0f;
    con.sl_T_cel = 15.0f;
    atm.rain_set = 0.0f;
    atm.set_wind_dir_mag[0] = 300.0f;
    veh[0].m_jettison = 0.0f;
    const std::string no_water = start(4805);
    EXPECT_EQ(set.drawfires, 1);
    EXPECT_NE(no_water.find("I could not help but notice that you are going after a forest fire with no water"),
              std::string::npos);
    const double dx = flt[0].dob_x - 2000.0, dz = flt[0].dob_z + 3000.0;
    EXPECT_NEAR(std::fmod(atan2(dx, -dz) / D2R + 360.0, 360.0), 60.0, 1e-3) << "bearing 60 from the fire";
    EXPECT_NEAR(std::hypot(dx, dz), 120.0 * Vs, 0.05);
    EXPECT_NEAR(flt[0].dob_y, 900.0 + 120.0 * Vs * sin(10 * D2R), 0.05);
    EXPECT_FLOAT_EQ(flt[0].psi, 210.0f);
    EXPECT_FLOAT_EQ(flt[0].V_msc, 2.0f * Vs);
    for (int k = 0; k < 3; k++) {
        EXPECT_GE(atm.set_wind_spd_kts[k], 15.0f);
        EXPECT_LE(atm.set_wind_spd_kts[k], 20.0f);
    }
    veh[0].m_jettison = 500.0f;
    EXPECT_EQ(start(4805), "") << "water on board";

    const std::string refused = text("I can't find any forest fires in the area!",
                                     "Try moving to a mountainous area, where fires are more likely!",
                                     "Also be sure there is no rain and the temperature is above 32 F!",
                                     "You can set this stuff in the Set Weather window.");
    struct Case { float temp, rain; int avail; };
    for (const Case c : {Case{0.0f, 0.0f, 1}, Case{15.0f, 0.01f, 1}, Case{15.0f, 0.0f, 0}}) {
        SCOPED_TRACE(testing::Message() << c.temp << " C, rain " << c.rain << ", fire " << c.avail);
        con.sl_T_cel = c.temp;
        atm.rain_set = c.rain;
        scn.fire_avail = c.avail;
        EXPECT_EQ(start(4805), refused);
        expect_runway_start();
    }
}

TEST_F(Special, FormationAndTankerJoinTheAircraftInSlotOne)
{
    // A peer flies slot 1: nothing is loaded or placed there and no message shows.
    for (int code : {4500, 4501, 4502}) {
        SCOPED_TRACE(code);
        peer_in_slot_1(5.0f, 1000.0, 2500.0, -500.0, 120.0f);
        veh[0].num_tanks = 2;
        veh[0].m_fuel_tot = 1000.0f;
        veh[0].tank_rat[0] = veh[0].tank_rat[1] = 0.5f;
        EXPECT_EQ(start(code), "");
        EXPECT_STREQ(veh[1].path, "peer's");
        EXPECT_EQ(flt[1].update_type, 2);
        const double a = -5.0 * D2R;   // 5 - 10, truncated toward zero
        EXPECT_NEAR(flt[0].dob_x, 1000.0 - 370.4 * sin(a), 0.01);
        EXPECT_NEAR(flt[0].dob_z, -500.0 + 370.4 * cos(a), 0.01);
        EXPECT_NEAR(flt[0].dob_y, 2500.0, 0.01);
        EXPECT_EQ(flt[0].psi, 5.0f);
        EXPECT_EQ(flt[0].the, 3.0f);
        EXPECT_EQ(flt[0].V_msc, 120.0f);
        if (code != 4500) {
            EXPECT_FLOAT_EQ(flt[0].m_fuel[0], 75.0f) << "7.5 % in each of two tanks";
            EXPECT_FLOAT_EQ(flt[0].m_fuel[1], 75.0f);
        }
    }
    struct Fuel { int tanks; float rat[3]; float want[3]; };
    for (const Fuel c : {Fuel{3, {0.3f, 0.3f, 0.4f}, {50, 50, 50}}, Fuel{2, {0.95f, 0.05f, 0}, {75, 50, 0}},
                         Fuel{1, {1, 0, 0}, {150, 0, 0}}}) {
        SCOPED_TRACE(c.tanks);
        peer_in_slot_1(5.0f, 1000.0, 2500.0, -500.0, 120.0f);
        veh[0].num_tanks = c.tanks;
        for (int t = 0; t < 3; t++) veh[0].tank_rat[t] = c.rat[t];
        flt[0].m_fuel[2] = 0.0f;
        start(4502);
        for (int t = 0; t < c.tanks; t++) EXPECT_FLOAT_EQ(flt[0].m_fuel[t], c.want[t]) << "tank " << t;
    }
}

TEST_F(Special, WithoutAPeerTheSecondAircraftIsLoadedAndPlaced)
{
    flt[0].dob_x = 1500.0;
    flt[0].dob_z = -2500.0;
    flt[0].terrain_y_cg = FLAT_H;
    EXPECT_EQ(start(4500), "");
    EXPECT_STREQ(veh[1].path, veh[0].path) << "the lead flies the user's aircraft";
    EXPECT_EQ(set.pln1_is_set, 1);
    EXPECT_EQ(flt[1].dob_x, 1500.0);
    EXPECT_EQ(flt[1].dob_z, -2500.0);
    const float above = (float)flt[1].dob_y - FLAT_H;
    EXPECT_GE(above, veh[1].num_engines == 0 ? 4000.0f : 2000.0f);
    EXPECT_LE(above, veh[1].num_engines == 0 ? 8000.0f : 4000.0f);
    const float sigma = find_standard_rho(0, (float)flt[1].dob_y) / 1.225f;
    EXPECT_NEAR(flt[1].V_msc, veh[1].est_Vs_msc * 2.5f / std::sqrt(sigma), 1e-3f);
    EXPECT_NEAR(std::hypot(flt[0].dob_x - flt[1].dob_x, flt[0].dob_z - flt[1].dob_z), 370.4, 0.05);

    set.ref_alt_ft = 20000.0f;
    set.ref_v_ktas = 300.0f;
    set.ref_psi_true = 90.0f;
    EXPECT_NE(start(4501).find("You will recieve fuel as you do this."), std::string::npos);
    EXPECT_NEAR(flt[1].dob_y, 20000.0 * 0.3048, 0.05);
    EXPECT_NEAR(flt[1].V_msc, 300.0 * 0.514444, 0.01);
    EXPECT_EQ(flt[1].psi, 90.0f);
    EXPECT_EQ(flt[1].update_type, 1);

    set.car_alt_ft = 45000.0f;
    set.car_v_ktas = 500.0f;
    veh[0].num_tanks = 2;
    veh[0].m_fuel_tot = 1000.0f;
    veh[0].tank_rat[0] = 0.7f;
    veh[0].tank_rat[1] = 0.3f;
    const std::string drop = start(4503);
    EXPECT_NE(drop.find("You will now be dropped from the wing of another airplane. (The B-52 in cruise configuration "
                        "is the default)."),
              std::string::npos);
    EXPECT_EQ(set.car_inprog, 1);
    EXPECT_EQ(set.pln1_is_set, 1);
    EXPECT_NEAR(flt[1].dob_y, 45000.0 * 0.3048, 0.05);
    EXPECT_FLOAT_EQ(flt[0].m_fuel[0], 500.0f) << "full tanks";
    EXPECT_FLOAT_EQ(flt[0].m_fuel[1], 300.0f);
    EXPECT_EQ(flt[0].psi, 0.0f);
}

TEST_F(Special, TowAndWinchStartFromTheRunway)
{
    const std::string tow = start(4206);
    EXPECT_EQ(tow, text("You will now be towed aloft by another plane.",
                        "Your goal is to hold formation behind the towplane, not pulling to either side.",
                        "Drop the cable when you are ready to glide on your own.",
                        "You may try this with any glider, including ones you design in Hullwright."));
    expect_runway_start();
    EXPECT_EQ(set.tow_waiting, 1);
    EXPECT_EQ(set.pln1_is_tow, 1);
    const double s = sin(flt[0].psi * D2R), c = cos(flt[0].psi * D2R);
    EXPECT_NEAR(flt[1].dob_x, flt[0].dob_x + 55.0 * s, 0.05) << "55 m ahead";
    EXPECT_NEAR(flt[1].dob_z, flt[0].dob_z - 55.0 * c, 0.05);
    EXPECT_NEAR(flt[1].dob_y, flt[0].dob_y - veh[0].h_eqlbm + veh[1].h_eqlbm, 0.05) << "on its own gear";
    EXPECT_EQ(flt[1].psi, flt[0].psi);
    EXPECT_EQ(flt[1].V_msc, 0.0f);
    EXPECT_EQ(flt[1].flap_rat, 0.5f);

    EXPECT_EQ(start(4207), "");
    expect_runway_start();
    EXPECT_EQ(set.win_waiting, 1);
    EXPECT_EQ(set.tow_waiting, 0) << "every start clears the last one's flags";
    EXPECT_EQ(set.pln1_is_tow, 0);

    peer_in_slot_1(5.0f, 1000.0, 2500.0, -500.0, 120.0f);
    EXPECT_EQ(start(4206), "") << "no message with a peer";
    EXPECT_EQ(set.pln1_is_tow, 1);
    EXPECT_STREQ(veh[1].path, "peer's");
    EXPECT_EQ(flt[1].dob_x, 1000.0) << "nor a tow plane";
}

TEST_F(Special, RunwaySurfaceSearchSkipsTaxiwaysAndKeepsTheFirstOfEquals)
{
    vec_apt.clear();
    const auto runway = [](const char* des, double lat, double lon, int tex) {
        vec_rwy_struct r = REGION_airport("X", lat, lon, FLAT_H).rwy[0];
        snprintf(r.num_str, sizeof r.num_str, "%s", des);
        r.surf_tex = tex;
        return r;
    };
    vec_apt_struct a = REGION_airport("AAAA", 34.5, -118.0, FLAT_H);
    a.rwy = {runway("xx1", 34.01, -118.0, 164), runway("09", 34.3, -118.0, 165), runway("18", 34.2, -118.0, 164)};
    vec_apt_struct b = REGION_airport("BBBB", 33.8, -118.0, FLAT_H);
    b.rwy = {runway("04", 33.8, -118.0, 164), runway("22", 33.7, -118.0, 170)};
    vec_apt.push_back(a);
    vec_apt.push_back(b);
    struct Case { int code, apt, rwy; };
    for (const Case c : {Case{4200, 0, 2}, Case{4201, 0, 1}, Case{4203, 1, 1}}) {
        SCOPED_TRACE(c.code);
        flt[0].dob_lat = 34.0;   // 0.2 degrees from 18 and from 04: the first visited wins
        flt[0].dob_lon = -118.0;
        msc.loc_apt_wrl = msc.lcl_rwy_ram = 0;
        EXPECT_EQ(start(c.code), "");
        EXPECT_EQ(msc.loc_apt_wrl, c.apt);
        EXPECT_EQ(msc.lcl_rwy_ram, c.rwy);
        EXPECT_EQ(flt[0].V_msc, 0.0f) << "a runway start there";
    }
    flt[0].dob_lat = 34.0;
    msc.loc_apt_wrl = 1;
    msc.lcl_rwy_ram = 0;
    start(4202);   // no runway of that surface: the selection stays
    EXPECT_EQ(msc.loc_apt_wrl, 1);
    EXPECT_EQ(msc.lcl_rwy_ram, 0);
}

TEST_F(Special, HelipadStartOneMileSouthOfTheNearestRooftopPad)
{
    const int m = (int)vec_mod.size();
    vec_mod.emplace_back();
    vec_mod.back().mod_type = 3;
    vec_mod.emplace_back();
    vec_mod.back().mod_type = 2;
    buc[100][100].vec_ins.push_back(vec_ins_struct{m, {5000.0f, 400.0f, -6000.0f, 0.0f}});
    buc[300][200].vec_ins.push_back(vec_ins_struct{m, {-2000.0f, 300.0f, 1000.0f, 0.0f}});
    buc[200][200].vec_ins.push_back(vec_ins_struct{m + 1, {10.0f, 300.0f, 10.0f, 0.0f}});   // no pad on it
    buc[200][201].vec_ins.push_back(vec_ins_struct{9999, {20.0f, 300.0f, 10.0f, 0.0f}});   // a bad model index
    EXPECT_EQ(start(4800), "");
    EXPECT_NEAR(flt[0].dob_x, -2000.0, 0.01);
    EXPECT_NEAR(flt[0].dob_z, 1000.0 + 1852.0, 0.01);
    EXPECT_NEAR(flt[0].dob_y, 300.0 + 92.6, 0.01);
    EXPECT_EQ(flt[0].psi, 0.0f);
    EXPECT_FLOAT_EQ(flt[0].V_msc, 1.2f * Vs);

    buc[300][200].vec_ins.clear();
    buc[100][100].vec_ins.clear();
    EXPECT_EQ(start(4800), text("I can't find any buildings with helipads in the area!",
                                "Try going to New York, Chicago, Los Angeles or some other major city.",
                                "There are likely to be building-top helipads there.", ""));
    expect_runway_start();
}

TEST_F(Special, ShuttleStartsLineUpWithEdwards)
{
    const vec_rwy_struct& rw = vec_apt[1].rwy[6];
    const std::string out = start(4810);
    EXPECT_NE(out.find("This will start you off on an 8 mile final at 18,000 feet, 250 knots indicated."),
              std::string::npos);
    EXPECT_EQ(msc.loc_apt_wrl, 1);
    EXPECT_EQ(msc.lcl_rwy_ram, 6);
    EXPECT_EQ(nav.HSIsel, 2);
    EXPECT_EQ(nav.gps_apt_index, 1);
    EXPECT_STREQ(nav.nav_id[4], vec_apt[1].apt_id) << "the touchdown point is lettered";
    EXPECT_FLOAT_EQ(flt[0].psi, rw.psi_true);
    EXPECT_NEAR(flt[0].dob_ele, 18000.0 * 0.3048, 1.0);
    EXPECT_NEAR(flt[0].V_msc, 600.0 * 0.3048, 0.05);
    EXPECT_EQ(flt[0].m_fixed, 1000.0f);
    // 8 nm plus half the runway behind its middle, on the extended centre line.
    const double n = (rw.lat - flt[0].dob_lat) * 60.0, e = (rw.lon - flt[0].dob_lon) * 60.0 * cos(rw.lat * D2R);
    EXPECT_NEAR(std::hypot(n, e), 8.0 + rw.len / 2.0 / 1852.0, 0.02);
    EXPECT_NEAR(std::fmod(atan2(e, n) / D2R + 360.0, 360.0), rw.psi_true, 0.2) << "flying toward it";

    start(4807);
    EXPECT_NEAR(flt[0].dob_lat, rw.lat, 0.05) << "due west";
    const double west = std::fmod(rw.lon - flt[0].dob_lon + 540.0, 360.0) - 180.0;   // across the date line
    EXPECT_NEAR(west * 60.0 * cos(rw.lat * D2R), 5340.0, 1.0);
    EXPECT_NEAR(flt[0].vy, -561.7 * 0.3048, 0.01);
    EXPECT_EQ(flt[0].psi, 52.0f);

    // Short of runways: the last one; no Edwards: the previous airport.
    vec_apt[1].rwy.resize(3);
    start(4809);
    EXPECT_EQ(msc.lcl_rwy_ram, 2);
    snprintf(vec_apt[1].apt_id, sizeof vec_apt[1].apt_id, "XEDW");
    msc.loc_apt_wrl = 0;
    start(4808);
    EXPECT_EQ(msc.loc_apt_wrl, 0);
    EXPECT_EQ(msc.lcl_rwy_ram, 0);
}

TEST_F(Special, TheMessagesOfTheLoadingAndOrbiterStartsAsWritten)
{
    struct Case { int code; const char* l[4]; };
    const Case cases[] = {
        {4501, {"You will now try to fly the refueling probe of your airplane to within a few feet of the probe on the "
                "refueler craft and hold it there.",
                "You will recieve fuel as you do this.", "You should probably try this in a fighter like the F-4 Phantom.",
                "You can try this in any plane with a refueling probe, including ones you design in Hullwright."}},
        {4503, {"You will now be dropped from the wing of another airplane. (The B-52 in cruise configuration is the "
                "default).",
                "If you are in the X-15, you can then proceed to fly at full throttle to the edge of space.",
                "This will burn the paint off the aircraft in only one flight.",
                "X-15's sometimes blew up or crashed. Presumably your life insurance is up to date."}},
        {4807, {"This will start you off 5,340 miles downrange at 450,000 feet and 15,400 mph!",
                "The re-entry takes a long time and is an EXTREME challenge!",
                "Watch the right EFIS to fly the vertical part of the re-entry, and the middle EFIS for the horizontal "
                "guidance to Edwards.",
                "If you have too much speed, pull up to a higher pitch for more drag, and do steep S-turns to descend!"}},
        {4808, {"This will start you off 591 miles downrange at 167,000 feet, Mach 10!",
                "This will be the final 12-minute glide to Edwards, and is a moderate challenge.",
                "Watch the right EFIS to fly the vertical part of the re-entry, and the middle EFIS for the horizontal "
                "guidance to Edwards.",
                "If you have too much speed, pull up to a higher pitch for more drag, and do steep S-turns to descend!"}},
        {4809, {"This will start you off 40 miles downrange at 83,000 feet, Mach 2.5.",
                "Edwards will be the small circle on your moving map... the large circle is the final turn.",
                "Fly OVER AND PAST Edwards at 60,000 feet, then do a left 230-degree turn to bring it BACK to Edwards "
                "for a landing on 22.",
                "Near the end, your descent path should be about 20 degrees down, 240 knots indicated."}},
        {4810, {"This will start you off on an 8 mile final at 18,000 feet, 250 knots indicated.",
                "Edwards will be right in front of you, and the glidelsope lighting will be a few miles short of "
                "Edwards.",
                "Fly the approach at 240 knots, aiming for the lights a few miles SHORT of Edwards, then level out "
                "your descent over the lights.",
                "After this 'Pre-Flare', where you level your descent, get the gear down and touch down smoothly."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        msc.loc_apt_wrl = 0;
        EXPECT_EQ(start(c.code), text(c.l[0], c.l[1], c.l[2], c.l[3]));
    }
    // The forest fire with nothing to drop: the start goes on after its message.
    scn.fire_avail = 1;
    con.sl_T_cel = 15.0f;
    atm.rain_set = 0.0f;
    veh[0].m_jettison = 0.0f;
    EXPECT_EQ(start(4805),
              text("I could not help but notice that you are going after a forest fire with no water to drop on it.",
                   "You might consider opening the Bombardier in the 'Seaplanes' folder, which packs a lot of water to "
                   "dump on the fire.",
                   "Skim the surface of any water to pick up a load of water. Then, fly your approach to the fire and if "
                   "you jettison the water load right over the fire you will put part of the fire out!",
                   "I will let you go ahead and fly into the forest fire, but I suspect that what you are planning to "
                   "put on the fire will not be enough to extinguish it."));
    EXPECT_STREQ(veh[0].name, "Heron O1.acf") << "the orbiter starts loaded our orbiter";
    EXPECT_FLOAT_EQ(flt[0].V_msc, 2.0f * veh[0].est_Vs_msc);
}
