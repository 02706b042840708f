// The legacy ECAM through the panel's own passes on a legacy panel: the engine page's
// gauges for each kind, the fuel, flight-control, hydraulic and failure pages read back
// as glyphs, shapes and needles, the page buttons and their light, and the rotorcraft
// page's warnings, speech, caution and rows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "graphics2d/draw2d.h"
#include "io/joy_commands.h"
#include "io/speech.h"
#include "panel/gauges/ecam_row.h"
#include "panel/gauges/panel_pass.h"
#include "panel/glass/ecam.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/gl_state.h"
#include "tests/graphics2d/glyph_reader.h"
#include "tests/panel/gauges/panel_fixture.h"

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
// Most tests use this one slot. SetUp empties the whole instrument table first, so a recorded
// shape, gauge or glyph can only come from an instrument the test placed.
constexpr int SLOT = 5;
constexpr float X0 = 400.0f, Y0 = 300.0f;   // the display's origin on the panel

// What the page drew, heard through linker wraps, positions from the slot origin.
struct shape_rec {
    // For the rectangles a and b are the lower left corner and c and d the width and height. For a
    // line they are just the last four arguments, in call order.
    std::string fn;
    int col;
    float a, b, c, d, win_y;
};
struct gauge_rec {
    int type;
    float dx, dy;
    int en, ec;
    // Measured as mnw.win_y at the call minus slot_y. A page that lifts its origin by 15 before
    // drawing its gauges gives 15 here, although dx and dy do not show the lift.
    float raised;   // how far the origin stood above the slot's
};
struct part_rec {
    float x, y, value;   // a needle's pivot (x ins_size) and kind, or a handle's state
    int type;
};
// The wrappers record only while this is true, which frame() limits to the drawing passes. Calls
// made by the acting pass or during set-up still reach the real functions but leave no record.
bool hearing;
std::vector<shape_rec> shapes;
std::vector<gauge_rec> gauges;
std::vector<part_rec> needles, handles;
// The slot origin's height on the panel for the current frame. frame() must set it before the
// drawing starts, because wrap_eng_asi subtracts it.
float slot_y;

std::vector<std::string> spoken;
std::vector<int> spoken_show;
// Stands in for speech output while a test runs. Both vectors grow together, so spoken[i] and
// spoken_show[i] belong to the same call.
void record_speech(const char* text, int show)
{
    spoken.push_back(text);
    spoken_show.push_back(show);
}

}  // namespace

