// The legacy orbiter displays on small airport and navaid lists built here: the approach
// worked in acting passes (runway, waypoints, range to go, heading target), the entry
// pages, trace, predictor and guidance, and what the drawing passes hand the part, font
// and line routines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "tests/panel/gauges/call_wraps.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/legacy/drawn_calls.h"
#include "tests/panel/legacy/legacy_slot.h"
#include "world/world_lists.h"

// The display's rectangles and circle, heard beside the drawn calls.
PAN_WRAPPED(void, framerect, "_Z13OGL_framerectifffff", (int c, float a, float x, float y, float dx, float dy))
PAN_WRAPPED(void, fillrect, "_Z12OGL_fillrectifffff", (int c, float a, float x, float y, float dx, float dy))
PAN_WRAPPED(void, framecircle, "_Z15OGL_framecircleifff", (int c, float x, float y, float r))
void wrap_framerect(int c, float a, float x, float y, float dx, float dy)
{
    // The alpha is left out of the record, so the arguments read colour, x, y, dx, dy. The value
    // of pan_acting goes along with them, and the real routine still runs afterwards with its
    // arguments untouched.
    if (drawn_listening) drawn_calls.push_back({"framerect", {(double)c, x, y, dx, dy}, "", pan_acting});
    real_framerect(c, a, x, y, dx, dy);
}
void wrap_fillrect(int c, float a, float x, float y, float dx, float dy)
{
    if (drawn_listening) drawn_calls.push_back({"fillrect", {(double)c, x, y, dx, dy}, "", pan_acting});
    real_fillrect(c, a, x, y, dx, dy);
}
void wrap_framecircle(int c, float x, float y, float r)
{
    if (drawn_listening) drawn_calls.push_back({"framecircle", {(double)c, x, y, r}, "", pan_acting});
    real_framecircle(c, x, y, r);
}

