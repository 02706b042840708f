// The airport, navaid and linear-feature modes end to end, with the editor's own
// callbacks and its input through the window: KSBD found by its identifier, runway 0
// lengthened with its digit cells, the tower dragged with the mouse, saved from the File
// menu, started on by the simulator and read back by the next start; an added airport and the map following it; each
// airport saved into the file it came from; a VOR added and named; a road drawn, dragged
// and saved with the tile; objects placed, raised, moved and deleted, saved with the
// tile and read back by the next start; each kind of object on the map as its symbol.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/terramold/tm_files.h"
#include "apps/terramold/tm_frame.h"
#include "apps/terramold/tm_start.h"
#include "apps/terramold/tm_view.h"
#include "graphics2d/font.h"
#include "graphics2d/btn_record.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/gl_state.h"
#include "shell/platform/platform.h"
#include "shell/startup.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/shell/app_fixture.h"
#include "world/apt_file.h"
#include "world/world_lists.h"

namespace {

const char* const AGAIN_ENV = "AERODECK_TM_AIRPORT_AGAIN";
const char* const OBJECTS_AGAIN_ENV = "AERODECK_TM_OBJECTS_AGAIN";
const char* const PLANET_APT = "app/Resources/Earth nav data/apt.dat";

void frames(int n)
{
    for (int k = 0; k < n; k++) MACIBM_event_proc();
}

void click(float x, float y)
{
    TIN_move(x, y);
    TIN_down(x, y);
    frames(1);
    TIN_up(x, y);
    frames(1);
}

btn_rec_struct widget(const char* label)
{
    BTN_rec_start();
    frames(1);
    btn_rec_struct r{};
    EXPECT_TRUE(BTN_rec_find(label, &r)) << label;
    return r;
}

void type(const char* s)
{
    for (const char* c = s; *c; c++) TIN_key(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c);
    frames(1);
}

// The window's pixels of a box around window point (x, y), half side h.
std::vector<unsigned char> pixels_around(float x, float y, int h)
{
    std::vector<unsigned char> p((size_t)(2 * h) * (2 * h) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels((int)(mnw.win_x + x) - h, (int)(mnw.win_y + y) - h, 2 * h, 2 * h, GL_RGB, GL_UNSIGNED_BYTE, p.data());
    return p;
}

void shot(const char* name)
{
    const char* dir = getenv("AERODECK_SHOT_DIR");
    if (!dir) return;
    frames(2);
    const std::string cmd = std::string("import -window root '") + dir + "/" + name + "' 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

std::string own_program_file()
{
    char p[4096];
    const ssize_t n = readlink("/proc/self/exe", p, sizeof p - 1);
    return n > 0 ? std::string(p, (size_t)n) : std::string();
}

const vec_apt_struct* ksbd()
{
    const int k = APT_find("KSBD");
    return k >= 0 ? &vec_apt[k] : nullptr;
}

float tower_lat_placed = 0, tower_lon_placed = 0;

}  // namespace

TEST(TerramoldAirports, KSBDsRunwayAndTowerAreEditedSavedAndReadBack)
{
    if (getenv(AGAIN_ENV)) GTEST_SKIP() << "the second start of this case";
    AppFolder folder;
    TM_start_up();
    TIN_settle();
    const std::string before = folder.read(PLANET_APT);
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(ksbd());
    const float len0 = ksbd()->rwy[0].len;
    ASSERT_EQ(len0, 10001.0f);

    const btn_rec_struct tab = widget(mnw.text[103]);
    click(TIN_cx(tab), TIN_cy(tab));
    ASSERT_EQ(set.mainW_tab, 3);
    const btn_rec_struct search = widget("id search");
    click(TIN_cx(search), TIN_cy(search));
    type("KSBD");
    TIN_key(SDLK_RETURN);
    frames(3);
    ASSERT_EQ(set.apt_index, APT_find("KSBD"));
    frames(2);   // the button is up: the map moves to the airport at zoom 20
    EXPECT_EQ(mnw.map_zoom, 20.0f);
    const vec_rwy_struct& r0 = ksbd()->rwy[0];
    EXPECT_NEAR(ret_x_pix(r0.lon, r0.lat), (mnw.map_x1_pix + mnw.map_x2_pix) / 2, 1.0f) << "in the map's middle";
    EXPECT_NEAR(ret_y_pix(r0.lat), (mnw.map_y1_pix + mnw.map_y2_pix) / 2, 1.0f);

    const btn_rec_struct row = widget("06x / 24x");
    click(TIN_cx(row), TIN_cy(row));
    EXPECT_EQ(set.rwy_index, 0);
    const btn_rec_struct len = widget(mnw.text[39]);
    for (int k = 0; k < 5; k++) click(len.x1 + 25, len.y1 + 18 + 10);   // the hundreds cell, upper half
    EXPECT_EQ(ksbd()->rwy[0].len, len0 + 500);
    EXPECT_EQ(set.apt_dirty, 1);

    // The tower: pressed inside its square, dragged 30 units east and 40 south,
    // away from the runways.
    const vec_apt_struct& a = *ksbd();
    const float tx = ret_x_pix(a.twr_lon, a.twr_lat) + 1, ty = ret_y_pix(a.twr_lat) - 1;
    const float tlat = a.twr_lat, tlon = a.twr_lon;
    const std::vector<unsigned char> old_before = pixels_around(tx, ty, 6), new_before = pixels_around(tx + 30, ty - 40, 6);
    const float wx = mnw.win_x, wy = mnw.win_y;
    TIN_move(wx + tx, wy + ty);
    TIN_down(wx + tx, wy + ty);
    frames(1);
    for (int s = 1; s <= 10; s++) {
        TIN_move(wx + tx + 3.0f * s, wy + ty - 4.0f * s);
        frames(1);
    }
    TIN_up(wx + tx + 30, wy + ty - 40);
    frames(2);
    const vec_apt_struct& b = *ksbd();
    EXPECT_NEAR(b.twr_lat - tlat, ret_lat(ty - 40) - ret_lat(ty), 2e-5f);
    EXPECT_NEAR(b.twr_lon - tlon, ret_lon(tx + 30, ty - 40) - ret_lon(tx, ty - 40), 2e-5f);
    EXPECT_NE(pixels_around(tx, ty, 6), old_before) << "the tower left its place";
    EXPECT_NE(pixels_around(tx + 30, ty - 40, 6), new_before) << "and shows where it was put";
    tower_lat_placed = b.twr_lat, tower_lon_placed = b.twr_lon;
    for (int k = 0; k < 7; k++) TIN_menu({"View", "Zoom In"});
    EXPECT_NEAR(mnw.map_zoom, 39.0f, 0.1f);
    shot("airport_mode_zoom39.png");

    TIN_menu({"File", "Save Airports"});
    EXPECT_EQ(set.apt_dirty, 0);
    const std::string after = folder.read(PLANET_APT);
    EXPECT_NE(after, before);
    EXPECT_NE(after.find(" 10501 "), std::string::npos) << "the longer runway in the file";
    {
        // The simulator's own start-up, in its own program, on the saved file.
        char saved[96];
        snprintf(saved, sizeof saved, "%.6f|%.6f|%.0f", tower_lat_placed, tower_lon_placed, len0 + 500);
        const std::string sim = "cd '" + folder.root + "' && AERODECK_EDITOR_SAVED_APT='" + folder.root + "|" + saved +
                                "' '" SV_PLANET_LOAD_TEST "' --gtest_filter=PlanetLoad.TheAirportFileTheEditor* > sim.txt 2>&1";
        EXPECT_EQ(std::system(sim.c_str()), 0) << folder.read("sim.txt");
        EXPECT_NE(folder.read("sim.txt").find("[       OK ] PlanetLoad.TheAirportFileTheEditor"), std::string::npos)
            << folder.read("sim.txt");
    }
    TM_menu(307);
    ASSERT_EQ(g_done, 1);
    MACIBM_finishup(1);

    char where[64];
    snprintf(where, sizeof where, "%.6f|%.6f", tower_lat_placed, tower_lon_placed);
    const std::string again = "cd '" + folder.root + "' && " + AGAIN_ENV + "='" + folder.root + "|" + where + "' '" +
                              own_program_file() + "' --gtest_filter=TerramoldAirports.TheNextStart* > again.txt 2>&1";
    EXPECT_EQ(std::system(again.c_str()), 0) << folder.read("again.txt");
    EXPECT_NE(folder.read("again.txt").find("[       OK ] TerramoldAirports.TheNextStart"), std::string::npos)
        << folder.read("again.txt");
}

// The second start of the case above, in the same folder.
TEST(TerramoldAirports, TheNextStartReadsTheEditedAirportBack)
{
    const char* arg = getenv(AGAIN_ENV);
    if (!arg) GTEST_SKIP() << "run by KSBDsRunwayAndTowerAreEditedSavedAndReadBack";
    const std::string s = arg;
    const size_t p1 = s.find('|'), p2 = s.find('|', p1 + 1);
    const std::string root = s.substr(0, p1);
    const float lat = std::stof(s.substr(p1 + 1, p2 - p1 - 1)), lon = std::stof(s.substr(p2 + 1));
    PLAT_set_module_path((root + "/app/Terramold").c_str());
    TM_start_up();
    ASSERT_TRUE(ksbd());
    EXPECT_EQ(ksbd()->rwy[0].len, 10501.0f);
    EXPECT_STREQ(ksbd()->rwy[0].num_str, "06x");
    EXPECT_NEAR(ksbd()->twr_lat, lat, 1e-5f);
    EXPECT_NEAR(ksbd()->twr_lon, lon, 1e-5f);
    MACIBM_finishup(1);
}

// Add Airport on the button: an untitled airport at the origin, and the map goes there
// once the button is up.
TEST(TerramoldAirports, AnAddedAirportLiesAtTheOriginAndTheMapFollowsIt)
{
    if (getenv(AGAIN_ENV)) GTEST_SKIP() << "a first start only";
    AppFolder folder;
    TM_start_up();
    TIN_settle();
    const btn_rec_struct tab = widget(mnw.text[103]);
    click(TIN_cx(tab), TIN_cy(tab));
    const size_t n = vec_apt.size();
    const btn_rec_struct add = widget(mnw.text[333]);
    click(TIN_cx(add), TIN_cy(add));
    frames(1);
    ASSERT_EQ(vec_apt.size(), n + 1);
    EXPECT_EQ(set.apt_index, (int)n);
    const vec_apt_struct& a = vec_apt.back();
    EXPECT_STREQ(a.apt_id, "0000");
    EXPECT_EQ(a.apt_name, "Untitled");
    ASSERT_EQ(a.rwy.size(), 1u);
    EXPECT_STREQ(a.rwy[0].num_str, "xxx");
    EXPECT_EQ(a.rwy[0].code, 121121) << "a taxiway's lighting, held each frame";
    EXPECT_EQ(env.lat_sou, -1.0f) << "the tile holding the origin";
    EXPECT_EQ(env.lon_wes, -1.0f);
    EXPECT_NEAR(ret_x_pix(0, 0), (mnw.map_x1_pix + mnw.map_x2_pix) / 2, 1.0f);
    EXPECT_NEAR(ret_y_pix(0), (mnw.map_y1_pix + mnw.map_y2_pix) / 2, 1.0f);
    MACIBM_finishup(1);
}

// KSBD's fields as the user sees them once it is found: every widget and every piece of
// text inside the window, no widget over another, and no text over a widget it does not
// belong to or over other text. The map keeps its own labels and is left out.
TEST(TerramoldAirports, TheFieldsOfAFoundAirportStandApartInsideTheWindow)
{
    if (getenv(AGAIN_ENV)) GTEST_SKIP() << "a first start only";
    AppFolder folder;
    TM_start_up();
    TIN_settle();
    const btn_rec_struct tab = widget(mnw.text[103]);
    click(TIN_cx(tab), TIN_cy(tab));
    const btn_rec_struct search = widget("id search");
    click(TIN_cx(search), TIN_cy(search));
    type("KSBD");
    TIN_key(SDLK_RETURN);
    frames(3);
    ASSERT_EQ(set.apt_index, APT_find("KSBD"));
    TIN_key(SDLK_ESCAPE);   // the search field lets the keyboard go
    frames(2);

    struct Box {
        float x1, y1, x2, y2;
        std::string what;
    };
    const auto at = [](const Box& b) {
        char s[96];
        snprintf(s, sizeof s, " (%.1f %.1f %.1f %.1f)", b.x1, b.y1, b.x2, b.y2);
        return b.what + s;
    };
    static std::vector<Box> texts;
    texts.clear();
    OGL_set_text_hook([](int, float x, float y, const char* t, int charset) {
        // Numbers stand in their field's cells, which the field's own box covers.
        if (charset == 101 || charset == 102 || !*t) return;
        const float ax = x + mnw.win_x, ay = y + mnw.win_y;
        texts.push_back({ax, ay - 1, ax + OGL_str_dx(t), ay + 8, t});
    });
    BTN_rec_start();
    frames(1);
    OGL_set_text_hook(nullptr);
    std::vector<Box> widgets;
    for (int i = 0; i < BTN_rec_count(); i++) {
        btn_rec_struct r{};
        BTN_rec_get(i, &r);
        widgets.push_back({r.x1, r.y1, r.x2, r.y2, r.label});
    }
    BTN_rec_stop();
    ASSERT_GT(widgets.size(), 30u);
    ASSERT_GT(texts.size(), 30u);

    const float wx = mnw.win_x, wy = mnw.win_y;
    const auto on_map = [&](const Box& b) {
        return b.x1 >= wx + mnw.map_x1_pix - 1 && b.x2 <= wx + mnw.map_x2_pix + 1 && b.y1 >= wy + mnw.map_y1_pix - 1 &&
               b.y2 <= wy + mnw.map_y2_pix + 1;
    };
    const auto is_tab = [](const Box& b) {
        for (int t = 100; t < 105; t++)
            if (b.what == mnw.text[t]) return true;
        return false;
    };
    // Neighbours may share an edge; no more than that.
    const auto overlap = [](const Box& a, const Box& b) {
        return fminf(a.x2, b.x2) - fmaxf(a.x1, b.x1) > 1.0f && fminf(a.y2, b.y2) - fmaxf(a.y1, b.y1) > 1.0f;
    };
    // A field's frame reaches past its cells on the right.
    const auto framed = [](Box b) {
        b.x2 += 7;
        return b;
    };
    const auto holds = [](const Box& outer, const Box& inner) {
        return inner.x1 >= outer.x1 - 1 && inner.x2 <= outer.x2 + 1 && inner.y1 >= outer.y1 - 1 &&
               inner.y2 <= outer.y2 + 1;
    };
    std::vector<Box> all = widgets;
    all.insert(all.end(), texts.begin(), texts.end());
    for (const Box& b : all) {
        EXPECT_GE(b.x1, wx) << at(b);
        EXPECT_LE(b.x2, wx + 1024) << at(b);
        EXPECT_GE(b.y1, wy) << at(b);
        EXPECT_LE(b.y2, wy + 768) << at(b);
    }
    for (size_t i = 0; i < widgets.size(); i++)
        for (size_t j = i + 1; j < widgets.size(); j++) {
            const Box &a = widgets[i], &b = widgets[j];
            if (on_map(a) || on_map(b) || (is_tab(a) && is_tab(b)) || holds(a, b) || holds(b, a)) continue;
            EXPECT_FALSE(overlap(a, b)) << "widgets " << at(a) << " / " << at(b);
        }
    for (size_t i = 0; i < texts.size(); i++) {
        const Box& t = texts[i];
        if (on_map(t)) continue;
        for (const Box& w : widgets)
            EXPECT_FALSE(!on_map(w) && !holds(w, t) && !(is_tab(t) && is_tab(w)) &&
                         w.what.find(t.what) == std::string::npos && overlap(t, framed(w))) << "text " << at(t) << " on widget " << at(w);
        for (size_t j = i + 1; j < texts.size(); j++)
            EXPECT_FALSE(!on_map(texts[j]) && overlap(t, texts[j])) << "text " << at(t) << " / " << at(texts[j]);
    }
    shot("tm_airport_fields.png");
    MACIBM_finishup(1);
}

// The navaid mode: the VOR type by its label, Add Navaid, the name typed into the field
// that took the keyboard, saved from the File menu into the planet's navaid file.
TEST(TerramoldNavaids, AVorAddedOnItsButtonIsNamedAndSaved)
{
    if (getenv(AGAIN_ENV)) GTEST_SKIP() << "a first start only";
    AppFolder folder;
    TM_start_up();
    TIN_settle();
    const btn_rec_struct tab = widget(mnw.text[104]);
    click(TIN_cx(tab), TIN_cy(tab));
    ASSERT_EQ(set.mainW_tab, 4);
    const btn_rec_struct vor = widget(mnw.text[48]);
    click(TIN_cx(vor), TIN_cy(vor));
    ASSERT_EQ(mnw.search_type, 3);
    int last_vor = -1;
    for (int k = 0; k < (int)vec_nav.size(); k++)
        if (vec_nav[k].type == 3) last_vor = k;
    ASSERT_GE(last_vor, 0);
    const size_t n = vec_nav.size();
    const btn_rec_struct add = widget(mnw.text[337]);
    click(TIN_cx(add), TIN_cy(add));
    ASSERT_EQ(vec_nav.size(), n + 1);
    EXPECT_EQ(set.nav_index, last_vor + 1);
    EXPECT_EQ(vec_nav[set.nav_index].type, 3);
    for (int k = 0; k < 8; k++) TIN_key(SDLK_BACKSPACE);
    type("zzq test");
    EXPECT_EQ(vec_nav[set.nav_index].nav_name, "zzq test");
    shot("navaid_mode.png");
    EXPECT_EQ(set.nav_dirty, 1);
    TIN_menu({"File", "Save Navaids"});
    EXPECT_EQ(set.nav_dirty, 0);
    EXPECT_NE(folder.read("app/Resources/Earth nav data/nav.dat").find("zzq test"), std::string::npos);
    MACIBM_finishup(1);
}

// The linear-feature mode: New Road by its label, a click on the map, the Move Point
// tool dragging the segment's north end east with the mouse; saved from the File menu,
// and the tile read again from its package holds the chain as it was left.
TEST(TerramoldLines, ARoadDrawnAndDraggedIsSavedWithTheTile)
{
    if (getenv(AGAIN_ENV)) GTEST_SKIP() << "a first start only";
    AppFolder folder;
    TM_start_up();
    TIN_settle();
    const btn_rec_struct tab = widget(mnw.text[102]);
    click(TIN_cx(tab), TIN_cy(tab));
    ASSERT_EQ(set.mainW_tab, 2);
    std::vector<vec_lin_struct>& roads = buc[0][0].vec_roads;
    const size_t n = roads.size();
    const btn_rec_struct road = widget(mnw.text[73]);
    click(TIN_cx(road), TIN_cy(road));
    const float mx = (mnw.map_x1_pix + mnw.map_x2_pix) / 2, my = (mnw.map_y1_pix + mnw.map_y2_pix) / 2;
    const float lat = ret_lat(my), lon = ret_lon(mx, my);
    click(mnw.win_x + mx, mnw.win_y + my);
    ASSERT_EQ(roads.size(), n + 2);
    EXPECT_NEAR(roads[n].data[0], lat + 0.005f, 1e-4f);
    EXPECT_EQ(roads[n + 1].data[8], -999.0f);
    EXPECT_NEAR(roads[n + 1].data[1], lon, 0.002f) << "under the mouse, to a pixel";
    const float south_lon = roads[n + 1].data[1];
    EXPECT_EQ(set.env_dirty, 1);

    const btn_rec_struct move = widget(mnw.text[0]);
    click(TIN_cx(move), TIN_cy(move));
    const float px = ret_x_pix(roads[n].data[1], roads[n].data[0]), py = ret_y_pix(roads[n].data[0]);
    TIN_move(mnw.win_x + px, mnw.win_y + py);
    TIN_down(mnw.win_x + px, mnw.win_y + py);
    frames(1);
    for (int s = 1; s <= 5; s++) {
        TIN_move(mnw.win_x + px + 8.0f * s, mnw.win_y + py);
        frames(1);
    }
    TIN_up(mnw.win_x + px + 40, mnw.win_y + py);
    frames(1);
    const float moved_lon = ret_lon(px + 40, py);
    EXPECT_NEAR(roads[n].data[1], moved_lon, 1e-4f);
    EXPECT_EQ(roads[n + 1].data[1], south_lon) << "the other end stays";
    shot("linear_mode_road.png");

    TIN_menu({"File", "Save Terrain"});
    EXPECT_EQ(set.env_dirty, 0);
    roads.clear();
    ASSERT_EQ(IO_env(0), 1) << "read back from the package it was saved into";
    ASSERT_EQ(buc[0][0].vec_roads.size(), n + 2);
    EXPECT_NEAR(buc[0][0].vec_roads[n].data[1], moved_lon, 1e-4f);
    EXPECT_EQ(buc[0][0].vec_roads[n + 1].data[8], -999.0f);
    MACIBM_finishup(1);
}

// Airports from a package and from the planet file, one edited in each, saved from the
// File menu: each file holds only its own, the planet's KSBD (which the package's
// replaced on the map) as it was read, and both files read back by the airport reader.
TEST(TerramoldAirports, EachAirportIsSavedBackIntoTheFileItCameFrom)
{
    if (getenv(AGAIN_ENV)) GTEST_SKIP() << "a first start only";
    AppFolder folder;
    const std::string pkg = "app/Custom Scenery/Test Field/Earth nav data/apt.dat";
    folder.write(pkg, "I\n715 a test package\n\n"
                      " 1   1200 1 1 KSBD Package San Bernardino\n"
                      "10   34.095402  -117.234901 06x  70.000  8000    0.0000    0.0000  150   222222  1 0 0 0.25 0\n\n"
                      " 1    500 0 0 ZZQ1 Package Strip\n"
                      "10   34.500000  -117.500000 09x  90.000  3000    0.0000    0.0000   60   222222  3 0 0 0.25 0\n"
                      "99\n");
    const std::string planet_before = folder.read(PLANET_APT);
    TM_start_up();
    TIN_settle();
    ASSERT_TRUE(ksbd());
    ASSERT_EQ(ksbd()->apt_name, "Package San Bernardino") << "the package's airport in the planet's place";
    const int ont = APT_find("KONT"), zzq = APT_find("ZZQ1");
    ASSERT_GE(ont, 0);
    ASSERT_GE(zzq, 0);
    vec_apt[APT_find("KSBD")].h = 1234;   // edited in each file
    vec_apt[ont].h = 999;
    set.apt_dirty = 1;
    TIN_menu({"File", "Save Airports"});
    EXPECT_EQ(set.apt_dirty, 0);

    const std::string planet = folder.read(PLANET_APT), package = folder.read(pkg);
    EXPECT_NE(planet.find("KSBD San Bernardino Intl"), std::string::npos) << "the planet's record as read";
    EXPECT_EQ(planet.find("Package"), std::string::npos) << "no package airport in the planet's file";
    EXPECT_EQ(planet.find("ZZQ1"), std::string::npos);
    EXPECT_NE(planet.find("  999 1 1 KONT"), std::string::npos) << "the planet airport's edit";
    EXPECT_NE(package.find(" 1234 1 1 KSBD Package San Bernardino"), std::string::npos) << "the package's edit";
    EXPECT_NE(package.find("ZZQ1 Package Strip"), std::string::npos);
    EXPECT_EQ(package.find("KONT"), std::string::npos) << "no planet airport in the package's file";
    const size_t planet_airports = std::count(planet_before.begin(), planet_before.end(), '\n');
    EXPECT_EQ((size_t)std::count(planet.begin(), planet.end(), '\n'), planet_airports) << "as many rows as it had";

    char path[500];
    snprintf(path, sizeof path, "%s", (folder.app + "Custom Scenery/Test Field/Earth nav data/apt.dat").c_str());
    ASSERT_EQ(IO_apt(0, path), 1);
    EXPECT_EQ(vec_apt.size(), 2u);
    char own[500] = "";
    ASSERT_EQ(IO_apt(0, own), 1);
    ASSERT_TRUE(ksbd());
    EXPECT_EQ(ksbd()->rwy[0].len, 10001.0f);
    EXPECT_EQ(vec_apt[APT_find("KONT")].h, 999.0f);
    MACIBM_finishup(1);
}

// Two packages holding the same airport: the first in name order shows, and saving
// writes each package's own record back to it.
TEST(TerramoldAirports, TwoPackagesWithTheSameAirportEachKeepTheirOwn)
{
    if (getenv(AGAIN_ENV)) GTEST_SKIP() << "a first start only";
    AppFolder folder;
    auto package = [&](const char* name) {
        folder.write(std::string("app/Custom Scenery/") + name + "/Earth nav data/apt.dat",
                     std::string("I\n715 a test package\n\n 1   1200 1 1 KSBD ") + name +
                         " San Bernardino\n10   34.095402  -117.234901 06x  70.000  8000    0.0000    0.0000  150"
                         "   222222  1 0 0 0.25 0\n99\n");
    };
    package("Alpha");
    package("Beta");
    TM_start_up();
    TIN_settle();
    ASSERT_TRUE(ksbd());
    EXPECT_EQ(ksbd()->apt_name, "Alpha San Bernardino");
    set.apt_dirty = 1;
    TIN_menu({"File", "Save Airports"});
    EXPECT_EQ(set.apt_dirty, 0);
    EXPECT_NE(folder.read("app/Custom Scenery/Alpha/Earth nav data/apt.dat").find("KSBD Alpha San"), std::string::npos);
    EXPECT_NE(folder.read("app/Custom Scenery/Beta/Earth nav data/apt.dat").find("KSBD Beta San"), std::string::npos);
    EXPECT_NE(folder.read(PLANET_APT).find("KSBD San Bernardino Intl"), std::string::npos);
    MACIBM_finishup(1);
}

namespace {

// The editor started, the tile moved to KSBD's with its digits, the Objects tab opened.
void start_on_ksbds_objects()
{
    TM_start_up();
    TIN_settle();
    const btn_rec_struct lat_digits = widget(mnw.text[70]);
    click(lat_digits.x2 - 5, lat_digits.y2 - 8);
    const btn_rec_struct lon_digits = widget(mnw.text[71]);
    click(lon_digits.x2 - 5, lon_digits.y2 - 8);
    ASSERT_EQ(env.lat_sou, 34.0f);
    ASSERT_EQ(env.lon_wes, -118.0f);
    const btn_rec_struct tab = widget(mnw.text[101]);
    click(TIN_cx(tab), TIN_cy(tab));
    ASSERT_EQ(set.mainW_tab, 1);
}

}  // namespace

// The object mode: the tile moved to KSBD's with its digits, New Radio Tower by its label
// and a click 1 km north of the airport, its height raised with the field's cells, a
// building placed beside it and deleted, the tower moved with the mouse; saved from the
// File menu; the simulator started at KSBD stands it there, and the next start reopens
// the tile with the tower where it was left.
TEST(TerramoldObjects, ARadioTowerPlacedRaisedAndMovedIsSavedWithTheTile)
{
    if (getenv(AGAIN_ENV) || getenv(OBJECTS_AGAIN_ENV)) GTEST_SKIP() << "a first start only";
    AppFolder folder;
    ASSERT_NO_FATAL_FAILURE(start_on_ksbds_objects());
    std::vector<vec_ins_struct>& objs = buc[0][0].vec_ins;
    const size_t n = objs.size();
    auto type_of = [&](size_t k) { return vec_mod[objs[k].mod].mod_type; };

    const btn_rec_struct mast = widget(mnw.text[22]);
    click(TIN_cx(mast), TIN_cy(mast));
    ASSERT_EQ(set.obj_mode, 3);
    const float lat = 34.0954f + 0.009f, lon = -117.2349f;   // 1 km north of KSBD
    const float x = std::round(ret_x_pix(lon, lat)), y = std::round(ret_y_pix(lat));
    click(mnw.win_x + x, mnw.win_y + y);
    ASSERT_EQ(objs.size(), n + 1);
    EXPECT_EQ(type_of(n), 3);
    EXPECT_NEAR(objs[n].xyzpsi[2], ret_lat(y), 1e-4f);
    EXPECT_NEAR(objs[n].xyzpsi[0], ret_lon(x, y), 1e-4f);
    EXPECT_EQ(set.ins_index, (int)n);
    EXPECT_EQ(set.env_dirty, 1);
    const btn_rec_struct height = widget(mnw.text[26]);
    objs[n].xyzpsi[3] = 0;
    for (int k = 0; k < 3; k++) click(height.x1 + 15, height.y1 + 18 + 10);   // the hundreds cell, upper half
    EXPECT_EQ(objs[n].xyzpsi[3], 300.0f);

    const btn_rec_struct building = widget(mnw.text[21]);
    click(TIN_cx(building), TIN_cy(building));
    click(mnw.win_x + x + 60, mnw.win_y + y - 60);
    ASSERT_EQ(objs.size(), n + 2);
    EXPECT_EQ(type_of(n + 1), 2);
    EXPECT_EQ(objs[n + 1].xyzpsi[3], 300.0f) << "the last object's height";
    const btn_rec_struct del = widget(mnw.text[18]);
    click(TIN_cx(del), TIN_cy(del));
    click(mnw.win_x + x + 58, mnw.win_y + y - 57);
    ASSERT_EQ(objs.size(), n + 1);
    EXPECT_EQ(type_of(n), 3) << "the building went, the tower stays";

    const btn_rec_struct move = widget(mnw.text[19]);
    click(TIN_cx(move), TIN_cy(move));
    const std::vector<unsigned char> old_before = pixels_around(x, y, 6), new_before = pixels_around(x + 30, y, 6);
    TIN_move(mnw.win_x + x, mnw.win_y + y);
    TIN_down(mnw.win_x + x, mnw.win_y + y);
    frames(1);
    for (int s = 1; s <= 6; s++) {
        TIN_move(mnw.win_x + x + 5.0f * s, mnw.win_y + y);
        frames(1);
    }
    TIN_up(mnw.win_x + x + 30, mnw.win_y + y);
    frames(2);
    ASSERT_EQ(objs.size(), n + 1);
    EXPECT_NEAR(objs[n].xyzpsi[0], ret_lon(x + 30, y), 1e-4f);
    EXPECT_NEAR(objs[n].xyzpsi[2], ret_lat(y), 1e-4f);
    EXPECT_NE(pixels_around(x, y, 6), old_before) << "the tower left its place";
    EXPECT_NE(pixels_around(x + 30, y, 6), new_before) << "and shows where it was put";
    shot("object_mode.png");
    const float placed_lat = objs[n].xyzpsi[2], placed_lon = objs[n].xyzpsi[0];

    TIN_menu({"File", "Save Terrain"});
    EXPECT_EQ(set.env_dirty, 0);
    {
        // The simulator's own start-up at KSBD, in its own program, with the saved package.
        char saved[64];
        snprintf(saved, sizeof saved, "%.6f|%.6f", placed_lat, placed_lon);
        const std::string sim = "cd '" + folder.root + "' && AERODECK_EDITOR_SAVED_OBJECT='" + folder.root + "|" + saved +
                                "' '" SV_PLANET_LOAD_TEST "' --gtest_filter=PlanetLoad.TheObjectTheEditor* > sim.txt 2>&1";
        EXPECT_EQ(std::system(sim.c_str()), 0) << folder.read("sim.txt");
        EXPECT_NE(folder.read("sim.txt").find("[       OK ] PlanetLoad.TheObjectTheEditor"), std::string::npos)
            << folder.read("sim.txt");
    }
    TM_menu(307);
    ASSERT_EQ(g_done, 1);
    MACIBM_finishup(1);

    char where[64];
    snprintf(where, sizeof where, "%.6f|%.6f|%zu", placed_lat, placed_lon, objs.size());
    const std::string again = "cd '" + folder.root + "' && " + OBJECTS_AGAIN_ENV + "='" + folder.root + "|" + where +
                              "' '" + own_program_file() +
                              "' --gtest_filter=TerramoldObjects.TheNextStart* > again.txt 2>&1";
    EXPECT_EQ(std::system(again.c_str()), 0) << folder.read("again.txt");
    EXPECT_NE(folder.read("again.txt").find("[       OK ] TerramoldObjects.TheNextStart"), std::string::npos)
        << folder.read("again.txt");
}

// The second start of the case above, in the same folder.
TEST(TerramoldObjects, TheNextStartReopensTheTileWithTheTower)
{
    const char* arg = getenv(OBJECTS_AGAIN_ENV);
    if (!arg) GTEST_SKIP() << "run by ARadioTowerPlacedRaisedAndMovedIsSavedWithTheTile";
    const std::string s = arg;
    const size_t p1 = s.find('|'), p2 = s.find('|', p1 + 1), p3 = s.find('|', p2 + 1);
    const float lat = std::stof(s.substr(p1 + 1, p2 - p1 - 1)), lon = std::stof(s.substr(p2 + 1, p3 - p2 - 1));
    PLAT_set_module_path((s.substr(0, p1) + "/app/Terramold").c_str());
    TM_start_up();
    EXPECT_EQ(env.lat_sou, 34.0f);
    EXPECT_EQ(env.lon_wes, -118.0f);
    EXPECT_EQ(buc[0][0].vec_ins.size(), (size_t)std::stoul(s.substr(p3 + 1))) << "the deleted building stays deleted";
    int towers = 0;
    for (const vec_ins_struct& o : buc[0][0].vec_ins)
        if (vec_mod[o.mod].mod_type == 3 && std::fabs(o.xyzpsi[2] - lat) < 1e-5f && std::fabs(o.xyzpsi[0] - lon) < 1e-5f) {
            towers++;
            EXPECT_EQ(o.xyzpsi[3], 300.0f);
        }
    EXPECT_EQ(towers, 1);
    MACIBM_finishup(1);
}

// Each kind placed by its own tool stands on the map as its symbol: the pixels the
// object changed against the atlas cells of all five kinds, its own fitting best.
TEST(TerramoldObjects, EachKindStandsOnTheMapAsItsOwnSymbol)
{
    if (getenv(AGAIN_ENV) || getenv(OBJECTS_AGAIN_ENV)) GTEST_SKIP() << "a first start only";
    AppFolder folder;
    ASSERT_NO_FATAL_FAILURE(start_on_ksbds_objects());

    struct cell { int kind, label, s1, t1; };   // the kinds' atlas cells, 14 x 16 texels
    const cell cells[5] = {{2, 21, 414, 220}, {3, 22, 396, 220}, {5, 23, 414, 238}, {6, 24, 414, 256}, {8, 25, 414, 274}};
    OGL_bind(468, 0);
    std::vector<unsigned char> atlas(512 * 512 * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.data());
    auto inked = [&](const cell& c, int i, int j, bool flip) {
        return atlas[((size_t)(c.t1 + (flip ? 15 - j : j)) * 512 + c.s1 + i) * 4 + 3] > 127;
    };
    // How many of the symbol's pixels agree with the cell, at the best of a pixel's shift
    // either way and either row order.
    auto fit = [&](const std::vector<unsigned char>& before, const std::vector<unsigned char>& after, const cell& c) {
        int best = 0;
        for (int dx = -1; dx <= 1; dx++)
            for (int dy = -1; dy <= 1; dy++)
                for (bool flip : {false, true}) {
                    int agree = 0;
                    for (int j = 0; j < 16; j++)
                        for (int i = 0; i < 14; i++) {
                            const size_t k = ((size_t)(j + 2 + dy) * 20 + i + 3 + dx) * 3;
                            int d = 0;
                            for (int ch = 0; ch < 3; ch++) d = std::max(d, std::abs(after[k + ch] - before[k + ch]));
                            agree += (d > 40) == inked(c, i, j, flip);
                        }
                    best = std::max(best, agree);
                }
        return best;
    };

    const float lat = 34.3f, lon0 = -117.6f;
    const float y = std::round(ret_y_pix(lat)), x0 = std::round(ret_x_pix(lon0, lat));
    for (int k = 0; k < 5; k++) {
        const float x = x0 + 40.0f * k;
        const btn_rec_struct tool = widget(mnw.text[cells[k].label]);
        click(TIN_cx(tool), TIN_cy(tool));
        ASSERT_EQ(set.obj_mode, cells[k].kind);
        frames(1);
        const std::vector<unsigned char> before = pixels_around(x, y, 10);
        const size_t n = buc[0][0].vec_ins.size();
        click(mnw.win_x + x, mnw.win_y + y);
        ASSERT_EQ(buc[0][0].vec_ins.size(), n + 1) << "kind " << cells[k].kind;
        frames(1);
        const std::vector<unsigned char> after = pixels_around(x, y, 10);
        const int own = fit(before, after, cells[k]);
        for (const cell& other : cells)
            if (other.kind != cells[k].kind) {
                EXPECT_GT(own, fit(before, after, other)) << "kind " << cells[k].kind << " drawn as kind " << other.kind;
            }
    }
    shot("object_kinds.png");
    MACIBM_finishup(1);
}
