// Paints an aircraft we ship: runs the editor's paint-outline export on the built
// aircraft file, then paints a livery over the outlined part rectangles from a short
// description, and writes the lit variant (black with lit cabin windows and fin logo).
//
//   make_paint <livery> <application folder> <aircraft path below it, ':' separated> <font>
//
// The livery holds "key = values" lines: base, cheat, surfaces, tips, hinge, letters,
// window, logo (RGB 0-255 each), cheat_band (two around fractions, 0 the bottom of the
// fuselage, 1 its top), tip_frac (span fraction), windows (lengthwise from, to, around
// from, to, count). '#' starts a comment. The tail number comes from the aircraft.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "aircraft/acf.h"
#include "aircraft/acf_parts.h"
#include "scene/plane_geo_private.h"
#include "scene/scene_geo.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/shared_records.h"

// The library's frame is not run: the callbacks have nothing to do.
void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

[[noreturn]] static void fail(const std::string& where, const std::string& what)
{
    fprintf(stderr, "make_paint: %s: %s\n", where.c_str(), what.c_str());
    exit(1);
}

static void tool_alert(int, const char* l1, const char* l2, const char*, const char*, int, const char*, int)
{
    fail("aircraft", std::string(l1 ? l1 : "") + " " + (l2 ? l2 : ""));
}

struct rgb { int r, g, b; };
struct image {
    int w = 1024, h = 0;
    std::vector<unsigned char> px;   // RGB, rows bottom first, as the export writes them
    unsigned char* at(int i, int j) { return &px[((size_t)j * w + i) * 3]; }
    void put(int i, int j, rgb c)
    {
        if (i < 0 || i >= w || j < 0 || j >= h) return;
        unsigned char* p = at(i, j);
        p[0] = (unsigned char)c.r; p[1] = (unsigned char)c.g; p[2] = (unsigned char)c.b;
    }
};

// ---- 24-bit BMP, bottom-up rows: what the export writes and the texture loader reads ----

static image read_bmp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') fail(path, "not a bitmap");
    auto u32 = [&](int o) { return (uint32_t)b[o] | (uint32_t)b[o + 1] << 8 | (uint32_t)b[o + 2] << 16 | (uint32_t)b[o + 3] << 24; };
    image im;
    im.w = (int)u32(18);
    im.h = (int)u32(22);
    const uint32_t off = u32(10);
    if (im.w != 1024 || (im.h != 1024 && im.h != 256) || b[28] != 24) fail(path, "not a 1024-wide 24-bit bitmap");
    if (b.size() < off + (size_t)im.w * im.h * 3) fail(path, "short");
    im.px.resize((size_t)im.w * im.h * 3);
    for (size_t i = 0; i < (size_t)im.w * im.h; i++) {   // stored blue, green, red
        im.px[3 * i] = b[off + 3 * i + 2];
        im.px[3 * i + 1] = b[off + 3 * i + 1];
        im.px[3 * i + 2] = b[off + 3 * i];
    }
    return im;
}

static void write_bmp(const std::string& path, const image& im)
{
    const uint32_t data = (uint32_t)im.w * im.h * 3, size = 54 + data;
    unsigned char h[54] = {'B', 'M'};
    auto put32 = [&](int o, uint32_t v) { for (int k = 0; k < 4; k++) h[o + k] = (unsigned char)(v >> (8 * k)); };
    put32(2, size); put32(10, 54); put32(14, 40); put32(18, (uint32_t)im.w); put32(22, (uint32_t)im.h);
    h[26] = 1; h[28] = 24; put32(34, data); put32(38, 2835); put32(42, 2835);
    std::vector<unsigned char> out(h, h + 54);
    for (size_t i = 0; i < (size_t)im.w * im.h; i++) {
        out.push_back(im.px[3 * i + 2]);
        out.push_back(im.px[3 * i + 1]);
        out.push_back(im.px[3 * i]);
    }
    const std::string tmp = path + ".tmp";
    std::ofstream o(tmp, std::ios::binary);
    o.write((const char*)out.data(), (std::streamsize)out.size());
    if (!o.good()) fail(path, "could not be written");
    o.close();
    std::filesystem::rename(tmp, path);
}

// ---- the livery ----

struct livery {
    rgb base{235, 235, 230}, cheat{30, 60, 140}, surfaces{200, 200, 205}, tips{180, 30, 30}, hinge{60, 60, 60};
    rgb letters{20, 20, 20}, window{255, 225, 150}, logo{255, 200, 60};
    float band0 = 0.5f, band1 = 0.58f, tip_frac = 0.08f;
    float win_g0 = 0.15f, win_g1 = 0.35f, win_a0 = 0.66f, win_a1 = 0.78f;
    int win_count = 4;
};

