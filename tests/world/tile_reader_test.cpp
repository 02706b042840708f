// The tile reader: lookup, nodes, folds, urban land use, textures, objects, runways and
// linear features, on tiles built in code.
#include <cstdio>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "render/ren_struct.h"
#include "flightmodel/ground_query.h"
#include "shell/constants.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "shell/world_helpers.h"
#include "tests/world/env_fixture.h"
#include "tests/world/nav_fixture.h"
#include "world/env_file.h"
#include "world/tile_reader.h"

namespace fs = std::filesystem;

#include "tests/world/tile_fixture.h"

TEST(TileReader, SixTilesFillTheirOwnWindowsOfTheGrid)
{
    TileFolder f(0, 47, -123);
    for (int lat = 47; lat <= 48; lat++)
        for (int lon = -123; lon <= -121; lon++) f.put(flat_tile(lat, lon, (float)(100 * (lat - 47) + 10 * (lon + 123))));
    read_region();
    EXPECT_NEAR(node_ele(300, 200), 120, 0.01);   // (48, -121): i 300..450, j 200..400
    EXPECT_NEAR(node_ele(450, 400), 120, 0.01);
    EXPECT_NEAR(node_ele(299, 201), 110, 0.01);   // (48, -122)
    EXPECT_NEAR(node_ele(300, 199), 20, 0.01);    // (47, -121)
    EXPECT_NEAR(node_ele(0, 0), 0, 0.01);
    EXPECT_EQ(landuse[450][400], 5);
    EXPECT_EQ(f.errors(), "");
}

TEST(TileReader, NodesJustOutsideTheirTileAreAcceptedFurtherOnesSkipTheTile)
{
    for (int q : {10004, 10020}) {
        TileFolder f(1, 0, 0);
        envt_bytes x;
        x.header(650);
        x.nodes(1, 300, 400005);
        int c = 5 + 10 * 7;
        const int32_t code = q * 10000;
        memcpy(&x.b[c], &code, 4);
        x.i32(99);
        f.put(x.b, 0, 0);
        read_a_quadrant(0, 0, 0, 0, 1);
        if (q == 10004) {
            EXPECT_NEAR(node_ele(10, 10), 300, 0.01);
            EXPECT_EQ(f.errors(), "");
        } else {
            EXPECT_NEAR(node_ele(10, 10), 0, 0.01);   // the cleared grid
            EXPECT_EQ(landuse[10][10], 15);
            EXPECT_NE(f.errors().find("Terrain lat/lon out of range!"), std::string::npos);
            EXPECT_NE(f.errors().find("node 7"), std::string::npos);
        }
    }
}

TEST(TileReader, TownsBecomeBuiltUpClassesByTheirRegionIndexes)
{
    const struct { int i, j; bool ring; int want; } cases[] = {
        {16, 32, false, 83}, {21, 32, false, 82}, {25, 35, true, 81}, {25, 35, false, 80},
    };
    for (const auto& c : cases) {
        TileFolder f(0, 33, -119);
        env_tile_struct t = flat_tile(33, -119, 10, 5);
        const int ni = file_imax[0] + 1;
        t.nodes[(size_t)c.j * ni + c.i].landuse = 1;
        if (c.ring)
            for (int di = -2; di <= 2; di += 2)
                for (int dj = -2; dj <= 2; dj += 2) t.nodes[(size_t)(c.j + dj) * ni + c.i + di].landuse = 1;
        f.put(t);
        read_a_quadrant(33, 0, -119, 0, 1);
        EXPECT_EQ(landuse[c.i][c.j], c.want) << c.i << " " << c.j;
    }
}

TEST(TileReader, SharedTexturesShareASlotAndCellsAreRenumberedOnce)
{
    TileFolder f(1, 0, 0);
    for (int k = 0; k < 5; k++) cus_tex_path[k] = "taken " + std::to_string(k);
    for (int lon = 0; lon <= 1; lon++) {
        env_tile_struct t = flat_tile(0, lon, 0, 7);
        t.nodes[0].landuse = 1000;        // texture 0 "rock"
        t.nodes[1].landuse = 1005;        // texture 5 "sand"
        t.nodes[2].landuse = 1009;        // no such texture
        t.tex = {"rock", "", "", "", "", "sand"};
        f.put(t);
    }
    read_a_quadrant(0, 0, 0, 0, 1);
    read_a_quadrant(0, 0, 1, 1, 1);
    const std::string rock = cus_path + std::string("rock.bmp"), sand = cus_path + std::string("sand.bmp");
    EXPECT_EQ(cus_tex_path[5], rock);
    EXPECT_EQ(cus_tex_path[6], sand);
    EXPECT_TRUE(cus_tex_path[7].empty());
    for (int i0 : {0, 64}) {
        EXPECT_EQ(landuse[i0][0], 1005) << i0;   // texture 0 in slot 5, not moved on to slot 6
        EXPECT_EQ(landuse[i0 + 1][0], 1006) << i0;
        EXPECT_EQ(landuse[i0 + 2][0], 0) << i0;  // would have shown another tile's slot 9
    }
}

