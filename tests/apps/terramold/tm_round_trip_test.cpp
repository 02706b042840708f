// The editor end to end, with its own callbacks and its input through the window: the
// tile digits to KSBD's tile, the paint tool and a land-use row picked by label, a block
// painted beside the airport, saved; the simulator's tile reader (its own test program)
// takes that package's tile and shows the block; quit; the next start reopens that tile
// with the block, and a second save changes no byte.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <string>

#include "apps/terramold/tm_files.h"
#include "apps/terramold/tm_frame.h"
#include "apps/terramold/tm_grid.h"
#include "apps/terramold/tm_start.h"
#include "apps/terramold/tm_view.h"
#include "graphics2d/btn_record.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/platform/platform.h"
#include "shell/startup.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/unseen.h"
#include "tests/shell/app_fixture.h"
#include "world/env_file.h"
#include "world/world_lists.h"

namespace {

const char* const AGAIN_ENV = "AERODECK_TM_ROUND_TRIP_AGAIN";
const std::string TILE = "app/Custom Scenery/New Custom Scenery/Earth nav data/+30-120/+34-118.env";
const float KSBD_LAT = 34.095f, KSBD_LON = -117.235f;   // the block goes just north-east of it

void frames(int n)
{
    for (int k = 0; k < n; k++) MACIBM_event_proc();
}

// A click on a recorded widget's point, one frame for the press and one for the release.
void click(float x, float y)
{
    TIN_move(x, y);
    TIN_down(x, y);
    frames(1);
    TIN_up(x, y);
    frames(1);
}

btn_rec_struct widget(const char* label, int nth = 0)
{
    BTN_rec_start();
    frames(1);
    btn_rec_struct r{};
    EXPECT_TRUE(BTN_rec_find_nth(label, nth, &r)) << label;
    return r;
}

// The cell the painted block starts from: the one holding the point just off KSBD;
// and its middle, where the click goes (the pointer moves in whole pixels).
void painted_cell(int* i, int* j, float* x = nullptr, float* y = nullptr)
{
    TM_project_nodes();
    TM_cell_under(ret_x_pix(KSBD_LON + 0.02f, KSBD_LAT + 0.02f), ret_y_pix(KSBD_LAT + 0.02f), i, j);
    const int a = *i, b = *j;
    if (x) *x = 0.25f * (plotxyz[a][b][0] + plotxyz[a + 1][b][0] + plotxyz[a][b + 1][0] + plotxyz[a + 1][b + 1][0]);
    if (y) *y = 0.25f * (plotxyz[a][b][1] + plotxyz[a + 1][b][1] + plotxyz[a][b + 1][1] + plotxyz[a + 1][b + 1][1]);
}

std::string own_program_file()
{
    char p[4096];
    const ssize_t n = readlink("/proc/self/exe", p, sizeof p - 1);
    return n > 0 ? std::string(p, (size_t)n) : std::string();
}

}  // namespace

