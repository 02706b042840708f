// Sections: module state; small helpers; the phrase tables; one point's weather; the
// whole briefing.
#include "apps/dovedoz/bri_report.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "shell/HL_TYPES.h"
#include "shell/random.h"
#include "world/metar.h"
#include "world/world_lists.h"

// ---- module state ----

bri_paragraphs bri;
float wxr_ztime = 0;
int   wxr_obsvis = 0;
int   wxr_obsden = 0;
float wxr_baro = 0;

void BRI_clear_weather()
{
    wxr_ztime = wxr_baro = 0;
    wxr_obsvis = wxr_obsden = 0;
    for (int l = 0; l < 2; l++) {
        atm.cld_type[l] = 0;
        atm.base_h_MSL[l] = atm.tops_h_MSL[l] = 0;
    }
    atm.vis_rep = atm.dewp_sea_C = 0;
    atm.set_wind_dir_mag[0] = atm.set_wind_spd_kts[0] = atm.set_shear_spd_kts[0] = 0;
    con.sl_T_cel = con.sl_P_pas = 0;
}

// ---- small helpers ----

static std::string num(long long v) { return std::to_string(v); }

// Halves away from zero; values far out of any spoken range are held, so a damaged
// report cannot make the conversion to an integer undefined.
static long long round_away(double v)
{
    if (!std::isfinite(v)) return 0;
    if (v > 1e12) v = 1e12;
    if (v < -1e12) v = -1e12;
    return (long long)std::round(v);
}

static long long trunc_toward_zero(double v)
{
    if (!std::isfinite(v)) return 0;
    if (v > 1e12) v = 1e12;
    if (v < -1e12) v = -1e12;
    return (long long)std::trunc(v);
}

// An observation time (s of the UTC day) as the hhmm a briefer speaks, moved on by
// add_min minutes and wrapping past 2400.
static int hhmm(float secs, int add_min)
{
    const long long m = std::isfinite(secs) ? (long long)std::floor(secs / 60.0) : 0;
    const int day = (int)(((m + add_min) % 1440 + 1440) % 1440);
    return day / 60 * 100 + day % 60;
}

static std::string hhmm_text(int t)
{
    char b[8];
    snprintf(b, sizeof b, "%04d", t);
    return b;
}

static bool placed(int a) { return a >= 0 && a < (int)vec_apt.size() && !vec_apt[a].rwy.empty(); }

int BRI_can_brief() { return placed(set.dep) && placed(set.arr) ? 1 : 0; }

std::string BRI_aircraft_name(const char* file_name)
{
    const size_t n = strnlen(file_name, 500);
    return std::string(file_name, n < 4 ? n : n - 4);
}

// ---- the phrase tables (spoken English in every language; their typos are the briefer's) ----

static const char* const OPEN_DEP[6] = {
    "OK then, for your departure, ",     "All right, for your departure, ",
    "OK, for your departure airport, ",  "Let's see, for your departure area, ",
    "Stand by, for your departure, ",    "Well, for your departure region, "};
static const char* const OPEN_ENR[6] = {
    "Enroute, ",                  "On the way, ",
    "Enroute lets look look at this one, ", "On the way there we have, ",
    "Enroute let's look at this one... ",   "Lemme also give you this one... "};
static const char* const OPEN_ARR[6] = {
    "For your destination, ah, ",
    "For your destination, hmmm, ",
    "For your destination, let's see what I can find here, ",
    "For your destination, let's see what we've got here, ",
    "For your destination, hold on, ",
    "For your destination, well, "};
static const char* const FILLER[5] = {"Ah, ", "Let's see, ", "Let's see here, ", "OK... ", "Lemme see here... "};
static const char* const WIND_LEAD[5] = {"Now for the winds... ", "Let's check the winds... ", "OK, ",
                                         "For the winds... ", "Let's see what the wind is doing... "};

static const char* cloud_word(int type)
{
    switch (type) {
    case 1:
    case 3: return " scattered, ";
    case 4: return " broken, ";
    case 5: return " overcast, ";
    default: return " , ";
    }
}

static void precipitation(std::string* s, float v_nm)
{
    if (wxr_obsvis == 2) {
        static const char* const in[4] = {"", " in light ", " in ", " in severe "};
        if (wxr_obsden >= 1 && wxr_obsden <= 3) *s += in[wxr_obsden];
        *s += "thunderstorms. ";
    } else if (wxr_obsvis == 1) {
        static const char* const in[4] = {"", " in light ", " in moderate ", " in heavy "};
        if (wxr_obsden >= 1 && wxr_obsden <= 3) *s += in[wxr_obsden];
        *s += con.sl_T_cel > 0 ? " rain. " : " snow. ";
    } else {
        *s += v_nm < 7.0f ? " in haze. " : ". ";
    }
}

// ---- one point's weather ----

