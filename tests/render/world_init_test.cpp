// World rendering start-up: the radio chatter and its two fatal texts, the world
// texture reload rules, the star lists, the colour tables from the shipped bitmaps and
// from bad ones, and the region's normals and land-use textures.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics2d/texture.h"
#include "io/sound.h"
#include "render/world_init.h"
#include "shell/constants.h"
#include "shell/shared_records.h"
#include "shell/startup.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/image_files.h"
#include "world/world_lists.h"

namespace fs = std::filesystem;

namespace {

// Returns the bytes of a minimal mono, 16-bit PCM sound at the given rate, holding four silent
// samples. The chatter tests vary the rate alone to make a file usable or not.
std::string wav(int rate)
{
    std::string w = "RIFF";
    // Shifting by value writes the low byte first, as RIFF wants, whatever the byte order of the
    // machine.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; i++) w.push_back((char)((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&](uint16_t v) { w.push_back((char)(v & 0xFF)); w.push_back((char)(v >> 8)); };
    // This size counts everything after itself: 36 header bytes and 8 of data make 44, in a file
    // of 52.
    u32(36 + 8);
    w += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32((uint32_t)rate);
    // Bytes per second: one channel of two-byte samples, so 22050 Hz gives 44100.
    u32((uint32_t)rate * 2);
    u16(2);
    u16(16);
    w += "data";
    u32(8);
    w.append(8, '\0');
    return w;
}

// One call to the texture loader as the recorder saw it. The list outlives a test, so each count
// needs loads.clear() before the start-up call it measures.
struct load_rec { int type, index, code; std::string path; };
std::vector<load_rec> loads;
// Takes the texture loader's place: it opens no file, notes the request and marks the slot as
// filled with a 512 x 256 picture. The non-zero tex_vram matters, because the reload tests expect
// a second start-up to leave filled slots alone.
int recording_loader(int type, int index, int code, const char* path)
{
    loads.push_back({type, index, code, path});
    ren.tex_vram[index] = 1;
    ren.tex_dx_tot[index] = 512;
    ren.tex_dy_tot[index] = 256;
    return 1;
}
// Reports failure by returning 0 where the recorder returns 1, to reach the fatal land-use text.
int failing_loader(int, int, int, const char*) { return 0; }

}  // namespace

// Start-up without a drawing context, over a folder of resources that a test may change. The
// program's own paths are colon-separated, while chatter is the same sounds folder in the file
// system's slashes.
class InitFiles : public Unstarted {
protected:
    std::string chatter;
    void SetUp() override
    {
        Unstarted::SetUp();
        // snprintf returns the length it wanted, so a result at or above the buffer's size means a
        // cut-off path, and the test stops here.
        ASSERT_LT(snprintf(wav_path, sizeof wav_path, "%sResources:sounds:", app_path), (int)sizeof wav_path);
        ear_path = std::string(app_path) + "Resources:Earth nav data:";
        mar_path = std::string(app_path) + "Resources:Mars nav data:";
        chatter = folder.app + "Resources/sounds/radio chatter/";
        CON_set_defaults();
        CON_set_planet(0);
    }
    // Replaces the chatter folder's whole contents, so leftovers cannot supply a usable file. Each
    // pair is a name and its bytes; the content "/" makes a directory of that name instead.
    void chatter_only(const std::vector<std::pair<std::string, std::string>>& files)
    {
        fs::remove_all(chatter);
        fs::create_directories(chatter);
        for (const auto& f : files) {
            if (f.second == "/") fs::create_directories(chatter + f.first);
            else IMG_write(chatter + f.first, f.second);
        }
    }
};

// EXPECT_EXIT runs the call in a child process, so the exit does not end the test and each case
// can prepare the folder anew. The first text belongs to an empty folder, the second to one with
// entries but no usable sound.
TEST_F(InitFiles, ChatterFatalTexts)
{
    chatter_only({});
    EXPECT_EXIT(init_world_rendering(0), ::testing::ExitedWithCode(1), "Could not find ATC chatter files!");
    // Directories only, one of them named like a sound: the extension alone must not make it
    // count.
    chatter_only({{"one", "/"}, {"two.wav", "/"}});
    EXPECT_EXIT(init_world_rendering(0), ::testing::ExitedWithCode(1),
                "Could not find WAV files for radio chatter in the following path:");
    // Real files with the right extension, refused for their contents: one has the wrong rate, the
    // other no RIFF header.
    chatter_only({{"cd.wav", wav(44100)}, {"junk.wav", "not a riff file"}});
    EXPECT_EXIT(init_world_rendering(0), ::testing::ExitedWithCode(1),
                "Could not find WAV files for radio chatter in the following path:");
}

