// The coastline start's scan over tiles read by the tile reader: a bay in one tile of
// land, found at the last qualifying node within the scan's margins.
#include <gtest/gtest.h>

#include "shell/HL_TYPES.h"
#include "sim/special_starts.h"
#include "tests/world/tile_fixture.h"
#include "world/world_lists.h"

TEST(Coast, ABayInTheTilesIsFoundAtItsLastNodeInsideTheMargins)
{
    TileFolder f(0, 33, -119);
    for (int lat = 33; lat <= 34; lat++)
        for (int lon = -119; lon <= -117; lon++) {
            env_tile_struct t = flat_tile(lat, lon, 10.0f, 5);
            if (lat == 34 && lon == -118) {   // region nodes i 150..300, j 200..400
                const int ni = file_imax[0] + 1;
                for (int j = 30; j <= 90; j++)
                    for (int i = 40; i <= 100; i++) t.nodes[(size_t)j * ni + i].landuse = 15;
            }
            f.put(t);
        }
    read_region();
    EXPECT_EQ(f.errors(), "");
    ASSERT_EQ(landuse[220][260], 15);
    int i = 0, j = 0;
    ASSERT_TRUE(SPC_coast_point(&i, &j));
    // the sea's nodes are i 190..250, j 230..290; the 5 x 5 cells around a point all wet
    // leave i 191..248 and j 231..288, and the row margin of 118 stops j at 282
    EXPECT_EQ(i, 248);
    EXPECT_EQ(j, 278);

    TileFolder dry(0, 33, -119);
    for (int lat = 33; lat <= 34; lat++)
        for (int lon = -119; lon <= -117; lon++) dry.put(flat_tile(lat, lon, 10.0f, 5));
    read_region();
    EXPECT_FALSE(SPC_coast_point(&i, &j)) << "no water in the region";
}
