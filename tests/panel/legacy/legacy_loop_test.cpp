// The legacy panel loop through the panel's own passes: which slots it walks, the origin
// and scale each family sees and gets back, the engine and lamp counters in slot order,
// and every listed type reaching its family.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "panel/legacy/sheet_parts.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/panel/legacy/drawn_calls.h"
#include "shell/random.h"
#include <cstring>

namespace {

class Loop : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        veh[0].old_cus_layers = 1;
        veh[0].num_engines = 2;
        // The origin is not zero, so an offset that replaces it instead of adding to it, or a loop
        // that fails to put it back, shows in the numbers.
        mnw.win_x = 12.0f;
        mnw.win_y = 34.0f;
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
    static void panel(std::initializer_list<int> types)
    {
        int i = 0;
        // Writes from slot 0 up and leaves the later slots as they are. A test that goes from a
        // longer list to a shorter one has to empty the rest itself.
        for (int t : types) veh[0].ins_type[i++] = t;
    }
    // the calls of one acting pass
    static std::vector<call_rec> acting_calls()
    {
        // The list is started afresh before the pass and the hook taken off after it, so the
        // result covers this one pass in the order the slots were walked.
        PAN_listen();
        PANEL_update_per_frame();
        pan_standin_hook = nullptr;
        return standin_calls;
    }
    // The engine gauges only draw: the engine each slot shows, read from the gauge
    // needles one drawing pass of the loop turns, slot i at x = 300 i. Engine e shows
    // 20 (e + 1) % of every quantity's scale.
    static std::vector<int> engines_drawn(std::initializer_list<int> types)
    {
        veh_struct& v = veh[0];
        // Types left from an earlier panel would draw needles of their own, so the 200 slots the
        // loop walks are emptied before the new ones go in.
        for (int i = 0; i < 200; i++) v.ins_type[i] = -1;
        int n = 0;
        for (int t : types) v.ins_type[n] = t, v.ins_x[n] = 300.0f * (float)n, v.ins_y[n] = 200.0f, n++;
        ren.view_bmp_avail[0] = 1;   // the needles alone, no scale
        v.max_ITT_C = 1000;
        // N1 is in per cent and ITT is out of the 1000 set above, so engine 0 stands at 20 % on
        // either scale, engine 1 at 40 %, and so on up to engine 4 at full scale.
        for (int e = 0; e < 8; e++) flt[0].ENGN_N1_[e] = 20.0f * (float)(e + 1), flt[0].ENGN_ITT_cel[e] = 200.0f * (float)(e + 1);
        // Full scale is 1.2 times the redline, so a redline of 100 / 1.2 rpm makes the scale end
        // at 100 rpm. Engine e then turns at 20 (e + 1) rpm and reads the same share as its N1.
        v.RSC_redline_ENGN = v.RSC_redline_PROP = 100.0f / 1.2f * con.rpmtorsc;   // full scale 100 rpm
        for (int e = 0; e < 8; e++) flt[0].POINT_tac_rad[e] = flt[0].ENGN_tacrad[e] = 20.0f * (float)(e + 1) * con.rpmtorsc;
        PAN_drawing_mode();
        GLR_start();
        OLD_ins_loop();
        const std::vector<std::string> calls = GLR_stop();
        pan_acting = 1;
        ren.view_bmp_avail[0] = 0;
        // A slot stays at -1 when no needle is found for it, which no expected list contains.
        std::vector<int> out(n, -1);
        float c[4][3];   // x, y, s of a quad's corners
        int k = 0;
        float st = 0;
        for (const std::string& call : calls) {
            float a, b;
            // A texture coordinate comes before the vertex it belongs to, so it is kept until that
            // vertex arrives. Multiplying by the sheet's size turns the fraction into sheet
            // pixels, the unit of the needle table.
            if (sscanf(call.c_str(), "st %f %f", &a, &b) == 2) st = a * OLD_SHEET_PIX;
            else if (sscanf(call.c_str(), "v2 %f %f", &a, &b) == 2) {
                c[k][0] = a, c[k][1] = b, c[k][2] = st;
                // Nothing is worked out until four corners are in hand. The counter then starts
                // again for the next quad.
                if (++k < 4) continue;
                k = 0;
                // A quad is taken for a needle when its first corner has the left sheet edge of
                // needle 53 or 54. Other quads, such as lettering, are passed over.
                const bool needle = std::fabs(c[0][2] - OLD_needles[53].s1) < 0.1f || std::fabs(c[0][2] - OLD_needles[54].s1) < 0.1f;
                // The middle of two opposite corners is the quad's centre. Less the panel origin
                // and divided by the 300 between slots, it rounds to the slot's number even though
                // a turned needle's centre is off the pivot.
                const int slot = (int)std::lround(((c[0][0] + c[2][0]) * 0.5f - mnw.win_x) / 300.0f);
                // The first needle found in a slot decides, and later ones there are ignored.
                if (!needle || slot < 0 || slot >= n || out[slot] >= 0) continue;
                // The vector runs from the middle of the edge between corners 0 and 3 to the
                // middle of the edge between corners 1 and 2, which is the needle's long axis from
                // tail to tip.
                const float tx = (c[1][0] + c[2][0]) * 0.5f - (c[0][0] + c[3][0]) * 0.5f;
                const float ty = (c[1][1] + c[2][1]) * 0.5f - (c[0][1] + c[3][1]) * 0.5f;
                // With x given first, the angle is 0 straight up and grows clockwise, as on a
                // dial.
                const float ang = std::atan2(tx, ty) * 57.29578f;   // -135 .. 135 over the scale
                // Undoes the scale: engine 0 at 20 % stands at -81 degrees, (54 / 270) * 5 is 1,
                // less 1 gives 0. Engine 2 at 60 % stands at 27 degrees and gives 3 - 1 = 2.
                out[slot] = (int)std::lround((ang + 135.0f) / 270.0f * 5.0f) - 1;
            } else if (call == "end") {
                // A batch that ends within a quad must not lend its corners to the next one.
                k = 0;
            }
        }
        return out;
    }
    static std::vector<int> args(const std::vector<call_rec>& calls, const char* fn, int k)
    {
        // Collects argument k of the calls to one routine in call order and skips other routines.
        // at() throws if a call has too few arguments, so a changed report cannot pass unseen.
        std::vector<int> out;
        for (const call_rec& c : calls)
            if (c.fn == fn) out.push_back((int)c.arg.at(k));
        return out;
    }
};

}  // namespace

