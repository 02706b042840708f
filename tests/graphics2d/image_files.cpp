#include "tests/graphics2d/image_files.h"

#include <zlib.h>
#include <cstdio>
#include <fstream>

static void le32(std::string& o, uint32_t v) { for (int i = 0; i < 4; i++) o += (char)(v >> (8 * i)); }
static void le16(std::string& o, uint32_t v) { for (int i = 0; i < 2; i++) o += (char)(v >> (8 * i)); }
static void be32(std::string& o, uint32_t v) { for (int i = 3; i >= 0; i--) o += (char)(v >> (8 * i)); }

std::string IMG_bmp(const bmp_spec& s, const std::vector<uint32_t>& rgb)
{
    const int rows = s.height < 0 ? -s.height : s.height;
    const int row_len = (s.width * 3 + 3) & ~3;
    std::string body;
    for (int j = 0; j < rows; j++) {
        for (int i = 0; i < s.width; i++) {
            const uint32_t p = rgb[(size_t)j * s.width + i];
            body += (char)(p & 0xFF);
            body += (char)((p >> 8) & 0xFF);
            body += (char)((p >> 16) & 0xFF);
        }
        body.append(row_len - s.width * 3, '\0');
    }
    const uint32_t off = 14 + s.info_size + s.extra_gap;
    std::string f = "BM";
    le32(f, off + (uint32_t)body.size());
    le32(f, 0);
    le32(f, off);
    le32(f, s.info_size);
    le32(f, (uint32_t)s.width);
    le32(f, (uint32_t)s.height);
    le16(f, 1);
    le16(f, s.bits);
    le32(f, s.compression);
    le32(f, (uint32_t)body.size());
    le32(f, 2835);
    le32(f, 2835);
    le32(f, 0);
    le32(f, 0);
    f.append(s.info_size - 40 + s.extra_gap, '\0');
    f += body;
    if (s.cut) f.resize(f.size() - s.cut);
    return f;
}

static void chunk(std::string& o, const char* kind, const std::string& data)
{
    be32(o, (uint32_t)data.size());
    std::string c = std::string(kind, 4) + data;
    o += c;
    be32(o, (uint32_t)crc32(0, reinterpret_cast<const Bytef*>(c.data()), (uInt)c.size()));
}

static int channels_of(int color_type)
{
    switch (color_type) {
    case 0: case 3: return 1;
    case 2: return 3;
    case 4: return 2;
    default: return 4;
    }
}

// One row of the pixels whose columns are listed, packed at the bit depth.
static std::string pack_row(const png_spec& s, const std::vector<uint16_t>& px, int row, const std::vector<int>& cols)
{
    const int ch = channels_of(s.color_type);
    std::string out(1, '\0');   // filter 0
    uint32_t acc = 0;
    int nbits = 0;
    for (int c : cols)
        for (int k = 0; k < ch; k++) {
            const uint16_t v = px[((size_t)row * s.width + c) * ch + k];
            if (s.bit_depth == 16) {
                out += (char)(v >> 8);
                out += (char)(v & 0xFF);
            } else if (s.bit_depth == 8) {
                out += (char)v;
            } else {
                acc = (acc << s.bit_depth) | v;
                nbits += s.bit_depth;
                if (nbits == 8) {
                    out += (char)acc;
                    acc = 0;
                    nbits = 0;
                }
            }
        }
    if (nbits) out += (char)(acc << (8 - nbits));
    return out;
}

std::string IMG_png(const png_spec& s, const std::vector<uint16_t>& px)
{
    std::string raw;
    auto rows_of = [&](int x0, int y0, int dx, int dy) {
        for (int y = y0; y < s.height; y += dy) {
            std::vector<int> cols;
            for (int x = x0; x < s.width; x += dx) cols.push_back(x);
            if (!cols.empty()) raw += pack_row(s, px, y, cols);
        }
    };
    if (s.interlaced) {
        const int pass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& p : pass) rows_of(p[0], p[1], p[2], p[3]);
    } else {
        rows_of(0, 0, 1, 1);
    }
    uLongf zn = compressBound((uLong)raw.size());
    std::string z(zn, '\0');
    compress2(reinterpret_cast<Bytef*>(&z[0]), &zn, reinterpret_cast<const Bytef*>(raw.data()), (uLong)raw.size(), 6);
    z.resize(zn);

    std::string f = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    be32(ihdr, (uint32_t)s.width);
    be32(ihdr, (uint32_t)s.height);
    ihdr += (char)s.bit_depth;
    ihdr += (char)s.color_type;
    ihdr += '\0';
    ihdr += '\0';
    ihdr += (char)(s.interlaced ? 1 : 0);
    chunk(f, "IHDR", ihdr);
    if (s.gamma > 0) {
        std::string g;
        be32(g, (uint32_t)(s.gamma * 100000 + 0.5));
        chunk(f, "gAMA", g);
    }
    if (s.color_type == 3) {
        std::string pl;
        for (uint32_t c : s.palette) {
            pl += (char)(c >> 16);
            pl += (char)(c >> 8);
            pl += (char)c;
        }
        chunk(f, "PLTE", pl);
    }
    if (!s.trns.empty()) chunk(f, "tRNS", std::string(s.trns.begin(), s.trns.end()));
    chunk(f, "IDAT", z);
    chunk(f, "IEND", "");
    return f;
}

void IMG_write(const std::string& path, const std::string& bytes)
{
    std::remove(path.c_str());   // replaced: it may be linked to the build's folder
    std::ofstream o(path, std::ios::binary | std::ios::trunc);
    o << bytes;
}
