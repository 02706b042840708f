// The panel pass over a fixture aircraft: every type code reaches its one row with its
// arguments, the engine and gear counters hand out their numbers in slot order, the
// slot globals and the origin are set and given back, and the two kinds of pass differ
// only in what the instruments may do.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <sstream>

#include "aircraft/ins_path.h"
#include "panel/gauges/dashbool.h"
#include "panel/gauges/flight_ins.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/random.h"
#include "shell/gl_state.h"
#include "tests/graphics2d/alert_test_log.h"
#include "tests/panel/gauges/panel_fixture.h"

// The flight instruments report their calls here, as the stand-ins of the other rows do.
void update_art_horiz() { PAN_standin("update_art_horiz"); }
void update_altitude() { PAN_standin("update_altitude"); }
void update_turn() { PAN_standin("update_turn"); }
void update_needle() { PAN_standin("update_needle"); }
void update_slip() { PAN_standin("update_slip"); }
void update_compass() { PAN_standin("update_compass"); }
void update_DG() { PAN_standin("update_DG"); }
void update_VVI() { PAN_standin("update_VVI"); }
void update_dashbool(int code, int sub) { PAN_standin("update_dashbool", code, sub); }

namespace {

// The dispatch table as the instruments' owners know it: function and codes.
const struct {
    const char* fn;
    const char* codes;
} rows[] = {
    {"update_dashbool", "1-38,140,369,370,377,379,387-389,393-396,398,403,411,413-417,422-433,436,438,439,446,447,"
                        "450,455-457,459,466-473,476,486-488,492,493,530,531,533"},
    {"update_rhe", "39-46,248-250,274,375,478,500-519"},
    {"update_econs", "47-61,458"},
    {"update_flaps", "62-65,453"},
    {"update_trims", "66-73"},
    {"update_rocket", "380-385"},
    {"update_eng_asi", "74-88,196-205,294-314,322,323,440,461-463,527,538-543,573-582,584"},
    {"update_mini_eng", "315-321,324-328,404-410,412,464,465,534-537,585"},
    {"update_otto", "242-247,251-273,275-293,399-402,441-444,494-497"},
    {"update_clock", "340,341"},
    {"update_HM_chrono", "342"},
    {"update_timer", "343-346"},
    {"update_Gmeter", "329,330"},
    {"update_stormscope", "332"},
    {"update_radalt", "334-336"},
    {"update_totenergy", "337,397"},
    {"update_suction", "338"},
    {"update_stall", "339"},
    {"update_baro_pressdig", "141"},
    {"update_AOA", "89,378,437"},
    {"update_dme_dig_disp", "546-549"},
    {"update_fuel", "347-350"},
    {"update_thermo", "351-353"},
    {"update_cabin_press", "418-421,499"},
    {"update_water_quan", "449"},
    {"update_annunciator", "138,355-368,376,386"},
    {"plot_solid_0_10_vert", "134,135,354,485"},
    {"update_art_horiz", "90-93,448,460,477,520-524,532"},
    {"update_altitude", "94-100,137,525,526"},
    {"update_turn", "101"},
    {"update_needle", "102"},
    {"update_slip", "103-105"},
    {"update_compass", "106-108"},
    {"update_DG", "109,479,528"},
    {"update_VVI", "122-130,529"},
    {"update_HSI", "110-121,583"},
    {"update_VOR", "131,132,480-483,544,545"},
    {"update_RMI_ADF", "133,136,139,142-156,550-552"},
    {"update_audiopanel", "211,212"},
    {"update_markers", "213,214"},
    {"update_NAV_COM_ADF", "215-231,235-238,454,474"},
    {"update_XPNDR", "239-241,475"},
    {"update_GPS", "232-234"},
    {"update_FMS", "374,390"},
    {"update_EFIS_element", "166-184,191,435,445,451,452,484,586"},
    {"update_EFIS_map", "185-187,331,333,371-373"},
    {"update_EFIS_mode", "192"},
    {"update_ECAM_display", "193-195"},
    {"update_ECAM_mode", "206-210"},
    {"update_orb_prim", "188"},
    {"update_orb_horz", "189"},
    {"update_orb_vert", "190"},
    {"", "0,157-165,391,392,434,489-491,498,553-572"},   // drawn by the pass, or by nothing here
};

std::map<int, std::string> expected_functions()
{
    std::map<int, std::string> m;
    for (const auto& r : rows) {
        std::stringstream ss(r.codes);
        std::string item;
        while (std::getline(ss, item, ',')) {
            int lo, hi;
            if (sscanf(item.c_str(), "%d-%d", &lo, &hi) != 2) hi = lo = std::stoi(item);
            for (int c = lo; c <= hi; c++) {
                EXPECT_EQ(m.count(c), 0u) << "the test's own table names " << c << " twice";
                m[c] = r.fn;
            }
        }
    }
    return m;
}

class Pass : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        veh[0].num_engines = 2;
        veh[0].engn_type[0] = veh[0].engn_type[1] = 1;
        snprintf(veh[0].tailnum, sizeof veh[0].tailnum, "N123AB");
        mnw.win_x = 12.0f;
        mnw.win_y = 34.0f;
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
    // the panel from slot 0 up
    static void panel(std::initializer_list<int> types)
    {
        int i = 0;
        for (int t : types) veh[0].ins_type[i++] = t;
    }
    static std::vector<std::vector<double>> args_of(const char* fn)
    {
        std::vector<std::vector<double>> out;
        for (const call_rec& c : standin_calls)
            if (c.fn == fn) out.push_back(c.arg);
        return out;
    }
    static std::vector<int> first_args(const char* fn, int k = 0)
    {
        std::vector<int> out;
        for (const auto& a : args_of(fn)) out.push_back((int)a.at(k));
        return out;
    }
};

}  // namespace

