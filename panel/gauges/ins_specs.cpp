#include "panel/gauges/ins_specs.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <type_traits>
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/file_io.h"
#include "shell/shared_records.h"

float t_bot_tape[21][2], t_top_tape[21][2], v_bot_tape[21][2], v_top_tape[21][2];
float s_lft_scroll[15][13], s_rgt_scroll[15][13], t_bot_scroll[15][13], t_top_scroll[15][13];
float sma_tic_scroll[15];
int big_tic_scroll[15], num_mod_scroll[15];
float scale_scroll[15];
float cus_dat_1[587], cus_dat_2[587], cus_dat_3[587], cus_dat_4[587];

static const int SPEC_TEXT = 8;       // file type: text
static const int SPEC_VERSION = 740;

// ---- finding and opening ----

// The folder of the aircraft file, separator kept: the path up to its last separator.
static std::string aircraft_folder()
{
    const char* p = veh[0].path;
    int n = (int)strnlen(p, sizeof veh[0].path - 1);
    while (n > 0 && p[n - 1] != ':' && p[n - 1] != '/' && p[n - 1] != '\\') n--;
    return std::string(p, (size_t)n);
}

// a path into a 500-byte buffer for the file layer; false when it would not fit
static bool to_buffer(const std::string& s, char* out)
{
    if (s.size() >= 500) return false;
    memcpy(out, s.c_str(), s.size() + 1);
    return true;
}

static void close_input()
{
    inf[inf_use].close();
    inf[inf_use].clear();
}

static void warn_copy(const std::string& path, const char* why)
{
    xer << "Instrument spec file " << path << " of the aircraft " << why << ": the shared file is used.\n";
}

// While init_tapes_specs reads the set: 1 when the aircraft folder holds a "cockpit"
// folder (in any case), 0 when it holds none and no copy can exist; -1 otherwise (look).
// Looking for 88 missing copies one by one took most of a load's reading time.
static int copies_possible = -1;

static bool folder_has_cockpit()
{
    char p[500];
    const std::string dir = aircraft_folder();
    if (dir.empty() || !to_buffer(dir + "cockpit", p)) return false;
    set_dir_chars(p);
    std::error_code ec;
    return std::filesystem::is_directory(FILE_find_path(p, 0), ec);
}

// The aircraft's copy, at its first data line: 1 when open, 0 (stream closed) when it is
// missing or its header letter is wrong (silent), or its version is wrong (one warning).
static int open_copy(const char* sub, std::string& where)
{
    if (copies_possible == 0) return 0;
    const std::string dir = aircraft_folder();
    char p[500];
    if (dir.empty() || !to_buffer(dir + sub, p)) return 0;
    where = p;
    if (!inf_open(p, SPEC_TEXT, 0, 0)) {   // the letter only: a wrong version must be told apart
        close_input();
        return 0;
    }
    const int version = int_scan(nullptr);
    if (!check_scan(nullptr)) {            // a header too short for its version opens nothing
        close_input();
        return 0;
    }
    if (version != SPEC_VERSION) {
        close_input();
        warn_copy(where, ("has version " + std::to_string(version)).c_str());
        return 0;
    }
    lin_scan(nullptr);   // the rest of the version line
    lin_scan(nullptr);   // the title line
    if (!check_scan(nullptr)) {
        close_input();
        warn_copy(where, "ends in its header");
        return 0;
    }
    return 1;
}

// The shared file at its first data line, or the end of the program.
static void open_shared(const char* sub)
{
    char p[500];
    const bool fits = to_buffer(std::string(bmp_path) + sub, p);
    if (!fits || !inf_open(p, SPEC_TEXT, SPEC_VERSION, 1)) {
        close_input();
        MACIBM_alert(0, "Could not load instrument text file!", fits ? p : sub, "", "", ALERT_FATAL);
        return;
    }
    lin_scan(sub);   // the title line
}

void open_ins_file(const char* C_sub_path)
{
    std::string where;
    if (!open_copy(C_sub_path, where)) open_shared(C_sub_path);
}

// ---- reading ----

// The next number of the current data line: blanks and tabs before it, never a line
// end, so a short line cannot borrow from the next one. false on a missing, malformed
// or non-finite number.
template <class T> static bool next_number(T& out)
{
    sv_ifstream& in = inf[inf_use];
    for (;;) {
        const int c = in.peek();
        if (c == ' ' || c == '\t') {
            in.get();
            continue;
        }
        if (c == EOF || c == '\n' || c == '\r' || c == (unsigned char)x_eln) return false;
        break;
    }
    T v;
    if constexpr (std::is_same_v<T, int>) v = int_scan(nullptr);
    else v = flt_scan(nullptr);
    if (!check_scan(nullptr)) return false;
    if constexpr (!std::is_same_v<T, int>) {
        if (!std::isfinite(v)) return false;
    }
    out = v;
    return true;
}

// the rest of the line after its numbers: a comment, or nothing
static bool end_line()
{
    lin_scan(nullptr);
    return check_scan(nullptr) != 0;
}

