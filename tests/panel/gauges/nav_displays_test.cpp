// The HSIs, VOR heads and ADF/RMI indicators drawn under Xvfb: each quad read back as
// the layer, cell, centre and turn it was drawn with, and each readout as its text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "panel/gauges/hsi.h"
#include "panel/gauges/ins_specs.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/gauges/vor_rmi.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/in_line.h"
#include "tests/panel/gauges/panel_fixture.h"

namespace {

constexpr float WX = 500.0f, WY = 400.0f;

struct elem_struct {
    int layer, cell, cells;
    float x, y, ang;   // instrument pixels from the slot origin; clockwise degrees
    bool rotated;
};
struct scene_struct {
    std::vector<elem_struct> elems;      // layers 1-3 and strip cells of any layer
    std::vector<std::string> readouts;   // layer-4 readouts, left to right
    int cutouts = 0;                     // label quads
};

// Texture sizes equal to their allocation, so strip coordinates are plain fractions.
void sizes()
{
    for (int l = 1; l <= 4; l++) PAN_tex_size(PAN_layer_tex(l, 0), 512, 256, 512, 256);
}

char cell_char(int c)
{
    if (c >= 0 && c <= 9) return (char)('0' + c);
    if (c == NUM_period) return '.';
    if (c == NUM_dash) return '-';
    return ' ';
}

scene_struct decode(const std::vector<std::string>& calls)
{
    scene_struct sc;
    int tex = 0, nv = 0;
    float tx = 0, ty = 0, rot = 0, s = 0, t = 0;
    bool pushed = false, turned = false;
    float v[4][4];
    std::string text;
    for (const std::string& c : calls) {
        unsigned u;
        float a, b, d, e;
        if (sscanf(c.c_str(), "bind %u", &u) == 1) tex = (int)u;
        else if (c == "push") pushed = true, turned = false, tx = ty = rot = 0;
        else if (c == "pop") pushed = false;
        else if (sscanf(c.c_str(), "translate %f %f %f", &a, &b, &d) == 3) tx = a, ty = b, turned = true;
        else if (sscanf(c.c_str(), "rotate %f %f %f %f", &a, &b, &d, &e) == 4) rot = a;
        else if (sscanf(c.c_str(), "st %f %f", &a, &b) == 2) s = a, t = b;
        else if (sscanf(c.c_str(), "v2 %f %f", &a, &b) == 2) {
            v[nv][0] = s, v[nv][1] = t, v[nv][2] = a, v[nv][3] = b;
            if (++nv < 4) continue;
            nv = 0;
            const int layer = (tex - 7942) / 300 + 1;
            const float s1 = v[0][0], s2 = v[2][0];
            const float cx = (v[0][2] + v[2][2]) / 2 + tx - WX, cy = (v[0][3] + v[2][3]) / 2 + ty - WY;
            const bool part = v[1][1] < 0.999f;   // a digit row or a label, not a whole strip
            if (layer == 4 && !pushed && part) {
                text += cell_char((int)lroundf(s1 * 16.0f));
            } else if (!part) {
                const int cells = (int)lroundf(1.0f / (s2 - s1));
                sc.elems.push_back({layer, (int)lroundf(s1 * (float)cells), cells, cx, cy, -rot, turned});
            } else {
                sc.cutouts++;
            }
        } else if (c == "end" && !text.empty()) {
            sc.readouts.push_back(text);
            text.clear();
        }
    }
    return sc;
}

class Nav : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        sizes();
        ins_index = 0;
        ins_size = 1.0f;
        mnw.win_x = WX;
        mnw.win_y = WY;
        nav = nav_struct{};
        set.avionics = 1;
        set.battery = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        flt[0].fail_stat[44] = 0;
        flt[0].psi_ind_mag[1] = 0.0f;
        flt[0].psi = 0.0f;
        flt[0].h_path = 0.0f;
        flt[0].V_msc = flt[0].AV_msc = 0.0f;
        env.mag_var = 0.0f;
        for (int t : {119, 120, 121, 583, 482, 483, 544, 545}) cus_dat_1[t] = cus_dat_2[t] = cus_dat_3[t] = cus_dat_4[t] = 0;
    }
    void TearDown() override
    {
        ins_size = 1.0f;
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
    // one drawing of the instrument of type in slot 0
    static scene_struct draw(int type, void (*fn)())
    {
        ins_type = type;
        PAN_drawing_mode();
        PAN_listen();
        GLR_start();
        fn();
        scene_struct sc = decode(GLR_stop());
        pan_acting = 1;
        return sc;
    }
    static scene_struct hsi(int type) { return draw(type, update_HSI); }
    static const elem_struct* find(const scene_struct& sc, int layer, int cell)
    {
        for (const elem_struct& e : sc.elems)
            if (e.layer == layer && e.cell == cell) return &e;
        return nullptr;
    }
    static int count(const scene_struct& sc, int layer, int cell)
    {
        int n = 0;
        for (const elem_struct& e : sc.elems) n += e.layer == layer && e.cell == cell;
        return n;
    }
    static std::vector<std::vector<double>> rhe_calls()
    {
        std::vector<std::vector<double>> out;
        for (const call_rec& c : standin_calls)
            if (c.fn == "update_rhe") out.push_back(c.arg);
        return out;
    }
};