TEST_F(Pass, EveryCodeReachesExactlyOneRow)
{
    const std::map<int, std::string> want = expected_functions();
    ASSERT_EQ(want.size(), (size_t)INS_TYPES);
    for (int code = -1; code < INS_TYPES; code++) {
        veh[0].ins_type[3] = code;
        PAN_listen();
        PANEL_update_per_frame();
        APPLICATION_update_panel();
        const std::string fn = code < 0 ? "" : want.at(code);
        if (fn.empty()) {
            EXPECT_TRUE(standin_calls.empty()) << code << " called " << standin_calls[0].fn;
            continue;
        }
        ASSERT_EQ(standin_calls.size(), 2u) << code << ": one call in each pass";
        for (const call_rec& c : standin_calls) {
            EXPECT_EQ(c.fn, fn) << code;
            EXPECT_EQ(c.slot, 3) << code;
            EXPECT_EQ(c.type, code) << code;
        }
    }
}

TEST_F(Pass, RowsPassTheirArguments)
{
    mnw.prd_FM = 0.04f;
    mnw.totl_time = 3600.0f;
    flt[0].Mach = 0.78f;
    nav.baro_setting_HG = 29.92f;
    con.metric_press = 0;
    mnw.now_dragging = 1;
    mnw.delay_dragging = 1;
    snprintf(veh[0].path, sizeof veh[0].path, "%s", "0123456789");
    const struct {
        int code;
        const char* fn;
        std::vector<double> args;
    } cases[] = {
        {1, "update_dashbool", {-1, 0}},
        {375, "update_rhe", {0, 0, 375}},
        {58, "update_econs", {0}},
        {66, "update_trims", {-1, 1}},   // the auto-repeat flag of the acting pass
        {380, "update_rocket", {0, -1, 0.08}},
        {80, "update_eng_asi", {0}},
        {322, "update_eng_asi", {0}},
        {131, "update_VOR", {0}},
        {545, "update_VOR", {1}},
        {480, "update_VOR", {0}},
        {481, "update_VOR", {1}},
        {239, "update_XPNDR", {0}},
        {233, "update_GPS", {0}},
        {138, "update_annunciator", {0}},
        {349, "update_fuel", {0}},
        {134, "plot_solid_0_10_vert", {0, 0, 78, 3, 0, 1, 0}},
        {354, "plot_solid_0_10_vert", {0, 0, 1000.0 * randrat[10] + 10, 4, 0, 1, 0}},
        {485, "plot_solid_0_10_vert", {0, 0, 2992, 4, 0, 1, 0}},
    };
    for (const auto& c : cases) {
        veh[0].ins_type[0] = c.code;
        PAN_listen();
        PANEL_update_per_frame();
        ASSERT_EQ(standin_calls.size(), 1u) << c.code;
        EXPECT_EQ(standin_calls[0].fn, c.fn) << c.code;
        ASSERT_EQ(standin_calls[0].arg.size(), c.args.size()) << c.code;
        for (size_t k = 0; k < c.args.size(); k++)
            EXPECT_NEAR(standin_calls[0].arg[k], c.args[k], 1e-3 * std::fabs(c.args[k]) + 1e-4) << c.code << " argument " << k;
    }
    con.metric_press = 1;
    veh[0].ins_type[0] = 485;
    PAN_listen();
    PANEL_update_per_frame();
    EXPECT_NEAR(standin_calls.at(0).arg.at(2), 29.92 * con.hg_tomil, 0.01) << "millibars";
}

