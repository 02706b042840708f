// Draws the sheets of the panel fonts from DejaVu through FreeType, each glyph into the
// rectangle the programs' own glyph table gives it (OLD_glyph_rect), so sheet and
// metrics cannot drift apart:
//   <bitmaps>/panel_fonts.png                    fonts 100 (proportional) and 101, RGBA,
//                                                white ink on transparent;
//   <bitmaps>/legacy custom panels/panel_test_nearest.bmp and _LIT, fonts 109..115, 118;
//   <bitmaps>/legacy custom panels/panel_test_linear.bmp and _LIT, fonts 116, 117:
//                                                24-bit, ink on magenta (the colour key).
// The legacy sheets carry only the font glyphs; the rest of their art belongs to the
// legacy panel. Bytes 128..255 of font 100 are Mac OS Roman (the table below).
//
// Usage: make_panel_fonts <sans.ttf> <mono.ttf> <bitmaps folder>
//        make_panel_fonts --mac-roman      prints "byte U+XXXX" for each accented glyph
//
// Sheet coordinates (s, t): t counts from the first stored row, the bottom of the
// picture; the PNG is written top row first, the BMPs bottom row first.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics2d/panel_font.h"
#include "shell/app_callbacks.h"
#include "tools/png_out.h"

// The library's frame is not run: the callbacks have nothing to do.
void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

// Mac OS Roman bytes of the proportional font's accented glyphs and the degree sign.
struct roman { int byte; unsigned code; };
static const roman mac_roman[] = {
    {136, 0x00E0}, {138, 0x00E4}, {139, 0x00E3}, {141, 0x00E7}, {142, 0x00E9}, {143, 0x00E8}, {147, 0x00EC},
    {150, 0x00F1}, {152, 0x00F2}, {154, 0x00F6}, {157, 0x00F9}, {159, 0x00FC}, {161, 0x00B0}, {167, 0x00DF},
};

static unsigned code_of(int byte)
{
    if (byte >= 33 && byte <= 126) return (unsigned)byte;
    for (const roman& r : mac_roman)
        if (r.byte == byte) return r.code;
    return 0;   // the blank, or nothing to draw
}

// ---- canvas: coverage 0..255 per pixel, [t][s] ----

enum { N = 512 };
struct sheet { std::vector<unsigned char> a = std::vector<unsigned char>((size_t)N * N, 0); };

static void put(sheet& sh, int s, int t, unsigned char cov)
{
    if (s < 0 || s >= N || t < 0 || t >= N) return;
    unsigned char& d = sh.a[(size_t)t * N + s];
    d = std::max(d, cov);
}

// ---- glyphs ----

struct face { FT_Library lib = nullptr; FT_Face f = nullptr; };

static bool open_face(face& fc, const char* path)
{
    return FT_Init_FreeType(&fc.lib) == 0 && FT_New_Face(fc.lib, path, 0, &fc.f) == 0;
}

