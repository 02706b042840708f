// The editor's paint tools on a small aircraft built in code: the outline export writes
// 24-bit bitmaps an independent reader accepts, with the grey levels in their places;
// existing artwork is never overwritten; touch-up of artwork of the wrong size is a
// message that leaves the artwork alone.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "scene/scene_geo.h"
#include "shell/HL_TYPES.h"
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

}  // namespace