TEST_F(Loop, WalksTheLowerTwoHundredSlotsEachAtItsOrigin)
{
    veh[0].ins_type[5] = 109;
    veh[0].ins_x[5] = 100.0f;
    veh[0].ins_y[5] = 50.0f;
    veh[0].ins_size[5] = 1.5f;
    // Slot 199 is the last one walked and 200 the first one left out. Both sides of that limit
    // hold types that would be heard, so two calls and not four prove where the walk ends.
    veh[0].ins_type[199] = 74;
    veh[0].ins_type[200] = 109;   // the current panel's upper slots are not the legacy panel's
    veh[0].ins_type[299] = 74;
    mnw.look_up = 20.0f;
    // A size left over from elsewhere must not reach the slots, and after the loop it is 1, not
    // the 3 it held before.
    ins_size = 3.0f;
    const auto calls = acting_calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].fn, "OLD_update_DG_HSI");
    EXPECT_EQ(calls[0].slot, 5);
    EXPECT_EQ(calls[0].type, 109);
    EXPECT_FLOAT_EQ(calls[0].win_x, 112.0f);
    EXPECT_FLOAT_EQ(calls[0].win_y, 64.0f);   // 34 + 50 - the scroll
    EXPECT_FLOAT_EQ(calls[0].size, 1.5f);
    EXPECT_EQ(calls[1].fn, "OLD_update_airspeed");
    EXPECT_EQ(calls[1].slot, 199);
    // Slot 199 has no offset, so it sees the bare panel origin. Offsets of slot 5 still in force
    // would give 112.
    EXPECT_FLOAT_EQ(calls[1].win_x, 12.0f);
    EXPECT_FLOAT_EQ(mnw.win_x, 12.0f);
    EXPECT_FLOAT_EQ(mnw.win_y, 34.0f);
    EXPECT_FLOAT_EQ(ins_size, 1.0f);
}

