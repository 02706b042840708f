// The pilot logbook's file and its screen. The entries live in msc; the file is read
// at start-up, written at quit, whenever a flight opens a new entry, and before the
// screen switches logbooks. A file that was not read whole is copied to "<name>.bak"
// before anything is written over it, so what the read could not take is never lost.
#include "screens/screens.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <string>
#include <system_error>

#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/font.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/file_io.h"
#include "shell/in_line.h"
#include "shell/opensave.h"

namespace fs = std::filesystem;

static const char default_pilot[] = "Skyvale Pilot.txt";
enum { PILOT_MAX = 39, ROWS = 40 };

static int loaded;              // the entries in memory came from a read or a new logbook this run
static std::string keep_path;   // a file with entries not in memory: copied to ".bak" before its next write
static const char* keep_why = "";
static int quiet_failure_logged;
static int center_index;        // the screen's top row

void logbook_forget()
{
    loaded = 0;
    keep_path.clear();
    quiet_failure_logged = 0;
    center_index = 0;
}

// ---- the file's name ----

static bool pilot_name_ok(const char* name)
{
    return strnlen(name, PILOT_MAX + 1) <= PILOT_MAX && FILE_plain_name(name);
}

// The name comes from the preferences or a situation: one that could leave the logbook
// folder is replaced by the default.
static void check_pilot()
{
    if (pilot_name_ok(msc.log_pilot)) return;
    xer << "Logbook: \"" << std::string(msc.log_pilot, strnlen(msc.log_pilot, PILOT_MAX))
        << "\" is no plain file name of at most 39 characters; the logbook is \"" << default_pilot << "\".\n";
    snprintf(msc.log_pilot, sizeof msc.log_pilot, "%s", default_pilot);
}

static void build_path(char path[500])
{
    check_pilot();
    snprintf(path, 500, "%s%s", log_path, msc.log_pilot);
}

// ---- reading ----

static bool next_word(char* w, int dim)
{
    w[0] = 0;
    wrd_scan(w, dim, 0);
    return w[0] != 0;
}

static bool word_int(const char* w, int* v)
{
    char* end = nullptr;
    errno = 0;
    const long long x = strtoll(w, &end, 10);
    if (!w[0] || *end || errno || x < INT32_MIN || x > INT32_MAX) return false;
    *v = (int)x;
    return true;
}

// Hours that are not finite read as 0: they could not be written back.
static bool word_hours(const char* w, float* v)
{
    char* end = nullptr;
    const float x = strtof(w, &end);
    if (!w[0] || *end) return false;
    *v = std::isfinite(x) ? x : 0.0f;
    return true;
}

// An identifier or tail number word: "-" stands for an empty one.
static bool next_field(char* w, int dim)
{
    if (!next_word(w, dim)) return false;
    if (strcmp(w, "-") == 0) w[0] = 0;
    return true;
}

struct entry_in {
    int date, land;
    char depa[5], dest[5], tail[7], acft[PILOT_MAX + 1];
    float hours[4];
};

// One entry after its mark 2; false when the file ends or holds something else.
static bool read_entry(entry_in& e)
{
    char w[64];   // a longer number word is no number this file holds
    memset(&e, 0, sizeof e);
    if (!next_word(w, sizeof w) || strlen(w) == sizeof w - 1 || !word_int(w, &e.date)) return false;
    if (!next_field(e.depa, sizeof e.depa) || !next_field(e.dest, sizeof e.dest)) return false;
    if (!next_word(w, sizeof w) || strlen(w) == sizeof w - 1 || !word_int(w, &e.land)) return false;
    for (float& h : e.hours)
        if (!next_word(w, sizeof w) || strlen(w) == sizeof w - 1 || !word_hours(w, &h)) return false;
    if (!next_field(e.tail, sizeof e.tail)) return false;

    // The aircraft is the rest of the line, unless the tail number ended it.
    sv_ifstream& in = inf[inf_use];
    bool line_ended = true;
    if (in.good()) {
        in.unget();
        const int c = in.get();
        line_ended = c == '\n' || c == '\r' || c == (unsigned char)x_eln;
    }
    if (!line_ended) {
        char line[256];
        str_scan_to_EOL(line, sizeof line);
        snprintf(e.acft, sizeof e.acft, "%.*s", (int)sizeof e.acft - 1, line);
    }
    return true;
}

