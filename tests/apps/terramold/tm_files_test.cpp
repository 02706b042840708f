// The world editor's tile file: where it is found and where it is saved, what a read
// builds and a save writes (byte for byte against the codec), the node-order repair,
// hostile files, and the save questions around a change of tile, a quit and a planet.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/terramold/tm_files.h"
#include "apps/terramold/tm_frame.h"
#include "apps/terramold/tm_grid.h"
#include "apps/terramold/tm_view.h"
#include "graphics2d/font.h"
#include "render/world_init.h"
#include "screens/map_plot.h"
#include "screens/map_symbols.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/constants.h"
#include "shell/nuke_alert.h"
#include "shell/world_helpers.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/unseen.h"
#include "tests/world/env_fixture.h"
#include "world/env_file.h"
#include "world/nav_files.h"
#include "world/world_lists.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> alerts;
void note_alert(const char* const lines[4], int, const char*, int)
{
    std::string all;
    for (int k = 0; k < 4; k++) all += std::string(k ? "|" : "") + (lines[k] ? lines[k] : "");
    alerts.push_back(all);
}

bool alerted(const std::string& start)
{
    return std::any_of(alerts.begin(), alerts.end(), [&](const std::string& a) { return a.rfind(start, 0) == 0; });
}

// "+30-120/+34-118.env": the tile's path below a nav-data folder.
std::string tile_rel(int lat, int lon)
{
    std::string s;
    return_latlon_str_ENV(lat, lon, &s);
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

std::string bytes_of(env_tile_struct t)
{
    std::vector<unsigned char> b;
    ENV_encode_tile(&t, &b);
    return std::string(b.begin(), b.end());
}

// The save question's answers, one per question in order: the button of each is
// clicked once it shows; whether it offered a cancel button is noted.
std::vector<int> script;
size_t answered;
std::vector<bool> cancel_offered;
bool up_pending;

void answer_frame()
{
    if (up_pending) {
        TIN_up(mnw.mx + mnw.win_x, mnw.my + mnw.win_y);
        up_pending = false;
        BTN_rec_start();
        return;
    }
    btn_rec_struct r, c;
    const int want = answered < script.size() ? script[answered] : 609;   // an unplanned question: cancel
    if (BTN_rec_find(mnw.text[want], &r) || BTN_rec_find(mnw.text[608], &r)) {
        cancel_offered.push_back(BTN_rec_find(mnw.text[609], &c));
        TIN_down(TIN_cx(r), TIN_cy(r));
        up_pending = true;
        answered++;
    }
    BTN_rec_start();
}

class TmFiles : public Drawn {
protected:
    void SetUp() override
    {
        Drawn::SetUp();
        alerts.clear();
        ALERT_set_hook(note_alert);
        TM_forget_tile();
        for (auto& t : set.texpath) snprintf(t, sizeof t, "Untitled");
        on(0, 33, -119);
    }
    void TearDown() override
    {
        NUKE_set_frame_hook(nullptr);
        BTN_rec_stop();
        TM_set_loaders(nullptr, nullptr);
        ALERT_set_hook(nullptr);
        Drawn::TearDown();
    }
    static void on(int planet, int lat, int lon)
    {
        env.planet = planet;
        CON_set_planet(planet);
        env.lat_sou = (float)lat;
        env.lon_wes = (float)lon;
    }
    std::string nav_dir() const { return env.planet == 1 ? "Mars nav data/" : "Earth nav data/"; }
    void place(const std::string& pkg, const std::string& bytes) const
    {
        folder.write("app/Custom Scenery/" + pkg + "/" + nav_dir() + tile_rel((int)env.lat_sou, (int)env.lon_wes),
                     bytes);
    }
    std::string saved(const std::string& pkg) const
    {
        return folder.read("app/Custom Scenery/" + pkg + "/" + nav_dir() + tile_rel((int)env.lat_sou, (int)env.lon_wes));
    }
    static void ask(std::vector<int> answers)
    {
        script = std::move(answers);
        answered = 0;
        cancel_offered.clear();
        up_pending = false;
        BTN_rec_start();
        NUKE_set_frame_hook(answer_frame);
    }
};

int no_objects(float, float, float, float, char*, int, int) { return 0; }

}  // namespace

TEST_F(TmFiles, ATileFromNowhereIsFlatSeaAtZeroAndUnchanged)
{
    on(0, 10, 10);
    set.env_dirty = 1;
    mnw.map_zoom = 7;
    EXPECT_EQ(IO_env(0), 0);
    for (int i = 0; i <= 150; i += 15)
        for (int j = 0; j <= 200; j += 20) {
            EXPECT_EQ(planexyz[i][j][1], 0.0f);
            EXPECT_EQ(landuse[i][j], 15);
            EXPECT_EQ(ter_body_id[i][j], 0);
            EXPECT_FLOAT_EQ(planelat[i][j], 10.0f + j / 200.0f);
            EXPECT_FLOAT_EQ(planelon[i][j], 10.0f + i / 150.0f);
        }
    EXPECT_EQ(set.env_dirty, 0);
    EXPECT_STREQ(env.custom_scene_path, "");
    EXPECT_EQ(mnw.map_zoom, 1.0f);
    EXPECT_EQ(mnw.map_os_x, 10.0f);
    EXPECT_EQ(set.map_tex_app, -49);
    EXPECT_TRUE(alerts.empty()) << alerts[0];
    EXPECT_EQ(IO_env(2), 0) << "no such mode";
}

