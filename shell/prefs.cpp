/*
 * Saves and loads preferences, situations and flights as lists of values without tags, so the
 * order of the calls is the file format. handle_prefs opens the file, checks the length of a
 * binary one against PREF_file_bytes and passes it to sim_list or editor_list, whichever the
 * program is built with. One list serves both directions: opr tells the value routines whether to
 * read or write the shared streams inf[inf_use] and ouf. Their apply argument lets a read step
 * over a value without storing it, which keeps a situation from changing the user's general
 * settings. The resolution preferences are text and have their own routine.
 */
#include "shell/prefs.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <strings.h>
#include <vector>

#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/file_io.h"
#include "shell/in_line.h"
#include "shell/text_helpers.h"
#include "shell/trace.h"
#include "shell/world_helpers.h"

// File sizes, header (5 bytes) included. The general list, written value by value, is
// 271,837 bytes of values; a situation adds one snapshot of 222 bytes, a saved flight
// the whole ring of 9,000.
enum : long {
    PREF_HEADER_BYTES = 5,
    // Must equal what snap_io moves: 12 floats, 3 doubles and 3 integers make 48 + 24 + 12... that
    // is 16 floats (64), 3 doubles (24) and 3 integers (12), 100 bytes, and chr_dat supplies the
    // other 122.
    SNAP_FILE_BYTES = 222,
    SIM_GENERAL_BYTES = 271842,
    SIM_SITUATION_BYTES = SIM_GENERAL_BYTES + SNAP_FILE_BYTES,
    // With 9,000 snapshots this is 271,842 + 1,998,000 = 2,269,842 bytes; a situation is 272,064.
    // Changing PAT_SNAPS changes the length, and flights saved before are then ignored.
    SIM_FLIGHT_BYTES = SIM_GENERAL_BYTES + (long)PAT_SNAPS * SNAP_FILE_BYTES,
    // the older file ends before the locks of the fuselage's rear stations
    HW_GENERAL_BYTES_OLD = PREF_HEADER_BYTES + 16900 + 2 * 500 + 3 * 8 + 3 * 4,
    // The old length is 5 + 16,900 for the record + 1,000 for name and path + 24 for three doubles
    // + 12 for three floats = 17,941 bytes. The locks come last, so the two layouts agree up to
    // that point and the length alone tells them apart.
    HW_GENERAL_BYTES = HW_GENERAL_BYTES_OLD + (long)sizeof body_locked_fuse_rear,
    // Header, record, then the planet (4 bytes) and two floats for latitude and longitude: 75,125
    // bytes in all.
    TM_GENERAL_BYTES = PREF_HEADER_BYTES + 75108 + 4 + 2 * 4,
    WC_GENERAL_BYTES = PREF_HEADER_BYTES + 1008,
};

// Gives the exact length a binary file of this kind must have in the running program, or 0 when
// the program has no such file; handle_prefs refuses a kind of length 0 before it opens anything.
long PREF_file_bytes(int prf)
{
    if (prf == PREF_GENERAL) {
        switch (APP_KIND) {
        case PROG_HULLWRIGHT: return HW_GENERAL_BYTES;
        case PROG_TERRAMOLD: return TM_GENERAL_BYTES;
        case PROG_WINGCASTER: return WC_GENERAL_BYTES;
        default: return SIM_GENERAL_BYTES;   // the briefing program reads the simulator's
        }
    }
    // The editors and the briefing program have general preferences but no situations or flights.
    if (!APP_IS_SIM) return 0;
    if (prf == PREF_SITUATION) return SIM_SITUATION_BYTES;
    if (prf == PREF_FLIGHT) return SIM_FLIGHT_BYTES;
    return 0;
}

// ---- value routines: one value in the open file; read values are stored only when applied ----

static std::istream& in() { return inf[inf_use]; }

// Moves n bytes unchanged between v and the open file. A read goes through a buffer, so the bytes
// are consumed even when apply is 0 and the next field stays in place, and a short read leaves v
// as it was. A write ignores apply: a situation file therefore holds the general settings too,
// though reading it skips them.
static void raw_io(int apply, void* v, size_t n, int opr)
{
    if (opr == PREF_READ) {
        std::vector<char> b(n);
        in().read(b.data(), (std::streamsize)n);
        if (apply && in()) memcpy(v, b.data(), n);
    } else if (opr == PREF_WRITE) {
        ouf.write(static_cast<const char*>(v), (std::streamsize)n);
    }
}

