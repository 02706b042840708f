// Writes our default aircraft from its readable description, through the aircraft
// writer of the programs, and checks that it passes every design rule and reads back
// to the same image.
//
//   make_default_aircraft [--as-described] <description> <application folder> [<path below it> [<overlay>...]]
//
// The path, ':' separated, defaults to the default aircraft's. Overlays are read after
// the description, in order, in the same form: a variant of an aircraft.
//
// The values the editor derives from the others (the parts there, the gear springs, the
// resting attitude, the blades, ...) are written as the editor's own recompute settles
// them, so a shipped aircraft opened and saved unedited keeps every byte. --as-described
// writes the description's values as they stand (a frozen copy kept for a recorded flight).
//
// The description holds "field = values" lines, "field[i][j] = values" to start at an
// element, quoted texts, and "body part station z half-width top bottom" lines that
// lay an elliptic body section. '#' starts a comment.
#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "aircraft/acf.h"
#include "apps/hullwright/plane_specs.h"
#include "flightmodel/def_angles.h"
#include "scene/scene_geo.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/shared_records.h"

// The library's frame is not run: the callbacks have nothing to do.
void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static int alerts_seen;

static void tool_alert(int, const char* l1, const char* l2, const char* l3, const char* l4, int, const char*, int)
{
    fprintf(stderr, "design rule broken:\n  %s\n  %s\n  %s\n  %s\n", l1, l2, l3, l4);
    alerts_seen++;
}

[[noreturn]] static void fail(const std::string& where, const std::string& what)
{
    fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
    exit(1);
}

static std::vector<uint32_t> dims_of(const char* dims)
{
    std::vector<uint32_t> d;
    for (const char* c = dims; *c; c++)
        if (*c == '[') d.push_back((uint32_t)strtoul(c + 1, nullptr, 10));
    return d;
}

// "name[i][j]" into the field and the first element it names
static const veh_field_info* field_at(const std::string& lhs, uint32_t& start, const std::string& where)
{
    const size_t br = lhs.find('[');
    const std::string name = lhs.substr(0, br);
    const veh_field_info* f = VEH_find_field(name.c_str());
    if (!f) fail(where, "no field called " + name);
    const std::vector<uint32_t> d = dims_of(f->dims);
    std::vector<uint32_t> idx;
    for (size_t p = br; p != std::string::npos && p < lhs.size(); p = lhs.find('[', p + 1))
        idx.push_back((uint32_t)strtoul(lhs.c_str() + p + 1, nullptr, 10));
    const size_t text_dims = f->kind == 'c' ? 1 : 0;   // the last dimension of a text is its characters
    if (idx.size() + text_dims > d.size()) fail(where, "too many indexes for " + name);
    start = 0;
    for (size_t k = 0; k < d.size(); k++) {
        const uint32_t i = k < idx.size() ? idx[k] : 0;
        if (i >= d[k]) fail(where, "index out of range for " + name);
        start = start * d[k] + i;
    }
    return f;
}

static void assign(veh_struct& v, const std::string& lhs, const std::string& rhs, const std::string& where)
{
    uint32_t start = 0;
    const veh_field_info* f = field_at(lhs, start, where);
    unsigned char* at = reinterpret_cast<unsigned char*>(&v) + f->offset;
    if (f->kind == 'c') {
        const std::vector<uint32_t> d = dims_of(f->dims);
        const uint32_t row = d.back();
        const size_t q1 = rhs.find('"'), q2 = rhs.rfind('"');
        if (q1 == std::string::npos || q2 == q1) fail(where, "a text needs quotes");
        const std::string text = rhs.substr(q1 + 1, q2 - q1 - 1);
        if (text.size() >= row) fail(where, "text too long for " + lhs);
        // an overlay's text replaces the whole field: no tail of a longer one stays behind it
        memset(at + start, 0, row);
        memcpy(at + start, text.c_str(), text.size() + 1);
        return;
    }
    std::istringstream in(rhs);
    std::string tok;
    uint32_t n = start;
    while (in >> tok) {
        if (n >= f->count) fail(where, "too many values for " + lhs);
        char* end = nullptr;
        if (f->kind == 'f') {
            const float x = strtof(tok.c_str(), &end);
            memcpy(at + 4 * n, &x, 4);
        } else {
            const long x = strtol(tok.c_str(), &end, 10);
            if (f->kind == 'b') at[n] = (unsigned char)(int8_t)x;
            else {
                const int32_t i = (int32_t)x;
                memcpy(at + 4 * n, &i, 4);
            }
        }
        if (!end || *end) fail(where, "not a number: " + tok);
        n++;
    }
    if (n == start) fail(where, "no value for " + lhs);
}

// One elliptic section: points 0-8 down the right side from the top, 9-17 up the left.
static void body_section(veh_struct& v, std::istringstream& in, const std::string& where)
{
    int part = -1, station = -1;
    float z = 0, hw = 0, top = 0, bottom = 0;
    if (!(in >> part >> station >> z >> hw >> top >> bottom) || part < 0 || part >= VEH_PARTS || station < 0 ||
        station >= 20)
        fail(where, "body needs: part station z half-width top bottom");
    const float yc = 0.5f * (top + bottom), hh = 0.5f * (top - bottom);
    for (int j = 0; j < 18; j++) {
        const double th = j < 9 ? j * M_PI / 8.0 : M_PI + (j - 9) * M_PI / 8.0;   // 0 top, pi bottom, 2 pi top
        v.body_X[part][station][j] = (float)(hw * sin(th));
        v.body_Y[part][station][j] = (float)(yc + hh * cos(th));
        v.body_Z[part][station][j] = z;
    }
}

