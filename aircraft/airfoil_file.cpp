// The airfoil file (.afl): written as version 700, read in versions 700, 650, 641,
// 613 and 363; and the loading of one airfoil of an aircraft part. Compiled per
// program: the editors show what went wrong as plain messages, the simulator leaves
// it to the aircraft reader, which refuses the aircraft.
//
// Version 700 layout, after the common text header ("I", "700 version"):
//   "1234 device type code"      signature; only the first integer counts
//   30 parameters on one line    (see write_params)
//   "alpha cl cd cm:"
//   721 rows: alpha cl cd cm     the row number alone places a row on the grid
#include "aircraft/airfoil.h"
#include "shell/math_helpers.h"


#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <string>

#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/file_io.h"
#include "shell/in_line.h"
#include "shell/program_kind.h"

enum { AFL_SIGNATURE = 1234, AFL_FILE_TYPE = 2 };

char afl_err[4][500];
afl_alert_fn AFL_alert_sink = __MACIBM_alert;

static void afl_clear_err()
{
    for (auto& l : afl_err) l[0] = 0;
}

// The failure's lines are kept for the caller; the editors also show them.
static void afl_fail(const char* l1, const char* l2, const char* l3, const char* l4)
{
    const char* in[4] = {l1, l2, l3, l4};
    for (int i = 0; i < 4; i++) snprintf(afl_err[i], sizeof afl_err[i], "%s", in[i] ? in[i] : "");
    if constexpr (!APP_IS_SIM)
        AFL_alert_sink(0, afl_err[0], afl_err[1], afl_err[2], afl_err[3], ALERT_MESSAGE, __FILE__, __LINE__);
}

int gen_cl_cd_cm(airfoil_struct* afl, int RT, int Re)
{
    if (AFL_make_tables(afl, RT, Re)) return 1;
    if constexpr (!APP_IS_SIM)
        AFL_alert_sink(0, "I have generated a NAN value for this aifoil:",
                       "You have entered some parameter that has caused a div by zero!", "", "", ALERT_MESSAGE,
                       __FILE__, __LINE__);
    return 0;
}

int AFL_plain_name(const char* name)
{
    if (!FILE_plain_name(name) || strnlen(name, 40) > 39 || strstr(name, "..")) return 0;
    for (const char* c = name; *c; c++)
        if ((unsigned char)*c < 32 || *c == 127) return 0;
    return 1;
}

// ---- writing ----

struct afl_params {
    float v[30];
};

static afl_params params_of(const airfoil_struct* a, int RT, int Re)
{
    // The drag triple is written twice; readers take both and keep the second.
    return {{a->re_num[RT][Re], a->t_rat[RT], a->mach_div[RT], a->clM[RT][Re], a->clB[RT][Re],
             a->almin[RT][Re], a->almax[RT][Re], a->Llinrange, a->Lpow, a->Lstall, a->Ldrop1,
             a->Lpowstl, a->Ldrop2, a->Dmin, a->DminCL, a->Dal10, a->Dpow, a->DminCL, a->Dal10,
             a->Dpow, a->Bloc, a->Bwidth, a->Bdepth, a->Bpower, a->cmal2, a->cmal3, a->cm1,
             a->cm2, a->cm3, a->cm4}};
}

static void write_params(const airfoil_struct* a, int RT, int Re)
{
    const afl_params p = params_of(a, RT, Re);
    ouf << std::fixed << std::setprecision(6);
    for (int i = 0; i < 30; i++) ouf << p.v[i] << (i < 29 ? " " : "");
}

// A NaN or an infinity written out makes every reader refuse the file: such an airfoil
// is not written.
static bool afl_has_nan(const airfoil_struct* a, int RT, int Re)
{
    const afl_params p = params_of(a, RT, Re);
    for (const float v : p.v)
        if (!std::isfinite(v)) return true;
    for (int k = 0; k < AFL_ROWS; k++)
        if (!std::isfinite(a->cl[RT][Re][k]) || !std::isfinite(a->cd[RT][Re][k]) || !std::isfinite(a->cm[RT][Re][k]))
            return true;
    return false;
}

static void write_rows(const airfoil_struct* a, int RT, int Re)
{
    for (int k = 0; k < AFL_ROWS; k++) {
        char row[64];
        snprintf(row, sizeof row, "%6.1f %8.5f %8.5f %8.5f\n", ret_alpha(k), a->cl[RT][Re][k],
                 a->cd[RT][Re][k], a->cm[RT][Re][k]);
        ouf << row;
    }
}

