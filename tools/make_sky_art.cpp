// The pictures of the sky and of light points: the light atlas "world/lites/lights"
// (every cell the light drawers use), the sun's haze halo "sun_glow", the 23 moon phase
// pictures "world/moon/moonNN", the four aurora curtains "world/overlays/aurora_N", the
// cloud layers and puff "world/clouds/cld_*", and the landing-light pool and the sun's
// reflection on water "world/lites/landing_light" and "sun_reflection".
// RGBA: the colour at full strength, and the brightness (mean of red, green and blue as
// drawn) as alpha, as the loader's brightness codes take it; the overcast deck and the
// landing-light pool are plain RGB, and the sun's reflection keeps its colour as drawn,
// because the terrain lays it over its own. Seeded: the same bytes on every run.
//
// Usage: make_sky_art <bitmaps folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/png_out.h"

namespace {

constexpr double PI = 3.14159265358979323846;

struct image {
    int w, h;
    std::vector<double> px;     // rgb 0..1, rows from the bottom (t = 0 first)
    image(int w_, int h_) : w(w_), h(h_), px((size_t)w_ * h_ * 3, 0.0) {}
    double* at(int x, int y) { return &px[((size_t)y * w + x) * 3]; }
};

bool save(const std::string& path, image& im)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return PNG_write_file(path, im.w, im.h, true, true, [&](int row, unsigned char* b) {
        const int y = im.h - 1 - row;
        for (int x = 0; x < im.w; x++) {
            // The colour at full strength, its brightness as alpha: blended over the sky
            // a glow lightens it instead of greying it.
            const double* c = im.at(x, y);
            const double top = std::max(c[0], std::max(c[1], c[2]));
            for (int i = 0; i < 3; i++)
                b[4 * x + i] = (unsigned char)(top > 0 ? std::clamp((int)lround(c[i] / top * 255.0), 0, 255) : 0);
            b[4 * x + 3] = (unsigned char)std::clamp((int)lround((c[0] + c[1] + c[2]) / 3.0 * 255.0), 0, 255);
        }
    });
}

// Fills the cell [s0, s1] x [t0, t1] of the image with f(u, v), u and v -1..1 across it.
template <class F> void cell(image& im, double s0, double s1, double t0, double t1, F f)
{
    const int x0 = (int)(s0 * im.w), x1 = (int)(s1 * im.w), y0 = (int)(t0 * im.h), y1 = (int)(t1 * im.h);
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) {
            const double u = ((x - x0) + 0.5) / (x1 - x0) * 2 - 1, v = ((y - y0) + 0.5) / (y1 - y0) * 2 - 1;
            double c[3] = {0, 0, 0};
            f(u, v, c);
            for (int i = 0; i < 3; i++) im.at(x, y)[i] = std::clamp(c[i], 0.0, 1.0);
        }
}

unsigned lcg_state = 12345u;
double lcg()   // 0..1, our own seeded sequence
{
    lcg_state = lcg_state * 1103515245u + 12345u;
    return ((lcg_state >> 16) & 0x7FFF) / 32767.0;
}

void lights(const std::string& out)
{
    image im(256, 256);
    // Regular light: a white point with a soft falloff (tinted by the caller's colour).
    cell(im, 0, 0.25, 0, 0.5, [](double u, double v, double* c) {
        const double r = sqrt(u * u + v * v);
        const double l = exp(-r * r * 9.0) + 0.25 * exp(-r * r * 2.5);
        c[0] = c[1] = c[2] = l;
    });
    // Sun disc: a bright disc with a darkened limb and a thin corona.
    cell(im, 0, 0.25, 0.5, 1.0, [](double u, double v, double* c) {
        const double r = sqrt(u * u + v * v) / 0.8;
        const double disc = r < 1 ? 0.75 + 0.25 * sqrt(1 - r * r) : 0.0;
        const double corona = r >= 1 ? 0.5 * exp(-(r - 1) * 8.0) : 0.0;
        c[0] = disc + corona;
        c[1] = disc + corona * 0.9;
        c[2] = disc * 0.97 + corona * 0.75;
    });
    // Strobe and landing-light flash: a hot centre with four spikes.
    cell(im, 0.25, 0.5, 0.5, 1.0, [](double u, double v, double* c) {
        const double r = sqrt(u * u + v * v);
        const double spikes = exp(-fabs(u) * 30.0) * exp(-fabs(v) * 2.5) + exp(-fabs(v) * 30.0) * exp(-fabs(u) * 2.5);
        const double l = exp(-r * r * 14.0) + 0.6 * spikes * (1 - std::min(r, 1.0));
        c[0] = c[1] = c[2] = l;
    });
    // Glare pool under a light: wide and faint.
    cell(im, 0.25, 0.5, 0.0, 0.5, [](double u, double v, double* c) {
        const double r2 = u * u + v * v;
        const double l = r2 < 1 ? 0.55 * pow(1 - r2, 2.0) : 0.0;
        c[0] = c[1] = c[2] = l;
    });
    // Flare: soft glow, rays and a faint ring, for looking into the sun.
    cell(im, 0.5, 1.0, 0.0, 1.0, [](double u, double v, double* c) {
        const double r = sqrt(u * u + v * v), a = atan2(v, u);
        const double glow = 0.8 * exp(-r * r * 10.0) + 0.25 * exp(-r * 3.5);
        const double rays = 0.18 * pow(fabs(cos(a * 6.0)), 30.0) * exp(-r * 2.0) + 0.1 * pow(fabs(cos(a * 11.0 + 0.4)), 40.0) * exp(-r * 3.0);
        const double ring = 0.08 * exp(-pow((r - 0.72) / 0.03, 2.0));
        const double l = (glow + rays + ring) * (r < 1 ? 1.0 : 0.0) * std::clamp((1.0 - r) * 6.0, 0.0, 1.0);
        c[0] = l;
        c[1] = l * 0.96;
        c[2] = l * 0.88 + ring * 0.3;
    });
    if (!save(out + "/world/lites/lights.png", im)) throw 1;

    image glow(128, 128);
    cell(glow, 0, 1, 0, 1, [](double u, double v, double* c) {
        const double r = sqrt(u * u + v * v);
        const double l = r < 1 ? 0.7 * exp(-r * 3.2) * (1 - r) : 0.0;
        c[0] = l;
        c[1] = l * 0.95;
        c[2] = l * 0.85;
    });
    if (!save(out + "/world/lites/sun_glow.png", glow)) throw 1;
}