// The texture renumbering stopped short of a tile's east and north edge nodes, which
// kept the raw texture number of whichever tile wrote them: a strip of wrong texture.
TEST(TileReader, EdgeNodesTakeTheSlotOfTheTileReadLast)
{
    const int n = file_imax[1] + 1;
    for (int west_first = 1; west_first >= 0; west_first--) {
        TileFolder f(1, 0, 0);
        for (int k = 0; k < 5; k++) cus_tex_path[k] = "taken " + std::to_string(k);
        for (int lon = 0; lon <= 1; lon++) {
            env_tile_struct t = flat_tile(0, lon, 0, 7);
            for (int k = 0; k < n; k++) {
                t.nodes[(size_t)k * n + 0].landuse = 1000;       // west edge
                t.nodes[(size_t)k * n + n - 1].landuse = 1000;   // east edge
                t.nodes[(size_t)(n - 1) * n + k].landuse = 1000; // north edge
            }
            t.tex = {lon == 0 ? "rock" : "sand"};
            f.put(t);
        }
        // the first free slots, 5 and 6, go to the tiles' textures in reading order
        const int west = west_first ? 1005 : 1006, east = west_first ? 1006 : 1005;
        for (int lon : west_first ? std::vector<int>{0, 1} : std::vector<int>{1, 0}) read_a_quadrant(0, 0, lon, lon, 1);
        const int shared = 64;
        for (int j : {0, 10, 63}) {
            EXPECT_EQ(landuse[0][j], west) << "west edge, row " << j;
            EXPECT_EQ(landuse[shared][j], west_first ? east : west) << "shared edge, row " << j << ": the tile read last";
            EXPECT_EQ(landuse[128][j], east) << "east edge, row " << j;
        }
        for (int i : {1, 30, 63}) EXPECT_EQ(landuse[i][64], west) << "west tile's north edge, column " << i;
        for (int i : {65, 100, 127}) EXPECT_EQ(landuse[i][64], east) << "east tile's north edge, column " << i;
        EXPECT_EQ(landuse[30][30], 7) << "inside: untouched";
    }
}

TEST(TileReader, HiddenGroundOnAShiftReadsNothing)
{
    TileFolder f(1, 0, 0);
    f.put(flat_tile(0, 0, 500));
    ren.ground_is_vis = 0;
    read_a_quadrant(0, 0, 0, 0, 0);
    EXPECT_NEAR(node_ele(5, 5), 0, 0.01);
    read_a_quadrant(0, 0, 0, 0, 1);
    EXPECT_NEAR(node_ele(5, 5), 500, 0.01);
}

TEST(TileReader, PackagesInByteOrderComeBeforeTheDefaultFolderInAnyLetterCase)
{
    TileFolder f(1, 0, 0);
    f.put(flat_tile(0, 0, 100));
    f.put(flat_tile(0, 0, 200), f.root + "/Custom Scenery/b second/Mars nav data/");
    f.put(flat_tile(0, 0, 300), f.root + "/Custom Scenery/B first/MARS NAV DATA/");
    read_a_quadrant(0, 0, 0, 0, 1);
    EXPECT_NEAR(node_ele(3, 3), 300, 0.01);
    EXPECT_NE(std::string(env.custom_scene_path).find("B first"), std::string::npos);
    fs::remove_all(f.root + "/Custom Scenery/B first");
    fs::remove_all(f.root + "/Custom Scenery/b second");
    read_a_quadrant(0, 0, 0, 0, 1);
    EXPECT_NEAR(node_ele(3, 3), 100, 0.01);
    EXPECT_STREQ(env.custom_scene_path, "");
}

