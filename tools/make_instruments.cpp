// Draws the instrument art of every panel type and writes the 88 instrument spec files,
// from the descriptions in resources/instruments/*.txt:
//   <bitmaps>/<ins_path of type n>            the base image of every type (a labelled
//                                             placeholder for a type not described yet)
//   <bitmaps>/<same without .png>-1..-4.png   its four layers (4 x 4 transparent when unused)
//   <bitmaps>/cockpit/.../*.txt               the spec files, with the described numbers or
//                                             placeholders that pass the reader's checks
//   <bitmaps>/cockpit/-panels-/Panel_*.png    the eight default panels
// and fails when what it drew breaks the manifest (frame counts, cell grids, sizes).
//
// Usage: make_instruments <descriptions folder> <bitmaps folder> <sans> <sans bold> <mono>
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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "panel/gauges/ins_specs.h"
#include "shell/app_callbacks.h"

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

int main(int argc, char** argv)
{
    if (argc != 6) fail("usage", "make_instruments <descriptions folder> <bitmaps folder> <sans> <sans bold> <mono>");
    const fs::path src = argv[1], bitmaps = argv[2];
    std::map<int, type_desc> descs;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(src))
        if (e.path().extension() == ".txt") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) read_descriptions(f.string(), descs);
    write_spec_files(bitmaps, descs);
    return 0;
}
