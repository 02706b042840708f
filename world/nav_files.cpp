// Navaid, fix and airway files. Compiled per program: the simulator converts what it
// reads into its working units, the world editor keeps the values it writes back.
#include "world/nav_files.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>
#include "shell/HL_TYPES.h"
#include "shell/file_io.h"
#include "shell/in_line.h"
#include "shell/mapped_file.h"
#include "shell/program_kind.h"
#include "world/apt_file.h"
#include "world/db_scan.h"

// Reads the navigation files of the current planet into global lists and, outside the simulator,
// writes the navaids back. Each reader maps its file, has the header checked, then appends one
// zeroed record per row and fills it through a DB_scan cursor, so fields must be taken in file
// order. The navaid code also keeps nav_hash in step with the indices of vec_nav: reading adds
// entries as records arrive, writing sorts the list and rebuilds the table. The airport finishing
// step stands apart and works on the end of vec_apt.
static std::string planet_file(const char* name)
{
    std::string p = (env.planet == 1 ? mar_path : ear_path) + name;
    set_dir_chars(p);
    return p;
}

// Maps the file and checks its header for one of the versions (in order); the index of
// the version that checked, -1 when none did.
static int open_db(XMappedFile* f, const std::string& path, int ftype, const char* const* versions, int n,
                   DB_scan* s)
{
    // A null mapping skips the checks and ends at -1, so callers see a missing file and an unknown
    // version alike.
    unsigned char* b = f->retry(path.c_str());
    for (int v = 0; v < n; v++) {
        int c = 0, end = 0;
        if (b && MAP_check_file(ftype, f, b, &c, &end, versions[v])) {
            // The cursor points into the mapping, so f must outlive s; the readers keep both as
            // locals of one function.
            s->b = b;
            s->c = c;
            s->n = end;
            return v;
        }
    }
    return -1;
}

static void copy_id(char (&dst)[6], const std::string& src)
{
    // Cut to five bytes so that the cleared sixth ends the string: "ABCDEFG" is kept as "ABCDE".
    const size_t n = std::min<size_t>(src.size(), 5);
    memset(dst, 0, sizeof dst);
    memcpy(dst, src.data(), n);
}

int IO_fix(int mode)
{
    if (mode != 0) return 1;
    const std::string path = planet_file("fix.dat");
    vec_fix.clear();
    XMappedFile f(nullptr, nullptr);
    DB_scan s;
    static const char* const v600[] = {"600"};
    if (open_db(&f, path, 0, v600, 1, &s) < 0) return 0;
    std::string name;
    while (s.more()) {
        vec_fix.push_back(zero_fix);
        vec_fix_struct& x = vec_fix.back();
        x.lat = DB_flt(&s);
        x.lon = DB_flt(&s);
        DB_rest(&s, &name);
        // the name runs to the line end: trailing blanks are no part of it
        while (!name.empty() && (name.back() == ' ' || name.back() == '\r')) name.pop_back();
        copy_id(x.fix_name, name);
        s.end_row();
    }
    DB_warn_bad_rows(s, path.c_str());
    return 1;
}

int IO_awy(int mode)
{
    if (mode != 0) return 1;
    const std::string path = planet_file("awy.dat");
    vec_awy.clear();
    XMappedFile f(nullptr, nullptr);
    DB_scan s;
    static const char* const v640[] = {"640"};
    if (open_db(&f, path, 0, v640, 1, &s) < 0) return 0;
    while (s.more()) {
        vec_awy.push_back(zero_awy);
        vec_awy_struct& a = vec_awy.back();
        DB_word(&s, nullptr);
        a.lat[0] = DB_flt(&s);
        a.lon[0] = DB_flt(&s);
        DB_word(&s, nullptr);
        a.lat[1] = DB_flt(&s);
        a.lon[1] = DB_flt(&s);
        // Only the low byte is kept: 258 would be stored as 2. The two integers after it are
        // dropped, but must be read for the name to start at the right field.
        a.lohi = (int8_t)(DB_int(&s) & 0xFF);
        DB_int(&s);
        DB_int(&s);
        DB_rest(&s, &a.awy_name);
        s.end_row();
    }
    DB_warn_bad_rows(s, path.c_str());
    return 1;
}

// The carriers' localizer, glide slope and DME: the ship mover keeps them on the decks.
static void add_carrier_navaids()
{
    static const struct { int type, frq; const char* name; } ship[6] = {
        {4, 10800, "USS Enterprise"}, {6, 10800, "USS Enterprise"}, {12, 10800, "USS Enterprise"},
        {4, 10810, "USS Quellmont"},  {6, 10810, "USS Quellmont"},  {12, 10810, "USS Quellmont"},
    };
    for (const auto& c : ship) {
        vec_nav_struct n = zero_nav;
        n.type = c.type;
        n.frq = c.frq;
        // Already in the simulator's converted form: the value a file range of 40 gives, (40 /
        // 40)^2.
        n.sqr_range_deg = 1.0f;
        memcpy(n.nav_id, "----", 5);
        n.nav_name = c.name;
        nav_hash.emplace(n.frq, (int32_t)vec_nav.size());
        vec_nav.push_back(n);
    }
}

