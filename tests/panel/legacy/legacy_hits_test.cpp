// The legacy highway in the sky and its head-up symbology on fixture states: a flat
// grid, runways built here, stores on the stations, the mouse scripted through acting
// passes; the lines read back from the GL record, the instruments heard at their
// routines, and the GL state read back around the slot.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphics2d/draw2d.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "render/world_init.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/panel/gauges/call_wraps.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/legacy/drawn_calls.h"
#include "tests/panel/legacy/legacy_slot.h"
#include "world/apt_file.h"
#include "world/region.h"
#include "world/world_lists.h"

// The instruments the view and the map page hand on, heard and then drawn.
PAN_WRAPPED(void, dg_hsi, "_Z17OLD_update_DG_HSIv", ())
PAN_WRAPPED(void, efis_map, "_Z19OLD_update_EFIS_mapv", ())
PAN_WRAPPED(void, clear_tape, "_Z19OLD_plot_clear_tapeiifffffffifiii",
            (int disp_color, int pointer_color, float x_num, float x_tic, float yctr, float dely, float delyexc,
             float input, float step, int modnum, float pix_per_unit, int dir, int colorcode, int font))
void wrap_dg_hsi()
{
    // The report comes before the real routine runs, so the instruments are heard in the order
    // they are entered, and the real one still draws into the GL record.
    PAN_report_call("OLD_update_DG_HSI", {});
    real_dg_hsi();
}
void wrap_efis_map()
{
    PAN_report_call("OLD_update_EFIS_map", {});
    real_efis_map();
}
void wrap_clear_tape(int disp_color, int pointer_color, float x_num, float x_tic, float yctr, float dely,
                     float delyexc, float input, float step, int modnum, float pix_per_unit, int dir, int colorcode,
                     int font)
{
    // Five of the fourteen arguments are reported, the ones that tell one tape from another by
    // value, step and scale. The casts are needed because a braced list of doubles refuses a plain
    // int.
    PAN_report_call("OLD_plot_clear_tape", {input, step, (double)modnum, pix_per_unit, (double)dir});
    real_clear_tape(disp_color, pointer_color, x_num, x_tic, yctr, dely, delyexc, input, step, modnum, pix_per_unit,
                    dir, colorcode, font);
}

