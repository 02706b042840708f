// Traffic set-up: the aircraft a slot takes from the aircraft folders, where it
// appears around the user, and the reset that makes any slot an AI aircraft.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>
#include "aircraft/acf.h"
#include "flightmodel/ground_query.h"
#include "render/atmosphere.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "shell/trace.h"
#include "sim/traffic_setup.h"
#include "tests/render/unseen_world.h"
#include "tests/sim/flat_region.h"
#include "world/planet_nav.h"

namespace fs = std::filesystem;

// Fills traffic slots through get_random_plane, init_flt_p and init_flt_p_other_ai and checks the
// results in the global veh and flt records. The fixture swaps the aircraft folder of the shared
// start for a small tree of copies of one trainer file, so a pick is told by its path and not by
// its contents. Where chance decides, a case restarts the generator with RAND_fill_table(0) and
// steps a RefRand beside it. That replay holds only while the test draws in the same order, and as
// often, as the code under test.
static std::vector<std::string> status_lines;
static void record(const char* step)
{
    const std::string s = step;
    // The suffix is 22 characters long. The size test comes first because the unsigned size() - 22
    // would wrap round for a shorter step.
    if (s.size() > 22 && s.compare(s.size() - 22, 22, " as other air traffic.") == 0) status_lines.push_back(s);
}

// The cases share one start in a whole run: a case that replaced the aircraft folder
// puts the shipped one back.
struct Traffic : testing::Test {
    const UnseenWorld unseen_world;   // no case draws the world
    SimFolder& f = FLAT_shared_start();
    bool replaced = false;
    std::string acf_bytes;   // our trainer's file, to fill fixture folders with
    void SetUp() override
    {
        // Read before a case can call tree(), which deletes the folder this file lives in.
        acf_bytes = f.read("app/Aircraft/Rizuz Izize/Larkspur 160/Larkspur 160.acf");
        status_lines.clear();
    }
    void TearDown() override
    {
        // The hook is global: left set, it would go on collecting lines during the cases that
        // follow.
        shell_trace_hook = nullptr;
        FLAT_end();
        if (!replaced) return;
        fs::remove_all(f.app + "Aircraft");
        f.share("Aircraft");
    }
    // Replaces the aircraft folder by folders and aircraft files named by paths below it.
    void tree(const std::vector<std::string>& entries)
    {
        // Set before the first deletion, so TearDown restores the folder even if a later step here
        // throws.
        replaced = true;
        fs::remove_all(f.app + "Aircraft");
        fs::create_directories(f.app + "Aircraft");
        for (const std::string& e : entries) {
            // A trailing slash makes an empty folder, and any other entry becomes a file with the
            // trainer's bytes whatever its extension. Entries must not be empty strings, as back()
            // needs a character.
            if (e.back() == '/') fs::create_directories(f.app + "Aircraft/" + e);
            else f.write("app/Aircraft/" + e, acf_bytes);
        }
    }
    // Cuts the acf_path prefix off the slot's path. What is left has colons between folders, as in
    // "Gliders:S.acf", not the slashes given to tree().
    static std::string below_aircraft(int p) { return std::string(veh[p].path).substr(strlen(acf_path)); }
};

TEST_F(Traffic, FolderWalkPrefersItsFoldersAndOtherwiseDrawsAtRandom)
{
    // Both General Aviation folders suit slot 3. The "Old" one is written first but sorts second,
    // so its choice follows the names and not the order of creation.
    tree({"Airliners/A.acf", "General Aviation Old/G1.acf", "General Aviation/G2.acf", "Gliders/S.acf",
          "Rizuz Izize/R.acf", "Zeppelins/Z.acf"});
    // Six folders and six checks: a purely random pick would pass them all about once in 46,000
    // runs.
    for (int round = 0; round < 3; round++) {
        get_random_plane(3);
        EXPECT_EQ(below_aircraft(3), "General Aviation Old:G1.acf") << "the later of two matches (sorted by name)";
        get_random_plane(6);
        EXPECT_EQ(below_aircraft(6), "Rizuz Izize:R.acf");
    }
    EXPECT_EQ(flt[3].dob_x, 9.9e9);
    EXPECT_EQ(flt[3].dob_z, 9.9e9) << "parked outside the world until placed";

    const char* sorted[] = {"Airliners:A.acf", "General Aviation:G2.acf", "General Aviation Old:G1.acf",
                            "Gliders:S.acf", "Rizuz Izize:R.acf", "Zeppelins:Z.acf"};
    for (int p : {1, 8, 9}) {
        RAND_fill_table(0);
        RefRand r;
        // Scales a draw of 0 to 32767 to an index of 0 to 5: 16384 gives 3, the Gliders folder.
        // The generator restarts for each slot, so all three slots expect the same aircraft.
        const int k = r.next() * 6 / 32768;
        get_random_plane(p);
        EXPECT_EQ(below_aircraft(p), sorted[k]) << "slot " << p << " follows the generator";
    }
}

