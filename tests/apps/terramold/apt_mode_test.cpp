// The airport screen's records: adding and deleting airports, runways and starts, the
// lighting code, the rules each frame holds an airport to (type, surface, runway
// cells, taxiway lighting, tower, runway order) and the map grabs of the tower, the
// starts and the runways.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "apps/terramold/apt_mode.h"
#include "apps/terramold/tm_view.h"
#include "shell/HL_TYPES.h"
#include "tests/apps/terramold/tm_grid_fixture.h"
#include "world/apt_file.h"
#include "world/world_lists.h"

namespace {

// strncpy writes no terminator when the name fills all three characters, so the string's end then
// rests on the byte that zero_rwy has after them. Surface 162 is one that APT_tidy leaves alone.
vec_rwy_struct runway(const char* num, float len, float width, float lat = 34.1f, float lon = -118.5f)
{
    vec_rwy_struct r = zero_rwy;
    strncpy(r.num_str, num, 3);
    r.len = len, r.width = width, r.lat = lat, r.lon = lon;
    r.surf_tex = 162;
    return r;
}

// Type 1 is one that APT_tidy keeps. The tower is left unset, so the first tidy of an airport with
// runways places it.
vec_apt_struct airport(std::vector<vec_rwy_struct> rw)
{
    vec_apt_struct a = zero_apt;
    snprintf(a.apt_id, sizeof a.apt_id, "KTST");
    a.apt_type = 1;
    a.rwy = std::move(rw);
    return a;
}

// The airport list and the three selection indices are globals. They are reset on entry, and the
// list is emptied again on exit, even when an ASSERT leaves the test early.
struct Airports {
    Airports() { vec_apt.clear(), set.apt_index = set.rwy_index = set.sta_index = 0; }
    ~Airports() { vec_apt.clear(); }
};

}  // namespace

TEST(AirportRecords, AddingAnAirportGivesOneTaxiwayAtTheOrigin)
{
    Airports g;
    adddel_apt(1);
    ASSERT_EQ(vec_apt.size(), 1u);
    const vec_apt_struct& a = vec_apt[0];
    EXPECT_STREQ(a.apt_id, "0000");
    EXPECT_EQ(a.apt_name, "Untitled");
    EXPECT_EQ(a.apt_type, 1);
    ASSERT_EQ(a.rwy.size(), 1u);
    const vec_rwy_struct& r = a.rwy[0];
    EXPECT_STREQ(r.num_str, "xxx");
    EXPECT_EQ(r.len, 2000.0f);
    EXPECT_EQ(r.width, 100.0f);
    EXPECT_EQ(r.code, 222222) << "choice 1 in all six places";
    EXPECT_EQ(r.surf_tex, 162);
    EXPECT_EQ(r.lat, 0.0f);
    EXPECT_EQ(r.lon, 0.0f);
    EXPECT_EQ(r.roughness, 0.25f);

    // Runway 0 is moved off the origin first, so that a copied position can be told from a zeroed
    // one.
    vec_apt[0].rwy[0].lat = 34, vec_apt[0].rwy[0].lon = -117;
    adddel_rwy(1);
    adddel_sta(1);
    EXPECT_EQ(vec_apt[0].rwy[1].lat, 34.0f) << "a new runway starts on runway 0";
    EXPECT_EQ(vec_apt[0].sta[0].lon, -117.0f) << "so does a new start";
    EXPECT_EQ(set.rwy_index, 1);
    // The first delete removes the added runway and the second meets the last one, which must
    // stay. Starts and airports have no such floor: their second delete meets an empty list.
    adddel_rwy(0);
    adddel_rwy(0);
    EXPECT_EQ(vec_apt[0].rwy.size(), 1u) << "an airport keeps its last runway";
    adddel_sta(0);
    adddel_sta(0);
    EXPECT_TRUE(vec_apt[0].sta.empty());
    adddel_apt(0);
    adddel_apt(0);
    EXPECT_TRUE(vec_apt.empty());
    adddel_rwy(1);   // nothing to add a runway to
    EXPECT_TRUE(vec_apt.empty());
}

