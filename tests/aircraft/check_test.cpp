// The design rules: each fires with its own three lines, the alert kind of the
// program, and only the first broken rule is reported.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>
#include "aircraft/acf.h"
#include "shell/alert.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"
#include "tests/aircraft/acf_fixture.h"

namespace {
struct Rule {
    int num;
    std::function<void(veh_struct&)> break_it;
    const char* l1;
    const char* l2;
    const char* l3;
};

const char* const AIL_L3 =
    "Enter a reasonable number (SPECIAL CONTROLS screen) for the maximum speed the ailerons will operate, enter 999 if they ALWAYS function.";
const char* const SPO_L1 = "This aircraft has spoilers. This is no problem. BUT you have entered a Spoiler Cutout Speed of ZERO!";
const char* const SPO_L2 =
    "This means that the spoilers will be INACTIVE at any speed above ZERO knots! In other words, the spoilers will NEVER function!";
const char* const SPO_L3 =
    "Enter a reasonable number (SPECIAL CONTROLS screen) for the maximum speed the spoilers will operate, enter 999 if they ALWAYS function.";
const char* const REV_L1 = "This aircraft has reverse-thrust capability as decided in the ENGINES screen.";
const char* const PHYS_L2 = "This defies the immutable laws of physics!";
const char* const PHYS_L3 = "Please do not defy the immutable laws of physics!";
const char* const FAR_L1 =
    "This aircraft has geometry that is not a number, or lies more than 1,000 meters (3,281 feet) from its reference point!";
const char* const FAR_L3 = "No aircraft is that big: fix its position and size in Hullwright.";

const Rule rules[] = {
    {1, [](veh_struct& v) { snprintf(v.tailnum, sizeof v.tailnum, "   "); },
     "This plane has no tail number!", "You must have a tail number!", "This is needed for ATC, logbooks, etc."},
    {2, [](veh_struct& v) { v.prop_type[0] = 1; },
     "This design is either a helicopter or a plane with a variable-pitch prop.",
     "The problem is, you have entered the same coarse and fine pitch!", "This will make prop or rotor control impossible!"},
    {3, [](veh_struct& v) { v.max_pitch[0] = 25.0f; },
     "This design has a fixed-pitch prop, but you entered different fine and coarse pitches in the props screen!",
     "Duh-OH!", ""},
    {4, [](veh_struct& v) { v.Vne_kts = 0.0f; },
     "You entered a Vne of zero!", "You need to change this or the plane will over-stress just sitting there!", ""},
    {5, [](veh_struct& v) { v.m_empty = 0.0f; }, "You have entered an empty weight of zero!", PHYS_L2, PHYS_L3},
    {6, [](veh_struct& v) { v.m_max = 0.005f; },
     "You have entered a maximum weight of zero!", PHYS_L2, PHYS_L3},
    {7, [](veh_struct& v) { v.m_empty = 2401.0f; },
     "You have selected an empty weight that is greater than the maximum weight for this airplane!",
     "I know some planes cannot carry much, but this is out of control!", ""},
    {8, [](veh_struct& v) { v.engn_type[0] = 4; v.thrust_max = 2000.0f; },
     "Do not enter zero as a compressor area for a jet engine!", "You are asking for thrust from zero area!",
     "I hate it when my users try to break the laws of physics!"},
    {9, [](veh_struct& v) { v.rev_thrust_EQ = 1; v.throt_max_REV = 0.004f; }, REV_L1,
     "But there is a problem: The max THROTTLE available for reverse thrust as decided in the ENGINES screen is ZERO PERCENT! OOPS!",
     "We won't get much reverse thrust when the maximum allowable throttle while in reverse is zero percent!"},
    {10, [](veh_struct& v) { v.throt_max_FWD = 0.0f; },
     "Problem: The max THROTTLE available as decided in Hullwright is ZERO PERCENT! OOPS!",
     "Fix this in the ENGINES screen in Hullwright.",
     "If you are trying to make a glider, enter a number of engines of zero."},
    {11, [](veh_struct& v) { v.rev_thrust_EQ = 1; v.throt_max_REV = 1.01f; }, REV_L1,
     "But there is a problem: The max THROTTLE available for reverse thrust as decided in the ENGINES screen is GREATER THAN THE FORWARD THROTTLE! OOPS!",
     "We can't over-torque the engine like that in reverse! Fix this in the ENGINES screen."},
    {12, [](veh_struct& v) { v.MP_max = 0.0f; },
     "You have entered a maximum manifold pressure in the ENGINES screen of 0!",
     "It is not possible for a reciprocating engine to operate at full power with zero manifold pressure!",
     "Enter a correct maximum manifold pressure in the ENGINES screen... probably 29.92 for normally-aspirated engines."},
    {13, [](veh_struct& v) { v.RSC_mingreen_ENGN = 0.5f; },
     "You have entered zero for some of the engine RPM parameters in the ENGINES screen!",
     "Do not tell me the props turn at zero rpm in flight!", ""},
    {14, [](veh_struct& v) { v.RSC_idlespeed_ENGN = 2800.0f; },
     "You entered an idle rpm greater then the maximum engine rpm in the ENGINES screen!", "That is not possible.",
     "You must fix this."},
    {15, [](veh_struct& v) { v.power_max = 0.0f; },
     "You requested a reciprocating or turbine engine in the ENGINES screen, but have entered an engine power of zero!",
     "This is not good. To fly a glider, enter a number of engines of ZERO. To fly a jet, enter that as the engine type.", ""},
    {16, [](veh_struct& v) { v.engn_type[0] = 5; v.face_jet = 3.0f; },
     "You requested a jet engine in the ENGINES screen, but have entered an engine thrust of zero!",
     "This is not good. To fly a glider, enter a number of engines of ZERO. To fly a prop plane, enter that as the engine type.", ""},
    {17, [](veh_struct& v) { v.engn_type[0] = 6; v.rock_max_sl = v.rock_max_opt = 1000.0f; },
     "You requested a rocket engine in the ENGINES screen, but have entered an engine thrust of zero!",
     "This is not good. To fly a glider, enter a number of engines of ZERO.", ""},
    {18, [](veh_struct& v) { v.ail1_vmax = 0.0f; },
     "This aircraft has an 'Aileron-1' set of ailerons. This is no problem. BUT you have entered an 'Aileron-1 Cutout Speed' of ZERO!",
     "This means that the ailerons will be INACTIVE at any speed above ZERO knots! In other words, aileron-set 1 will NEVER function!",
     AIL_L3},
    {19, [](veh_struct& v) { v.ail2[9][4] = 1; },
     "This aircraft has an 'Aileron-2' set of ailerons. This is no problem. BUT you have entered an 'Aileron-2 Cutout Speed' of ZERO!",
     "This means that the ailerons will be INACTIVE at any speed above ZERO knots! In other words, aileron-set 2 will NEVER function!",
     AIL_L3},
    {20, [](veh_struct& v) { v.spo1[8][2] = 1; }, SPO_L1, SPO_L2, SPO_L3},
    {21, [](veh_struct& v) { v.spo2[9][1] = 1; }, SPO_L1, SPO_L2, SPO_L3},
    {22, [](veh_struct& v) { v.ail1[8][1] = 1; v.ail1_vmax = 150.0f; },
     "You have entered both a flap and aileron for the same section of the wing!",
     "Any given section of the wing may have flaps, or ailerons, but not both!",
     "Make sure no element of any surface has both flaps and ailerons on it."},
    {23, [](veh_struct& v) { v.flapEQ = 1; v.flap_dn[2] = 0.0f; },
     "You have entered a maximum flap deflection of zero! This is illegal!",
     "If you have no flaps (which is just fine) then make sure you have no flap DETENTS as well!!",
     "Fix this in the controls screen of Hullwright"},
    {24, [](veh_struct& v) { v.tire_radius[69] = 0.0005f; },
     "You have entered some landing gear with tire radii of zero!", "This does not seem to make sense.",
     "Enter landing gear of type NONE for the wheels/skids that you are not using."},
    {25, [](veh_struct& v) { v.h_eqlbm = 0.0f; },
     "Your landing gear is tucked up too close to the CG.", "Or maybe your CG is too low.",
     "At any rate, the CG of the airplane is underground here."},
    {26, [](veh_struct& v) { v.part_eq[30] = 1; v.els[30] = 1; },
     "This aircraft has a zero root chord for a flying surface!", "You cannot have an infinetly thin wing! IMPOSSIBLE!",
     "If you enter a SPAN for any flying surface then you must also have a root CHORD!"},
    {27, [](veh_struct& v) { v.has_HOOPS_HUD = 1; v.HUD_del_x = 0.9f; },
     "You have specified in the Panel screen that you have a HOOPS HUD.",
     "But you have specified a HUD SIZE of ZERO inthat same screen!", "BAD! BAD!"},
    {28, [](veh_struct& v) { v.tank_rat[1] = 0.49f; },
     "Look at the WEIGHT AND BALANCE window. Then look at the RATIO of fuel in each fuel tank.",
     "Those numbers indicate the fraction of your total fuel in each tank. Those ratios must all add up to 1.00... right now they do not!",
     "Your fuel must be 100% distributed across the fuel tanks!"},
    {29, [](veh_struct& v) { v.body_Z[44][3][2] = std::numeric_limits<float>::quiet_NaN(); }, FAR_L1,
     "It is part 44 (a body).", FAR_L3},
};

std::string line4_for(const char* path)
{
    if (APP_KIND == PROG_SKYVALE) return std::string("Fix this problem in Hullwright. The plane in question is: ") + path;
    if (APP_KIND == PROG_HULLWRIGHT)
        return std::string("I CAN READ AND WRITE THE FILE, but you must fix this before you can fly this aircraft in Skyvale! ") + path;
    return "";
}
}  // namespace

