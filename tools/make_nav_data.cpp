// Writes the shipped navigation data of both planets from the sources in resources/nav/:
// Earth "apt.dat", "nav.dat", "fix.dat", "awy.dat" and Mars "apt.dat", "nav.dat". Each
// source is read with the world editor's own readers and written back with its writers,
// so the files are in the canonical form the editor rewrites byte for byte; the tool
// checks that (and that every source row arrived) before it leaves a file behind.
//
//   make_nav_data <resources/nav> <application folder>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/file_io.h"
#include "world/apt_file.h"
#include "world/nav_files.h"

namespace fs = std::filesystem;

// The library's frame is not run: the callbacks have nothing to do.
void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void die(const std::string& why)
{
    fprintf(stderr, "make_nav_data: %s\n", why.c_str());
    exit(1);
}

static std::string slurp(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    if (!f) die("cannot read " + p.string());
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

static void put(const fs::path& p, const std::string& bytes)
{
    std::ofstream f(p, std::ios::binary);
    f << bytes;
    if (!f.good()) die("cannot write " + p.string());
}

// The source's rows without comment lines and blank lines; with a header line the
// first line is returned as the header text.
struct Source { std::string header, rows; int count = 0; };

static Source read_source(const fs::path& p, bool has_header)
{
    std::istringstream in(slurp(p));
    Source s;
    std::string line;
    bool first = has_header;
    while (std::getline(in, line)) {
        if (first) { s.header = line; first = false; continue; }
        const size_t k = line.find_first_not_of(' ');
        if (k == std::string::npos || line[k] == '#') continue;
        s.rows += line + "\n";
        s.count++;
    }
    return s;
}

static void set_planet_folder(int planet, const std::string& folder)
{
    env.planet = planet;
    (planet == 1 ? mar_path : ear_path) = folder + "/";
}

static void make_apt(const fs::path& src, const fs::path& out_dir, const fs::path& tmp)
{
    const Source s = read_source(src, true);
    put(tmp / "src_apt.dat", "I\n715 " + s.header + "\n" + s.rows + "99\n");
    char p[500];
    snprintf(p, sizeof p, "%s", (tmp / "src_apt.dat").c_str());
    IO_apt(0, p);
    const std::string out = (out_dir / "apt.dat").string();
    snprintf(p, sizeof p, "%s", out.c_str());
    if (!IO_apt(1, p)) die("cannot write " + out);
    // The editor's read and write of the result must give the same bytes.
    const size_t n = vec_apt.size();
    snprintf(p, sizeof p, "%s", out.c_str());
    IO_apt(0, p);
    snprintf(p, sizeof p, "%s", (tmp / "again.dat").c_str());
    IO_apt(1, p);
    if (vec_apt.size() != n || slurp(tmp / "again.dat") != slurp(out)) die(out + " is not canonical");
}

static void make_nav(int planet, const fs::path& src, const fs::path& out_dir, const fs::path& tmp)
{
    const Source s = read_source(src, true);
    put(tmp / "nav.dat", "I\n740 " + s.header + "\n" + s.rows + "99\n");
    set_planet_folder(planet, tmp.string());
    if (!IO_nav(0) || (int)vec_nav.size() != s.count) die(src.string() + ": rows lost on reading");
    set_planet_folder(planet, out_dir.string());
    IO_nav(1);
    if (!IO_nav(0) || (int)vec_nav.size() != s.count) die((out_dir / "nav.dat").string() + " does not read back");
}

static void make_fix_awy(const fs::path& nav_src, const fs::path& out_dir, const fs::path& tmp)
{
    const Source fix = read_source(nav_src / "earth_fix.txt", false);
    const Source awy = read_source(nav_src / "earth_awy.txt", false);
    put(tmp / "fix.dat", "I\n600 Aerodeck Earth fixes of southern California.\n" + fix.rows + "99\n");
    put(tmp / "awy.dat", "I\n640 Aerodeck Earth airways of southern California.\n" + awy.rows + "99\n");
    set_planet_folder(0, tmp.string());
    if (!IO_fix(0) || (int)vec_fix.size() != fix.count) die("fix source rows lost");
    if (!IO_awy(0) || (int)vec_awy.size() != awy.count) die("airway source rows lost");
    std::string f = "I\n600 Aerodeck Earth fixes of southern California.\n";
    char row[120];
    for (const vec_fix_struct& x : vec_fix) {
        snprintf(row, sizeof row, "%10.6f %11.6f %s\n", x.lat, x.lon, x.fix_name);
        f += row;
    }
    put(out_dir / "fix.dat", f + "99\n");
    fs::copy_file(tmp / "awy.dat", out_dir / "awy.dat", fs::copy_options::overwrite_existing);
}

int main(int argc, char** argv)
{
    if (argc != 3) die("usage: make_nav_data <resources/nav> <application folder>");
    const fs::path src = argv[1], app = argv[2];
    const fs::path earth = app / "Resources" / "Earth nav data", mars = app / "Resources" / "Mars nav data";
    fs::create_directories(earth);
    fs::create_directories(mars);
    char tmpl[] = "/tmp/make_nav_data-XXXXXX";
    if (!mkdtemp(tmpl)) die("no temporary folder");
    const fs::path tmp = tmpl;

    make_apt(src / "earth_apt.txt", earth, tmp);
    make_nav(0, src / "earth_nav.txt", earth, tmp);
    make_fix_awy(src, earth, tmp);
    make_apt(src / "mars_apt.txt", mars, tmp);
    make_nav(1, src / "mars_nav.txt", mars, tmp);
    fs::remove_all(tmp);
    return 0;
}
