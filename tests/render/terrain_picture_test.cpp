// The terrain as the user sees it, drawn under Xvfb from a grid built in code with the
// shipped land-use and sea textures: grass to the west, sand to the east and a lake
// ahead, from 300 m up; the same on the moving map; at night under the landing light.
// AERODECK_PICTURES=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "render/terrain.h"
#include "render/water.h"
#include "shell/constants.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "shell/math_helpers.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/render/view_setup.h"
#include "world/tile_reader.h"
#include "world/world_lists.h"

namespace {

float plotxyz[451][401][3];   // the map: pixel positions

// 100 m cells, the origin at node (225, 200); land use: grass west of x = 0, sand east,
// water north of z = -1500 between x = -7500 and 7500.
void patch()
{
    env.planet = 0;
    env.lo_x = -22500.0f;
    env.hi_x = 22500.0f;
    env.lo_z = -20000.0f;
    env.hi_z = 20000.0f;
    for (int i = 0; i < 451; i++)
        for (int j = 0; j < 401; j++) {
            planexyz[i][j][0] = -22500.0f + 100.0f * i;
            planexyz[i][j][1] = 0.0f;
            planexyz[i][j][2] = 20000.0f - 100.0f * j;
            const bool lake = j >= 215 && i >= 150 && i <= 300;
            landuse[i][j] = lake ? 14 : (i < 225 ? 0 : 8);
        }
    flt[0].dob_lat = flt[0].dob_lon = 0.0;   // the world box
    init_world_rendering(4);
    ren.i1_plot = 0;
    ren.i2_plot = 449;
    ren.j1_plot = 0;
    ren.j2_plot = 399;
    ren.ic_plot = 225;
    ren.jc_plot = 200;
}


struct view_struct { int w, h; float eye_y, pitch_deg; };

view_struct camera(float eye_y, float pitch_deg)
{
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    view_struct v{vp[2], vp[3], eye_y, pitch_deg};
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const float n = 1.0f, half = n * tanf(30.0f * 0.0174533f);
    glFrustum(-half, half, -half * v.h / v.w, half * v.h / v.w, n, 60000.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(pitch_deg, 1, 0, 0);
    glTranslatef(0, -eye_y, 0);
    ren.view_xyz[0] = ren.view_xyz[2] = 0.0f;
    ren.view_xyz[1] = eye_y;
    return v;
}

// The window pixel where the ground point (x, 0, z) appears.
void project(const view_struct& v, float x, float z, int* px, int* py)
{
    const float p = v.pitch_deg * 0.0174533f;
    // camera frame: the eye at (0, eye_y, 0) looking north and pitched down
    const float dy = -v.eye_y, dz = z;
    const float cy = dy * cosf(p) - dz * sinf(p);
    const float cz = dy * sinf(p) + dz * cosf(p);
    const float half = tanf(30.0f * 0.0174533f);
    *px = (int)lroundf(v.w * 0.5f * (1.0f + (x / -cz) / half));
    *py = (int)lroundf(v.h * 0.5f * (1.0f + (cy / -cz) / (half * v.h / v.w)));
}

// Black, and the depth buffer cleared: a clear leaves depth alone while depth writes are off.
void clear()
{
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

struct rgb_struct { float r, g, b; };

// The mean colour of the 5 x 5 pixels round (x, y).
rgb_struct mean_at(int x, int y)
{
    unsigned char px[25 * 3];
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x - 2, y - 2, 5, 5, GL_RGB, GL_UNSIGNED_BYTE, px);
    rgb_struct m{0, 0, 0};
    for (int k = 0; k < 25; k++) {
        m.r += px[3 * k] / 25.0f;
        m.g += px[3 * k + 1] / 25.0f;
        m.b += px[3 * k + 2] / 25.0f;
    }
    return m;
}

void save(const char* name)
{
    const char* dir = getenv("AERODECK_PICTURES");
    if (!dir) return;
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    std::vector<unsigned char> px((size_t)vp[2] * vp[3] * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, vp[2], vp[3], GL_RGB, GL_UNSIGNED_BYTE, px.data());
    PICT_save(name, vp[2], vp[3], px);
}

}  // namespace

class TerrainPicture : public Drawn {
protected:
    void SetUp() override
    {
        Drawn::SetUp();
        CON_set_defaults();
        CON_set_planet(0);
        mnw.tex_res = 4;
        ren.current_alpha = 1.0f;
        init_world_rendering(2);   // the sea textures
        patch();
        ren.wat_rgb[0] = 0.15f;
        ren.wat_rgb[1] = 0.30f;
        ren.wat_rgb[2] = 0.45f;
        atm.set_wind_spd_kts[0] = 12.0f;
        atm.wave_amp = 0.3f;
        mnw.prd_FM = 0.05f;
    }
};

TEST_F(TerrainPicture, LandWaterAndTheSeamFrom300m)
{
    ASSERT_GT(ren.tex_vram[ren.tex_of_use[0]], 0) << "grass loaded";
    ASSERT_GT(ren.tex_vram[ren.tex_of_use[8]], 0) << "sand loaded";
    ASSERT_EQ(PLOT_planetex[224][100], 7000) << "the seam column is a border column";
    VIEW_light(0.4f, 0.7f);
    const view_struct v = camera(300.0f, 20.0f);
    clear();
    terrain_grid_2d_3d(planexyz, 3, 1, 1);
    save("terrain_day");

    int x, y;
    project(v, -250, -700, &x, &y);
    const rgb_struct grass = mean_at(x, y);
    project(v, 250, -700, &x, &y);
    const rgb_struct sand = mean_at(x, y);
    project(v, 0, -3000, &x, &y);
    const rgb_struct water = mean_at(x, y);
    EXPECT_GT(grass.g, grass.r + 10) << "grass is green";
    EXPECT_GT(grass.g, grass.b + 10);
    EXPECT_GT(sand.r, sand.b + 30) << "sand is warm";
    EXPECT_GT(sand.r + 5, sand.g);
    // Water: the sea frames tinted by the water colour, unlit.
    EXPECT_GT(water.b, water.g);
    EXPECT_GT(water.g, water.r);
    EXPECT_LT(water.b, 0.45f * 255 + 2);
    EXPECT_GT(water.b, 0.45f * 255 * 0.5f);

    // Across the seam: the border column (x -100..0) blends from grass to sand.
    project(v, -75, -500, &x, &y);
    const rgb_struct west = mean_at(x, y);
    project(v, -8, -500, &x, &y);
    const rgb_struct east = mean_at(x, y);
    const float redness_grass = grass.r - grass.g, redness_sand = sand.r - sand.g;
    EXPECT_LT(west.r - west.g, east.r - east.g) << "sand grows toward the east edge of the border cell";
    EXPECT_GT(east.r - east.g, redness_grass + 5);
    EXPECT_LT(west.r - west.g, redness_sand - 5);
}

// The border masks left a quarter of the land over the water round every shore node: a
// hard translucent square round a one-node island.
TEST_F(TerrainPicture, AOneNodeIslandFadesIntoTheSeaAndEndsAtItsNeighbours)
{
    for (int i = 215; i <= 235; i++)
        for (int j = 190; j <= 210; j++) landuse[i][j] = 14;
    landuse[225][200] = 45;   // beach, at the origin
    init_world_rendering(4);
    ASSERT_EQ(PLOT_planetex[224][199], 7000) << "the island's cells are border cells";
    VIEW_light(0.4f, 0.7f);
    const view_struct v = camera(500.0f, 90.0f);   // straight down on the island
    clear();
    terrain_grid_2d_3d(planexyz, 3, 1, 1);
    save("terrain_island");

    int x, y;
    const auto at = [&](float gx, float gz) {
        project(v, gx, gz, &x, &y);
        return mean_at(x, y);
    };
    const rgb_struct island = at(0, 0), sea = at(200, -160), sea2 = at(-170, 190);
    EXPECT_GT(island.r, island.b + 15) << "the island node shows the beach";
    EXPECT_GT(sea.b, sea.r + 30) << "open water";
    const float noise = std::fabs(sea.r - sea2.r) + 3;
    // the four neighbours and the far corners of the island's cells: water only
    const float around[8][2] = {{100, 0}, {-100, 0}, {0, 100}, {0, -100}, {100, 100}, {-100, 100}, {100, -100}, {-100, -100}};
    for (const auto& p : around) {
        const rgb_struct c = at(p[0], p[1]);
        EXPECT_NEAR(c.r, sea.r, 6 + noise) << p[0] << " " << p[1];
        EXPECT_NEAR(c.g, sea.g, 6 + noise) << p[0] << " " << p[1];
    }
    // half way out: a blend of the two
    for (const auto& p : around) {
        if (p[0] != 0 && p[1] != 0) continue;
        const rgb_struct c = at(p[0] * 0.5f, p[1] * 0.5f);
        EXPECT_GT(c.r, sea.r + 10) << p[0] << " " << p[1];
        EXPECT_LT(c.r, island.r - 10) << p[0] << " " << p[1];
    }
}

TEST_F(TerrainPicture, TheMapShowsWaterInTheMapColour)
{
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    const float scale = 0.018f;   // pixels per metre: the region nearly fills the window
    mnw.map_pix_per_meter = scale;
    mnw.map_os_x = env.lo_x;
    mnw.map_os_z = env.hi_z;
    for (int i = 0; i < 451; i++)
        for (int j = 0; j < 401; j++) {
            plotxyz[i][j][0] = (planexyz[i][j][0] - env.lo_x) * scale;
            plotxyz[i][j][1] = (env.hi_z - planexyz[i][j][2]) * scale;   // north up
            plotxyz[i][j][2] = 0.0f;
        }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, vp[2], 0, vp[3], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    VIEW_light(0.4f, 0.7f);
    clear();
    terrain_grid_2d_3d(plotxyz, 2, 1, 1);
    save("terrain_map");
    // node (225, 250) lies in the lake, (100, 100) on grass
    const rgb_struct water = mean_at((int)plotxyz[225][250][0], (int)plotxyz[225][250][1]);
    const rgb_struct grass = mean_at((int)plotxyz[100][100][0], (int)plotxyz[100][100][1]);
    EXPECT_LE(water.b, 75.5f);
    EXPECT_GT(water.b, 75.0f * 0.5f);
    EXPECT_NEAR(water.r / water.b, 45.0f / 75.0f, 0.08f);   // the map colour, whatever the sky
    EXPECT_NEAR(water.g / water.b, 65.0f / 75.0f, 0.08f);
    EXPECT_GT(grass.g, grass.r + 10);
}

TEST_F(TerrainPicture, TheLandingLightLightsTheGroundAhead)
{
    // Night: no sun, no sky light.
    VIEW_light(0.0f, 0.0f);
    // The pool: a bright disc fading out, as the landing-light map is drawn.
    std::vector<unsigned char> pool(64 * 64 * 3);
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            const float d = hypotf(x - 31.5f, y - 31.5f) / 32.0f;
            const unsigned char v = (unsigned char)(255.0f * fltlim(1.0f - d, 0.0f, 1.0f));
            for (int k = 0; k < 3; k++) pool[(size_t)(y * 64 + x) * 3 + k] = v;
        }
    OGL_bind(224, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 64, 64, 0, GL_RGB, GL_UNSIGNED_BYTE, pool.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    const view_struct v = camera(15.0f, 20.0f);
    ren.plot_lan_litemap = 1;
    ren.sha_or_lit_or_sun = 1;
    veh[0].lan_lite_power = 10.0f;
    ren.light_xyz[0] = 0.0f;
    ren.light_xyz[1] = 14.0f;
    ren.light_xyz[2] = -2.0f;
    ren.light_x_cen = 0.0f;
    ren.light_z_cen = -25.0f;
    ren.light_ds_dx = 1.0f / 20.0f;   // a pool 20 m across and 60 m long
    ren.light_dt_dz = 1.0f / 60.0f;
    ren.light_ds_dz = ren.light_dt_dx = 0.0f;
    clear();
    terrain_grid_2d_3d(planexyz, 3, 1, 1);
    save("terrain_night");
    int x, y;
    project(v, -2, -25, &x, &y);
    const rgb_struct ahead = mean_at(x, y);
    project(v, -12, -25, &x, &y);
    const rgb_struct beside = mean_at(x, y);
    EXPECT_GT(ahead.r + ahead.g + ahead.b, beside.r + beside.g + beside.b + 15);
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1)) << "the terrain turned its light off again";
}


