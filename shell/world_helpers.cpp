#include "shell/world_helpers.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iomanip>

#include "shell/alert.h"
#include "shell/in_line.h"
#include "shell/platform/platform.h"
#include "shell/program_kind.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"
#include "world/world_lists.h"

// ---- wind -------------------------------------------------------------------

// A direction in 0..360, 360 itself shown as 0.
static float dir_wrap(float d)
{
    d = fltwrap(d, 0.0f, 360.0f);
    return d >= 360.0f ? d - 360.0f : d;
}

// The signed turn from a to b along the shorter arc, -180..180.
static float dir_delta(float a, float b) { return fltwrap(b - a, -180.0f, 180.0f); }

static float blend(float target, float old, float newpart, float lo, float hi)
{
    return fltlim(target * newpart + old * (1.0f - newpart), lo, hi);
}

void assign_wind_tbl(float newpart)
{
    const float w = powf(fltmax2(atm.wind_tbl, 0.0f), 1.5f);
    for (int c = 0; c < 3; c++) {
        // Directions aim near layer 0 and turn the short way round, so 350 and 10
        // blend through 0, never through 180.
        const float target = flt_rand(-1.0f, 1.0f) * w * 90.0f + atm.set_wind_dir_mag[0];
        const float old = atm.set_wind_dir_mag[c];
        atm.set_wind_dir_mag[c] = dir_wrap(old + dir_delta(old, target) * newpart);
        atm.set_shear_dir[c] = blend(flt_rand(0.0f, 1.0f) * w * 150.0f, atm.set_shear_dir[c], newpart, 0.0f, 180.0f);
        atm.set_wind_spd_kts[c] = blend(flt_rand(0.0f, 1.0f) * w * 90.0f, atm.set_wind_spd_kts[c], newpart, 0.0f, 200.0f);
        atm.set_shear_spd_kts[c] = blend(flt_rand(0.0f, 1.0f) * w * 30.0f, atm.set_shear_spd_kts[c], newpart, 0.0f, 50.0f);
        atm.set_turb_inc[c] = blend(flt_rand(0.0f, 1.0f) * w * 15.0f, atm.set_turb_inc[c], newpart, 0.0f, 9.0f);
    }
}

// A setting from a file or a peer, held to its range; NaN counts as the low end.
static void hold(float& v, float lo, float hi) { v = fltlim(v == v ? v : lo, lo, hi); }

void hold_weather_settings(bool general)
{
    for (int c = 0; c < 3; c++) {
        atm.set_wind_dir_mag[c] = dir_wrap(atm.set_wind_dir_mag[c]);
        hold(atm.set_wind_alt_mtrs[c], -1000.0f, 100000.0f);
        hold(atm.set_wind_spd_kts[c], 0.0f, 200.0f);
        hold(atm.set_shear_dir[c], 0.0f, 180.0f);
        hold(atm.set_shear_spd_kts[c], 0.0f, 50.0f);
        hold(atm.set_turb_inc[c], 0.0f, 9.0f);
    }
    const float top = 99999.0f * 0.3048f;   // the screens' five digits of feet
    for (int l = 0; l < 2; l++) {
        hold(atm.base_h_MSL[l], 0.0f, top);
        hold(atm.tops_h_MSL[l], 0.0f, top);
    }
    for (float* r : {&atm.rain_set, &atm.tstm_set, &atm.wind_tbl, &atm.burst_prob}) hold(*r, 0.0f, 1.0f);
    hold(atm.vis_rep, 100.0f, 111120.0f);   // the clearer planet's highest
    hold(atm.wave_amp, 0.0f, 20.0f * 0.3048f);
    atm.wave_dir = intwrap(atm.wave_dir, 0, 359);
    hold(atm.therm_prt, 0.0f, 0.5f);
    hold(atm.therm_vvi_fpm, 0.0f, 1500.0f);
    hold(con.sl_T_cel, -250.0f, 250.0f);
    hold(con.sl_P_pas, 0.0f, 250.0f * 3386.39f);   // 250 inches of mercury
    if (!general) return;
    hold(atm.rwx_check_interval, 60.0f, 900.0f);   // a download lasts one interval at most
    hold(atm.rwx_max_vis_nm, 5.0f, 25.0f);
    for (auto& row : raw_wxr)
        for (float& v : row) hold(v, 0.0f, 1.0f);
}

void get_wind(float alt, float* spd, float* dir, float* shear_spd, float* shear_dir, float* turb)
{
    const float* A = atm.set_wind_alt_mtrs;
    int lo = 2, hi = 2;
    if (alt < A[0]) lo = hi = 0;
    else if (alt < A[1]) lo = 0, hi = 1;
    else if (alt < A[2]) lo = 1, hi = 2;
    const float t = A[lo] == A[hi] ? (lo == hi ? 0.0f : 0.5f) : fltlim((alt - A[lo]) / (A[hi] - A[lo]), 0.0f, 1.0f);
    auto mix = [&](const float* v) { return v[lo] + (v[hi] - v[lo]) * t; };
    *spd = mix(atm.set_wind_spd_kts);
    *shear_spd = mix(atm.set_shear_spd_kts);
    *shear_dir = mix(atm.set_shear_dir);
    *turb = mix(atm.set_turb_inc);
    const float d0 = atm.set_wind_dir_mag[lo];
    *dir = dir_wrap(d0 + dir_delta(d0, atm.set_wind_dir_mag[hi]) * t);
}

