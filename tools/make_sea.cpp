// Writes the sea textures: 7 sea states of 16 animation frames, 128 x 128, each frame
// tileable and the 16 frames a seamless loop. The surface is a sum of travelling waves
// whose wave numbers and frequencies are whole cycles over the tile and the loop; the
// waves grow and steepen with the state, and whitecaps break on the highest crests.
// The picture is bright: the terrain tints it with the water colour of the moment.
//
// Usage: make_sea <bitmaps folder>   (writes terrain/water -90+90 -180+180/<state>/seaNN.png)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/png_out.h"

namespace {

constexpr int N = 128, FRAMES = 16, STATES = 7;
constexpr double TWO_PI = 6.283185307179586;

const char* const STATE_FOLDERS[STATES] = {"1 Calm", "2 Smooth", "3 Slight", "4 Moderate",
                                           "5 Rough", "6 Very Rough", "7 High"};

// The generator of the C standard's example, so the picture is the same on every machine.
unsigned rng_state = 1;
int next_rand()
{
    rng_state = rng_state * 1103515245u + 12345u;
    return (int)((rng_state >> 16) & 0x7FFF);
}
double rand01() { return next_rand() / 32767.0; }

struct wave_struct { int kx, ky, cycles; double amp, phase; };

// Tileable value noise: a lattice of g x g values, smooth between.
struct lattice_struct {
    int g;
    std::vector<double> v;
    explicit lattice_struct(int cells) : g(cells), v((size_t)cells * cells)
    {
        for (double& x : v) x = rand01();
    }
    double at(double x, double y) const   // x, y in lattice cells, any value
    {
        const double fx = x - std::floor(x), fy = y - std::floor(y);
        const int i0 = ((int)std::floor(x) % g + g) % g, j0 = ((int)std::floor(y) % g + g) % g;
        const int i1 = (i0 + 1) % g, j1 = (j0 + 1) % g;
        const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        const double a = v[(size_t)j0 * g + i0] + (v[(size_t)j0 * g + i1] - v[(size_t)j0 * g + i0]) * sx;
        const double b = v[(size_t)j1 * g + i0] + (v[(size_t)j1 * g + i1] - v[(size_t)j1 * g + i0]) * sx;
        return a + (b - a) * sy;
    }
};

std::vector<wave_struct> waves_of_state(int s)
{
    // Long swell first, then shorter wind waves; more and steeper ones with the state.
    std::vector<wave_struct> w;
    const int count = 5 + s;
    for (int k = 0; k < count; k++) {
        const int len = 1 + k / 2 + (k % 2);          // cycles over the tile along the wave
        const int side = (k % 3) - 1;                 // spread of directions about the mean
        wave_struct one;
        one.ky = len + (k > 3 ? 1 : 0);
        one.kx = side * (1 + k / 4);
        one.cycles = 1 + (k % 2);                     // shorter waves run faster through the loop
        one.amp = (0.55 + 0.45 * rand01()) / (1.0 + 0.35 * k);
        one.phase = TWO_PI * rand01();
        w.push_back(one);
    }
    return w;
}

void write_state(const std::string& folder, int s)
{
    const std::vector<wave_struct> waves = waves_of_state(s);
    const lattice_struct foam(16), ripple(32);
    const double steep = 0.35 + 0.22 * s;             // slope shading grows with the state
    const double cap_level = 1.30 - 0.08 * s;         // crest height where whitecaps begin
    for (int f = 0; f < FRAMES; f++) {
        std::vector<double> h((size_t)N * N), gx((size_t)N * N), gy((size_t)N * N);
        double hmax = 1e-9;
        for (int y = 0; y < N; y++)
            for (int x = 0; x < N; x++) {
                double v = 0, dx = 0, dy = 0;
                for (const wave_struct& w : waves) {
                    const double a = TWO_PI * ((double)(w.kx * x + w.ky * y) / N - (double)(w.cycles * f) / FRAMES) + w.phase;
                    v += w.amp * std::sin(a);
                    dx += w.amp * std::cos(a) * w.kx;
                    dy += w.amp * std::cos(a) * w.ky;
                }
                const size_t i = (size_t)y * N + x;
                h[i] = v;
                gx[i] = dx;
                gy[i] = dy;
                hmax = std::fmax(hmax, std::fabs(v));
            }
        const double drift = (double)f / FRAMES;
        const std::string path = folder + "/sea" + (f < 9 ? "0" : "") + std::to_string(f + 1) + ".png";
        const bool ok = PNG_write_file(path, N, N, false, false, [&](int row, unsigned char* out) {
            const int y = N - 1 - row;   // the loader stores rows bottom first; keep y upward
            for (int x = 0; x < N; x++) {
                const size_t i = (size_t)y * N + x;
                const double hn = h[i] / hmax;
                // Light from the far side: slopes facing it are bright, the backs dark.
                const double slope = (gy[i] * 0.8 + gx[i] * 0.3) / (hmax * 3.0);
                const double fine = ripple.at(x / 4.0 + 8.0 * drift * 4.0, y / 4.0) - 0.5;
                double lum = 0.80 + steep * 0.25 * slope + 0.06 * hn + (0.03 + 0.012 * s) * fine;
                double cap = 0.0;
                if (s >= 2) {
                    const double n = foam.at(x / 8.0 + 16.0 * drift, y / 8.0 + 16.0 * drift);
                    cap = std::fmin(1.0, std::fmax(0.0, (hn + 0.6 * n - cap_level) * (2.0 + s)));
                }
                lum = std::fmin(1.0, std::fmax(0.35, lum));
                const double r = lum * 0.86 + cap * (1.0 - lum * 0.86);
                const double g = lum * 0.93 + cap * (1.0 - lum * 0.93);
                const double b = lum + cap * (1.0 - lum);
                out[3 * x + 0] = (unsigned char)std::lround(255.0 * r);
                out[3 * x + 1] = (unsigned char)std::lround(255.0 * g);
                out[3 * x + 2] = (unsigned char)std::lround(255.0 * b);
            }
        });
        if (!ok) {
            fprintf(stderr, "make_sea: could not write %s\n", path.c_str());
            exit(1);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: make_sea <bitmaps folder>\n");
        return 2;
    }
    const std::string base = std::string(argv[1]) + "/terrain/water -90+90 -180+180";
    for (int s = 0; s < STATES; s++) {
        const std::string folder = base + "/" + STATE_FOLDERS[s];
        std::filesystem::create_directories(folder);
        write_state(folder, s);
    }
    return 0;
}
