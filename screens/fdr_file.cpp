// Reading a flight data recorder file. Sections: the columns, scanning, the records,
// the aircraft, reading a file, the clock.
#include "screens/fdr_file.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "aircraft/plane_load.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/app_callbacks.h"
#include "shell/file_io.h"
#include "shell/in_line.h"
#include "shell/text_helpers.h"
#include "sim/snapshot.h"

fdr_struct fdr;

// ---- the columns ----

const char* const fdr_label[FDR_COLUMNS] = {
    " time secon", " temp deg C", "  lon degre", "  lat degre", "h msl    ft", "h rad    ft", " ailn ratio",
    " elev ratio", " rudd ratio", " ptch   deg", " roll   deg", " hdng   deg", "speed  KIAS", "  VVI ft/mn",
    " mach     #", "  AOA   deg", "stall  warn", "flapR ratio", "flapS ratio", " slat ratio", " sbrk ratio",
    " gear handl", "Ngear  down", "Lgear  down", "Rgear  down", "OBS-1   deg", "OBS-2   deg", "DME-1    nm",
    "DME-2    nm", "NAV-1 h-def", "NAV-2 h-def", "NAV-1 v-def", "NAV-2 v-def", "   OM  over", "   MM  over",
    "   IM  over", "f-dir   0/1", "f-dir  ptch", "f-dir  roll", "ktmac   0/1", "throt  mode", "  hdg  mode",
    "  alt  mode", " hnav  mode", " vnav  mode", " back  mode", "speed selec", "  hdg selec", "  vvi selec",
    "  alt selec", "s-bar in hg", "   DH    ft", "Mwarn   0/1", "Mcaut   0/1", " GPWS   0/1", "throt ratio",
    "throt ratio", "throt ratio", "throt ratio", "   N1     %", "   N1     %", "   N1     %", "   N1     %",
    "   N2     %", "   N2     %", "   N2     %", "   N2     %", "  EPR   ind", "  EPR   ind", "  EPR   ind",
    "  EPR   ind", "  EGT deg C", "  EGT deg C", "  EGT deg C", "  EGT deg C", "   FF lb/hr", "   FF lb/hr",
    "   FF lb/hr", "   FF lb/hr", " torq ft*lb", " torq ft*lb", " torq ft*lb", " torq ft*lb", "p-set   rpm",
    "p-set   rpm", "p-set   rpm", "p-set   rpm", "p-pit   deg", "p-pit   deg", "p-pit   deg", "p-pit   deg"};

namespace {
enum unit_enum { U_SAME, U_FT, U_LBH, U_FTLB, U_RPM };

// Where a column lives: one of the three pointers, the file's unit, and for an int
// field the range it is held to.
struct column_struct {
    float*    f;
    int32_t*  i;
    double*   d;
    unit_enum unit;
    int       lo, hi;
};

constexpr column_struct F(float* p, unit_enum u = U_SAME) { return {p, nullptr, nullptr, u, 0, 0}; }
constexpr column_struct I(int32_t* p, int lo, int hi) { return {nullptr, p, nullptr, U_SAME, lo, hi}; }
constexpr column_struct D(double* p, unit_enum u = U_SAME) { return {nullptr, nullptr, p, u, 0, 0}; }
}

static flt_struct& f0 = flt[0];

