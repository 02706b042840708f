// The terrain tools on a tile in memory: painting and rotating blocks (their anchor,
// window and edges), copying elevations, even spacing, moving edge nodes, the feet
// field, and the node pick.
#include <gtest/gtest.h>

#include <cmath>

#include "apps/terramold/tm_frame.h"
#include "apps/terramold/tm_grid.h"
#include "apps/terramold/tm_terrain.h"
#include "shell/HL_TYPES.h"
#include "tests/apps/terramold/tm_grid_fixture.h"
#include "world/env_file.h"
#include "world/world_lists.h"

namespace {

// One press-and-release of a tool at a cell: the press frame then a release.
void click_cell(int tool, int i, int j)
{
    // The brush size and the selected row are left as the caller set them; lift() only resets the
    // mouse state, as no further tool call follows the release.
    set.map_mode = tool;
    TmGrid::mouse_in_cell(i, j);
    TmGrid::press();
    TM_map_action(mnw.mx, mnw.my);
    TmGrid::lift();
}

// Counts against land use 15, which the fixture lays everywhere, so a cell painted with 15 again
// does not show up here.
int painted_cells()
{
    int n = 0;
    for (int i = 0; i <= TM_imax(); i++)
        for (int j = 0; j <= TM_jmax(); j++) n += landuse[i][j] != 15;
    return n;
}

// Packs the cell's four texture corners into a node and takes the sixth decimal digit from the
// right of its code. An unturned picture gives 4, a quarter turn from there gives 3.
int orientation(int i, int j)
{
    env_node_struct n{};
    memcpy(n.st, planest[i][j], sizeof n.st);
    return state_to_code(n) / 100000 % 10;
}

}  // namespace

TEST(TerrainTools, PaintingATextureLaysABlockOutFromTheAnchorCell)
{
    TmGrid grid;
    set.map_tex_app = 3;   // custom texture 3
    TM_set_brush(3);
    // The clicked cell is the block's low corner, not its middle: brush 3 covers i 10 to 12 and j
    // 20 to 22.
    click_cell(6, 10, 20);
    EXPECT_EQ(painted_cells(), 9);
    EXPECT_EQ(set.env_dirty, 1);
    for (int di = 0; di < 3; di++)
        for (int dj = 0; dj < 3; dj++) {
            const int i = 10 + di, j = 20 + dj;
            SCOPED_TRACE(testing::Message() << "cell " << i << ", " << j);
            // List rows from 0 up are custom textures, stored as 1000 plus the row; a land-use
            // class c sits at row c - 97 and is stored as c itself.
            EXPECT_EQ(landuse[i][j], 1003);
            // tex_polys holds the block's width less one, so a single cell has 0.
            EXPECT_EQ(tex_polys[i][j], 2);
            EXPECT_EQ(i_in[i][j], di);
            EXPECT_EQ(j_in[i][j], dj);
            // Each cell shows its third of the picture: di = 1 spans 1/3 to 2/3.
            EXPECT_FLOAT_EQ(planest[i][j][0][0], di / 3.0f);
            EXPECT_FLOAT_EQ(planest[i][j][0][1], dj / 3.0f);
            EXPECT_FLOAT_EQ(planest[i][j][2][0], (di + 1) / 3.0f);
            EXPECT_FLOAT_EQ(planest[i][j][2][1], (dj + 1) / 3.0f);
            EXPECT_EQ(orientation(i, j), 4);
        }
}

