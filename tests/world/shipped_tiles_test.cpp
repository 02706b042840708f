// The scenery tiles we ship, read by the simulator's tile reader: every tile whole, the
// airports on level ground, the water where the charts have it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/constants.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "shell/world_helpers.h"
#include "tests/world/tile_fixture.h"
#include "world/apt_file.h"
#include "world/tile_reader.h"

namespace fs = std::filesystem;

static const std::string shipped = std::string(SV_APP_DIR) + "/Resources/";

// Call this after the TileFolder is built: the region check needs the corners set there, and
// clear_region sets apt_lcl_max back to -1, which would empty the list made here. A failed ASSERT
// returns from this helper only, not from the calling test.
static void use_shipped(int planet)
{
    ear_path = shipped + "Earth nav data/";
    mar_path = shipped + "Mars nav data/";
    char p[500];
    snprintf(p, sizeof p, "%s%s", shipped.c_str(), planet ? "Mars nav data/apt.dat" : "Earth nav data/apt.dat");
    ASSERT_EQ(IO_apt(0, p), 1);
    // apt_lcl_max is the last index in use, so -1 means none, and the loop stops at TILE_APTS - 1
    // so that the increment stays inside the array. An airport is placed by its first runway; one
    // without runways is passed over before rwy[0] is touched.
    apt_lcl_max = -1;
    const int pl = planet == 1;
    for (size_t k = 0; k < vec_apt.size() && apt_lcl_max < TILE_APTS - 1; k++)
        if (!vec_apt[k].rwy.empty() &&
            ret_latlon_inreg(vec_apt[k].rwy[0].lat, vec_apt[k].rwy[0].lon))
            apt_lcl_to_wrl[++apt_lcl_max] = (int)k;
    (void)pl;
}

// Nearest grid node, counted from the region's west edge. Earth has 450 columns over 3 degrees, so
// with lon_wes at -119, longitude -118.40 gives 0.6 * 150 = 90. Nothing is clamped: a position
// outside the region gives an index outside the grid.
static int node_i(float lon) { return (int)std::lround((lon - env.lon_wes) * regn_imax[env.planet == 1] / lon_secs[env.planet == 1]); }
static int node_j(float lat) { return (int)std::lround((lat - env.lat_sou) * regn_jmax[env.planet == 1] / lat_secs[env.planet == 1]); }

TEST(ShippedTiles, EveryTileReadsWholeWithoutAMessage)
{
    // South-west corners. An Earth region is 2 degrees high and 3 wide, so the four cover
    // latitudes 32 to 35 and longitudes -120 to -116, reading the -118 column twice.
    const struct { int planet; float lat, lon; } regions[] = {
        {0, 32, -120}, {0, 34, -120}, {0, 32, -118}, {0, 34, -118}, {1, -7, 134},
    };
    for (const auto& r : regions) {
        TileFolder f(r.planet, r.lat, r.lon);
        use_shipped(r.planet);
        const int p = r.planet == 1;
        for (int a = 0; a < lat_secs[p]; a++)
            for (int b = 0; b < lon_secs[p]; b++) {
                const int lat = (int)r.lat + a, lon = (int)r.lon + b;
                // Neighbouring tiles share their edge nodes, so without clearing, an edge written
                // by the last tile could make an absent one look read. This also empties the local
                // airport list.
                TileFolder::clear_region();
                read_a_quadrant(lat, a, lon, b, 1);
                // the tile was there: its nodes left sea level
                bool moved = false;
                // Every seventh node each way is enough, since one changed node settles it.
                // Cleared nodes hold land use 15 at height 0, so a tile of open sea still counts
                // through its class 14.
                for (int i = b * file_imax[p]; i <= (b + 1) * file_imax[p] && !moved; i += 7)
                    for (int j = a * file_jmax[p]; j <= (a + 1) * file_jmax[p] && !moved; j += 7)
                        moved = landuse[i][j] != 15 || std::fabs(node_ele(i, j)) > 1;
                EXPECT_TRUE(moved) << lat << " " << lon;
            }
        EXPECT_EQ(f.errors(), "") << r.lat << " " << r.lon;
    }
}

