// The real-weather file "METAR.rwx" of the application folder: a collection of METAR
// reports, one a line. The reader picks the report of the known airport nearest to a
// position and decodes the surface weather the simulator can show. It keeps no state
// and reads the whole file on every call; the caller eases toward what it returns.
//
// The file is untrusted: lines over 499 characters are skipped, groups past the 40th
// ignored, a character read past a group's end counts as a non-digit, and a fraction
// with a zero denominator gives no visibility.
#pragma once
#include <cstddef>

struct metar_out {
    float* z_time;          // s after midnight UTC (day ignored)
    int*   cld_type;        // [2]: 0 none, 3 few/scattered, 4 broken, 5 overcast
    float* cld_base;        // [2] m above sea level, at most 3,048
    float* cld_tops;        // [2] m above sea level
    float* vis;             // m
    int*   obs_vis;         // 0 none, 1 precipitation, 2 convective
    int*   obs_den;         // 0..3
    float* temp_SL;         // deg C reduced to sea level
    float* dewp_SL;         // deg C
    float* wnd_dir_mag;     // degrees as reported (random for variable wind)
    float* wnd_spd_kts;     // kt
    float* wnd_gus;         // kt over the wind speed, gust or shear
    float* baro_inhg;       // inHg
};
// Outputs the report does not touch keep what the caller put in them.

int METAR_read(const char* text, size_t n, float lat_des, float lon_des, const metar_out& out);
// the report nearest to (lat_des, lon_des) among the n bytes of a weather file: within
// 1 degree in both latitude and longitude (no wrap at +-180), the first line winning a
// tie. Returns the station's index in vec_apt and decodes it into out, or -1 and writes
// nothing.

void METAR_decode(const char* line, size_t len, float h_report, const metar_out& out);
// decodes one report line (len bytes) of a station at h_report m above sea level

int get_METAR(float lat_des, float lon_des, float* z_time, int* cld_type, float* cld_base,
              float* cld_tops, float* vis, int* obs_vis, int* obs_den, float* temp_SL,
              float* dewp_SL, float* wnd_dir_mag, float* wnd_spd_kts, float* wnd_gus,
              float* baro_inhg);
// METAR_read on "metar.rwx" of the application folder (letter case ignored); -1 when the
// file cannot be read