// ouf writes a temporary file beside the target and renames it over the target on
// close, so a failed save leaves the old file whole.
static int afl_write(const airfoil_struct* afl, int RT, int Re, char* path)
{
    if (afl_has_nan(afl, RT, Re)) {
        afl_fail("I have generated a NAN value for this aifoil:",
                 "You have entered some parameter that has caused a div by zero!", "", "");
        return 0;
    }
    if (!ouf_open(path, AFL_FILE_TYPE, 700)) return 0;     // the file layer has said why
    ouf << AFL_SIGNATURE << " device type code\n";
    write_params(afl, RT, Re);
    ouf << "\n" << "alpha cl cd cm:" << "\n";
    write_rows(afl, RT, Re);
    ouf.close();                                            // reports its own failure
    return ouf.fail() ? 0 : 700;
}

// ---- reading ----

enum { AFL_MISSING = 0, AFL_BAD = -1 };

static sv_ifstream& afl_in() { return inf[inf_use]; }

static void skip_token()
{
    std::string t;
    afl_in() >> t;
}

// The table rows: read whole or not at all.
// One table cell. The stream's own float reader stops at "nan" and "inf", which would make
// a table holding one look short: read the word and tell a non-number apart.
static int read_cell(float* v, int* got_nan)
{
    std::string w;
    if (!(afl_in() >> w)) return 0;
    char* end = nullptr;
    *v = strtof(w.c_str(), &end);
    if (end == w.c_str() || *end) return 0;
    if (!std::isfinite(*v)) *got_nan = 1;
    return 1;
}

// 1: all rows read; 0: the table is short or holds a word that is no number; -1: a cell
// reads as "nan" or "inf"
static int read_rows(airfoil_struct* a, int RT, int Re)
{
    static float cl[AFL_ROWS], cd[AFL_ROWS], cm[AFL_ROWS];
    std::string alpha;      // ignored: the row number places the row
    int got_nan = 0;
    for (int k = 0; k < AFL_ROWS; k++)
        if (!(afl_in() >> alpha) || !read_cell(&cl[k], &got_nan) || !read_cell(&cd[k], &got_nan) ||
            !read_cell(&cm[k], &got_nan))
            return 0;
    if (got_nan) return -1;
    memcpy(a->cl[RT][Re], cl, sizeof cl);
    memcpy(a->cd[RT][Re], cd, sizeof cd);
    memcpy(a->cm[RT][Re], cm, sizeof cm);
    return 1;
}

// The parameters are scanned without the scanners' own alert: a list cut short or
// holding a non-number leaves the stream failed, and afl_read refuses the file.

// The lift curve, drag bucket and moment numbers, in the order of versions 700 and 650.
static void read_curve_params(airfoil_struct* a)
{
    a->Lpow = flt_scan(nullptr);
    a->Lstall = flt_scan(nullptr);
    a->Ldrop1 = flt_scan(nullptr);
    a->Lpowstl = flt_scan(nullptr);
    a->Ldrop2 = flt_scan(nullptr);
    a->Dmin = flt_scan(nullptr);
    for (int copy = 0; copy < 2; copy++) {      // the second copy wins
        a->DminCL = flt_scan(nullptr);
        a->Dal10 = flt_scan(nullptr);
        a->Dpow = flt_scan(nullptr);
    }
    a->Bloc = flt_scan(nullptr);
    a->Bwidth = flt_scan(nullptr);
    a->Bdepth = flt_scan(nullptr);
    a->Bpower = flt_scan(nullptr);
    a->cmal2 = flt_scan(nullptr);
    a->cmal3 = flt_scan(nullptr);
    a->cm1 = flt_scan(nullptr);
    a->cm2 = flt_scan(nullptr);
    a->cm3 = flt_scan(nullptr);
    a->cm4 = flt_scan(nullptr);
}

static void read_params_700(airfoil_struct* a, int RT, int Re)
{
    a->re_num[RT][Re] = flt_scan(nullptr);
    a->t_rat[RT] = flt_scan(nullptr);
    a->mach_div[RT] = flt_scan(nullptr);
    a->clM[RT][Re] = flt_scan(nullptr);
    a->clB[RT][Re] = flt_scan(nullptr);
    a->almin[RT][Re] = flt_scan(nullptr);
    a->almax[RT][Re] = flt_scan(nullptr);
    a->Llinrange = flt_scan(nullptr);
    read_curve_params(a);
}