// ---- clouds and ground overlays ----

// Value noise that repeats every period cells of a 256-pixel side, so the layer
// textures tile across the cloud buckets without a seam.
struct tiled_noise {
    int period, period_v;   // cells across u and along v
    std::vector<double> v;
    tiled_noise(int p, int pv) : period(p), period_v(pv), v((size_t)p * pv)
    {
        for (double& x : v) x = lcg();
    }
    double at(int i, int j) const
    {
        return v[(size_t)((i % period + period) % period) * period_v + (j % period_v + period_v) % period_v];
    }
    double operator()(double x, double y) const   // x, y in cells
    {
        const int i = (int)floor(x), j = (int)floor(y);
        const double fx = x - i, fy = y - j;
        const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        const double a = at(i, j) + (at(i + 1, j) - at(i, j)) * sx;
        const double b = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * sx;
        return a + (b - a) * sy;
    }
};

// Octaves of tiled noise over a 256 x 256 image, u and v 0..1; an octave with fewer
// cells along v than across u draws streaks along v. Whole cells both ways: it tiles.
double fbm(const std::vector<tiled_noise>& oct, double u, double v)
{
    double sum = 0, amp = 1, norm = 0;
    for (const tiled_noise& n : oct) {
        sum += amp * n(u * n.period, v * n.period_v);
        norm += amp;
        amp *= 0.55;
    }
    return sum / norm;
}

std::vector<tiled_noise> octaves(unsigned seed, std::initializer_list<int> periods, int stretch = 1)
{
    lcg_state = seed;
    std::vector<tiled_noise> o;
    for (int p : periods) o.emplace_back(p, std::max(1, p / stretch));
    return o;
}

// Colour as drawn (not at full strength) with brightness as alpha: for the pictures the
// terrain lays over its own colour on a second texture unit.
bool save_plain(const std::string& path, image& im, bool alpha)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return PNG_write_file(path, im.w, im.h, alpha, true, [&](int row, unsigned char* b) {
        const int y = im.h - 1 - row;
        const int n = alpha ? 4 : 3;
        for (int x = 0; x < im.w; x++) {
            const double* c = im.at(x, y);
            for (int i = 0; i < 3; i++) b[n * x + i] = (unsigned char)std::clamp((int)lround(c[i] * 255.0), 0, 255);
            if (alpha) b[n * x + 3] = (unsigned char)std::clamp((int)lround((c[0] + c[1] + c[2]) / 3.0 * 255.0), 0, 255);
        }
    });
}