TEST_F(Traffic, LeafFolderLoadsEveryAircraftAndKeepsTheLast)
{
    // The text file and the hidden file hold valid aircraft data too, so only their names can keep
    // them out. The Sub folder must not stop Twins from counting as the folder to load from.
    tree({"Twins/First.acf", "Twins/Second.acf", "Twins/notes.txt", "Twins/.Hidden.acf", "Twins/Sub/"});
    shell_trace_hook = record;
    snprintf(wrk_path, sizeof wrk_path, "%sOutput:situations:", app_path);   // a file dialog's
    const std::string dialog = wrk_path;
    get_random_plane(2);
    EXPECT_STREQ(veh[2].name, "Second.acf");
    EXPECT_EQ(below_aircraft(2), "Twins:Second.acf");
    EXPECT_EQ(veh[2].num_engines, 1) << "the aircraft itself is loaded";
    EXPECT_EQ(status_lines, (std::vector<std::string>{"Loading First.acf as other air traffic.",
                                                     "Loading Second.acf as other air traffic."}));
    EXPECT_EQ(wrk_path, dialog) << "a file dialog open meanwhile keeps its folder";
}

TEST_F(Traffic, AnEmptyOrCyclicTreeEndsWithTheFatalAlert)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");   // the child starts afresh, its workers too
    g_OGL_inited = 0;   // the alert's lines then go to stderr
    // Empty at one level and at two: finding folders is not enough, the walk must also notice that
    // no aircraft lies below them.
    tree({"Empty/", "Also Empty/Deeper/"});
    EXPECT_EXIT(get_random_plane(1), testing::ExitedWithCode(1), "I Could not find planes to put in the sky with you");
    tree({});
    // Loop leads back to the folder that holds it, so the walk meets no aircraft however deep it
    // goes. Deleting the tree later removes the link itself and does not follow it.
    fs::create_directory_symlink(f.app + "Aircraft", f.app + "Aircraft/Loop");
    EXPECT_EXIT(get_random_plane(4), testing::ExitedWithCode(1), "moved the 'Aircraft' folder out");
}

TEST_F(Traffic, AFolderOfMoreThanAThousandEntriesStillGivesAnAircraft)
{
    tree({"F0000/One.acf"});
    // 1,200 folders in all. Hard links give each its own One.acf while the trainer's bytes are
    // written just once.
    for (int i = 1; i < 1200; i++) {
        char n[32];
        snprintf(n, sizeof n, "F%04d", i);
        fs::create_directory(f.app + "Aircraft/" + n);
        fs::create_hard_link(f.app + "Aircraft/F0000/One.acf", f.app + "Aircraft/" + n + "/One.acf");
    }
    get_random_plane(2);   // at most 1,000 of them listed
    EXPECT_STREQ(veh[2].name, "One.acf");
    // Which folder is drawn is left open. Every name from F0000 to F1199 has five characters, so
    // the length alone shows a whole path of folder and file.
    EXPECT_EQ(below_aircraft(2).size(), strlen("F0000:One.acf"));
}

// The reset: every field the AI mover needs, nothing of the slot's previous flight.
TEST_F(Traffic, ResetPutsTheSlotInTheSkyAtFullPower)
{
    for (int retract : {0, 1}) {
        // Leftovers of an earlier flight, which the reset has to clear; the second pass dirties
        // the slot again.
        flt[4].m_fuel[0] = 123.0f;
        flt[4].P = 9.0f;
        veh[4].gear_retract = retract;
        veh[4].engn_type[0] = 0;
        veh[4].engn_type[1] = 4;
        // The arguments after the slot are pitch, heading, roll, x, y, z and speed. Heading 90
        // points along +x, so all 60 m/s must show up in vx and none in vz.
        init_flt_p(4, 2.0f, 90.0f, -3.0f, 1000.0f, 2000.0f, -3000.0f, 60.0f);
        const flt_struct& a = flt[4];
        EXPECT_EQ(a.update_type, 1);
        EXPECT_EQ(a.last_time_rcvd, -9999.0f);
        EXPECT_EQ(a.m_fuel[0], 0.0f);
        EXPECT_EQ(a.P, 0.0f);
        EXPECT_EQ(a.the, 2.0f);
        EXPECT_EQ(a.phi, -3.0f);
        EXPECT_EQ(a.dob_y, 2000.0);
        EXPECT_NEAR(a.vx, 60.0f, 1e-4f);
        EXPECT_NEAR(a.vz, 0.0f, 1e-4f);
        for (int g = 67; g <= 72; g++) EXPECT_EQ(veh[4].gear_deploy[g], retract ? 0.0f : 1.0f);
        for (int e = 0; e < VEH_ENGINES; e++) {
            EXPECT_EQ(a.CONT_thro_use[e], 1.0f);
            EXPECT_EQ(a.ENGN_tacrad[e], 99.9f);
            EXPECT_EQ(a.POINT_tac_rad[e], 99.9f);
            EXPECT_EQ(a.ENGN_burning_fuel[e], 1);
        }
        EXPECT_FLOAT_EQ(a.POINT_DVinc[0], con.lcl_a * 0.1f) << "a propeller";
        EXPECT_FLOAT_EQ(a.POINT_DVinc[1], con.lcl_a * 0.75f) << "a jet";
        // The mode is drawn at random, so only its range of 0 to 2 can be checked here.
        EXPECT_GE(a.ai_app_mode, 0);
        EXPECT_LE(a.ai_app_mode, 2);
    }
    // Far outside the region, the cell is held inside the grid.
    init_flt_p(5, 0, 0, 0, 9.9e9f, 0, -9.9e9f, 1);
    // i grows with x, but j grows as z falls, because north is -z. A large x with a large negative
    // z is therefore the last cell on both axes.
    EXPECT_EQ(flt[5].i, regn_imax[0] - 1);
    EXPECT_EQ(flt[5].j, regn_jmax[0] - 1);
    init_flt_p(5, 0, 0, 0, -9.9e9f, 0, 9.9e9f, 1);
    EXPECT_EQ(flt[5].i, 0);
    EXPECT_EQ(flt[5].j, 0);
}