TEST_F(InitFiles, ChatterTakesOnlyUsableFilesAndDefaultsAreSet)
{
    // Good.WAV is the only usable entry, and its capitals check that the extension is matched in
    // either case. The others fail by rate, by being a directory and by extension.
    chatter_only({{"cd.wav", wav(44100)}, {"Good.WAV", wav(22050)}, {"folder.wav", "/"}, {"notes.txt", "x"}});
    init_world_rendering(0);
    // One usable file has to fill all fifty slots, 70 to 119; the empty neighbours 69 and 120 show
    // that the filling stops at both ends.
    for (int slot = 70; slot <= 119; slot++) EXPECT_STREQ(SOUND_slot_name(slot), "Good.WAV") << slot;
    EXPECT_STREQ(SOUND_slot_name(69), "");
    EXPECT_STREQ(SOUND_slot_name(120), "");
    EXPECT_EQ(ren.FOV, 60.0f);
    EXPECT_EQ(ren.aglevel, 2);
    EXPECT_EQ(ren.agdist, 6);
    // 45 degrees in radians, a quarter of pi.
    EXPECT_NEAR(ren.circ_psi_rad, 0.785398f, 1e-5f);
    EXPECT_EQ(mnw.lo_raw_dat[14], 9.9e9f);
    EXPECT_STREQ(net.their_port_str[39], "49000");
    EXPECT_EQ(atm.vis_frmult, 1.0f);
}

TEST_F(InitFiles, TheShippedChatterIsUsable)
{
    // The chatter folder is left as the fixture set it up, and a slot only has to have some name,
    // so the test does not depend on which recording lands where.
    init_world_rendering(0);
    for (int slot = 70; slot <= 119; slot++) EXPECT_STRNE(SOUND_slot_name(slot), "") << slot;
}

namespace {

// Rows in the scratch array lie 1024 pixels of four bytes apart even when the bitmap is narrower.
// Pixel (32, 113) starts at byte (113 * 1024 + 32) * 4 = 462976.
const unsigned char* scratch_px(int x, int y) { return scratch_array + ((size_t)y * 1024 + x) * 4; }
int sum(const unsigned char* p) { return p[0] + p[1] + p[2]; }

}  // namespace

TEST_F(InitFiles, ShippedSkyBitmapsReadBack)
{
    // The noon clean sky: blue, the zenith darker than the horizon, away from the sun.
    ASSERT_EQ(OGL_texbmp(TEX_FULL_SIZE, 0, -107, "skycolors:Earth:sky_colors_earth_clean.bmp"), 1);
    EXPECT_EQ(ren.tex_dx_vis[0], 64);
    // 256 rows hold sixteen frames of 16 rows each; frame f starts at row 16 * f.
    EXPECT_EQ(ren.tex_dy_vis[0], 256);
    for (int f : {7, 8}) {
        // Within a frame the horizon is row 0 and the zenith row 15, so frame 7 is read at rows
        // 112 and 127.
        const unsigned char* zenith = scratch_px(0, 16 * f + 15);
        const unsigned char* horizon = scratch_px(0, 16 * f + 0);
        EXPECT_GT(zenith[2], zenith[0]) << f;
        EXPECT_LT(sum(zenith), sum(horizon)) << f;
        EXPECT_LT(zenith[2], horizon[2] + 40) << f;
    }
    // Sunset frames are redder toward the sun than away from it: more red, and more red
    // than blue.
    for (int f : {9, 10, 11}) {
        // Column 32 looks toward the sun and column 0 away from it, both one row above the
        // horizon: row 145 for frame 9.
        const unsigned char* toward = scratch_px(32, 16 * f + 1);
        const unsigned char* away = scratch_px(0, 16 * f + 1);
        EXPECT_GT(toward[0], away[0] + 30) << f;
        EXPECT_GT(toward[0] - toward[2], away[0] - away[2] + 30) << f;
    }
    // The direct light at +6 degrees outshines that at -6, rising and setting.
    ASSERT_EQ(OGL_texbmp(TEX_FULL_SIZE, 0, -107, "skycolors:Earth:light_colors_earth_clean.bmp"), 1);
    EXPECT_GE(ren.tex_dx_vis[0], 34);
    EXPECT_EQ(ren.tex_dy_vis[0], 512);
    // The rows mirror about the middle: rising row r answers to setting row 511 - r, which pairs
    // 64 with 447 and 255 with 256.
    EXPECT_GT(sum(scratch_px(8, 255)), sum(scratch_px(8, 64)) + 200);    // -6 rising is row 64
    EXPECT_GT(sum(scratch_px(8, 256)), sum(scratch_px(8, 447)) + 200);   // -6 setting is row 447
    // Mars by day is butterscotch: more red than blue.
    ASSERT_EQ(OGL_texbmp(TEX_FULL_SIZE, 0, -107, "skycolors:Mars:sky_colors_mars_clean.bmp"), 1);
    EXPECT_GT(scratch_px(0, 16 * 7 + 8)[0], scratch_px(0, 16 * 7 + 8)[2] + 20);
}

