// Key commands on records set up in code: every binding on a character of its own,
// function and Control keys, the special keys, the gates of screens and typing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include "io/net.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/winproc.h"
#include "world/planet_nav.h"

// Feeds a kind and a code straight to APPLICATION_handlekey and reads the effect back from the
// global records. Kind 0 carries a bound character, 1 a special key, 3 a Control character and 4 a
// function key. The fixture clears the shared records before each test, but within a test the
// steps usually build on each other, so their order matters. Binding i answers to character 140 +
// i, for example 143 for binding 3; matching goes by the low byte, so 140 + i has to stay within
// 255 for the characters to remain unique.
static int bind_char(int i) { return 140 + i; }   // unique, clear of space and Enter

class Keys : public ::testing::Test {
protected:
    // Also called by hand inside a test to undo earlier key presses. The records are cleared in
    // place, so references such as f = flt[0] stay valid across a call.
    void SetUp() override
    {
        memset(&mnw, 0, sizeof mnw);
        memset(&set, 0, sizeof set);
        memset(&net, 0, sizeof net);
        memset(&nav, 0, sizeof nav);
        memset(&msc, 0, sizeof msc);
        memset(&atc, 0, sizeof atc);
        memset(&ren, 0, sizeof ren);
        memset(veh, 0, sizeof veh);
        memset(flt, 0, sizeof flt);
        CON_set_defaults();
        set_planet_specs(0);
        mnw.prd_FM = 0.02f;
        for (int i = 0; i < MNW_KEYS; i++) mnw.key[i] = (char)bind_char(i);
        veh_struct& v = veh[0];
        v.num_engines = v.num_thrustpoints = 2;
        v.throt_max_FWD = 1.0f;
        v.throt_max_REV = 0.5f;
        v.RSC_mingreen_PROP = 100.0f;
        v.RSC_redline_PROP = 300.0f;
        // All eight slots get mid-range levers although the aircraft has two engines: a step
        // either way has room to show, and a step on an absent engine shows as well.
        for (int e = 0; e < 8; e++) {
            flt[0].CONT_prop_mode[e] = 1;
            flt[0].CONT_prop_rsc[e] = 200.0f;
            flt[0].CONT_thro_ref[e] = 0.5f;
            flt[0].CONT_mixt[e] = 0.5f;
        }
        // 9 is the value a mode returns to when its key switches it off.
        nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
        net_sent.clear();
        net_record = 1;
    }
    // Presses binding i the way a typed character arrives, as kind 0.
    void bound(int i) { APPLICATION_handlekey(0, bind_char(i)); }
};

TEST_F(Keys, FunctionKeysMoveEachPresentEngineOrOneQuadrantLever)
{
    flt_struct& f = flt[0];
    // what picks the lever: 0 throttle, 1 propeller speed, 2 mixture; e is the engine index. Code
    // 3 raises throttles from 0.5 to 0.55 without the quadrant, but lowers the single lever 1 to
    // 0.45 with it.
    struct { int quad, code, what, e; float want; } cases[] = {
        // without the quadrant: every present engine
        {0, '3', 0, 0, 0.55f}, {0, '3', 0, 1, 0.55f}, {0, '3', 0, 2, 0.5f},   // engine 3 is not there
        {0, '2', 0, 1, 0.45f}, {0, ';', 2, 0, 0.55f}, {0, ':', 2, 1, 0.45f},
        {0, '>', 0, 0, 0.5f},                                                // Shift F1 does nothing
        // with it: one lever of engine slot 1-4, the Shift code the other way
        {1, '3', 0, 1, 0.45f}, {1, '3', 0, 0, 0.5f}, {1, '?', 0, 1, 0.55f}, {1, '5', 0, 3, 0.45f},
        {1, '7', 1, 1, 190.0f}, {1, 'C', 1, 1, 210.0f}, {1, ';', 2, 1, 0.45f}, {1, 'I', 2, 3, 0.55f},
    };
    for (auto& c : cases) {
        // Fresh levers for each row, or the steps would add up. The quadrant flag has to follow,
        // because SetUp clears mnw.
        SetUp();
        mnw.eq_FLthroquad = c.quad;
        APPLICATION_handlekey(4, c.code);
        const float got = c.what == 0 ? f.CONT_thro_ref[c.e] : c.what == 1 ? f.CONT_prop_rsc[c.e] : f.CONT_mixt[c.e];
        EXPECT_NEAR(got, c.want, 1e-5f) << "quad " << c.quad << " code " << (char)c.code << " engine " << c.e;
    }
    // In quadrant mode F2 moves the second engine slot of a single-engine aircraft.
    SetUp();
    veh[0].num_engines = veh[0].num_thrustpoints = 1;
    mnw.eq_FLthroquad = 1;
    APPLICATION_handlekey(4, '3');
    EXPECT_NEAR(f.CONT_thro_ref[1], 0.45f, 1e-5f);
    // A failed or vectored-away engine is not present; the propeller keys by propeller type.
    SetUp();
    // Engine 0 is out by the failure and engine 1 by its 90 degree cant, so the throttle key finds
    // nothing to move and both levers stay at 0.5.
    f.fail_stat[58] = 6;
    veh[0].hide_prop_at_90_vect = 1;
    f.vert_disc_cant_vector[1] = 90.0f;
    APPLICATION_handlekey(4, '3');
    EXPECT_EQ(f.CONT_thro_ref[0], 0.5f);
    EXPECT_EQ(f.CONT_thro_ref[1], 0.5f);
    // Type 1 steps the speed lever, 200 to 210, and type 3 the blade pitch, 10 to 11 degrees. Both
    // engines are still failed or vectored away here, which holds back the throttle key but not
    // this one.
    veh[0].prop_type[0] = 1;
    veh[0].prop_type[1] = 3;
    veh[0].min_pitch[1] = 0.0f;
    veh[0].max_pitch[1] = 30.0f;
    f.POINT_pitch_deg_ref[1] = 10.0f;
    APPLICATION_handlekey(4, '7');
    EXPECT_NEAR(f.CONT_prop_rsc[0], 210.0f, 1e-3f);
    EXPECT_NEAR(f.POINT_pitch_deg_ref[1], 11.0f, 1e-5f);
}

