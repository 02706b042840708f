// The airport file. Compiled per program: the simulator converts lengths to metres,
// checks runway sizes and finishes every airport with a start location; the world
// editor and the briefing program keep the file's values, so the editor writes back
// what it read.
#include "world/apt_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/file_io.h"
#include "shell/in_line.h"
#include "shell/mapped_file.h"
#include "shell/program_kind.h"
#include "world/db_scan.h"
#include "world/nav_files.h"

namespace {

// One read of a file. A fault in the planet's own file is fatal (the program cannot
// fly without it); in a package it refuses the package, which is logged.
struct AptRead {
    // Read as 0 for the planet's own file and 2 for a package; fault() and read_apt branch on it.
    int mode = 0;
    std::string path;
    // Replaced by read_apt with the version whose header matched; it decides which fields a runway
    // or tower row holds.
    int version = 715;
    size_t first = 0;               // the first airport of this read
    bool refused = false;
};

// Does not unwind anything itself: the caller returns false after it, read_rows passes that up,
// and read_apt then takes back the airports this read added.
void fault(AptRead* r, const char* l1, const char* l2, const char* l3, const char* l4)
{
    if (r->mode == 0) __MACIBM_alert(0, l1, l2, l3, l4, ALERT_FATAL, "IO_ENV", __LINE__);
    xer << "Custom scenery airport file refused: " << r->path << "\n" << l1 << "\n" << l2 << "\n" << l3 << "\n"
        << l4 << "\n";
    xer.flush();
    r->refused = true;
}

// The airport's name goes on the fourth line with l3 above it, or the other way round when
// name_third is set.
void fault_airport(AptRead* r, const char* l1, const char* l2, const char* l3, const std::string& name,
                   bool name_third)
{
    fault(r, l1, l2, name_third ? name.c_str() : l3, name_third ? l3 : name.c_str());
}

// The strip builder cuts a runway into pieces about as long as it is wide and the
// terrain is levelled under it: these bounds keep both to a few thousand pieces.
constexpr double RWY_MAX_FT = 60000.0, RWY_MAX_ASPECT = 2000.0;

// A packed value holds two lengths in feet: the whole part is one end, the fraction times 10,000
// the other. 200.0150 means 200 ft and 150 ft. The fraction stays below 10,000 ft by itself, so
// testing the whole part is enough; isfinite turns away NaN and infinity first.
bool pair_ends_fit(double packed)
{
    return std::isfinite(packed) && std::fabs(std::trunc(packed)) <= RWY_MAX_FT;
}

int clampi(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// An airport is known to be complete when the next header or the end of the data arrives, so
// read_rows calls this at both places. The test against first keeps a package's first header from
// checking the planet's last airport again.
bool check_last_airport(AptRead* r)
{
    if (vec_apt.size() <= r->first) return true;
    const vec_apt_struct& a = vec_apt.back();
    if (a.rwy.empty()) {
        fault_airport(r, "Airport found with no runways!", "Intolerable!", "It is:", a.apt_name, false);
        return false;
    }
    // Runs before the next header is pushed, while apt_wrl still names this airport.
    if constexpr (APP_IS_SIM) finish_apt();
    return true;
}

// Starts a new airport and makes it the one that the following rows fill through vec_apt.back().
// The reads follow the order of the row: height, two flags, identifier, name.
void read_header_row(AptRead* r, DB_scan* s, int code)
{
    vec_apt.push_back(zero_apt);
    apt_wrl = (int)vec_apt.size() - 1;
    vec_apt_struct& a = vec_apt.back();
    a.apt_type = code;
    a.h = DB_flt(s);
    a.atc_twr = (int8_t)DB_int(s);
    a.def_bld = (int8_t)DB_int(s);
    std::string id;
    DB_word(s, &id);
    memset(a.apt_id, 0, sizeof a.apt_id);
    // At most five bytes go over the zeroed field, so a longer identifier is cut and a shorter one
    // leaves zeros after it.
    memcpy(a.apt_id, id.data(), std::min<size_t>(id.size(), 5));
    DB_rest(s, &a.apt_name);
    if constexpr (APP_IS_SIM) {
        // Done in the simulator alone, because the editor has to write the '-' back.
        if (!a.apt_name.empty() && a.apt_name[0] == '-') a.apt_name[0] = ' ';
        a.h *= con.fttomtrs;
    }
    // emplace does nothing when the key is present, so a package's airport never displaces one of
    // the planet's. Taking back a refused package relies on this. The key is four bytes long, so
    // identifiers that differ only in the fifth share one.
    apt_hash.emplace(APT_key(a.apt_id), (int32_t)apt_wrl);   // the first airport of a key stays
}

// Reads the fields all versions share, then those of the file's version. Older rows get values
// worked out from what they do hold, so the rest of the program sees one form.
bool read_runway_row(AptRead* r, DB_scan* s)
{
    vec_apt_struct& a = vec_apt.back();
    a.rwy.push_back(zero_rwy);
    rwy_wrl = (int)a.rwy.size() - 1;
    vec_rwy_struct& w = a.rwy.back();
    w.lat = DB_flt(s);
    w.lon = DB_flt(s);
    std::string num;
    DB_word(s, &num);
    memcpy(w.num_str, num.data(), std::min<size_t>(num.size(), 3));
    w.psi_true = DB_flt(s);
    w.len = DB_flt(s);
    // Both values pack two lengths, so they are read with DB_num in double: the digits after the
    // point are a length of their own.
    w.disp = DB_num(s);
    w.blast = DB_num(s);
    w.width = DB_flt(s);
    w.code = DB_int(s);
    const int v = r->version;
    // A 701 row has this one extra field and then still goes through the old-file branch below.
    if (v == 701) w.shoulder = clampi(DB_int(s), 0, 2);
    if (v >= 702) {
        w.surf_tex = tex_with_code(DB_int(s));
        w.shoulder = clampi(DB_int(s), 0, 2);
        w.markings = clampi(DB_int(s), 0, 3);
        w.roughness = std::clamp(DB_flt(s), 0.0f, 1.0f);
        w.dis_left = (int8_t)clampi(DB_int(s), 0, 1);
        // Runway numbers must be unique within an airport, but those starting with 'x' may repeat.
        // rwy_wrl is the index of the runway just pushed, so the loop compares it with the earlier
        // ones.
        if (w.num_str[0] != 'x')
            for (int k = 0; k < rwy_wrl; k++)
                if (a.rwy[k].num_str[0] != 'x' && memcmp(a.rwy[k].num_str, w.num_str, 3) == 0) {
                    fault(r, "Oops!", "I found duplicate runways at the following airport:", a.apt_name.c_str(),
                          "You better delete the dup runways!");
                    return false;
                }
    } else {
        // Old files keep the surface in the millions of the lighting code.
        const int k = w.code / 1000000;
        // A code of 5123456 gives k = 5: the texture of surface 5 is set and 123456 stays as the
        // code. With k outside 1 to 13 both the code and the texture of zero_rwy are left alone.
        if (k >= 1 && k <= 13) {
            w.surf_tex = tex_with_code(k);
            w.code -= k * 1000000;
        }
        // Textures below 164, asphalt and concrete, get markings 3 and the other surfaces none.
        w.markings = w.surf_tex < 164 ? 3 : 0;
        w.roughness = 0.5f;
        w.dis_left = w.num_str[0] != 'x';
    }
    if constexpr (APP_IS_SIM) {
        // Tested in feet, before the conversion below. The negated form also refuses NaN, which a
        // plain "less than" would let through.
        if (!(w.width >= 1.0f)) {
            fault_airport(r, "The apt data file has a runway width  of less than 1 foot!", "NOT ACCEPTABLE!",
                          "Fix this airport!", a.apt_name, false);
            return false;
        }
        if (!(w.len >= 1.0f)) {
            fault_airport(r, "The apt data file has a runway length of less than 1 foot!", "NOT ACCEPTABLE!",
                          "Fix this airport!", a.apt_name, false);
            return false;
        }
        w.len *= con.fttomtrs;
        w.width *= con.fttomtrs;
        // Must follow the conversion, since APT_runway_fault expects length and width in metres.
        // The blast pads and displaced thresholds stay in feet.
        if (const char* why = APT_runway_fault(w)) {
            const std::string where = std::string("The file is: ") + r->path;
            fault_airport(r, why, where.c_str(), "Fix this airport:", std::string(a.apt_id) + " " + a.apt_name, false);
            return false;
        }
    }
    return true;
}

// Codes 50 to 56 index both tables, which is_row_code guarantees at the one call. The order must
// match the tables in write_apt_rows, or frequencies would change places on a save. A second row
// of the same code replaces the number of the first.
void read_freq_row(DB_scan* s, int code)
{
    vec_apt_struct& a = vec_apt.back();
    int* f[7] = {&a.int_AWOS, &a.int_unicom, &a.int_clearance, &a.int_ground, &a.int_tower, &a.int_approach,
                 &a.int_departure};
    std::string* t[7] = {&a.str_AWOS, &a.str_unicom, &a.str_clearance, &a.str_ground, &a.str_tower,
                         &a.str_approach, &a.str_departure};
    *f[code - 50] = DB_int(s);
    DB_rest(s, t[code - 50]);
}

bool is_airport_code(int code) { return code == 1 || code == 16 || code == 17 || code == 20; }
bool is_row_code(int code) { return code == 10 || code == 14 || code == 15 || code == 18 || code == 19 || (code >= 50 && code <= 56); }

// The rows of the file; false when it was refused.
bool read_rows(AptRead* r, DB_scan* s)
{
    // Header rows open an airport and other known rows add to the latest one, so the order of rows
    // in the file decides what belongs to whom.
    while (s->more()) {
        const int code = DB_int(s);
        if (is_airport_code(code)) {
            if (!check_last_airport(r)) return false;
            read_header_row(r, s, code);
            s->end_row();
            continue;
        }
        // A lone line end reads as 0, which is no row code, and DB_int has already consumed it.
        if (!is_row_code(code)) continue;          // a blank line or a stray token
        // Without this test back() would be called on an empty list, or a package's stray rows
        // would be added to the planet's last airport.
        if (vec_apt.size() <= r->first) {
            fault(r, "The airport data file has rows before its first airport!", "The path I am looking at is as follows:",
                  r->path.c_str(), "");
            return false;
        }
        vec_apt_struct& a = vec_apt.back();
        if (code == 10) {
            if (!read_runway_row(r, s)) return false;
        } else if (code == 14) {
            a.twr_lat = DB_flt(s);
            a.twr_lon = DB_flt(s);
            a.twr_hgt = DB_flt(s);
            // Older versions have the label here, which would otherwise be read as a number.
            if (r->version == 715) a.twr_vis = (int8_t)DB_int(s);
            DB_rest(s, nullptr);
            // The flag, not the position, tells the writer that a tower exists, so a tower at 0, 0
            // is kept.
            a.has_twr = 1;
            if constexpr (APP_IS_SIM) a.twr_hgt *= con.fttomtrs;
        } else if (code == 18) {
            a.bcn_lat = DB_flt(s);
            a.bcn_lon = DB_flt(s);
            a.bcn_typ = DB_int(s);
            DB_rest(s, nullptr);
            a.has_bcn = 1;
        } else if (code == 19) {
            a.soc.push_back(zero_soc);
            a.soc.back().lat = DB_flt(s);
            a.soc.back().lon = DB_flt(s);
            a.soc.back().lit = (int8_t)DB_int(s);
            DB_rest(s, nullptr);
        } else if (code == 15) {
            a.sta.push_back(zero_sta);
            vec_sta_struct& st = a.sta.back();
            st.lat = DB_flt(s);
            st.lon = DB_flt(s);
            st.psi = fltwrap(DB_flt(s), 0.0f, 360.0f);
            DB_rest(s, &st.sta_name);
        } else {
            read_freq_row(s, code);
        }
        s->end_row();
    }
    // A package without airports is accepted and adds nothing; for the planet's file it is fatal.
    if (vec_apt.size() <= r->first) {
        if (r->mode == 0)   // nothing to fly from: as good as no file
            __MACIBM_alert(0, "I am unable to access the airport data file!", "The path I am looking at is as follows:",
                           r->path.c_str(), "", ALERT_FATAL, "IO_ENV", __LINE__);
        return true;
    }
    // No header follows the last airport, so it is checked here.
    return check_last_airport(r);
}

int read_apt(int mode, const std::string& path)
{
    AptRead r;
    r.mode = mode;
    r.path = path;
    if (mode == 0) {
        vec_apt.clear();
        apt_hash.clear();
    }
    // Marks where this read starts: 0 for the planet, the current size for a package. The row
    // checks and the undo below both depend on it.
    r.first = vec_apt.size();
    const std::string planet_header = copyright_apt;   // a package keeps the planet file's text
    XMappedFile f(nullptr, nullptr);
    unsigned char* b = f.retry(path.c_str());
    static const char* const versions[] = {"715", "703", "702", "701", "600"};
    DB_scan s;
    bool ok = false;
    // Tries the newest version first and stops at the first header that fits. The position and
    // size start from 0 for each try, and a file that could not be mapped matches none.
    for (const char* v : versions) {
        int c = 0, n = 0;
        if (b && MAP_check_file(22, &f, b, &c, &n, v)) {
            r.version = str_to_int(v);
            s.b = b;
            s.c = c;
            s.n = n;
            ok = true;
            break;
        }
    }
    // Put back before the result is looked at, so a package that is missing or refused leaves the
    // planet's text in place as well.
    if (mode == 2) copyright_apt = planet_header;
    if (!ok) {
        if (mode == 2) return 0;
        __MACIBM_alert(0, "I am unable to access the airport data file!", "The path I am looking at is as follows:",
                       path.c_str(), "", ALERT_FATAL, "IO_ENV", __LINE__);
        return 0;
    }
    if (!read_rows(&r, &s)) {
        // A refused package leaves the list and the index as they were.
        vec_apt.resize(r.first);
        // Entries pointing at or past first were added by this read. As emplace replaced no older
        // entry, erasing these restores the index.
        for (auto it = apt_hash.begin(); it != apt_hash.end();)
            it = it->second >= (int32_t)r.first ? apt_hash.erase(it) : std::next(it);
        apt_wrl = vec_apt.empty() ? 0 : (int)vec_apt.size() - 1;
        return 0;
    }
    DB_warn_bad_rows(s, path.c_str());
    return 1;
}

// Writes the fields in the order the 715 reader takes them. Values go out as held, with no
// conversion from metres, which suits a program that kept the file's feet.
void write_apt_rows(const vec_apt_struct& a)
{
    char row[1024];                     // room for any float the fields can hold
    ouf << '\n';
    snprintf(row, sizeof row, "%2d %6.0f %1d %1d %3s ", a.apt_type, a.h, a.atc_twr != 0, a.def_bld != 0, a.apt_id);
    ouf << row << a.apt_name << '\n';
    for (const vec_rwy_struct& w : a.rwy) {
        snprintf(row, sizeof row, "10 %11.6f %12.6f %3s %7.3f %5.0f %9.4f %9.4f %4.0f %8d %2d %1d %1d %3.2f %1d\n",
                 w.lat, w.lon, w.num_str, w.psi_true, w.len, w.disp, w.blast, w.width, w.code,
                 code_with_tex(w.surf_tex), w.shoulder, w.markings, w.roughness, w.dis_left != 0);
        ouf << row;
    }
    for (const vec_sta_struct& st : a.sta) {
        snprintf(row, sizeof row, "15 %11.6f %12.6f %6.2f ", st.lat, st.lon, st.psi);
        ouf << row << st.sta_name << '\n';
    }
    for (const vec_soc_struct& w : a.soc) {
        snprintf(row, sizeof row, "19 %11.6f %12.6f %1d Windsock\n", w.lat, w.lon, w.lit != 0);
        ouf << row;
    }
    // Written when the file had them, wherever they stand (the equator, the prime meridian).
    if (a.has_twr) {
        snprintf(row, sizeof row, "14 %11.6f %12.6f %3.0f %1d Tower Viewpoint\n", a.twr_lat, a.twr_lon, a.twr_hgt,
                 a.twr_vis != 0);
        ouf << row;
    }
    if (a.has_bcn) {
        snprintf(row, sizeof row, "18 %11.6f %12.6f %1d Rotating Beacon\n", a.bcn_lat, a.bcn_lon, a.bcn_typ);
        ouf << row;
    }
    const int f[7] = {a.int_AWOS, a.int_unicom, a.int_clearance, a.int_ground, a.int_tower, a.int_approach,
                      a.int_departure};
    const std::string* t[7] = {&a.str_AWOS, &a.str_unicom, &a.str_clearance, &a.str_ground, &a.str_tower,
                               &a.str_approach, &a.str_departure};
    // A frequency of 0 or less counts as absent, and its text is then not written either.
    for (int k = 0; k < 7; k++)
        if (f[k] > 0) {
            snprintf(row, sizeof row, "%2d %5d ", 50 + k, f[k]);
            ouf << row << *t[k] << '\n';
        }
}

int write_apt(char* path)
{
    if (!ouf_open(path, 22, 715)) return 0;
    // The counter is the shared apt_wrl, which equals vec_apt.size() when the loop ends.
    for (apt_wrl = 0; apt_wrl < (int)vec_apt.size(); apt_wrl++) write_apt_rows(vec_apt[apt_wrl]);
    // The line at which the readers stop.
    ouf << "99\n";
    ouf.close();
    // Asked after close, so a failure while closing also gives 0.
    return ouf.fail() ? 0 : 1;
}

}  // namespace

const char* APT_runway_fault(const vec_rwy_struct& w)
{
    // The negated comparisons make NaN fail as well.
    if (!(std::fabs(w.lat) <= 90.0f) || !(std::fabs(w.lon) <= 180.0f))
        return "The apt data file has a runway whose latitude or longitude is not on the globe!";
    // Compared in metres as the reader converted them, so a bound itself passes.
    const float max_m = (float)RWY_MAX_FT * con.fttomtrs;
    if (!(w.len <= max_m)) return "The apt data file has a runway longer than 60,000 feet!";
    if (!(w.width <= max_m)) return "The apt data file has a runway wider than 60,000 feet!";
    if (!pair_ends_fit(w.blast) || !pair_ends_fit(w.disp))
        return "The apt data file has a blast pad or displaced threshold longer than 60,000 feet!";
    // The strip's pieces run over the blast pads too.
    const double pads_ft = std::trunc(w.blast) + (w.blast - std::trunc(w.blast)) * 10000.0;
    // Width and length are in metres and the pads in feet, so the pads are converted before the
    // sum. Blast 200.0150 gives 200 + 150 = 350 ft. A runway 10 ft wide may thus reach 20,000 ft
    // with its pads. The factor 1 + 1e-6 absorbs the rounding of the conversion to metres, so a
    // runway exactly at the limit passes.
    if (!((double)w.len + pads_ft * con.fttomtrs <= RWY_MAX_ASPECT * (1.0 + 1e-6) * (double)w.width))
        return "The apt data file has a runway more than 2,000 times as long as it is wide (blast pads included)!";
    return nullptr;
}

// An empty path is replaced by the planet's file in a local buffer. A path that is given is
// changed in place by set_dir_chars, so it must be writable.
int IO_apt(int mode, char* path)
{
    char own[500];
    if (!path || !path[0]) {
        snprintf(own, sizeof own, "%sapt.dat", (env.planet == 1 ? mar_path : ear_path).c_str());
        path = own;
    }
    set_dir_chars(path);
    if (mode == 0 || mode == 2) return read_apt(mode, path);
    if (mode == 1) return write_apt(path);
    return 0;
}
