// The instrument generator's drawing: an anti-aliased rasteriser (even-odd polygons, 4 x 4
// samples a pixel), DejaVu text through FreeType, and the parts every instrument is built
// from (bezels, faces, scales, needles, lamps, switches, knobs, sheets).
//
// Canvas coordinates are pixels from the bottom left, y up (t = 0 at the image bottom),
// pixel (x, y) covering [x, x+1) x [y, y+1). Angles are degrees clockwise from up: a
// point at angle a and radius r lies at (r sin a, r cos a) from the centre, as the
// panel draws its needles.
#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/png_out.h"

struct rgba { float r, g, b, a; };
inline rgba RGB(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// The three looks the instruments come in: GA (light aircraft, the default), BC
// (business jets) and HM (heavy metal, the airliners).
struct look { rgba face, ink, bezel, bezel_dark, accent; };
inline look look_of(const std::string& style)
{
    if (style == "BC") return {RGB(46, 48, 52), RGB(255, 255, 255), RGB(70, 72, 76), RGB(30, 31, 34), RGB(80, 220, 235)};
    if (style == "HM") return {RGB(40, 40, 40), RGB(245, 245, 240), RGB(60, 60, 60), RGB(25, 25, 25), RGB(255, 200, 60)};
    return {RGB(18, 18, 18), RGB(255, 255, 255), RGB(128, 130, 134), RGB(70, 72, 76), RGB(255, 214, 0)};
}

struct pt { double x, y; };
using contour = std::vector<pt>;

struct canvas {
    int w = 0, h = 0;
    std::vector<float> px;   // premultiplied r, g, b, a; row 0 at the bottom
    canvas(int w_, int h_) : w(w_), h(h_), px((size_t)w_ * h_ * 4, 0.0f) {}
    float* at(int x, int y) { return &px[((size_t)y * w + x) * 4]; }
    const float* at(int x, int y) const { return &px[((size_t)y * w + x) * 4]; }
};

// src over dst with coverage cov (0..1)
inline void blend(canvas& c, int x, int y, const rgba& col, float cov)
{
    if (x < 0 || y < 0 || x >= c.w || y >= c.h || cov <= 0.0f) return;
    float* d = c.at(x, y);
    const float a = col.a * std::min(cov, 1.0f);
    d[0] = col.r * a + d[0] * (1 - a);
    d[1] = col.g * a + d[1] * (1 - a);
    d[2] = col.b * a + d[2] * (1 - a);
    d[3] = a + d[3] * (1 - a);
}

// Fills the even-odd interior of the contours. Each pixel row takes four sample rows,
// each sample row four sample columns: coverage is the count of inside samples / 16.
inline void fill(canvas& c, const std::vector<contour>& shape, const rgba& col)
{
    double x0 = 1e30, x1 = -1e30, y0 = 1e30, y1 = -1e30;
    for (const contour& k : shape)
        for (const pt& p : k) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    if (x1 < x0) return;
    const int px0 = std::max(0, (int)std::floor(x0)), px1 = std::min(c.w - 1, (int)std::ceil(x1));
    const int py0 = std::max(0, (int)std::floor(y0)), py1 = std::min(c.h - 1, (int)std::ceil(y1));
    if (px1 < px0 || py1 < py0) return;
    std::vector<float> cov((size_t)(px1 - px0 + 1));
    std::vector<double> xs;
    for (int y = py0; y <= py1; y++) {
        std::fill(cov.begin(), cov.end(), 0.0f);
        for (int s = 0; s < 4; s++) {
            const double sy = y + (s + 0.5) / 4.0;
            xs.clear();
            for (const contour& k : shape)
                for (size_t i = 0; i < k.size(); i++) {
                    const pt& a = k[i];
                    const pt& b = k[(i + 1) % k.size()];
                    if ((a.y <= sy) == (b.y <= sy)) continue;
                    xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
                }
            std::sort(xs.begin(), xs.end());
            for (size_t i = 0; i + 1 < xs.size(); i += 2) {
                const int k0 = std::max((int)std::ceil(xs[i] * 4 - 0.5), px0 * 4);
                const int k1 = std::min((int)std::ceil(xs[i + 1] * 4 - 0.5), (px1 + 1) * 4);
                for (int k = k0; k < k1; k++) cov[(size_t)(k / 4 - px0)] += 1.0f / 16.0f;
            }
        }
        for (int x = px0; x <= px1; x++) blend(c, x, y, col, cov[(size_t)(x - px0)]);
    }
}

inline pt polar(double cx, double cy, double r, double deg)
{
    const double a = deg * M_PI / 180.0;
    return {cx + r * sin(a), cy + r * cos(a)};
}

inline contour circle_c(double cx, double cy, double r)
{
    const int n = std::max(24, (int)(r * 3));
    contour k;
    for (int i = 0; i < n; i++) k.push_back(polar(cx, cy, r, 360.0 * i / n));
    return k;
}

inline contour rect_c(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

inline contour rounded_c(double x0, double y0, double x1, double y1, double r)
{
    contour k;
    const double cx[4] = {x1 - r, x1 - r, x0 + r, x0 + r}, cy[4] = {y1 - r, y0 + r, y0 + r, y1 - r};
    for (int q = 0; q < 4; q++)
        for (int i = 0; i <= 6; i++) k.push_back(polar(cx[q], cy[q], r, 90.0 * q + 15.0 * i));
    return k;
}

inline void disc(canvas& c, double cx, double cy, double r, const rgba& col) { fill(c, {circle_c(cx, cy, r)}, col); }
inline void ring(canvas& c, double cx, double cy, double r0, double r1, const rgba& col)
{
    fill(c, {circle_c(cx, cy, r1), circle_c(cx, cy, r0)}, col);
}
inline void box(canvas& c, double x0, double y0, double x1, double y1, const rgba& col) { fill(c, {rect_c(x0, y0, x1, y1)}, col); }

// A band between radii r0 and r1 from angle a0 to a1 (a0 < a1).
inline void arc_band(canvas& c, double cx, double cy, double r0, double r1, double a0, double a1, const rgba& col)
{
    contour k;
    const int n = std::max(4, (int)(std::fabs(a1 - a0) * r1 / 40.0) + 2);
    for (int i = 0; i <= n; i++) k.push_back(polar(cx, cy, r1, a0 + (a1 - a0) * i / n));
    for (int i = n; i >= 0; i--) k.push_back(polar(cx, cy, r0, a0 + (a1 - a0) * i / n));
    fill(c, {k}, col);
}

// A radial mark at angle a from radius r0 out to r1, width w.
inline void tick(canvas& c, double cx, double cy, double a, double r0, double r1, double w, const rgba& col)
{
    const double s = sin(a * M_PI / 180.0), co = cos(a * M_PI / 180.0), hw = w / 2;
    const pt p0 = {cx + r0 * s, cy + r0 * co}, p1 = {cx + r1 * s, cy + r1 * co};
    fill(c, {{{p0.x - hw * co, p0.y + hw * s}, {p1.x - hw * co, p1.y + hw * s}, {p1.x + hw * co, p1.y - hw * s},
              {p0.x + hw * co, p0.y - hw * s}}}, col);
}

// A line from a to b, width w.
inline void line(canvas& c, pt a, pt b, double w, const rgba& col)
{
    const double dx = b.x - a.x, dy = b.y - a.y, l = std::max(1e-9, std::hypot(dx, dy));
    const double nx = -dy / l * w / 2, ny = dx / l * w / 2;
    fill(c, {{{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}}, col);
}

// A needle pointing up from (cx, cy): tapered from width w0 at the hub to w1 at length l,
// with a tail of length tail behind the hub.
inline void needle(canvas& c, double cx, double cy, double l, double w0, double w1, double tail, const rgba& col)
{
    fill(c, {{{cx - w0 / 2, cy - tail}, {cx + w0 / 2, cy - tail}, {cx + w1 / 2, cy + l - w1}, {cx, cy + l},
              {cx - w1 / 2, cy + l - w1}}}, col);
}

// Copies canvas src into dst with its bottom left at (x, y).
inline void paste(canvas& dst, const canvas& src, int x, int y)
{
    for (int j = 0; j < src.h; j++)
        for (int i = 0; i < src.w; i++) {
            const float* s = src.at(i, j);
            if (s[3] <= 0.0f) continue;
            const int X = x + i, Y = y + j;
            if (X < 0 || Y < 0 || X >= dst.w || Y >= dst.h) continue;
            float* d = dst.at(X, Y);
            for (int k = 0; k < 4; k++) d[k] = s[k] + d[k] * (1 - s[3]);
        }
}

// ---- text ----

struct font {
    FT_Face f = nullptr;
};

// The width of s at size px, pixels.
inline double text_width(const font& fo, const std::string& s, int px)
{
    FT_Set_Pixel_Sizes(fo.f, 0, (FT_UInt)px);
    double w = 0;
    for (unsigned char ch : s)
        if (FT_Load_Char(fo.f, ch, FT_LOAD_DEFAULT) == 0) w += fo.f->glyph->advance.x / 64.0;
    return w;
}

// s at size px, its ink centred on (cx, cy) horizontally and on its capital height
// vertically; align -1 puts its left end at cx, +1 its right end.
inline void text(canvas& c, const font& fo, const std::string& s, int px, double cx, double cy, const rgba& col,
                 int align = 0)
{
    const double w = text_width(fo, s, px);
    double pen = align < 0 ? cx : align > 0 ? cx - w : cx - w / 2;
    const double base = cy - 0.36 * px;   // DejaVu capitals stand 0.73 em
    for (unsigned char ch : s) {
        if (FT_Load_Char(fo.f, ch, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = fo.f->glyph;
        const int ox = (int)std::lround(pen) + g->bitmap_left;
        const int top = (int)std::lround(base) + g->bitmap_top;
        for (unsigned r = 0; r < g->bitmap.rows; r++)
            for (unsigned q = 0; q < g->bitmap.width; q++) {
                const unsigned char v = g->bitmap.buffer[r * (unsigned)g->bitmap.pitch + q];
                if (v) blend(c, ox + (int)q, top - 1 - (int)r, col, v / 255.0f);
            }
        pen += g->advance.x / 64.0;
    }
}

// ---- output ----

// Written with gAMA 1/2.2: the simulator shows the values as drawn (a file without one
// is taken as made for a 1.8 display and brightened).
inline bool write_png(const std::string& path, const canvas& c)
{
    return PNG_write_file(path, c.w, c.h, true, true, [&](int row, unsigned char* b) {
        const int y = c.h - 1 - row;   // the file's first row is the image's top
        for (int x = 0; x < c.w; x++) {
            const float* p = c.at(x, y);
            const float a = p[3];
            for (int k = 0; k < 3; k++) {
                const float v = a > 0 ? p[k] / a : 0.0f;
                b[x * 4 + k] = (unsigned char)std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f);
            }
            b[x * 4 + 3] = (unsigned char)std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f);
        }
    });
}