TEST(TerrainTools, ABlockStopsAtTheTilesLastCellAndTheEdgeColumnPaintsNothing)
{
    TmGrid grid;
    set.map_tex_app = 3;
    TM_set_brush(3);
    // With 150 by 200 cells, (149, 199) is the last one; the other eight of the 3x3 block would
    // fall outside the tile and are dropped.
    click_cell(6, 149, 199);
    EXPECT_EQ(painted_cells(), 1);
    EXPECT_EQ(landuse[149][199], 1003);

    // Pressing on the east edge's nodes: the cell beyond them is no cell of the tile.
    TmGrid again;
    set.map_tex_app = 3;
    TM_set_brush(3);
    set.map_mode = 6;
    TmGrid::mouse_at_node(150, 100);
    // One pixel north-east of an east edge node is off the tile but still inside the map area, so
    // the press does pick node 150 and yet has no cell to paint.
    mnw.mx += 1.0f, mnw.my += 1.0f;
    TmGrid::press();
    TM_map_action(mnw.mx, mnw.my);
    EXPECT_EQ(set.map_i_elev, 150);
    EXPECT_EQ(painted_cells(), 0);
}

TEST(TerrainTools, PaintingWaterHidesTheTexturesAndLandShowsThemAgain)
{
    TmGrid grid;
    // Starts at 1 so that the 0 after painting water can only come from the paint; the land paint
    // then has to bring it back.
    set.show_tex = 1;
    set.map_tex_app = 15 - 97;   // "Sea_Water"
    click_cell(6, 30, 30);
    EXPECT_EQ(landuse[30][30], 15);
    EXPECT_EQ(set.show_tex, 0);
    set.map_tex_app = 3 - 97;    // "Coniferous_Forest"
    click_cell(6, 31, 30);
    EXPECT_EQ(landuse[31][30], 3);
    EXPECT_EQ(tex_polys[31][30], 0);
    EXPECT_EQ(set.show_tex, 1);
    EXPECT_STREQ(TM_class_name(15), "Sea_Water");
    EXPECT_STREQ(TM_class_name(85), "HITS_EFIS_land  (do not use)");
    EXPECT_STREQ(TM_class_name(97), "");
}

TEST(TerrainTools, ADragPaintsOnlyNearTheNodeOfThePress)
{
    TmGrid grid;
    set.map_tex_app = 3 - 97;
    set.map_mode = 6;
    TmGrid::mouse_at_node(50, 50);
    // A cell is about 3.8 by 3.4 pixels at zoom 1, so one pixel stays short of its middle.
    mnw.mx += 1.0f, mnw.my += 1.0f;   // inside cell (50, 50), nearest its own node
    TmGrid::press();
    TM_map_action(mnw.mx, mnw.my);
    ASSERT_EQ(set.map_i_elev, 50);
    const int first = painted_cells();
    EXPECT_EQ(first, 1);
    for (int i = 51; i <= 60; i++) {   // held, dragged east
        TmGrid::mouse_in_cell(i, 50);
        TmGrid::hold(true);
        TM_map_action(mnw.mx, mnw.my);
    }
    // The mouse passes over cells up to 60, but the paint ends at 52: reach is measured from the
    // node picked at the press, which does not move along with the drag.
    for (int i = 48; i <= 60; i++) EXPECT_EQ(landuse[i][50] != 15, i >= 50 && i <= 52) << "cell " << i;
}