// ---- land use and runway lights ------------------------------------------------------

int landuse_to_tex(int poly_landuse)
{
    if (poly_landuse < 0 || poly_landuse >= REN_LAND_USES) return poly_landuse;
    return ren.tex_of_use[poly_landuse];
}

void code_to_lgts(int* gls, int* rwy, int* app, int code)
{
    struct Step { int at; int* out; int type; };
    for (int e = 0; e < 2; e++) {
        int v = e == 0 ? code / 1000 : code % 1000;
        gls[e] = rwy[e] = app[e] = 1;
        const Step steps[] = {{400, &gls[e], 3}, {300, &gls[e], 2}, {200, &gls[e], 1}, {100, &gls[e], 0},
                              {60, &rwy[e], 5},  {50, &rwy[e], 4},  {40, &rwy[e], 3},  {30, &rwy[e], 2},
                              {20, &rwy[e], 1},  {10, &rwy[e], 0},  {8, &app[e], 7},   {7, &app[e], 6},
                              {6, &app[e], 5},   {5, &app[e], 4},   {4, &app[e], 3},   {3, &app[e], 2},
                              {2, &app[e], 1},   {1, &app[e], 0}};
        for (const Step& s : steps)
            if (v >= s.at) {
                *s.out = s.type;
                v -= s.at;
            }
    }
}

// ---- custom scenery and names ---------------------------------------------------------

int has_cus_scene() { return env.custom_scene_path[0] != 0; }

static bool is_sep(char c) { return c == ':' || c == '/' || c == '\\'; }

// A ".." part of a name would climb out of the scenery folder.
static bool has_dotdot(const char* s)
{
    for (const char* p = s; (p = strstr(p, "..")) != nullptr; p += 2)
        if ((p == s || is_sep(p[-1])) && (p[2] == 0 || is_sep(p[2]))) return true;
    return false;
}

void rel_abs_custom_file_path(int file_type, char* rel_path, char* abs_path, int rel_to_abs)
{
    char folder[500];
    if (!has_cus_scene()) {
        C_to_C(cus_path, folder);
    } else if (file_type == 5) {
        C_plus_C(env.custom_scene_path, "custom objects:", folder);
    } else if (file_type == 18) {
        C_plus_C(env.custom_scene_path, "custom terrain textures:", folder);
    } else {
        MACIBM_alert(0, "Bad get_custom_file type!", "", "", "", ALERT_FATAL);
        return;
    }
    const char* ext = file_type == 5 ? ".obj" : file_type == 18 ? ".bmp" : "";
    const size_t nf = strlen(folder);
    if (rel_to_abs) {
        abs_path[0] = 0;
        const size_t nr = strnlen(rel_path, 500);
        // a cut path would name another file: refuse what does not fit
        if (has_dotdot(rel_path) || nr >= 500 || nf + nr + strlen(ext) > 499) return;
        const size_t ne = strlen(ext);
        memcpy(abs_path, folder, nf);
        memcpy(abs_path + nf, rel_path, nr);
        memcpy(abs_path + nf + nr, ext, ne + 1);
        return;
    }
    rel_path[0] = 0;
    const size_t na = strnlen(abs_path, 500);
    if (na >= 500 || na < nf + 4) return;
    for (size_t i = 0; i < nf; i++)     // the folder, whichever separators the path has by now
        if (abs_path[i] != folder[i] && !(is_sep(abs_path[i]) && is_sep(folder[i]))) return;
    size_t n = na - 4 - nf;
    if (n > 149) n = 149;
    memcpy(rel_path, abs_path + nf, n);
    rel_path[n] = 0;
}

void get_name_with_path(char* name, const char* path)
{
    if (!name) return;
    if (!path) {
        name[0] = 0;
        return;
    }
    const size_t n = strnlen(path, 499);
    size_t start = 0;
    for (size_t i = 1; i < n; i++)
        if (is_sep(path[i])) start = i + 1;
    memmove(name, path + start, n - start);
    name[n - start] = 0;
}

// ---- runways and tiles -----------------------------------------------------------