static void int_io(int apply, int32_t* v, int opr)
{
    // The input's format matters for reads alone; a write goes by ouf_is_bin. Without the second
    // half of this test, a save would depend on whichever file was read last.
    if (inf_is_bin[inf_use] || opr == PREF_WRITE) {
        if (opr == PREF_WRITE && !ouf_is_bin) {
            char b[32];
            // The width of 6 puts blanks between numbers, as nothing else separates them: 1024 is
            // written as two blanks and four digits.
            snprintf(b, sizeof b, "%6d", (int)*v);
            ouf << b;
        } else {
            raw_io(apply, v, 4, opr);
        }
        return;
    }
    if (opr != PREF_READ) return;
    const int32_t x = int_scan("prefs");   // a failed scan closes the file: the read is incomplete
    if (apply) *v = x;
}

static void flt_io(int apply, float* v, int opr)
{
    if (inf_is_bin[inf_use] || opr == PREF_WRITE) {
        if (opr == PREF_WRITE && !ouf_is_bin) {
            char b[64];
            // Six decimals keep the smallest value the resolution preferences allow, 0.0001, which
            // is written as 0.000100; 0.02 takes 8 of the 12 places and leaves 4 blanks in front.
            snprintf(b, sizeof b, "%12.6f", (double)*v);
            ouf << b;
        } else {
            raw_io(apply, v, 4, opr);
        }
        return;
    }
    if (opr != PREF_READ) return;
    const float x = flt_scan("prefs");
    if (apply) *v = x;
}

// Doubles have no text form here: they go as 8 raw bytes whatever the file's format, so this
// belongs in binary lists.
static void dob_io(int apply, double* v, int opr)
{
    if (opr == PREF_READ || opr == PREF_WRITE) raw_io(apply, v, 8, opr);
}

// A string takes its full dim bytes in the file, whatever its length, because a shorter one would
// move every field after it.
static void str_io(int apply, char* v, int opr, int dim)
{
    raw_io(apply, v, (size_t)dim, opr);
    if (opr == PREF_READ && apply) v[dim - 1] = 0;   // a field read from outside always ends
}

enum { GPS_INDEX_MAX = 9999999 };   // beyond any navigation list

// Clamped forms: a value that indexes, counts or divides is limited as it is applied.
static void int_lim(int apply, int32_t* v, int opr, int lo, int hi)
{
    int_io(apply, v, opr);
    // Limiting follows the read and is skipped when the value is not applied, so a situation
    // cannot alter a general setting here. A GPS index of -3 in the file becomes 0.
    if (opr == PREF_READ && apply) *v = intlim(*v, lo, hi);
}

static void flt_lim(int apply, float* v, int opr, float lo, float hi, float dflt)
{
    flt_io(apply, v, opr);
    // Infinity and not-a-number have no sensible nearest limit, so they take the default instead.
    // For the field of view (1 to 179, default 45), 200 becomes 179 and a not-a-number becomes 45.
    if (opr == PREF_READ && apply) *v = std::isfinite(*v) ? fltlim(*v, lo, hi) : dflt;
}

// A flag is off or on: anything else read is off, so garbage cannot turn on equipment
// or the debug output.
static void flag_io(int apply, int32_t* v, int opr)
{
    int_io(apply, v, opr);
    if (opr == PREF_READ && apply && *v != 0 && *v != 1) *v = 0;
}

static void ints_io(int apply, int32_t* v, int n, int opr)
{
    for (int i = 0; i < n; i++) int_io(apply, &v[i], opr);
}

static void flts_io(int apply, float* v, int n, int opr)
{
    for (int i = 0; i < n; i++) flt_io(apply, &v[i], opr);
}

static void dobs_io(int apply, double* v, int n, int opr)
{
    for (int i = 0; i < n; i++) dob_io(apply, &v[i], opr);
}

// Keeps the place of words without a meaning: a write puts n zeros, a read consumes n integers and
// drops them. The words count towards the fixed file length.
static void zeros_io(int n, int opr)
{
    for (int i = 0; i < n; i++) {
        int32_t zero = 0;
        int_io(0, &zero, opr);
    }
}

// ---- the resolution preferences (text) ----

static void copy_res_to_now()
{
    // A size out of range goes back to the minimum, not to the nearest limit: a width of 12000
    // becomes 1024, as does 800. This runs after each resolution read or write, failed ones
    // included, so the values in use have passed these checks in either case.
    if (mnw.x_res_req < 1024 || mnw.x_res_req > 9999) mnw.x_res_req = 1024;
    if (mnw.y_res_req < 768 || mnw.y_res_req > 9999) mnw.y_res_req = 768;
    if (mnw.col_res_req != 16 && mnw.col_res_req != 24 && mnw.col_res_req != 32) {
        xer << "Resolution preferences: colour depth " << mnw.col_res_req << " is not 16, 24 or 32; using 32.\n";
        mnw.col_res_req = 32;
    }
    mnw.x_res_now = mnw.x_res_req;
    mnw.y_res_now = mnw.y_res_req;
    mnw.col_res_now = mnw.col_res_req;
    mnw.set_res_now = mnw.set_res_req;
}