TEST_F(Pass, RadioHeadsGetTheirReceiverAndParts)
{
    const struct {
        int code, dme01, dme_mode;
        std::vector<double> args;   // w, is_nav, is_com, is_adf, is_dme, is_ff
    } cases[] = {
        {215, 0, 2, {0, 1, 0, 0, 0, 0}}, {216, 0, 2, {0, 1, 0, 0, 0, 1}}, {217, 0, 2, {1, 1, 0, 0, 0, 0}},
        {218, 0, 2, {1, 1, 0, 0, 0, 1}}, {219, 0, 2, {0, 0, 1, 0, 0, 0}}, {220, 0, 2, {0, 0, 1, 0, 0, 1}},
        {221, 0, 2, {1, 0, 1, 0, 0, 0}}, {222, 0, 2, {1, 0, 1, 0, 0, 1}}, {223, 0, 2, {0, 1, 1, 0, 0, 0}},
        {224, 0, 2, {0, 1, 1, 0, 0, 1}}, {225, 0, 2, {1, 1, 1, 0, 0, 0}}, {226, 0, 2, {1, 1, 1, 0, 0, 1}},
        {227, 0, 2, {2, 0, 0, 1, 0, 0}}, {228, 0, 2, {2, 0, 0, 1, 0, 1}}, {229, 0, 2, {3, 0, 0, 1, 0, 0}},
        {230, 0, 2, {3, 0, 0, 1, 0, 1}}, {231, 0, 2, {0, 1, 1, 1, 0, 1}}, {474, 0, 2, {0, 1, 1, 1, 0, 1}},
        {235, 1, 2, {5, 0, 0, 0, 1, 0}}, {236, 1, 2, {5, 0, 0, 0, 1, 1}},
        {237, 1, 2, {1, 0, 0, 0, 1, 0}}, {238, 1, 2, {1, 0, 0, 0, 1, 1}},
        {237, 7, 2, {0, 0, 0, 0, 1, 0}}, {238, -3, 2, {0, 0, 0, 0, 1, 1}},   // a DME_01 off its range
        {454, 1, 2, {1, 0, 0, 0, 1, 0}}, {454, 1, 1, {5, 0, 0, 0, 1, 0}}, {454, 7, 0, {0, 0, 0, 0, 1, 0}},
    };
    for (const auto& c : cases) {
        veh[0].ins_type[0] = c.code;
        nav.DME_01 = c.dme01;
        nav.DME_mode = c.dme_mode;
        PAN_listen();
        PANEL_update_per_frame();
        ASSERT_EQ(standin_calls.size(), 1u) << c.code;
        std::vector<double> got = standin_calls[0].arg;
        EXPECT_EQ(got, c.args) << c.code << " with DME_01 " << c.dme01 << ", DME_mode " << c.dme_mode;
    }
}