namespace {

constexpr float X0 = 400.0f, Y0 = 300.0f;
// Metres in a nautical mile; the positions below are in metres while the displays' ranges are in
// nautical miles.
constexpr double NM = 1852.0;

// An airport of n runways, runway k at its own place and heading, 3,000 m long.
int airport(int n, float elev = 700.0f)
{
    vec_apt_struct a{};
    a.apt_type = 1;
    snprintf(a.apt_id, sizeof a.apt_id, "KTST");
    a.h = elev;
    for (int k = 0; k < n; k++) {
        vec_rwy_struct r{};
        // Neighbouring runways lie 0.05 degrees of latitude apart, about 3 nm, and differ by 10
        // degrees in heading. A test that allows 1 m of error therefore can't mistake one runway
        // for the next. Runway 0 points due north.
        r.lat = 34.0f + 0.05f * (float)k;
        r.lon = -117.8f;
        r.psi_true = 10.0f * (float)k;
        r.len = 3000.0f;
        a.rwy.push_back(r);
    }
    // The result is an index into vec_apt, which stays good when a later push_back moves the
    // list's storage. With n of 0 the airport is still added, with an empty runway list.
    vec_apt.push_back(a);
    return (int)vec_apt.size() - 1;
}

void local_of(const vec_rwy_struct& r, double ele, double* x, double* z)
{
    double y;
    xdob_xyz_with_latlonel(x, &y, z, r.lat, r.lon, ele);
}

// The fixture gives each test empty world lists, a zeroed flight and a remembered approach wiped
// clean. Tests then alternate act(), which steps a frame and works the values, with draw(), which
// returns what one display handed the drawing routines.
class Orbiter : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        vec_apt.clear(), vec_nav.clear(), vec_fix.clear();
        flt[0] = flt_struct{};
        // A zeroed flight has a heading of 0, and its cosine has to agree with that.
        flt[0].cos_psi = 1.0f;
        mnw.totl_time = 100.0f;
        // Well into the flight, so the approach keeps its passed waypoints from pass to pass; a
        // test that wants a fresh start sets this to 0.2.
        mnw.miss_time = 10.0f;
        mnw.prd_FM = 0.05f;
        env.mag_var = 0.0f;
        nav.gps_type = 1;
        nav.gps_use_index = 0;
        nav.hdg_hold_mag = 123.0f;
        // The passed waypoints, the trace and the page live in globals, so they are dropped both
        // here and in TearDown to keep one test's approach out of the next.
        OLD_orbiter_forget();
        drawn_calls.clear();
        drawn_listening = true;
    }
    void TearDown() override
    {
        drawn_listening = false;
        vec_apt.clear(), vec_nav.clear(), vec_fix.clear();
        OLD_orbiter_forget();
        LEGACY_slot_done();
        Panel::TearDown();
    }
    // one acting pass of the horizontal then the vertical display, as slot order has them
    static void act(bool horz = true)
    {
        // A new frame number lets the displays work their values again. Without this step a second
        // pass counts as the same frame and leaves the range and the trace as they were.
        pan_frame++;
        pan_acting = 1;
        drawn_calls.clear();
        // With horz false the range in OLD_dis_nm stays what the caller put there, because the
        // horizontal display is what works it out from the position.
        if (horz) {
            LEGACY_slot_at(1, 189, X0, Y0);
            OLD_update_orb_horz();
        }
        LEGACY_slot_at(2, 190, X0, Y0);
        OLD_update_orb_vert();
        for (const drawn_rec& r : drawn_calls) ADD_FAILURE() << "the acting pass drew a " << r.fn;
    }
    static std::vector<drawn_rec> draw(int type)
    {
        LEGACY_slot_at(3, type, X0, Y0);
        // The frame number isn't stepped here, so a drawing belongs to the frame of the last
        // act(). The calls are cleared after the mode is set, and the list returned is a copy that
        // survives the next pass.
        PAN_drawing_mode();
        drawn_calls.clear();
        if (type == 188) OLD_update_orb_prim();
        else if (type == 189) OLD_update_orb_horz();
        else OLD_update_orb_vert();
        pan_acting = 1;
        return drawn_calls;
    }
    static std::vector<drawn_rec> texts(const std::vector<drawn_rec>& d, const std::string& s)
    {
        std::vector<drawn_rec> out;
        for (const drawn_rec& r : d)
            if (r.fn == "string" && r.text == s) out.push_back(r);
        return out;
    }
    static std::vector<drawn_rec> of(const std::vector<drawn_rec>& d, const std::string& fn)
    {
        std::vector<drawn_rec> out;
        for (const drawn_rec& r : d)
            if (r.fn == fn) out.push_back(r);
        return out;
    }
    // the orbiter at (x, z) m from the touchdown point of runway k of airport 0
    static void from_touchdown(int k, double x, double z)
    {
        const vec_rwy_struct& r = vec_apt[0].rwy[k];
        double rx, rz;
        local_of(r, vec_apt[0].h, &rx, &rz);
        // The runway's position is its middle, so the touchdown point lies half a length back
        // against the heading. For runway 0, heading north and 3,000 m long, that is 1,500 m
        // further south, which is +z; x stays the same. The height isn't touched.
        const double psi = r.psi_true * M_PI / 180.0, half = r.len * 0.5;
        flt[0].dob_x = rx - half * std::sin(psi) + x;
        flt[0].dob_z = rz + half * std::cos(psi) + z;
    }
    // the orbiter on the range and the profile point's speed and height, the vertical
    // display alone (no horizontal display sets the range)
    static void at_range(float dis)
    {
        OLD_dis_nm = dis;
        act(false);
    }
    static void all_finite(const std::vector<drawn_rec>& d, const char* why)
    {
        // A failed ASSERT leaves this helper alone, at the first bad argument, and the calling
        // test goes on with its next case.
        for (const drawn_rec& r : d)
            for (double a : r.arg) ASSERT_TRUE(std::isfinite(a)) << why << ": " << r.fn << " " << r.text;
    }
};