TEST_F(Loop, CountersHandOutEnginesAndLampsInSlotOrder)
{
    // The panel's types go in slot by slot, then argument number arg of each call to fn is
    // compared with want. Calls to other routines in the same pass are ignored.
    struct counter_case {
        int engines;
        std::vector<int> types;
        const char* fn;
        int arg;
        std::vector<int> want;
    };
    // A counter wraps at the number of engines, so three FADEC switches on a twin get 0, 1, 0, and
    // with no engines it stays at 0. Types 34 and 35 draw from one counter, while 31 and 33 each
    // have their own. The lamps run from 67 to 72 and then begin again at 67.
    const counter_case cases[] = {
        {2, {9, 9, 9}, "OLD_update_dashbool", 1, {0, 1, 0}},             // FADEC on a twin
        {0, {9, 9}, "OLD_update_dashbool", 1, {0, 0}},                    // no engines
        {8, {33, 33, 33}, "OLD_update_dashbool", 1, {0, 1, 2}},
        {3, {34, 35, 34, 35}, "OLD_update_dashbool", 1, {0, 1, 2, 0}},    // the starters share one
        {2, {31, 33, 31}, "OLD_update_dashbool", 1, {0, 0, 1}},           // each switch its own
        {2, {22, 22, 23, 22, 23, 22, 23}, "OLD_update_dashbool", 1, {67, 68, 69, 70, 71, 72, 67}},
        {2, {1, 29}, "OLD_update_dashbool", 1, {0, 0}},
        {4, {48, 48, 47, 49, 55, 56}, "OLD_update_econs", 0, {0, 1, 2, 0, 0, 0}},
        {4, {48, 55, 56}, "OLD_update_econs", 1, {76, 49, 76}},
        {0, {47, 47, 47, 47, 47, 47, 47, 47, 47}, "OLD_update_econs", 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0, {9, 33, 34, 447, 413}, "OLD_update_dashbool", 1, {0, 0, 0, 0, 0}},
        {2, {447, 34, 447, 413, 413, 411}, "OLD_update_dashbool", 1, {0, 0, 1, 0, 1, 0}},
        {2, {191, 191, 191}, "OLD_update_HITS", 0, {0, 1, 0}},                    // the third view is the first
        {2, {435, 191, 435}, "OLD_update_HITS", 0, {0, 0, 0}},
        {2, {324, 324, 324, 325, 412}, "OLD_update_mini_eng", 0, {0, 1, 0, 0, 0}},
        {0, {324, 324, 328}, "OLD_update_mini_eng", 0, {0, 0, 0}},
        {3, {360, 361, 360, 386, 360}, "OLD_update_annunciator", 0, {0, 0, 1, 0, 2}},
        {2, {368, 355, 366, 366}, "OLD_update_annunciator", 0, {-1, 0, 0, 1}},
        {2, {347, 348}, "OLD_update_fuel", 0, {0, 1}},
        {2, {380}, "OLD_update_rocket", 1, {-1}},
    };
    for (const counter_case& k : cases) {
        // The cases differ in length, so the slots are emptied first. A leftover type would take a
        // number from the counter under test.
        for (int i = 0; i < 200; i++) veh[0].ins_type[i] = -1;
        veh[0].num_engines = k.engines;
        for (int e = 0; e < 8; e++) veh[0].engn_type[e] = 2;
        int i = 0;
        for (int t : k.types) veh[0].ins_type[i++] = t;
        EXPECT_EQ(args(acting_calls(), k.fn, k.arg), k.want) << k.fn << " with " << k.engines << " engines";
    }
}