// Run by Terramold's round-trip test on the tile it painted and saved (its folder, the
// painted block's first cell and its class): the simulator's own lookup must take that
// package's tile over the default folder's and show the block.
TEST(TileReader, TheTileTheEditorPaintedAndSavedIsTheOneRead)
{
    const char* from = getenv("AERODECK_EDITOR_SAVED_TILE");
    if (!from) GTEST_SKIP() << "run by Terramold's round-trip test";
    char root[600] = "";
    int i = 0, j = 0, cls = 0;
    ASSERT_EQ(sscanf(from, "%599[^|]|%d|%d|%d", root, &i, &j, &cls), 4) << from;
    ASSERT_TRUE(i >= 0 && j >= 0 && i + 2 < file_imax[0] && j + 2 < file_jmax[0]);
    TileFolder f(0, 34, -118);
    const std::string pkg = "/Custom Scenery/New Custom Scenery";
    fs::copy(std::string(root) + "/app" + pkg, f.root + pkg, fs::copy_options::recursive);
    f.put(flat_tile(34, -118, 777, 0));   // the default folder's tile, which must lose
    read_a_quadrant(34, 0, -118, 0, 1);
    EXPECT_NE(std::string(env.custom_scene_path).find("New Custom Scenery"), std::string::npos);
    std::ifstream in(f.root + pkg + "/Earth nav data/+30-120/+34-118.env", std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    env_tile_struct saved;
    ASSERT_EQ(ENV_decode_tile((const unsigned char*)file.data(), (int)file.size(), &saved, 0, 34, -118), 1);
    int other = 0;
    for (int jj = 0; jj <= file_jmax[0]; jj++)
        for (int ii = 0; ii <= file_imax[0]; ii++)
            if (std::fabs(node_ele(ii, jj) - saved.nodes[(size_t)jj * (file_imax[0] + 1) + ii].ele) > 0.01f) other++;
    EXPECT_EQ(other, 0) << "nodes whose elevation is not the saved tile's";
    for (int di = 0; di < 3; di++)
        for (int dj = 0; dj < 3; dj++) EXPECT_EQ(landuse[i + di][j + dj], cls) << di << " " << dj;
    EXPECT_EQ(f.errors(), "");
}

TEST(TileReader, TruncatedAndForeignTilesLeaveTheGridCleared)
{
    TileFolder f(1, 0, 0);
    env_tile_struct t = flat_tile(0, 0, 100);
    std::vector<unsigned char> b;
    ENV_encode_tile(&t, &b);
    b.resize(5 + 10 * 4000);
    f.put(b, 0, 0);
    read_a_quadrant(0, 0, 0, 0, 1);
    EXPECT_NEAR(node_ele(3, 3), 0, 0.01);
    EXPECT_NE(f.errors().find("the tile is skipped"), std::string::npos);
    ENV_encode_tile(&t, &b);
    b[1] = 66;   // another version: skipped without a word
    f.put(b, 0, 0);
    const std::string before = f.errors();
    read_a_quadrant(0, 0, 0, 0, 1);
    EXPECT_NEAR(node_ele(3, 3), 0, 0.01);
    EXPECT_EQ(f.errors(), before);
}

TEST(TileReader, TilesPastTheDateLineAreLookedUpWrapped)
{
    TileFolder f(0, 10, -180);
    f.put(flat_tile(10, 180, 77));
    read_a_quadrant(10, 0, -180, 0, 1);
    EXPECT_TRUE(fs::exists(f.root + "/Earth/+10+180/+10+180.env"));
    EXPECT_NEAR(node_ele(20, 20), 77, 0.01);
}

TEST(TileReader, FoldedNodesArePushedBackBeforeTheyCrossTheirNeighbours)
{
    TileFolder f(1, 0, 0);
    env_tile_struct t = flat_tile(0, 0, 0);
    const int ni = file_imax[1] + 1;
    // node (20, 20) stored south-west of both its west and south neighbours
    env_node_struct& n = t.nodes[(size_t)20 * ni + 20];
    n.lat = 19.0f / 64 - 0.004f, n.lon = 19.0f / 64 - 0.004f;
    f.put(t);
    read_a_quadrant(0, 0, 0, 0, 1);
    double x0, y0, z0;
    xdob_xyz_with_latlonel(&x0, &y0, &z0, n.lat, n.lon, 0);
    const float* P = planexyz[20][20];
    const float *W = planexyz[19][20], *S = planexyz[20][19];
    EXPECT_GT(P[0], (float)x0 + 5);   // moved north-east
    EXPECT_LT(P[2], (float)z0 - 5);
    EXPECT_FALSE(inside_cw_reg(W[0], W[2], S[0], S[2], P[0], P[2], 10) && P[0] < S[0] && P[2] > W[2]);
}

// ---- objects ----

TEST(TileObjects, EachKindIsQueuedAndBadRecordsAreSkippedWithAMessage)
{
    TileFolder f(0, 33, -119);
    env_tile_struct t = flat_tile(33, -119, 0);
    const auto add = [&](int type, float lat, float lon, float val, const char* name = "") {
        env_obj_struct o{};
        o.type = type, o.lat = lat, o.lon = lon, o.val = val;
        snprintf(o.name, sizeof o.name, "%s", name);
        t.obs.push_back(o);
    };
    add(2, 33.5f, -118.5f, 299);
    add(2, 33.5f, -118.5f, 300);
    add(3, 34.0f, -118.0f, 100);   // the north-east corner
    add(5, 33.1f, -118.9f, 50);
    add(6, 33.1f, -118.9f, 50);
    add(8, 33.2f, -118.8f, 30, "towers:mast");
    std::vector<unsigned char> b;
    ENV_encode_tile(&t, &b);
    // the kinds the writer refuses, spliced in as another editor might write them
    envt_bytes extra;
    extra.i32(7), extra.f32(33.5f), extra.f32(-118.5f), extra.f32(1);
    extra.i32(1), extra.f32(33.5f), extra.f32(-118.5f), extra.f32(1);
    extra.i32(3), extra.f32(34.2f), extra.f32(-118.5f), extra.f32(1);
    extra.i32(8), extra.f32(33.5f), extra.f32(-118.5f), extra.f32(0), extra.name("..:..:etc:passwd");
    const size_t at = 5 + (size_t)10 * 151 * 201;
    b.insert(b.begin() + (long)at, extra.b.begin(), extra.b.end());
    f.put(b, 33, -119);
    read_a_quadrant(33, 0, -119, 0, 1);
    ASSERT_EQ(queued.size(), 6u);
    EXPECT_EQ(queued[0].typ, 2);
    EXPECT_NEAR(queued[0].dh, 299 * 0.3048f, 1e-3);
    EXPECT_GE(queued[1].typ, 90);
    EXPECT_LE(queued[1].typ, 93);
    EXPECT_EQ(queued[2].path, "radio tower");
    EXPECT_EQ(queued[3].path, "cooling tower");
    EXPECT_EQ(queued[4].path, "stacks");
    EXPECT_EQ(queued[5].typ, 8);
    EXPECT_EQ(queued[5].path, cus_path + std::string("towers:mast.obj"));
    EXPECT_NEAR(queued[5].psi, 30 + z_north_os(33.2f, -118.8f), 1e-4);
    EXPECT_EQ(queued[5].dh, 0);
    const std::string e = f.errors();
    EXPECT_NE(e.find("Bad object type! "), std::string::npos);
    EXPECT_NE(e.find("Found an object outside of the ENV file!"), std::string::npos);
    EXPECT_NE(e.find("name refused"), std::string::npos);
}

// The fault: the world editor wrote objects up to 0.1 degree off the tile, which this
// reader refuses, or dropped them; what the writer makes of them must all be taken.
TEST(TileObjects, ObjectsTheWriterFindsOffTheTileAreAllTakenOnItsEdge)
{
    TileFolder f(0, 33, -119);
    env_tile_struct t = flat_tile(33, -119, 0);
    const struct { float lat, lon, want_lat, want_lon; } cases[] = {
        {34.05f, -118.5f, 34.0f, -118.5f},  {32.95f, -119.05f, 33.0f, -119.0f},
        {33.5f, -117.95f, 33.5f, -118.0f},  {36.0f, -121.0f, 34.0f, -119.0f},   // far off
        {std::numeric_limits<float>::quiet_NaN(), -118.5f, 33.0f, -118.5f},
    };
    for (const auto& c : cases) {
        env_obj_struct o{};
        o.type = 3, o.lat = c.lat, o.lon = c.lon, o.val = 100;
        t.obs.push_back(o);
    }
    std::vector<unsigned char> b;
    EXPECT_EQ(ENV_encode_tile(&t, &b), 5);
    f.put(b, 33, -119);
    const std::string before = f.errors();
    read_a_quadrant(33, 0, -119, 0, 1);
    ASSERT_EQ(queued.size(), std::size(cases));
    for (size_t k = 0; k < queued.size(); k++) {
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, cases[k].want_lat, cases[k].want_lon, 0);
        EXPECT_NEAR(queued[k].x, x, 0.5) << k;
        EXPECT_NEAR(queued[k].z, z, 0.5) << k;
    }
    EXPECT_EQ(f.errors().find("Found an object outside", before.size()), std::string::npos);
}

