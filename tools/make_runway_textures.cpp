// The runway pieces: asphalt and concrete marks (blast pad, displaced-threshold arrows,
// threshold bars, designator letters and numbers, aiming and touchdown-zone blocks,
// pavement, shoulders, centre line), the unpaved surfaces and the helipads, 128 x 128
// each. Every piece spans the runway's width across (s) and one piece along (t, image
// bottom to top in the landing direction); letters and numbers fill a quarter-length
// piece, so their glyphs are drawn four times taller than they will look.
// Usage: make_runway_textures <bitmaps folder>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/png_out.h"

namespace {

constexpr int S = 128;

struct rgba { float r, g, b, a; };

struct image {
    std::vector<rgba> px = std::vector<rgba>(S * S);
    rgba& at(int x, int y) { return px[(size_t)y * S + x]; }   // y from the bottom (t = 0)
};

uint32_t hash(uint32_t x, uint32_t y, uint32_t seed)
{
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
float noise01(int x, int y, uint32_t seed) { return (hash((uint32_t)x & (S - 1), (uint32_t)y & (S - 1), seed) & 0xFFFF) / 65535.0f; }

// Smooth noise on a wrapped grid of cell px, so every piece tiles along and across.
float smooth(int x, int y, int cell, uint32_t seed)
{
    const int n = S / cell;
    const float fx = (float)x / cell, fy = (float)y / cell;
    const int x0 = (int)fx, y0 = (int)fy;
    const float ax = fx - x0, ay = fy - y0;
    auto v = [&](int i, int j) { return (hash((uint32_t)(i % n), (uint32_t)(j % n), seed) & 0xFFFF) / 65535.0f; };
    const float sx = ax * ax * (3 - 2 * ax), sy = ay * ay * (3 - 2 * ay);
    return (v(x0, y0) * (1 - sx) + v(x0 + 1, y0) * sx) * (1 - sy) + (v(x0, y0 + 1) * (1 - sx) + v(x0 + 1, y0 + 1) * sx) * sy;
}

enum surface { ASPHALT, CONCRETE, GRASS, DIRT, GRAVEL, LAKEBED };

rgba ground(surface s, int x, int y)
{
    const float fine = noise01(x, y, 11 + s) - 0.5f, broad = smooth(x, y, 32, 5 + s) - 0.5f;
    switch (s) {
    case ASPHALT: {
        const float l = 0.24f + 0.07f * fine + 0.03f * broad;
        return {l, l, l * 1.04f, 1};
    }
    case CONCRETE: {
        float l = 0.66f + 0.04f * fine + 0.04f * broad;
        if (x % 32 == 0 || y % 64 == 0) l -= 0.12f;   // slab joints
        return {l, l * 0.99f, l * 0.95f, 1};
    }
    case GRASS: {
        const float l = 0.9f + 0.25f * fine + 0.2f * broad + ((x / 16) % 2 ? 0.05f : 0.0f);   // mown rows
        return {0.22f * l, 0.42f * l, 0.15f * l, 1};
    }
    case DIRT: {
        const float l = 0.9f + 0.2f * fine + 0.25f * broad;
        return {0.45f * l, 0.34f * l, 0.22f * l, 1};
    }
    case GRAVEL: {
        const float l = 0.85f + 0.45f * fine + 0.1f * broad;
        return {0.55f * l, 0.52f * l, 0.47f * l, 1};
    }
    case LAKEBED: {
        const float l = 0.95f + 0.06f * fine + 0.1f * broad;
        return {0.80f * l, 0.74f * l, 0.62f * l, 1};
    }
    }
    return {0, 0, 0, 1};
}

// White paint over the surface, slightly worn.
void paint(image& im, surface s, int x, int y)
{
    if (x < 0 || y < 0 || x >= S || y >= S) return;
    if (noise01(x, y, 99) < 0.05f) return;
    const float w = 0.86f + 0.08f * noise01(x, y, 7);
    im.at(x, y) = {w, w, w * 0.98f, 1};
    (void)s;
}

void rect(image& im, surface s, int x0, int y0, int x1, int y1)   // inclusive
{
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) paint(im, s, x, y);
}

image plain(surface s)
{
    image im;
    for (int y = 0; y < S; y++)
        for (int x = 0; x < S; x++) im.at(x, y) = ground(s, x, y);
    return im;
}

void centre_stripe(image& im, surface s, int y0 = 16, int y1 = 111) { rect(im, s, 62, y0, 65, y1); }

// Block glyphs on a 3 x 5 grid of cells: strokes 5 px across, 14 px along.
const char* const digit_rows[10][5] = {
    {"###", "# #", "# #", "# #", "###"}, {" # ", "## ", " # ", " # ", "###"}, {"###", "  #", "###", "#  ", "###"},
    {"###", "  #", "###", "  #", "###"}, {"# #", "# #", "###", "  #", "  #"}, {"###", "#  ", "###", "  #", "###"},
    {"###", "#  ", "###", "# #", "###"}, {"###", "  #", "  #", "  #", "  #"}, {"###", "# #", "###", "# #", "###"},
    {"###", "# #", "###", "  #", "###"}};
const char* const letter_rows[3][5] = {{"#  ", "#  ", "#  ", "#  ", "###"},
                                       {"###", "#  ", "#  ", "#  ", "###"},
                                       {"## ", "# #", "## ", "# #", "# #"}};

// One glyph with its left edge at x, 30 px wide and 116 px tall, upright toward +t.
void glyph(image& im, surface s, const char* const rows[5], int x)
{
    const int cw[3] = {6, 18, 6}, cx[3] = {0, 6, 24};
    const int ch[5] = {16, 34, 16, 34, 16};
    int y = 122;
    for (int r = 0; r < 5; r++) {
        y -= ch[r];
        for (int c = 0; c < 3; c++)
            if (rows[r][c] == '#') rect(im, s, x + cx[c], y, x + cx[c] + cw[c] - 1, y + ch[r] - 1);
    }
}

void number(image& im, surface s, int n)
{
    if (n < 10) glyph(im, s, digit_rows[n], 49);
    else {
        glyph(im, s, digit_rows[n / 10], 28);
        glyph(im, s, digit_rows[n % 10], 70);
    }
}

void arrow_head(image& im, surface s, int xc, int y_tip, int half)
{
    for (int dy = 0; dy < 40; dy++) {
        const int w = half * dy / 40;
        for (int x = xc - w; x <= xc + w; x++)
            if (x < xc - w + 5 || x > xc + w - 5 || dy < 8) paint(im, s, x, y_tip - dy);
    }
}

void bars(image& im, surface s, int n)
{
    const int margin = 6, pitch = (S - 2 * margin) / n, w = pitch * 5 / 9;
    for (int i = 0; i < n; i++) {
        const int x0 = margin + i * pitch + (pitch - w) / 2;
        rect(im, s, x0, 8, x0 + w - 1, 119);
    }
}

bool save(const std::string& path, image& im, bool alpha)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return PNG_write_file(path, S, S, alpha, false, [&](int row, unsigned char* b) {
        const int y = S - 1 - row;   // the file's top row is t = 1
        for (int x = 0; x < S; x++) {
            const rgba& p = im.at(x, y);
            const float c[4] = {p.r, p.g, p.b, p.a};
            for (int k = 0; k < (alpha ? 4 : 3); k++) {
                const float v = c[k] < 0 ? 0 : (c[k] > 1 ? 1 : c[k]);
                *b++ = (unsigned char)lrintf(v * 255.0f);
            }
            if (alpha && p.a == 0.0f) {   // the colour key as well, for readers that look for it
                b[-4] = 255;
                b[-3] = 0;
                b[-2] = 255;
            }
        }
    });
}