TEST_F(Loop, EngineGaugesShowSuccessiveEnginesOfTheirQuantity)
{
    veh[0].num_engines = 2;
    for (int e = 0; e < 8; e++) veh[0].engn_type[e] = 2;
    // N1 over its round and drum codes; ITT counts its own
    EXPECT_EQ(engines_drawn({295, 302, 295, 300}), (std::vector<int>{0, 1, 0, 0}));
    // With three engines the fourth gauge wraps to engine 0. The two ITT codes here share one
    // count, or the second gauge would show engine 0 too.
    veh[0].num_engines = 3;
    EXPECT_EQ(engines_drawn({300, 307, 300, 300}), (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(engines_drawn({322, 322}), (std::vector<int>{0, 0}));   // the rotor's point 0 each time
}

TEST_F(Loop, AirspeedAndVerticalSpeedHandTheirDialsToTheGaugeFamily)
{
    struct drawn_case {
        int type;
        bool drawn;
    };
    // the dials, the VVIs and the airspeed and Mach tapes draw; an unlisted type does not
    const drawn_case cases[] = {{74, true}, {81, true}, {86, true}, {440, true}, {122, true}, {87, true}, {88, true},
                                {587, false}};
    for (const drawn_case& k : cases) {
        for (int i = 0; i < 200; i++) veh[0].ins_type[i] = -1;
        veh[0].ins_type[0] = k.type;
        PAN_drawing_mode();
        GLR_start();
        OLD_ins_loop();
        // A quad has four vertices, so this is the number of quads drawn. The test asks whether
        // the dial was drawn at all, not what it shows.
        const int quads = PAN_count(GLR_stop(), "v2") / 4;
        pan_acting = 1;
        EXPECT_EQ(quads > 0, k.drawn) << k.type << ": " << quads;
    }
}

TEST_F(Loop, EveryListedTypeReachesItsFamily)
{
    struct family_case {
        const char* fn;
        std::vector<int> types;
    };
    // The lists hold types from each family, often the first and last of a run, where a range in
    // the dispatch would go wrong by one.
    const family_case cases[] = {
        {"OLD_update_dashbool", {1, 35, 37, 38, 369, 370, 387, 389, 393, 396, 398, 403, 411, 413, 417, 422, 433, 436,
                                 438, 439, 446, 447, 450, 455, 457, 459, 466, 473}},
        {"OLD_update_rhe", {39, 46, 375}},
        {"OLD_update_econs", {47, 61, 458}},
        {"OLD_update_flaps", {62, 65, 453}},
        {"OLD_update_trims", {66, 73}},
        {"OLD_update_airspeed", {74, 88}},
        {"OLD_update_arthoriz", {90, 93, 448, 460}},
        {"OLD_update_altitude", {94, 100}},
        {"OLD_update_DG_HSI", {109, 121, 479}},
        {"OLD_plot_clear_tape", {130}},   // the vertical-speed tape; its dials reach the drawing test
        {"OLD_update_VOR_GS", {131, 480, 482, 132, 481, 483}},
        {"OLD_update_RMI_ADF", {133, 156}},
        {"OLD_update_ECAM_display", {193, 205}},
        {"OLD_update_ECAM_mode", {206, 210}},
        {"OLD_update_heading_bug", {478}},
        {"OLD_update_AOA", {89, 378, 437}},
        {"OLD_update_EFIS_element", {166, 184, 451, 452, 484}},
        {"OLD_update_EFIS_map", {185, 187, 371, 373, 331, 333}},
        {"OLD_update_orb_prim", {188}},
        {"OLD_update_orb_horz", {189}},
        {"OLD_update_orb_vert", {190}},
        {"OLD_update_HITS", {191, 435}},
        {"OLD_update_EFIS_mode", {192}},
        {"OLD_update_rad_audiopanel", {211, 212}},
        {"OLD_update_navcomadf", {215, 222, 230, 231, 474}},
        {"OLD_update_GPS", {232, 234}},
        {"OLD_update_DME", {235, 238, 454}},
        {"OLD_update_xpndr", {239, 241, 475}},
        {"OLD_update_otto", {242, 248, 274, 293, 399, 402, 441, 444}},
        {"OLD_update_mini_eng", {324, 328, 412, 404, 410, 465}},
        {"OLD_update_stormscope", {332}},
        {"OLD_update_radalt", {334, 336}},
        {"OLD_update_totenergy", {337, 397}},
        {"OLD_update_timer", {343, 346}},
        {"OLD_update_fuel", {347, 350}},
        {"OLD_update_thermo", {351, 353}},
        {"OLD_update_annunciator", {355, 359, 360, 366, 367, 368, 376, 386}},
        {"OLD_update_FMS", {374, 390}},
        {"OLD_update_rocket", {380, 385}},
        {"OLD_update_cabin_press", {418, 421}},
        {"OLD_update_water_quan", {449}},
        {"OLD_update_but_knots_mach", {476}},
        {"OLD_update_planet", {477}},
    };
    for (const family_case& k : cases)
        for (int t : k.types) {
            for (int i = 0; i < 200; i++) veh[0].ins_type[i] = -1;
            veh[0].ins_type[0] = t;
            const auto calls = acting_calls();
            // Exactly one call is asked for, so a type that is caught by two families fails as
            // surely as one that reaches none.
            ASSERT_EQ(calls.size(), 1u) << t;
            EXPECT_EQ(calls[0].fn, k.fn) << t;
        }
    // the pass's own small instruments, the blank codes and codes of no instrument
    for (int t : {-2, 0, 36, 101, 103, 157, 165, 213, 329, 338, 339, 340, 354, 377, 379, 391, 392, 434, 445, 485, 499,
                  586, 587, 1199}) {
        for (int i = 0; i < 200; i++) veh[0].ins_type[i] = -1;
        veh[0].ins_type[0] = t;
        // Some of these types do draw, but within the pass itself and not through a family
        // routine, so an acting pass must report nothing for them.
        EXPECT_TRUE(acting_calls().empty()) << t << " belongs to no family";
    }
    // the engine gauges draw their needles in the loop's drawing pass
    for (int t : {294, 300, 461, 462, 322, 323})
        EXPECT_EQ(engines_drawn({t}), (std::vector<int>{0})) << t;
    // the VOR and glide-slope pair tells its two receivers apart
    panel({131, 132});
    EXPECT_EQ(args(acting_calls(), "OLD_update_VOR_GS", 0), (std::vector<int>{0, 1}));
}

TEST_F(Loop, EachRadioHeadGetsItsReceiverAndParts)
{
    struct head_case {
        int type;
        std::vector<int> want;   // receiver, NAV, COM, ADF, flip-flop
    };
    // In the run from 215 to 230 an even type has the flip-flop and an odd one has not, and each
    // pair serves one receiver. The ADF heads use receivers 2 and 3. So 218 is receiver 1 with NAV
    // and flip-flop, and 229 is receiver 3 with ADF alone.
    const head_case cases[] = {
        {215, {0, 1, 0, 0, 0}}, {216, {0, 1, 0, 0, 1}}, {217, {1, 1, 0, 0, 0}}, {218, {1, 1, 0, 0, 1}},
        {219, {0, 0, 1, 0, 0}}, {220, {0, 0, 1, 0, 1}}, {221, {1, 0, 1, 0, 0}}, {222, {1, 0, 1, 0, 1}},
        {223, {0, 1, 1, 0, 0}}, {224, {0, 1, 1, 0, 1}}, {225, {1, 1, 1, 0, 0}}, {226, {1, 1, 1, 0, 1}},
        {227, {2, 0, 0, 1, 0}}, {228, {2, 0, 0, 1, 1}}, {229, {3, 0, 0, 1, 0}}, {230, {3, 0, 0, 1, 1}},
        {231, {0, 1, 1, 1, 1}}, {474, {0, 1, 1, 1, 1}},
    };
    for (const head_case& k : cases) {
        panel({k.type});
        const auto calls = acting_calls();
        ASSERT_EQ(calls.size(), 1u) << k.type;
        std::vector<int> got;
        // The whole argument list is compared, so an argument added or dropped fails as well as a
        // wrong value.
        for (double a : calls[0].arg) got.push_back((int)a);
        EXPECT_EQ(got, k.want) << k.type;
    }
}

TEST_F(Loop, SlotsOfNoSizeAreLeftAlone)
{
    // NaN fails any ordered comparison and infinity passes a test for greater than zero, so a
    // single check of the sign would let one of these four through.
    for (float size : {0.0f, -1.0f, std::nanf(""), INFINITY}) {
        panel({109, 9, 9});
        veh[0].ins_size[0] = size;
        veh[0].ins_size[1] = size;
        const auto calls = acting_calls();
        ASSERT_EQ(calls.size(), 1u) << size;
        EXPECT_EQ(calls[0].slot, 2);
        // The switch in slot 1 is skipped before it takes a number, so the one in slot 2 gets
        // engine 0. Had the counter moved on, it would be 1.
        EXPECT_EQ(args(calls, "OLD_update_dashbool", 1), (std::vector<int>{0}));
    }
}

TEST(NominalEntry, EnergyHeightOfEveryPoint)
{
    const double vel[8] = {25725, 19000, 14000, 10500, 6000, 2500, 701, 470};
    const double alt[8] = {400000, 199450, 167270, 152000, 124500, 83000, 30000, 5800};
    const double dis[8] = {5053, 1100, 591, 378, 166, 60, 16, 4};
    // The first point worked out: 25725 squared over 64.23 is 10303217, and the altitude of 400000
    // makes it 10703217.
    EXPECT_NEAR(OLD_nomin_enr[0], 10703217.0, 2.0);
    for (int i = 0; i < 8; i++) {
        // Energy height is the speed's share, v squared over 64.23, plus the altitude. Changing a
        // speed or an altitude in the tables means the matching energy has to follow.
        EXPECT_NEAR(OLD_nomin_enr[i], vel[i] * vel[i] / 64.23 + alt[i], 1.0) << i;
        EXPECT_EQ(OLD_nomin_dis[i], dis[i]);
        EXPECT_EQ(OLD_nomin_vel[i], vel[i]);
        EXPECT_EQ(OLD_nomin_alt[i], alt[i]);
    }
}

namespace {

class Inline : public Loop {
protected:
    void SetUp() override
    {
        Loop::SetUp();
        // The loop keeps the speed of the last frame for the trend bar, so that memory is dropped
        // before each test and the first frame finds nothing to compare with.
        OLD_ins_loop_forget();
        drawn_calls.clear();
        drawn_listening = true;
        set.battery = 1;
        set.avionics = 1;
        // Battery, avionics and bus voltage are all on by default, so a case that wants a dark
        // instrument has to switch something off itself.
        flt[0].ENGN_bat_volt[0] = 1.0f;
    }
    void TearDown() override
    {
        drawn_listening = false;
        Loop::TearDown();
    }
    // one frame: the acting pass, then a drawing pass, the calls of the drawing pass
    static std::vector<drawn_rec> frame(const char* fn)
    {
        // Both passes add to the same list, so its length after the acting pass marks where the
        // drawing pass begins, and only calls from there on are returned.
        drawn_calls.clear();
        GLR_start();
        PANEL_update_per_frame();
        const std::vector<std::string> gl = GLR_stop();
        // Changing state and drawing are kept apart: the acting pass may take clicks but must emit
        // no vertex and open no batch.
        EXPECT_EQ(PAN_count(gl, "v2") + PAN_count(gl, "begin"), 0) << "drawn in the acting pass";
        const size_t acted = drawn_calls.size();
        APPLICATION_update_panel();
        std::vector<drawn_rec> out;
        for (size_t i = acted; i < drawn_calls.size(); i++)
            if (drawn_calls[i].fn == fn) out.push_back(drawn_calls[i]);
        return out;
    }
    static std::vector<double> first(const std::vector<drawn_rec>& d, size_t n)
    {
        std::vector<double> out;
        for (size_t i = 0; i < n && !d.empty(); i++) out.push_back(d[0].arg.at(i));
        return out;
    }
};

}  // namespace

TEST_F(Inline, SmallInstrumentsDrawWhatTheFlightReads)
{
    struct inline_case {
        const char* what;
        int type;
        float size;
        void (*setup)();
        const char* fn;
        std::vector<std::vector<double>> want;   // each call's leading numbers
    };
    // The clock's hands turn 30 degrees an hour and 6 a minute or second: 3:25:30 gives 3.425 * 30
    // = 102.75, 25.5 * 6 = 153 and 30 * 6 = 180. Past midnight the day drops out, so 86460 seconds
    // read as one minute. Offsets grow with the slot's size: the outer marker at -11 moves to
    // -16.5 at size 1.5.
    const inline_case cases[] = {
        {"turn coordinator", 101, 1, [] { flt[0].TR_roll_ind_deg = 10; }, "needle", {{0, 0, 100, 9}}},
        {"turn needle", 102, 1, [] { flt[0].TR_hdng_ind_deg = -5; }, "needle", {{0, 0, -5, 10}}},
        {"slip ball, scaled", 104, 2, [] { flt[0].slip_ind_deg = 3; }, "handle", {{-6, 0, 0}}},
        {"outer marker", 213, 1.5f, [] { nav.OM_lit = 1, nav.MM_lit = nav.IM_lit = 0; }, "handle", {{-16.5, 0, 0}}},
        {"middle and inner", 214, 1, [] { nav.OM_lit = 0, nav.MM_lit = nav.IM_lit = 1; }, "handle", {{0, 0, 1}, {11, 0, 2}}},
        {"no marker", 213, 1, [] { nav.OM_lit = nav.MM_lit = nav.IM_lit = 0; }, "handle", {}},
        {"g dial", 329, 1, [] { flt[0].g_nrml = 2; }, "needle", {{0, 0, -56, 59}}},
        {"suction", 338, 1, [] { flt[0].vacuum = 1; }, "needle", {{0, 0, 45, 52}}},
        {"stall lamp", 339, 1, [] { flt[0].stall_warning = 1; }, "handle", {{0, 0, 0}}},
        {"stall lamp dark", 339, 1, [] { flt[0].stall_warning = 1, set.battery = 0; }, "handle", {}},
        {"no stall", 339, 1, [] { flt[0].stall_warning = 0; }, "handle", {}},
        {"clock", 340, 1, [] { mnw.locl_time = 3 * 3600 + 25 * 60 + 30; }, "needle",
         {{0, 0, 102.75, 35}, {0, 0, 153, 36}, {0, 0, 180, 37}}},
        {"clock past midnight", 341, 1, [] { mnw.locl_time = 86400 + 60; }, "needle",
         {{0, 0, 0.5, 35}, {0, 0, 6, 36}, {0, 0, 0, 37}}},
        {"hour meter", 354, 1, [] { mnw.totl_time = 3600; }, "drums", {{-15, -6}}},
        {"tail number", 0, 1, [] { snprintf(veh[0].tailnum, sizeof veh[0].tailnum, "N4711"); }, "string",
         {{6, -16, -4, 9999, 100}}},
    };
    for (const inline_case& k : cases) {
        panel({k.type});
        veh[0].ins_size[0] = k.size;
        // Stall warning and battery are put back before the setup runs, because one case switches
        // the battery off and the cases after it count on power.
        flt[0].stall_warning = 0;
        set.battery = 1;
        k.setup();
        const auto drawn = frame(k.fn);
        // The number of calls is asserted first, as the loop below indexes both lists together. An
        // empty list of wanted calls means that the lamp must stay dark.
        ASSERT_EQ(drawn.size(), k.want.size()) << k.what;
        for (size_t i = 0; i < drawn.size(); i++)
            for (size_t j = 0; j < k.want[i].size(); j++)
                EXPECT_NEAR(drawn[i].arg.at(j), k.want[i][j], 1e-3) << k.what << " call " << i << " number " << j;
    }
    // The tail number is the last case of the table, so the panel still shows it here. A case
    // added after it would break this line.
    EXPECT_EQ(frame("string").at(0).text, "N4711");
    panel({354});
    const int len = (int)strnlen(veh[0].path, sizeof veh[0].path);
    // The meter starts from a number seeded by the length of the aircraft's path, so one aircraft
    // gets the same start each time. The 3600 seconds set by the hour-meter case add 10, an hour
    // in tenths.
    EXPECT_NEAR(frame("drums").at(0).arg.at(2), flt_seedrand(0, 1000, len) + 10.0f, 1e-2);
}

TEST_F(Inline, TheChronometersDateHasTwelveMonthsOfThirtyDays)
{
    struct date_case {
        int day;
        int month, day_of_month;
    };
    // a day past the year's 360 from a preference file or a peer stays on the last one
    const date_case cases[] = {{0, 1, 1}, {29, 1, 30}, {30, 2, 1}, {45, 2, 16}, {359, 12, 30},
                               {360, 12, 30}, {364, 12, 30}, {365, 12, 30}, {-1, 1, 1}};
    panel({342});
    // The seconds stand just short of the next minute, so a clock that rounded instead of cutting
    // off would show 13:08.
    mnw.locl_time = 13 * 3600 + 7 * 60 + 59.9f;
    for (const date_case& k : cases) {
        mnw.locl_date_jan1 = k.day;
        const auto numbers = frame("number");
        ASSERT_EQ(numbers.size(), 4u);
        // The upper row holds month and day, the lower row hour and minute, and they are expected
        // in that order of drawing.
        const double want[4][3] = {{-12, 11, (double)k.month}, {2, 11, (double)k.day_of_month}, {-12, -22, 13}, {2, -22, 7}};
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(numbers[i].arg[1], want[i][0]);
            EXPECT_EQ(numbers[i].arg[2], want[i][1]);
            EXPECT_EQ(numbers[i].arg[3], want[i][2]) << "day " << k.day << " number " << i;
            EXPECT_EQ(numbers[i].arg[4], 2);                  // two digits
            EXPECT_EQ(numbers[i].arg[7], 114);
        }
    }
}

TEST_F(Inline, TheAirspeedTrendShowsTheFramesAcceleration)
{
    panel({445, 445});
    veh[0].ins_size[1] = 0.5f;
    // The trend is the change of speed over this frame time, so 1 knot in 0.1 seconds is 10 knots
    // per second.
    mnw.prd_FM = 0.1f;
    flt[0].v_ind_kts = 150.0f;
    // Each slot draws two lines, the bar and then the stroke across its tip, so slot k has its bar
    // at 2 k. Argument 5 is the height of the bar's end.
    auto bar = [](const std::vector<drawn_rec>& lines, int k) { return lines.at(2 * k).arg.at(5); };
    auto lines = frame("line");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(bar(lines, 0), 0.0f) << "no trend on the first frame";
    flt[0].v_ind_kts = 151.0f;   // 10 kt/s
    lines = frame("line");
    // The bar is 4 long per knot per second, so 10 gives 40, and half that in the second slot,
    // whose size is 0.5.
    EXPECT_FLOAT_EQ(bar(lines, 0), 40.0f);
    // If the stored speed were renewed slot by slot, the second slot would compare 151 with 151
    // and show no trend.
    EXPECT_FLOAT_EQ(bar(lines, 1), 20.0f) << "the second slot sees the same frame";
    EXPECT_FLOAT_EQ(lines.at(1).arg.at(2), -4.0f);
    EXPECT_FLOAT_EQ(lines.at(1).arg.at(4), 4.0f);
    // more drawing passes in the frame show the same trend
    for (int pass = 0; pass < 3; pass++) {
        drawn_calls.clear();
        APPLICATION_update_panel();
        EXPECT_FLOAT_EQ(DRAWN_of("line").at(0).arg.at(5), 40.0f);
    }
    flt[0].v_ind_kts = 131.0f;   // -200 kt/s: held to the bar's length
    lines = frame("line");
    // Unlimited, -200 knots per second would give -800. The bar stops at 62 before scaling, so the
    // half-size slot shows 31.
    EXPECT_FLOAT_EQ(bar(lines, 0), -62.0f);
    EXPECT_FLOAT_EQ(bar(lines, 1), -31.0f);
}

TEST_F(Inline, StarterButtonsTakeTheKeysCounter)
{
    veh[0].num_engines = 2;
    // Slots 2 and 3 hold the buttons. On a twin the first of them serves engine 0 and the second
    // engine 1, whatever the keys in slots 0 and 1 have taken.
    panel({34, 35, 36, 36});
    for (int i = 0; i < 4; i++) veh[0].ins_x[i] = 100.0f * (float)i;
    mnw.totl_time = 50.0f;
    mnw.prd_FM = 0.05f;
    for (int held : {2, 3}) {
        for (int e = 0; e < 8; e++) set.start_time[e] = 0.0f;
        // The mouse is held 3 to the right of and 2 below the button's own centre. The slots are
        // 100 apart, so it cannot touch the neighbour.
        mnw.mx = 12.0f + 100.0f * (float)held + 3.0f;
        mnw.my = 34.0f - 2.0f;
        mnw.now_dragging = 1;
        PANEL_update_per_frame();
        APPLICATION_update_panel();   // the drawing passes start nothing
        mnw.now_dragging = 0;
        // The start time is set two frame periods ahead of the clock: 50 + 2 * 0.05 = 50.1. The
        // other engine, number 3 - held, must stay at 0.
        EXPECT_FLOAT_EQ(set.start_time[held - 2], 50.1f) << "the button in slot " << held;
        EXPECT_FLOAT_EQ(set.start_time[3 - held], 0.0f);
    }
}

TEST_F(Inline, MuteButtonsSilenceTheirTone)
{
    panel({377, 379});
    veh[0].ins_x[1] = 100.0f;
    for (int slot : {0, 1}) {
        // Both tones are switched on again for each button, so the check shows that a button
        // silences its own tone and leaves the other sounding.
        nav.marker_audio_working = nav.gear_audio_working = 1;
        mnw.mx = 12.0f + 100.0f * (float)slot + 10.0f;   // the box's edge counts
        mnw.my = 34.0f - 10.0f;
        mnw.mouse_clicked = 1;
        PANEL_update_per_frame();
        // The click is taken back by hand, as nothing else in the test ends it and the next frame
        // would see it again.
        mnw.mouse_clicked = 0;
        EXPECT_EQ(nav.marker_audio_working, slot == 0 ? 0 : 1);
        EXPECT_EQ(nav.gear_audio_working, slot == 1 ? 0 : 1);
    }
    nav.marker_audio_working = 1;
    mnw.mx = 12.0f, mnw.my = 34.0f;
    // The mouse is right on the marker button, so it is the open menu alone that keeps the click
    // from the panel. The value -1 stands for no menu and is put back for the tests that follow.
    mnw.menu_up = 2;
    mnw.mouse_clicked = 1;
    PANEL_update_per_frame();
    mnw.mouse_clicked = 0;
    mnw.menu_up = -1;
    EXPECT_EQ(nav.marker_audio_working, 1) << "a menu open";
}