// Each choice gives one decimal digit, the choice plus one, in the order a, b, c for end 0 and
// then for end 1. Choices 2, 1, 3 and 1, 0, 2 give 324 and 213, so 324213. The cases accept a up
// to 3, b up to 5 and c up to 7; a choice past that leaves a 0 in its place, as 4 for a does in
// 110011.
TEST(AirportRecords, TheLightingCodeWeighsEachEndsChoices)
{
    struct Case { int a0, b0, c0, a1, b1, c1, code; };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 111111}, {2, 1, 3, 1, 0, 2, 324213}, {3, 5, 7, 3, 5, 7, 468468},
        {-1, 0, 0, 0, 6, 0, 11101},   // choices outside their ranges add nothing
        {0, 0, 8, 4, 0, 0, 110011},
    };
    for (const Case& c : cases) {
        const int a[2] = {c.a0, c.a1}, b[2] = {c.b0, c.b1}, cc[2] = {c.c0, c.c1};
        EXPECT_EQ(lgts_to_code(a, b, cc), c.code) << c.a0 << c.b0 << c.c0 << c.a1 << c.b1 << c.c1;
    }
}

// Each cell of the number is settled by itself: in "A S" the A becomes C, the blank 0 and the S x.
// Only the row named "xxx" has its lighting replaced; "say" ends as "xCx", which also starts with
// x, and keeps its code.
TEST(AirportRecords, EachFrameHoldsTheAirportToItsRules)
{
    struct Case { const char* what; int type_in, type_out; int tex_in, tex_out; const char* num_in; const char* num_out;
                  int code_in, code_out; };
    const Case cases[] = {
        {"a type the list lacks", 100, 1, 163, 163, "09L", "09L", 324213, 324213},
        {"a seaplane base keeps", 16, 16, 160, 162, "A S", "C0x", 324213, 324213},
        {"cells between the steps", 17, 17, 0, 162, "BDK", "9LC", 222222, 222222},
        {"more cells", 20, 1, 177, 177, "MQW", "RLR", 222222, 222222},
        {"a taxiway's lighting", 1, 1, 162, 162, "xxx", "xxx", 324213, 121121},
        {"typed lower case", 1, 1, 162, 162, "say", "xCx", 324213, 324213},
        {"a blank cell", 1, 1, 162, 162, "18 ", "180", 222222, 222222},
    };
    for (const Case& c : cases) {
        vec_apt_struct a = airport({runway(c.num_in, 3000, 100)});
        a.apt_type = c.type_in;
        a.rwy[0].surf_tex = c.tex_in;
        a.rwy[0].code = c.code_in;
        int sel = 0;
        APT_tidy(a, &sel);
        EXPECT_EQ(a.apt_type, c.type_out) << c.what;
        EXPECT_EQ(a.rwy[0].surf_tex, c.tex_out) << c.what;
        EXPECT_STREQ(a.rwy[0].num_str, c.num_out) << c.what;
        EXPECT_EQ(a.rwy[0].code, c.code_out) << c.what;
    }
}

// The tower goes 0.001 degrees north of the runway's position, from 34.1 to 34.101, at the same
// longitude. The second tidy must not move it again, or a tower dragged elsewhere would jump back
// on the next frame.
TEST(AirportRecords, TheTowerLeftAtTheOriginGoesBesideRunwayZero)
{
    vec_apt_struct a = airport({runway("09", 3000, 100, 34.1f, -118.5f)});
    ASSERT_EQ(a.has_twr, 0) << "read from a file without a tower row";
    int sel = 0;
    APT_tidy(a, &sel);
    EXPECT_FLOAT_EQ(a.twr_lat, 34.101f);
    EXPECT_FLOAT_EQ(a.twr_lon, -118.5f);
    EXPECT_EQ(a.has_twr, 1) << "the tower the map shows, and may drag, is saved with the airport";
    a.twr_lat = 34.2f;   // a placed tower stays
    APT_tidy(a, &sel);
    EXPECT_FLOAT_EQ(a.twr_lat, 34.2f);
    vec_apt_struct none = airport({});   // no runways: nothing to place it by
    APT_tidy(none, &sel);
    EXPECT_EQ(none.twr_lat, 0.0f);
    EXPECT_EQ(none.has_twr, 0);
}

