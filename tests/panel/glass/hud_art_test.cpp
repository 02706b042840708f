// The head-up display's shipped art read from its files: the symbols the horizon draws
// turned are stored turned back, and its digit sheets leave the leading-zero cell blank
// so a reading of 0 shows nothing.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/ins_path.h"

namespace fs = std::filesystem;

namespace {

struct rgba_image {
    int w = 0, h = 0;
    std::vector<unsigned char> px;   // rows from the top, as stored
    int alpha(int x, int y_up) const { return px[((size_t)(h - 1 - y_up) * w + x) * 4 + 3]; }
};

rgba_image layer_of(int type, int layer)
{
    std::string p = ins_path[type];
    p = p.substr(0, p.size() - 4) + "-" + std::to_string(layer) + ".png";
    for (char& c : p)
        if (c == ':') c = '/';
    rgba_image im;
    png_image pi{};
    pi.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&pi, (fs::path(SV_APP_DIR) / "Resources" / "bitmaps" / p).c_str())) return im;
    pi.format = PNG_FORMAT_RGBA;
    im.w = (int)pi.width, im.h = (int)pi.height;
    im.px.resize(PNG_IMAGE_SIZE(pi));
    if (!png_image_finish_read(&pi, nullptr, im.px.data(), 0, nullptr)) im.w = im.h = 0;
    return im;
}

// The inked box of a rectangle of the image: x0, y0, x1, y1 (y up), all -1 when empty.
std::vector<int> ink_box(const rgba_image& im, int x0, int y0, int x1, int y1)
{
    std::vector<int> b = {-1, -1, -1, -1};
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            if (im.alpha(x, y) > 64) {
                if (b[0] < 0) b = {x, y, x, y};
                b[0] = std::min(b[0], x), b[1] = std::min(b[1], y), b[2] = std::max(b[2], x), b[3] = std::max(b[3], y);
            }
    return b;
}

}  // namespace

TEST(HudArt, TheHorizonsTurnedSymbolsAreStoredAQuarterTurnBack)
{
    const rgba_image rungs = layer_of(554, 1);
    ASSERT_EQ(rungs.w % 25, 0);
    const int fw = rungs.w / 25;
    // frame 12, the horizon: drawn turned a quarter clockwise it lies level, so it is stored upright
    const std::vector<int> b = ink_box(rungs, 12 * fw, 0, 13 * fw, rungs.h);
    ASSERT_GE(b[0], 0);
    EXPECT_LE(b[2] - b[0], 3) << "a narrow upright line";
    EXPECT_GE(b[3] - b[1], rungs.h * 3 / 4);
    // the waterline (frame 0 of the symbols, drawn at 90) upright too; the roll pointer
    // (frame 5, drawn at the roll) a level triangle
    const rgba_image sym = layer_of(554, 2);
    ASSERT_EQ(sym.w % 9, 0);
    const int sw = sym.w / 9;
    const std::vector<int> w = ink_box(sym, 0, 0, sw, sym.h);
    ASSERT_GE(w[0], 0);
    EXPECT_GT(w[3] - w[1], 2 * (w[2] - w[0]));
    const std::vector<int> r = ink_box(sym, 5 * sw, 0, 6 * sw, sym.h);
    ASSERT_GE(r[0], 0);
    EXPECT_LE(std::abs((r[3] - r[1]) - (r[2] - r[0])), 2);
}

TEST(HudArt, DigitSheetsShowNothingForALeadingZero)
{
    for (const int type : {554, 555, 556, 562, 563, 564, 565, 566, 567, 568}) {
        const rgba_image d = layer_of(type, 4);
        ASSERT_GT(d.w, 0) << type;
        const int cw = d.w / 16;
        for (int row = 0; row * 12 + 12 <= d.h && row < 2; row++) {
            EXPECT_LT(ink_box(d, 14 * cw, 12 * row, 15 * cw, 12 * row + 12)[0], 0) << "type " << type << " row " << row;
            EXPECT_GE(ink_box(d, 0, 12 * row, cw, 12 * row + 12)[0], 0) << "type " << type << ": its 0 drawn";
        }
    }
}
