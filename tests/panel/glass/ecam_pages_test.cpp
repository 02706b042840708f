// The systems displays' pages through the panel's passes: the fuel page's lines, numbers
// and held inputs; the flight-control page's fills at their thresholds; the hydraulic
// page's pumps, turbine and markers; the failure page's columns; and the pictures' scale.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/glass/ecam.h"
#include "panel/glass/ecam_pages.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/gl_state.h"
#include "tests/panel/gauges/instrument_draws.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/gauges/readout_calls.h"

// The outlines and fills, heard through linker wraps with the origin they were drawn from.
struct shape_rec {
    // Name of the wrapped function as the macro's first argument spells it. Pages::of() compares
    // against this text.
    std::string fn;
    int col;
    // The four coordinates stay in call order and relative to the drawing origin, so a shape's
    // height on the panel is win_y plus its own y. win_y is read at the moment of the call,
    // because the origin moves between instruments.
    float a, b, c, d, win_y;
};
// Grows only while readouts_on is set; Pages::frame() empties it before the pass it keeps.
static std::vector<shape_rec> shapes;
// With the linker's wrap option, calls to the mangled symbol land in __wrap_ and __real_ reaches
// the true function. The asm labels tie these two C++ names to those symbols. The functions stay
// outside the unnamed namespace because the linker must see them. The wrapper records first, then
// draws with unchanged arguments, so the recorded GL calls stay complete. Alpha is passed on but
// not kept.
#define SHAPE_WRAP(name, mangled)                                                          \
    void real_##name(int, float, float, float, float, float) __asm__("__real_" mangled);   \
    void wrap_##name(int col, float al, float a, float b, float c, float d) __asm__("__wrap_" mangled); \
    void wrap_##name(int col, float al, float a, float b, float c, float d)                \
    {                                                                                      \
        if (readouts_on) shapes.push_back({#name, col, a, b, c, d, mnw.win_y});            \
        real_##name(col, al, a, b, c, d);                                                  \
    }
// The mangled string encodes the name's length and the parameters: 8 for OGL_line, then i for the
// int and five f for the floats. A changed signature needs a new string here and in the linker's
// wrap list.
SHAPE_WRAP(OGL_line, "_Z8OGL_lineifffff")
SHAPE_WRAP(OGL_fillrect, "_Z12OGL_fillrectifffff")
SHAPE_WRAP(OGL_framerect, "_Z13OGL_framerectifffff")

namespace {

constexpr int SLOT = 9;
constexpr float X0 = 300.0f, Y0 = 200.0f;

// Fixture for a systems display in one slot. SetUp() gives a powered aircraft with one engine and
// one tank; a test changes the state it cares about, calls frame() with a page number and reads
// back texts, shapes and overlays.
class Pages : public Panel {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the values below override whatever it leaves.
        Panel::SetUp();
        flt[0] = flt_struct{};
        nav = nav_struct{};
        // A hydraulic ratio off both ends of the scale, so that the marker's position proves the
        // scaling.
        rel.hyd_rat = 0.75f;
        rel.RAT_on = 0;
        veh[0].num_engines = 1;
        veh[0].num_tanks = 1;
        // Type 2 is an engine whose pump follows N1; the hydraulic cases contrast it with types 6
        // and 7, which run their pumps at N1 zero.
        veh[0].engn_type[0] = 2;
        veh[0].slatEQ = veh[0].flapEQ = veh[0].sbrkEQ = 1;
        veh[0].is_skid_gear = 0;
        veh[0].ff_hydraulic = 1;
        set.battery = 1;
        // Together with the battery switch this powers the display. At 0.1 the page draws nothing,
        // as the last test shows.
        flt[0].ENGN_bat_volt[0] = 1.0f;
        mnw.totl_time = 100.0f;
        for (int layer = 1; layer <= 4; layer++) PAN_tex_size(PAN_layer_tex(layer, SLOT), 64, 32, 64, 32);
        // Has to follow the loop, which also sets layer 4 and would otherwise put 64 by 32 back.
        PAN_tex_size(PAN_layer_tex(4, SLOT), 318, 36, 512, 64);
        place(193);
    }
    void TearDown() override
    {
        // Recording and the drawing origin are globals, so they are put back before the next test
        // can inherit them.
        readouts_on = false;
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
    static void place(int type, float size = 1.0f)
    {
        veh[0].ins_type[SLOT] = type;
        veh[0].ins_x[SLOT] = X0;
        veh[0].ins_y[SLOT] = Y0;
        veh[0].ins_size[SLOT] = size;
    }
    // one frame of page p; the last drawing pass's texts, shapes and GL calls are kept
    void frame(int p)
    {
        // The page is chosen before the acting pass, so both passes of the frame see the same one.
        // The lists are cleared after that pass and therefore hold drawing output alone.
        nav.mode_ecam = p;
        PANEL_update_per_frame();
        readouts.clear();
        shapes.clear();
        readouts_on = true;
        OGL_forget_binds();
        GLR_start();
        APPLICATION_update_panel();
        calls = GLR_stop();
        readouts_on = false;
    }
    std::vector<readout_rec> texts() const { return RD_of("TEXT_plot_string"); }
    // "text@y/row" of the texts drawn at x
    std::vector<std::string> column(float x) const
    {
        // Text drawn at y 48 in font row 2 becomes "AILERONS@48/2", which lets one comparison
        // check wording, place, colour row and order. The exact float match on x works because the
        // pages' columns stand on whole numbers.
        std::vector<std::string> out;
        for (const readout_rec& r : texts())
            if (r.arg[0] == x)
                out.push_back(r.text + "@" + std::to_string((int)r.arg[1]) + "/" + std::to_string((int)r.arg[2]));
        return out;
    }
    // Keeps the drawing order, which the tests rely on when they index the result.
    std::vector<shape_rec> of(const std::string& fn) const
    {
        std::vector<shape_rec> out;
        for (const shape_rec& s : shapes)
            if (s.fn == fn) out.push_back(s);
        return out;
    }
    std::vector<std::string> calls;
};

// the number written on the line whose label starts with a prefix
std::string number_of(const std::vector<readout_rec>& t, const std::string& prefix)
{
    // The fuel page writes its labels first and then its numbers in the same order. With four
    // lines there are eight texts, and the number of label 1 is text 5.
    const size_t half = t.size() / 2;
    // Searches the labels alone and takes the first match, so a prefix must be long enough to tell
    // lines apart: "FUEL 1" and not "FUEL".
    for (size_t k = 0; k < half; k++)
        if (t[k].text.rfind(prefix, 0) == 0) return t[half + k].text;
    // A text no number can equal, so a missing line fails the comparison instead of reading past
    // the list. An empty page ends here too.
    return "(no line)";
}

}  // namespace

// The line count is the tanks up to three, a total if there are two or more, one flow line per
// engine and three closing lines. Two tanks and one engine give 2 + 1 + 1 + 3 = 7. Lines step by
// 10, with a step of 20 between the fuel block and the first flow line.
TEST_F(Pages, TheFuelPageStepsItsLinesByTanksAndEngines)
{
    struct layout_case {
        int tanks, engines;
        std::vector<int> ys;   // of every line, labels and numbers alike
    };
    const layout_case cases[] = {
        {0, 1, {38, 28, 18, 8}},
        {1, 1, {48, 28, 18, 8, -2}},
        {2, 1, {48, 38, 28, 8, -2, -12, -22}},
        {3, 8, {48, 38, 28, 18, -2, -12, -22, -32, -42, -52, -62, -72, -82, -92, -102}},
        {5, 2, {48, 38, 28, 18, -2, -12, -22, -32, -42}},   // five tanks are the three there are
        {1, 0, {}},                                         // no engines: an empty page
    };
    for (const layout_case& c : cases) {
        veh[0].num_tanks = c.tanks;
        veh[0].num_engines = c.engines;
        frame(1);
        const std::vector<readout_rec> t = texts();
        // Stops the test on a wrong count, since the loop below indexes both halves. The case
        // without engines expects zero texts and skips the loop.
        ASSERT_EQ(t.size(), 2 * c.ys.size()) << c.tanks << " tanks, " << c.engines << " engines";
        for (size_t k = 0; k < c.ys.size(); k++) {
            EXPECT_EQ(t[k].arg[0], -65);
            EXPECT_EQ(t[k].arg[1], c.ys[k]) << "label " << t[k].text;
            EXPECT_EQ(t[c.ys.size() + k].arg[0], -5);
            EXPECT_EQ(t[c.ys.size() + k].arg[1], c.ys[k]) << "number of " << t[k].text;
            EXPECT_EQ(t[k].arg[2], 0);
        }
    }
    // The last case left no engines, which would empty the page. With two tanks the labels are
    // tank, tank, total, flow, endurance, hence indices 3 and 4 below.
    veh[0].num_engines = 1;
    veh[0].num_tanks = 2;
    frame(1);
    EXPECT_EQ(texts()[0].text, "FUEL 1:            LB");
    EXPECT_EQ(texts()[3].text, "FF #1:             PPH");
    EXPECT_EQ(texts()[4].text, "ENDURANCE:         HR");
}

TEST_F(Pages, TheFuelPagesNumbersTruncateAndKeepTheirLowPlaces)
{
    // The page shows pounds but the state holds kilograms; dividing here makes the expected digits
    // readable in the table's own unit.
    const float lb = con.kgstolbs;
    veh[0].num_tanks = 2;
    veh[0].num_engines = 2;
    // The fraction .9 separates truncation from rounding: 1234.9 must read 001234, and the total
    // with the third tank's 100, 1334.9, must read 001334.
    flt[0].m_fuel[0] = 1234.9f / lb;
    flt[0].m_fuel[1] = 0.0f;
    flt[0].m_fuel[2] = 100.0f / lb;   // counted in the total and the endurance whatever is fitted
    // One kilogram a second is about 7936.6 pounds an hour, so rounding would show 007937.
    flt[0].ENGN_FF_kgs[0] = 1.0f;
    flt[0].ENGN_FF_kgs[1] = 0.0f;
    flt[0].V_msc = 0.0f;
    frame(1);
    std::vector<readout_rec> t = texts();
    EXPECT_EQ(number_of(t, "FUEL 1"), "001234");
    EXPECT_EQ(number_of(t, "FUEL TOT"), "001334");
    EXPECT_EQ(number_of(t, "FF #1"), "007936") << "1 kg/s, truncated";
    EXPECT_EQ(number_of(t, "FF #2"), "000000");
    EXPECT_EQ(number_of(t, "RANGE"), "00000");
    // 2.37 h loses its second decimal, and 123.4 h loses its hundreds because the field has two
    // places before the point.
    const struct { float hours; const char* shown; } endurance[] = {{2.37f, "02.3"}, {123.4f, "23.4"}};
    for (const auto& e : endurance) {
        // At 1 kg/s, a fuel mass of hours times 3600 lasts exactly that many hours. The third tank
        // is emptied because it counts towards the endurance.
        flt[0].m_fuel[0] = e.hours * 3600.0f;
        flt[0].m_fuel[2] = 0.0f;
        flt[0].ENGN_FF_kgs[0] = 1.0f;
        frame(1);
        EXPECT_EQ(number_of(texts(), "ENDURANCE"), e.shown) << e.hours << " h";
    }
    // no flow takes the floor: the low places of a very long endurance
    flt[0].m_fuel[0] = 1.0f;
    // Zero flow is replaced by 0.00001 kg/s: 1 / (0.00001 * 3600) = 27.78 h, truncated to 27.7.
    flt[0].ENGN_FF_kgs[0] = 0.0f;
    flt[0].V_msc = 1.0f;
    frame(1);
    char want[16];
    // The 3 counts the digits in total and the 1 those after the point, giving "27.7". The page is
    // compared with this function first, then the function with a literal, so a fault common to
    // both still shows.
    ECAM_number_text(1.0f / (0.00001f * 3600.0f), 3, 1, want);
    EXPECT_EQ(number_of(texts(), "ENDURANCE"), want);
    EXPECT_EQ(std::string(want), "27.7") << "a kilogram at the floor lasts 27.7 h";
}

TEST_F(Pages, TheFuelPageHoldsWhatItCannotShow)
{
    veh[0].num_tanks = 3;
    veh[0].num_engines = 8;
    // Too large, not a number and negative, tried in fuel and in flow. They also reach the derived
    // lines, since total, endurance and range are computed from them.
    const struct { float fuel, flow; } bad[] = {{1e12f, 0.5f}, {100.0f, NAN}, {100.0f, -1.0f}, {NAN, 1.0f}, {-5.0f, 1.0f}};
    for (const auto& b : bad) {
        for (int k = 0; k < 3; k++) flt[0].m_fuel[k] = b.fuel;
        for (int e = 0; e < 8; e++) flt[0].ENGN_FF_kgs[e] = b.flow;
        flt[0].V_msc = 200.0f;
        flt[0].m_total = b.fuel;
        frame(1);
        const std::vector<readout_rec> t = texts();
        // Three tanks, their total, eight flows and three closing lines make 15 labels, so the
        // numbers are texts 15 to 29.
        ASSERT_EQ(t.size(), 30u);
        // Rejects a minus sign, an exponent, "nan" or "inf" without fixing which digits appear.
        for (size_t k = 15; k < 30; k++)
            for (const char ch : t[k].text) EXPECT_TRUE(ch == '.' || (ch >= '0' && ch <= '9')) << t[k].text;
    }
    // Overlong values keep their low digits, 1234567 reading 234567, but 1e12 reads zeros. As a
    // float it is 999999995904, so plain wrapping would have shown 995904. Negative, infinite and
    // NaN values read zeros as well.
    const struct { float v; int dig, dec; const char* shown; } numbers[] = {
        {1e12f, 6, 0, "000000"}, {-1e12f, 6, 0, "000000"}, {NAN, 5, 0, "00000"}, {-12.5f, 3, 1, "00.0"},
        {999999.9f, 6, 0, "999999"}, {1234567.0f, 6, 0, "234567"}, {1234.9f, 6, 0, "001234"}, {INFINITY, 3, 1, "00.0"},
    };
    for (const auto& n : numbers) {
        char out[16];
        ECAM_number_text(n.v, n.dig, n.dec, out);
        EXPECT_STREQ(out, n.shown) << n.v;
    }
}

TEST_F(Pages, TheFlightControlPageFillsAtItsThresholds)
{
    struct fill_case {
        int fitted;
        // Travel as a ratio from 0 to 1, with rqst the flap position asked for. A surface at 0.01
        // draws no fill while 0.011 does. Colour 54 means under way; 46 means arrived, for slats
        // at 0.99 and for flaps near their request.
        float slat, flap, rqst, sbrk;
        std::vector<int> fills;   // colours of the fills beside the twelve ticks, in order
    };
    const fill_case cases[] = {
        {1, 0.01f, 0, 0, 0, {}},
        {1, 0.5f, 0, 0, 0, {54, 54}},
        {1, 0.99f, 0, 0, 0, {46, 46}},
        {1, 0, 0.5f, 0.51f, 0, {46, 46}},      // within 0.01 of the request
        {1, 0, 0.5f, 0.52f, 0, {54, 54}},
        {1, 0, 0.011f, 1.0f, 0, {54, 54}},
        {1, 0, 0, 0, 0.02f, {46, 46}},         // speed brakes green at any extension
        {0, 1, 1, 1, 1, {}},                   // none fitted: the empty boxes
    };
    for (const fill_case& c : cases) {
        // One flag covers the three surfaces. The unfitted case has them fully extended, so its
        // missing fills can come from the equipment flags alone.
        veh[0].slatEQ = veh[0].flapEQ = veh[0].sbrkEQ = c.fitted;
        flt[0].slat_rat = c.slat;
        flt[0].flap_rat = c.flap;
        flt[0].flap_rqst = c.rqst;
        flt[0].sbrk_rat = c.sbrk;
        frame(2);
        const std::vector<shape_rec> f = of("OGL_fillrect");
        // Nine filled rectangles are ticks, drawn first in colour 55, so a case's own fills start
        // at index 9. A moving surface adds two.
        ASSERT_EQ(f.size(), 9 + c.fills.size()) << "slats " << c.slat << " flaps " << c.flap << " to " << c.rqst;
        for (size_t k = 0; k < 9; k++) EXPECT_EQ(f[k].col, 55) << "the ticks";
        for (size_t k = 0; k < c.fills.size(); k++) EXPECT_EQ(f[9 + k].col, c.fills[k]);
        // The outlines do not depend on travel or equipment.
        EXPECT_EQ(of("OGL_framerect").size(), 8u);
    }
    // the markers: ratio -1 on the left tick, 0 the centre, +1 the right
    flt[0].FC_roll = -1, flt[0].FC_hdng = 0, flt[0].FC_ptch = 1;
    frame(2);
    const std::vector<overlay_rec> o = INS_overlays(calls, SLOT);
    ASSERT_EQ(o.size(), 3u);
    // Across, the centre is 20 and a full ratio moves the marker 30: -1 gives -10 and +1 gives 50.
    // The markers come in the order roll, heading, pitch, each 22 below the one before.
    const float xs[3] = {-10, 20, 50}, ys[3] = {4, -18, -40};
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(o[k].layer, 1);
        EXPECT_EQ(o[k].frame, 0);
        EXPECT_FLOAT_EQ(o[k].x, X0 + xs[k]);
        EXPECT_FLOAT_EQ(o[k].y, Y0 + ys[k]);
    }
    const std::vector<readout_rec> t = texts();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].text, "AILERON ");
    EXPECT_EQ(t[2].arg[1], -29 - 10);
}

