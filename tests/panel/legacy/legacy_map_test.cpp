// The legacy moving maps, the EFIS option panel and the EFIS elements on fixture states:
// lists built in code, the mouse scripted through acting passes, the readouts, lines,
// needles and lamps heard at their routines and the map symbols read back from the GL
// record of drawing passes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "io/sound.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/in_line.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/panel/gauges/call_wraps.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/legacy/drawn_calls.h"
#include "tests/panel/legacy/legacy_slot.h"
#include "world/apt_file.h"
#include "world/nav_files.h"
#include "world/region.h"
#include "world/world_lists.h"

// The families the primary elements and the HSI mode hand on, heard and not drawn: they
// are drawn and tested as their own.
PAN_WRAPPED(void, arthoriz, "_Z19OLD_update_arthorizv", ())
PAN_WRAPPED(void, dg_hsi, "_Z17OLD_update_DG_HSIv", ())
PAN_WRAPPED(void, airspeed, "_Z19OLD_update_airspeedv", ())
PAN_WRAPPED(void, altitude, "_Z19OLD_update_altitudev", ())
PAN_WRAPPED(void, loc_gls, "_Z18OLD_update_loc_glsf", (float psi_mag))
void wrap_arthoriz() { PAN_report_call("OLD_update_arthoriz", {}); }
void wrap_dg_hsi() { PAN_report_call("OLD_update_DG_HSI", {}); }
void wrap_airspeed() { PAN_report_call("OLD_update_airspeed", {}); }
void wrap_altitude() { PAN_report_call("OLD_update_altitude", {}); }
void wrap_loc_gls(float psi_mag) { PAN_report_call("OLD_update_loc_gls", {psi_mag}); }

int plugin_planes = -1;   // what the plug-in manager answers, -1 as if none were bound
// The asm labels spell the symbols of the linker's --wrap option: callers of
// SVPGetNumberPlanesToHandle land in wrap_planes(), and real_planes() reaches the real routine.
// The mangled part must match the signature (int, int), or the link no longer connects them.
int real_planes(int count, int flag) __asm__("__real__Z26SVPGetNumberPlanesToHandleii");
int wrap_planes(int count, int flag) __asm__("__wrap__Z26SVPGetNumberPlanesToHandleii");
// Zero is an answer like any other; only a negative plugin_planes passes the question on to the
// real routine.
int wrap_planes(int count, int flag) { return plugin_planes >= 0 ? plugin_planes : real_planes(count, flag); }