TEST_F(Keys, EveryControlRow)
{
    flt_struct& f = flt[0];
    // Control 3 stores a start time 0.2 past this clock, hence 50.2 in the first row.
    mnw.totl_time = 50.0f;
    veh[0].gear_retract = 1;   // the gear keys work a retractable gear's handle
    // The rows run in order on the same records without a reset, so several rely on the one
    // before: W takes ignition 1 from 1 to 0 and S brings it back, and u raises the handle that d
    // put down.
    struct { char c; std::function<bool()> check; } rows[] = {
        {'3', [&] { return set.start_time[2] == 50.2f; }},
        {'W', [&] { return f.CONT_ignition[1] == 0; }},
        {'S', [&] { return f.CONT_ignition[1] == 1; }},
        {',', [&] { return set.fuel_pump[7] == 1; }},
        {'O', [&] { return set.battery == 1; }},
        {'P', [&] { return set.avionics == 1; }},
        {'L', [&] { return set.generator[0] == 1 && set.generator[7] == 1; }},
        {'d', [&] { return f.gear_handle == 1; }},
        {'d', [&] { return f.gear_handle == 1; }},   // already down: stays
        {'u', [&] { return f.gear_handle == 0; }},
        {'n', [&] { return msc.stab_hdng_test == 2; }},
        {'m', [&] { return msc.stab_ptch_test == 2; }},
        {'/', [&] { return mnw.cyc_out == 1; }},
        {'q', [&] { return ren.view_menu_TYPE == 1512; }},
        {'e', [&] { return ren.view_menu_TYPE == 1513; }},
        {'f', [&] { return rel.fail_key_hit == 1; }},
        {'?', [&] { return f.lan_lite == 1; }},
        {'s', [&] { return nav.gps_type == 2; }},
        {'x', [&] { return nav.gps_type == 3; }},
        {'z', [&] { return nav.gps_type == 3; }},    // does nothing
        {'b', [&] { return fabsf(nav.baro_setting_HG - 29.93f) < 1e-4f; }},
        {'v', [&] { return fabsf(nav.baro_setting_HG - 29.92f) < 1e-4f; }},
        {'0', [&] { return nav.Nfreq[1] == 11190 && nav.NfreqSTDBY[1] == 10800; }},
        {'=', [&] { return nav.Cfreq[1] == 12345 && nav.CfreqSTDBY[1] == 11800; }},
        {']', [&] { return nav.audio_sel == 3; }},
        {'>', [&] { return ren.pan_brt == 1.0f; }},
        {'<', [&] { return fabsf(ren.pan_brt - 0.9f) < 1e-6f; }},
    };
    nav.baro_setting_HG = 29.92f;
    nav.Nfreq[1] = 10800;
    nav.NfreqSTDBY[1] = 11190;
    nav.Cfreq[1] = 11800;
    nav.CfreqSTDBY[1] = 12345;
    // Less than one step of 0.1 below the top: the first key stops at 1.0 instead of 1.05, and the
    // second then gives 0.9.
    ren.pan_brt = 0.95f;
    f.CONT_ignition[1] = 1;
    f.ENGN_bat_volt[0] = 1.0f;   // the GPS answers its keys only with power
    for (auto& r : rows) {
        APPLICATION_handlekey(3, r.c);
        EXPECT_TRUE(r.check()) << "Control " << r.c;
    }
    // The FADEC toggle only for engines that have one.
    veh[0].has_FADECswitch = 1;
    // With one engine, fadec_on[1] must stay 0. The generator and fuel pump rows above reach index
    // 7 on a two-engine aircraft, so those keys do not go by the engine count.
    veh[0].num_engines = 1;
    APPLICATION_handlekey(3, '\'');
    EXPECT_EQ(set.fadec_on[0], 1);
    EXPECT_EQ(set.fadec_on[1], 0);
    // The ignition stays within 0..3.
    f.CONT_ignition[0] = 3;
    APPLICATION_handlekey(3, 'A');
    EXPECT_EQ(f.CONT_ignition[0], 3);
}