TEST_F(TmFiles, TheFirstPackageByNameHoldsTheTileAndGetsItBack)
{
    on(0, 20, 20);
    env_tile_struct t;
    ENV_flat_tile(&t, 0, 20, 20);
    t.nodes[0].ele = 111;
    place("B later", bytes_of(t));
    t.nodes[0].ele = 222;
    place("A first", bytes_of(t));
    const std::string later = saved("B later");
    ASSERT_EQ(IO_env(0), 1);
    EXPECT_EQ(planexyz[0][0][1], 222.0f);
    EXPECT_TRUE(std::string(env.custom_scene_path).find("A first") != std::string::npos) << env.custom_scene_path;
    planexyz[0][0][1] = 333;
    ASSERT_EQ(IO_env(1), 1);
    t.nodes[0].ele = 333;
    EXPECT_TRUE(saved("A first") == bytes_of(t));
    EXPECT_TRUE(saved("B later") == later);
    EXPECT_FALSE(folder.exists("app/Custom Scenery/New Custom Scenery"));
}

// Every shipped tile read and saved again comes out as the codec itself encodes it;
// the first save of a tile of the default folder makes its package's folders.
TEST_F(TmFiles, EveryShippedTileSavesBackAsTheCodecWritesIt)
{
    int tiles = 0;
    for (int planet : {0, 1}) {
        const fs::path base = fs::path(folder.app) / "Resources" / (planet ? "Mars nav data" : "Earth nav data");
        for (const auto& e : fs::recursive_directory_iterator(base)) {
            if (e.path().extension() != ".env") continue;
            const std::string name = e.path().stem().string();   // "+34-118"
            const int lat = std::stoi(name.substr(0, 3)), lon = std::stoi(name.substr(3));
            SCOPED_TRACE(e.path().string());
            on(planet, lat, lon);
            env.custom_scene_path[0] = 0;
            ASSERT_EQ(IO_env(0), 1);
            EXPECT_STREQ(env.custom_scene_path, "") << "from the default folder";
            ASSERT_EQ(IO_env(1), 1);
            const std::string shipped = folder.read(fs::relative(e.path(), folder.root).string());
            env_tile_struct t;
            ASSERT_EQ(ENV_decode_tile((const unsigned char*)shipped.data(), (int)shipped.size(), &t, planet, lat, lon), 1);
            EXPECT_TRUE(saved("New Custom Scenery") == bytes_of(t));
            if (planet == 0 && lat == 34 && lon == -118) {
                EXPECT_TRUE(folder.exists("app/Custom Scenery/New Custom Scenery/Earth nav data/+30-120/+34-118.env"));
            }
            // a second save of the same tile changes nothing
            const std::string first = saved("New Custom Scenery");
            ASSERT_EQ(IO_env(1), 1);
            EXPECT_TRUE(saved("New Custom Scenery") == first);
            tiles++;
        }
    }
    EXPECT_EQ(tiles, 50);
    EXPECT_TRUE(alerts.empty()) << alerts[0];
}

TEST_F(TmFiles, ElevationsAndPositionsAreStoredAsTheFileHoldsThem)
{
    on(0, 40, -100);
    IO_env(0);
    struct Case { int i; float ele_m; int hi, lo; float back_m; };
    const Case cases[] = {
        {1, -10000, 0, 0, -10000}, {2, -12000, 0, 0, -10000}, {3, 55025, 254, 1, 55025},
        {4, 60000, 254, 1, 55025}, {5, 123.9f, 39, 139, 123},
    };
    for (const Case& c : cases) planexyz[c.i][100][1] = c.ele_m;
    ASSERT_EQ(IO_env(1), 1);
    const std::string f = saved("New Custom Scenery");
    for (const Case& c : cases) {
        const size_t at = 5 + ((size_t)100 * 151 + c.i) * 10;
        EXPECT_EQ((unsigned char)f[at + 4], c.hi) << c.ele_m;
        EXPECT_EQ((unsigned char)f[at + 5], c.lo) << c.ele_m;
        int32_t code;
        memcpy(&code, f.data() + at, 4);
        EXPECT_EQ(code / 10000, 5000) << "row step of lat_sou + 0.5: 4999.5 rounded away from zero";
    }
    ASSERT_EQ(IO_env(0), 1);
    for (const Case& c : cases) EXPECT_EQ(planexyz[c.i][100][1], c.back_m) << c.ele_m;
    EXPECT_FLOAT_EQ(planelat[3][100], 40.0f + 5000.0f / 9999);
}