// Reads or writes the eight values of the text file in fixed order, returning 1 on success. A read
// that fails part way puts all eight back, so a damaged file never leaves a mixture of old and new
// values.
static int resolution_prefs(int opr, char* p)
{
    int ok = opr == PREF_READ ? inf_open(p, 0, 740, 0) : ouf_open(p, 0, 740);
    // Taken before the first read, because the calls below store straight into mnw.
    const int32_t saved_i[6] = {mnw.x_res_req, mnw.y_res_req, mnw.col_res_req, mnw.set_res_req,
                                mnw.lang, mnw.keylist_up};
    const float saved_f[2] = {mnw.prd_FM, mnw.prd_UI};
    if (ok) {
        int_io(1, &mnw.x_res_req, opr);
        int_io(1, &mnw.y_res_req, opr);
        int_io(1, &mnw.col_res_req, opr);
        int_io(1, &mnw.set_res_req, opr);
        int_io(1, &mnw.lang, opr);
        int_io(1, &mnw.keylist_up, opr);
        flt_io(1, &mnw.prd_FM, opr);
        flt_io(1, &mnw.prd_UI, opr);
        if (opr == PREF_READ) {
            // A failed scan shows as a closed file, a failed stream as fail(). Merely having
            // reached the end of the file does not count as a failure, since the last number may
            // be the last thing in it.
            if (!inf[inf_use].is_open() || in().fail()) {
                // A file that does not scan is no file: every later start would stop on it.
                mnw.x_res_req = saved_i[0]; mnw.y_res_req = saved_i[1];
                mnw.col_res_req = saved_i[2]; mnw.set_res_req = saved_i[3];
                mnw.lang = saved_i[4]; mnw.keylist_up = saved_i[5];
                mnw.prd_FM = saved_f[0]; mnw.prd_UI = saved_f[1];
                ok = 0;
            } else {
                if (mnw.lang < -1 || mnw.lang > 6) mnw.lang = -1;   // unknown: ask again
                // Limits come after the failure test, so they apply to values from a complete
                // file; 0.5 becomes 0.08, and a value that is not finite becomes 0.02.
                mnw.prd_FM = std::isfinite(mnw.prd_FM) ? fltlim(mnw.prd_FM, 0.001f, 0.08f) : 0.02f;
                mnw.prd_UI = std::isfinite(mnw.prd_UI) ? fltlim(mnw.prd_UI, 0.0001f, 9999.9f) : 0.02f;
            }
        }
    }
    if (opr == PREF_WRITE && ok) {
        ouf.close();   // commits the save; the other kinds close theirs the same way
        if (ouf.fail()) ok = 0;
    }
    // Closed once ok is settled: closing a stream that never opened sets its fail state, which
    // would spoil the test above.
    if (opr == PREF_READ) inf[inf_use].close();
    copy_res_to_now();
    return ok;
}

// ---- the simulator's list: general preferences, situations, saved flights ----

int PREF_aircraft_allowed(const char* name, const char* path)
{
    // Accepts an aircraft, returning 1, when its name is plain and its path, taken relative to
    // app_path, ends in .acf and resolves to something below the aircraft folder. It compares
    // paths and does not ask whether the file exists.
    if (!FILE_plain_name(name)) return 0;
    const size_t n = strnlen(path, 500);
    // The shortest path accepted has one character before ".acf". A length of 500 means no
    // terminator was found in the field, so it is refused before anything treats it as a string.
    if (n < 5 || n >= 500 || path[0] == '/' || path[0] == ':') return 0;
    if (strcasecmp(path + n - 4, ".acf") != 0) return 0;
    // The joined path may have 499 characters plus its terminator: with an app_path of 100
    // characters, a path of 399 passes and one of 400 is refused.
    if (strnlen(app_path, sizeof app_path) + n > 499) return 0;   // the full path must fit its field
    char full[1000], base[500];
    snprintf(full, sizeof full, "%s%s", app_path, path);
    C_to_C(acf_path, base);
    std::string f = full, b = base;
    set_dir_chars(f);
    set_dir_chars(b);
    std::error_code e1, e2;
    // Resolving removes ".." steps and follows links in the part that exists, so the comparison
    // below sees where the path really leads. A plain comparison of the texts would accept a path
    // that starts in the folder and climbs out again. The error-code form reports trouble without
    // throwing.
    const std::string fc = std::filesystem::weakly_canonical(f, e1).string();
    std::string bc = std::filesystem::weakly_canonical(b, e2).string();
    if (e1 || e2 || bc.empty()) return 0;
    // The closing slash makes the match end at a folder boundary; otherwise a sibling folder such
    // as Aircraft2 would match Aircraft.
    if (bc.back() != '/') bc += '/';
    return fc.size() > bc.size() && fc.compare(0, bc.size(), bc) == 0 ? 1 : 0;
}

