// The PNG reader against an independent decoder: every colour type, bit depth and chunk
// combination, built in code, decoded by us and by ImageMagick's convert, must agree
// pixel for pixel once the gamma rule is applied (files without gAMA are taken as 1/1.8,
// corrected to a display gamma of 2.2; a gAMA of 1/2.2 is left alone).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics2d/texture.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/startup.h"
#include "shell/text_helpers.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/image_files.h"

class Png : public Drawn {
protected:
    std::string path(const std::string& name) const { return folder.app + "Resources/bitmaps/" + name; }
    void SetUp() override
    {
        Drawn::SetUp();
        mnw.tex_res = 4;   // no reduction for texture 300
    }
    // ImageMagick's reading of the file: 16-bit RGBA, top row first. It is given the file
    // without its gAMA chunk (it would apply a colour space of its own); the gamma rule is
    // then the test's.
    static std::vector<uint16_t> reference(const std::string& file, int n_px)
    {
        const std::string out = G2D_run("convert '" + file + "' -depth 16 -endian MSB rgba:- 2>/dev/null");
        std::vector<uint16_t> v;
        for (size_t i = 0; i + 1 < out.size(); i += 2)
            v.push_back((uint16_t)((unsigned char)out[i] << 8 | (unsigned char)out[i + 1]));
        if ((int)v.size() != n_px * 4) v.clear();
        return v;
    }
};

// Samples that reach every value of the depth, different in every channel.
static std::vector<uint16_t> samples(int w, int h, int ch, int depth)
{
    const int top = (1 << depth) - 1;
    std::vector<uint16_t> s((size_t)w * h * ch);
    for (size_t i = 0; i < s.size(); i++) s[i] = (uint16_t)((i * 37 + i / ch * 11 + (i % ch) * 101) % (top + 1));
    return s;
}

TEST_F(Png, EveryKindDecodesLikeAnIndependentReader)
{
    const int w = 13, h = 7;   // odd sizes: partial bytes at low depths, short Adam7 passes
    struct Case { const char* what; int type, depth; bool interlaced; double gamma; bool trns; };
    const Case cases[] = {
        {"RGBA 8", 6, 8, false, 0, false},         {"RGBA 8, gAMA 1/2.2", 6, 8, false, 1 / 2.2, false},
        {"RGB 8", 2, 8, false, 1 / 2.2, false},    {"RGB 8 tRNS", 2, 8, false, 1 / 2.2, true},
        {"RGB 16", 2, 16, false, 1 / 2.2, false},  {"RGBA 16", 6, 16, false, 0, false},
        {"grey 1", 0, 1, false, 1 / 2.2, false},   {"grey 2", 0, 2, false, 1 / 2.2, false},
        {"grey 4", 0, 4, false, 0, false},         {"grey 8", 0, 8, false, 1.0, false},
        {"grey 16", 0, 16, false, 1 / 2.2, false}, {"grey 8 tRNS", 0, 8, false, 1 / 2.2, true},
        {"grey+alpha 8", 4, 8, false, 1 / 2.2, false}, {"grey+alpha 16", 4, 16, false, 0, false},
        {"palette 8", 3, 8, false, 1 / 2.2, false}, {"palette 4 tRNS", 3, 4, false, 1 / 2.2, true},
        {"palette 1", 3, 1, false, 0, false},
        {"interlaced RGBA", 6, 8, true, 1 / 2.2, false}, {"interlaced grey 2", 0, 2, true, 0, false},
        {"interlaced palette 8 tRNS", 3, 8, true, 1 / 2.2, true},
    };
    ASSERT_FALSE(G2D_run("convert -version").empty()) << "ImageMagick is installed by tools/deps";
    for (const Case& c : cases) {
        png_spec s{w, h, c.type, c.depth, c.interlaced, c.gamma};
        const int ch = c.type == 0 || c.type == 3 ? 1 : c.type == 2 ? 3 : c.type == 4 ? 2 : 4;
        if (c.type == 3) {
            for (int i = 0; i < (1 << c.depth); i++) s.palette.push_back((uint32_t)(i * 0x3A5F17 + 0x102030) & 0xFFFFFF);
            if (c.trns)
                for (int i = 0; i < (1 << c.depth) / 2; i++) s.trns.push_back((uint8_t)(i * 45));
        } else if (c.trns) {
            const int n = c.type == 2 ? 3 : 1;
            for (int k = 0; k < n; k++) {   // the colour of the first pixel becomes transparent
                s.trns.push_back(0);
                s.trns.push_back(0);
            }
        }
        std::vector<uint16_t> px = samples(w, h, ch, c.depth);
        if (c.trns && c.type != 3)
            for (int k = 0; k < ch; k++) px[k] = 0;
        const std::string file = path("variant.png"), plain = path("plain.png");
        IMG_write(file, IMG_png(s, px));
        png_spec no_gamma = s;
        no_gamma.gamma = 0;
        IMG_write(plain, IMG_png(no_gamma, px));
        const std::vector<uint16_t> ref = reference(plain, w * h);
        ASSERT_FALSE(ref.empty()) << c.what << ": ImageMagick read nothing";

        ASSERT_EQ(OGL_texbmp(TEX_LOAD_ONLY, 300, -109, "variant.png"), 1) << c.what;
        const double file_gamma = c.gamma > 0 ? (double)(uint32_t)(c.gamma * 100000 + 0.5) / 100000 : 1 / 1.8;
        const double exponent = 1.0 / (file_gamma * 2.2);
        const int tol = fabs(exponent - 1) < 1e-3 ? (c.depth == 16 ? 1 : 0) : 1;
        int bad = 0;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                for (int k = 0; k < 4; k++) {
                    const double v = ref[((size_t)y * w + x) * 4 + k] / 65535.0;
                    const int want = (int)lround(255.0 * (k < 3 ? pow(v, exponent) : v));
                    // The buffer holds the bottom row first: file row y is buffer row h - 1 - y.
                    const int got = scratch_array[((size_t)(h - 1 - y) * 16 + x) * 4 + k];
                    if (abs(got - want) > tol && bad++ < 3)
                        ADD_FAILURE() << c.what << ": pixel " << x << "," << y << " channel " << k << " is " << got
                                      << ", want " << want;
                }
        EXPECT_EQ(bad, 0) << c.what;
    }
}