// Sorting moves the runways, so the selected index has to be rewritten to stay with its runway. In
// the first case the taxiway is selected at 0 and ends at 2, behind both runways although it is
// the longest.
TEST(AirportRecords, RunwaysSortTaxiwaysLastAndTheSelectionFollowsItsRunway)
{
    struct Case { std::vector<vec_rwy_struct> in; int sel; std::vector<std::string> out; const char* sel_out; };
    const Case cases[] = {
        {{runway("xxx", 3000, 75), runway("09", 2000, 45), runway("18", 2500, 45)}, 0, {"18", "09", "xxx"}, "xxx"},
        {{runway("xxx", 3000, 75), runway("09", 2000, 45), runway("18", 2500, 45)}, 1, {"18", "09", "xxx"}, "09"},
        {{runway("xxx", 100, 50), runway("xxx", 900, 50), runway("27", 10, 10)}, 2, {"27", "xxx", "xxx"}, "27"},
        {{runway("09", 2000, 45), runway("18", 2000, 45)}, 1, {"09", "18"}, "18"},   // ties keep their order
    };
    for (const Case& c : cases) {
        vec_apt_struct a = airport(c.in);
        // Two taxiways share the name "xxx", so the 900 long one is marked by its latitude to show
        // which of them came first.
        if (a.rwy.size() == 3 && a.rwy[0].num_str[0] == 'x' && a.rwy[1].num_str[0] == 'x') a.rwy[1].lat = 1;
        int sel = c.sel;
        APT_tidy(a, &sel);
        ASSERT_EQ(a.rwy.size(), c.out.size());
        for (size_t k = 0; k < c.out.size(); k++) EXPECT_EQ(std::string(a.rwy[k].num_str), c.out[k]) << k;
        EXPECT_STREQ(a.rwy[sel].num_str, c.sel_out);
        // Of these cases only the one with two taxiways has "xxx" in second place.
        if (c.out[1] == "xxx") {
            EXPECT_EQ(a.rwy[1].lat, 1.0f) << "the longer taxiway first";
        }
    }
}

// A NaN compares false with every number, which can break the consistent order a sort relies on.
// One goes into the length of a runway (5) and one into the latitude of a taxiway (6). Every third
// entry is a taxiway, so 200 runways must come first and 100 taxiways after them.
TEST(AirportRecords, ThreeHundredRunwaysAndNaNPositionsTidyWithoutHarm)
{
    std::vector<vec_rwy_struct> rw;
    for (int k = 0; k < 300; k++) rw.push_back(runway(k % 3 ? "09" : "xxx", (float)(k * 7 % 1000), 50));
    rw[5].len = NAN;
    rw[6].lat = NAN;
    vec_apt_struct a = airport(rw);
    int sel = 299;
    APT_tidy(a, &sel);
    ASSERT_EQ(a.rwy.size(), 300u);
    EXPECT_GE(sel, 0);
    EXPECT_LT(sel, 300);
    for (int k = 0; k < 200; k++) EXPECT_NE(a.rwy[k].num_str[0], 'x') << k;
    for (int k = 200; k < 300; k++) EXPECT_EQ(a.rwy[k].num_str[0], 'x') << k;
}

