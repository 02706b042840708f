// The joystick button commands: when each of the 118 acts and what it reaches, and the
// cases where the moment or the order of passes matters, driven through the real
// joystick pass over a virtual controller.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "io/joy_commands.h"
#include "io/joystick.h"
#include "shell/HL_TYPES.h"
#include "shell/platform/joystick.h"
#include "tests/shell/input_callbacks.h"

// Recording doubles of the panel routines the commands reach.
static std::string reached;
// Entries are joined by single spaces in the order they happen, so an expected string such as
// "d411.0 d411.1" pins both the calls and their order.
static void note(const std::string& s) { reached += (reached.empty() ? "" : " ") + s; }
void update_trims(int code, int) { note("t" + std::to_string(code)); }
void update_rocket(int p, int sel, float dt)
{
    // A question mark is added unless the call is for aircraft 0 with a step of exactly two
    // flight-model periods, so a wrong argument breaks the match with a plain "r384".
    note("r" + std::to_string(sel) + (p == 0 && dt == 2.0f * mnw.prd_FM ? "" : "?"));
}
void update_dashbool(int type, int en) { note("d" + std::to_string(type) + "." + std::to_string(en)); }

namespace {

// Key command n is bound to character 33 + n, so a recorded key names its command.
void keys_and_menus_into_reached()
{
    // Kind 2 codes from 33 up are turned back into their key command: 110 gives k77. Lower ones
    // stay plain characters, as in c13, and other kinds are written in hex, as in a7E00.
    for (auto [kind, code] : test_keys) {
        if (kind == 2 && code >= 33) note("k" + std::to_string(code - 33));
        else if (kind == 2) note("c" + std::to_string(code));
        else {
            char b[16];
            snprintf(b, sizeof b, "a%X", code);
            note(b);
        }
    }
    // Menu picks are listed after all the keys, whichever came first, so "a7E00 v1502" says
    // nothing about the order of those two.
    for (int m : test_menu_picks) note("v" + std::to_string(m));
    test_keys.clear();
    test_menu_picks.clear();
}

// The state before a command, for comparison afterwards. It covers aircraft 0 alone, so a write to
// another aircraft's record goes unnoticed.
struct snapshot_struct {
    flt_struct f;
    veh_struct v;
    float m[4];   // the few mnw fields commands write: the record is far too big to copy per case
    set_struct s;
    nav_struct n;
    rel_struct r;
};
snapshot_struct* snap = new snapshot_struct;   // big records: not on the stack

void mnw_fields(float* m)
{
    // The integer flags are converted to float so that the four values can be compared as one
    // array. A command that writes another mnw field does not show up as "mnw" until that field is
    // added here.
    m[0] = mnw.YK_hdng;
    m[1] = (float)mnw.fire_key_is_down;
    m[2] = (float)mnw.timer_running;
    m[3] = mnw.timr_time;
}

void take()
{
    // Raw copies take the padding bytes along with the fields, so the later memcmp cannot report a
    // difference that lies in padding alone.
    memcpy(&snap->f, &flt[0], sizeof(flt_struct));
    memcpy(&snap->v, &veh[0], sizeof(veh_struct));
    mnw_fields(snap->m);
    memcpy(&snap->s, &set, sizeof set);
    memcpy(&snap->n, &nav, sizeof(nav_struct));
    memcpy(&snap->r, &rel, sizeof(rel_struct));
}
void changed_into_reached()
{
    // The records are named in this fixed order, hence "flt set" and never "set flt". Writing a
    // value that is already there leaves no trace, which is why the fixture's starting values
    // matter.
    if (memcmp(&snap->f, &flt[0], sizeof(flt_struct))) note("flt");
    if (memcmp(&snap->v, &veh[0], sizeof(veh_struct))) note("veh");
    float m[4];
    mnw_fields(m);
    if (memcmp(snap->m, m, sizeof m)) note("mnw");
    if (memcmp(&snap->s, &set, sizeof(set_struct))) note("set");
    if (memcmp(&snap->n, &nav, sizeof(nav_struct))) note("nav");
    if (memcmp(&snap->r, &rel, sizeof(rel_struct))) note("rel");
}

// A two-engine aircraft with every control away from the values commands write.
void fixture()
{
    memset(&mnw, 0, sizeof mnw);
    memset(&set, 0, sizeof set);
    memset(&nav, 0, sizeof nav);
    memset(&rel, 0, sizeof rel);
    memset(&ren, 0, sizeof ren);
    memset(&flt[0], 0, sizeof flt[0]);
    memset(&veh[0], 0, sizeof veh[0]);
    for (int k = 0; k < MNW_KEYS; k++) mnw.key[k] = (char)(33 + k);
    // Two frames make 0.1, so with the clock at 10 a held starter command gives a start time of
    // 10.1.
    mnw.prd_FM = 0.05f;
    mnw.totl_time = 10.0f;
    mnw.timr_time = 5.0f;
    // This is none of the pan views 1519, 1520 and 1538, so commands 41 to 44 do their work on
    // press and nothing while held.
    ren.view_type_act = 1500;
    veh_struct& v = veh[0];
    v.num_engines = 2;
    v.throt_max_FWD = 1.0f;
    v.throt_max_REV = 0.5f;
    v.RSC_mingreen_PROP = 100.0f;
    v.RSC_redline_PROP = 200.0f;
    // The lower trim limit is stored as a positive size: 0.5 in both fields means a travel from
    // -0.5 to 0.5.
    v.min_trim_elev = v.max_trim_elev = 0.5f;
    v.takeoff_trim = 0.3f;
    v.vect_EQ = v.varsweepEQ = 1;
    v.vect_rate = 0.5f;
    v.disp_rat = 0.5f;
    v.min_pitch[1] = 0.0f;
    v.max_pitch[1] = 10.0f;
    flt_struct& f = flt[0];
    f.CONT_prop_mode[0] = f.CONT_prop_mode[1] = 1;
    for (int e = 0; e < 2; e++) {
        // Halfway values leave room to move both up and down, so neither direction of a command is
        // hidden by a limit.
        f.CONT_thro_ref[e] = f.CONT_mixt[e] = f.CONT_heat[e] = 0.5f;
        f.CONT_prop_rsc[e] = 150.0f;
    }
    f.sbrk_rqst = f.vect_rqst = f.swdi_rqst = f.disp_rat = 0.5f;
    // 0.2 differs from the 0.5 a brake button sets on press and from the 0 it leaves on release,
    // so both writes are visible.
    f.rudd_trim = f.ailn_trim = f.parkbrake = f.l_brake_add = f.r_brake_add = 0.2f;
    f.rotr_trim = 0.5f;
    f.gear_handle = 1;
    f.v_ind_kts = 100.0f;
    f.POINT_tac_rad[1] = 30.0f;
    f.POINT_pitch_deg_ref[1] = 5.0f;
    f.cyclic_elev_blad_alph[1] = f.cyclic_ailn_blad_alph[1] = 1.0f;
    mnw.YK_hdng = 0.2f;
    // Command 84 writes 9 on press and 17 on release; 5 is neither.
    nav.mode_alt_ = 5;
    set.pre_rotating = 1;
    test_keys.clear();
    test_menu_picks.clear();
    reached.clear();
}

std::string moment(int m, int cmd)
{
    // Clearing and taking the snapshot must come before the command. The panel doubles write
    // during the call, keys and menus are added next and changed records last, which gives the
    // order within a string such as "d15.0 set".
    reached.clear();
    take();
    JOY_command(m, cmd);
    keys_and_menus_into_reached();
    changed_into_reached();
    return reached;
}

}  // namespace