// Column 0 (the time) is handled by hand: it sets two clocks.
static const column_struct column[FDR_COLUMNS] = {
    F(&mnw.inet_time), F(&con.lcl_T_cel), D(&f0.dob_lon), D(&f0.dob_lat), D(&f0.dob_ele, U_FT),
    F(&f0.y_agl_mtr, U_FT), F(&f0.FC_roll), F(&f0.FC_ptch), F(&f0.FC_hdng), F(&f0.the), F(&f0.phi), F(&f0.psi),
    F(&f0.v_ind_kts), F(&f0.vvi_ind_fpm), F(&f0.Mach), F(&f0.alpha), I(&f0.stall_warning, 0, 1), F(&f0.flap_rqst),
    F(&f0.flap_rat), F(&f0.slat_rat), F(&f0.sbrk_rat), I(&f0.gear_handle, 0, 1), F(&veh[0].gear_deploy[67]),
    F(&veh[0].gear_deploy[68]), F(&veh[0].gear_deploy[69]), F(&nav.OBS_mag[0]), F(&nav.OBS_mag[1]),
    F(&nav.dme_dist_nm[0]), F(&nav.dme_dist_nm[1]), F(&nav.hdef_dot[0]), F(&nav.hdef_dot[1]), F(&nav.vdef_dot[0]),
    F(&nav.vdef_dot[1]), I(&nav.ovr_OM, 0, 1), I(&nav.ovr_MM, 0, 1), I(&nav.ovr_IM, 0, 1), I(&nav.mode_fdir, 0, 2),
    F(&nav.fd_ptch), F(&nav.fd_roll), I(&nav.km_is_mach, 0, 1), I(&nav.mode_thro, 0, 255), I(&nav.mode_hdng, 0, 255),
    I(&nav.mode_alt_, 0, 255), I(&nav.mode_hnav, 0, 255), I(&nav.mode_vnav, 0, 255), I(&nav.loc_is_back, 0, 1),
    F(&nav.asi_hold_kts_mac), F(&nav.hdg_hold_mag), F(&nav.vvi_hold_fpm), F(&nav.alt_hold_ft_dial),
    F(&nav.baro_setting_HG), F(&nav.radalt_bug_ft), I(&set.ann_code[0], 0, 1), I(&set.ann_code[1], 0, 1),
    I(&set.BB_pullup, 0, 1),
    F(&f0.CONT_thro_ref[0]), F(&f0.CONT_thro_ref[1]), F(&f0.CONT_thro_ref[2]), F(&f0.CONT_thro_ref[3]),
    F(&f0.ENGN_N1_[0]), F(&f0.ENGN_N1_[1]), F(&f0.ENGN_N1_[2]), F(&f0.ENGN_N1_[3]),
    F(&f0.ENGN_N2_[0]), F(&f0.ENGN_N2_[1]), F(&f0.ENGN_N2_[2]), F(&f0.ENGN_N2_[3]),
    F(&f0.ENGN_EPR[0]), F(&f0.ENGN_EPR[1]), F(&f0.ENGN_EPR[2]), F(&f0.ENGN_EPR[3]),
    F(&f0.ENGN_EGT_cel[0]), F(&f0.ENGN_EGT_cel[1]), F(&f0.ENGN_EGT_cel[2]), F(&f0.ENGN_EGT_cel[3]),
    F(&f0.ENGN_FF_kgs[0], U_LBH), F(&f0.ENGN_FF_kgs[1], U_LBH), F(&f0.ENGN_FF_kgs[2], U_LBH),
    F(&f0.ENGN_FF_kgs[3], U_LBH),
    F(&f0.ENGN_TRQ_nm[0], U_FTLB), F(&f0.ENGN_TRQ_nm[1], U_FTLB), F(&f0.ENGN_TRQ_nm[2], U_FTLB),
    F(&f0.ENGN_TRQ_nm[3], U_FTLB),
    F(&f0.CONT_prop_rsc[0], U_RPM), F(&f0.CONT_prop_rsc[1], U_RPM), F(&f0.CONT_prop_rsc[2], U_RPM),
    F(&f0.CONT_prop_rsc[3], U_RPM),
    F(&f0.POINT_pitch_deg_ref[0]), F(&f0.POINT_pitch_deg_ref[1]), F(&f0.POINT_pitch_deg_ref[2]),
    F(&f0.POINT_pitch_deg_ref[3])};

static double to_file(unit_enum u)
{
    switch (u) {
    case U_FT: return con.mtrstoft;
    case U_LBH: return con.kgstolbh;
    case U_FTLB: return con.nmtoftlb;
    case U_RPM: return con.rsctorpm;
    default: return 1.0;
    }
}

static double from_file(unit_enum u)
{
    switch (u) {
    case U_FT: return con.fttomtrs;
    case U_LBH: return con.lbhtokgs;
    case U_FTLB: return con.ftlbtonm;
    case U_RPM: return con.rpmtorsc;
    default: return 1.0;
    }
}

float FDR_column(int c)
{
    if (c < 0 || c >= FDR_COLUMNS) return 0.0f;
    const column_struct& k = column[c];
    if (k.i) return (float)*k.i;
    if (k.d) return (float)(*k.d * to_file(k.unit));
    return (float)(*k.f * to_file(k.unit));
}

// One DATA record as the file gives it, with the start time in force when it was read.
struct row_struct {
    float v[FDR_COLUMNS];
    float start_time;
};
static std::vector<row_struct> rows;   // this read's records, at most one per snapshot

// The record's values into the live state of the user's aircraft, where snap_save
// takes them from.
static void put_row(const row_struct& r)
{
    for (int c = 0; c < FDR_COLUMNS; c++) {
        const column_struct& k = column[c];
        const float v = r.v[c];
        if (k.i) *k.i = (int32_t)std::trunc(fltlim(v, (float)k.lo, (float)k.hi));
        else if (k.d) *k.d = (double)v * from_file(k.unit);   // a single-precision value, widened
        else *k.f = (float)(v * from_file(k.unit));
    }
    mnw.locl_time = r.start_time + r.v[0];
    f0.dob_lat = fltlim(r.v[3], -90.0f, 90.0f);
    f0.dob_lon = fltwrap(r.v[2], -180.0f, 180.0f);
}

// ---- scanning ----