// Relies on the linker's wrap option, which sends calls for a symbol to __wrap_ and leaves the
// original reachable as __real_. The asm labels tie these functions to the mangled names, so a
// changed parameter list in the drawing function needs a new mangled string here and in the link
// options. The real function still runs, so the GL calls that the glyph reader needs are issued as
// usual. The second argument is passed on but not recorded.
#define SHAPE_WRAP(name, mangled)                                                                    \
    void real_##name(int, float, float, float, float, float) __asm__("__real_" mangled);             \
    void wrap_##name(int col, float al, float a, float b, float c, float d) __asm__("__wrap_" mangled); \
    void wrap_##name(int col, float al, float a, float b, float c, float d)                          \
    {                                                                                                \
        if (hearing) shapes.push_back({#name, col, a, b, c, d, mnw.win_y});                          \
        real_##name(col, al, a, b, c, d);                                                            \
    }
SHAPE_WRAP(OGL_line, "_Z8OGL_lineifffff")
SHAPE_WRAP(OGL_fillrect, "_Z12OGL_fillrectifffff")
SHAPE_WRAP(OGL_framerect, "_Z13OGL_framerectifffff")

void real_eng_asi(int, float, float, int, int) __asm__("__real__Z18OLD_update_eng_asiiffii");
void wrap_eng_asi(int t, float dx, float dy, int en, int ec) __asm__("__wrap__Z18OLD_update_eng_asiiffii");
void wrap_eng_asi(int t, float dx, float dy, int en, int ec)
{
    // Recorded before the real call, so win_y is still the value the page chose for this gauge.
    if (hearing) gauges.push_back({t, dx, dy, en, ec, mnw.win_y - slot_y});
    real_eng_asi(t, dx, dy, en, ec);
}
void real_needle(float, float, float, int) __asm__("__real__Z19OLD_plot_INS_needlefffi");
void wrap_needle(float x, float y, float a, int kind) __asm__("__wrap__Z19OLD_plot_INS_needlefffi");
void wrap_needle(float x, float y, float a, int kind)
{
    // The position is multiplied by the global ins_size at the moment of the call, so tests
    // compare needle pivots in scaled slot units, unlike handle positions, which are kept as
    // passed.
    if (hearing) needles.push_back({x * ins_size, y * ins_size, a, kind});
    real_needle(x, y, a, kind);
}
void real_handle(float, float, int) __asm__("__real__Z19OLD_plot_INS_handleffi");
void wrap_handle(float x, float y, int state) __asm__("__wrap__Z19OLD_plot_INS_handleffi");
void wrap_handle(float x, float y, int state)
{
    // ins_type is the global for the instrument being drawn. It is what lets a test tell which
    // page button lit up, since a lit button draws its handle at (0, 0) of its own slot.
    if (hearing) handles.push_back({x, y, (float)state, ins_type});
    real_handle(x, y, state);
}

namespace {

// Drives the real panel passes against global state. A test sets flt, nav, veh or set, calls
// frame(), then reads the page back through at(), in_colour(), of() and the recorded vectors,
// which hold the last drawing pass only.
class LegacyEcam : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        // The tests write straight into these globals, so both are reset to defaults here. That
        // also puts mode_ecam back to its default before each test picks a page.
        flt[0] = flt_struct{};
        nav = nav_struct{};
        veh_struct& v = veh[0];
        v.old_cus_layers = 1;
        // Clears the slots before place() fills one, so no instrument from an earlier test draws
        // or acts alongside the one being examined.
        for (int i = 0; i < 200; i++) v.ins_type[i] = -1;
        v.num_engines = 2;
        v.engn_type[0] = 2;
        v.semilen_SEG[1] = 5.0f;
        v.slatEQ = v.flapEQ = v.sbrkEQ = 1;
        v.is_skid_gear = 0;
        v.ff_hydraulic = 1;
        rel.hyd_rat = 0.75f;
        rel.RAT_on = 0;
        set.battery = 1;
        set.ecam_warning = 0;
        set.warning_suppress_timeout = 0.0f;
        set.master_caution_timeout = 0.0f;
        // Together with set.battery this powers the display. Tests take the power away by lowering
        // this value: at 0.1 the page and its buttons neither draw nor react.
        flt[0].ENGN_bat_volt[0] = 1.0f;
        flt[0].gear_handle = 1;
        // Starts well above zero, so the two timeouts set to 0 above lie in the past and neither
        // suppresses a warning nor holds the caution on.
        mnw.totl_time = 100.0f;
        mnw.puff05 = 0;
        mnw.tex_res = 3;
        ren.view_bmp_avail[0] = 1;   // the gauges' needles alone
        for (int t = 470; t <= 476; t++) PAN_tex_size(t, 512, 512, 512, 512);
        spoken.clear();
        spoken_show.clear();
        SPEECH_set_recorder(record_speech);
        // A single call still keeps a warning code that a display renewed since the call before,
        // so two are needed to forget a display that an earlier test ran.
        ECAM_update_per_frame();
        ECAM_update_per_frame();   // no display ran before the test
        place(SLOT, 199);
    }
    void TearDown() override
    {
        // The recorder is unhooked first, so nothing spoken after this test reaches the vectors.
        SPEECH_set_recorder(nullptr);
        hearing = false;
        ren.view_bmp_avail[0] = 0;
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
    // Writes only the slot's type, place and size. Calling it again on the same slot swaps the
    // instrument, which is how the tests step through the kinds.
    static void place(int slot, int type, float x = X0, float y = Y0, float size = 1.0f)
    {
        veh[0].ins_type[slot] = type;
        veh[0].ins_x[slot] = x;
        veh[0].ins_y[slot] = y;
        veh[0].ins_size[slot] = size;
    }
    // a click at (x, y) slot units from the display's origin in the coming frame
    static void click(float x, float y, float size = 1.0f)
    {
        // The offset is scaled by the slot's size, so the same slot units hit the same spot on a
        // doubled display. The click stays pending until the acting pass of the next frame().
        mnw.mx = X0 + x * size;
        mnw.my = Y0 + y * size;
        mnw.mouse_clicked = 1;
    }
    // one whole frame: the acting pass, then `renders` drawing passes, the last one kept
    void frame(int renders = 1)
    {
        // look_up shifts the panel vertically, so it has to come off the slot's height before
        // raised can be measured against it.
        slot_y = Y0 - mnw.look_up;
        PANEL_update_per_frame();
        // Cleared between the passes, so one click is seen by one acting pass and is not repeated
        // in later frames.
        mnw.mouse_clicked = 0;
        for (int r = 0; r < renders; r++) {
            // Emptied before each render, so with three renders the counts are those of the last
            // one and not three times as large.
            shapes.clear(), gauges.clear(), needles.clear(), handles.clear();
            hearing = true;
            OGL_forget_binds();
            mnw.win_x = mnw.win_y = 0.0f;
            GLR_start();
            APPLICATION_update_panel();
            calls = GLR_stop();
            hearing = false;
        }
        // Time moves on only after the drawing, so a test that reads totl_time before calling
        // frame() has the time at which that whole frame ran.
        mnw.totl_time += mnw.prd_FM;
        mnw.win_x = X0;   // the glyph reader reads from the display's origin
        mnw.win_y = Y0;
        glyphs = GLY_of_legacy(calls, 110);
        texts = GLY_legacy_texts(glyphs);
        mnw.win_x = mnw.win_y = 0.0f;
    }
    // the text or number whose leftmost glyph stands at (x, y), "" for none
    const legacy_text_struct* text_at(float x, float y) const
    {
        // Matches only the start of a text, within half a unit each way. The pointer refers into
        // texts and is good until the next frame() rebuilds it.
        for (const legacy_text_struct& t : texts)
            if (std::fabs(t.x - x) < 0.5f && std::fabs(t.y - y) < 0.5f) return &t;
        return nullptr;
    }
    // Returns an empty string when no text starts there, so comparing with "" checks that a row or
    // number is absent from that spot.
    std::string at(float x, float y) const
    {
        const legacy_text_struct* t = text_at(x, y);
        return t ? t->text : "";
    }
    // False both for a wrong colour and for a missing text. Tests that expect no text must
    // therefore skip this check or look at the text first.
    bool in_colour(float x, float y, int col) const
    {
        const legacy_text_struct* t = text_at(x, y);
        return t && GLY_in_colour(*t, col);
    }
    // Copies the matching shapes in drawing order, so a test can index them after checking the
    // count.
    std::vector<shape_rec> of(const char* fn) const
    {
        std::vector<shape_rec> out;
        for (const shape_rec& s : shapes)
            if (s.fn == fn) out.push_back(s);
        return out;
    }
    std::vector<std::string> calls;
    std::vector<legacy_glyph_struct> glyphs;
    std::vector<legacy_text_struct> texts;
};

}  // namespace

// Lists the gauges each kind should draw for one, two and four engines and compares them with the
// recorded calls, so a wrong type, place, order or count fails alike.
TEST_F(LegacyEcam, EachKindsEnginePageHandsItsGaugesTheirTypesPlacesAndScales)
{
    struct kind_case {
        int kind;
        int first, second;
        bool tape;
        float x1, x2;     // tape offsets at engine 0
        // In the table below this is 15 for kinds 193 to 196, the ones with the built-in button
        // row, and 0 for the others.
        float raised;     // the page above the slot origin
    };
    const kind_case kinds[] = {
        {193, 463, 310, true, -40, 22, 15},  {194, 461, 296, false, 0, 0, 15}, {195, 463, 312, true, -40, 22, 15},
        {196, 461, 298, false, 0, 0, 15},    {197, 309, 313, true, -40, 22, 0}, {198, 295, 299, false, 0, 0, 0},
        {199, 311, 313, true, -40, 22, 0},   {200, 297, 299, false, 0, 0, 0},   {201, 309, 313, true, -40, 22, 0},
        {202, 295, 299, false, 0, 0, 0},     {203, 311, 309, true, -60, 0, 0},
    };
    for (const kind_case& k : kinds)
        for (int n : {1, 2, 4}) {
            veh[0].num_engines = n;
            place(SLOT, k.kind);
            frame();
            std::vector<std::string> want, got;
            for (int e = 0; e < n; e++) {
                char a[96], b[96];
                // Tapes carry ec 1 on the last engine and 2 on those before it. Round gauges
                // always carry 1.
                const int ec = k.tape ? (e == n - 1 ? 1 : 2) : 1;
                if (k.tape) {
                    // Tapes for successive engines stand 6 apart. Kind 193 with two engines has
                    // its first tape at -40 and -34 and its second at 22 and 28, all at height
                    // -10.
                    snprintf(a, sizeof a, "%d %g -10 e%d ec%d +%g", k.first, 6.0 * e + k.x1, e, ec, k.raised);
                    snprintf(b, sizeof b, "%d %g -10 e%d ec%d +%g", k.second, 6.0 * e + k.x2, e, ec, k.raised);
                } else {
                    // Round gauges stand 72 apart from -36, so two engines sit at -36 and 36, the
                    // first gauge at height 30 and the second at -35.
                    snprintf(a, sizeof a, "%d %g 30 e%d ec%d +%g", k.first, 72.0 * e - 36, e, ec, k.raised);
                    snprintf(b, sizeof b, "%d %g -35 e%d ec%d +%g", k.second, 72.0 * e - 36, e, ec, k.raised);
                }
                want.push_back(a), want.push_back(b);
            }
            for (const gauge_rec& g : gauges) {
                char s[96];
                snprintf(s, sizeof s, "%d %g %g e%d ec%d +%g", g.type, g.dx, g.dy, g.en, g.ec, g.raised);
                got.push_back(s);
            }
            EXPECT_EQ(got, want) << "kind " << k.kind << ", " << n << " engines";
        }
    for (int kind : {204, 205}) {
        place(SLOT, kind);
        frame();
        EXPECT_TRUE(gauges.empty()) << kind;
        EXPECT_TRUE(shapes.empty()) << kind;
    }
    place(SLOT, 205);
    nav.mode_ecam = 4;
    frame();
    EXPECT_EQ(at(-68, 48), "AILERONS") << "the custom kind's other pages are the standard ones";
}

// With no engines the gauges vanish, which leaves the flap bar and the gear text of kind 203 to be
// checked alone.
TEST_F(LegacyEcam, TheBoeingKindsFlapAndGearBlockStandsWithoutEngines)
{
    struct gear_case {
        float deploy;
        const char* text;   // at (45, -44)
        int col;
    };
    // The values either side of the limits matter: 0.995 already reads DOWN while 0.99 is blank,
    // and 0.01 is blank while 0 reads UP. Between the ends the gear is in transit and no word
    // shows.
    const gear_case cases[] = {{1.0f, "DOWN", 46}, {0.995f, "DOWN", 46}, {0.99f, "", 0},
                               {0.5f, "", 0},      {0.01f, "", 0},        {0.0f, " UP ", 47}};
    veh[0].num_engines = 0;
    place(SLOT, 203);
    flt[0].flap_def[8] = 15;
    flt[0].flap_rat = 0.4f;
    for (const gear_case& c : cases) {
        // All three legs get the same travel, so the cases test the limits and not how differing
        // legs combine.
        for (int p = 67; p <= 69; p++) veh[0].gear_deploy[p] = c.deploy;
        frame();
        EXPECT_TRUE(gauges.empty());
        EXPECT_EQ(at(51, 42), "15");
        EXPECT_EQ(at(45, -24), "FLAP");
        EXPECT_EQ(at(45, -54), "GEAR");
        EXPECT_TRUE(in_colour(45, -54, 49));
        EXPECT_EQ(at(45, -44), c.text) << c.deploy;
        if (c.col) {
            EXPECT_TRUE(in_colour(45, -44, c.col)) << c.deploy;
        }
        const auto fills = of("OGL_fillrect"), frames = of("OGL_framerect");
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].col, 51);
        EXPECT_FLOAT_EQ(fills[0].a, 54);
        // The bar grows downwards by 50 units times the ratio. At 0.4 it is 20 high and starts at
        // 18. At a full ratio it would reach -12, still inside the frame, which runs from -14 to
        // 39.
        EXPECT_FLOAT_EQ(fills[0].b, 38 - 50 * 0.4f);
        EXPECT_FLOAT_EQ(fills[0].c, 5);
        EXPECT_FLOAT_EQ(fills[0].b + fills[0].d, 38) << "the bar hangs from 38";
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(std::vector<float>({frames[0].a, frames[0].b, frames[0].c, frames[0].d}),
                  std::vector<float>({52, -14, 8, 53}));
    }
    flt[0].flap_rat = NaN;
    flt[0].flap_def[8] = NaN;
    frame();
    EXPECT_TRUE(of("OGL_fillrect").empty()) << "no bar for a ratio that is not a number";
    EXPECT_EQ(at(51, 42).substr(0, 1), "-") << "the flap number in dashes";
}