// The grabs, on the map of the tile +34 -119 at zoom 40, airport 0 selected by the grab.
TEST(AirportMap, APressOnAStartSelectsItAndTheDragKeepsTheGrabOffset)
{
    Airports g;
    TmGrid grid(34, -119);
    TmGrid::view(40);
    mnw.map_os_x = -118.52f, mnw.map_os_z = 34.09f;   // KTST in view
    set.mainW_tab = 3;
    vec_apt.push_back(airport({runway("09", 3000, 100, 34.1f, -118.5f)}));
    vec_apt.push_back(airport({runway("18", 3000, 100, 34.1f, -118.505f)}));
    vec_apt[1].sta = {{34.1f, -118.505f, 0, "a"}, {34.102f, -118.503f, 90, "b"}};
    vec_apt[1].twr_lat = 34.105f, vec_apt[1].twr_lon = -118.5f;
    set.apt_index = 0;

    const vec_sta_struct s = vec_apt[1].sta[1];
    // Half the side of a handle's square in pixels, about 6.3 at zoom 40. The press lands one
    // pixel inside the corner on both axes, about 7.5 from the centre, so a round hit area of
    // radius r would miss it.
    const float r = sqrtf(mnw.map_zoom);
    mnw.mx = ret_x_pix(s.lon, s.lat) + r - 1, mnw.my = ret_y_pix(s.lat) - r + 1;   // near its corner
    TmGrid::press();
    APT_offer_handles(1, r);
    EXPECT_EQ(dragging_sta, 1);
    EXPECT_EQ(set.apt_index, 1);
    EXPECT_EQ(set.sta_index, 1);
    // The offset is pointer minus start, measured from the copy taken before the press. Keeping it
    // lets the start follow the pointer without first jumping to be centred under it.
    const float grab_lat = ret_lat(mnw.my) - s.lat, grab_lon = ret_lon(mnw.mx, mnw.my) - s.lon;
    EXPECT_FLOAT_EQ(os_lat_grab, grab_lat);
    EXPECT_FLOAT_EQ(os_lon_grab, grab_lon);
    EXPECT_EQ(dragging_this_apt(1), 1);
    EXPECT_EQ(dragging_this_apt(0), 0);

    // The press's frame grabs once: the tower and the runway under the same press wait.
    const float tx = ret_x_pix(vec_apt[1].twr_lon, vec_apt[1].twr_lat), ty = ret_y_pix(vec_apt[1].twr_lat);
    // The corners go round the square in turn, unlike the runway outline in the next test, whose
    // corners are listed in pairs by end.
    EXPECT_EQ(drag_something(tx - r, ty - r, tx - r, ty + r, tx + r, ty + r, tx + r, ty - r, 0, 0), 0);

    TmGrid::hold(true);
    APT_offer_handles(1, r);
    EXPECT_EQ(dragging_sta, 1) << "the flags hold while the button is";
    // Lifting the button does not clear the flag by itself; the next call to APT_offer_handles
    // does.
    TmGrid::lift();
    APT_offer_handles(1, r);
    EXPECT_EQ(dragging_sta, 0);

    // Off every square nothing is grabbed; outside the airport mode neither.
    mnw.mx = ret_x_pix(-118.51f, 34.1f), mnw.my = ret_y_pix(34.1f);
    TmGrid::press();
    APT_offer_handles(1, r);
    EXPECT_EQ(dragging_sta + dragging_twr, 0);
    mnw.mx = tx, mnw.my = ty;
    // The press made above is still on offer because nothing took it. The same pointer position is
    // ignored under tab 1 and grabs the tower under tab 3, so the tab alone decides.
    set.mainW_tab = 1;
    APT_offer_handles(1, r);
    EXPECT_EQ(dragging_twr, 0);
    set.mainW_tab = 3;
    APT_offer_handles(1, r);
    EXPECT_EQ(dragging_twr, 1);
    // The drag flags are globals, so a lift and one more frame clear the tower's before the next
    // test.
    TmGrid::lift();
    APT_offer_handles(1, r);
}

TEST(AirportMap, ARunwayIsGrabbedInsideItsOutlineOnly)
{
    Airports g;
    TmGrid grid(34, -119);
    TmGrid::view(40);
    set.mainW_tab = 3;
    // Two runways, so that grabbing index 1 shows as a change from the selected index 0.
    vec_apt.push_back(airport({runway("09", 3000, 100, 34.5f, -118.5f), runway("18", 3000, 100, 34.5f, -118.5f)}));
    // An outline 40 wide and 200 tall around (500, 300): corners 0 end-0 left, 1 end-0
    // right, 2 end-1 left, 3 end-1 right, end 0 at the bottom.
    const float sx[4] = {480, 520, 480, 520}, sy[4] = {200, 200, 400, 400};
    // Corners 0, 1, 2, 3 joined in that order would cross in the middle and form a bow tie. At y
    // 210 that shape begins at x 482 and at y 390 it ends at 518, so the points 481 and 519 are
    // caught only if the outline is walked as a true rectangle. The last four points lie outside,
    // one past each side.
    struct Case { float x, y; int grabbed; };
    for (const Case& c : {Case{500, 300, 1}, Case{481, 210, 1}, Case{519, 390, 1}, Case{470, 300, 0}, Case{500, 410, 0},
                          Case{525, 300, 0}, Case{500, 190, 0}}) {
        mnw.mx = c.x, mnw.my = c.y;
        TmGrid::press();
        // A flag left from the case before would hide a miss, so the flag and the selection are
        // reset for each point.
        dragging_rwy = 0;
        set.rwy_index = 0;
        APT_offer_runway(0, 1, sx, sy);
        EXPECT_EQ(dragging_rwy, c.grabbed) << c.x << "," << c.y;
        // The runway offered is number 1, so the expected selection has the same value as the
        // grabbed flag: 1 on a hit, and still 0 on a miss.
        EXPECT_EQ(set.rwy_index, c.grabbed) << c.x << "," << c.y;
    }
    dragging_rwy = 0;
    TmGrid::lift();
}