static sv_ifstream& in() { return inf[inf_use]; }

// Whether the last character a scan took ended its line (or the file did): the line
// skip after it must then take nothing more, whichever line ends the file has.
static bool line_done()
{
    if (in().fail()) return true;
    std::streambuf* b = in().rdbuf();
    if (b->sungetc() == EOF) return false;
    const int c = b->sbumpc();
    return c == '\n' || c == '\r';
}

static void skip_line()
{
    if (!line_done()) lin_scan(nullptr);
}

// Decimal text to single precision: no number, not finite or beyond 1e9 gives 0.
static float number_of(const char* w)
{
    char* end = nullptr;
    const float v = strtof(w, &end);
    if (end == w || !std::isfinite(v) || std::fabs(v) > 1e9f) return 0.0f;
    return v;
}

// The next word as a number; *got 0 when the file ended before one.
static float number(int* got)
{
    char w[64];
    wrd_scan(w, sizeof w, 0);
    *got = w[0] != 0;
    return number_of(w);
}

// Whether another word stands on the current line: blanks, tabs and commas before it
// are taken. PRES and WIND read only their own line, so a record short of its numbers
// cannot take the next record's key for one.
static bool word_on_line()
{
    std::streambuf* b = in().rdbuf();
    for (;;) {
        const int c = b->sgetc();
        if (c != ' ' && c != '\t' && c != ',') return c != EOF && c != '\n' && c != '\r';
        b->sbumpc();
    }
}

// A text field up to the next comma or line end, cut to 499 characters; the rest of its
// line is skipped.
static void text_field(char* out)
{
    char t[FDR_TEXT + 1];
    str_scan_to_COM(t, sizeof t);
    C_to_C(t, out);
    skip_line();
}

// The digit at position k of a TIME or DATE text; past its end 0.
static int digit(const char* s, size_t k) { return k < strnlen(s, FDR_TEXT) ? chr_to_int(s[k]) : 0; }

// ---- the records ----

namespace {
struct read_struct {
    bool acft_seen;     // this file has an ACFT record
    long records;       // DATA records taken
};
}

static void data_record(read_struct& r)
{
    row_struct row{};
    for (int c = 0; c < FDR_COLUMNS; c++) {
        int got = 0;
        row.v[c] = number(&got);
        if (!got) return;   // the file ended inside the record: it is dropped
    }
    row.start_time = fdr.start_time;
    // Past the ring's end every record overwrites its last snapshot.
    if ((int)rows.size() < PAT_SNAPS) rows.push_back(row);
    else rows.back() = row;
    r.records++;
}

static void pres_record()
{
    int got = 0;
    const float hg = word_on_line() ? number(&got) : 0.0f;
    if (!got) {
        skip_line();
        return;
    }
    // The local pressure is worked out again every frame from the sea-level one: that is
    // where a recorded pressure must go to last. Held as the weather screen holds it.
    con.sl_P_pas = con.lcl_P_pas = fltlim(hg, 0.0f, 250.0f) * con.hg_topas;
    snprintf(fdr.pres_str, sizeof fdr.pres_str, "%3.2f", con.lcl_P_pas * con.pasto_hg);
    skip_line();
}

static void wind_record()
{
    int got_dir = 0, got_spd = 0;
    const float dir = word_on_line() ? number(&got_dir) : 0.0f;
    const float spd = got_dir && !line_done() && word_on_line() ? number(&got_spd) : 0.0f;
    if (!got_dir) {
        skip_line();
        return;
    }
    const float d = fltwrap(dir, 0.0f, 360.0f), s = fltmax2(spd, 0.0f);
    for (int k = 0; k < 3; k++) {
        atm.set_wind_dir_mag[k] = d;
        atm.set_wind_spd_kts[k] = s;
    }
    snprintf(fdr.wind_str, sizeof fdr.wind_str, "%1.0f deg @ %1.0f kt", d, s);
    skip_line();
}

static void time_record()
{
    text_field(fdr.time_str);
    const char* t = fdr.time_str;
    const int s = 36000 * digit(t, 0) + 3600 * digit(t, 1) + 600 * digit(t, 3) + 60 * digit(t, 4) + 10 * digit(t, 6) +
                  digit(t, 7);
    fdr.start_time = (float)intlim(s, 0, 86400);
}

static void date_record()
{
    text_field(fdr.date_str);
    const char* t = fdr.date_str;
    // Months of 30 days; the year is not used.
    const int d = 300 * digit(t, 0) + 30 * (digit(t, 1) - 1) + 10 * digit(t, 3) + digit(t, 4) - 1;
    mnw.locl_date_jan1 = intlim(d, 0, 359);
}

