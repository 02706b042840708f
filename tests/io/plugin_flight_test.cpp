// The services that start flights and load aircraft for plug-ins, in a started
// simulator on airports built in code: the library's restart pair, an airport by its
// identifier (unknown, empty and overlong ones keep the previous pick) and an aircraft
// path too long for its field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include "io/plugin_host.h"
#include "shell/HL_TYPES.h"
#include "sim/flight_start.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/unseen.h"
#include "tests/render/unseen_world.h"
#include "tests/sim/sim_fixture.h"
#include "tests/world/region_calls.h"
#include "world/region.h"

namespace {

struct PluginFlight : testing::Test {
    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    SVHKHooks h{};
    void SetUp() override
    {
        UNSEEN_start(init_sim);
        vec_apt.clear();
        vec_apt.push_back(REGION_airport("TEST", 34.0, -118.4, 250.0f));
        vec_apt.push_back(REGION_airport("HELI", 33.7, -117.5, 250.0f));
        env.lat_sou = 33;
        env.lon_wes = -119;
        load_region(1);
        msc.backwards = 0;
        SVP_fill_hooks(&h);
    }
    std::string where() const
    {
        char s[96];
        snprintf(s, sizeof s, "%.3f %.3f %.3f", flt[0].dob_x, flt[0].dob_z, flt[0].psi);
        return s;
    }
    std::string error_out() const
    {
        xer.flush();
        return f.read("Error.out");
    }
};

}  // namespace

TEST_F(PluginFlight, TheLibrarysRestartPairStartsAsTheRunwayRestart)
{
    msc.loc_apt_wrl = 1;
    msc.lcl_rwy_ram = 0;
    init_flt_0(608, 601);
    const std::string runway = where();
    flt[0].dob_x += 5000.0;
    REGION_clear_calls();
    h.SVHKReinitFlight_f(208, 201);
    EXPECT_EQ(where(), runway);
    EXPECT_EQ(REGION_count("event 4"), 1);
    h.SVHKReinitFlight_f(208, 201);
    const std::string log = error_out();
    const std::string line = "A plug-in restart (208, 201) runs as the runway restart (608, 601)";
    ASSERT_NE(log.find(line), std::string::npos);
    EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos) << "said once";
}

TEST_F(PluginFlight, AnAirportByIdentifierOrElseThePreviousPick)
{
    msc.loc_apt_wrl = 1;
    mnw.top_win = 0;
    REGION_clear_calls();
    h.SVHKLoadAirport_f("TEST");
    EXPECT_EQ(msc.loc_apt_wrl, 0);
    EXPECT_EQ(mnw.top_win, 0);
    EXPECT_EQ(REGION_count("event 4"), 1);
    const std::string at_test = where();
    const std::string long_id(5000, 'K');
    for (const char* id : {"", "NONE", long_id.c_str(), (const char*)nullptr, "HELIX"}) {
        SCOPED_TRACE(id ? std::string(id).substr(0, 8) : "null");
        REGION_clear_calls();
        flt[0].dob_x += 3000.0;
        h.SVHKLoadAirport_f(id);
        EXPECT_EQ(msc.loc_apt_wrl, 0);
        EXPECT_EQ(REGION_count("event 4"), 1) << "a new flight all the same";
        EXPECT_EQ(where(), at_test);
    }
    h.SVHKLoadAirport_f("HELI");
    EXPECT_EQ(msc.loc_apt_wrl, 1);
}

TEST_F(PluginFlight, AnAircraftPathTooLongForItsFieldIsCutAndSaidSo)
{
    const std::string path = "Aircraft:" + std::string(600, 'p') + ".acf";
    h.SVHKLoadPlane_f(1, path.c_str(), "p.acf");
    EXPECT_NE(error_out().find("aircraft path is longer than 499 characters"), std::string::npos);
    // The cut name names no file: the slot flies the default aircraft instead.
    char got_path[500], got_name[500];
    h.SVHKGetPlaneName_f(1, got_path, got_name);
    EXPECT_LT(strnlen(got_path, 500), 500u);
    EXPECT_EQ(std::string(got_path).find("ppp"), std::string::npos);
    EXPECT_GE(set.numacf, 2);
}