void expect_at(const elem_struct* e, float x, float y, float ang, int line)
{
    SCOPED_TRACE(line);
    ASSERT_NE(e, nullptr);
    const float tol = e->rotated ? 0.05f : 0.6f;   // snapped quads: whole pixels, odd widths
    EXPECT_NEAR(e->x, x, tol);
    EXPECT_NEAR(e->y, y, tol);
    EXPECT_NEAR(fltwrap(e->ang - ang, -180.0f, 180.0f), 0.0f, 0.05f);
}
#define EXPECT_AT(e, x, y, a) expect_at((e), (x), (y), (a), __LINE__)

}  // namespace

TEST_F(Nav, HsiDeviationBarMovesAcrossTheCourseLine)
{
    nav.type[0] = 3;
    nav.ntf[0] = 1;
    nav.OBS_mag[0] = 90.0f;
    flt[0].psi_ind_mag[1] = 30.0f;
    nav.hdef_dot[0] = 1.0f;
    nav.hdg_hold_mag = 100.0f;
    // theta 60: ten pixels a dot across a course 60 degrees right of the lubber line
    scene_struct sc = hsi(110);
    EXPECT_AT(find(sc, 1, 0), 0, 0, -30);
    EXPECT_AT(find(sc, 2, 2), 10 * cosf(60 * con.degtorad), -10 * sinf(60 * con.degtorad), 60);
    EXPECT_AT(find(sc, 2, 3), 0, 0, 60);
    EXPECT_EQ(find(sc, 2, 4), nullptr) << "no FROM";
    EXPECT_AT(find(sc, 2, 5), 0, 0, 70);
    ASSERT_NE(find(sc, 2, 0), nullptr);
    EXPECT_EQ(find(sc, 2, 0)->cells, 5) << "the double-width course pointer";

    // glass: 15 pixels a dot, and no bar without a station
    sc = hsi(119);
    EXPECT_AT(find(sc, 2, 1), 15 * cosf(60 * con.degtorad), -15 * sinf(60 * con.degtorad), 60);
    nav.type[0] = 0;
    sc = hsi(119);
    EXPECT_EQ(find(sc, 2, 1), nullptr);
    EXPECT_EQ(find(sc, 2, 3), nullptr) << "no TO flag without a station";
    sc = hsi(110);
    EXPECT_NE(find(sc, 2, 3), nullptr) << "the electromechanical HSI shows what ntf asks";
}

TEST_F(Nav, HsiWithoutPowerCentresOrVanishes)
{
    nav.type[0] = 3;
    nav.hdef_dot[0] = 2.0f;
    nav.has_dme[0] = 1;
    nav.dme_dist_nm[0] = 12.0f;
    set.avionics = 0;
    EXPECT_TRUE(hsi(119).elems.empty());
    EXPECT_TRUE(hsi(583).elems.empty());
    scene_struct sc = hsi(111);
    EXPECT_AT(find(sc, 2, 2), 0, 0, 0);
    EXPECT_TRUE(sc.readouts.empty());
    set.avionics = 1;
    sc = hsi(111);
    EXPECT_AT(find(sc, 2, 2), 20, 0, 0);
    EXPECT_EQ(sc.readouts.size(), 2u);
}