TEST_F(Pages, TheHydraulicPageFollowsThePumpsAndTheTurbine)
{
    struct pump_case {
        int engines, type;
        float n1a, n1b;
        // Row 1 is the normal line and row 2 the marked one: a pump that has stopped, or a turbine
        // that is on.
        int rat, rows[3];
    };
    // With one engine the second N1 must be ignored: 10 and 50 stop both pumps, though 50 alone
    // would run one. With two engines each pump follows its own.
    const pump_case cases[] = {
        {0, 2, 0, 0, 0, {1, 1, 1}},      // no engine: running
        {1, 2, 50, 0, 0, {1, 1, 1}},     // one engine drives both
        {1, 2, 10, 50, 0, {2, 2, 1}},    // N1 10 is stopped
        {2, 2, 50, 10, 1, {1, 2, 2}},
        {2, 6, 0, 0, 0, {1, 1, 1}},      // a rocket
        {2, 7, 0, 0, 1, {1, 1, 2}},
    };
    for (const pump_case& c : cases) {
        veh[0].num_engines = c.engines;
        veh[0].engn_type[0] = c.type;
        flt[0].ENGN_N1_[0] = c.n1a;
        flt[0].ENGN_N1_[1] = c.n1b;
        rel.RAT_on = c.rat;
        frame(3);
        // Comparing the whole column also proves that no further text stands at this x.
        EXPECT_EQ(column(-68), (std::vector<std::string>{"HYDRAULIC PUMP 1@40/" + std::to_string(c.rows[0]),
                                                         "HYDRAULIC PUMP 2@30/" + std::to_string(c.rows[1]),
                                                         "RAM AIR TURBINE ON@20/" + std::to_string(c.rows[2])}))
            << c.engines << " engines of type " << c.type;
    }
    // These draws come from the last case; the pressure ratio is still the fixture's.
    const std::vector<overlay_rec> o = INS_overlays(calls, SLOT);
    ASSERT_EQ(o.size(), 2u);
    EXPECT_FLOAT_EQ(o[0].x, X0 + 48.75f) << "ratio 0.75";
    EXPECT_FLOAT_EQ(o[1].y, Y0 - 18.0f);
    EXPECT_EQ(o[0].frame, 1);
    EXPECT_EQ(of("OGL_line").size(), 2u * (2 + 6));
}