TEST_F(InitFiles, ColourTablesByPlanet)
{
    ren.tex_dx_vis[0] = 77.0f;   // land-use texture 0's sizes survive the full-size loads
    init_world_rendering(3);
    EXPECT_EQ(ren.tex_dx_vis[0], 77.0f);
    // These are arrays, not pointers, so sizeof covers one whole table and a single differing byte
    // is enough.
    EXPECT_NE(memcmp(ren.raw_sky_256[0], ren.raw_sky_256[3], sizeof ren.raw_sky_256[0]), 0);
    EXPECT_NE(memcmp(ren.raw_sky_256[0], ren.raw_sky_256[4], sizeof ren.raw_sky_256[0]), 0);
    EXPECT_GT(ren.raw_dir_rgb[0][255][0], 0.5f);
    EXPECT_GT(ren.raw_amb_rgb[0][255][2], ren.raw_amb_rgb[0][0][2]);
    CON_set_planet(1);
    env.planet = 1;
    init_world_rendering(3);
    // On planet 1 tables 1, 2 and 4 must equal table 0, and only table 3 differs, whereas on
    // planet 0 table 4 differed as well.
    for (int k : {1, 2, 4}) {
        EXPECT_EQ(memcmp(ren.raw_sky_256[0], ren.raw_sky_256[k], sizeof ren.raw_sky_256[0]), 0) << k;
        EXPECT_EQ(memcmp(ren.raw_dir_rgb[0], ren.raw_dir_rgb[k], sizeof ren.raw_dir_rgb[0]), 0) << k;
    }
    EXPECT_NE(memcmp(ren.raw_sky_256[0], ren.raw_sky_256[3], sizeof ren.raw_sky_256[0]), 0);
}

TEST_F(InitFiles, MissingOrSmallColourBitmapsGiveTheGradient)
{
    const std::string dir = folder.app + "Resources/bitmaps/skycolors/Earth/";
    // The .png is what has to go, although the loads ask for the .bmp name.
    fs::remove(dir + "sky_colors_earth_clean.png");
    fs::remove(dir + "light_colors_earth_clean.png");
    png_spec tiny;
    tiny.width = tiny.height = 16;
    tiny.color_type = 2;
    // A valid picture that decodes well but is far below the 64 x 256 of the shipped sky, so it is
    // its size that must send table 1 to the gradient.
    IMG_write(dir + "sky_colors_earth_misty.png", IMG_png(tiny, std::vector<uint16_t>(16 * 16 * 3, 200)));
    IMG_write(dir + "light_colors_earth_misty.png", IMG_png(tiny, std::vector<uint16_t>(16 * 16 * 3, 200)));
    memset(scratch_array, 0x77, SCRATCH_BYTES);   // stale scratch contents must not leak in
    init_world_rendering(3);
    // The tables start-up made are copied aside first, because the fallback calls below write over
    // the same ones in ren. Being static keeps the large record off the stack.
    static ren_struct want;
    memcpy(want.raw_sky_256, ren.raw_sky_256, sizeof want.raw_sky_256);
    WORLD_sky_table_fallback(0, 1, 1);
    WORLD_sky_table_fallback(1, 1, 1);
    EXPECT_EQ(memcmp(want.raw_sky_256[0], ren.raw_sky_256[0], sizeof want.raw_sky_256[0]), 0);
    EXPECT_EQ(memcmp(want.raw_sky_256[1], ren.raw_sky_256[1], sizeof want.raw_sky_256[1]), 0);
    for (int k : {0, 1}) {
        EXPECT_NE(ren.raw_sky_256[k][7][3][5][0], 0x77);
        EXPECT_GT(ren.raw_dir_rgb[k][255][0], ren.raw_dir_rgb[k][0][0]);   // day brighter than night
        EXPECT_GT(ren.raw_sky_256[k][7][3][5][2], ren.raw_sky_256[k][0][3][5][2]);
    }
    EXPECT_NE(memcmp(ren.raw_sky_256[0], ren.raw_sky_256[2], sizeof ren.raw_sky_256[0]), 0);   // foggy is shipped
}

