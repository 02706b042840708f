// Texture sizing, the BMP reader, the upload with its edge fill and the mipmap chain.
// Built for the simulator and for the aircraft editor, whose loader never reduces.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <algorithm>
#include <array>
#include <functional>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "shell/text_helpers.h"
#include "graphics2d/texture.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/platform/platform.h"
#include "shell/startup.h"
#include "shell/trace.h"
#include "shell/window.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/image_files.h"

// Pixels that differ in every channel, 0xRRGGBB.
static std::vector<uint32_t> pattern(int w, int h)
{
    std::vector<uint32_t> p((size_t)w * h);
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++) p[(size_t)j * w + i] = (uint32_t)((i * 7 % 256) << 16 | (j * 5 % 256) << 8 | ((i + j) % 256));
    return p;
}

// get_scale on an image of w x h, for the death tests.
static void scale_of(int index, int type, int w, int h)
{
    int dx = w, dy = h, ox = 0, oy = 0, fw = 0;
    get_scale("bad", index, type, &dx, &dy, &ox, &oy, &fw);
}

class Texture : public Drawn {
protected:
    std::string bitmaps() const { return folder.app + "Resources/bitmaps/"; }
    void put(const std::string& name, const std::string& bytes) const { IMG_write(bitmaps() + name, bytes); }
    static const unsigned char* scratch_px(int x, int y, int full_width, int bytes)
    {
        return scratch_array + ((size_t)y * full_width + x) * bytes;
    }
};

TEST_F(Texture, TheScaleFollowsTheResolutionSettingAndTheNumberRules)
{
    struct Case { int tex_res, index, w, h, want_w, want_h; };
    const Case cases[] = {
        {3, 300, 512, 512, 256, 256}, {3, 100, 512, 512, 128, 128}, {3, 468, 512, 512, 512, 512},
        {3, 7942, 512, 512, 512, 512}, {3, 1000, 512, 512, 128, 128}, {3, 430, 512, 512, 128, 128},
        {3, 424, 512, 512, 256, 256},   // the user's aircraft is not halved the extra time
        {3, 204, 512, 512, 512, 512},      // clouds: a reduced scale doubled once
        {1, 230, 512, 512, 512, 512},   // moon phases are never reduced
        {0, 100, 4, 1024, 1, 256},      // never below one pixel: held at 1/4
        {4, 300, 100, 60, 100, 60},     {5, 10, 300, 150, 300, 150},
    };
    for (const Case& c : cases) {
        mnw.tex_res = c.tex_res;
        int dx = c.w, dy = c.h, os_x = 0, os_y = 0, fw = 0;
        get_scale("case", c.index, TEX_UPLOAD, &dx, &dy, &os_x, &os_y, &fw);
        const int want_w = APP_IS_SIM ? c.want_w : c.w, want_h = APP_IS_SIM ? c.want_h : c.h;
        EXPECT_EQ(dx, want_w) << c.index << " at tex_res " << c.tex_res;
        EXPECT_EQ(dy, want_h) << c.index << " at tex_res " << c.tex_res;
        EXPECT_EQ(ren.tex_dx_vis[c.index], (float)want_w);
        int box = 1;
        while (box < want_w) box *= 2;
        EXPECT_EQ(fw, box) << "rows of the box";
        EXPECT_EQ(ren.tex_dx_tot[c.index], (float)box);
    }
    // 300 x 150 terrain is padded to 512 x 256 when not reduced.
    EXPECT_EQ(ren.tex_dy_tot[10], 256.0f);
    // An instrument bitmap is centred on its slot at the slot's scale (the simulator's
    // panel); the other programs paint it unscaled at the corner.
    veh[0].ins_x[5] = 300;
    veh[0].ins_y[5] = 200;
    veh[0].ins_size[5] = 1.5f;
    int dx = 100, dy = 40, os_x = 0, os_y = 0, fw = 0;
    get_scale("slot", 7942 + 5, TEX_PAINT_SLOT, &dx, &dy, &os_x, &os_y, &fw);
    EXPECT_EQ(fw, 1024);
    EXPECT_EQ(dx, APP_IS_SIM ? 150 : 100);
    EXPECT_EQ(os_x, APP_IS_SIM ? 225 : 0);
    EXPECT_EQ(os_y, APP_IS_SIM ? 170 : 0);
}

class TextureDeath : public Unstarted {
protected:
    void put(const std::string& name, const std::string& bytes) const
    {
        IMG_write(folder.app + "Resources/bitmaps/" + name, bytes);
    }
};

// Slot geometry from an aircraft file once reached float-to-int conversions out of
// range (an undefined result) when an instrument bitmap was painted on the panel.
TEST_F(TextureDeath, SlotGeometryThatIsNoNumberOrOffThePanelPaintsNothing)
{
    if (!APP_IS_SIM) GTEST_SKIP() << "only the simulator places bitmaps by slot";
    struct Case { float x, y, size; };
    const Case cases[] = {
        {3e9f, 200, 1}, {300, -3e9f, 1}, {300, 200, NAN}, {300, 200, INFINITY}, {NAN, 200, 1},
        {4e30f, 4e30f, 1e30f},   // offsets that cancel, a size far past any texture
        {300, 200, 0}, {300, 200, -1},
    };
    for (const Case& c : cases) {
        veh[0].ins_x[5] = c.x;
        veh[0].ins_y[5] = c.y;
        veh[0].ins_size[5] = c.size;
        int dx = 100, dy = 40, os_x = 0, os_y = 0, fw = 0;
        EXPECT_EQ(get_scale("slot", 7942 + 5, TEX_PAINT_SLOT, &dx, &dy, &os_x, &os_y, &fw), 0.0f)
            << c.x << " " << c.y << " " << c.size;
    }
    // A broken slot is not the art's fault: the whole load paints nothing and goes on.
    veh[0].ins_size[5] = NAN;
    TEX_align_buffers();
    std::vector<uint32_t> px(16, 0x808080);
    put("slot.bmp", IMG_bmp({4, 4}, px));
    memset(scratch_array, 0, SCRATCH_BYTES);
    EXPECT_EQ(OGL_texbmp(TEX_PAINT_SLOT, 7942 + 5, -109, "slot.bmp"), 0);
    for (size_t i = 0; i < SCRATCH_BYTES; i += 4099) ASSERT_EQ(scratch_array[i], 0) << i;
}