// One record after its key and the separator; sep_ended: the separator was a line end,
// so the record has no data on its line.
static void record(const char* key, bool sep_ended, read_struct& r)
{
    const auto is = [key](const char* k) { return lo_case_strcmp(key, k) == 0; };
    if (is("DATA")) {
        data_record(r);   // its numbers may run over any number of lines
        return;
    }
    if (sep_ended) return;
    if (is("ACFT")) {
        text_field(fdr.acf_name);
        r.acft_seen = true;
    } else if (is("TAIL")) {
        text_field(fdr.tail_num);
    } else if (is("TIME")) {
        time_record();
    } else if (is("DATE")) {
        date_record();
    } else if (is("PRES")) {
        pres_record();
    } else if (is("WIND")) {
        wind_record();
    } else if (is("WARN")) {
        char word[64], text[FDR_TEXT];
        wrd_scan(word, sizeof word, 0);
        if (!line_done()) text_field(text);
    } else {
        skip_line();   // COMM, TEXT and keys we do not know
    }
}

// ---- the aircraft ----

// app_path + rel into full when it names an existing ".acf" file inside the application
// folder; rel comes from a file anyone may have written.
static bool usable_aircraft(const char* rel, char* full)
{
    if (!rel[0]) return false;
    C_plus_C(app_path, rel, full);
    const size_t n = strnlen(full, FDR_TEXT);
    if (n < 4 || lo_case_strcmp(full + n - 4, ".acf") != 0 || !FILE_inside_app(full)) return false;
    char conv[FDR_TEXT];
    C_to_C(full, conv);
    set_dir_chars(conv);
    std::error_code ec;
    return std::filesystem::is_regular_file(FILE_find_path(conv, 0), ec);
}

// The aircraft the file names is loaded; without one (or with one refused) the aircraft
// already loaded stays as it is, not loaded again.
static void take_aircraft(const read_struct& r)
{
    char full[FDR_TEXT];
    if (r.acft_seen) {
        if (usable_aircraft(fdr.acf_name, full)) {
            C_to_C(full, veh[0].path);
            const char* slash = strrchr(fdr.acf_name, '/');
            const char* colon = strrchr(fdr.acf_name, ':');
            const char* base = slash > colon ? slash : colon;
            C_to_C(base ? base + 1 : fdr.acf_name, veh[0].name);
            load_plane(0);
        } else {
            MACIBM_alert(13, "This flight data recorder file names an aircraft that is not an aircraft file in the "
                             "Skyvale folder, so the aircraft you had stays:",
                         fdr.acf_name, "", "", ALERT_MESSAGE);
        }
    }
    if (fdr.tail_num[0]) {   // the aircraft's field is shorter than the file's text
        const size_t n = strnlen(fdr.tail_num, sizeof veh[0].tailnum - 1);
        memcpy(veh[0].tailnum, fdr.tail_num, n);
        veh[0].tailnum[n] = 0;
    }
}

// ---- reading a file ----

int FDR_read(char* path)
{
    if (!inf_open(path, 20, 0, 1)) {
        in().close();
        return 0;
    }
    APPLICATION_handlemenu(1533);   // replay: entered, or left with the held state restored
    memset(&pat, 0, sizeof pat);
    fdr.f_max = -1;
    rows.clear();

    char word[64];
    wrd_scan(word, sizeof word, 0);
    fdr.version = (int)std::trunc(number_of(word));

    read_struct r{};
    for (;;) {
        char key[5];
        if (!wrd_scan(key, 4, 1)) break;
        in().get();   // the one separator after a key, whatever it is
        if (in().fail()) break;
        record(key, line_done(), r);
        if (in().fail()) break;
    }
    in().close();

    // The aircraft first: the snapshots scale engine values by its limits.
    take_aircraft(r);
    for (const row_struct& row : rows) {
        put_row(row);
        fdr.f_max = intlim(fdr.f_max + 1, 0, PAT_SNAPS - 1);
        snap_save(pat.snap[fdr.f_max], 0);
    }
    rows.clear();
    rows.shrink_to_fit();
    fdr.held = 1;
    return 1;
}

void FDR_opened() { fdr.held = 0; }

// ---- the clock ----

void FDR_set_zulu()
{
    mnw.inet_time = 0.0f;
    mnw.locl_time = fdr.start_time;
    const double lon = std::isfinite(f0.dob_lon) ? f0.dob_lon : 0.0;
    const double off = std::isfinite(mnw.sys_offset_hours) ? fltlim(mnw.sys_offset_hours, -24.0f, 24.0f) : 0.0;
    double z = fdr.start_time + off * 3600.0 - std::round(lon / 15.0) * 3600.0;   // half away from zero
    z = std::fmod(z, 86400.0);
    if (z < 0.0) z += 86400.0;
    mnw.zulu_time = (float)z;
}

void FDR_forget()
{
    fdr = fdr_struct{};
    rows.clear();
}