TEST_F(Png, ChannelsComeOutAsAskedAndScalingKeepsRowsApart)
{
    // An RGB file loaded with 4 bytes gets alpha 255; an RGBA file loaded with 3 loses it.
    IMG_write(path("rgb.png"), IMG_png({2, 1, 2, 8, false, 1 / 2.2}, {10, 20, 30, 40, 50, 60}));
    IMG_write(path("rgba.png"), IMG_png({2, 1, 6, 8, false, 1 / 2.2}, {10, 20, 30, 0, 40, 50, 60, 128}));
    ASSERT_EQ(OGL_texbmp(TEX_LOAD_ONLY, 300, -109, "rgb.png"), 1);
    EXPECT_EQ(scratch_array[3], 255);
    EXPECT_EQ(scratch_array[7], 255);
    ASSERT_EQ(OGL_texbmp(TEX_LOAD_ONLY, 300, -107, "rgba.png"), 1);
    const unsigned char want[6] = {10, 20, 30, 40, 50, 60};
    EXPECT_EQ(memcmp(scratch_array, want, 6), 0);

    // 513 pixels wide at half scale: the staging rows must not overlap (a row stride
    // from the box, 512, would shift every row by one pixel more than the last).
    mnw.tex_res = 3;
    const int w = 513, h = 6;
    std::vector<uint16_t> px((size_t)w * h * 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            px[((size_t)y * w + x) * 3 + 0] = (uint16_t)(x & 0xFF);
            px[((size_t)y * w + x) * 3 + 1] = (uint16_t)(x >> 8);
            px[((size_t)y * w + x) * 3 + 2] = (uint16_t)(y * 40);
        }
    IMG_write(path("wide.png"), IMG_png({w, h, 2, 8, false, 1 / 2.2}, px));
    ASSERT_EQ(OGL_texbmp(TEX_LOAD_ONLY, 300, -107, "wide.png"), 1);
    ASSERT_EQ(ren.tex_dx_vis[300], 256.0f);
    ASSERT_EQ(ren.tex_dy_vis[300], 3.0f);
    const int box = 256;
    for (int j = 0; j < 3; j++)
        for (int i : {0, 100, 255}) {
            const unsigned char* p = scratch_array + ((size_t)j * box + i) * 3;
            const int src_x = 2 * i, src_file_row = h - 1 - 2 * j;
            EXPECT_EQ(p[0] | p[1] << 8, src_x) << i << "," << j;
            EXPECT_EQ(p[2], src_file_row * 40) << i << "," << j;
        }
}