TEST_F(InitFiles, RegionNormalsAndLandUseTextures)
{
    // A slope rising 0.1 m per metre toward the east on a 100 m grid.
    for (int i = 0; i < WORLD_GRID_I; i++)
        for (int j = 0; j < WORLD_GRID_J; j++) {
            planexyz[i][j][0] = 100.0f * i;
            planexyz[i][j][1] = 10.0f * i;
            planexyz[i][j][2] = -100.0f * j;
            // The land use changes at column 200, so points 10 and 300, checked below, lie on
            // different textures.
            landuse[i][j] = i < 200 ? 14 : 3;
        }
    memset(ren.tex_vram, 0, sizeof ren.tex_vram);
    ren.num_land_texes = 3;
    // Use 14 goes to slot 0, which is water, and use 3 to slot 2. Slot 1 has a path but no use, so
    // slot 2 is the only one due to load.
    ren.tex_of_use[14] = 0;
    ren.tex_is_water[0] = 1;
    ren.tex_of_use[3] = 2;
    for (int t = 0; t < 3; t++) snprintf(ren.tex_path[t], sizeof ren.tex_path[t], "terrain:tex%d0_000", t);
    WORLD_set_texture_loader(recording_loader);
    loads.clear();
    init_world_rendering(4);
    // Normal of the slope with its height x4: (-0.4, 1, 0) normalised; the last column
    // repeats its neighbour's edge, whose east step is 0: the normal points along the grid.
    EXPECT_NEAR(planenrml[10][10][0], -0.4f / sqrtf(1.16f), 1e-4f);
    EXPECT_NEAR(planenrml[10][10][1], 1.0f / sqrtf(1.16f), 1e-4f);
    EXPECT_NEAR(planenrml[10][10][2], 0.0f, 1e-4f);
    EXPECT_EQ(PLOT_planetex[10][10], 0);
    EXPECT_EQ(PLOT_planetex[300][10], 2);
    ASSERT_EQ(loads.size(), 1u);                 // water is not loaded, texture 1 is unused
    EXPECT_EQ(loads[0].index, 2);
    EXPECT_EQ(loads[0].code, -108);
    EXPECT_EQ(loads[0].path, "terrain:tex20_000.bmp");
    EXPECT_EQ(ren.tex_tiles[0], 1.0f);
    EXPECT_EQ(ren.tex_tiles[2], 2.0f);
    loads.clear();
    init_world_rendering(4);
    EXPECT_TRUE(loads.empty());                  // nothing changed: nothing reloads
    mnw.tex_res += 1;
    init_world_rendering(4);
    EXPECT_EQ(loads.size(), 1u);                 // a new resolution reloads

    // With all points in one place both edges are zero and their cross product has no length to
    // divide by.
    memset(planexyz, 0, sizeof planexyz);        // a degenerate grid: straight up
    init_world_rendering(4);
    EXPECT_EQ(planenrml[5][5][1], 1.0f);
    WORLD_set_texture_loader(failing_loader);
    // Slots still marked as filled would not be loaded again, and the failing loader would never
    // be called.
    memset(ren.tex_vram, 0, sizeof ren.tex_vram);
    EXPECT_EXIT(init_world_rendering(4), ::testing::ExitedWithCode(1), "Could not open land-use texture!");
    WORLD_set_texture_loader(nullptr);
}

// Start-up with a drawing context. WORLD_init_forget drops what an earlier test in the process
// left remembered; otherwise textures could pass for loaded and the first count would come out
// short.
class InitDrawn : public Drawn {
protected:
    void SetUp() override
    {
        Drawn::SetUp();
        WORLD_init_forget();
        CON_set_defaults();
        CON_set_planet(0);
    }
};

