// Our aircraft in the simulator's slots: the twin loads as traffic, and the default
// aircraft is the last resort: when it fails too, the program ends.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include "aircraft/acf.h"
#include "aircraft/plane_load.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "sim/failures.h"
#include "tests/sim/sim_fixture.h"

namespace fs = std::filesystem;

static std::string on_disk(std::string colon_path)
{
    for (char& c : colon_path) if (c == ':') c = '/';
    return colon_path;
}

class Aircraft : public ::testing::Test {
protected:
    SimFolder f;
    void SetUp() override
    {
        setenv("AERODECK_AUTOANSWER", "1", 1);
        CON_set_defaults();
        CON_set_planet(0);
        xer.open("Error.out");
        cyc.open("Skyvale.out");
        snprintf(app_path, sizeof app_path, "%s", f.app.c_str());
        EXPECT_LT(snprintf(acf_path, sizeof acf_path, "%sAircraft:", app_path), (int)sizeof acf_path);
        EXPECT_LT(snprintf(afl_path, sizeof afl_path, "%sAirfoils:", app_path), (int)sizeof afl_path);
        snprintf(set.def_pln_path, sizeof set.def_pln_path, "%s", ACF_DEF_PLN_PATH);
        snprintf(set.def_pln_file, sizeof set.def_pln_file, "%s", ACF_DEF_PLN_FILE);
    }
    // An open log keeps its file: the next case's must land in that case's own folder.
    void TearDown() override
    {
        xer.close();
        cyc.close();
    }
    void load(int p, const char* below)
    {
        EXPECT_LT(snprintf(veh[p].path, sizeof veh[p].path, "%s%s", app_path, below), (int)sizeof veh[p].path);
        load_plane(p);
        xer.flush();
    }
};

TEST_F(Aircraft, TheTwinLoadsIntoATrafficSlot)
{
    load(1, ACF_TWIN_PATH);
    EXPECT_STREQ(veh[1].name, "Kestrel T360.acf");
    EXPECT_EQ(veh[1].num_engines, 2);
    EXPECT_EQ(veh[1].engn_type[0], 0);
    EXPECT_EQ(veh[1].engn_type[1], 0);
    EXPECT_EQ(veh[1].prop_dir[0], -veh[1].prop_dir[1]);   // turning in opposite senses
    EXPECT_GT(veh[1].m_max, veh[1].m_empty);
    EXPECT_EQ(f.read("Error.out").find("takes its place"), std::string::npos);
    EXPECT_GE(set.numacf, 2);
}

// The special starts' aircraft: a glider with its hooks, a four-jet transport, and an
// unpowered orbiter with re-entry limits.
TEST_F(Aircraft, TheSpecialStartsAircraftLoad)
{
    load(1, ACF_GLIDER_PATH);
    EXPECT_STREQ(veh[1].name, "Kittiwake G2.acf");
    EXPECT_EQ(veh[1].num_engines, 0);
    EXPECT_NE(veh[1].tow_hook_Z, 0.0f);
    EXPECT_NE(veh[1].win_hook_Z, 0.0f);
    load(2, ACF_JET_PATH);
    EXPECT_EQ(veh[2].num_engines, 4);
    for (int e = 0; e < 4; e++) EXPECT_EQ(veh[2].engn_type[e], 4);
    EXPECT_GT(veh[2].m_max, 50000.0f);   // kg
    load(3, ACF_ORBITER_PATH);
    EXPECT_EQ(veh[3].num_engines, 0);
    EXPECT_GT(veh[3].Mmo, 20.0f);
    EXPECT_GT(veh[3].est_Vs_msc, veh[1].est_Vs_msc * 3.0f);
    EXPECT_EQ(f.read("Error.out").find("takes its place"), std::string::npos);
}

TEST_F(Aircraft, AMissingAircraftGivesTheDefaultInItsPlace)
{
    load(2, "Aircraft:Nowhere:Gone.acf");
    EXPECT_STREQ(veh[2].name, ACF_DEF_PLN_FILE);
    EXPECT_NE(f.read("Error.out").find("takes its place"), std::string::npos);
}

// Regression: the default aircraft was read like any other, so a default that broke a
// design rule was refused quietly and the slot kept nothing.
TEST_F(Aircraft, ADefaultThatBreaksARuleIsFatal)
{
    // The twin under the default's name, its fuel spread over only 70 % of its tanks.
    const std::string def = f.app + on_disk(ACF_DEF_PLN_PATH);
    fs::remove(def);   // replaced: it is linked to the run's shared copy
    fs::copy_file(f.app + on_disk(ACF_TWIN_PATH), def);
    EXPECT_LT(snprintf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, ACF_DEF_PLN_PATH), (int)sizeof veh[0].path);
    ASSERT_EQ(IO_acf(0, 0, 0), 1);
    veh[0].tank_rat[0] = 0.2f;
    ASSERT_EQ(IO_acf(1, 0, 0), 1);
    memset(veh, 0, sizeof veh);
    EXPECT_EXIT(load(3, "Aircraft:Nowhere:Gone.acf"), ::testing::ExitedWithCode(1), "");
    // The rule itself is the fatal record, not only the missing-aircraft alert.
    EXPECT_NE(f.read("Error.out").find("Those numbers indicate the fraction"), std::string::npos);
}

// Every aircraft we ship, loaded as the simulator loads it and held level at 1 g with the
// over-G check on, keeps its airframe; its negative limit is a magnitude, met below -Gneg.
TEST_F(Aircraft, EveryShippedAircraftFliesLevelAtOneGWithoutOverG)
{
    int seen = 0;
    for (const auto& e : fs::recursive_directory_iterator(f.app + "Aircraft")) {
        if (e.path().extension() != ".acf") continue;
        std::string below = fs::relative(e.path(), f.app).string();
        for (char& c : below) if (c == '/') c = ':';
        SCOPED_TRACE(below);
        load(1, below.c_str());   // a traffic slot: no panel to load beside it
        ASSERT_EQ(std::string(veh[1].name), e.path().filename().string()) << "loaded, not replaced";
        veh[0] = veh[1];          // the user's aircraft, whose limits the check reads
        seen++;
        const float rpm[8] = {1, 1, 1, 1, 1, 1, 1, 1};
        struct { float g; int over_g; } cases[] = {{1.0f, 0}, {-0.9f * veh[0].Gneg, 0}, {-1.1f * veh[0].Gneg, 1}};
        for (const auto& c : cases) {
            set.warn_oG = 1;
            mnw.miss_time = 10.0f;
            flt[0].over_g = flt[0].over_vne = 0;
            memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
            flt[0].g_nrml = c.g;
            flt[0].AV_sig_kts = 0.5f * veh[0].Vno_kts;
            fail_update(rpm);
            EXPECT_EQ(flt[0].over_g, c.over_g) << c.g << " g, Gneg " << veh[0].Gneg;
        }
    }
    EXPECT_GE(seen, 6);
}