TEST(TileObjects, CustomObjectsKeepTheirTrueHeading)
{
    // regression guard: 1 degree east of the reference longitude at 60 N turns about -0.87
    TileFolder f(0, 59, -120);   // reference longitude -118.5
    env_tile_struct t = flat_tile(60, -118, 0);
    env_obj_struct o{};
    o.type = 8, o.lat = 60, o.lon = -117.5f, o.val = 0;
    snprintf(o.name, sizeof o.name, "%s", "hut");
    t.obs.push_back(o);
    f.put(t);
    read_a_quadrant(60, 1, -118, 2, 1);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_NEAR(queued[0].psi, -0.866, 0.01);
}

// ---- runways ----

static int add_airport(int type, float lat, float lon, float h, float len, float width, float psi)
{
    vec_apt_struct a{};
    a.apt_type = type;
    a.h = h;
    vec_rwy_struct r{};
    r.lat = lat, r.lon = lon, r.len = len, r.width = width, r.psi_true = psi;
    a.rwy.push_back(r);
    vec_apt.push_back(a);
    apt_lcl_to_wrl[++apt_lcl_max] = (int)vec_apt.size() - 1;
    return (int)vec_apt.size() - 1;
}

TEST(TileRunways, RaisedHeliportsBecomeBuildingsLowOnesAreLevelled)
{
    for (float above : {26.0f, 24.9f}) {   // 25 itself is lost in the rounding of the heights
        TileFolder f(1, 0, 0);
        vec_apt.clear();
        f.put(flat_tile(0, 0, 100));
        const int a = add_airport(17, 0.5f, 0.5f, 100 + above, 30, 30, 0);
        read_a_quadrant(0, 0, 0, 0, 1);
        if (above > 25.5f) {
            EXPECT_EQ(vec_apt[a].apt_type, 20);
            ASSERT_EQ(queued.size(), 1u);
            EXPECT_EQ(queued[0].typ, 105);
            EXPECT_NEAR(queued[0].dh, 26, 0.05);
            EXPECT_NEAR(node_ele(32, 32), 100, 0.01);
        } else {
            EXPECT_EQ(vec_apt[a].apt_type, 17);
            EXPECT_TRUE(queued.empty());
            EXPECT_NEAR(node_ele(32, 32), 124.9, 0.05);
            EXPECT_EQ(is_apt[32][32], 1);
        }
    }
}

TEST(TileRunways, SeaplaneBasesLevelWithoutTheMaskAndSharedCellsKeepLowerNodes)
{
    TileFolder f(1, 0, 0);
    vec_apt.clear();
    f.put(flat_tile(0, 0, 100, 1));
    add_airport(16, 0.5f, 0.5f, 80, 2000, 100, 0);
    read_a_quadrant(0, 0, 0, 0, 1);
    EXPECT_NEAR(node_ele(32, 32), 80, 0.05);
    EXPECT_EQ(is_apt[32][32], 0);
    EXPECT_EQ(landuse[32][32], 1);   // Mars: no urban classes, and none touched

    TileFolder g(0, 33, -119);
    vec_apt.clear();
    env_tile_struct t = flat_tile(33, -119, 100, 1);
    g.put(t);
    add_airport(1, 33.5f, -118.5f, 90, 1000, 60, 0);
    add_airport(1, 33.5f, -118.5f, 95, 3000, 60, 90);
    read_a_quadrant(33, 0, -119, 0, 1);
    EXPECT_NEAR(node_ele(75, 100), 90, 0.05);   // the crossing keeps the lower level
    EXPECT_EQ(is_apt[75][100], 1);
    EXPECT_EQ(landuse[75][100], 84);
    EXPECT_NEAR(node_ele(78, 100), 95, 0.05);        // the east-west runway's own cells
    EXPECT_NEAR(node_ele(75, 130), 100, 0.05);       // beyond both
}

