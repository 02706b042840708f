// The moving maps on fixture states: the symbols' places, cells, labels and window edges,
// the map font, the traffic classes and the alert's sound requests, the layer buttons,
// and the maps' modes, ranges, frames, pointers, FMS route, readouts and clip box, read
// back from the GL record of whole panel frames.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "io/sound.h"
#include "panel/gauges/ins_specs.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/glass/efis_map.h"
#include "panel/glass/map_symbols.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "tests/graphics2d/alert_test_log.h"
#include "tests/panel/gauges/instrument_draws.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "world/region.h"
#include "world/world_lists.h"

// Most tests place an instrument in a slot, set the global state and run a whole frame: one acting
// pass, which handles clicks and the traffic alert, then one or more drawing passes, the last of
// which is kept as a list of GL calls. Helpers turn that list into quads with size and texture
// point, from which the tests recognise symbols, digits and frames. Single symbols and labels are
// drawn more directly, without a panel frame. Sound requests go to a recorder, and the number of
// aircraft a plug-in manager reports can be replaced through the variable below.
int plugin_planes = -1;   // what the plug-in manager answers, -1 as if none were bound
// The labels give these functions the exact symbol names used by the linker's wrap option. Calls
// to the plug-in manager's function then arrive at the wrapper, and the real name reaches the
// original. The mangled part must match the wrapped function's signature.
int real_planes(int count, int flag) __asm__("__real__Z26SVPGetNumberPlanesToHandleii");
int wrap_planes(int count, int flag) __asm__("__wrap__Z26SVPGetNumberPlanesToHandleii");
// Zero or more replaces the answer; a negative value passes the call through unchanged.
int wrap_planes(int count, int flag) { return plugin_planes >= 0 ? plugin_planes : real_planes(count, flag); }

namespace {

constexpr int SLOT = 6;
constexpr float X0 = 400.0f, Y0 = 300.0f;
// One texel of a 512 sheet as a texture coordinate.
constexpr float SH = 1.0f / 512.0f;

std::vector<int> played;   // slots asked to play
void record_sound(const sound_request_struct& r)
{
    // Other sound requests pass by unrecorded, so the length of the list is the number of times a
    // sound was asked to start.
    if (std::string(r.call) == "SOUND_play_buffer") played.push_back(r.snd);
}

struct sym {
    float x, y, w, h, s, t;   // lower-left corner, size, texture point of the lower-left corner (texels)
};
std::vector<sym> syms_of(const std::vector<std::string>& calls)
{
    std::vector<sym> out;
    // Both coordinates are multiplied by 512 whatever texture is bound. On a sheet 512 square they
    // are texels; on the argus strip, 512 x 32, only s is, and its tests rely on s and on t = 0.
    for (const quad_struct& q : PAN_quads(calls))
        out.push_back({q.x1, q.y1, q.x2 - q.x1, q.y2 - q.y1, q.s1 * 512.0f, q.t1 * 512.0f});
    return out;
}

class Map : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        flt[0] = flt_struct{};
        // The second aircraft is the traffic in several tests, so it needs clearing as much as the
        // first.
        flt[1] = flt_struct{};
        nav = nav_struct{};
        set.battery = set.avionics = 1;
        set.numacf = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        flt[0].V_msc = 60.0f;
        env.mag_var = 0.0f;
        env.planet = 0;
        // The ships are put 1e9 m away so that none lands inside a map and adds a symbol to a
        // count.
        for (int i = 0; i < 6; i++) env.boat_x[i] = env.boat_z[i] = 1e9f;
        atm.rain_set = 0.0f;
        // These hold the last valid index, not a count, so -1 is an empty list and 0 means one
        // entry.
        apt_lcl_max = vor_lcl_max = ndb_lcl_max = fix_lcl_max = -1;
        vec_apt.clear(), vec_nav.clear(), vec_fix.clear();
        // Selector 2 is the 40 nm range.
        nav.map_range_sel = 2;
        nav.EFIS_wxr = nav.EFIS_tcas = nav.EFIS_apt = nav.EFIS_fix = nav.EFIS_vor = nav.EFIS_ndb = 1;
        // a 960 x 320 background of three 320-px windows, a sheet of 512
        PAN_tex_size(PAN_layer_tex(1, SLOT), 960, 320, 1024, 512);
        PAN_tex_size(PAN_layer_tex(2, SLOT), 640, 320, 1024, 512);
        PAN_tex_size(PAN_layer_tex(3, SLOT), 512, 512, 512, 512);
        PAN_tex_size(PAN_layer_tex(4, SLOT), 128, 32, 128, 32);
        // The first pair places the rose centre in the rose modes, the second the map centre in
        // mode 4 and the centre of the HSI picture. With a window 320 px high, -100 leaves 60 px
        // below the aircraft and 260 above.
        cus_dat_1[185] = 0, cus_dat_2[185] = -100, cus_dat_3[185] = 0, cus_dat_4[185] = 0;
        played.clear();
        SOUND_set_recorder(record_sound);
        // The alert remembers that it has sounded. Without the reset, a conflict in one test could
        // silence the next.
        MAP_tcas_reset();
        plugin_planes = -1;
    }
    void TearDown() override
    {
        // The recorder goes first, so that nothing in the tear-down is recorded.
        SOUND_set_recorder(nullptr);
        vec_apt.clear(), vec_nav.clear(), vec_fix.clear();
        apt_lcl_max = vor_lcl_max = ndb_lcl_max = fix_lcl_max = -1;
        set.numacf = 1;
        plugin_planes = -1;
        mnw.win_x = mnw.win_y = 0.0f;
        ins_size = 1.0f;
        Panel::TearDown();
    }
    static void place(int type, float size = 1.0f, int slot = SLOT)
    {
        // Two slots placed this way share one origin, which the tests with several instruments
        // accept because they do not tell them apart by position.
        veh[0].ins_type[slot] = type;
        veh[0].ins_x[slot] = X0;
        veh[0].ins_y[slot] = Y0;
        veh[0].ins_size[slot] = size;
    }
    // a whole frame: the acting pass, then renders drawing passes; the last one's record kept
    void frame(int renders = 1)
    {
        PANEL_update_per_frame();
        // A click lasts for one acting pass. If it stayed set, a second frame would toggle a
        // button back.
        mnw.mouse_clicked = 0;
        for (int r = 0; r < renders; r++) {
            // Forgetting the binds gives each render the same starting point, and the assignment
            // below keeps only the last render's record.
            OGL_forget_binds();
            GLR_start();
            APPLICATION_update_panel();
            calls = GLR_stop();
        }
    }
    // the symbols and labels one call draws, the origin at (X0, Y0)
    static std::vector<sym> ico(int type, int code, int n, float dx, float dz, float range = 40.0f,
                                float ppm = 0.01f, float psi = 0.0f, float w = 100.0f)
    {
        // No panel frame runs here, so the type, slot and origin that the symbol code reads are
        // set by hand.
        ins_type = type;
        ins_index = SLOT;
        mnw.win_x = X0, mnw.win_y = Y0;
        PAN_drawing_mode();
        GLR_start();
        MAP_batch_begin();
        // The window reaches w px each way from the origin. With the defaults, 100 px at 0.01
        // px/m, its edges lie 10,000 m out.
        HS_plot_ico(code, n, dx, dz, -w, -w, w, w, range, ppm, psi);
        // The batch has to be closed before the recording stops, or its quads would not be in the
        // record.
        MAP_batch_end();
        const std::vector<sym> s = syms_of(GLR_stop());
        // Acting mode is put back because drawing mode is a global that would otherwise stay in
        // force after the helper returns.
        pan_acting = 1, pan_mouse = 0;
        return s;
    }
    // the symbol cells (16 or 12 px quads) of the record
    std::vector<sym> symbol_cells() const
    {
        // Only 16 x 16 quads from the symbol part of the sheet pass. The limits 391 and 143 lie a
        // texel under round cell edges, so that float error does not drop a cell starting at 392.
        // The 12 x 24 cells of the argus display do not pass; its test filters the quads itself.
        std::vector<sym> out;
        for (const sym& s : syms_of(calls))
            if ((s.w == 16.0f && s.h == 16.0f) && s.s >= 391.0f && s.t >= 143.0f) out.push_back(s);
        return out;
    }
    std::vector<std::string> calls;
};