// Looks up the aircraft a simulator file names without applying anything. It relies on sim_list
// putting name and path directly after the header, so 5 + 500 + 500 bytes are enough. On a short
// file both strings come back empty; when the rule refuses the aircraft the result is 0 but the
// strings stay filled.
int PREF_stored_aircraft(const char* file, char name[500], char path[500])
{
    name[0] = path[0] = 0;
    std::string p = file;
    set_dir_chars(p);
    std::ifstream in(FILE_find_path(p.c_str(), 0), std::ios::binary);
    char head[5];
    if (!in.read(head, 5) || !in.read(name, 500) || !in.read(path, 500)) {
        name[0] = path[0] = 0;
        return 0;
    }
    // Ended before the check, because a field that fills all 500 bytes carries no terminator of
    // its own.
    name[499] = path[499] = 0;
    return PREF_aircraft_allowed(name, path);
}

// One snapshot in file order, applied in full on a read. The calls must keep adding up to
// SNAP_FILE_BYTES, or situations and flights no longer match the length handle_prefs expects.
static void snap_io(snap_struct& s, int opr)
{
    flts_io(1, s.lcl_net_time, 2, opr);
    dobs_io(1, s.lat_lon_ele, 3, opr);
    flts_io(1, s.pln_vel_ang, 6, opr);
    flts_io(1, s.weights, 4, opr);
    ints_io(1, s.radio_frqs, 2, opr);
    int_io(1, &s.int_sit, opr);
    flts_io(1, s.boat_loc, 4, opr);
    raw_io(1, s.chr_dat, sizeof s.chr_dat, opr);
}