static livery read_livery(const char* file)
{
    std::ifstream in(file);
    if (!in) fail(file, "cannot be read");
    livery l;
    std::map<std::string, rgb*> colours = {{"base", &l.base}, {"cheat", &l.cheat}, {"surfaces", &l.surfaces},
                                           {"tips", &l.tips}, {"hinge", &l.hinge}, {"letters", &l.letters},
                                           {"window", &l.window}, {"logo", &l.logo}};
    std::string line;
    for (int n = 1; std::getline(in, line); n++) {
        if (line.find('#') != std::string::npos) line.erase(line.find('#'));
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::istringstream k(line.substr(0, eq)), v(line.substr(eq + 1));
        std::string key;
        k >> key;
        const std::string where = std::string(file) + ":" + std::to_string(n);
        if (colours.count(key)) {
            rgb& c = *colours[key];
            if (!(v >> c.r >> c.g >> c.b)) fail(where, "a colour needs three values");
        } else if (key == "cheat_band") {
            if (!(v >> l.band0 >> l.band1)) fail(where, "cheat_band needs two fractions");
        } else if (key == "tip_frac") {
            if (!(v >> l.tip_frac)) fail(where, "tip_frac needs a fraction");
        } else if (key == "windows") {
            if (!(v >> l.win_g0 >> l.win_g1 >> l.win_a0 >> l.win_a1 >> l.win_count)) fail(where, "windows needs five values");
        } else {
            fail(where, "unknown key " + key);
        }
    }
    return l;
}

// the outline's levels become the livery's colours: surfaces, control surfaces, hinges
static void colour_levels(image& im, const livery& l)
{
    for (int j = 0; j < im.h; j++)
        for (int i = 0; i < im.w; i++) {
            const int g = im.at(i, j)[0];
            im.put(i, j, g == 200 ? l.surfaces : g == 0 ? l.hinge : l.base);
        }
}

static void fill(image& im, float i0, float i1, float j0, float j1, rgb c)
{
    if (i0 > i1) std::swap(i0, i1);
    if (j0 > j1) std::swap(j0, j1);
    for (int j = (int)j0; j <= (int)j1; j++)
        for (int i = (int)i0; i <= (int)i1; i++) im.put(i, j, c);
}

// the outer tip rows of a wing-like part's rectangle
static void tip(image& im, int part, float frac, rgb c)
{
    const geo_rect q = GEO_paint_rect(part);
    fill(im, q.s1, q.s2, q.t2 - frac * (q.t2 - q.t1), q.t2, c);
    if (part == 18 || part == 19) fill(im, q.s1 + 252, q.s2 + 252, q.t2 - frac * (q.t2 - q.t1), q.t2, c);
}

// a band of around values along a body's whole length, on both halves of the section
static void band(image& im, int part, float a0, float a1, int half_rows, rgb c)
{
    const geo_rect q = GEO_paint_rect(part);
    const float r0 = q.t1 + (q.t2 - q.t1) * a0, r1 = q.t1 + (q.t2 - q.t1) * a1;
    fill(im, q.s1, q.s2, r0, r1, c);
    if (half_rows) fill(im, q.s1, q.s2, r0 - half_rows, r1 - half_rows, c);
}

// The ink of a text at a pixel height: points (x along the columns, y up from the
// baseline) and the pen's advance.
struct ink_struct {
    std::vector<std::pair<int, int>> pts;
    int pen = 0, x0 = 0, x1 = -1, y0 = 0, y1 = -1;   // the ink's box, inclusive
};

static ink_struct ink_of(FT_Face face, const char* s, int height)
{
    FT_Set_Pixel_Sizes(face, 0, (FT_UInt)height);
    ink_struct k;
    float pen = 0.0f;
    for (const char* p = s; *p; p++) {
        if (FT_Load_Char(face, (FT_ULong)(unsigned char)*p, FT_LOAD_RENDER)) continue;
        const FT_GlyphSlot g = face->glyph;
        for (unsigned y = 0; y < g->bitmap.rows; y++)
            for (unsigned x = 0; x < g->bitmap.width; x++)
                if (g->bitmap.buffer[y * g->bitmap.pitch + x] > 110)
                    k.pts.push_back({(int)pen + g->bitmap_left + (int)x, g->bitmap_top - (int)y});
        pen += (float)(g->advance.x >> 6);
    }
    k.pen = (int)pen;
    for (size_t n = 0; n < k.pts.size(); n++) {
        const auto [x, y] = k.pts[n];
        if (n == 0) k.x0 = k.x1 = x, k.y0 = k.y1 = y;
        k.x0 = std::min(k.x0, x), k.x1 = std::max(k.x1, x), k.y0 = std::min(k.y0, y), k.y1 = std::max(k.y1, y);
    }
    return k;
}