namespace {

constexpr float X0 = 400.0f, Y0 = 300.0f;

std::vector<int> played;
// Keeps the buffer number of play requests alone, so other sound calls a pass makes do not disturb
// the counts in the traffic test.
void record_sound(const sound_request_struct& r)
{
    if (std::string(r.call) == "SOUND_play_buffer") played.push_back(r.snd);
}

struct sym {
    float x, y, s, t;   // centre about the slot, the cell's corner in sheet pixels
};

// Every test starts from a powered aircraft with empty world lists, all layers on and the 40-mile
// range, then changes only what it is about. The states are globals, so SetUp() must set whatever
// an earlier test could have left behind.
class LegacyMap : public Panel {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so that the values below stand on top of whatever it sets.
        Panel::SetUp();
        flt[0] = flt_struct{};
        flt[1] = flt_struct{};
        flt[2] = flt_struct{};
        nav = nav_struct{};
        LEGACY_slot_at(5, 185, X0, Y0);
        set.battery = set.avionics = 1;
        set.numacf = 1;
        set.drawboats = 0;
        veh[0].num_engines = 1;
        // Power for the displays: tests put this to zero to see the slots go blank.
        flt[0].ENGN_bat_volt[0] = 1.0f;
        env.mag_var = 0.0f;
        env.planet = 0;
        CON_set_planet(0);
        // the projection's reference at (0, 0)
        env.lat_sou = -1.0f, env.lon_wes = -1.5f;
        // Boats are placed a billion metres off so that none comes within a map's range.
        for (int i = 0; i < 6; i++) env.boat_x[i] = env.boat_z[i] = 1e9f;
        atm.rain_set = 0.0f;
        // Each maximum is the index of the last valid entry, not a count, so -1 means an empty
        // list and 0 means one entry.
        apt_lcl_max = vor_lcl_max = ndb_lcl_max = fix_lcl_max = -1;
        vec_apt.clear(), vec_nav.clear(), vec_fix.clear();
        nav.map_range_sel = 2;
        nav.arg_mode = 8;
        nav.EFIS_wxr = nav.EFIS_tcas = nav.EFIS_apt = nav.EFIS_fix = nav.EFIS_vor = nav.EFIS_ndb = 1;
        nav.EFIS_1_sel = nav.EFIS_2_sel = 1;
        played.clear();
        SOUND_set_recorder(record_sound);
        OLD_map_forget();
        // Negative lets wrap_planes() ask the real manager; the traffic test sets its own answer.
        plugin_planes = -1;
        drawn_calls.clear();
        drawn_listening = true;
    }
    void TearDown() override
    {
        // Listening and the sound recorder are switched off before the lists are emptied and the
        // base fixture is torn down, so nothing is recorded from here on.
        drawn_listening = false;
        SOUND_set_recorder(nullptr);
        vec_apt.clear(), vec_nav.clear(), vec_fix.clear();
        apt_lcl_max = vor_lcl_max = ndb_lcl_max = fix_lcl_max = -1;
        set.numacf = 1;
        plugin_planes = -1;
        mnw.win_x = mnw.win_y = 0.0f;
        ins_size = 1.0f;
        Panel::TearDown();
    }
    // Sends a slot type to the routine that serves it: 192 to the option panel, the listed map
    // types to the map, any other to the elements. A type missing from the map's list would go to
    // the element routine.
    static void call(int type)
    {
        ins_type = type;
        if (type == 192) OLD_update_EFIS_mode();
        else if (type == 185 || type == 186 || type == 187 || type == 331 || type == 333 || (type >= 371 && type <= 373))
            OLD_update_EFIS_map();
        else OLD_update_EFIS_element();
    }
    // an acting pass; with a click at (dx, dy) of the slot when click
    static void act(int type, bool click = false, float dx = 0, float dy = 0)
    {
        // Each call is a new frame, as pan_frame goes up. Code that needs several slots within one
        // frame has to use call() directly, as the traffic test does.
        pan_acting = 1;
        pan_mouse = click;
        pan_frame++;
        // Offsets are given for size 1 and scaled here, so a button keeps its dx and dy at every
        // size: at size 2, dx -51 clicks at 400 - 102 = 298. Without a click the mouse is parked
        // far outside every box.
        mnw.mx = click ? X0 + dx * ins_size : -10000.0f;
        mnw.my = click ? Y0 + dy * ins_size : -10000.0f;
        mnw.mouse_clicked = click;
        call(type);
        mnw.mouse_clicked = 0;
        mnw.mx = mnw.my = -10000.0f;
        pan_mouse = 0;
    }
    // a drawing pass: what it handed the routines, its GL record in gl
    std::vector<drawn_rec> draw(int type)
    {
        // Leaves pan_frame alone, so several draws belong to the frame of the last acting pass.
        // The calls are cleared first and returned as a copy; drawn_calls and gl also keep this
        // pass until the next one. Acting mode is put back at the end.
        PAN_drawing_mode();
        drawn_calls.clear();
        GLR_start();
        call(type);
        gl = GLR_stop();
        pan_acting = 1;
        pan_mouse = 0;
        return drawn_calls;
    }
    // Picks the calls of one routine and keeps their order, which the tests rely on when they
    // index the first, third or last one.
    static std::vector<drawn_rec> only(const std::vector<drawn_rec>& d, const char* fn)
    {
        std::vector<drawn_rec> out;
        for (const drawn_rec& r : d)
            if (r.fn == fn) out.push_back(r);
        return out;
    }
    // the 14-px symbol cells of the last drawing pass
    std::vector<sym> symbols() const
    {
        // Symbols are told from other quads only by their exact size of 14 by 14. Adding 7 turns
        // the corner into the centre, and multiplying by 512 turns texture coordinates into sheet
        // pixels.
        std::vector<sym> out;
        for (const quad_struct& q : PAN_quads(gl))
            if (q.x2 - q.x1 == 14.0f && q.y2 - q.y1 == 14.0f)
                out.push_back({q.x1 + 7 - X0, q.y1 + 7 - Y0, q.s1 * 512.0f + 0.01f, q.t1 * 512.0f + 0.01f});
        return out;
    }
    // quads whose lower edge lies on a label's row below the symbol at (x, y)
    int label_glyphs(const sym& s) const
    {
        // A label has one quad per character, so the count is the label's length. The row lies 15
        // px under the symbol's centre, which is 8 px under its lower edge, and 40 px to either
        // side keeps out labels of other symbols.
        int n = 0;
        for (const quad_struct& q : PAN_quads(gl))
            if (q.y1 == s.y + Y0 - 15.0f && std::fabs(q.x1 - (s.x + X0)) < 40.0f) n++;
        return n;
    }
    std::vector<std::string> gl;
};

// The map's aircraft point and scale of a 185 at size 1 and the range of step sel.
constexpr float XP = 0.0f, YP = -115.0f + 0.15f * 230.0f, R185 = 0.85f * 230.0f;
// Doubles from 10 miles at step 0 to 640 at step 6; any step outside gives 10, the same fallback
// the map is expected to use.
float range_nm(int sel) { return sel >= 0 && sel <= 6 ? 10.0f * (float)(1 << sel) : 10.0f; }

// lat, lon of the place drawn at (px, py) about the slot of a heading-up map from (0, 0)
void latlon_at(float px, float py, float xp, float yp, float R, float range, float* lat, float* lon)
{
    // Pixels per metre: R pixels stand for the whole range. For a 185 at 40 miles that is 195.5 /
    // (40 * 1852), about 0.0026.
    const float ppm = R / (range * con.nmtomtrs);
    // North is negative z, so a place above the aircraft point gets a negative dz and from it a
    // positive latitude. The longitude is then widened by the cosine of that latitude, which is
    // why the latitude is worked out first.
    const float dx = (px - xp) / ppm, dz = -(py - yp) / ppm;
    *lat = -dz / con.planet_deg_mtrs;
    *lon = dx / (con.planet_deg_mtrs * cosf(*lat * con.degtorad));
}