TEST_F(Orbiter, TheApproachUsesTheSeventhRunwayOrTheLastOfFewer)
{
    // The runway used is the lower of the count and seven, less one: 3 runways give index 2, while
    // 7 and 9 both give index 6.
    struct rwy_case {
        int runways, used;
    } cases[] = {{1, 0}, {3, 2}, {6, 5}, {7, 6}, {9, 6}};
    for (const rwy_case& c : cases) {
        // The list is emptied so that the new airport is index 0 again, the one that gps_use_index
        // and from_touchdown both point to.
        vec_apt.clear();
        airport(c.runways);
        from_touchdown(c.used, 0, 30.0 * NM);   // 30 nm south of the touchdown point used
        act();
        ASSERT_TRUE(OLD_orb_horz.approach) << c.runways;
        EXPECT_NEAR(OLD_orb_horz.x3[OLD_TD], 0.0f, 1.0f) << c.runways << " runways";
        // The waypoints are held relative to the orbiter: from 30 nm south, the touchdown point is
        // at z = -30 x 1852 = -55,560 m, north being negative.
        EXPECT_NEAR(OLD_orb_horz.z3[OLD_TD], -30.0 * NM, 1.0f) << c.runways << " runways";
    }
}

TEST_F(Orbiter, TheRangeToGoRunsThroughTheFixesAndTheHeadingTargetAtTheNext)
{
    airport(1);   // runway 0: due north
    env.mag_var = 12.0f;
    // ten miles east of the first fix, which lies 4.6 nm west of the final-approach line
    const double R = 2.3 * NM;
    from_touchdown(0, -2.0 * R + 10.0 * NM, 7.0 * NM);
    act();
    // The fixes lie at (-4.6, 7) and (-2.3, 9.3) nm from touchdown and the final-approach point at
    // (0, 7). The range is 10 nm to the first fix, two slanted legs of 2.3 x 1.414 = 3.25 nm, then
    // 7 nm down the final line, 23.5 nm in all.
    EXPECT_NEAR(OLD_dis_nm, 10.0 + 2.0 * 2.3 * std::sqrt(2.0) + 7.0, 0.01);
    EXPECT_NEAR(nav.hdg_hold_mag, 270.0f + 12.0f, 0.01f) << "west to the first fix, plus the variation";
    EXPECT_EQ(OLD_orb_horz.next, OLD_H1);
    // at the start of an entry, thousands of miles out
    from_touchdown(0, -2.0 * R + 5000.0 * NM, 7.0 * NM);
    act();
    EXPECT_NEAR(OLD_dis_nm, 5000.0 + 2.0 * 2.3 * std::sqrt(2.0) + 7.0, 0.5);
}