TEST_F(Keys, SpecialKeysNudgeTheYokeAndMoveTheAtcSelection)
{
    // Each row gives the yoke after its key, not the change, since deflection carries over. 22272
    // brings roll and heading back to 0 together.
    struct { int code; float p, r, h; } cases[] = {
        {21504, 0.05f, 0.0f, 0.0f}, {23296, 0.0f, 0.0f, 0.0f}, {22528, 0.0f, 0.05f, 0.0f},
        {21760, 0.0f, 0.05f, 0.05f}, {22272, 0.0f, 0.0f, 0.0f}, {22016, 0.0f, -0.05f, 0.0f}};
    for (auto& c : cases) {
        APPLICATION_handlekey(1, c.code);
        EXPECT_NEAR(mnw.YK_ptch, c.p, 1e-6f) << c.code;
        EXPECT_NEAR(mnw.YK_roll, c.r, 1e-6f) << c.code;
        EXPECT_NEAR(mnw.YK_hdng, c.h, 1e-6f) << c.code;
    }
    // One step of 0.05 would give 1.03; the yoke stops at 1.0.
    mnw.YK_ptch = 0.98f;
    APPLICATION_handlekey(1, 21504);
    EXPECT_EQ(mnw.YK_ptch, 1.0f);
    APPLICATION_handlekey(1, 12288);
    EXPECT_EQ(msc.show_text_disp, 1);
    EXPECT_EQ(msc.show_checklist, 1);

    // With the menu up the arrows move the selection from 0, 0. Up gives sel_j -1, so it does not
    // stop at row 0, and right gives sel_i 1.
    atc.menu_up = 1;
    APPLICATION_handlekey(1, 32256);   // up
    APPLICATION_handlekey(1, 31744);   // right
    APPLICATION_handlekey(1, 50000);   // Shift up: nothing while the menu is up
    EXPECT_EQ(atc.sel_j, -1);
    EXPECT_EQ(atc.sel_i, 1);
    // On a map screen the arrows pan and the zoom bindings zoom.
    mnw.top_win = 16;
    mnw.map_zoom = 10.0f;
    bound(89);
    EXPECT_NEAR(mnw.map_zoom, 11.0f, 1e-4f);
    // Pitch was left at its stop of 1.0, where a further step could not show, so it is put back to
    // 0 first.
    mnw.YK_ptch = 0.0f;
    APPLICATION_handlekey(1, 21504);   // keypad: only while flying
    EXPECT_EQ(mnw.YK_ptch, 0.0f);
}