TEST(TerrainTools, RotatingFollowsTheBlockUnderTheMouseAndTurnsAQuarter)
{
    TmGrid grid;
    set.map_tex_app = 7;
    TM_set_brush(4);
    click_cell(6, 20, 20);
    // Put back to 1 so that the 4 read below must come from the block under the mouse.
    TM_set_brush(1);
    TmGrid::mouse_in_cell(21, 21);
    TM_brush_follow(mnw.mx, mnw.my);
    EXPECT_EQ(TM_brush(), 4);

    // The brush is still 4 here, and the clicked cell becomes the new anchor: cell (22, 23) now
    // counts as place (1, 2) instead of (2, 3).
    click_cell(5, 21, 21);
    // From the hovered cell on, the cells turn and count their place from it.
    EXPECT_EQ(orientation(21, 21), 3);
    EXPECT_EQ(orientation(22, 22), 3);
    EXPECT_EQ(orientation(20, 20), 4) << "before the hovered cell: untouched";
    EXPECT_EQ(i_in[22][23], 1);
    EXPECT_EQ(j_in[22][23], 2);
    // Orientation 3 of block place (I, J) = (1, 2), n = 3, d = 1/4: corner 0 at (d(n-J+1), dI).
    EXPECT_FLOAT_EQ(planest[22][23][0][0], 0.5f);
    // With those numbers the corner is (0.25 * (3 - 2 + 1), 0.25 * 1) = (0.5, 0.25).
    EXPECT_FLOAT_EQ(planest[22][23][0][1], 0.25f);

    // A land-use cell of size 1 turns its whole picture a quarter.
    TmGrid plain;
    click_cell(5, 5, 5);
    EXPECT_EQ(orientation(5, 5), 3);
    // The same formula with n = 0 and d = 1 puts corner 0 at (1, 0).
    EXPECT_FLOAT_EQ(planest[5][5][0][0], 1.0f);
    EXPECT_FLOAT_EQ(planest[5][5][1][0], 0.0f);
}

TEST(TerrainTools, CopyingAnElevationLevelsTheNodesDraggedOver)
{
    TmGrid grid;
    planexyz[40][60][1] = 120;
    // Heights 341 to 345 differ from the source and from each other, so a node that was skipped
    // would show.
    for (int i = 41; i <= 45; i++) planexyz[i][60][1] = 300.0f + i;
    set.map_mode = 3;
    TmGrid::mouse_at_node(40, 60);
    TmGrid::press();
    TM_map_action(mnw.mx, mnw.my);
    // A frame held too briefly to count as a drag comes between the press and the drag; the source
    // height must survive it.
    TmGrid::hold(false);
    TM_map_action(mnw.mx, mnw.my);
    for (int i = 41; i <= 45; i++) {
        TmGrid::mouse_at_node(i, 60);
        TmGrid::hold(true);
        TM_map_action(mnw.mx, mnw.my);
    }
    for (int i = 40; i <= 45; i++) EXPECT_EQ(planexyz[i][60][1], 120.0f) << "node " << i;
    EXPECT_EQ(planexyz[46][60][1], 0.0f);
}

TEST(TerrainTools, EvenSpacingPutsANodeOnTheLatticeOfTheReference)
{
    TmGrid grid;
    planelat[20][30] += 0.001f;   // the reference is off its own nominal place
    planelon[20][30] -= 0.002f;
    // mouse_at_node() reads plotxyz, which is stale once planelat or planelon change.
    TM_project_nodes();
    const float lat_r = planelat[20][30], lon_r = planelon[20][30];
    planelat[22][33] += 0.0015f;
    TM_project_nodes();
    set.map_mode = 4;
    TmGrid::mouse_at_node(20, 30);
    TmGrid::press();
    TM_map_action(mnw.mx, mnw.my);
    TmGrid::mouse_at_node(22, 33);
    TmGrid::hold(true);
    TM_map_action(mnw.mx, mnw.my);
    EXPECT_EQ(set.map_i_elev, 22);
    EXPECT_EQ(set.map_j_elev, 33);
    // The node is 3 steps in j and 2 in i from the reference, hence 3/200 of a degree north and
    // 2/150 east of it. Its own earlier offset of 0.0015 is discarded, while the reference's
    // offset carries over.
    EXPECT_FLOAT_EQ(planelat[22][33], lat_r + 3.0f / 200);
    EXPECT_FLOAT_EQ(planelon[22][33], lon_r + 2.0f / 150);
}