TEST_F(Png, PaintingBlendsByAlphaOverTheImageThere)
{
    for (int i = 0; i < 4; i++) {
        unsigned char* d = scratch_array + i * 4;
        d[0] = 0;
        d[1] = 0;
        d[2] = 200;
        d[3] = 255;
    }
    // Alpha 255 replaces, 0 leaves, 128 mixes about half and half (alpha adds, capped).
    IMG_write(path("paint.png"), IMG_png({3, 1, 6, 8, false, 1 / 2.2}, {250, 0, 0, 255, 250, 0, 0, 0, 250, 0, 0, 128}));
    ASSERT_EQ(OGL_texbmp(TEX_PAINT_LL, 0, -107, "paint.png"), 1);
    const unsigned char* p = scratch_array;
    EXPECT_EQ(p[0], 250);
    EXPECT_EQ(p[2], 0);
    EXPECT_EQ(p[3], 255);
    EXPECT_EQ(p[4], 0);
    EXPECT_EQ(p[6], 200);
    EXPECT_NEAR(p[8], 125, 1);
    EXPECT_NEAR(p[10], 100, 1);
    EXPECT_EQ(p[11], 255);
}

class PngDeath : public Unstarted {
protected:
    std::string path(const std::string& name) const { return folder.app + "Resources/bitmaps/" + name; }
};

TEST_F(PngDeath, BrokenFilesAreFatalAfterCleaningUp)
{
    const std::string good = IMG_png({8, 8, 6, 8, false, 1 / 2.2}, samples(8, 8, 4, 8));
    struct Case { std::string bytes; const char* message; };
    const Case cases[] = {
        {good.substr(0, good.size() - 30), "overran end of buffer"},
        {"\x89PNX\r\n\x1a\n" + good.substr(8), "PING-FILE ERROR!"},
        {IMG_png({1025, 1, 0, 8}, std::vector<uint16_t>(1025, 7)),
         "Trying to create a texture either less than 1 or greater than 1024!"},
    };
    for (const Case& c : cases) {
        IMG_write(path("broken.png"), c.bytes);
        EXPECT_EXIT({
            OGL_texbmp(TEX_UPLOAD, 300, -109, "broken.png");
            exit(0);
        }, ::testing::ExitedWithCode(1), c.message) << c.message;
    }
}

TEST_F(Png, LoadsReadAheadComeOutAsTheirOwnReads)
{
    // The fault it pins: pixels decoded ahead handed to a load with another row order,
    // stride or channel count than the load's own decode would give it.
    mnw.tex_res = 3;   // texture 60 is scaled to a quarter, 300 to a half
    std::vector<uint16_t> rgb(16 * 8 * 3), ga(9 * 5 * 2), pal(7 * 3);
    for (size_t i = 0; i < rgb.size(); i++) rgb[i] = (uint16_t)(i * 29 % 256);
    for (size_t i = 0; i < ga.size(); i++) ga[i] = (uint16_t)(i * 53 % 256);
    for (size_t i = 0; i < pal.size(); i++) pal[i] = (uint16_t)(i % 4);
    IMG_write(path("rgb.png"), IMG_png({16, 8, 2, 8, false, 1 / 2.2}, rgb));
    IMG_write(path("ga.png"), IMG_png({9, 5, 4, 8, false, 0}, ga));
    png_spec p{7, 3, 3, 8, true, 1 / 2.2};
    p.palette = {0x102030, 0x405060, 0x708090, 0xA0B0C0};
    p.trns = {255, 0, 128};
    IMG_write(path("pal.png"), IMG_png(p, pal));
    struct Case { int type, index, filter; const char* name; };
    const Case cases[] = {
        {TEX_UPLOAD, 60, -107, "rgb.bmp"},      // scaled through the staging image
        {TEX_LOAD_ONLY, 300, -109, "ga.bmp"},   // grey and alpha as RGBA, scaled
        {TEX_FULL_SIZE, 300, -109, "ga.bmp"},   // the same file straight into the scratch image
        {TEX_LOAD_ONLY, 300, -107, "ga.bmp"},   // and as RGB: another decode of it
        {TEX_LOAD_ONLY, 300, -113, "pal.bmp"},  // one byte, interlaced palette with tRNS
        {TEX_PAINT_LL, 300, -109, "pal.bmp"},   // painted over what the buffer holds
        {TEX_LOAD_ONLY, 300, -107, "none.bmp"}, // no file
    };
    struct Result { int found; float dx, dy, vis_x, vis_y; std::vector<unsigned char> scratch; };
    auto load = [](const Case& c) {
        memset(scratch_array, 0x5A, SCRATCH_BYTES);   // what an earlier load left
        Result r;
        r.found = OGL_texbmp(c.type, c.index, c.filter, c.name);
        r.dx = ren.tex_dx_tot[c.index];
        r.dy = ren.tex_dy_tot[c.index];
        r.vis_x = ren.tex_dx_vis[c.index];
        r.vis_y = ren.tex_dy_vis[c.index];
        r.scratch.assign(scratch_array, scratch_array + SCRATCH_BYTES);
        return r;
    };
    std::vector<Result> own;
    for (const Case& c : cases) own.push_back(load(c));

    std::vector<tex_ahead_struct> ahead;
    for (const Case& c : cases) ahead.push_back({c.type, c.index, c.filter, c.name});
    TEX_read_ahead(ahead.data(), (int)ahead.size());
    for (int i = (int)std::size(cases) - 1; i >= 0; i--) {   // in another order than listed
        const Result r = load(cases[i]);
        const char* what = cases[i].name;
        EXPECT_EQ(r.found, own[i].found) << what << " case " << i;
        EXPECT_EQ(r.dx, own[i].dx) << what << " case " << i;
        EXPECT_EQ(r.dy, own[i].dy) << what << " case " << i;
        EXPECT_EQ(r.vis_x, own[i].vis_x) << what << " case " << i;
        EXPECT_EQ(r.vis_y, own[i].vis_y) << what << " case " << i;
        EXPECT_TRUE(r.scratch == own[i].scratch) << what << " case " << i << ": the scratch image differs";
    }
    TEX_end_read_ahead();
    EXPECT_TRUE(load(cases[0]).scratch == own[0].scratch) << "a load after the read-ahead reads its file itself";
}