// The placement replayed from the generator in the order the draws are made.
TEST_F(Traffic, PlacementFollowsTheDrawsBandsAndSeparation)
{
    struct Case { int p, engine; double user_y; const char* what; };
    const Case cases[] = {
        {1, 0, 5000, "odd slot: 400-1,200 m above its ground"},
        {3, 4, 5000, "odd slot, whatever its engine"},
        {2, 0, 8000, "even, piston"},
        {4, 8, 9000, "even, turboprop"},
        {6, 4, 500, "even, jet: 9,000-12,000 m"},
        {8, 6, 500, "even, rocket"},
        {2, 11, 8000, "even, an unknown type as a piston"},
        {4, 4, 11000, "within 2,000 m of the user: within 500 m of the user"},
        {6, 4, 20000, "high and thin: the density ratio floored at 0.1"},
    };
    // Each round shifts the user 2,000 m in x, from -8,000 to 6,000, and turns the heading by 45
    // degrees, so the point ahead of the user moves all round.
    for (int seed = 0; seed < 8; seed++)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", round " << seed);
            flt[0].dob_x = 2000.0 * seed - 8000.0;
            flt[0].dob_z = 1000.0;
            flt[0].dob_y = c.user_y;
            const float upsi = 45.0f * seed;
            flt[0].sin_psi = sinf(upsi * (float)M_PI / 180.0f);
            flt[0].cos_psi = cosf(upsi * (float)M_PI / 180.0f);
            veh[c.p].engn_type[0] = c.engine;
            veh[c.p].est_Vs_msc = 30.0f;

            RAND_fill_table(0);
            RefRand r;
            // Both generators skip the same number of draws, which gives each round other numbers
            // and keeps the two in step.
            for (int k = 0; k < seed * 7; k++) RAND_next(), r.next();
            init_flt_p_other_ai(c.p);
            const flt_struct& a = flt[c.p];

            const int b = r.next() * 360 / 32768;
            const float d = 46300.0f * (0.5f + 0.5f * r.u());
            EXPECT_GE(d, 23150.0f);
            EXPECT_LE(d, 46300.0f);
            // The circle's centre lies half the drawn distance ahead of the user: with d = 40,000
            // m and heading 0 it is 20,000 m north, at a smaller z. The clamps below then hold the
            // result within 0.9 of the region's box.
            const double cx = flt[0].dob_x + 0.5 * d * flt[0].sin_psi, cz = flt[0].dob_z - 0.5 * d * flt[0].cos_psi;
            const double x = std::clamp(cx + d * sin(b * M_PI / 180), 0.9 * env.lo_x, 0.9 * env.hi_x);
            const double z = std::clamp(cz - d * cos(b * M_PI / 180), 0.9 * env.lo_z, 0.9 * env.hi_z);
            EXPECT_NEAR(a.dob_x, x, 0.5);
            EXPECT_NEAR(a.dob_z, z, 0.5);

            float vx, vy, vz;
            int i = 0, j = 0;
            const float ground = find_local_y((float)a.dob_x, (float)a.dob_z, &vx, &vy, &vz, &i, &j, 0);
            float lo, hi;
            if (c.p % 2) {
                // Odd slots use up one more draw before the height. Without this line every later
                // value would be compared with the wrong draw.
                r.next();
                lo = 400, hi = 1200;
            } else if (c.engine == 8) {
                lo = 3000, hi = 6000;
            } else if (c.engine == 4 || c.engine == 6) {
                lo = 9000, hi = 12000;
            } else {
                lo = 1000, hi = 3000;
            }
            float y = ground + lo + (hi - lo) * r.u();
            // Only a height this close to the user's takes a second draw. Over ground at 0 m, the
            // jet band of 9,000 to 12,000 m is always within 2,000 m of a user at 11,000 m, so the
            // height is drawn again from 10,500 to 11,500 m.
            if (std::fabs(y - c.user_y) < 2000.0) {
                y = (float)c.user_y - 500.0f + 1000.0f * r.u();
                EXPECT_LE(std::fabs(a.dob_y - c.user_y), 500.0);
            } else {
                EXPECT_GE(a.dob_y, ground + lo - 0.5);
                EXPECT_LE(a.dob_y, ground + hi + 0.5);
            }
            EXPECT_NEAR(a.dob_y, y, 0.5);
            // Heads back toward the circle's centre, give or take 10 degrees: bearing 300 gives
            // 470 to 490, wrapped to 110 to 130.
            const float psi = std::fmod(b + 170.0f + 20.0f * r.u() + 360.0f, 360.0f);
            EXPECT_NEAR(a.psi, psi, 1e-3f);
            const float sigma = find_standard_rho(0, (float)a.dob_y) / 1.225f;
            // 1.7 times the stall speed, raised for thin air: 30 m/s gives 51 m/s at sea-level
            // density. The 0.1 floor caps the factor at 1.7 / sqrt(0.1), about 5.376, which the
            // next check uses.
            EXPECT_NEAR(a.V_msc, 30.0f * 1.7f / std::sqrt(std::max(sigma, 0.1f)), 1e-3f);
            EXPECT_LE(a.V_msc, 30.0f * 5.376f);
            EXPECT_EQ(a.ai_app_mode, r.next() * 3 / 32768) << "the mode the reset draws is the one kept";
            EXPECT_EQ(a.update_type, 1);
        }
}