// One button's life per command on a fresh aircraft: press, hold, release, up.
TEST(JoyCommands, EveryCommandActsAtItsMomentsAndReachesItsTarget)
{
    // What each moment must reach, compared as a whole string; an empty one means that nothing may
    // be reached.
    struct row { int cmd; const char *press, *hold, *release, *up; };
    static const row rows[] = {
        {0, "", "", "", ""},
        {1, "flt", "", "", ""},
        {2, "", "set", "", ""},
        {3, "", "set", "", ""},
        {4, "", "set", "", ""},
        {5, "", "", "", ""},   // engines 3-8 of a twin: none
        {6, "", "", "", ""}, {7, "", "", "", ""}, {8, "", "", "", ""}, {9, "", "", "", ""}, {10, "", "", "", ""},
        {11, "d411.0 d411.1", "", "", ""},
        {12, "flt", "", "", ""},
        {13, "", "flt", "", ""}, {14, "", "flt", "", ""}, {15, "", "flt", "", ""}, {16, "", "flt", "", ""},
        {17, "", "flt", "", ""}, {18, "", "flt", "", ""},
        {19, "flt", "", "", ""}, {20, "flt", "", "", ""}, {21, "flt", "", "", ""},
        {22, "k1", "", "", ""},
        {23, "flt", "", "", ""},
        {24, "", "t24", "", ""},
        {25, "flt", "", "", ""},
        {26, "", "t26", "", ""}, {27, "", "t27", "", ""}, {28, "", "t28", "", ""}, {29, "", "t29", "", ""},
        {30, "flt", "", "", ""},
        {31, "", "t31", "", ""}, {32, "", "t32", "", ""},
        {33, "flt", "", "", ""},
        {34, "", "t34", "", ""},
        {35, "", "mnw", "", ""}, {36, "mnw", "", "", ""}, {37, "", "mnw", "", ""},
        {38, "v1500", "", "", ""},
        {39, "v1507", "", "v1500", ""},
        {40, "v1508", "", "v1500", ""},
        {41, "k76", "", "", ""},
        {42, "k77", "", "", ""},
        {43, "a7E00 v1502", "", "", ""},
        {44, "a7D00 v1503", "", "", ""},
        {45, "v1525", "", "", ""}, {46, "v1524", "", "", ""}, {47, "v1515", "", "", ""}, {48, "v1516", "", "", ""},
        {49, "v1518", "", "", ""}, {50, "v1519", "", "", ""}, {51, "v1520", "", "", ""}, {52, "v1521", "", "", ""},
        {53, "v1532", "", "", ""}, {54, "v1530", "", "", ""}, {55, "v1527", "", "", ""}, {56, "v1528", "", "", ""},
        {57, "k62", "", "", ""}, {58, "k63", "", "", ""},
        {59, "flt", "", "", ""}, {60, "flt", "", "", ""}, {61, "flt", "", "", ""},
        {62, "", "flt", "", ""}, {63, "", "flt", "", ""}, {64, "", "flt", "", ""}, {65, "", "flt", "", ""},
        {66, "k5", "", "", ""},
        {67, "", "", "", ""},   // the handle is already down
        {68, "k5", "", "", ""},
        {69, "flt", "", "flt", ""}, {70, "flt", "", "flt", ""},
        {71, "k4", "", "", ""},
        {72, "flt", "", "flt", ""}, {73, "flt", "", "flt", ""},
        {74, "k9", "", "", ""}, {75, "k10", "", "", ""},
        {76, "k13", "", "", ""}, {77, "k14", "", "", ""}, {78, "k15", "", "", ""}, {79, "k16", "", "", ""},
        {80, "k11", "", "", ""}, {81, "k12", "", "", ""}, {82, "k18", "", "", ""}, {83, "k20", "", "", ""},
        {84, "nav", "", "nav", ""},
        {85, "flt", "", "", ""},
        {86, "", "veh", "", ""}, {87, "", "veh", "", ""}, {88, "", "veh", "", ""}, {89, "", "veh", "", ""},
        {90, "", "r384", "", ""}, {91, "", "r385", "", ""}, {92, "", "r383", "", ""},
        {93, "", "r382", "", ""}, {94, "", "r380", "", ""}, {95, "", "r381", "", ""},
        {96, "d459.0", "", "", ""}, {97, "d11.0", "", "", ""}, {98, "d12.0", "", "", ""}, {99, "d473.0", "", "", ""},
        {100, "mnw", "", "mnw", ""},
        {101, "d14.0", "", "", ""},
        {102, "mnw", "", "", ""}, {103, "mnw", "", "", ""},
        {104, "nav", "", "", ""}, {105, "nav", "", "", ""},
        {106, "d9.0 d9.1", "", "", ""},
        {107, "d7.0", "", "", ""}, {108, "d389.0", "", "", ""},
        {109, "v1531", "", "", ""},
        {110, "d10.0", "", "", ""}, {111, "d13.0", "", "", ""},
        {112, "d15.0 set", "", "", ""},
        {113, "flt set", "flt", "", "flt"},
        {114, "", "", "", "flt"},
        {115, "k0", "", "", ""},
        {116, "rel", "", "", ""},
        {117, "c13", "", "", ""},
        {118, "", "", "", ""}, {-1, "", "", "", ""}, {1000, "", "", "", ""},
    };
    // Counts the rows with a valid command number, so a missing, repeated or misplaced row fails.
    // The rows for 118, -1 and 1000 lie outside the range and are not counted.
    int next = 0;
    for (const row& r : rows) {
        if (r.cmd >= 0 && r.cmd < JOY_CMDS) {
            EXPECT_EQ(r.cmd, next++) << "the table skips a command";
        }
        // The aircraft is set up once per row, not per moment: hold, release and up each start
        // from what the moments before them left behind.
        fixture();
        EXPECT_EQ(moment(JOY_ON_PRESS, r.cmd), r.press) << "command " << r.cmd << " on press";
        EXPECT_EQ(moment(JOY_ON_HOLD, r.cmd), r.hold) << "command " << r.cmd << " while held";
        EXPECT_EQ(moment(JOY_ON_RELEASE, r.cmd), r.release) << "command " << r.cmd << " on release";
        EXPECT_EQ(moment(JOY_ON_UP, r.cmd), r.up) << "command " << r.cmd << " while up";
    }
    // Rows missing from the end of the table would pass the check inside the loop; this total
    // catches them.
    EXPECT_EQ(next, JOY_CMDS);
}