// ---- our scenery tiles round KSBD ----

namespace {

// The region 33..35 N, 119..116 W from the shipped tiles, its textures loaded for a user
// at (lat, lon).
void shipped_region(double lat, double lon)
{
    env.planet = 0;
    env.lat_sou = 33.0f;
    env.lon_wes = -119.0f;
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < 3; c++) read_a_quadrant(33 + r, r, -119 + c, c, 1);
    env.lo_x = env.lo_z = 1e9f;
    env.hi_x = env.hi_z = -1e9f;
    for (int i = 0; i <= 450; i++)
        for (int j = 0; j <= 400; j++) {
            env.lo_x = fminf(env.lo_x, planexyz[i][j][0]);
            env.hi_x = fmaxf(env.hi_x, planexyz[i][j][0]);
            env.lo_z = fminf(env.lo_z, planexyz[i][j][2]);
            env.hi_z = fmaxf(env.hi_z, planexyz[i][j][2]);
        }
    flt[0].dob_lat = lat;
    flt[0].dob_lon = lon;
    init_world_rendering(4);
    ren.i1_plot = ren.j1_plot = 0;
    ren.i2_plot = 449;
    ren.j2_plot = 399;
    ren.ic_plot = 225;
    ren.jc_plot = 200;
}

// The camera at (lat, lon, ele) heading psi, pitched down by pitch_deg.
void camera_at(double lat, double lon, double ele, float psi, float pitch_deg)
{
    float x, y, z;
    xyz_with_latlonel(&x, &y, &z, lat, lon, ele);
    camera(0.0f, pitch_deg);
    glRotatef(psi, 0, 1, 0);
    glTranslatef(-x, -y, -z);
    ren.view_xyz[0] = x;
    ren.view_xyz[1] = y;
    ren.view_xyz[2] = z;
}