// Returns the index in vec_nav, which is what the local lists store. The tests use type 2 for
// entries of the NDB list and 3 for those of the VOR list.
int add_nav(const char* id, int type, float lat, float lon)
{
    vec_nav_struct v{};
    v.type = type, v.lat = lat, v.lon = lon;
    snprintf(v.nav_id, sizeof v.nav_id, "%s", id);
    vec_nav.push_back(v);
    return (int)vec_nav.size() - 1;
}
// The airport gets one runway, pointing east, because the map draws the destination from its
// runway. The index returned is the one in vec_apt.
int add_airport(const char* id, float lat, float lon)
{
    vec_apt_struct a{};
    a.apt_type = 1;
    snprintf(a.apt_id, sizeof a.apt_id, "%s", id);
    vec_rwy_struct r{};
    r.lat = lat, r.lon = lon, r.psi_true = 90.0f;
    a.rwy.push_back(r);
    vec_apt.push_back(a);
    return (int)vec_apt.size() - 1;
}
void ndb_at(const char* id, float px, float py, float xp, float yp, float R, float range)
{
    float lat, lon;
    latlon_at(px, py, xp, yp, R, range, &lat, &lon);
    // The maximum is raised before it is used as the index, since it names the last entry: the
    // first navaid moves it from -1 to 0.
    ndb_lcl_to_wrl[++ndb_lcl_max] = add_nav(id, 2, lat, lon);
}

constexpr float NDB_S = 56, NDB_T = 231, FIX_S = 41, FIX_T = 231;

}  // namespace

TEST(LegacyMapWedge, TheDisplayTestKeepsToTheBoxAndTheUpwardWedgeButOnTheArgus)
{
    struct wedge_case {
        int type;
        float x, y;
        int in;
    };
    // At (-90, -100) and (90, -100) the point is inside the box of 95 by 115, so only the wedge
    // can reject it, while (-90, 0) is high enough to pass. The upper right corner (95, 115) still
    // counts as in. For 331 the low corner point (-39, -39) passes, and a NaN is out.
    const wedge_case cases[] = {
        {185, 0, -114, 1},  {185, 0, -115, 0},   {185, -90, -100, 0}, {185, 90, -100, 0},
        {185, -90, 0, 1},   {185, 95, 115, 1},   {185, 96, 115, 0},   {185, 0, 116, 0},
        {331, -39, -39, 1}, {331, 23, 40, 1},    {331, 24, 0, 0},     {331, 0, NAN, 0},
    };
    for (const wedge_case& k : cases) {
        // OLD_in_efis() has no type parameter; it takes the type from this global, so it must be
        // set before the call.
        ins_type = k.type;
        const float x1 = k.type == 331 ? -40 : -95, x2 = k.type == 331 ? 23 : 95;
        const float y1 = k.type == 331 ? -40 : -115, y2 = k.type == 331 ? 40 : 115;
        EXPECT_EQ(OLD_in_efis(x1, y1, x2, y2, k.x, k.y), k.in) << k.type << " " << k.x << " " << k.y;
    }
}

TEST_F(LegacyMap, ARangeStepOutsideTheTableShowsTheTenMileScaleAndStaysStored)
{
    for (int sel : {0, 2, 6, 7, -1, 40}) {
        nav.map_range_sel = sel;
        const auto n = only(draw(185), "number");
        ASSERT_FALSE(n.empty()) << sel;
        // The first number drawn is the scale label at half range: step 2 is 40 miles and shows
        // 20, steps 7, -1 and 40 fall back to 10 miles and show 5. It sits 3 px under the half-way
        // point, at -80.5 + 97.75 - 3 = 14.25.
        EXPECT_FLOAT_EQ((float)n[0].arg[3], range_nm(sel) / 2.0f) << sel;
        EXPECT_FLOAT_EQ((float)n[0].arg[2], YP + 0.5f * R185 - 3.0f) << sel;
        EXPECT_EQ(nav.map_range_sel, sel);
    }
}

TEST_F(LegacyMap, TheArgusButtonsStepTheRangeWithinItsTableAndPickTheLayout)
{
    struct click_case {
        int sel_before;
        float x, y;
        int sel_after, mode_after;
    };
    // On the shared edge both buttons act and cancel out. From step 0 the result must be 0 as
    // well: a down held at 0 and then followed by an up would leave 1. A stored 40 comes back to
    // the last step, 6, on the next up.
    const click_case cases[] = {
        {0, 38, -18, 0, 8},   // range down at the first step stays there
        {3, 38, -18, 2, 8},   {6, 38, -32, 6, 8},   {3, 38, -32, 4, 8},
        {3, 38, -25, 3, 8},   // the shared edge: down and up in the same frame
        {0, 38, -25, 0, 8},   {40, 38, -32, 6, 8},  {3, 38, 29, 3, 7},  {3, 38, 0, 3, 9},
        {3, 50, -18, 3, 8},   // beside the buttons
    };
    for (const click_case& k : cases) {
        nav.map_range_sel = k.sel_before, nav.arg_mode = 8;
        act(331, true, k.x, k.y);
        EXPECT_EQ(nav.map_range_sel, k.sel_after) << k.sel_before << " at " << k.y;
        EXPECT_EQ(nav.arg_mode, k.mode_after) << k.y;
    }
    // a drawing pass sees the press too, but only the acting pass acts
    nav.map_range_sel = 3;
    // The press is scripted by hand here because act() would turn the pass into an acting one.
    PAN_drawing_mode();
    mnw.mx = X0 + 38, mnw.my = Y0 - 18, mnw.mouse_clicked = 1;
    call(331);
    mnw.mouse_clicked = 0, pan_acting = 1;
    EXPECT_EQ(nav.map_range_sel, 3);
    // the selected layout's box lit, its label green
    nav.arg_mode = 9;
    // For these calls arg[0] is the colour code: the chosen layout's label has 46 where an
    // unchosen one has 58.
    const auto s = only(draw(331), "string");
    ASSERT_GE(s.size(), 3u);
    EXPECT_EQ(s[0].text, "DP");
    EXPECT_EQ(s[0].arg[0], 58.0);
    EXPECT_EQ(s[2].text, "AR");
    EXPECT_EQ(s[2].arg[0], 46.0);
}