namespace {

// The slot's origin in window pixels. Click offsets and the expected window positions in these
// tests count from it, so (-54, -150) means the pixel (346, 150).
constexpr float X0 = 400.0f, Y0 = 300.0f;
constexpr int IR = 200, JR = 200;

// One line of a GL_LINES batch with the colour it was drawn in.
struct seg {
    // A segment counts as opaque when the last colour call before its second vertex was a
    // three-component one. The tests use that to tell runway outlines from the translucent hoops.
    std::array<float, 3> a, b;
    bool opaque;
    float alpha;
};

// Replays the recorded calls as a small state machine: colour calls set the current colour whether
// or not a batch is open, and vertices inside a line batch are paired first with second, third
// with fourth. A vertex left without a partner gives no segment.
std::vector<seg> lines(const std::vector<std::string>& calls)
{
    std::vector<seg> out;
    bool open = false, opaque = true, half = false;
    float alpha = 1.0f;
    std::array<float, 3> first{};
    for (const std::string& c : calls) {
        float r, g, b, a, x, y, z;
        // 0001 is GL_LINES in hexadecimal. Clearing the half flag here keeps an odd vertex of one
        // batch from pairing with the first vertex of the next.
        if (c == "begin 0001") open = true, half = false;
        else if (c == "end") open = false;
        else if (std::sscanf(c.c_str(), "color3 %f %f %f", &r, &g, &b) == 3) opaque = true, alpha = 1.0f;
        else if (std::sscanf(c.c_str(), "color4 %f %f %f %f", &r, &g, &b, &a) == 4) opaque = false, alpha = a;
        else if (open && std::sscanf(c.c_str(), "v %f %f %f", &x, &y, &z) == 3) {
            if (!half) first = {x, y, z};
            else out.push_back({first, {x, y, z}, opaque, alpha});
            half = !half;
        }
    }
    return out;
}

class LegacyHits : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        // Flight and navigation data start from zero in each test, so a test sets just the fields
        // its instruments read and nothing carries over from the test before.
        flt[0] = flt_struct{};
        nav = nav_struct{};
        LEGACY_slot_at(5, 191, X0, Y0);
        LEGACY_powered();
        veh[0].num_engines = 1;
        set.bom_armed = 1;
        con.metric_press = 0;
        ren.night_vision_on = 0;
        // The box built from this has 450 by 400 parts of reach / 3 on a side, about 3.67 nautical
        // miles each. North is towards negative z, which is why the z range runs from a negative
        // low edge up to 0.
        const float reach = 11.0f * con.nmtomtrs;   // five cells each way
        env.planet = 0;
        env.lo_x = 0.0f;
        env.hi_x = 450.0f * reach / 3.0f;
        env.lo_z = -400.0f * reach / 3.0f;
        env.hi_z = 0.0f;
        for (int i = 0; i < WORLD_GRID_I; i++)
            for (int j = 0; j < WORLD_GRID_J; j++) {
                // The terrain is level at height 0 with its normals straight up and one land use
                // throughout, so slopes and water cannot add to what a test counts unless it puts
                // them there.
                planexyz[i][j][0] = 100.0f * static_cast<float>(i);
                planexyz[i][j][1] = 0.0f;
                planexyz[i][j][2] = -100.0f * static_cast<float>(j);
                planenrml[i][j][0] = planenrml[i][j][2] = 0.0f;
                planenrml[i][j][1] = 1.0f;
                landuse[i][j] = 1;
            }
        place(0.0f, 300.0f, 0.0f);
        // This holds the last valid index and not a count: -1 means no local airport, and runway()
        // sets it to 0 for the single airport it builds.
        apt_lcl_max = -1;
        vec_apt.clear();
        vec_rwy_geo.clear();
        // With the 24 stations emptied, the TV view has no guided bomb to look from until a test
        // loads one.
        for (int s = 0; s < 24; s++) veh[0].wpn[s] = wpn_struct{};
        // The page tests expect display 0 to start on the view and display 1 on the map, so pages
        // chosen by clicks in an earlier test must not survive into this one.
        OLD_hits_forget();
        drawn_calls.clear();
        drawn_listening = true;
    }
    void TearDown() override
    {
        drawn_listening = false;
        pan_standin_hook = nullptr;
        apt_lcl_max = -1;
        vec_apt.clear();
        vec_rwy_geo.clear();
        OLD_hits_forget();
        LEGACY_slot_done();
        Panel::TearDown();
    }
    // the aircraft and the eye at (x, y, z), heading north, grid cell (IR, JR)
    static void place(float x, float y, float z)
    {
        flt_struct& f = flt[0];
        // The aircraft and the renderer hold separate copies of the cell and position, and both
        // are written so that they agree. The cell stays (IR, JR) whatever x and z are given.
        f.i = ren.ic_plot = IR;
        f.j = ren.jc_plot = JR;
        f.dob_x = x, f.dob_y = y, f.dob_z = z;
        ren.view_xyz[0] = x, ren.view_xyz[1] = y, ren.view_xyz[2] = z;
    }
    // one runway of cross-sections at the given centres (x, z) 40 m wide, end 0 first
    static void runway(const char* num, float psi, std::vector<std::array<float, 2>> centres)
    {
        if (vec_apt.empty()) vec_apt.resize(1);
        vec_rwy_struct r{};
        std::snprintf(r.num_str, sizeof r.num_str, "%s", num);
        r.psi_true = psi;
        r.surf_tex = 1;
        // The index is taken before the geometry is pushed, so it names the entry added three
        // lines further down. Pushing first would make it one too high.
        r.geo_ind = static_cast<int>(vec_rwy_geo.size());
        vec_rwy_geo_struct g;
        // A centre of (0, -5000) becomes the points (-20, 100, -5000) and (20, 100, -5000). The
        // sections lie along x whatever heading is passed, and the strip is at height 100, 200
        // below the usual eye.
        for (const auto& c : centres) g.vec_rwy_pol.push_back({50, {{c[0] - 20, 100, c[1]}, {c[0] + 20, 100, c[1]}}});
        vec_rwy_geo.push_back(g);
        vec_apt[0].rwy.push_back(r);
        // All runways built here belong to world airport 0, reached through local entry 0, so a
        // second call adds a runway and not an airport.
        apt_lcl_to_wrl[0] = 0;
        apt_lcl_max = 0;
    }
    static std::vector<std::string> record(void (*fn)())
    {
        // Runs one routine as a drawing pass with both the GL record and the drawn-call list
        // started afresh. After each call drawn_calls therefore holds what that one routine drew
        // and nothing older.
        PAN_drawing_mode();
        OGL_forget_binds();
        drawn_calls.clear();
        GLR_start();
        fn();
        std::vector<std::string> gl = GLR_stop();
        // Puts the pass flag back to acting and releases the mouse, so a click or acting pass that
        // follows does not inherit the drawing pass's settings.
        pan_acting = 1;
        pan_mouse = 0;
        return gl;
    }
    static std::vector<std::string> cool() { return record([] { OLD_plot_cool_hud(1); }); }
    static std::vector<std::string> nrml() { return record([] { OLD_plot_nrml_hud(-113, -26, 114, 154, 1); }); }
    static std::vector<std::string> slot(int index = 0)
    {
        // record() takes a plain function pointer, which a capturing lambda cannot become. The
        // index therefore travels through this static, and it must be set before record() is
        // called.
        static int at;
        at = index;
        return record([] { OLD_update_HITS(at); });
    }
    static void click(float dx, float dy, int index = 0)
    {
        // The offsets are relative to the slot's origin, and the routine is run in an acting pass,
        // the one in which the page buttons respond.
        legacy_mouse m;
        m.dx = dx, m.dy = dy, m.clicked = 1;
        LEGACY_act(X0, Y0, m, [=] { OLD_update_HITS(index); });
    }
    // the instruments each display's page draws: the map or the view's HSI
    static std::string page(int index)
    {
        PAN_listen();
        slot(index);
        pan_standin_hook = nullptr;
        // The result is empty when neither instrument was drawn, and the words run together when
        // both were. Comparing it with one word thus also proves that the other page stayed out
        // and that the instrument came once.
        std::string seen;
        for (const call_rec& c : standin_calls)
            if (c.fn == "OLD_update_EFIS_map" || c.fn == "OLD_update_DG_HSI") seen += c.fn == "OLD_update_EFIS_map" ? "map" : "view";
        return seen;
    }
};