// 650, and 641 with one more number after mach_div
static void read_params_650(airfoil_struct* a, int RT, int Re, int version)
{
    a->re_num[RT][Re] = flt_scan(nullptr);
    a->t_rat[RT] = flt_scan(nullptr);
    a->mach_div[RT] = flt_scan(nullptr);
    if (version == 641) flt_scan(nullptr);
    a->clM[RT][Re] = flt_scan(nullptr);
    a->clB[RT][Re] = flt_scan(nullptr);
    read_curve_params(a);
    a->almin[RT][Re] = flt_scan(nullptr);
    a->almax[RT][Re] = flt_scan(nullptr);
}

// 613 and 363: parameters only
static void read_params_613(airfoil_struct* a, int RT, int Re)
{
    skip_token();
    a->t_rat[RT] = flt_scan(nullptr);
    a->re_num[RT][Re] = flt_scan(nullptr);
    a->almin[RT][Re] = flt_scan(nullptr);
    a->almax[RT][Re] = flt_scan(nullptr);
    a->clB[RT][Re] = flt_scan(nullptr);
    a->clM[RT][Re] = flt_scan(nullptr);
    a->Lpow = flt_scan(nullptr);
    a->Lstall = flt_scan(nullptr);
    a->Ldrop1 = flt_scan(nullptr);
    a->Ldrop2 = flt_scan(nullptr);
    a->Lpowstl = flt_scan(nullptr);
    a->DminCL = flt_scan(nullptr);
    a->Dmin = flt_scan(nullptr);
    a->Dal10 = flt_scan(nullptr);
    a->Dpow = flt_scan(nullptr);
    a->cmal2 = flt_scan(nullptr);
    a->cmal3 = flt_scan(nullptr);
    a->cm1 = flt_scan(nullptr);
    a->cm2 = flt_scan(nullptr);
    a->cm3 = flt_scan(nullptr);
    a->cm4 = flt_scan(nullptr);
    a->Bwidth = flt_scan(nullptr);
    a->Bdepth = flt_scan(nullptr);
    a->Bpower = flt_scan(nullptr);
    a->Bloc = flt_scan(nullptr);
}

// Reads into a copy and keeps it only when the whole file was good, so a failed
// read leaves every slot as it was. Returns the version, AFL_MISSING or AFL_BAD.
static int afl_read(airfoil_struct* afl, int RT, int Re, char* path)
{
    static const int versions[] = {700, 650, 641, 613, 363};
    set_dir_chars(path);
    int version = 0;
    for (int v : versions)
        if (inf_open(path, AFL_FILE_TYPE, v, 0)) {
            version = v;
            break;
        }
    if (!version) {
        afl_in().close();
        return AFL_MISSING;
    }

    int signature = 0;
    if (!(afl_in() >> signature) || signature != AFL_SIGNATURE) {
        afl_in().close();
        afl_fail("This does not appear to be a valid Airfoil for Wingcaster!", path, "", "");
        return AFL_BAD;
    }
    lin_scan(nullptr);

    static airfoil_struct a;    // 35 kB: kept off the stack
    a = *afl;
    switch (version) {
    case 700:
        read_params_700(&a, RT, Re);
        lin_scan(nullptr);
        break;
    case 650:
    case 641:
        read_params_650(&a, RT, Re, version);
        lin_scan(nullptr);
        a.Llinrange = 10.0f;
        break;
    case 613:
        read_params_613(&a, RT, Re);
        lin_scan(nullptr);
        a.mach_div[RT] = flt_scan(nullptr);
        a.Llinrange = 10.0f;
        break;
    case 363:
        read_params_613(&a, RT, Re);
        lin_scan(nullptr);
        a.mach_div[RT] = 0.75f;
        a.Llinrange = 10.0f;
        break;
    }
    if (afl_in().fail()) {
        afl_in().close();
        afl_fail("This airfoil file's parameter list is cut short or holds a non-number:", path,
                 "It is corrupt!", "Throw it away or fix it in Wingcaster!");
        return AFL_BAD;
    }
    int rows_ok = 1;
    if (version == 700 || version == 650 || version == 641) {
        lin_scan(nullptr);      // the "alpha cl cd cm:" line
        rows_ok = read_rows(&a, RT, Re);
    }
    afl_in().close();
    if (rows_ok < 0) {
        afl_fail("I have found a NAN value for this aifoil:", path, "It is corrupt!",
                 "Throw it away or fix it in Wingcaster!");
        return AFL_BAD;
    }
    if (!rows_ok) {
        afl_fail("This airfoil file's table of 721 rows is short or unreadable:", path,
                 "It is corrupt!", "Throw it away or fix it in Wingcaster!");
        return AFL_BAD;
    }
    // The older versions keep no tables: made from the parameters, they must be numbers.
    if ((version == 613 || version == 363) && !AFL_make_tables(&a, RT, Re)) {
        afl_fail("I have found a NAN value for this aifoil:", path, "It is corrupt!",
                 "Throw it away or fix it in Wingcaster!");
        return AFL_BAD;
    }
    *afl = a;
    return version;
}