TEST_F(Orbiter, WaypointsPassWithinOneMileAndStayPassed)
{
    airport(1);   // due north: the final-approach point 7 nm south of touchdown
    const double R = 2.3 * NM;
    // Passing a later waypoint marks the earlier ones passed too: half a mile from the second fix
    // sets h1 and h2 but not fa. The mile is a strict limit, so exactly 1.0 nm marks nothing.
    struct flag_case {
        double x, z;            // from the touchdown point
        int h1, h2, fa, next;
    } cases[] = {
        {0, 7 * NM + 0.9 * NM, 1, 1, 1, OLD_TD},         // near the final-approach point: all three
        {0, 7 * NM + 1.0 * NM, 0, 0, 0, OLD_H1},         // exactly a mile out: none
        {-R, 7 * NM + R - 0.5 * NM, 1, 1, 0, OLD_FA},    // the second fix
        {-2 * R + 0.5 * NM, 7 * NM, 1, 0, 0, OLD_H2},    // the first fix
    };
    for (const flag_case& c : cases) {
        // Passed waypoints stay passed, so without this each case would inherit the flags of the
        // one before it.
        OLD_orbiter_forget();
        from_touchdown(0, c.x, c.z);
        act();
        const old_orb_horz_struct& h = OLD_orb_horz;
        EXPECT_EQ(h.has_HACfix1, c.h1) << c.x << " " << c.z;
        EXPECT_EQ(h.has_HACfix2, c.h2) << c.x << " " << c.z;
        EXPECT_EQ(h.has_finalapp, c.fa) << c.x << " " << c.z;
        EXPECT_EQ(h.next, c.next) << c.x << " " << c.z;
    }
    // all passed: the straight range and heading to touchdown, and they stay passed away
    from_touchdown(0, 0, 7.5 * NM);
    act();
    // Here the final-approach point is 4.2 nm away, well outside its mile, so a flag still set can
    // only have been remembered. The straight range is the 3-4-5 triangle's 5 nm.
    from_touchdown(0, 3 * NM, 4 * NM);
    act();
    EXPECT_EQ(OLD_orb_horz.has_finalapp, 1);
    EXPECT_NEAR(OLD_dis_nm, 5.0, 0.001);
    // Touchdown lies 3 nm west and 4 nm north, so the heading is 360 - 36.87 = 323.13 degrees,
    // with no variation to add.
    EXPECT_NEAR(nav.hdg_hold_mag, 360.0 - std::atan2(3.0, 4.0) * 180.0 / M_PI, 0.01);
    mnw.miss_time = 0.2f;
    act();
    EXPECT_EQ(OLD_orb_horz.has_finalapp, 0) << "a new flight starts the approach again";
}

TEST_F(Orbiter, ThePageChangesOnlyBelowEachBoundary)
{
    airport(1);
    for (int i = 1; i <= 6; i++) {
        // At exactly the boundary the page before it still holds, and the next float below turns
        // the page. The symbol then jumps from the near end, x = -47, to the far end, x = 91, of
        // the new page.
        at_range(OLD_nomin_dis[i]);
        EXPECT_EQ(OLD_EFIS_mode, i - 1) << "at " << OLD_nomin_dis[i] << " nm";
        EXPECT_FLOAT_EQ(OLD_orb_vert.x_orbiter, -47.0f) << "the near end of page " << i - 1;
        at_range(std::nextafter(OLD_nomin_dis[i], 0.0f));
        EXPECT_EQ(OLD_EFIS_mode, i);
        EXPECT_NEAR(OLD_orb_vert.x_orbiter, 91.0f, 0.01f) << "the far end of page " << i;
    }
}

TEST_F(Orbiter, BeyondTheProfileTheSymbolBlinksAtTheFramesEdge)
{
    airport(1);
    // Beyond the frame the symbol shows at 100.0 and 101.0 s and is gone at 100.5 s. An x of 0
    // means that the position isn't checked for that case.
    struct blink_case {
        float dis, time;
        bool shown;
        float x;
    } cases[] = {{8000, 100.0f, true, 111}, {8000, 100.5f, false, 0}, {20000, 101.0f, true, 111},
                 {3000, 100.5f, true, 0}};   // inside the frame it never blinks
    for (const blink_case& c : cases) {
        mnw.totl_time = c.time;
        flt[0].V_msc = 22000.0f / 3.2808f;   // on the page's scale
        at_range(c.dis);
        // The worked position runs on past 111; it is the drawing that holds the symbol at the
        // frame's edge.
        EXPECT_GT(OLD_orb_vert.x_orbiter, c.dis > 5053 ? 111.0f : -47.0f) << c.dis;
        std::vector<drawn_rec> sym;
        // The trace and the predictor are needles as well, so the orbiter's own symbol is picked
        // out by its kind, the fourth argument.
        for (const drawn_rec& r : of(draw(190), "needle"))
            if (r.arg[3] == 43) sym.push_back(r);
        ASSERT_EQ(sym.size(), c.shown ? 1u : 0u) << c.dis << " nm at " << c.time << " s";
        if (c.shown && c.x != 0) {
            EXPECT_EQ(sym[0].arg[0], c.x);
        }
    }
}

