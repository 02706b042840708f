// Writes our weapon files from their readable descriptions, through the weapon writer of
// the programs, and checks that each reads back to the same record.
//
//   make_weapons <application folder> <description>...
//
// Each description holds "field = values" lines of the weapon record ("field[i] =" to
// start at an element), "name = <file name>" for the file written into "Weapons:", and
// "body station z radius" lines that lay a round section of the store's body (12
// stations). Units are the file's: feet, pounds, square feet, pounds of thrust, feet per
// second. '#' starts a comment.
#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>
#include "aircraft/weapon_file.h"
#include "shell/app_callbacks.h"
#include "shell/shared_records.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

enum { EDIT_SLOT = 24 };   // the editor's weapon slot: its body lives in part 24's arrays

struct wpn_field { const char* name; size_t offset, size, count; char kind; };
template <class T> static constexpr char kind_of() { return std::is_same_v<T, float> ? 'f' : (std::is_same_v<T, char> ? 'c' : 'i'); }
static const wpn_field fields[] = {
#define WPN_FIELD(off, type, name, dims) \
    {#name, off, sizeof(type), sizeof(wpn_struct::name) / sizeof(type), kind_of<type>()},
#include "aircraft/wpn_fields.def"
#undef WPN_FIELD
};

[[noreturn]] static void fail(const std::string& where, const std::string& what)
{
    fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
    exit(1);
}

static void assign(wpn_struct& w, const std::string& lhs, const std::string& rhs, const std::string& where)
{
    const size_t br = lhs.find('[');
    const std::string name = lhs.substr(0, br);
    size_t start = br == std::string::npos ? 0 : strtoul(lhs.c_str() + br + 1, nullptr, 10);
    for (size_t p = lhs.find('[', br == std::string::npos ? lhs.size() : br + 1); p != std::string::npos;
         p = lhs.find('[', p + 1))
        start = start * 2 + strtoul(lhs.c_str() + p + 1, nullptr, 10);   // only mis_fin_dihed has two
    const wpn_field* f = nullptr;
    for (const wpn_field& c : fields)
        if (name == c.name) f = &c;
    if (!f || f->kind == 'c') fail(where, "no number field called " + name);
    unsigned char* at = reinterpret_cast<unsigned char*>(&w) + f->offset;
    std::istringstream in(rhs);
    std::string tok;
    size_t n = start;
    while (in >> tok) {
        if (n >= f->count) fail(where, "too many values for " + lhs);
        char* end = nullptr;
        if (f->kind == 'f') {
            const float x = strtof(tok.c_str(), &end);
            memcpy(at + 4 * n, &x, 4);
        } else {
            const int32_t x = (int32_t)strtol(tok.c_str(), &end, 10);
            memcpy(at + 4 * n, &x, 4);
        }
        if (!end || *end) fail(where, "not a number: " + tok);
        n++;
    }
    if (n == start) fail(where, "no value for " + lhs);
}

// One round section: points 0-8 down the right side from the top, 9-17 up the left.
static void body_section(std::istringstream& in, float* radius, const std::string& where)
{
    int station = -1;
    float z = 0, r = 0;
    if (!(in >> station >> z >> r) || station < 0 || station >= 12 || r < 0) fail(where, "body needs: station z radius");
    veh_struct& v = veh[0];
    for (int j = 0; j < 18; j++) {
        const double th = j < 9 ? j * M_PI / 8.0 : M_PI + (j - 9) * M_PI / 8.0;
        v.body_X[EDIT_SLOT][station][j] = (float)(r * sin(th));
        v.body_Y[EDIT_SLOT][station][j] = (float)(r * cos(th));
        v.body_Z[EDIT_SLOT][station][j] = z;
    }
    if (r > *radius) *radius = r;
}

static std::string read_description(const char* file)
{
    veh_struct& v = veh[0];
    wpn_struct& w = v.wpn[EDIT_SLOT];
    memset(&w, 0, sizeof w);
    memset(v.body_X[EDIT_SLOT], 0, sizeof v.body_X[EDIT_SLOT]);
    memset(v.body_Y[EDIT_SLOT], 0, sizeof v.body_Y[EDIT_SLOT]);
    memset(v.body_Z[EDIT_SLOT], 0, sizeof v.body_Z[EDIT_SLOT]);
    float radius = 0;
    std::string out;
    std::ifstream in(file);
    if (!in) fail(file, "cannot be read");
    std::string line;
    for (int n = 1; std::getline(in, line); n++) {
        const std::string where = std::string(file) + ":" + std::to_string(n);
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) continue;
        if (first == "body") {
            body_section(words, &radius, where);
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) fail(where, "expected field = values");
        std::string lhs = line.substr(0, eq), rhs = line.substr(eq + 1);
        lhs.erase(0, lhs.find_first_not_of(" \t"));
        lhs.erase(lhs.find_last_not_of(" \t") + 1);
        if (lhs == "name") {
            std::istringstream r(rhs);
            r >> out;
            if (out.empty() || out.find_first_of("/:\\") != std::string::npos) fail(where, "a plain file name");
            continue;
        }
        assign(w, lhs, rhs, where);
    }
    if (out.empty()) fail(file, "no name");
    v.body_r[EDIT_SLOT] = radius;
    return out;
}

int main(int argc, char** argv)
{
    if (argc < 3) fail("make_weapons", "usage: make_weapons <application folder> <description>...");
    std::vector<std::string> descs;
    for (int k = 2; k < argc; k++) descs.push_back(std::filesystem::absolute(argv[k]).string());
    std::error_code ec;
    std::filesystem::create_directories(std::string(argv[1]) + "/Weapons", ec);
    if (chdir(argv[1]) != 0) fail(argv[1], "no such folder");
    snprintf(app_path, sizeof app_path, "./");
    for (const std::string& d : descs) {
        const std::string name = read_description(d.c_str());
        char path[500];
        snprintf(path, sizeof path, "./Weapons:%s", name.c_str());
        static wpn_struct wrote;
        wrote = veh[0].wpn[EDIT_SLOT];
        IO_wpn(1, 0, EDIT_SLOT, nullptr, path, 1);
        IO_wpn(0, 0, EDIT_SLOT, nullptr, path, 1);
        const wpn_struct& back = veh[0].wpn[EDIT_SLOT];
        // The read sets the carried state and the free flyer from the kind: compare the rest.
        if (back.type != wrote.type || memcmp(&back.x_wpn_att, &wrote.x_wpn_att, sizeof wrote - 12) != 0)
            fail(path, "does not read back");
        printf("wrote %s\n", path);
    }
    return 0;
}
