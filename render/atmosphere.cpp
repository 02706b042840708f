#include "render/atmosphere.h"

#include <cmath>

#include "shell/shared_records.h"

namespace {

struct point { float h, v; };

const point EARTH_T[6] = {{0, 15.0f}, {11019, -56.5f}, {25100, -56.5f}, {47350, -2.5f}, {53445, -2.5f}, {80772, -92.5f}};
const point MARS_T[3] = {{0, -60.15f}, {5000, -60.15f}, {40000, -131.15f}};

// Feet and slugs per cubic foot, as published; converted at use. The density factor is
// the unit conversion (515.379) taken so that the sea-level point is the standard
// 1.225 kg/m^3 every density ratio divides by: con.endtomed is built on the system's
// own g and would put sea level at 1.224.
static constexpr float SLUG_FT3_TO_KG_M3 = 1.225f / 0.0023769f;
const point EARTH_RHO_FT[31] = {
    {0, 0.0023769f},     {10000, 0.001756f},  {20000, 0.001267f},   {30000, 0.0008907f}, {40000, 0.0005873f},
    {50000, 0.0003639f}, {60000, 0.0002256f}, {70000, 0.0001399f},  {80000, 8.594e-05f}, {90000, 5.253e-05f},
    {100000, 3.211e-05f}, {110000, 2.001e-05f}, {120000, 1.27e-05f}, {130000, 8.19e-06f}, {140000, 5.364e-06f},
    {150000, 3.564e-06f}, {160000, 2.433e-06f}, {170000, 1.693e-06f}, {180000, 1.2e-06f}, {190000, 8.589e-07f},
    {200000, 6.061e-07f}, {206000, 5e-07f},     {212000, 4e-07f},     {221000, 3e-07f},    {232500, 2e-07f},
    {253000, 1e-07f},    {259000, 8e-08f},    {268000, 6e-08f},     {280000, 4e-08f},    {300000, 2e-08f},
    {395000, 0.0f}};
const point MARS_RHO[13] = {{-25000, 0.074f},  {0, 0.01505f},      {5000, 0.009861f},   {10000, 0.006319f},
                            {15000, 0.004034f}, {20000, 0.002588f}, {25000, 0.001603f}, {30000, 0.0009217f},
                            {35000, 0.0005215f}, {40000, 0.0002699f}, {45000, 0.0001001f}, {50000, 4.02e-05f},
                            {55000, 0.0f}};

// Unlimited line through two points; coincident points give their mean.
float line(const point& a, const point& b, float h)
{
    if (a.h == b.h) return (a.v + b.v) * 0.5f;
    return a.v + (b.v - a.v) / (b.h - a.h) * (h - a.h);
}

}  // namespace

static float temp_on(int planet, float h)
{
    const bool mars = planet == 1;
    const point* t = mars ? MARS_T : EARTH_T;
    const int n = mars ? 3 : 6;
    float v = t[n - 1].v;   // at or above the last point, and for a NaN
    for (int i = 1; i < n; i++)
        if (h < t[i].h) {
            v = line(t[i - 1], t[i], h);
            break;
        }
    return v + con.sl_T_cel - t[0].v;
}

float find_temp_cel(float h) { return temp_on(env.planet, h); }

float find_standard_rho(int planet, float h)
{
    point hr[31];
    int n;
    if (planet == 1) {
        n = 13;
        for (int i = 0; i < n; i++) hr[i] = MARS_RHO[i];
    } else {
        n = 31;
        for (int i = 0; i < n; i++)
            hr[i] = {EARTH_RHO_FT[i].h * con.fttomtrs, EARTH_RHO_FT[i].v * SLUG_FT3_TO_KG_M3};
    }
    for (int level = 0; level < n - 1; level++)
        if (hr[level].h <= h && h <= hr[level + 1].h) return line(hr[level], hr[level + 1], h);
    return h > hr[n - 1].h ? hr[n - 1].v : hr[0].v;
}

static float rho_rat_on(int planet)
{
    const bool mars = planet == 1;
    // Worked in double so that the standard day gives exactly 1.
    const float baro_rat = (float)(con.sl_P_pas / (mars ? 920.0 : 101325.0));
    const float temp_rat = (float)((con.sl_T_cel + 273.15) / (mars ? 213.15 : 288.15));
    return baro_rat / temp_rat;
}

float find_current_rho_rat() { return rho_rat_on(env.planet); }

void find_local_air(int planet, float h, float* T_cel, float* P_pas, float* rho_kgm3, float* a_msc)
{
    const float T_C = temp_on(planet, h);
    const float rho = find_standard_rho(planet, h) * rho_rat_on(planet);
    const float T = T_C + 273.15f;
    *T_cel = T_C;
    *rho_kgm3 = rho;
    *P_pas = T * rho * con.R;
    *a_msc = sqrtf(fmaxf(con.R * 1.4f * T, 0.0f));
}