// Returns 0 when a situation or saved flight names an aircraft the rule refuses: then
// nothing past the aircraft is read, so nothing of the file is applied.
template <class S>
static int sim_list(S& s, int prf, int opr)
{
    // The numbered rows below are the file's layout, read and written by the same calls. Adding,
    // removing or moving one changes the format; a changed total also needs a new
    // SIM_GENERAL_BYTES. Values passed with 1 belong to the flight and come from all three kinds
    // of file, those passed with gen from the general file alone.
    int aircraft_ok = 1;
    const int gen = prf == PREF_GENERAL;   // applied only from the general file

    // 1: the user's aircraft
    if (opr == PREF_READ && prf != PREF_GENERAL) {
        // Read into locals, so that a refused aircraft never reaches veh[0].
        char name[500], path[500];
        str_io(1, name, opr, 500);
        str_io(1, path, opr, 500);
        name[499] = path[499] = 0;
        aircraft_ok = PREF_aircraft_allowed(name, path);
        if (!aircraft_ok) return 0;
        memcpy(veh[0].name, name, 500);
        memcpy(veh[0].path, path, 500);
    } else {
        str_io(1, veh[0].name, opr, 500);
        str_io(1, veh[0].path, opr, 500);
    }
    // 2
    str_io(1, msc.apt_id_str, opr, sizeof msc.apt_id_str);
    // The pilot a situation or flight was saved by need not be the one opening it: the
    // logbook changes only on its own screen.
    raw_io(gen, msc.log_pilot, sizeof msc.log_pilot, opr);
    if (opr == PREF_READ && gen) {
        // A name that fills the whole field was cut from a longer one: the logbook takes none.
        if (msc.log_pilot[sizeof msc.log_pilot - 1]) msc.log_pilot[0] = 0;
        msc.log_pilot[sizeof msc.log_pilot - 1] = 0;
    }
    int_io(1, &msc.lcl_rwy_ram, opr);
    int_io(1, &msc.backwards, opr);
    int_io(1, &msc.show_hotspots, opr);
    if constexpr (APP_KIND == PROG_DOVEDOZ) return 1;   // the briefing needs only these two rows
    // 3
    flt_lim(1, &mnw.zulu_time, opr, 0, 86400, 0);
    int_lim(1, &mnw.locl_date_jan1, opr, 0, 365);
    // 4
    int_io(gen, &mnw.use_sys_time, opr);
    flt_lim(gen, &mnw.sys_offset_hours, opr, -24, 24, 0);
    int_io(gen, &mnw.sound_on, opr);
    int_io(gen, &mnw.voice_on, opr);
    int_io(gen, &mnw.headset_on, opr);
    int_io(gen, &mnw.radio_chatter_on, opr);
    flt_lim(gen, &mnw.vol_rat, opr, 0, 1, 1);
    int_lim(gen, &mnw.movie_dx, opr, 160, 1024);
    int_lim(gen, &mnw.movie_dy, opr, 160, 1024);
    flt_lim(gen, &mnw.movie_framerate, opr, 10, 99, 20);
    // 5
    flt_lim(gen, &ren.FOV, opr, 1, 179, 45);
    flt_io(gen, &ren.off_lat_rat, opr);
    flt_io(gen, &ren.off_vrt_rat, opr);
    flt_io(gen, &ren.off_lat_deg, opr);
    flt_io(gen, &ren.off_vrt_deg, opr);
    flt_io(gen, &ren.sel_cld_num_rat, opr);
    flt_io(gen, &ren.sel_cld_rad_rat, opr);
    int_io(gen, &ren.sel_plot_shadows, opr);
    int_lim(gen, &ren.elum_renders, opr, 0, 4);
    int_lim(gen, &ren.elum_dx, opr, 1, 1024);
    int_lim(gen, &ren.elum_dy, opr, 1, 1024);
    flt_io(gen, &ren.elum_ref_psi, opr);
    flt_io(gen, &ren.elum_ref_the, opr);
    flt_io(gen, &ren.elum_ref_phi, opr);
    flt_io(gen, &ren.off_phi_deg, opr);
    int_lim(gen, &ren.aglevel, opr, 0, 5);
    int_lim(gen, &ren.agdist, opr, 0, 20);
    // 6
    ints_io(gen, mnw.Binet, MNW_DATA_SETS, opr);
    ints_io(gen, mnw.Bdisk, MNW_DATA_SETS, opr);
    ints_io(gen, mnw.Bgraf, MNW_DATA_SETS, opr);
    ints_io(gen, mnw.Breal, MNW_DATA_SETS, opr);
    ints_io(gen, mnw.Psumm, 3, opr);
    flts_io(gen, mnw.PFC_thro_min, MNW_THRO_CHANS, opr);
    flts_io(gen, mnw.PFC_thro_max, MNW_THRO_CHANS, opr);
    for (int i = 0; i < MNW_AXES; i++) {
        int_io(gen, &mnw.joy_AXIS_use[i], opr);
        // This limit does not look at opr or gen: it also holds the value in memory when a
        // situation steps over these bytes, and after a save has written it. An assignment of 30
        // becomes 26.
        mnw.joy_AXIS_use[i] = intlim(mnw.joy_AXIS_use[i], 0, 26);
    }
    for (int i = 0; i < MNW_BUTTONS; i++) {
        int_io(gen, &mnw.joy_BUTN_use[i], opr);
        mnw.joy_BUTN_use[i] = intlim(mnw.joy_BUTN_use[i], 0, 117);
    }
    ints_io(gen, mnw.joy_rev_axis, MNW_AXES, opr);
    flts_io(gen, mnw.lo_raw_dat, MNW_AXES, opr);
    flts_io(gen, mnw.hi_raw_dat, MNW_AXES, opr);
    flts_io(gen, mnw.joy_null_rat, 3, opr);
    flts_io(gen, mnw.joy_power_rat, 3, opr);
    flts_io(gen, mnw.damp_rat, 3, opr);
    // 7
    int_io(gen, &net.ser_com, opr);
    flt_io(gen, &net.data_rate, opr);
    ints_io(gen, net.use_ip, NET_SLOTS, opr);
    for (auto& ip : net.their_ip_str) str_io(gen, ip, opr, sizeof ip);
    for (auto& port : net.their_port_str) str_io(gen, port, opr, sizeof port);
    // 8
    for (int32_t& c : atm.cld_type) int_lim(1, &c, opr, 0, 5);   // none, thin, cumulus, overcast
    flts_io(1, atm.tops_h_MSL, 2, opr);
    flts_io(1, atm.base_h_MSL, 2, opr);
    flts_io(1, atm.set_wind_alt_mtrs, 3, opr);
    flts_io(1, atm.set_wind_dir_mag, 3, opr);
    flts_io(1, atm.set_wind_spd_kts, 3, opr);
    flts_io(1, atm.set_shear_dir, 3, opr);
    flts_io(1, atm.set_shear_spd_kts, 3, opr);
    flts_io(1, atm.set_turb_inc, 3, opr);
    // 9
    int_io(gen, &atm.download_rwx, opr);
    int_io(gen, &atm.use_rwx, opr);
    flt_lim(gen, &atm.rwx_check_interval, opr, 60, 900, 300);   // the weather screen's ranges
    flt_lim(gen, &atm.rwx_max_vis_nm, opr, 5, 25, 15);
    // 10
    for (float* f : {&atm.rain_set, &atm.tstm_set, &atm.wind_tbl, &atm.burst_prob, &atm.vis_rep, &atm.wave_amp,
                     &atm.wave_length, &atm.wave_speed})
        flt_io(1, f, opr);
    int_io(1, &atm.wave_dir, opr);
    int_lim(1, &atm.meteorite_code, opr, 0, 4);
    int_lim(1, &atm.rway_fric_code, opr, 0, 2);
    int_lim(1, &atm.rway_patchy, opr, 0, 1);
    flt_io(1, &atm.therm_prt, opr);
    flt_io(1, &atm.therm_vvi_fpm, opr);
    int_io(1, &atm.plot_aurora, opr);
    // 11
    for (float* f : {&con.sl_P_pas, &con.sl_T_cel, &con.sl_r_met, &con.planet_rad, &con.planet_mu_air,
                     &con.planet_rho_water, &con.planet_mu})
        flt_io(1, f, opr);
    int_io(1, &con.metric_temp, opr);
    int_io(1, &con.metric_press, opr);
    // Fields of the simulator's own settings type. The test depends on the template parameter, so
    // the block is dropped when the list is built with another type that lacks them.
    if constexpr (is_sim_set<S>) {
        // 12
        for (int32_t* i : {&s.text_out, &s.warn_frame, &s.warn_oV, &s.warn_oG, &s.warn_oVfe, &s.warn_oVle,
                           &s.warn_bb, &s.drawtexlites, &s.draw_g_load})
            int_io(gen, i, opr);
        int_lim(gen, &s.numacf, opr, 1, 10);
        for (int32_t* i : {&s.drawtlines, &s.drawfires, &s.drawboats, &s.drawobjects, &s.drawvectors, &s.drawcars,
                           &s.start_running, &s.auto_coord_helos, &s.reset_on_crash, &s.start_ramp, &s.warn_text})
            int_io(gen, i, opr);
        // 13
        for (char* p : {s.acf_path_shuttle, s.acf_path_tow, s.acf_path_ref_airforce, s.acf_path_ref_navy,
                        s.acf_path_carry})
            str_io(gen, p, opr, 500);
        // 14
        for (float* f : {&s.ref_v_ktas, &s.ref_alt_ft, &s.ref_psi_true, &s.car_v_ktas, &s.car_alt_ft, &s.car_psi_true})
            flt_io(gen, f, opr);
        int_lim(gen, &s.mapW_tab, opr, 0, 5);
        int_io(gen, &s.draw_apt_acf, opr);
    }
    // 15
    for (int32_t* i : {&nav.mode_thro, &nav.mode_hdng, &nav.mode_alt_, &nav.mode_hnav, &nav.mode_vnav, &nav.loc_is_back})
        int_io(1, i, opr);
    for (float* f : {&nav.asi_hold_kts_mac, &nav.hdg_hold_mag, &nav.vvi_hold_fpm, &nav.alt_hold_ft_dial,
                     &nav.alt_hold_ft_use, &nav.syn_hold_deg})
        flt_io(1, f, opr);
    if constexpr (is_sim_set<S>) {
        // 16
        int_io(1, &s.battery, opr);
        int_io(1, &s.avionics, opr);
        int_lim(1, &s.fuel_tank_sel, opr, 0, 4);
    }
    // 17
    ints_io(1, nav.Nfreq, 6, opr);
    ints_io(1, nav.NfreqSTDBY, 6, opr);
    ints_io(1, nav.Cfreq, 6, opr);
    ints_io(1, nav.CfreqSTDBY, 6, opr);
    flts_io(1, nav.OBS_mag, 6, opr);
    int_io(1, &nav.transponder, opr);
    int_io(1, &nav.gps_type, opr);
    // List indexes: never negative here; the lists, whose sizes the region decides, hold
    // them below their ends where they are used.
    for (int32_t* i : {&nav.gps_use_index, &nav.gps_apt_index, &nav.gps_vor_index, &nav.gps_ndb_index,
                       &nav.gps_fix_index})
        int_lim(1, i, opr, 0, GPS_INDEX_MAX);
    flt_io(1, &nav.baro_setting_HG, opr);
    int_io(1, &nav.km_is_mach, opr);
    // 18
    flt_lim(gen, &mnw.prd_max, opr, 0.001f, 0.08f, 0.08f);
    for (int32_t* i : {&mnw.eq_ped_nobrk, &mnw.eq_ped_wibrk, &mnw.eq_FLcollec, &mnw.eq_FLradios, &mnw.eq_FLthroquad,
                       &mnw.eq_VRFseat})
        flag_io(gen, i, opr);
    // The console types are a list's choice, 0 (none) to 12: anything else is none.
    for (int32_t* i : {&mnw.eq_cirrusII_fun, &mnw.eq_cirrusII_app}) {
        int_io(gen, i, opr);
        if (opr == PREF_READ && gen && (*i < 0 || *i > 12)) *i = 0;
    }
    for (int32_t* i : {&mnw.eq_pfc_pedals, &mnw.eq_pfc_cirrus}) flag_io(gen, i, opr);
    // 19
    zeros_io(1, opr);
    // 20
    for (int32_t* i : {&mnw.eq_rcjoy, &mnw.eq_eDimensional, &mnw.start_qfl, &mnw.eq_pfc_center_con,
                       &mnw.eq_pfc_brake_tog, &mnw.track_net, &mnw.track_cpu})
        flag_io(gen, i, opr);
    int_lim(gen, &mnw.tex_res, opr, 0, 4);
    // 21
    int_lim(gen, &env.planet, opr, 0, 1);
    flt_io(gen, &rel.real_MTBF_hours, opr);
    int_io(gen, &net.auto_set_mp, opr);
    ints_io(gen, net.mp_dig, 4, opr);
    // 22: the first of the spare words holds the listening port in the general file
    int32_t spare = 0;
    // A situation or flight writes 0 here and drops what it reads, so opening one leaves the
    // listening port alone. The port takes the place of one spare word and the 94 below follow it,
    // which keeps the length the same in all kinds.
    int_io(gen, gen ? &net.listen_port : &spare, opr);
    // An unusable port is replaced, not limited to the nearest end: both 80 and 70000 become
    // 49000.
    if (opr == PREF_READ && gen && (net.listen_port < 1024 || net.listen_port > 65535)) net.listen_port = 49000;
    zeros_io(94, opr);
    // 23
    for (auto& row : raw_wxr) flts_io(gen, row, 256, opr);
    // 24
    if (prf == PREF_SITUATION) {
        // A save takes the snapshot at the recording position, held inside the ring; a load puts
        // it in slot 0, wherever it was recorded.
        snap_io(opr == PREF_WRITE ? pat.snap[intlim(pat.cntr_record, 0, PAT_SNAPS - 1)] : pat.snap[0], opr);
    } else if (prf == PREF_FLIGHT) {
        // All slots are stored, filled or not, in array order, which is what gives a flight its
        // fixed length.
        for (auto& sn : pat.snap) snap_io(sn, opr);
        // Moves inet_time back to the earliest stamp among the slots in use, those whose chr_dat
        // starts with a nonzero byte. With the time at 1000 and stamps of 400, 250 and 700, it
        // becomes 250; later stamps never move it forward.
        if (opr == PREF_READ)
            for (const auto& sn : pat.snap)
                if (sn.chr_dat[0] && sn.lcl_net_time[1] < mnw.inet_time) mnw.inet_time = sn.lcl_net_time[1];
    }
    // Comes last, when the weather rows above have been read; gen tells it whether they came from
    // the general file.
    if (opr == PREF_READ) hold_weather_settings(gen);
    return aircraft_ok;
}

