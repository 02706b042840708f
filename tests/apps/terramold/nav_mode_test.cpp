// The navaid screen's records: where an added navaid goes, the glide slope's packed
// heading, and the map pick that keeps to the tile.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "apps/terramold/nav_mode.h"
#include "shell/HL_TYPES.h"
#include "world/world_lists.h"

namespace {

vec_nav_struct navaid(int type, float lat, float lon, const char* name = "")
{
    vec_nav_struct n{};
    n.type = type, n.lat = lat, n.lon = lon, n.nav_name = name;
    return n;
}

struct Navaids {
    Navaids() { vec_nav.clear(), set.nav_index = 0, mnw.search_type = 2, env.lat_sou = 34, env.lon_wes = -118; }
    ~Navaids() { vec_nav.clear(); }
};

}  // namespace

TEST(NavaidRecords, AnAddedNavaidFollowsTheLastOfItsType)
{
    Navaids g;
    for (int k = 0; k < 10; k++) vec_nav.push_back(navaid(2, 34, -118));
    for (int k = 10; k <= 40; k++) vec_nav.push_back(navaid(3, 34, -118));
    for (int k = 41; k < 50; k++) vec_nav.push_back(navaid(12, 34, -118, "dme"));
    EXPECT_EQ(NAV_add(3), 41);
    EXPECT_EQ(set.nav_index, 41);
    ASSERT_EQ(vec_nav.size(), 51u);
    EXPECT_EQ(vec_nav[41].type, 3);
    EXPECT_EQ(vec_nav[41].nav_name, "Untitled");
    EXPECT_STREQ(vec_nav[41].nav_id, "    ");
    EXPECT_EQ(vec_nav[42].nav_name, "dme") << "the later ones moved up one place";
    EXPECT_EQ(NAV_add(6), 51) << "a type the list lacks goes at the end";
    vec_nav.clear();
    EXPECT_EQ(NAV_add(9), 0) << "an empty list takes one";
    EXPECT_EQ(vec_nav.size(), 1u);
}

TEST(NavaidRecords, AGlideSlopeSplitsIntoAngleAndHeading)
{
    struct Case { float packed, angle, heading; };
    for (const Case& c : {Case{300355.4f, 3.00f, 355}, Case{300070.0f, 3.00f, 70}, Case{250359.6f, 2.50f, 360},
                          Case{0, 0, 0}}) {
        float a = -1, h = -1;
        NAV_split_glide(c.packed, &a, &h);
        EXPECT_NEAR(a, c.angle, 1e-6f) << c.packed;
        EXPECT_EQ(h, c.heading) << c.packed;
    }
    EXPECT_EQ(NAV_join_glide(3.00f, 356), 300356.0f);
}

TEST(NavaidRecords, TheMapPicksOnlyNavaidsInsideTheTile)
{
    Navaids g;
    vec_nav.push_back(navaid(3, 33.9999f, -117.5f));   // just south of the tile, nearest the mouse
    vec_nav.push_back(navaid(2, 34.3f, -117.5f));
    vec_nav.push_back(navaid(12, NAN, -117.5f));
    vec_nav.push_back(navaid(6, 34.0f, -118.0f));       // on the tile's corner: inside
    EXPECT_EQ(NAV_pick(34.0f, -117.5f), 1);
    EXPECT_EQ(set.nav_index, 1);
    EXPECT_EQ(mnw.search_type, 2) << "the list shows the picked one's type";
    EXPECT_EQ(NAV_pick(34.0f, -117.99f), 3);
    EXPECT_EQ(mnw.search_type, 6);
    env.lat_sou = 40;
    EXPECT_EQ(NAV_pick(34.0f, -117.5f), -1) << "none inside: nothing changes";
    EXPECT_EQ(set.nav_index, 3);
}