void add_airport(const char* id, float lat, float lon, int type = 1, bool runway = true)
{
    vec_apt_struct a{};
    a.apt_type = type;
    snprintf(a.apt_id, sizeof a.apt_id, "%s", id);
    // The position is stored in the runway, not in the airport, so an airport added without one
    // has no place on the map.
    if (runway) {
        vec_rwy_struct r{};
        r.lat = lat, r.lon = lon;
        a.rwy.push_back(r);
    }
    vec_apt.push_back(a);
}
void add_nav(const char* id, int type, float lat, float lon)
{
    vec_nav_struct v{};
    v.type = type, v.lat = lat, v.lon = lon;
    snprintf(v.nav_id, sizeof v.nav_id, "%s", id);
    // The order of the calls gives the world index that the local lists and the GPS fields refer
    // to, from 0.
    vec_nav.push_back(v);
}

}  // namespace

TEST(MapMath, TurningAboutTheVerticalAxis)
{
    // A turn of 90 takes +x to +z and +z to -x. Checking both axes catches a reversed sense of
    // turn, which a single one could miss.
    EXPECT_NEAR(rx3d(1000, 0, 90), 0.0f, 1e-3f);
    EXPECT_NEAR(rz3d(1000, 0, 90), 1000.0f, 1e-3f);
    EXPECT_NEAR(rx3d(0, 1000, 90), -1000.0f, 1e-3f);
    EXPECT_NEAR(rx3d(3, 4, 0), 3.0f, 1e-6f);
    EXPECT_NEAR(rz3d(3, 4, 0), 4.0f, 1e-6f);
}

TEST_F(Map, ASymbolStandsWhereItsTurnedOffsetPutsItWithinTheWindowsEdges)
{
    // One fix is in the list, so index 0 is valid and both 1 and -1 are outside it.
    vec_fix.push_back(vec_fix_struct{0, 0, "ALPHA", 0});
    // psi_map 90 at 0.01 px/m: 1,000 m east plots 10 px up, 1,000 m north 10 px left
    std::vector<sym> s = ico(185, MAP_FIX, 0, 1000, 0, 40, 0.01f, 90);
    ASSERT_EQ(s.size(), 1u) << "no label at 40 nm";
    // The quad's corner is half a cell, 8 px, from the centre of the symbol.
    EXPECT_FLOAT_EQ(s[0].x, X0 - 8);
    EXPECT_FLOAT_EQ(s[0].y, Y0 + 10 - 8);
    EXPECT_NEAR(s[0].s, 440.0f, 0.1f) << "the fix's cell";
    EXPECT_NEAR(s[0].t, 224.0f, 0.1f);
    s = ico(185, MAP_FIX, 0, 0, -1000, 40, 0.01f, 90);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_FLOAT_EQ(s[0].x, X0 - 10 - 8);
    EXPECT_FLOAT_EQ(s[0].y, Y0 - 8);
    // x on the window's left edge is in; a fraction outside is not, nor its label
    s = ico(185, MAP_FIX, 0, -10000, 0, 20, 0.01f, 0);
    // -10,000 m at 0.01 px/m is exactly -100, the edge itself, and counts as inside; one metre
    // more is -100.01 and removes symbol and label together. The range of 20 nm is chosen because
    // fixes have labels there.
    EXPECT_EQ(s.size(), 6u) << "the symbol and its five letters";
    EXPECT_TRUE(ico(185, MAP_FIX, 0, -10001, 0, 20, 0.01f, 0).empty());
    EXPECT_TRUE(ico(185, MAP_FIX, 0, 0, 10001, 20, 0.01f, 0).empty()) << "below the bottom edge";
    EXPECT_TRUE(ico(185, MAP_FIX, 0, NAN, 0, 20, 0.01f, 0).empty());
    EXPECT_TRUE(ico(185, MAP_FIX, 0, 0, NAN, 20, 0.01f, 0).empty());
    EXPECT_TRUE(ico(185, MAP_FIX, 1, 0, 0, 20, 0.01f, 0).empty()) << "an index outside the fixes";
    EXPECT_TRUE(ico(185, MAP_FIX, -1, 0, 0, 20, 0.01f, 0).empty());
    // whole pixels, halves away from zero
    s = ico(185, MAP_SHIP, 0, 50, -150, 20, 0.01f, 0);
    // 50 m is 0.5 px and becomes 1, where rounding to even would give 0; 150 m north is 1.5 px and
    // becomes 2.
    ASSERT_EQ(s.size(), 1u) << "a ship has no label";
    EXPECT_FLOAT_EQ(s[0].x, X0 + 1 - 8);
    EXPECT_FLOAT_EQ(s[0].y, Y0 + 2 - 8);
}