static int read_nav(const std::string& path)
{
    XMappedFile f(nullptr, nullptr);
    DB_scan s;
    static const char* const versions[] = {"740", "600"};
    const int v = open_db(&f, path, 23, versions, 2, &s);
    if (v < 0) return 0;
    const bool has_range = v == 0;
    std::string id;
    while (s.more()) {
        nav_wrl = (int)vec_nav.size();
        vec_nav.push_back(zero_nav);
        vec_nav_struct& n = vec_nav.back();
        n.type = DB_int(&s);
        n.lat = DB_flt(&s);
        n.lon = DB_flt(&s);
        n.h = DB_flt(&s);
        n.frq = DB_int(&s);
        // Version 600 rows have no such field; reading one anyway would shift the fields after it.
        if (has_range) n.sqr_range_deg = DB_flt(&s);
        n.psi_true = DB_flt(&s);
        DB_word(&s, &id);
        DB_rest(&s, &n.nav_name);
        copy_id(n.nav_id, id);
        if (n.type != 6) n.psi_true = fltwrap(n.psi_true, 0.0f, 360.0f);   // a glide slope's field packs its angle
        if constexpr (APP_IS_SIM) {
            const float r = n.sqr_range_deg / 40.0f;
            n.sqr_range_deg = r * r;
            if (n.type >= 7 && n.type <= 9) n.frq = 0;   // the marker search looks under 0
            n.h *= con.fttomtrs;
        }
        // Entered after the conversion, so that the key equals the frequency finally stored in the
        // record.
        nav_hash.emplace(n.frq, (int32_t)nav_wrl);
        s.end_row();
    }
    DB_warn_bad_rows(s, path.c_str());
    return 1;
}

static int write_nav(const std::string& path)
{
    // Records move, so indices into vec_nav taken before this call go stale; that is why nav_hash
    // is rebuilt next. The stable sort keeps the order of navaids equal in type and name.
    std::stable_sort(vec_nav.begin(), vec_nav.end(), sort_nav_aids());
    nav_hash.clear();
    for (size_t i = 0; i < vec_nav.size(); i++) nav_hash.emplace(vec_nav[i].frq, (int32_t)i);
    char p[500];
    snprintf(p, sizeof p, "%s", path.c_str());
    if (!ouf_open(p, 23, 740)) return 0;
    char row[1024];                     // room for any float the fields can hold
    for (const vec_nav_struct& n : vec_nav) {
        if (!((n.type >= 2 && n.type <= 9) || n.type == 12)) continue;
        snprintf(row, sizeof row, "%1d %11.6f %12.6f %8.1f %8d %5.0f %7.2f %4s ", n.type, n.lat, n.lon, n.h, n.frq,
                 n.sqr_range_deg, n.psi_true, n.nav_id);
        ouf << row << n.nav_name << '\n';
    }
    ouf << "99\n";
    ouf.close();
    return 1;
}

int IO_nav(int mode)
{
    if (mode == 0) {
        const std::string path = planet_file("nav.dat");
        vec_nav.clear();
        nav_hash.clear();
        // Added before the file is opened, the carriers hold indices 0 to 5 and stay in the list
        // even when read_nav returns 0.
        if constexpr (APP_IS_SIM)
            if (env.planet == 0) add_carrier_navaids();
        return read_nav(path);
    }
    if (mode == 1) {
        // The simulator holds converted values: written back they would be wrong.
        if constexpr (!APP_IS_SIM) write_nav(planet_file("nav.dat"));
    }
    return 1;
}

int NAV_write(const char* path)
{
    if constexpr (APP_IS_SIM) return 0;
    return write_nav(path);
}

void finish_apt()
{
    if (vec_apt.empty()) return;
    // Set before the early return below, so it also changes for an airport that already has a
    // start location.
    apt_wrl = (int)vec_apt.size() - 1;
    vec_apt_struct& a = vec_apt.back();
    assert(!a.rwy.empty() && "the airport reader refuses an airport without runways first");
    // With NDEBUG the assert is gone; this test then keeps rwy[0] from being read in an empty
    // list.
    if (!a.sta.empty() || a.rwy.empty()) return;
    vec_sta_struct st = zero_sta;
    st.lat = a.rwy[0].lat;
    st.lon = a.rwy[0].lon;
    st.psi = 0.0f;
    st.sta_name = "Default";
    a.sta.push_back(st);
}
