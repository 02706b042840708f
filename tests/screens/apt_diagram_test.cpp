// The airport diagram on airports built in code: its scale against the box, blast pads
// included, its centring, and the shared map view and region reference it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "screens/apt_diagram.h"
#include "screens/map_airport.h"
#include "screens/runway_outline.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/scene/airport_fixture.h"

namespace {

// On the equator the region's north and true north agree wherever its reference lies,
// so an east-west runway spans exactly its length in x and its width in z.
afx_rwy east_west(float len_m, float width_m, double blast_ft = 0.0)
{
    afx_rwy r;
    r.lat = 0.0f;
    r.lon = 10.2f;
    r.psi = 90.0f;
    r.len_m = len_m;
    r.width_m = width_m;
    r.blast_ft = blast_ft;
    return r;
}

struct box2 { float x1 = 1e9f, y1 = 1e9f, x2 = -1e9f, y2 = -1e9f; int n = 0; };

box2 drawn_vertices(const std::vector<std::string>& calls)
{
    box2 b;
    for (const std::string& c : calls) {
        float x, y;
        if (sscanf(c.c_str(), "v2 %f %f", &x, &y) != 2) continue;
        b.x1 = std::min(b.x1, x);
        b.x2 = std::max(b.x2, x);
        b.y1 = std::min(b.y1, y);
        b.y2 = std::max(b.y2, y);
        b.n++;
    }
    return b;
}

class Diagram : public Drawn {
protected:
    void SetUp() override
    {
        Drawn::SetUp();
        AFX_region();
        mnw.map_zoom = 1.0f;
    }
};

}  // namespace

TEST_F(Diagram, AnEastWestRunwayFillsNinetyPercentOfTheTighterSide)
{
    // 150 ft of blast pad at each end: 3,000 m + 2 x 45.72 m.
    const int a = AFX_airport("KTST");
    AFX_runway(a, east_west(3000.0f, 45.0f, 150.0150));
    const float length = 3000.0f + 2.0f * 45.72f;

    GLR_start();
    util_any_apt_plot(a, 100, 50, 390, 340);
    box2 v = drawn_vertices(GLR_stop());
    ASSERT_EQ(v.n, 4) << "one quad";
    EXPECT_NEAR(v.x2 - v.x1, 0.9f * 290.0f, 0.5f);
    EXPECT_NEAR((v.y2 - v.y1) / (v.x2 - v.x1), 45.0f / length, 0.002f) << "the length against the width";
    EXPECT_NEAR((v.x1 + v.x2) / 2, 245.0f, 0.05f) << "centred";
    EXPECT_NEAR((v.y1 + v.y2) / 2, 195.0f, 0.05f);

    // The extents come from the corners taken back to the airport's elevation: away
    // from the frame's middle that widens the narrow direction by a metre or so.
    GLR_start();
    util_any_apt_plot(a, 100, 50, 390, 54);
    v = drawn_vertices(GLR_stop());
    EXPECT_NEAR(v.y2 - v.y1, 0.9f * 4.0f, 0.15f) << "90 % of the height";
    EXPECT_LT(v.x2 - v.x1, 290.0f) << "the length fits too";
}

TEST_F(Diagram, TheRegionReferenceAndTheMapViewAreKept)
{
    const int with = AFX_airport("KRWY");
    AFX_runway(with, east_west(3000.0f, 45.0f));
    const int without = AFX_airport("KNON");
    // Two runways of no size at one point: neither direction has a scale.
    const int point = AFX_airport("KPNT");
    AFX_runway(point, east_west(0.0f, 0.0f));
    AFX_runway(point, east_west(0.0f, 0.0f));
    const float lat = env.lat_sou, lon = env.lon_wes;
    struct Case { int apt; float zoom; };
    const Case cases[] = {{with, 1}, {with, 7}, {with, 100}, {without, 7}, {point, 7}, {-1, 7}, {70000, 7}};
    for (const Case& c : cases) {
        // The map window's view, which the diagram borrows and gives back.
        mnw.map_zoom = c.zoom;
        mnw.map_os_x = 123.0f;
        mnw.map_os_z = -456.0f;
        mnw.map_pix_per_meter = 0.25f;
        mnw.map_x1_pix = 7.0f;
        mnw.map_y1_pix = 9.0f;
        GLR_start();
        util_any_apt_plot(c.apt, 10, 10, 300, 300);
        const box2 v = drawn_vertices(GLR_stop());
        EXPECT_EQ(env.lat_sou, lat) << c.apt << " from zoom " << c.zoom;
        EXPECT_EQ(env.lon_wes, lon);
        EXPECT_EQ(mnw.map_zoom, c.zoom);
        EXPECT_EQ(mnw.map_os_x, 123.0f);
        EXPECT_EQ(mnw.map_os_z, -456.0f);
        EXPECT_EQ(mnw.map_pix_per_meter, 0.25f);
        EXPECT_EQ(mnw.map_x1_pix, 7.0f);
        EXPECT_EQ(mnw.map_y1_pix, 9.0f);
        if (c.apt == point) {
            EXPECT_EQ(v.n, 8);
            EXPECT_NEAR(v.x1, 155.0f, 0.01f) << "both at the box's middle";
        }
        if (c.apt != with && c.apt != point) {
            EXPECT_EQ(v.n, 0) << "nothing to draw for " << c.apt;
        }
    }
}

// The map's own use: far away one symbol with the name hanging under it, near the
// runways with the name under them.
TEST_F(Diagram, MapAirportIsASymbolFarAwayAndItsRunwaysNear)
{
    const int a = AFX_airport("KMAP");
    vec_apt[a].apt_name = "Map Field";
    AFX_runway(a, east_west(3000.0f, 45.0f));
    mnw.map_os_x = mnw.map_os_z = 0.0f;
    mnw.map_x1_pix = mnw.map_y1_pix = 0.0f;
    mnw.map_pix_per_meter = 1.0f;
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, vec_apt[a].rwy[0].lat, vec_apt[a].rwy[0].lon, vec_apt[a].h);
    const float sx = (float)x, sy = (float)-z;   // the runway's middle on screen

    mnw.map_zoom = 10.0f;
    plot_build_apt(sx, sy, 61, a, 1, 1);
    EXPECT_FLOAT_EQ(rwy_lbl_ymin, sy - 12) << "the label 22 under the symbol (12 + 10)";
    EXPECT_EQ(rwy_lbl_vrts, 1);

    mnw.map_zoom = 20.0f;
    GLR_start();
    plot_build_apt(sx, sy, 61, a, 1, 0);
    const box2 v = drawn_vertices(GLR_stop());
    EXPECT_EQ(v.n, 4);
    EXPECT_EQ(rwy_lbl_vrts, 5) << "the reference point and four corners";
    EXPECT_FLOAT_EQ(rwy_lbl_ymin, v.y1) << "the label goes under the lowest corner";
    EXPECT_LT(v.y1, sy - 12);

    GLR_start();
    plot_build_apt(sx, sy, 61, a, 0, 0);
    EXPECT_EQ(drawn_vertices(GLR_stop()).n, 0) << "corners still computed, nothing drawn";
    EXPECT_EQ(rwy_lbl_vrts, 5);
}