TEST_F(TmFiles, AnOldTileReadsItsFourGroupsAndSavesAllSix)
{
    on(0, 41, -100);
    envt_bytes b;
    b.header(61);
    b.nodes(0, 10, 400003);
    b.i32(99);   // no objects
    for (int g = 0; g < 4; g++) {
        b.i32(10000 * (100 + g) + 200);
        b.i32(-(10000 * (110 + g) + 250));
        b.i32(99);
    }
    place("Old", std::string(b.b.begin(), b.b.end()));
    ASSERT_EQ(IO_env(0), 1);
    EXPECT_EQ(buc[0][0].vec_roads.size(), 2u);
    EXPECT_EQ(buc[0][0].vec_power.size(), 2u);
    EXPECT_EQ(buc[0][0].vec_power[1].data[8], -999.0f);
    EXPECT_TRUE(buc[0][0].vec_taxis.empty());
    EXPECT_TRUE(buc[0][0].vec_river.empty());
    EXPECT_EQ(landuse[7][7], 3);
    ASSERT_EQ(IO_env(1), 1);
    const std::string f = saved("Old");
    int32_t version;
    memcpy(&version, f.data() + 1, 4);
    EXPECT_EQ(version, 650);
    env_tile_struct t;
    ASSERT_EQ(ENV_decode_tile((const unsigned char*)f.data(), (int)f.size(), &t, 0, 41, -100), 1);
    EXPECT_EQ(t.lin[3].size(), 2u);
    EXPECT_TRUE(t.lin[4].empty() && t.lin[5].empty());
    EXPECT_TRUE(f.compare(f.size() - 4, 4, std::string("\x63\0\0\0", 4)) == 0) << "the river group's end mark";
}

TEST_F(TmFiles, TextureNamesAreWrittenUpToTheLastOneInUse)
{
    on(0, 42, -100);
    IO_env(0);
    snprintf(set.texpath[0], sizeof set.texpath[0], "ground:dirt");
    snprintf(set.texpath[3], sizeof set.texpath[3], "ground:unused");
    snprintf(set.texpath[5], sizeof set.texpath[5], "fields:green");
    landuse[1][1] = 1000;
    landuse[2][2] = 1005;
    ASSERT_EQ(IO_env(1), 1);
    EXPECT_STREQ(set.texpath[3], "Untitled") << "a name no node uses is freed";
    const std::string f = saved("New Custom Scenery");
    env_tile_struct t;
    ASSERT_EQ(ENV_decode_tile((const unsigned char*)f.data(), (int)f.size(), &t, 0, 42, -100), 1);
    ASSERT_EQ(t.tex.size(), 6u);
    EXPECT_EQ(t.tex[0], "ground:dirt");
    for (int k = 1; k <= 4; k++) EXPECT_EQ(t.tex[k], "Untitled");
    EXPECT_EQ(t.tex[5], "fields:green");
    // read back: the names past the end of the file are free
    snprintf(set.texpath[9], sizeof set.texpath[9], "left:over");
    ASSERT_EQ(IO_env(0), 1);
    EXPECT_STREQ(set.texpath[5], "fields:green");
    EXPECT_STREQ(set.texpath[9], "Untitled");
}

TEST_F(TmFiles, ATexturedNodeAndABodyNumberComeBackAsTheyWere)
{
    on(0, 43, -100);
    IO_env(0);
    // cell (1, 2) of a 3 x 3 block, orientation 4; a body number on it is dropped
    landuse[30][40] = 1002;
    tex_polys[30][40] = 2, i_in[30][40] = 1, j_in[30][40] = 2, ter_body_id[30][40] = 5;
    const float d = 1.0f / 3, st[4][2] = {{d, 2 * d}, {d, 1}, {2 * d, 1}, {2 * d, 2 * d}};
    memcpy(planest[30][40], st, sizeof st);
    landuse[31][40] = 20, ter_body_id[31][40] = 7;
    snprintf(set.texpath[2], sizeof set.texpath[2], "rock");
    ASSERT_EQ(IO_env(1), 1);
    EXPECT_EQ(ter_body_id[30][40], 0) << "cleared in memory too";
    ASSERT_EQ(IO_env(0), 1);
    EXPECT_EQ(landuse[30][40], 1002);
    EXPECT_EQ(tex_polys[30][40], 2);
    EXPECT_EQ(i_in[30][40], 1);
    EXPECT_EQ(j_in[30][40], 2);
    EXPECT_EQ(ter_body_id[30][40], 0);
    for (int c = 0; c < 4; c++) {
        EXPECT_FLOAT_EQ(planest[30][40][c][0], st[c][0]) << c;
        EXPECT_FLOAT_EQ(planest[30][40][c][1], st[c][1]) << c;
    }
    EXPECT_EQ(landuse[31][40], 20);
    EXPECT_EQ(ter_body_id[31][40], 7);
}