void spit_a_field(float lat, float lon, std::string* input, int how_far)
{
    float z_time = wxr_ztime, vis = atm.vis_rep, temp = con.sl_T_cel, dewp = atm.dewp_sea_C, baro = wxr_baro;
    int obs_vis = wxr_obsvis, obs_den = wxr_obsden;
    const int station = get_METAR(lat, lon, &z_time, atm.cld_type, atm.base_h_MSL, atm.tops_h_MSL, &vis, &obs_vis,
                                  &obs_den, &temp, &dewp, &atm.set_wind_dir_mag[0], &atm.set_wind_spd_kts[0],
                                  &atm.set_shear_spd_kts[0], &baro);
    int named;
    if (station < 0) {
        // Spoken from what the last read left, under the airport's own name.
        named = how_far == 0 ? set.dep : set.arr;
        atm.dewp_sea_C = con.sl_T_cel - 2.0f * atm.vis_rep * con.mtrstonm;
        const float lower_m = vec_apt[set.dep].h * con.fttomtrs;
        atm.base_h_MSL[0] -= lower_m;
        atm.base_h_MSL[1] -= lower_m;
    } else {
        named = station;
        wxr_ztime = z_time;
        atm.vis_rep = vis;
        wxr_obsvis = obs_vis;
        wxr_obsden = obs_den;
        con.sl_T_cel = temp;
        atm.dewp_sea_C = dewp;
        wxr_baro = baro;
        con.sl_P_pas = wxr_baro * con.hg_topas;
    }
    std::string& s = *input;

    const int t = hhmm(wxr_ztime, 0);
    if (t > 0) s += "at " + hhmm_text(t) + " zulu, ";
    s += vec_apt[named].apt_name;

    if (atm.cld_type[0] == 0 && atm.cld_type[1] == 0) {
        s += " is reporting clear skies, ";
    } else {
        s += " is reporting skies ";
        for (int l = 0; l < 2; l++) {
            if (atm.cld_type[l] == 0) continue;
            long long ft = round_away(atm.base_h_MSL[l] * con.mtrstoft / 100.0) * 100;
            s += num(ft < 0 ? 0 : ft) + cloud_word(atm.cld_type[l]);
        }
    }

    if (atm.vis_rep <= 0) {
        s += "visibility not reported. ";
    } else {
        const float v = atm.vis_rep * con.mtrstonm;
        if (v < 0.3f) s += "visibility only one-quarter mile";
        else if (v < 0.6f) s += "visibility about a half-mile";
        else if (v < 0.8f) s += "visibility three-quarters";
        else if (v < 1.1f) s += "visibility one mile";
        else s += "visibility " + num(round_away(v)) + " miles";
        precipitation(&s, v);
    }

    const int f = int_rand(1, 5) - 1;
    s += FILLER[f];
    s += "Temperature " + num(trunc_toward_zero(con.sl_T_cel)) + " C, dewpoint " +
         num(trunc_toward_zero(atm.dewp_sea_C)) + " C. ";
    s += WIND_LEAD[f];

    const float dir = atm.set_wind_dir_mag[0], spd = atm.set_wind_spd_kts[0], gust = atm.set_shear_spd_kts[0];
    if (dir > -1 && spd > -1) {
        if (spd < 2) s += "Wind calm, ";
        else if (spd < 5) s += "Wind light and variable, ";
        else {
            s += "Wind " + num(round_away(dir / 10.0) * 10) + " at " + num(trunc_toward_zero(spd));
            if (gust > 0) s += " gust " + num(trunc_toward_zero(spd + gust));
            s += ", ";
        }
    }

    if (con.sl_P_pas > 0) s += "barometric pressure " + num(round_away(con.sl_P_pas * con.pasto_hg * 100.0)) + ". ";
    else s += "barometric pressure not reported.";
}

// ---- the whole briefing ----

void make_the_report()
{
    const vec_apt_struct& d = vec_apt[set.dep];
    const vec_apt_struct& a = vec_apt[set.arr];
    const float d_lat = d.rwy[0].lat, d_lon = d.rwy[0].lon, a_lat = a.rwy[0].lat, a_lon = a.rwy[0].lon;

    // The draws in the order the briefing has always made them: three openers, then a
    // filler for each point.
    const int o_dep = int_rand(1, 6) - 1, o_enr = int_rand(1, 6) - 1, o_arr = int_rand(1, 6) - 1;

    bri.dep = OPEN_DEP[o_dep];
    spit_a_field(d_lat, d_lon, &bri.dep, 0);
    const int departs = hhmm(wxr_ztime, 30);   // the departure report's time, half an hour on
    bri.enr = OPEN_ENR[o_enr];
    spit_a_field((d_lat + a_lat) / 2, (d_lon + a_lon) / 2, &bri.enr, 1);
    bri.arr = OPEN_ARR[o_arr];
    spit_a_field(a_lat, a_lon, &bri.arr, 2);

    std::string estimate = "at ";
    if (set.Vcruise > 1) {
        const double dist_nm = 60.0 * std::sqrt((double)(d_lat - a_lat) * (d_lat - a_lat) +
                                                (double)(d_lon - a_lon) * (d_lon - a_lon));
        const long long tenths = round_away((dist_nm / set.Vcruise + 0.6) * 10.0);
        estimate = "estimating " + num(tenths / 10) + "." + num(tenths % 10) + " hours enroute at ";
    }
    char tail[41];
    snprintf(tail, sizeof tail, "%s", veh[0].tailnum);
    bri.req = "Hello, this is " + std::string(tail) + ", a " + BRI_aircraft_name(veh[0].name) +
              ", planning a flight from " + d.apt_name + " to " + a.apt_name +
              ". Estimated time of departure will be " + hhmm_text(departs) + " zulu, " + estimate +
              num(trunc_toward_zero(set.alt)) + " feet, and requesting a standard.";
}