TEST_F(Keys, BoundLeversSwitchesAndTime)
{
    flt_struct& f = flt[0];
    // brakes: 3 regular, 4 maximum; either releases whatever is set
    struct { int bind; float from, to; } brakes[] = {{3, 0.0f, 0.5f}, {3, 1.0f, 0.0f}, {4, 0.0f, 1.0f}, {4, 0.5f, 0.0f}};
    for (auto& b : brakes) {
        f.parkbrake = b.from;
        bound(b.bind);
        EXPECT_EQ(f.parkbrake, b.to) << b.bind << " from " << b.from;
    }
    // The step is 240 s and wraps at midnight: 100 - 240 + 86400 = 86260, and forward again to
    // 100.
    mnw.zulu_time = 100.0f;
    bound(7);
    EXPECT_FLOAT_EQ(mnw.zulu_time, 86260.0f);
    bound(8);
    EXPECT_FLOAT_EQ(mnw.zulu_time, 100.0f);
    // Down to 0.5, then the next press wraps round to full brightness.
    ren.hud_brt = 0.75f;
    bound(94);
    EXPECT_EQ(ren.hud_brt, 0.5f);
    bound(94);
    EXPECT_EQ(ren.hud_brt, 1.0f);
    // speed brakes with touchdown arming: -0.5, 0, 0.5, 1, then held
    veh[0].sbrk_on_td_EQ = 1;
    bound(66);
    EXPECT_EQ(f.sbrk_rqst, -0.5f);
    for (float want : {0.0f, 0.5f, 1.0f, 1.0f}) {
        bound(67);
        EXPECT_EQ(f.sbrk_rqst, want);
    }
    // Without touchdown arming the lever's lower end is 0, so the same key no longer reaches -0.5.
    veh[0].sbrk_on_td_EQ = 0;
    f.sbrk_rqst = 0.0f;
    bound(66);
    EXPECT_EQ(f.sbrk_rqst, 0.0f);
    // radios and transponder through the steppers
    nav.Cfreq[0] = 12100;
    bound(34);
    EXPECT_EQ(nav.Cfreq[0], 12197);   // the MHz stays
    // 117 is the last whole MHz, so it wraps to 108 while the .50 stays.
    nav.Nfreq[1] = 11750;
    bound(45);
    EXPECT_EQ(nav.Nfreq[1], 10850);
    // Only the last digit turns, 9 to 0, with no carry into the tens.
    nav.Nfreq[2] = 389;
    bound(53);
    EXPECT_EQ(nav.Nfreq[2], 380);
    // The first digit counts down alone and wraps from 0 to 7, since transponder digits are octal:
    // 1200, 0200, 7200.
    nav.transponder = 1200;
    bound(54);
    EXPECT_EQ(nav.transponder, 200);
    bound(54);
    EXPECT_EQ(nav.transponder, 7200);
    nav.OBS_mag[1] = 0.5f;
    bound(30);
    EXPECT_FLOAT_EQ(nav.OBS_mag[1], 359.5f);
    bound(65);
    EXPECT_EQ(f.CONT_heat[1], 1.0f);
    EXPECT_EQ(f.CONT_heat[2], 0.0f);
    set.tran_mode = 4;
    bound(96);
    EXPECT_EQ(set.tran_mode, 4);
    // reverse thrust: only with reversers, not on an engine whose reverser failed
    bound(1);
    EXPECT_EQ(f.CONT_prop_mode[0], 1);
    // Engine 1's reverser is failed, so only engine 0 goes to mode 3, its throttle cut from 0.5 to
    // 0.01 in the same press. The next press returns it to mode 1.
    veh[0].rev_thrust_EQ = 1;
    f.fail_stat[75] = 6;
    bound(1);
    EXPECT_EQ(f.CONT_prop_mode[0], 3);
    EXPECT_EQ(f.CONT_thro_ref[0], 0.01f);
    EXPECT_EQ(f.CONT_prop_mode[1], 1);
    bound(1);
    EXPECT_EQ(f.CONT_prop_mode[0], 1);
}