TEST_F(LegacyMap, ANavaidNearALowerCornerIsLeftOffTheMapButShownOnTheArgus)
{
    // (-85, -105) is within the 185's box but under its wedge, so only MID at the centre may
    // remain.
    ndb_at("LOW", -85, -105, XP, YP, R185, 40);
    ndb_at("MID", 0, 0, XP, YP, R185, 40);
    draw(185);
    std::vector<sym> s = symbols();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_NEAR(s[0].x, 0.0f, 0.51f);
    EXPECT_NEAR(s[0].y, 0.0f, 0.51f);
    EXPECT_NEAR(s[0].s, NDB_S, 0.1f);
    EXPECT_NEAR(s[0].t, NDB_T, 0.1f);
    // the argus's layout 7 puts the aircraft in the middle of its box
    vec_nav.clear(), ndb_lcl_max = -1;
    nav.arg_mode = 7;
    // The middle of the box from -40 to 23 is -8.5 across and 0 up, and 40 px stand for the range.
    // These have to agree with layout 7, or the navaid would be placed elsewhere than asked.
    const float xa = -8.5f, ya = 0.0f, Ra = 40.0f;
    ndb_at("LOW", -38, -38, xa, ya, Ra, 40);
    draw(331);
    s = symbols();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_NEAR(s[0].x, -38.0f, 0.51f);
    EXPECT_NEAR(s[0].y, -38.0f, 0.51f);
}

TEST_F(LegacyMap, NavaidLabelsShowBelowEightyMilesAndFixLabelsBelowForty)
{
    struct label_case {
        int sel;
        bool ndb_label, fix_label;
    };
    // The limits are exclusive: step 2 is exactly 40 miles, so fixes have already lost their
    // labels while navaids keep theirs, and step 3 is exactly 80, where the navaid labels go too.
    const label_case cases[] = {{0, true, true}, {1, true, true}, {2, true, false}, {3, false, false}, {4, false, false}};
    for (const label_case& k : cases) {
        vec_nav.clear(), vec_fix.clear(), ndb_lcl_max = fix_lcl_max = -1;
        nav.map_range_sel = k.sel;
        // The position is worked out anew for each range, so both symbols stay at the same pixels
        // and only the label rule changes between cases.
        ndb_at("PDZ", -40, 20, XP, YP, R185, range_nm(k.sel));
        float lat, lon;
        latlon_at(40, 60, XP, YP, R185, range_nm(k.sel), &lat, &lon);
        vec_fix.push_back(vec_fix_struct{lat, lon, "ALPHA", 0});
        fix_lcl_to_wrl[++fix_lcl_max] = 0;
        draw(185);
        const std::vector<sym> s = symbols();
        ASSERT_EQ(s.size(), 2u) << k.sel;
        for (const sym& y : s) {
            // Both cells share the same t on the sheet, so it is s that tells an NDB from a fix.
            // The expected counts are the lengths of PDZ and ALPHA.
            const bool is_ndb = std::fabs(y.s - NDB_S) < 0.1f && std::fabs(y.t - NDB_T) < 0.1f;
            if (!is_ndb) {
                EXPECT_NEAR(y.s, FIX_S, 0.1f);
            }
            EXPECT_EQ(label_glyphs(y), is_ndb ? (k.ndb_label ? 3 : 0) : (k.fix_label ? 5 : 0)) << k.sel;
        }
    }
}

TEST_F(LegacyMap, TheTrackReadoutBlendsHeadingIntoTrackTheShorterWay)
{
    struct track_case {
        float psi, path, v, var, want;
    };
    // Standing still gives the heading, 20 m/s gives the track, and 5 m/s lies half-way: 350 and
    // 10 meet at 0 across north, where a plain average would give 180. The variation is added to
    // the true value, so 0 with -10 reads 350. A heading that is not a number reads 0.
    const track_case cases[] = {
        {350, 10, 5, 0, 0},  {10, 350, 5, 0, 0},   {350, 10, 20, 0, 10}, {350, 10, 0, 0, 350},
        {90, 100, 5, 0, 95}, {0, 0, 50, -10, 350}, {NAN, 10, 5, 0, 0},
    };
    for (const track_case& k : cases) {
        flt[0].psi = k.psi, flt[0].h_path = k.path, flt[0].V_msc = k.v, env.mag_var = k.var;
        const auto n = only(draw(185), "number");
        ASSERT_FALSE(n.empty());
        // The readout is the last number the map draws; its position is checked as well, so that a
        // change of order shows up here.
        const drawn_rec& r = n.back();
        EXPECT_EQ(r.arg[1], -8.0);
        EXPECT_EQ(r.arg[2], 115.0 + 4.0);
        EXPECT_NEAR(r.arg[3], k.want, 1e-3) << k.psi << " " << k.path << " " << k.v;
    }
}