TEST_F(InitDrawn, WorldTexturesReloadOnlyWhenSomethingChanged)
{
    WORLD_set_texture_loader(recording_loader);
    loads.clear();
    init_world_rendering(2);
    std::vector<int> sea;
    bool planet = false, moon_last = false, lights = false;
    for (const auto& l : loads) {
        EXPECT_EQ(l.type, TEX_UPLOAD);
        if (l.index >= 251 && l.index <= 362) sea.push_back(l.index);
        if (l.index == 386) planet = l.path == "earth1.bmp";
        if (l.index == 250) moon_last = l.path == "world:moon:moon23.bmp";
        if (l.index == 225) lights = l.path == "world:lites:lights.bmp" && l.code == -110;
    }
    // Seven sea states of sixteen pictures are 112 slots: state 7, picture 16 lands on 251 + 6 *
    // 16 + 15 = 362. The loop below also holds them to loading in slot order.
    ASSERT_EQ(sea.size(), 112u);
    for (int i = 0; i < 112; i++) EXPECT_EQ(sea[i], 251 + i);
    EXPECT_TRUE(planet);
    EXPECT_TRUE(moon_last);
    EXPECT_TRUE(lights);
    // 3072 is 64 x 16 x 3, the size read back below at three bytes a pixel. The recorder would
    // have left 1 here, so this slot gets its picture another way.
    EXPECT_EQ(ren.tex_vram[481], 3072);
    int w = 0, h = 0;
    texture_rgba(481, 0, &w, &h);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 16);
    bool seen_calm = false, seen_high = false;
    for (const auto& l : loads) {
        seen_calm |= l.index == 251 && l.path == "terrain:water -90+90 -180+180:1 Calm:sea01.bmp";
        seen_high |= l.index == 362 && l.path == "terrain:water -90+90 -180+180:7 High:sea16.bmp";
    }
    EXPECT_TRUE(seen_calm && seen_high);

    loads.clear();
    init_world_rendering(2);
    EXPECT_TRUE(loads.empty());   // nothing changed: nothing loads
    CON_set_planet(1);
    env.planet = 1;
    init_world_rendering(2);
    ASSERT_EQ(loads.size(), 2u);  // a planet change: the planet map halves only
    EXPECT_EQ(loads[0].index, 386);
    EXPECT_EQ(loads[0].path, "mars1.bmp");
    EXPECT_EQ(loads[1].index, 387);
    EXPECT_EQ(loads[1].path, "mars2.bmp");

    // A new run in the same process has a context of its own: everything loads again.
    MACIBM_init();
    WORLD_init_forget();
    CON_set_defaults();
    CON_set_planet(0);
    loads.clear();
    init_world_rendering(2);
    // 112 sea pictures and the two planet halves are the least; the moon and the lights come on
    // top.
    EXPECT_GE(loads.size(), 114u) << "the world, the planet and the sea";
    WORLD_set_texture_loader(nullptr);
}

TEST_F(InitDrawn, StarListsFromTheCatalogue)
{
    ear_path = std::string(app_path) + "Resources:Earth nav data:";
    init_world_rendering(1);
    for (int k = 0; k < 6; k++) EXPECT_NE(ren.DL_stars[k], 0) << k;
    for (int k = 0; k < 6; k++) EXPECT_TRUE(glIsList((GLuint)ren.DL_stars[k])) << k;
    // Reading the error also clears it, so the check at the end covers only what follows.
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);

    // Wrong version or no file: no lists, nothing said.
    memset(ren.DL_stars, 0, sizeof ren.DL_stars);
    folder.write("app/Resources/Earth nav data/astro.dat", "I\n600 Version\n1 2 1.0 A\n99\n");
    init_world_rendering(1);
    for (int k = 0; k < 6; k++) EXPECT_EQ(ren.DL_stars[k], 0);
    fs::remove(folder.app + "Resources/Earth nav data/astro.dat");
    init_world_rendering(1);
    for (int k = 0; k < 6; k++) EXPECT_EQ(ren.DL_stars[k], 0);
    // Unclosed and without a final line end: the list is closed all the same.
    folder.write("app/Resources/Earth nav data/astro.dat", "I\n740 Version\n1 2 1.0 A\n3 4 2.0 B");
    init_world_rendering(1);
    EXPECT_NE(ren.DL_stars[1], 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}
