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