TEST_F(Orbiter, TheTraceFillsOnTheFirstFrameAndOnAPageChange)
{
    airport(1);
    flt[0].V_msc = 20000.0f / 3.2808f;
    at_range(4000);
    // A reference, so the checks after each later at_range() read that pass's values; x_first
    // below has to be a copy to outlive them.
    const old_orb_vert_struct& v = OLD_orb_vert;
    for (int k = 0; k < 6; k++) {
        EXPECT_EQ(v.path_x[k], v.x_orbiter) << k;
        EXPECT_EQ(v.path_y[k], v.y_orbiter) << k;
    }
    EXPECT_EQ(v.orb_index, 1) << "the first entry at once";
    const float x_first = v.x_orbiter;
    mnw.totl_time += 31.0f;
    at_range(3000);
    EXPECT_EQ(v.path_x[1], v.x_orbiter) << "thirty seconds on, the next entry";
    EXPECT_EQ(v.path_x[2], x_first);
    // The clock hasn't moved since the last entry, so it is the change of page alone that refills
    // the six trace points with the current position.
    at_range(1000);   // page 1
    ASSERT_EQ(OLD_EFIS_mode, 1);
    for (int k = 0; k < 6; k++) EXPECT_EQ(v.path_x[k], v.x_orbiter) << k;
    EXPECT_EQ(of(draw(190), "needle").size(), 6u + 2u) << "trace, orbiter and predictor";
}

TEST_F(Orbiter, TheBankCommandKeepsItsSideAndHoldsToSixtyDegrees)
{
    airport(1);
    flt[0].V_msc = 19500.0f / 3.2808f;
    // The order of these cases matters, as each starts from the side the last one left. The side
    // turns to 2 above 92 degrees and back to 0 below 88; in between it is kept, so 91 gives 2
    // here and 89 gives 0.
    struct roll_case {
        float course;
        int dir;
    } cases[] = {{90, 0}, {92, 0}, {92.1f, 2}, {91, 2}, {88, 2}, {87.9f, 0}, {89, 0}};
    for (const roll_case& c : cases) {
        nav.gps_crnt_course_true = c.course;
        at_range(3000);
        EXPECT_EQ(OLD_orb_vert.roll_dir, c.dir) << c.course;
    }
    // at or below 97 % of the reference no bank is asked: the pointer shows the bank alone
    struct bank_case {
        float vel_frac, phi, pointer_x;
    } banks[] = {{0.969f, 30, -20 - 20 - 3}, {0.5f, -100, -20 + 40 - 3}, {0.5f, 100, -20 - 40 - 3}};
    for (const bank_case& b : banks) {
        // This first pass works the reference for the range. The speed is then set to a fraction
        // of that reference, and a second pass judges it.
        at_range(3000);
        flt[0].V_msc = OLD_orb_vert.energy_ref * b.vel_frac / 3.2808399f;
        flt[0].phi = b.phi;
        at_range(3000);
        EXPECT_EQ(OLD_orb_vert.roll_amp, 0.0f);
        const auto v = texts(draw(190), "v");
        ASSERT_EQ(v.size(), 1u);
        EXPECT_NEAR(v[0].arg[1], b.pointer_x, 0.01) << b.phi;
        EXPECT_EQ(v[0].arg[2], 82.0);
    }
}

