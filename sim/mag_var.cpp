#include "sim/mag_var.h"

#include <algorithm>
#include <cmath>

float MAG_variation(float lat, float lon)
{
    if (!std::isfinite(lat) || !std::isfinite(lon)) return 0.0f;
    const float lo_lat = std::clamp(5.0f * std::floor(lat / 5.0f), -90.0f, 85.0f);
    const float lo_lon = std::clamp(5.0f * std::floor(lon / 5.0f), -180.0f, 175.0f);
    const int i = std::clamp((int)((lo_lat + 90.0f) / 5.0f), 0, 35);
    const int j = std::clamp((int)((lo_lon + 180.0f) / 5.0f), 0, 71);
    const float t = (lat - lo_lat) / 5.0f;
    const float u = (lon - lo_lon) / 5.0f;
    const float a = raw_mag_var[i][j] + (raw_mag_var[i + 1][j] - raw_mag_var[i][j]) * t;
    const float b = raw_mag_var[i][j + 1] + (raw_mag_var[i + 1][j + 1] - raw_mag_var[i][j + 1]) * t;
    return a + (b - a) * u;
}