// Sets tanks, flow and speed in SI units chosen to give round figures in the page's units, then
// feeds it missing, negative and oversized values, and finally engine counts beyond its rows.
TEST_F(LegacyEcam, TheFuelPageListsTanksFlowsEnduranceRangeAndWeight)
{
    nav.mode_ecam = 1;
    veh[0].num_engines = 4;
    flt_struct& f = flt[0];
    // Dividing by kgstolbs undoes the page's conversion, so the tanks read exactly 1000 and 2000
    // lb and the total 3000.
    f.m_fuel[0] = 1000 / con.kgstolbs, f.m_fuel[1] = 2000 / con.kgstolbs, f.m_fuel[2] = 0;
    // One kilogram a second is 3600 kg an hour, about 7937 lb, which is the figure expected in the
    // first flow row.
    for (int e = 0; e < 4; e++) f.ENGN_FF_kgs[e] = e == 0 ? 1.0f : 0.0f;
    f.V_msc = 100 / con.msctokts;
    f.m_total = 50000 / con.kgstolbs;
    frame();
    const struct {
        float y;
        const char* label;
        const char* value;
    } rows[] = {
        {48, "FUEL 1:          LB", "001000"},  {38, "FUEL 2:          LB", "002000"},
        {28, "FUEL 3:          LB", "000000"},  {18, "FUEL TOT:        LB", "003000"},
        {-2, "FF #1:           PPH", "007937"}, {-12, "FF #2:           PPH", "000000"},
        {-22, "FF #3:           PPH", "000000"}, {-32, "FF #4:           PPH", "000000"},
        {-62, "WEIGHT:          LB", "050000"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(at(-65, r.y), r.label) << r.y;
        EXPECT_EQ(at(-5, r.y), r.value) << r.label;
        EXPECT_TRUE(in_colour(-65, r.y, 55));
    }
    EXPECT_EQ(at(-65, -42), "ENDURANCE:       HR");
    // 3000 lb is about 1361 kg, which at 3600 kg an hour lasts 0.378 h. In tenths that rounds to
    // 4, printed as 004 and then 00.4 once the point is inserted.
    const float hours = 3000 / con.kgstolbs / 3600.0f;
    char e[8];
    snprintf(e, sizeof e, "%03d", (int)std::lround(hours * 10));
    EXPECT_EQ(at(-5, -42), std::string(e).insert(2, ".")) << "endurance in tenths";
    EXPECT_EQ(at(-65, -52), "RANGE:           NM");
    // 0.378 h at 100 kt is 37.8 NM, so the row reads 00038.
    snprintf(e, sizeof e, "%05d", (int)std::lround(hours * 100));
    EXPECT_EQ(at(-5, -52), e) << "the endurance at 100 kt";

    // no flow: the floor, whose millions of hours show in the power-of-ten form
    f.ENGN_FF_kgs[0] = 0;
    frame();
    EXPECT_NE(at(-5, -42).find('x'), std::string::npos) << at(-5, -42);
    // not-a-number fuel: its row in dashes, the total from the others
    f.m_fuel[1] = NaN;
    // Engine 1 has no flow at this point, so if this value entered the sum the endurance would not
    // show the floor's power-of-ten form.
    f.ENGN_FF_kgs[1] = NaN;
    frame();
    EXPECT_EQ(at(-5, 38).substr(0, 1), "-");
    EXPECT_EQ(at(-5, 18), "001000");
    EXPECT_NE(at(-5, -42).find('x'), std::string::npos) << "a flow that is no number adds nothing";
    // a negative flow shows its size and takes the floor; a tank past the cells its power of ten
    f.m_fuel[1] = 1e12f;
    f.ENGN_FF_kgs[0] = -1, f.ENGN_FF_kgs[1] = 0;
    frame();
    EXPECT_EQ(at(-5, -2), "007937");
    EXPECT_NE(at(-5, -42).find('x'), std::string::npos) << "the floor: " << at(-5, -42);
    EXPECT_NE(at(-5, 38).find('x'), std::string::npos) << at(-5, 38);
    EXPECT_NE(at(-5, 18).find('x'), std::string::npos) << "the total " << at(-5, 18);
    // eight and twelve engines: eight flow rows; none: an empty page
    for (int n : {8, 12}) {
        veh[0].num_engines = n;
        frame();
        // The eighth flow row stands at -72 and the endurance follows at -82. Finding both at the
        // same heights for 12 engines shows that the list stops at eight rows.
        EXPECT_EQ(at(-65, -2 - 70), "FF #8:           PPH") << n;
        EXPECT_EQ(at(-65, -82), "ENDURANCE:       HR") << n;
    }
    veh[0].num_engines = 0;
    frame();
    EXPECT_TRUE(glyphs.empty());
}

// Moves all three controls together, since each has its own needle, then checks when the slat and
// flap boxes are filled and in which colour.
TEST_F(LegacyEcam, TheFlightControlPageMovesItsNeedlesAndFillsItsSurfaces)
{
    nav.mode_ecam = 2;
    flt_struct& f = flt[0];
    for (float c : {-1.0f, 0.0f, 1.0f}) {
        f.FC_roll = f.FC_hdng = f.FC_ptch = c;
        frame();
        ASSERT_EQ(needles.size(), 3u);
        for (int i = 0; i < 3; i++) {
            // Each needle swings 30 units either side of 20, so full travel puts it at -10 or 50.
            // The rows are 22 apart, at 6, -16 and -38.
            EXPECT_FLOAT_EQ(needles[i].x, 20 + 30 * c) << c;
            EXPECT_FLOAT_EQ(needles[i].y, 15 - 22 * i - 9);
            EXPECT_EQ(needles[i].type, 38);
        }
    }
    EXPECT_EQ(at(-67, 5), "AILERON ");
    EXPECT_EQ(at(-67, -17), "RUDDER  ");
    EXPECT_EQ(at(-67, -39), "ELEVATOR");
    EXPECT_EQ(of("OGL_framerect").size(), 8u);
    // the fills past 0.01 only: slats by their own travel, flaps by the request
    struct fill_case {
        float slat, flap, rqst;
        int slat_col, flap_col;   // 0 none
    };
    // Colour 46 marks a surface that has arrived and 54 one on its way. Slats arrive by 0.99 of
    // their travel, but 0.98 is not enough. Flaps arrive near the request: 0.5 counts for 0.505,
    // while 0.3 for 0.5 does not. Travel of 0.01, or one that is not a number, draws no fill.
    const fill_case cases[] = {{0.01f, 0.01f, 0.5f, 0, 0},    {0.5f, 0.5f, 0.5f, 54, 46}, {0.99f, 0.5f, 0.505f, 46, 46},
                               {0.98f, 0.3f, 0.5f, 54, 54},   {NaN, NaN, 0.5f, 0, 0}};
    for (const fill_case& c : cases) {
        f.slat_rat = c.slat, f.flap_rat = c.flap, f.flap_rqst = c.rqst;
        frame();
        int slat = 0, flap = 0;
        for (const shape_rec& s : of("OGL_fillrect")) {
            // The fills are told apart by their lower edge, 45 for slats and 29 for flaps. A
            // colour left at 0 means nothing was drawn there.
            if (s.b == 45) slat = s.col;
            if (s.b == 29) flap = s.col;
        }
        EXPECT_EQ(slat, c.slat_col) << c.slat;
        EXPECT_EQ(flap, c.flap_col) << c.flap << " for " << c.rqst;
    }
    veh[0].flapEQ = 0;
    f.flap_rat = 0.5f;
    frame();
    for (const shape_rec& s : of("OGL_fillrect")) EXPECT_NE(s.b, 29) << "no flaps fitted";
}

// Checks the page's two needles, then reads each pump's state from the colour of its label.
TEST_F(LegacyEcam, TheHydraulicPageShowsThePressureAndWhichPumpsRun)
{
    nav.mode_ecam = 3;
    frame();
    ASSERT_EQ(needles.size(), 2u);
    EXPECT_FLOAT_EQ(needles[0].x, 48.75f);
    EXPECT_FLOAT_EQ(needles[0].y, 0);
    EXPECT_FLOAT_EQ(needles[1].y, -18);
    struct pump_case {
        int engines, type;
        float n1_0, n1_1;
        int col1, col2;
    };
    // A pump runs, colour 63, when its engine's N1 is above 10. Exactly 10 is not enough. With one
    // engine both pumps follow engine 0, so the 50 given for the other changes nothing. With two,
    // each pump follows its own. With no engines, or with types 6 and 7, both show 63 whatever N1
    // is.
    const pump_case cases[] = {
        {0, 2, 0, 0, 63, 63},   {2, 6, 0, 0, 63, 63},    {2, 7, 0, 0, 63, 63}, {1, 2, 10, 50, 53, 53},
        {1, 2, 10.5f, 0, 63, 63}, {2, 2, 50, 10, 63, 53}, {2, 2, 10, 50, 53, 63}, {12, 2, 50, 50, 63, 63},
    };
    for (const pump_case& c : cases) {
        veh[0].num_engines = c.engines;
        veh[0].engn_type[0] = c.type;
        flt[0].ENGN_N1_[0] = c.n1_0, flt[0].ENGN_N1_[1] = c.n1_1;
        frame();
        // Asserted before the colours, because a missing label would otherwise look like a wrong
        // colour.
        ASSERT_EQ(at(-68, 40), "HYDRAULIC PUMP 1");
        EXPECT_TRUE(in_colour(-68, 40, c.col1)) << c.engines << " " << c.type << " " << c.n1_0;
        EXPECT_TRUE(in_colour(-68, 30, c.col2)) << c.engines << " " << c.type << " " << c.n1_1;
    }
    EXPECT_TRUE(in_colour(-68, 20, 63));
    rel.RAT_on = 1;
    frame();
    EXPECT_TRUE(in_colour(-68, 20, 54)) << "the ram-air turbine out";
}

// Rows run down from 48 in steps of 10, so a row's place follows from its index, and the tests
// check how rows close up or stop when the aircraft has fewer or more parts.
TEST_F(LegacyEcam, TheFailurePageListsSystemsAndTheFirstFourEngines)
{
    nav.mode_ecam = 4;
    // This entry belongs to R FLAP, fifth in the left column and so at 8. The row above it keeps
    // colour 63, which shows that only the failed system changes.
    flt[0].fail_stat[27] = 6;
    frame();
    const char* left[] = {"AILERONS", "ELEVATORS", "RUDDERS", "L FLAP", "R FLAP", "SLATS",
                          "NOSE GEAR", "LEFT GEAR", "RIGHT GEAR", "ANTI-ICE", "HYD SYSTEM", "S.A.S."};
    for (int k = 0; k < 12; k++) EXPECT_EQ(at(-68, 48.0f - 10 * k), left[k]);
    EXPECT_TRUE(in_colour(-68, 8, 53)) << "R FLAP failed";
    EXPECT_TRUE(in_colour(-68, 18, 63));
    const char* right[] = {"ENGINE #1", "ENGINE #2", "OIL PRES #1", "OIL PRES #2", "REVERSE #1", "REVERSE #2"};
    for (int k = 0; k < 6; k++) EXPECT_EQ(at(2, 48.0f - 10 * k), right[k]);
    EXPECT_EQ(at(2, -12), "");
    // skids close the gear rows up; no engines, no right column; twelve engines, four rows each
    veh[0].is_skid_gear = 1;
    veh[0].num_engines = 0;
    frame();
    EXPECT_EQ(at(-68, -12), "ANTI-ICE");
    EXPECT_EQ(at(2, 48), "");
    veh[0].num_engines = 12;
    frame();
    // Engine, oil pressure and reverser rows take four each, so the last reverser is row 12, at 48
    // - 110 = -62.
    EXPECT_EQ(at(2, 48 - 110), "REVERSE #4");
}

// Covers the separate button instruments first, with and without power, then the buttons built
// into some of the engine displays.
TEST_F(LegacyEcam, ThePageButtonsChooseAPageAndLightOnlyTheNewOne)
{
    for (int b = 0; b < 5; b++) place(10 + b, 206 + b, X0 - 200 + 30 * b, Y0 - 200);
    nav.mode_ecam = 0;
    // a click on FHYD's button, 30 right of the first, lights only it in that frame's drawing
    mnw.mx = X0 - 200 + 90 + 9, mnw.my = Y0 - 200 - 9, mnw.mouse_clicked = 1;
    frame();
    EXPECT_EQ(nav.mode_ecam, 3);
    ASSERT_EQ(handles.size(), 1u);
    EXPECT_EQ(handles[0].type, 209);
    EXPECT_FLOAT_EQ(handles[0].x, 0);
    EXPECT_FLOAT_EQ(handles[0].y, 0);
    // no bus power: nothing drawn and a click ignored
    flt[0].ENGN_bat_volt[0] = 0.1f;
    // Aimed at the first button, which would choose page 0 if it had power, so a page still at 3
    // shows the click was ignored.
    mnw.mx = X0 - 200, mnw.my = Y0 - 200, mnw.mouse_clicked = 1;
    frame();
    EXPECT_EQ(nav.mode_ecam, 3);
    EXPECT_TRUE(handles.empty());
    EXPECT_TRUE(calls.empty());
    flt[0].ENGN_bat_volt[0] = 1.0f;
    // the built-in row of 193-196 at -80..-60 x ins_size; others ignore it
    struct row_case {
        int kind;
        float size, x, y;
        int page;
    };
    // Page 7 is one that no button chooses, so finding it unchanged means the click missed. The
    // centres lie 35 apart from -70 to 70, so -45 falls between two buttons. At size 2 the click
    // offset doubles with the display.
    const row_case rows[] = {{193, 1, -70, -80, 0}, {196, 1, 70, -60, 4}, {193, 2, 0, -70, 2},
                             {194, 1, -45, -70, 7}, {199, 1, -60, -70, 7}, {205, 1, 10, -70, 7},
                             {199, 1, 0, 0, -1}};
    for (const row_case& r : rows) {
        place(SLOT, r.kind, X0, Y0, r.size);
        // Set again for each row, so a page chosen by the previous case cannot pass for this one's
        // result.
        nav.mode_ecam = r.page == -1 ? -1 : 7;
        click(r.x, r.y, r.size);
        frame();
        EXPECT_EQ(nav.mode_ecam, r.page) << r.kind << " at " << r.x;
        if (r.page == 7 || r.page == -1) {
            EXPECT_TRUE(shapes.empty() && gauges.empty() && glyphs.empty()) << "page " << r.page << " shows nothing";
        }
    }
}

namespace {

// A rotorcraft at rest: the rotor in thrust point 1 of 5 m, turning 300 rpm.
class LegacyRotor : public LegacyEcam {
protected:
    void SetUp() override
    {
        // The base set-up puts kind 199 in SLOT, so it must run before the rotorcraft kind
        // replaces it.
        LegacyEcam::SetUp();
        place(SLOT, 204);
        flt[0].POINT_tac_rad[1] = 300 * con.rpmtorsc;
    }
    // Sets every input of the warning conditions at once, so nothing carries over from the
    // previous case. It leaves the timeouts and the current code alone.
    void warn(float kts, int gear, float pitch, float flapping, float rpm)
    {
        flt[0].v_ind_kts = kts;
        flt[0].gear_handle = gear;
        flt[0].POINT_pitch_deg_use[1] = pitch;
        // 0.6 and 0.8 are the sides of a right triangle with hypotenuse 1, so the two angles
        // combine to exactly the flapping asked for. For 7.1 they are 4.26 and 5.68.
        flt[0].cyclic_elev_blad_alph[1] = flapping * 0.6f;
        flt[0].cyclic_ailn_blad_alph[1] = flapping * 0.8f;
        flt[0].POINT_tac_rad[1] = rpm * con.rpmtorsc;
    }
};

}  // namespace

// Each case runs one frame on the speech pulse and checks the code, the spoken text, the caution
// time and the drawn line together.
TEST_F(LegacyRotor, TheFirstConditionThatHoldsIsShownSpokenAndLightsTheCaution)
{
    struct warning_case {
        float kts;
        int gear;
        float pitch, flapping, rpm;
        int code;
        const char* text;
    };
    // The first row meets the collective and the critical flapping conditions at once, and the
    // collective wins. Flapping of 7 gives code 3 and 7.1 gives code 2, but at 50 rpm even 9 is
    // silent. Gear Up holds from 50 to 80 kt, both included, and Gear Down needs more than 130.
    const warning_case cases[] = {
        {100, 1, 8, 9, 200, 1, "Collective High"},   {100, 1, 2, 7, 60, 3, "Flapping Warning"},
        {100, 1, 2, 7.1f, 60, 2, "Flapping Critical"}, {100, 1, 2, 9, 50, 0, ""},
        {50, 0, 0, 0, 300, 4, "Gear Up"},           {80, 0, 0, 0, 300, 4, "Gear Up"},
        {49.9f, 0, 0, 0, 300, 0, ""},               {80.1f, 0, 0, 0, 300, 0, ""},
        {130, 1, 0, 0, 300, 0, ""},                 {130.1f, 1, 0, 0, 300, 5, "Gear Down"},
    };
    for (const warning_case& c : cases) {
        warn(c.kts, c.gear, c.pitch, c.flapping, c.rpm);
        // Zeroed for each case, so a value of now + 0.1 afterwards must have been written in this
        // very frame.
        set.master_caution_timeout = 0;
        spoken.clear();
        mnw.puff05 = 1;
        const float now = mnw.totl_time;
        frame();
        mnw.puff05 = 0;
        EXPECT_EQ(set.ecam_warning, c.code) << c.kts << " kt, pitch " << c.pitch << ", flapping " << c.flapping;
        if (c.code) {
            ASSERT_EQ(spoken.size(), 1u);
            EXPECT_EQ(spoken[0], c.text);
            EXPECT_EQ(spoken_show[0], 0);
            EXPECT_FLOAT_EQ(set.master_caution_timeout, now + 0.1f);
            EXPECT_EQ(at(-70, 40), c.text) << "the warning line alone";
            // A single text on the whole display means the warning replaced the rows and was not
            // drawn over them.
            EXPECT_EQ(texts.size(), 1u);
            EXPECT_TRUE(GLY_in_colour(glyphs[0], 45));
        } else {
            EXPECT_TRUE(spoken.empty());
            EXPECT_FLOAT_EQ(set.master_caution_timeout, 0) << "not renewed once clear";
            EXPECT_EQ(at(-70, 40), "Engine RPM        ") << "the rows back at once";
        }
    }
    // a standing warning: spoken on the pulse frames only, its line unscaled at any size
    place(SLOT, 204, X0, Y0, 2);
    warn(60, 0, 0, 0, 300);
    spoken.clear();
    for (int f = 0; f < 5; f++) {
        mnw.puff05 = f == 3;
        frame();
    }
    EXPECT_EQ(spoken.size(), 1u);
    // The slot is at size 2 here, yet the line stays at (-70, 40). Ordinary rows at this size
    // would start at (-140, 80).
    EXPECT_EQ(at(-70, 40), "Gear Up");
    // a suppression time that is not a number suppresses nothing
    set.warning_suppress_timeout = NaN;
    frame();
    EXPECT_EQ(set.ecam_warning, 4);
}

// The same press has two meanings: with a warning standing it postpones the warning and leaves the
// page alone, otherwise it steps the page.
TEST_F(LegacyRotor, TheJoystickPostponesAWarningForThirtySecondsOrStepsThePage)
{
    warn(60, 0, 0, 0, 300);
    nav.mode_ecam = 2;
    frame();
    ASSERT_EQ(set.ecam_warning, 4);
    JOY_press_one(104);
    EXPECT_EQ(nav.mode_ecam, 2);
    frame();
    EXPECT_EQ(set.ecam_warning, 0);
    EXPECT_EQ(at(-70, 30), "Rotor  RPM        ") << "page 2's rows while the condition holds";
    // 29 s plus the few frames run so far stays short of 30, and the further 1.1 s goes past it,
    // so the two checks bracket the limit.
    mnw.totl_time += 29.0f;
    frame();
    EXPECT_EQ(set.ecam_warning, 0);
    mnw.totl_time += 1.1f;
    frame();
    EXPECT_EQ(set.ecam_warning, 4) << "back after 30 s";
    warn(60, 1, 0, 0, 300);
    // This frame lets the display drop its code now that the gear is down. Without it the next
    // press could be taken as another postponement.
    frame();
    JOY_press_one(104);
    JOY_press_one(104);
    // Three presses from page 2 go through 3 and 4 and round to 0. The single press of 105 then
    // goes back from 0 to 4.
    JOY_press_one(104);
    EXPECT_EQ(nav.mode_ecam, 0) << "stepping round";
    JOY_press_one(105);
    EXPECT_EQ(nav.mode_ecam, 4);
}

// Walks through the pages and reads rows back at fixed columns: labels at -70, four-digit values
// at 44 and three-digit ones at 50.
TEST_F(LegacyRotor, TheRowsReadTheRotorInTheLegacyFontAtTheGlassColumns)
{
    flt_struct& f = flt[0];
    f.ENGN_tacrad[0] = 12345 * con.rpmtorsc;
    f.rotr_trim = 0.25f;
    nav.mode_ecam = 0;
    frame();
    EXPECT_EQ(at(-70, 40), "Engine RPM        ");
    EXPECT_EQ(at(44, 40), "2345") << "the places above four dropped";
    EXPECT_EQ(at(-70, -40), "Battery Voltage   ");
    EXPECT_EQ(at(44, -40), "0014");
    EXPECT_TRUE(in_colour(44, -40, 44));
    // page 1: mu with the rotor turning and stopped, the three-digit trim row at 50
    nav.mode_ecam = 1;
    struct mu_case {
        float v, rad, semilen;
        const char* text;
    };
    char stopped[16];
    // The expected text comes from the digit routine itself, because 0.02 / 0.1 in floats does not
    // print as a plain 0.200.
    CC_ecam_digits(0.02f / 0.1f, 4, 3, stopped);   // as the glass display prints it
    // The ratio is speed over tip speed: 50 / (30 * 5) = 0.333. A stopped rotor or a zero radius
    // would give a tip speed of zero, so 0.1 is used as the floor and 0.02 m/s gives about 0.2.
    const mu_case mus[] = {{50, 30, 5, "0.333"}, {0.02f, 0, 5, stopped}, {0.02f, 30, 0, stopped}};
    for (const mu_case& m : mus) {
        f.V_msc = m.v, f.POINT_tac_rad[1] = m.rad, veh[0].semilen_SEG[1] = m.semilen;
        frame();
        EXPECT_EQ(at(44, 30), m.text) << m.v << " m/s at " << m.rad << " rad/s";
    }
    EXPECT_EQ(std::string(stopped), "0.199") << "a tip speed of 0.1";
    EXPECT_EQ(at(-70, -10), "Spindle Trim Pos %");
    EXPECT_EQ(at(50, -10), "025");
    EXPECT_EQ(at(44, -10), "");
    // page 4 carries its power label twice, as it always has; page 3's pylon row has three digits
    nav.mode_ecam = 4;
    frame();
    EXPECT_EQ(at(-70, 20), "Engine Power-Trq  ");
    EXPECT_EQ(at(-70, 10), "Engine Power-Trq  ");
    EXPECT_EQ(at(-70, -10), "Fuel Flow         ");
    EXPECT_EQ(at(-70, -20), "");
    nav.mode_ecam = 3;
    f.vert_nace_cant_vector[1] = 135;
    frame();
    EXPECT_EQ(at(-70, -20), "Pylon Angle       ");
    EXPECT_EQ(at(50, -20), "045");
    // the rows scale with the slot
    place(SLOT, 204, X0, Y0, 2);
    nav.mode_ecam = 0;
    frame();
    EXPECT_EQ(at(-140, 80), "Engine RPM        ");
    EXPECT_EQ(at(88, 80), "2345");
    nav.mode_ecam = -1;
    frame();
    EXPECT_TRUE(glyphs.empty());
}

// Runs two rotorcraft displays with three drawing passes a frame, to show that speech, clicks and
// warnings happen once a frame however often the panel is drawn.
TEST_F(LegacyRotor, ThreeRendersActOnceAndAWarningStandsOnlyWhileItsDisplayIsPowered)
{
    // a second 204 and three renders: one click, one pulse, one caution
    place(SLOT + 1, 204, X0, Y0 - 200);
    for (int b = 0; b < 5; b++) place(10 + b, 206 + b, X0 - 200 + 30 * b, Y0 - 200);
    warn(60, 0, 0, 0, 300);
    for (int f = 0; f < 160; f++) {
        // The pulse falls on frames 0, 40, 80 and 120, so four spoken warnings are expected.
        // Speaking once per display or once per render would give more.
        mnw.puff05 = f % 40 == 0;
        frame(3);
        EXPECT_EQ(set.ecam_warning, 4) << "a legacy warning survives from frame to frame";
    }
    EXPECT_EQ(spoken.size(), 4u);
    // what the next frame's first check, and every slot and plug-in before the display, sees
    ECAM_update_per_frame();
    EXPECT_EQ(set.ecam_warning, 4) << "the legacy display renewed its warning as the glass one does";
    // Gear down at 60 kt meets no warning condition, so the page can be drawn again while the
    // second button is clicked.
    warn(60, 1, 0, 0, 300);
    nav.mode_ecam = 0;
    mnw.mx = X0 - 200 + 30, mnw.my = Y0 - 200, mnw.mouse_clicked = 1;
    frame(3);
    EXPECT_EQ(nav.mode_ecam, 1);
    ASSERT_EQ(handles.size(), 1u);
    EXPECT_EQ(handles[0].type, 207);
    // the warning again, then the displays lose their power: the code goes, the page steps
    warn(60, 0, 0, 0, 300);
    frame();
    ASSERT_EQ(set.ecam_warning, 4);
    flt[0].ENGN_bat_volt[0] = 0.0f;
    frame();
    // The second frame is needed because the first one's opening check still accepts the code
    // renewed while there was power.
    frame();
    EXPECT_EQ(set.ecam_warning, 0);
    // With the code gone the press steps the page again, from 1 to 2, and is not taken as a
    // postponement.
    JOY_press_one(104);
    EXPECT_EQ(nav.mode_ecam, 2);
}

// Runs the acting pass by itself with buttons, a rotorcraft display and two engine displays in
// place, over all five pages with and without a warning.
TEST_F(LegacyRotor, NothingIsDrawnInTheActingPass)
{
    for (int b = 0; b < 5; b++) place(10 + b, 206 + b, X0 - 200 + 30 * b, Y0 - 200);
    place(SLOT + 1, 203, X0 - 200, Y0);
    place(SLOT + 2, 193, X0 + 200, Y0);
    for (int page = 0; page < 5; page++)
        for (bool warning : {false, true}) {
            nav.mode_ecam = page;
            warn(60, warning ? 0 : 1, 0, 0, 300);
            GLR_start();
            PANEL_update_per_frame();
            const std::vector<std::string> acting = GLR_stop();
            // Vertices are what is counted, so the pass may make other GL calls, but it must not
            // put out any geometry.
            EXPECT_EQ(PAN_count(acting, "v2"), 0) << "page " << page << (warning ? " with a warning" : "");
            // Shows that the pass really did its work: the code is set and cleared here without
            // any drawing pass having run.
            EXPECT_EQ(set.ecam_warning, warning ? 4 : 0);
        }
}