TEST(AcfCheck, TheFixturePassesEveryRule)
{
    FixAlerts alerts;
    FIX_plane(veh[0]);
    EXPECT_EQ(ACF_check(0, 0), 1);
    EXPECT_EQ(ACF_check(0, 1), 1);
    EXPECT_TRUE(alerts.got.empty());
}

TEST(AcfCheck, EachRuleFiresWithItsLinesAndTheProgramsKind)
{
    ASSERT_EQ(sizeof rules / sizeof rules[0], 29u);
    for (const Rule& r : rules) {
        for (int fatal : {0, 1}) {
            FixAlerts alerts;
            FIX_plane(veh[0]);
            snprintf(veh[0].path, sizeof veh[0].path, "%s", "/some/where/Test Plane.acf");
            r.break_it(veh[0]);
            static veh_struct before;
            before = veh[0];
            EXPECT_EQ(ACF_check(0, fatal), 0) << "rule " << r.num;
            ASSERT_EQ(alerts.got.size(), 1u) << "rule " << r.num;
            const FixAlert& a = alerts.got[0];
            EXPECT_EQ(a.l1, r.l1) << "rule " << r.num;
            EXPECT_EQ(a.l2, r.l2) << "rule " << r.num;
            EXPECT_EQ(a.l3, r.l3) << "rule " << r.num;
            EXPECT_EQ(a.l4, line4_for(veh[0].path)) << "rule " << r.num;
            EXPECT_EQ(a.type, fatal ? ALERT_FATAL : ALERT_MESSAGE) << "rule " << r.num;
            EXPECT_EQ(memcmp(&before, &veh[0], VEH_IMAGE_BYTES), 0) << "rule " << r.num << " changed the record";
        }
    }
}