TEST(TerrainTools, AMovedEdgeNodeStaysOnItsEdge)
{
    TmGrid grid;
    set.map_mode = 1;
    TmGrid::mouse_at_node(0, 40);
    TmGrid::press();
    TM_map_action(mnw.mx, mnw.my);
    // 7 pixels are about 0.010 degrees of latitude, well over the 0.005 asked for below; the 20
    // pixels east must be ignored, as i = 0 is the west edge.
    mnw.mx += 20.0f, mnw.my += 7.0f;   // east and a little north
    TmGrid::hold(true);
    TM_map_action(mnw.mx, mnw.my);
    EXPECT_EQ(planelon[0][40], env.lon_wes);
    EXPECT_GT(planelat[0][40], 33.0f + 40.0f / 200 + 0.005f);
    // An inner node follows the mouse both ways.
    TmGrid::mouse_at_node(70, 40);
    TmGrid::press();
    TM_map_action(mnw.mx, mnw.my);
    // About 0.035 degrees of longitude, more than five node columns: the node picked at the press
    // keeps moving, not the ones passed on the way.
    mnw.mx += 20.0f;
    TmGrid::hold(true);
    TM_map_action(mnw.mx, mnw.my);
    EXPECT_GT(planelon[70][40], -119.0f + 70.0f / 150 + 0.02f);
}

TEST(TerrainTools, NothingActsWithAMenuOpenOrTheMouseOffTheMap)
{
    TmGrid grid;
    set.map_tex_app = 3 - 97;
    set.map_mode = 6;
    TmGrid::mouse_in_cell(10, 10);
    TmGrid::press();
    mnw.menu_up = 2;
    TM_map_action(mnw.mx, mnw.my);
    mnw.menu_up = -1;
    // x = 100 lies left of the map's edge at 256, so the menu is closed again but the position
    // rules the press out.
    TM_map_action(100.0f, 300.0f);   // over the list beside the map
    EXPECT_EQ(painted_cells(), 0);
    EXPECT_EQ(set.env_dirty, 0);
    set.map_tex_app = 600;           // no such row (a broken preferences file)
    // Menu closed, mouse back over cell (10, 10) and still pressed: the row alone stops the paint.
    TM_map_action(mnw.mx, mnw.my);
    EXPECT_EQ(painted_cells(), 0);
}

// The field works on the node in map_i_elev and map_j_elev. Units 625 are feet, so 1000 is stored
// as 1000 * 0.3048 = 304.8 and reads back as exactly 1000; units 626 are metres and pass through
// unchanged, negative values included.
TEST(TerrainTools, TheFeetFieldShowsWholeFeetAndStoresMetres)
{
    TmGrid grid;
    set.map_i_elev = 10, set.map_j_elev = 10;
    set.units = 625;
    TM_set_field_elevation(1000);
    EXPECT_NEAR(planexyz[10][10][1], 304.8f, 1e-3f);
    EXPECT_EQ(TM_field_elevation(), 1000.0f);
    set.units = 626;
    TM_set_field_elevation(-42);
    EXPECT_EQ(planexyz[10][10][1], -42.0f);
    EXPECT_EQ(TM_field_elevation(), -42.0f);
}

TEST(TerrainTools, ThePickTakesTheNearestNodeAndTheFirstOfATie)
{
    TmGrid grid;
    int i = -1, j = -1;
    // Latitude selects j and longitude i: 50.2 and 70.4 steps round to node (70, 50).
    ASSERT_TRUE(TM_pick_node(33.0f + 50.2f / 200, -119.0f + 70.4f / 150, 0, &i, &j));
    EXPECT_EQ(i, 70);
    EXPECT_EQ(j, 50);
    // The point is exactly node (0, 0), which the 1 excludes, so the nearest inner node (1, 1)
    // wins.
    ASSERT_TRUE(TM_pick_node(33.0f, -119.0f, 1, &i, &j));
    EXPECT_EQ(i, 1) << "the inner pick leaves the border out";
    EXPECT_EQ(j, 1);
    planelat[5][5] = planelat[5][6], planelon[5][5] = planelon[5][6];   // two nodes on one spot
    ASSERT_TRUE(TM_pick_node(planelat[5][6], planelon[5][6], 0, &i, &j));
    EXPECT_EQ(j, 5);
}