// ---- linear features ----

static const std::vector<vec_lin_struct>& cell(int i, int j, int g) { return TILE_cell_list(i, j, g); }

TEST(TileLines, RoadsCrossingCellsGetBridgesOverWaterAndPieceEnds)
{
    TileFolder f(1, 0, 0);
    env_tile_struct t = flat_tile(0, 0, 0, 5);
    const int ni = file_imax[1] + 1;
    for (int i = 20; i <= 21; i++)   // cell (20, 10) wet
        for (int j = 10; j <= 11; j++) t.nodes[(size_t)j * ni + i].landuse = 15;
    const float y = (10.5f) / 64;
    t.lin[0] = {{y, 18.5f / 64, 0}, {y, 22.5f / 64, 1}};
    f.put(t);
    read_a_quadrant(0, 0, 0, 0, 1);
    const auto& first = cell(18, 10, 0);
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first.back().data[8], -999);   // the piece leaves the cell there
    const auto& wet = cell(20, 10, 0);
    ASSERT_FALSE(wet.empty());
    for (const auto& p : wet)
        if (p.data[8] == 2) {
            const float cx = (p.data[0] + p.data[3]) / 2, cz = (p.data[2] + p.data[5]) / 2;
            int ci = 0, cj = 0;
            float vx, vy, vz;
            EXPECT_NEAR(p.data[1] - find_local_y(cx, cz, &vx, &vy, &vz, &ci, &cj, 0), 15, 0.1);
        }
    EXPECT_TRUE(std::any_of(wet.begin(), wet.end(), [](const vec_lin_struct& p) { return p.data[8] == 2; }));
    // A cell's points share its wetness, so no ground point is followed by a bridge
    // point in one list: the ramp flag 3 never arises.
    for (int i = 18; i <= 22; i++)
        for (const auto& p : cell(i, 10, 0)) EXPECT_NE(p.data[8], 3) << "cell " << i;
    const auto& last = cell(22, 10, 0);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.back().data[8], -999);   // the chain ends at P
    size_t cars = 0;
    for (int i = 18; i <= 22; i++) {
        cars += TILE_cell_cars(i, 10).size();
        for (const auto& car : TILE_cell_cars(i, 10)) {   // one per piece, on one of four lanes
            EXPECT_LT(car.r, (int)cell(i, 10, 0).size() - 1);
            EXPECT_TRUE(fltrange(car.s, 0.01f, 0.99f));
            EXPECT_TRUE(car.dir == -1.1f || car.dir == -0.9f || car.dir == 0.9f || car.dir == 1.1f);
        }
    }
    EXPECT_GT(cars, 0u);
}

TEST(TileLines, PowerLinesGetPylonsEveryFiveHundredMetresOrSo)
{
    for (float len_m : {1300.0f, 1240.0f}) {
        TileFolder f(1, 0, 0);
        env_tile_struct t = flat_tile(0, 0, 0, 5);
        const float deg = len_m / con.planet_deg_mtrs;
        t.lin[3] = {{0.5f, 0.3f, 0}, {0.5f, 0.3f + deg, 1}};
        for (auto& p : t.lin[3]) code_to_lat_lon(lat_lon_to_code(p.lat, p.lon, 0, 0), &p.lat, &p.lon, 0, 0);
        f.put(t);
        read_a_quadrant(0, 0, 0, 0, 1);
        std::vector<vec_lin_struct> pylons;
        for (int i = 0; i < 64; i++)
            for (int j = 0; j < 64; j++)
                for (const auto& p : cell(i, j, 3)) pylons.push_back(p);
        const size_t n = len_m > 1250 ? 3 : 2;
        ASSERT_EQ(pylons.size(), n + 1) << len_m;
        std::sort(pylons.begin(), pylons.end(), [](auto& a, auto& b) { return a.data[3] < b.data[3]; });
        const float span = pylons[1].data[3] - pylons[0].data[3];
        EXPECT_NEAR(span, (pylons[n].data[3] - pylons[0].data[3]) / n, 1);
        EXPECT_NEAR(pylons[0].data[6], 90, 1);   // the wire heads east
    }
}

// A point of cell (ci, cj) of Mars tile (0, 0) at fractions (fx, fy) of the cell.
static env_pt_struct in_cell(int ci, int cj, float fx, float fy, int end = 0)
{
    env_pt_struct p{(cj + fy) / 64.0f, (ci + fx) / 64.0f, (int8_t)end};
    code_to_lat_lon(lat_lon_to_code(p.lat, p.lon, 0, 0), &p.lat, &p.lon, 0, 0);
    return p;
}

static float centre_dist(const vec_lin_struct& p, const vec_lin_struct& q)
{
    return hypotf((p.data[0] + p.data[3]) / 2 - (q.data[0] + q.data[3]) / 2,
                  (p.data[2] + p.data[5]) / 2 - (q.data[2] + q.data[5]) / 2);
}