// In the cockpit-pan views the view-turning commands pan while held instead.
TEST(JoyCommands, PanViewsTurnTheViewMenuCommandsIntoArrowsWhileHeld)
{
    struct row { int cmd; const char *press, *hold; };
    static const row rows[] = {
        {41, "", "a7B00"}, {42, "", "a7C00"}, {43, "v1502", "a7E00"}, {44, "v1503", "a7D00"},
    };
    for (int view : {1519, 1520, 1538}) {
        for (const row& r : rows) {
            fixture();
            // This has to follow the fixture, which puts the view back to 1500.
            ren.view_type_act = view;
            // In these views 41 and 42 no longer send k76 and k77, while 43 and 44 still pick
            // their view on press but leave the arrow key to the hold.
            EXPECT_EQ(moment(JOY_ON_PRESS, r.cmd), r.press) << r.cmd << " in view " << view;
            EXPECT_EQ(moment(JOY_ON_HOLD, r.cmd), r.hold) << r.cmd << " in view " << view;
        }
    }
}

TEST(JoyCommands, ValuesTheCommandsWrite)
{
    fixture();
    JOY_command(JOY_ON_PRESS, 25);   // take-off trim 0.3 on travel -0.5..0.5
    EXPECT_FLOAT_EQ(flt[0].elev_trim, 0.15f);
    veh[0].takeoff_trim = 3.0f;      // out of its range: held at the travel's end
    JOY_command(JOY_ON_PRESS, 25);
    EXPECT_FLOAT_EQ(flt[0].elev_trim, 0.5f);

    JOY_command(JOY_ON_PRESS, 21);   // 0.5 is not above 0.5: heat on
    EXPECT_EQ(flt[0].CONT_heat[0], 1.0f);
    // The heat is now 1, which is above 0.5, so the same command switches it off.
    JOY_command(JOY_ON_PRESS, 21);
    EXPECT_EQ(flt[0].CONT_heat[0], 0.0f);

    // An engine already at 3 stays there, while the other goes from 0 to 1: the two are not forced
    // to a common value.
    flt[0].CONT_ignition[0] = 3;
    JOY_command(JOY_ON_PRESS, 1);
    EXPECT_EQ(flt[0].CONT_ignition[0], 3);
    EXPECT_EQ(flt[0].CONT_ignition[1], 1);

    JOY_command(JOY_ON_HOLD, 4);     // starter of engine 2 alone: now + 2 frames
    EXPECT_FLOAT_EQ(set.start_time[1], 10.1f);
    EXPECT_EQ(set.start_time[0], 0.0f);

    // Far more steps than the travel needs, so the exact 1.0, and the 90 below, show that the
    // value stops at its limit.
    for (int i = 0; i < 100; i++) JOY_command(JOY_ON_HOLD, 37);
    EXPECT_EQ(mnw.YK_hdng, 1.0f);
    for (int i = 0; i < 200; i++) JOY_command(JOY_ON_HOLD, 88);
    EXPECT_EQ(veh[0].lan_lite_the_off, 90.0f);

    nav.mode_ecam = 0;               // pages wrap both ways within 0..4
    JOY_command(JOY_ON_PRESS, 105);
    EXPECT_EQ(nav.mode_ecam, 4);
    JOY_command(JOY_ON_PRESS, 104);
    EXPECT_EQ(nav.mode_ecam, 0);

    // With the fixture's 0.5 here the same hold does change the control, as row 64 of the table
    // shows.
    veh[0].disp_rat = 0.0f;          // no displacement setting: the control stays
    JOY_command(JOY_ON_HOLD, 64);
    EXPECT_EQ(flt[0].disp_rat, 0.5f);
}