TEST(AcfCheck, OnlyTheFirstBrokenRuleIsReported)
{
    FixAlerts alerts;
    FIX_plane(veh[0]);
    veh[0].Vne_kts = 0.0f;     // rule 4
    veh[0].m_empty = 0.0f;     // rule 5
    veh[0].h_eqlbm = 0.0f;     // rule 25
    EXPECT_EQ(ACF_check(0, 0), 0);
    ASSERT_EQ(alerts.got.size(), 1u);
    EXPECT_EQ(alerts.got[0].l1, "You entered a Vne of zero!");
}

TEST(AcfCheck, EdgesOfTheRules)
{
    struct Case { const char* what; std::function<void(veh_struct&)> edit; int pass; };
    const Case cases[] = {
        {"a blank then letters is a tail number", [](veh_struct& v) { snprintf(v.tailnum, 40, " AB"); }, 1},
        {"an empty tail number", [](veh_struct& v) { v.tailnum[0] = 0; }, 0},
        {"twin: each prop's own pitch rule", [](veh_struct& v) {
             v.num_engines = v.num_thrustpoints = 2;
             v.engn_type[1] = 1;
             v.prop_type[0] = 1; v.min_pitch[0] = 10; v.max_pitch[0] = 30;
             v.prop_type[1] = 0; v.min_pitch[1] = v.max_pitch[1] = 20; }, 1},
        {"the second prop of a twin is checked itself", [](veh_struct& v) {
             v.num_engines = v.num_thrustpoints = 2;
             v.engn_type[1] = 1;
             v.prop_type[1] = 2; v.min_pitch[1] = v.max_pitch[1] = 20; }, 0},
        {"a glider skips the engine rules", [](veh_struct& v) {
             v.num_engines = v.num_thrustpoints = 0; v.power_max = 0; v.MP_max = 0; v.throt_max_FWD = 0; }, 1},
        {"an electric motor may idle at 0 rpm", [](veh_struct& v) { v.engn_type[0] = 3; v.RSC_idlespeed_ENGN = 0; }, 1},
        {"tanks 0.5 and 0.49 fail", [](veh_struct& v) { v.tank_rat[1] = 0.49f; }, 0},
        {"no fuel: ratios not tested", [](veh_struct& v) { v.tank_rat[1] = 0.49f; v.m_fuel_tot = 0; }, 1},
        {"a ratio sum equal to the bound passes", [](veh_struct& v) { v.num_tanks = 1; v.tank_rat[0] = 0.995f; }, 1},
        {"no detents: a zero flap deflection is fine", [](veh_struct& v) { v.flapEQ = 1; v.flap_detents = 0; }, 1},
        {"absent gear is not checked", [](veh_struct& v) { v.tire_radius[70] = 0.0f; }, 1},
        {"a detent count beyond the table is held to it", [](veh_struct& v) { v.flapEQ = 1; v.flap_detents = 1000; v.flap_dn[7] = 40; }, 1},
        {"a huge engine count is held to 8", [](veh_struct& v) { v.num_engines = 1 << 30; v.num_thrustpoints = -5; }, 1},
    };
    for (const Case& c : cases) {
        FixAlerts alerts;
        FIX_plane(veh[0]);
        c.edit(veh[0]);
        EXPECT_EQ(ACF_check(0, 0), c.pass) << c.what;
        EXPECT_EQ(alerts.got.size(), c.pass ? 0u : 1u) << c.what;
    }
}

