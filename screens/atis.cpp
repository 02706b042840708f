// The active runway end of an airport and its recorded weather broadcast (ATIS at towered
// airports, AWOS elsewhere: built the same way).
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "io/speech.h"
#include "screens/atc_speech.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "shell/world_helpers.h"
#include "world/metar.h"
#include "world/world_lists.h"

namespace {

// an angle into -180..180, for any size
double wrap180(double a)
{
    a = std::fmod(a, 360.0);
    if (a > 180.0) a -= 360.0;
    if (a < -180.0) a += 360.0;
    return a;
}

// a weather value held within int before conversion: nan gives 0
int to_int(double v, bool round)
{
    if (std::isnan(v)) return 0;
    v = std::clamp(v, -2.0e9, 2.0e9);
    return (int)(round ? std::round(v) : std::trunc(v));   // std::round: halves away from zero
}

float finite_or(float v, float own) { return std::isfinite(v) ? v : own; }

bool has_airport(int apt) { return apt >= 0 && apt < (int)vec_apt.size(); }

// The weather the broadcast and the runway choice use: the simulator's own, or, while
// real weather is on, the report nearest the airport's first record over it.
struct wx_struct {
    float z_time;
    int cld_type[2];
    float base[2], tops[2];
    float vis;
    int obs_vis, obs_den;
    float temp_SL, dewp_SL;
    float wnd_dir, wnd_spd, wnd_gus;
    float baro_inhg;
};

// the simulator's own weather; a non-finite setting is said as a neutral value (15 deg C,
// 29.92 inHg, else 0)
wx_struct own_weather()
{
    wx_struct w{};
    w.z_time = finite_or(mnw.zulu_time, 0.0f);
    for (int k = 0; k < 2; k++) {
        w.cld_type[k] = atm.cld_type[k];
        w.base[k] = finite_or(atm.base_h_MSL[k], 0.0f);
        w.tops[k] = finite_or(atm.tops_h_MSL[k], 0.0f);
    }
    w.vis = finite_or(atm.vis_rep, 0.0f);
    w.temp_SL = finite_or(con.sl_T_cel, 15.0f);
    w.dewp_SL = finite_or(atm.dewp_sea_C, 0.0f);
    w.wnd_dir = finite_or(atm.set_wind_dir_mag[0], 0.0f);
    w.wnd_spd = finite_or(atm.set_wind_spd_kts[0], 0.0f);
    w.wnd_gus = finite_or(atm.set_shear_spd_kts[0], 0.0f);
    w.baro_inhg = finite_or(con.sl_P_pas * con.pasto_hg, 29.92f);
    return w;
}

wx_struct weather_at(int apt, int use_report)
{
    const wx_struct own = own_weather();
    wx_struct w = own;
    if (!use_report || !atm.use_rwx || vec_apt[apt].rwy.empty()) return w;
    const vec_rwy_struct& r = vec_apt[apt].rwy[0];
    get_METAR(r.lat, r.lon, &w.z_time, w.cld_type, w.base, w.tops, &w.vis, &w.obs_vis, &w.obs_den, &w.temp_SL,
              &w.dewp_SL, &w.wnd_dir, &w.wnd_spd, &w.wnd_gus, &w.baro_inhg);
    w.z_time = finite_or(w.z_time, own.z_time);
    for (int k = 0; k < 2; k++) {
        w.base[k] = finite_or(w.base[k], own.base[k]);
        w.tops[k] = finite_or(w.tops[k], own.tops[k]);
    }
    w.vis = finite_or(w.vis, own.vis);
    w.temp_SL = finite_or(w.temp_SL, own.temp_SL);
    w.dewp_SL = finite_or(w.dewp_SL, own.dewp_SL);
    w.wnd_dir = finite_or(w.wnd_dir, own.wnd_dir);
    w.wnd_spd = finite_or(w.wnd_spd, own.wnd_spd);
    w.wnd_gus = finite_or(w.wnd_gus, own.wnd_gus);
    w.baro_inhg = finite_or(w.baro_inhg, own.baro_inhg);
    return w;
}

// A runway end's misfit in whole degrees less its length bonus; nan never wins.
int end_score(double misfit_deg, float len_m)
{
    const double s = std::fabs(misfit_deg) - (double)len_m / 100.0;
    if (std::isnan(s)) return INT_MAX;
    return (int)std::trunc(std::clamp(s, -2.0e9, 2.0e9));
}

// a cloud base above the field, in feet as the broadcast says it
int spoken_base_ft(double base_ft)
{
    const int ft = to_int(base_ft, true);
    const double step = ft > 10000 ? 500.0 : ft > 1000 ? 100.0 : 50.0;
    return to_int(std::round(ft / step) * step, true);
}

}  // namespace