TEST_F(Png, ALoadLeavesTheScratchImagesAsIfTheyHadBeenClearedFirst)
{
    // The fault it pins: a load that clears only round the rows it decodes leaving what an
    // earlier load wrote where rows are cut short, padded or never decoded.
    C_printf(acf_path, sizeof acf_path, "%sAircraft:", app_path);
    std::filesystem::create_directories(folder.app + "Aircraft/Test/");
    const std::string big = IMG_png({64, 64, 6, 8}, samples(64, 64, 4, 8));
    const std::string laced = IMG_png({64, 64, 2, 8, true}, samples(64, 64, 3, 8));
    struct Case { const char* what; const char* file; bool users; std::string bytes; int type, index, filter, tex_res; };   // loads whose rows go straight to the scratch image
    const Case cases[] = {
        {"RGB rows shorter than the box", "odd.png", false, IMG_png({100, 60, 2, 8}, samples(100, 60, 3, 8)),
         TEX_LOAD_ONLY, 300, -107, 4},
        {"RGBA rows filling the box, uploaded", "even.png", false, big, TEX_UPLOAD, 300, -109, 4},
        {"1 x 1, mipmapped", "one.png", false, IMG_png({1, 1, 6, 8}, samples(1, 1, 4, 8)), TEX_UPLOAD, 300, -111, 4},
        {"grey at full size", "grey.png", false, IMG_png({37, 5, 0, 8}, samples(37, 5, 1, 8)), TEX_FULL_SIZE, 0, -107, 4},
        {"cut off amid its rows", "cut.png", true, big.substr(0, big.size() / 2), TEX_LOAD_ONLY, 300, -107, 4},
        {"interlaced, cut off", "laced.png", true, laced.substr(0, laced.size() * 3 / 4), TEX_LOAD_ONLY, 300, -107, 4},
        {"painted", "paint.png", false, IMG_png({20, 10, 6, 8}, samples(20, 10, 4, 8)), TEX_PAINT_LL, 0, -107, 4},
    };
    for (const Case& c : cases) {
        IMG_write(c.users ? folder.app + "Aircraft/Test/" + c.file : path(c.file), c.bytes);
        const std::string name = c.users ? std::string(app_path) + "Aircraft/Test/" + c.file : std::string(c.file);
        const bool painting = c.type == TEX_PAINT_LL;
        mnw.tex_res = c.tex_res;
        std::vector<unsigned char> got[2];
        for (int before : {0, 0xA5}) {
            // Painting draws over the scratch image as it is, through the staging one.
            for (size_t k = 0; k < SCRATCH_BYTES; k++) scratch_array[k] = (unsigned char)(painting ? k * 7 : before);
            memset(scratch_array_temp, before, SCRATCH_BYTES + 15);
            EXPECT_EQ(OGL_texbmp(c.type, c.index, c.filter, name.c_str()), 1) << c.what;
            if (c.users) {
                EXPECT_EQ(ren.tex_dx_vis[300], 32.0f) << c.what << ": the placeholder in its place";
            }
            got[before != 0].assign(scratch_array, scratch_array + SCRATCH_BYTES);
        }
        EXPECT_TRUE(got[0] == got[1]) << c.what;
    }
}
