// The file layer. Sections: streams; globals and file types; paths; header open;
// scanners; extensions.
#include "shell/file_io.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "shell/alert.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"

// ---- streams --------------------------------------------------------------

sv_ifstream::sv_ifstream() : std::istream(nullptr) { rdbuf(&buf); }

void sv_ifstream::open(const char* path, std::ios::openmode mode)
{
    close();
    clear();
    // One read into storage sized from the file itself; a file that grows meanwhile
    // keeps what was there when it was sized.
    FILE* f = path ? fopen(path, "rb") : nullptr;
    struct stat st;
    bool ok = f && fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode);   // not a folder
    size_t n = 0;
    std::unique_ptr<char[]> data;
    if (ok) {
        const size_t want = (size_t)st.st_size;
        data.reset(new char[want ? want : 1]);
        n = fread(data.get(), 1, want, f);
        if (ferror(f)) ok = false;
    }
    if (f) fclose(f);
    if (!ok) {
        setstate(std::ios::failbit);
        return;
    }
    if (!(mode & std::ios::binary)) {
        // CR LF reads as one line end, as text mode does on the files' home platform
        char* d = data.get();
        size_t o = 0;
        for (size_t i = 0; i < n; i++) {
            if (d[i] == '\r' && i + 1 < n && d[i + 1] == '\n') continue;
            d[o++] = d[i];
        }
        n = o;
    }
    buf.bytes = std::move(data);
    buf.count = n;
    buf.reset();
    opened = true;
}

void sv_ifstream::close()
{
    if (!opened) {
        setstate(std::ios::failbit);    // as a file stream does
        return;
    }
    buf.bytes.reset();
    buf.count = 0;
    buf.reset();
    opened = false;
}

std::streambuf::pos_type sv_ifstream::membuf::seekoff(off_type off, std::ios::seekdir dir, std::ios::openmode which)
{
    if (!(which & std::ios::in)) return pos_type(off_type(-1));
    off_type base = 0;
    if (dir == std::ios::cur) base = gptr() - eback();
    else if (dir == std::ios::end) base = (off_type)count;
    const off_type p = base + off;
    if (p < 0 || p > (off_type)count) return pos_type(off_type(-1));
    setg(begin(), begin() + p, begin() + count);
    return pos_type(p);
}

std::streambuf::pos_type sv_ifstream::membuf::seekpos(pos_type pos, std::ios::openmode which)
{
    return seekoff(off_type(pos), std::ios::beg, which);
}

static void save_failure_message(const char* path)
{
    const char* l3 = APP_IS_TERRAMOLD
        ? "It is recommended that you only use Terramold to modify existing .env files, not create new ones."
        : "Could the file be flagged as read-only? This happens in Windows if you copy it from a CD!";
    const char* l4 = APP_IS_TERRAMOLD
        ? "Copy scenery folders from the DATA folder on your Skyvale CD, and use those files as starting-points for your work."
        : "Try putting this app in the background and then flag the file as NOT read-only, or creating the folder listed in the path above.";
    MACIBM_alert(0, "I could not save the file! Could the directory that the file sits in be missing? Or flagged as READ-ONLY by the operating system? (Windows machines typically do this).",
                 path, l3, l4, ALERT_MESSAGE);
}

sv_ofstream::sv_ofstream() : std::ostream(nullptr) { rdbuf(&fb); }

sv_ofstream::~sv_ofstream() { discard(); }

void sv_ofstream::open(const char* path, std::ios::openmode mode)
{
    if (fb.is_open()) close();
    clear();
    target = path ? path : "";
    temp = target + ".tmp";
    if (target.empty() || !fb.open(temp, mode | std::ios::out | std::ios::trunc)) setstate(std::ios::failbit);
}