TEST_F(Nav, HsiGlideSlopePointersAndFlags)
{
    nav.vdef_dot[0] = 1.5f;
    nav.type[0] = 4;
    scene_struct sc = hsi(110);
    ASSERT_EQ(count(sc, 2, 8), 2);
    EXPECT_EQ(count(sc, 2, 9), 0);
    EXPECT_NEAR(std::fabs(sc.elems[0].x), 0, 0.01);   // the card
    for (const elem_struct& e : sc.elems)
        if (e.layer == 2 && e.cell == 8) {
            EXPECT_NEAR(std::fabs(e.x), 64, 0.05);
            EXPECT_NEAR(e.y, -15, 0.05);
            EXPECT_NEAR(std::fabs(fltwrap(e.ang, -180, 180)), e.x > 0 ? 180 : 0, 0.05);
        }
    nav.type[0] = 3;
    sc = hsi(110);
    EXPECT_EQ(count(sc, 2, 8), 0);
    ASSERT_EQ(count(sc, 2, 9), 2);
    for (const elem_struct& e : sc.elems)
        if (e.layer == 2 && e.cell == 9) {
            EXPECT_NEAR(std::fabs(e.x), 62, 0.05);
        }
    // the BC art has the left side only; 120 shows its flag with the pointer
    EXPECT_EQ(count(hsi(111), 2, 9), 1);
    nav.type[0] = 4;
    sc = hsi(120);   // full rose: base 12
    EXPECT_AT(find(sc, 2, 21), 64, -15, 180);
    EXPECT_AT(find(sc, 2, 22), 60, 0, 0);
}

TEST_F(Nav, HsiKnobsAndSources)
{
    const struct {
        int type, hsisel;
        float xk, yk;
        int code;
    } cases[] = {
        {117, 0, 55, -57, 42}, {116, 0, -55, -59, 42}, {118, 1, -55, -67, 43},
        {116, 2, -55, -59, 43},   // on the GPS the knob turns NAV 2's course
        {113, 0, -55, -59, 43},   // NAV 2 whatever the selector
        {117, 3, 55, -57, 42},    // a selector off its range counts as NAV 1
    };
    for (const auto& c : cases) {
        nav.HSIsel = c.hsisel;
        hsi(c.type);
        const auto k = rhe_calls();
        ASSERT_EQ(k.size(), 2u) << c.type;
        EXPECT_EQ(k[0], (std::vector<double>{c.xk, c.yk, (double)c.code})) << c.type;
        EXPECT_EQ(k[1], (std::vector<double>{-c.xk, c.yk, 478})) << c.type;
    }
    nav.HSIsel = 2;
    nav.OBS_mag[4] = 45.0f;
    nav.hdef_dot[4] = 1.0f;
    scene_struct sc = hsi(116);
    EXPECT_AT(find(sc, 2, 0), 0, 0, 45);
    EXPECT_EQ(find(sc, 2, 6), nullptr);
    EXPECT_EQ(find(sc, 2, 7), nullptr);
    nav.HSIsel = 1;
    sc = hsi(118);
    EXPECT_AT(find(sc, 2, 7), -60, 53, 0);
    EXPECT_FALSE(find(sc, 2, 7)->rotated);
    EXPECT_EQ(HSI_source(112), 0);
    EXPECT_EQ(HSI_source(115), 1);
    EXPECT_EQ(HSI_source(131), -1);
    nav.HSIsel = -1;
    EXPECT_EQ(HSI_source(121), 0);
}

TEST_F(Nav, HsiRoseCentreAndArcMode)
{
    cus_dat_1[119] = 3, cus_dat_2[119] = 4, cus_dat_3[119] = -5, cus_dat_4[119] = -30;
    set.HSI_is_arc = 1;
    scene_struct sc = hsi(119);
    EXPECT_AT(find(sc, 1, 0), -5, -30, 0);
    set.HSI_is_arc = 0;
    sc = hsi(119);
    EXPECT_AT(find(sc, 1, 0), 3, 4, 0);
    // the two-mode types switch card and cover variant and cell base; the wind arrow stays 7
    sc = hsi(121);
    EXPECT_EQ(find(sc, 1, 1)->cells, 2);
    EXPECT_NE(find(sc, 3, 1), nullptr);
    EXPECT_NE(find(sc, 2, 12), nullptr) << "course pointer of the rose";
    EXPECT_NE(find(sc, 2, 7), nullptr);
    set.HSI_is_arc = 1;
    sc = hsi(121);
    EXPECT_NE(find(sc, 1, 0), nullptr);
    EXPECT_NE(find(sc, 2, 0), nullptr);
    EXPECT_NE(find(sc, 2, 7), nullptr);
    set.HSI_is_arc = 0;
}