// ---- through the joystick pass: the moments as a held button meets them ----

class JoyPass : public ::testing::Test {
protected:
    int id = -1;
    float axes[JOY_ROLES] = {};
    int moved[JOY_ROLES] = {};
    void SetUp() override
    {
        fixture();
        // The fixture clears aircraft 0 only.
        memset(veh + 1, 0, sizeof veh[1]);
        JOY_init();
        // No axes, four buttons and no hat. Hats take eight button numbers ahead of the real
        // buttons, so without one button 0 is entry 0 of joy_BUTN_use.
        id = PLAT_joy_virtual_add(0, 4, 0);
        ASSERT_GE(id, 0);
        // Button commands do not run until a stick has moved, and this controller has no axis to
        // move, so the flag is set by hand.
        mnw.has_joy = 1;
    }
    // A controller left plugged in would keep one of the three polled slots and shift the button
    // numbers of the next case.
    void TearDown() override { PLAT_joy_virtual_remove(id); }
    void pass()
    {
        // The last argument lets the pass run the button commands; with 0 it would only read the
        // controller. What is reached piles up over the passes until a case clears it.
        JOY_get(axes, moved, 1);
        keys_and_menus_into_reached();
    }
    void button(int b, int down) { PLAT_joy_virtual_button(id, b, down); }
};