static void store_entry(int i, const entry_in& e)
{
    msc.log_date[i] = e.date;
    memcpy(msc.log_depa[i], e.depa, sizeof msc.log_depa[i]);
    memcpy(msc.log_dest[i], e.dest, sizeof msc.log_dest[i]);
    memcpy(msc.log_tail[i], e.tail, sizeof msc.log_tail[i]);
    memcpy(msc.log_acft[i], e.acft, sizeof msc.log_acft[i]);
    msc.log_numb_land[i] = e.land;
    msc.log_flit_time[i] = e.hours[0];
    msc.log_nigt_time[i] = e.hours[1];
    msc.log_inst_time[i] = e.hours[2];
    msc.log_xcnt_time[i] = e.hours[3];
}

void logbook_too_many_alert(int line, const char* first)
{
    __MACIBM_alert(0, first, "Throw away your logbook file in your logbook folder!",
                   "Or, if you want to keep a record of your flights, rename it to the dates it was in use or "
                   "something like that.",
                   "That way, you can keep your old logbook saved and Skyvale will start a new one, just like "
                   "pilots save old logbooks.",
                   ALERT_MESSAGE, "FUNCT", line);
}

static bool is_kept_file(const std::string& p)
{
    std::error_code ec;
    return fs::is_regular_file(p, ec) && fs::file_size(p, ec) > 0 && !ec;
}

void logbook_read()
{
    char path[500];
    build_path(path);
    msc.log_index = -1;
    loaded = 1;
    keep_path.clear();

    bool whole = false;
    int count = 0;
    if (inf_open(path, 0, 0, 0)) {   // the letter only: a wrong version is a message here, not the end
        char w[64];
        int version = 0;
        if (next_word(w, sizeof w) && word_int(w, &version)) {
            if (version == 1) {
                lin_scan(nullptr);
                for (;;) {
                    int mark = 0;
                    if (!next_word(w, sizeof w) || !word_int(w, &mark) || (mark != 2 && mark != 99)) break;
                    if (mark == 99) {
                        whole = true;
                        break;
                    }
                    entry_in e;
                    if (!read_entry(e)) break;
                    msc.log_index = intlim(msc.log_index + 1, 0, MSC_LOG_ENTRIES - 1);
                    store_entry(msc.log_index, e);
                    count++;
                }
            } else {
                MACIBM_alert(mnw.top_win == 20 ? 20 : 0,
                             "The following file is the wrong version for this version of Skyvale:", path,
                             "Throw that file away.",
                             "You may have to re-install Skyvale from the CD into a new folder, and throw away this "
                             "folder, if you cannot update or delete this file.",
                             ALERT_MESSAGE);
            }
        }
        inf[inf_use].close();
    }
    // Entries past the last place took its place one after the other: the file holds more.
    if (count > MSC_LOG_ENTRIES) whole = false;
    const std::string real = FILE_find_path(path, 0);
    if (!whole && is_kept_file(real)) {
        keep_path = real;
        keep_why = "was not read whole";
    }

    if (msc.log_index >= MSC_LOG_ENTRIES - 1) logbook_too_many_alert(227, "Too many logbook entries! (Skyvale allows 5000).");
}

// ---- writing ----

// A word of the file: never empty ("-"), never holding what would split it.
static std::string file_word(const char* w, size_t dim)
{
    std::string s(w, strnlen(w, dim - 1));
    if (s.empty()) return "-";
    for (char& c : s)
        if (c == ' ' || c == '\t' || c == ',' || c == '\n' || c == '\r') c = '_';
    return s;
}