TEST(ShippedTiles, AirportsStandOnTheirOwnElevationAndWaterIsWhereTheChartsHaveIt)
{
    TileFolder f(0, 33, -119);
    use_shipped(0);
    read_region();
    ASSERT_EQ(f.errors(), "");
    int checked = 0;
    for (int k = 0; k <= apt_lcl_max; k++) {
        const vec_apt_struct& a = vec_apt[apt_lcl_to_wrl[k]];
        // Six nodes each way reach about 3.3 km north and south and 3.7 km east and west at these
        // latitudes, just enough to hold the 3 km circle tested below.
        for (const vec_rwy_struct& r : a.rwy)
            for (int i = node_i(r.lon) - 6; i <= node_i(r.lon) + 6; i++)
                for (int j = node_j(r.lat) - 6; j <= node_j(r.lat) + 6; j++) {
                    // The bounds come first because the window may run off the grid, and landuse
                    // must not be indexed then. Water nodes are left out of the height check.
                    if (i < 0 || i > 450 || j < 0 || j > 400 || landuse[i][j] == 14 || landuse[i][j] == 15) continue;
                    double lat, lon, ele;
                    xdob_latlonel_with_xyz(&lat, &lon, &ele, planexyz[i][j][0], planexyz[i][j][1], planexyz[i][j][2]);
                    const double d_km = std::hypot((lat - r.lat) * 111.12, (lon - r.lon) * 111.12 * cos(lat * M_PI / 180));
                    if (d_km > 3) continue;
                    // The reader changes a heliport raised well above its ground to type 20 and
                    // leaves the ground alone, so here the terrain must lie at least 40 m below
                    // the pad. The reference a sees that change because read_region has already
                    // run.
                    if (a.apt_type == 20) {
                        EXPECT_LE(ele, a.h - 40) << a.apt_id;   // the rooftop heliport's building
                    } else {
                        EXPECT_NEAR(ele, a.h, 1.0) << a.apt_id << " node " << i << " " << j;
                    }
                    checked++;
                }
    }
    // Guards against passing with nothing compared. One runway adds at most 13 * 13 = 169 nodes,
    // so at least six must contribute.
    EXPECT_GT(checked, 1000);

    // KSBD's runway cells are levelled and masked
    int ksbd = -1;
    for (size_t k = 0; k < vec_apt.size(); k++)
        if (std::string(vec_apt[k].apt_id) == "KSBD") ksbd = (int)k;
    ASSERT_GE(ksbd, 0);
    const vec_rwy_struct& r = vec_apt[ksbd].rwy[0];
    // is_apt marks cells while node_i and node_j round to the nearest node, so the runway's point
    // may lie in the cell south-west of that node; either one will do.
    EXPECT_EQ(is_apt[node_i(r.lon)][node_j(r.lat)] + is_apt[node_i(r.lon) - 1][node_j(r.lat) - 1] > 0, true);
    EXPECT_NEAR(node_ele(node_i(r.lon), node_j(r.lat)), vec_apt[ksbd].h, 0.05);

    EXPECT_EQ(landuse[node_i(-118.40f)][node_j(33.60f)], 14);   // San Pedro Channel
    const int cat = landuse[node_i(-118.42f)][node_j(33.40f)];  // Santa Catalina
    EXPECT_NE(cat, 14);
    EXPECT_NE(cat, 15);

    // something of every kind
    bool tall = false, kinds[7] = {};
    // Towers of 300 ft and more are queued as types 90 to 93 instead of 2. Type 4 is noted in
    // kinds but not demanded below.
    for (const queued_struct& q : queued) {
        if (q.typ >= 90 && q.typ <= 93) tall = true;
        if (q.typ >= 2 && q.typ <= 6) kinds[q.typ] = true;
    }
    EXPECT_TRUE(tall);
    EXPECT_TRUE(kinds[2] && kinds[3] && kinds[5] && kinds[6]);
    size_t lines[ENV_GROUPS] = {};
    for (int i = 0; i < 450; i++)
        for (int j = 0; j < 400; j++)
            for (int g = 0; g < ENV_GROUPS; g++) lines[g] += TILE_cell_list(i, j, g).size();
    for (int g : {0, 1, 2, 3, 4}) EXPECT_GT(lines[g], 0u) << "group " << g;
}