TEST_F(Keys, FlapDetentsAndTheirTies)
{
    // n is the index of the last detent, so n + 1 angles count. Requests are ratios to the last
    // angle: 10 of 40 is 0.25. The key first finds the detent nearest the request, then steps:
    // 0.376 is nearest 0.5, so up gives 1.0.
    struct { int n; float dn[8]; float from; int bind; float want; } cases[] = {
        {3, {0, 10, 20, 40}, 0.0f, 63, 0.25f},
        {3, {0, 10, 20, 40}, 0.25f, 63, 0.5f},
        {3, {0, 10, 20, 40}, 1.0f, 63, 1.0f},
        {3, {0, 10, 20, 40}, 0.0f, 62, 0.0f},
        {3, {0, 10, 20, 40}, 0.375f, 63, 0.5f},   // a tie between 0.25 and 0.5 keeps the lower
        {3, {0, 10, 20, 40}, 0.376f, 63, 1.0f},
        {0, {5}, 0.0f, 63, 0.5f},                  // no detents: 0.5 either way
        {0, {5}, 0.0f, 62, 0.5f},
        {2, {10, 10, 10}, 0.9f, 62, 0.5f},         // all equal: every ratio is 0.5
    };
    for (auto& c : cases) {
        veh[0].flap_detents = c.n;
        // Copies all eight floats, including the zeros after the listed angles, so nothing of the
        // previous row's detents remains.
        memcpy(veh[0].flap_dn, c.dn, sizeof c.dn);
        flt[0].flap_rqst = c.from;
        bound(c.bind);
        EXPECT_FLOAT_EQ(flt[0].flap_rqst, c.want) << c.n << " from " << c.from << " key " << c.bind;
    }
}

TEST_F(Keys, AutopilotModesToggle)
{
    // A key sets its own number, replacing another mode in the same field (12 to 11), and a second
    // press gives 9. The captured modes 19 and 21 count as on for keys 18 and 20, so those switch
    // off too.
    struct { int bind; int32_t* mode; int from, to; } cases[] = {
        {10, &nav.mode_thro, 9, 10}, {10, &nav.mode_thro, 10, 9},
        {11, &nav.mode_hdng, 12, 11}, {12, &nav.mode_hdng, 12, 9},
        {15, &nav.mode_alt_, 14, 15}, {15, &nav.mode_alt_, 15, 9},
        {18, &nav.mode_hnav, 19, 9}, {18, &nav.mode_hnav, 9, 18},
        {20, &nav.mode_vnav, 21, 9}, {20, &nav.mode_vnav, 9, 20}};
    for (auto& c : cases) {
        *c.mode = c.from;
        bound(c.bind);
        EXPECT_EQ(*c.mode, c.to) << c.bind << " from " << c.from;
    }
    // The loop left mode_hnav at 18 and mode_vnav at 20, so binding 9 has modes to drop; 45 is
    // five fields at 9.
    nav.loc_is_back = 1;
    bound(9);
    EXPECT_EQ(nav.mode_thro + nav.mode_hdng + nav.mode_alt_ + nav.mode_hnav + nav.mode_vnav, 45);
    EXPECT_EQ(nav.loc_is_back, 0);
}

TEST_F(Keys, SharedBindingsRunInTableOrderAndUnboundOnesRunOnALowByteOfZero)
{
    // Starting at the upper stop makes the order visible: run the other way round, 67 would hold
    // at 1.0 and 66 would then leave 0.5.
    flt[0].sbrk_rqst = 1.0f;
    mnw.key[67] = mnw.key[66];
    bound(66);   // 66 first: 0.5, then 67: 1.0
    EXPECT_EQ(flt[0].sbrk_rqst, 1.0f);
    mnw.key[94] = 0;
    ren.hud_brt = 0.0f;
    APPLICATION_handlekey(0, 256);   // low byte 0
    EXPECT_EQ(ren.hud_brt, 1.0f);
    APPLICATION_handlekey(7, bind_char(3));   // no such kind
    EXPECT_EQ(flt[0].parkbrake, 0.0f);
    APPLICATION_handlekey(2, bind_char(3) + 0x1000);   // kind 2, low byte compared
    EXPECT_EQ(flt[0].parkbrake, 0.5f);
}

TEST_F(Keys, TheViewRingAndTargetStepping)
{
    // from is the view now shown and to the view asked for. 1517 lies outside the ring and steps
    // as 1500 does, to 1505 or 1506.
    struct { int from, bind, to; } ring[] = {
        {1500, 76, 1505}, {1506, 76, 1500}, {1500, 77, 1506}, {1511, 77, 1509}, {1517, 76, 1505}, {1517, 77, 1506}};
    for (auto& r : ring) {
        ren.view_type_act = r.from;
        bound(r.bind);
        EXPECT_EQ(ren.view_menu_TYPE, r.to) << r.from << " " << r.bind;
    }
    bound(74);
    EXPECT_EQ(ren.view_menu_TYPE, 1500);
    bound(92);
    EXPECT_EQ(ren.view_menu_ACTION, 1533);
    set.numacf = 1;
    set.p_targ = 0;
    bound(23);
    EXPECT_EQ(set.p_targ, 0);   // no traffic: no target
    // Targets run from 1 to 3, as slot 0 is the own aircraft: stepping on from 3 wraps to 1, and
    // stepping back from 1 wraps to 3.
    set.numacf = 4;
    set.p_targ = 3;
    bound(23);
    EXPECT_EQ(set.p_targ, 1);
    bound(22);
    EXPECT_EQ(set.p_targ, 3);
}