// ---- the head-up symbology ----

TEST_F(LegacyHits, NeitherSymbologyDrawsAtATenthOfBusPowerOrBelow)
{
    // Both ends of this runway are within hoop range, so the cool symbology has something to draw
    // as soon as there is power. The limit itself still counts as dark: 0.1 draws nothing, 0.11
    // does.
    runway("06", 0.0f, {{0, -5000}, {0, -7000}});
    for (float volt : {0.0f, 0.1f, 0.11f}) {
        flt[0].ENGN_bat_volt[0] = volt;
        EXPECT_EQ(cool().empty(), volt <= 0.1f) << volt;
        EXPECT_EQ(nrml().empty(), volt <= 0.1f) << volt;
        // The list was cleared when nrml() began, so this speaks for the normal symbology alone.
        EXPECT_EQ(drawn_calls.empty(), volt <= 0.1f) << volt;
    }
}

TEST_F(LegacyHits, TheSpeedTapeShowsNoMarksBelowItsCentreAtRest)
{
    // the tape's columns lie left of the readout (x1 + 33), its centre at y 64
    for (float kts : {0.0f, 100.0f}) {
        // Marks below the centre stand for speeds lower than the one shown. At 0 knots these would
        // be negative, so none may appear, while at 100 knots some must.
        flt[0].v_ind_kts = kts;
        int below = 0;
        for (const std::string& c : nrml()) {
            float x, y;
            // With the origin at (400, 300) this counts vertices left of x 317 and below y 358.
            // The margin of 6 leaves out the marks at the centre line itself.
            if (std::sscanf(c.c_str(), "v2 %f %f", &x, &y) == 2 && x < X0 - 113 + 30 && y < Y0 + 64 - 6) below++;
        }
        EXPECT_EQ(below > 0, kts > 0) << kts;
    }
}