TEST_F(LegacyMap, CloseTrafficSoundsOnceAFrameHoweverManyMapsAndRendersAndAgainAfterAClearFrame)
{
    set.numacf = 3;
    flt[0].dob_y = 2000.0;
    // Both aircraft are 50 ft above and half a mile north, 20 and 40 m to the side, so two alerts
    // arise at once and still only one sound is expected.
    for (int p = 1; p <= 2; p++) {
        flt[p].dob_y = 2000.0 + 50.0 * con.fttomtrs;
        flt[p].dob_z = -0.5 * con.nmtomtrs;
        flt[p].dob_x = 20.0 * p;
    }
    // two map slots a frame, three renders
    auto frame = [&] {
        // act() is avoided because it would start a new frame for each slot. Here both maps act
        // under one pan_frame, and the three renders follow without advancing it.
        pan_acting = 1;
        pan_frame++;
        for (int slot : {5, 6}) {
            ins_index = slot;
            call(slot == 5 ? 185 : 371);
        }
        for (int r = 0; r < 3; r++)
            for (int slot : {5, 6}) {
                // The slot index has to change along with the type, as the two maps are separate
                // slots that share the alert.
                ins_index = slot;
                draw(slot == 5 ? 185 : 371);
            }
    };
    frame();
    EXPECT_EQ(played, (std::vector<int>{69}));
    frame();
    frame();
    EXPECT_EQ(played.size(), 1u) << "not again while the alert persists";
    const double z = flt[1].dob_z;
    // Five miles away ends the alert for one frame, which is what allows the second sound when the
    // aircraft return.
    flt[1].dob_z = flt[2].dob_z = -5.0 * con.nmtomtrs;
    frame();
    flt[1].dob_z = flt[2].dob_z = z;
    frame();
    EXPECT_EQ(played, (std::vector<int>{69, 69})) << "again after one clear frame";
    // on the ground, with no traffic slots, or with a plug-in flying every other aircraft
    played.clear();
    // The alert is still standing from the last frame, and a standing alert is silent anyway. It
    // is forgotten first so that the silence below is due to the three conditions.
    OLD_map_forget();
    flt[0].onground_any = 1;
    frame();
    flt[0].onground_any = 0;
    set.numacf = 1;
    frame();
    set.numacf = 3;
    // The count now comes from wrap_planes(), although numacf still gives three aircraft.
    plugin_planes = 1;
    frame();
    EXPECT_TRUE(played.empty());
}

TEST_F(LegacyMap, TrafficIsColouredByItsHeightAndDistance)
{
    set.numacf = 4;
    flt[0].dob_y = 2000.0;
    struct tfc {
        float dh_ft, d_nm, want;
    };
    // The last two are equally far away, so height alone separates 54 from 45. The height is shown
    // in hundreds of feet with its sign: 400 reads 4, -900 reads -9 and 3000 reads 30.
    const tfc cases[3] = {{400, 3, 53}, {-900, 6, 54}, {3000, 6, 45}};
    for (int p = 1; p <= 3; p++) {
        flt[p].dob_y = 2000.0 + cases[p - 1].dh_ft * con.fttomtrs;
        flt[p].dob_z = -cases[p - 1].d_nm * con.nmtomtrs;
        // Spreads the three over -3000, 0 and 3000 m, so their symbols do not fall on one another.
        flt[p].dob_x = 3000.0 * (p - 2);
    }
    nav.map_range_sel = 1;
    const auto d = draw(185);
    std::vector<double> cols, hundreds;
    for (const drawn_rec& r : only(d, "string"))
        if (r.text == "o") cols.push_back(r.arg[0]);
    // Only the height readouts have 1 in arg[6]. Rounding removes the small error of going from
    // feet to metres and back.
    for (const drawn_rec& r : only(d, "number"))
        if (r.arg[6] == 1.0) hundreds.push_back(std::round(r.arg[3]));
    EXPECT_EQ(cols, (std::vector<double>{53, 54, 45}));
    EXPECT_EQ(hundreds, (std::vector<double>{4, -9, 30}));
}

TEST_F(LegacyMap, TheRouteRunsFromTheAircraftToTheFirstEntryAndOnFromEachEntryBefore)
{
    nav.map_range_sel = 0;
    nav.fms_lat[0] = 0.05f, nav.fms_lon[0] = 0.02f;
    nav.fms_lat[1] = 0.08f, nav.fms_lon[1] = -0.02f;
    auto route = [&] {
        std::vector<drawn_rec> out;
        // Route legs are the lines with colour code 53; arg[2] and arg[3] are the start, arg[4]
        // and arg[5] the end.
        for (const drawn_rec& r : only(draw(185), "line"))
            if (r.arg[0] == 53.0) out.push_back(r);
        return out;
    };
    std::vector<drawn_rec> r = route();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_NEAR(r[0].arg[2], XP, 0.5);
    EXPECT_NEAR(r[0].arg[3], YP, 0.5);
    // 0.05 degrees of latitude is 3 miles, and at the 10-mile range that is 3 / 10 * 195.5, about
    // 59 px above the aircraft.
    EXPECT_GT(r[0].arg[5], YP + 50) << "north of the aircraft";
    EXPECT_DOUBLE_EQ(r[1].arg[2], r[0].arg[4]);
    EXPECT_DOUBLE_EQ(r[1].arg[3], r[0].arg[5]);
    // With entry 1 next, the leg from the aircraft to entry 0 is gone, and the one left starts at
    // entry 0 as before, not at the aircraft.
    nav.fms_next_index = 1;
    const std::vector<drawn_rec> r1 = route();
    ASSERT_EQ(r1.size(), 1u);
    EXPECT_DOUBLE_EQ(r1[0].arg[2], r[1].arg[2]);
    EXPECT_DOUBLE_EQ(r1[0].arg[3], r[1].arg[3]);
    // Indices outside the route are only run through, with no particular legs expected.
    for (int bad : {150, -3}) {
        nav.fms_next_index = bad;
        route();
    }
}

