// The parts one stretch of legacy drawing drew, read back from its GL record: each quad's
// first sheet texel and corners, the needles among them by their sheet cells, the text of
// a panel font by its glyphs.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "graphics2d/panel_font.h"
#include "panel/legacy/sheet_parts.h"
#include "tests/panel/gauges/panel_fixture.h"

struct part_seen {
    float s, t;         // the first corner's sheet texel, pixels
    float x[4], y[4];   // corners from the slot origin
    float cx() const { return (x[0] + x[2]) * 0.5f; }
    float cy() const { return (y[0] + y[2]) * 0.5f; }
    // clockwise from up, along the tail-to-tip edge
    float angle() const { return (float)(std::atan2(x[1] - x[0], y[1] - y[0]) * 180.0 / M_PI); }
};

struct frame_seen {
    std::vector<std::string> calls;
    std::vector<part_seen> parts;
    // the drawn needles of `kind`
    std::vector<part_seen> needles(int kind) const
    {
        std::vector<part_seen> out;
        const old_needle_struct& n = OLD_needles[kind];
        for (const part_seen& p : parts)
            if (std::fabs(p.s - n.s1) < 0.05f && std::fabs(p.t - n.t1) < 0.05f) out.push_back(p);
        return out;
    }
    // the glyphs of `font` drawn with their lower-left corners on row y (pixels from the
    // origin), left to right, in a text
    std::string text(int font, float y, float x_from = -1e9f, float x_to = 1e9f) const
    {
        std::vector<std::pair<float, char>> seen;
        for (const part_seen& p : parts) {
            if (std::fabs(p.y[0] - y) > 1.5f || p.x[0] < x_from || p.x[0] > x_to) continue;
            for (int c = 32; c < 127; c++) {
                float s, t, ds, dt;
                if (OLD_glyph_rect(font, c, &s, &t, &ds, &dt) == 1 && std::fabs(s - p.s) < 0.1f &&
                    std::fabs(t - p.t) < 0.1f) {
                    seen.push_back({p.x[0], (char)c});
                    break;
                }
            }
        }
        std::sort(seen.begin(), seen.end());
        std::string out;
        for (const auto& g : seen) out += g.second;
        return out;
    }
    int count(const char* prefix) const { return PAN_count(calls, prefix); }
};

// the quads of the calls, their corners from (x0, y0)
inline frame_seen LEGACY_seen(const std::vector<std::string>& calls, float x0, float y0)
{
    frame_seen f;
    f.calls = calls;
    float s = 0, t = 0, u, v;
    part_seen p{};
    int k = 0;
    for (const std::string& c : calls) {
        if (sscanf(c.c_str(), "st %f %f", &u, &v) == 2) {
            if (k == 0) s = u * OLD_SHEET_PIX, t = v * OLD_SHEET_PIX;
        } else if (sscanf(c.c_str(), "v2 %f %f", &u, &v) == 2) {
            p.x[k] = u - x0, p.y[k] = v - y0;
            if (k == 0) p.s = s, p.t = t;
            if (++k == 4) f.parts.push_back(p), k = 0;
        }
    }
    return f;
}
