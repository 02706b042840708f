// The EFIS elements on fixture states: the power and failure gate over every type, the
// readouts' cells, the boxes' texts, the timers of the gear and flap indicators, the
// deviation scales' limits and sources, the wind arrow at rest and the fatal alert.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/glass/efis_elements.h"
#include "panel/glass/glass_hsi.h"
#include "panel/glass/panel_text.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/app_callbacks.h"
#include "shell/gl_state.h"
#include "tests/graphics2d/alert_test_log.h"
#include "tests/panel/gauges/instrument_draws.h"
#include "tests/panel/gauges/panel_fixture.h"

namespace {

// Each test sets the global flight, navigation and weather state, runs one element through
// update_EFIS_element and checks the GL calls recorded from it. The recording helper runs the
// drawing pass; the acting helper runs the pass in which the gear and flap timers move on, then
// puts drawing mode back so that a recording can follow directly. Element type, slot and size
// travel in globals, so a helper must set the type before each call. The last test runs whole
// panel frames instead, to prove that extra renders change nothing.
constexpr int SLOT = 11;
// The power test walks this list in full. Type 185 is left out on purpose: the fatal-alert test
// uses it as the type that has no entry.
const int ALL_TYPES[] = {166, 167, 168, 169, 170, 171, 172, 173, 174, 175, 176, 177, 178,
                         179, 180, 181, 182, 183, 184, 191, 435, 445, 451, 452, 484, 586};

class Elements : public Panel {
protected:
    void SetUp() override
    {
        // The base set-up runs first so that the values below stand on top of whatever it leaves.
        // Avionics, battery and the battery voltage together open the power gate; with any test of
        // a dark display, just one of them is taken away again.
        Panel::SetUp();
        ins_index = SLOT;
        ins_size = 1.0f;
        mnw.win_x = 300.0f;
        mnw.win_y = 200.0f;
        flt[0] = flt_struct{};
        nav = nav_struct{};
        atm.wind_dir_true = atm.wind_spd_msc = 0.0f;
        env.mag_var = 0.0f;
        veh[0].num_engines = 1;
        set.avionics = 1;
        set.battery = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        mnw.totl_time = 100.0f;
        text_sheet(false);
        // The first pair is the visible size, the second the whole texture. Half the visible size
        // gives limits that later tests rely on: 128 x 64 here makes 64 the sideways edge and 32
        // the vertical one.
        PAN_tex_size(PAN_layer_tex(1, SLOT), 128, 64, 128, 64);
        PAN_tex_size(PAN_layer_tex(2, SLOT), 60, 20, 64, 32);
        PAN_tex_size(PAN_layer_tex(3, SLOT), 64, 128, 64, 128);
        PAN_drawing_mode();
    }
    void TearDown() override
    {
        // These globals outlive the fixture, so the slot origin and size go back to neutral values
        // before the base class tears down.
        mnw.win_x = mnw.win_y = 0.0f;
        ins_size = 1.0f;
        Panel::TearDown();
    }
    // layer 4 as a digit sheet (10-texel cells) or a text font (5-texel cells), 512 square
    static void text_sheet(bool text)
    {
        // The visible width fixes the number of cells in a row: 160 / 10 gives 16 digit cells, 265
        // / 5 gives the 53 characters listed in the glyph table of the cell reader below.
        PAN_tex_size(PAN_layer_tex(4, SLOT), text ? 265 : 160, 128, 512, 512);
    }
    static std::vector<std::string> record(int type)
    {
        ins_type = type;
        // Every recording starts from the same bind state, so a texture left bound by an earlier
        // draw cannot change what this one contains.
        OGL_forget_binds();
        GLR_start();
        update_EFIS_element();
        return GLR_stop();
    }
    static void act(int type)
    {
        ins_type = type;
        pan_acting = 1;
        update_EFIS_element();
        PAN_drawing_mode();
    }
    // the layer-4 cells drawn, as "cell/row" from the left; text sheets give characters
    static std::vector<std::string> cells(const std::vector<std::string>& calls, bool text = false)
    {
        std::vector<std::string> out;
        for (const glr_quad& q : GLR_quads(calls)) {
            if (q.tex != PAN_layer_tex(4, SLOT)) continue;
            // Texture coordinates come back in texels as floats, hence the rounding. Rows are 12
            // texels high on both sheets. On the digit sheet s = 50 is cell 5; on the text sheet
            // the same 50 is glyph 10, the character 9.
            const int c = (int)lroundf(q.s / (text ? 5.0f : 10.0f)), r = (int)lroundf(q.t / 12.0f);
            if (text) {
                static const char glyphs[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ%()-_+=|:<.>,/`*";
                // A column outside the 53 glyphs becomes a question mark, so a wrong cell shows up
                // as a failed comparison and not as a read past the table.
                out.push_back(std::string(1, c >= 0 && c < 53 ? glyphs[c] : '?') + "/" + std::to_string(r));
            } else {
                out.push_back(std::to_string(c) + "/" + std::to_string(r));
            }
        }
        return out;
    }
    static std::string joined(const std::vector<std::string>& v)
    {
        std::string s;
        for (const std::string& c : v) s += (s.empty() ? "" : " ") + c;
        return s;
    }
};

}  // namespace

TEST_F(Elements, NoPowerOrAFailedDisplayBlanksEveryElementTheDelegatesToo)
{
    // With a decision height set, type 182 has digits to draw as well as its background.
    nav.radalt_bug_ft = 200.0f;
    // The listed exceptions may be empty even with power, for example because nothing is tuned
    // (173) or nothing has moved yet (184). The assertion fails only when a type outside that list
    // draws nothing.
    for (const int t : ALL_TYPES) EXPECT_FALSE(record(t).empty() && t != 191 && t != 435 && t != 184 && t != 183 &&
                                               t != 173 && t != 174 && t != 445 && t != 176 && t != 177)
        << "type " << t << " draws with power";
    // Each state breaks one condition and leaves the others good: state 0 the avionics switch,
    // state 1 the voltage, state 2 the failure entry at index 7. A gate that ignored one of them
    // would let draws through in that state alone.
    for (int state = 0; state < 3; state++) {
        set.avionics = state != 0;
        flt[0].ENGN_bat_volt[0] = state == 1 ? 0.1f : 1.0f;   // exactly 0.1 is no power
        flt[0].fail_stat[7] = state == 2 ? 6 : 0;
        for (const int t : ALL_TYPES) EXPECT_TRUE(record(t).empty()) << "type " << t << ", state " << state;
    }
}

TEST_F(Elements, ReadoutsShowTheirPlacesAndTheirLeadingCells)
{
    // L ends in a slash so that the row can be appended, while P and D are complete cells in row
    // 0.
    const std::string L = std::to_string(NUM_lead_zero) + "/", P = std::to_string(NUM_period) + "/0",
                      D = std::to_string(NUM_dash) + "/0";
    struct readout_case {
        int type;
        float value;
        std::string want;
    };
    // The row after the slash is the decimal place, 0 for units. So 360 reads 3 in row 2, 6 in row
    // 1, 0 in row 0, and -10 becomes 350. Mach is shown in thousandths: 0.0625 gives 62, with a
    // leading cell in the hundreds. A plain zero and a NaN both show leading cells in all places,
    // the units included.
    const readout_case cases[] = {
        {451, 0.0f, L + "2 " + L + "1 " + L + "0"},
        {451, 5.0f, L + "2 " + L + "1 5/0"},
        {451, 360.0f, "3/2 6/1 0/0"},
        {452, -10.0f, "3/2 5/1 0/0"},   // wrapped into the circle
        {180, 0.5f, L + "4 " + L + "3 " + P + " 5/2 0/1 0/0"},
        {180, 0.0625f, L + "4 " + L + "3 " + P + " " + L + "2 6/1 2/0"},
        {180, NAN, L + "4 " + L + "3 " + P + " " + L + "2 " + L + "1 " + L + "0"},
        {181, -1500.0f, D + " 1/3 5/2 0/1 0/0"},
        {181, 12000.0f, "2/3 0/2 0/1 0/0"},   // the ten-thousands are lost
    };
    for (const readout_case& c : cases) {
        // Only the field of the type under test is nonzero, so a readout wired to the wrong field
        // shows zero and fails.
        flt[0].Mach = c.type == 180 ? c.value : 0.0f;
        flt[0].vvi_ind_fpm = c.type == 181 ? c.value : 0.0f;
        nav.OBS_mag[0] = c.type == 451 ? c.value : 0.0f;
        nav.OBS_mag[1] = c.type == 452 ? c.value : 0.0f;
        EXPECT_EQ(joined(cells(record(c.type))), c.want) << "type " << c.type << " value " << c.value;
    }
    // the decision height shows only while set; its background always
    nav.radalt_bug_ft = 0.0f;
    std::vector<std::string> calls = record(182);
    EXPECT_TRUE(cells(calls).empty());
    EXPECT_TRUE(INS_find(INS_overlays(calls, SLOT), 1, 0));
    nav.radalt_bug_ft = 250.0f;
    EXPECT_EQ(joined(cells(record(182))), L + "3 2/2 5/1 0/0");
    // the setting in hundredths of an inch, or millibars
    nav.baro_setting_HG = 29.92f;
    // The same 29.92 serves both units: in inches it reads 2992, and in millibars 29.92 x 33.86 is
    // about 1013. The background frame changes along with the digits.
    con.metric_press = 0;
    calls = record(586);
    EXPECT_EQ(joined(cells(calls)), "2/3 9/2 9/1 2/0");
    EXPECT_EQ(INS_overlays(calls, SLOT)[0].frame, 0);
    con.metric_press = 1;
    calls = record(586);
    EXPECT_EQ(joined(cells(calls)), "1/3 0/2 1/1 3/0");
    EXPECT_EQ(INS_overlays(calls, SLOT)[0].frame, 1);
    // The unit lives in a global that this fixture's set-up does not touch, so the test puts it
    // back itself.
    con.metric_press = 0;
}

TEST_F(Elements, TheBoxesWriteIdentsAndDistancesWithLeadingZeros)
{
    text_sheet(true);
    // The buffer is static so that the returned pointer is still valid when the string is built
    // from it. Six bytes hold the five characters and the terminator.
    EXPECT_EQ(std::string([] { static char b[6]; EFIS_dme_text(1234.5f, b); return b; }()), "234.5");
    // The text has a fixed width: 1234.5 loses its thousands, -7.5 shows its magnitude, and NaN or
    // a value far too large falls back to zeros.
    const struct { float nm; const char* text; } dme[] = {
        {12.3f, "012.3"}, {1234.5f, "234.5"}, {0.04f, "000.0"}, {-7.5f, "007.5"}, {NAN, "000.0"}, {1e12f, "000.0"}};
    for (const auto& d : dme) {
        char b[6];
        EFIS_dme_text(d.nm, b);
        EXPECT_STREQ(b, d.text) << d.nm;
    }
    snprintf(nav.nav_id[0], sizeof nav.nav_id[0], "SBD");
    nav.type[0] = 3;
    nav.has_dme[0] = 1;
    nav.dme_dist_nm[0] = 12.3f;
    // Selector 2 reads radio index 0 and selector 0 reads index 3. The row of the cells is the
    // colour band of the station: 0 for type 3, 2 for type 4, 1 for the ADF. Without DME the three
    // dashes replace all five distance cells.
    nav.EFIS_1_sel = 2;
    std::vector<std::string> calls = record(176);
    EXPECT_EQ(joined(cells(calls, true)), "S/0 B/0 D/0 0/0 1/0 2/0 ./0 3/0") << "a VOR in band 0";
    EXPECT_EQ(INS_overlays(calls, SLOT)[0].frame, 0);
    nav.has_dme[0] = 0;
    nav.type[0] = 4;
    EXPECT_EQ(joined(cells(record(176), true)), "S/2 B/2 D/2 -/2 -/2 -/2") << "another station, no DME";
    snprintf(nav.nav_id[3], sizeof nav.nav_id[3], "PM");
    nav.EFIS_2_sel = 0;
    EXPECT_EQ(joined(cells(record(177), true)), "P/1 M/1 -/1 -/1 -/1") << "the ADF in band 1";
    for (const int sel : {1, 7, -1}) {
        nav.EFIS_1_sel = sel;
        EXPECT_TRUE(record(176).empty()) << "selector " << sel << ": not even the box";
    }
}

TEST_F(Elements, TheWaypointBoxStandingHoldsItsTimeToTheMostItShows)
{
    text_sheet(true);
    snprintf(nav.nav_id[4], sizeof nav.nav_id[4], "KSBD");
    // After the ident come four time cells and then the distance, so 0330 is followed by 030.0. At
    // zero speed the division has no answer, and the time en route is held at 999 h.
    nav.dme_dist_nm[4] = 30.0f;
    mnw.zulu_time = 12.0f * 3600.0f + 30.0f * 60.0f;
    flt[0].V_msc = 0.0f;
    // 999 h on: 41 days and 15 hours, so 03:30 the next day
    EXPECT_EQ(joined(cells(record(178), true)), "K/2 S/2 B/2 D/2 0/0 3/0 3/0 0/0 0/0 3/0 0/0 ./0 0/0");
    nav.dme_dist_nm[4] = 0.0f;
    EXPECT_EQ(joined(cells(record(178), true)), "K/2 S/2 B/2 D/2 1/0 2/0 3/0 0/0 0/0 0/0 0/0 ./0 0/0") << "here: now";
    nav.dme_dist_nm[4] = 60.0f;
    // Dividing by the knots factor gives the speed in metres per second. 60 nm at 120 kt adds 30
    // minutes to 12:30, hence 1300 and then 060.0; gps_type 5 moves the ident from row 2 to row 0.
    flt[0].V_msc = 120.0f / con.msctokts;   // 30 min at 120 kt
    nav.map_mode = 0;
    nav.gps_type = 5;
    EXPECT_EQ(joined(cells(record(178), true)), "K/0 S/0 B/0 D/0 1/0 3/0 0/0 0/0 0/0 6/0 0/0 ./0 0/0");
}

TEST_F(Elements, TheGearAndFlapIndicatorsShowWhileMovingAndTenSecondsAfter)
{
    for (int g = 67; g <= 69; g++) veh[0].gear_deploy[g] = 1.0f;
    act(184);
    EXPECT_TRUE(record(184).empty()) << "down at the start: nothing until it moves";
    // One leg of the three at half travel is enough to make the whole indicator read in transit.
    veh[0].gear_deploy[68] = 0.5f;
    act(184);
    std::vector<overlay_rec> v = INS_overlays(record(184), SLOT);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].frame, 1) << "in transit";
    for (int g = 67; g <= 69; g++) veh[0].gear_deploy[g] = 0.0f;
    // The ten seconds count from the last acting pass that saw the gear in transit, at 100.0, and
    // not from the pass that first sees it up. At 109.9 the indicator still shows; at 110.1 it is
    // gone.
    mnw.totl_time += 9.9f;
    act(184);
    v = INS_overlays(record(184), SLOT);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].frame, 2) << "all up";
    mnw.totl_time += 0.2f;
    act(184);
    EXPECT_TRUE(record(184).empty()) << "10 s after it stopped";

    // the flaps just retracted: an empty bar at the top, the settled pointer, blank cells
    veh[0].flap_detents = 9;   // past the detent table: the last detent
    // Index 7 is the last entry of the detent table, and a detent count of 9 is held to it: 0.5 x
    // 40 gives the 20 read below.
    veh[0].flap_dn[7] = 40.0f;
    flt[0].flap_rat = flt[0].flap_rqst = 0.5f;
    act(183);
    std::vector<std::string> calls = record(183);
    EXPECT_EQ(joined(cells(calls)), "2/1 0/0") << "half of the last detent's 40 degrees";
    flt[0].flap_rat = flt[0].flap_rqst = 0.0f;
    mnw.totl_time += 5.0f;
    act(183);
    calls = record(183);
    v = INS_overlays(calls, SLOT);
    const overlay_rec* ptr = INS_find(v, 2, 2);
    ASSERT_TRUE(ptr) << "settled";
    EXPECT_NEAR(ptr->y, 32.0f, 0.51f) << "at the top of the 64-texel background";
    const std::vector<quad_struct> q = PAN_quads(calls);
    // The second quad is the bar. Its top is the slot origin at 200 plus half the background
    // height, 200 + 32 = 232.
    ASSERT_GE(q.size(), 2u);
    EXPECT_FLOAT_EQ(q[1].y1, q[1].y2) << "the bar has no height";
    EXPECT_FLOAT_EQ(q[1].y2, 232.0f);
    const std::string L = std::to_string(NUM_lead_zero);
    EXPECT_EQ(joined(cells(calls)), L + "/1 " + L + "/0");
    flt[0].flap_rqst = 1.0f;   // moving again: the readout in its second style
    flt[0].flap_rat = 0.25f;
    act(183);
    // 0.25 x 40 is 10 degrees. While moving, tens and units come from rows 3 and 2; once settled,
    // from rows 1 and 0.
    EXPECT_EQ(joined(cells(record(183))), "1/3 0/2") << "bands 2 and 3 in transit";
    mnw.totl_time += 30.0f;
    flt[0].flap_rat = flt[0].flap_rqst = 0.0f;
    act(183);
    EXPECT_TRUE(record(183).empty());
}

TEST_F(Elements, TheDeviationScalesFollowTheSourceAndStopAtTheirEdges)
{
    nav.HSIsel = 0;
    nav.type[0] = 4;
    // Nine dots is far past the scale, so both pointers must stop at half the background, 64
    // across and 32 up. The vertical one moves against the sign of its deviation: -9 puts it at
    // the top.
    nav.hdef_dot[0] = 9.0f;
    nav.vdef_dot[0] = -9.0f;
    std::vector<overlay_rec> v = INS_overlays(record(173), SLOT);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_FLOAT_EQ(v[1].x, 64.0f) << "the pointer stops at the edge";
    v = INS_overlays(record(174), SLOT);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_FLOAT_EQ(v[1].y, 32.0f);
    nav.type[0] = 3;
    EXPECT_TRUE(record(174).empty()) << "a VOR has no glide slope";
    // Selector 2 takes its deviation from index 4, where one dot is 15 units.
    nav.HSIsel = 2;
    nav.type[2] = 4;   // what ADF 1 holds is no business of the GPS
    nav.hdef_dot[4] = 1.0f;
    v = INS_overlays(record(173), SLOT);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_FLOAT_EQ(v[1].x, 15.0f);
    EXPECT_TRUE(record(174).empty()) << "the GPS has no glide slope";
    nav.HSIsel = 3;   // outside the selector: NAV 1
    nav.type[0] = 0;
    EXPECT_TRUE(record(173).empty()) << "nothing tuned";
}

TEST_F(Elements, TheWindArrowTurnsOffTheNoseInFlightAndPointsBackAtRest)
{
    atm.wind_dir_true = 270.0f;
    atm.wind_spd_msc = 10.0f;
    flt[0].psi = 200.0f;
    flt[0].AV_msc = 0.0f;
    std::vector<overlay_rec> v = INS_overlays(record(175), SLOT);
    const overlay_rec* arrow = INS_find(v, 2, 0);
    ASSERT_TRUE(arrow);
    // At zero airspeed the heading of 200 has no effect and the arrow stays at 180. In flight it
    // points where the wind blows to, relative to the nose: 270 + 180 - 200 = 250.
    EXPECT_FLOAT_EQ(arrow->ang, 180.0f);
    flt[0].AV_msc = 60.0f;
    v = INS_overlays(record(175), SLOT);
    arrow = INS_find(v, 2, 0);
    ASSERT_TRUE(arrow);
    EXPECT_FLOAT_EQ(arrow->ang, 250.0f);
    EXPECT_FLOAT_EQ(arrow->x, -15.0f);
    EXPECT_FLOAT_EQ(arrow->y, -10.0f);
}

TEST(ElementAlert, ATypeOutsideTheTableIsFatalWithoutABackground)
{
    // The statement runs in a child process, so the globals it sets do not reach other tests. The
    // error log is dumped at exit because the expected message is matched against standard error.
    // Power is on so that the power gate is not what decides the outcome.
    EXPECT_EXIT({
        AppFolder folder;
        xer.open("Error.out");
        TIN_dump_error_log_at_exit();
        set.avionics = 1;
        set.battery = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        ins_type = 185;
        update_EFIS_element();
    }, ::testing::ExitedWithCode(1), "Bad EFIS element type!");
}

TEST_F(Elements, ThreeRendersAFrameStepTheTrendOnceAndDrawAlike)
{
    veh_struct& v = veh[0];
    // Two trends in slots 0 and 1 share one smoothed acceleration. The gear at half travel and
    // flaps away from their request keep the other two indicators visible.
    const int types[4] = {445, 445, 184, 183};
    for (int n = 0; n < 4; n++) {
        v.ins_type[n] = types[n];
        v.ins_size[n] = 1.0f;
        v.ins_x[n] = 100.0f + 100.0f * n;
        v.ins_y[n] = 100.0f;
        PAN_tex_size(PAN_layer_tex(1, n), 256, 32, 256, 32);
        PAN_tex_size(PAN_layer_tex(2, n), 60, 20, 64, 32);
    }
    flt[0].v_ind_kts = 150.0f;
    flt[0].V_msc = 77.0f;
    v.gear_deploy[67] = 0.5f;
    flt[0].flap_rat = 0.3f;
    mnw.prd_FM = 0.05f;
    GLASS_trend_restart();
    float want = 0.0f;
    for (int frame = 0; frame < 40; frame++) {
        if (frame > 0) {
            flt[0].v_ind_kts += 0.1f;   // 2 kt/s
            // The expected value is a first-order filter: 0.95 of the old value plus 0.05 of the
            // present rate, 0.1 kt / 0.05 s = 2 kt/s. It runs 0, 0.1, 0.195 and nears 1.73 by
            // frame 39. The first frame has no earlier speed to compare with, so it adds nothing.
            want = want * 0.95f + 0.1f / 0.05f * 0.05f;
        }
        mnw.totl_time += 0.05f;
        // The trend steps here, once a frame. A further step for the second gauge, or for each of
        // the three renders, would take the value away from the expected one.
        PANEL_update_per_frame();
        std::vector<std::string> renders[3];
        for (std::vector<std::string>& r : renders) {
            OGL_forget_binds();
            GLR_start();
            APPLICATION_update_panel();
            r = GLR_stop();
        }
        EXPECT_EQ(renders[0], renders[1]) << "frame " << frame;
        EXPECT_EQ(renders[1], renders[2]) << "frame " << frame;
        ASSERT_NEAR(GLASS_trend_accel(), want, 1e-3f) << "frame " << frame;
        if (frame == 39) {
            EXPECT_TRUE(INS_find(INS_overlays(renders[0], 1), 1, 3)) << "the second trend draws its head too";
        }
    }
    // The vehicle outlives the test, so the slots used here are emptied again.
    for (int n = 0; n < 4; n++) v.ins_type[n] = -1;
}
