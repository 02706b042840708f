// The entry trajectory display through an acting and a drawing pass: its pages, labels
// and indicators, the readouts of the entry pages, the vehicle's blink at the plot's
// edge, what the altitude pages leave out, and the scale of text against lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/orbiter/orbiter.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/gl_state.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "tests/panel/gauges/instrument_draws.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/gauges/readout_calls.h"
#include "world/world_lists.h"

// The lines and rectangles, heard through linker wraps.
struct shape_rec {
    std::string fn;
    int col;
    float a, b, c, d;
};
static std::vector<shape_rec> shapes;
#define SHAPE_WRAP(name, mangled)                                                                   \
    void real_##name(int, float, float, float, float, float) __asm__("__real_" mangled);            \
    void wrap_##name(int col, float al, float a, float b, float c, float d) __asm__("__wrap_" mangled); \
    void wrap_##name(int col, float al, float a, float b, float c, float d)                         \
    {                                                                                               \
        if (readouts_on) shapes.push_back({#name, col, a, b, c, d});                                \
        real_##name(col, al, a, b, c, d);                                                           \
    }
SHAPE_WRAP(OGL_line, "_Z8OGL_lineifffff")
SHAPE_WRAP(OGL_fillrect, "_Z12OGL_fillrectifffff")
SHAPE_WRAP(OGL_framerect, "_Z13OGL_framerectifffff")

namespace {

constexpr int SLOT = 7;
constexpr float X0 = 400.0f, Y0 = 300.0f;

class Vert : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        ins_index = SLOT;
        ins_type = 190;
        ins_size = 1.0f;
        mnw.win_x = X0;
        mnw.win_y = Y0;
        PAN_tex_size(PAN_layer_tex(1, SLOT), 48, 16, 64, 16);
        PAN_tex_size(PAN_layer_tex(4, SLOT), 318, 12, 512, 16);
        vec_apt.assign(1, vec_apt_struct{});
        vec_apt[0].h = 700.0f;
        flt[0] = flt_struct{};
        nav.gps_type = 1;
        nav.gps_use_index = 0;
        nav.gps_crnt_course_true = 45.0f;
        flt[0].dob_y = 40700.0;
        flt[0].V_msc = 5000.0f;
        mnw.totl_time = 100.0f;
        orb_mem = orb_entry_memory{999, 0.0f, {}, {}, 0, 0.0f, 0.0f, 0};
        dis_nm = 900.0f;
        shapes.clear();
    }
    void TearDown() override
    {
        readouts_on = false;
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
    // an acting pass, then a drawing pass; its lettering and shapes land in readouts and shapes
    static std::vector<overlay_rec> frame()
    {
        pan_acting = 1;
        pan_dt = mnw.prd_FM = 0.05f;
        pan_frame++;
        update_orb_vert();
        PAN_drawing_mode();
        o_tex[0] = -1;
        readouts.clear();
        shapes.clear();
        readouts_on = true;
        GLR_start();
        update_orb_vert();
        const std::vector<std::string> calls = GLR_stop();
        readouts_on = false;
        pan_acting = 1;
        pan_mouse = 0;
        return INS_overlays(calls, SLOT);
    }
    // the lettering drawn with text s, or nullptr
    static const readout_rec* text(const std::string& s)
    {
        for (const readout_rec& r : readouts)
            if (r.fn == "TEXT_plot_string" && r.text == s) return &r;
        return nullptr;
    }
    static std::string text_at(float x, float y)
    {
        for (const readout_rec& r : readouts)
            if (r.fn == "TEXT_plot_string" && r.arg[0] == x && r.arg[1] == y) return r.text;
        return "<none>";
    }
    static std::vector<shape_rec> of(const std::string& fn)
    {
        std::vector<shape_rec> v;
        for (const shape_rec& s : shapes)
            if (s.fn == fn) v.push_back(s);
        return v;
    }
};

TEST_F(Vert, PagesTitlesIndicatorsAndLabels)
{
    struct page { float dis; const char* title; const char* lo; const char* hi; const char* vlo; const char* vhi; };
    const page pages[7] = {
        {1100, "Entry Trajectory 1: Relative Velocity", "1100nm", "5053nm", "11257kt", "15241kt"},
        {900, "Entry Trajectory 2: Relative Velocity", "591nm", "1100nm", "8294kt", "11257kt"},
        {500, "Entry Trajectory 3: Relative Velocity", "378nm", "591nm", "6221kt", "8294kt"},
        {300, "  Entry Trajectory 4: Total Energy   ", "166nm", "378nm", "684kft", "1868kft"},
        {100, "  Entry Trajectory 5: Total Energy   ", "60nm", "166nm", "180kft", "684kft"},
        {30, "   Vertical Situation 1: Altitude    ", "16nm", "60nm", "30000ft", "83000ft"},
        {10, "   Vertical Situation 2: Altitude    ", "4nm", "16nm", "5800ft", "30000ft"},
    };
    const char* const ind[7] = {"ET1", "ET2", "ET3", "ET4", "ET5", "VS1", "VS2"};
    for (int m = 0; m < 7; m++) {
        const page& p = pages[m];
        dis_nm = p.dis;
        frame();
        ASSERT_EQ(EFIS_mode, m);
        EXPECT_EQ(text_at(-90, 140), p.title) << m;
        EXPECT_EQ(text_at(-64, -3), p.lo) << m;
        const float len_hi = (float)strlen(p.hi), len_lo = (float)strlen(p.vlo), len_vhi = (float)strlen(p.vhi);
        EXPECT_EQ(text_at(111 - 6 * len_hi, -3), p.hi) << m;
        EXPECT_EQ(text_at(22 - 3 * len_lo, -98), p.vlo) << m;
        EXPECT_EQ(text_at(22 - 3 * len_vhi, 87), p.vhi) << m;
        const std::vector<shape_rec> rects = of("OGL_fillrect");
        ASSERT_EQ(rects.size(), 7u);
        for (int k = 0; k < 7; k++) {
            EXPECT_EQ(rects[k].col, k == m ? 52 : 64) << m << " " << k;
            EXPECT_EQ(rects[k].a, -100.0f + 30.0f * (float)k);
            EXPECT_EQ(text_at(-96.0f + 30.0f * (float)k, -113), ind[k]);
        }
        ASSERT_EQ(of("OGL_framerect").size(), 1u);
        EXPECT_EQ(of("OGL_framerect")[0].col, 64);
        // the nominal line and its band: the usual ends
        const std::vector<shape_rec> lines = of("OGL_line");
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[1].col, 52);
        EXPECT_NEAR(lines[0].a, -67, 0.01f);
        EXPECT_NEAR(lines[1].b, -78, 0.01f);
        EXPECT_NEAR(lines[2].c, 111, 0.01f);
        EXPECT_NEAR(lines[2].d, 78, 0.01f);
    }
}

TEST_F(Vert, DynamicPressureReadout)
{
    struct q { float psf; const char* shown; };
    for (const q& c : {q{123.45f, "0123.4"}, q{0, "0000.0"}, q{12345.6f, "2345.6"}, q{NAN, "0000.0"}, q{1e9f, "0000.0"}}) {
        flt[0].Qstatic = c.psf / con.meptoenp;
        frame();
        EXPECT_EQ(text_at(-36, 55), c.shown) << c.psf;
    }
}

TEST_F(Vert, DestinationBearingAndRollPointer)
{
    struct dest { float course; const char* n; const char* side; };
    for (const dest& d : {dest{97.9f, "07", "right"}, dest{40, "50", "left"}, dest{300, "90", "right"}, dest{90, "00", "left"}}) {
        nav.gps_crnt_course_true = d.course;
        frame();
        EXPECT_EQ(text_at(-18, 45), d.n) << d.course;
        EXPECT_EQ(text_at(0, 45), d.side) << d.course;
    }
    struct roll { float phi; float x; };
    for (const roll& r : {roll{-100, 17}, roll{100, -63}}) {
        flt[0].phi = r.phi;
        frame();
        const readout_rec* v = text("v");
        ASSERT_TRUE(v);
        EXPECT_NEAR(v->arg[0], r.x, 1e-3) << r.phi;
    }
}

TEST_F(Vert, VehicleBlinksOnlyWhileHeldToThePlot)
{
    struct at { float dis; float time; bool drawn; float x; };
    const at rows[] = {{7000, 100.0f, true, 111}, {7000, 100.5f, false, 0}, {7000, 101.2f, true, 111},
                       {6000, 100.0f, true, 106.6f}, {6000, 100.5f, true, 106.6f}};
    flt[0].V_msc = 22000.0f / con.mtrstoft;   // inside the page's velocities
    for (const at& a : rows) {
        dis_nm = a.dis;
        mnw.totl_time = a.time;
        const std::vector<overlay_rec> o = frame();
        const overlay_rec* veh = INS_find(o, 1, 0);
        EXPECT_EQ(veh != nullptr, a.drawn) << a.dis << " " << a.time;
        if (veh) {
            EXPECT_NEAR(veh->x, a.x, 0.6f) << a.dis;
        }
    }
}

TEST_F(Vert, AltitudePagesShowTheEnergyScaleAlone)
{
    struct page { float dis; bool entry; };
    for (const page& p : {page{300, true}, page{30, false}, page{10, false}}) {
        dis_nm = p.dis;
        const std::vector<overlay_rec> o = frame();
        for (const char* s : {"delta roll", "Q:", "dest:", "alp dec", "50 - 50", "v"})
            EXPECT_EQ(text(s) != nullptr, p.entry) << p.dis << " " << s;
        EXPECT_EQ(text("energy -nom") != nullptr, !p.entry) << p.dis;
        EXPECT_EQ(INS_find(o, 1, 2) != nullptr, p.entry) << p.dis;   // trail
        EXPECT_EQ(INS_find(o, 1, 1) != nullptr, p.entry) << p.dis;   // predictor
        EXPECT_NE(INS_find(o, 1, 0), nullptr) << p.dis;              // the vehicle on every page
    }
}

TEST_F(Vert, TextAndSymbolsScaleLinesDoNot)
{
    dis_nm = 6000;
    const std::vector<overlay_rec> one = frame();
    const std::vector<shape_rec> lines1 = of("OGL_line");
    const readout_rec title1 = *text("Entry Trajectory 1: Relative Velocity");
    ins_size = 2.0f;
    const std::vector<overlay_rec> two = frame();
    const std::vector<shape_rec> lines2 = of("OGL_line");
    ASSERT_EQ(lines1.size(), lines2.size());
    for (size_t k = 0; k < lines1.size(); k++) EXPECT_EQ(lines1[k].a, lines2[k].a);
    const overlay_rec *v1 = INS_find(one, 1, 0), *v2 = INS_find(two, 1, 0);
    ASSERT_TRUE(v1 && v2);
    EXPECT_NEAR(v2->x, 2 * v1->x, 1.0f);
    // the lettering takes its slot offsets and scales them itself
    EXPECT_EQ(text("Entry Trajectory 1: Relative Velocity")->arg, title1.arg);
}

TEST_F(Vert, NothingWithoutADestinationNorInTheActingPass)
{
    nav.gps_type = 7;
    frame();
    EXPECT_TRUE(readouts.empty());
    EXPECT_TRUE(shapes.empty());
    nav.gps_type = 1;
    pan_acting = 1;
    pan_frame++;
    readouts.clear();
    readouts_on = true;
    update_orb_vert();
    readouts_on = false;
    EXPECT_TRUE(readouts.empty());
    EXPECT_TRUE(shapes.empty());
}

// Through the panel's passes: two trajectory and two situation slots drawn in three dome
// renders step the displays' memories as one slot each in one render does.
TEST_F(Vert, TwoSlotsAndThreeRendersStepAsOne)
{
    struct memories { orb_entry_memory vert; orb_horz_memory horz; float dis; };
    auto fly = [](int slots, int renders) {
        orb_mem = orb_entry_memory{999, 0.0f, {}, {}, 0, 0.0f, 0.0f, 0};
        orb_horz_mem = orb_horz_memory{};
        vec_apt[0].rwy.assign(1, vec_rwy_struct{});
        vec_apt[0].rwy[0].lat = 34.9f, vec_apt[0].rwy[0].lon = -117.9f, vec_apt[0].rwy[0].len = 4000.0f;
        for (int i = 0; i < 4; i++) veh[0].ins_type[i] = -1;
        for (int i = 0; i < slots; i++) veh[0].ins_type[i] = 190, veh[0].ins_type[2 + i] = 189;
        mnw.totl_time = 100.0f;
        mnw.prd_FM = 0.05f;
        double x, y, z;   // 300 nm west of the runway: the entry pages
        xdob_xyz_with_latlonel(&x, &y, &z, 34.9, -117.9, 700.0);
        flt[0].dob_x = x - 300.0 * con.nmtomtrs, flt[0].dob_z = z;
        dis_nm = 300.0f;
        for (int n = 0; n < 80; n++) {
            flt[0].V_msc = 5000.0f - 10.0f * (float)n;   // the vehicle leaves the nominal line
            flt[0].vx = 40.0f * (float)n;
            flt[0].dob_x += 250.0;
            mnw.totl_time += 0.5f;
            PANEL_update_per_frame();
            for (int r = 0; r < renders; r++) APPLICATION_update_panel();
        }
        return memories{orb_mem, orb_horz_mem, dis_nm};
    };
    const memories one = fly(1, 1), two = fly(2, 3);
    EXPECT_NE(one.vert.x_predictor, 0.0f);
    EXPECT_EQ(one.vert.x_predictor, two.vert.x_predictor);
    EXPECT_EQ(one.vert.o_energy_offset, two.vert.o_energy_offset);
    EXPECT_EQ(one.vert.index, two.vert.index);
    for (int k = 0; k < 3; k++) EXPECT_EQ(one.horz.pred_x[k], two.horz.pred_x[k]) << k;
    EXPECT_NE(one.horz.pred_x[2], 0.0f);
    EXPECT_EQ(one.dis, two.dis);
    EXPECT_LE(EFIS_mode, 4);
}

}  // namespace