TEST_F(LegacyMap, TheMapLeavesTheWorldListCursorsAsItFoundThem)
{
    // NDBs and VORs are added in turn to the same vec_nav, so they hold indices 0 to 5 and the
    // cursor value 4 below is a real entry.
    for (int i = 0; i < 3; i++) {
        ndb_lcl_to_wrl[i] = add_nav("N", 2, 0.01f * (float)i, 0.0f);
        vor_lcl_to_wrl[i] = add_nav("V", 3, 0.0f, 0.01f * (float)i);
        apt_lcl_to_wrl[i] = add_airport("A", 0.02f, 0.01f * (float)i);
    }
    ndb_lcl_max = vor_lcl_max = apt_lcl_max = 2;
    nav.gps_type = 1, nav.gps_apt_index = 1;
    // The cursors are shared globals that other code may be in the middle of using. Both an acting
    // and a drawing pass must hand them back unchanged.
    apt_wrl = 1, rwy_wrl = 0, nav_wrl = 4;
    act(185);
    draw(185);
    EXPECT_EQ(apt_wrl, 1);
    EXPECT_EQ(rwy_wrl, 0);
    EXPECT_EQ(nav_wrl, 4);
    // the destination's runway drawn once, the airport not again among the others
    int runways = 0;
    // drawn_calls still holds the drawing pass above. Runways are the needles with 47 in arg[3].
    for (const drawn_rec& n : only(drawn_calls, "needle")) runways += n.arg[3] == 47.0;
    EXPECT_EQ(runways, 1);
}

TEST_F(LegacyMap, BadIndicesAndStatesDrawNothingOfTheirsAndNothingActs)
{
    apt_lcl_to_wrl[0] = add_airport("KSBD", 0.05f, 0.0f);
    apt_lcl_max = 0;
    nav.gps_type = 1;
    // One index is past the end and one before the start. Either way the destination's runway is
    // dropped, while the airport from the region's list keeps its symbol.
    for (int bad : {100000, -1}) {
        nav.gps_apt_index = bad;
        int runways = 0;
        for (const drawn_rec& n : only(draw(185), "needle")) runways += n.arg[3] == 47.0;
        EXPECT_EQ(runways, 0) << bad;
        EXPECT_EQ(symbols().size(), 1u) << "the region's airport still shows";
    }
    // vec_nav is empty here, so index 7 names nothing; the one symbol left is the airport.
    nav.gps_type = 2, nav.gps_ndb_index = 7;
    draw(185);
    EXPECT_EQ(symbols().size(), 1u);
    nav.gps_type = 11, nav.gps_fix_index = -4;
    draw(185);
    // empty lists with wild maxima read nothing past them
    apt_lcl_max = -1, ndb_lcl_max = 100000, vor_lcl_max = -7, fix_lcl_max = 5000;
    // The entries are wild too: 999 lies past the end of vec_nav and -1 before the start of
    // vec_fix, so neither the maxima nor the stored indices can be used unchecked.
    for (int& w : ndb_lcl_to_wrl) w = 999;
    for (int& w : fix_lcl_to_wrl) w = -1;
    draw(185);
    EXPECT_TRUE(symbols().empty());
    // a position that is not a number places nothing
    apt_lcl_max = 0, ndb_lcl_max = fix_lcl_max = vor_lcl_max = -1;
    flt[0].dob_x = NAN;
    draw(185);
    EXPECT_TRUE(symbols().empty());
    flt[0].dob_x = 0.0;
    // no bus power, EFIS 2 failed (the argus still shows), the HSI in the map's place
    flt[0].ENGN_bat_volt[0] = 0.0f;
    EXPECT_TRUE(draw(185).empty());
    EXPECT_TRUE(gl.empty() || PAN_quads(gl).empty());
    flt[0].ENGN_bat_volt[0] = 1.0f;
    // State 6 is the failed one in these tests; entry 8 blanks the 185, while the 331 keeps
    // drawing.
    flt[0].fail_stat[8] = 6;
    EXPECT_TRUE(draw(185).empty());
    EXPECT_FALSE(draw(331).empty());
    flt[0].fail_stat[8] = 0;
    // the acting pass draws nothing
    drawn_calls.clear();
    GLR_start();
    act(185);
    act(331);
    EXPECT_TRUE(drawn_calls.empty());
    EXPECT_EQ(PAN_count(GLR_stop(), "v2"), 0);
}

// ---- the option panel ----