TEST_F(Nav, HsiReadouts)
{
    nav.type[0] = 3;
    nav.has_dme[0] = 1;
    nav.dme_dist_nm[0] = 123.4f;
    const struct {
        int type;
        float course;
        std::vector<std::string> want;
    } cases[] = {
        {111, 360.0f, {"99.0", "360"}},
        {112, -10.0f, {"99.0", "350"}},
        {119, 5.0f, {"  5", " 8", "123.4", " 90", "271"}},   // course, wind, DME, speed, bug
        {120, 5.0f, {" 8", "99.9", "  1"}},                  // wind, DME, track
    };
    atm.wind_spd_msc = 8.2f / con.msctokts;
    nav.dme_sped[0] = 90.0f;
    nav.hdg_hold_mag = 271.0f;
    flt[0].h_path = 1.0f;
    flt[0].V_msc = 2.0f;
    for (const auto& c : cases) {
        nav.OBS_mag[0] = c.course;
        EXPECT_EQ(hsi(c.type).readouts, c.want) << c.type;
    }
    // 583 on the GPS shows the ground speed
    nav.HSIsel = 2;
    nav.has_dme[4] = 1;
    nav.dme_dist_nm[4] = 5.0f;
    flt[0].V_msc = 60.0f;
    atm.wind_spd_msc = 0.0f;
    nav.OBS_mag[4] = 10.0f;
    flt[0].psi_ind_mag[1] = 20.0f;
    nav.hdg_hold_mag = 30.0f;
    char gs[8];
    snprintf(gs, sizeof gs, "%3d", (int)(60.0f * con.msctokts));
    scene_struct sc = hsi(583);
    EXPECT_EQ(sc.readouts, (std::vector<std::string>{" 20", " 5.0", gs, " 10", " 30"}));
    nav.HSIsel = 0;
}

TEST_F(Nav, HsiBearingPointersOnBothAdfs)
{
    nav.EFIS_1_sel = nav.EFIS_2_sel = 0;
    nav.type[2] = nav.type[3] = 2;
    nav.rel_bearing[2] = -40.0f;
    nav.rel_bearing[3] = 75.0f;
    nav.dme_dist_nm[2] = 3.0f;
    nav.dme_dist_nm[3] = 4.0f;
    flt[0].psi_ind_mag[1] = 350.0f;
    nav.OBS_mag[0] = 12.0f;
    nav.hdg_hold_mag = 8.0f;
    atm.wind_spd_msc = 3.2f / con.msctokts;
    scene_struct sc = hsi(583);
    EXPECT_AT(find(sc, 2, 5), 0, 0, -40);
    EXPECT_AT(find(sc, 2, 6), 0, 0, 75);
    // heading, course, bug, then each pointer's distance and bearing (350 + 75 wraps to 65)
    EXPECT_EQ(sc.readouts, (std::vector<std::string>{"350", " 12", "  8", " 3.0", "310", " 4.0", " 65"}));
    EXPECT_EQ(sc.cutouts, 2) << "the NDB labels of both pointers; NAV 1 receives nothing";
    sc = hsi(121);
    EXPECT_EQ(sc.readouts, (std::vector<std::string>{" 3", "350", " 3.0", " 4.0"}));
    // a selector off its range is off; a pointer with no station follows nothing
    nav.EFIS_1_sel = -4;
    nav.type[3] = 0;
    sc = hsi(583);
    EXPECT_EQ(find(sc, 2, 5), nullptr);
    EXPECT_EQ(find(sc, 2, 6), nullptr);
    EXPECT_EQ(sc.readouts.size(), 3u);
}

TEST_F(Nav, TrackBlendsTheShorterWayBelowOneMetrePerSecond)
{
    const struct {
        float psi, trk, v, want;
    } cases[] = {
        {359, 1, 0.5f, 360}, {1, 359, 0.5f, 0}, {10, 50, 0.25f, 20}, {10, 50, 0, 10}, {10, 50, 3, 50}, {90, 270, 1, 270},
    };
    for (const auto& c : cases) EXPECT_NEAR(HSI_track(c.psi, c.trk, c.v), c.want, 1e-3) << c.psi << " " << c.trk;
    // on the arc HSI's track readout
    flt[0].psi_ind_mag[1] = 359.0f;
    flt[0].h_path = 1.0f;
    flt[0].V_msc = 0.5f;
    EXPECT_EQ(hsi(120).readouts.back(), "360");
}