namespace {

// Every Earth tile we ship, decoded as the writer wrote it.
std::vector<env_tile_struct> earth_tiles()
{
    std::vector<env_tile_struct> tiles;
    // Four rows of five tiles, south to north and west to east; earth_grid_struct relies on this
    // order for the nodes that tiles share.
    for (int lat = 32; lat < 36; lat++)
        for (int lon = -120; lon < -115; lon++) {
            std::string name;
            return_latlon_str_ENV(lat, lon, &name);
            std::replace(name.begin(), name.end(), '\\', '/');
            std::ifstream in(shipped + "Earth nav data/" + name, std::ios::binary);
            const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            env_tile_struct t;
            // The failure is not fatal, so the loop goes on and can name further bad tiles in the
            // same run.
            if (!ENV_decode_tile(b.data(), (int)b.size(), &t, 0, lat, lon)) ADD_FAILURE() << name << " does not decode";
            tiles.push_back(t);
        }
    return tiles;
}

// Nodes are stored in rows from the south, 151 to a row on Earth: (3, 2) is entry 2 * 151 + 3 =
// 305. Indexes off the tile are clamped to its edge. The result refers into t, so t must outlive
// it.
const env_node_struct& node(const env_tile_struct& t, int i, int j)
{
    return t.nodes[(size_t)std::clamp(j, 0, file_jmax[0]) * (file_imax[0] + 1) + std::clamp(i, 0, file_imax[0])];
}

bool wet_lu(int lu) { return lu == 14 || lu == 15; }

// A cell is water for a road when any corner is, as the reader raises its bridges.
bool wet_cell(const env_tile_struct& t, double lat, double lon)
{
    // A point on the east edge works out as column 150, which is a node but not a cell; the clamp
    // puts it in cell 149, so the i + 1 corner exists. Rows are treated the same way.
    const int i = std::clamp((int)std::floor((lon - t.lon) * file_imax[0]), 0, file_imax[0] - 1);
    const int j = std::clamp((int)std::floor((lat - t.lat) * file_jmax[0]), 0, file_jmax[0] - 1);
    return wet_lu(node(t, i, j).landuse) || wet_lu(node(t, i + 1, j).landuse) || wet_lu(node(t, i, j + 1).landuse) ||
           wet_lu(node(t, i + 1, j + 1).landuse);
}

}  // namespace

// Two hand-drawn coast roads ran offshore for kilometres: hundreds of bridge points in
// the sea. A road, trail or railway crosses water for less than a kilometre at a time.
TEST(ShippedTiles, RoadsTrailsAndRailwaysCrossWaterOnlyOnShortBridges)
{
    int runs = 0;
    for (const env_tile_struct& t : earth_tiles())
        for (int g = 0; g <= 2; g++) {
            const std::vector<env_pt_struct>& L = t.lin[g];
            double wet_m = 0;
            for (size_t k = 0; k + 1 < L.size(); k++) {
                // The point after a chain's end starts another chain, so the gap between them is
                // no road and the water count starts afresh.
                if (L[k].chain_end) {
                    wet_m = 0;
                    continue;
                }
                const env_pt_struct &a = L[k], &b = L[k + 1];
                const double c = cos(a.lat * M_PI / 180);
                const double len = std::hypot((b.lat - a.lat) * 111120.0, (b.lon - a.lon) * 111120.0 * c);
                // Steps are at most 50 m, each sampled at its middle: 120 m gives three of 40 m,
                // sampled at 20, 60 and 100 m. The minimum of one keeps a piece of no length from
                // dividing by zero.
                const int n = std::max(1, (int)std::ceil(len / 50));
                for (int s = 0; s < n; s++) {
                    const double f = (s + 0.5) / n;
                    const double lat = a.lat + (b.lat - a.lat) * f, lon = a.lon + (b.lon - a.lon) * f;
                    // The count carries over from piece to piece within a chain, and one dry
                    // sample resets it.
                    wet_m = wet_cell(t, lat, lon) ? wet_m + len / n : 0;
                    if (wet_m > 1000) {
                        ADD_FAILURE() << "group " << g << " over water for more than 1 km at " << lat << " " << lon;
                        wet_m = -1e9;   // one report a run
                        runs++;
                    }
                }
            }
        }
    EXPECT_EQ(runs, 0);
}

namespace {

// The Earth tiles as one grid of nodes, 32-36 N, 120-115 W.
struct earth_grid_struct {
    // 751 by 801 nodes, edges shared by tiles held once. These two must stay declared above the
    // vectors, whose sizes are computed from them during construction.
    int ni = 5 * file_imax[0] + 1, nj = 4 * file_jmax[0] + 1;
    std::vector<float> ele;
    std::vector<int> lu;
    earth_grid_struct() : ele((size_t)ni * nj), lu((size_t)ni * nj)
    {
        for (const env_tile_struct& t : earth_tiles())
            for (int j = 0; j <= file_jmax[0]; j++)
                for (int i = 0; i <= file_imax[0]; i++) {
                    // Node (20, 10) of tile (33, -119) goes to row 210, column 170, entry 210 *
                    // 751 + 170 = 157880. On a shared edge the later tile, to the east or north,
                    // overwrites the earlier.
                    const size_t k = (size_t)((t.lat - 32) * file_jmax[0] + j) * ni + (t.lon + 120) * file_imax[0] + i;
                    ele[k] = node(t, i, j).ele;
                    lu[k] = node(t, i, j).landuse;
                }
    }
    size_t at(double lat, double lon) const
    {
        // No bounds check: the position must lie within 32 to 36 N and 120 to 115 W.
        return (size_t)std::lround((lat - 32) * file_jmax[0]) * ni + (size_t)std::lround((lon + 120) * file_imax[0]);
    }
    double lat(size_t k) const { return 32 + (double)(k / ni) / file_jmax[0]; }
    double lon(size_t k) const { return -120 + (double)(k % ni) / file_imax[0]; }
};

double km_between(double lat1, double lon1, double lat2, double lon2)
{
    return std::hypot((lat1 - lat2) * 111.12, (lon1 - lon2) * 111.12 * cos(lat1 * M_PI / 180));
}

}  // namespace