TEST_F(Map, LabelsShowByRangeAndKind)
{
    add_airport("KSBD", 34, -117);
    // Both stations share one list, so the VOR is index 0 and the NDB index 1. The names have
    // three and two letters, which makes their quad counts differ.
    add_nav("PDZ", 3, 34, -117);
    add_nav("SB", 2, 34, -117);
    vec_fix.push_back(vec_fix_struct{0, 0, "ALPHA", 0});
    struct label_case {
        int type, code, n;
        float range;
        size_t quads;   // symbol and label glyphs
    };
    // The count is one symbol plus one quad for each letter. On type 185 fixes lose their label by
    // 40 nm and VOR and NDB stations at 80 nm, the NDB still having it at 79; airports keep theirs
    // at 640. Type 331 labels its fixes and VORs even at 640 nm but draws traffic without a label.
    const label_case cases[] = {
        {185, MAP_FIX, 0, 20, 6},  {185, MAP_FIX, 0, 40, 1},  {185, MAP_VOR, 0, 40, 4}, {185, MAP_VOR, 0, 80, 1},
        {185, MAP_NDB, 1, 79, 3},  {185, MAP_NDB, 1, 80, 1},  {185, MAP_APT, 0, 640, 5}, {331, MAP_FIX, 0, 640, 6},
        {331, MAP_VOR, 0, 640, 4}, {331, MAP_TFC_ABOVE, 0, 10, 1},
    };
    for (const label_case& c : cases)
        EXPECT_EQ(ico(c.type, c.code, c.n, 0, 0, c.range).size(), c.quads) << c.type << " code " << c.code << " at " << c.range;
    // a four-letter label spans the symbol's width, 6 px high 11 px below its centre
    std::vector<sym> s = ico(185, MAP_APT, 0, 0, 0);
    ASSERT_EQ(s.size(), 5u);
    // Glyphs are 4 px wide and the label is centred: four letters take 16 px, from -8 to +8, and
    // three take 12, so they start at -6.
    EXPECT_FLOAT_EQ(s[1].x, X0 - 8);
    EXPECT_FLOAT_EQ(s[4].x + s[4].w, X0 + 8);
    EXPECT_FLOAT_EQ(s[1].y, Y0 - 11);
    EXPECT_FLOAT_EQ(s[1].h, 6);
    s = ico(185, MAP_VOR, 0, 0, 0);
    EXPECT_FLOAT_EQ(s[1].x, X0 - 6) << "three letters start 6 px left";
    // the argus display: a 12 x 24 cell of its strip, glyphs 12 px high
    PAN_tex_size(PAN_layer_tex(3, SLOT), 512, 32, 512, 32);
    s = ico(331, MAP_VOR, 0, 0, 0);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_FLOAT_EQ(s[0].w, 12);
    EXPECT_FLOAT_EQ(s[0].h, 24);
    // The strip's cells start at s = 212 and are 12 wide; the VOR is the fourth, 212 + 3 x 12.
    EXPECT_NEAR(s[0].s, 212 + 36, 0.1f);
    EXPECT_NEAR(s[0].t, 0, 0.1f);
    EXPECT_FLOAT_EQ(s[1].h, 12);
}

TEST_F(Map, TrafficIsLabelledInHundredsOfFeet)
{
    struct tfc_case {
        int n;
        std::vector<int> cells;   // glyph cells of the label
    };
    // Feet are cut to whole hundreds towards zero, and digit d is glyph cell d + 1. So 1250 gives
    // 12, cells 2 and 3; 99 and -80 both give 0, cell 1, without a minus; -350 gives -3, where
    // cell 40 is the minus.
    const tfc_case cases[] = {{1250, {2, 3}}, {99, {1}}, {-80, {1}}, {-350, {40, 4}}};
    for (const tfc_case& c : cases) {
        const std::vector<sym> s = ico(185, MAP_TFC_BELOW, c.n, 0, 0);
        ASSERT_EQ(s.size(), 1 + c.cells.size()) << c.n;
        EXPECT_NEAR(s[0].s, 424.0f, 0.1f);
        for (size_t k = 0; k < c.cells.size(); k++)
            EXPECT_NEAR(s[1 + k].t, c.cells[k] * 4.0f, 0.1f) << c.n << " glyph " << k;
    }
}

TEST_F(Map, TheMapFontDrawsItsCellsTurnedUpright)
{
    ins_type = 185;
    PAN_drawing_mode();
    GLR_start();
    MAP_batch_begin();
    HS_plot_str(10, 20, "N1/b", 0);
    MAP_batch_end();
    const std::vector<quad_struct> q = PAN_quads(GLR_stop());
    pan_acting = 1;
    ASSERT_EQ(q.size(), 4u);
    // The letter N is cell 24, the digit 1 cell 2 and the slash cell 50. The small b has no glyph
    // and takes cell 0, the blank, but still uses up its place.
    const int want[4] = {24, 2, 50, 0};
    for (int k = 0; k < 4; k++) {
        EXPECT_FLOAT_EQ(q[k].x1, 10.0f + 4.0f * (float)k);
        EXPECT_FLOAT_EQ(q[k].y1, 20.0f);
    EXPECT_FLOAT_EQ(q[k].y2, 26.0f);
        // The glyphs lie on their side in the sheet, so s runs backwards from 462 to 456 and the
        // cells follow each other along t, 4 texels or 1/128 apiece.
        EXPECT_NEAR(q[k].s1, 462.0f * SH, 1e-4f) << "the lower-left corner on the strip's right side";
        EXPECT_NEAR(q[k].s2, 456.0f * SH, 1e-4f);
        EXPECT_NEAR(q[k].t1, (float)want[k] / 128.0f, 1e-4f);
        EXPECT_NEAR(q[k].t2, (float)(want[k] + 1) / 128.0f, 1e-4f);
    }
    GLR_start();
    MAP_batch_begin();
    HS_plot_str(10, 20, "AB", 0);   // the acting pass draws nothing
    MAP_batch_end();
    EXPECT_TRUE(PAN_quads(GLR_stop()).empty());
}

TEST(MapSymbols, ACodeOutsideTheLayoutIsFatal)
{
    // Which codes are valid depends on the instrument: 22 is an ordinary traffic class on type
    // 185, yet fatal on 331.
    const std::pair<int, int> bad[] = {{331, 22}, {331, 25}, {185, 4}, {371, 26}};
    for (const auto& [type, code] : bad)
        EXPECT_EXIT({
            AppFolder folder;
            xer.open("Error.out");
            TIN_dump_error_log_at_exit();
            ins_type = type;
            HS_plot_ico(code, 0, 0, 0, -100, -100, 100, 100, 40, 0.01f, 0);
        }, ::testing::ExitedWithCode(1), "Bad nav type for map!") << type << " code " << code;
}

