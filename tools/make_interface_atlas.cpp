// Draws the interface atlas "interface.png" (512 x 512 RGBA) from the coordinate table
// below: the glyph cells of the interface charsets (rendered from DejaVu through
// FreeType), the frame tiles, tabs, buttons, boxes, scroll parts, knobs, icons, menu
// marks, cursor sprites, the palette sample pixels and the moving map's symbols.
//
// Usage: make_interface_atlas <sans.ttf> <mono.ttf> <out.png>
//
// Atlas coordinates (s, t) are pixels counted from the first stored row of the texture,
// which is the bottom of the picture as an editor shows it; the PNG is written top row
// first, so row t lands on PNG row 511 - t. The file carries a gAMA of 1/2.2, which the
// loader leaves uncorrected, so every colour arrives exactly as drawn here.
//
// Sections: canvas and PNG; shapes; glyphs; widget art; map symbols; the coordinate
// table; main.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tools/png_out.h"

// ---- canvas and PNG ----

enum { N = 512 };

struct rgba { float r, g, b, a; };   // straight alpha, 0..1

static rgba canvas[N][N];            // [t][s]

static rgba rgb8(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

static rgba mix(rgba x, rgba y, float f)
{
    return {x.r + (y.r - x.r) * f, x.g + (y.g - x.g) * f, x.b + (y.b - x.b) * f, x.a + (y.a - x.a) * f};
}

// Porter-Duff "over" with coverage cov (0..1).
static void blend(int s, int t, rgba c, float cov)
{
    if (s < 0 || s >= N || t < 0 || t >= N || cov <= 0.0f) return;
    rgba& d = canvas[t][s];
    const float sa = c.a * std::min(cov, 1.0f);
    const float oa = sa + d.a * (1.0f - sa);
    if (oa <= 0.0f) {
        d = {0, 0, 0, 0};
        return;
    }
    d.r = (c.r * sa + d.r * d.a * (1.0f - sa)) / oa;
    d.g = (c.g * sa + d.g * d.a * (1.0f - sa)) / oa;
    d.b = (c.b * sa + d.b * d.a * (1.0f - sa)) / oa;
    d.a = oa;
}

static void put(int s, int t, rgba c)
{
    if (s >= 0 && s < N && t >= 0 && t < N) canvas[t][s] = c;
}

static bool write_png(const char* path)
{
    auto byte = [](float v) { return (unsigned char)std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return PNG_write_file(path, N, N, true, true, [&](int r, unsigned char* row) {
        const int t = N - 1 - r;
        for (int s = 0; s < N; s++) {
            const rgba& c = canvas[t][s];
            // Fully transparent pixels are stored as transparent black: reproducible bytes.
            const bool clear = byte(c.a) == 0;
            row[s * 4 + 0] = clear ? 0 : byte(c.r);
            row[s * 4 + 1] = clear ? 0 : byte(c.g);
            row[s * 4 + 2] = clear ? 0 : byte(c.b);
            row[s * 4 + 3] = byte(c.a);
        }
    });
}

// ---- shapes: coverage by 4 x 4 samples per pixel ----

using inside_fn = std::function<bool(float, float)>;
using paint_fn = std::function<rgba(float, float)>;

// Paints the pixels of the box [s0, s1) x [t0, t1) covered by the shape, the colour
// taken at each pixel's centre.
static void fill(float s0, float t0, float s1, float t1, const inside_fn& in, const paint_fn& col)
{
    for (int t = (int)floorf(t0); t < (int)ceilf(t1); t++)
        for (int s = (int)floorf(s0); s < (int)ceilf(s1); s++) {
            int hits = 0;
            for (int j = 0; j < 4; j++)
                for (int i = 0; i < 4; i++)
                    if (in(s + (i + 0.5f) / 4.0f, t + (j + 0.5f) / 4.0f)) hits++;
            if (hits) blend(s, t, col(s + 0.5f, t + 0.5f), hits / 16.0f);
        }
}

static paint_fn flat(rgba c)
{
    return [c](float, float) { return c; };
}

// A rounded rectangle [x0, x1] x [y0, y1] with corner radius r.
static inside_fn rounded(float x0, float y0, float x1, float y1, float r)
{
    return [=](float x, float y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
}

static inside_fn disc(float cx, float cy, float r)
{
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

static inside_fn ring(float cx, float cy, float r_in, float r_out)
{
    return [=](float x, float y) {
        const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= r_out * r_out && d >= r_in * r_in;
    };
}

struct pt { float x, y; };

static inside_fn polygon(std::vector<pt> p)
{
    return [p](float x, float y) {
        bool in = false;
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
            if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
                in = !in;
        return in;
    };
}

// A thick segment from a to b with round ends.
static inside_fn stroke(pt a, pt b, float w)
{
    return [=](float x, float y) {
        const float dx = b.x - a.x, dy = b.y - a.y;
        float u = ((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy);
        u = std::clamp(u, 0.0f, 1.0f);
        const float px = a.x + u * dx - x, py = a.y + u * dy - y;
        return px * px + py * py <= w * w * 0.25f;
    };
}

static inside_fn either(inside_fn a, inside_fn b)
{
    return [a, b](float x, float y) { return a(x, y) || b(x, y); };
}

static inside_fn but_not(inside_fn a, inside_fn b)
{
    return [a, b](float x, float y) { return a(x, y) && !b(x, y); };
}

static void shape(const inside_fn& in, rgba c, float s0, float t0, float s1, float t1)
{
    fill(s0, t0, s1, t1, in, flat(c));
}

// Distance from (x, y) to the rectangle (0 inside).
static float rect_dist(float x, float y, float x0, float y0, float x1, float y1)
{
    const float dx = std::max({x0 - x, 0.0f, x - x1}), dy = std::max({y0 - y, 0.0f, y - y1});
    return sqrtf(dx * dx + dy * dy);
}

// A soft shadow around the rectangle, fading over `reach` pixels, inside [s0, s1) x [t0, t1).
static void soft_shadow(float s0, float t0, float s1, float t1, float x0, float y0, float x1, float y1,
                        float reach, float strength)
{
    for (int t = (int)t0; t < (int)t1; t++)
        for (int s = (int)s0; s < (int)s1; s++) {
            const float d = rect_dist(s + 0.5f, t + 0.5f, x0, y0, x1, y1);
            if (d >= reach) continue;
            const float f = 1.0f - d / reach;   // full under the shape, which is drawn over it
            blend(s, t, rgb8(0, 0, 0, strength * f * f), 1.0f);
        }
}

// ---- the theme ----

static const rgba C_WINDOW = rgb8(58, 67, 79);
static const rgba C_LIGHT = rgb8(128, 140, 156);
static const rgba C_DARK = rgb8(16, 19, 24);
static const rgba C_TITLE_HI = rgb8(84, 106, 140);
static const rgba C_TITLE_LO = rgb8(52, 68, 96);
static const rgba C_FIELD = rgb8(20, 24, 29);
static const rgba C_BUTTON_HI = rgb8(112, 126, 146);
static const rgba C_BUTTON_LO = rgb8(70, 82, 98);
static const rgba C_ACCENT = rgb8(96, 150, 226);
static const rgba C_WHITE = rgb8(255, 255, 255);
static const rgba C_INK = rgb8(232, 236, 242);

// A vertical gradient between two colours over [y0, y1].
static paint_fn vgrad(rgba lo, rgba hi, float y0, float y1)
{
    return [=](float, float y) { return mix(lo, hi, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

static paint_fn hgrad(rgba lo, rgba hi, float x0, float x1)
{
    return [=](float x, float) { return mix(lo, hi, std::clamp((x - x0) / (x1 - x0), 0.0f, 1.0f)); };
}

// A bevelled panel body over [x0, x1] x [y0, y1]: dark outline, light top-left edge,
// dark bottom-right edge, flat fill. Everything but the fill lies within 3 pixels of
// the edges, so the middle of a tile repeats seamlessly.
static void bevel_panel(float x0, float y0, float x1, float y1, float r, rgba fill_c, bool sunken)
{
    shape(rounded(x0, y0, x1, y1, r), C_DARK, x0, y0, x1, y1);
    const rgba hi = sunken ? mix(fill_c, C_DARK, 0.5f) : mix(fill_c, C_LIGHT, 0.7f);
    const rgba lo = sunken ? mix(fill_c, C_LIGHT, 0.35f) : mix(fill_c, C_DARK, 0.45f);
    // Lower-right edge first, then upper-left over it, then the fill.
    shape(rounded(x0 + 1, y0 + 1, x1 - 1, y1 - 1, std::max(r - 1, 0.0f)), lo, x0, y0, x1, y1);
    shape(rounded(x0 + 1, y0 + 2, x1 - 2, y1 - 1, std::max(r - 1, 0.0f)), hi, x0, y0, x1, y1);
    shape(rounded(x0 + 2, y0 + 2, x1 - 2, y1 - 2, std::max(r - 2, 0.0f)), fill_c, x0, y0, x1, y1);
}

// ---- glyphs ----

struct font_face { FT_Library lib; FT_Face face; };

static bool open_face(font_face& f, const char* path, float px)
{
    if (FT_Init_FreeType(&f.lib)) return false;
    if (FT_New_Face(f.lib, path, 0, &f.face)) return false;
    return FT_Set_Char_Size(f.face, 0, (FT_F26Dot6)lroundf(px * 64.0f), 72, 72) == 0;
}

static void close_face(font_face& f)
{
    FT_Done_Face(f.face);
    FT_Done_FreeType(f.lib);
}

struct glyph_bits { int w, h, top; std::vector<unsigned char> cov; int ink0, ink1; };

// Renders c, squeezed sideways when its ink is wider than max_w.
static glyph_bits render(font_face& f, int c, int max_w)
{
    glyph_bits g{};
    for (int pass = 0; pass < 2; pass++) {
        FT_Matrix m = {0x10000, 0, 0, 0x10000};
        if (pass == 1) {
            const int ink = g.ink1 - g.ink0 + 1;
            if (ink <= max_w) break;
            m.xx = (FT_Fixed)(0x10000 * (double)max_w / ink);
        }
        FT_Set_Transform(f.face, &m, nullptr);
        if (FT_Load_Char(f.face, (FT_ULong)c, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) return g;
        const FT_Bitmap& b = f.face->glyph->bitmap;
        g.w = (int)b.width;
        g.h = (int)b.rows;
        g.top = f.face->glyph->bitmap_top;
        g.cov.assign((size_t)g.w * g.h, 0);
        for (int y = 0; y < g.h; y++)
            for (int x = 0; x < g.w; x++) g.cov[(size_t)y * g.w + x] = b.buffer[y * b.pitch + x];
        g.ink0 = g.w;
        g.ink1 = -1;
        for (int x = 0; x < g.w; x++)
            for (int y = 0; y < g.h; y++)
                if (g.cov[(size_t)y * g.w + x] > 24) {
                    g.ink0 = std::min(g.ink0, x);
                    g.ink1 = std::max(g.ink1, x);
                }
        if (g.ink1 < 0) {
            g.ink0 = 0;
            g.ink1 = -1;
        }
    }
    FT_Matrix id = {0x10000, 0, 0, 0x10000};
    FT_Set_Transform(f.face, &id, nullptr);
    return g;
}

// Cell order of the single-byte charsets: blank, digits, letters in pairs (capital,
// small), then the punctuation.
static int char_of_cell(int cell)
{
    static const char punct[] = "!@#$%^&*()-_+=[]|\\':;<.>,?/`";
    if (cell == 0) return ' ';
    if (cell <= 10) return '0' + cell - 1;
    if (cell <= 62) return (cell - 11) % 2 == 0 ? 'A' + (cell - 11) / 2 : 'a' + (cell - 12) / 2;
    return punct[cell - 63];
}

// The advance widths of the proportional charset, which the glyph ink must fit.
static int advance(int c)
{
    if (c >= '0' && c <= '9') return 6;
    static const char* const by_width[10] = {"\"{", "", ",.", "!':;`Iil", " ()*[]|frt", "$/?EFJLScjks",
                                             "+-=\\^_BKPRZabdeghnopquvxyz", "<>ACDGHNTUVXY", "#%&OQmw", "@MW"};
    for (int w = 0; w < 10; w++)
        if (strchr(by_width[w], c)) return w;
    return 0;
}

// Baseline 2 rows above the cell's bottom: the text origin lies 2 pixels above the quad.
static const int CELL_W = 8, CELL_H = 11, BASELINE = 2;

// One glyph into the cell whose lower-left corner is (s0, t0): the ink's columns start
// at `left` (or are centred on `centre` when it is not negative).
static void put_glyph(const glyph_bits& g, int s0, int t0, int left, float centre)
{
    if (g.ink1 < g.ink0) return;
    const int ink = g.ink1 - g.ink0 + 1;
    const int x_off = centre >= 0 ? (int)lroundf(centre - (ink - 1) * 0.5f) : left;
    // A glyph reaching below the cell (the underscore) is lifted into it.
    const int lowest = BASELINE + g.top - g.h;
    const int lift = lowest < 0 ? -lowest : 0;
    for (int y = 0; y < g.h; y++) {
        const int row = BASELINE + g.top - 1 - y + lift;
        if (row < 0 || row >= CELL_H) continue;
        for (int x = g.ink0; x <= g.ink1; x++) {
            const int col = x - g.ink0 + x_off;
            if (col < 0 || col >= CELL_W) continue;
            const float cov = g.cov[(size_t)y * g.w + x] / 255.0f;
            // A little gain keeps one-pixel strokes solid at this size.
            const float a = std::min(1.0f, powf(cov, 0.75f) * 1.1f);
            if (a > 0.02f) put(s0 + col, t0 + row, {1, 1, 1, a});
        }
    }
}

// ---- widget art ----

// Horizontal bars: the whole tile at origin (s0, t0), W x H, end caps `border` wide,
// shadow h on each side. Everything that varies along x lies within the caps.
static void bar_art(int style, float s0, float t0, float W, float H, float border, float h)
{
    const float x0 = s0 + h, x1 = s0 + W - h;
    const float y0 = t0, y1 = std::min(t0 + H, 512.0f);
    switch (style) {
    case 0:   // menu bar and plain bar
        shape(rounded(x0, y0 + 2, x1, y1 - 2, 3), C_DARK, s0, y0, s0 + W, y1);
        fill(x0, y0, x1, y1, rounded(x0 + 1, y0 + 3, x1 - 1, y1 - 3, 2), vgrad(rgb8(44, 52, 63), rgb8(82, 94, 110), y0 + 3, y1 - 3));
        shape(rounded(x0 + 2, y1 - 5, x1 - 2, y1 - 4, 0.5f), rgb8(130, 142, 158, 0.6f), s0, y0, s0 + W, y1);
        break;
    case 1:   // screen title bar
        shape(rounded(x0, y0 + 1, x1, y1 - 1, 8), C_DARK, s0, y0, s0 + W, y1);
        fill(x0, y0, x1, y1, rounded(x0 + 1, y0 + 2, x1 - 1, y1 - 2, 7), vgrad(C_TITLE_LO, C_TITLE_HI, y0 + 2, y1 - 2));
        shape(rounded(x0 + 4, y1 - 5, x1 - 4, y1 - 4, 0.5f), rgb8(170, 190, 220, 0.5f), s0, y0, s0 + W, y1);
        break;
    case 2:   // push button
        soft_shadow(s0, y0, s0 + W, y1, x0 + 1, y0 + 3, x1 - 1, y1 - 5, 3, 0.35f);
        shape(rounded(x0, y0 + 3, x1, y1 - 3, 5), C_DARK, s0, y0, s0 + W, y1);
        fill(x0, y0, x1, y1, rounded(x0 + 1, y0 + 4, x1 - 1, y1 - 4, 4), vgrad(C_BUTTON_LO, C_BUTTON_HI, y0 + 4, y1 - 4));
        shape(rounded(x0 + 3, y1 - 7, x1 - 3, y1 - 6, 0.5f), rgb8(190, 200, 214, 0.55f), s0, y0, s0 + W, y1);
        break;
    case 3:   // the pressed look laid over a push button
        fill(x0, y0, x1, y1, rounded(x0 + 1, y0 + 4, x1 - 1, y1 - 4, 4),
             vgrad(rgb8(30, 40, 56, 0.45f), rgb8(10, 14, 20, 0.75f), y0 + 4, y1 - 4));
        break;
    case 4:   // progress trough
        shape(rounded(x0, y0 + 3, x1, y1 - 3, 5), C_DARK, s0, y0, s0 + W, y1);
        shape(rounded(x0 + 1, y0 + 4, x1 - 1, y1 - 4, 4), C_FIELD, s0, y0, s0 + W, y1);
        break;
    case 5:   // progress fill
        fill(x0, y0, x1, y1, rounded(x0 + 1, y0 + 4, x1 - 1, y1 - 4, 4), vgrad(rgb8(50, 100, 180), rgb8(120, 180, 250), y0 + 4, y1 - 4));
        break;
    case 7:   // slide-scale trough: a groove across the middle
        shape(rounded(x0 + 4, y0 + 9, x1 - 4, y1 - 9, 3), C_DARK, s0, y0, s0 + W, y1);
        shape(rounded(x0 + 5, y0 + 10, x1 - 5, y1 - 10, 2), rgb8(34, 40, 48), s0, y0, s0 + W, y1);
        shape(rounded(x0 + 5, y0 + 9, x1 - 5, y0 + 10, 0.5f), rgb8(120, 132, 146, 0.6f), s0, y0, s0 + W, y1);
        break;
    case 8:   // slide-scale bar, white so that the caller's colour tints it
        fill(x0, y0, x1, y1, rounded(x0, y0 + 4, x1, y1 - 4, 4), vgrad(rgb8(190, 190, 190), rgb8(255, 255, 255), y0 + 4, y1 - 4));
        break;
    case 9:   // sunken value box
        soft_shadow(s0, y0, s0 + W, y1, x0, y0 + 4, x1, y1 - 4, h + 1, 0.3f);
        bevel_panel(x0, y0 + 4, x1, y1 - 4, 3, C_FIELD, true);
        break;
    case 10:  // choice box: a value box with the drop-down arrow in its right cap
        soft_shadow(s0, y0, s0 + W, y1, x0, y0 + 4, x1, y1 - 4, h + 1, 0.3f);
        bevel_panel(x0, y0 + 4, x1, y1 - 4, 3, rgb8(40, 47, 57), false);
        shape(rounded(x1 - 18, y0 + 6, x1 - 17, y1 - 6, 0.3f), rgb8(20, 24, 29, 0.8f), s0, y0, s0 + W, y1);
        shape(polygon({{x1 - 14, y0 + 15}, {x1 - 6, y0 + 15}, {x1 - 10, y0 + 10}}), C_INK, s0, y0, s0 + W, y1);
        break;
    case 11:  // tall bar
        soft_shadow(s0, y0, s0 + W, y1, x0 + 2, y0 + 4, x1 - 2, y1 - 2, 4, 0.3f);
        bevel_panel(x0 + 2, y0 + 4, x1 - 2, y1 - 2, 8, rgb8(66, 76, 90), false);
        break;
    default: break;
    }
    (void)border;
}

struct box_look { rgba body; bool sunken; float title_band; float radius; };

// Boxes: the square tile of T at (s0, t0) with shadows, a body and, for window frames, a
// title band along the top. Only the flat body reaches the middle tile.
static void box_art(float s0, float t0, float T, float sh, float sb, float st, const box_look& k)
{
    const float x0 = s0 + sh, x1 = s0 + T - sh, y0 = t0 + sb, y1 = t0 + T - st;
    soft_shadow(s0, t0, s0 + T, t0 + T, x0 + 1, y0 - 3, x1 - 1, y1 - 2, std::min(sh, sb) + 1, 0.5f);
    bevel_panel(x0, y0, x1, y1, k.radius, k.body, k.sunken);
    if (k.title_band > 0) {
        const float b0 = y1 - 2 - k.title_band, b1 = y1 - 2;
        fill(x0, b0, x1, b1, rounded(x0 + 2, b0, x1 - 2, b1, std::max(k.radius - 2, 0.0f)),
             vgrad(C_TITLE_LO, C_TITLE_HI, b0, b1));
        shape(rounded(x0 + 2, b0 - 1, x1 - 2, b0, 0.3f), rgb8(24, 30, 40), x0, b0 - 1, x1, b0);
    }
}

// The vertical scroll track: features along y only within its 10-pixel end caps.
static void vbar_art(float s0, float t0, float W, float H)
{
    const float x0 = s0 + 3, x1 = s0 + W - 3, y0 = t0 + 4, y1 = t0 + H - 4;
    shape(rounded(x0, y0, x1, y1, 6), C_DARK, s0, t0, s0 + W, t0 + H);
    fill(s0, t0, s0 + W, t0 + H, rounded(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 5), hgrad(rgb8(26, 31, 38), rgb8(44, 51, 61), x0, x1));
}

static void cell_box(float cs, float ct, float hw, float hh, float r, rgba body, bool sunken)
{
    bevel_panel(cs - hw + 2, ct - hh + 2, cs + hw - 2, ct + hh - 2, r, body, sunken);
}

static void tick(float cs, float ct, float size, rgba c, float w)
{
    const pt a{cs - size * 0.55f, ct + size * 0.05f}, b{cs - size * 0.15f, ct - size * 0.4f}, d{cs + size * 0.6f, ct + size * 0.55f};
    shape(either(stroke(a, b, w), stroke(b, d, w)), c, cs - size, ct - size, cs + size, ct + size);
}

static void triangle(pt a, pt b, pt c, rgba col)
{
    const float s0 = std::min({a.x, b.x, c.x}), s1 = std::max({a.x, b.x, c.x});
    const float t0 = std::min({a.y, b.y, c.y}), t1 = std::max({a.y, b.y, c.y});
    shape(polygon({a, b, c}), col, s0, t0, s1 + 1, t1 + 1);
}

enum element_kind {
    E_CLOSE, E_CLOSE_PRESSED, E_TAB_SELECTED, E_TAB, E_DIGIT_DOWN, E_DIGIT_UP, E_SMALL_DOWN, E_SMALL_UP,
    E_CHECK, E_CHECK_MARK, E_RADIO, E_RADIO_MARK, E_SCROLL_UP, E_THUMB, E_SCROLL_DOWN, E_KNOB, E_PAN, E_ZOOM_OUT,
    E_ZOOM_IN, E_FOLDER_BUTTON, E_MENU_CHECKED, E_MENU_UNCHECKED, E_SUBMENU, E_FILE_ICON, E_TOOL_MINIMISE,
    E_TOOL_MINIMISE_ON, E_TOOL_PANEL, E_TOOL_PANEL_ON, E_TOOL_UP, E_TOOL_UP_ON, E_TOOL_UP_INACTIVE
};

static void file_icon(int kind, float cs, float ct)
{
    const rgba ink = C_INK;
    switch (kind) {
    case 1:   // folder
        shape(rounded(cs - 5.5f, ct - 4.5f, cs + 5.5f, ct + 3, 1), rgb8(230, 190, 90), cs - 6, ct - 6, cs + 6, ct + 6);
        shape(rounded(cs - 5.5f, ct + 2, cs - 1, ct + 4.5f, 1), rgb8(230, 190, 90), cs - 6, ct - 6, cs + 6, ct + 6);
        break;
    case 4:   // aircraft, seen from above
        shape(either(either(rounded(cs - 0.9f, ct - 5.5f, cs + 0.9f, ct + 5.5f, 0.9f),
                            polygon({{cs - 5.5f, ct - 0.5f}, {cs + 5.5f, ct - 0.5f}, {cs + 0.5f, ct + 2}, {cs - 0.5f, ct + 2}})),
                     polygon({{cs - 2.5f, ct - 5}, {cs + 2.5f, ct - 5}, {cs + 0.5f, ct - 3.5f}, {cs - 0.5f, ct - 3.5f}})),
              ink, cs - 6, ct - 6, cs + 6, ct + 6);
        break;
    case 2:   // airfoil
        shape([=](float x, float y) {
            const float u = (x - (cs - 5.5f)) / 11.0f;
            if (u < 0 || u > 1) return false;
            const float half = 2.6f * (1.4845f * sqrtf(u) - 0.63f * u - 1.758f * u * u + 1.4215f * u * u * u - 0.5075f * u * u * u * u);
            return fabsf(y - ct) <= std::max(half, 0.35f);
        }, ink, cs - 6, ct - 6, cs + 6, ct + 6);
        break;
    case 17:  // scenery tile
        shape(but_not(rounded(cs - 5, ct - 5, cs + 5, ct + 5, 0.5f),
                      [=](float x, float y) {
                          const float fx = fmodf(x - (cs - 5) + 10, 10.0f / 3), fy = fmodf(y - (ct - 5) + 10, 10.0f / 3);
                          return fx > 1.0f && fy > 1.0f;
                      }),
              rgb8(120, 200, 120), cs - 6, ct - 6, cs + 6, ct + 6);
        break;
    case 3:   // weapon
        shape(either(stroke({cs - 4.5f, ct - 4.5f}, {cs + 3.5f, ct + 3.5f}, 2.2f),
                     polygon({{cs - 5.5f, ct - 2}, {cs - 2, ct - 5.5f}, {cs - 2, ct - 2}})),
              rgb8(220, 110, 90), cs - 6, ct - 6, cs + 6, ct + 6);
        break;
    case 6:   // situation: a flag
        shape(either(rounded(cs - 4.5f, ct - 5.5f, cs - 3.3f, ct + 5.5f, 0.3f),
                     polygon({{cs - 3.3f, ct + 5.5f}, {cs + 5, ct + 3}, {cs - 3.3f, ct + 0.5f}})),
              rgb8(240, 120, 120), cs - 6, ct - 6, cs + 6, ct + 6);
        break;
    case 7:   // saved flight: a film reel
        shape(but_not(disc(cs, ct, 5.4f), either(either(disc(cs, ct + 2.6f, 1.3f), disc(cs, ct - 2.6f, 1.3f)),
                                                 either(disc(cs + 2.6f, ct, 1.3f), disc(cs - 2.6f, ct, 1.3f)))),
              rgb8(170, 180, 255), cs - 6, ct - 6, cs + 6, ct + 6);
        break;
    case 9:   // FMS plan: a route of legs
        shape(either(either(stroke({cs - 5, ct - 4}, {cs - 1, ct + 3}, 1.4f), stroke({cs - 1, ct + 3}, {cs + 2, ct - 2}, 1.4f)),
                     stroke({cs + 2, ct - 2}, {cs + 5, ct + 4}, 1.4f)),
              rgb8(120, 220, 240), cs - 6, ct - 6, cs + 6, ct + 6);
        break;
    case 5:   // object: a box in perspective
        shape(polygon({{cs - 5, ct - 4}, {cs + 2, ct - 4}, {cs + 2, ct + 3}, {cs - 5, ct + 3}}), rgb8(200, 170, 130), cs - 6, ct - 6, cs + 6, ct + 6);
        shape(polygon({{cs + 2, ct - 4}, {cs + 5, ct - 1}, {cs + 5, ct + 5.5f}, {cs + 2, ct + 3}}), rgb8(150, 120, 90), cs - 6, ct - 6, cs + 6, ct + 6);
        shape(polygon({{cs - 5, ct + 3}, {cs + 2, ct + 3}, {cs + 5, ct + 5.5f}, {cs - 2, ct + 5.5f}}), rgb8(235, 210, 170), cs - 6, ct - 6, cs + 6, ct + 6);
        break;
    default: break;
    }
}

static void element_art(int kind, float cs, float ct, float hw, float hh)
{
    const float s0 = cs - hw, s1 = cs + hw, t0 = ct - hh, t1 = ct + hh;
    switch (kind) {
    case E_CLOSE:
    case E_CLOSE_PRESSED: {
        const bool down = kind == E_CLOSE_PRESSED;
        cell_box(cs, ct, hw, hh, 3, down ? rgb8(120, 40, 36) : rgb8(176, 64, 56), down);
        const float d = 3.2f, o = down ? 0.5f : 0.0f;
        shape(either(stroke({cs - d + o, ct - d - o}, {cs + d + o, ct + d - o}, 1.6f),
                     stroke({cs - d + o, ct + d - o}, {cs + d + o, ct - d - o}, 1.6f)),
              C_WHITE, s0, t0, s1, t1);
        break;
    }
    case E_TAB_SELECTED:
    case E_TAB: {
        const bool sel = kind == E_TAB_SELECTED;
        const rgba body = sel ? rgb8(78, 92, 112) : rgb8(46, 54, 65);
        shape(rounded(s0 + 1, t0 - 6, s1 - 1, t1 - 1, 7), C_DARK, s0, t0, s1, t1);
        fill(s0, t0, s1, t1, rounded(s0 + 2, t0 - 6, s1 - 2, t1 - 2, 6),
             vgrad(body, mix(body, C_LIGHT, sel ? 0.45f : 0.2f), t0, t1 - 2));
        if (sel) shape(rounded(s0 + 5, t1 - 4, s1 - 5, t1 - 3, 0.5f), rgb8(200, 214, 236, 0.7f), s0, t0, s1, t1);
        break;
    }
    case E_DIGIT_DOWN:   // the triangle in the half away from the value box
        triangle({cs - 3.5f, ct - 3}, {cs + 3.5f, ct - 3}, {cs, ct - 7}, C_INK);
        break;
    case E_DIGIT_UP:
        triangle({cs - 3.5f, ct + 3}, {cs + 3.5f, ct + 3}, {cs, ct + 7}, C_INK);
        break;
    case E_SMALL_DOWN:
        triangle({cs - 2.5f, ct + 1}, {cs + 2.5f, ct + 1}, {cs, ct - 1.5f}, C_INK);
        break;
    case E_SMALL_UP:
        triangle({cs - 2.5f, ct - 1}, {cs + 2.5f, ct - 1}, {cs, ct + 1.5f}, C_INK);
        break;
    case E_CHECK:
        cell_box(cs, ct, hw - 1, hh - 1, 2, C_FIELD, true);
        break;
    case E_CHECK_MARK:
        tick(cs, ct, 5.0f, rgb8(140, 240, 140), 2.2f);
        break;
    case E_RADIO:
        shape(disc(cs, ct, 6.5f), C_DARK, s0, t0, s1, t1);
        shape(disc(cs, ct, 5.5f), rgb8(70, 80, 94), s0, t0, s1, t1);
        shape(disc(cs + 0.4f, ct - 0.4f, 4.8f), C_FIELD, s0, t0, s1, t1);
        break;
    case E_RADIO_MARK:
        shape(disc(cs, ct, 3.0f), rgb8(140, 240, 140), s0, t0, s1, t1);
        break;
    case E_SCROLL_UP:
    case E_SCROLL_DOWN: {
        cell_box(cs, ct, hw, hh, 4, rgb8(84, 97, 114), false);
        const float d = kind == E_SCROLL_UP ? 1.0f : -1.0f;
        triangle({cs - 4, ct - 2.5f * d}, {cs + 4, ct - 2.5f * d}, {cs, ct + 3 * d}, C_INK);
        break;
    }
    case E_THUMB:
        fill(s0, t0, s1, t1, rounded(s0 + 3, t0 + 2, s1 - 3, t1 - 2, 5), hgrad(C_BUTTON_HI, C_BUTTON_LO, s0, s1));
        shape(either(either(rounded(cs - 3, ct - 3.5f, cs + 3, ct - 2.5f, 0.3f), rounded(cs - 3, ct - 0.5f, cs + 3, ct + 0.5f, 0.3f)),
                     rounded(cs - 3, ct + 2.5f, cs + 3, ct + 3.5f, 0.3f)),
              rgb8(40, 48, 58), s0, t0, s1, t1);
        break;
    case E_KNOB:
        soft_shadow(s0, t0, s1, t1, cs - 5, t0 + 3, cs + 5, t1 - 5, 3, 0.4f);
        fill(s0, t0, s1, t1, polygon({{cs - 6, t1 - 2}, {cs + 6, t1 - 2}, {cs + 6, ct - 3}, {cs, t0 + 2}, {cs - 6, ct - 3}}),
             hgrad(C_BUTTON_HI, C_BUTTON_LO, cs - 6, cs + 6));
        shape(rounded(cs - 0.5f, ct - 2, cs + 0.5f, t1 - 5, 0.3f), C_DARK, s0, t0, s1, t1);
        break;
    case E_PAN: {
        shape(disc(cs, ct, 27), C_DARK, s0, t0, s1, t1);
        fill(s0, t0, s1, t1, disc(cs, ct, 26), vgrad(rgb8(48, 57, 70), rgb8(86, 99, 118), t0, t1));
        shape(ring(cs, ct, 17, 18), rgb8(30, 36, 44, 0.8f), s0, t0, s1, t1);
        for (int q = 0; q < 4; q++) {
            const float a = q * (float)M_PI / 2, c = cosf(a), s = sinf(a);
            auto P = [&](float u, float v) { return pt{cs + u * c - v * s, ct + u * s + v * c}; };
            triangle(P(23, 0), P(17, 5), P(17, -5), C_INK);
        }
        shape(disc(cs, ct, 3), C_INK, s0, t0, s1, t1);
        break;
    }
    case E_ZOOM_OUT:
    case E_ZOOM_IN:
        cell_box(cs, ct, hw, hh, 4, rgb8(84, 97, 114), false);
        shape(rounded(cs - 4, ct - 0.8f, cs + 4, ct + 0.8f, 0.5f), C_INK, s0, t0, s1, t1);
        if (kind == E_ZOOM_IN) shape(rounded(cs - 0.8f, ct - 4, cs + 0.8f, ct + 4, 0.5f), C_INK, s0, t0, s1, t1);
        break;
    case E_FOLDER_BUTTON:
        cell_box(cs, ct, hw, hh, 4, rgb8(84, 97, 114), false);
        shape(rounded(cs - 7, ct - 5, cs + 7, ct + 3.5f, 1.2f), rgb8(230, 190, 90), s0, t0, s1, t1);
        shape(rounded(cs - 7, ct + 2, cs - 1, ct + 5, 1.2f), rgb8(230, 190, 90), s0, t0, s1, t1);
        shape(rounded(cs - 7, ct - 5, cs + 7, ct + 1, 1.2f), rgb8(250, 214, 120), s0, t0, s1, t1);
        break;
    case E_MENU_CHECKED:
        tick(cs, ct, 4.5f, C_INK, 1.8f);
        break;
    case E_MENU_UNCHECKED:
        shape(but_not(rounded(cs - 4, ct - 4, cs + 4, ct + 4, 1), rounded(cs - 3, ct - 3, cs + 3, ct + 3, 0.5f)),
              rgb8(150, 160, 174), s0, t0, s1, t1);
        break;
    case E_SUBMENU:
        triangle({cs - 2, ct - 4}, {cs - 2, ct + 4}, {cs + 3, ct}, C_INK);
        break;
    // The panel editor's tool icons: raised while off, sunken and lit while on.
    case E_TOOL_MINIMISE:
    case E_TOOL_MINIMISE_ON:
        cell_box(cs, ct, hw, hh, 3, kind == E_TOOL_MINIMISE ? rgb8(84, 97, 114) : rgb8(60, 110, 170),
                 kind == E_TOOL_MINIMISE_ON);
        shape(rounded(cs - 4, ct - 4, cs + 4, ct - 2, 0.5f), C_INK, s0, t0, s1, t1);
        break;
    case E_TOOL_PANEL:
    case E_TOOL_PANEL_ON:
        cell_box(cs, ct, hw, hh, 3, kind == E_TOOL_PANEL ? rgb8(84, 97, 114) : rgb8(60, 110, 170),
                 kind == E_TOOL_PANEL_ON);
        shape(but_not(rounded(cs - 5, ct - 4, cs + 5, ct + 4, 1), rounded(cs - 4, ct - 3, cs + 4, ct + 3, 0.5f)),
              C_INK, s0, t0, s1, t1);
        shape(rounded(cs - 3, ct - 1, cs - 1, ct + 1, 1), C_INK, s0, t0, s1, t1);
        shape(rounded(cs + 1, ct - 1, cs + 3, ct + 1, 1), C_INK, s0, t0, s1, t1);
        break;
    case E_TOOL_UP:
    case E_TOOL_UP_ON:
    case E_TOOL_UP_INACTIVE: {
        const rgba ink = kind == E_TOOL_UP_INACTIVE ? rgb8(110, 120, 134) : C_INK;
        cell_box(cs, ct, hw, hh, 3, kind == E_TOOL_UP_ON ? rgb8(60, 110, 170) : rgb8(84, 97, 114), kind == E_TOOL_UP_ON);
        triangle({cs - 4, ct}, {cs + 4, ct}, {cs, ct + 4}, ink);
        shape(rounded(cs - 1, ct - 4, cs + 1, ct + 0.5f, 0.3f), ink, s0, t0, s1, t1);
        break;
    }
    default: break;
    }
}

// Cursor sprites, 30 x 30 with the hot spot in the middle.
enum cursor_kind { K_KNOB_LESS, K_KNOB_MORE, K_ARROW_DOWN, K_ARROW_UP, K_ARROW_LEFT, K_ARROW_RIGHT, K_HAND, K_HAND_HELD,
                   K_FINGER, K_FINGER_PRESSED };

static void outlined(const inside_fn& in, rgba c, float s0, float t0)
{
    // A dark outline one pixel around the shape, then the shape.
    shape([&](float x, float y) {
        for (int k = 0; k < 8; k++) {
            const float a = k * (float)M_PI / 4;
            if (in(x + 1.2f * cosf(a), y + 1.2f * sinf(a))) return true;
        }
        return in(x, y);
    }, rgb8(0, 0, 0, 0.85f), s0, t0, s0 + 30, t0 + 30);
    shape(in, c, s0, t0, s0 + 30, t0 + 30);
}

static void cursor_art(int kind, float s0, float t0)
{
    const float cx = s0 + 15, cy = t0 + 15;
    const rgba w = C_WHITE;
    switch (kind) {
    case K_KNOB_LESS:
    case K_KNOB_MORE: {
        // A circular arrow: counter-clockwise for less, clockwise for more.
        const bool more = kind == K_KNOB_MORE;
        const float a0 = more ? 2.4f : 0.7f, a1 = more ? 0.7f : 2.4f;
        auto arc = [=](float x, float y) {
            const float dx = x - cx, dy = y - cy, r = sqrtf(dx * dx + dy * dy);
            float a = atan2f(dy, dx);
            const float lo = std::min(a0, a1) - (float)M_PI * 0.9f, hi = std::max(a0, a1);
            if (a < lo) a += 2 * (float)M_PI;
            return r >= 6.5f && r <= 9.5f && a >= lo && a <= hi;
        };
        const float ae = more ? std::min(a0, a1) - (float)M_PI * 0.9f : std::max(a0, a1);
        const float ex = cx + 8 * cosf(ae), ey = cy + 8 * sinf(ae);
        const float tx = -sinf(ae) * (more ? -1.0f : 1.0f), ty = cosf(ae) * (more ? -1.0f : 1.0f);
        outlined(either(arc, polygon({{ex + cosf(ae) * 4.5f, ey + sinf(ae) * 4.5f}, {ex - cosf(ae) * 4.5f, ey - sinf(ae) * 4.5f},
                                      {ex + tx * 5, ey + ty * 5}})),
                 w, s0, t0);
        break;
    }
    case K_ARROW_DOWN:
    case K_ARROW_UP:
    case K_ARROW_LEFT:
    case K_ARROW_RIGHT: {
        const float a = kind == K_ARROW_UP ? 0.0f : kind == K_ARROW_DOWN ? (float)M_PI : kind == K_ARROW_LEFT ? (float)M_PI / 2 : -(float)M_PI / 2;
        const float c = cosf(a), s = sinf(a);
        auto P = [&](float u, float v) { return pt{cx + u * c - v * s, cy + u * s + v * c}; };
        outlined(polygon({P(-2.5f, -9), P(2.5f, -9), P(2.5f, 1), P(7, 1), P(0, 10), P(-7, 1), P(-2.5f, 1)}), w, s0, t0);
        break;
    }
    case K_HAND:
    case K_HAND_HELD: {
        const bool held = kind == K_HAND_HELD;
        const float fl = held ? 3.5f : 8.0f;   // finger length
        inside_fn h = rounded(cx - 6, cy - 8, cx + 6, cy + 2, 3);
        for (int f = 0; f < 4; f++) {
            const float fx = cx - 4.5f + f * 3.0f;
            h = either(h, rounded(fx - 1.3f, cy, fx + 1.3f, cy + 2 + fl - (f == 0 || f == 3 ? 1.5f : 0.0f), 1.3f));
        }
        h = either(h, stroke({cx - 6, cy - 4}, {cx - 10, cy + (held ? -1.0f : 1.0f)}, 2.6f));
        outlined(h, w, s0, t0);
        break;
    }
    case K_FINGER:
    case K_FINGER_PRESSED: {
        const bool pressed = kind == K_FINGER_PRESSED;
        inside_fn h = either(rounded(cx - 5.5f, cy - 10, cx + 5.5f, cy - 1, 3),
                             rounded(cx - 1.4f, cy - 3, cx + 1.4f, cy + (pressed ? 6.0f : 10.0f), 1.4f));
        outlined(h, pressed ? rgb8(255, 230, 160) : w, s0, t0);
        break;
    }
    default: break;
    }
}

// ---- map symbols ----

// White with antialiased alpha, so the palette colour the map tints them with is their
// colour. Each stays off its rectangle's outer row of texels: a neighbour never bleeds
// in when the map scales a symbol.
enum map_kind {
    M_AIRPORT, M_FIX, M_OBSTACLE, M_NDB, M_VOR_SMALL, M_VOR_ROSE, M_GLIDE, M_MARKER, M_DME,
    M_CARRIER, M_FRIGATE, M_PLATFORM, M_RIG, M_FIRE, M_BLOCK, M_COOLING, M_STACK, M_CUSTOM
};

static void map_art(int kind, float s0, float t0, float s1, float t1)
{
    const float cs = (s0 + s1) / 2, ct = (t0 + t1) / 2;
    // Painting stays inside the rectangle less its outer row.
    auto paint = [&](const inside_fn& in, float a = 1.0f) { shape(in, rgb8(255, 255, 255, a), s0 + 1, t0 + 1, s1 - 1, t1 - 1); };
    switch (kind) {
    case M_AIRPORT: {   // a ring with four runway ticks
        inside_fn in = ring(cs, ct, 2.6f, 4.2f);
        for (int q = 0; q < 4; q++) {
            const float a = q * (float)M_PI / 2, c = cosf(a), s = sinf(a);
            in = either(in, stroke({cs + 3.8f * c, ct + 3.8f * s}, {cs + 5.6f * c, ct + 5.6f * s}, 1.8f));
        }
        paint(in);
        break;
    }
    case M_FIX:   // an open triangle
        paint(but_not(polygon({{cs - 5.5f, ct - 4}, {cs + 5.5f, ct - 4}, {cs, ct + 5.5f}}),
                      polygon({{cs - 3.2f, ct - 2.6f}, {cs + 3.2f, ct - 2.6f}, {cs, ct + 2.9f}})));
        break;
    case M_OBSTACLE:   // a lattice tower with its light on top
        paint(either(either(stroke({cs - 4, ct - 6}, {cs, ct + 3.5f}, 1.5f), stroke({cs + 4, ct - 6}, {cs, ct + 3.5f}, 1.5f)),
                     stroke({cs - 2.3f, ct - 2}, {cs + 2.3f, ct - 2}, 1.2f)));
        paint(disc(cs, ct + 5, 1.8f));
        break;
    case M_NDB: {   // a ring of dots round a centre dot
        inside_fn in = disc(cs, ct, 1.6f);
        for (int k = 0; k < 12; k++) {
            const float a = k * (float)M_PI / 6;
            in = either(in, disc(cs + 4.8f * cosf(a), ct + 4.8f * sinf(a), 0.95f));
        }
        paint(in);
        break;
    }
    case M_VOR_SMALL: {   // a hexagon with a centre dot
        std::vector<pt> outer, inner;
        for (int k = 0; k < 6; k++) {
            const float a = k * (float)M_PI / 3;
            outer.push_back({cs + 5.6f * cosf(a), ct + 5.6f * sinf(a)});
            inner.push_back({cs + 4.1f * cosf(a), ct + 4.1f * sinf(a)});
        }
        paint(either(but_not(polygon(outer), polygon(inner)), disc(cs, ct, 1.2f)));
        break;
    }
    case M_VOR_ROSE: {   // the compass rose: ring, 36 ticks, longer every 30 degrees, north pointer
        inside_fn in = either(ring(cs, ct, 30.0f, 31.4f), disc(cs, ct, 1.5f));
        for (int k = 0; k < 36; k++) {
            const float a = k * 10.0f * (float)M_PI / 180.0f, s = sinf(a), c = cosf(a);
            const float r0 = k % 3 == 0 ? 23.0f : 26.5f;
            in = either(in, stroke({cs + r0 * s, ct + r0 * c}, {cs + 30.5f * s, ct + 30.5f * c}, k % 3 == 0 ? 1.6f : 1.1f));
        }
        in = either(in, polygon({{cs - 3.2f, ct + 30.5f}, {cs + 3.2f, ct + 30.5f}, {cs, ct + 34.6f}}));
        paint(in);
        break;
    }
    case M_GLIDE:   // a wedge opening down the slope, with a crossbar
        paint(either(but_not(polygon({{cs, ct + 6}, {cs - 5, ct - 5.5f}, {cs + 5, ct - 5.5f}}),
                             polygon({{cs, ct + 3}, {cs - 3.2f, ct - 4.2f}, {cs + 3.2f, ct - 4.2f}})),
                     stroke({cs - 3.5f, ct - 1}, {cs + 3.5f, ct - 1}, 1.2f)));
        break;
    case M_MARKER:   // an ellipse with its long axis across the course (the course runs up)
        paint(either([=](float x, float y) {
                  const float u = (x - cs) / 5.8f, v = (y - ct) / 3.6f, d = u * u + v * v;
                  const float ui = (x - cs) / 4.4f, vi = (y - ct) / 2.2f;
                  return d <= 1.0f && ui * ui + vi * vi >= 1.0f;
              }, disc(cs, ct, 1.0f)));
        break;
    case M_DME:   // a square with a centre dot
        paint(either(but_not(rounded(cs - 5, ct - 5, cs + 5, ct + 5, 0.5f), rounded(cs - 3.5f, ct - 3.5f, cs + 3.5f, ct + 3.5f, 0.3f)),
                     disc(cs, ct, 1.2f)));
        break;
    case M_BLOCK:   // a tall building with two columns of windows
        paint(but_not(rounded(cs - 4, ct - 6.5f, cs + 4, ct + 6.5f, 0.5f),
                      either(either(rounded(cs - 2.5f, ct + 1.5f, cs - 0.8f, ct + 4, 0.2f),
                                    rounded(cs + 0.8f, ct + 1.5f, cs + 2.5f, ct + 4, 0.2f)),
                             either(rounded(cs - 2.5f, ct - 3.5f, cs - 0.8f, ct - 1, 0.2f),
                                    rounded(cs + 0.8f, ct - 3.5f, cs + 2.5f, ct - 1, 0.2f)))));
        break;
    case M_COOLING:   // a cooling tower's waisted shell
        paint(polygon({{cs - 5.5f, ct - 6.5f}, {cs + 5.5f, ct - 6.5f}, {cs + 2.6f, ct + 1}, {cs + 3.6f, ct + 6.5f},
                       {cs - 3.6f, ct + 6.5f}, {cs - 2.6f, ct + 1}}));
        break;
    case M_STACK:   // a chimney with its smoke
        paint(either(rounded(cs - 3, ct - 6.5f, cs - 0.5f, ct + 3, 0.3f),
                     either(disc(cs + 1, ct + 4.6f, 1.7f), disc(cs + 3.8f, ct + 5.4f, 1.4f))));
        break;
    case M_CUSTOM:   // an open diamond round a dot: a modelled object
        paint(either(but_not(polygon({{cs, ct - 6.5f}, {cs + 6, ct}, {cs, ct + 6.5f}, {cs - 6, ct}}),
                             polygon({{cs, ct - 4.2f}, {cs + 3.8f, ct}, {cs, ct + 4.2f}, {cs - 3.8f, ct}})),
                     disc(cs, ct, 1.3f)));
        break;
    case M_CARRIER: {   // the flight deck from above, bow up: angled deck, island to starboard
        const inside_fn hull = polygon({{cs - 3.2f, ct - 24}, {cs + 4.2f, ct - 24}, {cs + 4.6f, ct + 10}, {cs + 2.5f, ct + 24},
                                        {cs - 2.5f, ct + 24}, {cs - 4.2f, ct + 14}, {cs - 6.3f, ct - 2}, {cs - 6.3f, ct - 12}});
        const inside_fn island = rounded(cs + 4.8f, ct - 6, cs + 6.5f, ct + 6, 0.5f);
        const inside_fn moat = rounded(cs + 3.4f, ct - 7.4f, cs + 7.0f, ct + 7.4f, 0.8f);   // the island's outline
        const inside_fn angled = stroke({cs - 5.2f, ct - 10}, {cs + 1.8f, ct + 20}, 0.8f);  // the angled deck's line
        paint(either(but_not(but_not(hull, moat), angled), island));
        paint(but_not(stroke({cs + 0.8f, ct - 23}, {cs + 0.8f, ct + 22}, 0.5f), moat), 0.55f);  // the centre line, faint
        break;
    }
    case M_FRIGATE: {   // a slender hull, bow up, the superstructure outlined, a helipad aft
        const inside_fn hull = polygon({{cs - 3.2f, ct - 23.5f}, {cs + 3.2f, ct - 23.5f}, {cs + 4.2f, ct - 6}, {cs + 3.6f, ct + 10},
                                        {cs, ct + 24.5f}, {cs - 3.6f, ct + 10}, {cs - 4.2f, ct - 6}});
        const inside_fn house = but_not(rounded(cs - 2.4f, ct - 9, cs + 2.4f, ct + 8, 0.8f), rounded(cs - 1.4f, ct - 8, cs + 1.4f, ct + 7, 0.5f));
        paint(but_not(but_not(hull, house), ring(cs, ct - 17.5f, 1.8f, 2.7f)));
        break;
    }
    case M_PLATFORM: {   // a square deck on four legs, the helipad's circle and H on it
        const inside_fn deck = rounded(cs - 5.5f, ct - 6.5f, cs + 5.5f, ct + 6.5f, 0.6f);
        const inside_fn pad = either(ring(cs, ct + 1, 2.6f, 3.6f), either(either(rounded(cs - 1.6f, ct - 0.6f, cs - 0.9f, ct + 2.6f, 0.2f),
                                                                                 rounded(cs + 0.9f, ct - 0.6f, cs + 1.6f, ct + 2.6f, 0.2f)),
                                                                          rounded(cs - 1.6f, ct + 0.7f, cs + 1.6f, ct + 1.3f, 0.2f)));
        paint(but_not(deck, pad));
        paint(either(either(disc(cs - 5.5f, ct - 6.5f, 1.1f), disc(cs + 5.5f, ct - 6.5f, 1.1f)),
                     either(disc(cs - 5.5f, ct + 6.5f, 1.1f), disc(cs + 5.5f, ct + 6.5f, 1.1f))));
        break;
    }
    case M_RIG: {   // a long deck with the derrick's square at one end and the helipad at the other
        const inside_fn deck = rounded(cs - 4.5f, ct - 6.5f, cs + 4.5f, ct + 6.5f, 0.6f);
        const inside_fn derrick = but_not(rounded(cs - 2.5f, ct - 5.5f, cs + 2.5f, ct - 0.5f, 0.2f),
                                          either(stroke({cs - 2.5f, ct - 5.5f}, {cs + 2.5f, ct - 0.5f}, 0.7f),
                                                 stroke({cs - 2.5f, ct - 0.5f}, {cs + 2.5f, ct - 5.5f}, 0.7f)));
        paint(but_not(but_not(deck, derrick), ring(cs, ct + 3, 1.7f, 2.7f)));
        break;
    }
    case M_FIRE:   // a flame with a tongue cut out of its heart
        paint(but_not(polygon({{cs, ct + 6.5f}, {cs + 2.2f, ct + 2.5f}, {cs + 4.6f, ct + 0.5f}, {cs + 4.6f, ct - 3.5f}, {cs + 2.2f, ct - 6.2f},
                               {cs - 2.2f, ct - 6.2f}, {cs - 4.6f, ct - 3.5f}, {cs - 4.6f, ct + 0.5f}, {cs - 3, ct + 3.5f}, {cs - 1.5f, ct + 1.5f}}),
                      polygon({{cs + 0.2f, ct + 0.8f}, {cs + 2.2f, ct - 2.8f}, {cs + 1.2f, ct - 4.8f}, {cs - 1.2f, ct - 4.8f}, {cs - 2.2f, ct - 2.8f}})));
        break;
    default: break;
    }
}

// ---- the coordinate table ----

// Horizontal bar styles: end cap, tile W x H, origin, shadow on each side.
struct bar_row { int style; float border, W, H, s0, t0, shadow; };
static const bar_row bars[] = {
    {0, 10, 100, 26, 1, 487, 0},   {1, 20, 100, 26, 102, 487, 0}, {2, 10, 52, 26, 304, 486, 0},
    {3, 10, 52, 26, 304, 459, 0},  {4, 10, 28, 16, 112, 161, 0},  {5, 10, 28, 16, 83, 161, 0},
    {7, 10, 65, 24, 240, 242, 0},  {8, 7, 16, 16, 289, 219, 0},   {9, 10, 51, 26, 262, 133, 2},
    {10, 26, 68, 26, 357, 487, 2}, {11, 25, 100, 56, 339, 0, 0},
};

// Box styles: square tile T at its origin, shadows (sides, bottom, top), and the look.
struct box_row { int style; float T, s0, t0, sides, bottom, top; box_look look; };
static const box_row boxes[] = {
    {11, 100, 1, 358, 9, 14, 4, {C_WINDOW, false, 19, 5}},
    {12, 100, 102, 358, 9, 14, 4, {C_WINDOW, false, 22, 5}},
    {13, 100, 203, 358, 9, 14, 4, {rgb8(46, 53, 63), true, 0, 4}},
    {14, 100, 304, 358, 9, 14, 4, {rgb8(52, 58, 66), false, 0, 6}},
    {15, 100, 405, 358, 9, 14, 4, {rgb8(42, 52, 68), false, 0, 6}},
    {16, 68, 1, 289, 2, 2, 2, {rgb8(24, 28, 33), true, 0, 3}},
    {17, 42, 70, 315, 8, 13, 2, {rgb8(50, 58, 69), false, 0, 3}},
    {18, 44, 440, 12, 6, 9, 4, {rgb8(64, 73, 86), false, 0, 4}},
};

// The vertical scroll track: width 20, tile height 40, origin.
static const float vbar_s0 = 102, vbar_t0 = 248, vbar_w = 20, vbar_h = 40;

// Elements by centre and half sizes.
struct element_row { int kind; float s, t, hw, hh; };
static const element_row elements[] = {
    {E_CLOSE, 129, 187, 9, 9},        {E_CLOSE_PRESSED, 129, 206, 9, 9},
    {E_TAB_SELECTED, 253, 499, 49, 13}, {E_TAB, 253, 472, 49, 13},
    {E_DIGIT_DOWN, 90, 187, 7, 9},    {E_DIGIT_UP, 90, 206, 7, 9},
    {E_SMALL_DOWN, 148, 136, 7, 2},   {E_SMALL_UP, 148, 145, 7, 2},
    {E_CHECK, 148, 187, 9, 9},        {E_CHECK_MARK, 148, 206, 9, 9},
    {E_RADIO, 92, 132, 9, 9},         {E_RADIO_MARK, 92, 151, 9, 9},
    {E_SCROLL_UP, 92, 277, 9, 11},    {E_THUMB, 92, 252, 9, 13},       {E_SCROLL_DOWN, 92, 227, 9, 11},
    {E_KNOB, 272, 278, 10, 11},       {E_PAN, 206, 189, 28, 28},
    {E_ZOOM_OUT, 225, 115, 15, 9},    {E_ZOOM_IN, 256, 115, 15, 9},
    {E_FOLDER_BUTTON, 221, 146, 13, 13},
    {E_MENU_CHECKED, 109, 206, 9, 9}, {E_MENU_UNCHECKED, 109, 187, 9, 9}, {E_SUBMENU, 167, 187, 9, 9},
    {E_TOOL_MINIMISE, 166, 143, 9, 10}, {E_TOOL_MINIMISE_ON, 166, 166, 9, 10},
    {E_TOOL_PANEL, 477, 138, 9, 10},    {E_TOOL_PANEL_ON, 477, 161, 9, 10},
    {E_TOOL_UP, 477, 92, 9, 10},        {E_TOOL_UP_ON, 477, 115, 9, 10}, {E_TOOL_UP_INACTIVE, 477, 69, 9, 10},
};

// File icons: t centre 63, half sizes 6 x 6, by file kind.
struct icon_row { int file_kind; float s; };
static const icon_row icons[] = {{1, 40}, {4, 54}, {2, 68}, {17, 82}, {3, 96}, {6, 110}, {7, 124}, {9, 138}, {5, 152}};

// Cursor cells: corner (200 + 32 c, 293 + 32 r).
struct cursor_row { int c, r, kind; };
static const cursor_row cursors[] = {
    {0, 1, K_KNOB_LESS},  {1, 1, K_KNOB_MORE},   {0, 0, K_KNOB_LESS},  {1, 0, K_KNOB_MORE},    // types 2..5
    {2, 1, K_ARROW_DOWN}, {3, 1, K_ARROW_UP},    {2, 0, K_ARROW_LEFT}, {3, 0, K_ARROW_RIGHT},  // 6..9
    {4, 1, K_HAND},       {4, 0, K_FINGER},      {5, 1, K_HAND_HELD},  {5, 0, K_FINGER_PRESSED}, // 10, 11, dragged
};

// Palette samples: entry, pixel, colour. Each is drawn as a 5 x 5 swatch around its pixel.
struct sample_row { int entry; int s, t; int r, g, b; };
static const sample_row samples[] = {
    {30, 319, 155, 38, 46, 56},     // screen background and borders
    {31, 319, 147, 16, 19, 23},     // dark rule
    {32, 319, 139, 120, 160, 220},  // highlight under the mouse
    {33, 319, 131, 110, 122, 138},  // light rule
    {34, 319, 123, 226, 230, 236},  // menu text, the current item of a choice box
    {36, 319, 115, 255, 255, 255},  // title of a window with close boxes
    {37, 319, 107, 255, 236, 170},  // label of the selected tab
    {38, 319, 99, 176, 184, 196},   // label of the other tabs
    {39, 319, 91, 214, 220, 228},   // labels and titles
    {40, 319, 83, 255, 214, 120},   // values, numbers and file names
    {41, 319, 75, 96, 108, 124},
    {42, 319, 67, 255, 240, 160},   // help text, dragged scroll bar, title of style 15
    {43, 395, 115, 120, 190, 255},
};

// Map symbols: the rectangle [s1, s2) x [t1, t2) the map cuts, drawn one texel a pixel.
struct map_row { int kind; int s1, s2, t1, t2; };
static const map_row map_symbols[] = {
    {M_OBSTACLE, 396, 410, 220, 236}, {M_FIX, 378, 392, 220, 236},       {M_AIRPORT, 378, 392, 238, 254},
    {M_FRIGATE, 485, 500, 238, 289},  {M_CARRIER, 467, 482, 238, 289},   {M_RIG, 450, 464, 256, 272},
    {M_PLATFORM, 450, 464, 238, 254}, {M_FIRE, 450, 464, 220, 236},      {M_NDB, 378, 392, 256, 272},
    {M_VOR_SMALL, 378, 392, 274, 290}, {M_VOR_ROSE, 306, 377, 219, 290}, {M_GLIDE, 396, 410, 238, 254},
    {M_MARKER, 396, 410, 256, 272},   {M_DME, 450, 464, 274, 290},
    {M_BLOCK, 414, 428, 220, 236},    {M_COOLING, 414, 428, 238, 254},   {M_STACK, 414, 428, 256, 272},
    {M_CUSTOM, 414, 428, 274, 290},
};

// Every cell the tables above paint, as a box [s0, s1) x [t0, t1): what a new cell must keep clear of.
struct cell_box_st { float s0, t0, s1, t1; const char* what; };
static std::vector<cell_box_st> existing_cells()
{
    std::vector<cell_box_st> c;
    c.push_back({0, 0, 21 * CELL_W, 5 * CELL_H, "proportional glyphs"});
    c.push_back({168, 0, 168 + 21 * CELL_W, 5 * CELL_H, "fixed-pitch glyphs"});
    for (const bar_row& b : bars) c.push_back({b.s0, b.t0, b.s0 + b.W, b.t0 + b.H, "bar"});
    for (const box_row& b : boxes) c.push_back({b.s0, b.t0, b.s0 + b.T, b.t0 + b.T, "box"});
    c.push_back({vbar_s0, vbar_t0, vbar_s0 + vbar_w, vbar_t0 + vbar_h, "scroll track"});
    for (const element_row& e : elements) c.push_back({e.s - e.hw, e.t - e.hh, e.s + e.hw, e.t + e.hh, "element"});
    for (const icon_row& i : icons) c.push_back({i.s - 6, 57, i.s + 6, 69, "file icon"});
    for (const cursor_row& k : cursors) c.push_back({200.0f + 32 * k.c, 293.0f + 32 * k.r, 230.0f + 32 * k.c, 323.0f + 32 * k.r, "cursor"});
    for (const sample_row& p : samples) c.push_back({p.s - 2.0f, p.t - 2.0f, p.s + 3.0f, p.t + 3.0f, "palette sample"});
    return c;
}

static bool boxes_meet(const cell_box_st& a, const cell_box_st& b)
{
    return a.s0 < b.s1 && b.s0 < a.s1 && a.t0 < b.t1 && b.t0 < a.t1;
}

// The map symbols' rectangles keep clear of every other cell and of each other.
static bool map_cells_clear()
{
    std::vector<cell_box_st> taken = existing_cells();
    for (const map_row& m : map_symbols) {
        const cell_box_st box{(float)m.s1, (float)m.t1, (float)m.s2, (float)m.t2, "map symbol"};
        for (const cell_box_st& o : taken)
            if (boxes_meet(box, o)) {
                fprintf(stderr, "make_interface_atlas: map symbol %d-%d x %d-%d overlaps a %s at %g-%g x %g-%g\n", m.s1,
                        m.s2, m.t1, m.t2, o.what, o.s0, o.s1, o.t0, o.t1);
                return false;
            }
        taken.push_back(box);
    }
    return true;
}

// ---- main ----

int main(int argc, char** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: make_interface_atlas <sans.ttf> <mono.ttf> <out.png>\n");
        return 2;
    }
    font_face sans{}, mono{};
    // Sizes that give a cap height of 7 pixels.
    if (!open_face(sans, argv[1], 9.6f) || !open_face(mono, argv[2], 9.6f)) {
        fprintf(stderr, "make_interface_atlas: cannot open the fonts %s, %s\n", argv[1], argv[2]);
        return 1;
    }

    // Charset 100: 91 proportional cells from (0, 0), each glyph inside its advance.
    // Charsets 101 and 102: the fixed-pitch cells from (168, 0), ink centred on column 2
    // of the 5 columns a pitch of 6 leaves, so points and commas fall between the digits.
    for (int cell = 0; cell <= 90; cell++) {
        const int c = char_of_cell(cell);
        const int s = (cell % 21) * CELL_W, t = (cell / 21) * CELL_H;
        const int adv = advance(c);
        if (cell > 0 && adv > 0) {
            const int room = std::min(std::max(adv - 1, 1), CELL_W);
            const glyph_bits g = render(sans, c, room);
            const int ink = g.ink1 - g.ink0 + 1;
            put_glyph(g, s, t, std::max(0, (room - ink) / 2), -1);
        }
        if (cell > 0) put_glyph(render(mono, c, 5), 168 + s, t, 0, 2.0f);
    }

    for (const bar_row& b : bars) bar_art(b.style, b.s0, b.t0, b.W, b.H, b.border, b.shadow);
    for (const box_row& b : boxes) box_art(b.s0, b.t0, b.T, b.sides, b.bottom, b.top, b.look);
    vbar_art(vbar_s0, vbar_t0, vbar_w, vbar_h);
    for (const element_row& e : elements) element_art(e.kind, e.s, e.t, e.hw, e.hh);
    for (const icon_row& i : icons) file_icon(i.file_kind, i.s, 63);
    for (const cursor_row& c : cursors) cursor_art(c.kind, 200.0f + 32 * c.c, 293.0f + 32 * c.r);
    for (const sample_row& p : samples)
        for (int dt = -2; dt <= 2; dt++)
            for (int ds = -2; ds <= 2; ds++) put(p.s + ds, p.t + dt, rgb8(p.r, p.g, p.b));

    // The map symbols last: their rectangles must be clear, and nothing outside them may change.
    if (!map_cells_clear()) return 1;
    static rgba before[N][N];
    memcpy(before, canvas, sizeof canvas);
    for (const map_row& m : map_symbols) map_art(m.kind, (float)m.s1, (float)m.t1, (float)m.s2, (float)m.t2);
    for (int t = 0; t < N; t++)
        for (int s = 0; s < N; s++) {
            bool inside = false;
            for (const map_row& m : map_symbols) inside |= s >= m.s1 && s < m.s2 && t >= m.t1 && t < m.t2;
            if (!inside && memcmp(&before[t][s], &canvas[t][s], sizeof(rgba)) != 0) {
                fprintf(stderr, "make_interface_atlas: a map symbol painted outside its rectangle at (%d, %d)\n", s, t);
                return 1;
            }
        }

    close_face(sans);
    close_face(mono);
    if (!write_png(argv[3])) {
        fprintf(stderr, "make_interface_atlas: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