TEST_F(LegacyHits, RunwaysGetOutlinesAndHoopsByTheirDesignatorAndSections)
{
    // The limits are in nautical miles and the runway centres in metres, so the cases are built
    // from this factor to land just on either side of each limit.
    const float nm = con.nmtomtrs;
    const struct {
        const char* num;
        std::vector<std::array<float, 2>> secs;
        float eye_z;
        size_t outline, hoops;
    } cases[] = {
        {"xxx", {{0, -6 * nm}, {0, -6 * nm - 3000}}, 0, 0, 0},
        {"06", {{0, -6 * nm}, {0, -6 * nm - 3000}}, 0, 4, 15 * 3},         // end 0 at 6 nm, end 1 beyond
        {"06", {{0, -6 * nm}, {0, -6 * nm - 3000}}, 0.01f * nm, 4, 0},      // 6.01 nm: the outline alone
        {"06", {{0, -3 * nm}}, 0, 4, 2 * 15 * 3},                          // one section: both ends on it
        {"06", {}, 0, 0, 0},                                                // no sections: nothing to place
        {"06", {{0, -10 * nm - 2001}, {0, -10 * nm - 2100}}, 0, 0, 0},     // beyond the widened box
        {"06", {{0, -10 * nm - 1999}, {0, -10 * nm - 2100}}, 0, 4, 0},
    };
    // An outline is 4 segments. An end in range gets 15 hoops of 3 segments, 45 in all, so a lone
    // section serving as both ends gives 90. The widened box ends 2000 m past 10 nautical miles:
    // 1999 m is drawn, 2001 m is not.
    for (const auto& c : cases) {
        vec_apt.clear();
        vec_rwy_geo.clear();
        runway(c.num, 0.0f, c.secs);
        place(0.0f, 300.0f, c.eye_z);
        size_t outline = 0, hoops = 0;
        // The conditional picks which counter to raise: opaque segments are outline, translucent
        // ones are hoops.
        for (const seg& s : lines(cool())) (s.opaque ? outline : hoops)++;
        EXPECT_EQ(outline, c.outline) << c.num << " " << c.secs.size() << " " << c.eye_z;
        EXPECT_EQ(hoops, c.hoops) << c.num << " " << c.secs.size() << " " << c.eye_z;
    }
}

TEST_F(LegacyHits, HoopsGrowAndFadeAlongTheFivePercentPath)
{
    // end 0 at z -5000 landing north: the approach lies south of it, towards the eye
    runway("36", 0.0f, {{0, -5000}, {0, -8000}});
    // End 1 at z -8000 is also in range and has hoops of its own, beyond that end. Keeping
    // translucent segments with z above -5000 leaves the 45 of end 0.
    const std::vector<seg> all = lines(cool());
    std::vector<seg> hoop;
    for (const seg& s : all)
        if (!s.opaque && s.a[2] > -5000.0f) hoop.push_back(s);
    ASSERT_EQ(hoop.size(), 45u);
    // each hoop: two posts then the bottom bar
    const struct { size_t n; float d, half, alpha; } cases[] = {{0, 185, 10, 0.4834f}, {14, 5365, 53.65f, 0.0172f}};
    // The hoops stand at 185 + 370 n metres, n from 0 to 14. The half height is d / 100 but at
    // least 10, so 185 gives 10 and 5365 gives 53.65. The alphas fit 0.5 (1 - d / 5556), with 5556
    // m being three nautical miles: 0.4834 at the first hoop and 0.0172 at the last.
    for (const auto& c : cases) {
        const seg &post = hoop[3 * c.n], &bar = hoop[3 * c.n + 2];
        EXPECT_NEAR(post.a[1] - post.b[1], 2 * c.half, 0.01f) << c.d;
        EXPECT_NEAR(bar.b[0] - bar.a[0], 4 * c.half, 0.01f) << c.d;
        // The middle of a hoop climbs 5 m per 100 m from the strip's height of 100: 109.25 at 185
        // m out and 368.25 at 5365 m.
        EXPECT_NEAR(0.5f * (post.a[1] + post.b[1]), 100 + 0.05f * c.d, 0.01f) << c.d;
        EXPECT_NEAR(post.a[2], -5000 + c.d, 0.01f) << c.d;
        EXPECT_NEAR(post.alpha, c.alpha, 0.002f) << c.d;
    }
    EXPECT_NEAR(hoop[0].alpha, 0.48f, 0.01f);
    // Segment 42 is the first post of the fifteenth hoop, since each hoop takes three segments.
    EXPECT_NEAR(hoop[42].alpha, 0.02f, 0.01f);
}

