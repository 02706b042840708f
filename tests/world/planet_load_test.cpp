// The planet load in the running simulator: the shipped Earth and Mars data, the
// start airport, the globe list, and the planet switch there and back; the airport file
// and the tile the world editor saved, started on.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>
#include "shell/HL_TYPES.h"
#include "graphics2d/texture.h"
#include "shell/gl_state.h"
#include "shell/math_helpers.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/unseen.h"
#include "tests/sim/sim_fixture.h"
#include "world/apt_file.h"
#include "world/nav_files.h"
#include "world/planet_nav.h"
#include "world/tile_reader.h"

TEST(PlanetLoad, StartOnKsbdThenMarsAndBack)
{
    SimFolder f;
    UNSEEN_start(init_sim);
    const int ksbd = APT_find("KSBD");
    ASSERT_GE(ksbd, 0);
    EXPECT_EQ(msc.loc_apt_wrl, ksbd);
    EXPECT_EQ(vec_apt[ksbd].h, 1159 * 0.3048f);
    EXPECT_GE(vec_nav.size(), 50u);
    EXPECT_EQ(vec_nav[0].nav_name, "USS Enterprise");
    EXPECT_GE(vec_fix.size(), 12u);
    EXPECT_GE(vec_awy.size(), 10u);
    const int kedw = APT_find("KEDW");
    ASSERT_GE(kedw, 0);
    EXPECT_STREQ(vec_apt[kedw].rwy[6].num_str, "22L");
    EXPECT_NE(ren.DL_planet_map, 0);
    EXPECT_TRUE(glIsList((GLuint)ren.DL_planet_map));
    const con_struct earth = con;
    const float lat_sou = env.lat_sou, lon_wes = env.lon_wes;
    EXPECT_EQ(lat_sou, 33.0f);
    EXPECT_EQ(lon_wes, -119.0f);

    snprintf(msc.apt_id_str, sizeof msc.apt_id_str, "MAR1");
    set_planet_specs(1);
    read_planet_nav();
    const int mar1 = APT_find("MAR1");
    ASSERT_GE(mar1, 0);
    EXPECT_EQ(msc.loc_apt_wrl, mar1);
    EXPECT_EQ(vec_apt.size(), 3u);
    EXPECT_EQ(flt[0].dob_lat, (double)vec_apt[mar1].rwy[0].lat) << "on MAR1's first runway";
    EXPECT_EQ(flt[0].dob_lon, (double)vec_apt[mar1].rwy[0].lon);
    for (const vec_nav_struct& n : vec_nav) EXPECT_NE(n.nav_name.substr(0, 4), "USS ") << "no carriers on Mars";
    EXPECT_TRUE(vec_fix.empty() && vec_awy.empty()) << "Mars ships no fixes or airways";
    EXPECT_EQ(con.planet_rad, 3396200.0f);

    snprintf(msc.apt_id_str, sizeof msc.apt_id_str, "KSBD");
    set_planet_specs(0);
    read_planet_nav();
    EXPECT_EQ(memcmp(&con, &earth, sizeof con), 0) << "every constant back as it was";
    EXPECT_EQ(con.planet_deg_mtrs, 111120.0f);
    EXPECT_EQ(msc.loc_apt_wrl, APT_find("KSBD"));
    EXPECT_EQ(env.lat_sou, lat_sou);
    EXPECT_EQ(env.lon_wes, lon_wes);
}

// The globe list as the world screen shows it, drawn orthographically with the shipped
// map halves: the Pacific and Africa each turned to face the viewer.
TEST(PlanetLoad, GlobeShowsOceanOverThePacificAndLandOverAfrica)
{
    SimFolder f;
    UNSEEN_start(init_sim);
    ASSERT_TRUE(OGL_texbmp(-100, 386, -107, "earth1.bmp"));
    ASSERT_TRUE(OGL_texbmp(-100, 387, -107, "earth2.bmp"));
    PLANET_build_globe();
    struct View { const char* what; float lon; bool land; };
    const View views[] = {{"mid-Pacific", -160, false}, {"central Africa", 20, true}, {"Sahara", 10, true},
                          {"south Atlantic", -20, false}};
    for (const View& v : views) {
        glViewport(0, 0, 512, 512);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1.2, 1.2, -1.2, 1.2, -3, 3);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        const float lambda = v.lon + 180.0f;   // the list's longitude column
        const float lat = v.lon == 10 ? 22.0f : v.lon == 20 ? 0.0f : v.lon == -20 ? -30.0f : 0.0f;
        glRotatef(lat, 1, 0, 0);               // tilt the latitude to the centre
        glRotatef(90.0f - lambda, 0, 1, 0);    // the longitude to face +z
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        OGL_setstate(1, 1, 3, 4, 9, 11);
        OGL_setcolorINDEX(45, 1.0f);
        PLANET_call_globe();
        unsigned char px[3];
        glReadPixels(256, 256, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, px);
        const bool blue = px[2] > px[0] + 40 && px[2] > px[1] + 20;
        EXPECT_EQ(!blue, v.land) << v.what << ": " << (int)px[0] << " " << (int)px[1] << " " << (int)px[2];
        EXPECT_GT(px[0] + px[1] + px[2], 60) << v.what << ": the globe is drawn";
        unsigned char corner[3];
        glReadPixels(2, 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, corner);
        EXPECT_EQ(corner[0] + corner[1] + corner[2], 0) << "space around the globe";
    }
}

