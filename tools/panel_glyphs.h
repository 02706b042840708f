// The panel fonts' glyphs drawn from DejaVu through FreeType into the rectangles of the
// programs' own glyph table (OLD_glyph_rect), as coverage on a 512 x 512 sheet whose row
// t is the t-th stored row. Shared by the panel font sheet and the legacy sheets.
#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics2d/panel_font.h"

// Mac OS Roman bytes of the proportional font's accented glyphs and the degree sign.
struct roman { int byte; unsigned code; };
inline const roman mac_roman[] = {
    {136, 0x00E0}, {138, 0x00E4}, {139, 0x00E3}, {141, 0x00E7}, {142, 0x00E9}, {143, 0x00E8}, {147, 0x00EC},
    {150, 0x00F1}, {152, 0x00F2}, {154, 0x00F6}, {157, 0x00F9}, {159, 0x00FC}, {161, 0x00B0}, {167, 0x00DF},
};

inline unsigned code_of(int byte)
{
    if (byte >= 33 && byte <= 126) return (unsigned)byte;
    for (const roman& r : mac_roman)
        if (r.byte == byte) return r.code;
    return 0;   // the blank, or nothing to draw
}

// ---- canvas: coverage 0..255 per pixel, [t][s] ----

enum { N = 512 };
struct sheet { std::vector<unsigned char> a = std::vector<unsigned char>((size_t)N * N, 0); };

inline void put(sheet& sh, int s, int t, unsigned char cov)
{
    if (s < 0 || s >= N || t < 0 || t >= N) return;
    unsigned char& d = sh.a[(size_t)t * N + s];
    d = std::max(d, cov);
}

// ---- glyphs ----

struct face { FT_Library lib = nullptr; FT_Face f = nullptr; };

inline bool open_face(face& fc, const char* path)
{
    return FT_Init_FreeType(&fc.lib) == 0 && FT_New_Face(fc.lib, path, 0, &fc.f) == 0;
}

// Glyph code into the rectangle (s0, t0, w, h): ink scaled so capitals fill 70 % of the
// height above a baseline 2 rows up (the text origin's 2-pixel drop), squeezed sideways
// to the width less one column, centred. binary: no partial coverage (colour-keyed sheets).
inline void draw_glyph(sheet& sh, face& fc, unsigned code, float s0f, int t0, int w, int h, bool binary)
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
inline void draw_font(sheet& sh, face& fc, int charset, bool binary)
{
    for (int n = 33; n <= 255; n++) {
        float s, t, ds, dt;
        if (OLD_glyph_rect(charset, n, &s, &t, &ds, &dt) != 1) continue;
        const unsigned code = code_of(n);
        if (code) draw_glyph(sh, fc, code, s, (int)t, (int)ds, (int)dt, binary);
    }
}