// The Salton Sea's surface ran from 0 to 112 m and no basin lay below sea level.
TEST(ShippedTiles, EveryLakeLiesLevelAndTheSaltonBasinBelowSeaLevel)
{
    const earth_grid_struct g;
    // Lake number of each node, -1 for land, sea and lake nodes not yet reached. Each lake is
    // flood-filled from its first node with an explicit stack, as recursion could go very deep on
    // a grid of 600,000 nodes.
    std::vector<int> id(g.ele.size(), -1);
    int lakes = 0;
    for (size_t k0 = 0; k0 < g.ele.size(); k0++) {
        if (g.lu[k0] != 15 || id[k0] >= 0) continue;
        std::vector<size_t> todo{k0};
        id[k0] = lakes;
        float lo = g.ele[k0], hi = g.ele[k0];
        while (!todo.empty()) {
            const size_t k = todo.back();
            todo.pop_back();
            lo = std::min(lo, g.ele[k]), hi = std::max(hi, g.ele[k]);
            const int i = (int)(k % g.ni), j = (int)(k / g.ni);
            for (const auto& [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                if (i + di < 0 || i + di >= g.ni || j + dj < 0 || j + dj >= g.nj) continue;
                const size_t n = (size_t)(j + dj) * g.ni + i + di;
                // Numbered when pushed, not when popped, so no node enters the stack twice. Only
                // the four direct neighbours join, so waters touching at a corner count as
                // separate lakes.
                if (g.lu[n] == 15 && id[n] < 0) id[n] = lakes, todo.push_back(n);
            }
        }
        EXPECT_LT(hi - lo, 0.05f) << "the lake at " << g.lat(k0) << " " << g.lon(k0) << " runs from " << lo << " to " << hi;
        lakes++;
    }
    EXPECT_GE(lakes, 1);

    // The Salton Sea at its own level (about -72 m), its shore above it, and the floor of
    // its basin below sea level for tens of kilometres round it.
    const size_t salton = g.at(33.32, -115.82);
    // Must hold before the shore search: on land id[salton] would be -1 and ordinary land would
    // match as lake.
    ASSERT_EQ(g.lu[salton], 15);
    EXPECT_NEAR(g.ele[salton], -72, 3);
    int below = 0, shore = 0;
    for (size_t k = 0; k < g.ele.size(); k++) {
        if (g.lu[k] == 14 || g.lu[k] == 15) continue;
        const double d = km_between(g.lat(k), g.lon(k), 33.32, -115.82);
        if (d < 60 && g.ele[k] < -20) below++;
        const int i = (int)(k % g.ni), j = (int)(k / g.ni);
        for (const auto& [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            if (i + di >= 0 && i + di < g.ni && j + dj >= 0 && j + dj < g.nj &&
                id[(size_t)(j + dj) * g.ni + i + di] == id[salton]) {
                EXPECT_GT(g.ele[k], g.ele[salton]) << "shore at " << g.lat(k) << " " << g.lon(k);
                shore++;
                // A shore node touching the lake on several sides is counted once.
                break;
            }
    }
    EXPECT_GT(shore, 100);
    EXPECT_GT(below, 2000) << "land nodes below -20 m in the basin";
}

// The ranges' crests stood about a third below the real summits.
TEST(ShippedTiles, SummitsStandNearTheirRealHeights)
{
    const earth_grid_struct g;
    const struct { const char* name; double lat, lon, m; } peaks[] = {
        {"Mount San Antonio", 34.289, -117.646, 3068}, {"San Gorgonio Mountain", 34.099, -116.825, 3506},
        {"San Jacinto Peak", 33.815, -116.679, 3302},  {"Toro Peak", 33.524, -116.425, 2658},
        {"Santiago Peak", 33.711, -117.534, 1734},     {"Cuyamaca Peak", 32.947, -116.606, 1986},
        {"Mount Pinos", 34.813, -119.145, 2692},
    };
    for (const auto& p : peaks) {
        float top = -1e9f;
        // The steps are one grid row and one column, so the highest node near the summit is found
        // even when the peak falls between nodes.
        for (double dlat = -0.02; dlat <= 0.02; dlat += 0.005)
            for (double dlon = -0.02; dlon <= 0.02; dlon += 1.0 / 150) top = std::max(top, g.ele[g.at(p.lat + dlat, p.lon + dlon)]);
        // Six per cent allows for the grid's spacing: 3068 m accepts about 2884 to 3252.
        EXPECT_NEAR(top, p.m, 0.06 * p.m) << p.name;
    }
}