// ink at column i0 and baseline j0; mirrored for the far side, read from there
static void put_ink(image& im, const ink_struct& k, int i0, int j0, bool mirror, rgb c)
{
    for (auto [x, y] : k.pts) im.put(i0 + (mirror ? k.pen - x : x), j0 + y, c);
}

// The far side of a fin is painted this many columns on from the near side, its chord
// running the same way (the export outlines the near side only).
static const int FAR = 252;

// The fixed part of a fin in one row of the outline export: the first run of the part's
// own level (255) in columns s1..s2, which ends at the hinge line or the trailing edge.
static bool fin_run(const image& outline, int j, int s1, int s2, int* lo, int* hi)
{
    if (j < 0 || j >= outline.h) return false;
    int i = std::max(s1, 0);
    const int end = std::min(s2, outline.w - 1);
    while (i <= end && outline.px[((size_t)j * outline.w + i) * 3] != 255) i++;
    if (i > end) return false;
    *lo = i;
    while (i + 1 <= end && outline.px[((size_t)j * outline.w + i + 1) * 3] == 255) i++;
    *hi = i;
    return true;
}

// The columns rows j0..j1 leave free on a fin, narrowed by the margin; false when a
// row has no fixed part.
static bool fin_span(const image& outline, int s1, int s2, int j0, int j1, int margin, int* lo, int* hi)
{
    *lo = -1000000, *hi = 1000000;
    for (int j = j0; j <= j1; j++) {
        int a, b;
        if (!fin_run(outline, j, s1, s2, &a, &b)) return false;
        *lo = std::max(*lo, a + margin), *hi = std::min(*hi, b - margin);
    }
    return true;
}

// The tail number on both sides of a fin, as large as the fin's fixed part takes it
// between a tenth of the span and the tip band, as near 30 % of the span as it fits:
// centred between the leading edge and the hinge line, mirrored on the far side so it
// reads from there.
static void letter_fin(image& im, const image& outline, FT_Face face, const char* tail, int part, float tip_frac, rgb c)
{
    if (!tail[0]) return;
    const geo_rect q = GEO_paint_rect(part);
    const int s1 = (int)q.s1, s2 = (int)q.s2, t1 = (int)q.t1, t2 = (int)q.t2, span = t2 - t1;
    const int top = t2 - (int)std::ceil(tip_frac * (float)span) - 3, want = t1 + (int)(0.3f * (float)span);
    const int margin = 3, bottom = t1 + (int)(0.1f * (float)span);   // clear of the root's fillet
    for (int h = (int)(0.22f * (float)span); h >= 6; h--) {
        const ink_struct k = ink_of(face, tail, h);
        if (k.pts.empty()) return;
        const int w = k.x1 - k.x0;
        for (int d = 0; d <= span; d++)
            for (int sign : {-1, 1}) {
                const int j0 = want + sign * d;
                if (j0 + k.y0 < bottom || j0 + k.y1 > top) continue;
                int lo, hi;
                if (!fin_span(outline, s1, s2, j0 + k.y0, j0 + k.y1, margin, &lo, &hi) || hi - lo < w) continue;
                const int near0 = lo + (hi - lo - w) / 2 - k.x0;
                // mirrored, the ink runs from pen - x1 to pen - x0
                const int far0 = FAR + lo + (hi - lo - w) / 2 - (k.pen - k.x1);
                put_ink(im, k, near0, j0, false, c);
                put_ink(im, k, far0, j0, true, c);
                return;
            }
    }
    fail(tail, "the tail number does not fit on fin " + std::to_string(part));
}