TEST_F(Pass, EngineCountersHandOutEnginesInSlotOrder)
{
    struct counting {
        const char* what;
        std::vector<int> engine_types;
        std::vector<int> panel;
        const char* fn;
        int arg;
        std::vector<int> want;
    };
    const counting cases[] = {
        {"three throttles on a twin", {1, 1}, {47, 48, 47}, "update_econs", 0, {0, 1, 0}},
        {"an EPR gauge on pistons", {1, 0}, {201}, "update_eng_asi", 0, {0}},
        {"three N1 styles on a twin", {4, 4}, {198, 295, 309}, "update_eng_asi", 0, {0, 1, 0}},
        {"N1 numbers share their own counter", {4, 4}, {316, 405, 316}, "update_mini_eng", 0, {0, 1, 0}},
        {"propeller speed skips a jet", {4, 1}, {294, 294}, "update_eng_asi", 0, {1, 1}},
        {"EPR finds the jet", {1, 5}, {201, 297}, "update_eng_asi", 0, {1, 1}},
        {"one counter for three starters", {1, 1}, {34, 35, 36}, "update_dashbool", 1, {0, 1, 0}},
        {"seven gear lights", {1}, {22, 23, 487, 530, 531, 22, 23}, "update_dashbool", 1, {67, 68, 69, 70, 71, 72, 67}},
        {"lamps by engine", {1, 1}, {360, 360, 361, 360}, "update_annunciator", 0, {0, 1, 0, 0}},
        {"no engines", {}, {47, 48, 198, 295, 413}, "", 0, {}},
        {"eight engines", {1, 1, 1, 1, 1, 1, 1, 1}, {47, 47, 47, 47, 47, 47, 47, 47, 47}, "update_econs", 0,
         {0, 1, 2, 3, 4, 5, 6, 7, 0}},
    };
    for (const counting& c : cases) {
        for (int& t : veh[0].ins_type) t = -1;
        veh[0].num_engines = (int)c.engine_types.size();
        for (size_t e = 0; e < c.engine_types.size(); e++) veh[0].engn_type[e] = c.engine_types[e];
        for (size_t i = 0; i < c.panel.size(); i++) veh[0].ins_type[i * 2 + 1] = c.panel[i];
        for (int pass = 0; pass < 2; pass++) {   // the counters restart every pass
            PAN_listen();
            if (pass == 0) PANEL_update_per_frame();
            else APPLICATION_update_panel();
            if (*c.fn) {
                EXPECT_EQ(first_args(c.fn, c.arg), c.want) << c.what;
            } else {
                for (const call_rec& r : standin_calls)
                    for (double a : r.arg) EXPECT_GE(a, -1) << c.what << ": " << r.fn;
                EXPECT_EQ(first_args("update_econs"), (std::vector<int>{0, 0})) << c.what;
                EXPECT_EQ(first_args("update_eng_asi"), (std::vector<int>{0, 0})) << c.what;
                EXPECT_EQ(first_args("update_dashbool", 1), (std::vector<int>{0})) << c.what;
            }
        }
    }
}

TEST_F(Pass, SlotsGetTheirGlobalsAndTheOriginComesBack)
{
    mnw.look_up = 20.0f;
    veh_struct& v = veh[0];
    v.ins_type[4] = 106;
    v.ins_x[4] = 100.0f;
    v.ins_y[4] = 200.0f;
    v.ins_size[4] = 1.5f;
    v.ins_type[250] = 242;
    v.ins_x[250] = 5.0f;
    v.ins_y[250] = 6.0f;
    v.ins_size[250] = 0.5f;
    PAN_listen();
    PANEL_update_per_frame();
    ASSERT_EQ(standin_calls.size(), 2u);
    EXPECT_EQ(standin_calls[0].fn, "update_compass");
    EXPECT_FLOAT_EQ(standin_calls[0].win_x, 112.0f);
    EXPECT_FLOAT_EQ(standin_calls[0].win_y, 214.0f);   // 34 + 200 - the scroll
    EXPECT_FLOAT_EQ(standin_calls[0].size, 1.5f);
    EXPECT_EQ(standin_calls[1].slot, 250);
    EXPECT_FLOAT_EQ(standin_calls[1].win_x, 17.0f);
    EXPECT_FLOAT_EQ(mnw.win_x, 12.0f);
    EXPECT_FLOAT_EQ(mnw.win_y, 34.0f);
    EXPECT_FLOAT_EQ(ins_size, 1.0f);
    EXPECT_EQ(ins_index, 250) << "the last slot called";
    EXPECT_EQ(ins_type, 242);
}

TEST_F(Pass, AnEmptyPanelDrawsNothingAndRestoresTheOrigin)
{
    ins_size = 3.0f;
    PAN_listen();
    GLR_start();
    PANEL_update_per_frame();
    APPLICATION_update_panel();
    EXPECT_TRUE(GLR_stop().empty());
    EXPECT_TRUE(standin_calls.empty());
    EXPECT_FLOAT_EQ(mnw.win_x, 12.0f);
    EXPECT_FLOAT_EQ(mnw.win_y, 34.0f);
    EXPECT_FLOAT_EQ(ins_size, 1.0f);
}

TEST_F(Pass, LegacyArtworkRunsOnlyTheLegacyLoop)
{
    panel({109, 340, 47});
    veh[0].old_cus_layers = 1;
    ins_size = 2.0f;
    PAN_listen();
    PANEL_update_per_frame();
    APPLICATION_update_panel();
    // the acting pass and the drawing pass each hear the legacy families, none of the
    // current panel's rows (340 has no legacy family)
    ASSERT_EQ(standin_calls.size(), 4u);
    for (int pass = 0; pass < 2; pass++) {
        EXPECT_EQ(standin_calls[2 * pass].fn, "OLD_update_DG_HSI");
        EXPECT_EQ(standin_calls[2 * pass].slot, 0);
        EXPECT_EQ(standin_calls[2 * pass + 1].fn, "OLD_update_econs");
        EXPECT_EQ(standin_calls[2 * pass + 1].slot, 2);
    }
    EXPECT_EQ(standin_calls[0].acting, 1);
    EXPECT_EQ(standin_calls[2].acting, 0);
    EXPECT_FLOAT_EQ(mnw.win_x, 12.0f);
    EXPECT_FLOAT_EQ(mnw.win_y, 34.0f);
    EXPECT_FLOAT_EQ(ins_size, 1.0f);
}