static std::string file_rest(const char* w, size_t dim)
{
    std::string s(w, strnlen(w, dim - 1));
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

static float file_hours(float h) { return std::isfinite(h) ? h : 0.0f; }

static void log_quiet_failure(const char* path)
{
    if (quiet_failure_logged) return;
    quiet_failure_logged = 1;
    xer << "Logbook: could not save " << path << "; it is tried again at the next flight and at quit.\n";
    xer.flush();
}

// The file not read whole goes to ".bak" first; when that fails nothing is written over it.
static bool keep_old_file(bool quiet)
{
    if (keep_path.empty()) return true;
    const std::string bak = keep_path + ".bak";
    std::error_code ec, gone;
    fs::copy_file(keep_path, bak, fs::copy_options::overwrite_existing, ec);
    if (ec && fs::exists(keep_path, gone)) {
        xer << "Logbook: " << keep_path << " " << keep_why << " and could not be copied to " << bak
            << "; it is not written over.\n";
        xer.flush();
        if (!quiet)
            MACIBM_alert(mnw.top_win == 20 ? 20 : 0, "The logbook file holds entries that are not in memory, and I could not copy it to:",
                         bak.c_str(), "So I did not write over it.", "", ALERT_MESSAGE);
        return false;
    }
    if (!ec)
        xer << "Logbook: " << keep_path << " " << keep_why << "; it is kept as " << bak << " before it is written.\n";
    keep_path.clear();
    return true;
}

static int write_file(bool quiet)
{
    if (!loaded) return 1;   // nothing of this run to save: the file stays as it is
    char path[500];
    build_path(path);
    if (!keep_old_file(quiet)) {
        if (quiet) log_quiet_failure(path);
        return 0;
    }
    if (ouf.is_open()) ouf.close();   // another file's save reports its own failure
    ouf.quiet = quiet;
    int ok = ouf_open(path, 0, 1);
    if (ok) {
        const int last = intlim(msc.log_index, -1, MSC_LOG_ENTRIES - 1);
        for (int i = 0; i <= last; i++) {
            ouf << "2 " << std::setw(6) << intlim(msc.log_date[i], 0, 999999);
            ouf << "  " << std::setw(6) << file_word(msc.log_depa[i], sizeof msc.log_depa[i]);
            ouf << "  " << std::setw(6) << file_word(msc.log_dest[i], sizeof msc.log_dest[i]);
            ouf << "  " << std::setw(2) << msc.log_numb_land[i];
            for (float h : {msc.log_flit_time[i], msc.log_nigt_time[i], msc.log_inst_time[i], msc.log_xcnt_time[i]})
                ouf << "  " << std::setw(4) << std::setprecision(1) << file_hours(h);
            ouf << "  " << std::setw(6) << file_word(msc.log_tail[i], sizeof msc.log_tail[i]);
            ouf << "  " << file_rest(msc.log_acft[i], sizeof msc.log_acft[i]) << '\n';
        }
        ouf << "99\n";
        ouf.close();
        ok = !ouf.fail();
    }
    ouf.quiet = false;
    if (!ok && quiet) log_quiet_failure(path);
    return ok;
}

int logbook_write() { return write_file(false); }

void logbook_save() { write_file(true); }

void logbook_clear()
{
    msc.log_index = 0;
    memset(msc.log_date, 0, sizeof msc.log_date);
    memset(msc.log_tail, 0, sizeof msc.log_tail);
    memset(msc.log_acft, 0, sizeof msc.log_acft);
    memset(msc.log_depa, 0, sizeof msc.log_depa);
    memset(msc.log_dest, 0, sizeof msc.log_dest);
    memset(msc.log_numb_land, 0, sizeof msc.log_numb_land);
    memset(msc.log_flit_time, 0, sizeof msc.log_flit_time);
    memset(msc.log_nigt_time, 0, sizeof msc.log_nigt_time);
    memset(msc.log_inst_time, 0, sizeof msc.log_inst_time);
    memset(msc.log_xcnt_time, 0, sizeof msc.log_xcnt_time);
    loaded = 1;
    logbook_entry();
}

// ---- the screen ----

static void refuse_name(const char* name)
{
    MACIBM_alert(20, "This name cannot be used for a logbook:", name,
                 "A logbook's name is a file name of at most 39 characters, without / \\ or :.", "", ALERT_MESSAGE);
}

static void open_logbook()
{
    char file[500] = "", path[500] = "";
    if (!dialog_opensave(998, 8, file, path)) return;
    if (!pilot_name_ok(file)) {
        refuse_name(file);
        return;
    }
    if (!logbook_write()) return;   // a logbook that could not be saved stays in memory
    snprintf(msc.log_pilot, sizeof msc.log_pilot, "%s", file);
    logbook_read();
}

static void new_logbook()
{
    char file[500] = "", path[500] = "";
    if (!dialog_opensave(999, 8, file, path)) return;
    // Written as the file layer names it: the extension in lower case.
    const size_t n = strnlen(file, sizeof file);
    if (n > 3)
        for (size_t i = n - 3; i < n; i++) xchr_to_lower(&file[i]);
    if (!pilot_name_ok(file)) {
        refuse_name(file);
        return;
    }
    if (!logbook_write()) return;
    snprintf(msc.log_pilot, sizeof msc.log_pilot, "%s", file);
    logbook_clear();
    // A logbook of that name already there is kept as ".bak" before the new one replaces it.
    char p[500];
    build_path(p);
    set_dir_chars(p);
    const std::string real = FILE_find_path(p, 0);
    if (is_kept_file(real)) {
        keep_path = real;
        keep_why = "is another logbook of the new one's name";
    }
}

void manage_log()
{
    BTN_fillwin(1, 19);
    BTN_frame2(15, 10, 10, 790, 562, "");
    if (BTN_action(80, 600, 0, 1, mnw.text[289])) open_logbook();
    if (BTN_action(202, 600, 0, 1, mnw.text[290])) new_logbook();
    OGL_string(42, 52, 562, msc.log_pilot, 9999, 100);
    OGL_string(42, 52, 550, mnw.text[291], 9999, 100);

    const int last = intlim(msc.log_index, -1, MSC_LOG_ENTRIES - 1);
    // Held to the logbook shown, also when it has one entry and the bar does nothing.
    center_index = intlim(center_index, 0, last > 0 ? last : 0);
    BTN_vert_slider(816, 20, 582, 0, last, &center_index);

    char text[PILOT_MAX + 1];
    for (int i = center_index; i <= last && i - center_index < ROWS; i++) {
        const float y = 538.0f - 12.0f * (float)(i - center_index);
        const int date = msc.log_date[i];
        const int year = date / 10000, month = date / 100 - year * 100, day = date - (date / 100) * 100;
        OGL_number(42, 52, y, (float)year, 2, 0, 101);
        OGL_string(42, 64, y, "-", 9999, 101);
        OGL_number(42, 70, y, (float)month, 2, 0, 101);
        OGL_string(42, 82, y, "-", 9999, 101);
        OGL_number(42, 88, y, (float)day, 2, 0, 101);
        snprintf(text, sizeof text, "%.*s", (int)sizeof msc.log_tail[i] - 1, msc.log_tail[i]);
        OGL_string(42, 105, y, text, 9999, 101);
        // Cut at the departure column: 34 cells of 6 units.
        snprintf(text, sizeof text, "%.34s", msc.log_acft[i]);
        OGL_string(42, 154, y, text, 9999, 101);
        snprintf(text, sizeof text, "%.4s", msc.log_depa[i]);
        OGL_string(42, 358, y, text, 9999, 101);
        snprintf(text, sizeof text, "%.4s", msc.log_dest[i]);
        OGL_string(42, 418, y, text, 9999, 101);
        OGL_number(42, 490, y, (float)msc.log_numb_land[i], 2, 0, 101);
        OGL_number(42, 550, y, msc.log_flit_time[i], 3, 1, 101);
        OGL_number(42, 610, y, msc.log_nigt_time[i], 3, 1, 101);
        OGL_number(42, 670, y, msc.log_inst_time[i], 3, 1, 101);
        OGL_number(42, 730, y, msc.log_xcnt_time[i], 3, 1, 101);
    }

    double land = 0, flit = 0, nigt = 0, inst = 0, xcnt = 0;
    for (int i = 0; i <= last; i++) {
        land += msc.log_numb_land[i];
        flit += msc.log_flit_time[i];
        nigt += msc.log_nigt_time[i];
        inst += msc.log_inst_time[i];
        xcnt += msc.log_xcnt_time[i];
    }
    OGL_number(42, 478, 58, (float)land, 4, 0, 101);
    OGL_number(42, 544, 58, (float)flit, 4, 1, 101);
    OGL_number(42, 604, 58, (float)nigt, 4, 1, 101);
    OGL_number(42, 664, 58, (float)inst, 4, 1, 101);
    OGL_number(42, 724, 58, (float)xcnt, 4, 1, 101);
}