int main(int argc, char** argv)
{
    if (argc != 5) fail("make_paint", "usage: make_paint <livery> <application folder> <aircraft path> <font>");
    CON_set_defaults();   // the angles below turn degrees through it, as the simulator does
    const livery l = read_livery(argv[1]);
    const std::string below = argv[3];
    if (chdir(argv[2]) != 0) fail(argv[2], "no such folder");
    snprintf(app_path, sizeof app_path, "./");
    snprintf(afl_path, sizeof afl_path, "./Airfoils:");
    snprintf(bmp_path, sizeof bmp_path, "./Resources:bitmaps:");
    ACF_alert_sink = tool_alert;

    veh_struct& v = veh[0];
    memset(&v, 0, sizeof v);
    snprintf(v.path, sizeof v.path, "./%s", below.c_str());
    snprintf(v.name, sizeof v.name, "%s", below.substr(below.rfind(':') + 1).c_str());
    if (!IO_acf(0, 0, 0)) fail(v.path, "does not read");
    for (int k = 0; k < VEH_PARTS; k++) {   // the editor draws the design as it stands: no vectoring
        flt[0].sin_act_dihed[k] = sinf(v.dihed1[k] * con.degtorad);
        flt[0].cos_act_dihed[k] = cosf(v.dihed1[k] * con.degtorad);
        flt[0].sin_act_sweep[k] = sinf(v.sweep1[k] * con.degtorad);
        flt[0].cos_act_sweep[k] = cosf(v.sweep1[k] * con.degtorad);
    }

    std::string stem = v.path;
    stem = stem.substr(0, stem.size() - 4);
    for (char& c : stem) if (c == ':') c = '/';
    const std::string paint1 = stem + "_paint.bmp", paint2 = stem + "_paint2.bmp", lit1 = stem + "_paint_LIT.bmp";
    std::error_code ec;
    for (const std::string& f : {paint1, paint2, paint1 + "new", paint2 + "new"}) std::filesystem::remove(f, ec);
    load_plane_geo(0, 1, 0, 0);   // the outline export: fresh files, since the old ones are gone

    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, argv[4], 0, &face)) fail(argv[4], "no font");

    image im = read_bmp(paint1);
    const image outline = im;
    colour_levels(im, l);
    for (int part : {9, 11, 13, 15, 17, 18, 19})
        if (have_this_part(0, part, 6)) tip(im, part, l.tip_frac, l.tips);
    if (have_this_part(0, 44, 6)) band(im, 44, l.band0, l.band1, 252, l.cheat);
    for (int part = 53; part <= 60; part++)
        if (have_this_part(0, part, 6)) band(im, part, l.band0, l.band1, 126, l.cheat);
    const char* tail = v.tailnum[0] ? v.tailnum : "";
    for (int part : {18, 19})
        if (have_this_part(0, part, 6)) letter_fin(im, outline, face, tail, part, l.tip_frac, l.letters);
    write_bmp(paint1, im);

    image im2 = read_bmp(paint2);
    colour_levels(im2, l);
    write_bmp(paint2, im2);

    // the lit variant: black, the cabin windows and the fin logo lit
    image lit = im;
    std::fill(lit.px.begin(), lit.px.end(), 0);
    if (have_this_part(0, 44, 6)) {
        const geo_rect q = GEO_paint_rect(44);
        for (int w = 0; w < l.win_count; w++) {
            const float g0 = l.win_g0 + (l.win_g1 - l.win_g0) * (float)w / (float)l.win_count;
            const float g1 = g0 + 0.7f * (l.win_g1 - l.win_g0) / (float)l.win_count;
            const float i0 = q.s1 + (q.s2 - q.s1) * g0, i1 = q.s1 + (q.s2 - q.s1) * g1;
            const float j0 = q.t1 + (q.t2 - q.t1) * l.win_a0, j1 = q.t1 + (q.t2 - q.t1) * l.win_a1;
            fill(lit, i0, i1, j0, j1, l.window);
            fill(lit, i0, i1, j0 - 252, j1 - 252, l.window);
        }
    }
    for (int part : {18, 19}) {
        if (!have_this_part(0, part, 6)) continue;
        const geo_rect q = GEO_paint_rect(part);
        const float ci = q.s1 + 0.55f * (q.s2 - q.s1), cj = q.t1 + 0.7f * (q.t2 - q.t1), rad = 0.12f * (q.t2 - q.t1);
        for (int side = 0; side < 2; side++)
            for (int j = (int)(cj - rad); j <= (int)(cj + rad); j++)
                for (int i = (int)(ci - rad); i <= (int)(ci + rad); i++)
                    if ((i - ci) * (i - ci) + (j - cj) * (j - cj) <= rad * rad) lit.put(i + 252 * side, j, l.logo);
    }
    write_bmp(lit1, lit);
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    printf("painted %s\n", v.path);
    return 0;
}