TEST_F(Orbiter, TheEnergyBarEndsFourThousandFeetBelowAndEightThousandAbove)
{
    airport(1, 0.0f);
    struct bar_case {
        // The scale differs by side around y = -53: 100 ft a pixel below the reference, 200 ft a
        // pixel above. So -2000 ft gives -73 and 4000 ft gives -33, and both ends stop 40 px from
        // the middle.
        float diff, y;
    } cases[] = {{-4000, -93}, {-9000, -93}, {8000, -13}, {20000, -13}, {0, -53}, {-2000, -73}, {4000, -33}};
    for (const bar_case& c : cases) {
        at_range(30);   // page 5
        ASSERT_EQ(OLD_EFIS_mode, 5);
        // the speed kept, the height moved to the reference plus the case's difference
        const float v = OLD_vel_fs;
        // On this page the reference is an energy height in feet, the height plus speed squared
        // over 2g, with 2g = 64.34 ft/s^2. Taking the speed's share away leaves the height to fly,
        // turned into metres.
        flt[0].dob_y = (OLD_orb_vert.energy_ref + c.diff - v * v / 64.34f) / 3.2808399;
        at_range(30);
        const auto bar = texts(draw(190), ">");
        ASSERT_EQ(bar.size(), 1u);
        EXPECT_NEAR(bar[0].arg[2], c.y, 0.05) << c.diff;
    }
}

TEST_F(Orbiter, TheScheduleRowsJoinAndTheAngleReachesFortyJustBelowFourteenThousand)
{
    airport(1);
    // The lambda returns a copy of the display's values, so results at two speeds can be held side
    // by side although both passes write the same global.
    auto at_speed = [](float fps) {
        flt[0].V_msc = fps / 3.2808399f;
        at_range(2000);
        return OLD_orb_vert;
    };
    for (float edge : {2500.0f, 10500.0f, 15000.0f, 22000.0f, 25000.0f, 26000.0f}) {
        const float below = at_speed(edge - 0.05f).decel_des, above = at_speed(edge + 0.05f).decel_des;
        EXPECT_NEAR(below, above, 0.01f) << edge << " ft/s";
    }
    // The row below 14,000 ft/s ends near 40.2 degrees and doesn't quite meet the constant 40
    // above it, so this edge is checked apart from the joins in the loop.
    EXPECT_NEAR(at_speed(13999.0f).alpha_des, 40.2f, 0.05f);
    EXPECT_EQ(at_speed(14001.0f).alpha_des, 40.0f);
    // the markers: desired in 49, the flight's in 46, at 3.5 px a unit over -98
    flt[0].alpha = 20.0f;
    flt[0].g_axil = -0.5f;
    at_speed(12000.0f);
    int n = 0;
    for (const drawn_rec& r : draw(190))
        if (r.fn == "string" && (r.text == ">" || r.text == "<") && r.arg[1] < -80) {
            // the schedule at 12,000 ft/s: 37.67 deg and 33 ft/s^2
            const double want = r.text == ">" ? (r.arg[0] == 49 ? 37.671 : 20.0) : (r.arg[0] == 49 ? 33.0 : 0.5 * 9.8 * 3.28);
            EXPECT_NEAR(r.arg[2], 3.5 * want - 98.0, 0.2) << r.text << " " << r.arg[0];
            n++;
        }
    // The checks above run just for markers that were found, so the count proves that none of the
    // four is missing.
    EXPECT_EQ(n, 4);
}