TEST_F(LegacyMap, AnOptionButtonTogglesItsLayerAndItsLampFollowsInTheSameFrame)
{
    act(192, true, -51, -2);
    EXPECT_EQ(nav.EFIS_wxr, 0);
    auto lamps = [&] {
        std::vector<double> xs;
        // One handle is drawn per lit lamp and arg[0] is its x. With the first layer off, five
        // remain, 20 px apart from -31.
        for (const drawn_rec& h : only(draw(192), "handle")) xs.push_back(h.arg[0]);
        return xs;
    };
    EXPECT_EQ(lamps(), (std::vector<double>{-31, -11, 9, 29, 49}));
    // with hot spots shown an off switch still has no lamp
    msc.show_hotspots = 1;
    EXPECT_EQ(lamps(), (std::vector<double>{-31, -11, 9, 29, 49}));
    msc.show_hotspots = 0;
    act(192, true, -51, -2);
    EXPECT_EQ(nav.EFIS_wxr, 1);
    // each button its own layer, its box's edges in
    int* const sw[6] = {&nav.EFIS_wxr, &nav.EFIS_tcas, &nav.EFIS_apt, &nav.EFIS_fix, &nav.EFIS_vor, &nav.EFIS_ndb};
    for (int k = 0; k < 6; k++) {
        // The boxes are 14 px wide and start every 20 px from -58, so this clicks on the right
        // edge: -44 for the first button and 56 for the last.
        act(192, true, -58.0f + 20.0f * (float)k + 14.0f, 5);
        for (int j = 0; j < 6; j++) EXPECT_EQ(*sw[j], j == k ? 0 : 1) << k << " " << j;
        *sw[k] = 1;
    }
    // with a menu up, without power, or in a drawing pass nothing acts
    mnw.menu_up = 2;
    act(192, true, -51, -2);
    mnw.menu_up = -1;
    flt[0].ENGN_bat_volt[0] = 0.0f;
    act(192, true, -51, -2);
    EXPECT_TRUE(draw(192).empty());
    flt[0].ENGN_bat_volt[0] = 1.0f;
    EXPECT_EQ(nav.EFIS_wxr, 1);
    // at twice the size the panel's boxes and lamps scale
    ins_size = 2.0f;
    act(192, true, -51, -2);
    EXPECT_EQ(nav.EFIS_wxr, 0);
    // The first layer is off again, so the first lamp is the second button's: -31 * 2 = -62.
    EXPECT_EQ(lamps().front(), -62.0);
}

// ---- the elements ----

TEST_F(LegacyMap, TheSourceElementsShowTheSelectedReceiverInItsColour)
{
    snprintf(nav.nav_id[2], sizeof nav.nav_id[2], "SB");
    nav.has_dme[2] = 1, nav.dme_dist_nm[2] = 12.3f;
    struct src_case {
        int sel;
        std::vector<std::string> texts;
        double col;
        int handle_state;
    };
    // Selections 1 and 3 draw nothing at all. Selection 0 shows receiver 2, filled in above, and
    // selection 2 shows another receiver whose id was not set, hence the dashes. A handle_state of
    // -1 means no handle is expected.
    const src_case cases[] = {{1, {}, 0, -1}, {3, {}, 0, -1}, {2, {"---"}, 46, 1}, {0, {"SB"}, 55, 0}};
    for (const src_case& k : cases) {
        nav.EFIS_1_sel = k.sel;
        const auto d = draw(176);
        std::vector<std::string> texts;
        for (const drawn_rec& s : only(d, "string")) {
            texts.push_back(s.text);
            EXPECT_EQ(s.arg[0], k.col);
        }
        EXPECT_EQ(texts, k.texts) << k.sel;
        const auto h = only(d, "handle");
        if (k.handle_state < 0) {
            EXPECT_TRUE(d.empty()) << k.sel;
        } else {
            ASSERT_EQ(h.size(), 1u);
            EXPECT_EQ(h[0].arg[2], k.handle_state);
        }
    }
    // The loop ended on selection 0, so this draws receiver 2 with its distance in the same colour
    // as its id.
    const auto n = only(draw(176), "number");
    ASSERT_EQ(n.size(), 1u);
    EXPECT_FLOAT_EQ((float)n[0].arg[3], 12.3f);
    EXPECT_EQ(n[0].arg[0], 55.0);
}

TEST_F(LegacyMap, TheWaypointsArrivalTimeWrapsIntoTheDayAndNeverShowsSixtyMinutes)
{
    struct eta_case {
        float zulu, dist, kts;
        double h, m;
    };
    // Zero speed counts as 999 hours instead of dividing by zero: 1 + 999 = 1000 hours, which
    // leaves 16 after 41 days. 86000 s is 23:53:20, an hour later 24:53:20, so 0:53. Seconds are
    // cut off and not rounded, which keeps 13:59:50 at 13:59.
    const eta_case cases[] = {
        {3600, 50, 0, 16, 0},           // 999 hours: 15 after
        {46790, 100, 100, 13, 59},     // 12:59:50 and an hour to go
        {86000, 100, 100, 0, 53},      // past midnight
        {36000, 0, 0, 10, 0},          // no distance: now
    };
    for (const eta_case& k : cases) {
        mnw.zulu_time = k.zulu, nav.dme_dist_nm[4] = k.dist;
        flt[0].V_msc = k.kts / con.msctokts;
        std::vector<double> hm;
        // Hours and minutes are the numbers with 2 in arg[4], drawn in that order.
        for (const drawn_rec& r : only(draw(178), "number"))
            if (r.arg[4] == 2.0) hm.push_back(r.arg[3]);
        EXPECT_EQ(hm, (std::vector<double>{k.h, k.m})) << k.zulu << " " << k.kts;
    }
}