void get_active_rway(int apt_wrl_use, int* rwy_wrl_use, int* direction, int* ils_loc_found, int* ILS_to_use,
                     int check_rwx)
{
    int found = 0;
    *rwy_wrl_use = 0;
    *direction = 1;
    if (ils_loc_found) *ils_loc_found = 0;
    if (!has_airport(apt_wrl_use) || vec_apt[apt_wrl_use].rwy.empty()) {
        *rwy_wrl_use = -1;
        return;
    }
    const vec_apt_struct& a = vec_apt[apt_wrl_use];
    const wx_struct w = weather_at(apt_wrl_use, check_rwx);
    const double wind_true = (double)w.wnd_dir - env.mag_var;

    // the localizer most nearly along the wind, flat distance in degrees (no longitude scaling)
    const float lat0 = a.rwy[0].lat, lon0 = a.rwy[0].lon;
    double best_misfit = 999.0;
    int loc = -1;
    for (size_t k = 0; k < vec_nav.size(); k++) {
        const vec_nav_struct& n = vec_nav[k];
        if (n.type != 4 && n.type != 5) continue;
        const double dlat = n.lat - lat0, dlon = n.lon - lon0;
        if (!(std::sqrt(dlat * dlat + dlon * dlon) * 60.0 < 5.0)) continue;
        const double misfit = std::fabs(wrap180(wind_true - n.psi_true));
        if (misfit < best_misfit) {
            best_misfit = misfit;
            loc = (int)k;
        }
    }
    if (loc >= 0) {
        found = 1;
        if (ils_loc_found) *ils_loc_found = 1;
        if (ILS_to_use) *ILS_to_use = loc;
    }
    if (!found && !(w.wnd_spd > 5.0f)) return;

    const double ref = found ? (double)vec_nav[loc].psi_true : wind_true;
    int best = INT_MAX;   // above any score: a nan score never wins
    for (size_t r = 0; r < a.rwy.size(); r++) {
        const vec_rwy_struct& rw = a.rwy[r];
        if (rw.num_str[0] == 'x') continue;
        const int s1 = end_score(wrap180(ref - rw.psi_true), rw.len);
        const int s2 = end_score(wrap180(ref - rw.psi_true + 180.0), rw.len);
        if (s1 < best) {
            best = s1;
            *rwy_wrl_use = (int)r;
            *direction = 1;
        }
        if (s2 < best) {
            best = s2;
            *rwy_wrl_use = (int)r;
            *direction = -1;
        }
    }
}

void app_current_rway_string(std::string& input, int apt_wrl_use, int check_rwx)
{
    int rwy = -1, dir = 1;
    get_active_rway(apt_wrl_use, &rwy, &dir, nullptr, nullptr, check_rwx);
    if (rwy < 0) return;
    std::string first, other;
    get_rway_strings(apt_wrl_use, rwy, &first, &other);
    const std::string& used = dir == -1 ? other : first;
    input += "runway ";
    input += used.substr(0, 3);
    if (first.size() < 5) return;
    switch (first[4]) {
    case 'L': input += dir == 1 ? " left" : " right"; break;
    case 'R': input += dir == 1 ? " right" : " left"; break;
    case 'C': input += " center"; break;
    default: break;
    }
}

double ATIS_field_temp_C(double field_h_m, double sea_level_C)
{
    return sea_level_C - 2.0 * field_h_m * con.mtrstoft * 0.001;
}

std::string ATIS_text(int apt_wrl_use)
{
    if (!has_airport(apt_wrl_use)) return "";
    const vec_apt_struct& a = vec_apt[apt_wrl_use];
    const wx_struct w = weather_at(apt_wrl_use, 1);
    const double field_T = ATIS_field_temp_C(a.h, w.temp_SL);
    std::string letter;
    get_phonetic((char)('A' + RAND_next() * 26 / 32768), letter);

    std::string t = a.apt_name + " information " + letter + ". ";
    int hrs = 0, min = 0;
    sec_to_hrs_min(std::round(w.z_time), &hrs, &min);
    t += std::to_string(hrs) + " hundred zooloo weather. ";

    // a layer of a kind we do not know is not spoken
    auto known = [&](int k) { return w.cld_type[k] >= 1 && w.cld_type[k] <= 5; };
    if (!known(0) && !known(1)) {
        t += "Sky clear ";
    } else {
        t += "Sky conditions ";
        for (int k = 0; k < 2; k++) {
            if (!known(k)) continue;
            t += std::to_string(spoken_base_ft(((double)w.base[k] - a.h) * con.mtrstoft));
            t += w.cld_type[k] <= 3 ? " scattered " : w.cld_type[k] == 4 ? " broken " : " overcast ";
        }
    }

    const double vis_nm = (double)w.vis * con.mtrstonm;
    // judged to a thousandth of a mile: 0.9 nm given in metres is no more than 0.9
    if (std::round(vis_nm * 1000.0) > 900.0) t += "visibility " + std::to_string(to_int(vis_nm, true));
    else t += "R V R " + std::to_string(to_int((double)w.vis * con.mtrstoft / 100.0, true) * 100);

    if (w.obs_vis > 0) t += field_T > 0.0 ? ", rain. " : ", snow. ";
    else t += ". ";
    t += "Temperature " + std::to_string(to_int(field_T, false)) + " dewpoint " +
         std::to_string(to_int(w.dewp_SL, false)) + ". ";
    app_wind_string(t, to_int(w.wnd_dir, false), to_int(w.wnd_spd, false), 0, to_int(w.wnd_gus, false));
    t += ", ";
    if (con.metric_press) t += "area QNH " + std::to_string(to_int((double)w.baro_inhg * con.hg_tomil, true));
    else t += "altimeter " + std::to_string(to_int((double)w.baro_inhg * 100.0, true));
    t += ". ";

    std::string runway;
    app_current_rway_string(runway, apt_wrl_use, 1);
    if (!runway.empty()) t += "Arriving and departing " + runway + ". ";   // a field without runways has none
    t += "Advise on initial contact you have " + letter + ".";
    return t;
}

void get_ATIS(int apt_wrl_use)
{
    if (!has_airport(apt_wrl_use)) return;
    SPEECH_speakstring(ATIS_text(apt_wrl_use).c_str(), 1);
}