TEST_F(JoyPass, BrakeButtonPressesOnceAndReleasesToZeroOverAParkingBrake)
{
    mnw.joy_BUTN_use[0] = 69;
    flt[0].parkbrake = 1.0f;
    button(0, 1);
    pass();
    // The press writes 0.5 even over a fully set brake, and the release below leaves 0 and does
    // not bring back the earlier 1.
    EXPECT_EQ(flt[0].parkbrake, 0.5f);
    flt[0].parkbrake = 0.7f;         // held: no second press
    pass();
    EXPECT_EQ(flt[0].parkbrake, 0.7f);
    button(0, 0);
    pass();
    EXPECT_EQ(flt[0].parkbrake, 0.0f);
}

TEST_F(JoyPass, UnpressedRotorButtonHoldsTheBrakesAndBladePitchRunsPerButton)
{
    mnw.joy_BUTN_use[0] = 113;
    for (int i = 0; i < 3; i++) {
        // Zeroed before each pass to show that the brakes are set again every time, the first pass
        // included, though the button was never pressed.
        flt[0].parkbrake = 0.0f;
        pass();
        EXPECT_EQ(flt[0].parkbrake, 1.0f) << "pass " << i;
    }

    // Two buttons on 114, both up: the pitch steps twice a pass, never while paused.
    mnw.joy_BUTN_use[0] = 0;
    mnw.joy_BUTN_use[1] = mnw.joy_BUTN_use[2] = 114;
    flt[0].v_ind_kts = 20.0f;                  // hover: target from rotor speed
    flt[0].POINT_tac_rad[1] = 0.0f;            // far below 260 rpm: target 3.5
    pass();
    // One step is 6 degrees a second over 0.05 s, or 0.3. Two buttons make 0.6, which takes the
    // pitch from 5 to 4.4, still short of the target.
    EXPECT_NEAR(flt[0].POINT_pitch_deg_ref[1], 5.0f - 2 * 6.0f * 0.05f, 1e-5f);
    mnw.paused = 1;
    pass();
    EXPECT_NEAR(flt[0].POINT_pitch_deg_ref[1], 4.4f, 1e-5f);
}