static void read_description(veh_struct& v, const char* file)
{
    std::ifstream in(file);
    if (!in) fail(file, "cannot be read");
    std::string line;
    for (int n = 1; std::getline(in, line); n++) {
        const std::string where = std::string(file) + ":" + std::to_string(n);
        bool quoted = false;
        for (size_t i = 0; i < line.size(); i++) {
            if (line[i] == '"') quoted = !quoted;
            if (line[i] == '#' && !quoted) { line.resize(i); break; }
        }
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) continue;
        if (first == "body") {
            body_section(v, words, where);
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) fail(where, "expected field = values");
        std::string lhs = line.substr(0, eq);
        lhs.erase(0, lhs.find_first_not_of(" \t"));
        lhs.erase(lhs.find_last_not_of(" \t") + 1);
        assign(v, lhs, line.substr(eq + 1), where);
    }
}

// The names of the fields in which two images differ.
static std::string moved_fields(const veh_struct& a, const veh_struct& b)
{
    const unsigned char* pa = reinterpret_cast<const unsigned char*>(&a);
    const unsigned char* pb = reinterpret_cast<const unsigned char*>(&b);
    std::string out;
    for (int i = 0; i < veh_field_count; i++) {
        const size_t at = veh_fields[i].offset;
        const size_t end = i + 1 < veh_field_count ? (size_t)veh_fields[i + 1].offset : (size_t)VEH_IMAGE_BYTES;
        if (memcmp(pa + at, pb + at, end - at) != 0) out += std::string(" ") + veh_fields[i].name;
    }
    return out;
}

// The editor's recompute, run as its frames and commands run it, until a run moves
// nothing. The frame period is the editor's: at a period of 0 the blades would never move.
static void settle(veh_struct& v, const std::string& desc)
{
    static veh_struct was;
    CON_set_defaults();
    mnw.prd_FM = 1.0f / 30.0f;
    auto frame = [] {
        flt[0].swdi_rat = 0;
        update_def_angles(0);
        load_plane_geo(0, 0, 0, 0);
        update_plane_specs();
    };
    auto command = [] {
        update_plane_specs();
        load_plane_geo(0, 0, 0, 0);
    };
    for (int run = 0; run < 5000; run++) {
        was = v;
        frame();
        if (memcmp(&was, &v, VEH_IMAGE_BYTES) != 0) continue;
        command();
        if (memcmp(&was, &v, VEH_IMAGE_BYTES) != 0) fail(desc, "a command's recompute moves" + moved_fields(was, v));
        return;
    }
    fail(desc, "does not settle under the editor's recompute; still moving:" + moved_fields(was, v));
}

int main(int argc, char** argv)
{
    const bool as_described = argc > 1 && !strcmp(argv[1], "--as-described");
    if (as_described) argc--, argv++;
    if (argc < 3)
        fail("make_default_aircraft", "usage: make_default_aircraft [--as-described] <description> <application folder> "
                                      "[<path below it> [<overlay>...]]");
    const std::string below = argc >= 4 ? argv[3] : ACF_DEF_PLN_PATH;
    const std::string desc = std::filesystem::absolute(argv[1]).string();
    std::vector<std::string> overlays;
    for (int k = 4; k < argc; k++) overlays.push_back(std::filesystem::absolute(argv[k]).string());

    veh_struct& v = veh[0];
    memset(&v, 0, sizeof v);
    for (int& t : v.ins_type) t = -1;
    v.cockpit_M = -1;
    read_description(v, desc.c_str());
    for (const std::string& o : overlays) read_description(v, o.c_str());

    // The file stores the path it was written under: keep it free of the build folder.
    std::error_code ec;
    std::filesystem::create_directories(argv[2], ec);
    if (chdir(argv[2]) != 0) fail(argv[2], "no such folder");
    snprintf(app_path, sizeof app_path, "./");
    snprintf(afl_path, sizeof afl_path, "./Airfoils:");   // the read-back loads the airfoils it names
    snprintf(v.path, sizeof v.path, "./%s", below.c_str());
    snprintf(v.name, sizeof v.name, "%s", below.substr(below.rfind(':') + 1).c_str());
    std::string folder = below;
    folder = folder.substr(0, folder.rfind(':'));
    for (char& c : folder) if (c == ':') c = '/';
    std::filesystem::create_directories(folder, ec);

    ACF_alert_sink = tool_alert;
    ACF_autoset(0);   // as the editor does after every edit
    if (!as_described) settle(v, desc);
    if (!ACF_check(0, 0) || alerts_seen) fail(desc, "the aircraft breaks a design rule");
    static veh_struct wrote;
    wrote = v;
    if (!IO_acf(1, 0, 0)) fail(v.path, "could not be written");
    if (!IO_acf(0, 0, 0) || alerts_seen) fail(v.path, "does not read back");
    if (memcmp(&wrote, &v, VEH_IMAGE_BYTES) != 0) fail(v.path, "reads back to a different image");
    printf("wrote %s\n", v.path);
    return 0;
}