TEST_F(Map, TrafficClassesAndTheAlertSoundOncePerAlert)
{
    place(185);
    set.numacf = 2;
    const float ft = con.fttomtrs, nm = con.nmtomtrs;
    struct tfc_case {
        float dy_ft, dist_nm;
        int ground;
        int code;   // the symbol's class, 0 for none drawn
        bool alert;
    };
    // The rows sit on either side of the limits: 90 ft alerts and 100 ft does not, although both
    // are class 22; -499 ft is class 24 and -500 ft class 23. The row on the ground keeps its
    // class but stays silent.
    const tfc_case cases[] = {
        {90, 0.9f, 0, 22, true},     {100, 0.5f, 0, 22, false}, {-499, 3.9f, 0, 24, false},
        {-500, 3.9f, 0, 23, false},  {0, 2.0f, 0, 24, false},   {90, 0.9f, 1, 22, false},
        {90, 0.99f, 0, 22, true},    {600, 1.0f, 0, 21, false},
    };
    // Indexed by class minus 20: class 22 is found at s = 408.
    const int cell_s[5] = {0, 392, 408, 424, 440};
    for (const tfc_case& c : cases) {
        // Without the reset, the alert of one row would still be standing in the next and keep it
        // from sounding.
        MAP_tcas_reset();
        played.clear();
        flt[0].onground_any = c.ground;
        flt[1].dob_x = 0;
        // The heading is 0 and north is -z, so a negative offset is straight ahead.
        flt[1].dob_z = -c.dist_nm * nm;   // ahead
        flt[1].dob_y = c.dy_ft * ft;
        frame();
        const std::vector<sym> s = symbol_cells();
        ASSERT_EQ(s.size(), 1u) << c.dy_ft << " ft at " << c.dist_nm;
        EXPECT_NEAR(s[0].s, (float)cell_s[c.code - 20], 0.1f) << c.dy_ft << " ft at " << c.dist_nm;
        EXPECT_EQ(played, c.alert ? std::vector<int>{69} : std::vector<int>{}) << c.dy_ft << " ft at " << c.dist_nm;
    }
    // twenty frames of the same conflict: no more requests; one frame away, and it sounds again
    flt[0].onground_any = 0;
    flt[1].dob_y = 90 * ft, flt[1].dob_z = -0.9f * nm;
    MAP_tcas_reset();
    played.clear();
    // Sixty drawing passes against twenty acting passes, and still one request: the sound belongs
    // to the start of a conflict, not to a frame or a render.
    for (int k = 0; k < 20; k++) frame(3);
    EXPECT_EQ(played.size(), 1u) << "three dome renders a frame ask once";
    // 900 ft ends the conflict, which readies the alert to sound again when the height returns to
    // 90 ft.
    flt[1].dob_y = 900 * ft;
    frame();
    flt[1].dob_y = 90 * ft;
    frame();
    EXPECT_EQ(played.size(), 2u);
    // behind a rose centre low in the window, 0.9 nm lies below its bottom edge: no
    // symbol, the alert all the same
    MAP_tcas_reset();
    played.clear();
    cus_dat_2[185] = -150;   // the window reaches 10 px below the aircraft, 310 above
    // The 310 px above the aircraft span the 10 nm, 31 px per nm, so 0.9 nm behind falls 28 px
    // below the centre where only 10 px are left.
    nav.map_range_sel = 0;   // 10 nm: 0.9 nm is 28 px
    flt[1].dob_z = 0.9f * nm;
    frame();
    EXPECT_TRUE(symbol_cells().empty());
    EXPECT_EQ(played.size(), 1u);
    // a plug-in that takes every other aircraft: no traffic, no alert
    MAP_tcas_reset();
    played.clear();
    flt[1].dob_x = 0, flt[1].dob_z = -0.5f * nm;
    // A count of 1 covers the user's own aircraft and no other.
    plugin_planes = 1;
    frame();
    EXPECT_TRUE(symbol_cells().empty());
    EXPECT_TRUE(played.empty());
    plugin_planes = 50;   // more than there are: held to numacf
    frame();
    EXPECT_EQ(symbol_cells().size(), 1u);
}

TEST_F(Map, TwoMapsSoundTheAlertOnce)
{
    place(185);
    place(371, 1.0f, SLOT + 1);
    // The second slot gets the same layer sizes as the first, because the fixture sets them for
    // one slot only.
    for (int l = 1; l <= 4; l++)
        PAN_tex_size(PAN_layer_tex(l, SLOT + 1), ren.tex_dx_vis[PAN_layer_tex(l, SLOT)], ren.tex_dy_vis[PAN_layer_tex(l, SLOT)],
                     ren.tex_dx_tot[PAN_layer_tex(l, SLOT)], ren.tex_dy_tot[PAN_layer_tex(l, SLOT)]);
    set.numacf = 2;
    flt[1].dob_z = -0.5f * con.nmtomtrs;
    frame(3);
    // Two maps and three renders see the same conflict, and between them they ask once. The alert
    // state is shared by the maps and can still be read after the frame.
    EXPECT_EQ(played, std::vector<int>{69});
    EXPECT_EQ(MAP_tcas_alert(), 1);
}