// An aircraft with absurd body coordinates passed every rule and hung the shadow at each start.
TEST(AcfCheck, GeometryOutOfReachOrNotANumberIsRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const float reach_ft = 1000.0f / 0.3048f;   // 3,280.8 ft
    struct Case { const char* what; std::function<void(veh_struct&)> edit; const char* l2; };   // l2 nullptr: passes
    const Case cases[] = {
        {"a body point 1e30 ft out", [](veh_struct& v) { v.body_X[44][0][0] = 1e30f; }, "It is part 44 (a body)."},
        {"a body 999 m out passes", [=](veh_struct& v) { v.Zarm[44] = 0.999f * reach_ft - 20.0f; }, nullptr},
        {"a body's arm puts its points past 1,000 m",
         [=](veh_struct& v) { v.Zarm[44] = reach_ft - 10.0f; }, "It is part 44 (a body)."},
        {"a wing's root out of reach", [=](veh_struct& v) { v.Xarm[9] = -1.01f * reach_ft; }, "It is part 9 (a flying surface)."},
        {"a wing's span infinite", [=](veh_struct& v) { v.semilen_SEG[8] = inf; }, "It is part 8 (a flying surface)."},
        {"a fin's dihedral not a number", [=](veh_struct& v) { v.dihed1[18] = nan; }, "It is part 18 (a flying surface)."},
        {"a propeller's arm not a number", [=](veh_struct& v) { v.Yarm[0] = nan; }, "It is part 0 (a propeller)."},
        {"a gear leg not a number", [=](veh_struct& v) { v.gear_leglen[68] = nan; }, "It is part 68 (a landing gear)."},
        {"a gear's angle infinite", [=](veh_struct& v) { v.gear_lonE[69] = -inf; }, "It is part 69 (a landing gear)."},
        {"the centre of gravity out of reach", [=](veh_struct& v) { v.cgZ = 2.0f * reach_ft; }, "It is the centre of gravity."},
        {"an absent part is not looked at", [=](veh_struct& v) { v.Xarm[50] = nan; v.body_X[50][0][0] = inf; }, nullptr},
        {"a body station past its grid is not looked at", [=](veh_struct& v) { v.body_X[61][9][0] = nan; v.part_eq[61] = 1; v.els[61] = 1;
             for (int i = 0; i < 8; i++) for (int j = 0; j < 10; j++) v.body_Y[61][i][j] = (float)(j % 5) - 2.0f; }, nullptr},
    };
    for (const Case& c : cases) {
        FixAlerts alerts;
        FIX_plane(veh[0]);
        c.edit(veh[0]);
        EXPECT_EQ(ACF_check(0, 0), c.l2 ? 0 : 1) << c.what;
        ASSERT_EQ(alerts.got.size(), c.l2 ? 1u : 0u) << c.what;
        if (!c.l2) continue;
        EXPECT_EQ(alerts.got[0].l1, FAR_L1) << c.what;
        EXPECT_EQ(alerts.got[0].l2, c.l2) << c.what;
        EXPECT_STREQ(ACF_refusal(0).why, FAR_L1) << c.what;
    }
}