TEST(TileLines, APieceInsideOneCellCrossesOnlyItsDiagonal)
{
    for (int g : {0, 4}) {
        TileFolder f(1, 0, 0);
        env_tile_struct t = flat_tile(0, 0, 0, 5);
        t.lin[g] = {in_cell(10, 10, 0.2f, 0.2f), in_cell(10, 10, 0.7f, 0.7f, 1)};
        f.put(t);
        read_a_quadrant(0, 0, 0, 0, 1);
        const auto& L = cell(10, 10, g);
        ASSERT_EQ(L.size(), g == 4 ? 2u : 3u) << g;   // taxiway lines take no diagonal
        EXPECT_EQ(L[0].data[8], 1);
        if (g == 0) {
            EXPECT_EQ(L[1].data[8], 1);
            // on the diagonal: 0.3 of the cell from O, 0.2 from P
            EXPECT_NEAR(centre_dist(L[0], L[1]) / centre_dist(L[1], L[2]), 1.5, 0.05);
        }
        EXPECT_EQ(L.back().data[8], -999);
    }
}

TEST(TileLines, SharpTurnsAreMitredAsIfTheyWereAHundredAndThirtyFiveDegrees)
{
    TileFolder f(1, 0, 0);
    env_tile_struct t = flat_tile(0, 0, 0, 5);
    const float a = 170.0f / 57.29578f;
    t.lin[0] = {in_cell(10, 10, 0.1f, 0.2f), in_cell(10, 10, 0.5f, 0.2f),
                in_cell(10, 10, 0.5f + 0.4f * cosf(a), 0.2f + 0.4f * sinf(a), 1)};
    f.put(t);
    read_a_quadrant(0, 0, 0, 0, 1);
    const auto& L = cell(10, 10, 0);
    ASSERT_EQ(L.size(), 3u);   // the doubled corner point went
    const float* c = L[1].data;
    const float half = hypotf(c[3] - c[0], c[5] - c[2]) / 2;
    EXPECT_NEAR(half, 18 / cosf(67.5f / 57.29578f), 0.5);
}

TEST(TileLines, PylonsFarFromTheirCellsNextPointEndTheWire)
{
    TileFolder f(1, 0, 0);
    env_tile_struct t = flat_tile(0, 0, 0, 5);
    t.lin[3] = {in_cell(10, 10, 0.05f, 0.05f), in_cell(10, 12, 0.05f, 0.45f, 1),
                in_cell(10, 10, 0.9f, 0.9f), in_cell(10, 10, 0.91f, 0.9f, 1)};
    f.put(t);
    read_a_quadrant(0, 0, 0, 0, 1);
    const auto& L = cell(10, 10, 3);
    ASSERT_EQ(L.size(), 4u);
    EXPECT_EQ(L[0].data[8], 1);      // 550 m to the next pylon
    EXPECT_EQ(L[1].data[8], -999);   // over 750 m to the next chain's first pylon
    EXPECT_EQ(L[3].data[8], -999);   // the chain's end
    // the wire links each pylon to the next one placed, across the chains
    EXPECT_EQ((int)L[0].data[9], 10);
    EXPECT_EQ((int)L[0].data[10], 10);
    EXPECT_EQ((int)L[0].data[11], 1);
}

TEST(TileLines, RiversAreNeverRaisedOverWater)
{
    TileFolder f(1, 0, 0);
    env_tile_struct t = flat_tile(0, 0, 0, 15);
    t.lin[5] = {in_cell(10, 10, 0.2f, 0.2f), in_cell(12, 10, 0.2f, 0.3f, 1)};
    t.lin[0] = t.lin[5];
    f.put(t);
    read_a_quadrant(0, 0, 0, 0, 1);
    for (int i = 10; i <= 12; i++) {
        for (const auto& p : cell(i, 10, 5)) EXPECT_NE(p.data[8], 2);
        for (const auto& p : cell(i, 10, 0)) EXPECT_TRUE(p.data[8] == 2 || p.data[8] == -999 || p.data[8] == 0);
    }
}

TEST(TileLines, PointsLieOverTheirOwnGround)
{
    // regression: the local-frame height taken as an elevation shifted points sideways
    TileFolder f(1, 0, 0);
    env_tile_struct t = flat_tile(0, 0, 0, 5);
    t.lin[4] = {in_cell(10, 10, 0.0f, 0.0f), in_cell(10, 10, 0.5f, 0.0f, 1)};
    f.put(t);
    read_a_quadrant(0, 0, 0, 0, 1);
    const auto& L = cell(10, 10, 4);
    ASSERT_FALSE(L.empty());
    EXPECT_NEAR((L[0].data[0] + L[0].data[3]) / 2, planexyz[10][10][0], 1.0);
    EXPECT_NEAR((L[0].data[2] + L[0].data[5]) / 2, planexyz[10][10][2], 1.0);
}

TEST(TileRunways, TheSearchWindowGrowsWithTheRunwayLength)
{
    // runways far wider than their window: the window alone bounds the levelled nodes
    const struct { float len_m, width_m; int n; } cases[] = {{2000, 12000, 5}, {300, 6000, 1}};
    for (const auto& c : cases) {
        TileFolder f(0, 33, -119);
        vec_apt.clear();
        f.put(flat_tile(33, -119, 100, 5));
        add_airport(1, 33.5f + 0.5f / 200, -118.5f + 0.5f / 150, 90, c.len_m, c.width_m, 0);
        read_a_quadrant(33, 0, -119, 0, 1);
        const int ci = 75, cj = 100;
        EXPECT_NEAR(node_ele(ci + c.n + 1, cj), 90, 0.05) << c.len_m;
        EXPECT_NEAR(node_ele(ci + c.n + 2, cj), 100, 0.05) << c.len_m;
        EXPECT_NEAR(node_ele(ci - c.n - 1, cj), 90, 0.05) << c.len_m;   // one more cell to the west
        EXPECT_NEAR(node_ele(ci - c.n - 2, cj), 100, 0.05) << c.len_m;
        EXPECT_EQ(is_apt[ci + c.n][cj], 1);
        EXPECT_EQ(is_apt[ci + c.n + 1][cj], 0);
    }
}