// The globe's halves were bound through the bind cache while the list compiled: a half
// whose texture the cache already named got no bind and drew with whatever was bound.
TEST(PlanetLoad, TheGlobeListBindsBothHalvesWhateverTheCacheHeld)
{
    SimFolder f;
    UNSEEN_start(init_sim);
    const unsigned char red[3] = {230, 30, 30}, blue[3] = {30, 30, 230};
    for (int k = 0; k < 2; k++) {
        glBindTexture(GL_TEXTURE_2D, 386 + k);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, k ? blue : red);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    OGL_bind(386, 0);   // the cache names the western half's texture
    PLANET_build_globe();
    for (const int lambda : {90, 270}) {   // the list's longitude column facing the viewer
        glBindTexture(GL_TEXTURE_2D, 0);   // what a caller happens to have bound
        glViewport(0, 0, 512, 512);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1.2, 1.2, -1.2, 1.2, -3, 3);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(90.0f - (float)lambda, 0, 1, 0);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        OGL_setstate(1, 1, 3, 4, 9, 11);
        OGL_setcolorINDEX(45, 1.0f);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        PLANET_call_globe();
        unsigned char px[3];
        glReadPixels(256, 256, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, px);
        if (lambda < 180) {
            EXPECT_GT(px[0], px[2] + 100) << "the western half in its own texture";
        } else {
            EXPECT_GT(px[2], px[0] + 100) << "the eastern half in its own texture";
        }
    }
    o_tex[0] = -1;   // the calls above bound behind the cache
}

// Run by Terramold's airport round trip on the planet file it saved (its folder and
// where it put KSBD's tower): the simulator starts on that file and finds KSBD's
// lengthened runway and its moved tower.
TEST(PlanetLoad, TheAirportFileTheEditorSavedIsTheOneStartedOn)
{
    const char* from = getenv("AERODECK_EDITOR_SAVED_APT");
    if (!from) GTEST_SKIP() << "run by Terramold's airport round trip";
    char root[600] = "";
    float twr_lat = 0, twr_lon = 0, len_ft = 0;
    ASSERT_EQ(sscanf(from, "%599[^|]|%f|%f|%f", root, &twr_lat, &twr_lon, &len_ft), 4) << from;
    SimFolder f;
    const std::string apt = "app/Resources/Earth nav data/apt.dat";
    std::ifstream in(std::string(root) + "/" + apt, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(saved.empty());
    f.write(apt, saved);
    UNSEEN_start(init_sim);
    const int ksbd = APT_find("KSBD");
    ASSERT_GE(ksbd, 0);
    EXPECT_EQ(msc.loc_apt_wrl, ksbd) << "started at KSBD";
    EXPECT_NEAR(vec_apt[ksbd].rwy[0].len, len_ft * 0.3048f, 0.01f);
    EXPECT_NEAR(vec_apt[ksbd].twr_lat, twr_lat, 1e-5f);
    EXPECT_NEAR(vec_apt[ksbd].twr_lon, twr_lon, 1e-5f);
}

// Run by Terramold's object round trip on the tile it saved (its folder and where it put
// a radio tower): the simulator starts at KSBD with that package, and its tile reader
// stands the tower there.
namespace {
std::vector<std::pair<float, float>> towers_read;
void tower_read(float x, float z, float, float, const char*, int typ)
{
    if (typ == 3) towers_read.emplace_back(x, z);
}
}  // namespace

TEST(PlanetLoad, TheObjectTheEditorPlacedStandsInTheWorld)
{
    const char* from = getenv("AERODECK_EDITOR_SAVED_OBJECT");
    if (!from) GTEST_SKIP() << "run by Terramold's object round trip";
    char root[600] = "";
    double lat = 0, lon = 0;
    ASSERT_EQ(sscanf(from, "%599[^|]|%lf|%lf", root, &lat, &lon), 3) << from;
    SimFolder f;
    const std::string pkg = "/Custom Scenery/New Custom Scenery";
    std::filesystem::copy(std::string(root) + "/app" + pkg, f.app + pkg, std::filesystem::copy_options::recursive);
    TILE_obs_hook = tower_read;
    UNSEEN_start(init_sim);
    TILE_obs_hook = nullptr;
    ASSERT_EQ(msc.loc_apt_wrl, APT_find("KSBD"));
    double x = 0, y = 0, z = 0;
    xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, 0);
    float best = 1e9f;
    for (const auto& t : towers_read) best = std::min(best, std::hypot(t.first - (float)x, t.second - (float)z));
    EXPECT_LT(best, 5.0f) << "metres from where the editor placed it, of " << towers_read.size() << " towers read";
}
