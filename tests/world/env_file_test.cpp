// The scenery tile codec: names, codes, sections, byte orders, versions and the writer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/file_io.h"
#include "shell/world_helpers.h"
#include "tests/world/env_fixture.h"
#include "world/env_file.h"

// Folder numbers are the tile's corner rounded down to tens, not toward zero, so -1 falls in -10
// and 151 in +150. Fixed signs and zero padding keep the path at 19 characters: 7 for the folder,
// 1 for the backslash, 7 for the tile and 4 for the extension.
TEST(EnvFile, TileNamesNameTheirTenDegreeFolder)
{
    const struct { int lat, lon; const char* name; } cases[] = {
        {33, -119, "+30-120\\+33-119.env"}, {0, 0, "+00+000\\+00+000.env"}, {-1, -1, "-10-010\\-01-001.env"},
        {-33, 151, "-40+150\\-33+151.env"}, {10, 180, "+10+180\\+10+180.env"},
    };
    for (const auto& c : cases) {
        std::string s;
        return_latlon_str_ENV(c.lat, c.lon, &s);
        EXPECT_EQ(s, c.name) << c.lat << " " << c.lon;
        EXPECT_EQ(s.size(), 19u);
    }
}

// A position code is a * 10000 + b, where a and b count 9999ths of a degree north and east of the
// tile's corner. Dividing by 9999 instead of 10000 lets the largest code land exactly on the far
// edges.
TEST(EnvFile, PositionCodesSpanTheTileAndTheWriterClamps)
{
    float lat, lon;
    code_to_lat_lon(0, &lat, &lon, 33, -119);
    EXPECT_EQ(lat, 33.0f);
    EXPECT_EQ(lon, -119.0f);
    code_to_lat_lon(99999999, &lat, &lon, 33, -119);
    EXPECT_EQ(lat, 34.0f);
    EXPECT_EQ(lon, -118.0f);
    code_to_lat_lon(50004999, &lat, &lon, 33, -119);   // 5000 / 9999 north, 4999 / 9999 east
    EXPECT_FLOAT_EQ(lat, 33.0f + 5000.0f / 9999);
    EXPECT_FLOAT_EQ(lon, -119.0f + 4999.0f / 9999);

    // Half a degree is 4999.5 steps and is expected as 5000. One step north on the east edge gives
    // 1 * 10000 + 9999 = 19999. Each axis is clamped by itself, so 33.5, -120 keeps its latitude.
    const struct { float lat, lon; int32_t code; } enc[] = {
        {33.0f, -119.0f, 0}, {34.0f, -118.0f, 99999999}, {32.5f, -119.5f, 0}, {35.0f, -117.0f, 99999999},
        {33.5f, -120.0f, 50000000}, {33.0f + 1.0f / 9999, -118.0f, 19999},
    };
    for (const auto& c : enc) EXPECT_EQ(lat_lon_to_code(c.lat, c.lon, 33, -119), c.code) << c.lat << " " << c.lon;
}

