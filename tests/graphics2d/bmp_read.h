// A 24-bit BMP file as an independent reader sees it, for tests that hold what we ship
// against its own pixels: rows as stored (the first stored row, a bottom-up file's bottom
// one, first), each pixel R, G, B. Nothing read (w 0) from a file cut short or not 24-bit.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct bmp24_struct {
    int w = 0, h = 0, bits = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int s, int t) const { return &rgb[((size_t)t * w + s) * 3]; }
    uint32_t px(int s, int t) const { const unsigned char* p = at(s, t); return (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2]; }
    bool magenta(int s, int t) const { return px(s, t) == 0xFF00FFu; }
};

inline bmp24_struct BMP_read24(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bmp24_struct r;
    if (b.size() < 54) return r;
    auto u32 = [&](size_t o) { return (uint32_t)b[o] | (uint32_t)b[o + 1] << 8 | (uint32_t)b[o + 2] << 16 | (uint32_t)b[o + 3] << 24; };
    const int w = (int)u32(18), h = (int)u32(22);
    r.bits = b[28] | b[29] << 8;
    const size_t off = u32(10), row = ((size_t)w * 3 + 3) / 4 * 4;
    if (r.bits != 24 || w <= 0 || h <= 0 || off + row * h > b.size()) return r;
    r.w = w, r.h = h;
    r.rgb.resize((size_t)w * h * 3);
    for (int t = 0; t < h; t++)
        for (int s = 0; s < w; s++)
            for (int k = 0; k < 3; k++) r.rgb[((size_t)t * w + s) * 3 + k] = b[off + t * row + s * 3 + 2 - k];
    return r;
}