TEST_F(Pages, TheFailurePageClosesUpItsColumnsAndMarksFailures)
{
    veh[0].num_engines = 2;
    veh[0].is_skid_gear = 1;
    // A state of 6 counts as failed and 0 does not. Entry 17 is one aileron, yet it marks the line
    // the two share.
    flt[0].fail_stat[17] = 6;
    frame(4);
    const std::vector<std::string> first = column(-68);
    ASSERT_EQ(first.size(), 9u);
    EXPECT_EQ(first[0], "AILERONS@48/2") << "the left aileron alone";
    EXPECT_EQ(first[1], "ELEVATORS@38/1");
    EXPECT_EQ(first[6], "ANTI-ICE@-12/1") << "no gear lines on skids";
    EXPECT_EQ(first[7], "HYD SYSTEM@-22/1");
    EXPECT_EQ(column(2), (std::vector<std::string>{"ENGINE #1@48/1", "ENGINE #2@38/1", "OIL PRES #1@28/1",
                                                   "OIL PRES #2@18/1", "REVERSE #1@8/1", "REVERSE #2@-2/1"}));
    // Wheels add three gear lines and the missing hydraulics take one away: 9 + 3 - 1 = 11.
    veh[0].is_skid_gear = 0;
    veh[0].ff_hydraulic = 0;
    veh[0].num_engines = 8;
    flt[0].fail_stat[17] = 0;
    flt[0].fail_stat[27] = 6;
    flt[0].fail_stat[101] = 6;
    frame(4);
    EXPECT_EQ(column(-68).size(), 11u);
    EXPECT_EQ(column(-68)[4], "R FLAP@8/2");
    // Four engines by three groups make twelve lines. Index 7 is the fourth of the second group,
    // at 48 - 70 = -22.
    EXPECT_EQ(column(2).size(), 12u) << "engines past the fourth are not listed";
    EXPECT_EQ(column(2)[7], "OIL PRES #4@-22/2");
}