TEST_F(Traffic, PlacementNearTheRegionEdgeStaysInsideTheBox)
{
    // The user sits in the north-east corner, so the circle's centre falls 11,575 to 23,150 m
    // beyond the east edge and the clamp has real work to do.
    flt[0].dob_x = env.hi_x;
    flt[0].dob_z = env.lo_z;
    flt[0].sin_psi = 1.0f;   // heading east, out of the region
    flt[0].cos_psi = 0.0f;
    for (int k = 0; k < 50; k++) {
        init_flt_p_other_ai(1 + k % 9);
        const flt_struct& a = flt[1 + k % 9];
        EXPECT_LE(a.dob_x, 0.9 * env.hi_x + 1e-3);
        EXPECT_GE(a.dob_x, 0.9 * env.lo_x - 1e-3);
        EXPECT_LE(a.dob_z, 0.9 * env.hi_z + 1e-3);
        EXPECT_GE(a.dob_z, 0.9 * env.lo_z - 1e-3);
    }
}

// Random picks from a tree of the shipped orbiter, glider, Mars aircraft and trainer:
// the trainer on Earth, the Mars aircraft on Mars. Gliders, the orbiter and the Mars
// aircraft were drawn at Earth's airports.
TEST_F(Traffic, RandomPicksCanTakeOffUnderPowerOnThisPlanet)
{
    // The shipped files are read into memory first, because tree() deletes them.
    const std::string orbiter = f.read("app/Aircraft/Space Ships/Heron O1/Heron O1.acf");
    const std::string glider = f.read("app/Aircraft/Gliders/Kittiwake G2/Kittiwake G2.acf");
    const std::string mars = f.read("app/Aircraft/Mars Planes/Sandpiper M1/Sandpiper M1.acf");
    tree({"Gliders/", "Mars Planes/", "Singles/", "Space Ships/"});
    f.write("app/Aircraft/Gliders/G.acf", glider);
    f.write("app/Aircraft/Mars Planes/M.acf", mars);
    f.write("app/Aircraft/Singles/L.acf", acf_bytes);
    f.write("app/Aircraft/Space Ships/H.acf", orbiter);
    struct { int planet; const char* pick; } planets[] = {{0, "Singles:L.acf"}, {1, "Mars Planes:M.acf"}};
    for (auto& c : planets) {
        env.planet = c.planet;
        set_planet_specs(c.planet);
        // With four folders, twelve unfiltered random picks would all land on the right one about
        // once in 17 million tries.
        for (int k = 0; k < 12; k++) {
            get_random_plane(1);
            EXPECT_EQ(below_aircraft(1), c.pick) << "planet " << c.planet << ", pick " << k;
        }
    }
    // The start is shared by the whole run, so Earth has to be put back for the cases that follow.
    env.planet = 0;
    set_planet_specs(0);
}