TEST_F(LegacyMap, TheGearFlapAndObsElementsReadTheirStates)
{
    struct gear_case {
        float a, b, c;
        int state;
    };
    // A handle appears only when all three legs agree at fully up or fully down. One leg at 0.02
    // is enough to remove it.
    for (const gear_case& k : std::vector<gear_case>{{0, 0, 0, 0}, {1, 1, 1, 1}, {1, 0.5f, 1, -1}, {0, 0, 0.02f, -1}}) {
        veh[0].gear_deploy[67] = k.a, veh[0].gear_deploy[68] = k.b, veh[0].gear_deploy[69] = k.c;
        const auto h = only(draw(184), "handle");
        if (k.state < 0) {
            EXPECT_TRUE(h.empty());
        } else {
            ASSERT_EQ(h.size(), 1u);
            EXPECT_EQ(h[0].arg[2], k.state);
        }
    }
    flt[0].flap_rat = 0.0f;
    draw(183);
    EXPECT_TRUE(PAN_quads(gl).empty()) << "an empty bar";
    flt[0].flap_rat = 1.0f;
    draw(183);
    std::vector<quad_struct> q = PAN_quads(gl);
    ASSERT_EQ(q.size(), 1u);
    // A full bar runs from -21 to 14 about the slot, 35 px high. The smaller and larger y are
    // taken because the corners may come in either order.
    EXPECT_FLOAT_EQ(std::fmin(q[0].y1, q[0].y2), Y0 - 21);
    EXPECT_FLOAT_EQ(std::fmax(q[0].y1, q[0].y2), Y0 + 14);
    EXPECT_FLOAT_EQ(std::fabs(q[0].x2 - q[0].x1), 9);
    struct obs_case {
        float obs, want;
    };
    // Values are brought into the circle, 725 - 720 = 5 and -10 + 360 = 350, but 360 stays 360 and
    // does not become 0. A value that is not a number reads 0.
    for (const obs_case& k : std::vector<obs_case>{{-10, 350}, {360, 360}, {725, 5}, {NAN, 0}}) {
        nav.OBS_mag[1] = k.obs;
        const auto n = only(draw(452), "number");
        ASSERT_EQ(n.size(), 1u);
        EXPECT_FLOAT_EQ((float)n[0].arg[3], k.want) << k.obs;
    }
}

TEST_F(LegacyMap, EfisFailuresBlankTheirElementsAndTheOffsetsStayUnscaled)
{
    // Gives the elements something to show, so that an empty result below comes from the failure
    // and not from a zero state.
    flt[0].Mach = 0.785f, nav.radalt_bug_ft = 200.0f, flt[0].vx = 100.0f, flt[0].flap_rat = 0.5f;
    // The flap bar is made of quads and the readouts of routine calls, so either counts as drawn.
    // draw() has to run first, as it fills gl.
    auto drawn_of = [&](int type) { return !draw(type).empty() || !PAN_quads(gl).empty(); };
    flt[0].fail_stat[8] = 6;
    EXPECT_TRUE(drawn_of(180));
    EXPECT_TRUE(drawn_of(182));
    EXPECT_FALSE(drawn_of(179));
    EXPECT_FALSE(drawn_of(183));
    flt[0].fail_stat[8] = 0;
    EXPECT_TRUE(drawn_of(179));
    // Entry 7 blanks every element in the list, including 180 and 182, which stayed visible with
    // entry 8 failed.
    flt[0].fail_stat[7] = 6;
    for (int t : {175, 176, 178, 179, 180, 182, 183, 184, 451}) EXPECT_FALSE(drawn_of(t)) << t;
    flt[0].fail_stat[7] = 0;
    // at twice the size the readouts keep their places; the wind arrow scales its own
    ins_size = 2.0f;
    const auto m = only(draw(180), "number");
    ASSERT_EQ(m.size(), 1u);
    // The same offsets as at size 1: doubled, they would be -12 and -8.
    EXPECT_EQ(m[0].arg[1], -6.0);
    EXPECT_EQ(m[0].arg[2], -4.0);
    const auto w = only(draw(175), "needle");
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].arg[0], -19.0);
    EXPECT_EQ(w[0].arg[1], -12.0);
}

TEST_F(LegacyMap, ThePrimaryElementsAndTheHsiModeGoToTheirFamilies)
{
    flt[0].psi_ind_mag[1] = 123.0f;
    struct fwd_case {
        int type;
        const char* fn;
        double arg;
    };
    // NAN marks a family that is called without an argument. The localiser family gets the
    // indicated heading set above, 123.
    const fwd_case cases[] = {{166, "OLD_update_arthoriz", NAN},  {484, "OLD_update_arthoriz", NAN},
                              {169, "OLD_update_DG_HSI", NAN},    {170, "OLD_update_airspeed", NAN},
                              {171, "OLD_update_altitude", NAN},  {173, "OLD_update_loc_gls", 123},
                              {174, "OLD_update_loc_gls", 123}};
    for (const fwd_case& k : cases) {
        // Listening starts afresh for each type, so exactly one call may be found after each pass.
        PAN_listen();
        act(k.type);
        ASSERT_EQ(standin_calls.size(), 1u) << k.type;
        EXPECT_EQ(standin_calls[0].fn, k.fn) << k.type;
        if (!std::isnan(k.arg)) {
            EXPECT_EQ(standin_calls[0].arg[0], k.arg);
        }
    }
    // EFIS 1 failed: none of them
    flt[0].fail_stat[7] = 6;
    PAN_listen();
    act(166);
    EXPECT_TRUE(standin_calls.empty());
    flt[0].fail_stat[7] = 0;
    // the map's slots show the HSI instead, the argus stays a map
    nav.map_mode_is_HSI = 1;
    PAN_listen();
    act(185);
    act(331);
    // Two slots acted but only one call came: the 185 passed its pass on, while the 331 did not.
    ASSERT_EQ(standin_calls.size(), 1u);
    EXPECT_EQ(standin_calls[0].fn, "OLD_update_DG_HSI");
    pan_standin_hook = nullptr;
}