// A damaged image of a user's aircraft once ended the program; it is one message
// naming the file and a red and white checker in its place. The program's own art
// stays fatal (BrokenBitmapsAreFatal).
TEST_F(TextureDeath, ABrokenImageOfAUsersAircraftIsAMessageAndAPlaceholder)
{
    TEX_align_buffers();
    mnw.tex_res = 4;
    C_printf(acf_path, sizeof acf_path, "%sAircraft:", app_path);
    C_printf(cus_path, sizeof cus_path, "%sCustom Scenery:", app_path);
    const std::string good_png = IMG_png({8, 8, 2, 8}, std::vector<uint16_t>(8 * 8 * 3, 200));
    struct Case { const char* file; std::string bytes; const char* why; };
    const Case cases[] = {
        {"panel.bmp", IMG_bmp({4, 4, 24, 0, 40, 0, 20}, std::vector<uint32_t>(16, 0)),
         "Bad bitmap: the file ends before its last row of pixels!"},
        {"panel.bmp", IMG_bmp({4, 4, 32}, std::vector<uint32_t>(16, 0)), "Wrong bitmap color depth for texture!"},
        {"panel.bmp", IMG_bmp({2000, 1}, std::vector<uint32_t>(2000, 0)), "Bitmap too wide!"},
        {"panel.png", good_png.substr(0, good_png.size() - 20), "PNG error!"},
        {"panel.png", "\x89PNX\r\n\x1a\n" + good_png.substr(8), "PING-FILE ERROR!"},
        {"panel.png", IMG_png({1025, 1, 0, 8}, std::vector<uint16_t>(1025, 7)), "Trying to create a texture"},
        {"panel.bmp", IMG_bmp({1, 4096}, std::vector<uint32_t>(4096, 0)), "Bitmap too tall!"},
        {"panel.png", IMG_png({1, 4096, 0, 8}, std::vector<uint16_t>(4096, 7)), "Trying to create a texture"},
    };
    for (const char* where : {"Aircraft/Test/", "Custom Scenery/Test/", "Resources/plugins/Test/"}) {
        for (const Case& c : cases) {
            const std::string dir = folder.app + where;
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
            IMG_write(dir + c.file, c.bytes);
            memset(scratch_array, 0, SCRATCH_BYTES);
            testing::internal::CaptureStderr();
            const int got = OGL_texbmp(TEX_LOAD_ONLY, 300, -107, (std::string(app_path) + where + c.file).c_str());
            const std::string shown = testing::internal::GetCapturedStderr();
            SCOPED_TRACE(std::string(where) + c.file + ": " + c.why);
            EXPECT_EQ(got, 1) << "the placeholder is loaded";
            EXPECT_EQ(shown.find("This image cannot be used:"), shown.rfind("This image cannot be used:")) << shown;
            EXPECT_NE(shown.find("This image cannot be used:"), std::string::npos) << shown;
            EXPECT_NE(shown.find(dir + c.file), std::string::npos) << "names the file: " << shown;
            EXPECT_NE(shown.find(c.why), std::string::npos) << shown;
            EXPECT_EQ(ren.tex_dx_vis[300], 32.0f);
            EXPECT_EQ(ren.tex_dy_vis[300], 32.0f);
            // 8-pixel squares, red at the corner, white beside it
            const unsigned char* red = scratch_array;
            const unsigned char* white = scratch_array + 8 * 3;
            EXPECT_EQ(red[0], win_gamma[255]);
            EXPECT_EQ(red[1], win_gamma[0]);
            EXPECT_EQ(white[1], win_gamma[255]);
        }
    }
}

TEST_F(TextureDeath, BadSizesAndShapesAreFatal)
{
    struct Case { int index, type, w, h; const char* message; };
    const Case cases[] = {
        {9142, TEX_UPLOAD, 8, 8, "Trying to bind too low or high a texture index!"},
        {300, -105, 8, 8, "Trying to creata an invalid texture type!"},
        {300, TEX_UPLOAD, 1025, 8, "Trying to create a texture either less than 1 or greater than 1024!"},
        {300, TEX_UPLOAD, 8, 0, "Trying to create a texture either less than 1 or greater than 1024!"},
    };
    for (const Case& c : cases)
        EXPECT_EXIT({
            scale_of(c.index, c.type, c.w, c.h);
            exit(0);
        }, ::testing::ExitedWithCode(1), c.message) << c.message;
    if (APP_IS_SIM) {
        EXPECT_EXIT({
            scale_of(10, TEX_UPLOAD, 300, 100);
            exit(0);
        }, ::testing::ExitedWithCode(1), "Wrong size terrain texture!");
        EXPECT_EXIT({
            scale_of(7942 + 300, TEX_PAINT_SLOT, 8, 8);
            exit(0);
        }, ::testing::ExitedWithCode(1), "Bad instrument index!");
    }
    // An upload of a size that is not a power of two.
    EXPECT_EXIT({
        ren.tex_dx_tot[300] = 100;
        ren.tex_dy_tot[300] = 64;
        OGL_load_tex("npot", 300, 0, -107, GL_RGB, scratch_array);
        exit(0);
    }, ::testing::ExitedWithCode(1), "OGL_load_tex: Trying to read a texture that is not a power of 2!");
}