TEST_F(TmFiles, NodesOutOfOrderAreRepairedNamingTheLastOne)
{
    on(0, 44, 9);
    IO_env(0);
    alerts.clear();
    // one row whose nodes 4 and 5 crowd together 0.0001 degree apart, the rest in order
    planelon[4][60] = 9.5000f;
    for (int i = 5; i <= 150; i++) planelon[i][60] = 9.5001f + (float)(i - 5) * (0.4999f / 145);
    planelon[0][60] = 8.9f;
    check_env();
    EXPECT_FLOAT_EQ(planelon[4][60], 9.4997f);
    EXPECT_FLOAT_EQ(planelon[5][60], 9.5001f);
    EXPECT_EQ(planelon[0][60], 9.0f) << "the edge node is pinned again";
    ASSERT_TRUE(alerted("Bad file! This file has nodes that are out of order!"));
    EXPECT_NE(alerts[0].find("|i and j are:|(5)|(60)"), std::string::npos) << alerts[0];
    check_env();
    EXPECT_EQ(alerts.size(), 1u) << "in order now: no second message";
}

TEST_F(TmFiles, ObjectsOfUnknownTypesAreSkippedAndWhatFollowsReadsOn)
{
    on(0, 45, -100);
    envt_bytes b;
    b.header(650);
    b.nodes(0, 0, 400015);
    for (int type : {1, 4, 2}) {
        b.i32(type), b.f32(45.5f), b.f32(-99.5f), b.f32(30);
    }
    b.i32(99);
    for (int g = 0; g < 6; g++) {
        if (g == ENV_GROUP_TAXI) {
            b.f32(45.25f), b.f32(-99.75f), b.chr('e');
            b.f32(99), b.f32(99), b.chr('g');
        } else {
            b.i32(-(10000 * 500 + 500));
            b.i32(99);
        }
    }
    b.name("Untitled");
    place("Mixed", std::string(b.b.begin(), b.b.end()));
    ASSERT_EQ(IO_env(0), 1);
    ASSERT_EQ(buc[0][0].vec_ins.size(), 1u);
    EXPECT_EQ(vec_mod[buc[0][0].vec_ins[0].mod].mod_type, 2);
    EXPECT_FLOAT_EQ(buc[0][0].vec_ins[0].xyzpsi[2], 45.5f);
    EXPECT_EQ(buc[0][0].vec_taxis.size(), 1u);
    EXPECT_EQ(buc[0][0].vec_river.size(), 1u);
    EXPECT_EQ(buc[0][0].vec_river[0].data[8], -999.0f);
}

// The fault: a save left out every object dragged off the tile, with no word to the
// user; written as they stood, the simulator would refuse the tile instead.
TEST_F(TmFiles, ObjectsDraggedOffTheTileAreSavedOnItsEdgeWithOneMessage)
{
    on(0, 45, -100);
    envt_bytes b;
    b.header(650);
    b.nodes(0, 0, 400015);
    for (int k = 0; k < 3; k++) b.i32(2), b.f32(45.5f), b.f32(-99.5f), b.f32(30);
    b.i32(99);
    for (int g = 0; g < 6; g++) {
        if (g == ENV_GROUP_TAXI) b.f32(99), b.f32(99), b.chr('g');
        else b.i32(99);
    }
    place("Moved", std::string(b.b.begin(), b.b.end()));
    ASSERT_EQ(IO_env(0), 1);
    ASSERT_EQ(buc[0][0].vec_ins.size(), 3u);
    float* near = buc[0][0].vec_ins[0].xyzpsi;
    float* far = buc[0][0].vec_ins[1].xyzpsi;
    near[2] = 46.05f;                  // inside the 0.1-degree margin
    far[0] = -101.5f, far[2] = 44.0f;  // a whole tile away
    alerts.clear();
    ASSERT_EQ(IO_env(1), 1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].rfind("Object latitude and longitude out of the scenery file area!|(2 of them)", 0), 0u)
        << alerts[0];
    EXPECT_EQ(near[2], 46.0f);
    EXPECT_EQ(far[0], -100.0f);
    EXPECT_EQ(far[2], 45.0f);
    const std::string file = saved("Moved");
    env_tile_struct t;
    ASSERT_EQ(ENV_decode_tile((const unsigned char*)file.data(), (int)file.size(), &t, 0, 45, -100), 1);
    ASSERT_EQ(t.obs.size(), 3u);
    EXPECT_EQ(t.obs[0].lat, 46.0f);
    EXPECT_EQ(t.obs[0].lon, -99.5f);
    EXPECT_EQ(t.obs[1].lat, 45.0f);
    EXPECT_EQ(t.obs[1].lon, -100.0f);
    EXPECT_EQ(t.obs[2].lat, 45.5f);
    alerts.clear();
    ASSERT_EQ(IO_env(1), 1);
    EXPECT_TRUE(alerts.empty()) << alerts[0];
    EXPECT_TRUE(saved("Moved") == file);
}