TEST(TerramoldRoundTrip, APaintedBlockIsSavedReopenedAndSavedAgainUnchanged)
{
    if (getenv(AGAIN_ENV)) GTEST_SKIP() << "the second start of this case";
    AppFolder folder;
    TM_start_up();
    TIN_settle();
    // No preferences yet: Earth, +33 -119, the terrain mode, tool 1, feet, every label.
    ASSERT_EQ(env.planet, 0);
    ASSERT_EQ(env.lat_sou, 33.0f);
    ASSERT_EQ(env.lon_wes, -119.0f);
    EXPECT_EQ(set.mainW_tab, 0);
    EXPECT_EQ(set.map_mode, 1);
    EXPECT_EQ(set.units, 625);
    EXPECT_TRUE(set.show_tex && set.show_polynum && set.show_texname);
    EXPECT_EQ(set.tex_list_os, -97);
    {
        Unseen unseen;   // the clicks need the records, not the pictures
        // The units digits of the tile fields, in their upper halves: +1 each.
        const btn_rec_struct lat = widget(mnw.text[70]);
        click(lat.x2 - 5, lat.y2 - 8);
        const btn_rec_struct lon = widget(mnw.text[71]);
        click(lon.x2 - 5, lon.y2 - 8);
        ASSERT_EQ(env.lat_sou, 34.0f);
        ASSERT_EQ(env.lon_wes, -118.0f);

        const btn_rec_struct tool = widget(mnw.text[15]);
        click(TIN_cx(tool), TIN_cy(tool));
        ASSERT_EQ(set.map_mode, 6);
        ASSERT_EQ(set.tex_list_os, -97);
        const btn_rec_struct row = widget(mnw.text[68], 3);   // "Coniferous_Forest", class 3
        click(TIN_cx(row), TIN_cy(row));
        ASSERT_EQ(set.map_tex_app, 3 - 97);
        const btn_rec_struct brush = widget("3x3");
        click(TIN_cx(brush), TIN_cy(brush));

        int i = 0, j = 0;
        float x = 0, y = 0;
        painted_cell(&i, &j, &x, &y);
        click(x, y);
        EXPECT_EQ(landuse[i][j], 3);
        EXPECT_EQ(landuse[i + 2][j + 2], 3);
        EXPECT_EQ(set.env_dirty, 1);
    }
    TM_menu(303);
    EXPECT_EQ(set.env_dirty, 0);
    const std::string first = folder.read(TILE);
    ASSERT_FALSE(first.empty());
    {
        // The simulator's own tile lookup and reader, in its own program, on this folder.
        int i = 0, j = 0;
        painted_cell(&i, &j);
        const std::string sim = "cd '" + folder.root + "' && AERODECK_EDITOR_SAVED_TILE='" + folder.root + "|" +
                                std::to_string(i) + "|" + std::to_string(j) + "|3' '" SV_TILE_READER_TEST
                                "' --gtest_filter=TileReader.TheTileTheEditorPainted* > sim.txt 2>&1";
        EXPECT_EQ(std::system(sim.c_str()), 0) << folder.read("sim.txt");
        EXPECT_NE(folder.read("sim.txt").find("[       OK ] TileReader.TheTileTheEditorPainted"), std::string::npos)
            << folder.read("sim.txt");
    }
    TM_menu(303);
    EXPECT_TRUE(folder.read(TILE) == first) << "a second save is byte for byte the first";
    TM_menu(307);
    ASSERT_EQ(g_done, 1);
    MACIBM_finishup(1);

    const std::string again = "cd '" + folder.root + "' && " + AGAIN_ENV + "='" + folder.root + "' '" +
                              own_program_file() + "' --gtest_filter=TerramoldRoundTrip.TheNextStart* > again.txt 2>&1";
    const int rc = std::system(again.c_str());
    EXPECT_EQ(rc, 0) << folder.read("again.txt");
    EXPECT_NE(folder.read("again.txt").find("[       OK ] TerramoldRoundTrip.TheNextStart"), std::string::npos)
        << folder.read("again.txt");
    EXPECT_TRUE(folder.read(TILE) == first);
}

// The second start of the case above, in the same folder.
TEST(TerramoldRoundTrip, TheNextStartReopensTheTileWithTheBlock)
{
    const char* root = getenv(AGAIN_ENV);
    if (!root) GTEST_SKIP() << "run by APaintedBlockIsSavedReopenedAndSavedAgainUnchanged";
    PLAT_set_module_path((std::string(root) + "/app/Terramold").c_str());
    TM_start_up();
    EXPECT_EQ(env.lat_sou, 34.0f);
    EXPECT_EQ(env.lon_wes, -118.0f);
    EXPECT_NE(std::string(env.custom_scene_path).find("New Custom Scenery"), std::string::npos);
    int i = 0, j = 0;
    painted_cell(&i, &j);
    EXPECT_EQ(landuse[i][j], 3);
    EXPECT_EQ(landuse[i + 2][j + 2], 3);
    EXPECT_NE(landuse[i + 3][j], 3);
    TM_menu(303);   // saved again as it was read
    MACIBM_finishup(1);
}