TEST_F(Texture, AnImageFillsTheLowerLeftOfItsPowerOfTwoBox)
{
    mnw.tex_res = 4;
    const auto px = pattern(100, 60);
    put("box.bmp", IMG_bmp({100, 60}, px));
    ASSERT_EQ(OGL_texbmp(TEX_UPLOAD, 300, -107, "box.bmp"), 1);
    EXPECT_EQ(ren.tex_dx_vis[300], 100.0f);
    EXPECT_EQ(ren.tex_dy_vis[300], 60.0f);
    EXPECT_EQ(ren.tex_dx_tot[300], 128.0f);
    EXPECT_EQ(ren.tex_dy_tot[300], 64.0f);
    EXPECT_EQ(ren.tex_vram[300], 128 * 64 * 3);
    int w = 0, h = 0;
    const std::vector<unsigned char> tex = texture_rgba(300, 0, &w, &h);
    ASSERT_EQ(w, 128);
    ASSERT_EQ(h, 64);
    for (int y : {0, 30, 59})
        for (int x : {0, 57, 99}) {
            const uint32_t p = px[(size_t)y * 100 + x];
            const unsigned char* t = &tex[((size_t)y * 128 + x) * 4];
            EXPECT_EQ(t[0], win_gamma[p >> 16]) << x << "," << y;
            EXPECT_EQ(t[1], win_gamma[(p >> 8) & 0xFF]);
            EXPECT_EQ(t[2], win_gamma[p & 0xFF]);
        }
}

// The box round an image that is not a power of two held what the last load left
// there, which the linear filter and the mip levels blend into the image's edges.
TEST_F(Texture, TheBoxRoundAnImageHoldsNothingOfAnEarlierLoad)
{
    const std::vector<uint32_t> white(128 * 128, 0xFFFFFF), grey(100 * 60, 0x646464);
    put("white.bmp", IMG_bmp({128, 128}, white));
    put("grey.bmp", IMG_bmp({100, 60}, grey));
    put("grey_png.png", IMG_png({100, 60, 0, 8}, std::vector<uint16_t>(100 * 60, 100)));   // not taken for grey.bmp
    struct Case { const char* file; int tex_res, filter; };
    const Case cases[] = {
        {"grey.bmp", 4, -107}, {"grey.bmp", 4, -109}, {"grey.bmp", 3, -107},
        {"grey_png.png", 4, -107}, {"grey_png.png", 3, -107},   // halved: decoded beside the box, then copied in
        {"grey_png.png", 3, -110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at tex_res " + std::to_string(c.tex_res) + ", code " + std::to_string(c.filter));
        mnw.tex_res = 4;
        ASSERT_EQ(OGL_texbmp(TEX_LOAD_ONLY, 468, -107, "white.bmp"), 1);   // the whole buffer's first rows white
        mnw.tex_res = c.tex_res;
        ASSERT_EQ(OGL_texbmp(TEX_UPLOAD, 300, c.filter, c.file), 1);
        const int vw = (int)ren.tex_dx_vis[300], vh = (int)ren.tex_dy_vis[300];
        ASSERT_LT(vw, (int)ren.tex_dx_tot[300]);
        ASSERT_LT(vh, (int)ren.tex_dy_tot[300]);
        int w = 0, h = 0;
        const std::vector<unsigned char> tex = texture_rgba(300, 0, &w, &h);
        int stale = 0;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                const unsigned char* t = &tex[((size_t)y * w + x) * 4];
                if (x < vw && y < vh) ASSERT_LT(t[0], 200) << "the image itself, at " << x << "," << y;
                else stale += t[0] > 200 || t[1] > 200 || t[2] > 200;
            }
        EXPECT_EQ(stale, 0) << "texels of the box outside the image hold the white load's pixels";
    }
}