void get_rway_strings(int apt_wrl, int rwy_wrl, std::string* ret_str1, std::string* ret_str2)
{
    ret_str1->clear();
    ret_str2->clear();
    if (apt_wrl < 0 || apt_wrl >= (int)vec_apt.size()) return;
    const std::vector<vec_rwy_struct>& rw = vec_apt[apt_wrl].rwy;
    if (rwy_wrl < 0 || rwy_wrl >= (int)rw.size()) return;
    char c[3];
    for (int i = 0; i < 3; i++) c[i] = rw[rwy_wrl].num_str[i] ? rw[rwy_wrl].num_str[i] : 'x';
    // The simulator spaces the characters for speech; the world editor shows them as they are.
    const std::string sep = APP_IS_TERRAMOLD ? "" : " ";
    auto spell = [&](char a, char b, char d) { return std::string(1, a) + sep + b + sep + d; };
    *ret_str1 = spell(c[0], c[1], c[2]);
    if (c[0] == 'x') {
        *ret_str2 = *ret_str1;
    } else if (c[0] == 'H') {
        *ret_str2 = *ret_str1;
        ret_str1->pop_back();
        ret_str2->pop_back();
        *ret_str1 += "to North";
        *ret_str2 += "to South";
    } else {
        int n = (c[0] - '0') * 10 + (c[1] - '0') + 18;
        n = ((n - 1) % 36 + 36) % 36 + 1;   // 1..36
        const char side = c[2] == 'L' ? 'R' : c[2] == 'R' ? 'L' : c[2];
        *ret_str2 = spell((char)('0' + n / 10), (char)('0' + n % 10), side);
    }
}

void rway_to_cs(const std::string& c_input, std::string* c_output)
{
    *c_output += (!c_input.empty() && c_input[0] == 'H') ? "PAD " : "RWY ";
    std::string s = c_input;
    if (!s.empty() && s.back() == 'x') s.back() = ' ';
    *c_output += s;
}

void return_latlon_str_ENV(int lat_file, int lon_file, std::string* lookup_name)
{
    const int fl = ((lat_file + 90) / 10) * 10 - 90;
    const int fo = ((lon_file + 180) / 10) * 10 - 180;
    char b[64];
    snprintf(b, sizeof b, "%c%02d%c%03d\\%c%02d%c%03d.env", fl < 0 ? '-' : '+', abs(fl), fo < 0 ? '-' : '+', abs(fo),
             lat_file < 0 ? '-' : '+', abs(lat_file), lon_file < 0 ? '-' : '+', abs(lon_file));
    *lookup_name = b;
}

// ---- nearest object by identifier ----------------------------------------------------------

// A fixed identifier field, possibly filling its array without a terminator.
template <size_t N> static bool same_id(const char (&field)[N], const char* id)
{
    const size_t n = strnlen(field, N);
    return strlen(id) == n && memcmp(field, id, n) == 0;
}

int get_index_from_id(const char* id_req, int type_req, int* navapt_wrl_use, float lat_des, float lon_des)
{
    if (type_req == 13) {
        *navapt_wrl_use = 0;
        return 1;
    }
    if (!id_req) return 0;
    char id[16];
    snprintf(id, sizeof id, "%.15s", id_req);
    // padded identifiers of two or three characters
    if (id[0] && id[1] && id[2] == ' ') id[2] = 0;
    else if (id[0] && id[1] && id[2] && id[3] == ' ') id[3] = 0;

    float best = 999.9f;
    int found = -1;
    auto consider = [&](int i, double lat, double lon) {
        const float d = sqrtf(((float)lat - lat_des) * ((float)lat - lat_des) + ((float)lon - lon_des) * ((float)lon - lon_des));
        if (d < best) {
            best = d;
            found = i;
        }
    };
    if (type_req == 1) {
        for (size_t i = 0; i < vec_apt.size(); i++)
            if (!vec_apt[i].rwy.empty() && same_id(vec_apt[i].apt_id, id))
                consider((int)i, vec_apt[i].rwy[0].lat, vec_apt[i].rwy[0].lon);
    } else if (type_req == 11) {
        for (size_t i = 0; i < vec_fix.size(); i++)
            if (same_id(vec_fix[i].fix_name, id)) consider((int)i, vec_fix[i].lat, vec_fix[i].lon);
    } else {
        for (size_t i = 0; i < vec_nav.size(); i++)
            if (vec_nav[i].type == type_req && same_id(vec_nav[i].nav_id, id))
                consider((int)i, vec_nav[i].lat, vec_nav[i].lon);
    }
    if (found < 0) return 0;
    *navapt_wrl_use = found;
    return 1;
}

// ---- clock and trace ----------------------------------------------------------------

float time_sec() { return (float)PLAT_seconds(); }

void profile_chart(const char* loc, int is_last)
{
    if (mnw.top_win != 0) return;
    using clock = std::chrono::steady_clock;
    static clock::time_point prev = clock::now();
    static float prev_total;
    const clock::time_point now = clock::now();
    const long long d = std::chrono::duration_cast<std::chrono::microseconds>(now - prev).count() / 100;
    prev = now;
    const std::streamsize keep = xer.precision();
    const std::ios::fmtflags flags = xer.flags();
    xer << std::fixed << (loc ? loc : "") << ' ' << std::setw(3) << std::setprecision(0) << d * 0.1 << "   ";
    if (is_last) {
        const float t_now = time_sec();
        xer << "TOT: " << std::setw(3) << std::setprecision(2) << t_now - prev_total << " sec\n";
        prev_total = t_now;
    }
    xer.precision(keep);
    xer.flags(flags);
}