// Ragged, transparent edges: unpaved strips fade into the terrain they lie on.
void ragged(image& im)
{
    for (int y = 0; y < S; y++)
        for (int x = 0; x < S; x++) {
            const int edge = x < S / 2 ? x : S - 1 - x;
            if (edge < 6 && noise01(x, y, 31) * 6.0f > edge) im.at(x, y).a = 0;
        }
}

void helipad(image& im, surface s, bool cut_outside)
{
    for (int y = 0; y < S; y++)
        for (int x = 0; x < S; x++) {
            const float r = hypotf(x - 63.5f, y - 63.5f);
            if (r >= 54 && r <= 60) paint(im, s, x, y);
            if (cut_outside && r > 62) im.at(x, y).a = 0;
        }
    rect(im, s, 40, 30, 49, 97);
    rect(im, s, 78, 30, 87, 97);
    rect(im, s, 50, 59, 77, 68);
}

void pavement_set(const std::string& dir, surface s)
{
    image im;
    auto out = [&](const std::string& name) {
        if (!save(dir + name, im, false)) throw 1;
    };
    im = plain(s);                       // blast pad chevrons, pointing to the runway
    for (int k = 0; k < 3; k++)
        for (int x = 0; x < S; x++) {
            const int y = 34 + 40 * k - std::abs(x - 64) * 3 / 8;
            rect(im, s, x, y, x, y + 5);
        }
    out("rway_blas.png");
    im = plain(s);                       // outer end of a displaced area: an arrow shaft
    rect(im, s, 61, 0, 66, 127);
    out("rway_dis1.png");
    im = plain(s);                       // middle: the shaft with an arrow head
    rect(im, s, 61, 0, 66, 127);
    arrow_head(im, s, 64, 120, 14);
    out("rway_dis2.png");
    im = plain(s);                       // against the threshold: a row of heads
    for (int xc : {16, 40, 64, 88, 112}) arrow_head(im, s, xc, 110, 10);
    rect(im, s, 0, 117, 127, 121);
    out("rway_dis3.png");
    const int nbars[3] = {4, 8, 12};
    for (int k = 0; k < 3; k++) {
        im = plain(s);
        bars(im, s, nbars[k]);
        out("rway_thr" + std::to_string(k) + ".png");
    }
    const char* const letters[3] = {"L", "C", "R"};
    for (int k = 0; k < 3; k++) {
        im = plain(s);
        glyph(im, s, letter_rows[k], 49);
        out(std::string("numbers/rway_") + letters[k] + ".png");
    }
    im = plain(s);
    out("numbers/rway_space.png");
    for (int n = 1; n <= 36; n++) {
        im = plain(s);
        number(im, s, n);
        out("numbers/rway_" + std::to_string(n) + ".png");
    }
    im = plain(s);                       // half a piece after the number: the centre line begins
    centre_stripe(im, s, 64, 127);
    out("numbers/rway_semi.png");
    im = plain(s);                       // aiming point: a solid block each side
    rect(im, s, 24, 10, 45, 117);
    rect(im, s, 82, 10, 103, 117);
    centre_stripe(im, s);
    out("rway_fdmk.png");
    for (int k = 1; k <= 3; k++) {       // touchdown zone: one to three bar pairs each side
        im = plain(s);
        for (int b = 0; b < k; b++) {
            rect(im, s, 44 - 10 * b - 6, 24, 44 - 10 * b - 1, 103);
            rect(im, s, 84 + 10 * b, 24, 84 + 10 * b + 5, 103);
        }
        centre_stripe(im, s);
        out("rway_tdz" + std::to_string(k) + ".png");
    }
    im = plain(s);                       // turn pad: a yellow lead-in line on bare pavement
    for (int y = 0; y < S; y++)
        for (int x = 0; x < S; x++)
            if (std::abs(hypotf(x - 128.0f, y - 0.0f) - 96.0f) < 2.0f) im.at(x, y) = {0.8f, 0.65f, 0.1f, 1};
    out("rway_turn.png");
    im = plain(s);
    out("rway_pave.png");
    for (int side = 0; side < 2; side++) {   // shoulders: yellow stripes slanting outward
        im = plain(s);
        for (int y = 0; y < S; y++)
            for (int x = 0; x < S; x++) {
                const int d = side == 0 ? x + y : (S - 1 - x) + y;
                if (d % 64 < 6) im.at(x, y) = {0.75f, 0.62f, 0.12f, 1};
            }
        out(side == 0 ? "rway_Lat_L_Blast.png" : "rway_Lat_R_Blast.png");
    }
    im = plain(s);
    centre_stripe(im, s);
    out("rway_line.png");
    im = plain(s);
    helipad(im, s, false);
    out("helipad.png");
}

void soft_set(const std::string& dir, surface s, bool with_helipad)
{
    image im = plain(s);
    ragged(im);
    if (!save(dir + "rway_line.png", im, true)) throw 1;
    im = plain(s);                       // threshold markers: white blocks across the end
    for (int x0 : {6, 30, 54, 78, 102}) rect(im, s, x0, 50, x0 + 19, 77);
    ragged(im);
    if (!save(dir + "rway_thr1.png", im, true)) throw 1;
    if (with_helipad) {
        im = plain(s);
        helipad(im, s, true);
        if (!save(dir + "helipad.png", im, true)) throw 1;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: make_runway_textures <bitmaps folder>\n");
        return 2;
    }
    const std::string out = std::string(argv[1]) + "/runways/";
    try {
        pavement_set(out + "asphalt/", ASPHALT);
        pavement_set(out + "concrete/", CONCRETE);
        soft_set(out + "grass/", GRASS, true);
        soft_set(out + "dirt/", DIRT, true);
        soft_set(out + "grav/", GRAVEL, false);
        soft_set(out + "lakebed/", LAKEBED, false);
    } catch (...) {
        fprintf(stderr, "make_runway_textures: could not write into %s\n", out.c_str());
        return 1;
    }
    return 0;
}
