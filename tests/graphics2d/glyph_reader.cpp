/*
 * Turns a record of OpenGL calls back into the characters it drew, with their places in the
 * window. One reader works out the character from the quad's position on the font sheet by
 * arithmetic; the legacy one looks it up among the rectangles OLD_glyph_rect gives, and also keeps
 * colour and batch. Both subtract the window origin held in mnw, so it must be the same as when
 * the calls were recorded. The text functions then pick glyphs by place or batch and sort them by
 * x, so drawing order does not matter.
 */
#include "tests/graphics2d/glyph_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "graphics2d/panel_font.h"
#include "shell/HL_TYPES.h"

// Inverts OGL_cell_of_char by search. The lowest code wins if several share a cell, and a cell
// with no character gives '?', the same as a real question mark.
static char char_of_cell(int cell)
{
    for (int n = 32; n <= 124; n++)
        if (OGL_cell_of_char(n) == cell) return (char)n;
    return '?';
}

std::vector<glyph_struct> GLY_of(const std::vector<std::string>& calls)
{
    std::vector<glyph_struct> out;
    // Tries eight calls, four "st" and "v2" pairs, from each position. A mismatch moves on by one
    // call, so other drawing in between is passed over; a record shorter than eight gives nothing.
    for (size_t i = 0; i + 7 < calls.size(); i++) {
        float s[4], t[4], x[4], y[4];
        bool ok = true;
        for (int k = 0; k < 4 && ok; k++)
            ok = sscanf(calls[i + 2 * k].c_str(), "st %f %f", &s[k], &t[k]) == 2 &&
                 sscanf(calls[i + 2 * k + 1].c_str(), "v2 %f %f", &x[k], &y[k]) == 2;
        // ok is tested first because the arrays are only partly filled after a failed parse. A
        // glyph is exactly 8 by 11 on screen, with 11 texels between its first two corners.
        if (!ok || x[2] - x[0] != 8.0f || y[2] - y[0] != 11.0f || fabsf((t[1] - t[0]) * 512 - 11) > 0.2f) continue;
        const float sp = s[0] * 512, tp = t[0] * 512;
        // Charset 101 starts 168 texels across, after 21 columns of 8. For example s = 176 and t =
        // 22 texels give column 1, row 2, and so cell 2 * 21 + 1 = 43.
        const int charset = sp >= 167.5f ? 101 : 100;
        const float col = (sp - (charset == 101 ? 168 : 0)) / 8, row = tp / 11;
        if (fabsf(col - roundf(col)) > 0.05f || fabsf(row - roundf(row)) > 0.05f) continue;
        const int cell = (int)roundf(row) * 21 + (int)roundf(col);
        out.push_back({x[0] - mnw.win_x, y[0] - mnw.win_y + 2, char_of_cell(cell), charset});
        // With the loop's own step this skips the eight calls just used.
        i += 7;
    }
    return out;
}

// The half-pixel shift at both ends makes the range half open: from 100 to 108, a glyph at 108 is
// left for the next span. Gaps between glyphs add no spaces.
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

std::vector<legacy_glyph_struct> GLY_of_legacy(const std::vector<std::string>& calls, int charset)
{
    struct cell { float s, t; char c; };
    std::vector<cell> cells;
    for (int n = 32; n < 127; n++) {
        float s, t, ds, dt;
        // Characters the charset has no rectangle for are left out and can never match.
        if (OLD_glyph_rect(charset, n, &s, &t, &ds, &dt) == 1) cells.push_back({s, t, (char)n});
    }
    std::vector<legacy_glyph_struct> out;
    float rgb[3] = {1, 1, 1}, s = 0, t = 0, a, u, v, w;
    int corner = 0, batch = 0;
    for (const std::string& call : calls) {
        if (sscanf(call.c_str(), "color4 %f %f %f %f", &u, &v, &w, &a) == 4 ||
            sscanf(call.c_str(), "color3 %f %f %f", &u, &v, &w) == 3) {
            // Kept until the next colour call, as OpenGL does; alpha is dropped. Before any colour
            // call the glyphs count as white.
            rgb[0] = u, rgb[1] = v, rgb[2] = w;
        } else if (sscanf(call.c_str(), "st %f %f", &u, &v) == 2) {
            if (corner == 0) s = u * 512, t = v * 512;
        } else if (sscanf(call.c_str(), "v2 %f %f", &u, &v) == 2) {
            // Only a quad's first corner is looked up. A quad that matches no glyph adds nothing,
            // but its corners still count, which keeps the following quads in step.
            if (corner == 0)
                for (const cell& k : cells)
                    if (fabsf(k.s - s) < 0.1f && fabsf(k.t - t) < 0.1f) {
                        out.push_back({u - mnw.win_x, v - mnw.win_y + 2, k.c, {rgb[0], rgb[1], rgb[2]}, batch});
                        break;
                    }
            corner = (corner + 1) % 4;
        } else if (call.rfind("begin", 0) == 0) {
            // Starting again at corner 0 keeps an unfinished quad from shifting the next batch.
            corner = 0;
            batch++;
        }
    }
    return out;
}

// Takes glyphs of any colour or batch, within half a pixel of y.
std::string GLY_legacy_text_at(const std::vector<legacy_glyph_struct>& g, float y, float x1, float x2)
{
    std::vector<legacy_glyph_struct> row;
    for (const legacy_glyph_struct& q : g)
        if (fabsf(q.y - y) <= 0.5f && q.x >= x1 - 0.5f && q.x < x2 - 0.5f) row.push_back(q);
    std::stable_sort(row.begin(), row.end(), [](const legacy_glyph_struct& a, const legacy_glyph_struct& b) { return a.x < b.x; });
    std::string s;
    for (const legacy_glyph_struct& q : row) s += q.c;
    return s;
}

// Makes one text per run of neighbouring glyphs with the same batch number. Place and colour come
// from the leftmost glyph, so a colour change within a batch does not show.
std::vector<legacy_text_struct> GLY_legacy_texts(const std::vector<legacy_glyph_struct>& g)
{
    std::vector<legacy_text_struct> out;
    for (size_t i = 0; i < g.size();) {
        size_t j = i;
        while (j < g.size() && g[j].batch == g[i].batch) j++;
        std::vector<legacy_glyph_struct> run(g.begin() + (long)i, g.begin() + (long)j);
        std::stable_sort(run.begin(), run.end(), [](const legacy_glyph_struct& a, const legacy_glyph_struct& b) { return a.x < b.x; });
        legacy_text_struct t{run[0].x, run[0].y, "", {run[0].rgb[0], run[0].rgb[1], run[0].rgb[2]}};
        for (const legacy_glyph_struct& q : run) t.text += q.c;
        out.push_back(t);
        i = j;
    }
    return out;
}

// Recorded colours carry three decimals, so rounding alone can put them 0.0005 off; the tolerance
// allows for it.
static bool same_colour(const float* rgb, int palette)
{
    for (int k = 0; k < 3; k++)
        if (fabsf(rgb[k] - col_rgb[palette][k]) > 0.002f) return false;
    return true;
}
bool GLY_in_colour(const legacy_glyph_struct& g, int palette) { return same_colour(g.rgb, palette); }
bool GLY_in_colour(const legacy_text_struct& t, int palette) { return same_colour(t.rgb, palette); }