void sv_ofstream::close()
{
    if (!fb.is_open()) {
        setstate(std::ios::failbit);
        return;
    }
    flush();
    bool ok = good();
    if (!fb.close()) ok = false;
    if (ok && rename(temp.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) {
        remove(temp.c_str());
        setstate(std::ios::failbit);
        if (!quiet) save_failure_message(target.c_str());
    }
}

void sv_ofstream::discard()
{
    if (!fb.is_open()) return;
    fb.close();
    remove(temp.c_str());
    setstate(std::ios::failbit);
}

// ---- globals and file types -------------------------------------------------

sv_ofstream ouf;
sv_ifstream inf[2];
int inf_use;
int inf_is_bin[2];
int ouf_is_bin;
int rev_inf_bin;
char x_eln = '\n';
std::string copyright_apt, copyright_nav;

bool ftype_is_bin(int ftype)
{
    switch (ftype) {
    case 3: case 4: case 11: case 12: case 13: case 16: case 17: case 21: return true;
    default: return false;
    }
}

static sv_ifstream& cur_inf() { return inf[inf_use == 1 ? 1 : 0]; }
static int& cur_inf_is_bin() { return inf_is_bin[inf_use == 1 ? 1 : 0]; }

void FILE_swap_4(void* bytes)
{
    unsigned char* b = static_cast<unsigned char*>(bytes);
    std::reverse(b, b + 4);
}

void FILE_swap_8(void* bytes)
{
    unsigned char* b = static_cast<unsigned char*>(bytes);
    std::reverse(b, b + 8);
}

// ---- paths ----------------------------------------------------------------------

// Where conversion starts: after the application folder when the path begins with it.
static size_t below_app(const char* path)
{
    const size_t n = strnlen(app_path, sizeof app_path);
    return (n && strncmp(path, app_path, n) == 0) ? n : 0;
}

void set_dir_chars(char* path)
{
    if (!path) return;
    for (char* c = path + below_app(path); *c; c++)
        if (*c == ':' || *c == '\\') *c = '/';
}

int is_a_dir_char(char c) { return c == ':' || c == '/' || c == '\\' ? 1 : 0; }

void set_dir_chars(std::string& str_path)
{
    char b[500];
    C_to_C(str_path.c_str(), b);
    set_dir_chars(b);
    str_path = b;
}

static bool exists(const std::string& p)
{
    struct stat st;
    return stat(p.c_str(), &st) == 0;
}

// The smallest name in folder dir equal to name but for case ("" when none).
static std::string case_blind_entry(const std::string& dir, const std::string& name)
{
    if (name == "." || name == "..") return "";
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return "";
    std::string best;
    while (dirent* e = readdir(d))
        if (strcasecmp(e->d_name, name.c_str()) == 0 && (best.empty() || strcmp(e->d_name, best.c_str()) < 0))
            best = e->d_name;
    closedir(d);
    return best;
}

std::string FILE_find_path(const char* path, int for_write)
{
    if (!path) return "";
    const std::string p = path;
    if (exists(p)) return p;
    const size_t slash = p.rfind('/');
    if (for_write && (slash == std::string::npos || exists(p.substr(0, slash + 1)))) return p;

    size_t start = below_app(path);
    if (start == 0 && !p.empty() && p[0] == '/') start = 1;
    std::string cur = p.substr(0, start);
    size_t i = start;
    while (i <= p.size()) {
        size_t j = p.find('/', i);
        const bool last = j == std::string::npos;
        if (last) j = p.size();
        const std::string comp = p.substr(i, j - i);
        if (last && for_write) return cur + comp;
        if (!comp.empty() && !exists(cur + comp)) {
            const std::string match = case_blind_entry(cur, comp);
            if (match.empty()) return p;    // nothing like it: let the open fail on the given name
            cur += match;
        } else {
            cur += comp;
        }
        if (last) break;
        cur += '/';
        i = j + 1;
    }
    return cur;
}

int FILE_plain_name(const char* name)
{
    if (!name) return 0;
    const size_t n = strnlen(name, 256);
    if (n == 0 || n >= 256) return 0;
    if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) return 0;
    return strpbrk(name, "/\\:") == nullptr;
}

// Canonical form of a path whose last part may not exist yet.
static bool canonical(const std::string& p, std::string& out)
{
    char r[PATH_MAX];
    if (realpath(p.c_str(), r)) {
        out = r;
        return true;
    }
    const size_t slash = p.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : p.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
    if (name.empty() || name == "." || name == ".." || !realpath(dir.c_str(), r)) return false;
    out = std::string(r) + "/" + name;
    return true;
}