// Hostile and damaged files: a tile cut short, names that climb out of their folder
// or start from the root, and a package folder that links outside the application.
TEST_F(TmFiles, HostileTilesReadAsTheirGoodPartsOrNotAtAll)
{
    on(0, 46, -100);
    env_tile_struct t = ENVT_sample_tile(0, 46, -100);
    t.tex = {"ground:dirt", "../../../etc/passwd", ":abs", "/abs"};
    for (int k = 0; k < 4; k++) t.nodes[k].landuse = (uint16_t)(1000 + k);
    t.obs[1].type = 8;
    snprintf(t.obs[1].name, sizeof t.obs[1].name, "../outside");
    std::string bytes = bytes_of(t);
    // the codec itself refuses to write such names: put them into the file by hand
    const size_t names = bytes.size() - 150;   // the writer kept the first name only
    bytes.resize(names + 150);
    for (const char* n : {"../../../etc/passwd", ":abs", "/abs"}) {
        std::string field(150, '\0');
        memcpy(&field[0], n, strlen(n));
        bytes += field;
    }
    TM_set_loaders(no_objects, nullptr);
    place("Hostile", bytes);
    ASSERT_EQ(IO_env(0), 1);
    EXPECT_STREQ(set.texpath[0], "ground:dirt");
    for (int k = 1; k <= 3; k++) EXPECT_STREQ(set.texpath[k], "Untitled") << k;

    // cut inside the nodes: a message, the flat tile, and the package keeps it
    on(0, 47, -100);
    place("Cut", bytes_of(ENVT_sample_tile(0, 47, -100)).substr(0, 20000));
    alerts.clear();
    EXPECT_EQ(IO_env(0), 0);
    EXPECT_TRUE(alerted("This scenery file is damaged"));
    EXPECT_EQ(planexyz[5][5][1], 0.0f);
    EXPECT_TRUE(std::string(env.custom_scene_path).find("Cut") != std::string::npos);
    ASSERT_EQ(IO_env(1), 1) << "saving writes the whole tile over the damaged one";
    EXPECT_EQ(saved("Cut").size(), (size_t)5 + 151 * 201 * 10 + 4 + 5 * 4 + 9);

    // a package that is a link to a folder outside the application folder
    on(0, 48, -100);
    const std::string outside = folder.root + "/elsewhere";
    fs::create_directories(outside + "/Earth nav data/+40-100");
    env_tile_struct flat;
    ENV_flat_tile(&flat, 0, 48, -100);
    folder.write("elsewhere/Earth nav data/" + tile_rel(48, -100), bytes_of(flat));
    fs::create_directory_symlink(outside, folder.app + "Custom Scenery/Linked");
    const std::string before = folder.read("elsewhere/Earth nav data/" + tile_rel(48, -100));
    ASSERT_EQ(IO_env(0), 1);
    planexyz[3][3][1] = 77;
    alerts.clear();
    EXPECT_EQ(IO_env(1), 0);
    EXPECT_TRUE(alerted("Could not save the file!"));
    EXPECT_TRUE(folder.read("elsewhere/Earth nav data/" + tile_rel(48, -100)) == before);
}

TEST_F(TmFiles, AChangeOfTileAsksWithoutCancelAndAFailedSaveKeepsTheTile)
{
    on(0, 20, 20);
    env_tile_struct t;
    ENV_flat_tile(&t, 0, 20, 20);
    place("Mine", bytes_of(t));
    move_to_right_file(20.5f, 20.5f);
    ASSERT_TRUE(std::string(env.custom_scene_path).find("Mine") != std::string::npos);
    planexyz[9][9][1] = 99;
    set.env_dirty = 1;
    mnw.map_zoom = 3;

    // The file's place is taken by a folder: the save cannot replace it.
    const std::string file = "app/Custom Scenery/Mine/Earth nav data/" + tile_rel(20, 20);
    fs::remove(folder.root + "/" + file);
    fs::create_directories(folder.root + "/" + file + "/x");
    ask({607});
    move_to_right_file(21.5f, 20.5f);
    EXPECT_EQ(answered, 1u);
    EXPECT_FALSE(cancel_offered.at(0));
    EXPECT_TRUE(alerted("Could not save the file!"));
    EXPECT_EQ(env.lat_sou, 20.0f) << "the edits stay";
    EXPECT_EQ(planexyz[9][9][1], 99.0f);
    EXPECT_EQ(set.env_dirty, 1);
    move_to_right_file(21.5f, 20.5f);   // the same point, and the old tile's centre again
    move_to_right_file(20.5f, 20.5f);
    EXPECT_EQ(answered, 1u) << "no question again for the same points";

    // Discarding loads the new tile at zoom 1.
    ask({608});
    move_to_right_file(22.5f, 20.5f);
    EXPECT_EQ(answered, 1u);
    EXPECT_FALSE(cancel_offered.at(0));
    EXPECT_EQ(env.lat_sou, 22.0f);
    EXPECT_EQ(mnw.map_zoom, 1.0f);
    EXPECT_EQ(set.env_dirty, 0);
    // Nothing changed: the same tile is read again without a question.
    planexyz[9][9][1] = 5;
    move_to_right_file(22.6f, 20.5f);
    EXPECT_EQ(planexyz[9][9][1], 0.0f);
}