// Glyph code into the rectangle (s0, t0, w, h): ink scaled so capitals fill 70 % of the
// height above a baseline 2 rows up (the text origin's 2-pixel drop), squeezed sideways
// to the width less one column, centred. binary: no partial coverage (colour-keyed sheets).
static void draw_glyph(sheet& sh, face& fc, unsigned code, float s0f, int t0, int w, int h, bool binary)
{
    const int s0 = (int)std::floor(s0f);
    const int base = std::max(2, h / 5);
    const float px = (float)(h - base) * 1.0f;   // em size giving a cap height of ~70 %
    FT_Set_Char_Size(fc.f, 0, (FT_F26Dot6)lroundf(px * 64.0f), 72, 72);
    const int room = std::max(1, w - 1);
    FT_Matrix m = {0x10000, 0, 0, 0x10000};
    for (int pass = 0; pass < 2; pass++) {
        FT_Set_Transform(fc.f, &m, nullptr);
        if (FT_Load_Char(fc.f, code, FT_LOAD_RENDER | (binary ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT))) return;
        const FT_Bitmap& b = fc.f->glyph->bitmap;
        const int gw = (int)b.width;
        if (pass == 0 && gw > room) {
            m.xx = (FT_Fixed)(0x10000 * (double)room / gw);
            continue;
        }
        const int left = std::max(0, (w - gw) / 2);
        const int top = fc.f->glyph->bitmap_top;
        const int lift = std::max(0, -(base + top - (int)b.rows));   // descenders stay inside
        for (int y = 0; y < (int)b.rows; y++) {
            const int row = base + top - 1 - y + lift;
            if (row < 0 || row >= h) continue;
            for (int x = 0; x < gw && left + x < w; x++) {
                int cov;
                if (b.pixel_mode == FT_PIXEL_MODE_MONO)
                    cov = (b.buffer[y * b.pitch + x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
                else
                    cov = std::min(255, (int)lroundf(powf(b.buffer[y * b.pitch + x] / 255.0f, 0.75f) * 280.0f));
                if (cov > 4) put(sh, s0 + left + x, t0 + row, (unsigned char)cov);
            }
        }
        break;
    }
    FT_Matrix id = {0x10000, 0, 0, 0x10000};
    FT_Set_Transform(fc.f, &id, nullptr);
}

// Every listed character of a font into its rectangle.
static void draw_font(sheet& sh, face& fc, int charset, bool binary)
{
    for (int n = 33; n <= 255; n++) {
        float s, t, ds, dt;
        if (OLD_glyph_rect(charset, n, &s, &t, &ds, &dt) != 1) continue;
        const unsigned code = code_of(n);
        if (code) draw_glyph(sh, fc, code, s, (int)t, (int)ds, (int)dt, binary);
    }
}

// ---- files ----

// Left uncorrected by the loader (gamma 1/2.2 stored): the ink arrives as drawn.
static bool write_png(const sheet& sh, const std::string& path)
{
    return PNG_write_file(path, N, N, true, true, [&](int r, unsigned char* row) {
        const int t = N - 1 - r;
        for (int s = 0; s < N; s++) {
            const unsigned char a = sh.a[(size_t)t * N + s];
            row[s * 4 + 0] = row[s * 4 + 1] = row[s * 4 + 2] = a ? 255 : 0;
            row[s * 4 + 3] = a;
        }
    });
}

static void le(std::string& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; i++) out.push_back((char)((v >> (8 * i)) & 0xFF));
}

// 24-bit BMP, rows bottom first (row t is stored row t): ink over pure magenta.
static bool write_bmp(const sheet& sh, const std::string& path, int ink_r, int ink_g, int ink_b)
{
    std::string b;
    const uint32_t image = N * N * 3;
    b += "BM";
    le(b, 54 + image, 4);
    le(b, 0, 4);
    le(b, 54, 4);
    le(b, 40, 4);
    le(b, N, 4);
    le(b, N, 4);
    le(b, 1, 2);
    le(b, 24, 2);
    le(b, 0, 4);
    le(b, image, 4);
    le(b, 2835, 4);
    le(b, 2835, 4);
    le(b, 0, 4);
    le(b, 0, 4);
    for (int t = 0; t < N; t++)
        for (int s = 0; s < N; s++) {
            const bool ink = sh.a[(size_t)t * N + s] >= 128;
            b.push_back((char)(ink ? ink_b : 255));
            b.push_back((char)(ink ? ink_g : 0));
            b.push_back((char)(ink ? ink_r : 255));
        }
    const std::string tmp = path + ".tmp";
    FILE* f = fopen(tmp.c_str(), "wb");
    if (!f) return false;
    const bool wrote = fwrite(b.data(), 1, b.size(), f) == b.size();
    const bool ok = fclose(f) == 0 && wrote;
    return ok && rename(tmp.c_str(), path.c_str()) == 0;
}

int main(int argc, char** argv)
{
    if (argc == 2 && strcmp(argv[1], "--mac-roman") == 0) {
        for (const roman& r : mac_roman) printf("%d U+%04X\n", r.byte, r.code);
        return 0;
    }
    if (argc != 4) {
        fprintf(stderr, "usage: make_panel_fonts <sans.ttf> <mono.ttf> <bitmaps folder>\n");
        return 2;
    }
    face sans, mono;
    if (!open_face(sans, argv[1]) || !open_face(mono, argv[2])) {
        fprintf(stderr, "make_panel_fonts: cannot open the fonts %s, %s\n", argv[1], argv[2]);
        return 1;
    }
    const std::string dir = argv[3];
    const std::string legacy = dir + "/legacy custom panels";
    std::error_code ec;
    std::filesystem::create_directories(legacy, ec);

    sheet own;
    draw_font(own, sans, 100, false);
    draw_font(own, mono, 101, false);

    sheet nearest, linear;
    for (int c : {109, 110, 111, 112, 113, 114, 115, 118}) draw_font(nearest, mono, c, true);
    for (int c : {116, 117}) draw_font(linear, mono, c, true);

    // The lit sheets: the same glyphs, warmer, as under the panel lights.
    const bool ok = write_png(own, dir + "/panel_fonts.png") &&
                    write_bmp(nearest, legacy + "/panel_test_nearest.bmp", 255, 255, 255) &&
                    write_bmp(nearest, legacy + "/panel_test_nearest_LIT.bmp", 255, 228, 170) &&
                    write_bmp(linear, legacy + "/panel_test_linear.bmp", 255, 255, 255) &&
                    write_bmp(linear, legacy + "/panel_test_linear_LIT.bmp", 255, 228, 170);
    FT_Done_Face(sans.f);
    FT_Done_Face(mono.f);
    FT_Done_FreeType(sans.lib);
    FT_Done_FreeType(mono.lib);
    if (!ok) {
        fprintf(stderr, "make_panel_fonts: cannot write the sheets into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