TEST_F(LegacyHits, HoopsStandOnTheStripsOwnLineAwayFromTheReferenceMeridian)
{
    // a degree east of the region's reference meridian at 34 N the local frame's north
    // lies 0.56 degrees off true north: the strip of a runway heading 360 true runs so
    env.lon_wes = -118.5f;   // the reference meridian at -117
    // One degree of longitude times sin 34 gives -0.56 degrees, or about -0.0098 radians. The sign
    // puts the far end of the strip to the west, some 29 m over its 3000 m.
    const float east = (-117.0f - -116.0f) * std::sin(34.0f * con.degtorad) * con.degtorad;
    for (float lon : {-117.0f, -116.0f}) {
        vec_apt.clear();
        vec_rwy_geo.clear();
        const float h = lon == -117.0f ? 0.0f : east;   // the strip's heading in the local frame
        runway("36", 0.0f, {{0, -5000}, {3000 * std::sin(h), -5000 - 3000 * std::cos(h)}});
        // runway() leaves latitude and longitude at zero, so they have to be set after it has
        // added the runway.
        vec_apt[0].rwy[0].lat = 34.0f, vec_apt[0].rwy[0].lon = lon;
        std::vector<seg> hoop;
        for (const seg& g : lines(cool()))
            if (!g.opaque && g.a[2] > -5000.0f) hoop.push_back(g);
        ASSERT_EQ(hoop.size(), 45u) << lon;
        for (size_t k = 2; k < hoop.size(); k += 3) {   // each hoop's bar, its middle under the hoop's
            const float qx = 0.5f * (hoop[k].a[0] + hoop[k].b[0]), qz = 0.5f * (hoop[k].a[2] + hoop[k].b[2]);
            // This is the distance of the bar's middle from the strip's line, taken along the
            // normal (cos h, sin h). Hoops laid out by the true heading would miss by about 52 m
            // at the last one, far over the 0.05 allowed.
            EXPECT_NEAR(qx * std::cos(h) + (qz + 5000) * std::sin(h), 0.0f, 0.05f) << lon << ", hoop " << k / 3;
        }
    }
}

TEST_F(LegacyHits, TheRunwayWalkLeavesTheWorldListsCursorsAndBadIndexesAlone)
{
    runway("06", 0.0f, {{0, -5000}, {0, -7000}});
    // The second runway copies the first and then points at geometry that does not exist. It must
    // be passed over, leaving the first one's 4 outline segments and 90 hoop segments as the whole
    // picture.
    vec_apt[0].rwy.push_back(vec_apt[0].rwy[0]);
    vec_apt[0].rwy.back().geo_ind = 99;   // no such geometry
    for (int& a : apt_lcl_to_wrl) a = 42;   // no such airport
    apt_lcl_to_wrl[0] = 0;
    apt_lcl_max = 1;
    // These two cursors are shared globals, given odd values here so that a walk which used them
    // as its own loop counters would show.
    apt_wrl = 7, rwy_wrl = 9;
    EXPECT_EQ(lines(cool()).size(), 4u + 2 * 15 * 3);
    EXPECT_EQ(apt_wrl, 7);
    EXPECT_EQ(rwy_wrl, 9);
    // Entries from 1 up still name airport 42 while there is only one airport. The walk has to
    // stop at the table's end and skip those entries, which gives the same 94 segments.
    apt_lcl_max = 100000;   // a count beyond the local table
    EXPECT_EQ(lines(cool()).size(), 4u + 2 * 15 * 3);
}

// ---- the highway display and the TV view ----

TEST_F(LegacyHits, TwoDisplaysStartOnDifferentPagesAndKeepTheirOwn)
{
    EXPECT_EQ(page(0), "view");
    EXPECT_EQ(page(1), "map");
    // In the button row at y -150 the map button is at x -54 and the view button at x -88.
    click(-54, -150, 0);   // display 0 to the map
    EXPECT_EQ(page(0), "map");
    EXPECT_EQ(page(1), "map");
    click(-88, -150, 1);   // display 1 to the view
    EXPECT_EQ(page(0), "map");
    EXPECT_EQ(page(1), "view");
    EXPECT_EQ(page(0), "map") << "a third display shares the first's page";
    // a click seen by a drawing pass changes nothing
    mnw.mx = X0 - 88, mnw.my = Y0 - 150, mnw.mouse_clicked = 1;
    slot(0);
    mnw.mouse_clicked = 0;
    EXPECT_EQ(page(0), "map");
    EXPECT_EQ(page(7), "view") << "an index out of range is held to the second display";
}