int make_dir(const char* path)
{
    if (!path || !path[0]) return 0;
    std::string p = path;
    set_dir_chars(p);
    const std::string found = FILE_find_path(p.c_str(), 1);
    if (mkdir(found.c_str(), 0755) == 0) return 1;
    struct stat st;
    return errno == EEXIST && stat(found.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int FILE_inside_folder(const char* path, const char* folder)
{
    if (!path || !folder || !folder[0] || !app_path[0]) return 0;
    std::string p = path, f = folder;
    set_dir_chars(p);
    set_dir_chars(f);
    std::string top, full;
    if (!canonical(FILE_find_path(f.c_str(), 0), top) || !canonical(FILE_find_path(p.c_str(), 1), full)) return 0;
    if (top.back() != '/') top += '/';
    return full.compare(0, top.size(), top) == 0;
}

int FILE_inside_app(const char* path) { return FILE_inside_folder(path, app_path); }

// ---- header open ----------------------------------------------------------

int inf_open(char* C_path, int ftype, int version, int alert_bad_version)
{
    set_dir_chars(C_path);
    sv_ifstream& in = cur_inf();
    in.clear();
    if (in.is_open()) in.close();
    in.clear();
    const bool bin = ftype_is_bin(ftype);
    cur_inf_is_bin() = bin;
    in.open(FILE_find_path(C_path, 0).c_str(), bin ? std::ios::in | std::ios::binary : std::ios::in);
    if (!in.good()) return 0;           // a missing file is an ordinary result
    if (ftype == 20) return 1;

    const int letter = in.get();
    if (bin) {
        if (letter != 'a' && letter != 'i') return 0;
        rev_inf_bin = letter == 'a';
    } else {
        if (letter != 'A' && letter != 'I') return 0;
        const int e = in.get();
        if (e != EOF) x_eln = (char)e;
    }
    if (version > 0) {
        int32_t v = 0;
        // A header too short to hold its version is a failed open, not a scanning error.
        if (bin) {
            unsigned char b[4];
            if (!in.read(reinterpret_cast<char*>(b), 4)) return 0;
            if (rev_inf_bin) FILE_swap_4(b);
            memcpy(&v, b, 4);
        } else if (!(in >> v)) {
            return 0;
        }
        if (v != version) {
            if (alert_bad_version)
                MACIBM_alert(0, "The following file is the wrong version for this version of Skyvale:", C_path,
                             "Throw that file away.",
                             "You may have to re-install Skyvale from the CD into a new folder, and throw away this folder, if you cannot update or delete this file.",
                             alert_bad_version == 2 ? ALERT_MESSAGE : ALERT_FATAL);
            return 0;
        }
        if (!bin) str_scan_to_EOL(C_s, 500);
    }
    return in.good() ? 1 : 0;
}

int ouf_open(char* C_path, int ftype, int version)
{
    set_dir_chars(C_path);
    const size_t n = strlen(C_path);
    if (n > 3)
        for (size_t i = n - 3; i < n; i++) xchr_to_lower(&C_path[i]);
    ouf.clear();
    if (ouf.is_open()) ouf.close();
    ouf.clear();
    ouf_is_bin = ftype_is_bin(ftype);
    const std::string real = FILE_find_path(C_path, 1);
    if (ouf_is_bin) {
        ouf.open(real.c_str(), std::ios::out | std::ios::binary);
        if (ouf.good()) {
            const uint32_t u = (uint32_t)version;
            const unsigned char h[5] = {'i', (unsigned char)u, (unsigned char)(u >> 8), (unsigned char)(u >> 16),
                                        (unsigned char)(u >> 24)};
            ouf.write(reinterpret_cast<const char*>(h), 5);
        }
    } else {
        ouf.open(real.c_str(), std::ios::out);
        ouf.setf(std::ios::fixed, std::ios::floatfield);
        if (ouf.good() && ftype != 20) {
            ouf << "I\n" << version << ' ';
            if (ftype == 22) ouf << copyright_apt;
            else if (ftype == 23) ouf << copyright_nav;
            else ouf << "version";
            ouf << '\n';
        }
    }
    if (!ouf.good()) {
        ouf.discard();
        if (!ouf.quiet) save_failure_message(C_path);
        return 0;
    }
    return 1;
}

// ---- scanners ---------------------------------------------------------------

static bool eoln(int c, const sv_ifstream& in)
{
    return c == (unsigned char)x_eln || c == 13 || c == 10 || in.fail();
}

static bool eowd(int c, const sv_ifstream& in) { return eoln(c, in) || c == 9 || c == 32 || c == 44; }

int check_scan(const char* fname)
{
    sv_ifstream& in = cur_inf();
    if (!in.fail()) return 1;
    if (!fname) return 0;   // the caller handles the failure
    if ((strcmp(fname, "prefs") == 0 || strcmp(fname, "checklist") == 0)) {
        in.close();
        return 0;
    }
    MACIBM_alert(0, "File-scanning error!", "", "file:", fname, ALERT_FATAL);
    return 0;
}

template <class T> static T raw_scan(sv_ifstream& in, bool swap)
{
    unsigned char b[sizeof(T)];
    T v{};
    if (in.read(reinterpret_cast<char*>(b), sizeof(T))) {
        if (swap) std::reverse(b, b + sizeof(T));
        memcpy(&v, b, sizeof(T));
    }
    return v;
}

template <class T> static T scan_value(const char* fname)
{
    sv_ifstream& in = cur_inf();
    T v{};
    if (cur_inf_is_bin()) v = raw_scan<T>(in, rev_inf_bin != 0);
    else in >> v;
    if (!check_scan(fname)) return T{};
    return in.fail() ? T{} : v;
}

int int_scan(const char* fname) { return scan_value<int32_t>(fname); }
float flt_scan(const char* fname) { return scan_value<float>(fname); }
double dob_scan(const char* fname) { return scan_value<double>(fname); }

char chr_scan(const char* fname)
{
    sv_ifstream& in = cur_inf();
    char c = 0;
    if (cur_inf_is_bin()) {
        const int g = in.get();
        if (g != EOF) c = (char)g;
    } else {
        in >> c;
    }
    if (!check_scan(fname)) return 0;
    return in.fail() ? 0 : c;
}

void lin_scan(const char* fname)
{
    sv_ifstream& in = cur_inf();
    const bool was_ok = !in.fail();
    const bool at_end = in.eof();       // the read before ended the file's last line
    int n = 0;
    for (;;) {
        const int c = in.get();
        if (c == EOF) {
            // a last line without its line end ends like any other
            if (was_ok && (n > 0 || at_end) && in.eof() && !in.bad()) in.clear(std::ios::eofbit);
            break;
        }
        n++;
        if (eoln(c, in)) break;
    }
    check_scan(fname);
}

int wrd_scan(char* C_string, int dim, int forcelen)
{
    sv_ifstream& in = cur_inf();
    if (!C_string || dim < 1) return in.good() ? 1 : 0;
    int n = 0;
    for (;;) {
        const bool last = forcelen && n == dim - 1;
        const int c = in.get();
        if (c == EOF || in.fail()) break;
        const bool end = eowd(c, in);
        if (forcelen) {
            if (!end) C_string[n++] = (char)c;
            if (last) break;
        } else {
            if (end) {
                if (n > 0) break;
                continue;
            }
            C_string[n] = (char)c;
            if (n < dim - 1) n++;
        }
    }
    C_string[n] = 0;
    return in.fail() ? 0 : 1;
}

void str_scan(char* C_string, int dim, int stop_for_comma)
{
    sv_ifstream& in = cur_inf();
    if (!C_string || dim < 1) return;
    if (cur_inf_is_bin()) {
        in.read(C_string, dim);
        return;
    }
    int n = 0;
    bool started = false;
    for (;;) {
        const int c = in.get();
        if (c == EOF || in.fail()) {
            C_string[n < dim ? n : dim - 1] = 0;
            return;
        }
        if (!started && (c == ' ' || c == '\t')) continue;
        started = true;
        // the ending character is stored too and then becomes the terminator, so
        // a longer text keeps dim-2 characters
        if (dim >= 2) {
            if (n < dim - 1) C_string[n++] = (char)c;
            else C_string[dim - 2] = (char)c;
        }
        if (eoln(c, in) || (stop_for_comma && c == ',')) break;
    }
    C_string[n > 0 ? n - 1 : 0] = 0;
}

void str_scan_to_EOL(char* C_string, int dim) { str_scan(C_string, dim, 0); }
void str_scan_to_COM(char* C_string, int dim) { str_scan(C_string, dim, 1); }

// ---- extensions -----------------------------------------------------------------

void set_ext(char* cs, int file_type)
{
    if (!cs) return;
    const size_t n = strnlen(cs, 500);
    if (n > 4 && cs[n - 4] == '.') cs[n - 4] = 0;
    static const char* const ext[] = {"", "", ".AFL", ".WPN", ".ACF", ".OBJ", ".SIT", ".SMO", ".TXT", ".FMS", ".GAM",
                                      ".TRA", ".CAR", ".SPA", ".REG", ".WAV", ".BMP"};
    if (file_type >= 0 && file_type < (int)(sizeof ext / sizeof ext[0])) app_C(cs, ext[file_type]);
}
