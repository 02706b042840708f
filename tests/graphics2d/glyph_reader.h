// Reading back the text a frame drew: the interface font's glyph quads found in the
// recorded GL calls (tests/graphics2d/gl_record.h) and decoded to characters.
#pragma once
#include <string>
#include <vector>

struct glyph_struct {
    float x, y;   // window units, as the caller gave them
    char c;
    int charset;  // 100 proportional, 101 fixed pitch
};

std::vector<glyph_struct> GLY_of(const std::vector<std::string>& calls);
// every quad of the font's cells (8 by 11 units) in the calls, in drawing order

std::string GLY_text_at(const std::vector<glyph_struct>& g, float y, float x1, float x2, int charset = 101);
// the characters drawn on the line at y (within 1.5) starting in x1..x2, in order of x

// The legacy panel fonts (109-118): their glyph quads found by the font's own sheet
// rectangles, each with the colour it was drawn in.
struct legacy_glyph_struct {
    float x, y;      // from the slot origin (mnw.win_x, win_y), y as the caller gave it
    char c;
    float rgb[3];    // the colour last set before the quad
    int batch;       // the quad batch it was drawn in: one per text or number
};

std::vector<legacy_glyph_struct> GLY_of_legacy(const std::vector<std::string>& calls, int charset);
// every quad in the calls whose texture corner starts a glyph of the font (characters
// 32-126), in drawing order

std::string GLY_legacy_text_at(const std::vector<legacy_glyph_struct>& g, float y, float x1, float x2);
// the characters drawn on the line at y (within 0.5) starting in x1..x2, in order of x

struct legacy_text_struct {
    float x, y;      // its leftmost glyph
    std::string text;
    float rgb[3];
};
std::vector<legacy_text_struct> GLY_legacy_texts(const std::vector<legacy_glyph_struct>& g);
// each batch's glyphs in order of x (a number's point lies between its digits), in
// drawing order of the batches

bool GLY_in_colour(const legacy_glyph_struct& g, int palette);
bool GLY_in_colour(const legacy_text_struct& t, int palette);
// whether the glyph was drawn in that palette entry