TEST_F(Nav, VorHeadsBarsNeedlesFlagsAndKnobs)
{
    nav.hdef_dot[1] = 1.0f;
    nav.vdef_dot[1] = -0.5f;
    nav.OBS_mag[1] = 200.0f;
    nav.ntf[1] = 2;
    nav.type[1] = 3;
    ins_type = 132;
    scene_struct sc = draw(132, [] { update_VOR(1); });
    EXPECT_AT(find(sc, 2, 3), 20, 0, 0);
    EXPECT_AT(find(sc, 2, 4), -20, 1, 0);
    EXPECT_AT(find(sc, 2, 0), 12, 0, 0);
    EXPECT_AT(find(sc, 2, 1), 0, 6, 90);
    EXPECT_AT(find(sc, 1, 0), 0, 0, -200);
    EXPECT_EQ(rhe_calls(), (std::vector<std::vector<double>>{{-47, -55, 43}}));

    cus_dat_1[544] = 2, cus_dat_2[544] = 30;
    nav.ntf[1] = 0;
    sc = draw(544, [] { update_VOR(1); });
    EXPECT_AT(find(sc, 2, 5), 17, 0, 0);
    EXPECT_AT(find(sc, 2, 4), 20, 0, 0);
    EXPECT_AT(find(sc, 2, 1), 2, 30, -15);
    EXPECT_EQ(find(sc, 2, 0), nullptr) << "no glide-slope needle";
    EXPECT_EQ(rhe_calls(), (std::vector<std::vector<double>>{{-47, -55, 42}})) << "544's knob is NAV 1's course";

    cus_dat_3[482] = -10, cus_dat_4[482] = 5;
    nav.type[0] = 4;
    nav.vdef_dot[0] = 2.0f;
    sc = draw(482, [] { update_VOR(0); });
    EXPECT_AT(find(sc, 2, 0), -10, 5, -60);
    EXPECT_EQ(find(sc, 2, 4), nullptr);
    EXPECT_EQ(rhe_calls(), (std::vector<std::vector<double>>{{-47, -55, 42}}));

    nav.OBS_mag[0] = 77.0f;
    sc = draw(480, [] { update_VOR(0); });
    EXPECT_AT(find(sc, 1, 0), 0, 0, -77);
    EXPECT_TRUE(rhe_calls().empty()) << "480 has no knob";
}

TEST_F(Nav, NeedleStepsTheShorterWayWithinItsRate)
{
    const struct {
        float v, b, dt, want;
    } cases[] = {
        {170, -170, 0.02f, 170.4f}, {0, 90, 1, 45}, {0, -90, 1, 315}, {10, 20, 0.5f, 15}, {350, 10, 0.5f, 360},
        {5, -5, 1, 355},
    };
    for (const auto& c : cases) EXPECT_NEAR(RMI_needle_step(c.v, c.b, c.dt), c.want, 1e-3) << c.v << " " << c.b;
}

// The frame rule: each needle steps once per acting pass however many indicators show it.
TEST_F(Nav, TwoAdfIndicatorsCloseAsFastAsOne)
{
    for (float& v : vis_def) v = 0;
    nav.rel_bearing[2] = 20.0f;
    mnw.prd_FM = 0.1f;
    veh[0].ins_type[0] = 142;
    PANEL_update_per_frame();
    const float one = vis_def[2];
    EXPECT_NEAR(one, 2.0f, 1e-4);
    veh[0].ins_type[1] = 148;
    veh[0].ins_type[2] = 133;
    PANEL_update_per_frame();
    EXPECT_NEAR(vis_def[2], 2.0f + 0.1f * 18.0f, 1e-4);
    APPLICATION_update_panel();
    APPLICATION_update_panel();
    EXPECT_NEAR(vis_def[2], 2.0f + 0.1f * 18.0f, 1e-4) << "drawing passes step nothing";
    veh[0].ins_type[0] = veh[0].ins_type[1] = veh[0].ins_type[2] = -1;
}

