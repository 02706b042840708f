// Plots lift (red), drag (blue) and moment (green) over -180..180 deg for every
// airfoil file of a folder, one PNG each: the curves the airfoil editor shows.
// Grid: every 45 deg across, every 0.5 up; the darker lines are 0 deg and 0.
// Usage: plot_airfoils <airfoil folder> <output folder>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/airfoil.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "tools/png_out.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

namespace {

const int W = 900, H = 500, MARGIN = 20;
const float Y_LO = -2.0f, Y_HI = 2.0f;

struct rgb { unsigned char r, g, b; };

struct image {
    std::vector<rgb> px = std::vector<rgb>(W * H, rgb{255, 255, 255});
    void set(int x, int y, rgb c)
    {
        if (x >= 0 && x < W && y >= 0 && y < H) px[y * W + x] = c;
    }
};

int to_x(float alpha) { return MARGIN + (int)((alpha + 180.0f) / 360.0f * (W - 2 * MARGIN) + 0.5f); }
int to_y(float v)
{
    v = std::clamp(v, Y_LO, Y_HI);
    return MARGIN + (int)((Y_HI - v) / (Y_HI - Y_LO) * (H - 2 * MARGIN) + 0.5f);
}

void line(image& im, int x0, int y0, int x1, int y1, rgb c)
{
    const int dx = abs(x1 - x0), dy = -abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        im.set(x0, y0, c);
        im.set(x0, y0 + 1, c);      // two pixels thick
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

void grid(image& im)
{
    const rgb light{220, 220, 220}, dark{120, 120, 120};
    for (int a = -180; a <= 180; a += 45)
        line(im, to_x((float)a), to_y(Y_HI), to_x((float)a), to_y(Y_LO), a == 0 ? dark : light);
    for (float v = Y_LO; v <= Y_HI + 1e-3f; v += 0.5f)
        line(im, to_x(-180), to_y(v), to_x(180), to_y(v), v > -1e-3f && v < 1e-3f ? dark : light);
}

void curve(image& im, const float* table, rgb c)
{
    for (int i = 1; i < AFL_ROWS; i++)
        line(im, to_x(ret_alpha(i - 1)), to_y(table[i - 1]), to_x(ret_alpha(i)), to_y(table[i]), c);
}

bool write_png(const std::string& path, const image& im)
{
    return PNG_write_file(path, W, H, false, false, [&](int y, unsigned char* row) {
        memcpy(row, &im.px[y * W], (size_t)W * sizeof(rgb));
    });
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: plot_airfoils <airfoil folder> <output folder>\n");
        return 2;
    }
    namespace fs = std::filesystem;
    CON_set_defaults();
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(argv[1]))
        if (e.path().extension() == ".afl") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    fs::create_directories(argv[2]);

    int failures = 0;
    for (const fs::path& f : files) {
        static airfoil_struct a;
        char path[500];
        snprintf(path, sizeof path, "%s", f.string().c_str());
        if (!IO_afl(0, &a, 0, 0, path)) {
            fprintf(stderr, "plot_airfoils: cannot read %s\n", f.string().c_str());
            failures++;
            continue;
        }
        image im;
        grid(im);
        curve(im, a.cd[0][0], rgb{40, 60, 220});
        curve(im, a.cm[0][0], rgb{20, 160, 60});
        curve(im, a.cl[0][0], rgb{220, 30, 30});
        const std::string out = (fs::path(argv[2]) / f.stem()).string() + ".png";
        if (!write_png(out, im)) {
            fprintf(stderr, "plot_airfoils: cannot write %s\n", out.c_str());
            failures++;
        } else {
            printf("%s\n", out.c_str());
        }
    }
    return failures ? 1 : 0;
}