void clouds(const std::string& out)
{
    const std::string dir = out + "/world/clouds/";
    // Cirrus: thin fibrous streaks, white, their brightness the opacity.
    for (int n = 1; n <= 9; n++) {
        const auto oct = octaves(9100u + (unsigned)n, {4, 8, 16, 32, 64}, 4 << (n % 2));
        const auto warp_oct = octaves(9150u + (unsigned)n, {2, 4, 8});
        const double bend = 0.02 * n;
        image im(256, 256);
        cell(im, 0, 1, 0, 1, [&](double u, double v, double* c) {
            const double s = (u + 1) * 0.5, t = (v + 1) * 0.5;
            const double warp = fbm(warp_oct, s, t) - 0.5;
            const double f = fbm(oct, s + bend * warp, t);
            const double l = 0.85 * std::clamp((f - 0.4) * 2.0, 0.0, 1.0);
            c[0] = c[1] = c[2] = l;
        });
        char name[64];
        snprintf(name, sizeof name, "cld_cirrus_%d.png", n);
        if (!save(dir + name, im)) throw 1;
    }
    // Stratus: soft sheets with gaps.
    for (int n = 1; n <= 2; n++) {
        const auto oct = octaves(9200u + (unsigned)n, {2, 4, 8, 16, 32});
        image im(256, 256);
        cell(im, 0, 1, 0, 1, [&](double u, double v, double* c) {
            const double f = fbm(oct, (u + 1) * 0.5, (v + 1) * 0.5);
            const double l = 0.85 * std::clamp((f - 0.35) * 2.2, 0.0, 1.0);
            c[0] = c[1] = c[2] = l;
        });
        char name[64];
        snprintf(name, sizeof name, "cld_stratus_%d.png", n);
        if (!save(dir + name, im)) throw 1;
    }
    // Overcast: a grey deck with gentle light and dark patches, opaque.
    {
        const auto oct = octaves(9300u, {4, 8, 16, 32});
        image im(256, 256);
        cell(im, 0, 1, 0, 1, [&](double u, double v, double* c) {
            const double f = fbm(oct, (u + 1) * 0.5, (v + 1) * 0.5);
            const double l = 0.72 + 0.22 * (f - 0.5);
            c[0] = l;
            c[1] = l;
            c[2] = l * 1.02;
        });
        if (!save_plain(dir + "cld_ocast_1.png", im, false)) throw 1;
    }
    // Puff: a soft round body with billowed edges, white, its density the opacity.
    {
        const auto oct = octaves(9400u, {4, 8, 16});
        image im(256, 256);
        cell(im, 0, 1, 0, 1, [&](double u, double v, double* c) {
            const double r = sqrt(u * u + v * v);
            const double a = atan2(v, u);
            const double billow = 0.16 * (fbm(oct, 0.5 + 0.3 * cos(a), 0.5 + 0.3 * sin(a)) - 0.5) +
                                  0.02 * sin(a * 5.0) + 0.012 * sin(a * 11.0 + 1.0);
            const double edge = 0.82 + billow;
            const double body = std::clamp((edge - r) / 0.35, 0.0, 1.0);
            const double inner = 0.85 + 0.15 * fbm(oct, (u + 1) * 0.5, (v + 1) * 0.5);
            const double l = pow(body, 0.8) * inner;
            c[0] = c[1] = c[2] = l;
        });
        if (!save(dir + "cld_puff_1.png", im)) throw 1;
    }
}

void ground_lights(const std::string& out)
{
    // Landing-light pool: s across the beam, t along it from the near end. Bright near,
    // fading far, soft sides; a dim floor, since the terrain multiplies its light by it.
    {
        image im(256, 256);
        cell(im, 0, 1, 0, 1, [](double u, double v, double* c) {
            const double t = (v + 1) * 0.5;
            const double w = 0.55 + 0.4 * t;   // widening toward the far end
            const double side = std::clamp((1.0 - fabs(u) / w) * 3.0, 0.0, 1.0);
            const double along = std::clamp(t * 12.0, 0.0, 1.0) * (1.0 - 0.7 * t) * std::clamp((1.0 - t) * 6.0, 0.0, 1.0);
            const double l = 0.25 + 0.75 * side * side * along;
            c[0] = l;
            c[1] = l * 0.98;
            c[2] = l * 0.9;
        });
        if (!save_plain(out + "/world/lites/landing_light.png", im, false)) throw 1;
    }
    // Sun reflection: a glitter streak along t toward the sun (t = 1), black elsewhere:
    // the water adds it to its own colour.
    {
        lcg_state = 9500u;
        std::vector<double> glint(256 * 256);
        for (double& g : glint) g = lcg();
        image im(256, 256);
        int idx = 0;
        cell(im, 0, 1, 0, 1, [&](double u, double v, double* c) {
            const double t = (v + 1) * 0.5;
            // t = 0.5 under the viewer; the path widens and fades toward the sun
            const double w = 0.03 + 0.3 * std::max(0.0, t - 0.5);
            const double core = exp(-u * u / (w * w));
            const double sparkle = glint[(size_t)(idx++ % (256 * 256))] > 0.6 ? 1.0 : 0.55;
            const double along = std::clamp((t - 0.5) * 60.0, 0.0, 1.0) * std::clamp((1.0 - t) * 4.0, 0.0, 1.0);
            const double l = 0.8 * core * along * sparkle;
            c[0] = l;
            c[1] = l * 0.85;
            c[2] = l * 0.6;
        });
        if (!save_plain(out + "/world/lites/sun_reflection.png", im, true)) throw 1;
    }
}