TEST_F(Orbiter, BadDestinationsAndRangesDrawWithoutNaN)
{
    const int apt = airport(1);
    airport(0);   // no runways
    vec_nav_struct vor{};
    vor.type = 3, vor.lat = 34.2f, vor.lon = -117.6f;
    vec_nav.push_back(vor);
    // The flags tell how far each destination gets: a bad index leaves the horizontal title alone,
    // one without a runway adds the symbols and an empty vertical frame, and a real airport also
    // plots and steers.
    struct dest_case {
        int type, index;
        const char* what;
        bool horz_symbols, vert_plot, vert_frame, steers;
    } cases[] = {
        {1, -1, "index -1", false, false, false, false},
        {1, 2147483647, "index 2^31 - 1", false, false, false, false},
        {1, 1, "an airport without runways", true, false, true, false},
        {3, 0, "a VOR", true, false, true, false},
        {1, apt, "an airport", true, true, true, true},
    };
    for (const dest_case& c : cases) {
        OLD_orbiter_forget();
        nav.gps_type = c.type;
        nav.gps_use_index = c.index;
        // Marker values: if 123 and 77 are still there after two passes, the display wrote neither
        // the heading target nor the range.
        nav.hdg_hold_mag = 123.0f;
        OLD_dis_nm = 77.0f;
        from_touchdown(0, 0, 40 * NM);
        act();
        act();
        EXPECT_EQ(nav.hdg_hold_mag != 123.0f, c.steers) << c.what;
        EXPECT_EQ(OLD_dis_nm != 77.0f, c.steers) << c.what;
        const auto h = draw(189), v = draw(190);
        all_finite(h, c.what);
        all_finite(v, c.what);
        EXPECT_EQ(texts(h, "Horizontal Situation 1").size(), 1u) << c.what;
        EXPECT_EQ(!of(h, "needle").empty(), c.horz_symbols) << c.what;
        EXPECT_EQ(!of(v, "string").empty(), c.vert_plot) << c.what;
        EXPECT_EQ(of(v, "framerect").size(), c.vert_frame ? 1u : 0u) << c.what;
    }
    // the VOR's straight range and bearing
    nav.gps_type = 3;
    nav.gps_use_index = 0;
    act();
    EXPECT_TRUE(OLD_orb_horz.straight);
    EXPECT_GT(OLD_orb_horz.range_nm, 1.0f);
    // ranges: at the destination, inside the profile's end, far beyond it
    nav.gps_type = 1;
    nav.gps_use_index = apt;
    for (float dis : {0.0f, 3.0f, 20000.0f, std::numeric_limits<float>::quiet_NaN()}) {
        at_range(dis);
        EXPECT_TRUE(std::isfinite(OLD_orb_vert.x_orbiter)) << dis;
        all_finite(draw(190), "range");
    }
    EXPECT_FLOAT_EQ(OLD_TAEM_disX(3.0f), -47.0f);
    // Page 7 lies past the pages 0 to 6 worked in these tests, and the answer for it is a plain 0.
    // The page is a global, so it is put back below.
    OLD_EFIS_mode = 7;
    EXPECT_EQ(OLD_TAEM_disX(100.0f), 0.0f);
    OLD_EFIS_mode = 0;
}

TEST_F(Orbiter, NoFramePeriodLeavesThePredictorAsItWas)
{
    airport(1);
    flt[0].V_msc = 20000.0f / 3.2808f;
    at_range(3000);
    flt[0].V_msc = 21000.0f / 3.2808f;   // leaving the line: the predictor moves
    at_range(3000);
    const float moved = OLD_orb_vert.x_predictor;
    EXPECT_NE(moved, 0.0f);
    // A rate taken over a frame of zero length would divide by zero, so the predictor has to keep
    // its last place although the speed has changed.
    mnw.prd_FM = 0.0f;
    flt[0].V_msc = 23000.0f / 3.2808f;
    at_range(3000);
    EXPECT_EQ(OLD_orb_vert.x_predictor, moved);
    // horizontal predictors too
    from_touchdown(0, 0, 40 * NM);
    flt[0].vx = 100.0f;
    act();
    EXPECT_EQ(OLD_orb_horz.pred_x[0], 0.0f);
    mnw.prd_FM = 0.05f;
    act();
    EXPECT_NEAR(OLD_orb_horz.pred_x[0], 0.05f * 100.0f * 20.0f, 0.01f);
}