int IO_afl(int IO_type, airfoil_struct* afl, int RT, int Re, char* path)
{
    if (IO_type != 0 && IO_type != 1) return 0;
    if (!afl || !path || !intrange(RT, 0, 1) || !intrange(Re, 0, 1)) return 0;
    afl_clear_err();
    if (IO_type == 1) return afl_write(afl, RT, Re, path);
    const int r = afl_read(afl, RT, Re, path);
    return r > 0 ? r : 0;
}

// ---- one airfoil of an aircraft part ----

static int usable_candidate(char* path, const char* folder, const char* foil_name)
{
    if (snprintf(path, 500, "%s%s", folder, foil_name) >= 500) return 0;     // too long: not there
    char probe[500];
    memcpy(probe, path, 500);
    return FILE_inside_app(probe);      // a link out of the application folder is not followed
}

int load_foil_for_part(const char* foil_name, int p, int en, int RT, int Re)
{
    afl_clear_err();
    if (!intrange(p, 0, ACF_SLOTS - 1) || !intrange(en, 0, VEH_FOIL_PARTS - 1) || !intrange(RT, 0, 1) ||
        !intrange(Re, 0, 1))
        return 0;
    veh_struct& v = veh[p];
    char shown_name[40];
    snprintf(shown_name, sizeof shown_name, "%s", foil_name ? foil_name : "");
    char descrip[500];
    snprintf(descrip, sizeof descrip, "%.*s %.*s", 200, v.name, 200, mnw.text[820 + en]);

    if (!AFL_plain_name(foil_name)) {
        afl_fail("This airfoil name is not a plain file name of at most 39 characters:", shown_name, descrip,
                 "An airfoil is named without folders or \"..\".");
        return 0;
    }

    // the aircraft's own folder: its path less its file name
    const size_t plen = strnlen(v.path, sizeof v.path), nlen = strnlen(v.name, sizeof v.name);
    char own_folder[500];
    snprintf(own_folder, sizeof own_folder, "%.*sairfoils:", (int)(plen >= nlen ? plen - nlen : 0), v.path);
    char afl_path_special[500], afl_path_default[500];
    const int special_ok = usable_candidate(afl_path_special, own_folder, foil_name);
    const int default_ok = usable_candidate(afl_path_default, afl_path, foil_name);

    airfoil_struct* a = &v.afl[en];
    int r = AFL_MISSING;
    char path[500];
    if (special_ok) {
        memcpy(path, afl_path_special, sizeof path);
        r = afl_read(a, RT, Re, path);
    }
    if (r == AFL_MISSING && default_ok) {
        memcpy(path, afl_path_default, sizeof path);
        r = afl_read(a, RT, Re, path);
    }
    if (r == AFL_BAD) return 0;     // afl_read has said why
    if (r == AFL_MISSING) {
        afl_fail("An airfoil file could not be found! The airfoil paths I checked are:", afl_path_special,
                 afl_path_default, descrip);
        return 0;
    }

    int got_nan = 0, got_negCD = 0;
    for (int k = 0; k < AFL_ROWS; k++) {
        if (check_nan(a->cl[RT][Re][k]) || check_nan(a->cd[RT][Re][k]) || check_nan(a->cm[RT][Re][k]))
            got_nan = 1;
        if (a->cd[RT][Re][k] < 0.0f) got_negCD = 1;
    }
    // the first reason stays in afl_err; the editors show each
    if (got_nan)
        afl_fail("I have found a NAN value for this aifoil:", shown_name, "It is corrupt!",
                 "Throw it away or fix it in Wingcaster!");
    if (got_negCD) {
        char first[4][500];
        memcpy(first, afl_err, sizeof first);
        afl_fail("I have found a NEGATIVE DRAG for this aifoil:", shown_name, "It is corrupt!",
                 "Throw it away or fix it in Wingcaster!");
        if (got_nan) memcpy(afl_err, first, sizeof first);
    }
    return (got_nan || got_negCD) ? 0 : 1;
}
