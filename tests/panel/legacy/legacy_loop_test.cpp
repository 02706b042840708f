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
#include "panel/legacy/legacy_services.h"
#include "panel/legacy/sheet_parts.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/graphics2d/gl_record.h"

namespace {

class Loop : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        veh[0].old_cus_layers = 1;
        veh[0].num_engines = 2;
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
        for (int t : types) veh[0].ins_type[i++] = t;
    }
    // the calls of one acting pass
    static std::vector<call_rec> acting_calls()
    {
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
        for (int i = 0; i < 200; i++) v.ins_type[i] = -1;
        int n = 0;
        for (int t : types) v.ins_type[n] = t, v.ins_x[n] = 300.0f * (float)n, v.ins_y[n] = 200.0f, n++;
        ren.view_bmp_avail[0] = 1;   // the needles alone, no scale
        v.max_ITT_C = 1000;
        for (int e = 0; e < 8; e++) flt[0].ENGN_N1_[e] = 20.0f * (float)(e + 1), flt[0].ENGN_ITT_cel[e] = 200.0f * (float)(e + 1);
        v.RSC_redline_ENGN = v.RSC_redline_PROP = 100.0f / 1.2f * con.rpmtorsc;   // full scale 100 rpm
        for (int e = 0; e < 8; e++) flt[0].POINT_tac_rad[e] = flt[0].ENGN_tacrad[e] = 20.0f * (float)(e + 1) * con.rpmtorsc;
        PAN_drawing_mode();
        GLR_start();
        OLD_ins_loop();
        const std::vector<std::string> calls = GLR_stop();
        pan_acting = 1;
        ren.view_bmp_avail[0] = 0;
        std::vector<int> out(n, -1);
        float c[4][3];   // x, y, s of a quad's corners
        int k = 0;
        float st = 0;
        for (const std::string& call : calls) {
            float a, b;
            if (sscanf(call.c_str(), "st %f %f", &a, &b) == 2) st = a * OLD_SHEET_PIX;
            else if (sscanf(call.c_str(), "v2 %f %f", &a, &b) == 2) {
                c[k][0] = a, c[k][1] = b, c[k][2] = st;
                if (++k < 4) continue;
                k = 0;
                const bool needle = std::fabs(c[0][2] - OLD_needles[53].s1) < 0.1f || std::fabs(c[0][2] - OLD_needles[54].s1) < 0.1f;
                const int slot = (int)std::lround(((c[0][0] + c[2][0]) * 0.5f - mnw.win_x) / 300.0f);
                if (!needle || slot < 0 || slot >= n || out[slot] >= 0) continue;
                const float tx = (c[1][0] + c[2][0]) * 0.5f - (c[0][0] + c[3][0]) * 0.5f;
                const float ty = (c[1][1] + c[2][1]) * 0.5f - (c[0][1] + c[3][1]) * 0.5f;
                const float ang = std::atan2(tx, ty) * 57.29578f;   // -135 .. 135 over the scale
                out[slot] = (int)std::lround((ang + 135.0f) / 270.0f * 5.0f) - 1;
            } else if (call == "end") {
                k = 0;
            }
        }
        return out;
    }
    static std::vector<int> args(const std::vector<call_rec>& calls, const char* fn, int k)
    {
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
    veh[0].ins_type[199] = 74;
    veh[0].ins_type[200] = 109;   // the current panel's upper slots are not the legacy panel's
    veh[0].ins_type[299] = 74;
    mnw.look_up = 20.0f;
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
    EXPECT_FLOAT_EQ(calls[1].win_x, 12.0f);
    EXPECT_FLOAT_EQ(mnw.win_x, 12.0f);
    EXPECT_FLOAT_EQ(mnw.win_y, 34.0f);
    EXPECT_FLOAT_EQ(ins_size, 1.0f);
}

TEST_F(Loop, CountersHandOutEnginesAndLampsInSlotOrder)
{
    struct counter_case {
        int engines;
        std::vector<int> types;
        const char* fn;
        int arg;
        std::vector<int> want;
    };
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
    };
    for (const counter_case& k : cases) {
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
                                {89, false}};
    for (const drawn_case& k : cases) {
        for (int i = 0; i < 200; i++) veh[0].ins_type[i] = -1;
        veh[0].ins_type[0] = k.type;
        PAN_drawing_mode();
        GLR_start();
        OLD_ins_loop();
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
    };
    for (const family_case& k : cases)
        for (int t : k.types) {
            for (int i = 0; i < 200; i++) veh[0].ins_type[i] = -1;
            veh[0].ins_type[0] = t;
            const auto calls = acting_calls();
            ASSERT_EQ(calls.size(), 1u) << t;
            EXPECT_EQ(calls[0].fn, k.fn) << t;
        }
    for (int t : {36, 89, 101, 157, 211, 340, 390, 499}) {
        for (int i = 0; i < 200; i++) veh[0].ins_type[i] = -1;
        veh[0].ins_type[0] = t;
        EXPECT_TRUE(acting_calls().empty()) << t << " belongs to no family yet";
    }
    // the engine gauges draw their needles in the loop's drawing pass
    for (int t : {294, 300, 461, 462, 322, 323})
        EXPECT_EQ(engines_drawn({t}), (std::vector<int>{0})) << t;
    // the VOR and glide-slope pair tells its two receivers apart
    panel({131, 132});
    EXPECT_EQ(args(acting_calls(), "OLD_update_VOR_GS", 0), (std::vector<int>{0, 1}));
}