TEST_F(Pass, TheActingPassActsAndTheDrawingPassOnlyDraws)
{
    panel({1});
    mnw.prd_FM = 0.025f;
    mnw.mouse_clicked = 1;
    mnw.delay_dragging = 1;
    PAN_listen();
    PANEL_update_per_frame();
    APPLICATION_update_panel();
    ASSERT_EQ(standin_calls.size(), 2u);
    const call_rec& act = standin_calls[0];
    const call_rec& draw = standin_calls[1];
    EXPECT_EQ(act.acting, 1);
    EXPECT_FLOAT_EQ(act.dt, 0.025f);
    EXPECT_EQ(act.clicked, 1);
    EXPECT_EQ(act.repeating, 1);
    EXPECT_EQ(draw.acting, 0);
    EXPECT_FLOAT_EQ(draw.dt, 0.0f);
    EXPECT_EQ(draw.clicked, 0) << "no click inside a drawing pass";
    EXPECT_EQ(draw.repeating, 0);
    EXPECT_EQ(draw.mouse, 1);
    EXPECT_EQ(mnw.mouse_clicked, 1) << "and given back after it";
    EXPECT_EQ(mnw.delay_dragging, 1);
    EXPECT_EQ(pan_acting, 1) << "outside the passes, calls act and draw nothing";
    EXPECT_FLOAT_EQ(pan_dt, 0.025f);
    EXPECT_EQ(pan_mouse, 0);
}

TEST_F(Pass, TheMouseReachesTheActingPassOnlyOverThePanel)
{
    panel({1});
    const struct {
        int view, weapon, screen, mouse;
    } cases[] = {{1500, -1, 0, 1}, {1520, -1, 0, 1}, {1501, -1, 0, 0}, {1525, -1, 0, 0}, {1500, 3, 0, 0}, {1500, -1, 7, 0}};
    for (const auto& c : cases) {
        ren.view_type_act = c.view;
        ren.wpn_to_track = c.weapon;
        mnw.top_win = c.screen;
        PAN_listen();
        PANEL_update_per_frame();
        ASSERT_EQ(standin_calls.size(), 1u);
        EXPECT_EQ(standin_calls[0].mouse, c.mouse) << c.view << " " << c.weapon << " " << c.screen;
        EXPECT_EQ(pan_mouse, 0) << "no mouse after the pass";
    }
    mnw.top_win = 0;
    ren.view_type_act = 1500;
    ren.wpn_to_track = -1;
}

TEST_F(Pass, TheTailNumberIsLetteredFromItsFortyBytesAtMost)
{
    panel({0});
    PAN_tex_size(PAN_layer_tex(4, 0), 424, 24, 512, 32);
    GLR_start();
    PANEL_update_per_frame();
    EXPECT_TRUE(GLR_stop().empty()) << "the acting pass letters nothing";
    GLR_start();
    APPLICATION_update_panel();
    std::vector<quad_struct> q = PAN_quads(GLR_stop());
    ASSERT_EQ(q.size(), 6u);
    EXPECT_FLOAT_EQ(q[0].x1, 12.0f - 18.0f);
    EXPECT_FLOAT_EQ(q[0].y1, 34.0f - 7.0f);

    memset(veh[0].tailnum, 'W', sizeof veh[0].tailnum);   // no terminator
    GLR_start();
    APPLICATION_update_panel();
    q = PAN_quads(GLR_stop());
    EXPECT_EQ(q.size(), sizeof veh[0].tailnum);
}

TEST(PanelPassDeath, ACodeNoRowNamesIsFatal)
{
    for (int code : {-2, 587, 1199}) {
        EXPECT_EXIT({
            AppFolder folder;
            xer.open("Error.out");
            TIN_dump_error_log_at_exit();
            for (int& t : veh[0].ins_type) t = -1;
            veh[0].old_cus_layers = 0;
            veh[0].ins_type[9] = code;
            PANEL_update_per_frame();
        }, ::testing::ExitedWithCode(1), "Bad instrument type!\n\n\n\n") << code;
    }
}