static bool read_four(float* a, float* b, float* c, float* d)
{
    return next_number(*a) && next_number(*b) && next_number(*c) && next_number(*d) && end_line();
}

struct tape_row { float t_bot[2], t_top[2], v_bot[2], v_top[2]; };
struct drum_set { float lft[13], rgt[13], t_bot[13], t_top[13]; float sma; int big, mod; float scale; };
struct cus_entry { float d[4]; };

// Each reads the open file into its temporaries; false, with a reason, when the file
// does not hold what its row needs.
static bool parse_tape(int lines, tape_row& r, const char*& why)
{
    for (int j = 0; j < lines; j++) {
        if (!read_four(&r.t_bot[j], &r.t_top[j], &r.v_bot[j], &r.v_top[j])) return why = "lacks a number", false;
        // every tape row is some instrument's scale: equal values would divide by zero
        if (r.v_bot[j] == r.v_top[j]) return why = "has equal reference values", false;
    }
    return true;
}

static bool parse_drum(int set, int lines, drum_set& d, const char*& why)
{
    for (int i = 0; i < lines; i++)
        if (!read_four(&d.lft[i], &d.rgt[i], &d.t_bot[i], &d.t_top[i])) return why = "lacks a number", false;
    if (!ins_spec_has_ticks(set)) return true;
    if (!(next_number(d.sma) && end_line() && next_number(d.big) && end_line() && next_number(d.mod) &&
          end_line() && next_number(d.scale) && end_line()))
        return why = "lacks a number", false;
    // the tape steps from tick to tick: a spacing of 0 or less never reaches the next
    if (d.sma <= 0.0f) return why = "has a small-tick spacing of 0 or less", false;
    return true;
}

static bool parse_cus(int lines, cus_entry& e, const char*& why)
{
    for (int l = 0; l < lines && l < 2; l++)
        if (!(next_number(e.d[2 * l]) && next_number(e.d[2 * l + 1]) && end_line())) return why = "lacks a number", false;
    return true;
}

// Opens f, reads it whole with parse, and closes it: the aircraft copy when it reads,
// else (one warning) the shared file; a shared file that does not read is fatal.
template <class P> static void read_spec(const char* sub, P&& parse)
{
    std::string where;
    const char* why = "";
    if (open_copy(sub, where)) {
        const bool ok = parse(why);
        close_input();
        if (ok) return;
        warn_copy(where, why);
    }
    open_shared(sub);
    const bool ok = parse(why);
    close_input();
    if (!ok) MACIBM_alert(0, "File-scanning error!", why, "file:", sub, ALERT_FATAL);
}

void init_cus_specs(int en, const char* C_sub_path, int lines)
{
    if (en < 0 || en >= 587) {
        MACIBM_alert(0, "Bad instrument type!", "", "", C_sub_path, ALERT_FATAL);
        return;
    }
    cus_entry e{};
    bool got = false;
    read_spec(C_sub_path, [&](const char*& why) { return got = parse_cus(lines, e, why); });
    if (!got) return;
    cus_dat_1[en] = e.d[0];
    cus_dat_2[en] = e.d[1];
    if (lines >= 2) {
        cus_dat_3[en] = e.d[2];
        cus_dat_4[en] = e.d[3];
    }
}

void init_tapes_specs()
{
    copies_possible = folder_has_cockpit() ? 1 : 0;
    for (const ins_spec_file& f : ins_spec_files) {
        if (f.kind == INS_SPEC_TAPE) {
            tape_row r{};
            bool got = false;
            read_spec(f.sub_path, [&](const char*& why) { return got = parse_tape(f.lines, r, why); });
            if (!got) continue;
            for (int j = 0; j < f.lines; j++) {
                t_bot_tape[f.index][j] = r.t_bot[j];
                t_top_tape[f.index][j] = r.t_top[j];
                v_bot_tape[f.index][j] = r.v_bot[j];
                v_top_tape[f.index][j] = r.v_top[j];
            }
        } else if (f.kind == INS_SPEC_DRUM) {
            drum_set d{};
            bool got = false;
            read_spec(f.sub_path, [&](const char*& why) { return got = parse_drum(f.index, f.lines, d, why); });
            if (!got) continue;
            const int s = f.index;
            for (int i = 0; i < f.lines; i++) {
                s_lft_scroll[s][i] = d.lft[i];
                s_rgt_scroll[s][i] = d.rgt[i];
                t_bot_scroll[s][i] = d.t_bot[i];
                t_top_scroll[s][i] = d.t_top[i];
            }
            if (ins_spec_has_ticks(s)) {
                sma_tic_scroll[s] = d.sma;
                big_tic_scroll[s] = d.big;
                num_mod_scroll[s] = d.mod;
                scale_scroll[s] = d.scale;
            }
        } else {
            init_cus_specs(f.index, f.sub_path, f.lines);
        }
    }
    copies_possible = -1;
}
