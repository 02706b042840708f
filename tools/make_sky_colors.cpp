// The sky and light colour bitmaps of Earth and Mars from a physical sky model: single
// scattering by air molecules (Rayleigh) and aerosol (Mie, Henyey-Greenstein phase)
// along optical paths through a spherical atmosphere, tone-mapped to bytes.
//
// Sky bitmap (64 x 256): 16 frames of 64 x 16 stacked from the image bottom; frames 0..7
// the sun rising from -10 to +6 degrees, 8..15 setting from +6 to -10 (evenings carry more
// aerosol). Column c looks (c / 64 - 0.5) x 360 degrees from the sun; row 0 the horizon,
// row 15 the zenith. Light bitmap (64 x 512): rows from the bottom, 0..255 rising, 256..511
// setting; five-pixel bands centred on columns 3, 8, 13, 18, 23, 28, 33 hold ambient,
// directional, sun, moon, water, dark cloud and lit cloud.
//
// Usage: make_sky_colors <bitmaps folder>  (writes skycolors/Earth and skycolors/Mars)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/png_out.h"

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double D2R = PI / 180.0;

struct vec3 { double x, y, z; };
vec3 operator+(vec3 a, vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
vec3 operator*(vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(vec3 a, vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct rgb { double c[3]; };

struct planet_model {
    double R, top;              // m: planet radius, height of the atmosphere's top
    double HR, HM;              // m: scale heights of air and aerosol
    rgb betaR;                  // 1/m: Rayleigh scattering at sea level
    rgb betaM;                  // 1/m: aerosol scattering at sea level (turbidity 1)
    rgb albedoM;                // aerosol single-scattering albedo
    rgb gM;                     // aerosol asymmetry per channel (Mars dust scatters blue forward)
    double exposure;            // tone-map scale
    rgb sun;                    // sunlight above the atmosphere
};

const planet_model earth_model = {
    6371e3, 80e3, 8000.0, 1200.0, {{5.8e-6, 13.5e-6, 33.1e-6}}, {{2e-5, 2e-5, 2e-5}}, {{0.9, 0.9, 0.9}},
    {{0.76, 0.76, 0.76}}, 16.0, {{1.0, 0.98, 0.95}}};
const planet_model mars_model = {
    3390e3, 80e3, 11100.0, 11100.0, {{0.02e-6, 0.05e-6, 0.12e-6}}, {{40e-6, 38e-6, 34e-6}},
    {{0.97, 0.80, 0.55}}, {{0.62, 0.70, 0.86}}, 14.0, {{0.95, 0.92, 0.88}}};

struct sky_class {
    double air;         // density of air and aerosol relative to sea level (a quarter for hialt)
    double turbidity;   // aerosol multiple
    double grey;        // 0 colour .. 1 grey (fog desaturates)
};

// Distance along a ray from p (radius |p|) in direction d to the sphere of radius r; -1 if none.
double ray_sphere(vec3 p, vec3 d, double r)
{
    const double b = dot(p, d), c = dot(p, p) - r * r;
    const double disc = b * b - c;
    if (disc < 0) return -1;
    const double s = sqrt(disc);
    if (-b - s > 0) return -b - s;
    if (-b + s > 0) return -b + s;
    return -1;
}

struct model {
    const planet_model& P;
    sky_class K;
    double eye_h;       // m: eye height above the surface

    double rho_R(double h) const { return K.air * exp(-h / P.HR); }
    double rho_M(double h) const { return K.air * K.turbidity * exp(-h / P.HM); }

    // Optical depth (per channel) from p toward d to the top; blocked rays give infinity.
    void depth(vec3 p, vec3 d, double* tau) const
    {
        const double hit = ray_sphere(p, d, P.R);
        if (hit > 0 && dot(p, d) < 0) {
            for (int i = 0; i < 3; i++) tau[i] = 1e9;
            return;
        }
        const double len = ray_sphere(p, d, P.R + P.top);
        double dR = 0, dM = 0;
        const int n = 8;
        for (int k = 0; k < n; k++) {
            const vec3 q = p + d * ((k + 0.5) / n * len);
            const double h = sqrt(dot(q, q)) - P.R;
            dR += rho_R(h);
            dM += rho_M(h);
        }
        dR *= len / n;
        dM *= len / n;
        for (int i = 0; i < 3; i++) tau[i] = P.betaR.c[i] * dR + P.betaM.c[i] / P.albedoM.c[i] * dM;
    }

    // Radiance reaching the eye from direction v with the sun toward s.
    rgb radiance(vec3 v, vec3 s) const
    {
        const vec3 eye = {0, P.R + eye_h, 0};
        double len = ray_sphere(eye, v, P.R + P.top);
        const double ground = ray_sphere(eye, v, P.R);
        if (ground > 0 && dot(eye, v) < 0) len = ground;
        const double mu = dot(v, s);
        const double pR = 3.0 / (16.0 * PI) * (1 + mu * mu);
        rgb out{{0, 0, 0}};
        const int n = 24;
        double view_tau[3] = {0, 0, 0};
        const double ds = len / n;
        for (int k = 0; k < n; k++) {
            const vec3 q = eye + v * ((k + 0.5) * ds);
            const double h = sqrt(dot(q, q)) - P.R;
            const double r = rho_R(h), m = rho_M(h);
            double sun_tau[3];
            depth(q, s, sun_tau);
            for (int i = 0; i < 3; i++) {
                const double g = P.gM.c[i];
                const double pM = (1 - g * g) / (4 * PI * pow(1 + g * g - 2 * g * mu, 1.5));
                const double ext = P.betaR.c[i] * r + P.betaM.c[i] / P.albedoM.c[i] * m;
                view_tau[i] += ext * ds * 0.5;
                const double scat = P.betaR.c[i] * r * pR + P.betaM.c[i] * m * pM;
                out.c[i] += scat * exp(-view_tau[i] - sun_tau[i]) * ds * P.sun.c[i];
                view_tau[i] += ext * ds * 0.5;
            }
        }
        return out;
    }
};

double tone(double x, double exposure) { return pow(1.0 - exp(-x * exposure), 1.0 / 2.2); }

// Tone-maps the luminance and keeps the hue, so a bright glow stays coloured instead of
// burning out to white.
rgb to_display(rgb L, const planet_model& P, double grey)
{
    rgb o;
    const double Y = 0.3 * L.c[0] + 0.59 * L.c[1] + 0.11 * L.c[2];
    const double Yt = 1.0 - exp(-Y * P.exposure);
    double top = 0;
    for (int i = 0; i < 3; i++) {
        o.c[i] = Y > 0 ? L.c[i] * Yt / Y : 0.0;
        top = std::max(top, o.c[i]);
    }
    for (int i = 0; i < 3; i++) o.c[i] = pow(o.c[i] / std::max(top, 1.0), 1.0 / 2.2);
    const double y = 0.3 * o.c[0] + 0.59 * o.c[1] + 0.11 * o.c[2];
    for (int i = 0; i < 3; i++) o.c[i] = o.c[i] + (y - o.c[i]) * grey;
    return o;
}

unsigned char byte(double v) { return (unsigned char)std::clamp((int)lround(v * 255.0), 0, 255); }

// Sun elevations of the sky frames and the light rows: rising to +6, then setting. The
// simulator shows the +6 colours for any higher sun, so from +2 up the model's sun climbs
// faster, to a day sun of 25 degrees at +6.
double day_sun(double e) { return e <= 2.0 ? e : e + (e - 2.0) / 4.0 * 19.0; }
double frame_elevation(int f) { return day_sun(f < 8 ? -10.0 + 16.0 * f / 7.0 : 6.0 - 16.0 * (f - 8) / 7.0); }
double row_elevation(int y) { return day_sun(y < 256 ? -10.0 + 16.0 * y / 255.0 : 6.0 - 16.0 * (y - 256) / 255.0); }

// View elevation of sky row r: the rows crowd toward the horizon, where the colour changes.
double row_view_elevation(int r) { return 0.5 + 89.5 * pow(r / 15.0, 1.6); }

vec3 dir(double azi_deg, double ele_deg)
{
    const double a = azi_deg * D2R, e = ele_deg * D2R;
    return {sin(a) * cos(e), sin(e), -cos(a) * cos(e)};
}

struct tables {
    unsigned char sky[256][64][3];    // [image row from the bottom][column]
    double light[512][7][3];
};

// An overcast: grey, uniform but for a brighter horizon, bright by the sun's elevation.
double overcast_level(double e) { return 0.08 + 0.55 * std::clamp((e + 8.0) / 14.0, 0.0, 1.0); }

void build(const planet_model& P, sky_class K, bool overcast, bool mars, tables* T)
{
    for (int f = 0; f < 16; f++) {
        const double e = frame_elevation(f);
        sky_class k = K;
        if (f >= 8) k.turbidity *= 1.6;   // evening haze
        const model M{P, k, 2.0};
        const vec3 s = dir(0.0, e);
        for (int c = 0; c < 64; c++)
            for (int r = 0; r < 16; r++) {
                rgb o;
                if (overcast) {
                    const double l = overcast_level(e) * (1.0 - 0.15 * r / 15.0);
                    o = {{l, l, l * 1.04}};
                } else {
                    const double azi = (c / 64.0 - 0.5) * 360.0;   // column 32 faces the sun at azimuth 0
                    o = to_display(M.radiance(dir(azi, row_view_elevation(r)), s), P, k.grey);
                }
                // The sky stops short of full white, which only the sun's disc reaches.
                for (int i = 0; i < 3; i++) T->sky[16 * f + r][c][i] = byte(o.c[i] * 0.9);
            }
        // By day the light scattered more than once, which the model leaves out, keeps
        // the sky brightest at the horizon: no row is darker than the one above it.
        if (e >= 2.0 && !overcast)
            for (int c = 0; c < 64; c++)
                for (int r = 14; r >= 0; r--) {
                    unsigned char* lo = T->sky[16 * f + r][c];
                    const unsigned char* up = T->sky[16 * f + r + 1][c];
                    const double yl = 0.3 * lo[0] + 0.59 * lo[1] + 0.11 * lo[2];
                    const double yu = 0.3 * up[0] + 0.59 * up[1] + 0.11 * up[2];
                    if (yl >= yu || yl <= 0) continue;
                    for (int i = 0; i < 3; i++) lo[i] = (unsigned char)std::min(255.0, ceil(lo[i] * yu / yl));
                }
    }
    for (int y = 0; y < 512; y++) {
        const double e = row_elevation(y);
        sky_class k = K;
        if (y >= 256) k.turbidity *= 1.6;
        const model M{P, k, 2.0};
        const vec3 s = dir(0.0, e);
        // Sky irradiance on a level surface, over a coarse hemisphere.
        rgb amb{{0, 0, 0}};
        double wsum = 0;
        for (int ie = 0; ie < 6; ie++)
            for (int ia = 0; ia < 12; ia++) {
                const double el = (ie + 0.5) * 15.0, az = (ia + 0.5) * 30.0;
                const double w = sin(el * D2R) * cos(el * D2R);
                const rgb L = M.radiance(dir(az, el), s);
                for (int i = 0; i < 3; i++) amb.c[i] += L.c[i] * w;
                wsum += w;
            }
        double tau[3];
        M.depth({0, P.R + 2.0, 0}, s, tau);
        const double night = std::clamp((e + 10.0) / 10.0, 0.0, 1.0);
        double a[3], d[3], sun[3];
        // The disc: the hue of the sunlight that comes through, at full strength until
        // almost none does, so that it outshines the sky around it even when low.
        const double trans_top = std::max(exp(-tau[0]), std::max(exp(-tau[1]), exp(-tau[2])));
        for (int i = 0; i < 3; i++) {
            a[i] = tone(amb.c[i] / wsum * 2.2, P.exposure);
            const double t = exp(-tau[i]);
            d[i] = std::min(1.0, 1.4 * t * P.sun.c[i] * std::clamp((e + 1.0) / 4.0, 0.0, 1.0));
            sun[i] = trans_top > 0 ? pow(t / trans_top, 0.35) * std::min(1.0, 3.0 * pow(trans_top, 0.3)) : 0.0;
            // Daylight under an overcast is dimmer than a clear day's, not night: the cloud
            // sheet lights the scene from above, and the lights stay off at noon.
            if (overcast) {
                a[i] = std::min(1.0, overcast_level(e) * 1.27);
                d[i] = 0.5 * overcast_level(e);
            } else if (K.grey > 0) {
                d[i] *= 1.0 - 0.6 * K.grey;
            }
        }
        // Moonlight and starlight keep the night from going black.
        const double moon_floor[3] = {0.05, 0.06, 0.09};
        for (int i = 0; i < 3; i++) {
            a[i] = std::max(a[i], 0.6 * moon_floor[i]);
            d[i] = std::max(d[i], moon_floor[i] * (1 - night) * 1.5);
        }
        const double moon[3] = {mars ? 0.0 : 0.85, mars ? 0.0 : 0.85, mars ? 0.0 : 0.80};
        for (int i = 0; i < 3; i++) {
            T->light[y][0][i] = a[i];
            T->light[y][1][i] = d[i];
            T->light[y][2][i] = sun[i];
            T->light[y][3][i] = moon[i];
            T->light[y][4][i] = std::min(1.0, 0.55 * a[i] + 0.15 * d[i] + (i == 2 ? 0.04 : 0.0));
            T->light[y][5][i] = std::min(1.0, 0.75 * a[i] + 0.15 * d[i]);
            T->light[y][6][i] = std::min(1.0, 0.45 * a[i] + 0.7 * d[i]);
        }
    }
}

bool write_set(const std::string& folder, const std::string& name, const tables& T)
{
    std::filesystem::create_directories(folder);
    const bool sky_ok = PNG_write_file(folder + "/sky_colors_" + name + ".png", 64, 256, false, true,
                                       [&](int row, unsigned char* b) {
                                           const int y = 255 - row;   // PNG rows top first
                                           for (int c = 0; c < 64; c++)
                                               for (int i = 0; i < 3; i++) b[3 * c + i] = T.sky[y][c][i];
                                       });
    const bool light_ok = PNG_write_file(folder + "/light_colors_" + name + ".png", 64, 512, false, true,
                                         [&](int row, unsigned char* b) {
                                             const int y = 511 - row;
                                             for (int c = 0; c < 64; c++) {
                                                 const int t = (c - 1) / 5;
                                                 for (int i = 0; i < 3; i++)
                                                     b[3 * c + i] = c >= 1 && t < 7 ? byte(T.light[y][t][i]) : 0;
                                             }
                                         });
    return sky_ok && light_ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: make_sky_colors <bitmaps folder>\n");
        return 2;
    }
    const std::string out = std::string(argv[1]) + "/skycolors";
    static tables T;
    struct job { const char* folder; const char* name; const planet_model* P; sky_class K; bool ovc; bool mars; };
    const job jobs[] = {
        {"Earth", "earth_clean", &earth_model, {1.0, 1.0, 0.0}, false, false},
        {"Earth", "earth_misty", &earth_model, {1.0, 3.0, 0.25}, false, false},
        {"Earth", "earth_foggy", &earth_model, {1.0, 8.0, 0.7}, false, false},
        {"Earth", "earth_hialt", &earth_model, {0.25, 0.5, 0.0}, false, false},
        {"Earth", "earth_ocast", &earth_model, {1.0, 1.0, 1.0}, true, false},
        {"Mars", "mars_clean", &mars_model, {1.0, 1.0, 0.0}, false, true},
        {"Mars", "mars_hialt", &mars_model, {0.25, 1.0, 0.0}, false, true},
    };
    for (const job& j : jobs) {
        build(*j.P, j.K, j.ovc, j.mars, &T);
        if (!write_set(out + "/" + j.folder, j.name, T)) {
            fprintf(stderr, "make_sky_colors: could not write %s\n", j.name);
            return 1;
        }
    }
    return 0;
}