TEST_F(JoyPass, ViewAndVerticalModeButtonsHoldTheirStateOnlyWhileHeld)
{
    mnw.joy_BUTN_use[0] = 39;
    mnw.joy_BUTN_use[1] = 84;
    button(0, 1);
    button(1, 1);
    pass();
    EXPECT_EQ(reached, "v1507");
    // The release gives 17, not the 5 that was there before the press.
    EXPECT_EQ(nav.mode_alt_, 9);
    reached.clear();
    pass();
    EXPECT_EQ(reached, "");
    button(0, 0);
    button(1, 0);
    pass();
    EXPECT_EQ(reached, "v1500");
    EXPECT_EQ(nav.mode_alt_, 17);
}

TEST_F(JoyPass, EcamButtonDuringAWarningOnlyExtendsTheSuppression)
{
    mnw.joy_BUTN_use[0] = 104;
    set.ecam_warning = 1;
    nav.mode_ecam = 2;
    button(0, 1);
    pass();
    EXPECT_EQ(nav.mode_ecam, 2);
    // The clock stands at 10, so the press puts the timeout 30 seconds ahead.
    EXPECT_FLOAT_EQ(set.warning_suppress_timeout, 40.0f);
}

TEST_F(JoyPass, ThrottleButtonsBringSplitEnginesToEngineZero)
{
    veh[0].num_engines = 3;
    // The fixture prepares two engines only, so the third needs its mode set here.
    flt[0].CONT_prop_mode[2] = 1;
    flt[0].CONT_thro_ref[0] = 0.2f;
    flt[0].CONT_thro_ref[1] = 0.9f;
    flt[0].CONT_thro_ref[2] = 0.0f;
    for (int cmd : {13, 14}) {
        // The command is exchanged while the button is up, so the next pass sees a fresh press.
        mnw.joy_BUTN_use[0] = cmd;
        button(0, 1);
        pass();
        button(0, 0);
        pass();
        // Both commands act while held, and one pass with the button down is one step of 0.0125:
        // from engine 0's 0.2 up to 0.2125, then back to 0.2. The 0.9 and 0.0 of the other engines
        // do not count.
        const float want = cmd == 13 ? 0.2125f : 0.2f;
        for (int e = 0; e < 3; e++) EXPECT_NEAR(flt[0].CONT_thro_ref[e], want, 1e-6f) << cmd << " engine " << e;
    }
}
