// The shipped FMS art of both units: every key drawn on the box it answers in, the
// screen dark under every row the page letters, and the lettering's 53 cells.
#include <gtest/gtest.h>

#include <png.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/ins_path.h"
#include "tests/panel/radios/fms_fixture.h"

namespace fs = std::filesystem;

namespace {

struct image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;   // rows from the top
    // the pixel at (x, y) from the image's centre, y up
    const unsigned char* at(float x, float y) const
    {
        const int c = (int)(w / 2.0f + x), r = (int)(h / 2.0f - y);
        if (c < 0 || r < 0 || c >= w || r >= h) return nullptr;
        return &rgba[((size_t)r * w + c) * 4];
    }
};

image read_png(const std::string& ins)
{
    std::string p = ins;
    for (char& c : p)
        if (c == ':') c = '/';
    image im;
    png_image pi{};
    pi.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&pi, (fs::path(SV_APP_DIR) / "Resources/bitmaps" / p).c_str())) return im;
    pi.format = PNG_FORMAT_RGBA;
    im.w = (int)pi.width, im.h = (int)pi.height;
    im.rgba.resize(PNG_IMAGE_SIZE(pi));
    if (!png_image_finish_read(&pi, nullptr, im.rgba.data(), 0, nullptr)) im.w = im.h = 0;
    return im;
}

bool same(const unsigned char* a, const unsigned char* b) { return a && b && a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }
int bright(const unsigned char* p) { return p ? p[0] + p[1] + p[2] : -1; }

}  // namespace

TEST(FmsArt, EveryKeyStandsOnItsBoxAndTheScreenUnderEveryRow)
{
    const char* keys[] = {"CLR PLAN", "PREV", "NEXT", "CLR", "DIRECT", "APT", "VOR", "NDB", "FIX", "L/L", "+/-", "LINE1",
                          "LINE2", "LINE3", "1", "E", "BACK", "END", "T", "LOAD", "SAVE", "Z"};
    for (int type : {374, 390}) {
        const image im = read_png(ins_path[type]);
        ASSERT_GT(im.w, 0) << ins_path[type];
        const unsigned char* bezel = im.at(0, -im.h / 2.0f + 2);
        for (const char* k : keys) {
            float x, y;
            ASSERT_TRUE(FMS_key_centre(type, k, &x, &y));
            // a key's plate fills its box but for a pixel's rim; the legend may take its middle
            int plate = 0;
            for (float dx : {-2.0f, 2.0f})
                for (float dy : {-2.0f, 2.0f}) plate += !same(im.at(x + dx, y + dy), bezel);
            EXPECT_EQ(plate, 4) << type << " " << k << " at " << x << ", " << y;
        }
        // the page's rows run from x -60 to -60 + 24 cells of 5 px, y 25 to 77 above the text offset
        const float t = type == 390 ? -19.0f : 0.0f;
        for (float y = t + 25; y < t + 77; y += 1)
            for (float x = -60; x < 60; x += 1) {
                ASSERT_LT(bright(im.at(x + 0.5f, y + 0.5f)), 30) << type << " screen at " << x << ", " << y;
            }
        EXPECT_FALSE(same(im.at(-70, t + 50), im.at(-60, t + 50))) << "the screen ends before the line keys";
        const image font = read_png(std::string(ins_path[type]).substr(0, strlen(ins_path[type]) - 4) + "-4.png");
        EXPECT_EQ(font.w, 265) << "53 cells of 5 px";
        EXPECT_GE(font.h, 12);
        // every glyph cell but the blank carries green ink, the blank none
        for (int cell = 0; cell < 53; cell++) {
            int green = 0;
            for (int r = 0; r < 12; r++)
                for (int c = 0; c < 5; c++) {
                    const unsigned char* p = &font.rgba[((size_t)(font.h - 12 + r) * font.w + cell * 5 + c) * 4];
                    green += p[3] > 100 && p[1] > p[0] + 40 && p[1] > p[2] + 40;
                }
            if (cell == 0) {
                EXPECT_EQ(green, 0);
            } else {
                EXPECT_GT(green, 0) << "cell " << cell;
            }
        }
    }
}