// The window pixel of a local point through the current matrices; false behind the eye
// or off the window.
bool to_window(const float* p, int* px, int* py)
{
    float m[16], pr[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    glGetFloatv(GL_PROJECTION_MATRIX, pr);
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    float e[4], c[4];
    for (int r = 0; r < 4; r++) e[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
    for (int r = 0; r < 4; r++) c[r] = pr[r] * e[0] + pr[4 + r] * e[1] + pr[8 + r] * e[2] + pr[12 + r] * e[3];
    if (c[3] <= 0.0f) return false;
    *px = (int)(vp[0] + vp[2] * 0.5f * (1.0f + c[0] / c[3]));
    *py = (int)(vp[1] + vp[3] * 0.5f * (1.0f + c[1] / c[3]));
    return *px >= 3 && *py >= 3 && *px < vp[2] - 3 && *py < vp[3] - 3;
}

bool wet(int i, int j) { return landuse[i][j] == 14 || landuse[i][j] == 15; }

}  // namespace

TEST_F(TerrainPicture, OceanWhereTheShorelinesPutItOffLosAngeles)
{
    shipped_region(33.94, -118.41);
    VIEW_light(0.4f, 0.7f);
    ren.wat_rgb[0] = 0.10f;
    ren.wat_rgb[1] = 0.30f;
    ren.wat_rgb[2] = 0.60f;
    camera_at(33.94, -118.41, 3000.0, 270.0f, 50.0f);   // over KLAX, looking west and down on the coast
    clear();
    terrain_grid_2d_3d(planexyz, 3, 1, 1);
    save("terrain_klax_west");
    // Nodes whose 3 x 3 neighbourhood is all water or all land: the pixel shows the same.
    int water_ok = 0, water_n = 0, land_ok = 0, land_n = 0;
    for (int i = 1; i < 449; i++)
        for (int j = 1; j < 399; j++) {
            int n_wet = 0;
            for (int di = -1; di <= 1; di++)
                for (int dj = -1; dj <= 1; dj++) n_wet += wet(i + di, j + dj);
            if (n_wet != 0 && n_wet != 9) continue;
            int x, y;
            if (!to_window(planexyz[i][j], &x, &y)) continue;
            const rgb_struct c = mean_at(x, y);
            const bool looks_wet = c.b > 1.4f * c.r && c.b > c.g && c.b > 20;
            if (n_wet == 9) {
                water_n++;
                water_ok += looks_wet;
            } else {
                land_n++;
                land_ok += !looks_wet;
            }
        }
    // Cells are about 620 x 555 m: a few dozen nodes lie clear of the shore in view.
    EXPECT_GE(water_n, 5) << "the ocean is in view";
    EXPECT_GE(land_n, 5) << "the coast's land is in view";
    EXPECT_GE(water_ok, water_n * 95 / 100) << water_ok << " of " << water_n;
    EXPECT_GE(land_ok, land_n * 95 / 100) << land_ok << " of " << land_n;
}

TEST_F(TerrainPicture, MountainsStandAboveTheHorizonNorthOfKSBD)
{
    shipped_region(34.095, -117.235);
    VIEW_light(0.4f, 0.7f);
    camera_at(34.095, -117.235, 600.0, 0.0f, 0.0f);   // over KSBD, level, looking north
    clear();
    terrain_grid_2d_3d(planexyz, 3, 1, 1);
    save("terrain_ksbd_north");
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    // Above the level line across the middle of the view: terrain, not the cleared black.
    int drawn = 0, n = 0;
    for (int x = vp[2] / 4; x < vp[2] * 3 / 4; x += 16) {
        const rgb_struct c = mean_at(x, vp[3] / 2 + 40);
        drawn += c.r + c.g + c.b > 30;
        n++;
    }
    EXPECT_GT(drawn, n * 8 / 10) << drawn << " of " << n;
}