TEST_F(Keys, WithAScreenOpenOnlyZoomAndInScreen19Pause)
{
    mnw.top_win = 8;
    bound(0);
    EXPECT_EQ(mnw.paused, 0);
    bound(3);
    EXPECT_EQ(flt[0].parkbrake, 0.0f);
    // Stays set through the open screens, so that Space later finds both a tow and a car launch
    // and has to take them one press at a time, car first.
    set.tow_inprog = 1;
    APPLICATION_handlekey(0, ' ');
    EXPECT_EQ(set.tow_inprog, 1);
    mnw.top_win = 19;
    bound(0);
    EXPECT_EQ(mnw.paused, 1);
    mnw.top_win = 0;
    bound(0);
    EXPECT_EQ(mnw.paused, 0);
    // Space: the launch in progress first, then the fire button
    set.car_inprog = 1;
    APPLICATION_handlekey(0, ' ');
    EXPECT_EQ(set.car_inprog, 0);
    EXPECT_EQ(set.tow_inprog, 1);
    APPLICATION_handlekey(0, ' ');
    EXPECT_EQ(set.tow_inprog, 0);
    EXPECT_EQ(mnw.fire_key_is_down, 0);
    APPLICATION_handlekey(0, ' ');
    EXPECT_EQ(mnw.fire_key_is_down, 1);
}

TEST_F(Keys, EnterTypesAMessageToLivePeersOrDrivesTheAtcMenu)
{
    // Without a live peer: the ATC request menu.
    return_hit = 1;
    APPLICATION_handlekey(0, 13);
    EXPECT_EQ(atc.menu_up, 1);
    // Opening the menu leaves return_hit alone; the pick that closes it clears it.
    EXPECT_EQ(return_hit, 1);
    mnw.mx = mnw.my = 0;
    atc.sel_j = 4;   // an empty row: the pick only closes the menu
    APPLICATION_handlekey(0, 13);
    EXPECT_EQ(return_hit, 0);
    EXPECT_EQ(atc.menu_up, 0);

    g_NET_inited = 1;
    for (int s = 0; s < 9; s++) net.use_ip[s] = net.got_ip[s] = 1;
    // Slot 9 is filled in like the others, yet only slots 0 to 8 are sent the message, hence nine
    // sends.
    net.use_ip[9] = net.got_ip[9] = 1;
    mnw.REAL_time = 40.0f;
    flt[4].update_type = 2;          // a peer's aircraft
    flt[4].last_time_rcvd = 20.0f;   // heard 20 s ago
    APPLICATION_handlekey(0, 13);
    EXPECT_EQ(mnw.typing_message, 1);
    bound(3);   // typing: bound keys wait
    EXPECT_EQ(flt[0].parkbrake, 0.0f);
    APPLICATION_handlekey(1, 21504);   // special keys still act
    EXPECT_NEAR(mnw.YK_ptch, 0.05f, 1e-6f);
    // The text sits in both the outgoing message and the input line, and Enter has to empty both.
    snprintf(net.str_mess_snd, sizeof net.str_mess_snd, "hello");
    snprintf(g_cs_input, sizeof g_cs_input, "hello");
    APPLICATION_handlekey(0, 13);
    EXPECT_EQ(mnw.typing_message, 0);
    ASSERT_EQ(net_sent.size(), 9u);
    for (int s = 0; s < 9; s++) {
        EXPECT_STREQ(net_sent[s].label, "MESS");
        // Six bytes: the terminating zero goes out with the text.
        EXPECT_EQ(net_sent[s].slot, s);
        EXPECT_EQ(std::string(net_sent[s].data.begin(), net_sent[s].data.end()), std::string("hello", 6));
    }
    EXPECT_EQ(net.str_mess_snd[0], 0);
    EXPECT_EQ(g_cs_input[0], 0);
    // A peer last heard 30 s ago is gone.
    mnw.REAL_time = 50.0f;
    atc.menu_up = 0;
    APPLICATION_handlekey(0, 13);
    EXPECT_EQ(mnw.typing_message, 0);
    EXPECT_EQ(atc.menu_up, 1);
}
