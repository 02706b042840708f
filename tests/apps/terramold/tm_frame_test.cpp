// The world editor's commands on records the test sets: the map projection and the
// mouse readout, the land-use pick, lowering wet cells, the next-tool command and the
// letter keys, and where the overlay picture goes.
#include <gtest/gtest.h>

#include <cmath>

#include "apps/terramold/tm_frame.h"
#include "apps/terramold/tm_grid.h"
#include "apps/terramold/tm_view.h"
#include "screens/runway_outline.h"
#include "shell/HL_TYPES.h"
#include "tests/apps/terramold/tm_grid_fixture.h"
#include "world/world_lists.h"

TEST(EditorView, TheProjectionRoundTripsAndNarrowsTheLongitudes)
{
    TmGrid grid;
    const float lat = 33.37f, lon = -118.61f;
    EXPECT_NEAR(ret_lat(ret_y_pix(lat)), lat, 1e-5f);
    EXPECT_NEAR(ret_lon(ret_x_pix(lon, lat), ret_y_pix(lat)), lon, 1e-4f);
    // one degree of longitude is cos(lat) of a degree of latitude on the screen
    const float dx = ret_x_pix(-118.0f, 33.5f) - ret_x_pix(-119.0f, 33.5f);
    EXPECT_NEAR(dx / mnw.map_pix_per_meter, cosf(33.5f * 3.14159265f / 180.0f), 1e-5f);
    EXPECT_EQ(sign(-0.0001f), -1.0f);
    EXPECT_EQ(sign(0.0f), 1.0f);
}

TEST(EditorView, TheReadoutSplitsDegreesMinutesAndSecondsTowardZero)
{
    struct Case { float deg; int d, m, s; };
    const Case cases[] = {
        {-33.5f, -33, -30, 0}, {33.5f, 33, 30, 0}, {-0.25f, 0, -15, 0},
        {118.75f + 30.0f / 3600, 118, 45, 30}, {-118.0f - 59.0f / 60 - 59.6f / 3600, -118, -59, -60},
    };
    for (const Case& c : cases) {
        const tm_dms_struct d = TM_dms(c.deg);
        EXPECT_EQ(d.deg, c.d) << c.deg;
        EXPECT_EQ(d.min, c.m) << c.deg;
        EXPECT_EQ(d.sec, c.s) << c.deg;
    }
}

TEST(EditorCommands, ThePickSelectsTheRowOfTheLandUseUnderTheMouse)
{
    TmGrid grid;
    landuse[20][30] = 1003;
    landuse[60][70] = 15;
    struct Case { int i, j, row; };
    for (const Case& c : {Case{20, 30, 3}, Case{60, 70, -82}}) {
        TmGrid::mouse_in_cell(c.i, c.j);
        TM_pick_land_use(mnw.mx, mnw.my);
        EXPECT_EQ(set.map_tex_app, c.row);
        EXPECT_EQ(set.tex_list_os, c.row) << "the list scrolls to it";
    }
    landuse[5][5] = 4000;   // a texture beyond the list's rows: the selection stays
    TmGrid::mouse_in_cell(5, 5);
    TM_pick_land_use(mnw.mx, mnw.my);
    EXPECT_EQ(set.map_tex_app, -82);
}

TEST(EditorCommands, LoweringWetCellsTakesEachToItsLowestCorner)
{
    TmGrid grid;
    for (int i = 0; i <= TM_imax(); i++)
        for (int j = 0; j <= TM_jmax(); j++) landuse[i][j] = 3, planexyz[i][j][1] = 100;   // dry hills
    planexyz[10][10][1] = 10, planexyz[10][11][1] = 12, planexyz[11][11][1] = 8, planexyz[11][10][1] = 15;
    landuse[11][10] = 14;   // one water corner
    planexyz[40][40][1] = 50, planexyz[41][41][1] = 20;   // a dry cell keeps its slope
    TM_lower_wet();
    EXPECT_EQ(planexyz[10][10][1], 8.0f);
    EXPECT_EQ(planexyz[10][11][1], 8.0f);
    EXPECT_EQ(planexyz[11][11][1], 8.0f);
    EXPECT_EQ(planexyz[11][10][1], 8.0f);
    EXPECT_EQ(planexyz[40][40][1], 50.0f);
    // the cells sharing the water node are wet too: their corners came down as well
    EXPECT_EQ(planexyz[12][10][1], 8.0f);
    EXPECT_EQ(planexyz[13][10][1], 100.0f);
}

TEST(EditorCommands, TheNextToolCyclesOneToSixAndTheLettersWaitOutsideTheGridModes)
{
    TmGrid grid;
    struct Case { int from, to; };
    for (const Case& c : {Case{6, 1}, Case{0, 1}, Case{1, 2}, Case{5, 6}, Case{9, 1}}) {
        set.map_mode = c.from;
        TM_menu(621);
        EXPECT_EQ(set.map_mode, c.to) << "from " << c.from;
    }
    set.map_mode = 2;
    TM_key(0, 'e');
    EXPECT_EQ(set.map_mode, 3);
    set.mainW_tab = 3;   // the airport screen's fields take the letters
    TM_key(0, 'E');
    TM_menu(621);
    EXPECT_EQ(set.map_mode, 3);
    set.show_tex = 1;
    TM_key(0, 't');
    EXPECT_EQ(set.show_tex, 1);
    set.mainW_tab = 1;
    TM_key(0, 'T');
    EXPECT_EQ(set.show_tex, 0);
    TM_menu(626);
    EXPECT_EQ(set.units, 626);
}

TEST(EditorView, TheOverlayKeepsItsAspectInTheAirportModeAndCoversTheTileElsewhere)
{
    TmGrid grid;
    set.mainW_tab = 3;
    mnw.map_x1_pix = 336, mnw.map_y1_pix = 231;
    tm_quad_struct q = TM_overlay_quad(800, 400);
    EXPECT_EQ(q.x1, 336.0f);
    EXPECT_EQ(q.y1, 231.0f);
    EXPECT_FLOAT_EQ((q.x2 - q.x1) / (q.y2 - q.y1), 2.0f);
    EXPECT_EQ(q.y2, mnw.map_y2_pix);
    set.mainW_tab = 0;
    TmGrid::view(1);
    q = TM_overlay_quad(800, 400);
    EXPECT_FLOAT_EQ(q.x1, ret_x_pix(-119, 33));
    EXPECT_FLOAT_EQ(q.x2, ret_x_pix(-118, 33));
    EXPECT_FLOAT_EQ(q.y2, ret_y_pix(34));
}

// The editor's airport file keeps feet: its runway outlines turn them into degrees.
TEST(EditorView, ARunwayOutlineMeasuresItsFeetOnTheMap)
{
    TmGrid grid;
    vec_apt.assign(1, vec_apt_struct{});
    vec_apt[0].rwy.resize(1);
    vec_rwy_struct& r = vec_apt[0].rwy[0];
    r.lat = 33.5f, r.lon = -118.5f, r.psi_true = 90.0f, r.len = 10000.0f, r.width = 150.0f, r.blast = 0;
    float lat[4], lon[4], ele[4];
    plot_build_rwy(0, 0, lat, lon, ele, 0);
    const float m_per_deg = 111120.0f, coslat = cosf(33.5f * 3.14159265f / 180.0f);
    EXPECT_NEAR((lon[0] - lon[2]) * m_per_deg * coslat, -3048.0f, 1.0f) << "end 0 lies west of the centre";
    EXPECT_NEAR((lat[0] - lat[1]) * m_per_deg, 45.72f, 0.1f) << "left of the heading is north";
    vec_apt.clear();
}