TEST_F(Pages, OnlyItsOwnPageDrawsAndTheButtonedDisplaysPagesStandHigherAtAnyScale)
{
    for (const int p : {0, 5, -1, 7}) {
        frame(p);
        EXPECT_TRUE(calls.empty()) << "page " << p;
    }
    for (const float size : {1.0f, 2.0f}) {
        place(193, size);
        frame(2);
        // Copied out now, because the next frame() clears the recorded shapes.
        const std::vector<shape_rec> plain = of("OGL_framerect");
        place(194, size);
        frame(2);
        const std::vector<shape_rec> buttoned = of("OGL_framerect");
        ASSERT_EQ(plain.size(), 8u);
        ASSERT_EQ(buttoned.size(), 8u);
        EXPECT_FLOAT_EQ(plain[0].win_y, Y0);
        // The lift is in slot units: 15 at size 1 and 30 at size 2. The origin moves, while the
        // shapes' own coordinates stay as on the plain display.
        EXPECT_FLOAT_EQ(buttoned[0].win_y, Y0 + 15.0f * size);
        // the wing's outline scales with the slot
        EXPECT_FLOAT_EQ(plain[0].a, -68.0f * size);
        EXPECT_FLOAT_EQ(plain[0].b, 27.0f * size);
        EXPECT_FLOAT_EQ(plain[0].c, 63.0f * size);
        EXPECT_FLOAT_EQ(plain[0].d, 22.0f * size);
    }
    // The page and display stay as they were, so the empty call list is due to the voltage alone.
    flt[0].ENGN_bat_volt[0] = 0.1f;
    frame(2);
    EXPECT_TRUE(calls.empty()) << "no power";
}