TEST_F(LegacyHits, TheLitButtonFollowsThePage)
{
    for (int index : {0, 1}) {
        slot(index);
        // The filter keeps handles in the button row, and exactly one must be left: the lit button
        // at -88 for the view or at -54 for the map.
        std::vector<drawn_rec> h;   // the page buttons' row
        for (const drawn_rec& d : DRAWN_of("handle"))
            if (d.arg[1] == -150) h.push_back(d);
        ASSERT_EQ(h.size(), 1u) << index;
        EXPECT_EQ(h[0].arg[0], index == 0 ? -88 : -54);
        EXPECT_EQ(h[0].arg[1], -150);
    }
}

TEST_F(LegacyHits, TheMapPageDrawsNoneOfTheViewsInstruments)
{
    nav.baro_setting_HG = 29.92f;
    flt[0].Mach = 0.5f;
    flt[0].vvi_ind_fpm = -700.0f;
    for (int index : {0, 1}) {
        PAN_listen();
        slot(index);
        pan_standin_hook = nullptr;
        int hsi = 0, tapes = 0;
        for (const call_rec& c : standin_calls) {
            // The comparison is added as 0 or 1, so an HSI drawn anywhere but 76 below the slot's
            // origin is not counted and the expected 1 fails.
            hsi += c.fn == "OLD_update_DG_HSI" && c.win_x == X0 && c.win_y == Y0 - 76;
            tapes += c.fn == "OLD_plot_clear_tape";
        }
        // Values are rounded to thousandths and kept as text, so float noise does not matter but
        // the order of drawing does. The -700 feet per minute appear as -7, the setting 29.92 as
        // 2992 and Mach as 0.5.
        std::vector<std::string> numbers;   // at the readouts' places
        for (const drawn_rec& d : DRAWN_of("number"))
            if ((d.arg[1] == -25 && d.arg[2] == -3) || (d.arg[1] == 88 && d.arg[2] == -22) || (d.arg[1] == -98 && d.arg[2] == -22))
                numbers.push_back(std::to_string((int)d.arg[0]) + " " + std::to_string((int)std::lround(d.arg[3] * 1000)));
        int mach_label = 0;
        for (const drawn_rec& d : DRAWN_of("string")) mach_label += d.text == "M=";
        const bool view = index == 0;
        EXPECT_EQ(hsi, view ? 1 : 0);
        EXPECT_EQ(tapes, view ? 3 : 0) << "speed, altitude and vertical speed";
        const std::vector<std::string> want = {"45 -7000", "51 2992000", "47 500"};
        EXPECT_EQ(numbers, view ? want : std::vector<std::string>{}) << index;
        EXPECT_EQ(mach_label, view ? 1 : 0);
    }
}

TEST_F(LegacyHits, TheSettingShowsInHundredthsOfAnInchOrInMillibars)
{
    nav.baro_setting_HG = 29.92f;
    for (int metric : {0, 1}) {
        con.metric_press = metric;
        slot(0);
        // Starting from -1 makes a missing readout fail both cases. In metric the 29.92 inches
        // come out near 1013 millibars.
        float shown = -1;
        for (const drawn_rec& d : DRAWN_of("number"))
            if (d.arg[0] == 51) shown = d.arg[3];
        EXPECT_NEAR(shown, metric ? 29.92f * con.hg_tomil : 2992.0f, 0.01f) << metric;
    }
}