TEST(AcfCheck, SimulatorRefusesOtherSlotsWithoutAnAlert)
{
    if (APP_KIND != PROG_SKYVALE) GTEST_SKIP() << "simulator rule";
    FixAlerts alerts;
    FIX_plane(veh[3]);
    veh[3].Vne_kts = 0.0f;
    EXPECT_EQ(ACF_check(3, 0), 0);
    EXPECT_TRUE(alerts.got.empty());
    EXPECT_EQ(ACF_check(3, 1), 0);   // the default aircraft itself failing is fatal
    ASSERT_EQ(alerts.got.size(), 1u);
    EXPECT_EQ(alerts.got[0].type, ALERT_FATAL);
}

TEST(AcfCheck, TheAutopilotReadsTheGyrosThePanelShows)
{
    const struct {
        std::vector<int> panel;
        int ah, dg;
    } cases[] = {
        {{}, 1, 1},
        {{90}, 0, 1},
        {{91, 448, 520}, 1, 1},   // the other horizons are electric or glass
        {{109}, 1, 0},
        {{479, 90}, 0, 0},
        {{528}, 1, 0},
        {{110, 106}, 1, 1},
    };
    for (const auto& c : cases) {
        FIX_plane(veh[0]);
        for (size_t i = 0; i < c.panel.size(); i++) veh[0].ins_type[40 + i] = c.panel[i];
        nav.otto_ah_vac_ele = nav.otto_dg_vac_ele = 7;
        FixAlerts alerts;
        ACF_check(0, 0);
        EXPECT_EQ(nav.otto_ah_vac_ele, c.ah) << c.panel.size();
        EXPECT_EQ(nav.otto_dg_vac_ele, c.dg) << c.panel.size();
    }
    FIX_plane(veh[4]);
    veh[4].ins_type[0] = 90;
    nav.otto_ah_vac_ele = 1;
    ACF_check(4, 0);
    EXPECT_EQ(nav.otto_ah_vac_ele, 1) << "only the user's aircraft sets them";
}