TEST_F(Texture, TheMipmapChainEndsAt1x1AndCountsItsBytes)
{
    mnw.tex_res = 4;
    put("chain.bmp", IMG_bmp({256, 64}, pattern(256, 64)));
    // Opaque throughout, so that no level is filled: each is the plain mean of the last.
    std::vector<uint16_t> rgba(8 * 32 * 4), alpha(16 * 4 * 2);
    for (size_t k = 0; k < rgba.size(); k++) rgba[k] = k % 4 == 3 ? 255 : (uint16_t)(k * 37 % 256);
    for (size_t k = 0; k < alpha.size(); k++) alpha[k] = (uint16_t)(k * 53 % 256);
    put("chain4.png", IMG_png({8, 32, 6, 8}, rgba));
    put("chain1.png", IMG_png({16, 4, 4, 8}, alpha));   // grey and alpha: the alpha is the texture
    struct Case { const char* file; int tex, filter, w, h, bytes, levels; std::vector<int> channels; };
    const Case cases[] = {
        {"chain.bmp", 301, -108, 256, 64, 3, 9, {0, 1, 2}},
        {"chain4.png", 302, -111, 8, 32, 4, 6, {0, 1, 2, 3}},
        {"chain1.png", 303, -113, 16, 4, 1, 5, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(OGL_texbmp(TEX_UPLOAD, c.tex, c.filter, c.file), 1);
        int bytes = 0;
        int w = c.w, h = c.h;
        std::vector<unsigned char> prev = texture_rgba(c.tex, 0, &w, &h);
        for (int level = 1; level < c.levels; level++) {
            const int pw = w, ph = h;
            std::vector<unsigned char> cur = texture_rgba(c.tex, level, &w, &h);
            EXPECT_EQ(w, std::max(c.w >> level, 1)) << level;
            EXPECT_EQ(h, std::max(c.h >> level, 1)) << level;
            // Each pixel is the truncated mean of its 2 x 2 block, clamped to the level above.
            for (int j = 0; j < h; j++)
                for (int i = 0; i < w; i++)
                    for (int k : c.channels) {
                        const int i1 = std::min(2 * i + 1, pw - 1), j1 = std::min(2 * j + 1, ph - 1);
                        const int sum = prev[((size_t)2 * j * pw + 2 * i) * 4 + k] + prev[((size_t)2 * j * pw + i1) * 4 + k] +
                                        prev[((size_t)j1 * pw + 2 * i) * 4 + k] + prev[((size_t)j1 * pw + i1) * 4 + k];
                        ASSERT_EQ(cur[((size_t)j * w + i) * 4 + k], sum / 4) << "level " << level << " at " << i << "," << j;
                    }
            prev = cur;
        }
        texture_rgba(c.tex, c.levels, &w, &h);
        EXPECT_EQ(w, 0) << c.levels << " levels in all";
        for (int level = 0; level < c.levels; level++) bytes += std::max(c.w >> level, 1) * std::max(c.h >> level, 1) * c.bytes;
        EXPECT_EQ(ren.tex_vram[c.tex], bytes);
        EXPECT_EQ(ren.tex_dx_tot[c.tex], (float)c.w) << "the level-0 size is restored";
        const int k0 = c.channels[0];
        EXPECT_EQ(memcmp(scratch_array, prev.data() + k0, c.bytes == 1 ? 1 : c.bytes), 0) << "the scratch buffer holds the 1 x 1 level";
    }
}

TEST_F(Texture, TheBmpReaderTakesPaddedRowsLongHeadersAndItsAlphaRules)
{
    mnw.tex_res = 4;
    // 3 pixels wide: 12-byte rows in the file.
    const std::vector<uint32_t> three = {0xFF0000, 0x00FF00, 0x0000FF, 0x808080, 0xFF00FF, 0xFE00FF};
    put("three.bmp", IMG_bmp({3, 2}, three));
    // The same pixels behind a V5 header and a gap that the offset field announces.
    bmp_spec v5{3, 2};
    v5.info_size = 124;
    v5.extra_gap = 6;
    put("five.bmp", IMG_bmp(v5, three));
    for (const char* name : {"three.bmp", "five.bmp"})
        for (int filter : {-109, -110}) {
            ASSERT_EQ(OGL_texbmp(TEX_LOAD_ONLY, 302, filter, name), 1) << name;
            for (int i = 0; i < 6; i++) {
                const unsigned char* p = scratch_px(i % 3, i / 3, 4, 4);
                const uint32_t c = three[i];
                const int r = win_gamma[c >> 16], g = win_gamma[(c >> 8) & 0xFF], b = win_gamma[c & 0xFF];
                EXPECT_EQ(p[0], r) << name << " pixel " << i;
                EXPECT_EQ(p[1], g);
                EXPECT_EQ(p[2], b);
                const int want_a = filter == -109 ? (c == 0xFF00FF ? 0 : 255) : (r + g + b) / 3;
                EXPECT_EQ(p[3], want_a) << name << " pixel " << i << " filter " << filter;
            }
        }
    EXPECT_EQ(scratch_px(0, 1, 4, 4)[3], (win_gamma[128] * 3) / 3) << "a mid grey's brightness";
}

TEST_F(Texture, MissingAndEmptyFilesAreNoError)
{
    EXPECT_EQ(OGL_texbmp(TEX_UPLOAD, 303, -107, "nothing.bmp"), 0);
    put("empty.bmp", "");
    put("short.png", "\x89PNG");
    EXPECT_EQ(OGL_texbmp(TEX_UPLOAD, 303, -107, "empty.bmp"), 0);
    EXPECT_EQ(OGL_texbmp(TEX_UPLOAD, 303, -107, "short.bmp"), 0) << "a PNG of under 8 bytes counts as missing";
    // A name stepping out of the application folder is refused like a missing file.
    const std::string outside = folder.root + "/secret.bmp";
    IMG_write(outside, IMG_bmp({4, 4}, pattern(4, 4)));
    EXPECT_EQ(OGL_texbmp(TEX_UPLOAD, 303, -107, "..:..:..:secret.bmp"), 0);
    // The PNG wins when both exist; a full path keeps its own folder; case-blind names match.
    mnw.tex_res = 4;
    put("both.bmp", IMG_bmp({4, 4}, pattern(4, 4)));
    put("both.png", IMG_png({2, 2, 2, 8}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    ASSERT_EQ(OGL_texbmp(TEX_LOAD_ONLY, 303, -107, "both.bmp"), 1);
    EXPECT_EQ(ren.tex_dx_vis[303], 2.0f);
    IMG_write(folder.app + "Aircraft/Paint.BMP", IMG_bmp({8, 4}, pattern(8, 4)));
    ASSERT_EQ(OGL_texbmp(TEX_LOAD_ONLY, 303, -107, (folder.app + "Aircraft:paint.bmp").c_str()), 1);
    EXPECT_EQ(ren.tex_dx_vis[303], 8.0f);
}

TEST_F(TextureDeath, BrokenBitmapsAreFatal)
{
    struct Case { bmp_spec spec; std::string bytes; const char* message; };
    std::vector<Case> cases = {
        {{4, 4, 24, 0, 40, 0, 20}, "", "Bad bitmap: the file ends before its last row of pixels!"},
        {{4, -4}, "", "Trying to create a texture either less than 1 or greater than 1024!"},
        {{1025, 1}, "", "Bitmap too wide! \\(max is 1024\\)"},
        {{4, 1025}, "", "Bitmap too tall! \\(max is 1024\\)"},
        {{1, 4096}, "", "Bitmap too tall! \\(max is 1024\\)"},
        {{4, 4, 32}, "", "Wrong bitmap color depth for texture!"},
        {{4, 4, 24, 1}, "", "Bitmap is compressed!"},
        {{}, "XX not a bitmap at all, but long enough to have a header of fifty-four bytes...", "not a bitmap"},
    };
    for (const Case& c : cases) {
        const int rows = std::abs(c.spec.height);
        put("bad.bmp", c.bytes.empty() ? IMG_bmp(c.spec, pattern(c.spec.width, rows)) : c.bytes);
        EXPECT_EXIT({
            OGL_texbmp(TEX_UPLOAD, 304, -107, "bad.bmp");
            exit(0);
        }, ::testing::ExitedWithCode(1), c.message) << c.message;
    }
}

TEST_F(Texture, TransparentPixelsTakeTheColourOfOpaqueNeighbours)
{
    ren.tex_dx_tot[305] = 8;
    ren.tex_dy_tot[305] = 8;
    memset(scratch_array, 0, 8 * 8 * 4);
    for (int i = 0; i < 64; i++) scratch_array[i * 4 + 2] = 77;   // transparent blue
    unsigned char* red = scratch_array + (1 * 8 + 1) * 4;          // one opaque red at (1, 1)
    red[0] = 255;
    red[2] = 0;
    red[3] = 255;
    OGL_load_tex("fill", 305, 0, -109, GL_RGBA, scratch_array);
    const unsigned char* near = scratch_array + (3 * 8 + 3) * 4;   // two pixels away each way
    const unsigned char* far = scratch_array + (4 * 8 + 4) * 4;
    EXPECT_EQ(near[0], 255);
    EXPECT_EQ(near[2], 0);
    EXPECT_EQ(near[3], 0) << "it stays transparent";
    EXPECT_EQ(far[0], 0);
    EXPECT_EQ(far[2], 77) << "out of reach: unchanged";
    // The background texture gets no fill.
    ren.tex_dx_tot[480] = 8;
    ren.tex_dy_tot[480] = 8;
    far = scratch_array + (3 * 8 + 3) * 4;
    scratch_array[(3 * 8 + 3) * 4] = 0;
    OGL_load_tex("background", 480, 0, -107, GL_RGBA, scratch_array);
    EXPECT_EQ(far[0], 0);
}

// The fill in its plain form: each transparent pixel takes the mean of the opaque ones
// in the 5 x 5 square around it, cut at the image's edges.
static void plain_edge_fill(unsigned char* a, int dx, int dy)
{
    std::vector<unsigned char> in(a, a + (size_t)dx * dy * 4);
    for (int j = 0; j < dy; j++)
        for (int i = 0; i < dx; i++) {
            unsigned char* px = a + ((size_t)j * dx + i) * 4;
            if (px[3] != 0) continue;
            int sum[3] = {0, 0, 0}, n = 0;
            for (int y = std::max(0, j - 2); y <= std::min(dy - 1, j + 2); y++)
                for (int x = std::max(0, i - 2); x <= std::min(dx - 1, i + 2); x++) {
                    const unsigned char* q = in.data() + ((size_t)y * dx + x) * 4;
                    if (q[3] == 0) continue;
                    for (int c = 0; c < 3; c++) sum[c] += q[c];
                    n++;
                }
            if (n == 0) continue;
            for (int c = 0; c < 3; c++) px[c] = (unsigned char)(sum[c] / n);
        }
}

TEST_F(Texture, TheFillMatchesItsPlainFormWhereOnlySomeRowsAreTransparent)
{
    // Rows with no transparent pixel are skipped: their neighbours must still see their sums.
    struct Case { int dx, dy; std::vector<int> clear_rows; unsigned clear_of_3 = 1; };   // a clear row's share, in thirds
    const Case cases[] = {
        {16, 32, {0, 7, 8, 20, 31}},   // at both edges, a pair, and lone rows
        {8, 8, {}},                    // none at all
        {32, 4, {0, 1, 2, 3}},         // every row
        {4, 16, {5}},
        {2, 8, {0, 3, 7}},             // rows narrower than the square
        {1, 4, {1, 2}},
        {64, 16, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 3},   // a wide transparent band, nothing opaque near its middle
    };
    std::mt19937 rng(7);
    for (const Case& c : cases) {
        std::vector<unsigned char> img((size_t)c.dx * c.dy * 4);
        for (size_t k = 0; k < img.size(); k++) img[k] = (unsigned char)rng();
        for (int j = 0; j < c.dy; j++)
            for (int i = 0; i < c.dx; i++) {
                unsigned char& alpha = img[((size_t)j * c.dx + i) * 4 + 3];
                const bool clear_row = std::find(c.clear_rows.begin(), c.clear_rows.end(), j) != c.clear_rows.end();
                alpha = clear_row && rng() % 3 < c.clear_of_3 ? 0 : (unsigned char)(1 + rng() % 255);
            }
        std::vector<unsigned char> want = img;
        plain_edge_fill(want.data(), c.dx, c.dy);
        ren.tex_dx_tot[305] = (float)c.dx;
        ren.tex_dy_tot[305] = (float)c.dy;
        memcpy(scratch_array, img.data(), img.size());
        OGL_load_tex("fill", 305, 0, -109, GL_RGBA, scratch_array);
        EXPECT_EQ(0, memcmp(scratch_array, want.data(), want.size())) << c.dx << " x " << c.dy;
    }
}

// An alpha image of dx x dy whose alpha is alpha(i, j), colours random.
template <class Alpha>
static std::vector<unsigned char> alpha_image(int dx, int dy, std::mt19937& rng, Alpha alpha)
{
    std::vector<unsigned char> img((size_t)dx * dy * 4);
    for (int j = 0; j < dy; j++)
        for (int i = 0; i < dx; i++) {
            unsigned char* p = &img[((size_t)j * dx + i) * 4];
            for (int c = 0; c < 3; c++) p[c] = (unsigned char)rng();
            p[3] = (unsigned char)alpha(i, j);
        }
    return img;
}

// Shapes whose transparent parts lie beside, between and far from the opaque ones, at
// the edges, and at 32-texel cell boundaries.
struct alpha_case_struct {
    const char* what;
    int dx, dy;
    std::function<int(int, int, std::mt19937&)> alpha;
};

static std::vector<alpha_case_struct> alpha_cases()
{
    return {
        {"1 x 1 opaque", 1, 1, [](int, int, std::mt19937&) { return 255; }},
        {"1 x 1 clear", 1, 1, [](int, int, std::mt19937&) { return 0; }},
        {"2 x 1, one of each", 2, 1, [](int i, int, std::mt19937&) { return i ? 0 : 9; }},
        {"all clear", 64, 32, [](int, int, std::mt19937&) { return 0; }},
        {"all opaque, one row 254", 32, 16, [](int, int j, std::mt19937&) { return j == 5 ? 254 : 255; }},
        {"a sprite in wide margins", 64, 64,
         [](int i, int j, std::mt19937& r) { return i >= 20 && i < 40 && j >= 25 && j < 45 ? 1 + r() % 255 : 0; }},
        {"clear rows between opaque ones", 16, 32, [](int, int j, std::mt19937&) { return j % 7 < 3 ? 0 : 200; }},
        {"lone texels at cell edges", 128, 128,
         [](int i, int j, std::mt19937&) {
             const int edge[] = {0, 31, 32, 63, 64, 95, 96, 127};
             return std::count(edge, edge + 8, i) && std::count(edge, edge + 8, j) && (i + j) % 3 ? 77 : 0;
         }},
        {"one opaque corner", 8, 128, [](int i, int j, std::mt19937&) { return i == 7 && j == 127 ? 255 : 0; }},
        {"random sparse", 256, 64, [](int, int, std::mt19937& r) { return r() % 50 == 0 ? 1 + r() % 255 : 0; }},
        {"random half", 32, 64, [](int, int, std::mt19937& r) { return r() % 2 ? 255 : 0; }},
        {"a panel with windows", 1024, 1024,
         [](int i, int j, std::mt19937&) {
             const bool window = j > 600 || (j > 400 && i > 100 && i < 900) || (i - 500) * (i - 500) + (j - 200) * (j - 200) < 2500;
             return window ? 0 : 255;
         }},
    };
}

// Shipped art with transparency, each loaded as it would be for drawing: the rows the
// upload gets.
static std::vector<std::string> shipped_alpha_art()
{
    return {"interface.png", "panel_fonts.png", "cockpit:-panels-:Panel_General_IFR.png",
            "cockpit:handles:han_flap_GA.png"};
}

// The made shapes (random alpha from the seed) and the shipped art with alpha, as loaded.
static void alpha_test_images(unsigned seed, std::vector<std::pair<std::string, std::vector<unsigned char>>>& images,
                       std::vector<std::pair<int, int>>& sizes)
{
    std::mt19937 rng(seed);
    for (const alpha_case_struct& c : alpha_cases()) {
        images.push_back({c.what, alpha_image(c.dx, c.dy, rng, [&](int i, int j) { return c.alpha(i, j, rng); })});
        sizes.push_back({c.dx, c.dy});
    }
    for (const std::string& name : shipped_alpha_art()) {
        ASSERT_EQ(OGL_texbmp(TEX_LOAD_ONLY, 306, -110, name.c_str()), 1) << name;
        const int dx = (int)ren.tex_dx_tot[306], dy = (int)ren.tex_dy_tot[306];
        images.push_back({name, std::vector<unsigned char>(scratch_array, scratch_array + (size_t)dx * dy * 4)});
        sizes.push_back({dx, dy});
    }
}

TEST_F(Texture, TheFillMatchesItsPlainFormOnShapesAndShippedArt)
{
    mnw.tex_res = 4;
    std::vector<std::pair<std::string, std::vector<unsigned char>>> images;
    std::vector<std::pair<int, int>> sizes;
    ASSERT_NO_FATAL_FAILURE(alpha_test_images(11, images, sizes));
    for (size_t k = 0; k < images.size(); k++) {
        const auto [dx, dy] = sizes[k];
        std::vector<unsigned char> want = images[k].second;
        plain_edge_fill(want.data(), dx, dy);
        ren.tex_dx_tot[305] = (float)dx;
        ren.tex_dy_tot[305] = (float)dy;
        memcpy(scratch_array, images[k].second.data(), want.size());
        OGL_load_tex("fill", 305, 0, -109, GL_RGBA, scratch_array);
        EXPECT_EQ(0, memcmp(scratch_array, want.data(), want.size())) << images[k].first;
    }
}

// What the upload notes of the background texture, in its plain form: texel by texel.
struct bg_notes_struct {
    int box[4];                  // u0, v0, u1, v1, or all 0 when every texel is transparent
    int opaque[2];               // the longest run of wholly opaque rows
    std::vector<std::array<int, 4>> pieces;   // empty when more than 64
};

static bg_notes_struct plain_bg_notes(const unsigned char* a, int dx, int dy)
{
    bg_notes_struct n{{0, 0, 0, 0}, {0, 0}, {}};
    auto alpha = [&](int u, int v) { return a[((size_t)v * dx + u) * 4 + 3]; };
    int run = 0;
    for (int v = 0; v < dy; v++) {
        bool solid = true;
        for (int u = 0; u < dx; u++) solid = solid && alpha(u, v) == 255;
        run = solid ? run + 1 : 0;
        if (run > n.opaque[1] - n.opaque[0]) n.opaque[0] = v + 1 - run, n.opaque[1] = v + 1;
    }
    int u0 = dx, v0 = dy, u1 = -1, v1 = -1;
    for (int v = 0; v < dy; v++)
        for (int u = 0; u < dx; u++)
            if (alpha(u, v)) u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
    if (u1 >= 0) {
        n.box[0] = std::max(u0 - 1, 0);
        n.box[1] = std::max(v0 - 1, 0);
        n.box[2] = std::min(u1 + 2, dx);
        n.box[3] = std::min(v1 + 2, dy);
    }
    // Cells of 32 texels holding a texel within one texel of one with alpha; each cell
    // row's runs of them, grown down while the next cell row has the very same runs.
    const int ci = (dx + 31) / 32, cj = (dy + 31) / 32;
    auto seen = [&](int a, int b) {
        for (int v = std::max(0, b * 32 - 1); v <= std::min(dy - 1, b * 32 + 32); v++)
            for (int u = std::max(0, a * 32 - 1); u <= std::min(dx - 1, a * 32 + 32); u++)
                if (alpha(u, v)) return true;
        return false;
    };
    std::vector<std::array<int, 4>> last_row;
    for (int b = 0; b < cj; b++) {
        std::vector<std::array<int, 4>> row;
        for (int a = 0; a < ci; a++) {
            if (!seen(a, b)) continue;
            if (!row.empty() && row.back()[2] == a * 32) row.back()[2] = std::min(dx, a * 32 + 32);
            else row.push_back({a * 32, b * 32, std::min(dx, a * 32 + 32), std::min(dy, b * 32 + 32)});
        }
        bool same = !row.empty() && row.size() == last_row.size();
        for (size_t r = 0; same && r < row.size(); r++) same = row[r][0] == last_row[r][0] && row[r][2] == last_row[r][2];
        if (same) {
            for (size_t r = 0; r < row.size(); r++) n.pieces[n.pieces.size() - row.size() + r][3] = row[r][3];
            continue;
        }
        n.pieces.insert(n.pieces.end(), row.begin(), row.end());
        last_row = row;
    }
    if (n.pieces.size() > 64) n.pieces.clear();
    return n;
}

TEST_F(Texture, TheBackgroundNotesMatchTheirPlainFormOnShapesAndShippedArt)
{
    mnw.tex_res = 4;
    std::vector<std::pair<std::string, std::vector<unsigned char>>> images;
    std::vector<std::pair<int, int>> sizes;
    ASSERT_NO_FATAL_FAILURE(alpha_test_images(13, images, sizes));
    for (size_t k = 0; k < images.size(); k++) {
        const auto [dx, dy] = sizes[k];
        const char* what = images[k].first.c_str();
        const bg_notes_struct want = plain_bg_notes(images[k].second.data(), dx, dy);
        ren.tex_dx_tot[480] = (float)dx;
        ren.tex_dy_tot[480] = (float)dy;
        memcpy(scratch_array, images[k].second.data(), images[k].second.size());
        OGL_load_tex("background", 480, 0, -107, GL_RGBA, scratch_array);
        float box[4];
        const bool any = want.box[2] > want.box[0];
        ASSERT_EQ(TEX_background_box(box), any) << what;
        for (int c = 0; c < 4 && any; c++) EXPECT_EQ(box[c] * (c % 2 ? dy : dx), (float)want.box[c]) << what << " box " << c;
        // any other texture keeps the same box of the texels that can show
        ren.tex_dx_tot[305] = (float)dx;
        ren.tex_dy_tot[305] = (float)dy;
        memcpy(scratch_array, images[k].second.data(), images[k].second.size());
        OGL_load_tex("shown", 305, 0, -109, GL_RGBA, scratch_array);
        int shown[4];
        ASSERT_EQ(TEX_shown_box(305, shown), any) << what;
        for (int c = 0; c < 4 && any; c++) EXPECT_EQ(shown[c], want.box[c]) << what << " shown " << c;
        float got[64][4];
        const int n = TEX_background_pieces(got, 64);
        ASSERT_EQ(n, (int)want.pieces.size()) << what;
        for (int p = 0; p < n; p++)
            for (int c = 0; c < 4; c++) EXPECT_EQ(got[p][c] * (c % 2 ? dy : dx), (float)want.pieces[p][c]) << what << " piece " << p;
        float band[2];
        const int rows = want.opaque[1] - want.opaque[0];
        ASSERT_EQ(TEX_background_opaque_band(band), rows >= 2) << what;
        if (rows >= 2 && want.opaque[0] > 0) {
            EXPECT_FLOAT_EQ(band[0] * dy, want.opaque[0] + 0.5f) << what;
        }
        if (rows >= 2 && want.opaque[1] < dy) {
            EXPECT_FLOAT_EQ(band[1] * dy, want.opaque[1] - 0.5f) << what;
        }
    }
}

static double progress_clock_s;
static std::vector<std::string> progress_trace;

TEST_F(Texture, AnImageWithoutAlphaShowsWholeAndOneNeverLoadedNotAtAll)
{
    int box[4];
    EXPECT_FALSE(TEX_shown_box(306, box)) << "never loaded";
    EXPECT_FALSE(TEX_shown_box(-1, box));
    EXPECT_FALSE(TEX_shown_box(REN_TEXTURES, box));
    ren.tex_dx_tot[306] = 32.0f;
    ren.tex_dy_tot[306] = 16.0f;
    memset(scratch_array, 0, 32 * 16 * 3);
    OGL_load_tex("rgb", 306, 0, -107, GL_RGB, scratch_array);
    ASSERT_TRUE(TEX_shown_box(306, box));
    EXPECT_EQ(box[0], 0);
    EXPECT_EQ(box[1], 0);
    EXPECT_EQ(box[2], 32);
    EXPECT_EQ(box[3], 16);
}

TEST_F(Texture, ABatchOfLoadsDrawsItsProgressScreenAtMostTwentyTimesASecond)
{
    // The fault it pins: every eighth bitmap of a load drew and swapped a whole start-up
    // screen, several milliseconds each on a software renderer, most of the start's time.
    put("p.png", IMG_png({4, 4, 2, 8}, std::vector<uint16_t>(48, 200)));
    PLAT_set_clock([] { return progress_clock_s; });
    shell_trace_hook = [](const char* step) { progress_trace.push_back(step); };
    plot_init_lights = 1;
    mnw.top_win = 0;   // the screen fills the interface area with its colour
    auto screen_drawn = [](double t_s, auto step) {
        progress_clock_s = t_s;
        clear_black();
        step();
        const px_struct p = pixel(600, 400);
        return p.r + p.g + p.b > 0;
    };
    auto bitmap = [](int index) { return [index] { OGL_texbmp(TEX_UPLOAD, index, -107, "p.png"); }; };
    struct Case { double t_s; bool progress; int index; bool drawn; const char* what; };
    const Case cases[] = {
        {10.00, false, 0, true, "a step draws"},
        {10.01, true, 40, false, "a bitmap 1/100 s later does not"},   // 40 and up: shown by every program
        {10.04, true, 80, false, "nor 4/100 s later"},
        {10.06, true, 120, true, "1/20 s after the last screen it does"},
        {10.07, false, 0, true, "and a step draws whatever the time"},
    };
    for (const Case& c : cases) {
        const bool drawn = c.progress ? screen_drawn(c.t_s, bitmap(c.index))
                                      : screen_drawn(c.t_s, [] { MACIBM_showinit("Will init flight 0."); });
        EXPECT_EQ(drawn, c.drawn) << c.what;
    }
    const std::vector<std::string> want = {"Will init flight 0.", "Loading bitmap p.png.", "Loading bitmap p.png.",
                                           "Loading bitmap p.png.", "Will init flight 0."};
    EXPECT_EQ(progress_trace, want) << "every call is traced, drawn or not";
    plot_init_lights = 0;
    shell_trace_hook = nullptr;
    PLAT_set_clock(nullptr);
}

// The side lengths a PNG or BMP file gives in its header, or 0 x 0 for another file.
static std::pair<int, int> header_size(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    unsigned char h[26] = {};
    f.read((char*)h, sizeof h);
    if (f.gcount() < 26) return {0, 0};
    if (h[0] == 0x89 && h[1] == 'P')
        return {h[16] << 24 | h[17] << 16 | h[18] << 8 | h[19], h[20] << 24 | h[21] << 16 | h[22] << 8 | h[23]};
    if (h[0] == 'B' && h[1] == 'M') {
        const int32_t w = h[18] | h[19] << 8 | h[20] << 16 | h[21] << 24, ht = h[22] | h[23] << 8 | h[24] << 16 | h[25] << 24;
        return {w, ht < 0 ? -ht : ht};
    }
    return {0, 0};
}

// fire.bmp was 64 x 576: the loader boxed it into a texture of 64 x 1024 whose frames
// the flames' t steps no longer met, and half of them showed its stale rows.
TEST_F(Texture, EveryShippedTextureLoadsWholeWithPowerOfTwoSides)
{
    mnw.tex_res = 4;
    int loaded = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder.app)) {
        const std::string p = e.path().string(), ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".png" && ext != ".bmp")) continue;
        std::filesystem::path other = e.path();
        if (ext == ".bmp" && std::filesystem::exists(other.replace_extension(".png"))) continue;   // the loader takes that
        const auto [w, h] = header_size(p);
        const std::string name = p.substr(folder.app.size());
        if (name.rfind("Resources/bitmaps/cockpit/", 0) == 0) continue;   // instrument art: painted onto the panel
        auto power = [](int v) { return v >= 1 && v <= 1024 && (v & (v - 1)) == 0; };
        EXPECT_TRUE(power(w) && power(h)) << name << " is " << w << " x " << h;
        if (!power(w) || !power(h)) continue;
        ASSERT_EQ(OGL_texbmp(TEX_LOAD_ONLY, 300, -107, p.c_str()), 1) << name;
        int own_w = 0, own_h = 0;
        TEX_last_own_size(&own_w, &own_h);
        EXPECT_EQ(own_w, w) << name;
        EXPECT_EQ(own_h, h) << name;
        EXPECT_EQ(ren.tex_dx_vis[300], ren.tex_dx_tot[300]) << name << " is boxed";
        EXPECT_EQ(ren.tex_dy_vis[300], ren.tex_dy_tot[300]) << name << " is boxed";
        loaded++;
    }
    EXPECT_GT(loaded, 100);
}
