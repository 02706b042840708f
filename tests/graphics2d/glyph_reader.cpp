#include "tests/graphics2d/glyph_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "graphics2d/font.h"
#include "shell/HL_TYPES.h"

static char char_of_cell(int cell)
{
    for (int n = 32; n <= 124; n++)
        if (OGL_cell_of_char(n) == cell) return (char)n;
    return '?';
}

std::vector<glyph_struct> GLY_of(const std::vector<std::string>& calls)
{
    std::vector<glyph_struct> out;
    for (size_t i = 0; i + 7 < calls.size(); i++) {
        float s[4], t[4], x[4], y[4];
        bool ok = true;
        for (int k = 0; k < 4 && ok; k++)
            ok = sscanf(calls[i + 2 * k].c_str(), "st %f %f", &s[k], &t[k]) == 2 &&
                 sscanf(calls[i + 2 * k + 1].c_str(), "v2 %f %f", &x[k], &y[k]) == 2;
        if (!ok || x[2] - x[0] != 8.0f || y[2] - y[0] != 11.0f || fabsf((t[1] - t[0]) * 512 - 11) > 0.2f) continue;
        const float sp = s[0] * 512, tp = t[0] * 512;
        const int charset = sp >= 167.5f ? 101 : 100;
        const float col = (sp - (charset == 101 ? 168 : 0)) / 8, row = tp / 11;
        if (fabsf(col - roundf(col)) > 0.05f || fabsf(row - roundf(row)) > 0.05f) continue;
        const int cell = (int)roundf(row) * 21 + (int)roundf(col);
        out.push_back({x[0] - mnw.win_x, y[0] - mnw.win_y + 2, char_of_cell(cell), charset});
        i += 7;
    }
    return out;
}

std::string GLY_text_at(const std::vector<glyph_struct>& g, float y, float x1, float x2, int charset)
{
    std::vector<glyph_struct> row;
    for (const glyph_struct& q : g)
        if (q.charset == charset && fabsf(q.y - y) <= 1.5f && q.x >= x1 - 0.5f && q.x < x2 - 0.5f) row.push_back(q);
    std::stable_sort(row.begin(), row.end(), [](const glyph_struct& a, const glyph_struct& b) { return a.x < b.x; });
    std::string s;
    for (const glyph_struct& q : row) s += q.c;
    return s;
}