// A refused save once kept the tile it was leaving for out until the next start: once
// the field has asked for its own tile again, the same step asks again, and saves.
TEST_F(TmFiles, AfterARefusedSaveTheSameTileIsAskedForAgain)
{
    on(0, 20, 20);
    env_tile_struct t;
    ENV_flat_tile(&t, 0, 20, 20);
    place("Mine", bytes_of(t));
    move_to_right_file(20.5f, 20.5f);
    planexyz[9][9][1] = 99;
    set.env_dirty = 1;
    const std::string file = folder.root + "/app/Custom Scenery/Mine/Earth nav data/" + tile_rel(20, 20);
    fs::remove(file);
    fs::create_directories(file + "/x");   // in the file's place: the save cannot replace it
    ask({607});
    move_to_right_file(21.5f, 20.5f);
    ASSERT_EQ(answered, 1u);
    EXPECT_EQ(env.lat_sou, 20.0f) << "refused: the edits stay";
    move_to_right_file(20.5f, 20.5f);   // the next frame: the field shows the tile it is on

    fs::remove_all(file);
    ask({607});
    move_to_right_file(21.5f, 20.5f);   // the user steps the field again
    EXPECT_EQ(answered, 1u) << "asked again";
    EXPECT_EQ(env.lat_sou, 21.0f) << "saved, and on to the new tile";
    EXPECT_EQ(set.env_dirty, 0);
    const std::string f = folder.read("app/Custom Scenery/Mine/Earth nav data/" + tile_rel(20, 20));
    env_tile_struct back;
    ASSERT_EQ(ENV_decode_tile((const unsigned char*)f.data(), (int)f.size(), &back, 0, 20, 20), 1);
    EXPECT_EQ(back.nodes[9 * 151 + 9].ele, 99.0f);
}

TEST_F(TmFiles, QuittingAsksInTurnAndACancelStopsTheChain)
{
    on(0, 30, 30);
    move_to_right_file(30.5f, 30.5f);
    set.env_dirty = set.apt_dirty = 1;
    g_done = 0;
    ask({607, 609});
    TM_menu(307);
    EXPECT_EQ(answered, 2u);
    EXPECT_TRUE(cancel_offered.at(0) && cancel_offered.at(1));
    EXPECT_EQ(g_done, 0);
    EXPECT_EQ(set.env_dirty, 0);
    EXPECT_EQ(set.apt_dirty, 1);
    EXPECT_TRUE(folder.exists("app/Custom Scenery/New Custom Scenery/Earth nav data/" + tile_rel(30, 30)));

    // Mars with airports changed: the airport question first, and its cancel keeps Earth.
    ask({609});
    TM_menu(301);
    EXPECT_EQ(answered, 1u);
    EXPECT_EQ(env.planet, 0);
    EXPECT_EQ(set.apt_dirty, 1);
}

// The map of the tile: its scale in pixels per degree, every node's place, and the
// node labels only when zoomed in past 30.
std::vector<std::string> drawn_texts;
void note_text(int, float, float, const char* text, int) { drawn_texts.push_back(text); }

TEST_F(TmFiles, TheMapScalesToTheTileAndLabelsNodesOnlyCloseUp)
{
    move_to_right_file(33.5f, -118.5f);
    set.mainW_tab = 0;
    set.show_tex = 1;
    set.show_polynum = set.show_texname = 1;
    set.units = 626;
    mnw.map_x1_pix = 256, mnw.map_y1_pix = 25, mnw.map_x2_pix = 1009, mnw.map_y2_pix = 701;
    Unseen unseen;
    OGL_set_text_hook(note_text);
    struct Case { float zoom; bool labels; };
    for (const Case& c : {Case{1, false}, Case{30, false}, Case{40, true}}) {
        drawn_texts.clear();
        mnw.map_zoom = c.zoom;
        mnw.map_os_x = -118.42f, mnw.map_os_z = 33.93f;   // LAX's corner of the tile
        plot_2d_map(1);
        EXPECT_FLOAT_EQ(mnw.map_pix_per_meter, 676.0f * c.zoom) << "the tile's height fits at zoom 1";
        EXPECT_FLOAT_EQ(plotxyz[75][100][0], ret_x_pix(planelon[75][100], planelat[75][100]));
        EXPECT_FLOAT_EQ(plotxyz[75][100][1], ret_y_pix(planelat[75][100]));
        const bool any = std::any_of(drawn_texts.begin(), drawn_texts.end(),
                                     [](const std::string& t) {   // an "i,j" label
                                         return t.find(',') != std::string::npos &&
                                                t.find_first_not_of("0123456789,") == std::string::npos;
                                     });
        EXPECT_EQ(any, c.labels) << "zoom " << c.zoom;
    }
    OGL_set_text_hook(nullptr);
}