// ---- the editors' general preferences ----

template <class S>
static void editor_list(S& s, int opr, int rear_locks = 1)
{
    // The whole record goes as one block, so its layout in memory is the file format: moving or
    // resizing a member makes existing files unreadable or misread. Its size must be the one
    // counted in the length constants. Limits can be put on its members only after the block is
    // in.
    raw_io(1, &s, sizeof s, opr);
    if constexpr (APP_KIND == PROG_HULLWRIGHT) {
        str_io(1, veh[0].name, opr, 500);
        str_io(1, veh[0].path, opr, 500);
        dob_io(1, &flt[0].dob_x, opr);
        dob_io(1, &flt[0].dob_y, opr);
        dob_io(1, &flt[0].dob_z, opr);
        flt_io(1, &flt[0].the, opr);
        flt_io(1, &flt[0].psi, opr);
        flt_io(1, &flt[0].phi, opr);
        // Reading the locks from an older file would run past its end and make the load count as
        // failed. They are cleared instead, so none stay set from before.
        if (rear_locks) raw_io(1, body_locked_fuse_rear, sizeof body_locked_fuse_rear, opr);
        else memset(body_locked_fuse_rear, 0, sizeof body_locked_fuse_rear);
        if constexpr (is_hw_set_v<S>)
            if (opr == PREF_READ) {
                // The weapon's name and path are opened at start-up.
                s.weapn_name[sizeof s.weapn_name - 1] = 0;
                s.weapn_path[sizeof s.weapn_path - 1] = 0;
            }
    }
    if constexpr (is_wc_set_v<S>)
        if (opr == PREF_READ) {
            // The names are opened and shown; the range picks the plot's row span.
            s.C_file[sizeof s.C_file - 1] = 0;
            s.C_path[sizeof s.C_path - 1] = 0;
            if (s.full_range != 0 && s.full_range != 1) s.full_range = 0;
        }
    if constexpr (is_tm_set<S>) {
        // These three values follow the record and are not part of it; they go to env, where the
        // limits are applied as they are read.
        int_lim(1, &env.planet, opr, 0, 1);
        flt_lim(1, &env.lat_sou, opr, -90, 90, 0);
        flt_lim(1, &env.lon_wes, opr, -180, 180, 0);
        if (opr == PREF_READ) {
            // The record's selectors and texture names index tables and lists.
            for (auto& t : s.texpath) t[sizeof t - 1] = 0;
            s.mainW_tab = intlim(s.mainW_tab, 0, 4);
            s.map_mode = intlim(s.map_mode, 0, 6);
            // The lowest valid value is 7, so a zero in the file becomes 7.
            s.vec_mode = intlim(s.vec_mode, 7, 15);
            s.tex_list_os = intlim(s.tex_list_os, -97, 499);
            if (s.units != 625 && s.units != 626) s.units = 625;
        }
    }
}

