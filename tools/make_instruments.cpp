// Draws the instrument art of every panel type and writes the 88 instrument spec files,
// from the descriptions in resources/instruments/*.txt:
//   <bitmaps>/<ins_path of type n>            the base image of every type (a labelled
//                                             placeholder for a type not described yet)
//   <bitmaps>/<same without .png>-1..-4.png   its four layers (4 x 4 transparent when unused)
//   <bitmaps>/cockpit/.../*.txt               the instrument data files, with the described numbers or
//                                             placeholders that pass the reader's checks
//   <bitmaps>/cockpit/-panels-/Panel_*.png    the eight default panels
// and fails when what it drew breaks the manifest (frame counts, cell grids, sizes).
//
// Usage: make_instruments <descriptions folder> <bitmaps folder> <sans> <sans bold> <mono>
// The globe's map joins the earth halves earth1.bmp and earth2.bmp found in <bitmaps folder>.
//
// Descriptions: one block per type, readable lines, '#' starts a comment.
//   type <n> <title...>          starts the block of instrument type n
//   style GA|BC|HM               look: GA black matte and grey bezel, BC dark grey square
//                                bezel, white and cyan, HM charcoal with heavy marks
//   size <w> <h>                 base image, pixels
//   face <part> [key=value...]   one drawn part of the base image (see draw_part)
//   layer <L> <part> [key=value...]   layer L (1..4) of the type, a drawn part
//   spec <sub-path>              a spec file of this type ("cockpit:..."), then its
//   row <numbers...>             data lines in order
//   end                          ends the block
// Image coordinates are pixels from the image's bottom left (t = 0 at the bottom).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft/ins_path.h"
#include "panel/gauges/dial_laws.h"
#include "panel/gauges/ins_specs.h"
#include "shell/app_callbacks.h"
#include "tools/instrument_art.h"

// The library's frame is not run: the callbacks have nothing to do.
void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

namespace fs = std::filesystem;

[[noreturn]] static void fail(const std::string& where, const std::string& what)
{
    fprintf(stderr, "make_instruments: %s: %s\n", where.c_str(), what.c_str());
    exit(1);
}

// ---- descriptions ----

struct part_line {
    std::string part;                          // the part's name
    std::map<std::string, std::string> arg;    // its key=value arguments
    int line = 0;
};
struct spec_text {
    std::string sub_path;
    std::vector<std::vector<double>> rows;
    int line = 0;
};
struct type_desc {
    int type = -1;
    std::string title, style = "GA", where;
    int w = 0, h = 0;
    std::vector<part_line> face;
    std::vector<part_line> layer[4];
    std::vector<spec_text> specs;
};

static std::string trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