namespace {

// The window's pixels in a box of window units (y upward), 3 bytes a pixel.
std::vector<unsigned char> box_pixels(const map_label_struct& b)
{
    const int x = (int)lroundf(b.x1 + mnw.win_x), y = (int)lroundf(b.y1 + mnw.win_y);
    const int w = (int)lroundf(b.x2 - b.x1), h = (int)lroundf(b.y2 - b.y1);
    std::vector<unsigned char> px((size_t)w * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
}

}  // namespace

// The navaids' labels at the zoom a tile opens at once lay grey on the grey map and over
// each other: each stands whole (as it looks drawn alone), none covers another, and its
// text stands out from its box.
TEST_F(TmFiles, NavaidLabelsAtTheOpeningZoomAreWholeApartAndLegible)
{
    ASSERT_EQ(IO_nav(0), 1);
    move_to_right_file(33.5f, -118.5f);
    set.mainW_tab = 0;
    set.show_tex = 1;
    mnw.map_x1_pix = 256, mnw.map_y1_pix = 25, mnw.map_x2_pix = 1009, mnw.map_y2_pix = 701;
    mnw.map_zoom = 1;
    mnw.map_os_x = env.lo_x, mnw.map_os_z = env.lo_z;
    plot_2d_map(1);
    const std::vector<map_label_struct> labels = MAP_editor_labels();
    ASSERT_GE(labels.size(), 3u) << "the Los Angeles tile has navaids to label";
    std::vector<std::vector<unsigned char>> drawn;
    for (const map_label_struct& b : labels) drawn.push_back(box_pixels(b));
    for (size_t a = 0; a < labels.size(); a++) {
        const map_label_struct& b = labels[a];
        for (size_t c = a + 1; c < labels.size(); c++) {
            const map_label_struct& o = labels[c];
            EXPECT_FALSE(b.x1 < o.x2 && o.x1 < b.x2 && b.y1 < o.y2 && o.y1 < b.y2)
                << vec_nav[b.nav].nav_name << " and " << vec_nav[o.nav].nav_name << " overlap";
        }
        clear_black();
        plot_nav_label(b.x1 + 13, b.y1 + 10, b.nav);
        const std::vector<unsigned char> alone = box_pixels(b);
        EXPECT_TRUE(drawn[a] == alone) << vec_nav[b.nav].nav_name << ": something lies over its label";
        int lo = 255, hi = 0;
        for (size_t i = 0; i < alone.size(); i += 3) {
            const int l = (alone[i] + alone[i + 1] + alone[i + 2]) / 3;
            lo = std::min(lo, l), hi = std::max(hi, l);
        }
        EXPECT_GE(hi - lo, 128) << vec_nav[b.nav].nav_name << ": text against its box";
    }
}

// Before a fatal end the unsaved tile and airports go to copies beside their files.
// The fault: the map keeps its terrain as a picture while nothing changes; a kept
// picture shown after an edit or a move would show a tile that is no longer there.
TEST_F(TmFiles, TheKeptMapPictureIsTheDrawnOneAndAnEditOrAMoveRedrawsIt)
{
    move_to_right_file(33.5f, -118.5f);
    set.mainW_tab = 0;
    set.show_tex = 1;
    mnw.map_x1_pix = 256, mnw.map_y1_pix = 25, mnw.map_x2_pix = 1009, mnw.map_y2_pix = 701;
    mnw.map_zoom = 1;
    const auto frame = [] {
        clear_black();
        init_world_rendering(4);
        plot_2d_map(1);
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        std::vector<unsigned char> px((size_t)vp[2] * vp[3] * 4);
        glReadPixels(0, 0, vp[2], vp[3], GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    const std::vector<unsigned char> drawn = frame();
    frame();   // the same again: kept
    EXPECT_TRUE(frame() == drawn) << "the kept picture is the drawn one";
    for (int i = 70; i < 80; i++)
        for (int j = 90; j < 100; j++) landuse[i][j] = 12;   // a block of ice off the coast
    const std::vector<unsigned char> painted = frame();
    EXPECT_FALSE(painted == drawn) << "an edit shows at once";
    frame();
    EXPECT_TRUE(frame() == painted);
    mnw.map_os_x += 0.01f;
    EXPECT_FALSE(frame() == painted) << "a move shows at once";
}

// While a node is dragged the map shows its kept picture with the cells about the node
// drawn again: each step looks as the whole map drawn afresh does.
TEST_F(TmFiles, ADraggedNodeLooksAsTheWholeMapDrawnAfresh)
{
    move_to_right_file(33.5f, -118.5f);
    set.mainW_tab = 0;
    set.show_tex = 1;
    mnw.map_x1_pix = 256, mnw.map_y1_pix = 25, mnw.map_x2_pix = 1009, mnw.map_y2_pix = 701;
    mnw.map_zoom = 1;
    const auto frame = [](int borders) {
        clear_black();
        TM_sync_frame();
        init_world_rendering(4);
        plot_2d_map(borders);
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        std::vector<unsigned char> px((size_t)vp[2] * vp[3] * 4);
        glReadPixels(0, 0, vp[2], vp[3], GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    std::vector<unsigned char> last = frame(1);
    frame(1);   // the same again: kept
    for (int step = 1; step <= 3; step++) {
        planelat[134][175] += 0.004f;   // a node of the hills north of Los Angeles dragged
        planelon[134][175] += 0.003f;   // north-east and raised
        planexyz[134][175][1] += 300.0f;
        const std::vector<unsigned char> dragged = frame(1);
        EXPECT_FALSE(dragged == last) << "step " << step << " shows";
        // The kept picture made another (without borders): the next frame is drawn whole.
        frame(0);
        frame(0);
        EXPECT_TRUE(frame(1) == dragged) << "step " << step;
        last = frame(1);   // kept again, as the next step of the drag finds it
    }
}

TEST_F(TmFiles, RecoveryKeepsTheUnsavedTileAndAirportsBesideTheirFiles)
{
    on(0, 33, -119);
    EXPECT_EQ(TM_recover(), nullptr) << "nothing unsaved: nothing written";
    IO_env(0);
    planexyz[7][7][1] = 321;
    set.env_dirty = set.apt_dirty = 1;
    const char* said = TM_recover();
    ASSERT_NE(said, nullptr);
    const std::string copy = "app/Custom Scenery/New Custom Scenery/Earth nav data/+30-120/+33-119 recovered.env";
    const std::string f = folder.read(copy);
    env_tile_struct t;
    ASSERT_EQ(ENV_decode_tile((const unsigned char*)f.data(), (int)f.size(), &t, 0, 33, -119), 1);
    EXPECT_EQ(t.nodes[7 * 151 + 7].ele, 321.0f);
    EXPECT_FALSE(folder.exists("app/Custom Scenery/New Custom Scenery/Earth nav data/+30-120/+33-119.env"))
        << "never over the file itself";
    EXPECT_TRUE(folder.exists("app/Resources/Earth nav data/apt recovered.dat"));
    EXPECT_NE(std::string(said).find("recovered.env"), std::string::npos) << said;
}

// The navaids went with a fatal end: they are kept beside the planet's file, never over it.
TEST_F(TmFiles, RecoveryKeepsTheUnsavedNavaidsBesideTheirFile)
{
    const std::string own = folder.read("app/Resources/Earth nav data/nav.dat");
    vec_nav_struct n = zero_nav;
    n.type = 3;
    n.lat = 33.5f;
    n.lon = -118.5f;
    n.frq = 11230;
    snprintf(n.nav_id, sizeof n.nav_id, "ZZQ");
    n.nav_name = "Unsaved Test VOR";
    vec_nav.push_back(n);
    set.nav_dirty = 1;
    const char* said = TM_recover();
    ASSERT_NE(said, nullptr);
    EXPECT_NE(std::string(said).find("Your unsaved navaids are in: "), std::string::npos) << said;
    const std::string copy = folder.read("app/Resources/Earth nav data/nav recovered.dat");
    EXPECT_NE(copy.find(" ZZQ Unsaved Test VOR\n"), std::string::npos) << copy.substr(0, 300);
    EXPECT_EQ(folder.read("app/Resources/Earth nav data/nav.dat"), own) << "never over the file itself";
    set.nav_dirty = 0;
}

TEST_F(TmFiles, TileFieldsAtThePolesAndTheDateLineStayOnTheGlobe)
{
    struct Case { float lat, lon, lat_sou, lon_wes; };
    const Case cases[] = {{90.4f, 180.4f, 89, 179}, {-90.5f, -180.5f, -90, -180}, {89.5f, 179.5f, 89, 179}};
    for (const Case& c : cases) {
        move_to_right_file(c.lat, c.lon);
        EXPECT_EQ(env.lat_sou, c.lat_sou) << c.lat;
        EXPECT_EQ(env.lon_wes, c.lon_wes) << c.lon;
        EXPECT_FLOAT_EQ(planelat[0][200], c.lat_sou + 1) << "the grid follows the tile";
    }
}