TEST_F(Orbiter, TheDrawingPassesChangeNothingAndOneFrameStepsOnce)
{
    airport(1);
    from_touchdown(0, 0, 30 * NM);
    flt[0].V_msc = 2000.0f / 3.2808f;
    act();
    // Taken by value, since a reference would follow the global and the later comparison would
    // prove nothing.
    const old_orb_vert_struct v = OLD_orb_vert;
    const float range = OLD_dis_nm, hdg = nav.hdg_hold_mag;
    flt[0].dob_z += 5 * NM;   // moved since the acting pass
    // Forty seconds is past the trace's thirty-second step and the orbiter has moved 5 nm, so a
    // drawing pass that worked anything would show in the range or in the trace.
    mnw.totl_time += 40.0f;
    for (int k = 0; k < 3; k++) {
        draw(189);
        draw(190);
        draw(188);
    }
    EXPECT_EQ(OLD_dis_nm, range);
    EXPECT_EQ(nav.hdg_hold_mag, hdg);
    EXPECT_EQ(OLD_orb_vert.orb_index, v.orb_index);
    EXPECT_EQ(OLD_orb_vert.last_time, v.last_time);
    // a second slot of each in the same acting pass works nothing again
    LEGACY_slot_at(4, 189, X0, Y0);
    OLD_update_orb_horz();
    LEGACY_slot_at(5, 190, X0, Y0);
    OLD_update_orb_vert();
    EXPECT_EQ(OLD_dis_nm, range);
    EXPECT_EQ(OLD_orb_vert.last_time, v.last_time);
}

TEST_F(Orbiter, ThePrimaryDisplaysReadoutsAndGivesItsOriginBack)
{
    flt[0].alpha = 25.0f;
    flt[0].v_ind_kts = 250.0f;
    flt[0].vvi_ind_fpm = -3000.0f;
    flt[0].h_ind_ft = 95000.0f;
    flt[0].g_axil = -0.8f;
    flt[0].Mach = 2.5f;
    struct prim_case {
        // Below 1 m/s the angle shown fades with the speed: 0.5 m/s shows half of 25 degrees, and
        // standing still shows 0 whatever alpha holds.
        float v_msc;
        float alph;
    } cases[] = {{0.0f, 0.0f}, {0.5f, 12.5f}, {300.0f, 25.0f}};
    for (const prim_case& c : cases) {
        flt[0].V_msc = c.v_msc;
        const auto d = draw(188);
        EXPECT_EQ(mnw.win_x, X0);
        EXPECT_EQ(mnw.win_y, Y0);
        std::vector<double> got;
        for (const drawn_rec& r : of(d, "number")) got.push_back(r.arg[3]);
        ASSERT_EQ(got.size(), 6u);
        EXPECT_NEAR(got[0], c.alph, 1e-4);
        EXPECT_NEAR(got[1], 250.0, 1e-4);
        // The climb rate is shown by the second: -3000 ft/min over 60 is -50 ft/s. The height
        // below it is in thousands of feet.
        EXPECT_NEAR(got[2], -50.0, 1e-4);
        EXPECT_NEAR(got[3], 95.0, 1e-4);
        EXPECT_NEAR(got[4], 0.8 * 9.8 * 3.2808, 0.05);
        EXPECT_NEAR(got[5], 2.5, 1e-6);
    }
}

TEST_F(Orbiter, TheLoopWorksTheRangeBeforeTheVerticalDisplayReadsIt)
{
    airport(1);
    veh_struct& v = veh[0];
    v.old_cus_layers = 1;
    v.ins_type[0] = 190;   // the vertical display comes first in slot order
    v.ins_type[1] = 189;
    v.ins_x[0] = v.ins_x[1] = 300.0f;
    v.ins_y[0] = v.ins_y[1] = 300.0f;
    from_touchdown(0, 0, 200 * NM);
    pan_frame++;
    pan_acting = 1;
    OLD_ins_loop();
    // The route is 193 nm to the first fix plus 13.5 nm round to touchdown, about 207 nm. Page 3
    // fits that range, so the loop must have worked the horizontal display before the vertical one
    // despite their slots.
    EXPECT_EQ(OLD_EFIS_mode, 3) << "page of " << OLD_dis_nm << " nm, this frame's";
    drawn_listening = false;
}

}  // namespace