TEST_F(LegacyHits, TheTvViewFollowsTheReleasedBombAndADragSteersIt)
{
    ins_type = 435;
    // Two bombs of the same guided type are loaded, and the one still carried is at the lower
    // station. A search that stopped at the first guided bomb would pick the wrong one.
    wpn_struct &carried = veh[0].wpn[2], &released = veh[0].wpn[9];
    carried.type = 21;
    released.type = 21;
    released.free_flyer = 1, released.action_mode = 1;
    released.x = 1234.0f, released.y = 500.0f, released.z = -4321.0f;
    released.i = IR, released.j = JR;
    bool eye = false;
    // A view from the bomb shifts the world by the negative of its position, hence all three signs
    // are turned.
    for (const std::string& c : slot()) eye = eye || c == "translate -1234.000 -500.000 4321.000";
    EXPECT_TRUE(eye);
    const struct { float dx, dy, rudd, elev; bool steers; } cases[] = {
        {9, 0, 1, 0, true}, {-4.5f, 0, -0.5f, 0, true}, {0, 4.5f, 0, -0.5f, true}, {15, -15, 1, 1, true},
        {20, 0, 0, 0, false}, {0, -20, 0, 0, false}, {15.5f, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        // A quarter is none of the expected results, so a rate left alone can be told from one
        // that was set to 0.
        released.rudd_rat = released.elev_rat = carried.rudd_rat = 0.25f;
        legacy_mouse m;
        // The pad is centred 62 below the origin. Deflection is offset / 9 held to -1 .. 1, and a
        // drag counts out to 15 either way: -4.5 gives -0.5, 15 gives 1, and 15.5 changes nothing.
        // Elevator runs opposite to dy.
        m.dx = c.dx, m.dy = -62 + c.dy, m.delayed = 1;
        LEGACY_act(X0, Y0, m, [] { OLD_update_HITS(0); });
        EXPECT_FLOAT_EQ(released.rudd_rat, c.steers ? c.rudd : 0.25f) << c.dx << "," << c.dy;
        EXPECT_FLOAT_EQ(released.elev_rat, c.steers ? c.elev : 0.25f) << c.dx << "," << c.dy;
        EXPECT_EQ(carried.rudd_rat, 0.25f);
    }
}

TEST_F(LegacyHits, BlankWithoutPowerEfisOrArmedBombsAndNothingInTheActingPass)
{
    veh[0].wpn[4].type = 14;
    for (int type : {191, 435}) {
        ins_type = type;
        LEGACY_each_blackout([&](const char* why) {
            EXPECT_TRUE(slot(0).empty()) << type << " " << why;
            EXPECT_TRUE(drawn_calls.empty()) << type << " " << why;
            // A click on the map button is tried during each blackout. With power back, display 0
            // must still be on the view, which shows that the button was dead while the display
            // was dark.
            click(-54, -150, 0);
        });
        LEGACY_powered();
        EXPECT_EQ(page(0), type == 191 ? "view" : "") << "no button acted while blank";
    }
    ins_type = 435;
    // The TV view needs both conditions: with bombs disarmed it is blank although a guided one is
    // loaded, and when armed it is blank if the station holds another type.
    set.bom_armed = 0;
    EXPECT_TRUE(slot(0).empty());
    set.bom_armed = 1;
    veh[0].wpn[4].type = 3;   // no guided bomb
    EXPECT_TRUE(slot(0).empty());
    veh[0].wpn[4].type = 14;
    EXPECT_FALSE(slot(0).empty());
    for (int type : {191, 435}) {
        ins_type = type;
        // Power, arming and a guided bomb are all present here, so an empty record comes from the
        // acting pass alone and not from a blank display.
        GLR_start();
        legacy_mouse m;
        LEGACY_act(X0, Y0, m, [] { OLD_update_HITS(0); });
        EXPECT_TRUE(GLR_stop().empty()) << type;
    }
}

// Every piece of GL state the panel relies on, read back from the driver.
struct gl_snapshot {
    // Values are appended in a fixed order, so one index means the same item in two snapshots: 0-9
    // switches, 10-13 integers, 14-21 viewport and scissor box, 22-29 colours, 30-31 fog range,
    // 32-43 light, 44-75 the two matrices.
    std::vector<double> v;
    void read()
    {
        v.clear();
        for (GLenum cap : {GL_FOG, GL_TEXTURE_2D, GL_LIGHTING, GL_LIGHT0, GL_DEPTH_TEST, GL_BLEND, GL_ALPHA_TEST,
                           GL_SCISSOR_TEST, GL_POLYGON_OFFSET_FILL, GL_CULL_FACE})
            v.push_back(glIsEnabled(cap));
        GLint i[4];
        for (GLenum q : {GL_DEPTH_FUNC, GL_DEPTH_WRITEMASK, GL_MATRIX_MODE, GL_TEXTURE_BINDING_2D}) {
            glGetIntegerv(q, i);
            v.push_back(i[0]);
        }
        for (GLenum q : {GL_VIEWPORT, GL_SCISSOR_BOX}) {
            glGetIntegerv(q, i);
            v.insert(v.end(), i, i + 4);
        }
        GLfloat f[16];
        for (GLenum q : {GL_FOG_COLOR, GL_CURRENT_COLOR}) {
            glGetFloatv(q, f);
            v.insert(v.end(), f, f + 4);
        }
        for (GLenum q : {GL_FOG_START, GL_FOG_END}) {
            glGetFloatv(q, f);
            v.push_back(f[0]);
        }
        for (GLenum q : {GL_AMBIENT, GL_DIFFUSE, GL_POSITION}) {
            // GL keeps a light's position in eye coordinates, transformed by the modelview matrix
            // of the moment it was set. Setting it back under another matrix would therefore
            // change these values.
            glGetLightfv(GL_LIGHT0, q, f);
            v.insert(v.end(), f, f + 4);
        }
        for (GLenum q : {GL_PROJECTION_MATRIX, GL_MODELVIEW_MATRIX}) {
            glGetFloatv(q, f);
            v.insert(v.end(), f, f + 16);
        }
    }
};

TEST_F(LegacyHits, TheGlStateAfterTheSlotIsTheStateBefore)
{
    runway("06", 0.0f, {{0, -5000}, {0, -7000}});
    veh[0].wpn[4].type = 21;
    // Fog, light and colour get values unlike GL's defaults, so code that resets them to the
    // defaults instead of restoring them is caught.
    const GLfloat fog[4] = {0.1f, 0.2f, 0.3f, 1}, amb[4] = {0.2f, 0.2f, 0.25f, 1}, pos[4] = {0, 0.6f, 0.8f, 0};
    const struct { int type, index; bool scissor; } cases[] = {
        {191, 0, false}, {191, 1, false}, {191, 0, true}, {435, 0, false}, {435, 0, true},
    };
    for (const auto& c : cases) {
        ins_type = c.type;
        OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
        OGL_setstate(1, 1, 3, 5, 9, 11);
        glFogfv(GL_FOG_COLOR, fog);
        glFogf(GL_FOG_START, 1234.0f);
        glFogf(GL_FOG_END, 56789.0f);
        glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
        glLightfv(GL_LIGHT0, GL_POSITION, pos);
        glDepthFunc(GL_LESS);
        glColor4f(0.3f, 0.4f, 0.5f, 0.6f);
        // The scissor test is tried both on and off, since a routine that simply switches it off
        // at the end would pass the cases without it.
        if (c.scissor) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(10, 20, 300, 400);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        gl_snapshot before, after;
        before.read();
        slot(c.index);
        after.read();
        ASSERT_EQ(before.v.size(), after.v.size());
        for (size_t k = 0; k < before.v.size(); k++)
            EXPECT_NEAR(after.v[k], before.v[k], 1e-5) << c.type << " page of " << c.index << " scissor " << c.scissor
                                                      << " item " << k;
    }
    // The last case leaves the scissor test on, and later tests must not draw through its box.
    glDisable(GL_SCISSOR_TEST);
}

TEST_F(LegacyHits, TheViewStaysInsideTheGridAtEveryEdge)
{
    const struct { int i, j; float psi; } cases[] = {
        {0, 0, 225}, {450, 0, 135}, {0, 400, 315}, {450, 400, 45}, {449, 200, 90}, {450, 200, 90}, {200, 400, 0},
        {-5, 1000, 0}, {100000, -100000, 180},
    };
    for (const auto& c : cases) {
        // The corner cases head outwards, such as 225 degrees at (0, 0), so the view reaches over
        // the edge at once. The last two start far outside the grid and must still give a picture.
        flt[0].i = c.i, flt[0].j = c.j, flt[0].psi = c.psi;
        landuse[450][200] = 15;   // water at the grid's last column
        const std::vector<std::string> gl = slot(0);
        EXPECT_FALSE(gl.empty()) << c.i << "," << c.j;
        for (const std::string& s : gl) {
            float st, t;
            if (std::sscanf(s.c_str(), "st %f %f", &st, &t) == 2) {
                EXPECT_TRUE(st >= 0 && st <= 450) << s;
            }
        }
    }
}

}  // namespace
