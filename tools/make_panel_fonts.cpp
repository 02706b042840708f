// Draws the sheets of the panel fonts from DejaVu through FreeType, each glyph into the
// rectangle the programs' own glyph table gives it (OLD_glyph_rect), so sheet and
// metrics cannot drift apart:
//   <bitmaps>/panel_fonts.png                    fonts 100 (proportional) and 101, RGBA,
//                                                white ink on transparent;
// The legacy sheets' glyphs (fonts 109 to 118) are drawn by make_legacy_sheets with the
// rest of their art. Bytes 128..255 of font 100 are Mac OS Roman (panel_glyphs.h).
//
// Usage: make_panel_fonts <sans.ttf> <mono.ttf> <bitmaps folder>
//        make_panel_fonts --mac-roman      prints "byte U+XXXX" for each accented glyph
//
// Sheet coordinates (s, t): t counts from the first stored row, the bottom of the
// picture; the PNG is written top row first.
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
#include "tools/panel_glyphs.h"
#include "tools/png_out.h"

// The library's frame is not run: the callbacks have nothing to do.
void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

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

    sheet own;
    draw_font(own, sans, 100, false);
    draw_font(own, mono, 101, false);

    const bool ok = write_png(own, dir + "/panel_fonts.png");
    FT_Done_Face(sans.f);
    FT_Done_Face(mono.f);
    FT_Done_FreeType(sans.lib);
    FT_Done_FreeType(mono.lib);
    if (!ok) {
        fprintf(stderr, "make_panel_fonts: cannot write the sheet into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