TEST_F(Nav, RmiParkingSlavingAndSelectedNeedles)
{
    for (float& v : vis_def) v = 0;
    mnw.prd_FM = 1.0f;
    veh[0].num_engines = 1;
    set.inverter[0] = 1;
    flt[0].fail_stat[122] = 0;
    flt[0].psi_ind_mag[1] = 123.0f;
    // 154 with its left needle on ADF 1 receiving nothing: it turns to the parked +90
    nav.RMI_L_adf = 1;
    nav.rel_bearing[2] = 90.0f;
    nav.type[1] = 4;   // NAV 2 on a localizer: its needle holds
    vis_def[1] = 33.0f;
    veh[0].ins_type[0] = 154;
    PANEL_update_per_frame();
    EXPECT_NEAR(vis_def[2], 45.0f, 1e-4);
    EXPECT_NEAR(vis_def[1], 33.0f, 1e-4);
    EXPECT_NEAR(nav.rel_bearing[0], -90.0f, 1e-4) << "NAV 1 receives nothing: parked";
    EXPECT_NEAR(nav.card_psi_mag[0], 123.0f, 1e-4);
    scene_struct sc = draw(154, update_RMI_ADF);
    EXPECT_AT(find(sc, 1, 0), 0, 0, -123);
    EXPECT_EQ(find(sc, 4, 1)->x, -55.0f) << "left button shows ADF";
    EXPECT_NE(find(sc, 4, 2), nullptr) << "right button shows VOR";

    // no engines: the first engine's inverter, switched off, leaves the card; switched on
    // it slaves it, as the battery bus counts that engine's battery
    veh[0].num_engines = 0;
    set.inverter[0] = 0;
    flt[0].psi_ind_mag[1] = 200.0f;
    PANEL_update_per_frame();
    EXPECT_NEAR(nav.card_psi_mag[0], 123.0f, 1e-4) << "inverter off";
    set.inverter[0] = 1;
    flt[0].psi_ind_mag[1] = 150.0f;
    PANEL_update_per_frame();
    EXPECT_NEAR(nav.card_psi_mag[0], 150.0f, 1e-4) << "no engines";
    flt[0].psi_ind_mag[1] = 123.0f;
    PANEL_update_per_frame();
    veh[0].num_engines = 1;
    flt[0].psi_ind_mag[1] = 200.0f;
    flt[0].fail_stat[122] = 6;
    PANEL_update_per_frame();
    EXPECT_NEAR(nav.card_psi_mag[0], 123.0f, 1e-4) << "failed inverter";
    flt[0].fail_stat[122] = 0;
    veh[0].ins_type[0] = -1;

    // the selectable RMI's one needle: off-range selectors count as VOR 1
    vis_def[0] = 10, vis_def[1] = 20, vis_def[4] = 40;
    const struct {
        int sel, cell;
        float ang;
    } cases[] = {{0, 0, 10}, {1, 1, 20}, {2, 0, 40}, {7, 0, 10}, {-1, 0, 10}};
    for (const auto& c : cases) {
        nav.RMIsel = c.sel;
        sc = draw(551, update_RMI_ADF);
        int needles = 0;
        for (const elem_struct& e : sc.elems) needles += e.layer == 2;
        EXPECT_EQ(needles, 1) << c.sel;
        EXPECT_AT(find(sc, 2, c.cell), 0, 0, c.ang);
    }
}

// The buttons of 154-156 toggle on the acting pass's click only.
TEST_F(Nav, RmiButtonsToggleOncePerClick)
{
    nav.RMI_L_adf = 0;
    nav.RMI_R_adf = 7;   // any other value becomes 0
    ins_type = 155;
    mnw.mx = WX + 55.0f;
    mnw.my = WY - 58.0f;
    mnw.mouse_clicked = 1;
    PAN_drawing_mode();   // a drawing pass sees the click only as the acting pass hands it on
    update_RMI_ADF();
    EXPECT_EQ(nav.RMI_R_adf, 7);
    pan_acting = 1;
    update_RMI_ADF();
    EXPECT_EQ(nav.RMI_R_adf, 0);
    update_RMI_ADF();
    EXPECT_EQ(nav.RMI_R_adf, 1);
    EXPECT_EQ(nav.RMI_L_adf, 0);
    mnw.mx = WX - 55.0f;
    update_RMI_ADF();
    EXPECT_EQ(nav.RMI_L_adf, 1);
    update_RMI_ADF();
    EXPECT_EQ(nav.RMI_L_adf, 0);
    mnw.mouse_clicked = 0;
    pan_mouse = 0;
}