// ---- the routine ----

static long stream_bytes()
{
    // Measures the open file, header included, by going to its end, then returns to where it was,
    // because the lists carry on reading from there.
    std::istream& i = in();
    const std::streampos here = i.tellg();
    i.seekg(0, std::ios::end);
    const long n = (long)i.tellg();
    i.seekg(here);
    return n;
}

// The single entry for loading and saving: returns 1 when the whole operation succeeded and 0 for
// an unknown operation, a kind this program lacks, or a failure. A read changes nothing before the
// length of a binary file has been found right.
int handle_prefs(int prf, int opr, const char* path)
{
    if (opr != PREF_READ && opr != PREF_WRITE) return 0;
    if (opr == PREF_WRITE) {
        static const char* const saving[] = {"handle_prefs: write 0", "handle_prefs: write 1", "handle_prefs: write 2",
                                             "handle_prefs: write 3", "handle_prefs: write 4"};
        if (prf >= 0 && prf <= 4) SHELL_trace(saving[prf]);
    }
    char p[500];
    C_to_C(path, p);

    if (prf == PREF_RESOLUTION) return resolution_prefs(opr, p);

    // Acceptance is recorded by the file's presence: reading asks whether it opens, writing
    // creates it with no values of its own.
    if (prf == PREF_EULA) {
        if (opr == PREF_READ) {
            const int ok = inf_open(p, 0, 1, 0);
            inf[inf_use].close();
            return ok;
        }
        if (!ouf_open(p, 0, 1)) return 0;
        ouf.close();
        return ouf.fail() ? 0 : 1;
    }

    const long bytes = PREF_file_bytes(prf);
    if (!bytes) return 0;
    if (APP_KIND == PROG_DOVEDOZ && opr == PREF_WRITE) return 0;   // it only reads the simulator's file

    int aircraft_ok = 1;
    if (opr == PREF_READ) {
        if (!inf_open(p, 21, 740, 0)) {
            inf[inf_use].close();
            return 0;
        }
        // Checked before any value is applied. Without tags, one missing byte would shift all
        // later fields into the wrong variables, so a wrong length rejects the file outright.
        const long got = stream_bytes();
        const int old_editor_file = APP_KIND == PROG_HULLWRIGHT && got == HW_GENERAL_BYTES_OLD;
        if (got != bytes && !old_editor_file) {
            xer << "Preferences: " << p << " holds " << got << " bytes, not " << bytes << "; it is ignored.\n";
            xer.flush();
            inf[inf_use].close();
            return 0;
        }
        // Each program has its own type of set, so the choice is made at compile time. The last
        // argument is 0 for the older Hullwright file, which has no locks to read.
        if constexpr (APP_IS_SIM || APP_KIND == PROG_DOVEDOZ) aircraft_ok = sim_list(set, prf, opr);
        else editor_list(set, opr, !old_editor_file);
        // Taken before the close. The lists read no further than the checked length, so a complete
        // read does not touch the end of the file and good() holds.
        const int ok = in().good() ? 1 : 0;
        inf[inf_use].close();
        // The file is already closed when the message appears, and the list stopped before storing
        // anything.
        if (!aircraft_ok) {
            MACIBM_alert(0, "This file names an aircraft outside the Aircraft folder:", p,
                         "Nothing of it is applied; your current aircraft and flight are kept.", "", ALERT_MESSAGE);
            return 0;
        }
        return ok;
    }

    if (!ouf_open(p, 21, 740)) return 0;
    // The result is not needed: the aircraft rule is applied to reads, so a write is never refused
    // by the list.
    if constexpr (APP_IS_SIM) sim_list(set, prf, opr);
    else if constexpr (APP_KIND != PROG_DOVEDOZ) editor_list(set, opr);
    ouf.close();
    return ouf.fail() ? 0 : 1;
}