static part_line parse_part(std::istringstream& in, int line)
{
    part_line p;
    p.line = line;
    in >> p.part;
    std::string kv;
    while (in >> kv) {
        const size_t eq = kv.find('=');
        if (eq == std::string::npos) p.arg[kv] = "1";
        else p.arg[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    return p;
}

static void read_descriptions(const std::string& file, std::map<int, type_desc>& out)
{
    std::ifstream f(file);
    if (!f) fail(file, "cannot be read");
    std::string raw;
    type_desc cur;
    bool open = false;
    int n = 0;
    while (std::getline(f, raw)) {
        n++;
        const std::string where = file + ":" + std::to_string(n);
        std::string l = raw;
        // a '#' starts a comment, except inside a spec path (none holds one)
        const size_t hash = l.find('#');
        if (hash != std::string::npos) l = l.substr(0, hash);
        l = trim(l);
        if (l.empty()) continue;
        std::istringstream in(l);
        std::string key;
        in >> key;
        if (key == "type") {
            if (open) fail(where, "type inside a block");
            cur = type_desc{};
            if (!(in >> cur.type) || cur.type < 0 || cur.type > 586) fail(where, "type needs a number 0..586");
            std::getline(in, cur.title);
            cur.title = trim(cur.title);
            cur.where = where;
            open = true;
            continue;
        }
        if (!open) fail(where, "'" + key + "' outside a block");
        if (key == "end") {
            if (out.count(cur.type)) fail(where, "type " + std::to_string(cur.type) + " described twice");
            out[cur.type] = cur;
            open = false;
        } else if (key == "style") {
            in >> cur.style;
            if (cur.style != "GA" && cur.style != "BC" && cur.style != "HM") fail(where, "style is GA, BC or HM");
        } else if (key == "size") {
            if (!(in >> cur.w >> cur.h) || cur.w < 1 || cur.h < 1 || cur.w > 2048 || cur.h > 2048)
                fail(where, "size needs two numbers 1..2048");
        } else if (key == "face") {
            cur.face.push_back(parse_part(in, n));
        } else if (key == "layer") {
            int L = 0;
            if (!(in >> L) || L < 1 || L > 4) fail(where, "layer needs 1..4");
            cur.layer[L - 1].push_back(parse_part(in, n));
        } else if (key == "spec") {
            spec_text s;
            std::getline(in, s.sub_path);
            s.sub_path = trim(s.sub_path);
            s.line = n;
            cur.specs.push_back(s);
        } else if (key == "row") {
            if (cur.specs.empty()) fail(where, "row before spec");
            std::vector<double> r;
            std::string tok;
            while (in >> tok) {
                char* e = nullptr;
                const double v = strtod(tok.c_str(), &e);
                if (*e || !std::isfinite(v)) fail(where, "'" + tok + "' is not a number");
                r.push_back(v);
            }
            cur.specs.back().rows.push_back(r);
        } else {
            fail(where, "unknown line '" + key + "'");
        }
    }
    if (open) fail(file, "block of type " + std::to_string(cur.type) + " has no end");
}

// ---- spec files ----

// The numbers one data line of a file must hold.
static std::vector<int> row_widths(const ins_spec_file& f)
{
    std::vector<int> w;
    if (f.kind == INS_SPEC_CUS) {
        w.assign((size_t)f.lines, 2);
    } else {
        w.assign((size_t)f.lines, 4);
        if (f.kind == INS_SPEC_DRUM && ins_spec_has_ticks(f.index)) w.insert(w.end(), {1, 1, 1, 1});
    }
    return w;
}

// Numbers for a file no description gives yet: a scale of 1 unit a texel, windows of
// 16 texels, one small tick a unit; the reader takes them, its family's art replaces them.
static std::vector<std::vector<double>> placeholder_rows(const ins_spec_file& f)
{
    std::vector<std::vector<double>> r;
    if (f.kind == INS_SPEC_TAPE) {
        for (int j = 0; j < f.lines; j++) r.push_back({0, 100, 0, 100});
    } else if (f.kind == INS_SPEC_DRUM) {
        for (int i = 0; i < f.lines; i++) r.push_back({16.0 * i, 16.0 * i + 16, 0, 224});
        if (ins_spec_has_ticks(f.index)) r.insert(r.end(), {{1}, {5}, {10}, {1}});
    } else {
        for (int l = 0; l < f.lines; l++) r.push_back({0, 0});
    }
    return r;
}

static const char* spec_title(const ins_spec_file& f)
{
    if (f.kind == INS_SPEC_TAPE) return "tape: t of the lower and upper reference, their values";
    if (f.kind == INS_SPEC_DRUM) return "drums: left and right texel column, t of the strip's bottom and top";
    return "calibration: x, y from the instrument's centre";
}

// path below the bitmaps folder of a "cockpit:..." name
static fs::path below(const fs::path& root, const std::string& colon_path)
{
    std::string p = colon_path;
    std::replace(p.begin(), p.end(), ':', '/');
    return root / p;
}

static void write_text(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        o << text;
        o.close();
        if (!o) fail(path.string(), "cannot be written");
    }
    fs::rename(tmp, path);
}

static std::string number_text(double v)
{
    char b[64];
    snprintf(b, sizeof b, "%.3f", v);
    return b;
}

static void write_spec_files(const fs::path& bitmaps, const std::map<int, type_desc>& descs)
{
    std::map<std::string, const spec_text*> given;
    std::map<std::string, int> owner;
    for (const auto& [type, d] : descs)
        for (const spec_text& s : d.specs) {
            if (given.count(s.sub_path)) fail(d.where, s.sub_path + " given twice");
            given[s.sub_path] = &s;
            owner[s.sub_path] = type;
        }
    size_t used = 0;
    for (const ins_spec_file& f : ins_spec_files) {
        std::vector<std::vector<double>> rows;
        const auto g = given.find(f.sub_path);
        if (g != given.end()) {
            used++;
            const std::string where = "spec " + std::string(f.sub_path);
            if (owner[f.sub_path] != f.type)
                fail(where, "belongs to type " + std::to_string(f.type) + ", not " + std::to_string(owner[f.sub_path]));
            rows = g->second->rows;
            const std::vector<int> w = row_widths(f);
            if (rows.size() != w.size())
                fail(where, std::to_string(rows.size()) + " rows, the file needs " + std::to_string(w.size()));
            for (size_t i = 0; i < rows.size(); i++)
                if ((int)rows[i].size() != w[i]) fail(where, "row " + std::to_string(i + 1) + " needs " + std::to_string(w[i]) + " numbers");
            if (f.kind == INS_SPEC_TAPE)
                for (const auto& r : rows)
                    if (r[2] == r[3]) fail(where, "equal reference values");
        } else {
            rows = placeholder_rows(f);
        }
        std::string text = "I\n740 version\n";
        text += spec_title(f);
        text += "\n";
        for (const auto& r : rows) {
            for (size_t i = 0; i < r.size(); i++) text += (i ? " " : "") + number_text(r[i]);
            text += "\n";
        }
        write_text(below(bitmaps, f.sub_path), text);
    }
    if (used != given.size()) fail("descriptions", "a spec file that is not one of the 88");
}

// ---- art ----

struct fonts { font sans, bold, mono; };
static fonts F;

static double num(const part_line& p, const char* key, double def)
{
    const auto it = p.arg.find(key);
    if (it == p.arg.end()) return def;
    char* e = nullptr;
    const double v = strtod(it->second.c_str(), &e);
    if (*e) fail("line " + std::to_string(p.line), std::string(key) + "=" + it->second + " is not a number");
    return v;
}
static std::string str(const part_line& p, const char* key, const std::string& def)
{
    const auto it = p.arg.find(key);
    if (it == p.arg.end()) return def;
    std::string v = it->second;
    std::replace(v.begin(), v.end(), '_', ' ');   // words in a value are joined by '_'
    return v;
}
static rgba colour(const part_line& p, const char* key, const rgba& def, const look& lk)
{
    const std::string c = str(p, key, "");
    if (c.empty()) return def;
    if (c == "ink") return lk.ink;
    if (c == "face") return lk.face;
    if (c == "accent") return lk.accent;
    if (c == "bezel") return lk.bezel;
    if (c == "red") return RGB(220, 40, 30);
    if (c == "green") return RGB(30, 200, 60);
    if (c == "yellow") return RGB(250, 210, 0);
    if (c == "amber") return RGB(255, 150, 0);
    if (c == "blue") return RGB(40, 120, 230);
    if (c == "sky") return RGB(40, 120, 200);
    if (c == "ground") return RGB(120, 80, 40);
    if (c == "black") return RGB(0, 0, 0);
    if (c == "grey") return RGB(110, 110, 110);
    if (c == "dark") return RGB(8, 8, 8);
    if (c == "white") return RGB(255, 255, 255);
    if (c == "cyan") return RGB(60, 220, 235);
    if (c == "hud") return RGB(90, 255, 120);   // the head-up display's ink; colour 44 sets its brightness
    if (c == "hudglass") return RGB(90, 255, 120, 0.10f);   // the combiner's faint pane
    if (c == "none") return RGB(0, 0, 0, 0.0f);
    if (c == "magenta") return RGB(235, 80, 220);
    if (c == "panel") return RGB(58, 60, 64);   // the light aircraft's shroud, round a window's corners
    fail("line " + std::to_string(p.line), "unknown colour " + c);
}
static const font& font_of(const part_line& p)
{
    const std::string f = str(p, "font", "bold");
    return f == "mono" ? F.mono : f == "sans" ? F.sans : F.bold;
}

// The value-to-angle law a scale is printed by, named in the description.
static double law_deg(const part_line& p, double v)
{
    const std::string law = str(p, "law", "linear");
    if (law == "linear") {   // from value v0 at angle a0 to v1 at a1
        const double v0 = num(p, "v0", 0), v1 = num(p, "v1", 1), a0 = num(p, "a0", 0), a1 = num(p, "a1", 360);
        return a0 + (v - v0) * (a1 - a0) / (v1 - v0);
    }
    if (law == "vvi") {
        const vvi_scale* s = vvi_scale_of((int)num(p, "type", 0));
        if (!s) fail("line " + std::to_string(p.line), "no vertical-speed scale for that type");
        return VVI_ZERO_DEG + vvi_law_deg(*s, (float)v);
    }
    if (law == "asi") {   // a preset airspeed dial's own law
        const asi_law* l = asi_law_of((int)num(p, "type", 0));
        if (!l) fail("line " + std::to_string(p.line), "no airspeed law for that type");
        return asi_to_ang(*l, (float)v);
    }
    if (law == "altimeter") return alt_needle_deg((float)v, 1000.0f);
    if (law == "clock") return clock_hour_deg((float)v);
    if (law == "suction") return suction_deg((float)v);
    if (law == "radalt") return radalt_deg((float)v);
    if (law == "cabinroc") return cabin_roc_deg((float)v);
    if (law == "cabinalt") return cabin_alt_deg((float)v);
    if (law == "vario") return dial_lin(VARIO_LO_FPM, VARIO_LO_DEG, VARIO_HI_FPM, VARIO_HI_DEG, (float)v);
    fail("line " + std::to_string(p.line), "unknown law " + law);
}

// Cell q of a seven-segment digit sheet in the cell at (x0, y0), w wide and 12 high:
// digits, point, underscore, dash and colon; the lead-zero cell is a 0 (see "digits").
static void seven_segment(canvas& c, int q, double x0, double y0, double w, const rgba& ink)
{
    // segments a (top), b, c (right, top to bottom), d (bottom), e, f (left), g (middle)
    static const char* const lit[10] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
    const double t = 1.1, l = x0 + 0.7, r = x0 + w - 0.7, b = y0 + 1.5, top = y0 + 10.5, m = (b + top) / 2;
    const auto seg = [&](char s) {
        switch (s) {
        case 'a': box(c, l, top - t, r, top, ink); break;
        case 'b': box(c, r - t, m, r, top, ink); break;
        case 'c': box(c, r - t, b, r, m, ink); break;
        case 'd': box(c, l, b, r, b + t, ink); break;
        case 'e': box(c, l, b, l + t, m, ink); break;
        case 'f': box(c, l, m, l + t, top, ink); break;
        case 'g': box(c, l, m - t / 2, r, m + t / 2, ink); break;
        default: break;
        }
    };
    const double cx = x0 + w / 2;
    if (q <= 9 || q == 14) for (const char* s = lit[q == 14 ? 0 : q]; *s; s++) seg(*s);
    else if (q == 10) box(c, cx - 0.7, b, cx + 0.7, b + 1.4, ink);
    else if (q == 11) box(c, l, y0 + 0.2, r, y0 + 0.2 + t, ink);
    else if (q == 12) seg('g');
    else if (q == 13) for (double yy : {b + 2, top - 3.5}) box(c, cx - 0.7, yy, cx + 0.7, yy + 1.4, ink);
}

// ---- drum counters, tapes and maps of the flight instruments ----

static fs::path planet_maps;   // the folder holding the earth halves (the bitmaps folder)

// A 24-bit uncompressed BMP, rows bottom first, as r, g, b bytes.
static std::vector<unsigned char> read_bmp(const fs::path& f, int& w, int& h)
{
    std::ifstream in(f, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t o) { return (uint32_t)b[o] | (uint32_t)b[o + 1] << 8 | (uint32_t)b[o + 2] << 16 | (uint32_t)b[o + 3] << 24; };
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || b[28] != 24 || u32(30) != 0) fail(f.string(), "is not a 24-bit BMP");
    w = (int)u32(18), h = (int)u32(22);
    const size_t off = u32(10), stride = ((size_t)w * 3 + 3) / 4 * 4;
    if (w < 1 || h < 1 || w > 8192 || h > 8192 || off + stride * (size_t)h > b.size()) fail(f.string(), "is cut short");
    std::vector<unsigned char> rgb((size_t)w * h * 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            for (int k = 0; k < 3; k++) rgb[((size_t)y * w + x) * 3 + k] = b[off + stride * y + (size_t)x * 3 + 2 - k];
    return rgb;
}

// s centred on (cx, cy) as it reads once the panel turns the image a quarter clockwise
// (the combined altimeter's airspeed strip shows texel rows along the screen's x).
static void text_turned(canvas& c, const font& fo, const std::string& s, int px, double cx, double cy, const rgba& col)
{
    canvas t((int)text_width(fo, s, px) + 4, px + 4);
    text(t, fo, s, px, t.w / 2.0, t.h / 2.0, col);
    for (int v = 0; v < t.h; v++)
        for (int u = 0; u < t.w; u++) {
            const float* q = t.at(u, v);
            if (q[3] <= 0) continue;
            const int X = (int)std::lround(cx - (v + 0.5 - t.h / 2.0) - 0.5), Y = (int)std::lround(cy + (u + 0.5 - t.w / 2.0) - 0.5);
            if (X < 0 || Y < 0 || X >= c.w || Y >= c.h) continue;
            float* d = c.at(X, Y);
            for (int k = 0; k < 4; k++) d[k] = q[k] + d[k] * (1 - q[3]);
        }
}

// The drum counters', tapes' and globes' parts; false for a part that is none of them.
static bool flight_ins_part(canvas& c, double x, double y, const part_line& p, const look& lk)
{
    const std::string& k = p.part;
    const rgba ink = colour(p, "color", lk.ink, lk);
    if (k == "drum") {   // one drum of a counter: 14 cells up the strip, value d in cell d + 1
        const double w = num(p, "w", 11), h = num(p, "h", c.h), cell = h / 14, b = y - h / 2;
        box(c, x - w / 2, b, x + w / 2, b + h, colour(p, "back", RGB(8, 8, 8), lk));
        // a leading zero stays blank, a zero after a digit is cell 11
        static const char* const cells[14] = {"9", "", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1", "2"};
        for (int q = 0; q < 14; q++) text(c, F.mono, cells[q], (int)num(p, "size", 10), x, b + (q + 0.5) * cell, ink);
    } else if (k == "vtape") {   // a vertical tape: value v at t0 + (v - v0) (t1 - t0) / (v1 - v0)
        const double t0 = num(p, "t0", 16), t1 = num(p, "t1", 240), v0 = num(p, "v0", 0), v1 = num(p, "v1", 100);
        const double step = num(p, "step", 10), big = num(p, "big", 50), label = num(p, "label", 100), div = num(p, "div", 1);
        const double w = num(p, "w", c.w);
        box(c, x - w / 2, 0, x + w / 2, c.h, colour(p, "back", RGB(12, 12, 12), lk));
        for (double v = v0; v <= v1 + step * 1e-6; v += step) {
            const double t = t0 + (v - v0) * (t1 - t0) / (v1 - v0);
            const bool major = std::fabs(std::remainder(v, big)) < step * 1e-3;
            box(c, x - w / 2, t - 0.6, x - w / 2 + (major ? 9 : 5), t + 0.6, ink);
            if (std::fabs(std::remainder(v, label)) < step * 1e-3) {
                char s[16];
                snprintf(s, sizeof s, "%g", std::fabs(v / div));
                text(c, F.bold, s, (int)num(p, "size", 9), x + 4, t, v == 0 ? lk.accent : ink);
            }
        }
    } else if (k == "speed_strip") {   // airspeed along t at t0 + scale v, read turned a quarter
        const double t0 = num(p, "t0", 24), sc = num(p, "scale", 0.4), w = num(p, "w", 12);
        box(c, x - w / 2, 0, x + w / 2, c.h, RGB(235, 235, 230));
        for (int v = 0; v <= (int)num(p, "to", 550); v += 10) {
            const double t = t0 + sc * v;
            box(c, x + w / 2 - (v % 50 ? 3 : 5), t - 0.5, x + w / 2, t + 0.5, RGB(0, 0, 0));
            if (v % 50 == 0) text_turned(c, F.mono, std::to_string(v), 7, x - 1.5, t, RGB(0, 0, 0));
        }
    } else if (k == "earth") {   // the two earth halves side by side: longitude -180 at s = 0, latitude -90 at t = 0
        int w1, h1, w2, h2;
        const std::vector<unsigned char> west = read_bmp(planet_maps / "earth1.bmp", w1, h1);
        const std::vector<unsigned char> east = read_bmp(planet_maps / "earth2.bmp", w2, h2);
        if (w1 != w2 || h1 != h2) fail("earth halves", "differ in size");
        for (int j = 0; j < c.h; j++)
            for (int i = 0; i < c.w; i++) {
                const double u = (i + 0.5) / c.w * 2;   // 0..2 over the two halves
                const std::vector<unsigned char>& half = u < 1 ? west : east;
                const int sx = std::min(w1 - 1, (int)((u < 1 ? u : u - 1) * w1)), sy = std::min(h1 - 1, (int)((j + 0.5) / c.h * h1));
                const unsigned char* q = &half[((size_t)sy * w1 + sx) * 3];
                float* d = c.at(i, j);
                d[0] = q[0] / 255.0f, d[1] = q[1] / 255.0f, d[2] = q[2] / 255.0f, d[3] = 1;
            }
        // a thin graticule every 30 degrees
        for (int lon = -150; lon < 180; lon += 30) box(c, (lon + 180) / 360.0 * c.w - 0.3, 0, (lon + 180) / 360.0 * c.w + 0.3, c.h, RGB(255, 255, 255, 0.35f));
        for (int lat = -60; lat <= 60; lat += 30) box(c, 0, (lat + 90) / 180.0 * c.h - 0.3, c.w, (lat + 90) / 180.0 * c.h + 0.3, RGB(255, 255, 255, 0.35f));
    } else if (k == "attitude_ball") {   // sky over ground round the sphere: pitch at latitude, heading j - 180 at longitude j
        const double W = c.w, H = c.h, ppd = H / 180;
        box(c, 0, H / 2, W, H, RGB(40, 120, 210));
        box(c, 0, 0, W, H / 2, RGB(120, 78, 36));
        box(c, 0, H / 2 - 1, W, H / 2 + 1, lk.ink);
        for (int hd = 0; hd < 360; hd += 30) {   // heading marks on the horizon
            const double s = (hd + 180) % 360 / 360.0 * W;
            static const char* const card[4] = {"N", "E", "S", "W"};
            char b[8];
            snprintf(b, sizeof b, "%d", hd / 10);
            for (const double at : {s, s + W}) {   // the mark on the seam shows on both edges
                box(c, at - 0.7, H / 2 - 7, at + 0.7, H / 2, lk.ink);
                text(c, F.bold, hd % 90 ? b : card[hd / 90], 9, at, H / 2 - 13, hd % 90 ? lk.ink : lk.accent);
            }
        }
        for (int hd = 15; hd < 360; hd += 30) {   // a pitch ladder between every two heading marks
            const double s = (hd + 180) % 360 / 360.0 * W;
            for (int d = -80; d <= 80; d += 5) {
                if (d == 0) continue;
                const double l = d % 10 ? 5 : 11, t = H / 2 + d * ppd;
                box(c, s - l, t - 0.6, s + l, t + 0.6, lk.ink);
                if (d % 10 == 0) {
                    char b[8];
                    snprintf(b, sizeof b, "%d", std::abs(d));
                    text(c, F.bold, b, 7, s - l - 7, t, lk.ink);
                    text(c, F.bold, b, 7, s + l + 7, t, lk.ink);
                }
            }
        }
    } else {
        return false;
    }
    return true;
}

// ---- the glass displays' parts ----

// False for a part that is none of them.
static bool glass_part(canvas& c, double x, double y, const part_line& p, const look& lk)
{
    const std::string& k = p.part;
    const rgba ink = colour(p, "color", lk.ink, lk);
    if (k == "rung") {   // a pitch rung of deg degrees: the horizon whole, solid bars above, dashed below, labelled
        const double deg = num(p, "deg", 0), half = num(p, "w", 120) / 2, gap = num(p, "gap", 24), t = num(p, "t", 2);
        if (deg == 0) {
            box(c, x - half, y - t / 2, x - gap / 2, y + t / 2, ink);
            box(c, x + gap / 2, y - t / 2, x + half, y + t / 2, ink);
            return true;
        }
        const double inner = gap, outer = half - 16, tip = deg > 0 ? -4 : 4;
        for (int side : {-1, 1}) {
            auto bar = [&](double a0, double a1) {
                box(c, x + std::min(side * a0, side * a1), y - t / 2, x + std::max(side * a0, side * a1), y + t / 2, ink);
            };
            if (deg > 0) bar(inner, outer);
            else
                for (double a = inner; a < outer - 3; a += 8) bar(a, a + 5);
            // the end tick points at the horizon
            box(c, x + side * outer - t / 2, y + std::min(tip, 0.0), x + side * outer + t / 2, y + std::max(tip, 0.0), ink);
            char b[16];
            snprintf(b, sizeof b, "%d", (int)std::fabs(deg));
            text(c, F.mono, b, (int)num(p, "size", 9), x + side * (outer + 9), y, ink);
        }
        return true;
    }
    if (k == "hdg_tape") {   // a heading scale left to right: from at s = 0 to to at the right edge
        const double from = num(p, "from", -35), to = num(p, "to", 395), W = c.w, H = c.h;
        box(c, 0, 0, W, H, colour(p, "back", RGB(12, 12, 14), lk));
        static const char* const card[4] = {"N", "E", "S", "W"};
        for (int v = (int)std::ceil(from / 5) * 5; v <= to; v += 5) {
            const double sx = (v - from) * W / (to - from);
            const int h360 = ((v % 360) + 360) % 360;
            box(c, sx - 0.6, H - (v % 10 ? 4 : 7), sx + 0.6, H, ink);
            if (h360 % 30 == 0) {
                char b[8];
                snprintf(b, sizeof b, "%d", h360 / 10);
                text(c, F.bold, h360 % 90 ? b : card[h360 / 90], (int)num(p, "size", 10), sx, H / 2.0 - 4,
                     h360 % 90 ? ink : colour(p, "accent", lk.accent, lk));
            }
        }
    } else if (k == "arrow") {   // a course arrow along the frame's axis: head at r, a gap about the centre
        const double r = num(p, "r", 60), gap = num(p, "gap", 18), w = num(p, "w", 3) / 2, head = num(p, "head", 10);
        box(c, x - w, y + gap, x + w, y + r - head, ink);
        box(c, x - w, y - r, x + w, y - gap, ink);
        fill(c, {{{x - head * 0.6, y + r - head}, {x + head * 0.6, y + r - head}, {x, y + r}}}, ink);
    } else if (k == "flag") {   // a to (dir=1) or from (dir=-1) triangle at distance r along the axis
        const double r = num(p, "r", 26), s = num(p, "size", 7), d = num(p, "dir", 1) > 0 ? 1 : -1;
        fill(c, {{{x - s / 2, y + d * r}, {x + s / 2, y + d * r}, {x, y + d * (r + s)}}}, ink);
    } else if (k == "triangle") {   // a solid triangle pointing right (dir=1), left, up (dir=2) or down (dir=-2)
        const double s = num(p, "size", 8) / 2;
        const int d = (int)num(p, "dir", 1);
        if (d == 1) fill(c, {{{x - s, y - s}, {x - s, y + s}, {x + s, y}}}, ink);
        else if (d == -1) fill(c, {{{x + s, y - s}, {x - s, y}, {x + s, y + s}}}, ink);
        else if (d == 2) fill(c, {{{x - s, y - s}, {x + s, y - s}, {x, y + s}}}, ink);
        else fill(c, {{{x - s, y + s}, {x, y - s}, {x + s, y + s}}}, ink);
    } else if (k == "diamond") {
        const double s = num(p, "size", 8) / 2;
        fill(c, {{{x, y - s}, {x + s, y}, {x, y + s}, {x - s, y}}}, ink);
    } else if (k == "frame") {   // an outline box
        const double w = num(p, "w", 40) / 2, h = num(p, "h", 20) / 2, t = num(p, "t", 1);
        fill(c, {rect_c(x - w, y - h, x + w, y + h), rect_c(x - w + t, y - h + t, x + w - t, y + h - t)}, ink);
    } else {
        return false;
    }
    return true;
}

// ---- the moving maps' parts ----

static const rgba map_cyan = RGB(60, 220, 235), map_amber = RGB(255, 170, 0), map_green = RGB(40, 230, 80),
                  map_magenta = RGB(235, 80, 220), map_white = RGB(240, 240, 240);

// The map font's characters by cell: space, digits, capitals, then the marks.
static std::string map_glyph(int cell)
{
    static const char marks[] = "%()-_+=|:<.>,/`*";
    if (cell == 0) return "";
    if (cell <= 10) return std::string(1, (char)('0' + cell - 1));
    if (cell <= 36) return std::string(1, (char)('A' + cell - 11));
    return std::string(1, marks[cell - 37]);
}

// One map symbol centred on (x, y), about s px across: what the code shows.
static void map_symbol(canvas& c, double x, double y, int code, double s)
{
    const double r = s / 2;
    switch (code) {
    case 1: ring(c, x, y, r * 0.55, r * 0.85, map_cyan); break;   // airport
    case 2:                                                        // NDB: a dotted circle round a dot
        disc(c, x, y, r * 0.25, map_magenta);
        for (int a = 0; a < 360; a += 45) {
            const pt q = polar(x, y, r * 0.75, a);
            disc(c, q.x, q.y, r * 0.14, map_magenta);
        }
        break;
    case 3: {   // VOR: a hexagon
        contour h;
        for (int a = 0; a < 360; a += 60) h.push_back(polar(x, y, r * 0.85, a + 30));
        contour hole;
        for (int a = 0; a < 360; a += 60) hole.push_back(polar(x, y, r * 0.55, a + 30));
        fill(c, {h, hole}, map_green);
        break;
    }
    case 11: fill(c, {{polar(x, y, r * 0.85, 0), polar(x, y, r * 0.85, 120), polar(x, y, r * 0.85, 240)}}, map_white); break;
    case 21:
    case 23:   // other traffic: a hollow diamond
        fill(c, {{{x, y - r * 0.8}, {x + r * 0.8, y}, {x, y + r * 0.8}, {x - r * 0.8, y}},
                 {{x, y - r * 0.45}, {x - r * 0.45, y}, {x, y + r * 0.45}, {x + r * 0.45, y}}},
             map_cyan);
        break;
    case 22:
    case 24: fill(c, {{{x, y - r * 0.8}, {x + r * 0.8, y}, {x, y + r * 0.8}, {x - r * 0.8, y}}}, map_amber); break;
    case 25:   // a ship seen from above, bow up
        fill(c, {{{x, y + r * 0.9}, {x + r * 0.35, y + r * 0.3}, {x + r * 0.35, y - r * 0.8}, {x - r * 0.35, y - r * 0.8},
                  {x - r * 0.35, y + r * 0.3}}},
             map_white);
        break;
    default: break;
    }
}

// A pointer frame of the 36-frame strip, centred on (x, y), reaching R: what frame k of
// a set shows (0 course, 1 deviation bar, 2 dots, 3 to, 4 from, 5-8 bearings, 9 and 10 the
// heading bug, 11 the heading pointer, 12 the track pointer).
static void map_pointer(canvas& c, double x, double y, int k, double R)
{
    switch (k) {
    case 0:
        box(c, x - 1, y - R, x + 1, y + R - 9, map_magenta);
        fill(c, {{{x - 5, y + R - 9}, {x + 5, y + R - 9}, {x, y + R}}}, map_magenta);
        break;
    case 1: box(c, x - 1.2, y - R * 0.4, x + 1.2, y + R * 0.4, map_magenta); break;
    case 2:
        for (int d : {-28, -14, 14, 28}) ring(c, x, y + d, 1.5, 2.6, map_white);
        break;
    case 3: fill(c, {{{x - 4, y + R * 0.3}, {x + 4, y + R * 0.3}, {x, y + R * 0.3 + 7}}}, map_white); break;
    case 4: fill(c, {{{x - 4, y - R * 0.3}, {x, y - R * 0.3 - 7}, {x + 4, y - R * 0.3}}}, map_white); break;
    case 5:
    case 6:
    case 7:
    case 8: {
        const rgba col = k < 7 ? map_green : map_cyan;
        for (double o : (k == 5 || k == 7) ? std::vector<double>{0} : std::vector<double>{-2.5, 2.5}) {
            box(c, x + o - 0.7, y + R * 0.55, x + o + 0.7, y + R - 6, col);
            box(c, x + o - 0.7, y - R + 6, x + o + 0.7, y - R * 0.55, col);
        }
        fill(c, {{{x - 5, y + R - 8}, {x + 5, y + R - 8}, {x, y + R - 1}}}, col);
        break;
    }
    case 9:
        fill(c, {{{x - 6, y + R}, {x + 6, y + R}, {x + 6, y + R + 5}, {x + 2, y + R + 5}, {x, y + R + 2},
                  {x - 2, y + R + 5}, {x - 6, y + R + 5}}},
             map_magenta);
        break;
    case 10: box(c, x - 0.6, y + R - 6, x + 0.6, y + R, map_magenta); break;
    case 11: fill(c, {{{x - 5, y + R + 7}, {x + 5, y + R + 7}, {x, y + R}}}, map_white); break;
    case 12:
        fill(c, {{{x, y + R - 12}, {x + 4, y + R - 6}, {x, y + R}, {x - 4, y + R - 6}}}, map_white);
        for (double d = 18; d < R - 14; d += 10) box(c, x - 0.6, y + d, x + 0.6, y + d + 5, map_white);
        break;
    default: break;
    }
}

// False for a part that is none of the maps'.
static bool map_part(canvas& c, double x, double y, const part_line& p, const look& lk)
{
    const std::string& k = p.part;
    if (k == "mapsheet") {   // the 512 x 512 symbol sheet: pointers, symbols, font, heading digits
        if (c.w != 512 || c.h != 512) fail("line " + std::to_string(p.line), "the map sheet is 512 x 512");
        const double fw = 512.0 / 36.0;
        for (int set = 0; set < 2; set++)
            for (int f = 0; f <= 12; f++)
                map_pointer(c, (14 * set + f + 0.5) * fw, 256, f, num(p, set ? "r_hsi" : "r_map", 150));
        const int cells[9][3] = {{1, 1, 8}, {2, 0, 5}, {3, 1, 6}, {11, 3, 5}, {21, 0, 2},
                                 {22, 1, 2}, {23, 2, 2}, {24, 3, 2}, {25, 0, 7}};
        for (const auto& q : cells) map_symbol(c, 392 + 16 * q[1] + 8, 144 + 16 * q[2] + 8, q[0], 15);
        for (int cell = 1; cell < 53; cell++)   // strip 0, each glyph a quarter turn left
            text_turned(c, F.mono, map_glyph(cell), 6, 459, 4 * cell + 2, map_white);
        for (int col = 0; col < 3; col++)
            for (int d = 0; d < 10; d++)
                text_turned(c, F.mono, std::string(1, (char)('0' + d)), 11, 464 + 12 * col, 229 + 6 * d, map_white);
    } else if (k == "argusstrip") {   // 53 upright glyphs 4 wide, then 12 x 24 symbol cells from s = 212
        for (int cell = 1; cell < 53; cell++) text(c, F.mono, map_glyph(cell), 7, 4 * cell + 2, 6, map_white);
        const int cells[5][2] = {{0, 21}, {2, 1}, {3, 3}, {4, 2}, {9, 11}};
        for (const auto& q : cells) {
            const double cx = 212 + 12 * q[0] + 6, cy = 12;
            if (q[1] == 21) fill(c, {{{cx, cy + 8}, {cx + 5, cy - 6}, {cx, cy - 3}, {cx - 5, cy - 6}}}, map_white);
            else map_symbol(c, cx, cy, q[1], 11);
        }
    } else if (k == "rings") {   // range rings about the point: n of them, r apart, dashed
        const double r = num(p, "r", 50), w = num(p, "w", 1);
        const rgba ink = colour(p, "color", lk.ink, lk);
        for (int i = 1; i <= (int)num(p, "n", 1); i++)
            for (int a = 0; a < 360; a += 6) arc_band(c, x, y, r * i - w / 2, r * i + w / 2, a, a + 3, ink);
    } else {
        return false;
    }
    return true;
}

// Draws one part, centred on (cx, cy) of c (a frame's centre).
static void draw_part(canvas& c, double cx, double cy, const part_line& p, const look& lk)
{
    const std::string& k = p.part;
    const double x = cx + num(p, "x", 0), y = cy + num(p, "y", 0);
    const rgba ink = colour(p, "color", lk.ink, lk);
    if (k == "bezel") {   // round bezel with four screws in the corners of its square
        const double r = num(p, "r", 62), ri = num(p, "inner", r - 6);
        ring(c, x, y, ri, r, lk.bezel);
        ring(c, x, y, ri, ri + 1.5, lk.bezel_dark);
        if (num(p, "screws", 1) > 0)
            for (int q = 0; q < 4; q++) {
                const pt s = polar(x, y, r * 1.28, 45 + 90 * q);
                disc(c, s.x, s.y, 4.5, lk.bezel_dark);
                disc(c, s.x, s.y, 3.5, lk.bezel);
                line(c, polar(s.x, s.y, 3, 45 + 90 * q), polar(s.x, s.y, 3, 225 + 90 * q), 1.2, lk.bezel_dark);
            }
    } else if (k == "squarebezel") {
        const double w = num(p, "w", 120) / 2, h = num(p, "h", 120) / 2, t = num(p, "t", 5);
        fill(c, {rounded_c(x - w, y - h, x + w, y + h, 6), rounded_c(x - w + t, y - h + t, x + w - t, y + h - t, 4)}, lk.bezel);
        if (num(p, "screws", 1) > 0)
            for (int q = 0; q < 4; q++) {
                const double sx = x + (q & 1 ? w - 7 : -w + 7), sy = y + (q & 2 ? h - 7 : -h + 7);
                disc(c, sx, sy, 3.5, lk.bezel_dark);
            }
    } else if (k == "dial") {
        disc(c, x, y, num(p, "r", 56), colour(p, "color", lk.face, lk));
    } else if (k == "plate") {   // a rounded rectangle
        const double w = num(p, "w", 100) / 2, h = num(p, "h", 40) / 2;
        fill(c, {rounded_c(x - w, y - h, x + w, y + h, num(p, "round", 4))}, colour(p, "color", lk.face, lk));
    } else if (k == "window") {   // a dark readout window with a thin rim
        const double w = num(p, "w", 40) / 2, h = num(p, "h", 14) / 2;
        box(c, x - w - 1, y - h - 1, x + w + 1, y + h + 1, lk.bezel_dark);
        box(c, x - w, y - h, x + w, y + h, colour(p, "color", RGB(4, 4, 4), lk));
    } else if (k == "ticks") {   // marks from v0 to v1 every step, by the scale's law
        const double from = num(p, "from", 0), to = num(p, "to", 10), step = num(p, "step", 1);
        const double r = num(p, "r", 54), len = num(p, "len", 6), w = num(p, "w", 1.5);
        for (double v = from; v <= to + step * 1e-6; v += step) tick(c, x, y, law_deg(p, v), r - len, r, w, ink);
    } else if (k == "numbers") {   // numerals every step; shown as v / div
        const double from = num(p, "from", 0), to = num(p, "to", 10), step = num(p, "step", 1), div = num(p, "div", 1);
        const double r = num(p, "r", 40);
        const int size = (int)num(p, "size", 13);
        for (double v = from; v <= to + step * 1e-6; v += step) {
            const double a = law_deg(p, v);
            if (num(p, "skip_last", 0) > 0 && v + step > to + step * 1e-6) continue;
            char b[32];
            snprintf(b, sizeof b, "%g", std::fabs(v / div));
            const pt q = polar(x, y, r, a);
            text(c, font_of(p), b, size, q.x, q.y, ink);
        }
    } else if (k == "arc") {
        const double r0 = num(p, "r0", 48), r1 = num(p, "r1", 52);
        arc_band(c, x, y, r0, r1, law_deg(p, num(p, "from", 0)), law_deg(p, num(p, "to", 1)), ink);
    } else if (k == "label") {
        const std::string t = str(p, "text", "");
        const int size = (int)num(p, "size", 9), align = (int)num(p, "align", 0);
        // a legend cut by the edge of its own picture cannot be read
        const double w = text_width(font_of(p), t, size), x0 = align < 0 ? x : align > 0 ? x - w : x - w / 2;
        if (x0 < 0 || x0 + w > c.w) fail("line " + std::to_string(p.line), "label " + t + " runs past the picture's edge");
        text(c, font_of(p), t, size, x, y, ink, align);
    } else if (k == "needle") {   // points up from (x, y)
        needle(c, x, y, num(p, "len", 48), num(p, "w0", 5), num(p, "w1", 2.5), num(p, "tail", 10), ink);
        if (num(p, "hub", 0) > 0) disc(c, x, y, num(p, "hub", 0), colour(p, "hubcolor", RGB(40, 40, 40), lk));
    } else if (k == "pointer") {   // a small triangle at radius r, tip outwards
        const double r = num(p, "r", 50), s = num(p, "size", 6);
        fill(c, {{{x - s / 2, y + r - s}, {x + s / 2, y + r - s}, {x, y + r}}}, ink);
    } else if (k == "bug") {   // a notched block at radius r
        const double r = num(p, "r", 50), s = num(p, "size", 7);
        fill(c, {{{x - s, y + r - s}, {x + s, y + r - s}, {x + s, y + r}, {x + s / 3, y + r}, {x, y + r - s / 2},
                  {x - s / 3, y + r}, {x - s, y + r}}}, ink);
    } else if (k == "hub") {
        disc(c, x, y, num(p, "r", 4), colour(p, "color", RGB(40, 40, 40), lk));
    } else if (k == "plane") {   // the miniature aircraft seen from behind, wings level (or up)
        const double s = num(p, "span", 30);
        if (num(p, "vertical", 0) > 0) {
            box(c, x - 1.5, y - s, x + 1.5, y - 6, ink);
            box(c, x - 1.5, y + 6, x + 1.5, y + s, ink);
            if (num(p, "tail", 0) > 0) box(c, x - 8, y - 1.5, x, y + 1.5, ink);
        } else {
            box(c, x - s, y - 1.5, x - 6, y + 1.5, ink);
            box(c, x + 6, y - 1.5, x + s, y + 1.5, ink);
            if (num(p, "tail", 0) > 0) box(c, x - 1.5, y, x + 1.5, y + 8, ink);
        }
        disc(c, x, y, 3, ink);
    } else if (k == "rose") {   // a compass card: marks every 5 degrees, letters and tens
        const double r = num(p, "r", 54);
        for (int d = 0; d < 360; d += 5) tick(c, x, y, d, r - (d % 10 ? 4 : 8), r, d % 10 ? 1.0 : 1.6, ink);
        static const char* const card[4] = {"N", "E", "S", "W"};
        for (int d = 0; d < 360; d += 30) {
            const pt q = polar(x, y, r - 16, d);
            char b[8];
            snprintf(b, sizeof b, "%d", d / 10);
            text(c, F.bold, d % 90 ? b : card[d / 90], d % 90 ? 10 : 13, q.x, q.y, d % 90 ? ink : colour(p, "accent", lk.accent, lk));
        }
    } else if (k == "horizoncard") {   // sky over ground, pitch lines every 5 degrees at P px/degree
        const double P = num(p, "P", 2), w = num(p, "w", 128) / 2, h = num(p, "h", 256) / 2;
        box(c, x - w, y, x + w, y + h, RGB(40, 120, 210));
        box(c, x - w, y - h, x + w, y, RGB(120, 78, 36));
        box(c, x - w, y - 1, x + w, y + 1, lk.ink);
        for (int d = -30; d <= 30; d += 5) {
            if (d == 0) continue;
            const double l = d % 10 ? 8 : 16;
            box(c, x - l, y + d * P - 0.7, x + l, y + d * P + 0.7, lk.ink);
            if (d % 10 == 0) {
                char b[8];
                snprintf(b, sizeof b, "%d", std::abs(d));
                text(c, F.bold, b, 8, x - l - 8, y + d * P, lk.ink);
                text(c, F.bold, b, 8, x + l + 8, y + d * P, lk.ink);
            }
        }
    } else if (k == "bankscale") {   // marks at 0, 10, 20, 30, 45, 60 and 90 degrees of bank
        const double r = num(p, "r", 54);
        for (int a : {-90, -60, -45, -30, -20, -10, 10, 20, 30, 45, 60, 90})
            tick(c, x, y, a, r - (std::abs(a) % 30 ? 5 : 9), r, 1.6, ink);
        fill(c, {{{x - 5, y + r}, {x + 5, y + r}, {x, y + r - 8}}}, ink);
    } else if (k == "toggle") {   // a bat-handle switch: up when on
        const double dir = num(p, "on", 0) > 0 ? 1 : -1;
        disc(c, x, y, 7, RGB(150, 150, 155));
        disc(c, x, y, 4.5, RGB(60, 60, 62));
        line(c, {x, y}, {x, y + dir * 13}, 5, RGB(215, 215, 220));
        disc(c, x, y + dir * 13, 3.5, RGB(235, 235, 240));
    } else if (k == "rocker") {   // a rocker switch, its lit half pressed
        const double w = num(p, "w", 14) / 2, h = num(p, "h", 22) / 2;
        box(c, x - w - 1.5, y - h - 1.5, x + w + 1.5, y + h + 1.5, RGB(10, 10, 10));
        box(c, x - w, y - h, x + w, y + h, RGB(55, 55, 58));
        const double dir = num(p, "on", 0) > 0 ? 1 : -1;
        box(c, x - w, dir > 0 ? y : y - h, x + w, dir > 0 ? y + h : y, RGB(90, 90, 95));
    } else if (k == "lamp") {   // an annunciator or warning lamp with its legend
        const double w = num(p, "w", 40) / 2, h = num(p, "h", 16) / 2;
        const bool on = num(p, "on", 0) > 0;
        const rgba col = colour(p, "color", RGB(255, 60, 40), lk);
        box(c, x - w - 1, y - h - 1, x + w + 1, y + h + 1, RGB(8, 8, 8));
        box(c, x - w, y - h, x + w, y + h, on ? col : RGB((int)(col.r * 60), (int)(col.g * 60), (int)(col.b * 60)));
        text(c, F.bold, str(p, "text", ""), (int)num(p, "size", 8), x, y, on ? RGB(20, 10, 0) : RGB(150, 150, 150));
    } else if (k == "knob") {   // a ribbed round knob
        const double r = num(p, "r", 9);
        disc(c, x, y, r, RGB(30, 30, 32));
        for (int a = 0; a < 360; a += 30) tick(c, x, y, a, r - 2, r, 1.2, RGB(90, 90, 95));
        disc(c, x, y, r * 0.55, RGB(50, 50, 54));
        if (num(p, "mark", 0) > 0) tick(c, x, y, num(p, "angle", 0), 1, r - 1, 1.5, lk.ink);
    } else if (k == "handle") {   // a lever knob seen from the front
        const double w = num(p, "w", 22) / 2, h = num(p, "h", 14) / 2;
        fill(c, {rounded_c(x - w, y - h, x + w, y + h, h * 0.8)}, colour(p, "color", RGB(30, 30, 30), lk));
        box(c, x - w + 3, y + h * 0.3, x + w - 3, y + h * 0.5, RGB(255, 255, 255, 0.35f));
    } else if (k == "slot") {   // a lever's slot in the panel
        const double w = num(p, "w", 6) / 2, h = num(p, "h", 80) / 2;
        fill(c, {rounded_c(x - w, y - h, x + w, y + h, w)}, RGB(5, 5, 5));
    } else if (k == "digits") {   // a digit sheet: 16 cells a row, rows 12 px from t = 0
        const int rows = (int)num(p, "rows", 1);
        const double cw = c.w / 16.0;
        // The panel's one rule for zeros: the lead-zero cell (14) is a 0 on every sheet, so
        // every readout shows its leading zeros and a reading of zero is never blank (the
        // readouts call each zero of 0, 007 or 00:05 a leading one).
        static const char* const cell[16] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "_", "-", ":", "0", "'"};
        // tl0-tl1 and ts0-ts1 (texels up the cell): the long and short tick a generated
        // scale draws from cell 15 of rows 0 and 1, on the cell's left edge
        const double tick[2][2] = {{num(p, "tl0", 0), num(p, "tl1", 0)}, {num(p, "ts0", 0), num(p, "ts1", 0)}};
        // tw and tw1: the ticks' widths (the short one's as the long one's unless given)
        const double tick_w[2] = {num(p, "tw", 1.5), num(p, "tw1", num(p, "tw", 1.5))};
        for (int r = 0; r < rows; r++) {
            const std::string row_ink = "ink" + std::to_string(r);   // a row may have an ink of its own
            const rgba col = colour(p, row_ink.c_str(), ink, lk);
            for (int q = 0; q < 16; q++) {
                if (q == 15 && r < 2 && tick[r][1] > tick[r][0]) {
                    box(c, cw * 15, 12 * r + tick[r][0], cw * 15 + tick_w[r], 12 * r + tick[r][1], col);
                    continue;
                }
                if (q == 14 && num(p, "blank0", 0) > 0) continue;   // a sheet whose leading zeros show nothing
                if (num(p, "seg", 0) > 0) seven_segment(c, q, cw * q, 12.0 * r, cw, col);
                else text(c, F.mono, cell[q], (int)num(p, "px", 11), cw * (q + 0.5), 12 * r + 6, col);
            }
        }
    } else if (k == "baro_tape") {   // a vertical strip of setting values at the tape row's texels
        const double t0 = num(p, "t0", 16), t1 = num(p, "t1", 240), v0 = num(p, "v0", 950), v1 = num(p, "v1", 1050);
        const double step = num(p, "step", 10), div = num(p, "div", 1), w = num(p, "w", 24);
        const double minor = step / std::max(1.0, num(p, "ticks", 5));   // ticks between the figures
        box(c, x - w / 2, 0, x + w / 2, c.h, RGB(235, 235, 230));
        for (double v = v0; v <= v1 + 1e-6; v += minor) {
            const double t = t0 + (v - v0) * (t1 - t0) / (v1 - v0);
            const bool major = std::fabs(std::remainder(v - v0, step)) < step * 1e-3;
            box(c, x + w / 2 - (major ? 6 : 3), t - 0.5, x + w / 2, t + 0.5, RGB(0, 0, 0));
            if (major) {
                char b[16];
                snprintf(b, sizeof b, "%.*f", (int)num(p, "dec", 0), v / div);
                text(c, F.mono, b, (int)num(p, "size", 7), x - 3, t, RGB(0, 0, 0));
            }
        }
    } else if (k == "text") {   // a text sheet: 53 glyph cells a band, bands 12 px from t = 0
        // the panel text routine's character map: blank, digits, letters, then the marks
        static const char glyphs[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ%()-_+=|:<.>,/`*";
        const int bands = (int)num(p, "bands", 1);
        const double cw = c.w / 53.0;
        for (int r = 0; r < bands; r++) {
            const std::string band_ink = "ink" + std::to_string(r);   // a band may have an ink of its own
            const rgba col = colour(p, band_ink.c_str(), ink, lk);
            for (int q = 1; q < 53; q++)
                text(c, F.mono, std::string(1, glyphs[q]), (int)num(p, "px", 10), cw * (q + 0.5), 12 * r + 6, col);
        }
    } else if (k == "ring") {
        ring(c, x, y, num(p, "r0", 50), num(p, "r1", 56), colour(p, "color", lk.bezel, lk));
    } else if (k == "dots") {   // deviation dots across (or up) the centre
        const int n = (int)num(p, "n", 5);
        const double sp = num(p, "spacing", 9);
        const bool up = num(p, "vertical", 0) > 0;
        for (int i = -n; i <= n; i++) {
            if (i == 0) continue;
            disc(c, up ? x : x + i * sp, up ? y + i * sp : y, num(p, "r", 1.8), ink);
        }
    } else if (k == "bar") {   // a plain bar (deviation bars, lever stems, pointers)
        const double w = num(p, "w", 3) / 2, h = num(p, "h", 60) / 2;
        box(c, x - w, y - h, x + w, y + h, ink);
    } else if (k == "wheel") {   // a trim wheel seen edge-on, its ribs moved on by phase/10
        const double w = num(p, "w", 18) / 2, h = num(p, "h", 56) / 2, ph = num(p, "phase", 0) / 10.0;
        fill(c, {rounded_c(x - w, y - h, x + w, y + h, w * 0.6)}, RGB(28, 28, 30));
        for (int i = -6; i <= 6; i++) {
            const double u = (i + ph) / 6.5;   // rib position over the wheel's visible half-turn
            if (std::fabs(u) >= 1) continue;
            const double yy = y + h * sin(u * M_PI / 2);
            box(c, x - w + 2, yy - 0.8, x + w - 2, yy + 0.8, RGB(120, 120, 124));
        }
    } else if (k == "compass_strip") {   // a horizontal card: heading v at column W - (v + 60) W / 480
        const double W = c.w;
        box(c, 0, 0, W, c.h, RGB(20, 20, 20));
        static const char* const card[4] = {"N", "E", "S", "W"};
        for (int v = -60; v <= 420; v += 5) {
            const double sx = W - (v + 60) * W / 480.0;
            const int h360 = ((v % 360) + 360) % 360;
            box(c, sx - 0.6, c.h - (v % 10 ? 5 : 8), sx + 0.6, c.h, ink);
            if (h360 % 30 == 0) {
                char b[8];
                snprintf(b, sizeof b, "%d", h360 / 10);
                text(c, F.bold, h360 % 90 ? b : card[h360 / 90], 10, sx, c.h / 2.0 - 3, h360 % 90 ? ink : lk.accent);
            }
        }
    } else if (flight_ins_part(c, x, y, p, lk)) {
    } else if (glass_part(c, x, y, p, lk)) {
    } else if (map_part(c, x, y, p, lk)) {
    } else {
        fail("line " + std::to_string(p.line), "unknown part " + k);
    }
}

// A layer: parts with frame=k of=N land in frame k of a strip of N frames side by side.
static canvas draw_layer(const std::vector<part_line>& parts, int w, int h, const look& lk)
{
    canvas c(w, h);
    for (const part_line& p : parts) {
        if (p.part == "size") continue;
        const int of = (int)num(p, "of", 1), k = (int)num(p, "frame", 0);
        const double fw = (double)w / of;
        if (num(p, "turn", 0) > 0) {
            // drawn upright in a frame of the strip's turned shape, stored a quarter turn
            // anticlockwise: the instrument draws it turned a quarter clockwise
            canvas t(h, (int)std::lround(fw));
            draw_part(t, t.w / 2.0, t.h / 2.0, p, lk);
            const int x0 = (int)std::lround(fw * k);
            for (int v = 0; v < t.h; v++)
                for (int u = 0; u < t.w; u++) {
                    const float* sp = t.at(u, v);
                    const int dx = x0 + t.h - 1 - v, dy = u;
                    if (sp[3] <= 0.0f || dx < 0 || dx >= c.w || dy < 0 || dy >= c.h) continue;
                    float* d = c.at(dx, dy);
                    for (int q = 0; q < 4; q++) d[q] = sp[q] + d[q] * (1.0f - sp[3]);
                }
            continue;
        }
        draw_part(c, fw * (k + 0.5), h / 2.0, p, lk);
    }
    return c;
}

static std::string stem_of(const char* path)
{
    std::string s = path;
    return s.substr(0, s.size() - 4);
}

// ---- the manifest: what the owning instruments need of the art ----

struct manifest_row {
    int type;
    int min_w, min_h;      // the base image reaches the instrument's furthest drawn offset
    int frames[4];         // frames of each layer's strip, 0: the layer is unused
    char sheet;            // layer 4: 'd' a digit sheet, 't' a text sheet, 0 neither
};
// Frame counts as the instruments draw them; cells of digit and text sheets are checked
// by their 16 (53) columns and 12-px rows.
static const manifest_row manifest[] = {
    {80, 128, 128, {0, 3, 0, 0}, 'd'},  {520, 128, 128, {1, 6, 1, 1}, 0}, {94, 128, 128, {2, 4, 2, 0}, 0},
    {101, 128, 128, {0, 2, 1, 0}, 0}, {109, 128, 128, {1, 1, 1, 0}, 0}, {122, 128, 128, {0, 3, 0, 0}, 0},
    {338, 64, 64, {0, 1, 0, 0}, 0},   {339, 32, 16, {1, 0, 0, 0}, 0},   {340, 128, 128, {0, 3, 0, 0}, 0},
    {29, 32, 32, {2, 0, 0, 0}, 0},    {30, 32, 32, {2, 0, 0, 0}, 0},    {31, 32, 32, {2, 0, 0, 0}, 0},
    {33, 32, 32, {2, 0, 0, 0}, 0},    {1, 32, 32, {2, 0, 0, 0}, 0},     {3, 32, 32, {2, 0, 0, 0}, 0},
    {387, 32, 32, {2, 0, 0, 0}, 0},   {388, 32, 32, {2, 0, 0, 0}, 0},   {436, 32, 32, {2, 0, 0, 0}, 0},
    {456, 32, 32, {2, 0, 0, 0}, 0},   {34, 32, 32, {5, 0, 0, 0}, 0},    {19, 32, 32, {2, 0, 0, 0}, 0},
    {357, 32, 16, {2, 0, 0, 0}, 0},   {358, 32, 16, {2, 0, 0, 0}, 0},   {361, 32, 16, {2, 0, 0, 0}, 0},
    {326, 48, 48, {0, 1, 1, 0}, 0},   {327, 48, 48, {0, 1, 1, 0}, 0},   {328, 48, 48, {0, 1, 1, 0}, 0},
    {349, 80, 48, {0, 2, 1, 0}, 0},   {461, 80, 80, {0, 1, 0, 0}, 'd'},
    {223, 160, 48, {0, 0, 0, 0}, 'd'}, {225, 160, 48, {0, 0, 0, 0}, 'd'}, {227, 64, 40, {0, 0, 0, 0}, 'd'},
    {211, 160, 32, {22, 0, 0, 0}, 0}, {213, 40, 16, {0, 3, 0, 0}, 0},   {239, 160, 40, {4, 1, 0, 0}, 'd'},
    // the rest of the radio heads: direct and flip-flop, combined, DME, audio strip, lamps, transponders
    {215, 90, 50, {0, 0, 0, 0}, 'd'}, {217, 90, 50, {0, 0, 0, 0}, 'd'}, {219, 90, 50, {0, 0, 0, 0}, 'd'}, {221, 90, 50, {0, 0, 0, 0}, 'd'},
    {216, 100, 80, {7, 0, 0, 0}, 'd'}, {218, 100, 80, {7, 0, 0, 0}, 'd'}, {220, 100, 80, {7, 0, 0, 0}, 'd'}, {222, 100, 80, {7, 0, 0, 0}, 'd'},
    {224, 170, 80, {7, 0, 0, 0}, 'd'}, {226, 170, 80, {7, 0, 0, 0}, 'd'}, {228, 100, 80, {8, 0, 0, 0}, 'd'}, {230, 100, 80, {8, 0, 0, 0}, 'd'},
    {229, 64, 40, {0, 0, 0, 0}, 'd'}, {231, 150, 80, {14, 1, 0, 0}, 'd'}, {474, 110, 40, {0, 1, 0, 0}, 'd'},
    {235, 170, 36, {2, 6, 0, 0}, 'd'}, {236, 100, 80, {7, 6, 0, 0}, 'd'}, {237, 170, 36, {2, 6, 0, 0}, 'd'}, {238, 100, 80, {7, 6, 0, 0}, 'd'},
    {454, 170, 40, {5, 6, 0, 0}, 'd'}, {212, 176, 20, {16, 0, 0, 0}, 0}, {214, 40, 16, {0, 3, 0, 0}, 0},
    {240, 100, 80, {8, 1, 0, 0}, 'd'}, {241, 130, 50, {4, 1, 0, 0}, 'd'}, {475, 100, 30, {4, 1, 0, 0}, 'd'},
    {131, 128, 128, {1, 6, 1, 0}, 0}, {132, 128, 128, {1, 6, 1, 0}, 0}, {133, 128, 128, {1, 2, 1, 0}, 0},
    {106, 64, 32, {1, 0, 1, 0}, 0},
    {48, 32, 96, {6, 0, 0, 0}, 0},    {52, 32, 96, {2, 0, 0, 0}, 0},    {54, 32, 96, {2, 0, 0, 0}, 0},
    {62, 32, 96, {2, 0, 0, 0}, 0},    {66, 32, 64, {10, 0, 0, 0}, 0},   {67, 32, 64, {1, 0, 0, 0}, 0},
    {39, 24, 24, {0, 0, 0, 0}, 0},    {500, 24, 24, {0, 0, 0, 0}, 0},   {0, 64, 16, {0, 0, 0, 0}, 't'},
    // engine gauges, airspeed and vertical-speed dials, digital numbers, square gauges
    {294, 80, 80, {0, 1, 0, 0}, 'd'}, {295, 80, 80, {0, 1, 0, 0}, 'd'}, {296, 80, 80, {0, 1, 0, 0}, 'd'}, {297, 80, 80, {0, 1, 0, 0}, 'd'},
    {298, 80, 80, {0, 1, 0, 0}, 'd'}, {299, 80, 80, {0, 1, 0, 0}, 'd'}, {300, 80, 80, {0, 1, 0, 0}, 'd'}, {538, 80, 80, {0, 1, 0, 0}, 'd'},
    {539, 80, 80, {0, 1, 0, 0}, 'd'}, {322, 80, 80, {0, 1, 0, 0}, 'd'}, {323, 80, 80, {0, 1, 0, 0}, 'd'}, {301, 80, 80, {0, 1, 0, 0}, 'd'},
    {302, 80, 80, {0, 1, 0, 0}, 'd'}, {303, 80, 80, {0, 1, 0, 0}, 'd'}, {304, 80, 80, {0, 1, 0, 0}, 'd'}, {305, 80, 80, {0, 1, 0, 0}, 'd'},
    {306, 80, 80, {0, 1, 0, 0}, 'd'}, {307, 80, 80, {0, 1, 0, 0}, 'd'}, {462, 80, 80, {0, 1, 0, 0}, 'd'}, {540, 80, 80, {0, 1, 0, 0}, 'd'},
    {541, 80, 80, {0, 1, 0, 0}, 'd'}, {196, 80, 80, {0, 1, 0, 0}, 'd'}, {197, 80, 80, {0, 1, 0, 0}, 'd'}, {198, 80, 80, {0, 1, 0, 0}, 'd'},
    {199, 80, 80, {0, 1, 0, 0}, 'd'}, {200, 80, 80, {0, 1, 0, 0}, 'd'}, {201, 80, 80, {0, 1, 0, 0}, 'd'}, {202, 80, 80, {0, 1, 0, 0}, 'd'},
    {203, 80, 80, {0, 1, 0, 0}, 'd'}, {204, 80, 80, {0, 1, 0, 0}, 'd'}, {205, 80, 80, {0, 1, 0, 0}, 'd'}, {308, 40, 128, {1, 1, 0, 0}, 'd'},
    {309, 40, 128, {1, 1, 0, 0}, 'd'}, {310, 40, 128, {1, 1, 0, 0}, 'd'}, {311, 40, 128, {1, 1, 0, 0}, 'd'}, {312, 40, 128, {1, 1, 0, 0}, 'd'},
    {313, 40, 128, {1, 1, 0, 0}, 'd'}, {314, 40, 128, {1, 1, 0, 0}, 'd'}, {463, 40, 128, {1, 1, 0, 0}, 'd'}, {542, 40, 128, {1, 1, 0, 0}, 'd'},
    {543, 40, 128, {1, 1, 0, 0}, 'd'}, {573, 40, 128, {1, 1, 0, 0}, 'd'}, {574, 40, 128, {1, 1, 0, 0}, 'd'}, {575, 40, 128, {1, 1, 0, 0}, 'd'},
    {576, 40, 128, {1, 1, 0, 0}, 'd'}, {577, 40, 128, {1, 1, 0, 0}, 'd'}, {578, 40, 128, {1, 1, 0, 0}, 'd'}, {579, 40, 128, {1, 1, 0, 0}, 'd'},
    {580, 40, 128, {1, 1, 0, 0}, 'd'}, {581, 40, 128, {1, 1, 0, 0}, 'd'}, {582, 40, 128, {1, 1, 0, 0}, 'd'}, {81, 128, 128, {0, 3, 0, 0}, 'd'},
    {82, 128, 128, {0, 3, 0, 0}, 'd'}, {83, 128, 128, {0, 3, 0, 0}, 'd'}, {84, 128, 128, {0, 3, 0, 0}, 'd'}, {85, 128, 128, {0, 3, 0, 0}, 'd'},
    {86, 128, 128, {0, 3, 0, 0}, 'd'}, {440, 128, 128, {0, 3, 0, 0}, 'd'}, {74, 128, 128, {0, 3, 0, 0}, 0}, {75, 128, 128, {0, 3, 0, 0}, 0},
    {76, 128, 128, {0, 3, 0, 0}, 0}, {77, 128, 128, {0, 3, 0, 0}, 0}, {78, 128, 128, {0, 3, 0, 0}, 0}, {79, 128, 128, {0, 3, 0, 0}, 0},
    {527, 128, 128, {0, 3, 0, 0}, 0}, {315, 64, 32, {0, 0, 0, 0}, 'd'}, {316, 64, 32, {0, 0, 0, 0}, 'd'}, {317, 64, 32, {0, 0, 0, 0}, 'd'},
    {318, 64, 32, {0, 0, 0, 0}, 'd'}, {319, 64, 32, {0, 0, 0, 0}, 'd'}, {320, 64, 32, {0, 0, 0, 0}, 'd'}, {321, 64, 32, {0, 0, 0, 0}, 'd'},
    {404, 64, 32, {0, 0, 0, 0}, 'd'}, {405, 64, 32, {0, 0, 0, 0}, 'd'}, {406, 64, 32, {0, 0, 0, 0}, 'd'}, {407, 64, 32, {0, 0, 0, 0}, 'd'},
    {408, 64, 32, {0, 0, 0, 0}, 'd'}, {409, 64, 32, {0, 0, 0, 0}, 'd'}, {410, 64, 32, {0, 0, 0, 0}, 'd'}, {464, 64, 32, {0, 0, 0, 0}, 'd'},
    {465, 64, 32, {0, 0, 0, 0}, 'd'}, {534, 64, 32, {0, 0, 0, 0}, 'd'}, {535, 64, 32, {0, 0, 0, 0}, 'd'}, {536, 64, 32, {0, 0, 0, 0}, 'd'},
    {537, 64, 32, {0, 0, 0, 0}, 'd'}, {324, 48, 48, {0, 1, 1, 0}, 0}, {325, 48, 48, {0, 1, 1, 0}, 0}, {412, 48, 48, {0, 1, 1, 0}, 0},
    {585, 48, 48, {0, 1, 1, 0}, 0},
    // the airspeed and Mach tapes (strip and window mask) and the glass vertical speed (lit face)
    {87, 64, 128, {1, 0, 1, 0}, 0},   {88, 64, 128, {1, 0, 1, 0}, 0},   {584, 128, 128, {0, 3, 1, 0}, 'd'},
    {110, 128, 128, {1, 10, 1, 0}, 0}, {111, 144, 144, {1, 10, 1, 0}, 'd'}, {112, 166, 166, {1, 10, 1, 0}, 'd'},
    {113, 128, 128, {1, 10, 1, 0}, 0}, {114, 144, 144, {1, 10, 1, 0}, 'd'}, {115, 166, 166, {1, 10, 1, 0}, 'd'},
    {116, 128, 128, {1, 10, 1, 0}, 0}, {117, 144, 144, {1, 10, 1, 0}, 'd'}, {118, 166, 166, {1, 10, 1, 0}, 'd'},
    {480, 128, 128, {1, 6, 1, 0}, 0}, {481, 128, 128, {1, 6, 1, 0}, 0}, {482, 128, 128, {1, 6, 1, 0}, 0},
    {483, 128, 128, {1, 6, 1, 0}, 0}, {544, 128, 128, {1, 6, 1, 0}, 0}, {545, 128, 128, {1, 6, 1, 0}, 0},
    {136, 128, 128, {1, 2, 1, 0}, 0}, {139, 128, 128, {1, 2, 1, 0}, 0}, {142, 128, 128, {1, 2, 1, 0}, 0},
    {143, 128, 128, {1, 2, 1, 0}, 0}, {144, 128, 128, {1, 2, 1, 0}, 0}, {145, 128, 128, {1, 2, 1, 0}, 0},
    {146, 128, 128, {1, 2, 1, 0}, 0}, {147, 128, 128, {1, 2, 1, 0}, 0}, {148, 128, 128, {1, 2, 1, 0}, 0},
    {149, 128, 128, {1, 2, 1, 0}, 0}, {150, 128, 128, {1, 2, 1, 0}, 0}, {151, 128, 128, {1, 2, 1, 0}, 0},
    {152, 128, 128, {1, 2, 1, 0}, 0}, {153, 128, 128, {1, 2, 1, 0}, 0}, {154, 128, 128, {1, 2, 1, 4}, 0},
    {155, 128, 128, {1, 2, 1, 4}, 0}, {156, 128, 128, {1, 2, 1, 4}, 0}, {550, 128, 128, {1, 2, 1, 0}, 0},
    {551, 128, 128, {1, 2, 1, 0}, 0}, {552, 128, 128, {1, 2, 1, 0}, 0}, {232, 160, 100, {2, 0, 0, 0}, 't'},
    {233, 160, 100, {2, 0, 0, 0}, 't'}, {234, 160, 100, {4, 0, 0, 0}, 't'},
    // the FMS units: keys out to x 81, the keypad's last row down to y -93 (-70 small)
    {374, 176, 192, {0, 0, 0, 0}, 't'}, {390, 176, 144, {0, 0, 0, 0}, 't'},
    {119, 128, 128, {1, 13, 1, 0}, 'd'}, {120, 128, 128, {2, 26, 2, 0}, 'd'}, {121, 128, 128, {2, 27, 2, 0}, 'd'},
    {583, 128, 128, {1, 13, 1, 0}, 'd'},
    // autopilot panel, annunciators, fuel, temperature, cabin and water gauges
    {242, 24, 24, {3, 0, 0, 0}, 0}, {243, 24, 24, {3, 0, 0, 0}, 0}, {244, 24, 24, {3, 0, 0, 0}, 0}, {245, 24, 24, {3, 0, 0, 0}, 0}, {246, 24, 24, {3, 0, 0, 0}, 0},
    {247, 24, 24, {3, 0, 0, 0}, 0}, {251, 24, 24, {3, 0, 0, 0}, 0}, {252, 24, 24, {3, 0, 0, 0}, 0}, {253, 24, 24, {3, 0, 0, 0}, 0}, {254, 24, 24, {3, 0, 0, 0}, 0},
    {255, 24, 24, {3, 0, 0, 0}, 0}, {256, 24, 24, {3, 0, 0, 0}, 0}, {257, 24, 24, {3, 0, 0, 0}, 0}, {258, 24, 24, {3, 0, 0, 0}, 0}, {259, 24, 24, {3, 0, 0, 0}, 0},
    {260, 24, 24, {3, 0, 0, 0}, 0}, {261, 24, 24, {3, 0, 0, 0}, 0}, {262, 24, 24, {3, 0, 0, 0}, 0}, {263, 24, 24, {3, 0, 0, 0}, 0}, {264, 24, 24, {3, 0, 0, 0}, 0},
    {265, 24, 24, {3, 0, 0, 0}, 0}, {266, 24, 24, {3, 0, 0, 0}, 0}, {267, 24, 24, {3, 0, 0, 0}, 0}, {268, 24, 24, {3, 0, 0, 0}, 0}, {269, 24, 24, {3, 0, 0, 0}, 0},
    {270, 24, 24, {3, 0, 0, 0}, 0}, {271, 24, 24, {3, 0, 0, 0}, 0}, {399, 24, 24, {3, 0, 0, 0}, 0}, {400, 24, 24, {3, 0, 0, 0}, 0}, {401, 24, 24, {3, 0, 0, 0}, 0},
    {441, 24, 24, {3, 0, 0, 0}, 0}, {442, 24, 24, {3, 0, 0, 0}, 0}, {443, 24, 24, {3, 0, 0, 0}, 0}, {272, 30, 14, {2, 0, 0, 0}, 0}, {273, 30, 14, {2, 0, 0, 0}, 0},
    {275, 30, 14, {2, 0, 0, 0}, 0}, {276, 30, 14, {2, 0, 0, 0}, 0}, {277, 30, 14, {2, 0, 0, 0}, 0}, {278, 30, 14, {2, 0, 0, 0}, 0}, {279, 30, 14, {2, 0, 0, 0}, 0},
    {280, 30, 14, {2, 0, 0, 0}, 0}, {281, 30, 14, {2, 0, 0, 0}, 0}, {402, 30, 14, {2, 0, 0, 0}, 0}, {444, 30, 14, {2, 0, 0, 0}, 0}, {282, 24, 24, {0, 0, 0, 0}, 0},
    {283, 24, 24, {0, 0, 0, 0}, 0}, {284, 24, 24, {0, 0, 0, 0}, 0}, {285, 24, 24, {0, 0, 0, 0}, 0}, {494, 24, 24, {0, 0, 0, 0}, 0}, {496, 24, 24, {0, 0, 0, 0}, 0},
    {497, 24, 24, {0, 0, 0, 0}, 0}, {495, 44, 44, {7, 0, 0, 0}, 0}, {290, 76, 24, {0, 0, 0, 0}, 'd'}, {291, 76, 24, {0, 0, 0, 0}, 'd'}, {292, 76, 24, {0, 0, 0, 0}, 'd'},
    {293, 76, 24, {0, 0, 0, 0}, 'd'}, {356, 32, 16, {2, 0, 0, 0}, 0}, {359, 32, 16, {2, 0, 0, 0}, 0}, {360, 32, 16, {2, 0, 0, 0}, 0}, {362, 32, 16, {2, 0, 0, 0}, 0},
    {363, 32, 16, {2, 0, 0, 0}, 0}, {364, 32, 16, {2, 0, 0, 0}, 0}, {365, 32, 16, {2, 0, 0, 0}, 0}, {366, 32, 16, {2, 0, 0, 0}, 0}, {367, 32, 16, {2, 0, 0, 0}, 0},
    {386, 32, 16, {2, 0, 0, 0}, 0}, {355, 30, 30, {2, 0, 0, 0}, 0}, {138, 30, 30, {2, 0, 0, 0}, 0}, {376, 30, 30, {2, 0, 0, 0}, 0}, {368, 20, 20, {2, 0, 0, 0}, 0},
    {347, 48, 48, {0, 1, 1, 0}, 0}, {352, 48, 48, {0, 1, 1, 0}, 0}, {353, 48, 48, {0, 1, 1, 0}, 0}, {348, 56, 56, {0, 1, 0, 0}, 0}, {350, 64, 24, {0, 0, 0, 0}, 'd'},
    {351, 80, 20, {4, 0, 0, 0}, 'd'}, {419, 56, 56, {0, 1, 0, 0}, 0}, {420, 56, 56, {0, 2, 1, 0}, 0}, {421, 56, 56, {0, 1, 1, 0}, 0}, {499, 56, 56, {0, 2, 0, 0}, 0},
    {449, 24, 60, {2, 0, 1, 0}, 0},
    {286, 64, 28, {1, 0, 1, 0}, 0}, {287, 52, 28, {1, 0, 1, 0}, 0}, {288, 52, 28, {1, 0, 1, 0}, 0}, {289, 64, 28, {1, 0, 1, 0}, 0},
    {418, 56, 68, {1, 0, 2, 0}, 0},
    // horizons, altimeters, turn and slip, heading gyros, vertical speed and compasses
    {90, 128, 128, {1, 6, 1, 1}, 0},  {91, 128, 128, {1, 6, 1, 1}, 0},  {92, 128, 128, {1, 6, 1, 1}, 0},
    {93, 128, 128, {1, 6, 1, 1}, 0},  {448, 128, 128, {1, 6, 1, 1}, 0}, {460, 128, 128, {1, 6, 1, 1}, 0},
    {521, 128, 128, {1, 6, 1, 1}, 0}, {522, 128, 128, {1, 6, 1, 1}, 0}, {523, 128, 128, {1, 6, 1, 1}, 0},
    {524, 128, 128, {1, 6, 1, 1}, 0}, {477, 128, 128, {1, 0, 1, 1}, 0}, {532, 128, 128, {1, 6, 1, 1}, 0},
    {95, 128, 128, {1, 4, 1, 0}, 0},  {96, 128, 128, {0, 4, 0, 0}, 0},  {525, 128, 128, {0, 4, 0, 0}, 0},
    {97, 128, 128, {1, 4, 3, 0}, 0},  {98, 128, 128, {1, 4, 3, 0}, 0},  {99, 128, 128, {1, 4, 3, 0}, 0},
    {526, 128, 128, {1, 4, 3, 0}, 0}, {137, 128, 128, {1, 4, 4, 0}, 0}, {100, 96, 48, {1, 0, 1, 0}, 0},
    {102, 128, 128, {0, 2, 0, 0}, 0}, {103, 96, 48, {0, 1, 1, 0}, 0},   {104, 96, 48, {0, 1, 1, 0}, 0},
    {105, 96, 48, {0, 1, 1, 0}, 0},   {479, 128, 128, {1, 0, 1, 0}, 0}, {528, 128, 128, {1, 0, 1, 0}, 0},
    {123, 128, 128, {0, 3, 0, 0}, 0}, {124, 128, 128, {0, 3, 0, 0}, 0}, {125, 128, 128, {0, 3, 0, 0}, 0},
    {126, 128, 128, {0, 3, 0, 0}, 0}, {127, 128, 128, {0, 3, 0, 0}, 0}, {128, 128, 128, {0, 3, 0, 0}, 0},
    {129, 128, 128, {0, 3, 0, 0}, 0}, {529, 128, 128, {0, 3, 0, 0}, 0}, {130, 64, 128, {1, 0, 1, 0}, 0},
    {107, 96, 48, {1, 0, 1, 0}, 0},   {108, 96, 48, {1, 0, 1, 0}, 0},
    // clocks, timers and the small flight and systems gauges
    {341, 128, 128, {0, 3, 0, 0}, 0}, {342, 128, 128, {8, 3, 0, 0}, 'd'}, {343, 64, 48, {4, 0, 0, 0}, 'd'},
    {344, 64, 48, {4, 0, 0, 0}, 'd'}, {345, 64, 64, {4, 0, 3, 0}, 'd'}, {346, 64, 64, {4, 0, 4, 0}, 'd'},
    {329, 64, 64, {0, 1, 0, 0}, 0},   {332, 100, 100, {1, 0, 1, 0}, 0}, {334, 128, 128, {1, 2, 0, 0}, 0},
    {336, 96, 32, {0, 0, 0, 0}, 'd'}, {337, 64, 64, {0, 1, 1, 0}, 0},   {397, 64, 64, {0, 1, 1, 0}, 0},
    {141, 48, 16, {0, 0, 0, 0}, 'd'}, {378, 64, 64, {0, 1, 0, 0}, 0},   {437, 24, 56, {0, 3, 0, 0}, 0},
    {546, 48, 16, {0, 0, 0, 0}, 'd'}, {547, 48, 16, {0, 0, 0, 0}, 'd'}, {330, 40, 80, {1, 0, 1, 0}, 0},
    {89, 40, 80, {1, 0, 1, 0}, 0},
    {335, 48, 120, {1, 2, 2, 1}, 0}, {548, 44, 16, {1, 0, 1, 0}, 0}, {549, 44, 16, {1, 0, 1, 0}, 0},
};

// The glass displays, with the digit bands (or text bands) of layer 4 their readouts and
// lettering use: a readout in a band the art does not have would letter from the wrong one.
struct glass_manifest_row {
    manifest_row row;
    int bands;
};
static const glass_manifest_row glass_manifest[] = {
    {{166, 128, 128, {1, 7, 1, 1}, 0}, 0},   {{484, 128, 128, {1, 7, 1, 1}, 0}, 0},
    {{167, 160, 40, {1, 3, 1, 0}, 0}, 0},    {{168, 200, 140, {1, 9, 1, 0}, 0}, 0},
    {{169, 150, 150, {1, 9, 1, 0}, 0}, 0},   {{170, 64, 128, {1, 5, 1, 0}, 'd'}, 4},
    {{171, 80, 256, {1, 6, 1, 0}, 'd'}, 6},  {{172, 64, 128, {1, 2, 1, 0}, 0}, 0},
    {{173, 96, 20, {1, 1, 0, 0}, 0}, 0},     {{174, 20, 96, {1, 1, 0, 0}, 0}, 0},
    {{175, 80, 48, {1, 1, 0, 0}, 'd'}, 11},  {{176, 64, 40, {3, 0, 0, 0}, 't'}, 3},
    {{177, 64, 40, {3, 0, 0, 0}, 't'}, 3},   {{178, 64, 40, {2, 0, 0, 0}, 't'}, 3},
    {{179, 48, 20, {1, 0, 0, 0}, 'd'}, 3},   {{180, 56, 20, {1, 0, 0, 0}, 'd'}, 5},
    {{181, 56, 20, {1, 0, 0, 0}, 'd'}, 4},   {{182, 56, 20, {1, 0, 0, 0}, 'd'}, 4},
    {{183, 48, 96, {1, 3, 0, 0}, 'd'}, 4},   {{184, 48, 24, {3, 0, 0, 0}, 0}, 0},
    {{445, 16, 128, {4, 0, 0, 0}, 0}, 0},    {{451, 48, 20, {1, 0, 0, 0}, 'd'}, 3},
    {{452, 48, 20, {1, 0, 0, 0}, 'd'}, 3},   {{586, 48, 20, {2, 0, 0, 0}, 'd'}, 4},
    // the ECAM: displays (markers, the buttoned one's strip, three font bands) and page buttons
    {{193, 150, 176, {2, 0, 0, 0}, 't'}, 3}, {{194, 150, 176, {2, 2, 0, 0}, 't'}, 3},
    {{195, 150, 104, {0, 0, 0, 0}, 't'}, 1}, {{206, 12, 12, {2, 0, 0, 0}, 0}, 0},
    {{207, 12, 12, {2, 0, 0, 0}, 0}, 0},     {{208, 12, 12, {2, 0, 0, 0}, 0}, 0},
    {{209, 12, 12, {2, 0, 0, 0}, 0}, 0},     {{210, 12, 12, {2, 0, 0, 0}, 0}, 0},
    // the moving maps (background, rose, the sheet whose 36 pointer frames it draws
    // itself, own aircraft), the argus display, the weather radar and the layer buttons
    {{185, 300, 300, {3, 2, 1, 4}, 0}, 0},   {{186, 300, 300, {3, 2, 1, 4}, 0}, 0},
    {{187, 300, 300, {3, 2, 1, 4}, 0}, 0},   {{371, 200, 200, {3, 2, 1, 4}, 0}, 0},
    {{372, 200, 200, {3, 2, 1, 4}, 0}, 0},   {{373, 200, 200, {3, 2, 1, 4}, 0}, 0},
    {{331, 110, 90, {2, 1, 1, 0}, 'd'}, 4},  {{333, 90, 90, {0, 1, 0, 0}, 0}, 0},
    {{192, 120, 16, {2, 0, 0, 0}, 0}, 0},
    // the head-up display: combiner, horizon (rungs, symbols, clip, heading labels), tapes,
    // HSIs, deviation scales, trend, readouts, marker lights and source annunciator
    {{553, 64, 64, {1, 0, 0, 0}, 0}, 0},     {{554, 128, 128, {25, 9, 1, 0}, 'd'}, 2},
    {{555, 64, 128, {1, 5, 1, 0}, 'd'}, 4},  {{556, 80, 128, {1, 6, 1, 0}, 'd'}, 6},
    {{557, 200, 140, {1, 9, 1, 0}, 0}, 0},   {{558, 160, 40, {1, 3, 1, 0}, 0}, 0},
    {{559, 96, 20, {1, 1, 0, 0}, 0}, 0},     {{560, 20, 96, {1, 1, 0, 0}, 0}, 0},
    {{561, 16, 128, {4, 0, 0, 0}, 0}, 0},    {{562, 48, 20, {1, 0, 0, 0}, 'd'}, 4},
    {{563, 56, 20, {1, 0, 0, 0}, 'd'}, 5},   {{564, 48, 20, {2, 0, 0, 0}, 'd'}, 4},
    {{565, 48, 20, {1, 0, 0, 0}, 'd'}, 4},   {{566, 48, 20, {1, 0, 0, 0}, 'd'}, 4},
    {{567, 48, 32, {1, 1, 0, 0}, 'd'}, 2},   {{568, 48, 20, {1, 0, 0, 0}, 'd'}, 4},
    {{569, 16, 16, {1, 0, 0, 0}, 0}, 0},     {{570, 16, 16, {1, 0, 0, 0}, 0}, 0},
    {{571, 16, 16, {1, 0, 0, 0}, 0}, 0},     {{572, 40, 16, {5, 0, 0, 0}, 0}, 0},
};

static void check_glass_bands(const type_desc& d, const canvas* layers[4])
{
    for (const glass_manifest_row& g : glass_manifest) {
        if (g.row.type != d.type || g.bands == 0) continue;
        int drawn = 0;
        for (const part_line& p : d.layer[3])
            if (p.part == "digits" || p.part == "text") drawn = std::max(drawn, (int)num(p, p.part == "digits" ? "rows" : "bands", 1));
        if (drawn < g.bands || layers[3]->h < 12 * g.bands)
            fail(d.where + " (type " + std::to_string(d.type) + ")", "layer 4 has " + std::to_string(drawn) +
                                                                     " bands, the readouts use " + std::to_string(g.bands));
    }
}

// The spec numbers of a drawn type must point into its art: tape texels into the strip
// of layer 1, drum windows into layer 1, pivots and travel into the base image.
static void check_spec_rects(const type_desc& d, const canvas* layers[4])
{
    for (const spec_text& st : d.specs)
        for (const ins_spec_file& f : ins_spec_files) {
            if (st.sub_path != f.sub_path) continue;
            const std::string where = d.where + " (" + st.sub_path + ")";
            for (const auto& r : st.rows) {
                if (f.kind == INS_SPEC_TAPE && (r[0] < 0 || r[1] < 0 || r[0] > layers[0]->h || r[1] > layers[0]->h))
                    fail(where, "a tape texel lies outside the strip of layer 1");
                if (f.kind == INS_SPEC_DRUM && r.size() == 4 &&
                    (r[0] < 0 || r[1] > layers[0]->w || r[2] < 0 || r[3] > layers[0]->h))
                    fail(where, "a drum window lies outside the strip of layer 1");
                // levers and flap indicators give two heights, every other file a point
                const bool travel = (f.index >= 47 && f.index <= 65) || f.index == 453 || f.index == 458;
                if (f.kind == INS_SPEC_CUS &&
                    (std::fabs(r[0]) > (travel ? d.h : d.w) / 2.0 || std::fabs(r[1]) > d.h / 2.0))
                    fail(where, "a pivot or travel end lies outside the base image");
            }
        }
}

static void check_manifest(const type_desc& d, const canvas* layers[4])
{
    check_spec_rects(d, layers);
    check_glass_bands(d, layers);
    std::vector<manifest_row> rows(std::begin(manifest), std::end(manifest));
    for (const glass_manifest_row& g : glass_manifest) rows.push_back(g.row);
    for (const manifest_row& m : rows) {
        if (m.type != d.type) continue;
        const std::string where = d.where + " (type " + std::to_string(d.type) + ")";
        if (d.w < m.min_w || d.h < m.min_h)
            fail(where, "base image " + std::to_string(d.w) + " x " + std::to_string(d.h) + " is smaller than the instrument needs");
        for (int L = 0; L < 4; L++) {
            int of = 0;
            for (const part_line& p : d.layer[L])
                if (p.part != "size" && p.part != "digits" && p.part != "text") of = std::max(of, (int)num(p, "of", 1));
            if (of != m.frames[L])
                fail(where, "layer " + std::to_string(L + 1) + " has " + std::to_string(of) + " frames, the instrument draws " +
                                std::to_string(m.frames[L]));
            if (m.frames[L] && layers[L]->w % m.frames[L])
                fail(where, "layer " + std::to_string(L + 1) + " frames are not of equal width");
        }
        bool has_sheet = false;
        for (const part_line& p : d.layer[3])
            has_sheet |= (m.sheet == 'd' && p.part == "digits") || (m.sheet == 't' && p.part == "text");
        if (m.sheet && !has_sheet) fail(where, "layer 4 lacks the sheet the instrument letters from");
    }
    for (int L = 0; L < 4; L++)
        for (const part_line& p : d.layer[L])
            if ((p.part == "digits" && (layers[L]->w % 16 || layers[L]->h < 12 * num(p, "rows", 1))) ||
                (p.part == "text" && (layers[L]->w % 53 || layers[L]->h < 12 * num(p, "bands", 1))))
                fail(d.where, "layer " + std::to_string(L + 1) + " cell grid does not fit its image");
}

static void layer_size(const type_desc& d, int L, int& w, int& h)
{
    w = 4, h = 4;   // an unused layer: 4 x 4 transparent
    for (const part_line& p : d.layer[L])
        if (p.part == "size") {
            w = (int)num(p, "w", d.w), h = (int)num(p, "h", d.h);
            return;
        }
    if (!d.layer[L].empty()) w = d.w, h = d.h;
}

static void draw_type_parts(const fs::path& bitmaps, const type_desc& d, const look& lk, const std::string& stem);
static void draw_type(const fs::path& bitmaps, const type_desc& d)
{
    const look lk = look_of(d.style);
    const std::string stem = stem_of(ins_path[d.type]);
    // a horizon card's pitch lines stand at the scale of its type's tape row
    type_desc dd = d;
    for (auto& parts : dd.layer)
        for (part_line& p : parts)
            if (p.part == "horizoncard") {
                if (dd.specs.empty() || dd.specs[0].rows.empty() || dd.specs[0].rows[0].size() != 4)
                    fail(d.where, "a horizon card needs its tape row");
                const auto& r = dd.specs[0].rows[0];
                char b[64];
                snprintf(b, sizeof b, "%.9g", (r[1] - r[0]) / (r[3] - r[2]));
                p.arg["P"] = b;
            }
    draw_type_parts(bitmaps, dd, lk, stem);
}

static void draw_type_parts(const fs::path& bitmaps, const type_desc& d, const look& lk, const std::string& stem)
{
    canvas base = draw_layer(d.face, d.w, d.h, lk);
    canvas l1(4, 4), l2(4, 4), l3(4, 4), l4(4, 4);
    canvas* ls[4] = {&l1, &l2, &l3, &l4};
    for (int L = 0; L < 4; L++) {
        int w, h;
        layer_size(d, L, w, h);
        *ls[L] = draw_layer(d.layer[L], w, h, lk);
    }
    const canvas* cl[4] = {&l1, &l2, &l3, &l4};
    // the panel's loader takes nothing over 1,024 px a side and ends the program on its own art
    if (base.w > 1024 || base.h > 1024) fail(d.where, "the base image is over 1,024 px a side");
    for (int L = 0; L < 4; L++)
        if (cl[L]->w > 1024 || cl[L]->h > 1024)
            fail(d.where, "layer " + std::to_string(L + 1) + " is " + std::to_string(cl[L]->w) + " x " +
                              std::to_string(cl[L]->h) + ", over 1,024 px a side");
    check_manifest(d, cl);
    const fs::path b = below(bitmaps, ins_path[d.type]);
    fs::create_directories(b.parent_path());
    if (!write_png(b.string(), base)) fail(b.string(), "cannot be written");
    for (int L = 0; L < 4; L++) {
        const fs::path lp = below(bitmaps, stem + "-" + std::to_string(L + 1) + ".png");
        if (!write_png(lp.string(), *ls[L])) fail(lp.string(), "cannot be written");
    }
}

// A type nobody has described: a grey face with its number and file name, no layers.
static void draw_placeholder(const fs::path& bitmaps, int type)
{
    canvas c(96, 64);
    fill(c, {rounded_c(0.5, 0.5, 95.5, 63.5, 5)}, RGB(92, 94, 98));
    fill(c, {rounded_c(0.5, 0.5, 95.5, 63.5, 5), rounded_c(2, 2, 94, 62, 4)}, RGB(50, 52, 56));
    text(c, F.bold, std::to_string(type), 16, 48, 42, RGB(255, 255, 255));
    std::string name = ins_path[type];
    name = name.substr(name.rfind(':') + 1);
    name = name.substr(0, name.size() - 4);
    int size = 9;
    while (size > 5 && text_width(F.mono, name, size) > 90) size--;
    text(c, F.mono, name, size, 48, 18, RGB(230, 230, 230));
    const fs::path b = below(bitmaps, ins_path[type]);
    fs::create_directories(b.parent_path());
    std::error_code ec;
    for (int L = 1; L <= 4; L++) fs::remove(below(bitmaps, stem_of(ins_path[type]) + "-" + std::to_string(L) + ".png"), ec);
    if (!write_png(b.string(), c)) fail(b.string(), "cannot be written");
}

// ---- default panels: shroud and glare shield under a see-through windshield ----

struct panel_look { const char* file; rgba shroud, shield; int top; };
static const panel_look panel_looks[8] = {
    {"Panel_General.png", RGB(58, 60, 64), RGB(24, 24, 26), 392},
    {"Panel_Airliner.png", RGB(70, 78, 88), RGB(30, 32, 36), 430},
    {"Panel_Fighter.png", RGB(52, 56, 52), RGB(20, 22, 20), 360},
    {"Panel_Glider.png", RGB(200, 200, 196), RGB(60, 60, 60), 300},
    {"Panel_Helo.png", RGB(64, 66, 58), RGB(26, 27, 24), 330},
    {"Panel_Autogyro.png", RGB(80, 74, 66), RGB(30, 28, 26), 300},
    {"Panel_General_IFR.png", RGB(48, 50, 54), RGB(20, 20, 22), 420},
    {"Panel_Autogyro_Twin.png", RGB(76, 72, 68), RGB(30, 28, 26), 330},
};

static void draw_panels(const fs::path& bitmaps)
{
    for (const panel_look& pl : panel_looks) {
        canvas c(1024, 768);
        // the shroud: its top edge bows up in the middle under the glare shield's lip
        contour shroud = {{0, 0}, {1024, 0}};
        for (int i = 0; i <= 32; i++) {
            const double x = 1024.0 * (32 - i) / 32, u = (x - 512) / 512;
            shroud.push_back({x, pl.top - 24 * u * u});
        }
        fill(c, {shroud}, pl.shroud);
        contour shield;
        for (int i = 0; i <= 32; i++) {
            const double x = 1024.0 * i / 32, u = (x - 512) / 512;
            shield.push_back({x, pl.top - 24 * u * u - 2});
        }
        for (int i = 32; i >= 0; i--) {
            const double x = 1024.0 * i / 32, u = (x - 512) / 512;
            shield.push_back({x, pl.top + 22 - 30 * u * u});
        }
        fill(c, {shield}, pl.shield);
        // a faint windshield frame: the posts at the sides and the sill
        box(c, 0, pl.top, 14, 768, pl.shield);
        box(c, 1010, pl.top, 1024, 768, pl.shield);
        const fs::path out = bitmaps / "cockpit" / "-panels-" / pl.file;
        fs::create_directories(out.parent_path());
        if (!write_png(out.string(), c)) fail(out.string(), "cannot be written");
    }
}

static void open_font(font& f, FT_Library lib, const char* path)
{
    if (FT_New_Face(lib, path, 0, &f.f)) fail(path, "no font");
}

int main(int argc, char** argv)
{
    if (argc != 6) fail("usage", "make_instruments <descriptions folder> <bitmaps folder> <sans> <sans bold> <mono>");
    const fs::path src = argv[1], bitmaps = argv[2];
    planet_maps = bitmaps;
    std::map<int, type_desc> descs;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(src))
        if (e.path().extension() == ".txt") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) read_descriptions(f.string(), descs);
    write_spec_files(bitmaps, descs);

    FT_Library lib;
    if (FT_Init_FreeType(&lib)) fail("FreeType", "does not start");
    open_font(F.sans, lib, argv[3]);
    open_font(F.bold, lib, argv[4]);
    open_font(F.mono, lib, argv[5]);
    for (int t = 0; t < INS_TYPES; t++) {
        if (!ins_path[t][0]) fail("type " + std::to_string(t), "has no file name");
        const auto d = descs.find(t);
        if (d == descs.end() || d->second.face.empty()) draw_placeholder(bitmaps, t);   // numbers only, no art yet
        else draw_type(bitmaps, d->second);
    }
    draw_panels(bitmaps);
    return 0;
}
