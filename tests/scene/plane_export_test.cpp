// The editor's paint tools on a small aircraft built in code: the outline export writes
// 24-bit bitmaps an independent reader accepts, with the grey levels in their places;
// existing artwork is never overwritten; touch-up of artwork of the wrong size is a
// message that leaves the artwork alone, and of the right size keeps every pixel it does
// not draw on byte for byte, in the file it read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "scene/scene_geo.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/image_files.h"
#include "tests/scene/geo_fixture.h"
#include "shell/text_helpers.h"

namespace fs = std::filesystem;

namespace {

struct Export : Drawn {
    std::string stem;   // the fixture aircraft's file path less ".acf"
    void SetUp() override
    {
        Drawn::SetUp();
        GEO_fix_plane();
        veh_struct& v = veh[0];
        v.flap[9][0] = 1;   // a flap on the inner element of the right wing
        v.flap_elR[9] = 0.0f;
        v.flap_elT[9] = 1.0f;
        v.flap_cratR = v.flap_cratT = 0.3f;
        fs::create_directories(folder.app + "Aircraft/Fix");
        const std::string p = std::string(app_path) + "Aircraft:Fix:Fix.acf";
        ASSERT_LT(p.size(), sizeof v.path);
        C_to_C(p.c_str(), v.path);
        snprintf(v.name, sizeof v.name, "Fix.acf");
        stem = folder.app + "Aircraft/Fix/Fix";
    }
    static std::string bytes(const std::string& path)
    {
        std::ifstream f(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    }
    // grey level at column i, row j (row 0 the bitmap's bottom, texture t = 0)
    static int level(const std::string& b, int i, int j)
    {
        return (unsigned char)b[54 + ((size_t)j * 1024 + i) * 3];
    }
};

TEST_F(Export, OutlineLevelsAndIndependentReader)
{
    load_plane_geo(0, 1, 0, 0);
    const std::string p1 = stem + "_paint.bmp", p2 = stem + "_paint2.bmp";
    ASSERT_TRUE(fs::exists(p1));
    ASSERT_TRUE(fs::exists(p2));
    EXPECT_EQ(G2D_run("identify -format '%w %h %z' '" + p1 + "'"), "1024 1024 8");
    EXPECT_EQ(G2D_run("identify -format '%w %h %z' '" + p2 + "'"), "1024 256 8");
    const std::string b = bytes(p1);
    ASSERT_EQ(b.size(), 54u + 1024u * 1024u * 3u);   // 24 bits a pixel
    EXPECT_EQ((unsigned char)b[28], 24);

    // the right wing's inner element, half way out (rows 0-196): surface, flap, hinge
    EXPECT_EQ(level(b, 850, 98), 255);
    EXPECT_EQ(level(b, 985, 98), 200);
    int hinge = 0;
    for (int i = 900; i < 980; i++) hinge += level(b, i, 98) == 0;
    EXPECT_EQ(hinge, 1);
    EXPECT_EQ(level(b, 1015, 98), 100);   // aft of the trailing edge
    EXPECT_EQ(level(b, 950, 196), 0);     // the flap's outer end
    EXPECT_EQ(level(b, 950, 300), 255);   // the outer element has no surface
    EXPECT_EQ(level(b, 700, 450), 100);   // the rectangle of a body the aircraft lacks
    int border = 0, inside = 0;
    for (int j = 774; j < 1024; j++)
        for (int i = 0; i < 772; i++) {
            border += level(b, i, j) == 220;
            inside += level(b, i, j) == 255;
        }
    EXPECT_GT(border, 500);   // the fuselage cells' edges
    EXPECT_GT(inside, 5000);
}

// Existing artwork gets "new" appended to its name and stays byte for byte.
TEST_F(Export, ExistingArtworkIsKept)
{
    bmp_spec s;
    s.width = 1024;
    s.height = 1024;
    IMG_write(stem + "_paint.bmp", IMG_bmp(s, std::vector<uint32_t>(1024 * 1024, 0x336699)));
    const std::string before = bytes(stem + "_paint.bmp");
    load_plane_geo(0, 1, 0, 0);
    EXPECT_EQ(bytes(stem + "_paint.bmp"), before);
    ASSERT_TRUE(fs::exists(stem + "_paint.bmpnew"));
    EXPECT_EQ(bytes(stem + "_paint.bmpnew").size(), 54u + 1024u * 1024u * 3u);
    EXPECT_TRUE(fs::exists(stem + "_paint2.bmp"));   // none there: a plain name
    EXPECT_FALSE(fs::exists(stem + "_paint2.bmpnew"));
}

// Touch-up: artwork of the wrong size is refused with a message and left alone; artwork
// of the right size is touched up in place.
TEST_F(Export, TouchUpSizes)
{
    bmp_spec small;
    small.width = 512;
    small.height = 512;
    IMG_write(stem + "_paint.bmp", IMG_bmp(small, std::vector<uint32_t>(512 * 512, 0x336699)));
    bmp_spec right;
    right.width = 1024;
    right.height = 256;
    IMG_write(stem + "_paint2.bmp", IMG_bmp(right, std::vector<uint32_t>(1024 * 256, 0x808080)));
    const std::string before = bytes(stem + "_paint.bmp");
    load_plane_geo(0, 0, 1, 0);
    EXPECT_EQ(bytes(stem + "_paint.bmp"), before);
    EXPECT_FALSE(fs::exists(stem + "_paint.bmpnew"));
    EXPECT_EQ(bytes(stem + "_paint2.bmp").size(), 54u + 1024u * 256u * 3u);
}

// The touch-up read the artwork through the gamma table and wrote it back, lightening
// it, and wrote a .bmp beside a .png that kept priority over it.
TEST_F(Export, TouchUpKeepsTheArtworksOwnPixelsInTheFileItRead)
{
    unsigned char saved[256];
    memcpy(saved, win_gamma, sizeof saved);
    for (int i = 0; i < 256; i++) win_gamma[i] = (unsigned char)(255.0 * pow(i / 255.0, 0.6) + 0.5);
    ASSERT_NE(win_gamma[0x33], 0x33);

    // A BMP: the wing's inner element keeps its paint, the ground aft of it is touched up.
    bmp_spec s;
    s.width = s.height = 1024;
    IMG_write(stem + "_paint.bmp", IMG_bmp(s, std::vector<uint32_t>(1024 * 1024, 0x336699)));
    load_plane_geo(0, 0, 1, 0);
    std::string b = bytes(stem + "_paint.bmp");
    ASSERT_EQ(b.size(), 54u + 1024u * 1024u * 3u);
    auto bgr = [&](int i, int j) {
        const size_t at = 54 + ((size_t)j * 1024 + i) * 3;
        return (unsigned)(unsigned char)b[at + 2] << 16 | (unsigned)(unsigned char)b[at + 1] << 8 | (unsigned char)b[at];
    };
    EXPECT_EQ(bgr(850, 98), 0x336699u) << "untouched: as it was stored";
    EXPECT_EQ(bgr(1015, 98), 0x646464u) << "touched up";

    // A PNG beside it keeps priority: it is read and written, the BMP left as it is.
    png_spec p;
    p.width = p.height = 1024;
    p.color_type = 2;
    std::vector<uint16_t> rgb((size_t)1024 * 1024 * 3);
    for (size_t k = 0; k < rgb.size(); k += 3) rgb[k] = 0x33, rgb[k + 1] = 0x66, rgb[k + 2] = 0x99;
    IMG_write(stem + "_paint.png", IMG_png(p, rgb));
    const std::string bmp_before = bytes(stem + "_paint.bmp");
    load_plane_geo(0, 0, 1, 0);
    EXPECT_TRUE(bytes(stem + "_paint.bmp") == bmp_before) << "the BMP beside it untouched";
    const std::string png = "'" + stem + "_paint.png'";
    EXPECT_EQ(G2D_run("identify -format '%w %h' " + png), "1024 1024");
    EXPECT_EQ(G2D_run("convert " + png + " -format '%[hex:p{850,925}]' info:"), "336699") << "row 98 from the bottom";
    EXPECT_EQ(G2D_run("convert " + png + " -format '%[hex:p{1015,925}]' info:"), "646464");
    memcpy(win_gamma, saved, sizeof saved);
}

}  // namespace