struct crater { double x, y, r, depth; };

void moons(const std::string& out)
{
    std::vector<crater> craters;
    lcg_state = 20260317u;
    for (int i = 0; i < 60; i++) {
        const double r = 0.03 + 0.12 * pow(lcg(), 3.0);
        craters.push_back({lcg() * 1.8 - 0.9, lcg() * 1.8 - 0.9, r, 0.3 + 0.5 * lcg()});
    }
    // Dark seas: a few broad low patches.
    const crater maria[] = {{-0.25, 0.3, 0.3, 0.3}, {0.2, 0.15, 0.25, 0.28}, {-0.1, -0.25, 0.22, 0.25}, {0.35, -0.35, 0.18, 0.2}};
    for (int n = 1; n <= 23; n++) {
        // Phase: n = 1 new moon, 12 full, back toward new by 22; 23 repeats the first.
        const double phase = 2 * PI * ((n - 1) % 22) / 22.0;
        const double lx = -sin(phase), lz = -cos(phase);   // sun direction: x across, z toward the viewer
        image im(128, 128);
        cell(im, 0, 1, 0, 1, [&](double u, double v, double* c) {
            const double r2 = u * u + v * v;
            if (r2 >= 0.92 * 0.92) return;
            const double R = 0.92;
            double nx = u / R, ny = v / R, nz = sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
            double albedo = 0.75;
            for (const crater& m : maria) {
                const double d = hypot(u - m.x, v - m.y) / m.r;
                if (d < 1) albedo -= m.depth * (1 - d * d);
            }
            for (const crater& k : craters) {
                const double dx = u - k.x, dy = v - k.y, d = hypot(dx, dy) / k.r;
                if (d < 1.25) {
                    // Bowl and rim: tilt the normal, brighten the rim a little.
                    const double slope = d < 1 ? -k.depth * d : k.depth * (1.25 - d) * 4;
                    nx += slope * dx / (d * k.r + 1e-9) * 0.15;
                    ny += slope * dy / (d * k.r + 1e-9) * 0.15;
                    if (d > 0.85 && d < 1.1) albedo += 0.06;
                }
            }
            const double nl = sqrt(nx * nx + ny * ny + nz * nz);
            const double lit = std::max(0.0, (nx * lx + nz * lz) / nl);
            const double edge = std::clamp((R - sqrt(r2)) * 40.0, 0.0, 1.0);
            const double l = std::clamp(albedo, 0.2, 0.95) * pow(lit, 0.7) * edge;
            c[0] = l;
            c[1] = l * 0.98;
            c[2] = l * 0.93;
        });
        char name[64];
        snprintf(name, sizeof name, "/world/moon/moon%02d.png", n);
        if (!save(out + name, im)) throw 1;
    }
}

void auroras(const std::string& out)
{
    for (int n = 1; n <= 4; n++) {
        lcg_state = 7000u + (unsigned)n;
        double phase[6], freq[6], amp[6];
        for (int i = 0; i < 6; i++) {
            phase[i] = lcg() * 2 * PI;
            freq[i] = 1 + (int)(lcg() * 12);
            amp[i] = 0.3 + 0.7 * lcg();
        }
        image im(128, 256);
        cell(im, 0, 1, 0, 1, [&](double u, double v, double* c) {
            const double s = (u + 1) * 0.5, t = (v + 1) * 0.5;   // t = 0 bottom edge of the curtain
            double rays = 0;
            for (int i = 0; i < 6; i++) rays += amp[i] * (0.5 + 0.5 * sin(s * freq[i] * 2 * PI + phase[i]));
            rays = pow(rays / 6.0 * 1.6, 3.0);
            const double bottom = std::clamp(t * 12.0, 0.0, 1.0);   // a sharp lower edge
            const double fall = exp(-t * 2.2);                        // fading upward
            const double sides = sin(s * PI);
            const double l = std::clamp(rays * 2.5, 0.0, 1.0) * bottom * fall * sides * 1.6;
            const double red = std::clamp((t - 0.55) * 2.0, 0.0, 1.0);   // red tops
            c[0] = l * (0.15 + 0.8 * red);
            c[1] = l * (1.0 - 0.6 * red);
            c[2] = l * (0.35 + 0.2 * red);
        });
        char name[64];
        snprintf(name, sizeof name, "/world/overlays/aurora_%d.png", n);
        if (!save(out + name, im)) throw 1;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: make_sky_art <bitmaps folder>\n");
        return 2;
    }
    try {
        lights(argv[1]);
        moons(argv[1]);
        auroras(argv[1]);
        clouds(argv[1]);
        ground_lights(argv[1]);
    } catch (int) {
        fprintf(stderr, "make_sky_art: could not write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