// A runway the bounds refuse reached an int conversion of its length and was levelled.
TEST(TileRunways, ARunwayPastTheBoundsLevelsNothing)
{
    for (float len_m : {std::numeric_limits<float>::quiet_NaN(), 1e12f, 18289.0f}) {
        TileFolder f(0, 33, -119);
        vec_apt.clear();
        f.put(flat_tile(33, -119, 100, 5));
        add_airport(1, 33.5f + 0.5f / 200, -118.5f + 0.5f / 150, 90, len_m, 1000, 0);
        read_a_quadrant(33, 0, -119, 0, 1);
        EXPECT_NEAR(node_ele(75, 100), 100, 0.05) << len_m;
        EXPECT_EQ(is_apt[75][100], 0) << len_m;
    }
}

TEST(TileObjects, PackageObjectsArePathsInsideTheirPackage)
{
    TileFolder f(1, 0, 0);
    env_tile_struct t = flat_tile(0, 0, 0);
    env_obj_struct o{};
    o.type = 8, o.lat = 0.5f, o.lon = 0.5f;
    snprintf(o.name, sizeof o.name, "%s", "sheds:red shed");
    t.obs.push_back(o);
    const std::string pkg = f.root + "/Custom Scenery/Ridge Pack/";
    f.put(t, pkg + "Mars nav data/");
    read_a_quadrant(0, 0, 0, 0, 1);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].path, pkg + "custom objects:sheds:red shed.obj");
    EXPECT_EQ(queued[0].pkg, pkg);
}

TEST(TileReader, ATextureWithoutASlotShowsLandUseZeroWithOneMessage)
{
    TileFolder f(1, 0, 0);
    for (int k = 0; k < TILE_TEX_SLOTS; k++) cus_tex_path[k] = "taken " + std::to_string(k);
    env_tile_struct t = flat_tile(0, 0, 0, 7);
    t.nodes[0].landuse = 1000, t.nodes[1].landuse = 1001;
    t.tex = {"one", "two"};
    f.put(t);
    read_a_quadrant(0, 0, 0, 0, 1);
    EXPECT_EQ(landuse[0][0], 0);
    EXPECT_EQ(landuse[1][0], 0);
    const std::string e = f.errors();
    EXPECT_NE(e.find("region texture slots are taken"), std::string::npos);
    EXPECT_EQ(e.find("region texture slots are taken"), e.rfind("region texture slots are taken"));
}

TEST(TileReaderDeath, ATileOutsideTheRegionIsTheCallersFault)
{
    EXPECT_EXIT(
        {
            TileFolder f(1, 0, 0);
            read_a_quadrant(5, 0, 0, 0, 1);
        },
        ::testing::ExitedWithCode(1), "");
}

TEST(TileLines, ARemovedPylonRenumbersTheWiresThatNameItsCell)
{
    TileFolder f(1, 0, 0);
    env_tile_struct t = flat_tile(0, 0, 0, 5);
    // a chain of one place (two pylons on one spot), then a line from five cells east
    t.lin[3] = {in_cell(20, 20, 0.4f, 0.8f), in_cell(20, 20, 0.4f, 0.8f, 1), in_cell(25, 20, 0.1f, 0.2f),
                in_cell(20, 20, 0.1f, 0.2f, 1)};
    f.put(t);
    read_a_quadrant(0, 0, 0, 0, 1);
    const auto& L = cell(20, 20, 3);
    ASSERT_EQ(L.size(), 3u);   // the first of the doubled pylons went
    const auto& east = cell(21, 20, 3);
    ASSERT_EQ(east.size(), 2u);
    EXPECT_EQ((int)east[0].data[9], 21);   // links within its own cell, untouched
    EXPECT_EQ((int)east[0].data[11], 1);
    EXPECT_EQ((int)east[1].data[9], 20);
    EXPECT_EQ((int)east[1].data[11], 1);   // was 2: still the pylon after it
    EXPECT_EQ((int)L[1].data[11], 2);      // was 3: the line's last pylon
    EXPECT_EQ(L[2].data[8], -999);
}

// A point of cell (ci, cj) of Mars tile (0, lon) at fractions (fx, fy) of the cell.
static env_pt_struct in_tile_cell(int lon, int ci, int cj, float fx, float fy, int end = 0)
{
    env_pt_struct p{(cj + fy) / 64.0f, lon + (ci - 64 * lon + fx) / 64.0f, (int8_t)end};
    code_to_lat_lon(lat_lon_to_code(p.lat, p.lon, 0, (float)lon), &p.lat, &p.lon, 0, (float)lon);
    return p;
}