TEST_F(Map, TheLayerButtonsToggleOnTheirBoxEdgesAndShowTheirState)
{
    PAN_tex_size(PAN_layer_tex(1, SLOT), 28, 14, 32, 16);
    // The order is that of the buttons from left to right, so index k matches the centre at -50 +
    // 20k.
    int* const fields[6] = {&nav.EFIS_wxr, &nav.EFIS_tcas, &nav.EFIS_apt, &nav.EFIS_fix, &nav.EFIS_vor, &nav.EFIS_ndb};
    for (const float size : {1.0f, 2.0f}) {
        place(192, size);
        for (int k = 0; k < 6; k++) {
            const float x = -50.0f + 20.0f * (float)k;
            *fields[k] = 1;
            // The box reaches 7 units from a centre at y = -1, and the corner itself still counts.
            // Offsets scale with the slot, so at size 2 the click is 14 px from the centre.
            mnw.mx = X0 + (x + 7.0f) * size, mnw.my = Y0 + (-1.0f - 7.0f) * size;   // the box's corner
            mnw.mouse_clicked = 1;
            frame();
            EXPECT_EQ(*fields[k], 0) << "button " << k << " size " << size;
            for (int j = 0; j < 6; j++)
                if (j != k) {
                    EXPECT_EQ(*fields[j], 1) << "button " << j << " beside " << k;
                }
            const std::vector<overlay_rec> o = INS_overlays(calls, SLOT);
            ASSERT_EQ(o.size(), 6u);
            // The acting pass comes before the drawing pass of the same frame, so the new state is
            // already visible.
            EXPECT_EQ(o[k].frame, 0) << "dark in the frame of the click";
            EXPECT_FLOAT_EQ(o[k].x, X0 + x * size);
            *fields[k] = 1;
        }
        // 0.5 beyond the edge: nothing
        mnw.mx = X0 + (-50.0f + 7.5f) * size, mnw.my = Y0 - 1.0f * size;
        mnw.mouse_clicked = 1;
        // 7.5 units right of the first centre is past its edge at 7 and short of the second box,
        // which begins at 13.
        frame();
        EXPECT_EQ(nav.EFIS_wxr, 1);
        EXPECT_EQ(nav.EFIS_tcas, 1);
    }
    // a plug-in's 5 shows lit and a click gives 0; -1 shows dark, the map takes it as on,
    // and a click gives 0; two clicks give the value back
    place(192);
    // The second button, -50 + 20, which switches the traffic.
    const float xt = -30.0f;
    auto click = [&] {
        mnw.mx = X0 + xt, mnw.my = Y0 - 1.0f;
        mnw.mouse_clicked = 1;
        frame();
    };
    nav.EFIS_tcas = 5;
    // The pointer is parked far off the panel so that these frames only show the state.
    mnw.mx = mnw.my = -1e4f;
    frame();
    EXPECT_EQ(INS_overlays(calls, SLOT)[1].frame, 1);
    click();
    EXPECT_EQ(nav.EFIS_tcas, 0);
    nav.EFIS_tcas = -1;
    mnw.mx = mnw.my = -1e4f;
    frame();
    EXPECT_EQ(INS_overlays(calls, SLOT)[1].frame, 0);
    click();
    EXPECT_EQ(nav.EFIS_tcas, 0);
    // From 0, one click gives 1 and the next gives 0 again.
    click();
    click();
    EXPECT_EQ(nav.EFIS_tcas, 0);
    // without bus power: nothing drawn, a click changes nothing
    flt[0].ENGN_bat_volt[0] = 0.1f;
    // With the voltage at the no-power limit the click is ignored as well as the drawing left out;
    // had it been taken, the value would now be 1.
    click();
    EXPECT_EQ(nav.EFIS_tcas, 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Map, MapModesChooseTheirFramesRoseCentreAndItems)
{
    place(185);
    add_airport("KSBD", 0, 0);
    apt_lcl_to_wrl[0] = 0, apt_lcl_max = 0;
    // the aircraft on the airport: its symbol at the rose centre in every mode that shows it
    env.lat_sou = -1.0f, env.lon_wes = -1.5f;
    // The two centres differ, -100 and 10, so the height of a symbol tells which pair of settings
    // a mode used.
    cus_dat_1[185] = 0, cus_dat_2[185] = -100, cus_dat_3[185] = 0, cus_dat_4[185] = 10;
    struct mode_case {
        int mode, hsi;
        int back, rose;   // frames, -1 none
        float y_rose;     // the rose centre
        bool symbols;
        int own;          // own-aircraft frame, -1 none
        bool cdi;
    };
    // The HSI flag changes the picture in modes 0 and 3: second frames, centre at 10, no symbols.
    // In modes 2 and 4 it changes nothing. Mode 7 is not a known mode: it has no background or
    // rose, but the symbols are still drawn, about the slot origin.
    const mode_case cases[] = {
        {0, 0, 0, 0, -100, true, 1, true},   {1, 0, 0, 0, -100, true, 1, true},  {2, 0, 0, 0, -100, true, 0, false},
        {3, 0, 0, 0, -100, true, 0, false},  {4, 0, 2, -1, 10, true, -1, false}, {4, 1, 2, -1, 10, true, -1, false},
        {2, 1, 0, 0, -100, true, 0, false},  {0, 1, 1, 1, 10, false, 3, true},   {3, 1, 1, 1, 10, false, 2, false},
        {7, 0, -1, -1, 0, true, 0, false},
    };
    for (const mode_case& c : cases) {
        nav.map_mode = c.mode, nav.map_mode_is_HSI = c.hsi;
        frame();
        const std::vector<overlay_rec> o = INS_overlays(calls, SLOT);
        const std::string what = "mode " + std::to_string(c.mode) + " HSI " + std::to_string(c.hsi);
        // A frame that was not drawn stays null and compares as -1, so missing and wrong frames
        // are both caught.
        const overlay_rec* back = nullptr;
        const overlay_rec* rose = nullptr;
        const overlay_rec* own = nullptr;
        bool cdi = false;
        for (const overlay_rec& r : o) {
            if (r.layer == 1) back = &r;
            if (r.layer == 2) rose = &r;
            if (r.layer == 4) own = &r;
            // The HSI set of frames lies 14 after the first, so 2 and 16 are the same part in the
            // two pictures.
            if (r.layer == 3 && (r.frame == 2 || r.frame == 16)) cdi = true;
        }
        EXPECT_EQ(back ? back->frame : -1, c.back) << what;
        EXPECT_EQ(rose ? rose->frame : -1, c.rose) << what;
        EXPECT_EQ(own ? own->frame : -1, c.own) << what;
        if (back) {
            EXPECT_FLOAT_EQ(back->y, Y0) << what << ": the background on the slot origin";
        }
        if (rose) {
            EXPECT_FLOAT_EQ(rose->y, Y0 + c.y_rose) << what;
        }
        EXPECT_EQ(cdi, c.cdi) << what;
        const std::vector<sym> s = symbol_cells();
        EXPECT_EQ(!s.empty(), c.symbols) << what;
        if (!s.empty()) {
            // Half the 16 px cell is added to get from the quad's corner to the symbol's centre.
            EXPECT_FLOAT_EQ(s[0].x + 8, X0) << what;
            EXPECT_FLOAT_EQ(s[0].y + 8, Y0 + c.y_rose) << what;
        }
    }
}

TEST_F(Map, TheRangeSetsTheScaleFromTheWindowsTop)
{
    place(185);
    nav.map_mode = 4;   // north up about (0, 0): the window's top 160 px above the aircraft
    cus_dat_3[185] = cus_dat_4[185] = 0;
    add_airport("KSBD", 0, 0);
    apt_lcl_to_wrl[0] = 0, apt_lcl_max = 0;
    env.lat_sou = -1.0f, env.lon_wes = -1.5f;
    const float nm = con.nmtomtrs;
    flt[0].dob_z = 5.0f * nm;   // 5 nm south of the airport, and on it the projection's reference
    flt[0].dob_x = 0;
    struct range_case {
        int sel;
        float range;
    };
    // Selectors 0 to 6 double the range from 10 to 640 nm, and values outside, such as 7, -1 and
    // 99, fall back to 10.
    const range_case cases[] = {{0, 10}, {7, 10}, {-1, 10}, {1, 20}, {2, 40}, {6, 640}, {99, 10}};
    for (const range_case& c : cases) {
        nav.map_range_sel = c.sel;
        frame();
        const std::vector<sym> s = symbol_cells();
        ASSERT_EQ(s.size(), 1u) << c.sel;
        // The 160 px up to the window's top stand for the whole range. At 10 nm the airport 5 nm
        // away is 80 px up; at 640 nm it is 1.25 px, rounded to 1.
        EXPECT_NEAR(s[0].y + 8 - Y0, intround(160.0f * 5.0f / c.range), 0.51f) << "selector " << c.sel;
    }
    // the argus display reads 10 nm whatever the selector, the radar draws no symbols
    nav.map_range_sel = 6;
}

TEST_F(Map, TheTrackUpMapTurnsTheShortWayAndTheHeadingReadsMagnetic)
{
    place(185);
    nav.map_mode = 2;
    struct trk_case {
        float psi, track, v, mag_var;
        int readout[3];
    };
    // Between 1 and 2 m/s the map turns from heading to track in proportion: 10 and 20 at 1.5 m/s
    // give 15. The variation is added and the sum wrapped, so 359 + 2 reads 001. Fractions are cut
    // off: 5.7 reads 005.
    const trk_case cases[] = {
        {10, 20, 1.5f, 0, {0, 1, 5}},
        {350, 10, 1.5f, 0, {3, 6, 0}},   // the short way across north: 0 (360), not 180
        {350, 10, 1.0f, 0, {3, 5, 0}},
        {350, 10, 2.0f, 0, {0, 1, 0}},
        {359, 359, 0, 2, {0, 0, 1}},
        {5.7f, 5.7f, 0, 0, {0, 0, 5}},
    };
    for (const trk_case& c : cases) {
        flt[0].psi = c.psi, flt[0].h_path = c.track, flt[0].V_msc = c.v, env.mag_var = c.mag_var;
        frame();
        std::vector<quad_struct> digits;
        // The heading digits are picked out by their size of 6 x 12 px; the count below makes sure
        // that nothing else of that size was drawn.
        for (const quad_struct& q : PAN_quads(calls))
            if (std::fabs(q.x2 - q.x1 - 6.0f) < 0.01f && std::fabs(q.y2 - q.y1 - 12.0f) < 0.01f) digits.push_back(q);
        ASSERT_EQ(digits.size(), 3u) << c.psi << " " << c.track;
        for (int i = 0; i < 3; i++) {
            // Each digit value is 6 texels further along t, and each place has its own column 12
            // texels further along s.
            EXPECT_NEAR(digits[i].t1 * 512.0f, 226.0f + 6.0f * (float)c.readout[i], 0.1f) << c.psi << " digit " << i;
            EXPECT_NEAR(digits[i].s1 * 512.0f, 470.0f + 12.0f * (float)i, 0.1f) << "the lower-left corner on the column's right side";
            EXPECT_FLOAT_EQ(digits[i].x1, X0 - 9.0f + 6.0f * (float)i);
        }
        const overlay_rec* rose = nullptr;
        for (const overlay_rec& r : INS_overlays(calls, SLOT))
            if (r.layer == 2) rose = &r;
        ASSERT_TRUE(rose);
        const float mag = c.readout[0] * 100 + c.readout[1] * 10 + c.readout[2];
        // The rose turns against the heading, so angle plus readout must be a multiple of 360. The
        // tolerance of one degree is for the fraction that the digits drop.
        EXPECT_NEAR(std::remainder(rose->ang + mag, 360.0f), 0.0f, 1.0f) << "the rose turned by the magnetic up";
    }
}

TEST_F(Map, TheClipBoxIsTheMapWindowOnThePanel)
{
    for (const float size : {1.0f, 2.0f}) {
        place(185, size);
        nav.map_mode = 2;
        frame();
        int x = 0, y = 0, w = 0, h = 0, n = 0;
        for (const std::string& c : calls)
            if (sscanf(c.c_str(), "# scissor %d %d %d %d", &x, &y, &w, &h) == 4 || sscanf(c.c_str(), "scissor %d %d %d %d", &x, &y, &w, &h) == 4)
                n++;
        ASSERT_GE(n, 1) << size;
        // The window is 320 units square about the slot origin. Before offset and scale, size 1
        // starts at 240, 140 and size 2 at 80, -20 with a side of 640. The panel's offset applies
        // to x alone.
        EXPECT_EQ(x, (int)((mnw.x_off + X0 - 160.0f * size) * mnw.xy_scale)) << size;
        EXPECT_EQ(y, (int)((Y0 - 160.0f * size) * mnw.xy_scale)) << size;
        EXPECT_EQ(w, (int)(320.0f * size * mnw.xy_scale)) << size;
        EXPECT_EQ(h, (int)(320.0f * size * mnw.xy_scale)) << size;
    }
}

TEST_F(Map, TheFmsRouteRunsFromTheActiveLegsStart)
{
    place(185);
    nav.map_mode = 4;
    cus_dat_3[185] = cus_dat_4[185] = 0;
    // An entry with both coordinates 0 is an empty one, which the route skips.
    for (int e = 0; e < 100; e++) nav.fms_lat[e] = nav.fms_lon[e] = 0;
    for (int e : {0, 1, 2, 4, 5, 98, 99}) nav.fms_lat[e] = 34.0f + 0.01f * (float)e, nav.fms_lon[e] = -117.0f;
    struct fms_case {
        int next;
        int lines;
    };
    // 3: from 2 to 4 (3 empty), 4 to 5, 5 to 98, 98 to 99; -5: the aircraft to 0 and on
    const fms_case cases[] = {{3, 4}, {-5, 7}, {150, 1}, {99, 1}};
    // 150 is held to the last index, 99, and leaves the one leg from 98. With -5 the start is the
    // aircraft, so the seven filled entries give seven legs.
    for (const fms_case& c : cases) {
        nav.fms_next_index = c.next;
        frame();
        int lines = 0;
        // Each leg opens its own GL_LINES primitive, recorded under the value 1, so counting those
        // counts the legs.
        for (const std::string& k : calls) lines += k == "begin 0001";
        EXPECT_EQ(lines, c.lines) << c.next;
    }
}

TEST_F(Map, NoPowerOrASecondDisplayFailedIsDark)
{
    place(185);
    // A powered frame comes first, to show that the empty records below are due to the failures
    // and not to the set-up.
    frame();
    EXPECT_FALSE(calls.empty());
    flt[0].ENGN_bat_volt[0] = 0.1f;
    frame();
    EXPECT_TRUE(calls.empty());
    flt[0].ENGN_bat_volt[0] = 1.0f;
    // The map looks at entry 8 of the failures, where the EFIS elements look at entry 7, so each
    // display can fail alone.
    flt[0].fail_stat[8] = FLT_FAILED;
    frame();
    EXPECT_TRUE(calls.empty());
}

TEST_F(Map, TheGpsDestinationIsDrawnFromTheIndexItNames)
{
    place(185);
    nav.map_mode = 4;
    cus_dat_3[185] = cus_dat_4[185] = 0;
    env.lat_sou = -1.0f, env.lon_wes = -1.5f;   // the projection's reference at (0, 0)
    add_airport("KAAA", 0, 0);
    add_airport("KBBB", 0.01f, 0, 16);        // a seaplane base: only as the destination
    add_airport("KCCC", 0.02f, 0, 1, false);  // no runway, no place
    add_nav("AB", 2, 0, 0.01f);
    apt_lcl_to_wrl[0] = 0, apt_lcl_to_wrl[1] = 1, apt_lcl_to_wrl[2] = 2, apt_lcl_max = 2;
    ndb_lcl_to_wrl[0] = 0, ndb_lcl_max = 0;
    // Counts the symbols of one kind by their cell in the sheet: airports at 408, 272 and NDBs at
    // 392, 224.
    auto count = [&](float s, float t) {
        int n = 0;
        for (const sym& c : symbol_cells()) n += std::fabs(c.s - s) < 0.1f && std::fabs(c.t - t) < 0.1f;
        return n;
    };
    frame();
    EXPECT_EQ(count(408, 272), 1) << "the land airport; neither the seaplane base nor the one without runways";
    struct gps_case {
        int type, apt, ndb;
        int airports, ndbs;
    };
    // The airport destination is left out of the ordinary drawing of the list, or added when the
    // list would skip it, so it shows once either way. An NDB destination is drawn on top of its
    // list entry, hence 2. Indexes outside the world lists add nothing.
    const gps_case cases[] = {
        {1, 1, 0, 2, 1},           // the destination drawn although not a land airport, once
        {1, 0, 0, 1, 1},           // the destination in the list: once
        {1, 2, 0, 1, 1},           // no runway: nowhere
        {1, -1, 0, 1, 1},          {1, 1000000, 0, 1, 1},   // outside the list
        {2, 0, 0, 1, 2},           // a destination NDB in the local list: twice
        {2, 0, -1, 1, 1},          {2, 0, 1000000, 1, 1},
    };
    for (const gps_case& c : cases) {
        nav.gps_type = c.type, nav.gps_apt_index = c.apt, nav.gps_ndb_index = c.ndb, nav.gps_use_index = 0;
        frame();
        EXPECT_EQ(count(408, 272), c.airports) << c.type << " " << c.apt << " " << c.ndb;
        EXPECT_EQ(count(392, 224), c.ndbs) << c.type << " " << c.apt << " " << c.ndb;
    }
    // an empty list draws none of its kind; a position that is not a number draws nothing
    apt_lcl_max = ndb_lcl_max = -1;
    nav.gps_type = 0;
    frame();
    EXPECT_TRUE(symbol_cells().empty());
    // Every distance from the aircraft becomes NaN, and the refilled airport list must then draw
    // no symbol at all.
    flt[0].dob_x = NAN;
    apt_lcl_max = 2;
    frame();
    EXPECT_TRUE(symbol_cells().empty());
}

TEST_F(Map, TheArgusDisplaysModesButtonsAndReadouts)
{
    place(331);
    // The fixture's layer sizes suit type 185, so this display gets its own for buttons, labels,
    // strip and digits.
    PAN_tex_size(PAN_layer_tex(1, SLOT), 28, 14, 32, 16);
    PAN_tex_size(PAN_layer_tex(2, SLOT), 66, 12, 128, 16);
    PAN_tex_size(PAN_layer_tex(3, SLOT), 512, 32, 512, 32);
    PAN_tex_size(PAN_layer_tex(4, SLOT), 96, 48, 128, 64);
    add_airport("KAAA", 0, 0);
    apt_lcl_to_wrl[0] = 0, apt_lcl_max = 0;
    env.lat_sou = -1.0f, env.lon_wes = -1.5f;
    nav.EFIS_apt = 0;   // the argus display shows its symbols whatever the switches say
    set.numacf = 2;
    flt[1].dob_z = -0.5f * con.nmtomtrs;
    // the aircraft's own symbol: cell 0 of the strip, 12 x 24, at the rose centre
    struct mode_case {
        int mode;
        float y;
    };
    // The rose centre lies 13 px left of the slot origin in all three modes, but at -5 in modes 7
    // and 9 and -30 in mode 8.
    for (const mode_case& m : {mode_case{7, -5}, mode_case{9, -5}, mode_case{8, -30}}) {
        nav.arg_mode = m.mode;
        frame();
        std::vector<sym> own;
        for (const sym& q : syms_of(calls))
            if (q.w == 12.0f && q.h == 24.0f && std::fabs(q.s - 212.0f) < 0.1f) own.push_back(q);
        ASSERT_EQ(own.size(), 1u) << m.mode << ": no traffic on the argus display";
        // 6 and 12 are half the cell, which takes the corner to the centre.
        EXPECT_FLOAT_EQ(own[0].x + 6, X0 - 13) << m.mode;
        EXPECT_FLOAT_EQ(own[0].y + 12, Y0 + m.y) << m.mode;
        int apts = 0;
        // The airport is the third cell of the strip, 212 + 2 x 12 = 236.
        for (const sym& q : syms_of(calls)) apts += q.w == 12.0f && std::fabs(q.s - 236.0f) < 0.1f;
        EXPECT_EQ(apts, 1);
        const std::vector<overlay_rec> o = INS_overlays(calls, SLOT);
        int lit = -1, buttons = 0;
        for (size_t k = 0; k < o.size(); k++)
            if (o[k].layer == 1) {
                // The lit button is noted by its place in the drawing order, which runs through
                // modes 7, 8 and 9.
                if (o[k].frame == 1) lit = buttons;
                buttons++;
            }
        EXPECT_EQ(buttons, 3);
        EXPECT_EQ(lit, m.mode - 7) << "the button of the mode in force lit";
    }
    // a mode of no button (a plug-in's 0): the map about the slot origin, no button lit
    nav.arg_mode = 0;
    frame();
    {
        std::vector<sym> own;
        for (const sym& q : syms_of(calls))
            if (q.w == 12.0f && q.h == 24.0f && std::fabs(q.s - 212.0f) < 0.1f) own.push_back(q);
        ASSERT_EQ(own.size(), 1u);
        EXPECT_FLOAT_EQ(own[0].x + 6, X0);
        EXPECT_FLOAT_EQ(own[0].y + 12, Y0);
        for (const overlay_rec& r : INS_overlays(calls, SLOT))
            if (r.layer == 1) {
                EXPECT_EQ(r.frame, 0);
            }
    }
    // a click on the top button: mode 7
    nav.arg_mode = 8;
    // The button's centre is at 42, 24 and the click lands on the corner of its box, 7 units out
    // each way.
    mnw.mx = X0 + 42 + 7, mnw.my = Y0 + 24 - 7;
    mnw.mouse_clicked = 1;
    frame();
    EXPECT_EQ(nav.arg_mode, 7);
    // readouts: 0.7 nm the point and 7; 12.0 nm; 1,234 kt shows 234
    struct readout_case {
        float dist, kts;
        std::vector<int> dist_cells, kts_cells;
    };
    // Cells 0 to 9 are the digits, 10 the point and 14 a blank. So 12.0 nm reads blank, 1, 2,
    // point, 0, and 5 kt has two blanks before the 5.
    const readout_case cases[] = {
        {0.7f, 1234.0f, {14, 14, 14, 10, 7}, {2, 3, 4}},
        {12.0f, 5.0f, {14, 1, 2, 10, 0}, {14, 14, 5}},
    };
    for (const readout_case& c : cases) {
        nav.dme_dist_nm[4] = c.dist;
        flt[0].V_msc = c.kts / con.msctokts;
        frame();
        std::vector<quad_struct> cells;
        for (const quad_struct& q : PAN_quads(calls))
            if (std::fabs(q.x2 - q.x1 - 6.0f) < 0.01f && std::fabs(q.y2 - q.y1 - 12.0f) < 0.01f) cells.push_back(q);
        ASSERT_EQ(cells.size(), 11u) << c.dist << ": five distance cells, three course, three speed";
        // The sheet shows 96 of its 128 texels and holds 16 cells in them, 6 texels each.
        // Multiplying s by 128 gives texels, and by 16 / 96 the cell.
        for (size_t k = 0; k < 5; k++) EXPECT_EQ((int)lroundf(cells[k].s1 * 16.0f * 128.0f / 96.0f), c.dist_cells[k]) << c.dist << " cell " << k;
        for (size_t k = 0; k < 3; k++) EXPECT_EQ((int)lroundf(cells[8 + k].s1 * 16.0f * 128.0f / 96.0f), c.kts_cells[k]) << c.kts << " cell " << k;
        EXPECT_FLOAT_EQ(cells[0].x1, X0 - 13 - 35) << "the distance at x -35 from the rose centre";
        // The quads come in drawing order, five for distance, three for course and three for
        // speed, so the speed starts at index 8.
        EXPECT_FLOAT_EQ(cells[8].x1, X0 - 13 + 12);
    }
}

TEST_F(Map, TheWeatherRadarShowsItsRingsAndTheWeatherOnlyInTheRain)
{
    place(333);
    PAN_tex_size(PAN_layer_tex(2, SLOT), 160, 160, 256, 256);
    add_airport("KAAA", 0, 0);
    apt_lcl_to_wrl[0] = 0, apt_lcl_max = 0;
    env.lat_sou = -1.0f, env.lon_wes = -1.5f;
    env.lo_x = env.lo_z = -50000.0f, env.hi_x = env.hi_z = 50000.0f;
    frame();
    EXPECT_EQ(PAN_count(calls, "bind 477"), 0) << "no rain, no weather";
    std::vector<overlay_rec> o = INS_overlays(calls, SLOT);
    ASSERT_EQ(o.size(), 1u) << "the rings alone";
    EXPECT_EQ(o[0].layer, 2);
    EXPECT_FLOAT_EQ(o[0].y, Y0 - 30.0f);
    // The airport stands right at the aircraft and the switches are on, yet this display leaves it
    // out.
    EXPECT_TRUE(symbol_cells().empty());
    atm.rain_set = 0.5f;
    frame();
    EXPECT_EQ(PAN_count(calls, "bind 477"), 1);
    EXPECT_EQ(INS_overlays(calls, SLOT).size(), 1u);
    // the map's weather follows its switch and needs rain strictly above 0
    place(185);
    // The rain is still 0.5 here, so the missing weather is due to the switch alone. The next step
    // turns that round, with the switch on and the rain at 0.
    nav.EFIS_wxr = 0;
    frame();
    EXPECT_EQ(PAN_count(calls, "bind 477"), 0);
    nav.EFIS_wxr = 1;
    atm.rain_set = 0.0f;
    frame();
    EXPECT_EQ(PAN_count(calls, "bind 477"), 0);
}

TEST_F(Map, ARoseCentreAboveTheWindowDrawsOnlyTheFrames)
{
    place(185);
    add_airport("KAAA", 0, 0);
    apt_lcl_to_wrl[0] = 0, apt_lcl_max = 0;
    env.lat_sou = -1.0f, env.lon_wes = -1.5f;
    set.numacf = 2;
    flt[1].dob_z = -0.5f * con.nmtomtrs;
    // 160 puts the centre on the window's top edge and 200 puts it 40 px above. The scale comes
    // from the distance between the two, which is then zero or negative and gives no usable map.
    for (const float y : {160.0f, 200.0f}) {
        cus_dat_2[185] = y;
        MAP_tcas_reset();
        played.clear();
        frame();
        const std::vector<overlay_rec> o = INS_overlays(calls, SLOT);
        ASSERT_EQ(o.size(), 2u) << y;
        EXPECT_EQ(o[0].layer, 1);
        EXPECT_EQ(o[1].layer, 2);
        EXPECT_TRUE(symbol_cells().empty());
        // Without a map there is no clip box either; the background and rose are drawn outside it.
        EXPECT_EQ(PAN_count(calls, "scissor"), 0);
        EXPECT_TRUE(played.empty()) << "no map, no traffic step";
    }
}

TEST_F(Map, TheHeadingDigitsAndPointersScaleWithTheSlot)
{
    place(185, 2.0f);
    nav.map_mode = 0;
    flt[0].psi = 123.0f;
    nav.type[0] = 3, nav.HSIsel = 7;   // outside the selector: NAV 1
    // One dot is 14 units, 28 px at size 2. The course of 213 is 90 degrees right of the heading,
    // so a deviation to its right points down the screen: 300 - 200 - 28 = 72.
    nav.hdef_dot[0] = 1.0f;
    nav.OBS_mag[0] = 123.0f + 90.0f;   // the course 90 degrees right of up
    frame();
    std::vector<quad_struct> digits;
    // At size 2 the digits measure 12 x 24 px instead of 6 x 12.
    for (const quad_struct& q : PAN_quads(calls))
        if (std::fabs(q.x2 - q.x1 - 12.0f) < 0.01f && std::fabs(q.y2 - q.y1 - 24.0f) < 0.01f) digits.push_back(q);
    ASSERT_EQ(digits.size(), 3u);
    EXPECT_FLOAT_EQ(digits[1].x1 - digits[0].x1, 12.0f) << "the digits advance with the slot's size";
    // the deviation bar: one dot is 14 units across the course, turned with it
    const overlay_rec* bar = INS_find(INS_overlays(calls, SLOT), 3, 1);
    ASSERT_TRUE(bar);
    EXPECT_NEAR(bar->x, X0, 0.05f);
    EXPECT_NEAR(bar->y, Y0 - 100.0f * 2.0f - 14.0f * 2.0f, 0.05f) << "the rose centre, then 14 units down";
    EXPECT_NEAR(std::remainder(bar->ang - 90.0f, 360.0f), 0.0f, 0.01f) << "turned with the course";
    // the HSI picture: the second set of frames
    nav.map_mode_is_HSI = 1;
    frame();
    // The same bar is frame 1 in the map picture and 15 in the HSI picture, and the two must not
    // be drawn together.
    EXPECT_TRUE(INS_find(INS_overlays(calls, SLOT), 3, 15));
    EXPECT_FALSE(INS_find(INS_overlays(calls, SLOT), 3, 1));
}

TEST_F(Map, TheActingPassDrawsNothing)
{
    place(185);
    place(331, 1.0f, SLOT + 1);
    place(192, 1.0f, SLOT + 2);
    add_airport("KAAA", 0, 0);
    apt_lcl_to_wrl[0] = 0, apt_lcl_max = 0;
    env.lat_sou = -1.0f, env.lon_wes = -1.5f;
    set.numacf = 2;
    flt[1].dob_z = -0.5f * con.nmtomtrs;
    atm.rain_set = 1.0f;
    // One route point, rain, an airport and traffic give most layers of the map something to draw,
    // so an empty record says more.
    nav.fms_lat[0] = 0.1f;
    for (int mode : {0, 2, 4}) {
        nav.map_mode = mode;
        MAP_tcas_reset();
        played.clear();
        OGL_forget_binds();
        GLR_start();
        PANEL_update_per_frame();
        EXPECT_TRUE(GLR_stop().empty()) << "mode " << mode;
        EXPECT_EQ(played.size(), 1u) << "the alert is the acting pass's";
        // This frame acts once more on the same conflict and then draws three times, and neither
        // adds a request. The symbols in its record show that the state had something to draw all
        // along.
        frame(3);
        EXPECT_EQ(played.size(), 1u) << "and the drawing passes leave it alone";
        EXPECT_FALSE(symbol_cells().empty());
    }
}