// The hundred-thousands digit is the orientation and the land use lies below it. The digits above
// hold i_in, j_in and tex_polys for a textured land use such as 1003, otherwise a body id. In
// 122401003 they are 1, 2 and 2, so the cell is 1 / (2 + 1) wide and starts at 1/3, 2/3. Body 5
// shapes its corners the same way, giving a width of 1/6.
TEST(EnvFile, TerrainCodesGiveLandUseTilingAndCorners)
{
    const struct {
        int32_t code;
        int landuse, polys, i_in, j_in, body;
        float st[4][2];
    } cases[] = {
        {122401003, 1003, 2, 1, 2, 0, {{1 / 3.f, 2 / 3.f}, {1 / 3.f, 1}, {2 / 3.f, 1}, {2 / 3.f, 2 / 3.f}}},
        {5400012, 12, 0, 0, 0, 5, {{0, 0}, {0, 1 / 6.f}, {1 / 6.f, 1 / 6.f}, {1 / 6.f, 0}}},
        {400015, 15, 0, 0, 0, 0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        {123000007, 7, 0, 0, 0, 123, {{9, 9}, {9, 9}, {9, 9}, {9, 9}}},   // no orientation: corners kept
    };
    for (const auto& c : cases) {
        uint16_t lu;
        float st[4][2];
        // The marker 9 is no corner value a code can give, so the row with orientation digit 0
        // proves that the corners were left alone.
        for (auto& p : st) p[0] = p[1] = 9;
        int polys, i_in, j_in;
        int8_t body;
        code_to_state(&lu, st, &polys, &i_in, &j_in, &body, c.code);
        EXPECT_EQ(lu, c.landuse) << c.code;
        EXPECT_EQ(polys, c.polys) << c.code;
        EXPECT_EQ(i_in, c.i_in) << c.code;
        EXPECT_EQ(j_in, c.j_in) << c.code;
        EXPECT_EQ(body, c.body) << c.code;
        for (int k = 0; k < 4; k++) {
            EXPECT_FLOAT_EQ(st[k][0], c.st[k][0]) << c.code << " corner " << k;
            EXPECT_FLOAT_EQ(st[k][1], c.st[k][1]) << c.code << " corner " << k;
        }
    }
}

TEST(EnvFile, EveryOrientationRoundTripsThroughTheWriter)
{
    // the writer finds the orientation from the corners the reader made
    for (int orient = 1; orient <= 4; orient++) {
        // The digits are 213, the orientation, then 01004: i_in 2, j_in 1 and tex_polys 3. The
        // orientation itself is passed on only through the order of the corners in st, so reader
        // and writer must agree on that order.
        const int32_t code = 2 * 100000000 + 1 * 10000000 + 3 * 1000000 + orient * 100000 + 1004;
        env_node_struct n{};
        int polys, i_in, j_in;
        code_to_state(&n.landuse, n.st, &polys, &i_in, &j_in, &n.body_id, code);
        n.tex_polys = (int8_t)polys, n.i_in = (int8_t)i_in, n.j_in = (int8_t)j_in;
        EXPECT_EQ(state_to_code(n), code) << orient;
    }
    env_node_struct n{};
    ENV_untextured(&n);
    n.landuse = 15;
    EXPECT_EQ(state_to_code(n), 400015);
    // Changing only the body id leaves the full-size corners in place, and the writer must still
    // recognise orientation 4 from them.
    n.body_id = 7;
    EXPECT_EQ(state_to_code(n), 7400015);
}

// The tile is returned even when the bytes are refused, and is then flat water. Callers that need
// to tell the two apart pass ok, which receives 1 for a readable tile and 0 for a refused one.
static env_tile_struct decode(const std::vector<unsigned char>& b, int planet, int lat, int lon, int* ok = nullptr)
{
    env_tile_struct t;
    const int r = ENV_decode_tile(b.data(), (int)b.size(), &t, planet, lat, lon);
    if (ok) *ok = r;
    return t;
}

// Floats are compared exactly, so both tiles must already hold values that survive coding. An
// ASSERT here leaves only this helper, not the calling test. The size checks come first because
// the loops index b by the length of a.
static void expect_same_tile(const env_tile_struct& a, const env_tile_struct& b)
{
    ASSERT_EQ(a.nodes.size(), b.nodes.size());
    for (size_t k = 0; k < a.nodes.size(); k++) {
        const env_node_struct &x = a.nodes[k], &y = b.nodes[k];
        ASSERT_EQ(x.lat, y.lat) << k;
        ASSERT_EQ(x.lon, y.lon) << k;
        ASSERT_EQ(x.ele, y.ele) << k;
        ASSERT_EQ(x.landuse, y.landuse) << k;
        ASSERT_EQ(x.body_id, y.body_id) << k;
        ASSERT_EQ(x.tex_polys, y.tex_polys) << k;
        ASSERT_EQ(x.i_in, y.i_in) << k;
        ASSERT_EQ(x.j_in, y.j_in) << k;
        ASSERT_EQ(memcmp(x.st, y.st, sizeof x.st), 0) << k;
    }
    ASSERT_EQ(a.obs.size(), b.obs.size());
    for (size_t k = 0; k < a.obs.size(); k++) {
        EXPECT_EQ(a.obs[k].type, b.obs[k].type);
        EXPECT_EQ(a.obs[k].lat, b.obs[k].lat);
        EXPECT_EQ(a.obs[k].lon, b.obs[k].lon);
        EXPECT_EQ(a.obs[k].val, b.obs[k].val);
        EXPECT_STREQ(a.obs[k].name, b.obs[k].name);
    }
    for (int g = 0; g < ENV_GROUPS; g++) {
        ASSERT_EQ(a.lin[g].size(), b.lin[g].size()) << g;
        for (size_t k = 0; k < a.lin[g].size(); k++) {
            EXPECT_EQ(a.lin[g][k].lat, b.lin[g][k].lat) << g << " " << k;
            EXPECT_EQ(a.lin[g][k].lon, b.lin[g][k].lon) << g << " " << k;
            EXPECT_EQ(a.lin[g][k].chain_end, b.lin[g][k].chain_end) << g << " " << k;
        }
    }
    EXPECT_EQ(a.tex, b.tex);
}

TEST(EnvFile, AWrittenTileReadsBackAsBuilt)
{
    for (int planet : {0, 1}) {
        env_tile_struct built = ENVT_sample_tile(planet, 33, -119);
        std::vector<unsigned char> bytes;
        // The result counts what the writer had to drop or move; 0 shows that the sample tile is
        // storable as it stands.
        EXPECT_EQ(ENV_encode_tile(&built, &bytes), 0);
        EXPECT_EQ(bytes[0], 'i');
        int ok = 0;
        const env_tile_struct back = decode(bytes, planet, 33, -119, &ok);
        ASSERT_EQ(ok, 1);
        // Land use 1000 + k refers to texture k, and the sample uses only 1001. The writer blanks
        // the unused entry 0 but keeps its slot, since removing it would renumber texture 1.
        built.tex[0] = "Untitled";   // no node uses texture 0
        expect_same_tile(built, back);
    }
}

TEST(EnvFile, BigEndianTileReadsLikeItsLittleEndianTwin)
{
    envt_bytes b[2];
    for (int k = 0; k < 2; k++) {
        envt_bytes& x = b[k];
        // The flag must be set before the header is written, because it picks both the leading
        // letter and the order of each 4-byte field. The two elevation bytes go high byte first in
        // both forms.
        x.big = k == 1;
        x.header(650);
        x.nodes(1, 1234, 122401003);
        x.i32(2), x.f32(33.5f), x.f32(-118.5f), x.f32(299);
        x.i32(8), x.f32(33.25f), x.f32(-118.75f), x.f32(90), x.name("towers:mast");
        x.i32(99);
        for (int g = 0; g < ENV_GROUPS; g++) {
            if (g == ENV_GROUP_TAXI) {
                x.f32(33.5f), x.f32(-118.5f), x.chr('c'), x.f32(33.6f), x.f32(-118.4f), x.chr('e');
                // The taxi group stores plain floats with a letter per point, so its end record is
                // 99, 99 and 'g' instead of the integer 99.
                x.f32(99), x.f32(99), x.chr('g');
            } else {
                // A negative code marks the last point of a chain; its size is the position, here
                // 2000 steps north and 2000 east.
                x.i32(10001000), x.i32(-20002000), x.i32(99);
            }
        }
        x.name("Untitled"), x.name("rock");
    }
    const env_tile_struct li = decode(b[0].b, 1, 33, -119), be = decode(b[1].b, 1, 33, -119);
    expect_same_tile(li, be);
    EXPECT_EQ(li.nodes[5].ele, 1234.0f);
    EXPECT_EQ(li.nodes[5].landuse, 1003);
    ASSERT_EQ(li.obs.size(), 2u);
    EXPECT_STREQ(li.obs[1].name, "towers:mast");
    EXPECT_EQ(li.lin[3].size(), 2u);
    EXPECT_EQ(li.lin[3][1].chain_end, 1);
    EXPECT_EQ(li.tex, (std::vector<std::string>{"Untitled", "rock"}));
}

TEST(EnvFile, VersionSixtyOneHasNoTaxiwayOrRiverGroups)
{
    envt_bytes x;
    x.header(61);
    x.nodes(1, 0, 400015);
    x.i32(99);
    // Each of the four groups is a single point that also ends its chain. A reader expecting six
    // groups would take the bytes of the texture name for points.
    for (int g = 0; g < 4; g++) x.i32(-10001000), x.i32(99);
    x.name("lava");
    const env_tile_struct t = decode(x.b, 1, 0, 0);
    for (int g = 0; g < 4; g++) EXPECT_EQ(t.lin[g].size(), 1u) << g;
    EXPECT_TRUE(t.lin[4].empty());
    EXPECT_TRUE(t.lin[5].empty());
    EXPECT_EQ(t.tex, (std::vector<std::string>{"lava"}));   // right after the power lines
}

TEST(EnvFile, SkippedObjectTypesKeepTheirPayload)
{
    envt_bytes x;
    x.header(650);
    x.nodes(1, 0, 400015);
    // Types 1 and 4 still count as objects. The third record reads correctly only if the payloads
    // before it were consumed in full, which is why its type and value are checked.
    x.i32(1), x.f32(0.5f), x.f32(0.5f), x.f32(1);
    x.i32(4), x.f32(0.5f), x.f32(0.5f), x.f32(99);   // a payload holding 99 must not end the section
    x.i32(5), x.f32(0.25f), x.f32(0.75f), x.f32(400);
    x.i32(99);
    const env_tile_struct t = decode(x.b, 1, 0, 0);
    ASSERT_EQ(t.obs.size(), 3u);
    EXPECT_EQ(t.obs[2].type, 5);
    EXPECT_EQ(t.obs[2].val, 400.0f);
}

TEST(EnvFile, BadHeadersAndShortNodeSectionsAreMissingTiles)
{
    envt_bytes good;
    good.header(650);
    // Elevation 50 and land use 1 differ from the fallback's 0 and 15, so the checks below cannot
    // pass on nodes that were decoded before the refusal.
    good.nodes(1, 50, 400001);
    good.i32(99);
    std::vector<std::vector<unsigned char>> bad;
    bad.push_back(good.b), bad.back()[0] = 'x';
    bad.push_back(good.b), bad.back()[1] = 62;   // version 62
    bad.push_back(std::vector<unsigned char>(good.b.begin(), good.b.begin() + 3));
    // Twenty bytes are the 4-byte end record, the last 10-byte node and 6 bytes of the node before
    // it.
    bad.push_back(std::vector<unsigned char>(good.b.begin(), good.b.end() - 20));   // nodes cut short
    for (const auto& b : bad) {
        int ok = 1;
        const env_tile_struct t = decode(b, 1, 0, 0, &ok);
        EXPECT_EQ(ok, 0);
        EXPECT_EQ(t.nodes[0].ele, 0.0f);   // flat sea-level water
        EXPECT_EQ(t.nodes[0].landuse, 15);
    }
    // The intact bytes stop after the object section and are still accepted: groups and textures
    // may be absent, the nodes may not.
    int ok = 0;
    decode(good.b, 1, 0, 0, &ok);
    EXPECT_EQ(ok, 1);
}

TEST(EnvFile, ACutRecordEndsItsSectionAndEveryLaterOne)
{
    envt_bytes x;
    x.header(650);
    x.nodes(1, 0, 400015);
    x.i32(2), x.f32(0.5f), x.f32(0.5f), x.f32(100);
    x.i32(3), x.f32(0.5f);   // cut inside the payload: no end record, no groups
    const env_tile_struct t = decode(x.b, 1, 0, 0);
    EXPECT_EQ(t.obs.size(), 1u);
    for (int g = 0; g < ENV_GROUPS; g++) EXPECT_TRUE(t.lin[g].empty());
    EXPECT_TRUE(t.tex.empty());
}

TEST(EnvFile, UnterminatedNamesAreRefused)
{
    envt_bytes x;
    x.header(650);
    x.nodes(1, 0, 400015);
    x.i32(8), x.f32(0.5f), x.f32(0.5f), x.f32(0);
    x.b.insert(x.b.end(), ENV_NAME_LEN, 'A');
    x.i32(99);
    for (int g = 0; g < ENV_GROUPS; g++) g == ENV_GROUP_TAXI ? (x.f32(99), x.f32(99), x.chr('g')) : x.i32(99);
    x.b.insert(x.b.end(), ENV_NAME_LEN, 'B');
    // The scan is sequential, so the header and all 65 * 65 nodes have to be read, in that order,
    // before the first object can be reached.
    env_scan_struct s{x.b.data(), 0, (int)x.b.size(), 0};
    ASSERT_EQ(ENV_check_header(&s), 1);
    env_node_struct n{};
    for (int k = 0; k < 65 * 65; k++) ENV_read_node(&s, 0, 0, &n);
    env_obj_struct o;
    ASSERT_EQ(ENV_next_object(&s, &o), 1);
    EXPECT_EQ(o.name_ok, 0);
    EXPECT_STREQ(o.name, "");
    // The refused name must still be stepped over in full; only then does the next read find the
    // end record and return 0.
    EXPECT_EQ(ENV_next_object(&s, &o), 0);

    // A colon separates folders. A part that is exactly ".." is refused wherever it stands, while
    // dots inside a longer part are fine; empty names and names starting at a root are refused.
    const struct { const char* name; int ok; } names[] = {
        {"hangars:big", 1}, {"..:secret", 0}, {"a:..:b", 0}, {"a..b", 1}, {":abs", 0}, {"", 0}, {"/etc", 0},
    };
    for (const auto& c : names) EXPECT_EQ(ENV_plain_rel_name(c.name), c.ok) << c.name;
}

TEST(EnvFile, WriterOnlyWritesWhatReadersAccept)
{
    env_tile_struct t;
    ENV_flat_tile(&t, 1, 10, 20);
    env_obj_struct o{};
    o.type = 7, o.lat = 10.5f, o.lon = 20.5f;
    t.obs.push_back(o);
    o.type = 2, o.lat = 11.05f;   // outside: kept, on the north edge
    t.obs.push_back(o);
    o.type = 2, o.lat = 11.0f, o.lon = 21.0f;   // the north-east corner is inside
    t.obs.push_back(o);
    // a point on code 99, a chain end on code 0, and a point outside
    t.lin[0] = {{10.0f, 20.0f + 99.0f / 9999, 0}, {10.0f, 20.0f, 1}, {12.0f, 19.0f, 1}};
    t.lin[4] = {{9.0f, 20.5f, 1}};
    t.tex = {"Untitled", "", "also unused", "used"};
    t.nodes[7].landuse = 1003;
    std::vector<unsigned char> bytes;
    // The six changes are the dropped type 7, the object moved to the north edge, the point moved
    // off code 99, the chain end moved off code 0, and the two points clamped from outside. Code
    // 99 would end the group, and 0 has no negative form to mark a chain end.
    EXPECT_EQ(ENV_encode_tile(&t, &bytes), 6);
    const env_tile_struct back = decode(bytes, 1, 10, 20);
    ASSERT_EQ(back.obs.size(), 2u);
    EXPECT_EQ(back.obs[0].lat, 11.0f);
    EXPECT_EQ(back.obs[0].lon, 20.5f);
    EXPECT_EQ(back.obs[1].lat, 11.0f);
    EXPECT_EQ(back.obs[1].lon, 21.0f);
    ASSERT_EQ(back.lin[0].size(), 3u);
    EXPECT_EQ(lat_lon_to_code(back.lin[0][0].lat, back.lin[0][0].lon, 10, 20), 100);
    EXPECT_EQ(back.lin[0][1].chain_end, 1);
    EXPECT_EQ(lat_lon_to_code(back.lin[0][1].lat, back.lin[0][1].lon, 10, 20), 1);
    EXPECT_EQ(back.lin[0][2].lat, 11.0f);   // clamped to the north-west corner
    EXPECT_EQ(back.lin[0][2].lon, 20.0f);
    ASSERT_EQ(back.lin[4].size(), 1u);
    EXPECT_EQ(back.lin[4][0].lat, 10.0f);
    // only entry 3 used: three "Untitled" entries, then it, then nothing
    EXPECT_EQ(back.tex, (std::vector<std::string>{"Untitled", "Untitled", "Untitled", "used"}));
    const size_t tail = 4 * ENV_NAME_LEN;
    EXPECT_EQ(std::string((const char*)&bytes[bytes.size() - tail], 8), "Untitled");
}

// Elevations are stored as metres plus 10000 in two bytes, and the fraction is cut after the
// offset is added. So 123.9 becomes 10123 and reads as 123, while -123.9 becomes 9876.1, then
// 9876, and reads as -124. 60000 would need 70000, more than two bytes hold, hence the cap.
TEST(EnvFile, ElevationsAreStoredTruncatedAndClamped)
{
    const struct { float ele, back; } cases[] = {
        {0, 0}, {123.9f, 123}, {-123.9f, -124}, {-20000, -10000}, {60000, 55025}, {-10000, -10000},
    };
    for (const auto& c : cases) {
        env_tile_struct t;
        ENV_flat_tile(&t, 1, 0, 0);
        t.nodes[0].ele = c.ele;
        std::vector<unsigned char> bytes;
        ENV_encode_tile(&t, &bytes);
        EXPECT_EQ(decode(bytes, 1, 0, 0).nodes[0].ele, c.back) << c.ele;
    }
}