// The pylon cells were forgotten only when tile (0, 0) was read: a load without it kept
// the last load's cells, and a removed pylon renumbered the links there twice.
TEST(TileLines, ALoadWithoutTheFirstTileRenumbersLinksOnce)
{
    TileFolder f(1, 0, 0);
    env_tile_struct t = flat_tile(0, 1, 0, 5);
    t.lin[3] = {in_tile_cell(1, 84, 20, 0.4f, 0.8f), in_tile_cell(1, 84, 20, 0.4f, 0.8f, 1),
                in_tile_cell(1, 89, 20, 0.1f, 0.2f), in_tile_cell(1, 84, 20, 0.1f, 0.2f, 1)};
    f.put(t);
    for (int load = 0; load < 2; load++) {
        ASSERT_EQ(MP_shift_and_clear(1), 1);
        read_a_quadrant(0, 0, 1, 1, 1);
        const auto& L = cell(84, 20, 3);
        const auto& east = cell(85, 20, 3);
        ASSERT_EQ(L.size(), 3u) << load;
        ASSERT_EQ(east.size(), 2u) << load;
        EXPECT_EQ((int)east[1].data[9], 84) << load;
        EXPECT_EQ((int)east[1].data[11], 1) << load << ": lowered once for the removed pylon";
        EXPECT_EQ((int)L[1].data[11], 2) << load;
    }
}

// A pylon on a tile's west border fell into the finished cell of the tile to the west,
// its edge point left at the origin.
TEST(TileLines, APylonOnTheTileBorderStaysInItsTile)
{
    TileFolder f(1, 0, 0);
    env_tile_struct west = flat_tile(0, 0, 0, 5), east = flat_tile(0, 1, 0, 5);
    east.lin[3] = {in_tile_cell(1, 64, 20, 0.0f, 0.5f), in_tile_cell(1, 66, 20, 0.5f, 0.5f, 1)};
    f.put(west);
    f.put(east);
    read_a_quadrant(0, 0, 0, 0, 1);
    read_a_quadrant(0, 0, 1, 1, 1);
    int pylons = 0;
    for (int i = 60; i < 70; i++)
        for (const auto& p : cell(i, 20, 3)) {
            pylons++;
            EXPECT_GE(i, 64) << "in the west tile's cell " << i;
            EXPECT_NEAR(p.data[3], p.data[0], 0.01f) << "cell " << i;
            EXPECT_NEAR(p.data[5], p.data[2], 0.01f) << "cell " << i;
        }
    EXPECT_GE(pylons, 2);
}

TEST(TileLines, HighwayCarsFollowTheSeededSequence)
{
    TileFolder f(1, 0, 0);
    env_tile_struct t = flat_tile(0, 0, 0, 5);
    t.lin[0] = {in_cell(10, 10, 0.2f, 0.2f), in_cell(10, 10, 0.7f, 0.7f, 1)};
    f.put(t);
    RAND_fill_table(0);
    int r[4];
    for (int& v : r) v = RAND_next();
    RAND_fill_table(0);
    read_a_quadrant(0, 0, 0, 0, 1);
    const auto& cars = TILE_cell_cars(10, 10);
    ASSERT_EQ(cars.size(), 2u);   // one per piece of the cell's three points
    const float lane_dir[4] = {-1.1f, -0.9f, 0.9f, 1.1f};
    for (int k = 0; k < 2; k++) {
        EXPECT_EQ(cars[k].r, k);
        EXPECT_EQ(cars[k].dir, lane_dir[(r[2 * k] * 4) / 32768]);
        EXPECT_FLOAT_EQ(cars[k].s, r[2 * k + 1] * 0.98f / 32767 + 0.01f);
    }
}

// The nodes' positions with the trig held per row and column are the frame's own, bit for
// bit: on both planets, across the date line, on a grid and off it, with -0 and a column
// whose longitude changes between rows.
TEST(TileReader, HeldTrigGivesTheFramesOwnPositionsBitForBit)
{
    struct Case { int planet; float lat_sou, lon_wes, rad; };
    const Case cases[] = {{0, 47, -123, 6378145.0f}, {0, -1, 179, 6378145.0f}, {1, 10, -3, 3389500.0f}, {0, -1, -1, 6378145.0f}};
    static tile_trig_struct tr;
    for (const Case& c : cases) {
        env.planet = c.planet, env.lat_sou = c.lat_sou, env.lon_wes = c.lon_wes;
        con.planet_rad = c.rad;
        TILE_trig_start(&tr);
        int checked = 0;
        for (int j = 0; j <= 40; j++)
            for (int i = 0; i < ENV_MAX_COLUMNS; i++) {
                float lat = c.lat_sou + (float)(j / 9999.0 * 250), lon = c.lon_wes + (float)(i / 9999.0 * 66);
                if (j % 7 == 3) lon += 0.0001f * (float)j;   // a column off the grid
                if (j == 5 && i == 0) lat = -0.0f, lon = -0.0f;
                if (j == 6 && i == 0) lat = 0.0f, lon = 0.0f;
                if (j == 9) lon = c.lon_wes + 1.9f - 360.0f;   // a turn away: wrapped back into the frame
                const float ele = (float)((i * 37 + j * 11) % 3000) - 100.0f;
                double x, y, z, ex, ey, ez;
                TILE_node_xyz(&tr, i, lat, lon, ele, &x, &y, &z);
                xdob_xyz_with_latlonel(&ex, &ey, &ez, lat, lon, ele);
                ASSERT_EQ(memcmp(&x, &ex, sizeof x), 0) << c.lat_sou << " " << c.lon_wes << " node " << i << " " << j;
                ASSERT_EQ(memcmp(&y, &ey, sizeof y), 0) << c.lat_sou << " " << c.lon_wes << " node " << i << " " << j;
                ASSERT_EQ(memcmp(&z, &ez, sizeof z), 0) << c.lat_sou << " " << c.lon_wes << " node " << i << " " << j;
                checked++;
            }
        EXPECT_EQ(checked, 41 * ENV_MAX_COLUMNS);
    }
}
